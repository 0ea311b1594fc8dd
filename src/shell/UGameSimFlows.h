// The player's commands that drive the front end as well as the game: the
// click dispatch the window's data parser calls, the yes/no dialog's OK
// and the end of the program. They sit in the front-end layer because
// they reach its states, the host and the turn's flows together.
#pragma once

#include <cstdint>
#include <string>

class TBattleSummary;
class TGameSim;
class TReplay;

// A click that is no drag, with the UID of the thing clicked
// (UGameSimDispatch.cpp).
void DispatchEvent(TGameSim& game, int32_t uid);
// The screen button's action text run through the command table: in each
// of its three groups the first entry that matches (the whole text, or a
// word it contains), so a text matching entries of two groups runs both.
void RunCommand(TGameSim& game, int32_t uid, const std::string& action);
// The text entry's OK, by the action it was opened for.
void StringEditValidate(TGameSim& game);
// The battle summary of the region on a day of the replay (day 0 and 1
// the first item, day d the item d - 1); none for a day or region the
// replay lacks.
const TBattleSummary* ReplayBattleSummary(const TReplay* replay, int32_t day, int32_t region);
// The yes/no question answered Yes, by the question's purpose
// (UGameSimYesNo.cpp).
void OnYesNoDialogValidate(TGameSim& game);
// Ends the program through the front end (UGameSimQuit.cpp).
void QuitGame(TGameSim& game);
