/*
 * Holds the running game: it builds the game's model from the definition files, resets it between
 * games and derives the lookups that the map and interface read. CreateGameSim fills a
 * process-wide slot, and BuildModel then loads the definitions and makes the region table and
 * modules. Flush empties a game without dropping the definitions, and ResetVariables, called by
 * both BuildModel and Flush, clears the selection and interface state. CalcRegionCommons and
 * CalcVisibleRegions refresh derived data that other methods only read, so their answers are as
 * fresh as the last such call. The rest covers grid and turn rules, status and wait texts, region
 * decisions and function-key locks.
 */
#include "game/UGameSim.h"

#include <algorithm>
#include <cmath>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UEconomy.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UEventStates.h"
#include "game/UFrontService.h"
#include "game/UMapAleas.h"
#include "game/UViewService.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UAgendaDef.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UReligions.h"
#include "gamedb/UResearchDef.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/URulerDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// Returned by reference, so that CreateGameSim and FreeGameSim change the slot itself. It is empty
// while no game exists.
std::unique_ptr<TGameSim>& gameSlot() {
    return plat::GlobalSlot<TGameSim>();
}

}  // namespace

// Makes the modules, matrices and event states at once, so they exist even when BuildModel is
// never called. BuildModel later replaces the event states and the economy, air, colonial and
// diplomacy modules, so pointers to them must not be kept across it.
TGameSim::TGameSim()
    : EventStates(std::make_unique<TEventStates>()),
      EcoModule(std::make_unique<TEcoModule>(this)),
      AirModule(std::make_unique<TAirModule>(this)),
      ColonialModule(std::make_unique<TColonialModule>(this)),
      Diplomacy(std::make_unique<TDiplomacy>(this)),
      RelationMatrix(std::make_unique<TIntSymMatrix>()),
      TreatyMatrix(std::make_unique<TTreatyMatrix>(this)),
      DiploObjects(std::make_unique<TDiploObjectList>(this, nullptr, true)) {
    // An empty list stands in the database until BuildModel loads the real one.
    GameDB().DiplomacyDefs = std::make_unique<TDiplomacyDefList>();
    // The static map reads the game in play through its seam.
    TMapStateService& map = MapStateService();
    // Looks the game up at each call and does not capture this, so the function stays usable after
    // this game is destroyed. It answers -1 without a game, without a region table or for a region
    // outside the table.
    map.TerrainOverride = [](int32_t region) {
        const TGameSim* game = GameSim();
        const TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
        return table && region >= 0 && region < table->Count()
                   ? table->Get(region)->GetTerrainOverride()
                   : -1;
    };
    // Called after the new lookup is set, so that whoever asks again from here on reaches this
    // function and not the previous one.
    TerrainOverridesChanged();
    // Weather is made only in BuildModel; until then each region answers 0.
    map.Weather = [](int32_t region) {
        const TGameSim* game = GameSim();
        return game && game->Weather ? game->Weather->GetWeather(region) : 0;
    };
}

// With a diplomacy mode of 0 or less the matrices get no entry for the faction. Otherwise both get
// one, so that they keep covering the same factions.
void TGameSim::AddFactionToMatrices(int32_t uid) {
    if (Settings().rulDiplomacyMode <= 0) return;
    RelationMatrix->AddColumn(uid, -999);
    TreatyMatrix->AddFaction(uid);
}
TGameSim::~TGameSim() = default;

namespace {
// Each definition list's load is a row of the run's account.
template <class TLoad>
void loadList(const char* name, TLoad&& load) {
    // The row lives until the function returns, so its lifetime spans the whole load.
    TProfilerRow row(std::string("start: ") + name);
    load();
}
}  // namespace

// Loads the definitions and rebuilds what hangs on them; no saved game is read here, and
// GameLoaded ends false. The order matters where a later step uses an earlier one: the factions
// exist before the region table is linked to them, and the area check and ResetVariables run on a
// finished model.
void TGameSim::BuildModel(const TGlobVar& g, bool bindInterface) {
    // Only a window draws the interface: a hosted turn and the tools make
    // no UIDs for it, so the stacks they make take the same UIDs.
    const bool forWindow = bindInterface && !IsBackgroundHosting();
    TGameDB& db = GameDB();
    loadList("Merchandises",
             [&] { db.Merchandises = std::make_unique<TMerchandises>(g.MerchandisesPath); });
    loadList("Models", [&] { CreateModels(g.ModelsPath); });
    loadList("UnitDefs", [&] { CreateUnitDefs(g.UnitsPath); });
    Factions = std::make_unique<TFactions>(this);
    Weather = std::make_unique<TWeather>(this, 1);
    EventStates = std::make_unique<TEventStates>();
    loadList("Ethnics", [&] { db.Ethnics = std::make_unique<TEthnics>(g.EthnicsPath); });
    loadList("Religions", [&] { db.Religions = std::make_unique<TReligions>(g.ReligionsPath); });
    loadList("ResearchDefs",
             [&] { db.ResearchDefs = std::make_unique<TResearchDefs>(this, g.ResearchPath); });
    loadList("RulerDefs", [&] {
        db.RulerDefs = std::make_unique<TRulerDefList>(this, g.RulersPath, g.Rulers102Path);
    });
    loadList("AgendaDefs", [&] {
        db.AgendaDefs = std::make_unique<TAgendaDefs>(g.AgendasPath);
        db.AgendaDefs->CheckOperationTypes();
    });
    loadList("MapAleaDefs",
             [&] { db.MapAleaDefs = std::make_unique<TMapAleaDefs>(g.MapAleasPath); });
    loadList("AIAgentDefs",
             [&] { db.AIAgentDefs = std::make_unique<TAIAgentDefs>(g.AIAgentsPath); });
    loadList("FactionMods",
             [&] { db.FactionMods = std::make_unique<TFactionMods>(this, g.FacModsPath); });
    loadList("FacAttribDefs",
             [&] { db.FacAttribDefs = std::make_unique<TFacAttribDefs>(this, g.FacAttribsPath); });
    loadList("FacAttribsOverrides", [&] {
        db.FacAttribsOverrides = std::make_unique<TFacAttribsOverrides>(this, g.FacAttOverridePath);
    });
    loadList("RgnDecisionDefs", [&] {
        db.RgnDecisionDefs = std::make_unique<TRgnDecisionDefs>(this, g.RgnDecisionsPath);
    });
    loadList("BattlePlanDefs",
             [&] { db.BattlePlanDefs = std::make_unique<TBattlePlanDefs>(g.BattlePlansPath); });
    loadList("DiplomacyDefs", [&] {
        db.DiplomacyDefs = std::make_unique<TDiplomacyDefList>(this, g.DiplomacyPath);
    });
    if (forWindow) BindSysObjects();
    RegionCmns = std::make_unique<TRegionCmns>(this);
    // The factions hold a plain pointer to a table the game owns. Replacing RegionCmns without
    // setting this again would leave them on a destroyed table; CalcRegionCommons also compares
    // the two.
    Factions->RegionCmns = RegionCmns.get();
    EcoModule = std::make_unique<TEcoModule>(this);
    AirModule = std::make_unique<TAirModule>(this);
    ColonialModule = std::make_unique<TColonialModule>(this);
    Diplomacy = std::make_unique<TDiplomacy>(this);
    GameLoaded = false;
    GameFile.clear();
    // One empty text for each region, so a region's number can index the list directly.
    RegionDecisionIndex.assign(static_cast<size_t>(RegionDefs().Count()), std::string());
    if (forWindow) MeasureSprites();
    const TSettings& s = Settings();
    // Left, top, right and bottom, widened by the border on every side: a width of 5000 with a
    // border of 100 runs from -100 to 5100.
    MapLimit = {-s.sysGameSimBorder, -s.sysGameSimBorder, s.sysGameSimWidth + s.sysGameSimBorder,
                s.sysGameSimHeight + s.sysGameSimBorder};
    ResetVariables();
    // Every area must list regions of the map only.
    const TAreas& areas = Areas();
    const int32_t regionCount = RegionDefs().Count();
    // A bad region number is logged and left in the area; the build goes on.
    for (int32_t a = 0; a < areas.Count(); ++a) {
        const TArea* area = areas.At(a);
        if (!area) continue;
        for (int32_t i = 0; i < area->Count(); ++i) {
            const int32_t uid = area->Items(i);
            if (uid < 0 || uid >= regionCount)
                AddToLog({"TGameSim.Create", "The Area", area->Name, "reference an unknown region:",
                          uid, "please check if the region file is OK"},
                         lsError, loPadFirst, MainChannel);
        }
    }
    MapAleas = std::make_unique<TMapAleas>(this);
}

bool TGameSim::IsTutorialScenario() const {
    return GameDB().TutorialScenario;
}

// ---------------------------------------------------------------------------
// Lifecycle

void TGameSim::ResetVariables() {
    // These are plain pointers into the game's objects, so they are only forgotten here, not
    // deleted. This happens ahead of the guarded block, so trouble in the later steps cannot leave
    // an old selection behind.
    SelGroup = nullptr;
    // What the selection pointed into belongs to the game being left.
    SelUnit = nullptr;
    SelUnits.clear();
    SetSelSubUnit(nullptr);
    SelModel = nullptr;
    ChoiceEventName.clear();
    int step = 0;
    GuardedVoid("TGameSim.ResetVariables", step, [&] {
        DraggedEltUID = -1;
        LeftClicked = RightClicked = false;
        PendingClickKind = 0;
        PendingClickRegion = -1;
        MouseOverUID = -1;
        PressedUID = DropTargetUID = LastClickedUID = LastActionUID = -1;
        MsgCategory = 8;
        MsgIndexes.Clear();
        step = 10;
        // The screens' lists start at their first item again (nothing
        // without a window).
        FrontService().ResetScrollPositions();
        step = 20;
        MapJumpX = MapJumpY = -1;
        // The system UIDs may start again: the map takes fresh ones.
        DynGfxUIDs.clear();
        AnimalUID = SeaTradeBoxUID = -1;
        BordersChanged = RailwaysChanged = true;
        step = 30;
        RebuildMsgUIDs();
        step = 40;
        step = 50;
        CapitalMarkerUID = MakeSystemUID(-2);
    });
}

namespace {
// Longer than any duration a caller passes (10 s at most).
constexpr int64_t statusLongestMs = 24LL * 3600 * 1000;
// How long a message stays past its expiry before ExpireStatusMessage removes it.
constexpr int64_t statusKeepMs = 2000;
}  // namespace

// Replaces the message and its time; the picture is left alone. The clamp comes before the cast to
// unsigned, since a negative duration would otherwise turn into a huge one. At tick 10000 a
// duration of 3000 sets the expiry to 13000, and the text goes once the tick passes 15000.
void TGameSim::SetStatusMessage(const std::string& text, int64_t durationMs) {
    StatusMessage = text;
    StatusMessageExpiry = plat::tickCount64() + static_cast<uint64_t>(std::clamp<int64_t>(
                                                    durationMs, 0, statusLongestMs));
}

// The text and the picture share one expiry and are cleared together, so a picture shown without a
// text also leaves by that time.
void TGameSim::ExpireStatusMessage() {
    if (StatusMessage.empty() && StatusPicture.empty()) return;
    // On the 64-bit tick, which does not wrap: a message posted just before
    // the 32-bit system tick wraps leaves 2 s after its time as any other.
    const auto late = static_cast<int64_t>(plat::tickCount64() - StatusMessageExpiry);
    // The difference is read as signed, so a message still running gives a negative number: at
    // tick 12000 with expiry 13000 it is -1000 and the text stays.
    if (late > statusKeepMs) {
        StatusMessage.clear();
        StatusPicture.clear();
    }
}

// Empties the game for the next one but keeps the definitions, the region table and the modules.
// The factions go first, then whatever refers to them, and only then is the derived data
// calculated again over the empty list.
void TGameSim::Flush() {
    int step = 0;
    GuardedVoid("TGameSim.Flush", step, [&] {
        ResetGameUIDs();
        step = 10;
        if (Factions) Factions->Clear();
        // The trade boxes' harbour places were claimed by this game's
        // factions' fleets: the next game starts with them free.
        FleetSlotOwners.clear();
        MapFleetSlotOwners.clear();
        // The factions' rows and the event states go with them: a game
        // built after a flush starts from empty matrices and no states.
        RelationMatrix = std::make_unique<TIntSymMatrix>();
        TreatyMatrix = std::make_unique<TTreatyMatrix>(this);
        EventStates = std::make_unique<TEventStates>();
        step = 20;
        // Cleared before CalcRegionCommons, which would otherwise follow the pointer to a faction
        // that went with the list.
        PlayerFaction = nullptr;
        VPLeader = VPRunnerUp = nullptr;
        // UpdOther runs both the base and the blockade updates, so the region table stops
        // reflecting the factions just removed.
        CalcRegionCommons(TRegionCmns::UpdOther);
        GameLoaded = false;
        // Nor its forced turn.
        ClearForcedTurn();
        // One game's forced widget states never reach the next.
        FrontService().ClearForcedComponents();
        step = 30;
        ResetVariables();
    });
}

// Adds a faction from its definition; the tag's case does not matter, so "rom" finds "ROM".
// Returns false, with nothing added, when there is no faction list, the faction is already in
// play, no definition has the tag or the creation fails.
bool TGameSim::CreateFactionByTag(const std::string& tag) {
    const std::string wanted = plat::asciiUpper(tag);
    if (!Factions || Factions->GetFactionByTag(wanted, false)) return false;
    const TFactionDef* def = FactionDefs().GetFactionByTag(wanted);
    if (!def) return false;
    std::unique_ptr<TFaction> f = TFaction::Create(Factions.get(), def->UID);
    if (!f) return false;
    TFaction* added = Factions->Add(std::move(f));
    // The matrices are keyed by the UID of the faction as added, so this follows the move into the
    // list; f is empty by then.
    AddFactionToMatrices(added->GetUID());
    if (FileMode != 0) added->SetAILevel(3);
    return true;
}

// Does nothing without a player faction. The three summaries are filled before the overall balance
// is updated. CalcRegionCommons refreshes the same three, but not the trade areas, the consumption
// or the balance.
void TGameSim::UpdatePlayerBalances() {
    TFaction* p = PlayerFaction;
    if (!p) return;
    p->RefreshRightLists(true);
    p->UpdatePFLinks();
    p->CalcTradeAreas();
    p->CalcPopConsumption();
    p->CalcPopBuyAllMarkets(0);
    p->GetAssetsProduction(-1, p->AssetsProdSummary);
    p->GetRegionalStocks(-1, p->RegionalStocksSummary);
    p->GetSupplyProduction(-1, p->SupplyProdSummary);
    p->UpdateOverallBalance();
}

// ---------------------------------------------------------------------------
// Derived map data

void TGameSim::CalcRegionCommons(int32_t code) {
    if (!RegionCmns) return;
    // Control, loyalty and structures decide where units may be raised.
    UnitDefs().ForgetRecruitChecks();
    // Kept outside the guarded block and updated as the work advances, so that the catch below can
    // log what was being done.
    std::string stepText = "Update";
    int32_t checking = -1;
    int step = 0;
    GuardedVoid("TGameSim.CalcRegionCommons", step, [&] {
        try {
            if ((code & (TRegionCmns::UpdGroups | TRegionCmns::UpdOther)) != 0)
                RegionCmns->BaseUpdates();
            if ((code & TRegionCmns::UpdOther) != 0) RegionCmns->BlockadeUpdates();
            stepText = "Assets Calculations";
            if (TFaction* p = PlayerFaction) {
                p->GetAssetsProduction(-1, p->AssetsProdSummary);
                p->GetSupplyProduction(-1, p->SupplyProdSummary);
                p->GetRegionalStocks(-1, p->RegionalStocksSummary);
            }
            if (Factions) {
                // Each theater is walked once for every faction's commander.
                const TFaction::TTheaterCommanders commanders =
                    TFaction::TakeTheaterCommanders(*RegionCmns);
                for (int32_t i = 0; i < Factions->Count(); ++i) {
                    TFaction* f = Factions->Get(i);
                    stepText = "FoW Adjust abi: " + f->GetName();
                    // The shared commanders were taken from this game's table, so they are passed
                    // only to a faction whose list points to that same table; any other gets null.
                    f->AdjustFoWAbilities(f->Owner && f->Owner->RegionCmns == RegionCmns.get()
                                              ? &commanders
                                              : nullptr);
                }
            }
            // Leaves only the guarded block. The duplicate checks below walk every group and
            // structure, so they run in full debug alone.
            if (!Settings().FullDebug) return;
            stepText = "Checks";
            for (int32_t r = 0; r < RegionCmns->Count(); ++r) {
                const TRegionCmn* rec = RegionCmns->Get(r);
                if (!rec) continue;
                // Starts empty for each region, so UIDs are compared within one region only.
                // Groups 7, 9, 7 give one warning, for the second 7.
                std::vector<int32_t> seen;
                for (int32_t i = 0; i < rec->Groups.Count(); ++i) {
                    const TGroup* g = rec->Groups.Get(i);
                    if (!g) continue;
                    checking = g->UID;
                    if (std::find(seen.begin(), seen.end(), g->UID) != seen.end())
                        AddToLog(
                            {"TGameSim.CalcRegionCommons", "Duplicate UID found for group", g->UID},
                            lsWarning, loPadFirst, MainChannel);
                    seen.push_back(g->UID);
                }
                // Emptied between the two walks, so a structure may share its UID with a group
                // without a warning.
                seen.clear();
                for (const TStructure* s : rec->Structures) {
                    if (!s) continue;
                    checking = s->UID;
                    if (std::find(seen.begin(), seen.end(), s->UID) != seen.end())
                        AddToLog({"TGameSim.CalcRegionCommons", "Duplicate UID found for structure",
                                  s->UID},
                                 lsWarning, loPadFirst, MainChannel);
                    seen.push_back(s->UID);
                }
            }
        } catch (const std::exception& e) {
            // What a saved game can cause is logged as an error, never as a
            // critical one that ends the program.
            AddToLog({"TGameSim.CalcRegionCommons", "Exception caught:", e.what(),
                      "Step:", stepText, "Region:", checking},
                     lsError, loPadFirst, MainChannel);
        }
    });
}

namespace {

// The window's map view as a rectangle of map points (its far edges
// inclusive); false when no window shows the map. The sums are taken in 64
// bits and clamped, so a far scroll cannot wrap the view's edge around to
// the other side of the map.
bool mapViewRect(int32_t& x, int32_t& y, int32_t& right, int32_t& bottom) {
    int32_t width = 0, height = 0;
    const auto mapView = ViewService().MapView;
    // Fails both when no view function is installed and when the installed one reports no map. The
    // far edges are not set then, so callers must test the result first.
    if (!mapView || !mapView(x, y, width, height)) return false;
    // From 2147483000 with a length of 1000 the sum is 2147484000, which becomes 2147483647 and
    // not a negative edge.
    const auto edge = [](int32_t from, int32_t length) {
        return static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{from} + length, INT32_MIN, INT32_MAX));
    };
    right = edge(x, width);
    bottom = edge(y, height);
    return true;
}

}  // namespace

// Lists the regions that meet the window's view, for IsRegionVisible and FindVisibleStructure to
// read. The list is emptied first, so without a map on screen it stays empty, and the change is
// flagged on both paths.
void TGameSim::CalcVisibleRegions(bool force) {
    VisibleRegions.clear();
    int32_t viewX = 0, viewY = 0, right = 0, bottom = 0;
    if (!mapViewRect(viewX, viewY, right, bottom)) {
        // No window shows the map: no region is in view.
        VisibleRegionsChanged = true;
        return;
    }
    VisibleRegionIndex.Query(RegionDefs(), viewX, viewY, right, bottom, VisibleRegions);
    // Borders are worked out just for the regions in view, and only while the setting shows them;
    // force is handed on to each calculation.
    if (Settings().RegionsBorders && RegionCmns)
        for (const int32_t r : VisibleRegions)
            if (TRegionCmn* rec = RegionCmns->Get(r)) rec->CalcBorders(force);
    VisibleRegionsChanged = true;
}

// Rebuilds the coastal waters from the harbours and resets the other lookups. It reads harbour
// levels from the region table, so it has to run again after those change.
void TGameSim::CalcUserInterfaceLookups() {
    int step = 0;
    GuardedVoid("TGameSim.CalcUserInterfaceLookups", step, [&] {
        OMBZonesA.clear();
        OMBZonesB.clear();
        CoastalWaters.clear();
        const TRegionDefs& defs = RegionDefs();
        // Bounded by both counts, since the definitions and the region table are separate lists
        // indexed by the same number.
        if (RegionCmns)
            for (int32_t r = 0; r < defs.Count() && r < RegionCmns->Count(); ++r) {
                if (!defs.IsLand(r) || RegionCmns->GetHarborLevel(r) <= 0) continue;
                TIntList water;
                defs.GetAdjWaterRegionsList(r, water, false);
                // A water region beside two harbours is entered once, at its first harbour's turn.
                for (int32_t i = 0; i < water.Count(); ++i)
                    if (std::find(CoastalWaters.begin(), CoastalWaters.end(), water.Items(i)) ==
                        CoastalWaters.end())
                        CoastalWaters.push_back(water.Items(i));
            }
        // One marker for each region, all back to -1.
        AirBaseMarkers.assign(static_cast<size_t>(defs.Count()), -1);
    });
}

// Answers from the list of the last CalcVisibleRegions, so a scroll since then is not seen.
// IsRegionInView asks the window afresh.
bool TGameSim::IsRegionVisible(int32_t regionUID) const {
    return std::find(VisibleRegions.begin(), VisibleRegions.end(), regionUID) !=
           VisibleRegions.end();
}

// Tests one region against the view as it is now, without touching VisibleRegions. An unknown
// region or a missing map view gives false, and the tests stop before the box is compared.
bool TGameSim::IsRegionInView(int32_t regionUID) const {
    const TRegionDef* def = RegionDefs().At(regionUID);
    int32_t x = 0, y = 0, right = 0, bottom = 0;
    return def && mapViewRect(x, y, right, bottom) &&
           TRegionBoxGrid::Meets(*def, x, y, right, bottom);
}

// Searches only the regions listed by the last CalcVisibleRegions; a structure elsewhere gives
// nullptr even though it exists.
TStructure* TGameSim::FindVisibleStructure(int32_t uid) const {
    if (!RegionCmns) return nullptr;
    for (const int32_t r : VisibleRegions)
        if (const TRegionCmn* rc = RegionCmns->Get(r))
            for (TStructure* st : rc->Structures)
                if (st && st->UID == uid) return st;
    return nullptr;
}

// Types not named here fall to style 1: type 31 gives 2, type 7 gives 3 and type 12 gives 1.
int32_t TGameSim::GetTerrainStyle(int32_t terrainType) {
    switch (terrainType) {
        case 0:
        case 31:
            return 2;
        case 5:
        case 6:
        case 7:
        case 8:
        case 16:
        case 32:
            return 3;
        default:
            return 1;
    }
}

// ---------------------------------------------------------------------------
// Map operations and turn rules

void TGameSim::SnapToGrid(int32_t& x, int32_t& y) {
    // Integer division cuts toward zero: 57 becomes 50, -13 becomes -10 and -7 becomes 0, so
    // everything from -9 to 9 lands on 0.
    x = x / 10 * 10;
    y = y / 10 * 10;
}

// Measures between snapped points, not the ones passed; the caller's values stay as they were,
// being copies. From (14, 27) to (48, 61) it measures (10, 20) to (40, 60), which gives 50.
int32_t TGameSim::GetGridDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SnapToGrid(x1, y1);
    SnapToGrid(x2, y2);
    // Taken as doubles because the difference of two far points, and its square even more, can
    // exceed 32 bits.
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    // Capped before the cast, since a double beyond the integer's range has no defined conversion.
    // The fraction is dropped.
    return static_cast<int32_t>(std::min(std::sqrt(dx * dx + dy * dy), 2147483647.0));
}

// Both far edges count as inside. The border that widens MapLimit does not.
bool TGameSim::IsInsideMap(int32_t x, int32_t y) {
    const TSettings& s = Settings();
    return x >= 0 && y >= 0 && x <= s.sysGameSimWidth && y <= s.sysGameSimHeight;
}

int32_t TGameSim::GetEndOfGameCode() const {
    // One turn past the last is still allowed: with LastTurn 100, turn 101 gives 0 and turn 102
    // gives 4.
    if (Turn > LastTurn + 1) return 4;
    return 0;
}

// Production falls on the turns of the year listed, separated by spaces: with "1 13 26" the 13th
// turn qualifies and the 14th does not. A setting shorter than two characters counts as no list,
// and then every turn produces.
bool TGameSim::IsProductionTurn() const {
    const std::string& indexes = Settings().rulProductionIndexes;
    if (indexes.size() < 2) return true;
    const int32_t turnOfYear = TurnOfYear(Turn);
    // A field that is no number reads as INT32_MIN, which matches no turn of the year.
    for (const std::string& f : SplitFieldsMerged(indexes, ' '))
        if (StrToIntSafe(f, true, INT32_MIN) == turnOfYear) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Small display services

void TGameSim::PushCursor(const std::string& cursor) {
    // The view's function may be unset, as without a window; the cursor is then left alone.
    if (const auto push = ViewService().PushCursor) push(cursor);
}

void TGameSim::PopCursor(bool first) {
    if (const auto pop = ViewService().PopCursor) pop(first);
}

// With a view installed the caption is whatever its function returns, which may differ from the
// text passed. Without one it is the text and suffix joined, and pickHint has no effect.
void TGameSim::SetWaitText(const std::string& text, const std::string& suffix, bool pickHint) {
    if (const auto wait = ViewService().WaitText)
        WaitCaption = wait(text, suffix, pickHint);
    else
        WaitCaption = text + suffix;
}

// Builds one text per region from the factions' active decisions, as pairs of faction index and
// decision UID. If faction 2 holds decision 15 and faction 4 decision 7 in the same region, its
// text is "2|15|4|7|". The faction is stored by its place in the list, so this must run again when
// that list or the decisions change.
void TGameSim::RebuildDecisionTexts() {
    RegionDecisionIndex.assign(static_cast<size_t>(RegionDefs().Count()), std::string());
    if (!Factions) return;
    for (int32_t i = 0; i < Factions->Count(); ++i) {
        // The active decisions of a faction: region -> decision text (its
        // UID first, "&"-separated), in the order they were taken.
        const TMixedDoubleList& decisions = Factions->Get(i)->RgnDecisionActs;
        for (int32_t k = 0; k < decisions.Count(); ++k) {
            const int32_t region = decisions.Keys.Items(k);
            // Decisions on a region the map does not have are passed over; they would index
            // outside the list.
            if (region < 0 || region >= static_cast<int32_t>(RegionDecisionIndex.size())) continue;
            const std::string uid = ExtractField(decisions.Values[k], 1, '&', false);
            RegionDecisionIndex[static_cast<size_t>(region)] += std::to_string(i) + "|" + uid + "|";
        }
    }
}

int32_t TGameSim::GetRegionDecisionCount(int32_t region) const {
    if (region < 0 || region >= static_cast<int32_t>(RegionDecisionIndex.size())) return 0;
    // Each decision takes two fields. The whole division also drops an odd field, should the
    // closing "|" be counted as starting one.
    return CountFields(RegionDecisionIndex[static_cast<size_t>(region)], '|') / 2;
}

// Here n counts from 0, while the fields count from 1. In "2|15|4|7|", n = 1 reads fields 3 and 4:
// faction index 4 and decision 7. An n out of range leaves -1 and nullptr.
void TGameSim::GetRegionDecision(int32_t region, int32_t n, int32_t& decision,
                                 TFaction*& faction) const {
    decision = -1;
    faction = nullptr;
    if (n < 0 || n >= GetRegionDecisionCount(region)) return;
    const std::string& text = RegionDecisionIndex[static_cast<size_t>(region)];
    const int32_t index = ExtractFieldInt(text, 2 * n + 1, '|', false, -1);
    decision = ExtractFieldInt(text, 2 * n + 2, '|', false, -1);
    faction = Factions ? Factions->Get(index) : nullptr;
}

// ---------------------------------------------------------------------------
// Function-key locks

namespace {
constexpr int32_t FirstFunctionKeyCode = 112;  // F1; F12 is 123
}

// Replaces all locks by those in the text, the form LockedKeysToText writes: "112|116|" locks F1
// and F5. A text without "|", such as "NoLockedKeys", leaves every key unlocked.
void TGameHeader::InjectLockedKeys(const std::string& text) {
    ResetLockedKeys();
    if (text.find('|') == std::string::npos) return;
    const int n = CountFields(text, '|');
    for (int k = 1; k <= n; ++k) {
        const int32_t code = ExtractFieldInt(text, k, '|', false, 0);
        // Turns a key code into a function key from 1 to 12: 116 - 112 + 1 is 5. Codes outside
        // that range are logged and skipped, and the remaining ones still apply.
        const int32_t key = code - FirstFunctionKeyCode + 1;
        if (key < 1 || key > 12) {
            AddToLog({"TGameStatesHandler.InjectLockedKeys", "Value is not valid", code - 111},
                     lsError, loNone, MainChannel);
            continue;
        }
        SetKeyLocked(key, true);
    }
}

// Here k runs from 0, so F1 is written as 112 and F12 as 123. With no key locked it writes a word
// in place of an empty text.
std::string TGameHeader::LockedKeysToText() const {
    std::string out;
    for (int32_t k = 0; k < 12; ++k)
        if (LockedKeys[static_cast<size_t>(k)])
            out += std::to_string(FirstFunctionKeyCode + k) + "|";
    return out.empty() ? "NoLockedKeys" : out;
}

// A number outside 1 to 12 answers false, and SetKeyLocked ignores it, so neither reaches outside
// the array.
bool TGameHeader::IsKeyLocked(int32_t functionKey) const {
    return functionKey >= 1 && functionKey <= 12 &&
           LockedKeys[static_cast<size_t>(functionKey - 1)];
}

void TGameHeader::SetKeyLocked(int32_t functionKey, bool locked) {
    if (functionKey >= 1 && functionKey <= 12)
        LockedKeys[static_cast<size_t>(functionKey - 1)] = locked;
}

// Returns nullptr before a game is created and after it is freed, so callers have to test it.
TGameSim* GameSim() {
    return gameSlot().get();
}

int32_t MainMapGameSpace() {
    const TGameSim* game = GameSim();
    // Without a game the main map's own screen UID is the answer.
    return game ? game->MainGameSpace : MainMapScreenUID;
}

TGameSim& CreateGameSim() {
    auto& slot = gameSlot();
    // The old game is destroyed before the new one is constructed, so two never exist together and
    // pointers into the old one are dead from here. While the constructor runs, GameSim still
    // returns nullptr.
    slot.reset();
    slot = std::make_unique<TGameSim>();
    return *slot;
}

void FreeGameSim() {
    // The map functions the constructor installed stay in place and answer -1 and 0 from now on.
    gameSlot().reset();
}

// The game stands in the slot before BuildModel starts, so code that asks GameSim during the loads
// finds it, though only partly built.
TGameSim& CreateGameSim(const TGlobVar& folders, bool bindInterface) {
    TGameSim& game = CreateGameSim();
    game.BuildModel(folders, bindInterface);
    return game;
}
