// Operations whose rules are not built yet answer their least value and
// say so once per run in the main log (severity 0), so a reader of the log
// sees which parts of a turn were left out.
#pragma once

#include <string>

// Logs "<where>" "is not built yet" the first time it is called for that
// name since the last ResetAll.
void LogNotBuiltOnce(const std::string& where);
