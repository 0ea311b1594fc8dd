// Faction attributes and their overrides. A faction holds a value (level)
// for each political attribute, identified by its code (10, 20, ..., 110,
// and 120 for the organisation). An attribute definition names one code and
// level and the faction modifier sets a faction holding it receives; an
// override forces the level of one code with a priority.
//
// The game object creates both lists with itself as owner.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UGlobClasses.h"
#include "gamedb/UDefList.h"

class TGameSim;

// One level of one attribute. Kind (inherited): the attribute code.
class TFacAttribDef : public TUIDObject {
public:
    TFacAttribDef();

    int32_t SubType = -2147483648;  // the level
    // Text (inherited): the description.
    std::string ImageSmall;
    std::string ImageMedium;
    std::string ImageLarge;
    int32_t ElectionRuler = 0;
    int32_t ElectionCabinet = 0;
    // Faction modifier set UIDs, in key order.
    TIntList Modifiers;
};

class TFacAttribDefs : public TDefList<TFacAttribDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "att",
        .LoadTag = "TFacAttribDefs.LoadFromFile",
        .BadUIDMessage = "Incorrect Value for database object (UID) in file",
        .LoadedText = " Faction Atttributes loaded from ",
        .FilesText = " Attributes Definition files.",
        .IndexWord = "Index",
        .DiscrepancyMessage =
            "Faction Attributes definitions structure has some discrepancies, make sure that 1 - "
            "the UID are numbered in sequence, 2 - Start from zero",
        .GetTag = "TFacAttribDefs.Get",
    };

    // Loads the module's faction attributes folder.
    explicit TFacAttribDefs(TGameSim* owner);
    TFacAttribDefs(TGameSim* owner, const std::string& folder);

    TGameSim* Owner = nullptr;  // not owned
    std::string Title;

    void LoadFromFile(const std::string& folder);
    // The first definition of that code and level; none when none.
    TFacAttribDef* GetByKindAndSubType(int32_t kind, int32_t subType) const;

private:
    bool readDefinition(TFacAttribDef& def, const TDefFile& file) const;
};

// A forced level of one attribute. Kind (inherited): the attribute code.
class TFacAttribsOverride : public TUIDObject {
public:
    TFacAttribsOverride();

    int32_t Value = -2147483648;     // the forced level
    int32_t Priority = -2147483648;  // at most 10
    // Text (inherited): the description.
};

class TFacAttribsOverrides : public TDefList<TFacAttribsOverride> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "fao",
        .LoadTag = "TFacAttribsOverride.LoadFromFile",
        .BadUIDMessage = "Incorrect Value for database object (UID) in file",
        .LoadedText = " F.A. Overrides loaded from ",
        .FilesText = " Attributes Definition files.",
        .CheckNumbering = false,  // under the list's own tag, below
        .GetTag = "TFacAttribsOverrides.Get",
    };
    static constexpr const char* NumberingTag = "TFacAttribsOverrides.LoadFromFile";
    static constexpr const char* DiscrepancyText =
        "F.A. Overrides definitions structure has some discrepancies, make sure that 1 - the UID "
        "are numbered in sequence, 2 - Start from zero";

    explicit TFacAttribsOverrides(TGameSim* owner);
    TFacAttribsOverrides(TGameSim* owner, const std::string& folder);

    TGameSim* Owner = nullptr;  // not owned
    std::string Title;

    void LoadFromFile(const std::string& folder);

private:
    bool readOverride(TFacAttribsOverride& item, const TDefFile& file) const;
};
