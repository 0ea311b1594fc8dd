// Map decorations: pictures placed on the map inside regions (trees,
// buildings, rocks ...) that carry no game rule.
//
// The decoration definitions say, per decoration UID, which picture to
// draw, which one while the region shows its winter look, and on which
// display layer. The main window loads them once at start-up, after the
// terrains and before the region definitions, into the process-wide list
// DoodadDefs(); they stay until the program ends. Each region definition
// owns the decorations placed in it (TDoodads): a definition UID and a
// position each.
//
// Unlike the other definition lists this one neither rejects duplicate UIDs
// nor asks them to run from 0: it is only ever searched by UID.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "gamedb/UDefList.h"

class TDoodadDef : public TUIDObject {
public:
    TDoodadDef() { UID = -1; }

    int32_t z = -1;  // display layer; below 1: drawn with the region's own picture
    std::string ImageID;
    std::string AltImageID;  // the picture of the winter look
};

// Read by the common scan, without its UID step: decorations are only
// searched by UID, so neither a duplicate nor a gap is refused.
class TDoodadDefs : public TDefList<TDoodadDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "dod",
        .LoadTag = "TDoodadDefs.Create",
        .LoadedText = " doodads definitions loaded, out of ",
        .FilesText = " files.",
        .CheckNumbering = false,
        .ReadsUID = false,
    };

    TDoodadDefs() : TDefList(Rules) {}
    // Loads every decoration file (extension "dod") of the folder and its
    // sub-folders.
    explicit TDoodadDefs(const std::string& folder);

    // The definition with the UID (binary search; UIDs are sorted). A
    // negative UID or one that no definition carries is logged (critical)
    // and gives nullptr.
    TDoodadDef* Fetch(int32_t uid) const;
    // The definition at a list position; std::out_of_range outside.
    TDoodadDef* Items(int32_t index) const {
        return static_cast<TDoodadDef*>(TUIDObjectList::Items(index));
    }

private:
    void load(const std::string& folder);
};

// One decoration placed on the map.
class TDoodad {
public:
    // Looks its definition up in DoodadDefs(); without the process-wide
    // definitions it logs that they are missing and keeps no definition.
    TDoodad(int32_t defUID, int32_t x, int32_t y);

    int32_t DefUID = -1;
    int32_t X = 0;
    int32_t Y = 0;
    TDoodadDef* Def = nullptr;  // not owned; nullptr when no definition has DefUID
};

// The decorations of one region, in the order added.
class TDoodads {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // Appends the decoration; returns its index.
    int32_t Add(std::unique_ptr<TDoodad> doodad);
    // The decoration at index; std::out_of_range outside the list.
    TDoodad* Get(int32_t index) const;
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TDoodad>> items_;
};

// The process-wide decoration definitions: nullptr until CreateDoodadDefs.
TDoodadDefs* DoodadDefs();
TDoodadDefs& CreateDoodadDefs(const std::string& folder);
// Frees them (the main window's destroy path).
void FreeDoodadDefs();
