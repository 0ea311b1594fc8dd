// The player's commands that drive the front end as well as the game: the
// click dispatch the window's data parser calls, the yes/no dialog's OK
// and the end of the program. They sit in the front-end layer because
// they reach its states, the host and the turn's flows together.
#pragma once

#include <cstdint>

class TGameSim;

// A click that is no drag, with the UID of the thing clicked
// (UGameSimDispatch.cpp).
void DispatchEvent(TGameSim& game, int32_t uid);
// The yes/no question answered Yes, by the question's purpose
// (UGameSimYesNo.cpp).
void OnYesNoDialogValidate(TGameSim& game);
// Ends the program through the front end (UGameSimQuit.cpp).
void QuitGame(TGameSim& game);
