// Symmetric matrices keyed by UID.
#include <gtest/gtest.h>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "support/TestSupport.h"

namespace {

// Cell (i, j) and cell (j, i) are one entry, so only the lower triangle is written. In
// "7|9|&0|&50|0|&" the UIDs come first, then row 0 with one cell and row 1 with two, each part
// closed by "&".
TEST(IntSymMatrix, PairsShareOneEntry) {
    orbtest::LogCapture log;
    TIntSymMatrix m;
    EXPECT_EQ(m.Serialize(), "");
    m.AddColumn(7, 0);
    m.AddColumn(9, 0);
    // The value comes first, then the two positions. Writing (0, 1) is read back through (1, 0).
    m.SetValue(3, 0, 1);
    EXPECT_EQ(m.GetValue(1, 0), 3);
    EXPECT_TRUE(m.SetValueByUIDs(50, 9, 7));
    EXPECT_EQ(m.GetValueByUIDs(7, 9, -1), 50);
    EXPECT_EQ(m.GetValue(0, 1), 50);
    // UID 8 has no column, so the read gives the caller's default and the write below reports
    // false.
    EXPECT_EQ(m.GetValueByUIDs(7, 8, -1), -1);
    EXPECT_FALSE(m.SetValueByUIDs(1, 7, 8));
    EXPECT_EQ(m.Serialize(), "7|9|&0|&50|0|&");
    EXPECT_TRUE(log.lines().empty());

    // A known UID is refused: the matrix stays as it was and one problem is logged.
    m.AddColumn(9, 4);
    EXPECT_EQ(m.Serialize(), "7|9|&0|&50|0|&");
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("TIntSymMatrix.AddColumn Unexpected duplicate of UID."),
              std::string::npos);
    log.clear();
    // This silences the message only; the duplicate is still refused.
    m.LogDuplicates = false;
    m.AddColumn(9, 4);
    EXPECT_TRUE(log.lines().empty());
    // Now the second 9 is appended, and the given value fills its whole new row: 4|4|4|.
    m.AllowDuplicates = true;
    m.AddColumn(9, 4);
    EXPECT_EQ(m.Serialize(), "7|9|9|&0|&50|0|&4|4|4|&");
}

TEST(IntSymMatrix, TextFormRoundTrips) {
    orbtest::LogCapture log;
    // These texts are already well formed, so reading must change and log nothing, even with the
    // lowest int32_t value in a cell or the highest as a UID.
    for (const char* text :
         {"", "7|9|&0|&50|0|&", "-1|2147483647|&-2147483648|&-5|0|&", "3|&12|&"}) {
        TIntSymMatrix m;
        m.Unserialize(text);
        EXPECT_TRUE(m.ShapeIsValid()) << text;
        EXPECT_EQ(m.Serialize(), text);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(IntSymMatrix, BadShapesAreRepaired) {
    orbtest::LogCapture log;
    // With n UIDs there must be n rows, and row i, counted from 0, must have i + 1 cells. Missing
    // cells are filled with -2147483648 and surplus ones cut. In "7|9|&0|1|&2|&" row 0 loses its
    // 1, and row 1 keeps 2 and gains a filler.
    struct Case {
        const char* text;
        const char* repaired;
    } cases[] = {
        {"7|9|&0|&50|&", "7|9|&0|&50|-2147483648|&"},                // short row
        {"7|9|", "7|9|&-2147483648|&-2147483648|-2147483648|&"},     // UIDs only
        {"7|&0|&1|2|&", "7|&0|&"},                                   // a row too many
        {"7|9|&0|1|&2|&", "7|9|&0|&2|-2147483648|&"},                // long then short row
        {"7|9|&&&", "7|9|&-2147483648|&-2147483648|-2147483648|&"},  // empty rows
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one problem at the end belongs to this text
        // alone.
        log.clear();
        TIntSymMatrix m;
        m.Unserialize(c.text);
        EXPECT_TRUE(m.ShapeIsValid()) << c.text;
        EXPECT_EQ(m.Serialize(), c.repaired) << c.text;
        EXPECT_TRUE(log.contains("Invalid matrix shape.")) << c.text;
        // Every cell can now be written and read.
        for (int32_t i = 0; i < m.UIDs.Count(); ++i)
            for (int32_t j = 0; j < m.UIDs.Count(); ++j) m.SetValue(i + j, i, j);
        // The diagonal cell (i, i) was written with i + i. The earlier writes to (i, j) and (j, i)
        // carry the same sum, so sharing an entry causes no conflict.
        for (int32_t i = 0; i < m.UIDs.Count(); ++i) EXPECT_EQ(m.GetValue(i, i), 2 * i);
        EXPECT_TRUE(log.problems().size() == 1u) << c.text;
    }
}

TEST(IntSymMatrix, OutOfRangePositionsAreLogged) {
    orbtest::LogCapture log;
    TIntSymMatrix m;
    m.AddColumn(7, 1);
    EXPECT_EQ(m.GetValue(0, 1), NoValue);
    EXPECT_TRUE(log.contains("TIntSymMatrix.GetValue Exception caught:"));
    // A write outside the matrix is logged and dropped, so the 5 never shows up in the text below.
    m.SetValue(5, 2, 0);
    m.SetValue(5, -1, 0);
    EXPECT_TRUE(log.contains("TIntSymMatrix.SetValue"));
    EXPECT_EQ(m.Serialize(), "7|&1|&");
}

TEST(IntSymMatrix, GarbageNeverBreaksTheShape) {
    orbtest::LogCapture log;
    for (const char* text : {"&", "&&&&", "|||", "x|y|&z|&", "1-2|&3|&", "7|9|&0|&5|0|&&&&9|",
                             "\xA7\xA7", "99999999999|&1|&", "7|9|&0|&50|0|"}) {
        TIntSymMatrix m;
        m.Unserialize(text);
        EXPECT_TRUE(m.ShapeIsValid()) << text;
        // The garbage itself need not survive, but the text written after reading it must read
        // back unchanged.
        TIntSymMatrix again;
        again.Unserialize(m.Serialize());
        EXPECT_EQ(again.Serialize(), m.Serialize()) << text;
    }
}

TEST(IntListSymMatrix, EmptyCellsStayInPlace) {
    orbtest::LogCapture log;
    TIntListSymMatrix m;
    EXPECT_EQ(m.Serialize(), "");
    m.AddColumn(7);
    m.AddColumn(9);
    ASSERT_NE(m.Cell(0, 1), nullptr);
    // Both calls reach the same list, so it ends up as 3, 4.
    m.Cell(0, 1)->Add(3);
    m.Cell(1, 0)->Add(4);
    // Positions outside the matrix give nullptr without logging, as the final check on the log
    // confirms.
    EXPECT_EQ(m.Cell(2, 0), nullptr);
    EXPECT_EQ(m.Cell(-1, 0), nullptr);
    // "\xA7" closes the UIDs and each row, and "&" closes each cell, so an empty cell is a bare
    // "&". The literal is split before the 3 because a hex escape would take in the digits that
    // follow it.
    const std::string expected =
        "7|9|\xA7&\xA7"
        "3|4|&&\xA7";
    EXPECT_EQ(m.Serialize(), expected);

    for (const std::string& text : {expected, std::string(""),
                                    std::string("5|\xA7"
                                                "1|2|&\xA7"),
                                    std::string("1|2|3|\xA7&\xA7&&\xA7"
                                                "8|&&9|&\xA7")}) {
        TIntListSymMatrix back;
        back.Unserialize(text);
        EXPECT_TRUE(back.ShapeIsValid()) << text;
        EXPECT_EQ(back.Serialize(), text);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(IntListSymMatrix, BadShapesAreRepaired) {
    orbtest::LogCapture log;
    for (const char* text : {"7|9|\xA7&\xA7", "7|9|", "7|\xA7&&\xA7", "\xA7&\xA7",
                             "7|9|\xA7\xA7\xA7", "7|9|\xA7&\xA7&\xA7&&&\xA7"}) {
        TIntListSymMatrix m;
        m.Unserialize(text);
        EXPECT_TRUE(m.ShapeIsValid()) << text;
        // Even when the text had no rows at all, as in "7|9|", every cell must exist afterwards.
        for (int32_t i = 0; i < m.UIDs.Count(); ++i)
            for (int32_t j = 0; j < m.UIDs.Count(); ++j) ASSERT_NE(m.Cell(i, j), nullptr);
        TIntListSymMatrix again;
        again.Unserialize(m.Serialize());
        EXPECT_EQ(again.Serialize(), m.Serialize());
    }
    // The log is not cleared between the texts, so this covers them as a group, not one by one.
    EXPECT_TRUE(log.contains("TIntListSymMatrix.Unserialize Invalid matrix shape."));
}

}  // namespace
