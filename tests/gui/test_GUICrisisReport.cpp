// The crisis report window on the demo's form, over an ended standoff
// whose rounds and outcome a test writes: the rows and the two boxes, the
// opening and closing summaries, rounds past the sixth row, a round that
// names no card, rulers' portraits and a report with no crisis to show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CrisisWorld.h"

namespace {

using guitest::CrisisWorld;

std::string row(const char* control, int32_t r) {
    return std::string("GUICrisisReport.") + control + std::to_string(r);
}

// One round's record: the four parties' cards and the values after it.
std::string roundText(int32_t initiator, int32_t target, int32_t third, int32_t prestige,
                      int32_t value) {
    std::vector<int32_t> ints(15, 0);
    ints[0] = initiator;
    ints[1] = target;
    ints[2] = third;
    ints[3] = -1;
    ints[7] = prestige;
    ints[8] = value;       // dominance
    ints[9] = value + 1;   // just cause
    ints[10] = value + 2;  // intensity
    std::string text = "#CRS#";
    for (int32_t v : ints) text += std::to_string(v) + "&";
    for (int32_t t = 0; t < 12; ++t) text += t < 11 ? "&" : "";
    return text + "#CRS#";
}

class CrisisReport : public CrisisWorld {
protected:
    CrisisReport() {
        crisis = standoff(dsEndedCrisis);
        select(223, keshan);
    }
    // n rounds (the initiator plays delay, the target charter, Tamrik bears
    // witness in odd rounds), the outcome with both prestiges.
    void rounds(int32_t n, int32_t p1 = 30, int32_t p2 = 10,
                const std::string& tail = "NULL&NO&STAKE") {
        crisis->RoundText.clear();
        for (int32_t r = 1; r <= n; ++r)
            crisis->RoundText += roundText(17, 19, r % 2 ? 25 : -1, 10 * r, r);
        crisis->CrisisStatusText = std::to_string(n) + "&" + tail + "&0&0&" + keshan->GetTag() +
                                   " " + std::to_string(p1) + "&" + orv->GetTag() + " " +
                                   std::to_string(p2);
    }
    std::string summary() { return caption("GUICrisisReport.lbCrisisSummary"); }
    std::string initial() {
        return keshan->GetName() + " contested " + orv->GetName() + " over Region 3.";
    }
    void box(bool right) {
        click(image(right ? "GUICrisisReport.imgRightBox" : "GUICrisisReport.imgLeftBox"));
    }
    TDiploObject* crisis = nullptr;
};

TEST_F(CrisisReport, OneRoundShowsTheClosingAtOnceAndTheBoxesDoNothing) {
    rounds(1);
    openReport();
    EXPECT_EQ(summary(), keshan->GetName() + " took Region 3. " + keshan->GetName() + " humbled " +
                             orv->GetName() + ": " + keshan->GetName() + " gains 30, " +
                             orv->GetName() + " 10.");
    box(true);
    box(false);
    EXPECT_EQ(report().CurrentRound, 1);
    EXPECT_EQ(button(row("btInit", 1)).DefaultImage, "CrisisCard_Procrastino_OFF");
    EXPECT_EQ(button(row("btTrgt", 1)).OverImage, "CrisisCard_CausaJuste_HL");
    EXPECT_EQ(button(row("bt3P", 1)).DefaultImage, "blank");
    EXPECT_EQ(button(row("bt3P", 1)).HintTitle.substr(0, 12), "Bear Witness");
    EXPECT_EQ(caption(row("lbPres", 1)), "10");
    EXPECT_EQ(caption(row("lbDom", 1)), "1");
    EXPECT_EQ(caption(row("lbJC", 1)), "2");
    EXPECT_EQ(caption(row("lbCI", 1)), "3");
    EXPECT_TRUE(image(row("imgStats", 1)).Visible);
    EXPECT_FALSE(image(row("imgStats", 2)).Visible);
    EXPECT_EQ(image("GUICrisisReport.imgLeftBox").ImageName, "Crisis_Box_1");
}

TEST_F(CrisisReport, TheBoxesStepThroughTheRounds) {
    rounds(3, 10, 10, "ORV&DOW&NO");
    openReport();
    EXPECT_EQ(summary(), initial());
    EXPECT_EQ(caption(row("lbPres", 2)), " ");
    box(true);
    box(true);
    EXPECT_EQ(report().CurrentRound, 3);
    // Equal prestige: the final text; the target declared war.
    EXPECT_EQ(summary(), orv->GetName() + " kept Region 3. " + orv->GetName() +
                             " declared war. Prestige: " + keshan->GetName() + " 10, " +
                             orv->GetName() + " 10.");
    EXPECT_EQ(caption(row("lbPres", 3)), "30");
    EXPECT_EQ(image("GUICrisisReport.imgRightBox").ImageName, "Crisis_BoxLid_3");
    box(false);
    EXPECT_EQ(summary(), initial());
    EXPECT_EQ(caption(row("lbPres", 3)), " ");
    EXPECT_EQ(button(row("btInit", 3)).DefaultImage, "blank");
    EXPECT_FALSE(image(row("imgStats", 3)).Visible);
    // Opening again starts from the first round.
    openReport();
    EXPECT_EQ(report().CurrentRound, 1);
}

TEST_F(CrisisReport, RoundsPastTheSixthRowAndCardsOfNoOne) {
    rounds(8);
    // Round 2: no initiator card; its row keeps the blank look.
    crisis->RoundText = roundText(17, 19, 25, 10, 1) + roundText(-1, 19, -1, 20, 2);
    for (int32_t r = 3; r <= 8; ++r) crisis->RoundText += roundText(17, 19, -1, 10 * r, r);
    openReport();
    for (int32_t r = 1; r < 8; ++r) box(true);
    EXPECT_EQ(report().CurrentRound, 8);
    EXPECT_EQ(button(row("btInit", 2)).DefaultImage, "blank");
    EXPECT_EQ(button(row("btTrgt", 2)).DefaultImage, "CrisisCard_CausaJuste_OFF");
    EXPECT_EQ(caption(row("lbPres", 6)), "60");
    EXPECT_EQ(image("GUICrisisReport.imgLeftBox").ImageName, "Crisis_Box_6");
    report().ShowRound(7);
    report().ClearRound(0);
    EXPECT_EQ(caption(row("lbPres", 6)), "60");
}

TEST_F(CrisisReport, PortraitsOfRulersAndOfNone) {
    rounds(2);
    openReport();
    EXPECT_EQ(image("GUICrisisReport.imgInitRulerPortrait").ImageName, "blank");
    EXPECT_EQ(image("GUICrisisReport.imgTargetRulerPortrait").ImageName, "blank");
}

TEST_F(CrisisReport, NothingOfACrisisWithoutOne) {
    rounds(2);
    select(65, keshan);
    openReport();
    EXPECT_EQ(log.count("Wrong event type, found type"), 1);
    EXPECT_EQ(summary(), " ");
    EXPECT_EQ(button(row("btInit", 1)).DefaultImage, "blank");
    report().OnBoxClick(image("GUICrisisReport.imgRightBox"));
    EXPECT_EQ(report().CurrentRound, 0);
    // The crisis of another turn is not this report's.
    log.clear();
    select(223, keshan);
    GameSim()->Turn = 11;
    openReport();
    EXPECT_EQ(log.count("No in effect crisis found for Initiator"), 1);
    EXPECT_EQ(summary(), " ");
    EXPECT_EQ(image("GUICrisisReport.imgInitRulerPortrait").ImageName, "blank");
}

}  // namespace
