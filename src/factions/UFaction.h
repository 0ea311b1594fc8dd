// Factions: the powers of the game. A faction owns its groups and keeps
// its pending losses, its message log and its AI guide.
//
// Provisional: what the game database uses (the tag, the AI level, the loss
// cause, the message log, the AI guide, removing an emptied group and
// reporting losses), plus creating a group in a region. The factions fill in
// the rest (economy, territory, relations, the faction block) when they are
// built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/UAIFactionGuide.h"
#include "factionmods/UGameEvent.h"
#include "forces/UGroup.h"
#include "foundation/UGlobClasses.h"

class TFactions;
class TRegionCmns;

class TFaction {
public:
    TFaction(int32_t uid, const std::string& tag);
    ~TFaction();
    TFaction(const TFaction&) = delete;
    TFaction& operator=(const TFaction&) = delete;

    int32_t UID = -1;
    std::string Tag;
    int32_t AILevel = 0;  // 0: played by a person
    // Losses are recorded while it is not 6.
    uint8_t LossCause = 6;
    TLossList Losses;
    TGameEvents Events;
    TAIFactionGuide AIGuide;

    const std::string& GetTag() const { return Tag; }

    // The list holding the faction (not owned); set by TFactions::Add.
    TFactions* Owner = nullptr;

    int32_t GroupCount() const { return static_cast<int32_t>(groups_.size()); }
    TGroup* GetGroup(int32_t index) const;
    bool HasGroup(const TGroup* group) const;
    // A new empty group of the faction standing in the region, attached to
    // the region's record when the game's region records know it.
    TGroup* CreateGroup(int32_t regionUID, int32_t uid, const std::string& name);
    // Removes the group from its region and from the faction, which frees
    // it, and clears the reference. With checkEmpty a group that still has
    // units is refused (logged). False when not removed.
    bool KillGroup(TGroup*& group, bool checkEmpty);
    // Every pending loss record, the last first, becomes loss messages of
    // the message log; the loss list is then emptied.
    void ReportLosses();

private:
    std::vector<std::unique_ptr<TGroup>> groups_;
};

class TFactions {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The faction at index; nullptr outside the list.
    TFaction* Get(int32_t index) const;
    // Appends the faction (the list owns it) and returns it.
    TFaction* Add(std::unique_ptr<TFaction> faction);
    // The first faction whose tag equals the text exactly; nullptr when
    // none, logged when report is set.
    TFaction* GetFactionByTag(const std::string& tag, bool report) const;

    // The game's region records (not owned), where groups stand.
    TRegionCmns* RegionCmns = nullptr;

private:
    std::vector<std::unique_ptr<TFaction>> items_;
};
