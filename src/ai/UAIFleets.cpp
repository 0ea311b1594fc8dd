// The faction's fleets before any of them gets a mission: troops put
// ashore in port, fleets lying together merged, riverine ships parted
// from ocean-going ones, transports, damaged ships and surplus warships
// formed into fleets of their own, and the voyages of land groups carried
// at sea cancelled ("_MFC_"); then the land groups that call for a fleet
// this turn ("_CLF_").
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIStackSupport.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

// Named, not anonymous: the folder's files are compiled in batches.
namespace aifleets {

using aistacks::MoveUnit;

// A fleet above this condition is fit to merge; a ship at or below it is
// damaged.
constexpr int32_t FitCondition = 33;
// The least size limit of a mergeable fleet (and the least combat size
// the combat split examines).
constexpr int32_t SizeFloor = 12;
// Core naval ratios that let transports, and damaged ships, form fleets of
// their own.
constexpr double TransportNavRatio = 1.0;
constexpr double DamagedNavRatio = 2.0;
// Naval superiority (percent) around a region that lets a big fleet split.
constexpr int32_t CombatSuperiority = 120;
// Calling a fleet: naval superiority (percent) around the port and the
// fitness (hits or condition percent) of a group in a supplied city.
constexpr int32_t CallingSuperiority = 120;
constexpr int32_t CallingFitness = 75;

enum : int32_t { MoveShallow = 8, MoveAllWater = 9, MoveCoastal = 10 };

const TGoalSet& amphibiousGoals() {
    static const TGoalSet goals{agPrepAmphibious, agAmphibOperation};
    return goals;
}
const TGoalSet& callingGoals() {
    static const TGoalSet goals{agNavalCalling};
    return goals;
}
const TGoalSet& callingOrAmphibiousGoals() {
    static const TGoalSet goals{agNavalCalling, agPrepAmphibious, agAmphibOperation};
    return goals;
}

bool hasGoalIn(const TGroup& g, const TGoalSet& goals) {
    return g.Agendas.BestInGoals(goals) != nullptr;
}

bool movable(const TGroup& g) {
    return !g.IsFixed(true, 0);
}

// The largest fleet that still merges with others.
int32_t sizeLimit() {
    return std::max(Settings().ldrCommandMaximaRank3 / 2, SizeFloor);
}

// Combat and support units by command cost, lone leaders aside.
int32_t fleetSize(const TGroup& g) {
    return g.GetCombatUnitCount(true) + g.GetSupportUnitCount(true) - g.GetLoneLeaderCount();
}

std::string regionName(const TRegion& r) {
    std::string name;
    r.GetName(name);
    return name;
}

std::string labelled(const char* what, const TGroup& g) {
    return std::string(what) + aistacks::At(g);
}

// The faction's groups of the region, from the last to the first, taken
// before a pass changes the region's list.
std::vector<TGroup*> groupsFromLast(const TRegion& r) {
    std::vector<TGroup*> out;
    for (int32_t i = r.Groups.Count() - 1; i >= 0; --i)
        if (TGroup* g = r.Groups.Get(i)) out.push_back(g);
    return out;
}

// A new fleet split off a source fleet, made in the source's region when
// its first unit moves.
class TDetachment {
public:
    TDetachment(TFaction& faction, TGroup& source) : faction_(faction), source_(source) {}
    bool Take(TUnit* unit) {
        if (!unit) return false;
        if (!made_) made_ = faction_.CreateGroup(source_.StartSubSpace, -2, "_genName", 1, 2);
        return made_ && MoveUnit(source_, *made_, unit);
    }
    TGroup* Made() const { return made_; }
    // When the new fleet has no leader and the source holds more than
    // `leadersAbove` units with a leader, a naval leader of the first rank
    // found (GHQ and HQ units aside) moves over. The fleet is then named.
    void Lead(int32_t leadersAbove, std::initializer_list<int32_t> ranks) {
        if (!made_) return;
        if (!made_->GetLeader() && source_.GetLeaderCount() > leadersAbove)
            for (int32_t rank : ranks)
                if (TUnit* u = source_.PickLeaderUnit(rank, true, false, true, 2, false)) {
                    Take(u);
                    break;
                }
        made_->UpdateName();
    }

private:
    TFaction& faction_;
    TGroup& source_;
    TGroup* made_ = nullptr;
};

// The passes of one faction's fleet composition. The step label names
// what a pass is doing for the exception line.
class TFleetComposer {
public:
    TFleetComposer(TAIEngine& ai, TFaction& faction, std::string& label)
        : ai_(ai), faction_(faction), label_(label), limit_(sizeLimit()) {}

    void Run() {
        const TSettings& s = Settings();
        markRegions();
        portsAndBoxes();
        cancelCarriedVoyages();
        label_ = "Refining Split: Transports from Combats Fleets";
        if (s.aiCMN_NavComboTransports == 0)
            forFleetRegions([&](TRegion& r) {
                const TArea* theater = faction_.GetAreaOfRegion(r.UID);
                if (theater && theater->NavCoreRatio >= TransportNavRatio) splitTransports(r);
            });
        label_ = "Split damaged";
        forFleetRegions([&](TRegion& r) {
            const TArea* theater = faction_.GetAreaOfRegion(r.UID);
            if (theater && (theater->NavCoreRatio >= DamagedNavRatio || r.GetHarbor()))
                splitDamaged(r);
        });
        label_ = "Split too big transport fleets";
        if (s.aiCMN_NavComboTransports == 0)
            forFleetRegions([&](TRegion& r) {
                if (!r.GetHarbor() || !r.HasDockedFleet()) return;
                const TArea* theater = faction_.GetAreaOfRegion(r.UID);
                if (theater && theater->NavCoreRatio >= TransportNavRatio)
                    splitSurplusTransports(r);
            });
        label_ = "Split too big combat fleets";
        forFleetRegions([&](TRegion& r) {
            if (r.Groups.Count() == 0 || (!r.HasDockedFleet() && !RegionDefs().IsLand(r.UID)))
                return;
            if (faction_.GetAreaOfRegion(r.UID) &&
                ai_.HasNavalSuperiority(faction_, r, CombatSuperiority))
                splitCombatFleets(r);
        });
    }

private:
    // Only the regions where the faction has a fleet can change (every
    // pass works on the fleets there, and a new fleet stands beside its
    // source); only the sea regions holding its land groups carry any.
    void markRegions() {
        const TRegionDefs& map = RegionDefs();
        fleetAt_.assign(static_cast<size_t>(std::max(0, map.Count())), 0);
        landAtSea_.assign(fleetAt_.size(), 0);
        for (int32_t i = 0; i < faction_.GroupCount(); ++i) {
            TGroup* g = faction_.GetGroup(i);
            const int32_t at = g ? g->StartSubSpace : -1;
            if (at < 0 || at >= static_cast<int32_t>(fleetAt_.size())) continue;
            if (g->IsNaval()) fleetAt_[static_cast<size_t>(at)] = 1;
            if (g->IsLand() && map.IsWater(at)) landAtSea_[static_cast<size_t>(at)] = 1;
        }
    }
    static bool marked(const std::vector<char>& marks, int32_t uid) {
        return uid >= 0 && uid < static_cast<int32_t>(marks.size()) &&
               marks[static_cast<size_t>(uid)] != 0;
    }
    // The movable fleets of the region that pass the test, from the last
    // to the first, taken before a pass changes the region's list.
    template <typename P>
    static std::vector<TGroup*> movableFleets(const TRegion& r, P keep) {
        std::vector<TGroup*> out;
        for (TGroup* g : groupsFromLast(r))
            if (g->IsNaval() && movable(*g) && keep(*g)) out.push_back(g);
        return out;
    }
    // The faction's region records holding a fleet, in list order.
    template <typename F>
    void forFleetRegions(F&& pass) {
        for (int32_t i = 0; i < faction_.Regions.Count(); ++i)
            if (TRegion* r = faction_.Regions.Get(i); r && marked(fleetAt_, r->UID)) pass(*r);
    }

    // 1. Ports and naval boxes: troops ashore, fleets lying together
    // merged, riverine ships parted.
    void portsAndBoxes() {
        forFleetRegions([&](TRegion& r) {
            const bool docked = r.HasDockedFleet();
            if (!docked && !r.IsBlockadeRegion() && !r.IsNavalPool()) return;
            if (docked) {
                label_ = "SplitLandFromNav";
                for (TGroup* g : groupsFromLast(r)) {
                    if (!movable(*g)) continue;
                    label_ = labelled("SplitLandFromNav ", *g);
                    if (TGroup* landed = g->SplitLandFromNav(AIChannel))
                        ai_.AILog({"_MFC_", "Disembarking", landed->UID, landed->GetName(),
                                   "in region", r.UID, regionName(r)});
                }
            }
            label_ = "Establishing Fleets List";
            std::vector<TGroup*> fleets = movableFleets(r, [&](TGroup& g) {
                return g.GetConditionPercent(true) > FitCondition &&
                       (fleetSize(g) < limit_ || !g.IsHomogeneousFleet());
            });
            for (size_t p = fleets.size(); p-- > 1 && fleets.size() >= 2;) {
                TGroup* f = fleets[p];
                TGroup* into = fleets[p - 1];
                // Fleets on amphibious duty, or answering a call, join only
                // fleets on such duty.
                if (hasGoalIn(*f, amphibiousGoals()) && !hasGoalIn(*into, amphibiousGoals()))
                    continue;
                if (hasGoalIn(*f, callingGoals()) && !hasGoalIn(*into, callingOrAmphibiousGoals()))
                    continue;
                label_ = labelled("Merging ", *f);
                ai_.AILog(
                    {"_MFC_", "Merging", f->UID, f->GetName(), "into", into->UID, into->GetName()});
                fleets.erase(fleets.begin() + static_cast<std::ptrdiff_t>(p));
                into->AddGroup(f, true, false);
            }
            if (!fleets.empty()) splitRiverine(r, *fleets.front());
        });
    }

    void splitRiverine(TRegion& r, TGroup& src) {
        label_ = labelled("Splitting ", src);
        if (src.IsHomogeneousFleet()) {
            ai_.AILog({"_MFC_", "Fleet is homogeneous:", src.UID, src.GetName()});
            return;
        }
        int32_t ocean = 0, coastal = 0, shallow = 0;
        RegionDefs().CountAdjWaterTerrains(r.UID, ocean, coastal, shallow);
        TDetachment riverine(faction_, src);
        // Every unit is looked at: the source may end empty.
        for (int32_t i = src.Count() - 1; i >= 0; --i) {
            TUnit* u = src.Get(i);
            label_ = labelled("Splitting ", src) + " checking " + std::to_string(u->UID) + " " +
                     u->GetName();
            const TSubUnit* leader = u->GetLeader();
            TGroup* made = riverine.Made();
            const int32_t move = u->GetMoveType();
            bool moves = false;
            if (leader && leader->IsLeaderForKind(2) && made && !made->GetLeader() &&
                src.GetLeaderCount() > 1)
                moves = true;
            else if (move == MoveShallow)
                moves = true;
            else if (move == MoveAllWater)
                moves = ocean + coastal < shallow;
            else if (move == MoveCoastal)
                moves = shallow >= 1;
            if (moves) riverine.Take(u);
        }
        if (src.Count() == 0) {
            ai_.AILog({"_MFC_", "Erroneous logic when rebuilding fleets, in region", r.UID,
                       regionName(r)},
                      lsError);
            TGroup* emptied = &src;
            faction_.KillGroup(emptied, false);
            return;
        }
        TGroup* made = riverine.Made();
        if (!made) return;
        made->UpdateName();
        ai_.AILog({"_MFC_", "New Fleet managed", "Ocean-going:", src.UID, src.GetName(),
                   src.Count(), "Riverine:", made->UID, made->GetName(), made->Count()});
    }

    // 2. Land groups carried at sea toward a region they can enter stop
    // where they are: this turn's fleet missions decide their voyage anew.
    void cancelCarriedVoyages() {
        for (int32_t i = 0; i < faction_.Regions.Count(); ++i) {
            TRegion* r = faction_.Regions.Get(i);
            if (!r || !marked(landAtSea_, r->UID)) continue;
            std::vector<TGroup*> carried;
            for (TGroup* g : groupsFromLast(*r))
                if (g->IsLand() && movable(*g) && g->GetTransportState() == 5) carried.push_back(g);
            // Unlinking may merge a group back into its carrier: none is
            // read after its own cancel.
            for (TGroup* g : carried) g->CancelMove(true);
        }
    }

    // 4. Transports, with a few escorts, leave the combat fleets.
    void splitTransports(TRegion& r) {
        for (TGroup* src : movableFleets(r, [](TGroup& g) {
                 // A draw among the combat units weighted by their hits
                 // finds one only where some have hits left.
                 return g.PickUnit(true, true) != nullptr && !g.HasUnitOfModelType(0, true) &&
                        (g.GetTransportCapacity() > 0 ||
                         g.GetAttributeValueSum("*CommerceShip*") > 0) &&
                        !hasGoalIn(g, amphibiousGoals());
             })) {
            TDetachment transports(faction_, *src);
            int32_t escorts = 0;
            for (int32_t i = src->Count() - 1; i >= 0 && src->Count() > 1; --i) {
                TUnit* u = src->Get(i);
                const bool light = u->IsLightWarship();
                if (light && src->Count() / 2 < escorts) continue;
                if (escorts > 2) continue;
                if (u->GetTransportCapacity() < 1 && !u->HasAttribute("*CommerceShip*")) continue;
                if (transports.Take(u) && light) ++escorts;
            }
            // Escorts go with transports, never alone.
            if (!transports.Made()) continue;
            for (int32_t i = src->Count() - 1; i >= 0 && src->Count() > 1; --i) {
                TUnit* u = src->Get(i);
                if (u->IsLightWarship() && escorts < 2 && escorts < src->Count() / 2 &&
                    transports.Take(u))
                    ++escorts;
            }
            transports.Lead(2, {1, 2});
            logCreated("Transport Fleet created (Segment I):", *transports.Made(), r, *src);
        }
    }

    // 5. Damaged ships form a fleet of their own.
    void splitDamaged(TRegion& r) {
        for (TGroup* src : groupsFromLast(r)) {
            if (!src->IsNaval() || !movable(*src)) continue;
            TDetachment damaged(faction_, *src);
            for (int32_t i = src->Count() - 1; i >= 0 && src->Count() > 1; --i) {
                TUnit* u = src->Get(i);
                // A transport with troops aboard stays with them.
                if (u->GetModelType() != 2 ||
                    (src->HasUnitOfModelType(0, true) && u->GetTransportCapacity() > 0))
                    continue;
                if (u->GetCondition(true) <= FitCondition) damaged.Take(u);
            }
            if (!damaged.Made()) continue;
            damaged.Lead(2, {1, 2});
            logCreated("Damaged Fleet created:", *damaged.Made(), r, *src);
        }
    }

    // 6. Transports beyond what the land groups in port weigh.
    void splitSurplusTransports(TRegion& r) {
        const int32_t weight = r.GetGroupsTransportWeight(0);
        for (TGroup* src : movableFleets(r, [&](TGroup& g) {
                 return g.GetFreeTransportCapacity() >= weight && !hasGoalIn(g, amphibiousGoals());
             })) {
            TDetachment transports(faction_, *src);
            int32_t escorts = 0;
            for (int32_t i = src->Count() - 1; i >= 0 && src->Count() > 1; --i) {
                if (src->GetFreeTransportCapacity() < weight) break;
                TUnit* u = src->Get(i);
                if (u->GetTransportCapacity() < 1) continue;
                const bool light = u->IsLightWarship();
                if (transports.Take(u) && light) ++escorts;
            }
            // A fleet with no transport to spare gives no escorts either.
            if (!transports.Made()) continue;
            for (int32_t i = src->Count() - 1; i >= 0 && src->Count() > 1; --i) {
                TUnit* u = src->Get(i);
                if (u->IsLightWarship() && escorts < 2 && src->GetCombatUnitCount(false) > 1 &&
                    transports.Take(u))
                    ++escorts;
            }
            transports.Lead(1, {1, 2});
            logCreated("Transport Fleet created (Segment II):", *transports.Made(), r, *src);
        }
    }

    // 7. A big fleet that no enemy fleet around outmatches splits in two.
    void splitCombatFleets(TRegion& r) {
        // The strongest enemy fleet of the sea theaters around is the same
        // for every fleet and every unit moved: asked once per region, when
        // a fleet first needs it.
        int32_t strongest = -1;
        const auto safe = [&](TGroup& fleet) {
            if (fleet.GetCmdMargin() < 0) return true;
            if (ai_.PlainFleetSafety) return plainSafe(r, fleet);
            if (strongest < 0) strongest = strongestEnemyFleetNear(r);
            return strongest <= fleet.GetPower();
        };
        std::vector<TGroup*> candidates;
        for (TGroup* g : groupsFromLast(r)) {
            if (!g->IsNaval() || g->HasUnitOfModelType(0, true) || !movable(*g)) continue;
            const int32_t combat = g->GetCombatUnitCount(true);
            if (combat < g->GetSupportUnitCount(true) || combat < limit_) continue;
            if (!hasGoalIn(*g, amphibiousGoals()) && safe(*g)) candidates.push_back(g);
        }
        for (TGroup* src : candidates) {
            TDetachment combat(faction_, *src);
            int32_t escorts = 0;
            for (int32_t i = src->Count() - 1; i >= 0 && src->Count() > 1; --i) {
                const TGroup* made = combat.Made();
                if ((made && made->Count() > src->Count()) || !safe(*src)) break;
                TUnit* u = src->Get(i);
                const bool light = u->IsLightWarship();
                if (light && made && escorts > src->Count() / 3) continue;
                if (combat.Take(u) && light) ++escorts;
            }
            if (!combat.Made()) continue;
            combat.Lead(1, {1, 2, 3});
            logCreated("Combat Fleet created:", *combat.Made(), r, *src);
        }
    }
    // The strongest enemy naval group in the sea theaters around the
    // region (whether or not the faction sees it); 0 when none.
    int32_t strongestEnemyFleetNear(TRegion& r) {
        int32_t strongest = 0;
        for (TGroup* g : enemyFleetsNear(r)) strongest = std::max(strongest, g->GetPower());
        return strongest;
    }
    // The test as first written: each sea theater's strongest enemy fleet
    // against the fleet, asked again at every call.
    bool plainSafe(TRegion& r, TGroup& fleet) {
        for (TGroup* g : enemyFleetsNear(r))
            if (g->GetPower() > fleet.GetPower()) return false;
        return true;
    }
    std::vector<TGroup*> enemyFleetsNear(TRegion& r) {
        std::vector<TGroup*> out;
        const TRegionCmns* commons = ai_.GameSim ? ai_.GameSim->RegionCmns.get() : nullptr;
        if (!commons) return out;
        std::vector<TArea*> seas;
        ai_.GetAdjacentSeaTheaters(faction_, r, seas);
        for (const TArea* sea : seas)
            if (TGroup* g = commons->GetMostPowEnemyGroupSeen(nullptr, 1, nullptr, false, 2,
                                                              &faction_, *sea))
                out.push_back(g);
        return out;
    }

    // "<new fleet> <count> units in region <region> from <source>".
    void logCreated(const char* what, const TGroup& made, const TRegion& r, const TGroup& source) {
        ai_.AILog({"_MFC_", what, made.UID, made.GetName(), made.Count(), "units", "in region",
                   r.UID, regionName(r), "from", source.UID, source.GetName()});
    }

    TAIEngine& ai_;
    TFaction& faction_;
    std::string& label_;
    const int32_t limit_;
    std::vector<char> fleetAt_, landAtSea_;
};

}  // namespace aifleets

// ---------------------------------------------------------------------------
// Fleet composition

bool TAIEngine::ManageFleetsComposition(TFaction& faction) {
    AILog({"Evaluating ManageFleetsComposition (_MFC_)"});
    const int64_t started = plat::perfCounter();
    std::string label = "Homogeneous Split";
    const bool done = GuardedAt("TAIEngine.ManageFleetsComposition", label, false, [&] {
        aifleets::TFleetComposer(*this, faction, label).Run();
        return true;
    });
    if (done) AILog({"Ended ManageFleetsComposition", ElapsedMs(started), "ms"});
    return done;
}

// ---------------------------------------------------------------------------
// Calling a fleet

bool TAIEngine::CallFleet(TFaction& faction) {
    if (!faction.IsAtWar() || !faction.IsHumanOrMajor()) return true;
    AILog({" "});
    AILog({"Evaluating CallFleet (_CLF_)"});
    const int64_t started = plat::perfCounter();
    const bool done = GuardedAt("TAIEngine.CallFleet", std::string(), false, [&] {
        const bool cohesion = Settings().rulCohesion;
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || g->CallingFleet || !g->IsLand() || !aifleets::movable(*g)) continue;
            TRegion* r = faction.Regions.Fetch(g->StartSubSpace, true);
            const TArea* theater = r ? faction.GetAreaOfRegion(r->UID) : nullptr;
            if (!theater || !r->GetHarbor()) continue;
            const bool besieged = g->IsBesieged();
            if (theater->LandCoreRatio < 1 && !besieged) continue;
            if (r->AIValues().LocalRatio < 1) continue;
            if (!HasNavalSuperiority(faction, *r, aifleets::CallingSuperiority)) continue;
            // A fit group is wanted, unless it is in trouble or has no city
            // to shelter in.
            if (!besieged && g->GetSupplyStatus() == 0 && r->GetCity()) {
                int32_t fitness = g->GetHitsPercent(false);
                if (cohesion) fitness = std::min(fitness, g->GetCohesionPercent());
                if (fitness < aifleets::CallingFitness) continue;
            }
            g->CallingFleet = true;
            AILog({g->GetAIDescription(), "is calling fleet this turn."});
        }
        return true;
    });
    AILog({"Ended CallFleet", ElapsedMs(started), "ms"});
    return done;
}
