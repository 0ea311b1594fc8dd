// The custom reports window on the demo's form: the leaders report with
// its promotion requests, paging, sorting by header, the command
// hierarchy's command order and the page buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StackPanelWorld.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "gui/UGUICustomReport.h"
#include "settings/USettings.h"

namespace {

// Fixture for the custom reports window. It installs the window itself, fills Keshan's event list
// with promotion messages, opens a report by its kind and reads the result back from the form's
// labels and buttons. Handlers such as OnScrollForward and OnClickHeader are called directly on
// the window.
class CustomReport : public guitest::StackPanelWorld {
protected:
    CustomReport() {
        Settings().inoCustomReports = true;
        windows->GUICustomReport = std::make_unique<TGUICustomReport>();
        // The window list keeps ownership. This is a borrowed pointer of the window's own type,
        // valid as long as that entry is not replaced.
        report = static_cast<TGUICustomReport*>(windows->GUICustomReport.get());
        keshan = faction(forcestest::Keshan);
    }

    // A leader in his own stack, with a promotion message naming him.
    TUnit* candidate(const std::string& name, int32_t rank, int32_t seniority) {
        // Each leader gets a stack of his own, so an order given to one stack says nothing about
        // another leader.
        TGroup* g = group(forcestest::Keshan, 3, name + "'s band");
        TUnit* u = unitOf(g, {forcestest::FieldCommander});
        u->Name = name;
        TLeaderRecord r;
        r.Name = name;
        // The message refers to the leader by UID, so it can outlast the unit; one case below
        // removes the unit and keeps the message.
        r.UnitUID = u->UID;
        r.NationTag = "KES";
        r.Rank = rank;
        r.Seniority = seniority;
        r.LandLeader = true;
        keshan->Events.MakeLeaderSeniorityGainPromEvent(r, 3);
        return u;
    }
    void open(int32_t kind) {
        // The kind is set before the window is switched on, and again at every opening, because
        // closing through the page button puts it back to 0.
        GameStates().CustomReportKind = static_cast<uint8_t>(kind);
        GameStates().SetGUICustomReport(true);
    }
    static std::string name(int32_t n) {
        return label("GUICustomReport.lbEntityName" + std::to_string(n)).Caption;
    }
    // The names the rows show, first to last non-empty.
    std::vector<std::string> names() const {
        // Empty rows are dropped, so positions are lost when there is a gap. Cases that care which
        // row a name stands in call name(n), with n counted from 1.
        std::vector<std::string> out;
        for (int32_t n = 1; n <= report->PageSize; ++n)
            if (!name(n).empty()) out.push_back(name(n));
        return out;
    }
    static TOrbMainForm& reportForm() { return form("GUICustomReport"); }

    TGUICustomReport* report = nullptr;
    TFaction* keshan = nullptr;
};

TEST_F(CustomReport, TheDemoFormGivesItsRowsAndColours) {
    EXPECT_EQ(report->PageSize, 8);
    EXPECT_EQ(report->PageButtons, 3);
    EXPECT_NE(report->HighlightColour, report->NormalColour);
    EXPECT_EQ(lines("Missing first label component!"), 0);
}

TEST_F(CustomReport, NoCandidatesShowEmptyRowsAtTheTop) {
    // A scroll position left over from a longer list: opening has to put it back to 0, or the form
    // would point past the end of an empty list.
    reportForm().ScrollPos = 5;
    open(1);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(reportForm().ScrollPos, 0);
    EXPECT_EQ(reportForm().ScrollRowCount, 0);
    EXPECT_FALSE(widget("GUICustomReport.btnAction1").Visible);
}

TEST_F(CustomReport, ScrollingForwardStopsWithTheLastItemInTheLastRow) {
    // The names run from Leader 10 to Leader 20. Two digits throughout keep the order by name
    // equal to the order of creation.
    for (int32_t i = 0; i < 11; ++i) candidate("Leader " + std::to_string(10 + i), 1, i);
    open(1);
    ASSERT_EQ(reportForm().ScrollRowCount, 11);
    // Ten steps are asked for but only three are possible: 11 items less 8 rows. At position 3 the
    // last row shows item 3 + 8 = 11, Leader 20; one step back, the first row shows the third
    // item, Leader 12.
    for (int32_t i = 0; i < 10; ++i) report->OnScrollForward();
    EXPECT_EQ(reportForm().ScrollPos, 3);
    EXPECT_EQ(name(8), "Leader 20");
    report->OnScrollBack();
    EXPECT_EQ(name(1), "Leader 12");
    for (int32_t i = 0; i < 5; ++i) report->OnScrollBack();
    EXPECT_EQ(reportForm().ScrollPos, 0);
}

TEST_F(CustomReport, HeaderClicksSortAndReverse) {
    // Ranks 3, 1 and 2 make the order by rank differ from the order by name in both directions, so
    // each click below has a distinct result.
    candidate("Brannoc", 3, 1);
    candidate("Aldric", 1, 2);
    candidate("Corwen", 2, 3);
    open(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Aldric", "Brannoc", "Corwen"}));
    auto& nameHead = button("GUICustomReport.btnHeadEntityName");
    auto& rankHead = button("GUICustomReport.btnHeadData1");
    report->OnClickHeader(nameHead);  // the column sorted on: reversed
    EXPECT_EQ(names(), (std::vector<std::string>{"Corwen", "Brannoc", "Aldric"}));
    report->OnClickHeader(rankHead);  // another column: the current direction
    EXPECT_EQ(names(), (std::vector<std::string>{"Brannoc", "Corwen", "Aldric"}));
    report->OnClickHeader(rankHead);
    EXPECT_EQ(names(), (std::vector<std::string>{"Aldric", "Corwen", "Brannoc"}));
    EXPECT_EQ(label("GUICustomReport.lbData1_1").Caption, "1");
    // The leaders report's icon header does not sort.
    EXPECT_FALSE(button("GUICustomReport.btnHeadEntityIcon").OnClick);
}

TEST(CustomReportSortName, OneLeadingDigitIsPadded) {
    // In these cases a single leading digit gains two zeros when the name has a space and one when
    // it has none. Two leading digits, a leading 0 and a lone digit stay as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"7th Lancers", "007th Lancers"},
        {"7 A", "007 A"},
        {"7A", "07A"},
        {"12th Foot", "12th Foot"},
        {"0th", "0th"},
        {"Aldric", "Aldric"},
        {"7", "7"},
        {"7a1", "07a1"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CustomReportSortName(in), out) << in;
}

TEST_F(CustomReport, APromotionRequestColoursTheNameAndOrdersTheStack) {
    TUnit* u = candidate("Aldric", 1, 2);
    TGroup* g = u->GetGroup();
    open(1);
    // Held by reference, so the checks after each click read the same label as it is recoloured.
    const TOrbLabel& row = label("GUICustomReport.lbEntityName1");
    EXPECT_EQ(row.ColourPulse, 0);
    auto& action = button("GUICustomReport.btnAction1");
    EXPECT_TRUE(action.Visible);
    report->OnClickPromote(action);
    EXPECT_EQ(u->PromoteFlag, 1);
    EXPECT_TRUE(g->HasSpecOrder(26));
    EXPECT_EQ(row.ColourPulse, 4);
    EXPECT_EQ(row.FontColor, report->HighlightColour);
    EXPECT_EQ(calls("Status " + Localize("strGUIcustRepPromoteRequestSet")), 1);
    report->OnClickPromote(action);  // the stack's last request removed
    EXPECT_EQ(u->PromoteFlag, 0);
    EXPECT_FALSE(g->HasSpecOrder(26));
    EXPECT_EQ(row.ColourPulse, 0);
    EXPECT_EQ(row.FontColor, report->NormalColour);
}

// A candidate whose leader is gone leaves his row blank, so that the rows
// below keep their own leaders: each row's request is for the leader it
// names.
TEST_F(CustomReport, ALeaderGoneLeavesHisRowBlankAndTheRowsBelowActForTheirOwn) {
    candidate("Aldric", 1, 2);
    TUnit* gone = candidate("Brannoc", 1, 1);
    TUnit* corwen = candidate("Corwen", 1, 3);
    // Removed after his message was made and before the report opens: the list still has an entry
    // for him, but there is no unit behind it.
    gone->GetGroup()->RemoveUnit(gone);
    open(1);
    EXPECT_EQ(name(1), "Aldric");
    EXPECT_EQ(name(2), "");
    EXPECT_FALSE(widget("GUICustomReport.btnAction2").Visible);
    EXPECT_EQ(name(3), "Corwen");
    auto& action = button("GUICustomReport.btnAction3");
    ASSERT_TRUE(action.Visible);
    report->OnClickPromote(action);
    EXPECT_EQ(corwen->PromoteFlag, 1);
    // The status line must carry Corwen's name, which shows that the third row did not act for the
    // leader of the blank row above it.
    EXPECT_EQ(
        calls("Status " + ReplaceMarkers(Localize("strGUIcustRepPromoteRequestSet"), {"Corwen"})),
        1);
}

TEST_F(CustomReport, TheShownReportsPageButtonCloses) {
    open(1);
    report->OnClickPage(button("GUICustomReport.btnPage1"));
    EXPECT_FALSE(GameStates().IsGUICustomReport());
    EXPECT_EQ(GameStates().CustomReportKind, 0);

    // Opened afresh because the click above closed the window. A button for another report
    // switches the kind and leaves the window open.
    open(1);
    report->OnClickPage(button("GUICustomReport.btnPage3"));
    EXPECT_TRUE(GameStates().IsGUICustomReport());
    EXPECT_EQ(GameStates().CustomReportKind, 3);
    EXPECT_EQ(label("GUICustomReport.lbTitle").Caption, Localize("strGUIcustRepFacModTitle"));
}

TEST_F(CustomReport, AfterATurnTheReportIsBuiltAgain) {
    candidate("Aldric", 1, 2);
    open(1);
    // Closed through its own page button the window stays initialised, so
    // the next entry in the same turn shows the list as it was.
    report->OnClickPage(button("GUICustomReport.btnPage1"));
    candidate("Brannoc", 1, 1);
    open(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Aldric"}));
    report->OnClickPage(button("GUICustomReport.btnPage1"));
    // The turn number is the only thing changed between the two openings, so it alone brings in
    // Brannoc, whose message was already waiting.
    game().Turn += 1;
    open(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Aldric", "Brannoc"}));
}

TEST_F(CustomReport, TheHierarchysLevelHeaderRestoresCommandOrder) {
    // Both leaders have formation level 1, and their names run against the command order: Zarn
    // comes first by command, Abel by name.
    TGroup* strong = stack(3, 3, "Iron Host");
    unitOf(strong, {forcestest::FieldCommander})->FormationLevel = 1;
    // The leader was added after the stack's three units, so he is at index 3; in the one-unit
    // stack below he is at index 1.
    strong->Get(3)->Name = "Zarn";
    TGroup* weak = stack(1, 4, "Reed Band");
    unitOf(weak, {forcestest::FieldCommander})->FormationLevel = 1;
    weak->Get(1)->Name = "Abel";
    open(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Zarn", "Abel"}));
    // The first click sorts upwards here, unlike in the leaders report, because this list opens in
    // command order and not by name.
    report->OnClickHeader(button("GUICustomReport.btnHeadEntityName"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Abel", "Zarn"}));
    report->OnClickHeader(button("GUICustomReport.btnHeadData1"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Zarn", "Abel"}));
    EXPECT_EQ(label("GUICustomReport.lbData6_1").Caption, "Region 3");
}

}  // namespace
