// Localised strings: the texts the program shows to the player, read once
// at start-up from the "LocalStrings*.csv" files of the module's Settings
// folder for the language column chosen by the setting "Language".
//
// A file feeds three things:
//   - the string table: the fixed keys of ULocalizeKeys.inc, each read into
//     the slot of LocStrings() its key names (LocStrings()[L::strUnknown]
//     with `using L = TLocStrings`), plus the tips and the turn names;
//   - the game strings: every "key=text" line after the line holding
//     "GAMESTRINGS" becomes an alias of the data-file parser, so data files
//     and code refer to it as "$key" or look it up with Localize;
//   - the version text.
//
// A data line is the key and then one text per language, separated by ";"
// (empty columns do not count, texts cannot hold ";"). Files are 8-bit
// text in the language's code page; "\xA4" marks where ReplaceMarkers puts
// values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where the loader reads something other than a plain key.
enum class TLocStep : uint8_t {
    None,
    Tips,       // "strTip_0_<i>" into TipTexts, overwriting
    TurnNames,  // LoadTurnNames
};

struct TLocStrings {
    // One slot per variable of the string table, named as its key (a twin
    // by its own name), in reading order.
    enum Key : uint16_t {
#define ORB_LOCSTR(field) field,
#define ORB_LOCSTR_TWIN(field, key) field,
#define ORB_LOCSTR_STEP(step)
#include "foundation/ULocalizeKeys.inc"
#undef ORB_LOCSTR
#undef ORB_LOCSTR_TWIN
#undef ORB_LOCSTR_STEP
        KeyCount,
        // No slot: a step row, a button without a caption of its own.
        NoKey = 0xFFFF
    };
    // The texts, by key.
    std::vector<std::string> Texts = std::vector<std::string>(KeyCount);
    std::string& operator[](Key key) {
        return Texts[key];
    }
    const std::string& operator[](Key key) const {
        return Texts[key];
    }

    // The tips; the tip window lowers TipCount to the tips before the first
    // empty one.
    int32_t TipCount = 31;
    std::vector<std::string> TipTexts;
    // Names of the turns of a year, by turn of the year.
    std::string TurnNames[48];
    // The localisation file read last.
    std::string LocalStringsFile;
    // "GameAcronym", a blank and "GameVersion".
    std::string VersionText;
};

// One row of the string table.
struct TLocStringKey {
    const char* Key;         // the key, or the step's name for a step row
    TLocStrings::Key Field;  // NoKey for a step row
    TLocStep Step = TLocStep::None;
};

// The process-wide string table.
TLocStrings& LocStrings();

// Every row in reading order (1,431 variables and the two steps).
const std::vector<TLocStringKey>& LocStringKeys();
// The row of a key of the string table, without regard to case; the first
// of twin rows; nullptr for any other text.
const TLocStringKey* FindLocStringKey(const std::string& key);

// Reads every localisation file of GlobVar().LocalStringsMask for the
// current language. Called by the start-up settings routine after the
// option files and the alias folder are loaded.
void LoadLocalStrings();

// Reads the turn names of the current number of turns per year from the
// last localisation file (called again whenever that number may change).
void LoadTurnNames();

// The text of the current language for a key or a "$" name; the name
// itself when no table holds it.
std::string Localize(const std::string& key);

// The template with its markers (one character, normally "\xA4") replaced
// by the values in order; values without a marker left are dropped, markers
// without a value stay.
std::string ReplaceMarkers(const std::string& templ, const std::vector<std::string>& values,
                           const std::string& marker = "\xA4");

// The year of a turn, as decimal text.
std::string TurnYear(int32_t turn);
// The turn of the year, 0-based.
int32_t TurnOfYear(int32_t turn);
// The name of the turn of the year.
std::string TurnName(int32_t turn);

// Loader steps, public for the tests: the cached file with its ";" lines
// cut to "key=text" of the current language, and the string-table pass.
void PrepareLocalStringsFile(const std::string& file);
void ReadStringTable(const std::string& file);
