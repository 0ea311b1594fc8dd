// The daily battle of a region: the set-up of the day, the rounds (targets,
// retreats, reserves, air support, the round's fighters) and the range
// steps, where one element acts at a time, drawn by its initiative squared,
// until nobody can act at the range; then the closing block of the day.
//
// The acting element's draw keeps its weights in a tree of partial sums
// over the round list instead of a bag rebuilt before every action: an
// element's weight changes only when it or a stack it fought changed, or
// when the range or a stack's target changed, and those are the entries
// weighed again. The draw takes the same die and gives the same element
// as the rebuilt bag (PlainActingDraw runs the rebuilt bag itself).
#include <algorithm>
#include <exception>

#include "battle/UBattleEngine.h"
#include "battle/UBattlePlannerChoice.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "host/UHost.h"
#include "host/UHostWait.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// The particle over a region whose battle had air support: the module's
// first definition, at the depth of the map's marks.
constexpr int32_t airSupportMarkDef = 0, airSupportMarkDepth = 15;

// Weighted slots whose weights change in place, drawn as a bag holding the
// same copies in slot order: one die over all copies, the slot whose run
// holds it. Partial sums in a Fenwick tree make both a change and a draw
// logarithmic.
class TActingSlots {
public:
    // The tree has one entry more than there are slots, because its positions count from 1: slot i
    // is kept at position i + 1 and entry 0 stays unused.
    void Reset(size_t n) {
        copies_.assign(n, 0);
        tree_.assign(n + 1, 0);
        total_ = 0;
        eligible_ = 0;
    }
    // Expects a slot below the size given to Reset and a weight that is not negative. The eligible
    // count moves only when a weight leaves or reaches zero, so changing 4 to 9 alters the total
    // by 5 and the count not at all.
    void Set(size_t slot, int32_t copies) {
        const int32_t delta = copies - copies_[slot];
        if (delta == 0) return;
        if (copies_[slot] == 0) ++eligible_;
        if (copies == 0) --eligible_;
        copies_[slot] = copies;
        total_ += delta;
        // The expression i & (~i + 1) isolates the lowest set bit of i, and adding it leads to the
        // next entry whose range covers the slot. With 8 slots, a change to slot 4 updates entries
        // 5, 6 and 8.
        for (size_t i = slot + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
    }
    int64_t Total() const { return total_; }
    int32_t Eligible() const { return eligible_; }
    // The slot holding copy r (0 <= r < Total()).
    int32_t Find(int64_t r) const {
        size_t pos = 0;
        size_t step = 1;
        while (step * 2 < tree_.size()) step *= 2;
        // Walks down from the largest power of two that fits, skipping each run that lies wholly
        // at or before r. With weights 4, 0, 9 and r = 5, entry 2 holds 4, so pos becomes 2 and r
        // becomes 1; entry 3 holds 9, which is more, and slot 2 is the answer. The "<=" is what
        // passes over empty slots: r = 4 also gives slot 2, never slot 1.
        for (; step > 0; step /= 2)
            if (pos + step < tree_.size() && tree_[pos + step] <= r) {
                pos += step;
                r -= tree_[pos];
            }
        return static_cast<int32_t>(pos);
    }

private:
    // Set is the one place that changes a weight after Reset, and it keeps the tree, the total and
    // the eligible count in step with this list.
    std::vector<int32_t> copies_;
    std::vector<int64_t> tree_;
    int64_t total_ = 0;
    int32_t eligible_ = 0;
};

std::string battleRegionName(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().Get(regionUID);
    return def ? def->Name : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// Working sets and small operations of the battle day

void TBattleEngine::GetGroupsWithTarget(int32_t regionUID, std::vector<TGroup*>& groups) {
    // Cleared first, so an unknown region gives an empty list and not the previous one. The
    // pointers hold only until a stack is removed, which is why CheckBattles gathers them again in
    // each round and after air support.
    groups.clear();
    const TGameSim* game = GameSim();
    const TRegionCmn* rc = game && game->RegionCmns ? game->RegionCmns->Get(regionUID) : nullptr;
    if (!rc) return;
    for (int32_t i = 0; i < rc->Groups.Count(); ++i)
        if (TGroup* g = rc->Groups.Get(i); g->TargetFactionUID != -1) groups.push_back(g);
}

// Rebuilds each stack's own element list and joins them in stack order. The two flags choose what
// is cleared: roundReset gives every element its actions back, firstRound clears what is meant to
// last through the day's rounds. With both false, as after air support, the list is renewed and
// the elements' state is kept.
void TBattleEngine::GatherSubUnits(const std::vector<TGroup*>& groups,
                                   std::vector<TSubUnit*>& elements, bool firstRound,
                                   bool roundReset) {
    elements.clear();
    for (TGroup* g : groups) {
        g->BuildSubUnitList();
        for (TSubUnit* e : g->SubUnitList()) {
            elements.push_back(e);
            if (roundReset) {
                e->RangeActions = 0;
                e->HasAssaulted = false;
            }
            if (firstRound) {
                e->AmmoPaid = false;
                e->Routing = false;
            }
        }
    }
}

// Sets the ground of every stack and returns one terrain for the whole battle, from which
// CheckBattles takes the range limits. The result is null when the region has no terrain and the
// stacks do not all stand on special ground.
const TTerrainDef* TBattleEngine::SetGroupsBattleTerrain(int32_t regionUID,
                                                         const std::vector<TGroup*>& groups) {
    const TRegionDefs& defs = RegionDefs();
    const TTerrainDefs& grounds = TerrainDefs();
    const TTerrainDef* regionTerrain = defs.GetTerrainDef(regionUID);
    const TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    const bool hasFort = table && table->GetFort(regionUID);
    const bool hasCity = table && table->GetCity(regionUID);
    int32_t beach = 0, fort = 0, city = 0;
    for (TGroup* g : groups) {
        g->BattleTerrain = regionTerrain ? regionTerrain->UID : -1;
        g->CrossingTerrain = -1;
        const int32_t arrival = g->GetArrivalKind();
        // A stack with arrival kind 7 gets the crossing between its start and its destination. The
        // exception is a destination that has a main structure and lists this region among its
        // crossing regions: then CrossingTerrain stays at -1.
        if (arrival == 7 && table) {
            const int32_t dest = g->EndSubSpace;
            bool kept = false;
            if (table->GetMainStructure(dest))
                if (const TRegionCmn* d = table->Get(dest))
                    kept = std::find(d->CrossingRegions.begin(), d->CrossingRegions.end(),
                                     regionUID) != d->CrossingRegions.end();
            if (!kept)
                if (const TTerrainDef* crossing = defs.GetCrossing(dest, g->StartSubSpace))
                    g->CrossingTerrain = crossing->UID;
        }
        // A stack outside the walls whose target is inside counts as inside too, so both sides of
        // an assault on a structure get the structure's ground.
        const auto inside = [&]() {
            if (g->InStructure == 1) return true;
            const TGroup* target = g->GetTargetGroup();
            return target && target->InStructure == 1;
        };
        // Arrival kind 8 is tested first, so such a stack is put on the beach even where a fort or
        // city stands. GetPairBattleTerrain may still choose the fort for a single action.
        if (arrival == 8 && grounds.BeachTerrain) {
            g->BattleTerrain = grounds.BeachTerrain->UID;
            ++beach;
        } else if (hasFort && grounds.FortTerrain && inside()) {
            g->BattleTerrain = grounds.FortTerrain->UID;
            ++fort;
        } else if (hasCity && grounds.CityTerrain && inside()) {
            g->BattleTerrain = grounds.CityTerrain->UID;
            ++city;
        }
    }
    // Special ground stands for the whole battle only when every stack is on some. Of three
    // stacks, one on the beach and two in the fort give the beach; if one of them stands on the
    // region's own terrain, the region's terrain is returned.
    if (!groups.empty() && beach + fort + city == static_cast<int32_t>(groups.size())) {
        if (beach > 0) return grounds.BeachTerrain;
        if (fort > 0) return grounds.FortTerrain;
        return grounds.CityTerrain;
    }
    return regionTerrain;
}

// Runs twice in round 0. The first run clears the factions' battle state and stores the start
// values. The refresh, made after the retreats and air support, stores new start values for the
// forces now present, while the counts already booked are carried over.
void TBattleEngine::PrepareFactionsForBattle(int32_t regionUID, bool refreshOnly) {
    TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    if (!table) return;
    std::vector<TFaction*> engaged;
    table->GetEngagedFactions(regionUID, engaged);
    TIntList uids;
    table->GetFactionWithUnitsList(-1, regionUID, true, false, uids);
    std::vector<TFaction*> present;
    for (int32_t i = 0; i < uids.Count(); ++i)
        if (TFaction* f = FactionOfUID(uids.Items(i))) present.push_back(f);

    // A second run keeps what the round counted and takes the fresh start
    // values only.
    std::vector<TBattleSummary> kept;
    // The summaries are moved out in the order of "present" and put back by the same index below,
    // so that list must not change in between.
    if (refreshOnly)
        for (TFaction* f : present) kept.push_back(std::move(f->BattleSummary));
    for (TFaction* f : present) {
        // The refresh needs this reset as well: the summary has just been moved from, and
        // StoreInitialCombatInfos must start from a known state.
        f->BattleSummary.Reset();
        if (refreshOnly) continue;
        f->BattleResult = 0;
        f->BattleEnemyTag.clear();
        f->GuardState = 0;
        f->GuardPercent = 100;
        f->GuardRounds = 0;
        f->GuardBroken = false;
        f->BattleCohesionMod = 0;
        f->MoraleDamagePoints = 0;
    }
    for (TFaction* f : present) f->StoreInitialCombatInfos(regionUID);
    if (refreshOnly) {
        for (size_t i = 0; i < present.size(); ++i) {
            // StoreInitialCombatInfos has written into the faction's own summary. That result is
            // set aside, the kept summary goes back, and the start values are then copied over it
            // one by one. A start value added to the summary must be added here too, or the
            // refresh will drop it.
            TBattleSummary fresh = std::move(present[i]->BattleSummary);
            TBattleSummary& s = present[i]->BattleSummary;
            s = std::move(kept[i]);
            s.Lists[0] = fresh.Lists[0];
            s.Lists[1] = fresh.Lists[1];
            for (int32_t row : {int32_t{bsrWeather}, int32_t{bsrOwnPosture}, int32_t{bsrOppPosture},
                                int32_t{bsrOwnPower}, int32_t{bsrOppPower},
                                int32_t{bsrOwnCommander}, int32_t{bsrOppCommander}})
                s.Rows[static_cast<size_t>(row)] = fresh.Rows[static_cast<size_t>(row)];
            // Each name is the first of two neighbouring rows, and both are copied. The men rows
            // further down are copied in the same way, three at a time. The order of the row
            // constants therefore matters.
            for (int32_t pair :
                 {int32_t{bsrOwnSupply}, int32_t{bsrOwnAmmo}, int32_t{bsrOwnStructure},
                  int32_t{bsrOwnSurprise}, int32_t{bsrOwnForcedMarch}, int32_t{bsrOwnTrench},
                  int32_t{bsrOwnWind}, int32_t{bsrOwnCombatElements}, int32_t{bsrOwnPenalised},
                  int32_t{bsrOwnDefending}, int32_t{bsrOwnCrossing}, int32_t{bsrOwnLanding}})
                for (size_t o = 0; o < 2; ++o)
                    s.Rows[static_cast<size_t>(pair) + o] =
                        fresh.Rows[static_cast<size_t>(pair) + o];
            for (size_t k = 0; k < 3; ++k) {
                s.Rows[static_cast<size_t>(bsrOwnMenStart) + k] =
                    fresh.Rows[static_cast<size_t>(bsrOwnMenStart) + k];
                s.Rows[static_cast<size_t>(bsrOppMenStart) + k] =
                    fresh.Rows[static_cast<size_t>(bsrOppMenStart) + k];
            }
            s.OwnCommanderElement = fresh.OwnCommanderElement;
            s.OppCommanderElement = fresh.OppCommanderElement;
            s.OwnLeadersText = fresh.OwnLeadersText;
            s.OppLeadersText = fresh.OppLeadersText;
            s.OwnStart = fresh.OwnStart;
            s.OppStart = fresh.OppStart;
            s.OwnStartText = fresh.OwnStartText;
            s.OppStartText = fresh.OppStartText;
        }
        // The attack rules below belong to the first run; without this return they would be
        // triggered a second time on the same day.
        return;
    }
    for (TFaction* f : engaged) {
        const TRegion* record = f->Regions.Fetch(regionUID, false);
        // An engaged faction counts as attacking if one of its stacks here has Posture 0. A
        // faction without a record of the region counts as not attacking, and its rules are
        // triggered.
        bool attacking = false;
        for (int32_t i = 0; record && i < record->Groups.Count(); ++i)
            if (record->Groups.Get(i)->Posture == 0) attacking = true;
        if (!attacking) f->TriggerRulesOnAttack(regionUID);
    }
}

// One leader with the attribute, on either side, is enough for the whole region. The answer is
// used in round 0 only, where it keeps the range from reaching 0.
bool TBattleEngine::HasSkipAssaultFirstRound(const std::vector<TGroup*>& groups) {
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if (TSubUnit* c = (*it)->GetLeader(); c && c->HasAttribute("*SkipAssaultFirstRound*"))
            return true;
    return false;
}

// An assault needs no ammunition, and an element that has already paid may go on firing. Otherwise
// the stock must cover the rounded usage: a usage of 2 with 2 left may fire.
bool TBattleEngine::CanFireWithAmmo(const TSubUnit& element, int32_t range) {
    if (range == 0 || element.AmmoPaid) return true;
    // The rounded usage, as the action pays it.
    const int32_t usage = element.GetRoundedUsage(1);
    if (usage == 0 || usage <= element.Ammo) return true;
    // Here the stock is too small, and the type decides. Type 2 is always stopped, and so are
    // families 62 to 66, except that type 0 may still fire while rulArtAmmoEachRound is off. All
    // others fire without enough ammunition.
    const int32_t type = element.GetModelType();
    if (!Settings().rulArtAmmoEachRound && type == 0) return true;
    const int32_t family = element.GetFamily();
    return type != 2 && (family < 62 || family > 66);
}

void TBattleEngine::ShowWatchedBattle(int32_t regionUID, const std::string& regionName) {
    THostBattle& shown = HostBattle();
    if (const TRegionDef* def = RegionDefs().Get(regionUID)) {
        shown.BattleMapX = def->X;
        shown.BattleMapY = def->Y;
    }
    const TSettings& s = Settings();
    if (s.InoCombatGauge != 2)
        if (TGameSim* game = GameSim())
            game->SetStatusMessage(ReplaceMarkers(Localize("strCheckingBattle"), {regionName}), 0);
    THoldGuard hold(Host);
    shown.HostBattleRegion = regionUID;
    // The destructor takes the region off the display on every way out, an exception while drawing
    // included.
    struct TBattleLoopShown {
        ~TBattleLoopShown() { HostBattle().HostBattleRegion = -1; }
    } unshow;
    for (int32_t i = 0; i < s.BRSmallStep; ++i) drawFrame();
}

void TBattleEngine::CallBattlePlanner(int32_t regionUID) {
    // The planner is a window the player fills; hosting without one opens
    // nothing and waits for nobody.
    if (!HostHasWindow()) return;
    // Records how far the call got, for the log line below. An exception ends here and the battle
    // goes on without the planner.
    int32_t step = 10;
    try {
        TGameSim* game = GameSim();
        TFaction* player = game ? game->PlayerFaction : nullptr;
        if (!player || !game->RegionCmns || !player->CanUseBattlePlanner(regionUID)) return;
        // The player's own leader must keep a deployment after which he
        // still has a plan: the window offers nothing else.
        if (!PlannerOffersDeployment(*player, regionUID)) return;
        // Both are set before the state is raised, so that they are in place when the planner
        // opens.
        PlannerRegionID = regionUID;
        PlannerFactionUID = player->GetUID();
        TFrontService& front = FrontService();
        front.ToState(FrontStateGUIBattlePlanner);
        step = 20;
        // A planner the front end could not open (no window, or one without
        // its form or commit button) leaves the state unset: nothing waits.
        step = 30;
        if (!HostWaitWhile(Host, [&front] { return front.IsState(FrontStateGUIBattlePlanner); }))
            // The program is ending: the planner closes without a commit
            // and the day step runs to its end before the program does.
            front.OutState(FrontStateGUIBattlePlanner);
        step = 50;
    } catch (const std::exception& e) {
        AddToLog(
            {"TBattleEngine.CallBattlePlanner", "Exception caught:", e.what(), "DebugStep: ", step},
            lsError, loPadFirst, MainChannel);
    }
}

bool TBattleEngine::WaitForBattleReport(int32_t regionUID) {
    // False means that nobody watches the region and nothing was shown. True comes back both after
    // a report was read and when none was open and a single frame was drawn.
    if (!IsWatchedByPlayer(regionUID)) return false;
    THostBattle& shown = HostBattle();
    shown.HostBattleRegion = regionUID;
    struct TReportRegionShown {
        ~TReportRegionShown() { HostBattle().HostBattleRegion = -1; }
    } unshow;
    TFrontService& front = FrontService();
    const auto reportOpen = [&front] {
        return front.IsState(FrontStateBattleReport) ||
               front.IsState(FrontStateGUIAdvBattleReport) ||
               front.IsState(FrontStateGUIBattleSummary);
    };
    if (!reportOpen()) {
        // Nobody reads: the battle's last frame, drawn as its own frames
        // are (no turn waits on a window in it).
        THoldGuard hold(Host);
        Host->Refresh(-1);
        return true;
    }
    // The one loop of every wait on a window: it holds the day stepping and
    // releases it on every path.
    HostWaitWhile(Host, reportOpen);
    return true;
}

// ---------------------------------------------------------------------------
// The battle day

namespace {

// What isEligible needs to know about the region. Land and weather are fixed for the day, while
// the two range values are set again in each round from that round's terrain. A MaxRange of 99
// stands where there is no terrain to limit it.
struct TDayContext {
    int32_t RegionUID = -1;
    int32_t Weather = 0;
    int32_t MaxRange = 99;
    int32_t RangeMod = 0;
    bool Land = true;              // the region is land
    bool LandUnderWeather = true;  // land, or water frozen to land
};

// Whether the element may act at the range (every test in order).
bool isEligible(const TSubUnit* e, int32_t range, int32_t roundROF, const TDayContext& c,
                TBattleEngine& engine, bool debug) {
    if (!e) return false;
    const TGroup* g = e->GetGroup();
    if (!g || g->TargetFactionUID == -1) return false;
    // The element's reach, changed by the terrain, is capped by the terrain's limit. A reach of 5
    // with a modifier of -1 and a limit of 3 gives min(3, 4) = 3, so the element may act at range
    // 3 but not at 4.
    if (std::min(c.MaxRange, SaturatingAdd(e->Range(-4), c.RangeMod)) < range) return false;
    // An element may fire until its actions equal its rate, and each new range step takes one
    // action off again. With a rate of 2 it fires twice at range 3 and, having dropped to 1, once
    // more at range 2.
    if (range != 0 && roundROF <= e->RangeActions) return false;
    if (!TBattleEngine::CanFireWithAmmo(*e, range)) {
        if (debug) engine.BattleLog({e->GetName(), "bypassed, not enough ammos"});
        return false;
    }
    // At range 0 the rate of fire plays no part: an element assaults once in the round, and
    // support elements do not assault.
    if (range == 0 && (e->IsSupport() || e->HasAssaulted)) return false;
    if (e->IsLoneLeader()) return false;
    if (Settings().rulCohesion) {
        if (e->Routing) return false;
        if (const TUnit* u = e->GetUnit(); u && u->IsMostlyRouting()) return false;
    }
    const TModel* m = e->GetModel();
    const int32_t type = e->GetModelType();
    // The first test asks about the region itself and the second also counts water frozen over, so
    // elements of type 2 are idle on ice as they are on land.
    if (c.Land && m && m->TargetType == 2) return false;
    if (c.LandUnderWeather && type == 2) return false;
    // On water, elements of type 0 act only with an attribute, and a different one is needed for
    // firing than for assaulting.
    if (!c.Land && type == 0 &&
        !e->HasAttribute(range >= 1 ? "*CanFireWater*" : "*CanAssaultWater*"))
        return false;
    return true;
}

}  // namespace

// Returns true when the day ran to its end, even if nobody fought; FightOccurred is the flag for
// that. False means the region has no record or an exception cut the day short. In the second case
// the factions engaged so far are still listed and their BattleCohesionMod is still cleared.
bool TBattleEngine::CheckBattles(int32_t regionUID, int32_t day, TIntList& factions) {
    factions.Clear();
    ActedElements.clear();
    ActionCount = 0;
    FightOccurred = false;
    ResetPresentation();
    // Marks the stage reached, and the handler at the end writes it to the log. A new stage should
    // set its own number, or a failure in it is reported under the stage before.
    int step = 10;
    bool result = false;
    std::vector<TFaction*> engaged;
    try {
        const TSettings& s = Settings();
        const bool debug = s.FullDebug;
        TGameSim* game = GameSim();
        TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
        TRegionCmn* rc = table ? table->Fetch(regionUID) : nullptr;
        if (!rc) return false;
        const TRegionDefs& defs = RegionDefs();
        TDayContext c;
        c.RegionUID = regionUID;
        c.Weather = game->Weather ? game->Weather->GetWeather(regionUID) : 0;
        c.Land = defs.IsLand(regionUID);
        c.LandUnderWeather = defs.IsLandUnderWeather(regionUID, c.Weather);
        const bool navigable = defs.IsNavigable(regionUID, c.Weather);
        const std::string name = battleRegionName(regionUID);
        int32_t range = 7;

        // Set-up: every stack starts the day afresh; a stack holding ships
        // and troops facing enemies on land puts its troops ashore.
        step = 20;
        {
            // The stacks are noted by UID first, because splitting one below changes the region's
            // list while it would be walked.
            std::vector<std::pair<int32_t, int32_t>> stacks;
            for (int32_t i = 0; i < rc->Groups.Count(); ++i)
                stacks.emplace_back(rc->Groups.Get(i)->FactionUID, rc->Groups.Get(i)->UID);
            const bool hostile = table->HasHostileGroups(regionUID, true);
            for (const auto& [fu, gu] : stacks) {
                TFaction* f = FactionOfUID(fu);
                TGroup* g = f ? f->GetGroupByUID(gu) : nullptr;
                if (!g) continue;
                g->ResetCombatState();
                // Retreats are tested afresh each battle day. Cleared here,
                // before round 0's tests rather than after them, so that a
                // stack that failed to disengage in round 0 is not taken
                // for a broken state when tested again in a later round.
                g->RetreatChecked = false;
                f->IsRouting = false;
                if (c.Land && g->HasUnitOfModelType(2, true) && g->HasUnitOfModelType(0, true) &&
                    !g->HasSpecOrder(29) && hostile) {
                    g->SplitLandFromNav(2);
                    // The split has made a new stack, and the region's list must be brought up to
                    // date before targets are given out.
                    table->Update(regionUID, TRegionCmns::UpdGroups);
                }
            }
        }

        std::vector<TGroup*> groups;
        std::vector<TSubUnit*> all, roundList;
        std::vector<TSUBattleInfos> infos;
        const TTerrainDef* terrain = nullptr;
        int32_t occupancy = 0;
        bool dayEnded = false;
        for (int32_t round = 0; round < s.cbtNbRoundsPerDay && !dayEnded; ++round) {
            step = 30;
            BattleLog({"Battle in", regionUID, name, "Day:", day, "Round:", round});
            // The host's days count from 1, so the exhaustion test runs from
            // the first round of every battle day.
            if (day >= 1 || round >= 1) table->CheckExhaustedGroups(regionUID);
            table->ApplyBattlePlans(round, Plans, regionUID);
            step = 40;
            table->GiveGroupsTargets(regionUID, c.Weather, day, round, round == 0);
            if (round == 0) {
                table->GetEngagedFactions(regionUID, engaged);
                PrepareFactionsForBattle(regionUID, false);
            }
            step = 45;
            // Round 0 tests retreats at the initial range of 7, since the real one is worked out
            // further down. A finished round leaves the range at -1, so later rounds pass 0.
            CheckRetreats(regionUID, c.Weather, round, day, std::max(0, range));
            step = 46;
            // A second pass, because a retreat may have taken a target away since the first.
            // Without it the stacks left behind would sit out the round.
            const int32_t newTargets =
                table->GiveGroupsTargets(regionUID, c.Weather, day, round, false);
            // Read again after the retreats, so the list used for the round and for the end of the
            // day fits the stacks that stayed.
            if (round == 0) table->GetEngagedFactions(regionUID, engaged);
            step = 47;
            GetGroupsWithTarget(regionUID, groups);
            if (round == 0 && groups.size() >= 2) CallBattlePlanner(regionUID);
            step = 50;
            terrain = SetGroupsBattleTerrain(regionUID, groups);
            if (round == 0 && debug && newTargets >= 1)
                BattleLog({"A battle has started in", name});
            c.MaxRange = terrain ? terrain->GetMaxRange(c.Weather) : 99;
            c.RangeMod = terrain ? terrain->GetRangeMod(c.Weather) : 0;
            step = 60;
            GatherSubUnits(groups, all, round == 0, true);
            // Without a stack that has a target there is nobody to fight. The remaining rounds are
            // dropped, but EndBattleDay still runs.
            if (all.empty()) {
                dayEnded = true;
                break;
            }
            step = 65;
            table->CheckOperationnalReserve(day, round, regionUID, &Plans);
            step = 70;
            for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
                TGroup* g = *it;
                g->SetSentry(0);
                if (g->IsFixed(false, 0)) {
                    g->UnfixUnits();
                    g->ClearBuildFlags();
                    if (TFaction* f = g->GetFaction())
                        f->Events.MakeGroupUnFixedEvent(g->GetName(), regionUID);
                }
            }
            step = 80;
            if (round == 0 && game->AirModule) {
                // Planes and bombed elements the support took out are gone
                // from the lists gathered above: gather them again. The
                // map's mark is the window's, drawn from its own generator.
                if (game->AirModule->PerformTacSupport(regionUID, game->Turn, engaged, day)) {
                    if (const TRegionDef* def = RegionDefs().Get(regionUID))
                        FrontService().SpawnMapParticle(airSupportMarkDef, airSupportMarkDepth,
                                                        def->X, def->Y, -24, 0);
                    GetGroupsWithTarget(regionUID, groups);
                    // Both flags are false because the elements were reset a moment ago, and
                    // whatever air support did to them since must stand.
                    GatherSubUnits(groups, all, false, false);
                    if (all.empty()) {
                        dayEnded = true;
                        break;
                    }
                }
            }
            step = 90;
            occupancy = table->GetStructureOccupancy(regionUID);
            SkipFirstAssaultRound = HasSkipAssaultFirstRound(groups);
            if (round == 0) PrepareFactionsForBattle(regionUID, true);
            step = 100;
            // Every gathered element gains here, whether or not it is later chosen for the round
            // or drawn to act.
            for (TSubUnit* e : all) {
                if (e->IsLeader())
                    e->LeaderMerit = SaturatingAdd(e->LeaderMerit, RandomRound(5 / 100.0));
                else
                    e->SetXP(SaturatingAdd(e->XP, RandomRound(25 / 100.0)));
            }
            const int32_t count = static_cast<int32_t>(all.size());
            SubUnitCount = count;
            // The larger the battle, the likelier the region is foraged: 200 elements give roughly
            // one chance in five per round. No die is thrown at sea or once Forage is already 1.
            if (c.Land && rc->Forage != 1 && Dice(1000) < count) rc->SetForage(1);
            step = 103;
            if (round >= 1) {
                BattleLog({" "}, true);
                BattleLog({"Round #", round, "starting"}, true);
            } else {
                table->ResetGroupsBattleVals(regionUID, c.Weather);
                if (IsWatchedByPlayer(regionUID)) ShowWatchedBattle(regionUID, name);
                BattleLog({"<<<-----START----->>>"});
                BattleLog({"Starting CheckBattles, a battle occurs in region", name, "at day", day},
                          true);
                if (Host)
                    Host->HostLog({"A battle occurs in region", name, "at day", day}, true, 0);
                if (debug)
                    BattleLog({"Outside terrain only (used only for range and Abies):",
                               terrain ? terrain->Name : std::string(), " effects on Max Range:",
                               c.MaxRange, "Range Mod:", c.RangeMod, "Weather:", c.Weather});
            }
            step = 105;
            // The battle opens at the longest reach present, changed by the terrain and held
            // between 0 and the terrain's limit. A longest reach of 5, a modifier of -1 and a
            // limit of 3 open it at range 3.
            int32_t highest = 0;
            for (const TSubUnit* e : all) highest = std::max(highest, e->Range(-4));
            range = std::max(0, std::min(SaturatingAdd(highest, c.RangeMod), c.MaxRange));
            for (int32_t i = 0; i < rc->Groups.Count(); ++i)
                rc->Groups.Get(i)->CalcBattleAbilities(BattleChannel);
            step = 110;
            GetRoundSubList(engaged, all, roundList, infos, terrain, regionUID, round, c.Weather,
                            range, true);
            // Later rounds open at range 1 at most. The cap comes after GetRoundSubList, which is
            // still given the full opening range.
            if (round >= 1) range = std::min(1, range);

            // The range steps.
            step = 130;
            // The length stays fixed for the round. An element that is lost leaves a null entry,
            // so one index serves roundList, infos, slots and groupOf alike.
            const size_t n = roundList.size();
            TActingSlots slots;
            slots.Reset(n);
            std::vector<int32_t> groupOf(n, -1);
            std::vector<std::pair<int32_t, int32_t>> targets, lastTargets;
            bool newStep = true, navalDecided = false, weighAll = true;
            std::vector<int32_t> touched;
            // Renews one slot and notes the stack the element belongs to at this moment. The
            // square favours quick elements strongly: an initiative of 4 weighs 16 and one of 2
            // weighs 4, so the first is drawn four times as often. The weight is capped at 256,
            // reached at 16, and an element that may not act weighs 0.
            const auto weigh = [&](size_t i) {
                const TSubUnit* e = roundList[i];
                const TGroup* g = e ? e->GetGroup() : nullptr;
                groupOf[i] = g ? g->UID : -1;
                const int32_t init = infos[i].RoundInitiative;
                slots.Set(i, isEligible(e, range, infos[i].RoundROF, c, *this, debug)
                                 ? std::min(init * init, 256)
                                 : 0);
            };
            while (range > -1) {
                if (newStep) {
                    BattleLog({""});
                    BattleLog({"Round:", round, "Battle is now at range", range});
                    // Each step gives one spent action back. At the first step of a round there is
                    // nothing to give, since the gathering has set the actions to 0.
                    for (TSubUnit* e : roundList)
                        if (e && e->RangeActions >= 1) --e->RangeActions;
                    if (HostHasWindow() && s.InoCombatGauge != 2) {
                        THoldGuard hold(Host);
                        game->SetStatusMessage(
                            ReplaceMarkers(Localize("strBattleTitleHosting"),
                                           {name, IntToText(round + 1),
                                            range > 0 ? IntToText(range)
                                                      : Localize(c.Land ? "strLandCloseRange"
                                                                        : "strNavCloseRange")}),
                            0);
                    }
                    newStep = false;
                    weighAll = true;
                }
                step = 140;
                // The stacks with a target, and whether any target changed.
                targets.clear();
                int32_t withTarget = 0;
                for (int32_t i = 0; i < rc->Groups.Count(); ++i) {
                    const TGroup* g = rc->Groups.Get(i);
                    targets.emplace_back(g->UID, g->TargetFactionUID);
                    if (g->TargetFactionUID != -1) ++withTarget;
                }
                // A changed target can make elements of any stack eligible or idle, so a partial
                // weighing would miss some. After the swap lastTargets holds the present stacks,
                // and its length is compared with the region's list after the exchange.
                if (targets != lastTargets) weighAll = true;
                std::swap(targets, lastTargets);
                // A fight needs two stacks with a target. The entries are emptied and the length
                // is kept, so that nobody is drawn any more and the range runs down to the round's
                // end in the usual way.
                if (withTarget < 2 && !roundList.empty()) {
                    std::fill(roundList.begin(), roundList.end(), nullptr);
                    weighAll = true;
                }
                step = 150;
                int32_t drawn = -1;
                if (PlainActingDraw) {
                    TRandomBag bag;
                    int32_t eligible = 0;
                    for (size_t i = 0; i < n; ++i)
                        if (isEligible(roundList[i], range, infos[i].RoundROF, c, *this, debug)) {
                            const double init = infos[i].RoundInitiative;
                            bag.Add(static_cast<int32_t>(i), init * init, false);
                            ++eligible;
                        }
                    if (debug)
                        BattleLog(
                            {"There are", eligible,
                             "SU eligibles to attack at this range (" + IntToText(range) + ")."});
                    EligibleCount = eligible;
                    if (bag.Count() > 0) drawn = bag.Draw(true, true);
                } else {
                    if (weighAll) {
                        for (size_t i = 0; i < n; ++i) weigh(i);
                    } else if (!touched.empty()) {
                        // An element changes stack in a range step only when
                        // captured from a touched stack (a new stack weighs
                        // all again): its recorded stack tells.
                        for (size_t i = 0; i < n; ++i)
                            if (std::find(touched.begin(), touched.end(), groupOf[i]) !=
                                touched.end())
                                weigh(i);
                    }
                    weighAll = false;
                    touched.clear();
                    if (debug)
                        BattleLog(
                            {"There are", slots.Eligible(),
                             "SU eligibles to attack at this range (" + IntToText(range) + ")."});
                    EligibleCount = slots.Eligible();
                    // The cast holds because one element weighs at most 256: the total passes 32
                    // bits only beyond some 8 million elements.
                    if (slots.Total() > 0)
                        drawn = slots.Find(RandomInt(static_cast<int32_t>(slots.Total())));
                }

                if (drawn < 0) {
                    // Nobody can act: the range changes.
                    step = 160;
                    bool stepDown = true;
                    // On navigable water the fleets must first manage to close from range 1 to 0,
                    // and this is decided once per round.
                    if (navigable && range == 1) {
                        // Reached only if the fleets stayed apart: the extra step at range 1 is
                        // used up, and the round ends without an assault.
                        if (navalDecided) {
                            range = -1;
                            stepDown = false;
                        } else {
                            navalDecided = true;
                            // The leader of the stack with the wind gauge decides. With the
                            // attribute he closes without a throw; otherwise the throw must not
                            // exceed his offensive value, so with 4 a throw of 4 closes and 5 does
                            // not. Without a leader the range stays. Staying starts a new step at
                            // range 1, which gives each element that has fired one action back.
                            TGroup* wind = table->GetWindGaugeGroup(regionUID);
                            TSubUnit* commander = wind ? wind->GetLeader() : nullptr;
                            if (commander && commander->HasAttribute("*NavCloseRange*")) {
                                BattleLog({"Naval Battle, range changed"});
                            } else if (!commander ||
                                       Dice(s.cbtBoardingDiceSides) > commander->Offensive()) {
                                BattleLog({"Naval Battle, range remained same"});
                                stepDown = false;
                                newStep = true;
                            }
                        }
                    }
                    if (stepDown) {
                        --range;
                        // Ends round 0 before its assault step: instead of going from 1 to 0, the
                        // range goes straight to -1, which leaves the loop.
                        if (SkipFirstAssaultRound && round == 0 && range == 0) range = -1;
                        if (range > -1)
                            BattleLog({"Changing range"});
                        else
                            BattleLog({"Round", round, "ended"});
                        if (navigable && range == 0) BattleLog({"Prepare to grapple!"});
                        newStep = true;
                    }
                    continue;
                }

                // One action.
                step = 250;
                TSubUnit* attacker = roundList[static_cast<size_t>(drawn)];
                if (!attacker) {
                    AddToLog({"Erroneous logic checking attacking SubUnit index"}, lsError,
                             loPadFirst, MainChannel);
                    weighAll = true;
                    continue;
                }
                ActedElements.push_back(attacker->UID);
                TUnit* unit = attacker->GetUnit();
                TGroup* stack = attacker->GetGroup();
                TFaction* faction = attacker->GetFaction();
                if (!unit || !stack || !faction) {
                    // Emptied so that the same element is not drawn again and again without being
                    // able to act.
                    roundList[static_cast<size_t>(drawn)] = nullptr;
                    weighAll = true;
                    continue;
                }
                // Noted before the target is chosen, so the stack is weighed again even when the
                // action breaks off below.
                touched.push_back(stack->UID);
                BattleLog({"Picked:", faction->GetTag(), stack->GetName(), attacker->UID,
                           attacker->GetName(), range >= 1 ? "firing" : "assaulting"});
                if (debug && unit->IsSupportUnit())
                    BattleLog({attacker->GetName(), "is an army/fleet asset"});
                int32_t& acted = faction->BattleSummary.Rows[bsrOwnMaxRange];
                acted = std::max(acted, range);
                if (TFaction* against = stack->GetFightAgainstFaction()) {
                    int32_t& hit = against->BattleSummary.Rows[bsrOppMaxRange];
                    hit = std::max(hit, range);
                }
                step = 260;
                const int32_t targetUID =
                    PickTargetUnit(*unit, *stack, round, terrain ? terrain->UID : -1);
                // No action is spent here, yet the draw does not repeat for ever: every path that
                // answers -1 finds the stack without a target faction or clears its target, and a
                // stack without one is no longer eligible.
                if (targetUID == -1) continue;
                step = 400;
                TUnit* target = rc->Groups.GetUnitByUID(targetUID, false);
                TGroup* targetStack = target ? target->GetGroup() : nullptr;
                TFaction* targetFaction = targetStack ? targetStack->GetFaction() : nullptr;
                if (!target || !targetStack || !targetFaction) {
                    // A unit that kept a target standing elsewhere would be
                    // drawn for ever without acting: it forgets the target
                    // and the element's action is spent.
                    unit->SetTargetUID(-1);
                    if (range == 0)
                        attacker->HasAssaulted = true;
                    else
                        ++attacker->RangeActions;
                    continue;
                }
                touched.push_back(targetStack->UID);
                // Booked before the exchange, because the attacker may no longer exist after it.
                if (range == 0)
                    attacker->HasAssaulted = true;
                else
                    ++attacker->RangeActions;
                step = 450;
                // On land, a stack of any posture but 2 lifts its faction to the contested level,
                // and the target's faction pays the full level for it. With a level of 5, a side
                // at 0 rises to 5 and an opponent at 100 falls to 95.
                if (stack->Posture != 2 && c.Land) {
                    TRegion* own = faction->Regions.Fetch(regionUID, true);
                    if (own && own->Control < s.ctlContested) {
                        own->SetControl(s.ctlContested);
                        if (TRegion* theirs = targetFaction->Regions.Fetch(regionUID, true))
                            theirs->SetControl(theirs->Control - s.ctlContested);
                    }
                }
                step = 480;
                if (HostHasWindow()) {
                    // The stacks of the moment: a stack may have gone since
                    // the round began.
                    std::vector<TGroup*> live;
                    GetGroupsWithTarget(regionUID, live);
                    const auto left = std::count_if(roundList.begin(), roundList.end(),
                                                    [](const TSubUnit* e) { return e != nullptr; });
                    PlayBattleEffects(regionUID, live, round, c.Weather, range, *attacker,
                                      targetStack, static_cast<int32_t>(left));
                }
                step = 500;
                // From here on the round's terrain is the ground of the last pair, and
                // PickTargetUnit weighs its targets by it. The range limits in the context stay as
                // the round set them.
                if (const TTerrainDef* pair = GetPairBattleTerrain(*stack, *targetStack))
                    terrain = pair;
                MakeExchange(*attacker, target, regionUID, round, range, c.Weather, occupancy,
                             roundList);
                step = 520;
                // A capture may have raised a new stack: weigh all again.
                if (rc->Groups.Count() != static_cast<int32_t>(lastTargets.size())) weighAll = true;
            }

            // End of the round.
            step = 600;
            {
                // Collected by UID, because KillGroup below changes the region's list. Only stacks
                // with a target stack are checked for leader casualties.
                std::vector<std::pair<int32_t, int32_t>> stacks;
                for (int32_t i = rc->Groups.Count() - 1; i >= 0; --i) {
                    const TGroup* g = rc->Groups.Get(i);
                    if (g->TargetGroupUID != -1) stacks.emplace_back(g->FactionUID, g->UID);
                }
                for (const auto& [fu, gu] : stacks) {
                    TFaction* f = FactionOfUID(fu);
                    TGroup* g = f ? f->GetGroupByUID(gu) : nullptr;
                    if (!g) continue;
                    std::vector<int32_t> lost;
                    g->CheckLeaderCasualties(lost);
                    for (int32_t model : lost) f->BattleSummary.AddOwnLoss(model, true);
                    if (g->Count() == 0) KillGroup(g);
                }
                for (int32_t i = 0; i < rc->Groups.Count(); ++i) rc->Groups.Get(i)->Update(4);
                game->CombatHighlights.Clear();
                for (TFaction* f : engaged) f->BattleSummary.BattleLog.CloseRound(round);
            }
        }
        (void)dayEnded;
        step = 620;
        EndBattleDay(regionUID, day, c.Weather, engaged);
        result = true;
        step = 630;
    } catch (const std::exception& e) {
        if (step != 630)
            AddToLog({"TBattleEngine.CheckBattles", "Exception caught:", e.what(), "Region",
                      regionUID, battleRegionName(regionUID), "DebugStep: ", step},
                     lsError, loPadFirst, MainChannel);
    }
    // The guard's lift or break lasts the battle day: the rules outside the
    // battle read the elements' own cohesion.
    for (TFaction* f : engaged) f->BattleCohesionMod = 0;
    for (const TFaction* f : engaged) factions.Add(f->GetUID());
    return result;
}

// Gives the unit number to attack, or -1 if the stack has no usable target. The stored target is
// checked first and dropped if its stack or unit is gone; a target that still stands is kept, and
// only without one is a new unit drawn. The draw changes the unit's stored target, and a failure
// may clear the stack's.
int32_t TBattleEngine::PickTargetUnit(TUnit& unit, TGroup& stack, int32_t round,
                                      int32_t terrainUID) {
    const bool debug = Settings().FullDebug;
    if (stack.TargetFactionUID == -1) {
        stack.TargetGroupUID = -1;
        unit.SetTargetUID(-1);
    } else if (unit.TargetUID != -1) {
        TFaction* t = FactionOfUID(stack.TargetFactionUID);
        if (!t) {
            AddToLog({"While checking target of unit", unit.GetName(),
                      "Unable to find target faction", stack.TargetFactionUID},
                     lsError, loPadFirst, MainChannel);
            stack.ClearTarget();
            return -1;
        }
        const TGroup* g = t->GetGroupByUID(stack.TargetGroupUID);
        if (!g) {
            if (debug) BattleLog({"This group is no more, check if ok", stack.TargetGroupUID});
            // With the stack's target cleared, the unit gets none in this call and -1 is returned
            // below. A new target has to come from GiveGroupsTargets, which CheckBattles calls in
            // the next round.
            stack.TargetFactionUID = -1;
            stack.TargetGroupUID = -1;
            unit.SetTargetUID(-1);
        } else {
            if (unit.TargetUID == 0)
                BattleLog({"Erroneous data (0) for ATKUnit.TargetUID", unit.GetName()}, false,
                          lsError);
            if (!g->GetUnitByUID(unit.TargetUID, true)) {
                if (debug) BattleLog({"This unit is no more, check if ok", unit.TargetUID});
                unit.SetTargetUID(-1);
            }
        }
    }
    if (unit.TargetUID != -1) return unit.TargetUID;

    if (stack.TargetFactionUID == -1) {
        if (debug)
            BattleLog({"Group", stack.GetName(),
                       "has no more target, will pick a new one next round", unit.GetName(),
                       "iddle."});
        if (stack.TargetGroupUID != -1)
            AddToLog(
                {"TBattleEngine.CheckBattles", stack.UID, stack.GetName(),
                 "has a target group specified", stack.TargetGroupUID, "but no faction reference"},
                lsError, loPadFirst, MainChannel);
        return -1;
    }
    TFaction* t = FactionOfUID(stack.TargetFactionUID);
    if (!t) {
        BattleLog({"While giving a target to unit", unit.GetName(), "Unable to find target faction",
                   stack.TargetFactionUID},
                  false, lsError);
        stack.ClearTarget();
        return -1;
    }
    TGroup* g = t->GetGroupByUID(stack.TargetGroupUID);
    if (!g) {
        stack.ClearTarget();
        return -1;
    }
    // The target stack's plan, taken at the branch its result leads to, goes into the signature of
    // its units and so shifts which of them are hit.
    TBattlePlanDef* plan = Plans.GetPlanDefForGroup(round, *g);
    if (TBattlePlanDefs* defs = BattlePlanDefsOrNull(); plan && defs)
        plan = defs->GetBranch(plan, g->PlanResult);
    // Combat units are drawn by their battle signature: signatures of 30 and 10 are hit three
    // times to one. The floor of 1 keeps a unit with a signature of 0 or less in the draw.
    TRandomBag bag;
    for (int32_t i = 0; i < g->Count(); ++i)
        if (const TUnit* u = g->Get(i); u->IsCombatUnit())
            bag.Add(u->UID, std::max(1, u->GetBattleSignature(terrainUID, plan)), false);
    // The draw falls back in two stages: first to everything but lone leaders, then to any unit at
    // all with equal weight. A leader standing alone is therefore a target only when nothing else
    // is left in the stack.
    if (bag.Count() == 0) {
        if (debug) BattleLog({"Picking a support unit as target"});
        for (int32_t i = 0; i < g->Count(); ++i)
            if (const TUnit* u = g->Get(i); !u->IsLoneLeader())
                bag.Add(u->UID, std::max(1, u->GetBattleSignature(terrainUID, plan)), false);
    }
    if (bag.Count() == 0)
        for (int32_t i = 0; i < g->Count(); ++i) bag.Add(g->Get(i)->UID, 1, false);
    if (bag.Count() == 0) {
        BattleLog({"While giving a target to unit", unit.GetName(),
                   "The target group is found empty", g->UID},
                  false, lsError);
        stack.ClearTarget();
        return -1;
    }
    // Stored on the unit, so its other elements attack the same target until it is gone.
    unit.SetTargetUID(bag.Draw(false, false));
    return unit.TargetUID;
}
