/*
 * Builds the list of unit types from definition files or a cache, and answers questions about a
 * type's composition, cost, portrait and recruitment results. CreateUnitDefs runs the loading
 * constructor. On a file load, ReadFiles lets TUnitReader fill each type and applies the area
 * rules and the model check between its steps; types from the cache get those two checks in
 * FinishLoad. Both paths end there with a sort by UID and the numbering check, which lets a UID
 * serve as list index. Areas and models must be loaded first, because the checks compare against
 * them. Recruitment results are kept twice: per region in each type, and in one list-wide cache
 * for a single type.
 */
#include "gamedb/UUnitDef.h"

#include <algorithm>
#include <exception>
#include <map>
#include <unordered_set>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "platform/App.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

namespace {

// Returned by reference so that UnitDefs and CreateUnitDefs can fill or empty the slot itself; the
// game database owns the list.
std::unique_ptr<TListUnitDefs>& unitDefsSlot() {
    return GameDB().UnitDefs;
}

// Lets a tag be compared without its count: "Fort 3" gives "Fort".
std::string firstWord(const std::string& text) {
    return ExtractField(plat::trim(text), 1, ' ', true);
}

// Reads the keys of one unit-type file (the parser's cache holds it) into
// the new unit type, whose UID is set.
class TUnitReader {
public:
    TUnitReader(TUnitDef& d, const std::string& path, const std::string& uidText)
        : d_(d), path_(path), uidText_(uidText), settings_(Settings()) {}

    void ReadValues() {
        d_.Bitmap = text("Bitmap");
        d_.SymbolID = text("SymbolID");
        d_.Name = stripped(text("Name"));
        d_.ShortName = stripped(text("ShortName"));
        d_.Description = stripped(text("Text"));
        d_.ForcePool = integer("ForcePool", -1);
        d_.PoolGeneration = text("PoolGeneration");
        d_.AutoRaise = integer("AutoRaise", -1);
        d_.Area = integer("Area", -1);
        d_.AltArea = integer("AltArea", -1);
        d_.HomeArea = integer("HomeArea", -1);
        d_.NationTag = plat::trim(text("NationTag"));
        // NationTag is the default here, so it must be read before this line.
        d_.OverrideTag = plat::trim(text("OverrideTag", d_.NationTag));
        d_.Color = ParseColor(plat::trim(text("Color", "255|255|255|255")));
        d_.Attributes = text("Attributes");
        d_.BuildAttributes = text("BuildAttributes");
        d_.ArmyNames = text("ArmyNames");
        // The third argument makes unreadable text fall back to 1, the same as an absent key. The
        // keys without it, such as Area, keep NoValue for unreadable text.
        d_.CmdCost = integer("CmdCost", 1, 1);
        d_.Pillage = integer("Pillage", 0, 0);
        d_.TechAutoUpg = integer("TechAutoUpg", -1);
        d_.TrainAutoUpg = integer("TrainAutoUpg", -1);
        d_.TechUpgAlt = integer("TechUpgAlt", -1);
        // Two keys feed one field, and BuildRule wins because it is read last: RaiseRule 2 with
        // BuildRule 5 gives 5. The KeyExists tests matter, since without the second one an absent
        // BuildRule would put the default 0 over the value of RaiseRule.
        if (TFileParser::KeyExists(path_, "RaiseRule")) d_.BuildRule = integer("RaiseRule", 0);
        if (TFileParser::KeyExists(path_, "BuildRule")) d_.BuildRule = integer("BuildRule", 0);
        d_.BuildWeight = integer("BuildWeight", 0);
        d_.AIColAffinity = integer("AIColAffinity", 0, 0);
        d_.AISiegeAffinity = integer("AISiegeAffinity", 0, 0);
        d_.AIPowerAffinity = integer("AIPowerAffinity", 0, 0);
        d_.DoubleLength = StrToBoolean(text("DoubleLength", "0"));
        // Unreadable text leaves NoValue here, while an absent key gives -1. The type is only
        // reported, not dropped.
        if (d_.TrainAutoUpg == NoValue)
            AddToLog({"Unit Definitions", d_.UID, d_.Name, "TrainAutoUpg alias is incorrect"},
                     lsError, loPadFirst, MainChannel);
    }

    void ReadModels() {
        readPairs("ModelType", "No Specified number of models",
                  [&](const std::string& v) { d_.AddModels(v); });
    }
    void ReadFamilies() {
        readPairs("FamilyType", "No Specified number of families",
                  [&](const std::string& v) { d_.AddFamilies(v); });
    }

    // Accepts two forms. With the byte 0xA7 between groups, each group is a key followed by its
    // names: "3|Alpha|Beta", that byte, then "5|Gamma" files two names under 3 and one under 5.
    // Without that byte each field is a name under key -1, so "3|Alpha" on its own gives the names
    // "3" and "Alpha".
    void ReadCustomNames() {
        const std::string value = text("CustomNames");
        if (value.empty()) return;
        if (CountFields(value, '\xA7') > 1) {
            const int groups = CountFields(value, '\xA7');
            for (int g = 1; g <= groups; ++g) {
                const std::string group = ExtractField(value, g, '\xA7', false);
                const int fields = CountFields(group, '|');
                if (fields < 2) {
                    AddToLog({"While loading unit definition ", uidText_,
                              "Error when reading CustomNames string, check format"},
                             lsError, loPadFirst, MainChannel);
                    // Only the malformed group is skipped; the groups after it are still read.
                    continue;
                }
                // A key that is not a number becomes -1, the key also used for names without
                // groups.
                int32_t key = -1;
                StrToIntChecked(ExtractField(group, 1, '|', true), key, -1);
                for (int f = 2; f <= fields; ++f) {
                    std::string name = plat::trim(ExtractField(group, f, '|', false));
                    // An empty name is reported but still added below, so the names after it keep
                    // their positions.
                    if (name.empty())
                        AddToLog({"While loading unit definition ", uidText_,
                                  "Double | spotted in custom names"},
                                 lsError, loPadFirst, MainChannel);
                    d_.CustomNames.Add(key, name);
                }
            }
            return;
        }
        const int fields = CountFields(value, '|');
        for (int f = 1; f <= fields; ++f)
            d_.CustomNames.Add(-1, plat::trim(ExtractField(value, f, '|', false)));
    }

private:
    std::string text(const char* key, const std::string& def = std::string()) const {
        return TFileParser::ReadValue(path_, key, def, false);
    }
    // Absent: the default. Not a whole number: the no-value marker, or
    // `bad` where the key has its own.
    int32_t integer(const char* key, int32_t def, int32_t bad = NoValue) const {
        // Tested apart from the value, because an absent key takes the default while a present but
        // unreadable one takes the bad value.
        if (!TFileParser::KeyExists(path_, key)) return def;
        int32_t v = NoValue;
        StrToIntChecked(text(key), v, bad);
        return v;
    }
    std::string stripped(std::string t) const {
        if (settings_.Language == 4 || settings_.Language == 6) return StripAccents(t);
        return t;
    }
    // Reads prefix0, prefix1 and so on until the first key without a value. The numbers must
    // therefore run without a gap: with ModelType0 and ModelType2 but no ModelType1, only the
    // first is read.
    template <class F>
    void readPairs(const std::string& prefix, const char* noCount, F&& add) {
        for (int n = 0;; ++n) {
            const std::string v = text((prefix + std::to_string(n)).c_str());
            if (v.empty()) return;
            // A value without a count is logged here and still handed to add.
            if (CountFields(v, '|') == 1)
                AddToLog({"While loading unit definition: ", uidText_, noCount}, lsError,
                         loPadFirst, MainChannel);
            add(v);
        }
    }

    TUnitDef& d_;
    // The reader holds references, so the path and the UID text must outlive it.
    const std::string& path_;
    const std::string& uidText_;
    const TSettings& settings_;
};

}  // namespace

// ---------------------------------------------------------------------------
// TUnitDef

void TUnitDef::AddModels(const std::string& text) {
    // The label names the type in messages, so UID and Name should be set before pairs are added;
    // ReadFiles calls ReadValues before ReadModels for that.
    ModelCounts.AddEltFromString(text, true, "UD: " + std::to_string(UID) + " " + Name);
}

void TUnitDef::AddFamilies(const std::string& text) {
    FamilyCounts.AddEltFromString(text, true, "UD: " + std::to_string(UID) + " " + Name);
}

// Can go below zero: with 4 elements listed, a value of 10 gives 6 and a value of 2 gives -2.
int32_t TUnitDef::DiffModelCount(int32_t modelUID, int32_t value) const {
    const int32_t i = ModelCounts.IndexOfKey(modelUID);
    return i < 0 ? value : value - ModelCounts.Values.Items(i);
}

// Adds up all pairs of the family, since the same code may be listed more than once.
int32_t TUnitDef::GetFamilyCount(int32_t family) const {
    int32_t sum = 0;
    for (int32_t i = 0; i < FamilyCounts.Count(); ++i)
        if (FamilyCounts.Keys.Items(i) == family) sum += FamilyCounts.Values.Items(i);
    return sum;
}

int32_t TUnitDef::GetFamilyTotal() const {
    int32_t sum = 0;
    for (int32_t v : FamilyCounts.Values) sum += v;
    return sum;
}

int32_t TUnitDef::GetElementCount() const {
    int32_t sum = 0;
    for (int32_t v : ModelCounts.Values) sum += v;
    return sum;
}

int32_t TUnitDef::GetCombatPower() const {
    int32_t sum = 0;
    for (int32_t i = 0; i < ModelCounts.Count(); ++i) {
        const TModel* m = Models().Get(ModelCounts.Keys.Items(i));
        if (!m) continue;
        // Rounding happens per pair, with halves going to the even number, so two pairs worth 2.5
        // each give 2 + 2 = 4, not 5.
        sum += RoundHalfEven(ModelCounts.Values.Items(i) * m->GetCombatPower());
    }
    return sum;
}

// Overwrites what the caller had in assets. Pairs whose count is 0 or less, or whose model is not
// found, add nothing.
int32_t TUnitDef::GetCost(int32_t percent, TAssets& assets) const {
    ClearAssets(assets);
    for (int32_t i = 0; i < ModelCounts.Count(); ++i) {
        const int32_t count = ModelCounts.Values.Items(i);
        if (count <= 0) continue;
        const TModel* m = Models().Get(ModelCounts.Keys.Items(i));
        if (!m) continue;
        // count times the model's cost, in one multiplication per field.
        for (int32_t f = 0; f < AssetCount; ++f) assets[f] += m->Cost[f] * count;
    }
    // The percentage is applied once to the summed Money; the other assets stay at their plain
    // totals.
    assets.Money = AddPercent(assets.Money, percent);
    return assets.Money;
}

TModel* TUnitDef::GetFirstModel() const {
    // Pairs may also be missing because CheckComposition removed every one of them.
    if (ModelCounts.Count() == 0) {
        AddToLog({"TUnitDef.GetFirstModel", UID, Name,
                  "has no models registered, check if alias parsing was done correctly for the "
                  "models of this unit."},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    return Models().Get(ModelCounts.Keys.Items(0));
}

TModel* TUnitDef::GetSecondModel() const {
    if (ModelCounts.Count() == 0) {
        AddToLog({"TUnitDef.GetSecondModel", UID, Name,
                  "has no models registered, check if alias parsing was done correctly for the "
                  "models of this unit."},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    // A type with a single pair answers with its first model, so a result here does not prove that
    // there are two.
    if (ModelCounts.Count() == 1) return GetFirstModel();
    return Models().Get(ModelCounts.Keys.Items(1));
}

// The 0 for a missing model cannot be told from a real Kind of 0; GetForcePortraitName then picks
// "Army".
int32_t TUnitDef::GetFirstModelKind() const {
    const TModel* m = GetFirstModel();
    return m ? m->Kind : 0;
}

int32_t TUnitDef::GetFirstModelDomain() const {
    const TModel* m = GetFirstModel();
    return m ? m->Domain : 0;
}

// Models that are not found are passed over, so a type without models gives false and
// IsSupportOnly is true for it.
bool TUnitDef::HasNonSupportModel() const {
    for (int32_t i = 0; i < ModelCounts.Count(); ++i) {
        const TModel* m = Models().Get(ModelCounts.Keys.Items(i));
        if (m && !m->IsSupport) return true;
    }
    return false;
}

bool TUnitDef::HasAttribute(const std::string& tag) const {
    // A plain substring search: the tag "Guard" is also found inside "OldGuard".
    return Attributes.find(tag) != std::string::npos;
}

// Compares first words without regard to letter case, unlike HasAttribute, and the first matching
// entry decides. With "Fort 3|Bridge", "fort" gives 3, "Bridge" gives 1 and "Road" gives 0. A
// count that is not a number gives 0.
int32_t TUnitDef::GetBuildAttributeCount(const std::string& tag) const {
    const std::string wanted = plat::asciiLower(firstWord(tag));
    const int entries = CountFields(BuildAttributes, '|');
    for (int e = 1; e <= entries; ++e) {
        const std::string entry = ExtractField(BuildAttributes, e, '|', true);
        if (plat::asciiLower(firstWord(entry)) != wanted) continue;
        const std::string count = ExtractField(plat::trim(entry), 2, ' ', true);
        if (count.empty()) return 1;
        int32_t n = 0;
        StrToIntChecked(count, n, 0);
        return n;
    }
    return 0;
}

int32_t TUnitDef::GetActorClass() const {
    // Looks the model up directly instead of through GetFirstModel, which would log an error for a
    // type without pairs.
    const TModel* m = ModelCounts.Count() > 0 ? Models().Get(ModelCounts.Keys.Items(0)) : nullptr;
    if (!m) return -1;
    const int32_t f = m->Family;
    if (f == 0 || f == 11 || f == 12 || (f >= 71 && f <= 76)) return 5;
    if (f >= 21 && f <= 23) return 0;
    if (f >= 31 && f <= 34) return 1;
    if (f == 41 || f == 42) return 2;
    if (f >= 51 && f <= 53) return 3;
    if (f >= 61 && f <= 64) return 4;
    if (f == 91) return 7;
    // Reached only by families not matched above. It comes before the FamilyNone test, so a model
    // of subtype 6 gets 6 or 7 even when its family is FamilyNone.
    if (m->SubType == 6) return m->MoveType == 8 || m->MoveType == 10 ? 6 : 7;
    if (f == FamilyNone) return -1;
    return 5;
}

std::string TUnitDef::GetPortraitSuffix() {
    // Only a non-empty result counts as computed. Once stored it is not refreshed when ModelCounts
    // changes; an empty one is worked out again at the next call.
    if (!PortraitSuffix.empty()) return PortraitSuffix;
    if (ModelCounts.Count() == 0 || Models().Count() == 0) return PortraitSuffix;
    const TModel* first = GetFirstModel();
    if (!first) return PortraitSuffix;
    const TModel* source = nullptr;
    if (first->Family == FamilyLeader ||
        (IsSupportOnly() && (first->Family == 11 || first->Family == 12))) {
        source = first;
    } else {
        // The model with the most elements; among equals the first by UID
        // that is not a support model.
        std::map<int32_t, int64_t> tally;
        // Pairs of the same model are added together first: 5|4, 9|2 and 9|3 make model 9 the
        // largest, with 5 elements against 4. The map also supplies the ascending UID order that
        // settles ties.
        for (int32_t i = 0; i < ModelCounts.Count(); ++i)
            tally[ModelCounts.Keys.Items(i)] += ModelCounts.Values.Items(i);
        // Starts at the lowest value so that a top is found even when every count is zero or
        // negative.
        int64_t top = INT64_MIN;
        for (const auto& [uid, count] : tally) top = std::max(top, count);
        const TModel* fallback = nullptr;
        for (const auto& [uid, count] : tally) {
            if (count != top) continue;
            const TModel* m = Models().Find(uid);
            if (!m) continue;
            // Keeps the first known model of the top count in case all of them are support models.
            if (!fallback) fallback = m;
            if (!m->IsSupport) {
                source = m;
                break;
            }
        }
        if (!source) source = fallback;
    }
    if (!source) return PortraitSuffix;
    const std::string p = source->GetPortrait();
    const size_t u = p.find('_');
    // The underscore stays in the suffix, so "Hussar_Fr" leads to "Unit_Fr". A portrait name
    // without an underscore is used whole.
    PortraitSuffix = u == std::string::npos ? p : p.substr(u, 255);
    return PortraitSuffix;
}

std::string TUnitDef::GetForcePortraitName() {
    return (GetFirstModelKind() == 0 ? "Army" : "Fleet") + GetPortraitSuffix();
}

// Removes the old pair before adding, which keeps one result per region.
void TUnitDef::SetRecruitCheck(int32_t region, int32_t value) {
    const int32_t i = RecruitChecks.IndexOfKey(region);
    if (i >= 0) RecruitChecks.Delete(i);
    RecruitChecks.Add(region, value);
}

// Gives -1 when nothing is kept for the region. It does not look at RecruitChecksFaction or
// RecruitChecksEpoch, so the caller must judge whether the result is still current.
int32_t TUnitDef::GetRecruitCheck(int32_t region) const {
    int32_t value = -1;
    RecruitChecks.TryGetValue(region, value, -1);
    return value;
}

// ---------------------------------------------------------------------------
// Checks shared by the file and cache loads

namespace modelcache {

// The order of the steps matters. With 10 areas, an AltArea of 12 first becomes -1; if AutoRaise
// is set and Area is -1, Area then becomes 0, and the last step copies 0 to AltArea. Had AltArea
// been a valid 4, no error would be logged and Area would become 4. Values already corrected pass
// through unchanged, so types from the cache can go through it again.
void ApplyAreaRules(TUnitDef& d) {
    const int32_t last = Areas().Count() - 1;
    auto invalid = [&](int32_t area) { return area < -1 || area > last; };
    auto error = [&](const char* text) {
        AddToLog({"TListUnitDefs.Create", "This unit", d.UID, d.Name, text}, lsError, loPadFirst,
                 MainChannel);
    };
    // The alternate area is an area index too; it may become the area.
    if (invalid(d.AltArea)) {
        error("This unit has an invalid alternate area. Corrected to none");
        d.AltArea = -1;
    }
    if (d.AutoRaise != -1 && d.Area == -1 && d.AltArea == -1) {
        error("has an autoraise rule but no area defined. Corrected to Area 0");
        d.Area = 0;
    }
    if (invalid(d.Area)) {
        error("This unit has an invalid area. Corrected to Area 0");
        d.Area = 0;
    }
    if (d.AltArea == -1 && d.Area != -1) d.AltArea = d.Area;
    if (d.Area == -1 && d.AltArea != -1) d.Area = d.AltArea;
}

void CheckComposition(TUnitDef& d) {
    std::vector<int32_t> unknown;
    for (int32_t i = 0; i < d.ModelCounts.Count(); ++i) {
        const int32_t uid = d.ModelCounts.Keys.Items(i);
        if (Models().Find(uid)) continue;
        AddToLog({"TListUnitDefs.Create", "This unit", d.UID, d.Name,
                  "uses a model that does not exist (removed from the unit):", uid},
                 lsError, loPadFirst, MainChannel);
        unknown.push_back(i);
    }
    // Deletes from the back so that the remaining indexes stay valid: with 1 and 3 unknown,
    // removing 1 first would shift 3 to 2.
    for (auto it = unknown.rbegin(); it != unknown.rend(); ++it) d.ModelCounts.Delete(*it);
}

}  // namespace modelcache

// ---------------------------------------------------------------------------
// TListUnitDefs

TListUnitDefs::TListUnitDefs(const std::string& folder) : TCachedDefList(Rules, CacheRules) {
    // Called from this constructor's body, where virtual calls reach this class's ReadFiles and
    // FinishLoad; from a base constructor they would not.
    LoadCached(folder);
    ResetRegionCache(-1);
}

// Replaces the texts in place, so the unresolved ones are gone afterwards.
void TListUnitDefs::ResolveDisplayTexts(int32_t language) {
    for (const auto& item : items_) {
        auto& d = static_cast<TUnitDef&>(*item);
        for (std::string* text : {&d.Name, &d.ShortName, &d.Description})
            *text = modelcache::ResolveDisplayText(*text, language);
    }
}

void TListUnitDefs::ReadFiles(const std::vector<std::string>& files) {
    ScanFiles(files, [](TUnitDef& d, const TDefFile& f) {
        const std::string uidText = f.Text("UID");  // the reader keeps a reference
        TUnitReader reader(d, f.Path(), uidText);
        reader.ReadValues();
        // Needs the area and AutoRaise values from ReadValues, just as CheckComposition needs the
        // pairs from ReadModels.
        modelcache::ApplyAreaRules(d);
        reader.ReadModels();
        modelcache::CheckComposition(d);
        reader.ReadCustomNames();
        reader.ReadFamilies();
        return true;
    });
    info_.LoadedCount = LoadStats().LoadedCount;
    LogSummary();
}

void TListUnitDefs::FinishLoad(bool fromCache) {
    // Types read from files had both checks in ReadFiles, so only cached ones are checked here.
    if (fromCache) {
        for (const auto& item : items_) {
            auto& d = static_cast<TUnitDef&>(*item);
            modelcache::ApplyAreaRules(d);
            modelcache::CheckComposition(d);
        }
    }
    // Must come before CheckDatas, which compares each UID with its position.
    SortByUID();
    info_.ChecksPassed = CheckDatas();
    if (!info_.ChecksPassed) TerminateOnFailedCheck("UnitDefs.LoadFromFile");
}

TUnitDef* TListUnitDefs::Get(int32_t index) const {
    if (index >= 0 && index < Count()) return At(index);
    // Unlike the common rule, nothing is returned outside the list.
    AddToLog({Rules.GetTag, Rules.RangeMessage, index, Count() - 1}, lsCritical, loPadFirst,
             MainChannel);
    return nullptr;
}

bool TListUnitDefs::CheckDatas() {
    // Every entry out of place is reported, not only the first.
    return CheckNumbering([](int32_t, const TUIDObject& d) {
        AddToLog({"UnitDefs.CheckDatas", "The entry", d.UID, d.Name, "has an erroneous UID"},
                 lsCritical, loPadFirst, MainChannel);
        return true;
    });
}

// A type that lists the model in two pairs is passed over. In a loaded list, which is in UID
// order, the result is the match with the highest UID.
TUnitDef* TListUnitDefs::FindSingleModelUnit(int32_t modelUID) const {
    for (int32_t i = Count() - 1; i >= 0; --i) {
        TUnitDef* d = At(i);
        if (d->ModelCounts.Count() == 1 && d->ModelCounts.Keys.Items(0) == modelUID) return d;
    }
    return nullptr;
}

// Takes entries strictly in order and stops at the first that does not fit, even if a later
// single-length type would. With 3 places and two double-length types, the first leaves 1 place,
// the second brings it to -1 and is taken back, so the result is 1.
int32_t TListUnitDefs::CountFitting(const TDoubleList& list, int32_t start, int32_t places) const {
    if (list.Count() == 0) return 0;
    int32_t count = 0;
    for (int32_t i = std::max(0, start); i < list.Count(); ++i) {
        const TUnitDef* d = At(list.Keys.Items(i));
        places -= d && d->DoubleLength ? 2 : 1;
        ++count;
        if (places == -1) --count;  // a double-length type that did not fit
        if (places <= 0) break;
    }
    return count;
}

// Also adapts the size to the current number of region definitions. It leaves RegionCacheFaction
// as it is.
void TListUnitDefs::ResetRegionCache(int32_t unitUID) {
    RegionCache.assign(static_cast<size_t>(std::max(0, RegionDefs().Count())), -1);
    RegionCacheUnit = unitUID;
}

void TListUnitDefs::SetRegionCache(int32_t region, int32_t unitUID, int32_t value) {
    if (unitUID != RegionCacheUnit) ResetRegionCache(unitUID);
    if (region >= 0 && static_cast<size_t>(region) < RegionCache.size())
        RegionCache[static_cast<size_t>(region)] = value;
}

// Asking about another type is enough to switch the cache and drop its values: after unit 4, a
// question about unit 7 clears everything, and unit 4 then starts again at -1.
int32_t TListUnitDefs::GetRegionCache(int32_t region, int32_t unitUID) {
    if (unitUID != RegionCacheUnit) {
        ResetRegionCache(unitUID);
        return -1;
    }
    if (region < 0 || static_cast<size_t>(region) >= RegionCache.size()) return -1;
    return RegionCache[static_cast<size_t>(region)];
}

// Empties the stored results of every type, whereas ForgetRecruitChecks only raises the epoch and
// unsets the cached unit and faction.
void TListUnitDefs::ClearRecruitCaches() {
    for (const auto& item : items_) static_cast<TUnitDef&>(*item).ClearRecruitChecks();
    ResetRegionCache(-1);
}

// ---------------------------------------------------------------------------
// The process-wide list

TListUnitDefs& UnitDefs() {
    auto& slot = unitDefsSlot();
    // Creates an empty list and loads nothing, so a call before CreateUnitDefs gets a usable list
    // with no types.
    if (!slot) slot = std::make_unique<TListUnitDefs>();
    return *slot;
}

TListUnitDefs& CreateUnitDefs(const std::string& folder) {
    auto& slot = unitDefsSlot();
    // Destroys the old list before the new one is loaded, so the two are not held together.
    // References and TUnitDef pointers taken from the old list are invalid from here on.
    slot.reset();
    slot = std::make_unique<TListUnitDefs>(folder);
    return *slot;
}
