// The unit-type cache "Units.Cached": one line of 36 fields per unit type.
#include <algorithm>

#include "foundation/UProfiler.h"
#include "gamedb/UModelCacheFields.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"

namespace {

constexpr const char* UnitsMagic = "ORBUnitsCache";
constexpr size_t UnitFieldCount = 36;

// The fields of a unit-type line, in their order. D is TUnitDef (reading)
// or const TUnitDef (writing); V is the reader or the writer.
template <class D, class V>
void unitFields(D& d, V& v) {
    v.Int(d.UID);
    v.Text(d.Name);
    v.Text(d.Description);
    v.Text(d.Bitmap);
    v.Text(d.ShortName);
    v.Text(d.NationTag);
    v.Text(d.OverrideTag);
    v.Text(d.ArmyNames);
    v.Text(d.SymbolID);
    v.Text(d.PoolGeneration);
    v.Text(d.Attributes);
    v.Text(d.BuildAttributes);
    v.Constant("-1");  // 13: a value no unit type sets
    v.Int(d.ForcePool);
    v.Int(d.AutoRaise);
    v.Int(d.Area);
    v.Int(d.AltArea);
    v.Color(d.Color);  // 18 .. 21
    v.Int(d.CmdCost);
    v.Int(d.Pillage);
    v.Int(d.TechAutoUpg);
    v.Int(d.TrainAutoUpg);
    v.Int(d.BuildRule);
    v.Int(d.BuildWeight);
    v.Flag(d.DoubleLength);
    v.Int(d.TechUpgAlt);
    v.Pairs(d.ModelCounts);
    v.Pairs(d.FamilyCounts);
    v.Names(d.CustomNames);
    v.Int(d.AIColAffinity);
    v.Int(d.HomeArea);
    v.Int(d.AISiegeAffinity);
    v.Int(d.AIPowerAffinity);
}

}  // namespace

namespace modelcache {

std::string UnitsFingerprintExtra() {
    std::string extra = "Language " + std::to_string(Settings().Language) + "\nAreas " +
                        std::to_string(Areas().Count()) + "\nModels " +
                        std::to_string(Models().Count()) + "\n";
    // The composition check keeps the pairs of the models that exist.
    for (int32_t i = 0; i < Models().Count(); ++i)
        extra += std::to_string(Models().At(i)->UID) + "|";
    return extra + "\n";
}

}  // namespace modelcache

void TListUnitDefs::Serialize(plat::TStringList& lines) const {
    lines.Clear();
    for (const auto& item : items_) {
        modelcache::TFieldWriter w;
        unitFields(static_cast<const TUnitDef&>(*item), w);
        lines.Add(w.Line);
    }
}

bool TListUnitDefs::Unserialize(const plat::TStringList& lines, std::string* reason) {
    Clear();
    std::vector<std::string_view> fields;
    int32_t lineNo = 0;
    for (const std::string& line : lines.Lines()) {
        ++lineNo;
        if (line.empty()) continue;
        auto d = std::make_unique<TUnitDef>();
        bool ok = modelcache::SplitLine(line, fields) && fields.size() == UnitFieldCount;
        if (ok) {
            modelcache::TFieldReader r(fields);
            unitFields(*d, r);
            ok = r.Ok();
        }
        if (!ok) {
            Clear();
            if (reason) *reason = "line " + std::to_string(lineNo) + " is not a unit type line";
            return false;
        }
        Add(std::move(d));
    }
    std::stable_sort(items_.begin(), items_.end(),
                     [](const std::unique_ptr<TUIDObject>& a,
                        const std::unique_ptr<TUIDObject>& b) { return a->UID < b->UID; });
    return true;
}

bool TListUnitDefs::loadFromCache(const std::string& folder, const std::vector<std::string>& files,
                                  const std::string& fingerprint) {
    const int32_t records = modelcache::LoadRecords(
        "TListUnitDefs.Create", folder, modelcache::UnitsCacheName, UnitsMagic, fingerprint,
        [this](const plat::TStringList& lines, std::string* reason) {
            return Unserialize(lines, reason);
        });
    if (records < 0) return false;
    const int64_t us = ProfilerStop(ModelLoadProfilerSlot, "", false);
    AddToLog({"TListUnitDefs.Create ", records, " (Cached) Units loaded in",
              static_cast<long long>(us / 1000), "ms"},
             lsInfo, loPadFirst, MainChannel);
    info_.FromCache = true;
    info_.FileCount = static_cast<int32_t>(files.size());
    info_.LoadedCount = Count();
    finishLoad(true);
    return true;
}

void TListUnitDefs::writeCache(const std::string& folder, const std::string& fingerprint) {
    if (!info_.ChecksPassed || Count() == 0) return;
    plat::TStringList lines;
    Serialize(lines);
    info_.CacheWritten =
        modelcache::StoreRecords("TListUnitDefs.Create", "unit", folder, modelcache::UnitsCacheName,
                                 UnitsMagic, fingerprint, lines);
}
