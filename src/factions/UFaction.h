// Factions: the powers of the game. A faction is made from its faction
// definition (or read from its block), owns its groups, its message log,
// its attributes and its AI guide, and answers the many small questions of
// the rules: names and tags with their overrides, pictures, colours, asset
// stocks, tax rates.
//
// The faction list finds a faction by UID and by tag through hash maps that
// follow every change of a faction's UID or definition, answering the first
// faction in list order as a scan would.
//
// Treasury rules live in UFactionTreasury.cpp; relations, war, treaty
// rights and the foreign-entry bounds in UFactionDiplo.cpp.
//
// Values of the faction block that no faction rule reads (several integers
// and a few plain texts) are kept only to travel through the block
// unchanged, so that a faction read and written again loses nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UColonialModule.h"
#include "factionmods/UEconomy.h"
#include "factionmods/UFactionHistory.h"
#include "factionmods/UGameEvent.h"
#include "factionmods/UResearch.h"
#include "factionmods/URuler.h"
#include "factions/UAIFactionGuide.h"
#include "forces/UGroup.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UPathFinder.h"
#include "world/UArea.h"
#include "world/URegion.h"

class TFaction;
struct TFactionBlockLines;
class TFactions;
class TFactionDef;
class TDiploObject;
class TDiploObjectList;
class TColonialArea;
class TGameSim;
class TRegionCmns;
class TRegionPowerView;
class TFactionStances;
class TStrucDef;
class TStructure;
class TDiplomacyDef;
class TRulerDef;
struct TGameTextShare;
namespace plat {
class TStringList;
class TTextWriter;
}  // namespace plat
class TModel;
class TUnitDef;
class TStackMaxCohesion;

inline constexpr int32_t FactionIntCount = 60;
inline constexpr int32_t FactionTextCount = 85;

// The persistent integers with a meaning of their own here.
enum TFactionIntIndex : int32_t {
    fiUID = 0,
    fiKind = 1,
    fiDefUID = 2,
    fiAILevel = 5,
    fiMapOffsetX = 6,
    fiMapOffsetY = 7,
    fiAutoRaise = 9,
    fiVictoryStatus = 14,  // 0 undecided, 1 won, 2 lost, 3 beaten and 5 first on points
    fiTurnWritten = 15,
    fiWinLevel = 10,
    fiSuddenDeath = 11,
    fiPassive = 16,
    fiBlockadePerc = 20,
    fiWinMoraleLevel = 21,
    fiLoseMoraleLevel = 22,
    fiPendingForeignEntry = 26,
    fiTotalLosses = 27,  // the men lost, as the block gives it (nothing else sets it)
    fiRedeploymentsUsed = 29,
    fiMaxEntrench = 30,
    fiExtraAsset1 = 41,  // to 44: the cost record's slots 23 to 26
    fiCrisisTurn = 45,   // the turn the economic crisis reached the faction
    fiFacStyle = 46,
    fiMultiSeatTaken = 47,
    fiMultiReady = 48,
    fiElectionCounter0 = 49,  // turns to the next election, head of state
    fiElectionCounter1 = 50,  // the same, cabinet
    fiPrisonersRegion = 51,   // where captured leaders go, when above 0
    fiSatellite = 52,         // potential satellite, 0 for no
};

// The persistent texts with a meaning of their own here.
enum TFactionTextIndex : int32_t {
    ftName = 0,
    ftReplacements = 2,
    ftForcePool = 18,
    ftRulesOnAttack = 13,  // "|" before each line: area UID, event state name
    ftActorList = 19,      // game actors requested: UID -> count or complex record
    ftActorPool = 20,      // game actor definitions: UID -> pool record
    ftPrisoners = 21,
    ftTransportAssets = 22,  // rail|river|supply network|naval unit definitions      // entries
                             // "TAG|points|", each followed by "&"
    ftExploration = 37,      // one character per region, "1" explored
    ftGarrisonRules = 27,    // entries "area|family|unit|chance|Gar1|Gar2|Gar3|Gar4&"
    ftObjectives = 6,
    ftVictoryText = 7,  // the end-of-game messages of status 1; 8 of 2, 9 of 5, 10 of 3
    ftCapitals = 24,
    ftAIPoolRatios = 25,
    ftScorchedEarth = 28,
    ftOneTurnMods = 29,
    ftStrucPool = 38,  // structure definition UID and pool count pairs
    ftObsoleteModelGens = 60,
    ftObsoleteStrucGens = 61,  // each "|" + tag
    ftPassword = 30,
    ftProduction = 33,
    ftSellProposals = 34,
    ftBuyRequests = 35,
    ftHistory = 42,
    ftNationalRegions = 43,
    ftRulers = 45,
    ftFacModifiers = 48,
    ftInternetGame = 51,  // the online game's marker: not empty, played online
    ftProductionRecord = 52,
    ftRgnDecisionPlays = 67,  // decision UID|plays|...
    ftActiveDecisions = 68,   // region|decision text|...
    ftRgnDecisionExcl = 69,   // area UIDs, each followed by "|"
    ftPowerValues = 54,
    ftDiploOutgoing = 75,
    ftDiploIncoming = 76,
    ftFAOverrides = 81,
    ftDeadLeaders = 58,        // leader model UID -> turn of death
    ftLeadersPerRank = 56,     // "key|count|": keys 1-3 land ranks, 11-13 naval
    ftAllowedLeaderDefs = 57,  // leader unit definitions it may receive, "|"-separated
    ftTaxRates = 31,
    ftResourceStock = 36,
    ftAttributes = 41,
    ftResearch = 39,  // the "RI" items, each followed by "&"
    ftDisplayTag = 70,
    ftStrucCustNames = 71,
    ftNameOverride = 72,   // six names joined by "|"
    ftForceOverride = 73,  // fifteen names joined by "|"
    ftColorOverride = 74,  // three localisation keys joined by "|"
    ftCombiUnitsMax = 26,  // small|medium|large combined units
    ftFormedCmdMax = 47,   // corps stacks|army stacks
    ftAdvRevolts = 63,     // the "#Revolt#" line

    // Candidates: position -> ruler UID, one pair per candidate. The last
    // election: ruler UID -> fitness, then share in percent.
    ftAIGuide = 40,  // "#Aifg#" sections
    ftElectionCandidates = 79,
    ftLastElection = 80,
};

// Tax codes.
enum TTaxCode : int32_t {
    taxCensus = 0,
    taxCorporate,
    taxExcise,
    taxTariff,
    taxIncome,
    taxMaritime,
};

// A faction's attribute levels and its kind. Codes 10, 20, ..., 110 are the
// eleven attributes, 120 the kind.
class TFactionAtt {
public:
    explicit TFactionAtt(TFaction* owner) : Owner(owner) {}

    int32_t Kind = -1;
    std::array<int32_t, 11> Attribs{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    TFaction* Owner;

    int32_t GetValueByCode(int32_t code) const;
    // Attribute k (1..11); nothing for another number.
    void SetAttribute(int32_t k, int32_t value);
    void SetKind(int32_t kind) {
        if (Kind != kind) Kind = kind;
    }
    // The eleven attributes, the kind and "PH1", joined by "|".
    std::string Serialize() const;
    // Empty: true, nothing changes. Exactly 13 fields: read. Anything else
    // is refused (logged) and nothing changes.
    bool UnSerialize(const std::string& text);
};

class TFaction {
public:
    // An empty faction whose block is about to be read; the UID is
    // registered (-1 when the block brings it).
    static std::unique_ptr<TFaction> CreateForLoad(TFactions* owner, int32_t uid);
    // A new faction from the faction definition of that UID (= index).
    // None (logged) when the definition does not exist or no UID could be
    // given; a faction whose name does not resolve is still made (warned).
    static std::unique_ptr<TFaction> Create(TFactions* owner, int32_t definitionUID);
    ~TFaction();
    TFaction(const TFaction&) = delete;
    TFaction& operator=(const TFaction&) = delete;

    // --- Persistent integers and texts
    int32_t GetInt(int32_t index) const;
    // Index outside 0..59 is ignored. Changing the UID or the definition
    // keeps the owner's look-ups current.
    void SetInt(int32_t index, int32_t value);
    const std::string& GetText(int32_t index) const;
    void SetText(int32_t index, const std::string& text);

    // --- The online game. The flag is the block's; the rest lives only
    // while the game runs and is never written, so stored files keep their
    // form.
    bool IsOnline() const { return !GetText(ftInternetGame).empty(); }
    // 1 marks the host's faction.
    int32_t HostFlag = 0;
    // The player's orders are in the online service's database (the status
    // panel's refresh sets it).
    bool OrdersArrived = false;
    // The player's key in the service's orders table.
    std::string UserKey;

    int32_t GetUID() const { return ints_[fiUID]; }
    void SetUID(int32_t uid) { SetInt(fiUID, uid); }
    int32_t GetDefUID() const { return ints_[fiDefUID]; }
    void SetDefUID(int32_t uid) { SetInt(fiDefUID, uid); }
    int32_t GetAILevel() const { return ints_[fiAILevel]; }
    void SetAILevel(int32_t level) { ints_[fiAILevel] = level; }
    bool IsPassive() const { return ints_[fiPassive] != 0; }
    // The definition of the faction; nullptr when its UID names none.
    const TFactionDef* GetDefinition() const;

    // --- Owned parts
    TFactionAtt Attributes{this};
    TGameEvents Events;
    TAIFactionGuide AIGuide;
    TPathFinder PathFinder;
    // --- The computer player's support (UFactionAISupport.cpp)
    // The theater records of the faction's AI turn, rebuilt at its start
    // by AIInitTheaters; never saved.
    TAreas AITheaters;
    // The UIDs of the theaters holding one of the faction's regions
    // (RebuildTheaterList), in theater order.
    TIntList TheaterList;
    // The theater set-up of the faction's AI turn: which theaters it plans
    // in, grown by a ring or two of neighbours, the powers and force ratios
    // of each, and the strength and local ratio of every region record.
    // False when it failed (logged); the records built so far stay.
    // The view, when given, is the one of the faction's run (see
    // UFactionPowerView.h); without it the set-up reads its own.
    bool AIInitTheaters(TRegionPowerView* view = nullptr);
    // The first theater record whose core holds the region; none when
    // none does.
    TArea* GetAreaOfRegion(int32_t regionUID) const;
    // Whether the faction has nothing to fight for this turn (then the AI
    // runs no military phase for it).
    bool IsDormant() const;
    // The guide's power totals of the faction's movable groups (land power
    // and transport weight, naval power and transport capacity), each
    // power at least 1.
    void SumGroupPowers();
    // The faction's groups of a kind (0 land, 2 naval) that stand in one of
    // the regions and are not fixed (whatever their move ratio): their
    // number, and a line each ("UID name (Pow.power)") added to the lines.
    int32_t CountIdleGroupsInTheater(const TIntList& regions, int32_t kind);
    void ListIdleGroupsInTheater(const TIntList& regions, plat::TStringList& lines, int32_t kind);
    // TheaterList := every theater holding a region of the faction.
    void RebuildTheaterList();
    // Rebuilds the theater list, then sets the land powers and ratio of
    // the global theater of each entry (own power only, arrivals weighted).
    void CalcTheaterLandRatios(TRegionPowerView* view = nullptr);
    // The strongest (land + naval div 2, above 0) military ally played by
    // the computer (by anyone on the first turn); none when none.
    TFaction* GetStrongestMilitaryAlly() const;
    // The trend tests of the faction's history: whether a series grew over
    // its look-back (at most back to the game's first turn). The two share
    // tests ask whether the series' share of series 1700 rose.
    bool IsRisingShare1703() const;
    bool IsRisingShare1704() const;
    bool HasGrown1700() const;
    bool HasGrown1701() const;
    bool HasGrown1730() const;
    bool HasGrown1707() const;
    bool HasGrown1708() const;
    bool HasGrown1710() const;
    bool HasGrown1711() const;
    bool HasGrown1712() const;
    // Switches off, by chance, the production sites whose main output (the
    // largest) is material and already well stocked: at least a tenth of
    // the economic base, 5 % a turn for each further tenth held.
    void IdleOverstockedProducers();
    // --- Exploration, sight and movement links (UFactionExplore.cpp)
    // The path graph: one node per region, built at the first use, linked
    // by UpdatePFLinks.
    TPathFinder& GetPathFinder();
    // Drops the path graph, which the next GetPathFinder builds and links
    // again as from scratch.
    void ReleasePathFinder();
    // True with exploration off and for an index past the last region.
    bool IsRegionExplored(int32_t regionIndex);
    // The text (37) grows to reach the index.
    void SetRegionExplored(int32_t regionIndex);
    // Every region of the map explored: the text rebuilt at the map's size.
    void RevealAllRegions();
    void SetRegionUnexplored(int32_t regionIndex);
    void ResetExploration();
    // Marks in the decoded table what the other faction explored; the text
    // stays as it is.
    void MergeExploration(TFaction& other);
    // Whether enemy fleets cut the strait or river crossing between a and b
    // this turn (the same answer for every query of a turn).
    bool IsLinkCut(int32_t a, int32_t b) const;
    void ClearPFLinks();
    // Links the path graph from the map's links, leaving out those cut
    // this turn; once linked, only the regions with a cuttable link are
    // linked again (nothing else can change).
    void UpdatePFLinks();
    // Whether b is a neighbour of a in the faction's path graph.
    bool LinkingExists(int32_t a, int32_t b);
    bool CanUseRailLink(int32_t a, int32_t b, bool strict) const;
    // The direction rule: false only when directional links are on and the
    // link from a to b has no direction value of 1 or more.
    bool IsLinkOpen(int32_t a, int32_t b) const;
    void CalcRailUsableRegions() const;
    // Per region (1 or 0): whether supply and free movement may pass. A
    // phase that moves no group may pass the facts it keeps across factions.
    const std::vector<uint8_t>& CalcFreeMoveRegions(TPhaseStackFacts* facts = nullptr);
    bool IsRailUsable(int32_t regionIndex) const;
    bool IsFreeMoveRegion(int32_t regionIndex) const;
    // Per theater (by its index in the theater list) the commander of each
    // faction that has one there, as GetTheaterCommander gives it; taken
    // in one walk of each theater for all factions.
    using TTheaterCommanders = std::vector<std::vector<std::pair<int32_t, TSubUnit*>>>;
    static TTheaterCommanders TakeTheaterCommanders(const TRegionCmns& table);
    // Per theater the detection modifiers of the unit sub-types 0..6, from
    // the best kind-12 leader ability of the theater's commander (looked
    // up in the commanders given, else found anew).
    void CalcTheaterIntelMods(const TTheaterCommanders* commanders = nullptr);
    std::array<int32_t, 7> GetTheaterIntelMods(int32_t theaterUID) const;
    std::vector<std::pair<int32_t, std::array<int32_t, 7>>> TheaterIntelMods;
    int32_t GetGroupInfoLevel(TGroup& stack) const;
    int32_t GetTransportProdCoeff(int32_t level) const;
    void DisembarkInHarbors(int32_t value);
    void StoreCohesionSnapshot();
    std::vector<bool> ExploredRegions;
    mutable std::vector<bool> RailUsableRegions;
    std::vector<uint8_t> FreeMoveRegions;
    bool ExploredDecoded = false;
    // Whether the path graph got its links (a faction without stacks has
    // none until it has one).
    bool PFLinked = false;
    // The regions with a link whose cut state can change (a strait or river
    // crossing between two regions of one kind): once the graph is linked,
    // only their links are made again.
    std::vector<int32_t> PFCuttableNodes;
    TIntList CommonRegions;
    // --- The movement phase: while it runs, the groups that the group
    // operations would kill are listed here instead and removed once all the
    // faction's groups have moved.
    std::vector<TGroup*>* MoveStepRemovals = nullptr;
    // Kills the group, or lists it for removal while the movement phase
    // runs (the group and the reference then stay).
    void KillGroupOrDefer(TGroup*& group);
    // Losses are recorded while it is not 6.
    uint8_t LossCause = 6;
    TLossList Losses;
    // Merchandise index -> stock (text 36).
    TDoubleList ResourceStock;
    // Tax code -> current rate (text 31).
    TDoubleList TaxRates;
    // Region UID -> victory points (text 6).
    TDoubleList Objectives;
    // Region UID -> interest (text 14).
    TDoubleList NavalPoolRegions;
    // Region UID -> step width of the blockade runners' income (text 15).
    TDoubleList BlockadeRegions;

    // --- Blockade and spheres of influence (UFactionBlockade.cpp)
    // Region UID -> percentage points added to the blockade while the
    // faction's harbour there is cut off (text 16), resp. operating (17).
    TDoubleList HarborBlockadedAdj, HarborNoBlockAdj;
    // Area UID -> sphere-of-influence value (text 62).
    TDoubleList SOIValues;
    // One sphere-of-influence value per region definition; empty until
    // computed (not saved).
    std::vector<int32_t> SOIArray;
    // Recomputes the blockade percentage (integer 20) from the enemy
    // strength in the blockade regions and the harbour adjustments, 0..95.
    void CalcBlockadePercentage();
    // The share of sea trade that the blockade leaves, in percent.
    int32_t GetBlockadeEfficiency() const;
    void CalcSOIValues();
    // "colSOIValDefault" until the values are computed.
    int32_t GetSOIValue(int32_t regionUID) const;
    // The colonial influence points the faction gains in the region.
    int32_t GetSOIPoints(int32_t regionUID);
    int32_t GetSOIVPGain();
    // The colonial areas the faction is protector or master of, by the
    // status of their capitals; each list is emptied first.
    void GetProtectorateAreas(TIntList& list) const;
    void GetUncontrolledMasterAreas(TIntList& list) const;
    // The colonial areas both factions reach at least `minimum` average
    // influence in.
    void GetSharedSOIAreas(const TFaction* other, TIntList& list, int32_t minimum) const;
    // The faction's records (made on demand) of the regions worth at least
    // `minimum` to a colonial power that it keeps or masters; the count.
    int32_t GetColonizableRegions(std::vector<TRegion*>& list, int32_t minimum);
    TIntList NationalRegions;
    // The faction's records of the regions where it has a stake.
    TListRegions Regions{this};
    // The regions whose legitimate owner the faction is; the region table
    // fills it.
    TIntList OwnedRegions;
    TIntList& GetOwnedRgns() { return OwnedRegions; }
    // The faction's side under the simple-loyalty rule: 0 none, 1 or -1.
    int32_t Side = 0;
    // Land and air, naval, land, air, naval again.
    std::array<int32_t, 5> PowerValues{};
    // The inflation parts of added cost records, never below -90.
    int32_t PendingInflation = 0;
    // Set while the faction is written as, or read from, an order file, and
    // while a block is read.
    bool OrderFileMode = false;
    bool Loading = false;
    bool CommandsCalculated = false;
    // The faction's advanced revolts (text 63).
    TAdvRevolts AdvRevolts{this};

    // The list holding the faction (not owned) and the game of that list.
    TFactions* Owner = nullptr;
    TGameSim* Game = nullptr;

    // --- Faction block (UFactionBlock.cpp)
    // Writes the "{Faction}" block into the emptied list.
    bool Serialize(plat::TStringList& target);
    // Writes the block at the writer's indentation. With a share (the files
    // of one turn) the nested blocks are written once and copied, and the
    // derived texts refreshed once. On failure nothing is added.
    bool SerializeTo(plat::TTextWriter& out, TGameTextShare* share = nullptr);
    // Reads a block. On a bad block false: the tags are checked before any
    // field changes; past them every field, list and nested record that
    // reads is kept and each record that fails is skipped on its own.
    bool UnSerialize(plat::TStringList& source);
    // The same over the block's lines where they stand (the game text's
    // buffer): the nested blocks are read from views of them.
    bool UnSerializeLines(plat::TLineSpan source);
    // The same over the block's bytes, each line `indent` blanks in (two
    // in a game text, none in an order file): the nested blocks are found
    // in the bytes and each is split into lines only when it is read.
    bool UnSerializeBytes(std::string_view bytes, int indent = 2);
    // Integer 0 (line 2) and integer 5 (line 7) of a block, without
    // building a faction; INT32_MIN when the line is no integer.
    static int32_t PeekUID(const plat::TStringList& block);
    static int32_t PeekAILevel(const plat::TStringList& block);
    // Text n of a block as the reader takes it ("NULL" reads as empty).
    static std::string PeekText(const plat::TStringList& block, int32_t n);
    // The pairs of a commerce-warfare zone text (texts 64 and 65, region
    // UID -> value) whose key is a sea region of the map; every other key
    // goes into dropped. Commerce warfare is fought at sea only, and a zone
    // is a region where no battle is fought: a land region is never one.
    static TDoubleList SeaZones(const std::string& text, std::vector<int32_t>& dropped);
    // The texts the host's order merge copies from an order file's faction,
    // in order.
    static const std::vector<int32_t>& OrderMergeTexts();
    // The pairs of an ordered list text that are in range; one that is not
    // is logged and its key keeps this faction's value. The text itself
    // when every pair is in range.
    std::string boundedOrderPairs(int32_t text, const std::string& ordered,
                                  const std::function<bool(int32_t, int32_t)>& inRange);
    // Adds to the entry of the merchandise in the area, or appends one at
    // the world price.
    void addProduction(TEcoResources& list, int32_t merchandise, int32_t amount, int32_t areaUID);
    // The ordered tax rates (text 31), each clamped to 0 .. its maximum
    // (or the rate the faction has), a code of no tax dropped, each logged.
    std::string clampedTaxOrders(const std::string& ordered);
    // The ordered conversion percentages (text 78), each clamped to 0 ..
    // the merchandise's "MaxConversionPerc", one of no merchandise
    // dropped, each logged.
    std::string clampedConversionOrders(const std::string& ordered);
    // Copies the order texts of `orders` (the faction read from this
    // faction's order file) into this faction and refills their lists.
    // Diplomatic proposals are kept only as this faction sends them, and
    // answers only to requests it holds; the rest is dropped (logged).
    void MergeOrdersFrom(const TFaction& orders);
    // The replacement records of text 2: name and 200 values.
    struct TReplacementRecord {
        std::string Name;
        std::array<int32_t, 200> Values{};
    };
    std::vector<TReplacementRecord> Replacements;
    // --- Replacements (UFactionReplacements.cpp): spare elements by
    // replacement family (a model's nation tag, "CMN" for common models) and
    // element class 0..199; values 0..999. The current table is
    // `Replacements` (saved); the maximum table is rebuilt from the army.
    std::vector<TReplacementRecord> MaxReplacements;
    // The class or, with "rulRPLCategories", its category code.
    static int32_t RemplCategory(int32_t cls);
    // The replacement family of a model: its nation tag, "CMN" without one.
    static std::string RemplFamilyOf(const TModel& model);
    TReplacementRecord* GetRemplRecord(const std::string& family, bool current);
    const TReplacementRecord* GetRemplRecord(const std::string& family, bool current) const;
    // 0 when the family has no record.
    int32_t GetRemplNumber(const std::string& family, int32_t cls, bool current) const;
    void SetRemplNumber(const std::string& family, int32_t cls, bool current, int32_t value);
    void ChangeRemplNumber(const std::string& family, int32_t cls, bool current, int32_t delta);
    bool HasRempls(bool current) const;
    int32_t CountRempls(bool current) const;
    // The n-th non-zero value (n capped at the count - 1); false when none.
    bool GetNthRempl(int32_t n, bool current, std::string& family, int32_t& cls,
                     int32_t& value) const;
    bool IsRemplModel(const TModel& model) const;
    void CalcMaxRempls();
    std::string GetRemplFamilies() const;
    void GetRemplCost(const std::string& family, int32_t cls, TAssets& cost);
    // The cost cache of one replacement, emptied every turn: false (and an
    // empty cost) when there is no entry; an empty cost is not stored.
    bool GetCachedRemplCost(const std::string& family, int32_t cls, TAssets& cost) const;
    void SetCachedRemplCost(const std::string& family, int32_t cls, const TAssets& cost);
    void ClearRemplCostCache() { remplCostCache_.clear(); }
    // The hits missing from the elements of the units not being built, per
    // replacement family and class (its category with "rulRPLCategories"),
    // for the families that occur in the filter text; families in the order
    // first met.
    struct TMissingElements {
        std::string Family;
        TDoubleList Hits;  // class -> missing hits
    };
    std::vector<TMissingElements> GetMissingElements(const std::string& familyFilter) const;
    // Buys replacements up to the turn's share of the maximum; budget: the
    // merchandise-keyed stock of economy mode 2 (nullptr for none).
    bool BuildReplacements(TDoubleList* budget);
    // Replacements requested and not yet delivered: the count of the game
    // actor 5100 of the family and class.
    int32_t GetRemplRequest(const std::string& family, int32_t cls) const;

    // --- Structure building (UFactionStrucBuild.cpp)
    // The structure pool: definition UID -> how many may be built (999 or
    // more: unlimited); saved as text 38.
    TDoubleList StrucPool;
    // Obsolete structure generations, each "|" + tag; saved as text 61.
    std::string ObsoleteStrucGens;
    // The structures of the definition (byFamily: of its family; 0 for a
    // definition without family), built or not.
    int32_t GetStrucCount(const TStrucDef& def, bool byFamily, bool rebuild);
    void RefreshStrucCounts();
    void ChangeStrucPool(int32_t defUID, int32_t delta);
    // Moves count (-1 all) of the old definition's pool entry to the new
    // one; the whole entry moves, and the old pair goes, when it holds no
    // more than count. True when anything moved.
    bool MoveStrucPool(int32_t oldDefUID, int32_t newDefUID, int32_t count);
    int32_t GetStrucPool(const TStrucDef& def) const;
    // The build points of the definition: its pool value as stored, 0 when
    // the pool does not list it.
    int32_t GetStrucFP(int32_t defUID) const;
    int32_t GetStrucFamilyPool(const TStrucDef& def) const;
    int32_t GetStrucAvailable(const TStrucDef& def, bool hideGUI);
    int32_t GetStrucFamilyAvailable(const TStrucDef& def, bool hideGUI);
    // The cost of building the definition in the region (-1 anywhere);
    // newStructure: the structure is not yet among the faction's.
    void GetStrucBuildCost(const TStrucDef& def, int32_t regionUID, TAssets& cost,
                           bool newStructure);
    // The same cost as a merchandise-keyed list (emptied first).
    void GetStrucBuildCostList(const TStrucDef& def, int32_t regionUID, bool newStructure,
                               TDoubleList& list);
    // The owned regions not enemy controlled where the definition may be
    // built (rules off), each with its worth for the definition (free
    // resource, structures of its sub-kind already there, the region's
    // value, rail), highest first and the higher region UID first on ties.
    void RankRegionsForStruc(const TStrucDef& def, TDoubleList& list);
    // Switches every built structure of the selected groups on, or off:
    // production sites (sub-kinds 1 to 3), depots, and the others.
    void SwitchStructures(bool production, bool depots, bool others, bool off);
    // Every structure of the faction's regions, region by region (the list
    // emptied first).
    void GetAllStructures(std::vector<TStructure*>& list) const;
    // Those of them whose outputs include the merchandise.
    void GetStructuresProducing(int32_t merchandise, std::vector<TStructure*>& list) const;
    // The structures of the faction's records whose definition has the
    // sub-kind; with activeOnly only those active or not yet finished.
    // Their number.
    int32_t ListStructuresBySubKind(std::vector<TStructure*>& list, int32_t subKind,
                                    bool activeOnly);
    bool IsObsoleteStrucGen(const std::string& tag) const;
    void AddObsoleteStrucGen(const std::string& tag);
    bool IsStrucObsolete(const TStrucDef& def) const;
    // The cost of the structure's first and second upgrades (the build
    // cost of the definition it becomes); false when it has none.
    bool GetUpgradeCost1(const TStructure& structure, TAssets& cost);
    bool GetUpgradeCost2(const TStructure& structure, TAssets& cost);
    // The first structure of the UID in the faction's region records.
    TStructure* FindStructure(int32_t structureUID) const;
    // 0 when the faction may build (or upgrade) the structure of the
    // definition in the region, else the refusal code. With a structure
    // its own definition is used.
    int32_t CanBuildStruc(int32_t regionUID, const TStructure* structure, bool upgrading,
                          bool checkRules, const TStrucDef* def);
    TStructure* CreateStructure(const TStrucDef& def, int32_t regionUID, const std::string& name,
                                bool applyOnBuild, bool checkRules, int32_t percent, int32_t level);

    // --- Faction modifiers (UFactionModifiers.cpp)
    // The table cell (modifier 0..268, scope 0..200; -1 reads column 199);
    // 0 outside the table.
    int32_t FM_GetFacModValue(int32_t modifier, int32_t scope) const;
    void FM_SetFacModValue(int32_t modifier, int32_t scope, int32_t value);
    void AddFacModifier(int32_t setUID, bool recompute);
    void RemFacModifier(int32_t setUID, bool recompute);
    const TIntList& GetFacModifiers() const { return FacModifiers; }
    int32_t GetFacModifierCount() const { return FacModifiers.Count(); }
    void RecalcFactionModifiers();
    void SetFAOverride(int32_t overrideUID);
    void RemFAOverride(int32_t overrideUID);
    void FM_AddFactionModifiersFromRuler(const TRulerDef* ruler, const TRulerDef* oldRuler,
                                         bool removeOld);
    void FM_RemFactionModifiersFromRuler(const TRulerDef* ruler);
    void FM_RemFacModsFromFAO();
    // The active modifier sets (text 48) and attribute overrides (text 81).
    TIntList FacModifiers;
    TIntList FAOverrides;

    // --- Rulers, history, economic records
    TRulerList Rulers{this};

    // --- Rulers and elections (UFactionPolitics.cpp). Two positions: 0 the
    // head of state, 1 the cabinet; other positions change nothing.
    static constexpr int32_t RulerPositions = 2;
    bool IsPositionEmpty(int32_t position) const;
    void AssignRuler(int32_t rulerUID, int32_t position);
    // Whether the holder leaves office: past its absolute end, or past its
    // end on a roll of its removal chance.
    bool ShouldReplaceRuler(int32_t position);
    // Seats the eligible definition of lowest seniority (the first of
    // equals); the holder stays when none qualifies.
    void ReplaceRuler(int32_t position);
    // A state of 1 or more counts as active; unsaved.
    void OverrideActiveState(int32_t rulerUID, int32_t state);
    bool IsRulerActive(const TRulerDef& def) const;
    // The definition may hold the position for the faction this turn.
    bool IsRulerEligible(const TRulerDef& def, int32_t position) const;
    int32_t GetElectionCounter(int32_t position) const;
    void SetNextElection(int32_t position, int32_t turns);
    void ReduceElectionCounter(int32_t position);
    void RestartElectionCounter(int32_t position);
    bool IsElectionDue(int32_t position);
    bool IsElectionPreAdvise(int32_t position);
    void FillCandidatesList(int32_t position);
    void ClearCandidatesList(int32_t position);
    void ClearLastElectionList(int32_t position);
    TDoubleList GetCandidates() const;
    TDoubleList GetLastElection() const;
    int32_t CalcElectionFitness(int32_t rulerUID);
    void TriggerElection(int32_t position);
    TDoubleList RulerActiveOverrides;
    TFactionHistory History{this};
    // --- Research (UFactionResearch.cpp)
    TResearchList Research{this};
    // Gives the item of the research UID: an item already mastered stays;
    // a known one is set to the percentage (added to it with add); a new
    // one is made from the definition and announced (not while a new game
    // is built). -1 means the definition's BasePerc. An item at 100 is
    // announced mastered and applies its effects (its script with
    // runScript). Nothing for a UID the module has no definition of.
    void GiveResearch(int32_t researchUID, bool add, bool runScript, int32_t percent);
    // The boost costs of the items whose boost is on.
    TAssets GetActiveBoostCost() const;
    // Adds the item's definition's modifier sets, then removes its removed
    // ones, without rebuilding the table.
    void FM_UpdateFromResearchItem(const TResearchItem& item);
    TEcoResources Production, ProductionRecord, SellProposals, BuyRequests;

    // --- Forces registry (UFactionForces.cpp)
    // The first element of the model in the faction's groups, in list
    // order, only among groups standing in the region (-1 any region).
    TSubUnit* GetSubUnitByUIDFiltered(int32_t modelUID, bool quiet, int32_t regionUID) const;
    // The element whose trimmed name equals the trimmed name exactly.
    TSubUnit* GetSubUnitByName(const std::string& name, bool quiet) const;
    // Land and air (naval false) or naval power that the faction offers as
    // expeditionary forces: a major a quarter, resp. a half of it.
    int32_t GetExpForcesPower(const TFaction* receiver, bool naval) const;
    // Gives groups of the kind (-1 any) worth about `wanted` power to the
    // receiver, or in a trial only lists them. Each group is taken once.
    // Returns the number of units given (listed in a trial).
    int32_t LeaseGroups(std::vector<TGroup*>& result, TFaction* receiver, int32_t wanted,
                        int32_t flags, int32_t kind, bool trial);
    bool CanGiveExpForce(TFaction* receiver, int32_t kind, int32_t wanted, int32_t minimum,
                         int32_t flags);
    int32_t LeaseUnits(TFaction* receiver, int32_t kind, int32_t flags);
    int32_t GetBackUnits(TFaction* holder, int32_t modelType);
    int32_t GetLentUnitsPower(const TFaction* owner, int32_t modelType) const;
    // A new group (posture 1, not inside, entrenchment 0) of one new unit
    // of the definition in the region, army or fleet by the definition's
    // first model; with recruit and mark the unit is marked newly raised.
    TGroup* CreateSingleUnitGroup(int32_t regionUID, int32_t unitDefUID, bool mark, bool recruit);
    // The same, the group and the unit named as given (no name is made up).
    TGroup* CreateSingleUnitGroup(int32_t regionUID, int32_t unitDefUID, bool mark, bool recruit,
                                  const std::string& groupName, const std::string& unitName);

    // --- Revolts (UFactionRevolts.cpp)
    // Raises units of the revolt record (this faction's or the one it
    // leads) around the centre (-1 none); kinds 5 primary, 10 secondary,
    // 15 tertiary, 20 tribal recruitment, 1 a reinforcement of the given
    // strength. False when no unit type is available.
    bool TriggerAdvRevolt(TAdvRevolts& record, int32_t centre, int32_t kind,
                          int32_t reinforcement = 0);
    // The faction's regions of non-zero loyalty within maxDistance link
    // steps of the centre, with their loyalty.
    void GetRevoltRegions(int32_t centre, int32_t maxDistance, TDoubleList& out);
    // The automatic raising table (texts 3, 4, 5): unit type -> maximum
    // number and dismiss percentage.
    void SetAutoRaise(int32_t unitDef, int32_t maxNumber, int32_t dismissPercent);
    void ChangeAutoRaise(int32_t unitDef, int32_t deltaMax, int32_t deltaDismiss);
    int32_t GetAutoRaiseMax(int32_t unitDef) const;
    int32_t GetAutoRaiseDismiss(int32_t unitDef) const;
    // Revolter information (text 23) and uprising information (text 49).
    void SetRevoltersInfos(int32_t revolterUID, int32_t cityRaiseChance, int32_t convertChance,
                           int32_t dismissChance);
    void GetRevoltersInfos(int32_t& revolterUID, int32_t& cityRaiseChance, int32_t& convertChance,
                           int32_t& dismissChance) const;
    void SetUprisingInfos(int32_t cityUnit, int32_t wildUnit, int32_t popPerUnit,
                          int32_t factionDef, int32_t otherUnit);
    // The militia of the loyalty rules (text 82, "unit type|rising bonus|
    // disband percent|return percent"): no militia (-1) when the text is
    // empty or its first field is -1; missing fields read as 0.
    struct TMilitiaSettings {
        int32_t UnitDef = -1;
        int32_t Bonus = 0;
        int32_t Disband = 0;
        int32_t Back = 0;
    };
    TMilitiaSettings GetMilitiaSettings() const;
    // The regions of the faction's records that lie in a colonial area,
    // in region order (rebuilt after a load).
    TIntList ColonialRegions;
    void BuildColonialRegionIndex();
    // A new empty group of this faction with the source's settings, in the
    // region and bound for endSubSpace, named by the default naming; of
    // its special orders only 11 remains, and it stands in the open where
    // the region has no settlement.
    TGroup* SplitOffGroup(TGroup& source, int32_t regionUID, int32_t endSubSpace);
    // --- Force pool and recruitment (UFactionRecruit.cpp)
    // Unit definition UID -> how many units of it the faction may have in
    // all (text 18, read with the block; values below 1 are not kept).
    TDoubleList ForcePool;
    void ReadForcePool();
    // What the extended-pool rules (1, 2, 3) add to a pool, in percent.
    static int32_t PoolExtensionPercent(int32_t rule);
    // The faction's units of the definition, counting the definitions
    // combined inside units.
    int32_t GetUnitDefCount(int32_t unitDefUID) const;
    // The pool after the faction's modifiers, 0..999 (999: no limit). A
    // "*Mobilize*" definition has none for a person's faction at peace
    // unless ignoreMobilize.
    int32_t GetForcePool(const TUnitDef& def, bool ignoreMobilize) const;
    // How full the pools are, in percent of the pool, averaged over the
    // land and over the naval definitions with a limited pool now and an
    // element that is not support.
    void GetForcePoolFillRatios(int32_t& land, int32_t& naval) const;
    // 0 when a unit of the definition may be raised in the region, else the
    // number of the first test that fails (1 pool, 2 water, 3 blocked, 4
    // not owned, 5 control, 6 loyalty, 7 enemy held, 9 area, 10 city, 11
    // harbour, 12 a city where none may be, 15 production or transport, 16
    // harbour and war supplies, 18 no population to conscript).
    // The result is kept per definition and region for this faction until
    // a unit is built, a region changes owner or a turn begins.
    int32_t CanRecruitInRegion(int32_t regionUID, const TUnitDef& def) const;
    // Pool changes write text 18 back, so the pool is saved with the block;
    // a result below 1 removes the entry, and a missing entry is created
    // only for a positive value.
    void ChangeForcePool(int32_t unitDefUID, int32_t delta);
    void SetForcePool(int32_t unitDefUID, int32_t value);
    // The AI pool ratios in percent (text 25): keyed by unit definition UID
    // where a unit's pool is set, by model family where a script sets a
    // family's share; one list, which each unit-building variant reads in
    // its own keys (src/ai/AINames.md). Set rule: below 1 removes.
    TDoubleList GetAIPoolRatios() const;
    void SetAIPoolRatio(int32_t key, int32_t value);
    // A pool converted to another definition takes its ratio along: the
    // target's ratio becomes the source's, or none (read as 100) when the
    // source has none.
    void CarryAIPoolRatio(int32_t fromUnitDefUID, int32_t toUnitDefUID);
    // Duplicate keys merged, values below 1 dropped.
    void NormalizeForcePool();
    // Moves count units (-1 all) of one definition's pool to another's; the
    // whole entry when it holds no more; the AI pool ratio is carried along.
    // True when anything moved.
    bool ChangePoolUnitType(int32_t oldUnitDefUID, int32_t newUnitDefUID, int32_t count);
    // Every pool entry of the generation becomes the definition's upgrade
    // (by technology or by training) where it names one. True when any
    // entry was of the generation.
    bool UpgradePoolGeneration(const std::string& generation, bool byTechnology);
    // The same to the target the definition names in the field (TechAutoUpg,
    // TechUpgAlt, TrainAutoUpg): the scripts choose their own pair of paths.
    bool UpgradePoolGeneration(const std::string& generation, int32_t TUnitDef::*target);
    // A pool definition drawn in proportion to its pool, among those whose
    // first model or own attributes carry the attribute; nullptr when none.
    const TUnitDef* DrawPoolUnitDef(const std::string& attribute);
    // The definitions buildable now and how many (999: no limit), in pool
    // order; drops entries whose area the faction holds nothing of, or
    // whose colonial area another faction (or nobody) masters.
    void GetUnitsCurrentForcePool(TDoubleList& out, bool ignoreMobilize);
    // BuildWeight of the faction's units still being built in the region,
    // of the domain (-1 any).
    int32_t GetBuildCapacityUsed(int32_t regionUID, int32_t domain) const;
    // Builds a unit of the definition in the region (paid when pay is set);
    // nullptr when it cannot be paid or made.
    TUnit* RecruitUnit(int32_t regionUID, int32_t unitDefUID, bool pay);
    // A region where the definition passes the build test; -1 when none.
    int32_t ChooseBuildRegion(const TUnitDef& def);
    // Whether any region ChooseBuildRegion looks at passes the build test:
    // the same candidates, walked in order instead of drawn, so asking
    // costs no dice.
    bool HasBuildRegion(const TUnitDef& def);
    // Raise (lower) the given percentage of the buildable (existing) units
    // whose definitions carry one of the '|'-separated attributes (all
    // when empty). Demobilize returns the number of units removed. With
    // atLeastOne Mobilize raises a unit even when the share rounds to 0.
    int32_t Mobilize(int32_t percent, const std::string& attributes, bool atLeastOne = true);
    int32_t Demobilize(int32_t percent, const std::string& attributes);
    // Costs with the faction's modifiers.
    void GetModelCost(const TModel& model, bool useOverride, TAssets& out) const;
    void GetVariableCostFactors(const TUnitDef& def, int32_t& manpower, int32_t& material,
                                int32_t& money) const;
    void GetUnitDefCost(const TUnitDef& def, TAssets& out) const;
    // The same cost keyed by each asset's merchandise.
    void GetUnitDefCostList(const TUnitDef& def, TDoubleList& out) const;
    // The regions where a unit of the definition could be raised and from
    // which it reaches the destination, with the path cost, cheapest first
    // (region -> cost); the number of entries. Measured by probe stacks of
    // the faction's transport assets, which never outlive the call.
    int32_t CalcListRecruitRegions(const TUnitDef& def, int32_t destination, TDoubleList& out,
                                   bool useRiver);
    // The regions offered as rally points, best first, at most maxCount.
    void GetRallyPoints(TIntList& out, int32_t maxCount);
    // Forgets every cached build test (every faction, every definition).
    static void ClearBuildTestCaches();
    // The stack may jump to the target by strategic redeployment: allowed,
    // held by friends, enterable, and (for a person's land stack) a rail
    // path of the faction's rail asset leads there.
    bool CanRedeployGroupTo(TGroup& group, int32_t targetRegion);
    // Moves the unit to the region: alone in its stack it takes the stack
    // along, else a new stack of the same kind and entrenchment carries it.
    // The moved units start the region `days` behind on their next step.
    // False (logged) when the unit is not the faction's or the region is
    // not on the map.
    bool RedeployUnitToRegion(TUnit& unit, int32_t regionUID, int32_t days);
    // The faction's units still being built, in the stacks' display order.
    void GetUnitsUnderConstruction(std::vector<TUnit*>& out);

private:
    int32_t computeBuildTest(int32_t regionUID, const TUnitDef& def) const;

public:
    // --- Turn start (UFactionTurnStart.cpp)
    // War and threat at the start of the turn, as the turn's rules compare.
    bool TurnStartAtWar = false, TurnStartAtPeace = true, TurnStartAtWarThreatened = false,
         TurnStartAtPeaceThreatened = false;
    // A new group with a new system UID made like the template (as
    // SplitOffGroup), standing in the start region with the map positions.
    TGroup* CreateGroupFrom(int32_t startRegion, int32_t endRegion, TGroup& templateGroup,
                            int32_t startX, int32_t startY, int32_t endX, int32_t endY);
    // A naval unit may be refitted: the faction's replacements cover every
    // class of its elements that would upgrade (as CanUpgradeUnit); where
    // the fleet must stand for it is the caller's test.
    bool CanRefitNavalUnit(const TUnit& unit) const;
    // Frees the element; an emptied unit leaves its group and an emptied
    // group the faction. True when the group was removed.
    bool RemoveSubUnit(TSubUnit* element);

    // --- Lists of the force windows (UFactionLists.cpp)
    // Filled by BuildUnitList and BuildGroupList (not owned).
    std::vector<TUnit*> UnitList;
    std::vector<TGroup*> GroupList;
    // A unit that leaves its group (or is freed) leaves the windows' list.
    void ForgetListedUnit(const TUnit* unit) { std::erase(UnitList, unit); }
    // The units (groups) of the region records that the filter code keeps,
    // by the sort key's value, largest first, ties by UID, largest first.
    // A key the windows do not know leaves the list empty.
    void BuildUnitList(int32_t sortKey, int32_t filter);
    // Refills the unit list and puts into `list` its units still being
    // built, the fewest days left first (ties by UID, smallest first).
    void GetUnitsInProduction(std::vector<TUnit*>& list);
    // The leader elements in command order: for each non-naval GHQ stack
    // with a GHQ leader, that leader, then each subordinate stack's leader
    // followed by its units' leaders, then the GHQ stack's own units'
    // leaders; after them the units' leaders of every non-naval simple
    // stack with a leader. A unit's leader counts only when the unit has a
    // level (not 0).
    void GetCommandHierarchy(std::vector<TSubUnit*>& list);
    void BuildGroupList(int32_t sortKey, int32_t filter);
    // The sort value of a name: its first three characters (blank-padded),
    // earlier in character order larger; a leading one-digit number reads
    // with two zeros in front, so "5th" comes before "12th". With
    // dropParticles a name holding "von", "lord" or "sir" loses its first
    // 4, 5, resp. 4 characters.
    static int32_t ListNameValue(const std::string& name, bool dropParticles);
    // The command penalty of a group, for the force lists.
    static int32_t GroupCommandPenalty(TGroup& group);

    // --- Territory (UFactionTerritory.cpp)
    // Given by the block and scripts (texts 43, 50, 77).
    TIntList FixedNationalRegions, FixedClaimedRegions, DeJureRegions;
    // Computed: claims, front regions, religions (NationalRegions above is
    // the computed national list).
    TIntList ClaimedRegions, FrontRegions, NationalReligions, OtherReligions;
    void CalcNationalRgns();
    TIntList& GetNationalRgns();
    void CalcClaimedRgns();
    TIntList& GetClaimedRgns();
    TIntList& GetDeJureRgns() { return DeJureRegions; }
    TIntList& GetFrontRegions();
    void ClearFrontRegions() { FrontRegions.Clear(); }
    // The main ethnic group: the definition's, else the capital's.
    int32_t GetMainEthnic() const;
    // The definition's ethnic group, else the capital's main one.
    int32_t GetStateEthnic() const { return GetMainEthnic(); }
    int32_t GetStateReligion() const;
    void CalcNationalReligions();
    void CalcOtherReligions();
    // The UID of the capital region (no city needed), -1 when none.
    int32_t GetCapitalRegion() const;

    // --- Transport assets and capacity, controlled VP (UFactionTransport.cpp)
    // The unit definitions of text 22 (rail|river|supply network|naval);
    // -1, logged, when the text lacks the field.
    int32_t GetRailAssetUnitUID() const;
    int32_t GetRiverAssetUnitUID() const;
    int32_t GetSupplyNetworkUnitUID() const;
    int32_t GetNavalUnitUID() const;
    void SetTransportAssetsUnitDef(int32_t rail, int32_t river, int32_t naval,
                                   int32_t supplyNetwork);
    void GetRailAssetCost(int32_t& money, int32_t& warSupply) const;
    void GetRiverAssetCost(int32_t& money, int32_t& warSupply) const;
    int32_t GetSupplyStockTotal();
    int32_t GetAmmoStockTotal();
    int32_t GetPowerStockTotal();
    int32_t GetTransportDivisor(bool rail);
    // -1 while the rule is off.
    int32_t GetRailCapacity();
    int32_t GetRiverCapacity();
    int32_t GetRailTransportInUse();
    int32_t GetRiverTransportInUse();
    void CalcTransportUsage();
    int32_t GetFreeRailPool(bool allowNegative);
    int32_t GetFreeRiverPool(bool allowNegative);
    int32_t GetRailSupplyIterations();
    int32_t GetRiverSupplyIterations();
    // Entry index of the naval-pool list, or -1 for the total.
    int32_t GetNavalPoolValue(int32_t index);
    int32_t GetNavalPoolGrandArea(int32_t index) const;
    void CalcControlledVP();
    int32_t GetControlledVP();
    int32_t GetHeldObjectiveCount();
    // Stale (-1) until computed; the reset of precalculated data marks the
    // transport use and the controlled VP stale.
    int32_t SupplyStockTotal = -1, AmmoStockTotal = -1, PowerStockTotal = -1;
    int32_t RailInUse = -1, RiverInUse = -1, NavalPoolTotal = -1;
    int32_t ControlledVP = -1, HeldObjectives = -1;

    // --- Objectives, capitals, victory and score (UFactionVictory.cpp)
    // Region UID -> capital weight (text 24), in insertion order.
    TDoubleList Capitals;
    // The capital region of this turn (-1 none); the host's structure phase
    // sets it.
    int32_t CurrentCapital = -1;
    // Mid Areas where the faction owns a city.
    TIntList AreasWithCities;
    // The land Mid Areas where the faction owns a city, in area order: the
    // areas its regional measures may be asked for. Not saved; rebuilt
    // when asked for while empty.
    TIntList AreaList;
    void RebuildAreaList();
    // Ranks by victory points among the majors and among all, stored when
    // a game is loaded (TFactions::StoreVPRanks). The rank among the majors
    // is the nation's rank: the leading faction has rank 1.
    int32_t VPRankMajors = 0, VPRank = 0;
    // The men the faction lost in the game (integer 27 of its block).
    int32_t GetTotalLosses() const { return GetInt(fiTotalLosses); }
    // The faction whose foreign entry this one follows, by UID (-1 none);
    // run-time only, nothing sets it yet. GetPatron looks it up.
    int32_t PatronUID = -1;
    TFaction* GetPatron() const;
    // Total, seven components, the total rank and the seven component
    // ranks; a total rank of 0 means not computed.
    std::array<int32_t, 16> Scores{};
    bool IsObjective(int32_t regionUID) const;
    // The VP value, multiplied by the region's capital weight when not 0.
    int32_t GetObjectiveValue(int32_t regionUID) const;
    int32_t GetObjectiveAt(int32_t index) const;
    int32_t GetObjectiveValueAt(int32_t index) const;
    int32_t GetObjectiveCount() const;
    void SetObjective(int32_t regionUID, int32_t value);
    int32_t GetObjectivesHeldBy(const TFaction* other, bool asLevels) const;
    // A weighted random target of the candidates for the AI; -1 for none.
    int32_t PickObjectiveRegion(const TIntList& candidates, bool allowFriendly, bool ignoreBans,
                                bool allowEnemy);
    void SetCapitalValue(int32_t regionUID, int32_t value);
    // The capital of highest weight (the first of equals) that passes the
    // tests, with its weight; nullptr when none.
    TRegion* FindCapital(int32_t& value, bool cityRequired, bool notBesieged);
    TRegion* GetCapital(bool cityRequired, bool notBesieged);
    TStructure* GetCapitalCity(bool cityRequired, bool notBesieged);
    bool IsCapital(int32_t regionUID) const;
    bool HasCapitalIn(const TIntList& regions) const;
    TRegion* FindCapitalCandidate(const TIntList* exclusion, bool skipCapitals);
    void GetCapitalCandidates(int32_t count, std::vector<TRegion*>& out);
    int32_t GetVPAccrual();
    int32_t GetEngagementPtsAccrual();
    // 0 nothing yet, 1 won, 2 lost (morale), 3 the game ended and another
    // faction has as many VP, 5 the game ended with this faction ahead.
    int32_t GetVictoryState();
    int32_t GetVictoryVPThreshold();
    int32_t GetVPRank(bool majorsOnly) const;
    int32_t ScaleByVP(int32_t value) const;
    int32_t GetMoraleEfficiency() const;
    void UpdateAreasWithCities();
    // The score record; computed for every faction at the first call.
    void CalcScores(std::array<int32_t, 16>& out);

    // --- Population statistics and consumption (UFactionPopulation.cpp)
    // Averages (percent) weighted by population over the national regions
    // the faction owns (flag 1) or the regions it owns; 0 without people.
    int32_t GetAvgEducation(int32_t national);
    int32_t GetAvgContentment(int32_t national);
    int32_t GetAvgMilitancy(int32_t national);
    // The share of a social class (0 serviles .. 5 aristocrats) in percent;
    // 0 for another class (logged with "FullDebug").
    int32_t GetAvgSocialPerc(int32_t socialClass, int32_t national);
    // The mean share of an ethnic group / a religion, every region weighing
    // the same.
    int32_t GetAvgEthnicPerc(int32_t ethnicUID, int32_t national);
    int32_t GetAvgReligionPerc(int32_t religionUID, int32_t national);
    // The population of the region records (status 6 national, 5 fully
    // held, below 5 colonial), weighted by loyalty and control / 100 when
    // asked; a weight of 0 leaves the region out.
    int32_t GetWeightedPopulation(bool skipNational, bool skipFullyHeld, bool skipColonial,
                                  bool byLoyalty, bool byControl);
    // The same per class (serviles first), each sum rounded; the total.
    int32_t GetClassPopulations(std::array<int32_t, 6>& out, bool skipNational, bool skipFullyHeld,
                                bool skipColonial, bool byLoyalty, bool byControl);
    // The population conscripts and officers come from.
    int32_t GetRecruitablePop();
    // Every national region the faction owns (with national 0 every region
    // it owns) gains the amount (with `random` RandomRound(amount / 100),
    // drawn per region), within 0..100.
    void ChangeContentment(int32_t amount, bool random, int32_t national = 1);
    // Foods, goods, luxuries: what the population needs of each kind on the
    // national market (after the tariff-served part), the part imports
    // serve, and what the colonies need.
    std::array<int32_t, 3> NationalNeeds{}, TariffNeeds{}, ColonialNeeds{};
    // Per social class: national foods, goods, luxuries, then colonial.
    std::array<std::array<int32_t, 6>, 6> ClassNeeds{};
    // Merchandise -> what the population bought this turn (the sell orders
    // of the national and colonial markets).
    TDoubleList NationalMarketUsage, ColonialMarketUsage;
    // Merchandise -> percent of the stock offered to the population
    // (text 53); missing counts 40, above 80 counts 80.
    TDoubleList MarketReleasePercs;
    int32_t GetMarketReleasePerc(int32_t merchandise);
    // The amount of national usage from which the merchandise satisfies.
    int32_t GetFoodsSatisfaction(int32_t merchandise) const;
    int32_t GetGoodsSatisfaction(int32_t merchandise) const;
    int32_t GetLuxuriesSatisfaction(int32_t merchandise) const;
    // Contentment (1/100 point) and world value of the national usage by
    // kind (foods, goods, luxuries); world value of the colonial usage.
    void GetNationalMarketValues(std::array<int32_t, 3>& contentment,
                                 std::array<int32_t, 3>& value) const;
    void GetColonialMarketValues(std::array<int32_t, 3>& value) const;
    // The usage of the merchandise (-1 any) of the kind (-1 any).
    int32_t GetMarketUsage(int32_t merchandise, int32_t kind, bool national, bool colonial) const;
    // The national-morale change of each battle the faction fought since
    // the list was last cleared (run-time, not saved).
    TIntList BattlesNMChgList;

    // --- Power (land and air, naval, land, air; text 54)
    // The values and each unit's saved power are computed when the forces
    // have changed (after a read, at the end of a turn, before a new game's
    // first files); the block writers write them as they stand.
    void CalcPowerValues();
    // Computes the unit's power with its stack's facts, which the unit
    // keeps for its block.
    int32_t AddUnitPower(TUnit& u, TStackMaxCohesion& stack);
    // The same with the unit's power already computed.
    int32_t AddUnitPower(const TUnit& u, int32_t power);
    void LoadPowerValues();
    // Recomputes the power values and records the order-of-battle series
    // 1700 to 1730 of the history for the current turn.
    void CalcPowerAndOOBHistory();

    // --- Region decisions (UFactionRgnDecisions.cpp)
    // Plays allowed per decision UID (999 or more: unlimited); the
    // decisions running, region UID -> "decision UID&start turn" in the
    // order taken; the areas where the faction may play none.
    TDoubleList RgnDecisionPlays;
    TMixedDoubleList RgnDecisionActs;
    TIntList RgnDecisionExcl;
    // Areas whose decisions the war map's requirements window does not
    // offer (UIDs); empty unless something fills it, never saved.
    TIntList NoDecisionAreas;
    // Below 1 removes the allowance.
    void SetRgnDecisionPlays(int32_t decisionUID, int32_t plays);
    // Adds the variation (saturated); a missing allowance is made only for
    // a positive variation, one below 1 is removed.
    void ChangeRgnDecisionAllowance(int32_t decisionUID, int32_t variation);
    // The allowance (0 without one), less the running entries of the
    // decision unless ignorePending or unlimited.
    int32_t GetRgnDecisionPlaysLeft(int32_t decisionUID, bool ignorePending) const;
    // False when the region already runs that decision.
    bool AddRgnDecisionAct(int32_t regionUID, int32_t decisionUID, int32_t startTurn);
    bool RemRgnDecisionAct(int32_t regionUID, int32_t decisionUID);
    bool RemRgnDecisionActByAttrib(int32_t regionUID, const std::string& attribute);
    int32_t FindRgnDecisionAct(int32_t regionUID, int32_t decisionUID) const;
    int32_t GetRgnDecisionActTurn(int32_t regionUID, int32_t decisionUID) const;
    // The region of the entry at index (-1, decision -1 and turn 0 beyond
    // the end).
    int32_t GetRgnDecisionActAt(int32_t index, int32_t& decisionUID, int32_t& startTurn) const;
    bool IsRgnDecisionActive(int32_t regionUID, int32_t decisionUID, bool thisTurnOnly) const;
    bool HasRgnDecisionAct(int32_t regionUID) const;
    // An entry of the region whose decision has the attribute, leaving out
    // those started on the turn (skipThisTurn) or keeping only them; the
    // turn is the current one unless given.
    bool HasRgnDecisionActWithAttrib(int32_t regionUID, const std::string& attribute,
                                     bool skipThisTurn, bool thisTurnOnly, int32_t turn = -1) const;
    int32_t PickRgnDecisionRegionWithAttrib(const std::string& attribute, bool thisTurnOnly,
                                            bool skipThisTurn) const;
    void GetRgnDecisionActsIn(int32_t regionUID, TIntList* list, std::string& text,
                              bool thisTurnOnly, int32_t kind) const;
    int32_t GetRgnDecisionRelBase(int32_t regionUID, int32_t index);
    void GetRgnDecisionCost(int32_t regionUID, int32_t index, TAssets& cost);
    void GetRgnDecisionGain(int32_t regionUID, int32_t index, TAssets& gain);
    // The costs of the entries started this turn, merchandise by
    // merchandise.
    void GetRgnDecisionCostsThisTurn(TDoubleList& list);
    void PayRgnDecisionSpecialCosts(int32_t regionUID, int32_t index);
    void ApplyRgnDecisionSpecialGains(int32_t regionUID, int32_t index);
    // 0 when the decision may be played (a new request) or go on (the
    // host's re-check) in the region on the turn, else the reason code.
    int32_t CanPlayRegionDecision(int32_t regionUID, int32_t index, bool newRequest, int32_t turn);
    // 35 when hostile natives end the decision this turn, else 0.
    int32_t CheckHostileNatives(int32_t regionUID, int32_t index);
    // The rulers' administration.
    int32_t GetRulersAdministration() const;
    // A playable faction: its definition marks it major.
    bool IsPlayable() const;
    // The first custom name of the definition's family that no structure
    // of the faction bears; the definition's name when the family has none
    // or all are used (logged).
    std::string GetNewStrucName(const TStrucDef& definition) const;

    // Recomputes what the faction derives from its state; the block reader
    // and the host call it.
    // `withHistory` false: the order-of-battle pass waits for the game's
    // load to finish (the harbours' blockades it reads are known only then).
    void ResetPrecalcData(bool withHistory = true);

    // --- Names (overridable by text 72 and 73; cached, refreshed when the
    // override changes)
    std::string GetName() const;
    std::string GetShortName() const;
    std::string GetAdjectiveM() const;
    std::string GetAdjectiveF() const;
    std::string GetPopName() const;
    std::string GetHQStackName() const;
    std::string GetForceName() const;
    std::string GetDetachName() const;
    std::string GetFleetName() const;
    std::string GetLeaderFleetName() const;
    std::string GetLeader3ForceName() const;
    std::string GetLeader2ForceName() const;
    std::string GetLeader1ForceName() const;
    std::string GetLeader3ColoForceName() const;
    std::string GetLeader2ColoForceName() const;
    std::string GetLeader1ColoForceName() const;
    std::string GetColoName() const;
    std::string GetLargeCombiName() const;
    // The first word of a garrison group's name: the faction's adjective,
    // else its short name.
    std::string GetGarrisonPrefix() const;

    // --- Colours (overridable by text 74)
    uint32_t GetColor() const;
    uint32_t GetSecondaryColor() const;
    uint32_t GetMinimapColor() const;

    // --- Tags (the tag and the native tags are the definition's own, read
    // in hot loops: no copy)
    const std::string& GetTag() const;
    std::string GetFileID() const;
    const std::string& GetNativeTag() const;
    std::string GetCoopTag() const;
    std::string GetDisplayTag() const;

    // --- Pictures
    std::string GetMiniFlagImage() const;
    std::string GetFactionPickImage() const;
    std::string GetFactionPickHLImage() const;
    std::string GetBattleLeftFlagImage() const;
    std::string GetBattleRightFlagImage() const;
    std::string GetSignatureImage() const;
    std::string GetSignatureSmallImage() const;
    std::string GetEventBackImage() const;
    std::string GetInspectorImage() const;
    std::string GetTopLeftBannerImage() const;
    std::string GetBottomLeftBannerImage() const;
    std::string GetArmyBulletImage() const;
    std::string GetCounterImage() const;
    std::string GetLeftFlagImage() const;
    std::string GetRightFlagImage() const;

    // --- Other definition values
    int32_t GetGroupNumbering() const;
    int32_t GetUnitNumbering() const;
    std::string GetCSFlagImage() const;
    int32_t GetCSFlagNb() const;
    std::string GetLedgerImage() const;
    uint32_t GetTooltipColor() const;
    std::string GetCursor() const;
    const TListCoo* GetBlockadeCoo() const;
    int32_t GetMaxCapitalNb() const;
    int32_t GetForeignEntryKind() const;
    int32_t GetWarWeariness() const;
    std::string GetCapitalSymbol() const;
    int32_t GetRecoverRate() const;
    int32_t GetNationResilience() const;
    bool IsHumanOrMajor() const;
    int32_t GetGHQCount(const std::string& name) const;
    bool GetGHQ(int32_t index, std::string& first, std::string& second, std::string& third,
                int32_t& value) const;
    int32_t FindGHQ(const std::string& name) const;

    // --- Kind, level and flags
    int32_t GetKind() const { return Attributes.GetValueByCode(120); }
    void SetKind(int32_t kind) { Attributes.SetKind(kind); }
    int32_t GetMaxEntrenchLevel() const;
    int32_t GetFacStyle() const;
    bool IsMultiSeatTaken() const { return ints_[fiMultiSeatTaken] == 1; }
    void SetMultiSeatTaken(bool flag) { ints_[fiMultiSeatTaken] = flag ? 1 : 0; }
    bool IsMultiReady() const { return ints_[fiMultiReady] == 1; }
    void SetMultiReady(bool flag) { ints_[fiMultiReady] = flag ? 1 : 0; }

    // --- Asset stocks (the merchandise carrying each asset marker)
    int32_t GetAssetStock(int32_t assetField) const;
    void SetAssetStock(int32_t assetField, int32_t value);
    int32_t GetMoney() const { return GetAssetStock(0); }
    void SetMoney(int32_t v) { SetAssetStock(0, v); }
    int32_t GetCapital() const { return GetAssetStock(1); }
    void SetCapital(int32_t v) { SetAssetStock(1, v); }
    int32_t GetSteel() const { return GetAssetStock(2); }
    void SetSteel(int32_t v) { SetAssetStock(2, v); }
    int32_t GetCoal() const { return GetAssetStock(3); }
    void SetCoal(int32_t v) { SetAssetStock(3, v); }
    int32_t GetMfg() const { return GetAssetStock(4); }
    void SetMfg(int32_t v) { SetAssetStock(4, v); }
    int32_t GetMinerals() const { return GetAssetStock(5); }
    void SetMinerals(int32_t v) { SetAssetStock(5, v); }
    int32_t GetRare() const { return GetAssetStock(6); }
    void SetRare(int32_t v) { SetAssetStock(6, v); }
    int32_t GetOil() const { return GetAssetStock(7); }
    void SetOil(int32_t v) { SetAssetStock(7, v); }
    int32_t GetInflation() const { return GetAssetStock(8); }
    void SetInflation(int32_t v) { SetAssetStock(8, v); }
    int32_t GetDiplomats() const;
    void SetDiplomats(int32_t v) { SetAssetStock(9, v); }
    int32_t GetMorale() const { return GetAssetStock(10); }
    void SetMorale(int32_t v) { SetAssetStock(10, v); }
    int32_t GetVP() const { return GetAssetStock(11); }
    void SetVP(int32_t v) { SetAssetStock(11, v); }
    int32_t GetConscripts() const { return GetAssetStock(12); }
    void SetConscripts(int32_t v) { SetAssetStock(12, v); }
    int32_t GetOfficers() const { return GetAssetStock(13); }
    void SetOfficers(int32_t v) { SetAssetStock(13, v); }
    int32_t GetWSU() const { return GetAssetStock(14); }
    void SetWSU(int32_t v) { SetAssetStock(14, v); }
    int32_t GetRailPool();
    void SetRailPool(int32_t v) { SetAssetStock(18, v); }
    int32_t GetTransportPool();
    void SetTransportPool(int32_t v) { SetAssetStock(19, v); }
    int32_t GetEP() const { return GetAssetStock(21); }
    void SetEP(int32_t v) { SetAssetStock(21, v); }
    // A pending value (integer 26) replaces the stock first.
    int32_t GetForeignEntry();
    // What GetForeignEntry answers, without moving the pending value into
    // the stock (the windows read it; a turn must not depend on them).
    int32_t PeekForeignEntry() const {
        const int32_t pending = ints_[fiPendingForeignEntry];
        return pending > 0 ? pending : GetAssetStock(22);
    }
    // -9999 empties the stock; otherwise a stock at or past a limit stays,
    // any other takes the value within the limits.
    void SetForeignEntry(int32_t value);
    void GetAssets(TAssets& record);
    bool CanChangeAssets(TAssets& cost, int32_t margin);
    void AddAssets(const TAssets& record);

    // --- Tax rates
    int32_t GetTaxLevel(int32_t code);
    void SetTaxLevel(int32_t code, int32_t rate);
    // The most a tax may take (faction modifiers 186 to 191).
    int32_t GetMaxTaxLevel(int32_t code) const;
    // --- Foreign-entry limits (by "rulForeignEntry")
    int32_t GetForeignEntryMin() const { return GetMinForeignEntry(); }
    int32_t GetForeignEntryMax() const { return GetMaxForeignEntry(); }

    // --- Treasury (UFactionTreasury.cpp). Merchandise indexes outside the
    // merchandise list are refused (logged) and change nothing.
    int32_t GetResource(int32_t merchandise) const;
    void SetResource(int32_t merchandise, int32_t value);
    void ChangeResource(int32_t merchandise, int32_t delta);
    void ReceiveResource(int32_t merchandise, int32_t amount, int32_t areaUID);
    // Adds every pair to the target (the stock when none), pairs below 1
    // dropped.
    void AddResources(const TDoubleList& list, TDoubleList* target = nullptr);
    bool HasResource(int32_t merchandise, int32_t amount) const;
    // Records the first merchandise that fails (-1 when all pass).
    bool CanPayResources(const TDoubleList& amounts);
    // Pays when all can be paid (inflation is added); the test's answer.
    bool PayResources(const TDoubleList& amounts);
    // Pays a cost record. A refused payment (CanChangeAssets failing
    // without `unchecked`) pays nothing, is logged and answers false.
    bool PayAssets(const TAssets& cost, int32_t margin, bool unchecked, bool pending);
    void SetCurrentConversionPercentage(int32_t merchandise, int32_t percentage);
    int32_t GetCurrentConversionPercentage(int32_t merchandise) const;
    void ChangeResDiscoveryPerc(int32_t merchandise, int32_t delta);
    int32_t GetResDiscoveryPerc(int32_t merchandise) const;
    void ChangeIntrinsicProdCoeff(int32_t merchandise, int32_t delta);
    int32_t GetIntrinsicProdCoeff(int32_t merchandise) const;
    int32_t GetProjectedBalance(int32_t merchandise) const;
    void GetProjectedBalanceAssets(TAssets& cost);
    bool CanAffordResourceFromBalance(int32_t merchandise, int32_t amount) const;
    bool CanAffordListFromBalance(const TDoubleList& list) const;
    bool CanAffordFromBalance(const TAssets& cost) const;
    int32_t GetTradableStockValue() const;
    // The tariff rate as it stands (GetTaxLevel(3) without storing the
    // default: the tariff modifier 189, at least 0, divided by 3).
    int32_t GetTariffLevel() const;
    // How much the internal market loses to tariffs, in percent (also the
    // internal-market penalty of the market taxes): the other majors'
    // trade factors against the faction's, modifier 162 and the tariff.
    int32_t GetTariffEfficiency() const;
    int32_t GetCommerceShipCount() const;
    void GetAssetsProduction(int32_t areaUID, TAssets& cost) const;
    void GetSupplyProduction(int32_t areaUID, TAssets& cost) const;
    void GetAssetsWithRegionStocks(int32_t areaUID, TAssets& cost);
    // The supply, ammunition and power held in the faction's regions
    // (slots 15 to 17), of one area or of all (-1).
    void GetRegionalStocks(int32_t areaUID, TAssets& cost) const;
    int32_t GetMoneyReserve() const { return 0; }
    int32_t GetBusinessInvestment() const;
    void GetIntrinsicProds(TDoubleList& list) const;
    int32_t GetIntrinsicProd(int32_t merchandise) const;
    const TDoubleList& GetResources() const { return ResourceStock; }
    int32_t LastFailingMerchandise = -1;
    TDoubleList ProjectedBalance, IntrinsicProdCoeffs, ResDiscoveryPercs, ConversionPercs,
        TurnStartStock;

    // --- Summaries the game keeps after a load (UFactionBalances.cpp)
    // Over all areas: asset production, supply production, stocks held in
    // the regions.
    TAssets AssetsProdSummary, SupplyProdSummary, RegionalStocksSummary;
    int32_t PowerUsage = 0;
    // Stored by the game after a load; none possible.
    TFaction* StrongestEnemy = nullptr;
    // Not built yet: each logs so once and answers its least value.

    // --- Structure production (UFactionProduction.cpp)
    // The trade area (area UID) of the capital's region; -1 without one.
    // Set by the production phase with the capital.
    int32_t CapitalTradeAreaUID = -1;
    bool IsCapitalTradeArea(int32_t areaUID) const;
    // The region, or one linked to it, is a collection point of the
    // faction in the region's trade area.
    bool ReachesCollectionPoint(int32_t region) const;
    // The capital printed for a structure that cannot pay its upkeep.
    int32_t GetEconomicScale();
    // The turn's structure upkeep and production in one trade area (-1:
    // every region) into the list, one entry per merchandise and area.
    // With records, only those positions of the region records are visited
    // (GetRecordsByTradeArea gives them for every area in one walk).
    void CheckStructureUpkeepAndProductions(TEcoResources& list, int32_t areaUID, bool clear,
                                            const std::vector<int32_t>* records = nullptr);
    // Trade area (area UID) -> positions of the region records with
    // structures there, in list order.
    void GetRecordsByTradeArea(std::map<int32_t, std::vector<int32_t>>& byArea) const;
    // The tradable stock joins the production in the capital's trade area.
    void PutStocksOnMarket(bool clearStock);
    // Immaterial production and that of areas the faction exports from go
    // to stock; the rest is lost. The production list is emptied.
    void BringProductionHome();
    int32_t GetProductionInArea(int32_t merchandise, int32_t areaUID) const;
    // The outputs the faction's structures give, without paying anything:
    // every active structure (with all, else those whose inputs were paid
    // this turn) of the records in the trade area (-1: every area) that are
    // not besieged, reach a collection point and lie in a trade area whose
    // state is known and not 0; into the list per merchandise.
    void CollectProduction(TEcoResources& list, int32_t areaUID, bool all, bool clear);
    // The inputs the working production sites will pay (the list is emptied
    // first): active structures with inputs, not cities, forts or harbours,
    // that can pay, in records of the area (-1: every area) that are not
    // besieged and lie in a trade area of known state other than 0; away
    // from a collection point only depots count.
    void GetProdSitesInputs(TDoubleList& list, int32_t areaUID);
    // The balance's forecast of the production sites: costs are their
    // inputs, gains every active structure's outputs, net gains less costs
    // (withStocks adds the current stocks to net). Pairs are added, kept at
    // zero or below.
    void GetProdSitesEconomics(TDoubleList& costs, TDoubleList& gains, TDoubleList& net,
                               bool withStocks);

    // --- Trade orders (UFactionTradeOrders.cpp)
    // What a sell proposal can deliver: the production of its merchandise
    // in its area, and outside a hosted turn the stock in the capital's
    // trade area.
    int32_t GetDeliverable(const TEcoResourceInfos& proposal) const;
    // Copies of the sell proposals of the area, last first; with validate
    // each is first capped at what it can deliver and dropped at 0.
    void GetSellProposals(TEcoResources& list, int32_t areaUID, bool validate, bool clear);
    void DropInaccessibleBuyRequests();
    // Sell proposals capped at what can be delivered (cap), prices at the
    // world prices (refresh), a turn taken off each order (countdown); buy
    // requests capped at what their area offers, with a message.
    void ValidateTrades(bool cap, bool refreshPrices, bool countdown);
    // The seller's rating of each buy entry, into its Priority. A buyer's
    // commerce ships in the area are counted once, into the cache.
    void CalcBuyerPriorities(TEcoResources& requests, const TTradeAreaInfo& area,
                             std::map<const TFaction*, int32_t>& shipCache);
    // The seller's rating of one buy entry (of a buyer faction).
    int32_t GetBuyerPriority(const TEcoResourceInfos& request, const TTradeAreaInfo& area,
                             std::map<const TFaction*, int32_t>& shipCache);
    // The first sell proposal (buy request) of the merchandise in the area;
    // nullptr when none.
    TEcoResourceInfos* FindSellProposal(int32_t areaUID, int32_t merchandise) const;
    TEcoResourceInfos* FindBuyRequest(int32_t areaUID, int32_t merchandise) const;
    // Adds delta to the proposal of the merchandise in the area (at least
    // 0; with cap at most what can be delivered; at 0 it goes). Without one a
    // positive delta makes one at the price (-1: the world price). The price
    // of an existing proposal stays.
    void ChangeResourceSold(int32_t areaUID, int32_t merchandise, int32_t delta, int32_t price,
                            bool cap);
    // The same on the buy requests. Unless unchecked the area must be a
    // trade area the faction reaches (false, nothing changed, otherwise).
    bool ChangeResourceBought(int32_t areaUID, int32_t merchandise, int32_t delta, int32_t price,
                              bool unchecked);
    // The buy requests at percentage % of their amounts (rounded), per
    // merchandise, and the capital they cost at world prices.
    void GetPlannedPurchases(TDoubleList& list, int32_t percentage) const;
    // The sell proposals the same way, as negative amounts, and the capital
    // they bring.
    void GetPlannedSales(TDoubleList& list, int32_t percentage) const;
    // Copies of the buy requests of the area (the list emptied first with
    // clear).
    void GetBuyRequestsOfArea(TEcoResources& list, int32_t areaUID, bool clear) const;
    // The amount of the last entry of the list for that area and
    // merchandise; 0 when none.
    static int32_t GetAmountInList(const TEcoResources& list, int32_t areaUID, int32_t merchandise);
    // For every production entry of the area a copy holding what the sell
    // proposal of its merchandise there leaves unsold (never below 0).
    void GetSaleAvailability(TEcoResources& list, int32_t areaUID, bool clear) const;
    // The same into SaleAvailability.
    void CalcSaleAvailability(int32_t areaUID, bool clear);
    // World price x stock over the merchandises that can be traded.
    int32_t GetStockpilesWorth() const;

    // --- Tax burdens (UFactionTaxes.cpp)
    // 0 while the rate is at most a third of its maximum, 2 above two
    // thirds, else 1.
    int32_t GetTaxBurdenLevel(int32_t code);
    // [class][tax]: the settings' contentment cost, in 1/100 of a point, of
    // each tax at its burden level for each class (serviles .. aristocrats).
    using TTaxContentMatrix = std::array<std::array<int32_t, 6>, 6>;
    void GetTaxContentEffects(TTaxContentMatrix& out);
    // The maritime tax on the faction's commerce ships.
    int32_t GetMaritimeTax();
    // What the census and income rates yield of the population by class,
    // weighted by control (modifiers 174.. national, 180.. colonial).
    void GetPopulationTaxes(int32_t& censusNational, int32_t& censusColonial,
                            int32_t& incomeColonial, int32_t& incomeNational);
    // Census national, census colonial, income national, income colonial:
    // what the last tax phase collected.
    std::array<int32_t, 4> TaxTotals{};
    // A copy of every production entry of the turn, by trade area (not
    // saved): the transport fees read it.
    TEcoResources ProductionCopies;
    // What is left of one area's production after the sell proposals there
    // (not saved): CalcSaleAvailability fills it for the trade windows.
    TEcoResources SaleAvailability;

    // --- Conversion, wastage and stock levels (UFactionStocks.cpp)
    // Converts part of each convertible merchandise (the turn-start stock
    // with the flag, never more than is held) into its target; the list
    // gets the signed changes. With apply the stocks change and the host
    // log hears of it.
    void ConvertMerchandises(TDoubleList& list, bool fromTurnStart, bool apply);
    // The waste of each tradable material stock of four storage units or
    // more (5 % a unit, never below four units), appended to the list.
    void GetWastage(TDoubleList& list, bool fromTurnStart, bool apply, bool log1, bool log2);
    // The stock the planning wants (modifier 224) and keeps (225).
    int32_t GetStockpileLevel(int32_t merchandise) const;
    int32_t GetMaintainLevel(int32_t merchandise) const;
    // Merchandise -> availability level 1..6 of the planning (not saved).
    TDoubleList ResourceLevels;
    int32_t GetResourceLevel(int32_t merchandise) const;
    // The world value of what other factions' structures not hostile to
    // this one produce in its national regions; one of them drawn as the
    // investor (none without).
    int32_t GetForeignOwnedProduction(TFaction*& investor);

    // --- Unit upkeep and fee factors (UFactionUpkeep.cpp)
    // max(0, 100 + faction modifier 80 / 81): the trade and fee percentages.
    int32_t GetModifierPerc80() const;
    int32_t GetModifierPerc81() const;
    // What the military units cost this turn: money, goods, conscripts and
    // officers (all 0 while "rulUnitMaintainance" is 0). Outside economy
    // mode 2 the goods are charged as money.
    void GetUnitUpkeep(int32_t& money, int32_t& goods, int32_t& conscripts,
                       int32_t& officers) const;
    // Strongest units first: the k-th of n loses cohesion while 100 k / n
    // is below the cohesion coefficient, hits while it is below the hit
    // coefficient (never below 1). The number of units penalised.
    int32_t ApplyUpkeepPenalty(int32_t cohesionLoss, int32_t hitLoss, double hitCoeff,
                               double cohesionCoeff);
    // The power used this turn by ships refuelling in land regions and by
    // railways (0 unless "rulPowerUsage" is on under economy mode 2);
    // computer players of higher levels use less.
    int32_t GetAllPowerUsage();
    double GetPowerUsageCoeff() const;
    // Fills the power store of every naval group's ships that the power
    // need counted.
    void RefuelShipsInPort();
    // Conscripts and officers gained this turn, by the war state, morale,
    // modifiers 210 / 212 and the recruitable population; the percentage
    // of the stock lost (modifiers 211 / 213) and the number lost, at most
    // the stock. All 0 while "rulUnitMaintainance" is 0.
    int32_t GetConscriptProduction();
    int32_t GetOfficerProduction();
    float GetConscriptDecayPerc() const;
    float GetOfficerDecayPerc() const;
    int32_t GetConscriptDecay() const;
    int32_t GetOfficerDecay() const;
    // Whether the government holds ruler (0) or cabinet (1) elections.
    bool HasElections(int32_t kind) const;
    // The population's needs of the turn (advanced social and economic
    // rules, not for tribes).
    void CalcPopConsumption();
    // The population buys its needs from the stock's released part (the
    // turn-start stock with the flag), national market first.
    void CalcPopBuyAllMarkets(int32_t fromTurnStart);
    // --- Overall balance (UFactionBalances.cpp)
    // The forecast of the coming turn, merchandise by merchandise: costs,
    // gains and net (each emptied first; a tribal faction stops there).
    // standard: production, markets, taxes, upkeep, conversion, wastage;
    // requests: requested actors, builds, upgrades, boosts, power, region
    // decisions; withStocks: the current stocks in net; prodSites and
    // trades: the production sites and the planned trades with standard.
    void GetOverallBalance(TDoubleList& costs, TDoubleList& gains, TDoubleList& net,
                           bool withStocks, bool standard, bool requests, bool prodSites,
                           bool trades);
    // The projected balance: the stocks less everything already requested.
    void UpdateOverallBalance();
    TBalanceDetails BalanceDetails;
    // The power usage the balance read, cached while it is 1 or more.
    int32_t CachedPowerUsage = -1;
    // Every merchandise's availability 1 .. 6 for the planning, from the
    // balance of production, requests and the standard forecast.
    void CalcResourcesLevels(bool stockpile, bool mainLog, bool aiLog);
    // The fog-of-war ability values per theater: the detection modifiers
    // each theater's commander gives.
    void AdjustFoWAbilities(const TTheaterCommanders* commanders = nullptr);
    // The per-turn values reset when the host advances the turn.
    void ResetTurnMarkers();

    // --- Relations and war (UFactionDiplo.cpp)
    int32_t GetRelationship(const TFaction* other, bool check) const;
    void AlterRelationship(const std::string& tag, int32_t value, bool add);
    void AlterRelationshipWithFaction(const TFaction* other, int32_t value, bool add);
    bool IsEnemy(const TFaction* other) const;
    bool IsEnemyByUID(int32_t uid) const;
    // The faction that counts this one its enemy with the largest power
    // of the mode (-1 land and naval, 0 and 1 the land unit kinds, 2
    // naval); none without enemies.
    TFaction* FindStrongestEnemy(int32_t mode) const;
    bool IsFriend(const TFaction* other) const;
    bool IsFriendByUID(int32_t uid) const;
    bool IsOtherFriend(const TFaction* other) const;
    bool IsNeutral(const TFaction* other) const;
    bool IsRelationshipAtMost(const TFaction* other, int32_t limit) const;
    bool IsHostile(const TFaction* other) const;
    bool IsNotHostile(const TFaction* other) const { return !IsHostile(other); }
    bool IsMilitaryAlly(const TFaction* other, bool countSelf) const;
    // The faction itself or a military ally: its stacks may use the
    // other's structures and ports.
    bool SharesCommandWith(const TFaction* other) const;
    // The faction itself or one of its military allies.
    bool IsInAllyList(const TFaction* other) const {
        return other && (other == this || IsMilitaryAlly(other, true));
    }
    // The faction itself or one that gives it supply rights (the cached
    // supply partner list).
    bool IsInPartnerList(const TFaction* other) const;
    bool HasMilitaryTreaty() const;
    bool HasCBAgainst(const TFaction* other) const;
    bool DeclareWarTo(TFaction* other);
    bool DeclarePeaceTo(TFaction* other);
    bool GiveCBAgainst(TFaction* other, const std::string& attribute);
    bool GiveDefTreatyWith(TFaction* other, const std::string& attribute);
    bool ForceGivePassageRightTo(TFaction* other);
    bool ForceGiveSupplyRightTo(TFaction* other);
    bool HasTreatyAttribWith(const TFaction* other, const std::string& attribs, bool both,
                             int32_t level) const;
    bool GetTreatyAttribWith(std::vector<TDiploObject*>& list, const TFaction* other, int32_t level,
                             bool both, const std::string& attribs) const;
    bool GetTreatyAttribWithAny(std::vector<TDiploObject*>& list, const std::string& attribute,
                                int32_t level) const;
    // Whether GetTreatyAttribWithAny finds any (kept by the treaty list).
    bool HasTreatyAttribWithAny(const std::string& attribute, int32_t level) const;
    TDiploObject* GetWarObject(const TFaction* other) const;
    int32_t CountNonWarItemsWith(const TFaction* other) const;
    void GetDipSupporters(std::vector<TFaction*>& list) const;
    // The factions this one supports: the receivers of the "*DipSupport*"
    // items it sends.
    void GetDipSupported(std::vector<TFaction*>& list) const;
    // The colonial areas whose capital region has the faction as its
    // colonial master: with status 0 (influence), with status 1 to 4
    // (colonies).
    void GetInfluencedColonialAreas(std::vector<TColonialArea*>& list) const;
    void GetColonies(std::vector<TColonialArea*>& list) const;
    // The faction's records of the regions whose revolt risk (hundredths of
    // a percent) is at least the threshold, where its colonial penetration
    // reaches "colCPFractionKeepCol" or it is the master of the region's
    // colonial area; their number.
    int32_t GetRevoltRiskRegions(std::vector<TRegion*>& list, int32_t threshold) const;
    void GetMilitaryAllies(std::vector<TFaction*>& list) const;
    void GetWarPartners(std::vector<TFaction*>& list, bool declaredOnly) const;
    int32_t GetWarEnemies(std::vector<TFaction*>& list, bool asSender, int32_t level,
                          bool asReceiver) const;
    int32_t GetDipSupportersLandPower() const;
    int32_t GetMilitaryAlliesLandPower() const;
    int32_t GetWarPartnersPower(int32_t& land, int32_t& naval) const;
    int32_t GetMilitaryAlliesPower(int32_t& land, int32_t& naval, bool withSelf) const;
    bool IsAtWar() const;
    bool IsAtPeace() const { return !IsAtWar(); }
    bool IsAtPeaceWithTribes() const;
    bool IsAtLimitedWar() const;
    bool IsAtTotalWar() const;
    bool IsAtPeaceThreatened() const { return false; }
    bool IsAtPeaceNotThreatened() const { return IsAtPeace(); }
    bool IsAtWarThreatened() const;
    bool IsAtWarNotThreatened() const { return IsAtWar() && !IsAtWarThreatened(); }
    bool IsSubduedMinor() const;
    bool IsSubduedMinorOf(const TFaction* other) const;
    TFaction* GetOverlord() const;
    // --- War aims and reparations (UFactionWarAims.cpp)
    // The war score a peace pays for the faction's reparations over that
    // many payments, rounded up.
    int32_t GetReparationsWarScoreCost(int32_t amount, int32_t payments) const;
    int32_t GetDemobilizeWarScoreCost(int32_t first, int32_t second);
    // The region's value weighted by what it is to the faction (capital,
    // de jure, national, claimed), within the worth bounds and at most 100
    // unless allowed; with gain, scaled as a war's gain.
    int32_t GetRegionWarScoreWorth(int32_t regionUID, bool mayExceed100, int32_t gain);
    // 9999 without another faction or a capital of it.
    int32_t GetCapitalWarScoreWorth(TFaction* other);
    // Twice the regions' summed values.
    int32_t GetRegionsValue(const TIntList& regions) const;
    // Region UID -> war score price of what the faction may claim of the
    // other's regions.
    void GetClaimableRegions(TFaction* other, TDoubleList& out);
    // Region groups of the colonial areas the other holds as master.
    void GetColoniesHeldBy(const TFaction* other, std::vector<TIntList>& out) const;
    // The same areas themselves (what a peace may cede of them).
    void GetColonialAreasHeldBy(const TFaction* other,
                                std::vector<const TColonialArea*>& out) const;
    // Factions a peace with the other may re-create.
    void GetLiberableNations(const TFaction* other, std::vector<TFaction*>& out) const;
    int32_t GetReparationsWorth();
    // What the faction pays this turn of an amount due: at most 80% of its
    // money.
    int32_t CapReparationsPayment(int32_t amount) const;

    // --- Chance of war (UFactionWarAims.cpp)
    void GetRegionsNearNational(TIntList& out, int32_t steps);
    // Owners of the regions within 2 steps of the national regions (not
    // the faction, not "NON" or "REB").
    void GetNeighbourFactions(std::vector<TFaction*>& out);
    // Reason code -> weight, and the ally UID of each reason (-1 none),
    // index-aligned.
    void GetContentiousMatters(TFaction* other, TDoubleList& matters, TIntList& allies);
    // A reason drawn by weight, 0 when there is none.
    int32_t DrawContentiousMatter(TFaction* other);
    int32_t GetContentiousWeight(TFaction* other);
    // Up to 100; may be negative.
    int32_t GetChanceDOWAgainst(TFaction* other);
    // The history trend test (UFactionTrends.cpp) behind a contentious
    // reason; false for a reason without one.
    bool IsBuildingUp(int32_t reason) const;
    // The first region of the capital list; -1 when none.
    int32_t GetFirstCapitalRegion() const;

    // --- Treaty rights, access and diplomats (UFactionDiplo.cpp)
    bool HasPassageRightWith(const TFaction* other) const;
    bool HasSupplyRightWith(const TFaction* other) const;
    bool HasIntelRightWith(const TFaction* other) const;
    bool HasInvestmentRightWith(const TFaction* other) const;
    // With `force` the lists are rebuilt for every faction (after a read).
    void RefreshRightLists(bool force = false);
    bool MayPassThrough(const TFaction* other) const;
    bool MayDrawSupplyFrom(const TFaction* other) const;
    bool HasIntelOn(const TFaction* other) const;
    int32_t GetRegionAccessBan(int32_t regionUID, bool flagA, bool flagB) const;
    // The same, the faction's stances asked of the memo (for a pass over
    // many regions while no treaty changes).
    int32_t GetRegionAccessBan(int32_t regionUID, bool flagA, bool flagB,
                               TFactionStances& stances) const;

    bool HasOwnedRegion() const;
    int32_t GetGrandAreaLoyaltyPercent(int32_t regionUID) const;
    int32_t GetMinForeignEntry() const;
    int32_t GetMaxForeignEntry() const;
    int32_t GetDiplomatsGain();
    int32_t GetMaxDiplomats() const { return FM_GetFacModValue(153, -1); }
    std::vector<const TFaction*> IntelGivers, IntelReceivers, PassageGivers, SupplyGivers;

    // --- Diplomatic proposals: outgoing (text 75) and incoming (text 76).
    std::unique_ptr<TDiploObjectList> DiploOutgoing, DiploIncoming;
    // Fills the lists from texts 75 and 76; writes them back.
    void ReadDiploLists();
    void WriteDiploLists();
    // --- Diplomatic options (UFactionDiploOptions.cpp)
    // 0 when the option may be sent to the target, else the number of the
    // first test it fails (1: silently skipped) and its reason. A proposal
    // already in the outgoing list does not count against itself.
    int32_t CheckDiploOption(const TFaction* target, const TDiplomacyDef& option,
                             int32_t requestedKind, std::string& reason,
                             const TDiploObject* proposal = nullptr);
    void GetAvailableDiploObjects(const TFaction* target, int32_t requestedKind,
                                  std::vector<const TDiplomacyDef*>& out);
    // The outgoing proposals and those waiting in other factions' incoming
    // lists; the count.
    int32_t GetProposalsInFlight(std::vector<TDiploObject*>& out) const;
    // The proposals an order file brought: an option the faction may not
    // send is refused (logged); the others take the game's turns and war
    // score.
    void CheckOrderedProposals();
    // A new proposal of this turn to the receiver (state new, no margins,
    // no war score, no terms, named as its option) at the end of the
    // outgoing list; nil when the option is not in the list (logged).
    TDiploObject* AddDiploProposal(const TFaction* receiver, int32_t definitionUID);

    // --- Crisis agenda (UFactionCrisis.cpp)
    // The moves of a crisis agenda: six for a side, two for a third party.
    static constexpr int32_t CrisisSideMoves = 6;
    static constexpr int32_t CrisisThirdPartyMoves = 2;
    // A draw of 1..n; the crisis windows hand in the presentation's own.
    using TCrisisDice = std::function<int32_t(int32_t)>;
    // The moves the faction may play in the crisis, in option order: as a
    // side (against the crisis's other faction) or as a third party.
    void GetCrisisMoves(std::vector<const TDiplomacyDef*>& out, const TDiploObject& crisis,
                        bool side) const;
    // A proposed agenda of move UIDs for a crisis type (-1 drawn): moves
    // of the type and its neighbours drawn by weight, the placeholder move
    // in the places left. False, the moves untouched, without a
    // placeholder move (logged).
    bool PlanCrisisStrategy(const TFaction* initiator, const TDiploObject& crisis,
                            std::array<int32_t, 6>& moves, int32_t type, bool side,
                            const TCrisisDice& dice) const;
    // Stores the agenda (a move of 0 or less: the placeholder) as this
    // turn's plan item towards the initiator; nil when the plan or the
    // placeholder option, the crisis or the faction's part in it is
    // missing (logged).
    TDiploObject* FillUpCrisisAgenda(const TFaction* initiator,
                                     const std::array<int32_t, 6>& moves);
    // This turn's plan item towards the initiator; a plan item of another
    // turn is reported and passed over. Nil when none.
    TDiploObject* FindCrisisPlanItem(const TFaction* initiator) const;
    TDiploObject* NewCrisisPlanItem(const TFaction* initiator, int32_t definitionUID);
    // Elements of the model type (0 land, 2 naval) of the faction's groups
    // in the region and the regions one step from it, support elements and
    // fixed groups left out.
    int32_t CountElementsNear(int32_t regionUID, int32_t modelType) const;
    // Rebuilds the passage (supply) givers alone.
    void refreshPassageGivers();
    void refreshSupplyGivers();

    // --- Groups
    int32_t GroupCount() const { return static_cast<int32_t>(groups_.size()); }
    // The faction's units that are formations (TUnit::IsFormationUnit).
    int32_t CountFormationUnits() const;
    TGroup* GetGroup(int32_t index) const;
    // Grows whenever a group leaves the list or the list is read again:
    // while it stands, every group the list held is still there.
    uint64_t GroupsRemoved() const { return groupsRemoved_; }
    bool HasGroup(const TGroup* group) const;
    // The pools of the faction's stacks, units and elements (see TPoolScope).
    TPoolSet* Pools() const { return pools_.Get(); }
    // A new empty group of the faction standing in the region, attached to
    // the region's record when the game's region records know it. posture
    // 0 offensive, 1 defensive, 2 passive; kindHint 0 land, 2 naval, -1 by
    // the region. nullptr (logged) when no group can be made.
    TGroup* CreateGroup(int32_t regionUID, int32_t uid, const std::string& name,
                        int32_t posture = 1, int32_t kindHint = -1);
    // Takes over a group read from a faction block (attached to its region's
    // record as CreateGroup does).
    TGroup* AdoptGroup(std::unique_ptr<TGroup> group);
    // The first group of the UID in the list's order, through the UID table.
    TGroup* GetGroupByUID(int32_t uid, bool quiet = true) const;
    // Drops the UID table: a group's UID was written (TGroup::SetUID).
    void ForgetGroupUIDs() const { groupUIDsBuilt_ = false; }
    // The first unit / element of the UID among the faction's groups.
    TUnit* GetUnitByUID(int32_t uid, bool quiet = true) const;
    TSubUnit* GetSubUnitByUID(int32_t uid) const;

    // --- Automatic garrison rules (text 27), set by the scripts.
    // Replaces the rule of the area and structure family (-1 = any) by one
    // raising the unit definition with the chance, at the end of the list.
    void AddGarrisonsInfos(int32_t areaUID, int32_t family, int32_t chance, int32_t unitDefUID);
    void ClearGarrisonRules();
    int32_t GetGarrisonRuleCount() const;
    // The first rule whose area is any or lists the region and whose family
    // is any or the given one (with exact, a rule for any family does not
    // count). False, unitDef -1 and chance 0, when none applies.
    bool GetGarrisonRule(int32_t regionUID, int32_t family, bool exact, int32_t& unitDefUID,
                         int32_t& chance) const;

    // --- Game actors (UFactionActors.cpp): the options a faction buys for
    // its turn. The actor list (text 19) maps an actor UID to a count (a
    // unit definition UID, 5015, 5016) or to a complex record; the pool
    // (text 20) maps an option UID to its definition record, several
    // records of one UID told apart by their SubType.
    TMixedDoubleList ActorList;
    TMixedDoubleList ActorPool;
    // The exclusive group of an option UID ({5000..5003}, {5004, 5005} ...);
    // empty for an option of no group.
    static std::vector<int32_t> ActorGroupOf(int32_t uid);
    // A unit definition UID: a simple actor whose count is a unit request.
    static bool IsUnitDefActor(int32_t uid);
    // Adds delta to the count; a result of 0 or less removes the entry, and
    // a missing entry is made only for a positive delta.
    void ChangeSimpleActorBuilt(int32_t uid, int32_t delta);
    int32_t GetSimpleActorBuilt(int32_t uid) const;
    // The entry of the UID and both names gets the actor's Count and Active
    // added and its other fields; it goes when Count falls to 0 or less.
    // Without one the actor is appended when its Count is positive. UID -1
    // is logged and changes nothing.
    void ChangeComplexActorBuilt(int32_t uid, const TComplexActor& actor);
    // The matching entry ("NULL" as a name means empty); an empty record
    // carrying the names when none matches.
    TComplexActor GetComplexActor(int32_t uid, const std::string& name1,
                                  const std::string& name2) const;
    // The position of the matching entry in the actor list; -1 when none.
    int32_t FindComplexActorIndex(int32_t uid, const std::string& name1,
                                  const std::string& name2) const;
    static std::string EncodeComplexActor(const TComplexActor& actor);
    static TComplexActor DecodeComplexActor(const std::string& text);
    static std::string WriteActorPoolRec(const TActorPoolRec& rec);
    // Empty fields ("&&") read as "NULL", texts are trimmed, unreadable
    // integers read as 0 and MaxChoices as at least 1.
    static TActorPoolRec ReadActorPoolRec(const std::string& text);
    // Replaces the record of the UID with the record's SubType (the first of
    // the UID for an empty or "NULL" SubType); MaxUse 0 or less removes it,
    // and a new record is appended only with a positive MaxUse.
    void SetActorPoolRec(int32_t uid, const TActorPoolRec& rec);
    // The first record of the UID (and SubType, unless "NULL"); a cleared
    // record when none. found tells which.
    TActorPoolRec GetActorPoolRec(int32_t uid, const std::string& subType,
                                  bool* found = nullptr) const;
    void GetActorPoolIndexes(int32_t uid, TIntList& out, bool clear) const;
    // The game actor whose pool entries are the faction's missions.
    static constexpr int32_t MissionsActor = 5050;
    // The faction's missions, the pool entries of 5050 in pool order: each
    // one's title (its fourth field) and hint (its sixth), localised. Both
    // lists are emptied first.
    void GetMissions(std::vector<std::string>& texts, std::vector<std::string>& hints) const;
    bool CanRequestActor(int32_t uid, const std::string& name1, const std::string& name2) const;
    // Any of the UIDs has a pool record with MaxUse above 0.
    bool HasActorPool(const std::vector<int32_t>& uids) const;
    // The first UID whose record is in effect (Active above 0) as both;
    // else requested is the last with a Count above 0 and active -1.
    void FindActiveActor(const std::vector<int32_t>& uids, const std::string& name1,
                         const std::string& name2, int32_t& requested, int32_t& active) const;
    // What the requests of the actor list will cost, the units requested by
    // model subtype (0..7) beside it. An entry that cannot be costed is
    // logged and skipped; nothing is removed.
    void GetRequestedActorsCosts(std::array<int32_t, 8>& subtypeCounts, TAssets& cost);
    // The conscripts a volunteers or draft option raises.
    int32_t GetMobilizationGain(int32_t param);
    // The money a financial option raises.
    int32_t GetFinancialGain(int32_t param1, int32_t param2);
    // The money and war supply of a regional measure of that level.
    void GetRegionalMeasureCost(int32_t areaUID, int32_t count, TAssets& cost);
    // -999 when no faction has the tag.
    int32_t GetRelationshipByTag(const std::string& tag, bool check) const;
    // The actor list of an order file checked against the game's: the
    // game's done values stay; a request without a pool record, below 0,
    // beyond its level or cap, a second member of an exclusive group or
    // replacements of another faction are refused (logged); transport
    // counts are clamped. The list text to keep.
    std::string CheckedActorOrders(const std::string& ordered);
    // How many units of the definition the faction may still request: its
    // force pool less the units it fields, at least 0 (0 for no such
    // definition). The ledger and the merge of orders both hold requests
    // to it.
    int32_t GetUnitRequestCap(int32_t unitDefUID) const;

    // --- Prisoners and strategic redeployment (UFactionPrisoners.cpp)
    // Entries "TAG|points|" (text 21); a changed entry moves to the end.
    TORBStringList Prisoners;
    // Every tag followed by "|", in list order.
    void GetPrisonerTags(std::string& text) const;
    // The points of the tag; with "XXX" the total.
    int32_t GetPrisoners(const std::string& tag) const;
    int32_t GetTotalPrisoners() const;
    // Adds to the tag's points (an entry at 0 or below leaves); "XXX"
    // shares the amount among all entries by their points.
    void ChangePrisoners(const std::string& tag, int32_t amount);
    int32_t GetMaxRedeployments() const;
    int32_t GetRedeploymentsLeft() const;
    int32_t GetRedeploymentsUsed() const { return ints_[fiRedeploymentsUsed]; }
    void SetRedeploymentsUsed(int32_t n) { ints_[fiRedeploymentsUsed] = n; }
    bool IsUnitRedeployable(const TUnit& unit) const;
    bool CanRedeployByAllowance(TGroup& stack);
    // False for no stack.
    bool CanStratRedeployGroup(TGroup* stack);
    int32_t CountRailRegions();

    // --- Command structure and leaders (UFactionCommand.cpp)
    // The GHQ entries of the definition that no GHQ stack uses (indexes).
    TIntList AvailableGHQs;
    // Leader model UID -> turn of death (text 58).
    TDoubleList DeadLeaders;
    // The commander-in-chief modifiers of one theater.
    struct TCICAbiMods {
        static constexpr int32_t ModCount = 40;
        int32_t TheaterUID = -1;
        std::array<int32_t, ModCount> Mods{};
    };
    std::vector<TCICAbiMods> CiCAbiMods;
    // Rebuilt only when the out-of-chain coefficient is not 100.
    void CalcAvailableGHQs();
    // Empty when the out-of-chain coefficient is 100.
    void GetGHQStacks(std::vector<TGroup*>& list) const;
    // The GHQ stack with free command room nearest to the target region;
    // nationTag counts (as a whole entry) unless cross-nation GHQs are on.
    TGroup* FindNearestHQStack(int32_t targetRegion, const std::string& nationTag,
                               bool withinRange) const;
    // The free GHQ entry of the name tag nearest to the region; -1 none.
    int32_t FindNearestFreeGHQ(int32_t regionUID, const std::string& name) const;
    TSubUnit* FindPrevalentLeader(TSubUnit* leader, int32_t terrainKind, bool flag,
                                  bool skipGHQUnits) const;
    // The leader of the lowest seniority among those that qualify.
    TSubUnit* FindLeader(const std::string& nationTag, int32_t rank, const TIntList* exclusion,
                         int32_t minimum, int32_t stackKind) const;
    // The prevailing land leader of the theater, else the naval one.
    TSubUnit* GetTheaterCommander(int32_t theaterUID) const;
    void LinkCommandChain();
    // The command table (UFactionGHQTable.cpp): rebuilt when stale, made
    // stale by any change of the faction's stacks or their GHQ tags.
    void InvalidateGHQTable();
    void EnsureGHQTable();
    // The first stack in list order, other than except, holding a unit of
    // the GHQ tag.
    TGroup* FindGHQHolder(const std::string& tag, const TGroup* except);
    // A stack's parent GHQ changed: the table's attachments follow.
    void NoteParentGHQChange(TGroup& child, TGroup* from, TGroup* to);
    // The stacks whose parent link names the GHQ, in list order.
    void GetAttachedStacks(const TGroup& ghq, std::vector<TGroup*>& list);
    void GetCommandLeaders(std::vector<TSubUnit*>& list) const;
    void CountCommandStacks(int32_t& ghqStacks, int32_t& hqStacks, int32_t& combis) const;
    int32_t GetCombiAllowance(int32_t size) const;
    int32_t GetFreeCombis(int32_t size) const;
    int32_t CountNativeCombis() const;
    // The units under a private combination (formation level 1 to 3); 0
    // without "rulCombi".
    int32_t CountPrivCombinations() const;
    // HQ (true) or GHQ (false) stacks allowed; 9999 unless text 47 holds
    // exactly two fields.
    int32_t GetFormedCmdMax(bool hq) const;
    int32_t GetFreeFormedCmd(bool hq) const;
    void RecordDeadLeader(const TUnit& unit);
    // (UFactionLeaders.cpp) The leaders of the domain and rank the faction
    // keeps (0 when its table names none), and whether a leader unit
    // definition is among those it may receive.
    int32_t GetLeadersWanted(bool naval, int32_t rank) const;
    bool IsAllowedLeaderDef(int32_t unitDefUID) const;
    void RandomizeLeaders();
    // Rebuilds the per-theater modifiers from the kind-23 leader abilities
    // of the theater commanders.
    void CalcCiCAbiMods();
    // Modifier index of the theater's record; 0 without a record or for an
    // index outside the table.
    int32_t GetCiCAbiMod(int32_t theaterUID, int32_t index) const;
    int32_t GetMaxStackCmdPenalty() const;

    // --- Group browsing (UFactionNaming.cpp)
    // The faction's stacks to draw this frame (not owned).
    TListGroups DisplayGroups;
    void BuildGroupGridList(TGroup* selected);
    void BuildRegionTopStacks(bool force);
    // The faction's stacks of the stack's region within one grid cell of it
    // (itself included); 0 off the main map or without a region record.
    // Never creates a region record: a frame asks it of stacks in regions
    // the faction may have no record of.
    int32_t GetGridListGroups(TGroup* group, TListGroups& list);
    // The display list of the frame: BuildGroupGridList (own) or
    // BuildRegionTopStacks (foreign) again only when DisplayKey changed
    // since the last build. The key is the one home of the list's
    // invalidation: every input of the lists passes through it.
    void RefreshDisplayGroups(TGroup* selected, bool ownView);
    // A fingerprint of what the lists are made of: the view, the selected
    // stack and each stack's UID, place, structure flag, kind, movement,
    // size, display value and its hidden-element flag. Positions are
    // written in many places, so a fingerprint, not a counter raised on
    // write.
    uint64_t DisplayKey(const TGroup* selected, bool ownView) const;
    // Builds of the display list since the faction was made (a cache hit
    // builds none).
    int32_t DisplayBuilds = 0;
    // The faction's stacks keep to their regions' anchor points on the map:
    // in a contested region, and, for a faction other than the player's,
    // whenever a stack strays more than 128 map units from its point.
    // Run-time only; off unless set.
    bool FixedSprite = false;
    // The faction's own side: the faction itself, or one of the same
    // non-zero side under the simple-loyalty rule.
    bool IsSameSide(const TFaction* other) const;
    // How much the faction knows of the stack: 3 (full) in editor mode,
    // with the game's see-all flag, for its own stacks and those of its
    // side; else the seen margin in the stack's weather, capped at 3
    // (possibly negative).
    int32_t GetGroupDetectionLevel(TGroup& group);
    int32_t GetGridListCount(TGroup* group);
    // The stack after this one by name among its neighbours, wrapping
    // round to the first.
    TGroup* GetNextGroup(TGroup* group);
    // Small services of the view and the forces.
    bool IsWeakStackSize(int32_t n) const;
    void ClearSentries();
    // A stack of the kind (0 land, 2 naval) that waits for orders: neither
    // fixed, on sentry nor moving.
    bool HasIdleGroup(int32_t kind) const;
    // The player's land-stack marker, given to every land stack at once.
    void SetLandGroupsFlag(bool flag);
    // The military ally of greatest power (land and air plus naval); none
    // without one.
    TFaction* GetActiveAlly() const;
    void UpdateLandGroups(int32_t value);
    bool IsAIPlayed() const { return GetAILevel() != 0; }
    // The distinct tags of the units' definitions, each followed by "|".
    std::string GetUnitDefTags() const;
    // With "RegroupArmies" on, every stack in the open and not carried
    // takes its regions' display positions again.
    void RegroupGroupRegions();
    // The distinct faction tags of the stacks' nations, each followed by
    // "|", in stack order.
    std::string GetGroupNationTags() const;
    // The distinct nation tags of the units' definitions, each followed by
    // "|", in the order of the stacks and of their units (a unit without a
    // definition or with an empty tag adds nothing).
    std::string GetUnitNationTags() const;
    // Every stack renames itself.
    void UpdateGroupNames();
    // The main ethnic groups of the national regions, and every other
    // ethnic group of the game.
    TIntList NationalEthnics, ForeignEthnics;
    void CalcNationalEthnics();
    void CalcForeignEthnics();

    // --- Naming of forces
    // The default name of a group: a pattern chosen by the group's kind and
    // its leader's rank ("\xA4" stands for the leader's name); a group of
    // several units without a leader, of the faction's own nation, gets its
    // lowest free number in front ("III. ", or "3. " with GroupNumbering).
    std::string MakeGroupName(TGroup& group, bool land) const;
    // The lowest number >= 1 that no other group of the same kind carries.
    int32_t GetFreeGroupNumber(const TGroup& group) const;
    // The lowest number >= 1 that no unit of the model type carries in its
    // name (decimal with UnitNumbering, else leading Roman numerals).
    int32_t GetFreeUnitNumber(int32_t modelType) const;
    // The faction definition UID shown for one of the faction's regions: the
    // first sub-faction pair of the region names it, else the faction's
    // own. Kept in the faction's record of the region until the pairs
    // change (ForgetRegionDisplayFaction).
    int32_t GetRegionDisplayFaction(int32_t regionUID);
    void ForgetRegionDisplayFaction(int32_t regionUID);
    // Every combined unit without a leader takes its first entry's
    // definition and name again, loses its title, and the other entries are
    // split off, the last first, while they stay valid. The unit has just
    // become the first entry again: that entry is dropped, never split off,
    // or a second unit of the same name would take all but one element.
    void UncombineUnits();
    // The number a group's name starts with ("IV. Guard", "4. Guard"), -1
    // for none: a group keeps its number in its name.
    static int32_t GroupNameNumber(const std::string& name);
    // The number a unit's name carries, -1 for none.
    static int32_t UnitNameNumber(const std::string& name, bool decimal);
    // Whether the tag is one of the faction's native tags, compared as a
    // whole token.
    bool IsNativeTag(const std::string& tag) const;
    bool IsCoopTag(const std::string& tag) const;
    // The names borne by the faction's units (both names) and elements,
    // sorted, gathered anew; whether a name is among them (from the kept
    // set of used names).
    std::vector<std::string> GetUsedUnitNames() const;
    bool IsUnitNameUsed(const std::string& name) const;
    // The kept naming set (used names, element names by nation tag, unit
    // numbers by model type) follows the forces: a unit that joins a group
    // of the faction, is renamed or gains or loses an element is noted
    // again; one that leaves is forgotten. Code that writes names directly
    // into the fields notes the unit itself, or drops the whole set.
    void NoteUnitNames(const TUnit& unit) const;
    void ForgetUnitNames(const TUnit& unit) const;
    void InvalidateUnitNames() const;
    // For kind 3, the first free name of the combined-unit names ("|"
    // list); empty when all are used or for another kind (logged).
    std::string GetCombiUnitName(int32_t kind) const;
    // Custom structure names by structure family (text 71), from the
    // script command "SetStructureCustomNames".
    TMixedDoubleList mdlStrucCustName;
    void AddStrucCustName(int32_t family, const std::string& name);
    // The name of a new unit of the definition: its first free custom name
    // for its area, else the lowest free number, ". " and the definition's
    // name (no number for GHQ and HQ units).
    std::string GetNewUnitName(const TUnitDef& definition) const;
    // The first custom name of the model for the key (or for any key) that
    // no element of the same nation tag bears yet, else the model's name
    // (always the name for leaders).
    std::string GetNewElementName(const TModel& model, int32_t key) const;

    // --- Model upgrades, one-turn modifiers, scorched earth
    // (UFactionUpgrades.cpp)
    int32_t GetRulersDiplomacy() const;
    // Generation tags of obsolete models (text 60), each "|" + tag; a tag
    // matches only a whole entry. A tag holding "|" is refused (logged).
    void AddObsoleteModelGen(const std::string& tag);
    bool IsObsoleteModelGen(const std::string& tag) const;
    bool IsModelObsolete(const TModel& model) const;
    // Follows the upgrade targets while the model reached is obsolete; a
    // cycle of obsolete models stops at the last model not yet visited.
    const TModel& GetUpgradedModel(const TModel& model) const;
    // The definition's model list with every model upgraded (counts of
    // models that upgrade to the same model added up).
    TDoubleList GetUpgradedModelList(const TUnitDef& definition) const;
    // A unit passes when nothing of it would upgrade, or when the current
    // replacements cover every class of elements to upgrade.
    bool CanUpgradeUnit(const TUnit& unit) const;
    // One-turn modifiers (text 29): entries "ID&tags&area&amount", each
    // ended by "|". The entry of the same ID, tags and area takes the
    // amount (added); -9999 removes it and is never stored.
    void ChangeOneTurnMod(const std::string& modifierID, const std::string& factionTags,
                          int32_t amount, int32_t area);
    // The forced-march amount of the last forced-march entry whose tags
    // hold the faction tag (whole entry) and whose area is -1 or the area.
    int32_t GetForcedMarchMod(const std::string& factionTag, int32_t area) const;
    void ClearOneTurnMods();
    // Supply loss, pillage chance, village, fort and depot burn chances.
    void SetScorchEarthInfos(int32_t supplyLoss, int32_t pillage, int32_t villageBurn,
                             int32_t fortBurn, int32_t depotBurn);
    // The five values in the setter's order; all 0 (false) when the text
    // holds fewer than five fields.
    bool GetScorchEarthInfos(std::array<int32_t, 5>& values) const;
    // Elements over all the faction's groups.
    int32_t CountLandElements(bool withoutLeaders) const;
    int32_t CountNavalElements(bool withoutLeaders) const;
    int32_t CountElementsInFamilies(const TByteSet& families) const;
    int32_t GetNumOfSubUnitsAttrib(const std::string& attribute) const;
    void SetMapOffset(int32_t value);
    bool IsHumanOrMajorForTurnFiles() const { return IsHumanOrMajor(); }
    // The faction's cost modifiers of the model's family applied to a cost
    // record (money, build days, goods, war supplies).
    void ApplyModelCostMods(const TModel& model, TAssets& cost) const;
    // The rulers' imperialism.
    int32_t GetRulersImperialism() const;
    // Removes the group from its region and from the faction, which frees
    // it, and clears the reference. With checkEmpty a group that still has
    // units is refused (logged). False when not removed.
    bool KillGroup(TGroup*& group, bool checkEmpty);
    // Every pending loss record, the last first, becomes loss messages of
    // the message log; the loss list is then emptied.
    void ReportLosses();
    // Inflicts the damage on one of the faction's groups (UFactionDamage.cpp);
    // a group left without units is removed and the reference cleared. True
    // when the group was destroyed.
    bool DamageGroup(TGroup*& group, TDamageRequest& request);

    // A bare faction of the list (not yet initialised): Create and
    // CreateForLoad build on it.
    explicit TFaction(TFactions* owner);

    // --- The computer player's diplomacy and borders (UFactionAIDiplomacy.cpp)
    // A new proposal of the option to the receiver, in state 0, appended
    // to the outgoing list; none without a receiver or outgoing list.
    TDiploObject* CreateProposal(TFaction* receiver, const TDiplomacyDef& option);
    // What freeing the nation costs the faction in war score: the worth of
    // the nation's home region (its first capital) to the faction; 9999
    // when it has none.
    int32_t GetFreeNationWarScoreCost(const TFaction* nation);
    // The faction's land regions of control 50 or more linked to a land
    // region where its control is below 50, in the order of its records.
    void GetBorderRegions(TIntList& out) const;

private:
    // The reader behind UnSerializeLines and UnSerializeBytes.
    bool unSerializeBlock(const TFactionBlockLines& source);
    void InitObjects();
    int32_t gameTurn() const;
    void readRgnDecisionTexts();
    // The running decisions an order file claims, checked against the
    // game's list (UFactionRgnDecisions.cpp).
    void mergeOrderedDecisions(const std::string& ordered);
    void writeRgnDecisionTexts();
    void rgnDecisionRecord(int32_t regionUID, int32_t index, bool gain, TAssets& out);
    void rgnDecisionSpecial(int32_t regionUID, int32_t index, bool gain);
    bool strucAttribAround(int32_t regionUID, const std::string& attribute, int32_t relation);
    void forgetGroupLinks(const TGroup& gone);
    // GetRegionAccessBan with the hostility test given (UFactionDiplo.cpp).
    template <class Hostile>
    int32_t regionAccessBan(int32_t regionUID, bool flagA, bool flagB, Hostile&& isHostile) const;
    struct TGHQTable {
        bool Valid = false;
        bool Building = false;
        std::unordered_map<std::string, std::vector<TGroup*>> ByTag;
        std::unordered_map<const TGroup*, std::vector<TGroup*>> Children;
        std::unordered_map<const TGroup*, int32_t> Order;
    };
    TGHQTable ghqTable_;
    int32_t poolOfLevels(bool rail) const;
    std::string overrideName(int32_t textIndex, int32_t field, const std::string& fallback) const;
    uint32_t overrideColor(int32_t field, uint32_t fallback) const;
    std::string autoImage(const char* prefix, const std::string& fallback) const;

    std::array<int32_t, FactionIntCount> ints_{};
    std::array<std::string, FactionTextCount> texts_;
    // Names and colours taken from the overrides, each with the override
    // text it came from: a new override is taken at the next request.
    struct TNameCache {
        std::string Source;
        std::string Value;
        bool Set = false;
    };
    mutable std::array<TNameCache, 21> nameCache_;
    struct TColorCache {
        std::string Source;
        uint32_t Value = 0;  // alpha 0: not computed
    };
    mutable std::array<TColorCache, 3> colorCache_;
    int32_t railPoolCache_ = 0;
    int32_t transportPoolCache_ = 0;
    // The modifier table, row by row: a row (every scope of one modifier)
    // is made when a value is first set in it, so that a faction with few
    // modifiers holds few rows. facModRow_ gives a modifier's row in
    // facMods_, -1 while it has none (all its values 0).
    std::vector<int32_t> facMods_;
    std::vector<int32_t> facModRow_;
    std::vector<bool> facModScoped_;
    // Every write of the table goes through a row from here.
    int32_t* facModRow(int32_t modifier, bool make);
    void calcFactionModifiers(int32_t setUID);
    void refreshListTexts();
    void addLoadSummaries();
    void readListTexts();
    // Declared before the groups: units leaving at destruction still find it.
    // The naming set: what each noted unit contributes, and the counts.
    struct TNamingSet {
        struct TUnitEntry {
            std::vector<std::string> Names, ElementKeys;
            int32_t Type = -1, Number = -1;
        };
        struct TNumbers {
            std::unordered_map<int32_t, int32_t> Counts;
            int32_t LowestFree = 1;
        };
        bool Built = false;
        // The numbering the unit numbers were read with.
        bool Decimal = false;
        std::unordered_map<const TUnit*, TUnitEntry> Units;
        std::unordered_map<std::string, int32_t> Names, ElementKeys;
        std::unordered_map<int32_t, TNumbers> Numbers;
    };
    mutable TNamingSet naming_;
    void buildNamingSet() const;
    void addToNamingSet(const TUnit& unit) const;
    void removeFromNamingSet(const TUnit& unit) const;
    // The pools the faction's stacks, units and elements are drawn from
    // while it reads or builds them; declared before the groups, which may
    // outlive it elsewhere (the pools stay while they do).
    TPoolOwner pools_;
    std::vector<std::unique_ptr<TGroup>> groups_;
    // The key of the display list last built (0: none yet).
    uint64_t displayKey_ = 0;
    uint64_t groupsRemoved_ = 0;
    // GetGroupByUID's index: (UID, position in groups_) of every group,
    // sorted, so that the first entry of a UID is the plain scan's answer.
    // Built at the first question after a drop; the list's three writers
    // (AdoptGroup, KillGroup, the block reader's clear) keep it, and a
    // group's UID write drops it.
    mutable std::vector<std::pair<int32_t, int32_t>> groupUIDs_;
    mutable bool groupUIDsBuilt_ = false;
    void buildGroupUIDs() const;
    std::map<std::string, TAssets> remplCostCache_;
    std::vector<int32_t> strucCounts_, strucFamilyCounts_;
    // The forced-march entries of the one-turn modifiers, parsed once per
    // change of the text.
    struct TForcedMarchEntry {
        std::string Tags;
        int32_t Area = -1;
        int32_t Amount = 0;
    };
    mutable std::vector<TForcedMarchEntry> forcedMarchCache_;
    // The text the cache was parsed from; a different text refreshes it.
    mutable std::string forcedMarchSource_;
    mutable bool forcedMarchParsed_ = false;

public:
    // ---- Battle state ---------------------------------------------------------
    // Reset by each battle's preparation; none of it is saved.
    TBattleSummary BattleSummary;
    int32_t BattleResult = 0;
    std::string BattleEnemyTag;
    int32_t GuardState = 0;  // 0 undecided, 1 committed, 2 ended
    // Applied to the "*guard*" elements' weight in the round sub-lists
    // while the guard is committed.
    int32_t GuardPercent = 0;
    // Rounds since the guard was committed.
    int32_t GuardRounds = 0;
    bool GuardBroken = false;
    // Set by the guard's commitment and its end.
    int32_t BattleCohesionMod = 0;
    int32_t MoraleDamagePoints = 0;
    int32_t MenLostInBattle = 0;
    bool IsRouting = false;
    uint8_t AirSide = 0;  // 0 mission side, 1 intercept side
    // Whether the guard commits now (the caller stores the answer as the
    // guard state): the commander of the faction's stacks in the region
    // with a guard ability (kind 22) whose limits the engaged "*guard*"
    // elements and the two sides' routing shares meet. Sets the rounds,
    // the cohesion modifier and the percentage of a committed guard.
    bool CheckCommitGuard(int32_t regionUID);
    // Advances a committed guard by rounds; it ends past the ability's
    // round limit or when forced (the ability's end modifier), or at once
    // when the commander or its ability is gone (the modifier turned
    // against the side, x -2).
    void TickCommitGuard(int32_t regionUID, int32_t rounds, bool forceEnd);
    // The side's start of a battle in its summary: weather, postures,
    // powers, elements by model, the shares and averages of the summary's
    // rows, the commanders, the lone leaders and the men, horses and guns,
    // for its own side and its opponents.
    void StoreInitialCombatInfos(int32_t regionUID);
    // The after-round decision: 0 try to retreat, 1 automatic retreat, 2
    // stay, 5 the side routs.
    int32_t CheckCombatStance(int32_t regionUID, int32_t round);
    // One retreat in the summary, and one enemy retreat in the summary of
    // each distinct enemy the faction's stacks there fight.
    void RecordRetreat(int32_t regionUID);
    // A stack's rout test: it holds while fewer than half of its elements
    // that are not lone leaders rout (every element's own test is taken by
    // the damage step).
    static bool StackPassesRoutTest(const TGroup& group);
    // The scripted events' states raised when the faction is attacked in a
    // region of one of its rules (lines: area UID, then a state name).
    void TriggerRulesOnAttack(int32_t regionUID);
    std::vector<std::string> GetRulesOnAttack() const;
    bool CanUseBattlePlanner(int32_t regionUID);
    // The faction's own stacks of the kind in the region and in the regions
    // within the link steps of it, region by region (out is emptied first).
    void GetOwnGroupsAround(std::vector<TGroup*>& out, int32_t regionUID, int32_t steps,
                            int32_t kind = 0) const;
    // Fills the list with the indexes of the plans the faction's prevailing
    // leader may choose for the category (-1 any); the answer is always
    // false (the list is the result).
    bool GetValidBattlePlans(int32_t regionUID, int32_t category, std::vector<int32_t>& plans);
    // The listed plan of highest fitness (the first on ties); 0 without a
    // commander or a best plan.
    int32_t SelectBattlePlan(int32_t regionUID, const std::vector<int32_t>& plans,
                             TSubUnit* commander) const;
    int32_t GetBattlePlanFitness(int32_t planIndex, int32_t regionUID, int32_t infantry,
                                 int32_t cavalry, int32_t artillery, int32_t tanks, int32_t total,
                                 TSubUnit* commander) const;
    int32_t CalcBattlePlanFitness(int32_t planIndex, int32_t regionUID, TSubUnit* commander) const;
    // The round sub-lists' frontage and counts, reset every round.
    int32_t RoundLineFrontage = 0, RoundSupportFrontage = 0;
    int32_t RoundLineCount = 0, RoundSupportCount = 0;

    // --- Trade areas (UFactionTrade.cpp)
    // The area UIDs of the trade areas holding a national region, and of
    // the trade areas adjacent to those (the national ones excluded).
    TIntList NationalTradeAreas, AdjTradeAreas;
    // Trade-area area UID -> state 0..4 (no pair: the faction has nothing
    // there).
    TDoubleList TradeAreaStates;
    // The collection-point regions of the faction in one trade area, and
    // the regions linked to them.
    struct TTradeAreaPoints {
        int32_t AreaUID = -1;
        TIntList Regions, Neighbours;
    };
    std::vector<TTradeAreaPoints> CollectionPoints;
    // The area UIDs of the trade areas the faction exports to by sea.
    TIntList SeaExportTradeAreas;
    // Recomputes the lists and states below in order; false (logged) when a
    // step fails. Without economy and commerce mode 2, or for a tribal
    // faction, only the national and adjacent lists are filled.
    bool CalcTradeAreas();
    void CalcNationalTradeAreasMembership();
    void CalcNationalTradeAreasAdjMembership();
    void CalcAllTradeAreasCollectionPoints();
    void CalcTradeAreasWithSeaExport();
    void CalcTradeAreaStates();
    bool TradeRulesHold() const;
    // Some region of the area has the faction's record with a structure
    // (with the flag: a structure with outputs).
    bool HasStructuresInArea(const TArea* area, bool producingOnly);
    // The trade orders (sell proposals or buy requests) of an order file as
    // the faction takes them: entries of unknown merchandises or trade
    // areas, or with an amount or price below 1, are dropped (logged), and
    // every entry is the faction's own.
    std::string SoundTradeOrders(int32_t text, const std::string& ordered) const;
    bool IsNationalOrAdjTradeArea(int32_t areaUID) const {
        return NationalTradeAreas.Contains(areaUID) || AdjTradeAreas.Contains(areaUID);
    }
    // The state of the trade area; -1 when none is known.
    int32_t GetTradeAreaState(int32_t areaUID) const {
        int32_t state = -1;
        TradeAreaStates.TryGetValue(areaUID, state, -1);
        return state;
    }

    // --- Economic planning of the computer player
    // (UFactionEconomicPlanning.cpp)
    // The six tax rates from the war, the contentment of the national
    // regions, the money level and an economic crisis: each at 0, 33, 66 or
    // 99 % of its maximum. The AI log hears of it with the flag.
    void Helper_AlterTaxes(bool log);
    // The merchandises to buy and to sell with their quantities, from the
    // availability levels (the asset merchandises' levels are first lowered
    // in place), the economic scale, the capital level and the world
    // prices: at most `count` of each, the orders already standing
    // deducted. Both lists are emptied first.
    void CalcTradeNeeds(int32_t count, TDoubleList& buy, TDoubleList& sell, bool tradableOnly,
                        bool recompute);
    // Buy requests of at most 5 units each in the trade areas that offer the
    // merchandise, drawn by what is left there, at most 50 draws: the
    // quantity placed.
    int32_t AddNewTrades(int32_t merchandise, int32_t quantity, bool log);
    // A sell proposal in the home trade area (none without a capital),
    // capped at what can be delivered.
    void SellSurplus(int32_t merchandise, int32_t quantity, bool log);
    // The sell proposals (buy requests) of the merchandise, in random
    // order, cut or deleted until the quantity is absorbed: what is left of
    // the quantity.
    int32_t ReduceSellTrades(int32_t merchandise, int32_t quantity);
    int32_t ReduceBuyTrades(int32_t merchandise, int32_t quantity);
    // Commerce ships crowding one region (or idle in a naval pool by a rare
    // roll) move to the maritime trade boxes that would open the most
    // trade: the number of ships moved.
    int32_t RedeployCommerceFleets(bool log);
    // The trade area of the capital's region (-1 without a capital or
    // outside every trade area); the faction's capital fields follow it.
    int32_t GetHomeTradeArea();
    // One row per trade area offering the merchandise (Offered, its
    // requested total in SecondAmount, the faction's own request in Usable,
    // CanTrade when the faction reaches it), the largest offer first.
    void GetTradeAvailabilities(int32_t merchandise, std::vector<TTradeAvail>& rows,
                                bool recompute);
    // The faction's sell proposals (buy requests) of the merchandise over
    // all trade areas.
    int32_t GetTotalSellProposals(int32_t merchandise) const;
    int32_t GetTotalBuyRequests(int32_t merchandise) const;
    // The production structures (sub-kinds 1 to 3) the pool allows that are
    // worth building, by what their inputs and outputs weigh against the
    // availability levels and world prices: definition UID -> worth, best
    // first, at most maxCount. Each needs a building site; the first must
    // be half covered by the stocks, the others (with a budget) wholly by
    // the budget.
    void IdentifyProductionStrucsBuild(int32_t maxCount, TDoubleList& out, bool aiLog,
                                       bool recomputeLevels, const TDoubleList* budget);
};

class TFactions {
public:
    explicit TFactions(TGameSim* owner = nullptr) : Owner(owner) {}
    ~TFactions();
    TFactions(const TFactions&) = delete;
    TFactions& operator=(const TFactions&) = delete;

    // The game owning the list (nullptr for a bare list in tests).
    TGameSim* Owner;
    // The faction that takes rebel regions when set; nothing sets it.
    TFaction* RebelFaction = nullptr;
    // The factions ranked first and second by VP among the majors when the
    // game was loaded (the last of equals); the fallback when none.
    TFaction* VPLeader = nullptr;
    TFaction* VPRunnerUp = nullptr;
    void StoreVPRanks(TFaction* fallback);
    // Every faction's power values (and its units' saved power), after a
    // change of the forces that no read followed.
    void CalcPowerValues();
    // Every faction's power values again from its saved power text, in list
    // order (the totals the last read or write saw).
    void LoadPowerValues();
    // The factions by kind, rebuilt by RebuildKindLists: majors (and any
    // other kind value), minors, unorganised, tribal.
    std::vector<TFaction*> Majors, Minors, Unorganized, Tribals;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The faction at index; nullptr outside the list.
    TFaction* Get(int32_t index) const;
    // The position of a faction in the list, -1 when not in it.
    int32_t IndexOf(const TFaction* faction) const;
    // Appends the faction (the list owns it) and returns it.
    TFaction* Add(std::unique_ptr<TFaction> faction);
    // Frees every faction.
    void Clear();

    // The first faction of the UID / tag (exactly, case included) / display
    // name (without regard to case) / definition; nullptr when none, logged
    // when report is set.
    TFaction* GetFactionByUID(int32_t uid, bool report) const;
    TFaction* GetFactionByTag(const std::string& tag, bool report) const;
    // The first faction in list order whose tag is `tag` without regard to
    // case (ASCII letters); nullptr when none.
    TFaction* GetFactionByTagAnyCase(std::string_view tag) const;
    TFaction* GetFactionByName(const std::string& name, bool report) const;
    TFaction* GetFactionOfDef(const TFactionDef* definition) const;
    TGroup* GetGroupByUID(int32_t groupUID) const;
    // The faction of "popDefaultTagLoyalty", else "SLV", "NON", "REB".
    TFaction* GetRebelFaction() const;
    // Empties the kind lists and fills them in list order.
    void RebuildKindLists();

    // The strongest factions by power kind (-1 all, 0 land, 1 air, 2 naval)
    // into result (faction index -> power), largest first. Relation 1
    // friends, 2 neutral, 3 enemies of the reference, else any.
    void FindStrongests(TDoubleList& result, uint8_t relation, bool clear,
                        const TFaction* reference, int32_t powerKind, int32_t limit) const;
    // The tradable merchandise the non-tribal factions hold least of; -1.
    int32_t GetScarcestTradableMerchandise() const;
    // The tradeable merchandise of the largest stock summed over the
    // factions that are not tribal (the higher index on ties); -1 when none.
    int32_t GetMostStockedTradeGood() const;
    // At most one faction played by a person and not passive.
    bool IsSingleHumanGame() const;

    // The game's region records (not owned), where groups stand.
    TRegionCmns* RegionCmns = nullptr;

    // Called by a faction of the list when its UID or definition changes.
    void KeysChanged(TFaction* faction);
    // Builds the look-ups again from the list (after the definitions
    // changed under the factions).
    void RebuildIndex();

private:
    void indexFaction(TFaction* faction);
    void unindexFaction(TFaction* faction);
    struct TKeys {
        int32_t UID;
        std::string Tag;
        std::string UpperTag;
    };
    std::vector<std::unique_ptr<TFaction>> items_;
    std::unordered_map<const TFaction*, int32_t> positions_;
    std::unordered_map<const TFaction*, TKeys> keys_;
    // Key -> factions holding it, in list order.
    std::unordered_map<int32_t, std::vector<TFaction*>> byUID_;
    std::unordered_map<std::string, std::vector<TFaction*>> byTag_;
    // Upper-cased tags in list order, for the look-up without regard to
    // case: a scan of a few dozen short tags in one block stays in the
    // cache where a hash table's nodes do not. Built again when stale.
    mutable std::vector<std::pair<std::string, TFaction*>> upperTags_;
    mutable bool upperTagsStale_ = true;
};

// The relation of two factions for FindStrongests and the region table
// (friends, neutral, enemies): IsFriend (self excluded), IsEnemy.
bool FactionsAreFriends(const TFaction& a, const TFaction& b);
bool FactionsAreEnemies(const TFaction& a, const TFaction& b);
bool FactionsAreNeutral(const TFaction& a, const TFaction& b);
// The faction's power of a kind (-1 all, 0 land, 1 air, 2 naval);
// from the faction's power values.
int32_t FactionPower(const TFaction& faction, int32_t powerKind);
// Whether the tag stands whole in a text of faction tags (such as an
// option's "MustBeThisFacTag" or a faction's "OnlySatellite"): the text is
// split at every character that cannot belong to a tag (anything but
// letters, digits and "_"), so that "KS" is not found in "KSH".
bool IsTagListed(std::string_view list, std::string_view tag);
// Whether the turn is the faction's turn of a staggered schedule: one turn
// in period, shifted by the faction's UID and by the key's weighted sum of
// characters, so that factions (and keys) fall on different turns.
bool IsScheduledTurn(const TFaction& faction, int32_t period, std::string_view key);
// The key's shift: the sum of each character's code times its position
// (from 1).
int32_t ScheduleKeySum(std::string_view key);
