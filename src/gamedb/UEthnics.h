// Ethnic groups: name, description, two pictures, attributes and colour of
// each people of the module. Factions and the population refer to them by
// UID; the map views and statistics show them. Created by the game object.
#pragma once

#include <cstdint>
#include <string>

#include "gamedb/UDefList.h"

// An ethnic group and a religion are twins: the same fields, read by one
// reader from their files; only the lists' folders, extensions, messages
// and titles differ.
class TPeopleDef : public TUIDObject {
public:
    uint32_t Color = 0;
    std::string ImageSmall;
    std::string ImageMedium;
    std::string Attributes;

    // Reads the keys of an ethnic group or religion file.
    static bool Read(TPeopleDef& def, const TDefFile& file);
};

class TEthnic : public TPeopleDef {};

class TEthnics : public TDefList<TEthnic> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "eth",
        .LoadTag = "TEthnics.LoadFromFile",
        .LoadedText = " Ethnics loaded, from ",
        .FilesText = " Ethnics files.",
        .DiscrepancyMessage =
            "Ethnics definitions structure has some discrepancies, make sure that 1 - the UID are "
            "numbered in sequence, 2 - Start from zero",
        .GetTag = "TEthnics.Get",
        .RangeMessage = "Ethnics Index out of range (Index/MaxIndex):",
    };

    TEthnics() : TDefList(Rules) {}
    // Loads the folder and sets the title.
    explicit TEthnics(const std::string& folder);

    std::string Title;

    void LoadFromFile(const std::string& folder);
};
