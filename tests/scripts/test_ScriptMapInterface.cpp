// Map, interface and presentation commands on the demo game: forced
// weather, prisoners and satellites, function-key locks and model pictures
// through a save, interface components with and without the widget set,
// start scripts, crossings, the minimap and dynamic graphics.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"
#include "scripts/ActionWorld.h"
#include "scripts/UComponentService.h"
#include "support/TestSupport.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

using scripttest::ActionWorld;
using scripttest::hasLine;
using scripttest::RunResult;

namespace {

// Adds the one lookup these tests need on top of ActionWorld, a water region to offer where land
// is required.
class MapWorld : public ActionWorld {
protected:
    // Scans upward from region 1, so region 0 is never returned even if it counts as water. The
    // result is -1 when the map has no water, and the callers turn it into script text without
    // checking it.
    int32_t firstWater() const {
        for (int32_t r = 1; r < TMap::RegionCount(); ++r)
            if (RegionDefs().IsWater(r)) return r;
        return -1;
    }
};

// Stands in for a widget: it answers with a fixed name and kind, and records what the script asked
// for in two flags the test reads afterwards. Nothing here refuses a call, so a flag that stays
// false means the command never reached the component.
struct FakeComponent : TScriptComponent {
    FakeComponent(std::string n, bool button) : name(std::move(n)), button(button) {}
    std::string FullName() const override { return name; }
    bool IsButton() const override { return button; }
    void SetHiddenByScript(bool h) override { hidden = h; }
    void SetDisabledByScript(bool d) override { disabled = d; }
    std::string name;
    bool button, hidden = false, disabled = false;
};

}  // namespace

TEST_F(MapWorld, WeatherPrisonersAndSatellites) {
    ASSERT_TRUE(loaded);
    ASSERT_GT(game->Weather->WeatherAreas.Count(), 0);
    // The area comes from the loaded weather data, so the cases hold whatever areas the demo game
    // defines.
    const std::string area = std::to_string(game->Weather->WeatherAreas.Items(0));
    struct Case {
        std::string body;
        int32_t errors;
        const char* line;
    };
    // The parameters are area, duration and weather in that order. With a valid area, weather 5
    // and -1 are refused, and so is duration 0. The row 9999;0;7 is wrong in all three places and
    // gives 3 errors, so the checks do not stop at the first failure. The leading dash on the last
    // row leaves act without a selected faction, as its expected message shows.
    const Case refused[] = {
        {"SetForcedWeather = " + area + ";2;5", 1, "the weather is not a proper Weather value"},
        {"SetForcedWeather = " + area + ";2;-1", 1, "the weather is not a proper Weather value"},
        {"SetForcedWeather = " + area + ";0;1", 1, "the duration value is not a positive"},
        {"SetForcedWeather = 9999;0;7", 3, "the area value is not a Weather Area"},
        {"ForcedWeather = " + area + ";2", 1, "=> Syntax needs 3 parameters"},
        {"SetPrisonersRegion = 0", 1, "invalid region alias (or water region)"},
        {"SetPrisonersRegion = " + std::to_string(firstWater()), 1, "(or water region)"},
        {"-SetPrisonersRegion = 3", 1, "=> SetPrisonersRgn command, no faction selected"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.body);
        const RunResult r = act(c.body);
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_TRUE(hasLine(r.lines, c.line)) << ::testing::PrintToString(r.lines);
    }
    // Both stores must still be untouched after the whole table, which shows that a refused
    // command writes nothing, even where two of its three values were good.
    EXPECT_EQ(game->Weather->ForcedWeathers.Count(), 0);
    EXPECT_EQ(ksh().GetInt(fiPrisonersRegion), 0);

    // The alias form replaces the area's entry.
    RunResult r = act("SetForcedWeather = " + area + ";3;2\nForcedWeather = " + area + ";1;4");
    EXPECT_EQ(r.errors, 0);
    // Three entries and not six: the second command took the place of 3;2 for the same area,
    // leaving duration 1 and weather 4.
    EXPECT_EQ(game->Weather->ForcedWeathers.Lines(), (std::vector<std::string>{area, "1", "4"}));

    r = act("SetPrisonersRegion = 3\nSetSatellite = 5");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(ksh().GetInt(fiPrisonersRegion), 3);
    EXPECT_EQ(ksh().GetInt(fiSatellite), 5);
    EXPECT_TRUE(hasLine(r.lines, "is a potential satellite"));
}

// Locks and picture ranks are set by script, saved, wiped in memory and loaded again. The later
// steps build on the state the earlier ones leave, so their order matters.
TEST_F(MapWorld, KeyLocksAndModelPicturesSurviveASave) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* body;
        int32_t errors;
        bool f5;
    };
    // The rows share one game and run in order. Row 1 locks F5; row 2 is accepted, but its word
    // with the blank does not count as Lock, so F5 is opened; row 3 locks it again through G5. The
    // last three rows are errors and must leave that lock alone, hence true in each.
    const Case cases[] = {
        {"LockShortcut = F5;lOcK", 0, true},
        {"LockShortcut = F5; Lock", 0, false},  // a blank before the word
        {"LockShortcut = G5;LOCK", 0, true},    // the first letter is not read
        {"LockShortcut = F13;Unlock", 1, true},
        {"LockShortcut = F0;Unlock", 1, true},
        {"LockShortcut = F5", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const RunResult r = act(std::string("-") + c.body);
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_EQ(game->IsKeyLocked(5), c.f5);
    }
    act("-LockShortcut = F12;Lock\nSetModelImage = 2;3");
    // The codes are the Windows virtual keys, 111 plus the key number: F5 gives 116 and F12 gives
    // 123, each closed by a bar. F5 is still locked from the table above.
    EXPECT_EQ(game->LockedKeysToText(), "116|123|");
    // Without windows (a hosted turn) the forced widget states are written
    // back as read.
    game->ForcedComponents = "GUITopLeft.btnOrders|HIDDEN|";

    plat::TStringList saved;
    saved.SetText(save());
    // Locks, ranks and widget states are all wiped before loading, so the values checked below can
    // come only from the saved text.
    game->ResetLockedKeys();
    Models().ResetImageRanks();
    game->ForcedComponents = "NULL";
    ASSERT_TRUE(load(saved));
    EXPECT_EQ(game->ForcedComponents, "GUITopLeft.btnOrders|HIDDEN|");
    EXPECT_TRUE(game->IsKeyLocked(5));
    EXPECT_TRUE(game->IsKeyLocked(12));
    // A key that was never locked stays open, so loading does not simply lock the whole row.
    EXPECT_FALSE(game->IsKeyLocked(1));
    EXPECT_EQ(Models().At(2)->ImageRank, 3);

    // A saved code outside the keys is logged and ignored.
    {
        orbtest::LogCapture log;
        // 112 is F1 and is accepted. 130 lies beyond F12, which is 123, and x is no number.
        game->InjectLockedKeys("112|130|x|");
        EXPECT_TRUE(log.contains("Value is not valid"));
    }
    // Injecting replaces the whole set: F5 and F12, locked by the load above, are gone and only F1
    // remains.
    EXPECT_EQ(game->LockedKeysToText(), "112|");
    game->InjectLockedKeys("NoLockedKeys");
    // The word stands for an empty set in both directions: reading it opens F1 again, and writing
    // an empty set gives the same word back.
    EXPECT_EQ(game->LockedKeysToText(), "NoLockedKeys");

    // One error for each line: a negative model, a model equal to the count, which is one past the
    // last valid one, and a missing picture number.
    const RunResult r =
        act("-SetModelImage = -1;2\nSetModelImage = " + std::to_string(Models().Count()) +
            ";2\nSetModelImage = 2");
    EXPECT_EQ(r.errors, 3);
    EXPECT_TRUE(hasLine(r.lines, "Model UID is too low"));
    EXPECT_TRUE(hasLine(r.lines, "Model UID is too high"));
}

TEST_F(MapWorld, InterfaceComponentsWithAndWithoutWidgets) {
    ASSERT_TRUE(loaded);
    // Headless nothing is found.
    RunResult r = act("-AlterComponent = GUITopLeft.btnOrders;Hide");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines,
                        "=> AlterComponent, this component is not referenced in the "
                        "game: GUITopLeft.btnOrders You need also to specify"));

    FakeComponent label("GUITopLeft.lblTitle", false), button("GUITopLeft.btnOrders", true);
    // The service finds components through this replaceable function. The lookup ignores case, so
    // guitopleft.lbltitle reaches the label, and a null result means the name is unknown.
    ComponentService().GetComponentByName = [&](const std::string& name) -> TScriptComponent* {
        if (plat::sameText(name, label.name)) return &label;
        if (plat::sameText(name, button.name)) return &button;
        return nullptr;
    };
    r =
        act("-AlterComponent = guitopleft.lbltitle;Hide\nAlterComponent = GUITopLeft.btnOrders;"
            "disable\nAlterComponent = GUITopLeft.lblTitle;Disable\nAlterComponent = "
            "GUITopLeft.lblTitle;Grey");
    // The first two lines succeed. Disabling the label and the unknown state Grey are the two
    // errors.
    EXPECT_EQ(r.errors, 2);
    EXPECT_TRUE(label.hidden);
    // Hiding works on either kind of component, but disabling is kept for buttons, so the label's
    // flag must stay false.
    EXPECT_FALSE(label.disabled);
    EXPECT_TRUE(button.disabled);
    EXPECT_TRUE(hasLine(r.lines, "GUITopLeft.lblTitle is now hidden by script."));
    EXPECT_TRUE(hasLine(r.lines, "which is not a button"));
    EXPECT_TRUE(hasLine(r.lines, "Improper state"));
}

TEST_F(MapWorld, StartScriptsCrossingsMinimapAndDynamicGraphics) {
    ASSERT_TRUE(loaded);
    RunResult r = act("-SetStartScripts = Triggered;EvtA;Triggered");
    // Three values are refused with one error, while the four in the next call are stored as two
    // pairs.
    EXPECT_EQ(r.errors, 1);
    act("-SetStartScripts = Triggered;EvtA;Other;EvtB");
    EXPECT_EQ(game->StartScripts, "Triggered|EvtA|Other|EvtB|");
    act("-SetStartScripts");
    // The command without a value is the way to empty the list.
    EXPECT_EQ(game->StartScripts, "");

    // Crossings: the first value set, the water one refused, slot 3 kept.
    const std::string water = std::to_string(firstWater());
    TRegionCmn* r12 = game->RegionCmns->Get(12);
    // Distinct starting values show what happens to each slot: one is overwritten, one is refused
    // and one is not named at all.
    r12->CrossingRegions = {-1, -1, 7};
    r = act("SelectRegion = 12\nSetCSNoCrossing = 3;" + water);
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r12->CrossingRegions, (std::array<int32_t, 3>{3, -1, 7}));
    // The message counts crossings from 1, while the array counts from 0.
    EXPECT_TRUE(hasLine(r.lines, "Cityscape Region crossing 1 set to 3"));
    r = act("-SetCSNoCrossing = 3");
    EXPECT_TRUE(hasLine(r.lines, "no region selected"));

    // The minimap name is read back as a path.
    r = act("-SetCustomMM = ..\\Saves\\x.png;150;1;2\nSetCustomMM = a/b.png;150;1;2");
    // Either kind of slash makes the name a path, so both lines are refused with one error each.
    EXPECT_EQ(r.errors, 2);
    r = act("-SetCustomMM = Mini.png;150;1;2");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(game->CustomMM.Name, "Mini.png");
    EXPECT_EQ(game->CustomMM.Scale, 150);

    // Dynamic graphics: stored once, removed by part of another entry.
    r =
        act("SelectRegion = 12\nAddDynGraphic = -1;Tower.png;TowerW.png;NULL;5;6;Old watch\n"
            "AddDynGraphic = 12;Tower.png;TowerW.png;NULL;5;6;Old watch\n"
            "AddDynGraphic = 12;Mill.png;NULL;NULL;1;2;Tower mill;3");
    // Region -1 means the selected region, here 12, so the first two lines describe the same
    // graphic. The repeat is dropped without an error.
    EXPECT_EQ(r.errors, 0) << ::testing::PrintToString(r.lines);
    ASSERT_EQ(r12->DynGraphics.Count(), 2);
    // A third picture given as NULL is stored as -1, and a missing eighth parameter becomes layer
    // 1. The Mill line names its layer, 3.
    EXPECT_EQ(r12->DynGraphics[0], "Tower.png|TowerW.png|-1|5|6|Old watch|1|PH1|PH2|PH3|PH4|PH5");
    EXPECT_TRUE(hasLine(r.lines, "Mill.png, NULL, -1, 1, 2, Tower millLayer 3"));
    r = act("-RemDynGraphic = 12;Tower");
    EXPECT_EQ(r.errors, 0);
    // Tower is matched against the whole entry. It hits Tower.png in one and the tip Tower mill in
    // the other, so a single command removes both.
    EXPECT_EQ(r12->DynGraphics.Count(), 0);

    // Region numbers end at the count minus one, so the count itself is the smallest number out of
    // range.
    const std::string beyond = std::to_string(TMap::RegionCount());
    // With no region selected, -1 has nothing to stand for and is refused. Only NULL in capitals
    // is taken as no picture in the third place, so null fails like 9999. The other rows break the
    // tip text or leave it out.
    const std::string refused[] = {
        "-AddDynGraphic = " + beyond + ";A.png;NULL;NULL;1;2;Tip",
        "-AddDynGraphic = -1;A.png;NULL;NULL;1;2;Tip",
        "-AddDynGraphic = 12;A.png;NULL;9999;1;2;Tip",
        "-AddDynGraphic = 12;A.png;NULL;null;1;2;Tip",
        "-AddDynGraphic = 12;A.png;NULL;NULL;1;2;Tip\xA7more",
        "-AddDynGraphic = 12;A.png;NULL;NULL;1;2",
        "-RemDynGraphic = " + beyond + ";A",
        "-RemDynGraphic = -1;A",
    };
    for (const std::string& body : refused) {
        SCOPED_TRACE(body);
        r = act(body);
        EXPECT_EQ(r.errors, 1) << ::testing::PrintToString(r.lines);
    }
    EXPECT_EQ(r12->DynGraphics.Count(), 0);
}
