// The air battle report on the demo form: six groups of at most 30 planes,
// each on its faction's colour with its hint, blank slots after the last,
// the title's region and day, a message without its report text, and
// region, faction and model UIDs that name nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "factionmods/UComplexReport.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UFileParser.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gui/GuiWorld.h"
#include "gui/UGUIAirBattle.h"
#include "gui/UGUIControls.h"

namespace {

using guitest::GuiWorld;

constexpr uint32_t abRed = 0xFF2020B0u;

// A plane entry as the report lists it.
std::string abPlane(int32_t model, const std::string& name, int32_t factionDef) {
    return std::to_string(model) + "|" + name + "|2|4|55|0|" + std::to_string(factionDef) +
           "|PH1|PH2";
}
// A list text of n planes.
std::string abList(int32_t n, int32_t model, int32_t factionDef) {
    std::string t = "#SU#";
    for (int32_t i = 1; i <= n; ++i)
        t += abPlane(model, "Kite " + std::to_string(i), factionDef) + "#SU#";
    return t;
}

struct AirWorld : GuiWorld {
    TGUIAirBattle* window = nullptr;

    AirWorld() {
        regions({"Kettle", "Marsh"});
        auto def = std::make_unique<TFactionDef>();
        def->UID = 0;
        def->FactionTag = "KSH";
        def->Color = abRed;
        FactionDefs().Add(std::move(def));
        auto kite = std::make_unique<TModel>();
        kite->UID = 0;
        kite->Name = "Fire Kites";
        kite->ImageID = "KeshanFireKites.png";
        Models().Add(std::move(kite));
        TFileParser::AddParseVar("strGUIab_AirBattleTitle", "over \xA4 on day \xA4");
        TFileParser::AddParseVar("strGUIab_HintStartPlane", "\xA4 h\xA4 c\xA4 x\xA4");
        window = &put<TGUIAirBattle>(&TOrbComponentManager::GUIAirBattle);
    }

    // A message of the day holding the text, opened as the message windows
    // open it.
    void open(const std::string& text, int32_t day = 5) {
        TGameEvent e;
        e.Kind = 200;
        e.Value3 = day;
        e.Detail = text;
        sim->SelMessage = std::make_shared<const TGameEvent>(e);
        GameStates().SetAirBattle(false);
        GameStates().SetAirBattle(true);
    }
    // What a slot's image shows ("(missing)" without the widget).
    struct TShown {
        std::string ImageName = "(missing)";
        uint32_t ImageColor = 0;
        std::string HintTitle;
        bool Visible = false;
    };
    static TShown image(const std::string& control) {
        const TOrbImage* i = GUIImage("GUIAirBattle." + control);
        return i ? TShown{i->ImageName, i->ImageColor, i->HintTitle, i->Visible} : TShown{};
    }
};

// Each group shows its first 30 planes at most; a group without planes
// and the slots after the last plane are blank.
TEST(GUIAirBattle, EachGroupShowsItsFirstThirtyPlanes) {
    AirWorld w;
    TComplexReport r;
    r.Values[0] = 1;
    r.Texts[2] = abList(34, 0, 0);  // own, at start
    r.Texts[5] = abList(2, 0, 0);   // opposing, after the rounds
    w.open(r.Serialize());
    EXPECT_EQ(GuiWorld::caption("GUIAirBattle.lbAirBattleTitle"), "over Marsh on day 5");
    EXPECT_EQ(GuiWorld::caption("GUIAirBattle.lbStartSide1Title"), "strGUIab_InitialOwn");
    EXPECT_EQ(GuiWorld::caption("GUIAirBattle.lbEndSide2Title"), "strGUIab_NonAbortOpp");
    const struct {
        const char* group;
        int32_t slot;
        const char* plane;
    } cases[] = {
        {"Side1Start", 1, "KeshanFireKites.png"},
        {"Side1Start", 30, "KeshanFireKites.png"},
        {"Side2Insert", 2, "KeshanFireKites.png"},
        {"Side2Insert", 3, "blank"},
        {"Side2Start", 1, "blank"},
        {"Side1End", 30, "blank"},
    };
    for (const auto& c : cases) {
        const std::string n = std::to_string(c.slot);
        SCOPED_TRACE(std::string(c.group) + n);
        const AirWorld::TShown back = AirWorld::image(std::string("imgBack") + c.group + n);
        const AirWorld::TShown plane = AirWorld::image(std::string("img") + c.group + n);
        EXPECT_EQ(plane.ImageName, c.plane);
        const bool filled = std::string(c.plane) != "blank";
        EXPECT_EQ(back.ImageName, filled ? "symbol_Back26x15.png" : "blank");
        EXPECT_EQ(back.ImageColor, filled ? abRed : 0u);
        // The module's "blank" may draw: an empty slot is hidden.
        EXPECT_EQ(back.Visible, filled);
        EXPECT_EQ(plane.Visible, filled);
    }
    EXPECT_EQ(AirWorld::image("imgSide1Start30").HintTitle, "Kite 30 h4 c55 x2");
    EXPECT_EQ(AirWorld::image("imgSide2Insert3").HintTitle, "");
    auto* event = GUIButton("GUIAirBattle.btDynEventReport");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->DefaultImage, "CbtEvtAirBattle.png");
    EXPECT_EQ(event->DisaImage, "CbtEvtAirBattle.png");

    // A later opening refills: the 34 planes are gone.
    w.open(TComplexReport().Serialize());
    EXPECT_EQ(AirWorld::image("imgSide1Start1").ImageName, "blank");
}

// A message without its report text: every slot blank and the title names
// region 0. UIDs of the text that name nothing (region, faction, model)
// give no name, no colour and no picture.
TEST(GUIAirBattle, AMissingTextAndUIDsOutOfRangeNameNothing) {
    AirWorld w;
    w.open("");
    EXPECT_EQ(GuiWorld::caption("GUIAirBattle.lbAirBattleTitle"), "over Kettle on day 5");
    EXPECT_EQ(AirWorld::image("imgSide1Start1").ImageName, "blank");
    EXPECT_EQ(AirWorld::image("imgBackSide2End30").ImageName, "blank");

    TComplexReport r;
    r.Values[0] = 40;
    r.Texts[2] = "#SU#" + abPlane(7, "Stray", 9) + "#SU#" + abPlane(-4, "Ghost", -1) + "#SU#";
    w.open(r.Serialize(), 2);
    EXPECT_EQ(GuiWorld::caption("GUIAirBattle.lbAirBattleTitle"), "over  on day 2");
    for (const char* n : {"1", "2"}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(AirWorld::image(std::string("imgBackSide1Start") + n).ImageName,
                  "symbol_Back26x15.png");
        EXPECT_EQ(AirWorld::image(std::string("imgBackSide1Start") + n).ImageColor, 0u);
        EXPECT_EQ(AirWorld::image(std::string("imgSide1Start") + n).ImageName, "blank");
        EXPECT_FALSE(AirWorld::image(std::string("imgSide1Start") + n).Visible);
    }
    EXPECT_EQ(AirWorld::image("imgSide1Start1").HintTitle, "Stray h4 c55 x2");
    // Looked up without a word: no index message, no missing widget.
    EXPECT_EQ(w.countLines("out of range"), 0);
    EXPECT_EQ(w.countLines("is missing."), 0);

    // Without a message nothing changes.
    w.sim->SelMessage.reset();
    w.window->Update();
    EXPECT_EQ(GuiWorld::caption("GUIAirBattle.lbAirBattleTitle"), "over  on day 2");
}

}  // namespace
