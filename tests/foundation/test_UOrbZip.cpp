/*
 * Packs a game text into zip archives in temporary folders, unpacks it again and checks the bytes,
 * the folder listing and the log. Most tests start with writeArchivedGame, which leaves a single
 * X.hst; ExtractFromZip then writes X.tmp beside it, while LoadFromArchive fills a string list and
 * leaves no .tmp file behind. LoadFromArchive's result says whether the file is an archive, not
 * whether its text could be read, so the tests check the list as well. The failure tests also
 * compare source, target and archive with their state before the call, since a refused operation
 * must leave them as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/UOrbZip.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A game file's text: CR LF lines and 8-bit bytes.
const std::string GameText = "{Gamesim}\r\nZyv \xA4 Turn\r\n\xA7 3\r\n";

std::string read(const std::string& path) {
    std::string s;
    plat::readFile(path, s);
    return s;
}

// The tests compare the result with ordered lists, so they rely on listFolder giving the names in
// alphabetical order.
std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : plat::listFolder(folder)) out.push_back(e.name);
    return out;
}

// Writes the game file as the writers do: the text to "X.tmp", moved into
// "X.zip", renamed to the game file's name.
std::string writeArchivedGame(const orbtest::TempDir& dir, const std::string& name,
                              const std::string& password) {
    std::string base = dir / name;
    plat::writeFile(base + ".tmp", GameText);
    // The last argument says whether the source is kept: false removes "X.tmp" once it is in the
    // archive, true leaves it (see the end of FailedAddKeepsTheSourceAndTheArchive).
    EXPECT_TRUE(AddToZip(base + ".tmp", base + ".zip", password, false));
    EXPECT_TRUE(plat::renamePath(base + ".zip", base + ".hst"));
    return base + ".hst";
}

// "command -v" exits with 0 only when the shell finds the tool; its output is dropped to keep the
// test log short.
bool haveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(OrbZip, DetectsArchivesByTheirSignatures) {
    orbtest::TempDir dir;
    std::string zip = writeArchivedGame(dir, "Game", ArchivePassword);
    // A file that opens but is too short for a signature, 0 or 2 bytes here, counts as
    // ArchiveNone. A path that cannot be read as a file, missing or a folder, gives
    // ArchiveNotTested.
    struct Case {
        std::string path;
        int32_t type;
    } cases[] = {
        {zip, ArchiveZip},
        {orbtest::fixture("zip/plain.hst"), ArchiveNone},
        {orbtest::fixture("zip/sum162.hst"), ArchiveNone},  // "(((*" sums to 162, as "PK\3\4"
        {orbtest::fixture("zip/signature.rar"), ArchiveRar},
        {orbtest::fixture("zip/signature.ace"), ArchiveAce},
        {dir.write("empty.hst", ""), ArchiveNone},
        {dir.write("short.hst", "PK"), ArchiveNone},
        {dir / "missing.hst", ArchiveNotTested},
        {dir.path(), ArchiveNotTested},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectArchiveType(c.path), c.type) << c.path;
    if (::geteuid() != 0) {  // root reads anything
        // The content is a valid zip signature, so ArchiveNotTested can only come from the failed
        // open.
        std::string locked = dir.write("locked.hst", "PK\x03\x04");
        fs::permissions(locked, fs::perms::none);
        EXPECT_EQ(DetectArchiveType(locked), ArchiveNotTested);
    }
}

TEST(OrbZip, ArchivedGameFileRoundTrips) {
    for (const std::string& password : {std::string(ArchivePassword), std::string()}) {
        SCOPED_TRACE(password.empty() ? "without password" : "with password");
        orbtest::LogCapture log;
        orbtest::TempDir dir;
        std::string hst = writeArchivedGame(dir, "Game", password);
        EXPECT_EQ(folderNames(dir.path()),
                  std::vector<std::string>{"Game.hst"});  // source moved in
        EXPECT_EQ(DetectArchiveType(hst), ArchiveZip);

        ASSERT_TRUE(UOrbZip::ExtractFromZip(hst, password));
        EXPECT_EQ(read(dir / "Game.tmp"), GameText);
        // Removed so that the folder listing further down shows whether LoadFromArchive cleans up
        // its own extracted file.
        plat::deleteFile(dir / "Game.tmp");

        // LoadFromArchive takes no password argument and relies on the fixed one, so this part
        // runs for the archive written with it.
        if (password == ArchivePassword) {
            plat::TStringList lines;
            // This line must be gone afterwards: the list is replaced, not added to.
            lines.Add("old");
            EXPECT_TRUE(LoadFromArchive(hst, lines));
            EXPECT_EQ(lines.Text(), GameText);
            EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"Game.hst"});
        }
        EXPECT_TRUE(log.problems().empty());
    }
}

TEST(OrbZip, PlainGameFilesLoadDirectly) {
    plat::TStringList lines;
    // False means "not an archive", yet the list is filled from the plain text. A missing file
    // gives false too, so the result alone does not tell the two apart.
    EXPECT_FALSE(LoadFromArchive(orbtest::fixture("zip/sum162.hst"), lines));
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_FALSE(LoadFromArchive(orbtest::fixture("zip/plain.hst"), lines));
    EXPECT_EQ(lines[1], "Zyv Plain Turn");
    EXPECT_FALSE(LoadFromArchive(orbtest::fixture("zip/missing.hst"), lines));
    EXPECT_EQ(lines.Count(), 3);  // a missing file leaves the list
}

// A game text's lines are counted as a string list made from it would
// hold them: CR LF, LF and lone CRs mixed, empty lines, a CR or LF that
// ends the text or none.
TEST(OrbZip, TextLinesAreCountedAsTheListSplitsThem) {
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r", "\n\n"};
    for (size_t first = 0; first < 6; ++first)
        for (size_t finalEnd = 0; finalEnd < 7; ++finalEnd) {
            std::string text;
            for (size_t i = 0; i < 12; ++i) {
                // Lengths run through 0 to 3, so empty lines turn up among the others. With first
                // = 0 the text starts "\r\n", "x\n", "xx\r", "xxx\r\r\n", "\n\r", so line ends of
                // different kinds also meet directly.
                text.append((i * 5 + first) % 4, 'x');
                text += ends[(i + first) % 6];
            }
            text += "tail";
            // finalEnd 6 leaves "tail" without a line end; 0 to 5 close it with each kind in turn.
            if (finalEnd < 6) text += ends[finalEnd];
            // The expected count comes from splitLineViews itself, not from fixed numbers: a
            // change to how lines are split must be made in both functions.
            EXPECT_EQ(TextLineCount(text), plat::splitLineViews(text).size())
                << first << " " << finalEnd;
        }
    for (const char* text : {"", "\r", "\n", "\r\n", "\n\r", "x", "x\r", "\rx"})
        EXPECT_EQ(TextLineCount(text), plat::splitLineViews(text).size()) << text;
}

TEST(OrbZip, StandardZipToolsReadAndWriteOurArchives) {
    if (!haveTool("zip") || !haveTool("unzip")) GTEST_SKIP() << "zip and unzip not installed";
    orbtest::TempDir dir;
    std::string ours = writeArchivedGame(dir, "Ours", ArchivePassword);
    std::string out = dir / "unzipped.txt";
    // With -p unzip writes the member's bytes unchanged to standard output, so CR LF and the 8-bit
    // characters can be compared exactly.
    ASSERT_EQ(std::system(("unzip -qq -P " + std::string(ArchivePassword) + " -p '" + ours +
                           "' > '" + out + "'")
                              .c_str()),
              0);
    EXPECT_EQ(read(out), GameText);
    // Without the password unzip gets nothing out.
    EXPECT_NE(std::system(("unzip -qq -P wrong -p '" + ours + "' >/dev/null 2>&1").c_str()), 0);

    for (const std::string& password : {std::string(ArchivePassword), std::string()}) {
        SCOPED_TRACE(password.empty() ? "without password" : "with password");
        plat::writeFile(dir / "Theirs.tmp", GameText);
        // The old archive is deleted first because zip would otherwise update it, and the second
        // pass would meet the member of the first. -j stores the bare file name.
        std::string cmd = "cd '" + dir.path() + "' && rm -f Theirs.hst && zip -qq -j " +
                          (password.empty() ? "" : "-P " + password + " ") +
                          "Theirs.hst Theirs.tmp";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        // Without this the read below could find the source file instead of the extracted one.
        plat::deleteFile(dir / "Theirs.tmp");
        ASSERT_TRUE(UOrbZip::ExtractFromZip(dir / "Theirs.hst", password));
        EXPECT_EQ(read(dir / "Theirs.tmp"), GameText);
        plat::deleteFile(dir / "Theirs.tmp");
    }
    plat::TStringList lines;
    // The last one was written without a password: the fixed one is not needed.
    EXPECT_TRUE(LoadFromArchive(dir / "Theirs.hst", lines));
    EXPECT_EQ(lines.Text(), GameText);
}

TEST(OrbZip, WrongPasswordIsLoggedAndTouchesNothing) {
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    std::string hst = writeArchivedGame(dir, "Game", "AnotherKey42");
    // This is the very name the extraction writes to, so its unchanged text shows that the target
    // is not touched before the password has proved right.
    dir.write("Game.tmp", "stale");
    EXPECT_FALSE(UOrbZip::ExtractFromZip(hst, ArchivePassword));
    EXPECT_EQ(read(dir / "Game.tmp"), "stale");
    EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"Game.hst", "Game.tmp"}));
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("[Error    ]"), std::string::npos);
    EXPECT_TRUE(log.contains("None or more than one extracted file"));
    EXPECT_TRUE(log.contains("wrong or missing password"));

    log.clear();
    plat::TStringList lines;
    // An unreadable archive must empty the list, or the lines of the game loaded before would pass
    // for this one's.
    lines.Add("another game");
    EXPECT_TRUE(LoadFromArchive(hst, lines));  // it is an archive, though unreadable
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_TRUE(log.contains("seems corrupted (error message only in IDE, otherwise reporting)"));
    EXPECT_TRUE(log.problems().empty());  // a report, as for any unreadable game file
}

TEST(OrbZip, StrayTempFilesDoNotMatter) {
    orbtest::TempDir dir;
    std::string hst = writeArchivedGame(dir, "Game", ArchivePassword);
    // The stale file under the target name is replaced. The other .tmp file must neither be taken
    // for the extracted text nor be removed.
    dir.write("Game.tmp", "stale");
    dir.write("Other.tmp", "someone else's");
    ASSERT_TRUE(UOrbZip::ExtractFromZip(hst, ArchivePassword));
    EXPECT_EQ(read(dir / "Game.tmp"), GameText);
    EXPECT_EQ(read(dir / "Other.tmp"), "someone else's");
    EXPECT_EQ(folderNames(dir.path()),
              (std::vector<std::string>{"Game.hst", "Game.tmp", "Other.tmp"}));
}

TEST(OrbZip, TargetThatCannotBeReplacedFailsCleanly) {
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    std::string hst = writeArchivedGame(dir, "Game", ArchivePassword);
    // A folder with a file in it cannot be replaced by renaming a file onto it, so the extraction
    // fails at its last step. The listing below shows that no intermediate file stays behind.
    fs::create_directory(dir / "Game.tmp");
    dir.write("Game.tmp/keep.txt", "kept");
    EXPECT_FALSE(UOrbZip::ExtractFromZip(hst, ArchivePassword));
    EXPECT_TRUE(log.contains("Unable to rename file"));
    EXPECT_EQ(read(dir / "Game.tmp/keep.txt"), "kept");
    EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"Game.hst", "Game.tmp"}));
}

TEST(OrbZip, DamagedAndHostileArchivesAreRefused) {
    orbtest::TempDir dir;
    std::string good = writeArchivedGame(dir, "Good", ArchivePassword);
    std::string bytes = read(good);
    // A zip archive keeps its directory of members at the end, so half the file still starts with
    // the signature but can no longer be opened as an archive.
    std::string truncated = dir.write("Truncated.hst", bytes.substr(0, bytes.size() / 2));
    fs::create_directory(dir / "sub");
    struct Case {
        std::string path, reason;
    } cases[] = {
        {truncated, "not a zip archive or damaged archive"},
        {orbtest::fixture("zip/sum162.hst"), "not a zip archive or damaged archive"},
        {orbtest::fixture("zip/dotdot.hst"), "member name leads outside the target folder"},
        {orbtest::fixture("zip/backslash.hst"), "member name leads outside the target folder"},
        {orbtest::fixture("zip/absolute.hst"), "member name leads outside the target folder"},
        {orbtest::fixture("zip/two.hst"), "archive does not hold exactly one file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        orbtest::LogCapture log;
        // Extracted next to a copy in a sub-folder, so that a member escaping
        // with ".." would land in the test folder.
        std::string copy = dir / ("sub/" + fs::path(c.path).filename().string());
        if (!plat::fileExists(copy)) plat::copyFile(c.path, copy, false);
        std::string before = read(copy);
        EXPECT_FALSE(UOrbZip::ExtractFromZip(copy, ArchivePassword));
        EXPECT_TRUE(log.contains(c.reason));
        EXPECT_EQ(read(copy), before);
        plat::TStringList lines;
        lines.Add("old");
        // sum162.hst is not an archive and would load as plain text, so the check for an emptied
        // list applies only to files with a zip signature.
        if (DetectArchiveType(copy) == ArchiveZip) {
            EXPECT_TRUE(LoadFromArchive(copy, lines));
            EXPECT_EQ(lines.Count(), 0);
        }
    }
    EXPECT_FALSE(plat::fileExists(dir / "escape.tmp"));
    EXPECT_FALSE(plat::fileExists("/tmp/orb-absolute.tmp"));
    // Only the copied archives may be in the sub-folder: a refused extraction leaves neither a
    // target nor a temporary file.
    for (const auto& name : folderNames(dir / "sub"))
        EXPECT_NE(name.find(".hst"), std::string::npos) << name;

    // A folder entry beside the one file is fine.
    std::string folder = dir / "sub/folder.hst";
    // Copied first because the text is extracted beside the archive, which would otherwise put it
    // among the fixtures.
    plat::copyFile(orbtest::fixture("zip/folder.hst"), folder, false);
    ASSERT_TRUE(UOrbZip::ExtractFromZip(folder, ArchivePassword));
    EXPECT_EQ(read(dir / "sub/folder.tmp"), "{Gamesim}\r\nIn a folder\r\n");
}

TEST(OrbZip, FailedAddKeepsTheSourceAndTheArchive) {
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    std::string src = dir.write("Game.tmp", GameText);
    // The target exists but is no zip archive. It must be refused, not overwritten, as it may be a
    // game saved as plain text.
    std::string notZip = dir.write("Game.zip", "{Gamesim}\r\nan older plain file\r\n");
    // The call asks for the source to be removed, but that may happen only after a successful add;
    // otherwise the game text would be lost.
    EXPECT_FALSE(AddToZip(src, notZip, ArchivePassword, false));
    EXPECT_EQ(read(src), GameText);
    EXPECT_EQ(read(notZip), "{Gamesim}\r\nan older plain file\r\n");
    EXPECT_TRUE(log.contains("Unable to add file"));
    EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"Game.tmp", "Game.zip"}));

    EXPECT_FALSE(AddToZip(src, dir / "no/such/folder/Game.zip", ArchivePassword, false));
    EXPECT_EQ(read(src), GameText);
    // A missing source must not leave an empty archive behind.
    EXPECT_FALSE(AddToZip(dir / "missing.tmp", dir / "New.zip", ArchivePassword, false));
    EXPECT_FALSE(plat::fileExists(dir / "New.zip"));

    // Adding to an existing archive keeps its other members.
    plat::deleteFile(notZip);
    std::string other = dir.write("Other.tmp", "other");
    ASSERT_TRUE(AddToZip(other, dir / "Both.zip", "", true));
    ASSERT_TRUE(AddToZip(src, dir / "Both.zip", ArchivePassword, true));
    EXPECT_TRUE(plat::fileExists(other));
    EXPECT_TRUE(plat::fileExists(src));
    // The refusal proves that the second add kept the first member: had it been replaced, the
    // archive would hold one file and extract.
    EXPECT_FALSE(UOrbZip::ExtractFromZip(dir / "Both.zip", ArchivePassword));  // two members
}

}  // namespace
