// The ledger screen of the older interface: its bookmarks and the page the
// step draws itself (the background texts).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "export/UGameSimExport.h"
#include "foundation/ULocalize.h"
#include "shell/UGameStates.h"

namespace {

using namespace TGameSimExport;
using exporttest::CapturedLog;
using exporttest::ScreenRig;

constexpr int32_t ledgerUID = 7102;

struct LedgerWorld : orbtest::FreshProcess, CapturedLog, ScreenRig {
    LedgerWorld() : ScreenRig(CreateGameSim()) {
        // Points: 0/1 the bookmarks up to the page, 4/5 the later ones, 10
        // the title, 16 and 17 the background texts.
        std::vector<std::pair<int32_t, int32_t>> points(24, {0, 0});
        points[0] = {100, 10};
        points[1] = {30, 0};
        points[4] = {100, 50};
        points[5] = {30, 2};
        points[16] = {40, 200};
        points[17] = {40, 300};
        TFrontEndDef& def = screen("LEDGER", ledgerUID, 0, 0, {}, points);
        def.StrParams = {"Mark\xA4.png", "", "", "", "Tab\xA4.png"};
        def.Params = {0, 0, 0, 0, 0, 200, 300};
        sim.BindSysObjects();
        GameStates().ToState(stLedger);
    }
    TThing& draw() {
        TThing& t = *shown(ledgerUID);
        t.Slaves.Clear();
        things.Clear();
        ExportLedger(frame);
        return t;
    }
    // The bookmarks drawn: picture and place, in order.
    std::vector<std::string> bookmarks() {
        std::vector<std::string> out;
        const TThing& t = draw();
        for (int i = 0; i < t.Slaves.Count(); ++i) {
            const TSlaveThing& s = *t.Slaves.Get(i);
            if (sim.IndexOfBookmarkUID(s.UID) >= 0)
                out.push_back(s.GetBitmap() + "@" + std::to_string(s.X) + "," +
                              std::to_string(s.Y));
        }
        return out;
    }
};

// Bookmarks up to the open page use the first template and place, the
// later ones the second; each is named from its number counted from 1.
TEST(ExportLedger, BookmarksFollowTheOpenPage) {
    LedgerWorld w;
    w.sim.LedgerPage = 3;
    const std::vector<std::string> got = w.bookmarks();
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got[0], "Mark1.png@100,10");
    EXPECT_EQ(got[3], "Mark4.png@190,10");
    EXPECT_EQ(got[4], "Tab5.png@220,58");
    EXPECT_EQ(got[9], "Tab10.png@370,68");
    // More bookmarks asked for than were made: those made are drawn.
    Settings().ledBookmarkNb = 40;
    EXPECT_EQ(w.bookmarks().size(), 10u);
    Settings().ledBookmarkNb = 3;
    EXPECT_EQ(w.bookmarks().size(), 3u);
}

// The background texts: a text of five characters or fewer is not drawn,
// one of six is; a page two settings share shows the earlier page.
TEST(ExportLedger, BackgroundPage) {
    LedgerWorld w;
    Settings().ledBackground = 4;
    w.sim.LedgerPage = 4;
    w.sim.ScenBGround1 = "Reeds";
    w.sim.ScenBGround2 = "Marshy";
    w.draw();
    EXPECT_TRUE(w.frameShows("Marshy"));
    EXPECT_FALSE(w.frameShows("Reeds"));
    EXPECT_EQ(ScreenRig::texts(*w.shown(ledgerUID)).front().Text,
              Localize("strLedgerTitleBackground"));

    Settings().ledObjectives = 4;
    w.draw();
    EXPECT_FALSE(w.frameShows("Marshy"));
}

// The first page setting that matches the open page wins; no page open
// matches no page, not even one whose setting is -1 (no such page).
TEST(ExportLedger, ThePageDrawnIsTheFirstThatMatches) {
    LedgerWorld w;
    struct Case {
        int32_t page, forces, objectives, replacements;
        const char* title;  // nil: no page title
    };
    for (const Case& c : {Case{2, 2, 2, -1, "strForcesListTitle"},
                          Case{2, 0, 2, -1, "strVPCountTitle"}, Case{-1, 0, -1, -1, nullptr}}) {
        SCOPED_TRACE(c.page);
        TSettings& s = Settings();
        s.ledForcesList = c.forces;
        s.ledObjectives = c.objectives;
        s.ledReplacements = c.replacements;
        w.sim.LedgerPage = c.page;
        w.sim.LedgerSubView = 100;
        const auto shown = ScreenRig::texts(w.draw());
        if (c.title) {
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.front().Text, Localize(c.title));
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
}

}  // namespace
