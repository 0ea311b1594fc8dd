// The event-script engine: it prepares a script text (includes, aliases),
// walks it once line by line and hands each line to the keyword dispatcher,
// which calls the keyword's handler under the gates of the event blocks.
// Events, selections, registries, binds and the report are the engine's
// state; the lines set and read it as the walk goes on.
//
// The long-lived engine belongs to the host beside the game object (the
// game layer may not reach the scripts); triggered events run in an engine
// of their own, in the triggered mode.
//
// The engine is split by topic: UScriptEngine.cpp (state, report, words,
// binds), UScriptParse.cpp (loading and the run), UScriptKeywords.cpp (the
// keyword table and the dispatcher), UScriptEvents.cpp (event blocks and
// occurrences), UScriptRegistries.cpp, UScriptSelect.cpp (factions and
// regions), UScriptConditions.cpp (the operator test and the conditions on
// values, dates and chance), UScriptTrigger.cpp (named events and the
// definitions' script service); the action handlers live in
// scripts/actions/, one unit per topic beside the frame they share.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "forces/UForceLinks.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scripts/UScriptReport.h"

class TGameSim;
class TFaction;
class TGroup;
class TUnit;
class TSubUnit;
class TRegion;
class TEventState;
class TEventStates;
class TRegionCmn;

// A named list of values: one bind ties a script name to the UID that a
// created object will receive.
class TBindList : public plat::TStringList {
public:
    std::string Name;
};

// Where the dispatcher carries out a keyword.
enum class TKeywordBlock : uint8_t {
    Any,         // every line, inside or outside an event
    Event,       // inside an event, any block
    Conditions,  // Conditions block while the conditions flag holds
    Actions,     // Actions block while the conditions flag is 0
    ConditionsActions,
    // The Actions line: inside an event while the conditions flag holds.
    ActionsLine,
};

class TScriptEngine;
struct TKeywordRow;
// A keyword's handler: the engine, the line's parameters, its own row
// (for the extra values some handlers take); the number of errors.
using TKeywordHandler = int32_t (*)(TScriptEngine& engine, const plat::TStringList& params,
                                    const TKeywordRow& row);

struct TKeywordRow {
    const char* Name;
    TKeywordBlock Block;
    // nullptr: not built yet; the dispatcher reports "[Warning] <Name> not
    // built" and counts nothing.
    TKeywordHandler Handler = nullptr;
    // The creation keywords' object kind ("{Group}", "{Unit}" ...), or nullptr.
    const char* ObjectKind = nullptr;
    // CustomUnit: the custom-unit flag the creation template gets.
    bool CustomUnit = false;
};

// The dispatcher's chain in order (420 rows, ResetSelUnit, Conditions and
// Actions among them).
const std::vector<TKeywordRow>& KeywordRows();
// Every name the language knows: the rows and the seven names that are
// accepted and do nothing (427).
const std::vector<std::string_view>& ScriptKeywords();
// The names whose rows have no handler yet.
std::vector<std::string> StubKeywords();

// Script arithmetic: 64 bits, saturated to the 32-bit range.
int32_t ScriptAdd(int32_t a, int32_t b);
int32_t ScriptSub(int32_t a, int32_t b);

// A number of a script parameter, read leniently: the trimmed text as an
// integer, the fallback when it is none.
int32_t ScriptInt(const std::string& text, int32_t fallback);

// The operator test of the comparing conditions: the model value (left)
// against the script value (right). "<", "<=", ">", ">=" and "=" are
// compared as written (blanks count); "DICE" in any case holds when a die of
// the script value's faces rolls at most the model value; "DICE_NOT", where
// a condition takes it, when the roll is at least the model value. Any other
// operator makes no test.
enum class TOperatorOutcome { Holds, Fails, NoTest };
enum class TDiceRule { None, Dice, WithDiceNot };
TOperatorOutcome ScriptOperatorTest(const std::string& op, int32_t model, int32_t value,
                                    TDiceRule dice = TDiceRule::Dice);

// A tag of an event's lines and the text that replaces it.
struct TTagPair {
    std::string Tag, Replacement;
};
using TTagPairs = std::vector<TTagPair>;

// A script line's keyword and parameter text.
struct TScriptLine {
    std::string Keyword;
    std::string Params;
};
TScriptLine SplitScriptLine(const std::string& line);
// The same into the line's strings, their room kept.
void SplitScriptLineInto(const std::string& line, TScriptLine& out);
// The parameter text trimmed and split at ";" and "|" (runs count as one,
// no empty parameter, parameters not trimmed, at most 16383).
plat::TStringList SplitScriptParams(const std::string& paramText);
// The same into `out`, whose strings keep their room for the next line.
void SplitScriptParamsInto(std::string_view paramText, plat::TStringList& out);

// The engine's registries: integer cells read and written by index (the
// callers check the index). Every write passes through the non-const
// operator[], which widens the span of cells that may hold a value, so a
// clear writes that span alone: a lent engine is cleared after each of
// thousands of runs a turn, and a run touches one cell or none.
class TScriptRegistries {
public:
    static constexpr size_t Count = 1000;
    int32_t& operator[](size_t i) {
        low_ = std::min(low_, i);
        high_ = std::max(high_, i + 1);
        return cells_[i];
    }
    int32_t operator[](size_t i) const { return cells_[i]; }
    // Every cell back to 0.
    void Clear() {
        if (low_ < high_) std::fill(cells_.begin() + low_, cells_.begin() + high_, 0);
        low_ = Count;
        high_ = 0;
    }

private:
    std::array<int32_t, Count> cells_{};
    // The cells any write reached since the last clear: [low_, high_).
    size_t low_ = Count, high_ = 0;
};

// The creation template: the object that the next Apply builds. The
// comments give each field's value after a reset.
struct TCreationTemplate {
    // "{Group}", "{Unit}", "{SubUnit}", "{Structure}", "{Pop}"; empty: closed.
    std::string ObjectTag;
    // The special commitment's parameter (a GHQ name, a number of units);
    // never reset.
    std::string GMEParam;
    bool CustomUnit = false;
    std::string Name = "_genName";
    std::string FlavorName;
    // Each name followed by "|".
    std::string SUFlavorNames;
    int32_t UnitKind = 0;
    int32_t Type = -1;
    int32_t Count = -1;
    int32_t Health = 100;
    int32_t Cohesion = 100;
    int32_t Level = 1;
    int32_t Entrench = 0;
    bool InCS = false;
    int32_t FixType = 0;
    int32_t Posture = 0;
    // 1 GHQGroup, 2 HQGroup, 3 recombination; never reset here (StartEvent
    // and the commitment itself set 0).
    int32_t SpecialCommit = 0;
    // The population template's values (written by LoyaltyEth only).
    std::array<int32_t, 8> Pop{};
};

class TScriptEngine : public TForceLinkHolder {
public:
    static constexpr int32_t RegistryCount = static_cast<int32_t>(TScriptRegistries::Count);
    static constexpr int32_t ExposedVarCount = 100;
    static constexpr int32_t WordSlots = 128;
    // Bounds of the prepared text: a run beyond them is cut (logged).
    static constexpr int32_t MaxPreparedLines = 2'000'000;
    static constexpr int64_t MaxPreparedBytes = 256LL * 1024 * 1024;
    // Bounds of the whole expansion: an event file and an include file that
    // name each other insert one of each per pass without ever reaching one
    // call's limit, and every pass walks the whole grown text.
    static constexpr int32_t MaxExpandedIncludes = 8 * 128;
    static constexpr int32_t MaxIncludePasses = 16;

    explicit TScriptEngine(TGameSim* owner);
    ~TScriptEngine() override;
    TScriptEngine(const TScriptEngine&) = delete;
    TScriptEngine& operator=(const TScriptEngine&) = delete;

    // ---- State, in declared order -----------------------------------------
    bool TriggeredMode = false;
    bool Parsing = false;
    TGameSim* Owner = nullptr;
    plat::TStringList ScriptLines;
    TScriptReportLines ReportLines;
    int32_t CurrentLine = 0;
    // Names of objects still to be built, first in first out, each with the
    // UID allocated with it (so a name bound twice still gives each object
    // its own UID).
    plat::TStringList PendingBindNames;
    std::vector<int32_t> PendingBindUIDs;
    // The game UIDs' generation the pending UIDs were taken under.
    uint32_t PendingBindGeneration = 0;
    std::vector<std::unique_ptr<TBindList>> Binds;
    std::string CurrentEvent;
    bool InConditions = false;
    bool InActions = false;
    bool EventFired = false;
    // 0 no verdict, 2 the conditions hold, 1 the event failed.
    uint8_t ConditionsFlag = 0;
    int32_t AllowedOccurs = 0;
    // The current event's record; it lives in the game's event states,
    // whose records keep their addresses while the list grows.
    TEventState* EventState = nullptr;
    // Words 2..129 of the text last split; see Word(). Written by
    // SplitWords alone, which notes how many it filled.
    std::array<std::string, WordSlots> Words;
    std::string MsgTitle, MsgFlavor, MsgImage;
    int32_t MsgDisplayType = 0, MsgRegionFocus = -1, MsgSound = -1;
    bool MsgToAll = false;
    // The message fields as a new engine holds them: no message.
    void ClearMessage();
    int32_t Today = 0;
    TCreationTemplate Template;
    bool MsgNeedsRegion = false;
    TGroup* GHQStack = nullptr;
    bool NoFactionSelection = false;
    bool RegionsRefresh = false;
    std::array<int32_t, ExposedVarCount> ExposedVars{};
    TScriptRegistries Registries;
    int32_t ActiveRegistry = 0;
    int32_t StoredRegion = -1;
    int32_t StoredFaction = -1;
    int32_t ProgressLine = -1;
    // The selection: references into the model, never owned; each is
    // dropped when its force is freed (ForgetGroup and the like).
    TFaction* CurrentFaction = nullptr;
    TIntList RegionList;
    TGroup* CurrentGroup = nullptr;
    TUnit* CurrentUnit = nullptr;
    TSubUnit* CurrentSubUnit = nullptr;
    std::vector<TSubUnit*> SelectedSubUnits;

    // Called with each keyword before its handler runs (tests record the
    // dispatch with it); empty in the game.
    std::function<void(const TKeywordRow&)> OnHandler;

    // ---- Runs ----------------------------------------------------------------
    // Replaces the script lines by the file's; false (lines kept) when the
    // file does not exist. The next run names the file in its mistakes.
    bool LoadScriptFile(const std::string& fileName);
    // The report of a run whose script file was not found: one counted
    // error naming the files looked for (also one line in the main log),
    // saved under reportName as a run's report is. Nothing runs.
    void ReportMissingScript(const std::vector<std::string>& lookedFor,
                             const std::string& reportName);
    // Prepares and runs the script lines; the error count. The report is
    // saved under reportName (the report base name: + turn + ".txt").
    int32_t Parse(const std::string& reportName);
    // The model's refresh after a full run.
    void FinalizeParsing();
    // "ScriptReport" in the scripts folder.
    static const std::string& ReportBaseName();
    // The file's path on disk, its folder created when missing.
    static std::string OutputPath(const std::string& file);
    // The file a run given this report name saves to, written over `file`
    // (a run after run keeps the room its name had).
    void ReportFileFor(const std::string& reportName, std::string& file) const;

    // ---- Report and parameters ----------------------------------------------
    // One line: "Line <n>:" and each value after one blank. A line holding
    // "=>" is an error and saves the report at once.
    void Report(const TLogValues& values);
    // The same, each value written straight into the line (what a braced
    // list of values calls).
    void Report(std::initializer_list<TReportValue> values);
    // The same line from values already joined, each after one blank (for
    // handlers that report tens of thousands of lines).
    void ReportText(std::string_view values);
    static std::string FindParam(const std::string& word, const plat::TStringList& params);
    void SplitWords(const std::string& text);
    // Word n after the option name (n from 1); empty outside the list.
    const std::string& Word(int32_t n) const;
    static int32_t ExposedVarIndex(const std::string& text);
    static bool IsExposedVar(const std::string& text) { return ExposedVarIndex(text) != -1; }
    int32_t GetExposedVar(const std::string& text) const;
    void SetExposedVar(const std::string& text, int32_t value);
    void ResetScriptState();
    // Everything a run reads or leaves behind, back to what a new engine
    // holds (the owner, the hook for tests aside): an engine used again for
    // the next run of a batch runs it as a new one would. Its buffers (the
    // script lines, the report) keep their room.
    void ResetForNextRun();
    // The creation template's reset; with fullReset the selection too.
    void ResetTemplate(bool fullReset);
    static bool NeedsAliasSubstitution(const std::string& line);

    // ---- Dispatcher -------------------------------------------------------------
    static bool IsKnownKeyword(const std::string& keyword);
    // The keyword's row in KeywordRows(); -1 for the silent names, -2 for
    // an unknown word.
    static int32_t KeywordRowIndex(const std::string& keyword);
    int32_t ExecuteLine(const std::string& keyword, const std::string& paramText);

    // ---- Event blocks -------------------------------------------------------------
    int32_t StartEvent(const plat::TStringList& params);
    int32_t Conditions();
    int32_t Actions();
    int32_t EndEvent(const plat::TStringList& params);
    void CheckOccurrences();
    void CheckForcedEvent();
    // Forgets the record StartEvent found (the dispatcher calls it before a
    // hook, which may change anything).
    void ForgetStartedEvent() { startedState_ = {}; }

    // ---- Registries ------------------------------------------------------------------
    int32_t RegActivate(const plat::TStringList& params);
    int32_t RegDeActivate(const plat::TStringList& params);
    int32_t RegInit(const plat::TStringList& params);
    int32_t RegSum(const plat::TStringList& params);
    int32_t RegRem(const plat::TStringList& params);
    int32_t RegSumNum(const plat::TStringList& params);
    int32_t RegEval(const plat::TStringList& params, bool numeric);
    // An evaluator's addition to the active registry (none while it is not
    // above 0): the report line under the evaluator's keyword.
    void AddToActiveRegistry(const std::string& keyword, int32_t amount);

    // ---- Conditions --------------------------------------------------------------------
    // The operator test on the conditions flag: a test that fails sets it to
    // failed; true while it holds.
    bool OperatorTest(const std::string& op, int32_t model, int32_t value,
                      TDiceRule dice = TDiceRule::Dice);
    // A value parameter that stands for a faction's value: longer than two
    // characters, a capital letter first.
    static bool LooksLikeFactionTag(const std::string& text);
    // The script value of a "value or faction tag" parameter: a tag naming a
    // faction gives that faction's value, after the against line; anything
    // else reads as a number.
    int32_t ValueOrFactionTag(const std::string& param, const std::string& againstLabel,
                              const std::string& againstWord,
                              const std::function<int32_t(TFaction&)>& valueOf);
    int32_t EvalBlockadePerc(const plat::TStringList& params);
    int32_t EvalLoyalty(const plat::TStringList& params);
    int32_t EvalControl(const plat::TStringList& params);
    int32_t EvalMilitancy(const plat::TStringList& params);
    int32_t EvalContentment(const plat::TStringList& params);
    int32_t EvalEducation(const plat::TStringList& params);
    int32_t EvalTransportLvl(const plat::TStringList& params);
    int32_t EvalMorale(const plat::TStringList& params);
    int32_t EvalMoney(const plat::TStringList& params);
    int32_t EvalConscript(const plat::TStringList& params);
    int32_t EvalWSU(const plat::TStringList& params);
    int32_t EvalVP(const plat::TStringList& params);
    int32_t EvalEngagementPts(const plat::TStringList& params);
    int32_t EvalResource(const plat::TStringList& params);
    int32_t EvalForeignEntry(const plat::TStringList& params);
    int32_t EvalBattles(const plat::TStringList& params);
    int32_t EvalSubUnitCount(const plat::TStringList& params);
    int32_t EvalRgnWeather(const plat::TStringList& params);
    int32_t FixedDate(const plat::TStringList& params);
    int32_t MinDate(const plat::TStringList& params);
    int32_t MaxDate(const plat::TStringList& params);
    int32_t Probability(const plat::TStringList& params);
    int32_t TurnIndex(const plat::TStringList& params);
    int32_t CheckAILevel(const plat::TStringList& params);
    int32_t CheckIsPlayer(const plat::TStringList& params);

    // ---- Selections ------------------------------------------------------------------
    int32_t SelectFaction(const plat::TStringList& params);
    int32_t SelectRegion(const plat::TStringList& params);
    // The weighted draw of a region of an area under the options of the
    // parameters. The direct callers (the host's phases, a faction raising
    // a force) also test the candidates' loyalty and allied control against
    // the build settings; the keyword passes both flags off. The selected
    // region is set only when a region was drawn.
    int32_t SelectRegInArea(const plat::TStringList& params, bool loyaltyTest, bool controlTest);

    // ---- Actions (scripts/actions/) -----------------------------------------------
    // Each takes its line's parameters and returns the errors it counted;
    // it changes the model only when none counted.
    // Region state.
    int32_t SetControl(const plat::TStringList& params);
    int32_t SetLoyalty(const plat::TStringList& params);
    int32_t LoyaltyEth(const plat::TStringList& params);
    int32_t CivLevel(const plat::TStringList& params);
    int32_t RegionStyle(const plat::TStringList& params);
    int32_t SetFacStyle(const plat::TStringList& params);
    int32_t Transport(const plat::TStringList& params);
    int32_t VP(const plat::TStringList& params);
    int32_t BlockState(const plat::TStringList& params);
    int32_t ColonialPen(const plat::TStringList& params);
    int32_t ChgColonialPen(const plat::TStringList& params);
    int32_t ColStatus(const plat::TStringList& params);
    int32_t Development(const plat::TStringList& params);
    int32_t PlannedCityName(const plat::TStringList& params);
    // Scenario setup.
    int32_t CreateFaction(const plat::TStringList& params);
    int32_t MapOffSets(const plat::TStringList& params);
    int32_t MapBounds(const plat::TStringList& params);
    int32_t ScenTurns(const plat::TStringList& params);
    int32_t ScenStart(const plat::TStringList& params);
    int32_t ScenEnd(const plat::TStringList& params);
    int32_t ChgScenEnd(const plat::TStringList& params);
    int32_t ForceDateTo(const plat::TStringList& params);
    int32_t TurnsPerYear(const plat::TStringList& params);
    int32_t ScenName(const plat::TStringList& params);
    int32_t ScenDispName(const plat::TStringList& params);
    // Messages and event occurrences.
    int32_t GenMsg(const plat::TStringList& params);
    int32_t GenTextMsg(const plat::TStringList& params);
    int32_t GenMCEvent(const plat::TStringList& params);
    int32_t PopUpText(const plat::TStringList& params);
    int32_t PopUpAdvText(const plat::TStringList& params);
    int32_t ChgEvtOccurs(const plat::TStringList& params);
    int32_t SetEvtOccurs(const plat::TStringList& params);
    int32_t MsgNeedRegion(const plat::TStringList& params);
    // Diplomacy commands (actions/UScriptDiplomacy.cpp).
    int32_t AddDiploItem(const plat::TStringList& params);
    int32_t RemDiploItem(const plat::TStringList& params);
    int32_t SettleWhitePeace(const plat::TStringList& params);
    int32_t ChgPrisoners(const plat::TStringList& params);

    // ---- Forces: selections, unique units, removals (UScriptForces.cpp,
    // UScriptUnique.cpp) --------------------------------------------------------
    int32_t SelectGroups(const plat::TStringList& params);
    int32_t SelectUnits(const plat::TStringList& params);
    int32_t SelectUnitInArea(const plat::TStringList& params);
    int32_t SelectSubUnits(const plat::TStringList& params);
    int32_t SelMostNumGroup(const plat::TStringList& params);
    int32_t SelUnqUnit(const plat::TStringList& params);
    int32_t SelUnqSubUnit(const plat::TStringList& params);
    int32_t RemoveCuUnit(const plat::TStringList& params);
    int32_t RemoveUnqUnit(const plat::TStringList& params);
    // Removes the selected sub-unit from play; also called directly by
    // commands that make an element the selected sub-unit first.
    int32_t RemoveCuSubUnit(const plat::TStringList& params);
    int32_t RemoveSubUnits(const plat::TStringList& params);
    // The unit with its context: the selected unit, group, faction and that
    // faction's record of the group's region (none off the main map);
    // withList appends the region's UID to the region list.
    void SelectForce(TUnit& unit, bool withList);
    // The index of units by unique name that SelUnqUnit reads is dropped
    // before every line that may change forces (any but the conditions and
    // the look-up itself), at the start of a run and when a force is freed.
    void DropUniqueIndex();

    // ---- Region lists (UScriptRegList.cpp) ----------------------------------------
    int32_t AddToRegList(const plat::TStringList& params);
    int32_t AddToRegListFromAreas(const plat::TStringList& params);
    int32_t PickFromRegList(const plat::TStringList& params);
    // The draw's candidates under the options: each region-list entry that
    // qualifies with its weight, scaled so that the largest is 100.
    std::vector<std::pair<int32_t, int32_t>> RegListWeights(const plat::TStringList& params);

    // ---- Creation templates (UScriptTemplate.cpp, UScriptApply.cpp) ---------------
    int32_t CreateObject(const std::string& objectTag, bool customUnit,
                         const plat::TStringList& params);
    int32_t SetName(const plat::TStringList& params);
    int32_t SetFlavorName(const plat::TStringList& params);
    int32_t SetSUFlavorNames(const plat::TStringList& params);
    int32_t SetKind(const plat::TStringList& params);
    int32_t SetSpecialCommit(const plat::TStringList& params);
    int32_t SetGMEParams(const plat::TStringList& params);
    int32_t SetType(const plat::TStringList& params);
    int32_t SetHealth(const plat::TStringList& params);
    int32_t SetCohesion(const plat::TStringList& params);
    int32_t SetLevel(const plat::TStringList& params);
    int32_t NumCreate(const plat::TStringList& params);
    int32_t SetEntrench(const plat::TStringList& params);
    int32_t InCS(const plat::TStringList& params);
    int32_t FixType(const plat::TStringList& params);
    int32_t Posture(const plat::TStringList& params);
    int32_t Apply(const plat::TStringList& params);
    int32_t ApplyCreateGroup();
    int32_t ApplyCreateUnit();
    int32_t ApplyCreateSubUnit();
    int32_t ApplyCreateStruc();
    // The UID of a new group, unit or structure: the first pending bind
    // name's, else a new one.
    int32_t TakeNewUID();
    // Pending UIDs taken before the game UIDs started again (the game was
    // read since) are taken again, their binds following them.
    void RenewPendingUIDs();

    // ---- Freed forces ---------------------------------------------------------------
    void ForgetGroup(const TGroup& group) override;
    void ForgetUnit(const TUnit& unit) override;
    void ForgetSubUnit(const TSubUnit& element) override;

    // ---- Binds and look-ups -------------------------------------------------------------
    int32_t AddBind(const std::string& name, const std::vector<std::string>& values);
    std::vector<std::string> ResolveBind(const std::string& name) const;
    int32_t BindUID(const std::string& name) const;
    // The kind (0 land, 1, 2 naval); error set (and reported) outside 0..2.
    int32_t ParseUnitKind(const std::string& text, bool& error);
    TFaction* FactionByTag(const std::string& tag) const;
    TRegion* SelectedRegion() const { return selectedRegion_; }
    void SetSelectedRegion(TRegion* region) { selectedRegion_ = region; }
    // The selected region's UID, -1 when none.
    int32_t SelectedRegionUID() const;

    // ---- Named events ------------------------------------------------------------
    // Runs one event of an event file of the Events folder (named with or
    // without its folders and extension) in this engine, each pair's tag
    // replaced by its text, native-tag copies of unit-pool lines added; the
    // report is saved as reportName + ".txt". True when the event fired.
    // Triggered runs nest at most 8 deep.
    bool TriggerEvent(const std::string& scriptFile, const std::string& eventName,
                      const TTagPairs& tags, const std::string& reportName);
    // Copies the first event of the file with the name (without regard to
    // case) into the script lines, through its EndEvent line; false (and no
    // lines) otherwise.
    bool LoadEventFromFile(const std::string& eventName, const std::string& path);
    // Replaces the tag in every script line (case-sensitive).
    void ReplaceTag(const std::string& tag, const std::string& replacement);
    // A condition's first checks, each reporting its line: the parameter
    // count, then the selected faction. The error count.
    int32_t checkCountAndFaction(bool countOk, const std::string& syntax,
                                 const std::string& noFaction);

    // ---- Conditions on events, unique units, unit counts, victory points, regions, selections,
    // research, game actors, options, generations, prisoners, region decisions and rulers

    // A structure description of a script line: which key of a structure's
    // definition is compared, and with what. Read from the parameter that
    // holds a search word ("STRUCKIND", "STRUCDEF", "STRUCSUB", "STRUCFAM",
    // "STRUCATR") followed by its value; without one every structure matches.
    struct TStrucSearch {
        enum class TKey : uint8_t { Any, Kind, Def, SubKind, Family, Attribute };
        TKey Key = TKey::Any;
        // The number compared (a value that is no number reads as 0).
        int32_t Value = 0;
        // The attribute's name for Attribute (its first word, without case).
        std::string AttributeName;
        // A structure without a definition matches only the search for any.
        bool Matches(const class TStrucDef* def) const;
    };
    // The search of the line: the words are looked for in the order above
    // and the last one present decides; its parameter is split into the
    // engine's word list and the value is the word after the search word.
    TStrucSearch ReadStrucSearch(const plat::TStringList& params);
    // Regions (UScriptCondRegions.cpp).
    int32_t EvalRgnOwned(const plat::TStringList& params);
    int32_t NotEnemy(const plat::TStringList& params);
    int32_t EvalRgnVP(const plat::TStringList& params);
    int32_t EvalRgnObj(const plat::TStringList& params);
    int32_t EvalBesieged(const plat::TStringList& params);
    int32_t EvalBlockaded(const plat::TStringList& params);
    int32_t EvalRgnStruc(const plat::TStringList& params);
    // Events, unique units, unit picks and counts (UScriptCondUnits.cpp).
    int32_t EvalEvent(const plat::TStringList& params);
    int32_t EvalUnqUnit(const plat::TStringList& params);
    int32_t PickUnit(const plat::TStringList& params);
    int32_t CountCtrlAreas(const plat::TStringList& params);
    int32_t CountVP(const plat::TStringList& params);
    int32_t CountUnits(const plat::TStringList& params);
    int32_t CountUnitDef(const plat::TStringList& params);
    // Selections, research, game actors, options and replacements
    // (UScriptCondActors.cpp; ChangeOption in actions/UScriptOptionChange.cpp).
    int32_t EvalRegionSel(const plat::TStringList& params);
    int32_t EvalFactionSel(const plat::TStringList& params);
    int32_t EvalGroupSel(const plat::TStringList& params);
    int32_t EvalUnitSel(const plat::TStringList& params);
    int32_t EvalSubUnitSel(const plat::TStringList& params);
    int32_t EvalTechKnown(const plat::TStringList& params);
    int32_t ActorEnabled(const plat::TStringList& params);
    int32_t ActorDisabled(const plat::TStringList& params);
    int32_t ActorUnderUse(const plat::TStringList& params);
    int32_t CheckOption(const plat::TStringList& params);
    int32_t CanPayOption(const plat::TStringList& params);
    int32_t ChangeOption(const plat::TStringList& params);
    int32_t EvalReplacement(const plat::TStringList& params);
    // Generations, prisoners, region decisions and rulers
    // (UScriptCondRulers.cpp).
    int32_t IsObsoleteModelGen(const plat::TStringList& params);
    int32_t IsObsoleteStrucGen(const plat::TStringList& params);
    int32_t EvalPrisoners(const plat::TStringList& params);
    int32_t EvalRgnDecisionDef(const plat::TStringList& params);
    int32_t EvalRgnDecisionAct(const plat::TStringList& params);
    int32_t IsRgnDecisionActValid(const plat::TStringList& params);
    int32_t EvalRuler(const plat::TStringList& params);

    // ---- Conditions on colonies, spheres of influence, relations, power ratios, threats,
    // production, structures, capital, inflation, owners, menu options, faction modifiers,
    // attributes, war, peace and treaties
    // (UScriptCondColonies.cpp, UScriptCondPower.cpp, UScriptCondEconomy.cpp,
    // UScriptCondFaction.cpp)
    int32_t EvalColStatus(const plat::TStringList& params);
    int32_t EvalColStatusArea(const plat::TStringList& params);
    int32_t EvalSOI(const plat::TStringList& params);
    int32_t EvalColPen(const plat::TStringList& params);
    int32_t EvalFacRelationships(const plat::TStringList& params);
    int32_t CheckPowerRatio(const plat::TStringList& params);
    int32_t EvalAreaPowerRatio(const plat::TStringList& params);
    int32_t EvalNatThreats(const plat::TStringList& params);
    int32_t EvalStrucProduction(const plat::TStringList& params);
    int32_t EvalStrucCount(const plat::TStringList& params);
    int32_t EvalHasCapital(const plat::TStringList& params);
    int32_t EvalInflation(const plat::TStringList& params);
    int32_t EvalRgnOwnerKind(const plat::TStringList& params);
    int32_t EvalMenuOption(const plat::TStringList& params);
    int32_t FacModifierExists(const plat::TStringList& params);
    int32_t EvalFacAttribute(const plat::TStringList& params);
    int32_t EvalIsAtWarWith(const plat::TStringList& params);
    int32_t EvalIsAtPeaceWith(const plat::TStringList& params);
    int32_t EvalHasThisTreatyAttrib(const plat::TStringList& params);
    // The power ratio of the faction over the regions: its own power plus
    // half its allies', in percent of the hostile power (at least 1),
    // rounded; fixed units count the percentage of their fixing kind.
    int32_t PowerRatio(const TIntList& regions, const TFaction& faction, int32_t modelType,
                       int32_t percNoPerm, int32_t percPerm);
    // Whether the faction holds the faction of the UID for a friend, and
    // for an enemy (TFaction::IsFriendByUID, IsEnemyByUID), kept in the run's
    // condition cache.
    std::pair<bool, bool> RelationOf(const TFaction& faction, int32_t otherUID);
    // What the measuring conditions keep for one run (power sums, region
    // lists, collected production, the regions holding structures): a
    // condition changes nothing, so it holds until the next run starts or
    // a line of the Actions block changes what it measured
    // (DropCondCachesFor).
    struct TCondRunCache;
    std::shared_ptr<TCondRunCache> CondRunCache;
    TCondRunCache& CondCache();
    void DropCondCaches() { CondRunCache.reset(); }
    // Before an Actions-block line runs: drops what the line's keyword may
    // change of the kept measures (nothing for selections, messages and
    // counters; the production and structure counts for the population,
    // stock and structure keywords; everything for any other keyword).
    void DropCondCachesFor(const TKeywordRow& row);
    // False for the keywords that change no unit, group or force (those
    // DropCondCachesFor keeps the power sums across).
    static bool MayChangeForces(const TKeywordRow& row);

    // ---- Victory conditions, scenario description, population, exploration, legitimate owners,
    // garrisons, one-turn modifiers, territorial claims and resource sites
    // Victory conditions and scenario description (actions/UScriptVictory.cpp).
    int32_t SetWinLevel(const plat::TStringList& params);
    int32_t ChangeVPCount(const plat::TStringList& params);
    int32_t RulSuddenDeath(const plat::TStringList& params);
    int32_t RulPettyWar(const plat::TStringList& params);
    int32_t SetFacPassive(const plat::TStringList& params);
    int32_t SetFacUnselect(const plat::TStringList& params);
    int32_t ScenVictoryCond(const plat::TStringList& params);
    int32_t WinParams(const plat::TStringList& params);
    int32_t WinParamsVP(const plat::TStringList& params);
    int32_t LoseParams(const plat::TStringList& params);
    int32_t LoseParamsVP(const plat::TStringList& params);
    int32_t Objectives(const plat::TStringList& params);
    int32_t ChgObjective(const plat::TStringList& params);
    int32_t IsTutorial(const plat::TStringList& params);
    int32_t LoyaltyRule(const plat::TStringList& params);
    int32_t ScenText(const plat::TStringList& params);
    int32_t ScenBackGround1(const plat::TStringList& params);
    int32_t ScenBackGround2(const plat::TStringList& params);
    int32_t ScenDuration(const plat::TStringList& params);
    int32_t ScenFavored(const plat::TStringList& params);
    int32_t Side1(const plat::TStringList& params);
    int32_t Side2(const plat::TStringList& params);
    int32_t ScenImageBox(const plat::TStringList& params);
    // Population totals, levels and classes (actions/UScriptPopulation.cpp).
    int32_t SetPopTotalRaw(const plat::TStringList& params);
    int32_t PopMilitancyPerc(const plat::TStringList& params);
    int32_t ChgPopMilitancy(const plat::TStringList& params);
    int32_t ChgPopMilitancyEx(const plat::TStringList& params);
    int32_t PopEducationPerc(const plat::TStringList& params);
    int32_t ChgPopEducation(const plat::TStringList& params);
    int32_t ChgPopEducationEx(const plat::TStringList& params);
    int32_t PopContentPerc(const plat::TStringList& params);
    int32_t ChgPopContent(const plat::TStringList& params);
    int32_t ChgPopContentmentEx(const plat::TStringList& params);
    int32_t SetAristosPercRaw(const plat::TStringList& params);
    int32_t SetUpperPercRaw(const plat::TStringList& params);
    int32_t SetMiddlePercRaw(const plat::TStringList& params);
    int32_t SetWorkersPercRaw(const plat::TStringList& params);
    int32_t SetPeasantsPercRaw(const plat::TStringList& params);
    int32_t SetServilesPercRaw(const plat::TStringList& params);
    int32_t ChgPopAristos(const plat::TStringList& params);
    int32_t ChgPopUpper(const plat::TStringList& params);
    int32_t ChgPopMiddle(const plat::TStringList& params);
    int32_t ChgPopWorkers(const plat::TStringList& params);
    int32_t ChgPopPeasants(const plat::TStringList& params);
    int32_t ChgPopServiles(const plat::TStringList& params);
    int32_t ChgPopulation(const plat::TStringList& params);
    int32_t ConvertSocClass(const plat::TStringList& params);
    int32_t ChgPopDataByEthnic(const plat::TStringList& params);
    int32_t ChgPopDataByReligion(const plat::TStringList& params);
    int32_t ChgPopReligions(const plat::TStringList& params);
    int32_t ChgPopEthnics(const plat::TStringList& params);
    // Exploration, legitimate owners, garrisons, one-turn modifiers, region
    // claims and resource sites (actions/UScriptClaims.cpp).
    int32_t AddGarrison(const plat::TStringList& params);
    int32_t ClearGarrisons(const plat::TStringList& params);
    int32_t ChgOneTurnMod(const plat::TStringList& params);
    int32_t SetUnknownRegions(const plat::TStringList& params);
    int32_t SetKnownRegions(const plat::TStringList& params);
    int32_t SetRegionsAllKnown(const plat::TStringList& params);
    // Sets the default-owner request (RegionsRefresh), carried out once at
    // the end of the run.
    int32_t SetAllRegionsToDefaultOwner(const plat::TStringList& params);
    int32_t SetLegitOwner(const plat::TStringList& params);
    int32_t AddNationalRegions(const plat::TStringList& params);
    int32_t RemNationalRegions(const plat::TStringList& params);
    int32_t AddClaimedRegions(const plat::TStringList& params);
    int32_t RemClaimedRegions(const plat::TStringList& params);
    int32_t AddDeJureRegions(const plat::TStringList& params);
    int32_t RemDeJureRegions(const plat::TStringList& params);
    int32_t ChgResSites(const plat::TStringList& params);
    int32_t DiscoverResSites(const plat::TStringList& params);

    // ---- Stocks and pools, market transactions, structure commands, unit pools and types, game
    // actors and paid options
    // Region stocks and productions, faction stocks and national pools
    // (actions/UScriptStocks.cpp).
    int32_t ChangeSupply(const plat::TStringList& params);
    int32_t ChangeAssetsProd(const plat::TStringList& params);
    int32_t ChangeResStock(const plat::TStringList& params);
    int32_t ChangeRailPool(const plat::TStringList& params);
    int32_t ChangeRiverPool(const plat::TStringList& params);
    int32_t ChangeMoneyPool(const plat::TStringList& params);
    int32_t ChangeWSUPool(const plat::TStringList& params);
    int32_t ChangeConscriptPool(const plat::TStringList& params);
    int32_t ChangePriceInc(const plat::TStringList& params);
    int32_t ChangeFacMorale(const plat::TStringList& params);
    int32_t ChgFacEngagementPts(const plat::TStringList& params);
    // Market transactions and per-resource coefficients.
    int32_t ChangeSellTransaction(const plat::TStringList& params);
    int32_t ChangeBuyTransaction(const plat::TStringList& params);
    int32_t ChangeIntrProd(const plat::TStringList& params);
    int32_t ChangeResDiscovery(const plat::TStringList& params);
    // Structures (actions/UScriptStructures.cpp).
    int32_t ChangeStrucPool(const plat::TStringList& params);
    int32_t ChangeStrucType(const plat::TStringList& params);
    int32_t ChangeStrucLevel(const plat::TStringList& params);
    int32_t MoveStruc(const plat::TStringList& params);
    int32_t ChangeFortBreach(const plat::TStringList& params);
    int32_t SetStructureCustomNames(const plat::TStringList& params);
    int32_t RemoveStructure(const plat::TStringList& params);
    // Unit pools, unit types and obsolete generations
    // (actions/UScriptUnitPools.cpp).
    int32_t ChangeUnitPool(const plat::TStringList& params);
    int32_t ChangeUnitType(const plat::TStringList& params);
    int32_t ChangeUnitTypeByGen(const plat::TStringList& params);
    int32_t ObsoleteModelGen(const plat::TStringList& params);
    int32_t ObsoleteStrucGen(const plat::TStringList& params);
    // Game actor pools and paid options (actions/UScriptActors.cpp).
    int32_t ChangeActorPool(const plat::TStringList& params);
    int32_t PayOption(const plat::TStringList& params);

    // ---- Group and unit condition, sub-unit alteration, fixing, sub-faction regions, loyalty,
    // unit moves, unit transfers and stored references
    // Experience, hits and cohesion of the selected group's or unit's
    // elements, the build flag, leader activity and the sub-unit count
    // (actions/UScriptUnitCondition.cpp).
    int32_t AddXpToGroup(const plat::TStringList& params);
    int32_t AddXpToUnit(const plat::TStringList& params);
    int32_t ChgGroupHealth(const plat::TStringList& params);
    int32_t ChgUnitHealth(const plat::TStringList& params);
    int32_t ChgGroupCoh(const plat::TStringList& params);
    int32_t ChgUnitCoh(const plat::TStringList& params);
    int32_t SetBuildFlag(const plat::TStringList& params);
    // Selects the selected sub-unit's unit, group and faction first.
    int32_t SetLeaderActivity(const plat::TStringList& params);
    int32_t SubUnitCount(const plat::TStringList& params);
    // Sub-units drawn at random and altered (actions/UScriptSubUnitAlter.cpp).
    int32_t AltercuSubUnit(const plat::TStringList& params);
    // Fixing, sub-faction regions, loyalty, unit moves and attack rules
    // (actions/UScriptFixingLoyalty.cpp).
    int32_t ChgGroupFixing(const plat::TStringList& params);
    int32_t SetFixing(const plat::TStringList& params);
    int32_t AddSubFacRgn(const plat::TStringList& params);
    int32_t RemSubFacRgn(const plat::TStringList& params);
    int32_t ChangeLoyaltyFac(const plat::TStringList& params);
    int32_t ChangeLoyalty(const plat::TStringList& params);
    int32_t AddLoyFacCoeff(const plat::TStringList& params);
    int32_t MoveUnit(const plat::TStringList& params);
    int32_t OnAttack(const plat::TStringList& params);
    // Units handed between factions (actions/UScriptTransfers.cpp).
    int32_t TakeOverUnits(const plat::TStringList& params);
    int32_t GetBackUnits(const plat::TStringList& params);
    int32_t TakeOverAllUnits(const plat::TStringList& params);
    int32_t GetBackAllUnits(const plat::TStringList& params);
    // Stored faction and region, and a sub-unit added to the selected unit
    // (actions/UScriptStoredRefs.cpp).
    int32_t StoreFactionRef(const plat::TStringList& params);
    int32_t RestoreFactionRef(const plat::TStringList& params);
    int32_t StoreRegionRef(const plat::TStringList& params);
    int32_t RestoreRegionRef(const plat::TStringList& params);
    int32_t AddToUnitSel(const plat::TStringList& params);

    // ---- Region ownership, absorption, colonial spheres, advanced revolts, region decisions,
    // attributes, technology, rulers, leaders, pillage, mobilisation, elections, alliance,
    // replacements and automatic raising
    // (actions/UScriptOwnership.cpp)
    int32_t ChangeRgnOwner(const plat::TStringList& params);
    int32_t AbsorbFaction(const plat::TStringList& params);
    int32_t SetSOIVals(const plat::TStringList& params);
    int32_t ChgSOIVals(const plat::TStringList& params);
    int32_t SetAdvRevolt(const plat::TStringList& params);
    int32_t SetAdvRevoltFP(const plat::TStringList& params);
    int32_t SetAdvRevoltLoc(const plat::TStringList& params);
    int32_t TriggerTribalRevolt(const plat::TStringList& params);
    int32_t SetColStatusArea(const plat::TStringList& params);
    // (actions/UScriptRgnDecisions.cpp)
    int32_t ChgRgnDecisionFP(const plat::TStringList& params);
    int32_t AddRgnDecisionAct(const plat::TStringList& params);
    int32_t RemRgnDecisionAct(const plat::TStringList& params);
    int32_t AddRgnDecisionExcl(const plat::TStringList& params);
    int32_t RemRgnDecisionExcl(const plat::TStringList& params);
    // (actions/UScriptRulers.cpp)
    int32_t SetFactionAttribute(const plat::TStringList& params);
    int32_t SetTechDiscovery(const plat::TStringList& params);
    int32_t MakeTechKnown(const plat::TStringList& params);
    int32_t AddRulerToFac(const plat::TStringList& params);
    int32_t ChangeLeadersPool(const plat::TStringList& params);
    int32_t AddProvLeaders(const plat::TStringList& params);
    int32_t RemProvLeaders(const plat::TStringList& params);
    int32_t SetPillage(const plat::TStringList& params);
    int32_t Mobilize(const plat::TStringList& params);
    int32_t Demobilize(const plat::TStringList& params);
    int32_t SetNextElection(const plat::TStringList& params);
    int32_t SetRulerItemActiveState(const plat::TStringList& params);
    int32_t SetFAOverride(const plat::TStringList& params);
    int32_t RemFAOverride(const plat::TStringList& params);
    // (actions/UScriptMilitary.cpp) ChgAutoRaise sets an entry, SetAutoRaise
    // changes one.
    int32_t Alliance(const plat::TStringList& params);
    int32_t Remplacement(const plat::TStringList& params);
    int32_t ChgAutoRaise(const plat::TStringList& params);
    int32_t SetAutoRaise(const plat::TStringList& params);
    int32_t AutoRaiseOn(const plat::TStringList& params);
    int32_t UpgradeUnit(const plat::TStringList& params);

    // ---- Relationships, foreign entry, capitals, supply and faction modifiers, AI tuning,
    // parameter sets, diplomatic biases, map hazards and AI agents
    // Relationships, foreign entry, capitals, the promote flag, supply and
    // faction modifiers (actions/UScriptRelations.cpp).
    int32_t ChgFacRelationships(const plat::TStringList& params);
    int32_t SetFacRelationships(const plat::TStringList& params);
    int32_t ChangeForeignEntry(const plat::TStringList& params);
    int32_t SetCapitals(const plat::TStringList& params);
    int32_t SetPromFlag(const plat::TStringList& params);
    int32_t SetSupplyMod(const plat::TStringList& params);
    int32_t AddFacModifiers(const plat::TStringList& params);
    int32_t RemFacModifiers(const plat::TStringList& params);
    int32_t CreateCrisis(const plat::TStringList& params);
    int32_t EnableDiploItem(const plat::TStringList& params);
    // AI tuning, parameter sets, entrenchment limit, diplomatic biases and
    // map hazards (actions/UScriptAITuning.cpp).
    int32_t AISetPoolRatio(const plat::TStringList& params);
    int32_t SetUnitPoolInfos(const plat::TStringList& params);
    int32_t ChgUnitPoolInfos(const plat::TStringList& params);
    int32_t AISetAggro(const plat::TStringList& params);
    int32_t AIChgAggro(const plat::TStringList& params);
    int32_t AISetTheaPrev(const plat::TStringList& params);
    int32_t AIChgTheaPrev(const plat::TStringList& params);
    int32_t AISetLocalInterest(const plat::TStringList& params);
    int32_t AIChgLocalInterest(const plat::TStringList& params);
    int32_t AISetAreaLocalInterest(const plat::TStringList& params);
    int32_t AIChgAreaLocalInterest(const plat::TStringList& params);
    int32_t AISetLandBuild(const plat::TStringList& params);
    int32_t AISetNavBuild(const plat::TStringList& params);
    int32_t AISetParams(const plat::TStringList& params);
    int32_t SetFacMaxEntrench(const plat::TStringList& params);
    int32_t AISetDiploRelBias(const plat::TStringList& params);
    int32_t AIChgDiploRelBias(const plat::TStringList& params);
    int32_t AISetDiploItemBias(const plat::TStringList& params);
    int32_t AddMapAlea(const plat::TStringList& params);
    int32_t RemMapAlea(const plat::TStringList& params);
    // AI agents on leaders (actions/UScriptAIAgents.cpp).
    int32_t AIAddLeaderAgent(const plat::TStringList& params);
    int32_t AIRemAgent(const plat::TStringList& params);

    // ---- Naval pools, blockades, morale levels, transport and revolt infos, taxes, faction
    // display, game rules, map and interface commands, start scripts
    int32_t SetNavalPool(const plat::TStringList& params);
    int32_t SetBlockades(const plat::TStringList& params);
    int32_t AddHarborNoBlock(const plat::TStringList& params);
    int32_t AddHarborBlockaded(const plat::TStringList& params);
    int32_t SetDistantBlockades(const plat::TStringList& params);
    int32_t SetMoraleLevels(const plat::TStringList& params);
    int32_t ChgMoraleLevels(const plat::TStringList& params);
    int32_t SetTrsAssetsInfos(const plat::TStringList& params);
    int32_t SetRevoltersInfos(const plat::TStringList& params);
    int32_t SetUprisingInfos(const plat::TStringList& params);
    int32_t SetScorchEarthInfos(const plat::TStringList& params);
    int32_t SetTaxes(const plat::TStringList& params);
    int32_t SetAllFacTaxes(const plat::TStringList& params);
    int32_t ChgFacDisplayTag(const plat::TStringList& params);
    int32_t SetFacDisplayNames(const plat::TStringList& params);
    int32_t SetFacDisplayFrcNames(const plat::TStringList& params);
    int32_t SetFacDisplayColors(const plat::TStringList& params);
    // Changes the process-wide settings in memory (no option file).
    int32_t ChgGameRules(const plat::TStringList& params);
    int32_t SetCombiUnits(const plat::TStringList& params);
    int32_t SetFormedCmdMax(const plat::TStringList& params);
    int32_t ChgFormedCmdMax(const plat::TStringList& params);
    int32_t SetForcedWeather(const plat::TStringList& params);
    int32_t SetPrisonersRegion(const plat::TStringList& params);
    int32_t SetSatellite(const plat::TStringList& params);
    int32_t LockShortcut(const plat::TStringList& params);
    int32_t AlterComponent(const plat::TStringList& params);
    int32_t SetModelImage(const plat::TStringList& params);
    int32_t SetStartScripts(const plat::TStringList& params);
    int32_t SetCSNoCrossing(const plat::TStringList& params);
    int32_t SetCustomMM(const plat::TStringList& params);
    int32_t AddDynGraphic(const plat::TStringList& params);
    int32_t RemDynGraphic(const plat::TStringList& params);

private:
    void addNativeTagCopies();
    // A faction-value condition's texts and value.
    struct TFactionValueEval {
        std::string Syntax, NoFaction, AgainstLabel, AgainstWord, ResultLabel, ValueLabel;
        std::function<int32_t(TFaction&)> Value;
    };
    int32_t evalFactionValue(const plat::TStringList& params, const TFactionValueEval& member,
                             int32_t valueIndex, int32_t extraErrors = 0);
    int32_t evalRegionValue(const plat::TStringList& params, int32_t count,
                            const std::string& keyword, const std::string& syntax,
                            const std::string& label, int32_t (*value)(const TRegion&, TGameSim*));
    int32_t evalPopulation(const plat::TStringList& params, const std::string& what,
                           int32_t TRegionCmn::*field, int32_t (TFaction::*average)(int32_t));
    void prepareLines(bool triggered);
    // `split`: the parameters split already (nullptr: split here when a
    // handler runs).
    int32_t dispatchRow(int32_t rowIndex, const std::string& paramText,
                        const plat::TStringList* split = nullptr);
    bool expandIncludes(plat::TStringList& gathered, const std::vector<size_t>& includeAt,
                        int64_t otherBytes);
    void walkLines();
    void frameAndSaveReport(const std::string& reportName);
    // Where the prepared lines came from (Files[0]: the script's own file,
    // "" when the lines were not loaded from one), and the include lines
    // the preparation refused; rebuilt by each preparation.
    TIncludeTrace source_;
    // The file the next run's lines were loaded from, and the index in it
    // of their first line (an event copied out of an event file).
    std::string scriptFile_;
    int32_t scriptFirstLine_ = 0;
    // The prepared line that opened the current event.
    int32_t eventStartLine_ = -1;
    // The event record StartEvent found (nullptr: none), in which list and
    // on which line; taken by the event's next line alone, and forgotten
    // before any hook runs.
    struct TStartedState {
        const TEventStates* States = nullptr;
        TEventState* State = nullptr;
        int32_t Line = -2;
    };
    TStartedState startedState_;
    // "File: <file> Line: <n>" of a prepared line (n counted from 1, as an
    // editor shows it).
    std::string originText(int32_t preparedLine) const;
    // A mistake of the script's author: a counted error line of the report
    // (unless `reported`: the handler wrote and counted it) and one line in
    // the main log naming the file and the line it stands on.
    void authorMistake(int32_t preparedLine, const std::string& text, bool reported = false);
    // The mistakes found before the walk: include lines refused, the alias
    // files' mistakes (full runs), each a counted error.
    void reportPreparationMistakes(bool triggered);
    bool includeLimitReached_ = false;
    void saveReport();
    // "Line <n>: " for the current line, which opens every report line.
    std::string reportLineStart() const { return "Line " + std::to_string(CurrentLine) + ": "; }
    // One report line: its opening and then what `write` appends, written
    // straight into the report; the report is saved when the text after the
    // opening holds "=>".
    template <class Write>
    void addReportLine(Write&& write) {
        size_t startSize = 0;
        const std::string_view line = ReportLines.Build([&](std::string& out) {
            const size_t from = out.size();
            appendReportLineStart(out);
            startSize = out.size() - from;
            write(out);
        });
        noteReportLine(line, startSize);
    }
    // Appends reportLineStart() to `out`.
    void appendReportLineStart(std::string& out) const;
    // Writes it at `out`, which has room for ReportLineStartRoom
    // characters; the end of what it wrote.
    static constexpr size_t ReportLineStartRoom = 32;
    char* writeReportLineStart(char* out) const;
    // Saves the report when `line`, read from `textStart`, is an error.
    void noteReportLine(std::string_view line, size_t textStart);
    // The script lines are prepared already (a batch's prepared event): the
    // next run walks them as they are.
    bool linesPrepared_ = false;

public:
    // A prepared line split once: its keyword, its parameter text, the
    // parameters split as a handler takes them, and its row in the keyword
    // table (-2: none).
    struct TSplitLine {
        std::string Keyword;
        std::string Params;
        plat::TStringList Split;
        int32_t Row = -2;
    };
    static std::vector<TSplitLine> SplitPreparedLines(const std::vector<std::string>& lines);

private:
    // The prepared lines already split (a batch's prepared event), for the
    // next run only; null: each line is split as it is walked.
    const std::vector<TSplitLine>* splitLines_ = nullptr;
    // The parameters of the line being dispatched, split into strings kept
    // from line to line; busy while its handler runs, so a line dispatched
    // from inside a handler splits into a list of its own.
    plat::TStringList lineParams_;
    bool lineParamsBusy_ = false;
    // The report framed by the head and tail lines, in place of what the
    // run saved so far.
    void writeWholeReport(const std::array<std::string_view, 2>& head,
                          const std::array<std::string_view, 4>& tail);
    // Report lines already in the run's file (-1: nothing saved this run):
    // each save appends what is new, so the file holds the same text at
    // every save point without being rewritten.
    int32_t savedLines_ = -1;
    // The run's error count.
    int32_t errors_ = 0;

    TRegion* selectedRegion_ = nullptr;
    // Where this run saves (each run its own file).
    std::string runReportFile_;
    // Its path on disk, found at the run's first save ("" until then).
    std::string runReportPath_;
    // The run's file kept open between its saves (closed with the whole
    // report at the run's end): a run with thousands of error lines saves
    // at each of them.
    plat::TAppendFile runReportAppend_;
    // SelectSubUnits' walk of every group's elements, kept between calls
    // (empty outside one): a whole-map selection lists tens of thousands.
    std::vector<std::pair<TGroup*, TSubUnit*>> subUnitWalk_;
    // Special commitments of ApplyCreateUnit; the errors.
    int32_t commitGHQGroup(TUnit& unit, bool& stop);
    int32_t commitHQGroup(bool& stop);
    int32_t commitRecombination(TUnit& unit, bool& stop);
    // Names looked up by a view (a trimmed parameter) with no copy.
    struct TNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };
    template <class T>
    using TByName = std::unordered_map<std::string, std::vector<std::pair<TFaction*, T*>>,
                                       TNameHash, std::equal_to<>>;
    // Trimmed unique name -> its units: faction by faction in the factions'
    // order, each faction's in its own (records, groups, units). Empty when
    // dropped.
    TByName<TUnit> uniqueIndex_;
    // Trimmed element name -> the first element of the name in each
    // faction, in the order of the faction's groups (the look-up's fallback
    // when no unit bears the name), factions in their order; built when
    // first asked, dropped with the units' index.
    TByName<TSubUnit> subUnitIndex_;
    // The factions the index walked.
    std::unordered_set<const TFaction*> uniqueIndexFactions_;
    bool uniqueIndexBuilt_ = false;
    bool subUnitIndexBuilt_ = false;
    void buildUniqueIndex();
    void buildSubUnitIndex();
    // The units of the name, faction by faction (null: none).
    const std::vector<std::pair<TFaction*, TUnit*>>* unitsNamed(std::string_view name);
    // The elements of the name, first of each faction (null: none).
    const std::vector<std::pair<TFaction*, TSubUnit*>>* subUnitsNamed(std::string_view name);
    // The faction's first element of the name, as TFaction::GetSubUnitByName
    // finds it, from the entries subUnitsNamed gave; null when none.
    TSubUnit* subUnitIn(const TFaction& faction, std::string_view name,
                        const std::vector<std::pair<TFaction*, TSubUnit*>>* hits) const;
    // Words filled by the last SplitWords: a reset clears these alone (an
    // engine lent run after run would otherwise clear 128 strings a run).
    int32_t wordsHeld_ = 0;
    void clearWords();
    // Index from a bind's name to its first bind.
    std::unordered_map<std::string, int32_t> bindIndex_;
};

// The game's long-lived engine, made on first use; it lives as long as the
// game object.
TScriptEngine& GameScriptEngine(TGameSim& game);

// The region's name for report lines; empty for none.
std::string ScriptRegionName(const TRegion* region);

// A report file name made of data (a faction tag and a definition's
// name): separators and leading dots become "_", so it stays in its folder.
std::string ScriptReportFileName(const std::string& text);
// The same, made of the text in place from `from` on (the text before it,
// a folder, left as it is).
void MakeScriptReportFileName(std::string& text, size_t from = 0);

// Forgets the event files read for triggered events (each is otherwise
// read again only when its size or time changes).
void ClearEventFileCache();

// While a batch of reports is open (they nest) every run's report is kept
// in memory; the outermost close writes each file once, with the text its
// last run left.
void OpenReportBatch();
void CloseReportBatch();

// Called with every engine's keyword before its handler runs, beside the
// engine's own OnHandler (tests act inside triggered runs with it); empty
// in the game.
std::function<void(TScriptEngine&, const TKeywordRow&)>& ScriptDispatchHook();

// Fills the definitions' script service (gamedb/UScriptService.h) with
// this engine; the start-up calls it.
void InstallScriptService();
