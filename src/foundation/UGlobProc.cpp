#include "foundation/UGlobProc.h"

void LoadPreRolledDice(const std::string&) {}
