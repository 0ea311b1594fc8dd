// The unit-type cache "Units.Cached": one line of 36 fields per unit type.
#include <algorithm>

#include "foundation/UProfiler.h"
#include "gamedb/UModelCacheFields.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"

namespace {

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

std::string TListUnitDefs::FingerprintExtra() const {
    return modelcache::UnitsFingerprintExtra();
}

void TListUnitDefs::Serialize(plat::TStringList& lines) const {
    modelcache::WriteLines(
        *this, lines, [](const TUnitDef& d, modelcache::TFieldWriter& w) { unitFields(d, w); });
}

bool TListUnitDefs::Unserialize(const plat::TStringList& lines, std::string* reason) {
    const bool ok =
        modelcache::ReadLines(*this, lines, UnitFieldCount, "unit type", reason,
                              [](TUnitDef& d, modelcache::TFieldReader& r) { unitFields(d, r); });
    // The cache keeps the list order, the numbering check wants UID order.
    if (ok) SortByUID();
    return ok;
}
