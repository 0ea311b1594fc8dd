// The host's phases of diplomacy and politics: the rulers and elections
// of every faction.
#include <algorithm>
#include <array>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URulerDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The generic ruler definitions by faction kind (major, minor,
// unorganised, tribal) and position: the last definition carrying each
// tag, -1 when none does.
using TGenericRulers = std::array<std::array<int32_t, 2>, 4>;

// The tags table and the result share one index order, so out[k][p] answers for tags[k][p], and a
// reordering must touch both. The scan runs to the end without stopping at a match, which is why a
// later definition replaces an earlier one. Without a definition list every entry stays -1, and
// the caller then leaves empty positions empty.
TGenericRulers findGenericRulers() {
    static constexpr const char* tags[4][2] = {
        {"*GenericRulerMajor*", "*GenericPMVMajor*"},
        {"*GenericRulerMinor*", "*GenericPMMinor*"},
        {"*GenericRulerUnstable*", "*GenericPMUnstable*"},
        {"*GenericRulerTribal*", "*GenericPMTribal*"},
    };
    TGenericRulers out;
    for (auto& row : out) row.fill(-1);
    const TRulerDefList* defs = GameDB().RulerDefs.get();
    for (int32_t i = 0; defs && i < defs->Count(); ++i) {
        const TRulerDef* def = defs->At(i);
        if (!def) continue;
        for (int32_t k = 0; k < 4; ++k)
            for (int32_t p = 0; p < 2; ++p)
                if (def->HasAttribute(tags[k][p])) out[k][p] = def->UID;
    }
    return out;
}

// A group can exist with nothing in it, so the group count alone proves nothing. One group with a
// count above zero settles the answer.
bool hasUnits(const TFaction& f) {
    for (int32_t g = 0; g < f.GroupCount(); ++g)
        if (f.GetGroup(g)->Count() > 0) return true;
    return false;
}

}  // namespace

// Runs once over the factions and, for each ruler position, first fills a gap, then handles either
// the election or a plain replacement. Tutorial scenarios and a political mode of 0 or below count
// as success without any work. The closing log line stands outside the guard, so it is also
// written when the guard reports false.
bool THost::CheckPoliticalSystem() {
    if (Game->IsTutorialScenario() || Settings().rulPoliticalMode <= 0) return true;
    std::string context;
    const bool ok = HostPhaseGuard("THost.CheckPoliticalSystem", context, [&]() {
        HostLog({"Starting CheckPoliticalSystem"}, false, 0);
        context = "1";
        const TGenericRulers generic = findGenericRulers();
        context = "10";
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            const int32_t kind = f->GetKind();
            // A tribal faction without units gets no ruler and no election handling at all this
            // turn.
            if (kind == 3 && !hasUnits(*f)) continue;
            // Kinds 0, 1 and 2 use their own row, and anything else falls into row 3. This keeps
            // the index within the four rows even for a kind outside the known range.
            const int32_t row = kind >= 0 && kind <= 2 ? kind : 3;
            for (int32_t p = 0; p < TFaction::RulerPositions; ++p) {
                // Filling comes before the election and replacement tests below, so these see the
                // newly seated ruler.
                if (f->IsPositionEmpty(p)) {
                    // Without a generic definition for the kind the position
                    // stays empty: seating definition 0 would give the
                    // faction another faction's ruler.
                    if (generic[row][p] >= 0)
                        f->AssignRuler(generic[row][p], p);
                    else
                        HostLog({f->GetName(), "No generic ruler definition for position", p},
                                false, 0);
                }
                if (f->HasElections(p)) {
                    if (f->IsElectionDue(p)) {
                        // The election is triggered while the candidates list is still filled; the
                        // list is emptied and the counter restarted only afterwards. On a turn
                        // without an election the counter is reduced instead, so one turn never
                        // does both.
                        f->TriggerElection(p);
                        f->ClearCandidatesList(p);
                        f->RestartElectionCounter(p);
                    } else {
                        f->ReduceElectionCounter(p);
                    }
                    // Tested after the counter has been restarted or reduced, so the advance
                    // notice goes by this turn's state. Candidates filled here survive, because
                    // the clearing above has already happened.
                    if (f->IsElectionPreAdvise(p)) f->FillCandidatesList(p);
                } else if (f->ShouldReplaceRuler(p)) {
                    // Positions with elections never come here: their rulers change through
                    // TriggerElection.
                    f->ReplaceRuler(p);
                }
            }
        }
        return true;
    });
    HostLog({"Ending CheckPoliticalSystem"}, false, 0);
    return ok;
}

// ---------------------------------------------------------------------------
// The diplomacy phase

namespace {

bool isRebOrNone(const TFaction& f) {
    const std::string tag = f.GetTag();
    return tag == "REB" || tag == "NON";
}

// The definition's name wins; the item's own name is the fallback, so messages can still name an
// item whose definition is not found.
std::string optionName(const TDiploObject& d) {
    const TDiplomacyDef* def = d.GetDefinition();
    return def ? def->Name : d.Name;
}

// Lets message code name a side that may be null; the text then has an empty name in its place.
std::string nameOf(const TFaction* f) {
    return f ? f->GetName() : std::string();
}

// The factions at war with f: every partner of its war items, whichever
// side declared, or only those it declared on.
std::vector<TFaction*> enemiesOf(const TFaction& f, bool declaredOnly = false) {
    std::vector<TFaction*> list;
    f.GetWarEnemies(list, true, 1, !declaredOnly);
    return list;
}

bool contains(const std::vector<TFaction*>& list, const TFaction* f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}

}  // namespace

void THost::diploToAll(const std::string& key, const std::string& m1, const std::string& m2,
                       const std::string& m3, const std::string& m4, int32_t value) {
    // Faction 0 only lends its Events object as the way into the broadcast, which is given the
    // whole faction list. With no factions there is no such object, hence the early return.
    if (Game->Factions->Count() == 0) return;
    Game->Factions->Get(0)->Events.MakeTextEventForAll(*Game->Factions, key, value, 7, m1, m2, m3,
                                                       m4);
}

// Runs the steps of the phase in a fixed order, setting context ahead of each so that it names the
// step in progress. Incoming requests are settled before outgoing ones are sent, so a request
// delivered this turn waits for the next phase. Items are ended before the recurring effects run,
// so an item deleted this turn has no further effect. Modes below 2 skip everything and count as
// success.
bool THost::CheckDiplomacy() {
    if (Settings().rulDiplomacyMode < 2) return true;
    std::string context;
    const bool ok = HostPhaseGuard("THost.CheckDiplomacy", context, [&]() {
        HostLog({"Starting CheckDiplomacy"}, false, 0);
        TFactions& factions = *Game->Factions;
        const int32_t n = factions.Count();
        // 10, 20: drift toward neutral, then tribes against the strongest
        // army in their capital.
        for (int32_t i = 0; i < n; ++i) {
            TFaction* a = factions.Get(i);
            context = "DebugStep 10";
            // Starting at i + 1 visits each pair of factions once, so a relation does not drift
            // twice in one turn.
            for (int32_t j = i + 1; j < n; ++j) {
                TFaction* b = factions.Get(j);
                if (isRebOrNone(*a)) {
                    a->AlterRelationshipWithFaction(b, -100, false);
                    continue;
                }
                const int32_t r = a->GetRelationship(b, false);
                // The stronger the feeling, the likelier it fades. At -40 a roll of 40 or less
                // moves it by +1, and at +10 a roll of 10 or less moves it by -1. A relation of 0
                // is left alone and costs no roll.
                if (r != 0 && Dice(100) <= std::abs(r))
                    a->AlterRelationshipWithFaction(b, r < 0 ? 1 : -1, true);
            }
            context = "DebugStep 20";
            if (a->GetKind() == 3) tribalRelations(*a);
        }
        context = "DebugStep 30";
        warScoreFromCapitalsAndObjectives();
        context = "DebugStep 40";
        minorsJoinAndLeaveWars(context);
        context = "DebugStep 55";
        expeditionaryTreatiesLapse();
        context = "DebugStep 60";
        settleIncomingRequests();
        context = "DebugStep 70";
        sendOutgoingRequests();
        context = "DebugStep 80";
        endAndBreakItems();
        context = "DebugStep 90";
        recurringItemEffects();
        context = "DebugStep 100";
        if (Settings().rulEconomyMode == 2) tariffPenalties();
        context = "DebugStep 300";
        if (Game->Diplomacy) Game->Diplomacy->RemoveDuplicateItems();
        ProcessMessages();
        return true;
    });
    HostLog({"Ending CheckDiplomacy"}, false, 0);
    return ok;
}

// The colonial status of the tribe's capital decides the direction: 0 or below worsens the
// relation with the strongest faction there by 1, above 0 improves it by 1. Without a colonial
// module the status is -1, so the relation worsens. Nothing happens if the tribe has no capital,
// or is itself the strongest there.
void THost::tribalRelations(TFaction& t) {
    const int32_t capital = t.GetCapitalRegion();
    if (capital < 0 || !Game->RegionCmns) return;
    const int32_t s =
        Game->ColonialModule ? Game->ColonialModule->GetCapitalColStatusOfRegion(capital) : -1;
    TFaction* h = Game->RegionCmns->GetStrongestFaction(0, capital, false, nullptr, 0);
    if (!h || h == &t) return;
    const std::string key = s <= 0 ? "strTribalAtWar" : "strTribalAtPeace";
    t.AlterRelationshipWithFaction(h, s <= 0 ? -1 : 1, true);
    const int32_t now = t.GetRelationship(h, false);
    // The message marks the step away from neutral, not every change. A relation of 0 worsened by
    // 1 reads -1 and is reported, while the next step to -2 is silent. Dice(3) picks one of the
    // numbered texts.
    if ((s <= 0 && now == -1) || (s > 0 && now == 1 && !h->IsHostile(&t)))
        h->Events.MakeTextEvent(key + std::to_string(Dice(3)), capital, 7, t.GetAdjectiveM(), "",
                                "", "");
}

// Takes each war from the side of a, who gains score against the enemy e for what it holds of e's.
// As the outer loop covers all factions, e gets its own turn as a. The sum g is kept for the two
// messages at the end.
void THost::warScoreFromCapitalsAndObjectives() {
    TFactions& factions = *Game->Factions;
    TDiploObjectList& global = *Game->DiploObjects;
    const TRegionCmns* table = Game->RegionCmns.get();
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* a = factions.Get(i);
        for (TFaction* e : enemiesOf(*a)) {
            TDiploObject* w = a->GetWarObject(e);
            // A war whose score has already reached 100 in either direction gains nothing more
            // here.
            if (!w || std::abs(w->GetWarScore(a)) >= 100) continue;
            int32_t g = 0;
            for (int32_t c = 0; table && c < e->Capitals.Count(); ++c) {
                if (table->GetOwner(e->Capitals.Keys.Items(c)) != a) continue;
                // A held capital counts 1, plus 1 if the enemy is not a major, plus 3 if the enemy
                // owns no region any more. For the first capital taken from a minor left without
                // regions, g becomes 1 + 1 + 3 = 5.
                g += 1 + (e->GetKind() != 0 ? 1 : 0) + (e->HasOwnedRegion() ? 0 : 3);
                global.ChangeWarScore(a, e, g);
            }
            for (int32_t o = 0; table && o < e->GetObjectiveCount(); ++o) {
                const int32_t region = e->GetObjectiveAt(o);
                if (table->GetOwner(region) != a) continue;
                const TRegion* own = e->Regions.Fetch(region, false);
                // The record comes from the former holder's own region list, so it is e's loyalty
                // that counts, not that of the occupier a. Without a record, or below 50, the
                // objective gives no score.
                if (!own || own->GetLoyalty() < 50) continue;
                // The objective's value times 20 is its chance in percent: a value of 3 scores on
                // a roll of 60 or less. The product is taken in 64 bits so a large value cannot
                // overflow.
                if (static_cast<int64_t>(e->GetObjectiveValueAt(o)) * 20 < Dice(100)) continue;
                global.ChangeWarScore(a, e, 1);
                ++g;
                HostLog({"Warscore change from obj.:", HostRegionName(region), "is controlled by",
                         a->GetName(), "against", e->GetName()},
                        false, 0);
            }
            // A computer-played major slowly gains on a smaller enemy that has no military treaty,
            // even without taking anything. This stops once the score reaches 10 in either
            // direction.
            if (a->GetKind() == 0 && a->IsAIPlayed() && e->GetKind() != 0 &&
                !e->HasMilitaryTreaty() && std::abs(w->GetWarScore(a)) < 10) {
                global.ChangeWarScore(a, e, 1);
                ++g;
            }
            // Sent after all changes, so both sides read the final score, each from its own point
            // of view. A war without gains this turn sends nothing.
            if (g > 0) {
                a->Events.MakeTextEvent("strWarStatusInc", -1, 7, e->GetName(), std::to_string(g),
                                        std::to_string(w->GetWarScore(a)), "");
                e->Events.MakeTextEvent("strWarStatusDec", -1, 7, a->GetName(), std::to_string(-g),
                                        std::to_string(w->GetWarScore(e)), "");
            }
        }
    }
}

// For each computer-played minor that owns a region, three steps run in order: join the wars of
// its major allies, leave wars its major allies have no part in, then leave wars where little
// happens. Every change goes through DeclareWarTo or DeclarePeaceTo, followed by a log line and a
// broadcast.
void THost::minorsJoinAndLeaveWars(std::string& context) {
    TFactions& factions = *Game->Factions;
    const int32_t turnsPerYear = Calendar().TurnsPerYear;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* m = factions.Get(i);
        if (!m->IsAIPlayed() || m->GetKind() != 1 || !m->HasOwnedRegion()) continue;
        context = "DebugStep 40";
        std::vector<TFaction*> allies;
        m->GetMilitaryAllies(allies);
        const std::vector<TFaction*> foes = enemiesOf(*m);
        for (TFaction* k : allies) {
            // Only human-played or major allies can draw the minor in; another computer-played
            // minor's wars do not spread through this step.
            if (!k->IsHumanOrMajor()) continue;
            for (TFaction* j : enemiesOf(*k)) {
                // The minor stays out when it already fights j, has a peace treaty with it, or is
                // its military ally. Without the last test it could declare war on one ally for
                // the sake of another.
                if (j == m || contains(foes, j) || m->HasTreatyAttribWith(j, "*Peace*", true, 1) ||
                    m->IsMilitaryAlly(j, false))
                    continue;
                // A subdued minor has no choice and joins without a roll. The broadcast depends on
                // whether k is its overlord, and if so, on whether k is a major.
                if (m->IsSubduedMinor()) {
                    m->DeclareWarTo(j);
                    HostLog({"Send DOW", m->GetName(), "toward", j->GetName(),
                             "as this is a subdued minor and they have a def treaty with",
                             k->GetName(), "which is already at war."},
                            false, 0);
                    if (m->IsSubduedMinorOf(k))
                        diploToAll(k->GetKind() != 0 ? "strVassalAutoWar" : "strSatelliteAutoWar",
                                   m->GetName(), j->GetName());
                    else
                        diploToAll("strMinorAutoWar", m->GetName(), k->GetName(), j->GetName());
                    continue;
                }
                const int32_t c = m->GetChanceDOWAgainst(j);
                // With a chance of 30 the minor joins on a roll of 30 or less and stays out on 31
                // or more.
                if (c < Dice(100)) continue;
                m->DeclareWarTo(j);
                HostLog({"Send DOW", m->GetName(), "[DOW Chance:]", c, "toward", j->GetName(),
                         "as they have a def treaty with", k->GetName(),
                         "which is already at war and dice roll was passed"},
                        false, 0);
                diploToAll("strMinorAutoWar", m->GetName(), k->GetName(), j->GetName());
            }
        }
        context = "DebugStep 50";
        m->GetMilitaryAllies(allies);
        if (!allies.empty()) {
            // Only wars the minor itself declared are considered here; one declared on it is left
            // to the lull rule below. A war it has just joined stays open as long as the ally that
            // drew it in is hostile to the same enemy.
            for (TFaction* l : enemiesOf(*m, true)) {
                bool major = false, blocked = false;
                for (TFaction* k : allies) {
                    if (!k->IsHumanOrMajor()) continue;
                    major = true;
                    if (k->IsHostile(l)) {
                        blocked = true;
                        break;
                    }
                }
                // Peace needs at least one major or human ally and none of them hostile to the
                // enemy. A minor with only minor allies therefore does not make peace by this
                // rule.
                if (!major || blocked) continue;
                m->DeclarePeaceTo(l);
                HostLog({m->GetName(), "settled white peace with", l->GetName(),
                         "as this is a minor and all their major allies (1+) are at peace with "
                         "their enemy"},
                        false, 0);
                diploToAll("strMinorAutoPeace", allies.back()->GetName(), l->GetName(),
                           m->GetName());
            }
        }
        context = "DebugStep 60";
        for (TFaction* j : enemiesOf(*m)) {
            const TDiploObject* w = m->GetWarObject(j);
            // Here it does not matter who declared. The war must have lasted a full year with a
            // score still between -9 and 9: at 12 turns a year, a war begun on turn 30 can end
            // from turn 42 on.
            if (!w || std::abs(w->GetWarScore(m)) >= 10 || Game->Turn - w->StartTurn < turnsPerYear)
                continue;
            m->DeclarePeaceTo(j);
            HostLog({m->GetName(), "settled white peace with", j->GetName(),
                     "as not much is going on in this war."},
                    false, 0);
            diploToAll("strMinorAutoPeaceLull", j->GetName(), m->GetName());
        }
    }
}

// Ends treaties that lend forces once the two partners share no enemy. The lent units go home
// first, then the item is removed from the global list.
void THost::expeditionaryTreatiesLapse() {
    TFactions& factions = *Game->Factions;
    TDiploObjectList& global = *Game->DiploObjects;
    // Ties a treaty attribute to the model type of the units to be returned and to the side that
    // lent them. For given forces the sender is the lender; for fleets asked for, the receiver is.
    struct Kind {
        const char* attribute;
        int32_t modelType;
        bool senderLends;
    };
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        for (const Kind& k : {Kind{"*GiveExpForces*", 0, true}, Kind{"*GetExpFleets*", 2, false}}) {
            std::vector<TDiploObject*> items;
            f->GetTreatyAttribWithAny(items, k.attribute, 1);
            for (TDiploObject* d : items) {
                // The items were gathered before the loop began removing any. Looking the pointer
                // up in the global list first means an item no longer there is never read through.
                if (global.IndexOf(d) < 0) continue;
                TFaction* p = d->GetOtherSide(f);
                if (!p || p == f) continue;
                // One enemy of the partner that f is also hostile to is enough to keep the treaty
                // alive. If the partner has no enemies at all, the treaty lapses.
                bool hostile = false;
                for (TFaction* e : enemiesOf(*p))
                    if (f->IsHostile(e)) hostile = true;
                if (hostile) continue;
                diploToAll("strExpForcesCancel", f->GetName(), p->GetName());
                // The lender takes its units back, whichever side of the
                // item the faction stands on: a faction that lent nothing
                // taking back nothing would leave the units lent for ever.
                TFaction* lender = k.senderLends ? d->GetSender() : d->GetReceiver();
                TFaction* holder = lender == f ? p : f;
                if (!lender) continue;
                // The item must still exist up to this point, because lender and holder were both
                // read from it.
                lender->GetBackUnits(holder, k.modelType);
                global.Remove(d);
            }
        }
    }
}

// Goes through each faction's received requests, acts on the answer and then empties the list. A
// request has one phase to be answered, and no reply is not carried over as an open question.
void THost::settleIncomingRequests() {
    TFactions& factions = *Game->Factions;
    TDiploObjectList& global = *Game->DiploObjects;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* r = factions.Get(i);
        if (!r->DiploIncoming) continue;
        TDiploObjectList& incoming = *r->DiploIncoming;
        for (int32_t k = 0; k < incoming.GetCount(); ++k) {
            TDiploObject* d = incoming.Get(k);
            TFaction* s = d->GetSender();
            const std::string name = optionName(*d);
            // The state of the world may have changed since the request was sent, so it is checked
            // again before the answer counts. If it no longer holds, even a yes has no effect, and
            // both sides are told so far as the sender is known.
            if (global.CheckDiploObject(d, false) != dstSound) {
                r->Events.MakeTextEvent("strOtherDiploObjPastTurnAborted", -1, 7, nameOf(s), name,
                                        "", "");
                if (s)
                    s->Events.MakeTextEvent("strOurDiploObjPastTurnAborted", -1, 7, r->GetName(),
                                            name, "", "");
                continue;
            }
            if (d->State == dsNotAnswered) {
                r->Events.MakeTextEvent("strOurDiploObjGenericNoAnswer", -1, 7, nameOf(s), name, "",
                                        "");
                s->Events.MakeTextEvent("strOtherDiploObjGenericNoAnswer", -1, 7, r->GetName(),
                                        name, "", "");
            } else if (d->State == dsYes) {
                TDiploObjectStruc rec;
                global.ProcessDiploRequest(d, rec);
                // An OptionUID of -1 after processing means there is nothing to put in force, so
                // no item is added.
                if (rec.OptionUID != -1) global.AddByStruc(rec);
            } else if (d->State == dsNo) {
                r->Events.MakeTextEvent("strOtherDiploObjGenericAnswerNo", -1, 7, nameOf(s), name,
                                        "", "");
                // A refusal gives the sender a reason: the number drawn for this pair of factions
                // completes the key of the text.
                const int32_t matter = r->DrawContentiousMatter(s);
                s->Events.MakeTextEvent("strContentiousMatter" + std::to_string(matter), -1, 7,
                                        r->GetName(), name, "", "");
            }
        }
        incoming.Clear();
    }
}

// Tries each request a faction has prepared: check, affordability, success roll, then payment and
// delivery. A second loop clears the list, and the faction's war and peace flags are set last.
void THost::sendOutgoingRequests() {
    TFactions& factions = *Game->Factions;
    TDiploObjectList& global = *Game->DiploObjects;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* s = factions.Get(i);
        if (!s->DiploOutgoing) continue;
        TDiploObjectList& outgoing = *s->DiploOutgoing;
        for (int32_t k = 0; k < outgoing.GetCount(); ++k) {
            TDiploObject* d = outgoing.Get(k);
            TFaction* r = d->GetReceiver();
            const TDiplomacyDef* def = d->GetDefinition();
            const std::string name = optionName(*d);
            const int32_t c = global.CheckDiploObject(d, false);
            // Requests with this result are dropped without a message, unlike other failed checks,
            // which both sides hear of.
            if (c == dstEnded) continue;
            if (c != dstSound || !def || !r) {
                s->Events.MakeTextEvent("strOurDiploObjThisTurnAborted", -1, 7, nameOf(r), name, "",
                                        "");
                if (r)
                    r->Events.MakeTextEvent("strOtherDiploObjThisTurnAborted", -1, 7, s->GetName(),
                                            name, "", "");
                continue;
            }
            // Affordability is tested before the roll, so a request that cannot be paid for
            // neither rolls nor costs anything.
            if (!d->CanAfford(*s)) {
                s->Events.MakeTextEvent("strOurDiploObjCantPayCost", -1, 7, name, r->GetName(), "",
                                        "");
                continue;
            }
            if (d->RollSuccess()) {
                // The full cost is taken only on success; a failed roll leads to the separate loss
                // further down.
                d->PayCosts(*s);
                // A crisis plan is paid for but not processed or delivered. It stays in the
                // outgoing list if the clearing loop still finds it sound.
                if (d->State == dsCrisisPlan) continue;
                TDiploObjectStruc rec;
                global.ProcessDiploRequest(d, rec);
                if (rec.OptionUID == -1) continue;
                // A unilateral option comes into force at once in the global list. Any other goes
                // to the receiver, whose answer settleIncomingRequests handles in a later phase.
                if (def->Unilateral)
                    global.AddByStruc(rec);
                else if (r->DiploIncoming)
                    r->DiploIncoming->AddByStruc(rec);
                continue;
            }
            s->Events.MakeTextEvent("strOurDiploObjThisTurnFailChance", -1, 7, name, r->GetName(),
                                    "", "");
            // A failed request still costs a share of its price, less with more skilled rulers.
            // With a diplomacy of 4, p is 100 - 20 = 80, so a prestige cost of 50 loses 40 and a
            // diplomat cost of 10 loses 8.
            const double p = 100 - 5.0 * s->GetRulersDiplomacy();
            const int32_t f = RandomRound(p * def->PrestigeCost / 100.0);
            // Above a diplomacy of 20, p turns negative and the loss would become a gain. Taking
            // the smaller of the old and new value keeps a failure from ever raising the stock;
            // the diplomats below are handled the same way.
            s->SetVP(std::min(s->GetVP(), SaturatingAdd(s->GetVP(), -f)));
            s->History.SetOverTurnsData(1064, Game->Turn, false, -f);
            const int32_t f2 = RandomRound(p * def->DiplomatCost / 100.0);
            s->SetDiplomats(std::min(s->GetDiplomats(), SaturatingAdd(s->GetDiplomats(), -f2)));
        }
        // Runs backwards because Delete moves the later entries down, and a forward loop would
        // skip one. Everything goes except crisis plans that still pass the check.
        for (int32_t k = outgoing.GetCount() - 1; k >= 0; --k) {
            const TDiploObject* d = outgoing.Get(k);
            if (d->State == dsCrisisPlan && global.CheckDiploObject(d, false) == dstSound) continue;
            outgoing.Delete(k);
        }
        // War and peace flags are exact opposites, and a threatened flag can only be set together
        // with the matching one. They are read after this faction's requests have gone out, so a
        // unilateral item just added can already count.
        s->TurnStartAtWar = s->IsAtWar();
        s->TurnStartAtPeace = !s->TurnStartAtWar;
        s->TurnStartAtWarThreatened = s->TurnStartAtWar && s->IsAtWarThreatened();
        s->TurnStartAtPeaceThreatened = s->TurnStartAtPeace && s->IsAtPeaceThreatened();
    }
}

// Checks each item in force and removes those that are no longer sound, after charging any closing
// cost and telling both sides. The loop runs backwards so that deleting entry k leaves the entries
// still to come in place.
void THost::endAndBreakItems() {
    TDiploObjectList& global = *Game->DiploObjects;
    for (int32_t k = global.GetCount() - 1; k >= 0; --k) {
        TDiploObject* d = global.Get(k);
        if (!d) continue;
        const int32_t c = global.CheckDiploObject(d, true);
        if (c == dstSound) continue;
        TFaction* s = d->GetSender();
        TFaction* r = d->GetReceiver();
        const TDiplomacyDef* def = d->GetDefinition();
        const std::string name = optionName(*d);
        // Only an item that has expired or ended has a closing cost, and it falls on the sender
        // alone. A broken item goes without.
        if (def && s && def->PrestigePercCostEnd != 0 && (c == dstExpired || c == dstEnded)) {
            // The cost is a percentage of the sender's present VP and keeps its sign. With 200 VP,
            // 10 percent gives 20 and takes them away, while -10 percent gives -20 and adds 20,
            // announced with the gain text.
            const int32_t cost =
                RoundHalfEven(static_cast<double>(s->GetVP()) * def->PrestigePercCostEnd / 100.0);
            if (cost >= 1)
                diploToAll("strDiploObjBroadcastDeprecateCost", name, nameOf(r), s->GetName(),
                           std::to_string(cost));
            else
                diploToAll("strDiploObjBroadcastDeprecateGain", name, nameOf(r), s->GetName(),
                           std::to_string(std::abs(cost)));
            s->SetVP(SaturatingAdd(s->GetVP(), -cost));
            s->History.SetOverTurnsData(1064, Game->Turn, false, -cost);
        }
        // Personal messages need both sides, but the deletion below does not, so an item with a
        // missing side is still removed.
        if (s && r) {
            if (c == dstExpired) {
                const bool reciprocal = def && def->Reciprocal;
                s->Events.MakeTextEvent(
                    reciprocal ? "strDiploObjIEDeprecated" : "strOurDiploObjIEDeprecated", -1, 7,
                    r->GetName(), name, "", "");
                r->Events.MakeTextEvent(
                    reciprocal ? "strDiploObjIEDeprecated" : "strOtherDiploObjIEDeprecated", -1, 7,
                    s->GetName(), name, "", "");
            } else if (c == dstBroken) {
                // Each side gets its own roll for one of four texts, so the two may read different
                // wordings of the same break.
                s->Events.MakeTextEvent("strDiploObjIEDeprecatedBadRel" + std::to_string(Dice(4)),
                                        -1, 7, name, r->GetName(), "", "");
                r->Events.MakeTextEvent("strDiploObjIEDeprecatedBadRel" + std::to_string(Dice(4)),
                                        -1, 7, name, s->GetName(), "", "");
            } else if (c != dstEnded) {
                s->Events.MakeTextEvent("strOurDiploObjPastTurnAborted", -1, 7, r->GetName(), name,
                                        "", "");
                r->Events.MakeTextEvent("strOtherDiploObjPastTurnAborted", -1, 7, s->GetName(),
                                        name, "", "");
            }
        }
        // Deletion comes last, since the sides, the definition and the name above are all taken
        // from the item.
        global.Delete(k);
    }
}

// Applies what an item does while it lasts: yearly reparations, a relation change and a script on
// each pass, and twice-yearly at most the lending of forces. An item without both sides or a
// definition is passed over.
void THost::recurringItemEffects() {
    TDiploObjectList& global = *Game->DiploObjects;
    // At least 1, because the value is used as a divisor below.
    const int32_t perYear = std::max(1, Calendar().TurnsPerYear);
    for (int32_t k = global.GetCount() - 1; k >= 0; --k) {
        TDiploObject* d = global.Get(k);
        if (!d) continue;
        TFaction* s = d->GetSender();
        TFaction* r = d->GetReceiver();
        const TDiplomacyDef* def = d->GetDefinition();
        if (!s || !r || !def) continue;
        // Turns since the start, wrapped into one year. The second modulo keeps the result from
        // being negative if the start lies ahead: at 12 turns a year, turn 5 with a start at 7
        // gives -2, then 10. The start turn itself gives 0, so reparations are already due then.
        const int32_t y = ((Game->Turn - d->StartTurn) % perYear + perYear) % perYear;
        if (y == 0) collectReparations(*d, *s, *r);
        // The definition holds hundredths of a point: 50 reaches RandomRound as 0.5. Rounding is
        // needed because relations move in whole points.
        if (def->RelChangeRecurring != 0)
            s->AlterRelationshipWithFaction(r, RandomRound(def->RelChangeRecurring / 100.0), true);
        if (!def->ScriptNameR.empty())
            d->TriggerScript(def->ScriptFileNameR, def->ScriptNameR, r, s, Game);
        // Lending is looked at when the item's year begins and again 12 turns later. With 12 turns
        // or fewer in a year the second case never occurs, as y stays below 12.
        if (y != 0 && y != 12) continue;
        struct Lease {
            const char *get, *give;
            bool naval;
            int32_t modelType, flags;
        };
        for (const Lease& l : {Lease{"*GetExpForces*", "*GiveExpForces*", false, 0, 98304},
                               Lease{"*GetExpFleets*", "*GiveExpFleets*", true, 2, 0}}) {
            // For an option that gets forces the receiver is the giver; for one that gives them,
            // it is the sender. If a definition carries both attributes, getting wins.
            const bool get = def->HasAttribute(l.get);
            if (!get && !def->HasAttribute(l.give)) continue;
            TFaction* giver = get ? r : s;
            TFaction* taker = get ? s : r;
            const int32_t target = giver->GetExpForcesPower(taker, l.naval);
            const int32_t lent = taker->GetLentUnitsPower(giver, l.modelType);
            if (target - lent < target / 2) {
                std::vector<TGroup*> groups;
                giver->LeaseGroups(groups, taker, target - lent, l.flags, l.naval ? 2 : 0, false);
            }
        }
    }
}

// Works out who gains, moves what the payer can afford and tells both sides. If the payment falls
// short, the item may be prolonged by a year. The caller runs it once in each year of the item.
void THost::collectReparations(TDiploObject& d, TFaction& s, TFaction& r) {
    TFaction* gainer = nullptr;
    // Who asked or offered decides the direction: asking makes the sender the gainer, offering
    // makes the receiver the gainer. Asking is tested first, and without either term there is
    // nothing to collect.
    if (d.HasTerm("*AskReparations*"))
        gainer = &s;
    else if (d.HasTerm("*GiveReparations*"))
        gainer = &r;
    if (!gainer) return;
    TFaction* payer = gainer == &s ? &r : &s;
    int32_t due = 0, payments = 0;
    d.GetReparationsTerm(due, payments);
    if (due <= 0) return;
    // The cap limits the payment to what the payer can bear, and a negative cap becomes 0, so
    // money never flows from gainer to payer.
    const int32_t paid = std::max(0, payer->CapReparationsPayment(due));
    // The larger the share paid, the smaller the chance of a postponement. If 60 of 100 is paid, a
    // roll of 60 or more postpones; if nothing is paid, every roll does. A full payment makes no
    // roll.
    const bool postponed =
        paid != due && Dice(100) >= RoundHalfEven(100.0 * paid / static_cast<double>(due));
    gainer->SetMoney(SaturatingAdd(gainer->GetMoney(), paid));
    payer->SetMoney(SaturatingAdd(payer->GetMoney(), -paid));
    const std::string name = optionName(d), date = TurnToDateText(d.EndTurn, false);
    const char* gain = paid == due ? "strDiploGainReparations"
                       : postponed ? "strDiploGainReparationsPostpone"
                                   : "strDiploGainReparationsNotPostpone";
    const char* pay = paid == due ? "strDiploPayReparations"
                      : postponed ? "strDiploPayReparationsPostpone"
                                  : "strDiploPayReparationsNotPostpone";
    gainer->Events.MakeTextEvent(gain, -1, 7, payer->GetName(), name, date, "");
    payer->Events.MakeTextEvent(pay, -1, 7, gainer->GetName(), name, date, "");
    // One more year before the item ends also means one more yearly collection.
    if (postponed) d.EndTurn = SaturatingAdd(d.EndTurn, Calendar().TurnsPerYear);
}

// Gives each non-tribal faction with land one roll a turn against its own tariff level. If it is
// caught, its relations with all factions not exempt below drop by 1 at once.
void THost::tariffPenalties() {
    TFactions& factions = *Game->Factions;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* j = factions.Get(i);
        if (j->GetKind() == 3 || !j->HasOwnedRegion() || isRebOrNone(*j)) continue;
        // A tenth of the tariff level is the chance in percent, never below 1. A level of 45 gives
        // 4.5, which rounds to the even 4, so a roll of 4 or less brings the penalty. Even a level
        // of 0 keeps a chance of 1.
        const int32_t v = std::max(1, RoundHalfEven(j->GetTariffLevel() / 10.0));
        if (Dice(100) > v) continue;
        HostLog({j->GetName(),
                 "Reducing relations with other factions because of Tariffs level (check value "
                 "failed:",
                 v, ")"},
                false, 0);
        for (int32_t k = 0; k < factions.Count(); ++k) {
            TFaction* o = factions.Get(k);
            // Factions that hold an investment right with j are spared, as are tribes and the two
            // special tags.
            if (o == j || o->GetKind() == 3 || isRebOrNone(*o) ||
                o->Attributes.GetValueByCode(20) == 2 || o->HasInvestmentRightWith(j))
                continue;
            j->AlterRelationshipWithFaction(o, -1, true);
            HostLog({j->GetName(), "reduced relation with", o->GetName()}, false, 0);
        }
    }
}

// ---------------------------------------------------------------------------
// Casus belli and diplomats

namespace {

// Whether f may get a casus belli against o by the land rules.
bool qualifiesForCB(const TFaction& f, const TFaction* o) {
    return o && o != &f && o->GetKind() != 3 && o->HasOwnedRegion() && !f.HasCBAgainst(o) &&
           !f.IsHostile(o) && !f.IsMilitaryAlly(o, false) && !o->IsSubduedMinorOf(nullptr);
}

// It is the other side's feeling toward f that counts, not f's own. At -25 or worse g qualifies,
// unless f already has a casus belli against it or is hostile to it.
bool tensionAllows(const TFaction& f, const TFaction* g) {
    return g->GetRelationship(&f, false) <= -25 && !f.HasCBAgainst(g) && !f.IsHostile(g) &&
           !g->IsSubduedMinorOf(nullptr);
}

}  // namespace

// Hands out casus belli in three ways: over land that another faction holds, by chance where
// relations are bad, and for computer-played majors on behalf of an ally that was attacked. Tribes
// and factions without land get none.
bool THost::GiveCasusBelli() {
    if (Settings().rulDiplomacyMode < 2) return true;
    std::string context;
    const bool ok = HostPhaseGuard("THost.GiveCasusBelli", context, [&]() {
        HostLog({"Starting GiveCasusBelli"}, false, 0);
        TFactions& factions = *Game->Factions;
        const TRegionCmns* table = Game->RegionCmns.get();
        const int32_t y = TurnOfYear(Game->Turn);
        auto owner = [&](int32_t region) { return table ? table->GetOwner(region) : nullptr; };
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            const int32_t kind = f->GetKind();
            // Minors are considered only on turns of the year divisible by 6, while majors and
            // unorganised factions come up every turn.
            if (kind == 3 || !f->HasOwnedRegion() || (kind == 1 && y % 6 != 0)) continue;
            // Qualification is asked again for each region, so once f has a casus belli against an
            // owner, further regions of that owner bring no second one and no second broadcast.
            // The broadcast depends on GiveCBAgainst having succeeded.
            auto landRule = [&](int32_t region) {
                TFaction* o = owner(region);
                if (!qualifiesForCB(*f, o) || !f->GiveCBAgainst(o, "*AutoCB*")) return;
                diploToAll("strBroadCastGetAutoCB", f->GetName(), o->GetName(),
                           HostRegionName(region), "", region);
            };
            const TIntList dejure = f->GetDeJureRgns();
            const TIntList national = f->GetNationalRgns();
            const TIntList claimed = f->GetClaimedRgns();
            context = "10";
            for (int32_t k = 0; k < dejure.Count(); ++k)
                if (dejure.Items(k) != 0) landRule(dejure.Items(k));
            context = "20";
            for (int32_t k = 0; k < national.Count(); ++k) {
                const int32_t c = national.Items(k);
                // Regions already tried as de jure are left out, so the same region is not tried
                // twice.
                if (c != 0 && dejure.IndexOf(c) < 0) landRule(c);
            }
            context = "30";
            for (int32_t k = 0; k < claimed.Count(); ++k) {
                const int32_t c = claimed.Items(k);
                if (c == 0 || dejure.IndexOf(c) >= 0 || national.IndexOf(c) >= 0) continue;
                TFaction* o = owner(c);
                // A claim is the weakest ground: it gives nothing against an owner that has a de
                // jure or national right to the region itself.
                if (!o || o->GetDeJureRgns().IndexOf(c) >= 0 ||
                    o->GetNationalRgns().IndexOf(c) >= 0)
                    continue;
                landRule(c);
            }
            context = kind == 0 ? "40" : "50";
            for (int32_t k = 0; k < factions.Count() && kind != 3; ++k) {
                TFaction* g = factions.Get(k);
                if (g == f || g->GetKind() == 3) continue;
                if (kind != 0 && kind != 1 && kind != 2) break;
                // Majors can feel tension with any non-tribal faction; minors and unorganised
                // factions only with each other.
                if (kind != 0 && g->GetKind() != 1 && g->GetKind() != 2) continue;
                // One roll in a hundred for each possible rival, made before the relation is
                // looked at. Bad relations therefore open the chance but do not raise it.
                if (Dice(100) != 1) continue;
                if (!tensionAllows(*f, g) || (kind != 0 && !g->HasOwnedRegion())) continue;
                if (f->GiveCBAgainst(g, "*AutoCB*"))
                    diploToAll("strBroadcastGetAutoCBTension", f->GetName(), g->GetName());
            }
            context = "60";
            if (kind != 0 || f->IsAIPlayed()) continue;
            for (int32_t k = 0; k < factions.Count(); ++k) {
                TFaction* g = factions.Get(k);
                if (g == f || g->GetKind() != 0 ||
                    !f->HasTreatyAttribWith(g, "*Military*", true, 2))
                    continue;
                for (TFaction* x : enemiesOf(*g)) {
                    if (x == f || x->GetKind() != 0 || !x->IsHostile(g) || f->IsHostile(x))
                        continue;
                    const TDiploObject* w = g->GetWarObject(x);
                    // The sender of a war item is the side that declared. Only an attacker of the
                    // ally is a valid target, so an ally's own war of aggression gives f nothing.
                    if (!w || w->GetSender() != x) continue;
                    // Uses its own tag, apart from the land and tension cases, and informs f alone
                    // instead of everyone.
                    if (f->GiveCBAgainst(x, "*AutoCBPen*"))
                        f->Events.MakeTextEvent("strGetAutoCBBehalfAlly", -1, 7, f->GetName(),
                                                x->GetName(), "", "");
                }
            }
        }
        ProcessMessages();
        return true;
    });
    HostLog({"Ending GiveCasusBelli"}, false, 0);
    return ok;
}

bool THost::MakeDiplomatsGain() {
    // Diplomats arrive only on turns of the year divisible by 12; on others the phase succeeds
    // without doing anything or logging.
    if (Settings().rulDiplomacyMode < 2 || TurnOfYear(Game->Turn) % 12 != 0) return true;
    const bool ok = HostPhaseGuard("THost.MakeDiplomatsGain", "10", [&]() {
        HostLog({"Starting MakeDiplomatsGain"}, false, 0);
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            f->SetDiplomats(SaturatingAdd(f->GetDiplomats(), f->GetDiplomatsGain()));
        }
        return true;
    });
    HostLog({"Ending MakeDiplomatsGain"}, false, 0);
    return ok;
}

// ---------------------------------------------------------------------------
// Allied requests and the fixed rules of four faction tags

// The highest interest a player may paint for an ally; above it the
// request is not one the ally-request window makes.
constexpr int32_t MaxAllyRequestValue = 1000;

// Carries the interests that human players asked of their allies over into those allies' AI
// guides. The requests are keyed by the ally's UID, with the region and value packed into one
// text.
bool THost::ApplyAllyAIRequests() {
    TFactions& factions = *Game->Factions;
    const int32_t regions = RegionDefs().Count();
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* h = factions.Get(i);
        if (h->IsAIPlayed()) continue;
        TMixedDoubleList& requests = h->AIGuide.AllyRequests;
        for (int32_t k = 0; k < requests.Count(); ++k) {
            const int32_t allyUID = requests.Keys.Items(k);
            const std::string& text = requests.Values[k];
            // The text has the form region/value, so "37/250" asks for interest 250 in region 37.
            // Without a slash the whole text is read as the region and the value is 0.
            const size_t slash = text.find('/');
            const int32_t region = StrToIntSafe(text.substr(0, slash), true, 0);
            const int32_t value =
                slash == std::string::npos ? 0 : StrToIntSafe(text.substr(slash + 1), true, 0);
            TFaction* ally = factions.GetFactionByUID(allyUID, false);
            // An ally UID that matches no faction is skipped without a log line, unlike the
            // requests refused below.
            if (!ally) continue;
            // An order file is a claim: only a request the window could
            // make, to a computer-played military ally, on a map region.
            if (ally == h || !ally->IsAIPlayed() || !h->IsMilitaryAlly(ally, false) || region < 0 ||
                region >= regions || value < 0 || value > MaxAllyRequestValue) {
                AddToLog(
                    {"THost.ApplyAllyAIRequests",
                     "Ally request dropped (Faction, Ally, Text):", h->GetName(), allyUID, text},
                    lsError, loPadFirst, MainChannel);
                continue;
            }
            // The interest is set on the ally's guide, not the player's. A value of 0 passes the
            // checks and is set like any other.
            ally->AIGuide.SetLocalInterest(region, value);
        }
        // Emptied after both accepted and refused requests, so none is applied or logged again on
        // a later run.
        h->AIGuide.ClearAllAllyRequests();
    }
    return true;
}

// Special rules for the faction FRA: its leader's stack gets a particular headquarters name, and
// long wars against three opponents cost prestige. Without that faction the call succeeds at once.
bool THost::DoZyvCode() {
    TFactions& factions = *Game->Factions;
    TFaction* fra = factions.GetFactionByTag("FRA", false);
    if (!fra) return true;
    std::string context = "10";
    const bool ok = HostPhaseGuard("THost.DoZyvCode", context, [&]() {
        HostLog({"Starting DoZyvCode"}, false, 0);
        // The literal is split because a hex escape takes in every hex digit that follows. An "e"
        // straight after \xE9 would become part of the escape and no longer be a letter.
        const std::string grande =
            "Grande Arm\xE9"
            "e";
        TSubUnit* leader = fra->FindLeader("FRA", 3, nullptr, 100, 0);
        TUnit* unit = leader ? leader->GetUnit() : nullptr;
        TGroup* group = unit ? unit->GetGroup() : nullptr;
        if (group) {
            // Creating the stack and checking its name are separate branches, so a stack created
            // now is not examined for the name before the next call. Only a computer-played
            // faction gets one created for it.
            if (!group->IsGHQStack() && group->CanCreateGHQ(false) && fra->IsAIPlayed()) {
                context = "20";
                group->CreateGHQStack(-1, false);
            } else if (group->IsGHQStack() && group->GetGHQName() != grande) {
                context = "30";
                TGroup* holder = nullptr;
                // Looks for another headquarters stack that already bears the name, since then the
                // name must be exchanged and not simply taken.
                for (int32_t gi = 0; gi < fra->GroupCount() && !holder; ++gi) {
                    TGroup* g = fra->GetGroup(gi);
                    if (g != group && g->IsGHQStack() && g->GetGHQName() == grande) holder = g;
                }
                // The tag on the unit is set before the stack index is worked out again, so the
                // calculation finds the new tag in place.
                auto takeName = [&]() {
                    unit->GHQTag = grande;
                    group->SetName(grande);
                    group->CalcGHQStackIndex();
                };
                if (!holder) {
                    takeName();
                } else {
                    context = "40";
                    fra->CalcAvailableGHQs();
                    const int32_t k = fra->FindNearestFreeGHQ(holder->StartSubSpace, "FRA");
                    TUnit* other = holder->GetLeaderUnit();
                    std::string first, name, third;
                    int32_t value = 0;
                    // The name changes hands only if a free replacement was found and the holder
                    // has a leader unit. If either is lacking, both stacks stay as they are, so
                    // the name is not given out twice.
                    if (k >= 0 && other && fra->GetGHQ(k, first, name, third, value)) {
                        takeName();
                        other->GHQTag = name;
                        holder->CalcGHQStackIndex();
                    }
                }
            }
        }
        context = "20";
        struct Weariness {
            const char* tag;
            int32_t minLength, minScore, penalty;
            const char* key;
        };
        // Each row sets the length a war must exceed, the lowest score from FRA's side, and the VP
        // lost. The war with RUS may last twice as long and needs a higher score before it costs
        // anything, but then costs more.
        for (const Weariness& w : {Weariness{"AUS", 24, 15, 100, "strWarDraggingOnAUS"},
                                   Weariness{"PRU", 24, 15, 100, "strWarDraggingOnPRU"},
                                   Weariness{"RUS", 48, 25, 150, "strWarDraggingOnRUS"}}) {
            TFaction* o = factions.GetFactionByTag(w.tag, false);
            const TDiploObject* war = o ? fra->GetWarObject(o) : nullptr;
            if (!war) continue;
            // The war's length so far: its end turn is fixed when it is
            // made, so the current turn measures how long it drags on.
            const int32_t n = Game->Turn - war->StartTurn;
            // The length must be above the minimum and divisible by 4. For AUS the first penalty
            // falls at 28 turns, the next at 32, provided the score is at least 15; for RUS the
            // first falls at 52 with a score of 25.
            if (n <= w.minLength || n % 4 != 0 || war->GetWarScore(fra) < w.minScore) continue;
            fra->SetVP(SaturatingAdd(fra->GetVP(), -w.penalty));
            // The message gives the length in units of four turns, so a war of 28 turns is
            // reported as 7.
            fra->Events.MakeTextEvent(w.key, -1, 7, o->GetName(), std::to_string(n / 4), "", "");
        }
        return true;
    });
    HostLog({"Ending DoZyvCode"}, false, 0);
    return ok;
}
