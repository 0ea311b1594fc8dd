// The player's flows that hand a turn to the host: saving the orders, the
// end of the turn and the engine steps of a new game. They are the game
// object's, written beside the host they drive.
#include <chrono>
#include <thread>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "settings/USettings.h"

THost& CreateHost(TGameSim& game) {
    game.Host.reset(new THost(&game));
    return *game.Host;
}

namespace {
// Writes the player's orders (or, in editor mode, the scenario) to target.
bool saveGameText(TGameSim& game, const std::string& target) {
    const TSettings& s = Settings();
    plat::TStringList lines;
    if (s.EditorMode) {
        if (!game.Serialize(lines, nullptr)) return false;
    } else {
        TFaction* player = game.PlayerFaction;
        player->OrderFileMode = true;
        player->SetAILevel(0);
        const bool ok = player->Serialize(lines);
        player->OrderFileMode = false;
        if (!ok) return false;
    }
    if (lines.Count() < 3) {
        AddToLog({"TGameSim.OnSaveGame", "strSaveTooSmall"}, 1, true, false, MainChannel);
        return false;
    }
    const bool zip = s.UseZip && !s.EditorMode;
    bool ok = THost::WriteGameText(target, lines, zip);
    if (!ok) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        ok = THost::WriteGameText(target, lines, zip);
    }
    if (!ok) {
        AddToLog({"TGameSim.OnSaveGame", "strSaveLocked", target}, 2, true, false, MainChannel);
        return false;
    }
    return true;
}
}  // namespace

bool TGameSim::OnSaveGame(bool askName) {
    if (!GameLoaded) return false;
    if (!Settings().EditorMode && !PlayerFaction) return false;
    // The name the host reads the faction's orders under.
    const std::string target =
        Settings().EditorMode ? GlobVar().ScensPath + "\\" + THost::GetScenarioFileName(GameFile)
                              : THost::OrderFilePath(GameFile, *PlayerFaction);
    if (!saveGameText(*this, target)) return false;
    if (!askName) OrdersSaved = true;
    return true;
}

bool TGameSim::EndTurn() {
    const TSettings& s = Settings();
    if (s.EditorMode || !GameLoaded || !PlayerFaction) return false;
    if (!Host) CreateHost(*this);
    // One run at a time, before anything is written.
    if (!Host->PrepareRun(THost::GameFolderOf(GameFile))) return false;
    // Without the orders on disk the host would resolve the turn without
    // them. Hosted in the background, the order file the player sent is
    // the player's claim and stays as sent (the host reads it, or says why
    // it does not, and keeps it in the backup); without one, the player's
    // state is the orders, written into the run's staging folder.
    bool saved = true;
    if (IsBackgroundHosting()) {
        if (!plat::fileExists(THost::OrderFilePath(GameFile, *PlayerFaction)))
            saved = saveGameText(*this, THost::StagedOrderFilePath(GameFile, *PlayerFaction));
        OrdersSaved = saved;
    } else {
        saved = OnSaveGame(false);
    }
    if (!saved) {
        Host->EndRun();
        AddToLog({"TGameSim.EndTurn", "The orders could not be saved; the turn does not start."}, 2,
                 true, false, MainChannel);
        return false;
    }
    const std::string hostFile = ExtractFilePath(GameFile) + THost::GetHostFileName(GameFile);
    if (!plat::fileExists(hostFile)) {
        Host->EndRun();
        return false;
    }
    if (Turn != FirstTurn && !AITakeOverAgreed && !IsTutorial && s.AIActivated) {
        for (int32_t i = 0; Factions && i < Factions->Count(); ++i) {
            TFaction* f = Factions->Get(i);
            // The player's own orders were saved just above.
            if (!f || f == PlayerFaction || f->GetAILevel() != 0 || !f->IsPlayable() ||
                plat::fileExists(THost::OrderFilePath(GameFile, *f)))
                continue;
            // Question 7: may the computer play the factions whose orders
            // are missing? No answer is no: the turn waits.
            const plat::ModalResult answer = plat::Dialogs().MessageDlg(
                "The orders of " + f->GetName() +
                    " are missing. Shall the computer play the factions without orders?",
                plat::DlgType::Confirmation, {plat::DlgButton::Yes, plat::DlgButton::No},
                plat::DlgButton::No);
            if (answer == plat::ModalResult::Yes) {
                AITakeOverAgreed = true;
                return EndTurn();
            }
            AddToLog({"TGameSim.EndTurn", "The turn waits for the orders of", f->GetName()}, 2,
                     true, false, MainChannel);
            Host->EndRun();
            return false;
        }
    }
    const bool started = Host->StartProcess();
    TurnStartPending = true;
    OrdersSaved = true;
    AITakeOverAgreed = false;
    return started;
}

bool TGameSim::OnNewGame_FilePicked(const std::string& path) {
    // Scenarios are plain text: they are never unzipped.
    plat::TStringList text;
    if (!text.LoadFromFile(path)) {
        AddToLog({"TGameSim.OnNewGame_FilePicked", "No file found.", path}, 2, true, false,
                 MainChannel);
        return false;
    }
    AddToLog({"TGameSim.OnNewGame_FilePicked", path,
              "Scenario file loaded, # of entries:", text.Count()},
             0, true, false, MainChannel);
    if (!UnSerialize(text, path)) return false;
    FileMode = 0;
    GameFile = path;
    return true;
}

bool TGameSim::OnNewGame_FactionPicked(int32_t factionUID, const std::string& scenarioPath) {
    TFaction* player = Factions ? Factions->GetFactionByUID(factionUID, false) : nullptr;
    if (!player) {
        AddToLog({"TGameSim.OnNewGame_FactionPicked", "No faction of UID", factionUID}, 2, true,
                 false, MainChannel);
        return false;
    }
    PlayerFaction = player;
    for (int32_t i = 0; i < Factions->Count(); ++i)
        if (TFaction* f = Factions->Get(i)) f->SetAILevel(f == player ? 0 : Settings().AIDiffLevel);
    if (Settings().EditorMode) return true;
    if (!Host) CreateHost(*this);
    GameFile = scenarioPath;
    FileMode = 0;
    const std::string folder = Host->CreateNewGame(scenarioPath, std::string());
    if (folder.empty()) {
        AddToLog({"TGameSim.OnNewGame_FactionPicked", "Unable to get save directory"}, 2, true,
                 false, MainChannel);
        return false;
    }
    GameFile = folder + "\\" + THost::GetTurnFileName(scenarioPath, player->GetFileID());
    FileMode = 2;
    return true;
}
