#include "scengen/ScenarioGen.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UEconomy.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "game/UMapAleas.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UModel.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/StringList.h"
#include "scengen/ColonialRivals.h"
#include "scengen/EndedCrisis.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace scengen {
namespace {

// Columns of the grown regions' grid.
constexpr int32_t LargeGridSide = 50;

// The land region three grid steps from r along its row, in the given
// direction first (+1 or -1), then the other; -1 when neither way has three
// linked steps (the demo's own regions are not on the grid's links).
int32_t marchTarget(int32_t r, int32_t direction) {
    const TRegionDefs& regions = RegionDefs();
    for (int32_t dir : {direction, -direction}) {
        int32_t at = r;
        for (int32_t step = 0; step < 3 && at >= 0; ++step) {
            const TRegionDef* d = regions.Get(at);
            const int32_t next = at + dir;
            at = d && d->Links.Find(next) && next / LargeGridSide == r / LargeGridSide ? next : -1;
        }
        if (at >= 0 && regions.IsLand(at)) return at;
    }
    return -1;
}

}  // namespace

namespace {
// The demo module's supply column: one baggage train, the supply probe.
constexpr int32_t DemoSupplyColumn = 17;

// The Keshan army's supply and its siege, added after the older groups so
// that their UIDs stay: a baggage train (an HQ store) behind the raiders
// of Ilbeg Plain; a lancer host laying siege to the clans' stockade at
// Highmoot, whose defenders stand inside; lancers lost in Eastmere Wood
// with empty packs, beyond the reach of any Keshan depot. Keshan's depots
// may raise a garrison of lancers while the pool has spares.
constexpr int32_t DemoLancerHost = 15, DemoLancers = 6, DemoHorseArchers = 5;
void addKeshanSupplyAndSiege(TScenarioDesc& d) {
    for (TScenGroup& g : d.Groups)
        if (g.Tag == "TAM" && g.Region == 13) g.InStructure = 1;
    d.Groups.push_back({"KSH", 10, {DemoSupplyColumn}});
    d.Groups.push_back({"KSH", 13, {DemoLancerHost}});
    TScenGroup lost{"KSH", 20, {DemoLancerHost}};
    lost.Supply = 0;
    d.Groups.push_back(lost);
    for (TScenFaction& f : d.Factions)
        if (f.Tag == "KSH") {
            // Any area, depots (family 107), lancer hosts, 100 per spare: the
            // garrison is raised whatever the dice, as long as a spare is
            // left by the lancers that heal their frostbite first (each may
            // take one).
            f.Texts.push_back({ftGarrisonRules, "-1|107|15|100|Gar1|Gar2|Gar3|Gar4&"});
            f.Replacements = {{DemoLancers, 8}, {DemoHorseArchers, 4}};
        }
    // The Ford's depot is stocked well enough to raise a garrison.
    d.SupplyStocks.push_back({7, 120});
}
}  // namespace

namespace {

// A Keshan herd master's camp: its remount muster raises horde riders
// beside it, and a herd master spawned by one who is gone leaves the field.
constexpr int32_t DemoRemountCamp = 18;
constexpr int32_t DemoReefGarrison = 11;
// An element UID no scenario element holds.
constexpr int32_t DemoLostSpawner = 999999;

// What the turn's closing phases work on: Ashmere claimed 80 by the riders
// and 60 by the League (140 in all); Kettle's people half Kesh, half
// Vaskari at 30 each; Dunmark's railroad wrecked (development 60);
// Orvale's morale high at 110; the loyalty rule on; a Vesseran reef watch
// of one unit named for its post; a Keshan herd master raising remounts on
// the steppe, and a groom of a herd master who is gone.
void addClosingUpkeep(TScenarioDesc& d) {
    constexpr int32_t Vaskari = 0, Kesh = 3;
    d.Stakes.push_back({"KSH", 2, 80, 0});
    d.Stakes.push_back({"ORV", 2, 60, 0});
    d.RegionValues.push_back({3, -1, -1, {{Kesh, 30}, {Vaskari, 30}}});
    d.RegionValues.push_back({4, 60, 131});
    for (TScenFaction& f : d.Factions)
        if (f.Tag == "ORV") f.Morale = 110;
    d.LoyaltyRule = 1;
    TScenGroup watch{"VES", 36, {DemoReefGarrison}};
    watch.Name = "Ombrel Reef Watch";
    d.Groups.push_back(watch);
    d.Groups.push_back({"KSH", 1, {DemoRemountCamp}});
    TScenGroup groom{"KSH", 1, {DemoRemountCamp}};
    groom.SpawnerUID = DemoLostSpawner;
    d.Groups.push_back(groom);
}

}  // namespace

namespace {
void addGameActors(TScenarioDesc& d);
void addSeaAndAirActions(TScenarioDesc& d);

// Outriders back in Yurtfield from the raids on the Ilbeg, one horse
// archer short: the city serves replacements to land units and the
// Keshan pool of horse archers has spares, so the first turn makes the
// host whole again. Added after every older group so that their UIDs stay.
void addDepletedOutriders(TScenarioDesc& d) {
    TScenGroup outriders{"KSH", 8, {DemoLancerHost}};
    outriders.Lost = {DemoHorseArchers};
    d.Groups.push_back(outriders);
}
}  // namespace

namespace {
TScenFaction& factionOf(TScenarioDesc& d, const std::string& tag);

// What the marches are worth holding: victory points in the khan's camp
// at Yurtfield, in the clans' hill fort of Highmoot and in the island
// kingdom's Vessera; the Tamrik Vale sworn to by the riders and by the
// clans who hold it; the old drovers' track through Kettle, the khan's
// railway from Yurtfield over the Tarsk Steppe to Ashmere and the League's
// rail spur into Orvale (Dunmark's wrecked line beside them); and
// Frostholm, snowed shut for the winter.
void addPrizesOfTheMarches(TScenarioDesc& d) {
    constexpr int32_t Frostholm = 0, TarskSteppe = 1, Ashmere = 2, Kettle = 3, Yurtfield = 8,
                      TamrikVale = 11, Highmoot = 13, Orvale = 22, Vessera = 38;
    constexpr int32_t Track = 1, Railway = 3;
    TScenRegion frozen{Frostholm};
    frozen.BlockState = 1;
    d.RegionValues.push_back(frozen);
    d.RegionValues.push_back({Kettle, -1, Track});
    for (int32_t region : {Yurtfield, TarskSteppe, Ashmere})
        d.RegionValues.push_back({region, -1, Railway});
    d.RegionValues.push_back({Orvale, -1, Railway});
    for (const auto& [region, vp] : {std::pair{Yurtfield, 2}, {Highmoot, 1}, {Vessera, 3}}) {
        TScenRegion prize{region};
        prize.VP = vp;
        d.RegionValues.push_back(prize);
    }
    factionOf(d, "KSH").Objectives = {{TamrikVale, 4}};
    factionOf(d, "TAM").Objectives = {{TamrikVale, 2}};
    // The sea powers' capitals, where what they raise without a recruitment
    // area musters.
    factionOf(d, "ORV").Objectives = {{Orvale, 1}};
    factionOf(d, "VES").Objectives = {{Vessera, 1}};
}

// Each realm's AI guide: the steppe riders look to the highlands and build
// for the land, the sea powers to their waters and build ships, the clans
// to the vale they lose, the rebels to the countryside. Vessera's sea
// captain, whom the computer plays, follows a track along the Orvali coast
// to Orvale itself (the siege train's rule, objectives dropped once held).
void addDemoGuides(TScenarioDesc& d) {
    constexpr int32_t OmbrelSea = 2, TarskSteppe = 3, Highlands = 4, Fenlands = 6, EasternSea = 8,
                      VesseraIsles = 9;
    constexpr int32_t Yurtfield = 8, TamrikVale = 11, Highmoot = 13, OrvaliMarch = 15, Orvale = 22,
                      Meadowreach = 23, Fenmire = 24, Ombrel = 36, IsleOfGulls = 40;
    constexpr int32_t SiegeTrain = 3, VesseranSeaCaptain = 20;
    for (TScenFaction& f : d.Factions) {
        TScenGuide& g = f.Guide;
        if (f.Tag == "KSH") {
            g.Aggro = {{TarskSteppe, 150}, {Highlands, 120}};
            g.Interests = {{TamrikVale, 200}, {Highmoot, 140}};
            g.LandBuild = 85;
            g.NavBuild = 15;
            g.Tuning = {{"aiLRV_VPValue", 80}, {"aiCLR_BigGroup", 9}};
            g.RelBias = {{"TAM", 40}};
        } else if (f.Tag == "ORV") {
            g.Aggro = {{OmbrelSea, 160}, {Fenlands, 130}};
            g.Interests = {{Ombrel, 170}, {Fenmire, 130}};
            g.Prevalence = {{OmbrelSea, 125}};
            g.LandBuild = 35;
            g.NavBuild = 65;
            g.Tuning = {{"aiLRV_HarborValCoef", 160}, {"aiCLR_StdDistance", 6}};
            g.RelBias = {{"VES", 30}};
        } else if (f.Tag == "TAM") {
            g.Aggro = {{Highlands, 140}};
            g.Interests = {{TamrikVale, 250}, {Yurtfield, 120}};
            g.LandBuild = 90;
            g.NavBuild = 10;
            g.Tuning = {{"aiLRV_FortValCoef", 360}, {"aiCLR_WinterQuarters", 0}};
            g.RelBias = {{"KSH", 20}};
        } else if (f.Tag == "VES") {
            // The admiralty's council tunes the rest in the first turn.
            g.Interests = {{IsleOfGulls, 160}};
            g.Prevalence = {{VesseraIsles, 140}, {EasternSea, 110}};
            g.LandBuild = 25;
            g.NavBuild = 75;
            g.Tuning = {{"aiLRV_OwnStrucVal", 12}};
        } else if (f.Tag == "REB") {
            g.LandBuild = 100;
            g.NavBuild = 0;
            g.Tuning = {{"aiCLR_AutonomyHarsh", 60}};
        }
    }
    d.Agents.push_back({"VES", SiegeTrain, VesseranSeaCaptain, {Meadowreach, OrvaliMarch, Orvale}});
}

}  // namespace

namespace {
// Light horse for the computer's raids and scouting: two bands of the
// steppe levy (horse archers, raiders by family) camped apart on the Ilbeg
// Plain, across from the clans' Tamrik Vale. Added last, so that every
// older stack keeps its UID.
constexpr int32_t DemoSteppeLevy = 19;
void addOutriders(TScenarioDesc& d) {
    constexpr int32_t IlbegPlain = 10;
    d.Groups.push_back({"KSH", IlbegPlain, {DemoSteppeLevy}});
    d.Groups.push_back({"KSH", IlbegPlain, {DemoSteppeLevy}});
}
}  // namespace

namespace {
// The khan's quartermasters send stacks down the railway (the supply
// column's wagons are the probe of its rail paths: Keshan has no train of
// its own), and the riders' maps stop short of the peaks: Whitecrown is
// the one region they have never explored (it counts only under the
// exploration rule, which the module leaves off).
void addKeshanRailAndMaps(TScenarioDesc& d) {
    constexpr int32_t Whitecrown = 6, Regions = 42;
    TScenFaction& ksh = factionOf(d, "KSH");
    ksh.RailAssetUnit = DemoSupplyColumn;
    std::string explored(Regions, '1');
    explored[Whitecrown] = '0';
    ksh.Texts.push_back({ftExploration, explored});
}

TScenarioDesc demoBase();
void addAI7DemoPaths(TScenarioDesc& d, bool advanced);
void addStackWindowStacks(TScenarioDesc& d);

// A faction's plays of region decisions (text 67): decision and count
// pairs.
std::string scenDecisionPlays(const std::vector<std::pair<int32_t, int32_t>>& allowed) {
    std::string text;
    for (const auto& [decision, count] : allowed)
        text += std::to_string(decision) + "|" + std::to_string(count) + "|";
    return text;
}

// What the decisions panel and the battle planner of the demo act on: the
// Keshan court's own decisions (a horse fair as often as the khan likes,
// two kurultais, one digging of wells), and a steppe marshal riding with
// the lancers that storm Clanhold on the first day: a leader of the rank
// the planner asks for, of a higher strategic rating than the clans'
// chieftain.
void addCourtDecisionsAndPlanner(TScenarioDesc& d) {
    constexpr int32_t HorseFair = 9, Kurultai = 10, Wells = 11, Unlimited = 999;
    constexpr int32_t Clanhold = 19, SteppeMarshal = 25;
    factionOf(d, "KSH").Texts.push_back(
        {ftRgnDecisionPlays,
         scenDecisionPlays({{HorseFair, Unlimited}, {Kurultai, 2}, {Wells, 1}})});
    // Made last, so that the other stacks keep their UIDs; offensive, as
    // the lancers it leads into the storm.
    d.Groups.push_back({"KSH", Clanhold, {SteppeMarshal}, -1, {}, 0, 0});
}
}  // namespace

namespace {
// What the production screen lists: a camp the Keshan raise in Ashmere,
// on the League's border and cut off from their depots, where the troops
// drill without supply: a steppe levy a turn from ready and two siege tower
// trains, twelve and thirty turns from ready. The towers' crews are common
// foot, so the khan's replacements keep a second family beside his own,
// with two foot companies in reserve and room for more.
void addUnitsInProduction(TScenarioDesc& d) {
    constexpr int32_t Ashmere = 2, SteppeLevy = 19, TowerTrain = 30, LineInfantry = 1;
    TScenGroup camp{"KSH", Ashmere, {SteppeLevy, TowerTrain, TowerTrain}};
    camp.Name = "Timber Camp";
    camp.Raising = {{0, 1}, {1, 12}, {2, 30}};
    d.Groups.push_back(camp);
    factionOf(d, "KSH").Replacements.push_back({LineInfantry, 2});
}

// Every unit of the stack held where it stands for the first turn: no
// order moves it, the computer gives it none, and it cannot slip away
// before the first exchange of a battle (the hold ends with the turn, or
// when it fights).
void holdForTheFirstTurn(TScenGroup& g) {
    g.FixedUnits.clear();
    for (int32_t u = 0; u < static_cast<int32_t>(g.Units.size()); ++u) g.FixedUnits.push_back(u);
}

// The player's battles of the demo turn beside the storm of Clanhold, one
// of each kind the battle reports tell apart, each set so that it is
// fought whatever the dice. In the Gull Sound a Keshan raft flotilla
// ferrying a lancer host rides at anchor beside the clans' skiffs and a
// Vesseran corsair pack in the chieftain's pay, both held there: a battle
// at sea with troops aboard, which neither side can leave before the
// first broadside (the rafts, far the weaker, would slip away otherwise).
// In Deepholt two lancer hosts without a leader storm the clans dug in
// three trenches deep: a band worn to its last war party stands in the
// line and the chieftain's own stack holds fast behind it, both sworn to
// their ground for the turn. The riders' first target is the band (a
// stack in the line is chosen before one holding back), which falls in
// the first round, before it may leave the field: a commander on one side
// only, entrenchment, and a unit destroyed. Added after every older group
// so that their UIDs stay.
void addBattlesOfEveryShape(TScenarioDesc& d) {
    constexpr int32_t GullSound = 26, Deepholt = 17;
    constexpr int32_t RaftFlotilla = 2, LancerHost = 15;
    constexpr int32_t ClanBand = 7, Chieftain = 10, SkiffPatrol = 9, CorsairPack = 12;
    constexpr int32_t ClanWarriors = 13;
    constexpr int32_t Assault = 6, Intercept = 32, Offensive = 0, Passive = 2;
    TScenGroup rafts{"KSH", GullSound, {RaftFlotilla, LancerHost}, -1, {Intercept}, 0, Offensive};
    holdForTheFirstTurn(rafts);
    d.Groups.push_back(rafts);
    // The flotilla is one of two the khan's pool allows: the one his court
    // has bought for the turn still fits.
    factionOf(d, "KSH").ForcePool = "0|7|2|2|";
    TScenGroup skiffs{"TAM", GullSound, {SkiffPatrol, CorsairPack}, -1, {Intercept}, 0, Offensive};
    holdForTheFirstTurn(skiffs);
    d.Groups.push_back(skiffs);
    const std::vector<int32_t> twoHosts(2, LancerHost);
    d.Groups.push_back({"KSH", Deepholt, twoHosts, -1, {Assault}, 0, Offensive});
    TScenGroup dugIn{"TAM", Deepholt, {Chieftain, ClanBand}};
    dugIn.Trench = 3;
    dugIn.Posture = Passive;
    holdForTheFirstTurn(dugIn);
    // One war party left of the band's four, and that one worn down.
    TScenGroup worn{"TAM", Deepholt, {ClanBand}};
    worn.Trench = 3;
    worn.Lost = {ClanWarriors, ClanWarriors, ClanWarriors};
    worn.HitsPercent = 1;
    holdForTheFirstTurn(worn);
    d.Groups.push_back(worn);
    d.Groups.push_back(dugIn);
}

// The two sea powers' squadrons that lie in wait for each other in the
// Cinder Roads are held there by their admiralties for the first turn, so
// that they fight it out whatever the computer would have them do (the
// advanced demo leaves them free).
void holdTheCinderRoadsSquadrons(TScenarioDesc& d) {
    constexpr int32_t CinderRoads = 32;
    for (TScenGroup& g : d.Groups)
        if (g.Region == CinderRoads && (g.Tag == "ORV" || g.Tag == "VES")) holdForTheFirstTurn(g);
}
}  // namespace

TScenarioDesc DemoScenario() {
    TScenarioDesc d = demoBase();
    addAI7DemoPaths(d, false);
    addStackWindowStacks(d);
    addCourtDecisionsAndPlanner(d);
    addUnitsInProduction(d);
    addBattlesOfEveryShape(d);
    holdTheCinderRoadsSquadrons(d);
    return d;
}

std::vector<TScenarioDesc> EntryScenarios() {
    // Each is the demo's world with its own name, length and sides; the
    // chooser sorts 11 turns under the scenarios and 12 under the
    // campaigns (the last turn less the first).
    const auto entry = [](const char* file, const char* name, const char* text, int32_t lastTurn,
                          const char* side1, const char* side2, int32_t difficulty) {
        TScenarioDesc d = DemoScenario();
        d.FileName = file;
        d.ScenName = name;
        d.ScenText = text;
        d.LastTurn = lastTurn;
        d.Side1Tags = side1;
        d.Side2Tags = side2;
        d.Difficulty = difficulty;
        return d;
    };
    TScenarioDesc skirmish = entry(
        "FordSkirmish.scn", "The Tarsk Ford",
        "Eleven turns at the ford: the riders and the clans against the League and the kingdom.",
        12, "KSH&TAM", "ORV&VES", 1);
    // The older file picker lists only scenarios that name the faction a
    // person plays (a scenario all of whose factions the computer plays is
    // hidden with the computer's files): the skirmish offers the Keshan.
    skirmish.PlayerTag = "KSH";
    TScenarioDesc campaign =
        entry("SteppeCampaign.scn", "The Long Steppe",
              "A year on the steppe: the khan rides alone against the sea powers.", 13, "KSH",
              "ORV&VES", 3);
    campaign.StartScripts.clear();
    TScenarioDesc lesson =
        entry("RidersLesson.scn", "A Rider's First Lesson",
              "Learn to move a stack and to end a turn, as the Keshan khan.", 5, "KSH", "ORV", 0);
    lesson.Tutorial = true;
    lesson.StartScripts.clear();
    return {skirmish, campaign, lesson};
}

namespace {
TScenarioDesc demoBase() {
    TScenarioDesc d;
    d.FileName = "Demo.scn";
    d.ScenName = "Demo";
    d.ScenText =
        "The steppe riders of Keshan test the highland clans while the sea powers "
        "contest the Ombrel sound.";
    d.Side1Tags = "KSH&TAM";
    d.Side2Tags = "ORV&VES";
    d.Turn = 1;
    d.LastTurn = 36;
    d.TurnsPerYear = 12;
    d.Seed = 4711;
    d.StartScripts = "Triggered|EvtOpening|";
    d.Rules.Research = 1;
    // The Keshan pool of horde riders, cut by a fifth under the khan's
    // small appetite for conquest, holds six: room for the one the player
    // recruits beside the five in the field. The League's and the kingdom's
    // pools have room for a few more marines, reef guards and ships, which
    // muster at their capitals.
    d.Factions = {
        {"KSH", 3, {1, 7, 8}, "0|7|2|1|", 5000, 8, "2|2|"},
        {"ORV", 3, {15, 22, 23}, "3|6|4|3|5|2|", 5000, -1, "", "29|3|"},
        {"TAM", 3, {11, 13, 19}, "7|4|8|1|", 2000},
        {"VES", 3, {36, 38, 40}, "11|5|12|4|13|2|", 3000, -1, "", "", "33|3|"},
        {"REB", 3, {}, "", 0},
    };
    // Every faction's supply paths are measured with the supply column.
    for (TScenFaction& f : d.Factions) f.SupplyNetworkUnit = DemoSupplyColumn;
    addDemoGuides(d);
    // City (2), stockade (1), depot (3), harbour (0), grain fields (4).
    d.Structures = {
        {"KSH", 8, 2, 1},
        {"KSH", 1, 4, 1},
        {"KSH", 7, 3, 1},
        // A second Keshan depot, large enough to want supply, two steps
        // from the Ford's.
        {"KSH", 1, 3, 2},
        {"ORV", 22, 2, 2},
        {"ORV", 22, 0, 1},
        {"ORV", 15, 1, 1},
        {"TAM", 19, 2, 1},
        {"TAM", 13, 1, 2},
        {"VES", 38, 2, 2},
        {"VES", 38, 0, 2},
        {"VES", 40, 9, 1},
        // A watchtower still being built; a small city of the hill clans
        // that the riders march on.
        {"KSH", 1, 9, 1, 10},
        {"TAM", 11, 2, 1},
    };
    // Leaders first where a group has one.
    // The khan's riders of region 8 set out on the long march to 11 (a
    // forest and a river crossing in winter: more than one turn); the
    // raiders already in 10 reach 11 within the turn and take the clans'
    // city; those of 7 build a stockade; the marines inside Orvale disband.
    d.Groups = {
        {"KSH", 8, {1, 0, 0}, 11}, {"KSH", 10, {0, 0}, 11},
        {"KSH", 7, {0}, -1, {3}},  {"ORV", 22, {6, 3}, -1, {33}, 0, 1, 1},
        {"ORV", 29, {4, 5}},       {"TAM", 19, {10, 7, 8}},
        {"TAM", 13, {7}},          {"VES", 38, {14, 11}},
        {"VES", 33, {12, 13}},
    };
    // Corsairs raiding the Orvali merchantmen of their naval pool in 29; the
    // galleons' transport in the Grey Expanse (open sea, where the galleons
    // can sail and fight) runs the Vesseran blockade.
    d.Groups.push_back({"VES", 29, {12}});
    addKeshanSupplyAndSiege(d);
    // Two Keshan lancer hosts storm the clans' stack camped before their city
    // in 19: a battle of the demo turn (no khan and no horde riders, so
    // the khan stays unique and the force pool keeps its room; the demo's
    // own scenario sends a marshal with them).
    d.Groups.push_back({"KSH", 19, {15, 15}, -1, {6}, 0, 0});
    d.Relations = {{"KSH", "TAM", -40}, {"ORV", "VES", -20}, {"KSH", "ORV", 30}};
    d.EventStates = {{"EVT_DemoHarvest", 1, 3}, {"EVT_DemoStorm", 0, 1}};
    addClosingUpkeep(d);
    addGameActors(d);
    addSeaAndAirActions(d);
    addDepletedOutriders(d);
    addPrizesOfTheMarches(d);
    // Two Vesseran reef garrisons landed in Saltreach, on the League's
    // border: the two sea powers at war meet on land, as the steppe and the
    // clans do. (Made last, so that the other stacks keep their UIDs.)
    d.Groups.push_back({"VES", 14, {11, 11}});
    // The League's marcher host, an admiral with two marine companies, in
    // the Orvali March across from that landing: the League has a field
    // force to send where its lands or its friends' are threatened, not only
    // a company in its capital. (Made last too.)
    // It holds the March's stockade from inside.
    TScenGroup marchers{"ORV", 15, {6, 3, 3}};
    marchers.InStructure = 1;
    d.Groups.push_back(marchers);
    addOutriders(d);
    addKeshanRailAndMaps(d);
    return d;
}
}  // namespace

namespace {

// The trade areas of the demo module (areas of "TradeAreas.ini").
constexpr int32_t NorthernMarches = 0, Heartlands = 1;
// Merchandises the demo's factions trade.
constexpr int32_t Iron = 2, Coal = 3, Goods = 4, Minerals = 5, Grain = 22, Timber = 23, Horses = 24;

// The guide's values as a scenario sets them; false for a tuning key that
// names no value.
bool applyGuide(const TScenGuide& desc, TAIFactionGuide& guide) {
    for (const auto& [theater, value] : desc.Aggro) guide.SetAggro(theater, value);
    for (const auto& [region, value] : desc.Interests) guide.SetLocalInterest(region, value);
    for (const auto& [theater, value] : desc.Prevalence) guide.SetTheaPrev(theater, value);
    if (desc.LandBuild >= 0) guide.SetLandBuildCoeff(desc.LandBuild);
    if (desc.NavBuild >= 0) guide.SetNavBuildCoeff(desc.NavBuild);
    for (const auto& [key, value] : desc.Tuning) {
        const int32_t index = TAIFactionGuide::TuningIndex(key);
        if (index < 0) return false;
        guide.SetTuning(index, value);
    }
    for (const auto& [tag, value] : desc.RelBias) guide.SetDiploRelBias(tag, value);
    return true;
}

TScenFaction& factionOf(TScenarioDesc& d, const std::string& tag) {
    for (TScenFaction& f : d.Factions)
        if (f.Tag == tag) return f;
    d.Factions.emplace_back().Tag = tag;
    return d.Factions.back();
}

// An option's definition (a pool record of 36 fields): its most level and
// period, message keys, parameters and costs.
struct TScenOption {
    int32_t Uid, MaxUse, Period;
    std::string Title, Msg;
    int32_t P1 = 0, P2 = 0, P3 = 0;
    int32_t Money = 0, Morale = 0, VP = 0, WSU = 0;
    std::string Sub1 = "", Sub2 = "", Sub3 = "", SubType = "";
};

std::string optionRecords(const std::vector<TScenOption>& options) {
    std::string out;
    for (const TScenOption& o : options) {
        TActorPoolRec rec;
        ClearActorPoolRec(rec);
        rec.MaxUse() = o.MaxUse;
        rec.IntsA[2] = o.Period;
        rec.TextsA[1] = o.Title;
        rec.TextsA[2] = o.Msg;
        rec.IntsB = {o.P1, o.P2, o.P3};
        rec.Assets.Money = o.Money;
        rec.Assets.Morale = o.Morale;
        rec.Assets.VP = o.VP;
        rec.Assets.WarSupply = o.WSU;
        rec.TextsB[0] = o.Sub1;
        rec.TextsB[1] = o.Sub2;
        rec.TextsB[2] = o.Sub3;
        if (!o.SubType.empty()) rec.TextE = o.SubType;
        out += std::to_string(o.Uid) + "|" + TFaction::WriteActorPoolRec(rec) + "|";
    }
    return out;
}

// A request of the actor list: a level (or a count) asked, with its names.
std::string optionRequest(int32_t uid, int32_t count, const std::string& n1 = "",
                          const std::string& n2 = "") {
    return std::to_string(uid) + "|" +
           TFaction::EncodeComplexActor(MakeComplexActor(count, n1, n2)) + "|";
}

// The Keshan court has bought options for its first turn: money from the
// herds, a call for volunteers, lancer replacements, a raft flotilla the
// pool still allows and standing policies for the steppe; its levy is
// raised and sent home by rule, and a lancer host waits at the Tarsk Steppe
// for the rails to Yurtfield. Orvale and Vessera, at war, each offer to
// exchange the prisoners they hold of the other.
void addGameActors(TScenarioDesc& d) {
    constexpr int32_t Steppe = 3, Rafts = 2, Levy = 19, LancerHost = 15;
    const std::string steppe = std::to_string(Steppe);
    TScenFaction& ksh = factionOf(d, "KSH");
    ksh.Texts.push_back(
        {ftActorPool,
         optionRecords(
             {{5000, 2, 12, "Volunteers of the clans", "strOptVolunteersDone", 500, 0, 0, 4, 0, 0,
               1},
              {5006, 1, 0, "Herders' rights", "strOptMinorityDone", 10, 0, 0, 0, 2, 1},
              {5008, 2, 12, "Herd tax", "strOptHerdTaxDone", 20, 50, 0, 0, 0, 1},
              {5015, 5, 0, "Wagon roads", "strOptRailsDone"},
              {5017, 1, 0, "Moving the khan's camp", "strOptCapitalDone", 0, 0, 0, 500, 5, 5},
              {5020, 1, 0, "Envoys abroad", "strOptForeignEntryDone", 60, 10, 6, 200, 2, 0, 0,
               "strOptForeignEntryFailed", "strOptForeignEntryNotice", "strOptForeignEntryRelief"},
              {5023, 1, 0, "Exchange of captives", "strOptExchangeDone", 50, 0, 0, 100, 0, 0, 0,
               "strOptExchangeReturned"},
              {5025, 1, 0, "Drill", "strOptDrillDone", 0, 0, 0, 50, 0, 0, 0, "", "", "", "Drill"},
              {5100, 1, 0, "Remounts", "strOptReplacementsDone"},
              {5101, 2, 0, "Steppe law", "strOptLoyaltyDone"},
              {5102, 3, 0, "Steppe markets", "strOptEconomicsDone"}})});
    ksh.Texts.push_back(
        {ftActorList, optionRequest(5008, 1) + optionRequest(5000, 1) +
                          optionRequest(5100, 2, "KSH", "34") + std::to_string(Rafts) + "|1|" +
                          optionRequest(5101, 1, steppe) + optionRequest(5102, 1, steppe)});
    // The levy: at most two raised at a time, one in ten sent home a year.
    ksh.Texts.push_back({3, std::to_string(Levy) + "|"});
    ksh.Texts.push_back({4, "2|"});
    ksh.Texts.push_back({5, "10|"});
    ksh.Ints.push_back({fiAutoRaise, 1});
    ksh.RailPool = 12;
    TScenGroup waiting{"KSH", 1, {LancerHost}};
    waiting.SpecOrders = {31};
    waiting.Redeploy = 8;
    d.Groups.push_back(waiting);
    // The two sea powers are at war over the sound.
    d.Diplomacy.push_back({"ORV", "VES", 1, 0, false, ""});
    for (const auto& [tag, other] : {std::pair{"ORV", "VES"}, std::pair{"VES", "ORV"}}) {
        TScenFaction& f = factionOf(d, tag);
        f.Texts.push_back(
            {ftActorPool, optionRecords({{5023, 1, 0, "Exchange of captives", "strOptExchangeDone",
                                          50, 0, 0, 100, 0, 0, 0, "strOptExchangeReturned"}})});
        f.Texts.push_back({ftActorList, optionRequest(5023, 1)});
        f.Texts.push_back({ftPrisoners, std::string(other) + "|12|&"});
    }
}

// The sea and air war of the demo turn, added after the older groups so
// that their UIDs stay. A League carrack fleet in the Ombrel Sound
// bombards Vessera, where the Vesseran garrison stands inside the city
// and League marines come ashore to storm it; a Vesseran galleon squadron
// and a League squadron of galleys and carracks, each lying in wait to
// intercept, meet in the Cinder Roads (coastal water, deep enough for the
// galleons and carracks to sail and fight in) and exchange fire; Vesseran
// corsairs hunt a League carrack fleet in the Far Deep, one of Vessera's
// commerce-warfare waters. Kites of both camps stand one step from
// Clanhold: the riders' fire kites support the storm of the clans' stack
// there and the clans' crag kites rise to meet them.
void addSeaAndAirActions(TScenarioDesc& d) {
    constexpr int32_t Marines = 3, Galleys = 4, Carracks = 5, Corsairs = 12, Galleons = 13;
    constexpr int32_t KiteWing = 20, FireKiteWing = 21;
    constexpr int32_t Bombard = 12, Intercept = 32;
    constexpr int32_t OmbrelSound = 37, Vessera = 38, CinderRoads = 32, FarDeep = 35,
                      BorunHeights = 18, SessaPass = 12;
    for (TScenGroup& g : d.Groups)
        if (g.Tag == "VES" && g.Region == Vessera) g.InStructure = 1;
    d.Groups.push_back({"ORV", OmbrelSound, {Carracks}, -1, {Bombard}, 0, 0});
    d.Groups.push_back({"ORV", Vessera, {Marines}, -1, {}, 0, 0});
    d.Groups.push_back({"VES", CinderRoads, {Galleons}, -1, {Intercept}, 0, 0});
    d.Groups.push_back({"ORV", CinderRoads, {Galleys, Carracks}, -1, {Intercept}, 0, 0});
    d.Groups.push_back({"VES", FarDeep, {Corsairs}, -1, {}, 0, 0});
    d.Groups.push_back({"ORV", FarDeep, {Carracks}});
    // Commerce-warfare waters (text 64: region and value pairs).
    factionOf(d, "VES").Texts.push_back({64, std::to_string(FarDeep) + "|1|"});
    d.Groups.push_back({"KSH", BorunHeights, {FireKiteWing}});
    d.Groups.push_back({"TAM", SessaPass, {KiteWing}});
}

void setAdvancedRules(TScenarioDesc& d) {
    TScenRules& r = d.Rules;
    r.Economy = r.Commerce = r.Social = 2;
    r.Diplomacy = r.Colonial = 2;
    r.Research = r.Political = r.UnitMaintainance = 1;
}

// Every major has a capital; the Vesseran court sits in its mainland
// factory on the Cinderstrand, inside the Heartlands' market, with an
// ironworks for the Orvali to feed.
void addCapitals(TScenarioDesc& d) {
    factionOf(d, "KSH").Capital = 8;
    factionOf(d, "ORV").Capital = 22;
    factionOf(d, "TAM").Capital = 19;
    TScenFaction& ves = factionOf(d, "VES");
    ves.Regions.push_back(25);
    ves.Capital = 25;
    d.Structures.push_back({"VES", 25, 2, 1});
    d.Structures.push_back({"ORV", 22, 7, 1, 0, true});
    // A Vesseran merchant squadron in the Orvali roads.
    d.Groups.push_back({"VES", 29, {13}});
}

// Cities hold the upper classes, the countryside peasants and serviles.
// The sea powers' capitals, Orvale and Vessera, hold the townsfolk their
// level-2 cities need: a city larger than its people shrinks on a roll of
// the dice, and the League musters its ships and marines only in a city of
// that level, so a capital short of people would leave the League's
// musters to chance.
void addPopulations(TScenarioDesc& d) {
    d.Populations = {
        {8, 10, 60, 20, 10, 4, 2, 55}, {1, 30, 90, 0, 2, 0, 1, 50},
        {7, 20, 70, 4, 4, 1, 1, 50},   {22, 5, 40, 110, 50, 10, 4, 60},
        {15, 10, 60, 10, 6, 2, 1, 55}, {23, 10, 70, 6, 4, 1, 1, 55},
        {19, 20, 60, 8, 6, 2, 3, 45},  {11, 25, 50, 2, 2, 0, 1, 40},
        {13, 25, 50, 2, 2, 0, 1, 40},  {38, 5, 20, 110, 50, 8, 3, 60},
        {36, 10, 30, 6, 4, 1, 1, 50},  {40, 10, 20, 4, 2, 1, 0, 50},
        {25, 5, 20, 20, 10, 2, 1, 55},
    };
}

// The sea powers hold what the other wants: Orvali bar iron, Vesseran coal.
void addStocks(TScenarioDesc& d) {
    factionOf(d, "KSH").Resources = {{Grain, 120}, {Horses, 60}};
    factionOf(d, "ORV").Resources = {{Iron, 150}, {Coal, 10}, {Minerals, 40}};
    factionOf(d, "TAM").Resources = {{Grain, 40}};
    factionOf(d, "VES").Resources = {{Iron, 0}, {Coal, 200}, {Minerals, 20}};
}

void addTaxRates(TScenarioDesc& d) {
    factionOf(d, "KSH").TaxRates = {{taxCensus, 10}, {taxExcise, 5}};
    factionOf(d, "ORV").TaxRates = {
        {taxCensus, 10}, {taxCorporate, 15}, {taxTariff, 10}, {taxMaritime, 20}};
    factionOf(d, "TAM").TaxRates = {{taxCensus, 5}};
    factionOf(d, "VES").TaxRates = {{taxCensus, 10}, {taxTariff, 15}, {taxMaritime, 25}};
}

// The people of the sea powers buy at home what their stocks release;
// the Vesseran grain goes to the army's supply, Orvali timber to wares.
void addHomeMarkets(TScenarioDesc& d) {
    TScenFaction& orv = factionOf(d, "ORV");
    orv.National = {22, 23, 15};
    orv.Resources.insert(orv.Resources.end(), {{Grain, 60}, {Timber, 80}, {Goods, 30}});
    orv.ReleasePercs = {{Grain, 50}, {Timber, 30}, {Goods, 95}};
    orv.ConversionPercs = {{Timber, 10}};
    orv.TaxRates.push_back({taxExcise, 10});
    TScenFaction& ves = factionOf(d, "VES");
    ves.National = {25, 38};
    ves.Resources.insert(ves.Resources.end(), {{Grain, 90}, {Goods, 20}});
    ves.ReleasePercs = {{Grain, 40}, {Coal, 10}};
    ves.ConversionPercs = {{Grain, 20}};
}

// The Orvali carracks lie in the Heartlands' roads with empty bunkers: the
// turn's power need is more coal than Orvale holds.
void addPowerNeeds(TScenarioDesc& d) {
    for (TScenGroup& g : d.Groups)
        if (g.Tag == "ORV" && g.Region == 29) g.Power = 0;
}

void addTradeOrders(TScenarioDesc& d) {
    TScenFaction& orv = factionOf(d, "ORV");
    orv.SellProposals = {{Iron, 60, 12, Heartlands}};
    // Iron is asked for as much as is offered (its price rises), coal far
    // less (its price falls).
    orv.BuyRequests = {{Coal, 6, 6, Heartlands}};
    TScenFaction& ves = factionOf(d, "VES");
    ves.SellProposals = {{Coal, 80, 6, Heartlands}};
    ves.BuyRequests = {{Iron, 60, 12, Heartlands}};
}

// The Fenlands are a colonial area with Fenmire as capital: Orvale is its
// protector there and pushes into the Tamrik clans' Clanhold, where Keshan
// holds a share it is bound to lose. The clans and the rebels keep revolt
// records, and the clans a militia.
void addColonies(TScenarioDesc& d) {
    d.Stakes.push_back({"ORV", 24, 60, 20, 30, 1});
    d.Stakes.push_back({"ORV", 19, 0, 0, 23, 0});
    d.Stakes.push_back({"KSH", 19, 0, 0, 40, 0});
    factionOf(d, "TAM").Texts = {
        {ftAdvRevolts, "#Revolt#PH0|60|10|0|40|0|7|7|PH1|PH2|PH3|#Revolt#7|4|#Revolt#NULL#Revolt#"},
        {82, "7|20|10|50"}};
    factionOf(d, "REB").Texts = {
        {ftAdvRevolts,
         "#Revolt#PH0|40|10|0|30|0|-1|-1|PH1|PH2|PH3|#Revolt#7|3|#Revolt#19|150|#Revolt#"}};
    d.LoyaltyRule = 1;
    // Orvale's residency at Fenmire spreads its penetration and calms the
    // clans; its sphere of influence over the Fenlands stands at 4. The
    // clans hold a share of Meadowreach, Orvali land, at peace with Orvale.
    constexpr int32_t Fenlands = 6, Residency = 10;
    factionOf(d, "ORV").SOIValues = {{Fenlands, 4}};
    d.Structures.push_back({"ORV", 24, Residency, 1});
    d.Stakes.push_back({"TAM", 23, 12, 0});
}

// Keshan rides for twelve strategic VP and ends the game at once when it
// holds them; Orvale needs twenty. Both have their end-of-game messages,
// and Keshan pays for a boost of the lodestone needle it already studies.
void addVictoryAndResearch(TScenarioDesc& d) {
    TScenFaction& ksh = factionOf(d, "KSH");
    ksh.WinLevel = 12;
    ksh.SuddenDeath = 1;
    const auto add = [](TScenFaction& f, std::vector<std::pair<int32_t, std::string>> texts) {
        f.Texts.insert(f.Texts.end(), texts.begin(), texts.end());
    };
    add(ksh, {{ftVictoryText, "The Horde Triumphs|1|Every ford of the steppe is ours|horde.png|0"},
              {ftVictoryText + 1, "The Horde Scatters|1|The clans ride home alone|ashes.png|0"},
              {ftVictoryText + 2, "A Horde Remembered|1|The songs name us first|horde.png|0"},
              {ftVictoryText + 3, "A Horde Forgotten|1|Others hold the fords|ashes.png|0"},
              {ftResearch, "0|0|Lodestone Needle|30|0|-1|1|PH1|PH2|PH3|PH4&"}});
    TScenFaction& orv = factionOf(d, "ORV");
    orv.WinLevel = 20;
    add(orv,
        {{ftVictoryText, "The League Rules the Sea|1|Every harbour flies our pennant|seal.png|0"},
         {ftVictoryText + 1, "The League Is Broken|1|The Salt Hall is shut|wreck.png|0"},
         {ftVictoryText + 2, "First Among Merchants|1|Our ledgers are the fullest|seal.png|0"},
         {ftVictoryText + 3, "The League Is Outbid|1|Others keep the ledgers|wreck.png|0"}});
}

// The Keshan levies start a watchtower at the Tarsk Ford and the League
// dredges the harbour of Orvale, both ordered on the first turn; dust storms
// sweep the Northern Marches every turn.
void addRegionalDecisionsAndHazards(TScenarioDesc& d) {
    constexpr int32_t TarskFord = 7, Orvale = 22, Watchtower = 0, Dredge = 3;
    constexpr int32_t WatchtowerStructure = 9;
    constexpr int32_t MarchesArea = 0, SteppeDust = 3;
    TScenFaction& ksh = factionOf(d, "KSH");
    ksh.Texts.push_back(
        {ftActiveDecisions, std::to_string(TarskFord) + "|" + std::to_string(Watchtower) + "&1|"});
    // Room for the tower beside the one rising on the steppe.
    ksh.StrucPool.push_back({WatchtowerStructure, 2});
    factionOf(d, "ORV").Texts.push_back(
        {ftActiveDecisions, std::to_string(Orvale) + "|" + std::to_string(Dredge) + "&1|"});
    d.Hazards.push_back({MarchesArea, SteppeDust});
}

// The Keshan treasury holds little capital: its traders invest the least a
// turn, 75.
void addKeshanCapital(TScenarioDesc& d) {
    constexpr int32_t Capital = 1;
    factionOf(d, "KSH").Resources.push_back({Capital, 1600});
}

// The people of the steppe and of the League towns live by the modifier
// sets of their kin and their guilds: growth, mobility, attitudes and
// conversion move in both.
void addPopulationModifiers(TScenarioDesc& d) {
    constexpr int32_t SteppeKinship = 6, GuildhallWards = 7;
    factionOf(d, "KSH").FacModSets.push_back(SteppeKinship);
    factionOf(d, "ORV").FacModSets.push_back(GuildhallWards);
}

// The Tarsk Ford's market has outgrown its depot: its townsfolk would
// found Tarskhold. Ore seekers stand on the Tarsk Steppe, Keshan's home
// ground (full penetration: no colonial context), where one of its two ore
// sites is still unfound, and the khan claims the diggings there on the
// first turn; Keshan finds ores one time in five.
void addFrontierWorks(TScenarioDesc& d) {
    constexpr int32_t TarskSteppe = 1, TarskFord = 7, Ores = 5, OreSeekers = 22, ClaimDiggings = 7;
    for (TScenPopulation& p : d.Populations)
        if (p.Region == TarskFord) {
            p.Workers = 40;
            p.Middle = 30;
        }
    TScenRegion ford{TarskFord, 70};
    ford.PlannedCityName = "Tarskhold";
    d.RegionValues.push_back(ford);
    TScenRegion steppe{TarskSteppe};
    steppe.ResourceSites = {{Ores, 2}};
    steppe.DiscoveredSites = {{Ores, 1}};
    d.RegionValues.push_back(steppe);
    d.Stakes.push_back({"KSH", TarskSteppe, 100, 80, 101});
    d.Groups.push_back({"KSH", TarskSteppe, {OreSeekers}});
    TScenFaction& ksh = factionOf(d, "KSH");
    ksh.ResDiscoveryPercs = {{Ores, 20}};
    for (auto& [slot, text] : ksh.Texts)
        if (slot == ftActiveDecisions)
            text += std::to_string(TarskSteppe) + "|" + std::to_string(ClaimDiggings) + "&1|";
}

// The League's market town on the Orvali March, walled behind its
// stockade, looks across the border at the horde's camp in Yurtfield: the
// line the League holds against the riders it is at war with.
void addMarchTown(TScenarioDesc& d) {
    constexpr int32_t OrvaliMarch = 15, City = 2;
    d.Structures.push_back({"ORV", OrvaliMarch, City, 1});
}

// The sea powers plan their economies as the computer plays them (their
// treasuries hold money, capital, conscripts and war supplies): the
// exchequer's rolls that let them tax up to their highest rates, the
// production sites their pools allow, and region decisions to play: the
// survey of the caravan roads weighs the regions (strategic, loyal,
// unpillaged, free of enemies), the charting of the shoals is played at
// sea only.
void addEconomyPlanning(TScenarioDesc& d) {
    constexpr int32_t GrainFields = 4, TimberCamp = 5, Ironworks = 7;
    constexpr int32_t SurveyRoads = 6, ChartShoals = 8;
    constexpr int32_t ExchequerRolls = 8;
    TScenFaction& orv = factionOf(d, "ORV");
    orv.FacModSets.push_back(ExchequerRolls);
    orv.StrucPool.insert(orv.StrucPool.end(), {{GrainFields, 2}, {TimberCamp, 2}, {Ironworks, 1}});
    orv.Texts.push_back(
        {ftRgnDecisionPlays, scenDecisionPlays({{SurveyRoads, 2}, {ChartShoals, 1}})});
    TScenFaction& ves = factionOf(d, "VES");
    ves.FacModSets.push_back(ExchequerRolls);
    ves.StrucPool.insert(ves.StrucPool.end(), {{GrainFields, 2}, {TimberCamp, 1}});
    ves.Texts.push_back(
        {ftRgnDecisionPlays, scenDecisionPlays({{SurveyRoads, 1}, {ChartShoals, 2}})});
    // The khan may have one survey of the caravan roads made in a region of
    // his own (Yurtfield, the camp, is where the player is shown it).
    factionOf(d, "KSH").Texts.push_back(
        {ftRgnDecisionPlays, scenDecisionPlays({{SurveyRoads, 1}})});
}

// The hill clans have settled Greywater, under the walls of the League's
// March: the League is at war with the riders and the islanders but not
// with the clans, whose burned tents it holds a grievance for, and its
// council expects the worst of them. The clans ask the League for a pact
// of the road, which the council answers on its first turn (relations are
// cool but not hostile: an answer is owed).
void addDiplomacyAI(TScenarioDesc& d) {
    constexpr int32_t Greywater = 16, Grievance = 6, IronRoadPact = 14;
    factionOf(d, "TAM").Regions.push_back(Greywater);
    factionOf(d, "ORV").Guide.RelBias.push_back({"TAM", 0});
    // Cool, not hostile: the council owes the clans an answer.
    d.Relations.push_back({"ORV", "TAM", 10});
    d.Diplomacy.push_back({"ORV", "TAM", Grievance, 0, false, ""});
    TScenDiplo pact{"TAM", "ORV", IronRoadPact};
    pact.Received = true;
    d.Diplomacy.push_back(pact);
}

// What the diplomacy and crisis windows show the khan: the Vesseran
// merchants ask for a caravan compact, and Keshan has called Vessera to a
// standoff over Ombrel (its ally's isle, which the riders say guards
// their salt road), with the League's heralds watching; each party has its
// planning message.
void addCrisisAndRequests(TScenarioDesc& d) {
    constexpr int32_t CaravanCompact = 7, Ombrel = 36;
    TScenDiplo compact{"VES", "KSH", CaravanCompact};
    compact.Received = true;
    d.Diplomacy.push_back(compact);
    d.Crises.push_back({"KSH", "VES", "ORV", Ombrel, 40, 18, 2, 1});
}

// What a peace with the League may take: the khan's riders have the upper
// hand (a war score of 40, enough to claim the Orvali March), and the
// pretender's bands claim Meadowreach, the League's, as their seat: a
// nation a peace may re-create.
void addWarAims(TScenarioDesc& d) {
    constexpr int32_t War = 1, Meadowreach = 23;
    for (TScenDiplo& o : d.Diplomacy)
        if (o.From == "KSH" && o.To == "ORV" && o.Option == War && !o.Proposal) o.WarScore = 40;
    factionOf(d, "REB").ClaimedSeats = {{Meadowreach, 1}};
}

// What the computer's forces phases meet: the League's seawall battery
// walled into Orvale's mole beside a marine company (it never moves), and
// a marine company sworn to the Orvali March's stockade beside a free one;
// the clans' loyal high passes around their lands, where their bands
// range; a warden of the steppe the khan may raise to marshal; the yards
// and musters with room in their force pools, the sea powers building to
// their pool ratios (by unit definition: galleys before carracks, galleons
// before corsairs) and mustering at their capitals (their objectives).
void addForcesAI(TScenarioDesc& d) {
    constexpr int32_t HordeRiders = 0, RaftFlotilla = 2, SteppeWarden = 16, SteppeLevy = 19;
    constexpr int32_t Marines = 3, Galleys = 4, Carracks = 5, SeawallBattery = 23;
    constexpr int32_t ReefGarrison = 11, Corsairs = 12, Galleons = 13;
    constexpr int32_t Yurtfield = 8, SessaPass = 12, OrvaliMarch = 15, BorunHeights = 18,
                      Orvale = 22;
    d.Groups.push_back({"ORV", Orvale, {Marines, SeawallBattery}});
    TScenGroup sworn{"ORV", OrvaliMarch, {Marines, Marines}};
    sworn.FixedUnits = {1};
    d.Groups.push_back(sworn);
    d.Stakes.push_back({"TAM", SessaPass, 30, 70, 0});
    d.Stakes.push_back({"TAM", BorunHeights, 20, 60, 0});
    d.Groups.push_back({"KSH", Yurtfield, {SteppeWarden, HordeRiders}});
    const auto pairs = [](std::vector<std::pair<int32_t, int32_t>> list) {
        std::string text;
        for (const auto& [key, value] : list)
            text += std::to_string(key) + "|" + std::to_string(value) + "|";
        return text;
    };
    // Forty lancer hosts ride in the advanced game: the pool (cut by a
    // fifth, as the khan's others) has room for a few more, which the
    // khan's ledger may ask for.
    factionOf(d, "KSH").ForcePool = pairs({{HordeRiders, 9},
                                           {RaftFlotilla, 1},
                                           {SteppeWarden, 2},
                                           {SteppeLevy, 3},
                                           {DemoLancerHost, 55}});
    factionOf(d, "ORV").ForcePool =
        pairs({{Marines, 10}, {Galleys, 4}, {Carracks, 5}, {SeawallBattery, 1}});
    factionOf(d, "VES").ForcePool = pairs({{ReefGarrison, 7}, {Corsairs, 6}, {Galleons, 5}});
    factionOf(d, "ORV").Texts.push_back(
        {ftAIPoolRatios, pairs({{Galleys, 150}, {Carracks, 80}, {Marines, 100}})});
    factionOf(d, "VES").Texts.push_back({ftAIPoolRatios, pairs({{Galleons, 150}, {Corsairs, 80}})});
}

// A lancer host back at the Tarsk Ford with empty packs, beside the
// Ford's stocked depot, where it fills up again; and two more hosts joining
// it, a stack strong enough to answer the clans' bands that come down the
// steppe. (Made last, so that the other stacks keep their UIDs.)
void addFrontsAndOpportunities(TScenarioDesc& d) {
    constexpr int32_t TarskFord = 7;
    TScenGroup emptyPacks{"KSH", TarskFord, {DemoLancerHost}};
    emptyPacks.Supply = 0;
    d.Groups.push_back(emptyPacks);
    d.Groups.push_back({"KSH", TarskFord, {DemoLancerHost, DemoLancerHost}});
}

}  // namespace

namespace {

// The khagan's army of the Tarsk Steppe, added after every older group so
// that their UIDs stay: a steppe marshal (rank 3) with the war tent, two
// wardens (rank 2, able to head HQ stacks) and lancer hosts; an
// independent warden's stack beside it for the army to take in; and a
// warden driving far more lancers than he can command, with a second
// warden to lead a share of them away.
constexpr int32_t DemoKhagansTent = 24, DemoSteppeMarshal = 25, DemoSteppeWarden = 16;
void addArmiesHQ(TScenarioDesc& d) {
    constexpr int32_t TarskSteppe = 1, IlbegPlain = 10;
    d.Groups.push_back({"KSH",
                        TarskSteppe,
                        {DemoSteppeMarshal, DemoKhagansTent, DemoSteppeWarden, DemoSteppeWarden,
                         DemoLancerHost, DemoLancerHost, DemoLancerHost, DemoLancerHost}});
    d.Groups.push_back({"KSH", TarskSteppe, {DemoSteppeWarden, DemoLancerHost}});
    TScenGroup crowd{"KSH", IlbegPlain, {DemoSteppeWarden, DemoSteppeWarden}};
    for (int32_t i = 0; i < 12; ++i) crowd.Units.push_back(DemoLancerHost);
    d.Groups.push_back(crowd);
}

}  // namespace

namespace {

// The steppe war a season on, added after every older group so that their
// UIDs stay. A clan war band has slipped past the riders to Yurtfield,
// where a lancer host shuts itself in the khan's camp and waits for the
// hosts around it; the clans' town in the Tamrik Vale has its walls
// breached, with a Keshan host camped before it and a few clansmen inside.
// A baggage column marches with a host that has more wagons than it needs;
// two lone hosts idle in Ashmere, three more crowd Yurtfield's streets; a
// host mauled at the Ford (under half its riders' strength) limps back to
// recover.
void addReservesAndSieges(TScenarioDesc& d) {
    constexpr int32_t ClanBand = 7, SupplyColumn = DemoSupplyColumn;
    constexpr int32_t Ashmere = 2, TarskFord = 7, Yurtfield = 8, TamrikVale = 11;
    d.Groups.push_back({"TAM", Yurtfield, {ClanBand, ClanBand}});
    TScenGroup shutIn{"KSH", Yurtfield, {DemoLancerHost}};
    shutIn.InStructure = 1;
    d.Groups.push_back(shutIn);
    for (TScenStructure& s : d.Structures)
        if (s.Tag == "TAM" && s.Region == TamrikVale) s.Breaches = 1;
    TScenGroup clansmen{"TAM", TamrikVale, {ClanBand}};
    clansmen.InStructure = 1;
    d.Groups.push_back(clansmen);
    d.Groups.push_back({"KSH", TamrikVale, {DemoLancerHost, DemoLancerHost, DemoLancerHost}});
    d.Groups.push_back(
        {"KSH",
         Ashmere,
         {DemoLancerHost, DemoLancerHost, SupplyColumn, SupplyColumn, SupplyColumn}});
    d.Groups.push_back({"KSH", Ashmere, {DemoLancerHost}});
    d.Groups.push_back({"KSH", Ashmere, {DemoLancerHost}});
    for (int32_t i = 0; i < 3; ++i) d.Groups.push_back({"KSH", Yurtfield, {DemoLancerHost}});
    TScenGroup mauled{"KSH", TarskFord, {DemoLancerHost, DemoLancerHost}};
    mauled.HitsPercent = 45;
    d.Groups.push_back(mauled);
}

// What the riders' quartermasters and scouts work on: the clans' hosts in
// Clanhold carry a baggage column but have no depot anywhere; the rail
// spur through Yurtfield lies wrecked behind the front; the khan's camp
// is an objective the riders hold as well as the vale they want; and a
// lancer host with empty packs on the frozen Frostholm road, where the
// winter bites.
void addRaidsDepotsFronts(TScenarioDesc& d) {
    constexpr int32_t Frostholm = 0, Yurtfield = 8, Clanhold = 19;
    constexpr int32_t ClanBand = 7, WreckedRailway = 131;
    d.Groups.push_back({"TAM", Clanhold, {ClanBand, DemoSupplyColumn, DemoSupplyColumn}});
    d.RegionValues.push_back({Yurtfield, -1, WreckedRailway});
    factionOf(d, "KSH").Objectives.push_back({Yurtfield, 2});
    TScenGroup frozen{"KSH", Frostholm, {DemoLancerHost}};
    frozen.Supply = 0;
    d.Groups.push_back(frozen);
}

// The sea war of the League and the isle-kingdom, added after every older
// group so that their UIDs stay: troop hulks beside the League's marines in
// the harbour of Orvale, a second League harbour at Meadowreach that opens
// only on the shallows, a loaded convoy off Orvale, the kingdom's hulks in
// its own harbour, and each side's convoy lanes and the lanes it means to
// cut.
void addNavalCoast(TScenarioDesc& d) {
    constexpr int32_t OrvaliConvoy = 26, VesseranConvoy = 27, Marines = 3, ReefGarrison = 11,
                      Galleys = 4, Corsairs = 12;
    constexpr int32_t Harbour = 0;
    constexpr int32_t Orvale = 22, Meadowreach = 23, OrvaliRoads = 29, Vessera = 38;
    d.Structures.push_back({"ORV", Meadowreach, Harbour, 1});
    d.Groups.push_back({"ORV", Orvale, {OrvaliConvoy, Galleys}});
    d.Groups.push_back({"ORV", Orvale, {Marines, Marines}});
    d.Groups.push_back({"ORV", OrvaliRoads, {OrvaliConvoy, Marines}});
    d.Groups.push_back({"VES", Vessera, {VesseranConvoy, Corsairs}});
    d.Groups.push_back({"VES", Vessera, {ReefGarrison}});
    // Region and step width pairs: the League's lanes run from Orvali Roads
    // and the Ombrel Shallows; it would close the Ombrel Sound before the
    // kingdom's port. The kingdom sails by the Reef Waters and the Cinder
    // Roads, and watches the Grey Expanse.
    factionOf(d, "ORV").NavalPools = "29|3|30|2|";
    factionOf(d, "ORV").BlockadeRegions = "37|2|";
    factionOf(d, "VES").NavalPools = "39|2|32|2|";
    factionOf(d, "VES").BlockadeRegions = "33|3|29|2|";
}

// The railway through the Tarsk Ford lies wrecked beside the Ford's depot,
// and the khan's treasury now keeps a rail pool that pays for one crew a
// turn: ore diggers camped at the Ford can mend it. In the advanced game a
// warden leads two more digger crews there, a light stack the riders'
// front draws to the border when the fronts option is on. Added after
// every older group so that their UIDs stay.
void addAI7DemoPaths(TScenarioDesc& d, bool advanced) {
    constexpr int32_t TarskFord = 7, WreckedRailway = 131;
    constexpr int32_t OreSeekers = 22;
    factionOf(d, "KSH").RailPool = 30;
    d.RegionValues.push_back({TarskFord, -1, WreckedRailway});
    TScenGroup crew{"KSH", TarskFord, {OreSeekers}};
    crew.Name = "Ford Rail Crew";
    d.Groups.push_back(crew);
    if (!advanced) return;
    TScenGroup diggers{"KSH", TarskFord, {DemoSteppeWarden, OreSeekers, OreSeekers}};
    diggers.Name = "Ford Diggers";
    d.Groups.push_back(diggers);
}

// What the stack window shows, in the demo game the main job hosts, added
// after every older group so that their UIDs stay. On the Tarsk Steppe,
// behind the front: the khan's household, a great horde of eight riders'
// companies (a regiment that fills the detail window, exactly as large as
// it lays out by companies), a lone marshal, a lancer host that has taken
// a levy in (a combined unit) and a levy still gathering, nearly half of
// its men come; beside it the khagan's host (the steppe marshal's GHQ with
// the war tent) and the two marshals' wings that answer to it, each an HQ
// stack of the host. Marshals, not wardens, head them: the riders' table
// wants two wardens and finds none, so the turn still brings one in, and a
// garrison of wardens may still be raised on the steppe.
constexpr int32_t DemoGreatHorde = 29;
void addStackWindowStacks(TScenarioDesc& d) {
    constexpr int32_t TarskSteppe = 1;
    constexpr int32_t Tent = 24, Marshal = 25, Levy = 19, Lancers = 15;
    TScenGroup household{"KSH", TarskSteppe, {DemoGreatHorde, Marshal, Lancers, Levy, Levy}};
    household.Name = "Khan's Household";
    household.Combinations = {{2, 3}};
    household.Building = {{4, 45}};
    d.Groups.push_back(household);
    // The riders' first GHQ of their faction's list.
    const std::string army = "Great Tent of the Khagan";
    TScenGroup host{"KSH", TarskSteppe, {Marshal, Tent}};
    host.CombineAll = true;
    host.GHQTag = army;
    host.Name = "Khagan's Host";
    d.Groups.push_back(host);
    for (const auto& [name, troops] :
         {std::pair<std::string, int32_t>{"Left Wing", Lancers}, {"Right Wing", Levy}}) {
        TScenGroup wing{"KSH", TarskSteppe, {Marshal, troops}};
        wing.HQTag = army;
        wing.Name = name;
        d.Groups.push_back(wing);
    }
}

// What the stack panel's commands meet, added after every older group so
// that their UIDs stay: the khagan's host on the Tarsk Steppe, a GHQ unit
// of the steppe marshal (rank 3) and his war tent; beside it a banner
// staff (a formation holding the HQ element) and a levy band it may take
// in; three lone wardens of seniority 9, 5 and 4; a levy lurking in
// Eastmere Wood (light troops in broken ground, where an ambush can be
// laid; their kin camp on the open Ilbeg Plain); a column half of herd
// riders, half of wagons, in Ashmere; and a baggage column just bought at
// Yurtfield, whose purchase may still be cancelled (a wagon, not more
// riders: the riders' own land stays weak enough for the fronts option to
// send the Ford's diggers). The clans' stack shut
// in their breached town of the Tamrik Vale is the besieged one.
constexpr int32_t DemoBannerStaff = 28;
void addCommandPanelShapes(TScenarioDesc& d) {
    constexpr int32_t TarskSteppe = 1, Ashmere = 2, Yurtfield = 8, EastmereWood = 20;
    constexpr int32_t RemountCamp = 18;
    TScenGroup host{"KSH", TarskSteppe, {DemoSteppeMarshal, DemoKhagansTent}};
    host.CombineAll = true;
    host.GHQTag = "Khagan's Host";
    host.Name = "Khagan's Host";
    d.Groups.push_back(host);
    d.Groups.push_back({"KSH", TarskSteppe, {DemoBannerStaff, DemoSteppeLevy}});
    for (int32_t seniority : {9, 5, 4}) {
        TScenGroup warden{"KSH", TarskSteppe, {DemoSteppeWarden}};
        warden.Seniority = seniority;
        d.Groups.push_back(warden);
    }
    d.Groups.push_back({"KSH", EastmereWood, {DemoSteppeLevy}});
    d.Groups.push_back(
        {"KSH", Ashmere, {RemountCamp, RemountCamp, DemoSupplyColumn, DemoSupplyColumn}});
    TScenGroup recruits{"KSH", Yurtfield, {DemoSupplyColumn}};
    recruits.NewRecruits = true;
    d.Groups.push_back(recruits);
}

// The Keshan court's ledger offers a second choice in each of its
// exclusive groups (volunteers or a levy tax, herders' rights or the
// clans' customs, herd tax or horse fairs, the camp moved or kept, envoys
// or hostages), a second counter beside the wagon roads (the ford
// ferries) and a second named option, the river tolls.
void addLedgerChoices(TScenarioDesc& d) {
    const std::string more = optionRecords(
        {{5001, 1, 12, "Levy tax", "strOptLevyTaxDone", 300, 0, 0, 0, 1, 0},
         {5007, 1, 0, "Clans' customs", "strOptCustomsDone", 5, 0, 0, 0, 1, 0},
         {5009, 2, 12, "Horse fairs", "strOptHorseFairsDone", 15, 40, 0, 0, 0, 1},
         {5016, 5, 0, "Ford ferries", "strOptFerriesDone"},
         {5018, 1, 0, "Keeping the khan's camp", "strOptCampKeptDone", 0, 0, 0, 100, 1, 0},
         {5021, 1, 0, "Hostages at court", "strOptHostagesDone", 40, 0, 0, 150, 1, 0},
         {5026, 1, 0, "River tolls", "strOptRiverTollsDone", 0, 0, 0, 80, 0, 0, 0, "", "", "",
          "River tolls"}});
    for (auto& [slot, text] : factionOf(d, "KSH").Texts)
        if (slot == ftActorPool) text += more;
}

// What the khan's lists and people's window show, added after every older
// group so that their UIDs stay: League marines who went over to the
// riders march in a Keshan host (units of two nations in one stack). (An
// empty stack cannot be written: a faction's read drops it.) The Old Stones are
// the faith of Yurtfield, the khan's seat, and so the state's; the Ember
// Rite and the Tidewardens share the steppe. The court weighs two reforms:
// serfdom of the herders (one choice) and a charter of the fords (two).
void addListsAndPeoples(TScenarioDesc& d) {
    constexpr int32_t Marines = 3, TarskSteppe = 1, TarskFord = 7, Yurtfield = 8;
    constexpr int32_t EmberRite = 0, Tidewardens = 1, OldStones = 2;
    TScenGroup turncoats{"KSH", TarskSteppe, {DemoLancerHost, Marines, DemoLancerHost}};
    turncoats.Name = "Turncoat Host";
    d.Groups.push_back(turncoats);
    const auto faiths = [&](int32_t region, std::vector<std::pair<int32_t, int32_t>> shares) {
        for (TScenRegion& r : d.RegionValues)
            if (r.Region == region) {
                r.ReligionShares = shares;
                return;
            }
        TScenRegion r{region};
        r.ReligionShares = std::move(shares);
        d.RegionValues.push_back(r);
    };
    faiths(Yurtfield, {{OldStones, 70}, {EmberRite, 30}});
    faiths(TarskFord, {{EmberRite, 60}, {OldStones, 40}});
    faiths(TarskSteppe, {{Tidewardens, 55}, {EmberRite, 45}});
    const auto reform = [](const std::string& name, int32_t choices) {
        TActorPoolRec r;
        ClearActorPoolRec(r);
        r.IntsA[0] = 1;
        r.IntsA[1] = choices;
        r.TextsA = {"GUIPopulationReform" + name + ".png", "strPopReform" + name + "Title",
                    "strPopReform" + name + "Text", "strPopReform" + name + "Desc"};
        r.TextE = name;
        return "5032|" + TFaction::WriteActorPoolRec(r) + "|";
    };
    for (auto& [slot, text] : factionOf(d, "KSH").Texts)
        if (slot == ftActorPool) text += reform("Serfdom", 1) + reform("Charter", 2);
}

// The steppe's own market, the Northern Marches: the khan's grain fields on
// the Tarsk Steppe are worked, so the khan has grain to offer there; a
// steppe levy drills in Yurtfield, four fifths of its men come (added after
// every older group so that their UIDs stay).
void addSteppeMarket(TScenarioDesc& d) {
    constexpr int32_t TarskSteppe = 1, Yurtfield = 8;
    constexpr int32_t GrainFields = 4;
    for (TScenStructure& s : d.Structures)
        if (s.Tag == "KSH" && s.Region == TarskSteppe && s.DefUID == GrainFields) s.Active = true;
    TScenGroup drill{"KSH", Yurtfield, {DemoSteppeLevy}};
    drill.Name = "Yurtfield Levy";
    drill.Building = {{0, 80}};
    d.Groups.push_back(drill);
}

// A pool record of a ledger page or mission: its picture and its title,
// text and description keys, offered once, under its own name.
std::string ledgerPageRecord(int32_t pool, const std::string& picture, const std::string& key) {
    TActorPoolRec rec;
    ClearActorPoolRec(rec);
    rec.MaxUse() = 1;
    rec.TextsA = {picture, key, key + "Text", key + "Desc"};
    rec.TextE = key;
    return std::to_string(pool) + "|" + TFaction::WriteActorPoolRec(rec) + "|";
}

// The Keshan court's two game option pages beside its earlier ones: five
// diplomatic options (pool 5027: more than one screen of the page) and two
// of learning (5029); and the two missions the khan has set the horde
// (pool 5050), which the national summary lists. Nothing is requested:
// the hosted turn stays as it was.
void addLedgerPagesAndMissions(TScenarioDesc& d) {
    const std::string picture = "GUIGameOptions_RiverTolls.png";
    std::string more;
    for (const char* key : {"strOptCouriers", "strOptGiftsToVessera", "strOptOathOfFords",
                            "strOptOpenTents", "strOptEnvoyCouncil"})
        more += ledgerPageRecord(5027, picture, key);
    for (const char* key : {"strOptScholarsTents", "strOptStarCharts"})
        more += ledgerPageRecord(5029, picture, key);
    for (const char* key : {"strMissionHoldTheFords", "strMissionTributeOfTheLeague"})
        more += ledgerPageRecord(TFaction::MissionsActor, "", key);
    for (auto& [slot, text] : factionOf(d, "KSH").Texts)
        if (slot == ftActorPool) text += more;
}

// What the ledger's production windows show of the khan's camp at
// Yurtfield: a caravan yard at work, drawing eight merchandises (more than
// a catalogue row shows), and a train of recruits in the making out of
// supply, steppe levies two and five turns from ready and siege tower
// trains 13, 30 and 40 turns from ready, beside the Yurtfield levy a few
// days from ready: cards of each build-time group. The towers' crews are
// common foot, the levies the khan's own: two stock tags. An unsupplied element lacks at most the
// cohesion it is ready at, ten days a point; the khan's siege wrights
// raise a tower's cohesion, so that one can lack forty turns of it. The
// yard and the train are made after every other object, so that the older
// ones keep their UIDs.
void addProductionLedger(TScenarioDesc& d) {
    constexpr int32_t Yurtfield = 8, CaravanYard = 11, TowerTrain = 30, SiegeWrights = 9;
    factionOf(d, "KSH").FacModSets.push_back(SiegeWrights);
    TScenStructure yard{"KSH", Yurtfield, CaravanYard, 1, 0, true};
    yard.Late = true;
    d.Structures.push_back(yard);
    TScenGroup train{
        "KSH", Yurtfield, {DemoSteppeLevy, DemoSteppeLevy, TowerTrain, TowerTrain, TowerTrain}};
    train.Name = "Yurtfield Siege Train";
    train.Raising = {{0, 2}, {1, 5}, {2, 13}, {3, 30}, {4, 40}};
    train.Late = true;
    d.Groups.push_back(train);
}

}  // namespace

TScenarioDesc DemoAdvancedScenario() {
    TScenarioDesc d = demoBase();
    d.FileName = "DemoAdvanced.scn";
    // The advanced game opens as its scenario stands.
    d.StartScripts.clear();
    d.ScenName = "Demo (advanced)";
    d.ScenText =
        "The riders and the clans fight on while Orvale and Vessera trade iron for coal "
        "across the Heartlands' market.";
    setAdvancedRules(d);
    addCapitals(d);
    addPopulations(d);
    addStocks(d);
    addTaxRates(d);
    addTradeOrders(d);
    addHomeMarkets(d);
    addPowerNeeds(d);
    AddDemoDiplomacy(d);
    addColonies(d);
    addVictoryAndResearch(d);
    addRegionalDecisionsAndHazards(d);
    addKeshanCapital(d);
    addPopulationModifiers(d);
    addFrontierWorks(d);
    addMarchTown(d);
    addEconomyPlanning(d);
    addDiplomacyAI(d);
    addCrisisAndRequests(d);
    addWarAims(d);
    addForcesAI(d);
    addFrontsAndOpportunities(d);
    addArmiesHQ(d);
    addReservesAndSieges(d);
    addRaidsDepotsFronts(d);
    addNavalCoast(d);
    addAI7DemoPaths(d, true);
    addCommandPanelShapes(d);
    addLedgerChoices(d);
    addListsAndPeoples(d);
    addSteppeMarket(d);
    addLedgerPagesAndMissions(d);
    AddColonialRivals(d);
    AddDemoEndedCrisis(d);
    addProductionLedger(d);
    return d;
}

namespace {

// The campaign's markets: a land grand area and its roads (a sea region).
struct TCampaignMarket {
    int32_t Area = -1, Roads = -1;
};
std::vector<TCampaignMarket>& campaignMarkets() {
    static std::vector<TCampaignMarket> markets;
    return markets;
}
// The campaign's colonial areas: the area and its capital region.
std::vector<std::pair<int32_t, int32_t>>& campaignColonies() {
    static std::vector<std::pair<int32_t, int32_t>> colonies;
    return colonies;
}

// The grown map's own areas: the land of each quarter of the grid is a
// grand area, the sea of each half another, and each block of five rows by
// ten columns a mid area of its land and one of its sea; the theaters are
// the grand areas, the demo's and these. The two land mid areas made last
// (the grid's last rows) are colonial areas; each land grand area is a
// trade area whose roads are the first sea region of its quarter.
void growCampaignAreas(int32_t demoRegions) {
    TRegionDefs& regions = RegionDefs();
    TAreas& areas = Areas();
    const int32_t side = LargeGridSide;
    const int32_t rows = (regions.Count() + side - 1) / side;
    const int32_t halfRow = std::max(1, (rows + 1) / 2), halfColumn = side / 2;
    std::map<std::pair<int32_t, int32_t>, int32_t> made;  // (kind key, block) -> area UID
    auto areaFor = [&](int32_t key, int32_t block, int32_t hierarchy, bool land,
                       const std::string& name) {
        const auto at = made.find({key, block});
        if (at != made.end()) return at->second;
        auto area = std::make_unique<TArea>();
        area->UID = areas.Count();
        area->Name = name;
        area->InternalName = name;
        area->Hierarchy = hierarchy;
        // As the program reads them: sea areas are of the naval kind, and a
        // grand area without land is all water.
        area->Kind = land ? 0 : 2;
        area->AllWater = !land && hierarchy == 1;
        const int32_t uid = area->UID;
        areas.Add(std::move(area));
        made[{key, block}] = uid;
        return uid;
    };
    campaignMarkets().clear();
    campaignColonies().clear();
    const int32_t firstArea = areas.Count();
    for (int32_t r = demoRegions; r < regions.Count(); ++r) {
        TRegionDef* def = regions.Get(r);
        const bool land = regions.IsLand(r);
        const int32_t row = r / side, column = r % side;
        const int32_t quarter = (row / halfRow) * 2 + column / halfColumn;
        const int32_t block = (row / 5) * (side / 10) + column / 10;
        const int32_t grand =
            land ? areaFor(0, quarter, 1, true, "Campaign March " + std::to_string(quarter))
                 : areaFor(1, row / halfRow, 1, false,
                           "Campaign Sea " + std::to_string(row / halfRow));
        const int32_t mid =
            land ? areaFor(2, block, 0, true, "Campaign Shire " + std::to_string(block))
                 : areaFor(3, block, 0, false, "Campaign Bay " + std::to_string(block));
        areas.At(grand)->Add(r);
        areas.At(mid)->Add(r);
        def->GrandArea = grand;
        def->MidArea = mid;
        if (land) {
            auto& markets = campaignMarkets();
            if (std::none_of(markets.begin(), markets.end(),
                             [&](const TCampaignMarket& m) { return m.Area == grand; }))
                markets.push_back({grand, -1});
        }
    }
    // Each market's roads: the first sea region of its quarter.
    for (int32_t r = demoRegions; r < regions.Count(); ++r) {
        if (regions.IsLand(r)) continue;
        const int32_t row = r / side, column = r % side;
        const int32_t quarter = (row / halfRow) * 2 + column / halfColumn;
        const auto grand = made.find({0, quarter});
        if (grand == made.end()) continue;
        for (TCampaignMarket& m : campaignMarkets())
            if (m.Area == grand->second && m.Roads < 0) m.Roads = r;
    }
    std::erase_if(campaignMarkets(), [](const TCampaignMarket& m) { return m.Roads < 0; });
    // The colonies: the two land mid areas made last, with their first
    // region as capital.
    std::vector<int32_t> shires;
    for (const auto& [key, uid] : made)
        if (key.first == 2) shires.push_back(uid);
    std::sort(shires.begin(), shires.end());
    for (size_t k = shires.size() >= 2 ? shires.size() - 2 : 0; k < shires.size(); ++k) {
        const TArea* a = areas.At(shires[k]);
        if (a && a->Count() > 0) campaignColonies().push_back({a->UID, a->Items(0)});
    }
    for (int32_t a = firstArea; a < areas.Count(); ++a) areas.At(a)->RebuildListParams();
    Theaters().Clear();
    Theaters().Build(areas);
}

}  // namespace

void GrowModule(const TLargePreset& preset) {
    TRegionDefs& regions = RegionDefs();
    const int32_t demoRegions = regions.Count();
    const int32_t landTerrain = regions.Get(1)->TerrainType;
    const int32_t seaTerrain = regions.Get(28)->TerrainType;
    const int32_t side = LargeGridSide;
    const int32_t first = regions.Count();
    for (int32_t r = first; r < preset.Regions; ++r) {
        auto def = std::make_unique<TRegionDef>();
        def->UID = r;
        def->Name = "Region " + std::to_string(r);
        // Every fifth band of the grid is sea.
        const int32_t column = r % side, row = r / side;
        def->TerrainType = (row % 5 == 4) ? seaTerrain : landTerrain;
        // Cells of 180 x 160 from the map's corner, or, for the compact
        // map, of 128 x 90 from (200, 200).
        const int32_t cellW = preset.CompactMap ? 128 : 180, cellH = preset.CompactMap ? 90 : 160;
        const int32_t left = preset.CompactMap ? 200 : 0, top = preset.CompactMap ? 200 : 0;
        def->DrawMinX = def->PolyMinX = left + column * cellW;
        def->DrawMinY = def->PolyMinY = top + row * cellH;
        def->DrawMaxX = def->PolyMaxX = def->PolyMinX + cellW - 1;
        def->DrawMaxY = def->PolyMaxY = def->PolyMinY + cellH - 1;
        def->X = def->XC = def->PolyMinX + cellW / 2;
        def->Y = def->YC = def->PolyMinY + cellH / 2;
        regions.Add(std::move(def));
    }
    // Grown regions link to their grown neighbours on the grid (left,
    // right, above, below), so that stacks can march across the grown map.
    // The neighbour list has one entry per edge of the region's outline, in
    // the outline's order (top, right, bottom, left; -1 where no grown
    // region lies across), as the borders drawn along the edges expect.
    const auto grown = [&](int32_t to) { return to >= first && to < regions.Count(); };
    for (int32_t r = first; r < regions.Count(); ++r) {
        const int32_t column = r % side;
        const int32_t across[4] = {r - side, column != side - 1 ? r + 1 : -1, r + side,
                                   column != 0 ? r - 1 : -1};
        TRegionDef* d = regions.Get(r);
        for (const int32_t to : across) {
            const int32_t neighbour = grown(to) ? to : -1;
            d->Adjacency.Add(neighbour);
            if (neighbour != -1 && !d->Links.Find(neighbour)) d->Links.AddLink(neighbour);
        }
    }
    // Every grown region joins a grand and a mid area, as in the program
    // folder WriteLargeProgram writes: land ones those of the northern
    // steppe, sea ones those of the western sea. (Without a grand area a
    // region has no theater, and every fog test of a stack there fails.)
    // Done before the game object (and its market) is made, so the market
    // links the grown regions too.
    for (int32_t a = 0; !preset.Campaign && a < Areas().Count(); ++a) {
        TArea* area = Areas().At(a);
        if (!area) continue;
        const bool landArea = area->Name == "Northern Marches" || area->Name == "Tarsk Steppe";
        const bool seaArea = area->Name == "Ombrel Sea" || area->Name == "Western Sea";
        if (!landArea && !seaArea) continue;
        for (int32_t r = demoRegions; r < regions.Count(); ++r) {
            if (regions.IsLand(r) != landArea) continue;
            area->Add(r);
            TRegionDef* def = regions.Get(r);
            (area->Hierarchy == 1 ? def->GrandArea : def->MidArea) = area->UID;
        }
    }
    if (preset.Campaign) growCampaignAreas(demoRegions);
    TFactionDefs& factions = FactionDefs();
    const int32_t demoMajors = 4;
    for (int32_t f = factions.Count(); f < preset.Factions; ++f) {
        const TFactionDef* model = factions.At(f % demoMajors);
        auto def = std::make_unique<TFactionDef>();
        static_cast<TFactionDefValues&>(*def) = static_cast<const TFactionDefValues&>(*model);
        def->UID = f;
        const int32_t n = f % 100;
        const std::string tag =
            std::string("F") + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
        def->FactionTag = tag;
        def->FactionFileID = tag;
        def->NativeTag = tag;
        def->ShortName = std::string("Faction ") + tag;
        // The campaign's copies are of their model's kind (the clans'
        // copies are tribes, as the program folder's files make them) and
        // have names.
        if (preset.Campaign) {
            def->Kind = model->Kind;
            def->Name = def->ShortName;
        }
        factions.Add(std::move(def));
    }
    // The scripted preset's structures: copies of the demo's watchtower,
    // each with its own effect event.
    if (preset.Scripted) {
        constexpr int32_t Watchtower = 9;
        TStrucDefs& strucs = StrucDefs();
        const TStrucDef* model = strucs.At(Watchtower);
        for (int32_t k = 0; model && k < ScriptedStructures; ++k) {
            auto def = std::make_unique<TStrucDef>(*model);
            def->UID = strucs.Count();
            def->Name = "Large shrine " + std::to_string(k);
            def->ScriptFileName = "Triggered.sct";
            def->ScriptName = "EvtLargeShrine" + std::to_string(k);
            strucs.Add(std::move(def));
        }
    }
}

namespace {

// The grown definitions of the scripted preset, by name.
int32_t scriptedStructure(int32_t k) {
    return StrucDefs().IndexOfName("Large shrine " + std::to_string(k));
}
int32_t scriptedDecision(int32_t k) {
    return GameDB().RgnDecisionDefs->IndexOfName("Large moot " + std::to_string(k));
}
int32_t scriptedHazard(int32_t k) {
    return GameDB().MapAleaDefs->IndexOfName("Large squall " + std::to_string(k));
}

// The decisions and hazards live in the game's database, made with the
// game: copies of the demo's watchtower decision (free, built on a region
// of the faction in one turn, nothing raised) and salt mire (striking every turn,
// everywhere in its area, without losses or messages).
void growScriptedGameData() {
    TRgnDecisionDefs& decisions = *GameDB().RgnDecisionDefs;
    if (const TRgnDecisionDef* model = decisions.At(0))
        for (int32_t k = 0; k < ScriptedDecisions; ++k) {
            auto def = std::make_unique<TRgnDecisionDef>(*model);
            def->UID = decisions.Count();
            def->Name = "Large moot " + std::to_string(k);
            def->Duration = 1;
            def->MinControl = 0;
            // Free: a faction short of money would see its decisions dropped.
            def->InputAbs = TAssets{};
            def->InputRel = TAssets{};
            def->Effect_StartStructure = -1;
            def->Effect_ScriptFileName = "Triggered.sct";
            def->Effect_ScriptName = "EvtLargeMoot" + std::to_string(k);
            decisions.Add(std::move(def));
        }
    TMapAleaDefs& hazards = *GameDB().MapAleaDefs;
    if (const TMapAleaDef* model = hazards.At(2))
        for (int32_t k = 0; k < ScriptedHazards; ++k) {
            auto def = std::make_unique<TMapAleaDef>(*model);
            def->UID = hazards.Count();
            def->Name = "Large squall " + std::to_string(k);
            def->TurnIndexes.clear();
            def->TurnProba = 100;
            def->RegionProba = 100;
            def->LocalEnable_Attrib.clear();
            def->Effect_OnlyIfAttrib = false;
            def->Effect_CohLossPerc = def->Effect_HitLossPerc = def->Effect_SupLossPerc = 0;
            def->Effect_LockDuration = 0;
            def->Effect_AreaDesc.clear();
            def->Effect_UnitDesc.clear();
            def->Effect_OwnFaction.clear();
            def->Effect_ScriptFileName = "Triggered.sct";
            def->Effect_ScriptName = "EvtLargeSquall" + std::to_string(k);
            hazards.Add(std::move(def));
        }
}

// The structures, decisions and hazards of the scripted preset, spread
// over the factions' regions away from their cities and depots.
void addScriptedObjects(TScenarioDesc& d) {
    std::vector<TScenFaction*> holders;
    for (TScenFaction& f : d.Factions)
        if (f.Regions.size() >= 40) holders.push_back(&f);
    if (holders.empty()) return;
    const auto n = static_cast<int32_t>(holders.size());
    for (int32_t k = 0; k < ScriptedStructures; ++k) {
        const TScenFaction& f = *holders[static_cast<size_t>(k % n)];
        d.Structures.push_back(
            {f.Tag, f.Regions[static_cast<size_t>(4 * (k / n) + 2)], scriptedStructure(k), 1});
    }
    std::vector<std::string> active(holders.size());
    for (int32_t k = 0; k < ScriptedDecisions; ++k) {
        const TScenFaction& f = *holders[static_cast<size_t>(k % n)];
        active[static_cast<size_t>(k % n)] +=
            std::to_string(f.Regions[static_cast<size_t>(4 * (k / n) + 3)]) + "|" +
            std::to_string(scriptedDecision(k)) + "&1|";
    }
    for (size_t i = 0; i < holders.size(); ++i)
        if (!active[i].empty()) holders[i]->Texts.push_back({ftActiveDecisions, active[i]});
    // The demo's own areas (the grown map joined four of them).
    for (int32_t k = 0; k < ScriptedHazards; ++k) d.Hazards.push_back({k % 7, scriptedHazard(k)});
}

}  // namespace

std::string ScriptedTriggeredText() {
    std::string s = "// The effect events of the grown structures, decisions and hazards.\r\n";
    auto add = [&s](const std::string& name, const std::string& conditions, int32_t reg) {
        s += "StartEvent = " + name + "|999|0|NULL|NULL|NULL|NULL\r\nConditions\r\n" + conditions +
             "Actions\r\nRegSumNum = " + std::to_string(reg) + ";1\r\nEndEvent\r\n";
    };
    for (int32_t k = 0; k < ScriptedStructures; ++k)
        add("EvtLargeShrine" + std::to_string(k),
            "SelectFaction = *FacTag*\r\nEvalMoney = >=;0\r\n", 20);
    for (int32_t k = 0; k < ScriptedDecisions; ++k)
        add("EvtLargeMoot" + std::to_string(k), "EvalLoyalty = >=;0\r\n", 21);
    for (int32_t k = 0; k < ScriptedHazards; ++k)
        add("EvtLargeSquall" + std::to_string(k), "SelectFaction = XXX\r\nProbability = 100\r\n",
            22);
    return s;
}

namespace {

// The large game's economy: the advanced rules, a capital in each
// faction's first city, grain fields and ironworks beside its cities, a
// merchant fleet in each market's roads and an offer and a request on
// both markets.
template <class Draw>
void addLargeEconomy(TScenarioDesc& d, Draw& draw) {
    setAdvancedRules(d);
    const int32_t roads[] = {29, 39};
    const int32_t areas[] = {Heartlands, NorthernMarches};
    const int32_t goods[] = {Iron, Coal, Minerals, Grain};
    for (TScenFaction& f : d.Factions) {
        if (f.Regions.empty()) continue;
        f.Capital = f.Regions[0];
        f.Stock = 5000;
        for (size_t k = 0; k < f.Regions.size(); k += 4) {
            d.Structures.push_back({f.Tag, f.Regions[k], 4, 1, 0, true});
            d.Structures.push_back({f.Tag, f.Regions[k], 7, 1, 0, true});
        }
        for (int32_t m = 0; m < 2; ++m) {
            d.Groups.push_back({f.Tag, roads[m], {5}});
            const int32_t sold = goods[draw(4)], bought = goods[draw(4)];
            f.SellProposals.push_back({sold, 20 + draw(100), 10, areas[m]});
            f.BuyRequests.push_back({bought, 20 + draw(100), 10, areas[m]});
        }
    }
}

// The skirmish: a Keshan stack holds the first Keshan land region with a
// linked land neighbour outside the horde's lands, and a Tamrik war band
// there marches in. The clans are tribal, hostile to the horde while their
// relation is below zero: it is set so. (The clans send no order file, so
// their standing move is not replaced by the computer's orders.) No draw
// is taken, so the rest of the scenario is as without it.
void addSkirmish(TScenarioDesc& d) {
    const auto held = std::find_if(d.Factions.begin(), d.Factions.end(),
                                   [](const TScenFaction& f) { return f.Tag == "KSH"; });
    const bool clans = std::any_of(d.Factions.begin(), d.Factions.end(),
                                   [](const TScenFaction& f) { return f.Tag == "TAM"; });
    if (held == d.Factions.end() || !clans) return;
    const TRegionDefs& regions = RegionDefs();
    for (const int32_t target : held->Regions) {
        const TRegionDef* def = regions.Get(target);
        for (int32_t i = 0; def && i < def->Adjacency.Count(); ++i) {
            const int32_t from = def->Adjacency.Items(i);
            if (!def->Links.Find(from) || !regions.IsLand(from) ||
                std::find(held->Regions.begin(), held->Regions.end(), from) != held->Regions.end())
                continue;
            d.Groups.push_back({"KSH", target, {1, 0, 3, 7}});
            TScenGroup band{"TAM", from, {0, 3, 7}};
            band.Destination = target;
            d.Groups.push_back(band);
            for (TScenRelation& r : d.Relations)
                if ((r.A == "KSH" && r.B == "TAM") || (r.A == "TAM" && r.B == "KSH")) r.Value = -60;
            return;
        }
    }
}

// Every faction of one bloc (0 or 1; -1 none) at war with every faction of
// the other, with the war score each war is given.
template <class Score>
void declareBlocWars(TScenarioDesc& d, const std::vector<int32_t>& bloc, Score&& score) {
    const size_t count = std::min(bloc.size(), d.Factions.size());
    for (size_t a = 0; a < count; ++a)
        for (size_t b = a + 1; b < count; ++b)
            if (bloc[a] >= 0 && bloc[b] >= 0 && bloc[a] != bloc[b])
                d.Diplomacy.push_back(
                    {d.Factions[a].Tag, d.Factions[b].Tag, 1, score(), false, ""});
}

// A third of the land groups of the blocs' factions that stand beside an
// enemy region (linked, held by the other bloc) and march nowhere yet are
// ordered into it and on along that line, up to `steps` regions.
void addBlocMarches(TScenarioDesc& d, const std::vector<int32_t>& bloc, int32_t steps) {
    const auto count = static_cast<int32_t>(std::min(bloc.size(), d.Factions.size()));
    std::map<int32_t, int32_t> holder;  // region -> faction index
    std::map<std::string, int32_t> indexOf;
    for (int32_t f = 0; f < count; ++f) {
        indexOf[d.Factions[static_cast<size_t>(f)].Tag] = f;
        for (int32_t r : d.Factions[static_cast<size_t>(f)].Regions) holder[r] = f;
    }
    const TRegionDefs& regions = RegionDefs();
    int32_t beside = 0;
    for (TScenGroup& g : d.Groups) {
        const int32_t f = indexOf.count(g.Tag) ? indexOf[g.Tag] : -1;
        if (f < 0 || bloc[static_cast<size_t>(f)] < 0 || g.Destination >= 0 ||
            !regions.IsLand(g.Region))
            continue;
        const TRegionDef* def = regions.Get(g.Region);
        for (int32_t i = 0; def && i < def->Adjacency.Count(); ++i) {
            const int32_t to = def->Adjacency.Items(i);
            const auto h = holder.find(to);
            if (!def->Links.Find(to) || !regions.IsLand(to) || h == holder.end()) continue;
            const int32_t enemy = bloc[static_cast<size_t>(h->second)];
            if (enemy < 0 || enemy == bloc[static_cast<size_t>(f)]) continue;
            if (beside++ % 3 == 0) {
                g.Destination = to;
                const int32_t step = to - g.Region;
                for (int32_t k = 1; k < steps; ++k) {
                    const TRegionDef* at = regions.Get(g.Destination);
                    const int32_t next = g.Destination + step;
                    if (!at || !at->Links.Find(next) || !regions.IsLand(next)) break;
                    g.Destination = next;
                }
            }
            break;
        }
    }
}

// The small game's two blocs: the factions that are neither tribes nor
// rebels, dealt out A, B, B, A in list order (the riders with the fifth
// realm, the two sea powers together), so that each bloc holds regions all
// over the dealt-out land, at war; a third of the stacks on a border step into
// the enemy's region next to them. No draw is taken.
void addBlocWars(TScenarioDesc& d) {
    std::vector<int32_t> bloc(d.Factions.size(), -1);
    int32_t next = 0;
    for (size_t f = 0; f < d.Factions.size(); ++f) {
        const TFactionDef* def = FactionDefs().At(static_cast<int32_t>(f));
        if (def && (def->Kind == 0 || def->Kind == 1)) bloc[f] = (next++ % 4 + 1) / 2 % 2;
    }
    declareBlocWars(d, bloc, [] { return 0; });
    addBlocMarches(d, bloc, 1);
}

// The campaign: the factions that are neither tribes nor rebels form two
// blocs by the parity of their place, so that the round of the land's
// shares makes most neighbours enemies; every faction of one bloc is at
// war with every faction of the other; the tribes keep revolt records. A
// third of each bloc's land groups that stand beside an enemy region
// (linked, held by the other bloc) and march nowhere yet are ordered into
// it and on. Each bloc faction has victory levels and end-of-game texts,
// studies the module's research (a progressive item, one waiting on it, a
// non-progressive one not yet known), and trades on the market of its
// capital's grand area from a merchant fleet in its roads.
template <class Draw>
void addCampaign(TScenarioDesc& d, Draw& draw) {
    d.Turn = CampaignFirstTurn;
    const auto count = static_cast<int32_t>(d.Factions.size());
    std::vector<int32_t> bloc(static_cast<size_t>(count), -1);
    for (int32_t f = 0; f < count; ++f) {
        const TFactionDef* def = FactionDefs().At(f);
        if (def && (def->Kind == 0 || def->Kind == 1)) bloc[static_cast<size_t>(f)] = f % 2;
    }
    declareBlocWars(d, bloc, [&] { return draw(20); });
    // Into the enemy's land and on along that line, up to eight steps, so
    // that some are still marching two turns later.
    addBlocMarches(d, bloc, 8);
    const char* const items[] = {"Lodestone Needle", "Tide Tables"};
    for (int32_t f = 0; f < count; ++f) {
        // The tribes keep a revolt record (strength, regeneration, the
        // units they rise with), so the year's tribal recruitment acts.
        const TFactionDef* def = FactionDefs().At(f);
        if (def && def->Kind == 3)
            d.Factions[static_cast<size_t>(f)].Texts.push_back(
                {ftAdvRevolts,
                 "#Revolt#PH0|60|10|0|40|0|7|7|PH1|PH2|PH3|#Revolt#7|4|#Revolt#NULL#Revolt#"});
        if (bloc[static_cast<size_t>(f)] < 0) continue;
        TScenFaction& faction = d.Factions[static_cast<size_t>(f)];
        faction.WinLevel = 30 + draw(30);
        faction.SuddenDeath = draw(2);
        const std::string& tag = faction.Tag;
        faction.Texts.push_back({ftVictoryText, tag + " Prevails|1|The war is won|win.png|0"});
        faction.Texts.push_back({ftVictoryText + 1, tag + " Falls|1|The war is lost|loss.png|0"});
        faction.Texts.push_back({ftVictoryText + 2, tag + " Endures|1|Ahead at the end|win.png|0"});
        faction.Texts.push_back({ftVictoryText + 3, tag + " Fades|1|Behind at the end|loss.png|0"});
        // The non-progressive item is studied without being listed: the
        // research spreads it whole or drops it within one turn, so a
        // faction never holds it half known. (Its draw stays, so that the
        // rest of the game is drawn as before.)
        std::string research;
        const int32_t percs[] = {10 + draw(60), 5, draw(30)};
        for (int32_t k = 0; k < 2; ++k)
            research += std::to_string(k) + "|" + std::to_string(k % 2) + "|" + items[k] + "|" +
                        std::to_string(percs[k]) + "|1|-1|0|PH1|PH2|PH3|PH4&";
        faction.Texts.push_back({ftResearch, research});
        if (faction.Capital < 0 || campaignMarkets().empty()) continue;
        const int32_t grand = RegionDefs().Get(faction.Capital)->GrandArea;
        for (const TCampaignMarket& m : campaignMarkets()) {
            if (m.Area != grand) continue;
            d.Groups.push_back({tag, m.Roads, {5}});
            faction.SellProposals.push_back({Grain, 20 + draw(50), 10, m.Area});
            faction.BuyRequests.push_back({Iron, 20 + draw(50), 10, m.Area});
        }
    }
}

// The campaign's bloc factions (those that study research) study every
// grown research definition too: known from the first turn, none mastered,
// each at its own share of the way (from the UIDs, not from the game's
// draws, so that the rest of the game is drawn as before).
void addCampaignStudies(TScenarioDesc& d, const TLargePreset& preset) {
    const std::vector<TGrownResearch> grown = GrownResearch(preset);
    for (size_t f = 0; f < d.Factions.size(); ++f)
        for (auto& [slot, text] : d.Factions[f].Texts) {
            if (slot != ftResearch) continue;
            for (const TGrownResearch& r : grown)
                text += std::to_string(r.UID) + "|" + std::to_string(r.Kind) + "|" + r.Name + "|" +
                        std::to_string((r.UID * 37 + static_cast<int32_t>(f) * 11) % 90) +
                        "|1|-1|0|PH1|PH2|PH3|PH4&";
        }
}

}  // namespace

TScenarioDesc LargeScenario(const TLargePreset& preset) {
    TScenarioDesc d;
    d.FileName = preset.Name + ".scn";
    d.ScenName = preset.Name;
    d.ScenText = "A generated game for the benchmarks.";
    d.Side1Tags = "KSH";
    d.Side2Tags = "ORV";
    d.LastTurn = 120;
    d.Seed = static_cast<int32_t>(preset.Seed % 100000) + 1;
    uint32_t state = preset.Seed * 2654435761u + 1u;
    auto draw = [&](int32_t n) {
        state = state * 134775813u + 1u;
        return static_cast<int32_t>((static_cast<uint64_t>(state) * static_cast<uint32_t>(n)) >>
                                    32);
    };
    const TRegionDefs& regions = RegionDefs();
    std::vector<int32_t> land, sea;
    for (int32_t r = 0; r < regions.Count(); ++r) (regions.IsLand(r) ? land : sea).push_back(r);
    const int32_t count = std::min<int32_t>(preset.Factions, FactionDefs().Count());
    std::vector<std::vector<int32_t>> held(static_cast<size_t>(count));
    for (size_t i = 0; i < land.size(); ++i)
        held[i % static_cast<size_t>(count)].push_back(land[i]);
    // Land units, naval units and leaders of the demo's unit types.
    const int32_t landUnits[] = {0, 3, 7, 8, 11};
    const int32_t navalUnits[] = {2, 4, 5, 9, 12, 13};
    const int32_t leaders[] = {1, 6, 10, 14};
    for (int32_t f = 0; f < count; ++f) {
        const std::string tag = FactionDefs().At(f)->FactionTag;
        TScenFaction faction{tag, 3, held[static_cast<size_t>(f)], "", 0};
        faction.SupplyNetworkUnit = DemoSupplyColumn;
        // The rebels of the demo hold nothing.
        if (tag == "REB") faction.Regions.clear();
        d.Factions.push_back(faction);
        for (size_t k = 0; k < faction.Regions.size(); k += 4) {
            d.Structures.push_back({tag, faction.Regions[k], 2, 1 + draw(3)});
            if (k + 1 < faction.Regions.size())
                d.Structures.push_back({tag, faction.Regions[k + 1], 3, 1});
        }
    }
    for (int32_t g = 0; g < preset.Groups; ++g) {
        int32_t f = g % count;
        if (d.Factions[static_cast<size_t>(f)].Regions.empty()) f = (f + 1) % count;
        const TScenFaction& faction = d.Factions[static_cast<size_t>(f)];
        TScenGroup group;
        group.Tag = faction.Tag;
        if (g % 4 == 3 && !sea.empty()) {
            group.Region = sea[static_cast<size_t>(draw(static_cast<int32_t>(sea.size())))];
            const int32_t n = 1 + draw(3);
            for (int32_t u = 0; u < n; ++u) group.Units.push_back(navalUnits[draw(6)]);
        } else {
            group.Region = faction.Regions[static_cast<size_t>(
                draw(static_cast<int32_t>(faction.Regions.size())))];
            if (g % 3 == 0) group.Units.push_back(leaders[draw(4)]);
            const int32_t n = 1 + draw(4);
            for (int32_t u = 0; u < n; ++u) group.Units.push_back(landUnits[draw(5)]);
            // A tenth of the groups march three regions along their row of
            // the grown grid (rows are all land or all sea).
            if (g % 10 == 0) group.Destination = marchTarget(group.Region, g % 20 == 0 ? 1 : -1);
        }
        d.Groups.push_back(group);
    }
    for (int32_t f = 1; f < count; ++f)
        d.Relations.push_back(
            {d.Factions[0].Tag, d.Factions[static_cast<size_t>(f)].Tag, draw(200) - 100});
    if (preset.Skirmish) addSkirmish(d);
    if (preset.Blocs) addBlocWars(d);
    if (preset.Advanced || preset.Campaign) addLargeEconomy(d, draw);
    if (preset.Scripted) addScriptedObjects(d);
    for (int32_t e = 0; e < 50; ++e)
        d.EventStates.push_back({"EVT_Large" + std::to_string(e), draw(3), 1 + draw(5)});
    if (preset.Campaign) addCampaign(d, draw);
    if (preset.Campaign) addCampaignStudies(d, preset);
    // Re-owned after every draw, so that the dice fall as in the plain game.
    if (preset.PlayerHoldsEveryStack)
        for (TScenGroup& group : d.Groups) group.Tag = d.Factions[0].Tag;
    return d;
}

namespace {

// A definition file's key of a line ("" for a comment or blank line) and
// its value, trimmed.
std::string researchKey(const std::string& line) {
    const std::string key = line.substr(0, line.find_first_of(" =\t"));
    return key.rfind("//", 0) == 0 ? std::string() : key;
}

std::string researchValue(const std::string& line) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return {};
    const size_t first = line.find_first_not_of(" \t", eq + 1);
    const size_t last = line.find_last_not_of(" \t\r");
    return first == std::string::npos || last < first ? std::string()
                                                      : line.substr(first, last - first + 1);
}

// Keys that tie a definition to others, to dates, to factions or to
// events: a copy of a definition with one of them would not be plain.
bool tiedResearchKey(const std::string& key) {
    static const char* const tied[] = {
        "RIMustMaster",     "RIMustNotMaster",     "RIMustNotKnow",
        "Triggers",         "TemplateFile",        "AutoGiveDate",
        "MaxDate",          "FactionKindMustBe",   "FactionKindMustNotBe",
        "FactionTagMustBe", "FactionTagMustNotBe", "FacModAdd",
        "FacModRem"};
    return std::any_of(std::begin(tied), std::end(tied), [&](const char* t) { return key == t; });
}

// The files of a folder with the extension, in name order.
std::vector<std::filesystem::path> researchFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".res") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<TGrownResearch> GrownResearch(const TLargePreset& preset) {
    std::vector<TGrownResearch> out;
    const std::filesystem::path folder = plat::resolvePath(GlobVar().ResearchPath);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return out;
    int32_t next = 0;
    std::vector<std::pair<std::string, int32_t>> models;  // file, kind
    for (const std::filesystem::path& file : researchFiles(folder)) {
        plat::TStringList lines;
        if (!lines.LoadFromFile(file.string())) continue;
        bool progressive = false, tied = false;
        int32_t kind = 0;
        for (const std::string& l : lines.Lines()) {
            const std::string key = researchKey(l);
            if (key == "UID") next = std::max(next, std::atoi(researchValue(l).c_str()) + 1);
            if (key == "Kind") kind = std::atoi(researchValue(l).c_str());
            if (key == "Progressive") progressive = researchValue(l) == "1";
            tied = tied || tiedResearchKey(key);
        }
        if (progressive && !tied) models.emplace_back(file.string(), kind);
    }
    for (int32_t uid = next; !models.empty() && uid < preset.Researches; ++uid) {
        const auto& [file, kind] = models[static_cast<size_t>(uid) % models.size()];
        out.push_back({uid, kind, "Learning " + std::to_string(uid), file});
    }
    return out;
}

std::string GrownResearchFile(const TGrownResearch& r, const std::string& model) {
    plat::TStringList lines;
    lines.SetText(model);
    std::string out;
    for (const std::string& l : lines.Lines()) {
        const std::string key = researchKey(l);
        if (key == "UID" || key == "Name" || key == "ShortName" || key == "Text" ||
            key == "MinDate")
            continue;
        out += l + "\r\n";
    }
    const std::string uid = std::to_string(r.UID);
    return "UID = " + uid + "\r\nName = " + r.Name + "\r\nShortName = Learn " + uid +
           "\r\nText = A study the scholars of the large game pursue.\r\n" + out;
}

TLargePreset SmallPreset() {
    TLargePreset p;
    p.Regions = 60;
    p.Factions = 6;
    p.Groups = 150;
    p.Name = "Small";
    p.Skirmish = true;
    p.Blocs = true;
    return p;
}

TLargePreset CampaignPreset() {
    TLargePreset p;
    p.Campaign = p.Advanced = true;
    p.Name = "Campaign";
    return p;
}

namespace {

// The module's colonial and trade area files with the campaign's areas
// added, in a folder of the process's own; the game reads them there.
bool writeCampaignAreaFiles() {
    TGlobVar& g = GlobVar();
    const std::string folder =
        plat::tempFolder() + "orb_campaign_areas_" + std::to_string(getpid());
    plat::forceDirectories(folder);
    std::string colonial, trade;
    plat::readFile(plat::resolvePath(g.ColonialAreasPath + "\\ColonialAreas.ini"), colonial);
    plat::readFile(plat::resolvePath(g.TradeAreasPath + "\\TradeAreas.ini"), trade);
    if (!colonial.empty() && colonial.back() != '\n') colonial += "\r\n";
    if (!trade.empty() && trade.back() != '\n') trade += "\r\n";
    for (const auto& [area, capital] : campaignColonies())
        colonial += std::to_string(area) + "|" + std::to_string(capital) + "\r\n";
    for (const TCampaignMarket& m : campaignMarkets())
        trade += std::to_string(m.Area) + "|" + std::to_string(m.Roads) + "|\r\n";
    if (!plat::writeFile(folder + "/ColonialAreas.ini", colonial) ||
        !plat::writeFile(folder + "/TradeAreas.ini", trade))
        return false;
    g.ColonialAreasPath = folder;
    g.TradeAreasPath = folder;
    return true;
}

}  // namespace

bool LoadModule(const TLargePreset* large) {
    SetupPaths();
    // Without its module the map is empty and every later step indexes
    // nothing: say where the module was looked for and stop.
    const std::string module = plat::resolvePath(ModuleBase());
    if (!plat::directoryExists(module + "/GameData")) {
        std::fprintf(stderr, "the module folder %s (with its GameData) is missing\n",
                     module.c_str());
        return false;
    }
    InitProfiler();
    InitLogChannels();
    InitLogFiles();
    InitFileParser();
    plat::SetRegistryFile(UserDataRoot() + "Registry.ini");
    LoadStartupSettings();
    const TGlobVar& g = GlobVar();
    CreateTerrainDefs(g.TerrainsPath);
    CreateAreas(g.AreasFile, g.AreasExtInfosFile);
    CreateTheaters();
    CreateAbiDefs(g.AbilitiesPath);
    CreateStrucDefs(g.StructuresPath);
    CreateFactionDefs(g.FactionsPath);
    CreateRegionDefs(g.RegionsPath);
    if (RegionDefs().Count() <= 0) {
        std::fprintf(stderr, "the module %s has no map (see the main log)\n", module.c_str());
        return false;
    }
    if (large) GrowModule(*large);
    if (large && large->Campaign && !writeCampaignAreaFiles()) return false;
    // Nothing is drawn: the stacks a scenario makes take the first UIDs.
    CreateGameSim(g, false);
    if (large && large->Scripted) growScriptedGameData();
    return !plat::TerminateRequested();
}

namespace {

void applyRules(const TScenRules& r, TSettings& s) {
    auto set = [](int32_t value, int32_t& field) {
        if (value >= 0) field = value;
    };
    set(r.Economy, s.rulEconomyMode);
    set(r.Commerce, s.rulCommerceMode);
    set(r.Social, s.rulSocialMode);
    set(r.Diplomacy, s.rulDiplomacyMode);
    set(r.Colonial, s.rulColonialMode);
    set(r.Political, s.rulPoliticalMode);
    set(r.UnitMaintainance, s.rulUnitMaintainance);
    if (r.Research >= 0) s.rulResearches = r.Research != 0;
}

void addTradeOrders(TFaction& faction, const std::vector<TScenTrade>& orders, TEcoResources& list) {
    for (const TScenTrade& o : orders) {
        auto e = std::make_unique<TEcoResourceInfos>();
        e->Merchandise = o.Merchandise;
        e->Amount = o.Amount;
        e->Value = o.Price;
        e->AreaUID = o.AreaUID;
        e->Faction = &faction;
        e->FactionUID = faction.GetUID();
        list.Add(std::move(e));
    }
}

// The standoff object as the crisis phase leaves it, and the planning
// message each party reads: the initiator's (220), the target's (221) and
// the third party's (222).
bool addCrisis(TGameSim& game, const TScenCrisis& c, int32_t turn) {
    TFaction* initiator = game.FindFactionByTag(c.From);
    TFaction* target = game.FindFactionByTag(c.To);
    TFaction* third = c.Third.empty() ? nullptr : game.FindFactionByTag(c.Third);
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    const TDiplomacyDef* option = defs ? defs->GetByAttribute("*CrisisMain*") : nullptr;
    if (!initiator || !target || (!c.Third.empty() && !third) || !option || !game.DiploObjects)
        return false;
    TDiploObjectStruc rec;
    rec.SenderUID = initiator->GetUID();
    rec.ReceiverUID = target->GetUID();
    rec.StartTurn = turn;
    rec.EndTurn = turn + 2;
    rec.OptionUID = option->UID;
    rec.State = dsInEffect;
    rec.StakeKind = 0;
    rec.Stake = c.Region;
    if (third) rec.PartyText = third->GetTag();
    TDiploObject* item = game.DiploObjects->AddByStruc(rec);
    if (!item) return false;
    item->Name = option->Name;
    item->SetCrisisNumbers(c.Stash, c.Intensity, c.JustCause, c.Dominance);
    initiator->Events.MakeCrisisInitiatorPlanningRegionEvent(target->GetUID(), c.Region);
    target->Events.MakeCrisisTargetPlanningRegionEvent(initiator->GetUID(), c.Region);
    if (third)
        third->Events.MakeCrisisThirdPartyPlanningRegionEvent(initiator->GetUID(), third->GetUID(),
                                                              c.Region);
    return true;
}

}  // namespace

bool GenerateScenario(const TScenarioDesc& d, plat::TStringList& text) {
    TGameSim& game = *GameSim();
    game.Flush();
    // A flush keeps the game's diplomatic objects and its map hazards; a
    // scenario brings its own.
    if (game.DiploObjects) game.DiploObjects->Clear();
    if (game.MapAleas) game.MapAleas->Clear();
    game.FileMode = 0;
    game.GameFile = d.FileName;
    game.GameName = d.FileName.substr(0, d.FileName.find('.'));
    game.ScenName = d.ScenName;
    game.ScenText = d.ScenText;
    game.Side1Tags = d.Side1Tags;
    game.Side2Tags = d.Side2Tags;
    game.Turn = game.FirstTurn = d.Turn;
    game.LastTurn = d.LastTurn;
    SetTurnsPerYear(d.TurnsPerYear);
    game.GameSeed = d.Seed;
    RandomState().RandSeed = static_cast<uint32_t>(d.Seed);
    game.ScenImageBox =
        "scen_demo_on.png|scen_demo_hl.png|scen_demo_off.png|" + std::to_string(d.Difficulty);
    game.IsTutorial = d.Tutorial;
    for (const TScenFaction& f : d.Factions) {
        if (!game.CreateFactionByTag(f.Tag)) return false;
        TFaction* faction = game.FindFactionByTag(f.Tag);
        faction->SetAILevel(f.AILevel);
        for (int32_t r : f.Regions) {
            TRegion* record = faction->Regions.Fetch(r, true);
            record->Control = 100;
            record->SetLoyalty(80);
            faction->NationalRegions.Add(r);
        }
        // Money, materials, conscripts, officers and war supplies; not the
        // inflation, morale or victory points.
        if (f.Stock > 0)
            for (int32_t field : {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14})
                faction->SetAssetStock(field, f.Stock);
        if (!f.ForcePool.empty()) {
            faction->SetText(ftForcePool, f.ForcePool);
            faction->ReadForcePool();
        }
        if (f.Capital >= 0) faction->SetCapitalValue(f.Capital, 1);
        for (const auto& [region, weight] : f.ClaimedSeats)
            faction->Capitals.SetValue(region, weight, false, false);
        if (!f.LeadersWanted.empty()) faction->SetText(ftLeadersPerRank, f.LeadersWanted);
        if (!f.NavalPools.empty()) faction->NavalPoolRegions.UnSerialize(f.NavalPools, false);
        if (f.SupplyNetworkUnit >= 0 || f.RailAssetUnit >= 0)
            faction->SetTransportAssetsUnitDef(f.RailAssetUnit, -1, -1, f.SupplyNetworkUnit);
        if (!f.BlockadeRegions.empty())
            faction->BlockadeRegions.UnSerialize(f.BlockadeRegions, false);
        for (const auto& [merc, amount] : f.Resources) faction->SetResource(merc, amount);
        for (const auto& [code, rate] : f.TaxRates) faction->SetTaxLevel(code, rate);
        addTradeOrders(*faction, f.SellProposals, faction->SellProposals);
        addTradeOrders(*faction, f.BuyRequests, faction->BuyRequests);
        for (int32_t r : f.National) faction->FixedNationalRegions.Add(r);
        for (const auto& [merc, perc] : f.ReleasePercs) faction->MarketReleasePercs.Add(merc, perc);
        for (const auto& [merc, perc] : f.ConversionPercs)
            faction->SetCurrentConversionPercentage(merc, perc);
        for (const auto& [merc, perc] : f.ResDiscoveryPercs)
            faction->ChangeResDiscoveryPerc(merc, perc);
        for (const auto& [slot, text] : f.Texts) faction->SetText(slot, text);
        if (f.Morale >= 0) faction->SetMorale(f.Morale);
        for (const auto& [area, value] : f.SOIValues) faction->SOIValues.Add(area, value);
        for (const auto& [model, count] : f.Replacements) {
            const TModel* m = Models().Find(model);
            if (!m) return false;
            faction->SetRemplNumber(TFaction::RemplFamilyOf(*m), m->Family, true, count);
        }
        for (int32_t set : f.FacModSets) faction->AddFacModifier(set, true);
        for (const auto& [slot, value] : f.Ints) faction->SetInt(slot, value);
        if (f.RailPool > 0) faction->SetRailPool(f.RailPool);
        for (const auto& [def, count] : f.StrucPool) faction->ChangeStrucPool(def, count);
        faction->AdvRevolts.UnSerialize(faction->GetText(ftAdvRevolts));
        faction->RgnDecisionPlays.UnSerialize(faction->GetText(ftRgnDecisionPlays), false);
        faction->RgnDecisionActs.UnSerialize(faction->GetText(ftActiveDecisions), false);
        faction->Research.UnSerialize(faction->GetText(ftResearch));
        if (f.WinLevel >= 0) faction->SetInt(fiWinLevel, f.WinLevel);
        if (f.SuddenDeath >= 0) faction->SetInt(fiSuddenDeath, f.SuddenDeath);
        for (const auto& [region, value] : f.Objectives) faction->SetObjective(region, value);
    }
    game.LoyaltyRule = static_cast<uint8_t>(d.LoyaltyRule);
    game.StartScripts = d.StartScripts;
    for (const TScenStake& k : d.Stakes) {
        TFaction* faction = game.FindFactionByTag(k.Tag);
        if (!faction) return false;
        TRegion* rec = faction->Regions.Fetch(k.Region, true);
        if (!rec) return false;
        rec->Control = k.Control;
        rec->SetLoyalty(k.Loyalty);
        rec->ColonialPen = k.ColonialPen;
        rec->ColStatus = k.ColStatus;
    }
    const auto makeStructure = [&](const TScenStructure& s) {
        TFaction* faction = game.FindFactionByTag(s.Tag);
        if (!faction) return false;
        TRegion* rec = faction->Regions.Fetch(s.Region, true);
        TStructureStruc st = InitStructureStruc(s.DefUID, faction->GetUID());
        st.Level = s.Level;
        auto structure = TStructure::Create(&rec->Structures, st);
        if (!structure) return false;
        structure->DaysLeft = s.DaysLeft;
        structure->Breaches = s.Breaches;
        if (s.Active) structure->SetActive(true);
        rec->Structures.Add(std::move(structure));
        return true;
    };
    for (const TScenStructure& s : d.Structures)
        if (!s.Late && !makeStructure(s)) return false;
    const auto makeGroup = [&](const TScenGroup& g) {
        TFaction* faction = game.FindFactionByTag(g.Tag);
        if (!faction || g.Units.empty()) return false;
        TGroup* group = faction->CreateSingleUnitGroup(g.Region, g.Units[0], false, false);
        if (!group) return false;
        for (size_t i = 1; i < g.Units.size(); ++i) {
            TUnit* u = group->CreateUnit(g.Units[i], -2, 0, "_genName");
            if (!u) return false;
            u->CreateSubUnitsFromDef(-1, -1, 0, -1);
        }
        for (int32_t model : g.Lost) {
            TUnit* first = group->Get(0);
            int32_t at = first->Count() - 1;
            while (at >= 0 && first->Get(at)->ModelUID != model) --at;
            if (at < 0) return false;
            first->Delete(at);
        }
        if (g.CombineAll && group->Count() > 1) {
            std::vector<TUnit*> rest;
            for (int32_t u = 1; u < group->Count(); ++u) rest.push_back(group->Get(u));
            if (!group->Get(0)->Combine(rest, true, true)) return false;
        }
        // Positions name the units as made: absorbing one shifts the rest.
        std::vector<int32_t> madeUIDs;
        for (int32_t u = 0; u < group->Count(); ++u) madeUIDs.push_back(group->Get(u)->UID);
        const auto madeUnit = [&](int32_t at) -> TUnit* {
            if (at < 0 || at >= static_cast<int32_t>(madeUIDs.size())) return nullptr;
            return group->GetUnitByUID(madeUIDs[at], false);
        };
        for (const auto& [receiver, absorbed] : g.Combinations) {
            TUnit* into = madeUnit(receiver);
            TUnit* taken = madeUnit(absorbed);
            if (!into || !taken || into == taken || !into->Combine({taken}, true, true))
                return false;
        }
        if (!g.GHQTag.empty()) group->Get(0)->GHQTag = g.GHQTag;
        if (!g.HQTag.empty()) group->Get(0)->HQTag = g.HQTag;
        for (const auto& [at, percent] : g.Building) {
            TUnit* raised = madeUnit(at);
            if (!raised) return false;
            raised->SetBuildFlag(true);
            // The cohesion that shows the share most nearly (the share is
            // rounded from the cohesion over what the troops are ready at,
            // which not every share divides).
            const auto setCohesion = [&](int32_t c) {
                for (int32_t e = 0; e < raised->Count(); ++e)
                    if (!raised->Get(e)->IsLeader()) raised->Get(e)->StoreCohesion(c);
            };
            int32_t best = 1, miss = INT32_MAX;
            for (int32_t c = 1; c <= 1000 && miss > 0; ++c) {
                setCohesion(c);
                if (const int32_t m = std::abs(raised->GetBuildPercent() - percent); m < miss)
                    best = c, miss = m;
            }
            setCohesion(best);
        }
        for (const auto& [at, turns] : g.Raising) {
            TUnit* raised = madeUnit(at);
            if (!raised) return false;
            raised->SetBuildFlag(true);
            raised->Supplied = 0;
            // The cohesion whose lack gives those turns of training (the
            // days are rounded to turns).
            const int32_t days = std::max(1, Calendar().DaysPerTurn);
            const auto turnsAt = [&](int32_t c) {
                for (int32_t e = 0; e < raised->Count(); ++e)
                    if (!raised->Get(e)->IsLeader()) raised->Get(e)->StoreCohesion(c);
                return RoundHalfEven(int64_t{raised->GetBuildTimeLeft()}, int64_t{days});
            };
            int32_t best = 0, miss = INT32_MAX;
            for (int32_t c = 0; c <= 1000 && miss > 0; ++c)
                if (const int32_t m = std::abs(turnsAt(c) - turns); m < miss) best = c, miss = m;
            if (miss != 0) return false;
            turnsAt(best);
        }
        if (g.Seniority >= 0)
            for (int32_t u = 0; u < group->Count(); ++u)
                for (int32_t e = 0; e < group->Get(u)->Count(); ++e) {
                    TSubUnit* element = group->Get(u)->Get(e);
                    const TModel* m = element->GetModel();
                    if (element->IsLeader() && m)
                        element->SeniorityOffset = g.Seniority - m->Seniority;
                }
        if (g.NewRecruits)
            for (int32_t u = 0; u < group->Count(); ++u) group->Get(u)->NewRecruit = 1;
        if (!g.Name.empty()) group->SetName(g.Name);
        for (int32_t at : g.FixedUnits) {
            if (at < 0 || at >= group->Count()) return false;
            group->Get(at)->Fixing = 1;
        }
        if (g.SpawnerUID >= 0)
            for (int32_t u = 0; u < group->Count(); ++u)
                for (int32_t e = 0; e < group->Get(u)->Count(); ++e)
                    group->Get(u)->Get(e)->SpawnerUID = g.SpawnerUID;
        group->Update(4);
        group->Posture = g.Posture;
        // A passive stack keeps only the rule of engagement that posture
        // allows, as a read of the game would set it.
        if (g.Posture == 2) group->ValidateROE();
        group->InStructure = g.InStructure;
        if (g.Trench > 0) group->SetTrench(g.Trench);
        for (int32_t o : g.SpecOrders) group->SetSpecOrder(o, true, false);
        group->SpecOrderDelay = g.Delay;
        if (g.Power >= 0)
            for (int32_t u = 0; u < group->Count(); ++u)
                for (int32_t e = 0; e < group->Get(u)->Count(); ++e)
                    group->Get(u)->Get(e)->Power = g.Power;
        if (g.Supply >= 0)
            for (int32_t u = 0; u < group->Count(); ++u)
                for (int32_t e = 0; e < group->Get(u)->Count(); ++e) {
                    group->Get(u)->Get(e)->Supply = g.Supply;
                    group->Get(u)->Get(e)->Ammo = g.Supply;
                }
        if (g.HitsPercent >= 0)
            for (int32_t u = 0; u < group->Count(); ++u)
                for (int32_t e = 0; e < group->Get(u)->Count(); ++e) {
                    TSubUnit* element = group->Get(u)->Get(e);
                    element->Hits = std::max(1, element->MaxHits() * g.HitsPercent / 100);
                }
        if (g.Destination >= 0) {
            group->SetDestination(g.Destination);
            if (!group->PathExists(g.Destination, true, true, 1)) group->CancelMove(false);
        }
        if (g.Redeploy >= 0) group->RedeployRegion = g.Redeploy;
        return true;
    };
    for (const TScenGroup& g : d.Groups)
        if (!g.Late && !makeGroup(g)) return false;
    for (const TScenRelation& r : d.Relations) {
        TFaction* a = game.FindFactionByTag(r.A);
        TFaction* b = game.FindFactionByTag(r.B);
        if (!a || !b) return false;
        game.RelationMatrix->SetValueByUIDs(r.Value, a->GetUID(), b->GetUID());
    }
    for (const TScenEventState& e : d.EventStates) {
        auto s = std::make_unique<TEventState>();
        s->Name = e.Name;
        s->Occurences = e.Occurences;
        s->MaxOccurs = e.MaxOccurs;
        game.EventStates->Add(std::move(s));
    }
    for (const TScenDiplo& o : d.Diplomacy) {
        TFaction* a = game.FindFactionByTag(o.From);
        TFaction* b = game.FindFactionByTag(o.To);
        if (!a || !b) return false;
        TDiploObjectStruc rec;
        rec.SenderUID = a->GetUID();
        rec.ReceiverUID = b->GetUID();
        rec.StartTurn = d.Turn;
        rec.EndTurn = d.Turn + 999;
        rec.OptionUID = o.Option;
        rec.State = o.Received ? dsNotAnswered : o.Proposal ? dsNew : dsInEffect;
        rec.WarScore = o.WarScore;
        rec.TermsText = o.Terms;
        TDiploObjectList* list = o.Received   ? b->DiploIncoming.get()
                                 : o.Proposal ? a->DiploOutgoing.get()
                                              : game.DiploObjects.get();
        if (!list || !list->AddByStruc(rec)) return false;
    }
    for (const TScenCrisis& c : d.Crises)
        if (!addCrisis(game, c, d.Turn)) return false;
    if (!AddEndedCrises(game, d)) return false;
    for (const TScenAllyRequest& r : d.AllyRequests) {
        TFaction* a = game.FindFactionByTag(r.From);
        TFaction* b = game.FindFactionByTag(r.Ally);
        if (!a || !b) return false;
        a->AIGuide.AddAllyRequest(b->GetUID(), r.Region, r.Value);
    }
    for (const TScenFaction& f : d.Factions)
        if (!applyGuide(f.Guide, game.FindFactionByTag(f.Tag)->AIGuide)) return false;
    for (const TScenAgent& a : d.Agents) {
        TFaction* f = game.FindFactionByTag(a.Tag);
        TSubUnit* leader = f ? f->GetSubUnitByUIDFiltered(a.LeaderModel, true, -1) : nullptr;
        TAIAgent* agent =
            leader ? f->AIGuide.AddLeaderAgent(leader, a.Definition, d.Turn) : nullptr;
        if (!agent) return false;
        agent->Priority = 500;
        agent->ObjectiveRegions = a.Objectives;
        agent->RestrictionAreas = a.Areas;
    }
    for (const TScenElection& e : d.Elections) {
        TFaction* f = game.FindFactionByTag(e.Tag);
        if (!f) return false;
        if (e.Ruler >= 0) f->AssignRuler(e.Ruler, e.Position);
        f->SetNextElection(e.Position, e.Turns);
    }
    for (const TScenStructure& s : d.Structures)
        if (s.Late && !makeStructure(s)) return false;
    for (const TScenGroup& g : d.Groups)
        if (g.Late && !makeGroup(g)) return false;
    game.CalcRegionCommons(TRegionCmns::UpdOther);
    game.RegionCmns->SetLegitOwnersFromOwners();
    for (const auto& [region, stock] : d.SupplyStocks) {
        TRegionCmn* c = game.RegionCmns->Get(region);
        if (!c) return false;
        c->SupplyStock = stock;
    }
    for (const TScenPopulation& p : d.Populations) {
        TRegionCmn* c = game.RegionCmns->Get(p.Region);
        if (!c) return false;
        c->SetPopServiles(p.Serviles);
        c->SetPopPeasants(p.Peasants);
        c->SetPopWorkers(p.Workers);
        c->SetPopMiddle(p.Middle);
        c->SetPopUpper(p.Upper);
        c->SetPopAristos(p.Aristos);
        c->SetPopulation(p.Serviles + p.Peasants + p.Workers + p.Middle + p.Upper + p.Aristos);
        c->SetContentment(p.Contentment);
    }
    for (const TScenRegion& v : d.RegionValues) {
        TRegionCmn* c = game.RegionCmns->Get(v.Region);
        if (!c) return false;
        if (v.Development >= 0) c->SetDevelopment(v.Development);
        if (v.TransportLvl >= 0) c->TransportLvl = v.TransportLvl;
        if (v.VP >= 0) c->VP = v.VP;
        if (v.BlockState >= 0) c->BlockState = v.BlockState;
        if (!v.EthnicShares.empty()) c->EthnicShares.Clear();
        for (const auto& [uid, share] : v.EthnicShares) c->EthnicShares.Add(uid, share);
        if (!v.ReligionShares.empty()) c->ReligionShares.Clear();
        for (const auto& [uid, share] : v.ReligionShares) c->ReligionShares.Add(uid, share);
        if (!v.PlannedCityName.empty()) c->PlannedCityName = v.PlannedCityName;
        for (const auto& [merc, count] : v.ResourceSites)
            c->ResourceSites.SetValue(merc, count, false, false);
        for (const auto& [merc, count] : v.DiscoveredSites)
            c->DiscoveredSites.SetValue(merc, count, false, false);
    }
    for (const auto& [area, type] : d.Hazards)
        if (!game.MapAleas || game.MapAleas->Add(std::make_unique<TMapAlea>(game.MapAleas.get(),
                                                                            false, area, type)) < 0)
            return false;
    game.PlayerFaction = d.PlayerTag.empty() ? nullptr : game.FindFactionByTag(d.PlayerTag);
    if (game.PlayerFaction) game.PlayerFaction->SetAILevel(0);
    // What a read derives is written with the scenario, so that reading
    // and saving it changes nothing: the default entrenchment limit, and the
    // order-of-battle history of the start turn with the power values.
    for (int32_t i = 0; i < game.Factions->Count(); ++i) {
        TFaction* f = game.Factions->Get(i);
        if (f->GetInt(fiMaxEntrench) == 0) f->SetInt(fiMaxEntrench, Settings().cbtMaxEntrenchLevel);
        f->CalcPowerAndOOBHistory();
    }
    // The rules line is written from the settings: the description's rules
    // stand for the write only.
    const TSettings kept = Settings();
    applyRules(d.Rules, Settings());
    const bool written = game.Serialize(text, nullptr);
    Settings() = kept;
    return written;
}

void AddDemoDiplomacy(TScenarioDesc& desc) {
    // Options of the demo module: 1 war, 2 peace, 5 alliance.
    desc.Diplomacy.push_back({"KSH", "ORV", 1, 12, false, ""});
    desc.Diplomacy.push_back({"VES", "KSH", 5, 0, false, ""});
    // The alliance holds only while the two stay on good terms: below the
    // option's secure relationship each turn may break it.
    desc.Relations.push_back({"VES", "KSH", 60});
    desc.Diplomacy.push_back({"KSH", "ORV", 2, 0, true, "*AskReparations*40&3*AskReparations*"});
    desc.AllyRequests.push_back({"KSH", "VES", 2, 40});
    // Sessa Marn, First Admiral of the Harbour League, whose seat is
    // elective.
    constexpr int32_t sessaMarn = 2;
    desc.Elections.push_back({"ORV", 0, 3, sessaMarn});
    for (TScenFaction& f : desc.Factions)
        if (f.Tag == "VES") f.AILevel = 3;
}

}  // namespace scengen
