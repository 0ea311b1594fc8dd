// The computer player's per-turn run, as far as the host needs it today:
// every faction's AI level is decided and every faction the computer plays
// gets an order file holding its current block. The faction AI's phases
// (theaters, agendas, agents) come with their own issues and will change
// what the block orders, not where it goes.
#include "ai/UAIEngine.h"

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "settings/USettings.h"

TAIEngine::TAIEngine(THost* host) : Host(host), FullDebug(Settings().FullDebug) {
    if (!host) AddToLog({"TAIEngine.Create, pHost is not a Host"}, lsCritical, loNone, MainChannel);
    GameSim = host ? host->Game : nullptr;
}

int32_t TAIEngine::DecideLevel(const TFaction& faction) const {
    const TSettings& s = Settings();
    if (s.AllAI) return s.AIDiffLevel;
    // Orders sent by a player, or the hosted player's own saved by this run.
    // A file the host refuses (too large, another faction's, without the
    // faction's password, damaged) is no orders and hands no seat over.
    if ((Host && Host->JudgeOrderFile(faction).Accepted) ||
        plat::fileExists(THost::StagedOrderFilePath(GameSim->GameFile, faction)))
        return 0;
    if (s.AIDoTakeOver) return s.AIDiffLevel;
    if (GameSim->Turn == GameSim->FirstTurn) return s.AIDiffLevel;
    if (faction.IsPlayable() && GameSim->AITakeOverAgreed) return s.AIDiffLevel;
    return faction.GetAILevel();
}

bool TAIEngine::writeOrders(TFaction& faction) {
    TProfilerRow account("write: order files");
    plat::TStringList lines;
    if (!faction.Serialize(lines)) return false;
    // Into the run's staging folder: the game folder changes only when the
    // turn is put in place.
    const std::string path = THost::StagedOrderFilePath(GameSim->GameFile, faction);
    if (!THost::WriteGameText(path, lines, Settings().UseZip)) {
        AddToLog({"TAIEngine.Execute", "Unable to write the order file", path}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    return true;
}

bool TAIEngine::Execute() {
    if (Console().SpeedHosting != 0 || !GameSim || !GameSim->Factions) return true;
    bool result = true;
    TFactions& factions = *GameSim->Factions;
    for (int32_t i = 0; result && i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        if (!f) continue;
        int step = 0;
        result = Guarded("TAIEngine.Execute", step, false, [&] {
            ProfilerStart(psHostAIFaction);
            AddToLog({"Processing ", f->GetUID(), f->GetName()}, lsInfo, loNone, AIChannel);
            const int32_t level = DecideLevel(*f);
            f->SetAILevel(level);
            step = 10;
            if (!Settings().AIActivated) return true;
            // A tribe nobody plays only behaves; it sends no orders.
            if (level != 0 && !f->IsPlayable() && f->GetKind() == 3) return true;
            if (level == 0) return true;
            step = 20;
            AIRunning = true;
            const bool ok = writeOrders(*f);
            AIRunning = false;
            if (!ok) return false;
            ++Host->AIFactionCount;
            AddToLog({"AI Process done in ",
                      RoundHalfEven(ProfilerStop(psHostAIFaction, "", false) / 1000.0), "ms"},
                     lsInfo, loNone, AIChannel);
            return true;
        });
    }
    return result;
}
