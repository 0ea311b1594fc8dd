// Holds the layer table of src/README.md: every `#include "dir/..."` under
// src/ must name a file of its own layer or of a lower one. The tests hold
// it too: a test folder includes its own layer and lower ones, and the
// shared test support. A failure names the file, the line and the include.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Lowest first; folders of one layer may use each other.
enum Layer { Platform, Core, Definitions, Model, TurnAndPlayers, FrontEnd, App, Unknown };

constexpr const char* LayerNames[] = {"platform",         "core",      "definitions", "model",
                                      "turn and players", "front end", "app",         "unknown"};

struct FolderRow {
    const char* Folder;
    Layer Of;
};

constexpr FolderRow FolderTable[] = {
    {"platform", Platform},   {"foundation", Core},       {"settings", Core},
    {"gamedb", Definitions},  {"world", Model},           {"forces", Model},
    {"factions", Model},      {"factionmods", Model},     {"game", Model},
    {"host", TurnAndPlayers}, {"battle", TurnAndPlayers}, {"scripts", TurnAndPlayers},
    {"ai", TurnAndPlayers},   {"shell", FrontEnd},        {"widgets", FrontEnd},
    {"export", FrontEnd},     {"gui", FrontEnd},          {"app", App},
};

// The static map of src/world (regions, areas, the region graph and the
// text helpers of their readers) sits with the definitions, which check
// unit types, abilities and decisions against it: its files are built into
// the definitions' library, and what they ask of the game in play goes
// through the map's seam (TMapStateService).
bool isStaticMap(const std::string& rel) {
    if (rel.rfind("world/", 0) != 0) return false;
    const std::string name = rel.substr(6);
    for (const char* prefix : {"UMap", "UArea", "URegionDef", "UWorldText"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// The layer of a path relative to src/ ("gamedb/UModel.h").
Layer layerOf(const std::string& rel) {
    if (rel.rfind("platform/front/", 0) == 0) return FrontEnd;
    if (isStaticMap(rel)) return Definitions;
    const std::string folder = rel.substr(0, rel.find('/'));
    for (const FolderRow& row : FolderTable)
        if (folder == row.Folder) return row.Of;
    return Unknown;
}

// The test folders that are not named after a folder of src/: the layer
// table's own test runs with the platform's, the shared support sits with
// the core, whose log it captures, and the online service's tests (with
// their servers) with the front end, whose service they log in to.
constexpr FolderRow TestFolderTable[] = {
    {"layers", Platform}, {"support", Core}, {"online", FrontEnd}};

// The layer of a test file relative to tests/ ("forces/test_UUnit.cpp").
Layer testLayerOf(const std::string& rel) {
    const std::string folder = rel.substr(0, rel.find('/'));
    for (const FolderRow& row : TestFolderTable)
        if (folder == row.Folder) return row.Of;
    return layerOf(rel);
}

// The layer of what a test includes: the scenario generator of bench/
// builds the model (ScenarioGen) or plays turns of it (the others).
Layer testIncludeLayerOf(const std::string& include) {
    if (include.rfind("scengen/", 0) == 0)
        return include == "scengen/ScenarioGen.h" ? Model : TurnAndPlayers;
    return testLayerOf(include);
}

// Which tree is read: the sources, or the tests (whose fixtures are data).
enum class Tree { Sources, Tests };

// Includes that break the table on purpose, each with its reason. Keep it
// short: a new entry needs a reason a reviewer accepts. File is relative
// to the checkout ("src/...", "tests/...").
struct Exception {
    const char* File;
    const char* Include;
    const char* Reason;
};
constexpr std::array<Exception, 0> Exceptions{};

bool excepted(const std::string& file, const std::string& include) {
    return std::any_of(Exceptions.begin(), Exceptions.end(),
                       [&](const Exception& e) { return file == e.File && include == e.Include; });
}

struct Violation {
    std::string File;
    int Line;
    std::string Include;
    std::string Why;
};

std::string describe(const Violation& v) {
    return v.File + ":" + std::to_string(v.Line) + ": #include \"" + v.Include + "\": " + v.Why;
}

// Reads every source file under root (src/ or tests/ of a checkout) and
// lists each include that breaks the table.
std::vector<Violation> checkLayers(const fs::path& root, Tree tree = Tree::Sources) {
    const bool tests = tree == Tree::Tests;
    const std::string prefix = tests ? "tests/" : "src/";
    std::vector<Violation> found;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        if (tests && it.depth() == 0 && it->is_directory() && it->path().filename() == "fixtures") {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        const std::string ext = it->path().extension().string();
        if (ext == ".h" || ext == ".cpp" || ext == ".inc") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string rel = fs::relative(path, root).generic_string();
        if (rel.find('/') == std::string::npos) continue;  // README and the like
        const std::string file = prefix + rel;
        const Layer from = tests ? testLayerOf(rel) : layerOf(rel);
        if (from == Unknown) {
            found.push_back({file, 0, "", "the folder is not in the layer table"});
            continue;
        }
        std::ifstream in(path);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line.compare(start, 1, "#") != 0) continue;
            const size_t word = line.find_first_not_of(" \t", start + 1);
            if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
            const size_t open = line.find('"', word);
            if (open == std::string::npos) continue;  // <system> headers
            const size_t close = line.find('"', open + 1);
            if (close == std::string::npos) continue;
            const std::string include = line.substr(open + 1, close - open - 1);
            // A bare name is a file of the same folder.
            if (include.find('/') == std::string::npos) continue;
            // Every test may use the shared test support.
            if (tests && include.rfind("support/", 0) == 0) continue;
            const Layer to = tests ? testIncludeLayerOf(include) : layerOf(include);
            if (to == Unknown) {
                found.push_back({file, number, include, "the folder is not in the layer table"});
                continue;
            }
            if (to <= from || excepted(file, include)) continue;
            found.push_back({file, number, include,
                             std::string(LayerNames[from]) + " may not include " + LayerNames[to]});
        }
    }
    return found;
}

TEST(Layers, SourceTreeKeepsTheTable) {
    const std::vector<Violation> found = checkLayers(fs::path(ORB_SOURCE_DIR) / "src");
    for (const Violation& v : found) ADD_FAILURE() << describe(v);
}

TEST(Layers, TestTreeKeepsTheTable) {
    const std::vector<Violation> found =
        checkLayers(fs::path(ORB_SOURCE_DIR) / "tests", Tree::Tests);
    for (const Violation& v : found) ADD_FAILURE() << describe(v);
}

TEST(Layers, EveryExceptionIsStillNeeded) {
    // An exception whose include is gone would let the next one in unseen.
    for (const Exception& e : Exceptions) {
        std::ifstream in(fs::path(ORB_SOURCE_DIR) / e.File);
        std::string line;
        bool seen = false;
        while (std::getline(in, line))
            if (line.find(std::string("\"") + e.Include + "\"") != std::string::npos) seen = true;
        EXPECT_TRUE(seen) << e.File << " no longer includes " << e.Include;
    }
}

TEST(Layers, PlantedUpwardIncludesAreNamed) {
    // A tree of its own: an upward include, a front-end platform file used
    // by the engine, a model file used by the definitions beside the static
    // map they may use, and a folder outside the table.
    const std::vector<Violation> found = checkLayers(fs::path(ORB_FIXTURES_DIR) / "layers/src");
    std::vector<std::string> lines;
    for (const Violation& v : found) lines.push_back(describe(v));
    const std::vector<std::string> expected = {
        "src/foundation/UDown.cpp:4: #include \"platform/front/Screen.h\": core may not "
        "include front end",
        "src/gamedb/UDef.cpp:3: #include \"world/URegionCommon.h\": definitions may not "
        "include model",
        "src/gamedb/UDef.h:5: #include \"scripts/UScriptEngine.h\": definitions may not "
        "include turn and players",
        "src/misc/UStray.h:0: #include \"\": the folder is not in the layer table",
        "src/scripts/UScriptEngine.h:3: #include \"shell/UMain.h\": turn and players may "
        "not include front end",
        "src/settings/USettings.cpp:3: #include \"shell/UMain.h\": core may not include "
        "front end",
    };
    EXPECT_EQ(lines, expected);
}

TEST(Layers, PlantedUpwardIncludesOfTestsAreNamed) {
    // A test tree of its own: a core test using a definitions header, a
    // model test using the turn side of the scenario generator, the shared
    // support using the model, and a fixtures folder that is only data.
    const std::vector<Violation> found =
        checkLayers(fs::path(ORB_FIXTURES_DIR) / "layers/tests", Tree::Tests);
    std::vector<std::string> lines;
    for (const Violation& v : found) lines.push_back(describe(v));
    const std::vector<std::string> expected = {
        "tests/foundation/test_UDown.cpp:4: #include \"gamedb/UDef.h\": core may not include "
        "definitions",
        "tests/support/TestHelper.h:4: #include \"game/UGameSim.h\": core may not include model",
        "tests/world/test_URegion.cpp:4: #include \"scengen/DemoGame.h\": model may not include "
        "turn and players",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
