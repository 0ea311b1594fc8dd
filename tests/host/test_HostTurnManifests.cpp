// Every file a hosted turn leaves, byte for byte: the demo game, the
// advanced demo and the generator's small game are made by gen_scenario
// from their fixed seeds, hosted once by the program, and each file the run
// wrote, changed or removed is compared by size and SHA-256 with a kept
// manifest in tests/fixtures/hosting. The manifests keep the repository
// light; scripts/host-manifest writes the same manifest by hand, for the
// large game too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "platform/Files.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/Sha256.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

struct TurnFileDigest {
    std::string digest;  // SHA-256 in hex, or "removed"
    std::string size;
    bool operator==(const TurnFileDigest&) const = default;
};
using TurnManifest = std::map<std::string, TurnFileDigest>;

// Files that hold the run rather than the game: the lock that stays after
// the run, the program's own logs (each line stamped with the clock, the
// main log naming the folders), the settings file that remembers the path
// of the game last played, and the definition caches (keyed by the times of
// their source files), and the players' replays (each holds the time it
// was made; the hosted demo turn's replay has its own check).
bool heldByTheRun(const fs::path& rel) {
    const std::string name = rel.filename().string();
    const std::string folder = rel.parent_path().filename().string();
    return name == ".host-lock" || (folder == "Logs" && name.rfind('!', 0) == 0) ||
           (folder == "Settings" && name == "General.opt") || rel.extension() == ".Cached" ||
           (name.rfind("Replay_", 0) == 0 && rel.extension() == ".rpl");
}

// Each file under the folder by its name there (behind `prefix`), but for
// the programs placed there. A file that names the program's folder (a
// script report naming the script it looked for) is digested with that
// folder written "@PROGRAM@", so that where the game sits changes nothing.
void digestFolder(const fs::path& folder, const std::string& prefix, const std::string& program,
                  TurnManifest& out) {
    if (!fs::exists(folder)) return;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || e.path() == folder / "orb" ||
            e.path() == folder / "gen_scenario")
            continue;
        std::string data;
        plat::readFile(e.path().string(), data);
        for (size_t at = data.find(program); at != std::string::npos;
             at = data.find(program, at + 1))
            data.replace(at, program.size(), "@PROGRAM@");
        out[prefix + fs::relative(e.path(), folder).generic_string()] = {
            orbtest::Sha256Hex(data), std::to_string(data.size())};
    }
}

// What the run changed between two digests of the same folders: the files
// written anew or changed, and those it removed.
TurnManifest changedByTheRun(const TurnManifest& before, const TurnManifest& after) {
    TurnManifest out;
    for (const auto& [name, file] : after) {
        auto it = before.find(name);
        if ((it == before.end() || !(it->second == file)) && !heldByTheRun(name)) out[name] = file;
    }
    for (const auto& [name, file] : before)
        if (!after.count(name) && !heldByTheRun(name)) out[name] = {"removed", "-"};
    return out;
}

// One line a file: digest, size, name (the name last: names hold spaces).
std::string manifestText(const TurnManifest& files) {
    std::string text;
    for (const auto& [name, file] : files)
        text += file.digest + " " + file.size + " " + name + "\n";
    return text;
}

TurnManifest readManifest(const std::string& path) {
    TurnManifest files;
    std::string text;
    plat::readFile(path, text);
    std::istringstream in(text);
    std::string digest, size, name;
    while (in >> digest >> size && std::getline(in >> std::ws, name)) files[name] = {digest, size};
    return files;
}

struct HostedTurnCase {
    const char* manifest;   // in tests/fixtures/hosting
    const char* generator;  // gen_scenario's arguments, run in the generator's folder
    bool ownFolder;         // the generator writes the program folder "prog" beside its own
    const char* turnFile;
};

const HostedTurnCase hostedTurnCases[] = {
    {"Demo.manifest", "demo-game Zyv/Saves", false, "Demo/Demo~KSH.trn"},
    {"DemoAdvanced.manifest", "demo-advanced-game Zyv/Saves", false,
     "DemoAdvanced/DemoAdvanced~KSH.trn"},
    {"Small.manifest", "small ../prog", true, "Small/Small~KSH.trn"},
};

class HostTurnManifests : public ::testing::TestWithParam<HostedTurnCase> {};

}  // namespace

// A difference names the file and leaves the written one under
// hosted-turns/ in the build folder; after a deliberate change of what a
// turn writes, ORB_UPDATE_FIXTURES=1 writes the manifests again.
TEST_P(HostTurnManifests, EveryFileAHostedTurnWritesIsThatOfTheManifest) {
    const HostedTurnCase& c = GetParam();
    const fs::path build = fs::path(orbtest::OrbProgram()).parent_path();
    orbtest::TempDir tmp;
    const fs::path root = tmp.path();
    const fs::path prog = root / "prog", home = root / "home";
    const fs::path source = c.ownFolder ? root / "source" : prog;
    fs::create_directories(source);
    fs::create_directories(home);
    orbtest::CopyModules(source);
    // The committed demo games are gen_scenario's output: made again here.
    fs::remove_all(source / "Zyv/Saves/Demo");
    fs::remove_all(source / "Zyv/Saves/DemoAdvanced");
    orbtest::PlaceProgram(source / "gen_scenario", orbtest::GenScenarioProgram());
    // Nothing of the user's own folders is read or written.
    const std::string env =
        "env -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_DATA_HOME HOME='" + home.string() + "' ";
    const std::string generate =
        "cd '" + source.string() + "' && " + env + "./gen_scenario " + c.generator;
    ASSERT_EQ(std::system((generate + " >/dev/null 2>&1").c_str()), 0) << generate;
    orbtest::PlaceProgram(prog / "orb");

    TurnManifest before, after;
    const std::string program = fs::canonical(prog).string();
    digestFolder(prog, "", program, before);
    digestFolder(home, "HOME/", program, before);
    const std::string host =
        "cd '" + prog.string() + "' && " + env + "./orb host '" + c.turnFile + "'";
    ASSERT_EQ(WEXITSTATUS(std::system((host + " >/dev/null 2>&1").c_str())), 0) << host;
    digestFolder(prog, "", program, after);
    digestFolder(home, "HOME/", program, after);
    const TurnManifest written = changedByTheRun(before, after);

    const std::string kept = orbtest::fixture(std::string("hosting/") + c.manifest);
    if (std::getenv("ORB_UPDATE_FIXTURES")) plat::writeFile(kept, manifestText(written));
    const TurnManifest want = readManifest(kept);
    ASSERT_FALSE(want.empty()) << kept;
    const fs::path look = build / "hosted-turns" / fs::path(c.manifest).stem();
    fs::remove_all(look);
    TurnManifest all = want;
    all.insert(written.begin(), written.end());
    for (const auto& [name, _] : all) {
        auto w = want.find(name), g = written.find(name);
        if (w != want.end() && g != written.end() && w->second == g->second) continue;
        std::string shown;
        if (g != written.end() && g->second.digest != "removed") {
            const fs::path at = name.rfind("HOME/", 0) == 0 ? home / name.substr(5) : prog / name;
            fs::create_directories((look / name).parent_path());
            fs::copy_file(at, look / name, fs::copy_options::overwrite_existing);
            shown = "; the written file is under " + look.string();
        }
        ADD_FAILURE() << name << ": "
                      << (w == want.end()      ? "written, not in the manifest"
                          : g == written.end() ? "in the manifest, not written"
                                               : "differs (" + g->second.size + " bytes written, " +
                                                     w->second.size + " kept)")
                      << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, HostTurnManifests, ::testing::ValuesIn(hostedTurnCases),
                         [](const ::testing::TestParamInfo<HostedTurnCase>& info) {
                             return fs::path(info.param.manifest).stem().string();
                         });
