// Every text the demo shows is a text of its string tables: each key the
// program looks up (every literal key of the source, every literal passed
// to Localize, every "$" name), each key the module's screens, forms and
// event scripts name, resolves through the tables the loader reads, in
// both languages; no screen or form writes a text of its own, nor a key
// that would be drawn as it is; and no text of the tables is a placeholder
// that only restates its key. A planted module shows each finding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "support/DemoTexts.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Literals the program builds keys from (a number, a suffix or a role is
// added) or never looks up, with the keys it builds, as brace patterns
// ("{0..7}", "{a,b}"; several patterns apart by blanks; none: never looked
// up; "@facmods": one per modifier index the module's sets use).
struct TBuiltKey {
    const char* Literal;
    const char* Keys;
};
const TBuiltKey builtKeys[] = {
    {"strDeathByRetreat_", ""},   // a tag of a host-log line
    {"strDeathBySickness_", ""},  // a tag of a host-log line
    {"strTip_0_", "strTip_0_0"},  // the tips end at the first one missing
    {"strFMText", "@facmods"},
    {"strGUIMsgCat", "strGUIMsgCat{0..7}"},
    {"strMsgFilter", "strMsgFilter{0..7}Hint"},
    {"strMapFilter", "strMapFilter{0..3}Hint"},
    {"strGUIWM_Filter", "strGUIWM_Filter{0..3}Hint"},
    {"strGUIFL_",
     "strGUIFL_Filter{Land,Air,Nav,Fixed,Unactive,GHQStack,HQSTack,IndepStack,Leaderless,Leader,"
     "Health,Cohesion,Supply,Ammo}"},
    {"strGUI_UL_",
     "strGUI_UL_Filter{Land,Air,Nav,Fixed,Unactive,GHQStack,HQSTack,IndepStack,Leaderless,Leader,"
     "Health,Cohesion,Supply,Ammo}"},
    {"strGUIFL_iCol", "strGUIFL_iCol{1..17}"},
    {"strGUIFL_sCol", "strGUIFL_sCol{1..4}"},
    {"strGUI_UL_iCol", "strGUI_UL_iCol{1..17}"},
    {"strGUI_UL_sCol", "strGUI_UL_sCol{1..4}"},
    {"strGUI_RL_iCol", "strGUI_RL_iCol{1..17}"},
    {"strGUI_RL_sCol", "strGUI_RL_sCol{1..4}"},
    {"strGUI_Score_", "strGUI_Score_{Colonial,Commerce,Social,Military,Economy,Diplomacy}Hint"},
    {"strGUI_CrisisPlan_Strategy", "strGUI_CrisisPlan_Strategy{1..6}"},
    {"strGUI_CrisisReport_Closing", "strGUI_CrisisReport_Closing{1..6}"},
    {"strCrisisBroadcastPP", "strCrisisBroadcastPP{1..6}"},
    {"strCrisis", "strCrisis{Initiator,Target,ThirdParty}Planning{Region,PP{1..6}}"},
    {"strGUIBRD_CbtFlag", "strGUIBRD_CbtFlag{01..32}"},
    {"strGUIcustRepHier", "strGUIcustRepHier{1..4}"},
    {"strIcon", "strIcon{1..3}{Military,Economy}Hint"},
    {"strPopBehavior", "strPopBehavior{1..10}"},
    {"strRGDReturnCode", "strRGDReturnCode{0..43}"},
    {"strROEDef", "strROEDef{1..4}"},
    {"strROEOff", "strROEOff{1..4}"},
    {"strScriptOption", "strScriptOption{0..1}"},
    {"strScriptOptionHint", "strScriptOptionHint{0..1}"},
    {"strSortColumn", "strSortColumn{0..13}"},
    {"strTBU_HintFuncKey", "strTBU_HintFuncKey{1..12}"},
    {"strCredits", "strCredits{0,2,3,4,5,6,7,8}"},
    {"strCbtEventLandNone", "strCbtEventLandNone{1..6}"},
    {"strCbtEventNavNone", "strCbtEventNavNone{1..6}"},
    {"strCallOffAssault", "strCallOffAssault{1..3}"},
    {"strCallOffAttack", "strCallOffAttack{1..3}"},
    {"strTrafficPenalty", "strTrafficPenalty{1..3}"},
    {"strTrenchNetworkSetup", "strTrenchNetworkSetup{1..3}"},
    {"strBusinessmanEmerge", "strBusinessmanEmerge{1..3}"},
    {"strEcoCrisisOngoing", "strEcoCrisisOngoing{1..6}"},
    {"strDiploObjIEDeprecatedBadRel", "strDiploObjIEDeprecatedBadRel{1..4}"},
    {"strTribalAtWar", "strTribalAtWar{1..3}"},
    {"strTribalAtPeace", "strTribalAtPeace{1..3}"},
    {"strContentiousMatter", "strContentiousMatter{0..3}"},
    {"strColonial", "str{Colonial,National}Revolt{Win,Lose}{Own,Opp}{1,2}"},
    {"strColonialRevoltOpp", "strColonialRevoltOpp{1..3}"},
    {"strNationalRevoltOpp", "strNationalRevoltOpp{1..3}"},
    {"strGUI_ABR_Round", "strGUI_ABR_Round{0..7}"},
    {"strContentiousComment", "strContentiousComment{1..20}"},
    {"strGUIHistoryType", "strGUIHistoryType{1104,1075,1350,999}"},
    {"strResourceFound", "strResourceFound strResourceFound{ColOrga,ColNorg,NatOrga,NatNorg}"},
};

// The words of a brace pattern: the first group expanded, then the rest.
std::vector<std::string> dtExpand(const std::string& pattern) {
    const size_t open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    int depth = 0;
    size_t close = open;
    for (; close < pattern.size(); ++close) {
        if (pattern[close] == '{') ++depth;
        if (pattern[close] == '}' && --depth == 0) break;
    }
    const std::string head = pattern.substr(0, open),
                      body = pattern.substr(open + 1, close - open - 1),
                      tail = pattern.substr(close + 1);
    std::vector<std::string> choices;
    if (const size_t dots = body.find("..");
        dots != std::string::npos && body.find(',') == std::string::npos) {
        const std::string from = body.substr(0, dots), to = body.substr(dots + 2);
        for (int i = std::stoi(from); i <= std::stoi(to); ++i) {
            std::string n = std::to_string(i);
            while (n.size() < from.size()) n = "0" + n;
            choices.push_back(n);
        }
    } else {
        std::string part;
        depth = 0;
        for (const char c : body + ",") {
            if (c == ',' && depth == 0) {
                for (const std::string& e : dtExpand(part)) choices.push_back(e);
                part.clear();
                continue;
            }
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            part += c;
        }
    }
    std::vector<std::string> out;
    for (const std::string& c : choices)
        for (const std::string& rest : dtExpand(c + tail)) out.push_back(head + rest);
    return out;
}

std::string dtRead(const fs::path& file) {
    std::string bytes;
    plat::readFile(file.string(), bytes);
    return bytes;
}

std::vector<fs::path> dtFiles(const fs::path& folder, const std::set<std::string>& extensions) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && extensions.count(e.path().extension().string()))
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A name of the program's own rather than a text: no blank, and a "str"
// prefix or a small letter followed by a capital ("NextTurn").
bool dtIdentifier(const std::string& text) {
    if (text.empty() || text.find(' ') != std::string::npos) return false;
    if (text.rfind("str", 0) == 0 && text.size() > 3) return true;
    for (size_t i = 1; i < text.size(); ++i)
        if (std::islower(static_cast<unsigned char>(text[i - 1])) &&
            std::isupper(static_cast<unsigned char>(text[i])))
            return true;
    return false;
}

bool dtHasLetter(const std::string& text) {
    for (const char c : text)
        if (std::isalpha(static_cast<unsigned char>(c))) return true;
    return false;
}

// What the check needs of the tables: a key that Localize must find, or
// one that the fixed string table may hold instead (the source names both
// kinds as literals).
struct TDtNeed {
    std::string Key, Where;
    bool FixedTableToo = false;
};

class TDemoTexts {
public:
    TDemoTexts(const fs::path& source, const fs::path& module) : source_(source), module_(module) {}

    std::vector<std::string> Findings() {
        readSource();
        readScreens();
        readForms();
        readScripts();
        for (const orbtest::TTableRow& r : orbtest::TableRows(module_.string()))
            if (!r.Text.empty() && orbtest::IsPlaceholderText(r.Key, r.Text))
                found_.insert(r.File + ":" + std::to_string(r.Line) + ": " + r.Key +
                              " reads only its key: \"" + r.Text + "\"");
        for (const int32_t language : {0, 1}) resolve(language);
        return {found_.begin(), found_.end()};
    }

private:
    // One need a key: the first place that names it, and the fixed table
    // stands in only when no place asks Localize for it.
    void need(const std::string& key, const std::string& where, bool fixedToo = false) {
        const auto [at, fresh] = needs_.try_emplace(key, TDtNeed{key, where, fixedToo});
        if (!fresh && at->second.FixedTableToo && !fixedToo) at->second = {key, where, false};
    }

    void readSource() {
        static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
        static const std::regex localized(R"re(\bLocalize\(\s*"([^"\\\n]*)"\s*\))re");
        static const std::regex strKey("^str[A-Z0-9_][A-Za-z0-9_]*$");
        static const std::regex dollar("^\\$[A-Za-z][A-Za-z0-9_]*$");
        std::map<std::string, std::string> built;
        for (const TBuiltKey& b : builtKeys) built[b.Literal] = b.Keys;
        for (const fs::path& file : dtFiles(source_, {".cpp", ".h", ".inc"})) {
            const std::string text = dtRead(file);
            const std::string where = fs::relative(file, source_).string();
            for (std::sregex_iterator m(text.begin(), text.end(), literal), end; m != end; ++m) {
                const std::string l = (*m)[1];
                if (std::regex_match(l, dollar)) {
                    // Sounds, colours, pictures and cursors have names of
                    // their own catalogues.
                    bool text = true;
                    for (const char* other : {"$snd", "$col", "$Img", "$cur", "$HOME", "$key"})
                        text = text && l.rfind(other, 0) != 0;
                    if (text) need(l, where);
                } else if (std::regex_match(l, strKey)) {
                    const auto b = built.find(l);
                    if (b == built.end()) {
                        need(l, where, true);
                        continue;
                    }
                    std::string patterns = b->second;
                    if (patterns == "@facmods") patterns = facmodKeys();
                    size_t at = 0;
                    while (at < patterns.size()) {
                        size_t blank = patterns.find(' ', at);
                        if (blank == std::string::npos) blank = patterns.size();
                        for (const std::string& k : dtExpand(patterns.substr(at, blank - at)))
                            need(k, where + " (built from " + l + ")", true);
                        at = blank + 1;
                    }
                }
            }
            for (std::sregex_iterator m(text.begin(), text.end(), localized), end; m != end; ++m) {
                const std::string l = (*m)[1];
                if (!l.empty() && !built.count(l)) need(l, where + " (Localize)");
            }
        }
    }

    std::string facmodKeys() const {
        static const std::regex modifier(R"(^\s*Modifier[0-9]+\s*=\s*([0-9]+)\s*\|)");
        std::set<std::string> keys;
        for (const fs::path& file : dtFiles(module_ / "GameData/FacMods", {".fmd"})) {
            for (const std::string& line : plat::splitLines(dtRead(file))) {
                std::smatch m;
                if (std::regex_search(line, m, modifier)) keys.insert("strFMText" + m[1].str());
            }
        }
        std::string out;
        for (const std::string& k : keys) out += (out.empty() ? "" : " ") + k;
        return out;
    }

    // A text a screen or a form shows: a "$" name, or a key where the
    // program looks its value up (a screen's captions and hints), or else a
    // finding.
    void shown(const std::string& value, const std::string& where, bool keysLookedUp = false) {
        if (value.empty() || !dtHasLetter(value) || value == "NoHint" || value == "NoActionCoded")
            return;
        if (value[0] == '$' || (keysLookedUp && dtIdentifier(value))) {
            need(value, where);
        } else if (dtIdentifier(value)) {
            found_.insert(where + ": " + value + " is drawn as it is (a key is written $" + value +
                          ")");
        } else {
            found_.insert(where + ": \"" + value + "\" is no text of the tables (write a $ key)");
        }
    }

    void readScreens() {
        static const std::regex entry(R"(^\s*(Hint|Caption)\s*=\s*(.*?)\s*(//.*)?$)");
        for (const fs::path& file : dtFiles(module_ / "FrontEnd", {".fte"})) {
            int32_t n = 0;
            for (const std::string& line : plat::splitLines(dtRead(file))) {
                ++n;
                std::smatch m;
                if (std::regex_match(line, m, entry))
                    shown(m[2], file.filename().string() + ":" + std::to_string(n), true);
            }
        }
    }

    void readForms() {
        // A widget's texts; the form's own caption is its name, never drawn.
        static const std::regex entry(R"(^(\s*)(Caption|Hint|Text)\s*=\s*'(.*)'\s*$)");
        for (const fs::path& file : dtFiles(module_ / "FrontEnd", {".dfm"})) {
            int32_t n = 0;
            for (const std::string& line : plat::splitLines(dtRead(file))) {
                ++n;
                std::smatch m;
                if (std::regex_match(line, m, entry) && m[1].length() > 2)
                    shown(m[3], file.filename().string() + ":" + std::to_string(n));
            }
        }
    }

    void readScripts() {
        static const std::regex token(R"((\$?str[A-Z][A-Za-z0-9_]*|\$[A-Za-z][A-Za-z0-9_]*))");
        // The name (and message title), the occurrences, the display type.
        static const std::regex start(R"(^\s*StartEvent\s*=\s*([^|]*)\|([^|]*)\|([^|]*)\|)",
                                      std::regex::icase);
        for (const fs::path& file : dtFiles(module_ / "Events", {".sct"})) {
            int32_t n = 0;
            for (const std::string& line : plat::splitLines(dtRead(file))) {
                ++n;
                const std::string where = file.filename().string() + ":" + std::to_string(n);
                const std::string code = line.substr(0, line.find("//"));
                for (std::sregex_iterator m(code.begin(), code.end(), token), end; m != end; ++m)
                    need((*m)[1], where);
                // An event that sends a message shows its title.
                std::smatch m;
                // The message display looks a title up; the region's name
                // goes into its marker first, so a title with a marker is
                // a "$" name, read as its text with the script.
                if (std::regex_search(code, m, start) && std::atoi(m[3].str().c_str()) != 0) {
                    std::string title = m[1];
                    while (!title.empty() && title.back() == ' ') title.pop_back();
                    if (title.empty() || title[0] == '$') continue;
                    if (title.find('\xA4') != std::string::npos)
                        found_.insert(where + ": " + title +
                                      " has a marker: its key is written as a $ name");
                    else
                        shown(title, where, true);
                }
            }
        }
    }

    void resolve(int32_t language) {
        orbtest::LogCapture log;
        // Each language from a fresh loader: its parser cache holds the
        // tables cut to one language's column.
        plat::GlobalSlot<TSettings>().reset();
        FreeFileParser();
        plat::GlobalSlot<TLocStrings>().reset();
        TFileParser::MakeAliases((module_ / "Aliases").string());
        Settings().Language = language;
        GlobVar().LocalStringsMask = (module_ / "Settings/LocalStrings*.csv").string();
        LoadLocalStrings();
        const std::string lang = " (language " + std::to_string(language) + ")";
        for (const auto& [key, n] : needs_) {
            if (Localize(n.Key) != n.Key) continue;
            if (n.FixedTableToo)
                if (const TLocStringKey* row = FindLocStringKey(n.Key);
                    row && row->Field != TLocStrings::NoKey && !LocStrings()[row->Field].empty())
                    continue;
            found_.insert(n.Where + ": " + n.Key + " has no text" + lang);
        }
    }

    fs::path source_, module_;
    std::map<std::string, TDtNeed> needs_;
    std::set<std::string> found_;
};

TEST(DemoTexts, EveryTextTheDemoShowsIsATextOfItsTables) {
    const std::vector<std::string> found =
        TDemoTexts(fs::path(ORB_SOURCE_DIR) / "src", fs::path(ORB_MODULES_DIR) / "Zyv").Findings();
    std::string listed;
    for (const std::string& f : found) listed += "\n  " + f;
    EXPECT_TRUE(found.empty()) << found.size() << " findings:" << listed;
}

// The planted module: a key without a row, a key whose row stands above
// the game strings (the loader reads it only into the fixed table), a
// screen's hint without a row, a form's own text, an event's title whose
// key would be looked up after its marker is filled, a key the source
// builds whose third form has no row
// and a placeholder; a key with a row and a log tag are not named.
TEST(DemoTexts, ThePlantedModuleShowsEachFinding) {
    const fs::path planted = orbtest::fixture("stringkeys");
    const std::vector<std::string> found = TDemoTexts(planted / "src", planted).Findings();
    std::string listed;
    for (const std::string& f : found) listed += "\n  " + f;
    const std::set<std::string> expected = {
        "GUIPlanted.dfm:9: \"Hold the ford\" is no text of the tables (write a $ key)",
        "LocalStringsPlanted.csv:6: strPlantedUnwrittenText reads only its key: \"Planted "
        "unwritten "
        "text\"",
        "Planted.fte:5: strPlantedNoHint has no text (language 0)",
        "Planted.fte:5: strPlantedNoHint has no text (language 1)",
        "Planted.sct:3: EvtPlantedFord \xA4 has a marker: its key is written as a $ name",
        "Planted.cpp (Localize): strPlantedAboveGameStrings has no text (language 0)",
        "Planted.cpp (Localize): strPlantedAboveGameStrings has no text (language 1)",
        "Planted.cpp (Localize): strPlantedNoRow has no text (language 0)",
        "Planted.cpp (Localize): strPlantedNoRow has no text (language 1)",
        "Planted.cpp (built from strCallOffAttack): strCallOffAttack3 has no text (language 0)",
        "Planted.cpp (built from strCallOffAttack): strCallOffAttack3 has no text (language 1)",
    };
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), expected) << listed;
}

}  // namespace
