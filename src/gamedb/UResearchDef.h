// Research definitions: the catalogue of inventions and technologies of a
// module, one "*.res" file per item in the research folder, loaded only
// when "rulResearches" is on. A definition says when and for whom the item
// can become known, how a faction's discovery percentage of it grows and
// what raises it (the "ModBy" keys), what a boost costs and gives, and
// which faction modifier sets and script event its mastery brings.
// Nothing writes a definition after loading; after the load a UID is its
// index.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UGlobProc.h"
#include "gamedb/UDefList.h"

class TGameSim;

// One "ModBy...Faction" or "ModBy...Monopol" key: the value per faction
// and the cap of the sum.
struct TResearchFacMod {
    int32_t Value = 0;
    int32_t Cap = 0;
};

// Progress per level of the twelve faction attributes (codes 10 .. 120);
// Trade, Military and Education have three levels, the others four.
class TResearchFacAttMod {
public:
    static constexpr int32_t AttributeCount = 12;
    // The attribute's slot (0 .. 11) for a code 10, 20 .. 120; -1 for any
    // other code.
    static int32_t SlotOfCode(int32_t code);
    static int32_t LevelCount(int32_t slot);
    // "fatTech", "fatTrade" ...
    static const char* AttributeName(int32_t slot);
    // "Tech", "Trade" ... (the research phase's trace labels).
    static const char* ShortName(int32_t slot);

    // Level -1 gives 0 silently; a level outside the attribute's gives 0
    // and, with "FullDebug", an error line under the getter's name.
    int32_t GetValue(int32_t slot, int32_t level) const;
    void SetValue(int32_t slot, int32_t level, int32_t value);

    int32_t getModFatTech(int32_t level) const { return GetValue(0, level); }
    int32_t getModFatTrade(int32_t level) const { return GetValue(1, level); }
    int32_t getModFatGovernment(int32_t level) const { return GetValue(2, level); }
    int32_t getModFatSocial(int32_t level) const { return GetValue(3, level); }
    int32_t getModFatReligion(int32_t level) const { return GetValue(4, level); }
    int32_t getModFatEconomy(int32_t level) const { return GetValue(5, level); }
    int32_t getModFatMilitary(int32_t level) const { return GetValue(6, level); }
    int32_t getModFatProjection(int32_t level) const { return GetValue(7, level); }
    int32_t getModFatEducation(int32_t level) const { return GetValue(8, level); }
    int32_t getModFatNationIdent(int32_t level) const { return GetValue(9, level); }
    int32_t getModFatBureaucracy(int32_t level) const { return GetValue(10, level); }
    int32_t getModFatOrganization(int32_t level) const { return GetValue(11, level); }

    // Whether any level of any attribute is set (the phase skips the walk
    // otherwise).
    bool Any() const;

private:
    std::array<std::array<int32_t, 4>, AttributeCount> values_{};
};

// A (key, factor) pair of a numbered "ModBy" family; the key is a number
// (class, group, family) or, in Attribute, an attribute name.
struct TResearchFactor {
    int32_t Key = 0;
    int32_t Factor = 0;
    std::string Attribute;
};

// A "ModByStrucLevel" line: structures with the attribute at level Z or
// more give X per level, the sum capped at Y.
struct TResearchStrucLevel {
    std::string Attribute;
    int32_t X = 0, Y = 0, Z = 0;
};

class TResearchDef : public TUIDObject {
public:
    TResearchDef() {
        UID = -1;
        Name = "InvalidString";
    }

    std::string ShortName, IconImage, ImageRI, ImageLarge;
    int32_t Category = 0;
    std::string MinDate = "0000/00/00", MaxDate = "9999/00/00";
    std::vector<int32_t> FactionKindMustBe, FactionKindMustNotBe;
    std::vector<std::string> FactionTagMustBe, FactionTagMustNotBe;
    std::vector<int32_t> RIMustMaster, RIMustNotMaster, RIMustNotKnow;
    int32_t BasePerc = 0;
    bool Progressive = false;
    int32_t MinPerc = 0, MaxPerc = 100;
    // Hundredths of a percentage point per turn.
    int32_t BaseProg = 0, MinProg = 0;
    TResearchFacMod ModByFriendlyFaction, ModByCooperativeFaction, ModByFriendlyMonopol,
        ModByHostileFactionOnly, ModByHostileMonopol, ModByNeutralMonopol, ModByNeutralFaction;
    TResearchFacAttMod ModByFacAttribute;
    int32_t ModByEducation = 0;
    // Key: social class / ethnic group / religion UID.
    std::vector<TResearchFactor> ModBySocialClass, ModByEthnic, ModByReligion;
    std::vector<TResearchStrucLevel> ModByStrucLevel;
    // Attribute and Factor.
    std::vector<TResearchFactor> ModByMaxStruc;
    // Key: family class.
    std::vector<TResearchFactor> ModBySUFamilyNb, ModBySUFamilyCbt;
    // Attribute and Factor.
    std::vector<TResearchFactor> ModBySUAttrNb, ModBySUAttribCbt;
    std::string AutoGiveDate = "9999/01/01";
    int32_t BoostBonus = 0;
    // Only Money and Capital are ever set.
    TAssets BoostCost;
    std::string Triggers, TemplateFile;
    std::vector<int32_t> FacModAdd, FacModRem;

    // Whether any of the six relation keys the phase counts is set.
    bool HasRelationMods() const;

    // The research tree's links: the items this one requires, and the
    // items of the list that require this one, each once, in list order.
    std::vector<int32_t> GetRequiredItems() const { return RIMustMaster; }
    std::vector<int32_t> GetDependentItems() const;
};

class TResearchDefs : public TDefList<TResearchDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "res",
        .LoadTag = "TResearchDefs.LoadFromFile",
        .BadUIDMessage = "Incorrect Value for database object (UID) in file",
        .LoadedText = " Research loaded from ",
        .FilesText = " Research files, in",
        .IndexWord = "Index",
        .DiscrepancyMessage =
            "Research definitions structure has some discrepancies, make sure that 1 - the UID "
            "are numbered in sequence, 2 - Start from zero",
        .GetTag = "TResearchDefs.Get",
        .RangeMessage = "Research Index out of range (Index/MaxIndex):",
        .TimedSummary = true,
    };

    // Loads the folder when "rulResearches" is on; the list stays empty
    // otherwise.
    TResearchDefs(TGameSim* owner, const std::string& folder);
    // An empty list (tests, the rule off).
    TResearchDefs() : TDefList(Rules) {}

    TGameSim* Owner = nullptr;
    std::string Label;

    void LoadFromFile(const std::string& folder);
    // The definition at a position. Outside the list: an error line
    // (severity 2: a saved game or a script can name any number) and none.
    TResearchDef* Get(int32_t index) const;
    // The definition of a UID: the position first (UIDs are positions),
    // then a search; none when no definition has it (an item saved for a
    // definition the module no longer has).
    TResearchDef* GetByUID(int32_t uid) const;
    TResearchDef* Last() const { return Count() > 0 ? At(Count() - 1) : nullptr; }
};

// The game's research definitions; nullptr before any game.
TResearchDefs* ResearchDefsOrNull();
