// The diplomatic options: the static catalogue of what one faction can
// propose to, impose on or do to another (declarations of war, peace,
// alliances, rights, loans, crisis moves). One "*.dpl" file per option in
// the module's diplomacy folder; the list is loaded only in treaty mode
// ("rulDiplomacyMode" 2 or more) and stays empty otherwise.
//
// An option's behaviour is carried by its attribute words ("*War*",
// "*Peace*", "*DOW*" ...) with optional levels, never by its UID: every
// rule asks HasAttribute. The attribute texts are parsed once per text and
// kept, since relation tests ask them on every query.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedb/UDefList.h"

class TGameSim;
class TFaction;

class TDiplomacyDef : public TUIDObject {
public:
    TDiplomacyDef() {
        UID = -1;
        Name = "InvalidString";
    }

    std::string ShortName, ImageSmall, ImageMedium, ImageLarge;
    bool Unilateral = false;
    int32_t IsAbortedBy = -1;
    int32_t DIDuration = 0;
    int32_t MinWarscore = -1000, MaxWarscore = 1000;
    std::string SubProposals, Attributes, AddByAttribs, RemByAttribs;
    std::string MustHaveAttribs, MustNotHaveAttribs;
    bool Bidirectional = false, Reciprocal = false, HasMargin = false;
    int32_t RelChangeInitial = 0, RelChangeRecurring = 0;
    int32_t SortID = 0;
    int32_t MinImperialism = 0, MinDiplomacy = 0, MinAdministration = 0;
    int32_t MinRelSecure = -100, MinRelMaintainStart = 0, MinRelMaintainDec = 0;
    std::string MustBeThisFacTag, MustNotBeThisFacTag;
    int32_t PrestigeCost = 0, DiplomatCost = 0, PrestigePercCostEnd = 0, PrestigeChgSuccess = 0;
    int32_t SuccessImperialism = 100, SuccessDiplomacy = 100, SuccessAdministration = 100;
    std::string MessageSelfSucceed, MessageSelfFail, MessageOtherSucceed, MessageOtherFail;
    int32_t CrisisType = 0, CrisisControl = 0, CrisisControlOth = 0, CrisisIntensity = 0,
            CrisisDominance = 0, CrisisPrestige = 0, CrisisPrestigeOth = 0, CrisisJustCause = 0,
            CrisisJustCauseProt = 0, CrisisDominanceProt = 0, CrisisInstantOOC = 0;
    bool CrisisJCifDom = false, CrisisDomifJC = false, CrisisDOWOnOOC = false,
         CrisisBreakMilitary = false, CrisisBreakCommercial = false, CrisisMustHaveTroops = false,
         CrisisMustHaveShips = false, CrisisMobilize = false;
    int32_t Crisis3PSide = -2, CrisisRelChange = 0, CrisisRelChangeAll = 0;
    int32_t AIAcceptMod = 0, AIProposeMod = 0, AIRange = 0;
    std::string ScriptFileName, ScriptName, ScriptFileNameR, ScriptNameR;

    // "name [level]": an Attributes item with that name (no case) and a
    // level at least the asked one (a missing level counts 1).
    bool HasAttribute(const std::string& nameAndLevel) const;
    // 0 absent, 1 without a level, else the item's level (0 when not a
    // number).
    int32_t GetAttributeLevel(const std::string& name) const;
    // Any item of a "|"-separated list of "name [level]".
    bool HasAnyAttribute(const std::string& list) const;
    // The first of the main attributes the option carries; empty when none.
    std::string GetMainAttribute() const;

    int32_t GetSubProposalCount() const;
    // The item in capitals; empty outside the list.
    std::string GetSubProposal(int32_t index) const;
    bool HasSubProposal(const std::string& term) const;
    int32_t IndexOfSubProposal(const std::string& term) const;
    std::string GetSubProposalTextKey(int32_t index) const;

    int32_t GetMustHaveCount() const;
    std::string GetMustHaveName(int32_t index) const;
    int32_t GetMustHaveLevel(int32_t index) const;
    int32_t GetMustNotHaveCount() const;
    std::string GetMustNotHaveName(int32_t index) const;
    int32_t GetMustNotHaveLevel(int32_t index) const;

    // Whether a faction of these victory points and diplomats covers the
    // costs.
    bool CanAfford(int32_t victoryPoints, int32_t diplomats) const;
    std::string GetCostText() const;
    std::string GetCrisisMoveText() const;

    // One parsed item of an attribute list: the name in capitals and its
    // level (1 without one, 0 when not a number).
    struct TAttribItem {
        std::string Name;
        int32_t Level = 1;
    };
    static std::vector<TAttribItem> ParseAttribList(const std::string& text);
    // HasAttribute of an item already parsed.
    bool HasAttribute(const TAttribItem& asked) const;

private:
    const std::vector<TAttribItem>& attribs() const;
    const std::vector<TAttribItem>& subProposals() const;
    mutable std::string attribSource_, subSource_, mustSource_, mustNotSource_;
    mutable std::vector<TAttribItem> attribItems_, subItems_, mustItems_, mustNotItems_;
    mutable bool attribParsed_ = false, subParsed_ = false, mustParsed_ = false,
                 mustNotParsed_ = false;
    static const TAttribItem* itemAt(const std::vector<TAttribItem>& items, int32_t index);
    const std::vector<TAttribItem>& cached(const std::string& text, std::string& source,
                                           std::vector<TAttribItem>& items, bool& parsed) const;
};

class TDiplomacyDefList : public TDefList<TDiplomacyDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "dpl",
        .LoadTag = "TDiplomacyDefList.LoadFromFile",
        .BadUIDMessage = "Incorrect Value for database object (UID) in file",
        .BadValueMessage = "Incorrect Value for database object in file",
        .LoadedText = " Diplomatic Options loaded from ",
        .FilesText = " Diplomacy Definition files.",
        .IndexWord = "Index",
        .DiscrepancyMessage =
            "Diplomacy definitions structure has some discrepancies, make sure that 1 - the UID "
            "are numbered in sequence, 2 - Start from zero",
        .GetTag = "TDiplomacyDefList.Get",
        .RangeMessage = "Index out of range (Index/MaxIndex):",
    };

    // Loads the folder when "rulDiplomacyMode" is 2 or more; otherwise the
    // list stays empty.
    TDiplomacyDefList(TGameSim* owner, const std::string& folder);
    // An empty list (tests, the simpler modes).
    TDiplomacyDefList() : TDefList(Rules) {}

    TGameSim* Owner = nullptr;
    std::string Label;

    void LoadFromFile(const std::string& folder);
    // The first option, in list order, that carries the attribute; nullptr
    // when none.
    const TDiplomacyDef* GetByAttribute(const std::string& nameAndLevel) const;
};
