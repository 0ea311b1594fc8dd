// The checkout's folders, compiled into this file alone: the paths differ
// from one checkout to another, and every other test file stays the same
// wherever the checkout sits.
#include "support/TestPaths.h"

namespace orbtest {

const char* SourceDir() {
    return ORB_SOURCE_DIR_PATH;
}
const char* FixturesDir() {
    return ORB_FIXTURES_DIR_PATH;
}
const char* ModulesDir() {
    return ORB_MODULES_DIR_PATH;
}

const char* OrbProgram() {
    return ORB_PROGRAM_PATH;
}
const char* GenScenarioProgram() {
    return ORB_GEN_SCENARIO_PATH;
}

}  // namespace orbtest
