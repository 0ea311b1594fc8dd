// Writes scenarios of a module from a small description, through the
// engine's own classes: the factions are made from their definitions, the
// structures, groups and units by the factions, and the text by the game
// object's writer. The demo scenario of the demo module is one such
// description; a test regenerates it and compares it with the committed
// file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {
class TStringList;
}

namespace scengen {

// A sell proposal or buy request (texts 34, 35): merchandise, quantity,
// price and the trade area's area UID.
struct TScenTrade {
    int32_t Merchandise = 0, Amount = 0, Price = 0, AreaUID = 0;
};

// A faction's AI guide (text 40) as the scenario tunes it: aggressiveness
// per theater, interest per region and prevalence per theater (UID,
// percent), the land and naval build balance (-1 keeps 50), tuning values
// by the keys scripts set them with, and relationship biases by tag.
struct TScenGuide {
    std::vector<std::pair<int32_t, int32_t>> Aggro{}, Interests{}, Prevalence{};
    int32_t LandBuild = -1, NavBuild = -1;
    std::vector<std::pair<std::string, int32_t>> Tuning{}, RelBias{};
};

// An AI agent on a faction's first leader of a model: its definition, its
// objective regions in order and the areas it keeps to (none: anywhere).
struct TScenAgent {
    std::string Tag;
    int32_t Definition = 0, LeaderModel = 0;
    std::vector<int32_t> Objectives{}, Areas{};
};

struct TScenFaction {
    std::string Tag;
    int32_t AILevel = 3;
    // Regions the faction holds (full control, loyal), its national regions.
    std::vector<int32_t> Regions;
    // The force pool: unit definition UID and count pairs, "|"-joined.
    std::string ForcePool;
    // The stock of money, materials, conscripts, officers and war supplies.
    int32_t Stock = 0;
    // Its capital (-1 none) and its leader table (text 56, "key|count|").
    int32_t Capital = -1;
    std::string LeadersWanted{};
    // Its naval pools (text 14) and blockade regions (text 15): region and
    // step width pairs, "|"-joined.
    std::string NavalPools{}, BlockadeRegions{};
    // Merchandise stocks set after Stock (merchandise, amount), tax rates
    // (tax code, rate) and its orders on the world market.
    std::vector<std::pair<int32_t, int32_t>> Resources{}, TaxRates{};
    std::vector<TScenTrade> SellProposals{}, BuyRequests{};
    // Fixed national regions (text 43); percent of each stock released to
    // the population (text 53) and converted each turn (text 78).
    std::vector<int32_t> National{};
    std::vector<std::pair<int32_t, int32_t>> ReleasePercs{}, ConversionPercs{};
    // Percent chance of finding each merchandise in its regions (text 66).
    std::vector<std::pair<int32_t, int32_t>> ResDiscoveryPercs{};
    // The unit definition whose probe measures its supply paths (-1 none).
    int32_t SupplyNetworkUnit = -1;
    // The unit definition whose probe measures its rail paths for a
    // strategic redeployment (-1 none).
    int32_t RailAssetUnit = -1;
    // Faction texts by slot (revolt record, militia settings, research
    // items, end-of-game messages ...).
    std::vector<std::pair<int32_t, std::string>> Texts{};
    // Its morale (-1 keeps the definition's) and its spheres of influence
    // (area UID, value; text 62).
    int32_t Morale = -1;
    std::vector<std::pair<int32_t, int32_t>> SOIValues{};
    // The strategic VP it needs to win and its sudden-death switch (-1:
    // left as the faction has them).
    int32_t WinLevel = -1, SuddenDeath = -1;
    // Spare elements (model UID, count): the pool of the model's
    // replacement family and class.
    std::vector<std::pair<int32_t, int32_t>> Replacements{};
    // The faction modifier sets it starts with (set UIDs).
    std::vector<int32_t> FacModSets{};
    // Faction integers by slot (the automatic raising switch ...) and its
    // rolling stock (0 keeps none).
    std::vector<std::pair<int32_t, int32_t>> Ints{};
    int32_t RailPool = 0;
    // Structures it may build (structure definition UID, count).
    std::vector<std::pair<int32_t, int32_t>> StrucPool{};
    TScenGuide Guide{};
    // Its objective regions (region, objective value).
    std::vector<std::pair<int32_t, int32_t>> Objectives{};
    // Capital-list entries (region, weight) entered as they are, for a
    // faction whose definition lets it hold no capital: the seats a nation
    // in exile claims.
    std::vector<std::pair<int32_t, int32_t>> ClaimedSeats{};
};

// A faction's record of a region beyond the regions it holds: control,
// loyalty, colonial penetration and status.
struct TScenStake {
    std::string Tag;
    int32_t Region = 0;
    int32_t Control = 0, Loyalty = 0, ColonialPen = 0, ColStatus = -1;
};

// Values of a region's shared record (-1 keeps what the map gives): its
// development, transport level, and ethnic and religious shares (UID,
// percent); the name of the city its people would found, and its
// resource sites and the sites found of them (merchandise UID, count);
// its victory points and block state.
struct TScenRegion {
    int32_t Region = 0;
    int32_t Development = -1, TransportLvl = -1;
    std::vector<std::pair<int32_t, int32_t>> EthnicShares{}, ReligionShares{};
    std::string PlannedCityName{};
    std::vector<std::pair<int32_t, int32_t>> ResourceSites{}, DiscoveredSites{};
    int32_t VP = -1, BlockState = -1;
};

// The population of a region by class, and its contentment.
struct TScenPopulation {
    int32_t Region = 0;
    int32_t Serviles = 0, Peasants = 0, Workers = 0, Middle = 0, Upper = 0, Aristos = 0;
    int32_t Contentment = 0;
};

// Rules the scenario's rules line sets over the module's settings (-1
// keeps the module's value).
struct TScenRules {
    int32_t Economy = -1, Commerce = -1, Social = -1, Diplomacy = -1, Colonial = -1, Research = -1,
            Political = -1, UnitMaintainance = -1;
};

struct TScenStructure {
    std::string Tag;
    int32_t Region = 0;
    int32_t DefUID = 0;
    int32_t Level = 1;
    // Days of construction left (0 built).
    int32_t DaysLeft = 0;
    // A production structure starts working (inactive otherwise).
    bool Active = false;
    // Breaches in its walls from an earlier siege.
    int32_t Breaches = 0;
    // Made after every other object of the game (groups, agents), so that
    // adding it to a scenario leaves every older object's UID as it was.
    bool Late = false;
};

struct TScenGroup {
    std::string Tag;
    int32_t Region = 0;
    // Unit definition UIDs; the first unit founds the group, the others
    // join it.
    std::vector<int32_t> Units;
    // Its orders: a destination (-1 none), special orders with the delay of
    // a time-using one, posture, and whether it stands inside the region's
    // structure.
    int32_t Destination = -1;
    std::vector<int32_t> SpecOrders{};
    int32_t Delay = 0;
    int32_t Posture = 1;
    int32_t InStructure = 0;
    // The power every element holds (-1: its model's full store).
    int32_t Power = -1;
    // Its name ("" the one the faction gives) and the element that spawned
    // every element of it (-1 none).
    std::string Name{};
    int32_t SpawnerUID = -1;
    // The general supply and ammunition every element holds (-1: as made).
    int32_t Supply = -1;
    // The region of an ordered strategic redeployment (-1 none).
    int32_t Redeploy = -1;
    // Models of elements its first unit has lost, one element each: a
    // depleted unit that waits for replacements.
    std::vector<int32_t> Lost{};
    // Its units (by position in Units) fixed in place.
    std::vector<int32_t> FixedUnits{};
    // The hits every element keeps, in percent of its full hits (-1: all):
    // a stack worn down by the fighting.
    int32_t HitsPercent = -1;
    // Its other units absorbed into the first as combinations, and the GHQ
    // name the first unit then carries ("" none): an army's GHQ unit.
    bool CombineAll = false;
    std::string GHQTag{};
    // The seniority of every leader element (-1: its model's).
    int32_t Seniority = -1;
    // Its units were bought this turn and may still be cancelled.
    bool NewRecruits = false;
    // The HQ name its first unit carries ("" none): led by a leader of rank
    // 2 or more, the stack is an HQ stack of the GHQ of that name.
    std::string HQTag{};
    // Units absorbed into another unit of the stack as combinations
    // (receiver, absorbed; positions in Units).
    std::vector<std::pair<int32_t, int32_t>> Combinations{};
    // Units still being raised (position in Units, percent built): their
    // troops hold that share of the cohesion they are ready at, or the
    // share nearest to it that their cohesion can show.
    std::vector<std::pair<int32_t, int32_t>> Building{};
    // Units still being raised out of supply (position in Units, turns
    // left): they regain no cohesion of their own, so the cohesion their
    // troops lack sets the days of training left.
    std::vector<std::pair<int32_t, int32_t>> Raising{};
    // The levels of the trenches it has dug where it stands (0 none).
    int32_t Trench = 0;
    // Made after every other object of the game, as a late structure is.
    bool Late = false;
};

struct TScenRelation {
    std::string A, B;
    int32_t Value = 0;
};

struct TScenEventState {
    std::string Name;
    int32_t Occurences = 0, MaxOccurs = 1;
};

// A diplomatic object between two factions: in effect in the game's list,
// or a proposal in the sender's outgoing list (text 75), or (Received) one
// delivered to the receiver and awaiting its answer (text 76).
struct TScenDiplo {
    std::string From, To;
    int32_t Option = 0;
    int32_t WarScore = 0;
    bool Proposal = false;
    std::string Terms{};
    bool Received = false;
};

// A standoff in effect over a region (the option of "*CrisisMain*"): its
// initiator and target, a third party ("" none), the four numbers it
// stands at (stash, intensity, just cause, dominance), and the planning
// message each party reads this turn.
struct TScenCrisis {
    std::string From, To, Third;
    int32_t Region = -1;
    int32_t Stash = 0, Intensity = 0, JustCause = 0, Dominance = 0;
};

// A standoff that ended this turn (see EndedCrisis.h): the crisis as it
// stood, each round's cards (initiator, target, third and fourth party; -1
// none) and the values after it, and the outcome.
struct TScenCrisisRound {
    std::array<int32_t, 4> Cards{-1, -1, -1, -1};
    int32_t Prestige = 0, Dominance = 0, JustCause = 0, Intensity = 0;
};
struct TScenEndedCrisis {
    TScenCrisis Crisis;
    std::vector<TScenCrisisRound> Rounds;
    // The side that stepped back or declared war ("" none), and how.
    std::string Outcome;
    bool War = false, StakeWon = false;
    int32_t InitiatorPrestige = 0, TargetPrestige = 0;
};

// An ally request a player's faction keeps in its AI guide (text 40).
struct TScenAllyRequest {
    std::string From, Ally;
    int32_t Region = 0, Value = 0;
};

// The turns to the next election of a faction's position.
struct TScenElection {
    std::string Tag;
    int32_t Position = 0, Turns = 0;
    // The ruler definition seated on the position first (-1 none): its
    // government decides whether the position is elective.
    int32_t Ruler = -1;
};

struct TScenarioDesc {
    std::string FileName;  // the game name is its base name
    std::string ScenName, ScenText, Side1Tags, Side2Tags;
    int32_t Turn = 1, LastTurn = 24, TurnsPerYear = 12, Seed = 1;
    // The faction the file is written for ("" none: a scenario).
    std::string PlayerTag;
    std::vector<TScenFaction> Factions;
    std::vector<TScenStructure> Structures;
    std::vector<TScenGroup> Groups;
    std::vector<TScenRelation> Relations;
    std::vector<TScenEventState> EventStates;
    std::vector<TScenDiplo> Diplomacy;
    std::vector<TScenAllyRequest> AllyRequests;
    std::vector<TScenCrisis> Crises;
    std::vector<TScenEndedCrisis> EndedCrises;
    std::vector<TScenAgent> Agents;
    std::vector<TScenElection> Elections;

    std::vector<TScenPopulation> Populations;
    // Supply stocks of regions (region, general supply points).
    std::vector<std::pair<int32_t, int32_t>> SupplyStocks;
    std::vector<TScenStake> Stakes;
    std::vector<TScenRegion> RegionValues;
    TScenRules Rules;
    // The game's loyalty rule (the game file's loyalty switch).
    int32_t LoyaltyRule = 0;
    // Active map hazards (area UID, hazard definition UID).
    std::vector<std::pair<int32_t, int32_t>> Hazards;
    // The events a new game of the scenario triggers ("file|event|...").
    std::string StartScripts;
    // A tutorial (the chooser lists it under its own filter) and the
    // difficulty mark the chooser shows beside its row.
    bool Tutorial = false;
    int32_t Difficulty = 2;
};

// The demo module's scenario.
TScenarioDesc DemoScenario();

// The scenarios the demo's new-game chooser offers beside the demo: a
// skirmish of 11 turns (two side rows and the opening event), a campaign
// of 12 and a tutorial with a single side row.
std::vector<TScenarioDesc> EntryScenarios();

// Diplomacy for a demo description: Keshan and Orvali at war with a war
// score, Vessera (a computer-played minor) allied to Keshan, an elective
// head of state for Orvali, a proposal of Keshan's to Orvali and a request
// of Keshan's to Vessera to mind a region.
void AddDemoDiplomacy(TScenarioDesc& desc);

// The demo's advanced scenario: the demo scenario under the advanced
// economy, commerce, social, diplomacy and colonial rules, with capitals,
// populations, stocks, tax rates and the sea powers' orders on the world
// market. Each concern is added by a function of its own (ScenarioGen.cpp).
TScenarioDesc DemoAdvancedScenario();

// Sets up the folders, logs and settings of the module beside the program
// (or the folder overrides), loads its definitions and creates the game
// object, as background hosting does. With a large preset the map and the
// faction definitions are grown first (GrowModule). False when a stage
// asked to end.
struct TLargePreset {
    int32_t Regions = 2000;
    int32_t Factions = 30;
    int32_t Groups = 5000;
    uint32_t Seed = 1;
    // Under the advanced demo's rules: the grown land regions join the
    // Northern Marches' market (as the written module's areas have them),
    // every faction has a capital, production structures, a merchant
    // fleet in the markets' roads and orders on both markets.
    bool Advanced = false;
    // The scenario's and the game's name.
    std::string Name = "Large";
    // The grown regions in cells of 128 x 90 map units from (200, 200)
    // instead of 180 x 160 from the corner: the whole map, the demo's
    // regions with it, then lies within 6,400 x 3,600 units from (200,
    // 200), which a 1920 x 1080 window shows at zoom 30 (the frame
    // benchmark's game; the hosted turn's large game keeps the wide map).
    bool CompactMap = false;
    // Every group of the scenario belongs to its first faction, the player
    // of the written game: drawn as the plain preset draws them (the same
    // regions and units), so the map and the factions are the same and
    // only the groups' owner differs. The player's lists (the ledger's
    // forces list, the military windows) are then as long as the game has
    // stacks.
    bool PlayerHoldsEveryStack = false;
    // For the scripted turn: ScriptedStructures structure definitions,
    // ScriptedDecisions region decisions and ScriptedHazards map hazards
    // grown with an effect event each in the Events folder's "Triggered"
    // file (ScriptedTriggeredText); one structure of each on the map, each
    // decision under way in a region of its faction, each hazard striking
    // every turn in an area of the demo's map.
    bool Scripted = false;
    // Two hostile stacks meet in the first turn: a Keshan column marches
    // into a neighbouring Tamrik region where a Tamrik band stands, so the
    // turn fights at least one battle.
    bool Skirmish = false;
    // The factions that are neither tribes nor rebels, taken in list order,
    // form two blocs by turns, every faction of one at war with every
    // faction of the other: on the dealt-out land their regions and stacks
    // meet along many borders.
    bool Blocs = false;
    // The campaign (implies Advanced): the grown map gets areas and
    // theaters of its own (four land and two sea grand areas, a mid area
    // per block of the grid), two of its mid areas are colonial areas and
    // each land grand area a trade area with its roads; the factions that
    // are not tribes form two blocs at war, whose groups beside an enemy
    // region hold standing moves into it; each faction of a bloc has
    // victory levels and its end-of-game texts, and studies the module's
    // research. The scenario starts on CampaignFirstTurn, so that the
    // third hosted turn opens a year.
    bool Campaign = false;
    // Research definitions of the written module: the module's own, then
    // copies of its plain progressive ones up to this count (GrownResearch).
    // The campaign's bloc factions study every copy as well.
    int32_t Researches = 120;
};
constexpr int32_t CampaignFirstTurn = 11;
constexpr int32_t ScriptedStructures = 200, ScriptedDecisions = 50, ScriptedHazards = 20;
// The small game of the same generator: about 60 regions, 6 factions and
// 150 groups, with the skirmish and the two blocs at war, hosted end to
// end in the tests.
TLargePreset SmallPreset();
// The campaign on the large preset's map, factions and groups, named
// "Campaign".
TLargePreset CampaignPreset();
// With a campaign preset the colonial and trade area files of the grown
// map are written into a folder of their own (under the temporary folder)
// that the game reads them from.
// A missing module folder, or a module without a map, gives false with a
// line on the error output.
bool LoadModule(const TLargePreset* large = nullptr);
// The "Triggered" event file of the scripted preset: one small effect
// event for each grown structure, decision and hazard.
std::string ScriptedTriggeredText();

// Grows the loaded definitions into a large module: regions up to the
// preset's count (land and sea alternating in bands, each a copy of a demo
// region's terrain, placed on a grid), and faction definitions up to its
// count (copies of the demo's majors with tags "F00", "F01", ...).
void GrowModule(const TLargePreset& preset);

// The large scenario: every faction holds a share of the land regions with
// cities and depots, and the groups (land armies with leaders, fleets at
// sea) are spread over them; deterministic from the seed.
TScenarioDesc LargeScenario(const TLargePreset& preset);

// Writes the large game as the program reads it: the loaded (grown)
// module copied into folder with a definition file for every grown region
// and faction, the large scenario in its Scens and a new game of it in its
// Saves. turnFile receives the player's turn file. False on any failure.
bool WriteLargeProgram(const TLargePreset& preset, const std::string& folder,
                       std::string& turnFile);

// A research definition the large game's module has beyond the module's
// own: its UID, its model's kind, its name, and the module's definition
// file it copies (kind, category, pictures, effects and costs).
struct TGrownResearch {
    int32_t UID = 0, Kind = 0;
    std::string Name;
    std::string ModelFile;
};
// The copies of the loaded module's research definitions up to the
// preset's count: UIDs from the module's count on, each a copy of a plain
// progressive definition of the module (no inputs, no triggered event, no
// faction or date bounds), the models by turns. None when the module has
// no such definition or already has as many.
std::vector<TGrownResearch> GrownResearch(const TLargePreset& preset);
// A grown research definition's file: its model's lines with its own UID,
// names and text, and without an earliest date.
std::string GrownResearchFile(const TGrownResearch& r, const std::string& model);

// Builds the described game in the process-wide game object and writes
// its text (for the player faction when one is named) into text.
bool GenerateScenario(const TScenarioDesc& desc, plat::TStringList& text);

}  // namespace scengen
