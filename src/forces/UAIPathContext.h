// What the AI tells the forces while it plans: whether it runs, whether it
// ignores enemy strength, the region its current path aims at, the regions
// it allows land groups and any group to enter, and the extra command
// capacity it plans per group for the turn. The AI fills it (a higher
// layer) while a faction plans, and it is the AI's own copy of these
// values: the engine keeps none of its own. The move costs, the path
// finder's node costs and the command penalty read it, with the AI's
// values of the faction's region records (TRegion::AIValues). Empty, it
// changes nothing: the AI is not running.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct TAIPathContext {
    bool Running = false;
    bool IgnoreStrength = false;
    // Set around a path rebuild: the enemy-avoidance node costs are off.
    bool AvoidanceOff = false;
    int32_t TargetRegion = -1;
    // Per region: 0 forbids, anything else allows; a region beyond the end
    // is allowed.
    std::vector<uint8_t> LandAllowed;
    std::vector<uint8_t> AllAllowed;
    // Extra command capacity planned for a group (by group UID).
    std::unordered_map<int32_t, int32_t> ExtraCommand;

    static bool allowed(const std::vector<uint8_t>& flags, int32_t region) {
        return region < 0 || region >= static_cast<int32_t>(flags.size()) ||
               flags[static_cast<size_t>(region)] != 0;
    }
    int32_t GetExtraCommand(int32_t groupUID) const {
        auto it = ExtraCommand.find(groupUID);
        return it == ExtraCommand.end() ? 0 : it->second;
    }
};

// The process-wide context (reset with every other process-wide object).
TAIPathContext& AIPathContext();
