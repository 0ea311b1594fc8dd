// The game object: the one process-wide owner of the game model. Every
// subsystem reaches the model through it.
//
// The definition lists belong to the game database (gamedb/UGameDB.h);
// `BuildModel` creates those the game object's creation makes, beside the
// model, in the order that creation fixes; a bare object (tests) creates
// none. Add further fields as plain members beside the others, each with
// its owning type (forward-declared here, headers included by UGameSim.cpp).
//
// The game text (UGameSimText.cpp) reads a whole game into fresh model
// objects and swaps them in only once the read is complete: a text that
// fails leaves the game, and every process-wide value the reader touched,
// as it was.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "world/URegionBoxGrid.h"

struct TGlobVar;
class TFactions;
class TForceLinkHolder;
class TWeather;
class TRegionCmns;
class TRegionCmn;
class TRegion;
class TMapAleas;
class TFaction;
class TGroup;
class TUnit;
class TSubUnit;
class TGameTextLines;
class TStructure;
class TModel;
class TDiploObjectList;
class TTreatyMatrix;
class TIntSymMatrix;
class TEventStates;
class TEcoModule;
class TAirModule;
class TColonialModule;
class TDiplomacy;
class TRgnDecisionDef;
class TGameEvent;
class TBattleSummary;
class TStructures;
class TUnitDef;
struct TScenInfos;
struct TSettings;
namespace plat {
class TFileSink;
class TStringList;
class TTextWriter;
}  // namespace plat
class THost;
class TReplay;
class TBattleSummary;

// What the files written for one turn share, each part written once and
// copied into every file: the blocks of the groups and of the factions'
// region records (as nested in a faction block), the region and weather
// blocks, and which factions' derived texts were refreshed. It lives for
// one write of the turn's files, during which no object is added or
// removed, so the objects themselves are its keys.
struct TGameTextShare {
    std::unordered_map<const void*, std::string> Blocks;
    std::unordered_set<const void*> Prepared;
    // The region and weather blocks, in pieces of about PieceSize bytes
    // (cut after a region): they are written after the other blocks have
    // taken the heap's free room in small pieces, and one text of their
    // whole size (2 MB on a large map) would grow the heap instead.
    std::vector<std::string> RegionsAndWeather;
    size_t PieceSize = 64 * 1024;
    bool HaveRegions = false;
    // The buffer each file of the turn passes through on its way to the
    // disk (an archive's whole text), kept for the next file.
    std::string Text;
    // Where each block is written before it is kept, its room kept for
    // the next one.
    std::string Scratch;
    // Whether each region (by UID) is a sea region of the world market,
    // where every file shows every group: asked for each group in each
    // file, so read once from the map (empty until then).
    std::vector<uint8_t> MarketRegions;
    // The text of one object's block, written by `write` the first time.
    template <class Write>
    const std::string* Block(const void* key, Write&& write) {
        auto it = Blocks.find(key);
        if (it != Blocks.end()) return &it->second;
        Scratch.clear();
        if (!write(Scratch)) return nullptr;
        // Kept for the whole turn, so without room to grow: a block grown
        // in its own string would leave every size it passed through
        // behind in the heap.
        return &Blocks.emplace(key, std::string(Scratch)).first->second;
    }
};

// One of the turn's files written side by side (TGameSim::SerializeTexts).
struct TGameFileOut {
    // Whose turn file; nullptr: the host file.
    TFaction* Viewer = nullptr;
    // Where its bytes go.
    plat::TFileSink* Sink = nullptr;
};

// A game text taken in chunks (a file read through a small buffer) and
// kept in pieces that TGameSim::UnSerializeTextPieces reads as the text
// they make: whole lines, each top-level block within one piece, a new
// piece begun at a block's opening line once the current one holds
// `minPiece` bytes. No piece is much larger than the largest block, so a
// large text never needs room of its whole size in a heap whose free room
// lies in smaller holes.
class TGameTextPieces {
public:
    static constexpr size_t MinPiece = 64 * 1024;
    explicit TGameTextPieces(size_t minPiece = MinPiece) : minPiece_(minPiece) {}
    void Add(std::string_view chunk);
    // Ends the text (its last line may have no line end).
    void Finish();
    std::vector<std::string> Pieces;

private:
    void endLine(std::string_view lineEnd);
    size_t minPiece_;
    std::string line_;
    bool pendingCR_ = false;
    int headerLeft_ = -1;  // the header's lines still to come (-1: not counted yet)
    int openKind_ = -1;    // the kind of the block open, as the reader pairs tags
};

// The custom minimap of a scenario: picture, scale in hundredths, start.
struct TCustomMM {
    std::string Name;
    int32_t Scale = 100;
    int32_t X = 0;
    int32_t Y = 0;
};

// The part of the map a scenario plays on.
struct TMapLimit {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TMapLimit&, const TMapLimit&) = default;
};

// The values a game keeps on its header lines, and the calendar the model
// reads. Held apart so that a failed read can put them back whole.
struct TGameHeader {
    // The current turn (CurrentTurn in the game text), the turn the running
    // game left its scenario at (StartTurn), the last turn. The turns a
    // year and the days a turn are the calendar's (Calendar()).
    int32_t Turn = 1;
    int32_t FirstTurn = 1;
    // The game's last turn; the victory test runs from it on.
    int32_t LastTurn = 0;
    int32_t GameSeed = 0;
    std::string GameName;
    // Full path of the file in use.
    std::string GameFile;
    // 0 a new game from a scenario, 1 the host reloading a turn, 2 a saved
    // game or a replay.
    int32_t FileMode = 0;
    std::string ScenName, ScenText, Side1Tags, Side2Tags;
    bool IsTutorial = false;
    std::string ScenFavored, ScenBGround1, ScenBGround2;
    std::string FileVersionText;
    TMapLimit MapLimit;
    // Set when the map limit is the whole map (none read from the file).
    bool WholeMap = true;
    std::string LoadingText;
    std::string ScenImageBox;
    TCustomMM CustomMM;
    // Kept as read and written back unchanged: the window registry has no
    // owner in a headless run, and refreshing it from nothing would lose
    // the scenario's data.
    std::string ForcedComponents = "NULL";
    // The function keys F1 to F12 (index 0 to 11) a script has locked; the
    // front end's key handler ignores a locked key. Saved in the header as
    // the key codes 112 to 123, each followed by "|".
    std::array<bool, 12> LockedKeys{};
    // Clears every lock, then locks each key code of the "|"-separated
    // text; a code outside 112 to 123 is logged and ignored.
    void InjectLockedKeys(const std::string& text);
    // "NoLockedKeys" when none is locked.
    std::string LockedKeysToText() const;
    // Key 1 to 12; false for any other.
    bool IsKeyLocked(int32_t functionKey) const;
    void SetKeyLocked(int32_t functionKey, bool locked);
    void ResetLockedKeys() { LockedKeys.fill(false); }
    // Pairs of an event file and an event, each followed by "|": the
    // events a new game from the scenario triggers.
    std::string StartScripts;
    // Set by the script command "ScenDuration"; not saved.
    std::string ScenDuration;
    // The global supply production and consumption modifiers (per cent).
    int32_t GlobSupplyProdMod = 100;
    int32_t GlobSupplyConsMod = 100;
    // Region pairs of the links shown on the map (written, never read).
    TDoubleList RegionLinkPairs;
};

// A run of system UIDs bound once for a repeated interface element: entry i
// is drawn with UIDs[i]. The UIDs are made one after the other, every
// `Stride`-th one belonging to this run (two runs made in turn have a
// stride of 2), so a UID's position is a subtraction; the entry itself
// confirms it, so an entry left at -1 (no UID left) is never found.
struct TSysUIDRun {
    std::vector<int32_t> UIDs;
    int32_t Stride = 1;
    int32_t Count() const { return static_cast<int32_t>(UIDs.size()); }
    int32_t operator[](int32_t i) const {
        return i >= 0 && i < Count() ? UIDs[static_cast<size_t>(i)] : -1;
    }
    int32_t IndexOf(int32_t uid) const {
        if (UIDs.empty() || uid < 0 || UIDs.front() < 0) return -1;
        const int64_t d = static_cast<int64_t>(uid) - UIDs.front();
        if (d < 0 || d % Stride != 0) return -1;
        const int64_t i = d / Stride;
        return i < Count() && UIDs[static_cast<size_t>(i)] == uid ? static_cast<int32_t>(i) : -1;
    }
};

// A display element of the map or of a panel, as a press or a drop hands it
// over: the UID of what it shows, its tag, parent and super-parent (whose
// meaning the tag decides) and its picture.
struct TGameMapElt {
    int32_t UID = -1;
    std::string Tag;
    int32_t Parent = -1;
    int32_t SuperParent = -1;
    std::string BmpID;
};

// What an order-of-battle text describes: an element, a model, a unit or a
// stack. An empty object (or a null pointer) is refused with a log line.
using TTOEObject =
    std::variant<std::monostate, const TSubUnit*, const TModel*, const TUnit*, const TGroup*>;

// The UID of the main map screen where no screen binds one: background
// hosting, the tools and the tests. Groups on the main map carry it as
// their game space.
inline constexpr int32_t MainMapScreenUID = 50001;

class TGameSim : public TGameHeader {
public:
    TGameSim();
    ~TGameSim();
    TGameSim(const TGameSim&) = delete;
    TGameSim& operator=(const TGameSim&) = delete;

    // Creates the model from the module: the merchandises, the unit models
    // and unit types, the faction list, the weather, the remaining
    // definition lists (all in the game database), the region states, the
    // modules and the active map hazards, in that order, then the map
    // limit and the reset of the interface state. Each list logs its own
    // failures.
    // Unless in background hosting or told not to (`bindInterface`: the
    // tools, which draw nothing), the interface's UIDs are bound after the
    // definition lists and the pictures measured after the modules.
    void BuildModel(const TGlobVar& folders, bool bindInterface = true);

    // Who keeps links to this game's forces across operations that can
    // free them (the script engines); declared before the forces' owners so
    // that it outlives them.
    std::vector<TForceLinkHolder*> ForceLinkHolders;
    // The game model: the factions (owning their forces), the region
    // records (listing the groups that stand in each region), the weather
    // and the active map hazards.
    std::unique_ptr<TRegionCmns> RegionCmns;
    std::unique_ptr<TFactions> Factions;
    std::unique_ptr<TWeather> Weather;
    std::unique_ptr<TMapAleas> MapAleas;
    // Notable combat events for the battle presentation: a code and
    // "round|faction|element", each code once.
    TMixedDoubleList CombatHighlights;
    // The run records of the script events, saved with whole games.
    std::unique_ptr<TEventStates> EventStates;
    // The long-lived script engine, which lives as long as the game: the
    // scripts layer fills the slot on first use (this layer cannot name the
    // engine). Freed first, before the model it points into.
    struct TScriptSlot {
        virtual ~TScriptSlot() = default;
    };
    std::unique_ptr<TScriptSlot> ScriptSlot;

    // The modules of the game: world market, air warfare, colonial areas,
    // diplomacy model.
    std::unique_ptr<TEcoModule> EcoModule;
    std::unique_ptr<TAirModule> AirModule;
    std::unique_ptr<TColonialModule> ColonialModule;
    std::unique_ptr<TDiplomacy> Diplomacy;

    // Diplomacy: the relation matrix (faction UIDs, -999 for a pair
    // without value), the treaty matrix and the global list of diplomatic
    // objects in effect. Created by the constructor, with an empty option
    // list in the game database, so that a bare game answers relation
    // questions.
    std::unique_ptr<TIntSymMatrix> RelationMatrix;
    std::unique_ptr<TTreatyMatrix> TreatyMatrix;
    std::unique_ptr<TDiploObjectList> DiploObjects;
    // Gives a faction its row in the relation and treaty matrices (while
    // "rulDiplomacyMode" is above 0).
    void AddFactionToMatrices(int32_t uid);

    // --- Lifecycle
    // Empties the game: the factions go, the game UIDs start again at
    // 1,000,001, the region states are recomputed and the interface state
    // reset. Definitions, modules, matrices, event states and header values
    // stay until the next read replaces them.
    void Flush();
    // Resets the selection and the interface state.
    void ResetVariables();
    // A new faction of the first definition with that tag (upper-cased);
    // false when the tag is in play already or no definition carries it.
    bool CreateFactionByTag(const std::string& tag);
    // Recomputes the player faction's rights, links, economy summaries and
    // balance (nothing without a player faction).
    void UpdatePlayerBalances();

    // --- Derived map data
    // Recomputes the region records: the base updates for the group and
    // full kinds (4, 16), the blockade updates for the full kind; then the
    // player's production summaries and every faction's fog-of-war
    // abilities; with "FullDebug" the duplicate-UID checks.
    void CalcRegionCommons(int32_t code);
    // The regions whose rectangle meets the map view of a window (none
    // without one), found through VisibleRegionIndex.
    void CalcVisibleRegions(bool force);
    // The commerce-warfare zones, the coastal waters of harbours and the
    // air-base markers of the player's regions.
    void CalcUserInterfaceLookups();

    // --- Game text (UGameSimText.cpp)
    // Writes the whole game (no faction: host files, scenarios) or the turn
    // file of one faction into the emptied list. False (logged, the list
    // left empty) when any block's writer failed.
    bool Serialize(plat::TStringList& list, TFaction* faction = nullptr);
    // The same text as one buffer (lines ended by CR LF): the emptied
    // `out`. With a share, what the files of one turn have in common is
    // written once and copied. With a sink, the text goes to it as it is
    // written and `out` is only the buffer on the way (false also when
    // the sink failed).
    bool SerializeText(std::string& out, TFaction* faction = nullptr,
                       TGameTextShare* share = nullptr, plat::TFileSink* sink = nullptr);
    // Several files of one turn at once (the host file and the turn files),
    // faction by faction: each faction's blocks are made once for all the
    // files and dropped once all have them, so that the turn's files never
    // hold more than one faction's blocks (a text of every group of the
    // game would be as large as the host file). `select` is called with a
    // file's viewer before anything of that file is written (the host sets
    // whose file it writes). On a failure, `failedFile` is the file whose
    // block or sink failed; the files are then not the game.
    enum class TFilesWritten { Ok, BlockFailed, FileFailed };
    TFilesWritten SerializeTexts(std::vector<TGameFileOut>& files, TGameTextShare& share,
                                 const std::function<void(const TFaction*)>& select,
                                 size_t& failedFile);
    // Writes a faction's block in place of the faction's own writer (tests
    // force failures); empty: the faction's writer.
    std::function<bool(TFaction&, plat::TStringList&)> FactionBlockWriter;
    // Rebuilds the game from a text. The game is replaced only when the
    // whole text read; otherwise the game and every process-wide value the
    // reader changed stay as they were. `source` names the text in the log.
    bool UnSerialize(plat::TStringList& list, const std::string& source = {});
    // The same from the file's bytes (lines ended by CR LF, LF or CR).
    // Without `keepPrevious` the game in memory is freed before the blocks
    // are read (the two are never held together): a text that fails there
    // leaves no game loaded (one refused at its header or closing tag
    // leaves the game as it was).
    bool UnSerializeText(const std::string& text, const std::string& source = {},
                         bool keepPrevious = true);
    // The same from a text in pieces (TGameTextPieces), read as the text
    // they make.
    bool UnSerializeTextPieces(const std::vector<std::string>& pieces,
                               const std::string& source = {}, bool keepPrevious = true);
    // Frees the game in memory and leaves the empty game a read starts
    // from: no factions, fresh region records, matrices and states, game
    // UIDs from 1,000,001. What a read without `keepPrevious` does first,
    // on its own so that its cost can be told apart from reading.
    void FreeGame();
    // Derived state after a load; false when it failed.
    bool FinalizeLoading();
    // The game rules line (49 fields) from the settings, and back.
    void WriteRulesLine(std::string& line);
    void ReadRulesLine(const std::string& line);

    // The header summary of a file or a text for the file picker.
    bool ReadScenInfosFromFile(const std::string& path, TScenInfos& infos);
    static bool ReadScenInfos(const plat::TStringList& text, TScenInfos& infos);
    // Probes on a file (unzipped when needed, except the scenario probes)
    // and on a loaded text. The file probes answer from the game-file
    // cache (game/UGameFileCache.h): a file is read once per version.
    bool IsValidGameFile(const std::string& path);
    bool IsAiFile(const std::string& path);
    bool IsTutorialScenario(const std::string& path);
    bool IsLongScenario(const std::string& path);
    bool IsShortScenario(const std::string& path);
    static bool IsTutorialText(const plat::TStringList& text);
    static bool IsLongText(const plat::TStringList& text);
    static bool IsShortText(const plat::TStringList& text);
    // What the file listings judge a game text by. Only the header and the
    // faction blocks' first lines are split into lines: a listing of many
    // large files reads no more than that of each.
    struct TGameTextPeek {
        // Lines 0 to 50 (fewer in a shorter text).
        plat::TStringList Head;
        // More than 100 lines.
        bool Valid = false;
        // The faction whose UID line 1 names is played by the computer, or
        // the text holds no faction block of that UID.
        bool AI = true;
    };
    static void PeekGameText(std::string_view text, TGameTextPeek& peek);
    // Line 1 as an integer; INT32_MIN when it is no number.
    static int32_t GetFileFactionUID(const plat::TStringList& text);
    // The faction of a three-character tag; none for any other length.
    TFaction* FindFactionByTag(const std::string& tag) const;

    // --- Flows (UGameSimFlows.cpp)
    // Loads a saved game (zipped or plain) and the player's order file of
    // the turn when there is one. True when a game with a player faction
    // was loaded; "LastPlayedGame" is written only then.
    bool OnLoadGame_FilePicked(const std::string& path);
    // Why the last game text read or load failed, for the player's status
    // line (the main log has the detail).
    enum class TLoadFailure : uint8_t { None, TooLarge, Damaged, NotAGame };
    TLoadFailure LoadFailure = TLoadFailure::None;
    // Notes why a game file was not read (LoadTextFromArchive's refusal).
    void NoteReadRefusal(const std::string& refusal);
    // The status line of a game the player chose that did not load
    // ("strGUINS_GameNotLoaded", with the file's name and the reason).
    void ShowGameNotLoaded(const std::string& path);
    // Reads the player's order file of the current turn into the player
    // faction; the faction changes only when the whole block read. A file
    // that ReadOrderText refuses is logged and changes nothing: the turn
    // file's state stands as the player's orders.
    bool LoadOrderFile(const std::string& path);
    // Set by LoadOrderFile when an order file was there but refused, with
    // the file's path (the host, reading the same file, says it no more).
    bool OrderFileRefused = false;
    std::string RefusedOrderFile;
    // Reads an order file a player sent for the faction and judges it
    // without logging: within the size limit of a player's file, of this
    // turn, the faction's own block (its UID, and its password when the
    // game's own text 30 of the faction holds one) and a block that reads
    // whole. False with the reason when refused; text then is empty.
    // Hosted in the background, the verdict LoadOrderFile gave on the
    // hosted player's file serves the host's judgement of it once, without
    // reading the file again, while everything it was judged by holds: the
    // file as it was (size and time), the turn, the faction's UID, its
    // password and whether it has stacks.
    bool ReadOrderText(const std::string& path, const TFaction& faction, plat::TStringList& text,
                       std::string& reason);

    // --- Accessors, map operations, turn rules
    void SetDraggedElt(int32_t uid) {
        if (DraggedEltUID != uid) DraggedEltUID = uid;
    }
    TGroup* GetSelGroup() const { return SelGroup; }
    TStructure* GetSelStructure() const { return SelStructure; }
    void SetSelStructure(TStructure* s) {
        if (SelStructure != s) SelStructure = s;
    }
    void ClearSelStructure() { SelStructure = nullptr; }
    TRegionCmn* GetSelRegion() const { return SelRegion; }
    void SetSelRegion(TRegionCmn* r) {
        if (SelRegion != r) SelRegion = r;
    }
    const TRgnDecisionDef* GetSelDecision() const { return SelDecision; }
    void SetSelDecision(const TRgnDecisionDef* d) {
        if (SelDecision != d) SelDecision = d;
    }
    void SetFileMode(int32_t mode) {
        if (FileMode != mode) FileMode = mode;
    }
    static void SnapToGrid(int32_t& x, int32_t& y);
    // The distance of two points snapped to the grid, truncated.
    static int32_t GetGridDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    static bool IsInsideMap(int32_t x, int32_t y);
    bool IsRegionVisible(int32_t regionUID) const;
    // Whether the region's drawing box meets the window's map view (the
    // test the list of regions in view is made with); false without a
    // window or a region of the UID.
    bool IsRegionInView(int32_t regionUID) const;
    // The first structure of the UID in the records of the regions in
    // view, in their order; nullptr when none.
    TStructure* FindVisibleStructure(int32_t uid) const;
    // The picture style of a terrain type in image names: 2 for the types
    // 0 and 31, 3 for 5 to 8, 16 and 32, 1 for every other.
    static int32_t GetTerrainStyle(int32_t terrainType);
    // 4 when the game is over (turn past the last + 1, or a faction's end
    // flag), else 0.
    int32_t GetEndOfGameCode() const;
    bool IsProductionTurn() const;

    // --- The levers the player switches to (UGameSimSwitches.cpp): the
    // military map, and the economy and diplomacy views, which drop the
    // selected stack first.
    void SwitchMilitary();
    void SwitchEconomy();
    void SwitchDiplomacy();

    // --- Editor map edits (UGameSimEditor.cpp): the region under the mouse
    // (CurRegion) changed by the editing keys, each change written into the
    // region's definition file at once. Key codes 98, 100, 102 and 104
    // (numpad 2, 4, 6, 8) move down, left, right and up; others nothing.
    // An index outside the region's list does nothing.
    void NudgeRegionCoordinate(int32_t index, int32_t keyCode);
    void NudgeDoodad(int32_t index, int32_t keyCode);
    // Moves a dynamic graphic of the region's record by one (in memory).
    void NudgeDynGx(int32_t index, int32_t keyCode);
    void SetSprFacing(int32_t facing);

    // --- Messages and the options window (UGameSimMessages.cpp,
    // UGameSimOptions.cpp)
    // The colour of a message line: red (255, 0, 0, 255) for a message that
    // opens (detail flag 2), black otherwise.
    static uint32_t GetMessageColor(const TGameEvent& message);
    // Opens the window of a message's details, by its type; nothing while a
    // modal dialog is shown, during the first day a turn is resolved, or
    // for a message without details. Failures are logged and counted.
    void OnMessageDoubleClic(const TGameEvent& message);
    // Once a frame while TurnStartPending is set: while a turn is resolved
    // with "PauseAfterBattle" on, the next battle message opens (one a
    // frame, in order; a failure switches the pause off for the run); at
    // the start of a turn a first message of score or tutor opens.
    void CheckForAutoPopUpMessage();
    // A click on one of the options window's twelve rows: the row's option
    // of the tab shown takes its next value, applied at once where the
    // program needs it and written alone into its option file. Any other
    // UID, or a row the tab does not use, changes nothing.
    void OnOptionClick(int32_t uid);
    // "ThirdLanguage" names a third language only as a language number (0
    // or more): -1, and any other negative value, offers none. The options
    // window's language row, which the screen draws and the click handler
    // counts alike, shows only then and outside language 4.
    static bool HasThirdLanguage(const TSettings& s);
    static bool OptionsLanguageRow(const TSettings& s);
    // The options of the game-rules tab, in the order the window draws
    // them; RuleOptionRows holds the row each was last drawn at (-1 not
    // drawn), renewed by the window each time it draws that tab.
    enum TRuleOption : int32_t {
        roFoWActivated,
        roActivationLevel,
        roDelayedCommit,
        roRandomGenerals,
        roForeignEntry,
        roOMBHandling,
        roHardAttrition,
        roUIExtForcePool,
        roUIExtStrucPool,
        roUIExtSOI,
        roUIExtClaims,
        RuleOptionCount
    };
    std::array<int32_t, RuleOptionCount> RuleOptionRows = [] {
        std::array<int32_t, RuleOptionCount> rows{};
        rows.fill(-1);
        return rows;
    }();
    // The next message the automatic opening of battle messages examines;
    // -1 off.
    int32_t AutoPopUpIndex = -1;
    // A copy of the message last opened (none before), and the battle
    // summary of the battle message last opened: the report windows show
    // these, never the faction's own summary, which the battle engine
    // fills while a battle is fought.
    std::shared_ptr<const TGameEvent> SelMessage;
    std::shared_ptr<const TBattleSummary> MessageBattleSummary;
    // The tick at which a message's sound paused the music (0 none).
    uint32_t MusicPausedAt = 0;
    // The failures of the message flows logged so far: the first five are
    // reports, the rest errors.
    int32_t ErrorCount = 0;
    // Called at each numbered step of the message flows (tests raise a
    // failure there); empty in play.
    std::function<void(int32_t step)> MessageStepProbe;

    // --- The shares of the standing sell proposals and buy requests the
    // balance forecast counts as traded: the ministry of industry's two
    // percentages, as the window registry copies them from the ministry
    // window when it makes it (and the window whenever the player changes
    // them).
    int32_t TransactionSellPercent = 100, TransactionBuyPercent = 100;

    // --- The turn the console forces (`ForcedTurn`) stands in `Turn` at
    // once, but the game's files stay of the turn it replaced: the host
    // matches its file and the player's missing orders against that.
    // The turn replaced while a forced turn stands (0 none).
    int32_t UnforcedTurn = 0;
    int32_t FilesTurn() const { return ForcedTurn != 0 && UnforcedTurn != 0 ? UnforcedTurn : Turn; }
    // Forces the turn, remembering the one replaced (the first, when
    // forced twice before a resolution).
    void ForceTurn(int32_t turn) {
        if (ForcedTurn == 0) UnforcedTurn = Turn;
        Turn = ForcedTurn = turn;
    }
    // Drops it: its game was replaced or flushed, or the host applied it.
    void ClearForcedTurn() { ForcedTurn = UnforcedTurn = 0; }

    // --- Small display services
    // The cursor of a window while the game loads, through the view
    // service (game/UViewService.h): nothing without a window.
    void PushCursor(const std::string& cursor);
    void PopCursor(bool first);
    void RebuildDecisionTexts();
    int32_t GetRegionDecisionCount(int32_t region) const;
    void GetRegionDecision(int32_t region, int32_t n, int32_t& decision, TFaction*& faction) const;

    // --- The player's map input, as the window's data parser hands it over
    // (the click dispatch, the yes/no dialog's OK and the end of the program
    // drive the front end: shell/UGameSimFlows.h).
    // Whether the element may be selected (UGameSimSelection.cpp); in the
    // editor or with every faction played by the computer a refusal is
    // overridden, said on the status line.
    bool CanSelectGameElt(const TGameMapElt& elt);
    // Selects what the element shows; the UID that becomes the drag
    // candidate (the element's, or the selected group's for a group).
    int32_t SelectGameElt(const TGameMapElt& elt);
    // Drag and drop of map and panel elements (UGameSimDrops.cpp): stacks,
    // units of a stack of several, and the panels' rows; a drop dispatches
    // by the dragged element's tag.
    bool CanDragGameElt(const TGameMapElt& elt) const;
    bool DropGameObject(const TGameMapElt& dragged, const TGameMapElt& target);
    // The UID's index in one of the four UID runs of the panels' rows (the
    // rows, their work and two upgrade buttons), -1 when absent.
    int32_t IndexOfPanelUID(int32_t uid) const;

    // --- What the click dispatch keeps of the interface
    // (shell/UGameSimDispatch.cpp) and what the view export draws from it.
    // The single buttons' places in SingleSlotUIDs.
    enum TSingleSlot : int32_t {
        slotCommercialLever = 0,
        slotSeaTradeBox = 1,
        slotColonialLever = 2,
        slotYesNoOK = 3,
        slotStringEditOK = 4,
        slotGoToCapital = 5,
    };
    // The three scrolled lists' positions (never below 0); ScrollBtnUIDs
    // holds each list's minus and plus buttons in turn.
    std::array<int32_t, 3> ListScrollPos{};
    // The current tab of the four rows of ledger tabs; the second and the
    // fourth may have none (-1).
    std::array<int32_t, 4> LedgerTabs{0, -1, 0, -1};
    int32_t StrucViewIndex = 0, LedgerLineIndex = 0;
    // The forces list's sort (100 or -100) and the ledger's scroll position
    // each of its two buttons brings back.
    int32_t ForcesListSort = 100;
    std::array<int32_t, 2> ForcesListScroll{};
    // The battle summary of the replay shown that the battle report shows
    // (owned by the replay, which the turn layer holds: cleared whenever
    // that replay is replaced or dropped).
    const TBattleSummary* ReplaySummary = nullptr;

    // --- Drop orders for stacks and units (UGameSimDrops.cpp). Orders are
    // only recorded on the groups (destination, path, links, special
    // orders); the turn carries them out.
    // The force drop: a stack or the selected units of a stack (split off
    // into a new stack first) dragged onto the map, a structure or another
    // stack; without an element (a click-to-move) the selected stack onto
    // CurRegion. False when the drop was refused outright (the stack
    // cannot enter the destination, a split that may not leave, a failure
    // inside): a split is then undone. The closing steps always run.
    bool UnifiedDrop(const TGameMapElt* dragged, const TGameMapElt* target);
    // The stack panel's split button: the selected units of the unit's
    // stack become a new stack in the region of the record. False when the
    // new stack may not stand there (the split is undone).
    bool UnifiedDropUnits(TUnit* unit, const TRegion* record);
    // A split stack's destination shifted by the unit-drop shift (only with
    // `shift`), snapped to the grid; a moving one loses its ambush and
    // entrench orders.
    void PlaceSplitGroup(TGroup* group, bool shift = true);
    // The sound of a stack's move onto the region: harbour, sea or the
    // stack's own.
    void PlayDropMoveSound(TGroup* group, int32_t regionUID);
    // The selected units back into the source stack and the split stack
    // removed by its faction; `split` is cleared. Nothing without both.
    void UndoUnitSplit(TGroup* source, TGroup*& split);
    // The harbour and sea sounds of a fleet, by the presentation's roll of
    // 1 to 10 (the steam sea sounds take none).
    static std::string GetToHarborSound(bool steam, int32_t roll);
    static std::string GetToSeaSound(bool steam, bool ocean, int32_t roll);
    // Called at each numbered step of a force drop (tests raise a failure
    // there); empty in play.
    std::function<void(int32_t step)> DropStepProbe;
    // The working values of one force drop (groups, faction, regions).
    struct TDropWork;

private:
    // The force drop's steps after the moving group is known; false when
    // it is refused and a split is to be undone.
    bool dropBody(TDropWork& work, const std::vector<TUnit*>& moving, const TGameMapElt* target,
                  int& step);
    // The closing steps of every force drop: a refused split undone, the
    // selection, empty stacks removed, revalidation, the panels and the
    // player's production.
    void closeDrop(TDropWork& work, bool undo, bool updateDest);

public:
    // --- Player, selection and interface state
    // The faction played on this seat (not owned); none in background
    // hosting until a faction is chosen.
    TFaction* PlayerFaction = nullptr;
    // The major factions ranked first and second by victory points.
    TFaction* VPLeader = nullptr;
    TFaction* VPRunnerUp = nullptr;
    TGroup* SelGroup = nullptr;
    TUnit* SelUnit = nullptr;
    // The element the model detail shows, kept as its UID and its
    // faction's and looked up when used: a battle, a merge or a split may
    // free the element while the detail stays open.
    int32_t SelSubUnitUID = -1;
    int32_t SelSubUnitFactionUID = -1;
    TSubUnit* GetSelSubUnit() const;
    void SetSelSubUnit(const TSubUnit* element);
    TStructure* SelStructure = nullptr;
    TRegionCmn* SelRegion = nullptr;
    const TRgnDecisionDef* SelDecision = nullptr;
    int32_t CurRegion = -1;
    // What the view export keeps of the frames: set by the first export;
    // the consecutive frames the mouse has stayed over CurRegion (1 on the
    // first); the releases since the last frame (the data parser sets them,
    // the export clears them; a left release over the map gives an armed
    // PendingClickRegion its region); the UIDs of the groups the map drew
    // this frame, which the minimap draws again.
    bool ViewReady = false;
    int32_t HoverCount = 0;
    bool LeftReleased = false, RightReleased = false;
    std::vector<int32_t> FrameMapGroups;
    int32_t ModalResult = INT32_MIN;
    // The front end shown as the one modal dialog (-1 none); the state set
    // of the window decides which one replaces which.
    int32_t ModalFrontEndUID = -1;
    void SetModalFrontEnd(int32_t uid) { ModalFrontEndUID = uid; }
    // The status line: the message shown (empty: none) and the tick at
    // which its own duration ends; the front end clears it 2000 ms later.
    // StatusPicture goes with it; PhaseText is what the progress line
    // shows while a turn is resolved.
    std::string StatusMessage, StatusPicture, PhaseText;
    uint64_t StatusMessageExpiry = 0;
    // Replaces the message shown: it stays durationMs (negative counts as
    // 0), then the 2000 ms every message stays. Finished text only.
    void SetStatusMessage(const std::string& text, int64_t durationMs);
    // Empties the message (and its picture) once the tick count is more
    // than 2000 ms past its expiry; the front end asks before each frame.
    void ExpireStatusMessage();
    // The options tab shown and the map overlay (0 none, 1 to 20; the land
    // trade box switches to 11 and back): the captions of their buttons are
    // highlighted.
    int32_t OptionsTab = 0;
    int32_t MapFilter = 0;
    // The look of a button this frame (0 pressed, 1 normal, 2 hover, 3
    // disabled, 4 hidden): the front end's rules over its buttons, which
    // read the selection and modes below; normal without a window.
    int32_t GetBtnState(int32_t buttonUID) const;
    int32_t DraggedEltUID = -1, MouseOverUID = -1, PressedUID = -1, DropTargetUID = -1,
            LastClickedUID = -1, LastActionUID = -1;
    bool LeftClicked = false, RightClicked = false;
    // The order waiting for a region pick (0 none, 1 a strategic
    // redeployment, 2 a distant unloading) and the region picked (-999
    // waiting for the click, -1 none).
    int32_t PendingClickKind = 0, PendingClickRegion = -1;
    int32_t MsgCategory = 8;
    TIntList MsgIndexes;
    std::vector<int32_t> MsgUIDs;
    int32_t MapJumpX = -1, MapJumpY = -1;
    // What the renderer's debug box shows besides the frame's figures: the
    // turn resolution's no-resupply marker (dropped by every frame's export)
    // and the map editor's status line (shown while not empty).
    bool NoReSupplyMarker = false;
    std::string MapEditorStatus;
    int32_t SeeAIFiles = 0, SeeTutoFiles = 1;
    int32_t CapitalMarkerUID = -1;
    // The regions in the map view of a window (none without one).
    std::vector<int32_t> VisibleRegions;
    TRegionBoxGrid VisibleRegionIndex;
    std::vector<int32_t> OMBZonesA, OMBZonesB, CoastalWaters;
    std::vector<int32_t> AirBaseMarkers;

    // Run flags.
    bool GameLoaded = false;
    bool Loading = false;
    bool GameRunning = false;
    bool OrdersSaved = false;
    bool TurnStartPending = false;
    // The game-folder tools and the string edit that names their target:
    // the game file of each file-list row, the text of the last validated
    // edit, the row its pending action applies to (-1 the game in use) and
    // the file-list entry last picked.
    static constexpr int32_t FileRowCount = 128;
    std::array<std::string, FileRowCount> FileRowPaths;
    std::string EditText;
    int32_t EditTarget = -1;
    std::string FileListSel;
    // Editor mode: the scenario scripts ran (or were tried) in this run;
    // the next frame switches to the map; the line shown on the map.
    bool ScriptsDone = false;
    bool EnterMapRequest = false;
    std::string MapConsoleText;
    bool MapRefresh1 = false, MapRefresh2 = false, VisibleRegionsChanged = false;
    // The map's border and railway segments are rebuilt when these are set
    // (or the view moved); the map layer clears them once it has. Set when
    // the region owners or the railways may have changed.
    bool BordersChanged = true, RailwaysChanged = true;
    // The region of the battle being fought (-1 none): the map pulses it.
    int32_t BattleRegion = -1;
    // UIDs reserved for the map's clickable pictures: one per dynamic-graphic
    // entry index of a region, one for every animal and one for every
    // sea-trade box. Reserved by the map layer when it first draws (never in
    // background hosting), dropped again with the game's variables.
    std::vector<int32_t> DynGfxUIDs;
    int32_t AnimalUID = -1, SeaTradeBoxUID = -1;
    // Set while a replay is shown, and while the host resolves a turn.
    bool ReplayMode = false;
    bool HostRunning = false;
    // Set while the program resolves a saved game without a window: group
    // names and map labels are not kept up to date then.
    bool BackgroundHost = false;
    // The window's input as its last key or mouse event left it: the
    // shift-state set (bit 0 Shift, 1 Alt, 2 Ctrl, 3 left, 4 right, 5 middle
    // button, 6 double click), the buttons held (bit 0 left, 1 right, 2
    // middle) and the button of the last mouse-down.
    uint8_t ShiftState = 0, ButtonsDown = 0;
    uint8_t LeftPressed = 0, RightPressed = 0;
    // The mouse as the window's data parser reports it: the UID that becomes
    // the dragged element once the mouse has moved far enough (-1 none);
    // whether the mouse presses and releases act at all; the tick of the
    // last release that was not the second of a double click, and the UID
    // released twice within the double-click time (-1 none); the button of
    // the last release (0 left, 1 right, 2 middle); the picture under the
    // cursor and, when a game element is under it, its parents and tag; the
    // frame at which a tooltip was last shown.
    int32_t DragCandidateUID = -1;
    uint8_t InputEnabled = 1;
    int64_t LastClickTick = 0;
    int32_t DoubleClickUID = -1;
    uint8_t MouseButton = 0;
    std::string MouseOverImage = "NothingBitmap.bmp";
    int32_t HoverParentUID = -1, HoverSuperParentUID = -1;
    std::string HoverElementType;
    int32_t TooltipFrame = 0;
    // The game space of the main map: the UID of the main map screen.
    int32_t MainGameSpace = MainMapScreenUID;
    // The width in pixels of the map label of a group's name.
    int32_t LabelWidth = 64;
    // The loyalty rule of the scenario (1 on).
    uint8_t LoyaltyRule = 0;
    // Region pairs (a, b): a can blockade b from a distance.
    std::vector<std::pair<int32_t, int32_t>> DistantBlockades;

    // What the host tells the faction block while it resolves a turn: it is
    // writing the host file; the faction whose turn file is being written
    // (-1 none).
    bool HostWritingHostFile = false;
    int32_t HostCurrentFactionUID = -1;

    // Per region: "faction index|decision UID|" for every active decision.
    std::vector<std::string> RegionDecisionIndex;

    // --- What the player's turn flows keep (host/UGameFlows.h drives them)
    bool InternetGame = false;
    // The player agreed that the computer plays the factions whose orders
    // are missing.
    bool AITakeOverAgreed = false;
    // No faction is played by the computer this game, whatever the
    // settings say. Clear unless a caller sets it: the game file keeps no
    // such field.
    bool NoAI = false;
    // The notice the yes/no dialog shows without buttons (its kind 12).
    std::string DialogMessage;
    // The turn the console forces at the next resolution (0 none).
    int32_t ForcedTurn = 0;
    // The day of the turn the host is resolving (0 outside the days): the
    // day key of the loss records made meanwhile. Never saved.
    int32_t HostDay = 0;
    // The computer player's progress through the faction it plays (0..100,
    // -1 none), for the progress bar.
    int32_t Progress = -1;
    // The caption shown while the player waits: the text, a hint of the
    // window's (its own draw, never the game's dice) when asked, and the
    // suffix. Without a window only the text and the suffix are kept.
    std::string WaitCaption;
    void SetWaitText(const std::string& text, const std::string& suffix, bool pickHint);

    // --- What the user-interface states read and write of the game
    // (UGameSimUIStates.cpp).
    // The unit type chosen for recruitment (-1 none).
    int32_t ChosenUnitType = -1;
    // The map view saved when a text entry opened, as a centring request
    // that gives it back (the map point at the screen's centre, the zoom,
    // spare), and the map's centring target (-1 none).
    std::array<int32_t, 4> SavedMapView{-1, -1, -1, -1};
    std::array<int32_t, 4> MapCenterTarget{-1, -1, -1, -1};
    // The position of the file chosen in the file list, and the UID of the
    // file selected there (-1 none).
    int32_t ChosenFilePos = -1;
    int32_t SelectedFileUID = -1;
    // The replays loaded for the replay mode.
    std::vector<std::string> LoadedReplays;
    // The host's count of long operations running their own frames: the
    // battle report opens during a turn's resolution only inside one.
    int32_t HostBurstCount = 0;
    // Removes the selection: group, units, element and drag
    // (UGameSimSelection.cpp).
    void UnSelectGameElt();
    // SelGroup becomes the group (none clears it): a new group's path costs
    // and caches are recomputed and its first unit selected; the panels
    // follow with "inoUseNewMsgWindows".
    void SetSelGroup(TGroup* group);
    // The position in the file list (FileRows) of the row of that UID; -1
    // for any other UID or a row no file stands in.
    int32_t FilePosOfUID(int32_t uid) const;
    // The path of the file row ModalResult names, for the flow handler
    // (its name heads the lines): "" and a line when nothing was picked or
    // the row holds no file (a list rebuilt since the press).
    std::string PickedFilePath(const char* handler) const;
    // On the ledger's opening: the player faction's maximum replacement
    // table rebuilt, and the force views' unit and group lists marked
    // unbuilt so that each is built with its view's sort and filter.
    void RebuildLedgerLists();
    // The replay's battle summary the report showed is let go.
    void DropBattleSummary();
    // Whether the selected region lies in one of the market's trade areas
    // (false without a selection or a market).
    bool SelRegionInLandTradeArea();
    // Whether the player's faction has an active ally (a military ally).
    bool PlayerHasActiveAlly();
    // The thread timer of the multiplayer status, kept by the front end
    // (reached through the front service): started every "MPCheckDelay" ms,
    // or stopped.
    void SetThreadTimerEnabled(bool enabled);

    // Whether the loaded scenario is a tutorial (kept by the game database,
    // whose decisions read it).
    bool IsTutorialScenario() const;

    // --- Orders dropped from the panels, and the orders finished by a map
    // pick (UGameSimOrders.cpp). None of them spends: each records the
    // order and recomputes the projected balance the next affordability
    // test reads; the turn's merge of orders pays.
    // The rows the old panels show, in order: sample structures (of
    // StrucCatalogue, not owned), unit definition UIDs, region decision
    // UIDs. The panels fill them; a drop's row index reads them.
    std::vector<const TStructure*> StrucPanelList;
    std::vector<int32_t> RecruitList;
    std::vector<int32_t> DecisionList;
    // The recruitment panel's list after its filters, emptied when a
    // recruit changes what may be offered.
    std::vector<int32_t> RecruitListCache;
    // Each takes the dragged row and the thing under the mouse; the target
    // region is CurRegion. True when an order was examined for a region
    // the player knows (the panel may refresh).
    bool DropStructure(const TGameMapElt& dragged, const TGameMapElt& target);
    bool DropUnit(const TGameMapElt& dragged, const TGameMapElt& target);
    bool DropUnitAdvGUI(const TGameMapElt& dragged, const TGameMapElt& target);
    bool DropDecision(const TGameMapElt& dragged, const TGameMapElt& target);
    bool DropDecisionAdvGUI(const TGameMapElt& dragged, const TGameMapElt& target);
    // Removes a stack of the player's whose units were all bought this
    // turn; false when any of that does not hold.
    bool CancelNewRecruits(TGroup* group);
    // SelStructure in SelRegion: removed when its construction has not
    // started, else on strike or back to work.
    void CancelOrStrikeSelStructure();
    // The localised text of a recruitment refusal code; code 8 (build
    // capacity) takes the room left and the unit's need.
    static std::string GetRecruitRefusalText(int32_t reason, int32_t room = 0, int32_t need = 0);
    // The orders that wait for a region pick (PendingClickKind 1 and 2),
    // finished for PendingClickRegion; each ends the pick.
    void OnFinalizeStratRedeployOrder();
    void OnRollBackStratRedeployOrder();
    void OnFinalizeDistantUnloadOrder();

    // --- Special orders of the selected stack (UGameSimSpecOrders.cpp)
    // The older panel's button: index n (1 to 36) of SpecOrderBtnUIDs gives
    // order n when the stack may take it, 36 + n withdraws it; nothing
    // without a selected stack or for any other UID.
    void OnSpecOrderButton(int32_t buttonUID);
    // The newer stack panel: gives (on) or withdraws the selected stack's
    // order; 23, 24 and 30 are asked of the selected units, not the stack.
    void SetSelGroupSpecOrder(int32_t order, bool on);
    // The sound of giving the order to the stack.
    static std::string GetSpecOrderSound(TGroup& group, int32_t order);
    // The newer panel's hint of the order's button for the group (emptied
    // first) and whether a click may give it now. Only reads: asking any
    // number of times changes no order and draws no dice.
    bool GetSpecOrderHint(TGroup* group, int32_t order, std::string& text);
    // Withdraws the land stack's ambush when it can no longer be carried
    // out (the stack is not activated, or has no chance in its region's
    // weather); true when withdrawn. The panels run it for the selected
    // stack before they ask for hints.
    bool WithdrawLapsedAmbush(TGroup* group);

private:
    // Steps 1 to 9 of giving or withdrawing an order (both panels).
    void applySpecOrder(TGroup& group, int32_t order, bool on, bool newer);
    // The first order acting at once that the stack now holds.
    void runImmediateOrder(TGroup& group, bool newer);
    // A map pick of the kind (1 redeployment, 2 unload) awaited, the
    // message on the status line.
    void startPendingClick(int32_t kind, const std::string& message, int32_t durationMs);

public:
    // --- Map positions and refusal texts (UGameSimLookups.cpp)
    // The map position of a region's stack (kind 0), fleet (2) or indicator
    // (1, 5 to 18): the region's display point of its indicator slot (the
    // shown lever asked of the front end), a fleet in a trade box on the
    // place of its faction there; stacks then take the options' shift.
    // Without a slot, or for a faction without a record of the region
    // (logged, severity 2), the region's reference point.
    // What the map adds to a stack's (0) or fleet's (2) position to centre
    // its counter on the point when the options ask for it (the -999
    // shift): minus half the counter picture; 0, 0 otherwise.
    void GetCounterCentring(int32_t kind, int32_t& dx, int32_t& dy) const;
    void GetCoo(const TFaction* faction, int32_t regionUID, int32_t kind, int32_t& x,
                int32_t& y) const;
    // The localised text of a structure refusal code; with maintain, the
    // text for an ordered construction that cannot go on.
    static std::string GetStrucRefusalText(int32_t code, bool maintain = false);
    // The key of that text (a refusal while an ordered construction goes on
    // takes the key followed by "Maintain").
    static std::string GetStrucRefusalKey(int32_t code, bool maintain = false);

    // --- Stack browsing, combined units, interface commands and the ledger's option pages
    // (UGameSimBrowse.cpp, UGameSimCommands.cpp, UGameSimLedger.cpp).
    // The next land stack of the player (not moving, on sentry or fixed),
    // or the previous one of the selected stack's kind, wrapping; the view
    // moves to it. Only in the military lever with no modal window open.
    void NextLandGroup();
    void PrevGroup();
    // The selected stack's one-turn sentry switched on or off.
    void ToggleSentryOneTurn();
    void OpenProgress();
    // The replay shown: paused (0), playing forward (1) or backward (2),
    // and the day shown (-1 to the last day + 1). The turn layer's
    // OnReplayButton (host/UReplay.h) steps them.
    int32_t ReplayPlay = 0;
    int32_t ReplayDay = -1;
    // The replay clock in frames, 20 a day (the view export's replay step
    // runs it and aligns it with a day stepped by a control).
    int32_t ReplayPos = 0;
    // Combining the selected units into one and taking the selected unit
    // apart again.
    bool CanCombineSelUnits() const;
    // Why the selection cannot be combined: lines separated by "\xA7".
    std::string GetCombineRefusal() const;
    void CombineSelUnits();
    bool CanDetachSelUnit() const;
    void DetachSelUnit();

    // The handlers of the interface's small commands. A number in a command
    // name is its first run of digits (-1 without one).
    void OnSwitchMessages() {}
    void OnToMainMenu();
    void OnScrollLeft(int32_t buttonUID);
    void OnScrollRight(int32_t buttonUID);
    // The list of the screen (by UID) moved by step, kept within its items.
    void ScrollFrontEnd(int32_t screenUID, int32_t step);
    void OnCancelAction(int32_t buttonUID);
    // The model detail opened on an element or a model, or closed when it
    // shows that one already.
    void ShowSubUnitDetail(TSubUnit* element);
    void ShowModelDetail(const TModel* model);
    const TModel* SelModel = nullptr;
    void OnPostureButton(int32_t index);
    void OnROEButton(int32_t index);
    // Filters of the structure and recruitment panels, by the UID of the
    // button pressed in its group.
    void OnBuildFilter(int32_t buttonUID);
    void OnRecruitKindFilter(int32_t buttonUID);
    void OnRecruitNationFilter(int32_t buttonUID);
    int32_t BuildFilter = 1, RecruitKindFilter = 1, RecruitNationFilter = 0;
    bool RecruitFilterChanged = false;
    // The minimap's drawn rectangle (width 0 before the first draw).
    int32_t MiniMapLeft = 0, MiniMapTop = 0, MiniMapWidth = 0, MiniMapHeight = 0;
    void OnMiniMapClick();
    void OnToFilter(const std::string& command);
    void ShowOverlayHint();
    void OnToUnitFilter(const std::string& command);
    void OnChangeOptionTab(const std::string& command);
    void OnGeneralOptions();
    void OnToLedger(const std::string& command);
    // Which of its two views the ledger page shows (100 or -100).
    int32_t LedgerSubView = 100;
    void OnStringEditOpen();
    void OnCredits();
    void CenterOnCapital();

    // The ledger's pages and the requests its option pages record into the
    // player's actor list for the next turn.
    void SetLedgerPage(int32_t page);
    void ShiftLedgerPage(int32_t step);
    void ClearSelectors();
    // By the selector's position (0 to 3): the selectors are drawn without
    // UIDs of their own.
    void CycleSelector(int32_t selector);
    bool IsOptionPageButton(int32_t uid) const;
    void OnOptionPageClick(int32_t uid);
    // The multi-choice event open (its name; empty when none is) and the
    // answer of its choice button.
    std::string ChoiceEventName;
    void OnEventChoice(int32_t uid);

    // --- Display-element look-ups (UGameSimLookups.cpp). Each gives none,
    // logged with the element's fields, when a step fails. A stale element
    // (a unit merged or destroyed since the frame was drawn) is an
    // ordinary event of play, so the lines are errors, not critical.
    // The group of a stack element: faction = parent, group = UID.
    TGroup* GetGroupFromGME(const TGameMapElt& elt) const;
    // The unit of a unit element: faction = super-parent, group = parent.
    TUnit* GetUnitFromGME(const TGameMapElt& elt) const;
    // An element of a unit: faction = super-parent, unit = parent.
    TSubUnit* GetSubUnitFromGME(const TGameMapElt& elt) const;
    // A model shown under a unit type: faction = super-parent, unit type =
    // parent, model = UID.
    TModel* GetSubModelFromGME(const TGameMapElt& elt) const;
    // A structure: faction = super-parent, region = parent, structure = UID.
    TStructure* GetStrucFromGME(const TGameMapElt& elt) const;

    // Whether the player cannot see into the region. The answer is cached
    // on the region record until the record's cache is cleared (-1).
    bool IsRegionFogged(int32_t regionUID);

    // The order-of-battle text of an element, model, unit or stack: men,
    // horses, guns, vehicles, armoured vehicles, planes and ships. With
    // full, an element's counts carry its full strength; labels switches
    // the localised labels (or, in the newer windows, the pictures) on.
    void GetTOEFormatedString(const TTOEObject& object, bool full, std::string& text,
                              bool labels) const;

    // --- Selection (UGameSimSelection.cpp)
    // The selected units of SelGroup, in selection order.
    std::vector<TUnit*> SelUnits;
    // The element of SelUnit shown in the model detail (-1 none).
    int32_t SelElementIndex = -1;
    // The unit definition chosen in the recruitment list.
    const TUnitDef* SelUnitDef = nullptr;
    // The ledger page shown (-1 none) and the message row selected.
    int32_t LedgerPage = -1;
    int32_t SelMessageRow = 0;
    void SelectSingleUnit(TUnit* unit);
    int32_t GetSelUnitCount() const { return static_cast<int32_t>(SelUnits.size()); }
    // None (logged) past the end.
    TUnit* GetSelUnits(int32_t index) const;
    int32_t IndexOfSelUnit(const TUnit* unit) const;
    // Which of a region's map points a stack (kind 0), fleet (2) or
    // indicator (1, 5 to 18) of the faction takes, by the "ri..." options;
    // -1 while a lever other than 2 to 7 is shown (lever 0: none).
    int32_t GetIndicatorSlot(const TFaction* faction, int32_t regionUID, int32_t kind,
                             int32_t lever) const;
    // Whether the indicator kind has a slot, asked of the player's first
    // region (or the first faction's holding one); false when no faction
    // holds a region.
    bool HasIndicatorSlot(int32_t lever, int32_t kind) const;
    // Ctrl on a unit of SelGroup: the unit joins SelUnits, or leaves it
    // unless it is the only one. A unit of another stack, of another
    // faction, or no selection at all is logged and changes nothing.
    void OnMultiSelect(int32_t unitUID);

    // --- Interface UID slots (UGameSimSysObjects.cpp). Every repeated
    // element the view export draws (rows, buttons, icons) gets its system
    // UIDs once, when a window's game object is made; element i is drawn
    // with UID i of its run, and a click finds i again (UGameSimLookupTables.cpp).
    // Allocates every slot group in its fixed order, and the structure
    // catalogue. Not run in background hosting, where nothing is drawn.
    void BindSysObjects();
    // The pictures' tile sizes the map's stacks and cities are placed by;
    // 0 while no media catalogue is installed.
    void MeasureSprites();
    TSysUIDRun SingleSlotUIDs;        // 29 single buttons (capital, dialogs' OK, levers ...)
    TSysUIDRun BuildFilterUIDs;       // 8
    TSysUIDRun RecruitFilterUIDs;     // 12
    TSysUIDRun SubFactionFilterUIDs;  // "inoMaxSubFactionFilterNumber"
    TSysUIDRun FileRowUIDs;           // 128, with FileRows
    struct TFileRow {
        std::string Path, Text, Colour = "colFileList";
        bool Flag1 = false, Flag2 = false;
    };
    std::vector<TFileRow> FileRows;
    // Set by the flows that write game files (save, new game, end of
    // turn): the file picker rebuilds its lines on its next frame.
    bool FileListRebuild = false;
    // One sample structure per structure definition, for the catalogue's rows.
    std::unique_ptr<TStructures> StrucCatalogue;
    TSysUIDRun PanelRowUIDs;                                      // 128
    TSysUIDRun RowWorkBtnUIDs, RowUpgrade1UIDs, RowUpgrade2UIDs;  // 128 each
    TSysUIDRun PostureBtnUIDs, ROEBtnUIDs;                        // 4 each
    TSysUIDRun UnitRowUIDs;                                       // 256
    std::vector<int32_t> UnitRowStates;                           // 256
    TSysUIDRun TopLeftIndicatorUIDs;                              // 12
    // The battle report's rows, side A and side B of a row made in turn.
    TSysUIDRun ReportSideAUIDs, ReportSideBUIDs;  // 24 each, stride 2
    TSysUIDRun ReportSlotUIDs;                    // 16 single buttons
    // The report's model cells, row by row: 8 rows of "cbtReportModelsNb".
    TSysUIDRun ReportModelUIDs;
    int32_t ReportModelCols = 0;
    std::vector<int32_t> ReportModelValues;  // parallel to the cells, -1
    TSysUIDRun SpecOrderBtnUIDs;             // 111
    TSysUIDRun OptionRowUIDs;                // 12
    TSysUIDRun LedgerRowAUIDs, LedgerRowBUIDs, LedgerRowCUIDs, LedgerRowDUIDs;  // 14, 24, 9, 11
    TSysUIDRun ForcesListBtnUIDs;                                               // 2
    TSysUIDRun LedgerLineBtnUIDs;                                               // 12
    TSysUIDRun ReplRowUIDs;                                                     // 255
    TSysUIDRun OptionBtnUIDs;                                                   // 100
    std::vector<std::string> OptionNames;                                       // 100
    TSysUIDRun Actor5102RowUIDs, Actor5101RowUIDs;                              // 50 each
    // The option pages' choice selectors: sized here, drawn without UIDs.
    std::vector<int32_t> SelectorCount, SelectorChoice;  // 4 each
    TSysUIDRun ScrollBtnUIDs;                            // 6
    TSysUIDRun BookmarkUIDs;                             // "ledBookmarkNb"
    TSysUIDRun MsgCategoryUIDs;                          // 6
    TSysUIDRun EventChoiceUIDs;                          // 5
    TSysUIDRun CreditsLineUIDs;                          // 7
    TSysUIDRun ReplayBtnUIDs;                            // 9
    int32_t ReplaySummaryUID = -1;
    TSysUIDRun ReplayBtn2UIDs;    // 5
    TSysUIDRun NationIconUIDs;    // 24
    TSysUIDRun StackPlateUIDs;    // 64 (the unit detail's rows)
    TSysUIDRun LegMarkerUIDs;     // 256
    TSysUIDRun StrucViewBtnUIDs;  // 3
    int32_t StrucViewSlotUID = -1;
    TSysUIDRun MapAleaIconUIDs;  // 32
    int32_t MapAleaSlotUID = -1;
    TSysUIDRun RegionIndicatorUIDs;  // 24
    TSysUIDRun GeneralSlotUIDs;      // 32, then three slots of -1
    // Drawn by the map without a binding of their own: none until then.
    TSysUIDRun ResourceIconUIDs;
    // The icons of the active region decisions, made as they are drawn.
    void SetDecisionIconUIDs(std::vector<int32_t> uids);
    const std::vector<int32_t>& GetDecisionIconUIDs() const { return decisionIconUIDs_; }
    // Picture sizes measured at creation.
    struct TSpriteSize {
        int32_t Width = 0, Height = 0;
    };
    TSpriteSize ArmySpriteSize, FleetSpriteSize, MvtStopSize;
    int32_t UnitNameBgdWidth = 0, GroupTabWidth = 0;
    // The standard cityscape picture's size: the settlement's parts are
    // placed from its centre, half its width across and half its height up.
    int32_t CityScapeWidth = 0, CityScapeHeight = 0;
    // The harbour picture of the modular looks, measured from the first
    // harbour drawn while harbours are centred (0 until then).
    TSpriteSize HarbourImageSize;

    // --- Interface look-ups (UGameSimLookupTables.cpp): the position of a
    // clicked UID in its run, -1 for any other UID. None logs.
    int32_t IndexOfFileRowUID(int32_t uid) const { return FileRowUIDs.IndexOf(uid); }
    int32_t IndexOfPanelRowUID(int32_t uid) const { return PanelRowUIDs.IndexOf(uid); }
    int32_t IndexOfRowWorkBtnUID(int32_t uid) const { return RowWorkBtnUIDs.IndexOf(uid); }
    int32_t IndexOfRowUpgrade1UID(int32_t uid) const { return RowUpgrade1UIDs.IndexOf(uid); }
    int32_t IndexOfRowUpgrade2UID(int32_t uid) const { return RowUpgrade2UIDs.IndexOf(uid); }
    int32_t IndexOfElementRowUID(int32_t uid) const { return UnitRowUIDs.IndexOf(uid); }
    // The row of either side's UID.
    int32_t IndexOfReportRowUID(int32_t uid) const;
    int32_t IndexOfReportSideAUID(int32_t uid) const { return ReportSideAUIDs.IndexOf(uid); }
    int32_t IndexOfReportSideBUID(int32_t uid) const { return ReportSideBUIDs.IndexOf(uid); }
    // Row and column of a model cell; -1, -1 and false for any other UID.
    bool FindReportModelUID(int32_t uid, int32_t& row, int32_t& col) const;
    int32_t IndexOfPostureBtnUID(int32_t uid) const { return PostureBtnUIDs.IndexOf(uid); }
    int32_t IndexOfROEBtnUID(int32_t uid) const { return ROEBtnUIDs.IndexOf(uid); }
    int32_t IndexOfReplayBtnUID(int32_t uid) const { return ReplayBtnUIDs.IndexOf(uid); }
    int32_t IndexOfSpecOrderBtnUID(int32_t uid) const { return SpecOrderBtnUIDs.IndexOf(uid); }
    int32_t IndexOfOrdersTabUID(int32_t uid) const { return StrucViewBtnUIDs.IndexOf(uid); }
    int32_t IndexOfOptionRowUID(int32_t uid) const { return OptionRowUIDs.IndexOf(uid); }
    int32_t IndexOfBuildFilterUID(int32_t uid) const { return BuildFilterUIDs.IndexOf(uid); }
    int32_t IndexOfRecruitFilterUID(int32_t uid) const { return RecruitFilterUIDs.IndexOf(uid); }
    int32_t IndexOfSubFactionFilterUID(int32_t uid) const {
        return SubFactionFilterUIDs.IndexOf(uid);
    }
    int32_t IndexOfMsgUID(int32_t uid) const;
    int32_t IndexOfReplRowUID(int32_t uid) const { return ReplRowUIDs.IndexOf(uid); }
    int32_t IndexOfActor5102RowUID(int32_t uid) const { return Actor5102RowUIDs.IndexOf(uid); }
    int32_t IndexOfActor5101RowUID(int32_t uid) const { return Actor5101RowUIDs.IndexOf(uid); }
    int32_t IndexOfOptionBtnUID(int32_t uid) const { return OptionBtnUIDs.IndexOf(uid); }
    // The selectors carry no UIDs: -1.
    int32_t IndexOfSelectorUID(int32_t) const { return -1; }
    // Answers 1 to 4 only.
    int32_t IndexOfEventChoiceUID(int32_t uid) const;
    int32_t IndexOfBookmarkUID(int32_t uid) const { return BookmarkUIDs.IndexOf(uid); }
    int32_t IndexOfLedgerRowAUID(int32_t uid) const { return LedgerRowAUIDs.IndexOf(uid); }
    int32_t IndexOfLedgerRowBUID(int32_t uid) const { return LedgerRowBUIDs.IndexOf(uid); }
    int32_t IndexOfLedgerRowCUID(int32_t uid) const { return LedgerRowCUIDs.IndexOf(uid); }
    int32_t IndexOfLedgerRowDUID(int32_t uid) const { return LedgerRowDUIDs.IndexOf(uid); }
    int32_t IndexOfResourceIconUID(int32_t uid) const { return ResourceIconUIDs.IndexOf(uid); }
    int32_t IndexOfIndicatorUID(int32_t uid) const { return RegionIndicatorUIDs.IndexOf(uid); }
    int32_t IndexOfDecisionIconUID(int32_t uid) const;
    int32_t IndexOfMsgCategoryUID(int32_t uid) const { return MsgCategoryUIDs.IndexOf(uid); }
    int32_t IndexOfStackPlateUID(int32_t uid) const { return StackPlateUIDs.IndexOf(uid); }
    int32_t IndexOfLegMarkerUID(int32_t uid) const { return LegMarkerUIDs.IndexOf(uid); }
    // The player faction's message before / after the given one; none for
    // the first / last, one not in the list, or no player faction.
    TGameEvent* GetPrevMessage(const TGameEvent* message) const;
    TGameEvent* GetNextMessage(const TGameEvent* message) const;
    // Refills MsgUIDs with one new system UID per message of the player.
    void RebuildMsgUIDs();

    // --- Display names, images and small display services
    // (UGameSimDisplayNames.cpp) and the asset history tooltips
    // (UGameSimHistoryTips.cpp). Picture names are used as they are: a
    // name the media catalogue lacks is drawn as its missing picture.
    // Percentage gauges by bands; a value outside every band takes the
    // last band's name (the first for GetGaugeImage).
    static std::string GetGaugeImage(int32_t value);
    static std::string GetUnitGaugeImage(int32_t value);
    static std::string GetSupplyGaugeImage(int32_t value);
    static std::string GetSupplyIndicatorImage(int32_t value);
    static std::string GetAmmoIndicatorImage(int32_t value);
    // Ratio scales of a against b (b below 1 counts as 1).
    static std::string GetAdvantageScaleImage(int32_t a, int32_t b);
    static std::string GetHitsScaleImage(int32_t a, int32_t b);
    static std::string GetHostingScaleImage(int32_t gauge);
    static std::string GetWeatherImage(int32_t weather);
    // The ground class of a terrain type for the economic map's ground
    // pictures: 1 open, 2 wild, 3 any other (or no such terrain).
    static int32_t GetTerrainClass(int32_t terrainType);
    // "water_fall.bmp" for region -1; "NothingBitmap.bmp" for a region the
    // map does not know.
    std::string GetTerrainImage(int32_t region, int32_t weather) const;
    // The map's strength bullets of a stack: their number by the command
    // cost of its combat and support units, their colour by its hits (or,
    // with the supply overlay, its lower supply or ammunition).
    std::string GetGroupBulletsImage(const TGroup& group) const;
    static std::string GetBulletsImage(int32_t count, int32_t level);
    std::string GetGroupBullets3DImage(const TGroup& group) const;
    // The bullets of a city for the faction: its land stacks inside the
    // region's structure (coloured by their weighted level), or the ships
    // in its port; "NothingBitmap.bmp" when the region holds no stack or
    // the faction has no record of it, empty when nothing is counted.
    std::string GetCityBulletsImage(const TFaction* faction, int32_t region, bool inside) const;
    // Plates and stars by a size made relative to the view's zoom (a zoom
    // of 0 or less, or none without a window, leaves it unscaled).
    std::string GetPlateImage(int32_t size) const;
    // The media catalogue's number of the plate picture of the size, looked
    // up once per plate picture and kept in PlateImageIndex; -1 while the
    // catalogue lacks it (or without a catalogue).
    int32_t GetPlateImageIndex(int32_t size);
    // The numbers of the eight plate pictures, 40 to 180 (0 or less: not
    // looked up), for the catalogue PlateImageCatalogue counted.
    std::array<int32_t, 8> PlateImageIndex{};
    uint32_t PlateImageCatalogue = 0;
    std::string GetStarImage(int32_t size, bool five, bool seven, bool two) const;
    static std::string GetUnitXPImage(int32_t elements, int32_t experience);
    static std::string GetXPLevelImage(int32_t level);
    static void GetChevronImages(int32_t white, int32_t black, std::string& whiteName,
                                 std::string& blackName);
    static std::string GetCohesionImage(int32_t current, int32_t maximum);
    static std::string GetLeaderSymbolImage(bool general, int32_t rank);
    // The strength pictures of a stack's 2D and 3D counters: its hits
    // shown, in tenths ("Strength_0.png" .. "Strength_10.png", and
    // "Strength3D_" likewise).
    static std::string GetStrengthImage(TGroup& group);
    static std::string GetStrengthImage3D(TGroup& group);
    // The "$ImgFam<n>" alias of a family code (0..200), read once into a
    // table; "symbol_goods.png" for any other code.
    const std::string& GetFamilyImage(int32_t family);
    static std::string GetGLSymbolImage(int32_t category);
    static int32_t GetGLSymbolOfRow(int32_t row);
    static int32_t GetFamilyOfRow(int32_t row);
    static std::string GetSortColumnText(int32_t column);
    static std::string GetGLSortColumnText(int32_t column);
    std::string GetPopBehaviorImage(int32_t region) const;
    std::string GetPopBehaviorText(int32_t region) const;
    // What the player knows of the air elements in a region: blurred at
    // detection levels 1 and 2, exact above.
    std::string GetAirfieldInfo(int32_t region) const;
    // The event picture, drawn again every `renewAfter` calls from the
    // Events folder's "evt_*" files (else "Event-*"), through the
    // presentation's own draw: never the game's dice.
    std::string GetEventImage(int32_t renewAfter);
    // Whether the map's stack filter (UnitFilter) hides the stack.
    bool PassGroupFilter(const TGroup& group) const;
    std::string GetFactionFlagByTag(const std::string& tag) const;
    // The diplomacy window's partner: the holder of the land region under
    // the mouse (a sea region's nearest land), unless it is the player's.
    void SetDiplomacyTarget();
    // The six indicator points of a screen (by UID), as (x, y) pairs;
    // false, every pair unset, while no window binds the screen.
    bool GetIndicatorSlots(int32_t screenUID,
                           std::array<std::pair<int32_t, int32_t>, 6>& slots) const;
    // Fog of war ignored for the player (the debug "AllAI" play sets it).
    bool SeeAll = false;
    // A stack's map positions brought up to date, and a few order fixes.
    // Without forced, only on frames where frame + UID is a multiple of 100.
    // The fixes that change orders (the inactive offensive stack made
    // defensive, the impassable move cancelled) run only while the host is
    // idle: a turn resolved behind a window must equal one hosted in the
    // background, where no frame runs.
    void GroupAutoUpdate(TGroup& group, bool forced, int32_t frame, bool hostBusy);
    // The owners (faction UIDs, -1 free) of the nine fleet slots of each
    // sea region that has them. The region definitions are read-only after
    // start-up, so the slots live here, beside the game, by region UID.
    // Slots are claimed in the order they are asked for, so the map's
    // claims (made in drawing order, between the days of a turn) are kept
    // apart from the phases': a turn resolved behind a window stores the
    // places background hosting stores. Run-time only; a game's flush
    // frees both.
    mutable std::unordered_map<int32_t, std::array<int32_t, 9>> FleetSlotOwners, MapFleetSlotOwners;
    // Above 0 while the map places its stacks (TMapPlacing): claims then go
    // to the map's table.
    int32_t MapPlacing = 0;
    struct TMapPlacing {
        explicit TMapPlacing(TGameSim& sim) : Sim(sim) { ++Sim.MapPlacing; }
        ~TMapPlacing() { --Sim.MapPlacing; }
        TMapPlacing(const TMapPlacing&) = delete;
        TMapPlacing& operator=(const TMapPlacing&) = delete;
        TGameSim& Sim;
    };
    // The region's slots in the table in force (all free when first asked).
    std::array<int32_t, 9>& FleetSlotsOf(int32_t regionUID) const;
    // The first slot of the region free or already the faction's, else
    // slot 8; the slot is then the faction's.
    int32_t ClaimFleetSlot(int32_t regionUID, int32_t factionUID) const;
    void SetCursorOverElt(bool on) { CursorOverElt = on; }
    bool IsCursorOverElt() const { return CursorOverElt; }
    // Long loops call it; nothing to do between frames here.
    void IdleHook() {}
    // 1 to 5 by the window's screen width; 2 without a window.
    int32_t GetScreenClass() const;
    // The selected stack's posture button: 0 assault, 1 offensive, 2
    // defensive, 3 passive; -1 without a selected stack.
    int32_t GetPostureIndex() const;
    // The map's stack filter: -1 none, 0 fixed or building stacks, 1
    // enemies, 2 land stacks of non-enemies, 3 all.
    int32_t UnitFilter = -1;
    // The diplomacy window's partner (a faction UID, -1 none).
    int32_t DiplomacyTargetUID = -1;
    bool CursorOverElt = false;
    // The event picture and how often it was shown since it was drawn.
    std::string EventImage;
    int32_t EventImageCalls = 0;
    // The asset history tooltips of the top-left bar, each composed from
    // the player faction's history of last turn and this one; in editor
    // mode the text is left as it was.
    // The older main bar's detail of an asset button (the merchandise):
    // the gain per turn of engagement points, conscripts and war supply,
    // the money's production per turn and history, the victory points' and
    // the morale's history; empty for any other merchandise.
    void MainBarAssetText(int32_t merc, std::string& text) const;
    void MoraleHistoryText(std::string& text) const;
    void MoneyHistoryText(std::string& text) const;
    void VPHistoryText(std::string& text) const;
    void ConscriptHistoryText(std::string& text) const;
    void EPHistoryText(std::string& text) const;
    void WSUHistoryText(std::string& text) const;
    void GoodsHistoryText(std::string& text) const;

private:
    std::vector<std::string> familyImages_;

    // The 51 header lines of the game text, from "{Gamesim}" on.
    bool serializeHeader(plat::TStringList& list, TFaction* faction);
    // The parts of a game text after its header, each logging the block
    // that fails (false then).
    static bool blockFailed(const char* block, int32_t index);
    bool writeFactionBlock(TFaction& f, plat::TTextWriter& w, TGameTextShare* share);
    // Through `direct` without a share; with one, into the share's pieces
    // (emptied first).
    bool writeRegionsAndWeather(plat::TTextWriter* direct, int indent, TGameTextShare* share);
    bool writeEventStates(plat::TTextWriter& w);
    // The reader over the text's lines, its header and its blocks.
    bool unSerializeLines(TGameTextLines& text, const std::string& source,
                          bool keepPrevious = true);
    // Fresh empty model objects in place of the game's (the old ones, if
    // still held, are freed with the assignment).
    void startEmptyGame();
    // The size of the last text written whole into one buffer: the next
    // one is reserved at that size, so a large game is not copied through
    // every doubling of its buffer.
    size_t lastTextBytes_ = 0;
    // A verdict on an order file and what it was judged by.
    struct TOrderVerdict {
        std::string Path;
        int64_t Size = -1, TimeNs = -1;
        int32_t Turn = 0, FactionUID = -1;
        std::string Password;
        bool HadGroups = false;
        bool Accepted = false;
        std::string Reason;
        plat::TStringList Text;
    };
    std::unique_ptr<TOrderVerdict> keptOrderVerdict_;
    // Ctrl as the window's last input left it.
    bool ctrlHeld() const;
    // A press on a message row: the row selected, the map moved to it.
    void selectMessage(int32_t uid);
    // The decision icons' UIDs and each one's position.
    std::vector<int32_t> decisionIconUIDs_;
    std::unordered_map<int32_t, int32_t> decisionIconIndex_;
    // MsgUIDs' positions, rebuilt with it.
    std::unordered_map<int32_t, int32_t> msgUIDIndex_;
    bool judgeOrderText(const std::string& path, const TFaction& faction, plat::TStringList& text,
                        std::string& reason);
};

// The process-wide game object; nullptr while none exists.
TGameSim* GameSim();
// The game space of the main map: the game object's, else the main map
// screen's default UID.
int32_t MainMapGameSpace();
// Makes a new game object the process-wide one, freeing the previous one.
TGameSim& CreateGameSim();
// Frees the process-wide game object (the main window's destroy path).
void FreeGameSim();
// The same, then the model created from the module's folders (BuildModel).
TGameSim& CreateGameSim(const TGlobVar& folders, bool bindInterface = true);
