#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "support/TestSupport.h"

namespace {

// A read that fails because the process has no descriptor left is handed
// to the hook with its path, so that it is reported as that and not as a
// missing file.
TEST(Files, AnOpenWithoutADescriptorLeftGoesToTheHook) {
    orbtest::TempDir tmp;
    const std::string file = tmp.write("Zyv.opt", "ScreenWidth = 1280\r\n");
    static std::string seen;
    seen.clear();
    plat::SetDescriptorLimitHook([](const std::string& path) { seen = path; });
    rlimit kept{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &kept), 0);
    std::vector<int> held;
    rlimit low = kept;
    low.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held.push_back(fd);
    std::string out;
    const bool read = plat::readFile(file, out);
    for (int fd : held) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &kept);
    plat::SetDescriptorLimitHook(nullptr);
    EXPECT_FALSE(read);
    EXPECT_EQ(seen, file);
    // With descriptors again, nothing reaches the hook.
    seen.clear();
    EXPECT_TRUE(plat::readFile(file, out));
    EXPECT_TRUE(seen.empty());
}

TEST(Files, ResolverMatchesNamesWithoutCaseAndEitherSeparator) {
    orbtest::TempDir tmp;
    tmp.write("GameData/Terrains/Plains.ini", "x");
    const std::string base = tmp.path();
    EXPECT_EQ(plat::resolvePath(base + "gamedata\\TERRAINS\\plains.INI"),
              base + "GameData/Terrains/Plains.ini");
    EXPECT_TRUE(plat::fileExists(base + "GAMEDATA\\terrains\\plains.ini"));
    EXPECT_TRUE(plat::directoryExists(base + "gamedata\\\\terrains\\"));
    // Missing components are kept as written.
    EXPECT_EQ(plat::resolvePath(base + "gamedata\\New\\File.txt"), base + "GameData/New/File.txt");
    // A drive-letter temporary folder maps into the system's.
    EXPECT_EQ(plat::resolvePath("c:\\temp\\ORB\\Logs"), plat::tempFolder() + "ORB/Logs");
}

// A folder is read once and its listing kept: each write through the layer
// (a plain, atomic or appended write, a rename, a removal, a new folder)
// updates it, so that a look-up after it finds what is on disk, where a
// stale listing would answer with the old name.
TEST(Files, KeptListingsFollowWritesAndOutsideFiles) {
    orbtest::TempDir tmp;
    const std::string base = tmp.path();
    ASSERT_TRUE(plat::writeFile(base + "Alpha.txt", "a"));
    ASSERT_TRUE(plat::writeFile(base + "Beta.txt", "b"));
    ASSERT_TRUE(plat::forceDirectories(base + "Sub/Deep"));
    EXPECT_EQ(plat::resolvePath(base + "ALPHA.TXT"), base + "Alpha.txt");
    EXPECT_EQ(plat::resolvePath(base + "SUB/deep"), base + "Sub/Deep");

    // A name of other case is a hit in a kept listing: only an updated
    // listing lets these new files take the names as written.
    ASSERT_TRUE(plat::deleteFile(base + "alpha.txt"));
    ASSERT_TRUE(plat::writeFileAtomic(base + "ALPHA.txt", "A"));
    ASSERT_TRUE(plat::renamePath(base + "beta.txt", base + "Gamma.txt"));
    ASSERT_TRUE(plat::writeFile(base + "BETA.txt", "B"));
    ASSERT_TRUE(plat::removeTree(base + "sub"));
    ASSERT_TRUE(plat::forceDirectories(base + "SUB/deep"));
    ASSERT_TRUE(plat::appendFile(base + "sub/DEEP/Log.txt", "l"));
    std::vector<std::string> names;
    for (const auto& e : plat::listFolder(base)) names.push_back(e.name + (e.isDir ? "/" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"ALPHA.txt", "BETA.txt", "Gamma.txt", "SUB/"}));
    EXPECT_TRUE(plat::fileExists(base + "SUB/deep/Log.txt"));
    // New names are met in the listings without reading a folder again.
    const plat::FileCallCounts before = plat::fileCallCounts();
    EXPECT_EQ(plat::resolvePath(base + "gamma.TXT"), base + "Gamma.txt");
    EXPECT_EQ(plat::resolvePath(base + "sub/deep/LOG.txt"), base + "SUB/deep/Log.txt");
    EXPECT_EQ(plat::fileCallCounts().Listings, before.Listings);
    EXPECT_EQ(plat::fileCallCounts().Stats, before.Stats);

    // Files made by another program: a folder left alone a while costs one
    // look (a stat, not a listing) for a name it lacks, and is read again
    // once that look shows it changed; a folder changed just before it was
    // read is read again for a name it lacks.
    auto outside = [&](const std::string& rel) {
        std::filesystem::create_directories(std::filesystem::path(base + rel).parent_path());
        std::ofstream(base + rel) << "x";
    };
    outside("Old/Kept.txt");
    const timespec longAgo[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (base + "Old").c_str(), longAgo, 0), 0);
    EXPECT_EQ(plat::resolvePath(base + "old/KEPT.txt"), base + "Old/Kept.txt");
    const plat::FileCallCounts old = plat::fileCallCounts();
    EXPECT_EQ(plat::resolvePath(base + "old/None.txt"), base + "Old/None.txt");
    EXPECT_EQ(plat::fileCallCounts().Listings, old.Listings);
    EXPECT_EQ(plat::fileCallCounts().Stats, old.Stats + 1);
    outside("Old/Outside.TXT");
    EXPECT_EQ(plat::resolvePath(base + "OLD/outside.txt"), base + "Old/Outside.TXT");
    EXPECT_EQ(plat::fileCallCounts().Listings, old.Listings + 1);
    outside("Fresh.TXT");
    EXPECT_EQ(plat::resolvePath(base + "fresh.txt"), base + "Fresh.TXT");
}

TEST(Files, ListingOrderAndMasks) {
    orbtest::TempDir tmp;
    for (const char* n : {"b.opt", "A.opt", "c.OPT", "_x.opt"}) tmp.write(n, "");
    std::vector<std::string> names;
    for (const auto& e : plat::listFolder(tmp.path())) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.opt", "b.opt", "c.OPT", "_x.opt"}));
    EXPECT_TRUE(plat::matchesMask("General.OPT", "*.opt"));
    EXPECT_TRUE(plat::matchesMask("LocalStrings_en.csv", "LocalStrings*.csv"));
    EXPECT_TRUE(plat::matchesMask("a1", "a?"));
    EXPECT_FALSE(plat::matchesMask("a12", "a?"));
    EXPECT_FALSE(plat::matchesMask("General.opt.bak", "*.opt"));
    EXPECT_TRUE(plat::matchesMask("file.txt", "*.*"));
}

// Files written into one folder land where a write through the resolver
// would put them: an existing name of other case is replaced, not doubled,
// and a name met twice in one call ends with the last text.
// What a folder's entries are themselves: a link is a link wherever it
// leads, and only a file under its own name is a regular file.
TEST(Files, EntriesAreWhatTheyAreNotWhereTheyLead) {
    orbtest::TempDir tmp;
    const std::string outside = tmp.write("outside/secret.txt", "secret");
    tmp.write("in/plain.txt", "plain");
    std::filesystem::create_directory(tmp / "in/sub");
    std::filesystem::create_symlink(outside, tmp / "in/link.txt");
    std::filesystem::create_directory_symlink(tmp / "outside", tmp / "in/linkdir");
    ASSERT_EQ(::mkfifo((tmp / "in/pipe.txt").c_str(), 0644), 0);
    struct Case {
        const char* name;
        plat::EntryKind kind;
        bool isDir;
        const char* shown;
    };
    const Case cases[] = {
        {"link.txt", plat::EntryKind::Link, false, "symbolic link"},
        {"linkdir", plat::EntryKind::Link, true, "symbolic link"},
        {"pipe.txt", plat::EntryKind::Fifo, false, "FIFO"},
        {"plain.txt", plat::EntryKind::File, false, "file"},
        {"sub", plat::EntryKind::Folder, true, "folder"},
    };
    const auto listed = plat::listFolder(tmp / "in");
    ASSERT_EQ(listed.size(), std::size(cases));
    for (size_t i = 0; i < listed.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(listed[i].name, c.name);
        EXPECT_EQ(listed[i].kind, c.kind) << c.name;
        EXPECT_EQ(listed[i].isDir, c.isDir) << c.name;
        EXPECT_STREQ(plat::entryKindName(listed[i].kind), c.shown);
        EXPECT_EQ(plat::regularFileExists(tmp / "in/" + c.name), c.kind == plat::EntryKind::File)
            << c.name;
    }
    EXPECT_TRUE(plat::regularFileExists(tmp / "IN\\Plain.TXT"));  // the resolver's names
}

// A temporary sibling goes at a start-up only once its writer has ended.
TEST(Files, StaleTemporariesGoAndALiveWritersStay) {
    orbtest::TempDir tmp;
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child), live = std::to_string(::getpid());
    for (const std::string& name :
         {"Models.Cached.tmp~" + dead, "General.opt.tmp~" + dead, "Units.Cached.tmp~" + live,
          std::string("notes.tmp~draft"), std::string("Units.Cached")})
        tmp.write("f/" + name, "x");
    std::vector<std::string> removed;
    plat::removeStaleTemporaries(tmp / "f", &removed);
    EXPECT_EQ(removed,
              (std::vector<std::string>{"General.opt.tmp~" + dead, "Models.Cached.tmp~" + dead}));
    std::vector<std::string> left;
    for (const auto& e : plat::listFolder(tmp / "f")) left.push_back(e.name);
    EXPECT_EQ(left, (std::vector<std::string>{"notes.tmp~draft", "Units.Cached",
                                              "Units.Cached.tmp~" + live}));
}

// Runs that share a folder: the one that joins alone may clear it; while
// another holds it, nobody clears it from under the other.
TEST(Files, AFolderSharedByRunsIsClearedOnlyByALoneRun) {
    orbtest::TempDir tmp;
    std::filesystem::create_directory(tmp / "Logs");
    plat::FolderShare first, second;
    int cleared = 0;
    EXPECT_TRUE(first.Join(tmp / "Logs", [&] { ++cleared; }));
    EXPECT_FALSE(second.Join(tmp / "Logs", [&] { ++cleared; }));
    EXPECT_FALSE(first.WhileAlone([&] { ++cleared; }));
    EXPECT_EQ(cleared, 1);
    second.Leave();
    EXPECT_TRUE(first.WhileAlone([&] { ++cleared; }));
    EXPECT_FALSE(second.Join(tmp / "Logs", [&] { ++cleared; }));  // first still holds it
    EXPECT_EQ(cleared, 2);
}

TEST(Files, FilesReplacedInAFolderMeetNamesWithoutCase) {
    orbtest::TempDir tmp;
    tmp.write("KSH_Watch.TXT", "old");
    const std::string base = tmp.path();
    std::vector<std::string> failed;
    plat::replaceFilesIn(base, {{"ksh_watch.txt", "a"}, {"New.txt", "b"}, {"NEW.TXT", "c"}},
                         failed);
    EXPECT_TRUE(failed.empty());
    std::vector<std::string> names;
    for (const auto& e : plat::listFolder(base)) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"KSH_Watch.TXT", "New.txt"}));
    std::string text;
    EXPECT_TRUE(plat::readFile(base + "KSH_Watch.TXT", text) && text == "a");
    EXPECT_TRUE(plat::readFile(base + "New.txt", text) && text == "c");
    // A file that holds its text already is not written again; one that
    // differs is.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(240);
    for (const char* name : {"New.txt", "KSH_Watch.TXT"})
        std::filesystem::last_write_time(base + name, old);
    plat::replaceFilesIn(base, {{"new.TXT", "c"}, {"KSH_WATCH.txt", "b"}}, failed);
    EXPECT_EQ(std::filesystem::last_write_time(base + "New.txt"), old);
    EXPECT_NE(std::filesystem::last_write_time(base + "KSH_Watch.TXT"), old);
    EXPECT_TRUE(plat::readFile(base + "KSH_Watch.TXT", text) && text == "b");
    // A folder that cannot take files: each name is reported.
    plat::replaceFilesIn(base + "Missing/", {{"x.txt", "x"}}, failed);
    EXPECT_EQ(failed, std::vector<std::string>{"x.txt"});
}

TEST(Files, AtomicWriteReplacesWholeFilesOnly) {
    orbtest::TempDir tmp;
    std::string f = tmp.write("General.opt", "old");
    ASSERT_TRUE(plat::writeFileAtomic(f, "new content"));
    std::string data;
    ASSERT_TRUE(plat::readFile(f, data));
    EXPECT_EQ(data, "new content");
    // A write into a missing folder fails and leaves nothing behind.
    EXPECT_FALSE(plat::writeFileAtomic(tmp / "missing/x.opt", "y"));
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(tmp.path())) (void)e, ++files;
    EXPECT_EQ(files, 1);
}

// A file read in chunks hands over its bytes in order, no chunk longer
// than asked; a folder or a missing file is no file to read.
TEST(Files, ChunkedReadGivesTheFileInOrder) {
    orbtest::TempDir tmp;
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += std::to_string(i) + "\r\n";
    const std::string f = tmp.write("Sub/Big.trn", bytes);
    for (size_t chunk : {size_t(1), size_t(7), size_t(4096), bytes.size() + 5}) {
        std::string got;
        size_t longest = 0;
        ASSERT_TRUE(plat::readFileChunks(tmp / "sub\\big.TRN", chunk, [&](std::string_view c) {
            longest = std::max(longest, c.size());
            got += c;
        }));
        EXPECT_EQ(got, bytes) << chunk;
        EXPECT_LE(longest, chunk);
    }
    const auto none = [](std::string_view) { ADD_FAILURE() << "a chunk of no file"; };
    EXPECT_FALSE(plat::readFileChunks(tmp / "Sub", 64, none));
    EXPECT_FALSE(plat::readFileChunks(tmp / "Missing.trn", 64, none));
}

// Each append is in the file at once (the file kept open between them),
// counts one file operation, and follows the name: a file removed or
// replaced meanwhile, or another path, gets the next bytes.
TEST(Files, AppendFileWritesEachPieceWhereTheNameLeads) {
    orbtest::TempDir tmp;
    const std::string a = tmp / "a.txt", b = tmp / "b.txt";
    auto text = [](const std::string& f) {
        std::string data;
        plat::readFile(f, data);
        return data;
    };
    plat::TAppendFile file;
    const int64_t before = plat::fileOperationCount();
    ASSERT_TRUE(file.Append(a, "one "));
    EXPECT_EQ(text(a), "one ");
    ASSERT_TRUE(file.Append(a, "two "));
    EXPECT_EQ(text(a), "one two ");
    EXPECT_EQ(plat::fileOperationCount() - before, 2);
    // Removed: made anew.
    std::filesystem::remove(a);
    ASSERT_TRUE(file.Append(a, "three "));
    EXPECT_EQ(text(a), "three ");
    // Replaced by a rename: the new file takes the bytes.
    tmp.write("c.txt", "new ");
    std::filesystem::rename(tmp / "c.txt", a);
    ASSERT_TRUE(file.Append(a, "four "));
    EXPECT_EQ(text(a), "new four ");
    // Another path, then the first again.
    ASSERT_TRUE(file.Append(b, "b "));
    ASSERT_TRUE(file.Append(a, "five"));
    EXPECT_EQ(text(b), "b ");
    EXPECT_EQ(text(a), "new four five");
    file.Close();
    ASSERT_TRUE(file.Append(a, "!"));
    EXPECT_EQ(text(a), "new four five!");
    // A missing folder fails, and the next good path still works.
    EXPECT_FALSE(file.Append(tmp / "missing/x.txt", "x"));
    EXPECT_TRUE(file.Append(b, "again"));
    EXPECT_EQ(text(b), "b again");
}

// The same writes into a buffer and, through a sink that takes the bytes
// every few of them, into a file.
void writeTextSample(plat::TTextWriter& w) {
    w.Line("{Block}");
    w.Nest();
    for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{1234567}, INT64_MIN}) w.Int(v);
    w.Raw("    raw line\r\n");
    w.Unnest();
    w.Line("{/Block}");
}

TEST(Files, StreamedTextHasTheBufferedBytesAndFailsWhole) {
    orbtest::TempDir tmp;
    std::string whole;
    plat::TTextWriter buffered(whole);
    writeTextSample(buffered);

    const std::string path = tmp / "Game.hst";
    {
        plat::TFileSink sink;
        ASSERT_TRUE(sink.Open(path, false));
        std::string buffer;
        plat::TTextWriter streamed(buffer, &sink, 8);
        writeTextSample(streamed);
        EXPECT_LT(buffer.size(), whole.size());
        EXPECT_EQ(streamed.Written(), whole.size());
        // What went to the file cannot be taken back; what is still in
        // the buffer can.
        EXPECT_FALSE(streamed.RollBack(0));
        const size_t mark = streamed.Written();
        streamed.Raw("drop");
        EXPECT_TRUE(streamed.RollBack(mark));
        ASSERT_TRUE(streamed.Flush());
        ASSERT_TRUE(sink.Finish(true));
    }
    std::string data;
    ASSERT_TRUE(plat::readFile(path, data));
    EXPECT_EQ(data, whole);

    // An atomic sink dropped before it finished leaves the target as it
    // was and no temporary file; one that finishes replaces it.
    {
        plat::TFileSink sink;
        ASSERT_TRUE(sink.Open(path, true));
        ASSERT_TRUE(sink.Write("half"));
    }
    ASSERT_TRUE(plat::readFile(path, data));
    EXPECT_EQ(data, whole);
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(tmp.path())) (void)e, ++files;
    EXPECT_EQ(files, 1);
    {
        plat::TFileSink sink;
        ASSERT_TRUE(sink.Open(path, true));
        ASSERT_TRUE(sink.Write("new"));
        ASSERT_TRUE(sink.Finish(false));
    }
    ASSERT_TRUE(plat::readFile(path, data));
    EXPECT_EQ(data, "new");
    // A sink that could not open takes nothing and finishes with false.
    plat::TFileSink missing;
    EXPECT_FALSE(missing.Open(tmp / "missing/x.hst", true));
    EXPECT_FALSE(missing.Write("x"));
    EXPECT_FALSE(missing.Finish(true));
}

// Blocks shared between files go to the sink from where they lie, between
// the buffer's own bytes; a roll-back to any mark (in the buffer, in a
// shared block, between them) leaves the text cut at the mark.
TEST(Files, SharedBlocksStreamInPlaceAndRollBackAnywhere) {
    orbtest::TempDir tmp;
    const std::string big1(5000, '1'), big2(6000, '2'), small(10, 's');
    auto sample = [&](plat::TTextWriter& w) {
        w.Line("head");
        w.Shared(big1);
        w.Line("middle");
        w.Shared(small);  // copied: too short to be a part of its own
        w.Shared(big2);
        w.Line("tail");
    };
    std::string whole;
    plat::TTextWriter buffered(whole);
    sample(buffered);
    ASSERT_EQ(whole.size(), 6 + 5000 + 8 + 10 + 6000 + 6);
    const std::string path = tmp / "Turn.trn";
    for (size_t mark : {size_t{0}, size_t{3}, size_t{6}, size_t{2000}, size_t{5006}, size_t{5010},
                        size_t{5024}, size_t{8000}, size_t{11024}, size_t{11027}, whole.size()}) {
        SCOPED_TRACE(mark);
        plat::TFileSink sink;
        ASSERT_TRUE(sink.Open(path, false));
        std::string buffer;
        plat::TTextWriter streamed(buffer, &sink);
        sample(streamed);
        EXPECT_LT(buffer.size(), 100u);
        EXPECT_EQ(streamed.Written(), whole.size());
        ASSERT_TRUE(streamed.RollBack(mark));
        EXPECT_EQ(streamed.Written(), mark);
        ASSERT_TRUE(streamed.Flush());
        ASSERT_TRUE(sink.Finish(false));
        std::string data;
        ASSERT_TRUE(plat::readFile(path, data));
        EXPECT_EQ(data, whole.substr(0, mark));
    }
    // More parts than one writev takes, empty ones among them.
    std::vector<std::string> texts;
    std::vector<std::string_view> parts;
    std::string expected;
    for (int i = 0; i < 2500; ++i) texts.push_back(i % 7 == 0 ? "" : std::to_string(i) + ",");
    for (const std::string& t : texts) {
        parts.push_back(t);
        expected += t;
    }
    plat::TFileSink sink;
    ASSERT_TRUE(sink.Open(path, false));
    ASSERT_TRUE(sink.WriteParts(parts.data(), parts.size()));
    ASSERT_TRUE(sink.Finish(false));
    std::string data;
    ASSERT_TRUE(plat::readFile(path, data));
    EXPECT_EQ(data, expected);
}

// Files handed to a batch are complete once it synced; a batch dropped
// before that leaves none of its files behind. An atomic sink is finished
// (synced and put in place) at once.
TEST(Files, SyncBatchKeepsFilesOnlyOnceSynced) {
    orbtest::TempDir tmp;
    auto writeInto = [&](plat::TSyncBatch& batch, const std::string& name, bool atomic) {
        plat::TFileSink sink;
        return sink.Open(tmp / name, atomic) && sink.Write(name) && sink.FinishInto(batch);
    };
    {
        plat::TSyncBatch batch;
        ASSERT_TRUE(writeInto(batch, "a.trn", false));
        ASSERT_TRUE(writeInto(batch, "b.trn", false));
        ASSERT_TRUE(writeInto(batch, "c.hst", true));
        EXPECT_EQ(batch.Size(), 2u);
        ASSERT_TRUE(batch.Sync());
        EXPECT_EQ(batch.Size(), 0u);
    }
    for (const char* name : {"a.trn", "b.trn", "c.hst"}) {
        std::string data;
        EXPECT_TRUE(plat::readFile(tmp / name, data) && data == name) << name;
    }
    {
        plat::TSyncBatch batch;
        ASSERT_TRUE(writeInto(batch, "d.trn", false));
    }
    EXPECT_FALSE(plat::fileExists(tmp / "d.trn"));
    // A sink that failed is not handed over.
    plat::TSyncBatch batch;
    plat::TFileSink failed;
    EXPECT_FALSE(failed.Open(tmp / "missing/x.trn", false));
    EXPECT_FALSE(failed.FinishInto(batch));
    EXPECT_EQ(batch.Size(), 0u);
}

TEST(StringList, NamesValuesSortingAndLineEnds) {
    plat::TStringList l;
    l.SetText("a=1\r\nB=2\nc\rd=4");
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Value("b"), "2");
    EXPECT_EQ(l.IndexOfName("D"), 3);
    EXPECT_EQ(l.Name(2), "");
    l.SetValue("a", "9");
    EXPECT_EQ(l[0], "a=9");
    EXPECT_EQ(l.Text(), "a=9\r\nB=2\r\nc\r\nd=4\r\n");

    plat::TStringList s;
    s.SetSorted(true);
    for (const char* x : {"9", "10", "b", "A", "10"}) s.Add(x);
    EXPECT_EQ(s.Lines(), (std::vector<std::string>{"10", "9", "A", "b"}));
    EXPECT_EQ(s.IndexOf("B"), 3);
    s.SetDuplicates(plat::Duplicates::Accept);
    s.Add("9");
    EXPECT_EQ(s.Count(), 5);
}

// The line walker of large texts splits as the list splitter does, with
// line ends on either side of its sixteen-byte steps: CR LF, LF, lone CR,
// a CR that ends the text, no final line end, empty lines.
TEST(StringList, LineWalkerSplitsAsTheListDoes) {
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    for (size_t first = 0; first < 5; ++first)
        for (size_t finalEnd = 0; finalEnd < 6; ++finalEnd) {
            std::string text;
            for (size_t i = 0; i < 40; ++i) {
                text.append((i * 7 + first * 3) % 37, static_cast<char>('a' + i % 26));
                text += ends[(i + first) % 5];
            }
            text += "tail";
            if (finalEnd < 5) text += ends[finalEnd];
            std::vector<std::string_view> walked;
            size_t pos = 0;
            std::string_view line;
            while (plat::nextLineView(text, pos, line)) walked.push_back(line);
            EXPECT_EQ(walked, plat::splitLineViews(text)) << first << " " << finalEnd;
        }
}

// Leading blanks are counted across the eight-byte steps, tabs and other
// control bytes among the spaces included.
TEST(StringList, LeadingBlanksAcrossWords) {
    const std::pair<std::string_view, size_t> cases[] = {
        {"", 0},
        {"x", 0},
        {"   ", 3},
        {"       x", 7},
        {"        x", 8},
        {"         x", 9},
        {"       \tx", 8},
        {"\t       x", 8},
        {"   x       ", 3},
        {"                {Unit}", 16},
        {"        \t\r  x", 12},
        {"               ", 15},
        {"\x7f        ", 0},
        {"\xa0       ", 0},
    };
    for (const auto& [line, blanks] : cases)
        EXPECT_EQ(plat::leadingBlanks(line), blanks) << "[" << line << "]";
}

TEST(Text, NumbersIgnoreTheLocale) {
    EXPECT_EQ(plat::floatToStr(2.5), "2.5");
    EXPECT_EQ(plat::floatToStr(0.1), "0.1");
    EXPECT_EQ(plat::formatFixed(12.0, 1), "12.0");
    double v = 0;
    EXPECT_TRUE(plat::textToFloat(" 1.75 ", v));
    EXPECT_DOUBLE_EQ(v, 1.75);
    EXPECT_FALSE(plat::textToFloat("1,75", v));
    EXPECT_TRUE(plat::sameText("AbC", "aBc"));
    EXPECT_EQ(plat::asciiUpper("\xE9t\xE9"), "\xE9T\xE9");  // only ASCII letters fold
}

}  // namespace
