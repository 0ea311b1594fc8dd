// The main menu's games and the replays: the pickers opened for a new game,
// a saved game or a replay, what each pick leads to, the continue command
// and the replay window's keys.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimLoad.h"
#include "host/UGameFlows.h"
#include "host/UGameLoading.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "host/UReplay.h"
#include "host/UReplayShown.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

void gamesLog(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

// The picker screens and the screen they return to.
constexpr const char* FilePickScreen = "FILEPICK";
constexpr const char* FactionPickScreen = "FACTIONPICK";
constexpr const char* MainMenuScreen = "MAINMENU";

bool hasTurnExtension(const std::string& name) {
    const std::string ext = "." + GlobVar().TurnExt;
    return name.size() > ext.size() &&
           std::equal(ext.begin(), ext.end(), name.end() - static_cast<ptrdiff_t>(ext.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// The turn files of the game's folder (sub-folders too, never a backup),
// at most one per picker row.
void listTurnFiles(const std::string& folder, std::vector<std::string>& out) {
    for (const plat::DirEntry& e : plat::listFolder(folder)) {
        if (out.size() >= static_cast<size_t>(TGameSim::FileRowCount)) return;
        const std::string path = folder + "/" + e.name;
        if (e.kind == plat::EntryKind::Folder) {
            if (e.name.rfind("Backup", 0) != 0) listTurnFiles(path, out);
        } else if (e.kind == plat::EntryKind::File && hasTurnExtension(e.name)) {
            out.push_back(path);
        }
    }
}

// The new game takes the name the player typed: the picker rows become
// the game folder's turn files, and the row of the game in use is renamed
// (its folder and files; the game file follows).
void nameNewGame(TGameSim& game) {
    const std::string folder = THost::GameFolderOf(game.GameFile);
    std::vector<std::string> files;
    listTurnFiles(plat::resolvePath(folder), files);
    game.FileRowPaths.fill(std::string());
    const std::string inUse = plat::canonicalPath(plat::resolvePath(game.GameFile));
    int32_t row = -1;
    for (size_t i = 0; i < files.size(); ++i) {
        game.FileRowPaths[i] = files[i];
        if (row < 0 && plat::canonicalPath(files[i]) == inUse) row = static_cast<int32_t>(i);
    }
    if (row >= 0) RenameOrCopyGame(game, row);
    game.FileListSel.clear();
    game.OrdersSaved = true;
    game.FileListRebuild = true;
}

// The regions the loading screen prepares: those whose map position lies
// inside the game's map limit (edges included) and that are not blocked.
void listTexRegions(const TGameSim& game) {
    TGameLoading& loading = GameLoading();
    loading = TGameLoading();
    const TRegionDefs& defs = RegionDefs();
    const TMapLimit& limit = game.MapLimit;
    for (int32_t r = 0; r < defs.Count(); ++r) {
        const TRegionDef* def = defs.At(r);
        if (!def || def->X < limit.Left || def->X > limit.Right || def->Y < limit.Top ||
            def->Y > limit.Bottom)
            continue;
        const TRegionCmn* record =
            game.RegionCmns && r < game.RegionCmns->Count() ? game.RegionCmns->Get(r) : nullptr;
        if (record && record->BlockState == 2) continue;
        loading.TexRegions.push_back(def->UID);
    }
}

// The map the game opens on: the preloading screen when the game reads a
// part of the map and asks for it, else the military lever.
void enterMap(TGameSim& game) {
    TFrontService& front = FrontService();
    if (Settings().TexAtStart && !game.WholeMap) {
        listTexRegions(game);
        front.ToState(FrontStateProgress);
        return;
    }
    front.OutState(FrontStateMainMenu);
    front.ToState(FrontStateMilitary);
    game.GameRunning = true;
}

// The view on the player faction's start, and the map drawn anew.
void viewPlayerStart(TGameSim& game) {
    const TFaction& player = *game.PlayerFaction;
    game.MapJumpX = player.GetInt(fiMapOffsetX);
    game.MapJumpY = player.GetInt(fiMapOffsetY);
    game.CalcVisibleRegions(true);
    game.MapRefresh1 = game.MapRefresh2 = true;
}

// Drops a replay that could not be shown: nothing of it stays, the map is
// no replay, and the player stays where the command came from.
bool dropReplay(TGameSim& game, const char* handler, const std::string& path) {
    TReplayShown& shown = ReplayShown();
    game.ReplaySummary = nullptr;
    shown.Replay.reset();
    shown.Active = false;
    game.ReplayMode = false;
    gamesLog({handler, "The replay could not be read:", path}, lsError);
    return false;
}

// A replay read whole, shown from its start.
void showReplay(TGameSim& game) {
    TReplayShown& shown = ReplayShown();
    shown.Active = true;
    shown.Cache.clear();
    int32_t x = 0, y = 0;
    if (ReplayStartView(*shown.Replay, x, y)) {
        game.MapJumpX = x;
        game.MapJumpY = y;
    }
    // Opened from the main menu no game has put regions in view yet; the
    // jump finds them again only if it moves the view.
    game.CalcVisibleRegions(true);
    game.ReplayDay = 0;
    game.ReplayPos = 0;
    game.ReplayPlay = 0;
}

// Reads the replay file into a new replay of the game; false when its
// header is no replay's of this version or it does not read whole. The
// file is read once: the whole read checks the header before the days.
bool readReplay(TGameSim& game, const std::string& path) {
    TReplayShown& shown = ReplayShown();
    shown.Active = false;
    game.ReplaySummary = nullptr;
    shown.Replay = std::make_unique<TReplay>(game.Weather.get());
    return shown.Replay->Load(path) && shown.Replay->Infos.Valid;
}

}  // namespace

TGameLoading& GameLoading() {
    return plat::Global<TGameLoading>();
}

TReplayShown& ReplayShown() {
    std::unique_ptr<TReplayShown>& slot = plat::GlobalSlot<TReplayShown>();
    if (!slot || slot->Game != GameSim()) {
        slot = std::make_unique<TReplayShown>();
        slot->Game = GameSim();
    }
    return *slot;
}

bool OnNewGame(TGameSim& game) {
    FrontService().SetScreenCaller(FilePickScreen, MainMenuScreen, "NewGame");
    game.FileMode = 0;
    FrontService().ToState(FrontStateFilePick);
    return true;
}

bool OnLoadGame(TGameSim& game) {
    game.PushCursor("curWait");
    if (Settings().EditorMode) game.SetStatusMessage(Localize("strNotInEditMode"), 1000);
    FrontService().SetScreenCaller(FilePickScreen, MainMenuScreen, "LoadGame");
    game.FileMode = 2;
    game.PopCursor(false);
    FrontService().ToState(FrontStateFilePick);
    return true;
}

bool PickScenario(TGameSim& game, const std::string& path) {
    TFrontService& front = FrontService();
    game.PushCursor("curLoad");
    bool read = false;
    try {
        read = OnNewGame_FilePicked(game, path);
    } catch (const std::exception& e) {
        gamesLog({"TGameSim.OnNewGame_FilePicked", "Exception caught:", e.what()}, lsError);
    }
    game.PopCursor(false);
    // A scenario that does not read leaves the game in play as it was.
    if (!read) return false;
    game.GameRunning = false;
    front.SetScreenCaller(FactionPickScreen, FilePickScreen, "NewGame");
    front.OutState(FrontStateFilePick);
    // A name typed for an earlier game is not this one's.
    game.EditText.clear();
    // Two of the languages type no names: the game keeps the scenario's.
    const int32_t language = Settings().Language;
    if (language == 4 || language == 6) {
        front.ToState(FrontStateFactionPick);
        return true;
    }
    // The edit's OK gives EditText and opens the faction picker.
    game.EditTarget = game.FilePosOfUID(game.ModalResult);
    front.OpenStringEdit(8, ExtractFileNameNoExt(path));
    return true;
}

bool PickSavedGame(TGameSim& game, const std::string& path) {
    TFrontService& front = FrontService();
    // What the console left pending belongs to the game in play, never to
    // the one the player opens now.
    Console().ClearPending();
    // A file that does not read leaves the game in play as it was; one
    // refused after reading leaves none.
    if (!game.OnLoadGame_FilePicked(path)) {
        if (!game.PlayerFaction) game.GameRunning = false;
        return false;
    }
    game.GameRunning = false;
    game.PushCursor("curWait");
    if (Settings().sysNFS) {
        // The player picks his faction next.
        front.SetScreenCaller(FactionPickScreen, FilePickScreen, "LoadGame");
        front.OutState(FrontStateFilePick);
        front.ToState(FrontStateFactionPick);
        game.PopCursor(false);
        return true;
    }
    // Without the player's orders of this turn the view starts where the
    // faction does.
    if (!THost::HasOrderFile(game.GameFile, *game.PlayerFaction)) viewPlayerStart(game);
    game.PopCursor(false);
    if (!game.BackgroundHost) {
        front.OutState(FrontStateFilePick);
        enterMap(game);
    }
    return true;
}

bool PickFaction(TGameSim& game, int32_t factionUID) {
    return StartNewGame(game, factionUID, game.GameFile, FrontStateFactionPick, false);
}

bool StartNewGame(TGameSim& game, int32_t factionUID, const std::string& scenarioPath,
                  int32_t pickerState, bool taggedLastGame) {
    TFrontService& front = FrontService();
    const bool newGame = game.FileMode == 0;
    game.PushCursor("curLoad");
    bool picked = false;
    try {
        picked = OnNewGame_FactionPicked(game, factionUID, scenarioPath);
    } catch (const std::exception& e) {
        gamesLog({"TGameSim.OnNewGame_FactionPicked", "Exception caught:", e.what()}, lsError);
    }
    if (!picked || !game.PlayerFaction) {
        game.PopCursor(false);
        return false;
    }
    viewPlayerStart(game);
    if (Settings().aiAutoTurn > 0) Settings().AutoTurnsLeft = Settings().aiAutoTurn;
    if (!game.InternetGame && newGame && !game.EditText.empty() && !Settings().EditorMode)
        nameNewGame(game);
    game.PopCursor(false);
    RememberLastPlayedGame(game, taggedLastGame);
    front.OutState(pickerState);
    enterMap(game);
    // The newer message windows open with the map of a game begun in the
    // newer menus.
    if (taggedLastGame && Settings().inoUseNewMsgWindows) front.ToState(FrontStateGUIMsgCat);
    game.UpdatePlayerBalances();
    return true;
}

std::string LastPlayedGamePath(const std::string& value) {
    // Split at the first "|", whatever the tag's length; a path is never
    // cut, so a long one still names its file.
    const size_t bar = value.find('|');
    return bar == std::string::npos ? value : value.substr(bar + 1);
}

bool ContinueGame(TGameSim& game) {
    const TSettings& s = Settings();
    TFrontService& front = FrontService();
    if (game.GameRunning && game.PlayerFaction && !s.aiFlushOnCalc) {
        front.OutState(FrontStateMainMenu);
        front.ToState(FrontStateMilitary);
    } else {
        const std::string& last = s.LastPlayedGame;
        const std::string path = LastPlayedGamePath(last);
        if (path.empty() || !plat::regularFileExists(plat::resolvePath(path))) {
            gamesLog({"TGameSim.ContinueGame", "No last played game to continue:", last},
                     lsWarning);
            return false;
        }
        const bool loaded =
            s.inoUseNewEntryMenus ? front.ValidateLoadChoice(last) : PickSavedGame(game, path);
        if (!loaded || !game.PlayerFaction) return false;
    }
    // A game whose player plays online shows who sent the orders.
    game.InternetGame = game.PlayerFaction->IsOnline();
    if (game.InternetGame) front.ToState(FrontStateMPStatusWin);
    return true;
}

void OnReplay(TGameSim&) {
    FrontService().SetScreenCaller(FilePickScreen, MainMenuScreen, "Replay");
    FrontService().ToState(FrontStateFilePick);
}

bool OnReplay_FilePicked(TGameSim& game, const std::string& path) {
    game.PushCursor("curWait");
    game.ReplayMode = true;
    if (!readReplay(game, path)) {
        game.PopCursor(false);
        return dropReplay(game, "TGameSim.OnReplay_FilePicked", path);
    }
    showReplay(game);
    FrontService().OutState(FrontStateFilePick);
    FrontService().OutState(FrontStateMainMenu);
    FrontService().ToState(FrontStateReplay);
    game.PopCursor(false);
    return true;
}

bool OnToReplay(TGameSim& game) {
    if (!game.PlayerFaction || game.GameFile.empty()) return false;
    const std::string path =
        ReplayFileName(ExtractFilePath(game.GameFile), game.PlayerFaction->GetFileID());
    if (!plat::regularFileExists(plat::resolvePath(path))) {
        gamesLog({"TGameSim.OnToReplay", "No replay of this turn:", path}, lsInfo);
        return false;
    }
    game.ReplayMode = true;
    if (!readReplay(game, path)) return dropReplay(game, "TGameSim.OnToReplay", path);
    showReplay(game);
    FrontService().ToState(FrontStateReplay);
    return true;
}

void OnReplayRestart(TGameSim& game) {
    game.ReplayPlay = 1;
    game.ReplayDay = 0;
    // The clock too: while playing, the clock's day wins over the one set.
    game.ReplayPos = 0;
}

void OnReplayPause(TGameSim& game) {
    game.ReplayPlay = 0;
}

void OnReplayPlay(TGameSim& game) {
    game.ReplayPlay = 1;
}

void OnReplayStop(TGameSim& game) {
    game.ReplayPlay = 0;
    game.ReplayDay = 0;
    game.ReplayPos = 0;
    FrontService().OutState(FrontStateReplay);
}
