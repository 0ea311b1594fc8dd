// What an object does to the world when it takes effect (ApplyGameEffects):
// victory points and relations, the options it adds and removes, its
// script, a peace with its terms, a war with the casus belli of the
// target's friends, expeditionary forces and synchronised alliances.
#include "factionmods/UDiplomacy.h"

#include <algorithm>

#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UDefList.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UScriptService.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The same marker opens and closes one record, so the reader of a list takes the markers in pairs.
// A text field that contained it would break the pairing.
constexpr const char* Marker = "#DO#";

// An empty text is written as NULL so that the field is visibly filled in the saved record.
// emptyIfNull turns it back, which means that a text consisting of just NULL also reads back as
// empty.
std::string nullIfEmpty(const std::string& t) {
    return t.empty() ? std::string("NULL") : t;
}

std::string emptyIfNull(std::string_view t) {
    return t == "NULL" ? std::string() : std::string(t);
}

// The text between the first and the second occurrence of the tag (no
// case); false when the tag does not stand twice.
bool termText(const std::string& terms, const char* tag, std::string& out) {
    const std::string_view t(tag);
    const size_t first = plat::findText(terms, t);
    if (first == std::string::npos) return false;
    // The second search starts behind the first tag, otherwise it would find the same place again.
    // For "*AskClaim*12&15*AskClaim*" the tag has 10 characters, first is 0 and second is 15, so
    // out gets the 5 characters "12&15".
    const size_t second = plat::findText(terms, t, first + t.size());
    if (second == std::string::npos) return false;
    out = terms.substr(first + t.size(), second - first - t.size());
    return true;
}

// Term and crisis texts are read leniently: a piece that is no number counts as 0 instead of
// rejecting the whole text. Callers therefore can't tell a written 0 from a broken piece.
int32_t intOrZero(std::string_view text) {
    int32_t v = 0;
    return StrToIntChecked(plat::trim(text), v, 0) ? v : 0;
}

// Packs two numbers into one map key, a in the upper half and b in the lower. The detour over
// uint32_t keeps a negative b from spreading its sign bits over a. The order counts: (1, 2) and
// (2, 1) give different keys, so a caller that wants one entry per unordered pair must sort the
// two first. AnyCarries also uses it for a faction and a level.
uint64_t pairKey(int32_t a, int32_t b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// The messages of a request coming into force or being answered: category
// 7, no region, the first two texts empty.
constexpr int32_t diploCategory = 7;

// A side that can't be found is passed over, because the sides are looked up again after the
// effects and may then be null.
void tellSide(TFaction* faction, const char* key, const std::string& text3,
              const std::string& text4) {
    if (faction) faction->Events.MakeTextEvent(key, -1, diploCategory, "", "", text3, text4);
}

// To every faction, or to all but the two sides.
void tellMany(const TFactions* all, const char* key, const TFaction* leftOut1,
              const TFaction* leftOut2, const std::string& text2, const std::string& text3,
              const std::string& text4) {
    if (!all) return;
    for (int32_t i = 0; i < all->Count(); ++i) {
        TFaction* f = all->Get(i);
        // A null leftOut1 or leftOut2 excludes nobody, which is how a declaration of war reaches
        // the two sides as well.
        if (!f || (leftOut1 && f == leftOut1) || (leftOut2 && f == leftOut2)) continue;
        f->Events.MakeTextEvent(key, -1, diploCategory, "", text2, text3, text4);
    }
}

}  // namespace

// Assigning a fresh record resets all fields to their defaults. ProcessDiploRequest relies on it
// so that its caller sees a blank record when nothing came of the request.
void InitDiploObjectStruc(TDiploObjectStruc& record) {
    record = TDiploObjectStruc{};
}

// ---------------------------------------------------------------------------
// TDiploObject

TDiploObject::TDiploObject(TDiploObjectList* owner) : Owner(owner) {}

// Takes over the whole record but not Name, which is no part of it and is set from the definition
// elsewhere. A field added to the record must be added here, in ToStruc, in Serialize and in
// UnSerialize.
void TDiploObject::AssignStruc(const TDiploObjectStruc& r) {
    SenderUID = r.SenderUID;
    ReceiverUID = r.ReceiverUID;
    StartTurn = r.StartTurn;
    EndTurn = r.EndTurn;
    OptionUID = r.OptionUID;
    State = r.State;
    Spare = r.Spare;
    OfferedMargin = r.OfferedMargin;
    AskedMargin = r.AskedMargin;
    WarScore = r.WarScore;
    StakeKind = r.StakeKind;
    Stake = r.Stake;
    CrisisItem = r.CrisisItem;
    Spare2 = r.Spare2;
    Spare3 = r.Spare3;
    Spare4 = r.Spare4;
    PartyText = r.PartyText;
    RoundText = r.RoundText;
    TermsText = r.TermsText;
    CrisisStatusText = r.CrisisStatusText;
    // The UIDs may have changed, so the remembered factions are dropped and looked up again on the
    // next call of GetSender or GetReceiver. Writing SenderUID or ReceiverUID directly would leave
    // the old faction in use.
    senderFound_ = receiverFound_ = false;
    sender_ = receiver_ = nullptr;
    // An object already in its list must be sorted into the lookup anew, as its sender or option
    // may differ now. While AddByStruc is still filling a new object, it isn't in the list yet and
    // Add does this work later.
    if (Owner && Owner->IndexOf(this) >= 0) Owner->reenter(this);
}

TDiploObjectStruc TDiploObject::ToStruc() const {
    TDiploObjectStruc r;
    r.SenderUID = SenderUID;
    r.ReceiverUID = ReceiverUID;
    r.StartTurn = StartTurn;
    r.EndTurn = EndTurn;
    r.OptionUID = OptionUID;
    r.State = State;
    r.Spare = Spare;
    r.OfferedMargin = OfferedMargin;
    r.AskedMargin = AskedMargin;
    r.WarScore = WarScore;
    r.StakeKind = StakeKind;
    r.Stake = Stake;
    r.CrisisItem = CrisisItem;
    r.Spare2 = Spare2;
    r.Spare3 = Spare3;
    r.Spare4 = Spare4;
    r.PartyText = PartyText;
    r.RoundText = RoundText;
    r.TermsText = TermsText;
    r.CrisisStatusText = CrisisStatusText;
    return r;
}

// Writes 16 numbers and then 4 texts, each ended by a bar, between two markers. The order is the
// file format and must stay the same as the slots in UnSerialize. The texts are not escaped, so
// they must not contain a bar.
std::string TDiploObject::Serialize() const {
    std::string out(Marker);
    for (int32_t v :
         {SenderUID, ReceiverUID, StartTurn, EndTurn, OptionUID, State, Spare, OfferedMargin,
          AskedMargin, WarScore, StakeKind, Stake, CrisisItem, Spare2, Spare3, Spare4}) {
        out += std::to_string(v);
        out += '|';
    }
    for (const std::string* t : {&PartyText, &RoundText, &TermsText, &CrisisStatusText}) {
        out += nullIfEmpty(*t);
        out += '|';
    }
    out += Marker;
    return out;
}

// Expects the text between the markers, without the markers themselves. The fields are read into a
// local record first, so a wrong count or a bad number leaves the object as it was.
bool TDiploObject::UnSerialize(const std::string& text) {
    const std::vector<std::string_view> f = SplitFieldsEach(text, '|');
    std::array<int32_t, 16> ints{};
    bool ok = f.size() == 20;
    // Once one number fails, ok ends the loop and keeps the later fields from being read. If the
    // count was wrong, the loop doesn't start, so f[i] stays within bounds.
    for (size_t i = 0; ok && i < 16; ++i) ok = StrToIntChecked(std::string(f[i]), ints[i], NoValue);
    if (!ok) {
        AddToLog(
            {"TDiploObject.UnSerialize",
             "Unable to unserialize the item (wrong number of single elements), string: ", text},
            lsError, loPadFirst, MainChannel);
        return false;
    }
    TDiploObjectStruc r;
    // The pointers stand in the order in which Serialize writes the numbers. Moving one entry
    // would silently swap two fields in saved games.
    int32_t* slots[] = {&r.SenderUID,   &r.ReceiverUID, &r.StartTurn, &r.EndTurn,
                        &r.OptionUID,   &r.State,       &r.Spare,     &r.OfferedMargin,
                        &r.AskedMargin, &r.WarScore,    &r.StakeKind, &r.Stake,
                        &r.CrisisItem,  &r.Spare2,      &r.Spare3,    &r.Spare4};
    for (size_t i = 0; i < 16; ++i) *slots[i] = ints[i];
    r.PartyText = emptyIfNull(f[16]);
    r.RoundText = emptyIfNull(f[17]);
    r.TermsText = emptyIfNull(f[18]);
    r.CrisisStatusText = emptyIfNull(f[19]);
    AssignStruc(r);
    // The name isn't saved, so it comes from the option's definition. Without a definition the old
    // name stays.
    if (const TDiplomacyDef* d = GetDefinition()) Name = d->Name;
    return true;
}

TFactions* TDiploObject::factions() const {
    return Owner ? Owner->Factions() : nullptr;
}

// The lookup is done once and its result kept, even when it is null because no faction has the
// UID. Without a faction list nothing is remembered, so a later call tries again once the object
// has an owner that can supply one.
TFaction* TDiploObject::GetSender() const {
    if (!senderFound_) {
        TFactions* f = factions();
        sender_ = f ? f->GetFactionByUID(SenderUID, false) : nullptr;
        senderFound_ = f != nullptr;
    }
    return sender_;
}

TFaction* TDiploObject::GetReceiver() const {
    if (!receiverFound_) {
        TFactions* f = factions();
        receiver_ = f ? f->GetFactionByUID(ReceiverUID, false) : nullptr;
        receiverFound_ = f != nullptr;
    }
    return receiver_;
}

// Looked up on each call rather than stored, so it follows OptionUID. It is null when the object
// has no owner, the options aren't loaded or the list has no such option; callers have to check.
const TDiplomacyDef* TDiploObject::GetDefinition() const {
    const TDiplomacyDefList* options = Owner ? Owner->Options() : nullptr;
    return options ? options->At(OptionUID) : nullptr;
}

// For a crisis plan, whose sender and receiver may be the same faction, the first test matches and
// that same faction is returned. A faction that is no side, or null, is logged and gives null.
TFaction* TDiploObject::GetOtherSide(const TFaction* faction) const {
    if (faction && faction == GetSender()) return GetReceiver();
    if (faction && faction == GetReceiver()) return GetSender();
    AddToLog({"TDiploObject.GetOtherSide", faction ? faction->GetName() : std::string(),
              "not found in DObj", Name},
             DefCheckSeverity(), loPadFirst, MainChannel);
    return nullptr;
}

// WarScore is stored from the sender's point of view. With a score of 30 the sender gets 30 and
// the receiver -30; a faction that is neither side gets the stored value unchanged.
int32_t TDiploObject::GetWarScore(const TFaction* faction) const {
    return faction && faction == GetReceiver() && faction != GetSender() ? -WarScore : WarScore;
}

// A score of exactly 0 counts as the receiver leading. GetTrailingSide and applyPeace draw the
// line at the same place, and all three must agree on who pays.
TFaction* TDiploObject::GetLeadingSide() const {
    return WarScore > 0 ? GetSender() : GetReceiver();
}

TFaction* TDiploObject::GetTrailingSide() const {
    return WarScore > 0 ? GetReceiver() : GetSender();
}

// One occurrence of the word is enough here, while reading a term's content needs the tag twice. A
// tag without its partner is thus reported as present but yields zeros or an empty list.
bool TDiploObject::HasTerm(const std::string& word) const {
    return plat::findText(TermsText, word) != std::string::npos;
}

// The tag is written before and after the values: 500 in 4 payments gives
// "*AskReparations*500&4*AskReparations*". The text is appended, and the readers take the first
// pair they find, so adding the same term twice leaves the second one unread.
void TDiploObject::AddReparationsTerm(bool ask, int32_t amount, int32_t payments) {
    const char* tag = ask ? "*AskReparations*" : "*GiveReparations*";
    TermsText += tag + std::to_string(amount) + "&" + std::to_string(payments) + tag;
}

void TDiploObject::AddDemobilizeTerm(bool ask, int32_t first, int32_t second) {
    const char* tag = ask ? "*AskToDemobilize*" : "*SelfDemobilize*";
    TermsText += tag + std::to_string(first) + "&" + std::to_string(second) + tag;
}

void TDiploObject::addListTerm(const char* tag, const TIntList& values) {
    // An empty list leaves no trace, so HasTerm stays false for it. Writing two bare tags instead
    // would make an empty demand look like a real one.
    if (values.Count() == 0) return;
    std::string joined;
    for (int32_t i = 0; i < values.Count(); ++i) {
        if (i > 0) joined += '&';
        joined += std::to_string(values.Items(i));
    }
    TermsText += tag + joined + tag;
}

void TDiploObject::AddClaimTerm(bool ask, const TIntList& regions) {
    addListTerm(ask ? "*AskClaim*" : "*GiveClaim*", regions);
}
void TDiploObject::AddColonyTerm(bool ask, const TIntList& areas) {
    addListTerm(ask ? "*AskColony*" : "*GiveColony*", areas);
}
void TDiploObject::AddFreeNationTerm(bool ask, const TIntList& factions) {
    addListTerm(ask ? "*AskFreeNation*" : "*GiveFreeNation*", factions);
}

// The ask form has precedence; the give form is tried when the ask tag doesn't stand twice. Both
// outputs are set to 0 first, so a missing term or a missing second number reads as 0.
void TDiploObject::termPair(const char* askTag, const char* giveTag, int32_t& a, int32_t& b) const {
    a = b = 0;
    std::string v;
    if (!termText(TermsText, askTag, v) && !termText(TermsText, giveTag, v)) return;
    const auto f = SplitFieldsEach(v, '&');
    if (!f.empty()) a = intOrZero(f[0]);
    if (f.size() > 1) b = intOrZero(f[1]);
}

// The list is cleared before the search, so the caller gets an empty list and not its old content
// when there is no such term. Pieces that are no numbers come in as 0 and keep their place.
void TDiploObject::termList(const char* askTag, const char* giveTag, TIntList& list) const {
    list.Clear();
    std::string v;
    if (!termText(TermsText, askTag, v) && !termText(TermsText, giveTag, v)) return;
    for (std::string_view piece : SplitFieldsEach(v, '&')) list.Add(intOrZero(piece));
}

void TDiploObject::GetReparationsTerm(int32_t& amount, int32_t& payments) const {
    termPair("*AskReparations*", "*GiveReparations*", amount, payments);
}
void TDiploObject::GetDemobilizeTerm(int32_t& first, int32_t& second) const {
    termPair("*AskToDemobilize*", "*SelfDemobilize*", first, second);
}
void TDiploObject::GetClaimTerm(TIntList& list) const {
    termList("*AskClaim*", "*GiveClaim*", list);
}
void TDiploObject::GetColonyTerm(TIntList& list) const {
    termList("*AskColony*", "*GiveColony*", list);
}
void TDiploObject::GetFreeNationTerm(TIntList& list) const {
    termList("*AskFreeNation*", "*GiveFreeNation*", list);
}

bool TDiploObject::CanAfford(const TFaction& faction) const {
    const TDiplomacyDef* d = GetDefinition();
    return d && d->CanAfford(faction.GetVP(), faction.GetDiplomats());
}

// Prestige and diplomats stop at 0: with 30 points and a cost of 50 the faction is left with 0,
// not -20. Nothing here checks whether the costs can be met; that is what CanAfford answers
// beforehand.
void TDiploObject::PayCosts(TFaction& faction) const {
    const TDiplomacyDef* d = GetDefinition();
    if (!d) return;
    faction.SetVP(std::max(0, SaturatingAdd(faction.GetVP(), -d->PrestigeCost)));
    faction.SetDiplomats(std::max(0, SaturatingAdd(faction.GetDiplomats(), -d->DiplomatCost)));
}

bool TDiploObject::RollSuccess() const {
    const TDiplomacyDef* d = GetDefinition();
    const TFaction* s = GetSender();
    if (!d || !s) return false;
    // Each weight of the option is multiplied by the sender's matching ruler value and the three
    // are added. Weights 5, 10 and 0 with values 3, 4 and 2 give 15 + 40 + 0 = 55, so the attempt
    // succeeds when Dice(100) comes out below 55. The products are taken in 64 bits so that large
    // table values can't overflow.
    const int64_t chance =
        static_cast<int64_t>(d->SuccessImperialism) * s->Rulers.GetImperialism() +
        static_cast<int64_t>(d->SuccessDiplomacy) * s->Rulers.GetDiplomacy() +
        static_cast<int64_t>(d->SuccessAdministration) * s->Rulers.GetAdministration();
    return Dice(100) < chance;
}

// Prices the terms against the trailing side of the war that is running between the two factions,
// not against this object's own score. Without such a war the result is 0, the same as for a
// proposal without terms.
int32_t TDiploObject::GetTermsWarScoreWorth() const {
    TFaction* s = GetSender();
    TFaction* r = GetReceiver();
    const TDiploObject* war = s && r ? s->GetWarObject(r) : nullptr;
    TFaction* loser = war ? war->GetTrailingSide() : nullptr;
    if (!loser) return 0;
    // The parts are summed in 64 bits and cut to 32 bits at the end, so many expensive regions
    // can't wrap round to a negative price.
    int64_t cost = 0;
    int32_t a = 0, b = 0;
    GetReparationsTerm(a, b);
    cost += loser->GetReparationsWarScoreCost(a, b);
    GetDemobilizeTerm(a, b);
    cost += loser->GetDemobilizeWarScoreCost(a, b);
    TIntList list;
    GetClaimTerm(list);
    // Asked once before the loop, since the answer doesn't change while regions are merely priced.
    const bool ownsAny = loser->HasOwnedRegion();
    for (int32_t i = 0; i < list.Count(); ++i)
        cost += loser->GetRegionWarScoreWorth(list.Items(i), ownsAny, 0);
    GetColonyTerm(list);
    for (int32_t i = 0; i < list.Count(); ++i)
        if (const TArea* area = Areas().At(list.Items(i))) cost += loser->GetRegionsValue(*area);
    GetFreeNationTerm(list);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TFaction* nation =
            factions() ? factions()->GetFactionByUID(list.Items(i), false) : nullptr;
        // A nation without a home region frees nothing and costs nothing.
        if (nation && nation->GetFirstCapitalRegion() >= 0)
            cost += loser->GetFreeNationWarScoreCost(nation);
    }
    return Saturate32(cost);
}

std::string TDiploObject::GetSubProposalsText() const {
    // Here the object's own WarScore decides, not the one of the war. With a positive score the
    // sender is winning and the receiver gives; at 0 or below the sender gives. The name is used
    // in all lines that follow.
    const TFaction* giver = WarScore <= 0 ? GetSender() : GetReceiver();
    const std::string name = giver ? giver->GetName() : std::string();
    std::string text;
    auto line = [&](const char* key, const std::vector<std::string>& values) {
        // Each line ends with the single byte 0xA7 instead of a line break, including the last
        // one.
        text += ReplaceMarkers(Localize(key), values) + "\xA7";
    };
    int32_t a = 0, b = 0;
    if (HasTerm("*AskReparations*") || HasTerm("*GiveReparations*")) {
        GetReparationsTerm(a, b);
        line("strDiploProposalReparations", {name, std::to_string(a), std::to_string(b)});
    }
    if (HasTerm("*AskToDemobilize*") || HasTerm("*SelfDemobilize*")) {
        GetDemobilizeTerm(a, b);
        line("strDiploProposalDemobilize", {name, std::to_string(a), std::to_string(b)});
    }
    TIntList list;
    GetClaimTerm(list);
    for (int32_t i = 0; i < list.Count(); ++i) {
        // A UID in the terms may name nothing that exists. The line is still written, with an
        // empty name, so the number of lines matches the number of entries.
        const TRegionDef* region = RegionDefs().At(list.Items(i));
        line("strDiploProposalCedeRegion", {name, region ? region->Name : std::string()});
    }
    GetColonyTerm(list);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TArea* area = Areas().At(list.Items(i));
        line("strDiploProposalColony", {name, area ? area->Name : std::string()});
    }
    GetFreeNationTerm(list);
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TFaction* nation =
            factions() ? factions()->GetFactionByUID(list.Items(i), false) : nullptr;
        line("strDiploProposalLiberateNation", {name, nation ? nation->GetName() : std::string()});
    }
    return text;
}

// States without a text of their own, such as the crisis states, get the general word for unknown.
std::string DiploRequestStateText(int32_t state) {
    switch (state) {
        case dsNew:
            return Localize("strDiploRequestNew");
        case dsYes:
            return Localize("strDiploRequestAnsweredYes");
        case dsNo:
            return Localize("strDiploRequestAnsweredNo");
        case dsInEffect:
            return Localize("strDiploTreatyInEffect");
        case dsNotAnswered:
            return Localize("strDiploRequestNotAnswered");
        default:
            return LocStrings()[TLocStrings::strUnknown];
    }
}

// Tells how much of the war score is left once the terms are paid. The price moves the score
// towards 0 from either side: 40 with terms worth 25 leaves 15, and -40 leaves -15. A changed sign
// means that the terms cost more than the war has earned. Without a war the result is 0.
int32_t TDiploObject::GetPeaceBalance() const {
    TFaction* s = GetSender();
    TFaction* r = GetReceiver();
    const TDiploObject* war = s && r ? s->GetWarObject(r) : nullptr;
    if (!war || !war->GetTrailingSide()) return 0;
    const int64_t cost = GetTermsWarScoreWorth();
    const int32_t w = war->WarScore;
    return Saturate32(w > 0 ? static_cast<int64_t>(w) - cost : static_cast<int64_t>(w) + cost);
}

// For a crisis TermsText holds these four numbers instead of peace terms, and any earlier content
// is replaced. Dominance is written before justCause although the parameters come the other way
// round: the arguments 1, 2, 3, 4 give "1&2&4&3".
void TDiploObject::SetCrisisNumbers(int32_t stash, int32_t intensity, int32_t justCause,
                                    int32_t dominance) {
    TermsText = std::to_string(stash) + "&" + std::to_string(intensity) + "&" +
                std::to_string(dominance) + "&" + std::to_string(justCause);
}

void TDiploObject::GetCrisisNumbers(int32_t& stash, int32_t& intensity, int32_t& justCause,
                                    int32_t& dominance) const {
    const auto f = SplitFieldsEach(TermsText, '&');
    // Reads a missing number as 0, so an empty or shortened text gives zeros rather than an access
    // beyond the fields.
    auto at = [&f](size_t i) { return i < f.size() ? intOrZero(f[i]) : 0; };
    stash = at(0);
    intensity = at(1);
    dominance = at(2);
    justCause = at(3);
}

// Rounds are counted from 1, and each stands between two "#CRS#" tags in RoundText. The loop walks
// over the pairs until it reaches the n-th one. The record is left untouched when the round
// doesn't exist, so the result has to be checked before the record is used.
bool TDiploObject::GetCrisisRound(int32_t n, TCrisisRoundSave& record) const {
    if (n < 1) return false;
    const std::string_view tag = "#CRS#";
    size_t pos = 0;
    for (int32_t k = 1;; ++k) {
        const size_t a = RoundText.find(tag, pos);
        if (a == std::string::npos) return false;
        const size_t b = RoundText.find(tag, a + tag.size());
        if (b == std::string::npos) return false;
        if (k == n) {
            const std::string body = RoundText.substr(a + tag.size(), b - a - tag.size());
            const auto f = SplitFieldsEach(body, '&');
            record = TCrisisRoundSave{};
            // The fields 0 to 12 go to Ints, 13 and 14 to Ints2, and 15 to 26 to Texts. The record
            // was reset just before, so a body with fewer fields leaves the rest at their
            // defaults.
            for (size_t i = 0; i < 13 && i < f.size(); ++i) record.Ints[i] = intOrZero(f[i]);
            for (size_t i = 0; i < 2 && 13 + i < f.size(); ++i)
                record.Ints2[i] = intOrZero(f[13 + i]);
            for (size_t i = 0; i < 12 && 15 + i < f.size(); ++i)
                record.Texts[i] = std::string(f[15 + i]);
            return true;
        }
        // Continuing behind the closing tag keeps the tags paired. Starting at the closing tag
        // would take it for the opening of the next round.
        pos = b + tag.size();
    }
}

// The status text is a list parted by '&': field 0 is this number, field 1 a text, field 2 may be
// "DOW", field 3 may be "STAKE", and the entries begin at field 5. The methods below share this
// layout and split the text anew on each call.
int32_t TDiploObject::GetCrisisStatusNumber() const {
    const auto f = SplitFieldsEach(CrisisStatusText, '&');
    return f.empty() ? 0 : intOrZero(f[0]);
}

std::string TDiploObject::GetCrisisStatusText() const {
    const auto f = SplitFieldsEach(CrisisStatusText, '&');
    return f.size() > 1 ? std::string(f[1]) : std::string();
}

bool TDiploObject::IsCrisisWar() const {
    const auto f = SplitFieldsEach(CrisisStatusText, '&');
    return f.size() > 2 && f[2] == "DOW";
}

bool TDiploObject::IsCrisisStakeSet() const {
    const auto f = SplitFieldsEach(CrisisStatusText, '&');
    return f.size() > 3 && f[3] == "STAKE";
}

void TDiploObject::GetCrisisStatusEntry(int32_t n, std::string& name, int32_t& value) const {
    const auto f = SplitFieldsEach(CrisisStatusText, '&');
    // Entries are counted from 0 and start at field 5, so entry 0 needs at least 6 fields. The
    // test for a negative n has to come first, because the cast to size_t would turn it into a
    // huge number. When there is no such entry, name and value keep what the caller put in.
    if (n < 0 || static_cast<size_t>(n) + 6 > f.size()) return;
    const std::string entry(f[static_cast<size_t>(n) + 5]);
    // An entry is a name and a number parted by the first blank: "FRA 12" gives the name FRA and
    // the value 12. Without a blank the whole entry is the name and the value is 0.
    const size_t blank = entry.find(' ');
    name = entry.substr(0, blank);
    value = blank == std::string::npos ? 0 : intOrZero(std::string_view(entry).substr(blank + 1));
}

// PartyText is read here as up to six faction tags, counted from 0. GetPlannedMove reads the same
// field as option numbers counted from 1, so which of the two makes sense depends on what was
// stored in the object.
TFaction* TDiploObject::GetThirdParty(int32_t index) const {
    if (index < 0 || index >= 6) return nullptr;
    const auto f = SplitFieldsEach(PartyText, '&');
    if (static_cast<size_t>(index) >= f.size() || !factions()) return nullptr;
    return factions()->GetFactionByTag(std::string(f[static_cast<size_t>(index)]), false);
}

bool TDiploObject::IsThirdParty(const TFaction* faction) const {
    // The check for null is needed because GetThirdParty returns null for an unfilled place.
    // Without it a null faction would match the first empty place and count as a party.
    if (!faction) return false;
    for (int32_t i = 0; i < 6; ++i)
        if (GetThirdParty(i) == faction) return true;
    return false;
}

const TDiplomacyDef* TDiploObject::GetPlannedMove(int32_t n) const {
    const auto f = SplitFieldsEach(PartyText, '&');
    if (n < 1 || static_cast<size_t>(n) > f.size()) return nullptr;
    int32_t uid = 0;
    // A piece that is no number is refused here and not read as 0, since 0 is a possible index
    // into the options and would name a real move.
    if (!StrToIntChecked(plat::trim(f[static_cast<size_t>(n) - 1]), uid, 0) || uid < 0)
        return nullptr;
    const TDiplomacyDefList* options = Owner ? Owner->Options() : nullptr;
    return options ? options->At(uid) : nullptr;
}

bool TDiploObject::TriggerScript(const std::string& scriptFile, const std::string& eventName,
                                 TFaction* receiver, TFaction* sender, TGameSim* game) const {
    // The script runs in the name of the sender, at the sender's capital region, and learns the
    // receiver through the extra tag YYY. Both sides are therefore required, and the run is
    // refused before anything is set up when one is missing.
    if (!sender || !receiver) return false;
    TDefScriptRun run;
    run.Caller = "TDiploObject.TriggerScript";
    run.Game = game;
    run.Faction = sender;
    run.RegionUID = sender->GetCapitalRegion();
    run.ScriptFile = scriptFile;
    run.EventName = eventName;
    run.ReportName = Name;
    run.ExtraTags = {{"YYY", receiver->GetTag()}};
    return TriggerDefScript(run);
}

void TDiploObject::ApplyGameEffects(TDiploObjectList& list) {
    // The effects change the whole world, so they may run just on a list that has a lookup and
    // belongs to no single faction. A faction's own list of proposals is turned away with a log
    // entry and no change.
    if (!list.UsesLookup() || list.OwnerFaction != nullptr) {
        AddToLog({"TDiploObject.ApplyGameEffects",
                  "Apply Game Effects should only be used by the GameSim List"},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    std::string step = "Init";
    GuardedVoid("TDiploObject.ApplyGameEffects", 0, [&] {
        TFaction* s = GetSender();
        TFaction* r = GetReceiver();
        const TDiplomacyDef* d = GetDefinition();
        if (!s || !r || !d) return;
        const int32_t turn = list.CurrentTurn();
        // 1-2. Prestige and the first relationship change.
        s->SetVP(SaturatingAdd(s->GetVP(), d->PrestigeChgSuccess));
        r->SetVP(SaturatingAdd(r->GetVP(), d->PrestigeChgSuccess));
        // The change is kept in hundredths, so 250 is handed to RandomRound as 2.5. The division
        // has to be by 100.0, as a whole-number division would lose the fraction before it can be
        // rounded.
        if (d->RelChangeInitial != 0)
            s->AlterRelationshipWithFaction(r, RandomRound(d->RelChangeInitial / 100.0), true);
        // 3. Added options: at most one, since the first one added carries
        // one of the attributes.
        step = "AddByAttribs " + d->Name;
        const TDiplomacyDefList* options = list.Options();
        if (!d->AddByAttribs.empty() && options) {
            for (int32_t uid = 0; uid < options->Count(); ++uid) {
                const TDiplomacyDef* o = options->At(uid);
                // An option is a candidate as soon as it carries one of the wanted attributes. It
                // is left out when the two factions already have an object with such an attribute:
                // for a reciprocal option in either direction, for others just from sender to
                // receiver.
                if (!o || !o->HasAnyAttribute(d->AddByAttribs)) continue;
                std::vector<TDiploObject*> found;
                const int32_t n =
                    o->Reciprocal
                        ? list.FetchDiploObjectsBiDirAttribs(s, r, true, found, d->AddByAttribs)
                        : list.FetchDiploObjectsUniDirAttribs(s, r, true, found, d->AddByAttribs);
                if (n > 0) continue;
                TDiploObjectStruc rec;
                rec.SenderUID = s->GetUID();
                rec.ReceiverUID = r->GetUID();
                rec.StartTurn = turn;
                // The sum is cut off at the largest number, so a very long duration doesn't wrap
                // round to an end in the past.
                rec.EndTurn = SaturatingAdd(turn, o->DIDuration);
                rec.OptionUID = uid;
                rec.State = dsInEffect;
                TDiploObject* added = list.AddByStruc(rec);
                if (!added) continue;
                added->Name = o->Name;
                AddToLog({"TDiploObject.ApplyGameEffects", "Adding", added->Name, "between",
                          s->GetName(), r->GetName()},
                         lsInfo, loPadFirst, HostChannel);
                // The terms and the score are handed over before the added object takes effect,
                // because its own peace step reads them. Afterwards they are cleared here, so that
                // the steps below don't apply the same terms a second time.
                added->TermsText = TermsText;
                added->WarScore = WarScore;
                // The added object runs through the same steps, including options that it adds in
                // turn. It is already in the list at this point, so the search for existing
                // attributes finds it.
                added->ApplyGameEffects(list);
                TermsText.clear();
                WarScore = 0;
            }
        }
        // 4. Script.
        if (!d->ScriptName.empty())
            TriggerScript(d->ScriptFileName, d->ScriptName, r, s, list.Game);
        // 5-6. Peace and its terms.
        if (d->HasAttribute("*PeaceIE*")) {
            step = "Peace effects " + d->Name;
            // A peace that fails ends the effects here: no options are removed and none of the
            // later steps run. The prestige, the added option and the script from the steps above
            // have already happened and aren't taken back.
            if (!applyPeace(list, *s, *r, *d, step)) return;
        } else if (HasTerm("*GiveReparations*") || HasTerm("*SelfDemobilize*")) {
            // The give forms are examined without a war: their checks
            // fail and stop the effects.
            int32_t w = WarScore;
            if (!applyPayTerms(*s, *r, *d, nullptr, nullptr, w, step)) return;
        }
        // 7. Removed options.
        if (!d->RemByAttribs.empty()) {
            step = "RemByAttribs " + d->Name;
            std::vector<TDiploObject*> found;
            // The search is finished before anything is removed. Taking objects out while walking
            // the list itself would shift the places.
            list.FetchDiploObjectsBiDirAttribs(s, r, true, found, d->RemByAttribs);
            for (auto it = found.rbegin(); it != found.rend(); ++it) {
                TDiploObject* o = *it;
                // The acting object may carry one of the attributes itself and must survive, as
                // its effects are still running. IndexOf compares addresses without touching the
                // object, so it also sorts out an entry that has left the list in the meantime.
                if (o == this || list.IndexOf(o) < 0) continue;
                AddToLog({"TDiploObject.ApplyGameEffects", "Removing", o->Name, "between",
                          o->GetSender() ? o->GetSender()->GetName() : std::string(),
                          o->GetReceiver() ? o->GetReceiver()->GetName() : std::string()},
                         lsInfo, loPadFirst, HostChannel);
                // The messages come before the removal, because RemoveAndPay destroys the object
                // and its name with it.
                s->Events.MakeTextEvent("strDiploObjIEDeprecated", -1, 7, "", "", o->Name,
                                        r->GetName());
                r->Events.MakeTextEvent("strDiploObjIEDeprecated", -1, 7, "", "", o->Name,
                                        s->GetName());
                // The sender of the acting object pays the costs of the removed option, whichever
                // of the two had proposed it.
                list.RemoveAndPay(s, o, true);
            }
        }
        // 8. War: the declaration's marks and the casus belli of the
        // target's supporters and allies.
        if (d->HasAttribute("*DOW*")) {
            step = "War effects " + d->Name;
            // For a declaration of war the terms field holds the two UIDs, attacker first, and
            // whatever stood there is replaced.
            TermsText = std::to_string(s->GetUID()) + "&" + std::to_string(r->GetUID());
            // A relationship that is already at -25 or worse is left alone, so a declaration can't
            // improve it.
            if (s->GetRelationship(r, false) > -25) s->AlterRelationshipWithFaction(r, -25, false);
            r->SetInt(fiPassive, 0);
            warOnBehalfOfAllies(*s, *r);
        }
        // 9. Expeditionary forces and fleets.
        step = "Expeditionary Forces receiving & sending " + d->Name;
        // This is called for all options; the method looks for the attributes itself and does
        // nothing when there are none.
        expeditionary(*s, *r, *d);
        // 10. Alliances follow the sides' military allies.
        if (d->HasAttribute("*SynchDefTreaty*")) {
            step = "Synchronizing Defensive treaties " + d->Name;
            synchroniseAlliances(*s, *r);
        }
    });
    (void)step;
}

// The event list of the first faction serves merely as the way to reach all of them. With no
// factions there is nobody to tell and nothing to call it on.
void TDiploObject::toAll(const std::string& key, int32_t value, const std::string& m1,
                         const std::string& m2, const std::string& m3,
                         const std::string& m4) const {
    TFactions* all = factions();
    if (!all || all->Count() == 0) return;
    all->Get(0)->Events.MakeTextEventForAll(*all, key, value, 7, m1, m2, m3, m4);
}

// Replaces what stands between the first pair of tags, so the terms can record what was really
// granted. New content "12" turns "*AskClaim*12&15*AskClaim*" into "*AskClaim*12*AskClaim*". Empty
// content removes the tags too, so HasTerm no longer finds the term. Without a pair of tags the
// text is unchanged.
void TDiploObject::setTerm(const char* tag, const std::string& content) {
    const std::string_view t(tag);
    const size_t first = plat::findText(TermsText, t);
    if (first == std::string::npos) return;
    const size_t second = plat::findText(TermsText, t, first + t.size());
    if (second == std::string::npos) return;
    if (content.empty())
        TermsText.erase(first, second + t.size() - first);
    else
        TermsText.replace(first + t.size(), second - first - t.size(), content);
}

namespace {

// Joins in the form in which the terms are written. An empty list gives an empty string, with
// which setTerm drops the whole term.
std::string joinedList(const TIntList& list) {
    std::string out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        if (i > 0) out += '&';
        out += std::to_string(list.Items(i));
    }
    return out;
}

}  // namespace

// Carries out a peace in a fixed order: rights and lawful regions, payments, ceded regions,
// colonies, freed nations. They all draw on one score w, so what comes first is served first and
// later demands may find too little left. The war object between the two sides is not removed
// here; that is left to the removed options of the caller.
bool TDiploObject::applyPeace(TDiploObjectList& list, TFaction& s, TFaction& r,
                              const TDiplomacyDef& d, std::string& step) {
    if (!s.GetWarObject(&r)) {
        AddToLog({"TDiploObject.ApplyGameEffects", "Peace proposal, without a War found between",
                  s.GetName(), r.GetName()},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    // The working copy is spent by the steps below, while WarScore keeps its value. A positive
    // score makes the sender the winner; 0 or less makes it the receiver.
    int32_t w = WarScore;
    TFaction& winner = w > 0 ? s : r;
    TFaction& loser = w > 0 ? r : s;
    AddToLog({"TDiploObject.ApplyGameEffects", "Peace proposal, with War found between",
              s.GetName(), r.GetName(), "WS", w},
             lsInfo, loPadFirst, MainChannel);
    if (winner.IsHumanOrMajor()) {
        loser.ForceGivePassageRightTo(&winner);
        loser.ForceGiveSupplyRightTo(&winner);
    }
    // Both directions are settled before the terms, so that the check on the lawful owner in the
    // ceded regions sees the state after the hand-over.
    if (list.Game && list.Game->Diplomacy) {
        list.Game->Diplomacy->HandOverLegitRegions(&winner, &loser);
        list.Game->Diplomacy->HandOverLegitRegions(&loser, &winner);
    }
    // The relationship is lifted just when it is 0 or lower, so a better one isn't pulled down to
    // 1.
    if ((s.GetKind() == 3 || r.GetKind() == 3) && s.GetRelationship(&r, false) <= 0)
        s.AlterRelationshipWithFaction(&r, 1, false);
    // Terms that contradict the outcome of the war stop the peace before regions change hands.
    // What was done above stays done.
    if (!applyPayTerms(s, r, d, &winner, &loser, w, step)) return false;
    applyCededRegions(s, r, d, winner, loser, w);
    applyColonies(s, r, d, winner, loser, w);
    applyLiberation(list, s, r, d, winner, loser, w);
    // What is left of the score improves the relationship: a war score of 40 with terms worth 25
    // leaves 15, so the two come 15 closer. The sign doesn't matter, a mild peace is rewarded for
    // either winner.
    s.AlterRelationshipWithFaction(&r, std::abs(w), true);
    return true;
}

// Settles reparations and demobilisation, which differ just in their tags, messages and price.
// Outside a peace it is called with null for winner and loser; the ask forms are then skipped, and
// a give form that the option allows ends in the error and returns false.
bool TDiploObject::applyPayTerms(TFaction& s, TFaction& r, const TDiplomacyDef& d, TFaction* winner,
                                 TFaction* loser, int32_t& w, std::string& step) {
    struct Term {
        const char *askTag, *giveTag, *askError, *giveError, *askMsg, *giveMsg;
        bool reparations;
    };
    const Term terms[] = {
        {"*AskReparations*", "*GiveReparations*",
         "Peace proposal, erroneous logic in Peace Treaty - Reparations / Ask",
         "Peace proposal, erroneous logic in Peace Treaty - Reparations / Give",
         "strDiploReceiveReparations", "strDiploGiveReparations", true},
        {"*AskToDemobilize*", "*SelfDemobilize*",
         "Peace proposal, erroneous logic in Peace Treaty - Demobilize / Ask",
         "Peace proposal, erroneous logic in Peace Treaty - Demobilize / Self",
         "strDiploAskDemobilize", "strDiploSelfDemobilize", false},
    };
    for (const Term& t : terms) {
        step = std::string(t.reparations ? "Reparations " : "Demobilize ") + d.Name;
        for (const bool ask : {true, false}) {
            const char* tag = ask ? t.askTag : t.giveTag;
            // The option must permit the term and the proposal must contain it. A term that the
            // option doesn't know is passed over without an error.
            if (!d.HasSubProposal(tag) || !HasTerm(tag)) continue;
            // The ask forms need the war of a peace.
            if (ask && !winner) continue;
            // Demands need a winning sender. Their test allows 0, because the reparations handled
            // in the first round may have used up the whole score. Offers need a winning receiver
            // and a score below 0. Since a null winner fails both tests, loser is valid wherever
            // it is used below.
            const bool sound = ask ? (winner == &s && loser == &r && w >= 0)
                                   : (winner && winner == &r && loser == &s && w < 0);
            if (!sound) {
                AddToLog({"TDiploObject.ApplyGameEffects", ask ? t.askError : t.giveError,
                          s.GetName(), r.GetName()},
                         lsError, loPadFirst, MainChannel);
                return false;
            }
            int32_t a = 0, b = 0;
            if (t.reparations)
                GetReparationsTerm(a, b);
            else
                GetDemobilizeTerm(a, b);
            const int32_t cost = t.reparations ? loser->GetReparationsWarScoreCost(a, b)
                                               : loser->GetDemobilizeWarScoreCost(a, b);
            if (ask) {
                // A demand is granted in full or not at all. With a score of 40 a price of 25
                // leaves 15, while a price of 55 sets both numbers to 0 and leaves the 40 for the
                // next term.
                if (cost > w)
                    a = b = 0;
                else
                    w -= cost;
            } else {
                // The receiver's lead is a negative score, so an offer raises it towards 0: -40
                // with a price of 25 becomes -15. Offers aren't refused for being too generous.
                w = SaturatingAdd(w, cost);
            }
            // The terms keep what was paid for: the yearly payments read
            // them.
            setTerm(tag, std::to_string(a) + "&" + std::to_string(b));
            // Reparations without an amount mean nothing, however many payments are named. For
            // demobilisation either number alone is enough to send the messages.
            const bool any = t.reparations ? a > 0 : (a > 0 || b > 0);
            if (!any) continue;
            // First is the winner in both forms: the sender when it demands, the receiver when the
            // sender offers. That is why the ask message goes to first and the give message to
            // second in either case.
            TFaction& first = ask ? s : r;
            TFaction& second = ask ? r : s;
            // Texts: the payments (or second quantity), then the amount.
            const std::string n1 = std::to_string(b), n2 = std::to_string(a);
            first.Events.MakeTextEvent(t.askMsg, -1, 7, "", n1, n2, second.GetName());
            second.Events.MakeTextEvent(t.giveMsg, -1, 7, "", n1, n2, first.GetName());
        }
    }
    return true;
}

void TDiploObject::applyCededRegions(TFaction& s, TFaction& r, const TDiplomacyDef& d,
                                     TFaction& winner, TFaction& loser, int32_t& w) {
    // Without a game there is no table of regions, and the tests in the loop then skip both forms.
    TRegionCmns* table = Owner && Owner->Game ? Owner->Game->RegionCmns.get() : nullptr;
    for (const bool ask : {true, false}) {
        const char* tag = ask ? "*AskClaim*" : "*GiveClaim*";
        if (!d.HasSubProposal(tag) || !HasTerm(tag) || !table) continue;
        TFaction& gainer = ask ? s : r;
        TFaction& giver = ask ? r : s;
        TIntList regions;
        std::string v;
        if (termText(TermsText, tag, v))
            for (std::string_view piece : SplitFieldsEach(v, '&')) regions.Add(intOrZero(piece));
        const bool ownsAny = r.HasOwnedRegion();
        // Going backwards lets Delete remove an entry without shifting those still to come. It
        // also means that the last region is paid first: with a score of 30 and regions worth 20,
        // 15 and 10, the 10 and the 15 are bought, 5 remain, and the first region is dropped.
        for (int32_t i = regions.Count() - 1; i >= 0; --i) {
            const int32_t region = regions.Items(i);
            if (!table->Get(region)) {
                regions.Delete(i);  // names no region
                continue;
            }
            const int32_t worth = loser.GetRegionWarScoreWorth(region, ownsAny, 0);
            if (&winner == &s) {
                // An unaffordable region is struck from the list, but the loop goes on, so a
                // cheaper one before it may still be bought.
                if (w >= worth)
                    w -= worth;
                else
                    regions.Delete(i);
            } else {
                // Offered regions aren't measured against a limit; their worth just brings the
                // receiver's lead closer to 0.
                w = SaturatingAdd(w, worth);
            }
        }
        // The term is rewritten before the transfers, so it names the regions that were paid for.
        // If none is left, the term disappears.
        setTerm(tag, joinedList(regions));
        for (int32_t i = 0; i < regions.Count(); ++i) {
            const int32_t region = regions.Items(i);
            const TRegionCmn* c = table->Get(region);
            // A region moves when the giver is its lawful owner. One that belongs to somebody
            // else, such as another member of the alliance, is logged and left where it is, and
            // the others still change hands.
            if (!c || c->LegitOwner != &giver) {
                AddToLog({"TDiploObject.ApplyGameEffects",
                          "Legit owner is not the subjected - Head of Alliance case?", region},
                         lsError, loPadFirst, MainChannel);
                continue;
            }
            const TRegionDef* def = RegionDefs().At(region);
            toAll("strDiploRegionChangesOwner", region, "", gainer.GetName(), giver.GetName(),
                  def ? def->Name : std::string());
            table->TransferRegion(&gainer, &giver, true, false, region);
        }
    }
}

// Whole colonial areas change hands: each area the giver is the colonial
// master of, paid in war score as regions are, goes to the gainer.
void TDiploObject::applyColonies(TFaction& s, TFaction& r, const TDiplomacyDef& d, TFaction& winner,
                                 TFaction& loser, int32_t& w) {
    TColonialModule* colonial = Owner && Owner->Game ? Owner->Game->ColonialModule.get() : nullptr;
    for (const bool ask : {true, false}) {
        const char* tag = ask ? "*AskColony*" : "*GiveColony*";
        if (!d.HasSubProposal(tag) || !HasTerm(tag)) continue;
        TFaction& gainer = ask ? s : r;
        TFaction& giver = ask ? r : s;
        TIntList areas;
        std::string v;
        if (termText(TermsText, tag, v))
            for (std::string_view piece : SplitFieldsEach(v, '&')) areas.Add(intOrZero(piece));
        for (int32_t i = areas.Count() - 1; i >= 0; --i) {
            const int32_t uid = areas.Items(i);
            TColonialArea* area = colonial ? colonial->GetByAreaUID(uid) : nullptr;
            // Ownership is tested before the price, so an area that the giver doesn't rule costs
            // nothing. The same test catches an unknown UID or a game without colonies, as area is
            // null then.
            if (!area || area->GetCapitalColMaster() != &giver) {
                AddToLog({"TDiploObject.ApplyGameEffects",
                          "Colonial owner is not the subjected - Head of Alliance case?", uid},
                         lsError, loPadFirst, MainChannel);
                continue;
            }
            const int32_t worth = loser.GetRegionsValue(area->Regions);
            if (&winner == &s) {
                // An area that is too expensive is passed over and the next one is tried. The
                // score can't drop below 0 this way.
                if (w < worth) continue;
                w -= worth;
            } else {
                w = SaturatingAdd(w, worth);
            }
            area->TransferTo(&gainer, &giver);
            toAll("strColonyChangesOwner", uid, "", gainer.GetName(), giver.GetName(), area->Name);
        }
    }
}

void TDiploObject::applyLiberation(TDiploObjectList& list, TFaction& s, TFaction& r,
                                   const TDiplomacyDef& d, TFaction& winner, TFaction& loser,
                                   int32_t& w) {
    TRegionCmns* table = list.Game ? list.Game->RegionCmns.get() : nullptr;
    TFactions* all = factions();
    for (const bool ask : {true, false}) {
        const char* tag = ask ? "*AskFreeNation*" : "*GiveFreeNation*";
        if (!d.HasSubProposal(tag) || !HasTerm(tag) || !all || !table) continue;
        TFaction& gainer = ask ? s : r;
        TFaction& giver = ask ? r : s;
        TIntList nations;
        std::string v;
        if (termText(TermsText, tag, v))
            for (std::string_view piece : SplitFieldsEach(v, '&')) nations.Add(intOrZero(piece));
        TIntList kept;
        const bool ownsAny = r.HasOwnedRegion();
        // This list is walked from the front, so earlier nations are served first when the score
        // doesn't reach for all. The granted ones are collected in kept instead of deleting the
        // others.
        for (int32_t i = 0; i < nations.Count(); ++i) {
            TFaction* n = all->GetFactionByUID(nations.Items(i), false);
            const int32_t h = n ? n->GetFirstCapitalRegion() : -1;
            if (!n || h < 0) continue;  // names nothing to free
            // The price of a nation is the worth of its first home region alone; the neighbouring
            // regions that go with it further down aren't charged.
            const int32_t worth = loser.GetRegionWarScoreWorth(h, ownsAny, 0);
            if (&winner == &s) {
                if (w < worth) continue;
                w -= worth;
            } else {
                w = SaturatingAdd(w, worth);
            }
            kept.Add(n->GetUID());
            // For this kind of faction the liberation is announced and its UID stays in the term,
            // but no region is moved and no war or treaty is touched.
            if (n->GetKind() == 3) {
                toAll("strVassalLiberated", h, "", gainer.GetName(), giver.GetName(), n->GetName());
                continue;
            }
            // The home region must be in the giver's hands, otherwise there is nothing the giver
            // could hand over. The nation is then logged and left as it is.
            if (giver.GetOwnedRgns().IndexOf(h) < 0) {
                AddToLog(
                    {"TDiploObject.ApplyGameEffects",
                     "Nation owner is not the subjected - Head of Alliance case?", n->GetName()},
                    lsError, loPadFirst, MainChannel);
                continue;
            }
            toAll("strNationLiberated", h, "", gainer.GetName(), giver.GetName(), n->GetName());
            // The nation gets its home region first and then those land neighbours of it that
            // belong to its national regions. National regions further away aren't included.
            table->TransferRegion(n, &giver, true, false, h);
            TIntList near;
            RegionDefs().GetAdjLandRegionsList(h, near, false);
            const TIntList& national = n->GetNationalRgns();
            for (int32_t k = 0; k < near.Count(); ++k)
                if (national.IndexOf(near.Items(k)) >= 0)
                    table->TransferRegion(n, &giver, true, false, near.Items(k));
            // A nation that has just been freed by the giver must not stay at war with it, so war
            // objects in both directions are removed. The test with IndexOf skips one that is
            // already gone.
            std::vector<TDiploObject*> wars;
            list.FetchDiploObjectsBiDirAttribs(&giver, n, true, wars, "*War*");
            for (TDiploObject* o : wars)
                if (list.IndexOf(o) >= 0) list.Remove(o);
            gainer.AlterRelationshipWithFaction(n, 50, true);
            if (gainer.IsHumanOrMajor()) {
                const std::string g = gainer.GetTag();
                // The treaty depends on the tag of the liberator: FRA and GBR have their own, all
                // others get the basic one. Factions that are neither human nor major give none.
                n->GiveDefTreatyWith(&gainer, g == "FRA"   ? "*FRADefTreatyIE*"
                                              : g == "GBR" ? "*GBRDefTreatyIE*"
                                                           : "*BasicDefTreaty*");
            }
        }
        setTerm(tag, joinedList(kept));
    }
}

// Goes through all factions except the two sides and those of kind 3. Supporters of the target are
// treated first; a faction that is both supporter and military ally goes through the supporter
// branch alone, so it isn't given two reasons for war.
void TDiploObject::warOnBehalfOfAllies(TFaction& s, TFaction& r) {
    TFactions* all = factions();
    for (int32_t i = 0; all && i < all->Count(); ++i) {
        TFaction* f = all->Get(i);
        if (f == &s || f == &r || f->GetKind() == 3) continue;
        // Settled before the relationship is worsened below, so that the loss of 25 can't itself
        // change the answer. A faction that has a reason for war already, or is hostile already,
        // doesn't need another.
        const bool mayCB = !f->HasCBAgainst(&s) && !f->IsHostile(&s) && !s.IsSubduedMinor();
        if (f->HasTreatyAttribWith(&r, "*DipSupport*", false, 1)) {
            if (mayCB && f->GiveCBAgainst(&s, "*AutoCBPen*"))
                f->Events.MakeTextEvent("strGetAutoCBBehalfAlly", -1, 7, "", "", s.GetName(),
                                        r.GetName());
            f->AlterRelationshipWithFaction(&s, -25, true);
            // A hundredth of the attacker's prestige, rounded towards 0, is taken from the target
            // for each supporter. With 850 points that is 8, so two supporters cost the target 16.
            // The amount isn't added to anybody.
            const int32_t amount = s.GetVP() / 100;
            r.SetVP(SaturatingAdd(r.GetVP(), -amount));
            f->Events.MakeTextEvent("strSupportBackfireOur", -1, 7, std::to_string(amount),
                                    s.GetName(), r.GetName(), s.GetName());
            s.Events.MakeTextEvent("strSupportBackfireThem", -1, 7, "", std::to_string(amount),
                                   r.GetName(), f->GetName());
        } else if (f->HasTreatyAttribWith(&r, "*Military*", true, 2) && mayCB &&
                   f->GiveCBAgainst(&s, "*AutoCBPen*")) {
            f->Events.MakeTextEvent("strGetAutoCBBehalfAlly", -1, 7, "", "", s.GetName(),
                                    r.GetName());
        }
    }
}

void TDiploObject::expeditionary(TFaction& s, TFaction& r, const TDiplomacyDef& d) {
    struct Kind {
        const char *get, *give, *getBack, *giveBack, *sent, *cancel;
        bool naval;
        int32_t flags, kind;
    };
    // The first row is for land forces and the second for fleets; both go through the same steps
    // with their own attributes, messages and numbers.
    for (const Kind& k :
         {Kind{"*GetExpForces*", "*GiveExpForces*", "*GetBackExpForces*", "*GiveBackExpForces*",
               "strExpForcesSent", "strExpForcesCancel", false, 98304, 0},
          Kind{"*GetExpFleets*", "*GiveExpFleets*", "*GetBackExpFleets*", "*GiveBackExpFleets*",
               "strExpFleetsSent", "strExpFleetsCancel", true, 0, 2}}) {
        const bool get = d.HasAttribute(k.get);
        // With the get form the sender of the proposal receives troops, with the give form it
        // lends them. If an option carried both, the get form would win.
        if (get || d.HasAttribute(k.give)) {
            TFaction& receiving = get ? s : r;
            TFaction& lender = get ? r : s;
            std::vector<TGroup*> groups;
            const int32_t power = lender.GetExpForcesPower(&receiving, k.naval);
            // The world is told when at least one group was really lent. A lender with nothing to
            // spare stays unmentioned.
            if (lender.LeaseGroups(groups, &receiving, power, k.flags, k.kind, false) > 0)
                toAll(k.sent, -1, "", "", receiving.GetName(), lender.GetName());
        }
        // Checked apart from the lending above, so one option can do both. With the get-back form
        // the sender takes its units home, otherwise the receiver does.
        const bool getBack = d.HasAttribute(k.getBack);
        if (getBack || d.HasAttribute(k.giveBack)) {
            TFaction& taker = getBack ? s : r;
            TFaction& holder = getBack ? r : s;
            if (taker.GetBackUnits(&holder, k.kind) > 0)
                toAll(k.cancel, -1, "", "", taker.GetName(), holder.GetName());
        }
    }
}

void TDiploObject::synchroniseAlliances(TFaction& s, TFaction& r) {
    TFactions* all = factions();
    for (int32_t i = 0; all && i < all->Count(); ++i) {
        TFaction* f = all->Get(i);
        if (f->GetKind() == 3 || f == &s || f == &r) continue;
        // A faction allied with just one of the two gets a treaty with the other, unless it is
        // hostile to that other. If it is allied with the receiver but not with the sender, it
        // joins the sender; the second branch is the mirror case. A faction allied with both or
        // with neither is left alone.
        if (!f->IsMilitaryAlly(&s, false) && !f->IsHostile(&s) && f->IsMilitaryAlly(&r, false)) {
            f->GiveDefTreatyWith(&s, "*SynchDefTreaty*");
            toAll("strNowAllyWith", -1, "", "", s.GetName(), f->GetName());
        } else if (!f->IsMilitaryAlly(&r, false) && !f->IsHostile(&r) &&
                   f->IsMilitaryAlly(&s, false)) {
            f->GiveDefTreatyWith(&r, "*SynchDefTreaty*");
            toAll("strNowAllyWith", -1, "", "", r.GetName(), f->GetName());
        }
    }
}

// ---------------------------------------------------------------------------
// TDiploObjectList

TDiploObjectList::TDiploObjectList(TGameSim* game, TFaction* faction, bool useLookup)
    : Game(game), OwnerFaction(faction), useLookup_(useLookup) {}

TDiploObjectList::~TDiploObjectList() = default;

// A faction's own list takes the factions from its owner, the list of the game from the game. Null
// is possible when neither is set, and the callers reckon with it.
TFactions* TDiploObjectList::Factions() const {
    if (OwnerFaction) return OwnerFaction->Owner;
    return Game ? Game->Factions.get() : nullptr;
}

const TDiplomacyDefList* TDiploObjectList::Options() const {
    return GameDB().DiplomacyDefs.get();
}

// A faction's list may have no game of its own, so the owner's is asked. Without any game the turn
// is 0.
int32_t TDiploObjectList::CurrentTurn() const {
    TGameSim* g = Game ? Game : (OwnerFaction ? OwnerFaction->Game : nullptr);
    return g ? g->Turn : 0;
}

TDiploObject* TDiploObjectList::Get(int32_t index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    TDiploObject* o = items_[static_cast<size_t>(index)].get();
    // The name is refreshed on access, so it follows the definition even if OptionUID was changed
    // in place. An object without a definition keeps the name it has.
    if (const TDiplomacyDef* d = o->GetDefinition()) o->Name = d->Name;
    return o;
}

// Compares addresses without reading the object, so it can be asked about a pointer whose object
// may no longer exist. The answer -1 fits Delete, which ignores it.
int32_t TDiploObjectList::IndexOf(const TDiploObject* object) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == object) return static_cast<int32_t>(i);
    return -1;
}

// Throws away all answers worked out from the items. Whatever adds, removes or alters an object
// has to call it, otherwise questions such as PairAtWar keep giving the old answer. References
// returned by PairObjects are invalid afterwards.
void TDiploObjectList::Changed() {
    pairCache_.clear();
    carries_[0].clear();
    carries_[1].clear();
    atWar_.clear();
    anyCarries_.clear();
}

void TDiploObjectList::Clear() {
    items_.clear();
    // The lookup holds plain pointers into the items, so it must be emptied together with them.
    lookup_.clear();
    Changed();
}

void TDiploObjectList::SetUseLookup(bool flag) {
    if (flag == useLookup_) return;
    useLookup_ = flag;
    lookup_.clear();
    // The remembered places are reset in both directions. With the lookup switched off, leave then
    // sees -1 and has nothing to do.
    for (auto& o : items_) o->lookupSender_ = o->lookupOption_ = -1;
    if (flag) buildLookup();
    Changed();
}

// Files the object under its sender and its option. One whose sender doesn't exist or whose option
// is out of range stays in the list but can't be found through the lookup. The report is left out
// when the lookup is rebuilt, so such an object isn't logged again each time.
void TDiploObjectList::enter(TDiploObject* o, bool report) {
    o->lookupSender_ = o->lookupOption_ = -1;
    const TDiplomacyDefList* options = Options();
    const bool known = o->GetSender() != nullptr && o->OptionUID >= 0 &&
                       (!options || o->OptionUID < options->Count());
    if (!known) {
        if (report)
            AddToLog({"TDiploObjectList.Add", "Can't add uninitialized diplo object"}, lsError,
                     loPadFirst, MainChannel);
        return;
    }
    lookup_[o->SenderUID][o->OptionUID].push_back(o);
    // The keys used for filing are kept in the object. Leave needs them to find the entry even
    // when SenderUID or OptionUID have been changed since.
    o->lookupSender_ = o->SenderUID;
    o->lookupOption_ = o->OptionUID;
}

void TDiploObjectList::leave(TDiploObject* o) {
    if (o->lookupSender_ < 0) return;
    auto s = lookup_.find(o->lookupSender_);
    if (s != lookup_.end()) {
        auto e = s->second.find(o->lookupOption_);
        if (e != s->second.end()) {
            // Empty branches are removed on the way back, first the option and then the sender, so
            // the lookup doesn't fill up with factions that have no objects left.
            std::erase(e->second, o);
            if (e->second.empty()) s->second.erase(e);
        }
        if (s->second.empty()) lookup_.erase(s);
    }
    o->lookupSender_ = o->lookupOption_ = -1;
}

void TDiploObjectList::reenter(TDiploObject* /*object*/) {
    // Entries hold list order; an object changed in place is rare enough to
    // rebuild them.
    if (useLookup_) buildLookup();
    Changed();
}

void TDiploObjectList::buildLookup() {
    lookup_.clear();
    for (auto& o : items_) enter(o.get(), false);
}

TDiploObject* TDiploObjectList::AddByStruc(const TDiploObjectStruc& record) {
    auto o = std::make_unique<TDiploObject>(this);
    o->AssignStruc(record);
    // The plain pointer is taken before the object is moved into Add. If Add refuses, the object
    // has been destroyed, which is why null is returned and not the pointer.
    TDiploObject* raw = o.get();
    return Add(std::move(o)) >= 0 ? raw : nullptr;
}

// Takes over the object in any case: when it is refused, it is destroyed with the parameter. An
// option outside the option list is refused here, so that later steps don't meet a number without
// a definition. If the options aren't loaded, the number can't be checked and the object is
// accepted.
int32_t TDiploObjectList::Add(std::unique_ptr<TDiploObject> object) {
    if (!object) return -1;
    const TDiplomacyDefList* options = Options();
    if (options && (object->OptionUID < 0 || object->OptionUID >= options->Count())) {
        AddToLog({"TDiploObjectList.Add", "Diplomatic option UID outside the option list:",
                  object->OptionUID, object->Serialize()},
                 lsError, loPadFirst, MainChannel);
        return -1;
    }
    // The owner must be set before enter is called, because the sender is looked up through the
    // owner's factions.
    object->Owner = this;
    TDiploObject* raw = object.get();
    items_.push_back(std::move(object));
    if (useLookup_) enter(raw, true);
    Changed();
    return GetCount() - 1;
}

void TDiploObjectList::Delete(int32_t index) {
    if (index < 0 || index >= GetCount()) return;
    // The object has to leave the lookup while it still exists; erasing it from the items destroys
    // it and would leave a dangling pointer in the lookup.
    leave(items_[static_cast<size_t>(index)].get());
    items_.erase(items_.begin() + index);
    Changed();
}

void TDiploObjectList::Remove(TDiploObject* object) {
    Delete(IndexOf(object));
}

void TDiploObjectList::RemoveAndPay(TFaction* faction, TDiploObject* object, bool pay) {
    // The costs are read from the object's definition, so paying has to come before the removal
    // that destroys it.
    if (pay && faction && object) object->PayCosts(*faction);
    Remove(object);
}

std::string TDiploObjectList::Serialize() const {
    std::string out;
    for (const auto& o : items_) out += o->Serialize();
    return out;
}

// Replaces the whole content. A record that can't be read or has an unknown option is logged and
// left out, and the rest is still loaded; the result is true in either case.
bool TDiploObjectList::UnSerialize(const std::string& text) {
    Clear();
    const std::string_view marker(Marker);
    size_t pos = 0;
    for (;;) {
        const size_t a = text.find(marker, pos);
        if (a == std::string::npos) break;
        const size_t b = text.find(marker, a + marker.size());
        if (b == std::string::npos) {
            AddToLog(
                {"TDiploObjectList.UnSerialize", "Unpaired marker, rest ignored:", text.substr(a)},
                lsError, loPadFirst, MainChannel);
            break;
        }
        // The object gets this list as its owner at once, since UnSerialize needs the options to
        // find its name.
        auto o = std::make_unique<TDiploObject>(this);
        if (o->UnSerialize(text.substr(a + marker.size(), b - a - marker.size())))
            Add(std::move(o));
        // Moving behind the closing marker keeps the pairs in step. The next record begins with
        // its own opening marker.
        pos = b + marker.size();
    }
    return true;
}

// The sender is not compared, so this suits a list in which it is the same for all objects or
// doesn't matter. With several matches the first in list order is returned.
TDiploObject* TDiploObjectList::FindByReceiverAndOption(const TFaction* receiver,
                                                        int32_t optionUID) const {
    if (!receiver) return nullptr;
    for (const auto& o : items_)
        if (o->ReceiverUID == receiver->GetUID() && o->OptionUID == optionUID) return o.get();
    return nullptr;
}

TDiploObject* TDiploObjectList::FetchDiploObjectUniDir(const TFaction* sender,
                                                       const TFaction* receiver,
                                                       int32_t optionUID) const {
    if (!sender || !receiver) return nullptr;
    // With the lookup just the objects of one sender and one option are looked at. Without it the
    // whole list is walked; both ways return the first match in list order.
    if (useLookup_) {
        auto s = lookup_.find(sender->GetUID());
        if (s == lookup_.end()) return nullptr;
        auto e = s->second.find(optionUID);
        if (e == s->second.end()) return nullptr;
        for (TDiploObject* o : e->second)
            if (o->ReceiverUID == receiver->GetUID()) return o;
        return nullptr;
    }
    for (const auto& o : items_)
        if (o->SenderUID == sender->GetUID() && o->ReceiverUID == receiver->GetUID() &&
            o->OptionUID == optionUID)
            return o.get();
    return nullptr;
}

// Answers from the cache and fills it on the first question. The pair is directed, so the opposite
// direction has its own entry. Both factions must be valid, and the lookup must be in use,
// otherwise an empty answer would be stored. The reference holds until the next Changed, so
// callers copy the pointers.
const std::vector<TDiploObject*>& TDiploObjectList::PairObjects(const TFaction* sender,
                                                                const TFaction* receiver) const {
    const uint64_t key = pairKey(sender->GetUID(), receiver->GetUID());
    auto it = pairCache_.find(key);
    if (it != pairCache_.end()) return it->second;
    std::vector<TDiploObject*> found;
    auto s = lookup_.find(sender->GetUID());
    if (s != lookup_.end())
        for (const auto& [option, objects] : s->second)
            for (TDiploObject* o : objects)
                if (o->ReceiverUID == receiver->GetUID()) {
                    found.push_back(o);
                    // One object per option is enough for a pair; further ones with the same
                    // option, sender and receiver are not reported on this path.
                    break;
                }
    return pairCache_.emplace(key, std::move(found)).first->second;
}

int32_t TDiploObjectList::FetchDiploObjectsUniDir(const TFaction* sender, const TFaction* receiver,
                                                  bool clear,
                                                  std::vector<TDiploObject*>& list) const {
    // The result counts the whole list, not just what was added. Called without clearing on a list
    // of 3, with 2 new finds, it returns 5.
    if (clear) list.clear();
    if (!sender || !receiver) return static_cast<int32_t>(list.size());
    if (useLookup_) {
        const auto& pair = PairObjects(sender, receiver);
        list.insert(list.end(), pair.begin(), pair.end());
        return static_cast<int32_t>(list.size());
    }
    for (const auto& o : items_) {
        if (!o->GetSender() || !o->GetReceiver()) {
            // A faction's list read from an order file may name anything:
            // the object is passed over, not the walk ended.
            AddToLog({"TDiploObjectList.FetchDiploObjectsUniDir",
                      "Unable to find one of the faction for ", o->Name},
                     DefCheckSeverity(), loPadFirst, MainChannel);
            continue;
        }
        if (o->SenderUID == sender->GetUID() && o->ReceiverUID == receiver->GetUID())
            list.push_back(o.get());
    }
    return static_cast<int32_t>(list.size());
}

int32_t TDiploObjectList::FetchDiploObjectsBiDir(const TFaction* a, const TFaction* b, bool clear,
                                                 std::vector<TDiploObject*>& list) const {
    const int32_t first = FetchDiploObjectsUniDir(a, b, clear, list);
    const int32_t second = FetchDiploObjectsUniDir(b, a, false, list);
    return first + second;
}

namespace {

// Filters just the part of the list from the given place on, so entries that the caller collected
// earlier stay untouched. An object stays when its definition carries at least one of the
// attributes; one without a definition is dropped.
void keepWithAttribs(std::vector<TDiploObject*>& list, size_t from, const std::string& attribs) {
    if (list.size() == from) return;
    const auto items = TDiplomacyDef::ParseAttribList(attribs);
    auto carries = [&](const TDiploObject* o) {
        const TDiplomacyDef* d = o->GetDefinition();
        if (!d) return false;
        for (const auto& item : items)
            if (d->HasAttribute(item)) return true;
        return false;
    };
    list.erase(std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(),
                              [&](TDiploObject* o) { return !carries(o); }),
               list.end());
}

}  // namespace

int32_t TDiploObjectList::FetchDiploObjectsBiDirAttribs(const TFaction* a, const TFaction* b,
                                                        bool clear,
                                                        std::vector<TDiploObject*>& list,
                                                        const std::string& attribs) const {
    if (clear) list.clear();
    // Remembers where the new entries begin, so that the filter leaves the caller's earlier ones
    // alone.
    const size_t from = list.size();
    FetchDiploObjectsUniDir(a, b, false, list);
    FetchDiploObjectsUniDir(b, a, false, list);
    keepWithAttribs(list, from, attribs);
    return static_cast<int32_t>(list.size());
}

bool TDiploObjectList::PairCarries(const TFaction* a, const TFaction* b, bool both,
                                   const std::string& attribs) const {
    const auto fetch = [&] {
        std::vector<TDiploObject*> found;
        if (both)
            FetchDiploObjectsBiDirAttribs(a, b, true, found, attribs);
        else
            FetchDiploObjectsUniDirAttribs(a, b, true, found, attribs);
        return !found.empty();
    };
    // Without a lookup the answer is worked out anew each time and not stored. The same path
    // handles a null faction, which has no UID for a key and yields false.
    if (!useLookup_ || !a || !b) return fetch();
    int32_t x = a->GetUID(), y = b->GetUID();
    // When both directions count, the smaller UID goes first, so that (7, 3) and (3, 7) share one
    // entry. For one direction the order must stay, since the two questions differ; they are also
    // kept in separate maps.
    if (both && y < x) std::swap(x, y);
    auto& byPair = carries_[both ? 1 : 0][attribs];
    const uint64_t key = pairKey(x, y);
    auto it = byPair.find(key);
    if (it != byPair.end()) return it->second;
    const bool carries = fetch();
    byPair.emplace(key, carries);
    return carries;
}

// The same question as PairCarries with "*War*", but with a cache of its own that needs no text as
// a key. The pair is sorted because a war counts from either side.
bool TDiploObjectList::PairAtWar(const TFaction* a, const TFaction* b) const {
    if (!useLookup_ || !a || !b) return PairCarries(a, b, true, "*War*");
    const uint64_t key =
        pairKey(std::min(a->GetUID(), b->GetUID()), std::max(a->GetUID(), b->GetUID()));
    if (const auto it = atWar_.find(key); it != atWar_.end()) return it->second;
    std::vector<TDiploObject*> found;
    FetchDiploObjectsBiDirAttribs(a, b, true, found, "*War*");
    const bool war = !found.empty();
    atWar_.emplace(key, war);
    return war;
}

int32_t TDiploObjectList::FetchDiploObjectsUniDirAttribs(const TFaction* a, const TFaction* b,
                                                         bool clear,
                                                         std::vector<TDiploObject*>& list,
                                                         const std::string& attribs) const {
    if (clear) list.clear();
    const size_t from = list.size();
    FetchDiploObjectsUniDir(a, b, false, list);
    keepWithAttribs(list, from, attribs);
    return static_cast<int32_t>(list.size());
}

// Collects the objects between the faction and each of the others, in both directions. It goes by
// pairs of different factions, so an object with the same faction on both sides, as a crisis plan
// may have, isn't found. Without a lookup it logs and returns 0.
int32_t TDiploObjectList::FetchAllDiploObjects(const TFaction* faction,
                                               std::vector<TDiploObject*>& list, bool clear) const {
    if (clear) list.clear();
    if (!useLookup_) {
        AddToLog({"TDiploObjectList.FetchAllDiploObjects",
                  "This function should only be used if a lookup has been built",
                  faction ? faction->GetName() : std::string()},
                 lsCritical, loPadFirst, MainChannel);
        return 0;
    }
    const TFactions* all = Factions();
    if (!faction || !all) return static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < all->Count(); ++i) {
        const TFaction* other = all->Get(i);
        if (other == faction) continue;
        FetchDiploObjectsBiDir(faction, other, false, list);
    }
    return static_cast<int32_t>(list.size());
}

// Keeps the objects that carry one of the attributes strongly enough. The higher of the two levels
// counts: an attribute listed with level 2 needs 2 even when the caller asks for 1. The list is
// emptied first, so earlier entries are lost.
int32_t TDiploObjectList::FetchAllDiploObjectsAtLevel(const TFaction* faction,
                                                      std::vector<TDiploObject*>& list,
                                                      const std::string& attribs,
                                                      int32_t level) const {
    FetchAllDiploObjects(faction, list, true);
    if (list.empty()) return 0;
    const auto items = TDiplomacyDef::ParseAttribList(attribs);
    std::erase_if(list, [&](const TDiploObject* o) {
        const TDiplomacyDef* d = o->GetDefinition();
        if (!d) return true;
        for (const auto& item : items)
            if (d->GetAttributeLevel(item.Name) >= std::max(level, item.Level)) return false;
        return true;
    });
    return static_cast<int32_t>(list.size());
}

bool TDiploObjectList::AnyCarries(const TFaction* faction, const std::string& attribs,
                                  int32_t level) const {
    // Without a lookup the answer is false with no log entry, unlike the fetching methods, which
    // report the misuse.
    if (!useLookup_ || !faction) return false;
    const TFactions* all = Factions();
    const int32_t factions = all ? all->Count() : 0;
    // The stored answers depend on the faction list as well, which can grow or shrink without
    // Changed being called. A different number of factions therefore empties this cache.
    if (factions != anyFactions_) {
        anyCarries_.clear();
        anyFactions_ = factions;
    }
    auto& byFaction = anyCarries_[attribs];
    // The key joins faction and level, as the same attributes can be asked for at several levels.
    const uint64_t key = pairKey(faction->GetUID(), level);
    auto it = byFaction.find(key);
    if (it != byFaction.end()) return it->second;
    std::vector<TDiploObject*> found;
    const bool carries = FetchAllDiploObjectsAtLevel(faction, found, attribs, level) > 0;
    byFaction.emplace(key, carries);
    return carries;
}

int32_t TDiploObjectList::FetchAllDiploObjectsThisAttrib(const TFaction* faction,
                                                         std::vector<TDiploObject*>& list,
                                                         bool clear,
                                                         const std::string& attrib) const {
    if (!useLookup_) {
        if (clear) list.clear();
        AddToLog({"TDiploObjectList.FetchAllDiploObjectsThisAttrib",
                  "This function should only be used if a lookup has been built",
                  faction ? faction->GetName() : std::string()},
                 lsCritical, loPadFirst, MainChannel);
        return 0;
    }
    FetchAllDiploObjects(faction, list, clear);
    // Walked backwards so that erasing doesn't skip an entry. The whole list is filtered, so with
    // clear off, entries the caller brought along are dropped too when they lack the attribute.
    for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i) {
        const TDiplomacyDef* d = list[static_cast<size_t>(i)]->GetDefinition();
        if (!d || !d->HasAttribute(attrib)) list.erase(list.begin() + i);
    }
    return static_cast<int32_t>(list.size());
}

int32_t TDiploObjectList::checkSides(int32_t sender, int32_t receiver, int32_t state,
                                     bool allowSame) const {
    const TFactions* all = Factions();
    const TFaction* s = all ? all->GetFactionByUID(sender, false) : nullptr;
    const TFaction* r = all ? all->GetFactionByUID(receiver, false) : nullptr;
    if (!s || !r) return dstBadSides;
    // A faction can't deal with itself. The one exception is a crisis plan, and just where the
    // caller permits it: CheckDiploObject does, CheckDiploStruc doesn't.
    if (s == r && !(allowSame && state == dsCrisisPlan)) return dstBadSides;
    return dstSound;
}

// Looks for a rival of the same option in a fixed order: this list, the reverse direction, the
// sender's proposals and finally the receiver's. The first hit decides the code, so a request that
// is both a duplicate and pending is reported as a duplicate. The object itself is passed as self,
// because it would otherwise be its own duplicate.
int32_t TDiploObjectList::checkAgainstLists(int32_t sender, int32_t receiver, int32_t option,
                                            const TDiploObject* self) const {
    const TDiplomacyDefList* options = Options();
    const TDiplomacyDef* d = options ? options->At(option) : nullptr;
    const bool bidirectional = d && d->Bidirectional;
    for (const auto& o : items_)
        if (o.get() != self && o->SenderUID == sender && o->ReceiverUID == receiver &&
            o->OptionUID == option)
            return dstDuplicate;
    // A bidirectional option may exist once in each direction, so the reverse is a conflict just
    // for the others. An unknown option counts as not bidirectional and is tested.
    if (!bidirectional)
        for (const auto& o : items_)
            if (o.get() != self && o->SenderUID == receiver && o->ReceiverUID == sender &&
                o->OptionUID == option)
                return dstMirror;
    const TFactions* all = Factions();
    const TFaction* s = all ? all->GetFactionByUID(sender, false) : nullptr;
    const TFaction* r = all ? all->GetFactionByUID(receiver, false) : nullptr;
    if (s) {
        for (const auto& o : s->DiploOutgoing->items_)
            if (o.get() != self && o->OptionUID == option && o->ReceiverUID == receiver)
                return dstAlreadyProposed;
        if (!bidirectional)
            for (const auto& o : s->DiploIncoming->items_)
                if (o.get() != self && o->OptionUID == option && o->SenderUID == receiver)
                    return dstMirror;
    }
    if (r)
        for (const auto& o : r->DiploIncoming->items_)
            if (o.get() != self && o->OptionUID == option && o->SenderUID == sender &&
                o->ReceiverUID == receiver)
                return dstAlreadyPending;
    return dstSound;
}

// Judges an object that exists already, unlike CheckDiploStruc. The sides and the definition are
// tested first, so the code below can use them without asking again. The break test throws dice,
// so with it two calls may answer differently.
int32_t TDiploObjectList::CheckDiploObject(const TDiploObject* x, bool breakTest) const {
    if (!x) return dstBadSides;
    if (checkSides(x->SenderUID, x->ReceiverUID, x->State, true) != dstSound) return dstBadSides;
    const TDiplomacyDef* d = x->GetDefinition();
    if (!d) return dstBadSides;
    const int32_t turn = CurrentTurn();
    if (x->State == dsInEffect) {
        // The end turn itself no longer belongs to the term: an object ending on turn 20 is over
        // when turn 20 begins. The code tells an option with a duration, which has run out, from
        // one whose duration is 0.
        if (turn >= x->EndTurn) return d->DIDuration != 0 ? dstExpired : dstEnded;
        if (breakTest) {
            TFaction* s = x->GetSender();
            TFaction* r = x->GetReceiver();
            // A peace between the two, or one being the subdued minor of the other, protects the
            // object from breaking over a bad relationship.
            if (!s->HasTreatyAttribWith(r, "*Peace*", true, 1) && !s->IsSubduedMinorOf(r) &&
                !r->IsSubduedMinorOf(s)) {
                const int32_t rel = s->GetRelationship(r, false);
                if (rel < d->MinRelSecure) {
                    // The chance to hold shrinks with the distance from MinRelMaintainStart, by
                    // MinRelMaintainDec hundredths per point. With a start of 0, a relationship of
                    // -30 and a step of 200, drop is 6000, which gives 60 and a keep of 40; the
                    // object breaks when Dice(100) is above 40. The test applies just below
                    // MinRelSecure.
                    const int64_t drop =
                        static_cast<int64_t>(d->MinRelMaintainStart - rel) * d->MinRelMaintainDec;
                    const int32_t keep = 100 - RoundHalfEven(static_cast<double>(drop) / 100.0);
                    if (keep < Dice(100)) return dstBroken;
                }
            }
        }
    } else if (x->State == dsCrisisPlan || x->State == dsEndedCrisis) {
        if (turn >= x->EndTurn) return dstEnded;
    }
    return checkAgainstLists(x->SenderUID, x->ReceiverUID, x->OptionUID, x);
}

// The record isn't in any list yet, so there is no self to leave out and any equal object is a
// conflict.
int32_t TDiploObjectList::CheckDiploStruc(const TDiploObjectStruc& r) const {
    if (checkSides(r.SenderUID, r.ReceiverUID, r.State, false) != dstSound) return dstBadSides;
    return checkAgainstLists(r.SenderUID, r.ReceiverUID, r.OptionUID, nullptr);
}

int32_t TDiploObjectList::CheckNewRequest(const TFaction* sender, const TFaction* receiver,
                                          bool inEffect, const TDiplomacyDef& option) const {
    TDiploObjectStruc r;
    // A missing faction becomes -1, which checkSides turns into an answer of bad sides, so callers
    // needn't test for null themselves.
    r.SenderUID = sender ? sender->GetUID() : -1;
    r.ReceiverUID = receiver ? receiver->GetUID() : -1;
    r.StartTurn = CurrentTurn();
    r.EndTurn = SaturatingAdd(r.StartTurn, option.DIDuration);
    r.OptionUID = option.UID;
    r.State = inEffect ? dsInEffect : dsNew;
    return CheckDiploStruc(r);
}

// Moves a request one step on. A new one takes effect at once if it is unilateral, otherwise it is
// sent and waits; an accepted one takes effect if the offer reaches what was asked. The caller
// finds the record to keep in out, and a blank record means that nothing is to be kept.
void TDiploObjectList::ProcessDiploRequest(TDiploObject* x, TDiploObjectStruc& out) {
    InitDiploObjectStruc(out);
    // The break test is switched off, as a request that isn't in force yet can't fall apart over
    // the relationship.
    if (!x || CheckDiploObject(x, false) != dstSound) return;
    TFaction* s = x->GetSender();
    TFaction* r = x->GetReceiver();
    const TDiplomacyDef* d = x->GetDefinition();
    const int32_t turn = CurrentTurn();
    // Called after the effects. An option without a duration has done its work by then, so its
    // turns aren't set and out stays blank.
    auto setTurnsAndCopy = [&] {
        if (d->DIDuration > 0) {
            x->StartTurn = turn;
            x->EndTurn = SaturatingAdd(turn, d->DIDuration);
            out = x->ToStruc();
        }
    };
    // The effects may change the factions' lists: the sides are looked up
    // again by UID for the messages that follow them.
    const int32_t sUID = x->SenderUID, rUID = x->ReceiverUID;
    // The names are copied for the same reason, so the messages can still name a side that the
    // lookup no longer finds.
    const std::string sName = s->GetName(), rName = r->GetName(), dName = d->Name;
    auto sides = [&](TFaction*& sender, TFaction*& receiver) {
        const TFactions* all = Factions();
        sender = all ? all->GetFactionByUID(sUID, false) : nullptr;
        receiver = all ? all->GetFactionByUID(rUID, false) : nullptr;
    };
    if (x->State == dsNew) {
        if (d->Unilateral) {
            const bool war = d->HasAttribute("*War*");
            // The state is set before the effects run, so code that looks at the object meanwhile
            // sees it as in force.
            x->State = dsInEffect;
            x->ApplyGameEffects(*this);
            sides(s, r);
            if (war) {
                tellMany(Factions(), "strCMNDOWInEffect", nullptr, nullptr, "", rName, sName);
            } else {
                tellMany(Factions(), "strCMNDiploObjUnilateralInEffect", s, r, sName, dName, rName);
                tellSide(s, "strOurDiploObjUnilateralInEffect", dName, rName);
                tellSide(r, "strOtherDiploObjUnilateralInEffect", dName, sName);
            }
            setTurnsAndCopy();
        } else {
            tellSide(s, "strOurDiploObjBilateralSent", dName, rName);
            tellSide(r, "strOtherDiploObjBilateralReceive", dName, sName);
            // A request that needs consent has no effect yet. It goes out as not answered, with
            // its turns as they were, whatever the duration of the option.
            x->State = dsNotAnswered;
            out = x->ToStruc();
        }
        return;
    }
    if (x->State == dsYes) {
        // Acceptance alone isn't enough: an offer of 10 against a demand of 15 fails, both sides
        // are told and out stays blank. An equal offer is sufficient.
        if (x->OfferedMargin < x->AskedMargin) {
            tellSide(s, "strOurDiploObjGenericAnswerMarginFail", dName, rName);
            tellSide(r, "strOtherDiploObjGenericAnswerMarginFail", dName, sName);
            return;
        }
        x->State = dsInEffect;
        x->ApplyGameEffects(*this);
        sides(s, r);
        tellMany(Factions(), "strCMNDiploObjGenericAnswerYes", s, r, rName, sName, dName);
        tellSide(s, "strOurDiploObjGenericAnswerYes", dName, rName);
        tellSide(r, "strOtherDiploObjGenericAnswerYes", dName, sName);
        setTurnsAndCopy();
        return;
    }
    // The state comes from an order file: refused without ending the run.
    AddToLog({"TDiploObjectList.ProcessDiploRequest",
              "Erroneous logic, can only process requests in New or Yes state.", x->Serialize()},
             lsError, loPadFirst, MainChannel);
}

// The change is meant from the view of a, while the score is stored from the view of the sender.
// If a is the receiver, a gain of 5 turns 20 into 15. Without a war between the two nothing
// happens.
void TDiploObjectList::ChangeWarScore(TFaction* a, TFaction* b, int32_t delta) {
    if (delta == 0 || !a || !b) return;
    TDiploObject* war = a->GetWarObject(b);
    if (!war) return;
    war->WarScore = war->SenderUID == a->GetUID() ? SaturatingAdd(war->WarScore, delta)
                                                  : SaturatingAdd(war->WarScore, -delta);
}

// ---------------------------------------------------------------------------
// TTreatyMatrix

void TTreatyMatrix::AddFaction(int32_t uid) {
    GuardedVoid(
        "TTreatyMatrix.AddFaction", 0, [&] { Matrix.AddColumn(uid); }, 3);
}

std::string TTreatyMatrix::Serialize() const {
    // The second block is written with a fixed NULL and holds no data; UnSerialize doesn't look at
    // it.
    return "[TMILM]" + Matrix.Serialize() + "[TMILM][TMTDB]NULL[TMTDB]";
}

bool TTreatyMatrix::UnSerialize(const std::string& text) {
    const std::string_view tag = "[TMILM]";
    const size_t a = text.find(tag);
    // The search for the closing tag is skipped when there is no opening one, and b then says not
    // found as well. Both cases end in the same branch: the matrix is emptied, so no old treaties
    // remain, and the result is still true.
    const size_t b = a == std::string::npos ? a : text.find(tag, a + tag.size());
    if (b == std::string::npos) {
        Matrix.Clear();
        return true;
    }
    Matrix.Unserialize(text.substr(a + tag.size(), b - a - tag.size()));
    return true;
}
