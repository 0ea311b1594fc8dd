// Selection by the element pressed: stacks, units, a structure's garrison,
// message rows; the panels that follow the selected stack.
#include "GameWorld.h"
#include "RecordingFront.h"
#include "factionmods/UGameEvent.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

using orbtest::RecordingFront;

class Selection : public gametest::GameWorld {
protected:
    Selection() {
        EXPECT_TRUE(load(demoSave()));
        // The stack window of the screen files, unless a case says otherwise.
        Settings().inoUseNewWindowsCW = false;
        player = game->PlayerFaction;
        EXPECT_NE(player, nullptr);
    }
    // A group of the faction with at least `units` units.
    static TGroup* groupWith(TFaction* f, int32_t units) {
        for (int32_t g = 0; g < f->GroupCount(); ++g)
            if (TGroup* group = f->GetGroup(g); group && group->Count() >= units) return group;
        return nullptr;
    }
    TFaction* enemy() const {
        for (int32_t i = 0; i < game->Factions->Count(); ++i)
            if (TFaction* f = game->Factions->Get(i); f != player && groupWith(f, 1)) return f;
        return nullptr;
    }
    TGameMapElt groupElt(const TGroup* g) const {
        return {g->UID, "{Group}", g->FactionUID, -1, ""};
    }
    TGameMapElt unitElt(const TGroup* g, const TUnit* u) const {
        return {u->UID, "{Unit}", g->UID, g->FactionUID, ""};
    }
    void ctrl(bool held) { game->ShiftState = held ? 4 : 0; }
    bool logged(const std::string& text, const char* severity = "[Error    ]") const {
        for (const auto& l : log.lines())
            if (l.find(text) != std::string::npos && l.find(severity) != std::string::npos)
                return true;
        return false;
    }

    RecordingFront& front = RecordingFront::Install();
    TFaction* player = nullptr;
};

TEST_F(Selection, WhoMaySelectWhat) {
    TGroup* own = groupWith(player, 1);
    TFaction* other = enemy();
    ASSERT_TRUE(own && other);
    TGroup* foe = groupWith(other, 1);
    struct Case {
        const char* name;
        TGameMapElt elt;
        bool allowed;
    };
    const int32_t p = player->GetUID();
    const Case cases[] = {
        {"own stack", groupElt(own), true},
        {"own unit", unitElt(own, own->Get(0)), true},
        {"enemy stack", groupElt(foe), false},
        {"enemy unit", unitElt(foe, foe->Get(0)), false},
        {"own recruit row", {7, "{UnitDef}", -1, p, ""}, true},
        {"unowned recruit row", {7, "{UnitDef}", -1, -1, ""}, true},
        {"enemy's structure", {7, "{Structure}", 0, other->GetUID(), ""}, false},
        {"a faction", {p, "{Faction}", -1, -1, ""}, true},
        {"a decision", {3, "{RegionDecision}", 0, p, ""}, true},
        {"a file row, no picker open", {3, "{File}", -1, -1, ""}, false},
        {"a message line", {3, "{Message}", -1, -1, ""}, true},
        {"a build list entry", {3, "{StructEco}", -1, -1, ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game->CanSelectGameElt(c.elt), c.allowed);
    }
    EXPECT_TRUE(front.Calls.empty());
    // A line of the open file picker may be clicked.
    front.States = {FrontStateFilePick};
    EXPECT_TRUE(game->CanSelectGameElt({3, "{File}", -1, -1, ""}));
    front.States.clear();
    // Nothing while a modal screen is open (stacks and units), a turn is
    // resolved or a replay shown.
    game->ModalFrontEndUID = 12;
    EXPECT_FALSE(game->CanSelectGameElt(groupElt(own)));
    EXPECT_FALSE(game->CanSelectGameElt(unitElt(own, own->Get(0))));
    game->ModalFrontEndUID = -1;
    game->HostRunning = true;
    EXPECT_FALSE(game->CanSelectGameElt({p, "{Faction}", -1, -1, ""}));
    game->HostRunning = false;

    // The editor overrides a refusal, says so, and a stack makes its
    // faction the player's.
    Settings().EditorMode = true;
    EXPECT_TRUE(game->CanSelectGameElt(unitElt(foe, foe->Get(0))));
    EXPECT_EQ(game->PlayerFaction, player);
    EXPECT_TRUE(game->CanSelectGameElt(groupElt(foe)));
    EXPECT_EQ(game->PlayerFaction, other);
    EXPECT_EQ(game->StatusMessage, "Editor/ All AI mode : unauthorized selection overriden");
}

TEST_F(Selection, PressingAStackOrAUnit) {
    TGroup* group = groupWith(player, 2);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(game->SelectGameElt(groupElt(group)), group->UID);
    EXPECT_EQ(game->SelGroup, group);
    EXPECT_EQ(game->SelUnit, group->Get(0));
    EXPECT_EQ(game->GetSelUnitCount(), 1);
    EXPECT_EQ(game->LastClickedUID, group->UID);
    EXPECT_TRUE(front.Called("ScrollPos STACKWIN 0"));

    // A unit: it alone is selected; with Ctrl it joins, and leaves again,
    // but the last one stays.
    TUnit* second = group->Get(1);
    EXPECT_EQ(game->SelectGameElt(unitElt(group, second)), second->UID);
    EXPECT_EQ(game->SelUnit, second);
    ASSERT_EQ(game->GetSelUnitCount(), 1);
    EXPECT_EQ(game->GetSelUnits(0), second);
    ctrl(true);
    game->SelectGameElt(unitElt(group, group->Get(0)));
    EXPECT_EQ(game->GetSelUnitCount(), 2);
    EXPECT_EQ(game->IndexOfSelUnit(group->Get(0)), 1);
    game->SelectGameElt(unitElt(group, second));
    EXPECT_EQ(game->GetSelUnitCount(), 1);
    game->SelectGameElt(unitElt(group, group->Get(0)));
    EXPECT_EQ(game->GetSelUnitCount(), 1);
    EXPECT_TRUE(front.Called("Refresh TGUIInspector"));

    // Past the end: none, and an error (not a critical line).
    EXPECT_EQ(game->GetSelUnits(5), nullptr);
    EXPECT_TRUE(logged("Index too high"));
    EXPECT_EQ(game->IndexOfSelUnit(nullptr), -1);

    // A stale unit: logged, the selection kept.
    TGameMapElt stale = unitElt(group, second);
    stale.UID = 77;
    game->SelectGameElt(stale);
    EXPECT_TRUE(logged("Unable to fetch unit"));
    EXPECT_EQ(game->SelGroup, group);
    for (const auto& l : log.lines()) EXPECT_EQ(l.find("[Critical ]"), std::string::npos) << l;
}

TEST_F(Selection, MultiSelectTakesOnlyTheSelectedStacksUnits) {
    TGroup* group = groupWith(player, 2);
    TGroup* other = nullptr;
    for (int32_t g = 0; g < player->GroupCount(); ++g)
        if (TGroup* x = player->GetGroup(g); x && x != group && x->Count() > 0) other = x;
    ASSERT_TRUE(group && other);
    game->SetSelGroup(group);
    game->OnMultiSelect(other->Get(0)->UID);
    EXPECT_EQ(game->GetSelUnitCount(), 1);
    EXPECT_TRUE(logged("is not a unit of the selected stack"));
    game->OnMultiSelect(12345);
    EXPECT_TRUE(logged("is not a unit for faction"));
    game->SelUnits.clear();
    game->OnMultiSelect(group->Get(0)->UID);
    EXPECT_TRUE(logged("Erroneous logic, there must be at least one unit selected"));
    EXPECT_TRUE(game->SelUnits.empty());
}

TEST_F(Selection, CtrlOnAStackBrowsesToTheNextInItsCell) {
    TGroup* a = groupWith(player, 1);
    TGroup* b = nullptr;
    for (int32_t g = 0; g < player->GroupCount(); ++g)
        if (TGroup* x = player->GetGroup(g); x && x != a && x->StartSubSpace == a->StartSubSpace)
            b = x;
    ASSERT_NE(a, nullptr);
    game->SetSelGroup(a);
    ctrl(true);
    if (b) {
        b->StartX = a->StartX;
        b->StartY = a->StartY;
        game->SelectGameElt(groupElt(a));
        EXPECT_EQ(game->SelGroup, b);
    }
    // Alone in its cell: the selection stays.
    for (int32_t g = 0; g < player->GroupCount(); ++g)
        if (TGroup* x = player->GetGroup(g); x && x != a && x->StartSubSpace == a->StartSubSpace)
            x->StartX = a->StartX + 500;
    game->SetSelGroup(a);
    EXPECT_EQ(game->SelectGameElt(groupElt(a)), a->UID);
    EXPECT_EQ(game->SelGroup, a);
}

TEST_F(Selection, AStructurePressedSelectsItsGarrison) {
    // A structure of the player's with one of its stacks there, put inside.
    TStructure* structure = nullptr;
    TGroup* garrison = nullptr;
    for (int32_t g = 0; g < player->GroupCount() && !structure; ++g) {
        TGroup* x = player->GetGroup(g);
        const TRegionCmn* rc = x ? game->RegionCmns->Get(x->StartSubSpace) : nullptr;
        if (!rc || x->GetKind() != 0) continue;
        for (TStructure* s : rc->Structures)
            if (s && !s->IsHarbor() && s->FactionUID == player->GetUID()) {
                structure = s;
                garrison = x;
                break;
            }
    }
    ASSERT_TRUE(structure && garrison);
    const TRegion* record = player->Regions.Find(garrison->StartSubSpace);
    ASSERT_NE(record, nullptr);
    for (int32_t i = 0; i < record->Groups.Count(); ++i) record->Groups.Get(i)->InStructure = 0;
    const TGameMapElt elt{structure->UID, "{Structure}", garrison->StartSubSpace, player->GetUID(),
                          ""};
    // Nobody inside: nothing selected.
    game->SelectGameElt(elt);
    EXPECT_EQ(game->SelGroup, nullptr);
    garrison->InStructure = 1;
    EXPECT_TRUE(game->CanSelectGameElt(elt));
    EXPECT_EQ(game->SelectGameElt(elt), garrison->UID);
    EXPECT_EQ(game->SelGroup, garrison);
    EXPECT_TRUE(front.Called("Sound $sndTab"));
}

TEST_F(Selection, MessageRowsMoveTheMapAndOpenOnTheSecondPress) {
    player->Events.Clear();
    // A region inside the map and one outside the scenario's rectangle.
    const TRegionDef* inside = RegionDefs().At(3);
    ASSERT_NE(inside, nullptr);
    player->Events.MakeStrucStartedEvent(3, "Keep");
    player->Events.MakeStrucStartedEvent(3, "Keep");
    player->Events.Get(1)->DisplayType = 2;  // it has details
    game->ResetVariables();
    game->MsgIndexes.Add(1);  // only the second message is shown
    game->WholeMap = false;
    game->MapLimit = {inside->X - 10, inside->Y - 10, inside->X + 10, inside->Y + 10};

    const TGameMapElt row{game->MsgUIDs[1], "{Message}", -1, -1, ""};
    game->SelectGameElt(row);
    EXPECT_EQ(game->SelMessageRow, 0);
    EXPECT_EQ(game->MapJumpX, inside->X);
    EXPECT_EQ(game->MapJumpY, inside->Y);
    EXPECT_FALSE(front.Called("ToState 15"));
    game->SelectGameElt(row);
    EXPECT_TRUE(front.Called("ToState 15"));  // the event window

    // Outside the rectangle: the row is selected, the map stays.
    game->MapJumpX = game->MapJumpY = -1;
    game->MapLimit = {inside->X + 1, inside->Y + 1, inside->X + 20, inside->Y + 20};
    game->LastClickedUID = -1;
    game->SelectGameElt(row);
    EXPECT_EQ(game->MapJumpX, -1);

    // A message not shown now: nothing happens.
    game->SelMessageRow = 5;
    game->SelectGameElt({game->MsgUIDs[0], "{Message}", -1, -1, ""});
    EXPECT_EQ(game->SelMessageRow, 5);
    EXPECT_EQ(game->MapJumpX, -1);
}

TEST_F(Selection, PanelsFollowTheSelectedStackInTheNewerWindows) {
    TGroup* group = groupWith(player, 1);
    ASSERT_NE(group, nullptr);
    Settings().inoUseNewMsgWindows = true;
    // Outside the levers every panel is left.
    game->SetSelGroup(group);
    EXPECT_TRUE(front.Called("OutState " + std::to_string(FrontStateGUIStackPanel)));
    EXPECT_FALSE(front.Called("ToState " + std::to_string(FrontStateGUIStackPanel)));
    // In the military lever a stack opens a fresh stack panel and closes the
    // message bar; none reopens the bar.
    front.States = {FrontStateLeverFirst, FrontStateGUIMsgBar};
    front.Calls.clear();
    game->SetSelGroup(group);
    EXPECT_TRUE(front.IsState(FrontStateGUIStackPanel));
    EXPECT_FALSE(front.IsState(FrontStateGUIMsgBar));
    game->UnSelectGameElt();
    EXPECT_FALSE(front.IsState(FrontStateGUIStackPanel));
    EXPECT_TRUE(front.IsState(FrontStateGUIMsgBar));
    EXPECT_TRUE(front.IsState(FrontStateGUIMsgIcons));
    EXPECT_TRUE(front.Called("ArmyOutliner 1"));
    EXPECT_EQ(game->SelGroup, nullptr);
    EXPECT_TRUE(game->SelUnits.empty());
    EXPECT_EQ(game->DraggedEltUID, -1);

    // A new stack: the redeployment pick is dropped.
    game->PendingClickKind = 1;
    game->PendingClickRegion = 4;
    game->SetSelGroup(group);
    EXPECT_EQ(game->PendingClickKind, 0);
    EXPECT_EQ(game->PendingClickRegion, -1);
    // The outliner stays closed while an ally's request is open.
    front.States.insert(FrontStateGUIAllyRequest);
    front.Calls.clear();
    game->UnSelectGameElt();
    EXPECT_FALSE(front.Called("ArmyOutliner 1"));
}

// The new game screen without the new message windows: the stack panel
// still opens on a stack in a lever and closes without one.
TEST_F(Selection, StackPanelFollowsTheStackUnderTheNewGameScreenAlone) {
    TGroup* group = groupWith(player, 1);
    ASSERT_NE(group, nullptr);
    Settings().inoUseNewMsgWindows = false;
    Settings().inoUseNewWindowsCW = true;
    game->SetSelGroup(group);
    EXPECT_FALSE(front.IsState(FrontStateGUIStackPanel));
    front.States = {FrontStateLeverFirst};
    game->SetSelGroup(group);
    EXPECT_TRUE(front.IsState(FrontStateGUIStackPanel));
    game->SetSelGroup(nullptr);
    EXPECT_FALSE(front.IsState(FrontStateGUIStackPanel));
    // The older game screen has no such panel.
    Settings().inoUseNewWindowsCW = false;
    front.Calls.clear();
    game->SetSelGroup(group);
    EXPECT_FALSE(front.Called("ToState " + std::to_string(FrontStateGUIStackPanel)));
}

TEST_F(Selection, IndicatorSlotsByKindLeverAndOwner) {
    ASSERT_GT(player->OwnedRegions.Count(), 0);
    const int32_t home = player->OwnedRegions.Items(0);
    int32_t sea = -1;
    for (int32_t r = 0; r < RegionDefs().Count() && sea < 0; ++r)
        if (!RegionDefs().IsLand(r)) sea = r;
    ASSERT_GE(sea, 0);
    TFaction* other = enemy();
    ASSERT_NE(other, nullptr);
    Settings().riCityscape = 4;  // every option told apart
    Settings().riEnemyForce = 6;
    Settings().riHarbor = 7;
    struct Case {
        const char* name;
        const TFaction* faction;
        int32_t region, kind, lever, slot;
    };
    const Case cases[] = {
        {"a city marker", player, home, 5, 0, 4},
        {"the countryside", player, home, 7, 0, Settings().riCountryscape},
        {"the mini flag (none)", player, home, 9, 0, -1},
        {"kind 1 takes the harbour's", player, home, 1, 0, 7},
        {"a stack at home", player, home, 0, 0, 4},
        {"a fleet in a land region", player, home, 2, 0, 7},
        {"the player's fleet at sea", player, sea, 2, 0, 4},
        {"another's fleet at sea", other, sea, 2, 0, 6},
        {"in a lever", player, home, 0, 3, 4},
        {"a settlement in the military lever", player, home, 5, 2, 4},
        {"a full screen over the map", player, home, 0, 9, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game->GetIndicatorSlot(c.faction, c.region, c.kind, c.lever), c.slot);
    }
    // An enemy's stack in the player's region, unless they are friends.
    if (!other->IsFriend(player)) {
        EXPECT_EQ(game->GetIndicatorSlot(other, home, 0, 0), 6);
    }

    EXPECT_TRUE(game->HasIndicatorSlot(0, 5));
    EXPECT_FALSE(game->HasIndicatorSlot(0, 9));
    EXPECT_FALSE(game->HasIndicatorSlot(9, 5));
    // Without regions of the player's, the first faction holding one is
    // asked; with none holding any, there is no slot.
    player->OwnedRegions.Clear();
    EXPECT_TRUE(game->HasIndicatorSlot(0, 5));
    for (int32_t i = 0; i < game->Factions->Count(); ++i)
        game->Factions->Get(i)->OwnedRegions.Clear();
    EXPECT_FALSE(game->HasIndicatorSlot(0, 5));
}

}  // namespace

namespace {

// Where a region's stacks, fleets and markers stand: the display point of
// the slot, the stack shifts, and the places of a trade box.
TEST_F(Selection, MapPositionsByKindShiftAndTradeBox) {
    const int32_t home = player->OwnedRegions.Items(0);
    TRegionDef* def = RegionDefs().At(home);
    ASSERT_NE(def, nullptr);
    def->DisplayCoos.Clear();
    for (int32_t i = 0; i < 4; ++i) def->DisplayCoos.AddXYZ(100 + 10 * i, 200 + 10 * i, 0);
    const int32_t refX = def->X, refY = def->Y;
    TFaction* other = nullptr;
    for (int32_t i = 0; i < game->Factions->Count() && !other; ++i)
        if (TFaction* f = game->Factions->Get(i); f != player && !f->IsFriend(player)) other = f;
    ASSERT_NE(other, nullptr);
    other->Regions.Fetch(home, true);
    TSettings& s = Settings();
    s.Use3D = false;
    s.ino2DArmyShiftX = 5;
    s.ino2DArmyShiftY = 7;
    s.ino2DFleetShiftX = 3;
    s.ino2DFleetShiftY = 4;
    s.riPillage = 3;
    game->ArmySpriteSize = {20, 30};
    game->FleetSpriteSize = {40, 50};
    struct Case {
        const char* name;
        const TFaction* faction;
        int32_t kind, x, y;
    };
    const Case cases[] = {
        {"a city marker stands on its point, unshifted", player, 5, 100, 200},
        {"the pillage marker", player, 8, 130, 230},
        {"the mini flag has no slot", player, 9, refX, refY},
        {"the player's stack at home, shifted", player, 0, 105, 207},
        {"an enemy's stack on the enemy's point", other, 0, 115, 217},
        {"a fleet in a land region, in the harbour", player, 2, 123, 224},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t x = -1, y = -1;
        game->GetCoo(c.faction, home, c.kind, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    const auto at = [&](const TFaction* f, int32_t kind) {
        int32_t x = -1, y = -1;
        game->GetCoo(f, home, kind, x, y);
        return std::make_pair(x, y);
    };
    // A lever keeps the markers.
    front.States.insert(FrontStateLeverFirst + 1);
    EXPECT_EQ(at(player, 0), std::make_pair(105, 207));
    front.States.clear();
    // A slot past the last point: stacks take the last point, markers the
    // reference point.
    s.riCityscape = 10;
    EXPECT_EQ(at(player, 0), std::make_pair(135, 237));
    EXPECT_EQ(at(player, 5), std::make_pair(refX, refY));
    // No slot for a stack: the reference point, unshifted, and a line.
    s.riCityscape = -1;
    EXPECT_EQ(at(player, 0), std::make_pair(refX, refY));
    EXPECT_TRUE(logged("Coordinate not found for region"));
    s.riCityscape = 0;
    // The 3D drawing: its own shifts, and -999 centres the picture.
    s.Use3D = true;
    s.ino3DArmyShiftX = 4;
    s.ino3DArmyShiftY = 6;
    s.ino3DFleetShiftX = -2;
    s.ino3DFleetShiftY = -3;
    EXPECT_EQ(at(player, 0), std::make_pair(104, 206));
    EXPECT_EQ(at(player, 2), std::make_pair(118, 217));
    // -999: the point itself; the map centres the picture on it (the
    // picture's size is the window's alone, and stored positions must not
    // depend on it).
    s.ino3DArmyShiftX = -999;
    EXPECT_EQ(at(player, 0), std::make_pair(100, 200));
    EXPECT_EQ(at(player, 2), std::make_pair(120, 220));
    const auto centring = [&](int32_t kind) {
        int32_t dx = 1, dy = 1;
        game->GetCounterCentring(kind, dx, dy);
        return std::make_pair(dx, dy);
    };
    EXPECT_EQ(centring(0), std::make_pair(-10, -15));
    EXPECT_EQ(centring(2), std::make_pair(-20, -25));
    EXPECT_EQ(centring(5), std::make_pair(0, 0)) << "markers stand on their point";
    s.ino3DArmyShiftX = 4;
    EXPECT_EQ(centring(0), std::make_pair(0, 0));
    s.ino3DArmyShiftX = -999;
    // A faction without a record of the region: the reference point.
    other->Regions.Remove(other->Regions.Find(home));
    EXPECT_EQ(at(other, 0), std::make_pair(refX, refY));
    EXPECT_TRUE(logged("Region not found"));
}

// A stack drawn on its way while a turn is resolved heads for its next
// region's point; towards a region its faction keeps no record of, the
// region's reference point, with nothing logged (each frame draws it, and
// errors coming that often stop to ask the player).
TEST_F(Selection, AStackOnItsWayTowardsARegionItsFactionHasNoRecordOf) {
    TGroup* g = nullptr;
    TFaction* owner = nullptr;
    // A minor faction: a major playable one is given a record of every
    // region whenever the region table updates.
    for (int32_t i = 0; i < game->Factions->Count() && !g; ++i)
        if (TFaction* f = game->Factions->Get(i);
            f != player && (f->GetKind() != 0 || !f->IsPlayable()) && (g = groupWith(f, 1)))
            owner = f;
    ASSERT_NE(g, nullptr);
    const int32_t start = g->StartSubSpace;
    int32_t next = -1;
    for (int32_t r = 0; r < RegionDefs().Count() && next < 0; ++r)
        if (r != start && RegionDefs().At(r)) next = r;
    ASSERT_GE(next, 0);
    int32_t last = -1;
    for (int32_t r = next + 1; r < RegionDefs().Count() && last < 0; ++r)
        if (r != start && RegionDefs().At(r)) last = r;
    ASSERT_GE(last, 0);
    g->InCreation = true;
    g->SetEndSubSpace(last);
    g->InCreation = false;
    g->Path.Clear();
    for (const int32_t r : {start, next, last}) g->Path.Add(r);
    g->SetMapStart(10, 20);
    g->SetMapEnd(30, 40);
    for (int32_t u = 0; u < g->Count(); ++u) g->Get(u)->MoveDays = 0;
    game->HostRunning = true;
    const auto headingTo = [&](int32_t region) {
        int32_t x = 0, y = 0;
        g->GetMovingPos(region, x, y);
        return std::make_pair(x, y);
    };
    owner->Regions.Fetch(next, true);
    log.clear();
    EXPECT_EQ(headingTo(next), std::make_pair(10, 20)) << "no day of the leg walked yet";
    EXPECT_FALSE(logged("Region not found"));
    owner->Regions.Remove(owner->Regions.Find(next));
    ASSERT_EQ(owner->Regions.Find(next), nullptr);
    EXPECT_EQ(headingTo(next), std::make_pair(10, 20));
    EXPECT_FALSE(logged("Region not found")) << "a faction's unknown region is no error here";
    game->HostRunning = false;
}

TEST_F(Selection, ATradeBoxGivesEachFactionsFleetsOnePlace) {
    int32_t box = -1;
    for (int32_t r = 0; r < RegionDefs().Count() && box < 0; ++r)
        if (!RegionDefs().IsLand(r) && player->Regions.Find(r)) box = r;
    ASSERT_GE(box, 0);
    TRegionDef* def = RegionDefs().At(box);
    def->IsMarket = true;
    def->DisplayCoos.Clear();
    for (int32_t i = 0; i < 11; ++i) def->DisplayCoos.AddXYZ(10 * i, 10 * i + 1, 0);
    Settings().ino2DArmyShiftX = Settings().ino3DArmyShiftX = 5;  // never applied here
    const auto placeOf = [&] {
        int32_t x = -1, y = -1;
        game->GetCoo(player, box, 2, x, y);
        return x / 10;
    };
    game->FleetSlotsOf(box) = {9001, 9002, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(placeOf(), 2);
    EXPECT_EQ(placeOf(), 2);  // kept for the faction
    EXPECT_EQ(game->FleetSlotsOf(box)[2], player->GetUID());
    // The map's claims, made in drawing order between the days of a turn,
    // are its own: the phases' places stay as they were.
    {
        const TGameSim::TMapPlacing placing(*game);
        game->FleetSlotsOf(box) = {9003, -1, -1, -1, -1, -1, -1, -1, -1};
        EXPECT_EQ(placeOf(), 1);
    }
    EXPECT_EQ(placeOf(), 2);
    EXPECT_EQ(game->FleetSlotsOf(box)[1], 9002);
    // Nine other factions hold every place: the tenth shares the last one,
    // claiming nothing; with fewer points, the last point.
    game->FleetSlotsOf(box) = {9001, 9002, 9003, 9004, 9005, 9006, 9007, 9008, 9009};
    EXPECT_EQ(placeOf(), 9);
    while (def->DisplayCoos.Count() > 5) def->DisplayCoos.Delete(def->DisplayCoos.Count() - 1);
    EXPECT_EQ(placeOf(), 4);
    EXPECT_EQ(game->FleetSlotsOf(box)[8], 9009);
    // A new game starts with the places free, the map's too.
    game->Flush();
    EXPECT_TRUE(game->FleetSlotOwners.empty());
    EXPECT_TRUE(game->MapFleetSlotOwners.empty());
}

}  // namespace
