// The army outliner: a side list of the player's commands. Each command
// gets an expanded entry (leader portrait, flag, star, name, nationality
// badge and one button per subordinate corps) or a compact name-only
// entry, while the form has room; a click selects the stack or one of its
// corps and centres the map on it, a click on the star moves the entry
// between the two parts.
//
// Entries are kept as group UIDs, looked up at every use: a stack may be
// gone by the time its entry is clicked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TFaction;
class TGroup;
class TOrbDxComponent;
class TOrbGraphicButton;

// One command of the outliner.
struct TAOGroup {
    // Where the entry stands.
    enum TState : int32_t { New = 0, Expanded = 1, NameOnly = 2, NotShown = 3 };
    int32_t UID = -1;
    int32_t State = New;
};

class TGUIArmyOutliner : public TGUIWindow {
public:
    // Rebuilds the entries from the player's commands and redraws them;
    // nothing without the outliner's option or a player faction.
    void Update() override;
    // Forgets every entry: after a resolved turn each command gets its
    // entry kind afresh.
    void ClearGroups() override;

    // Position of the entry of the group UID; -1 when absent.
    int32_t IndexOfGroup(int32_t uid) const;
    int32_t CountExpanded() const;
    int32_t CountNameOnly() const;
    // Moves compact slot s (its plate, star and name) so that the plate's
    // top is at top.
    void MovePlate(int32_t slot, int32_t top);
    // A corps button's looks: the corps picture, or blank.
    static void SetCorpsImage(TOrbGraphicButton& button, bool shown);

    void OnClickLeader(TOrbDxComponent& sender);
    void OnClickCorps(TOrbDxComponent& sender);
    void OnClickStar(TOrbDxComponent& sender);

    // The form's slots, counted at each update (3 expanded on a short
    // screen).
    int32_t ExpandedSlots = 0;
    int32_t NameOnlySlots = 0;
    int32_t CorpsButtons = 0;
    std::vector<TAOGroup> Entries;

    // The screen height up to which only three expanded slots are used.
    static constexpr int32_t ShortScreenHeight = 800;
    static constexpr int32_t ShortScreenExpanded = 3;
    // The spacing of the compact entries moved on a short screen.
    static constexpr int32_t ShortScreenPlateStep = 20;

private:
    // Whether the group is one of the commands the outliner lists.
    static bool qualifies(TGroup& group);
    // The group of the entry at the position, or none (position checked).
    TGroup* entryGroup(int32_t position) const;
    // Selects the group and centres the map on it.
    static void selectAndCentre(TGroup& group);
    void countSlots();
    void resetSlots(int& step);
    void collect(TFaction& faction);
    void prune(TFaction& faction);
    void place();
    void drawExpanded(TFaction& faction, int& step);
    void drawCompact(TFaction& faction, int& step);
};
