// Provisional: the cursors' stand-in until the window layer loads cursor
// files.
#include "shell/UCursors.h"

void LoadCursors(const std::string&, int32_t) {}
