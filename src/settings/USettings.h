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
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

enum class TSettingKind : uint8_t {
    Flag,         // on exactly for "1"
    Int,          // StrToIntSafe, quiet, default 0
    IntMin1,      // as Int, then raised to 1
    IntFallback,  // StrToIntChecked with the row's fallback
    KeyCode,      // as Int, then the low 16 bits
    Text,         // the value as read
    Colour,       // "r|g|b|a"
    ColourA125,   // as Colour, alpha capped at 125
};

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


struct TSettings {
#define ORB_SETTING(kind, field, def) SettingType_##kind field = def;
#define ORB_SETTING_F(field, def, fallback) int32_t field = def;
#define ORB_SETTING_KEY(key, kind, field, fallback)
#include "settings/keys/AllKeys.inc"
#undef ORB_SETTING
#undef ORB_SETTING_F
#undef ORB_SETTING_KEY

    // Values the loader derives.
    bool MusicEnabled = true;
    int32_t AutoTurnsLeft = 0;
};

struct TSettingKey {
    const char* Key;
    TSettingKind Kind;
    int32_t Fallback;
    std::variant<bool TSettings::*, int32_t TSettings::*, uint16_t TSettings::*,
                 std::string TSettings::*, uint32_t TSettings::*>
        Field;
};

// Every key row, in the fixed reading order.
const std::vector<TSettingKey>& SettingKeys();

TSettings& Settings();
void ResetSettings();

// Names the log files, empties the Logs folder and loads the settings;
// returns true.
bool InitLogsAndSettings();
