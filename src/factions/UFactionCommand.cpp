// The faction's side of the chain of command: free GHQ entries, the search
// for headquarters and leaders, the allowances of combined units and of
// formed commands, the commanders-in-chief of the theaters and their
// ability modifiers.
#include <algorithm>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Nation lists of a group are "|"-separated; a tag matches a whole entry.
constexpr char CommandNationSep = '|';

// The comparison covers the full length between two separators, so a tag that is only part of an
// entry fails: "AB" is found in "AB|CD" but not in "ABC|D". An empty tag matches nothing, even
// where the list holds an empty entry.
bool commandHasToken(const std::string& list, const std::string& tag) {
    if (tag.empty()) return false;
    size_t pos = 0;
    // The last entry has no separator after it; next then becomes the list's size and pos ends one
    // past it, which stops the loop.
    while (pos <= list.size()) {
        size_t next = list.find(CommandNationSep, pos);
        if (next == std::string::npos) next = list.size();
        if (list.compare(pos, next - pos, tag) == 0) return true;
        pos = next + 1;
    }
    return false;
}

// Text 26 and text 47: numbers separated by "|".
constexpr char CommandCountSep = '|';

}  // namespace

// Works in two passes: first the tags held by GHQ units are gathered, then each table entry whose
// name is not among them is listed as free. AvailableGHQs stores entry numbers for GetGHQ, not
// names. With the coefficient at 100 the list is left as it was.
void TFaction::CalcAvailableGHQs() {
    if (Settings().ldrOutOfChainCmdCoeff == 100) return;
    std::vector<std::string> used;
    for (const auto& g : groups_) {
        if (!g->IsGHQStack()) continue;
        // One GHQ unit per stack keeps its tag, the first in stack order. Later ones lose theirs,
        // so the entries they held count as free again in the second pass.
        bool first = true;
        for (int32_t i = 0; i < g->Count(); ++i) {
            TUnit* u = g->Get(i);
            if (!u->IsGHQUnit()) continue;
            if (first) {
                used.push_back(u->GHQTag);
            } else {
                u->GHQTag.clear();
                // A cleared tag makes the GHQ table out of date. While the table is being built it
                // is not invalidated from here.
                if (!ghqTable_.Building) InvalidateGHQTable();
            }
            first = false;
        }
    }
    AvailableGHQs.Clear();
    const int32_t n = GetGHQCount("");
    for (int32_t e = 0; e < n; ++e) {
        std::string tag, name, third;
        int32_t region = 0;
        if (!GetGHQ(e, tag, name, third, region)) continue;
        if (std::find(used.begin(), used.end(), name) == used.end()) AvailableGHQs.Add(e);
    }
}

// The list is emptied before the setting is looked at, so the caller gets an empty list rather
// than old pointers. The groups stay owned by groups_.
void TFaction::GetGHQStacks(std::vector<TGroup*>& list) const {
    list.clear();
    if (Settings().ldrOutOfChainCmdCoeff == 100) return;
    for (const auto& g : groups_)
        if (g->IsGHQStack() && g->GetGHQUnit()) list.push_back(g.get());
}

// Picks the closest GHQ stack that still has a free child slot and, unless rulCrossNationGHQ is
// set, may command the given nation. Returns null when no stack qualifies.
TGroup* TFaction::FindNearestHQStack(int32_t targetRegion, const std::string& nationTag,
                                     bool withinRange) const {
    TGroup* best = nullptr;
    int32_t bestDistance = 0;
    TIntList reach;
    for (const auto& g : groups_) {
        if (!g->IsGHQStack() || g->GetFreeChildHQSlots() <= 0) continue;
        if (!Settings().rulCrossNationGHQ &&
            !commandHasToken(g->GetCommandableNations(), nationTag))
            continue;
        // The range test is separate from the distance: the target has to be in the region list
        // built from the stack's own region with its GHQ radius. Without withinRange a stack at
        // any distance can win.
        if (withinRange) {
            RegionDefs().GetRegionsList(g->StartSubSpace, reach, g->GetGHQRadius(true), false,
                                        nullptr);
            if (reach.IndexOf(targetRegion) < 0) continue;
        }
        const int32_t d = RegionDefs().GetDistance(g->StartSubSpace, targetRegion, true);
        // The test on best is needed because bestDistance starts at 0. The strict comparison lets
        // the earlier stack in groups_ win a tie.
        if (!best || d < bestDistance) {
            best = g.get();
            bestDistance = d;
        }
    }
    return best;
}

// Searches only what CalcAvailableGHQs last put in AvailableGHQs, so that has to run first after
// GHQ tags change. The result is an entry number for GetGHQ, or -1 when nothing fits.
int32_t TFaction::FindNearestFreeGHQ(int32_t regionUID, const std::string& name) const {
    int32_t best = -1, bestDistance = 0;
    for (int32_t i = 0; i < AvailableGHQs.Count(); ++i) {
        const int32_t entry = AvailableGHQs.Items(i);
        std::string tag, ghqName, third;
        int32_t region = 0;
        // The name argument is compared with the entry's tag, not with its ghqName, which is read
        // but plays no part here.
        if (!GetGHQ(entry, tag, ghqName, third, region) || tag != name) continue;
        const int32_t d = RegionDefs().GetDistance(region, regionUID, true);
        if (best == -1 || d < bestDistance) {
            best = entry;
            bestDistance = d;
        }
    }
    return best;
}

// Looks through the faction's units for a leader of the same nation who prevails over the given
// one. Null means that nobody does, or that the given leader or its model is null.
TSubUnit* TFaction::FindPrevalentLeader(TSubUnit* leader, int32_t terrainKind, bool flag,
                                        bool skipGHQUnits) const {
    if (!leader) return nullptr;
    const TModel* lm = leader->GetModel();
    if (!lm) return nullptr;
    TSubUnit* result = nullptr;
    for (const auto& g : groups_)
        for (int32_t i = 0; i < g->Count(); ++i) {
            const TUnit* u = g->Get(i);
            TSubUnit* candidate = u->GetLeader();
            if (!candidate || u->IsFixed() || (skipGHQUnits && u->IsGHQUnit())) continue;
            const TModel* cm = candidate->GetModel();
            if (!cm || cm->NationTag != lm->NationTag) continue;
            // The bar rises as the search goes on: the first candidate has to prevail over the
            // given leader, each later one over the best found so far.
            TSubUnit* against = result ? result : leader;
            if (candidate != against && candidate->LeaderIsPrevalent(against, terrainKind, flag))
                result = candidate;
        }
    return result;
}

// The rank must match exactly; a higher rank is no substitute. The exclusion list holds sub-unit
// UIDs and may be null, and a minimum of -1 switches the POLValue test off.
TSubUnit* TFaction::FindLeader(const std::string& nationTag, int32_t rank,
                               const TIntList* exclusion, int32_t minimum,
                               int32_t stackKind) const {
    TSubUnit* best = nullptr;
    for (const auto& g : groups_)
        for (int32_t i = 0; i < g->Count(); ++i) {
            TSubUnit* l = g->Get(i)->GetLeader();
            if (!l || l->GetLeaderRank() != rank || !l->IsLeaderForKind(stackKind)) continue;
            if (l->GetNationTag(true) != nationTag) continue;
            if (minimum != -1 && l->POLValue() < minimum) continue;
            if (exclusion && exclusion->IndexOf(l->UID) >= 0) continue;
            // The lowest seniority number wins, so 3 goes before 7. On equal numbers the leader
            // met first stays.
            if (!best || l->GetSeniority() < best->GetSeniority()) best = l;
        }
    return best;
}

// The naval commander is only a fallback, asked for when the theater has no land commander of this
// faction. Null also covers an unknown theater and a missing region table.
TSubUnit* TFaction::GetTheaterCommander(int32_t theaterUID) const {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return nullptr;
    const TArea* theater = Areas().FindByUID(theaterUID);
    if (!theater) return nullptr;
    if (TSubUnit* land = table->GetLeaderByPrevalence(*theater, GetUID(), false, 0)) return land;
    return table->GetLeaderByPrevalence(*theater, GetUID(), false, 2);
}

// Gives the same land-before-naval choice as GetTheaterCommander, but for the factions of the
// table in one pass. Rows follow the order of Theaters(), and a theater that can't be resolved
// keeps an empty row so that the positions still match.
TFaction::TTheaterCommanders TFaction::TakeTheaterCommanders(const TRegionCmns& table) {
    const TTheaters& theaters = Theaters();
    TTheaterCommanders out(static_cast<size_t>(theaters.Count()));
    for (int32_t t = 0; t < theaters.Count(); ++t) {
        const TArea* listed = theaters.Get(t);
        const TArea* theater = listed ? Areas().FindByUID(listed->UID) : nullptr;
        if (!theater) continue;
        // The land commander first; a faction without one there takes its
        // naval one.
        auto& row = out[static_cast<size_t>(t)];
        row = table.GetLeadersByPrevalence(*theater, false, 0);
        // The number of land entries is fixed before naval ones are appended, so each naval entry
        // is checked against the land part only. With land entries for factions 1 and 3 and naval
        // ones for 3 and 5, the row ends as 1, 3, 5.
        const size_t land = row.size();
        for (const auto& naval : table.GetLeadersByPrevalence(*theater, false, 2)) {
            const auto uid = naval.first;
            if (std::none_of(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(land),
                             [uid](const auto& e) { return e.first == uid; }))
                row.push_back(naval);
        }
    }
    return out;
}

void TFaction::LinkCommandChain() {
    // Each stack outside the GHQs finds its GHQ again by its HQ tag; the
    // GHQ stacks then list the stacks attached to them. The tags may have
    // been written directly (orders, saved games): the table is rebuilt.
    InvalidateGHQTable();
    // This loop has to finish before the next one starts. In a single loop a GHQ stack early in
    // groups_ would collect its children before later stacks had found their parent.
    for (const auto& g : groups_)
        if (!g->IsGHQStack()) g->CalcParentGHQ(false);
    for (const auto& g : groups_)
        if (g->IsGHQStack()) g->CalcChildHQs();
}

// Collects land leaders from the top down: the GHQ leader, then each child HQ's leader with the
// leaders of its combined units, then the combined units in the GHQ stack itself. The order of the
// list follows this walk, and the pointers remain owned by their units.
void TFaction::GetCommandLeaders(std::vector<TSubUnit*>& list) const {
    list.clear();
    auto combiLeaders = [&](const TGroup& g) {
        for (int32_t i = 0; i < g.Count(); ++i) {
            const TUnit* u = g.Get(i);
            if (u->FormationLevel != 0)
                if (TSubUnit* l = u->GetLeader()) list.push_back(l);
        }
    };
    for (const auto& g : groups_) {
        if (g->IsNaval() || !g->IsGHQStack() || !g->GetLeader()) continue;
        if (TSubUnit* l = g->GetGHQLeader()) list.push_back(l);
        // HQ stacks are reached only through their GHQ, so the attachments made by
        // LinkCommandChain must be up to date. One without a GHQ adds nobody, since the second
        // loop passes over HQ stacks.
        for (TGroup* hq : g->GetChildHQs()) {
            if (TSubUnit* l = hq->GetLeader()) list.push_back(l);
            combiLeaders(*hq);
        }
        combiLeaders(*g);
    }
    for (const auto& g : groups_) {
        if (g->IsNaval() || !g->GetLeader() || g->IsGHQStack() || g->IsHQStack()) continue;
        combiLeaders(*g);
    }
}

// A stack counts once as a command, and GHQ goes before HQ if both tests hold. Combined units are
// counted in all land stacks, commands or not; naval stacks add to none of the three totals.
void TFaction::CountCommandStacks(int32_t& ghqStacks, int32_t& hqStacks, int32_t& combis) const {
    ghqStacks = hqStacks = combis = 0;
    for (const auto& g : groups_) {
        if (g->IsNaval()) continue;
        if (g->IsGHQStack())
            ++ghqStacks;
        else if (g->IsHQStack())
            ++hqStacks;
        for (int32_t i = 0; i < g->Count(); ++i)
            if (g->Get(i)->FormationLevel != 0) ++combis;
    }
}

// The size doubles as the field number, counted from 1: with "6|4|2" a size of 2 gives 4. Sizes
// outside 1 to 3, or the rule being off, give 0.
int32_t TFaction::GetCombiAllowance(int32_t size) const {
    if (!Settings().rulCombi || size < 1 || size > 3) return 0;
    return ExtractFieldInt(GetText(26), size, CommandCountSep, false, 0);
}

// Only units of this exact size, of a cooperating nation and in a stack that can command that
// nation use up the allowance. The result is not clamped: an allowance of 4 with 5 in use gives
// -1.
int32_t TFaction::GetFreeCombis(int32_t size) const {
    if (!Settings().rulCombi) return 0;
    int32_t used = 0;
    for (const auto& g : groups_)
        for (int32_t i = 0; i < g->Count(); ++i) {
            const TUnit* u = g->Get(i);
            const TUnitDef* def = u->GetUnitDef();
            if (u->FormationLevel != size || !def || !IsCoopTag(def->NationTag)) continue;
            if (g->CanCommandAnyNation(def->NationTag)) ++used;
        }
    return GetCombiAllowance(size) - used;
}

// Accepts any non-zero formation level, but only for native nations and only while FormationFlag
// is 0.
int32_t TFaction::CountNativeCombis() const {
    if (!Settings().rulCombi) return 0;
    int32_t n = 0;
    for (const auto& g : groups_)
        for (int32_t i = 0; i < g->Count(); ++i) {
            const TUnit* u = g->Get(i);
            const TUnitDef* def = u->GetUnitDef();
            if (u->FormationLevel != 0 && def && IsNativeTag(def->NationTag) &&
                u->FormationFlag == 0)
                ++n;
        }
    return n;
}

// Counts by level alone, 1 to 3, whatever the nation or flag, so its total can differ from that of
// CountNativeCombis.
int32_t TFaction::CountPrivCombinations() const {
    if (!Settings().rulCombi) return 0;
    int32_t n = 0;
    for (const auto& g : groups_)
        for (int32_t i = 0; i < g->Count(); ++i) {
            const int32_t level = g->Get(i)->FormationLevel;
            if (level >= 1 && level <= 3) ++n;
        }
    return n;
}

// The first field is the limit for HQs, the second for GHQs: "8|3" gives 8 with hq set and 3
// without. A text without exactly two fields yields 9999, in effect no limit.
int32_t TFaction::GetFormedCmdMax(bool hq) const {
    const std::string& text = GetText(47);
    if (CountFields(text, CommandCountSep) != 2) return 9999;
    return ExtractFieldInt(text, hq ? 1 : 2, CommandCountSep, false, 9999);
}

// The count comes from CountCommandStacks, so naval stacks use up nothing. With a GHQ limit of 3
// and two GHQ stacks, 1 remains; a faction over its limit gets a negative number.
int32_t TFaction::GetFreeFormedCmd(bool hq) const {
    int32_t ghq = 0, hqs = 0, combis = 0;
    CountCommandStacks(ghq, hqs, combis);
    return GetFormedCmdMax(hq) - (hq ? hqs : ghq);
}

// Entries are keyed by the leader's model, not by the sub-unit, and a model already listed keeps
// its first turn. Without a game the turn is stored as 0.
void TFaction::RecordDeadLeader(const TUnit& unit) {
    const TSubUnit* leader = unit.GetLeader();
    if (!leader || DeadLeaders.ContainsKey(leader->ModelUID)) return;
    DeadLeaders.Add(leader->ModelUID, Game ? Game->Turn : 0);
}

// Goes through every sub-unit instead of asking the unit for its leader, so a unit holding several
// leaders has them all randomized.
void TFaction::RandomizeLeaders() {
    if (Settings().rulRandomGenerals == 0) return;
    for (const auto& g : groups_)
        for (int32_t i = 0; i < g->Count(); ++i) {
            TUnit* u = g->Get(i);
            for (int32_t e = 0; e < u->Count(); ++e)
                if (u->Get(e)->IsLeader()) u->Get(e)->RandomizeLeader();
        }
}

// Rebuilds the modifiers from nothing, one record per theater. Land and naval commanders both
// contribute here, unlike in GetTheaterCommander, where the naval one only stands in.
void TFaction::CalcCiCAbiMods() {
    int step = 0;
    GuardedVoid("TFaction.CalcCiCAbiMods", step, [&] {
        CiCAbiMods.clear();
        std::vector<TAbiSubU*> abilities;
        const TTheaters& theaters = Theaters();
        for (int32_t t = 0; t < theaters.Count(); ++t) {
            step = 10;
            const TArea* theater = theaters.Get(t);
            if (!theater || !Owner || !Owner->RegionCmns) continue;
            // The record is made at the first ability found, so theaters without any get none. The
            // pointer into the vector stays valid because nothing more is pushed until the next
            // theater, where it starts as null again.
            TCICAbiMods* record = nullptr;
            for (bool naval : {false, true}) {
                TSubUnit* commander = Owner->RegionCmns->GetLeaderByPrevalence(
                    *theater, GetUID(), false, naval ? 2 : 0);
                if (!commander) continue;
                step = 20;
                commander->GetAbilities(23, apLeader, true, abilities);
                for (const TAbiSubU* a : abilities) {
                    if (!record) {
                        CiCAbiMods.push_back(TCICAbiMods{});
                        record = &CiCAbiMods.back();
                        record->TheaterUID = theater->UID;
                    }
                    // Six (index, amount) pairs; an index outside the table
                    // comes from data and is refused.
                    for (int32_t b = 0; b < 6; ++b) {
                        // Pair b sits in parameters 2b and 2b + 1, so the third pair (b = 2) is
                        // read from 4 and 5. A pair of zeros passes the range check and adds 0 to
                        // slot 0.
                        const int32_t index = a->Definition->GetParam(2 * b);
                        const int32_t amount = a->Definition->GetParam(2 * b + 1);
                        if (index < 0 || index >= TCICAbiMods::ModCount) {
                            AddToLog({"TFaction.CalcCiCAbiMods", "Modifier index out of range:",
                                      index, "ability", a->AbilityUID, "faction", GetTag()},
                                     lsError, loPadFirst, MainChannel);
                            continue;
                        }
                        int32_t& slot = record->Mods[static_cast<size_t>(index)];
                        // Amounts from several abilities and from both commanders add up in the
                        // same slot; the sum stops at the limit of the type instead of wrapping
                        // round.
                        slot = SaturatingAdd(slot, amount);
                    }
                }
            }
        }
    });
}

// Returns 0 for a bad index and for a theater without a record, so callers need not know whether
// CalcCiCAbiMods made one.
int32_t TFaction::GetCiCAbiMod(int32_t theaterUID, int32_t index) const {
    if (index < 0 || index >= TCICAbiMods::ModCount) return 0;
    for (const TCICAbiMods& r : CiCAbiMods)
        if (r.TheaterUID == theaterUID) return r.Mods[static_cast<size_t>(index)];
    return 0;
}

// The AI level can only lower the configured maximum. With a setting of 15, level 2 keeps 15,
// level 3 gets 10 and level 4 gets 5; other levels use the setting unchanged.
int32_t TFaction::GetMaxStackCmdPenalty() const {
    const int32_t m = Settings().ldrMaxStackCmdPenalty;
    switch (GetAILevel()) {
        case 2:
            return std::min(m, 20);
        case 3:
            return std::min(m, 10);
        case 4:
            return std::min(m, 5);
        default:
            return m;
    }
}
