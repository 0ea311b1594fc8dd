// The faction's side of the chain of command: free GHQ entries, the search
// for headquarters and leaders, the allowances of combined units and of
// formed commands, the commanders-in-chief of the theaters and their
// ability modifiers.
//
// A group's role in the chain is read from its units' tags: a GHQ stack
// holds a unit whose GHQ tag names an entry of the faction definition; an
// HQ stack is led by a leader of rank 2 or more whose unit (or another unit
// of the group) carries an HQ tag naming the GHQ tag of another group.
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

bool commandHasToken(const std::string& list, const std::string& tag) {
    if (tag.empty()) return false;
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t next = list.find(CommandNationSep, pos);
        if (next == std::string::npos) next = list.size();
        if (list.compare(pos, next - pos, tag) == 0) return true;
        pos = next + 1;
    }
    return false;
}

// The first unit of the group carrying a GHQ tag.
TUnit* commandGHQUnit(const TGroup& g) {
    for (int32_t i = 0; i < g.Count(); ++i)
        if (g.Get(i)->IsGHQUnit()) return g.Get(i);
    return nullptr;
}

bool commandIsGHQStack(const TFaction& f, const TGroup& g) {
    const TUnit* u = commandGHQUnit(g);
    return u && f.FindGHQ(u->GHQTag) != -1;
}

// The GHQ stack an HQ stack is attached to; nullptr for any other group.
TGroup* commandParentGHQ(const TFaction& f, TGroup& g) {
    TSubUnit* leader = g.GetLeader();
    if (!leader || leader->GetLeaderRank() < 2) return nullptr;
    std::string tag;
    if (const TUnit* lu = leader->GetUnit(); lu && lu->IsHQTagged()) tag = lu->HQTag;
    for (int32_t i = 0; i < g.Count() && tag.empty(); ++i)
        if (g.Get(i)->IsHQTagged()) tag = g.Get(i)->HQTag;
    if (tag.empty()) return nullptr;
    for (int32_t i = 0; i < f.GroupCount(); ++i) {
        TGroup* other = f.GetGroup(i);
        if (other == &g) continue;
        for (int32_t u = 0; u < other->Count(); ++u)
            if (other->Get(u)->GHQTag == tag) return other;
    }
    return nullptr;
}

bool commandIsHQStack(const TFaction& f, TGroup& g) {
    return !commandIsGHQStack(f, g) && commandParentGHQ(f, g) != nullptr;
}

TSubUnit* commandUnitLeader(const TUnit* u) {
    return u ? u->GetLeader() : nullptr;
}

// The HQ stacks of the faction attached to the GHQ stack, in group order.
std::vector<TGroup*> commandChildHQs(const TFaction& f, const TGroup& ghq) {
    std::vector<TGroup*> out;
    for (int32_t i = 0; i < f.GroupCount(); ++i) {
        TGroup* g = f.GetGroup(i);
        if (g != &ghq && !commandIsGHQStack(f, *g) && commandParentGHQ(f, *g) == &ghq)
            out.push_back(g);
    }
    return out;
}

// How many more HQ stacks the GHQ stack can take.
int32_t commandFreeChildSlots(const TFaction& f, TGroup& ghq) {
    TSubUnit* leader = ghq.GetLeader();
    if (!leader) return 0;
    int32_t most = SaturatingAdd(Settings().ldrFreeBonusChildHQ, leader->Strategic() * 2);
    if (leader->GetSeniority() <= 2) most = SaturatingAdd(most, 2);
    return std::max(0, most - static_cast<int32_t>(commandChildHQs(f, ghq).size()));
}

// The command radius of a GHQ stack in link steps.
int32_t commandGHQRadius(const TGroup& ghq) {
    const TSubUnit* leader = commandUnitLeader(commandGHQUnit(ghq));
    const int32_t s = leader ? leader->Strategic() : 0;
    const int32_t scaled =
        RoundHalfEven(static_cast<double>(s) * Settings().ldrGHQStackCoeffRange / 100.0);
    return std::min(std::max(Settings().ldrGHQStackMinRange,
                             SaturatingAdd(scaled, Settings().ldrGHQStackBonusRange)),
                    8);
}

// Text 26 and text 47: numbers separated by "|".
constexpr char CommandCountSep = '|';

}  // namespace

void TFaction::CalcAvailableGHQs() {
    if (Settings().ldrOutOfChainCmdCoeff == 100) return;
    std::vector<std::string> used;
    for (const auto& g : groups_) {
        if (!commandIsGHQStack(*this, *g)) continue;
        bool first = true;
        for (int32_t i = 0; i < g->Count(); ++i) {
            TUnit* u = g->Get(i);
            if (!u->IsGHQUnit()) continue;
            if (first)
                used.push_back(u->GHQTag);
            else
                u->GHQTag.clear();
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

void TFaction::GetGHQStacks(std::vector<TGroup*>& list) const {
    list.clear();
    if (Settings().ldrOutOfChainCmdCoeff == 100) return;
    for (const auto& g : groups_)
        if (commandIsGHQStack(*this, *g)) list.push_back(g.get());
}

TGroup* TFaction::FindNearestHQStack(int32_t targetRegion, const std::string& nationTag,
                                     bool withinRange) const {
    TGroup* best = nullptr;
    int32_t bestDistance = 0;
    TIntList reach;
    for (const auto& g : groups_) {
        if (!commandIsGHQStack(*this, *g) || commandFreeChildSlots(*this, *g) <= 0) continue;
        if (!Settings().rulCrossNationGHQ &&
            !commandHasToken(g->GetCommandableNations(), nationTag))
            continue;
        if (withinRange) {
            RegionDefs().GetRegionsList(g->StartSubSpace, reach, commandGHQRadius(*g), false,
                                        nullptr);
            if (reach.IndexOf(targetRegion) < 0) continue;
        }
        const int32_t d = RegionDefs().GetDistance(g->StartSubSpace, targetRegion, true);
        if (!best || d < bestDistance) {
            best = g.get();
            bestDistance = d;
        }
    }
    return best;
}

int32_t TFaction::FindNearestFreeGHQ(int32_t regionUID, const std::string& name) const {
    int32_t best = -1, bestDistance = 0;
    for (int32_t i = 0; i < AvailableGHQs.Count(); ++i) {
        const int32_t entry = AvailableGHQs.Items(i);
        std::string tag, ghqName, third;
        int32_t region = 0;
        if (!GetGHQ(entry, tag, ghqName, third, region) || tag != name) continue;
        const int32_t d = RegionDefs().GetDistance(region, regionUID, true);
        if (best == -1 || d < bestDistance) {
            best = entry;
            bestDistance = d;
        }
    }
    return best;
}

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
            TSubUnit* against = result ? result : leader;
            if (candidate != against && candidate->LeaderIsPrevalent(against, terrainKind, flag))
                result = candidate;
        }
    return result;
}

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
            if (!best || l->GetSeniority() < best->GetSeniority()) best = l;
        }
    return best;
}

TSubUnit* TFaction::GetTheaterCommander(int32_t theaterUID) const {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return nullptr;
    const TArea* theater = Areas().FindByUID(theaterUID);
    if (!theater) return nullptr;
    if (TSubUnit* land = table->GetLeaderByPrevalence(*theater, GetUID(), false, 0)) return land;
    return table->GetLeaderByPrevalence(*theater, GetUID(), false, 2);
}

void TFaction::LinkCommandChain() {
    // An HQ stack whose commander's unit lost its HQ tag (a merge, a new
    // commander) takes the tag of another unit of the group, so that it
    // still finds its GHQ stack; the GHQ stacks' lists of attached stacks
    // are read from these tags.
    for (const auto& g : groups_) {
        TSubUnit* leader = g->GetLeader();
        TUnit* lu = leader ? leader->GetUnit() : nullptr;
        if (!lu || lu->IsHQTagged() || leader->GetLeaderRank() < 2) continue;
        for (int32_t i = 0; i < g->Count(); ++i)
            if (g->Get(i) != lu && g->Get(i)->IsHQTagged()) {
                lu->HQTag = g->Get(i)->HQTag;
                break;
            }
    }
}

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
        if (g->IsNaval() || !commandIsGHQStack(*this, *g) || !g->GetLeader()) continue;
        if (TSubUnit* l = commandUnitLeader(commandGHQUnit(*g))) list.push_back(l);
        for (TGroup* hq : commandChildHQs(*this, *g)) {
            if (TSubUnit* l = hq->GetLeader()) list.push_back(l);
            combiLeaders(*hq);
        }
        combiLeaders(*g);
    }
    for (const auto& g : groups_) {
        if (g->IsNaval() || !g->GetLeader() || commandIsGHQStack(*this, *g) ||
            commandIsHQStack(*this, *g))
            continue;
        combiLeaders(*g);
    }
}

void TFaction::CountCommandStacks(int32_t& ghqStacks, int32_t& hqStacks, int32_t& combis) const {
    ghqStacks = hqStacks = combis = 0;
    for (const auto& g : groups_) {
        if (g->IsNaval()) continue;
        if (commandIsGHQStack(*this, *g))
            ++ghqStacks;
        else if (commandIsHQStack(*this, *g))
            ++hqStacks;
        for (int32_t i = 0; i < g->Count(); ++i)
            if (g->Get(i)->FormationLevel != 0) ++combis;
    }
}

int32_t TFaction::GetCombiAllowance(int32_t size) const {
    if (!Settings().rulCombi || size < 1 || size > 3) return 0;
    return ExtractFieldInt(GetText(26), size, CommandCountSep, false, 0);
}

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

int32_t TFaction::GetFormedCmdMax(bool hq) const {
    const std::string& text = GetText(47);
    if (CountFields(text, CommandCountSep) != 2) return 9999;
    return ExtractFieldInt(text, hq ? 1 : 2, CommandCountSep, false, 9999);
}

int32_t TFaction::GetFreeFormedCmd(bool hq) const {
    int32_t ghq = 0, hqs = 0, combis = 0;
    CountCommandStacks(ghq, hqs, combis);
    return GetFormedCmdMax(hq) - (hq ? hqs : ghq);
}

void TFaction::RecordDeadLeader(const TUnit& unit) {
    const TSubUnit* leader = unit.GetLeader();
    if (!leader || DeadLeaders.ContainsKey(leader->ModelUID)) return;
    DeadLeaders.Add(leader->ModelUID, Game ? Game->Turn : 0);
}

void TFaction::RandomizeLeaders() {
    if (Settings().rulRandomGenerals == 0) return;
    for (const auto& g : groups_)
        for (int32_t i = 0; i < g->Count(); ++i) {
            TUnit* u = g->Get(i);
            for (int32_t e = 0; e < u->Count(); ++e)
                if (u->Get(e)->IsLeader()) u->Get(e)->RandomizeLeader();
        }
}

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
                        const int32_t index = a->Definition->GetParam(2 * b);
                        const int32_t amount = a->Definition->GetParam(2 * b + 1);
                        if (index < 0 || index >= TCICAbiMods::ModCount) {
                            AddToLog({"TFaction.CalcCiCAbiMods", "Modifier index out of range:",
                                      index, "ability", a->AbilityUID, "faction", GetTag()},
                                     2, true, false, MainChannel);
                            continue;
                        }
                        int32_t& slot = record->Mods[static_cast<size_t>(index)];
                        slot = SaturatingAdd(slot, amount);
                    }
                }
            }
        }
    });
}

int32_t TFaction::GetCiCAbiMod(int32_t theaterUID, int32_t index) const {
    if (index < 0 || index >= TCICAbiMods::ModCount) return 0;
    for (const TCICAbiMods& r : CiCAbiMods)
        if (r.TheaterUID == theaterUID) return r.Mods[static_cast<size_t>(index)];
    return 0;
}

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

// Theater intelligence. Provisional: the least the groups' visibility
// reads; no leader gives intelligence yet, so every modifier is 0.

void TFaction::CalcTheaterIntelMods() {}

std::array<int32_t, 7> TFaction::GetTheaterIntelMods(int32_t /*theater*/) const {
    return {};
}
