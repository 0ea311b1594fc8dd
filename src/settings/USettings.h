// The settings store: one process-wide record with one field per setting,
// each named as its key, filled once at start-up from the option files.
//
// Every key is declared once, as a row of a key table under keys/ (one
// file per family). The same rows declare the store's fields with their
// defaults and build the table that the loader, the checks and the options
// window walk, in the fixed order of the files below.
//
// Row forms:
//   ORB_SETTING(Kind, Field, Default)
//       key text = the field's name; Kind as below; Default a C++ literal of
//       the field's type (Flag: 0/1, integers, Text: "...", colours:
//       OrbRGBA(r, g, b, a)).
//   ORB_SETTING_F(Field, Default, Fallback)
//       an integer with fallback: a value that is not a whole number stores
//       Fallback (NoValue for the no-value marker).
//   ORB_SETTING_KEY("Key", Kind, Field, Fallback)
//       a second key feeding a field declared by an earlier row (table only;
//       it takes effect where it stands in the order). Also for keys whose
//       text is not a C++ name.
//   ORB_SETTING_STEP(Step)
//       the place in the reading order where the loader reads an indexed key
//       family or sets a derived value (TSettingStep below). Where a step
//       stands matters for three of them:
//         ScriptOptions  right after the row of inoMaxScriptOptions;
//         CityPop        before the row of stcCityMaxLevel;
//         AutoTurnsLeft  after the row of aiAutoTurn;
//       and MusicEnabled / TurnExt follow MusicDelay / sysNFS. A step row
//       stands in the key file of its family, where the family's keys are
//       described, exactly once (a test checks both).
//
// Every file that includes AllKeys.inc defines all four macros.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "foundation/OrbProcUtils.h"

enum class TSettingKind : uint8_t {
    Flag,         // on exactly for "1"
    Int,          // StrToIntSafe, quiet, default 0
    IntMin1,      // as Int, then raised to 1
    IntFallback,  // StrToIntChecked with the row's fallback
    KeyCode,      // as Int, then the low 16 bits
    Text,         // the value as read
    Colour,       // "r|g|b|a"
    ColourA125,   // as Colour, alpha capped at 125
    Step,         // not a key: a loader step (ORB_SETTING_STEP)
};

// Indexed families and derived values, read where their step row stands.
enum class TSettingStep : uint8_t {
    None,
    AIAffinity,     // "AIAffinity" 0..62 into AIAffinityTable (GlobVar)
    ScriptOptions,  // "inoScriptOption" 0..inoMaxScriptOptions-1
    CityPop,        // "CityPop" 1..stcCityMaxLevel
    PopMatrices,    // "PopBehaviorMatrix", "PopNeedsGoodsMatrix", "PopContentTaxMatrix"
    Roe,            // "roeRetreatWill", "roeRetreatChance", "roeCombatCoeffOwn/Opp" 0..7
    SpecOrder,      // "SpecOrder" 0..36 into SpecOrderSettings (GlobVar)
    MusicEnabled,   // MusicEnabled := MusicDelay <> 0
    TurnExt,        // TurnExt := HostExt while sysNFS is on
    AutoTurnsLeft,  // AutoTurnsLeft := aiAutoTurn
};
constexpr int SettingStepCount = 10;  // None included

using SettingType_Flag = bool;
using SettingType_Int = int32_t;
using SettingType_IntMin1 = int32_t;
using SettingType_IntFallback = int32_t;
using SettingType_KeyCode = uint16_t;
using SettingType_Text = std::string;
using SettingType_Colour = uint32_t;
using SettingType_ColourA125 = uint32_t;

// A colour: red in the lowest byte, then green, blue and alpha on top.
constexpr uint32_t OrbRGBA(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16) | ((a & 0xFF) << 24);
}

// Sizes of the indexed families.
constexpr int AIAffinityKeyCount = 63;  // "AIAffinity" 0..62
constexpr int PopBehaviorRows = 21, PopBehaviorColumns = 10;
constexpr int PopMatrixBlocks = 6, PopMatrixRows = 3, PopMatrixColumns = 6;
constexpr int RoeListCount = 8;
// Upper bounds for list lengths that an option file chooses: larger values
// are logged and cut, so a stray number cannot claim gigabytes.
constexpr int32_t MaxScriptOptions = 1000;
constexpr int32_t MaxCityPopLevel = 1000;

struct TSettings {
#define ORB_SETTING(kind, field, def) SettingType_##kind field = def;
#define ORB_SETTING_F(field, def, fallback) int32_t field = def;
#define ORB_SETTING_KEY(key, kind, field, fallback)
#define ORB_SETTING_STEP(step)
#include "settings/keys/AllKeys.inc"
#undef ORB_SETTING
#undef ORB_SETTING_F
#undef ORB_SETTING_KEY
#undef ORB_SETTING_STEP

    // Values the loader derives.
    bool MusicEnabled = true;
    int32_t AutoTurnsLeft = 0;

    // Indexed families (AIAffinityTable and SpecOrderSettings live in GlobVar).
    std::vector<bool> ScriptOptions;
    std::vector<int32_t> CityPopSettings;  // index 0 not used; empty until a key is met
    int32_t PopBehaviorMatrix[PopBehaviorRows][PopBehaviorColumns] = {};
    int32_t PopNeedsGoodsMatrix[PopMatrixBlocks][PopMatrixRows][PopMatrixColumns] = {};
    int32_t PopContentTaxMatrix[PopMatrixBlocks][PopMatrixRows][PopMatrixColumns] = {};
    std::vector<int32_t> RoeRetreatWill[RoeListCount];
    std::vector<int32_t> RoeRetreatChance[RoeListCount];
    std::vector<int32_t> RoeCombatCoeffOwn[RoeListCount];
    std::vector<int32_t> RoeCombatCoeffOpp[RoeListCount];

    // Display values of the start-up routine ("Display.opt").
    int32_t DisplayWidth = 0, DisplayHeight = 0;
    int32_t ScreenWidth = 0, ScreenHeight = 0;
    int32_t ScreenFrequency = -1;
    bool Windowed = false, Borderless = true, FullScreen = false, D3D9FullScreen = true;
    bool SoftwareCursor = true;

    // Opening and closing tags of the five weather records of the terrain
    // files, by weather index; the start-up routine names them from
    // weaAdvancedTerrains before the terrains load.
    std::string WeatherTagOpen[5] = {"{Fair}", "{Mud}", "{Snow}", "{HarshWeather}",
                                     "{VHarshWeather}"};
    std::string WeatherTagClose[5] = {"{/Fair}", "{/Mud}", "{/Snow}", "{/HarshWeather}",
                                      "{/VHarshWeather}"};
};

struct TSettingKey {
    const char* Key;  // the key text, or the step's name for a step row
    TSettingKind Kind;
    int32_t Fallback;
    std::variant<std::monostate, bool TSettings::*, int32_t TSettings::*, uint16_t TSettings::*,
                 std::string TSettings::*, uint32_t TSettings::*>
        Field;
    TSettingStep Step = TSettingStep::None;
};

// Every row, in the fixed reading order.
const std::vector<TSettingKey>& SettingKeys();
// The first key row whose key equals the text without regard to case; none
// for an unknown key (step rows are never found).
const TSettingKey* FindSettingKey(const std::string& key);

TSettings& Settings();

// The screen's current size as the start-up routine reads it. The front end
// installs its source; without one (background hosting, tests) the screen
// is the 1024 x 768 design size.
using TScreenSizeSource = void (*)(int32_t& width, int32_t& height);
void SetScreenSizeSource(TScreenSizeSource source);

namespace USettings {

// Reads every option file ("*.opt") of the folder and its sub-folders, in
// folder-listing order, into the store; later files override earlier ones
// key by key. The folder is given without a trailing separator.
void LoadSettings(const std::string& folder);

// Converts a value text by a row's kind, as the loader stores it.
void ApplySettingValue(const TSettingKey& row, const std::string& value, TSettings& s);
// The store's current value of a row as an option file writes it.
std::string SettingValueText(const TSettingKey& row, const TSettings& s);

// Writes the store's current value of one key back into an option file of
// the settings folder ("General.opt" or "Display.opt"), leaving every other
// line as it stands; the file is replaced through a temporary file and a
// rename. False (with a log line) for an unknown key or a failed write, in
// which case the old file stays intact.
bool WriteSetting(const std::string& optFileName, const std::string& key);
// The same for several keys in one pass: the file is read once and
// replaced once, every other line kept in its place, keys not in the file
// appended in the order given. Besides the table's keys it writes the
// script options' flags ("inoScriptOption" + k). False (logged) for an
// unknown key, before anything is written, or a failed write.
bool WriteSettings(const std::string& optFileName, const std::vector<std::string>& keys);

}  // namespace USettings

// Names the log files, empties the Logs folder, loads the settings and the
// display options; returns true.
bool InitLogsAndSettings();
// Its two halves, for a start-up that has more to read between them: the
// log files named (channels 0 to 3 into the Logs folder) and the folder
// emptied, so that whatever is logged next lands in the main log; then the
// settings and the display options (true).
void InitLogFiles();
bool LoadStartupSettings();
