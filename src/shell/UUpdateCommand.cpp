/*
 * Runs the update command from start to finish on the calling thread. The address from the
 * settings goes through CheckForUpdate, whose outcome decides whether the command ends with
 * nothing more, a log line or a message, or goes on to ask the player. Only a Yes followed by a
 * successful start of the updater reaches EndProgram; each other path returns with the program
 * still running.
 */
#include "shell/UUpdateCommand.h"

#include <string>

#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "platform/Dialogs.h"
#include "settings/USettings.h"

void OnUpdate([[maybe_unused]] TGameSim& game, const TUpdateLaunchers& launchers) {
    const TSettings& s = Settings();
    // The browser gets the address with forward slashes, from a copy: the
    // setting stays as the option files give it.
    std::string url = s.sysPatchURL;
    // Only simple updating turns the slashes, so "a\b" becomes "a/b"; otherwise the check gets the
    // address exactly as the setting holds it.
    if (s.sysSimpleUpdate)
        for (char& ch : url)
            if (ch == '\\') ch = '/';
    const TUpdateCheck check = CheckForUpdate(s.sysSimpleUpdate, url, CurrentUpdateVersion(),
                                              launchers.ListOptions, launchers.OpenPage);
    plat::IDialogs& dialogs = plat::Dialogs();
    switch (check.Outcome) {
        case TUpdateOutcome::PageOpened:
            return;
        case TUpdateOutcome::PageNotOpened:
            AddToLog({"TGameSim.OnUpdate", "The update page could not be opened:", url}, lsError,
                     loPadFirst, MainChannel);
            return;
        case TUpdateOutcome::CanNotCheck:
            dialogs.MessageDlg(Localize("strUpdateCanNotCheck"), plat::DlgType::Error,
                               {plat::DlgButton::Ok}, plat::DlgButton::Ok);
            return;
        case TUpdateOutcome::NotAvailable:
            dialogs.MessageDlg(Localize("strUpdateVersionNotAv"), plat::DlgType::Information,
                               {plat::DlgButton::Ok}, plat::DlgButton::Ok);
            return;
        case TUpdateOutcome::Available:
            break;
    }
    // No is passed as the last argument here, where the plain messages pass Ok; any answer other
    // than Yes ends the command before the updater is touched.
    const plat::ModalResult answer =
        dialogs.MessageDlg(Localize("strUpdateVersionAvail") + "\n\r" + check.Newer.Version,
                           plat::DlgType::Information, {plat::DlgButton::Yes, plat::DlgButton::No},
                           plat::DlgButton::No);
    if (answer != plat::ModalResult::Yes) return;
    // A negative process id means that nothing was started, so this must be known before the
    // program is asked to end.
    if (launchers.StartUpdater(check.Newer.Url) < 0) {
        // Ending now would leave the player with no program and no update.
        AddToLog({"TGameSim.OnUpdate", "The updater could not be started; the program goes on",
                  check.Newer.Url},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    FrontService().EndProgram();
}
