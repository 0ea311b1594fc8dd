/*
 * Loads faction files from a fixture folder or from files written on the spot, then checks the
 * parsed fields, the defaults, the look-ups and the log. The fixture folder holds five files, of
 * which three become factions, at indexes 0 to 2 that equal their UIDs. Tests set the tooltip and
 * language settings before building the list, while the picture-name settings also take effect on
 * a faction already loaded. Since log lines are compared as whole text, a reworded message breaks
 * these tests as surely as a changed value.
 */
#include "GameDbTest.h"
#include "foundation/UGlobProcColours.h"
#include "gamedb/UFactionDef.h"

using gamedbtest::logLine;

namespace {

std::string edges() {
    return orbtest::fixture("factions/edges");
}
// The backslash has to match the separator in the paths the loader logs, because the lines are
// compared as text.
std::string file(const std::string& name) {
    return edges() + "\\" + name;
}

}  // namespace

class FactionDefTest : public gamedbtest::GameDbTest {
protected:
};

TEST_F(FactionDefTest, LoadsTagsColoursNamesAndDefaults) {
    TFactionDefs& list = CreateFactionDefs(edges());
    // The returned list and the one FactionDefs() gives are the same object, not a copy.
    EXPECT_EQ(&FactionDefs(), &list);
    ASSERT_EQ(list.Count(), 3);

    const TFactionDef* smc = list.Get(0);
    EXPECT_EQ(smc->Kind, fkMajor);
    EXPECT_TRUE(smc->IsMajor);
    EXPECT_EQ(smc->GroupNumbering, 2);
    EXPECT_EQ(smc->Name, "Saltmarch Compact");
    EXPECT_EQ(smc->Text, "Towns of the salt flats.");
    EXPECT_EQ(smc->FactionTag, "SMC");
    // NativeTag keeps the whole list with its separator; it is not split into single tags.
    EXPECT_EQ(smc->NativeTag, "SMC|OLD");
    EXPECT_EQ(smc->FactionFileID, "SMC");
    EXPECT_EQ(smc->Color, MakeColor(10, 20, 30, 40));
    EXPECT_EQ(smc->SecondaryColor, MakeColor(200, 100, 50, 0));  // missing component 0
    EXPECT_EQ(smc->MinimapColor, MakeColor(1, 2, 3, 4));
    EXPECT_EQ(smc->CounterColor, MakeColor(255, 0, 0, 255));
    EXPECT_EQ(smc->CounterWkColor, MakeColor(0, 0, 0, 255));
    EXPECT_EQ(smc->TooltipColor, smc->Color);
    EXPECT_FALSE(smc->ShadowCounterColor);
    EXPECT_EQ(smc->CSFlagNb, 3);
    EXPECT_EQ(smc->FactionPickFlagHL, "smc_pick.png");
    EXPECT_EQ(smc->DetachName, "Column");
    EXPECT_EQ(smc->HQStackName, "Column");
    EXPECT_EQ(smc->LeaderFleetName, "Squadron");
    EXPECT_EQ(smc->Leader3Force, "Host of");
    EXPECT_EQ(smc->Leader2Force, "Guard of");
    EXPECT_EQ(smc->Leader1ColoForce, "Column");
    EXPECT_EQ(smc->NationResilienceAIN, 7);
    EXPECT_EQ(smc->NationResilienceAIH, 7);
    EXPECT_EQ(smc->NationResilienceAIVH, 9);
    EXPECT_EQ(smc->WarWeariness, 2);
    EXPECT_EQ(smc->RecoverRate, 90);
    EXPECT_EQ(smc->StateEthnic, 2);
    ASSERT_EQ(smc->BlockadeCoo.Count(), 2);  // the incomplete third triple is dropped
    EXPECT_EQ(smc->BlockadeCoo.Get(1)->Z, 1);
    EXPECT_EQ(smc->BlockadeCoo.Get(1)->Y, 40);

    // Only a tag: every other tag takes it; nothing of the first file's
    // leader names carries over.
    const TFactionDef* zza = list.Get(1);
    // The kind is missing here: that is logged, and the faction is taken as a major one.
    EXPECT_EQ(zza->Kind, fkMajor);
    EXPECT_TRUE(zza->IsMajor);
    EXPECT_EQ(zza->FactionFileID, "ZZA");
    EXPECT_EQ(zza->CoopTag, "ZZA");
    EXPECT_EQ(zza->DisplayTag, "ZZA");
    EXPECT_EQ(zza->GetCounterImage(), "Counter_ZZA");
    EXPECT_EQ(zza->LeaderForce, "");
    EXPECT_EQ(zza->Leader3Force, "");
    // The default counter colour has all four components at 255, and the counter shadow is on,
    // unlike in the first file.
    EXPECT_EQ(zza->CounterColor, 0xFFFFFFFFu);
    EXPECT_TRUE(zza->ShadowCounterColor);
    EXPECT_EQ(zza->Cursor, "cursor_32.png");
    EXPECT_EQ(zza->CapitalSymbol, "Star1.png");
    EXPECT_EQ(zza->BackgroundBmp, "NothingBitmap.bmp");
    // Defaults are not simply zero: 1 capital, a recovery rate of 100, -1 for StateEthnic. A
    // changed default reaches each faction file that omits the key.
    EXPECT_EQ(zza->MaxCapitalNb, 1);
    EXPECT_EQ(zza->RecoverRate, 100);
    EXPECT_EQ(zza->NationResilienceAIN, 3);
    EXPECT_EQ(zza->NationResilienceAIVH, 9);
    EXPECT_EQ(zza->WarWeariness, 0);
    EXPECT_EQ(zza->StateEthnic, -1);
    EXPECT_EQ(zza->CountGHQ(""), 0);

    const TFactionDef* cmn = list.Get(2);
    EXPECT_EQ(cmn->Kind, fkMinor);
    EXPECT_FALSE(cmn->IsMajor);
    // The number is reported as not numeric and read as 0, but the faction is still loaded.
    EXPECT_EQ(cmn->UnitNumbering, 0);
    EXPECT_EQ(cmn->CSFlagNb, 0);  // "x": logged, 0
    EXPECT_EQ(cmn->HQStackBadNb, -3);
    EXPECT_EQ(cmn->WarWeariness, 5);
    EXPECT_EQ(cmn->TooltipColor, MakeColor(9, 9, 9, 9));
    EXPECT_TRUE(cmn->IsVassal);
    EXPECT_EQ(cmn->OnlySatellite, "SMC");
    // The comparison is by address: CommonFaction points at the list's own entry.
    EXPECT_EQ(list.CommonFaction, cmn);

    const std::vector<std::string> expected = {
        logLine(2, {"TFactionDefs.LoadFromFile", "FactionDef kind is not a numeric in file",
                    file("01_TagOnly.fac")}),
        logLine(2, {"TFactionDefs.LoadFromFile", "Group numbering is not a numeric in file",
                    file("01_TagOnly.fac")}),
        logLine(2, {"TFactionDefs.LoadFromFile", "Unit numbering is not a numeric in file",
                    file("01_TagOnly.fac")}),
        logLine(2, {"TFactionDefs.LoadFromFile", "Unit numbering is not a numeric in file",
                    file("02_Minor.fac")}),
        logLine(0, {"TFactionDefs.LoadFromFile", "FactionDef value is not a numeric in file",
                    file("02_Minor.fac"), "CSFlagNb"}),
        logLine(2, {"TFactionDef.Create", "Erroneous FactionDef GHQ definitions :", "2",
                    "Common Lands", "Sea|Harbour Watch|watch.png"}),
        logLine(3, {"TFactionDefs.LoadFromFile", "FactionDef UID is not a numeric in file",
                    file("03_BadUID.fac")}),
        logLine(0, {"TUIDObjectList.IsRedundant on UID", "1", ""}),
        logLine(0, {"TFactionDefs.LoadFromFile ", "3", " FactionDef loaded, out of ", "5",
                    " FactionDef files."}),
    };
    // The order counts too: messages follow the order of the files and the total comes last. Of
    // five files, one falls out for its unreadable UID and one for repeating UID 1, which leaves
    // 3.
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(FactionDefTest, GeneralHeadquartersEntries) {
    TFactionDefs& list = CreateFactionDefs(edges());
    const TFactionDef* smc = list.Get(0);
    // An empty filter counts all entries. A filter with text must match the letter case, so "land"
    // finds nothing, although FindGHQ ignores case in names.
    ASSERT_EQ(smc->CountGHQ(""), 2);
    EXPECT_EQ(smc->CountGHQ("Land"), 2);
    EXPECT_EQ(smc->CountGHQ("land"), 0);
    std::string a, b, c;
    // The odd starting value makes sure that the 7 checked below was written by GetGHQ.
    int32_t n = -7;
    EXPECT_TRUE(smc->GetGHQ(1, a, b, c, n));
    EXPECT_EQ(a, "Land");
    // The byte 0xE9 is an accented e in the single-byte Windows code page. The escape ends before
    // "s" because that is not a hexadecimal digit.
    EXPECT_EQ(b, "Tent of the W\xE9st");
    EXPECT_EQ(c, "ghq2.png");
    EXPECT_EQ(n, 7);
    // Accents and letter case do not count when a name is sought.
    EXPECT_EQ(smc->FindGHQ("TENT OF THE WEST"), 1);
    EXPECT_EQ(smc->FindGHQ("tent of the khan"), 0);
    // The whole name has to match; the start of a name is not enough, and -1 means not found.
    EXPECT_EQ(smc->FindGHQ("Tent"), -1);

    // Three texts: one entry, integer 0.
    const TFactionDef* cmn = list.Get(2);
    ASSERT_EQ(cmn->CountGHQ(""), 1);
    EXPECT_TRUE(cmn->GetGHQ(0, a, b, c, n));
    EXPECT_EQ(b, "Harbour Watch");
    EXPECT_EQ(n, 0);

    // Every index outside the list, below -1 too, is refused and reported.
    for (int32_t index : {-1, -5, 2}) {
        log.clear();
        // The strings start out filled so that the check below shows a refused call emptying all
        // three. The valid indexes are 0 and 1, which makes 2 the first one too high.
        a = b = c = "x";
        EXPECT_FALSE(smc->GetGHQ(index, a, b, c, n));
        EXPECT_EQ(a + b + c, "");
        EXPECT_EQ(
            log.lines(),
            (std::vector<std::string>{logLine(
                2, {"TFactionDef.GetGHQ", "Too Low/ Too high GHQ index for Faction (UID/Name)", "0",
                    "Saltmarch Compact", "Index:", std::to_string(index)})}));
    }
}

TEST_F(FactionDefTest, LookUpsByUIDTagAndFileID) {
    TFactionDefs& list = CreateFactionDefs(edges());
    log.clear();
    EXPECT_EQ(list.GetFactionByTag("ZZA"), list.Get(1));
    EXPECT_EQ(list.GetFactionByTag("zza"), nullptr);
    // The second argument decides whether a missing UID is logged. The result is nullptr either
    // way.
    EXPECT_EQ(list.GetFactionByUID(2, true), list.Get(2));
    EXPECT_EQ(list.GetFactionByUID(9, false), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(list.GetFactionByUID(9, true), nullptr);
    EXPECT_EQ(log.lines().back(), logLine(3, {"TFactionDefs.GetFactionByUID", "The faction of UID",
                                              "9", "was not found"}));
    // File ids: "OLD" belongs to the CMN faction, which is not its own tag.
    EXPECT_EQ(list.GetFactionByFileID("OLD", false), list.Get(2));
    EXPECT_EQ(list.GetFactionByFileID("OLD", true), nullptr);
    // With true, a file id counts only if it is also the faction's own tag, as "SMC" is here.
    EXPECT_EQ(list.GetFactionByFileID("SMC", true), list.Get(0));

    log.clear();
    // Unlike the look-ups by UID or tag, an index out of range yields the first faction instead of
    // nullptr, so the log is the only sign of the mistake. The "2" in the message is the highest
    // index, 3 - 1.
    EXPECT_EQ(list.Get(5), list.Get(0));
    EXPECT_EQ(log.lines().front(),
              logLine(3, {"TFactionDefs.Get",
                          "FactionDefs Index out of range (Index/MaxIndex):", "5", "2"}));
}

TEST_F(FactionDefTest, NumberingGapLeavesNoCommonFaction) {
    tmp.write("a.fac", "UID = 0\nKind = 0\nGroupNumbering = 0\nUnitNumbering = 0\n");
    tmp.write("b.fac", "UID = 1\nKind = 3\nGroupNumbering = 0\nUnitNumbering = 0\n");
    // UID 3 lands at index 2. All three factions stay in the list, but the gap leaves
    // CommonFaction null even though this file carries the CMN tag.
    tmp.write("c.fac",
              "UID = 3\nKind = 2\nGroupNumbering = 0\nUnitNumbering = 0\nFactionTag = CMN\n");
    TFactionDefs list(tmp.path());
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CommonFaction, nullptr);
    EXPECT_FALSE(list.Get(1)->IsMajor);  // tribal
    EXPECT_EQ(log.lines().back(),
              logLine(3, {"TFactionDefs.LoadFromFile", TFactionDefs::DiscrepancyText}));
}

TEST_F(FactionDefTest, PictureNamesFollowTheSettings) {
    // FactionTag and DisplayTag differ by one letter so that the built picture names show which of
    // them was used.
    tmp.write("a.fac",
              "UID = 0\nKind = 0\nGroupNumbering = 0\nUnitNumbering = 0\nFactionTag = ABC\n"
              "DisplayTag = ABD\nMiniFlagImg = mini.png\nInterfElt2 = banner.png\n"
              "TooltipColor = 1|1|1|1\nGHQInfos = L|Ch\xE2teau|p|1|\n");
    // With this on, the colour from the settings wins over the 1|1|1|1 in the file.
    Settings().inoCommonTTColor = true;
    Settings().colToolTip = MakeColor(5, 6, 7, 8);
    Settings().Language = 4;
    TFactionDefs list(tmp.path());
    const TFactionDef* d = list.Get(0);
    EXPECT_EQ(d->TooltipColor, MakeColor(5, 6, 7, 8));
    std::string a, b, c;
    int32_t n = 0;
    d->GetGHQ(0, a, b, c, n);
    EXPECT_EQ(b, "Chateau");  // accents stripped for this language

    // Names given in the file are used as they are. The file has none for the counter, so that one
    // is built from DisplayTag.
    EXPECT_EQ(d->GetMiniFlagImage(), "mini.png");
    EXPECT_EQ(d->GetBannerImage(), "banner.png");
    EXPECT_EQ(d->GetCounterImage(), "Counter_ABD");
    // From here on built names replace the file's own, at once and without loading again. The mini
    // flag borrows the banner's name until inoUseLargerMiniFlag is switched off, and then gets one
    // of its own.
    Settings().inoFactionAutocalcImgName = true;
    EXPECT_EQ(d->GetBannerImage(), "BottomLeft_Banner_ABD");
    EXPECT_EQ(d->GetMiniFlagImage(), "BottomLeft_Banner_ABD");
    Settings().inoUseLargerMiniFlag = false;
    EXPECT_EQ(d->GetMiniFlagImage(), "MiniFlag_ABD");
}
