// Unit types: what a unit is made of (how many elements of which unit
// models), where and how it may be raised or built, what it costs in
// command, its pictures, names and colours, and how the AI rates it; and
// the list's two small caches for the recruitment checks of the factions.
//
// The list is loaded right after the unit models, from the module's
// unit-type files ("*.uni", sub-folders included) or from the cache file
// "Units.Cached" of that folder. Every model a type names is checked
// against the loaded models. A UID that is not its position ends the
// program.
//
// The process-wide list is UnitDefs(); the game object builds it with
// CreateUnitDefs after CreateModels. The loading code lives in
// UUnitDef.cpp, the cache in UUnitDefCache.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UModel.h"

class TUnitDef : public TUIDObject {
public:
    TUnitDef() {
        UID = -1;
        Name.clear();
    }
    TUnitDef(const TUnitDef&) = delete;
    TUnitDef& operator=(const TUnitDef&) = delete;

    std::string PortraitSuffix;  // filled on first use (GetPortraitSuffix)
    TDoubleList RecruitChecks;   // region -> result of the last recruitment check
    // The faction and the list's cache epoch the checks were made for.
    int32_t RecruitChecksFaction = -1;
    uint32_t RecruitChecksEpoch = 0;
    std::string Bitmap;
    std::string ShortName;
    std::string Description;  // the key "Text"
    std::string SymbolID;
    TDoubleList ModelCounts;   // model UID -> number of elements
    TDoubleList FamilyCounts;  // family code -> number
    TMixedDoubleList CustomNames;
    int32_t ForcePool = -1, AutoRaise = -1, Area = -1, AltArea = -1, HomeArea = -1;
    std::string NationTag, OverrideTag;
    uint32_t Color = 0xFFFFFFFFu;
    std::string ArmyNames;
    int32_t CmdCost = 1, Pillage = 0, TechAutoUpg = -1, TrainAutoUpg = -1;
    int32_t BuildRule = 0;
    int32_t BuildWeight = 0;
    bool DoubleLength = false;  // takes two places in the recruitment panel
    std::string PoolGeneration;
    int32_t TechUpgAlt = -1;
    std::string Attributes;
    std::string BuildAttributes;  // "<tag> <count>|..."
    int32_t AIColAffinity = 0, AISiegeAffinity = 0, AIPowerAffinity = 0;

    // Append one "<key>|<count>" pair (reported when it is not one).
    void AddModels(const std::string& text);
    void AddFamilies(const std::string& text);

    bool HasModel(int32_t modelUID) const { return ModelCounts.ContainsKey(modelUID); }
    // value minus the count of the first pair of the model; value without one.
    int32_t DiffModelCount(int32_t modelUID, int32_t value) const;
    bool HasFamily(int32_t family) const { return FamilyCounts.ContainsKey(family); }
    int32_t GetFamilyCount(int32_t family) const;
    int32_t GetFamilyTotal() const;
    int32_t GetElementCount() const;
    // Elements of the model beyond what the composition lists (all of them
    // for a model it does not list).
    int32_t GetModelExcess(int32_t modelUID, int32_t count) const {
        return ModelCounts.ContainsKey(modelUID) ? count - ModelCounts.GetValue(modelUID) : count;
    }
    // Sum of count x the model's power, each product rounded.
    int32_t GetCombatPower() const;
    // The cost of the elements with a count above 0, Money raised by the
    // percent; returns that Money.
    int32_t GetCost(int32_t percent, TAssets& assets) const;
    // The model of the first (second) pair; none, logged, without pairs.
    TModel* GetFirstModel() const;
    TModel* GetSecondModel() const;
    // Kind and Domain of the first model (0 for a type without models).
    int32_t GetFirstModelKind() const;
    int32_t GetFirstModelDomain() const;
    bool HasNonSupportModel() const;
    bool IsSupportOnly() const { return !HasNonSupportModel(); }
    // The tag occurs in Attributes (exact letter case).
    bool HasAttribute(const std::string& tag) const;
    // The count of the tag in BuildAttributes: 1 for a bare tag, 0 when absent.
    int32_t GetBuildAttributeCount(const std::string& tag) const;
    // The requested-costs class of the first model's family; -1 for a type
    // that cannot be requested (family 199, or no model).
    int32_t GetActorClass() const;
    // The portrait's suffix ("_Fr" of "Hussar_Fr"), computed once.
    std::string GetPortraitSuffix();
    std::string GetUnitPortraitName() { return "Unit" + GetPortraitSuffix(); }
    std::string GetForcePortraitName();

    void SetRecruitCheck(int32_t region, int32_t value);
    int32_t GetRecruitCheck(int32_t region) const;
    void ClearRecruitChecks() { RecruitChecks.Clear(); }
};

// The unit types follow the common loading shape: the common scan reads
// each file (UID step, duplicates, then the type's keys, models, names and
// families), then the sort and the numbering check with its end of the
// program. They are kept in the cache "Units.Cached" (UCachedDefList.h).
class TListUnitDefs : public TCachedDefList<TUnitDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "uni",
        .LoadTag = "TListUnitDefs.Create",
        .BadUIDMessage = "UnitDef UID is not a numeric in file",
        .Pattern = TDefPattern::Early,
        .LoadedText = " UnitDef loaded, out of ",
        .FilesText = " UnitDef files in",
        .GetTag = "TListUnitDefs.Get",
        .RangeMessage = "ListUnitDefs Index out of range (Index/MaxIndex):",
        .ExceptionTag = "TListUnitDefs.LoadFromFile",
        .TimedSummary = true,
    };

    static constexpr TCacheRules CacheRules{
        .Tag = "TListUnitDefs.Create",
        .Kind = "Units",
        .CacheName = modelcache::UnitsCacheName,
        .Magic = "ORBUnitsCache",
        .What = "unit",
    };

    // An empty list.
    TListUnitDefs() : TCachedDefList(Rules, CacheRules) {}
    // Loads the folder (or its cache), then resets the region cache.
    explicit TListUnitDefs(const std::string& folder);

    // For one unit type (RegionCacheUnit), the last recruitment check per
    // region; one entry per region definition.
    std::vector<int32_t> RegionCache;
    int32_t RegionCacheUnit = -1;
    // The faction the region cache answers for, and the epoch a definition's
    // own checks must carry to be current (raised to forget them all).
    int32_t RegionCacheFaction = -1;
    uint32_t RecruitEpoch = 1;
    // Forgets every kept recruitment check, cheaply (units made or lost,
    // pools, owners and loyalties change what they would say).
    void ForgetRecruitChecks() {
        ++RecruitEpoch;
        RegionCacheUnit = -1;
        RegionCacheFaction = -1;
    }

    int32_t Add(std::unique_ptr<TUnitDef> def) { return TDefListBase::Add(std::move(def)); }
    // The unit type at the index; none, with a critical line, outside.
    TUnitDef* Get(int32_t index) const;
    // Every unit type at position i has UID i.
    bool CheckDatas();

    // The cache lines: one per unit type, in list order.
    void Serialize(plat::TStringList& lines) const override;
    // Sorted by UID at the end.
    bool Unserialize(const plat::TStringList& lines, std::string* reason = nullptr) override;

    // From the last position down, the first type made of exactly one pair
    // whose model has that UID.
    TUnitDef* FindSingleModelUnit(int32_t modelUID) const;
    // How many entries of the list (keys: unit-type UIDs), from start on,
    // fit into the places; a double-length type takes two.
    int32_t CountFitting(const TDoubleList& list, int32_t start, int32_t places) const;

    void ResetRegionCache(int32_t unitUID);
    // A region outside the region definitions is ignored.
    void SetRegionCache(int32_t region, int32_t unitUID, int32_t value);
    // -1 for a region outside the region definitions.
    int32_t GetRegionCache(int32_t region, int32_t unitUID);
    void ClearRecruitCaches();

private:
    std::string FingerprintExtra() const override;
    void ReadFiles(const std::vector<std::string>& files) override;
    void ResolveDisplayTexts(int32_t language) override;
    // Area rules and model check (from the cache), sort, numbering check
    // and its end of the program.
    void FinishLoad(bool fromCache) override;
};

// The process-wide unit-type list: empty until CreateUnitDefs.
TListUnitDefs& UnitDefs();
// Loads the list from the folder, replacing the one held.
TListUnitDefs& CreateUnitDefs(const std::string& folder);

namespace modelcache {
// What besides their files the unit types' cached values depend on: the
// language, the number of areas (area rules) and the loaded models (the
// composition check).
std::string UnitsFingerprintExtra();
// The area rules of a unit type, logged as they correct it, then the area
// fallback.
void ApplyAreaRules(TUnitDef& def);
// Drops (and logs) every pair of ModelCounts whose model is not loaded.
void CheckComposition(TUnitDef& def);
}  // namespace modelcache
