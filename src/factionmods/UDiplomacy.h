// Diplomatic objects and their lists, and the treaty matrix.
//
// A diplomatic object is one instance of a diplomatic option between a
// sender and a receiver: a proposal on its way, a request waiting for an
// answer, a treaty or war in effect, a crisis or a crisis plan. The game's
// global list holds everything in effect and keeps a look-up by sender and
// option; each faction holds an outgoing and an incoming list without one.
//
// Relation tests ask the global list on every query (movement asks per
// step), so the global list keeps, beside its look-up, the objects from
// one faction to another as the look-up answers them, per pair. Every
// change of the list (adding, deleting, clearing, reading, or an object's
// sides or option changed in place) forgets them; the look-up itself is
// kept current entry by entry, never rebuilt on a deletion.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/UGlobClasses.h"

class TDiplomacyDef;
class TDiplomacyDefList;
class TDiploObjectList;
class TFaction;
class TFactions;
class TGameSim;

// Object states.
enum TDiploState : int32_t {
    dsNew = 0,
    dsYes = 4,
    dsNo = 5,
    dsInEffect = 6,
    dsNotAnswered = 7,
    dsCrisisPlan = 8,
    dsEndedCrisis = 9,
};

// The plain record objects are made from and handed between lists.
struct TDiploObjectStruc {
    int32_t SenderUID = -1, ReceiverUID = -1, StartTurn = -1, EndTurn = -1, OptionUID = -1,
            State = -1, Spare = -1;
    int32_t OfferedMargin = 0, AskedMargin = 0, WarScore = 0, StakeKind = 0, Stake = 0,
            CrisisItem = 0, Spare2 = 0, Spare3 = 0, Spare4 = 0;
    std::string PartyText, RoundText, TermsText, CrisisStatusText;
};

void InitDiploObjectStruc(TDiploObjectStruc& record);

// One crisis round.
struct TCrisisRoundSave {
    std::array<int32_t, 13> Ints{};
    std::array<std::string, 12> Texts;
    std::array<int32_t, 2> Ints2{};
};

class TDiploObject {
public:
    explicit TDiploObject(TDiploObjectList* owner);

    TDiploObjectList* Owner;
    int32_t SenderUID = -1, ReceiverUID = -1, StartTurn = -1, EndTurn = -1, OptionUID = -1,
            State = -1, Spare = 0;
    int32_t OfferedMargin = 0, AskedMargin = 0, WarScore = 0, StakeKind = 0, Stake = 0,
            CrisisItem = 0, Spare2 = 0, Spare3 = 0, Spare4 = 0;
    std::string PartyText, RoundText, TermsText, CrisisStatusText;
    std::string Name = "Unknown";

    // Copies the record; the cached factions are forgotten, and a list
    // holding the object re-enters it.
    void AssignStruc(const TDiploObjectStruc& record);
    TDiploObjectStruc ToStruc() const;

    // "#DO#" and the twenty fields each followed by "|", then "#DO#".
    std::string Serialize() const;
    // The text between two markers. True with exactly 20 fields; otherwise
    // logged (severity 2: the text comes from a saved game) and the object
    // keeps its values.
    bool UnSerialize(const std::string& text);

    TFaction* GetSender() const;
    TFaction* GetReceiver() const;
    // The option; nullptr when its UID is outside the option list.
    const TDiplomacyDef* GetDefinition() const;
    TFaction* GetOtherSide(const TFaction* faction) const;
    int32_t GetWarScore(const TFaction* faction) const;
    TFaction* GetLeadingSide() const;
    TFaction* GetTrailingSide() const;

    bool HasTerm(const std::string& word) const;
    void AddReparationsTerm(bool ask, int32_t amount, int32_t payments);
    void AddDemobilizeTerm(bool ask, int32_t first, int32_t second);
    void AddClaimTerm(bool ask, const TIntList& regions);
    void AddColonyTerm(bool ask, const TIntList& areas);
    void AddFreeNationTerm(bool ask, const TIntList& factions);
    void GetReparationsTerm(int32_t& amount, int32_t& payments) const;
    void GetDemobilizeTerm(int32_t& first, int32_t& second) const;
    void GetClaimTerm(TIntList& list) const;
    void GetColonyTerm(TIntList& list) const;
    void GetFreeNationTerm(TIntList& list) const;

    bool CanAfford(const TFaction& faction) const;
    void PayCosts(TFaction& faction) const;
    bool RollSuccess() const;
    int32_t GetPeaceBalance() const;
    // The effects of the object taking effect in the game's global list;
    // refused (logged) for any other list.
    void ApplyGameEffects(TDiploObjectList& list);
    // Runs the event for the sender, in its capital's region, with "YYY"
    // standing for the receiver's tag; true when it fired.
    bool TriggerScript(const std::string& scriptFile, const std::string& eventName,
                       TFaction* receiver, TFaction* sender, TGameSim* game) const;

    void SetCrisisNumbers(int32_t stash, int32_t intensity, int32_t justCause, int32_t dominance);
    void GetCrisisNumbers(int32_t& stash, int32_t& intensity, int32_t& justCause,
                          int32_t& dominance) const;
    bool GetCrisisRound(int32_t n, TCrisisRoundSave& record) const;
    int32_t GetCrisisStatusNumber() const;
    std::string GetCrisisStatusText() const;
    bool IsCrisisWar() const;
    bool IsCrisisStakeSet() const;
    void GetCrisisStatusEntry(int32_t n, std::string& name, int32_t& value) const;
    TFaction* GetThirdParty(int32_t index) const;
    bool IsThirdParty(const TFaction* faction) const;
    const TDiplomacyDef* GetPlannedMove(int32_t n) const;

    // --- The computer player's diplomacy
    // What the object's terms (reparations, demobilisation, regions,
    // colonies, freed nations) are worth in war score to the trailing side
    // of the war between its two sides; 0 when they are at peace.
    int32_t GetTermsWarScoreWorth() const;

    // The terms as the windows show them: one localised line per term,
    // each ended by "\xA7", naming the side that gives (the sender while
    // the object's war score is 0 or less, else the receiver).
    std::string GetSubProposalsText() const;

private:
    friend class TDiploObjectList;
    TFactions* factions() const;
    // The effects of ApplyGameEffects; false where a check of the terms
    // ends the effects.
    bool applyPeace(TDiploObjectList& list, TFaction& s, TFaction& r, const TDiplomacyDef& d,
                    std::string& step);
    bool applyPayTerms(TFaction& s, TFaction& r, const TDiplomacyDef& d, TFaction* winner,
                       TFaction* loser, int32_t& w, std::string& step);
    void applyCededRegions(TFaction& s, TFaction& r, const TDiplomacyDef& d, TFaction& winner,
                           TFaction& loser, int32_t& w);
    void applyColonies(TFaction& s, TFaction& r, const TDiplomacyDef& d, TFaction& winner,
                       TFaction& loser, int32_t& w);
    void applyLiberation(TDiploObjectList& list, TFaction& s, TFaction& r, const TDiplomacyDef& d,
                         TFaction& winner, TFaction& loser, int32_t& w);
    void warOnBehalfOfAllies(TFaction& s, TFaction& r);
    void expeditionary(TFaction& s, TFaction& r, const TDiplomacyDef& d);
    void synchroniseAlliances(TFaction& s, TFaction& r);
    void toAll(const std::string& key, int32_t value, const std::string& m1, const std::string& m2,
               const std::string& m3, const std::string& m4) const;
    // Replaces the content between a term's two tags; an empty content
    // removes the term.
    void setTerm(const char* tag, const std::string& content);
    void termPair(const char* askTag, const char* giveTag, int32_t& a, int32_t& b) const;
    void termList(const char* askTag, const char* giveTag, TIntList& list) const;
    void addListTerm(const char* tag, const TIntList& values);
    mutable TFaction* sender_ = nullptr;
    mutable TFaction* receiver_ = nullptr;
    mutable bool senderFound_ = false, receiverFound_ = false;
    // Where the object stands in its list's look-up (sender UID, option);
    // -1 when not entered.
    int32_t lookupSender_ = -1, lookupOption_ = -1;
};

// The localised word of an object's state (new, answered yes or no, in
// effect, not answered); "strUnknown" for any other.
std::string DiploRequestStateText(int32_t state);

// Status codes of CheckDiploObject and CheckDiploStruc.
enum TDiploStatus : int32_t {
    dstBadSides = -1,
    dstSound = 0,
    dstExpired = 1,
    dstDuplicate = 2,
    dstMirror = 3,
    dstAlreadyProposed = 4,
    dstAlreadyPending = 5,
    dstEnded = 6,
    dstBroken = 7,
};

class TDiploObjectList {
public:
    // The game's global list (game set, no faction) or a faction's list.
    TDiploObjectList(TGameSim* game, TFaction* faction, bool useLookup);
    ~TDiploObjectList();
    TDiploObjectList(const TDiploObjectList&) = delete;
    TDiploObjectList& operator=(const TDiploObjectList&) = delete;

    TGameSim* Game;
    TFaction* OwnerFaction;

    int32_t GetCount() const { return static_cast<int32_t>(items_.size()); }
    // nullptr outside the list; refreshes the display name.
    TDiploObject* Get(int32_t index) const;
    int32_t IndexOf(const TDiploObject* object) const;
    void Clear();
    bool UsesLookup() const { return useLookup_; }
    void SetUseLookup(bool flag);
    TDiploObject* AddByStruc(const TDiploObjectStruc& record);
    // Appends and answers the position. An object whose option UID lies
    // outside the option list is refused (severity 2, freed) and -1 is
    // answered; one whose sender is no faction stays unentered (logged).
    int32_t Add(std::unique_ptr<TDiploObject> object);
    void Delete(int32_t index);
    void Remove(TDiploObject* object);
    void RemoveAndPay(TFaction* faction, TDiploObject* object, bool pay);

    std::string Serialize() const;
    // Objects that fail to read, or name an option outside the list, are
    // skipped (logged); reading stops when no complete pair of markers is
    // left.
    bool UnSerialize(const std::string& text);

    TDiploObject* FindByReceiverAndOption(const TFaction* receiver, int32_t optionUID) const;
    TDiploObject* FetchDiploObjectUniDir(const TFaction* sender, const TFaction* receiver,
                                         int32_t optionUID) const;
    int32_t FetchDiploObjectsUniDir(const TFaction* sender, const TFaction* receiver, bool clear,
                                    std::vector<TDiploObject*>& list) const;
    int32_t FetchDiploObjectsBiDir(const TFaction* a, const TFaction* b, bool clear,
                                   std::vector<TDiploObject*>& list) const;
    int32_t FetchDiploObjectsBiDirAttribs(const TFaction* a, const TFaction* b, bool clear,
                                          std::vector<TDiploObject*>& list,
                                          const std::string& attribs) const;
    int32_t FetchDiploObjectsUniDirAttribs(const TFaction* a, const TFaction* b, bool clear,
                                           std::vector<TDiploObject*>& list,
                                           const std::string& attribs) const;
    int32_t FetchAllDiploObjects(const TFaction* faction, std::vector<TDiploObject*>& list,
                                 bool clear) const;
    int32_t FetchAllDiploObjectsThisAttrib(const TFaction* faction,
                                           std::vector<TDiploObject*>& list, bool clear,
                                           const std::string& attrib) const;

    int32_t CheckDiploObject(const TDiploObject* object, bool breakTest) const;
    int32_t CheckDiploStruc(const TDiploObjectStruc& record) const;
    int32_t CheckNewRequest(const TFaction* sender, const TFaction* receiver, bool inEffect,
                            const TDiplomacyDef& option) const;
    void ProcessDiploRequest(TDiploObject* object, TDiploObjectStruc& out);
    void ChangeWarScore(TFaction* a, TFaction* b, int32_t delta);

    // Whether an object from a to b (both: either way) carries an
    // attribute of the list at its own level, as the fetches with
    // attributes find them. With the look-up the answer is kept per pair
    // and list until the objects change: relation tests ask it for every
    // group they compare (on the grown campaign's hosted turn the hostility
    // test fell from 5.0 % to 1.7 % of the process's samples, the
    // friendship test from 2.9 % to 1.0 %).
    bool PairCarries(const TFaction* a, const TFaction* b, bool both,
                     const std::string& attribs) const;
    // PairCarries(a, b, true, "*War*") with a table of its own: the
    // hostility test asks it for nearly every pair the computer player
    // weighs, and the general answers cost a text hash per question.
    // Forgotten in Changed() with the other answers.
    bool PairAtWar(const TFaction* a, const TFaction* b) const;
    // The faction's objects with any other faction (the look-up needed)
    // whose option carries an item of the list at the level or above, and
    // at the item's own level.
    int32_t FetchAllDiploObjectsAtLevel(const TFaction* faction, std::vector<TDiploObject*>& list,
                                        const std::string& attribs, int32_t level) const;
    // Whether it finds any: kept per faction, list and level until the
    // objects (or the factions) change, since every path question asks
    // whether the faction is at war (there: from 30 samples of the
    // operation checks' 980 to none).
    bool AnyCarries(const TFaction* faction, const std::string& attribs, int32_t level) const;
    // The cached answers are forgotten (the list or an object changed).
    void Changed();
    // The objects from sender to receiver as the look-up answers them
    // (ascending option, the first of each); kept until the list changes.
    const std::vector<TDiploObject*>& PairObjects(const TFaction* sender,
                                                  const TFaction* receiver) const;

    TFactions* Factions() const;
    const TDiplomacyDefList* Options() const;
    int32_t CurrentTurn() const;

private:
    friend class TDiploObject;
    void buildLookup();
    void enter(TDiploObject* object, bool report);
    void leave(TDiploObject* object);
    void reenter(TDiploObject* object);
    int32_t checkSides(int32_t sender, int32_t receiver, int32_t state, bool allowSame) const;
    int32_t checkAgainstLists(int32_t sender, int32_t receiver, int32_t option,
                              const TDiploObject* self) const;

    std::vector<std::unique_ptr<TDiploObject>> items_;
    bool useLookup_;
    // Sender UID -> option UID -> objects in list order.
    std::unordered_map<int32_t, std::map<int32_t, std::vector<TDiploObject*>>> lookup_;
    mutable std::unordered_map<uint64_t, std::vector<TDiploObject*>> pairCache_;
    // PairCarries' answers: [both] -> attribute list -> pair.
    mutable std::unordered_map<std::string, std::unordered_map<uint64_t, bool>> carries_[2];
    // PairAtWar's answers by pair (lower UID first).
    mutable std::unordered_map<uint64_t, bool> atWar_;
    // AnyCarries' answers: attribute list -> (faction, level), made while
    // the factions numbered anyFactions_.
    mutable std::unordered_map<std::string, std::unordered_map<uint64_t, bool>> anyCarries_;
    mutable int32_t anyFactions_ = -1;
};

// The per-pair treaty table carried in saved games: one cell (a list of
// integers) per pair of factions. No rule reads its cells.
class TTreatyMatrix {
public:
    explicit TTreatyMatrix(TGameSim* owner) : Owner(owner) {}
    TGameSim* Owner;
    TIntListSymMatrix Matrix;

    void AddFaction(int32_t uid);
    std::string Serialize() const;
    // Replaces the content. A shape that does not fit is logged at
    // severity 2 (a saved game) and the matrix is left empty.
    bool UnSerialize(const std::string& text);
};
