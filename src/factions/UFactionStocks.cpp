// What becomes of a faction's stocks over a turn: part of a merchandise is
// converted into another, stocks far beyond what the economy can hold
// waste away, and the stockpile and maintain levels the planning reads.
// Also the value of the foreign-owned production in the national regions.
#include <algorithm>
#include <cmath>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// Percent chance, rolled once for each merchandise converted, not for each unit.
constexpr int32_t InflationChance = 1;
// Smallest storage unit, however low the stockpile level or the economic scale.
constexpr int32_t MinStorageUnit = 50;
constexpr int32_t StorageUnitsKept = 4;
constexpr int32_t WastePercPerUnit = 5;
// From this many units over, 5 % a unit would reach the kept stock.
constexpr int32_t WasteCapFromUnits = 16;

const TMerchandises* stockMercs() {
    return GameDB().Merchandises.get();
}

// Gives 0 without a game or economy module. A conversion valued by price then yields nothing and
// is skipped, so no stock is used up for it.
int32_t stockWorldPrice(int32_t merchandise) {
    TGameSim* game = GameSim();
    return game && game->EcoModule ? game->EcoModule->GetWorldPrice(merchandise) : 0;
}

}  // namespace

int32_t TFaction::GetStockpileLevel(int32_t merchandise) const {
    const TMerchandises* m = stockMercs();
    const TMerchandise* def = m ? m->At(merchandise) : nullptr;
    if (!def) return 0;
    // The modifier is a percentage on top of 100: a modifier of 20 with a coefficient of 50 gives
    // 120 * 50 / 100 = 60. The maintain level is built the same way from modifier 225.
    return RoundHalfEven((FM_GetFacModValue(224, merchandise) + 100.0) * def->AIStockpileCoeff /
                         100);
}

int32_t TFaction::GetMaintainLevel(int32_t merchandise) const {
    const TMerchandises* m = stockMercs();
    const TMerchandise* def = m ? m->At(merchandise) : nullptr;
    if (!def) return 0;
    return RoundHalfEven((FM_GetFacModValue(225, merchandise) + 100.0) * def->AIMaintainCoeff /
                         100);
}

int32_t TFaction::GetResourceLevel(int32_t merchandise) const {
    return ResourceLevels.GetValue(merchandise);
}

// Converts part of each merchandise into its target and notes it in list, negative for what is
// taken and positive for what is made. Without apply nothing is changed or logged.
void TFaction::ConvertMerchandises(TDoubleList& list, bool fromTurnStart, bool apply) {
    const TSettings& s = Settings();
    TGameSim* game = GameSim();
    if (s.rulEconomyMode < 2 || GetKind() == 3 || (game && game->IsTutorial)) return;
    list.Clear();
    const TMerchandises* mercs = stockMercs();
    if (!mercs || !GetCapital(false, true)) return;
    const int32_t supply = AssetMercs().SupplyAsset, ammo = AssetMercs().AmmoAsset;
    const int32_t money = AssetMercs().MoneyAsset, capital = AssetMercs().CapitalAsset;
    for (int32_t i = 0; i < mercs->Count(); ++i) {
        const TMerchandise* def = mercs->At(i);
        const int32_t target = def ? def->ConvertToMerc : -1;
        // A target naming no merchandise converts nothing.
        if (!def || def->MaxConversionPerc < 1 || target < 0 || !mercs->At(target)) continue;
        const int32_t p = GetCurrentConversionPercentage(i);
        // With apply set and fromTurnStart off, this reads stock already changed by earlier passes
        // of the loop, so a yield made for a later merchandise can be converted again in the same
        // call.
        const int32_t stock = fromTurnStart ? TurnStartStock.GetValue(i) : GetResource(i);
        if (p < 1 || stock < 2) continue;
        // A stock of 200 at 15 percent gives 30. If the turn-start stock says 200 but only 10 are
        // left, the limit below brings it down to 10, and to 0 if none are.
        int32_t amount = RoundHalfEven(static_cast<double>(stock) * p / 100);
        // The turn-start stock may be more than is left: what is taken is
        // what the faction holds, and the yield follows it.
        if (fromTurnStart) amount = std::max(0, std::min(amount, GetResource(i)));
        int32_t yield = 0;
        const std::string name = def->Name, targetName = mercs->At(target)->Name;
        // Supply and ammo go into the stock of the capital region, not among the faction's
        // resources. That is why list shows only the loss for them.
        if (target == supply || target == ammo) {
            TRegion* cap = GetCapital(true, true);
            if (!cap) continue;
            yield = Saturate32(int64_t{s.ecoSupplyConversion} * amount);
            // A yield of 0 ends the pass before anything is taken, so no merchandise is spent for
            // nothing.
            if (yield == 0) continue;
            if (apply) {
                TRegionCmn* common = cap->GetCommon();
                if (common) {
                    int32_t& stockHeld = target == supply ? common->SupplyStock : common->AmmoStock;
                    stockHeld = SaturatingAdd(stockHeld, yield);
                }
                ChangeResource(i, -amount);
            }
            list.SetValue(i, -amount, true, false);
        } else {
            // Conversion into money or capital is valued at the world price of the source: 30
            // units at a price of 12 yield 360. Any other target is made one for one. The product
            // is formed in 64 bits before it is saturated.
            const int64_t factor = target == money || target == capital ? stockWorldPrice(i) : 1;
            yield = Saturate32(factor * amount);
            if (yield == 0) continue;
            if (apply) {
                ChangeResource(target, yield);
                ChangeResource(i, -amount);
            }
            list.SetValue(i, -amount, true, false);
            list.SetValue(target, yield, true, false);
        }
        // A trial run stops here, before the log and the inflation roll, and so leaves inflation
        // alone.
        if (!apply) continue;
        AddToLog({GetName(), "Converted", amount, name, "into", yield, targetName}, lsInfo, loNone,
                 HostChannel);
        if (!def->HasAttribute("*GenerateInflation*")) continue;
        const int32_t inflation = GetInflation();
        if (Dice(100) <= InflationChance) {
            AddToLog({GetName(),
                      "Check succeeded, increasing inflation because of merchandise conversion, "
                      "current value:",
                      inflation},
                     lsInfo, loNone, HostChannel);
            SetInflation(SaturatingAdd(inflation, 1));
            AddToLog({GetName(), "New inflation value:", GetInflation()}, lsInfo, loNone,
                     HostChannel);
        } else {
            AddToLog({GetName(),
                      "Check failed, inflation remains intact because of conversion, current "
                      "value:",
                      inflation},
                     lsInfo, loNone, HostChannel);
        }
    }
}

// Wastes stock above four storage units, 5 percent of the whole stock for each unit begun beyond
// that. Results are appended to list, which is not cleared first.
void TFaction::GetWastage(TDoubleList& list, bool fromTurnStart, bool apply, bool log1, bool log2) {
    const TMerchandises* mercs = stockMercs();
    if (!mercs) return;
    // A copy, so that ChangeResource can alter the live stock while the loop runs over it.
    const TDoubleList stock = fromTurnStart ? TurnStartStock : ResourceStock;
    const int32_t scale = GetEconomicScale();
    for (int32_t n = 0; n < stock.Count(); ++n) {
        const int32_t i = stock.Keys.Items(n), h = stock.Values.Items(n);
        const TMerchandise* def = mercs->At(i);
        if (!def || !def->CanTrade || def->Immaterial) continue;
        // The floor of 50 applies before and after scaling: a level of 40 at scale 60 is raised to
        // 50, scaled to 30 and raised to 50 again. The unit is thus never 0 when it is divided by
        // below.
        const int64_t unit = std::max<int64_t>(
            RoundHalfEven(static_cast<double>(std::max(MinStorageUnit, GetStockpileLevel(i))) *
                          scale / 100),
            MinStorageUnit);
        const int64_t kept = StorageUnitsKept * unit;
        if (h < kept) continue;
        // With a unit of 50 the kept stock is 200. A stock of 320 is 120 over, which makes 120 /
        // 50 + 1 = 3 units and a waste of 15 percent, 48. Exactly 200 already counts as one unit
        // and loses 10.
        const int64_t units = (h - kept) / unit + 1;
        int64_t waste = RoundHalfEven(static_cast<double>(WastePercPerUnit) * units * h / 100);
        // Far over, the percentage would take the stock the faction may
        // keep: it loses at most what lies above four units.
        if (units >= WasteCapFromUnits) waste = std::min(waste, h - kept);
        if (waste <= 0) continue;
        const int32_t w = Saturate32(waste);
        list.Add(i, w);
        if (apply) ChangeResource(i, -w);
        for (bool flag : {log1, log2})
            if (flag)
                AddToLog({GetName(), "Resources Wastage", def->Name, "lost:", w}, lsInfo, loNone,
                         MainChannel);
    }
}

// Values the output of structures that other factions hold in our national regions, and draws one
// of those factions as investor. The investor stays null if there is none.
int32_t TFaction::GetForeignOwnedProduction(TFaction*& investor) {
    investor = nullptr;
    TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return 0;
    TRandomPntBag bag;
    int64_t value = 0;
    for (int32_t uid : GetNationalRgns()) {
        const TRegionCmn* r = table->Get(uid);
        // National regions now owned by someone else are left out.
        if (!r || r->Owner != this) continue;
        for (TStructure* st : r->Structures) {
            TFaction* owner = st ? st->Faction : nullptr;
            // Structures of factions whose relationship with us is negative count neither for the
            // value nor for the draw.
            if (!owner || owner == this || owner->GetRelationship(this, false) < 0) continue;
            const TDoubleList& outputs = st->GetOutputs(true);
            for (int32_t o = 0; o < outputs.Count(); ++o)
                value += int64_t{outputs.Values.Items(o)} * stockWorldPrice(outputs.Keys.Items(o));
            // Added once per structure, whatever it produces, so an investor can be drawn even
            // when the value comes to 0.
            bag.Add(owner, 1, false);
        }
    }
    if (bag.Count() > 0) investor = bag.DrawAs<TFaction>(false, false);
    return Saturate32(value);
}
