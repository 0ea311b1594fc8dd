// The computer player's diplomacy under the treaty rules ("_HAD_"): the
// proposals the faction has received are answered first (accepted,
// refused, or left unanswered where a hostile sender is not worth a
// reply), then a losing faction may offer peace and an active one send new
// proposals (UAIProposals.cpp). Answers and proposals are only states and
// objects of the faction's lists: the host's diplomacy phase acts on them
// when the turn is resolved.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "ai/UAIEngine.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

namespace {

int32_t percentOf(int32_t value, int32_t percent) {
    // The product is formed in floating point, so it cannot overflow an int32_t. For example, 33
    // percent of 45 is 14.85 and becomes 15.
    return RoundHalfEven(static_cast<double>(value) * percent / 100.0);
}

// The faction has accepted, this turn, a peace the other offered it.
bool peaceAgreedBy(const TFaction& faction, const TFaction& other) {
    // Looks through what the faction received, so the peace it finds was offered by the other side
    // and accepted by this one. A missing list counts as no agreement.
    const TDiploObjectList* received = faction.DiploIncoming.get();
    for (int32_t i = 0; received && i < received->GetCount(); ++i) {
        const TDiploObject* d = received->Get(i);
        const TDiplomacyDef* def = d ? d->GetDefinition() : nullptr;
        if (def && d->State == dsYes && d->GetSender() == &other && def->HasAttribute("*Peace*"))
            return true;
    }
    return false;
}

}  // namespace

// Reads the strength of both camps once, so all the proposals answered through one view are
// weighed against the same figures.
TAIEngine::TDiploView::TDiploView(TFaction& faction) : Faction(faction) {
    faction.GetWarPartnersPower(EnemyLand, EnemyNaval);
    faction.GetMilitaryAlliesPower(AllyLand, AllyNaval, true);
}

// Asks the faction once per partner and keeps the answer for the life of the view. A change of
// relations made in between is not seen.
int32_t TAIEngine::TDiploView::Relationship(const TFaction* other) {
    auto it = relations_.find(other);
    if (it == relations_.end())
        it = relations_.emplace(other, Faction.GetRelationship(other, false)).first;
    return it->second;
}

bool TAIEngine::CanSendProposals(const TFaction& faction) {
    const int32_t kind = faction.GetKind();
    return kind == 0 || kind == 2 || (kind == 1 && !faction.IsSubduedMinorOf(nullptr));
}

// Answers come first and don't depend on the right to send. The marker is rewritten before each
// step so that the guard can tell where a failure happened.
bool TAIEngine::HandleAdvancedDiplomacy(TFaction& faction) {
    if (Settings().rulDiplomacyMode < 2) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering HandleAdvancedDiplomacy (_HAD_)", faction.GetUID(), faction.GetName()});
    std::string marker = faction.GetName();
    return GuardedAt("TAIEngine.HandleAdvancedDiplomacy", marker, false, [&] {
        TDiploView view(faction);
        AnswerProposals(view, marker);
        const bool canSend = CanSendProposals(faction);
        AILog({"Sending proposal:", canSend ? "*we can*" : "we can't"});
        if (canSend && faction.IsAtWar()) {
            marker = faction.GetName() + " proposals init";
            ProposePeaceAsLoser(faction);
        }
        marker = faction.GetName() + " new entries init";
        // Called even when sending is barred; the flag is passed on for it to act upon.
        SendNewProposals(view, canSend);
        AILog({"Ended HandleAdvancedDiplomacy", ElapsedMs(started), "ms"});
        return true;
    });
}

// Returns the chance from 0 to 100, or nothing when the proposal cannot be judged, which differs
// from a chance of 0: the caller then leaves the state alone. For a peace, a third of the war's
// turns is added to a positive chance, at most doubling it: 30 after 60 turns becomes 50, after
// 200 turns 60.
std::optional<int32_t> TAIEngine::GetAcceptChance(TDiploView& view, TDiploObject& proposal,
                                                  std::string& note) {
    note.clear();
    TFaction& faction = view.Faction;
    const TDiplomacyDef* def = proposal.GetDefinition();
    TFaction* sender = proposal.GetSender();
    if (!def || !sender) return std::nullopt;
    const int32_t turn = GameSim ? GameSim->Turn : 0;
    const double sLand = FactionPower(*sender, 0), sNaval = FactionPower(*sender, 2);
    const double fLand = FactionPower(faction, 0), fNaval = FactionPower(faction, 2);
    if (!def->HasAttribute("*Peace*")) {
        // With relations of 60 and a modifier of 10 this gives 20 + 10 = 30. A sender of kind 0
        // doubles that to 60 for a receiver of another kind; the other way round it drops to 15.
        int32_t a = percentOf(view.Relationship(sender), 33) + def->AIAcceptMod;
        // A small faction listens to a great one, and a great one less to
        // a small one.
        if (faction.GetKind() == 0 && sender->GetKind() != 0)
            a = percentOf(a, 50);
        else if (faction.GetKind() != 0 && sender->GetKind() == 0)
            a = percentOf(a, 200);
        // The wider margin has to be tried first, or the narrower one would catch its cases. A
        // sender with 300 on land and 40 at sea counts 310, against 2.5 * 100 + 30 / 3 = 260 for a
        // faction with 100 and 30, so the chance grows by half.
        if (sLand + sNaval / 4 > 2.5 * fLand + fNaval / 3)
            a = percentOf(a, 150);
        else if (sLand + sNaval / 5 > 1.5 * fLand + fNaval / 3)
            a = percentOf(a, 133);
        if (faction.DrawContentiousMatter(sender) == 0) a = SaturatingAdd(a, 50);
        // Clamped only after the bonus, so a sum of -20 can still end at 30.
        a = std::clamp(a, 0, 100);
        AILog({"Item is *not* a peace treaty and AcceptChance is ", a, "%"});
        return a;
    }
    const TDiploObject* war = faction.GetWarObject(sender);
    // Without a war between the two there is nothing to end, and the proposal gets no answer.
    if (!war) return std::nullopt;
    TFaction* loser = war->GetTrailingSide();
    if (!loser) {
        note = "because no war loser found.";
        return std::nullopt;
    }
    const TDiplomacyDef* warDef = war->GetDefinition();
    const int32_t level = warDef ? warDef->GetAttributeLevel("*War*") : 0;
    // The level of the war lowers the chance and a decided score raises it, whichever side leads.
    // Level 2 with a score of -30 gives 50 - 30 + 10 = 30.
    int64_t a = 50 - 15 * int64_t{level} + percentOf(std::abs(war->WarScore), 33);
    // A winner whose foe's capital is in hostile hands has what it fought for.
    if (war->GetLeadingSide() == &faction && level >= 3) {
        const int32_t capital = loser->GetCapitalRegion();
        const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        const TFaction* holder = capital >= 0 && table ? table->GetOwner(capital) : nullptr;
        // The holder need not be this faction: any owner hostile to the loser will do.
        if (holder && holder->IsHostile(loser)) a += 15;
    }
    // Land strength shifts the chance by 20, naval strength by 10, and only beyond a ratio of 1.5.
    // A sender with 160 against 100 adds 20, one with 140 adds nothing.
    if (sLand > 1.5 * fLand)
        a += 20;
    else if (fLand > 1.5 * sLand)
        a -= 20;
    if (sNaval > 1.5 * fNaval)
        a += 10;
    else if (fNaval > 1.5 * sNaval)
        a -= 10;
    // Compares the whole camps rather than the two parties. Leaving fleets aside, allies with 100
    // on land add 15 when the enemies exceed 250, and 10 when they exceed 150.
    if (2.5 * view.AllyLand + view.AllyNaval / 3.0 < view.EnemyLand + view.EnemyNaval / 4.0)
        a += 15;
    else if (1.5 * view.AllyLand + view.AllyNaval / 3.0 < view.EnemyLand + view.EnemyNaval / 5.0)
        a += 10;
    // The losing side is drawn by the worth of the terms, three points for each: a worth of 12
    // adds 36.
    if (loser == &faction) a += 3 * int64_t{std::abs(war->GetTermsWarScoreWorth())};
    // The low end is tested first and wins if both hold. With a losing level of 30 and a winning
    // level of 100, morale up to 45 is low and from 90 on high.
    const auto moraleShift = [](const TFaction& f, int32_t low, int32_t high) {
        const int32_t m = f.GetMorale();
        if (m <= 1.5 * f.GetInt(fiLoseMoraleLevel)) return low;
        if (m >= 0.9 * f.GetInt(fiWinMoraleLevel)) return high;
        return 0;
    };
    a += moraleShift(faction, 15, -5);
    // The signs are reversed for the sender: its low morale makes this faction hold out, its high
    // morale makes it yield.
    a += moraleShift(*sender, -10, 10);
    // A long war makes any peace welcome.
    if (a > 0) a += std::min<int64_t>(a, (int64_t{turn} - war->StartTurn) / 3);
    const int32_t chance = static_cast<int32_t>(std::clamp<int64_t>(a, 0, 100));
    AILog({"Item is a peace treaty and AcceptChance is ", chance, "%"});
    return chance;
}

// Runs each proposal through the fixed refusals first and rolls only for those that pass. The
// outcome is written into the proposal's state and, on acceptance, its margin; no treaty is made
// here.
void TAIEngine::AnswerProposals(TDiploView& view, std::string& marker) {
    TFaction& faction = view.Faction;
    TDiploObjectList* received = faction.DiploIncoming.get();
    for (int32_t i = 0; received && i < received->GetCount(); ++i) {
        marker = faction.GetName() + " replying " + std::to_string(i);
        TDiploObject& d = *received->Get(i);
        const TDiplomacyDef* def = d.GetDefinition();
        TFaction* sender = d.GetSender();
        TFaction* receiver = d.GetReceiver();
        if (!def || !sender || !receiver) continue;
        const int32_t rel = view.Relationship(sender);
        AILog({"Checking", def->Name, "sent by", sender->GetUID(), sender->GetName(), "rels", rel});
        const auto refuse = [&](const char* why) {
            d.State = dsNo;
            AILog({"Autoreject", why});
        };
        // Expeditionary forces: never twice between the same pair, and only
        // as large as the lender can gather.
        if (def->HasAnyAttribute(
                "*GetExpForcesEval*|*GiveExpForcesEval*|*GetExpFleetsEval*|*GiveExpFleetsEval*")) {
            bool adequate = !sender->HasTreatyAttribWith(receiver, "*GetExpForcesEval*", true, 1) &&
                            !sender->HasTreatyAttribWith(receiver, "*GiveExpForcesEval*", true, 1);
            if (adequate) {
                // Two questions are settled from the attribute: who lends and whether ships are
                // meant. For "*GiveExpFleetsEval*" the sender lends to the receiver and the force
                // is naval; a "Get" proposal makes the receiver the lender.
                const bool get = def->HasAttribute("*GetExpForcesEval*") ||
                                 def->HasAttribute("*GetExpFleetsEval*");
                const bool naval = get ? !def->HasAttribute("*GetExpForcesEval*")
                                       : !def->HasAttribute("*GiveExpForcesEval*");
                TFaction& lender = get ? *receiver : *sender;
                TFaction& asker = get ? *sender : *receiver;
                const int32_t amount = lender.GetExpForcesPower(&asker, naval);
                adequate =
                    lender.CanGiveExpForce(&asker, naval ? 2 : 0, amount, 50, naval ? 0 : 98304);
            }
            if (!adequate) {
                refuse("because Exp Forces/Fleets inadequacy");
                continue;
            }
        }
        // Two offers of peace crossed: the sender has already accepted
        // this faction's own, which ends the war; a second peace would
        // find no war to end.
        if (def->HasAttribute("*Peace*") && peaceAgreedBy(*sender, faction)) {
            refuse("because a peace between us is already agreed");
            continue;
        }
        if (faction.GetKind() == 1 && faction.IsSubduedMinorOf(nullptr) &&
            !faction.IsSubduedMinorOf(sender)) {
            refuse("because Satellite");
            continue;
        }
        std::string note;
        const std::optional<int32_t> chance = GetAcceptChance(view, d, note);
        // The note only feeds the log; the state stays as it was.
        if (!chance) {
            if (!note.empty()) AILog({"Autoreject", note});
            continue;
        }
        const std::string category = def->GetMainAttribute();
        const std::string tag = sender->GetTag();
        // A percentage on the chance, where 100 changes nothing.
        int32_t bias = 100;
        if (category.empty()) {
            bias = faction.AIGuide.GetDiploRelBias(tag);
        } else {
            bias = faction.AIGuide.GetDiploItemBias(tag, category);
            // A peace without a bias of its own falls back on the military one, which may only
            // lower the chance: 60 is taken as it is, 140 is cut to 100.
            if (bias == 100 && category == "*Peace*")
                bias = std::min(faction.AIGuide.GetDiploItemBias(tag, "*Military*"), 100);
        }
        // A chance of 40 with a bias of 150 becomes 60; the clamp keeps a strong bias from passing
        // 100.
        const int32_t final =
            std::clamp(RandomRound(static_cast<double>(*chance) * bias / 100.0), 0, 100);
        const int32_t roll = Dice(100);
        AILog({"Modified Chance after bias vs nation", final, "%", "rolled", roll});
        if (final >= roll) {
            d.State = dsYes;
            d.AskedMargin = d.OfferedMargin;
            AILog({"Accepted!"});
        } else if (rel > 0 || roll <= 3 * final) {
            // A refusal is sent if relations are above 0 or the roll missed by no more than three
            // times the chance. At 20, rolls from 21 to 60 are refused; above that, a sender with
            // relations of 0 or less gets no reply and the state is not touched.
            d.State = dsNo;
            AILog({"Refused!"});
        } else {
            AILog({"Refused and we don't reply because we really hate you!"});
        }
    }
}
