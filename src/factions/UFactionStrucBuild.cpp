// Faction structure building: the structure pool and counts, the cost of a
// structure, the build test with its refusal codes, and the creation of a
// structure in one of the faction's region records.
#include <algorithm>
#include <cmath>
#include <vector>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Move type whose day costs price the terrain of a building site.
constexpr int32_t StrucTerrainMoveType = 6;

// Whether the "|"-separated attribute list names one attribute of a
// finished structure of the region.
bool regionHasFinishedAttrib(const TRegionCmn* r, const std::string& names) {
    // A missing region record or an empty name list answers false, so a requirement without a name
    // counts as unmet.
    if (!r || names.empty()) return false;
    for (const TStructure* s : r->Structures)
        if (s && s->IsBuilt() && s->HasAnyAttribute(names)) return true;
    return false;
}

// CreateStructure uses this to switch a structure on before it is finished. The order matters: a
// city, harbor or fort passes even if it has outputs, while a depot fails even if it has none.
bool isNonProducing(const TStrucDef& def) {
    if (def.IsCity || def.IsHarbor || def.IsFort) return true;
    if (def.IsDepot) return false;
    return AssetsAreZero(def.Outputs) && def.OutputGoods.Count() == 0;
}

// The terrain percentage of a building site: 10000 for impassable terrain,
// else the scaled difference to terrain 0; 0 when the reference cost of
// terrain 0 is missing or not positive (the data cannot price it).
bool terrainPercent(const TStrucDef& def, int32_t regionUID, int32_t& percent) {
    // On a false return percent keeps the value the caller passed in. Otherwise the surcharge is
    // added to it: with CostIncreaseTerrainPerc 50, a day cost of 16 and a reference of 10, 50 * 6
    // / 10 = 30, so 100 becomes 130. Terrain cheaper than the reference lowers it.
    if (def.CostIncreaseTerrainPerc == 0 || regionUID < 0) return false;
    const TTerrainDef* t = RegionDefs().GetTerrainDef(regionUID);
    const TTerrainDef* t0 = TerrainDefs().Count() > 0 ? TerrainDefs().Get(0) : nullptr;
    if (!t || !t0) return false;
    const int32_t d = t->GetDayCost(0, StrucTerrainMoveType);
    const int32_t d0 = t0->GetDayCost(0, StrucTerrainMoveType);
    // Impassable ground overwrites the percentage instead of adding to it, so modifiers the caller
    // gathered earlier are dropped and the cost ends up multiplied by 100.
    if (d < 0 || d == ImpassableCost) {
        percent = 10000;
        return true;
    }
    // This also keeps the division below from running on zero.
    if (d0 <= 0 || d0 == ImpassableCost) return false;
    percent += RoundHalfEven(static_cast<double>(def.CostIncreaseTerrainPerc) * (d - d0) / d0);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pool and counts

void TFaction::RefreshStrucCounts() {
    // Rebuilds both counts from the faction's own region records. Structures count at whatever
    // stage of construction they are. The first vector gets one slot per definition, which lets
    // GetStrucCount take an empty vector to mean that the counts are stale.
    strucCounts_.assign(static_cast<size_t>(std::max(0, StrucDefs().Count())), 0);
    strucFamilyCounts_.clear();
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* r = Regions.Get(i);
        for (int32_t k = 0; k < r->Structures.Count(); ++k) {
            const TStructure* s = r->Structures.Get(k);
            const TStrucDef* def = s->GetDefinition();
            if (!def) continue;
            // A UID outside the definition table is left out of this count, but the structure can
            // still count for its family below.
            if (def->UID >= 0 && def->UID < static_cast<int32_t>(strucCounts_.size()))
                ++strucCounts_[static_cast<size_t>(def->UID)];
            if (def->Family >= 0) {
                // The family vector grows to fit the highest family met: family 7 with three slots
                // present resizes it to eight, the new ones at zero.
                if (def->Family >= static_cast<int32_t>(strucFamilyCounts_.size()))
                    strucFamilyCounts_.resize(static_cast<size_t>(def->Family) + 1, 0);
                ++strucFamilyCounts_[static_cast<size_t>(def->Family)];
            }
        }
    }
}

// Answers from the cached counts and walks the regions again only on request or after the cache
// was emptied, as CreateStructure does. Code that adds or removes structures by another route has
// to pass rebuild or clear the cache.
int32_t TFaction::GetStrucCount(const TStrucDef& def, bool byFamily, bool rebuild) {
    if (rebuild || strucCounts_.empty()) RefreshStrucCounts();
    if (byFamily) {
        // A family past the end of the vector had no structure at the last refresh, so 0 is the
        // true count and not an error.
        if (def.Family < 0 || def.Family >= static_cast<int32_t>(strucFamilyCounts_.size()))
            return 0;
        return strucFamilyCounts_[static_cast<size_t>(def.Family)];
    }
    if (def.UID < 0 || def.UID >= static_cast<int32_t>(strucCounts_.size())) return 0;
    return strucCounts_[static_cast<size_t>(def.UID)];
}

// Adds delta to the raw points of a definition and drops the entry once it falls below 1: 3 points
// with a delta of -5 give -2, and the key disappears.
void TFaction::ChangeStrucPool(int32_t defUID, int32_t delta) {
    StrucPool.SetValue(defUID, SaturatingAdd(StrucPool.GetValue(defUID), delta), false, false);
    const int32_t at = StrucPool.IndexOfKey(defUID);
    if (at >= 0 && StrucPool.Values.Items(at) < 1) StrucPool.Delete(at);
}

// Shifts raw points from one definition to another; a count of -1 means all of them. With 5 held,
// a count of 2 leaves 3 and moves 2, while a count of 8 removes the entry and moves just the 5
// that exist.
bool TFaction::MoveStrucPool(int32_t oldDefUID, int32_t newDefUID, int32_t count) {
    const int32_t at = StrucPool.IndexOfKey(oldDefUID);
    // Equal UIDs are refused because the old entry may be deleted before the new one is written.
    if (at < 0 || oldDefUID == newDefUID || (count < 1 && count != -1)) return false;
    const int32_t held = StrucPool.Values.Items(at);
    int32_t moved = held;
    if (count == -1 || held <= count) {
        StrucPool.Delete(at);
    } else {
        moved = count;
        StrucPool.SetValue(oldDefUID, held - count, false, false);
    }
    // An entry that held nothing positive has been deleted by now, yet the answer is false because
    // no points reached the new definition.
    if (moved < 1) return false;
    StrucPool.SetValue(newDefUID, SaturatingAdd(StrucPool.GetValue(newDefUID), moved), false,
                       false);
    return true;
}

namespace {

// The percentage that turns raw pool points into usable structures. From a base of 100 it adds the
// family's modifier, the ruler's administration measured from the neutral value, and the settings'
// extension. A modifier of 10, administration 2 above neutral at 5 per point and no extension give
// 120.
int32_t strucPoolPercent(const TFaction& f, const TStrucDef& def) {
    const TSettings& s = Settings();
    int32_t percent = f.FM_GetFacModValue(207, def.Family) +
                      (f.GetRulersAdministration() - s.rulerNoChangeValue) * s.rulerChangeStrucsFP +
                      100;
    return percent + TFaction::PoolExtensionPercent(s.rulUIExtStrucPool);
}

}  // namespace

// Scales the raw points by the percentage, so 5 points at 120 percent allow 6 structures. The
// clamp turns a negative result into 0 and caps the pool at 999, which GetStrucAvailable treats as
// unlimited.
int32_t TFaction::GetStrucPool(const TStrucDef& def) const {
    if (!StrucPool.ContainsKey(def.UID)) return 0;
    const double v =
        static_cast<double>(strucPoolPercent(*this, def)) * StrucPool.GetValue(def.UID) / 100.0;
    return std::clamp(RoundHalfEven(v), 0, 999);
}

// Returns the unscaled points; GetStrucPool gives the number after the faction's modifiers. A
// definition without an entry has 0.
int32_t TFaction::GetStrucFP(int32_t defUID) const {
    int32_t points = 0;
    StrucPool.TryGetValue(defUID, points, 0);
    return points;
}

// Adds up the raw points of the family first and scales once, so the result can differ from the
// sum of the single pools. Two definitions with 1 point each at 150 percent give 3 here, while
// each pool alone rounds 1.5 to 2.
int32_t TFaction::GetStrucFamilyPool(const TStrucDef& def) const {
    int64_t sum = 0;
    for (int32_t i = 0; i < StrucPool.Count(); ++i) {
        const TStrucDef* other = StrucDefs().At(StrucPool.Keys.Items(i));
        if (other && other->Family == def.Family) sum += StrucPool.Values.Items(i);
    }
    const double v = static_cast<double>(strucPoolPercent(*this, def)) * sum / 100.0;
    // The limit of 1e9 comes before the rounding so that a huge sum still fits a 32-bit integer;
    // the clamp then brings it to 999.
    return std::clamp(RoundHalfEven(std::min(v, 1e9)), 0, 999);
}

// What remains of the pool after the structures already standing or being built: a pool of 6 with
// 4 counted leaves 2. An overdrawn pool gives 0, not a negative number.
int32_t TFaction::GetStrucAvailable(const TStrucDef& def, bool hideGUI) {
    if (hideGUI && def.HasAttribute("*HideGUI*")) return 0;
    const int32_t pool = GetStrucPool(def);
    // A pool at the cap is not reduced by the structures present, so it keeps reading as 999
    // however many are built.
    if (pool >= 999) return 999;
    return std::max(0, pool - GetStrucCount(def, false, false));
}

// The same reckoning for the whole family: structures of sibling definitions use up the pool too.
// CanBuildStruc relies on this for its second pool test.
int32_t TFaction::GetStrucFamilyAvailable(const TStrucDef& def, bool hideGUI) {
    if (hideGUI && def.HasAttribute("*HideGUI*")) return 0;
    const int32_t pool = GetStrucFamilyPool(def);
    if (pool >= 999) return 999;
    return std::max(0, pool - GetStrucCount(def, true, false));
}

// Compares whole fields, so a tag that is merely the beginning of a listed one does not match.
bool TFaction::IsObsoleteStrucGen(const std::string& tag) const {
    if (tag.empty()) return false;
    for (std::string_view t : SplitFieldsEach(ObsoleteStrucGens, '|'))
        if (t == tag) return true;
    return false;
}

// Puts the separator before the tag, so the list starts with "|" after a first add to an empty
// one. The empty field this leaves can't match, since empty tags are turned away beforehand. A tag
// already listed is not added twice.
void TFaction::AddObsoleteStrucGen(const std::string& tag) {
    if (!tag.empty() && !IsObsoleteStrucGen(tag)) ObsoleteStrucGens += "|" + tag;
}

// A definition without an upgrade path is not obsolete even when its generation is listed, because
// there is nothing to replace it with.
bool TFaction::IsStrucObsolete(const TStrucDef& def) const {
    return (def.UpgradeTo1 != -1 || def.UpgradeTo2 != -1) && IsObsoleteStrucGen(def.Generation);
}

// Searches the region records one after the other and returns null when none has the UID. The
// pointer still belongs to the region's structure list.
TStructure* TFaction::FindStructure(int32_t structureUID) const {
    for (int32_t i = 0; i < Regions.Count(); ++i)
        if (TStructure* s = Regions.Get(i)->Structures.GetStrucByUID(structureUID, true)) return s;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Cost

void TFaction::GetStrucBuildCost(const TStrucDef& def, int32_t regionUID, TAssets& cost,
                                 bool newStructure) {
    // Works on a copy of the definition's cost in a fixed order: inflation, the surcharge for many
    // production sites, the general percentage, the foreign-region surcharge on Capital, and last
    // the Day cost. Results are rounded between steps, so changing the order can change the
    // totals.
    const TSettings& s = Settings();
    cost = def.Cost;
    // The sign is the reverse of the pool's: good administration makes building cheaper. Two
    // points above neutral at 5 per point give -10, applied to both percentages.
    const int32_t admin =
        (s.rulerNoChangeValue - GetRulersAdministration()) * s.rulerChangeStrucCosts;
    int32_t percent = FM_GetFacModValue(200, def.Family) + admin + 100;
    // Day has its own percentage and modifier. It shares the terrain surcharge but not the coastal
    // and inland changes.
    int32_t dayPercent = FM_GetFacModValue(201, def.Family) + admin + 100;
    if (regionUID >= 0 && regionUID < RegionDefs().Count()) {
        const bool coastal = RegionDefs().IsCoastal(regionUID);
        if (def.CostChangeCoastal != 0 && coastal) percent += def.CostChangeCoastal;
        if (def.CostChangeInland != 0 && !coastal) percent += def.CostChangeInland;
        // Called once for each percentage, since the function adds to the value it is handed. The
        // result can be ignored: a false return has changed nothing.
        terrainPercent(def, regionUID, percent);
        terrainPercent(def, regionUID, dayPercent);
    }
    const int32_t inflation = GetInflation();
    cost.Money = AddPercent(cost.Money, inflation);
    cost.Capital = AddPercent(cost.Capital, inflation);
    if (def.IsProdSite) {
        // The surcharge starts with the sixth site of the family, at 20 percent apiece. With 7
        // counted and a new one planned, n is 8 and the factor (3 * 20 + 100) / 100 = 1.6. For an
        // upgrade newStructure is false, as the site is already in the count.
        const int32_t n = GetStrucCount(def, true, false) + (newStructure ? 1 : 0);
        const double f = (std::max(0, n - 5) * 20 + 100) / 100.0;
        cost.Money = RoundHalfEven(cost.Money * f);
        cost.Capital = RoundHalfEven(cost.Capital * f);
    }
    // Discounts can't bring this percentage below a quarter of the cost.
    percent = std::max(percent, 25);
    if (percent != 100) ScaleAssets(cost, false, percent / 100.0);
    if (regionUID >= 0 && Game && Game->RegionCmns) {
        if (const TRegionCmn* r = Game->RegionCmns->Get(regionUID)) {
            // Finds the faction with the highest ColStatus in the region; of equals the first in
            // the list stays. If it stands above 4 and is another faction, Capital is multiplied
            // by 200 percent plus its modifier: a modifier of 0 turns 300 into 600.
            const TRegionInfos* lead = nullptr;
            for (const auto& info : r->ControlList)
                if (info->Faction && (!lead || info->ColStatus > lead->ColStatus))
                    lead = info.get();
            if (lead && lead->ColStatus > 4 && lead->Faction != this)
                cost.Capital = RoundHalfEven(
                    cost.Capital * (200.0 + lead->Faction->FM_GetFacModValue(220, -1)) / 100.0);
        }
    }
    if (dayPercent != 100) cost.Day = RoundHalfEven(cost.Day * dayPercent / 100.0);
}

void TFaction::GetStrucBuildCostList(const TStrucDef& def, int32_t regionUID, bool newStructure,
                                     TDoubleList& list) {
    // Same cost as GetStrucBuildCost, converted for callers that work with key and value lists.
    TAssets cost;
    GetStrucBuildCost(def, regionUID, cost, newStructure);
    AssetsToDoubleList(cost, list, true);
}

// ---------------------------------------------------------------------------
// Where to build, and switching structures

void TFaction::RankRegionsForStruc(const TStrucDef& def, TDoubleList& list) {
    // Lists the owned regions where the structure could stand, best first. The worth adds 100 per
    // free resource level, the region's value and a transport bonus, and subtracts for similar
    // structures. With 2 free levels, one other structure of SubKind 1, a region value of 40 and
    // TransportLvl 4 it is 200 - 25 + 40 + 150 = 365.
    list.Clear();
    TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    if (!table) return;
    std::vector<std::pair<int32_t, int32_t>> ranked;  // region, worth
    const TIntList& owned = GetOwnedRgns();
    for (int32_t i = 0; i < owned.Count(); ++i) {
        const int32_t region = owned.Items(i);
        const TRegionCmn* rc = table->Get(region);
        const TRegion* record = Regions.Fetch(region, true);
        if (!rc || !record || record->IsEnemyControlled(false, false)) continue;
        int64_t worth = 0;
        // A definition that needs a resource drops regions with none left; one that needs none
        // (-1) starts from 0.
        if (def.ResourceNeed != -1) {
            const int32_t free = table->GetResourceLevel(region, def.ResourceNeed);
            if (free < 1) continue;
            worth = 100LL * free;
        }
        // Similar structures lower the worth to spread them out, by 50 for SubKind 3 and 25 for 1
        // and 2. The worth may go negative; the region is still listed.
        if (def.SubKind >= 1 && def.SubKind <= 3) {
            const int32_t each = def.SubKind == 3 ? 50 : 25;
            for (const TStructure* st : rc->Structures)
                if (st && st->GetDefinition() && st->GetDefinition()->SubKind == def.SubKind)
                    worth -= each;
        }
        // The test runs without the checkRules conditions, so a listed region may still be refused
        // when the full test is made, for instance by CreateStructure.
        if (CanBuildStruc(region, nullptr, false, false, &def) != 0) continue;
        worth += table->GetRegionValue(region);
        switch (rc->TransportLvl) {
            case 3:
                worth += 100;
                break;
            case 131:
                worth += 50;
                break;
            case 4:
                worth += 150;
                break;
            case 132:
                worth += 75;
                break;
            default:
                break;
        }
        ranked.push_back({region, Saturate32(worth)});
    }
    // Equal worth is settled by the higher region UID. Without this the order of ties would be
    // unspecified, as std::sort is not stable.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first > b.first;
    });
    for (const auto& [region, worth] : ranked) list.Add(region, worth);
}

// Switches structures on, or off when off is true, for the groups whose flag is set. Groups with a
// false flag keep their state.
void TFaction::SwitchStructures(bool production, bool depots, bool others, bool off) {
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        TRegion* r = Regions.Get(i);
        for (int32_t k = 0; k < r->Structures.Count(); ++k) {
            TStructure* s = r->Structures.Get(k);
            const TStrucDef* def = s ? s->GetDefinition() : nullptr;
            // Unfinished structures are passed over, so their activity stays as CreateStructure
            // set it or as it was changed since.
            if (!def || s->IsNotStarted() || s->IsUnderConstruction()) continue;
            const bool isProduction = def->SubKind >= 1 && def->SubKind <= 3;
            // Each structure falls in one group, and production is tested first: a depot with
            // SubKind 2 follows the production flag. Cities and forts outside both groups follow
            // others.
            const bool selected = isProduction ? production : def->IsDepot ? depots : others;
            if (selected) s->SetActive(!off);
        }
    }
}

// Replaces the contents of list. The pointers don't own the structures and must not be kept past
// their removal from a region.
void TFaction::GetAllStructures(std::vector<TStructure*>& list) const {
    list.clear();
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* r = Regions.Get(i);
        for (int32_t k = 0; k < r->Structures.Count(); ++k)
            if (TStructure* s = r->Structures.Get(k)) list.push_back(s);
    }
}

void TFaction::GetStructuresProducing(int32_t merchandise, std::vector<TStructure*>& list) const {
    GetAllStructures(list);
    // Starts from the full list and drops what lacks the merchandise among its outputs, so the
    // order of regions and structures is kept.
    std::erase_if(list, [merchandise](TStructure* s) {
        return !s->GetOutputs(true).ContainsKey(merchandise);
    });
}

// ---------------------------------------------------------------------------
// Build test

int32_t TFaction::CanBuildStruc(int32_t regionUID, const TStructure* structure, bool upgrading,
                                bool checkRules, const TStrucDef* def) {
    // Returns 0 when building is allowed, otherwise the code of the first test that fails, so the
    // order of the tests decides which reason is reported. While loading, everything is allowed.
    // With checkRules false a smaller set of tests still applies, among them water, duplicates,
    // MaxDev and the colonial part.
    if (Loading) return 0;
    // The definition of a given structure takes precedence over the def argument.
    if (structure && structure->GetDefinition()) def = structure->GetDefinition();
    if (!def) return 2;
    const TSettings& s = Settings();
    const bool rules = checkRules;
    const int32_t mode = s.rulEconomyMode;
    if (regionUID < 0 || regionUID >= RegionDefs().Count()) return 2;
    const TRegionCmn* rc = Game && Game->RegionCmns ? Game->RegionCmns->Get(regionUID) : nullptr;
    // 1: the pool.
    if (rules && mode == 2 && GetStrucPool(*def) == 0) return 1;
    // A structure being upgraded is already counted in its family, so its own place is added back.
    // With a family pool of 3 and 3 standing, a new one is refused and an upgrade passes.
    if (rules && mode == 2 && GetStrucFamilyAvailable(*def, false) + (upgrading ? 1 : 0) == 0)
        return 1;
    // Without the rules an empty pool blocks just those definitions marked DestroyedNoFP.
    if (!rules && GetStrucPool(*def) == 0 && def->DestroyedNoFP) return 1;
    if (RegionDefs().IsWater(regionUID)) return 2;
    if (rules && def->IsHarbor && !RegionDefs().IsCoastal(regionUID)) return 20;
    if (rules && rc && rc->BlockState != 0) return 3;
    // 4: the main structure and the city.
    if (rc) {
        const TStructure* main = Game->RegionCmns->GetMainStructure(regionUID);
        // An exclusive structure is refused in a region owned by another faction once a main
        // structure exists there; a region without an owner passes.
        if (def->IsExclusive && rc->Owner && rc->Owner != this && main) return 4;
        const TStructure* city = nullptr;
        for (const TStructure* st : rc->Structures)
            if (st && st->IsCity()) city = st;
        if (def->MinCityLvl > 0 && (!city || city->Level < def->MinCityLvl)) return 4;
    } else if (def->MinCityLvl > 0) {
        // Without a common record no city can be found, so a required city level is unmet.
        return 4;
    }
    // 21: duplicates.
    if (!def->CanDuplicate && rc) {
        for (const TStructure* st : rc->Structures) {
            // The structure under test is skipped, or it would be reported as its own duplicate.
            if (!st || st == structure) continue;
            const TStrucDef* other = st->GetDefinition();
            if (!other) continue;
            // What counts as a duplicate depends on the case: an upgrade compares family or kind,
            // an exclusive structure compares family or the kind of other exclusive ones, and the
            // rest compare the definition itself. Families of 0 or less don't make two structures
            // alike.
            bool dup;
            if (upgrading && structure) {
                const TStrucDef* mine = structure->GetDefinition();
                dup = mine && ((mine->Family > 0 && other->Family == mine->Family) ||
                               st->GetKind() == structure->GetKind());
            } else if (def->IsExclusive) {
                dup = (def->Family > 0 && other->Family == def->Family) ||
                      (other->IsExclusive && other->Kind == def->Kind);
            } else {
                dup = other->UID == def->UID;
            }
            if (dup) return 21;
        }
    }
    // 5 and 7: enemies.
    if (!def->AllowEnemyPresence && rules && rc) {
        // Own and friendly control are summed against enemy control. A tie passes: 40 against 40
        // is accepted, 41 against 40 gives 5.
        int32_t enemy = 0, allied = 0;
        for (const auto& info : rc->ControlList) {
            if (!info->Faction) continue;
            if (info->Faction == this || IsFriend(info->Faction))
                allied += info->Control;
            else if (IsEnemy(info->Faction))
                enemy += info->Control;
        }
        if (enemy > allied) return 5;
        // War is looked for in the region's owner first, then in its groups, stopping at the first
        // enemy. One enemy group is enough for 7 even where enemy control is nil.
        bool atWar = rc->Owner && rc->Owner != this && IsEnemy(rc->Owner);
        for (int32_t g = 0; g < rc->Groups.Count() && !atWar; ++g) {
            const TGroup* group = rc->Groups.Get(g);
            const TFaction* f = group ? group->GetFaction() : nullptr;
            if (f && f != this && IsEnemy(f)) atWar = true;
        }
        if (atWar) return 7;
    }
    // 22: investment in another holder's region.
    if (rules && mode == 2 && s.rulDiplomacyMode == 2 && def->IsProdSite && rc) {
        // Holders of kind 2 or 3 need grant no investment right, and a region without a holder is
        // open.
        const TFaction* holder = Game->RegionCmns->GetStrucOwner(regionUID);
        if (holder && holder != this && holder->GetKind() != 2 && holder->GetKind() != 3 &&
            !holder->HasInvestmentRightWith(this))
            return 22;
    }
    // A region without a common record counts as development 0. The lower bound belongs to the
    // rules, while the upper one holds even without them.
    const int32_t dev = rc ? rc->Development : 0;
    if (rules && dev < def->MinDev) return 24;
    if (dev > def->MaxDev) return 23;
    // 17: structures this one needs.
    if (rules) {
        if (def->HasAttribute("*StrucNeed*") &&
            !regionHasFinishedAttrib(rc, def->GetAttributeWord("*StrucNeed*", 1)))
            return 17;
        // Needs a finished structure that carries the named attribute and is still below its
        // MaxLevel. An attribute with no name after it leads to 17.
        if (def->HasAttribute("*LevelUp*")) {
            const std::string named = def->GetAttributeWord("*LevelUp*", 1);
            bool ok = false;
            if (rc && !named.empty())
                for (const TStructure* st : rc->Structures)
                    if (st && st->IsBuilt() && st->HasAttribute(named) && st->GetDefinition() &&
                        st->Level < st->GetDefinition()->MaxLevel)
                        ok = true;
            if (!ok) return 17;
        }
    }
    // SubKind 3 needs a city and fewer than nine of its own sort in the region: with eight the
    // ninth is allowed, with nine the answer is 26. Unfinished ones count too.
    if (rules && def->SubKind == 3) {
        bool city = false;
        int32_t industries = 0;
        if (rc)
            for (const TStructure* st : rc->Structures) {
                if (!st) continue;
                if (st->IsCity()) city = true;
                if (st->GetDefinition() && st->GetDefinition()->SubKind == 3) ++industries;
            }
        if (!city || industries >= 9) return 26;
    }
    if (rules && rc) {
        // The first railroad is refused where TransportLvl is already 3, 4, 131 or 132; the second
        // needs exactly 3.
        const int32_t t = rc->TransportLvl;
        if (def->HasAttribute("*Railroad1*") && (t == 3 || t == 4 || t == 131 || t == 132))
            return 27;
        if (def->HasAttribute("*Railroad2*") && t != 3) return 27;
    }
    // An upgrade skips this test, so it can go ahead where the free resource level is 0.
    if (rules && def->ResourceNeed != -1 && !upgrading &&
        (!Game || !Game->RegionCmns ||
         Game->RegionCmns->GetResourceLevel(regionUID, def->ResourceNeed) == 0))
        return 19;
    // One of the two classes is enough: a region with workers but no peasants passes even for a
    // definition that asks for peasants.
    if (rules && (def->Peasants > 0 || def->Workers > 0) &&
        (!rc || (rc->PopPeasants <= 0 && rc->PopWorkers <= 0)))
        return 18;
    if (rules && !def->RequireOtherAttribs.empty() &&
        !regionHasFinishedAttrib(rc, def->RequireOtherAttribs))
        return 28;
    // Unlike the required attributes, excluded ones are tested without the rules as well. Both
    // look at finished structures, so one still being built neither satisfies nor blocks.
    if (!def->ExcludeOtherAttribs.empty() && regionHasFinishedAttrib(rc, def->ExcludeOtherAttribs))
        return 29;
    // Without a colonial mode the test is complete here, and the penetration limits are not
    // applied either.
    if (s.rulColonialMode <= 0) return 0;
    // The colonial rules: the region's colonial penetration is the
    // faction's own record's.
    const TRegion* mine = Regions.Fetch(regionUID, false);
    // No own record means a penetration of 0, which fails a positive MinCP. Exclusive structures
    // are exempt from the upper limit only.
    const int32_t cp = mine ? mine->ColonialPen : 0;
    if (cp < def->MinCP || (!def->IsExclusive && cp > def->MaxCP)) return 25;
    const TColonialModule* colonial = Game ? Game->ColonialModule.get() : nullptr;
    const TColonialArea* area = colonial ? colonial->GetAreaOfRegion(regionUID) : nullptr;
    TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    const bool uncolonized = table && table->IsUncolonized(regionUID);
    if (def->ColonialCapitalOnly && (!area || area->CapitalRegionUID != regionUID)) return 34;
    // AllowUnorganized lifts both conditions, the colonial area and the uncolonized state.
    if (def->ColonialStructure && (!area || !uncolonized) && !def->AllowUnorganized) return 30;
    if (rules && def->MinAvgCPColArea > 0 && area &&
        area->GetAverageInfluence(this, 1) > def->MinAvgCPColArea)
        return 32;
    // A negative value turns the test off. With a limit of 3 and a highest status of 3 in the
    // area, the build is refused if the area's master is another faction.
    if (def->ExcludeColAreaStatusOther >= 0 && area &&
        area->GetMaxColStatus() >= def->ExcludeColAreaStatusOther) {
        const TFaction* master = area->GetAreaMaster(this);
        if (master && master != this) return 33;
    }
    // In an uncolonized region a production site is closed to others once another faction leads
    // with a status of at least 1. Factions of kind 2 are exempt.
    if (uncolonized && def->IsProdSite && table && GetKind() != 2) {
        const TFaction* top = table->GetTopColStatusFaction(regionUID);
        if (top && top != this && table->GetTopColStatus(regionUID) >= 1) return 33;
    }
    return 0;
}

TStructure* TFaction::CreateStructure(const TStrucDef& def, int32_t regionUID,
                                      const std::string& name, bool applyOnBuild, bool checkRules,
                                      int32_t percent, int32_t level) {
    // Builds the structure from a filled record and hands it to the region, returning null if a
    // step fails. step records how far the work got and is shared with the guard: 10 once the
    // build test is passed, 20 once the object exists.
    int32_t step = 0;
    return Guarded("TFaction.CreateStructure", step, static_cast<TStructure*>(nullptr), [&]() {
        // With checkRules false the build test is skipped altogether, not run in its reduced form.
        if (checkRules && CanBuildStruc(regionUID, nullptr, false, true, &def) != 0)
            return static_cast<TStructure*>(nullptr);
        step = 10;
        TRegion* record = Regions.Fetch(regionUID, true);
        if (!record) return static_cast<TStructure*>(nullptr);
        TStructureStruc rec = InitStructureStruc(def.UID, GetUID());
        rec.UID = -2;
        rec.Level = level;
        rec.PctBuilt = percent;
        rec.Name = name;
        // A percentage of 0 or less marks the structure as not started; 1 or more counts as begun.
        rec.NotStarted = percent <= 0 ? 1 : 0;
        std::unique_ptr<TStructure> made = TStructure::Create(&record->Structures, rec);
        if (!made) return static_cast<TStructure*>(nullptr);
        step = 20;
        // At 60 percent a producing structure starts switched off, while a fort is active at once.
        made->SetActive(percent == 100 || isNonProducing(def));
        // The plain pointer is taken before AddStructure, which gets the owning pointer by
        // reference and may take it over. Reading made afterwards could give null.
        TStructure* raw = made.get();
        if (!record->AddStructure(made)) return static_cast<TStructure*>(nullptr);
        // Emptying this vector makes the next GetStrucCount rebuild both counts, so the family
        // count needs no clearing of its own.
        strucCounts_.clear();
        (void)applyOnBuild;  // the on-build effects belong to the structures' scripts
        return raw;
    });
}

namespace {

// The cost of the structure's first or second upgrade: the build cost of
// the definition it becomes; false when there is no such upgrade.
bool upgradeCost(TFaction& f, const TStructure& s, int32_t request, TAssets& cost) {
    // A missing definition or a request other than 1 or 2 becomes -1 and ends in false, with cost
    // left as it was.
    const TStrucDef* def = s.GetDefinition();
    const int32_t to = !def           ? -1
                       : request == 1 ? def->UpgradeTo1
                       : request == 2 ? def->UpgradeTo2
                                      : -1;
    const TStrucDef* next = to >= 0 ? StrucDefs().Get(to) : nullptr;
    if (!next) return false;
    // newStructure is false because the upgraded structure replaces a standing one and must not
    // raise the surcharge for production sites by one more.
    f.GetStrucBuildCost(*next, s.GetRegionUID(), cost, false);
    return true;
}

}  // namespace

// Check the result before using cost, which is not written when the structure has no first
// upgrade.
bool TFaction::GetUpgradeCost1(const TStructure& s, TAssets& cost) {
    return upgradeCost(*this, s, 1, cost);
}

// The second path is priced independently of the first, so it may exist, or be absent, on its own.
bool TFaction::GetUpgradeCost2(const TStructure& s, TAssets& cost) {
    return upgradeCost(*this, s, 2, cost);
}
