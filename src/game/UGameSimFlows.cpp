// Bringing a saved game and the player's orders into the game object.
//
// A load that fails (the text does not read, no player faction, a refused
// password, an order file that does not read) answers false, so that no
// caller goes on to end a turn with a half-read game; "LastPlayedGame"
// names only a game that loaded.
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UOrbMessageDlg.h"
#include "foundation/UOrbZip.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

namespace {

// The path with another extension (without the dot).
std::string withExtension(const std::string& path, const std::string& ext) {
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path.substr(0, dot + 1) + ext;
    return path + "." + ext;
}

// A zipped file of a faction whose password is set and differs from the
// option's is refused with the warning.
bool passwordRefused(bool zipped, const TFaction& faction) {
    const std::string& pw = faction.GetText(ftPassword);
    if (!zipped || pw.empty() || pw == Settings().Password) return false;
    LocalMessage(ReplaceMarkers(Localize("strZipWarningMessage"), {Settings().Password}, "\xA4"));
    return true;
}

}  // namespace

bool TGameSim::OnLoadGame_FilePicked(const std::string& path) {
    PushCursor("curWait");
    bool loaded = false;
    int step = 0;
    Guarded("TGameSim.OnLoadGame_FilePicked", step, false, [&] {
        plat::TStringList text;
        const bool zipped = LoadFromArchive(path, text);
        AddToLog({"TGameSim.OnLoadGame_FilePicked", path,
                  " :Turn file loaded, # of entries:", text.Count()},
                 lsInfo, loPadFirst, MainChannel);
        step = 10;
        if (!UnSerialize(text, path)) return false;
        step = 20;
        if (PlayerFaction && passwordRefused(zipped, *PlayerFaction)) {
            Flush();
            return false;
        }
        step = 30;
        FileMode = 2;
        GameFile = withExtension(path, GlobVar().TurnExt);
        if (!PlayerFaction) {
            AddToLog({"TGameSim.OnLoadGame_FilePicked", "No player faction in", path}, lsError,
                     loPadFirst, MainChannel);
            return false;
        }
        step = 40;
        // With "sysNFS" the player picks a faction next.
        if (Settings().sysNFS) {
            loaded = true;
            return true;
        }
        PlayerFaction->SetAILevel(0);
        const std::string orders = withExtension(GameFile, "ord");
        if (plat::regularFileExists(orders) && !LoadOrderFile(orders) && OrderFileRefused)
            return false;
        step = 50;
        loaded = true;
        return true;
    });
    if (loaded) {
        Settings().LastPlayedGame = GameFile;
        USettings::WriteSetting("General.opt", "LastPlayedGame");
    }
    PopCursor(false);
    return loaded;
}

bool TGameSim::LoadOrderFile(const std::string& path) {
    OrderFileRefused = false;
    if (!PlayerFaction) return false;
    plat::TStringList text;
    const bool zipped = LoadFromArchive(path, text);
    // Line 16 is the turn of the faction block: a shorter file, or one of
    // another turn, is not this turn's orders.
    if (text.Count() <= 16 || StrToIntSafe(plat::trim(text[16]), true, INT32_MIN) != Turn)
        return false;
    auto refuse = [&](const char* why) {
        AddToLog({"TGameSim.LoadOrderFile", why, path}, lsError, loPadFirst, MainChannel);
        OrderFileRefused = true;
        return false;
    };
    if (TFaction::PeekUID(text) != PlayerFaction->GetUID())
        return refuse("The order file is not the player faction's:");
    // The block is read into a scratch faction first: the player's faction
    // changes only when the whole block reads.
    {
        const TUIDCounters uids = UIDCounters();
        TFactions scratchList(this);
        TFaction* scratch = scratchList.Add(TFaction::CreateForLoad(&scratchList, -1));
        plat::TStringList copy;
        copy.Assign(text);
        const bool ok = scratch && scratch->UnSerialize(copy);
        UIDCounters() = uids;
        if (!ok) return refuse("The order file does not read:");
        if (passwordRefused(zipped, *scratch)) {
            Flush();
            OrderFileRefused = true;
            return false;
        }
    }
    if (!PlayerFaction->UnSerialize(text)) return refuse("The order file does not read:");
    CalcRegionCommons(TRegionCmns::UpdOther);
    PlayerFaction->UpdatePFLinks();
    PlayerFaction->CalcTradeAreas();
    PlayerFaction->CalcPopConsumption();
    PlayerFaction->CalcPopBuyAllMarkets(0);
    PlayerFaction->UpdateOverallBalance();
    RebuildDecisionTexts();
    if (!IsBackgroundHosting()) CalcVisibleRegions(false);
    return true;
}
