// Ruler definitions: the rulers a faction may have: its tag, names, title,
// government and party, pictures, three ratings, the dates between which it
// may rule, its place among the faction's rulers, twelve political
// attribute levels, free attribute lists for the political checks and
// elections, and the faction modifier sets it brings while it rules.
//
// The game object creates the list; it is filled only when the diplomacy
// mode ("rulDiplomacyMode" above 1) asks for rulers.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UGlobClasses.h"
#include "gamedb/UDefList.h"

class TGameSim;

inline constexpr int32_t RulerRatingMax = 9;

class TRulerDef : public TUIDObject {
public:
    TRulerDef();

    std::string FactionTag;
    std::string ShortName;
    // Text (inherited): the description.
    std::string Title, Government, PoliticalParty;
    std::string ImageSmall, ImageMedium, ImageLarge;
    // Never above 9.
    int32_t Imperialism = 0, Diplomacy = 0, Administration = 0;
    // "|" entries: a name, optionally a blank and an integer.
    std::string Attributes, ElectionAttributes;
    std::string StartDate = "0001/01/01";  // yyyy/mm/dd
    std::string EndDate = "0001/01/01";
    int32_t RemChanceEndDate = 0;  // 0..100
    std::string AbsEndDate;
    int32_t Seniority = 0, Position = 0, IsActive = 0;
    std::string FactionSwitch;
    // Political attribute levels.
    int32_t FactionOrganization = 0, TechnologicalApproach = 0, TradeAttitude = 0,
            GovernmentType = 0, SocialOverture = 0, ReligiousAttitude = 0, EconomicModel = 0,
            MilitarySystem = 0, PowerProjection = 0, EducationLevel = 0, Nationalidentity = 0,
            Bureaucracy = 0;
    // UIDs of the faction modifier sets the ruler brings.
    TIntList FacModAdd;

    // An entry's first word is the name (without regard to case).
    bool HasAttribute(const std::string& name) const;
    bool HasElectionAttribute(const std::string& name) const;
    // The first matching entry: 1 for the name alone, else its second word
    // as an integer (0 when none, and for a negative value); 0 without one.
    int32_t GetElectionAttributeValue(const std::string& name) const;
    void SetImperialism(int32_t value);
    void SetDiplomacy(int32_t value);
    void SetAdministration(int32_t value);
    void SetRemChanceEndDate(int32_t value);
};

class TRulerDefList : public TDefList<TRulerDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "rul",
        .LoadTag = "TRulerDefList.LoadFromFile",
        .BadUIDMessage = "Incorrect Value for database object (UID) in file",
        .LoadedText = " Rulers loaded from ",
        .FilesText = " Ruler Definition files in",
        .IndexWord = "Index",
        .DiscrepancyMessage =
            "Ruler definitions structure has some discrepancies, make sure that 1 - the UID are "
            "numbered in sequence, 2 - Start from zero",
        .GetTag = "TRulerDefList.Get",
        .TimedSummary = true,
    };

    // With "rulDiplomacyMode" above 1: keeps the game object and loads the
    // module's Rulers folder, or Rulers102 when the first does not exist.
    // Otherwise the list stays empty.
    explicit TRulerDefList(TGameSim* game);
    // The same with the two folders given.
    TRulerDefList(TGameSim* game, const std::string& rulersFolder,
                  const std::string& rulers102Folder);

    TGameSim* Game = nullptr;  // not owned; set only when rulers are loaded
    std::string Title;

    void LoadFromFile(const std::string& folder);
    bool Contains(int32_t uid) const;

private:
    bool readRuler(TRulerDef& def, const TDefFile& file) const;
};
