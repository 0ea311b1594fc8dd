// The key tables: unique keys, the pairs of keys that feed one setting, and
// the defaults of a fresh store checked against values written down here by
// hand, one sample of every kind from every family.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// The value a row's field holds, written as the key tables write defaults:
// flags 1/0, integers in decimal, colours as r|g|b|a (lowest byte first);
// empty for a step row.
std::string valueText(const TSettings& s, const TSettingKey& row) {
    // One overload stands for each type a row's field can have. std::visit does not compile if one
    // is missing, so a new field type has to be given its text form here.
    struct Visitor {
        const TSettings& s;
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool TSettings::*m) const { return s.*m ? "1" : "0"; }
        std::string operator()(int32_t TSettings::*m) const { return std::to_string(s.*m); }
        std::string operator()(uint16_t TSettings::*m) const { return std::to_string(s.*m); }
        std::string operator()(std::string TSettings::*m) const { return s.*m; }
        std::string operator()(uint32_t TSettings::*m) const {
            // The lowest byte is red and the highest is alpha: 0x9632FA32 comes out as
            // "50|250|50|150". The last shift needs no mask because only eight bits are left.
            const uint32_t v = s.*m;
            return std::to_string(v & 0xFF) + "|" + std::to_string((v >> 8) & 0xFF) + "|" +
                   std::to_string((v >> 16) & 0xFF) + "|" + std::to_string(v >> 24);
        }
    };
    return std::visit(Visitor{s}, row.Field);
}

// Step rows have a place in the reading order but no setting of their own, so the searches and
// comparisons below pass over them.
bool isStep(const TSettingKey& row) {
    return row.Kind == TSettingKind::Step;
}

// Key rows by their exact key (step rows carry their step's name instead).
int rowIndex(const std::string& key) {
    const auto& rows = SettingKeys();
    // The comparison respects letter case, and the index is the row's place in the whole table
    // with step rows counted, so that keys and steps can be compared by position.
    for (size_t i = 0; i < rows.size(); ++i)
        if (!isStep(rows[i]) && rows[i].Key == key) return int(i);
    return -1;
}

const TSettingKey* findRow(const std::string& key) {
    const int i = rowIndex(key);
    // Null means that no row has this key; callers assert on it before they read the row.
    return i < 0 ? nullptr : &SettingKeys()[i];
}

// Returns every position rather than the first, so that a step entered twice is noticed as well as
// one left out.
std::vector<int> stepIndexes(TSettingStep step) {
    std::vector<int> at;
    const auto& rows = SettingKeys();
    for (size_t i = 0; i < rows.size(); ++i)
        if (isStep(rows[i]) && rows[i].Step == step) at.push_back(int(i));
    return at;
}

// Loads one option file into a fresh store, logs captured.
struct OneFileLoad {
    // Members are built in the order they are declared, so the store is fresh and the log is being
    // captured before the constructor body loads the file. Keep them in this order.
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;

    explicit OneFileLoad(const std::string& lines) {
        tmp.write("Settings/t.opt", lines);
        // The folder name is appended without a separator, so the path of the temporary folder has
        // to end with one.
        USettings::LoadSettings(tmp.path() + "Settings");
    }
    // Every key whose value differs from a fresh store's.
    static std::map<std::string, std::string> changed() {
        // Compares the global store with a newly built one, key by key. A setting fed by two keys
        // would appear under both of them, because each row reads the same field.
        const TSettings fresh;
        std::map<std::string, std::string> out;
        for (const TSettingKey& row : SettingKeys())
            if (!isStep(row) && valueText(Settings(), row) != valueText(fresh, row))
                out[row.Key] = valueText(Settings(), row);
        return out;
    }
};

}  // namespace

// Two keys that differ only in letter case count as a clash. The map goes from the upper-case form
// to the spelling first met, so a failure can name both rows.
TEST(SettingKeys, NoTwoRowsShareAKeyWithoutRegardToCase) {
    std::map<std::string, std::string> seen;
    std::vector<std::string> clashes;
    for (const TSettingKey& row : SettingKeys()) {
        if (isStep(row)) continue;
        // A null or empty key ends the test here, before the key is converted to upper case below.
        ASSERT_NE(row.Key, nullptr);
        ASSERT_NE(row.Key[0], '\0');
        // emplace leaves an existing entry alone, so on a clash the iterator still points at the
        // earlier spelling.
        auto [it, fresh] = seen.emplace(plat::asciiUpper(row.Key), row.Key);
        if (!fresh) clashes.push_back(it->second + " / " + row.Key);
    }
    EXPECT_TRUE(clashes.empty()) << ::testing::PrintToString(clashes);
}

// Two keys may share a setting only if they are listed here. A new alias needs a line in this
// list, with its two keys in table order.
TEST(SettingKeys, EachFieldIsFedByOneKeyExceptTheKnownPairs) {
    // Every pair: the key read first, the key read later (which wins when a
    // file holds both), and the key that names the field.
    struct Pair {
        const char* first;
        const char* later;
        const char* field;
    };
    const Pair pairs[] = {
        {"RandomGenerals", "rulRandomGenerals", "rulRandomGenerals"},
        {"ForeignEntry", "rulForeignEntry", "rulForeignEntry"},
        {"RemoveDivHQ", "rulCombi", "rulCombi"},
        {"ActivationLevel", "rulActivationLevel", "ActivationLevel"},
        {"LimitMapScen", "LimitMapScn", "LimitMapScen"},
        {"Winterized", "WeatherResistance1", "WeatherResistance1"},
        {"Tropicalized", "WeatherResistance2", "WeatherResistance2"},
        {"Desert_Trained", "WeatherResistance3", "WeatherResistance3"},
    };
    // In several pairs one of the two keys also names the field, as LimitMapScen does. That row is
    // then compared with itself, and the other comparison does the work.
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.later);
        const TSettingKey* first = findRow(p.first);
        const TSettingKey* later = findRow(p.later);
        const TSettingKey* field = findRow(p.field);
        // All three rows must exist before their fields are read through the pointers.
        ASSERT_TRUE(first && later && field);
        // Fields are equal only when they hold the same type of member pointer and point to the
        // same member.
        EXPECT_TRUE(first->Field == field->Field);
        EXPECT_TRUE(later->Field == field->Field);
        // Position in the table decides which key wins, so swapping the two rows would change the
        // outcome for a file that holds both.
        EXPECT_LT(rowIndex(p.first), rowIndex(p.later));
    }

    // No other field is reached by two rows (a second-key row pointing at the
    // wrong field would silently overwrite another setting).
    const auto& rows = SettingKeys();
    // Each pair of rows is visited once, with j above i. Only row i is tested for being a step: a
    // step in row j holds no member pointer and so cannot equal a setting's field.
    std::vector<std::string> shared;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (!isStep(rows[i]) && rows[i].Field == rows[j].Field)
                shared.push_back(std::string(rows[i].Key) + " / " + rows[j].Key);
    // Two keys on one field add a single entry, while a third key on the same field would add two
    // more. The total therefore matches the list only if nothing else is shared.
    EXPECT_EQ(shared.size(), std::size(pairs)) << ::testing::PrintToString(shared);
}

// Rows per table file, counted by expanding each row to "+1".
#define ORB_SETTING(kind, field, def) +1
// The parameters go unused, since only the presence of a row matters. Each form that declares a
// key has to add one, or its rows would be missing from the totals.
#define ORB_SETTING_F(field, def, fallback) +1
#define ORB_SETTING_KEY(key, kind, field, fallback) +1
// Expands to nothing, so steps do not enter the counts.
#define ORB_SETTING_STEP(step)
// The included table becomes the rest of the initialiser: three rows would give 0 +1 +1 +1, which
// is 3. The semicolon after the include closes the statement, so a table may contain nothing but
// these macros and comments.
constexpr int kProgramRows = 0
#include "settings/keys/ProgramKeys.inc"
    ;
constexpr int kInterfaceRows = 0
#include "settings/keys/InterfaceKeys.inc"
    ;
constexpr int kPictureRows = 0
#include "settings/keys/PictureKeys.inc"
    ;
constexpr int kRuleRows = 0
#include "settings/keys/RuleKeys.inc"
    ;
constexpr int kCombatRows = 0
#include "settings/keys/CombatKeys.inc"
    ;
constexpr int kAirRows = 0
#include "settings/keys/AirKeys.inc"
    ;
constexpr int kPopulationRows = 0
#include "settings/keys/PopulationKeys.inc"
    ;
#undef ORB_SETTING
#undef ORB_SETTING_F
#undef ORB_SETTING_KEY
#undef ORB_SETTING_STEP

// The totals come from the table files directly, not from SettingKeys(). Whoever adds or removes a
// key must change the number of its family here.
TEST(SettingKeys, EveryRowOfEachFamilyTableIsDeclared) {
    // Every key of each family (indexed families excluded, second keys
    // included): a lost or doubled row changes the count.
    EXPECT_EQ(kProgramRows, 119);
    EXPECT_EQ(kInterfaceRows, 196);
    EXPECT_EQ(kPictureRows, 129);
    EXPECT_EQ(kRuleRows, 147);
    EXPECT_EQ(kCombatRows, 198);
    EXPECT_EQ(kAirRows, 140);
    EXPECT_EQ(kPopulationRows, 199);
}

// The values are typed in by hand instead of being taken from the tables, so an accidental edit of
// a default makes the two disagree.
TEST(SettingKeys, FreshStoreHoldsTheDefaultsOfEveryKind) {
    struct Expect {
        const char* key;
        TSettingKind kind;
        const char* value;
        // Compared for rows of kind IntFallback only; the others leave it at 0. INT32_MIN is the
        // marker for no value.
        int32_t fallback = 0;
    };
    using K = TSettingKind;
    // For IntFallback rows the third entry is the default and the fourth is what a bad value
    // stores. inoMusicVolume, for example, starts at 70 but falls back to 0.
    const Expect table[] = {
        // Interface
        {"inoAirModule", K::Flag, "0"},
        {"inoArmyOutlinerDefined", K::Flag, "1"},
        {"inoUseLargerMiniFlag", K::Flag, "1"},
        {"inoCSE_UnitBulletsStacked", K::Flag, "1"},
        {"inoMainFactionInBattleReport", K::Flag, "0"},
        {"inoHasORBComponents", K::Int, "1"},
        {"ino3DArmyShiftX", K::Int, "-999"},
        {"inoMaxShowDistStackWaypoint", K::Int, "10000"},
        {"inoCSE_GPNavIconOffsetY", K::Int, "120"},
        {"inoMAP_SupplyIndicOffsY", K::Int, "-15"},
        {"InoCombatGauge", K::Int, "1"},
        {"UIFilterAmerica", K::Int, "-1"},
        {"riHarbor", K::Int, "2"},
        {"riWaypoint", K::Int, "-1"},
        {"nato_FormedHQWithCav", K::Text, "symbol_DivCav.png"},
        {"inoCSE_SmthNotReceiveImg", K::Text, "Smth Not Receive.png"},
        {"inoCredits1", K::Text, "ORB"},
        {"inoCredits6", K::Text, "Publisher"},
        {"inoMusicVolume", K::IntFallback, "70", 0},
        // Pictures, colours, ledger
        {"gxSplAssetsNumsMax", K::Int, "80"},
        {"ledBookmarkNb", K::Int, "10"},
        {"ledGovernment", K::Int, "0"},
        {"ledpopulation", K::Int, "-1"},
        {"ledGameOptVal8", K::Int, "-1"},
        {"gxGrpPulseIndic", K::Text, "GrpInd_Pulse.png"},
        {"gxAsltGrpIndic", K::Text, "GrpInd_Assaut.png"},
        {"gxGrpNavInterceptIndic", K::Text, "GrpInd_NavIntercept.png"},
        {"colBorderLand", K::Colour, "50|250|50|150"},
        {"colDesert", K::Colour, "238|226|74|255"},
        {"colImpMount", K::Colour, "0|0|0|0"},
        {"colMarsh", K::Colour, "140|204|202|255"},
        {"colOvlSupVHigh", K::Colour, "120|170|90|200"},
        {"colToolTipNb", K::Colour, "255|129|45|255"},
        {"colTurn", K::Colour, "0|0|0|255"},
        {"colSOIFilterColorLow", K::ColourA125, "0|0|0|0"},
        {"colEco_CanBeBuild", K::ColourA125, "86|152|56|128"},
        {"colEco_CanBuildNoMoney", K::ColourA125, "199|181|56|128"},
        {"colSplashFont_R", K::IntFallback, "244", INT32_MIN},
        {"colSplashFont_B", K::IntFallback, "171", INT32_MIN},
        // Game-system rules, rulers, artificial intelligence
        {"FoWActivated", K::Flag, "1"},
        {"rulCombi", K::Flag, "1"},
        {"RemoveDivHQ", K::Flag, "1"},
        {"LimitMapScn", K::Flag, "0"},
        {"rulAutoInterceptNav", K::Flag, "1"},
        {"AIActivated", K::Flag, "1"},
        {"AllAI", K::Flag, "0"},
        {"aiRAR_ReconAndRaidActiveUnOrg", K::Flag, "1"},
        {"DelayedCommit", K::Int, "1"},
        {"RandomGenerals", K::Int, "0"},
        {"ForeignEntry", K::Int, "3"},
        {"AIDiffLevel", K::Int, "2"},
        {"rulerElectionFrequencyRuler", K::Int, "96"},
        {"aiMSG_CounterGroupMaxDistanceInPercTurn", K::Int, "200"},
        {"vicVPGainFromObjCoeff", K::Int, "100"},
        {"aiAutoTurn", K::Int, "0"},
        {"ActivationLevel", K::IntFallback, "1", INT32_MIN},
        {"rulActivationLevel", K::IntFallback, "1", INT32_MIN},
        {"rulRandomGenerals", K::IntFallback, "0", INT32_MIN},
        {"rulForeignEntry", K::IntFallback, "3", INT32_MIN},
        {"rulSupply", K::IntFallback, "2", INT32_MIN},
        {"rulRecoverHit", K::IntFallback, "2", INT32_MIN},
        {"twkMilitancyResetTo", K::IntFallback, "-1", INT32_MIN},
        {"rulProductionIndexes", K::Text, ""},
        {"Winterized", K::Text, ""},
        {"WeatherResistance2", K::Text, ""},
        // Combat, leaders, movement, weather
        {"cbtHitCoef", K::Int, "200"},
        {"cbtChargeTQModTrench", K::Int, "-2"},
        {"atrCityScapeMod", K::Int, "-144"},
        {"ldrCommandCap", K::Int, "999"},
        {"LdrSicknessThresold", K::Int, "500"},
        {"cltRetPenaltyPerNmySU", K::Int, "4"},
        {"terPercCostPercUseClear", K::Int, "50"},
        {"sieSurrenderModEndangered", K::Int, "-3"},
        {"weaLandVHarshDmgH", K::Int, "160"},
        {"cbtPowerFormulaFireDiv", K::IntMin1, "8"},
        {"cbtPowerFormulaAssaultDiv", K::IntMin1, "15"},
        {"cbtLdrPrisonerPerc", K::IntMin1, "20"},
        {"mdlAdvCbtDataSet", K::Flag, "0"},
        {"ldrDeathBySickness", K::Flag, "1"},
        {"weaAdvancedTerrains", K::Flag, "0"},
        // Air, experience, replacements, military economy
        {"expMaxLevel", K::Int, "1000"},
        {"rplCatInfMoney", K::Int, "5"},
        {"airTacBmbCohSpending", K::Int, "-5"},
        {"airCombatCohesionDogfight", K::Int, "-2"},
        {"air3rdNbMissionMinPerc", K::Int, "300"},
        {"resCohCostPerDay", K::Int, "-1"},
        {"milMilitaryUnitUpkeepGobalCoeffH", K::Int, "20"},
        {"milConscriptBaseFullWarProduction", K::Int, "350"},
        {"omwMinEvadeForRaider", K::Int, "4"},
        {"iceAvgCapitalStart", K::Int, "2000"},
        {"repAlwaysAllowCMN", K::Flag, "1"},
        {"redRestrictedFamilies", K::Flag, "0"},
        // Population, supply, development, economy, diplomacy
        {"devLvlCleared", K::Int, "26"},
        {"devLvlDeveloped", K::Int, "51"},
        {"devLvlCivilized", K::Int, "76"},
        {"popGR_PillageMod", K::Int, "-500"},
        {"PopBhv_MilitModRevoltH", K::Int, "-100"},
        {"PopBhV_RevoldDiceSidesSev", K::Int, "200"},
        {"stcCityMaxLevel", K::Int, "20"},
        {"supSSLNavBase", K::Int, "5000"},
        {"traDestRailRecov", K::Int, "-50"},
        {"comTariffPenNegateH", K::Int, "-50"},
        {"dipWSCoeffCapital", K::Int, "1000"},
        {"colSOIValDefault", K::Int, "-5"},
        {"colCPFracSpeedDecayDom", K::Int, "-4"},
        {"loyChangeByMartialLaw", K::IntFallback, "1", 1},
        {"popLoyaltyStratControl", K::IntFallback, "51", 51},
        {"popDefaultTagLoyalty", K::Text, "REB"},
        {"aseConscriptInDB", K::Flag, "1"},
        {"diMinorAsSubdued", K::Flag, "0"},
    };

    // A store built here holds nothing but defaults, whatever other tests have loaded into the
    // global one.
    const TSettings fresh;
    for (const Expect& e : table) {
        SCOPED_TRACE(e.key);
        const TSettingKey* row = findRow(e.key);
        // Stops at a key that is not in the table, because the checks below read the row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Kind, e.kind);
        // Defaults are compared as they are stored. colEco_CanBeBuild keeps an alpha of 128
        // although its kind limits a loaded alpha to 125, so the limit belongs to loading and not
        // to the default.
        EXPECT_EQ(valueText(fresh, *row), e.value);
        if (e.kind == K::IntFallback) {
            EXPECT_EQ(row->Fallback, e.fallback);
        }
    }
}

TEST(SettingKeys, RowKindsMatchTheirFieldTypes) {
    // A row whose kind does not match its field's type would be converted by
    // the wrong rule.
    for (const TSettingKey& row : SettingKeys()) {
        SCOPED_TRACE(row.Key);
        // The kinds with a field type of their own are listed, and everything else must be a
        // 32-bit integer. A new kind that stores another type needs its own case, or it fails in
        // the default branch.
        switch (row.Kind) {
            case TSettingKind::Flag:
                EXPECT_TRUE(std::holds_alternative<bool TSettings::*>(row.Field));
                break;
            case TSettingKind::Text:
                EXPECT_TRUE(std::holds_alternative<std::string TSettings::*>(row.Field));
                break;
            case TSettingKind::KeyCode:
                EXPECT_TRUE(std::holds_alternative<uint16_t TSettings::*>(row.Field));
                break;
            case TSettingKind::Colour:
            // Both colour kinds share one storage type; they differ in how a loaded alpha is
            // treated.
            case TSettingKind::ColourA125:
                EXPECT_TRUE(std::holds_alternative<uint32_t TSettings::*>(row.Field));
                break;
            case TSettingKind::Step:
                EXPECT_TRUE(std::holds_alternative<std::monostate>(row.Field));
                break;
            default:
                EXPECT_TRUE(std::holds_alternative<int32_t TSettings::*>(row.Field));
        }
    }
}

TEST(SettingKeys, FamilyStepsStandOnceWhereTheReadingOrderNeedsThem) {
    // Counting starts at 1, so value 0 of the enumeration is not expected in the table. Every
    // other step must appear exactly once: missing, its work would not be done, and doubled, it
    // would be done twice.
    for (int i = 1; i < SettingStepCount; ++i)
        EXPECT_EQ(stepIndexes(static_cast<TSettingStep>(i)).size(), 1u) << i;

    // The script options follow their count at once; the city levels are
    // read before stcCityMaxLevel of the same file; AutoTurnsLeft copies
    // aiAutoTurn once it is read; the music switch and the turn extension
    // follow the key they derive from.
    const auto scriptOptions = stepIndexes(TSettingStep::ScriptOptions);
    const auto cityPop = stepIndexes(TSettingStep::CityPop);
    const auto autoTurns = stepIndexes(TSettingStep::AutoTurnsLeft);
    const auto music = stepIndexes(TSettingStep::MusicEnabled);
    const auto turnExt = stepIndexes(TSettingStep::TurnExt);
    // Guards the [0] accesses below, as reading the first element of an empty vector is undefined.
    ASSERT_FALSE(scriptOptions.empty() || cityPop.empty() || autoTurns.empty() || music.empty() ||
                 turnExt.empty());
    // Plus one demands the very next row, so a key inserted between the two breaks the test. The
    // checks for the city levels and the automatic turns ask only for the right order and allow
    // rows in between.
    EXPECT_EQ(scriptOptions[0], rowIndex("inoMaxScriptOptions") + 1);
    EXPECT_LT(cityPop[0], rowIndex("stcCityMaxLevel"));
    EXPECT_GT(autoTurns[0], rowIndex("aiAutoTurn"));
    EXPECT_EQ(music[0], rowIndex("MusicDelay") + 1);
    EXPECT_EQ(turnExt[0], rowIndex("sysNFS") + 1);
}

// ---- Loading the keys of these tables ------------------------------------------

TEST(SettingKeys, AFileSettingOneKeyOfEachKindChangesExactlyThose) {
    // Each line exercises one conversion rule. The trailing remark after 12 is dropped, -3 is
    // raised to 1, and 1.5 is no integer and so stores the fallback. For a plain integer 1,5 is
    // just as unreadable and gives 0.
    OneFileLoad load(
        "inoTopBarGUI = 1\r\n"                   // flag
        "ino3DArmyShiftX = 12 // shift\r\n"      // integer
        "cbtLdrPrisonerPerc = -3\r\n"            // integer, at least 1
        "rulSupply = 1.5\r\n"                    // integer with fallback
        "gxGrpPulseIndic = GrpInd_Beat.png\r\n"  // text
        "colOcean = 1|2|3|4\r\n"                 // colour
        "colSOIFilterColorHigh = 9|8|7|200\r\n"  // colour, alpha at most 125
        "popDefaultTagLoyalty = ZZZ\r\n"
        "milConscriptBaseFullWarProduction = 1,5\r\n"
        "inoUnknownSwitch = 1\r\n"  // no such key
        "stcCityMaxLevelX = 3\r\n"  // a key must match as a whole
        "[Record]\r\n");
    // The two unknown keys are absent, and only the alpha of the second colour is cut, from 200 to
    // 125. The keys chosen here belong to no pair, so each change shows up once.
    const std::map<std::string, std::string> expected = {
        {"inoTopBarGUI", "1"},
        {"ino3DArmyShiftX", "12"},
        {"cbtLdrPrisonerPerc", "1"},
        {"rulSupply", "-2147483648"},
        {"gxGrpPulseIndic", "GrpInd_Beat.png"},
        {"colOcean", "1|2|3|4"},
        {"colSOIFilterColorHigh", "9|8|7|125"},
        {"popDefaultTagLoyalty", "ZZZ"},
        {"milConscriptBaseFullWarProduction", "0"},
    };
    // Comparing the whole map also catches a line that spills over into a setting it does not
    // name.
    EXPECT_EQ(OneFileLoad::changed(), expected);
    // Neither an unknown key nor an unreadable value is reported as a problem.
    EXPECT_TRUE(load.log.problems().empty()) << ::testing::PrintToString(load.log.problems());
    // Nine of the eleven key lines name a known setting. Lines whose value could not be read are
    // counted too, since their keys were found.
    EXPECT_TRUE(load.log.contains(" 9  settings loaded, out of  1  settings files."))
        << ::testing::PrintToString(load.log.lines());
}

// The text "x" is invalid for every kind tried here. What gets stored depends on the kind: 0 for a
// plain integer, a flag or each colour part, the fallback where the row has one, and at least 1
// for the kind with a minimum.
TEST(SettingKeys, BadValuesStoreTheKindsDefaultsAndFallbacks) {
    struct Case {
        const char* key;
        const char* expected;
    };
    // Expected values are those after loading, not the defaults: AIDiffLevel starts at 2 and ends
    // at 0, and cbtPowerFormulaAssaultDiv starts at 15 and ends at 1 because the 0 is raised.
    const Case cases[] = {
        {"inoMusicVolume", "0"},             // fallback 0, default 70
        {"colSplashFont_R", "-2147483648"},  // no-value marker
        {"loyChangeByMartialLaw", "1"},      // fallback equals the default
        {"popLoyaltyStratControl", "51"},
        {"rulRandomGenerals", "-2147483648"},
        {"RandomGenerals", "0"},  // the plain integer key of the same setting
        {"cbtPowerFormulaAssaultDiv", "1"},
        {"AIDiffLevel", "0"},
        {"AIActivated", "0"},  // "x" is not "1"
        {"colBorderLand", "0|0|0|0"},
        {"LogBatch", "-2147483648"},
        {"MusicDelayLong", "4000"},
        {"Language", "-2147483648"},
        {"ToolTipDelayInc", "0"},
        {"HostScaleDelay", "1"},
    };
    for (const Case& c : cases) {
        // Built anew for each key, so a value stored by one case cannot carry over into the next.
        OneFileLoad load(std::string(c.key) + " = x\r\n");
        const TSettingKey* row = findRow(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(valueText(Settings(), *row), c.expected) << c.key;
        EXPECT_TRUE(load.log.problems().empty()) << c.key;
    }
}

// The file lists the later key of each pair first. A loader that went through the file line by
// line would end with the other value, so these results show that the table sets the order.
TEST(SettingKeys, OfTwoKeysOfOneSettingTheLaterInTheTableWins) {
    // Whatever their order in the file, the later key of each pair wins.
    OneFileLoad both(
        "rulRandomGenerals = 2\r\nRandomGenerals = 1\r\n"
        "rulForeignEntry = 1\r\nForeignEntry = 2\r\n"
        "rulCombi = 1\r\nRemoveDivHQ = 0\r\n"
        "rulActivationLevel = 3\r\nActivationLevel = 2\r\n"
        "LimitMapScn = 0\r\nLimitMapScen = 1\r\n"
        "WeatherResistance1 = 4|5\r\nWinterized = 1|2\r\n"
        "WeatherResistance2 = 6\r\nTropicalized = 7\r\n"
        "WeatherResistance3 = 8\r\nDesert_Trained = 9\r\n");
    const TSettings& s = Settings();
    // rulRandomGenerals gives 2 and is read after RandomGenerals, whose 1 it overwrites although
    // that line stands lower in the file.
    EXPECT_EQ(s.rulRandomGenerals, 2);
    EXPECT_EQ(s.rulForeignEntry, 1);
    EXPECT_TRUE(s.rulCombi);
    EXPECT_EQ(s.ActivationLevel, 3);
    // LimitMapScn is the later row, so its 0 replaces the 1 of LimitMapScen, even though the
    // setting bears the name of the earlier key.
    EXPECT_FALSE(s.LimitMapScen);
    // Text settings keep the bar as an ordinary character; splitting the list is not part of
    // loading.
    EXPECT_EQ(s.WeatherResistance1, "4|5");
    EXPECT_EQ(s.WeatherResistance2, "6");
    EXPECT_EQ(s.WeatherResistance3, "8");
}

// The later key is missing from the file and must then leave the setting alone. If its row stored
// a default or a fallback anyway, the value read from the earlier key would be lost.
TEST(SettingKeys, TheEarlierKeyOfAPairAloneSetsTheSetting) {
    OneFileLoad first(
        "RandomGenerals = 3\r\nForeignEntry = 0\r\nRemoveDivHQ = 0\r\nActivationLevel = 0\r\n"
        "LimitMapScen = 1\r\nWinterized = 1|2\r\nTropicalized = 3\r\nDesert_Trained = 4\r\n");
    // The numbers and flags differ from their defaults, so an earlier key that had no effect would
    // be noticed: rulForeignEntry goes from 3 to 0, for instance, and ActivationLevel from 1 to 0.
    const TSettings& s = Settings();
    EXPECT_EQ(s.rulRandomGenerals, 3);
    EXPECT_EQ(s.rulForeignEntry, 0);
    // RemoveDivHQ is stored as it stands, without being inverted: 0 in the file turns rulCombi
    // off.
    EXPECT_FALSE(s.rulCombi);
    EXPECT_EQ(s.ActivationLevel, 0);
    EXPECT_TRUE(s.LimitMapScen);
    EXPECT_EQ(s.WeatherResistance1, "1|2");
    EXPECT_EQ(s.WeatherResistance2, "3");
    EXPECT_EQ(s.WeatherResistance3, "4");
}
