// The force pool and the recruitment test: how many units of a definition
// the faction may have in all, and whether one may be raised in a region.
#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "factions/URegionSelectService.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// A negative or unknown area holds no region, so an area of -1 must be ruled out by the caller
// when it is meant as no restriction.
bool recruitAreaHolds(int32_t areaUID, int32_t regionUID) {
    const TArea* area = areaUID >= 0 ? Areas().At(areaUID) : nullptr;
    return area && area->ContainsRegion(regionUID);
}

}  // namespace

// The result is in percentage points that GetForcePool adds to its base of 100, so rule 2 doubles
// the pool and an unknown rule leaves it alone.
int32_t TFaction::PoolExtensionPercent(int32_t rule) {
    switch (rule) {
        case 1:
            return 50;
        case 2:
            return 100;
        case 3:
            return 200;
        default:
            return 0;
    }
}

// Rebuilds the pool from its text, which the methods changing the pool keep in step. An empty text
// or the word NULL gives an empty pool, and the recruitment answers are forgotten first because
// they depend on the pool.
void TFaction::ReadForcePool() {
    ClearBuildTestCaches();
    ForcePool.Clear();
    const std::string& text = texts_[ftForcePool];
    if (plat::trim(text).empty() || plat::trim(text) == "NULL") return;
    TDoubleList read;
    read.UnSerialize(text, false);
    // Duplicate keys add up and values below 1 are not kept.
    for (int32_t i = 0; i < read.Count(); ++i)
        ForcePool.SetValue(read.Keys.Items(i), read.Values.Items(i), true, true);
}

// A combined unit counts once for its own type and once for each combination entry. A unit of type
// 12 with entries 12 and 15 therefore counts twice for 12 and once for 15, so combining units does
// not free room in the pool.
int32_t TFaction::GetUnitDefCount(int32_t unitDefUID) const {
    int32_t n = 0;
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            if (unit->UnitType == unitDefUID) ++n;
            for (const std::string& entry : unit->GetCombinationEntries())
                if (TUnit::ParseCombination(entry).DefUID == unitDefUID) ++n;
        }
    return n;
}

// All modifiers are percentage points added together before the one multiplication: a pool of 10
// with 50 points from the extension rule and nothing else gives 15. The result is the total
// allowed, and callers subtract the units that already exist.
int32_t TFaction::GetForcePool(const TUnitDef& def, bool ignoreMobilize) const {
    const TSettings& s = Settings();
    const bool mobilize = def.HasAttribute("*Mobilize*");
    // At AI level 0 and in peace a mobilization definition has no pool, unless the caller asks to
    // ignore that.
    if (!ignoreMobilize && mobilize && GetAILevel() == 0 && !IsAtWar()) return 0;
    if (!ForcePool.ContainsKey(def.UID)) return 0;
    const TModel* first = def.GetFirstModel();
    int64_t percent = 100 + FM_GetFacModValue(163, first ? first->Family : -1);
    if (mobilize) percent += FM_GetFacModValue(221, -1);
    // A ruler's imperialism above the no-change value enlarges the pool and one below it shrinks
    // it, by a set number of points per step.
    percent += static_cast<int64_t>(GetRulersImperialism() - s.rulerNoChangeValue) *
               s.rulerChangeUnitToForcePool;
    percent += PoolExtensionPercent(s.rulUIExtForcePool);
    // The upper bound matters because callers read 999 as without limit, so any larger pool
    // becomes unlimited. Halves round to the even number: 5 at 150 percent is 7.5 and gives 8,
    // while 3 at 150 percent is 4.5 and gives 4.
    const double pool = std::clamp(
        static_cast<double>(percent) * static_cast<double>(ForcePool.GetValue(def.UID)) / 100.0,
        0.0, 999.0);
    return RoundHalfEven(pool);
}

namespace {

// The caches answer for one faction: another faction's question, or a
// raised epoch, forgets what they held.
int32_t cachedBuildTest(TUnitDef& def, int32_t factionUID, int32_t regionUID) {
    TListUnitDefs& list = UnitDefs();
    // The region cache of the list has room for one faction only, so it is emptied when another
    // faction asks.
    if (list.RegionCacheFaction != factionUID) {
        list.ResetRegionCache(-1);
        list.RegionCacheFaction = factionUID;
    }
    // Each definition drops its own stored answers only when it is next asked, by comparing
    // faction and epoch, so there is no need to visit every definition when something changes.
    if (def.RecruitChecksFaction != factionUID || def.RecruitChecksEpoch != list.RecruitEpoch) {
        def.ClearRecruitChecks();
        def.RecruitChecksFaction = factionUID;
        def.RecruitChecksEpoch = list.RecruitEpoch;
    }
    // The region cache is asked first, then the store of the definition. Test results are 0 or
    // more, so a negative value means that nothing is stored.
    const int32_t quick = list.GetRegionCache(regionUID, def.UID);
    if (quick >= 0) return quick;
    const int32_t kept = def.GetRecruitCheck(regionUID);
    // An answer found only in the definition is copied to the region cache, so the next question
    // stops at the first lookup.
    if (kept >= 0) list.SetRegionCache(regionUID, def.UID, kept);
    return kept;
}

}  // namespace

// To be called after any change that can alter a recruitment answer, such as the pool, the number
// of units or the building room in use. Otherwise CanRecruitInRegion goes on returning the old
// code.
void TFaction::ClearBuildTestCaches() {
    UnitDefs().ForgetRecruitChecks();
}

// Returns 0 when the unit may be raised and otherwise the code of the first test that failed.
// Although const, it writes to the caches, which live in the shared definition list and not in the
// faction.
int32_t TFaction::CanRecruitInRegion(int32_t regionUID, const TUnitDef& def) const {
    TUnitDef* cacheDef = UnitDefs().At(def.UID);
    if (cacheDef != &def) cacheDef = nullptr;  // a definition outside the list
    if (cacheDef) {
        const int32_t cached = cachedBuildTest(*cacheDef, GetUID(), regionUID);
        if (cached >= 0) return cached;
    }
    const int32_t result = computeBuildTest(regionUID, def);
    if (cacheDef) {
        cacheDef->SetRecruitCheck(regionUID, result);
        UnitDefs().SetRegionCache(regionUID, def.UID, result);
    }
    return result;
}

// The tests run in a fixed order and the first failure decides the code, so a code of 8 also tells
// that the pool, ownership, control and loyalty tests passed. Moving a test changes which reason
// is reported.
int32_t TFaction::computeBuildTest(int32_t regionUID, const TUnitDef& def) const {
    const TSettings& s = Settings();
    const int32_t pool = GetForcePool(def, false);
    // 1: nothing left in the pool (999 is without limit).
    if (pool != 999 && pool - GetUnitDefCount(def.UID) <= 0) return 1;
    // 2: the region is water (or no region at all).
    if (regionUID < 0 || regionUID >= RegionDefs().Count() || RegionDefs().IsWater(regionUID))
        return 2;
    const TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    const TRegionCmn* rc = table ? table->Get(regionUID) : nullptr;
    if (!rc) return 2;
    if (rc->BlockState != 0) return 3;
    // Build rule 5 is exempt from the ownership test and from the comparison with enemy control,
    // but still has to meet the minimum friendly control and loyalty. It is refused later if the
    // region has a city.
    const bool wild = def.BuildRule == 5;
    if (!wild && rc->Owner != this) return 4;
    if (table->GetFriendlyControl(this, regionUID) < s.bldMinControlBuildUnit) return 5;
    // A faction without an entry for the region counts as having loyalty 0 there.
    const TRegionInfos* mine = table->GetRegionInfos(regionUID, this);
    if ((mine ? mine->Loyalty : 0) < s.bldMinLoyaltyBuildUnit) return 6;
    if (!wild &&
        table->GetEnemyControl(this, regionUID) > table->GetFriendlyControl(this, regionUID))
        return 7;
    // 8: the region's building room for the domain is taken.
    {
        const TRegion* record = Regions.Find(regionUID);
        const int32_t domain = def.GetFirstModelDomain();
        // The weight of the new unit is added to what is already being built: with room for 10, 8
        // in use and a weight of 3, the need is 11 and the region is refused. A region without a
        // record has no room.
        const int64_t need =
            static_cast<int64_t>(GetBuildCapacityUsed(regionUID, domain)) + def.BuildWeight;
        if ((record ? record->GetBuildWeight(domain) : 0) < need) return 8;
    }
    // Being inside either area is enough. An area of -1 lifts the restriction whatever the
    // alternative area says.
    if (def.Area != -1 && !recruitAreaHolds(def.Area, regionUID) &&
        (def.AltArea == -1 || !recruitAreaHolds(def.AltArea, regionUID)))
        return 9;
    const int32_t city = table->GetCityLevel(regionUID);
    const int32_t harbor = table->GetHarborLevel(regionUID);
    // Rules 0 and 6 both need a city, and rule 0 needs level 2 or more. A level 1 city therefore
    // serves rule 6 but not rule 0, with the same code for both failures.
    if ((def.BuildRule == 0 || def.BuildRule == 6) && city <= 0) return 10;
    if (def.BuildRule == 0 && city <= 1) return 10;
    if (def.BuildRule == 1 && harbor <= 0) return 11;
    if (wild && city > 0) return 12;
    // 13: a capital-bound definition is raised only in a capital of the owner.
    if (def.BuildRule == 7 && !(rc->Owner && rc->Owner->IsCapital(regionUID))) return 13;
    if (def.BuildRule == 4 && table->GetStrategicValue(this, regionUID, false) == 0) return 14;
    // Code 15 is shared by rules 2, 8 and 9, so the code alone does not tell which condition was
    // missed.
    if (def.BuildRule == 2 && rc->WSUProd <= 0) return 15;
    if (def.BuildRule == 8 && (city <= 0 || (rc->TransportLvl != 3 && rc->TransportLvl != 4)))
        return 15;
    if (def.BuildRule == 9 && table->GetFortLevel(regionUID) <= 0) return 15;
    if (def.BuildRule == 3 && (harbor <= 0 || rc->WSUProd <= 0)) return 16;
    // 17: the structures the definition needs, finished.
    {
        // The structures are read from the region's owner, not from this faction, since under
        // build rule 5 the two may differ. Without an owner every attribute counts as 0.
        const TRegion* record = rc->Owner ? rc->Owner->Regions.Find(regionUID) : nullptr;
        auto best = [&](const std::string& attribute) {
            return record ? record->Structures.GetMaxAttribValue(attribute, true) : 0;
        };
        const TModel* first = def.GetFirstModel();
        // With the setting at 2, every definition whose first model is of kind 2 needs the naval
        // building attribute, even if its own list of needs does not name it.
        if (s.bldNavalBaseNeeds == 2 && first && first->Kind == 2 && best("*NavalBuild*") <= 0)
            return 17;
        // Each entry is an attribute name with an optional level after a blank: "*NavalBuild* 2"
        // asks for level 2, and the name alone asks for level 1. All entries must be met, and
        // empty ones are ignored.
        const int32_t entries = CountFields(def.BuildAttributes, '|');
        for (int32_t e = 1; e <= entries; ++e) {
            const std::string entry = plat::trim(ExtractField(def.BuildAttributes, e, '|', true));
            if (entry.empty()) continue;
            const size_t blank = entry.find(' ');
            const std::string name = entry.substr(0, blank);
            const int32_t level = blank == std::string::npos
                                      ? 1
                                      : StrToIntSafe(plat::trim(entry.substr(blank)), true, 1);
            if (best(name) < level) return 17;
        }
    }
    // An empty population blocks only definitions that cost conscripts; the others can still be
    // raised there.
    if (s.rulSocialMode >= 1 && rc->Population == 0) {
        TAssets cost;
        def.GetCost(100, cost);
        if (cost.Conscript > 0) return 18;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Pool changes

void TFaction::ChangeForcePool(int32_t unitDefUID, int32_t delta) {
    // A reduction of something not in the pool is ignored before the text and the caches are
    // touched.
    if (!ForcePool.ContainsKey(unitDefUID) && delta < 1) return;
    // The change is added to the entry, and an entry falling below 1 disappears: 3 with a change
    // of -5 leaves no key at all.
    ForcePool.SetValue(unitDefUID, delta, true, true);
    // The text is the form the pool is read back from, so each change has to be written to it at
    // once or ReadForcePool would undo it.
    texts_[ftForcePool] = ForcePool.Serialize();
    ClearBuildTestCaches();
}

// Replaces the value instead of adding to it. A value below 1 removes an existing entry, and for a
// definition without one it does nothing.
void TFaction::SetForcePool(int32_t unitDefUID, int32_t value) {
    if (!ForcePool.ContainsKey(unitDefUID) && value < 1) return;
    ForcePool.SetValue(unitDefUID, value, false, true);
    texts_[ftForcePool] = ForcePool.Serialize();
    ClearBuildTestCaches();
}

// Adding each entry back into an emptied pool merges repeated keys, which UpgradePoolGeneration
// can leave behind. The recruitment caches are not cleared here, so that is left to the caller.
void TFaction::NormalizeForcePool() {
    TDoubleList copy;
    copy.CopyFrom(ForcePool, true);
    ForcePool.Clear();
    for (int32_t i = 0; i < copy.Count(); ++i)
        ForcePool.SetValue(copy.Keys.Items(i), copy.Values.Items(i), true, true);
    texts_[ftForcePool] = ForcePool.Serialize();
}

// Returns false and changes nothing when the old definition has no pool, the count is 0 or both
// definitions are the same. Otherwise the moved part is added to what the new definition already
// has.
bool TFaction::ChangePoolUnitType(int32_t oldUnitDefUID, int32_t newUnitDefUID, int32_t count) {
    const int32_t held =
        ForcePool.ContainsKey(oldUnitDefUID) ? ForcePool.GetValue(oldUnitDefUID) : 0;
    if (held <= 0 || count == 0 || oldUnitDefUID == newUnitDefUID) return false;
    // A negative count, or one reaching the held number, moves everything. With 5 held, a count of
    // 2 leaves 3 behind and a count of 8 moves all 5.
    const int32_t moved = count < 0 || held <= count ? held : count;
    if (moved == held)
        ForcePool.Delete(ForcePool.IndexOfKey(oldUnitDefUID));
    else
        ForcePool.SetValue(oldUnitDefUID, held - moved, false, true);
    ForcePool.SetValue(newUnitDefUID, moved, true, true);
    texts_[ftForcePool] = ForcePool.Serialize();
    // The ratio is carried over even when only a part moves, so both definitions then share the
    // same one.
    CarryAIPoolRatio(oldUnitDefUID, newUnitDefUID);
    ClearBuildTestCaches();
    return true;
}

// Makes the target read the same ratio as the source. An explicit ratio is copied and stays with
// the source too; if the source has none, the target's own entry is removed so that both fall back
// to the default.
void TFaction::CarryAIPoolRatio(int32_t fromUnitDefUID, int32_t toUnitDefUID) {
    TDoubleList ratios = GetAIPoolRatios();
    const int32_t from = ratios.IndexOfKey(fromUnitDefUID);
    if (from >= 0) {
        ratios.SetValue(toUnitDefUID, ratios.Values.Items(from), false, true);
    } else {
        // No entry reads as 100 per definition; writing an explicit 100
        // would add a key the family-keyed reader takes for a family.
        const int32_t to = ratios.IndexOfKey(toUnitDefUID);
        // Neither definition has an entry, so they already agree and the text is left alone.
        if (to < 0) return;
        ratios.Delete(to);
    }
    texts_[ftAIPoolRatios] = ratios.Serialize();
}

// The flag only chooses which upgrade field of the definition is followed; the work is done by the
// overload below.
bool TFaction::UpgradePoolGeneration(const std::string& generation, bool byTechnology) {
    return UpgradePoolGeneration(generation,
                                 byTechnology ? &TUnitDef::TechAutoUpg : &TUnitDef::TrainAutoUpg);
}

// The member pointer names the field that holds the UID of the successor. The result tells whether
// an entry of that generation was found, which is also true when none of them had a usable
// successor.
bool TFaction::UpgradePoolGeneration(const std::string& generation, int32_t TUnitDef::*target) {
    bool matched = false;
    // From the last entry to the first, so that when two definitions turn
    // into one target, the ratio of the earlier entry is the one kept.
    for (int32_t i = ForcePool.Count(); i-- > 0;) {
        const TUnitDef* def = UnitDefs().At(ForcePool.Keys.Items(i));
        if (!def || def->PoolGeneration != generation) continue;
        matched = true;
        const int32_t next = def->*target;
        // An entry without a successor, or with one that does not exist, keeps its definition.
        if (next == -1 || !UnitDefs().At(next)) continue;
        // The key is replaced in place, which keeps the order and the positions for the loop. It
        // may leave two entries with one key until they are merged after the loop.
        ForcePool.Keys.Put(i, next);
        CarryAIPoolRatio(def->UID, next);
    }
    // Two generations may now share a definition: merged.
    if (matched) NormalizeForcePool();
    ClearBuildTestCaches();
    return matched;
}

// The raw pool value is the weight of the draw, without modifiers and without subtracting existing
// units. The attribute may stand on the first model or on the definition itself, and null is
// returned when nothing matches.
const TUnitDef* TFaction::DrawPoolUnitDef(const std::string& attribute) {
    TRandomBag bag;
    for (int32_t i = 0; i < ForcePool.Count(); ++i) {
        const TUnitDef* def = UnitDefs().At(ForcePool.Keys.Items(i));
        const int32_t pool = ForcePool.Values.Items(i);
        if (!def || pool <= 0) continue;
        const TModel* first = def->ModelCounts.Count() > 0 ? def->GetFirstModel() : nullptr;
        if ((first && first->HasAttribute(attribute)) || def->HasAttribute(attribute))
            bag.Add(def->UID, pool, true);
    }
    return bag.Count() > 0 ? UnitDefs().At(bag.Draw(false, false)) : nullptr;
}

// More than a query: it also resets wrong areas in the shared definitions and removes entries from
// the force pool that the faction can no longer raise. Callers should expect the pool, its text
// and the caches to change.
void TFaction::GetUnitsCurrentForcePool(TDoubleList& out, bool ignoreMobilize) {
    out.Clear();
    const TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    auto ownsInArea = [&](int32_t areaUID) {
        const TArea* area = Areas().At(areaUID);
        if (!area || !table) return false;
        for (int32_t r = 0; r < table->Count(); ++r) {
            const TRegionCmn* rc = table->Get(r);
            if (rc && rc->Owner == this && area->ContainsRegion(r)) return true;
        }
        return false;
    };
    // Pool order, read from a copy: a dropped entry leaves the pool.
    TDoubleList pool;
    pool.CopyFrom(ForcePool, true);
    for (int32_t i = 0; i < pool.Count(); ++i) {
        TUnitDef* def = UnitDefs().At(pool.Keys.Items(i));
        if (!def) continue;
        const int32_t after = GetForcePool(*def, ignoreMobilize);
        // An unlimited pool of 999 is passed on as it is. Any other pool is reduced by the units
        // that exist, and nothing is listed when none are left.
        const int32_t available = after == 999 ? 999 : after - GetUnitDefCount(def->UID);
        if (available <= 0) continue;
        // Values below -1 are not valid in either area field, so they are logged and set to -1,
        // meaning no area. The definition is shared, so the message does not come back for it.
        for (int32_t TUnitDef::*field : {&TUnitDef::Area, &TUnitDef::AltArea}) {
            if (def->*field >= -1) continue;
            AddToLog(
                {"TFaction.GetUnitsCurrentForcePool", "Unit Def", def->UID, def->Name,
                 field == &TUnitDef::Area ? "has an incorrect area" : "has an incorrect altarea"},
                lsError, loPadFirst, MainChannel);
            def->*field = -1;
        }
        // In a colonial area only the master of its capital, holding at
        // least status 1 there, may raise the definition; anywhere, the
        // faction must hold a region of the area.
        if (def->Area != -1) {
            // An area that is not colonial, or a game without the colonial rule, gives null here
            // and passes the master test. The ownership test below applies in either case.
            const TColonialArea* colonial =
                Settings().rulColonialMode > 0 && Game && Game->ColonialModule
                    ? Game->ColonialModule->GetByAreaUID(def->Area)
                    : nullptr;
            const bool colonialMaster = !colonial || (colonial->GetCapitalColMaster() == this &&
                                                      colonial->GetCapitalColStatus() >= 1);
            if (!colonialMaster || !ownsInArea(def->Area)) {
                // A change of -1000 takes any entry up to 1000 below 1, which deletes it. This
                // shortens ForcePool while the loop runs, and that is why the loop walks over the
                // copy.
                ChangeForcePool(def->UID, -1000);
                continue;
            }
        }
        out.Add(def->UID, available);
    }
}

// Adds up the weights of this faction's units still being built in the region; finished units and
// those of other factions take no room. A domain of -1 counts all domains.
int32_t TFaction::GetBuildCapacityUsed(int32_t regionUID, int32_t domain) const {
    const TRegion* record = Regions.Find(regionUID);
    if (!record) return 0;
    int64_t sum = 0;
    for (int32_t g = 0; g < record->Groups.Count(); ++g) {
        const TGroup* group = record->Groups.Get(g);
        if (!group || group->FactionUID != GetUID()) continue;
        for (int32_t u = 0; u < group->Count(); ++u) {
            const TUnit* unit = group->Get(u);
            const TUnitDef* def = unit ? unit->GetUnitDef() : nullptr;
            if (!def || !unit->IsBuilding()) continue;
            if (domain != -1 && def->GetFirstModelDomain() != domain) continue;
            sum += def->BuildWeight;
        }
    }
    return Saturate32(sum);
}

// ---------------------------------------------------------------------------
// Costs

void TFaction::ApplyModelCostMods(const TModel& model, TAssets& cost) const {
    const int32_t family = model.Family;
    auto mod = [&](int32_t code) { return FM_GetFacModValue(code, family); };
    // The change is applied to the full value and rounded half to even, so a value of 10 with 25
    // percent is 12.5 and becomes 12.
    auto scaled = [](int32_t value, int32_t percent) {
        return Saturate32(static_cast<int64_t>(
            RoundHalfEven(static_cast<double>(value) * (100.0 + percent) / 100.0)));
    };
    // Money takes the percentage first and the fixed amount after it, so the fixed part is not
    // scaled. The floor of 0 keeps a large reduction from turning into a gain.
    cost.Money = std::max(0, SaturatingAdd(scaled(cost.Money, mod(82)), mod(248)));
    // Days work the other way round, with the fixed amount first: 10 days with 2 added and 50
    // percent off give 6, where the order used for money would give 7.
    cost.Day = scaled(SaturatingAdd(cost.Day, mod(84)), mod(83));
    cost.Goods = std::max(0, SaturatingAdd(scaled(cost.Goods, mod(85)), mod(250)));
    cost.WarSupply = std::max(0, SaturatingAdd(cost.WarSupply, mod(249)));
}

// With useOverride the price is that of the model this faction has upgraded to, and the modifiers
// then use that model's family. The stored cost is copied, so the shared model is not changed.
void TFaction::GetModelCost(const TModel& model, bool useOverride, TAssets& out) const {
    const TModel& m = useOverride ? GetUpgradedModel(model) : model;
    out = m.Cost;
    // Inflation raises the money before the modifiers scale it.
    out.Money = AddPercent(out.Money, GetInflation());
    ApplyModelCostMods(m, out);
}

// Sets three percentages, 100 meaning no change, from how far the pool is used up. GetUnitDefCost
// applies them to the finished sum.
void TFaction::GetVariableCostFactors(const TUnitDef& def, int32_t& manpower, int32_t& material,
                                      int32_t& money) const {
    manpower = material = money = 100;
    if (!Settings().rulVariableUnitCost) return;
    // One unit is left out of the count. With 5 units and a pool of 10 the ratio is 4 / 10, which
    // falls in the second band.
    const int32_t built = std::max(0, GetUnitDefCount(def.UID) - 1);
    const int32_t pool = GetForcePool(def, false);
    // Nothing built and nothing in the pool: the cheapest band, not 0/0.
    const double ratio =
        std::max(built, pool) > 0 ? static_cast<double>(built) / std::max(built, pool) : 0.0;
    int32_t code = 0;
    // The outer bands have to be tested before the inner ones, since a ratio of 0.9 also passes
    // the test for 0.6. Between 0.4 and 0.6 the factors stay at 100. An unlimited pool of 999
    // gives a small ratio and so usually the first band.
    if (ratio <= 0.2)
        code = 239;
    else if (ratio <= 0.4)
        code = 236;
    else if (ratio >= 0.8)
        code = 233;
    else if (ratio >= 0.6)
        code = 230;
    else
        return;
    const TModel* first = def.GetFirstModel();
    const int32_t family = first ? first->Family : -1;
    // The three codes of a band lie side by side: money one below the chosen code, manpower on it
    // and material one above. For the first band these are 238, 239 and 240.
    manpower = FM_GetFacModValue(code, family) + 100;
    money = FM_GetFacModValue(code - 1, family) + 100;
    material = FM_GetFacModValue(code + 1, family) + 100;
}

void TFaction::GetUnitDefCostList(const TUnitDef& def, TDoubleList& out) const {
    TAssets cost;
    GetUnitDefCost(def, cost);
    AssetsToDoubleList(cost, out, true);
}

// Adds up the costs of all models, then applies the pool usage factors and last the AI reduction.
// The order matters because each step rounds what the one before left.
void TFaction::GetUnitDefCost(const TUnitDef& def, TAssets& out) const {
    ClearAssets(out);
    int32_t days = 0;
    const TDoubleList models = GetUpgradedModelList(def);
    for (int32_t i = 0; i < models.Count(); ++i) {
        const TModel* m = Models().Find(models.Keys.Items(i));
        const int32_t count = models.Values.Items(i);
        if (!m || count <= 0) continue;
        TAssets one;
        // The list already holds the upgraded models, so the override is off; otherwise the
        // upgrade would be looked up a second time.
        GetModelCost(*m, false, one);
        for (int32_t f = 0; f < AssetCount; ++f)
            out[f] =
                Saturate32(static_cast<int64_t>(out[f]) + static_cast<int64_t>(one[f]) * count);
        // Models are built side by side, so the slowest one sets the time: models of 30 and 50
        // days take 50, not 80.
        days = std::max(days, one.Day);
    }
    int32_t manpower = 100, material = 100, money = 100;
    GetVariableCostFactors(def, manpower, material, money);
    auto apply = [](int32_t& field, int32_t factor) {
        if (factor != 100) field = RoundHalfEven(static_cast<double>(field) * factor / 100.0);
    };
    apply(out.Conscript, manpower);
    apply(out.Officer, manpower);
    apply(out.Money, money);
    apply(out.Capital, money);
    apply(out.WarSupply, material);
    apply(out.Steel, material);
    apply(out.Goods, material);
    // AI levels 2, 3 and 4 pay 80, 65 and 50 percent. Other levels pay the full price.
    const int32_t level = GetAILevel();
    if (level >= 2 && level <= 4) {
        static constexpr double scale[] = {0.8, 0.65, 0.5};
        ScaleAssets(out, false, scale[level - 2]);
    }
    // Written last, so the summing and the AI scaling above have no effect on the number of days.
    out.Day = days;
}

// ---------------------------------------------------------------------------
// Building

TUnit* TFaction::RecruitUnit(int32_t regionUID, int32_t unitDefUID, bool pay) {
    // Only the definition, the region number and the cost are checked here. Whether the region
    // allows the unit is the caller's question to CanRecruitInRegion, which has to come first.
    const TUnitDef* def = UnitDefs().At(unitDefUID);
    if (!def || regionUID < 0 || regionUID >= RegionDefs().Count()) {
        AddToLog({"TFaction.RecruitUnit", "Unit Def or region unknown:", unitDefUID, regionUID},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    TAssets cost;
    if (pay) {
        GetUnitDefCost(*def, cost);
        // The means are tested before anything is created but paid only once the unit is complete,
        // so a failed creation costs nothing.
        if (!CanChangeAssets(cost, 0)) return nullptr;
    }
    // Groups are kept apart by kind: a first model of kind 2 goes to a group of kind 2, everything
    // else to kind 0.
    const int32_t kind = def->GetFirstModelKind() == 2 ? 2 : 0;
    TGroup* target = nullptr;
    if (const TRegion* record = Regions.Find(regionUID))
        for (int32_t g = 0; g < record->Groups.Count() && !target; ++g) {
            TGroup* cand = record->Groups.Get(g);
            if (!cand || cand->FactionUID != GetUID() || cand->GetKind() != kind || cand->IsFull())
                continue;
            // A group made up entirely of new recruits is passed over. An empty group, or one with
            // at least one older unit, is accepted, and the first that fits is used.
            bool allNew = cand->Count() > 0;
            for (int32_t u = 0; u < cand->Count() && allNew; ++u)
                allNew = cand->Get(u)->IsNewRecruit();
            if (!allNew) target = cand;
        }
    // Remembers that the group was made here, so that a failure removes only a new group and never
    // one that already stood in the region.
    bool made = false;
    if (!target) {
        target = CreateGroup(regionUID, -2, forcestext::GenName, 2, kind);
        if (!target) return nullptr;
        made = true;
        const TRegion* record = Regions.Find(regionUID);
        if (kind == 0 && record && record->GetCityScape()) target->SetInStructure(1);
    }
    TUnit* u = target->CreateUnit(def->UID, -2, 0, forcestext::GenName);
    // A unit without its elements is of no use, so a half-made one is deleted first and then the
    // group, if it was made for it.
    if (!u || !u->CreateSubUnitsFromDef(-1, -1, 0, -1)) {
        if (u) target->DeleteUnit(u, false);
        if (made) KillGroup(target, true);
        return nullptr;
    }
    if (pay) PayAssets(cost, 0, false, false);
    // A lone leader is available at once; other units are marked as new and under construction,
    // which makes them count in GetBuildCapacityUsed.
    if (!u->IsLoneLeader()) {
        u->NewRecruit = 1;
        u->SupplyMark = 1;  // supplied first, before the turn's other units
        u->SetBuildFlag(true);
    }
    target->Update(4);
    // The new unit uses up pool and building room, so stored answers for this and other regions no
    // longer hold.
    ClearBuildTestCaches();
    return u;
}

namespace {

// What the region selector looks for under each build rule.
std::string buildRegionCriteria(int32_t buildRule) {
    // The text only steers which regions the selector offers; CanRecruitInRegion still decides.
    // Rules 8 and 9 have no case of their own and fall to the default, so their draws can more
    // often be refused.
    switch (buildRule) {
        case 0:
            return "OwnedCities;NotEnemy;Squared";
        case 1:
            return "OpenHarbor;NotEnemy;Squared";
        case 2:
            return "WarSupplies;NotEnemy;Squared";
        case 3:
            return "OpenHarborWSU;NotEnemy;Squared";
        case 5:
            return "WildTerrains;NotEnemy";
        case 6:
            return "OwnedCitiesEmptyFirst;NotEnemy";
        case 4:
        case 7:
            return "OwnedObjCities;NotEnemy";
        default:
            return "NotEnemy";
    }
}

}  // namespace

// Returns a region that has passed CanRecruitInRegion, or -1. A definition without areas looks
// only among the faction's objectives, one with areas only there and, under build rule 7, in the
// capital.
int32_t TFaction::ChooseBuildRegion(const TUnitDef& def) {
    if (def.Area == -1 && def.AltArea == -1) {
        const bool ship = def.GetFirstModelKind() == 2;
        TRandomBag bag;
        for (int32_t i = 0; i < Objectives.Count(); ++i) {
            const int32_t region = Objectives.Keys.Items(i);
            const TRegion* record = Regions.Find(region);
            if (!record || record->IsEnemyControlled(true, false)) continue;
            // A ship needs a working harbor, so objectives without one are dropped before the
            // draw.
            if (ship && record->HarborOperating == 0) continue;
            // The value of the objective is its weight, raised to at least 1 so that an objective
            // worth 0 can still be drawn.
            bag.Add(region, std::max(1, Objectives.Values.Items(i)), false);
        }
        // Refused regions are not the end: the draw goes on until a region passes or the bag is
        // empty.
        while (bag.Count() > 0) {
            const int32_t region = bag.Draw(true, true);
            if (CanRecruitInRegion(region, def) == 0) return region;
        }
        return -1;
    }
    // The build rule 7 capital, then up to four draws of the region
    // selector: two in the area, two in the alternative area.
    if (def.BuildRule == 7) {
        const TRegion* capital = GetCapital(true, true);
        if (capital && CanRecruitInRegion(capital->UID, def) == 0) return capital->UID;
    }
    // If only one of the areas is set it stands in for the other, so all four draws go to that
    // area.
    const int32_t area = def.Area != -1 ? def.Area : def.AltArea;
    const int32_t alt = def.AltArea != -1 ? def.AltArea : area;
    if (RegionSelectService().SelectRegInArea) {
        const std::string criteria = buildRegionCriteria(def.BuildRule);
        for (const int32_t areaUID : {area, area, alt, alt}) {
            const int32_t region = SelectRegionInArea(*this, areaUID, criteria);
            if (region >= 0 && CanRecruitInRegion(region, def) == 0) return region;
        }
        // The draws may miss a region that would have passed, so -1 here does not prove that none
        // exists. HasBuildRegion gives the exhaustive answer.
        return -1;
    }
    // Without the selector: the areas' regions in UID order.
    for (int32_t areaUID : {area, alt}) {
        const TArea* a = areaUID >= 0 ? Areas().At(areaUID) : nullptr;
        if (!a) continue;
        for (int32_t r = 0; r < RegionDefs().Count(); ++r)
            if (a->ContainsRegion(r) && CanRecruitInRegion(r, def) == 0) return r;
    }
    return -1;
}

// Follows the same paths as ChooseBuildRegion but tests every region in turn without drawing, so
// it uses up no random numbers. When it returns true, the four draws of the selector can still
// come back empty.
bool TFaction::HasBuildRegion(const TUnitDef& def) {
    if (def.Area == -1 && def.AltArea == -1) {
        const bool ship = def.GetFirstModelKind() == 2;
        for (int32_t i = 0; i < Objectives.Count(); ++i) {
            const int32_t region = Objectives.Keys.Items(i);
            const TRegion* record = Regions.Find(region);
            if (!record || record->IsEnemyControlled(true, false)) continue;
            if (ship && record->HarborOperating == 0) continue;
            if (CanRecruitInRegion(region, def) == 0) return true;
        }
        return false;
    }
    if (def.BuildRule == 7) {
        const TRegion* capital = GetCapital(true, true);
        if (capital && CanRecruitInRegion(capital->UID, def) == 0) return true;
    }
    for (const int32_t areaUID : {def.Area, def.AltArea}) {
        const TArea* a = areaUID >= 0 ? Areas().At(areaUID) : nullptr;
        if (!a) continue;
        for (int32_t i = 0; i < a->Count(); ++i)
            if (CanRecruitInRegion(a->Items(i), def) == 0) return true;
    }
    return false;
}

// Fills the list with the regions where the definition may be raised and from which the
// destination can be reached, cheapest path first, and returns their number. Temporary groups are
// placed on the map to measure the paths.
int32_t TFaction::CalcListRecruitRegions(const TUnitDef& def, int32_t destination, TDoubleList& out,
                                         bool useRiver) {
    out.Clear();
    // Kept up to date only for the log, so a caught exception can be tied to the stage or region
    // it came from.
    std::string step = "Map & assets";
    std::vector<std::pair<int32_t, int32_t>> found;  // cost, region
    // The probes go on every path, exceptions included.
    struct TProbes {
        TFaction& owner;
        std::vector<int32_t> uids;
        ~TProbes() {
            for (const int32_t uid : uids)
                if (TGroup* g = owner.GetGroupByUID(uid)) owner.KillGroup(g, false);
        }
    } probes{*this, {}};
    try {
        const int32_t landAsset = GetSupplyNetworkUnitUID();
        // Without a naval asset the land asset is used for both probes, so the method can still
        // run.
        int32_t navalAsset = GetNavalUnitUID();
        if (navalAsset == -1) navalAsset = landAsset;
        if (landAsset < 0 || !UnitDefs().At(landAsset)) {
            if (Settings().FullDebug)
                AddToLog({"Error on Full Debug only: There is no defined Asset Unit, so "
                          "pathfinding can't be done."},
                         lsError, loPadFirst, MainChannel);
            return 0;
        }
        auto probe = [&](int32_t asset, const char* name) -> TGroup* {
            TGroup* g = CreateSingleUnitGroup(destination, asset, false, false);
            if (!g) return nullptr;
            // The UID is noted before the probe is checked, so an incomplete group is removed as
            // well.
            probes.uids.push_back(g->UID);
            if (g->Count() == 0 || g->Get(0)->Count() == 0) return nullptr;
            g->Get(0)->SetName(name);
            g->Get(0)->Get(0)->TransportElement = 1;
            return g;
        };
        step = "Create PF Land";
        TGroup* land = probe(landAsset, "RecruitmentLandPFUnit");
        step = "Create PF Nav";
        TGroup* naval = probe(navalAsset, "RecruitmentNavPFUnit");
        if (!land || !naval) return 0;
        const int32_t landUID = land->UID, navalUID = naval->UID;
        // The candidates: near the destination, then further, then all.
        std::vector<int32_t> candidates;
        // With a maximum depth of 10 this looks 5 deep first and 10 deep only if no region with a
        // record was found. The search widens for lack of records, not because candidates fail the
        // recruitment test.
        for (const int32_t depth :
             {Settings().sysRegMaxListDepth / 2, Settings().sysRegMaxListDepth}) {
            TIntList near;
            RegionDefs().GetRegionsList(destination, near, depth, true, nullptr);
            for (const int32_t r : near)
                if (Regions.Find(r)) candidates.push_back(r);
            if (!candidates.empty()) break;
        }
        if (candidates.empty())
            for (int32_t i = 0; i < Regions.Count(); ++i) candidates.push_back(Regions.Get(i)->UID);
        const bool ship = def.GetFirstModelKind() == 2;
        for (const int32_t r : candidates) {
            if (!RegionDefs().IsLand(r) || CanRecruitInRegion(r, def) != 0) continue;
            step = "Pathing " + std::to_string(r);
            // The probe is looked up by UID for each candidate, so one that has disappeared is
            // skipped instead of being used through an old pointer.
            TGroup* g = GetGroupByUID(ship ? navalUID : landUID);
            TRegion* at = Regions.Fetch(r, true);
            if (!g || !at) continue;
            at->PlaceGroup(g, false);
            TSubUnit* element = g->Get(0)->Get(0);
            // The land probe may use rail, and rivers only on request; a ship uses neither. Both
            // flags are set before the path is measured because they affect what it can cross.
            element->RailCapable = ship ? 0 : 1;
            element->RiverCapable = !ship && useRiver ? 1 : 0;
            // Raising the unit at the destination itself costs nothing and needs no path.
            if (r == destination) {
                found.emplace_back(0, r);
            } else if (g->PathExists(destination, true, true, 0)) {
                found.emplace_back(g->GetPathCost(true, 0), r);
            }
            // Cleared so that the next candidate does not start with the path of this one.
            g->Path.Clear();
        }
    } catch (const std::exception& e) {
        // The regions found before the exception are kept and still returned, sorted as usual.
        AddToLog({"TFaction.CalcListRecruitRegions", "Exception caught:", e.what(), "Step:", step},
                 lsError, loPadFirst, MainChannel);
    }
    // Pairs compare by cost first and region second, so equal costs come out in region order and
    // the result does not depend on the search order.
    std::sort(found.begin(), found.end());
    for (const auto& [cost, region] : found) out.Add(region, cost);
    return out.Count();
}

namespace {

// The '|'-separated attributes, each a name with an optional minimum level
// after a blank; a definition matches one when its attributes name it
// (letter case aside). No attributes: every definition matches.
bool matchesAttributes(const TUnitDef& def, const std::string& attributes) {
    const std::vector<std::string> wanted = SplitFieldsMerged(attributes, '|');
    if (wanted.empty()) return true;
    const std::string own = plat::asciiLower(def.Attributes);
    for (const std::string& entry : wanted) {
        // The level after the blank is cut off and plays no part in the match. The name is
        // searched for as a piece of text, so it also matches inside a longer attribute.
        const std::string name = plat::asciiLower(plat::trim(entry.substr(0, entry.find(' '))));
        if (!name.empty() && own.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Puts one lot per available unit into a bag, draws until the requested share is reached and
// raises each unit in a region picked by ChooseBuildRegion. Nothing is paid for these units.
int32_t TFaction::Mobilize(int32_t percent, const std::string& attributes, bool atLeastOne) {
    TDoubleList buildable;
    // The peacetime block on mobilization definitions is ignored here, so they can be raised even
    // without a war.
    GetUnitsCurrentForcePool(buildable, true);
    TRandomBag bag;
    int64_t officers = 0;
    for (int32_t i = 0; i < buildable.Count(); ++i) {
        const TUnitDef* def = UnitDefs().At(buildable.Keys.Items(i));
        if (!def || !matchesAttributes(*def, attributes)) continue;
        // The cap keeps an unlimited pool of 999 from filling the bag and crowding out the others.
        // One lot per unit means that definitions with more units left are drawn more often.
        const int32_t copies = std::min(256, buildable.Values.Items(i));
        for (int32_t c = 0; c < copies; ++c) bag.Add(def->UID, 1, false);
        TAssets cost;
        GetUnitDefCost(*def, cost);
        // Counted once per definition, not once per available unit.
        officers += cost.Officer;
    }
    if (bag.Count() == 0) return 0;
    const int32_t raise = RoundHalfEven(static_cast<double>(bag.Count()) * percent / 100.0);
    if (!atLeastOne && raise <= 0) return 0;
    // At least 1, because the next step divides by it.
    const int32_t officerNeed =
        std::max(1, RoundHalfEven(static_cast<double>(officers) * percent / 100.0));
    // The more officers are in stock compared with the need, the better the units start, but never
    // above 4 levels. A stock of 90 against a need of 10 gives the root of 9, so 3 levels.
    const int32_t training = std::min(
        RoundHalfEven(
            std::sqrt(std::max(0.0, static_cast<double>(GetAssetStock(afOfficer))) / officerNeed)),
        4);
    int32_t raised = 0;
    // The first draw is always made: a raise rounding to 0 still raises one.
    while (bag.Count() > 0) {
        const TUnitDef* def = UnitDefs().At(bag.Draw(true, false));
        // A lot for which no region is found is used up without counting, and the next one is
        // drawn in its place.
        const int32_t region = def ? ChooseBuildRegion(*def) : -1;
        if (region >= 0) {
            ++raised;
            if (TUnit* u = RecruitUnit(region, def->UID, false))
                u->GrantXPLevels(training, false, false);
        }
        if (raised >= raise) break;
    }
    return 0;
}

// Draws units at random among those matching the attributes, refunds each and removes it. The
// result is the number actually removed, also when an exception ends the work early.
int32_t TFaction::Demobilize(int32_t percent, const std::string& attributes) {
    int32_t removed = 0;
    try {
        TRandomBag bag;
        for (const auto& g : groups_)
            for (int32_t u = 0; u < g->Count(); ++u) {
                const TUnit* unit = g->Get(u);
                const TUnitDef* def = unit->GetUnitDef();
                if (def && matchesAttributes(*def, attributes)) bag.Add(unit->UID, 1, false);
            }
        // The share is rounded up or down at random, so small percentages have some effect on
        // small armies over time. It is capped at the number of units in the bag.
        const int32_t n =
            std::min(bag.Count(), RandomRound(static_cast<double>(percent) * bag.Count() / 100.0));
        for (int32_t i = 0; i < n && bag.Count() > 0; ++i) {
            // The bag holds UIDs, so a unit that is gone by the time it is drawn is skipped
            // without being counted.
            TUnit* unit = GetUnitByUID(bag.Draw(true, true));
            TGroup* g = unit ? unit->GetGroup() : nullptr;
            if (!g) continue;
            if (const TUnitDef* def = unit->GetUnitDef()) {
                TAssets cost;
                // Worked out while the unit still exists: with variable unit costs the price
                // depends on how many units there are, so deleting first would change the refund.
                GetUnitDefCost(*def, cost);
                AddAssets(cost);
            }
            const int32_t region = g->StartSubSpace;
            Events.MakeUnitDismissedEvent(unit->GetName(), region);
            g->DeleteUnit(unit, false);
            // A group that lost its last unit is removed, not left empty on the map.
            if (g->Count() > 0)
                g->Update(4);
            else
                KillGroup(g, true);
            ++removed;
        }
        ClearBuildTestCaches();
    } catch (const std::exception& e) {
        AddToLog({"TFaction.Demobilize", "Exception caught:", e.what()},
                 Settings().FullDebug ? lsCritical : lsInfo, loPadFirst, MainChannel);
    }
    return removed;
}

// The order of the list is its priority: capital, first two objectives, depot with a rank 3
// leader, third objective, depot with a marked leader, then further objectives. The end is cut off
// when the list is too long.
void TFaction::GetRallyPoints(TIntList& out, int32_t maxCount) {
    out.Clear();
    const TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    if (!table) return;
    auto listed = [&](int32_t r) { return out.IndexOf(r) >= 0; };
    const TRegion* capital = GetCapital(true, true);
    const int32_t capitalUID = capital ? capital->UID : -1;
    if (capital) out.Add(capitalUID);
    auto objective = [&](int32_t index) {
        return index < Objectives.Count() ? Objectives.Keys.Items(index) : -1;
    };
    auto addObjective = [&](int32_t index) {
        // The capital is excluded by name and not only through the list, and an objective must
        // still be held by the faction. A missing index gives -1 and adds nothing.
        const int32_t r = objective(index);
        if (r >= 0 && r != capitalUID && !listed(r) && table->IsHeldObjective(this, r, false))
            out.Add(r);
    };
    // The depot region whose stack is led by the most senior matching leader.
    auto bestDepot = [&](auto&& leaderFits) {
        // The lowest seniority number wins, and on a tie the first one found stays. Depots already
        // listed are left out, so the second call can bring in a different depot.
        int32_t best = -1, seniority = INT32_MAX;
        for (int32_t i = 0; i < Regions.Count(); ++i) {
            const TRegion* record = Regions.Get(i);
            if (!record || !record->GetDepot() || listed(record->UID)) continue;
            for (int32_t g = 0; g < record->Groups.Count(); ++g) {
                TGroup* group = record->Groups.Get(g);
                TSubUnit* leader =
                    group && group->FactionUID == GetUID() ? group->GetLeader() : nullptr;
                if (!leader || !leaderFits(*leader)) continue;
                if (leader->GetSeniority() < seniority) {
                    seniority = leader->GetSeniority();
                    best = record->UID;
                }
            }
        }
        if (best >= 0) out.Add(best);
    };
    addObjective(0);
    addObjective(1);
    bestDepot([](TSubUnit& l) { return l.GetLeaderRank() == 3; });
    addObjective(2);
    bestDepot([](TSubUnit& l) {
        const TModel* m = l.GetModel();
        return m && m->HasAttribute("*ActAsRallyPoint*");
    });
    // Stops early once enough points are listed. The steps before it do not look at the limit, and
    // for that reason the surplus is removed afterwards.
    for (int32_t i = 3; i <= 6 && out.Count() < maxCount; ++i) addObjective(i);
    while (out.Count() > std::max(0, maxCount)) out.Delete(out.Count() - 1);
}

// Averages the fill ratio of each definition, so a small pool weighs as much as a large one. With
// 2 of 4 and 6 of 6 units the result is 75 percent, not the 80 percent of the totals.
void TFaction::GetForcePoolFillRatios(int32_t& land, int32_t& naval) const {
    double sums[2] = {0, 0};
    int32_t counts[2] = {0, 0};
    const TListUnitDefs* defs = GameDB().UnitDefs.get();
    const TModels* models = GameDB().Models.get();
    for (int32_t i = 0; defs && models && i < ForcePool.Count(); ++i) {
        const TUnitDef* def = defs->At(ForcePool.Keys.Items(i));
        if (!def || def->ModelCounts.Count() == 0) continue;
        const int32_t pool = GetForcePool(*def, false);
        // An unlimited or empty pool has no meaningful ratio and would distort the average.
        if (pool <= 0 || pool == 999) continue;
        // Definitions made up only of support models are left out; a single other model is enough
        // to count.
        bool combat = false;
        for (int32_t k = 0; k < def->ModelCounts.Count() && !combat; ++k)
            if (const TModel* m = models->At(def->ModelCounts.Keys.Items(k)); m && !m->IsSupport)
                combat = true;
        if (!combat) continue;
        const TModel* first = models->At(def->ModelCounts.Keys.Items(0));
        // The first model decides the side: kind 0 is land, and every other kind or a missing
        // model goes to the naval figure.
        const int32_t side = first && first->Kind == 0 ? 0 : 1;
        sums[side] += static_cast<double>(GetUnitDefCount(def->UID)) / std::max(1, pool);
        ++counts[side];
    }
    // The divisor is at least 1, so a side without definitions gives 0.
    land = RoundHalfEven(sums[0] * 100.0 / std::max(1, counts[0]));
    naval = RoundHalfEven(sums[1] * 100.0 / std::max(1, counts[1]));
}

// ---------------------------------------------------------------------------
// Strategic redeployment

bool TFaction::CanRedeployGroupTo(TGroup& group, int32_t targetRegion) {
    // The cheap tests on rules, control, harbor and transport come first, and the path search with
    // a temporary group only when they leave the answer open.
    const TSettings& s = Settings();
    if (s.rulStratRedeploy != 2) return false;
    if (!CanStratRedeployGroup(&group) || targetRegion == group.StartSubSpace || group.Count() == 0)
        return false;
    TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    const TRegionCmn* target = table ? table->Get(targetRegion) : nullptr;
    if (!target) return false;
    if (table->GetFriendlyControl(this, targetRegion) < s.trsMinCtrlForRailMv) return false;
    // Only the first unit of the group is asked whether it may enter.
    if (!group.Get(0)->CanEnterRegion(targetRegion, true)) return false;
    const int32_t kind = group.GetKind();
    if (kind == 2 && table->GetHarborLevel(targetRegion) <= 0) return false;
    // A friend's region contested by factions at war with each other.
    if (!target->Structures.empty() && target->Owner && IsFriend(target->Owner) &&
        table->HasHostileGroups(targetRegion, false)) {
        const TRegion* ownerRecord = target->Owner->Regions.Find(targetRegion);
        if (ownerRecord && ownerRecord->IsEnemyControlled(true, false)) return false;
    }
    // Factions with an AI level above 0 stop here and need neither transport level nor a path.
    if (GetAILevel() > 0) return true;
    // A group made up wholly of domain 1 units needs no path within one grand area; a single other
    // unit sends the group on to the path test.
    bool allAir = true;
    for (int32_t i = 0; i < group.Count() && allAir; ++i) allAir = group.Get(i)->GetDomain() == 1;
    const TRegionDef* from = RegionDefs().Get(group.StartSubSpace);
    const TRegionDef* to = RegionDefs().Get(targetRegion);
    if (allAir && from && to && from->GrandArea == to->GrandArea) return true;
    if (kind == 0 && target->TransportLvl != 3 && target->TransportLvl != 4) return false;
    // The path test, with a one-unit stack of the rail (or naval) asset.
    const int32_t asset = kind == 0 ? GetRailAssetUnitUID() : GetNavalUnitUID();
    if (asset < 0) {
        AddToLog({"TFaction.CanRedeployGroupTo",
                  "Error on Full Debug only: There is no defined Asset Unit, so pathfinding can't "
                  "be done."},
                 s.FullDebug ? lsError : lsInfo, loPadFirst, MainChannel);
        return false;
    }
    // The probe starts in the region of the group, so the path found is the one the group would
    // take. The group itself is not moved or changed.
    TGroup* probe = CreateSingleUnitGroup(group.StartSubSpace, asset, false, false);
    if (!probe || probe->Count() == 0 || probe->Get(0)->Count() == 0) {
        if (probe) KillGroup(probe, false);
        return false;
    }
    const int32_t probeUID = probe->UID;
    TSubUnit* element = probe->Get(0)->Get(0);
    probe->Get(0)->SetName("StratRedeployUnit");
    element->RailCapable = kind == 0 ? 1 : 0;
    element->RiverCapable = 0;
    // The model is shared by all units that use it, so a change to its movement type has to be
    // undone before anything else reads it.
    TModel* model = Models().Find(element->ModelUID);
    const int32_t savedMoveType = model ? model->MoveType : 0;
    // The shared model's movement type and the probe go back on every path.
    struct TRestore {
        TFaction& owner;
        TModel* model;
        int32_t moveType;
        int32_t probeUID;
        ~TRestore() {
            if (model) model->MoveType = moveType;
            if (TGroup* g = owner.GetGroupByUID(probeUID)) owner.KillGroup(g, false);
        }
    } restore{*this, kind == 0 ? model : nullptr, savedMoveType, probeUID};
    // Changed only after the guard exists, so that every way out of the method puts the old value
    // back.
    if (kind == 0 && model) model->MoveType = 12;
    try {
        // The answer is worked out before the guard removes the probe, so the group is still there
        // while the path is searched.
        return probe->PathExists(targetRegion, false, false, 0);
    } catch (const std::exception& e) {
        AddToLog({"TFaction.CanRedeployGroupTo", "Exception caught:", e.what(), "Pathing"}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
}

// Moves just this unit: alone in its group it takes the group along, otherwise it is split off
// into a new one. No permission is checked here, so the caller does that beforehand.
bool TFaction::RedeployUnitToRegion(TUnit& unit, int32_t regionUID, int32_t days) {
    TGroup* from = unit.GetGroup();
    TRegion* target = regionUID >= 0 && regionUID < RegionDefs().Count()
                          ? Regions.Fetch(regionUID, true)
                          : nullptr;
    if (!from || from->FactionUID != GetUID() || !target) {
        AddToLog({"TFaction.RedeployUnitToRegion", "Unit (UID, Name):", unit.UID, unit.GetName(),
                  "can't be redeployed to region", regionUID},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    TGroup* moved = from;
    if (from->Count() > 1) {
        moved = CreateGroup(from->StartSubSpace, -2, forcestext::GenName, 1, from->GetKind());
        if (!moved) return false;
        // The new group keeps the entrenchment of the old one, so splitting does not change it.
        moved->Trench = from->Trench;
        // Ownership passes from the old group to this pointer and then to the new group. While it
        // is held here the unit belongs to no group, so every failure has to hand it back.
        std::unique_ptr<TUnit> taken = from->RemoveUnit(&unit);
        if (!taken || !moved->AddUnit(taken, 1)) {
            // Nothing may be lost: a refused unit goes back where it was.
            if (taken) from->AddUnit(taken, 1);
            KillGroup(moved, true);
            return false;
        }
        from->Update(4);
        moved->Update(4);
    }
    target->PlaceGroup(moved, true);
    // The movement code spends a unit's gathered days on its next step;
    // placing the stack started them at 0, so the journey leaves them owed.
    for (int32_t i = 0; i < moved->Count(); ++i) {
        TUnit* u = moved->Get(i);
        // Days become a debt: a journey of 3 days takes a unit from 0 to -3. A negative number of
        // days counts as 0 and cannot give extra movement.
        u->SetMoveDays(SaturatingAdd(u->MoveDays, -std::max(0, days)));
    }
    return true;
}

// Lists the units being built with the highest order key first; the stable sort leaves equal keys
// in the order of groups and units. The pointers are borrowed from the groups and are valid only
// as long as the units exist.
void TFaction::GetUnitsUnderConstruction(std::vector<TUnit*>& out) {
    out.clear();
    std::vector<std::pair<int64_t, TUnit*>> keyed;
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u)
            if (TUnit* unit = g->Get(u); unit->IsBuilding())
                keyed.emplace_back(g->UnitOrderKey(*unit), unit);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    for (const auto& entry : keyed) out.push_back(entry.second);
}

// Reads the text anew on each call and returns a separate list, so changing the result has no
// effect until it is written back to the text.
TDoubleList TFaction::GetAIPoolRatios() const {
    TDoubleList ratios;
    const std::string t = plat::trim(GetText(ftAIPoolRatios));
    if (!t.empty() && t != "NULL") ratios.UnSerialize(t, false);
    return ratios;
}

// Replaces the ratio for the key. A value below 1 removes the entry, which then reads as the
// default and not as 0.
void TFaction::SetAIPoolRatio(int32_t key, int32_t value) {
    TDoubleList ratios = GetAIPoolRatios();
    ratios.SetValue(key, value, false, true);
    texts_[ftAIPoolRatios] = ratios.Serialize();
}
