// What the faction's military units cost each turn, the penalty on the
// strongest units when that cannot be paid, the two modifier percentages
// that trade ratings and transport fees multiply by, the power its ships
// and railways use, and whether its government holds elections.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"

// The percentage is 100 plus the faction's modifier 80, added with saturation and floored at 0. A
// modifier of 25 gives 125; one of -130 gives 0, so callers never multiply by a negative
// percentage.
int32_t TFaction::GetModifierPerc80() const {
    return std::max(0, SaturatingAdd(100, FM_GetFacModValue(80, -1)));
}

int32_t TFaction::GetModifierPerc81() const {
    return std::max(0, SaturatingAdd(100, FM_GetFacModValue(81, -1)));
}

// Sums every element of every group in doubles and rounds once per upkeep at the end, so the
// fractions of many cheap elements are not lost. The four outputs are cleared first, so callers
// read zeros when the maintenance rule is off.
void TFaction::GetUnitUpkeep(int32_t& money, int32_t& goods, int32_t& conscripts,
                             int32_t& officers) const {
    money = goods = conscripts = officers = 0;
    const TSettings& s = Settings();
    if (s.rulUnitMaintainance == 0) return;
    // The cost record's fields by the upkeep they fall under.
    static constexpr int32_t moneyFields[] = {0, 1};
    static constexpr int32_t goodsFields[] = {2, 14, 3, 4, 5, 6, 7};
    double sums[4] = {0, 0, 0, 0};
    const double rate = s.milPercUnitUpkeep / 100.0;
    // An element's cost and its family's four modifier percentages depend
    // on its model and its faction only: looked up once per pair, not per
    // element.
    struct TModelUpkeep {
        bool HasModel;
        int32_t UpkeepCoeff;
        TAssets Cost;
        double Perc[4];
    };
    std::unordered_map<uint64_t, TModelUpkeep> byModel;
    for (int32_t gi = 0; gi < GroupCount(); ++gi) {
        const TGroup* g = GetGroup(gi);
        // Entrenched groups cost less: Trench 4 at a reduction of 5 gives 0.80. The floor of 10
        // keeps at least a tenth of the cost however deep the trench, and the 64-bit product
        // cannot overflow.
        const double trench =
            std::max<int64_t>(10, 100 - int64_t{g->Trench} * s.milTrenchReductionUpkeep) / 100.0;
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            for (int32_t e = 0; e < unit->Count(); ++e) {
                const TSubUnit* element = unit->Get(e);
                // Both UIDs share one key, the faction in the high half. The casts through
                // uint32_t keep a negative UID from sign-extending over the other half and mixing
                // up two pairs.
                const uint64_t key = (uint64_t{static_cast<uint32_t>(element->FactionUID)} << 32) |
                                     static_cast<uint32_t>(element->ModelUID);
                auto it = byModel.find(key);
                if (it == byModel.end()) {
                    // A pair without a model is cached too, with HasModel false, so the failed
                    // lookup is not repeated and its elements add nothing.
                    const TModel* m = element->GetModel();
                    TModelUpkeep entry{m != nullptr, m ? m->UpkeepCoeff : 0, {}, {}};
                    if (m) {
                        entry.Cost = element->GetCost();
                        // Modifiers 214 to 217 match the order of sums: money, goods, conscripts,
                        // officers. They come from this faction and the model's family; a value of
                        // 25 gives the factor 1.25.
                        for (int32_t i = 0; i < 4; ++i)
                            entry.Perc[i] = (100.0 + FM_GetFacModValue(214 + i, m->Family)) / 100.0;
                    }
                    it = byModel.emplace(key, entry).first;
                }
                if (!it->second.HasModel) continue;
                const TAssets& cost = it->second.Cost;
                const double* perc = it->second.Perc;
                // With 10 percent upkeep, a trench factor of 0.8 and an UpkeepCoeff of 150, base
                // is 0.1 * 0.8 * 1.5 = 0.12, so a cost field of 200 adds 24 before the family
                // modifier.
                const double base = rate * trench * it->second.UpkeepCoeff / 100.0;
                const double fm = perc[0] * base, fg = perc[1] * base;
                for (int32_t field : moneyFields) sums[0] += fm * cost[field];
                for (int32_t field : goodsFields) sums[1] += fg * cost[field];
                sums[2] += perc[2] * base * cost.Conscript;
                sums[3] += perc[3] * base * cost.Officer;
            }
        }
    }
    const double global = s.milMilitaryUnitUpkeepGobalCoeffH / 100.0;
    int32_t* out[4] = {&money, &goods, &conscripts, &officers};
    for (int32_t i = 0; i < 4; ++i) *out[i] = RoundHalfEven(sums[i] * global);
    // Goods stay a separate upkeep in economy mode 2 alone. In the other modes the rounded goods
    // are added to the money and reported as 0, so a caller summing both never counts them twice.
    if (s.rulEconomyMode != 2) {
        money = SaturatingAdd(money, goods);
        goods = 0;
    }
}

// Takes cohesion and hits from the units at the head of the list and returns how many units were
// touched. The two coefficients are percentages of the list length, each deciding how far down its
// own loss reaches.
int32_t TFaction::ApplyUpkeepPenalty(int32_t cohesionLoss, int32_t hitLoss, double hitCoeff,
                                     double cohesionCoeff) {
    AddToLog({GetName(), "Cohesion Coefficient ", cohesionCoeff, ", Magnitude", cohesionLoss},
             lsInfo, loNone, HostChannel);
    AddToLog({GetName(), "Hit Coefficient ", hitCoeff, ", Magnitude", hitLoss}, lsInfo, loNone,
             HostChannel);
    // This call refills UnitList, so it has to come before the copy below.
    BuildUnitList(5, -1);
    // A copy: the list is the windows' state, and nothing here removes a unit.
    const std::vector<TUnit*> units = UnitList;
    const double n = static_cast<double>(units.size());
    int32_t penalised = 0;
    for (size_t k = 1; k <= units.size(); ++k) {
        // Position is the unit's rank as a percentage of the list. With 4 units the positions are
        // 25, 50, 75 and 100; a coefficient of 50 reaches just the first, because the tests below
        // are strict. An empty list never enters the loop, so n = 0 is never a divisor.
        const double position = static_cast<double>(k) / n * 100.0;
        // Positions only grow, so once one is past both coefficients no later unit can qualify.
        if (position > cohesionCoeff && position > hitCoeff) break;
        const bool cohesion = position < cohesionCoeff && cohesionLoss > 0;
        const bool hits = position < hitCoeff && hitLoss > 0;
        // A unit exactly on a coefficient, or one whose loss is 0, is passed over without ending
        // the walk, since the other loss may still reach further units.
        if (!cohesion && !hits) continue;
        TUnit* unit = units[k - 1];
        for (int32_t e = 0; e < unit->Count(); ++e) {
            TSubUnit* element = unit->Get(e);
            // Both losses stop at 1, so this penalty weakens an element but does not bring it to
            // zero.
            if (cohesion)
                element->SetCohesion(
                    std::max(1, SaturatingAdd(element->GetCohesion(), -cohesionLoss)));
            if (hits) element->SetHits(std::max(1, SaturatingAdd(element->Hits, -hitLoss)));
        }
        ++penalised;
    }
    return penalised;
}

// Power per unit of rail transport: 5 percent scaled by modifier 219. No modifier gives 0.05, a
// modifier of 20 gives 0.06, and one below -100 gives 0.
double TFaction::GetPowerUsageCoeff() const {
    return std::max(0.0, (100.0 + FM_GetFacModValue(219, -1)) / 100.0 * 5.0 / 100.0);
}

namespace {

// Ships refuel in any land region (a harbour or a coast).
bool refuelsShips(const TGroup& g) {
    return g.StartSubSpace >= 0 && mapfacts::IsLand(g.StartSubSpace);
}

}  // namespace

// Adds the power to refill ships in port to the power of the rail network. It applies with the
// power rule on and economy mode 2, and not to factions of kind 3. The group filter must stay the
// same as in RefuelShipsInPort, or the need counted and the ships refilled would differ.
int32_t TFaction::GetAllPowerUsage() {
    const TSettings& s = Settings();
    if (s.rulPowerUsage == 0 || s.rulEconomyMode != 2 || GetKind() == 3) return 0;
    double missing = 0;
    for (int32_t gi = 0; gi < GroupCount(); ++gi) {
        const TGroup* g = GetGroup(gi);
        if (g->GetKind() != 2 || !refuelsShips(*g)) continue;
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t e = 0; e < g->Get(u)->Count(); ++e) {
                const TSubUnit* element = g->Get(u)->Get(e);
                const int32_t store = element->PowerStore();
                // A store fuller than its model's (a changed model) needs
                // nothing rather than giving power back.
                if (store > 0) missing += std::max(0, store - element->Power);
            }
    }
    // Every 100 points of missing power cost 2: 1230 missing gives 24.6, rounded to 25.
    const double ships = RoundHalfEven(2 * missing / 100);
    const double modifier = (100.0 + FM_GetFacModValue(219, -1)) / 100.0;
    double rail = GetRailTransportInUse() * GetPowerUsageCoeff();
    TGameSim* game = GameSim();
    for (int32_t i = 0; game && game->RegionCmns && i < Regions.Count(); ++i) {
        const TRegion* r = Regions.Get(i);
        const TRegionCmn* c = r ? game->RegionCmns->Get(r->UID) : nullptr;
        // The region must be owned by this faction and have transport level 3 or 4; other levels
        // draw no power here.
        if (!c || c->Owner != this || (c->TransportLvl != 3 && c->TransportLvl != 4)) continue;
        const double share = c->TransportLvl == 3 ? 50 : 90;
        // Development 75 at level 4 with full control and no modifier gives 100 / 100 * 90 / 100 =
        // 0.9. Lower control shrinks the share in proportion.
        rail += (c->Development + 25) / 100.0 * share / 100.0 * r->Control / 100.0 * modifier;
    }
    double total = ships + rail;
    const int32_t ai = GetAILevel();
    // From level 2 up the AI pays a reduced share: a total of 40 becomes 30 at level 2, 20 at
    // level 3 and 13 from level 4.
    if (ai == 2) total = RoundHalfEven(total * 75 / 100);
    if (ai == 3) total = RoundHalfEven(total * 50 / 100);
    if (ai >= 4) total = RoundHalfEven(total * 33 / 100);
    const int32_t result = RoundHalfEven(total);
    // The ship and rail figures are logged before the AI reduction and the total after it, so for
    // such factions the lines need not add up.
    if (game && game->HostRunning) {
        AddToLog(
            {GetName(), "GetAllPowerUsage", " - ", "UnitsPowerUsage", plat::formatFixed(ships, 1)},
            lsInfo, loNone, HostChannel);
        AddToLog({"GetAllPowerUsage information for", GetName()}, lsInfo, loNone, HostChannel);
        AddToLog({" - ", "Ships Refueling Needs:", plat::formatFixed(ships, 2)}, lsInfo, loNone,
                 HostChannel);
        AddToLog({" - ", "Railroads Transport and network Total:", plat::formatFixed(rail, 2)},
                 lsInfo, loNone, HostChannel);
        AddToLog({" - ", "Total:", plat::formatFixed(total, 2)}, lsInfo, loNone, HostChannel);
    }
    return result;
}

// GetAllPowerUsage measures what is missing from the same stores, so the need has to be taken
// before they are refilled here.
void TFaction::RefuelShipsInPort() {
    // Every naval group the power need counted, not the windows' last list.
    for (int32_t gi = 0; gi < GroupCount(); ++gi) {
        TGroup* g = GetGroup(gi);
        if (g->GetKind() != 2 || !refuelsShips(*g)) continue;
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t e = 0; e < g->Get(u)->Count(); ++e) g->Get(u)->Get(e)->RefillPower();
    }
}

// Kind 0 asks about the ruler, kind 1 about the cabinet. The answer comes from the definition
// matching the faction's current value of attribute 30; another kind, no table or no matching
// definition means no elections.
bool TFaction::HasElections(int32_t kind) const {
    if (!GameDB().FacAttribDefs || (kind != 0 && kind != 1)) return false;
    const TFacAttribDef* def =
        GameDB().FacAttribDefs->GetByKindAndSubType(30, Attributes.GetValueByCode(30));
    if (!def) return false;
    return kind == 0 ? def->ElectionRuler > 0 : def->ElectionCabinet > 0;
}

// ---------------------------------------------------------------------------
// Manpower

namespace {

// The base of a manpower figure by the war state: peace, limited war, war.
int32_t mpWarStateBase(const TFaction& f, int32_t peace, int32_t limited, int32_t war) {
    if (f.IsAtPeace()) return peace;
    return f.IsAtLimitedWar() ? limited : war;
}

double mpModifierFactor(const TFaction& f, int32_t modifier) {
    return std::max(0, f.FM_GetFacModValue(modifier, -1) + 100) / 100.0;
}

// Never below 1, because mpDecayPerc divides by it. Returning a double also keeps the divisions by
// 100 in the callers from truncating.
double mpMorale(const TFaction& f) {
    return std::max(1, f.GetMorale());
}

// Base is recruits per 100000 people. Base 500, a population of 20000, morale 80 and modifier 10
// give 1.1 * 0.8 * 100 = 88.
int32_t mpProduction(TFaction& f, int32_t modifier, int32_t base) {
    if (Settings().rulUnitMaintainance == 0) return 0;
    const double v = mpModifierFactor(f, modifier) * (mpMorale(f) / 100) *
                     (static_cast<double>(base) * f.GetRecruitablePop() / 100000);
    return Saturate32(static_cast<int64_t>(std::nearbyint(v)));
}

// The percentage rises with the stock and as morale falls. Base 20, stock 5000 and morale 50 give
// 2 * 10 = 20 percent, so a doubled stock loses four times as many men.
float mpDecayPerc(const TFaction& f, int32_t modifier, int32_t base, int32_t stock) {
    return static_cast<float>(mpModifierFactor(f, modifier) * (100 / mpMorale(f)) *
                              (static_cast<double>(base) * stock / 10000));
}

// Never more than the stock: what the log shows is what is lost.
int32_t mpDecay(int32_t stock, float perc) {
    if (Settings().rulUnitMaintainance == 0 || stock <= 0) return 0;
    // The kept part is rounded and the loss is the remainder: 5000 at 20 percent keeps 4000 and
    // loses 1000. A percentage above 100 makes kept negative, and the clamp then limits the loss
    // to the whole stock.
    const double kept = std::nearbyint(stock * (1 - static_cast<double>(perc) / 100));
    return static_cast<int32_t>(std::clamp<double>(stock - kept, 0, stock));
}

}  // namespace

// Modifiers alternate by kind: 210 and 211 are conscript production and decay, 212 and 213 the
// same for officers.
int32_t TFaction::GetConscriptProduction() {
    const TSettings& s = Settings();
    return mpProduction(*this, 210,
                        mpWarStateBase(*this, s.milConscriptBasePeaceProduction,
                                       s.milConscriptBaseLimitedWarProduction,
                                       s.milConscriptBaseFullWarProduction));
}

int32_t TFaction::GetOfficerProduction() {
    const TSettings& s = Settings();
    return mpProduction(
        *this, 212,
        mpWarStateBase(*this, s.milOfficerBasePeaceProduction, s.milOfficerBaseLimitedWarProduction,
                       s.milOfficerBaseFullWarProduction));
}

float TFaction::GetConscriptDecayPerc() const {
    const TSettings& s = Settings();
    return mpDecayPerc(
        *this, 211,
        mpWarStateBase(*this, s.milConscriptBasePeaceDecay, s.milConscriptBaseLimitedWarDecay,
                       s.milConscriptBaseFullWarDecay),
        GetConscripts());
}

float TFaction::GetOfficerDecayPerc() const {
    const TSettings& s = Settings();
    return mpDecayPerc(
        *this, 213,
        mpWarStateBase(*this, s.milOfficerBasePeaceDecay, s.milOfficerBaseLimitedWarDecay,
                       s.milOfficerBaseFullWarDecay),
        GetOfficers());
}

// Works on the current stock, which also enters the percentage, so the result changes once the
// loss has been deducted.
int32_t TFaction::GetConscriptDecay() const {
    return mpDecay(GetConscripts(), GetConscriptDecayPerc());
}

int32_t TFaction::GetOfficerDecay() const {
    return mpDecay(GetOfficers(), GetOfficerDecayPerc());
}
