// What a battle asks of a group beyond its retreat: the descriptors of its
// battle abilities and the bonuses they give one element, its bombardment
// value at a range, its leaders' deaths, its strongest unit and the fire
// averages of its ground; and of its units and elements, the rout.
#include <algorithm>
#include <array>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

// ---- Battle ability descriptors ---------------------------------------------
//
// A battle ability (kind 0) carries its bonuses in fixed parameters:
// Param0 fire % attacking, Param1 fire % defending, Param2 initiative,
// Param3 rate of fire, Param4 protection, Param5 quality points, Param6
// assault %, Param7 crossing scale %, Param8 landing scale %, Param9
// charge points, Param10 square points; and its conditions: Param11
// entrenched only, Param12 inside the structure only, Param13 a value the
// element's ability of kind 7 must hold (Param14 not 0: the enemy's too),
// ListParams0 terrains, ListParams1 the element's sub-types, ListParams2
// its families, ListParams3 the enemy's sub-types, StrParams0 and
// StrParams1 the element's and the enemy's attributes ("|" between), and
// StrParams2 a part of the element's nation tag.

namespace {

// The values go straight to GetParam, so their order is the parameter numbering. A new entry in
// the middle would shift those after it and make them read the wrong parameter.
enum : int32_t {
    bpOff = 0,
    bpDef,
    bpInit,
    bpROF,
    bpProt,
    bpDisc,
    bpAslt,
    bpCrossing,
    bpLanding,
    bpCharger,
    bpCCharge,
    bpTrenchOnly,
    bpStructureOnly,
    bpNeedsAbility,
    bpEnemyNeedsAbility
};

// Zero, a negative value and 100 all mean "no change" and give 100 at any level. Otherwise each
// level above the first adds a tenth of the base value: 120 at level 3 gives 120 + 120 * 2 * 10 /
// 100 = 144. The 64-bit product keeps a large parameter from overflowing before it is saturated.
int32_t levelledFactor(int32_t v, int32_t level) {
    if (v <= 0 || v == 100) return 100;
    return Saturate32(int64_t{v} + int64_t{v} * (level - 1) * 10 / 100);
}

// Adds one point for every two full levels above the first, so 2 points stay 2 at level 2 and
// become 4 at level 5. A parameter of 0 stays 0, so a bonus the ability does not have never
// appears through level alone.
int32_t levelledPoints(int32_t v, int32_t level) {
    return v == 0 ? 0 : SaturatingAdd(v, (level - 1) / 2);
}

// Here a lower percentage comes with a higher level: one point less for every two levels above the
// first, down to 0. A scale of 50 at level 5 gives 48. Unset (0 or less) and 100 both stay at the
// neutral 100.
int32_t levelledScale(int32_t v, int32_t level) {
    if (v <= 0 || v == 100) return 100;
    return std::max(0, v - (level - 1) / 2);
}

// Any of the "|"-separated attributes (an empty list accepts all).
bool hasAnyAttribute(const TSubUnit* e, const std::string& list) {
    if (list.empty()) return true;
    // A missing element fails any list that is not empty; the empty list has already been accepted
    // above.
    if (!e) return false;
    size_t from = 0;
    while (from <= list.size()) {
        size_t to = list.find('|', from);
        // The last name has no separator after it, so it runs to the end of the text; from then
        // becomes size + 1 and the loop ends.
        if (to == std::string::npos) to = list.size();
        // Empty pieces, as in "a||b", are skipped and not looked up as a nameless attribute.
        if (to > from && e->HasAttribute(list.substr(from, to - from))) return true;
        from = to + 1;
    }
    return false;
}

// An empty list is no restriction, not a refusal.
bool listAccepts(const TIntList& list, int32_t value) {
    return list.Count() == 0 || list.IndexOf(value) >= 0;
}

}  // namespace

// Rebuilds battleAbilities_, which GetBattleBonuses reads, so it has to run again after the
// leader, the units or their abilities change. Group-wide descriptors are marked -1 and the others
// with the UID of the unit they serve. A logChannel of -1 keeps it silent.
void TGroup::CalcBattleAbilities(int32_t logChannel) {
    battleAbilities_.clear();
    if (logChannel != -1)
        AddToLog({"Checking Battle Abilities given by", UID, GetName()}, lsInfo, loNone,
                 logChannel);
    // The list is already cleared here, so a group without such abilities is left with no
    // descriptors and its elements get the neutral record.
    if (!HasAbility(0)) return;
    std::vector<TAbiSubU*> list;
    const auto add = [&](const TAbiSubU& holder, int32_t unitUID, const std::string& source) {
        const TAbiDef* d = holder.Definition;
        if (!d) return;
        // The level helpers count from level 1; a lower level would make level - 1 negative and
        // turn their step around.
        const int32_t level = std::max(1, holder.EffectiveLevel);
        TBattleBonusAbiDesc desc;
        desc.Off() = levelledFactor(d->GetParam(bpOff), level);
        desc.Def() = levelledFactor(d->GetParam(bpDef), level);
        desc.Aslt() = levelledFactor(d->GetParam(bpAslt), level);
        desc.Init() = levelledPoints(d->GetParam(bpInit), level);
        desc.ROF() = levelledPoints(d->GetParam(bpROF), level);
        desc.Prot() = levelledPoints(d->GetParam(bpProt), level);
        desc.Disc() = levelledPoints(d->GetParam(bpDisc), level);
        desc.CrossingPerc() = levelledScale(d->GetParam(bpCrossing), level);
        desc.LandingPerc() = levelledScale(d->GetParam(bpLanding), level);
        // The charge and square points are taken as they stand; level does not change them.
        desc.ChargerMod() = d->GetParam(bpCharger);
        desc.CChargeMod() = d->GetParam(bpCCharge);
        // The definition's address serves twice in GetBattleBonuses: as the identity that stops an
        // ability counting twice, and as the place its conditions are read from. The descriptor
        // does not own it, so the definition must outlive the list.
        desc.Source = const_cast<TAbiDef*>(d);
        desc.SourceIndex = unitUID;
        battleAbilities_.push_back(desc);
        if (logChannel == -1) return;
        AddToLog({source,          "[" + IntToText(d->UID) + "/" + d->Name + "]",
                  "Off:",          desc.Off(),
                  "Def:",          desc.Def(),
                  "Aslt:",         desc.Aslt(),
                  "Init:",         desc.Init(),
                  "--->",          "ROF:",
                  desc.ROF(),      "Prot:",
                  desc.Prot(),     "Disc(TQ):",
                  desc.Disc(),     "--->",
                  "LandingPerc:",  desc.LandingPerc(),
                  "CrossingPerc:", desc.CrossingPerc(),
                  "ChargerMod:",   desc.ChargerMod(),
                  "CChargeMod:",   desc.CChargeMod()},
                 lsInfo, loNone, logChannel);
    };
    // Abilities of leader scope come from the group's own leader alone, while those of group scope
    // are gathered below from every element.
    TSubUnit* commander = GetLeader();
    if (commander) {
        commander->GetAbilities(0, apLeader, true, list);
        for (const TAbiSubU* a : list) add(*a, -1, commander->GetName());
    }
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i) {
            const TSubUnit* e = u->Get(i);
            if (!e) continue;
            e->GetAbilities(0, apGroup, true, list);
            for (const TAbiSubU* a : list) add(*a, -1, "Group Lvl");
        }
    // The region's best leader of the group's kind lends his own.
    TFaction* faction = GetFaction();
    const TRegion* record = faction ? faction->Regions.Fetch(StartSubSpace, false) : nullptr;
    TSubUnit* best = record ? record->GetLeaderByAbi(GetKind()) : nullptr;
    TGroup* bestGroup = best ? best->GetGroup() : nullptr;
    // The group's own commander is left out because his abilities are already listed. The other
    // leader must stand in a group that has battle abilities itself.
    if (best && best != commander && bestGroup && bestGroup->HasAbility(0)) {
        best->GetAbilities(0, apLeader, true, list);
        for (const TAbiSubU* a : list) add(*a, -1, "CiC - Leader " + best->GetName());
        best->GetAbilities(0, apGroup, true, list);
        for (const TAbiSubU* a : list) add(*a, -1, "CiC - Group " + best->GetName());
    }
    for (const auto& u : units_) {
        // Cleared once per unit and filled by all its elements before the list is read, so the
        // calls in the loop must append to it.
        list.clear();
        for (int32_t i = 0; i < u->Count(); ++i)
            if (const TSubUnit* e = u->Get(i)) e->GetAbilities(0, apUnit, false, list);
        // The unit's UID as mark keeps these abilities from the elements of other units.
        for (const TAbiSubU* a : list) add(*a, u->UID, "Unit " + u->GetName());
    }
}

// Combines the descriptors that apply to one element. The result is a reference to a member that
// the next call overwrites, so take what you need before asking for another element.
// CalcBattleAbilities must have filled the list first. A terrain of -1 or a null enemy skips the
// conditions that concern them, so an ability that asks for a certain enemy still counts when none
// is given.
const TBattleBonusAbiDesc& TGroup::GetBattleBonuses(int32_t terrain, const TSubUnit* element,
                                                    const TSubUnit* enemy) {
    battleBonuses_.Reset();
    if (!element) {
        AddToLog({"TGroup.GetBattleBonuses", "Uninitialized Owned SU"}, lsError, loNone,
                 MainChannel);
        return battleBonuses_;
    }
    try {
        const TUnit* unit = element->GetUnit();
        // -2 differs from the group-wide mark -1; with -1 an element without a unit would match
        // the group-wide descriptors in the unit pass as well.
        const int32_t unitUID = unit ? unit->UID : -2;
        // Each ability counts once; a group has few, so a small table will
        // do (past it an ability may count twice, never crash).
        std::array<const void*, 64> seen{};
        size_t seenCount = 0;
        // All conditions must hold together; the first that fails rejects the ability. They depend
        // on the definition, the group, the element and the enemy, not on who holds the ability.
        const auto applies = [&](const TBattleBonusAbiDesc& d) {
            const auto* def = static_cast<const TAbiDef*>(d.Source);
            // Without a definition there are no conditions to test, so the bonus applies.
            if (!def) return true;
            if (def->GetParam(bpTrenchOnly) != 0 && Trench == 0) return false;
            if (def->GetParam(bpStructureOnly) != 0 && InStructure == 0) return false;
            if (const int32_t need = def->GetParam(bpNeedsAbility); need != 0) {
                if (!element->GetAbiForList(7, need)) return false;
                if (def->GetParam(bpEnemyNeedsAbility) != 0 && enemy &&
                    !enemy->GetAbiForList(7, need))
                    return false;
            }
            if (!hasAnyAttribute(element, def->StrParams[0])) return false;
            if (enemy && !hasAnyAttribute(enemy, def->StrParams[1])) return false;
            // A plain substring search that heeds case: the tag need only contain the text
            // somewhere.
            if (!def->StrParams[2].empty() &&
                element->GetNationTag(false).find(def->StrParams[2]) == std::string::npos)
                return false;
            if (!listAccepts(def->ListParams[1], element->GetSubType())) return false;
            if (!listAccepts(def->ListParams[2], element->GetFamily())) return false;
            if (enemy && !listAccepts(def->ListParams[3], enemy->GetSubType())) return false;
            if (terrain != -1 && !listAccepts(def->ListParams[0], terrain)) return false;
            return true;
        };
        TBattleBonusAbiDesc& b = battleBonuses_;
        // Group-wide descriptors go first, then those of the element's own unit. An ability
        // present in both therefore counts with its group-wide values.
        for (const bool unitPass : {false, true})
            for (const TBattleBonusAbiDesc& d : battleAbilities_) {
                if (unitPass ? d.SourceIndex != unitUID : d.SourceIndex != -1) continue;
                // Compared by definition, not by level: of several holders of one ability, the
                // first in list order that applies sets the values.
                if (std::find(seen.begin(), seen.begin() + seenCount, d.Source) !=
                    seen.begin() + seenCount)
                    continue;
                if (!applies(d)) continue;
                if (seenCount < seen.size()) seen[seenCount++] = d.Source;
                // Percentages multiply and drop the fraction at each step: 120 and 150 give 180,
                // not 170. This works because the reset record starts from neutral values.
                b.Off() = Saturate32(int64_t{b.Off()} * d.Off() / 100);
                b.Def() = Saturate32(int64_t{b.Def()} * d.Def() / 100);
                b.Aslt() = Saturate32(int64_t{b.Aslt()} * d.Aslt() / 100);
                b.LandingPerc() = Saturate32(int64_t{b.LandingPerc()} * d.LandingPerc() / 100);
                b.CrossingPerc() = Saturate32(int64_t{b.CrossingPerc()} * d.CrossingPerc() / 100);
                // Points add up, unlike the percentages above, and stop at the integer limits
                // instead of wrapping round.
                b.Init() = SaturatingAdd(b.Init(), d.Init());
                b.ROF() = SaturatingAdd(b.ROF(), d.ROF());
                b.Prot() = SaturatingAdd(b.Prot(), d.Prot());
                b.Disc() = SaturatingAdd(b.Disc(), d.Disc());
                b.ChargerMod() = SaturatingAdd(b.ChargerMod(), d.ChargerMod());
                b.CChargeMod() = SaturatingAdd(b.CChargeMod(), d.CChargeMod());
            }
    } catch (const std::exception& e) {
        // Data can cause it: the battle goes on with the neutral record.
        battleBonuses_.Reset();
        AddToLog({"TGroup.GetLeaderBattleBonuses", "Exception caught:", element->GetName(),
                  enemy ? enemy->GetName() : std::string(), e.what()},
                 lsError, loPadFirst, MainChannel);
    }
    return battleBonuses_;
}

// ---- Units and elements -----------------------------------------------------

TUnit* TGroup::GetStrongestUnit() const {
    TUnit* best = nullptr;
    int32_t most = 0;
    for (const auto& u : units_) {
        const int32_t hits = u->GetTotalHits(false);
        // The first unit is taken whatever its hits, so null comes back only for a group without
        // units. On a tie the earlier unit stays.
        if (!best || hits > most) {
            best = u.get();
            most = hits;
        }
    }
    return best;
}

bool TUnit::IsMostlyRouting() const {
    int32_t routing = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (const TSubUnit* e = Get(i); e && e->Routing) ++routing;
    // Half is enough: 2 of 4 elements count as mostly routing, 1 of 3 does not. A unit with no
    // elements gives true, since 0 >= 0.
    return routing * 2 >= Count();
}

// Chance in percent that the element holds. With cohesion 50, hits 5 of 10, TQ 6, one discipline
// point and a bonus of 10 it is 25 + 25 + 25 + 5 + 5 + 2 = 87. The discipline comes from the
// descriptors last built for the group, with no terrain or enemy tested.
int32_t TSubUnit::RoutHoldChance(int32_t bonus) const {
    TGroup* group = GetGroup();
    const int32_t disc = group ? group->GetBattleBonuses(-1, this, nullptr).Disc() : 0;
    // Negative hits count as none, and a maximum of 0 is raised to 1 to avoid dividing by zero.
    const int32_t hitsShare = 100 * std::max(0, Hits) / std::max(1, MaxHits());
    const int64_t chance = 25 + int64_t{GetEffCohesionPercent(0)} / 2 + hitsShare / 2 +
                           5 * (int64_t{TQ()} - 5) + 5 * int64_t{disc} + int64_t{bonus} / 5;
    return static_cast<int32_t>(std::clamp<int64_t>(chance, 0, 100));
}

bool TSubUnit::PassesRoutTest(int32_t bonus) const {
    // With the cohesion rule off the element holds without a roll.
    if (!Settings().rulCohesion) return true;
    return Dice(100) <= RoutHoldChance(bonus);
}

// ---- Leaders' deaths --------------------------------------------------------

bool TGroup::CheckLeaderCasualties(std::vector<int32_t>& models) {
    bool any = false;
    TFaction* faction = GetFaction();
    // Runs from the last unit down, because a loss can delete or split units while the loop is
    // under way.
    for (int32_t i = Count() - 1; i >= 0; --i) {
        TUnit* unit = Get(i);
        TSubUnit* leader = unit ? unit->GetLeader() : nullptr;
        if (!leader) continue;
        const int32_t roll = Dice(10000);
        // The chance is in ten-thousandths: at 250 the leader dies on a roll of 250 or less.
        if (leader->GetDeathChance() < roll) continue;
        // A lone element is the whole group: its leader is not lost here.
        if (Count() == 1 && unit->Count() == 1) continue;
        any = true;
        // The name and model are noted before the unit is broken up, as the leader may be deleted
        // with it below. The model is appended; earlier entries of the caller's list stay.
        if (faction) faction->Events.MakeLeaderLostEvent(leader->GetName(), StartSubSpace);
        models.push_back(leader->ModelUID);
        // The leader goes with the unit that holds him alone: combinations
        // are split off while they hold him, else the unit is sliced.
        for (int32_t guard = 0; guard < 64; ++guard) {
            TUnit* holder = leader->GetUnit();
            if (!holder || holder->Count() <= 1 || !holder->IsLastCombinationValid()) break;
            const int32_t before = holder->Count();
            // Stops when the split fails, when it has carried the leader into another unit, or
            // when it took nothing away, which would otherwise repeat the same step.
            if (!holder->SplitLastCombination(false, false) || leader->GetUnit() != holder ||
                holder->Count() == before)
                break;
        }
        // Looked up again after each change, because splitting and slicing can put the leader in
        // another unit.
        TUnit* holder = leader->GetUnit();
        if (holder && holder->Count() > 1) holder->SliceToElements(true);
        holder = leader->GetUnit();
        if (!holder) continue;
        if (holder->Count() == 1) {
            DeleteUnit(holder, false);
        } else {
            // No single-element form of his model: he leaves his unit alone.
            holder->Extract(leader);
        }
        // Deleting may have shortened the group. With 3 units cut to 2 at i = 2, i stays 2 and the
        // loop's own decrement makes it 1, the last valid index.
        i = std::min(i, Count());
    }
    if (any) {
        // The element list and the leader still reflect the group before the loss, so both are
        // worked out anew.
        BuildSubUnitList();
        CalcLeader();
    }
    return any;
}

// ---- Fire averages ----------------------------------------------------------

namespace {

// Plain mean of the ground's fire modifiers, one share per element whatever its strength. It
// returns 0 both for a region without a terrain definition and for a group with no element to
// count.
int32_t avgFireMod(TGroup& g, int32_t regionUID, bool attack) {
    const TTerrainDef* t = RegionDefs().GetTerrainDef(regionUID);
    if (!t) return 0;
    const TGameSim* game = GameSim();
    // Weather falls back to 0 when there is no game, no weather or no valid region, and when the
    // weather itself is negative.
    const int32_t weather = game && game->Weather && regionUID >= 0
                                ? std::max(0, game->Weather->GetWeather(regionUID))
                                : 0;
    g.BuildSubUnitList();
    int64_t sum = 0;
    int32_t n = 0;
    for (TSubUnit* e : g.SubUnitList()) {
        // A leader attached to others is left out, while a lone leader counts as an element;
        // sub-type 5 is left out too.
        if ((e->IsLeader() && !e->IsLoneLeader()) || e->GetSubType() == 5) continue;
        const int32_t sub = e->GetSubType();
        sum += attack ? t->GetATKFire(weather, sub, 1) : t->GetDEFFire(weather, sub, 1);
        ++n;
    }
    // Halves go to the even number: 100 and 105 average 102.5 and give 102.
    return n == 0 ? 0 : RoundHalfEven(static_cast<double>(sum) / n);
}

}  // namespace

int32_t TGroup::GetAvgATKFireMod(int32_t regionUID) {
    return avgFireMod(*this, regionUID, true);
}

int32_t TGroup::GetAvgDEFFireMod(int32_t regionUID) {
    return avgFireMod(*this, regionUID, false);
}

// ---- Bombardment ------------------------------------------------------------

bool TGroup::CanShoreBombard() {
    // Kind 2 groups only, and not again while ShoreBombarded is set.
    if (GetKind() != 2 || ShoreBombarded || IsInPort()) return false;
    if (!CanEnterRegion(StartSubSpace, true)) return false;
    return GetMaxRange() >= Settings().bmbRange;
}

namespace {

// The model's bombardment class: its "*BombardClass*" attribute value; 1
// (every mode) when it carries none.
int32_t bombardClass(const TSubUnit& e) {
    return e.HasAttribute("*BombardClass*") ? e.GetAttributeValue("*BombardClass*") : 1;
}

}  // namespace

// Sums the fire of the elements that reach the range and turns it into hits, limited by the
// settings. It rebuilds the ability descriptors and the element list; with useAmmo it also spends
// the elements' ammunition, so a mere estimate should leave that off.
int32_t TGroup::GetDamageCapabilityAtRange(int32_t range, int32_t modelMode, bool ignoreTrench,
                                           bool random, bool useAmmo) {
    const TSettings& s = Settings();
    const int32_t kind = GetKind();
    // A kind 0 group must be inside a structure or dug in to the set level, unless the caller
    // waives it.
    if (kind == 0 && InStructure != 1 && Trench < s.bmbMinEntrenchLevel && !ignoreTrench) return 0;
    // Must come before GetBattleBonuses in the loop, or the bonuses would rest on an older list.
    CalcBattleAbilities(-1);
    BuildSubUnitList();
    const int32_t region = StartSubSpace;
    const TTerrainDef* ground = RegionDefs().GetTerrainDef(region);
    const TGameSim* game = GameSim();
    const int32_t weather =
        game && game->Weather && region >= 0 ? std::max(0, game->Weather->GetWeather(region)) : 0;
    const bool offensive = Posture == 0;
    const int32_t leaderCoeff = GetLeaderFireCoeff();
    const int32_t penalty = GetCmdPenalty();
    // Supply units or a depot lift the fire by 10 %.
    bool supplied = false;
    TFaction* faction = GetFaction();
    TRegion* record = faction ? faction->Regions.Fetch(region, false) : nullptr;
    if (kind == 0 && GetHQUnitCount() > 0) supplied = true;
    // Inside a structure, another group of the faction's region record can supply this one; the
    // depot test below applies to every kind.
    if (!supplied && kind == 0 && InStructure == 1 && record)
        for (int32_t i = 0; i < record->Groups.Count() && !supplied; ++i)
            if (const TGroup* g = record->Groups.Get(i); g != this && g->GetHQUnitCount() > 0)
                supplied = true;
    if (!supplied && record && record->GetDepot()) supplied = true;

    int64_t total = 0;
    for (TSubUnit* e : subUnitList_) {
        if (e->Range(RangeLong) < range) continue;
        if (kind == 2 && e->GetModelType() != 2) continue;
        const int32_t cls = bombardClass(*e);
        // Mode 0 drops class 2 and mode 2 drops class 0; class 1 passes in each mode.
        if ((modelMode == 0 && cls == 2) || (modelMode == 2 && cls == 0)) continue;
        const TBattleBonusAbiDesc& b = GetBattleBonuses(ground ? ground->UID : -1, e, nullptr);
        double v;
        // At range 0 or below the assault value stands for fire, and the rate of fire plays no
        // part.
        if (range <= 0) {
            v = e->Assault(offensive) * static_cast<double>(b.Aslt()) / 100;
        } else {
            v = offensive ? e->OffFire(range) * static_cast<double>(b.Off()) / 100
                          : e->DefFire(range) * static_cast<double>(b.Def()) / 100;
            // Bonus shots are added before multiplying: fire 4 at 150 % is 6, and a rate of 2 + 1
            // makes 18.
            v = (e->ROF(range) + b.ROF()) * v;
        }
        // The command penalty lowers the value only outside the offensive posture.
        if (!offensive) v = v * (100 - penalty) / 100;
        const int32_t sub = e->GetSubType();
        double r = 100.0 * leaderCoeff / 100;
        if (ground) {
            r = r *
                (offensive ? ground->GetATKFire(weather, sub, 1)
                           : ground->GetDEFFire(weather, sub, 1)) /
                100;
            const int32_t tq =
                offensive ? ground->GetATKTQ(weather, sub, 1) : ground->GetDEFTQ(weather, sub, 1);
            // A quality of 5 is neutral and each point is worth 5 %: TQ 6 with 1 from the ground
            // and 1 from bonuses gives (8 - 5) * 5 + 100 = 115 %.
            r = r * ((e->TQ() + tq + b.Disc() - 5) * 5 + 100) / 100;
        } else {
            r = r * ((e->TQ() + b.Disc() - 5) * 5 + 100) / 100;
        }
        // AmmoPaid keeps an element from paying again while it is set. One that cannot meet the
        // full cost pays nothing, fires at half and stays unpaid, so a later call tries to charge
        // it again.
        if (useAmmo && range > 0 && !e->AmmoPaid) {
            // Model type 2 pays for twice its rate: a rate of 2 with a usage of 3 costs 12 instead
            // of 6. The ability's extra shots are not charged.
            const int32_t rof = e->ROF(range) * (e->GetModelType() == 2 ? 2 : 1);
            const int64_t need = int64_t{rof} * e->GetRoundedUsage(1);
            if (e->Ammo >= need) {
                e->Ammo -= static_cast<int32_t>(need);
                e->AmmoPaid = true;
            } else {
                r = r * 50 / 100;
            }
        }
        if (supplied) r = r * 110 / 100;
        // Compounds once per trench level: a coefficient of 95 gives 105 % for one level and
        // 110.25 % for two, while 100 changes nothing.
        for (int32_t level = 0; level < Trench; ++level) r = r * (200 - s.cbtProtCoef) / 100;
        if (s.FullDebug)
            AddToLog({"TGroup.GetDamageCapabilityAtRange", e->UID, e->GetName(),
                      "bombards with a value of", RoundHalfEven(v * r / 100)},
                     lsInfo, loNone, HostChannel);
        total += RandomRound(v * r / 100);
    }
    const int32_t coeff = kind == 0 ? s.bmbHitCoeffLand : s.bmbHitCoeffNav;
    double hits = RandomRound(static_cast<double>(total) * coeff / 100);
    // The roll is shifted into a percentage: 30 becomes 80 %, so 60 hits become 48.
    if (random) hits = RandomRound(hits * (Dice(2 * 50) - 50 + 100) / 100);
    const int32_t most = kind == 0 ? s.bmbMaxHitsDoneByLand : s.bmbMaxHitsDoneByNav;
    // The upper limit is raised to at least 0, since std::clamp needs its bounds in order.
    return std::clamp(static_cast<int32_t>(hits), 0, std::max(0, most));
}

// Returns 0 when nothing is called off, 1 for an unbreached fort, 2 for too little cohesion and 3
// for too many elements that skip assaults. Each result other than 0 has also cleared the assault
// order.
int32_t TGroup::CheckAssaultCallOff(int32_t regionUID) {
    if (!HasSpecOrder(soAssault)) return 0;
    // With a ROE above 0 and a path still to go, the order stays and nothing is tested yet.
    if (ROE > 0 && !Path.Empty()) return 0;
    const TSettings& s = Settings();
    TSubUnit* leader = GetLeader();
    const TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    if (s.rulBreachForAssault > 0 && table) {
        const TStructure* fort = table->GetFort(regionUID);
        // Either the group's own leader or the region's best leader of its kind can bring the
        // attribute that lets the group assault an unbreached fort.
        const bool assaultLeader = [&]() {
            if (leader && leader->HasAttribute("*Assault*")) return true;
            TFaction* f = GetFaction();
            const TRegion* record = f ? f->Regions.Fetch(regionUID, false) : nullptr;
            const TSubUnit* best = record ? record->GetLeaderByAbi(GetKind()) : nullptr;
            return best && best->HasAttribute("*Assault*");
        }();
        // The rule's value is the lowest fort level it covers: at 2, an unbreached level 3 fort
        // stops the assault and a level 1 fort does not.
        if (fort && !fort->IsBreached() && fort->Level >= s.rulBreachForAssault && !assaultLeader) {
            SetSpecOrder(soAssault, false, false);
            return 1;
        }
    }
    // Each offensive point of the leader lowers the cohesion needed by 5: with 4 points 30 is
    // enough, without a leader it takes 50.
    const int32_t threshold = 50 - 5 * (leader ? leader->Offensive() : 0);
    if (GetCohesionPercent() >= threshold) {
        int32_t elements = 0, skip = 0;
        for (int32_t u = 0; u < Count(); ++u)
            for (int32_t e = 0; e < Get(u)->Count(); ++e) {
                const TSubUnit* el = Get(u)->Get(e);
                // Lone leaders count neither as elements nor towards the skip sum, so they cannot
                // shift the share.
                if (el->IsLoneLeader()) continue;
                ++elements;
                if (el->HasAttribute("*SkipAssault*"))
                    skip = SaturatingAdd(skip, el->GetAttributeValue("*SkipAssault*"));
            }
        // The skip values must reach 75 % of the element count: with 4 elements a sum of 3 calls
        // the assault off, 2 does not. A group with no element to count keeps its order.
        if (elements == 0 || int64_t{skip} * 100 < int64_t{elements} * 75) return 0;
        SetSpecOrder(soAssault, false, false);
        return 3;
    }
    SetSpecOrder(soAssault, false, false);
    return 2;
}
