// Shared set-up of the world tests: captured logs, a temporary folder, the
// demo terrains, and a writer of small region files. Every process-wide
// list the tests fill is freed again.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UDoodadDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/UArea.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace worldtest {

inline std::string demoData(const std::string& rel) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/GameData/" + rel;
}

// One region file of a fixture map: a square outline of side 100 at
// (x, y), its centre in the middle.
struct RegionSpec {
    int32_t uid = 0;
    std::string name;
    int32_t terrain = 0;
    int32_t x = 0, y = 0;
    std::vector<std::string> adjacency;  // Adjacency values as written
    std::vector<std::string> extra;      // further key lines
};

inline std::string regionText(const RegionSpec& r) {
    std::string t;
    auto line = [&](const std::string& l) { t += l + "\r\n"; };
    line("UID = " + std::to_string(r.uid));
    line("Name = " + r.name);
    line("TerrainType = " + std::to_string(r.terrain));
    line("Bitmap = " + r.name + ".png");
    line("WinterBmp = " + r.name + "_W.png");
    line("x = " + std::to_string(r.x));
    line("y = " + std::to_string(r.y));
    line("xc = " + std::to_string(r.x + 50));
    line("yc = " + std::to_string(r.y + 50));
    line("DisplayNb = 1");
    line("Coo0 = " + std::to_string(r.x + 50) + "|" + std::to_string(r.y + 50) + "|0");
    const int32_t x1 = r.x + 100, y1 = r.y + 100;
    line("Poly0 = " + std::to_string(r.x) + "|" + std::to_string(r.y) + "|0");
    line("Poly1 = " + std::to_string(x1) + "|" + std::to_string(r.y) + "|0");
    line("Poly2 = " + std::to_string(x1) + "|" + std::to_string(y1) + "|0");
    line("Poly3 = " + std::to_string(r.x) + "|" + std::to_string(y1) + "|0");
    line("PolyMinX = " + std::to_string(r.x));
    line("PolyMinY = " + std::to_string(r.y));
    line("PolyMaxX = " + std::to_string(x1));
    line("PolyMaxY = " + std::to_string(y1));
    for (size_t i = 0; i < r.adjacency.size(); ++i)
        line("Adjacency" + std::to_string(i) + " = " + r.adjacency[i]);
    for (const auto& e : r.extra) line(e);
    return t;
}

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        plat::GlobalSlot<TSettings>().reset();
        FreeFileParser();
        ResetAreas();
        ResetRegionDefs();
        plat::GlobalSlot<TGameSim>().reset();
        plat::GlobalSlot<TCalendar>().reset();
        CreateTerrainDefs(demoData("Terrains"));
        log.clear();
    }
    ~WorldTest() override {
        plat::GlobalSlot<TGameSim>().reset();
        ResetRegionDefs();
        ResetAreas();
        GameDB().TerrainDefs.reset();
        FreeFileParser();
        plat::GlobalSlot<TSettings>().reset();
        plat::GlobalSlot<TCalendar>().reset();
        plat::GlobalSlot<TRandomState>().reset();
    }

    // Writes the region files into the folder (relative to the temporary
    // folder) and returns its path.
    std::string writeMap(const std::string& folder, const std::vector<RegionSpec>& regions) {
        for (const auto& r : regions)
            tmp.write(folder + "/" + std::to_string(r.uid) + r.name + ".rgn", regionText(r));
        return tmp / folder;
    }
    std::string read(const std::string& path) const {
        std::string data;
        plat::readFile(path, data);
        return data;
    }
    // The captured main-channel lines that contain the text.
    int count(const std::string& text) const { return log.count(text); }

    orbtest::LogCapture log;
    orbtest::TempDir tmp;
};

}  // namespace worldtest
