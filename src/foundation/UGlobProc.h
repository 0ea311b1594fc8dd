// Small game procedures shared by the whole model: dice and random numbers.
#pragma once

#include <string>

// Loads the optional table of pre-rolled percentile values.
void LoadPreRolledDice(const std::string& file);
