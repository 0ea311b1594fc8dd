// The world map on a generated map of 2,000 regions (a 50 x 40 grid of
// square regions with outlines, triangles, neighbours, river crossings and
// region lists, written beside the bench programs): reading the region
// files, reading the cache that first read writes, and the raw read and
// line split of the same region files as the reference. Also the N-step
// search and the point look-up the later subsystems lean on. Prints the
// ratios to the reference at the end (target: within 2x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "foundation/UFileParser.h"
#include "foundation/UProfiler.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

namespace fs = std::filesystem;

namespace {

// Both sizes are fixed at start-up. Columns is also the stride of the region numbers, so a map
// generated with one width cannot be read with another.
const int32_t Columns = orbbench::Size(50, 10), Rows = orbbench::Size(40, 8);
constexpr int32_t Cell = 400;

std::string root;  // the generated map's folder, with a trailing "/"
std::vector<std::string> regionFiles;
int64_t regionBytes = 0;

// Numbers run along the rows: with 50 columns, row 2, column 3 is region 103. The column must be
// in range, because column 50 of row 0 would give the same number as column 0 of row 1.
int32_t uidAt(int32_t r, int32_t c) {
    return r * Columns + c;
}

// The slot is emptied before the level is set, since a level set earlier would go with the dropped
// service. Every later reset of the log has to set it again, which is why callers use this
// function.
void quiet() {
    plat::GlobalSlot<TLogService>().reset();
    LogService().FullDebugLevel = 3;
}

// Writes the map once: region files, areas, no lanes.
void generate() {
    const std::string regions = root + "Regions";
    fs::create_directories(regions);
    std::string all;
    for (int32_t r = 0; r < Rows; ++r)
        for (int32_t c = 0; c < Columns; ++c) {
            const int32_t uid = uidAt(r, c);
            // Squares share their edges: x1 of one column is x0 of the next. Row 1, column 2
            // covers x 800 to 1200 and y 400 to 800.
            const int32_t x0 = c * Cell, y0 = r * Cell, x1 = x0 + Cell, y1 = y0 + Cell;
            std::string t;
            auto line = [&](const std::string& l) { t += l + "\r\n"; };
            line("UID = " + std::to_string(uid));
            line("Name = Region " + std::to_string(uid));
            // Terrain 1 lies on the diagonals where r + c is a multiple of 5, which makes one
            // region in five; the others get 0.
            line("TerrainType = " + std::to_string((r + c) % 5 == 0 ? 1 : 0));
            line("Bitmap = Regions\\R" + std::to_string(uid) + ".png");
            line("WinterBmp = Regions\\W" + std::to_string(uid) + ".png");
            line("x = " + std::to_string(x0));
            line("y = " + std::to_string(y0));
            line("xc = " + std::to_string(x0 + Cell / 2));
            line("yc = " + std::to_string(y0 + Cell / 2));
            line("DisplayNb = 2");
            line("Coo0 = " + std::to_string(x0 + 100) + "|" + std::to_string(y0 + 100) + "|0");
            line("Coo1 = " + std::to_string(x0 + 250) + "|" + std::to_string(y0 + 200) + "|0");
            // An outline of 12 points along the square's edges.
            int32_t n = 0;
            // The sides follow one another round the square, so the outline never crosses itself.
            // Each side gives its starting corner and two points along the edge, and leaves its
            // end corner to the next side: 4 times 3 points.
            for (int32_t side = 0; side < 4; ++side)
                for (int32_t k = 0; k < 3; ++k) {
                    // Whole-number division gives the distances 0, 133 and 266 for a cell of 400.
                    const int32_t d = k * Cell / 3;
                    const int32_t px = side == 0   ? x0 + d
                                       : side == 1 ? x1
                                       : side == 2 ? x1 - d
                                                   : x0;
                    const int32_t py = side == 0   ? y0
                                       : side == 1 ? y0 + d
                                       : side == 2 ? y1
                                                   : y1 - d;
                    line("Poly" + std::to_string(n++) + " = " + std::to_string(px) + "|" +
                         std::to_string(py) + "|0");
                }
            // The fractions are joined on as text, so y0 + k = 3 is written as "3.75". The ten
            // triangles share their first and third corners and differ only in the height of the
            // second; they overlap and do not tile the square.
            for (int32_t k = 0; k < 10; ++k)
                line("Triangle" + std::to_string(k) + " = " + std::to_string(x0) + ".5|" +
                     std::to_string(y0) + ".25|0.0|" + std::to_string(x1) + ".0|" +
                     std::to_string(y0 + k) + ".75|0.0|" + std::to_string(x1) + ".125|" +
                     std::to_string(y1) + ".0|0.0");
            line("PolyMinX = " + std::to_string(x0));
            line("PolyMinY = " + std::to_string(y0));
            line("PolyMaxX = " + std::to_string(x1));
            line("PolyMaxY = " + std::to_string(y1));
            // Counts only the neighbours that are written, so the Adjacency keys have no gaps at
            // the map's edge. With 50 columns, region 0 gets Adjacency0 = 1 and Adjacency1 = 50.
            int32_t a = 0;
            for (auto [dr, dc] : {std::pair{-1, 0}, {0, -1}, {0, 1}, {1, 0}}) {
                const int32_t rr = r + dr, cc = c + dc;
                // Without the column test, uidAt would give a region at the far end of a
                // neighbouring row.
                if (rr < 0 || rr >= Rows || cc < 0 || cc >= Columns) continue;
                line("Adjacency" + std::to_string(a++) + " = " + std::to_string(uidAt(rr, cc)));
            }
            // Crossings lead from columns 3, 10, 17 and so on to the next column. The first test
            // keeps the last column from pointing into the next row. Only the left region's file
            // names the link.
            if (c + 1 < Columns && c % 7 == 3)
                line("JumpLink0 = " + std::to_string(uidAt(r, c + 1)) + "|10");
            plat::writeFile(regions + "/" + std::to_string(uid) + "Region.rgn", t);
            all += std::to_string(uid) + "|";
        }
    // Both areas list every region and differ in number, name and Hierarchy.
    plat::writeFile(root + "Areas.ini",
                    "{Area}\r\nUID = 0\r\nName = All\r\nHierarchy = "
                    "1\r\nListParams = " +
                        all +
                        "\r\n{/Area}\r\n{Area}\r\nUID = 1\r\nName = "
                        "Every\r\nHierarchy = 0\r\nListParams = " +
                        all + "\r\n{/Area}\r\n");
    plat::writeFile(root + "AreasExtInfos.ini", "");
    // A first read writes the region lists into the files, as a module's
    // first start does.
    quiet();
    CreateAreas(root + "Areas.ini", root + "AreasExtInfos.ini");
    CreateRegionDefs(regions);
}

// Has to run after generate, whose first read still adds to the region files and so changes their
// sizes. The extension test keeps the cache, which lies in the same folder, out of the reference.
// Sorting is needed because a directory is listed in no set order.
void listFiles() {
    regionFiles.clear();
    regionBytes = 0;
    for (const auto& e : fs::directory_iterator(root + "Regions"))
        if (e.path().extension() == ".rgn") {
            regionFiles.push_back(e.path().string());
            regionBytes += static_cast<int64_t>(e.file_size());
        }
    std::sort(regionFiles.begin(), regionFiles.end());
}

// The error_code form does not throw, and a cache that is not there counts as no error.
void removeCache() {
    std::error_code ec;
    fs::remove(root + "Regions/Regions.Cached", ec);
}

void BM_RawReadAndSplit(benchmark::State& state) {
    orbbench::RawReadAndSplit(state, regionFiles, regionBytes);
}

// The cache is removed before each pass, or the second pass would read what the first one wrote.
// The clean-up is kept off the clock.
void BM_MapFromFiles(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        removeCache();
        ResetRegionDefs();
        quiet();
        state.ResumeTiming();
        CreateRegionDefs(root + "Regions");
    }
    state.SetBytesProcessed(state.iterations() * regionBytes);
}

// One read before the loop writes a cache that matches the present files; the passes then drop
// only the regions in memory and leave that cache in place.
void BM_MapFromCache(benchmark::State& state) {
    removeCache();
    CreateRegionDefs(root + "Regions");
    for (auto _ : state) {
        state.PauseTiming();
        ResetRegionDefs();
        quiet();
        state.ResumeTiming();
        CreateRegionDefs(root + "Regions");
    }
    // Counts the bytes of the region files, not of the cache, so the rate compares directly with
    // the other two.
    state.SetBytesProcessed(state.iterations() * regionBytes);
}

void BM_RegionsWithin3Steps(benchmark::State& state) {
    TRegionDefs& map = RegionDefs();
    TIntList list;
    int32_t r = 0;
    for (auto _ : state) {
        map.GetRegionsList(r, list, 3, true, nullptr);
        // Also needs a loaded map, as the count is the divisor. 37 shares no factor with 2,000, so
        // every region is a start once before one comes round again.
        r = (r + 37) % map.Count();
        benchmark::DoNotOptimize(list.Count());
    }
}

void BM_RegionsWithin3StepsExcluding(benchmark::State& state) {
    TRegionDefs& map = RegionDefs();
    TIntList list, exclusion;
    // Fifty numbers, 41 apart, spread the excluded regions over the map. The list is built once,
    // off the clock.
    for (int32_t i = 0; i < 50; ++i) exclusion.Add(i * 41);
    int32_t r = 0;
    for (auto _ : state) {
        map.GetRegionsList(r, list, 3, true, &exclusion);
        r = (r + 37) % map.Count();
        benchmark::DoNotOptimize(list.Count());
    }
}

void BM_RegionAtPoint(benchmark::State& state) {
    TRegionDefs& map = RegionDefs();
    int32_t x = 17, y = 29;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.GetRegionAtPoint(x, y));
        // The remainders keep the point inside the map, below 20,000 by 16,000 at full size, while
        // the large steps make successive look-ups land far apart: (17, 29), then (994, 690).
        x = (x + 977) % (Columns * Cell);
        y = (y + 661) % (Rows * Cell);
    }
}

// The best of a few runs, in milliseconds.
double bestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    // Higher than any real time, so the first run replaces it; with no runs it would be returned
    // as it is.
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        // Preparation ends before the clock starts, so resetting the map is not counted.
        prepare();
        const auto t0 = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                      .count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    plat::SetDialogSink([](const std::string&) {});
    root = orbbench::DataFolder("map");
    CreateTerrainDefs(plat::executableFolder() + "Zyv/GameData/Terrains");
    // Region 0's file stands for the whole map: while it exists nothing is written again, so a
    // change to generate takes effect only once that file is gone.
    if (!fs::exists(root + "Regions/0Region.rgn")) generate();
    listFiles();
    quiet();
    CreateAreas(root + "Areas.ini", root + "AreasExtInfos.ini");
    // The order of registration matters: the map benchmarks leave the regions loaded that the
    // graph benchmarks search.
    benchmark::RegisterBenchmark("Raw/RegionFiles", BM_RawReadAndSplit)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Map/FromRegionFiles", BM_MapFromFiles)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Map/FromCache", BM_MapFromCache)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Graph/RegionsWithin3Steps", BM_RegionsWithin3Steps);
    benchmark::RegisterBenchmark("Graph/RegionsWithin3StepsExcluding",
                                 BM_RegionsWithin3StepsExcluding);
    benchmark::RegisterBenchmark("Graph/RegionAtPoint", BM_RegionAtPoint);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto none = [] {};
    // Measured again here because the ratios need plain numbers, and the benchmark results are not
    // read back.
    const double raw = bestOf(5, none, [] {
        for (const std::string& f : regionFiles) {
            std::string text;
            plat::readFile(f, text);
            benchmark::DoNotOptimize(plat::splitLines(text).size());
        }
    });
    const double files = bestOf(
        5,
        [] {
            removeCache();
            ResetRegionDefs();
            quiet();
        },
        [] { CreateRegionDefs(root + "Regions"); });
    // Relies on the cache left by the last run of the measurement above. It must stay after it,
    // and its preparation must not remove the cache.
    const double cache = bestOf(
        5,
        [] {
            ResetRegionDefs();
            quiet();
        },
        [] { CreateRegionDefs(root + "Regions"); });
    // The ratios divide by the raw time: 30 ms against a raw 20 ms prints as 1.50x.
    std::printf(
        "\n%d regions: raw read and split %.1f ms; region files %.1f ms (%.2fx); "
        "cache %.1f ms (%.2fx); target within 2x\n",
        RegionDefs().Count(), raw, files, files / raw, cache, cache / raw);
    return 0;
}
