// Inputs found by fuzzing the foundation's readers, each kept as a fixture
// under tests/fixtures and checked here.
#include <gtest/gtest.h>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobClasses.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace {

std::string readAll(const std::string& path) {
    std::string s;
    plat::readFile(path, s);
    return s;
}

// An empty line after an LF line end made the write-back's line walk stop
// in place for ever. Lines end at CR LF, CR or LF alike, as the cache
// splits them, so the index written is the cache's line index.
TEST(ReaderHardening, WriteBackOverEmptyLinesAfterLineFeeds) {
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    const std::string original = readAll(orbtest::fixture("parser/writeback_lf_blank.opt"));
    const std::string f = tmp.write("General.opt", original);

    EXPECT_EQ(TFileParser::WriteValue(f, "Last", "2"), 5);
    std::string expected = original;
    expected.replace(expected.find("Last = 1"), 8, "Last             = 2");
    EXPECT_EQ(readAll(f), expected);
    EXPECT_EQ(TFileParser::ReadValue(f, "Last"), "2");
    EXPECT_EQ(TFileParser::LastFoundLine(), 5);

    // A new key goes after the last line; the empty lines stay.
    EXPECT_EQ(TFileParser::WriteValue(f, "Volume", "80"), 6);
    EXPECT_EQ(readAll(f), expected + "Volume           = 80\r\n");
    // Mixed ends: LF LF, CR CR, CR LF LF each count their empty lines.
    const std::string mixed = tmp.write("Mixed.opt", "A=1\n\nB=2\r\rC=3\r\n\nD=4");
    EXPECT_EQ(TFileParser::WriteValue(mixed, "D", "5"), 6);
    EXPECT_EQ(TFileParser::ReadValue(mixed, "D"), "5");
    EXPECT_TRUE(log.problems().empty());
}

// A data file of many short lines naming circular aliases: each line could
// grow to 64 KB and be rebuilt pass by pass a thousand times, so a few
// hundred kilobytes of file took minutes and gigabytes. The lines of one
// file now share one bound on growth and one on work: the file loads, every
// circular line is stopped and logged, and ordinary lines still resolve.
TEST(ReaderHardening, ManyLinesNamingCircularAliases) {
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    TFileParser::AddAlias("SELF", "$SELF");
    TFileParser::AddAlias("GROW", "$GROW|$GROW");
    TFileParser::AddAlias("EQ", "k=$EQ");
    TFileParser::AddAlias("NAME", "Ilvar");
    const std::string unit = readAll(orbtest::fixture("parser/circular_lines.txt"));
    std::string text;
    for (int i = 0; i < 3000; ++i) text += unit;
    const std::string f = tmp.write("Data.txt", text);

    ASSERT_TRUE(TFileParser::PreLoad(f));
    const TStringList& cache = TFileParser::GetCache();
    ASSERT_EQ(cache.Count(), 15000);
    size_t total = 0;
    for (const std::string& line : cache.Lines()) total += line.size();
    EXPECT_LE(total, 17 * text.size() + (size_t(1) << 20));
    EXPECT_EQ(cache[14999], "Plain            = Ilvar");
    EXPECT_EQ(TFileParser::ReadValue(f, "Plain"), "Ilvar");
    size_t stopped = 0;
    for (const std::string& line : log.lines())
        if (line.find("Alias replacement stopped after") != std::string::npos) ++stopped;
    EXPECT_GE(stopped, 4 * 3000u);
}

// A saved matrix text naming thousands of UIDs but holding no rows made the
// shape repair fill in millions of cells: 60 KB of text claimed gigabytes.
// Such a text empties the matrix with the shape error; a truncated save of
// a real matrix, however large, is still repaired.
TEST(ReaderHardening, MatrixTextsThatWouldClaimGigabytes) {
    orbtest::LogCapture log;
    TIntSymMatrix m;
    m.Unserialize(readAll(orbtest::fixture("classes/matrix_many_uids.txt")));
    EXPECT_EQ(m.UIDs.Count(), 0);
    EXPECT_TRUE(m.Rows.empty());
    EXPECT_TRUE(
        log.contains("TIntSymMatrix.Unserialize Invalid matrix shape. Too many UIDs for "
                     "the rows given, matrix emptied: 2000"));
    TIntListSymMatrix l;
    l.Unserialize(readAll(orbtest::fixture("classes/listmatrix_many_uids.txt")));
    EXPECT_EQ(l.UIDs.Count(), 0);
    EXPECT_TRUE(l.Rows.empty());
    EXPECT_TRUE(log.contains("TIntListSymMatrix.Unserialize Invalid matrix shape. Too many UIDs"));
    EXPECT_EQ(log.problems().size(), 2u);

    // 1,500 UIDs (1.1 million cells), the last rows cut off: repaired.
    TIntSymMatrix big;
    for (int32_t uid = 0; uid < 1500; ++uid) big.AddColumn(uid, uid % 7);
    std::string text = big.Serialize();
    text.resize(text.size() - 40000);
    log.clear();
    TIntSymMatrix back;
    back.Unserialize(text);
    EXPECT_EQ(back.UIDs.Count(), 1500);
    EXPECT_TRUE(back.ShapeIsValid());
    EXPECT_EQ(back.GetValue(10, 3), 3);
    EXPECT_EQ(back.GetValue(1499, 1498), NoValue);
    EXPECT_TRUE(log.contains("TIntSymMatrix.Unserialize Invalid matrix shape."));
    EXPECT_FALSE(log.contains("Too many UIDs"));
}

}  // namespace
