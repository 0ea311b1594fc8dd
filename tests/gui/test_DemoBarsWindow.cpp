// The demo's bars in the program's own window (off-screen), with the new
// windows of the game screen switched on by the fixture: the start-up makes
// the four bars from the demo's forms, the demo game's military lever shows
// them filled, and every picture they name (banners, indicators,
// landscapes of every terrain and weather, the weathers) is one the
// catalogue holds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIBottomLeft.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "shell/FrontRig.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/URegionDef.h"

namespace {

bool demoBarsIsNumber(const std::string& text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-')) return false;
    return true;
}

std::string demoBarsCaption(orbtest::TFrontRig& rig, const std::string& name) {
    auto* label = dynamic_cast<TOrbLabel*>(rig.Widget(name));
    return label ? label->Caption : "(no label " + name + ")";
}

std::string demoBarsPicture(orbtest::TFrontRig& rig, const std::string& name) {
    TOrbDxComponent* w = rig.Widget(name);
    if (auto* image = dynamic_cast<TOrbImage*>(w)) return image->ImageName;
    if (auto* button = dynamic_cast<TOrbGraphicButton*>(w)) return button->DefaultImage;
    return "(no picture widget " + name + ")";
}

// The demo game loaded for the Keshan player and shown on the map.
bool demoBarsOnTheMap(orbtest::TFrontRig& rig) {
    if (!rig.Ready || !rig.LoadSavedGame()) return false;
    GameStates().EnterMilitary();
    rig.Frames(3);
    return true;
}

TEST(DemoBarsWindow, TheFourBarsComeFromTheDemosFormsFilledAndWithTheirPictures) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("newwindows"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    TOrbComponentManager* reg = OrbComponents();
    ASSERT_NE(reg, nullptr);
    ASSERT_TRUE(reg->GUITopRight && reg->GUITopLeft && reg->GUIBottomLeft && reg->GUITopBarUpg);
    ASSERT_TRUE(demoBarsOnTheMap(rig));
    TGameSim& game = *GameSim();
    for (const int32_t state : {stGUITopLeft, stGUITopRight, stGUIBottomLeft, stTopBarUpg})
        EXPECT_TRUE(orbtest::TFrontRig::StateActive(state)) << state;
    EXPECT_EQ(rig.MissingControls(), "");

    // Top right: the turn's date; the three buttons wired.
    EXPECT_EQ(demoBarsCaption(rig, "GUITopRight.lb_Date"), TurnToDateText(game.Turn, true));
    EXPECT_EQ(demoBarsCaption(rig, "GUITopRight.lb_DateShadow"), TurnToDateText(game.Turn, true));
    EXPECT_EQ(demoBarsCaption(rig, "GUITopRight.lbClocktime").size(), 5u);
    for (const char* b : {"btn_act_EndTurn", "btn_act_SaveTurn", "btn_act_MainMenu"})
        EXPECT_TRUE(rig.Widget(std::string("GUITopRight.") + b)->OnClick) << b;

    // Top left: every indicator and the four generic resources show a
    // number; the banner is the player's.
    for (const char* x : {"Morale", "VP", "Money", "Conscript", "WSU", "Rail", "River", "FE", "EP",
                          "Goods", "Ammos"})
        EXPECT_TRUE(demoBarsIsNumber(demoBarsCaption(rig, std::string("GUITopLeft.lb_") + x)))
            << x << ": " << demoBarsCaption(rig, std::string("GUITopLeft.lb_") + x);
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(
            demoBarsIsNumber(demoBarsCaption(rig, "GUITopLeft.lbResGen" + std::to_string(n))))
            << n;
    EXPECT_EQ(demoBarsPicture(rig, "GUITopLeft.btn_Flag"), "left_bannerKSH");

    // Bottom left: no region yet, then a region of each terrain in turn.
    EXPECT_EQ(demoBarsPicture(rig, "GUIBottomLeft.img_Landscape"), "Alpine_blizzard");
    EXPECT_EQ(demoBarsCaption(rig, "GUIBottomLeft.lb_region_Terrain"), "No Terrain");
    EXPECT_EQ(demoBarsPicture(rig, "GUIBottomLeft.imgForeground"), "Foreground_Demo");
    auto& bottom = static_cast<TGUIBottomLeft&>(*reg->GUIBottomLeft);
    const TRegionDefs& regions = RegionDefs();
    int32_t shown = 0;
    for (int32_t r = 0; r < regions.Count(); ++r) {
        const TRegionDef* def = regions.At(r);
        if (!def || !def->GetTerrainDef()) continue;
        bottom.SetRegion(r);
        EXPECT_EQ(demoBarsCaption(rig, "GUIBottomLeft.lb_region_Terrain"),
                  def->GetTerrainDef()->Name)
            << def->Name;
        ++shown;
    }
    EXPECT_GT(shown, 10);
    EXPECT_TRUE(demoBarsIsNumber(demoBarsCaption(rig, "GUIBottomLeft.lb_region_Supply")));

    // Upgraded top bar: ten wired bookmarks; the military lever's
    // indicators with their values.
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(rig.Widget("GUITopBarUpg.btnF" + std::to_string(i))->OnClick) << i;
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(demoBarsPicture(rig, "GUITopBarUpg.btnMultiModeIndic" + std::to_string(j)),
                  "milit" + std::to_string(j) + ".png");
        EXPECT_FALSE(demoBarsCaption(rig, "GUITopBarUpg.lbMMI" + std::to_string(j)).empty()) << j;
    }

    // The pictures: each the bars name now, the landscapes of every terrain
    // in every weather, the five weathers of the bottom bar's storage value
    // and the other factions' banners.
    TMediaLibrarian* media = MediaLibrarian();
    ASSERT_NE(media, nullptr);
    std::vector<std::string> pictures;
    for (const auto& item : rig.Widgets()->AllComponents()) {
        const TOrbDxComponent* w = item.get();
        const std::string& name = w->Name;
        if (name.rfind("GUITop", 0) != 0 && name.rfind("GUIBottomLeft", 0) != 0) continue;
        if (const auto* image = dynamic_cast<const TOrbImage*>(w))
            pictures.push_back(image->ImageName);
        if (const auto* button = dynamic_cast<const TOrbGraphicButton*>(w))
            pictures.push_back(button->DefaultImage);
    }
    for (const char* tag : {"KSH", "ORV", "TAM", "VES", "REB"})
        pictures.push_back(std::string("left_banner") + tag);
    const TTerrainDefs& terrains = TerrainDefs();
    for (int32_t t = 0; t < terrains.Count(); ++t)
        if (const TTerrainDef* terrain = terrains.At(t))
            for (int32_t w = 0; w < 5; ++w) pictures.push_back(terrain->GetImageName(w));
    const auto* form = dynamic_cast<const TOrbMainForm*>(rig.Widget("GUIBottomLeft"));
    ASSERT_NE(form, nullptr);
    const std::string& weathers = form->StorageVal[0];
    for (size_t from = 0; from <= weathers.size();) {
        size_t bar = weathers.find('|', from);
        if (bar == std::string::npos) bar = weathers.size();
        pictures.push_back(weathers.substr(from, bar - from));
        from = bar + 1;
    }
    EXPECT_GT(pictures.size(), 150u);
    for (const std::string& p : pictures) {
        if (p == "NothingBitmap.bmp" || p == "blank") continue;
        EXPECT_NE(media->GetMediaInfo(p, true), nullptr) << p;
    }
}

// The top right bar's end-turn button, clicked as a person clicks it (the
// bar's form needs a UID to be picked): the turn starts.
TEST(DemoBarsWindow, AClickOnTheEndTurnButtonStartsTheTurn) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("newwindows"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    ASSERT_TRUE(demoBarsOnTheMap(rig));
    TOrbDxComponent* end = rig.Widget("GUITopRight.btn_act_EndTurn");
    ASSERT_NE(end, nullptr);
    // Drawn on its form: its place is the form's and its own.
    ASSERT_NE(end->ParentForm, nullptr);
    const int32_t x = end->ParentForm->AbsX + end->AbsX + end->Width / 2;
    const int32_t y = end->ParentForm->AbsY + end->AbsY + end->Height / 2;
    rig.Click(x, y);
    const THost* host = GameHost();
    EXPECT_TRUE(host && host->Busy()) << rig.TreeText();
}

// The older bar of the map screen on the demo's own screens: every point
// its steps read is there (nothing is logged as missing), and every picture
// the bar draws is one the catalogue holds.
void demoBarsOldBar(int32_t width, int32_t height) {
    orbtest::TFrontRig rig({.Width = width,
                            .Height = height,
                            .Overlay = orbtest::fixture("oldgamescreen"),
                            .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    ASSERT_TRUE(demoBarsOnTheMap(rig));
    TGameSim& game = *GameSim();
    // The banner, the date plate and each asset button under the pointer.
    std::vector<int32_t> hovered{game.SingleSlotUIDs[TGameSim::slotGoToCapital],
                                 game.SingleSlotUIDs[28]};
    for (int32_t i = 0; i < 24; ++i) hovered.push_back(game.NationIconUIDs[i]);
    std::set<std::string> pictures;
    std::map<std::string, const TThing*> shown;
    for (const int32_t uid : hovered) {
        rig.SetPointer(500, 400, uid);
        rig.Frame();
        const TListThings* frame = orbtest::TFrontRig::LastFrame();
        ASSERT_NE(frame, nullptr);
        shown.clear();
        for (int i = 0; i < frame->Count(); ++i) {
            const TThing* t = frame->GetThing(i);
            pictures.insert(t->GetBitmap());
            shown[t->GetBitmap()] = t;
            for (int k = 0; k < t->Slaves.Count(); ++k)
                if (t->Slaves.Get(k)->Kind() == TSlaveKind::Picture)
                    pictures.insert(t->Slaves.Get(k)->GetBitmap());
        }
    }
    for (const std::string& line : rig.Log().lines())
        for (const char* missing : {"has no point", "Index out of bound", "not found"})
            EXPECT_EQ(line.find(missing), std::string::npos) << line;
    for (const char* p :
         {"KSH_Top.png", "DatePlate.png", "ClockFace.png", "ClockMinute.png", "ClockHour.png",
          "MB_AssetBtn_off0.png", "MB_AssetBtn_off22.png", "MB_AssetBtn_ovr23.png"})
        EXPECT_TRUE(pictures.count(p)) << p;
    EXPECT_TRUE(pictures.count("logo_LightON.png") || pictures.count("logo_LightOFF.png"));
    // The clock's face stands at a screen point, its hands at points of
    // the right-anchored menu: the screen's width variants keep them one.
    ASSERT_TRUE(shown.count("ClockFace.png") && shown.count("ClockMinute.png"));
    EXPECT_EQ(shown["ClockMinute.png"]->X - shown["ClockFace.png"]->X, 2);
    EXPECT_EQ(shown["ClockMinute.png"]->Y - shown["ClockFace.png"]->Y, 2);
    TMediaLibrarian* media = MediaLibrarian();
    ASSERT_NE(media, nullptr);
    for (const std::string& p : pictures) {
        if (p.empty() || p == "NothingBitmap.bmp" || p == "blank") continue;
        EXPECT_NE(media->GetMediaInfo(p, true), nullptr) << p;
    }
}

// The module's own window size, the window checks' and the benchmarks'.
TEST(DemoBarsWindow, TheOldBarFindsEveryPointAndPictureItReads) {
    for (const auto& [width, height] : {std::pair{1024, 768}, {1280, 720}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        demoBarsOldBar(width, height);
    }
}

}  // namespace
