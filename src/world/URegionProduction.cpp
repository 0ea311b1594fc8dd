// What a region yields to the faction of the record: the assets produced
// each turn (money, war supply, conscripts, victory points, goods,
// diplomats), the supply, ammunition and power its structures produce, the
// supply its structures and countryside give to troops, what is left of
// the region's stocks once troops and structures are served, and the
// faction's views of the region's population.
#include <algorithm>
#include <cmath>
#include <optional>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// The fixed production percentages by AI level (100 for the others).
int32_t prdProductionFactor(int32_t aiLevel) {
    switch (aiLevel) {
        case 1:
            return 75;
        case 3:
            return 150;
        case 4:
            return 200;
        default:
            return 100;
    }
}

// Supply is raised less than production: 120 against 150 at level 3, and 150 against 200 at level
// 4. Level 1 is not cut here.
int32_t prdSupplyFactor(int32_t aiLevel) {
    return aiLevel == 3 ? 120 : aiLevel == 4 ? 150 : 100;
}

// An unknown kind gives 0 here, while the two helpers below take whatever is not 0 or 1 as power.
// Their callers therefore have to keep kind within 0 to 2.
int32_t prdStockOf(const TRegionCmn& r, int32_t kind) {
    return kind == 0 ? r.SupplyStock : kind == 1 ? r.AmmoStock : kind == 2 ? r.PowerStock : 0;
}

int32_t prdProdOf(const TStrucDef& d, int32_t kind) {
    return kind == 0 ? d.SupplyProd : kind == 1 ? d.AmmoProd : d.PowerProd;
}

int32_t prdWantOf(const TStrucDef& d, int32_t kind) {
    return kind == 0 ? d.SupplyWant : kind == 1 ? d.AmmoWant : d.PowerWant;
}

// Null while there is no game, so callers test the result before they use it.
TRegionCmns* prdTable() {
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Asset production

bool TRegion::IsCapitalRegion() const {
    const TFaction* f = GetFaction();
    return f && factionfacts::IsCapitalRegion(*f, UID);
}

namespace {

// The record yields only where the faction owns the region, it is not
// closed and the record holds a structure.
bool prdOwned(const TRegion& record) {
    const TRegionCmn* c = record.GetCommon();
    // The separate test of Owner keeps a record without a faction from matching a region without
    // an owner, since two null pointers compare equal.
    return c && c->Owner == record.GetFaction() && c->Owner && c->BlockState != 2 &&
           record.Structures.Count() > 0;
}

bool prdProducesThisTurn() {
    const TSettings& st = Settings();
    // With neither an index nor a frequency set, each turn produces. Otherwise the settings that
    // are present must both agree: with a frequency of 4, turn 8 of the year passes and turn 9
    // does not.
    if (st.aseTurnIndexProd == -1 && st.aseTurnFreqProd <= 0) return true;
    const TGameSim* game = GameSim();
    const int32_t index = TurnOfYear(game ? game->Turn : 1);
    if (st.aseTurnIndexProd != -1 && index != st.aseTurnIndexProd) return false;
    if (st.aseTurnFreqProd > 0 && index % st.aseTurnFreqProd != 0) return false;
    return true;
}

}  // namespace

// The structures' net outputs are summed first, then each asset gets its own set of cuts and is
// rounded once at the end. An exception is logged here and goes no further; the record then keeps
// the fields set up to that point.
void TRegion::GetAssetsProduction(bool gated, TAssets& record) {
    ClearAssets(record);
    try {
        if (!prdOwned(*this)) return;
        if (gated && !prdProducesThisTurn()) return;
        TFaction* f = GetFaction();
        TRegionCmn* common = GetCommon();
        const TSettings& st = Settings();
        const TAssetMercs& mercs = AssetMercs();
        double money = 0, conscripts = 0, wsu = 0, vp = 0, goods = 0, diplomats = 0;
        for (const auto& s : Structures.Items()) {
            // The full lists, made once for the six assets.
            const TDoubleList& outputs = s->GetOutputs(true);
            const TDoubleList& inputs = s->GetInputs(true);
            // The net can be negative when a structure takes in more than it gives out. A negative
            // asset index counts as an asset that does not exist and never reaches the lists.
            auto net = [&](int32_t merc) -> double {
                if (merc < 0) return 0;
                return static_cast<double>(outputs.GetValue(merc)) - inputs.GetValue(merc);
            };
            money += net(mercs.MoneyAsset);
            conscripts += net(mercs.ConscriptAsset);
            wsu += net(mercs.WSUAsset);
            vp += net(mercs.VPAsset);
            goods += net(mercs.MfgAsset);
            diplomats += net(mercs.DiplomatAsset);
        }
        const double morale = st.rulMoraleUsedSplProd ? f->GetMoraleEfficiency() : 100;
        // The setting is added to the loyalty before it serves as a percentage, so the factor can
        // pass 100: a loyalty of 90 with a setting of 20 yields 110 percent.
        const double loyalty = GetLoyalty() + st.aseLoyaltyModToProd;
        const double locked = st.aseProdCoefLocked;
        const int32_t aiFactor = prdProductionFactor(f->GetAILevel());
        const TStructure* harbour = GetHarbor();
        auto finish = [aiFactor](double v) { return RoundHalfEven(v * aiFactor / 100.0); };

        // Money and war supply: occupation, a harbour out of work and the
        // blockade percentage each cut them.
        auto chain = [&](double v) {
            // The cuts multiply. With locked at 25, 200 money falls to 50 under occupation and to
            // 12.5 when the harbour is out of work too, before blockade, morale and loyalty.
            if (Occupied) v = v * locked / 100.0;
            if (harbour && HarborOperating == 0) v = v * locked / 100.0;
            if (harbour) v = v * factionfacts::HarborProdPerc(*f) / 100.0;
            return v * morale / 100.0 * loyalty / 100.0;
        };
        double c = 1.0;
        if (IsCapitalRegion())
            c = static_cast<double>(factionfacts::GetObjectiveValue(*f, UID)) *
                st.aseCapCoeffMoney / 100.0;
        // The capital can raise money but never lower it. An objective value of 3 with a setting
        // of 50 gives 1.5; a value of 1 gives 0.5, which is lifted to 1. War supply does not get
        // this factor.
        c = std::max(c, 1.0);
        record.Money = finish(chain((common->MoneyProd + money) * c));
        record.WarSupply = finish(chain(common->WSUProd + wsu));

        // Conscripts: the best recruiting leader of the faction here helps.
        double v = common->ConsProd + conscripts;
        // The leader's bonus joins the sum before the cuts below, so occupation, morale and
        // loyalty reduce it as they do the structures' conscripts.
        if (TRegionCmns* table = prdTable())
            if (TSubUnit* leader = table->GetBestAbilityUnit(f->GetUID(), UID, 6)) {
                const TAbiSubU* abi = leader->GetBestAbility(6, AbiAnyAppliance);
                // A leader whose own ability cannot be read is logged, and the conscripts go on
                // without the bonus.
                if (!abi || !abi->Definition) {
                    AddToLog({"TRegion.GetAssetsProduction",
                              "While checking leader value: erroneous logic", leader->Name},
                             lsError, loPadFirst, MainChannel);
                } else if (const int32_t value = abi->Definition->GetParam(0); value != 0) {
                    const int32_t minCity = abi->Definition->GetParam(1);
                    const TStructure* city = GetCity();
                    const TUnit* unit = leader->GetUnit();
                    const TGroup* group = unit ? unit->GetGroup() : nullptr;
                    // Parameter 1 of the ability is the least city level. At 0 or below the bonus
                    // has no condition; above that the city must reach the level and the leader's
                    // group must stand inside the structure.
                    if (minCity <= 0 ||
                        (city && city->Level >= minCity && group && group->InStructure == 1))
                        v += value;
                }
            }
        // The cuts are for gains only. A net cost, say -10, is not made smaller by occupation or
        // poor morale, though the AI factor in finish still scales it. Money and war supply
        // differ: their chain cuts negative sums as well.
        if (v > 0 && Occupied) v = v * locked / 100.0;
        if (v > 0) v = v * morale / 100.0 * loyalty / 100.0;
        record.Conscript = finish(v);

        // Victory points: those of the region when the faction holds them,
        // and the class of an objective.
        if (TRegionCmns* table = prdTable()) {
            // Victory points skip morale, loyalty and the AI factor. The two parts are
            // independent: a region worth 4 that is also an objective of value 5 gives 4 + 2 = 6,
            // and an objective whose points the faction does not hold still gives its 2.
            if (table->GetVPOwner(UID) == f) record.VP = RoundHalfEven(common->VP + vp);
            if (factionfacts::IsObjective(*f, UID))
                record.VP += TRegionCmns::GetVPLevel(factionfacts::GetObjectiveValue(*f, UID));
        }

        v = goods;
        if (v > 0 && Occupied) v = v * locked / 100.0;
        if (v > 0) v = v * morale / 100.0 * loyalty / 100.0;
        record.Goods = finish(v);

        // Diplomats are spared the occupation cut that goods take just above.
        v = diplomats;
        if (v > 0) v = v * morale / 100.0 * loyalty / 100.0;
        record.Diplomat = finish(v);

        if (st.Verbosity_Econ &&
            (record.Money > 0 || record.WarSupply > 0 || record.Conscript > 0 || record.VP > 0 ||
             record.Goods > 0 || record.Diplomat > 0))
            AddToLog(
                {"Region", UID, Name, "produces", "Money", record.Money, "WSU", record.WarSupply,
                 "Conscripts", record.Conscript, "VP", record.VP, "Diplomats", record.Diplomat},
                lsInfo, loNone, MainChannel);
    } catch (const std::exception& e) {
        AddToLog({"TRegion.GetExternalAssetsProduction", "Exception caught:", e.what(), "Region",
                  UID, Name},
                 lsError, loPadFirst, MainChannel);
    }
}

void TRegion::GetCachedProduction(TAssets& record) {
    TAssets& cache = Extra().ProductionCache;
    // INT32_MIN in Money marks the cache as empty. It is filled ungated, so it holds what the
    // region yields in a producing turn, even when this turn is not one.
    if (cache.Money == INT32_MIN) GetAssetsProduction(false, cache);
    record = cache;
}

// ---------------------------------------------------------------------------
// Supply produced by the structures

void TRegion::GetSupplyProduction(TAssets& record) {
    // Totals per kind (0 supply, 1 ammunition, 2 power) are gathered over the structures, then cut
    // by blockade, pillage, morale, loyalty and AI level in that order. Rounding happens between
    // the steps, so changing their order can change results.
    ClearAssets(record);
    if (!prdOwned(*this)) return;
    TFaction* f = GetFaction();
    TRegionCmn* common = GetCommon();
    const TSettings& st = Settings();
    const TStructure* harbour = GetHarbor();
    std::array<double, 3> out{};
    // The stock excess walks every group's units: worked out only when a
    // structure that does not send asks for it.
    std::optional<std::array<int32_t, 3>> excessRead;
    auto excess = [&](int32_t k) {
        if (!excessRead) excessRead = {GetStockExcess(0), GetStockExcess(1), GetStockExcess(2)};
        return (*excessRead)[static_cast<size_t>(k)];
    };
    bool first = true;
    for (const auto& sp : Structures.Items()) {
        TStructure& s = *sp;
        // The region's own production rides on the first structure of the list, so that several
        // structures do not add it several times. The flag is used up before the tests below: when
        // that first entry is skipped, the region's own part is not added.
        const bool isFirst = first;
        first = false;
        if (st.rulEconomyMode == 2 && !s.IsActive()) continue;
        const TStrucDef* def = s.GetDefinition();
        if (!def) continue;
        // A structure below its sending level works only for local need: it adds a kind when the
        // region's stock of that kind falls short (excess below 0).
        const bool sends = s.Level >= def->MinLevelSend;
        if (&s == harbour) {
            if (HarborOperating != 1) continue;
            for (int32_t k = 0; k < 3; ++k)
                if (sends || excess(k) < 0)
                    out[static_cast<size_t>(k)] +=
                        static_cast<double>(prdProdOf(*def, k)) * s.Level;
            continue;
        }
        if (Occupied) continue;
        const double e = (!harbour || HarborOperating == 1) ? 100 : st.aseProdCoefLocked;
        for (int32_t k = 0; k < 3; ++k)
            if (sends || excess(k) < 0)
                out[static_cast<size_t>(k)] +=
                    RoundHalfEven(e * s.Level * prdProdOf(*def, k) / 100.0);
        if (isFirst) {
            out[0] += RoundHalfEven(e * common->SupplyProd / 100.0);
            out[1] += RoundHalfEven(e * common->AmmoProd / 100.0);
            out[2] += RoundHalfEven(e * common->PowerProd / 100.0);
        }
    }
    if (harbour)
        if (const TStrucDef* hd = harbour->GetDefinition();
            hd && harbour->Level >= hd->MinLevelSend)
            for (double& v : out)
                v = static_cast<double>(static_cast<int64_t>(
                    static_cast<int64_t>(v) * factionfacts::HarborProdPerc(*f) / 100));
    if (common->Forage == 1) out[0] = RoundHalfEven(out[0] * 0.75);
    const double morale = st.rulMoraleUsedSplProd ? f->GetMoraleEfficiency() : 100;
    const double loyalty = GetLoyalty() + st.aseLoyaltyModToProd;
    const int32_t aiFactor = prdProductionFactor(f->GetAILevel());
    for (double& v : out) {
        // The two roundings are separate: 5 at 90 percent loyalty gives 4.5 and rounds to 4, and
        // 150 percent of that is 6, where a single rounding at the end would give 7.
        v = RoundHalfEven(v * morale / 100.0 * loyalty / 100.0);
        v = RoundHalfEven(v * aiFactor / 100.0);
    }
    record.Supply = Saturate32(static_cast<int64_t>(out[0]));
    record.Ammo = Saturate32(static_cast<int64_t>(out[1]));
    record.Power = Saturate32(static_cast<int64_t>(out[2]));
}

void TRegion::GetStocks(TAssets& record) const {
    ClearAssets(record);
    const TRegionCmn* c = GetCommon();
    // The stocks belong to the region and not to a faction, so a record without structures there
    // reads zeros.
    if (!c || Structures.Count() == 0) return;
    record.Supply = c->SupplyStock;
    record.Ammo = c->AmmoStock;
    record.Power = c->PowerStock;
}

// ---------------------------------------------------------------------------
// Supply given to troops

bool TRegion::IsSupplyOpen() const {
    const TStructure* harbourStruc = GetHarbor();
    const bool harbourWorks = harbourStruc && HarborOperating == 1;
    // A working harbour makes up for too little allied control, because supply can then come by
    // sea.
    if (GetAlliedControl() < Settings().supMinCtrlForMoving && !harbourWorks) return false;
    if (!GetCityScape()) return false;
    // An occupied region stays open only through an operating harbour, and under supply mode 1 it
    // must be coastal as well.
    if (!Occupied) return true;
    if (HarborOperating != 1) return false;
    const int32_t mode = Settings().rulSupply;
    if (mode != 1) return true;
    return RegionDefs().IsCoastal(UID);
}

// While supply is closed, a settled region gets no fresh supply: the cached figure comes back, so
// the besieged live on what is left. With 40 cached and 15 consumed, a recalculation gives 25
// again, not a refill. With force set, the full figure is worked out regardless.
int32_t TRegion::GetStrucSupply(bool force) {
    const bool settled = GetCityScape() != nullptr;
    if (!force && settled && !IsSupplyOpen()) {
        WasBesieged = 1;
        // The cache holds -1 until it is first filled, and the floor keeps that mark from leaving
        // as a supply figure.
        return std::max(0, StrucSupplyCache);
    }
    WasBesieged = settled && !IsSupplyOpen() ? 1 : 0;
    int64_t s = 0;
    for (const auto& sp : Structures.Items()) {
        if (sp->IsUnderConstruction()) continue;
        if (const TStrucDef* def = sp->GetDefinition())
            s += static_cast<int64_t>(def->Supply) * sp->Level;
    }
    const TRegionCmn* c = GetCommon();
    if (settled && c) s += c->SupplyProd;
    const TFaction* f = GetFaction();
    const int32_t ai = f ? f->GetAILevel() : 0;
    // Whole-number division drops the fraction: 33 at 120 percent gives 39.
    if (ai == 3) s = s * 120 / 100;
    if (ai == 4) s = s * 150 / 100;
    if (Occupied) s = RoundHalfEven(static_cast<double>(s) * Settings().aseProdCoefLocked / 100.0);
    return Saturate32(std::max<int64_t>(s, 0));
}

int32_t TRegion::GetSupplyLevel() const {
    const TSettings& st = Settings();
    if (!st.CountrySideSupply || IsEnemyControlled(false, false)) return 0;
    const TRegionCmn* c = GetCommon();
    if (!c) return 0;
    const TGameSim* game = GameSim();
    const int32_t weather = game && game->Weather ? game->Weather->GetWeather(UID) : 0;
    const TTerrainDef* terrain = RegionDefs().GetTerrainDef(UID);
    double v = terrain ? terrain->GetSupply(weather) : 0;
    // The transport bonus joins the terrain's supply before the scaling, so control and
    // development act on it too. With 50 percent control at development level 2, the 1 point of
    // transport level 2 ends as 1 * 0.5 * 2 = 1.
    if (c->TransportLvl == 2) v += 1;
    if (c->TransportLvl == 5) v += 3;
    v = Control * v / 100.0;
    switch (c->GetDevelopmentLevel()) {
        case 0:
            v *= 0.5;
            break;
        case 1:
            break;
        case 2:
            v *= 2;
            break;
        case 3:
            v *= 3;
            break;
        default:
            // An unknown level is logged and leaves the value unscaled, the same result as level
            // 1.
            AddToLog({"TRegion.GetSupplyLevel", "Unknown civilization level for region", Name,
                      "value found", c->GetDevelopmentLevel()},
                     lsError, loPadFirst, MainChannel);
    }
    if (c->Forage == 1) v = v * st.supPillagedMod / 100.0;
    if (game && game->LoyaltyRule != 0 && GetLoyaltyValue() <= st.supLowLoyaltyThresold)
        v = v * st.supLowLoyaltyCoeff / 100.0;
    const TFaction* f = GetFaction();
    v = v * prdSupplyFactor(f ? f->GetAILevel() : 0) / 100.0;
    return RoundHalfEven(v);
}

int32_t TRegion::GetCachedStrucSupply() {
    // The value -1 means not worked out yet. A real figure of 0, such as supply fully eaten, is
    // kept and not calculated again.
    if (StrucSupplyCache == -1) StrucSupplyCache = GetStrucSupply(false);
    return StrucSupplyCache;
}

int32_t TRegion::GetCachedSupplyLevel() {
    if (SupplyLevelCache == -1) SupplyLevelCache = GetSupplyLevel();
    return SupplyLevelCache;
}

void TRegion::RecalcSupplyCaches() {
    StrucSupplyCache = GetStrucSupply(false);
    SupplyLevelCache = GetSupplyLevel();
}

// Structures pay first if they can cover the whole amount, then the countryside if it can, and
// otherwise both together. With 10 from structures and 6 from the countryside, 12 leaves 0 in the
// countryside and 10 + 6 - 12 = 4 in the structures. True means that the structures alone were
// enough; false is returned even when the countryside covered everything.
bool TRegion::ConsumeSupply(int32_t amount) {
    const int32_t structures = GetCachedStrucSupply();
    if (structures >= amount) {
        StrucSupplyCache = structures - amount;
        return true;
    }
    const int32_t level = GetCachedSupplyLevel();
    if (level >= amount) {
        SupplyLevelCache = level - amount;
    } else {
        SupplyLevelCache = 0;
        StrucSupplyCache =
            Saturate32(std::max<int64_t>(0, static_cast<int64_t>(structures) + level - amount));
    }
    return false;
}

int32_t TRegion::GetAvailableSupply() {
    const int32_t mode = Settings().rulSupply;
    // Mode 1 reads the running caches, which ConsumeSupply lowers; the higher modes read the
    // region's real stock, and that only for a record with structures.
    if (mode == 1) return SaturatingAdd(GetCachedStrucSupply(), GetCachedSupplyLevel());
    if (mode >= 2) {
        const TRegionCmn* c = GetCommon();
        return c && Structures.Count() > 0 ? c->SupplyStock : 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Stocks against wants

int32_t TRegion::GetGroupsSupplyUsage(int32_t kind) const {
    // Power is carried, never used.
    if (kind == 2) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) sum += Groups.Get(i)->GetSupplyUsage(kind);
    return Saturate32(sum);
}

int32_t TRegion::GetStockExcess(int32_t kind) const {
    const TRegionCmn* c = GetCommon();
    const int32_t stock = c && Structures.Count() > 0 ? prdStockOf(*c, kind) : 0;
    int64_t want = 0;
    if (c)
        for (TStructure* s : c->Structures) {
            const TStrucDef* def = s->GetDefinition();
            if (def && kind >= 0 && kind <= 2 && s->IsActive())
                want += static_cast<int64_t>(prdWantOf(*def, kind)) * s->Level;
        }
    // Troops are reserved twice their usage and structures three quarters of their wants. A stock
    // of 100 with a usage of 20 and wants of 40 leaves 100 - 40 - 30 = 30. The result is negative
    // when the stock falls short, which GetSupplyProduction relies on.
    const int64_t result = stock - RoundHalfEven(GetGroupsSupplyUsage(kind) * 200 / 100.0) -
                           RoundHalfEven(static_cast<double>(want) * 75 / 100.0);
    return Saturate32(result);
}

// Kinds offset each other here: excesses of 30, -10 and -5 total 15. The test below looks at each
// kind alone.
int32_t TRegion::GetTotalStockExcess() const {
    return Saturate32(static_cast<int64_t>(GetStockExcess(0)) + GetStockExcess(1) +
                      GetStockExcess(2));
}

bool TRegion::HasNoStockExcess() const {
    return GetStockExcess(0) <= 0 && GetStockExcess(1) <= 0 && GetStockExcess(2) <= 0;
}

bool TRegion::IsStockBelowWant() const {
    const TRegionCmn* c = GetCommon();
    if (!c) return false;
    int64_t supply = 0, ammo = 0;
    for (const auto& sp : Structures.Items()) {
        const TStrucDef* def = sp->GetDefinition();
        if (!def || !sp->IsActive() || sp->Level < def->MinLevelWant) continue;
        // The reserve asked for is five times the want: a want of 4 at level 2 needs 40 in stock.
        // The sums build up over the structures and are compared after each one, so the answer
        // comes as soon as the stock is passed. Power is not looked at.
        supply += static_cast<int64_t>(def->SupplyWant) * sp->Level * 500 / 100;
        ammo += static_cast<int64_t>(def->AmmoWant) * sp->Level * 500 / 100;
        if (c->SupplyStock < supply || c->AmmoStock < ammo) return true;
    }
    return false;
}

namespace {

// With checkOwner the stocks count only when the region's supplying
// structures belong to a friend of the faction.
bool prdStocksUsable(const TRegion& record, bool checkOwner) {
    // Without the owner check, it is enough that this record holds a structure. With it, the owner
    // is read from the region table, so a faction without structures there can use a friend's
    // stocks.
    if (!checkOwner) return record.Structures.Count() > 0;
    const TRegionCmns* table = prdTable();
    const TFaction* owner = table ? table->GetStrucOwner(record.UID) : nullptr;
    const TFaction* f = record.GetFaction();
    return owner && f && (owner == f || f->IsFriend(owner));
}

}  // namespace

bool TRegion::HasStocks(bool checkOwner) const {
    const TRegionCmn* c = GetCommon();
    if (!c || !prdStocksUsable(*this, checkOwner)) return false;
    return c->SupplyStock >= 1 || c->AmmoStock >= 1 || c->PowerStock >= 1;
}

bool TRegion::HasSupplyStock(bool checkOwner) const {
    const TRegionCmn* c = GetCommon();
    return c && prdStocksUsable(*this, checkOwner) && c->SupplyStock > 0;
}

bool TRegion::HasFillAmmoStructure() const {
    for (const auto& sp : Structures.Items())
        if (const TStrucDef* def = sp->GetDefinition(); def && def->FillAmmo) return true;
    return false;
}

// Each structure's build weight is its own rule (the structure's level
// raised to the power option, times the definition's weight); the record
// only sums them.
int32_t TRegion::GetBuildWeight(int32_t kind) const {
    int64_t sum = 0;
    for (const auto& sp : Structures.Items()) sum += sp->GetBuildWeight(kind);
    return Saturate32(sum);
}

int32_t TRegion::GetTransportProdCoeff() const {
    const TRegionCmn* c = GetCommon();
    const TFaction* f = GetFaction();
    return f && c ? factionfacts::TransportProdCoeff(*f, c->TransportLvl) : 0;
}

// ---------------------------------------------------------------------------
// Supply sources

bool TRegion::IsSupplySource(bool notOccupied) const {
    const TRegionCmn* c = GetCommon();
    if (!c || c->Structures.empty()) return false;
    if (notOccupied && Occupied) return false;
    // A capital needs no depot, city or harbour of a given level, but the test comes after the one
    // for an empty region, so some structure must stand there.
    if (IsCapitalRegion()) return true;
    const TFaction* f = GetFaction();
    if (!f) return false;
    // The region's full structure list is searched, not the record's own, because a structure of a
    // faction that grants supply counts as well.
    for (const TStructure* s : c->Structures) {
        if (!s->Faction || !(s->Faction == f || f->MayDrawSupplyFrom(s->Faction))) continue;
        if (s->IsDepot()) return true;
        if (s->IsCity() && s->Level >= 3) return true;
        if (s->IsHarbor() && s->Level >= 1) return true;
    }
    return false;
}

bool TRegion::IsNearSupplySource(bool notOccupied) {
    if (IsSupplySource(notOccupied)) return true;
    if (!Owner) return false;
    // The region itself has been tested, so one step along the links is left to try; sources
    // farther away do not count.
    for (int32_t target : mapfacts::LinkTargets(UID))
        if (TRegion* r = Owner->Fetch(target, true); r && r->IsSupplySource(notOccupied))
            return true;
    return false;
}

TRegion* TRegion::GetBestAdjSupplySource(bool notOccupied) {
    FillAdjacentRegions(true);
    TRegion* best = nullptr;
    int32_t top = 0;
    for (TRegion* r : AdjacentRegions) {
        if (!r->IsSupplySource(notOccupied)) continue;
        const TRegionCmn* c = r->GetCommon();
        const int32_t level = c ? c->TransportLvl : 0;
        // The comparison is strict and starts at 0, so a source with transport level 0 is never
        // chosen, and among equals the first stays: levels 2, 4, 4 give the first 4.
        if (level > top) {
            top = level;
            best = r;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------
// Population views

int32_t TRegion::GetClassPopulation(int32_t cls) const {
    TRegionCmn* c = GetCommon();
    if (!c || cls < 1 || cls > 6) return 0;
    // The percentage of each class that goes to the region's owner; the rest is shared by control.
    // With 1000 people, class 6 at 20 percent counts 200: the owner gets 25 percent, 50, and a
    // faction with 60 percent control gets 1000 * 0.6 * 0.2 * 0.75 = 90. An owner with that
    // control gets both, 140. Class 2 goes wholly to the owner, class 5 wholly by control.
    static constexpr std::array<int32_t, 6> keep{90, 100, 90, 90, 0, 25};
    const int32_t shares[6] = {c->GetAristosPerc(), c->GetUpperPerc(),    c->GetMiddlePerc(),
                               c->GetWorkersPerc(), c->GetPeasantsPerc(), c->GetServilesPerc()};
    const double p = c->GetPopulation();
    const double share = shares[cls - 1];
    const double k = keep[static_cast<size_t>(cls - 1)];
    const bool owner = c->Owner && c->Owner == GetFaction();
    const int32_t owned = owner ? RoundHalfEven(p * share / 100.0 * k / 100.0) : 0;
    return owned + RoundHalfEven(p * Control / 100.0 * share / 100.0 * (100 - k) / 100.0);
}

int32_t TRegion::GetOwnerShareOfPopulation() const {
    const TRegionCmn* c = GetCommon();
    return c && c->Owner && c->Owner == GetFaction() ? c->GetUrbanPopulation() : 0;
}

int32_t TRegion::GetControlShareOfPopulation() const {
    TRegionCmn* c = GetCommon();
    if (!c) return 0;
    return RoundHalfEven(static_cast<double>(c->GetPopulation() - c->GetUrbanPopulation()) *
                         Control / 100.0);
}

// Towns go whole to the owner and the countryside by control. With 1000 people, 300 of them urban,
// and 40 percent control, the owner counts 300 + 280 = 580 and another faction with the same
// control 280.
int32_t TRegion::GetControlledPopulation() const {
    return SaturatingAdd(GetOwnerShareOfPopulation(), GetControlShareOfPopulation());
}

// The colonial module keeps one value per region: its revolt risk, in
// hundredths of a percent.
int32_t TRegion::GetColonialValue() const {
    const TGameSim* game = GameSim();
    return game && game->ColonialModule ? game->ColonialModule->GetRevoltRisk(UID) : 0;
}
