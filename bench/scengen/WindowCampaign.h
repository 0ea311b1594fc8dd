// The frame benchmark's game: the grown campaign as a player's window shows
// it, whose hosted turns leave the player's replay beside the messages,
// battle summaries and history series.
#pragma once

#include <string>

namespace scengen {

// The campaign kind of gen_scenario that the frame benchmark plays.
inline constexpr const char* WindowCampaignKind = "campaign-window";

// Turns the replay recorder on in the module of the program folder that
// WriteLargeProgram wrote (its General.opt gains "inoReplay = 1"; the rest
// of the demo's settings, its widget-set entry menus and its art, came with
// the module's copy). False when the options file cannot be read or
// written.
bool WriteWindowCampaignOptions(const std::string& folder);

}  // namespace scengen
