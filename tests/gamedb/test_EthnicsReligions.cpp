/*
 * Writes small ethnic and religion files to a temporary folder, loads them and checks the fields,
 * the fallback of Get and the log. Both lists follow the common loading shape but carry their own
 * tags and texts, which the tests compare word for word.
 */
#include "GameDbTest.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UReligions.h"

using gamedbtest::logLine;

class EthnicsReligionsTest : public gamedbtest::GameDbTest {};

TEST_F(EthnicsReligionsTest, EthnicGroupsReadEveryKey) {
    tmp.write("e/a.eth",
              "UID = 1\r\nName = Hill folk\r\nText = Shepherds.\r\nImageSmall = s.png\r\n"
              "ImageMedium = m.png\r\nAttributes = *Nomad*\r\nColor = 10|20|30|255\r\n");
    // A file with nothing but a UID is valid: its fields stay empty or 0 and no problem is logged.
    // Read second, it still comes first by UID.
    tmp.write("e/b.eth", "UID = 0\r\n");
    TEthnics list(tmp / "e");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Title, "Ethnics Definitions");
    const TEthnic* bare = list.Get(0);
    EXPECT_EQ(bare->Name, "");
    EXPECT_EQ(bare->Kind, 0);
    EXPECT_EQ(bare->Color, 0u);
    const TEthnic* hill = list.Get(1);
    EXPECT_EQ(hill->Name, "Hill folk");
    EXPECT_EQ(hill->Text, "Shepherds.");
    EXPECT_EQ(hill->ImageSmall, "s.png");
    EXPECT_EQ(hill->ImageMedium, "m.png");
    EXPECT_EQ(hill->Attributes, "*Nomad*");
    // The four numbers fill the bytes from the lowest up: 10 is 0A, 20 is 14, 30 is 1E and 255 is
    // FF on top.
    EXPECT_EQ(hill->Color, 0xFF1E140Au);
    EXPECT_TRUE(problems().empty());
    EXPECT_EQ(log.lines().back(), logLine(0, {"TEthnics.LoadFromFile ", "2",
                                              " Ethnics loaded, from ", "2", " Ethnics files."}));
}

TEST_F(EthnicsReligionsTest, EachListHasItsOwnMessages) {
    tmp.write("r/a.rel", "UID = 0\r\nName = Sun\r\n");
    tmp.write("r/b.rel", "UID = 2\r\nName = Moon\r\n");
    TReligions religions(tmp / "r");
    EXPECT_EQ(religions.Count(), 2);
    EXPECT_EQ(religions.Title, "Religions Definitions");
    EXPECT_EQ(religions.Get(1)->Name, "Moon");
    // Index 5 is beyond 1, so the first religion answers.
    EXPECT_EQ(religions.Get(5)->Name, "Sun");

    // A single definition with UID 1 fails the numbering at index 0, yet it is kept at position 0.
    tmp.write("e/a.eth", "UID = 1\r\n");
    TEthnics ethnics(tmp / "e");
    EXPECT_EQ(ethnics.Get(3), ethnics.At(0));

    // The lines follow the calls: each list's numbering fault, then its failed Get.
    EXPECT_EQ(
        problems(),
        (std::vector<std::string>{
            logLine(3, {"TReligions.LoadFromFile", "Index:", "1", DefaultDiscrepancyMessage}),
            logLine(3,
                    {"TReligions.Get", "Religion Index out of range (Index/MaxIndex):", "5", "1"}),
            logLine(3, {"TEthnics.LoadFromFile", "Index:", "0",
                        "Ethnics definitions structure has some discrepancies, make sure that 1 - "
                        "the UID are numbered in sequence, 2 - Start from zero"}),
            logLine(3,
                    {"TEthnics.Get", "Ethnics Index out of range (Index/MaxIndex):", "3", "0"})}));
    EXPECT_TRUE(log.contains("TReligions.LoadFromFile    "));
    EXPECT_TRUE(log.contains(" Religions loaded, from  2  Religions files."));
}
