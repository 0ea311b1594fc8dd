#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "support/ModuleCopy.h"
#include "support/TestSupport.h"

namespace {

// The start-up and the load of the demo game read each folder once and
// open each file once: names are found in the kept listings, never by a
// stat per candidate.
TEST(HostStartupFiles, EachFolderIsReadOnceAndEachFileOpenedOnce) {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    orbtest::CopyModules(tmp.path());
    // A module installed a while ago: no folder changed in the clock tick
    // it is read in (such a folder is read again for a name it lacks).
    int64_t files = 0, folders = 0;
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.path())) {
        (e.is_directory() ? folders : files) += 1;
        if (e.is_directory()) std::filesystem::last_write_time(e.path(), longAgo);
    }
    // The folders on the way to the copy are read too.
    for (char c : tmp.path()) folders += c == '/';
    plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");

    ASSERT_TRUE(scengen::LoadModule());
    plat::TStringList lines;
    ASSERT_TRUE(lines.LoadFromFile(tmp / "Zyv/Saves/Demo/Demo.hst"));
    ASSERT_TRUE(GameSim()->UnSerialize(lines, "host file"));

    const plat::FileCallCounts n = plat::fileCallCounts();
    EXPECT_LE(n.Listings, folders);
    EXPECT_LE(n.Opens, files);
    // A file read is looked at once, when it is open; a definition file
    // once more by the fingerprint of its list's cache. A stat per folder
    // on the way to each file would be several times as many.
    EXPECT_LE(n.Stats, 2 * (files + folders));
    plat::resetFolderOverrides();
}

}  // namespace
