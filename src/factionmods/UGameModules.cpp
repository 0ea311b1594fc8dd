/*
 * Rebuilds the per-region list of factions with planes, and runs the diplomacy service: clean-up
 * of the global treaty list, hand-over of regions and the start of crises. The methods work on the
 * region table and the diplomacy list reached through Game, and return early when what they need
 * is absent. A new crisis is written to Game->DiploObjects as a record in effect; the crisis
 * lookups then find it through the faction's treaties, which keeps a busy faction out of later
 * draws. Rules and chances come from Settings(), definitions from GameDB().
 */
#include "factionmods/UGameModules.h"

#include <algorithm>

#include "factionmods/UColonialModule.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/URgnDecisionDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

// Each list is emptied and refilled from the groups present, so it is only as fresh as the last
// call. A faction enters once, at its first group holding a model of Domain 1; a group without
// planes does not rule it out, as its later groups are still examined.
void TAirModule::CalcAirFactionsList() {
    TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    if (!table) return;
    for (int32_t r = 0; r < table->Count(); ++r) {
        TRegionCmn* c = table->Get(r);
        if (!c) continue;
        c->AirFactions.clear();
        for (int32_t i = 0; i < c->Groups.Count(); ++i) {
            const TGroup* g = c->Groups.Get(i);
            TFaction* f = g->GetFaction();
            if (!f ||
                std::find(c->AirFactions.begin(), c->AirFactions.end(), f) != c->AirFactions.end())
                continue;
            bool planes = false;
            for (int32_t u = 0; u < g->Count() && !planes; ++u)
                for (int32_t k = 0; k < g->Get(u)->Count() && !planes; ++k)
                    if (const TModel* m = g->Get(u)->Get(k)->GetModel()) planes = m->Domain == 1;
            if (planes) c->AirFactions.push_back(f);
        }
    }
}

// ---------------------------------------------------------------------------
// TDiplomacy

void TDiplomacy::DiploLog(const TLogValues& values, int severity, bool flush) {
    if (!Settings().Verbosity_Diplo) return;
    AddToLog(values, severity, flush ? loFlushNow : loNone, HostChannel);
}

void TDiplomacy::RemoveDuplicateItems() {
    if (Settings().rulDiplomacyMode < 2 || !Game || !Game->DiploObjects) return;
    TDiploObjectList& list = *Game->DiploObjects;
    // Walking backwards lets Delete(i) run without skipping items still to be visited. It also
    // decides which copy survives: with equal items at 2 and 5, item 5 finds 2 and goes, then item
    // 2 finds no twin and stays.
    for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
        TDiploObject* x = list.Get(i);
        if (!x) continue;
        const TDiplomacyDef* d = x->GetDefinition();
        bool duplicate = false;
        for (int32_t k = 0; k < list.GetCount() && !duplicate; ++k) {
            const TDiploObject* y = list.Get(k);
            if (k == i || !y || y->OptionUID != x->OptionUID) continue;
            // Without a definition only an exact repeat of sender and receiver counts, since the
            // reversed match needs the Bidirectional flag.
            duplicate = (y->SenderUID == x->SenderUID && y->ReceiverUID == x->ReceiverUID) ||
                        (d && d->Bidirectional && y->SenderUID == x->ReceiverUID &&
                         y->ReceiverUID == x->SenderUID);
        }
        // A peace from either side ends the war: a minor's white peace is
        // often made toward the faction that declared on it.
        if (!duplicate && d && d->HasAttribute("*War*")) {
            TFaction* s = x->GetSender();
            TFaction* r = x->GetReceiver();
            duplicate = s && r && s->HasTreatyAttribWith(r, "*PeaceIE*", true, 1);
        }
        if (duplicate) list.Delete(i);
    }
}

void TDiplomacy::HandOverLegitRegions(TFaction* faction, TFaction* other) {
    TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    if (!faction || !other || !table) return;
    // Only regions whose LegitOwner is `other` and where `faction` already has an entry are
    // touched; the rest of its holdings stay as they are.
    for (int32_t i = 0; i < table->Count(); ++i) {
        TRegionCmn* c = table->Get(i);
        if (!c || c->LegitOwner != other) continue;
        TRegion* held = faction->Regions.Fetch(c->UID, false);
        if (!held) continue;
        if (held->Control > 0) {
            // The entry is fetched with true here, unlike the lookup above, because `other` may
            // have no presence in its own region yet. Control is added to what it has: 50 there
            // and 30 held makes 80 passed to SetControl.
            TRegion* gained = other->Regions.Fetch(c->UID, true);
            if (gained) gained->SetControl(gained->Control + held->Control);
            held->SetControl(0);
        }
        if (held->Structures.Count() > 0) {
            TRegionCmns::TTransferOptions options;
            options.FromFactionUID = faction->GetUID();
            options.LossEffects = false;
            table->TransfertStruc(other, c->UID, options);
        }
    }
}

TDiploObject* TDiplomacy::GetActiveCrisis(const TFaction* faction) const {
    return GetEndedCrisis(faction, -1);
}

// The turn -1 asks for the crisis in effect.
TDiploObject* TDiplomacy::GetEndedCrisis(const TFaction* faction, int32_t turn) const {
    if (!faction || !Game || !Game->DiploObjects) return nullptr;
    std::vector<TDiploObject*> list;
    faction->GetTreatyAttribWithAny(list, "*CrisisMain*", 1);
    for (TDiploObject* o : list) {
        if (turn < 0 && o->State == dsInEffect) return o;
        if (turn >= 0 && o->State == dsEndedCrisis && o->StartTurn + 2 == turn) return o;
    }
    return nullptr;
}

namespace {

// Unlike GetActiveCrisis, this does not look at the State of the crises found.
bool hasAnyCrisis(const TFaction& f) {
    std::vector<TDiploObject*> list;
    return f.GetTreatyAttribWithAny(list, "*CrisisMain*", 1);
}

}  // namespace

namespace {

// The regions where the faction took a "*ContestStake*" decision on an
// earlier turn, in the order of its running decisions.
std::vector<int32_t> contestRegions(const TFaction& f, int32_t turn) {
    std::vector<int32_t> out;
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    if (!defs) return out;
    for (int32_t i = 0; i < f.RgnDecisionActs.Count(); ++i) {
        int32_t uid = -1, start = 0;
        const int32_t r = f.GetRgnDecisionActAt(i, uid, start);
        const TRgnDecisionDef* d = uid >= 0 && uid < defs->Count() ? defs->At(uid) : nullptr;
        // A decision taken this very turn does not count yet. Regions are not de-duplicated, so
        // one listed twice is twice as likely to be picked.
        if (d && start < turn && d->HasAttribute("*ContestStake*")) out.push_back(r);
    }
    return out;
}

// Dice counts from 1, hence the shift to a zero-based index. An empty list gives -1 without a
// roll.
int32_t pickRegion(const std::vector<int32_t>& regions) {
    return regions.empty()
               ? -1
               : regions[static_cast<size_t>(Dice(static_cast<int32_t>(regions.size())) - 1)];
}

}  // namespace

// The areas contested by colonial points alone do not name a stake yet:
// the stake is a region given, an area a "*ContestStake*" decision
// contested, or a generic one between neighbours.
bool TDiplomacy::GenerateNewCrisis(TFaction* initiator, TFaction* target, int32_t stakeRegion) {
    const TSettings& s = Settings();
    if (!Game || !Game->Factions || !Game->DiploObjects || Game->IsTutorialScenario() ||
        s.rulDiplomacyMode < 2)
        return false;
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    const TDiplomacyDef* crisis = defs ? defs->GetByAttribute("*CrisisMain*") : nullptr;
    if (!crisis) {
        AddToLog({"TDiplomacy.GenerateNewCrisis",
                  "Can't generate new crisis, the Diplomacy DB don't have the required crisis "
                  "items."},
                 lsInfo, loPadFirst, MainChannel);
        return false;
    }
    if (initiator && !target) {
        AddToLog(
            {"TDiplomacy.GenerateNewCrisis", "If the initiator is forced, the target must be too."},
            lsError, loPadFirst, MainChannel);
        return false;
    }
    // A target given without an initiator is ignored, and the draw runs over all factions.
    const bool forced = initiator != nullptr;
    TFactions& factions = *Game->Factions;
    std::vector<TFaction*> candidates;
    if (forced)
        candidates = {initiator, target};
    else
        for (int32_t i = 0; i < factions.Count(); ++i) candidates.push_back(factions.Get(i));
    TRandomPntBag bag;
    for (TFaction* f : candidates)
        if ((f->GetKind() == 0 || f->GetKind() == 1) && !GetActiveCrisis(f)) bag.Add(f, 1, false);
    bool started = false;
    // One call can start several crises. The only way out of the loop is the bag falling below two
    // entries, so it relies on the draws removing what they return.
    while (bag.Count() >= 2) {
        TFaction* i = bag.DrawAs<TFaction>(true, true);
        if (!i || i->GetKind() != 0) continue;
        // A faction that contested a colonial area takes on the area's
        // master; a decision without a master, or none, draws a rival. Its
        // own area ends the attempt.
        TColonialModule* colonial = Game->ColonialModule.get();
        const bool contest = !forced && colonial && GameDB().RgnDecisionDefs &&
                             GameDB().RgnDecisionDefs->IndexOfAttribute("*ContestStake*") >= 0;
        const std::vector<int32_t> contested =
            contest ? contestRegions(*i, Game->Turn) : std::vector<int32_t>();
        TFaction* t = nullptr;
        if (!contested.empty()) t = colonial->GetCapitalColMasterOfRegion(pickRegion(contested));
        if (!t) t = bag.DrawAs<TFaction>(true, true);
        if (t == i) continue;
        // Two majors may come out of the bag in the opposite order, so the roles asked for are put
        // back.
        if (forced) {
            i = initiator;
            t = target;
        }
        // Tested again although the bag was filtered: a colonial master is not drawn from the bag,
        // so it can gain a crisis in this loop while its own entry is still waiting there.
        if (!t || i->GetCapitalRegion() < 0 || t->GetCapitalRegion() < 0 || hasAnyCrisis(*i) ||
            hasAnyCrisis(*t) || i->IsHostile(t))
            continue;
        if (!forced &&
            (i->Attributes.GetValueByCode(20) == 2 || i->Attributes.GetValueByCode(80) == 3 ||
             t->Attributes.GetValueByCode(20) == 2))
            continue;
        const int32_t rel = i->GetRelationship(t, false);
        if (!forced && rel >= s.dipCrisisRelNo) continue;
        // The worse the relationship, the likelier the crisis: -60 with a setting of 50 gives 30.
        // The minimum is applied before the scaling by target kind, so a minor can end below it:
        // 10 scaled by 50 gives 5.
        int32_t chance = rel < 0 ? RandomRound(std::abs(rel) * s.dipCrisisPercHRelNeg / 100.0) : 0;
        chance = std::max(chance, s.dipCrisisMinChance);
        if (t->GetKind() == 1) chance = RandomRound(chance * s.dipCrisisTwMinors / 100.0);
        if (t->GetKind() == 2) chance = RandomRound(chance * s.dipCrisisTwDisorg / 100.0);
        if (forced) chance = 100;
        int32_t stakeKind = -1, stake = -1;
        // A non-empty list implies that colonial is set. The area is drawn afresh, and becomes a
        // certain stake only if its master is the chosen target; otherwise the ordinary chance
        // stands.
        if (!contested.empty()) {
            const int32_t r = pickRegion(contested);
            if (colonial->GetCapitalColMasterOfRegion(r) == t) {
                stakeKind = 0;
                stake = colonial->GetCapitalOfRegion(r);
                chance = 100;
            }
        }
        // A region given by the caller replaces a contested one but leaves the chance unchanged.
        if (stakeRegion != -1) stakeKind = 0, stake = stakeRegion;
        if (Dice(100) > chance) continue;
        // A generic stake is a number from 1 to the setting, and needs the two to be neighbours.
        // This holds for a forced pair too: without a region or a shared border, no crisis starts.
        if (stakeKind < 0 && s.dipCrisisNumGeneric > 0) {
            std::vector<TFaction*> neighbours;
            i->GetNeighbourFactions(neighbours);
            if (std::find(neighbours.begin(), neighbours.end(), t) != neighbours.end())
                stakeKind = 1, stake = Dice(s.dipCrisisNumGeneric);
        }
        if (stakeKind < 0) continue;
        TDiploObjectStruc rec;
        rec.SenderUID = i->GetUID();
        rec.ReceiverUID = t->GetUID();
        rec.StartTurn = Game->Turn;
        rec.EndTurn = Game->Turn + 2;
        rec.OptionUID = crisis->UID;
        rec.State = dsInEffect;
        rec.StakeKind = stakeKind;
        rec.Stake = stake;
        TDiploObject* item = Game->DiploObjects->AddByStruc(rec);
        // Victory points are taken only after this test, so a refused record costs neither side
        // anything.
        if (!item) continue;
        item->Name = crisis->Name;
        // Each side pays half of a twentieth of their joint points, at most 500. With 300 and 500
        // points: 800 / 20 = 40, halved to 20 each. Summing as double avoids integer overflow.
        const int32_t pot =
            std::min(RoundHalfEven((static_cast<double>(i->GetVP()) + t->GetVP()) / 20.0) / 2, 500);
        i->SetVP(SaturatingAdd(i->GetVP(), -pot));
        t->SetVP(SaturatingAdd(t->GetVP(), -pot));
        // Bad relations raise the intensity: -60 adds 12, giving 23 to 72. Very good ones,
        // possible for a forced pair, could push it below the floor of 5.
        const int32_t intensity = std::max(5, Dice(50) + 10 - rel / 5);
        // Compared after both have paid, and not symmetrical: the initiator leads with any
        // surplus, the target only with more than double. At 100 against 200 the result is 0, at
        // 100 against 201 it is -1. The 2LL keeps the doubling from overflowing.
        const int32_t dominance = i->GetVP() > t->GetVP()         ? 1
                                  : t->GetVP() > 2LL * i->GetVP() ? -1
                                                                  : 0;
        item->SetCrisisNumbers(pot + Dice(50), intensity, -1, dominance);
        if (stakeKind == 0) {
            i->Events.MakeCrisisInitiatorPlanningRegionEvent(t->GetUID(), stake);
            t->Events.MakeCrisisTargetPlanningRegionEvent(i->GetUID(), stake);
            const TRegionDef* def = RegionDefs().At(stake);
            i->Events.MakeTextEventForOthers(factions, "strCrisisBroadcast", stake, 5, i->GetUID(),
                                             t->GetUID(), def ? def->Name : std::string(),
                                             t->GetName(), i->GetName(), "", false);
        } else {
            // For a generic stake the number selects the text, so stake 3 broadcasts
            // "strCrisisBroadcastPP3", and -1 stands in for the region.
            i->Events.MakeCrisisInitiatorPlanningEvent(t->GetUID(), stake);
            t->Events.MakeCrisisTargetPlanningEvent(i->GetUID(), stake);
            i->Events.MakeTextEventForOthers(
                factions, "strCrisisBroadcastPP" + std::to_string(stake), -1, 5, i->GetUID(),
                t->GetUID(), t->GetName(), i->GetName(), "", "", false);
        }
        started = true;
    }
    return started;
}
