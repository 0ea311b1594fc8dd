/*
 * Turns numeric game values into the words a player reads: states, levels, dates, asset lists,
 * unit and structure families. A public function here usually just hands its value and a list of
 * rows to one of the private lookups, which search by position, by exact code or by lowest bound
 * reached. The position and code lookups answer with the strUnknown text when nothing fits, while
 * the bound lookup has a lowest word for whatever is left over. Some words come from LocStrings()
 * or Localize, others are fixed English literals in the tables. Tables kept between calls hold
 * keys or literals, not looked-up texts, so language and settings are read afresh on each call.
 */
#include "foundation/UGameValueTexts.h"

#include <initializer_list>
#include <utility>

#include "foundation/UGlobGameplay.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "settings/USettings.h"

namespace {

using Field = TLocStrings::Key;

// Hands out a reference into the table behind LocStrings(). The callers here return std::string by
// value, so they copy the text before the reference can matter to anyone else.
const std::string& text(Field f) {
    return LocStrings()[f];
}
// The shared fallback for values without a row. It is a normal, displayable text, so a caller
// cannot tell a failed lookup from a successful one by testing for an empty string.
const std::string& unknown() {
    return LocStrings()[TLocStrings::strUnknown];
}

// The text of the field at the value's position, "strUnknown" outside.
std::string byIndex(int32_t value, std::initializer_list<Field> fields) {
    // The negative test must come first to guard the indexing below. The size is cast to a signed
    // type so that the comparison stays signed. With four fields, 0 to 3 are accepted, and -1 and
    // 4 both give the unknown text.
    if (value < 0 || value >= static_cast<int32_t>(fields.size())) return unknown();
    return text(fields.begin()[value]);
}

// The same over keys looked up with Localize (game strings included).
std::string localizedByIndex(int32_t value, std::initializer_list<const char*> keys) {
    // Same range rule as byIndex, checked before the list is indexed. The key at that position is
    // then resolved by Localize rather than by a TLocStrings field.
    if (value < 0 || value >= static_cast<int32_t>(keys.size())) return unknown();
    return Localize(keys.begin()[value]);
}

// One row of a code table. It is used where the numbers have gaps or jump, so that a position in a
// list could not stand for them.
struct CodeText {
    int32_t code;
    Field field;
};

// Scans the rows in order and stops at the first equal code. Row order does not affect the result
// as long as codes are unique; a second row with the same code would never be reached.
std::string byCode(int32_t code, std::initializer_list<CodeText> rows) {
    for (const CodeText& r : rows)
        if (r.code == code) return text(r.field);
    return unknown();
}

// Rows tested from the top: the first bound the value reaches gives the word.
struct Threshold {
    // The lowest value that earns the word, inclusive. It is 64 bits wide so that MoraleToText can
    // pass its wide average without narrowing; 32-bit callers are widened without loss.
    int64_t bound;
    const char* word;
};
// Rows must be given with the highest bound first, because the scan returns at the first bound
// reached. Were a low bound listed early, it would swallow the values meant for the rows after it.
// A value under the last bound, negative ones included, gives the below word.
std::string byThreshold(int64_t value, std::initializer_list<Threshold> rows, const char* below) {
    for (const Threshold& r : rows)
        if (value >= r.bound) return r.word;
    return below;
}

// Decides the word order in TurnToDateText only. ColonialStatusText tests a different pair of
// language numbers, so the two conditions cannot be merged.
bool languageWithTurnFirst() {
    const int32_t l = Settings().Language;
    return l == 1 || l == 3;
}

}  // namespace

// The order in which FamiliesToText lists families, which is not numeric: 54 to 57 come before 52
// and 53, and 98 directly follows 91. The size is fixed at 52, so taking out an entry without
// lowering it would fill the tail with 0 and list family 0 twice.
const int32_t FamilyDisplayOrder[52] = {
    0,  11, 12, 21,  22, 23,  31,  32,  33,  34,  41,  42,  51,  54,  55,  56, 57, 52,
    53, 61, 62, 63,  64, 65,  66,  71,  72,  73,  74,  75,  76,  91,  98,  92, 93, 94,
    96, 97, 99, 100, 95, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};

// The states are sparse: 1, 2 and 3 have no case and end in the default along with anything below
// 0 or above 7.
std::string DiploRequestStateToText(int32_t state) {
    switch (state) {
        case 0:
            return Localize("strDiploRequestNew");
        case 4:
            return Localize("strDiploRequestAnsweredYes");
        case 5:
            return Localize("strDiploRequestAnsweredNo");
        case 6:
            return Localize("strDiploTreatyInEffect");
        case 7:
            return Localize("strDiploRequestNotAnswered");
        default:
            return unknown();
    }
}

// Levels run from 0 for strAvailNone to 6 for strAvailPlentiful. The position in the list is the
// level, so a new key in the middle would shift the words of all levels after it.
std::string AvailabilityToText(int32_t level) {
    return localizedByIndex(
        level, {"strAvailNone", "strAvailVeryLow", "strAvailLow", "strAvailAverage", "strAvailHigh",
                "strAvailVeryHigh", "strAvailPlentyful"});
}

// Unlike its neighbours, this returns fixed words that do not pass through the localisation,
// except for the fallback.
std::string MessageCategoryName(int32_t category) {
    static const char* const words[] = {"Event",   "Battle", "Move",     "Production",
                                        "Control", "System", "Economic", "Diplomacy"};
    // The 8 must match the number of words above. It is written out by hand, so adding a category
    // means changing both.
    if (category < 0 || category >= 8) return unknown();
    return words[category];
}

// Lists the non-zero assets, separated by commas, in the order of the rows table. With Money 3 and
// Steel 1 and no markers, the result is "3 ", the strMoneys text, ", 1 " and the strSteel text. If
// all fields are zero the result is empty.
std::string AssetsToText(const TAssets& a, bool markers, bool coloured) {
    // Both stay empty unless markers is set, so coloured has no effect on its own.
    std::string before, after;
    if (markers && coloured) {
        // The opening tag goes before the number and the tooltip tag right after it, which leaves
        // the joining text and the asset name outside the pair.
        before = "@color=" + Localize("$colAlmondGreen2") + "@";
        after = ToolTipColorTag();
    } else if (markers) {
        // Without colour only the leading mark is written; nothing follows the number.
        before = "@";
    }
    struct Row {
        // A pointer to member, so that one loop can read whichever TAssets field the row names. A
        // new asset needs only a new row.
        int32_t TAssets::*value;
        Field singular;
        Field plural;
        // A plain space for all rows but Inflation, whose " % " makes a value of 5 read "5 % "
        // followed by the strPriceVar text.
        const char* join;  // between the number and the name
    };
    using L = TLocStrings;
    static const Row rows[] = {
        {&TAssets::Money, L::strMoney, L::strMoneys, " "},
        {&TAssets::Capital, L::strCapital, L::strCapitals, " "},
        {&TAssets::Officer, L::strOfficer, L::strOfficers, " "},
        {&TAssets::Conscript, L::strConscript, L::strConscripts, " "},
        {&TAssets::WarSupply, L::strWSU, L::strWSUs, " "},
        {&TAssets::Steel, L::strSteel, L::strSteels, " "},
        {&TAssets::Coal, L::strCoal, L::strCoals, " "},
        {&TAssets::Goods, L::strGoods, L::strGoods, " "},
        {&TAssets::Minerals, L::strMineral, L::strMinerals, " "},
        {&TAssets::Rare, L::strRare, L::strRares, " "},
        {&TAssets::Oil, L::strOil, L::strOils, " "},
        {&TAssets::Supply, L::strSupplyAsset, L::strSuppliesAsset, " "},
        {&TAssets::Ammo, L::strAmmoAsset, L::strAmmosAsset, " "},
        {&TAssets::Power, L::strPowerAsset, L::strPowersAsset, " "},
        {&TAssets::Morale, L::strMorale, L::strMorale, " "},
        {&TAssets::VP, L::strVicPoint, L::strVicPoints, " "},
        {&TAssets::Inflation, L::strPriceVar, L::strPriceVar, " % "},
        {&TAssets::RiverPool, L::strRiverPool, L::strRiverPool, " "},
        {&TAssets::RailPool, L::strRailPool, L::strRailPool, " "},
        {&TAssets::Diplomat, L::strDiplomat, L::strDiplomats, " "},
        {&TAssets::EngagementPts, L::strEngagementPt, L::strEngagementPts, " "},
    };
    std::string out;
    for (const Row& r : rows) {
        const int32_t v = a.*(r.value);
        if (v == 0) continue;
        // The separator is added before an entry rather than after it, so skipped zero rows leave
        // no stray commas at either end.
        if (!out.empty()) out += ", ";
        // Only exactly 1 takes the singular; -1 takes the plural, like any other negative amount.
        out += before + std::to_string(v) + after + r.join + text(v == 1 ? r.singular : r.plural);
    }
    return out;
}

// Zero means the thing is already in effect and gives no number at all. One has its own branch for
// the singular day word. Negative counts are not caught and would appear with their sign and the
// plural word.
std::string DaysRemainingToText(int32_t days) {
    const TLocStrings& s = LocStrings();
    if (days == 0) return s[TLocStrings::strIsActive];
    if (days == 1) return "1 " + s[TLocStrings::strDay] + " " + s[TLocStrings::strRemain];
    return std::to_string(days) + " " + s[TLocStrings::strDays] + " " + s[TLocStrings::strRemain];
}

std::string OwnerKindToText(int32_t) {
    return unknown();
}

// Types 0 to 6 by position. Several of these fields also serve as family names in FamilyToText, so
// changing such a text alters both displays.
std::string ModelTypeToText(int32_t modelType) {
    using L = TLocStrings;
    return byIndex(modelType,
                   {L::strRegularType, L::strIrregularType, L::strMiliciaType, L::strCavalryType,
                    L::strArtilleryType, L::strSupplyType, L::strShipType});
}

// Types 0 to 13 by position. The list follows the numbering, not the kinds: strMoveLitHorse is 11,
// well apart from the other horse types at 4 and 5. Sorting it for neatness would give wrong
// words.
std::string MoveTypeToText(int32_t moveType) {
    using L = TLocStrings;
    return byIndex(moveType,
                   {L::strMoveSkirm, L::strMoveLitFoot, L::strMoveMedFoot, L::strMoveHvyFoot,
                    L::strMoveMedHorse, L::strMoveHvyHorse, L::strMoveWheeled, L::strMoveOcean,
                    L::strMoveShallow, L::strMoveAllWater, L::strMoveCoastalWater,
                    L::strMoveLitHorse, L::strRailBound, L::strTracked});
}

// A speed of 79 misses the bound of 80 and gives "Slow"; 24 gives "Static"; 0 and below give
// "Immobile".
std::string SpeedToText(int32_t speed) {
    return byThreshold(speed,
                       {{120, "Fastest"},
                        {100, " Fast"},
                        {80, "Average"},
                        {60, "Slow"},
                        {40, "Slowest"},
                        {25, "Crawling"},
                        {1, "Static"}},
                       "Immobile");
}

// Takes a move type, not a passability. MoveTypeToPassability converts it first, and its result
// must lie in 0 to 3 to pick one of the four keys.
std::string PassabilityToText(int32_t moveType) {
    return localizedByIndex(MoveTypeToPassability(moveType),
                            {"strPassNimble", "strPassAverage", "strPassPoor", "strPassShip"});
}

// Bounds are inclusive, so 18 to 23 are "Good" and 24 is already "Superior". Values of 3 or less
// give "Nonexistent".
std::string CombatValueToText(int32_t value) {
    return byThreshold(
        value,
        {{30, "Deadly"}, {24, "Superior"}, {18, "Good"}, {12, "Average"}, {8, "Low"}, {4, "Weak"}},
        "Nonexistent");
}

// Has its own loop because byThreshold takes whole numbers, and a conversion would lose the
// fraction and have no defined result for NaN.
std::string SupplyLevelToText(double level) {
    // Compared as a real: 5.5 is still "Plentiful"; NaN falls through.
    static const std::pair<double, const char*> rows[] = {
        {6, "Full"}, {5, "Plentiful"}, {4, "Abundant"}, {3, "Good"}, {2, "Average"}, {1, "Low"}};
    for (const auto& [bound, word] : rows)
        if (level >= bound) return word;
    // Reached by levels under 1, so a small remainder such as 0.5 still reads as depleted.
    return "Depleted";
}

// The bounds skip 4, so 3 and 4 both give "Good". The words also sit on other numbers than in
// SupplyLevelToText: 5 is "Abundant" here but "Plentiful" there.
std::string AmmoLevelToText(int32_t level) {
    return byThreshold(level,
                       {{6, "Plentiful"}, {5, "Abundant"}, {3, "Good"}, {2, "Average"}, {1, "Low"}},
                       "Depleted");
}

// "Full" needs the whole 100; 99 already drops to "Healthy".
std::string HealthToText(int32_t health) {
    return byThreshold(health,
                       {{100, "Full"}, {80, "Healthy"}, {60, "Average"}, {40, "Poor"}, {20, "Low"}},
                       "Depleted");
}

// The third input weighs ten times as much as each of the others before the sum is divided by 3.
// For 60, 50 and 7 the sum is 180 and the average 60, which gives "High". The division drops the
// fraction, so a sum of 299 gives 99 and stays at "Ironwill".
std::string MoraleToText(int32_t a, int32_t b, int32_t c) {
    // In 64 bits: three large inputs must not wrap into another word.
    const int64_t m = (static_cast<int64_t>(a) + b + 10 * static_cast<int64_t>(c)) / 3;
    return byThreshold(m,
                       {{100, "Unfaltering"},
                        {90, "Ironwill"},
                        {80, "Superior"},
                        {70, "High"},
                        {55, "High"},
                        {45, "Average"},
                        {30, "Low"},
                        {15, "Very Low"}},
                       "Routed");
}

std::string PostureToText(int32_t posture) {
    using L = TLocStrings;
    return byIndex(posture, {L::strPostureAssault, L::strPostureAgressive, L::strPostureDefensive,
                             L::strPosturePassive});
}

// The same rule number picks from one of two parallel lists, depending on the stance.
std::string RulesOfEngagementToText(bool offensive, int32_t rule) {
    using L = TLocStrings;
    static const Field off[] = {L::strROEOff1, L::strROEOff2, L::strROEOff3, L::strROEOff4};
    static const Field def[] = {L::strROEDef1, L::strROEDef2, L::strROEDef3, L::strROEDef4};
    // Anything outside 0 to 2, negative numbers included, becomes the fourth entry. This keeps the
    // index inside both arrays, and it means this function does not answer with the unknown text.
    const int32_t i = rule >= 0 && rule <= 2 ? rule : 3;
    return text(offensive ? off[i] : def[i]);
}

// The language decides whether the turn name or the year leads; the separator stays between them
// either way. With comma set, a language other than 1 and 3 gives the year, ", " and the turn
// name.
std::string TurnToDateText(int32_t turn, bool comma) {
    const std::string sep = comma ? ", " : " ";
    if (languageWithTurnFirst()) return TurnName(turn) + sep + TurnYear(turn);
    return TurnYear(turn) + sep + TurnName(turn);
}

std::string CivLevelToText(int32_t level) {
    using L = TLocStrings;
    return byIndex(level, {L::strCivLevelWild, L::strCivLevelCleared, L::strCivLevelCivilized,
                           L::strCivLevelCivRoad});
}

// Maps a raw development figure to the words CivLevelToText uses, with bounds taken from the
// settings. They are tested from the top, so they need to fall from devLvlCivilized through
// devLvlDeveloped to devLvlCleared. The names do not pair up: reaching devLvlCivilized gives
// strCivLevelCivRoad, and reaching devLvlDeveloped gives strCivLevelCivilized.
std::string DevelopmentToText(int32_t development) {
    const TSettings& set = Settings();
    const TLocStrings& s = LocStrings();
    if (development >= set.devLvlCivilized) return s[TLocStrings::strCivLevelCivRoad];
    if (development >= set.devLvlDeveloped) return s[TLocStrings::strCivLevelCivilized];
    if (development >= set.devLvlCleared) return s[TLocStrings::strCivLevelCleared];
    return s[TLocStrings::strCivLevelWild];
}

// Statuses run from -3 to 6, and adding 3 turns them into list positions. Status 2 becomes
// position 5, strColTypeColony; status 0 becomes position 3, strColTypeInfluenced.
std::string ColonialTypeToText(int32_t status) {
    using L = TLocStrings;
    return byIndex(status + 3, {L::strColTypeUnknown, L::strColTypeWild, L::strColTypeUnclaimed,
                                L::strColTypeInfluenced, L::strColTypeProtectorat,
                                L::strColTypeColony, L::strColTypeVassal, L::strColTypeDominion,
                                L::strColTypeOtherNonNat, L::strColTypeNational});
}

// Joins the prefix, the status name and an adjective in the word order of the language. The caller
// supplies both forms of the adjective.
std::string ColonialStatusText(const std::string& prefix, int32_t status,
                               const std::string& feminineAdjective,
                               const std::string& masculineAdjective) {
    const int32_t l = Settings().Language;
    // In languages 1 and 2 the adjective follows the noun and must agree with it. Status 2, the
    // colony, takes the feminine form and the others the masculine.
    if (l == 1 || l == 2)
        return prefix + ": " + ColonialTypeToText(status) + " " +
               (status == 2 ? feminineAdjective : masculineAdjective);
    // Elsewhere the adjective comes first and the masculine argument serves for all statuses; the
    // feminine one is ignored.
    return prefix + ": " + masculineAdjective + " " + ColonialTypeToText(status);
}

// Codes 131 and 132 are the destroyed forms of 3 and 4, each 128 higher. They have rows of their
// own, so the code must be passed in whole, without stripping that offset.
std::string TransportNetworkToText(int32_t network) {
    using L = TLocStrings;
    return byCode(network, {{0, L::strNoNetwork},
                            {1, L::strTrack},
                            {2, L::strRoad},
                            {3, L::strRailRoad},
                            {4, L::strDRailRoad},
                            {5, L::strMajorRoad},
                            {131, L::strRailRoadDestroy},
                            {132, L::strDRailRoadDestroy}});
}

// Several codes share a text: 21 and 193 both give strRegularType, and 74 and 196 both give
// strFamService. The text therefore cannot be turned back into a code. The three codes from 10000
// up name whole groups: land, naval and air.
std::string FamilyToText(int32_t family) {
    using L = TLocStrings;
    return byCode(family, {{0, L::strFamLeader},
                           {11, L::strFamGHQ},
                           {12, L::strFamHQDiv},
                           {21, L::strRegularType},
                           {22, L::strFamEliteInf},
                           {23, L::strFamLineInfantry},
                           {31, L::strFamIrregular},
                           {32, L::strFamLightInf},
                           {33, L::strFamSkirmisher},
                           {34, L::strFamRaider},
                           {41, L::strMiliciaType},
                           {42, L::strFamMilitia},
                           {51, L::strCavalryType},
                           {52, L::strFamCavalry},
                           {53, L::strFamHvyCavalry},
                           {54, L::strFamLightVehicle},
                           {55, L::strFamMedVehicle},
                           {56, L::strFamHvyVehicle},
                           {57, L::strFamSHvyVehicle},
                           {61, L::strArtilleryType},
                           {62, L::strFamLightArtillery},
                           {63, L::strFamMedArtillery},
                           {64, L::strFamHvyArtillery},
                           {65, L::strFamSHvyArtillery},
                           {66, L::strFamArmoredTrain},
                           {71, L::strFamSupport},
                           {72, L::strFamSupply},
                           {73, L::strFamGoods},
                           {74, L::strFamService},
                           {75, L::strFamEngineer},
                           {76, L::strFamNavalEng},
                           {91, L::strShipType},
                           {92, L::strFamHvyWarship},
                           {93, L::strFamLightWarship},
                           {94, L::strFamRaiderShip},
                           {95, L::strFamTransportShip},
                           {96, L::strFamHvyCoastalShip},
                           {97, L::strFamLitCoastalShip},
                           {98, L::strFamCarrierShip},
                           {99, L::strFamSubmarine},
                           {100, L::strFamSubTransport},
                           {112, L::strFamAirRecon},
                           {113, L::strFamAirFighter},
                           {114, L::strFamAirFightBomb},
                           {115, L::strFamAirNightFighter},
                           {116, L::strFamAirDiveBomber},
                           {117, L::strFamAirNavBomber},
                           {118, L::strFamAirLevelBomber},
                           {119, L::strFamAirStratBomber},
                           {120, L::strFamAirNukeBomber},
                           {121, L::strFamAirTransport},
                           {193, L::strRegularType},
                           {194, L::strCavalryType},
                           {195, L::strArtilleryType},
                           {196, L::strFamService},
                           {197, L::strShipType},
                           {198, L::strIsNavLdr},
                           {199, L::strFamNone},
                           {10000, L::strFamAllLand},
                           {11000, L::strFamAllNaval},
                           {12000, L::strFamAllAir}});
}

std::string FamiliesToText(const TFamilySet& families) {
    std::string out;
    // Walks the display table instead of the set, so the names come out in display order and a
    // code missing from the table is not shown. With 52 and 54 set, the name of 54 comes first.
    for (int32_t code : FamilyDisplayOrder)
        if (families.test(static_cast<size_t>(code))) out += FamilyToText(code) + ", ";
    // Cuts the last ", ". The size test keeps an empty set from wrapping the unsigned subtraction
    // round to a huge length.
    if (out.size() >= 2) out.resize(out.size() - 2);
    return out;
}

// Codes come in blocks, 0 to 17, 30 to 37, 50 to 64 and 100 to 115. Numbers in the gaps between
// them, such as 18, give the unknown text.
std::string StructureFamilyToText(int32_t family) {
    using L = TLocStrings;
    return byCode(family, {{0, L::strStructFamCereal},
                           {1, L::strStructFamRice},
                           {2, L::strStructFamVineyard},
                           {3, L::strStructFamFish},
                           {4, L::strStructFamCotton},
                           {5, L::strStructFamRubber},
                           {6, L::strStructFamSugar},
                           {7, L::strStructFamTobbaco},
                           {8, L::strStructFamCoffee},
                           {9, L::strStructFamTropicalFruit},
                           {10, L::strStructFamTea},
                           {11, L::strStructFamSilk},
                           {12, L::strStructFamOpium},
                           {13, L::strStructFamCattle},
                           {14, L::strStructFamWool},
                           {15, L::strStructFamWood},
                           {16, L::strStructFamFruits},
                           {17, L::strStructFamRum},
                           {30, L::strStructFamIron},
                           {31, L::strStructFamCoal},
                           {32, L::strStructFamMinerals},
                           {33, L::strStructFamNitrates},
                           {34, L::strStructFamGold},
                           {35, L::strStructFamGems},
                           {36, L::strStructFamDyes},
                           {37, L::strStructFamOil},
                           {50, L::strStructFamSteel},
                           {51, L::strStructFamTextile},
                           {52, L::strStructFamChemical},
                           {53, L::strStructFamElectrical},
                           {54, L::strStructFamMechanical},
                           {55, L::strStructFamAutomobile},
                           {56, L::strStructFamAirplane},
                           {57, L::strStructFamShipbuilding},
                           {58, L::strStructFamArms},
                           {59, L::strStructFamAmmo},
                           {60, L::strStructFamGoods},
                           {61, L::strStructFamLuxury},
                           {62, L::strStructFamMilitaryGear},
                           {63, L::strStructFamFurniture},
                           {64, L::strStructFamCannedFood},
                           {100, L::strStructFamHarbor},
                           {101, L::strStructFamVarious},
                           {102, L::strStructFamCity},
                           {103, L::strStructFamFort},
                           {104, L::strStructFamColonialMinor},
                           {105, L::strStructFamColonialMajor},
                           {106, L::strStructFamColonialFort},
                           {107, L::strStructFamDepot},
                           {108, L::strStructFamRailroad},
                           {109, L::strStructFamCollectionPoint},
                           {110, L::strStructFamAcedemy},
                           {111, L::strStructFamHarborUpg},
                           {112, L::strStructFamFortUpg},
                           {113, L::strStructFamDepotUpg},
                           {114, L::strStructFamLandAcademy},
                           {115, L::strStructFamNavalAcademy}});
}

// Filters are numbered from 501, so 503 becomes position 2, strFilLowSupply. The eleven entries
// cover 501 to 511.
std::string UnitFilterToText(int32_t filter) {
    using L = TLocStrings;
    return byIndex(filter - 501, {L::strFilLand, L::strFilNaval, L::strFilLowSupply,
                                  L::strFilLowAmmo, L::strFilLowHealth, L::strFilLowCohesion,
                                  L::strFilCPPenalty, L::strFilInCommandChain, L::strFilIndependent,
                                  L::strFilUnfixed, L::strFilFixed});
}

// Code 4 has no case and falls to the default, as do numbers outside 0 to 7.
std::string ApplianceToText(int32_t target) {
    switch (target) {
        case 0:
            return Localize("strabiApplySelf");
        case 1:
            return Localize("strabiApplyUnit");
        case 2:
            return Localize("strabiApplyGroup");
        case 3:
            return Localize("strabiApplyLeader");
        case 5:
            return Localize("strabiApplyAllTheaterIfCIC");
        case 6:
            return Localize("strabiApplyStackIfGHQ");
        case 7:
            return Localize("strabiApplyStackIfHQ");
        default:
            return unknown();
    }
}
