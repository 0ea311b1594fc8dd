// Shared set-up of the unit model, unit type and cache tests: a small
// ability list, asset merchandises, four areas, and a dump of every field of
// a model or unit type for field-by-field comparisons.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "GameDbTest.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/App.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

namespace modeltest {

// The given folder is taken below "models/", so a call such as modelFixtureDir("units/Models")
// asks for "models/units/Models". The folder belongs to the sources: load from it, and write into
// a copy made by copyTree.
inline std::string modelFixtureDir(const std::string& rel) {
    return orbtest::fixture("models/" + rel);
}

// Joined onto the module path without any check that it exists. A file name works as well as a
// folder, as with "Areas.ini" in the unit type tests.
inline std::string demoData(const std::string& folder) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/GameData/" + folder;
}

// Copies a folder tree (fixtures are never written into).
inline std::string copyTree(const std::string& from, const std::string& to) {
    // Makes missing parents too, and is harmless when the folder is already there. With the target
    // present, the copy below puts the contents of the source folder straight into it.
    std::filesystem::create_directories(to);
    // No overwrite option is given, so a file of the same name in the target makes this throw a
    // filesystem error. Copy into a fresh folder.
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
    // Handing back the target lets a caller pass the copy directly to a load function.
    return to;
}

// Fixture base that fills the global lists before the constructor of a derived fixture runs. A
// derived fixture can therefore load models and unit types at once and find abilities and areas to
// refer to.
class ModelDbTest : public gamedbtest::GameDbTest {
protected:
    ModelDbTest() {
        // Set here, ahead of the model loads in derived fixtures and tests, so that the setting
        // already holds when they start.
        Settings().sysCachedModels = false;
        // Abilities 0..3 of kinds 0, 9, 3 and 2.
        const int32_t kinds[] = {0, 9, 3, 2};
        // Adding in UID order keeps the UID equal to the position in the list. Ability 2, for
        // instance, gets kind 3 and ProgRate 7.
        for (int32_t uid = 0; uid < 4; ++uid) {
            auto d = std::make_unique<TAbiDef>();
            d->UID = uid;
            d->Kind = kinds[uid];
            d->Name = "Ability " + std::to_string(uid);
            d->Level = 1;
            d->ProgRate = 5 + uid;
            d->MaxUse = 3;
            // The list takes ownership and d is null afterwards, so the fields have to be filled
            // before this line.
            AbiDefs().Add(std::move(d));
        }
        // Merchandise indexes of the asset fields: field number + 100.
        for (const TAssetMarkerRow& row : AssetMarkerRows)
            AssetMercs().*(row.Index) = row.AssetField + 100;
        // Default areas suffice, because the unit type tests look at area indexes only. Starting
        // from an empty list they take 0 to 3, and those tests need index 3 to be valid.
        for (int i = 0; i < 4; ++i) Areas().Add(std::make_unique<TArea>());
        // Cleared here and again in the destructor because GlobVar() is shared by all tests of the
        // program. A path left by one test would otherwise reach the next.
        GlobVar().AliasesPath.clear();
    }
    ~ModelDbTest() override { GlobVar().AliasesPath.clear(); }
};

// Each number is followed by a comma, the last one too: {2} gives "2," and an empty list gives "".
// Expected texts must include that last comma.
inline std::string join(const TIntList& l) {
    std::string s;
    for (int32_t v : l) s += std::to_string(v) + ",";
    return s;
}

// Every field of a model, one "name=value" text each (ImageRank aside: it
// belongs to the game, not to the definition).
inline std::vector<std::string> dumpModel(const TModel& m) {
    // The order of the entries is fixed by this function, so two dumps can be compared as whole
    // vectors. A mismatch then shows the name of the field that differs.
    std::vector<std::string> d;
    auto add = [&](const char* name, const std::string& v) {
        d.push_back(std::string(name) + "=" + v);
    };
    // The 64-bit parameter takes the narrower integer fields as well, so no value is cut before it
    // becomes text.
    auto i = [&](const char* name, int64_t v) { add(name, std::to_string(v)); };
    i("UID", m.UID);
    i("Kind", m.Kind);
    add("Name", m.Name);
    add("Text", m.Text);
    i("Data", m.Data);
    add("ShortName", m.ShortName);
    add("ImageID", m.ImageID);
    add("Portrait", m.Portrait);
    i("Domain", m.Domain);
    add("CounterName", m.CounterName);
    i("Color", m.Color);
    add("NationTag", m.NationTag);
    add("Sound_FactionTag", m.Sound_FactionTag);
    add("Attributes", m.Attributes);
    // These fields are labelled by position, not by name: "int0" is OffFire and "int1" is DefFire.
    // Inserting a field shifts the labels after it, which matters only to a text kept from an
    // earlier dump. The braces also refuse a field of a wider type at compile time, so nothing is
    // narrowed silently.
    const int32_t ints[] = {m.OffFire,
                            m.DefFire,
                            m.Initiative,
                            m.Range,
                            m.ROF,
                            m.Protection,
                            m.Penetration,
                            m.TQ,
                            m.Assault,
                            m.Police,
                            m.Patrol,
                            m.Evasion,
                            m.Hits,
                            m.MenPerHit,
                            m.GunsPerHit,
                            m.HorsesPerHit,
                            m.PlanesPerHit,
                            m.ArmouredPerHit,
                            m.VehiclesPerHit,
                            m.HitsPerShip,
                            m.Cohesion,
                            m.CohMove,
                            m.AtrMove,
                            m.DmgDone,
                            m.AsltDmgDone,
                            m.CohDone,
                            m.AsltCohDone,
                            m.TargetType,
                            m.Blockade,
                            m.HomeArea,
                            m.CbtSignature,
                            m.BaseCohLoss,
                            m.BaseAttrition,
                            m.MoveType,
                            m.MoveRatio,
                            m.DetectLand,
                            m.DetectSea,
                            m.HideValue,
                            m.Weight,
                            m.ProgRate,
                            m.TechUpg,
                            m.TrainUpg,
                            m.TechLevel,
                            m.SubType,
                            m.Family,
                            m.natoSize,
                            m.VPValue,
                            m.POLValue,
                            m.CapturePerc,
                            m.LeaderRank,
                            m.Seniority,
                            m.CombatDeathChance,
                            m.DeathChance,
                            m.DeathChanceInc,
                            m.DeathBySicknessThresold,
                            m.Strategic,
                            m.Offensive,
                            m.Defensive,
                            m.GenPromotable,
                            m.SoundRangedRare,
                            m.SoundRangedCmn,
                            m.SoundCloseRare,
                            m.SoundCloseCmn,
                            m.SoundDamaged,
                            m.SoundDestroyed,
                            m.FirstShockCoeff,
                            m.UpkeepCoeff,
                            m.RplUsage,
                            m.SupplyUsage,
                            m.PowerUsage,
                            m.AmmoUsage,
                            m.SupplyStore,
                            m.PowerStore,
                            m.AmmoStore,
                            m.SupHitPen,
                            m.SupMovePen,
                            m.SupCbtPen,
                            m.SpareValue,
                            m.AirCombat,
                            m.AirRecon,
                            m.AirSpotting,
                            m.AirBombing,
                            m.AirTacRange,
                            m.AirStratRange,
                            m.AirMissionNb,
                            m.AIRole_Raider,
                            m.AIRole_Skirmisher,
                            m.AIAffinity};
    // The bound comes from the array itself, so a field added above is dumped without a change
    // here.
    for (size_t k = 0; k < std::size(ints); ++k)
        d.push_back("int" + std::to_string(k) + "=" + std::to_string(ints[k]));
    // Labelled by position like the numbers, from "flag0" for WindGauge to "flag8" for
    // ShareSupply.
    const bool flags[] = {m.WindGauge,    m.IsSupport,       m.SpareFlag,
                          m.LandLeader,   m.NavalLeader,     m.CanBeGHQStack,
                          m.CanBeHQStack, m.NoPortraitUsage, m.ShareSupply};
    for (size_t k = 0; k < std::size(flags); ++k)
        d.push_back("flag" + std::to_string(k) + "=" + (flags[k] ? "1" : "0"));
    add("Generation", m.Generation);
    add("TechUpgCost", m.TechUpgCost);
    add("DateIn", m.DateIn);
    add("DateOut", m.DateOut);
    add("Title", m.Title);
    add("ProvLeaderTag", m.ProvLeaderTag);
    for (int32_t f = 0; f < AssetCount; ++f)
        d.push_back("Cost" + std::to_string(f) + "=" + std::to_string(m.Cost[f]));
    // Keys and values are joined apart with a slash between them: keys 1, 2 with values 5, 6 give
    // "1,2,/5,6,". The slash keeps a number that moved from one side to the other visible.
    add("CostList", join(m.CostList.Keys) + "/" + join(m.CostList.Values));
    // Every band gives BandValueCount entries, used or not, so the label "Band1.0" names the first
    // value of the second band in any model.
    for (int32_t b = 0; b < BandCount; ++b)
        for (int32_t k = 0; k < BandValueCount; ++k)
            d.push_back("Band" + std::to_string(b) + "." + std::to_string(k) + "=" +
                        std::to_string(m.CombatBands[b][k]));
    // One entry per ability in list order, so both a missing ability and a changed order show. The
    // linked definition is written by its UID, because a pointer value would differ between two
    // loads; a null link becomes "none".
    for (const auto& a : m.Abilities)
        d.push_back("Ability=" + std::to_string(a->AbilityUID) + "/" + std::to_string(a->Level) +
                    "/" + std::to_string(a->ProgRate) + "/" + std::to_string(a->MaxUse) + "/" +
                    (a->Definition ? std::to_string(a->Definition->UID) : "none"));
    // Keys and values run in parallel, so one index reads both. An entry with key 2 and the name
    // Gamma becomes "Named=2/Gamma", and an empty name still gives an entry.
    for (int32_t n = 0; n < m.CustomNames.Count(); ++n)
        d.push_back("Named=" + std::to_string(m.CustomNames.Keys.Items(n)) + "/" +
                    m.CustomNames.Values[n]);
    return d;
}

// Works like dumpModel: fixed order, one text per field, meant for comparing whole vectors. A
// field added to TUnitDef goes unnoticed by such comparisons until it is added here.
inline std::vector<std::string> dumpUnit(const TUnitDef& u) {
    std::vector<std::string> d;
    auto add = [&](const char* name, const std::string& v) {
        d.push_back(std::string(name) + "=" + v);
    };
    add("UID", std::to_string(u.UID));
    add("Name", u.Name);
    add("Bitmap", u.Bitmap);
    add("ShortName", u.ShortName);
    add("Description", u.Description);
    add("SymbolID", u.SymbolID);
    // The order of the pairs is part of the text, so the same models in another order count as a
    // difference.
    add("ModelCounts", join(u.ModelCounts.Keys) + "/" + join(u.ModelCounts.Values));
    add("FamilyCounts", join(u.FamilyCounts.Keys) + "/" + join(u.FamilyCounts.Values));
    // Each name adds an entry, so types with different numbers of names give vectors of different
    // length and the entries after the names shift.
    for (int32_t n = 0; n < u.CustomNames.Count(); ++n)
        add("Named", std::to_string(u.CustomNames.Keys.Items(n)) + "/" + u.CustomNames.Values[n]);
    // Again labelled by position: "int0" is ForcePool and "int14" is AIPowerAffinity.
    const int32_t ints[] = {u.ForcePool,     u.AutoRaise,       u.Area,           u.AltArea,
                            u.HomeArea,      u.CmdCost,         u.Pillage,        u.TechAutoUpg,
                            u.TrainAutoUpg,  u.BuildRule,       u.BuildWeight,    u.TechUpgAlt,
                            u.AIColAffinity, u.AISiegeAffinity, u.AIPowerAffinity};
    for (size_t k = 0; k < std::size(ints); ++k)
        d.push_back("int" + std::to_string(k) + "=" + std::to_string(ints[k]));
    add("NationTag", u.NationTag);
    add("OverrideTag", u.OverrideTag);
    add("Color", std::to_string(u.Color));
    add("ArmyNames", u.ArmyNames);
    add("DoubleLength", u.DoubleLength ? "1" : "0");
    add("PoolGeneration", u.PoolGeneration);
    add("Attributes", u.Attributes);
    add("BuildAttributes", u.BuildAttributes);
    return d;
}

}  // namespace modeltest
