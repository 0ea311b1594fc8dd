// The ally guidelines window on the demo's form: the levels a click paints,
// painting an area through the map click of the dispatch, copy, clear and
// paste, choosing an ally by its flag, and the selection of an ally that is
// no longer one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CrisisWorld.h"
#include "game/UFrontService.h"
#include "gui/UGUIAllyRequest.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameSimFlows.h"
#include "world/UArea.h"

namespace {

using guitest::CrisisWorld;

constexpr int32_t roadPact = 14;  // "*Military*"

class AllyRequest : public CrisisWorld {
protected:
    AllyRequest() {
        Settings().inoCanAllyRequest = true;
        InstallShellFrontService();
        // Orvali (the stronger) and Tamrik allied to Keshan.
        pact(keshan, orv);
        pact(tam, keshan);
        orv->PowerValues[0] = 50;
        tam->PowerValues[0] = 10;
        // Regions 4, 5 and 6 form an area.
        auto area = std::make_unique<TArea>();
        area->UID = Areas().Count();
        area->Hierarchy = 0;
        for (int32_t r : {4, 5, 6}) area->Add(r);
        const int32_t uid = Areas().Add(std::move(area));
        for (int32_t r : {4, 5, 6}) RegionDefs().At(r)->MidArea = uid;
    }
    ~AllyRequest() override { InstallFrontService(nullptr); }
    TDiploObject* pact(const TFaction* a, const TFaction* b) {
        return put(a, b, roadPact, dsInEffect);
    }
    TGUIAllyRequest& window() {
        if (!windows->GUIAllyRequest) windows->GUIAllyRequest = std::make_unique<TGUIAllyRequest>();
        return static_cast<TGUIAllyRequest&>(*windows->GUIAllyRequest);
    }
    void open() {
        window();
        GameStates().SetGUIAllyRequest(false);
        GameStates().SetGUIAllyRequest(true);
    }
    int32_t value(const TFaction* ally, int32_t region) const {
        return keshan->AIGuide.GetAllyRequest(ally->GetUID(), region);
    }
    // A click on the map over the region.
    void mapClick(int32_t region, uint8_t button) {
        game().CurRegion = region;
        game().MouseButton = button;
        DispatchEvent(game(), -1);
    }
    std::string message() { return caption("GUIAllyRequest.lbPaintModeTitle"); }
};

TEST_F(AllyRequest, AClickPaintsOneLevelUpOrDown) {
    open();
    ASSERT_TRUE(GameStates().IsGUIAllyRequest());
    EXPECT_EQ(window().SelectedAlly(), orv);
    struct Case {
        int32_t before;  // 0: no guideline, the ally's own interest of 100
        bool raise;
        int32_t after;
    };
    for (const Case& c :
         {Case{0, true, 250}, Case{0, false, 35}, Case{900, true, 900}, Case{1, false, 1},
          Case{25, true, 35}, Case{141, false, 100}, Case{89, true, 100}, Case{251, false, 250}}) {
        keshan->AIGuide.ClearAllAllyRequests();
        if (c.before) keshan->AIGuide.AddAllyRequest(orv->GetUID(), 2, c.before);
        window().PaintRegion(2, c.raise);
        EXPECT_EQ(value(orv, 2), c.after) << c.before << (c.raise ? " up" : " down");
    }
    // A value of 1 keeps its entry.
    EXPECT_EQ(keshan->AIGuide.AllyRequests.Count(), 1);
}

TEST_F(AllyRequest, TheMapClickPaintsTheWholeArea) {
    open();
    click(button("GUIAllyRequest.btnPaintArea"));
    EXPECT_EQ(message(), "Painting selected region and regions part of the same area.");
    keshan->AIGuide.AddAllyRequest(orv->GetUID(), 6, 900);
    mapClick(5, 0);
    for (int32_t r : {4, 5, 6}) EXPECT_EQ(value(orv, r), 250) << r;
    EXPECT_EQ(value(orv, 3), 0);
    mapClick(4, 1);
    for (int32_t r : {4, 5, 6}) EXPECT_EQ(value(orv, r), 100) << r;
    // Outside the window's state the map click paints nothing.
    GameStates().SetGUIAllyRequest(false);
    mapClick(5, 0);
    EXPECT_EQ(value(orv, 5), 100);
}

TEST_F(AllyRequest, CopyClearAndPaste) {
    open();
    keshan->AIGuide.AddAllyRequest(orv->GetUID(), 1, 250);
    keshan->AIGuide.AddAllyRequest(tam->GetUID(), 2, 35);
    // Paste without a copy does nothing.
    click(button("GUIAllyRequest.btnPaste"));
    EXPECT_EQ(message(), "");
    click(button("GUIAllyRequest.btnCopy"));
    EXPECT_EQ(message(), orv->GetName() + " guidelines stored in memory.");
    // Select Tamrik by its flag, then paste: Orvali's guidelines replace its
    // own.
    EXPECT_EQ(image("GUIAllyRequest.imgFlag1").ImageName,
              "Roundel_" + tam->GetDisplayTag() + ".png");
    click(image("GUIAllyRequest.imgFlag1"));
    EXPECT_EQ(window().SelectedAlly(), tam);
    EXPECT_EQ(image("GUIAllyRequest.imgFlag1").ImageName,
              "Roundel_" + orv->GetDisplayTag() + ".png");
    EXPECT_EQ(caption("GUIAllyRequest.lbNationTitle"),
              "In selection: " + tam->GetName() + ", select another nation:");
    click(button("GUIAllyRequest.btnPaste"));
    EXPECT_EQ(message(),
              orv->GetName() + " guidelines applied on the map to " + tam->GetName() + ".");
    EXPECT_EQ(value(tam, 1), 250);
    EXPECT_EQ(value(tam, 2), 0);
    // Copy, clear the copied ally, paste elsewhere: nothing is copied.
    click(image("GUIAllyRequest.imgFlag1"));  // back to Orvali
    click(button("GUIAllyRequest.btnCopy"));
    click(button("GUIAllyRequest.btnClearNation"));
    EXPECT_EQ(message(), orv->GetName() + " guidelines cleared.");
    click(image("GUIAllyRequest.imgFlag1"));  // Tamrik
    click(button("GUIAllyRequest.btnPaste"));
    EXPECT_EQ(value(tam, 1), 0);
    EXPECT_EQ(keshan->AIGuide.AllyRequests.Count(), 0);
    // A flag with no ally behind it does nothing.
    click(image("GUIAllyRequest.imgFlag2"));
    EXPECT_EQ(window().SelectedAlly(), tam);
}

TEST_F(AllyRequest, EntryNeedsAMainAllyAndASelectionMustStillBeAnAlly) {
    open();
    click(image("GUIAllyRequest.imgFlag1"));
    EXPECT_EQ(window().SelectedAlly(), tam);
    GameStates().SetGUIAllyRequest(false);
    // Reopened: the selection stays while Tamrik is an ally.
    open();
    EXPECT_EQ(window().SelectedAlly(), tam);
    // Another game: Tamrik is no ally any more; the main ally is chosen.
    GameStates().SetGUIAllyRequest(false);
    game().DiploObjects->Clear();
    pact(keshan, ves);
    open();
    EXPECT_EQ(window().SelectedAlly(), ves);
    // Without any ally the window does not open.
    GameStates().SetGUIAllyRequest(false);
    game().DiploObjects->Clear();
    open();
    EXPECT_FALSE(GameStates().IsGUIAllyRequest());
}

}  // namespace
