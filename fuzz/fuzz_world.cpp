// The world map's readers: a region cache, the two area files and the sea
// lanes build a map (over the demo terrains), which then answers the graph
// queries a turn asks; a saved weather block is read into that map, written
// again, and must read back to the same text.
//
// Input: up to five files separated by "\n%%\n": "Regions.Cached",
// "Areas.ini", "AreasExtInfos.ini", "Map.ini" and the "{Weather Patterns}"
// block.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    CreateTerrainDefs(fuzzsup::KeepModuleFolder("GameData/Terrains", "Terrains"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsup::QuietLog();
    fuzzsup::ClearDir();
    plat::GlobalSlot<TSettings>().reset();
    // Large depths and maps are the benchmark's business.
    Settings().sysRegMaxListDepth = 4;
    const auto parts = fuzzsup::SplitParts(data, size);
    auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };
    fuzzsup::Write("GameData/Regions/Regions.Cached", part(0));
    fuzzsup::Write("GameData/Areas.ini", part(1));
    fuzzsup::Write("GameData/AreasExtInfos.ini", part(2));
    fuzzsup::Write("GameData/Map.ini", part(3));
    const std::string root = fuzzsup::Dir() + "GameData/";
    CreateAreas(root + "Areas.ini", root + "AreasExtInfos.ini");
    CreateTheaters();
    TRegionDefs& map = CreateRegionDefs(root + "Regions");
    const int32_t n = std::min(map.Count(), 64);
    TIntList list;
    for (int32_t r = -1; r <= n; ++r) {
        map.GetRegionsList(r, list, 3, true, nullptr);
        list.Clear();
        map.GetRegionsList(r, list, 1, false, nullptr);
        map.GetAdjLandRegionsList(r, list, false);
        map.GetAdjWaterRegionsList(r, list, false);
        map.GetNearestAdjLand(r);
        map.GetDistance(r, 0, true);
        map.IsCoastal(r);
        Areas().GetGrandAreaOfRegion(r);
        Theaters().GetTheaterOfRegion(r);
        if (const TRegionDef* d = map.At(r)) map.GetRegionAtPoint(d->XC, d->YC);
    }
    for (int32_t lane = 0; lane < map.LaneCoos.Count() && lane < 8; ++lane) {
        map.GetSeaLaneOrigin(lane);
        map.GetSeaLaneDestination(lane);
    }

    TWeather weather;
    plat::TStringList block;
    block.SetText(std::string(part(4)));
    weather.UnSerialize(block);
    plat::TStringList written, again;
    weather.Serialize(written);
    TWeather second;
    if (!second.UnSerialize(written)) std::abort();
    second.Serialize(again);
    // A name that begins with a digit may make "<UID><Name>" stand for two
    // regions; with plain names the block must read back as written.
    bool plain = true;
    for (int32_t r = 0; r < map.Count(); ++r) {
        const std::string& name = map.At(r)->Name;
        if ((!name.empty() && name[0] >= '0' && name[0] <= '9') ||
            name.find('=') != std::string::npos)
            plain = false;
    }
    if (plain && again.Text() != written.Text()) std::abort();

    ResetRegionDefs();
    ResetAreas();
    return 0;
}
