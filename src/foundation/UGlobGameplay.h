// Lookups that translate game codes: model families and their replacement
// groups, move types and mover classes, special-attribute lists, and the
// OMB handling percentage.
#pragma once

#include <cstdint>
#include <string>

bool IsFamilyCode(int32_t code);
// The replacement group code of the family (193..197), or the family's own
// code when it belongs to no group.
int32_t FamilyGroup(int32_t family);
// Passability class 0..3 of a move type; -1 for any other number.
int32_t MoveTypeToPassability(int32_t moveType);
// The move type a mover class 0..3 stands for; -1 for any other class.
int32_t MoverClassToMoveType(int32_t moverClass);

// Special-attribute lists: "|"-separated entries, each a name between
// asterisks optionally followed by a blank and a level ("*Mobilize* 2"); an
// entry without a level has level 1. True when the first entry of the list
// with the required entry's name (without regard to case) has at least the
// required level; later entries of that name are not looked at.
bool HasSpecialAttribute(const std::string& required, const std::string& list);
// True when any of the "|"-separated required entries passes.
bool HasAnySpecialAttribute(const std::string& required, const std::string& list);

// The engagement percentage of the "OMBHandling" option: 1 gives 75, 2 gives
// 66, 3 gives 50, any other value 100.
int32_t OMBHandlingPercent();
// The diminishing-returns count of an amount: the first `width` units cost
// 1 each, the next `width` 2 each, and so on; the units fully paid. 0 when
// either is 0 or less.
int32_t StepCount(int32_t amount, int32_t width);
