// The host: resolves one turn of the loaded game for every faction at once.
// A turn starts with StartProcess (reload from the host file, the AI's
// orders, the order files read, the pre-turn phases), advances one day per
// MakeStep call and closes, in the call that completes the last day, with
// the post-turn phases, the backups, the new host and turn files and the
// replays. The first phase that fails aborts the turn, and an aborted turn
// leaves every game file as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UProfiler.h"

class TGameSim;
struct TGameTextShare;
class TFactions;
class TDiploObject;
class TFaction;
class TUnit;
class TPhaseSupplyNeeds;   // UHostResupply.cpp
class TPopulationTargets;  // UHostPopulation.cpp
class TUnitDef;
class TRegionCmn;
class TRgnDecisionDef;
class TGroup;
class TAIEngine;
class TBattleEngine;
class THost;

namespace plat {
class TStringList;
class TSyncBatch;
class TTextWriter;
}  // namespace plat
namespace hostjournal {
struct TRename;
}

// The three phase tables of a turn.
enum class THostTable { PreTurn, Daily, PostTurn };

// One row of a phase table: the trace label, the abort text and the
// operation. A row without an operation is a phase not built yet: it writes
// "<name> not built" to the host log and succeeds.
struct THostPhase {
    const char* Name;
    const char* AbortLabel;
    bool (THost::*Operation)();
    // The number the trace carries (1 for the daily phases run again after
    // the last day).
    int32_t TraceNumber = 0;
    // The sequence's step number while the row runs (post-turn only).
    int32_t Step = 0;
};

// The tables, in the order they run (53 pre-turn, 16 daily, 34 post-turn).
const std::vector<THostPhase>& HostPhaseTable(THostTable table);

// Raises the host's hold counter for the guard's life: no frame drawn
// meanwhile steps the turn. Every path out lowers it exactly once.
class THoldGuard {
public:
    explicit THoldGuard(THost* host);
    ~THoldGuard();
    THoldGuard(const THoldGuard&) = delete;
    THoldGuard& operator=(const THoldGuard&) = delete;

private:
    THost* host_;
};

class THost {
public:
    explicit THost(TGameSim* game);
    ~THost();
    THost(const THost&) = delete;
    THost& operator=(const THost&) = delete;

    // 1 when this turn was reloaded from the host file; 0 while a scenario
    // is played (the post-turn sequence then writes the scenario back).
    uint8_t ReloadFromHostFile = 0;
    // One request faction per game faction, read from the order files.
    std::unique_ptr<TFactions> RequestFactions;
    // Units taken out of their groups while the orders are merged.
    std::vector<TUnit*> LimboUnits;
    // "FullDebug" when the host was created.
    uint8_t DebugHosting = 0;
    // Above 0: frames drawn now do not step the turn (THoldGuard).
    int32_t HoldCount = 0;
    uint64_t LastRefresh = 0;
    // Regions where commerce warfare is possible this turn.
    TIntList OMBZones;
    // The factions that fought the last battle the battle phase handed to
    // the engine.
    TIntList BattleFactions;
    int32_t AirReconDay = 0;
    std::string LastTraceLabel;
    // -1 while the pre-turn phases run, then 1 .. DaysPerTurn.
    int32_t Day = 0;
    std::unique_ptr<TBattleEngine> BattleEngine;
    TGameSim* Game = nullptr;
    std::unique_ptr<TAIEngine> AIEngine;
    // A fleet moved by interception: where it came from and what it takes
    // back when it sails home.
    struct TInterceptSave {
        int32_t FactionUID = -1;
        int32_t GroupUID = -1;
        int32_t Origin = -1;
        int32_t InStructure = 0;
        int32_t Trench = 0;
        int32_t Posture = 1;
        int32_t EndX = -1;
        int32_t EndY = -1;
        std::string PathText;
    };
    // AI-played factions whose orders the AI wrote this turn.
    int32_t AIFactionCount = 0;
    // The seed of a new game; 0 draws it from the clock. Fixed by whoever
    // must make the same game twice (the demo's generator).
    int32_t FixedNewGameSeed = 0;

    // A turn is being resolved. Mirrored into the game object, whose
    // faction writer reads it for the fog of war.
    bool Busy() const { return busy_; }
    void SetBusy(bool busy);
    // The faction whose turn file is being written (-1 none); while the
    // host file is written every faction is written whole.
    int32_t WritingFactionUID() const { return writingFactionUID_; }
    void SetWritingFactionUID(int32_t uid);
    bool WritingHostFile() const { return writingHostFile_; }
    void SetWritingHostFile(bool on);

    // --- The turn driver
    bool StartProcess();
    bool LoadHostFile();
    bool PreHostProcess();
    bool PostHostProcess();
    // One day; false only when a daily phase or the post-turn sequence failed.
    bool MakeStep();
    void AbortProcess(const std::string& label);

    // --- Services of every phase
    void HostLog(const TLogValues& values, bool flush, int severity);
    bool TraceData(const std::string& label, int32_t number = 0);
    // Draws one frame; headless there is no frame and nothing is drawn.
    bool Refresh(int32_t interval);
    // Handles the window's pending events; headless there are none.
    void ProcessMessages();
    bool FrequencyIsRight(int32_t frequency) const;
    int32_t FrequencyMultiplier(int32_t frequency) const;
    // Never below 0: a guard that ends after the turn's start cleared the
    // count would leave it negative, and the frames step the turn only at
    // exactly 0.
    void SetHoldCount(int32_t value) { HoldCount = value < 0 ? 0 : value; }
    // 360 div max(4, turns per year).
    int32_t DaysPerTurn() const;
    // Adds the stock of a merchandise to a history series at the current turn.
    void RecordHistoryStat(int32_t dataUID, int32_t merchandise, bool skipTribal);

    // --- Phases of this unit (the others live with their own topics)
    bool CalcWeatherPatterns();
    // The turn's weather, then the forced weathers count down.
    bool WeatherOfTheTurn();
    bool RecoverFromTraffic();
    bool AdvanceTurn();
    bool RecordPreEventStocks();
    bool RecordPostEventStocks();
    // --- Small phases and victory (UHostEvents.cpp)
    // The game's event file: the game file's base name, else the scenario
    // name (a plain file name only), + ".sct" in the Events folder; empty
    // when neither exists.
    std::string EventFileName() const;
    // The files EventFileName looks for, in its order.
    std::vector<std::string> EventFileCandidates() const;
    // Runs the event file through the game's script engine (the report is
    // "ScriptReport" + turn + ".txt") and records the VP the events gave
    // in history series 1057; skipped while the console's speed hosting is
    // above 1. The console's forced events are spent either way.
    bool CheckEvents();
    // Each group's activation for the coming turn (every unit activated,
    // no roll, with flag); the turn's row passes false.
    bool CalcGroupsActivations(bool flag);
    bool CalcGroupsActivationsOfTurn() { return CalcGroupsActivations(false); }
    // Human and major factions gain their engagement points (series 1202).
    bool CheckEngagementPtsGain();
    // VP accrual (series 1058), each faction's victory status (integer 14),
    // the result of the undecided and the end-of-game messages; once the
    // game is over only reminders.
    bool CheckVictory();
    // --- Research (UHostResearch.cpp)
    bool CheckResearch();
    bool RecordTurnStatistics();

    // Reads every faction's order file into RequestFactions (the faction's
    // own state where a file is missing, of another turn or faction, or
    // does not read as its block); false when a file cannot be read. Of
    // the requests' elements only their UIDs are kept.
    bool ReadOrderFiles();
    // Names at severity 2, once each, the entries of the game folder that
    // the host neither reads nor moves: links (wherever they lead), FIFOs,
    // devices and folders other than the backups and the host's own.
    void NoteForeignEntries(const std::string& folder);
    // The order file a player sent for the faction into the game folder,
    // judged once a run (TGameSim::ReadOrderText) so that the choice of
    // who plays the faction and the reading of its orders see one verdict.
    // Accepted: the file's lines are in text (taken by ReadOrderFiles).
    struct TOrderJudgement {
        bool Sent = false;
        bool Accepted = false;
        // A file that reads but keeps its faction at the computer (its AI
        // level is not a person's 0): the computer's own orders replace
        // it, unless it wrote none.
        bool ComputerSeat = false;
        std::string Reason;
        std::shared_ptr<plat::TStringList> Text;
    };
    const TOrderJudgement& JudgeOrderFile(const TFaction& faction);
    // --- Merging the orders (UHostMerge.cpp)
    bool CheckStructures();
    bool CheckRegions();
    bool CheckGroups();
    bool CheckUnits();
    // --- Start-of-turn updates, training, promotion (UHostTraining.cpp)
    bool UpdatesBeforeGameLogic();
    bool CheckTrainingAndUpgrades();
    bool CheckLeaderPromotion();
    // Post-turn: human factions buy replacements as the computer would.
    bool HelperReplacements();
    // Replacement pools spent on depleted units (UHostReplacements.cpp).
    bool CheckReplacements();
    // Weather damage, recovery and hardened attrition (UHostAttrition.cpp).
    bool CheckHarshnessDamage();
    bool SimpleRecoverHits();
    bool AdvancedRecoverHits();
    bool ApplyHardenedAttrition();
    // Supply stocks: the simple rule's cached values, production and decay
    // (UHostSupply.cpp).
    bool RenewSimpleSupply();
    bool CheckSupplyProduction();
    bool CheckSupplyDecay();
    // Source regions share their stocks with wanting regions and HQ groups
    // within reach, naval pools carry supply to coastal depots, and overfull
    // stocks spoil (UHostDistribution.cpp).
    bool MakeSupplyDistribution();
    // The distribution's passes this turn: fewer in a game's first two.
    int32_t SupplyDistributionPasses() const;
    // The days a supply probe needs from where it stands to a destination
    // over its faction's free regions, by one path search of the group
    // (3000 when there is no path). The distribution measures this way.
    static int32_t SupplyPathCost(TGroup& probe, int32_t destination);
    // The same for many destinations from one search out of the probe's
    // region, cheapest route first. Over a faction's own land it agrees
    // with the searches per destination; across open land it finds some
    // destinations cheaper than the group's own search, which steps
    // straight to a neighbour and is steered by its distance estimate. So
    // the distribution keeps a search per destination.
    static std::vector<int32_t> SupplyPathCostsFromSource(TGroup& probe,
                                                          const std::vector<int32_t>& destinations);
    // Units resupplied from regions and HQs; the unsupplied lose hits
    // (UHostResupply.cpp).
    bool CheckAdvResupplyUnits();
    // The simple rule's resupply from the regions' cached supply values,
    // with gifts, foraging and pillage (UHostResupply.cpp).
    bool CheckUnitsSupply();
    // Sieges of besieged structures (UHostSiege.cpp).
    bool CheckSiege();
    // Permanent garrisons raised by well-held regions (UHostGarrisons.cpp).
    bool CheckPermAutoGarrisons();
    // Garrisons mustered each day in structures enemies threaten
    // (UHostGarrisons.cpp).
    bool CheckTempAutoGarrisons();
    // End of the pre-turn sequence: combined units split back.
    void SplitCombinedUnits();

    // --- The days of the turn (UHostDays.cpp)
    bool RebuildPathfindersNodes();
    bool BuildStructures();
    bool CheckTimeUsingSpecOrders();
    bool MoveGroups();
    bool CheckControl();
    bool ChangeStrucOwner();
    bool CheckPillagers();
    bool CheckFleets();
    bool UpdateDailyCohesion();
    bool CheckSpecOrdersByStep();
    bool CheckAirRecons();
    // --- Bombardment, interception, battles and commerce warfare
    // (src/battle: UBattlePhase.cpp, UBattleBombard.cpp, UBattleCommerce.cpp)
    // Fleets under the bombardment order fire at enemies next door and take
    // their return fire, once until their mark is cleared.
    bool CheckBombardment();
    // Sends fleets under the intercept order to meet an enemy fleet next
    // door (saved to sail home); RestoreAutoIntercept sails them home.
    bool CheckAutoIntercept();
    bool RestoreAutoIntercept();
    // The target's draw weight: highest for a target of about the
    // interceptor's strength, 1 at least.
    static int32_t GetInterceptWeight(TGroup& interceptor, TGroup& target);
    // Every region where hostile stacks meet fights its battle day; false
    // when the engine failed (the turn aborts).
    bool CheckBattle();
    // Raiders meet enemy ships in the commerce-warfare zones every third
    // day; always true.
    bool CheckOMBWarfare();
    // --- Orders, activation and command (UHostCommand.cpp)
    bool CheckSpecOrders();
    bool CheckActivation();
    bool CheckUnFixation();
    bool GetUnitsFromAllies();
    bool GrantGHQStackBonus();
    bool PayPoliticalCost();
    // --- Leaders and trenches after the days (UHostLeaders.cpp)
    bool CheckSeniority();
    bool CheckMortality();
    bool UpdateEntrenchments();
    // --- Diplomacy, casus belli, diplomats, politics, allied requests and
    // the fixed faction rules (UHostDiplomacy.cpp)
    bool CheckPoliticalSystem();
    bool CheckDiplomacy();
    bool GiveCasusBelli();
    bool MakeDiplomatsGain();
    bool ApplyAllyAIRequests();
    bool DoZyvCode();
    // --- Revolts, colonial changes, loyalties and temporary garrisons
    // (UHostRevolts.cpp)
    bool CheckAdvancedRevolts();
    bool CheckTribalReinforcements();
    bool CheckColonialChanges();
    bool DoUnitsSpawningFromAbi();
    bool ConvertLoyalties();
    bool CleanupTempGarrisons();
    // --- Population, attitudes, development and discovery
    // (UHostPopulation.cpp)
    bool CheckCityDynamic();
    bool CheckPopulationDynamic();
    bool CheckPopMilitantism();
    bool CheckPopContentment();
    bool CheckPopContentmentEffects();
    bool CheckPopEducation();
    bool CheckPopEthnicsAndReligions();
    bool CheckDevelopmentLevel();
    bool CheckResourcesDiscovery();
    // --- Region decisions (UHostRgnDecisions.cpp)
    bool CheckRegionalDecisions();
    // --- Map hazards (UHostMapAleas.cpp)
    bool CheckMapAleas();
    // --- Closing phases after the days (UHostClosing.cpp)
    bool NormalizeRegionalData();
    bool CheckLoyaltyEffects();
    bool UpdateVariousGameObjects();

    // --- Player options (UHostOptions.cpp): every faction's requests of
    // its actor list, segment by segment, then the exchange of prisoners;
    // after the turn the one-turn choices go.
    bool CheckGameActorsTransaction();
    bool ResetGenericOptionsTransaction();
    // A region of the area drawn for the faction by the scripts' region
    // selector under the criteria ("OwnedCities;NotEnemy" ...); -1 none.
    static int32_t SelectRegionFor(TGameSim& game, TFaction& faction, int32_t areaUID,
                                   const std::string& criteria, bool controlTest);
    // --- Forces by rule (UHostRaising.cpp): strategic redeployments,
    // yearly dismissal, automatic raising.
    bool CheckStratRedeployments();
    bool CheckAutoDismiss();
    bool CheckAutoRaise();
    // The percentage of units raised under a raising rule from the VP
    // cities (fc, ec) and power (fp, ep) of each side in the area and its
    // loyal and opposing loyalty points.
    static int32_t AutoRaisePercent(int32_t rule, int32_t fc, int32_t ec, int32_t fp, int32_t ep,
                                    int32_t lp, int32_t op);

    // Runs one phase row: trace, timing (one profiler line per run, named
    // by table, sequence, name and day), the operation or the stub line.
    // An exception that escapes the operation is logged and fails it.
    bool RunPhase(THostTable table, int32_t sequence, const THostPhase& row);
    // Replaces a phase's operation by its name (tests force failures).
    std::map<std::string, std::function<bool()>> PhaseOverrides;

    // --- Game folders and files (UHostFiles.cpp)
    static std::string GetGameBaseName(const std::string& path);
    static std::string GetFileFactionID(const std::string& path);
    static std::string GetHostFileName(const std::string& path);
    static std::string GetScenarioFileName(const std::string& path);
    static std::string GetTurnFileName(const std::string& path, const std::string& fileID);
    static std::string GetOrderFileName(const std::string& path, const std::string& fileID);
    // The order file of a faction for the game file: its folder and the
    // order-file name of the faction's file ID. Every writer and reader of
    // order files uses it.
    static std::string OrderFilePath(const std::string& gameFile, const TFaction& faction);
    // Whether a player sent the faction's order file: a regular file under
    // that name (a link or a FIFO there is no player's file).
    static bool HasOrderFile(const std::string& gameFile, const TFaction& faction);
    // The folder of a game file, without its trailing separator.
    static std::string GameFolderOf(const std::string& gameFile);
    // Creates the folder of a new game (Saves\<base>, <base>0, ...; an
    // online game's named folder in MPSaves, emptied first); empty on failure.
    static std::string GetGameFolder(const std::string& gameFile, bool online,
                                     const std::string& onlineName);
    std::string CreateNewGame(const std::string& scenarioPath, const std::string& onlineName);
    bool GenerateTurnFiles(const std::string& folder);
    bool GenerateNewScen();
    // Rotates Backup1..N, fills a new Backup1 and its turn marker, all or
    // nothing. False, with every file as it was, when it cannot.
    bool MakeBackups(const std::string& folder);
    // Before a turn reads or writes anything of its game folder: takes the
    // folder's lock (false when another run holds it) and empties the
    // staging folder the run writes into. Done once per turn (EndTurn, or
    // StartProcess when called alone).
    bool PrepareRun(const std::string& folder);
    // The turn is over (resolved or aborted): what it staged and did not
    // put in place goes.
    void EndRun();
    // Where this run writes an order file of its own (the computer's, or
    // the hosted player's when none was sent): the staging folder. The
    // game folder's order files are the players' and are only read.
    static std::string StagedOrderFilePath(const std::string& gameFile, const TFaction& faction);
    // Why the last turn was refused before it started, for the person who
    // ran it (empty when it was not refused).
    std::string RefusalText;
    // What a failed write of the turn's files was, from the file layer's
    // reason ("no space left on the device: FILE could not be written").
    static std::string WriteFailureText(const std::string& path);
    // Logs a failed write of the file and makes it the run's refusal text
    // when none is set yet.
    void WriteFailed(const char* where, const std::string& path);
    // The refusal of a turn file of another turn than the host file's.
    static std::string TurnMismatchText(int32_t filesTurn, int32_t hostTurn);
    // The bytes of the game file, unzipped when it is an archive; false
    // when it cannot be read. Only a regular file is read (a link in a
    // game folder may lead anywhere).
    // refusal (when given) receives why it was not read.
    static bool ReadGameBytes(const std::string& path, std::string& data,
                              std::string* refusal = nullptr);
    // The turn a game file (host or turn file) is of: the third line of
    // its text; -1 when it does not read.
    static int32_t GameFileTurn(const std::string& text);
    // The turn of the game file at the path, read from its first lines
    // only (an archive is unpacked whole); -1 when it does not read.
    static int32_t ReadGameFileTurn(const std::string& path);
    // Writes lines to the path, zipped with the archive password when
    // asked: through a temporary file renamed over the target, or, direct,
    // streamed into a new file that a rename puts in place later.
    static bool WriteGameText(const std::string& path, const plat::TStringList& lines, bool zip,
                              bool direct = false);
    // The same with the text as one buffer (lines ended by CR LF).
    static bool WriteGameBytes(const std::string& path, const std::string& text, bool zip,
                               bool direct = false);
    // The same with the text made by `make` into the writer it is given
    // (`buffer` holds what is not yet in the file, and keeps its room for
    // the next call): plain, the text goes to the file as it is made, so a
    // long text is never held whole; zipped, it is made whole first. False,
    // with no file left at the path, when the text could not be made (make
    // answers false) or written.
    static bool WriteGameTextBy(const std::string& path, bool zip, bool direct, std::string& buffer,
                                const std::function<bool(plat::TTextWriter&)>& make);

    // A file written under a temporary name and put in place at the end of
    // the turn, after the backups.
    struct TPendingFile {
        std::string Temp;
        std::string Final;
    };

    // --- Economy phases (UHostEconomy.cpp)
    // The turns one hosting resolves: one.
    static constexpr int32_t NumTurnsInRow = 1;
    // Structure scripts; under the simple economy each region's production
    // to the owner of its exclusive structure.
    bool CheckStructureScriptsAndSimpleProd();
    // Under the advanced economy each faction's intrinsic production.
    bool CheckIntrinsicProduction();
    // The military units' upkeep; a shortfall penalises the strongest units.
    bool CalcUpkeepCosts();
    // --- The world market (UHostMarket.cpp)
    // Under economy mode 2: each faction's structures produce into its
    // trade areas, and its stock is offered in its capital's one.
    bool CheckStructureProductions();
    // Under economy and commerce mode 2: every trade area's sell proposals
    // are matched against the other factions' buy requests; unsold
    // production then goes home.
    bool CheckResourcesTransactions();
    // --- Commerce, fees and taxes (UHostCommerce.cpp, UHostTaxes.cpp)
    // Outside economy mode 2: blockade runners and merchant fleets earn,
    // less what enemy raiders take.
    bool CheckOMBIncome();
    // Under economy mode 2: merchant fleets earn a fee for carrying what
    // their trade areas produce.
    bool CheckTransportFees();
    // Under commerce and social mode 2: census, income and maritime taxes,
    // and the tax burden's effect on contentment.
    bool CheckOthersTaxes();
    // --- National and colonial markets (UHostNationalMarkets.cpp)
    // Under economy, commerce and social mode 2: the population buys from
    // each faction's stock; the sales are taxed and paid into its capital.
    bool CheckNational_Colonial_Markets();
    // --- Stocks after the days (UHostStocks.cpp, UHostCrisis.cpp)
    // Conscripts and officers decay, then grow.
    bool CheckConscriptsOfficersVariation();
    // The turn's power is paid from fuel, then capital, money and VP;
    // ships in port are refuelled.
    bool CheckPowerConsumption();
    bool CheckMerchandisesConversion();
    bool CheckMerchandisesWastage();
    // The world economic crisis: outbreak, spread, continuation, recovery.
    bool CheckForInternalCrisis();

private:
    // The population steps (UHostPopulation.cpp).
    bool socialPhaseActs(int32_t frequency) const;
    void businessmenEmergence();
    void socialMobility(TRegionCmn& region, const TFaction& faction, TPopulationTargets& targets);
    void emigrate(TRegionCmn& from, const TFaction& faction, TPopulationTargets& targets,
                  TRandomBag& bag);
    void riot(TFaction& faction, int32_t regionUID, int32_t level);
    static void shiftShare(TDoubleList& shares, int32_t from, int32_t to);
    // One running decision of the faction (UHostRgnDecisions.cpp); false
    // from the effects when they ended the decision.
    void handleDecision(TFaction& faction, int32_t regionUID, int32_t decisionUID, int32_t start,
                        int32_t turn);
    bool applyDecisionEffects(TFaction& faction, int32_t regionUID, const TRgnDecisionDef& def,
                              int32_t turn);
    bool stockPhase(const char* where, const char* name, int32_t& step,
                    const std::function<void()>& body);
    // The steps of the diplomacy phase (UHostDiplomacy.cpp).
    void diploToAll(const std::string& key, const std::string& m1, const std::string& m2 = "",
                    const std::string& m3 = "", const std::string& m4 = "", int32_t value = -1);
    void tribalRelations(TFaction& tribe);
    void warScoreFromCapitalsAndObjectives();
    void minorsJoinAndLeaveWars(std::string& context);
    void expeditionaryTreatiesLapse();
    void settleIncomingRequests();
    void sendOutgoingRequests();
    void endAndBreakItems();
    void recurringItemEffects();
    void collectReparations(TDiploObject& item, TFaction& sender, TFaction& receiver);
    void tariffPenalties();

    struct TOptionsPass;
    // The exchange of prisoners between the factions that carried it, by
    // faction index.
    void exchangePrisoners(const std::vector<int32_t>& percents);
    // Raises count units of the definition where its rule finds regions,
    // adding them to the reinforcement event's lists.
    void raiseUnits(TFaction& f, const TUnitDef& def, int32_t count, std::vector<int32_t>& regions,
                    std::vector<std::string>& texts);
    // The fleets interception moved this battle phase.
    std::vector<TInterceptSave> interceptSaves_;
    bool busy_ = false;
    int32_t writingFactionUID_ = -1;
    bool writingHostFile_ = false;
    int32_t postStep_ = 0;
    // The order files read for this turn (their faction and path), to be
    // moved into Backup1.
    std::vector<std::string> readOrderFiles_;
    std::map<int32_t, TOrderJudgement> orderJudgements_;
    bool prepareTurn();
    // A unit ends supplied: free, or paying its usage from what it holds.
    // A phase that keeps the units' supply needs hands them (see
    // TSupplyTable); otherwise each unit reads its own.
    bool checkUnitSupplyState(TUnit& unit, TPhaseSupplyNeeds* needs = nullptr);
    // An unsupplied unit forages, and a pillager strips a hostile region.
    void checkUnitPillage(TUnit& unit, TPhaseSupplyNeeds* needs = nullptr);
    // The simple rule's payment of a unit's usage from what it carries.
    bool checkUnitOwnSupply(TUnit& unit);
    void dumpSupplyStocks(const char* title);
    void navalResupply(TFaction& faction, std::string& context);
    bool runTable(THostTable table, const char* abortPrefix, int32_t from, int32_t to);
    // `powersCurrent`: the caller has just taken every faction's power
    // values (and each unit's saved power), which are then not taken again.
    bool writeTurnFiles(const std::string& folder, std::vector<TPendingFile>& pending,
                        bool powersCurrent = false);
    bool turnFileWanted(TFaction& f) const;
    // The host file and the turn files written side by side, faction by
    // faction (TGameSim::SerializeTexts), their staged files added to
    // `pending`: false when a block could not be written (logged), nothing
    // when a file could not be, and every file is then to be written again
    // one by one.
    std::optional<bool> writeFilesSideBySide(const std::string& hostPath, const std::string& folder,
                                             std::vector<TPendingFile>& pending,
                                             TGameTextShare& share, plat::TSyncBatch& synced);
    void newFileRenames(const std::vector<TPendingFile>& pending,
                        std::vector<hostjournal::TRename>& renames);
    bool prepareBackups(const std::string& folder, std::vector<hostjournal::TRename>& renames);
    std::string runFolder_;
    bool runPrepared_ = false;
    bool filesAndReload();
    // The units of the limbo, owned while the orders are merged, and the
    // group each stood in.
    std::vector<std::unique_ptr<TUnit>> limboOwned_;
    std::map<const TUnit*, int32_t> limboGroups_;
    // The special orders each game group held before it took its orders
    // (by group UID): only orders the group is offered are added to them.
    std::map<int32_t, std::string> heldSpecOrders_;
    // The orders hold a second copy of every faction's forces, of whose
    // elements the merge reads only the UIDs: once a faction's orders are
    // read its request units' elements are freed and their UIDs kept in
    // one list, each request unit's run found by address (a list kept in
    // that order), until the request stacks go.
    struct TReleasedRun {
        const TUnit* Unit;
        size_t From, To;
    };
    std::vector<TReleasedRun> releasedRuns_;
    std::vector<int32_t> releasedUIDs_;
    void releaseOrderElements(TFaction& request);
    // The elements a request unit names: those freed once it was read, then
    // those it holds.
    std::vector<int32_t> orderElementUIDs(const TUnit& request) const;
    // Frees the requests' stacks and their elements' UIDs once the units
    // are merged: of the orders only their factions' research is read
    // after that.
    void releaseRequestStacks();
    void clearRequests();
    // With `later` a staged plain file's fsync is left to the batch, which
    // the caller syncs before any staged file is put in place.
    bool writeGameFile(const std::string& path, TFaction* viewer, bool zip,
                       std::vector<TPendingFile>* pending, TGameTextShare* share = nullptr,
                       plat::TSyncBatch* later = nullptr);
};

// Gives the game its host (replacing any).
THost& CreateHost(TGameSim& game);

// 4 when the game is over: its turn is more than one past the last, or a
// faction has a victory status; else 0.
int32_t GameIsOver(const TGameSim& game);

// The progress, in whole points, that an item's "ModBy" contributions
// give the faction this turn (the base progression apart). figures: the
// phase's cached counts (nullptr: taken afresh); masters: the UIDs of
// the factions that master the item (nullptr: counted afresh); subStep:
// set to each contribution's name as it runs.
class TResearchFigures;
class TResearchItem;
int32_t ResearchProgressOf(TFaction& faction, TResearchItem& item,
                           TResearchFigures* figures = nullptr,
                           const std::vector<int32_t>* masters = nullptr,
                           std::string* subStep = nullptr);

// Profiler slots of the host.
enum THostProfilerSlot : int {
    psHostAIFaction = 2,       // one faction's AI run
    psSupplyDistribution = 6,  // the supply distribution
    psHostAI = 11,             // the AI of the turn
    psHostTurn = 14,           // the whole resolution
    psHostTrace = 15,          // between two trace labels
    psHostPhase = 460,         // one phase run
};
