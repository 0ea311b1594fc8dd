// Localised strings: the texts of the current language for string-table
// keys and "$" names.
#pragma once

#include <string>

// The text of a key or "$" name in the current language.
std::string Localize(const std::string& key);
