// Moving files and folders to the trash instead of deleting them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/Trash.h"
#include "support/TestSupport.h"

namespace {

// The read's own result is dropped, so a file that cannot be read shows up as a text mismatch in
// the caller's expectation.
std::string readAll(const std::string& path) {
    std::string data;
    plat::readFile(path, data);
    return data;
}

}  // namespace

TEST(Trash, AFolderGoesWholeWithItsInfoAndSecondItemsOfOneNameGetNumbers) {
    orbtest::TempDir tmp;
    // The home trash is set for the whole process, so a test points it into its own temporary
    // folder before its first move.
    plat::setHomeTrashFolder(tmp / "home/Trash");
    tmp.write("Saves/Old Game/Old.hst", "host");
    tmp.write("Saves/Old Game/Backup1/Old.hst", "older");
    std::string at;
    ASSERT_TRUE(plat::moveToTrash(tmp / "Saves/Old Game", "", &at));
    EXPECT_EQ(at, tmp / "home/Trash/files/Old Game");
    EXPECT_FALSE(std::filesystem::exists(tmp / "Saves/Old Game"));
    EXPECT_EQ(readAll(tmp / "home/Trash/files/Old Game/Backup1/Old.hst"), "older");
    const std::string info = readAll(tmp / "home/Trash/info/Old Game.trashinfo");
    // A find from the end limited to position 0 can match only at the start, so this checks how
    // the info text begins.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
    EXPECT_NE(info.find("Saves/Old%20Game\nDeletionDate="), std::string::npos) << info;
    // The same name again: a second item beside the first.
    tmp.write("Saves/Old Game/Old.hst", "new");
    // The first move took the folder away, so the write above made it anew. The number goes on the
    // item and its info file alike, starting at 2.
    ASSERT_TRUE(plat::moveToTrash(tmp / "Saves/Old Game", "", &at));
    EXPECT_EQ(at, tmp / "home/Trash/files/Old Game.2");
    EXPECT_TRUE(std::filesystem::exists(tmp / "home/Trash/info/Old Game.2.trashinfo"));
    // The first item keeps its own text: the second was neither merged into it nor written over
    // it.
    EXPECT_EQ(readAll(tmp / "home/Trash/files/Old Game/Old.hst"), "host");
}

TEST(Trash, WithoutAHomeTrashTheFallbackTakesItAndWithNeitherTheItemStays) {
    orbtest::TempDir tmp;
    tmp.write("blocker", "a file where the home trash would go");
    // "blocker" is a plain file, so no folder can be made below it and the home trash cannot be
    // used.
    plat::setHomeTrashFolder(tmp / "blocker/Trash");
    tmp.write("Saves/G/G.hst", "host");
    std::string at;
    ASSERT_TRUE(plat::moveToTrash(tmp / "Saves/G", tmp / "Data/Trash", &at));
    EXPECT_EQ(at, tmp / "Data/Trash/files/G");
    EXPECT_TRUE(std::filesystem::exists(tmp / "Data/Trash/info/G.trashinfo"));
    tmp.write("Saves/G/G.hst", "host");
    EXPECT_FALSE(plat::moveToTrash(tmp / "Saves/G", tmp / "blocker/Trash2"));
    // An empty fallback leaves no second place to try, and the source has to survive both
    // refusals.
    EXPECT_FALSE(plat::moveToTrash(tmp / "Saves/G", ""));
    EXPECT_EQ(readAll(tmp / "Saves/G/G.hst"), "host");
    EXPECT_FALSE(plat::moveToTrash(tmp / "Saves/missing", tmp / "Data/Trash"));
}

TEST(Trash, AStrayEntryOfTheNameIsPassedOver) {
    orbtest::TempDir tmp;
    plat::setHomeTrashFolder(tmp / "Trash");
    tmp.write("G/G.hst", "host");
    ASSERT_TRUE(plat::forceDirectories(tmp / "Trash/files"));
    ASSERT_TRUE(plat::forceDirectories(tmp / "Trash/info"));
    // The item's place in "files" is taken by a stray entry without info:
    // the next free name is used instead.
    tmp.write("Trash/files/G", "stray");
    std::string at;
    ASSERT_TRUE(plat::moveToTrash(tmp / "G", "", &at));
    EXPECT_EQ(at, tmp / "Trash/files/G.2");
    // The name G was free in "info", so trying it must leave no info file there without an item.
    EXPECT_FALSE(std::filesystem::exists(tmp / "Trash/info/G.trashinfo"));
}
