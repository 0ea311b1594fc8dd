// The region decisions of the turn: each running decision is checked, its
// success rolled on its first turn and its cost charged, its effects
// applied on the turns its definition asks for, and it decays or ends.
#include <algorithm>

#include "factionmods/UColonialModule.h"
#include "factionmods/UFactionHistory.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UScriptService.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The seven assets whose change the phase records, with their series.
struct TTracked {
    // The series number is the key for History.SetOverTurnsData; the member pointer beside it lets
    // one loop read the same asset from two snapshots.
    int32_t series;
    int32_t TAssets::*field;
};
// A further asset needs a row here and a larger array size; the loop in CheckRegionalDecisions
// picks it up without other changes.
constexpr TTracked tracked[7] = {
    {1052, &TAssets::VP},        {1306, &TAssets::Morale},    {1105, &TAssets::Money},
    {1353, &TAssets::Conscript}, {1403, &TAssets::WarSupply}, {1204, &TAssets::EngagementPts},
    {1653, &TAssets::Goods},
};

// The messages of one decision in one region for the deciding faction.
class TDecisionTalk {
public:
    // Kinds 1 to 3 speak under category 7, others under 5. handleDecision repeats this rule for
    // its removal message, because there the definition may be null and no TDecisionTalk can be
    // built.
    TDecisionTalk(TFactions& factions, TFaction& f, const TRgnDecisionDef& d, int32_t r)
        : factions_(factions), f_(f), r_(r), category_(d.Kind >= 1 && d.Kind <= 3 ? 7 : 5) {}

    // A message from a definition key: none when the key is empty; every
    // faction hears a "CMN" key, with the decider's name first when asked.
    void say(const std::string& key, const std::string& t1 = "", const std::string& t2 = "",
             const std::string& t3 = "", const std::string& t4 = "", bool nameFirst = false,
             int32_t category = -1) const {
        // Definitions leave a key empty to stay silent, so callers pass their keys without testing
        // them first.
        if (key.empty()) return;
        const int32_t cat = category < 0 ? category_ : category;
        // The mark may stand anywhere in the key, not just at its start. Without it the deciding
        // faction alone gets the message, and nameFirst has no effect.
        if (key.find("CMN") == std::string::npos) {
            f_.Events.MakeTextEvent(key, r_, cat, t1, t2, t3, t4);
            return;
        }
        // An event takes four texts, so putting the name first shifts the others by one and drops
        // t4. A caller that sets nameFirst can fill at most t1 to t3.
        for (int32_t i = 0; i < factions_.Count(); ++i)
            if (nameFirst)
                factions_.Get(i)->Events.MakeTextEvent(key, r_, cat, f_.GetName(), t1, t2, t3);
            else
                factions_.Get(i)->Events.MakeTextEvent(key, r_, cat, t1, t2, t3, t4);
    }

private:
    TFactions& factions_;
    TFaction& f_;
    int32_t r_;
    int32_t category_;
};

// One use less of the decision's allowance (an unlimited one stays).
void spendPlay(TFaction& f, const TRgnDecisionDef& d) {
    // A count of 999 or more means unlimited and stays as it is, and 0 never turns negative. For
    // example 3 becomes 2, while 0 and 999 are left alone.
    const int32_t plays = f.GetRgnDecisionPlaysLeft(d.UID, true);
    if (plays > 0 && plays < 999) f.SetRgnDecisionPlays(d.UID, plays - 1);
}

// Maps a refusal code of CanPlayRegionDecision to the attribute that caused it, for the third text
// of the removal message. The result is a reference into the definition, or to a static empty
// string for codes without an attribute, so it stays valid after the call.
const std::string& attributeOfCode(const TRgnDecisionDef& d, int32_t code) {
    static const std::string none;
    switch (code) {
        case 22:
            return d.NeedThisAttribSelf;
        case 23:
            return d.ExcludeThisAttribSelf;
        case 24:
            return d.NeedThisAttribOther;
        case 25:
            return d.ExcludeThisAttribOther;
        case 40:
            return d.NeedThisStrucAttribAny;
        default:
            return none;
    }
}

}  // namespace

// Walks the factions in index order and gives each running decision to handleDecision once, in one
// of two passes. Decisions that remove others go in the first pass, the rest in the second. This
// order holds within one faction; the next faction starts only when both passes of the current one
// are done.
bool THost::CheckRegionalDecisions() {
    std::string step = "Init";
    return HostPhaseGuard("THost.CheckRegionalDecisions", step, [&] {
        HostLog({"Starting CheckRegionalDecisions"}, false, 0);
        // Without these tables there is nothing to decide, and the phase still ends as a success
        // with its closing log line.
        if (!Game->Factions || !Game->RegionCmns || !GameDB().RgnDecisionDefs) {
            ProcessMessages();
            HostLog({"Ending CheckRegionalDecisions"}, false, 0);
            return true;
        }
        TFactions& factions = *Game->Factions;
        const int32_t t = Game->Turn;
        // Decisions of a kind share their effect event: prepared once.
        const TScriptTriggerBatch batch;
        bool changed = false;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            TAssets before;
            // This snapshot is taken before the first decision of the faction, so the recorded
            // change covers costs and gains of both its passes together.
            f->GetAssets(before);
            for (int32_t pass = 0; pass < 2; ++pass) {
                const int32_t n = f->RgnDecisionActs.Count();
                // The walk runs backwards because handleDecision may remove the entry it is given;
                // the entries still to come keep their indexes.
                for (int32_t i = n - 1; i >= 0; --i) {
                    // One call may shorten the list by more than one entry, so the index is tested
                    // against the present count and not against n.
                    if (i >= f->RgnDecisionActs.Count()) continue;
                    int32_t uid = -1, start = 0;
                    const int32_t r = f->GetRgnDecisionActAt(i, uid, start);
                    const TRgnDecisionDef* d = GameDB().RgnDecisionDefs->At(uid);
                    // An unknown definition counts as not removing others. It is therefore reached
                    // in the second pass, where handleDecision takes it off the list.
                    const bool removesOthers = d && !d->Effect_RemoveOtherThisAttrib.empty();
                    if (removesOthers != (pass == 0)) continue;
                    // Set for a decision that merely goes on, too: the flag means that something
                    // was handled, not that something was removed.
                    changed = true;
                    handleDecision(*f, r, uid, start, t);
                }
            }
            // The difference is written for each tracked asset even when it is 0. With Money at
            // 500 before and 430 after, series 1105 gets -70 for this turn.
            TAssets after;
            f->GetAssets(after);
            for (const TTracked& k : tracked)
                f->History.SetOverTurnsData(k.series, t, false, after.*k.field - before.*k.field);
        }
        // The region index of the map follows the decisions that changed.
        if (changed) Game->RebuildDecisionTexts();
        ProcessMessages();
        HostLog({"Ending CheckRegionalDecisions"}, false, 0);
        return true;
    });
}

// Takes one decision through its turn: validity, hostile natives, the start roll with its cost,
// then waiting, effects or decay, and last the look at the next turn. Each step that removes the
// decision returns at once, so later steps can rely on it still being listed.
void THost::handleDecision(TFaction& f, int32_t r, int32_t uid, int32_t start, int32_t t) {
    TFactions& factions = *Game->Factions;
    // Code 0 means the decision may run this turn. The same question is asked for turn t + 1 at
    // the end of the method.
    const int32_t code = f.CanPlayRegionDecision(r, uid, false, t);
    const TRgnDecisionDef* dp = GameDB().RgnDecisionDefs->At(uid);
    const std::string rName = HostRegionName(r);
    // The definition is tested along with the code, because the lines below use it as a reference.
    // If it is missing, the message shows the UID as the name and an empty attribute.
    if (code != 0 || !dp) {
        f.RemRgnDecisionAct(r, uid);
        const std::string dName = dp ? dp->Name : std::to_string(uid);
        // The code becomes part of the text key: code 24 gives strRGDReturnCode24, with
        // NeedThisAttribOther as the third text. This removal does not spend a play, unlike the
        // fail helper below.
        f.Events.MakeTextEvent("strRGDReturnCode" + std::to_string(code), r,
                               dp && dp->Kind >= 1 && dp->Kind <= 3 ? 7 : 5, dName, rName,
                               dp ? attributeOfCode(*dp, code) : std::string(), "");
        HostLog({f.GetName(), dName, "on", rName, "was removed because it is invalid, code", code},
                false, 0);
        return;
    }
    const TRgnDecisionDef& d = *dp;
    const TDecisionTalk talk(factions, f, d, r);
    // Ends the decision with a message. The play is spent here because a failed decision never
    // reaches the place in applyDecisionEffects where a successful one-shot spends it.
    auto fail = [&](const std::string& key) {
        f.RemRgnDecisionAct(r, uid);
        if (d.Effect_RemoveFromFP) spendPlay(f, d);
        talk.say(key, d.Name, rName);
    };
    // Asked on each turn and not just the first, so natives can end a decision that is already
    // under way. Results other than 35 do not matter here.
    if (f.CheckHostileNatives(r, uid) == 35) {
        fail("strRGDReturnCode35");
        HostLog({f.GetName(), d.Name, "was removed on", rName, " because of hostile natives"},
                false, 0);
        return;
    }
    // The success roll and the asset cost belong to the first turn alone; a decision that runs on
    // is neither rolled nor charged here again.
    if (t == start) {
        // The roll must not exceed the base success: at 70, a roll of 70 succeeds and 71 fails.
        // Since the roll comes before the payment, a failed start costs no assets, though it may
        // cost a play.
        if (Dice(100) > d.GetBaseSuccess()) {
            fail("rgd_Msg_NoSuccess");
            return;
        }
        TAssets cost;
        // The cost is worked out for this region at the moment of paying, after the start is known
        // to succeed.
        f.GetRgnDecisionCost(r, uid, cost);
        f.PayAssets(cost, 0, true, false);
        talk.say(d.Effect_Str_Initiate, rName, "", "", "", true);
    }
    const int32_t duration = d.GetDuration();
    // The start turn counts as the first of the duration. A decision begun on turn 10 with
    // duration 3 has its last turn on 12, since 10 + 3 = 12 + 1; with duration 1 the start turn is
    // also the last.
    const bool lastTurn = start + duration == t + 1;
    // A postponed decision only reports itself until its last turn. Returning here also keeps it
    // from the decay roll and from the check for the next turn.
    if (d.Effect_PostponeEnd && !lastTurn) {
        talk.say(d.Effect_Str_Ongoing, rName, "", "", "", true);
        return;
    }
    // Effects come on the first turn if nothing is postponed, on each turn for a decision that is
    // not one-shot, and on the last turn for a postponed one. What is left over is a one-shot, not
    // postponed, on a turn after its start.
    const bool apply = (!d.Effect_PostponeEnd && t == start) || !d.Effect_IsOneShot ||
                       (d.Effect_PostponeEnd && lastTurn);
    if (!apply) {
        // So decay touches only one-shots that have already had their effect. With a decay of 10,
        // a roll of 10 or less ends the decision; it spends no play, as that was settled when the
        // effects were applied.
        if (Dice(100) <= d.BaseDecay) {
            f.RemRgnDecisionAct(r, uid);
            talk.say("rgd_Msg_Decay", d.Name, rName);
            return;
        }
    } else if (!applyDecisionEffects(f, r, d, t)) {
        // A false result means that applyDecisionEffects has already removed the decision and told
        // the player, so there is nothing left to check.
        return;
    }
    // A decision that could not run next turn is taken off now without a message. Otherwise the
    // first check of next turn would find it and report it as invalid.
    if (f.CanPlayRegionDecision(r, uid, false, t + 1) != 0) f.RemRgnDecisionAct(r, uid);
}

// Applies one turn's effects and returns false if a revolt or a failed script ended the decision
// instead. The caller must have found the decision valid and still listed. Costs come first, then
// what can fail, then the effects in a fixed order, and the gains last, so a failure leaves none
// of the region effects below half done.
bool THost::applyDecisionEffects(TFaction& f, int32_t r, const TRgnDecisionDef& d, int32_t t) {
    TFactions& factions = *Game->Factions;
    TRegionCmns& table = *Game->RegionCmns;
    TRegionCmn& rc = *table.Get(r);
    const TSettings& s = Settings();
    const std::string rName = HostRegionName(r);
    const TDecisionTalk talk(factions, f, d, r);
    const int32_t uid = d.UID;
    // Read before anything can remove the entry, as the start turn is looked up in the faction's
    // list of running decisions.
    const int32_t start = f.GetRgnDecisionActTurn(r, uid);
    // The deciding faction's own record of the region, in contrast to rc, which is common to all
    // factions. The steps that use it test it for null.
    TRegion* rec = f.Regions.Fetch(r, true);
    TColonialModule* colonial = Game->ColonialModule.get();
    // Null without the colonial module; the steps on colonial status test it and are then passed
    // over.
    TColonialArea* colArea = colonial ? colonial->GetAreaOfRegion(r) : nullptr;
    // Paid before the revolt and script steps, so they are spent even if one of those ends the
    // decision. They fall due each time effects are applied, unlike the asset cost of the first
    // turn.
    f.PayRgnDecisionSpecialCosts(r, uid);
    auto fail = [&]() {
        f.RemRgnDecisionAct(r, uid);
        if (d.Effect_RemoveFromFP) spendPlay(f, d);
        talk.say("rgd_Msg_NoSuccess", d.Name, rName);
    };
    // A revolt may break out instead of the effects.
    if (d.Effect_RevoltTriggerChance > 0 && Dice(100) <= d.Effect_RevoltTriggerChance) {
        // RevoltFaction is indexed by region and may be shorter than the map; a region beyond its
        // end counts as having no revolt faction.
        const int32_t tUID = colonial && r < static_cast<int32_t>(colonial->RevoltFaction.size())
                                 ? colonial->RevoltFaction[static_cast<size_t>(r)]
                                 : -1;
        TFaction* leader = tUID >= 0 ? factions.GetFactionByUID(tUID, false) : nullptr;
        // Level 10 is the usual case. Against a foreign revolt faction a second roll on the same
        // chance lowers it to 5: with a chance of 20, a second roll of 20 or less gives 5 and a
        // higher one keeps 10.
        int32_t level = 10;
        TAdvRevolts* record = leader ? &leader->AdvRevolts : nullptr;
        if (leader == &f) {
            // Against one's own revolt faction the rebels rise, on the
            // decider's own revolt record.
            leader = factions.GetFactionByTag("REB", false);
            // Only the leader changes to the rebels; the record has to be set apart from it, or
            // the revolt would be kept on the rebels' own record.
            record = &f.AdvRevolts;
            level = 15;
        } else if (Dice(100) <= d.Effect_RevoltTriggerChance) {
            level = 5;
        }
        // If no leader was found, the trigger has no consequence and the effects follow as usual.
        if (leader && record) {
            talk.say(d.Effect_Str_RevoltTrigger, rName);
            leader->TriggerAdvRevolt(*record, r, level);
            // The decider hears of the revolt and then also gets the general message of failure.
            fail();
            return false;
        }
    }
    // Stays true if the definition names no script; a script runs only when both its file and its
    // name are given.
    bool success = true;
    if (!d.Effect_ScriptFileName.empty() && !d.Effect_ScriptName.empty())
        success = d.TriggerScript(d.Effect_ScriptFileName, d.Effect_ScriptName, r, &f, Game);
    // For a lasting decision, success is announced on the start turn only. On its later turns the
    // script still runs, but its result no longer stops the effects.
    if (t == start || d.Effect_IsOneShot) {
        if (d.HasAttribute("*ContestStake*") && colArea) {
            const TFaction* master = colArea->GetCapitalColMaster();
            // The master's name goes only to the message every faction hears.
            const bool common = d.Effect_Str_Success.find("CMN") != std::string::npos;
            talk.say(d.Effect_Str_Success, f.GetName(),
                     ColonialTypeToText(colArea->GetCapitalColStatus()), colArea->Name,
                     common && master ? master->GetName() : std::string());
        } else if (!success && d.Effect_ScriptFailIsFail) {
            fail();
            return false;
        } else {
            talk.say(d.Effect_Str_Success, rName, "", "", "", true);
        }
    }
    // The success counterpart of the play spent in fail. The failing branches have returned by
    // now, so one application never spends two plays.
    if (d.Effect_IsOneShot && d.Effect_RemoveFromFP) spendPlay(f, d);
    // Penetration grows only in uncolonized regions and stops at the cap: 48 with a change of 5
    // and a cap of 50 becomes 50. At the cap the step and its message are skipped.
    if (d.Effect_CPChange > 0 && rec && rec->ColonialPen < d.Effect_CPCap &&
        table.IsUncolonized(r)) {
        rec->SetColonialPen(std::min(d.Effect_CPCap, rec->ColonialPen + d.Effect_CPChange));
        talk.say(d.Effect_Str_CPChange, rName, std::to_string(rec->ColonialPen));
    }
    // Under rule 1 a discovery is shared with every faction; under higher values it belongs to the
    // decider. At 0 there is nothing to reveal.
    if (s.rulExploration > 0 && d.Effect_RevealUnknownRgn && !f.IsRegionExplored(r)) {
        if (s.rulExploration == 1)
            for (int32_t i = 0; i < factions.Count(); ++i) factions.Get(i)->SetRegionExplored(r);
        else
            f.SetRegionExplored(r);
        talk.say(d.Effect_Str_RevealUnknown, rName, f.GetAdjectiveM());
    }
    // The roll is made only while a free resource is left, so PickFreeResource has something to
    // choose from.
    if (d.Effect_ResDiscoverChance > 0 && table.HasFreeResource(r) &&
        Dice(100) <= d.Effect_ResDiscoverChance) {
        const int32_t m = table.PickFreeResource(r);
        table.AddResourceLevel(r, m);
        talk.say(d.Effect_Str_ResDiscover, f.GetAdjectiveM(), MerchandiseName(m), rName, "", false,
                 6);
    }
    if (d.Effect_RevoltRiskMod != 0 && colonial &&
        r < static_cast<int32_t>(colonial->RevoltFaction.size()) &&
        colonial->RevoltFaction[static_cast<size_t>(r)] >= 0) {
        int32_t& risk = colonial->RevoltRisk[static_cast<size_t>(r)];
        // A risk of 0 or less counts as not yet set and starts from 100. With a change of -20 and
        // a minimum of 50 it becomes 80; with a minimum of 90 the change is refused and 100 stays.
        if (risk <= 0) risk = 100;
        if (risk + d.Effect_RevoltRiskMod >= d.Effect_RevoltRiskModMin)
            risk += d.Effect_RevoltRiskMod;
    }
    if (d.Effect_DevLevelMod != 0) {
        // A change that would pass the cap is refused as a whole, not cut down to it: 78 with a
        // change of 5 and a cap of 80 stays 78. The cap itself never counts as more than 100.
        if (rc.Development + d.Effect_DevLevelMod <= std::min(100, d.DevLevelCap))
            rc.SetDevelopment(rc.Development + d.Effect_DevLevelMod);
        talk.say(d.Effect_Str_DevLevelChg, rName, std::to_string(rc.Development));
    }
    if (d.Effect_TrsptLevelMod > 0) {
        // Here the sum is cut down to the cap: level 3 with a change of 2 and a cap of 4 becomes
        // 4.
        rc.TransportLvl =
            std::min(d.Effect_TrsptLevelCap, rc.TransportLvl + d.Effect_TrsptLevelMod);
        talk.say(d.Effect_Str_TrsptLevelChg, rName, TransportNetworkToText(rc.TransportLvl));
    }
    if (d.Effect_ChangeLocalPop != 0) {
        rc.ChgPopClasses(d.Effect_ChangeLocalPop, true, true, true, true, true, true);
        talk.say(d.Effect_Str_LocalPopChg, rName, std::to_string(rc.GetPopulation()));
    }
    if (d.Effect_ChangePopAsNat != 0) {
        // The change is made under the state ethnic and religion of the deciding faction, while
        // the step above names no group.
        rc.ChgPopulationByShare(d.Effect_ChangePopAsNat, f.GetStateEthnic(), f.GetStateReligion());
        talk.say(d.Effect_Str_PopAsNatChg, rName, std::to_string(rc.GetPopulation()));
    }
    if (d.Effect_StartStructure != -1) {
        // The definition index comes from data, so the lookup is tested. The region is updated and
        // the message sent only if the structure was really created.
        const TStrucDef* sd = StrucDefs().At(d.Effect_StartStructure);
        if (sd && f.CreateStructure(*sd, r, "_genName", false, true, 0, sd->BuildLevel)) {
            table.Update(r, TRegionCmns::UpdOther);
            talk.say(d.Effect_Str_StartStructure, rName);
        }
    }
    // Status is raised only in the capital region of the colonial area, by its present master, and
    // never downwards.
    if (d.Effect_RiseOwnColStatusTo != -1 && colArea && colArea->CapitalRegionUID == r &&
        colArea->GetCapitalColStatus() < d.Effect_RiseOwnColStatusTo &&
        colArea->GetCapitalColMaster() == &f && rec) {
        const int32_t v = d.Effect_RiseOwnColStatusTo;
        rec->SetColStatus(v);
        // Statuses 1 to 4 also make the decider the legitimate owner. Pointer and UID are set
        // together so that they agree, and before CalcLegitOwners runs.
        if (v >= 1 && v <= 4) {
            rc.LegitOwner = &f;
            rc.LegitOwnerUID = f.GetUID();
            table.CalcLegitOwners();
        }
        // With status 2 or 3 the decider absorbs the other factions whose capital lies in this
        // colonial area.
        if (v == 2 || v == 3)
            for (int32_t i = 0; i < factions.Count(); ++i) {
                TFaction* other = factions.Get(i);
                const TRegion* capital = other->GetCapital(false, false);
                // Never the deciding faction itself.
                if (other == &f || !capital || colArea->Regions.IndexOf(capital->UID) < 0) continue;
                table.AbsorbFaction(&f, other, 75, 75, 50, 100, 50, 75, 50, -1);
                if (f.GetRelationship(other, false) < 0)
                    f.AlterRelationshipWithFaction(other, 0, false);
            }
        // A strong rival may answer with a crisis. It needs at least half of the decider's
        // penetration and a roll within its own: against 50, a rival with 30 passes since 25 <=
        // 30, and a roll of 30 or less starts the crisis.
        if (TFaction* rival = table.GetTopColPenRival(r, &f)) {
            const TRegion* rr = rival->Regions.Find(r);
            const int32_t p = rr ? rr->ColonialPen : 0;
            if (rec->ColonialPen / 2 <= p && Dice(100) <= p && Game->Diplomacy)
                Game->Diplomacy->GenerateNewCrisis(rival, &f, r);
        }
        // Done after the record, the owner and the absorbed factions have changed, so the area is
        // worked out from the new state.
        if (colonial) colonial->CalcColonialStatus(colArea->UID, false);
        talk.say(d.Effect_Str_RiseOwnStatus, rName, ColonialTypeToText(v));
    }
    // The status belongs to the master's record of the region, so that record is changed and not
    // the decider's. A decider who is the master is left out and keeps the status.
    if (d.Effect_LowerOthColStatusTo != -1 && colArea && colArea->CapitalRegionUID == r &&
        colArea->GetCapitalColStatus() > d.Effect_LowerOthColStatusTo) {
        TFaction* master = colArea->GetCapitalColMaster();
        if (master && master != &f) {
            if (TRegion* mr = master->Regions.Fetch(r, true))
                mr->SetColStatus(d.Effect_LowerOthColStatusTo);
            if (colonial) colonial->CalcColonialStatus(colArea->UID, false);
            talk.say(d.Effect_Str_LowerOthStatus, rName, f.GetName(), master->GetName(),
                     ColonialTypeToText(d.Effect_LowerOthColStatusTo));
        }
    }
    if (d.Effect_EduMod != 0)
        rc.SetEducation(std::min(d.Effect_EduCap, rc.Education + d.Effect_EduMod));
    if (d.Effect_Pillage) rc.SetForage(1);
    if (!d.Effect_RemoveOtherThisAttrib.empty()) {
        std::vector<TFaction*> present;
        table.GetControlFactions(r, present);
        // This is the removal for which the first pass exists. It changes the lists of other
        // factions only; the list that CheckRegionalDecisions is walking belongs to f, which is
        // skipped, so the walk is not disturbed.
        for (TFaction* o : present)
            if (o && o != &f &&
                o->HasRgnDecisionActWithAttrib(r, d.Effect_RemoveOtherThisAttrib, true, false, t))
                o->RemRgnDecisionActByAttrib(r, d.Effect_RemoveOtherThisAttrib);
    }
    // The modifier is added inside the condition, and the message follows only if the call returns
    // more than 0. Moving the tests around would change when the modifier is applied.
    if (rec && (d.Effect_HideModSelf != 0 || d.Effect_HideModReconSelf != 0) &&
        rec->AddHideMod(d.Effect_HideModSelf, d.Effect_HideModReconSelf) > 0)
        talk.say(d.Effect_Str_HideModSelf, rName, f.GetName());
    if (rec && (d.Effect_HideModOther != 0 || d.Effect_HideModReconOther != 0) &&
        rec->AddEnemyHideMod(d.Effect_HideModOther, d.Effect_HideModReconOther) > 0)
        talk.say(d.Effect_Str_HideModOther, rName, f.GetName());
    if (rec) {
        rec->AddToHitMod(d.Effect_CbtToHitCoeffOwn);
        rec->AddEnemyToHitMod(d.Effect_CbtToHitCoeffOpp);
        rec->AddRetreatMod(d.Effect_CbtRetPercCoeffOwn);
        rec->AddEnemyRetreatMod(d.Effect_CbtRetPercCoeffOpp);
    }
    // Gains come last, so a revolt or a failed script brings none. The decision is still listed
    // here; handleDecision removes it only after this method has returned.
    TAssets gain;
    f.GetRgnDecisionGain(r, uid, gain);
    f.AddAssets(gain);
    f.ApplyRgnDecisionSpecialGains(r, uid);
    return true;
}
