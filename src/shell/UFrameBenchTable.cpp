#include "shell/UFrameBenchTable.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/UBattleEngine.h"
#include "factionmods/UBattleSummary.h"
#include "factionmods/UEconomy.h"
#include "factionmods/UGameEvent.h"
#include "factionmods/UResearch.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "game/UGameSimRecruit.h"
#include "game/UMapAleas.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UResearchDef.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIAssetsBalance.h"
#include "gui/UGUILandTradeBox.h"
#include "gui/UGUIResearchWin.h"
#include "gui/UGUIWarmap.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbDxComponents.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// The message list row's messages and the outliner row's commands.
constexpr int32_t fbTableMessages = 200, fbTableCommands = 30;

// ---- This table's entries: the map's stacks ---------------------------------------

bool fbTableStacks100(TFrameBenchScene& scene, std::string& why) {
    return FrameBenchShowPlayerStacks(scene.Form, 100, why);
}

bool fbTableStacks50(TFrameBenchScene& scene, std::string& why) {
    return FrameBenchShowPlayerStacks(scene.Form, 50, why);
}

// The pointer goes over a stack in the opening frame's list, and the
// frames after it show the stack's hint.
bool fbTableStackHint(TFrameBenchScene& scene, std::string& why) {
    scene.Value = 0;
    return FrameBenchShowPlayerStacks(scene.Form, 100, why);
}

void fbTableStackHintFrame(TFrameBenchScene& scene) {
    FrameBenchHoverPlayerStack(scene.Form, scene.Value);
}

bool fbTableStackHovered(TFrameBenchScene& scene, std::string& why) {
    if (FrameBenchHoverPlayerStack(scene.Form, scene.Value)) return true;
    why = "no stack of the player came under the pointer";
    return false;
}

// ---- This table's entries: the game screen's new windows --------------------------

// The bars exist only when the start-up made them (the new windows on);
// the military lever enters their states.
bool fbTableBarsShown(std::string& why) {
    const TOrbComponentManager* reg = OrbComponents();
    if (!reg || !reg->GUITopRight || !reg->GUITopLeft || !reg->GUIBottomLeft ||
        !reg->GUITopBarUpg) {
        why = "the bars were not made (inoUseNewWindowsCW and inoTopBarGUI off?)";
        return false;
    }
    for (const int32_t state : {stGUITopLeft, stGUITopRight, stGUIBottomLeft, stTopBarUpg})
        if (!GameStates().IsState(state)) {
            why = "the state of a bar is not set: " + std::to_string(state);
            return false;
        }
    return true;
}

bool fbTableBars(TFrameBenchScene& scene, std::string& why) {
    return FrameBenchShowPlayerStacks(scene.Form, 100, why) && fbTableBarsShown(why);
}

bool fbTableBarsHold(TFrameBenchScene&, std::string& why) {
    return fbTableBarsShown(why);
}

// A hint of twelve lines: a title, the separator picture and ten lines of
// a large stack's units.
const std::vector<std::string>& fbTableHintLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> l{"@color=244|226|171|255@Khagan's host of the Tarsk Steppe",
                                   "@image=line_separator.png@"};
        for (int32_t k = 1; k <= 10; ++k)
            l.push_back("Horse archers of the " + std::to_string(k) +
                        ". banner: 1200 riders, cohesion 80 %");
        return l;
    }();
    return lines;
}

// What the tooltip routine does in every frame while the pointer rests
// on a thing with a hint.
void fbTableTooltipFrame(TFrameBenchScene& scene) {
    TRenderer* r = scene.Form.Renderer.get();
    if (!r || !r->Things) return;
    ShowToolTip(*r->Things, fbTableHintLines(), true, r->RenderInfos);
}

bool fbTableTooltipHolds(TFrameBenchScene&, std::string& why) {
    const TOrbComponentManager* reg = OrbComponents();
    if (!reg || !reg->GUITooltip) {
        why = "the tooltip window was not made (inoUseNewWindowsCW off?)";
        return false;
    }
    if (!GameStates().IsState(stGUITooltip)) {
        why = "the tooltip window is not shown";
        return false;
    }
    return true;
}

bool fbTableTooltip(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    fbTableTooltipFrame(scene);
    return fbTableTooltipHolds(scene, why);
}

int32_t fbTableEnvInt(const char* name, int32_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The player's turn ended and its start (the computer's orders and the
// pre-turn phases) run to the first day: the turn's work, not a frame's.
bool fbTableStartTurn(TFrameBenchScene&, std::string& why) {
    TGameSim* sim = GameSim();
    if (!sim) {
        why = "no game object";
        return false;
    }
    THost* host = &HostOf(*sim);
    // The player agrees that the computer plays the factions whose orders
    // are missing, as the take-over question's yes does.
    sim->AITakeOverAgreed = true;
    if (!EndTurn(*sim) || !host->Busy()) {
        why = "the turn did not start";
        return false;
    }
    while (host->Busy() && host->Day < 1)
        if (!host->MakeStep()) {
            why = "the turn's start failed";
            return false;
        }
    if (!host->Busy()) {
        why = "the turn ended before its first day";
        return false;
    }
    return true;
}

// The turn started and resolved to the day ORB_FRAME_BENCH_DAY (1 by
// default), then paused there (the host's pause state): the frames show
// that day and step no further (a window check's reference frame of a
// turn it paused on that day).
bool fbTableTurnHeld(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableStartTurn(scene, why)) return false;
    THost& host = HostOf(*GameSim());
    const int32_t day = std::max(1, fbTableEnvInt("ORB_FRAME_BENCH_DAY", 1));
    while (host.Busy() && host.Day > 0 && host.Day < day)
        if (!host.MakeStep()) {
            why = "the turn failed before day " + std::to_string(day);
            return false;
        }
    if (!host.Busy() || host.Day != day) {
        why = "the turn did not reach day " + std::to_string(day);
        return false;
    }
    GameStates().SetHostScale(true);
    return true;
}

// The map at zoom 50 under one overlay filter (the player's view of the
// stacks' region, the pointer off the map's scrolling band).
template <int32_t Filter>
bool fbTableFilter50(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 50, why)) return false;
    GameSim()->MapFilter = Filter;
    return true;
}

// The map at zoom 50 under overlay filter 7 in its own form: the option
// that gives the filter to another view set off.
bool fbTableFilter7Own50(TFrameBenchScene& scene, std::string& why) {
    Settings().inoReplaceOverlaySeven = false;
    return fbTableFilter50<7>(scene, why);
}

// The map at zoom 50 in the military lever's second page with a unit type
// chosen for recruitment: every explored land region tinted by whether it
// may be raised there.
bool fbTableRecruit50(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 50, why)) return false;
    TGameSim* sim = GameSim();
    if (!GameStates().IsMilitarySubState()) GameStates().EnterMilitary();
    sim->SelUnitDef = UnitDefs().Count() > 0 ? UnitDefs().At(0) : nullptr;
    if (!sim->SelUnitDef) {
        why = "the game has no unit type";
        return false;
    }
    return true;
}

// The military lever's second page of the older screens at zoom 100: the
// recruitment list in the stack window's places, its filters and the first
// recruit's models in the detail window.
bool fbTableRecruitList(TFrameBenchScene&, std::string&) {
    Settings().inoUseNewWindowsCW = false;
    GameSim()->SetSelGroup(nullptr);
    if (!GameStates().IsMilitarySubState()) GameStates().EnterMilitary();
    // A game whose player has no force pool (the small one) is given one
    // of its first 24 unit types, so the row always draws a full list.
    TGameSim* sim = GameSim();
    TDoubleList pool;
    sim->PlayerFaction->GetUnitsCurrentForcePool(pool, false);
    if (pool.Count() == 0) {
        TRecruitPanel& panel = RecruitPanel();
        panel.ForcePool.Clear();
        for (int32_t d = 0; d < UnitDefs().Count() && d < 24; ++d)
            if (const TUnitDef* def = UnitDefs().At(d)) panel.ForcePool.Add(def->UID, 3);
        sim->RecruitListCache.assign(panel.ForcePool.Keys.begin(), panel.ForcePool.Keys.end());
    }
    return true;
}

bool fbTableRecruitListHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsMilitarySubState() && RecruitPanel().Recruits.Count() > 0) return true;
    why = "the recruitment list is not shown (sub-state " +
          std::to_string(GameStates().IsMilitarySubState()) + ", pool " +
          std::to_string(RecruitPanel().ForcePool.Count()) + ", listed " +
          std::to_string(RecruitPanel().Recruits.Count()) + ")";
    return false;
}

// The economy lever of the older screens at zoom 100 under the rules that
// give it its structures' panel and build list ("rulEconomyMode" 2: the
// large game plays with 1, so the row sets it). Without the second page: the
// panel of the player's region with the most structures and the resource
// icons of the regions in view; with it: the list of what may be built.
template <bool BuildList>
bool fbTableEconomy(TFrameBenchScene&, std::string& why) {
    TSettings& s = Settings();
    s.rulEconomyMode = 2;
    s.inoUseNewWindowsCW = false;
    s.inoEnableMultiMode = true;
    TGameSim* sim = GameSim();
    sim->SetSelGroup(nullptr);
    TGameStatesHandler& states = GameStates();
    states.EnterEconomy();
    if (!states.IsEconomy()) {
        why = "the economy lever could not be entered";
        return false;
    }
    if (BuildList) {
        if (!states.IsMilitarySubState()) states.EnterEconomy();
        // A player whose pool allows no structure (the large one) is given
        // three of each the catalogue holds, so the row draws a full list.
        TFaction& player = *sim->PlayerFaction;
        std::vector<const TStrucDef*> defs;
        if (sim->StrucCatalogue)
            for (const auto& sample : sim->StrucCatalogue->Items())
                if (const TStrucDef* def = sample ? sample->GetDefinition() : nullptr)
                    defs.push_back(def);
        if (std::none_of(defs.begin(), defs.end(), [&](const TStrucDef* def) {
                return player.GetStrucAvailable(*def, true) > 0;
            }))
            for (const TStrucDef* def : defs) player.ChangeStrucPool(def->UID, 3);
        return true;
    }
    TRegionCmn* most = nullptr;
    const TIntList& owned = sim->PlayerFaction->OwnedRegions;
    for (int32_t i = 0; sim->RegionCmns && i < owned.Count(); ++i)
        if (TRegionCmn* rc = sim->RegionCmns->Get(owned.Items(i));
            rc && (!most || rc->Structures.size() > most->Structures.size()))
            most = rc;
    if (!most || most->Structures.empty()) {
        why = "the player has no structure";
        return false;
    }
    sim->SetSelRegion(most);
    sim->SetSelStructure(most->Structures.front());
    return true;
}

template <bool BuildList>
bool fbTableEconomyHolds(TFrameBenchScene&, std::string& why) {
    const TGameSim* sim = GameSim();
    const TGameStatesHandler& states = GameStates();
    if (states.ShowsEconWin() && states.IsMilitarySubState() == BuildList &&
        !sim->StrucPanelList.empty())
        return true;
    why = "the economy window lists nothing (sub-state " +
          std::to_string(states.IsMilitarySubState()) + ", listed " +
          std::to_string(sim->StrucPanelList.size()) + ")";
    return false;
}

// The map at zoom 60 with the game's hazards in force and one more of each
// definition over the whole map, so that icons stand on the regions in view
// whatever areas the game's own hazards cover.
bool fbTableHazards60(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 60, why)) return false;
    TGameSim* sim = GameSim();
    if (!sim->MapAleas || !GameDB().MapAleaDefs) {
        why = "the game has no hazards";
        return false;
    }
    // Added by the first opening only: a later one finds them in force.
    if (scene.Value != 0) return true;
    scene.Value = 1;
    TMapAleas& hazards = *sim->MapAleas;
    for (int32_t i = 0; i < hazards.Count(); ++i)
        if (TMapAlea* h = hazards.Get(i)) h->Active = true;
    for (int32_t d = 0; d < GameDB().MapAleaDefs->Count(); ++d)
        hazards.Add(std::make_unique<TMapAlea>(&hazards, true, -1, d));
    return true;
}

bool fbTableHazardsShown(TFrameBenchScene& scene, std::string& why) {
    const TRenderer* r = scene.Form.Renderer.get();
    const TMapAleaDefs* defs = GameDB().MapAleaDefs.get();
    for (int32_t i = 0; r && r->Things && defs && i < r->Things->Count(); ++i) {
        const std::string& picture = r->Things->GetThing(i)->GetBitmap();
        for (int32_t d = 0; d < defs->Count(); ++d)
            if (const TMapAleaDef* def = defs->At(d); def && def->Region_Icon == picture)
                return true;
    }
    why = "no hazard icon stands on the map";
    return false;
}

// The player's largest stack; none, with the reason, when the player has
// no stack.
TGroup* fbTablePlayersLargestStack(std::string& why) {
    TGameSim* sim = GameSim();
    TGroup* largest = nullptr;
    for (int32_t i = 0; i < sim->PlayerFaction->GroupCount(); ++i)
        if (TGroup* g = sim->PlayerFaction->GetGroup(i);
            g && g->Count() > 0 && (!largest || g->Count() > largest->Count()))
            largest = g;
    if (!largest) why = "the player has no stack";
    return largest;
}

// The player's largest stack grown to 40 units with units of its first
// unit's type; none, with the reason, without a stack or when it cannot grow.
TGroup* fbTableLargestGrown40(std::string& why) {
    TGroup* largest = fbTablePlayersLargestStack(why);
    if (!largest) return nullptr;
    const int32_t type = largest->Get(0)->UnitType;
    while (largest->Count() < 40)
        if (!largest->CreateUnit(type, MakeGameUID(-2, false), 0, "Bench Regiment")) {
            why = "the stack could not grow to 40 units";
            return nullptr;
        }
    return largest;
}

// The stack window of the older screens over the map at zoom 100, on the
// player's largest stack grown to 40 units, its first unit in the detail
// window (the list layout, or the table layout with Table).
template <bool Table>
bool fbTableStackPanel40(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TGroup* largest = fbTableLargestGrown40(why);
    if (!largest) return false;
    Settings().inoEltsDisplayTableFormat = Table;
    TGameSim* sim = GameSim();
    sim->SetSelGroup(largest);
    sim->SelectSingleUnit(largest->Get(0));
    return true;
}

// A unit type whose first element is a leader of the highest rank (3), of
// the faction's own nation where one is; -1 when the module has none.
int32_t fbTableMarshalType(const TFaction& faction) {
    int32_t found = -1;
    const TListUnitDefs& defs = UnitDefs();
    for (int32_t i = 0; i < defs.Count(); ++i) {
        const TUnitDef* d = defs.At(i);
        const TModel* m = d ? d->GetFirstModel() : nullptr;
        if (!m || m->LeaderRank < 3) continue;
        if (faction.IsNativeTag(d->NationTag)) return d->UID;
        if (found == -1) found = d->UID;
    }
    return found;
}

// The stack window over the map at zoom 100 on a GHQ stack, its special
// orders on the tab of the army-command orders (order 16 and the others
// of its tab). The large game's player has none: its largest stack becomes
// one, taking a rank-3 leader carrying the faction's first GHQ name.
bool fbTableStackPanelGHQ(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TGameSim* sim = GameSim();
    TFaction& player = *sim->PlayerFaction;
    TGroup* stack = fbTablePlayersLargestStack(why);
    if (!stack) return false;
    const TFactionDef* def = player.GetDefinition();
    std::string first, name, third;
    int32_t value = 0;
    if (!def || def->GHQInfos.Count() == 0 || !def->GetGHQ(0, first, name, third, value)) {
        why = "the player's faction has no GHQ name";
        return false;
    }
    const int32_t type = fbTableMarshalType(player);
    TUnit* marshal =
        type == -1 ? nullptr : stack->CreateUnit(type, MakeGameUID(-2, false), 0, "Bench Marshal");
    if (!marshal) {
        why = "no rank-3 leader could join the stack";
        return false;
    }
    marshal->GHQTag = name;
    stack->CalcGHQStackIndex();
    if (!stack->IsGHQStack()) {
        why = "the stack did not become a GHQ stack";
        return false;
    }
    const std::vector<int32_t>& tabs = GlobVar().SpecOrderSettings;
    constexpr size_t createArmy = 16;
    sim->StrucViewIndex = createArmy < tabs.size() ? tabs[createArmy] : 0;
    sim->SetSelGroup(stack);
    sim->SelectSingleUnit(marshal);
    return true;
}

bool fbTableStackPanelGHQHolds(TFrameBenchScene&, std::string& why) {
    const TGameSim* sim = GameSim();
    if (!sim || !sim->SelGroup || !sim->SelGroup->IsGHQStack()) {
        why = "the selected stack is no longer a GHQ stack";
        return false;
    }
    return true;
}

// The widget-set stack panel and the inspector: the map at zoom 100 and
// the player's largest stack grown to 40 units, nothing selected yet. A
// stack selected while a lever shows opens both windows only with the new
// message windows on.
bool fbTableGuiPanelPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why) || !fbTableLargestGrown40(why))
        return false;
    Settings().inoUseNewMsgWindows = true;
    GameSim()->SetSelGroup(nullptr);
    return true;
}

// The grown stack (the largest), kept in Value, selected as a click on the
// map selects it: the panel and the inspector fill (the panel's plates,
// orders with their hints, status and tabs; the inspector's stack view).
bool fbTableGuiPanelSelect(TFrameBenchScene& scene, std::string& why) {
    TGroup* g = fbTableLargestGrown40(why);
    if (!g) return false;
    scene.Value = g->UID;
    GameSim()->SetSelGroup(g);
    return true;
}

bool fbTableGuiPanelHolds(TFrameBenchScene& scene, std::string& why) {
    const TOrbComponentManager* reg = OrbComponents();
    if (!reg || !reg->GUIStackPanel || !reg->GUIInspector) {
        why = "the stack panel was not made (inoUseNewWindowsCW off?)";
        return false;
    }
    if (!GameStates().IsState(stGUIStackPanel) || !GameStates().IsState(stGUIInspector)) {
        why = "the stack panel and the inspector are not shown";
        return false;
    }
    const TGroup* g = GameSim()->GetSelGroup();
    if (!g || g->UID != scene.Value || g->Count() < 40) {
        why = "the 40-unit stack is not the selected one";
        return false;
    }
    return true;
}

bool fbTableGuiPanelOpened(TFrameBenchScene& scene, std::string& why) {
    TGroup* g = fbTableLargestGrown40(why);
    if (!g) return false;
    scene.Value = g->UID;
    return fbTableGuiPanelHolds(scene, why);
}

// The widget-set recruitment panel with up to 60 unit types in the
// player's pool over the map at zoom 100 (the large game's module has 30).
// Untimed, the pool is given the module's first 60 types, three units
// each, freed of their raising areas so that every one is offered; the
// timed opening frame computes the pool, each type's checks and the
// plates.
bool fbTableGuiRecruitPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TFaction& player = *GameSim()->PlayerFaction;
    player.ForcePool.Clear();
    for (int32_t d = 0; d < UnitDefs().Count() && player.ForcePool.Count() < 60; ++d)
        if (TUnitDef* def = UnitDefs().At(d)) {
            def->Area = def->AltArea = -1;
            player.SetForcePool(def->UID, 3);
        }
    if (player.ForcePool.Count() == 0) {
        why = "the module has no unit type";
        return false;
    }
    return true;
}

bool fbTableGuiRecruitOpen(TFrameBenchScene&, std::string& why) {
    GameStates().SetGUIRecruitPanel(true);
    if (GameStates().IsGUIRecruitPanel()) return true;
    why = "the recruitment panel was not made (inoUseNewWindowsCW off?)";
    return false;
}

bool fbTableGuiRecruitHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsGUIRecruitPanel() && GameStates().IsState(stGUIInspector) &&
        GameSim()->SelUnitDef)
        return true;
    why = "the recruitment panel and the inspector are not shown with a unit type chosen";
    return false;
}

// The host steps a day in every third frame; held, it steps none. The
// progress row lets one day through every Value frames, spread so that
// the turn lasts past the timed frames: the window is measured during
// hosting, and the days' processor time shows in the "PreExport" step's
// line and the slowest frames, apart from the median frame. The opening
// frame is held: it shows the ring, and a day resolved inside it (with
// the frames its battles draw themselves) is the turn's cost, not the
// window's.
void fbTableProgressFrame(TFrameBenchScene& scene) {
    if (THost* host = GameHost())
        host->SetHoldCount(scene.Value > 0 && scene.Frame > 0 && scene.Frame % scene.Value < 3 ? 0
                                                                                               : 1);
}

bool fbTableProgressHolds(TFrameBenchScene&, std::string& why) {
    const THost* host = GameHost();
    const TOrbComponentManager* reg = OrbComponents();
    if (!reg || !reg->GUIProgress) {
        why = "the progress window was not made (inoUseNewWindowsCW off?)";
        return false;
    }
    if (!host || !host->Busy() || !GameStates().IsState(stProgress)) {
        why = "the turn is not being resolved with the progress window shown";
        return false;
    }
    return true;
}

bool fbTableProgress(TFrameBenchScene& scene, std::string& why) {
    THost* host = GameHost();
    if (!host || !host->Busy()) {
        why = "no turn is being resolved";
        return false;
    }
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    const int32_t frames =
        fbTableEnvInt("ORB_FRAME_BENCH_WARMUP", 60) + fbTableEnvInt("ORB_FRAME_BENCH_FRAMES", 600);
    const int32_t daysLeft = host->DaysPerTurn() - host->Day;
    scene.Value = daysLeft < 3 ? 0 : std::max(6, frames / (daysLeft - 2) + 1);
    fbTableProgressFrame(scene);
    return true;
}

// The structures of the regions in view in the plain look (0) and the
// layered look (1), on the map at zoom 50.
bool fbTableStructures0(TFrameBenchScene& scene, std::string& why) {
    Settings().inoStructureExportStyle = 0;
    return FrameBenchShowPlayerStacks(scene.Form, 50, why);
}

bool fbTableStructures1(TFrameBenchScene& scene, std::string& why) {
    Settings().inoStructureExportStyle = 1;
    return FrameBenchShowPlayerStacks(scene.Form, 50, why);
}

// The structures in the modular look (2) and the economic map's look (3),
// on the map at zoom 50.
template <int32_t Look>
bool fbTableStructuresLook(TFrameBenchScene& scene, std::string& why) {
    Settings().inoStructureExportStyle = Look;
    return FrameBenchShowPlayerStacks(scene.Form, 50, why);
}

// The map at zoom 50 with the pointer over a structure of the plain look
// and its tooltip.
bool fbTableStructureTip(TFrameBenchScene& scene, std::string& why) {
    scene.Value = 0;
    return fbTableStructures0(scene, why);
}

void fbTableStructureTipFrame(TFrameBenchScene& scene) {
    FrameBenchHoverStructure(scene.Form, scene.Value);
}

bool fbTableStructureHovered(TFrameBenchScene& scene, std::string& why) {
    if (FrameBenchHoverStructure(scene.Form, scene.Value)) return true;
    why = "no structure came under the pointer";
    return false;
}

// The map at zoom 50 with the pointer over a region of the map itself (not
// a stack or a marker): the region's tooltip shows in every later frame.
// The pointer walks a grid of places away from the window's edges until
// the game object reports the map under it.
bool fbTableRegionTipOverMap() {
    const TGameSim* sim = GameSim();
    const TFrontEnd* fe = FrontEnd();
    const int32_t bound = fe ? fe->BoundUID(fnMainMap) : -1;
    return sim && sim->CurRegion != -1 &&
           sim->MouseOverUID == (bound > 0 ? bound : MainMapScreenUID);
}

bool fbTableRegionTip(TFrameBenchScene& scene, std::string& why) {
    scene.Value = 0;
    return FrameBenchShowPlayerStacks(scene.Form, 50, why);
}

void fbTableRegionTipFrame(TFrameBenchScene& scene) {
    TRenderer* r = scene.Form.Renderer.get();
    if (!r || fbTableRegionTipOverMap()) return;
    constexpr int32_t margin = 48, columns = 8, rows = 6;
    const int32_t at = scene.Value++ % (columns * rows);
    r->MouseX = r->RenderInfos.MouseX =
        margin + (r->Width - 2 * margin) * (at % columns) / (columns - 1);
    r->MouseY = r->RenderInfos.MouseY =
        margin + (r->Height - 2 * margin) * (at / columns) / (rows - 1);
}

bool fbTableRegionTipHolds(TFrameBenchScene& scene, std::string& why) {
    (void)scene;
    if (fbTableRegionTipOverMap()) return true;
    why = "no place of the map itself came under the pointer";
    return false;
}

// ---- This table's entries: the entry menus --------------------------------------

// The main menu as the start-up leaves it.
bool fbTableMainMenu(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsMainMenu()) return true;
    why = "the main menu is not shown";
    return false;
}

// Forty copies of a file of the module, each with its own title (line 5
// of the header), as fileOf(k) names them; false with the reason.
bool fbTableCopies(const std::string& source, const std::function<std::string(int32_t)>& fileOf,
                   std::string& why) {
    std::string text;
    if (!plat::readFile(plat::resolvePath(source), text)) {
        why = "no file " + source + " to copy";
        return false;
    }
    // The title line: after the fifth line break.
    size_t start = 0;
    for (int32_t line = 0; line < 5 && start != std::string::npos; ++line)
        start = text.find('\n', start) + 1;
    const size_t end = start ? text.find('\r', start) : std::string::npos;
    if (end == std::string::npos) {
        why = source + " has no title line";
        return false;
    }
    for (int32_t k = 1; k <= 40; ++k) {
        std::string copy = text;
        copy.replace(start, end - start, "Bench march " + std::to_string(k));
        const std::string path = plat::resolvePath(fileOf(k));
        const size_t folder = path.find_last_of('/');
        if ((folder != std::string::npos && !plat::forceDirectories(path.substr(0, folder))) ||
            !plat::writeFile(path, copy)) {
            why = "cannot write " + path;
            return false;
        }
    }
    return true;
}

std::string fbTableNumber(int32_t k) {
    return (k < 10 ? "0" : "") + std::to_string(k);
}

bool fbTableScenarios40(TFrameBenchScene&, std::string& why) {
    const std::string scens = GlobVar().ScensPath;
    return fbTableCopies(
        scens + "\\Demo.scn",
        [&](int32_t k) { return scens + "\\BenchMarch" + fbTableNumber(k) + ".scn"; }, why);
}

bool fbTableSavedGames40(TFrameBenchScene&, std::string& why) {
    const std::string saves = GlobVar().SavesPath;
    return fbTableCopies(
        saves + "\\Demo\\Demo~KSH.trn",
        [&](int32_t k) {
            const std::string name = "BenchMarch" + fbTableNumber(k);
            return saves + "\\" + name + "\\" + name + "~KSH.trn";
        },
        why);
}

// The window's state entered, its window made by the start-up.
bool fbTableEntryWindow(bool made, int32_t state, std::string& why) {
    if (!made) {
        why = "the entry menus were not made (inoUseNewEntryMenus off?)";
        return false;
    }
    GameStates().ToState(state);
    if (GameStates().IsState(state)) return true;
    why = "the state " + std::to_string(state) + " is not set";
    return false;
}

bool fbTableChooser(TFrameBenchScene&, std::string& why) {
    const TOrbComponentManager* reg = OrbComponents();
    return fbTableEntryWindow(reg && reg->GUINewScen, stGUINewScen, why);
}

bool fbTableChooserHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsGUINewScen()) return true;
    why = "the chooser is not shown";
    return false;
}

bool fbTableBrowser(TFrameBenchScene&, std::string& why) {
    const TOrbComponentManager* reg = OrbComponents();
    return fbTableEntryWindow(reg && reg->GUILoadGame, stGUILoadGame, why);
}

bool fbTableBrowserHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsGUILoadGame()) return true;
    why = "the browser is not shown";
    return false;
}

// The older menus' file picker of the screen files, opened for a new game.
bool fbTableFilePick(TFrameBenchScene&, std::string& why) {
    TGameSim* sim = GameSim();
    if (!sim || !OnNewGame(*sim) || !GameStates().IsFilePick()) {
        why = "the file picker did not open";
        return false;
    }
    return true;
}

bool fbTableFilePickHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsFilePick()) return true;
    why = "the file picker is not shown";
    return false;
}

// ---- This table's entries: the map's particles -----------------------------------

// The map at zoom 60 with the lane traffic running (the rule
// "rulCommerceMode" raised to 2 in memory) and the game's map hazards:
// ships, trains and hazard icons per region in view.
bool fbTableLanes60(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 60, why)) return false;
    Settings().rulCommerceMode = 2;
    return true;
}

// ---- This table's entries: the older options screen and ledger ----------------

bool fbTableOptionsHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsOptions()) return true;
    why = "the options screen is not shown";
    return false;
}

bool fbTableOptions(TFrameBenchScene& scene, std::string& why) {
    TGameSim* sim = GameSim();
    if (!sim) {
        why = "no game object";
        return false;
    }
    sim->OnGeneralOptions();
    return fbTableOptionsHolds(scene, why);
}

bool fbTableMenuOptionsHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsState(stGUIMenuOptions)) return true;
    why = "the general options window is not shown (inoUseNewEntryMenus off?)";
    return false;
}

// The general options window over the main menu, as its button opens it.
bool fbTableMenuOptions(TFrameBenchScene& scene, std::string& why) {
    GameStates().SetGUIMenuOptions(true);
    return fbTableMenuOptionsHolds(scene, why);
}

bool fbTableLedgerHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsLedger()) return true;
    why = "the ledger is not shown";
    return false;
}

// The map at zoom 100 with the player's stacks, drawn once untimed: a
// ledger row's opening frame is then the ledger's own, not also the map's
// first frame at that zoom.
bool fbTableLedgerMap(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    if (scene.DrawUntimed) scene.DrawUntimed(scene.Form);
    return true;
}

// The large game has no victory regions of its own: every tenth land
// region (of its 2,000) is made worth 1 to 3 VP and the first twelve of
// them the player's objectives; the list of victory regions is emptied,
// so that the page lists them again, and the player's counts of them
// marked stale.
bool fbTableLedgerVictoryMap(TFrameBenchScene& scene, std::string& why) {
    TGameSim* sim = GameSim();
    TRegionCmns* cmns = sim ? sim->RegionCmns.get() : nullptr;
    TFaction* player = sim ? sim->PlayerFaction : nullptr;
    if (!cmns || !player) {
        why = "no region records or no player";
        return false;
    }
    const TRegionDefs& defs = RegionDefs();
    int32_t regions = 0;
    for (int32_t r = 0; r < cmns->Count(); ++r) {
        TRegionCmn* record = cmns->Get(r);
        if (!record || r % 10 != 3 || !defs.IsLand(r)) continue;
        record->VP = 1 + r / 10 % 3;
        if (regions++ < 12) player->SetObjective(r, record->VP);
    }
    if (regions == 0) {
        why = "the map has no land region to make a victory region";
        return false;
    }
    cmns->VPInfos.clear();
    player->ControlledVP = player->HeldObjectives = -1;
    return fbTableLedgerMap(scene, why);
}

// The ledger on a page, over the map the preparation drew: the forces
// list's group view (100) or unit view (-100), or the objectives (View 0,
// on a bookmark of its own).
template <int32_t View>
bool fbTableLedger(TFrameBenchScene& scene, std::string& why) {
    TGameSim* sim = GameSim();
    TSettings& s = Settings();
    if (View == 0 && s.ledObjectives < 0) s.ledObjectives = std::min(4, s.ledBookmarkNb - 1);
    GameStates().ToState(stLedger);
    sim->SetLedgerPage(View == 0 ? s.ledObjectives : s.ledForcesList);
    if (View != 0) sim->LedgerSubView = View;
    return fbTableLedgerHolds(scene, why);
}

// ---- This table's entries: the message list and the army outliner ------------------

int32_t fbTablePlayerStacksRegion(const TFaction& player);

// A unit type led by a marshal, else by any leader (promoted to grade 3
// by the row); -1 when the module has none.
int32_t fbTableCommanderType(const TFaction& faction) {
    if (const int32_t marshal = fbTableMarshalType(faction); marshal >= 0) return marshal;
    for (int32_t i = 0; i < UnitDefs().Count(); ++i)
        if (const TUnitDef* d = UnitDefs().At(i))
            if (const TModel* m = d->GetFirstModel(); m && m->LeaderRank > 0) return d->UID;
    return -1;
}

// The message windows exist only when the start-up made them (the large
// game's options leave them off): made here as the registry makes them.
bool fbTableMsgWindowsMade(std::string& why) {
    TOrbComponentManager* reg = OrbComponents();
    if (!reg) {
        why = "no window registry";
        return false;
    }
    Settings().inoUseNewMsgWindows = true;
    const auto make = [](std::unique_ptr<TGUIWindow>& field, const char* className) {
        if (field) return;
        if (const TWindowConstructor* ctor = FindWindowClass(className)) field = (*ctor)();
    };
    make(reg->GUIMsgBar, "TGUIMsgBar");
    make(reg->GUIMsgCat, "TGUIMsgCat");
    if (!reg->GUIMsgCat) why = "the message list's class is not registered";
    return reg->GUIMsgCat != nullptr;
}

// The map at zoom 100 and the player's messages replaced by 200 of the six
// categories, each at one of the player's stacks' regions; the list shows
// all categories.
bool fbTableMsgListPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why) || !fbTableMsgWindowsMade(why))
        return false;
    TGameSim& sim = *GameSim();
    TFaction& player = *sim.PlayerFaction;
    player.Events.Clear();
    for (int32_t i = 0; i < fbTableMessages; ++i) {
        TGameEventStruc r;
        r.Kind = 191 + i % 6;
        const TGroup* g = player.GetGroup(i % std::max(1, player.GroupCount()));
        r.RegionUID = g ? g->StartSubSpace : -1;
        r.DisplayType = i % 10 == 0 ? 2 : 1;
        r.FactionUID = player.GetUID();
        r.Title = "Dispatch " + std::to_string(i + 1);
        player.Events.Add(std::make_unique<TGameEvent>(r));
    }
    sim.MsgCategory = 8;
    // The map's first frame at this zoom is drawn untimed: the opening
    // frame is then the list's own.
    if (scene.DrawUntimed) scene.DrawUntimed(scene.Form);
    return true;
}

bool fbTableMsgListOpen(TFrameBenchScene&, std::string&) {
    GameStates().SetGUIMsgCat(true);
    return true;
}

bool fbTableMsgListHolds(TFrameBenchScene&, std::string& why) {
    if (!GameStates().IsGUIMsgCat()) {
        why = "the message list is not shown";
        return false;
    }
    if (GameSim()->MsgIndexes.Count() != fbTableMessages) {
        why = "the list does not hold the 200 messages";
        return false;
    }
    return true;
}

// A unit of the type with its leader element (a unit made by the group
// comes without elements) added to the stack, which it then commands.
bool fbTableAddCommander(TGroup& g, int32_t type) {
    const TUnitDef* def = UnitDefs().At(type);
    const TModel* model = def ? def->GetFirstModel() : nullptr;
    TUnit* u = model ? g.CreateUnit(type, MakeGameUID(-2, false), 0, "Bench Marshal") : nullptr;
    if (!u) return false;
    TSubUnit* e = u->Add(std::make_unique<TSubUnit>(MakeGameUID(-2, false), model->UID));
    e->FactionUID = g.FactionUID;
    e->Hits = model->Hits;
    g.CalcLeader();
    return g.GetLeader() != nullptr;
}

// The map at zoom 100 and 30 of the player's land stacks made commands
// (no chain of command, their leaders at grade 3; a stack without a leader
// gets a marshal's unit, and marshals' stacks are added while there are too
// few), the outliner's entries emptied as after a turn.
bool fbTableOutlinerPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TOrbComponentManager* reg = OrbComponents();
    if (!reg || !reg->GUIArmyOutliner) {
        why = "the army outliner was not made (inoArmyOutlinerDefined off?)";
        return false;
    }
    Settings().rulCommandChain = 0;
    Settings().inoArmyOutlinerStatus = std::max(1, Settings().inoArmyOutlinerStatus);
    TFaction& player = *GameSim()->PlayerFaction;
    const int32_t marshal = fbTableCommanderType(player);
    int32_t made = 0;
    for (int32_t i = 0; i < player.GroupCount() && made < fbTableCommands; ++i) {
        TGroup* g = player.GetGroup(i);
        if (!g || g->Count() == 0 || g->GetKind() != 0) continue;
        if (!g->GetLeader() && marshal >= 0) fbTableAddCommander(*g, marshal);
        TSubUnit* leader = g->GetLeader();
        if (!leader) continue;
        leader->Promotions = 3;
        if (leader->GetLeaderRank() >= 3) ++made;
    }
    // A small game's player has fewer stacks: new marshals' stacks where
    // its stacks stand make up the number.
    const int32_t region = fbTablePlayerStacksRegion(player);
    for (int32_t n = made; n < fbTableCommands && marshal >= 0 && region >= 0; ++n) {
        TGroup* g = player.CreateGroup(region, -2, "Bench Command " + std::to_string(n + 1));
        if (!g || !fbTableAddCommander(*g, marshal)) break;
        if (TSubUnit* leader = g->GetLeader()) {
            leader->Promotions = 3;
            if (leader->GetLeaderRank() >= 3) ++made;
        }
    }
    if (made < fbTableCommands) {
        why = "only " + std::to_string(made) + " of the player's land stacks became commands";
        return false;
    }
    reg->GUIArmyOutliner->ClearGroups();
    // The outliner is refused over the main menu, which a game loaded
    // through the player's flow has left.
    GameStates().OutState(stMainMenu);
    GameStates().SetArmyOutliner(false);
    if (scene.DrawUntimed) scene.DrawUntimed(scene.Form);
    return true;
}

bool fbTableOutlinerOpen(TFrameBenchScene&, std::string&) {
    GameStates().SetArmyOutliner(true);
    return true;
}

bool fbTableOutlinerHolds(TFrameBenchScene&, std::string& why) {
    if (!GameStates().IsState(stArmyOutliner)) {
        why = "the army outliner is not shown";
        return false;
    }
    return true;
}

// ---- The bottom panels and the production screen of the widget set ----------------

// The state still entered after the timed frames.
template <int32_t State>
bool fbTableStateHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsState(State)) return true;
    why = "the state " + std::to_string(State) + " is not entered (its window not made?)";
    return false;
}

// The map's first frame at the prepared view drawn untimed: the opening
// frame then times the window's own work.
bool fbTableMapDrawn(TFrameBenchScene& scene) {
    if (scene.DrawUntimed) scene.DrawUntimed(scene.Form);
    return true;
}

// The map at zoom 100 around the player's stacks, its first frame drawn
// untimed: the row of a panel over it then times the panel's opening, not
// the map's first frame at that zoom.
bool fbTableStacksDrawn100(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    return fbTableMapDrawn(scene);
}

// Enters the state through its own setter, as its button does.
template <int32_t State>
bool fbTableEnterState(TFrameBenchScene& scene, std::string& why) {
    GameStates().ToState(State);
    return fbTableStateHolds<State>(scene, why);
}

// The region of the player's records with the most structures, topped up
// to 20 with copies of its first one (the player's own, so that the
// region's record holds them), made the game's selected region; the map at
// zoom 100 around the player's stacks.
bool fbTableGuiStructuresPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TGameSim* sim = GameSim();
    TFaction& player = *sim->PlayerFaction;
    TRegion* best = nullptr;
    for (int32_t r = 0; r < player.Regions.Count(); ++r)
        if (TRegion* record = player.Regions.Get(r);
            record && record->Structures.Count() > 0 &&
            (!best || record->Structures.Count() > best->Structures.Count()))
            best = record;
    if (!best) {
        why = "the player has no structure";
        return false;
    }
    const TStructure& model = *best->Structures.Get(0);
    while (best->Structures.Count() < 20) {
        std::unique_ptr<TStructure> copy = TStructure::CreateCopy(model);
        copy->Owner = &best->Structures;
        best->Structures.Add(std::move(copy));
    }
    sim->RegionCmns->Update(best->UID, 16);
    TRegionCmn* record = sim->RegionCmns->Get(best->UID);
    if (!record || record->Structures.size() < 20) {
        why = "the region's record does not list the 20 structures";
        return false;
    }
    sim->SetSelRegion(record);
    return fbTableMapDrawn(scene);
}

// 30 decisions of the panel's kind, five plays each, for the player: the
// module's definitions made of that kind, and copies of the first of them
// up to 30.
bool fbTableGuiDecisionsPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    if (!defs || defs->Count() == 0) {
        why = "the module has no region decision";
        return false;
    }
    const TRgnDecisionDef& first = *defs->At(0);
    while (defs->Count() < 30) {
        auto copy = std::make_unique<TRgnDecisionDef>();
        copy->UID = defs->Count();
        copy->Name = first.Name + " " + std::to_string(copy->UID);
        copy->ShortName = first.ShortName;
        copy->ImagePanel = first.ImagePanel;
        copy->Text = first.Text;
        copy->SubType = copy->UID % 6;
        copy->Owner = defs;
        defs->Add(std::move(copy));
    }
    TFaction& player = *GameSim()->PlayerFaction;
    for (int32_t d = 0; d < 30; ++d) {
        defs->At(d)->Kind = 3;
        player.SetRgnDecisionPlays(d, 5);
    }
    return fbTableMapDrawn(scene);
}

// A production window with 40 of the player's units being built, each
// element short of its ready cohesion: the game screen's grid (option 2)
// or the ledger's card page (option 1). The start-up made another window
// or none: the option is set and the window made here, as the registry
// makes it under that option.
template <int32_t screen>
bool fbTableMilProdPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TOrbComponentManager* reg = OrbComponents();
    const char* cls = screen == 1 ? "TGUIMilitaryProd" : "TGUIReinforceReplace";
    const char* form = screen == 1 ? "GUIMilitaryProduction" : "GUIReinforceReplace";
    const TWindowConstructor* make = FindWindowClass(cls);
    if (!reg || !make) {
        why = "no window registry or production screen";
        return false;
    }
    Settings().inoNewMilitaryProdScreen = screen;
    auto& window = screen == 1 ? reg->GUIMilitaryProd : reg->GUIReinforceReplace;
    if (!window) {
        window = (*make)();
        reg->InitLedgerTabs(form);
    }
    TFaction& player = *GameSim()->PlayerFaction;
    player.BuildUnitList(2, -1);
    int32_t building = 0;
    for (TUnit* u : player.UnitList) {
        if (building == 40) break;
        if (!u || u->Count() == 0) continue;
        for (int32_t e = 0; e < u->Count(); ++e) {
            TSubUnit* s = u->Get(e);
            s->BuildFlag = 1;
            s->StoreCohesion(s->GetReadyCohesion() / (1 + building % 4));
        }
        ++building;
    }
    if (building < 40) {
        why = "the player has fewer than 40 units";
        return false;
    }
    return fbTableMapDrawn(scene);
}

// The strategic war map with its map tools, made as the registry makes it
// under its option when the start-up did not; with every stack shown
// (the window's benchmark hook) or those the player sees.
template <bool everyStack>
bool fbTableWarmapPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TOrbComponentManager* reg = OrbComponents();
    const TWindowConstructor* make = FindWindowClass("TGUIWarmap");
    if (!reg || !make) {
        why = "no window registry or war map";
        return false;
    }
    Settings().inoWarmapStrat = true;
    Settings().inoWarmapTools = true;
    if (!reg->GUIWarmap) {
        reg->GUIWarmap = (*make)();
        reg->InitLedgerTabs("GUIWarmap");
    }
    plat::Global<TWarmapStackHook>().ShowEveryStack = everyStack;
    return fbTableMapDrawn(scene);
}

// ---- The research list and a game options page ------------------------------

constexpr int32_t fbResearchItems = 120;
constexpr int32_t fbOptionsPool = 5031, fbOptionsCount = 12;

// A window of the registry made as the registry makes it under its option
// when the start-up did not.
bool fbTableMakeWindow(std::unique_ptr<TGUIWindow> TOrbComponentManager::*field,
                       const char* className, std::string& why) {
    TOrbComponentManager* reg = OrbComponents();
    const TWindowConstructor* make = FindWindowClass(className);
    if (!reg || !make) {
        why = std::string("no window registry or ") + className;
        return false;
    }
    if (!(reg->*field)) reg->*field = (*make)();
    return true;
}

// The research list of the generated game's 120 research definitions (the
// generator grows the module's), every one known to the player at a
// progress of its own; the research list made; the map at zoom 100.
bool fbTableResearchPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    // A game without the research rule has not read the module's
    // definitions: they are read as a game that turns the rule on reads
    // them.
    Settings().rulResearches = true;
    if (!GameDB().ResearchDefs) GameDB().ResearchDefs = std::make_unique<TResearchDefs>();
    TResearchDefs* defs = GameDB().ResearchDefs.get();
    if (defs->Count() == 0) defs->LoadFromFile(GlobVar().ResearchPath);
    if (defs->Count() < fbResearchItems) {
        why = "the game's module has " + std::to_string(defs->Count()) +
              " research definitions, not " + std::to_string(fbResearchItems) +
              " (a game of gen_scenario has them)";
        return false;
    }
    if (!fbTableMakeWindow(&TOrbComponentManager::GUIResearchWin, "TGUIResearchWin", why))
        return false;
    TFaction& player = *GameSim()->PlayerFaction;
    for (int32_t k = 0; k < defs->Count(); ++k) {
        if (player.Research.GetByUID(k)) continue;
        TResearchItem* item = player.Research.AddNew();
        item->UID = k;
        item->Name = defs->At(k)->Name;
        item->DiscoveryPerc = (k * 37) % 100;
        item->TurnKnown = 1 + k % 7;
    }
    return fbTableMapDrawn(scene);
}

// The pointer on the first row's bar background (the bar itself is as
// long as the progress, none at 0), and the row's research as the form's
// hover tag, as the widget pass leaves it when the pointer picks the row:
// the per-frame refresh shows its detail.
void fbTableResearchHover(TFrameBenchScene& scene) {
    TOrbDxComponentList* widgets = FrontEnd() ? FrontEnd()->Components.get() : nullptr;
    const TOrbDxComponent* bar =
        widgets ? widgets->GetComponentByName("GUIResearch.imgBgProgess1", false) : nullptr;
    TOrbDxComponent* form = widgets ? widgets->GetComponentByName("GUIResearch", false) : nullptr;
    TRenderer* r = scene.Form.Renderer.get();
    if (!bar || !form || !r) return;
    r->MouseX = r->RenderInfos.MouseX = bar->AbsX + bar->Width / 2;
    r->MouseY = r->RenderInfos.MouseY = bar->AbsY + bar->Height / 2;
    form->HoveredTag = bar->Tag;
}

bool fbTableResearchHolds(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableStateHolds<stResearchWin>(scene, why)) return false;
    const auto* w = dynamic_cast<const TGUIResearchWin*>(OrbComponents()->GUIResearchWin.get());
    if (w && w->DetailTag >= 0) return true;
    why = "no row of the research list is hovered";
    return false;
}

// Twelve government options in the player's pool, the first game options
// page set to show them, the window made; the map at zoom 100.
bool fbTableGameOptionsPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    if (!fbTableMakeWindow(&TOrbComponentManager::GUIGameOptions, "TGUIGameOptions", why))
        return false;
    Settings().ledGameOptVal1 = fbOptionsPool;
    GameStates().GameOptionsPage = 1;
    TFaction& player = *GameSim()->PlayerFaction;
    for (int32_t k = 0; k < fbOptionsCount; ++k) {
        TActorPoolRec r;
        ClearActorPoolRec(r);
        r.IntsA[0] = 1;
        r.TextsA = {"GUIGameOptions_RiverTolls.png", "Bench law " + std::to_string(k),
                    "strOptRiverTollsDone", "strAT_Effects"};
        r.TextE = "Bench law " + std::to_string(k);
        r.Assets.Money = 10 * k;
        player.SetActorPoolRec(fbOptionsPool, r);
        if (k % 2 == 0) player.ChangeComplexActorBuilt(fbOptionsPool, MakeComplexActor(1, r.TextE));
    }
    return fbTableMapDrawn(scene);
}

// ---- The objectives page ---------------------------------------------------

// The objectives page made as the registry makes it, the player given
// twelve objectives among the large map's land regions (one in ten); the
// map at zoom 100.
bool fbTableObjectivesPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    if (!fbTableMakeWindow(&TOrbComponentManager::GUIObjectives, "TGUIObjectives", why))
        return false;
    TFaction& player = *GameSim()->PlayerFaction;
    int32_t objectives = 0;
    for (int32_t r = 3; r < RegionDefs().Count() && objectives < 12; r += 10)
        if (RegionDefs().IsLand(r)) {
            player.SetObjective(r, 1 + objectives % 3);
            ++objectives;
        }
    if (objectives == 0) {
        why = "the map has no land region to make an objective";
        return false;
    }
    return fbTableMapDrawn(scene);
}

// ---- The model detail, tabbed form, on an element --------------------------

// The tabbed model detail made as the registry makes it under style 3, and
// the first element of the player's first unit asked for; the map at zoom
// 100 around the player's stacks.
bool fbTableModelDetailPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TOrbComponentManager* reg = OrbComponents();
    const TWindowConstructor* make = FindWindowClass("TGUIModelDetail");
    TGameSim* sim = GameSim();
    if (!reg || !make || !sim || !sim->PlayerFaction) {
        why = "no window registry, model detail or player";
        return false;
    }
    Settings().inoModelDetailsStyle = 3;
    reg->GUIModelDetail = (*make)();
    TSubUnit* element = nullptr;
    const TFaction& player = *sim->PlayerFaction;
    for (int32_t g = 0; g < player.GroupCount() && !element; ++g)
        if (const TGroup* group = player.GetGroup(g))
            for (int32_t u = 0; u < group->Count() && !element; ++u)
                if (TUnit* unit = group->Get(u); unit && unit->Count() > 0) element = unit->Get(0);
    if (!element) {
        why = "the player has no element";
        return false;
    }
    sim->SetSelSubUnit(element);
    return fbTableMapDrawn(scene);
}

// ---- The battle planner on a battle of 20 stacks a side --------------------

constexpr int32_t fbPlannerStacks = 20;

// The first unit type of the module whose first model is a land leader
// (leader) or a land element that leads nothing; -1 when none.
int32_t fbPlannerUnitType(bool leader) {
    for (int32_t d = 0; d < UnitDefs().Count(); ++d) {
        const TUnitDef* def = UnitDefs().At(d);
        if (!def || def->ModelCounts.Count() == 0) continue;
        const TModel* m = Models().Get(def->ModelCounts.Keys.Items(0));
        if (m && m->Domain == 0 && m->IsLeader() == leader && (!leader || m->LandLeader))
            return def->UID;
    }
    return -1;
}

// The first faction at war with the player (the rebels are with everyone)
// and the region of the player's first stack on land; none and -1 when the
// game lacks one.
void fbEnemyAndLandRegion(const TGameSim& sim, TFaction*& enemy, int32_t& region) {
    const TFaction& player = *sim.PlayerFaction;
    for (int32_t i = 0; i < sim.Factions->Count() && !enemy; ++i)
        if (TFaction* f = sim.Factions->Get(i); f && player.IsEnemy(f)) enemy = f;
    for (int32_t i = 0; i < player.GroupCount() && region < 0; ++i)
        if (const TGroup* g = player.GetGroup(i); g && RegionDefs().IsLand(g->StartSubSpace))
            region = g->StartSubSpace;
}

// The same for the game in play with its window registry; false with the
// reason when the game lacks one of them.
bool fbBattleSides(TFaction*& enemy, int32_t& region, std::string& why) {
    const TGameSim* sim = GameSim();
    if (!sim || !sim->PlayerFaction || !sim->Factions || !OrbComponents()) {
        why = "no game with a window registry";
        return false;
    }
    fbEnemyAndLandRegion(*sim, enemy, region);
    if (enemy && region >= 0) return true;
    why = "no faction at war with the player or land region of the player";
    return false;
}

// Twenty stacks of the player and twenty of an enemy in a land region of
// the player's, every fourth one led, at war with each other; the battle
// handed to the engine as its planner call does; the planner made when the
// module's options did not make it.
bool fbTablePlannerPrepare(TFrameBenchScene& scene, std::string& why) {
    TGameSim* sim = GameSim();
    TOrbComponentManager* reg = OrbComponents();
    if (!sim || !sim->PlayerFaction || !sim->Factions || !sim->RegionCmns || !reg) {
        why = "no game with a window registry";
        return false;
    }
    // The battle engine the planner reads is the host's, made by the
    // first turn's hosting otherwise.
    THost* host = &HostOf(*sim);
    TFaction& player = *sim->PlayerFaction;
    TFaction* enemy = nullptr;
    int32_t region = -1;
    fbEnemyAndLandRegion(*sim, enemy, region);
    const int32_t troops = fbPlannerUnitType(false), leader = fbPlannerUnitType(true);
    if (!enemy || region < 0 || troops < 0 || leader < 0) {
        why = "no faction at war with the player, land region of the player or land unit types";
        return false;
    }
    for (TFaction* side : {&player, enemy})
        for (int32_t n = 0; n < fbPlannerStacks; ++n) {
            TGroup* g = side->CreateGroup(region, -2, "Planner " + std::to_string(n), 1);
            if (!g) continue;
            for (int32_t type : {troops, n % 4 == 0 ? leader : -1})
                if (TUnit* u = type >= 0 ? g->CreateUnit(type, -2, 1, "_genName") : nullptr)
                    u->CreateSubUnitsFromDef(-1, -1, 0, -1);
            g->Update(2);
            g->CalcLeader();
        }
    sim->RegionCmns->Update(region, TRegionCmns::UpdGroups);
    TSettings& s = Settings();
    s.inoUIBattlePlanner = s.rulUseBattlePlanner = true;
    if (!reg->GUIBattlePlanner)
        if (const TWindowConstructor* make = FindWindowClass("TGUIBattlePlanner"))
            reg->GUIBattlePlanner = (*make)();
    host->BattleEngine->PlannerRegionID = region;
    host->BattleEngine->PlannerFactionUID = player.GetUID();
    // The map's first frame over the battle region is not the planner's.
    if (const TRegionDef* def = RegionDefs().At(region)) {
        sim->MapJumpX = def->X;
        sim->MapJumpY = def->Y;
    }
    if (scene.DrawUntimed) scene.DrawUntimed(scene.Form);
    return true;
}

bool fbTablePlannerOpen(TFrameBenchScene&, std::string& why) {
    GameStates().SetGUIBattlePlanner(true);
    if (GameStates().IsGUIBattlePlanner()) return true;
    why = "the battle planner did not open (no window, form or enemy leader)";
    return false;
}

bool fbTablePlannerHolds(TFrameBenchScene&, std::string& why) {
    if (GameStates().IsGUIBattlePlanner()) return true;
    why = "the battle planner closed";
    return false;
}

// ---- The battle summary of a battle of six units a side -----------------------

// A battle message of the player won in a land region of its stacks
// against the first faction at war with it, six units a side over three
// rounds with both sides' orders of battle, selected as the message
// windows select it. With `models`, each side also lists twelve models
// engaged and some of them lost (what the older screen's report draws).
bool fbTableBattleMessage(TFrameBenchScene& scene, std::string& why, bool models) {
    TFaction* enemy = nullptr;
    int32_t region = -1;
    if (!fbBattleSides(enemy, region, why)) return false;
    TGameSim* sim = GameSim();
    TBattleSummary s;
    if (models) {
        std::vector<int32_t> troops;
        for (int32_t uid = 0; uid < Models().Count() && troops.size() < 12; ++uid)
            if (const TModel* m = Models().Find(uid); m && !m->IsLeader()) troops.push_back(uid);
        for (size_t i = 0; i < troops.size(); ++i) {
            const int32_t n = static_cast<int32_t>(i);
            s.Lists[0].push_back({troops[i], 12 - n});
            s.Lists[1].push_back({troops[i], 10 + n});
            if (i % 2 == 0) s.Lists[4].push_back({troops[i], 1 + n / 4});
            if (i % 3 == 0) s.Lists[2].push_back({troops[i], 2 + n / 3});
            if (i % 4 == 0) s.Lists[5].push_back({troops[i], 1});
            if (i % 5 == 0) s.Lists[3].push_back({troops[i], 1});
        }
        s.Rows[bsrOwnPower] = 14200;
        s.Rows[bsrOppPower] = 11800;
        s.Rows[bsrHitsInflictedFire] = 96;
        s.Rows[bsrHitsInflictedAssault] = 40;
        s.Rows[bsrHitsSufferedFire] = 71;
        s.Rows[bsrHitsSufferedAssault] = 52;
        s.Rows[bsrOwnSupply] = s.Rows[bsrOwnAmmo] = 1;
        s.Rows[bsrOwnMaxRange] = 3;
        s.Rows[bsrOppMaxRange] = 2;
        s.Rows[bsrOwnCombatElements] = 48;
        s.Rows[bsrOppCombatElements] = 52;
    }
    s.Rows[bsrRegion] = region;
    s.Rows[bsrTurn] = sim->Turn;
    s.Rows[bsrResult] = 1;
    s.Rows[bsrOwnFaction] = sim->PlayerFaction->GetDefUID();
    s.Rows[bsrOppFaction] = enemy->GetDefUID();
    s.Rows[bsrOwnCommander] = s.Rows[bsrOppCommander] = -1;
    s.OwnStart = {1200, 300, 40, 0, 6, 12};
    s.OwnLoss = {420, 95, 9, 0, 1, 2};
    s.OppStart = {1500, 200, 60};
    s.OppLoss = {610, 120, 20};
    for (int32_t side : {1, 0})
        for (int32_t round = 0; round < 3; ++round)
            for (int32_t n = 0; n < 6; ++n) {
                auto e = std::make_unique<TBattleLogUnitInfo>();
                e->UnitUID = 100 * side + n;
                e->Round = round;
                e->UnitName = "Unit " + std::to_string(n);
                e->GroupName = "Stack";
                e->LeaderShortName = "NULL";
                e->ElementsText = "Element{0{Element{0{Element{0{Element{0{";
                e->ElementCount = 4;
                e->StartHits = 100 - 10 * round;
                e->EndHits = 90 - 10 * round;
                e->StartCohesion = 80 - 10 * round;
                e->EndCohesion = 70 - 10 * round;
                (side == 1 ? s.BattleLog.OwnUnits : s.BattleLog.OppUnits).push_back(std::move(e));
            }
    TGameEvent battle;
    battle.Kind = 23;
    battle.RegionUID = region;
    battle.Extra2 = 2;
    battle.Detail = s.Serialize();
    sim->SelMessage = std::make_shared<const TGameEvent>(battle);
    if (scene.DrawUntimed) scene.DrawUntimed(scene.Form);
    return true;
}

// The battle message, with the summary made when the module's options did
// not make it.
bool fbTableSummaryPrepare(TFrameBenchScene& scene, std::string& why) {
    TOrbComponentManager* reg = OrbComponents();
    if (reg && !reg->GUIBattleSummary)
        if (const TWindowConstructor* make = FindWindowClass("TGUIBattleSummary"))
            reg->GUIBattleSummary = (*make)();
    return fbTableBattleMessage(scene, why, false);
}

// ---- The battle report of the older screens -----------------------------------

// The battle message with twelve models a side, over the map at zoom 100.
bool fbTableScreenReportPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    return fbTableBattleMessage(scene, why, true);
}

// The same once the turn is being resolved (its first day stepped).
bool fbTableScreenReportHostPrepare(TFrameBenchScene& scene, std::string& why) {
    return fbTableStartTurn(scene, why) && fbTableScreenReportPrepare(scene, why);
}

// The report opened as its message does. During a turn it opens only
// inside a long operation that runs its own frames (the battle engine's
// wait for a watched battle), which is what the row stands for.
bool fbTableScreenReportOpen(TFrameBenchScene& scene, std::string& why) {
    TGameSim* sim = GameSim();
    const int32_t burst = sim->HostBurstCount;
    sim->HostBurstCount = std::max(burst, 1);
    GameStates().SetBattleReport(true);
    sim->HostBurstCount = burst;
    return fbTableStateHolds<stBattleReport>(scene, why);
}

bool fbTableScreenReportHostHolds(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableStateHolds<stBattleReport>(scene, why)) return false;
    const THost* host = GameHost();
    if (host && host->Busy()) return true;
    why = "the turn is no longer being resolved";
    return false;
}

// ---- The advanced battle report in its round view ----------------------------

// The summary's battle, with the advanced report made when the module's
// options did not make it.
bool fbTableAdvReportPrepare(TFrameBenchScene& scene, std::string& why) {
    TOrbComponentManager* reg = OrbComponents();
    if (!reg->GUIAdvBattleReport)
        if (const TWindowConstructor* make = FindWindowClass("TGUIAdvBattleReport"))
            reg->GUIAdvBattleReport = (*make)();
    if (!reg->GUIAdvBattleReport) {
        why = "no advanced battle report";
        return false;
    }
    return fbTableSummaryPrepare(scene, why);
}

// Opens the report (not the summary) on the battle and shows its first
// round through the state menu's button, as the player does.
bool fbTableAdvReportOpen(TFrameBenchScene& scene, std::string& why) {
    OrbComponents()->GUIAdvBattleReport->ShowSummary = false;
    GameStates().SetGUIAdvBattleReport(true);
    TOrbDxComponent* round =
        FrontEnd()->Components->GetComponentByName("GUIAdvBattleReport.btn_State2", false);
    if (!round || !round->OnClick) {
        why = "the report's form has no button of round 1";
        return false;
    }
    round->OnClick(*round);
    return fbTableStateHolds<stGUIAdvBattleReport>(scene, why);
}

// ---- The hosting screen with the battle gauge --------------------------------

// The gauge of a battle in a land region of the player's against the
// first faction at war with it, as the battle engine fills it for a round
// being shown (nine narrative lines, both sides entrenched, close range),
// under the gauge option of the row, over the map at zoom 100 around the
// player's stacks; the gauge window made when the start-up, under the
// module's option, did not make it.
template <int32_t Mode>
bool fbTableHostGaugePrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    TFaction* enemy = nullptr;
    int32_t region = -1;
    if (!fbBattleSides(enemy, region, why)) return false;
    TGameSim* sim = GameSim();
    TOrbComponentManager* reg = OrbComponents();
    TFaction& player = *sim->PlayerFaction;
    TSettings& s = Settings();
    s.InoCombatGauge = Mode;
    s.HostScaleDelay = 1;
    if (Mode == 2 && !reg->GUICombatGauge)
        if (const TWindowConstructor* make = FindWindowClass("TGUICombatGauge"))
            reg->GUICombatGauge = (*make)();
    TCombatGaugeInfos& g = HostBattle().CombatGauge;
    const auto banner = [](const TFaction& f) {
        const TFactionDef* def = f.GetDefinition();
        return def ? def->GetBannerImage() : std::string();
    };
    g.Gauge = 42;
    g.FirstBanner = banner(player);
    g.SecondBanner = banner(*enemy);
    g.FirstName = player.GetName();
    g.SecondName = enemy->GetName();
    g.Day = 3;
    g.Range = 0;
    g.FirstPower = 12500;
    g.SecondPower = 9800;
    g.FirstTrench = g.SecondTrench = 2;
    for (size_t i = 0; i < g.Lines.size(); ++i)
        g.Lines[i] = "Round " + std::to_string(3 - int32_t(i) / 3) + ": the line holds at " +
                     std::to_string(i * 10) + " paces";
    g.RegionID = region;
    if (scene.DrawUntimed) scene.DrawUntimed(scene.Form);
    return true;
}

// The hosting screen held, as the battle engine shows a round.
bool fbTableHostGaugeOpen(TFrameBenchScene& scene, std::string& why) {
    GameStates().SetHostScale(true);
    return fbTableStateHolds<stHostScale>(scene, why);
}

bool fbTableHostGaugeHolds(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableStateHolds<stHostScale>(scene, why)) return false;
    if (HostBattle().CombatGauge.RegionID >= 0) return true;
    why = "the gauge lost its battle";
    return false;
}

// ---- The sortable lists of the ledger ---------------------------------------------

// A list: its class, its form, its registry field and its state.
// The player's planning message of its standoff selected, as a press on
// its row leaves it, and the crisis plan entered as the message opens it.
bool fbTableCrisisPlanOpen(TFrameBenchScene& scene, std::string& why) {
    TGameSim* sim = GameSim();
    TFaction* player = sim ? sim->PlayerFaction : nullptr;
    const TGameEvent* planning = nullptr;
    for (int32_t i = 0; player && i < player->Events.Count() && !planning; ++i)
        if (const TGameEvent* e = player->Events.Get(i); e && e->Kind >= 220 && e->Kind <= 222)
            planning = e;
    if (!planning) {
        why = "the player has no crisis planning message";
        return false;
    }
    sim->SelMessage = std::make_shared<const TGameEvent>(*planning);
    return fbTableEnterState<stCrisisPlan>(scene, why);
}

// The player's report message of its ended standoff selected, and the
// crisis report entered as the message opens it.
bool fbTableCrisisReportOpen(TFrameBenchScene& scene, std::string& why) {
    TGameSim* sim = GameSim();
    TFaction* player = sim ? sim->PlayerFaction : nullptr;
    const TGameEvent* report = nullptr;
    for (int32_t i = 0; player && i < player->Events.Count() && !report; ++i)
        if (const TGameEvent* e = player->Events.Get(i); e && e->Kind == 223) report = e;
    if (!report) {
        why = "the player has no crisis report message";
        return false;
    }
    sim->SelMessage = std::make_shared<const TGameEvent>(*report);
    return fbTableEnterState<stCrisisReport>(scene, why);
}

// ---- The replay of the hosted turn -------------------------------------------------

// The player's replay of the turn the game was hosted from (the file the
// hosted turn wrote beside the game), shown as the map's replay button
// shows it, and played.
bool fbTableReplayOpen(TFrameBenchScene&, std::string& why) {
    TGameSim* sim = GameSim();
    if (!sim || !OnToReplay(*sim)) {
        why = "the game has no replay of its hosted turn (hosted with \"inoReplay\"?)";
        return false;
    }
    OnReplayPlay(*sim);
    return true;
}

// Played on: at its last day the replay pauses; it starts again from the
// first day, so that every timed frame is one of a replay playing.
void fbTableReplayFrame(TFrameBenchScene&) {
    if (TGameSim* sim = GameSim(); sim && sim->ReplayPlay == 0) OnReplayRestart(*sim);
}

bool fbTableReplayHolds(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableStateHolds<stReplay>(scene, why)) return false;
    if (const TGameSim* sim = GameSim(); sim && sim->ReplayMode) return true;
    why = "the replay was left";
    return false;
}

// ---- Leaving a window row's state ------------------------------------------------

// The window closed as its close button or Esc closes it: its state left,
// the view it was opened over still shown.
template <int32_t State>
bool fbTableLeaveState(TFrameBenchScene&, std::string& why) {
    GameStates().OutState(State);
    if (!GameStates().IsState(State)) return true;
    why = "the state " + std::to_string(State) + " could not be left";
    return false;
}

// The selected stack let go, as a click on the map's empty ground does: its
// windows close with it.
bool fbTableDeselectLeave(TFrameBenchScene&, std::string& why) {
    TGameSim* sim = GameSim();
    if (!sim) {
        why = "no game object";
        return false;
    }
    sim->SetSelGroup(nullptr);
    return true;
}

// ---- Leaving a map row's state -----------------------------------------------------

// Back to the base view a map row's change is made from: the military
// lever at zoom 100 around the player's stacks, the replay left as Esc
// leaves it, no unit type chosen, and the overlay filter and structure
// look the game had (read by the first call, before the row's first
// opening).
bool fbTableMapLeave(TFrameBenchScene& scene, std::string& why) {
    TGameSim* sim = GameSim();
    if (!sim) {
        why = "no game object";
        return false;
    }
    TSettings& settings = Settings();
    if (scene.BaseFilter < 0) {
        scene.BaseFilter = sim->MapFilter;
        scene.BaseStyle = settings.inoStructureExportStyle;
    }
    if (GameStates().IsReplay()) OnReplayStop(*sim);
    sim->MapFilter = scene.BaseFilter;
    settings.inoStructureExportStyle = scene.BaseStyle;
    sim->SelUnitDef = nullptr;
    return FrameBenchShowPlayerStacks(scene.Form, 100, why);
}

struct TFbTableList {
    const char* Class;
    const char* Form;
    TOrbComponentManager::Slot<TGUIWindow> TOrbComponentManager::*Field;
    int32_t State;
};
constexpr TFbTableList fbTableLists[] = {
    {"TGUIUnitsList", "GUIUnitsList", &TOrbComponentManager::GUIUnitsList, stGUIUnitsList},
    {"TGUIForcesList", "GUIForcesList", &TOrbComponentManager::GUIForcesList, stForcesList},
    {"TGUIRegionsList", "GUIRegionsList", &TOrbComponentManager::GUIRegionsList, stGUIRegionsList},
    // The economy's ledger windows, made the same way.
    {"TGUIMinistryIndustry", "GUIMinistryIndustry", &TOrbComponentManager::GUIMinistryIndustry,
     stMinistryIndus},
    {"TGUIStructuresInfoWin", "GUIStructuresInfoWin", &TOrbComponentManager::GUIStructuresInfoWin,
     stStructuresInfoWin},
    {"TGUIPopulation", "GUIPopulation", &TOrbComponentManager::GUIPopulation, stPopulation},
    // The diplomacy window (made by the start-up when the diplomacy rule
    // is 2; made here otherwise).
    {"TGUIDiplomacy", "GUIDiplomacy", &TOrbComponentManager::GUIDiplomacy, stGUIDiplomacy},
    // The economy's two other windows (the start-up makes them under the
    // advanced economy).
    {"TGUIAssetsBalance", "GUIAssetsBalance", &TOrbComponentManager::GUIAssetsBalance,
     stAssetsBalance},
    {"TGUILandTradeBox", "GUILandTradeBox", &TOrbComponentManager::GUILandTradeBox,
     stLandTradeBox}};

// Frames the map needs after a game is loaded or the view moved before it
// rests: the stacks' periodic update (TGameSim::GroupAutoUpdate) visits each
// stack once in 100 frames, and until it has, moves it finds impassable
// are still drawn (a leg list costs about 1 ms in the software renderer)
// and the kept picture of the unchanged map is not yet made. A list is
// opened from a map at rest: those frames are the map's, not the list's.
constexpr int32_t fbMapRestFrames = 100 + 2;

// The view as it stands drawn untimed until it rests.
bool fbTableBaseRested(TFrameBenchScene& scene) {
    for (int32_t i = 0; i < fbMapRestFrames; ++i) fbTableMapDrawn(scene);
    return true;
}

// The map at zoom 100 around the player's stacks, drawn untimed until it
// rests, and the list's window made when the game's options did not make
// it.
template <int32_t K>
bool fbTableListPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    const TFbTableList& list = fbTableLists[K];
    TOrbComponentManager* reg = OrbComponents();
    const TWindowConstructor* make = FindWindowClass(list.Class);
    if (!reg || !make) {
        why = std::string("no window registry or ") + list.Class;
        return false;
    }
    if (!(reg->*list.Field)) {
        reg->*list.Field = (*make)();
        reg->InitLedgerTabs(list.Form);
    }
    return fbTableBaseRested(scene);
}

// The same with the list open and drawn untimed: the opening frame is then
// a page turned.
template <int32_t K>
bool fbTableListOpenPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableListPrepare<K>(scene, why)) return false;
    GameStates().ToState(fbTableLists[K].State);
    if (!GameStates().IsState(fbTableLists[K].State)) {
        why = std::string("the list did not open: ") + fbTableLists[K].Class;
        return false;
    }
    return fbTableMapDrawn(scene);
}

// The down-arrow key's page of 16 rows (the population window: its table
// scrolled 16 rows down).
template <int32_t K>
bool fbTableListPage(bool down, std::string& why) {
    TOrbComponentManager* reg = OrbComponents();
    TGUIWindow* w = reg ? (reg->*fbTableLists[K].Field).get() : nullptr;
    if (!w) {
        why = std::string("no window ") + fbTableLists[K].Class;
        return false;
    }
    if (down)
        w->ScrollDown(16);
    else if (w->Scrolled > 0)
        w->ScrollUp(std::min(w->Scrolled, 16));
    return true;
}

template <int32_t K>
bool fbTableListPageDown(TFrameBenchScene&, std::string& why) {
    return fbTableListPage<K>(true, why);
}

// Left by the up-arrow key's page: the list back at its top (a list not
// yet paged down stays there).
template <int32_t K>
bool fbTableListPageUp(TFrameBenchScene&, std::string& why) {
    return fbTableListPage<K>(false, why);
}

// ---- The economy's assets balance and land trade box ------------------------------

constexpr int32_t fbTableAssetsList = 7, fbTableLandTradeList = 8;

// The merchandises the assets balance gives a slot: those that can be
// traded, money and capital, at most its 40 slots.
int32_t fbTableAssetsSlots() {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    const TAssetMercs& marks = AssetMercs();
    int32_t slots = 0;
    for (int32_t m = 0; mercs && m < mercs->Count(); ++m)
        if (const TMerchandise* def = mercs->At(m);
            def && (def->CanTrade || m == marks.MoneyAsset || m == marks.CapitalAsset))
            ++slots;
    return std::min(slots, TGUIAssetsBalance::MaxSlots);
}

bool fbTableAssetsPrepare(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableListPrepare<fbTableAssetsList>(scene, why)) return false;
    if (fbTableAssetsSlots() > 0) return true;
    why = "the module has no merchandise the assets balance shows";
    return false;
}

// Open, with every merchandise slot filled (its picture and its stock).
bool fbTableAssetsHolds(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableStateHolds<stAssetsBalance>(scene, why)) return false;
    const TOrbDataSet& data = DataSet();
    const int32_t slots = fbTableAssetsSlots();
    for (int32_t q = 0; q < slots; ++q)
        if (data.Get(TGUIAssetsBalance::SlotImage + q).empty() ||
            data.Get(TGUIAssetsBalance::SlotStock + q).empty()) {
            why = "the assets balance's merchandise slot " + std::to_string(q + 1) + " of " +
                  std::to_string(slots) + " is empty";
            return false;
        }
    return true;
}

// The land trade box of the player's land trade area that shows the most:
// each area a region of the player's lies in opened once (untimed; the box
// reads the faction's production there again at each opening), the one
// with rows of both kinds (the player's own, then other factions' offers)
// and the most rows (the first among equals; an empty box when no area
// lists any) kept, and that region made the
// selected region, as a click on the map selects it: the box opens for the
// selected region's area. The map then rests around the player's stacks.
bool fbTableLandTradePrepare(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableListPrepare<fbTableLandTradeList>(scene, why)) return false;
    TGameSim* sim = GameSim();
    TFaction* player = sim ? sim->PlayerFaction : nullptr;
    auto* box = dynamic_cast<TGUILandTradeBox*>(OrbComponents()->GUILandTradeBox.get());
    if (!player || !sim->EcoModule || !sim->RegionCmns || !box) {
        why = "no player, economy, region table or land trade box";
        return false;
    }
    int32_t best = -1;
    size_t bestRows = 0;
    bool bestBoth = false;
    std::map<int32_t, bool> seen;
    for (int32_t r = 0; r < player->Regions.Count(); ++r) {
        const TRegion* record = player->Regions.Get(r);
        const TTradeAreaInfo* area =
            record ? sim->EcoModule->GetTradeAreaOfRegion(record->UID) : nullptr;
        if (!area || !seen.try_emplace(area->AreaUID, true).second) continue;
        box->Open(record->UID);
        const size_t offers = static_cast<size_t>(box->OthersOffers.Count());
        const bool both = offers > 0 && box->Rows.size() > offers;
        if ((bestBoth && !both) || (best >= 0 && both == bestBoth && box->Rows.size() <= bestRows))
            continue;
        best = record->UID, bestBoth = both, bestRows = box->Rows.size();
    }
    if (best < 0) {
        why = "no region of the player's lies in a land trade area";
        return false;
    }
    if (!sim->RegionCmns->Get(best)) sim->RegionCmns->Update(best, 16);
    TRegionCmn* selected = sim->RegionCmns->Get(best);
    if (!selected) {
        why = "the region table has no record of region " + std::to_string(best);
        return false;
    }
    sim->SetSelRegion(selected);
    return fbTableBaseRested(scene);
}

// ---- Preparations that enter their state themselves --------------------------------

// A row whose preparation enters its state rests its base view itself
// (fbTableBaseRested) before it does: the rest before the first opening
// does not draw for such a row (its base view is gone by then), and the
// opening frame would otherwise draw the map for the first time after the
// load, decoding every picture in view (the 600 x 600 region pictures, the
// background tile): 120 to 130 ms that a player pays once, on the first
// frame of the map, long before any window opens.

// Open on the selected region's trade area, listing every offer other
// factions make there.
bool fbTableLandTradeHolds(TFrameBenchScene& scene, std::string& why) {
    if (!fbTableStateHolds<stLandTradeBox>(scene, why)) return false;
    const TGameSim* sim = GameSim();
    const TOrbComponentManager* reg = OrbComponents();
    const auto* box =
        reg ? dynamic_cast<const TGUILandTradeBox*>(reg->GUILandTradeBox.get()) : nullptr;
    const TRegionCmn* selected = sim ? sim->GetSelRegion() : nullptr;
    if (!box || !box->TradeArea || !selected || !sim->EcoModule ||
        sim->EcoModule->GetTradeAreaOfRegion(selected->UID) != box->TradeArea) {
        why = "the land trade box does not show the selected region's trade area";
        return false;
    }
    TEcoResources offers;
    sim->EcoModule->GetOtherSellProposals(offers, box->AreaUID, sim->PlayerFaction, true);
    if (box->OthersOffers.Count() == offers.Count()) return true;
    why = "the land trade box lists " + std::to_string(box->OthersOffers.Count()) + " of the " +
          std::to_string(offers.Count()) + " offers of other factions in its area";
    return false;
}

// The progress row: the map under the bars at rest, then the turn ended
// and started, as the player ends it from the map it has looked at.
bool fbTableProgressPrepare(TFrameBenchScene& scene, std::string& why) {
    return FrameBenchShowPlayerStacks(scene.Form, 100, why) && fbTableBaseRested(scene) &&
           fbTableStartTurn(scene, why);
}

// The stack panel row: the map at rest with nothing selected, then the
// grown stack selected untimed; the opening frame is the panel's first.
bool fbTableGuiPanelRestedOpen(TFrameBenchScene& scene, std::string& why) {
    return fbTableGuiPanelPrepare(scene, why) && fbTableBaseRested(scene) &&
           fbTableGuiPanelSelect(scene, why);
}

// One line per entry (name, game, what it measures, how it enters the
// state, what it replays before each frame, what must still hold after,
// what it prepares untimed, how its state is left). A window is left as
// the player closes it, a map row for the base view, a base row for the
// map zoomed out to 50 (its opening is the zoom back to 100), a page by
// the page back; a hover row at zoom 50 is opened as its view (the hover
// is found in the frames after). Opened once, as nothing leaves and
// enters them again in one frame: the rows whose state is found or
// reached over frames in the base view (a stack's hint, a tooltip, the
// turn resolved or held on a day; the older battle report during hosting,
// which alone stops the turn going on), the main menu (the base of the
// menus), the GHQ stack (its opening makes the stack a GHQ) and the
// widget-set stack panel selected untimed (its first frame is the
// opening; guistackselect40 opens it 20 times).
constexpr std::array<TFrameBenchEntry, 94> fbTableEntries{{
    {"stacks100", TFrameBenchGame::Large,
     "the map in the military lever with the player's stacks, zoom 100", fbTableStacks100, nullptr,
     nullptr, nullptr, fbTableStacks50},
    {"stacks50", TFrameBenchGame::Large,
     "the map in the military lever with the player's stacks, zoom 50", fbTableStacks50, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"stacksheld", TFrameBenchGame::Demo,
     "the demo's map at zoom 100 while its turn is resolved, paused on a day", fbTableStacks100,
     nullptr, nullptr, fbTableTurnHeld},
    {"stackhint", TFrameBenchGame::Large,
     "the map at zoom 100 with the pointer over a player's stack and its hint", fbTableStackHint,
     fbTableStackHintFrame, fbTableStackHovered},
    {"bars", TFrameBenchGame::LargeNewWindows, "the map at zoom 100 under the four bars",
     fbTableBars, nullptr, fbTableBarsHold, nullptr, fbTableStacks50},
    {"tooltip12", TFrameBenchGame::LargeNewWindows,
     "the bars and the tooltip window showing a 12-line hint", fbTableTooltip, fbTableTooltipFrame,
     fbTableTooltipHolds},
    {"progress", TFrameBenchGame::LargeNewWindows,
     "the bars and the progress ring while the turn is resolved (a day every few frames)",
     fbTableProgress, fbTableProgressFrame, fbTableProgressHolds, fbTableProgressPrepare},
    {"structures0", TFrameBenchGame::Large,
     "the map in the military lever at zoom 50 with the structures in the plain look",
     fbTableStructures0, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"structures1", TFrameBenchGame::Large,
     "the map in the military lever at zoom 50 with the structures in the layered look",
     fbTableStructures1, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"structures2", TFrameBenchGame::Large,
     "the map in the military lever at zoom 50 with the structures in the modular look",
     fbTableStructuresLook<2>, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"structures3", TFrameBenchGame::Large,
     "the map in the military lever at zoom 50 with the structures in the economic map's look",
     fbTableStructuresLook<3>, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"regiontip50", TFrameBenchGame::Large,
     "the map at zoom 50 with the pointer over a region and its tooltip", fbTableRegionTip,
     fbTableRegionTipFrame, fbTableRegionTipHolds, nullptr, fbTableMapLeave},
    {"filter1_50", TFrameBenchGame::Large, "the map at zoom 50 under overlay filter 1 (control)",
     fbTableFilter50<1>, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"filter2_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 2 (supply, stacks, pie charts)", fbTableFilter50<2>,
     nullptr, nullptr, nullptr, fbTableMapLeave},
    {"filter8_50", TFrameBenchGame::Large, "the map at zoom 50 under overlay filter 8 (weather)",
     fbTableFilter50<8>, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"filter16_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 16 (ethnic groups)", fbTableFilter50<16>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter7_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 7 with \"inoReplaceOverlaySeven\" off",
     fbTableFilter7Own50, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"recruit50", TFrameBenchGame::Large,
     "the map at zoom 50 with a unit type chosen for recruitment", fbTableRecruit50, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"mainmenu", TFrameBenchGame::None, "the main menu as the start-up shows it", fbTableMainMenu,
     nullptr, fbTableMainMenu},
    {"chooser40", TFrameBenchGame::None, "the scenario chooser listing 40 more scenarios",
     fbTableChooser, nullptr, fbTableChooserHolds, fbTableScenarios40,
     fbTableLeaveState<stGUINewScen>},
    {"browser40", TFrameBenchGame::None, "the saved-game browser listing 40 more saved games",
     fbTableBrowser, nullptr, fbTableBrowserHolds, fbTableSavedGames40,
     fbTableLeaveState<stGUILoadGame>},
    {"filepick", TFrameBenchGame::None, "the screen files' file picker opened for a new game",
     fbTableFilePick, nullptr, fbTableFilePickHolds, nullptr, fbTableLeaveState<stFilePick>},
    {"stackpanel40", TFrameBenchGame::Large,
     "the map at zoom 100 with the stack window on a 40-unit stack, its detail in the list layout",
     fbTableStackPanel40<false>, nullptr, nullptr, nullptr, fbTableDeselectLeave},
    {"stackpanel40t", TFrameBenchGame::Large,
     "the map at zoom 100 with the stack window on a 40-unit stack, its detail in the table layout",
     fbTableStackPanel40<true>, nullptr, nullptr, nullptr, fbTableDeselectLeave},
    {"options", TFrameBenchGame::None, "the options screen of the older menus over the main menu",
     fbTableOptions, nullptr, fbTableOptionsHolds, nullptr, fbTableLeaveState<stOptions>},
    {"ledgergroups", TFrameBenchGame::Large,
     "the ledger's forces list of the player's stacks over the map at zoom 100", fbTableLedger<100>,
     nullptr, fbTableLedgerHolds, fbTableLedgerMap, fbTableLeaveState<stLedger>},
    {"ledgerunits", TFrameBenchGame::Large,
     "the ledger's forces list of the player's units over the map at zoom 100", fbTableLedger<-100>,
     nullptr, fbTableLedgerHolds, fbTableLedgerMap, fbTableLeaveState<stLedger>},
    {"ledgerobjectives", TFrameBenchGame::Large,
     "the ledger's objectives page on the 2,000 regions, every tenth land one a victory region, "
     "over the map at zoom 100",
     fbTableLedger<0>, nullptr, fbTableLedgerHolds, fbTableLedgerVictoryMap,
     fbTableLeaveState<stLedger>},
    {"menuoptions", TFrameBenchGame::None, "the general options window over the main menu",
     fbTableMenuOptions, nullptr, fbTableMenuOptionsHolds, nullptr,
     fbTableLeaveState<stGUIMenuOptions>},
    {"recruitlist", TFrameBenchGame::Large,
     "the map at zoom 100 in the military lever's second page with the recruitment list",
     fbTableRecruitList, nullptr, fbTableRecruitListHolds, fbTableStacksDrawn100, fbTableMapLeave},
    {"stackpanelghq", TFrameBenchGame::Large,
     "the map at zoom 100 with the stack window on a GHQ stack, its army-command orders' tab",
     fbTableStackPanelGHQ, nullptr, fbTableStackPanelGHQHolds},
    {"guistackpanel40", TFrameBenchGame::LargeNewWindows,
     "the map at zoom 100 with the widget-set stack panel and the inspector on a 40-unit stack",
     fbTableGuiPanelOpened, nullptr, fbTableGuiPanelHolds, fbTableGuiPanelRestedOpen},
    {"guistackselect40", TFrameBenchGame::LargeNewWindows,
     "a 40-unit stack selected: the widget-set stack panel and the inspector open and fill",
     fbTableGuiPanelSelect, nullptr, fbTableGuiPanelHolds, fbTableGuiPanelPrepare,
     fbTableDeselectLeave},
    {"filter0_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 0 (none; with \"inoBordersAsColor\" the frontier)",
     fbTableFilter50<0>, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"filter3_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 3 (objectives and victory points)",
     fbTableFilter50<3>, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"filter4_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 4 (loyalty or areas)", fbTableFilter50<4>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter5_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 5 (fronts or mid areas)", fbTableFilter50<5>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter6_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 6 (grand areas)", fbTableFilter50<6>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter9_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 9 (economic links)", fbTableFilter50<9>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter10_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 10 (trade states)", fbTableFilter50<10>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter11_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 11 (trade areas)", fbTableFilter50<11>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter12_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 12 (colonial penetration)", fbTableFilter50<12>,
     nullptr, nullptr, nullptr, fbTableMapLeave},
    {"filter13_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 13 (colonial areas)", fbTableFilter50<13>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter14_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 14 (spheres of influence)", fbTableFilter50<14>,
     nullptr, nullptr, nullptr, fbTableMapLeave},
    {"filter15_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 15 (revolt risk)", fbTableFilter50<15>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter17_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 17 (legitimate owners)", fbTableFilter50<17>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter18_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 18 (national and claimed regions)",
     fbTableFilter50<18>, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"filter19_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 19 (de jure regions)", fbTableFilter50<19>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"filter20_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 20 (relationships)", fbTableFilter50<20>, nullptr,
     nullptr, nullptr, fbTableMapLeave},
    {"structtip50", TFrameBenchGame::Large,
     "the map at zoom 50 with the pointer over a structure and its tooltip", fbTableStructureTip,
     fbTableStructureTipFrame, fbTableStructureHovered, nullptr, fbTableMapLeave},
    {"ledgergroupsall", TFrameBenchGame::LargePlayer,
     "the ledger's forces list of every stack of the game (all the player's) over the map at zoom "
     "100",
     fbTableLedger<100>, nullptr, fbTableLedgerHolds, fbTableLedgerMap,
     fbTableLeaveState<stLedger>},
    {"ledgerunitsall", TFrameBenchGame::LargePlayer,
     "the ledger's forces list of every unit of the game (all the player's) over the map at zoom "
     "100",
     fbTableLedger<-100>, nullptr, fbTableLedgerHolds, fbTableLedgerMap,
     fbTableLeaveState<stLedger>},
    {"guirecruit60", TFrameBenchGame::LargeNewWindows,
     "the map at zoom 100 with the widget-set recruitment panel and the inspector, up to 60 unit "
     "types",
     fbTableGuiRecruitOpen, nullptr, fbTableGuiRecruitHolds, fbTableGuiRecruitPrepare,
     fbTableLeaveState<stGUIRecruitPanel>},
    {"lanes60", TFrameBenchGame::Large, "the map at zoom 60 with its hazards and the lane traffic",
     fbTableLanes60, nullptr, nullptr, nullptr, fbTableMapLeave},
    {"economypanel", TFrameBenchGame::Large,
     "the map at zoom 100 in the economy lever with a region's structures and the resource icons",
     fbTableEconomy<false>, nullptr, fbTableEconomyHolds<false>, fbTableStacksDrawn100,
     fbTableMapLeave},
    {"buildlist", TFrameBenchGame::Large,
     "the map at zoom 100 in the economy lever's second page with the list of what may be built",
     fbTableEconomy<true>, nullptr, fbTableEconomyHolds<true>, fbTableStacksDrawn100,
     fbTableMapLeave},
    {"hazards60", TFrameBenchGame::Large, "the map at zoom 60 with the hazards' icons",
     fbTableHazards60, nullptr, fbTableHazardsShown, nullptr, fbTableMapLeave},
    {"msglist200", TFrameBenchGame::LargeNewWindows,
     "the map at zoom 100 with the widget-set message list open on 200 messages of all categories",
     fbTableMsgListOpen, nullptr, fbTableMsgListHolds, fbTableMsgListPrepare,
     fbTableLeaveState<stGUIMsgCat>},
    {"outliner30", TFrameBenchGame::LargeNewWindows,
     "the map at zoom 100 with the army outliner of 30 commands or more (seven shown)",
     fbTableOutlinerOpen, nullptr, fbTableOutlinerHolds, fbTableOutlinerPrepare,
     fbTableLeaveState<stArmyOutliner>},
    {"guistructures20", TFrameBenchGame::LargeNewWindows,
     "the map at zoom 100 with the widget-set structures panel of a region of 20 structures",
     fbTableEnterState<stGUIStructuresPanel>, nullptr, fbTableStateHolds<stGUIStructuresPanel>,
     fbTableGuiStructuresPrepare, fbTableLeaveState<stGUIStructuresPanel>},
    {"guidecisions30", TFrameBenchGame::LargeNewWindows,
     "the map at zoom 100 with the widget-set decisions panel of 30 decisions",
     fbTableEnterState<stGUIDecisionsPanel>, nullptr, fbTableStateHolds<stGUIDecisionsPanel>,
     fbTableGuiDecisionsPrepare, fbTableLeaveState<stGUIDecisionsPanel>},
    {"milprod40", TFrameBenchGame::LargeNewWindows,
     "the military production screen with 40 units in production over the map at zoom 100",
     fbTableEnterState<stMilitaryProd>, nullptr, fbTableStateHolds<stMilitaryProd>,
     fbTableMilProdPrepare<2>, fbTableLeaveState<stMilitaryProd>},
    {"planner20", TFrameBenchGame::LargeNewWindows,
     "the battle planner over the map on a battle of 20 stacks a side", fbTablePlannerOpen, nullptr,
     fbTablePlannerHolds, fbTablePlannerPrepare, fbTableLeaveState<stGUIBattlePlanner>},
    {"hostgauge1", TFrameBenchGame::LargeNewWindows,
     "the hosting screen over the map with a battle's gauge drawn by the view export "
     "(\"InoCombatGauge\" 1)",
     fbTableHostGaugeOpen, nullptr, fbTableHostGaugeHolds, fbTableHostGaugePrepare<1>,
     fbTableLeaveState<stHostScale>},
    {"hostgauge2", TFrameBenchGame::LargeNewWindows,
     "the hosting screen over the map with a battle's gauge in the gauge window "
     "(\"InoCombatGauge\" 2)",
     fbTableHostGaugeOpen, nullptr, fbTableHostGaugeHolds, fbTableHostGaugePrepare<2>,
     fbTableLeaveState<stHostScale>},
    {"summary", TFrameBenchGame::LargeNewWindows,
     "the battle summary over the map on a battle of six units a side over three rounds",
     fbTableEnterState<stGUIBattleSummary>, nullptr, fbTableStateHolds<stGUIBattleSummary>,
     fbTableSummaryPrepare, fbTableLeaveState<stGUIBattleSummary>},
    {"warmap", TFrameBenchGame::LargeNewWindows,
     "the strategic war map over the map, a marker per stack the player sees",
     fbTableEnterState<stWarmap>, nullptr, fbTableStateHolds<stWarmap>, fbTableWarmapPrepare<false>,
     fbTableLeaveState<stWarmap>},
    {"warmapall", TFrameBenchGame::LargeNewWindows,
     "the strategic war map over the map, a marker for every stack of the game",
     fbTableEnterState<stWarmap>, nullptr, fbTableStateHolds<stWarmap>, fbTableWarmapPrepare<true>,
     fbTableLeaveState<stWarmap>},
    {"unitslistall", TFrameBenchGame::LargePlayer,
     "the units list of every unit of the player's stacks over the map at zoom 100",
     fbTableEnterState<stGUIUnitsList>, nullptr, fbTableStateHolds<stGUIUnitsList>,
     fbTableListPrepare<0>, fbTableLeaveState<stGUIUnitsList>},
    {"unitslistpageall", TFrameBenchGame::LargePlayer,
     "the units list of every unit of the player's stacks paged down by the arrow key",
     fbTableListPageDown<0>, nullptr, fbTableStateHolds<stGUIUnitsList>, fbTableListOpenPrepare<0>,
     fbTableListPageUp<0>},
    {"forceslistall", TFrameBenchGame::LargePlayer,
     "the forces list of every stack of the player over the map at zoom 100",
     fbTableEnterState<stForcesList>, nullptr, fbTableStateHolds<stForcesList>,
     fbTableListPrepare<1>, fbTableLeaveState<stForcesList>},
    {"forceslistpageall", TFrameBenchGame::LargePlayer,
     "the forces list of every stack of the player paged down by the arrow key",
     fbTableListPageDown<1>, nullptr, fbTableStateHolds<stForcesList>, fbTableListOpenPrepare<1>,
     fbTableListPageUp<1>},
    {"regionslist", TFrameBenchGame::Large,
     "the regions list of the player's regions of the large map over the map at zoom 100",
     fbTableEnterState<stGUIRegionsList>, nullptr, fbTableStateHolds<stGUIRegionsList>,
     fbTableListPrepare<2>, fbTableLeaveState<stGUIRegionsList>},
    {"regionslistpage", TFrameBenchGame::Large,
     "the regions list of the player's regions of the large map paged down by the arrow key",
     fbTableListPageDown<2>, nullptr, fbTableStateHolds<stGUIRegionsList>,
     fbTableListOpenPrepare<2>, fbTableListPageUp<2>},
    {"advreport", TFrameBenchGame::LargeNewWindows,
     "the advanced battle report over the map in its round 1 view, six unit rows a side",
     fbTableAdvReportOpen, nullptr, fbTableStateHolds<stGUIAdvBattleReport>,
     fbTableAdvReportPrepare, fbTableLeaveState<stGUIAdvBattleReport>},
    {"ministry", TFrameBenchGame::Large,
     "the ministry of industry of the player's faction (the campaign's advanced economy) over the "
     "map at zoom 100",
     fbTableEnterState<stMinistryIndus>, nullptr, fbTableStateHolds<stMinistryIndus>,
     fbTableListPrepare<3>, fbTableLeaveState<stMinistryIndus>},
    {"structurescat", TFrameBenchGame::Large,
     "the structures catalogue of the player's production sites (the campaign's advanced economy) "
     "over the map at zoom 100",
     fbTableEnterState<stStructuresInfoWin>, nullptr, fbTableStateHolds<stStructuresInfoWin>,
     fbTableListPrepare<4>, fbTableLeaveState<stStructuresInfoWin>},
    {"assetsbalance", TFrameBenchGame::Large,
     "the assets balance of the player's faction (the campaign's advanced economy): its needs, "
     "surplus and structures to build, the merchandise slots with their charts and hints, over the "
     "map at zoom 100",
     fbTableEnterState<stAssetsBalance>, nullptr, fbTableAssetsHolds, fbTableAssetsPrepare,
     fbTableLeaveState<stAssetsBalance>},
    {"landtradebox", TFrameBenchGame::Large,
     "the land trade box of the player's land trade area that shows the most (the campaign's "
     "advanced economy): its own rows, then other factions' offers, over the map at zoom 100",
     fbTableEnterState<stLandTradeBox>, nullptr, fbTableLandTradeHolds, fbTableLandTradePrepare,
     fbTableLeaveState<stLandTradeBox>},
    {"population", TFrameBenchGame::Large,
     "the population window's table of the player's regions of the large map over the map",
     fbTableEnterState<stPopulation>, nullptr, fbTableStateHolds<stPopulation>,
     fbTableListPrepare<5>, fbTableLeaveState<stPopulation>},
    {"populationpage", TFrameBenchGame::Large,
     "the population window's table of the large map scrolled down by 16 rows",
     fbTableListPageDown<5>, nullptr, fbTableStateHolds<stPopulation>, fbTableListOpenPrepare<5>,
     fbTableListPageUp<5>},
    {"research120", TFrameBenchGame::LargeNewWindows,
     "the research list of 120 researches over the map at zoom 100, a row hovered (its detail "
     "shown)",
     fbTableEnterState<stResearchWin>, fbTableResearchHover, fbTableResearchHolds,
     fbTableResearchPrepare, fbTableLeaveState<stResearchWin>},
    {"gameoptions", TFrameBenchGame::LargeNewWindows,
     "a game options page of 12 government options over the map at zoom 100",
     fbTableEnterState<stGameOptions>, nullptr, fbTableStateHolds<stGameOptions>,
     fbTableGameOptionsPrepare, fbTableLeaveState<stGameOptions>},
    {"modeldetail", TFrameBenchGame::LargeNewWindows,
     "the tabbed model detail over the map on an element of the player's",
     fbTableEnterState<stModelDetail>, nullptr, fbTableStateHolds<stModelDetail>,
     fbTableModelDetailPrepare, fbTableLeaveState<stModelDetail>},
    {"milprodcards40", TFrameBenchGame::LargeNewWindows,
     "the ledger's military production page (\"inoNewMilitaryProdScreen\" 1) with 40 units in "
     "production, its options and replacement rows, over the map at zoom 100",
     fbTableEnterState<stMilitaryProd>, nullptr, fbTableStateHolds<stMilitaryProd>,
     fbTableMilProdPrepare<1>, fbTableLeaveState<stMilitaryProd>},
    {"objectives", TFrameBenchGame::LargeNewWindows,
     "the objectives page of twelve objectives and the other powers over the map at zoom 100",
     fbTableEnterState<stObjectives>, nullptr, fbTableStateHolds<stObjectives>,
     fbTableObjectivesPrepare, fbTableLeaveState<stObjectives>},
    {"screenreport", TFrameBenchGame::Large,
     "the older screens' battle report over the map on a battle of twelve models a side",
     fbTableScreenReportOpen, nullptr, fbTableStateHolds<stBattleReport>,
     fbTableScreenReportPrepare, fbTableLeaveState<stBattleReport>},
    {"screenreporthost", TFrameBenchGame::Large,
     "the older screens' battle report during hosting (the turn held) on the same battle",
     fbTableScreenReportOpen, nullptr, fbTableScreenReportHostHolds,
     fbTableScreenReportHostPrepare},
    {"guidiplomacy", TFrameBenchGame::Large,
     "the diplomacy window of the player's faction over the map at zoom 100: its faction list "
     "under the filters and the treaties in effect",
     fbTableEnterState<stGUIDiplomacy>, nullptr, fbTableStateHolds<stGUIDiplomacy>,
     fbTableListPrepare<6>, fbTableLeaveState<stGUIDiplomacy>},
    {"replay", TFrameBenchGame::Large,
     "the player's replay of the hosted turn playing over the map, from the map at zoom 100",
     fbTableReplayOpen, fbTableReplayFrame, fbTableReplayHolds, fbTableStacksDrawn100,
     fbTableMapLeave},
    {"stacks100all", TFrameBenchGame::LargePlayer,
     "the map in the military lever with every stack the player's, zoom 100 (the base of its "
     "lists)",
     fbTableStacks100, nullptr, nullptr, nullptr, fbTableStacks50},
    // The advanced demo's rows: what the grown campaign cannot have.
    {"stacks100adv", TFrameBenchGame::DemoAdvanced,
     "the advanced demo's map in the military lever, zoom 100 (the base of its rows)",
     fbTableStacks100, nullptr, nullptr, nullptr, fbTableStacks50},
    {"crisisplan", TFrameBenchGame::DemoAdvanced,
     "the crisis plan of the advanced demo's standoff, opened from its planning message, over the "
     "map at zoom 100",
     fbTableCrisisPlanOpen, nullptr, fbTableStateHolds<stCrisisPlan>, fbTableStacksDrawn100,
     fbTableLeaveState<stCrisisPlan>},
    {"crisisreport", TFrameBenchGame::DemoAdvanced,
     "the crisis report of the advanced demo's ended standoff, opened from its report message, "
     "over the map at zoom 100",
     fbTableCrisisReportOpen, nullptr, fbTableStateHolds<stCrisisReport>, fbTableStacksDrawn100,
     fbTableLeaveState<stCrisisReport>},
}};

// The stacks' region of the player: where it has the most groups (the
// lowest region UID among equals).
int32_t fbTablePlayerStacksRegion(const TFaction& player) {
    std::map<int32_t, int32_t> count;
    for (int32_t i = 0; i < player.GroupCount(); ++i)
        if (const TGroup* g = player.GetGroup(i); g && g->Count() > 0) ++count[g->StartSubSpace];
    int32_t best = -1, most = 0;
    for (const auto& [region, n] : count)
        if (n > most) best = region, most = n;
    return best;
}

}  // namespace

std::span<const TFrameBenchEntry> FrameBenchEntries() {
    return fbTableEntries;
}

const TFrameBenchEntry* FindFrameBenchEntry(const std::string& name) {
    for (const TFrameBenchEntry& e : fbTableEntries)
        if (name == e.Name) return &e;
    return nullptr;
}

bool FrameBenchRestBase(const TFrameBenchEntry& entry, TFrameBenchScene& scene, std::string& why) {
    if (entry.Leave) {
        if (!entry.Leave(scene, why)) return false;
    } else if (entry.Game != TFrameBenchGame::None && !entry.Prepare) {
        if (!FrameBenchShowPlayerStacks(scene.Form, 100, why)) return false;
    } else {
        return true;
    }
    return fbTableBaseRested(scene);
}

bool FrameBenchLoadGame(std::string& why) {
    TGameSim* sim = GameSim();
    const char* game = std::getenv("ORB_FRAME_BENCH_GAME");
    if (!sim || !game || !*game) {
        why = "no game (ORB_FRAME_BENCH_GAME)";
        return false;
    }
    const std::string path = plat::resolvePath(GlobVar().SavesPath + "\\" + game);
    if (!sim->OnLoadGame_FilePicked(path)) {
        why = "the game " + path + " could not be loaded";
        return false;
    }
    // The player's flow leaves the main menu when the map opens; the game
    // object's load alone leaves it, and its menu would lie over every row.
    GameStates().OutState(stMainMenu);
    return true;
}

bool FrameBenchShowPlayerStacks(TMain::TMainForm& form, int32_t zoom, std::string& why) {
    TGameSim* sim = GameSim();
    if (!sim || !form.Renderer) {
        why = "no game object or renderer";
        return false;
    }
    // The military lever's first page. Entering the lever while it is
    // shown turns its page, as its button does: a view shown again (a
    // row's rest, its leave) would otherwise alternate between the pages.
    TGameStatesHandler& states = GameStates();
    if (!states.IsMilitary() || states.IsMilitarySubState()) states.EnterMilitary();
    const TRegionDefs& defs = RegionDefs();
    const TRegionDef* centre =
        sim->PlayerFaction ? defs.At(fbTablePlayerStacksRegion(*sim->PlayerFaction)) : nullptr;
    if (!centre) {
        why = "the game has no player with stacks";
        return false;
    }
    const int32_t cx = centre->PolyMinX + centre->PolyWidth / 2;
    const int32_t cy = centre->PolyMinY + centre->PolyHeight / 2;
    TRenderer& r = *form.Renderer;
    TRenderInfos& view = r.RenderInfos;
    view.Zoom = zoom;
    view.OffsetX = -(cx - r.Width * 50 / zoom);
    view.OffsetY = -(cy - r.Height * 50 / zoom);
    view.ZoomChanged = view.OffsetsChanged = view.ViewChanged = 1;
    view.MapActive = 1;
    r.MouseX = r.Width - 8;
    r.MouseY = r.Height - 8;
    // A window check's reference frame: the window's view (its offsets and
    // zoom as the widget dump gave them) and the place its pointer rests
    // on, so that what the pointer hovers is the same in both.
    view.OffsetX = fbTableEnvInt("ORB_FRAME_BENCH_VIEW_X", view.OffsetX);
    view.OffsetY = fbTableEnvInt("ORB_FRAME_BENCH_VIEW_Y", view.OffsetY);
    view.Zoom = fbTableEnvInt("ORB_FRAME_BENCH_VIEW_ZOOM", view.Zoom);
    r.MouseX = fbTableEnvInt("ORB_FRAME_BENCH_POINTER_X", r.MouseX);
    r.MouseY = fbTableEnvInt("ORB_FRAME_BENCH_POINTER_Y", r.MouseY);
    // The view keeps the mouse too, as a mouse move sets both: the
    // tooltips place themselves from it.
    view.MouseX = r.MouseX;
    view.MouseY = r.MouseY;
    return true;
}

namespace {

// The pointer over the things of the last frame of a kind that `counts`
// takes, one candidate a call: true once the thing under the pointer is one
// of them; else the pointer moves to the next candidate's middle.
bool fbTableHoverThing(TMain::TMainForm& form, int32_t& candidate, std::string_view type,
                       const std::function<bool(int32_t uid)>& counts) {
    TGameSim* sim = GameSim();
    TRenderer* r = form.Renderer.get();
    TMediaLibrarian* media = MediaLibrarian();
    if (!sim || !r || !r->Things || !media) return false;
    if (sim->MouseOverUID != -1 && counts(sim->MouseOverUID)) return true;
    const TRenderInfos& view = r->RenderInfos;
    const int32_t zoom = std::max(view.Zoom, 1);
    // Away from the window's edges, where the pointer scrolls the map.
    constexpr int32_t margin = 48;
    int32_t seen = 0;
    for (int i = 0; i < r->Things->Count(); ++i) {
        const auto* e = dynamic_cast<const TGameElt*>(r->Things->GetThing(i));
        if (!e || e->ElementType != type || e->Z >= MapLayerLimit || !counts(e->GetUID())) continue;
        const std::string& picture = e->GetBitmap();
        const int32_t w = media->GetImageWidth(picture), h = media->GetImageHeight(picture);
        if (w <= 0 || h <= 0) continue;
        const int32_t x = (e->X + w / 2 + view.OffsetX) * zoom / 100;
        const int32_t y = (e->Y + h / 2 + view.OffsetY) * zoom / 100;
        if (x < margin || y < margin || x >= r->Width - margin || y >= r->Height - margin) continue;
        if (seen++ < candidate) continue;
        ++candidate;
        r->MouseX = r->RenderInfos.MouseX = x;
        r->MouseY = r->RenderInfos.MouseY = y;
        return false;
    }
    candidate = 0;  // round again: a thing may have moved under another
    return false;
}

}  // namespace

bool FrameBenchHoverPlayerStack(TMain::TMainForm& form, int32_t& candidate) {
    const TGameSim* sim = GameSim();
    if (!sim || !sim->PlayerFaction) return false;
    return fbTableHoverThing(form, candidate, "{Group}", [sim](int32_t uid) {
        return sim->PlayerFaction->GetGroupByUID(uid, true) != nullptr;
    });
}

bool FrameBenchHoverStructure(TMain::TMainForm& form, int32_t& candidate) {
    const TGameSim* sim = GameSim();
    if (!sim || !sim->RegionCmns) return false;
    // A structure of the region under the pointer (or, placing, of any
    // region in view: its element names the region as its subspace).
    return fbTableHoverThing(form, candidate, "{Structure}", [sim](int32_t uid) {
        for (const int32_t region : sim->VisibleRegions)
            if (const TRegionCmn* rc = sim->RegionCmns->Get(region))
                for (const TStructure* st : rc->Structures)
                    if (st && st->UID == uid) return true;
        return false;
    });
}
