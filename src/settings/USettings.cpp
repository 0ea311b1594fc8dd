/*
 * Loads option files into the shared TSettings and TGlobVar stores, reads and writes single
 * settings by key, and runs the log and settings part of the start-up. One row table drives both
 * directions: ApplySettingValue turns text into a field by the row's kind, and SettingValueText
 * turns the field back into text for WriteSettings. LoadSettings reads the folder's files one
 * after another into the same stores, so a key in a later file overrides an earlier one. The
 * global paths must be set before the start-up routines run, and the general settings are loaded
 * before the localized strings and the display options.
 */
#include "settings/USettings.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "foundation/USysInfo.h"
#include "foundation/UTextDamage.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettingNumbers.h"

// ---- Value conversion ---------------------------------------------------------

namespace USettings {

namespace {
// ApplySettingValue checks the slot range only for the keys listed here, so a new anchor key has
// to be added to this list as well.
bool settingsIsIndicatorSlotKey(const char* key) {
    static constexpr const char* slotKeys[] = {
        "riCityscape", "riCountryscape", "riEnemyForce", "riHarbor",  "riPillage",
        "riResource",  "riMiniFlag",     "riSiege",      "riRail",    "riAirfield",
        "riRD",        "riBlockade",     "riPopulation", "riMapAlea", "riWaypoint"};
    for (const char* k : slotKeys)
        if (plat::sameText(key, k)) return true;
    return false;
}
}  // namespace

// Numbers travel through one 64-bit variable, wide enough for both signed integers and unsigned
// 32-bit colours, and are cast to the field's own type only at the end.
void ApplySettingValue(const TSettingKey& row, const std::string& value, TSettings& s) {
    // The value by the row's kind: a number (flags 0/1, colours as their
    // 32 bits) or, for text rows, the text itself.
    int64_t number = 0;
    switch (row.Kind) {
        case TSettingKind::Flag:
            number = StrToBoolean(value) ? 1 : 0;
            break;
        case TSettingKind::Int:
            number = StrToIntSafe(value, true, 0);
            // The indicator anchors ("ri...") index 34 stacking counters,
            // slots -1 to 32: a slot outside them is refused here, once,
            // and reads as -1 (no stacking).
            if (settingsIsIndicatorSlotKey(row.Key) && (number < -1 || number > 32)) {
                AddToLog(
                    {"Settings:", row.Key, "indicator slot out of range -1..32, read as -1", value},
                    lsError, loPadFirst, MainChannel);
                // For example, "riRail" given 40 is logged and becomes -1, while 32 and -1 pass
                // unchanged.
                number = -1;
            }
            // The modular cityscapes know only the template table (0); any
            // other encoding is refused once here instead of each frame.
            if (plat::sameText(row.Key, "inoCSE_CityStyleEncode") && number != 0) {
                AddToLog({"Settings:", row.Key, "only the template table (0) is drawn, read as 0",
                          value},
                         lsError, loPadFirst, MainChannel);
                number = 0;
            }
            break;
        case TSettingKind::IntMin1:
            // Zero and negative input are raised to 1, so "0" and "-5" both give 1.
            number = std::max(1, StrToIntSafe(value, true, 0));
            break;
        case TSettingKind::IntFallback: {
            // Preset to the row's fallback, so v holds a defined value before StrToIntChecked gets
            // to change it.
            int32_t v = row.Fallback;
            StrToIntChecked(value, v, row.Fallback);
            number = v;
            break;
        }
        case TSettingKind::KeyCode:
            // Only the low 16 bits are kept: 65601 (0x10041) becomes 65 (0x41).
            number = StrToIntSafe(value, true, 0) & 0xFFFF;
            break;
        case TSettingKind::Colour:
            number = ParseColor(value);
            break;
        case TSettingKind::ColourA125:
            number = CapAlpha(ParseColor(value), 125);
            break;
        case TSettingKind::Text:
        case TSettingKind::Step:
            break;
    }
    // The lambda is compiled once for each field type the variant can hold. The branches must be
    // "if constexpr", since assigning a number to a string field, or text to a number field, must
    // not be compiled for the wrong type.
    std::visit(
        [&](auto field) {
            using F = decltype(field);
            if constexpr (std::is_same_v<F, std::monostate>) {
                return;
            } else {
                using T = std::remove_reference_t<decltype(s.*field)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    // Kind and field type have to agree: a numeric row on a string field, or a
                    // text row on a numeric field, leaves the field untouched.
                    if (row.Kind == TSettingKind::Text) s.*field = value;
                } else if (row.Kind != TSettingKind::Text && row.Kind != TSettingKind::Step) {
                    // A bool takes any nonzero number as true, so a row of a numeric kind may also
                    // point at a flag.
                    if constexpr (std::is_same_v<T, bool>)
                        s.*field = number != 0;
                    else
                        s.*field = static_cast<T>(number);
                }
            }
        },
        row.Field);
}

// Gives the form that is written to file, not the text once read: a flag comes out as 1 or 0
// however it was spelled. Step rows give an empty string.
std::string SettingValueText(const TSettingKey& row, const TSettings& s) {
    return std::visit(
        [&](auto field) -> std::string {
            using F = decltype(field);
            if constexpr (std::is_same_v<F, std::monostate>) {
                return std::string();
            } else {
                using T = std::remove_cv_t<std::remove_reference_t<decltype(s.*field)>>;
                // The field's type picks the form. The row's kind matters only for uint32_t, where
                // colour rows go through ColorToText and other rows are written as plain decimals.
                if constexpr (std::is_same_v<T, std::string>)
                    return s.*field;
                else if constexpr (std::is_same_v<T, bool>)
                    return s.*field ? "1" : "0";
                else if constexpr (std::is_same_v<T, uint32_t>)
                    return row.Kind == TSettingKind::Colour || row.Kind == TSettingKind::ColourA125
                               ? ColorToText(s.*field)
                               : std::to_string(s.*field);
                else
                    return std::to_string(s.*field);
            }
        },
        row.Field);
}

}  // namespace USettings

// ---- The loader -----------------------------------------------------------------

namespace {

// The wrapper gives the pointer a type of its own to pass to plat::Global. Null means no source is
// registered, and screenSize then keeps its preset size.
struct ScreenSizeSource {
    TScreenSizeSource source = nullptr;
};
TScreenSizeSource& screenSizeSource() {
    return plat::Global<ScreenSizeSource>().source;
}

// One run of LoadSettings over one option file.
class TOptionFileReader {
public:
    // The file name, both stores and the counter are held by reference and must outlive the
    // reader.
    TOptionFileReader(const std::string& file, TSettings& s, TGlobVar& g, int32_t& counter)
        : file_(file), s_(s), g_(g), counter_(counter) {}

    // Walks the table and not the file, so settings take effect in table order however the file
    // lists them. A step runs once per file at its place in the table and sees what the rows
    // before it have stored; moving a step ahead of the rows it depends on would make it work with
    // old values.
    void Read() {
        for (const TSettingKey& row : SettingKeys()) {
            if (row.Kind == TSettingKind::Step) {
                runStep(row.Step);
            } else if (has(row.Key)) {
                // A key absent from this file leaves its field as an earlier file or the initial
                // value set it.
                USettings::ApplySettingValue(row, value(row.Key), s_);
                ++counter_;
            }
        }
    }

private:
    bool has(const std::string& key) { return TFileParser::KeyExists(file_, key); }
    std::string value(const std::string& key) {
        return TFileParser::ReadValue(file_, key, std::string(), true);
    }
    // The first `count` fields of a "|"-separated value, runs of separators
    // merged (as ExtractFieldInt takes them), in one pass: missing fields and
    // fields that are not whole numbers give defaultValue.
    static std::vector<int32_t> fieldsOf(const std::string& v, int count,
                                         int32_t defaultValue = 0) {
        // A negative count gives an empty list; without the clamp the cast would turn it into a
        // huge size.
        std::vector<int32_t> out(static_cast<size_t>(std::max(count, 0)), defaultValue);
        size_t p = 0;
        // With count 4 and default 0, "|5||x|7" gives 5, 0, 7, 0: the leading and doubled
        // separators are skipped, "x" is no number, and the text ends before a fourth field.
        for (size_t i = 0; i < out.size(); ++i) {
            while (p < v.size() && v[p] == '|') ++p;
            if (p >= v.size()) break;
            size_t end = v.find('|', p);
            if (end == std::string::npos) end = v.size();
            out[i] = ExtractFieldInt(v.substr(p, end - p), 1, '|', true, defaultValue);
            // p stays on the separator; the skipping loop of the next round moves past it.
            p = end;
        }
        return out;
    }

    void runStep(TSettingStep step) {
        switch (step) {
            case TSettingStep::AIAffinity:
                readAIAffinity();
                break;
            case TSettingStep::ScriptOptions:
                readScriptOptions();
                break;
            case TSettingStep::CityPop:
                readCityPop();
                break;
            case TSettingStep::PopMatrices:
                readPopMatrices();
                break;
            case TSettingStep::Roe:
                readRoe();
                break;
            case TSettingStep::SpecOrder:
                readSpecOrder();
                break;
            case TSettingStep::MusicEnabled:
                // Derived anew for each file from the MusicDelay in force, so it overrides any
                // value stored in MusicEnabled before this step.
                s_.MusicEnabled = s_.MusicDelay != 0;
                break;
            case TSettingStep::TurnExt:
                if (s_.sysNFS) g_.TurnExt = g_.HostExt;
                break;
            case TSettingStep::AutoTurnsLeft:
                s_.AutoTurnsLeft = s_.aiAutoTurn;
                break;
            case TSettingStep::None:
                break;
        }
    }

    // "AIAffinity" j = family|value|family|value... into row j of the table;
    // the keys stop at the first number missing from the file.
    void readAIAffinity() {
        for (int j = 0; j < AIAffinityKeyCount; ++j) {
            const std::string key = "AIAffinity" + std::to_string(j);
            if (!has(key)) break;
            const std::string v = value(key);
            // Relies on prepareGlobalTables having shaped the table, and on AIAffinityKeyCount not
            // exceeding its number of rows.
            std::vector<int32_t>& row = g_.AIAffinityTable[static_cast<size_t>(j)];
            // The division drops a family left without a value: "3|50|7" has three fields, so one
            // pair is read and the 7 is ignored.
            const int pairs = CountFields(v, '|') / 2;
            const std::vector<int32_t> f = fieldsOf(v, 2 * pairs, -1);
            for (int p = 1; p <= pairs; ++p) {
                const int32_t family = f[static_cast<size_t>(2 * p - 2)];
                const int32_t amount = f[static_cast<size_t>(2 * p - 1)];
                // -1 is the default that fieldsOf gives for an unreadable field, so a written -1
                // counts as erroneous too. The rest of the key is dropped, but pairs already
                // stored stay.
                if (family == -1 || amount == -1) {
                    AddToLog({"Settings:",
                              "Erroneous value or family alias while reading an AI Affinity",
                              "Reading Affinity", j},
                             lsError, loPadFirst, MainChannel);
                    break;
                }
                // A family the table has no column for is left out alone.
                if (family < 0 || family >= static_cast<int32_t>(row.size())) {
                    AddToLog({"Settings:", "AI Affinity family out of range 0..200, pair skipped",
                              "Reading Affinity", j, "family:", family},
                             lsError, loPadFirst, MainChannel);
                    continue;
                }
                // Families the key does not name keep their earlier amount; if a family is named
                // twice, the last pair wins.
                row[static_cast<size_t>(family)] = amount;
            }
            // Counts the key once, however many of its pairs were stored.
            ++counter_;
        }
    }

    // Every file rebuilds the whole list from its own "inoScriptOption" keys.
    void readScriptOptions() {
        int32_t n = s_.inoMaxScriptOptions;
        // A limit of 0 or less leaves the present list alone; it does not empty it.
        if (n <= 0) return;
        if (n > MaxScriptOptions) {
            AddToLog({"Settings:", "inoMaxScriptOptions too high:", n,
                      "script options kept:", MaxScriptOptions},
                     lsWarning, loPadFirst, MainChannel);
            // Only the local count is capped; the setting itself keeps the number that was read.
            n = MaxScriptOptions;
        }
        s_.ScriptOptions.assign(static_cast<size_t>(n), false);
        for (int32_t i = 0; i < n; ++i) {
            const std::string key = "inoScriptOption" + std::to_string(i);
            if (!has(key)) continue;
            s_.ScriptOptions[static_cast<size_t>(i)] = StrToBoolean(value(key));
            ++counter_;
        }
    }

    // "CityPop" 1..stcCityMaxLevel; the list grows when a later file raises
    // the level, so no key ever lands beyond its end.
    void readCityPop() {
        int32_t m = s_.stcCityMaxLevel;
        if (m > MaxCityPopLevel) {
            AddToLog({"Settings:", "stcCityMaxLevel too high for the CityPop keys:", m,
                      "levels read:", MaxCityPopLevel},
                     lsWarning, loPadFirst, MainChannel);
            m = MaxCityPopLevel;
        }
        for (int32_t k = 1; k <= m; ++k) {
            const std::string key = "CityPop" + std::to_string(k);
            if (!has(key)) continue;
            // Levels start at 1 and are used directly as index, hence one entry more than the
            // level: for m = 5 the indices 0 to 5 exist and 0 is not written here. The list grows
            // only when a key is present, and a lower level in a later file does not shrink it.
            if (s_.CityPopSettings.size() < static_cast<size_t>(m) + 1)
                s_.CityPopSettings.resize(static_cast<size_t>(m) + 1, 0);
            s_.CityPopSettings[static_cast<size_t>(k)] = StrToIntSafe(value(key), true, 0);
            ++counter_;
        }
    }

    // Rows of the population matrices; a value with another number of
    // fields leaves its row as it was. These keys do not count.
    void readPopMatrices() {
        for (int k = 0; k < PopBehaviorRows; ++k) {
            const std::string key = "PopBehaviorMatrix" + std::to_string(k);
            if (!has(key)) continue;
            const std::string v = value(key);
            if (CountFields(v, '|') != PopBehaviorColumns) continue;
            const std::vector<int32_t> f = fieldsOf(v, PopBehaviorColumns);
            // Safe to copy whole, as f holds exactly PopBehaviorColumns numbers; a field that is
            // no whole number was set to 0.
            std::copy(f.begin(), f.end(), s_.PopBehaviorMatrix[k]);
        }
        readBlocks("PopNeedsGoodsMatrix", s_.PopNeedsGoodsMatrix);
        readBlocks("PopContentTaxMatrix", s_.PopContentTaxMatrix);
    }
    // Taking the matrix by reference to an array keeps its dimensions in the type, so a matrix of
    // another shape does not compile.
    void readBlocks(const char* prefix,
                    int32_t (&matrix)[PopMatrixBlocks][PopMatrixRows][PopMatrixColumns]) {
        constexpr int fieldCount = PopMatrixRows * PopMatrixColumns;
        for (int k = 0; k < PopMatrixBlocks; ++k) {
            const std::string key = prefix + std::to_string(k);
            if (!has(key)) continue;
            const std::string v = value(key);
            // One value has to hold the whole block; a shorter or longer one leaves the block
            // unchanged.
            if (CountFields(v, '|') != fieldCount) continue;
            const std::vector<int32_t> f = fieldsOf(v, fieldCount);
            // The fields come row by row: field 0 goes to [k][0][0], and field number
            // PopMatrixColumns is the first of row 1.
            for (int r = 0; r < PopMatrixRows; ++r)
                for (int c = 0; c < PopMatrixColumns; ++c)
                    matrix[k][r][c] = f[static_cast<size_t>(r * PopMatrixColumns + c)];
        }
    }

    void readRoe() {
        struct {
            const char* prefix;
            // Points at the first of a table's lists; each table needs at least RoeListCount of
            // them.
            std::vector<int32_t>* lists;
        } const tables[] = {{"roeRetreatWill", s_.RoeRetreatWill},
                            {"roeRetreatChance", s_.RoeRetreatChance},
                            {"roeCombatCoeffOwn", s_.RoeCombatCoeffOwn},
                            {"roeCombatCoeffOpp", s_.RoeCombatCoeffOpp}};
        for (int r = 0; r < RoeListCount; ++r) {
            for (const auto& t : tables) {
                const std::string key = t.prefix + std::to_string(r);
                if (!has(key)) continue;
                const std::string v = value(key);
                const int n = CountFields(v, '|');
                // The value decides the length of its list and replaces the former one, so lists
                // of one table may differ in length. "0|25|50" gives three entries and adds 3 to
                // the counter, where the other keys add 1 at most.
                t.lists[r] = fieldsOf(v, n);
                counter_ += n;
            }
        }
    }

    void readSpecOrder() {
        for (int i = 0; i < SpecOrderCount; ++i) {
            const std::string key = "SpecOrder" + std::to_string(i);
            if (!has(key)) continue;
            // The index is in range because prepareGlobalTables gave the list SpecOrderCount
            // entries before any file was read.
            g_.SpecOrderSettings[static_cast<size_t>(i)] = StrToIntSafe(value(key), true, 0);
            ++counter_;
        }
    }

    const std::string& file_;
    TSettings& s_;
    TGlobVar& g_;
    int32_t& counter_;
};

// The tables the folder set-up prepares, in their shape even when the
// loader runs without it (tests, tools).
void prepareGlobalTables(TGlobVar& g) {
    // A table already in shape keeps its contents, so a repeated load writes over the earlier
    // values and does not start from blank ones.
    if (g.SpecOrderSettings.size() != static_cast<size_t>(SpecOrderCount))
        g.SpecOrderSettings.assign(SpecOrderCount, 0);
    bool shaped = g.AIAffinityTable.size() == static_cast<size_t>(AIAffinityRows);
    for (const auto& row : g.AIAffinityTable)
        shaped = shaped && row.size() == static_cast<size_t>(AIAffinityColumns);
    // One row of the wrong length is enough to rebuild the whole table with -1 in each cell.
    if (!shaped)
        g.AIAffinityTable.assign(AIAffinityRows, std::vector<int32_t>(AIAffinityColumns, -1));
}

// k for "inoScriptOption" followed by the decimal k (case ignored in the
// name, as the loader finds keys); -1 otherwise.
int32_t scriptOptionIndex(const std::string& key) {
    static constexpr std::string_view prefix = "INOSCRIPTOPTION";
    const std::string upper = plat::asciiUpper(key);
    // The bare prefix without a number is refused as well, hence "<=".
    if (upper.size() <= prefix.size() || upper.compare(0, prefix.size(), prefix) != 0) return -1;
    int64_t k = 0;
    for (size_t i = prefix.size(); i < upper.size(); ++i) {
        // The size test comes before the next digit is added, so k cannot overflow however many
        // digits follow. "inoScriptOption12" gives 12 and "inoScriptOption12a" gives -1. A result
        // may still lie past the end of the list, so the caller compares it with the list's size.
        if (upper[i] < '0' || upper[i] > '9' || k > MaxScriptOptions) return -1;
        k = k * 10 + (upper[i] - '0');
    }
    return static_cast<int32_t>(k);
}

}  // namespace

// Has to be called before the display options are read; a source set later has no effect on sizes
// already taken.
void SetScreenSizeSource(TScreenSizeSource source) {
    screenSizeSource() = source;
}

namespace USettings {

void LoadSettings(const std::string& folder) {
    // The two counts live outside the guarded body because the log line after it reports them.
    int32_t counter = 0;
    int fileCount = 0;
    int step = 10;
    GuardedVoid("USettings.LoadSettings", step, [&] {
        TSettings& s = Settings();
        TGlobVar& g = GlobVar();
        // Must come before the first file, as the readers index these tables without checking
        // their outer size.
        prepareGlobalTables(g);
        TStringList files;
        // The list's order is the load order, and so decides which file wins when two set the same
        // key.
        SplitToListBySet(GetFileList(folder + "\\*.opt", true), files, "\r\n", true);
        fileCount = files.Count();
        step = 20;
        for (int i = 0; i < files.Count(); ++i) {
            const std::string file = files[i];
            // Reading comes first: the damage check below looks at the parser's cached lines, and
            // only if the cache still holds this very file.
            TOptionFileReader(file, s, g, counter).Read();
            // A file of bytes that are no text gives few settings or none:
            // said once, with what it held.
            if (TFileParser::CachedFileName() == file)
                ReportTextDamage("USettings.LoadSettings", file,
                                 ControlDamage(TFileParser::GetCache().Lines()), lsWarning,
                                 "; the settings it holds are read, the others keep their value");
        }
        step = 30;
    });
    AddToLog({"USettings.LoadSettings ", counter, " settings loaded, out of ", fileCount,
              " settings files."},
             lsInfo, loPadFirst, MainChannel);
}

bool GetSettingNumber(const std::string& key, int32_t& value) {
    const TSettingKey* row = FindSettingKey(key);
    if (!row) return false;
    const TSettings& s = Settings();
    // The type of the field decides, not the row's kind: bool and int32_t fields are served, while
    // uint32_t and string fields end in false.
    if (const auto* flag = std::get_if<bool TSettings::*>(&row->Field)) {
        // The first star follows the pointer from get_if to the member pointer, the second applies
        // that to s.
        value = s.**flag ? 1 : 0;
        return true;
    }
    if (const auto* number = std::get_if<int32_t TSettings::*>(&row->Field)) {
        value = s.**number;
        return true;
    }
    return false;
}

// Stores the number as given, in memory only. The range rules of ApplySettingValue do not run
// here, so the caller has to pass a value within the key's range, and WriteSettings is needed to
// keep it on disk.
bool SetSettingNumber(const std::string& key, int32_t value) {
    const TSettingKey* row = FindSettingKey(key);
    if (!row) return false;
    TSettings& s = Settings();
    if (const auto* flag = std::get_if<bool TSettings::*>(&row->Field)) {
        s.** flag = value != 0;
        return true;
    }
    if (const auto* number = std::get_if<int32_t TSettings::*>(&row->Field)) {
        s.** number = value;
        return true;
    }
    return false;
}

bool WriteSetting(const std::string& optFileName, const std::string& key) {
    return WriteSettings(optFileName, {key});
}

// The lines are gathered in full before the file is touched, so one unknown key returns false with
// nothing written, even if the keys before it were good.
bool WriteSettings(const std::string& optFileName, const std::vector<std::string>& keys) {
    const TSettings& s = Settings();
    TFileParser::TKeyValues lines;
    lines.reserve(keys.size());
    for (const std::string& key : keys) {
        if (const TSettingKey* row = FindSettingKey(key)) {
            // Takes the key's spelling from the table, not from the caller, whose letter case may
            // differ.
            lines.emplace_back(row->Key, SettingValueText(*row, s));
            continue;
        }
        // The script options' flags are a family without rows of their own.
        const int32_t k = scriptOptionIndex(key);
        // An option beyond the loaded list has no value to write and is treated as an unknown key.
        if (k >= 0 && k < static_cast<int32_t>(s.ScriptOptions.size())) {
            lines.emplace_back(key, s.ScriptOptions[static_cast<size_t>(k)] ? "1" : "0");
            continue;
        }
        AddToLog({"USettings.WriteSetting", "Unknown setting key:", key}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    int step = 10;
    const std::string file = GlobVar().SettingsPath + "\\" + optFileName;
    return Guarded("USettings.WriteSetting", step, false,
                   [&] { return TFileParser::WriteValues(file, lines, false); });
}

}  // namespace USettings

// ---- The start-up routine ---------------------------------------------------------

namespace {

void screenSize(int32_t& width, int32_t& height) {
    // Preset before the call, so 1024 by 768 stands when no source is registered.
    width = 1024;
    height = 768;
    if (TScreenSizeSource source = screenSizeSource()) source(width, height);
}

void readDisplayOptions(TSettings& s) {
    const std::string f = GlobVar().SettingsPath + "\\Display.opt";
    // A missing "Display.opt" is an ordinary case: every value falls back.
    const bool present = plat::fileExists(f);
    auto has = [&](const char* key) { return present && TFileParser::KeyExists(f, key); };
    // The display keys are read with their comments: a trailing "//" makes
    // a size 0 and a flag off.
    auto value = [&](const char* key) { return TFileParser::ReadValue(f, key, "", false); };

    // Comes first because the requested sizes below fall back on the display's.
    screenSize(s.DisplayWidth, s.DisplayHeight);
    s.ScreenHeight = 0;
    s.ScreenWidth = 0;
    if (has("ScreenHeight")) s.ScreenHeight = StrToIntSafe(value("ScreenHeight"), true, 0);
    // Zero means "not set", so a missing key and a written 0 both take the display's height; the
    // width works the same way.
    if (s.ScreenHeight == 0) s.ScreenHeight = s.DisplayHeight;
    if (has("ScreenWidth")) s.ScreenWidth = StrToIntSafe(value("ScreenWidth"), true, 0);
    if (s.ScreenWidth == 0) s.ScreenWidth = s.DisplayWidth;

    // Only the exact text "1" switches these flags on, so "true" switches them off. A missing key
    // keeps the value held before.
    if (has("Windowed")) s.Windowed = value("Windowed") == "1";
    if (has("Borderless")) s.Borderless = value("Borderless") == "1";
    if (has("FullScreen")) s.FullScreen = value("FullScreen") == "1";
    if (has("D3D9FullScreen")) s.D3D9FullScreen = value("D3D9FullScreen") == "1";

    s.ScreenFrequency = -1;
    if (has("ScreenFrequency")) {
        const std::string freq = value("ScreenFrequency");
        // -1 stays when the key is missing or reads "default" in any letter case. Numbers are
        // raised to at least 75: "60" gives 75 and "85" stays 85.
        if (plat::asciiUpper(freq) != "DEFAULT")
            s.ScreenFrequency = std::max(75, StrToIntSafe(freq, true, 0));
    }

    // Full screen switches the display mode when the window is created.
    if (!s.FullScreen && (s.ScreenHeight != s.DisplayHeight || s.ScreenWidth != s.DisplayWidth)) {
        // Without full screen the requested size becomes the display size: on a 1920 by 1080
        // screen, a request for 1280 by 720 leaves 1280 and 720 in both pairs.
        s.DisplayHeight = s.ScreenHeight;
        s.DisplayWidth = s.ScreenWidth;
    }

    // The comparison is case-sensitive: "software" selects the other cursor.
    if (has("Cursor")) s.SoftwareCursor = value("Cursor") == "Software";
}

}  // namespace

void InitLogFiles() {
    Randomize();
    TGlobVar& g = GlobVar();
    SetLogFileName(0, g.LogsPath + "\\!Main log.txt");
    SetLogFileName(1, g.LogsPath + "\\!HostLog.txt");
    SetLogFileName(3, g.LogsPath + "\\!AILog.txt");
    SetLogFileName(2, g.LogsPath + "\\!BattleLog.txt");

    // Every file of the Logs folder and its sub-folders goes, whatever its
    // name ("*" rather than "*.*", which would spare names without a dot);
    // the folders stay. A file that cannot be deleted stays silently.
    // Another run of the program may be writing its logs here now: the
    // folder is cleared only by a run that finds itself its one user.
    LogFolderShare().Join(g.LogsPath, [&] {
        TStringList files;
        SplitToListBySet(GetFileList(g.LogsPath + "\\*", true), files, "\r\n", true);
        for (int i = 0; i < files.Count(); ++i) plat::deleteFile(files[i]);
    });

    // Logged after the clearing, since a line written earlier could be deleted with the old files.
    AddToLog({"User:", CurrentUserName(), "Computer:", CurrentComputerName()}, lsInfo, loNone,
             MainChannel);
}

// The logs come first because loading the settings already writes to them.
bool InitLogsAndSettings() {
    InitLogFiles();
    return LoadStartupSettings();
}

bool LoadStartupSettings() {
    TGlobVar& g = GlobVar();
    AddToLog({"Loading general settings"}, lsInfo, loPadFirst, MainChannel);
    USettings::LoadSettings(g.SettingsPath);

    AddToLog({"Loading Localized Strings"}, lsInfo, loPadFirst, MainChannel);
    // They use "Language", "GameAcronym" and "GameVersion" just read.
    LoadLocalStrings();

    AddToLog({"Loading Display Options"}, lsInfo, loPadFirst, MainChannel);
    TSettings& s = Settings();
    readDisplayOptions(s);

    // The terrain files name their weather records by this setting.
    const TSettings initial;
    // Put back to the initial tags first, so a repeated call with weaAdvancedTerrains now on does
    // not keep the plain tags set by an earlier one.
    for (int w = 0; w < 5; ++w) {
        s.WeatherTagOpen[w] = initial.WeatherTagOpen[w];
        s.WeatherTagClose[w] = initial.WeatherTagClose[w];
    }
    // Only entries 0, 3 and 4 are replaced; 1 and 2 keep their initial tags in both cases.
    if (!s.weaAdvancedTerrains) {
        s.WeatherTagOpen[0] = "{Clear}";
        s.WeatherTagClose[0] = "{/Clear}";
        s.WeatherTagOpen[3] = "{Frozen}";
        s.WeatherTagClose[3] = "{/Frozen}";
        s.WeatherTagOpen[4] = "{Blizzard}";
        s.WeatherTagClose[4] = "{/Blizzard}";
    }
    // Set after the loading, so it is false whatever the option files left there.
    s.TexAtStart = false;

    AddToLog({"Entering DirectX Initializations"}, lsInfo, loPadFirst, MainChannel);
    return true;
}
