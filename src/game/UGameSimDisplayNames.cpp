// The picture names and small texts the map, the panels and the military
// windows draw by fixed rules (gauges, bullets, plates, marks, symbols),
// the map's stack filter and a few small look-ups of the view. Each is a
// pure function of its arguments and the game, except the family table
// (read once) and the event picture (renewed every few calls).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UViewService.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Stands for "draw nothing" in the look-ups below, so that a caller still gets a picture name.
constexpr const char* NothingBitmap = "NothingBitmap.bmp";

// A percentage band: the lowest and highest value it takes, and its name.
struct TPictureBand {
    // Both ends are inclusive, so neighbouring bands must join without a gap: a value between two
    // bands would get the name for values outside.
    int32_t Low, High;
    const char* Name;
};

template <size_t N>
std::string pictureBandName(const std::array<TPictureBand, N>& bands, int32_t value,
                            const char* outside) {
    // The first band that fits wins. Negative values and those above the last High fall through to
    // the caller's choice.
    for (const TPictureBand& b : bands)
        if (value >= b.Low && value <= b.High) return b.Name;
    return outside;
}

// The supply and ammunition indicators share their bands.
const char* indicatorPictureBand(int32_t value) {
    // Each name is a round figure within its band: 30 still gives "20", while 31 gives "40". A
    // negative value reaches the last return and shows as "0".
    static constexpr std::array<TPictureBand, 6> bands{{{0, 10, "0"},
                                                        {11, 30, "20"},
                                                        {31, 50, "40"},
                                                        {51, 70, "60"},
                                                        {71, 90, "80"},
                                                        {91, 999, "100"}}};
    for (const TPictureBand& b : bands)
        if (value >= b.Low && value <= b.High) return b.Name;
    return "0";
}

// Takes a as a percentage of b and names the first step that is not below it. 3 against 4 is 75
// and gives step 75; 4 against 5 is 80 and gives 110. A b of 0 or less counts as 1.
std::string ratioScaleName(const char* prefix, int32_t a, int32_t b) {
    const int32_t r = RoundHalfEven(static_cast<int64_t>(a) * 100, std::max(1, b));
    int32_t step = 300;
    // The steps must stay in ascending order, because the loop stops at the first that is large
    // enough. Above 300 none matches and the starting value of 300 stands.
    for (int32_t s : {25, 50, 75, 110, 150, 200, 300})
        if (s >= r) {
            step = s;
            break;
        }
    return std::string(prefix) + std::to_string(step) + ".png";
}

// The bullets' colour by a level in percent.
const char* bulletColourName(int32_t level) {
    // The names end in 0 because the callers append the bullet count: orange with three bullets
    // becomes "unit_bullets_orange_03.png". Red takes every level that the three tests leave over.
    if (level >= 26 && level <= 50) return "unit_bullets_orange_0";
    if (level >= 51 && level <= 75) return "unit_bullets_yellow_0";
    if (level >= 76 && level <= 100) return "unit_bullets_green_0";
    return "unit_bullets_red_0";
}

// n of a stack's bullets: the command cost of its combat and support
// units over 5, taken to the nearest whole number, within 1..5.
int32_t groupBulletCount(const TGroup& group) {
    // A cost of 12 gives 2 bullets, 13 gives 3 and 40 is capped at 5. A stack with nothing to
    // count has cost 0 and still shows 1.
    int64_t cost = 0;
    for (int32_t i = 0; i < group.Count(); ++i) {
        const TUnit* u = group.Get(i);
        if (!u || u->IsDestroyed()) continue;
        // Both conditions must hold for a unit to be skipped: a support unit that is more than a
        // lone leader still adds its cost.
        if (u->IsSupportUnit() && u->IsLoneLeader()) continue;
        cost += u->GetCmdCost();
    }
    return std::clamp(RoundHalfEven(cost, 5), 1, 5);
}

// The plate and star size class of a size: 40 to 180 by steps of 20.
int32_t plateSizeClass(int32_t size) {
    // Above 35 each class spans 20 sizes: 36 to 55 gives 60, 56 to 75 gives 80, and so on to 136
    // to 155, which gives 160. GetPlateImageIndex relies on the result being a multiple of 20 from
    // 40 to 180.
    if (size <= 35) return 40;
    if (size > 155) return 180;
    return 60 + (size - 36) / 20 * 20;
}

// A value over a ratio from the settings, taken to the nearest whole
// number; a ratio of 0 or less counts as 1 (a setting of 0 would divide
// by zero).
int32_t overSettingRatio(int32_t value, int32_t ratio) {
    return RoundHalfEven(static_cast<int64_t>(value), std::max(1, ratio));
}

}  // namespace

std::string TGameSim::GetGaugeImage(int32_t value) {
    // The picture numbers run against the value: 5 is the lowest band and 1 the highest. A
    // negative value gets the same picture as 0.
    static constexpr std::array<TPictureBand, 5> bands{{{0, 19, "symbole jauge_5.bmp"},
                                                        {20, 39, "symbole jauge_4.bmp"},
                                                        {40, 59, "symbole jauge_3.bmp"},
                                                        {60, 79, "symbole jauge_2.bmp"},
                                                        {80, 999, "symbole jauge_1.bmp"}}};
    return pictureBandName(bands, value, "symbole jauge_5.bmp");
}

std::string TGameSim::GetUnitGaugeImage(int32_t value) {
    // A value outside the bands, such as -1, gets the highest picture here, where GetGaugeImage
    // gives the lowest.
    static constexpr std::array<TPictureBand, 6> bands{{{0, 10, "Unit_Gauge_0.png"},
                                                        {11, 19, "Unit_Gauge_1.png"},
                                                        {20, 39, "Unit_Gauge_2.png"},
                                                        {40, 59, "Unit_Gauge_3.png"},
                                                        {60, 79, "Unit_Gauge_4.png"},
                                                        {80, 999, "Unit_Gauge_5.png"}}};
    return pictureBandName(bands, value, "Unit_Gauge_5.png");
}

std::string TGameSim::GetSupplyGaugeImage(int32_t value) {
    // These limits are not those of the supply indicator: 28 is in the 40 step here but in the 20
    // step there, so the two tables can't be merged without changing pictures.
    static constexpr std::array<TPictureBand, 6> bands{{{0, 10, "supply-gauge_0.png"},
                                                        {11, 25, "supply-gauge_20.png"},
                                                        {26, 49, "supply-gauge_40.png"},
                                                        {50, 69, "supply-gauge_60.png"},
                                                        {70, 89, "supply-gauge_80.png"},
                                                        {90, 999, "supply-gauge_100.png"}}};
    return pictureBandName(bands, value, "supply-gauge_100.png");
}

namespace {

std::string displayStrengthImage(TGroup& group, const char* prefix) {
    // The integer division makes each picture cover ten points: 95 gives 9, and only 100 or more
    // gives 10.
    return prefix + std::to_string(std::clamp(group.HitsPercentShown() / 10, 0, 10)) + ".png";
}

}  // namespace

std::string TGameSim::GetStrengthImage(TGroup& group) {
    return displayStrengthImage(group, "Strength_");
}

std::string TGameSim::GetStrengthImage3D(TGroup& group) {
    return displayStrengthImage(group, "Strength3D_");
}

std::string TGameSim::GetSupplyIndicatorImage(int32_t value) {
    return std::string("SupplyIndicator_") + indicatorPictureBand(value) + ".bmp";
}

std::string TGameSim::GetAmmoIndicatorImage(int32_t value) {
    return std::string("AmmoIndicator_") + indicatorPictureBand(value) + ".bmp";
}

std::string TGameSim::GetAdvantageScaleImage(int32_t a, int32_t b) {
    return ratioScaleName("scale-advantage", a, b);
}

std::string TGameSim::GetHitsScaleImage(int32_t a, int32_t b) {
    return ratioScaleName("scale-hits", a, b);
}

std::string TGameSim::GetHostingScaleImage(int32_t gauge) {
    // Only an exact 0 shows no picture; a negative gauge goes on and gets the picture for step 0.
    if (gauge == 0) return NothingBitmap;
    // The first multiple of 5 from 0 to 100 that is the gauge or more.
    const int32_t step = gauge > 100 ? 100 : gauge <= 0 ? 0 : (gauge + 4) / 5 * 5;
    // A gauge of 41 gives (41 + 4) / 5 * 5 = 45, while 40 stays at 40.
    return "hosting_scale" + std::to_string(step) + ".png";
}

// The open flag is tested before the wild one, so a terrain with both is class 1. A type out of
// range ends in class 3, together with terrain that has neither flag.
int32_t TGameSim::GetTerrainClass(int32_t terrainType) {
    const TTerrainDef* t = terrainType >= 0 && terrainType < TerrainDefs().Count()
                               ? TerrainDefs().Get(terrainType)
                               : nullptr;
    if (t && t->IsOpenTerrain) return 1;
    if (t && t->IsWildTerrain) return 2;
    return 3;
}

std::string TGameSim::GetWeatherImage(int32_t weather) {
    // Weather 0 and any code without a case of its own get the fair picture.
    switch (weather) {
        case 4:
            return "weather_blizzard.png";
        case 2:
            return "weather_snow.png";
        case 3:
            return "weather_frozen.png";
        case 1:
            return "weather_mud.png";
        default:
            return "weather_fair.png";
    }
}

// Region -1 has a picture of its own. A region without a definition, or one whose terrain is not
// found, gives the empty picture.
std::string TGameSim::GetTerrainImage(int32_t region, int32_t weather) const {
    if (region == -1) return "water_fall.bmp";
    const TRegionDef* def = RegionDefs().At(region);
    const TTerrainDef* terrain = def ? def->GetTerrainDef() : nullptr;
    return terrain ? terrain->GetImageName(weather) : NothingBitmap;
}

std::string TGameSim::GetGroupBulletsImage(const TGroup& group) const {
    // The count of bullets shows the stack's size and the colour its state. Under overlay 2 the
    // state is the worse of the two supply percentages: 90 and 40 give 40, hence orange. Otherwise
    // it is the hits percentage.
    const int32_t level = MapFilter == 2
                              ? std::min(group.GetSupplyPercent(0), group.GetSupplyPercent(1))
                              : group.GetHitsPercent(false);
    std::string name;
    name.reserve(32);
    name += bulletColourName(level);
    // Adding to '0' yields a single digit, which holds only because groupBulletCount stays within
    // 1 to 5.
    name += static_cast<char>('0' + groupBulletCount(group));
    name += ".png";
    return name;
}

std::string TGameSim::GetBulletsImage(int32_t count, int32_t level) {
    return bulletColourName(level) + std::to_string(std::clamp(count, 1, 5)) + ".png";
}

std::string TGameSim::GetGroupBullets3DImage(const TGroup& group) const {
    return "unit_bullets3D_0" + std::to_string(groupBulletCount(group)) + ".png";
}

// With inside set, it counts the units of land stacks whose InStructure is 1 and colours them by
// state; otherwise it counts stacks in port and uses one colour. The empty picture means that the
// region has no stacks or is not the faction's, while an empty string means that no units were
// counted.
std::string TGameSim::GetCityBulletsImage(const TFaction* faction, int32_t region,
                                          bool inside) const {
    const TRegionCmn* rc = RegionCmns ? RegionCmns->Get(region) : nullptr;
    if (!rc || rc->Groups.Count() == 0 || !faction || !faction->Regions.Find(region))
        return NothingBitmap;
    int64_t total = 0, weighted = 0;
    for (int32_t i = 0; i < rc->Groups.Count(); ++i) {
        const TGroup* g = rc->Groups.Get(i);
        if (!g || (inside ? !g->IsLand() || g->InStructure != 1 : !g->IsInPort())) continue;
        const int32_t units = g->GetCombatUnitCount(false) + g->GetSupportUnitCount(false);
        total += units;
        if (inside && units > 0) {
            const int32_t level = MapFilter == 2
                                      ? std::min(g->GetSupplyPercent(0), g->GetSupplyPercent(1))
                                      : g->GetHitsPercent(false);
            // Each stack's level weighs as much as its number of units: three units at 100 and one
            // at 20 give 320 over 4, which is 80 and green.
            weighted += static_cast<int64_t>(units) * level;
        }
    }
    // This return also keeps the average below from dividing by 0.
    if (total == 0) return {};
    const TSettings& s = Settings();
    // With 4 units per bullet, 11 units are 2.75 and give 3 bullets. The inner max keeps the upper
    // bound at 1 or more, as std::clamp needs when the setting is 0.
    const int32_t n = std::clamp(overSettingRatio(Saturate32(total), s.inoCSE_UnitsPerBullets), 1,
                                 std::max(1, s.inoCSE_MaxBulletsNb));
    if (!inside) return "CityBullets_Blue_" + std::to_string(n);
    const int32_t level = RoundHalfEven(weighted, total);
    const char* colour = level >= 34 && level <= 66    ? "CityBullets_Orange_"
                         : level >= 67 && level <= 100 ? "CityBullets_Green_"
                                                       : "CityBullets_Red_";
    return colour + std::to_string(n) + ".png";
}

namespace {

// A size made relative to the window's zoom: below 100 per cent it grows
// in proportion. A zoom of 0 or less (or no window) leaves it as it is.
int32_t zoomedPlateSize(int32_t size) {
    int32_t zoom = 100, width = 0;
    if (const auto view = ViewService().ViewRecord; !view || !view(zoom, width)) return size;
    // At a zoom of 50 a size of 60 becomes 120. From 100 upwards the size is not reduced.
    if (zoom <= 0 || zoom >= 100) return size;
    return Saturate32(static_cast<int64_t>(size) * 100 / zoom);
}

}  // namespace

std::string TGameSim::GetPlateImage(int32_t size) const {
    // The zoom is applied before the class is chosen: size 40 at zoom 50 becomes 80, which falls
    // in class 100 and names "Plate_100.png".
    return "Plate_" + std::to_string(plateSizeClass(zoomedPlateSize(size))) + ".png";
}

// Gives the catalogue index of the picture that GetPlateImage names, and keeps it by size class so
// that the name is looked up once. Both must use the same class and name pattern, or they would
// show different plates.
int32_t TGameSim::GetPlateImageIndex(int32_t size) {
    // The one home of the cache's invalidation: another catalogue numbers
    // its pictures anew.
    const TMediaService& media = MediaService();
    if (PlateImageCatalogue != media.Catalogue) {
        PlateImageIndex.fill(0);
        PlateImageCatalogue = media.Catalogue;
    }
    const int32_t plate = plateSizeClass(zoomedPlateSize(size));
    // Class 40 is slot 0 and class 180 is slot 7, so the cache needs eight slots.
    int32_t& kept = PlateImageIndex[static_cast<size_t>((plate - 40) / 20)];
    // A kept value of 0 or less counts as not found yet. A failed look-up is therefore repeated on
    // the next call instead of being remembered.
    if (kept <= 0)
        kept = media.GetImageIndex ? media.GetImageIndex("Plate_" + std::to_string(plate) + ".png")
                                   : -1;
    return kept;
}

std::string TGameSim::GetStarImage(int32_t size, bool five, bool seven, bool two) const {
    // When several flags are set, seven wins over five and five over two.
    const char* k = seven ? "7" : five ? "5" : two ? "2" : nullptr;
    if (!k) return NothingBitmap;
    return std::string("Star") + k + "_" + std::to_string(plateSizeClass(zoomedPlateSize(size))) +
           ".png";
}

std::string TGameSim::GetUnitXPImage(int32_t elements, int32_t experience) {
    // Experience 0, 1 and 2 give pictures 1, 2 and 3, and higher values stay at 3.
    const int32_t xp = std::min(experience + 1, 3);
    // One picture step stands for two elements, so 7 elements give 3. A single element halves to 0
    // and is raised to 1; the setting can lower the top of 12 but not raise it.
    const int32_t count = std::clamp(std::min(elements / 2, Settings().subUIMaxNbPerUnit), 1, 12);
    return "Unit_XP" + std::to_string(xp) + "_SU" + std::to_string(count) + ".png";
}

std::string TGameSim::GetXPLevelImage(int32_t level) {
    if (level == 0) return "NothingBitmap";
    return "XPLevel" + std::to_string(std::min(level + 1, 5)) + ".png";
}

void TGameSim::GetChevronImages(int32_t white, int32_t black, std::string& whiteName,
                                std::string& blackName) {
    const int32_t ratio = Settings().inoChevronRatio;
    const auto c = [ratio](int32_t v) {
        // The input is raised to 1 but the result is not: with a ratio of 5, a value of 12 gives
        // chevron 2 and a value of 2 gives chevron 0.
        return std::min(10, overSettingRatio(std::max(1, v), ratio));
    };
    whiteName = "ChevronWhite" + std::to_string(c(white)) + ".png";
    blackName = "ChevronBlack" + std::to_string(c(black)) + ".png";
}

// The first number in the name is the class of the maximum, the second that of the current value.
// For a maximum of 70, a current value of 65 gives "4_4" and one of 40 gives "4_2".
std::string TGameSim::GetCohesionImage(int32_t current, int32_t maximum) {
    const int32_t cur = std::min(current, maximum);
    // Each class spans 20 points of the maximum: 1 to 20 is class 1, 21 to 40 is class 2, and
    // everything above 80 is class 5. A maximum of 0 or less counts as 1.
    const int32_t b = std::min(5, (std::max(1, maximum) - 1) / 20 + 1);
    int32_t c = b;
    // From nine tenths of the maximum upwards the unit counts as full and keeps c equal to b. For
    // a maximum of 70 that limit is 63.
    if (static_cast<double>(maximum) * 0.9 > cur) {
        const int32_t d = cur <= 10   ? 0
                          : cur <= 30 ? 1
                          : cur <= 50 ? 2
                          : cur <= 70 ? 3
                          : cur <= 90 ? 4
                                      : 5;
        c = std::min(b, d);
    }
    return "Unit_Cohesion" + std::to_string(b) + "_" + std::to_string(c) + ".png";
}

std::string TGameSim::GetLeaderSymbolImage(bool general, int32_t rank) {
    // Ranks 2 to 5 have their own symbols; every other rank, high or low, shares symbol 1.
    const int32_t r = rank >= 2 && rank <= 5 ? rank : 1;
    return (general ? "symbol_general_" : "symbol_admiral_") + std::to_string(r) + ".png";
}

const std::string& TGameSim::GetFamilyImage(int32_t family) {
    static const std::string goods = "symbol_goods.png";
    // The first call reads all 201 aliases and later calls only index the table. This function
    // does not resize it again, so the references it returned earlier are not upset by later
    // calls.
    if (familyImages_.empty()) {
        familyImages_.resize(201);
        for (int32_t n = 0; n <= 200; ++n)
            familyImages_[static_cast<size_t>(n)] =
                TFileParser::GetAlias("$ImgFam" + std::to_string(n), true);
    }
    // Testing the range here keeps the index valid; only families outside 0 to 200 get the goods
    // symbol, not those whose alias is empty.
    if (family < 0 || family > 200) return goods;
    return familyImages_[static_cast<size_t>(family)];
}

std::string TGameSim::GetGLSymbolImage(int32_t category) {
    static constexpr std::array<const char*, 11> names{
        "symbol_GLLandForces.png", "symbol_GLNavalForces.png",    "symbol_GLLowSupply.png",
        "symbol_GLLowAmmo.png",    "symbol_GLLowHealth.png",      "symbol_GLLowCohesion.png",
        "symbol_GLCPPenalty.png",  "symbol_GLInCommandChain.png", "symbol_GLIndependent.png",
        "symbol_GLUnFixed.png",    "symbol_GLFixed.png"};
    // The table is in the order of the codes, so 501 is its first entry and 511 its last.
    // GetGLSymbolOfRow produces these codes: row 3 gives 504, the low ammunition symbol.
    if (category >= 501 && category <= 511) return names[static_cast<size_t>(category - 501)];
    return "symbol_goods.png";
}

int32_t TGameSim::GetGLSymbolOfRow(int32_t row) {
    return row >= 0 && row <= 10 ? 501 + row : -1;
}

int32_t TGameSim::GetFamilyOfRow(int32_t row) {
    // The position in this table is the row number, so inserting a family moves all rows after it;
    // the array size and the bound below must then change together.
    static constexpr std::array<int32_t, 24> families{0,  198, 11, 12, 23, 31, 33, 34,
                                                      42, 52,  61, 62, 63, 64, 72, 73,
                                                      74, 75,  76, 91, 92, 93, 94, 95};
    return row >= 0 && row < 24 ? families[static_cast<size_t>(row)] : -1;
}

std::string TGameSim::GetSortColumnText(int32_t column) {
    if (column < 0 || column > 13) return "InvalidString";
    return Localize("strSortColumn" + std::to_string(column));
}

std::string TGameSim::GetGLSortColumnText(int32_t column) {
    // This list has its own column order: column 4 uses the key numbered 5, and columns 2, 7 and 8
    // use texts of their own. The column number can't be put into the key as GetSortColumnText
    // does.
    static constexpr std::array<const char*, 9> keys{
        "strSortColumn0", "strSortColumn1", "strSortColumnGL2", "strSortColumn3",  "strSortColumn5",
        "strSortColumn7", "strSortColumn8", "strSortColumnGL7", "strSortColumnGL8"};
    if (column < 0 || column > 8) return "InvalidString";
    return Localize(keys[static_cast<size_t>(column)]);
}

namespace {

// The population behaviour's step (1 to 10) of a region; 3 for a value
// outside -2..7 or a region without a record.
int32_t popBehaviorPictureStep(const TGameSim& game, int32_t region) {
    // Behaviour -2 becomes step 1 and 7 becomes step 10. The fallback of 3 is also the step of
    // behaviour 0. Picture and text both take their step from here, so they agree.
    const TRegionCmn* rc = game.RegionCmns ? game.RegionCmns->Get(region) : nullptr;
    const int32_t v = rc ? rc->PopBehavior : 0;
    return rc && v >= -2 && v <= 7 ? v + 3 : 3;
}

}  // namespace

std::string TGameSim::GetPopBehaviorImage(int32_t region) const {
    return "PopBehavior" + std::to_string(popBehaviorPictureStep(*this, region)) + "_Map.png";
}

std::string TGameSim::GetPopBehaviorText(int32_t region) const {
    return Localize("strPopBehavior" + std::to_string(popBehaviorPictureStep(*this, region)));
}

// The detail grows with the player's detection level: none below 1, one blurred total at 1, three
// blurred counts at 2, and the exact counts above that.
std::string TGameSim::GetAirfieldInfo(int32_t region) const {
    const TRegionDef* def = RegionDefs().At(region);
    std::string text = (def ? def->Name : std::string()) + ": ";
    const int32_t level =
        RegionCmns && PlayerFaction ? RegionCmns->GetDetectionLevel(region, PlayerFaction, 0) : 0;
    // The level is 0 when there is no player faction, so past this line PlayerFaction can be used
    // without another test.
    if (level < 1 || !RegionCmns) return text + Localize("strAirfieldNoInfo");
    const auto count = [&](std::initializer_list<int32_t> families) {
        TByteSet set;
        for (int32_t f : families) set.set(static_cast<size_t>(f));
        return RegionCmns->GetNumOfSubUnitsFamilies(set, region, -1, nullptr);
    };
    const int32_t r = count({112});
    const int32_t f = count({113, 114, 115});
    const int32_t b = count({116, 117, 118, 119, 120, 121});
    const int32_t turn = Turn;
    if (level == 1) {
        // The blur comes from the region and the turn, not from dice, so drawing the text again in
        // the same turn gives the same number. Counts of 4, 6 and 2 in region 10 on turn 5 give 12
        // + 3 + 2 = 17.
        const int64_t blurred = static_cast<int64_t>(r) + f + b + region % 7 + turn % 3;
        return text + ReplaceMarkers(Localize("strAirfieldFewInfo"),
                                     {std::to_string(Saturate32(blurred))});
    }
    if (level == 2) {
        // Each count has its own offset of 0 to 2, taken from the turn, the region and the
        // player's UID in that order.
        const int32_t player = PlayerFaction->GetUID();
        return text + ReplaceMarkers(Localize("strAirfieldManyInfo"),
                                     {std::to_string(Saturate32(int64_t{r} + turn % 3)),
                                      std::to_string(Saturate32(int64_t{f} + region % 3)),
                                      std::to_string(Saturate32(int64_t{b} + player % 3))});
    }
    return text + ReplaceMarkers(Localize("strAirfieldManyInfo"),
                                 {std::to_string(r), std::to_string(f), std::to_string(b)});
}

std::string TGameSim::GetEventImage(int32_t renewAfter) {
    // A choice stands for renewAfter requests, an empty one too (a module
    // without event pictures), so the picker's steady frames list no
    // folder. The request count is the choice's one measure of age.
    if (EventImageCalls == 0 || EventImageCalls >= renewAfter) {
        // With renewAfter at 3, requests 1 to 3 share one picture and request 4 draws again. A
        // value of 1 or less draws on every request.
        EventImageCalls = 0;
        EventImage.clear();
        const std::string folder = GlobVar().EventsPath;
        std::vector<std::string> names;
        // The masks are a preference, not a union: files of the second pattern are considered only
        // when the folder has none of the first.
        for (const char* mask : {"evt_*.*", "Event-*.*"}) {
            for (const plat::DirEntry& e : plat::listFolder(folder))
                if (!e.isDir && plat::matchesMask(e.name, mask)) names.push_back(e.name);
            if (!names.empty()) break;
        }
        if (!names.empty()) {
            // The presentation's own draw: a picture shown must never move
            // the game's dice.
            const int32_t n = static_cast<int32_t>(names.size());
            // The dice count from 1, hence the pick - 1 below; the clamp keeps the index inside
            // the list whatever value comes back.
            const int32_t pick = std::clamp(FrontService().PresentationDice(n), 1, n);
            const std::string& name = names[static_cast<size_t>(pick - 1)];
            // Only the last extension is cut off: "evt_a.b.png" gives "evt_a.b". A name without a
            // dot would be kept whole.
            EventImage = name.substr(0, name.rfind('.'));
        }
    }
    ++EventImageCalls;
    return EventImage;
}

// True means that the stack is filtered out of view, as the note in case 0 shows; with no filter
// set (-1) the answer is false for every stack. The numbers are those OnToUnitFilter stores.
bool TGameSim::PassGroupFilter(const TGroup& group) const {
    switch (UnitFilter) {
        case 0: {
            // Hidden when every unit is fixed or still being built.
            if (group.Count() == 0) return false;
            for (int32_t i = 0; i < group.Count(); ++i) {
                const TUnit* u = group.Get(i);
                // A single unit that is neither fixed nor being built keeps the whole stack in
                // view; null entries are passed over.
                if (u && !u->IsFixed() && !u->IsBuilding()) return false;
            }
            return true;
        }
        case 1:
            return PlayerFaction && PlayerFaction->IsEnemyByUID(group.FactionUID);
        case 2:
            // Without a player faction no stack counts as an enemy, so this case takes every land
            // stack and case 1 takes none.
            return group.IsLand() &&
                   !(PlayerFaction && PlayerFaction->IsEnemyByUID(group.FactionUID));
        case 3:
            return true;
        default:
            return false;
    }
}

std::string TGameSim::GetFactionFlagByTag(const std::string& tag) const {
    const TFactionDefs& defs = FactionDefs();
    for (int32_t i = 0; i < defs.Count(); ++i)
        if (const TFactionDef* d = defs.At(i); d && d->FactionTag == tag)
            return d->GetMiniFlagImage();
    return NothingBitmap;
}

void TGameSim::SetDiplomacyTarget() {
    // Cleared first, so that each early return below leaves no target from an earlier region.
    DiplomacyTargetUID = -1;
    if (CurRegion < 0 || FrontService().IsState(FrontStateGUIDiplomacy)) return;
    const TRegionDefs& map = RegionDefs();
    if (!map.At(CurRegion)) return;
    // A sea region stands for the nearest land next to it; a negative result means there is none
    // and ends in the return below.
    const int32_t land = map.IsLand(CurRegion) ? CurRegion : map.GetNearestAdjLand(CurRegion);
    const TRegionCmn* rc = land >= 0 && RegionCmns ? RegionCmns->Get(land) : nullptr;
    // A region without an owner, or one the player owns, offers nobody to deal with.
    if (!rc || !rc->Owner || rc->Owner == PlayerFaction) return;
    DiplomacyTargetUID = rc->Owner->GetUID();
}

bool TGameSim::GetIndicatorSlots(int32_t screenUID,
                                 std::array<std::pair<int32_t, int32_t>, 6>& slots) const {
    // The map screen's six indicator points follow its counter points.
    static constexpr int32_t FirstIndicatorPoint = 47;
    bool all = true;
    for (int32_t i = 0; i < 6; ++i) {
        auto& [x, y] = slots[static_cast<size_t>(i)];
        // The loop goes on after a missing point, so all six slots are always written. INT32_MIN
        // in both coordinates marks a missing one, and the result is true only when none is
        // missing.
        if (!FrontService().ScreenPoint(screenUID, FirstIndicatorPoint + i, x, y)) {
            x = y = INT32_MIN;
            all = false;
        }
    }
    return all;
}

int32_t TGameSim::GetScreenClass() const {
    int32_t zoom = 100, w = 0;
    // Without a view record the class is 2, the same as for widths from 1280 to 1439.
    if (const auto view = ViewService().ViewRecord; !view || !view(zoom, w)) return 2;
    // The widths are tested from the largest down, since a width of 1920 would pass the lower
    // tests as well.
    if (w >= 1920) return 5;
    if (w >= 1600) return 4;
    if (w >= 1440) return 3;
    if (w < 1280) return 1;
    return 2;
}

// The reverse of OnPostureButton: it gives the button that matches the stack's state, or -1
// without a stack. Posture 0 belongs to two buttons, so the assault order decides between 0 and 1.
int32_t TGameSim::GetPostureIndex() const {
    if (!SelGroup) return -1;
    switch (SelGroup->Posture) {
        case 0:
            return SelGroup->HasSpecOrder(soAssault) ? 0 : 1;
        case 1:
            return 2;
        default:
            return 3;
    }
}
