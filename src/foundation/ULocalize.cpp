#include "foundation/ULocalize.h"

#include <algorithm>
#include <unordered_map>

#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "foundation/UTextDamage.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

constexpr const char* GameStringsMarker = "GAMESTRINGS";
constexpr const char* TipKeyPrefix = "strTip_0_";
constexpr const char* DefaultVersionText = "1.03  release candidate 2";
constexpr const char* DefaultUpdateVersion = "0.7.5.0";

// The text column of the current language: 0 for the first. A value below
// 0 (the no-value marker of a "Language" that is no number, for one) was
// clamped by the loader; this keeps later callers safe as well.
int64_t languageColumn() {
    const int32_t l = Settings().Language;
    return l < 0 ? 0 : l;
}

// Field n (1-based) of a ";" line: the n-th maximal run of characters other
// than ";", so empty columns do not count. Empty when the line has fewer.
std::string columnField(const std::string& line, int64_t n) {
    int64_t index = 0;
    size_t i = 0;
    const size_t size = line.size();
    while (i < size) {
        while (i < size && line[i] == ';') ++i;
        if (i >= size) break;
        size_t start = i;
        while (i < size && line[i] != ';') ++i;
        if (++index == n) return line.substr(start, i - start);
    }
    return std::string();
}

// The game strings: the "key=text" lines after the marker line become
// aliases of the parser.
void readGameStrings(const std::string& file) {
    const TStringList& cache = TFileParser::GetCache();
    int marker = -1;
    for (int i = 0; i < cache.Count(); ++i)
        if (cache[i].find(GameStringsMarker) != std::string::npos) {
            marker = i;
            break;
        }
    if (marker < 0) return;
    const int64_t minLength = languageColumn() + 4;
    for (int i = marker + 1; i < cache.Count(); ++i) {
        const std::string line = cache[i];
        if (line.empty() || line.find("//") != std::string::npos) continue;
        if (static_cast<int64_t>(line.size()) <= minLength) continue;
        std::string key, value;
        size_t eq = line.find('=');
        if (eq != std::string::npos) {
            key = plat::trim(std::string_view(line).substr(0, eq));
            value = line.substr(eq + 1);
        }
        if (key.size() > 3) {
            TFileParser::AddAlias(key, value);
        } else {
            AddToLog({"ULocalize.LoadLocalStrings:", "Alias too short at line", i,
                      "need at least 3 chars (ignored):", key, value, "in file:", file,
                      "Can be that the key parsed is already an alias by itself in alias dir! "
                      "($Cavalry = Cavalerie would be 3 = Cavalerie)"},
                     lsWarning, loPadFirst, MainChannel);
        }
    }
}

void readTips(const std::string& file) {
    TLocStrings& s = LocStrings();
    const int32_t count = std::max<int32_t>(0, s.TipCount);
    if (static_cast<int64_t>(s.TipTexts.size()) < count)
        s.TipTexts.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        TFileParser::ReadStringVar(file, TipKeyPrefix + std::to_string(i), true,
                                   s.TipTexts[static_cast<size_t>(i)]);
}

bool validTurnsPerYear(int32_t n) {
    return n == 4 || n == 12 || n == 24 || n == 48;
}

// Turns per year for the arithmetic of the turn texts: a value that would
// divide by zero stands for the default year of 12 turns.
int64_t turnsPerYearForArithmetic() {
    const int32_t n = Calendar().TurnsPerYear;
    return n > 0 ? n : 12;
}

}  // namespace

TLocStrings& LocStrings() {
    return plat::Global<TLocStrings>();
}

const std::vector<TLocStringKey>& LocStringKeys() {
    static const std::vector<TLocStringKey> rows = {
#define ORB_LOCSTR(field) {#field, TLocStrings::field, TLocStep::None},
#define ORB_LOCSTR_TWIN(field, key) {#key, TLocStrings::field, TLocStep::None},
#define ORB_LOCSTR_STEP(step) {#step, TLocStrings::NoKey, TLocStep::step},
#include "foundation/ULocalizeKeys.inc"
#undef ORB_LOCSTR
#undef ORB_LOCSTR_TWIN
#undef ORB_LOCSTR_STEP
    };
    return rows;
}

const TLocStringKey* FindLocStringKey(const std::string& key) {
    static const std::unordered_map<std::string, size_t> index = [] {
        std::unordered_map<std::string, size_t> m;
        const auto& rows = LocStringKeys();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Step == TLocStep::None) m.emplace(plat::asciiUpper(rows[i].Key), i);
        return m;
    }();
    auto it = index.find(plat::asciiUpper(key));
    return it == index.end() ? nullptr : &LocStringKeys()[it->second];
}

void PrepareLocalStringsFile(const std::string& file) {
    TFileParser::PreLoad(file);
    // Only the file asked for is cut: after a failed load the cache must not
    // be taken for it.
    if (TFileParser::CachedFileName() != file) return;
    const int64_t column = languageColumn() + 2;
    TFileParser::EditCache([&](TStringList& lines) {
        for (std::string& line : lines.Lines())
            if (line.find(';') != std::string::npos)
                line = columnField(line, 1) + "=" + columnField(line, column);
    });
}

void ReadStringTable(const std::string& file) {
    TLocStrings& s = LocStrings();
    for (const TLocStringKey& row : LocStringKeys()) {
        switch (row.Step) {
            case TLocStep::None:
                TFileParser::ReadStringVar(file, row.Key, false, s[row.Field]);
                break;
            case TLocStep::Tips:
                readTips(file);
                break;
            case TLocStep::TurnNames:
                LoadTurnNames();
                break;
        }
    }
}

void LoadLocalStrings() {
    TLocStrings& s = LocStrings();
    int step = 0;
    GuardedVoid("ULocalize.LoadLocalStrings", step, [&] {
        step = 10;
        s.TipTexts.assign(static_cast<size_t>(std::max<int32_t>(0, s.TipCount)), std::string());

        // A "Language" that is no column index would pick the key column or
        // none at all: the first language stands in for it.
        if (Settings().Language < 0) {
            AddToLog({"ULocalize.LoadLocalStrings", "Language is not a valid column index:",
                      Settings().Language, "the first language is used"},
                     lsWarning, loPadFirst, MainChannel);
            Settings().Language = 0;
        }

        step = 20;
        const std::string& mask = GlobVar().LocalStringsMask;
        TStringList files;
        SplitToListBySet(ListFiles(mask, false), files, "\r\n", true);
        // (The engine has no mouse cursor to turn into an hourglass.)
        if (files.Count() == 0) {
            AddToLog({"ULocalize.LoadLocalStrings, file not found:", mask}, lsCritical, loPadFirst,
                     MainChannel);
            return;
        }

        step = 30;
        for (int f = 0; f < files.Count(); ++f) {
            s.LocalStringsFile = files[f];
            // A file of bytes that are no text is said once, before its
            // columns are cut.
            TFileParser::PreLoad(s.LocalStringsFile);
            if (TFileParser::CachedFileName() == s.LocalStringsFile)
                ReportTextDamage("ULocalize.LoadLocalStrings", s.LocalStringsFile,
                                 ControlDamage(TFileParser::GetCache().Lines()), lsWarning,
                                 "; the texts it holds are read");
            PrepareLocalStringsFile(s.LocalStringsFile);
            step = 40;
            readGameStrings(s.LocalStringsFile);
            step = 50;
            ReadStringTable(s.LocalStringsFile);
            step = 30;
        }

        step = 60;
        const TSettings& set = Settings();
        s.VersionText = set.GameAcronym + " " +
                        (set.GameVersion.empty() ? DefaultVersionText : set.GameVersion);
        if (s[TLocStrings::strVersionUpd].empty())
            s[TLocStrings::strVersionUpd] = DefaultUpdateVersion;
        std::replace(s[TLocStrings::strMailSend].begin(), s[TLocStrings::strMailSend].end(), '\xA7',
                     '\r');
    });
    AddToLog({"System local strings loaded from", s.LocalStringsFile}, lsInfo, loPadFirst,
             MainChannel);
}

void LoadTurnNames() {
    TLocStrings& s = LocStrings();
    const std::string file = s.LocalStringsFile;
    if (!file.empty()) PrepareLocalStringsFile(file);
    // SetTurnsPerYear keeps the days per turn in step with the forced value.
    if (!validTurnsPerYear(Calendar().TurnsPerYear)) SetTurnsPerYear(12);
    if (file.empty()) return;
    const int32_t tpy = Calendar().TurnsPerYear;
    const int32_t last = std::min(47, tpy - 1);
    for (int32_t i = 0; i <= last; ++i)
        TFileParser::ReadStringVar(file, "strTurn" + std::to_string(tpy) + "_" + std::to_string(i),
                                   true, s.TurnNames[i]);
}

std::string Localize(const std::string& key) {
    if (key.empty()) return std::string();
    try {
        std::string t = TFileParser::GetParseVar(key);
        if (t.find('$') == std::string::npos) return t;
        std::string a = TFileParser::GetAlias(t, true);
        if (!a.empty()) t = a;
        if (t.find('$') == std::string::npos) return t;
    } catch (...) {
        // The log service asks for its critical texts here: never raise.
    }
    return key;
}

std::string ReplaceMarkers(const std::string& templ, const std::vector<std::string>& values,
                           const std::string& marker) {
    if (marker.empty()) return templ;
    std::string text = templ;
    for (const std::string& v : values) {
        size_t p = text.find(marker);
        if (p == std::string::npos) continue;
        text = text.substr(0, p) + v + text.substr(p + 1);
    }
    return text;
}

std::string TurnYear(int32_t turn) {
    const int64_t year =
        (static_cast<int64_t>(turn) - 1) / turnsPerYearForArithmetic() + YearFirstTurn();
    return std::to_string(year);
}

int32_t TurnOfYear(int32_t turn) {
    int64_t t = static_cast<int64_t>(turn) - 1;
    if (t < 0) t = -t;
    return static_cast<int32_t>(t % turnsPerYearForArithmetic());
}

std::string TurnName(int32_t turn) {
    const int32_t i = TurnOfYear(turn);
    return i >= 0 && i < 48 ? LocStrings().TurnNames[i] : std::string();
}
