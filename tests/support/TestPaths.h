// Where the checkout's source, fixtures and modules are, for the tests.
#pragma once

namespace orbtest {

const char* SourceDir();
const char* FixturesDir();
const char* ModulesDir();
// The built program.
const char* OrbProgram();
// The built scenario generator.
const char* GenScenarioProgram();

}  // namespace orbtest

#define ORB_SOURCE_DIR (::orbtest::SourceDir())
#define ORB_FIXTURES_DIR (::orbtest::FixturesDir())
#define ORB_MODULES_DIR (::orbtest::ModulesDir())
