// Units handed between factions by script on the large generated game: the
// faction with the most groups lends them all to another faction
// ("TakeOverAllUnits") and gets them back ("GetBackAllUnits"), several
// times over. Prints the median and best of each, with the groups and units
// moved; compare them with bench_host_turn's median turn on the same preset.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"
#include "scripts/UScriptEngine.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

plat::TStringList one(const std::string& a) {
    plat::TStringList p;
    p.Add(a);
    return p;
}

int32_t unitsOf(const TFaction& f) {
    int32_t n = 0;
    for (int32_t g = 0; g < f.GroupCount(); ++g) n += f.GetGroup(g)->Count();
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    plat::SetCommandLine({argv[0]});
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : orbbench::Size(5, 1);
    const scengen::TLargePreset preset = orbbench::GamePreset();
    if (!scengen::LoadModule(&preset)) return 1;
    const std::string work = orbbench::RunPath(plat::tempFolder(), "orb_bench_script_transfers_");
    fs::remove_all(work);
    fs::create_directories(work + "/saves");
    plat::TStringList text;
    if (!scengen::GenerateScenario(scengen::LargeScenario(preset), text)) return 1;
    text.SaveToFile(work + "/Large.scn");
    std::string turnFile;
    const std::string tag = GameSim()->Factions->Get(0)->GetTag();
    if (!scengen::NewGame(work + "/Large.scn", tag, 1000, turnFile, work + "/saves")) return 1;
    TGameSim& game = *GameSim();

    // The giver: the faction with the most groups; the receiver: the next
    // faction in the list.
    int32_t giverIndex = 0;
    for (int32_t i = 1; i < game.Factions->Count(); ++i)
        if (game.Factions->Get(i)->GroupCount() > game.Factions->Get(giverIndex)->GroupCount())
            giverIndex = i;
    TFaction* giver = game.Factions->Get(giverIndex);
    TFaction* receiver = game.Factions->Get((giverIndex + 1) % game.Factions->Count());
    std::printf("large game: giver %s with %d groups and %d units, receiver %s\n",
                giver->GetTag().c_str(), giver->GroupCount(), unitsOf(*giver),
                receiver->GetTag().c_str());

    TScriptEngine engine(&game);
    std::vector<double> takes, backs;
    int32_t taken = 0, returned = 0;
    for (int run = 0; run < runs; ++run) {
        engine.ReportLines.Clear();
        engine.CurrentFaction = receiver;
        const int32_t before = unitsOf(*receiver);
        auto t0 = Clock::now();
        engine.TakeOverAllUnits(one(giver->GetTag()));
        takes.push_back(msSince(t0));
        taken = unitsOf(*receiver) - before;
        engine.CurrentFaction = giver;
        const int32_t held = unitsOf(*giver);
        t0 = Clock::now();
        engine.GetBackAllUnits(one(receiver->GetTag()));
        backs.push_back(msSince(t0));
        returned = unitsOf(*giver) - held;
    }
    std::printf("TakeOverAllUnits: %d units, median %.2f ms (best %.2f)\n", taken, median(takes),
                *std::min_element(takes.begin(), takes.end()));
    std::printf("GetBackAllUnits: %d units, median %.2f ms (best %.2f)\n", returned, median(backs),
                *std::min_element(backs.begin(), backs.end()));
    fs::remove_all(work);
    return 0;
}
