// Start-of-turn phases: the values the rest of the turn compares against,
// training and upgrades of stationary groups, the re-typing of units whose
// elements drifted from their definition, leader promotion, and the
// replacements bought for human players after the turn.
#include <algorithm>
#include <unordered_set>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

// Adds up, model by model, the excess the definition reports for the unit's element counts. A
// lower total means a closer fit; CheckTrainingAndUpgrades holds it against the unit's size and
// retypeCandidate against the other definitions.
int32_t modelExcess(const TUnitDef& def, const TDoubleList& counts) {
    int32_t e = 0;
    for (int32_t i = 0; i < counts.Count(); ++i)
        e += def.GetModelExcess(counts.Keys.Items(i), counts.Values.Items(i));
    return e;
}

// A training upgrade: the element takes the model's "TrainUpg" (its name
// follows the model when it carried the model's name).
void trainingUpgrade(TSubUnit& e, int32_t keepPercent) {
    const TModel* m = e.GetModel();
    // A negative TrainUpg means the model has no training upgrade, and the element keeps both its
    // type and its XP.
    if (!m || m->TrainUpg < 0) return;
    // The pointer m still names the old model here, so the name test compares the element with
    // what it was before the change.
    e.ChangeModelType(m->TrainUpg, e.GetName() == m->Name);
    // Integer division drops the fraction: 57 XP with 80 percent kept leaves 45.
    e.SetXP(e.XP * keepPercent / 100);
}

// A technical upgrade along the chain until the model is no longer obsolete.
void techUpgrade(TSubUnit& e, const TFaction& f, int32_t keepPercent) {
    const TModel* m = e.GetModel();
    // An element without a model, or whose TechUpg finds no model, is left as it is. The search
    // for a current model starts at the successor, so the element moves on by at least that one
    // link.
    const TModel* next = m ? Models().Find(m->TechUpg) : nullptr;
    if (!next) return;
    e.ChangeModelType(f.GetUpgradedModel(*next).UID, e.GetName() == m->Name);
    e.SetXP(e.XP * keepPercent / 100);
}

// The best candidate of the unit's auto-upgrade chains: each chain is
// walked until it ends or comes back to a definition already seen.
int32_t retypeCandidate(const TUnitDef& own, const TDoubleList& counts, int32_t excess) {
    // A candidate must beat 999 and may not fit worse than the present definition, though it may
    // fit equally well. With an own excess of 4 and a chain giving 5, 4, 2, 2, the 5 is refused,
    // the 4 is taken, the first 2 replaces it and the second 2 changes nothing. A result of -1
    // means that no candidate qualified.
    int32_t best = 999, result = -1;
    // One set serves both chains and starts with the unit's own definition. A ring in the data
    // therefore ends the walk instead of looping for ever, and what the technical chain has
    // covered is not weighed again for the training chain.
    std::unordered_set<int32_t> seen{own.UID};
    for (int32_t TUnitDef::*link : {&TUnitDef::TechAutoUpg, &TUnitDef::TrainAutoUpg}) {
        int32_t next = own.*link;
        // The range is tested here for each link, because the caller repairs only the links of the
        // unit's own definition and not those further along the chain.
        while (next >= 0 && next < UnitDefs().Count() && seen.insert(next).second) {
            const TUnitDef* cand = UnitDefs().At(next);
            if (!cand) break;
            const int32_t e = modelExcess(*cand, counts);
            if (e <= excess && e < best) {
                best = e;
                result = cand->UID;
            }
            // The walk stays on the kind of link it began with; a technical chain does not branch
            // off into training links.
            next = cand->*link;
        }
    }
    return result;
}

}  // namespace

bool THost::UpdatesBeforeGameLogic() {
    int32_t step = 0;
    return Guarded("THost.UpdatesBeforeGameLogic", step, false, [&]() {
        HostLog({"Starting UpdatesBeforeGameLogic"}, false, 0);
        // Without a merchandise table the count is zero and the stock history below is simply not
        // written.
        const int32_t mercs = GameDB().Merchandises ? GameDB().Merchandises->Count() : 0;
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            step = 10;
            f->CalcCiCAbiMods();
            f->TurnStartStock.CopyFrom(f->ResourceStock, true);
            // War is asked once and peace derived from it, so exactly one of the two flags holds.
            // Each threat flag depends on its own state, which means that at most one of those can
            // be set as well.
            f->TurnStartAtWar = f->IsAtWar();
            f->TurnStartAtPeace = !f->TurnStartAtWar;
            f->TurnStartAtWarThreatened = f->TurnStartAtWar && f->IsAtWarThreatened();
            f->TurnStartAtPeaceThreatened = f->TurnStartAtPeace && f->IsAtPeaceThreatened();
            step = 20;
            if (f->GetKind() != 3)
                for (int32_t m = 0; m < mercs; ++m)
                    f->History.SetOverTurnsData(m, Game->Turn, false, f->GetResource(m));
            // A password entered earlier does not stay with a faction that now has an AI level
            // above zero.
            if (f->GetAILevel() > 0) f->SetText(ftPassword, "");
        }
        TraceData("UpdatesBeforeGameLogic");
        ProcessMessages();
        return true;
    });
}

bool THost::CheckTrainingAndUpgrades() {
    // A tutorial skips the whole phase and reports success, since nothing has failed.
    if (Game->IsTutorialScenario()) return true;
    int32_t step = 0;
    return Guarded("THost.CheckTrainingAndUpgrades", step, false, [&]() {
        HostLog({"Starting CheckTrainingAndUpgrades"}, false, 0);
        const TSettings& s = Settings();
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            step = 10;
            f->CalcCiCAbiMods();
            for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                TGroup* g = f->GetGroup(gi);
                // A moving group misses all five parts, the experience bonus and the re-typing
                // included.
                if (g->IsMoving()) continue;
                g->BuildSubUnitList();
                // This is a copy of the list, so the loops of parts 1 and 2 keep walking the same
                // elements even if the group rebuilds its own list in the meantime.
                const std::vector<TSubUnit*> elements = g->SubUnitList();
                // 1. Training abilities.
                step = 20;
                // Collected over all abilities of the group but paid out in part 5, after the
                // upgrades. The XP thresholds and the percentages kept in the parts between
                // therefore work on experience without this bonus.
                int32_t bonus = 0;
                for (const TGroup::TGroupAbility& a : g->GetAbilitiesOfKind(3)) {
                    const auto& p = a.Definition->Params;
                    bonus = SaturatingAdd(bonus, p[0] * a.Level);
                    // An ability with neither upgrade chance has already given its bonus above and
                    // has nothing more to do.
                    if (p[1] <= 0 && p[2] <= 0) continue;
                    int32_t upgraded = 0;
                    for (TSubUnit* e : elements) {
                        // The limit counts per ability, not per group, and is at least one: a p[7]
                        // of 0 still allows one upgrade, a 3 allows three.
                        if (upgraded >= std::max(1, p[7])) break;
                        const TUnit* u = e->GetUnit();
                        if (!u || !u->IsSupplied() || e->BuildFlag == 1) continue;
                        // Leaders are admitted by p[4] and other elements by p[5]; zero shuts that
                        // sort out.
                        if (e->IsLeader() ? p[4] == 0 : p[5] == 0) continue;
                        if (e->XP < p[6]) continue;
                        const TModel* m = e->GetModel();
                        if (!m) continue;
                        // Copied before the upgrade, which may rename the element, so that the
                        // event and the log tell the player the name he knew.
                        const std::string name = e->GetName();
                        // The technical upgrade goes first, and the training roll is made only
                        // when that one has no link or its roll failed. With p[1] at 30 and p[2]
                        // at 50 and both links present, about 30 in 100 elements upgrade
                        // technically, 35 by training (half of the remaining 70) and 35 not at
                        // all.
                        if (m->TechUpg >= 0 && Dice(100) <= p[1]) {
                            techUpgrade(*e, *f, p[3]);
                        } else if (m->TrainUpg >= 0 && Dice(100) <= p[2]) {
                            trainingUpgrade(*e, p[3]);
                        } else {
                            // An element that fails both rolls does not use up the ability's
                            // limit; the next one gets its try.
                            continue;
                        }
                        f->Events.MakeUnitUpgradedEvent(name, g->StartSubSpace);
                        HostLog({"Faction", f->GetName(), "Element", e->UID, name,
                                 "upgraded by the training of", a.Definition->Name, "to",
                                 e->GetModel() ? e->GetModel()->Name : std::string()},
                                false, 0);
                        ++upgraded;
                    }
                }
                // 2. Drill.
                step = 30;
                for (TSubUnit* e : elements) {
                    const TUnit* u = e->GetUnit();
                    // Leaders take no part in the drill, whatever the abilities of part 1 allowed
                    // them.
                    if (e->IsLeader() || !u || !u->IsSupplied()) continue;
                    if (e->GetXPLevel() <= s.expAutoGainXPMaxLevel &&
                        Dice(100) <= s.expAutoGainXPChance)
                        e->SetXP(SaturatingAdd(e->XP, 1));
                    // Model and level are read only now: part 1 may have changed the model, and
                    // the point just gained may have lifted the level that decides the chance
                    // below.
                    const TModel* m = e->GetModel();
                    const int32_t level = e->GetXPLevel();
                    // The minimum level itself is not enough: with a minimum of 2 the element
                    // needs level 3. The chance then grows with the level, so level 4 at 5 per
                    // level asks for a roll of 20 or less.
                    if (m && m->TrainUpg >= 0 && level > s.expMinLevelTrain &&
                        Dice(100) <= level * s.expChancePerXPLevelTrain) {
                        const std::string name = e->GetName();
                        trainingUpgrade(*e, s.expXPLevelUpgRetainPerc);
                        f->Events.MakeUnitUpgradedEvent(name, g->StartSubSpace);
                    }
                }
                // 3. Upgrades paid with replacements.
                step = 40;
                TRegion* r = f->Regions.Fetch(g->StartSubSpace, true);
                // Gates the whole of part 3. A group whose region the faction cannot fetch gets no
                // paid upgrade but still goes on to parts 4 and 5.
                bool may = r != nullptr;
                if (may && g->IsLand()) {
                    // Under hard attrition a human player's land group needs a depot in its
                    // region; factions with an AI level are spared that condition, though not the
                    // replacement check that follows.
                    if (f->GetAILevel() == 0 && s.HardAttrition >= 1 && !r->GetDepot()) may = false;
                    if (!Game->RegionCmns ||
                        !Game->RegionCmns->CanReplaceIn(g->StartSubSpace, f, 0))
                        may = false;
                }
                // A naval group outside a harbour is refused only when its posture is 2 and its
                // faction has AI level 0.
                if (may && g->IsNaval())
                    may = r->GetHarbor() || g->Posture != 2 || f->GetAILevel() > 0;
                for (int32_t ui = 0; may && ui < g->Count(); ++ui) {
                    TUnit* u = g->Get(ui);
                    const bool naval = u->GetModelType() != 0;
                    if (!u->IsSupplied() || (naval && !f->CanRefitNavalUnit(*u))) continue;
                    for (int32_t k = 0; k < u->Count(); ++k) {
                        TSubUnit* e = u->Get(k);
                        const TModel* m = e->GetModel();
                        if (e->IsLeader() || !m || m->TechUpg < 0) continue;
                        // Only models of a generation the faction counts as obsolete are replaced,
                        // so a unit with current equipment pays nothing.
                        if (!f->IsObsoleteModelGen(m->Generation)) continue;
                        // The pool is chosen by the model's nation and family; a model without a
                        // nation tag looks in the common pool "CMN". An empty pool leaves the
                        // element as it is.
                        if (f->GetRemplNumber(m->NationTag.empty() ? "CMN" : m->NationTag,
                                              m->Family, true) <= 0)
                            continue;
                        // An element below half of its hits or its cohesion is passed over: with a
                        // maximum of 20 hits, 10 is enough and 9 is not.
                        if (e->Hits < e->MaxHits() / 2 || e->GetCohesion() < e->MaxCohesion() / 2)
                            continue;
                        // The cost is a percentage of the element's maximums, taken while it still
                        // has its old model. At a cost of 25, an element with 18 of 20 hits loses
                        // 5 and keeps 13. The floor of 1 lets an element survive even a cost of
                        // 100.
                        const int32_t cost = StrToIntSafe(m->TechUpgCost, true, 100);
                        e->SetHits(
                            std::max(1, e->Hits - RoundHalfEven(cost * e->MaxHits() / 100.0)));
                        e->SetCohesion(std::max(
                            1, e->GetCohesion() - RoundHalfEven(cost * e->MaxCohesion() / 100.0)));
                        // Ships pay with time as well: the unit is flagged as building and the
                        // element as under refit.
                        if (naval) {
                            u->SetBuildFlag(true);
                            e->RefitFlag = 1;
                        }
                        const std::string name = e->GetName();
                        // The faction's modifier for the old model's family is added to the
                        // general percentage, and the sum is held to 0 to 100. A modifier of 50 on
                        // a setting of 70 gives 120 and keeps 100, so an upgrade cannot create
                        // experience.
                        const int32_t keep = std::clamp(
                            f->FM_GetFacModValue(193, m->Family) + s.expXPLevelUpgRetainPerc, 0,
                            100);
                        // Takes a single step along the chain, unlike techUpgrade, which goes on
                        // to the faction's upgraded model.
                        e->ChangeModelType(m->TechUpg, name == m->Name);
                        e->SetXP(keep * e->XP / 100);
                        f->Events.MakeUnitUpgradedEvent(name, g->StartSubSpace);
                    }
                }
                // 4. Re-typing.
                step = 50;
                // Runs after the upgrades so that it judges the models the elements have now, and
                // without regard to whether part 3 was allowed.
                for (int32_t ui = 0; ui < g->Count(); ++ui) {
                    TUnit* u = g->Get(ui);
                    TUnitDef* def = UnitDefs().At(u->UnitType);
                    if (u->Count() == 0 || !def) continue;
                    for (int32_t TUnitDef::*link :
                         {&TUnitDef::TechAutoUpg, &TUnitDef::TrainAutoUpg}) {
                        // Links from the data: anything that names no
                        // definition is repaired to "none".
                        const int32_t v = def->*link;
                        if (v < -1 || v >= UnitDefs().Count()) {
                            AddToLog({"THost.CheckTrainingAndUpgrades",
                                      link == &TUnitDef::TechAutoUpg
                                          ? "Erroneous TechAutoUpg value for UnitDef"
                                          : "Erroneous TrainAutoUpg value for UnitDef",
                                      def->UID, def->Name},
                                     lsInfo, loPadFirst, MainChannel);
                            // The repair goes into the shared definition, so further units of this
                            // type neither log the same value again nor follow it.
                            def->*link = -1;
                        }
                    }
                    if (def->TechAutoUpg == -1 && def->TrainAutoUpg == -1) continue;
                    // A link that names its own definition keeps the unit's type fixed, even when
                    // the other link leads somewhere.
                    if (def->TechAutoUpg == def->UID || def->TrainAutoUpg == def->UID) continue;
                    TDoubleList counts;
                    u->CountModels(counts);
                    const int32_t excess = modelExcess(*def, counts);
                    // The unit is looked at only once its excess reaches half of its elements:
                    // with 6 elements an excess of 3 goes on and 2 does not; with 5 elements it
                    // also takes 3.
                    if (excess * 2 < u->Count()) continue;
                    const int32_t to = retypeCandidate(*def, counts, excess);
                    if (to >= 0) {
                        HostLog({"Faction", f->GetName(), "Unit (UID/Name)", u->UID, u->GetName(),
                                 "re-typed from", def->Name, "to", UnitDefs().At(to)->Name},
                                false, 0);
                        // The caches are reset directly after the type changes; otherwise values
                        // worked out from the old definition could be served for the new one.
                        u->UnitType = to;
                        u->ResetCaches();
                    }
                }
                // 5. The group's experience bonus.
                g->AddXP(bonus);
            }
        }
        HostLog({"Ending CheckTrainingAndUpgrades"}, false, 0);
        ProcessMessages();
        return true;
    });
}

bool THost::CheckLeaderPromotion() {
    bool result = false;
    int32_t step = 0;
    result = Guarded("THost.CheckLeaderPromotion", step, false, [&]() {
        HostLog({"Starting CheckLeaderPromotion"}, false, 0);
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            // 1. The requests.
            step = 10;
            // The UIDs of the leaders to promote, gathered over all groups first. Part 2 needs the
            // full list, since a leader who is promoted this turn himself must not count as passed
            // over.
            TIntList listed;
            for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                TGroup* g = f->GetGroup(gi);
                const int32_t at = g->SpecOrders.IndexOf(soPromote);
                if (at < 0) continue;
                for (int32_t ui = 0; ui < g->Count(); ++ui) {
                    TUnit* u = g->Get(ui);
                    // Each flag buys one promotion: the first leader of the unit able to rise
                    // clears it, which ends the loop.
                    for (int32_t k = 0; k < u->Count() && u->PromoteFlag == 1; ++k) {
                        TSubUnit* e = u->Get(k);
                        if (!e->IsLeader() || !e->CanBePromoted()) continue;
                        listed.Add(e->UID);
                        u->PromoteFlag = 0;
                    }
                }
                // The order is used up even when no leader of the group could be listed.
                g->SpecOrders.Delete(g->SpecOrders.IndexOf(soPromote));
            }
            // 2. Anger of a clearly more senior leader passed over.
            step = 20;
            for (int32_t i = 0; i < listed.Count(); ++i) {
                TSubUnit* e = f->GetSubUnitByUID(listed.Items(i));
                if (!e) continue;
                TSubUnit* senior = f->FindLeader(e->GetNationTag(true), e->GetLeaderRank(), &listed,
                                                 -1, e->IsNavalLeader() ? 2 : 0);
                // A smaller seniority number ranks higher, and a lead of up to 4 is tolerated. A
                // leader at 3 accepts the promotion of one at 7 but is angered by that of one at
                // 8.
                if (!senior || senior->GetSeniority() + 4 >= e->GetSeniority()) continue;
                // The division and the percentage together make a tenth of the political value: 20
                // costs 2 morale.
                const int32_t morale = RoundHalfEven(senior->POLValue() / 5.0 * 50.0 / 100.0);
                const int32_t vp = f->ScaleByVP(senior->POLValue());
                const TGroup* g = e->GetGroup();
                f->Events.MakeLeaderAngeredEvent(senior->GetName(), e->GetName(), e->GetTitle(),
                                                 g ? g->StartSubSpace : -1, vp, morale);
                f->SetVP(f->GetVP() - vp);
                f->SetMorale(f->GetMorale() - morale);
                // The losses go into the history as negative amounts, matching what was just taken
                // from victory points and morale.
                f->History.SetOverTurnsData(1061, Game->Turn, false, -vp);
                f->History.SetOverTurnsData(1305, Game->Turn, false, -morale);
                senior->SeniorityOffset += Dice(4);
                HostLog({"CheckLeaderPromotion", senior->GetName(), "is angered by", e->GetName(),
                         "promotion."},
                        false, 0);
            }
            // 3. The promotions.
            step = 30;
            // Promotions wait until all anger is settled, because they may change the rank and
            // title that part 2 reads.
            for (int32_t i = 0; i < listed.Count(); ++i) {
                TSubUnit* e = f->GetSubUnitByUID(listed.Items(i));
                // A refused promotion passes without an event. After a successful one the title
                // read below is the one the leader now holds.
                if (!e || !e->Promote()) continue;
                const TGroup* g = e->GetGroup();
                f->Events.MakeLeaderPromotedEvent(e->GetName(), e->GetTitle(),
                                                  g ? g->StartSubSpace : -1);
                HostLog({"CheckLeaderPromotion", e->GetName(), "has been promoted"}, false, 0);
            }
            // 5. Seniority advances in the first turn of a year.
            step = 40;
            if (TurnOfYear(Game->Turn) == 0)
                for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                    TGroup* g = f->GetGroup(gi);
                    for (int32_t ui = 0; ui < g->Count(); ++ui)
                        for (int32_t k = 0; k < g->Get(ui)->Count(); ++k) {
                            TSubUnit* e = g->Get(ui)->Get(k);
                            const TModel* m = e->GetModel();
                            // The models keep no limit of their own yet: the
                            // scale's end.
                            if (e->CanBePromoted() && m && e->GetSeniority() < 99)
                                e->SeniorityOffset += 1;
                        }
                }
        }
        HostLog({"Ending CheckLeaderPromotion"}, false, 0);
        return true;
    });
    // Outside the guard, so the messages are handled even when the phase broke off and false is
    // returned.
    ProcessMessages();
    return result;
}

bool THost::HelperReplacements() {
    const TSettings& s = Settings();
    // With the option off or another economy mode there is nothing to buy, which counts as
    // success.
    if (s.rulUIHelpReplace <= 0 || s.rulEconomyMode != 1) return true;
    for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
        TFaction* f = Game->Factions->Get(i);
        // Only factions with AI level 0 are served here.
        if (f->GetAILevel() == 0) f->BuildReplacements(nullptr);
    }
    return true;
}

void THost::SplitCombinedUnits() {
    for (int32_t i = 0; i < Game->Factions->Count(); ++i) Game->Factions->Get(i)->UncombineUnits();
}
