// The daily movement of a faction's groups.
#pragma once

#include <cstdint>

#include "foundation/UGlobClasses.h"

class TFaction;

// Runs one day (1 first, of `days`) of movement for every group of the
// faction, from the last group to the first: path check and synchronised
// waits on day 1, following and interception, traffic, one day toward the
// next region, arrival. The groups merged away, emptied or destroyed on the
// way are removed after all the faction's groups have moved. The regions
// left and entered are added to updatedRegions (each once) for the region
// updates that follow the phase. False when the step failed (logged).
bool MoveFactionGroups(TFaction& faction, int32_t day, int32_t days, TIntList& updatedRegions);

class TGroup;

// The instant move of a group that may not stay where it stands (the
// turn's check of locked groups runs it once per group): it is placed in a
// region it may enter within a few link steps, chosen at random by the
// regions' value and the side's control; a fleet with nowhere to go takes
// damage, an army is lost. False when the group is to be destroyed.
bool CheckLockedGroupsInstantMove(TGroup& group);
