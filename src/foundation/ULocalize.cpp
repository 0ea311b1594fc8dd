#include "foundation/ULocalize.h"

// Until the string tables are loaded a key stands for its own text.
std::string Localize(const std::string& key) { return key; }
