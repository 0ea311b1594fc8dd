// The diplomatic options a faction may send to another, and the proposals
// it has in flight. Each option passes or fails a fixed series of tests:
// its own limits (kind, rulers, relationship, tags, the war score window,
// required and forbidden attributes) and the state of the pair (what was
// already exchanged, casus belli, subdued and restricted minors).
#include <algorithm>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"

namespace {

// True when the list holds this option from sender to receiver, in that direction only. A null
// list counts as empty, and the object passed as ignore is skipped by address, so an order being
// rechecked does not match itself.
bool listHolds(const TDiploObjectList* list, const TFaction* sender, const TFaction* receiver,
               int32_t option, const TDiploObject* ignore = nullptr) {
    for (int32_t i = 0; list && i < list->GetCount(); ++i) {
        const TDiploObject* o = list->Get(i);
        if (o != ignore && o->OptionUID == option && o->SenderUID == sender->GetUID() &&
            o->ReceiverUID == receiver->GetUID())
            return true;
    }
    return false;
}

// An item of the pair meets "name level" when its option has the attribute
// at that level or higher.
bool pairMeets(const std::vector<TDiploObject*>& items, const std::string& name, int32_t level) {
    // A required level of 0 or less is raised to 1, so an attribute at level 0 never satisfies it.
    // Items whose definition cannot be found are passed over.
    for (const TDiploObject* o : items)
        if (const TDiplomacyDef* d = o->GetDefinition();
            d && d->GetAttributeLevel(name) >= std::max(1, level))
            return true;
    return false;
}

}  // namespace

// Matches whole words only: a word is a run of ASCII letters, digits and underscores, and anything
// else separates. In "FRA, PRU2" the tag "FRA" is found and "PRU" is not. Case counts.
bool IsTagListed(std::string_view list, std::string_view tag) {
    // Trailing separators leave an empty last word below, which would equal an empty tag.
    if (tag.empty()) return false;
    const auto inTag = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_';
    };
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && !inTag(list[i])) ++i;
        const size_t start = i;
        while (i < list.size() && inTag(list[i])) ++i;
        if (list.substr(start, i - start) == tag) return true;
    }
    return false;
}

// Returns 0 when the option may be sent, otherwise the number of the first test that failed. 1
// covers a missing target, the wrong kind or an option already in force, and leaves the reason
// empty; 2 to 19 come with a reason. Callers compare these numbers, so a test added in the middle
// shifts their meaning.
int32_t TFaction::CheckDiploOption(const TFaction* target, const TDiplomacyDef& d,
                                   int32_t requestedKind, std::string& reason,
                                   const TDiploObject* proposal) {
    reason.clear();
    if (!target) return 1;
    const TDiploObjectList* global = Game ? Game->DiploObjects.get() : nullptr;
    std::vector<TDiploObject*> pair;
    if (global) global->FetchDiploObjectsBiDir(this, target, true, pair);
    // 1: the kind, and what already stands between the two.
    if (d.Kind == 3 || (d.Kind != 2 && d.Kind != requestedKind)) return 1;
    // An option we already sent blocks a second one. One we received blocks ours only when the
    // option is not bidirectional.
    for (const TDiploObject* o : pair)
        if (o->OptionUID == d.UID &&
            (o->SenderUID == GetUID() || (o->ReceiverUID == GetUID() && !d.Bidirectional)))
            return 1;
    struct Test {
        bool fails;
        const char* reason;
    };
    const TDiploObject* war = GetWarObject(target);
    // Without a war the score is a placeholder 0; the two war score tests check the war pointer
    // first, so it is never compared.
    const int32_t score = war ? war->GetWarScore(this) : 0;
    // The position in this table gives the code: eleven rows yield 2 to 12. Every row is evaluated
    // while the table is built, even after a failing one, so each expression must be valid on its
    // own.
    const Test tests[] = {
        {listHolds(DiploOutgoing.get(), this, target, d.UID, proposal),
         "Skipped: Already sent this turn."},
        {listHolds(target->DiploIncoming.get(), this, target, d.UID),
         "Skipped: Already sent last turn - waiting for reply."},
        {!d.Bidirectional && listHolds(DiploIncoming.get(), target, this, d.UID),
         "Skipped: Already in our list of reply-to-do this turn and one allowed per couple of "
         "faction."},
        {Rulers.GetImperialism() < d.MinImperialism,
         "Skipped: Imperialism of faction ruler too low."},
        {Rulers.GetDiplomacy() < d.MinDiplomacy, "Skipped: Diplomacy of faction ruler too low."},
        {Rulers.GetAdministration() < d.MinAdministration,
         "Skipped: Administration of faction ruler too low."},
        {GetRelationship(target, false) < d.MinRelSecure,
         "Skipped: Relationship with target too low."},
        {!d.MustBeThisFacTag.empty() && !IsTagListed(d.MustBeThisFacTag, GetTag()),
         "Skipped: The faction tag is not allowed."},
        {!d.MustNotBeThisFacTag.empty() && IsTagListed(d.MustNotBeThisFacTag, GetTag()),
         "Skipped: The faction tag is not allowed."},
        {war && score < d.MinWarscore,
         "Skipped: Warscore of current war too low (and there is a war)."},
        {war && score > d.MaxWarscore,
         "Skipped: Warscore of current war too high (and there is a war)."},
    };
    // The first failing row wins, as with the relationship row at index 6, which returns 8.
    for (size_t i = 0; i < std::size(tests); ++i)
        if (tests[i].fails) {
            reason = tests[i].reason;
            return static_cast<int32_t>(i) + 2;
        }
    // Each required attribute may be met by a different item of the pair, but all of them must be
    // met.
    for (int32_t i = 0; i < d.GetMustHaveCount(); ++i)
        if (!pairMeets(pair, d.GetMustHaveName(i), d.GetMustHaveLevel(i))) {
            reason = "Skipped: MustHaveAttribs";
            return 13;
        }
    // Here a single match anywhere among the pair's items is enough to refuse.
    for (int32_t i = 0; i < d.GetMustNotHaveCount(); ++i)
        if (pairMeets(pair, d.GetMustNotHaveName(i), d.GetMustNotHaveLevel(i))) {
            reason = "Skipped: MustNotHaveAttribs";
            return 14;
        }
    const bool targetTribal = target->GetKind() == 3;
    const bool minorOfMajor = target->GetKind() == 1 && GetKind() == 0;
    // A casus belli is not asked for against a target of kind 3, nor when a faction of kind 0
    // declares on one of kind 1. The same two cases refuse a "*CB*" option further down, as it
    // would serve no purpose there.
    if (d.HasAttribute("*DOW*") && !targetTribal && !minorOfMajor && !HasCBAgainst(target)) {
        reason = "Skipped: Has DOW attribute and lacks CB";
        return 15;
    }
    if (d.HasAttribute("*DOW*") && target->GetKind() == 1) {
        std::vector<TFaction*> allies;
        target->GetMilitaryAllies(allies);
        // An ally blocks the declaration only if it is human or major and also holds the peace
        // attribute with us; either alone does not.
        for (const TFaction* a : allies)
            if (a->IsHumanOrMajor() && a->HasTreatyAttribWith(this, "*PeaceIE*", true, 1)) {
                reason =
                    "Skipped: Can't DOW a target which is a minor allied to a major, and this "
                    "major has a peace IE with us.";
                return 16;
            }
    }
    if (d.HasAttribute("*CB*") && (targetTribal || minorOfMajor)) {
        reason = "Skipped: Has CB attribute and is not needed against target.";
        return 17;
    }
    // A minor subdued by this very faction passes, so its overlord can still deal with it.
    if (target->IsSubduedMinorOf(nullptr) && !target->IsSubduedMinorOf(this)) {
        reason =
            "Skipped: Target is a subdued minor (actual vassal/satellite) and we are not the one "
            "with mil treaty.";
        return 18;
    }
    if (d.HasAttribute("*Military*")) {
        const TFactionDef* def = target->GetDefinition();
        // An empty OnlySatellite list means no restriction, so it must be tested before the tag
        // lookup, which would find nothing in it.
        if (def && !def->OnlySatellite.empty() && !IsTagListed(def->OnlySatellite, GetTag())) {
            reason =
                "Skipped: Target is a minor with restrictions on who can ask for a mil treaty "
                "with them.";
            return 19;
        }
    }
    return 0;
}

// Fills out with the definitions that pass, in database order. The pointers belong to the game
// database. A null target gives an empty list.
void TFaction::GetAvailableDiploObjects(const TFaction* target, int32_t requestedKind,
                                        std::vector<const TDiplomacyDef*>& out) {
    out.clear();
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    for (int32_t i = 0; defs && target && i < defs->Count(); ++i) {
        const TDiplomacyDef* d = defs->At(i);
        if (!d) continue;
        std::string reason;
        const int32_t failed = CheckDiploOption(target, *d, requestedKind, reason);
        // Code 1 is dropped without a log line, since it covers options that do not apply at all;
        // every other outcome is logged with its reason.
        if (failed == 1) continue;
        if (failed == 0) {
            out.push_back(d);
            reason = "*** Adding DI ***";
        }
        TDiplomacy::DiploLog({"GetAvailableDiploObjects:", "Sender:", GetName(),
                              "Receiver:", target->GetName(), "DD:", d->UID, d->Name, reason},
                             lsInfo, false);
    }
}

// Gathers proposals still in our outgoing list and those already delivered to other factions'
// incoming lists. The pointers stay owned by those lists, so they must not be kept once the lists
// change.
int32_t TFaction::GetProposalsInFlight(std::vector<TDiploObject*>& out) const {
    out.clear();
    for (int32_t i = 0; DiploOutgoing && i < DiploOutgoing->GetCount(); ++i)
        out.push_back(DiploOutgoing->Get(i));
    for (int32_t f = 0; Owner && f < Owner->Count(); ++f) {
        const TFaction* other = Owner->Get(f);
        if (other == this || !other->DiploIncoming) continue;
        for (int32_t i = 0; i < other->DiploIncoming->GetCount(); ++i)
            if (TDiploObject* o = other->DiploIncoming->Get(i); o->SenderUID == GetUID())
                out.push_back(o);
    }
    return static_cast<int32_t>(out.size());
}

// Rechecks each outgoing order against the current state, deletes refused ones and stamps the
// terms on those that stay.
void TFaction::CheckOrderedProposals() {
    if (!DiploOutgoing || !Game) return;
    const int32_t turn = Game->Turn;
    // Runs backwards because Delete shifts later entries down. Of two identical orders, the later
    // finds the earlier and is refused; the earlier then stands alone and can pass.
    for (int32_t i = DiploOutgoing->GetCount() - 1; i >= 0; --i) {
        TDiploObject* o = DiploOutgoing->Get(i);
        const TDiplomacyDef* d = o->GetDefinition();
        TFaction* target = o->GetReceiver();
        std::string reason = "Unknown option or receiver.";
        // Passing the option's own kind makes the kind test refuse only kind 3. Passing o keeps
        // the order from counting as its own duplicate.
        const int32_t failed = d && target ? CheckDiploOption(target, *d, d->Kind, reason, o) : 1;
        if (failed >= 1 && failed <= 15) {
            AddToLog({"TFaction.CheckOrderedProposals", "Faction (UID, Name):", GetUID(), GetName(),
                      "Diplomatic proposal refused:", o->Name, reason},
                     lsError, loPadFirst, HostChannel);
            DiploOutgoing->Delete(i);
            continue;
        }
        // The turns and the war score are the game's, never the file's: a
        // forged score would buy any terms.
        o->StartTurn = turn;
        // Turn 40 with a duration of 12 ends on turn 52; the saturating sum keeps a huge duration
        // from wrapping to a past turn.
        o->EndTurn = SaturatingAdd(turn, d->DIDuration);
        const TDiploObject* war = GetWarObject(target);
        o->WarScore = war ? war->GetWarScore(this) : 0;
    }
}
