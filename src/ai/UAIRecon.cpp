// Light troops and raiding leaders made into small independent forces
// ("_RAR_"): leaders and light units detached from stacks, lone light
// units joining stacks that can use them, light units gathered into
// raiding or scouting groups and given a leader, then sent to attack weak
// enemy places nearby or to raid and scout toward enemy structures.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIRegionMarks.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UModel.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr int32_t DetachMaxLock = 200;
// Gathering in step 3 accepts a lock of exactly 50, while leaders and their targets in step 4 must
// be below it.
constexpr int32_t RaidMaxLock = 50;
constexpr int32_t HelperNearRadius = 2;
constexpr int32_t HelperFarRadius = 5;
constexpr int32_t TargetRadius = 2;
constexpr int32_t PlannerHealth = 65;
constexpr int32_t AttackOrder = 6;

// What a priced path question leaves on a group, to be given back when
// the candidate is turned down.
struct TReconRoute {
    // Copies taken before a path is priced, because pricing that keeps the path can overwrite
    // these fields on the group itself.
    TIntList Path;
    std::string PathText;
    int32_t End = -1;
    explicit TReconRoute(const TGroup& g)
        : Path(g.Path), PathText(g.PathText), End(g.EndSubSpace) {}
    // Path and text are written back directly; the end region goes through its setter, with the
    // edit flag raised just for that call, and only if it changed.
    void RestoreTo(TGroup& g) const {
        g.Path = Path;
        g.PathText = PathText;
        if (g.EndSubSpace != End) {
            g.AllowEndSubSpaceEdit = true;
            g.SetEndSubSpace(End);
            g.AllowEndSubSpaceEdit = false;
        }
    }
};

}  // namespace

// Six steps run in a fixed order on the same group list. Units split off in step 1 can become
// helpers, be gathered or be given leaders in steps 2 to 4. Steps 5 and 6 take only groups that
// have no agenda, so a group bound for a merge or an attack gets no second task. The result is
// false only after an exception, and changes made before it stay.
bool TAIEngine::ReconAndRaids(TFaction& faction, TArea& theater) {
    const TSettings& s = Settings();
    const int32_t kind = faction.GetKind();
    if (IsAtFullPeace || theater.OwnPowLandCore == 0) return true;
    if (!((kind == 0 && s.aiRAR_ReconAndRaidActive) ||
          (kind == 2 && s.aiRAR_ReconAndRaidActiveUnOrg)))
        return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering ReconAndRaids (_RAR_)"});
    int32_t workingUID = -1;
    std::string workingName;
    try {
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (!commons) throw std::runtime_error("no region table");
        TRegionDefs& map = RegionDefs();
        const TAIAgents& agents = faction.AIGuide.Agents;
        const int32_t turn = GameSim->Turn;
        const int32_t rank1 = s.ldrCommandMaximaRank1, rank2 = s.ldrCommandMaximaRank2;
        const int32_t daysPerTurn = DaysPerTurn();
        const auto working = [&](TGroup& g) {
            workingUID = g.UID;
            workingName = g.GetName();
        };
        const TAIRegionMarks core(theater.CoreRegions);
        const auto inTheater = [&](const TGroup& g) { return core.Has(g.StartSubSpace); };
        const auto mayRaid = [&](TGroup& g) {
            // A group without an agent may raid freely. One with an agent needs a definition that
            // allows raiding, so an agent without a definition is refused.
            const TAIAgent* agent = FindLeaderAgent(agents, g);
            const TAIAgentDef* def = agent ? agent->GetDefinition() : nullptr;
            return !agent || (def && def->AllowRaiding);
        };
        const auto loneUnit = [](TGroup& g) { return g.Count() == 1 && !g.Get(0)->IsLoneLeader(); };
        const auto combatOf = [](TGroup& g) { return g.GetCombatUnitCount(false); };
        // Groups walked from the last to the first: merges take groups out
        // of the list as the walk goes.
        const auto groupAt = [&](int32_t i) -> TGroup* {
            // An index can lie past the end after merges. If the group at index 9 of 10 absorbs
            // three others, 7 remain, so 8 and 7 give null and the walk goes on at 6.
            return i < faction.GroupCount() ? faction.GetGroup(i) : nullptr;
        };
        // Puts one unit into a new group in the same region with the stack's posture, kind, trench
        // and structure state. The group is created first, so if that fails the unit stays where
        // it was; ownership then passes through held from the old stack to the new group.
        const auto splitOff = [&](TGroup& g, TUnit* u) -> TGroup* {
            TGroup* n =
                faction.CreateGroup(g.StartSubSpace, -2, "_genName", g.Posture, g.GetKind());
            if (!n) return nullptr;
            n->SetTrench(g.Trench);
            if (g.InStructure == 1) n->SetInStructure(1);
            std::unique_ptr<TUnit> held = g.ExtractUnit(u);
            if (held) n->AddUnit(held, 4);
            n->UpdateName();
            return n;
        };
        const auto roleOf = [](const TSubUnit* leader, bool raider) {
            const TModel* m = leader ? leader->GetModel() : nullptr;
            return m ? (raider ? m->AIRole_Raider : m->AIRole_Skirmisher) : 0;
        };
        const auto mergeAgenda = [&](TGroup& g, TGroup& target) {
            // Added in 64 bits because two large powers could overflow 32; their mean fits again.
            // Only an agenda results: the two groups stay separate here.
            const int32_t value =
                static_cast<int32_t>((int64_t{g.GetPower()} + target.GetPower()) / 2);
            if (const TAIAgenda* a = AddGroupTargetAgenda(g, target, agMerge, value, 50, -1)) {
                AILog({" "});
                AILog({a->Describe()});
            }
        };

        // 1. Detachments of leaders and light units.
        const int32_t firstCount = faction.GroupCount();
        for (int32_t i = 0; i < firstCount; ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !inTheater(*g) || g->GetKind() != 0 || !map.IsLand(g->StartSubSpace) ||
                g->Agendas.MaxLock() >= DetachMaxLock)
                continue;
            working(*g);
            const bool recon = g->AreUnitsInFamilySet();
            const int32_t combat = combatOf(*g);
            // A group made only of light units and no larger than rank1 is already what this step
            // tries to produce, and stays whole.
            if (recon && combat <= rank1) continue;
            // A stack above rank2 keeps its single unit of this profile; step 2 looks for large
            // stacks that have none.
            if (combat > rank2 && g->GetProfileBUnitCount(false) == 1) continue;
            if (!mayRaid(*g)) continue;
            const double localRatio = [&] {
                const TRegion* r = faction.Regions.Fetch(g->StartSubSpace, false);
                return r ? r->AIValues().LocalRatio : 1.0;
            }();
            // Walked from the end because extraction shortens the stack, which would shift units
            // not yet visited. The count test keeps at least one unit behind.
            for (int32_t k = g->Count() - 1; k >= 0 && g->Count() > 1; --k) {
                TUnit* u = g->Get(k);
                if (!u) continue;
                const TSubUnit* leader = u->GetLeader();
                if (leader && leader->IsLoneLeader() && !u->IsCommandTagged()) {
                    const int32_t raider = roleOf(leader, true), skirmisher = roleOf(leader, false);
                    // The higher role is the percent chance of leaving. A leader with raider 30
                    // and skirmisher 40 also needs the stack's command margin to cover its
                    // command; with skirmisher 60 that condition is waived. A leader that fails
                    // goes on to the light unit test below.
                    if ((raider > 0 || skirmisher > 0) &&
                        Dice(100) <= std::max(raider, skirmisher) &&
                        (g->GetCmdMargin() >= leader->GetCommand() || raider > 50 ||
                         skirmisher > 50)) {
                        if (TGroup* n = splitOff(*g, u))
                            AILog({"_RAR_", n->GetAIDescription(), " leader detached in region"});
                        continue;
                    }
                }
                // The ratio is used as a percentage: 0.6 lets rolls up to 60 pass, so a lower
                // ratio tends to keep more light units in the stack.
                if (u->IsFamilyProfileB() && Dice(100) <= localRatio * 100)
                    if (TGroup* n = splitOff(*g, u))
                        AILog({"_RAR_", n->GetAIDescription(), "created in region"});
            }
        }

        // 2. Lone light units join stacks that can use them.
        std::unordered_set<int32_t> helped;
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* h = groupAt(i);
            if (!h || !inTheater(*h) || h->GetKind() != 0 || !h->AreUnitsInFamilySet() ||
                !loneUnit(*h) || !h->IsSimpleStack())
                continue;
            working(*h);
            TGroup* found = nullptr;
            // The near ring is searched completely before the wide one, so a distant stack is
            // chosen only when none close by fits.
            for (int32_t radius : {HelperNearRadius, HelperFarRadius}) {
                TIntList around;
                map.GetRegionsList(h->StartSubSpace, around, radius, true, nullptr);
                for (int32_t uid : around) {
                    const TRegion* r = faction.Regions.Fetch(uid, false);
                    for (int32_t k = 0; r && !found && k < r->Groups.Count(); ++k) {
                        TGroup* g = r->Groups.Get(k);
                        // The path cost is asked last, after the cheaper tests. The helper must
                        // need less than one turn to arrive, and helped keeps a second one from
                        // being sent to the same stack, which still shows no such unit while the
                        // first is on its way.
                        if (!g || g == h || g->GetKind() != h->GetKind() || g->HasProfileBUnit() ||
                            g->IsFixed(true, 0) || combatOf(*g) < rank2 || helped.count(g->UID) ||
                            !LeaderAgentAllowsRegion(agents, *h, g->StartSubSpace) ||
                            GetPathCost(*h, g->StartSubSpace, true, false, false) >= daysPerTurn)
                            continue;
                        found = g;
                    }
                    if (found) break;
                }
                if (found) break;
            }
            if (!found) continue;
            helped.insert(found->UID);
            if (found->StartSubSpace == h->StartSubSpace) {
                AILog({"_RAR_ - ReconHelper", h->GetAIDescription(), "will join in same region",
                       found->UID, found->GetName()});
                // The merge frees the helper's group, hence the log line before it and no use of h
                // after it.
                found->AddGroup(h, true, false);
            } else {
                mergeAgenda(*h, *found);
                AILog({"_RAR_ - ReconHelper (Distant)", h->GetAIDescription(), "will target",
                       found->GetName(), "in region", found->GetStartRegionName()});
            }
        }

        // 3. Light units gathered into raiding groups, then scouting groups.
        for (const bool raid : {true, false}) {
            // The raid pass runs first, so units fit for both are gathered for raids. A group it
            // has built holds more than one unit and fails the loneUnit test in the scouting pass.
            for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
                TGroup* a = groupAt(i);
                if (!a || !inTheater(*a) || a->GetKind() != 0 || !a->IsSimpleStack() ||
                    !loneUnit(*a) || a->Agendas.MaxLock() > RaidMaxLock || a->IsFixed(false, 0) ||
                    !(raid ? a->AreUnitsInProfileA() : a->AreUnitsInFamilySet()))
                    continue;
                working(*a);
                TRegion* r = faction.Regions.Fetch(a->StartSubSpace, false);
                const int32_t family = a->Get(0)->GetMainFamily();
                // An unknown region gives a start of -1 and skips the loop. Going backwards keeps
                // the remaining indexes valid when a merged group leaves the region's list.
                for (int32_t k = r ? r->Groups.Count() - 1 : -1; k >= 0; --k) {
                    // Checked before each merge, so the group stops growing at rank1: with rank1
                    // at 4 and one combat unit per group, a single unit takes in three more.
                    if (combatOf(*a) >= rank1) break;
                    TGroup* b = r->Groups.Get(k);
                    if (!b || b == a || b->GetKind() != 0 || !loneUnit(*b) ||
                        b->Agendas.MaxLock() > RaidMaxLock || b->Agendas.Count() > 3 ||
                        b->IsFixed(false, 0) || b->Get(0)->GetMainFamily() != family)
                        continue;
                    AILog({raid ? "_RAR_ - GatherForRaid" : "_RAR_ - GatherForRecon",
                           b->GetAIDescription(), "will join in same region", a->UID,
                           a->GetName()});
                    a->AddGroup(b, true, false);
                }
            }
        }

        // 4. Lone raiding leaders, then scouting leaders, put at the head of
        // such groups: first the leaders wholly of the role, then any.
        const int32_t leadRadius = s.AIExtendTime ? 8 : HelperFarRadius;
        for (const bool raid : {true, false}) {
            for (const bool wholly : {true, false}) {
                for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
                    TGroup* a = groupAt(i);
                    if (!a || !inTheater(*a) || a->GetKind() != 0 || !a->IsSimpleStack() ||
                        a->Count() != 1 || !a->Get(0)->IsLoneLeader() ||
                        a->Agendas.MaxLock() >= RaidMaxLock || a->IsFixed(false, 0))
                        continue;
                    const TSubUnit* leader = a->Get(0)->GetLeader();
                    const int32_t role = roleOf(leader, raid);
                    // Leaders with a role of exactly 100 choose in the first round, anyone above 0
                    // in the second, so a leader with 40 does not take a group before the full
                    // specialists have chosen.
                    if (wholly ? role != 100 : role <= 0) continue;
                    working(*a);
                    const auto isTarget = [&](TGroup& b) {
                        // A group qualifies when it has no leader, or has one but still suffers a
                        // command penalty that another leader might reduce.
                        return &b != a && b.GetKind() == 0 &&
                               (!b.GetLeader() || b.GetStackCmdPenalty(false) != 0) &&
                               b.Agendas.MaxLock() < RaidMaxLock && !b.IsFixed(false, 0) &&
                               (raid ? b.AreUnitsInProfileA() : b.AreUnitsInFamilySet()) &&
                               leader && leader->IsLeaderForKind(b.GetKind());
                    };
                    const auto join = [&](TGroup& b) {
                        AILog({raid ? "_RAR_ - LeadForRaid" : "_RAR_ - LeadForRecon", a->GetName(),
                               raid ? "will lead, in same region" : "will lead in same region",
                               b.GetAIDescription()});
                        // Clears a, so the caller must go on to the next group right after join.
                        b.AddGroup(a, true, false);
                    };
                    const TRegion* home = faction.Regions.Fetch(a->StartSubSpace, false);
                    TGroup* target = nullptr;
                    // Groups in the leader's own region are tried first and joined at once,
                    // without the agent and path tests that distant ones must pass.
                    for (int32_t k = home ? home->Groups.Count() - 1 : -1; k >= 0 && !target; --k)
                        if (TGroup* b = home->Groups.Get(k); b && isTarget(*b)) target = b;
                    if (target) {
                        join(*target);
                        continue;
                    }
                    TIntList around;
                    map.GetRegionsList(a->StartSubSpace, around, leadRadius, true, nullptr);
                    for (int32_t uid : around) {
                        const TRegion* r = faction.Regions.Fetch(uid, false);
                        for (int32_t k = 0; r && !target && k < r->Groups.Count(); ++k) {
                            TGroup* b = r->Groups.Get(k);
                            // Unlike the helpers of step 2, a leader may need more than one turn:
                            // any passable path will do.
                            if (b && isTarget(*b) &&
                                LeaderAgentAllowsRegion(agents, *a, b->StartSubSpace) &&
                                GetPathCost(*a, b->StartSubSpace, true, false, false) <
                                    ImpassablePathCost)
                                target = b;
                        }
                        if (target) break;
                    }
                    if (!target) continue;
                    if (target->StartSubSpace == a->StartSubSpace) {
                        join(*target);
                        continue;
                    }
                    mergeAgenda(*a, *target);
                    AILog(
                        {raid ? "_RAR_ - LeadForRaid (Distant)" : "_RAR_ - LeadForRecon (Distant)",
                         a->GetName(), "will target", target->GetAIDescription(),
                         "currently in region", target->GetStartRegionName()});
                }
            }
        }

        // The threat a region holds for a group: its enemy strength, raised
        // by an enemy fort.
        const auto threatOf = [&](int32_t uid) -> int64_t {
            // Enemy strength counts threefold without a fort and two times more per fort level:
            // strength 100 gives 300 with no fort, 500 at level 1 and 700 at level 2. An unknown
            // region counts as 0.
            const TRegion* r = faction.Regions.Fetch(uid, false);
            const int64_t opp = r ? r->AIValues().AIOppPower : 0;
            return (int64_t{commons->GetEnemyFortLevel(uid, &faction)} * 200 + 300) * opp / 100;
        };
        const auto oppOf = [&](int32_t uid) -> int64_t {
            const TRegion* r = faction.Regions.Fetch(uid, false);
            return r ? int64_t{r->AIValues().AIOppPower} * 300 / 100 : 0;
        };
        // The cost of the path to the region with that path left on the
        // group: the group's own answer is bypassed, since it keeps the
        // cost without the path.
        const auto pricedPath = [&](TGroup& g, int32_t uid) {
            // Changes the group, so callers take a TReconRoute first and restore it when they turn
            // the region down.
            return GetPathCost(g, uid, true, true, true);
        };
        const auto worthATry = [&](TGroup& a, int32_t uid) {
            return commons->HasStocks(uid) || a.CanCaptureStructure(uid) || a.CanPillageRegion(uid);
        };

        // 5. Attacks on weak enemy places nearby.
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* a = groupAt(i);
            if (!a || !inTheater(*a) || a->GetKind() != 0 || !a->AreUnitsInFamilySet() ||
                a->Agendas.Count() != 0 || combatOf(*a) == 0)
                continue;
            working(*a);
            const int64_t power = a->GetPower();
            TRandomBag bag;
            TIntList around;
            map.GetRegionsList(a->StartSubSpace, around, TargetRadius, true, nullptr);
            for (int32_t uid : around) {
                faction.Regions.Fetch(uid, true);
                if (!commons->HasEnemyStructure(uid, &faction, false) ||
                    commons->GetDetectionLevel(uid, &faction, 0) == 0 ||
                    !LeaderAgentAllowsRegion(agents, *a, uid))
                    continue;
                // With nothing to seize, the region is a target only if enemy groups are there and
                // are weak enough: for a group of power 1000, strength 300 counts as 900 and
                // passes, 400 counts as 1200 and fails.
                if (!worthATry(*a, uid) &&
                    !(commons->GetEnemyGroupsNb(0, faction.GetUID(), false, 0, uid) > 0 &&
                      oppOf(uid) < power))
                    continue;
                // The added 1 keeps a region of strategic value 0 in the draw, since a weight
                // below 1 adds nothing to the bag.
                bag.Add(uid, commons->GetStrategicValue(&faction, uid, true) + 1, false);
            }
            while (bag.Count() > 0) {
                // The draw takes the region out of the bag, which is what ends the loop when every
                // candidate is turned down.
                const int32_t uid = bag.Draw(true, true);
                const TReconRoute before(*a);
                // The threat is tested before the path is priced, which costs more. A threat equal
                // to the group's power is still accepted, and so is a path that takes exactly one
                // turn.
                bool rejected = threatOf(uid) > power;
                if (!rejected) rejected = pricedPath(*a, uid) > daysPerTurn;
                // Checks the regions between the ends of the path: the target was tested above and
                // the first entry is skipped. A path of five entries has 1, 2 and 3 tested.
                for (int32_t k = 1; !rejected && k + 1 < a->Path.Count(); ++k)
                    rejected = threatOf(a->Path.Items(k)) > power;
                if (rejected) {
                    before.RestoreTo(*a);
                    continue;
                }
                TRegion* target = faction.Regions.Fetch(uid, true);
                AgendaDesc d;
                TAIAgenda::InitDesc(d);
                d.OwnerUID = a->UID;
                d.Goal = agAttack;
                d.BaseValue = 500;
                d.TargetRegion = uid;
                // Fitness may be low or zero, but the attack keeps a weight of at least 50.
                d.Weight = std::max(50, GetGroupFitness(faction, theater, *target, 1, *a, 0));
                d.Lock = 50;
                d.StartTurn = d.EndTurn = turn;
                d.Posture = 0;
                d.SpecOrder1 = AttackOrder;
                if (const TAIAgenda* ag = a->Agendas.AddFromDesc(d)) {
                    AILog({" "});
                    AILog({ag->Describe()});
                }
                AILog({"_RAR_ - Attack ", a->GetAIDescription(), "will target region", uid,
                       aireport::regionName(uid), "Region AI SelfValue",
                       target->AIValues().AISelfVal});
                break;
            }
        }

        // 6. Raids and scouting toward enemy structures.
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* a = groupAt(i);
            if (!a || !inTheater(*a) || a->GetKind() != 0 || !a->AreUnitsInFamilySet() ||
                a->Agendas.Count() != 0 || combatOf(*a) == 0 || !mayRaid(*a))
                continue;
            int32_t health = a->GetHitsPercent(true);
            // The worse of hits and cohesion decides when the cohesion rule is on: hits 80 and
            // cohesion 60 give 60, below the 65 needed.
            if (s.rulCohesion) health = std::min(health, a->GetCohesionPercent());
            if (health < PlannerHealth) continue;
            working(*a);
            const bool raid = a->AreUnitsInProfileA();
            const int64_t power = a->GetPower();
            TRandomBag bag;
            TIntList around;
            map.GetRegionsList(a->StartSubSpace, around, TargetRadius, true, nullptr);
            for (int32_t uid : around) {
                if (uid == a->StartSubSpace || !commons->HasEnemyStructure(uid, &faction, false) ||
                    !LeaderAgentAllowsRegion(agents, *a, uid))
                    continue;
                const int32_t strategic = commons->GetStrategicValue(&faction, uid, true);
                if (!worthATry(*a, uid) && strategic <= 0) continue;
                bag.Add(uid, strategic + 1, false);
            }
            // Raiders may travel up to two turns, scouts one.
            const int32_t reach = raid ? 2 * daysPerTurn : daysPerTurn;
            while (bag.Count() > 0) {
                const int32_t uid = bag.Draw(true, true);
                const TReconRoute before(*a);
                bool rejected = pricedPath(*a, uid) > reach;
                // Only scouts mind the enemy along the way; for raiders the path cost alone
                // decides. The last entry is left out, so the target's own strength is not
                // weighed.
                for (int32_t k = 0; !rejected && !raid && k + 1 < a->Path.Count(); ++k)
                    rejected = oppOf(a->Path.Items(k)) > power;
                if (rejected) {
                    before.RestoreTo(*a);
                    continue;
                }
                const int32_t n = a->Path.Count();
                // The agenda sends the group to the last region before the target: for a path of
                // four entries that is entry 2. With two entries or fewer it names the target
                // itself.
                const int32_t staging = n > 2 ? a->Path.Items(n - 2) : uid;
                AgendaDesc d;
                TAIAgenda::InitDesc(d);
                d.OwnerUID = a->UID;
                d.Goal = agReconRaid;
                d.BaseValue = 500;
                d.TargetRegion = staging;
                d.Weight = 100;
                d.Lock = 50;
                d.StartTurn = d.EndTurn = turn;
                d.Posture = raid ? 2 : 1;
                if (const TAIAgenda* ag = a->Agendas.AddFromDesc(d)) {
                    AILog({" "});
                    AILog({ag->Describe()});
                }
                AILog({raid ? "_RAR_ - Planify Raid" : "_RAR_ - Planify Recon",
                       a->GetAIDescription(), "will target region", staging,
                       aireport::regionName(staging),
                       raid ? "raid target being" : "recon target being", uid,
                       aireport::regionName(uid)});
                break;
            }
        }
    } catch (const std::exception& e) {
        AddToLog(
            {"TAIEngine.ReconAndRaids", "Exception caught:", workingUID, workingName, e.what()},
            lsError, loPadFirst, MainChannel);
        return false;
    }
    AILog({"Ended ReconAndRaids", ElapsedMs(started), "ms"});
    return true;
}
