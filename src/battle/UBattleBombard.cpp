// Naval actions of the host's day outside the battles: fleets under the
// bombardment order fire at enemies in the regions next door, and raiders
// in the commerce-warfare zones meet enemy ships every third day. Stacks
// are looked up again by UID after every step that can remove them.
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "host/UHostWait.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// Frames drawn with the combat mark of a bombardment or a sea exchange.
constexpr int32_t bmbMarkFrames = 75;

using TStackRef = std::pair<int32_t, int32_t>;  // faction UID, group UID

// Resolves both UIDs afresh on each call and gives null when the faction or the group is not
// found. The loops below keep these pairs instead of TGroup pointers, since a pointer held across
// hitStack may belong to a stack that has been removed.
TGroup* stackOf(const TStackRef& ref) {
    TFaction* f = FactionOfUID(ref.first);
    return f ? f->GetGroupByUID(ref.second) : nullptr;
}

// Without a game or its weather object the region's weather counts as 0.
int32_t weatherIn(const TGameSim* game, int32_t regionUID) {
    return game && game->Weather ? game->Weather->GetWeather(regionUID) : 0;
}

// Hits on a stack of the faction (the loss context set for the exchange);
// a stack left without units is removed. The hits done; destroyed tells.
int32_t hitStack(TGroup*& g, int32_t hits, int32_t perPick, bool& destroyed) {
    // Set before the early returns, so that a call with no stack or no hits reports a stack not
    // destroyed and 0 hits done. CheckOMBWarfare leans on this when the raider's stack can't be
    // found again.
    destroyed = false;
    if (!g || hits <= 0) return 0;
    TFaction* f = g->GetFaction();
    if (!f) return 0;
    TDamageRequest request;
    InitDamageInfo(request);
    request.Hits = hits;
    request.HitsPerPick = perPick;
    request.FireDamage = true;
    // The last use of the stack before the damage. Once DamageGroup has run, only the faction and
    // the request are read, because the stack may be gone; callers likewise have to go by
    // destroyed and not look into the pointer they passed.
    g->UnfixUnits();
    destroyed = f->DamageGroup(g, request);
    f->LossCause = 6;
    f->ReportLosses();
    return request.HitsDone;
}

// The link between the regions is one no bombardment crosses.
bool unbombardableLink(int32_t from, int32_t to) {
    // The first link to the target region decides. A region without a definition, or without a
    // link to the target, gives false, which the caller reads as a way that can be fired across.
    const TRegionDef* def = RegionDefs().Get(from);
    for (int32_t i = 0; def && i < def->Links.Count(); ++i)
        if (def->Links.Get(i)->TargetUID == to) return def->Links.Get(i)->CrossingTerrain == 26;
    return false;
}

}  // namespace

// Takes the regions one by one, lists the fleets under order 12, gathers for each the enemy stacks
// it may fire at next door, and then draws targets from a bag until the bag is empty or a side is
// gone. The return fire for a target is summed before the fleet's hits land on it. The result is
// the guard's.
bool THost::CheckBombardment() {
    HostLog({"Starting CheckBombardment"}, true, 0);
    std::string context;
    const bool ok = HostPhaseGuard("THost.CheckBombardment", context, [&]() {
        const TSettings& s = Settings();
        TRegionCmns* table = Game->RegionCmns.get();
        if (!table) return true;
        const TRegionDefs& defs = RegionDefs();
        for (int32_t r = 0; r < table->Count(); ++r) {
            TRegionCmn* rc = table->Get(r);
            if (!rc) continue;
            // Only fleets under the order are looked up again.
            std::vector<TStackRef> fleets;
            // The fleets are copied out as UIDs before the first shot, since the exchanges below
            // remove stacks and rc->Groups must not change under this walk.
            for (int32_t i = rc->Groups.Count() - 1; i >= 0; --i)
                if (const TGroup* g = rc->Groups.Get(i); g->HasSpecOrder(12))
                    fleets.emplace_back(g->FactionUID, g->UID);
            for (const TStackRef& ref : fleets) {
                TGroup* b = stackOf(ref);
                if (!b || !b->HasSpecOrder(12) || !b->CanShoreBombard()) continue;
                TFaction* bf = b->GetFaction();
                context = "Bombarder: " + std::to_string(b->UID) + " " + b->GetName();
                const int32_t home = b->StartSubSpace;
                TRegion* own = bf->Regions.Fetch(home, true);
                if (own) own->FillAdjacentRegions(true);
                std::vector<TStackRef> targets;
                TRandomBag bag;
                const TRegionDef* def = defs.Get(home);
                for (int32_t li = 0; def && li < def->Links.Count(); ++li) {
                    const int32_t adj = def->Links.Get(li)->TargetUID;
                    const TRegionCmn* ac = table->Get(adj);
                    if (!ac || ac->BlockState != 0 || unbombardableLink(home, adj)) continue;
                    // The weather of the neighbouring region, not of the fleet's own, goes into
                    // the test whether the fleet's faction sees a stack there.
                    const int32_t weather = weatherIn(Game, adj);
                    const TRegion* there = bf->Regions.Fetch(adj, false);
                    const bool offensive = there && there->HasOffensiveLandGroupOutside();
                    const bool defensive = there && there->HasDefensiveLandGroupOutside();
                    const bool moving = own && own->HasLandGroupMovingTo(adj);
                    // Support is a matter of the fleet's faction and the neighbouring region, not
                    // of a single target, so it is worked out once per link, ahead of the walk
                    // over the stacks.
                    const bool support = offensive || defensive || moving;
                    for (int32_t i = ac->Groups.Count() - 1; i >= 0; --i) {
                        TGroup* t = ac->Groups.Get(i);
                        if (!bf->IsEnemyByUID(t->FactionUID) || !t->IsSeenBy(bf, weather)) continue;
                        bool target = false;
                        // The first branch that applies decides alone. Free fire takes each enemy
                        // stack that is seen, and so does the support setting once there is
                        // support. Support without that setting takes only a land stack inside a
                        // structure, with an enemy harbor level above 0. The fort rule is reached
                        // only without support, and asks for a stack that can bombard and is under
                        // order 12 or in a fort region.
                        if (s.bmbAllowFreeFireAnyCoastal)
                            target = true;
                        else if (s.bmbAllowSupportAnyCoastal && support)
                            target = true;
                        else if (support)
                            target = t->IsLand() && t->InStructure == 1 &&
                                     table->GetEnemyHarborLevel(adj, bf) > 0;
                        else if (s.rulExtFortFiring)
                            target =
                                t->CanBombard() && (t->HasSpecOrder(12) || t->IsInFortRegion());
                        if (!target) continue;
                        // The bag holds the index the target is about to get in targets, so this
                        // line must stay ahead of the emplace_back. The weight is the stack's
                        // number of units: a stack of 6 weighs three times as much as a stack of
                        // 2.
                        bag.Add(static_cast<int32_t>(targets.size()), t->Count(), false);
                        targets.emplace_back(t->FactionUID, t->UID);
                    }
                }
                // A fleet with nothing to fire at leaves here, before ShoreBombarded is set.
                if (bag.Count() == 0) continue;
                context = "Bombard Value - " + std::to_string(b->UID) + " " + b->GetName();
                int32_t damage = b->GetDamageCapabilityAtRange(s.bmbRange, 0);
                b->ShoreBombarded = true;
                while (damage > 0 && bag.Count() > 0) {
                    const int32_t pick = bag.Draw(true, true);
                    TGroup* t = stackOf(targets[static_cast<size_t>(pick)]);
                    // The bombarder is looked up for each draw, because the return fire of the
                    // previous one may have changed it. If either stack is missing, the fleet's
                    // fire ends.
                    b = stackOf(ref);
                    if (!t || !b) break;
                    TFaction* tf = t->GetFaction();
                    context = "Target: " + std::to_string(t->UID) + " " + t->GetName();
                    const int32_t targetRegion = t->StartSubSpace;
                    // The answer comes from all stacks the target's faction has in that region,
                    // not just from the target: three stacks worth 40, 25 and 10 give 75. Summing
                    // before the hits land keeps the target's losses from weakening it, and the
                    // saturating sum stops at the integer limit instead of wrapping.
                    int32_t back = 0;
                    if (const TRegion* theirs = tf->Regions.Fetch(targetRegion, false))
                        for (int32_t i = 0; i < theirs->Groups.Count(); ++i)
                            back = SaturatingAdd(
                                back,
                                theirs->Groups.Get(i)->GetDamageCapabilityAtRange(s.bmbRange, 2));
                    // The combat mark midway between the two regions, and
                    // its frames: behind a window only.
                    if (HostHasWindow()) {
                        const TRegionDef* from = RegionDefs().Get(b->StartSubSpace);
                        const TRegionDef* to = RegionDefs().Get(targetRegion);
                        if (from && to)
                            StartBombardMark((from->X + to->X) / 2, (from->Y + to->Y) / 2);
                        for (int32_t f = 0; f < bmbMarkFrames; ++f) Refresh(-1);
                    }
                    // Copied while both stacks exist; the events and context texts written after
                    // the hits can no longer ask them.
                    const std::string bName = b->GetName(), tName = t->GetName();
                    context =
                        "Call Make Damage With : AdjGroup " + std::to_string(t->UID) + " " + tName;
                    bool tDead = false, bDead = false;
                    // Has to be set again before each exchange, since hitStack leaves LossCause at
                    // 6 when it has done damage.
                    tf->LossCause = 1;
                    const int32_t targetLost = hitStack(t, damage, 10, tDead);
                    if (tDead) context = "Target Killed: " + tName;
                    table->Update(targetRegion, TRegionCmns::UpdOther);
                    context =
                        "Call MakeDamage with: Group " + std::to_string(ref.second) + " " + bName;
                    int32_t bombarderLost = 0;
                    if (back > 0) {
                        bf->LossCause = 1;
                        bombarderLost = hitStack(b, back, 10, bDead);
                    }
                    if (bDead) context = "Bombarder Killed: " + bName;
                    table->Update(home, TRegionCmns::UpdOther);
                    // Both sides' events name the same region: the fleet's own when the bombarder
                    // was destroyed, otherwise the target's.
                    if (TFaction* f = FactionOfUID(ref.first))
                        f->Events.MakeBombardingEvent(bName, tName, bombarderLost, targetLost,
                                                      bDead ? home : targetRegion);
                    if (TFaction* f = FactionOfUID(tf->GetUID()))
                        f->Events.MakeBombardedEvent(bName, tName, bombarderLost, targetLost,
                                                     bDead ? home : targetRegion);
                    if (bDead) break;
                }
            }
        }
        return true;
    });
    ProcessMessages();
    HostLog({"Ending CheckBombardment"}, false, 0);
    return ok;
}

// Runs on days divisible by 3: day 6 goes on, day 7 leaves at the first test. In each zone every
// raiding stack gets one random enemy of its kind, must catch it, may decline a stronger one, and
// then both fire with values taken before either is hit. The guard's result is not passed on; the
// method returns true on both paths.
bool THost::CheckOMBWarfare() {
    HostLog({"Starting CheckOMBWarfare"}, false, 0);
    if (Day % 3 != 0) {
        HostLog({"Ending CheckOMBWarfare"}, false, 0);
        return true;
    }
    std::string context;
    HostPhaseGuard("THost.CheckOMBWarfare", context, [&]() {
        const TSettings& s = Settings();
        TRegionCmns* table = Game->RegionCmns.get();
        if (!table) return true;
        static constexpr int32_t handlingPercent[] = {100, 75, 66, 50};
        // A setting outside 0 to 3 takes the nearest end of the table, so 5 counts as 3 and gives
        // 50 percent.
        const int32_t handling = handlingPercent[std::clamp(s.OMBHandling, 0, 3)];
        for (int32_t zi = 0; zi < OMBZones.Count(); ++zi) {
            const int32_t r = OMBZones.Items(zi);
            if (!table->Get(r)) continue;
            // One number for the whole zone: it picks the strengths compared, the raiders, their
            // targets and the damage values, so that only stacks of the same kind meet.
            const int32_t kind = RegionDefs().IsLand(r) ? 0 : 2;
            for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
                TFaction* f = Game->Factions->Get(fi);
                TRegion* record = f->Regions.Fetch(r, true);
                if (!record) continue;
                // In a blockade region a faction weaker than its enemies sits the day out; at
                // equal strength it still raids.
                if (record->IsBlockadeRegion() && table->GetAlliedStrength(f, r, kind) <
                                                      table->GetEnemyStrength(f, r, false, 1, kind))
                    continue;
                std::vector<TStackRef> raiders;
                for (int32_t i = record->Groups.Count() - 1; i >= 0; --i)
                    raiders.emplace_back(f->GetUID(), record->Groups.Get(i)->UID);
                for (const TStackRef& ref : raiders) {
                    TGroup* g = stackOf(ref);
                    if (!g || g->GetKind() != kind || g->GetCombatUnitCount(false) == 0) continue;
                    context = "RgnUID: " + std::to_string(r) + " Group: " + std::to_string(g->UID) +
                              " " + g->GetName();
                    TGroup* t = table->PickRandomEnemyGroup(f->GetUID(), r, kind);
                    if (!t) continue;
                    const int32_t patrol = g->GetPatrolValue();
                    // The patrol value is raised to a power and then scaled by the handling
                    // percentage. With patrol 10, a power setting of 150 and 75 percent handling,
                    // 10 to the 1.5 rounds to 32, and 75 percent of that is 24.
                    const double engage =
                        RoundHalfEven(RoundHalfEven(std::pow(static_cast<double>(patrol),
                                                             s.omwNavChanceToEngagePower / 100.0)) *
                                      static_cast<double>(handling) / 100.0);
                    // The floor of 1 rules out a division by zero and keeps a very low evasion
                    // from pushing the chance above the engage value.
                    const double evade = std::max(static_cast<double>(t->GetMinUnitEvasion()) *
                                                      s.omwNavChangeToEvadeCoeff / 100.0,
                                                  1.0);
                    // With engage 24 and evade 2 the chance is 12: a roll of 12 still engages, 13
                    // lets the enemy slip away.
                    if (RandomRound(engage / evade) < Dice(100)) continue;
                    static constexpr int32_t accept[] = {100, 150, 250};
                    // The more cautious the posture number, the heavier the enemy weighs: at
                    // posture 2 a target of power 400 counts as 1000. The product is taken in 64
                    // bits so that a large power can't overflow.
                    const int64_t weighed =
                        int64_t{t->GetPower()} * accept[std::clamp(g->Posture, 0, 2)] / 100;
                    // A raider facing a target that weighs more than itself may still get away.
                    // Evasion 90 against 3 leaves 90 - 60 = 30, so it declines on rolls up to 30;
                    // against evasion 5 nothing is left and it has to fight.
                    if (weighed > g->GetPower() &&
                        g->GetMinUnitEvasion() - 20 * t->GetMinUnitEvasion() >= Dice(100))
                        continue;
                    // The combat mark where the player's side fights, and
                    // its frames: behind a window only.
                    if (HostHasWindow() && Game && Game->PlayerFaction &&
                        (g->FactionUID == Game->PlayerFaction->GetUID() ||
                         t->FactionUID == Game->PlayerFaction->GetUID())) {
                        if (const TRegionDef* at = RegionDefs().Get(r))
                            StartBombardMark(at->X, at->Y);
                        for (int32_t f = 0; f < bmbMarkFrames; ++f) Refresh(-1);
                    }
                    const auto fighters = [](const TGroup& x) {
                        int32_t n = 0;
                        for (int32_t u = 0; u < x.Count(); ++u)
                            if (!x.Get(u)->IsLoneLeader()) ++n;
                        return n;
                    };
                    // Both values are read here, ahead of the cohesion loss and the hits, so
                    // neither side's fire suffers from this exchange.
                    int32_t d1 = g->GetDamageCapabilityAtRange(s.bmbOMBWarRange, kind);
                    int32_t d2 = t->GetDamageCapabilityAtRange(s.bmbOMBWarRange, kind);
                    const int32_t nr = fighters(*g), nt = fighters(*t);
                    // A side of lone leaders only has nobody to exchange
                    // fire with: no ratio, no exchange.
                    if (nr == 0 || nt == 0) continue;
                    const double ratio = s.omwMaxUnitsRatio / 100.0;
                    // Caps the side that outnumbers the other by more than the allowed ratio. With
                    // a ratio of 2, 10 raiding units against 3 and a d1 of 50, the cap is 3 x 100
                    // / 10 = 30, while d2 keeps its full value.
                    d1 = RoundHalfEven(std::min<double>(d1, nt * (ratio * d1) / nr));
                    d2 = RoundHalfEven(std::min<double>(d2, nr * (ratio * d2) / nt));
                    HostLog(
                        {"CheckOMBWarfare", g->GetName(), "vs.", t->GetName(), r, HostRegionName(r),
                         "will try to inflict respectively", d1, "and", d2, "damages"},
                        false, 0);
                    // Only at handling 0 does each element of both stacks also lose a rolled
                    // amount of cohesion, whatever the hits do afterwards.
                    if (s.OMBHandling == 0)
                        for (TGroup* x : {g, t})
                            for (int32_t u = 0; u < x->Count(); ++u)
                                for (int32_t e = 0; e < x->Get(u)->Count(); ++e) {
                                    TSubUnit* el = x->Get(u)->Get(e);
                                    el->SetCohesion(el->Cohesion -
                                                    Dice(s.omwCohesionLossOnExchange));
                                }
                    const auto commerce = [](const TGroup& x, int32_t& count, int32_t& value) {
                        count = value = 0;
                        for (int32_t u = 0; u < x.Count(); ++u)
                            for (int32_t e = 0; e < x.Get(u)->Count(); ++e)
                                if (const TSubUnit* el = x.Get(u)->Get(e);
                                    el->HasAttribute("*CommerceShip*")) {
                                    ++count;
                                    value = SaturatingAdd(value,
                                                          el->GetAttributeValue("*CommerceShip*"));
                                }
                    };
                    int32_t cb = 0, vb = 0;
                    // The target's commerce ships are counted before the hits; the engagement
                    // points below come from the difference to what is left.
                    commerce(*t, cb, vb);
                    const TStackRef tref{t->FactionUID, t->UID};
                    const std::string gName = g->GetName(), tName = t->GetName();
                    bool tDead = false, gDead = false;
                    t->GetFaction()->LossCause = 1;
                    const int32_t targetLost = hitStack(t, d1, 1, tDead);
                    // Looked up again after the target's hits. Should the raider be missing,
                    // hitStack takes the null and reports no loss.
                    g = stackOf(ref);
                    f->LossCause = 1;
                    const int32_t raiderLost = hitStack(g, d2, 1, gDead);
                    TFaction* tf = FactionOfUID(tref.first);
                    if (s.rulEngagementPts > 0 && tf) {
                        int32_t cl = 0, vl = 0;
                        if (TGroup* left = stackOf(tref)) commerce(*left, cl, vl);
                        // A destroyed target has lost all it carried, otherwise the loss is the
                        // value before less the value left: 200 before and 120 after make 80.
                        const int32_t v = tDead ? vb : vb - vl;
                        const int32_t ships = tDead ? cb : cb - cl;
                        const int32_t points =
                            RandomRound(static_cast<double>(v) * s.eptEngagementPtsOMBW / 100.0 *
                                        s.eptGlobalCoeff / 100.0);
                        if (points != 0) {
                            // The points are moved, not created: what the target's faction loses
                            // the raider's gains.
                            tf->SetEP(tf->GetEP() - points);
                            f->SetEP(f->GetEP() + points);
                            f->Events.MakeEPtsGainCorsairsEvent(ships, r, points);
                            tf->Events.MakeEPtsLossCorsairsEvent(ships, r, points);
                        }
                    }
                    f->Events.MakeSeaExchangeEvent(gName, tName, raiderLost, targetLost, r);
                    if (tf)
                        tf->Events.MakeSeaExchangeEvent(gName, tName, raiderLost, targetLost, r);
                    table->Update(r, TRegionCmns::UpdOther);
                }
            }
        }
        return true;
    });
    ProcessMessages();
    HostLog({"Ending CheckOMBWarfare"}, false, 0);
    return true;
}
