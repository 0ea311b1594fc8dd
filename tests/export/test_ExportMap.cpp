#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "export/NamedPictures.h"
#include "export/UExportMilitary.h"
#include "export/UGameSimExport.h"
#include "forces/ForcesWorld.h"
#include "forces/UUnit.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UHostConsole.h"
#include "shell/NullCanvas.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"

using namespace forcestest;
using namespace TGameSimExport;

namespace {

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

class ExportMap : public ForcesWorld {
protected:
    ExportMap() {
        // No string table is read: each text is its key.
        game().PlayerFaction = faction(Keshan);
    }
    TGroup* stack(int32_t factionUID, int32_t region, const std::string& name, int32_t x,
                  int32_t y) {
        TGroup* g = group(factionUID, region, name);
        unitOf(g, {FieldCommander, LineInfantry});
        g->StartX = g->EndX = x;
        g->StartY = g->EndY = y;
        return g;
    }
    TRenderInfos view;
    TListThings things{"frame"};
    TExportMapFrame frame{game(), view, things};
};

// What the player learns of a stack by how well the player's faction sees
// it: the player's own stack at full knowledge, a foreign stack under fog
// of war (level 0: no theater gives a margin of 0) by its generic name,
// with its leader's rank in place of the name.
TEST_F(ExportMap, HintsByWhatThePlayerKnows) {
    TGroup* own = stack(Keshan, 3, "Khan's Host", 100, 100);
    TGroup* foreign = stack(Orvali, 4, "Reed Guard", 300, 100);
    struct Case {
        const char* what;
        TGroup* group;
        bool fog;
        bool nameShown;
        // The rich builder writes the detection line from level 1 on, the
        // plain one its hide value at every level.
        bool richHideLine;
    };
    const Case cases[] = {
        {"own, fog on", own, true, true, true},
        {"foreign, no fog", foreign, false, true, true},
        {"foreign, level 0", foreign, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().FoWActivated = c.fog;
        for (bool rich : {true, false}) {
            std::vector<std::string> lines;
            if (rich)
                GetGroupHintLines(game(), *c.group, nullptr, lines);
            else
                GetGroupHintLinesPlain(game(), *c.group, nullptr, lines);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0].find(c.group->GetName()) != std::string::npos, c.nameShown) << rich;
            EXPECT_TRUE(anyLineHas(lines, "strLedBy")) << rich;
            EXPECT_EQ(anyLineHas(lines, "strHideValue"), rich ? c.richHideLine : true) << rich;
        }
    }
}

// The stacks listed with the described one are each judged by what the
// player knows of them: a foreign stack beside the player's selected stack
// stays unnamed under fog of war, in both builders.
TEST_F(ExportMap, AListedForeignStackIsJudgedByItsOwnLevel) {
    Settings().FoWActivated = true;
    TGroup* own = stack(Keshan, 3, "Khan's Host", 100, 100);
    TGroup* foreign = stack(Orvali, 3, "Reed Guard", 100, 100);
    TGroup* other = stack(Keshan, 3, "Second Host", 100, 100);
    game().SelGroup = own;
    TListGroups with;
    with.Add(own);
    with.Add(foreign);
    with.Add(other);
    for (bool rich : {true, false}) {
        std::vector<std::string> lines;
        // Hovering the foreign stack beside the selected one describes the
        // selected one.
        if (rich)
            GetGroupHintLines(game(), *foreign, &with, lines);
        else
            GetGroupHintLinesPlain(game(), *foreign, &with, lines);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find("Khan's Host"), std::string::npos) << rich;
        EXPECT_TRUE(anyLineHas(lines, "strAlsoHere")) << rich;
        EXPECT_TRUE(anyLineHas(lines, "Second Host")) << rich;
        EXPECT_FALSE(anyLineHas(lines, "Reed Guard")) << rich;
    }
    // Without a list, or a list of the described stack alone: no block.
    TListGroups alone;
    alone.Add(own);
    std::vector<std::string> lines;
    GetGroupHintLinesPlain(game(), *own, &alone, lines);
    EXPECT_FALSE(anyLineHas(lines, "strAlsoHere"));
    // Without a player faction the lines stay as they were.
    game().PlayerFaction = nullptr;
    lines = {"kept"};
    GetGroupHintLines(game(), *own, &with, lines);
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST_F(ExportMap, ForeignStacksShowOneIndicatorOwnUpToSix) {
    TGroup* own = stack(Keshan, 3, "Khan's Host", 100, 100);
    TGroup* foreign = stack(Orvali, 4, "Reed Guard", 300, 100);
    for (TGroup* g : {own, foreign}) {
        g->Trench = 1;
        g->InterceptFactionUID = 1;
        for (int32_t order : {1, 7, 8, 13, 29, 32}) g->SpecOrders.Add(order);
        g->SpecOrderCacheValid = false;
    }
    const std::vector<std::string> mine = GroupIndicatorPictures(game(), *own);
    ASSERT_EQ(mine.size(), 6u);
    EXPECT_EQ(mine[0], "GrpInd_Defensive_3D.png");
    EXPECT_EQ(mine[1], "GrpInd_Entrench_3D.png");
    EXPECT_EQ(GroupIndicatorPictures(game(), *foreign),
              std::vector<std::string>{"GrpInd_Entrench_3D.png"});
    game().SeeAll = true;
    EXPECT_EQ(GroupIndicatorPictures(game(), *foreign).size(), 6u);
}

TEST_F(ExportMap, TheAutoUpdateFixesOrdersOnlyWhileTheHostIsIdle) {
    TGroup* g = stack(Keshan, 3, "Khan's Host", 100, 100);
    g->Get(0)->Activation = 0;
    ASSERT_FALSE(g->IsActivated());
    g->Posture = 0;
    // Not this group's frame: nothing.
    game().GroupAutoUpdate(*g, false, 1 - g->UID, false);
    EXPECT_EQ(g->Posture, 0);
    // Its frame while a turn is resolved: nothing either.
    game().GroupAutoUpdate(*g, false, 100 - g->UID % 100, true);
    EXPECT_EQ(g->Posture, 0);
    // Its frame while the host is idle: made defensive.
    game().GroupAutoUpdate(*g, false, 100 - g->UID % 100, false);
    EXPECT_EQ(g->Posture, 1);
}

// Nine fleet slots per sea region with slots: a faction keeps its slot,
// a tenth faction takes the last one. The slots are kept beside the game;
// the region definitions stay as they were read.
TEST_F(ExportMap, FleetSlotsKeepTheirOwnersAndATenthFactionTakesSlotEight) {
    for (int32_t f = 0; f < 9; ++f) EXPECT_EQ(game().ClaimFleetSlot(6, 100 + f), f);
    EXPECT_EQ(game().ClaimFleetSlot(6, 103), 3);
    EXPECT_EQ(game().ClaimFleetSlot(6, 200), 8);
    EXPECT_EQ(game().FleetSlotOwners[6][8], 200);
}

// The map places the stacks in drawing order, and between the days of a
// turn: a fleet it places in a trade box claims a place in the map's own
// table, and the places the phases claimed stay as they were (a turn
// resolved behind a window stores the places background hosting stores).
TEST_F(ExportMap, TheMapsFleetPlacesLeaveThePhasesClaimsAlone) {
    Settings().FoWActivated = false;
    GameStates().ToState(stMilitary);
    TRegionDef* box = RegionDefs().At(6);
    box->IsMarket = true;
    box->DisplayCoos.Clear();
    for (int32_t i = 0; i < 9; ++i) box->DisplayCoos.AddXYZ(1000 + 10 * i, 500, 0);
    TGroup* fleet = group(Keshan, 6, "Salt Fleet");
    unitOf(fleet, {MerchantTransport, MerchantTransport}, -1);
    ASSERT_EQ(fleet->GetKind(), 2);
    fleet->StartX = fleet->EndX = fleet->StartY = fleet->EndY = -1;
    const std::array<int32_t, 9> phases{Orvali, Tamrik, -1, -1, -1, -1, -1, -1, -1};
    game().FleetSlotOwners[6] = phases;
    game().VisibleRegions = {6};
    // Every frame of a round, so that the stack's own position update runs.
    for (int32_t frameCount = 0; frameCount < 100; ++frameCount) {
        things.Clear();
        view.FrameCount = frameCount;
        ExportMilitary(frame);
    }
    EXPECT_EQ(game().FleetSlotOwners[6], phases);
    ASSERT_TRUE(game().MapFleetSlotOwners.count(6));
    EXPECT_EQ(game().MapFleetSlotOwners[6][0], Keshan) << "the map's first free place";
    EXPECT_EQ(fleet->GetMapStart().X, 1000);
    // Outside the map's placing, a claim is the phases' again.
    EXPECT_EQ(game().ClaimFleetSlot(6, Keshan), 2);
    EXPECT_EQ(game().FleetSlotOwners[6][2], Keshan);
}

// The display list is built again only when one of its inputs changed, and
// follows each input written directly.
TEST_F(ExportMap, TheDisplayListFollowsEachInput) {
    TFaction* f = faction(Keshan);
    TGroup* a = stack(Keshan, 3, "A", 100, 100);
    TGroup* b = stack(Keshan, 3, "B", 105, 100);
    f->RefreshDisplayGroups(nullptr, true);
    const int32_t builds = f->DisplayBuilds;
    f->RefreshDisplayGroups(nullptr, true);
    EXPECT_EQ(f->DisplayBuilds, builds) << "nothing changed";
    EXPECT_EQ(f->DisplayGroups.Count(), 1);
    struct Step {
        const char* what;
        std::function<void()> change;
        int32_t shown;
    };
    TGroup* c = nullptr;
    const Step steps[] = {
        {"a stack moves away", [&] { b->StartX = 400; }, 2},
        {"a stack appears", [&] { c = stack(Keshan, 5, "C", 600, 100); }, 3},
        {"the selection", [&] { game().SelGroup = a; }, 3},
        {"a stack dies", [&] { f->KillGroup(c, false); }, 2},
        {"a stack enters the fort", [&] { b->InStructure = 1; }, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int32_t before = f->DisplayBuilds;
        s.change();
        f->RefreshDisplayGroups(game().SelGroup, true);
        EXPECT_EQ(f->DisplayBuilds, before + 1);
        EXPECT_EQ(f->DisplayGroups.Count(), s.shown);
    }
}

// A stack in a region a faction holds no record of (the player and the
// playable majors hold one of every region; the rebels do not): asking its
// cell makes no record.
TEST_F(ExportMap, ACellOfARegionWithoutRecordMakesNone) {
    TGroup* foreign = stack(Orvali, 6, "Reed Guard", 300, 100);
    TFaction* rebels = faction(Rebels);
    if (TRegion* record = rebels->Regions.Fetch(6, false)) rebels->Regions.Remove(record);
    ASSERT_EQ(rebels->Regions.Fetch(6, false), nullptr);
    TListGroups cell;
    EXPECT_EQ(rebels->GetGridListGroups(foreign, cell), 0);
    EXPECT_EQ(rebels->Regions.Fetch(6, false), nullptr);
}

// Legs: a path of two regions draws one leg and no markers; markers of
// path indexes above 255 share the last reserved UID; a foreign stack
// draws nothing unless everything is seen.
TEST_F(ExportMap, MoveLegs) {
    for (int32_t i = 0; i < 256; ++i) game().LegMarkerUIDs.UIDs.push_back(900000 + i);
    frame.MapElement =
        AddPlainGME(things, 0, 0, 255, 255, 255, 255, -1, -1, 3, "NothingBitmap.bmp");
    TGroup* own = stack(Keshan, 1, "Khan's Host", 100, 100);
    own->Path.Add(1);
    own->Path.Add(2);
    own->EndSubSpace = 2;
    game().SelGroup = own;
    const auto segmentsDrawn = [&] { return frame.MapElement->Slaves.Count(); };
    ExportMoveLegs(frame, nullptr, *own, "NothingBitmap.bmp", 30, 120, 300, 100, 100);
    EXPECT_EQ(segmentsDrawn(), 1);
    const auto countUID = [&](int32_t uid) {
        int32_t n = 0;
        for (int32_t i = 0; i < things.Count(); ++i) n += things.GetThing(i)->GetUID() == uid;
        return n;
    };
    for (int32_t i = 0; i < 256; ++i) EXPECT_EQ(countUID(900000 + i), 0);

    // A path of 300 regions.
    things.Clear();
    frame.MapElement =
        AddPlainGME(things, 0, 0, 255, 255, 255, 255, -1, -1, 3, "NothingBitmap.bmp");
    own->Path.Clear();
    for (int32_t i = 0; i < 300; ++i) own->Path.Add(1 + i % 2);
    ExportMoveLegs(frame, nullptr, *own, "NothingBitmap.bmp", 30, 120, 300, 100, 100);
    EXPECT_EQ(countUID(900001), 1);
    EXPECT_EQ(countUID(900255), 298 - 254);

    // A foreign stack with a path.
    TGroup* foreign = stack(Orvali, 1, "Reed Guard", 200, 100);
    foreign->Path.Add(1);
    foreign->Path.Add(2);
    foreign->EndSubSpace = 2;
    things.Clear();
    frame.MapElement =
        AddPlainGME(things, 0, 0, 255, 255, 255, 255, -1, -1, 3, "NothingBitmap.bmp");
    ExportMoveLegs(frame, nullptr, *foreign, "NothingBitmap.bmp", 10, 120, 300, 100, 200);
    EXPECT_EQ(segmentsDrawn(), 0);
    EXPECT_EQ(countUID(foreign->UID), 0);
    game().SeeAll = true;
    ExportMoveLegs(frame, nullptr, *foreign, "NothingBitmap.bmp", 10, 120, 300, 100, 200);
    EXPECT_EQ(segmentsDrawn(), 1);
    EXPECT_EQ(countUID(foreign->UID), 1) << "its stop marker";
}

}  // namespace

namespace {

// The step itself: nothing at zoom 30; the stacks drawn with their
// counters at zoom 100; a hovered foreign stack gets its hint; no frame
// makes a region record.
TEST_F(ExportMap, TheMilitaryStepDrawsStacksAndMakesNoRecord) {
    Settings().FoWActivated = false;
    GameStates().ToState(stMilitary);
    ASSERT_TRUE(GameStates().IsInAnyLever());
    TGroup* own = stack(Keshan, 3, "Khan's Host", 100, 100);
    TGroup* foreign = stack(Orvali, 6, "Reed Guard", 300, 100);
    const auto records = [&] {
        int32_t n = 0;
        for (int32_t f = 0; f < game().Factions->Count(); ++f) n += faction(f)->Regions.Count();
        return n;
    };
    const int32_t before = records();
    game().VisibleRegions = {3, 6};
    const auto drawn = [&](int32_t uid) {
        for (int32_t i = 0; i < things.Count(); ++i)
            if (things.GetThing(i)->GetUID() == uid) return true;
        return false;
    };
    view.Zoom = 30;
    ExportMilitary(frame);
    EXPECT_EQ(things.Count(), 0);
    view.Zoom = 100;
    game().MouseOverUID = foreign->UID;
    for (int32_t frameCount = 0; frameCount < 100; ++frameCount) {
        things.Clear();
        view.FrameCount = frameCount;
        ExportMilitary(frame);
    }
    EXPECT_TRUE(drawn(own->UID));
    EXPECT_TRUE(drawn(foreign->UID));
    EXPECT_EQ(records(), before);
    GameStates().OutState(stMilitary);
}

// While the region sprite editor is on, the region under the mouse and the
// one it works on show its sprites, not the stacks there; the stacks come
// back when it is switched off.
TEST_F(ExportMap, TheSpriteEditorsRegionsShowNoStacks) {
    Settings().FoWActivated = false;
    GameStates().ToState(stMilitary);
    view.Zoom = 100;
    game().VisibleRegions = {3, 6};
    TGroup* under = stack(Keshan, 3, "Khan's Host", 100, 100);
    TGroup* beside = stack(Orvali, 6, "Reed Guard", 300, 100);
    const auto drawn = [&](int32_t uid) {
        for (int32_t i = 0; i < things.Count(); ++i)
            if (things.GetThing(i)->GetUID() == uid) return true;
        return false;
    };
    game().CurRegion = 3;
    for (const bool editing : {true, false}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        Console().RegionSpriteEdit = editing;
        things.Clear();
        ExportMilitary(frame);
        EXPECT_EQ(drawn(under->UID), !editing);
        EXPECT_TRUE(drawn(beside->UID));
    }
    game().CurRegion = -1;
    GameStates().OutState(stMilitary);
}

// A canvas that draws nothing and keeps a kept picture: the renderer's
// count of kept-part redraws shows whether a frame's list drew as the
// last one did.
class KeepingCanvas final : public orbtest::TNullCanvas {
public:
    int32_t ImageWidth(const std::string&) override { return 40; }
    int32_t ImageHeight(const std::string&) override { return 40; }
    bool IsTransparentAt(const std::string&, int32_t, int32_t, int32_t, int32_t) override {
        return false;
    }
    bool IsAnimated(const std::string&) override { return false; }
    bool BeginKept() override { return true; }
    bool DrawKept() override { return true; }
};

// Steady frames of the map with stacks (stacked in one cell, the player's
// and a foreign one, in each counter style) draw what the last frame drew:
// the renderer keeps them after the second frame and never draws them
// afresh, through the hundred frames in which every stack's place is
// worked out again.
TEST_F(ExportMap, SteadyFramesOfStacksReuseTheKeptPicture) {
    Settings().FoWActivated = false;
    GameStates().ToState(stMilitary);
    stack(Keshan, 3, "Khan's Host", 100, 100);
    stack(Keshan, 3, "Second Host", 100, 100);
    stack(Keshan, 3, "Third Host", 100, 100);
    stack(Orvali, 6, "Reed Guard", 300, 100);
    game().VisibleRegions = {3, 6};
    view.Zoom = 100;
    struct Style {
        const char* name;
        bool use3D;
        int32_t style;
    };
    for (const Style st : {Style{"3D", true, 0}, Style{"2D", false, 0}, Style{"NATO", false, 1}}) {
        SCOPED_TRACE(st.name);
        Settings().Use3D = st.use3D;
        Settings().inoGroupImageStyle = st.style;
        TRenderer renderer(800, 600, std::make_unique<KeepingCanvas>());
        renderer.Things = &things;
        int32_t counters = 0;
        for (int32_t frameCount = 0; frameCount < 120; ++frameCount) {
            things.Clear();
            view.FrameCount = frameCount;
            ExportMilitary(frame);
            things.Sort();
            ASSERT_TRUE(renderer.DrawThings());
            counters = 0;
            for (int32_t i = 0; i < things.Count(); ++i)
                if (const auto* e = dynamic_cast<const TGameElt*>(things.GetThing(i));
                    e && e->ElementType == "{Group}")
                    ++counters;
        }
        EXPECT_GE(counters, 2);
        EXPECT_EQ(renderer.KeptRedraws(), 1);
        EXPECT_EQ(renderer.KeptThingsDrawn(), things.Count());
        renderer.Things = nullptr;
    }
    GameStates().OutState(stMilitary);
}

}  // namespace

namespace {

// A MAINMAP screen whose point i lies at (i, 1000 + i): each counter part
// tells its role by where it is drawn.
struct CounterScreen {
    TFrontEndDef def;
    CounterScreen() {
        def.Name = "MainMap";
        for (int32_t i = 0; i < 53; ++i) def.VariousCoo.AddXYZ(i, 1000 + i, 0);
    }
};

// "picture@role" for every picture part of the element, "text:…" for its
// texts.
std::vector<std::string> counterParts(const TGameElt& e) {
    std::vector<std::string> parts;
    for (int32_t i = 0; i < e.Slaves.Count(); ++i) {
        const TSlaveThing* s = e.Slaves.Get(i);
        if (s->Kind() == TSlaveKind::Text)
            parts.push_back("text:" + s->S[0] + " font " + s->S[1]);
        else
            parts.push_back(s->GetBitmap() + "@" + std::to_string(s->X));
    }
    return parts;
}

bool hasPart(const std::vector<std::string>& parts, const std::string& part) {
    return std::find(parts.begin(), parts.end(), part) != parts.end();
}

TEST_F(ExportMap, TheTwoDimensionalCounterPutsEachPartOnItsPoint) {
    const exporttest::NamedPictures names;
    Settings().Use3D = false;
    Settings().inoGroupImageStyle = 0;
    CounterScreen screen;
    TGroup* own = stack(Keshan, 3, "Khan's Host", 100, 100);
    TGroup* foreign = stack(Orvali, 4, "Reed Guard", 300, 100);
    own->Sentry = 0;
    foreign->Sentry = 0;
    bool transported = true;
    TGameElt* e = ExportGroupCounter(frame, &screen.def, *own, true, 3, 100, 100, 14,
                                     ThingOpaqueWhite, transported);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(transported);
    EXPECT_EQ(e->GetBitmap(), "Army_Frame.png");
    EXPECT_EQ(e->X, 100);
    const std::vector<std::string> parts = counterParts(*e);
    // The back (21), the count (24, its tile the cell count - 1), the
    // strength by tenths of hits (25), the activation of an own stack (26).
    EXPECT_TRUE(hasPart(parts, "Army_Back.png@21"));
    EXPECT_TRUE(hasPart(parts, "numbers.png@24"));
    EXPECT_TRUE(hasPart(parts, "Strength_10.png@25"));
    EXPECT_TRUE(hasPart(parts, "Activable.png@26") || hasPart(parts, "ActivableOFF.png@26"));
    // Its shadow a layer below, the frame lit while the mouse is over it.
    bool shadow = false;
    for (int32_t i = 0; i < things.Count(); ++i)
        shadow = shadow || (things.GetThing(i)->GetBitmap() == "Army_Shadow.png" &&
                            things.GetThing(i)->Z == 13);
    EXPECT_TRUE(shadow);
    game().MouseOverUID = own->UID;
    EXPECT_EQ(ExportGroupCounter(frame, &screen.def, *own, true, 3, 100, 100, 14, ThingOpaqueWhite,
                                 transported)
                  ->GetBitmap(),
              "Army_Frame_HL.png");
    // A foreign stack shows no activation.
    const std::vector<std::string> theirs = counterParts(*ExportGroupCounter(
        frame, &screen.def, *foreign, true, 4, 300, 100, 12, ThingOpaqueWhite, transported));
    EXPECT_FALSE(hasPart(theirs, "Activable.png@26") || hasPart(theirs, "ActivableOFF.png@26"));
    EXPECT_TRUE(hasPart(theirs, "Strength_10.png@25"));
    EXPECT_EQ(TGameSim::GetStrengthImage3D(*own), "Strength3D_10.png");
}

// The NATO counter: the power and the gauges only for what the player
// knows (level 2 and up; "??" below), the side frame of the factions allied
// to the one tagged "FRA", silver for a faction not the player's.
TEST_F(ExportMap, TheNatoCounterShowsWhatThePlayerKnowsAndItsSide) {
    const exporttest::NamedPictures names;
    Settings().Use3D = false;
    Settings().inoGroupImageStyle = 1;
    view.Zoom = 100;
    CounterScreen screen;
    TGroup* own = stack(Keshan, 3, "Khan's Host", 100, 100);
    TGroup* foreign = stack(Orvali, 4, "Reed Guard", 300, 100);
    FactionDefs().Get(Orvali)->FactionTag = "FRA";
    game().Factions->KeysChanged(faction(Orvali));
    // Each faction on a side of its own: Orvali is allied to itself only.
    Settings().rulSimpleLoyalty = true;
    faction(Keshan)->Side = 1;
    faction(Orvali)->Side = 2;
    struct Case {
        const char* what;
        TGroup* group;
        bool fog;
        bool known;  // power and gauges
        const char* side;
    };
    const Case cases[] = {
        {"own", own, true, true, ""},
        {"foreign, under fog", foreign, true, false, "frame_GeneralIndic_FRA_3D_Silver.png@0"},
        {"foreign, no fog", foreign, false, true, "frame_GeneralIndic_FRA_3D_Silver.png@0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().FoWActivated = c.fog;
        bool transported = false;
        TGameElt* e = ExportGroupCounter(frame, &screen.def, *c.group, true, 3, 100, 100, 14,
                                         ThingOpaqueWhite, transported);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetBitmap(), "Counter_back01.png");
        const std::vector<std::string> parts = counterParts(*e);
        EXPECT_TRUE(hasPart(parts, "Counter_leftpanel.png@20"));
        EXPECT_EQ(hasPart(parts, "Counter_gaugehealth_10.png@32"), c.known);
        bool unknownPower = false;
        for (const std::string& p : parts) unknownPower = unknownPower || p == "text:?? font 0";
        EXPECT_EQ(unknownPower, !c.known);
        if (*c.side)
            EXPECT_TRUE(hasPart(parts, c.side));
        else
            for (const std::string& p : parts) EXPECT_EQ(p.find("frame_"), std::string::npos);
    }
}

// The counter's portrait of a led stack whose first unit is a combined unit
// is its first combination's; the larger square counter names the leader
// beside the power.
TEST_F(ExportMap, ACombinedLedStackShowsItsCombinationAndTheSquareCounterItsLeader) {
    const exporttest::NamedPictures names;
    Settings().Use3D = false;
    view.Zoom = 100;
    CounterScreen screen;
    TGroup* own = stack(Keshan, 3, "Khan's Host", 100, 100);
    TUnit* first = own->Get(0);
    ASSERT_NE(own->GetLeaderUnit(), nullptr);
    const std::string shown =
        UnitDefs().At(first->UnitType) ? UnitDefs().At(first->UnitType)->GetUnitPortraitName() : "";
    int32_t other = -1;
    for (int32_t d = 0; d < UnitDefs().Count() && other < 0; ++d)
        if (UnitDefs().At(d) && UnitDefs().At(d)->GetUnitPortraitName() != shown) other = d;
    ASSERT_GE(other, 0);
    const std::string combined = UnitDefs().At(other)->GetUnitPortraitName();
    const auto portrait = [&] {
        Settings().inoGroupImageStyle = 0;
        bool transported = false;
        const TGameElt* e = ExportGroupCounter(frame, &screen.def, *own, true, 3, 100, 100, 14,
                                               ThingOpaqueWhite, transported);
        return e && hasPart(counterParts(*e), combined + "@22");
    };
    EXPECT_FALSE(portrait());
    first->CombiList = "Lancers|" + std::to_string(other) + "|The lancers|&";
    EXPECT_TRUE(portrait());

    Models().At(FieldCommander)->CounterName = "Khagan";
    for (const bool larger : {false, true}) {
        SCOPED_TRACE(larger);
        Settings().inoGroupImageStyle = 1;
        Settings().inoLargerSquareCounter = larger;
        bool transported = false;
        const TGameElt* e = ExportGroupCounter(frame, &screen.def, *own, true, 3, 100, 100, 14,
                                               ThingOpaqueWhite, transported);
        ASSERT_NE(e, nullptr);
        bool named = false;
        for (const std::string& p : counterParts(*e))
            named =
                named || (p.rfind("text:", 0) == 0 && p.find(" Khagan font") != std::string::npos);
        EXPECT_EQ(named, larger);
    }
    Settings().inoLargerSquareCounter = false;
}

// The NATO counter's size class (by the elements of the units that are
// not lone leaders: up to 2 is class 1, up to 8 class 3) on land stacks
// only, and its band for what the player sees of the stack: red when it is
// fixed, brown when its slowest element or a unit still being built keeps
// it to a crawl (move ratio 35 or less), none under fog.
TEST_F(ExportMap, TheNatoCounterShowsTheStacksSizeAndWhatSlowsIt) {
    const exporttest::NamedPictures names;
    Settings().Use3D = false;
    Settings().inoGroupImageStyle = 1;
    Settings().FoWActivated = false;
    CounterScreen screen;
    // The baggage of these tests crawls.
    Models().Get(BaggageTrain)->MoveRatio = 35;
    enum Look { Plain, Fixed, Slow, Building, Leader, Fleet };
    struct Case {
        const char* what;
        Look look;
        std::vector<int32_t> models;
        const char* size;  // "" none
        const char* band;  // "" none
    };
    const Case cases[] = {
        {"a leader and a line", Plain, {FieldCommander, LineInfantry}, "1", ""},
        {"five lines",
         Plain,
         {LineInfantry, LineInfantry, LineInfantry, LineInfantry, LineInfantry},
         "3",
         ""},
        {"lone leaders", Leader, {FieldCommander}, "", ""},
        {"a fleet", Fleet, {MerchantTransport}, "", ""},
        {"fixed", Fixed, {LineInfantry}, "1", "Fixed_Band.png@36"},
        {"with its baggage", Slow, {LineInfantry, BaggageTrain}, "1", "alt_Fixed_Band.png@36"},
        {"a unit being built", Building, {LineInfantry}, "1", "alt_Fixed_Band.png@36"},
    };
    int32_t region = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* g = group(Keshan, region % RegionCount, c.what);
        ++region;
        // One unit an element, the first holding the look.
        TUnit* u = nullptr;
        for (const int32_t m : c.models) {
            // No unit type for the ship: the group takes its element's kind.
            TUnit* one = unitOf(g, {m}, c.look == Fleet ? -1 : 0);
            if (!u) u = one;
        }
        if (c.look == Fixed) u->Fixing = 2;
        if (c.look == Building) u->Get(0)->BuildFlag = 1;
        ASSERT_EQ(g->IsLand(), c.look != Fleet);
        bool transported = false;
        TGameElt* e = ExportGroupCounter(frame, &screen.def, *g, true, g->StartSubSpace, 100, 100,
                                         14, ThingOpaqueWhite, transported);
        ASSERT_NE(e, nullptr);
        const std::vector<std::string> parts = counterParts(*e);
        std::string size, band;
        for (const std::string& p : parts) {
            if (p.rfind("Counter_NATOsize48x12_", 0) == 0) size += p;
            if (p.find("_Band.png") != std::string::npos) band += p;
        }
        EXPECT_EQ(size, *c.size ? std::string("Counter_NATOsize48x12_") + c.size + "@30" : "");
        EXPECT_EQ(band, c.band);
    }
    // Under fog the player does not see what holds the stack back.
    Settings().FoWActivated = true;
    TGroup* foreign = group(Orvali, 4, "Reed Guard");
    unitOf(foreign, {LineInfantry})->Fixing = 2;
    bool transported = false;
    const std::vector<std::string> parts = counterParts(*ExportGroupCounter(
        frame, &screen.def, *foreign, true, 4, 300, 100, 12, ThingOpaqueWhite, transported));
    for (const std::string& p : parts) EXPECT_EQ(p.find("_Band.png"), std::string::npos) << p;
}

// A land stack and the fleet it is linked to for a crossing both show the
// load indicator; unlinked, neither does.
TEST_F(ExportMap, StacksLinkedForTransportShowTheLoadIndicator) {
    TGroup* army = stack(Keshan, 3, "Khan's Host", 100, 100);
    TGroup* fleet = group(Keshan, 3, "Ferries");
    unitOf(fleet, {MerchantTransport}, -1);
    ASSERT_FALSE(fleet->IsLand());
    const auto loads = [&](TGroup& g) {
        const std::vector<std::string> row = GroupIndicatorPictures(game(), g);
        return std::count(row.begin(), row.end(), "GrpInd_Load_3D.png");
    };
    EXPECT_EQ(loads(*army) + loads(*fleet), 0);
    army->MakeLinking(fleet);
    EXPECT_GE(army->GetTransportState(), 5);
    EXPECT_GE(fleet->GetTransportState(), 3);
    EXPECT_EQ(loads(*army), 1);
    EXPECT_EQ(loads(*fleet), 1);
}

// A stack whose first element is a technical transport element is never
// drawn nor counted; a moving stack that has arrived is drawn where it
// stands, not asked its position along a move.
TEST_F(ExportMap, HiddenAndArrivedStacksDuringTheTurn) {
    Settings().FoWActivated = false;
    GameStates().ToState(stMilitary);
    view.Zoom = 100;
    game().VisibleRegions = {3, 4, 5};
    TGroup* carrier = stack(Keshan, 5, "Supply Column", 500, 100);
    carrier->Get(0)->Get(0)->TransportElement = 1;
    TGroup* marching = stack(Keshan, 3, "Khan's Host", 100, 100);
    marching->Path.Add(3);
    marching->Path.Add(4);
    marching->EndSubSpace = 4;
    marching->EndX = 400;
    ASSERT_TRUE(marching->IsMoving());
    frame.HostBusy = true;
    frame.HostDay = 1;
    const auto drawnAt = [&](int32_t uid) {
        for (int32_t i = 0; i < things.Count(); ++i)
            if (things.GetThing(i)->GetUID() == uid) return things.GetThing(i)->X;
        return -1;
    };
    // No hosting runs in this test: asking a moving position says so.
    ExportMilitary(frame);
    EXPECT_TRUE(log.contains("Invalid call, no hosting is being done."));
    EXPECT_EQ(drawnAt(carrier->UID), -1);
    EXPECT_EQ(std::count(game().FrameMapGroups.begin(), game().FrameMapGroups.end(), carrier->UID),
              0);
    things.Clear();
    log.clear();
    marching->Arrived = true;
    ExportMilitary(frame);
    EXPECT_FALSE(log.contains("Invalid call"));
    EXPECT_EQ(drawnAt(marching->UID), 100);
    GameStates().OutState(stMilitary);
}

// A faction with the fixed-sprite flag keeps its stacks on their points:
// one that strays more than 128 map units is put back, one within stays;
// the player's own stacks are left where they are.
TEST_F(ExportMap, AFixedSpriteFactionsStrayingStackIsPutBack) {
    int32_t px = 0, py = 0;
    game().GetCoo(faction(Orvali), 4, 0, px, py);
    struct Case {
        const char* what;
        int32_t factionUID;
        bool flag;
        int32_t dx;
        bool putBack;
    };
    const Case cases[] = {
        {"flagged, 200 away", Orvali, true, 200, true},
        {"flagged, 120 away", Orvali, true, 120, false},
        {"not flagged", Orvali, false, 200, false},
        {"the player's own", Keshan, true, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stack of its own each: a placement holds while the stored
        // position it was made from comes back.
        TGroup* g = stack(c.factionUID, 4, "Straying Host", 0, 0);
        faction(c.factionUID)->FixedSprite = c.flag;
        g->StartX = px + c.dx;
        g->StartY = py;
        game().GroupAutoUpdate(*g, true, 0, false);
        EXPECT_EQ(g->GetMapStart().X, c.putBack ? px : px + c.dx);
        EXPECT_EQ(g->StartX, px + c.dx) << "the stored position stays";
        faction(c.factionUID)->FixedSprite = false;
    }
}

// The new turn's greeting: the anthem of the player's faction (the
// promotion sound for a definition without one) only while no music plays;
// nothing without a player faction.
TEST_F(ExportMap, TheNewTurnIsGreetedByTheAnthemOnlyWithoutMusic) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    orbtest::TempDir tmp;
    TMediaLibrarian* media = CreateMediaLibrarian(nullptr, tmp / "Graphics");
    media->InitializeAudio(demo("Sounds"), demo("Sounds"));
    std::vector<std::string> played;
    media->SetSoundProbe([&](const std::string& alias) { played.push_back(alias); });
    struct Case {
        const char* what;
        TFaction* player;
        bool music;
        const char* sound;  // "" none
    };
    // Every demo faction has an anthem (its alias read as the sound's
    // number): Tamrik's is taken away to stand for a faction without one.
    const std::string keshanAnthem = faction(Keshan)->GetDefinition()->Anthem;
    ASSERT_FALSE(keshanAnthem.empty());
    TFactionDef* tamrik = FactionDefs().GetFactionByTag("TAM");
    ASSERT_NE(tamrik, nullptr);
    const std::string tamrikAnthem = tamrik->Anthem;
    tamrik->Anthem.clear();
    const Case cases[] = {
        {"music plays", faction(Keshan), true, ""},
        {"no music", faction(Keshan), false, keshanAnthem.c_str()},
        {"no anthem", faction(Tamrik), false, "$sndPromoteOrder"},
        {"no player", nullptr, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.music) media->StopAllMusics();
        ASSERT_EQ(media->IsAnyMusicPlaying(), c.music);
        game().PlayerFaction = c.player;
        game().StatusMessage.clear();
        played.clear();
        GreetTheTurn(game());
        EXPECT_EQ(played,
                  *c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        EXPECT_NE(game().StatusMessage.find("strGUI_Status_TurnStart"), std::string::npos);
    }
    tamrik->Anthem = tamrikAnthem;
    FreeMediaLibrarian();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
