#include "host/UGameFlows.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UOrbZip.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "host/UStartScripts.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "settings/USettings.h"

THost& CreateHost(TGameSim& game) {
    std::unique_ptr<THost>& slot = plat::GlobalSlot<THost>();
    slot.reset();
    slot = std::make_unique<THost>(&game);
    return *slot;
}

THost* GameHost() {
    THost* host = plat::GlobalSlot<THost>().get();
    return host && host->Game && host->Game == GameSim() ? host : nullptr;
}

THost& HostOf(TGameSim& game) {
    THost* host = GameHost();
    return host && host->Game == &game ? *host : CreateHost(game);
}

namespace {
// Writes the player's orders (or, in editor mode, the scenario) to target.
bool saveGameText(TGameSim& game, const std::string& target) {
    TProfilerRow account("write: order files");
    const TSettings& s = Settings();
    plat::TStringList lines;
    if (s.EditorMode) {
        // The editor changes forces without a turn.
        game.Factions->CalcPowerValues();
        if (!game.Serialize(lines, nullptr)) return false;
    } else {
        TFaction* player = game.PlayerFaction;
        // The player's recruits and splits count in the order file's values.
        player->CalcPowerValues();
        player->OrderFileMode = true;
        player->SetAILevel(0);
        const bool ok = player->Serialize(lines);
        player->OrderFileMode = false;
        if (!ok) return false;
    }
    if (lines.Count() < 3) {
        AddToLog({"TGameSim.OnSaveGame", "strSaveTooSmall"}, lsWarning, loPadFirst, MainChannel);
        game.SetStatusMessage(Localize("strSaveTooSmall"), 0);
        return false;
    }
    const bool zip = s.UseZip && !s.EditorMode;
    bool ok = THost::WriteGameText(target, lines, zip);
    if (!ok) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        ok = THost::WriteGameText(target, lines, zip);
    }
    if (!ok) {
        // The log says what failed (a full disk, a folder that cannot be
        // written); the player's status line, the localised text.
        HostOf(game).WriteFailed("TGameSim.OnSaveGame", target);
        game.SetStatusMessage(Localize("strSaveLocked"), 0);
        return false;
    }
    return true;
}
}  // namespace

bool OnSaveGame(TGameSim& game, bool askName) {
    if (!game.GameLoaded) return false;
    if (!Settings().EditorMode && !game.PlayerFaction) return false;
    // The name the host reads the faction's orders under.
    const std::string target =
        Settings().EditorMode
            ? GlobVar().ScensPath + "\\" + THost::GetScenarioFileName(game.GameFile)
            : THost::OrderFilePath(game.GameFile, *game.PlayerFaction);
    if (!saveGameText(game, target)) return false;
    game.FileListRebuild = true;
    if (askName) {
        // Saved under another name: the player types it next.
        game.EditTarget = -1;
        FrontService().OpenStringEdit(4, THost::GetGameBaseName(game.GameFile));
        return true;
    }
    // The player reads where the game went, below the user's folder.
    game.SetStatusMessage(
        ReplaceMarkers(LocStrings()[TLocStrings::strSaveFinish], {SavedFileShown(target)}), 3000);
    game.OrdersSaved = true;
    return true;
}

std::string SavedFileShown(const std::string& path) {
    // One "/" between folders, whichever separators the folders were
    // joined with.
    const auto folders = [](std::string p) {
        std::replace(p.begin(), p.end(), '\\', '/');
        p.erase(
            std::unique(p.begin(), p.end(), [](char a, char b) { return a == '/' && b == '/'; }),
            p.end());
        return p;
    };
    std::string shown = folders(path), root = folders(UserDataRoot());
    if (!root.empty() && root.back() != '/') root += '/';
    if (!root.empty() && shown.size() > root.size() && shown.compare(0, root.size(), root) == 0)
        shown.erase(0, root.size());
    return shown;
}

bool EndTurnMultiplayer(TGameSim&) {
    return false;
}

bool EndTurn(TGameSim& game) {
    const TSettings& s = Settings();
    if (s.EditorMode || !game.GameLoaded || !game.PlayerFaction) return false;
    THost& host = HostOf(game);
    host.RefusalText.clear();
    // One run at a time, before anything is written.
    if (!host.PrepareRun(THost::GameFolderOf(game.GameFile))) return false;
    // Without the orders on disk the host would resolve the turn without
    // them. Hosted in the background, the order file the player sent is
    // the player's claim and stays as sent (the host reads it, or says why
    // it does not, and keeps it in the backup); without one, the player's
    // state is the orders, written into the run's staging folder; so it is
    // when the file sent was refused.
    bool saved = true;
    if (IsBackgroundHosting()) {
        if (!THost::HasOrderFile(game.GameFile, *game.PlayerFaction) || game.OrderFileRefused)
            saved =
                saveGameText(game, THost::StagedOrderFilePath(game.GameFile, *game.PlayerFaction));
        game.OrdersSaved = saved;
    } else {
        saved = OnSaveGame(game, false);
    }
    if (!saved) {
        host.EndRun();
        AddToLog({"TGameSim.EndTurn", "The orders could not be saved; the turn does not start."},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    const std::string hostFile =
        ExtractFilePath(game.GameFile) + THost::GetHostFileName(game.GameFile);
    if (!plat::fileExists(hostFile)) {
        host.EndRun();
        host.RefusalText = "the host file " + plat::resolvePath(hostFile) +
                           " is missing; the turn was not resolved and no file changed";
        AddToLog({"TGameSim.EndTurn", "The host file is missing; the turn does not start:",
                  plat::resolvePath(hostFile)},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    // A turn file of another turn than the host file's (last turn's, sent
    // again) is refused before anything else is asked of it.
    if (const int32_t hostTurn = THost::ReadGameFileTurn(hostFile);
        hostTurn >= 0 && hostTurn != game.FilesTurn()) {
        host.EndRun();
        host.RefusalText = THost::TurnMismatchText(game.FilesTurn(), hostTurn);
        AddToLog({"TGameSim.EndTurn", "The turn file is of turn", game.FilesTurn(),
                  "the host file of turn", hostTurn, "the turn is not resolved"},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    // The first turn's exemption is the files' turn's, not a forced one's.
    if (game.FilesTurn() != game.FirstTurn && !game.AITakeOverAgreed && !game.IsTutorial &&
        s.AIActivated) {
        for (int32_t i = 0; game.Factions && i < game.Factions->Count(); ++i) {
            TFaction* f = game.Factions->Get(i);
            // The player's own orders were saved just above.
            if (!f || f == game.PlayerFaction || f->GetAILevel() != 0 || !f->IsPlayable() ||
                THost::HasOrderFile(game.GameFile, *f))
                continue;
            // Question 7: may the computer play the factions whose orders
            // are missing? Asked in the take-over window or the yes/no
            // dialog, whose yes ends the turn again; the turn stops here
            // meanwhile. Hosted in the background nobody can answer: the
            // turn waits for the orders.
            host.EndRun();
            if (IsBackgroundHosting()) {
                AddToLog({"TGameSim.EndTurn", "The turn waits for the orders of", f->GetName()},
                         lsError, loPadFirst, MainChannel);
                return false;
            }
            TFrontService& front = FrontService();
            if (s.inoUseNewWindowsCW) {
                front.ToState(FrontStateGUIAITakeOver);
            } else {
                front.ToState(FrontStateYesNoDialog);
                front.SetYesNoPurpose(7);
            }
            return false;
        }
    }
    const bool started = host.StartProcess();
    game.TurnStartPending = true;
    // The battles of the resolution open from the first message on.
    game.AutoPopUpIndex = s.PauseAfterBattle ? 0 : -1;
    game.OrdersSaved = true;
    game.FileListRebuild = true;
    game.AITakeOverAgreed = false;
    return started;
}

bool OnNewGame_FilePicked(TGameSim& game, const std::string& path) {
    // What the console left for the game in play never reaches another.
    Console().ClearPending();
    // Scenarios are plain text: they are never unzipped. A download may
    // hand one over: it is held to a whole game's size before it is read.
    if (const int64_t size = plat::fileSize(path); size > MaxHostFileBytes) {
        LogGameFileTooLarge("TGameSim.OnNewGame_FilePicked", path,
                            "it holds " + std::to_string(size) + " bytes, more than the " +
                                std::to_string(MaxHostFileBytes) + " bytes a scenario may hold");
        game.LoadFailure = TGameSim::TLoadFailure::TooLarge;
        return false;
    }
    plat::TStringList text;
    if (!text.LoadFromFile(path)) {
        AddToLog({"TGameSim.OnNewGame_FilePicked", "No file found.", path}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    AddToLog({"TGameSim.OnNewGame_FilePicked", path,
              "Scenario file loaded, # of entries:", text.Count()},
             lsInfo, loPadFirst, MainChannel);
    if (!game.UnSerialize(text, path)) return false;
    game.FileMode = 0;
    game.GameFile = path;
    // Before the faction is picked and the first files are written: the
    // scripts draw from the generator as the scenario seeded it.
    RunStartScripts(game);
    return true;
}

bool OnNewGame_FactionPicked(TGameSim& game, int32_t factionUID, const std::string& scenarioPath) {
    TFaction* player = game.Factions ? game.Factions->GetFactionByUID(factionUID, false) : nullptr;
    if (!player) {
        AddToLog({"TGameSim.OnNewGame_FactionPicked", "No faction of UID", factionUID}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    game.PlayerFaction = player;
    for (int32_t i = 0; i < game.Factions->Count(); ++i)
        if (TFaction* f = game.Factions->Get(i))
            f->SetAILevel(f == player ? 0 : Settings().AIDiffLevel);
    if (Settings().EditorMode) return true;
    if (game.FileMode == 2) {
        // A saved game whose player picks a faction ("sysNFS"): the
        // faction's orders of this turn, when it wrote some.
        const std::string orders = THost::OrderFilePath(game.GameFile, *player);
        if (plat::regularFileExists(orders)) game.LoadOrderFile(orders);
        return true;
    }
    THost& host = HostOf(game);
    game.GameFile = scenarioPath;
    game.FileMode = 0;
    const std::string folder = host.CreateNewGame(scenarioPath, std::string());
    if (folder.empty()) {
        AddToLog({"TGameSim.OnNewGame_FactionPicked", "Unable to get save directory"}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    game.GameFile = folder + "\\" + THost::GetTurnFileName(scenarioPath, player->GetFileID());
    game.FileMode = 2;
    return true;
}

namespace {

// The picked file row, by the flow the file picker was opened for.
void pickFile(TGameSim& game, const std::string& purpose) {
    if (purpose == "NewGame") {
        const std::string path = game.PickedFilePath("TGameSim.OnNewGame_FilePicked");
        if (!path.empty()) PickScenario(game, path);
    } else if (purpose == "LoadGame") {
        const std::string path = game.PickedFilePath("TGameSim.OnLoadGame_FilePicked");
        if (!path.empty()) PickSavedGame(game, path);
    } else if (purpose == "Replay" && Settings().inoReplay) {
        const std::string path = game.PickedFilePath("TGameSim.OnLoadGame_FilePicked");
        if (!path.empty()) OnReplay_FilePicked(game, path);
    }
}

}  // namespace

int32_t SelectGameElt(TGameSim& game, const TGameMapElt& elt) {
    TFrontService& front = FrontService();
    const bool file = elt.Tag == "{File}" && front.IsState(FrontStateFilePick);
    const bool faction = elt.Tag == "{Faction}" && front.IsState(FrontStateFactionPick);
    if (!file && !faction) return game.SelectGameElt(elt);
    game.ModalResult = elt.UID;
    try {
        if (file) {
            pickFile(game, front.ScreenPurpose("FILEPICK"));
        } else if (const std::string purpose = front.ScreenPurpose("FACTIONPICK");
                   purpose == "NewGame" || purpose == "LoadGame") {
            // The file the faction picker was opened for is the game file
            // its file pick left.
            PickFaction(game, elt.UID);
        }
    } catch (const std::exception& e) {
        AddToLog({"TGameSim.SelectGameElt", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
        return elt.UID;
    }
    if (!game.PlayerFaction) return elt.UID;
    return game.SelectGameElt(elt);
}
