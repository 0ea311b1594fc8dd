// Texts of game values: a code, a level, a number of days, an asset record
// or a turn turned into the text that windows, tooltips, reports and the
// log show. Most pick a string-table text by the value and give the text of
// "strUnknown" for a value they do not know; a few build a phrase whose word
// order depends on the language; the threshold texts are fixed English
// words.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "foundation/UGlobProc.h"

// A set of model family codes (0..255).
using TFamilySet = std::bitset<256>;

// The order in which family lists are shown (52 codes).
extern const int32_t FamilyDisplayOrder[52];

std::string DiploRequestStateToText(int32_t state);
std::string AvailabilityToText(int32_t level);
// Fixed words that also name pictures ("MessagePopup_" + the word).
std::string MessageCategoryName(int32_t category);
// The non-zero fields of the record with their names, joined by ", ".
// markers: "@" before each number (coloured: a colour tag before and the
// tooltip colour after).
std::string AssetsToText(const TAssets& assets, bool markers, bool coloured);
std::string DaysRemainingToText(int32_t days);
std::string OwnerKindToText(int32_t ownerKind);
std::string ModelTypeToText(int32_t modelType);
std::string MoveTypeToText(int32_t moveType);
std::string SpeedToText(int32_t speed);
std::string PassabilityToText(int32_t moveType);
std::string CombatValueToText(int32_t value);
std::string SupplyLevelToText(double level);
std::string AmmoLevelToText(int32_t level);
std::string HealthToText(int32_t health);
std::string MoraleToText(int32_t a, int32_t b, int32_t c);
std::string PostureToText(int32_t posture);
std::string RulesOfEngagementToText(bool offensive, int32_t rule);
// Year and turn name, in the order of the language.
std::string TurnToDateText(int32_t turn, bool comma);
std::string CivLevelToText(int32_t level);
std::string DevelopmentToText(int32_t development);
std::string ColonialTypeToText(int32_t status);
// "prefix: " and the status with the faction's adjective, in the order of
// the language.
std::string ColonialStatusText(const std::string& prefix, int32_t status,
                               const std::string& feminineAdjective,
                               const std::string& masculineAdjective);
std::string TransportNetworkToText(int32_t network);
std::string FamilyToText(int32_t family);
std::string FamiliesToText(const TFamilySet& families);
std::string StructureFamilyToText(int32_t family);
std::string UnitFilterToText(int32_t filter);
std::string ApplianceToText(int32_t target);
