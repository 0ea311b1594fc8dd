// What a hover tooltip of the map depends on, in one key: the lines of a
// region's or a structure's tooltip are built again only when the key of
// the frame differs from the key they were built for, and not in every
// frame while the mouse rests.
//
// The key is the one home of the tooltips' invalidation. Whatever the
// player changes while a tooltip shows passes through it: a click or a
// drop moves the mouse off the map or ends a drag (the picked thing or the
// dragged thing changes), a hot key changes a lever, the filter or the
// turn, a day of a resolved turn moves the host's day, and a recruitment
// raises the recruitment checks' epoch. A step whose lines read settings
// adds them through Extra.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGameSim;

namespace TGameSimExport {

struct THoverKey {
    int32_t Picked = -1;    // the display thing under the mouse
    int32_t Region = -1;    // the region under the mouse
    int32_t Dragged = -1;   // the thing being dragged
    int32_t Filter = 0;     // the map overlay filter
    uint32_t States = 0;    // levers, military sub-state, panels (HoverStateBits)
    int32_t SelGroup = -1;  // UIDs of the selection (-1 none)
    int32_t SelStructure = -1;
    int32_t SelUnitDef = -1;
    int32_t SelDecision = -1;
    int32_t Turn = 0;
    int32_t HostDay = 0;
    uint64_t RecruitEpoch = 0;
    int32_t Player = -1;  // the player's faction UID
    // What the step adds of its own (the settings its lines read).
    uint64_t Extra = 0;

    bool operator==(const THoverKey&) const = default;
};

// The user-interface states a tooltip reads, one bit each: the six levers,
// the military sub-state, the decisions panel and the ally-request window.
uint32_t HoverStateBits();

// The key of the frame as the game object and the state set stand.
THoverKey CurrentHoverKey(const TGameSim& sim, uint64_t extra = 0);

// The lines of one tooltip kept for the key they were built for.
struct THoverLines {
    THoverKey Key;
    bool Valid = false;
    std::vector<std::string> Lines;
    // What the builder answered with the lines (a step's own code).
    int32_t Result = 0;

    // True when the lines must be built again for the key: the key is
    // stored and the lines emptied for the builder.
    bool Stale(const THoverKey& key) {
        if (Valid && key == Key) return false;
        Key = key;
        Valid = true;
        Lines.clear();
        Result = 0;
        return true;
    }
    void Forget() { Valid = false; }
};

}  // namespace TGameSimExport
