// The region decisions panel of the older screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/NamedPictures.h"
#include "export/SelGroupWorld.h"
#include "export/UExportDecisions.h"
#include "foundation/ULocalize.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "shell/UGameStates.h"

using namespace exporttest;
using namespace forcestest;
using namespace TGameSimExport;

namespace {

// Drives ExportRegionDecisions through a small made-up world: a diplomacy lever screen, an economy
// screen that lends points and plates, and a detail window. The fixture gives the Keshan faction
// different numbers of plays and opens the diplomacy sub-state. Each test then changes plays,
// pointer, Shift key, scroll or screen binding and draws a frame through run(). Results are read
// from the returned entries, from the layers of the windows, and from game state such as
// SelDecision, DecisionList and PanelRowUIDs, which carries over from one frame to the next.
constexpr int32_t diploWinUID = 51201, econWinUID = 51202;

struct Decisions : SelGroupWorld {
    NamedPictures named;
    TFrontEndDef* lever = nullptr;

    Decisions() {
        game().BindSysObjects();
        GameDB().RgnDecisionDefs =
            std::make_unique<TRgnDecisionDefs>(&game(), forcestest::demo("GameData/RgnDecisions"));
        // The first three decisions are the diplomacy lever's.
        TRgnDecisionDefs& defs = *GameDB().RgnDecisionDefs;
        for (int32_t i = 0; i < defs.Count(); ++i) defs.At(i)->Kind = i < 3 ? 2 : 9;
        TFaction& keshan = *faction(Keshan);
        // One case each: 3 is printed as a number, 999 is printed as "--", and 0 keeps the
        // decision off the list.
        keshan.SetRgnDecisionPlays(0, 3);
        keshan.SetRgnDecisionPlays(1, 999);
        keshan.SetRgnDecisionPlays(2, 0);
        std::vector<std::pair<int32_t, int32_t>> points(13, {0, 0});
        points[12] = {1, 2};
        // Entry places are offsets from the screen's corner at 100, 500, so the first two entries
        // land at X 100 and 100 + 60 = 160.
        lever = &screen("DIPLOWIN", diploWinUID, 100, 500, {{0, 0}, {60, 0}, {120, 0}}, points, {},
                        {"Selected.png"});
        lever->Capacity = 3;
        std::vector<std::pair<int32_t, int32_t>> econ(19, {0, 0});
        econ[0] = {50, -20};
        econ[1] = {4, 40};
        econ[18] = {4, 30};
        screen("ECONWIN", econWinUID, 0, 0, {}, econ, {},
               {"", "NamePlate.png", "", "", "", "", "CountPlate.png"});
        screen("DETAILWIN", detailWinUID, 0, 0, {}, {});
        Settings().inoEnableMultiMode = true;
        GameStates().ToState(stDiplomacy);
        // The repeated call is needed: the second press on the lever opens the sub-state that the
        // first test asserts.
        GameStates().ToState(stDiplomacy);
    }
    // Draws one frame and returns its decision entries. Both windows are emptied first, so that
    // counts of their texts and pictures cover this frame alone even when a test runs several.
    std::vector<TGameElt*> run() {
        newFrame();
        thing(diploWinUID)->Slaves.Clear();
        thing(detailWinUID)->Slaves.Clear();
        ExportRegionDecisions(rig.frame);
        return elements("{RegionDecision}");
    }
};

TEST_F(Decisions, PlayableDecisionsAreListedWithTheirPlaysLeft) {
    ASSERT_TRUE(GameStates().IsMilitarySubState());
    const std::vector<TGameElt*> entries = run();
    ASSERT_EQ(entries.size(), 2u);  // decision 2 has no play left
    EXPECT_EQ(game().DecisionList, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(lever->ItemCount, 2);
    EXPECT_EQ(entries[0]->X, 100);
    EXPECT_EQ(entries[1]->X, 160);
    EXPECT_EQ(entries[0]->GetUID(), game().PanelRowUIDs[0]);
    const TRgnDecisionDefs& defs = *GameDB().RgnDecisionDefs;
    EXPECT_EQ(entries[0]->GetBitmap(), defs.At(0)->GetImagePanel());
    const auto texts = [](const TThing& t) {
        std::vector<std::string> out;
        for (const TextSeen& s : ScreenRig::texts(t)) out.push_back(s.Text);
        return out;
    };
    EXPECT_EQ(texts(*entries[0]), (std::vector<std::string>{"3", defs.At(0)->ShortName}));
    EXPECT_EQ(texts(*entries[1]), (std::vector<std::string>{"--", defs.At(1)->ShortName}));
    // The first entry drawn became the selection and wears the frame.
    EXPECT_EQ(game().SelDecision, defs.At(0));
    // The frame has to be the last layer of the entry, hence back().
    EXPECT_EQ(pictures(*entries[0]).back(), "Selected.png");
    EXPECT_NE(pictures(*entries[1]).back(), "Selected.png");
    const std::vector<TextSeen> title = ScreenRig::texts(*thing(diploWinUID));
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].Text, Localize("strDecisionsTitleDiplomacy"));
    EXPECT_EQ(title[0].X, 20);
}

TEST_F(Decisions, WithNothingToPlayOnlyTheTitleShows) {
    for (int32_t d = 0; d < 3; ++d) faction(Keshan)->SetRgnDecisionPlays(d, 0);
    // Decision 5 has kind 9, so this lever can't list it; as the earlier selection it must survive
    // a frame that draws no entry.
    const TRgnDecisionDef* before = GameDB().RgnDecisionDefs->At(5);
    game().SelDecision = before;
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(ScreenRig::texts(*thing(diploWinUID)).size(), 1u);
    EXPECT_EQ(game().SelDecision, before);
}

// Hovering selects the entry, shows its hint (the full description with
// Shift) and puts its large picture into the detail window.
TEST_F(Decisions, HoveringShowsTheHintAndTheLargePicture) {
    // The first frame fills PanelRowUIDs; only then can the pointer be put on the second row.
    run();
    const TRgnDecisionDef* second = GameDB().RgnDecisionDefs->At(1);
    game().MouseOverUID = game().PanelRowUIDs[1];
    run();
    EXPECT_EQ(game().SelDecision, second);
    EXPECT_TRUE(rig.frameShows(second->Name));
    EXPECT_TRUE(rig.frameShows(Localize("strRGDDetailedTooltip")));
    const std::vector<std::string> detail = pictures(*thing(detailWinUID));
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0], second->GetLargeImage());
    std::string description;
    second->GetDescription(description);
    // An empty description would make the checks on its opening piece below meaningless.
    ASSERT_FALSE(description.empty());
    const std::string piece = description.substr(0, std::min<size_t>(12, description.size()));
    EXPECT_FALSE(rig.frameShows(piece));
    rig.view.ShiftDown = 1;
    run();
    EXPECT_TRUE(rig.frameShows(piece));
}

TEST_F(Decisions, AScrollPastTheListOrAMissingScreenDrawsNothing) {
    lever->ScrollPos = 200;
    EXPECT_TRUE(run().empty());
    // Scrolling back first makes the missing detail window the only reason left for an empty list.
    // The three frames must log the failure once, not once per frame.
    lever->ScrollPos = 0;
    rig.fe->BindFrontEnd("DETAILWIN", 59999);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(run().empty());
    EXPECT_EQ(count("seeking Decisions Panel"), 1);
}

}  // namespace
