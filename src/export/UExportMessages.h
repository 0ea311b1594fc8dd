// The message list of the older screens ("MESSAGES"): the player's messages
// of the turn under one of six category filters, a numbered line each in
// the screen's rows, the six category buttons and their hints, and the
// description hint of scripted messages.
#pragma once

#include <cstdint>
#include <string>

class TGameEvent;
class TGameSim;
struct TExportFrame;

namespace TGameSimExport {

// The "Messages" step.
void ExportMessages(TExportFrame& frame);

// The list's category of an event kind (0 events, 1 combat, 2 movement,
// 3 reinforcements, 4 control, 5 various): the kinds' table folded to 5,
// and 5 for a kind outside the table.
int32_t MessageListCategory(int32_t kind);

// The description of a scripted message (kind 27): the alias of its title
// key with "Desc" put after the first four characters and the characters 5
// to 7 left out; empty when the alias table has none.
std::string MessageDescription(const TGameEvent& event);

// Whether the list shows at all: not in the military sub-state nor with
// the new message windows; in a lever without a selected stack, or in the
// economy lever without a selected structure.
bool IsMessageListShown(const TGameSim& sim);

// Fills the event's line text and font once (while its cached text is
// empty): font "6" when the display text is wider than the line in font
// "0", and a text too wide even then cut and closed with " (..)".
void CacheMessageLine(TGameEvent& event, int32_t lineWidth);

}  // namespace TGameSimExport
