/*
 * Draws a weather code for each region from monthly pattern files, lets players of the game query
 * its effects, and saves it. Loading fills the list of weather areas, marks the regions in them
 * and indexes the pattern lines by area, month and terrain category. A calculation first marks
 * those regions -1 (not drawn), then walks area by area, drawing for one region and spreading its
 * code to others of the same area. Codes run from 0 (fair) to 4 (blizzard). Region definitions,
 * areas and terrain must be filled before a TWeather is constructed, since it sizes and loads
 * itself from them.
 */
#include "world/UWeather.h"

#include <algorithm>

#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionDef.h"
#include "world/UWorldText.h"

namespace {

constexpr const char* WeatherBlockStart = "{Weather Patterns}";
constexpr const char* WeatherBlockEnd = "{/Weather Patterns}";
// One pattern line per weather code 0 to 4. It limits how many lines are indexed for a key and is
// the number CalcWeathersAlt requires before it draws.
constexpr int32_t PatternLinesUsed = 5;

void logWeather(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

const char* const MonthNames[12] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};

// Gives nullptr both for an unknown region and for a terrain index outside the definitions, so
// callers need one null test and fall back to 0 or an empty category.
const TTerrainDef* terrainOf(int32_t region) {
    const TRegionDef* def = RegionDefs().At(region);
    if (!def) return nullptr;
    const int32_t t = def->GetTerrainType();
    return t >= 0 && t < TerrainDefs().Count() ? TerrainDefs().Get(t) : nullptr;
}

std::string categoryOf(int32_t region) {
    const TTerrainDef* t = terrainOf(region);
    return t ? t->GetWeatherCategory() : std::string();
}

int32_t hierarchyOf(int32_t region) {
    const TTerrainDef* t = terrainOf(region);
    return t ? t->GetWeatherHierarchy() : 0;
}

// The per-weather tables are indexed 0..4: a region not drawn yet reads
// fair weather there.
int32_t tableWeather(int32_t code) {
    return code >= 0 && code <= 4 ? code : 0;
}

// Tells whether turn-of-year c lies in the cold half of a northern year of p turns. With 12 turns,
// c 0 to 2 and 9 to 11 count. `known` is false when p has no table, which the caller must check
// because the result is then false as well.
bool inWinter(int32_t p, int32_t c, bool& known) {
    known = true;
    switch (p) {
        case 4:
            return c == 0 || c == 3;
        case 12:
            return (c >= 0 && c <= 2) || (c >= 9 && c <= 11);
        case 24:
            return (c >= 0 && c <= 5) || (c >= 19 && c <= 23);
        case 48:
            return (c >= 0 && c <= 11) || (c >= 31 && c <= 47);
        default:
            known = false;
            return false;
    }
}

}  // namespace

// Sizes the weathers to the region definitions, all fair, but loads no areas or patterns. With
// WeatherAreas left empty, a calculation on such an object draws nothing.
TWeather::TWeather() {
    for (int32_t r = 0; r < RegionDefs().Count(); ++r) RegionWeathers.Add(0);
}

// A missing owner is logged but does not stop the loading; tutorial() then answers false. An empty
// folder selects the globally configured weather path.
TWeather::TWeather(TGameSim* owner, int32_t particleLimit, const std::string& folder)
    : Owner(owner), ParticleLimit(particleLimit) {
    if (!owner) logWeather({"TWeather.Create", "Owner is not a GameSim"}, 3);
    for (int32_t r = 0; r < RegionDefs().Count(); ++r) RegionWeathers.Add(0);
    load(folder.empty() ? GlobVar().WeathersPath : folder);
}

// Works in three passes: choose the weather areas, mark their regions, then read the patterns. The
// marks go into the shared region definitions, so loading affects more than this object.
void TWeather::load(const std::string& folder) {
    const TSettings& s = Settings();
    const std::string areasFile = folder + "\\WeatherAreas.ini";
    if (plat::fileExists(plat::resolvePath(areasFile))) {
        plat::TStringList lines;
        lines.LoadFromFile(plat::resolvePath(areasFile));
        if (lines.Count() == 0)
            logWeather({"TWeather.Create", "Weather definition file exists, but is empty."},
                       s.sysIsPrototype ? 0 : 2);
        for (std::string line : lines.Lines()) {
            if (plat::trim(line).empty()) continue;
            TFileParser::ReplaceAliasesInLine(line);
            int32_t uid = 0;
            if (!StrToIntChecked(line, uid, NoValue)) {
                logWeather(
                    {"TWeather.Create", "Unable to find the UID for Weather Area of alias", line},
                    2);
                uid = 0;
            }
            WeatherAreas.Add(uid);
            if (const TArea* a = Areas().At(uid); a && a->InternalName.empty())
                logWeather({"TWeather.Create", "Area #", line,
                            "has no internal name set (AreasExtInfos file)"},
                           2);
        }
    } else {
        // Without an area file, the areas of hierarchy 1 serve as weather areas.
        for (int32_t i = 0; i < Areas().Count(); ++i)
            if (Areas().At(i)->Hierarchy == 1) WeatherAreas.Add(i);
    }
    // resetForCalculation relies on this mark to decide which regions are to be drawn. A region
    // listed in two weather areas keeps the mark of the later one.
    for (int32_t uid : WeatherAreas) {
        const TArea* a = Areas().Get(uid);
        if (!a) continue;
        for (int32_t r : *a)
            if (TRegionDef* d = RegionDefs().At(r)) d->WeatherArea = uid;
    }
    plat::TStringList files;
    SplitToListBySet(ListFiles(folder + "\\*.ini", true), files, "\r\n", true);
    int32_t read = 0;
    for (const std::string& file : files.Lines()) {
        // The area file matches the same *.ini mask, and its lines are not patterns. The
        // comparison is in upper case so that the spelling of the file name does not matter.
        if (plat::asciiUpper(file).find("WEATHERAREAS.INI") != std::string::npos) continue;
        plat::TStringList lines;
        if (!lines.LoadFromFile(plat::resolvePath(file))) continue;
        ++read;
        for (const std::string& line : lines.Lines()) {
            const std::vector<std::string> w = SplitFieldsMerged(line, '|');
            // Missing fields read as empty, so a short line is still stored instead of being read
            // past its end. Fields 0 to 2 form the key, field 3 is the weather word and field 4
            // its share.
            auto at = [&](size_t n) { return n < w.size() ? w[n] : std::string(); };
            const std::string key = at(0) + "|" + at(1) + "|" + at(2);
            // PatternKeys and PatternValues are parallel lists: the index returned here also
            // addresses the value added next, so both must grow together, once per line.
            const int32_t index = PatternKeys.Add(key);
            PatternValues.Add(at(3) + "|" + at(4));
            // The index key is upper case to match what PatternKey builds. Only the first five
            // lines of a key are indexed, in reading order; further duplicates stay in the lists
            // but take no part in a draw.
            auto& hits = patternIndex_[plat::asciiUpper(key)];
            if (static_cast<int32_t>(hits.size()) < PatternLinesUsed) hits.push_back(index);
        }
    }
    logWeather(
        {"TWeather.Create ", read, " Weathers patterns loaded, from ", files.Count() - 1, "files."},
        0);
}

// Accepts two vocabularies for the harsher codes. The comparison is case-sensitive, and any word
// not listed, including an empty one, gives 0.
int32_t TWeather::WeatherFromName(const std::string& word) {
    if (word == "Mud") return 1;
    if (word == "Snow") return 2;
    if (word == "Frozen" || word == "HarshWeather") return 3;
    if (word == "Blizzard" || word == "VHarshWeather") return 4;
    return 0;
}

// Takes a zero-based turn within the year, not a game turn. Years of 4, 12, 24 or 48 turns are
// mapped to months: with 4 turns, index 1 is April; with 24, index 5 is March. Other year lengths
// and indexes outside the year give an empty name.
std::string TWeather::GetMonthName(int32_t turnIndex) {
    const int32_t p = Calendar().TurnsPerYear;
    if (turnIndex < 0 || turnIndex >= p) return {};
    switch (p) {
        case 4:
            return MonthNames[turnIndex * 3];
        case 12:
            return MonthNames[turnIndex];
        case 24:
            return MonthNames[turnIndex / 2];
        case 48:
            return MonthNames[turnIndex / 4];
        default:
            return {};
    }
}

// Must produce the same field order and upper case as the index built in load, otherwise no lines
// are found.
std::string TWeather::PatternKey(int32_t area, int32_t region, int32_t turn) const {
    const TArea* a = Areas().At(area);
    const int32_t p = std::max(1, Calendar().TurnsPerYear);
    // Turn 1 is the first turn of the year. With 12 turns a year, turn 14 gives 13 % 12 = 1,
    // February. The lower bound of 1 on p prevents a division by zero.
    const int32_t index = std::abs(turn - 1) % p;
    return plat::asciiUpper(a ? a->InternalName : std::string()) + "|" +
           plat::asciiUpper(GetMonthName(index)) + "|" + plat::asciiUpper(categoryOf(region));
}

std::vector<int32_t> TWeather::matching(const std::string& key) const {
    auto it = patternIndex_.find(key);
    return it == patternIndex_.end() ? std::vector<int32_t>{} : it->second;
}

bool TWeather::tutorial() const {
    return Owner && Owner->IsTutorialScenario();
}

// Must run before each calculation: both skip a region whose code is not -1, so without it the
// previous turn's weather would remain. Regions outside the weather areas become 0 and are not
// drawn.
void TWeather::resetForCalculation() {
    const int32_t n = Count();
    auto& v = RegionWeathers;
    for (int32_t r = 0; r < n; ++r) {
        const TRegionDef* d = RegionDefs().At(r);
        v.Put(r, d && d->WeatherArea != -1 ? -1 : 0);
    }
    const TSettings& s = Settings();
    AddToLog({"AltWeatherCalc", s.AltWeatherCalc ? "True" : "False"}, lsInfo, loPadFirst,
             HostChannel);
    AddToLog({"weaUniqueDiceRoll", s.weaUniqueDiceRoll ? "True" : "False"}, lsInfo, loPadFirst,
             HostChannel);
}

// Carries the code of a region just drawn to the rest of its area, in list order. The region's
// code must already be stored, because it is read back here.
void TWeather::spreadWeather(int32_t area, int32_t region) {
    const TArea* a = Areas().At(area);
    if (!a) return;
    const int32_t w = GetWeather(region);
    const std::string category = categoryOf(region);
    const int32_t hierarchy = hierarchyOf(region);
    for (int32_t s : *a) {
        if (s == region || s < 0 || s >= Count()) continue;
        // Undrawn regions of the same terrain category take the code as it is, so the calculation
        // later skips them and a category is uniform at the time of its draw.
        if (RegionWeathers.Items(s) == -1 && categoryOf(s) == category) RegionWeathers.Put(s, w);
        // Regions of a higher hierarchy can only be made worse. If a region of hierarchy 1 drew 3,
        // a region of hierarchy 2 holding 1 rises to 3, while one holding 4 keeps it. Undrawn
        // regions of another category are left for their own draw.
        if (RegionWeathers.Items(s) != -1 && hierarchy < hierarchyOf(s))
            RegionWeathers.Put(s, std::max(RegionWeathers.Items(s), w));
    }
}

// Draws by weight: each pattern line of the region's key goes into the bag with its share, and one
// is picked. Each region still at -1 gets its own draw, independent of the other areas.
bool TWeather::CalcWeathers(int32_t turn) {
    int step = 0;
    return Guarded(
        "TWeather.CalcWeathers", step, false,
        [&] {
            resetForCalculation();
            step = 10;
            TRandomBag bag;
            for (int32_t area : WeatherAreas) {
                const TArea* a = Areas().At(area);
                if (!a) continue;
                for (int32_t r : *a) {
                    if (r < 0 || r >= Count() || RegionWeathers.Items(r) != -1) continue;
                    int32_t code = 0;
                    // The tutorial scenario has fair weather throughout the weather areas, without
                    // using the patterns.
                    if (!tutorial()) {
                        bag.Clear();
                        for (int32_t i : matching(PatternKey(area, r, turn))) {
                            const std::string& value = PatternValues[i];
                            bag.Add(WeatherFromName(ExtractField(value, 1, '|', true)),
                                    ExtractFieldFloat(value, 2, '|'), false);
                        }
                        code = bag.Draw(false, false);
                        // A draw without a result, as for a key that has no pattern lines, counts
                        // as fair weather.
                        if (code == NoValue) code = 0;
                    }
                    RegionWeathers.Put(r, code);
                    spreadWeather(area, r);
                }
            }
            return true;
        },
        3);
}

// Uses one severity roll for a whole area instead of a draw per region, so regions of an area
// differ only through the shares of their terrain category, a forced weather or spreading.
bool TWeather::CalcWeathersAlt(int32_t turn) {
    int step = 0;
    return Guarded(
        "TWeather.CalcWeathers", step, false,
        [&] {
            resetForCalculation();
            step = 10;
            const TSettings& s = Settings();
            int32_t roll = 0;
            bool rolled = false;
            for (int32_t area : WeatherAreas) {
                const TArea* a = Areas().At(area);
                if (!a) continue;
                // With weaUniqueDiceRoll the first roll serves all areas; otherwise each area
                // rolls anew.
                if (!s.weaUniqueDiceRoll || !rolled) {
                    roll = Dice(100);
                    rolled = true;
                }
                AddToLog({"Weather severity dice for area", area, a->Name, ":", roll}, lsInfo,
                         loPadFirst, HostChannel);
                const int32_t forced = GetForcedWeather(area);
                for (int32_t r : *a) {
                    if (r < 0 || r >= Count() || RegionWeathers.Items(r) != -1) continue;
                    // A forced weather comes before the tutorial rule and the patterns, and is
                    // spread like a drawn one.
                    if (forced != -1) {
                        RegionWeathers.Put(r, forced);
                    } else if (tutorial()) {
                        RegionWeathers.Put(r, 0);
                    } else {
                        const std::string key = PatternKey(area, r, turn);
                        const std::vector<int32_t> lines = matching(key);
                        // An incomplete key leaves the region at -1 and skips the spreading. A
                        // later region of the same category may still fill it; if none does, the
                        // table look-ups treat it as fair.
                        if (static_cast<int32_t>(lines.size()) < PatternLinesUsed) {
                            logWeather(
                                {"CalcWeathers", "Missing entries when searching this pattern", key,
                                 "when checking region", r},
                                s.FullDebug ? 2 : 3);
                            continue;
                        }
                        // Running totals of the shares for codes 0 to 3. Shares of 50, 20, 15 and
                        // 10 give 50, 70, 85 and 95: a roll of 72 first fits under 85 and yields
                        // code 2, while 96 fits nowhere and stays at 4. The fifth share is
                        // therefore not needed.
                        int32_t cumulative[4] = {};
                        int32_t sum = 0;
                        for (int32_t i = 0; i < PatternLinesUsed; ++i) {
                            const std::string& value = PatternValues[lines[static_cast<size_t>(i)]];
                            // Shares are taken by position, so the lines of a key must be in code
                            // order from fair to blizzard. A mismatch is logged, and the share
                            // still counts for position i.
                            if (WeatherFromName(ExtractField(value, 1, '|', true)) != i)
                                logWeather({"TWeather.CalcWeathers", "Data error in pattern", value,
                                            "Region", r},
                                           2);
                            if (i < 4) {
                                sum = SaturatingAdd(sum, ExtractFieldInt(value, 2, '|', true, 0));
                                cumulative[i] = sum;
                            }
                        }
                        int32_t code = 4;
                        for (int32_t i = 0; i < 4; ++i)
                            if (roll <= cumulative[i]) {
                                code = i;
                                break;
                            }
                        RegionWeathers.Put(r, code);
                    }
                    spreadWeather(area, r);
                }
            }
            return true;
        },
        3);
}

// The setting selects the method. Forced weathers are consulted only by the alternative
// calculation.
bool TWeather::CalcChosenWeathers(int32_t turn) {
    return Settings().AltWeatherCalc ? CalcWeathersAlt(turn) : CalcWeathers(turn);
}

// May return -1 for a region not drawn yet; an index outside the list reads as fair.
int32_t TWeather::GetWeather(int32_t region) const {
    if (region < 0 || region >= Count()) return 0;
    return RegionWeathers.Items(region);
}

// Changes this one region without spreading, and lasts until the next calculation resets it.
void TWeather::SetWeather(int32_t region, int32_t code) {
    if (region < 0 || region >= Count()) {
        logWeather({"TWeather.SetWeather", "not a valid region UID:", region, "weather ignored"},
                   2);
        return;
    }
    RegionWeathers.Put(region, code);
}

// This and the next two look-ups read a terrain table by weather code, and give 0 when the region
// has no terrain definition.
int32_t TWeather::GetHarshness(int32_t region) const {
    const TTerrainDef* t = terrainOf(region);
    return t ? t->GetHarshness(tableWeather(GetWeather(region))) : 0;
}

int32_t TWeather::GetFatigueLevel(int32_t region) const {
    const TTerrainDef* t = terrainOf(region);
    return t ? t->GetFatigueLevel(tableWeather(GetWeather(region))) : 0;
}

int32_t TWeather::GetHideBonus(int32_t region) const {
    const TTerrainDef* t = terrainOf(region);
    return t ? t->GetHideBonus(tableWeather(GetWeather(region))) : 0;
}

int32_t TWeather::GetTerrainHarshness(int32_t terrain, int32_t weather) {
    const TTerrainDef* t = TerrainDefs().Get(terrain);
    return t ? t->GetHarshness(tableWeather(weather)) : 0;
}

int32_t TWeather::GetTerrainFatigueLevel(int32_t terrain, int32_t weather) {
    const TTerrainDef* t = TerrainDefs().Get(terrain);
    return t ? t->GetFatigueLevel(tableWeather(weather)) : 0;
}

// Fair weather and undrawn regions do not restrict air missions.
int32_t TWeather::GetAirMissionPercent(int32_t region) const {
    const TSettings& s = Settings();
    switch (GetWeather(region)) {
        case 1:
            return s.airPercMissionNbWeather1;
        case 2:
            return s.airPercMissionNbWeather2;
        case 3:
            return s.airPercMissionNbWeather3;
        case 4:
            return s.airPercMissionNbWeather4;
        default:
            return 100;
    }
}

// The southern answer is the reverse of the northern one. With 12 turns a year, turn 14 gives c =
// 2: no growth in the north, growth in the south. An unhandled year length is logged and allows
// growth.
bool TWeather::IsNoGrowthTurn(int32_t region, int32_t turn) const {
    const TArea* grand = Areas().GetGrandAreaOfRegion(region);
    // A region without a grand area counts as southern, here and in the two season tests below.
    const bool southern = !grand || grand->Southern;
    const int32_t p = Calendar().TurnsPerYear;
    bool known = false;
    const bool winter = p > 0 && inWinter(p, turn % p, known);
    if (!known) {
        logWeather(
            {"TWeather.IsNoGrowthTurn", "This number of turns per year (", p, ") is not handled"},
            2);
        return false;
    }
    return southern ? !winter : winter;
}

// The northern ranges are the end-of-year part of the inWinter tables; the southern range is the
// first quarter of the year. With 12 turns that is c 9 to 11 in the north and 0 to 2 in the south.
bool TWeather::IsLateSeasonTurn(int32_t region, int32_t turn) const {
    const TArea* grand = Areas().GetGrandAreaOfRegion(region);
    const bool southern = !grand || grand->Southern;
    const int32_t p = Calendar().TurnsPerYear;
    if (p != 4 && p != 12 && p != 24 && p != 48) return false;
    const int32_t c = turn % p;
    const int32_t half = p / 4;  // 1, 3, 6, 12
    if (southern) return c >= 0 && c < half;
    switch (p) {
        case 4:
            return c == 3;
        case 12:
            return c >= 9 && c <= 11;
        case 24:
            return c >= 19 && c <= 23;
        default:
            return c >= 31 && c <= 47;
    }
}

bool TWeather::IsWinterTurn(int32_t region, int32_t turn) const {
    const int32_t p = Calendar().TurnsPerYear;
    if (p != 4 && p != 12 && p != 24 && p != 48) return false;
    const TArea* grand = Areas().GetGrandAreaOfRegion(region);
    const bool southern = !grand || grand->Southern;
    // Splits the year into quarters 0 to 3, and the double modulo keeps a negative turn in range.
    // With 12 turns, turn 14 gives 2 * 4 / 12 = 0, northern winter, and turn 19 gives 7 * 4 / 12 =
    // 2, southern winter.
    const int32_t quarter = ((turn % p + p) % p) * 4 / p;
    return quarter == (southern ? 2 : 0);
}

// ForcedWeathers is a flat list of triples: area, remaining turns, code. An area has at most one
// triple when entries are made here, since an earlier one is removed before the new one is
// appended.
void TWeather::SetForcedWeather(int32_t area, int32_t turns, int32_t code) {
    if (ForcedWeathers.Count() % 3 != 0) {
        logWeather(
            {"TWeather.SetForcedWeather", "Number of entries is wrong: ", ForcedWeathers.Count()},
            2);
        ForcedWeathers.Clear();
        return;
    }
    const std::string key = std::to_string(area);
    for (int i = 0; i + 2 < ForcedWeathers.Count(); i += 3)
        if (ForcedWeathers[i] == key) {
            // Each deletion moves the following entries down, so the same index removes all three
            // parts.
            for (int k = 0; k < 3; ++k) ForcedWeathers.Delete(i);
            break;
        }
    ForcedWeathers.Add(key);
    ForcedWeathers.Add(std::to_string(turns));
    ForcedWeathers.Add(std::to_string(code));
}

// Returns -1 when nothing is forced for the area. It is not const because a list that does not
// divide into triples is emptied here; a single stray entry is dropped without a log line.
int32_t TWeather::GetForcedWeather(int32_t area) {
    if (ForcedWeathers.Count() % 3 != 0) {
        if (ForcedWeathers.Count() > 1)
            logWeather({"TWeather.GetForcedWeather",
                        "Number of entries is wrong: ", ForcedWeathers.Count()},
                       2);
        ForcedWeathers.Clear();
        return -1;
    }
    const std::string key = std::to_string(area);
    for (int i = 0; i + 2 < ForcedWeathers.Count(); i += 3)
        if (ForcedWeathers[i] == key) return StrToIntSafe(ForcedWeathers[i + 2], true, -1);
    return -1;
}

// Counts every forced weather down by one turn. An entry set for 3 turns becomes 2, then 1, and is
// dropped by the third call. It should run once per turn, as each call shortens all entries.
void TWeather::UpdateForcedWeather() {
    const int n = ForcedWeathers.Count();
    if (n % 3 != 0) {
        logWeather({"TWeather.UpdateForcedWeather", "Number of entries is wrong: ", n},
                   n < 3 ? 0 : 2);
        ForcedWeathers.Clear();
        return;
    }
    // Survivors are gathered in a second list, so no entry shifts under the loop.
    plat::TStringList kept;
    for (int i = 0; i + 2 < n; i += 3) {
        const int32_t turns = StrToIntSafe(ForcedWeathers[i + 1], true, 0);
        if (turns <= 1) continue;
        kept.Add(ForcedWeathers[i]);
        kept.Add(std::to_string(turns - 1));
        kept.Add(ForcedWeathers[i + 2]);
    }
    ForcedWeathers.Assign(kept);
}

// Fair regions are omitted to keep the block short; UnSerialize restores them by starting from
// zeros. A code of -1 is written and read back.
bool TWeather::Serialize(plat::TStringList& list) const {
    int step = 0;
    return Guarded(
        "TWeather.Serialize", step, false,
        [&] {
            list.Clear();
            list.Add(WeatherBlockStart);
            for (int32_t r = 0; r < Count(); ++r) {
                const int32_t code = RegionWeathers.Items(r);
                if (code == 0) continue;
                const TRegionDef* d = RegionDefs().At(r);
                list.Add(std::to_string(r) + (d ? d->Name : std::string()) + " = " +
                         std::to_string(code));
            }
            list.Add(WeatherBlockEnd);
            return true;
        },
        3);
}

namespace {

// The region of a saved line "<UID><Name> = <code>". The UID is the digit
// prefix whose remainder is that region's name, so that a name beginning
// with a digit ("12" + "3rd Cataract") is not read as region 123. A line
// that matches no name falls back to its first run of digits.
bool savedRegion(const std::string& left, int32_t& region) {
    size_t digits = 0;
    while (digits < left.size() && left[digits] >= '0' && left[digits] <= '9') ++digits;
    // The longest prefix is tried first and shortened until number and name agree. Ten digits are
    // enough for any 32-bit UID.
    for (size_t k = std::min<size_t>(digits, 10); k >= 1; --k) {
        int32_t uid = 0;
        if (!StrToIntChecked(left.substr(0, k), uid, NoValue)) continue;
        const TRegionDef* d = RegionDefs().At(uid);
        if (d && plat::trim(left.substr(k)) == plat::trim(d->Name)) {
            region = uid;
            return true;
        }
    }
    // Lets a region that has since been renamed still load by its number.
    const int32_t first = ExtractFirstNumber(left);
    if (first < 0) return false;
    region = first;
    return true;
}

}  // namespace

// The tags must be the first and last entries, with nothing after the end tag. Faulty lines inside
// are logged and skipped; only a bad frame or a failure while reading rejects the whole block.
bool TWeather::UnSerialize(const plat::TStringList& list) {
    const char* where = "TWeather.UnSerialize";
    if (list.Count() <= 1) {
        logWeather(
            {where, "Error while unserializing weather patterns:", "Too few entries", list.Count()},
            1);
        return false;
    }
    const std::string first = plat::trim(list[0]);
    if (first != WeatherBlockStart) {
        logWeather({where, "Error while unserializing weather patterns:", "Wrong start tag, found:",
                    list[0], "expected:", WeatherBlockStart},
                   1);
        return false;
    }
    const std::string last = plat::trim(list[list.Count() - 1]);
    if (last != WeatherBlockEnd) {
        logWeather({where, "Error while unserializing weather patterns:", "Wrong end tag, found:",
                    list[list.Count() - 1], "expected:", WeatherBlockEnd},
                   1);
        return false;
    }
    int step = 0;
    // Read into a copy: a block that fails leaves the weathers as they were.
    std::vector<int32_t> weathers(static_cast<size_t>(Count()), 0);
    const bool ok = Guarded(
        where, step, false,
        [&] {
            for (int i = 1; i < list.Count() - 1; ++i) {
                step = i;
                const std::string& line = list[i];
                // The last equals sign separates the code, so a region name may contain one.
                // Without any, the whole line is taken as the region and the code is 0.
                const size_t eq = line.rfind('=');
                const std::string left = plat::trim(line.substr(0, eq));
                int32_t region = -1;
                if (!savedRegion(left, region)) {
                    logWeather({where, "no UID found in string", line, "weather ignored"}, 1);
                    continue;
                }
                if (region < 0 || region >= Count()) {
                    logWeather({where, "not a valid region UID:", region, "weather ignored"}, 2);
                    continue;
                }
                const int32_t code = eq == std::string::npos
                                         ? 0
                                         : StrToIntSafe(plat::trim(line.substr(eq + 1)), true, 0);
                if (code < -1 || code > 4) {
                    logWeather(
                        {where, "not a valid weather code:", code, "in", line, "weather ignored"},
                        2);
                    continue;
                }
                // When a region occurs twice, the later line wins.
                weathers[static_cast<size_t>(region)] = code;
            }
            return true;
        },
        2);
    if (!ok) return false;
    // Reached only after every line was processed. Regions the block did not mention become fair,
    // whatever they held before.
    for (int32_t r = 0; r < Count(); ++r) RegionWeathers.Put(r, weathers[static_cast<size_t>(r)]);
    return true;
}
