// The main menu, the quit dialog, the credits and the replay chooser as
// the registry makes them and the state set shows them.
#include <gtest/gtest.h>

#include <algorithm>

#include "EntryMenusRig.h"
#include "foundation/ULocalize.h"
#include "gui/UGUIMainMenu.h"
#include "gui/UGUIScenList.h"

namespace {

using orbtest::EntryMenusRig;

std::string mainButton(int i) {
    return std::string("GUIMainMenu.") + TGUIMainMenu::ButtonNames[i];
}

// Every sub-window of the menu greys the seven buttons and shows the
// second logo while its state is on; leaving it gives both back.
TEST(EntryMenus, SubWindowsGreyTheMenuWhileOpen) {
    EntryMenusRig rig;
    ASSERT_TRUE(rig.reg().GUIMainMenu);
    TOrbImage* logo = GUIImage("GUIMainMenu.imgLogo");
    ASSERT_NE(logo, nullptr);
    struct Case {
        const char* button;  // the menu button that opens it
        int32_t state;
    };
    for (const Case& c : {Case{"btnQuit", stGUIQuitDialog}, Case{"btnCredits", stGUICredits},
                          Case{"btnNewGame", stGUINewScen}, Case{"btnLoadGame", stGUILoadGame}}) {
        SCOPED_TRACE(c.button);
        rig.sounds.clear();
        EntryMenusRig::click(std::string("GUIMainMenu.") + c.button);
        EXPECT_EQ(rig.sounds.front(), "$sndTick");
        EXPECT_TRUE(GameStates().IsState(c.state));
        for (int i = 0; i < 7; ++i) EXPECT_TRUE(EntryMenusRig::button(mainButton(i)).IsDisabled());
        EXPECT_EQ(logo->ImageName, "MenuLogoDim.png");
        GameStates().OutState(c.state);
        for (int i = 0; i < 7; ++i) EXPECT_FALSE(EntryMenusRig::button(mainButton(i)).IsDisabled());
        EXPECT_EQ(logo->ImageName, "MenuLogo.png");
    }
}

// The community button hands the desktop only web addresses: any other
// text of the option files is logged and opens nothing.
TEST(EntryMenus, CommunityOpensOnlyWebAddresses) {
    EntryMenusRig rig;
    struct Case {
        std::string url;
        bool opens;
    };
    for (const Case& c :
         {Case{"https://www.example.org/zyv", true}, Case{"http://example.org/", true},
          Case{"", false}, Case{"file:///etc/passwd", false}, Case{"/usr/bin/xterm", false},
          Case{"calc.exe", false}}) {
        SCOPED_TRACE(c.url);
        rig.opened.clear();
        rig.g.log.clear();
        Settings().sysPatchURL = c.url;
        EntryMenusRig::click("GUIMainMenu.btnCommunity");
        EXPECT_EQ(rig.opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(rig.opened[0], "web " + c.url);
        }
        EXPECT_EQ(rig.g.log.contains("Not a web address"), !c.opens);
    }
}

// The quit dialog's no leaves the state and gives the menu back; its yes
// asks the program to end.
TEST(EntryMenus, QuitDialogCancelReenablesTheMenu) {
    EntryMenusRig rig;
    EntryMenusRig::click("GUIMainMenu.btnQuit");
    ASSERT_TRUE(GameStates().IsState(stGUIQuitDialog));
    GameStates().SetGUIQuitDialog(false);
    EXPECT_FALSE(EntryMenusRig::button(mainButton(0)).IsDisabled());
    EXPECT_FALSE(GameStates().IsState(stGUIQuitDialog));
}

// A form without some credit pictures gives the others their hints and
// logs nothing; an empty version falls back to the program's own text.
TEST(EntryMenus, CreditsFillWhatTheFormHas) {
    Settings().GameVersion.clear();
    EntryMenusRig rig;
    ASSERT_TRUE(rig.reg().GUICredits);
    rig.reg().GUICredits->Init();
    EXPECT_TRUE(rig.g.log.problems().empty());
    EXPECT_EQ(GUIImage("GUICredits.imgCredit0")->HintTitle, Localize("strCredits2"));
    EXPECT_EQ(GUIImage("GUICredits.imgCredit3", false), nullptr);
    EXPECT_EQ(EntryMenusRig::caption("GUICredits.lbVersion"),
              LocStrings().VersionText + " " + Localize("strCredits1"));
}

// The replay chooser exists only with "inoCanUseReplay"; without it the
// state is never entered and nothing is called.
TEST(EntryMenus, ReplayChooserOnlyWithItsOption) {
    {
        EntryMenusRig rig(false);
        EXPECT_FALSE(rig.reg().GUILoadReplay);
        EXPECT_FALSE(EntryMenusRig::button("GUIMainMenu.btnReplay").Visible);
        GameStates().SetGUILoadReplay(true);
        EXPECT_FALSE(GameStates().IsState(stGUILoadReplay));
        EXPECT_FALSE(EntryMenusRig::button(mainButton(0)).IsDisabled());
    }
    EntryMenusRig rig(true);
    ASSERT_TRUE(rig.reg().GUILoadReplay);
    // The menu's replay button is the way in; the chooser greys it too.
    EntryMenusRig::click("GUIMainMenu.btnReplay");
    EXPECT_TRUE(GameStates().IsState(stGUILoadReplay));
    EXPECT_TRUE(EntryMenusRig::button("GUIMainMenu.btnReplay").IsDisabled());
    EXPECT_EQ(rig.reg().GUILoadReplay->Updates, 1);
    EXPECT_TRUE(EntryMenusRig::button("GUILoadReplay.btnGO").IsDisabled());
    EXPECT_TRUE(EntryMenusRig::button("GUILoadReplay.btnFileDelete").IsDisabled());
    GameStates().SetGUILoadReplay(false);
    EXPECT_EQ(rig.reg().GUILoadReplay->UnInits, 1);
    EXPECT_FALSE(EntryMenusRig::button(mainButton(0)).IsDisabled());
    EXPECT_FALSE(EntryMenusRig::button("GUIMainMenu.btnReplay").IsDisabled());
}

}  // namespace

// The rows of the chooser and the browser on the demo's own files, as
// their headers give them: the listing reads only headers and faction
// blocks' first lines, and shows what reading each whole file showed
// (recorded from that reading).
TEST(EntryMenus, TheDemosRowsAreThoseOfItsHeaders) {
    EntryMenusRig rig;
    Settings().sysNFS = true;
    auto items = [](const std::unique_ptr<TGUIWindow>& window) {
        std::vector<std::string> out;
        for (const auto& i : static_cast<TGUIScenList&>(*window).Items())
            out.push_back(ExtractFileNameNoExt(i->FileName) + " " + i->DisplayName + " " +
                          i->Side1 + "/" + i->Side2 + " " + std::to_string(i->CurrentTurn) + " " +
                          std::to_string(i->TurnsLeft) + " " + std::to_string(i->Difficulty) + " " +
                          std::to_string(i->IsTutorial));
        return out;
    };
    GameStates().SetGUINewScen(true);
    EXPECT_EQ(items(rig.reg().GUINewScen),
              (std::vector<std::string>{"Demo Demo KSH/ORV 1 35 2 0",
                                        "DemoAdvanced Demo (advanced) KSH/ORV 1 35 2 0",
                                        "FordSkirmish The Tarsk Ford KSH/ORV 1 11 1 0",
                                        "RidersLesson A Rider's First Lesson KSH/ORV 1 4 0 1",
                                        "SteppeCampaign The Long Steppe KSH/ORV 1 12 3 0"}));
    const std::vector<std::string> captions{"1/5 Demo", "2/5 Demo (advanced)", "3/5 The Tarsk Ford",
                                            "4/5 A Rider's First Lesson", "5/5 The Long Steppe"};
    for (size_t n = 0; n < captions.size(); ++n)
        EXPECT_EQ(EntryMenusRig::caption("GUINewScen.lbFile" + std::to_string(n + 1)), captions[n]);
    GameStates().SetGUINewScen(false);

    GameStates().SetGUILoadGame(true);
    std::vector<std::string> games;
    for (const char* scen : {"DemoAdvanced", "Demo"})
        for (const char* tag : {"VES", "TAM", "REB", "ORV", "KSH"})
            games.push_back(std::string(scen) + "~" + tag + " " +
                            (scen == std::string("Demo") ? "Demo" : "Demo (advanced)") +
                            " KSH/ORV 1 35 2 0");
    // The browser orders by the files' times, which the copy sets.
    std::vector<std::string> listed = items(rig.reg().GUILoadGame);
    std::sort(listed.begin(), listed.end());
    std::sort(games.begin(), games.end());
    EXPECT_EQ(listed, games);
}
