// Unit models: the kinds of element a unit is made of (a leader, a regiment
// of line infantry, a battery, a transport ship, a squadron ...), with their
// combat values, size, movement, supply needs, leader values, cost,
// pictures, sounds, abilities and names; the values derived from them
// (combat power, day costs, portraits, element counts); and the model cache
// "Models.Cached" that replaces the parsing of the model files at later
// starts.
//
// The list is loaded from the module's model files ("*.mdl", sub-folders
// included) in two passes: files without "TemplateUID" first, then the
// files that name a template, each of which takes every key it leaves out
// from its template as that template ended its own loading. Each model is
// completed and checked once read (TModel::Create); afterwards the list is
// sorted, and a UID that is not its position ends the program.
//
// The process-wide list is Models(); the game object builds it with
// CreateModels before the unit types. The loading code lives in UModel.cpp,
// the derived values in UModelDerived.cpp and the cache in UModelCache.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UCachedDefList.h"
#include "gamedb/UGameDB.h"

// The most hits a model may have; a larger value is corrected.
inline constexpr int32_t MaxModelHits = 99;
// Families with a meaning of their own in the rules below.
inline constexpr int32_t FamilyLeader = 0;
inline constexpr int32_t FamilySupply = 72;
inline constexpr int32_t FamilyNone = 199;

// Range bands, and the eight values of each band in their fixed order.
inline constexpr int32_t BandCount = 4;
inline constexpr int32_t BandValueCount = 8;
enum TBand : int32_t { bdClose = 0, bdShort, bdMedium, bdLong };
enum TBandValue : int32_t {
    bvAttack = 0,
    bvDefence,
    bvRange,
    bvInitiative,
    bvROF,
    bvPenetration,
    bvDmgDone,
    bvCohDone
};
inline constexpr const char* BandPrefixes[BandCount] = {"Close", "Short", "Medium", "Long"};
using TCombatBands = std::array<std::array<int32_t, BandValueCount>, BandCount>;

// The profiler slot that times the model and unit-type loads.
inline constexpr int ModelLoadProfilerSlot = DefLoadProfilerSlot;

class TModel : public TUIDObject {
public:
    TModel();
    TModel(const TModel&) = delete;
    TModel& operator=(const TModel&) = delete;

    // Kind (inherited): 0 land or air element, 2 ship. Name, Text
    // (inherited): display name and description.
    int32_t ImageRank = 1;  // which of the "|"-separated portraits is shown
    std::string ShortName;  // assign through SetShortName
    std::string ImageID = "InvalidBitmap.bmp";
    std::string Portrait;
    int32_t Domain = 0;  // 0 land, 1 air, 2 naval
    std::string CounterName;
    uint32_t Color = 0xFFFFFFFFu;
    std::string NationTag;
    std::string Sound_FactionTag;
    std::string Attributes;

    int32_t OffFire = 1, DefFire = 1, Initiative = 1, Range = 1, ROF = 1, Protection = 1,
            Penetration = 0, TQ = 1, Assault = 1, Police = 1, Patrol = 1, Evasion = 1;
    int32_t Hits = 1, MenPerHit = 50, GunsPerHit = 0, HorsesPerHit = 0, PlanesPerHit = 0,
            ArmouredPerHit = 0, VehiclesPerHit = 0, HitsPerShip = 0;
    int32_t Cohesion = 10, CohMove = 100, AtrMove = 100, DmgDone = 1, AsltDmgDone = 1, CohDone = 1,
            AsltCohDone = 1, TargetType = -1, Blockade = 0, HomeArea = -1, CbtSignature = 100,
            BaseCohLoss = 100, BaseAttrition = 100;
    bool WindGauge = true;
    std::string Generation;
    int32_t MoveType = 1, MoveRatio = 100, DetectLand = 2, DetectSea = 1, HideValue = 1;
    bool IsSupport = true;
    int32_t Weight = 1, ProgRate = -1;
    bool SpareFlag = false;  // kept for the forces; no data file sets it
    int32_t TechUpg = -1, TrainUpg = -1, TechLevel = -1;
    std::string TechUpgCost = "100";
    int32_t SubType = 0;
    int32_t Family = -1;
    int32_t natoSize = 4, VPValue = 0, POLValue = 0, CapturePerc = 0;
    int32_t LeaderRank = 0, Seniority = 0, CombatDeathChance = 0, DeathChance = 0,
            DeathChanceInc = 0, DeathBySicknessThresold = 0;
    std::string DateIn = "0001\\01\\01";
    std::string DateOut = "9999\\01\\01";
    bool LandLeader = false, NavalLeader = false;
    int32_t Strategic = 0, Offensive = 0, Defensive = 0;
    std::string Title;
    int32_t GenPromotable = 0;
    bool CanBeGHQStack = false, CanBeHQStack = false;
    std::string ProvLeaderTag;
    int32_t SoundRangedRare = -1, SoundRangedCmn = -1, SoundCloseRare = -1, SoundCloseCmn = -1,
            SoundDamaged = -1, SoundDestroyed = -1;
    int32_t FirstShockCoeff = 100, UpkeepCoeff = 100;
    bool NoPortraitUsage = false;
    int32_t RplUsage = 1;
    int32_t SupplyUsage = 0, PowerUsage = 0, AmmoUsage = 0, SupplyStore = 0, PowerStore = 0,
            AmmoStore = 0;
    bool ShareSupply = true;
    int32_t SupHitPen = 0, SupMovePen = 0, SupCbtPen = 0;
    int32_t SpareValue = 0;  // kept for the forces; no data file sets it
    int32_t AirCombat = 0, AirRecon = 0, AirSpotting = 0, AirBombing = 0, AirTacRange = 0,
            AirStratRange = 0, AirMissionNb = 0;
    int32_t AIRole_Raider = 0, AIRole_Skirmisher = 0, AIAffinity = -1;
    TAssets Cost;          // price of one element; Day: build days
    TDoubleList CostList;  // Cost by merchandise index
    TCombatBands CombatBands{};
    std::vector<std::unique_ptr<TAbiModel>> Abilities;
    TMixedDoubleList CustomNames;

    // Assigns ShortName unless it already holds the text.
    void SetShortName(const std::string& text) {
        if (ShortName != text) ShortName = text;
    }

    // The completion and validation step run once a model's keys are read
    // (and again on a model read from the cache, without the one step that
    // is not idempotent): Kind, Domain and SubType from Family, the cost
    // list, and every correction of an out-of-range value, each logged.
    void Create(bool fromCache = false);

    // ---- Derived values ---------------------------------------------------
    bool IsLeader() const { return LeaderRank > 0; }
    bool IsLoneLeader() const { return IsLeader() && Hits == 1; }
    // Strategic + Offensive + Defensive for a leader, else 0.
    int32_t GetLeaderRating() const;
    // The power rating; 0 for supply, a lone leader and a model without hits.
    double GetCombatPower() const;
    // Days for one element to enter a region of the terrain in the weather
    // (0..4, -1); ImpassableCost when it cannot.
    int32_t GetDayCost(int32_t terrain, int32_t weather) const;
    const std::string& GetImageID() const { return ImageID; }
    // The portrait shown: field ImageRank of a "|"-separated Portrait.
    std::string GetPortrait() const;
    // "Unit" followed by the portrait from its first "_" on.
    std::string GetUnitPortraitName() const;
    bool UsesPortrait() const { return !NoPortraitUsage; }
    // The tag occurs in Attributes, letter case ignored; false for "".
    bool HasAttribute(const std::string& tag) const;
    int32_t GetMen() const { return Hits * MenPerHit; }
    int32_t GetGuns() const { return Hits * GunsPerHit; }
    int32_t GetHorses() const { return Hits * HorsesPerHit; }
    int32_t GetPlanes() const { return Hits * PlanesPerHit; }
    int32_t GetArmoured() const { return Hits * ArmouredPerHit; }
    int32_t GetVehicles() const { return Hits * VehiclesPerHit; }
    // Hits / HitsPerShip rounded (halves to even); 0 without HitsPerShip.
    int32_t GetShips() const;

    // Kind, Domain and SubType of a family code.
    static void FamilyClass(int32_t family, int32_t& kind, int32_t& domain, int32_t& subType);
};

// The unit models follow the common loading shape (UID step, duplicates,
// sort, numbering check and its end of the program) with their own file
// reading: two passes, templates and a completion step per model; they are
// kept in the cache "Models.Cached" (UCachedDefList.h).
class TModels : public TCachedDefList<TModel> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "mdl",
        .LoadTag = "TListModels.Create",
        .BadUIDMessage = "Model UID is not a numeric in file",
        .Pattern = TDefPattern::Early,
        .LoadedText = " models loaded, out of ",
        .FilesText = " models files in",
        .GetTag = "TListModels.Get",
        .TimedSummary = true,
    };

    static constexpr TCacheRules CacheRules{
        .Tag = "TModels.Create",
        .Kind = "Models",
        .CacheName = modelcache::ModelsCacheName,
        .Magic = "ORBModelsCache",
        .What = "model",
    };

    // An empty list.
    TModels() : TCachedDefList(Rules, CacheRules) {}
    // Loads the folder (or its cache): TModels.Create.
    explicit TModels(const std::string& folder);

    // Set once the list is loaded, sorted and checked: Get then verifies
    // that the model at a position carries that UID.
    bool VerifyUIDs = false;

    int32_t Add(std::unique_ptr<TModel> model) { return TDefListBase::Add(std::move(model)); }
    // The model of the UID; none, with a critical line, outside the list or
    // (once verified) when the position holds another UID.
    TModel* Get(int32_t uid) const;
    // The model of the UID when it exists, without a message.
    TModel* Find(int32_t uid) const;
    // The last model of the model's TechUpg chain. A chain that loops or
    // names a missing model stops there, logged.
    TModel* GetLastTechModel(TModel* model) const;
    // The numbering check: every model at position i has UID i; the
    // upgrade chains are walked to report loops.
    bool CheckDatas();

    // The cache lines: one per model, in list order; a model without a
    // picture of its own is logged.
    void Serialize(plat::TStringList& lines) const override;
    bool Unserialize(const plat::TStringList& lines, std::string* reason = nullptr) override;

    // Image ranks above 1 as "UID|rank|" pairs; "NoImageRanksChanged".
    std::string ImageRanksToText() const;
    // Restores ranks from such a text.
    void InjectModelImgRanks(const std::string& text);
    // Every model back to its first portrait.
    void ResetImageRanks();
    // Every model's rank in list order, and back: what a failed game read
    // puts back, whatever the ranks were.
    std::vector<int32_t> ImageRanks() const;
    void SetImageRanks(const std::vector<int32_t>& ranks);

private:
    std::string FingerprintExtra() const override;
    void ReadFiles(const std::vector<std::string>& files) override;
    void ResolveDisplayTexts(int32_t language) override;
    // Abilities linked and each model completed (from the cache), sort,
    // numbering check and its end of the program.
    void FinishLoad(bool fromCache) override;
};

// The process-wide model list: empty until CreateModels. Inline: every
// value of an element reads its model through it.
inline TModels& Models() {
    std::unique_ptr<TModels>& slot = GameDB().Models;
    if (!slot) slot = std::make_unique<TModels>();
    return *slot;
}
// Loads the list from the folder, replacing the one held.
TModels& CreateModels(const std::string& folder);

// ---------------------------------------------------------------------------
// The cache files "Models.Cached" and "Units.Cached".
//
// A cache file is a header line and one line per definition, each field
// followed by "&". The header holds a magic word, the format version, the
// number of records, a fingerprint of everything the records derive from
// (the source files with their sizes and times, the alias files, the
// language and the settings that change the loaded values, and for models
// the ability definitions) and a checksum of the record lines. A cache is
// used only when all of these match; otherwise it is ignored, logged, and
// rebuilt from the definition files. Texts are escaped so that no field is
// empty and no separator or "NULL" inside a text can break a line.
namespace modelcache {

inline constexpr int32_t FormatVersion = 2;

// Empty text as "NULL"; "%", "&", "|", CR, LF and a text "NULL" escaped as
// %XX.
std::string EncodeText(const std::string& text);
// The reverse; false for a malformed escape.
bool DecodeText(std::string_view field, std::string& out);
// A decimal integer, nothing else; false otherwise.
bool ParseInt(std::string_view text, int32_t& out);
// "|"-terminated decimal integers ("NULL" for none); false when malformed.
bool ParseIntList(std::string_view text, std::vector<int32_t>& out);
// The "&"-terminated fields of a line; false when it does not end in "&".
bool SplitLine(std::string_view line, std::vector<std::string_view>& fields);

// The fingerprint of a definition folder: kind, format, the listed files
// (relative name, size, time), the alias files and the extra text.
std::string Fingerprint(const std::string& kind, const std::string& folder,
                        const std::vector<std::string>& files, const std::string& extra);

enum class TCacheState { Missing, Valid, Stale, Damaged };

// Reads and checks a cache file: Valid with the record lines when it is
// sound and matches the fingerprint; Stale (another version, other
// sources) or Damaged (truncated, garbage, wrong count or checksum, no
// records) with the reason otherwise.
TCacheState ReadCache(const std::string& path, const std::string& magic,
                      const std::string& fingerprint, plat::TStringList& records,
                      std::string& reason);
// Writes the header and the records through a temporary file; false when
// the write failed. Never writes an empty record list.
bool WriteCache(const std::string& path, const std::string& magic, const std::string& fingerprint,
                const plat::TStringList& records);
// What besides their files the models' cached values depend on: the
// language (accent stripping), the advanced combat data switch and the
// ability definitions whose values fill an ability entry's blanks.
std::string ModelsFingerprintExtra();
// Logs why a cache is not used (report for a stale one, warning for a
// damaged one) under the loader's tag.
void LogCacheIgnored(const char* tag, const std::string& cacheName, TCacheState state,
                     const std::string& reason);
// Reads the folder's cache file and hands its records to `unserialize`;
// -1 (the reason logged under the tag) when the cache cannot be used, else
// the number of records.
int32_t LoadRecords(const char* tag, const std::string& folder, const std::string& cacheName,
                    const std::string& magic, const std::string& fingerprint,
                    const std::function<bool(const plat::TStringList&, std::string*)>& unserialize);
// Writes the folder's cache file; false (a warning logged) when it failed.
bool StoreRecords(const char* tag, const char* what, const std::string& folder,
                  const std::string& cacheName, const std::string& magic,
                  const std::string& fingerprint, const plat::TStringList& records);
// A display text read as written, resolved through the aliases, its
// accents stripped for the languages whose fonts lack them (4 and 6).
std::string ResolveDisplayText(const std::string& text, int32_t language);

}  // namespace modelcache
