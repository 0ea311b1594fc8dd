/*
 * Loads the map's areas from two text files and answers which areas hold, overlap or border which
 * regions. The TAreas constructor works in stages: records become areas whose UID is their
 * position, sub-area references are expanded in the text, the text becomes region lists, the
 * extended file adds the remaining attributes, and a cache priority per region is derived last.
 * TTheaters is a view of the Hierarchy 1 areas through plain pointers that TAreas owns. For that
 * reason the functions at the end, which keep both lists in the game database, drop the theaters
 * before the areas.
 */
#include "world/UArea.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionDef.h"
#include "world/UWorldText.h"

namespace {

// Opens a reference inside a region text: the mark, then an area's UID, up to the next '|' or the
// end of the text.
constexpr char SubAreaMark = '\xA7';
// How deep sub-area references may nest, as many as the passes that once
// resolved them.
constexpr int32_t MaxSubAreaDepth = 64;
constexpr int AreaProfilerSlot = psAreas;

void logArea(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

}  // namespace

// ---------------------------------------------------------------------------
// TArea

void TArea::AssignIntList(const TIntList& source) {
    // The regions are copied from any list; the fields below only when the source is itself a
    // TArea. ListParams, CachePriority and the AI figures are not among them and keep the target's
    // values.
    TIntList::AssignIntList(source);
    const TArea* other = dynamic_cast<const TArea*>(&source);
    if (!other || other == this) return;
    UID = other->UID;
    Name = other->Name;
    Hierarchy = other->Hierarchy;
    Color = other->Color;
    Kind = other->Kind;
    InternalName = other->InternalName;
    OverallHarshness = other->OverallHarshness;
    SubAreas = other->SubAreas;
    AdjacentTheaters = other->AdjacentTheaters;
}

int32_t TArea::CountLandRegions(bool core) const {
    // The core count reads CoreRegions, which ResetAIData empties, so it is 0 until that list is
    // filled again.
    const TIntList& list = core ? CoreRegions.List() : *this;
    int32_t n = 0;
    for (int32_t r : list)
        if (RegionDefs().IsLand(r)) ++n;
    return n;
}

// The search starts at the area's first region and works on a copy that already holds all its
// regions; the copy then replaces the list. An empty area has no first region and returns at once.
// Without rebuild, ListParams keeps the text from before the growth.
void TArea::Grow(int32_t depth, bool rebuild, const TIntList* exclusion) {
    if (Empty()) return;
    TIntList work;
    for (int32_t r : *this) work.Add(r);
    RegionDefs().GetRegionsList(Items(0), work, depth, false, exclusion);
    TIntList::AssignIntList(work);
    if (rebuild) RebuildListParams();
}

void TArea::RebuildListParams() {
    ListParams = ToText();
}

void TArea::ResetAIData() {
    OwnPowLand = OppPowLand = OwnPowNav = OppPowNav = 0;
    OwnPowLandCore = OppPowLandCore = OwnPowNavCore = OppPowNavCore = OwnPowLandCoreNow = 0;
    CoreFamily0Count = CoreSubType03Count = CoreSubType45Count = 0;
    TransportPoints = CorePowerPerUnit = 0;
    // Ratios restart at 1.0, not at 0 like the sums, and the region fields below at -1, because 0
    // is a valid region UID.
    NavRatio = LandRatio = LandCoreRatio = NavCoreRatio = 1.0;
    StratValueOwn = StratValueAll = InitialThreat = 0;
    CoreRegions.Clear();
    AdjTheaters.Clear();
    MaxNeedRegion = MaxValRegion = MaxPickRegion = HQRegion = NavalGatheringRegion = -1;
    StagingEnabled = false;
}

// ---------------------------------------------------------------------------
// TAreas

TAreas::TAreas(const std::string& areasFile, const std::string& extendedFile) {
    ProfilerStart(AreaProfilerSlot);
    if (!plat::fileExists(plat::resolvePath(areasFile))) {
        logArea({"TAreas.Create", "File not found:", areasFile}, 3);
    } else {
        // Each step needs the one before: references can only be resolved once all areas exist,
        // numbers only parsed once the references are gone, and the priority table needs both the
        // region lists and the CachePriority values of the extended file. Without the areas file
        // none of them runs and the list stays empty.
        loadAreas(areasFile);
        expandSubAreas();
        setRegionValues();
        LoadExtendedInfos(extendedFile);
        buildCachePriority();
    }
    AddToLog({"Areas Loading", ProfilerStop(AreaProfilerSlot, "", false) / 1000, "ms"}, lsInfo,
             loNone, MainChannel);
}

void TAreas::loadAreas(const std::string& file) {
    TFileParser::ForgetCache();
    TFileParser::PreLoad(file);
    const auto records =
        worldtext::TaggedRecords(TFileParser::GetCache().Lines(), "{Area}", "{/Area}");
    for (size_t n = 0; n < records.size(); ++n) {
        const int32_t i = static_cast<int32_t>(n);
        const auto& record = records[n];
        auto area = std::make_unique<TArea>();
        area->UID = i;
        if (record.size() != 6) {
            logArea({"TAreas.Create", "Found", static_cast<int32_t>(record.size()),
                     "fields, expected:", 6, "in file:", file, "record:", i},
                    3);
            // A placeholder keeps the UIDs of the later areas equal to their
            // positions.
            area->Name = "InvalidString";
            Add(std::move(area));
            continue;
        }
        worldtext::TKeyLines keys(record);
        const int32_t uid = worldtext::IntOf(keys.Value("UID", ""), -1);
        // The UID line is only checked, not used: a third record that states 7 is logged and stays
        // area 2. Reading record[1] relies on the size test above.
        if (uid != i)
            logArea({"TAreas.Create", "Erroneous UID for record", i, "found", plat::trim(record[1]),
                     "data corrected to", i},
                    2);
        area->Name = keys.Value("Name", "");
        area->Hierarchy = worldtext::IntOf(keys.Value("Hierarchy", "-1"), -1);
        // A level lowered to 1 makes the area a theater, since TTheaters::Build takes exactly the
        // areas at level 1.
        if (area->Hierarchy > 1) {
            logArea({"TAreas.Create", "Too high Hierarchy level for Area", area->UID, area->Name,
                     "Data corrected to", 1},
                    2);
            area->Hierarchy = 1;
        }
        area->ListParams = keys.Value("ListParams", "");
        Add(std::move(area));
    }
}

// Replaces every "\xA7" reference of an area's region text by the region
// text of the area it names, nested references included. A reference that
// names no area, one that leads back to an area being expanded (a cycle)
// and one nested deeper than the passes that once resolved them are
// reported once and dropped: left in the text they would read as region 0,
// and a cycle would double the text at every pass.
void TAreas::expandSubAreas() {
    const int32_t n = Count();
    std::vector<int> state(static_cast<size_t>(n), 0);  // 0 new, 1 expanding, 2 done
    // Sized once, before any expansion: expand keeps and returns references to these strings
    // across its recursion, and a resize would leave them dangling.
    std::vector<std::string> expanded(static_cast<size_t>(n));

    // Walks the references depth first and stores each result, so an area named by several others
    // is expanded once. If area 0 reads 1, a reference to 2, then 5, and area 2 reads "8|9", area
    // 0 becomes "1|8|9|5".
    std::function<const std::string&(int32_t, int32_t)> expand =
        [&](int32_t a, int32_t depth) -> const std::string& {
        TArea& area = *items_[static_cast<size_t>(a)];
        std::string& out = expanded[static_cast<size_t>(a)];
        if (state[static_cast<size_t>(a)] == 2) return out;
        state[static_cast<size_t>(a)] = 1;
        const std::string& text = area.ListParams;
        out.clear();
        size_t i = 0;
        while (i < text.size()) {
            const size_t mark = text.find(SubAreaMark, i);
            if (mark == std::string::npos) {
                out.append(text, i, std::string::npos);
                break;
            }
            out.append(text, i, mark - i);
            size_t end = text.find('|', mark + 1);
            if (end == std::string::npos) end = text.size();
            const std::string ref = text.substr(mark + 1, end - mark - 1);
            // Scanning resumes on the '|' itself, so the separator after a reference is copied
            // with the text that follows. A dropped reference leaves the separators on both sides
            // of it.
            i = end;
            int32_t sub = 0;
            if (!StrToIntChecked(ref, sub, NoValue)) {
                logArea({"TAreas.Create", ref, "is not a numeric"}, 2);
                continue;
            }
            if (sub < 0 || sub >= n) {
                logArea({"TAreas.Create, sub-area", sub, "is out of bounds, in area", area.UID,
                         area.Name},
                        2);
                continue;
            }
            // State 1 means the area is still open further up the recursion. If 2 names 4 and 4
            // names 2, the expansion of 2 drops the reference inside 4, and 2 receives the regions
            // 4 lists itself.
            if (state[static_cast<size_t>(sub)] == 1) {
                logArea({"TAreas.Create, sub-area", sub, "leads back to itself, in area", area.UID,
                         area.Name},
                        2);
                continue;
            }
            // The depth is 0 for the area the outer loop starts from, so a chain of 64 references
            // resolves and a further one is dropped.
            if (depth >= MaxSubAreaDepth) {
                logArea({"TAreas.Create, sub-area", sub, "is nested too deep, in area", area.UID,
                         area.Name},
                        2);
                continue;
            }
            // Records direct references only; those nested deeper are in the SubAreas of the area
            // that names them.
            area.SubAreas.Add(sub);
            out += expand(sub, depth + 1);
        }
        state[static_cast<size_t>(a)] = 2;
        return out;
    };
    for (int32_t a = 0; a < n; ++a) expand(a, 0);
    // The results replace the texts only after the last expansion, so expand reads the text of the
    // file throughout.
    for (int32_t a = 0; a < n; ++a) items_[static_cast<size_t>(a)]->ListParams = expanded[a];
}

void TAreas::setRegionValues() {
    for (auto& item : items_) {
        TArea& area = *item;
        const std::string& text = area.ListParams;
        const auto words = worldtext::Words(text);
        int32_t probe = 0;
        // This first pass only reports, with one message per area however many words fail. Besides
        // words that are no numbers it looks for capital letters anywhere in the text, as a sign
        // of an alias left unresolved.
        if (std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) ||
            std::any_of(words.begin(), words.end(),
                        [&](const std::string& w) { return !StrToIntChecked(w, probe, NoValue); }))
            logArea({"TAreas.Create", area.UID, area.Name,
                     "has unconverted alias(es). Check that all regions in Areas.ini are "
                     "correct.\n\r" +
                         text},
                    2);
        area.Clear();
        for (const std::string& word : words) {
            int32_t region = 0;
            // A field that is no number (an alias that did not resolve) is
            // dropped, reported by the line above; a negative UID would
            // index below the cache-priority table.
            if (!StrToIntChecked(word, region, NoValue)) continue;
            if (region < 0) {
                logArea(
                    {"TAreas.Create", area.UID, area.Name, "lists a negative region UID:", region},
                    2);
                continue;
            }
            area.Add(region);
        }
    }
}

void TAreas::LoadExtendedInfos(const std::string& file) {
    if (!plat::fileExists(plat::resolvePath(file))) {
        logArea({"TAreas.Create", "File not found:", file}, 2);
        return;
    }
    TFileParser::FlagScope keepBlank(TFileParser::AliasIgnoresBlank(), true);
    TFileParser::ForgetCache();
    TFileParser::PreLoad(file);
    const auto records =
        worldtext::TaggedRecords(TFileParser::GetCache().Lines(), "{Area}", "{/Area}");
    // The records hold their own strings, so the cache can go before they are read.
    TFileParser::ForgetCache();
    int32_t notLand = 0, harsh = 0;
    // Reads at most as many records as there are areas; further ones are ignored. Here the UID
    // line decides which area a record belongs to, not its position as in loadAreas.
    for (size_t n = 0; n < records.size() && static_cast<int32_t>(n) <= Count() - 1; ++n) {
        worldtext::TKeyLines keys(records[n]);
        const int32_t uid = worldtext::IntOf(keys.Value("UID", ""), -1);
        // A record with a missing, unreadable or out-of-range UID is logged in full and skipped,
        // which keeps the index into items_ below within bounds.
        if (uid == -1 || uid > Count() - 1 || uid < -1) {
            std::string text;
            for (const auto& l : records[n]) text += l + "\r\n";
            logArea({"TAreas.Create", "Erroneous UID (alias parsed incorrectly?) in ", text}, 2);
            continue;
        }
        TArea& area = *items_[static_cast<size_t>(uid)];
        if (const std::string_view* v = keys.Find("Color"))
            area.Color = ParseColor(std::string(*v));
        // Has to come before FullName is read: the fallback is the name from the areas file, which
        // FullName replaces further down. An area named "East" with the full name "Eastern Front"
        // and no InternalName keeps "East" here.
        area.InternalName = keys.Value("InternalName", area.Name);
        if (const std::string_view* v = keys.Find("Kind"))
            area.Kind = worldtext::IntOf(std::string(*v), 0);
        else
            area.Kind = -1;
        area.OverallHarshness = 0;
        if (const std::string_view* v = keys.Find("OverallHarshness")) {
            // Two fields, counted from 1: "3|South" gives a harshness of 3 and sets Southern,
            // whatever the case or outer blanks of the word. Without the key, Southern is left as
            // it was.
            area.OverallHarshness = ExtractFieldInt(std::string(*v), 1, '|', true, 0);
            area.Southern = plat::asciiUpper(
                                plat::trim(ExtractField(std::string(*v), 2, '|', true))) == "SOUTH";
        }
        area.OutlineImg = keys.Value("OutlineImg", "");
        area.MedOutlineImg = keys.Value("MedOutlineImg", "");
        area.SmlOutlineImg = keys.Value("SmlOutlineImg", "");
        // A missing key gives 0, while a value that is no number gives NoValue.
        area.CachePriority = worldtext::IntOf(keys.Value("CachePriority", "0"), NoValue);
        if (const std::string_view* v = keys.Find("FullName")) area.Name = *v;
        if (const std::string_view* v = keys.Find("Coo")) {
            area.CooX = ExtractFieldInt(std::string(*v), 1, '|', true, 0);
            area.CooY = ExtractFieldInt(std::string(*v), 2, '|', true, 0);
        }
        // Without a Coo3 key both stay at -1000; without a Coo key, CooX and CooY keep what they
        // had.
        area.Coo3X = area.Coo3Y = -1000;
        if (const std::string_view* v = keys.Find("Coo3")) {
            area.Coo3X = ExtractFieldInt(std::string(*v), 1, '|', true, 0);
            area.Coo3Y = ExtractFieldInt(std::string(*v), 2, '|', true, 0);
        }
        if (area.Kind != 0) ++notLand;
        if (area.OverallHarshness != 0) ++harsh;
    }
    if (Settings().FullDebug) {
        if (notLand == 0)
            logArea({"TAreas.LoadExtendedInfos",
                     "No area is of the Naval kind, this sounds suspicious! (Kind = 2 in the Ext "
                     "infos file)"},
                    0);
        if (harsh == 0)
            logArea({"TAreas.LoadExtendedInfos",
                     "No theaters have a OverallHarshness defined, this sounds suspicious! (used "
                     "to help the AI for some missions)"},
                    0);
    }
}

void TAreas::buildCachePriority() {
    int32_t highest = -1;
    for (const auto& a : items_)
        for (int32_t r : *a) highest = std::max(highest, r);
    // Sized by the highest region any area lists: a highest UID of 41 gives 42 entries, and no
    // regions at all give an empty table. Indexing by region relies on setRegionValues having
    // refused negative UIDs.
    cachePriority_.assign(static_cast<size_t>(highest + 1), 0);
    for (const auto& a : items_) {
        if (a->Hierarchy != 0) continue;
        // Only areas at level 0 give priorities. Where two of them share a region the later one
        // wins, and a region in none of them stays at 0.
        for (int32_t r : *a) cachePriority_[static_cast<size_t>(r)] = a->CachePriority;
    }
}

// Takes ownership and returns the position. The UID is not set here, so the caller has to give the
// area the position it will get, as loadAreas does, for Get and FindByUID to agree.
int32_t TAreas::Add(std::unique_ptr<TArea> area) {
    items_.push_back(std::move(area));
    return Count() - 1;
}

TArea* TAreas::Get(int32_t uid) const {
    if (uid < 0 || uid >= Count()) {
        logArea({"TAreas.Get", "Out of bounds Area UID", uid}, 2);
        return nullptr;
    }
    return items_[static_cast<size_t>(uid)].get();
}

// Compares the UID field instead of using the position, and a miss is not logged, unlike in Get.
TArea* TAreas::FindByUID(int32_t uid) const {
    for (const auto& a : items_)
        if (a->UID == uid) return a.get();
    return nullptr;
}

bool TAreas::RegionInList(int32_t areaUID, int32_t regionUID) const {
    if (areaUID < 0 || areaUID >= Count()) {
        logArea({"TAreas.RegionInList", "Out of bounds AreaUID", areaUID}, 2);
        return false;
    }
    return items_[static_cast<size_t>(areaUID)]->ContainsRegion(regionUID);
}

TArea* TAreas::GetGrandAreaOfRegion(int32_t region) const {
    const TRegionDef* def = RegionDefs().At(region);
    if (!def) return nullptr;
    return At(def->GrandArea);
}

TArea* TAreas::GetMidAreaOfRegion(int32_t region) const {
    const TRegionDef* def = RegionDefs().At(region);
    // An unknown region is passed on as -1, so that Get logs it and returns null;
    // GetGrandAreaOfRegion returns null for it without that message.
    return Get(def ? def->MidArea : -1);
}

void TAreas::GetOverlappingAreas(const TArea* area, std::vector<TArea*>& out) const {
    out.clear();
    if (!area) return;
    // The area's regions marked once: two areas overlap when either holds
    // one of the other's regions, so each other area's list is read once
    // instead of searched for every region of this one.
    std::vector<uint8_t> in;
    for (int32_t r : *area) {
        if (r < 0) continue;
        if (static_cast<size_t>(r) >= in.size()) in.resize(static_cast<size_t>(r) + 1, 0);
        in[static_cast<size_t>(r)] = 1;
    }
    for (const auto& a : items_) {
        // Only areas on the same level are compared, and the area itself is left out.
        if (a.get() == area || a->Hierarchy != area->Hierarchy) continue;
        // The marks reach only to the area's own highest region, hence the size test: for regions
        // 3 and 7 there are 8 entries, and a region 12 of another area lies outside them.
        for (int32_t r : *a)
            if (r >= 0 && static_cast<size_t>(r) < in.size() && in[static_cast<size_t>(r)]) {
                out.push_back(a.get());
                // One shared region is enough, and stopping here keeps the area from being listed
                // twice.
                break;
            }
    }
}

namespace {

// Follows the links of b's regions and looks for a target inside a. A link recorded only on a
// region of a is not seen, and regions unknown to the map are passed over.
bool borders(const TArea& a, const TArea& b) {
    const TRegionDefs& map = RegionDefs();
    for (int32_t r : b) {
        const TRegionDef* def = map.At(r);
        if (!def) continue;
        for (int32_t i = 0; i < def->Links.Count(); ++i)
            if (a.ContainsRegion(def->Links.Get(i)->TargetUID)) return true;
    }
    return false;
}

}  // namespace

void TAreas::GetBorderingAreas(const TArea* area, const std::vector<TArea*>& candidates,
                               int32_t level, std::vector<TArea*>& out) const {
    // Emptied before the candidates are read, so out must not be the same vector as candidates.
    out.clear();
    if (!area) return;
    for (TArea* c : candidates) {
        if (!c || c == area || c->Hierarchy != area->Hierarchy) continue;
        // A level of -1 sets no further condition. Candidates already have to share the area's
        // level, so any other level than the area's own gives an empty result.
        if (level != -1 && c->Hierarchy != level) continue;
        if (borders(*area, *c)) out.push_back(c);
    }
}

void TAreas::GetBorderingAreasByUID(const TArea* area, const TIntList& candidates, int32_t level,
                                    std::vector<TArea*>& out) const {
    std::vector<TArea*> list;
    // UIDs for which At finds no area are left out, so the list holds no null pointers.
    for (int32_t uid : candidates)
        if (TArea* a = At(uid)) list.push_back(a);
    GetBorderingAreas(area, list, level, out);
}

int32_t TAreas::GetRegionCachePriority(int32_t region) const {
    if (region < 0 || region >= CachePriorityCount()) return 0;
    return cachePriority_[static_cast<size_t>(region)];
}

// Changes the table only, not the area's CachePriority. The table keeps the size it got at
// loading: a region outside it is ignored here and reads as 0 above.
void TAreas::SetRegionCachePriority(int32_t region, int32_t value) {
    if (region < 0 || region >= CachePriorityCount()) return;
    cachePriority_[static_cast<size_t>(region)] = value;
}

// ---------------------------------------------------------------------------
// TTheaters

void TTheaters::Build(const TAreas& areas) {
    for (int32_t i = 0; i < areas.Count(); ++i) {
        TArea* a = areas.At(i);
        if (a->Hierarchy == 1) items_.push_back(a);
    }
    // Both are derived from items_, so they are dropped here and made again on the next
    // GetTheaterOfRegion and LinkAdjacentTheaters.
    byUID_.clear();
    adjacencyLinked_ = false;
}

void TTheaters::LinkAdjacentTheaters() {
    // The links are worked out once and kept until Build clears the flag, because comparing each
    // theater with the others walks their regions and links.
    if (adjacencyLinked_) return;
    std::vector<TArea*> bordering;
    for (TArea* theater : items_) {
        if (!theater) continue;
        Areas().GetBorderingAreas(theater, items_, -1, bordering);
        theater->AdjacentTheaters.Clear();
        for (const TArea* other : bordering) theater->AdjacentTheaters.Add(other->UID);
    }
    adjacencyLinked_ = true;
}

int32_t TTheaters::IndexOf(const TArea* theater) const {
    auto it = std::find(items_.begin(), items_.end(), theater);
    return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

TArea* TTheaters::GetTheaterOfRegion(int32_t region) const {
    const TRegionDef* def = RegionDefs().At(region);
    if (!def || items_.empty()) return nullptr;
    // The first lookup builds a table from UID to theater, so later ones need no search. Theaters
    // 2 and 5 give six entries, four of them null.
    if (byUID_.empty()) {
        // UIDs are the areas' places in their list; one far outside it is
        // left to the scan below.
        constexpr int32_t kMostIndexed = 1 << 20;
        for (TArea* t : items_)
            if (t->UID >= 0 && t->UID < kMostIndexed) {
                if (static_cast<size_t>(t->UID) >= byUID_.size())
                    byUID_.resize(static_cast<size_t>(t->UID) + 1, nullptr);
                // The first theater with a given UID keeps the entry, the same one the scan below
                // would find.
                if (!byUID_[static_cast<size_t>(t->UID)]) byUID_[static_cast<size_t>(t->UID)] = t;
            }
        // When no UID could be indexed, one null entry marks the table as built; left empty, it
        // would be built again at every call.
        if (byUID_.empty()) byUID_.push_back(nullptr);
    }
    const int32_t uid = def->GrandArea;
    if (uid >= 0 && static_cast<size_t>(uid) < byUID_.size()) {
        if (TArea* t = byUID_[static_cast<size_t>(uid)]) return t;
        // A null entry inside the table is a final answer: a theater with that UID would have been
        // indexed, so no scan is needed.
        return nullptr;
    }
    for (TArea* t : items_)
        if (t->UID == uid) return t;
    return nullptr;
}

// ---------------------------------------------------------------------------
// The process-wide lists, owned by the game database

namespace {

std::unique_ptr<TAreas>& areasSlot() {
    return GameDB().Areas;
}

std::unique_ptr<TTheaters>& theatersSlot() {
    return GameDB().Theaters;
}

}  // namespace

// Makes an empty list on first use, so callers always get an object. The reference is valid only
// until CreateAreas or ResetAreas runs.
TAreas& Areas() {
    auto& slot = areasSlot();
    if (!slot) slot = std::make_unique<TAreas>();
    return *slot;
}

TAreas& CreateAreas(const std::string& areasFile, const std::string& extendedFile) {
    // The theaters point into the old areas, so they go first and have to be made again with
    // CreateTheaters afterwards.
    theatersSlot().reset();
    auto& slot = areasSlot();
    // The slot is empty while the new list loads. Code run by the constructor has to use its own
    // members, since a call to Areas() would make a second, empty list.
    slot.reset();
    slot = std::make_unique<TAreas>(areasFile, extendedFile);
    return *slot;
}

TTheaters& Theaters() {
    auto& slot = theatersSlot();
    if (!slot) slot = std::make_unique<TTheaters>();
    return *slot;
}

// Reads whatever Areas() holds now, so it belongs after CreateAreas. The former list is destroyed,
// which ends any reference taken from Theaters().
TTheaters& CreateTheaters() {
    auto& slot = theatersSlot();
    slot = std::make_unique<TTheaters>();
    slot->FillFromAreas(Areas());
    return *slot;
}

void ResetAreas() {
    theatersSlot().reset();
    areasSlot().reset();
}
