// Structure commands that take out or add many structures, on the demo
// game: 2,000 grain fields in one region removed by one RemoveStructure
// ("ALL") line, and 2,000 moved to another region by one MoveStruc line.
// Each command refreshes the regions it touched once; the reference is the
// refresh per structure they would otherwise make (2,000 refreshes of the
// region as it stands with the fields). Prints the median of several runs
// (the first argument, 5 by default).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

constexpr int32_t Fields = 4;
const int32_t Count = orbbench::Size(2000, 20);
constexpr int32_t Steppe = 1, Yurtfield = 8, SteppeArea = 3;

void addFields(TFaction& f, int32_t region) {
    TRegion* record = f.Regions.Fetch(region, true);
    GameSim()->RegionCmns->DeferUpdates();
    for (int32_t i = 0; i < Count; ++i) {
        TStructureStruc rec = InitStructureStruc(Fields, f.GetUID());
        rec.Name = "Field " + std::to_string(i);
        auto s = TStructure::Create(&record->Structures, rec);
        record->AddStructure(s);
    }
    GameSim()->RegionCmns->FlushUpdates();
}

int32_t runLine(const std::string& line) {
    TScriptEngine engine(GameSim());
    engine.ScriptLines.SetText(
        "StartEvent = EvtBench|999999|0|NULL|NULL|NULL|NULL\nActions\n"
        "SelectFaction = KSH\nSelectRegion = " +
        std::to_string(Steppe) + "\n" + line + "\nEndEvent\n");
    return engine.Parse("");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : orbbench::Size(5, 1);
    plat::SetCommandLine({"bench_script_structures"});
    if (!scengen::LoadModule()) return 1;
    plat::TStringList save;
    save.LoadFromFile(plat::resolvePath(GlobVar().SavesPath + "/Demo.hst"));
    if (!GameSim()->UnSerialize(save, "bench")) {
        std::printf("the demo game did not load\n");
        return 1;
    }
    Settings().bldMinControlBuildUnit = 0;
    TFaction* k = GameSim()->Factions->GetFactionByTag("KSH", false);
    if (!k) return 1;
    TRegionCmns& table = *GameSim()->RegionCmns;
    std::vector<double> reference, removal, moves;
    int32_t errors = 0;
    for (int r = 0; r < runs; ++r) {
        addFields(*k, Steppe);
        auto start = Clock::now();
        for (int32_t i = 0; i < Count; ++i) table.Update(Steppe, TRegionCmns::UpdOther);
        reference.push_back(msSince(start));

        start = Clock::now();
        errors += runLine("RemoveStructure = ByDefUID 4;ALL;SINGLE");
        removal.push_back(msSince(start));
        // Every field must be gone, or the figure measures nothing.
        if (k->Regions.Fetch(Steppe, true)->GetStructureByDefUID(Fields)) ++errors;

        addFields(*k, Steppe);
        start = Clock::now();
        errors += runLine("MoveStruc = " + std::to_string(SteppeArea) + ";StanceSelf;STRUCDEF 4");
        moves.push_back(msSince(start));
        if (k->Regions.Fetch(Steppe, true)->GetStructureByDefUID(Fields)) ++errors;
        // The moved fields go, so that every run starts alike.
        TRegion* home = k->Regions.Fetch(Yurtfield, true);
        std::vector<TStructure*> moved;
        for (const auto& s : home->Structures.Items())
            if (s->DefUID == Fields) moved.push_back(s.get());
        table.DeferUpdates();
        for (TStructure* s : moved) home->RemoveStructure(s);
        table.FlushUpdates();
    }
    std::printf("%d grain fields, median of %d runs (ms), errors %d\n", Count, runs, errors);
    std::printf("  reference: a refresh per structure  %9.2f\n", median(reference));
    std::printf("  RemoveStructure ALL                 %9.2f  (%.1f %% of the reference)\n",
                median(removal), 100 * median(removal) / median(reference));
    std::printf("  MoveStruc                           %9.2f  (%.1f %% of the reference)\n",
                median(moves), 100 * median(moves) / median(reference));
    return 0;
}
