// Supply depots built by the computer's majors ("_BDA_"): where a theater
// holds enough supply units for its combat units, the groups standing on a
// good site build there, then payers farther off are sent to the best
// sites drawn by their value.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {
// Named apart: the folder's files share unity batches.
namespace bda {

// The same number names the structure in CanPayStruc and CanBuildStruc and the special order in
// HasSpecOrder and SpecOrder1, so those uses must change together.
constexpr int32_t DepotOrder = 4;
constexpr int32_t FortOrder = 3;
// Combat units one supply unit serves before the theater lacks supply,
// and those it serves before one is spare.
constexpr int32_t CombatPerSupplyLimit = 15;
// Ten supply units with 30 combat units leave 10 - 30 / 5 = 4 to spare. With 100 combat units the
// result is -10, which lowers the odds of every site instead of raising them.
constexpr int32_t CombatPerSpareSupply = 5;
constexpr int32_t PlannedSpacing = 3;
constexpr int32_t NearBuilderRadius = 4;
constexpr int32_t FarBuilderRadius = 8;
constexpr int32_t DistantMalus = 20;
constexpr double SiteLocalRatio = 1.25;
constexpr int32_t SimpleSupplyRadius = 2;
constexpr int32_t AdvancedSupplyRadius = 5;
constexpr int32_t RicherNeighbourPercent = 150;
constexpr int32_t NeighbourBonus = 10;

// A region within the spacing of a region planned in this call.
bool nearPlanned(int32_t uid, const std::vector<int32_t>& planned) {
    // With nothing planned yet, the region search is skipped.
    if (planned.empty()) return false;
    TIntList around;
    RegionDefs().GetRegionsList(uid, around, PlannedSpacing, true, nullptr);
    for (int32_t r : around)
        if (std::find(planned.begin(), planned.end(), r) != planned.end()) return true;
    return false;
}

// The builder's detachment: one line unit of sub-type 2 and one supply
// unit, no leader.
TGroup* splitBuilder(TGroup& g) {
    TGroupSplitRequest request;
    InitSplitRequest(request);
    // One line unit goes and at least one is asked to stay, while SupplyKeep of 0 lets the last
    // supply unit leave. The caller must expect null when no detachment comes of it.
    request.LineTake = 1;
    request.LineKeep = 1;
    request.SupplyTake = 1;
    request.SupplyKeep = 0;
    request.BalanceLeaders = false;
    request.LineType2Only = true;
    return g.Split(request);
}

}  // namespace bda
}  // namespace

// Rates a region from 0 to 100 as a depot site and remembers the result. The number serves three
// ends in BuildAssets: part of the score set against a roll of 100, weight in the draw of distant
// sites, and weight of the agenda.
int32_t TAIEngine::GetDepotSiteValue(TFaction& faction, int32_t regionUID) {
    using namespace bda;
    // The key is the region alone, without the faction, so remembered values hold for one faction
    // only. BuildAssets empties the table on entry and on exit for that reason.
    if (auto it = DepotSiteValues.find(regionUID); it != DepotSiteValues.end()) return it->second;
    const TSettings& s = Settings();
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    TRegion* site = faction.Regions.Fetch(regionUID, true);
    int64_t sum = 0;
    // A site below the required local ratio keeps a sum of 0, and that 0 is remembered like any
    // other value.
    if (site && commons && site->AIValues().LocalRatio >= SiteLocalRatio) {
        TIntList around;
        if (s.rulSupply < 2) {
            RegionDefs().GetRegionsList(regionUID, around, SimpleSupplyRadius, true, nullptr);
            for (int32_t uid : around) {
                TRegion* r = faction.Regions.Fetch(uid, false);
                // In this branch only supply rule 1 adds anything; with supply rule 0 every site
                // is worth 0 and no depot is planned.
                if (!r || r->Groups.Count() == 0 || s.rulSupply != 1) continue;
                const TRegionCmn* c = commons->Get(uid);
                // Each occupied region adds its shortage, and a surplus counts against the site.
                // With 40 users and 25 supplies a region adds 15; another with 10 users and 30
                // supplies takes away 20, and the total of -5 ends as 0.
                sum +=
                    int64_t{c ? c->GetSupplyUsers(faction.GetUID()) : 0} - r->GetAvailableSupply();
            }
        } else {
            // The yardstick for the neighbours. With 200 in stock here, a neighbour holding 300
            // just passes, as 300 * 100 equals 200 * 150. The product is taken in 64 bits so that
            // large stocks don't overflow.
            const int64_t own = commons->GetTotalStocks(regionUID);
            RegionDefs().GetRegionsList(regionUID, around, AdvancedSupplyRadius, true, nullptr);
            for (int32_t uid : around) {
                const TRegion* r = faction.Regions.Fetch(uid, false);
                if (!r || r->Structures.Count() == 0) continue;
                // A richer neighbour: the larger bonus of 50 that shares
                // this test is never reached, as the bonus of 10 is tried
                // first; it is left out rather than given a threshold of
                // its own.
                if (int64_t{commons->GetTotalStocks(uid)} * 100 >= own * RicherNeighbourPercent)
                    sum += NeighbourBonus;
                // Counted on top of the stock bonus, so one region can add 20.
                if (commons->GetDepot(uid)) sum += NeighbourBonus;
            }
        }
    }
    const int32_t value = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, 100));
    DepotSiteValues.emplace(regionUID, value);
    return value;
}

// Plans depots in two phases that share the planned sites and the list of payers: groups already
// on a site come first, then payers farther off get what is left. Returns false only after an
// exception; a theater with nothing to do counts as success.
bool TAIEngine::BuildAssets(TFaction& faction, TArea& theater) {
    using namespace bda;
    const TSettings& s = Settings();
    if (theater.OwnPowLandCore == 0 || faction.GetKind() != 0 || s.rulEconomyMode >= 2) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering Build Depots Assets"});
    std::string step = "Init";
    // The site values of this call: nothing the phase does changes them.
    DepotSiteValues.clear();
    // The destructor empties the table on every way out, the early return and the exception
    // included, so no value outlives the call.
    struct TForgetValues {
        std::unordered_map<int32_t, int32_t>& Values;
        ~TForgetValues() { Values.clear(); }
    } forget{DepotSiteValues};
    try {
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        // Thrown rather than returned, so that it ends in the handler below with a log entry and a
        // result of false.
        if (!commons) throw std::runtime_error("no region table");
        TRegionDefs& map = RegionDefs();
        const int32_t turn = GameSim->Turn;
        const int32_t supply = commons->GetNumOfHQUnitsInArea(faction.GetUID(), theater, false);
        TByteSet combatTypes;
        // Sub-type 1 is left out of the combat count.
        for (int32_t st : {0, 2, 3, 4}) combatTypes.set(st);
        const int32_t combat =
            commons->GetNumOfUnitsSubTypesInArea(faction.GetUID(), theater, false, combatTypes);
        AILog({"_BDA_ Nb of land supply units in theater", supply,
               "Nb of CPs of Regular/Militia/Cavalry/Artillery:", combat});
        // Zero is tested first because it is the divisor. The division drops the remainder: 2
        // supply units with 29 combat units give 14 and go on, with 30 they give 15 and the phase
        // ends.
        if (supply == 0 || combat / supply >= CombatPerSupplyLimit) {
            AILog({"Ended Build Depots Assets", ElapsedMs(started), "ms"});
            return true;
        }
        // Signed on purpose of the sums below: it is added to a site's value before each roll, as
        // a bonus or a penalty.
        const int32_t spare =
            RoundHalfEven(supply - static_cast<double>(combat) / CombatPerSpareSupply);
        std::vector<int32_t> planned;
        // Groups are kept by UID and looked up again when a distant site needs one.
        std::vector<int32_t> payers;
        const auto addAgenda = [&](TGroup& builder, int32_t site, int32_t weight, bool onSpot) {
            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = builder.UID;
            d.Goal = agBuildDepot;
            d.BaseValue = 500;
            d.TargetRegion = site;
            d.Weight = weight;
            // A builder on the spot gets the firmer lock and the build order at once; a distant
            // one gets the looser lock and no order, as it has yet to travel.
            d.Lock = onSpot ? 100 : 50;
            d.StartTurn = d.EndTurn = turn;
            d.Posture = 2;
            if (onSpot) d.SpecOrder1 = DepotOrder;
            if (const TAIAgenda* a = builder.Agendas.AddFromDesc(d)) AILog({a->Describe()});
        };
        // The builder goes whole, or its detachment does; a detachment that
        // cannot build goes back into its source. The one that will build,
        // or none.
        const auto makeTraveller = [&](TGroup& builder, bool whole) -> TGroup* {
            // Splitting changes the source even if the detachment then fails the test, hence the
            // merge further down. A builder going whole that fails needs no undoing.
            TGroup* traveller = whole ? &builder : splitBuilder(builder);
            if (!traveller) return nullptr;
            if (traveller->CanBuildStruc(DepotOrder, true)) return traveller;
            if (traveller != &builder) builder.AddGroup(traveller, true, false);
            return nullptr;
        };

        // Builders on the spot.
        const int32_t rank1 = s.ldrCommandMaximaRank1, rank2 = s.ldrCommandMaximaRank2;
        for (int32_t i = 0; i < theater.CoreRegions.Count(); ++i) {
            const int32_t uid = theater.CoreRegions.Items(i);
            TRegion* r = faction.Regions.Fetch(uid, true);
            step = "Check to Build a depot in " + std::to_string(uid) + " " +
                   aireport::regionName(uid) + " " + theater.InternalName;
            if (!r || map.IsWater(uid) || r->Groups.Count() == 0) continue;
            const bool hasStructure = r->Structures.Count() > 0;
            // A coastal region without a structure is still visited, but only to collect payers:
            // the check after the group loop stops any building there.
            if (!hasStructure && !map.IsCoastal(uid)) continue;
            TGroup* builder = nullptr;
            for (int32_t k = 0; k < r->Groups.Count(); ++k) {
                TGroup* g = r->Groups.Get(k);
                if (!g || g->GetKind() != 0 || g->HasSpecOrder(DepotOrder) ||
                    g->HasSpecOrder(FortOrder))
                    continue;
                const int32_t capacity = g->GetCmdCapacity();
                const int32_t supplyUnits = g->GetHQUnitCount();
                // Larger commands must bring more supply units to be considered at all. If the two
                // limits were 8 and 16, a capacity of 12 would need one and a capacity of 20 would
                // need two.
                if ((capacity > rank1 && supplyUnits < 1) || (capacity > rank2 && supplyUnits < 2))
                    continue;
                if (g->CanPayStruc(DepotOrder)) payers.push_back(g->UID);
                // There is no break, so the last able group becomes the builder while the loop
                // goes on collecting payers.
                if (g->CanBuildStruc(DepotOrder, false)) builder = g;
            }
            // Leaving here keeps the region's payers on the list for the distant phase.
            if (!builder || nearPlanned(uid, planned) || !hasStructure) continue;
            int32_t value = GetDepotSiteValue(faction, uid);
            // The spare supply must not lift a worthless site above 0, so it is added only to a
            // value that isn't 0. A site of 30 with 4 to spare stands at 34, and with -10 at 20.
            if (value != 0) value += spare;
            if (Dice(100) > value) continue;
            // Done before the split, so neither the builder nor what remains of it is sent to a
            // distant site, even when the detachment fails.
            std::erase(payers, builder->UID);
            TGroup* traveller = makeTraveller(*builder, builder->Count() == 1);
            if (!traveller) continue;
            planned.push_back(uid);
            AILog({" "});
            AILog({"_BDA_ - Build Depot", traveller->GetAIDescription(),
                   "will build a depot in region", aireport::regionName(uid)});
            addAgenda(*traveller, uid, GetDepotSiteValue(faction, uid), true);
        }

        // Distant builders.
        step = "Build Depot, Distant Checking";
        if (payers.empty()) {
            AILog({"_BDA_", 0, " regions have been selected as candidates for depot buidling"});
        } else {
            AILog({"_BDA_", static_cast<int32_t>(payers.size()),
                   "groups can build a depot in theater", theater.InternalName});
            TRandomBag bag;
            int32_t candidates = 0;
            for (int32_t uid : theater) {
                step = "Build Depot, Distant Checking " + std::to_string(uid);
                const TRegion* r = faction.Regions.Fetch(uid, false);
                if (!r || map.IsWater(uid) || r->Structures.Count() == 0) continue;
                // A depot below its top level keeps the region in the running; one at the top
                // level rules it out.
                if (const TStructure* depot = r->GetDepot()) {
                    const TStrucDef* def = depot->GetDefinition();
                    if (def && depot->Level >= def->MaxLevel) continue;
                }
                // Only the sites given to builders on the spot are in the list at this point.
                if (nearPlanned(uid, planned)) continue;
                const int32_t value = GetDepotSiteValue(faction, uid);
                if (value <= 0) continue;
                bag.Add(uid, value, false);
                ++candidates;
            }
            AILog({"_BDA_", candidates,
                   " regions have been selected as candidates for depot buidling"});
            const TStrucDef* depotDef = StrucDefs().GetFirstDepot();
            // With no depot definition the -1 matches no unit count, so the builder is split and
            // never goes whole.
            const int32_t buildUnits = depotDef ? depotDef->GetUnitElementCount() : -1;
            // Taken before the loop because the payers shrink inside it. A site that fails its
            // roll or finds no builder still uses up one draw.
            const size_t draws = payers.size();
            for (size_t n = 0; n < draws && bag.Count() > 0; ++n) {
                const int32_t uid = bag.Draw(true, true);
                step = "Build Depot, Region Candidate drawn " + std::to_string(uid);
                faction.Regions.Fetch(uid, true);
                // A site of 60 with -10 to spare is rolled for at 60 - 10 - 20 = 30.
                const int32_t value = GetDepotSiteValue(faction, uid) + spare - DistantMalus;
                if (Dice(100) > value) continue;
                TIntList nearSet, farSet;
                map.GetRegionsList(uid, nearSet, NearBuilderRadius, true, nullptr);
                map.GetRegionsList(uid, farSet, FarBuilderRadius, true, nullptr);
                TGroup* builder = nullptr;
                // The first pass takes payers within 4 steps, the second those beyond 4 and up to
                // 8. Within a pass the first payer in list order with a passable way wins, not the
                // one with the cheapest path.
                for (int32_t pass = 0; pass < 2 && !builder; ++pass) {
                    for (int32_t guid : payers) {
                        TGroup* g = faction.GetGroupByUID(guid);
                        // Groups already standing in the region had their chance in the first
                        // phase.
                        if (!g || g->StartSubSpace == uid) continue;
                        const bool near = nearSet.Contains(g->StartSubSpace);
                        const bool inRing =
                            pass == 0 ? near : !near && farSet.Contains(g->StartSubSpace);
                        if (!inRing) continue;
                        if (GetPathCost(*g, uid, true, false, false) >= ImpassablePathCost)
                            continue;
                        builder = g;
                        break;
                    }
                }
                if (!builder) continue;
                std::erase(payers, builder->UID);
                // A group with exactly the units a depot takes travels whole; others send a
                // detachment.
                TGroup* traveller = makeTraveller(*builder, builder->Count() == buildUnits);
                if (!traveller) continue;
                planned.push_back(uid);
                AILog({" "});
                AILog({"_BDA_ - Build Depot (Distant)", traveller->GetAIDescription(),
                       "will seek to build a depot in region", uid, aireport::regionName(uid)});
                addAgenda(*traveller, uid, GetDepotSiteValue(faction, uid), false);
            }
        }
    } catch (const std::exception& e) {
        // The step text tells where it stopped. Splits made and agendas given before the exception
        // stay in force.
        AddToLog({"TAIEngine.BuildAssets", "Exception caught:", e.what(), "Step:", step}, lsError,
                 loPadFirst, MainChannel);
        AILog({"Ended Build Depots Assets", ElapsedMs(started), "ms"});
        return false;
    }
    AILog({"Ended Build Depots Assets", ElapsedMs(started), "ms"});
    return true;
}
