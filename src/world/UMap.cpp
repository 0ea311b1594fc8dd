/*
 * Builds the region definitions, from single .rgn files or from one joined cache, and answers
 * which region lies under a point. TMap::Create loads the regions and then the sea lanes. Both
 * ways of loading parse through readRegion and end in sortAndCheck, which must succeed before a
 * UID can serve as an index. A cache written here opens with a fingerprint of the region files and
 * a region count, so that a stale or cut one is replaced from the files when there are some. The
 * point grid and the lane ends are worked out on the first query that needs them.
 */
#include "world/UMap.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionDef.h"
#include "world/UWorldText.h"

using worldtext::IntOf;
using worldtext::Scaled;
using worldtext::TKeyLines;

namespace {

constexpr const char* LoadTag = "TListRegionDefs.Create";
constexpr const char* CacheFileName = "Regions.Cached";
constexpr int MapProfilerSlot = psMap;

// With flush false the message goes out without loFlushNow; the per-file timing messages use this
// inside the loading loop.
void logMap(const TLogValues& values, int severity, bool flush = true) {
    AddToLog(values, severity, loPadFirst | (flush ? loFlushNow : loNone), MainChannel);
}

// A percentage applied to map coordinates as they are read: the triangles multiply by it and
// divide by 100, so 50 turns 10.5 into 5.25.
int32_t coordinatesCoeff() {
    return Settings().sysMapCoordinatesCoeff;
}

// The first 255 characters of a record, as the messages quote it.
std::string recordHead(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
        // Stops once there is enough text, so that a long record is not joined whole just to be
        // cut.
        if (text.size() >= 255) break;
    }
    return text.substr(0, 255);
}

// What one region definition is read from: its key lines, and how the
// messages name it ("in file" the path, or "in record" the record text).
struct TRegionSource {
    TKeyLines Keys;
    std::string Where;  // path or record head
    // Selects the wording of the messages, the alias look-up for the name and whether missing
    // picture keys are reported.
    bool FromCache = false;
};

// Parses with std::from_chars, so the decimal sign is a dot whatever the locale. The whole word
// must be a number: "1.5" gives 1.5, while "1,5" stops at the comma and gives 0.
float readFloat(std::string_view word) {
    float v = 0;
    const char* b = word.data();
    const char* e = b + word.size();
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) return 0;
    return v;
}

// Reads the keys of one region into the definition. Returns false when
// the position or UID was not numeric (the region stays in the list).
void readRegion(TRegionDef& def, const TRegionSource& src, TMapLoadTotals& totals) {
    const TKeyLines& k = src.Keys;
    const int32_t c = coordinatesCoeff();
    const char* inWhat = src.FromCache ? "in record" : "in file";
    // Shared by the UID and the four coordinates. A value that does not parse is read as 0 and
    // clears this flag; one message for all of them follows after the display points, and the
    // region is kept.
    bool numericOk = true;

    // Logs a missing key as an error and returns null, which intKey turns into 0 without touching
    // numericOk. An absent key is thus not reported a second time as non-numeric.
    auto required = [&](const char* key, const char* failText) -> const std::string_view* {
        const std::string_view* v = k.Find(key);
        if (!v) logMap({LoadTag, failText, key, inWhat, src.Where}, 3);
        return v;
    };
    auto intKey = [&](const std::string_view* v, bool scaled) -> int32_t {
        if (!v) return 0;
        int32_t out = 0;
        if (!StrToIntChecked(std::string(*v), out, NoValue)) {
            numericOk = false;
            return 0;
        }
        return scaled ? Scaled(out, c) : out;
    };

    def.UID = intKey(required("UID", "Failed to retrieve key"), false);
    if (const std::string_view* v = k.Find("Name")) {
        def.Name = *v;
    } else {
        logMap({LoadTag, "Failed to retrieve key ", "Name", "in file", src.Where}, 3);
        def.Name = "InvalidString";
    }
    // A name in a cached record gives way to the alias built from the UID, if there is one: region
    // 12 looks up "RegionName12". The UID must therefore be read first, and FileName, which falls
    // back on the name, afterwards.
    if (src.FromCache) {
        if (const std::string* alias =
                TFileParser::FindAlias("RegionName" + std::to_string(def.UID)))
            def.Name = *alias;
    }
    def.FileName = k.Value("FileName", def.Name);
    def.X = intKey(required("x", "Failed to retrieve key"), true);
    def.Y = intKey(required("y", "Failed to retrieve key"), true);
    def.XC = intKey(required("xc", "Failed to retrieve key"), true);
    def.YC = intKey(required("yc", "Failed to retrieve key"), true);
    // A region file may lack the key without a message. Bitmap then stays empty, and GetBitmap
    // makes up a name from the UID when it is first asked.
    if (const std::string_view* v = k.Find("Bitmap")) {
        def.Bitmap = *v;
    } else if (src.FromCache) {
        logMap({LoadTag, "Failed to retrieve key", "Bitmap", "in file", src.Where}, 3);
    }
    if (const std::string_view* v = k.Find("WinterBmp")) {
        def.WinterBmp = *v;
    } else {
        if (src.FromCache)
            logMap({LoadTag, "Failed to retrieve key", "WinterBmp",
                    "in file, reverting to standard bitmap", src.Where},
                   0);
        // Needs Bitmap to have been read already. If that is empty too, WinterBmp stays empty and
        // GetWinterBitmap builds its own default.
        def.WinterBmp = def.Bitmap;
    }
    def.TerrainType = IntOf(k.Value("TerrainType", "0"), 0);
    if (def.TerrainType < 0) {
        logMap({LoadTag, "Erroneous Terrain Type for region (UID/Name)", def.UID, def.Name,
                ", reverting to 0"},
               2);
        def.TerrainType = 0;
    }
    {
        const std::string facing = k.Value("SprFacing", "0");
        int32_t f = 0;
        // Only 0 to 7 are kept, the range that GetSpriteAngle turns into steps of 45 degrees.
        if (!StrToIntChecked(facing, f, NoValue) || f < 0 || f > 7) {
            logMap({LoadTag, "Erroneous Sprite Facing for region (UID/Name)", def.UID, def.Name,
                    "reverting to", 0},
                   0);
            f = 0;
        }
        def.SprFacing = f;
    }
    def.StraitBlock = IntOf(k.Value("StraitBlock", "0"), 0);
    def.Kind = IntOf(k.Value("Kind", "0"), 0);
    def.FixedSprite = IntOf(k.Value("FixedSprite", "0"), 0);

    // Display points.
    {
        const std::string_view* nb = k.Find("DisplayNb");
        int32_t count = 0;
        if (!nb || !StrToIntChecked(std::string(*nb), count, NoValue)) {
            logMap({LoadTag, "Display Nb is not a numeric in file", src.Where}, 3);
            count = 0;
        }
        std::string joined;
        for (int32_t i = 0; i < count; ++i) {
            const std::string_view* v = k.FindNumbered("Coo", i);
            if (!v) {
                logMap({LoadTag, "Undefined Coordinate #", i, "into file", src.Where}, 3);
                // A missing point is left out and the later ones move up: with DisplayNb 3 and no
                // Coo1, the list holds Coo0 and Coo2.
                continue;
            }
            // The points are gathered into one text, each closed by '&', because ListFromText
            // parses them all in a single call and scales them by c.
            joined += *v;
            joined += '&';
        }
        def.DisplayCoos.Clear();
        TCoo::ListFromText(joined, &def.DisplayCoos, c, true);
    }
    if (!numericOk) logMap({LoadTag, "x, y, xc, yc or UID is not a numeric in file", src.Where}, 3);

    // Outline.
    def.Polygon.Clear();
    // Points are numbered from 0 and the first missing number ends the list, so a gap cuts off
    // whatever follows it. The triangles, neighbours, decorations, jump links and trans links
    // below are read in the same way.
    for (int32_t i = 0;; ++i) {
        const std::string_view* v = k.FindNumbered("Poly", i);
        if (!v) break;
        std::string_view w[3];
        const size_t n = worldtext::WordViews(*v, w, 3);
        // Words missing from a line count as 0, so a point given by two words gets a Z of 0.
        auto at = [&](size_t i) { return i < n ? Scaled(worldtext::IntOfView(w[i], 0), c) : 0; };
        def.Polygon.AddXYZ(at(0), at(1), at(2));
        ++totals.Polys;
    }
    def.Segments.Clear();
    // The segments and the point array are derived from the finished outline, so they must follow
    // the loop. GetRegionAtPoint tests against PolygonPoints, not against Polygon.
    def.Polygon.ToSegments(def.Segments, true);
    def.PolygonPoints.clear();
    def.Polygon.ToPointArray(def.PolygonPoints);

    // Triangles.
    def.Triangles.Clear();
    for (int32_t i = 0;; ++i) {
        const std::string_view* v = k.FindNumbered("Triangle", i);
        if (!v) break;
        std::string_view w[9];
        const size_t count = worldtext::WordViews(*v, w, 9);
        float f[9] = {};
        // Scaled in floating point, unlike the integer coordinates, so that fractions survive.
        // Corners that the line does not give stay at 0.
        for (size_t n = 0; n < count; ++n) f[n] = readFloat(w[n]) * c / 100.0f;
        auto t = std::make_unique<TTriangle>();
        t->X1 = f[0], t->Y1 = f[1], t->Z1 = f[2];
        t->X2 = f[3], t->Y2 = f[4], t->Z2 = f[5];
        t->X3 = f[6], t->Y3 = f[7], t->Z3 = f[8];
        def.Triangles.Add(std::move(t));
        ++totals.Triangles;
    }
    // The bounding box comes from the file and is not computed from the outline. The point look-up
    // rejects points outside it before it tries the polygon, so the two must agree.
    def.PolyMinX = Scaled(IntOf(k.Value("PolyMinX", "0"), 0), c);
    def.PolyMinY = Scaled(IntOf(k.Value("PolyMinY", "0"), 0), c);
    def.PolyMaxX = Scaled(IntOf(k.Value("PolyMaxX", "0"), 0), c);
    def.PolyMaxY = Scaled(IntOf(k.Value("PolyMaxY", "0"), 0), c);
    def.PolyWidth = def.PolyMaxX - def.PolyMinX;
    def.PolyHeight = def.PolyMaxY - def.PolyMinY;

    // Neighbours. An entry that names no region is read as -1 (keeping its
    // place: edges are matched to entries by position) instead of linking
    // the region to region 0.
    def.Adjacency.Clear();
    def.Links.Clear();
    for (int32_t i = 0;; ++i) {
        const std::string_view* v = k.FindNumbered("Adjacency", i);
        if (!v) break;
        int32_t target = -1;
        // A plain -1 is accepted without a message as an edge without a neighbour; lower numbers
        // are reported. Numbers beyond the map can't be judged yet and are left to
        // checkLinkTargets.
        if (!StrToIntChecked(std::string(*v), target, NoValue) || target < -1) {
            logMap({LoadTag, "Adjacency", i, "of region", def.UID, def.Name,
                    "names no region:", std::string(*v), "read as -1"},
                   2);
            target = -1;
        }
        def.Adjacency.Add(target);
        if (target == -1) continue;
        ++totals.Adjacencies;
        // Several edges may touch the same neighbour, but it gets one link. Entries 4, -1, 4 give
        // three Adjacency places, two counted adjacencies and a single link to region 4.
        if (!def.Links.Find(target)) def.Links.AddLink(target);
    }

    // Decorations and their drawing box.
    def.Doodads.Clear();
    // The drawing box starts as the outline's box and only grows, so it covers the region and its
    // decorations together.
    def.DrawMinX = def.PolyMinX;
    def.DrawMinY = def.PolyMinY;
    def.DrawMaxX = def.PolyMaxX;
    def.DrawMaxY = def.PolyMaxY;
    // Without the decorations' definitions (background hosting loads none:
    // nothing is drawn there) the entries are left out rather than each
    // reported as an error.
    for (int32_t i = 0; DoodadDefs(); ++i) {
        const std::string_view* v = k.FindNumbered("Doodad", i);
        if (!v) break;
        const auto w = worldtext::Words(*v);
        auto at = [&](size_t n) { return n < w.size() ? IntOf(w[n], 0) : 0; };
        auto d = std::make_unique<TDoodad>(at(0), Scaled(at(1), c), Scaled(at(2), c));
        int32_t width = 0, height = 0;
        // A decoration without a definition has no size, yet its position still stretches the
        // drawing box.
        if (d->Def) {
            width = GetImageWidth(d->Def->ImageID);
            height = GetImageHeight(d->Def->ImageID);
            // The larger of the two pictures' sizes is taken per axis, so that the box holds
            // whichever one is drawn.
            if (!d->Def->AltImageID.empty()) {
                width = std::max(width, GetImageWidth(d->Def->AltImageID));
                height = std::max(height, GetImageHeight(d->Def->AltImageID));
            }
        }
        def.DrawMinX = std::min(def.DrawMinX, d->X);
        def.DrawMinY = std::min(def.DrawMinY, d->Y);
        def.DrawMaxX = std::max(def.DrawMaxX, d->X + width);
        def.DrawMaxY = std::max(def.DrawMaxY, d->Y + height);
        def.Doodads.Add(std::move(d));
    }

    for (int32_t i = 0;; ++i) {
        const std::string_view* v = k.FindNumbered("JumpLink", i);
        if (!v) break;
        ++totals.JumpLinks;
        const int32_t target = ExtractFieldInt(std::string(*v), 1, '|', true, 0);
        const int32_t crossing = ExtractFieldInt(std::string(*v), 2, '|', true, 0);
        TRegionLink* link = def.Links.Find(target);
        // A target that is already a neighbour keeps its one link, which just receives the
        // crossing terrain. Jump links are not entered in Adjacency, whose places belong to the
        // outline's edges.
        if (!link) link = def.Links.AddLink(target);
        link->CrossingTerrain = crossing;
    }
    def.TransLinks.Clear();
    for (int32_t i = 0;; ++i) {
        const std::string_view* v = k.FindNumbered("TransLink", i);
        if (!v) break;
        def.TransLinks.Add(ExtractFieldInt(std::string(*v), 1, '|', true, 0),
                           ExtractFieldInt(std::string(*v), 2, '|', true, 0));
    }
}

}  // namespace

TMapStateService& MapStateService() {
    return plat::Global<TMapStateService>();
}

// ---------------------------------------------------------------------------
// TRegionDef

TRegionDef::TRegionDef() {
    UID = -1;
    Name = "InvalidString";
    // A reference, so a depth above MaxRegionListDepth is lowered in the settings themselves and
    // not just for this region. Zero or a negative depth gives a region without lists.
    int32_t& depth = Settings().sysRegMaxListDepth;
    if (depth > MaxRegionListDepth) depth = MaxRegionListDepth;
    const int32_t n = std::max(0, depth);
    RegionListText.resize(static_cast<size_t>(n));
    RegionLists.resize(static_cast<size_t>(n));
}

int32_t TRegionDef::GetTerrainType() const {
    // A dynamic graphic of the region's run-time record may impose another
    // terrain: the last one it names.
    const TMapStateService& map = MapStateService();
    if (const auto terrainOverride = map.TerrainOverride) {
        // The hook is asked once per region and terrain revision, and its answer is kept, even
        // when it is -1. Code that changes what the hook would return must also change
        // TerrainRevision, or the old terrain stays in force.
        if (keptRevision_ != map.TerrainRevision) {
            keptOverride_ = terrainOverride(UID);
            keptRevision_ = map.TerrainRevision;
        }
        // -1 means that nothing is imposed, and the terrain read from the data applies.
        if (keptOverride_ != -1) return keptOverride_;
    }
    return TerrainType;
}

// Goes through GetTerrainType, so that an imposed terrain brings its own definition with it.
TTerrainDef* TRegionDef::GetTerrainDef() const {
    return TerrainDefs().Get(GetTerrainType());
}

// An empty name is filled in on first use and kept: UID 42 gives "00042Region.bmp". The UID must
// be final by then, since the name is not built again.
const std::string& TRegionDef::GetBitmap() {
    if (Bitmap.empty()) Bitmap = PadLeft(std::to_string(UID), 5, '0') + "Region.bmp";
    return Bitmap;
}

const std::string& TRegionDef::GetWinterBitmap() {
    // For UID 42 this gives "Winter_00042Region.bmp".
    if (WinterBmp.empty())
        WinterBmp = "Winter_" + PadLeft(std::to_string(UID), 5, '0') + "Region.bmp";
    return WinterBmp;
}

// Facing 3 gives 135 degrees; values outside 1 to 7 give 0.
int32_t TRegionDef::GetSpriteAngle() const {
    return SprFacing >= 1 && SprFacing <= 7 ? SprFacing * 45 : 0;
}

// Reads just the display points again, from a file named by UID and Name, such as "12" followed by
// the name and ".rgn". When there is no such file the present points are kept.
void TRegionDef::ReloadDisplayCoordinates(const std::string& regionsFolder) {
    const std::string file = regionsFolder + "\\" + std::to_string(UID) + Name + ".rgn";
    if (!plat::fileExists(plat::resolvePath(file))) return;
    const int32_t count = IntOf(ReadValue(file, "DisplayNb", "0"), 0);
    std::string joined;
    for (int32_t i = 0; i < count; ++i) joined += ReadValue(file, "Coo" + std::to_string(i)) + "&";
    DisplayCoos.Clear();
    TCoo::ListFromText(joined, &DisplayCoos, coordinatesCoeff(), true);
}

// ---------------------------------------------------------------------------
// TMap

std::vector<std::string> ListRegionFiles(const std::string& folder) {
    std::vector<std::string> out;
    // Subfolders are passed over even if their name fits the mask. The folder is put back in front
    // of each name, so callers get paths.
    for (const plat::DirEntry& e : plat::listFolder(plat::resolvePath(folder)))
        if (!e.isDir && plat::matchesMask(e.name, "*.rgn")) out.push_back(folder + "\\" + e.name);
    return out;
}

// Called both when a cache is written and when one is judged, so both sides agree. Changing what
// goes into it makes the existing tagged caches stale.
std::string RegionFilesFingerprint(const std::string& folder,
                                   const std::vector<std::string>& files) {
    // The extra text names the record form: caches written before every
    // record carried its picture keys read as stale and are rebuilt.
    return modelcache::Fingerprint("Regions", folder, files, "pictures");
}

void TMap::Create(const std::string& regionsFolder, const std::string& mapFile) {
    LoadRegionDefs(regionsFolder);
    std::string lanes = mapFile;
    if (lanes.empty()) {
        // Without a lanes file, Map.ini beside the regions folder is used: "Data\Regions\" loses
        // its trailing separator, then its last part, and gives "Data\Map.ini".
        std::string parent = regionsFolder;
        while (!parent.empty() && plat::isSeparator(parent.back())) parent.pop_back();
        const size_t sep = parent.find_last_of("\\/");
        parent = sep == std::string::npos ? std::string() : parent.substr(0, sep);
        lanes = parent + "\\Map.ini";
    }
    LoadFromFile(lanes);
}

// Chooses between cache and region files. With no cache, a changed fingerprint or a damaged cache,
// the files are read, and that reading writes a new cache if the UIDs are in order.
void TMap::LoadRegionDefs(const std::string& folder) {
    DrawBoxesChanged();
    folder_ = folder;
    fromCache_ = false;
    const std::string cache = folder + "\\" + CacheFileName;
    if (!plat::fileExists(plat::resolvePath(cache))) {
        LoadRegionFiles(folder);
        return;
    }
    const std::vector<std::string> files = ListRegionFiles(folder);
    std::string head;
    {
        // Only the first line is needed here. The inner block releases the whole text before
        // LoadRegionCache reads the file again.
        std::string data;
        plat::readFile(plat::resolvePath(cache), data);
        const size_t eol = data.find_first_of("\r\n");
        head = data.substr(0, eol);
    }
    // The program's own cache names its sources and its number of regions.
    const std::string tag = RegionCacheSourceTag;
    // A cache without the tag carries neither fingerprint nor count, so it is taken on the
    // strength of its records alone.
    const bool written = head.compare(0, tag.size(), tag) == 0;
    const std::vector<std::string> source =
        written ? worldtext::Words(std::string_view(head).substr(tag.size()), ' ')
                : std::vector<std::string>{};
    // The fingerprint counts only when there are region files to compare with and to rebuild from.
    // A cache that comes without them is used as it stands.
    if (written && !files.empty() &&
        (source.empty() || source[0] != RegionFilesFingerprint(folder, files))) {
        logMap({LoadTag, std::string(CacheFileName) + " ignored, rebuilt from the region files:",
                "its region files have changed"},
               0);
        LoadRegionFiles(folder);
        return;
    }
    fromCache_ = true;
    bool sound = LoadRegionCache(cache);
    // The second word is the number of regions written. A missing or unreadable one becomes -1,
    // which no count equals; a header saying 300 with 299 regions read marks the cache as cut.
    if (written && (source.size() < 2 || IntOf(source[1], -1) != Count())) sound = false;
    // Without region files there is nothing better to turn to, so what could be read from a
    // damaged cache stays loaded.
    if (!sound && !files.empty()) {
        logMap({LoadTag, std::string(CacheFileName) + " ignored, rebuilt from the region files:",
                "it is damaged"},
               1);
        // LoadRegionFiles appends, so the regions already taken from the cache must go first or
        // their UIDs would appear twice.
        Clear();
        fromCache_ = false;
        LoadRegionFiles(folder);
    }
}

// Adds the cached regions to the list and returns whether the cache was sound. Problems do not
// stop the reading; the caller decides whether to discard the result.
bool TMap::LoadRegionCache(const std::string& path) {
    TProfilerRow account("start: region cache");
    logMap({LoadTag, "Regions are cached."}, 0);
    totals_ = {};
    // The source texts exist only when region files are read. With regions loaded and this list
    // empty, writeRegionCache refuses to write.
    sourceLines_.clear();
    std::string data;
    plat::readFile(plat::resolvePath(path), data);
    const std::vector<std::string> lines = plat::splitLines(data);
    bool sound = true;
    int32_t read = 0, recordNumber = 0;
    std::vector<std::string> record;
    bool open = false;
    for (const std::string& line : lines) {
        // Records are cut at the end marker alone; the start marker and the header line are simply
        // skipped.
        if (line == "#RegionStart#" || line.compare(0, 19, RegionCacheSourceTag) == 0) continue;
        if (line != "#RegionEnd#") {
            record.push_back(line);
            open = true;
            continue;
        }
        // An empty record once ended the reading and lost every region after
        // it; it is skipped and the reading goes on.
        if (record.empty()) {
            logMap({LoadTag, "Empty record skipped in region cache, record:", recordNumber}, 2);
            sound = false;
            ++recordNumber;
            open = false;
            continue;
        }
        TRegionSource src{TKeyLines(record), recordHead(record), true};
        auto def = std::make_unique<TRegionDef>();
        readRegion(*def, src, totals_);
        Add(std::move(def));
        ++read;
        ++recordNumber;
        record.clear();
        open = false;
    }
    // Lines after the last end marker mean a record that was cut off. Blank ones, such as a
    // closing empty line, are no damage.
    if (open) {
        bool blank = std::all_of(record.begin(), record.end(),
                                 [](const std::string& l) { return plat::trim(l).empty(); });
        if (!blank) {
            logMap({LoadTag, "Unfinished last record ignored in region cache:", recordHead(record)},
                   2);
            sound = false;
        }
    }
    logMap({"TListRegionDefs.Create ", read, " Regions definitions loaded."}, 0);
    bool sequenceOk = true;
    sortAndCheck(sequenceOk);
    // An empty list would pass the UID check, so a cache that yields no region is declared unsound
    // here.
    if (read == 0) sound = false;
    return sound && sequenceOk;
}

void TMap::LoadRegionFiles(const std::string& folder) {
    TProfilerRow account("start: region files");
    folder_ = folder;
    totals_ = {};
    sourceLines_.clear();
    ProfilerStart(MapProfilerSlot);
    const std::vector<std::string> files = ListRegionFiles(folder);
    const TSettings& s = Settings();
    bool rebuildLists = false;
    // The stored lists are read only while every file so far has them all. The first gap stops
    // this for the remaining files too and asks for the lists to be rebuilt.
    bool readLists = s.sysEnableRegionSearchCache;
    int32_t slowFiles = 0;
    // The plain pointers stay good while the list is sorted, because the sort moves the owning
    // pointers and not the definitions.
    std::vector<std::pair<TRegionDef*, std::string>> fileOf;
    std::vector<std::string> linesOf;
    // The folder is resolved once; each file is then read directly, its
    // aliases replaced as the data-file parser would.
    const std::string resolved = plat::resolvePath(folder);
    for (const std::string& file : files) {
        const auto started = std::chrono::steady_clock::now();
        std::string text;
        plat::readFile(resolved + "/" + ExtractFileName(file), text);
        plat::TStringList fileLines;
        fileLines.Lines() = plat::splitLines(text);
        // Texts without a '$' hold no alias and skip the replacement, which also lets them go into
        // the cache unchanged.
        if (text.find('$') != std::string::npos) TFileParser::ReplaceAliasesInList(fileLines);
        const std::vector<std::string>& lines = fileLines.Lines();
        TRegionSource src{TKeyLines(lines), file, false};
        auto def = std::make_unique<TRegionDef>();
        readRegion(*def, src, totals_);
        if (readLists) {
            for (int32_t d = 1; d <= def->ListDepth(); ++d) {
                const std::string_view* v = src.Keys.FindNumbered("RegionList", d);
                if (!v) {
                    rebuildLists = true;
                    readLists = false;
                    break;
                }
                // Depths count from 1 in the keys and from 0 in the vector: "RegionList" number 1
                // goes to element 0.
                def->RegionListText[static_cast<size_t>(d - 1)] = *v;
            }
        }
        // The text as read (aliases replaced) goes into the cache.
        if (text.find('$') != std::string::npos) {
            text.clear();
            for (const auto& l : lines) text += l + "\r\n";
        }
        linesOf.push_back(std::move(text));
        fileOf.emplace_back(def.get(), file);
        Add(std::move(def));
        const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::steady_clock::now() - started)
                               .count();
        // The limit is 1,000,000 microseconds, one second for a single file. From the fifth slow
        // file on, the warning rises to severity 2 if FullDebug is set.
        if (s.sysEnableRegionSearchCache && s.sysEnableRegionCacheWarnings && us > 1000000) {
            const TRegionDef* d = fileOf.back().first;
            ++slowFiles;
            logMap({"Regions Loading", d->UID, d->Name, us, "\xB5s"}, 0, false);
            logMap({"=> WARNING, time exceeded, format possibly corrupted with commas, not dots:",
                    d->UID, d->Name},
                   slowFiles >= 5 && s.FullDebug ? 2 : 0, false);
        }
    }
    // Keep the source lines in the order the definitions end up in.
    bool sequenceOk = true;
    // Pairs each definition with the place of its text in linesOf, which the sort does not touch.
    // If region 10 was read first, its text 0 ends up in slot 10 of sourceLines_.
    std::vector<std::pair<const TRegionDef*, size_t>> order;
    for (size_t i = 0; i < fileOf.size(); ++i) order.emplace_back(fileOf[i].first, i);
    sortAndCheck(sequenceOk);
    if (sequenceOk) {
        if (rebuildLists)
            for (auto& [def, file] : fileOf) WriteRegionLists(*def, file);
        sourceLines_.resize(static_cast<size_t>(Count()));
        for (auto& [def, i] : order)
            if (def->UID >= 0 && def->UID < Count())
                sourceLines_[static_cast<size_t>(def->UID)] = std::move(linesOf[i]);
    }
    logMap({"TListRegionDefs.Create ", Count(), " Regions definitions loaded."}, 0);
    logMap({"PolyCount:", totals_.Polys, "TriangleCount:", totals_.Triangles,
            "AdjacencyCount:", totals_.Adjacencies, "JumpLinkCount:", totals_.JumpLinks},
           0);
    const int64_t ms = ProfilerStop(MapProfilerSlot, "", false) / 1000;
    if (sequenceOk) {
        AddToLog({"Regions Loading", ms, "ms"}, lsInfo, loNone, MainChannel);
        // Written only when the UIDs run without gaps, since the cache holds one text per UID in
        // that order.
        if (Count() > 0) writeRegionCache(folder, files);
    }
    // The texts serve only the writing of the cache; kept longer, they would hold every region
    // file in memory.
    sourceLines_.clear();
}

void TMap::sortAndCheck(bool& sequenceOk) {
    // Puts the regions in UID order, whatever order the folder gave, so that position and UID can
    // coincide.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const std::unique_ptr<TUIDObject>& a,
                        const std::unique_ptr<TUIDObject>& b) { return a->UID < b->UID; });
    sequenceOk = CheckUIDSequence();
    if (!sequenceOk) {
        logMap({LoadTag,
                "Regions definitions have some discrepancies, make sure that 1 - the regions UID "
                "are numbered in sequence, 2 - Start from zero"},
               3);
        // The link check takes a UID for a position in the list, so it makes no sense on a broken
        // sequence.
        return;
    }
    checkLinkTargets();
    // No count equals -1, so the next GetRegionAtPoint builds its grid anew even if the number of
    // regions is unchanged.
    indexedCount_ = -1;
}

// Neighbours beyond the map are known only once every region is read: each
// is reported, its Adjacency entry read as -1 and its link dropped.
void TMap::checkLinkTargets() {
    const int32_t n = Count();
    for (int32_t r = 0; r < n; ++r) {
        TRegionDef& def = *At(r);
        // Remembers the targets already reported as neighbours, so that dropping their link does
        // not log them again. On a map of 100 regions a neighbour 120 gives one message, and a
        // jump link to 130 gives its own.
        std::vector<int32_t> reported;
        for (int32_t i = 0; i < def.Adjacency.Count(); ++i) {
            const int32_t t = def.Adjacency.Items(i);
            // Only targets past the end matter here, as readRegion has already turned the other
            // bad ones into -1. The entry is overwritten and not removed, because edges are
            // matched by position.
            if (t < n) continue;
            reported.push_back(t);
            logMap({LoadTag, "Adjacency", i, "of region", def.UID, def.Name, "names no region:", t,
                    "read as -1"},
                   2);
            def.Adjacency.Put(i, -1);
        }
        bool bad = false;
        // A first pass looks for a bad target, so that the links are rebuilt only in regions that
        // have one.
        for (int32_t i = 0; i < def.Links.Count() && !bad; ++i) {
            const int32_t t = def.Links.Get(i)->TargetUID;
            bad = t < 0 || t >= n;
        }
        if (!bad) continue;
        TRegionLinks kept;
        for (int32_t i = 0; i < def.Links.Count(); ++i) {
            const TRegionLink* l = def.Links.Get(i);
            if (l->TargetUID < 0 || l->TargetUID >= n) {
                if (std::find(reported.begin(), reported.end(), l->TargetUID) == reported.end())
                    logMap({LoadTag, "Link of region", def.UID, def.Name,
                            "names no region:", l->TargetUID, "dropped"},
                           2);
                continue;
            }
            // The crossing terrain is carried over by hand, since AddLink is given just the
            // target.
            kept.AddLink(l->TargetUID)->CrossingTerrain = l->CrossingTerrain;
        }
        def.Links = std::move(kept);
    }
}

bool TMap::WriteRegionCache(const std::string& folder) {
    return writeRegionCache(folder, ListRegionFiles(folder));
}

bool TMap::writeRegionCache(const std::string& folder, const std::vector<std::string>& files) {
    // There must be one source text per region, in UID order; otherwise nothing is written and the
    // result is false.
    if (files.empty() || sourceLines_.size() != static_cast<size_t>(Count())) return false;
    std::string data = std::string(RegionCacheSourceTag) + " " +
                       RegionFilesFingerprint(folder, files) + " " + std::to_string(Count()) +
                       "\r\n";
    // The two marker lines take 28 characters, so 32 per region covers them. It is just a
    // reservation, and added picture keys may go beyond it.
    size_t size = data.size();
    for (const auto& text : sourceLines_) size += text.size() + 32;
    data.reserve(size);
    for (const std::string& text : sourceLines_) {
        data += "#RegionStart#\r\n";
        // A region file may leave out its pictures, a record may not: the
        // missing keys are written with the values the file gave.
        std::optional<std::string> bitmap;
        // An unset bitmap means that the key is absent, an empty one that it is there without a
        // value. The first Bitmap line counts.
        bool winter = false;
        size_t b = 0;
        while (b < text.size()) {
            size_t e = text.find_first_of("\r\n", b);
            if (e == std::string::npos) e = text.size();
            const std::string_view l(text.data() + b, e - b);
            // The region lists are not read from the cache, and a line equal
            // to a marker would split the record.
            if (l.find("RegionList") == std::string_view::npos && l != "#RegionEnd#" &&
                l != "#RegionStart#") {
                data += l;
                data += "\r\n";
                const size_t eq = l.find('=');
                if (eq != std::string_view::npos) {
                    const std::string key = plat::trim(l.substr(0, eq));
                    if (!bitmap && plat::sameText(key, "Bitmap"))
                        bitmap = plat::trim(l.substr(eq + 1));
                    winter = winter || plat::sameText(key, "WinterBmp");
                }
            }
            b = e;
            // At most one "\r" and one "\n" are consumed, so the three common line ends all work
            // and blank lines are preserved.
            if (b < text.size() && text[b] == '\r') ++b;
            if (b < text.size() && text[b] == '\n') ++b;
        }
        if (!bitmap) data += "Bitmap = \r\n";
        // Follows the fallback in readRegion, the normal picture in winter too, so a region reads
        // the same from the cache as from its file.
        if (!winter) {
            data += "WinterBmp = ";
            if (bitmap) data += *bitmap;
            data += "\r\n";
        }
        data += "#RegionEnd#\r\n";
    }
    const std::string path = folder + "\\" + CacheFileName;
    // A cache is made again from its sources: it is written without waiting
    // for the disk, and a cut one is known by its region count.
    if (plat::writeFile(plat::resolvePath(path), data)) return true;
    logMap({LoadTag, "The region cache could not be written:", path}, 1);
    return false;
}

void TMap::LoadFromFile(const std::string& path) {
    if (!plat::fileExists(plat::resolvePath(path))) {
        // Returns before anything is cleared, so lanes loaded earlier remain.
        logMap({"TMap.LoadFromFile", "File not found:", path}, 2);
        return;
    }
    LaneCoos.Clear();
    LaneKinds.Clear();
    LaneNames.Clear();
    // The kept lane ends belong to the old lanes; emptying both lists makes laneEnd work them out
    // again.
    LaneOrigins.Clear();
    LaneDestinations.Clear();
    TFileParser::ForgetCache();
    TFileParser::PreLoad(path);
    const auto records =
        worldtext::TaggedRecords(TFileParser::GetCache().Lines(), "{ORB_Lanes}", "{/ORB_Lanes}");
    // The records are used after the parser's cache is dropped, so they must not refer to its
    // lines.
    TFileParser::ForgetCache();
    for (const auto& record : records) {
        // A lane record has five lines: kind, name and points are the second, third and fourth.
        // Other sizes are passed over silently.
        if (record.size() != 5) continue;
        auto points = std::make_unique<TListCoo>();
        points->FromTriples(plat::trim(record[3]), coordinatesCoeff());
        if (points->Count() == 0) {
            std::string text;
            for (const auto& l : record) text += l + "\r\n";
            logMap(
                {"TMap.LoadFromFile", "While reading ORB lane", text, "no coordinate were found."},
                2);
            continue;
        }
        // The three lists grow together, and only for a lane with points, so that one index stands
        // for the same lane in each.
        LaneKinds.Add(IntOf(record[1], 0));
        LaneNames.Add(plat::trim(record[2]));
        LaneCoos.Add(std::move(points));
    }
}

// Fails on a gap, a duplicate or a start other than 0: UIDs 0, 1, 3 fail at position 2. An empty
// list passes.
bool TMap::CheckUIDSequence() const {
    for (int32_t i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)]->UID != i) return false;
    return true;
}

TRegionDef* TMap::Get(int32_t index) const {
    if (index < 0 || index >= Count()) {
        logMap({"TMap.Get:", "RegionDef Index out of range (Index/MaxIndex):", index, Count() - 1},
               2);
        return nullptr;
    }
    return static_cast<TRegionDef*>(items_[static_cast<size_t>(index)].get());
}

int32_t TMap::RegionCount() {
    return RegionDefs().Count();
}

// Lays a grid over the map and lists in each cell the regions whose box touches it, so that a
// look-up tests a few regions instead of all.
void TMap::buildPointIndex() const {
    cells_.clear();
    // Set before the early returns, so that a map without usable outlines is not indexed again at
    // every query.
    indexedCount_ = Count();
    if (Count() == 0) return;
    int64_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN, area = 0;
    int32_t boxes = 0;
    for (int32_t r = 0; r < Count(); ++r) {
        const TRegionDef* d = At(r);
        // Regions with fewer than three points or an inverted box are left out, and so are never
        // found by a point. The filling loop below must skip the same ones, since the grid's
        // extent ignores them.
        if (d->PolygonPoints.size() < 3 || d->PolyMaxX < d->PolyMinX || d->PolyMaxY < d->PolyMinY)
            continue;
        minX = std::min<int64_t>(minX, d->PolyMinX);
        minY = std::min<int64_t>(minY, d->PolyMinY);
        maxX = std::max<int64_t>(maxX, d->PolyMaxX);
        maxY = std::max<int64_t>(maxY, d->PolyMaxY);
        area += (int64_t(d->PolyMaxX) - d->PolyMinX + 1) * (int64_t(d->PolyMaxY) - d->PolyMinY + 1);
        ++boxes;
    }
    if (boxes == 0) return;
    // About one box per cell: the cell side is the mean box side.
    const double side = std::sqrt(static_cast<double>(area) / boxes);
    // Boxes of 100 by 100 and 300 by 100 have a mean area of 20000, which gives a side of 141. The
    // minimum of 16 keeps tiny boxes from producing a huge grid.
    cellSize_ = std::max<int32_t>(16, static_cast<int32_t>(side));
    gridMinX_ = static_cast<int32_t>(minX);
    gridMinY_ = static_cast<int32_t>(minY);
    gridW_ = static_cast<int32_t>(std::min<int64_t>((maxX - minX) / cellSize_ + 1, 4096));
    gridH_ = static_cast<int32_t>(std::min<int64_t>((maxY - minY) / cellSize_ + 1, 4096));
    cells_.assign(static_cast<size_t>(gridW_) * gridH_, {});
    auto cellOf = [&](int64_t v, int32_t min, int32_t count) {
        // Clamping puts whatever lies past a capped grid into the last row or column.
        // GetRegionAtPoint must fold points in the same way, or it would look in the wrong cell.
        return static_cast<int32_t>(std::clamp<int64_t>((v - min) / cellSize_, 0, count - 1));
    };
    for (int32_t r = 0; r < Count(); ++r) {
        const TRegionDef* d = At(r);
        if (d->PolygonPoints.size() < 3 || d->PolyMaxX < d->PolyMinX || d->PolyMaxY < d->PolyMinY)
            continue;
        const int32_t x0 = cellOf(d->PolyMinX, gridMinX_, gridW_),
                      x1 = cellOf(d->PolyMaxX, gridMinX_, gridW_);
        const int32_t y0 = cellOf(d->PolyMinY, gridMinY_, gridH_),
                      y1 = cellOf(d->PolyMaxY, gridMinY_, gridH_);
        // Listing a region in each cell its box touches lets a query read a single cell. Regions
        // are added in ascending order, so where outlines overlap the lowest index wins.
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x)
                cells_[static_cast<size_t>(y) * gridW_ + x].push_back(r);
    }
}

int32_t TMap::GetRegionAtPoint(int32_t x, int32_t y) const {
    // Although const, the query builds the grid when the number of regions has changed or
    // sortAndCheck has reset it.
    if (indexedCount_ != Count()) buildPointIndex();
    if (cells_.empty()) return -1;
    // Every box lies inside the grid's corner; cells beyond a capped grid
    // are folded into its last row and column.
    if (int64_t(x) < gridMinX_ || int64_t(y) < gridMinY_) return -1;
    const int32_t gx =
        static_cast<int32_t>(std::min<int64_t>((int64_t(x) - gridMinX_) / cellSize_, gridW_ - 1));
    const int32_t gy =
        static_cast<int32_t>(std::min<int64_t>((int64_t(y) - gridMinY_) / cellSize_, gridH_ - 1));
    for (int32_t r : cells_[static_cast<size_t>(gy) * gridW_ + gx]) {
        const TRegionDef* d = At(r);
        // The box test is cheap and spares most polygon tests; it also rejects points beyond the
        // map that were folded into an edge cell.
        if (x < d->PolyMinX || x > d->PolyMaxX || y < d->PolyMinY || y > d->PolyMaxY) continue;
        if (PointInPolygon(d->PolygonPoints, TPoint{x, y})) return r;
    }
    return -1;
}

// Serves both ends of a lane; last selects the final point and the destination list. Returns -1
// for an unknown lane or an end that lies in no region.
int32_t TMap::laneEnd(int32_t lane, bool last) {
    TIntList& cache = last ? LaneDestinations : LaneOrigins;
    if (lane < 0 || lane > LaneCoos.Count() - 1) {
        logMap({last ? "TMap.GetSeaLaneDestination" : "TMap.GetSeaLaneOrigin",
                "Index out of range:", lane},
               3);
        return -1;
    }
    // The first question resolves that end for all lanes at once, and the answers are kept until
    // LoadFromFile clears them. The regions must be loaded by then, or -1 is what gets kept.
    if (cache.Empty()) {
        for (int32_t i = 0; i < LaneCoos.Count(); ++i) {
            const TListCoo* pts = LaneCoos.Get(i);
            const TCoo* p = pts->Get(last ? pts->Count() - 1 : 0);
            cache.Add(p ? GetRegionAtPoint(p->X, p->Y) : -1);
        }
    }
    return cache.Items(lane);
}

int32_t TMap::GetSeaLaneOrigin(int32_t lane) {
    return laneEnd(lane, false);
}

int32_t TMap::GetSeaLaneDestination(int32_t lane) {
    return laneEnd(lane, true);
}

void TMap::WriteRegionLists(TRegionDef&, const std::string&) {}
