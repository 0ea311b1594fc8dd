// The start-up as one declared table of stages. Each row is a banner, the
// name of its timing line, the profiler slot that times it and its loader,
// which takes its folder (a path of the module's folders) as an argument.
// Background hosting, and later the front end, run the rows in order; a
// later batch adds its stage (world map, saved game ...) as a row.
#pragma once

#include <span>
#include <string>

#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"

struct TStartupStage {
    // Logged as a banner line before the stage ("Creating TerrainDefs");
    // nullptr: none.
    const char* Banner;
    // Logged with the stage's milliseconds after it ("Terrains Definitions");
    // nullptr: the loader logs its own time.
    const char* TimingName;
    TProfilerSlot Slot;
    // The folder the loader reads; nullptr: the loader takes the module's
    // folders as a whole.
    std::string TGlobVar::*Folder;
    void (*Load)(const TGlobVar& folders, const std::string& folder);
    // Logged as a progress line before the stage ("Starting Game World");
    // nullptr: none.
    const char* Progress = nullptr;
};

// The stages of background hosting, in the order they run.
std::span<const TStartupStage> HostingStages();

// The stages of the window start-up from the cursors to the renderer, in
// the order they run; the definitions load through the same loaders as
// background hosting's, without its banners.
std::span<const TStartupStage> WindowStages();

// Runs the stages in order: for each, its banner line, its loader and its
// timing line on the main channel.
void RunStartupStages(std::span<const TStartupStage> stages, const TGlobVar& folders);
