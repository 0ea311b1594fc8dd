// The national summary, the scenario background and the history window on
// the demo's forms: rulers and ratings, missions, government options and
// attributes; the background's texts and filler picture; the history's
// turns, bars and flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "StackPanelWorld.h"
#include "factionmods/URuler.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URulerDef.h"
#include "gui/UGUIBackground.h"
#include "gui/UGUIColonialWin.h"
#include "gui/UGUIHistory.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "gui/UGUIOptionPages.h"
#include "gui/UGUISpecNationalSum.h"
#include "gui/UGUIWindows.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbDataSet.h"

namespace {

// Fixture for the national summary: the ruler and attribute lists start without definitions, and
// each test adds what it needs to the Keshan faction, calls Update() and reads the result from the
// data-set slots and the form's images.
class NationalSum : public guitest::StackPanelWorld {
protected:
    NationalSum() {
        Settings().rulEconomyMode = 2;
        player = faction(forcestest::Keshan);
        // Both lists get this path instead of the game's own definition files. The tests rely on
        // an empty start: ruler() takes the list's count as the next UID, and the attribute test
        // gives its one definition UID 0.
        const std::string none = (std::filesystem::temp_directory_path() / "orb-no-defs").string();
        GameDB().RulerDefs = std::make_unique<TRulerDefList>(&game(), none, none);
        GameDB().FacAttribDefs = std::make_unique<TFacAttribDefs>(&game(), none);
    }
    // The lists hang on the global GameDB() but were built with this fixture's game. A derived
    // destructor runs before its base's, so they go while the StackPanelWorld part still exists.
    ~NationalSum() override {
        GameDB().RulerDefs.reset();
        GameDB().FacAttribDefs.reset();
    }
    // Builds the window on the first call and hands back the same one afterwards; the registry
    // owns it. The cast holds because this fixture puts no other type there. The first test needs
    // the late creation, as it tries to open the state before any window exists.
    TGUISpecNationalSum& page() {
        if (!windows->GUINationalSum)
            windows->GUINationalSum = std::make_unique<TGUISpecNationalSum>();
        return static_cast<TGUISpecNationalSum&>(*windows->GUINationalSum);
    }
    // A ruler of those ratings in the next position.
    void ruler(const std::string& name, int32_t imperialism, int32_t administration,
               int32_t diplomacy) {
        auto def = std::make_unique<TRulerDef>();
        // The count before the Add below is the position the definition will get: 0 for the first
        // ruler, 1 for the second.
        def->UID = GameDB().RulerDefs->Count();
        def->Name = name;
        def->Title = name + "'s title";
        def->ImageLarge = name + "_L.png";
        // Copied out now, because the next line moves def away and leaves the pointer null.
        const int32_t uid = def->UID;
        GameDB().RulerDefs->Add(std::move(def));
        auto item = std::make_unique<TRulerItem>(&player->Rulers);
        // The definition has to be in the list by now, since only its UID is passed. A failed
        // ASSERT leaves just this helper: the ruler is not added and the calling test runs on.
        ASSERT_TRUE(item->AssignRulerDef(uid));
        // Name and ratings are set after the definition is assigned, so the numbers a test passes
        // are the ones that stand.
        item->Name = name;
        item->Imperialism = imperialism;
        item->Administration = administration;
        item->Diplomacy = diplomacy;
        player->Rulers.Add(std::move(item));
    }
    // Adds one record to the actor's pool. TextsA holds image, title, text and hint in that order,
    // and TextE the plain name by which GUIOptionBuilt is asked about the option later.
    void pool(int32_t actor, const std::string& name, const std::string& image = "Law.png") {
        TActorPoolRec r;
        ClearActorPoolRec(r);
        r.IntsA[0] = 1;
        r.TextsA = {image, name + " title", name + " text", name + " hint"};
        r.TextE = name;
        player->SetActorPoolRec(actor, r);
    }
    static const std::string& slot(int32_t n) { return DataSet().Get(n); }
    static TOrbImage& stat(int32_t n) {
        return image("GUINationalSum.img_cmd_stat" + std::to_string(n));
    }
    // Puts a hint kept in two parts back together as "title|text", so that it can be compared with
    // a single localized string. Without a text the title stands alone, with no trailing bar.
    static std::string hint(const TOrbDxComponent& w) {
        return w.HintText.empty() ? w.HintTitle : w.HintTitle + "|" + w.HintText;
    }

    // Not owned here: it points at the world's Keshan faction.
    TFaction* player = nullptr;
};

TEST_F(NationalSum, TheStateComesWithTheEconomyWindowsAndOnlyThenOpens) {
    RegisterGUIWindows();
    ASSERT_TRUE(FindWindowClass("TGUISpecNationalSum"));
    GameStates().SetNationalSum(true);
    // With no window in the registry the request is dropped. The same call succeeds once page()
    // has built one.
    EXPECT_FALSE(GameStates().IsNationalSum());
    page();
    GameStates().SetNationalSum(true);
    EXPECT_TRUE(GameStates().IsNationalSum());
    // The form gives six option buttons and four mission rows a page.
    EXPECT_EQ(page().State.OptionSlots, 6);
    EXPECT_EQ(page().State.Form->ScrollVisibleRows, 4);
}

TEST_F(NationalSum, NoOneOrTwoRulers) {
    page().Update();
    EXPECT_EQ(slot(NationalSumSlotFrame), "");
    EXPECT_EQ(slot(NationalSumSlotTitle), "$strNationalSummary");
    // Runs from the first ruler's slots up to the totals, so it covers the slots of both rulers.
    for (int32_t s = NationalSumSlotRuler1; s < NationalSumSlotTotals; ++s)
        EXPECT_EQ(slot(s), "") << s;
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(slot(NationalSumSlotTotals + k), "0");
    EXPECT_EQ(stat(1).HintTitle, "");

    ruler("Toraq", 3, 4, 5);
    page().Update();
    EXPECT_EQ(slot(NationalSumSlotFrame), "Rulers_TwinFrame.png");
    EXPECT_EQ(slot(NationalSumSlotTitle), player->GetName());
    EXPECT_EQ(slot(NationalSumSlotRuler1), "Toraq's title");
    EXPECT_EQ(slot(NationalSumSlotRuler1 + 1), "Toraq_L.png");
    EXPECT_EQ(slot(NationalSumSlotRuler1 + 2), "Toraq");
    EXPECT_EQ(slot(NationalSumSlotRuler2 + 2), "");
    EXPECT_EQ(slot(NationalSumSlotTotals), "3");
    EXPECT_EQ(slot(NationalSumSlotTotals + 1), "4");
    EXPECT_EQ(slot(NationalSumSlotTotals + 2), "5");
    // The markers are the total, then name and rating of each ruler. With one ruler the second
    // pair is "--" and "0".
    EXPECT_EQ(hint(stat(1)),
              ReplaceMarkers(Localize("strRulerStatImperialism"), {"3", "Toraq", "3", "--", "0"}));
    // The placeholder for diplomacy carries a trailing blank, "-- ", unlike the one for
    // imperialism. The comparison is exact, so the blank matters.
    EXPECT_EQ(hint(stat(3)),
              ReplaceMarkers(Localize("strRulerStatDiplomacy"), {"5", "Toraq", "5", "-- ", "0"}));

    ruler("Sella", 2, 1, 7);
    page().Update();
    EXPECT_EQ(slot(NationalSumSlotRuler2 + 2), "Sella");
    // The totals add up both rulers: diplomacy 5 + 7 = 12, and administration 4 + 1 = 5 in the
    // hint below.
    EXPECT_EQ(slot(NationalSumSlotTotals + 2), "12");
    EXPECT_EQ(hint(stat(2)), ReplaceMarkers(Localize("strRulerStatAdministration"),
                                            {"5", "Toraq", "4", "Sella", "1"}));
}

TEST_F(NationalSum, MissionsFillTheirPageAndSayWhenThereIsNone) {
    page().Update();
    EXPECT_EQ(slot(NationalSumSlotMissions), "$strFactionMissionEmpty");
    for (int32_t n = 1; n <= NationalSumMissionImages; ++n)
        EXPECT_EQ(image("GUINationalSum.imgMission" + std::to_string(n)).ImageName, "blank");

    // With five missions and four rows the last full page starts at 5 - 4 = 1. Position 3 would
    // show only missions 4 and 5, so the update has to change it.
    for (int32_t m = 1; m <= 5; ++m) pool(TFaction::MissionsActor, "Mission " + std::to_string(m));
    page().State.Form->ScrollPos = 3;
    page().Update();
    // Four rows a page: the page is moved back to be full.
    EXPECT_EQ(page().State.Form->ScrollPos, 1);
    // All visible titles share one slot, separated by the character A7. Position 1 counts from 0,
    // so the page begins with Mission 2, and the first image below carries that mission's hint.
    EXPECT_EQ(slot(NationalSumSlotMissions),
              "Mission 2 title\xA7Mission 3 title\xA7Mission 4 title\xA7Mission 5 title");
    EXPECT_EQ(image("GUINationalSum.imgMission1").ImageName, "MissionActiveArea.png");
    EXPECT_EQ(image("GUINationalSum.imgMission1").HintTitle, "Mission 2 hint");
    // The images outnumber the four rows, so the fifth stays blank although there are five
    // missions.
    EXPECT_EQ(image("GUINationalSum.imgMission5").ImageName, "blank");
}

TEST_F(NationalSum, AGovernmentOptionClickAdoptsAndAbandonsIt) {
    // One image name already ends in _ON and the other has no suffix. Both must come out as _OFF
    // while not adopted: Assembly_ON.png becomes Assembly_OFF.png, and Law.png becomes
    // Law_OFF.png.
    pool(NationalSumOptionsActor, "Assembly", "Assembly_ON.png");
    pool(NationalSumOptionsActor, "Census");
    page().Update();
    EXPECT_EQ(slot(NationalSumSlotOptions), "Assembly_OFF.png");
    EXPECT_EQ(slot(NationalSumSlotOptions + 1), "Law_OFF.png");
    EXPECT_EQ(slot(NationalSumSlotOptions + 2), "");
    TOrbGraphicButton& first = button("GUINationalSum.img_Faction_opt1");
    // The literal is split after each \xA7 because a hex escape takes in every hex digit that
    // follows: the A of "Assembly" would otherwise become part of the character code.
    EXPECT_EQ(first.HintTitle,
              "Assembly title\xA7"
              "Assembly text\xA7"
              "Assembly hint");
    EXPECT_FALSE(button("GUINationalSum.img_Faction_opt3").OnClick);
    // The handler redraws the slots itself, so the new picture is checked without another
    // Update(). The second click goes through the same handler and takes the option back.
    first.OnClick(first);
    EXPECT_EQ(GUIOptionBuilt(*player, NationalSumOptionsActor, "Assembly"), 1);
    EXPECT_EQ(slot(NationalSumSlotOptions), "Assembly_ON.png");
    first.OnClick(first);
    EXPECT_EQ(GUIOptionBuilt(*player, NationalSumOptionsActor, "Assembly"), 0);
    EXPECT_EQ(slot(NationalSumSlotOptions), "Assembly_OFF.png");
}

TEST_F(NationalSum, AttributesLightTheChosenLevelAndMarkKindsWithoutDefinitions) {
    auto att = std::make_unique<TFacAttribDef>();
    att->UID = 0;
    att->Kind = 20;
    att->SubType = 1;
    att->Name = "Open markets";
    att->Text = "Every port takes every ship.";
    att->ImageLarge = "Trade1_L.png";
    GameDB().FacAttribDefs->Add(std::move(att));
    // Kind and level are passed here as 2 and 1, while the slots below count the same kind as
    // index 1.
    player->Attributes.SetAttribute(2, 1);
    page().Update();
    // Kind index 1 (code 20), level 1: lit, with its hint.
    const int32_t trade = NationalSumSlotAttributes + 4 * 1;
    // Each kind takes four slots, one for each level from 0, so level 1 of this kind is at trade +
    // 1. The chosen level gets the _ON picture; level 0 of the same kind, at trade, shows the
    // unlit background.
    EXPECT_EQ(slot(trade + 1), "Trade1_L_ON.png");
    EXPECT_EQ(image("GUINationalSum.imgNationalAtbItem11").HintTitle,
              "Open markets\xA7\xA7"
              "Every port takes every ship.");
    EXPECT_EQ(slot(trade), "AttributeBack_OFF.png");
    // Kind index 0 has no definition: empty; the others the empty level.
    EXPECT_EQ(slot(NationalSumSlotAttributes), "");
    EXPECT_EQ(slot(NationalSumSlotAttributes + 4 * 11 + 3), "AttributeBack_OFF.png");
    // The control's number is the kind index followed by the level: 113 is kind 11, level 3, the
    // slot 4 * 11 + 3 checked above, and 11 is kind 1, level 1.
    EXPECT_EQ(image("GUINationalSum.imgNationalAtbItem113").HintTitle, "");
}

// ---------------------------------------------------------------------------
// The scenario background

class Background : public guitest::StackPanelWorld {
protected:
    TGUIBackground& window() {
        if (!windows->GUIBackground) windows->GUIBackground = std::make_unique<TGUIBackground>();
        return static_cast<TGUIBackground&>(*windows->GUIBackground);
    }
    static std::string caption(const char* control) {
        return label(std::string("GUIBackground.") + control).GetCaption();
    }
    static const std::string& filler() { return image("GUIBackground.imgFiller").ImageName; }
};

TEST_F(Background, TextsAndTheFillerPicture) {
    RegisterGUIWindows();
    ASSERT_TRUE(FindWindowClass("TGUIBackground"));
    // Two rules are tried at their edges. A text key of more than 10 characters is localized and a
    // shorter one shows a blank. The picture appears only while the right text has at most 5
    // characters and the storage value starts with the number 1: "12345" shows it, while "123456",
    // "", "one|1" and "2" do not.
    const struct {
        const char* left;
        const char* right;
        const char* storage;
        bool picture;
    } cases[] = {
        {"strScenIntroLeft", "strScenIntroRight", "1|0", false},
        {"strShort", "", "1|0", true},
        {"strShort", "12345", "1", true},
        {"strShort", "123456", "1", false},
        {"strShort", "", "", false},
        {"strShort", "", "one|1", false},
        {"strShort", "", "2", false},
    };
    for (const auto& c : cases) {
        game().ScenName = "strScenName";
        game().ScenBGround1 = c.left;
        game().ScenBGround2 = c.right;
        window().Form->StorageVal[0] = c.storage;
        // The window fills its texts once and then keeps them. Without this reset every case after
        // the first would still show the first one's captions.
        window().UnInit();
        window().Update();
        EXPECT_EQ(caption("lbScenName"), Localize("strScenName"));
        EXPECT_EQ(caption("lbBackgroundLeft"),
                  std::string(c.left).size() > 10 ? Localize(c.left) : " ")
            << c.left;
        EXPECT_EQ(caption("lbBackgroundRight"),
                  std::string(c.right).size() > 10 ? Localize(c.right) : " ")
            << c.right;
        EXPECT_EQ(filler() != "blank", c.picture) << c.right << " " << c.storage;
    }
    // Filled once a game: a second opening keeps the texts.
    game().ScenBGround1 = "strAnotherLongKey";
    window().Update();
    // Still the blank left by the last case's "strShort", although the new key is long enough to
    // be shown.
    EXPECT_EQ(caption("lbBackgroundLeft"), " ");
    // A game loaded: the registry's reset fills it again at the next opening.
    Settings().inoHasORBComponents = 2;
    // Resets the windows through the registry, as opposed to the direct UnInit() in the loop
    // above.
    windows->UnInitDynComponents();
    EXPECT_FALSE(window().Initialised);
    window().Update();
    EXPECT_EQ(caption("lbBackgroundLeft"), Localize("strAnotherLongKey"));
}

// ---------------------------------------------------------------------------
// The history window

class History : public guitest::StackPanelWorld {
protected:
    // With turn 12 current, the ten bars reach back to turn 3, so none of them falls before the
    // first turn.
    History() {
        player = faction(forcestest::Keshan);
        game().FirstTurn = 1;
        game().Turn = 12;
    }
    TGUIHistory& window() {
        if (!windows->GUIHistory) windows->GUIHistory = std::make_unique<TGUIHistory>();
        return static_cast<TGUIHistory&>(*windows->GUIHistory);
    }
    void record(TFaction* f, int32_t series, int32_t turn, int32_t value) {
        f->History.SetOverTurnsData(series, turn, true, value);
    }
    // k counts turns back from the current one: 0 is the current turn, and with turn 12 current, 8
    // is turn 4.
    static std::string caption(const std::string& control, int32_t k) {
        return label("GUIHistory." + control + std::to_string(k)).GetCaption();
    }
    static const std::string& bar(int32_t k) {
        return image("GUIHistory.imgTurn" + std::to_string(k)).ImageName;
    }
    static TOrbImage& flag(int32_t k) {
        return image("GUIHistory.imgNationFlag" + std::to_string(k));
    }

    TFaction* player = nullptr;
};

TEST_F(History, BarsOfTheLastTenTurns) {
    RegisterGUIWindows();
    ASSERT_TRUE(FindWindowClass("TGUIHistory"));
    window().Statistic = 1104;
    // Turn t gets 10 * (t - 2), so turn 3 holds 10 and turn 12 holds 100, the largest value,
    // against which the bars are scaled.
    for (int32_t t = 3; t <= 12; ++t) record(player, 1104, t, 10 * (t - 2));
    // Replaces the 20 just recorded for turn 4, which is bar 8 (12 - 8 = 4).
    record(player, 1104, 4, -40);
    window();
    GameStates().SetHistory(true);
    EXPECT_EQ(caption("lbValue", 0), "100");
    EXPECT_EQ(caption("lbTurn", 0), "Current");
    EXPECT_EQ(caption("lbTurn", 3), Localize("strTurn") + "-3");
    // The largest value gives d = 500, and (500 + 10) div 25 = 20. The quotient times 25 names the
    // picture, so bars come in steps of 25.
    EXPECT_EQ(bar(0), "HistoryBar500.png");
    // 90 of 100: d = 450, (450 + 10) div 25 = 18.
    EXPECT_EQ(bar(1), "HistoryBar450.png");
    // -40 of 100: d = -200, (-200 + 10) div 25 = -7: a negative bar.
    EXPECT_EQ(bar(8), "HistoryBar-175.png");
    EXPECT_EQ(label("GUIHistory.lbStatTitle").GetCaption(), Localize("$strGUIHistoryTitle1104"));
    // A value near the 32-bit limit computes in 64 bits.
    EXPECT_EQ(TGUIHistory::BarImage(2147483000, 2147483000), "HistoryBar500.png");
    // All values 0: every bar the empty one.
    EXPECT_EQ(TGUIHistory::BarImage(0, 1), "HistoryBar0.png");
    // Every value below 0: drawn against the largest cost, the bars stay
    // within the pictures (d = -500 at the longest, (-500 + 10) div 25 =
    // -19).
    for (int32_t t = 3; t <= 12; ++t) record(player, 1104, t, -4 * t);
    window().Show();
    // Integer division drops the fraction towards zero: -490 / 25 is -19.6 and becomes -19, so the
    // longest negative bar is -475 and not -500.
    EXPECT_EQ(bar(0), "HistoryBar-475.png");
    // -12 of -48: d = -125, (-125 + 10) div 25 = -4.
    EXPECT_EQ(bar(9), "HistoryBar-100.png");
}

TEST_F(History, TheFirstTurnsRepeatTheFirstTurnsValue) {
    game().Turn = 1;
    // No statistic is chosen in this test, so the value goes into the series the window starts
    // with.
    record(player, 1700, 1, 7);
    window();
    GameStates().SetHistory(true);
    // With turn 1 both first and current, every bar but the first would lie before the game began.
    // All are held at turn 1, so each repeats its value, label and full bar (7 of 7).
    for (int32_t k = 0; k < TGUIHistory::Turns; ++k) {
        EXPECT_EQ(caption("lbValue", k), "7") << k;
        EXPECT_EQ(caption("lbTurn", k), "Current") << k;
        EXPECT_EQ(bar(k), "HistoryBar500.png") << k;
    }
}

TEST_F(History, TypeButtonsFlagsAndASecondGame) {
    window();
    // No other faction has power: only the player's flag.
    GameStates().SetHistory(true);
    // The flag's Tag carries the faction's UID, which the click handler reads to choose whose
    // history is shown.
    EXPECT_EQ(flag(1).Tag, player->GetUID());
    EXPECT_EQ(flag(1).ImageName, player->GetBottomLeftBannerImage());
    EXPECT_EQ(flag(2).ImageName, "blank");
    EXPECT_FALSE(flag(2).OnClick);
    // A type button: its series, sign dropped.
    TOrbGraphicButton& sum = button("GUIHistory.btnHistory3");
    sum.OnClick(sum);
    EXPECT_EQ(window().Statistic, TGUIHistory::SumStatistic);
    record(player, 1708, 12, 3);
    record(player, 1709, 12, 4);
    window().Show();
    // The sum statistic adds the two series recorded above for the current turn: 3 + 4 = 7.
    EXPECT_EQ(caption("lbValue", 0), "7");
    // A flag naming no faction is ignored.
    flag(1).Tag = 99;
    flag(1).OnClick(flag(1));
    EXPECT_EQ(window().ShownFactionUID, player->GetUID());
    // Reopened: the player's faction again, the last statistic kept.
    window().ShownFactionUID = faction(forcestest::Orvali)->GetUID();
    GameStates().SetHistory(false);
    GameStates().SetHistory(true);
    EXPECT_EQ(window().ShownFactionUID, player->GetUID());
    EXPECT_EQ(window().Statistic, TGUIHistory::SumStatistic);
}

// ---------------------------------------------------------------------------
// The colonial window

class ColonialWin : public guitest::StackPanelWorld {
protected:
    ColonialWin() {
        Settings().rulColonialMode = 2;
        player = faction(forcestest::Keshan);
    }
    // Builds the window on first use and keeps it in the registry, so a test can prepare the form
    // or the pool before the first call.
    TGUIColonialWin& window() {
        if (!windows->GUIColonialWin) windows->GUIColonialWin = std::make_unique<TGUIColonialWin>();
        return static_cast<TGUIColonialWin&>(*windows->GUIColonialWin);
    }
    // Adds one option to the player's pool. IntsA[1] is the number of choices: with 1 a click
    // adopts the option at once, with 2 it goes to the multi-choice window.
    void option(int32_t n, int32_t choices = 1) {
        TActorPoolRec r;
        ClearActorPoolRec(r);
        r.IntsA[0] = 1;
        r.IntsA[1] = choices;
        const std::string name = "Post " + std::to_string(n);
        r.TextsA = {"Post.png", name + " title", name + " text", name + " hint"};
        r.TextE = name;
        player->SetActorPoolRec(TGUIColonialWin::OptionsActor, r);
    }
    // Slots count from 0 but rows from 1, so slot(0) is the picture of row(1).
    static const std::string& slot(int32_t k) {
        return DataSet().Get(TGUIColonialWin::SlotOptions + k);
    }
    static TOrbGraphicButton& row(int32_t k) {
        return button("GUIColonialWin.img_Col_Option" + std::to_string(k));
    }
    TFaction* player = nullptr;
};

TEST_F(ColonialWin, FewerOptionsThanRowsAndTheArrowsAtTheEnds) {
    RegisterGUIWindows();
    ASSERT_TRUE(FindWindowClass("TGUIColonialWin"));
    option(1);
    option(2);
    window();
    GameStates().ToState(stWMCols);
    EXPECT_EQ(window().OptionRows, 4);
    EXPECT_EQ(slot(0), "Post_OFF.png");
    EXPECT_EQ(slot(2), "blank");
    EXPECT_FALSE(row(3).OnClick);
    // The Tag is the option's position counted from 0, so row 2 carries 1.
    EXPECT_EQ(row(2).Tag, 1);
    // A click adopts the option; its picture lights.
    row(1).OnClick(row(1));
    EXPECT_EQ(GUIOptionBuilt(*player, TGUIColonialWin::OptionsActor, "Post 1"), 1);
    EXPECT_EQ(slot(0), "Post_ON.png");

    // Six options: clicks on the right arrow past the last page do not
    // pile up, so one click on the left arrow moves back at once.
    for (int32_t n = 3; n <= 6; ++n) option(n);
    TOrbGraphicButton& right = button("GUIColonialWin.btnProdOptionRight");
    TOrbGraphicButton& left = button("GUIColonialWin.btnProdOptionLeft");
    // Six options on four rows leave 6 - 4 = 2 as the last first option. Five clicks must stop
    // there; if they were counted on to 5, one click left would give 4 instead of 1.
    for (int i = 0; i < 5; ++i) right.OnClick(right);
    EXPECT_EQ(window().FirstOption, 2);
    left.OnClick(left);
    EXPECT_EQ(window().FirstOption, 1);
    // The first row now shows the option at position 1, which is Post 2.
    EXPECT_EQ(row(1).HintTitle, "Post 2 title\xA7Post 2 text\xA7Post 2 hint");
}

TEST_F(ColonialWin, TwoChoicesOpenTheMultiChoiceWindow) {
    Settings().inoMultiChoiceGUI = true;
    windows->GUIMultiChoiceWin = std::make_unique<TGUIMultiChoiceWin>();
    option(1, 2);
    window().Update();
    row(1).OnClick(row(1));
    // Nothing is adopted yet: the click only hands the options' actor to the multi-choice window.
    EXPECT_EQ(GUIOptionBuilt(*player, TGUIColonialWin::OptionsActor, "Post 1"), 0);
    EXPECT_EQ(static_cast<TGUIMultiChoiceWin&>(*windows->GUIMultiChoiceWin).ActorUID,
              TGUIColonialWin::OptionsActor);
}

TEST_F(ColonialWin, AlertsScrollAtMostTheirRowsAndStatButtonsOnlyLookPressed) {
    window().Update();
    // More calls than there are rows, so the position has to stop at its limit, AlertRows.
    for (int i = 0; i < 10; ++i) window().OnAlertsScrollDown();
    EXPECT_EQ(window().FirstAlert, window().AlertRows);
    // No area in the player's sphere: every row is empty.
    EXPECT_EQ(label("GUIColonialWin.lb_Col_AlertArea_Row1").GetCaption(), "");
    EXPECT_EQ(button("GUIColonialWin.btn_Col_Alert3_Row1").DefaultImage, "LineSupport16.bmp");
    window().SelectStatMode(3);
    EXPECT_EQ(button("GUIColonialWin.btn_Col_Stat3").ForcedState, 2);
    // Choosing another button releases the one before: forced state 2 is the pressed look, and 0
    // gives the button its normal look back.
    window().SelectStatMode(5);
    EXPECT_EQ(button("GUIColonialWin.btn_Col_Stat3").ForcedState, 0);
    EXPECT_EQ(button("GUIColonialWin.btn_Col_Stat5").ForcedState, 2);
}

TEST_F(ColonialWin, AStorageValueThatIsNoNumberGivesNoRows) {
    // Set before the first window() call, so the window never sees the form's usual value.
    form("GUIColonialWin").StorageVal[0] = "four";
    option(1);
    window().Update();
    EXPECT_EQ(window().OptionRows, 0);
    // The option is still counted; only the rows to show it are missing, so no button gets a
    // handler.
    EXPECT_EQ(window().OptionCount, 1);
    EXPECT_FALSE(row(1).OnClick);
}

TEST_F(ColonialWin, ASecondGameDropsTheFirstGamesOptionPositions) {
    option(1);
    option(2);
    window().Update();
    // Makes sure there are positions to drop, as the check for an empty list below would otherwise
    // prove nothing.
    ASSERT_EQ(window().OptionIndexes.size(), 2u);
    windows->UnInitDynComponents();
    // The positions refer to the first game's pool. Kept into a second game, they could point at
    // other options or past the end of its pool.
    EXPECT_TRUE(window().OptionIndexes.empty());
    EXPECT_EQ(window().OptionCount, 0);
}

}  // namespace
