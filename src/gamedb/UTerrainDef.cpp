/*
 * Loads the terrain definitions and answers questions about them by weather, move type and model
 * sub-type. The folder constructor of TTerrainDefs drives loading: it scans the files through
 * readTerrain, which fills one row of each table per weather, then sorts by UID and picks out the
 * special terrains. From then on the getters only read those tables, checking their indices first,
 * so a bad argument gives a fallback value instead of a read outside an array. Weather -1 is a
 * legal argument for the move costs, the two combat scores and the list's GetWeatherName;
 * elsewhere it counts as out of range. The list sits in a slot of the game database, and
 * CreateTerrainDefs swaps it as a whole.
 */
#include "gamedb/UTerrainDef.h"

#include <cmath>
#include <memory>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobGameplay.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "settings/USettings.h"

// ---------------------------------------------------------------------------
// TTerrainDef

TTerrainDef::TTerrainDef() {
    UID = -1;
    Name = "InvalidString";
}

// The result is always a valid row, so callers index with it directly. It makes no exception for
// -1, so getters that give that value a meaning must test it before they come here.
int32_t TTerrainDef::checkedWeather(int32_t weather, const char* where) const {
    if (weather >= 0 && weather < WeatherCount) return weather;
    AddToLog({where, "Erroneous Weather:", weather}, lsError, loPadFirst, MainChannel);
    return 0;
}

int32_t TTerrainDef::GetDayCost(int32_t weather, int32_t moveType) const {
    // Tested ahead of the range checks so that -1 is not logged as an error. A bad move type
    // passes unnoticed in this case.
    if (weather == -1) return ImpassableCost;
    if (moveType < 0 || moveType >= MoveTypeCount) {
        AddToLog({"TTerrainDef.GetDayCost", "Erroneous MoveType:", moveType}, lsCritical,
                 loPadFirst, MainChannel);
        return ImpassableCost;
    }
    // Unlike checkedWeather, a bad weather does not fall back to row 0 here: it closes the way
    // instead of lending it the fair-weather cost.
    if (weather < 0 || weather >= WeatherCount) {
        AddToLog({"TTerrainDef.GetDayCost", "Erroneous Weather:", weather}, lsError, loPadFirst,
                 MainChannel);
        return ImpassableCost;
    }
    // A cost of 0 or less in a file would make entry free or even give days back, so it counts as
    // 1.
    return std::max(1, DayCosts[static_cast<size_t>(weather)][static_cast<size_t>(moveType)]);
}

int32_t TTerrainDef::GetStandardMoveCost(int32_t weather, int32_t moverClass) const {
    // A negative move type means the class has none, which is answered as impassable without a log
    // line. Only this lower bound is tested, so the mapping has to stay below MoveTypeCount.
    int32_t moveType = MoverClassToMoveType(moverClass);
    if (weather == -1 || moveType < 0) return ImpassableCost;
    if (weather < 0 || weather >= WeatherCount) {
        AddToLog({"TTerrainDef.GetStandardMoveCost", "Erroneous Weather:", weather}, lsError,
                 loPadFirst, MainChannel);
        return ImpassableCost;
    }
    return std::max(1, DayCosts[static_cast<size_t>(weather)][static_cast<size_t>(moveType)]);
}

// Common look-up of the six modifier getters; where carries the getter's name into the log.
int32_t TTerrainDef::subTypeValue(const TModifiers& table, int32_t weather, int32_t subType,
                                  const char* where) const {
    if (subType < 0 || subType >= ModelSubTypeCount) {
        // Sub-type errors are logged only under FullDebug, while checkedWeather below logs a bad
        // weather regardless of that setting.
        if (Settings().FullDebug)
            AddToLog({where, "Erroneous ModelSubType:", subType}, lsError, loPadFirst, MainChannel);
        // Goes to the nearest end of the table: -2 reads sub-type 0 and 9 reads sub-type 6.
        subType = subType < 0 ? 0 : ModelSubTypeCount - 1;
    }
    int32_t w = checkedWeather(weather, where);
    return table[static_cast<size_t>(w)][static_cast<size_t>(subType)];
}

namespace {

// v^n / 100^(n-1), rounded: the modifier applied n times over.
int32_t compounded(int32_t v, int32_t n) {
    // An n of 0 or less also returns the plain modifier, whereas the getters that multiply by n
    // give 0 for n = 0.
    if (n <= 1) return v;
    double r = v;
    // With v = 80 and n = 3, r goes 80, 64, 51.2 and the result is 51. Rounding only once at the
    // end keeps the fractions of the steps between. The loop ends early at zero, which no further
    // step can change, and once r is no longer finite.
    for (int32_t i = 1; i < n && std::isfinite(r) && r != 0.0; ++i) r = r * v / 100.0;
    return RoundHalfEven(r);
}

}  // namespace

// Fire modifiers are percentages, so 100 is neutral: it stays 100 however often it is applied.
int32_t TTerrainDef::GetATKFire(int32_t weather, int32_t subType, int32_t n) const {
    return compounded(subTypeValue(ATKFire, weather, subType, "TTerrainDef.GetATKFire"), n);
}
int32_t TTerrainDef::GetDEFFire(int32_t weather, int32_t subType, int32_t n) const {
    return compounded(subTypeValue(DefFire, weather, subType, "TTerrainDef.GetDEFFire"), n);
}
// Protection adds up instead of compounding, so 0 is neutral: a value of 2 with n = 3 gives 6.
// Troop quality below works the same way.
int32_t TTerrainDef::GetATKProt(int32_t weather, int32_t subType, int32_t n) const {
    return subTypeValue(ATKProt, weather, subType, "TTerrainDef.GetATKProt") * n;
}
int32_t TTerrainDef::GetDEFProt(int32_t weather, int32_t subType, int32_t n) const {
    return subTypeValue(DEFProt, weather, subType, "TTerrainDef.GetDEFProt") * n;
}
int32_t TTerrainDef::GetATKTQ(int32_t weather, int32_t subType, int32_t n) const {
    return subTypeValue(ATKTQ, weather, subType, "TTerrainDef.GetATKTQ") * n;
}
int32_t TTerrainDef::GetDEFTQ(int32_t weather, int32_t subType, int32_t n) const {
    return subTypeValue(DEFTQ, weather, subType, "TTerrainDef.GetDEFTQ") * n;
}

int32_t TTerrainDef::GetOffensiveness(int32_t weather, int32_t subType) const {
    // Must precede the table reads, which would log -1 three times and use fair weather. The value
    // returned lies far outside 0..100, so it cannot be mistaken for a score.
    if (weather == -1) return ImpassableCost;
    // Fire 80, protection 1 and troop quality -2 give 80 + 10 - 20 = 70; fire 100 with protection
    // 1 gives 110, cut to 100. The 64-bit sum keeps extreme file values from overflowing before
    // the clamp.
    int64_t v = int64_t{GetATKFire(weather, subType, 1)} +
                10 * int64_t{GetATKProt(weather, subType, 1)} +
                10 * int64_t{GetATKTQ(weather, subType, 1)};
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 100));
}

int32_t TTerrainDef::GetDefensiveness(int32_t weather, int32_t subType) const {
    if (weather == -1) return ImpassableCost;
    int64_t v = int64_t{GetDEFFire(weather, subType, 1)} +
                10 * int64_t{GetDEFProt(weather, subType, 1)} +
                10 * int64_t{GetDEFTQ(weather, subType, 1)};
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 100));
}

// Each use defines one getter over one per-weather table, and #Getter turns its name into the log
// tag, such as "TTerrainDef.GetSupply". A further getter needs its declaration in the class as
// well.
#define ORB_TERRAIN_WEATHER_GETTER(Getter, Field)                                           \
    int32_t TTerrainDef::Getter(int32_t weather) const {                                    \
        return Field[static_cast<size_t>(checkedWeather(weather, "TTerrainDef." #Getter))]; \
    }
ORB_TERRAIN_WEATHER_GETTER(GetHideBonus, HideBonus)
ORB_TERRAIN_WEATHER_GETTER(GetRangeMod, RangeMod)
ORB_TERRAIN_WEATHER_GETTER(GetMaxRange, MaxRange)
ORB_TERRAIN_WEATHER_GETTER(GetSupply, Supply)
ORB_TERRAIN_WEATHER_GETTER(GetHarshness, Harshness)
ORB_TERRAIN_WEATHER_GETTER(GetFatigueLevel, FatigueLevel)
ORB_TERRAIN_WEATHER_GETTER(GetExtraSupply, ExtraSupply)
ORB_TERRAIN_WEATHER_GETTER(GetCombatUnitsQuota, Combat_Units_Quota)
ORB_TERRAIN_WEATHER_GETTER(GetSupportUnitsQuota, Support_Units_Quota)
ORB_TERRAIN_WEATHER_GETTER(GetCombatUnitsOffCost, Combat_Units_OffCost)
ORB_TERRAIN_WEATHER_GETTER(GetSupportUnitsOffCost, Support_Units_OffCost)
#undef ORB_TERRAIN_WEATHER_GETTER

int32_t TTerrainDef::GetCombatFrontage(int32_t weather) const {
    size_t w = static_cast<size_t>(checkedWeather(weather, "TTerrainDef.GetCombatFrontage"));
    // The file defaults, quota 230 and cost 100, give 230; a cost of 50 halves that to 115.
    // Multiplying as double avoids integer overflow.
    return RoundHalfEven(double(Combat_Units_Quota[w]) * Combat_Units_OffCost[w] / 100.0);
}

int32_t TTerrainDef::GetSupportFrontage(int32_t weather) const {
    size_t w = static_cast<size_t>(checkedWeather(weather, "TTerrainDef.GetSupportFrontage"));
    return RoundHalfEven(double(Support_Units_Quota[w]) * Support_Units_OffCost[w] / 100.0);
}

std::string TTerrainDef::GetImageName(int32_t weather) const {
    if (weather < 0 || weather >= WeatherCount) weather = 0;
    return ImageName[static_cast<size_t>(weather)];
}

std::string TTerrainDef::GetWeatherName(int32_t weather) const {
    return WeatherName[static_cast<size_t>(checkedWeather(weather, "TTerrainDef.GetWeatherName"))];
}

std::string TTerrainDef::GetWeatherCategory() const {
    // The setting is read on each call, so the answer follows it without a reload.
    if (Settings().weaAdvancedTerrains) return WeatherCategory;
    // These names hang on the UID alone, so renumbering a terrain file moves the terrain to
    // another category.
    switch (UID) {
        case 1:
            return "NoFreezeOcean";
        case 2:
            return "FreezeOcean";
        case 3:
            return "FreezeShallow";
        case 4:
            return "NoFreezeShallow";
        case 8:
            return "Wilderness";
        case 9:
            return "Mountain";
        case 11:
        case 30:
            return "Alpine";
        case 12:
            return "Marsh";
        case 13:
            return "CoastalWaters";
        case 14:
            return "Hills";
        case 15:
            return "Wooded Hills";
        case 16:
            return "Swamp";
        case 32:
            return "Moors";
        default:
            return "Other";
    }
}

namespace {

// True when the "|"-separated integers of the text include the value.
bool listedIn(const std::string& list, int32_t value) {
    // Whole integers are compared, not text: in "8|11|30" the value 11 is found at the second
    // field, while 1 is not found at all. Fields are counted from 1.
    int n = CountFields(list, '|');
    for (int i = 1; i <= n; ++i)
        if (ExtractFieldInt(list, i, '|', true, NoValue) == value) return true;
    return false;
}

}  // namespace

bool TTerrainDef::InWeatherResistance1() const {
    return listedIn(Settings().WeatherResistance1, UID);
}
bool TTerrainDef::InWeatherResistance2() const {
    return listedIn(Settings().WeatherResistance2, UID);
}
bool TTerrainDef::InWeatherResistance3() const {
    return listedIn(Settings().WeatherResistance3, UID);
}

// ---------------------------------------------------------------------------
// TTerrainDefs

namespace {

struct TWeatherTags {
    const char* Start;
    const char* End;
};
// The position in either table is the weather index and thus the row being filled, so the order
// must not change.
constexpr TWeatherTags PlainTags[WeatherCount] = {{"{Clear}", "{/Clear}"},
                                                  {"{Mud}", "{/Mud}"},
                                                  {"{Snow}", "{/Snow}"},
                                                  {"{Frozen}", "{/Frozen}"},
                                                  {"{Blizzard}", "{/Blizzard}"}};
constexpr TWeatherTags AdvancedTags[WeatherCount] = {{"{Fair}", "{/Fair}"},
                                                     {"{Mud}", "{/Mud}"},
                                                     {"{Snow}", "{/Snow}"},
                                                     {"{HarshWeather}", "{/HarshWeather}"},
                                                     {"{VHarshWeather}", "{/VHarshWeather}"}};

// One weather record into the terrain; an empty record gives every key's
// default.
void readWeather(TTerrainDef& d, size_t w, const TDefRecord& rec) {
    // The position of a key in MoveTypeKeys becomes the column that GetDayCost reads by move type,
    // so both must keep the same order.
    for (int32_t m = 0; m < MoveTypeCount; ++m) {
        // A cost that is not a number stays impassable: a missing cost must
        // never open a way.
        int32_t cost = rec.IntChecked(MoveTypeKeys[m], ImpassableCost);
        // Converted at load time because the cost getters raise anything below 1 to 1: a -999 left
        // in the table would turn an impassable terrain into the cheapest one.
        if (cost == -999) cost = ImpassableCost;
        d.DayCosts[w][static_cast<size_t>(m)] = cost;
    }
    for (int32_t s = 0; s < ModelSubTypeCount; ++s) {
        // The sub-type number ends the key, from "ATKFire0" to "ATKFire6". The defaults are
        // neutral: 100 for the compounded fire values, 0 for those multiplied by n.
        const std::string digit = std::to_string(s);
        const size_t si = static_cast<size_t>(s);
        d.ATKFire[w][si] = rec.Int("ATKFire" + digit, 100);
        d.DefFire[w][si] = rec.Int("DefFire" + digit, 100);
        d.ATKProt[w][si] = rec.Int("ATKProt" + digit, 0);
        d.DEFProt[w][si] = rec.Int("DEFProt" + digit, 0);
        d.ATKTQ[w][si] = rec.Int("ATKTQ" + digit, 0);
        d.DEFTQ[w][si] = rec.Int("DEFTQ" + digit, 0);
    }
    d.HideBonus[w] = rec.Int("HideBonus", 0);
    d.RangeMod[w] = rec.Int("RangeMod", 0);
    d.MaxRange[w] = rec.Int("MaxRange", 99);
    d.Supply[w] = rec.Int("Supply", 3);
    d.Harshness[w] = rec.Int("Harshness", 0);
    // Harshness has to be read first because it is the default here: a record with Harshness 2 and
    // no FatigueLevel gets fatigue 2.
    d.FatigueLevel[w] = rec.Int("FatigueLevel", d.Harshness[w]);
    d.ExtraSupply[w] = rec.Int("ExtraSupply", 0);
    d.Combat_Units_Quota[w] = rec.Int("Combat_Units_Quota", 230);
    d.Support_Units_Quota[w] = rec.Int("Support_Units_Quota", 120);
    d.Combat_Units_OffCost[w] = rec.Int("Combat_Units_OffCost", 100);
    d.Support_Units_OffCost[w] = rec.Int("Support_Units_OffCost", 100);
    d.ImageName[w] = rec.Text("ImageName");
    d.WeatherName[w] = rec.Text("WeatherName");
}

}  // namespace

bool TTerrainDefs::readTerrain(TTerrainDef& d, const TDefFile& f) const {
    d.Name = f.Text("Name");
    d.Text = f.Text("Text");
    d.Kind = f.Int("Kind", 0);
    d.IsCrossing = f.Flag("IsCrossing");
    d.IsBeach = f.Flag("IsBeach");
    d.IsFort = f.Flag("IsFort");
    d.IsOpenTerrain = f.Flag("IsOpenTerrain");
    d.IsWildTerrain = f.Flag("IsWildTerrain");
    d.WeatherCategory = f.Text("WeatherCategory");
    d.WeatherHierarchy = StrToIntSafe(f.Text("WeatherHierarchy"), true, 0);
    d.Color = f.Color("Color", "0|0|0|0");

    // The tag set is fixed when the file is read, so changing the setting later needs a new load.
    // In advanced mode a file with only the plain tags still supplies mud and snow, which both
    // sets share, but lacks the other three weathers.
    const TWeatherTags* tags = Settings().weaAdvancedTerrains ? AdvancedTags : PlainTags;
    plat::TStringList buffer;
    for (size_t w = 0; w < static_cast<size_t>(WeatherCount); ++w) {
        bool closed = f.Record(tags[w].Start, tags[w].End, buffer);
        // An unclosed record, or one of at most two lines, counts as missing.
        if (!closed || buffer.Count() <= 2) {
            AddToLog({"TTerrainDefs.Create", "Missing weather", static_cast<int>(w), f.Path(),
                      buffer.Count()},
                     lsError, loPadFirst, MainChannel);
            // Cleared after logging, since the message reports the count, and before readWeather,
            // so that leftovers of a broken record are not taken as values.
            buffer.Clear();
        }
        readWeather(d, w, TDefRecord(f, buffer));
    }
    // Missing weathers do not reject the terrain. It stays in the list with default rows, in which
    // every move cost is impassable.
    return true;
}

TTerrainDefs::TTerrainDefs(const std::string& folder) : TDefList(Rules) {
    ScanFolder(folder, [this](TTerrainDef& d, const TDefFile& f) { return readTerrain(d, f); });
    // Sorting must come before the look-ups by position below. Position and UID agree only if the
    // UIDs run from 0 without gaps or duplicates: with one number left out below 23, position 23
    // would hold UID 24.
    SortByUID();
    TerrainCount = Count();

    BeachTerrain = nullptr;
    FortTerrain = nullptr;
    for (int32_t i = 0; i < Count(); ++i) {
        TTerrainDef* t = At(i);
        if (t->IsBeach) BeachTerrain = t;
        if (t->IsFort) FortTerrain = t;
    }
    // Get logs on its own when the list is too short, so a missing city or clear terrain leaves
    // two critical lines. Loading goes on regardless and the pointer stays null.
    CityTerrain = Get(23);
    ClearTerrain = Get(0);
    if (!BeachTerrain)
        AddToLog({"TTerrainDefs.Create: You must define one terrain as the beach battleground."},
                 lsCritical, loPadFirst, MainChannel);
    if (!FortTerrain)
        AddToLog({"TTerrainDefs.Create: You must define one terrain as the fort battleground."},
                 lsCritical, loPadFirst, MainChannel);
    if (!CityTerrain)
        AddToLog({"TTerrainDefs.Create: You must define one terrain as the city battleground."},
                 lsCritical, loPadFirst, MainChannel);
    if (!ClearTerrain)
        AddToLog({"TTerrainDefs.Create: You must define one terrain as the clear terrain."},
                 lsCritical, loPadFirst, MainChannel);
    LogSummary();
}

TTerrainDef* TTerrainDefs::Get(int32_t index) const {
    // In an empty list the limit is -1, so index 0 is already "too high" while -1 falls through to
    // "too low".
    if (index > Count() - 1) {
        AddToLog({"TTerrainDefs.Get", "Terrain UID", index, "too high"}, lsCritical, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    if (index < 0) {
        AddToLog({"TTerrainDefs.Get", "Terrain UID", index, "too low"}, lsCritical, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    return At(index);
}

std::string TTerrainDefs::GetWeatherName(int32_t index, int32_t weather) const {
    // Answered before the terrain is looked up, so an invalid index together with weather -1 logs
    // nothing.
    if (weather == -1) return Localize("strUnknown");
    const TTerrainDef* t = Get(index);
    return t ? t->GetWeatherName(weather) : std::string();
}

// ---------------------------------------------------------------------------
// The process-wide list

namespace {

// Both functions below go through this one slot, so they share the same list.
std::unique_ptr<TTerrainDefs>& terrainSlot() {
    return GameDB().TerrainDefs;
}

}  // namespace

TTerrainDefs& TerrainDefs() {
    auto& slot = terrainSlot();
    // Before loading, callers get a usable but empty list: its terrain pointers are null and Get
    // finds nothing.
    if (!slot) slot = std::make_unique<TTerrainDefs>();
    return *slot;
}

TTerrainDefs& CreateTerrainDefs(const std::string& folder) {
    auto& slot = terrainSlot();
    // The old list is destroyed before the new one is built, so terrain pointers and list
    // references obtained earlier become invalid. While the new list loads the slot is empty, and
    // a call to TerrainDefs() at that time would create an empty list there, which the assignment
    // below then replaces.
    slot.reset();
    slot = std::make_unique<TTerrainDefs>(folder);
    return *slot;
}
