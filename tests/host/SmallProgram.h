// The generator's small game as a program folder that the end-to-end tests
// host copies of.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Files.h"
#include "scengen/ScenarioGen.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace orbtest {

// Generates the small game into `program` from a copy of the module made
// under `work`, and puts the orb program beside it. `whileLoaded` runs while
// the generated game is still loaded and the copy's folders are in force
// (its false fails the whole).
inline bool MakeSmallProgram(const std::filesystem::path& work,
                             const std::filesystem::path& program,
                             const std::function<bool()>& whileLoaded = {}) {
    namespace fs = std::filesystem;
    FreshProcess fresh;
    LogCapture log;
    const fs::path source = work / "source";
    fs::create_directories(source);
    orbtest::CopyModules(source);
    plat::setFolderOverrides(source.string() + "/", (source / "docs/").string(),
                             (source / "state/").string());
    const scengen::TLargePreset preset = scengen::SmallPreset();
    std::string turnFile;
    bool made = scengen::LoadModule(&preset) &&
                scengen::WriteLargeProgram(preset, program.string(), turnFile);
    if (made && whileLoaded) made = whileLoaded();
    plat::resetFolderOverrides();
    if (made) PlaceProgram(program / "orb");
    return made;
}

}  // namespace orbtest
