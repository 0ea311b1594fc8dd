// What the diplomacy window's two source files share: its widget names,
// the game's factions and options by UID, and the treaty lines of hints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/UGUIControls.h"

class TDiploObject;
class TDiplomacyDef;
class TFaction;
class TOrbTrackBar;

namespace diplogui {

inline constexpr const char* DiploForm = "GUIDiplomacy";
inline constexpr TGUIControlNames DiploName{DiploForm};

// The game's faction of the UID, the player's faction, the option of the
// UID; nil when none.
TFaction* DiploFaction(int32_t uid);
TFaction* DiploPlayer();
const TDiplomacyDef* DiploOption(int32_t uid);
// The caption of a label or button, the picture of an image or button,
// shown or hidden; nothing when the widget is missing.
void DiploCaption(const std::string& name, const std::string& text);
void DiploPicture(const std::string& name, const std::string& picture);
void DiploShow(const std::string& name, bool visible);
TOrbTrackBar* DiploBar(const std::string& name);
// By the option's SortID, then its UID, both descending.
void SortTreaties(std::vector<TDiploObject*>& list);
bool AtWar(const TFaction* a, const TFaction* b);
// "Name sender > receiver" (" <> " for a reciprocal option) and "\xA7";
// coloured, with the war score of sides at war.
std::string TreatyLine(const TDiploObject& object, bool colored);

}  // namespace diplogui
