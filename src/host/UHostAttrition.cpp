// The pre-turn phases that take hits from groups in harsh weather and give
// hits back to groups resting among friendly structures: weather damage,
// the simple and the advanced recovery, and the hardened attrition rule.
// Each visits only the regions where groups stand.
#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// The structure's repair value and its kind (0 land, 1 air, 2 naval).
int32_t repairValue(const TStructure& s, int32_t& kind) {
    // A structure without a definition yields kind -1 and value 0, and both recovery phases drop
    // it through their test for kinds 0 to 2.
    const TStrucDef* d = s.GetDefinition();
    kind = d ? d->RecovKind : -1;
    return d ? d->RecoverRate : 0;
}

// A null on either side counts as not friendly, so a region without a structure owner gives no
// shelter. Friendship is asked of the first argument, which the weather phase fills with the
// owner.
bool isFriendOrSelf(const TFaction* a, const TFaction* b) {
    return a && b && (a == b || a->IsFriend(b));
}

// Pays the cost of an unpaid unit whose elements are being built: its
// definition's cost when the faction can afford it (the stocks before and
// after go to the reinforcement history), conscripts taken from the
// region's people under the social rules, and the elements' starting
// experience. A paid land group where the faction has a settlement goes
// inside it. False when the faction cannot pay.
bool payForUnit(TFaction& f, TUnit& unit, TGroup& g, const TRegion& record) {
    // Without a definition the cost stays as TAssets builds it, and the steps below still run.
    const TUnitDef* def = unit.GetUnitDef();
    TAssets cost;
    if (def) f.GetUnitDefCost(*def, cost);
    // This test comes before any change, so a refusal leaves stocks, people and unit as they were
    // and the unit still unpaid.
    if (!f.CanChangeAssets(cost, 0)) return false;
    const TGameSim* game = GameSim();
    const int32_t turn = game ? game->Turn : 0;
    // The stocks are written twice, negated before PayAssets and as they stand after it. Both
    // loops must stay on their own side of the payment, or the history would hold the same stock
    // twice.
    const int32_t mercs = GameDB().Merchandises ? GameDB().Merchandises->Count() : 0;
    for (int32_t m = 0; m < mercs; ++m)
        f.History.SetOverTurnsData(650 + m, turn, false, -f.GetResource(m));
    f.PayAssets(cost, 0, false, false);
    for (int32_t m = 0; m < mercs; ++m)
        f.History.SetOverTurnsData(650 + m, turn, false, f.GetResource(m));
    const TSettings& s = Settings();
    TRegionCmn* people =
        game && game->RegionCmns ? game->RegionCmns->Get(g.StartSubSpace) : nullptr;
    if (s.rulSocialMode > 0 && people) {
        // The chance is a percentage that may exceed 100, and each pass takes at most one person
        // and 100 points. A cost of 5 conscripts at 50 each gives 250: the passes at 250 and 150
        // each take a person, the one at 50 depends on the roll, and -50 ends the loop. It also
        // ends once the region has nobody left.
        int64_t chance = int64_t{cost.Conscript} * s.popConscriptChanceCost;
        while (chance >= 0 && people->GetPopulation() > 0) {
            if (chance >= Dice(100)) {
                if (s.rulSocialMode > 1)
                    people->ChgPopClasses(-1, true, true, true, true, true, true);
                else
                    people->SetPopulation(people->GetPopulation() - 1);
            }
            chance -= 100;
        }
    }
    // Starting experience goes just to elements still being built that have a model. The model
    // type is clamped to 0..2, so the modifier read is 165, 166 or 167, looked up for the model's
    // family.
    for (int32_t i = 0; i < unit.Count(); ++i) {
        TSubUnit* e = unit.Get(i);
        const TModel* m = e->GetModel();
        if (!m || e->BuildFlag != 1) continue;
        const int32_t type = std::clamp(e->GetModelType(), 0, 2);
        e->SetXP(f.FM_GetFacModValue(165 + type, m->Family));
    }
    // The recovery phase calls this from its element loop. Clearing the flag here makes the first
    // element pay for the whole unit, and the unit's later elements are then built without a
    // second charge.
    unit.Unpaid = 0;
    if (record.GetCity() && g.IsLand() && g.InStructure == 0) g.SetInStructure(1);
    return true;
}

// Regions (ascending) where the faction's groups stand.
std::vector<int32_t> factionGroupRegions(const TFaction& f) {
    // Several groups may share a region, and it must come out once or its groups would be treated
    // repeatedly: 7, 3, 7 becomes 3, 7. The result is a copy, so callers can change groups while
    // walking it.
    std::vector<int32_t> out;
    for (int32_t i = 0; i < f.GroupCount(); ++i) out.push_back(f.GetGroup(i)->StartSubSpace);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The group seen before, if the faction still holds it (its list is
// searched by address, the group's UID read only once found); else the
// faction's group of that UID.
TGroup* stillOfFaction(const TFaction& f, const TGroup* seen, int32_t uid) {
    // The remembered pointer may belong to a group that has since ended, so it is compared and not
    // followed. The UID test then catches a different group that now sits at the same address.
    for (int32_t i = 0; i < f.GroupCount(); ++i)
        if (TGroup* g = f.GetGroup(i); g == seen)
            if (g->UID == uid) return g;
    return f.GetGroupByUID(uid);
}

}  // namespace

// Works region by region across all factions: takes a snapshot of the groups there, skips
// sheltered ones, scales each remaining group's own attrition down by its protections, and applies
// the rounded result as hits. Regions without harsh weather are passed over.
bool THost::CheckHarshnessDamage() {
    if (!Game->RegionCmns) return true;
    std::string context = "in region -1";
    return HostPhaseGuard("THost.CheckHarshnessDamage", context, [&]() {
        HostLog({"Starting CheckHarshnessDamage"}, false, 0);
        if (Game->IsTutorialScenario()) return true;
        TRegionCmns& table = *Game->RegionCmns;
        const TWeather* weather = Game->Weather.get();
        // The regions holding groups, in UID order.
        std::vector<int32_t> regions;
        // The lists of all factions are merged and made unique again, because the pass over a
        // region already handles the groups of every faction in it. A region shared by two
        // factions would otherwise be struck twice.
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi)
            for (const int32_t r : factionGroupRegions(*Game->Factions->Get(fi)))
                regions.push_back(r);
        std::sort(regions.begin(), regions.end());
        regions.erase(std::unique(regions.begin(), regions.end()), regions.end());
        for (const int32_t r : regions) {
            // The guard was given this string before the phase began, so it has to be updated here
            // to name the region being worked on.
            context = "in region " + std::to_string(r);
            const TRegionCmn* rc = table.Get(r);
            if (!rc || !weather || weather->GetHarshness(r) <= 0) continue;
            // Control is read from the structure owner's record of the region, not from that of
            // the group's faction. With no owner or no record it stays 0.
            TFaction* owner = table.GetStrucOwner(r);
            const TRegion* ownerRecord = owner ? owner->Regions.Find(r) : nullptr;
            const int32_t control = ownerRecord ? ownerRecord->GetAlliedControl() : 0;
            // The groups of the region, last first, each found again as it
            // comes (a loss may end another group).
            struct TSeen {
                int32_t Faction, UID;
                const TGroup* Group;
            };
            // Plain identifiers are copied out first because KillGroup below may change the
            // region's group list while the groups are being handled.
            std::vector<TSeen> groups;
            for (int32_t gi = 0; gi < rc->Groups.Count(); ++gi)
                if (const TGroup* g = rc->Groups.Get(gi))
                    groups.push_back({g->FactionUID, g->UID, g});
            for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
                TFaction* f = Game->Factions->GetFactionByUID(it->Faction, true);
                TGroup* g = f ? stillOfFaction(*f, it->Group, it->UID) : nullptr;
                // The group may be gone, or may no longer stand in this region, by the time its
                // turn comes.
                if (!g || g->StartSubSpace != r) continue;
                const bool friendly = isFriendOrSelf(owner, f);
                const bool land = g->GetKind() == 0;
                // Friendly land groups are spared by a city, depot or fort where control is at
                // least 50, while naval groups need just a harbour, whatever the control.
                if (friendly && ownerRecord &&
                    ((land &&
                      (ownerRecord->GetCity() || ownerRecord->GetDepot() ||
                       ownerRecord->GetFort()) &&
                      control >= 50) ||
                     (g->IsNaval() && ownerRecord->GetHarbor())))
                    continue;
                // Among friends holding half the region or more the damage
                // comes to nothing whatever the group suffers.
                if (friendly && owner && control >= 50) continue;
                g->BuildSubUnitList();
                // The reductions multiply. A land group with an HQ unit that suffers 20 drops to
                // 18, a development level of 2 makes it 14.4, one trench level 11.52, and friendly
                // control of 20 leaves 30 percent of that, 3.456, so 3 hits. Rounding happens at
                // the end; doing it at each step would shift the result.
                double damage = g->GetHarshnessAttrition();
                if (land && g->GetHQUnitCount() > 0) damage = damage * 90 / 100;
                if (rc->GetDevelopmentLevel() > 1) damage = damage * 80 / 100;
                // Each trench level keeps 80 percent of what the one before left, and the factor
                // is rounded to a whole percentage once: three levels give 100, 80, 64, 51.2 and
                // so 51 percent.
                if (g->Trench > 0) {
                    double f100 = 100;
                    for (int32_t n = 0; n < g->Trench; ++n) f100 = f100 * 80 / 100;
                    damage = damage * RoundHalfEven(f100) / 100;
                }
                // Groups with control of 50 or more have already been skipped, so the factor is
                // above zero here. At control 0 a friendly group still takes only half the damage.
                if (friendly && owner) damage = damage * (50 - control) / 100;
                const int32_t hits = RoundHalfEven(damage);
                // Rounding is half to even, so a damage of 0.5 becomes 0 and the group is left
                // alone.
                if (hits < 1) continue;
                // The cause has to be in place before MakeDamage and KillGroup run. It is set to 6
                // again afterwards, so losses from later steps do not carry the weather's value.
                f->LossCause = 0;
                TDamageRequest request;
                InitDamageInfo(request);
                request.Hits = hits;
                request.HitsPerPick = 1;
                request.SupplyAbsorbs = true;
                // Name and fixed state are read before the hits land, so the event describes the
                // group as it was. A fixed group takes the damage too, but no event is made for
                // it.
                const std::string name = g->GetName();
                const bool fixed = g->IsFixed(true, 0);
                const bool destroyed = g->MakeDamage(request);
                if (!fixed && request.HitsDone > 0)
                    f->Events.MakeWeatherDamagesEvent(name, r, request.HitsDone);
                // The group must not be touched after this call; the lines below use the faction
                // alone.
                if (destroyed) f->KillGroup(g, true);
                f->LossCause = 6;
                f->ReportLosses();
            }
        }
        ProcessMessages();
        HostLog({"Ending CheckHarshnessDamage"}, false, 0);
        return true;
    });
}

// Runs only under recovery rule 1 with a supply rule of 1 or lower. Each element below full
// strength in a region with structures gains a share of its maximum hits, as long as the region's
// supply lasts. Faction order, region order and group order decide who is served first.
bool THost::SimpleRecoverHits() {
    const TSettings& s = Settings();
    if (s.rulSupply > 1 || s.rulRecoverHit != 1) return true;
    int32_t step = 0;
    return Guarded("THost.SimpleRecoverHits", step, false, [&]() {
        HostLog({"Starting Simple RecoverHits"}, false, 0);
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            for (const int32_t r : factionGroupRegions(*f)) {
                TRegion* record = f->Regions.Find(r);
                if (!record || record->Structures.Count() == 0) continue;
                // The best structure of each kind counts, not the sum: land values of 10 and 25
                // give 25. The advanced phase adds them up instead.
                std::array<int32_t, 3> rate{0, 0, 0};
                for (const auto& sp : record->Structures.Items()) {
                    int32_t kind = -1;
                    const int32_t v = repairValue(*sp, kind);
                    if (kind >= 0 && kind <= 2)
                        rate[static_cast<size_t>(kind)] =
                            std::max(rate[static_cast<size_t>(kind)], v);
                }
                // Supply needed per repaired element, indexed by model type: land, air, naval.
                static constexpr double use[3] = {0.2, 0.2, 0.4};
                for (int32_t gi = 0; gi < record->Groups.Count(); ++gi) {
                    TGroup* g = record->Groups.Get(gi);
                    if (!g || g->FactionUID != f->GetUID()) continue;
                    g->BuildSubUnitList();
                    for (TSubUnit* e : g->SubUnitList()) {
                        const int32_t type = e->GetModelType();
                        if (type < 0 || type > 2 || rate[static_cast<size_t>(type)] <= 0) continue;
                        const double need = use[type];
                        // Elements at full strength are passed over before any supply is drawn.
                        if (record->GetAvailableSupply() < need || e->Hits >= e->MaxHits())
                            continue;
                        // The gain is a percentage of the maximum, not of the missing hits, and is
                        // capped at the maximum. With a maximum of 20 and a rate of 25 an element
                        // at 12 goes to 17, and one at 18 stops at 20.
                        e->SetHits(std::min(
                            e->Hits + RoundHalfEven(e->MaxHits() * rate[static_cast<size_t>(type)] /
                                                    100.0),
                            e->MaxHits()));
                        // The need is a fraction, so RandomRound turns it into a whole amount for
                        // each element.
                        record->ConsumeSupply(RandomRound(need));
                        // This leaves the element loop only. The region's remaining groups are
                        // still visited, but their elements fail the supply test above.
                        if (record->GetAvailableSupply() <= 0) break;
                    }
                }
            }
        }
        ProcessMessages();
        HostLog({"Ending SimpleRecoverHits"}, false, 0);
        return true;
    });
}

// Runs only under recovery rule 2, so never together with the simple phase. For each faction it
// draws regions by weight, works out a land, air and naval percentage for each, then builds or
// repairs the elements there against the faction's replacement pools or stocks. Those are shared
// by all its regions, so the draw order matters when they run short.
bool THost::AdvancedRecoverHits() {
    const TSettings& s = Settings();
    if (s.rulRecoverHit != 2) return true;
    int32_t step = 0;
    return Guarded("THost.Advanced RecoverHits", step, false, [&]() {
        HostLog({"Starting Advanced RecoverHits"}, false, 0);
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            const bool tribal = f->GetKind() == 3;
            const TFactionDef* fdef = f->GetDefinition();
            // A percentage; a faction without a definition recovers at the full rate.
            const int32_t recovery = fdef ? fdef->RecoverRate : 100;
            // 1. The records with groups, drawn by weight.
            TRandomPntBag bag;
            // The divisor sets how much supply counts in the draw. Twelve elements with 50 supply
            // add 6 to the weight under supply rule 2, and 120 under the others.
            const double divisor = s.rulSupply == 2 ? 100.0 : 5.0;
            for (const int32_t r : factionGroupRegions(*f)) {
                TRegion* record = f->Regions.Find(r);
                if (!record) continue;
                const int32_t available = record->GetAvailableSupply();
                double weight = 10;
                for (int32_t gi = 0; gi < record->Groups.Count(); ++gi) {
                    TGroup* g = record->Groups.Get(gi);
                    if (!g || g->FactionUID != f->GetUID()) continue;
                    weight += RoundHalfEven(g->CurrentSubUnitList().size() * available / divisor);
                    const int32_t rank = g->GetLeaderRank();
                    // Leaders raise a region's weight by rank, and those of lower seniority by
                    // more. Seniority 40 gives 1.6, rounded to 2, so rank 3 adds 2 * 3 * 20 = 120;
                    // at seniority 100 or above the same rank adds 60.
                    if (const TSubUnit* l = rank > 0 ? g->GetLeader() : nullptr)
                        weight += RoundHalfEven((200 - std::min(100, l->GetSeniority())) / 100.0) *
                                  rank * 20;
                }
                bag.Add(record, std::max(1.0, weight), false);
            }
            // The loop ends only if every draw takes its record out of the bag.
            while (bag.Count() > 0) {
                TRegion* record = bag.DrawAs<TRegion>(true, true);
                // 2. Coefficients of the record.
                std::array<int32_t, 3> coeff{5, 5, 0};  // land, air, naval
                // Every structure adds its value here, with the sum held at the integer limit.
                for (const auto& sp : record->Structures.Items()) {
                    int32_t kind = -1;
                    const int32_t v = repairValue(*sp, kind);
                    if (kind >= 0 && kind <= 2)
                        coeff[static_cast<size_t>(kind)] =
                            SaturatingAdd(coeff[static_cast<size_t>(kind)], v);
                }
                // Only the land coefficient is scaled by the faction's rate, and before the tribal
                // bonus, which therefore counts in full. A sum of 25 at rate 80 becomes 20, then
                // 45 for a tribal faction.
                coeff[0] = RandomRound(recovery * coeff[0] / 100.0);
                if (tribal) {
                    coeff[0] += 25;
                    coeff[1] += 15;
                    coeff[2] += 15;
                }
                // A harbour repairs more where a stack holds a family-76
                // element; without one the elements are not walked.
                const bool harbor = record->GetHarbor() != nullptr;
                bool hasFamily76 = false;
                for (int32_t gi = 0; harbor && gi < record->Groups.Count() && !hasFamily76; ++gi)
                    if (TGroup* g = record->Groups.Get(gi); g && g->FactionUID == f->GetUID())
                        for (TSubUnit* e : g->SubUnitList())
                            if (e->GetModel() && e->GetModel()->Family == 76) hasFamily76 = true;
                if (hasFamily76) coeff[2] += 10;
                const int32_t navalRepair =
                    record->Structures.GetMaxAttribValue("*NavalRepair*", true);
                if (s.bldNavalBaseNeeds > 0) coeff[2] += navalRepair * 5;
                // This must follow all the bonuses, since the cap applies to the total. Over two
                // turns 25 becomes 50, while 60 stops at 100. The product is taken in 64 bits
                // because a saturated sum would overflow.
                for (int32_t& c : coeff)
                    c = static_cast<int32_t>(std::min<int64_t>(int64_t{c} * NumTurnsInRow, 100));
                // Declared outside the element loops because SubType 1 land elements raise it as
                // they are met, and the raise stays for the land elements that follow in this
                // record. The value in coeff is left unchanged.
                int32_t landCoeff = coeff[0];
                bool logged = false;
                // 3. The elements.
                for (int32_t gi = 0; gi < record->Groups.Count(); ++gi) {
                    TGroup* g = record->Groups.Get(gi);
                    if (!g || g->FactionUID != f->GetUID()) continue;
                    // A besieged group recovers only where the record's harbour is operating.
                    if (g->IsBesieged() && record->HarborOperating == 0) continue;
                    for (TSubUnit* e : g->SubUnitList()) {
                        TUnit* unit = e->GetUnit();
                        const TModel* m = e->GetModel();
                        if (!unit || !m || !unit->IsSupplied()) continue;
                        // Written once per record, and only when it holds a supplied element with
                        // a model.
                        if (!logged) {
                            logged = true;
                            HostLog({"Advanced RecoverHits", "Region", record->UID,
                                     HostRegionName(record->UID),
                                     "will probably replace some losses, with coeffs. land/Nav/Air",
                                     coeff[0], coeff[2], coeff[1]},
                                    false, 0);
                        }
                        const int32_t max = e->MaxHits();
                        const int32_t type = e->GetModelType();
                        const std::string family = TFaction::RemplFamilyOf(*m);
                        const int32_t cls = m->Family;
                        // The pool is read afresh at each call, since earlier elements may have
                        // spent from it.
                        auto pool = [&] { return f->GetRemplNumber(family, cls, true); };
                        if (e->BuildFlag == 1) {
                            // A unit not paid for is built only once the faction pays.
                            if (unit->Unpaid == 1 && !payForUnit(*f, *unit, *g, *record)) continue;
                            // An element being built takes its strength from its
                            // cohesion; a refitted one spends its crews' pool.
                            if (e->RefitFlag != 0 && pool() <= 0) continue;
                            // The cohesion at which an element being built reaches full strength:
                            // 75 for naval, 50 for the rest. At cohesion 40 and a maximum of 20, a
                            // land element gets 40 * 20 / 50 = 16 hits and a naval one 11. The
                            // result is kept between 1 and the maximum.
                            const int32_t per = type == 2 ? 75 : 50;
                            const int32_t before = e->Hits;
                            e->SetHits(
                                std::min(std::max(1, RoundHalfEven(e->GetCohesionPercent() * max /
                                                                   static_cast<double>(per))),
                                         max));
                            if (e->Hits < before && e->RefitFlag == 1 && max > 0 &&
                                Dice(100) >= RoundHalfEven((before - e->Hits) * 100.0 / max))
                                f->ChangeRemplNumber(family, cls, true, -1);
                            // Elements being built stop here and get no ordinary repair in the
                            // same pass.
                            continue;
                        }
                        // Past this line the maximum is above zero and at least one hit is
                        // missing. The divisions by max and the minimum gain of 1 below depend on
                        // it.
                        if (e->Hits >= max || max <= 0) continue;
                        // Takes at most one replacement per element, on half the given chance: 60
                        // succeeds on a roll of 30 or less.
                        auto payRoll = [&](int32_t chance) {
                            if (Dice(100) <= 50 * chance / 100)
                                f->ChangeRemplNumber(family, cls, true, -1);
                        };
                        // Fresh crews thin out experience by up to a quarter, in proportion to the
                        // hits regained. With 40 XP, a gain of 5 out of 10 costs 40 * 0.25 * 0.5 =
                        // 5 and leaves 35. Ships are repaired without this loss.
                        auto dilute = [&](int32_t gain) {
                            if (e->XP > 0)
                                e->SetXP(RoundHalfEven(e->XP - e->XP * 25.0 / 100 * gain / max));
                        };
                        const bool native = f->IsNativeTag(m->NationTag);
                        if (type == 0) {
                            if (m->SubType == 1) landCoeff = std::min(100, landCoeff + 10);
                            // The gain is at least 1 and never more than the missing hits. With a
                            // maximum of 20, 14 hits and a coefficient of 45 the share is 9, cut
                            // to the 6 that are missing.
                            const int32_t gain = std::max(
                                1, std::min(max - e->Hits, RandomRound(max * landCoeff / 100.0)));
                            // The chance to spend a replacement follows the share regained, times
                            // the model's usage: 6 of 20 hits is 30, and a usage of 2 makes it 60.
                            int32_t chance = RoundHalfEven(gain * 100.0 / max) * m->RplUsage;
                            if (m->SubType == 1) {
                                chance =
                                    RoundHalfEven((100 - record->GetLoyalty()) * chance / 100.0);
                                if (chance >= Dice(100)) chance = 0;
                            }
                            // A chance of 0 means the repair costs nothing. Tribal factions never
                            // pay, and models of a foreign nation go free on a roll of 35 or less.
                            if (tribal || (!native && Dice(100) <= 35)) chance = 0;
                            // An empty pool stops only a repair that could cost something; a free
                            // one goes ahead.
                            if (chance != 0 && pool() <= 0) continue;
                            if (chance != 0) payRoll(chance);
                            e->SetHits(e->Hits + gain);
                            dilute(gain);
                        } else if (type == 1) {
                            const int32_t gain = std::max(
                                1, std::min(max - e->Hits, RandomRound(max * coeff[1] / 100.0)));
                            int32_t chance = RoundHalfEven(gain * 100.0 / max);
                            if (tribal || (!native && Dice(100) <= 20)) chance = 0;
                            // Unlike the land case, an empty pool stops the repair even when the
                            // chance is 0, so this holds for tribal factions too.
                            if (pool() <= 0) continue;
                            if (chance != 0) payRoll(chance);
                            e->SetHits(e->Hits + gain);
                            dilute(gain);
                        } else if (type == 2) {
                            // Under naval base rule 2, ships of a faction at AI level 0 need a
                            // structure with naval repair in the region. Commerce ships in a naval
                            // pool are exempt.
                            if (s.bldNavalBaseNeeds == 2 && f->GetAILevel() == 0 &&
                                navalRepair <= 0 &&
                                !(e->HasAttribute("*CommerceShip*") && record->IsNavalPool()))
                                continue;
                            const int32_t gain = std::max(
                                1, std::min(max - e->Hits, RandomRound(max * coeff[2] / 100.0)));
                            int32_t chance = RoundHalfEven(gain * 100.0 / max);
                            if (tribal || (!native && Dice(100) <= 20)) chance = 0;
                            if (s.rulShipsUseRepl) {
                                if (pool() <= 0) continue;
                                if (chance != 0) payRoll(chance);
                            } else {
                                // Without ship replacements the faction's stocks pay in proportion
                                // to the hits regained: the full share of conscripts, but half the
                                // share of money and war supply. Regaining 5 of 20 hits on a model
                                // costing 8 conscripts and 400 money takes 2 conscripts and 50
                                // money. The chance computed above plays no part here.
                                const double share = static_cast<double>(gain) / max;
                                auto pay = [&](int32_t field, double amount) {
                                    // A stock too small for the bill is emptied to 0, and the
                                    // repair still goes through.
                                    f->SetAssetStock(field, std::max(0, f->GetAssetStock(field) -
                                                                            RandomRound(amount)));
                                };
                                pay(afConscript, share * m->Cost.Conscript);
                                pay(afMoney, share * m->Cost.Money * 50 / 100);
                                pay(afWarSupply, share * m->Cost.WarSupply * 50 / 100);
                            }
                            e->SetHits(e->Hits + gain);
                        }
                    }
                }
            }
        }
        ProcessMessages();
        HostLog({"Ending Advanced RecoverHits"}, false, 0);
        return true;
    });
}

// Lets each unit of the factions concerned work out its own losses for the region where its group
// stands, and logs the total per faction. A setting of 0 turns the phase off.
bool THost::ApplyHardenedAttrition() {
    const TSettings& s = Settings();
    if (s.HardAttrition == 0) return true;
    int32_t step = 0;
    return Guarded("THost.ApplyHardenedAttrition", step, false, [&]() {
        HostLog({"Starting Apply Hardened Attrition"}, false, 0);
        if (Game->IsTutorialScenario()) return true;
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            // Setting 1 reaches only factions at AI level 0; any other non-zero setting reaches
            // all except those at level 4.
            const bool applies = s.HardAttrition == 1 ? f->GetAILevel() == 0 : f->GetAILevel() != 4;
            if (!applies) continue;
            int32_t count = 0;
            // The UIDs are listed first and each group is looked up again when its turn comes, so
            // one that has ended in the meantime is skipped.
            for (const int32_t uid : GroupUIDsLastFirst(*f)) {
                TGroup* g = f->GetGroupByUID(uid);
                if (!g) continue;
                for (int32_t u = 0; u < g->Count(); ++u)
                    count = SaturatingAdd(count, g->Get(u)->ApplyRegionLosses(g->StartSubSpace));
            }
            // The line is logged for every faction the rule applies to, even when the count is 0.
            HostLog({"Apply Hardened Attrition", f->GetUID(), f->GetName(), "had", count,
                     "Element(s) suffering from Attrition."},
                    false, 0);
        }
        ProcessMessages();
        HostLog({"Ending Apply Hardened Attrition"}, false, 0);
        return true;
    });
}
