// Small turn phases: the turn's event script, the groups' activation for
// the coming turn, the engagement points, and victory.
#include <stdexcept>

#include "factions/UFaction.h"
#include "forces/UScriptedEvents.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "host/UHostPhaseSupport.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"

namespace {

// A scenario name read from the game file names a file in the Events
// folder only when it is a plain file name: no folder, no drive, no "..".
bool isPlainFileName(const std::string& name) {
    // The bare dot names contain no separator, so the character search below would let them
    // through. A name such as "..\x" falls to the backslash and "C:x" to the colon.
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

}  // namespace

// The order is a priority: the game's own name comes before the scenario's, and EventFileName
// takes the first that exists. CheckEvents also hands the list to the missing-script report, so it
// must name files whether or not they exist.
std::vector<std::string> THost::EventFileCandidates() const {
    std::vector<std::string> files;
    if (!Game) return files;
    const std::string folder = GlobVar().EventsPath + "\\";
    const std::string own = ExtractFileNameNoExt(Game->GameFile);
    if (isPlainFileName(own)) files.push_back(folder + own + ".sct");
    // A game named as its scenario looks for one file, named once.
    if (isPlainFileName(Game->ScenName) &&
        (files.empty() || !plat::sameText(files.front(), folder + Game->ScenName + ".sct")))
        files.push_back(folder + Game->ScenName + ".sct");
    return files;
}

std::string THost::EventFileName() const {
    // The path is resolved only for the existence test; the caller receives the candidate as it
    // was built. An empty result means that none was found.
    for (const std::string& file : EventFileCandidates())
        if (plat::fileExists(plat::resolvePath(file))) return file;
    return {};
}

bool THost::CheckEvents() {
    // This return comes before the forced events are cleared, so they stay in the console's list.
    if (Console().SpeedHosting > 1) return true;
    if (!Game || !Game->Factions) return true;
    TFactions& factions = *Game->Factions;
    HostLog({"Starting CheckEvents"}, false, 0);
    // Taken before the guard, so that settle has the opening values even if the script fails
    // early. Entries are matched by position in the faction list, not by UID.
    std::vector<int32_t> vpBefore;
    for (int32_t i = 0; i < factions.Count(); ++i) vpBefore.push_back(factions.Get(i)->GetVP());
    // The VP the events gave or took, and the flag, are settled however
    // the script ended.
    auto settle = [&] {
        // Both bounds are needed because the list may have changed length during the script: a
        // faction past the end of the snapshot has no opening value to subtract. A faction going
        // from 100 to 130 VP records 30. The regular accrual goes to series 1058 in CheckVictory,
        // which keeps the two sources apart.
        for (int32_t i = 0; i < factions.Count() && i < static_cast<int32_t>(vpBefore.size());
             ++i) {
            TFaction* f = factions.Get(i);
            f->History.SetOverTurnsData(
                1057, Game->Turn, false,
                Saturate32(static_cast<int64_t>(f->GetVP()) - vpBefore[static_cast<size_t>(i)]));
        }
        ScriptedEventsRunning() = false;
    };
    const bool ok = HostPhaseGuard("THost.CheckEvents", std::string(), [&] {
        try {
            const std::string file = EventFileName();
            // Raised before the script is loaded and parsed, so that it holds throughout the run.
            // settle lowers it even when it was never raised.
            if (Settings().rulRandomGenerals > 0) ScriptedEventsRunning() = true;
            TScriptEngine& engine = GameScriptEngine(*Game);
            // The host ignores the error count: the report holds it. A
            // module without the turn's event file says so in the turn's
            // report rather than leaving none.
            if (file.empty() || !engine.LoadScriptFile(file))
                engine.ReportMissingScript(
                    file.empty() ? EventFileCandidates() : std::vector<std::string>{file},
                    TScriptEngine::ReportBaseName());
            else
                engine.Parse(TScriptEngine::ReportBaseName());
        } catch (...) {
            // The exception is passed on after settling, so that the guard still sees the phase
            // fail.
            settle();
            throw;
        }
        // This call stands outside the try block: if settle itself threw here, the handler would
        // not run it a second time.
        settle();
        return true;
    });
    // The forced events are spent whether or not the file ran.
    Console().ForcedEvents.clear();
    // Tested only after the forced events are cleared, so a failed script does not leave them for
    // the next run.
    if (!ok) return false;
    HostLog({"Ending CheckEvents"}, false, 0);
    ProcessMessages();
    return true;
}

bool THost::CalcGroupsActivations(bool flag) {
    if (!Game || !Game->Factions) return true;
    HostLog({"Starting CalcGroupsActivations"}, false, 0);
    // Shared by the guard and the walk over the groups, so it must outlive both.
    std::string context;
    const bool ok = HostPhaseGuard("THost.CalcGroupsActivations", context, [&] {
        const bool debug = Settings().FullDebug;
        ForEachGroupLastFirst(*Game->Factions, context, [&](TFaction*, TGroup* g) {
            // The roll has to come before ValidateROE, which judges the rules of engagement by its
            // outcome.
            g->CalcActivation(flag);
            // A stack the roll leaves unactivated may not keep an
            // offensive's rules of engagement; the file written at the end
            // of the turn holds what reading it gives.
            g->ValidateROE();
            if (debug && g->GetLeader())
                HostLog({"Strategic Rating Roll:", g->GetName(),
                         g->IsActivated() ? "Activable" : "not Activable"},
                        false, 0);
        });
        return true;
    });
    if (!ok) return false;
    ProcessMessages();
    HostLog({"Ending CalcGroupsActivations"}, false, 0);
    return true;
}

bool THost::CheckEngagementPtsGain() {
    if (!Game || !Game->Factions) return true;
    HostLog({"Starting CheckEngagementPtsGain"}, false, 0);
    std::string step = "Starting CheckEngagementPtsGain";
    const bool ok = HostPhaseGuard("THost.CheckEngagementPtsGain", step, [&] {
        step = "Starting EngagementPtsMonthlyAccrual";
        TFactions& factions = *Game->Factions;
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            // Other factions are passed over entirely: they gain no points and get no entry in the
            // series.
            if (!f->IsHumanOrMajor()) continue;
            // Without the rule a faction has no engagement points: none are
            // given, and the series records the nothing gained.
            if (Settings().rulEngagementPts == 0) {
                f->History.SetOverTurnsData(1202, Game->Turn, false, 0);
                continue;
            }
            // The gain is worked out from the points read back after SetEP, not from the accrual,
            // so any limit on the way shows in the series. From 10 with an accrual of 5 it is 5;
            // from 2,147,483,645 the saturated sum leaves only 2.
            const int32_t old = f->GetEP();
            f->SetEP(SaturatingAdd(old, f->GetEngagementPtsAccrual()));
            f->History.SetOverTurnsData(1202, Game->Turn, false,
                                        Saturate32(static_cast<int64_t>(f->GetEP()) - old));
        }
        return true;
    });
    if (!ok) return false;
    HostLog({"Ending CheckEngagementPtsGain"}, false, 0);
    return true;
}

// Gives 4 when the game is over and 0 while it runs. Turn LastTurn + 1 is not yet over by the
// count: with a last turn of 50, turn 51 passes and turn 52 gives 4. One faction with a nonzero
// victory status ends the game at any turn.
int32_t GameIsOver(const TGameSim& game) {
    if (game.Turn > game.LastTurn + 1) return 4;
    if (game.Factions)
        for (int32_t i = 0; i < game.Factions->Count(); ++i)
            if (game.Factions->Get(i)->GetInt(fiVictoryStatus) != 0) return 4;
    return 0;
}

// Works in stages that build on each other: accrue VP, let each faction qualify by itself, derive
// the status of the rest, then send the messages. The statuses stored here make GameIsOver true on
// the next call, which then sends reminders and does nothing else.
bool THost::CheckVictory() {
    if (!Game || !Game->Factions) return true;
    TFactions& factions = *Game->Factions;
    HostLog({"Starting CheckVictory"}, false, 0);
    std::string step = "Starting CheckVictory";
    const bool ok = HostPhaseGuard("THost.CheckVictory", step, [&] {
        const int32_t turn = Game->Turn;
        // Returning from this branch keeps a finished game from accruing more VP or judging its
        // factions again.
        if (GameIsOver(*Game) != 0) {
            for (int32_t i = 0; i < factions.Count(); ++i) {
                TFaction* f = factions.Get(i);
                if (f->GetKind() == 3) continue;
                const int32_t s = f->GetInt(fiVictoryStatus);
                // Status 0 also reads as a draw; it occurs here when the turn count ended the game
                // without a result for that faction.
                const char* key = s == 1 || s == 5   ? "strVictoryReminder"
                                  : s == 2 || s == 3 ? "strDefeatReminder"
                                                     : "strDrawReminder";
                f->Events.MakeFlavorMsgEvent("", Localize(key), "", 0, -1, -1, false, "", "", "",
                                             "", -1);
            }
            return true;
        }
        step = "Starting DoVPMonthlyAccrual";
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            if (f->GetKind() == 3) continue;
            // Accrual comes before the judging, so the comparisons of VP that pick best and worst
            // use this turn's totals.
            const int32_t old = f->GetVP();
            f->SetVP(SaturatingAdd(old, f->GetVPAccrual()));
            f->History.SetOverTurnsData(1058, turn, false,
                                        Saturate32(static_cast<int64_t>(f->GetVP()) - old));
        }
        step = "Starting Winner determination";
        // Kept by UID: nothing here removes a faction, but the look-up
        // costs nothing beside the turn.
        int32_t best = -1, worst = -1, winners = 0, losers = 0;
        // Changes only which figures the log line shows, not who wins.
        const bool prestige = Settings().rulNationalMorale > 1;
        auto qualify = [&](TFaction& f, const char* text) {
            if (prestige)
                AddToLog({"THost.CheckVictory", "Faction", f.GetName(), text,
                          "VP or Prestige / Coeff Required:",
                          std::to_string(f.GetVP()) + "/" + std::to_string(f.GetInt(fiWinLevel))},
                         lsInfo, loPadFirst, MainChannel);
            else
                AddToLog({"THost.CheckVictory", "Faction", f.GetName(), text,
                          "Strat Cities Held / Required:",
                          std::to_string(f.GetControlledVP()) + "/" +
                              std::to_string(f.GetInt(fiWinLevel)),
                          "Obj Cities / Total:",
                          std::to_string(f.GetHeldObjectiveCount()) + "/" +
                              std::to_string(f.GetObjectiveCount())},
                         lsInfo, loPadFirst, MainChannel);
        };
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            if (f->GetKind() == 3) continue;
            // Must precede both GetVictoryState and qualify, which prints the controlled VP.
            f->CalcControlledVP();
            const int32_t status = f->GetVictoryState();
            f->SetInt(fiVictoryStatus, status);
            if (status == 1 || status == 5) {
                // While best is -1 there is no faction to compare with, so the first winner is
                // taken. The comparison is strict, so a tie keeps the earlier one: with 120, 150
                // and 150 VP the second stays. The worst loser is picked the same way, by the
                // lowest VP.
                const TFaction* w = factions.GetFactionByUID(best, false);
                if (!w || w->GetVP() < f->GetVP()) best = f->GetUID();
                ++winners;
                qualify(*f, "qualify has being victorious");
            } else if (status == 2 || status == 3) {
                const TFaction* d = factions.GetFactionByUID(worst, false);
                if (!d || f->GetVP() < d->GetVP()) worst = f->GetUID();
                ++losers;
                qualify(*f, "qualify has being defeated");
            }
        }
        const TFaction* w = factions.GetFactionByUID(best, false);
        const TFaction* d = factions.GetFactionByUID(worst, false);
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            // A faction that has qualified by itself keeps its status. Those of kind 3 were
            // skipped above but are not skipped here, so they can receive one.
            if (f->GetInt(fiVictoryStatus) != 0) continue;
            // A winner outranks a loser as the reference. Beside the best winner, friends get 5
            // and all others, neutrals included, get 2. With losers only, enemies of the worst get
            // 1, its friends 3 and neutrals 5. With neither, nothing changes until the last turn,
            // when the inner loop gives every faction 3 and the outer loop finds nothing more to
            // settle.
            if (winners >= 1 && w)
                f->SetInt(fiVictoryStatus, w->IsFriend(f) ? 5 : 2);
            else if (losers >= 1 && d)
                f->SetInt(fiVictoryStatus, d->IsEnemy(f) ? 1 : d->IsFriend(f) ? 3 : 5);
            else if (turn >= Game->LastTurn)
                for (int32_t k = 0; k < factions.Count(); ++k)
                    factions.Get(k)->SetInt(fiVictoryStatus, 3);
        }
        step = "Starting endgame message";
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            // The texts are not stored in status order: 1, 2, 5 and 3 use offsets 0, 1, 2 and 3,
            // so the offset cannot be computed from the status. Status 0 sends nothing, and the
            // game goes on.
            switch (f->GetInt(fiVictoryStatus)) {
                case 1:
                    f->Events.MakeVictoryMsgEvent(f->GetText(ftVictoryText));
                    break;
                case 2:
                    f->Events.MakeDefeatMsgEvent(f->GetText(ftVictoryText + 1));
                    break;
                case 5:
                    f->Events.MakeVictoryMsgEvent(f->GetText(ftVictoryText + 2));
                    break;
                case 3:
                    f->Events.MakeDefeatMsgEvent(f->GetText(ftVictoryText + 3));
                    break;
                default:
                    break;
            }
        }
        ProcessMessages();
        HostLog({"Ending CheckVictory"}, false, 0);
        return true;
    });
    return ok;
}
