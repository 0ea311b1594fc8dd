// The sortable lists and the population window on the committed advanced
// demo game, as the Keshan player loads it: what a player meets there (a
// host with League turncoats in it, lone wardens, an empty camp, the
// court's two reforms, the khan's faith) is what the windows were built
// for, so the windows read it from the game file and not from stacks a
// test makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DemoPanelsWorld.h"
#include "ListTexts.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UReligions.h"
#include "gui/UGUIForcesList.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "gui/UGUIPopulation.h"
#include "gui/UGUIUnitsList.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbDataSet.h"

namespace {

constexpr int32_t adlOldStones = 2;

class AdvancedDemoLists : public guitest::DemoPanelsWorld {
protected:
    AdvancedDemoLists() {
        EXPECT_TRUE(
            game->OnLoadGame_FilePicked(tmp / "Zyv/Saves/DemoAdvanced/DemoAdvanced~KSH.trn"));
        player = game->PlayerFaction;
        Settings().inoHasORBComponents = 2;
        Settings().inoArmyOutlinerDefined = false;
        guitest::LoadListTexts();
        log.clear();
    }
    TGUIUnitsList& units() { return window<TGUIUnitsList>(&TOrbComponentManager::GUIUnitsList); }
    TGUIForcesList& forces() {
        return window<TGUIForcesList>(&TOrbComponentManager::GUIForcesList);
    }
    TGUIPopulation& population() {
        return window<TGUIPopulation>(&TOrbComponentManager::GUIPopulation);
    }
    // The rows' own units and stacks, as the lists built them.
    std::vector<const TUnit*> unitRows() {
        std::vector<const TUnit*> out;
        for (const TGUISortRow& r : units().Rows)
            for (int32_t i = 0; i < player->GroupCount(); ++i)
                if (const TUnit* u = player->GetGroup(i)->GetUnitByUID(r.UnitUID, true))
                    out.push_back(u);
        return out;
    }
    const TGroup* named(const std::string& name) const {
        for (int32_t i = 0; i < player->GroupCount(); ++i)
            if (player->GetGroup(i)->GetName() == name) return player->GetGroup(i);
        return nullptr;
    }
    static bool leadersOnly(const TUnit& u) {
        for (int32_t e = 0; e < u.Count(); ++e)
            if (!u.Get(e)->IsLeader()) return false;
        return u.Count() > 0;
    }
    static void click(TOrbDxComponent& w) {
        if (auto* b = dynamic_cast<TOrbGraphicButton*>(&w); b && b->TwoStates)
            b->Checked = !b->Checked;
        w.OnClick(w);
    }
    static std::string column(const std::string& form, const char* control, int32_t rows = 14) {
        std::string out;
        for (int32_t n = 1; n <= rows; ++n)
            out += label(form + "." + control + std::to_string(n)).Caption + "|";
        return out;
    }
};

TEST_F(AdvancedDemoLists, TheUnitsListShowsTwoNationsAndLoneLeaders) {
    ASSERT_NE(player, nullptr);
    units().Update();
    ASSERT_EQ(units().NationTags, (std::vector<std::string>{"KSH", "ORV"}));
    // The League's flag lists the marines who went over to the khan, in
    // the turncoats' host, and nothing else.
    click(button("GUIUnitsList.btnFlag2"));
    const std::vector<const TUnit*> turncoats = unitRows();
    ASSERT_EQ(turncoats.size(), 1u);
    const TGroup* host = named("Turncoat Host");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(turncoats[0]->GetGroup(), host);
    EXPECT_GE(host->Count(), 3);
    click(button("GUIUnitsList.btnFlag2"));

    // The leaders' filter lists the lone wardens among the led units;
    // they use no supplies: no autonomy, last by autonomy in either
    // direction.
    TOrbGraphicButton& leaders = button("GUIUnitsList.btnFilterNoLeader");
    click(leaders);
    size_t lone = 0;
    for (const TUnit* u : unitRows()) lone += leadersOnly(*u) ? 1 : 0;
    EXPECT_GE(lone, 3u);
    click(leaders);
    click(button("GUIUnitsList.btnHeadAutonomy"));
    for (bool again : {false, true}) {
        if (again) click(button("GUIUnitsList.btnHeadAutonomy"));
        ASSERT_GT(units().Rows.size(), lone);
        for (size_t i = units().Rows.size() - lone; i < units().Rows.size(); ++i)
            EXPECT_TRUE(units().Rows[i].MissingKeys & (1u << 7)) << i << " again " << again;
    }
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(AdvancedDemoLists, TheForcesListShowsLeadersOnlyStacksWithoutASizeSymbol) {
    ASSERT_NE(player, nullptr);
    forces().Update();
    const auto rowOf = [&](const TGroup* g) -> const TGUISortRow* {
        for (const TGUISortRow& r : forces().Rows)
            if (r.GroupUID == g->UID) return &r;
        return nullptr;
    };
    // A lone warden's row shows no size symbol; the turncoats' host shows
    // its own.
    const auto symbolOf = [&](const TGroup* g) {
        const TGUISortRow* r = rowOf(g);
        const int32_t at = static_cast<int32_t>(r - forces().Rows.data());
        forces().ScrollUp(static_cast<int32_t>(forces().Rows.size()));
        forces().ScrollDown(at);
        return image("GUIForcesList.imgFacTagBack" + std::to_string(at - forces().ScrollPos() + 1))
            .ImageName;
    };
    const TGroup* warden = nullptr;
    // (An empty stack is never in a game file: a faction's read drops it.)
    for (int32_t i = 0; i < player->GroupCount() && !warden; ++i)
        if (const TGroup* g = player->GetGroup(i); g->Count() == 1 && leadersOnly(*g->Get(0)))
            warden = g;
    ASSERT_NE(warden, nullptr);
    EXPECT_EQ(symbolOf(warden), " ");
    const TGroup* host = named("Turncoat Host");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(symbolOf(host), "Counter_NATOsize48x12_" + std::to_string(host->GetNatoSizeClass()));
}

TEST_F(AdvancedDemoLists, ThePopulationWindowShowsTheCourtsReformsAndTheStateFaith) {
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetStateReligion(), adlOldStones);
    const TReligion* faith = GameDB().Religions ? GameDB().Religions->At(adlOldStones) : nullptr;
    ASSERT_NE(faith, nullptr);
    Settings().inoMultiChoiceGUI = true;
    windows->GUIMultiChoiceWin = std::make_unique<TGUIMultiChoiceWin>();
    auto& chooser = static_cast<TGUIMultiChoiceWin&>(*windows->GUIMultiChoiceWin);
    population();
    GameStates().ToState(stPopulation);
    ASSERT_TRUE(GameStates().IsPopulation());
    EXPECT_EQ(button("GUIPopulation.imgRgnLstColHead26").HintTitle,
              "State religion share\xA7" + faith->Name);
    // Yurtfield, the khan's seat, holds the state's faith at 70.
    bool seat = false;
    for (const TGuiPopItem& r : population().PopList.Items)
        if (r.RegionUID == 8) {
            seat = true;
            EXPECT_EQ(r.Cell(26), "70");
        }
    EXPECT_TRUE(seat);

    ASSERT_EQ(population().ReformCount, 2);
    TOrbImage& serfdom = image("GUIPopulation.imgReformItem1");
    TOrbImage& charter = image("GUIPopulation.imgReformItem2");
    EXPECT_EQ(serfdom.ImageName, "GUIPopulationReformSerfdom_OFF.png");
    EXPECT_EQ(charter.ImageName, "GUIPopulationReformCharter_OFF.png");
    const auto built = [&](const char* name) {
        return player->GetComplexActor(PopReformActor, name, "NULL").Count();
    };
    // One choice: the click enacts it.
    serfdom.OnClick(serfdom);
    EXPECT_EQ(built("Serfdom"), 1);
    EXPECT_EQ(serfdom.ImageName, "GUIPopulationReformSerfdom_ON.png");
    // Two choices: the multi-choice window asks first.
    charter.OnClick(charter);
    EXPECT_EQ(built("Charter"), 0);
    ASSERT_TRUE(GameStates().IsMultiChEvt());
    EXPECT_EQ(chooser.ActorName, "Charter");
    chooser.OnClickChoice(&button("GUIMultiChoiceWin.btnChoice2"));
    EXPECT_EQ(built("Charter"), 2);
    EXPECT_EQ(charter.ImageName, "GUIPopulationReformCharter_ON.png");
}

}  // namespace
