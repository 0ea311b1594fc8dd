// Religions: name, description, two pictures, attributes and colour of each
// faith of the module. Factions, the population and research refer to them
// by UID; the map views and statistics show them. Created by the game
// object.
#pragma once

#include <cstdint>
#include <string>

#include "gamedb/UDefList.h"
#include "gamedb/UEthnics.h"

// The twin of an ethnic group (same fields, same reader).
class TReligion : public TPeopleDef {};

class TReligions : public TDefList<TReligion> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "rel",
        .LoadTag = "TReligions.LoadFromFile",
        .LoadedText = " Religions loaded, from ",
        .FilesText = " Religions files.",
        .GetTag = "TReligions.Get",
        .RangeMessage = "Religion Index out of range (Index/MaxIndex):",
    };

    TReligions() : TDefList(Rules) {}
    // Loads the folder and sets the title.
    explicit TReligions(const std::string& folder);

    std::string Title;

    void LoadFromFile(const std::string& folder);
};
