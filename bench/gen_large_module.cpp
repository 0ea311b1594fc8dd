// Writes a large synthetic module for the start-up benchmark: the demo
// module copied whole, then, for every kind of definition, files filling
// the UIDs 0 .. COUNT-1 that the demo leaves free; a few hundred aliases;
// and large string tables.
//
//   gen_large_module DEMO_MODULE TARGET [COUNT [ALIASES [STRINGS]]]
//
// COUNT definitions of each kind (2,000 by default), ALIASES generated
// aliases (400), STRINGS lines of string tables (20,000 keys, and half as
// many game strings). TARGET is replaced. Run by bench/startup, which
// writes the module beside the `orb` of the bench build.
//
// Each new definition is a copy of one of the demo's definitions of its
// kind, so that every value stays one the loaders accept and every
// reference (a unit type's models, a decision's structure, a ruler's
// faction) names a definition that exists; its UID, name and text are its
// own (the text through one of the generated aliases).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UProfiler.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

struct Kind {
    const char* folder;
    const char* extension;
};

// Every definition kind of the game database, in the order they load.
const Kind Kinds[] = {
    {"Terrains", "ter"},     {"Abilities", "abi"},    {"Structures", "str"},
    {"Factions", "fac"},     {"Merchandises", "mer"}, {"Models", "mdl"},
    {"Units", "uni"},        {"Ethnics", "eth"},      {"Religions", "rel"},
    {"Rulers", "rul"},       {"MapAleas", "ale"},     {"AI", "aia"},
    {"FacMods", "fmd"},      {"FacAttribs", "att"},   {"FacAttOverride", "fao"},
    {"RgnDecisions", "rgd"}, {"Doodads", "dod"},
};

struct Template {
    std::vector<std::string> lines;
};

std::string keyOf(const std::string& line) {
    return plat::asciiUpper(TFileParser::KeyOfLine(line));
}

// The line with its value replaced, its key and layout kept.
std::string withValue(const std::string& line, const std::string& value) {
    return line.substr(0, line.find('=') + 1) + " " + value;
}

std::vector<std::string> filesOf(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && plat::sameText(e.path().extension().string(), "." + extension))
            out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

// One new definition from a template: its own UID, name, text and, for a
// faction, its own tags; a merchandise copy drops the asset markers, which
// must each name one merchandise only.
std::vector<std::string> cloneFor(const Template& t, const std::string& extension, int32_t uid,
                                  int32_t aliasCount) {
    std::vector<std::string> out;
    out.push_back("// Generated for the start-up benchmark.");
    bool hasText = false;
    for (const std::string& line : t.lines) {
        const std::string key = keyOf(line);
        if (key == "UID") {
            out.push_back("UID = " + std::to_string(uid));
        } else if (key == "NAME") {
            out.push_back(
                withValue(line, TFileParser::ValueOfLine(line) + " " + std::to_string(uid)));
        } else if (key == "TEXT") {
            out.push_back(withValue(line, "$LGA_" + std::to_string(uid % aliasCount)));
            hasText = true;
        } else if (extension == "fac" && (key == "FACTIONTAG" || key == "NATIVETAG")) {
            out.push_back(withValue(line, (key == "FACTIONTAG" ? "L" : "N") + std::to_string(uid)));
        } else if (extension == "mer" && key == "ATTRIBUTES") {
            out.push_back(withValue(line, "*Generated*"));
        } else {
            out.push_back(line);
        }
    }
    if (!hasText) out.push_back("Text = $LGA_" + std::to_string(uid % aliasCount));
    return out;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    fs::create_directories(fs::path(path).parent_path());
    plat::TStringList list;
    list.Lines() = lines;
    return list.SaveToFile(path);
}

int generateKind(const std::string& demo, const std::string& target, const Kind& kind,
                 int32_t count, int32_t aliasCount) {
    const std::string source = demo + "/GameData/" + kind.folder;
    std::vector<Template> templates;
    std::set<int32_t> used;
    for (const std::string& file : filesOf(source, kind.extension)) {
        Template t;
        plat::TStringList lines;
        if (!lines.LoadFromFile(file)) continue;
        t.lines = lines.Lines();
        // The UID as the loader reads it: aliases replaced.
        int32_t uid = NoValue;
        if (StrToIntChecked(TFileParser::ReadValue(file, "UID", "", true), uid, NoValue) &&
            uid >= 0)
            used.insert(uid);
        templates.push_back(std::move(t));
    }
    if (templates.empty()) {
        std::fprintf(stderr, "gen_large_module: no %s definitions in %s\n", kind.folder,
                     source.c_str());
        return 0;
    }
    int written = 0;
    for (int32_t uid = 0; uid < count; ++uid) {
        if (used.count(uid)) continue;
        const Template& t = templates[static_cast<size_t>(uid) % templates.size()];
        // Sub-folders of 250 files, as large modules sort their data.
        char name[96];
        std::snprintf(name, sizeof name, "/Large/Part%02d/L%05d.%s", uid / 250, uid,
                      kind.extension);
        if (!writeLines(target + "/GameData/" + kind.folder + name,
                        cloneFor(t, kind.extension, uid, aliasCount)))
            return -1;
        ++written;
    }
    return written;
}

bool writeAliases(const std::string& target, int32_t aliasCount) {
    std::vector<std::string> lines = {"// Aliases of the start-up benchmark's generated texts."};
    for (int32_t i = 0; i < aliasCount; ++i)
        lines.push_back("$LGA_" + std::to_string(i) + " = Generated description number " +
                        std::to_string(i) + ", written for the large module.");
    return writeLines(target + "/Aliases/90_Large.ini", lines);
}

// Keys in four language columns, then the game strings (each becomes an
// alias of the parser).
bool writeStrings(const std::string& target, int32_t stringCount) {
    std::vector<std::string> lines = {"// Strings of the large module;English;French;German;Other"};
    for (int32_t i = 0; i < stringCount; ++i) {
        const std::string n = std::to_string(i);
        lines.push_back("strLarge_" + n + ";Text " + n + " of the large module;Texte " + n +
                        ";Text " + n + " (de);Text " + n + " (x);");
    }
    lines.push_back("// GAMESTRINGS");
    for (int32_t i = 0; i < stringCount / 2; ++i)
        lines.push_back("LargeGameString" + std::to_string(i) + "=Game string " +
                        std::to_string(i) + " of the large module");
    return writeLines(target + "/Settings/LocalStringsLarge.csv", lines);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DEMO_MODULE TARGET [COUNT [ALIASES [STRINGS]]]\n", argv[0]);
        return 2;
    }
    const std::string demo = argv[1], target = argv[2];
    const int32_t count = argc > 3 ? std::atoi(argv[3]) : 2000;
    const int32_t aliasCount = std::max(1, argc > 4 ? std::atoi(argv[4]) : 400);
    const int32_t stringCount = argc > 5 ? std::atoi(argv[5]) : 20000;
    if (!fs::is_directory(demo + "/GameData")) {
        std::fprintf(stderr, "gen_large_module: %s is not a module folder\n", demo.c_str());
        return 2;
    }
    // Nothing of the generator's own reading goes to a log file.
    plat::SetDialogSink([](const std::string&) {});
    LogService().FullDebugLevel = 3;

    std::error_code ec;
    fs::remove_all(target, ec);
    fs::create_directories(target);
    fs::copy(demo, target, fs::copy_options::recursive, ec);
    if (ec) {
        std::fprintf(stderr, "gen_large_module: cannot copy %s: %s\n", demo.c_str(),
                     ec.message().c_str());
        return 1;
    }
    TFileParser::MakeAliases(demo + "/Aliases");
    int total = 0;
    for (const Kind& kind : Kinds) {
        const int n = generateKind(demo, target, kind, count, aliasCount);
        if (n < 0) {
            std::fprintf(stderr, "gen_large_module: cannot write %s\n", kind.folder);
            return 1;
        }
        std::printf("%-15s %5d generated\n", kind.folder, n);
        total += n;
    }
    // The rulers load only in the diplomacy mode that has them.
    if (!writeAliases(target, aliasCount) || !writeStrings(target, stringCount) ||
        !writeLines(target + "/Settings/Large.opt",
                    {"// The large module loads its rulers.", "rulDiplomacyMode = 2"})) {
        std::fprintf(stderr, "gen_large_module: cannot write the settings\n");
        return 1;
    }
    std::printf("%d definitions, %d aliases, %d string keys and %d game strings written to %s\n",
                total, aliasCount, stringCount, stringCount / 2, target.c_str());
    return 0;
}
