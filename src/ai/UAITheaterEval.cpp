// The first step of a faction's run of the computer player: the faction's
// per-turn AI state reset, its theaters set up and ordered by prevalence,
// the threat map of its regions, the land values, needs and pick values of
// each land theater, the naval values map, the special regions of each
// land theater and the data dump of every region. Every later phase reads
// what is worked out here.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "ai/UAIAgendaReport.h"
#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UFaction.h"
#include "factions/UFactionPowerView.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {}  // namespace

using aireport::appendPadded;
using aireport::regionName;

// ---------------------------------------------------------------------------
// The map's neighbours

std::span<const int32_t> TAIEngine::neighbours(int32_t regionUID) {
    // The table is built when its size does not fit the region count, which covers the first call,
    // when it is empty. Even a map of no regions gets one start entry. The returned span points
    // into neighbourList_, so it holds only until the table is built again.
    const int32_t count = RegionDefs().Count();
    if (static_cast<int32_t>(neighbourStart_.size()) != count + 1) {
        // The one-step sets the map keeps, once per engine: links never
        // change during a game.
        neighbourStart_.assign(1, 0);
        neighbourList_.clear();
        TIntList around;
        for (int32_t r = 0; r < count; ++r) {
            RegionDefs().GetRegionsList(r, around, 1, true, nullptr);
            // The region itself is kept out of its own list. SpreadThreats would otherwise feed a
            // region's threat back into itself each round.
            for (int32_t n : around)
                if (n != r) neighbourList_.push_back(n);
            neighbourStart_.push_back(static_cast<int32_t>(neighbourList_.size()));
        }
    }
    // An id off the map gives an empty span, so callers can loop over the result without checking
    // the id first.
    if (regionUID < 0 || regionUID >= count) return {};
    // A region's list runs from its own start up to the next region's start. If region 0 has
    // neighbours 3 and 5 and region 1 has only 4, the starts are 0, 2, 3 and the list is 3, 5, 4;
    // region 1 then reads the single entry at position 2.
    const auto from = static_cast<size_t>(neighbourStart_[static_cast<size_t>(regionUID)]);
    const auto to = static_cast<size_t>(neighbourStart_[static_cast<size_t>(regionUID) + 1]);
    return std::span<const int32_t>(neighbourList_.data() + from, to - from);
}

// ---------------------------------------------------------------------------
// Threats

void TAIEngine::CalcBaseThreats(TFaction& faction) {
    // Nothing moves or changes while the threats are read: each stance is
    // asked and each stack's elements are worked out once for the map.
    const TRegionCmns* table = faction.Owner ? faction.Owner->RegionCmns : nullptr;
    std::optional<TRegionPowerView> view;
    if (table && !IsAtFullPeace) view.emplace(*table, faction, unitPowers_.get());
    for (int32_t i = 0; i < faction.Regions.Count(); ++i) {
        TRegion* r = faction.Regions.Get(i);
        if (IsAtFullPeace) {
            // At full peace every record is zeroed, sea regions included. Otherwise only land is
            // written, at half the raw threat: a raw 300 is stored as 150.
            r->AI().AIBaseThreat = 0;
        } else if (RegionDefs().IsLand(r->UID)) {
            r->AI().AIBaseThreat = RoundHalfEven(
                static_cast<double>(GetRegionBaseThreat(faction, *r, view ? &*view : nullptr)) *
                50.0 / 100.0);
        }
    }
}

// Works on Theaters for the last step, so OrderTheaters has to run before it, and on AIBaseThreat,
// so CalcBaseThreats does too. Threat passes only between land regions, and the floors for unseen
// ground are laid after the spreading, so they never leak into neighbours.
void TAIEngine::SpreadThreats(TFaction& faction) {
    TListRegions& records = faction.Regions;
    // The faction's land records with their land neighbours' records,
    // looked up once for the four rounds, in two flat lists (land[i]'s
    // neighbours are next[start[i]] up to next[start[i + 1]]).
    std::vector<TRegion*> land, next;
    std::vector<size_t> start;
    land.reserve(static_cast<size_t>(records.Count()));
    start.reserve(static_cast<size_t>(records.Count()) + 1);
    start.push_back(0);
    for (int32_t i = 0; i < records.Count(); ++i) {
        TRegion* r = records.Get(i);
        TRegion::TAIValues& v = r->AI();
        // Starting again from the base value keeps the spread of an earlier run from piling up.
        // Sea records get this copy as well but neither give nor receive threat afterwards.
        v.AIThreat = v.AIBaseThreat;
        v.AIThreatSpread = 0;
        if (!RegionDefs().IsLand(r->UID)) continue;
        for (int32_t n : neighbours(r->UID))
            if (RegionDefs().IsLand(n))
                if (TRegion* record = records.Fetch(n, true)) next.push_back(record);
        // A record and its closing start are pushed together, so start is always one longer than
        // land and start[l + 1] below is valid for the last region too. A region without
        // neighbours simply has two equal starts.
        land.push_back(r);
        start.push_back(next.size());
    }
    // Each round spreads the threats as they stood at its start.
    double share = 100;
    for (int round = 0; round < 4; ++round) {
        // The share shrinks each round: 40, 16, 6.4 and 2.56 percent. Take two regions that touch
        // only each other, with threats 1000 and 0. Round one gives the second 400. In round two
        // the first sends 160 and gets 64 back, which makes them 1064 and 560.
        share = 40 * share / 100;
        // The incoming sums are per round. Without this reset the threat received in one round
        // would be added again in the next.
        for (int32_t i = 0; i < records.Count(); ++i) records.Get(i)->AI().AIThreatSpread = 0;
        for (size_t l = 0; l < land.size(); ++l) {
            const int32_t c = RoundHalfEven(share * land[l]->AIValues().AIThreat / 100.0);
            // Small threats stop by rounding: in the fourth round a threat of 19 gives 0.49, which
            // rounds to nothing, and its neighbours are skipped.
            if (c <= 0) continue;
            for (size_t k = start[l]; k < start[l + 1]; ++k)
                next[k]->AI().AIThreatSpread = SaturatingAdd(next[k]->AIValues().AIThreatSpread, c);
        }
        // Incoming threat is added only once every region has sent its share. Adding it during the
        // loop above would make the result depend on the order of the records.
        for (int32_t i = 0; i < records.Count(); ++i) {
            TRegion::TAIValues& v = records.Get(i)->AI();
            if (v.AIThreatSpread > 0) v.AIThreat = SaturatingAdd(v.AIThreat, v.AIThreatSpread);
        }
    }
    // What the faction does not see may hide anything: a floor of threat
    // on its theaters' own regions, higher where it is weak.
    const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
    // Without the common region table there are no detection levels to ask for, and the spread
    // threats stand without floors.
    if (!table) return;
    // A region of several theaters, and a neighbour of many regions, is
    // asked its detection level again and again; nothing here changes what
    // the faction sees, so each level is worked out once.
    const TRegionCmns::TDetectionMemo fog(GameSim->RegionCmns.get());
    for (int32_t t = 0; t < Theaters.Count(); ++t) {
        const TArea* theater = theaterRecord(faction, t);
        if (!theater) continue;
        // The ratio is capped at 1, so a strong faction gets the plain floors of 160 for detection
        // level 0 and 80 for level 1. At a ratio of 0.5 they double to 320 and 160.
        const double m = std::min(theater->LandRatio, 1.0);
        for (int32_t uid : theater->CoreRegions) {
            if (!RegionDefs().IsLand(uid)) continue;
            TRegion* r = records.Fetch(uid, true);
            if (!r) continue;
            const int32_t seen = table->GetDetectionLevel(uid, &faction, 0);
            int32_t floor = 0;
            if (seen == 0)
                floor = RoundHalfEven(160.0 / m);
            else if (seen == 1)
                floor = RoundHalfEven(80.0 / m);
            else
                continue;
            // The floor only raises a threat and is not added to it. A region that is core to
            // several theaters therefore ends with the highest of their floors, whatever the order
            // of the theaters.
            r->AI().AIThreat = std::max(floor, r->AIValues().AIThreat);
        }
    }
}

// ---------------------------------------------------------------------------
// A land theater's values

int32_t TAIEngine::CalcRegionNeed(TFaction& faction, TArea& theater, int32_t enemyHeld,
                                  TRegion& region) {
    // Need is the larger of 135 percent of the threat and a value x, which is 60 unless a hostile
    // faction owns the region. With opposing core power 300, enemyHeld 600 and AIOwnVal 200, x is
    // 0.5 * 200 = 100. An enemy fort level of 2 adds 40 percent, giving 140. A threat of 100
    // yields only 135, so the need is 140.
    const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
    const TRegion::TAIValues& v = region.AIValues();
    // The opposing core power is shared out over the value the enemy holds, so each hostile region
    // weighs in by its part of it. The lower bound of 1 avoids a division by zero when the enemy
    // holds nothing.
    const double k = static_cast<double>(theater.OppPowLandCore) / std::max(1, enemyHeld);
    double x = 60;
    if (table && faction.IsHostile(table->GetOwner(region.UID))) x = k * v.AIOwnVal;
    if (table && (table->GetEnemyGroupsNb(-1, faction.GetUID(), false, 0, region.UID) > 0 ||
                  faction.IsHostile(table->GetMilitaryController(region.UID, nullptr))))
        x += x * 20 * table->GetEnemyFortLevel(region.UID, &faction) / 100.0;
    return std::max(RoundHalfEven(v.AIThreat * 135.0 / 100.0), RoundHalfEven(x));
}

// Works in two passes: values for each region first, then needs, which depend on theater totals.
// An exception is logged and turned into false, and the caller then prepares no further land
// theaters; values already written stay.
bool TAIEngine::PrepareLandTheater(TFaction& faction, TArea& theater) {
    // Remembers the region being worked on so that the catch block can name it. It is set back to
    // null around the theater-wide steps, where no single region is to blame.
    const TRegion* current = nullptr;
    try {
        AILog({"Making Land Theater Map:", theater.InternalName, "Overall power(self):",
               theater.OwnPowLand, "Overall power (enemies):", theater.OppPowLand,
               "Ratio:", plat::formatFixed(theater.LandRatio, 2)});
        const TAIPathContext& context = AIPathContext();
        std::vector<TRegion*> evaluated;
        for (int32_t uid : theater.CoreRegions) {
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r || !RegionDefs().IsLand(uid) ||
                !TAIPathContext::allowed(context.LandAllowed, uid))
                continue;
            current = r;
            double self = 0, owner = 0;
            // The values as they stand when the valuation fails (logged).
            CalcLandRegionValues(theater, faction, *r, self, owner);
            TRegion::TAIValues& v = r->AI();
            GetHarborLevels(faction, *r, v.AIOppHarbor, v.AIOwnHarbor);
            // The clamp comes before the cast because converting a double outside the int32 range
            // is undefined in C++.
            v.AISelfVal =
                static_cast<int32_t>(std::clamp(std::trunc(self), -2147483648.0, 2147483647.0));
            v.AIOwnVal =
                static_cast<int32_t>(std::clamp(std::trunc(owner), -2147483648.0, 2147483647.0));
            // The second pass walks this list, so regions refused by the checks above get no need
            // either.
            evaluated.push_back(r);
        }
        current = nullptr;
        theater.InitialThreat = GetTheaterWeightedThreat(faction, theater);
        AILog({"Initial Overall Threat(weighted by all SelfVals) ", theater.InitialThreat});
        // Must wait until the first loop is done: CalcRegionNeed combines this total with the
        // AIOwnVal stored there.
        const int32_t enemyHeld = GetEnemyOwnerValTotal(faction, theater, 15);
        for (TRegion* r : evaluated) {
            current = r;
            // The need is kept at 1 or more. A hostile region with an AIOwnVal of 0 and no threat
            // would otherwise come out as 0.
            r->AI().AINeed = std::max(1, CalcRegionNeed(faction, theater, enemyHeld, *r));
        }
        current = nullptr;
        CalcLandPickValues(faction, theater, true);
        return true;
    } catch (const std::exception& e) {
        TLogValues line{"TAIEngine.PrepareLandTheater", theater.UID, theater.InternalName};
        if (current) {
            std::string name;
            current->GetName(name);
            line.insert(line.end(), {"Region:", current->UID, name});
        }
        line.insert(line.end(), {"Exception caught:", e.what()});
        // Game data can raise it: the turn goes on.
        AddToLog(line, lsError, loPadFirst, MainChannel);
    }
    return false;
}

// ---------------------------------------------------------------------------
// Special regions and the evaluation file

bool TAIEngine::CalcMaxRegionsAndDump(TFaction& faction, TArea& theater) {
    // The fields are filled one after another, so when a step throws, those set before it keep
    // their new values and the rest their old ones.
    try {
        theater.MaxNeedRegion = GetMaxNeedRegion(faction, theater)->UID;
        theater.MaxValRegion = GetMaxValueRegion(faction, theater)->UID;
        theater.MaxPickRegion = GetMaxPickRegion(faction, theater)->UID;
        theater.HQRegion = GetHQRegion(faction, theater, true)->UID;
        const TRegion* gathering = PickNavalGathering(faction, theater);
        // A theater may have no naval gathering region; -1 marks that, and the log shows <None>.
        theater.NavalGatheringRegion = gathering ? gathering->UID : -1;
        AILog({"Theater", theater.UID, theater.InternalName, "HQReg:", theater.HQRegion,
               regionName(theater.HQRegion), "Max pick:", regionName(theater.MaxPickRegion),
               "Max need:", regionName(theater.MaxNeedRegion),
               "Max Val:", regionName(theater.MaxValRegion), "Naval Gathering:",
               gathering ? std::to_string(gathering->UID) + " " + regionName(gathering->UID)
                         : std::string("<None>")});
        // The report is written last, once the special regions are set, and a failure inside it
        // that throws also makes this method return false.
        if (Settings().FullDebug) writeEvaluation(faction, theater);
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.CalcMaxRegionsAndDump", theater.UID, theater.InternalName,
                  "Exception caught:", e.what()},
                 lsError, loPadFirst, MainChannel);
    }
    return false;
}

std::string TAIEngine::EvaluationText(TFaction& faction, TArea& theater) const {
    const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
    std::string out = "Theater: " + std::to_string(theater.UID) + " " + theater.InternalName +
                      " Ratio: " + plat::formatFixed(theater.LandRatio, 2) +
                      " CoreRatio: " + plat::formatFixed(theater.LandCoreRatio, 2) + Eol;
    for (int32_t uid : theater.CoreRegions) {
        if (!RegionDefs().IsLand(uid)) continue;
        const TRegion* r = faction.Regions.Find(uid);
        // A region the faction has no record for still gets its row, filled with default values.
        const TRegion::TAIValues v = r ? r->AIValues() : TRegion::TAIValues{};
        appendPadded(out, std::to_string(uid) + " " + regionName(uid), 25);
        const std::pair<const char*, int32_t> columns[] = {
            {" SelfVal:", v.AISelfVal}, {" OwnerVal:", v.AIOwnVal}, {" Threat:", v.AIThreat},
            {" Need:", v.AINeed},       {" Pick:", v.AIPickVal},
        };
        for (const auto& [label, value] : columns)
            appendPadded(out, label + std::to_string(value), 15);
        // A region of nobody is neutral ground.
        const TFaction* owner = table ? table->GetOwner(uid) : nullptr;
        // Ownership is tested first, so the faction's own land is marked as owned whatever
        // IsFriend answers for the faction itself.
        out += owner == &faction         ? " (Owned)"
               : faction.IsFriend(owner) ? " (Friend)"
               : faction.IsEnemy(owner)  ? " (Enemy)"
                                         : " (Neutral)";
        appendPadded(out, " LocalRatio:" + plat::formatFixed(v.LocalRatio, 2), 15);
        out += Eol;
    }
    return out;
}

void TAIEngine::writeEvaluation(TFaction& faction, TArea& theater) {
    if (GlobVar().AILogsPath.empty()) return;
    // Tag and turn run together: tag GER, turn 12 and theater West give
    // Maps\GER12_West_Evaluation.txt under the log folder.
    const std::string path = GlobVar().AILogsPath + "Maps\\" + faction.GetTag() +
                             std::to_string(GameSim ? GameSim->Turn : 0) + "_" +
                             theater.InternalName + "_Evaluation.txt";
    WriteAIReport(path, EvaluationText(faction, theater));
}

// ---------------------------------------------------------------------------
// The data dump

std::string TAIEngine::DataDumpText(TFaction& faction) const {
    const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
    std::string out;
    // A row takes 40 characters for the label and eleven columns of 12, 172 in all, plus the line
    // end. 180 per row, with one more for the header, normally avoids growing the string.
    out.reserve(static_cast<size_t>(faction.Regions.Count() + 1) * 180);
    appendPadded(out, "RgnUID - RegionName", 40);
    out +=
        "AISelfVal  - AIOwnVal  - AISelfNav - AIThreat  - AIOwnPower-AIOppPower - AINeed    "
        "-AIOwnHarbor-AIOppHarbor-LocalRatio-AILocalInt";
    out += Eol;
    for (int32_t i = 0; i < faction.Regions.Count(); ++i) {
        const TRegion* r = faction.Regions.Get(i);
        const TRegionCmn* c = table ? table->Get(r->UID) : nullptr;
        // Regions with a nonzero BlockState are left out, and without the common table only the
        // header is written.
        if (!c || c->BlockState != 0) continue;
        const TRegion::TAIValues& v = r->AIValues();
        // The two arms differ in type, so the result is a temporary string. Binding it to the
        // const reference keeps it alive until the end of this pass of the loop.
        const std::string& name = RegionDefs().At(r->UID) ? RegionDefs().At(r->UID)->Name : "";
        // A 32-bit number needs at most 11 characters with its sign, so 16 always hold it.
        char head[16];
        const auto end = std::to_chars(head, head + sizeof head, r->UID).ptr;
        const size_t start = out.size();
        out.append(head, end);
        out += ' ';
        out += name;
        // Only this row's label is counted, from start. "12 Oslo" has 7 characters and gets 33
        // spaces; a label of 40 or more gets none and pushes its columns right.
        if (out.size() - start < 40) out.append(40 - (out.size() - start), ' ');
        for (int32_t value : {v.AISelfVal, v.AIOwnVal, v.AISelfNav, v.AIThreat, v.AIOwnPower,
                              v.AIOppPower, v.AINeed, v.AIOwnHarbor, v.AIOppHarbor})
            appendPadded(out, value, 12);
        appendPadded(out, v.LocalRatio, 12);
        appendPadded(out, faction.AIGuide.GetInterest(r->UID), 12);
        out += Eol;
    }
    return out;
}

// ---------------------------------------------------------------------------
// The faction's evaluation

void TAIEngine::OrderTheaters(TFaction& faction) {
    // Theaters is rebuilt from nothing on each call. The strategic values of the theaters are
    // overwritten too, so a second call without fresh values would start from the results of the
    // first.
    Theaters.Clear();
    struct TEntry {
        int32_t Index, UID;
        int32_t Value;
    };
    std::vector<TEntry> entries;
    for (int32_t i = 0; i < faction.AITheaters.Count(); ++i) {
        TArea* t = faction.AITheaters.At(i);
        if (!t) continue;
        const double r = t->LandRatio;
        // Where the faction is stronger, the overall value is divided by the ratio: 300 at ratio 2
        // gives 150. Otherwise own and overall values are blended: at ratio 0.5, with 100 and 300,
        // the result is 200.
        double p = r > 1 ? t->StratValueAll / r
                         : RoundHalfEven((1 - r) * t->StratValueOwn + r * t->StratValueAll);
        const int32_t prevalence = faction.AIGuide.GetTheaPrev(t->UID);
        // Prevalence is a percentage: 150 turns 200 into 300. Zero or less leaves the value as it
        // is.
        if (prevalence > 0) p = prevalence * p / 100;
        // The ordered value stays within the 32-bit range however large the
        // strategic values or the prevalence a script set.
        entries.push_back({i, t->UID, RoundHalfEven(std::max(p, 1.0) * 100)});
        // Reads StratValueOwn before it is replaced below, so the two assignments cannot change
        // places. The product is taken in 64 bits and cut to the 32-bit range.
        t->StratValueAll =
            Saturate32(static_cast<int64_t>(RoundHalfEven(p / std::max(1, t->StratValueOwn))) *
                       t->StratValueAll);
        t->StratValueOwn = RoundHalfEven(p);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        // Highest value first; on a tie the theater later in the faction's list goes ahead.
        // Indexes are unique, so the order is fully determined.
        return a.Value != b.Value ? a.Value > b.Value : a.Index > b.Index;
    });
    AILog({" "});
    for (const TEntry& e : entries) {
        Theaters.Add(e.UID, e.Value);
        const TArea* t = faction.AITheaters.FindByUID(e.UID);
        AILog({"Theater Prevalences", t ? t->InternalName : std::string(),
               "Ordered Value:", e.Value});
    }
}

void TAIEngine::resetGroups(TFaction& faction, bool computer) {
    // A group without units goes before anything reads it; an HQ stack
    // whose GHQ is gone leaves it. Only the computer's own factions are
    // changed: a person's faction gets its dumps and nothing else.
    if (computer)
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* g = faction.GetGroup(i);
            if (!g) continue;
            // The loop runs from the end so that removing a group does not shift those still to be
            // visited. The killed group must not be touched again, hence the continue.
            if (g->Count() == 0) {
                faction.KillGroup(g, true);
                continue;
            }
            if (g->IsHQStack() && !g->GetParentGHQ()) g->DetachFromGHQ();
        }
    TAIPathContext& context = AIPathContext();
    const int32_t turn = GameSim ? GameSim->Turn : 0;
    for (int32_t i = 0; i < faction.GroupCount(); ++i) {
        TGroup* g = faction.GetGroup(i);
        if (!g) continue;
        g->AIPathCosts.clear();
        context.ExtraCommand.erase(g->UID);
        g->AINote.clear();
        g->AgendaFinalized = false;
        g->PendingCommand = 0;
        for (int32_t u = 0; u < g->Count(); ++u) g->Get(u)->AIMark = 0;
        // The clearing above is done for every faction; what follows, on the agendas, only for the
        // computer's.
        if (!computer) continue;
        // Purging first keeps an outdated preparation from being raised below. That raise
        // compounds from run to run, 100 to 125 to 156, and only the group's best valued
        // preparation gets it.
        g->Agendas.PurgeOutdated(*g, turn);
        for (int32_t a = 0; a < g->Agendas.Count(); ++a) {
            const TAIAgenda* agenda = g->Agendas.Items(a);
            AILog({" ", g->UID, g->GetName(), "Agenda Kept", agenda->Describe(), "EndTurn",
                   agenda->EndTurn});
        }
        // An amphibious preparation grows more pressing each turn it waits.
        if (TAIAgenda* prep = g->Agendas.BestByValue(agPrepAmphibious))
            prep->BaseValue = RoundHalfEven(static_cast<double>(prep->BaseValue) * 125.0 / 100.0);
    }
}

// Returns false only when the theater set-up fails. A theater whose evaluation fails is logged,
// and the result is still true.
bool TAIEngine::InitAndDumpData(TFaction& faction) {
    const int64_t started = plat::perfCounter();
    const bool computer = faction.GetAILevel() != 0;
    AILog({"Entering InitAndDumpData (_IAD_)"});
    for (int32_t i = 0; i < Areas().Count(); ++i)
        if (TArea* a = Areas().At(i)) a->ResetAIData();
    {
        // The theater set-up and the land ratios read the same forces, and
        // nothing moves or changes between them.
        const TRegionCmns* table = faction.Owner ? faction.Owner->RegionCmns : nullptr;
        // The view lives only inside this block. It has to be gone before resetGroups, which may
        // kill groups and so change the forces it was built on.
        std::optional<TRegionPowerView> view;
        if (table) view.emplace(*table, faction, unitPowers_.get());
        TRegionPowerView* forces = view ? &*view : nullptr;
        if (!Dormant && !faction.AIInitTheaters(forces)) {
            AILog({"TAIEngine.InitAndDumpData, Error(s) during theaters initialization"},
                  FullDebug ? 1 : 0);
            return false;
        }
        AddProgress(5, 5);
        faction.AIGuide.ResetInterestCache();
        faction.CalcTheaterLandRatios(forces);
    }
    // The phases read the availability levels whatever the economy: the
    // plain one computes them as the advanced set-up does.
    if (Settings().rulEconomyMode >= 2)
        InitializeAdvancedEconomics(faction);
    else
        faction.CalcResourcesLevels(true, false, false);
    resetGroups(faction, computer);
    ClearPathCache();
    StratRedeployCounts = {};
    // A dormant faction stops here, after its ratios, resource levels and groups are refreshed,
    // but without ordered theaters, threats or a dump.
    if (Dormant) return true;

    // The land regions the faction may evaluate: all but those it is
    // banned from under the diplomacy rules.
    const int32_t regionCount = RegionDefs().Count();
    std::vector<uint8_t>& allowed = AIPathContext().LandAllowed;
    // Filled before any theater is prepared, because PrepareLandTheater skips the regions marked
    // 0. Diplomacy mode 0 leaves every region open.
    allowed.assign(static_cast<size_t>(std::max(regionCount, 0)), 1);
    if (Settings().rulDiplomacyMode > 0) {
        TFactionStances stances(faction);
        for (int32_t r = 0; r < regionCount; ++r)
            if (RegionDefs().IsLand(r) && faction.GetRegionAccessBan(r, false, false, stances) != 0)
                allowed[static_cast<size_t>(r)] = 0;
    }

    // Everything below walks Theaters in this order, including the floors in SpreadThreats.
    OrderTheaters(faction);
    AllOwnPowLand = AllOppPowLand = AllOwnPowNav = AllOppPowNav = 0;
    // A faction without groups keeps its theater order and zero totals, and skips the evaluation;
    // its data dump is still written.
    if (faction.GroupCount() > 0) {
        CalcBaseThreats(faction);
        if (!IsAtFullPeace) SpreadThreats(faction);
        AddProgress(5, 10);
        // The first evaluation that fails stops the later ones of its kinds.
        bool going = true;
        for (int32_t t = 0; t < Theaters.Count(); ++t) {
            TArea* theater = theaterRecord(faction, t);
            if (!theater) continue;
            AILog({" "});
            AILog({"Evaluating Theater", theater->UID, theater->InternalName,
                   theater->IsLandArea() ? "(Land)" : "(Nav)"});
            // Saturating sums stop at the limit of the type instead of wrapping to a negative
            // power.
            AllOwnPowLand = SaturatingAdd(AllOwnPowLand, theater->OwnPowLand);
            AllOppPowLand = SaturatingAdd(AllOppPowLand, theater->OppPowLand);
            AllOwnPowNav = SaturatingAdd(AllOwnPowNav, theater->OwnPowNav);
            AllOppPowNav = SaturatingAdd(AllOppPowNav, theater->OppPowNav);
            // Once one land theater fails, the later ones are skipped, but the naval values and
            // power totals are still worked out for every theater.
            if (theater->IsLandArea() && going) going = PrepareLandTheater(faction, *theater);
            MakeNavalValuesMap(faction, *theater);
        }
        // A separate loop, so that no naval map is committed before the maps of all theaters are
        // made.
        for (int32_t t = 0; t < Theaters.Count(); ++t)
            if (TArea* theater = theaterRecord(faction, t)) CommitNavalValuesMap(faction, *theater);
        faction.UpdateGroupNames();
        UpdateAgents(faction);
        AILog({" "});
        AILog({"*** Land Theaters Special Regions ***"});
        // A failed preparation above skips this loop and the next one altogether. Final gather
        // regions are chosen only when every land theater has its special regions.
        for (int32_t t = 0; t < Theaters.Count() && going; ++t)
            if (TArea* theater = theaterRecord(faction, t); theater && theater->IsLandArea())
                going = CalcMaxRegionsAndDump(faction, *theater);
        AILog({" "});
        for (int32_t t = 0; t < Theaters.Count() && going; ++t)
            if (TArea* theater = theaterRecord(faction, t); theater && theater->IsLandArea())
                going = SetFinalGatherRegion(faction, *theater);
        AILog({" "});
    }
    // No AI folder (a run without logs): no dump.
    if (!GlobVar().AILogsPath.empty())
        WriteAIReport(
            AgendaReportPath(faction.GetTag(), GameSim ? GameSim->Turn : 0, "_DataDump.txt"),
            DataDumpText(faction));
    AILog({"Ended InitAndDumpData ", faction.GetName(), ElapsedMs(started), "ms"});
    return true;
}
