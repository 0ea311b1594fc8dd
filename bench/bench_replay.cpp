// Reading a player's replay of the grown campaign's turn: 2,000 regions in
// the initial snapshot and in each of 30 daily ones, about two in five with
// their structures (a city, a fort, a depot), and 440 groups seen a day:
// some 17 MB, the file the replay window reads when it opens. The
// reference: reading the same file's bytes, in the same run. Each figure is
// processor time of this thread; run it with TMPDIR on a RAM-backed folder
// (/dev/shm) so that the file is.
//
//   bench_replay [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "gamedb/UStrucDef.h"
#include "host/UReplay.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "world/UStructures.h"

namespace {

const int32_t Regions = orbbench::Size(2000, 20);
const int32_t Days = orbbench::Size(30, 2);
constexpr int32_t GroupsADay = 440;

std::string replayFile;

// A region's structures as the recorder writes them: "{StrucList}", the
// region, then each structure's block indented.
std::string structuresText(int32_t region, const std::vector<int32_t>& defs) {
    TStructures list(region);
    plat::TStringList lines;
    lines.Add("{StrucList}");
    lines.Add(std::to_string(region));
    for (size_t k = 0; k < defs.size(); ++k) {
        TStructureStruc rec = InitStructureStruc(defs[k], 1);
        rec.UID = 1000000 + region * 4 + static_cast<int32_t>(k);
        rec.Name = k == 0 ? "Vell Harrow " + std::to_string(region) : std::string();
        auto s = TStructure::Create(&list, rec);
        if (!s) continue;
        plat::TStringList block;
        s->Serialize(block);
        lines.AddNested(block);
    }
    lines.Add("{/StrucList}");
    return lines.Text();
}

void fillItem(TReplayItem& item, int32_t day, const std::vector<int32_t>& kinds) {
    item.Day = day;
    item.Regions.reserve(static_cast<size_t>(Regions));
    for (int32_t r = 0; r < Regions; ++r) {
        TRpRegion rec;
        rec.Region = r;
        rec.Owner = r % 30;
        rec.Weather = (r + day) % 4;
        std::vector<int32_t> defs;
        if (r % 5 < 2 && !kinds.empty()) {
            defs.push_back(kinds[0]);
            if (r % 5 == 0 && kinds.size() > 1) defs.push_back(kinds[1]);
            if (r % 10 == 0 && kinds.size() > 2) defs.push_back(kinds[2]);
        }
        rec.StructuresText = structuresText(r, defs);
        rec.Name = "Region " + std::to_string(r);
        rec.Capital = r % 67 == 0;
        rec.Values = {1, 40 + r % 50, r % 12, r % 8, 3, 20, 10, 2, 0, 0};
        item.Regions.push_back(std::move(rec));
    }
    for (int32_t g = 0; g < GroupsADay && g < Regions * 4; ++g) {
        TRpGroup rg;
        rg.UID = 2000000 + g;
        rg.Name = "Host of the Fens " + std::to_string(g);
        rg.Region = (g * 7 + day) % Regions;
        rg.Portrait = "por_pike";
        rg.Kind = 1 + g % 3;
        rg.Faction = g % 30;
        rg.Values = {900 + g, 80, 70, 60, 5, 2, 3, 1, 0, 0};
        rg.Texts[2] = "80";
        item.Groups.push_back(std::move(rg));
    }
}

bool writeReplay(const std::string& file) {
    std::vector<int32_t> kinds;
    for (int32_t i = 0; i < StrucDefs().Count() && kinds.size() < 3; ++i)
        if (const TStrucDef* d = StrucDefs().At(i)) kinds.push_back(d->UID);
    TReplay replay(nullptr);
    replay.Infos.Turn = 3;
    replay.Infos.Scenario = "The Grown Marches";
    replay.Infos.Faction = 1;
    fillItem(replay.BaseItem, -1, kinds);
    for (int32_t d = 1; d <= Days; ++d) {
        replay.Items.push_back(std::make_unique<TReplayItem>(&replay));
        fillItem(*replay.Items.back(), d, kinds);
    }
    return plat::writeFile(file, replay.ToBytes());
}

// The read, as the replay window opens it (it has none to free): the file
// checked whole, the initial snapshot made.
void BM_ReplayLoad(benchmark::State& state) {
    for (auto _ : state) {
        auto replay = std::make_unique<TReplay>(nullptr);
        if (!replay->Load(replayFile) || replay->Count() != Days) state.SkipWithError("not read");
        benchmark::DoNotOptimize(replay->Items.data());
        state.PauseTiming();
        replay.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplayLoad)->Unit(benchmark::kMillisecond)->MinTime(orbbench::MinTime(2.0));

// The read and every day of it made, as a replay played to its end makes
// them.
void BM_ReplayLoadEveryDay(benchmark::State& state) {
    for (auto _ : state) {
        auto replay = std::make_unique<TReplay>(nullptr);
        if (!replay->Load(replayFile) || replay->Count() != Days) state.SkipWithError("not read");
        for (int32_t d = 0; d < replay->Count(); ++d)
            if (!replay->Get(d) || replay->Get(d)->Regions.size() != static_cast<size_t>(Regions))
                state.SkipWithError("a day not read");
        state.PauseTiming();
        replay.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplayLoadEveryDay)->Unit(benchmark::kMillisecond)->MinTime(orbbench::MinTime(2.0));

// The reference: the same file's bytes read.
void BM_ReplayRawRead(benchmark::State& state) {
    for (auto _ : state) {
        std::string bytes;
        plat::readFile(replayFile, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReplayRawRead)->Unit(benchmark::kMillisecond)->MinTime(orbbench::MinTime(2.0));

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    plat::SetCommandLine({"bench_replay"});
    if (!scengen::LoadModule()) return 1;
    const std::string folder = orbbench::RunPath(plat::tempFolder(), "orb_bench_replay_");
    std::filesystem::create_directories(folder);
    replayFile = folder + "/Replay_KSH.rpl";
    if (!writeReplay(replayFile)) {
        std::printf("the replay could not be written\n");
        return 1;
    }
    std::printf("replay of %d regions, %d days: %lld bytes\n", Regions, Days,
                static_cast<long long>(std::filesystem::file_size(replayFile)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
