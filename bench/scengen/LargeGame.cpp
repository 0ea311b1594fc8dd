// The large game on disk: the grown module as files beside a program
// folder, its scenario and a new game of it, so that the program itself
// (`orb host`) and the benchmarks run the same large game.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/DemoMedia.h"
#include "scengen/ScenarioGen.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

namespace scengen {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesWithExtension(const fs::path& folder, const std::string& ext) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Every tenth grown sea region holds a sea-trade box: it has ten display
// points (the box is drawn at the tenth) and is one of the main map's
// commerce regions.
bool isTradeBox(int32_t uid) {
    return uid % 10 == 0 && !RegionDefs().IsLand(uid);
}

// The picture of a grown region, below the Graphics folder.
std::string largeRegionPicture(int32_t uid) {
    return "R" + std::to_string(uid) + ".png";
}

// A grown region as its definition file: the values GrowModule gives it.
std::string regionFile(const TRegionDef& d) {
    auto line = [](const std::string& key, const std::string& value) {
        return key + " = " + value + "\r\n";
    };
    auto n = [](int32_t v) { return std::to_string(v); };
    std::string t = "// " + d.Name + "\r\n";
    t += line("UID", n(d.UID)) + line("Name", d.Name) + line("TerrainType", n(d.TerrainType));
    const bool box = isTradeBox(d.UID);
    t += line("Kind", "0") + line("DisplayNb", box ? "10" : "1");
    t += line("Bitmap", largeRegionPicture(d.UID));
    t += line("x", n(d.X)) + line("y", n(d.Y)) + line("xc", n(d.XC)) + line("yc", n(d.YC));
    t += line("Coo0", n(d.XC) + "|" + n(d.YC) + "|0");
    // The other points of a trade-box region along its box's upper half.
    for (int32_t k = 1; box && k < 10; ++k)
        t += line("Coo" + n(k), n(d.PolyMinX + (d.PolyMaxX - d.PolyMinX) * k / 10) + "|" +
                                    n(d.PolyMinY + (d.PolyMaxY - d.PolyMinY) / 4) + "|0");
    t += line("Poly0", n(d.PolyMinX) + "|" + n(d.PolyMinY) + "|0");
    t += line("Poly1", n(d.PolyMaxX) + "|" + n(d.PolyMinY) + "|0");
    t += line("Poly2", n(d.PolyMaxX) + "|" + n(d.PolyMaxY) + "|0");
    t += line("Poly3", n(d.PolyMinX) + "|" + n(d.PolyMaxY) + "|0");
    for (int32_t i = 0; i < d.Adjacency.Count(); ++i)
        t += line("Adjacency" + n(i), n(d.Adjacency.Items(i)));
    t += line("PolyMinX", n(d.PolyMinX)) + line("PolyMinY", n(d.PolyMinY));
    t += line("PolyMaxX", n(d.PolyMaxX)) + line("PolyMaxY", n(d.PolyMaxY));
    // The shape as two triangles over the outline's box, which is also the
    // texture's rectangle.
    const auto corner = [&](int32_t x, int32_t y) { return n(x) + ".0|" + n(y) + ".0|0.0"; };
    t += line("Triangle0", corner(d.PolyMinX, d.PolyMinY) + "|" + corner(d.PolyMaxX, d.PolyMinY) +
                               "|" + corner(d.PolyMaxX, d.PolyMaxY));
    t += line("Triangle1", corner(d.PolyMinX, d.PolyMinY) + "|" + corner(d.PolyMaxX, d.PolyMaxY) +
                               "|" + corner(d.PolyMinX, d.PolyMaxY));
    // Every ninth land region carries one of the module's decorations.
    if (d.UID % 9 == 0 && RegionDefs().IsLand(d.UID))
        t +=
            line("Doodad0", n((d.UID / 9) % 4) + "|" + n(d.PolyMinX + 8) + "|" + n(d.PolyMinY + 8));
    // The neighbour lists the program would otherwise work out and write
    // into every region file, each through its own synced write, on the
    // first start-up of the folder: searched afresh, as it does, rather
    // than read from lists held.
    TRegionDefs& defs = RegionDefs();
    const bool loaded = defs.Loaded;
    defs.Loaded = false;
    TIntList found;
    for (int32_t depth = 1; depth <= d.ListDepth(); ++depth) {
        defs.GetRegionsList(d.UID, found, depth, true, nullptr);
        t += line("RegionList" + n(depth), found.ToText());
    }
    defs.Loaded = loaded;
    return t;
}

// A grown faction as its definition file: the demo faction it copies, with
// its own UID, tag and short name, and with its own full name where the
// grown definition has one of its own (the campaign's).
std::string factionFile(const std::string& model, const TFactionDef& d, bool ownName) {
    plat::TStringList lines;
    lines.SetText(model);
    std::string out;
    for (const std::string& l : lines.Lines()) {
        const std::string key = l.substr(0, l.find_first_of(" =\t"));
        if (key == "UID" || key == "FactionTag" || key == "NativeTag" || key == "ShortName" ||
            key == "FactionFileID" || (ownName && key == "Name"))
            continue;
        out += l + "\r\n";
    }
    out += "UID = " + std::to_string(d.UID) + "\r\n";
    out += "FactionTag = " + d.FactionTag + "\r\nNativeTag = " + d.NativeTag + "\r\n";
    out += "FactionFileID = " + d.FactionFileID + "\r\nShortName = " + d.ShortName + "\r\n";
    if (ownName) out += "Name = " + d.Name + "\r\n";
    return out;
}

// Every grown region joins a grand and a mid area: land ones those of the
// northern steppe, sea ones those of the western sea.
bool joinDemoAreas(const fs::path& areasPath, int32_t demoRegions) {
    std::string land, sea;
    for (int32_t r = demoRegions; r < RegionDefs().Count(); ++r)
        (RegionDefs().IsLand(r) ? land : sea) += std::to_string(r) + "|";
    plat::TStringList areas;
    if (!areas.LoadFromFile(areasPath.string())) return false;
    std::string area;
    for (int i = 0; i < areas.Count(); ++i) {
        const std::string& l = areas[i];
        if (l.rfind("UID", 0) == 0) area = l.substr(l.find('=') + 1);
        if (l.rfind("ListParams", 0) != 0) continue;
        const bool landArea = area.find("NORTHERNMARCHES") != std::string::npos ||
                              area.find("TARSKSTEPPE") != std::string::npos;
        const bool seaArea = area.find("OMBRELSEA") != std::string::npos ||
                             area.find("WESTERNSEA") != std::string::npos;
        if (landArea) areas[i] = l + land;
        if (seaArea) areas[i] = l + sea;
    }
    return areas.SaveToFile(areasPath.string());
}

// The campaign's own areas (those GrowModule made after the module's) as
// records of the areas file and of the extended information file, and the
// colonial and trade area files the game was made with (the module's with
// the campaign's colonies and markets added).
bool writeCampaignAreas(const fs::path& gameData) {
    std::string demoAreas;
    if (!plat::readFile((gameData / "Areas.ini").string(), demoAreas)) return false;
    int32_t first = 0;
    for (size_t at = demoAreas.find("{Area}"); at != std::string::npos;
         at = demoAreas.find("{Area}", at + 1))
        ++first;
    std::string records, infos;
    for (int32_t a = first; a < Areas().Count(); ++a) {
        const TArea& area = *Areas().At(a);
        const std::string uid = "UID = " + std::to_string(area.UID) + "\r\n";
        std::string list;
        for (const int32_t r : area) list += std::to_string(r) + "|";
        records += "{Area}\r\n" + uid + "Name = " + area.Name +
                   "\r\nHierarchy = " + std::to_string(area.Hierarchy) +
                   "\r\nListParams = " + list + "\r\n{/Area}\r\n";
        infos += "{Area}\r\n" + uid + "InternalName = " + area.InternalName +
                 "\r\nKind = " + std::to_string(area.Kind) +
                 "\r\nCachePriority = " + std::to_string(area.CachePriority) + "\r\n{/Area}\r\n";
    }
    const TGlobVar& g = GlobVar();
    std::string colonial, trade, infosFile;
    return plat::readFile((gameData / "AreasExtInfos.ini").string(), infosFile) &&
           plat::readFile(plat::resolvePath(g.ColonialAreasPath + "\\ColonialAreas.ini"),
                          colonial) &&
           plat::readFile(plat::resolvePath(g.TradeAreasPath + "\\TradeAreas.ini"), trade) &&
           writeText(gameData / "Areas.ini", demoAreas + records) &&
           writeText(gameData / "AreasExtInfos.ini", infosFile + infos) &&
           writeText(gameData / "ColonialAreas.ini", colonial) &&
           writeText(gameData / "TradeAreas.ini", trade);
}

// The map's pictures and data that only the window draws: a picture per
// grown region (its box's size, shaded by UID so that no two neighbours
// share a texture), the railways (lanes of kind 1 between neighbouring
// land regions of a row, about one link in three), the animals' regions
// and the sea-trade boxes on the main map's screen.
bool writeMapData(const fs::path& module, int32_t demoRegions) {
    const TRegionDefs& defs = RegionDefs();
    const fs::path pictures = module / "Graphics" / "Regions" / "Large";
    std::error_code ec;
    fs::create_directories(pictures, ec);
    for (int32_t r = demoRegions; r < defs.Count(); ++r) {
        const TRegionDef& d = *defs.Get(r);
        const TRgbaImage image = RegionPicture(
            d.PolyMaxX - d.PolyMinX + 1, d.PolyMaxY - d.PolyMinY + 1, d.TerrainType, false, r);
        if (!writeText(pictures / ("R" + std::to_string(r) + ".png"), EncodePng(image, true)))
            return false;
    }

    std::string lanes;
    for (int32_t r = demoRegions; r + 1 < defs.Count(); ++r) {
        const TRegionDef& a = *defs.Get(r);
        const TRegionDef* b = defs.At(r + 1);
        if (!b || !a.Links.Find(r + 1) || !defs.IsLand(r) || !defs.IsLand(r + 1) || r % 3 != 0)
            continue;
        const auto point = [](int32_t x, int32_t y) {
            return std::to_string(x) + "|" + std::to_string(y) + "|0|";
        };
        std::string points = point(a.XC, a.YC) + point((a.XC + b->XC) / 2, (a.YC + b->YC) / 2 + 6) +
                             point(b->XC, b->YC);
        points.pop_back();
        lanes += "{ORB_Lanes}\r\n1\r\nRailway " + std::to_string(r) + "\r\n" + points +
                 "\r\n{/ORB_Lanes}\r\n";
    }
    std::string map;
    if (!plat::readFile((module / "GameData" / "Map.ini").string(), map) ||
        !writeText(module / "GameData" / "Map.ini", map + lanes))
        return false;

    // Kind k's animals live in the grown land regions r with r % 40 == k.
    plat::TStringList screen;
    const std::string screenFile = (module / "FrontEnd" / "MainMap.fte").string();
    if (!screen.LoadFromFile(screenFile)) return false;
    for (int i = 0; i < screen.Count(); ++i) {
        const std::string& l = screen[i];
        if (l.rfind("StrParam", 0) != 0) continue;
        const int32_t param = std::atoi(l.c_str() + 8);
        if (param < 2 || param > 15) continue;
        std::string list;
        if (param == 2) {
            // The sea-trade boxes join the commerce view's regions.
            list = l.substr(l.find('=') + 1);
            list = list.substr(0, list.find("//"));
            list.erase(0, list.find_first_not_of(' '));
            list.erase(list.find_last_not_of(' ') + 1);
            if (!list.empty() && list.back() != '|') list += "|";
            for (int32_t r = demoRegions; r < defs.Count(); ++r)
                if (isTradeBox(r)) list += std::to_string(r) + "|";
        }
        for (int32_t r = demoRegions; param >= 3 && r < defs.Count(); ++r)
            // Whales (kind 4) at sea, the others on land.
            if (r % 40 == param - 3 && defs.IsLand(r) == (param - 3 != 4))
                list += std::to_string(r) + "|";
        screen[i] = "StrParam" + std::to_string(param) + " = " + (list.empty() ? "NULL" : list);
    }
    if (!screen.SaveToFile(screenFile)) return false;

    return true;
}

}  // namespace

bool WriteLargeProgram(const TLargePreset& preset, const std::string& folder,
                       std::string& turnFile) {
    const TGlobVar& g = GlobVar();
    const fs::path source = plat::resolvePath(g.ProgramPath + g.ModuleFolder);
    std::string name = g.ModuleFolder;
    while (!name.empty() && plat::isSeparator(name.back())) name.pop_back();
    const fs::path module = fs::path(folder) / name;
    std::error_code ec;
    fs::remove_all(module, ec);
    fs::create_directories(folder, ec);
    fs::copy(source, module, fs::copy_options::recursive, ec);
    if (ec) return false;
    // No game, log or cache of the source module comes along.
    fs::remove_all(module / "Saves", ec);
    fs::remove_all(module / "Logs", ec);
    fs::create_directories(module / "Saves", ec);
    for (const auto& e : fs::recursive_directory_iterator(module))
        if (e.is_regular_file() && e.path().extension() == ".Cached") fs::remove(e.path(), ec);

    const fs::path regions = module / "GameData" / "Regions";
    const int32_t demoRegions = static_cast<int32_t>(filesWithExtension(regions, ".rgn").size());
    for (int32_t r = demoRegions; r < RegionDefs().Count(); ++r) {
        const TRegionDef& d = *RegionDefs().Get(r);
        if (!writeText(regions / (std::to_string(r) + d.Name + ".rgn"), regionFile(d)))
            return false;
    }
    if (!writeMapData(module, demoRegions)) return false;
    const fs::path gameData = module / "GameData";
    if (!(preset.Campaign ? writeCampaignAreas(gameData)
                          : joinDemoAreas(gameData / "Areas.ini", demoRegions)))
        return false;
    const fs::path factions = module / "GameData" / "Factions";
    const std::vector<fs::path> demoFactions = filesWithExtension(factions, ".fac");
    const int32_t demoMajors = 4;
    for (int32_t f = static_cast<int32_t>(demoFactions.size()); f < FactionDefs().Count(); ++f) {
        const TFactionDef& d = *FactionDefs().At(f);
        std::string model;
        if (!plat::readFile(demoFactions[static_cast<size_t>(f % demoMajors)].string(), model))
            return false;
        if (!writeText(factions / (std::to_string(f) + "_" + d.FactionTag + ".fac"),
                       factionFile(model, d, preset.Campaign)))
            return false;
    }

    // The grown research definitions beside the module's.
    const fs::path research = module / "GameData" / "Research";
    for (const TGrownResearch& r : GrownResearch(preset)) {
        std::string model;
        if (!plat::readFile(r.ModelFile, model) ||
            !writeText(research / (std::to_string(r.UID) + "_Learning.res"),
                       GrownResearchFile(r, model)))
            return false;
    }

    plat::TStringList text;
    if (!GenerateScenario(LargeScenario(preset), text)) return false;
    const std::string scenario = (module / "Scens" / (preset.Name + ".scn")).string();
    if (!text.SaveToFile(scenario)) return false;
    const std::string tag = GameSim()->Factions->Get(0)->GetTag();
    return NewGame(scenario, tag, 1000, turnFile, (module / "Saves").string());
}

}  // namespace scengen
