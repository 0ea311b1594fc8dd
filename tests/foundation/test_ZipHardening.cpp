// Archives found by fuzzing the archive reader, each kept as a fixture.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/UOrbZip.h"
#include "platform/Files.h"
#include "platform/Zip.h"
#include "support/TestSupport.h"

namespace {

using plat::ZipStatus;

// A member whose flags ask for an encryption method libzip cannot decrypt:
// opening it with the password leaked libzip's decryption state. It is
// refused as damaged, with or without the password, and nothing is written.
TEST(ZipHardening, MemberOfAnUnknownEncryptionMethodIsRefused) {
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    std::string data;
    ASSERT_TRUE(plat::readFile(orbtest::fixture("zip/unknown_encryption.hst"), data));
    const std::string archive = dir.write("Game.hst", data);

    int members = -1;
    EXPECT_EQ(plat::zipCheck(archive, ArchivePassword, &members), ZipStatus::Damaged);
    EXPECT_EQ(members, 0);
    std::string out;
    EXPECT_EQ(plat::zipExtractSingle(archive, ArchivePassword, dir.path(), out),
              ZipStatus::Damaged);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(plat::zipExtractAll(archive, ArchivePassword, out), ZipStatus::Damaged);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(plat::zipCheck(archive, "", nullptr), ZipStatus::Damaged);

    // The game-file reader gets an empty list and its "corrupted" line.
    plat::TStringList lines;
    lines.Add("stale");
    EXPECT_TRUE(LoadFromArchive(archive, lines));
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_TRUE(log.contains("seems corrupted"));
    EXPECT_FALSE(UOrbZip::ExtractFromZip(archive, ArchivePassword));
    EXPECT_FALSE(plat::fileExists(dir / "Game.tmp"));
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.exists();
    EXPECT_EQ(entries, 1u);
}

}  // namespace
