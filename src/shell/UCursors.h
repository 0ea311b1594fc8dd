// The mouse cursors of the module's "Graphics\Cursors\Cursors.ini": the
// numbered keys name cursor files whose hotspots the files carry.
#pragma once

#include <cstdint>
#include <string>

// Loads the cursors of the Cursors folder (a module path) into their slots;
// curDefault is the slot cleared first.
void LoadCursors(const std::string& cursorsFolder, int32_t curDefault);
