/*
 * Builds archives in temporary folders, or takes fixture ones, and checks the status each zip call
 * returns together with what it leaves on disk. Adding, checking and extracting are run against
 * each other: what was added must check clean and come out with the same bytes. Failures are held
 * to a stricter rule, since a refused or damaged archive must give its exact status, an empty
 * output path and no stray files. Extracted files and folders belong to the caller, so the tests
 * remove them themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/Zip.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using plat::ZipStatus;

std::string read(const std::string& path) {
    std::string s;
    plat::readFile(path, s);
    return s;
}

// Counts direct children only; a subfolder counts as one, whatever it holds.
size_t entries(const std::string& folder) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Two dots are refused only as a whole path component, so "a..b.tmp" passes while "a/.." fails
// even though it would not leave the folder. Both separators count, and a drive letter is refused
// with or without a separator after it.
TEST(Zip, MemberNamesThatStayInside) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"Game.tmp", true},
        {"saves/Game.tmp", true},
        {"a..b.tmp", true},
        {"saves/", true},
        {"", false},
        {"../Game.tmp", false},
        {"..\\Game.tmp", false},
        {"a/../../b", false},
        {"a/..", false},
        {"..", false},
        {"/etc/passwd", false},
        {"\\share\\x", false},
        {"C:\\Windows\\x", false},
        {"c:x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::isSafeMemberName(c.name), c.safe) << c.name;
}

TEST(Zip, AddReplacesAMemberAndKeepsTheOthers) {
    orbtest::TempDir dir;
    std::string a = dir.write("a.txt", "first"), b = dir.write("b.txt", std::string(70000, 'x'));
    std::string zip = dir / "x.zip";
    ASSERT_EQ(plat::zipAddFile(zip, a, "a.txt", "key"), ZipStatus::Ok);
    ASSERT_EQ(plat::zipAddFile(zip, b, "b.txt", "key"), ZipStatus::Ok);
    plat::writeFile(a, "second");
    ASSERT_EQ(plat::zipAddFile(zip, a, "a.txt", "key"), ZipStatus::Ok);
    int files = 0;
    EXPECT_EQ(plat::zipCheck(zip, "key", &files), ZipStatus::Ok);
    // Three adds but two members: the second "a.txt" took the place of the first.
    EXPECT_EQ(files, 2);
    EXPECT_EQ(plat::zipCheck(zip, "", &files), ZipStatus::WrongPassword);
    // Traditional encryption checks a password by one byte of a random
    // header, so one wrong password in 256 passes it and the member then
    // fails its checksum instead.
    ZipStatus other = plat::zipCheck(zip, "other", &files);
    EXPECT_TRUE(other == ZipStatus::WrongPassword || other == ZipStatus::Damaged);
    EXPECT_EQ(files, 0);

    // Extraction picks the folder and returns it here with a trailing separator, so member names
    // can be appended directly.
    std::string folder;
    ASSERT_EQ(plat::zipExtractAll(zip, "key", folder), ZipStatus::Ok);
    EXPECT_EQ(read(folder + "a.txt"), "second");
    EXPECT_EQ(read(folder + "b.txt"), std::string(70000, 'x'));
    fs::remove_all(folder);
    // The three are a.txt, b.txt and x.zip.
    EXPECT_EQ(entries(dir.path()), 3u);  // no work files left beside the archive

    EXPECT_EQ(plat::zipAddFile(zip, a, "../a.txt", "key"), ZipStatus::HostileName);
    EXPECT_EQ(plat::zipAddFile(zip, a, "dir/", "key"), ZipStatus::HostileName);
}

TEST(Zip, ExtractAllKeepsFoldersAndRefusesEscapes) {
    std::string folder;
    ASSERT_EQ(plat::zipExtractAll(orbtest::fixture("zip/folder.hst"), "", folder), ZipStatus::Ok);
    EXPECT_EQ(read(folder + "saves/folder.tmp"), "{Gamesim}\r\nIn a folder\r\n");
    fs::remove_all(folder);

    for (const char* hostile : {"zip/dotdot.hst", "zip/absolute.hst", "zip/backslash.hst"}) {
        EXPECT_EQ(plat::zipExtractAll(orbtest::fixture(hostile), "", folder),
                  ZipStatus::HostileName)
            << hostile;
        // The path was still set from the extraction above, so a refusal has to clear it.
        EXPECT_TRUE(folder.empty());
    }
}

TEST(Zip, DamageIsFoundBeforeAnythingIsUsed) {
    orbtest::TempDir dir;
    std::string text = "{Gamesim}\r\n" + std::string(200, 'G') + "\r\n";
    std::string src = dir.write("Game.tmp", text);
    std::string zip = dir / "Game.zip";
    ASSERT_EQ(plat::zipAddFile(zip, src, "Game.tmp", ""), ZipStatus::Ok);
    std::string bytes = read(zip);
    // One byte in the middle of the member's data (after the 30-byte local
    // header, its name and extra field).
    auto u16 = [&](size_t at) {
        // Little-endian, low byte first: bytes 0x2C 0x01 give 44 + 256 = 300. Going through
        // uint8_t keeps bytes above 127 from turning negative.
        return size_t(uint8_t(bytes[at])) | size_t(uint8_t(bytes[at + 1])) << 8;
    };
    // The local header holds the compressed size at offset 18, the name length at 26 and the extra
    // length at 28. With the 8-byte name "Game.tmp" and no extra field, the data would start at
    // 38.
    size_t data = 30 + u16(26) + u16(28), size = u16(18);
    ASSERT_GT(size, 2u);
    // XOR with a nonzero value changes the byte whatever it was.
    bytes[data + size / 2] ^= 0x55;
    std::string damaged = dir.write("Damaged.zip", bytes);
    EXPECT_EQ(plat::zipCheck(damaged, ""), ZipStatus::Damaged);
    std::string out;
    EXPECT_EQ(plat::zipExtractSingle(damaged, "", dir.path(), out), ZipStatus::Damaged);
    EXPECT_TRUE(out.empty());
    std::string folder;
    EXPECT_EQ(plat::zipExtractAll(damaged, "", folder), ZipStatus::Damaged);
    // Game.tmp, Game.zip and Damaged.zip.
    EXPECT_EQ(entries(dir.path()), 3u);  // nothing half-written left

    // Nothing at all, less than one local header, and a file whose end record lost its last 5
    // bytes: none of them can be opened as an archive, which is told apart from damaged data.
    for (size_t cut : {size_t(0), size_t(10), bytes.size() - 5}) {
        std::string truncated = dir.write("Cut.zip", bytes.substr(0, cut));
        EXPECT_EQ(plat::zipCheck(truncated, ""), ZipStatus::NotAnArchive) << cut;
    }
    EXPECT_EQ(plat::zipCheck(dir / "missing.zip", ""), ZipStatus::Missing);
}

TEST(Zip, ExtractSingleWritesAPrivateFile) {
    orbtest::TempDir dir;
    std::string src = dir.write("Game.tmp", "turn");
    ASSERT_EQ(plat::zipAddFile(dir / "g.zip", src, "Game.tmp", "k"), ZipStatus::Ok);
    std::string out;
    ASSERT_EQ(plat::zipExtractSingle(dir / "g.zip", "k", dir.path(), out), ZipStatus::Ok);
    EXPECT_EQ(read(out), "turn");
    // The folder's path ends in a separator, so its parent_path is the folder itself, the same as
    // the parent of a file in it.
    EXPECT_EQ(fs::path(out).parent_path(), fs::path(dir.path()).parent_path());
    // Exactly mode 0600: group and others get no access.
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    plat::deleteFile(out);
    ASSERT_EQ(plat::zipExtractSingle(dir / "g.zip", "k", "", out), ZipStatus::Ok);  // temp folder
    EXPECT_EQ(read(out), "turn");
    plat::deleteFile(out);
    // The target folder is not created on demand.
    EXPECT_EQ(plat::zipExtractSingle(dir / "g.zip", "k", dir / "no/such", out),
              ZipStatus::WriteFailed);
}

}  // namespace
