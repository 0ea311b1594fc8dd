// The score window on the demo's form: the gate of its option, the event
// it shows with the two prestiges, the flags of the best factions, the
// game areas the rules switch on and the first ruler's portrait.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "MsgWorld.h"
#include "factionmods/URuler.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/URulerDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIScoreWin.h"
#include "settings/USettings.h"

namespace {

class ScoreWin : public guitest::MsgWorld {
protected:
    ScoreWin() {
        Settings().inoHasORBComponents = 2;
        Settings().inoNewScoreWindow = true;
        // Total, seven area scores, overall rank, seven area ranks: Keshan
        // first, Orvali second, the rebels third but without a flag of
        // their own ("NON"), the others after.
        const std::array<int32_t, 5> ranks = {1, 2, 4, 5, 3};
        for (int32_t i = 0; i < 5; ++i) {
            std::array<int32_t, 16>& s = faction(i)->Scores;
            s.fill(0);
            s[0] = 100 - 10 * ranks[static_cast<size_t>(i)];
            for (size_t a = 1; a <= 7; ++a) s[a] = 10 * static_cast<int32_t>(a);
            s[8] = ranks[static_cast<size_t>(i)];
            for (size_t a = 9; a <= 15; ++a) s[a] = static_cast<int32_t>(a) - 7;
        }
        FactionDefs().At(forcestest::Rebels)->FactionTag = "NON";
    }
    TGUIScoreWin& window() {
        if (!windows->GUIScoreWin) windows->GUIScoreWin = std::make_unique<TGUIScoreWin>();
        return static_cast<TGUIScoreWin&>(*windows->GUIScoreWin);
    }
    void ruler(const std::string& text) {
        const std::string none = (std::filesystem::temp_directory_path() / "orb-no-defs").string();
        GameDB().RulerDefs = std::make_unique<TRulerDefList>(&game(), none, none);
        auto def = std::make_unique<TRulerDef>();
        def->UID = 0;
        def->Name = "Toraq";
        def->Title = "Khan";
        def->Text = text;
        def->ImageLarge = "Toraq_L.png";
        GameDB().RulerDefs->Add(std::move(def));
        auto item = std::make_unique<TRulerItem>(&keshan->Rulers);
        ASSERT_TRUE(item->AssignRulerDef(0));
        keshan->Rulers.Add(std::move(item));
    }
    // The message that opened the window.
    void opened() {
        TGameEvent& e = msg(65, -1, 0, 2, "The crown of the steppe");
        e.FlavorText = "You hold \xA4, your rival \xA4.";
        e.Name1 = "ScoreEvent.png";
        game().SelMessage = std::make_shared<const TGameEvent>(e);
    }
};

TEST_F(ScoreWin, WithTheOptionOffNothingIsFilled) {
    Settings().inoNewScoreWindow = false;
    opened();
    window();
    GameStates().SetScoreWin(true);
    EXPECT_TRUE(GameStates().IsScoreWin());
    EXPECT_EQ(caption("GUIScoreWin.lbScoreWinTitle"), "");
    EXPECT_EQ(caption("GUIScoreWin.lbPrestigeLabel"), "");
}

TEST_F(ScoreWin, TheEventTheRanksAndTheFlagsOfTheFactionsBesidesNON) {
    opened();
    window();
    GameStates().SetScoreWin(true);
    EXPECT_EQ(caption("GUIScoreWin.lbScoreWinTitle"), "The crown of the steppe");
    const std::string prestige = std::to_string(keshan->GetVP());
    const TFaction* rival = keshan->FindStrongestEnemy(-1);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(caption("GUIScoreWin.lbGameDescriptionTitle"),
              "You hold " + prestige + ", your rival " + std::to_string(rival->GetVP()) + ".");
    EXPECT_EQ(image("GUIScoreWin.imgEvent").ImageName, "ScoreEvent.png");
    // Everyone on one side: no enemy, the rival's prestige is 0.
    Settings().rulSimpleLoyalty = true;
    for (int32_t i = 0; i < 5; ++i) faction(i)->Side = 1;
    ASSERT_EQ(keshan->FindStrongestEnemy(-1), nullptr);
    window().Update();
    EXPECT_EQ(caption("GUIScoreWin.lbGameDescriptionTitle"),
              "You hold " + prestige + ", your rival 0.");
    EXPECT_EQ(caption("GUIScoreWin.lbPrestigeLabel"), prestige);
    EXPECT_NE(caption("GUIScoreWin.lbRankTitle").find(" 1"), std::string::npos);
    EXPECT_EQ(button("GUIScoreWin.btRank1").DefaultImage, keshan->GetMiniFlagImage());
    EXPECT_EQ(button("GUIScoreWin.btRank2").DefaultImage,
              faction(forcestest::Orvali)->GetMiniFlagImage());
    EXPECT_NE(button("GUIScoreWin.btRank2").HintTitle.find(faction(forcestest::Orvali)->GetName()),
              std::string::npos);
    EXPECT_EQ(button("GUIScoreWin.btRank3").DefaultImage, "NothingBitmap.bmp");
}

TEST_F(ScoreWin, TheRulesShowTheirAreasAndTheDiplomacyAreaItsRuler) {
    // Every rule at 1: blank ranks, the form's pictures.
    Settings().rulColonialMode = Settings().rulCommerceMode = Settings().rulSocialMode =
        Settings().rulDiplomacyMode = 1;
    window().Update();
    for (const char* area :
         {"Colonial", "Commerce", "Social", "Military", "Economy", "Diplomacy"}) {
        EXPECT_EQ(caption(std::string("GUIScoreWin.lb") + area + "Title"), " ") << area;
        EXPECT_EQ(image(std::string("GUIScoreWin.img") + area).ImageName, "NothingBitmap.bmp")
            << area;
    }
    // The social rule shows the military area too; the ranks are the
    // record's.
    Settings().rulSocialMode = 2;
    Settings().rulDiplomacyMode = 2;
    ruler("Rides before the clans.");
    window().Update();
    EXPECT_EQ(caption("GUIScoreWin.lbSocialTitle"), "7");
    EXPECT_EQ(caption("GUIScoreWin.lbMilitaryTitle"), "2");
    EXPECT_EQ(caption("GUIScoreWin.lbDiplomacyTitle"), "8");
    EXPECT_EQ(caption("GUIScoreWin.lbCommerceTitle"), " ");
    EXPECT_EQ(image("GUIScoreWin.imgMilitary").ImageName, "EndScreen_Military.png");
    EXPECT_EQ(image("GUIScoreWin.imgGeneral").ImageName, "Toraq_L.png");
    EXPECT_EQ(image("GUIScoreWin.imgGeneral").HintTitle, "Khan Toraq\xA7Rides before the clans.");
    // No event selected: nothing of it, the rest is filled.
    EXPECT_EQ(caption("GUIScoreWin.lbScoreWinTitle"), "");
}

TEST_F(ScoreWin, ARulerTextHoldingAPlaceholderGivesTitleAndNameOnly) {
    Settings().rulDiplomacyMode = 2;
    ruler("strRulerDesc_TXT_");
    window().Update();
    EXPECT_EQ(image("GUIScoreWin.imgGeneral").HintTitle, "Khan Toraq");
    // Without a ruler the portrait is blank.
    keshan->Rulers.Clear();
    window().Update();
    EXPECT_TRUE(GUIBlankPicture(image("GUIScoreWin.imgGeneral").ImageName));
}

}  // namespace
