// The game options window on the demo's form (three slots) over the
// player's pool entries of a page: its screens and arrows, wide and tall
// pictures, adopting and abandoning, the hints, and the pages that show
// nothing (no setting, a pool outside the option pages).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StackPanelWorld.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "gui/UGUIGameOptions.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "gui/UGUIOptionPages.h"
#include "gui/UGUIWindows.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"

namespace {

// The constructor puts this pool in ledGameOptVal1 and option() fills it by default, so the page
// finds the entries only while both use the same value. It also has to lie inside the option
// pages: 5050 and 5100, tried further down, do not.
constexpr int32_t optPool = 5031;

// Sizes by name, so the tests need no picture files. Tall.png measures 100 by 200, higher than
// wide; other names give a 64 by 64 square, which counts as wide.
int32_t pictureWidth(const std::string& name) {
    return name == "Tall.png" ? 100 : 64;
}
int32_t pictureHeight(const std::string& name) {
    return name == "Tall.png" ? 200 : 64;
}

// Each test fills the pool first and opens the window afterwards. Controls are then reached by
// their names on the form, with slots numbered from 1.
class GameOptions : public guitest::StackPanelWorld {
protected:
    GameOptions() {
        Settings().inoHasORBComponents = 2;
        Settings().ledGameOptVal1 = optPool;
        GameStates().GameOptionsPage = 1;
        player = faction(forcestest::Keshan);
        MediaService().GetImageWidth = pictureWidth;
        MediaService().GetImageHeight = pictureHeight;
    }
    // An entry of the page's pool named "Option n", n from 1.
    void option(int32_t n, int32_t choices = 1, const std::string& picture = "Square.png",
                int32_t pool = optPool) {
        // The record is cleared first because only some fields are set here. IntsA[1] is the
        // number of choices: with 1 a click adopts at once, with 2 it goes through the
        // multi-choice window. TextE is the name that built() looks up.
        TActorPoolRec r;
        ClearActorPoolRec(r);
        r.IntsA[0] = 1;
        r.IntsA[1] = choices;
        const std::string name = "Option " + std::to_string(n);
        r.TextsA = {picture, name + " title", name + " text", name + " description"};
        r.TextE = name;
        player->SetActorPoolRec(pool, r);
    }
    // Created on the first call and kept in windows, so later calls give the same object and a
    // test can change its fields between updates. The cast is unchecked: the slot must hold this
    // type.
    TGUIGameOptions& window() {
        if (!windows->GUIGameOptions) windows->GUIGameOptions = std::make_unique<TGUIGameOptions>();
        return static_cast<TGUIGameOptions&>(*windows->GUIGameOptions);
    }
    // The window has to exist before the state is switched on, as the switch is what fills it.
    void open() {
        window();
        GameStates().SetGameOptions(true);
    }
    // 0 while the option is not adopted, 1 once it is.
    int32_t built(int32_t n) const {
        return GUIOptionBuilt(*player, optPool, "Option " + std::to_string(n));
    }
    static std::string title(int32_t slot) {
        return label("GUIGameOptions.lbOptTitle" + std::to_string(slot)).GetCaption();
    }
    static TOrbImage& picture(const char* control, int32_t slot) {
        return image(std::string("GUIGameOptions.") + control + std::to_string(slot));
    }

    TFaction* player = nullptr;
};

TEST_F(GameOptions, SevenOptionsInThreeSlotsMakeThreeFullScreens) {
    RegisterGUIWindows();
    const TWindowConstructor* make = FindWindowClass("TGUIGameOptions");
    ASSERT_TRUE(make);
    EXPECT_TRUE(dynamic_cast<TGUIGameOptions*>((*make)().get()));

    for (int32_t n = 1; n <= 7; ++n) option(n);
    open();
    TGUIGameOptions& w = window();
    EXPECT_EQ(w.SlotCount, 3);
    EXPECT_EQ(label("GUIGameOptions.lbTitle").GetCaption(), Localize("$strGUIGMO_TitleGovernment"));
    EXPECT_EQ(title(1), "1/7 Option 1 title");
    EXPECT_EQ(label("GUIGameOptions.lbText3").GetCaption(), "Option 3 text");
    TOrbGraphicButton& left = button("GUIGameOptions.btLeftArrow");
    TOrbGraphicButton& right = button("GUIGameOptions.btRightArrow");
    EXPECT_FALSE(left.Checked);
    EXPECT_TRUE(right.Checked);
    right.OnClick(right);
    EXPECT_EQ(title(1), "4/7 Option 4 title");
    // The last screen is moved back to be full: options 5 to 7.
    right.OnClick(right);
    // FirstOption counts from 0. A step of three from 3 would give 6 and leave two slots empty, so
    // it stops at 7 - 3 = 4, which is Option 5.
    EXPECT_EQ(w.FirstOption, 4);
    EXPECT_EQ(title(1), "5/7 Option 5 title");
    EXPECT_FALSE(right.Checked);
    EXPECT_TRUE(left.Checked);
    // The handler still runs on an unchecked arrow, so it must itself keep the last screen in
    // place.
    right.OnClick(right);
    EXPECT_EQ(title(3), "7/7 Option 7 title");
    // Opened again: the first screen.
    GameStates().SetGameOptions(false);
    GameStates().SetGameOptions(true);
    EXPECT_EQ(title(1), "1/7 Option 1 title");
}

TEST_F(GameOptions, WidePicturesUseTheNormalWidgetAndTallOnesThePortrait) {
    option(1, 1, "Square.png");
    option(2, 1, "Tall.png");
    open();
    EXPECT_EQ(picture("imgMainImage", 1).ImageName, "Square.png");
    EXPECT_EQ(picture("imgMainImagePortrait", 1).ImageName, "blank");
    // The module's blank tile would show white: the unused widget hides.
    EXPECT_FALSE(picture("imgMainImagePortrait", 1).Visible);
    EXPECT_TRUE(picture("imgMainImage", 1).Visible);
    EXPECT_EQ(picture("imgMainImage", 2).ImageName, "blank");
    EXPECT_EQ(picture("imgMainImagePortrait", 2).ImageName, "Tall.png");
    // The widget not in use also loses its handler; only the one showing the picture may take the
    // click.
    EXPECT_FALSE(picture("imgMainImage", 2).OnClick);
    EXPECT_EQ(window().PortraitSlots, (std::vector<bool>{false, true, false}));
    // The empty third slot.
    EXPECT_EQ(title(3), " ");
    EXPECT_FALSE(picture("imgMainImage", 3).OnClick);
}

TEST_F(GameOptions, AClickAbandonsAnAdoptedOptionAndASecondAdoptsItAgain) {
    option(1);
    // Adopted directly in the faction's data before opening, so the first fill already has to show
    // the seal.
    player->ChangeComplexActorBuilt(optPool, MakeComplexActor(1, "Option 1"));
    open();
    TOrbImage& seal = picture("imgSeal", 1);
    EXPECT_EQ(seal.ImageName, player->GetSignatureSmallImage());
    EXPECT_EQ(seal.HintTitle, "Option 1 description");
    seal.OnClick(seal);
    EXPECT_EQ(built(1), 0);
    EXPECT_EQ(seal.ImageName, "blank");
    // Without a signature the seal takes no click, so adopting again goes through the main
    // picture.
    EXPECT_FALSE(seal.OnClick);
    TOrbImage& pic = picture("imgMainImage", 1);
    pic.OnClick(pic);
    EXPECT_EQ(built(1), 1);
    EXPECT_EQ(seal.ImageName, player->GetSignatureSmallImage());
}

TEST_F(GameOptions, AnOptionOfTwoChoicesOpensTheMultiChoiceWindow) {
    Settings().inoMultiChoiceGUI = true;
    // The second window must exist before the click, which only hands it the pool and the entry's
    // name; nothing is adopted yet.
    windows->GUIMultiChoiceWin = std::make_unique<TGUIMultiChoiceWin>();
    option(1, 2);
    open();
    TOrbImage& pic = picture("imgMainImage", 1);
    pic.OnClick(pic);
    EXPECT_EQ(built(1), 0);
    const auto& choice = static_cast<TGUIMultiChoiceWin&>(*windows->GUIMultiChoiceWin);
    EXPECT_EQ(choice.ActorUID, optPool);
    EXPECT_EQ(choice.ActorName, "Option 1");
}

TEST_F(GameOptions, RichHintsColourTheirSectionsAndPlainHintsSplit) {
    TActorPoolRec r;
    ClearActorPoolRec(r);
    r.IntsA = {1, 1, 0};
    // Built by hand because option() sets neither a cost nor a "|" in the title. The description
    // starts with the localized effects heading to give the rich hint a section to colour.
    r.TextsA = {"Square.png", "Title|with a part", "Text",
                Localize("strAT_Effects") + " more grain"};
    r.TextE = "Rich";
    r.Assets.Money = 30;
    player->SetActorPoolRec(optPool, r);
    open();
    const TOrbImage& pic = picture("imgMainImage", 1);
    // The demo's form asks for rich hints: one title, coloured sections,
    // costs and the treasury.
    EXPECT_TRUE(pic.RawHint);
    EXPECT_NE(pic.HintTitle.find("@color="), std::string::npos) << pic.HintTitle;
    EXPECT_NE(pic.HintTitle.find(Localize("strCosts") + ": "), std::string::npos);
    EXPECT_NE(pic.HintTitle.find(Localize("strCurrentAssets")), std::string::npos);
    // Without: the hint is split at its "|", no colour.
    window().RichHints = false;
    // Changing the flag does not touch hints already set; they are rebuilt by the update.
    window().Update();
    EXPECT_FALSE(pic.RawHint);
    EXPECT_EQ(pic.HintTitle, "Title");
    EXPECT_EQ(pic.HintText.find("@color="), std::string::npos);
}

TEST_F(GameOptions, PagesWithoutAnOptionPoolShowNothingAndClose) {
    const struct {
        int32_t value;
        int32_t outsideLines;
    } cases[] = {{-1, 0}, {5050, 1}, {5100, 1}};
    for (const auto& c : cases) {
        // Cleared for each case, so the expected counts are per value and not running totals.
        log.clear();
        Settings().ledGameOptVal1 = c.value;
        // Pool 5050 gets an entry, so the second case shows nothing because of the pool's number
        // and not because it is empty.
        option(1, 1, "Square.png", 5050);
        open();
        EXPECT_FALSE(GameStates().IsGameOptions()) << c.value;
        EXPECT_EQ(lines("Initialization error, a page has been defined"), 1) << c.value;
        EXPECT_EQ(lines("Option pool outside the option pages:"), c.outsideLines) << c.value;
        EXPECT_TRUE(window().OptionIndexes.empty());
        EXPECT_EQ(player->FindComplexActorIndex(5050, "Option 1", ""), -1);
    }
    // The same wrong value again is not logged again.
    log.clear();
    // The loop ended on 5100, so silence here means that earlier wrong values are remembered too,
    // not just the latest.
    Settings().ledGameOptVal1 = 5050;
    open();
    EXPECT_EQ(lines("Option pool outside the option pages:"), 0);
    // A page without options says so.
    Settings().ledGameOptVal1 = optPool;
    // The loop filled only pool 5050, so this valid page is empty. Unlike a wrong pool, it stays
    // open.
    open();
    EXPECT_TRUE(GameStates().IsGameOptions());
    EXPECT_EQ(title(1), Localize("$strGUIGMO_NoOptions"));
    EXPECT_FALSE(button("GUIGameOptions.btRightArrow").Checked);
}

// An existing _ON is replaced, not doubled, and the new mark goes before the extension or at the
// end without one. The dot in "Dir.x/Reform" belongs to the directory and starts no extension. In
// the last row the inner _ON goes and one is left before the final ".png".
TEST(OptionPages, OnAndOffPictures) {
    const struct {
        const char* image;
        bool on;
        const char* look;
    } cases[] = {
        {"Reform.png", true, "Reform_ON.png"},
        {"Reform.png", false, "Reform_OFF.png"},
        {"Reform_ON.png", true, "Reform_ON.png"},
        {"Reform_ON.png", false, "Reform_OFF.png"},
        {"Reform", false, "Reform_OFF"},
        {"Dir.x/Reform", true, "Dir.x/Reform_ON"},
        {"A_ON.pngB_ON.png", true, "A.pngB_ON.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(GUIOptionImage(c.image, c.on), c.look) << c.image;
}

}  // namespace
