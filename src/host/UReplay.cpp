/*
 * Records what each player's faction can see of the map during a turn, writes it to a replay file
 * and reads it back for the viewer. StartReplayRecorders makes one recorder per faction with a
 * base shot, TakeReplayShots adds a day to each, and SaveReplayRecorders writes the files and
 * empties the list; they share the recorders held by ReplayRecorders, so they must run in that
 * order. On loading, FromBytes checks the whole file but builds only the base item, and
 * TReplay::Get builds a day from the kept bytes when it is first asked for. Each item indexes its
 * groups and battles for the look-ups. The layout is fixed by writeItem and readItem, which must
 * change together.
 */
#include "host/UReplay.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string_view>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/UOrbZip.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "platform/Zip.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

// Defined here, where TStructures is a complete type, because destroying or moving the record
// handles the structures it owns. The noexcept move lets a growing vector move its records.
TRpRegion::TRpRegion() = default;
TRpRegion::~TRpRegion() = default;
TRpRegion::TRpRegion(TRpRegion&&) noexcept = default;
TRpRegion& TRpRegion::operator=(TRpRegion&&) noexcept = default;

TReplayRecorders& ReplayRecorders() {
    return plat::Global<TReplayRecorders>();
}

int32_t TRpGroup::SortKey() const {
    // Strength orders the groups, and the offsets lift headquarters above ordinary stacks. A group
    // of power 350 has key 350, as an HQ stack 10350 and as a GHQ stack 100350. Unknown strength
    // is stored as -1 and so sorts below the ordinary groups with a known one.
    return Values[0] + (Values[9] == 1 ? 10000 : 0) + (Values[9] == 2 ? 100000 : 0);
}

// ---------------------------------------------------------------------------
// Look-ups of the viewer

bool ReplayFactionHome(const TReplayItem& item, int32_t faction, int32_t& x, int32_t& y) {
    // Regions without an owner are recorded with owner -1, so a negative faction would otherwise
    // match the first of them.
    if (faction < 0) return false;
    const TRpRegion* home = nullptr;
    for (const TRpRegion& rec : item.Regions) {
        // Skipping regions without a definition here is what allows def to be used unchecked
        // below.
        if (rec.Owner != faction || !RegionDefs().At(rec.Region)) continue;
        if (rec.Capital) {
            home = &rec;
            break;
        }
        // The first region owned stands in until a capital turns up; a capital ends the search.
        // When nothing is found, x and y are left untouched.
        if (!home) home = &rec;
    }
    if (!home) return false;
    const TRegionDef* def = RegionDefs().At(home->Region);
    x = def->XC;
    y = def->YC;
    return true;
}

bool ReplayStartView(const TReplay& replay, int32_t& x, int32_t& y) {
    // A view of 0, 0 stands for none recorded, and the faction's home in the base shot is used
    // instead.
    if (replay.Infos.ViewX != 0 || replay.Infos.ViewY != 0) {
        x = replay.Infos.ViewX;
        y = replay.Infos.ViewY;
        return true;
    }
    return ReplayFactionHome(replay.BaseItem, replay.Infos.Faction, x, y);
}

std::vector<int32_t> TReplayItem::GetGroupUIDsInRegion(int32_t region) const {
    std::vector<int32_t> out;
    for (const TRpGroup& g : Groups)
        if (g.Region == region) out.push_back(g.UID);
    return out;
}

const TRpGroup* TReplayItem::GetByUID(int32_t uid) const {
    const TRpGroup* found = nullptr;
    // Runs to the end on purpose: with a repeated UID the last group wins, just as the later entry
    // overwrites the earlier one in IndexGroups.
    for (const TRpGroup& g : Groups)
        if (g.UID == uid) found = &g;
    return found;
}

namespace {
const TRpGroup* bestOf(const std::vector<TRpGroup>& groups, int32_t region, bool skipInside,
                       int valueIndex) {
    const TRpGroup* best = nullptr;
    for (const TRpGroup& g : groups) {
        if (g.Region != region || (skipInside && g.InStructure)) continue;
        const int32_t v = g.Values[static_cast<size_t>(valueIndex)];
        // Only values above zero count, so a region where no group is entrenched gives null. On a
        // tie the group that comes first in the list stays.
        if (v > 0 && (!best || v > best->Values[static_cast<size_t>(valueIndex)])) best = &g;
    }
    return best;
}
}  // namespace

const TRpGroup* TReplayItem::GetMostEntrenched(int32_t region, bool skipInside) const {
    // Indexes 6 and 7 are the entrenchment and the longest range that recordGroup stores.
    return bestOf(Groups, region, skipInside, 6);
}
const TRpGroup* TReplayItem::GetLongestRange(int32_t region, bool skipInside) const {
    return bestOf(Groups, region, skipInside, 7);
}

const TBattleSummary* TReplayItem::GetByRegion(int32_t region) const {
    if (Indexed()) {
        const auto it = battleByRegion_.find(region);
        return it == battleByRegion_.end() ? nullptr : Summaries[it->second].get();
    }
    // Without a current index the first summary of the region is returned, the same one the index
    // keeps.
    for (const auto& s : Summaries)
        if (s && s->Rows[bsrRegion] == region) return s.get();
    return nullptr;
}

// Must run again after groups or summaries are added. The maps hold positions instead of pointers,
// so they stay right when the vectors move their storage.
void TReplayItem::IndexGroups() {
    byUID_.clear();
    byRegion_.clear();
    battleByRegion_.clear();
    for (size_t i = 0; i < Groups.size(); ++i) {
        const TRpGroup& g = Groups[i];
        byUID_[g.UID] = i;
        byRegion_[g.Region].push_back(g.UID);
    }
    // try_emplace keeps the first battle of a region, while the assignment above keeps the last
    // group of a UID; the unindexed look-ups follow the same two rules.
    for (size_t i = 0; i < Summaries.size(); ++i)
        if (Summaries[i]) battleByRegion_.try_emplace(Summaries[i]->Rows[bsrRegion], i);
    indexedGroups_ = Groups.size();
    indexedBattles_ = Summaries.size();
}

const TRpGroup* TReplayItem::FindGroup(int32_t uid) const {
    // Falls back on the scan while the item is still being filled or was changed since it was
    // indexed.
    if (!Indexed()) return GetByUID(uid);
    const auto it = byUID_.find(uid);
    return it == byUID_.end() ? nullptr : &Groups[it->second];
}

const std::vector<int32_t>& TReplayItem::RegionGroupUIDs(int32_t region) const {
    // A region without groups gets this shared empty list, so that a reference can be returned in
    // either case. The answer comes from the index alone: IndexGroups has to run first, and a
    // later run makes references handed out before it invalid.
    static const std::vector<int32_t> none;
    const auto it = byRegion_.find(region);
    return it == byRegion_.end() ? none : it->second;
}

// ---------------------------------------------------------------------------
// The snapshot

namespace {

// The portrait a recorded group's badge shows: the leader's unit on top of a
// land group, else the group's main unit for its kind.
std::string recordedPortrait(TGroup& group) {
    // When the leader's unit is missing or has no definition, the choice falls through to the main
    // unit below, and to an empty name if that has none either.
    if (Settings().LeaderOnTop && group.IsLand())
        if (TUnit* leader = group.GetLeaderUnit())
            if (const TUnitDef* d = leader->GetUnitDef())
                return const_cast<TUnitDef*>(d)->GetForcePortraitName();
    if (TUnitDef* d = UnitDefs().At(group.GetMainUnitDefUID(group.GetKind())))
        return d->GetForcePortraitName();
    return std::string();
}

TRpGroup recordGroup(TGroup& group, int32_t region, int32_t margin) {
    TRpGroup rg;
    rg.UID = group.UID;
    rg.Name = group.GetName();
    rg.X = group.StartX;
    rg.Y = group.StartY;
    rg.Region = region;
    rg.Portrait = recordedPortrait(group);
    rg.PileCount = group.DisplayCount;
    rg.Kind = group.GetKind();
    TFaction* gf = group.GetFaction();
    // The definition's UID, as for the owner of a region and the faction in the infos, so the
    // three can be compared in the viewer.
    rg.Faction = gf ? gf->GetDefUID() : -1;
    rg.InStructure = group.InStructure != 0;
    // A margin of 1 shows that the group is there but not how strong it is: the power is stored as
    // -1. From 2 on the real power is kept.
    rg.Values[0] = margin > 1 ? group.GetPower() : -1;
    rg.Values[1] = group.GetHitsPercent(false);
    rg.Values[2] = group.GetCohesionPercent();
    rg.Values[3] = group.GetSupplyPercent(0);
    rg.Values[4] = group.GetStackCmdPenalty(false);
    rg.Values[5] = group.GetLeader() ? group.GetLeaderRank() : -1;
    rg.Values[6] = group.Trench;
    rg.Values[7] = group.GetMaxRange();
    rg.Values[8] = group.GetUnitCountBySubTypes(TByteSet().set(4), false);
    // The GHQ test comes first, so a stack that passes both tests is stored as 2. SortKey relies
    // on these numbers.
    rg.Values[9] = group.IsGHQStack() ? 2 : group.IsHQStack() ? 1 : 0;
    rg.Texts[2] = std::to_string(rg.Values[1]);
    return rg;
}

}  // namespace

void TReplayItem::TakeShot(int32_t day, TFaction& faction) {
    Day = day;
    TGameSim* game = faction.Game;
    if (!game || !game->RegionCmns) return;
    TRegionCmns& table = *game->RegionCmns;
    // Declared outside the try so that the log can name the region at which a shot broke off.
    int32_t regionIndex = -1;
    try {
        for (int32_t i = 0; i < table.Count(); ++i) {
            regionIndex = i;
            TRegionCmn* rc = table.Get(i);
            // A missing region gets no record, so a position in Regions is not a region number;
            // use the record's Region.
            if (!rc) continue;
            TRpRegion rec;
            rec.Region = i;
            TFaction* owner = table.GetOwner(i);
            rec.Owner = owner ? owner->GetDefUID() : -1;
            rec.Weather = game->Weather ? game->Weather->GetWeather(i) : 0;
            TRegionInfos* infos = table.GetRegionInfos(i, &faction);
            // Hidden means that the faction detects nothing there on land or at sea. Such a region
            // still gets its record, but no groups and no battles.
            rec.Hidden = !infos || (infos->GetDetectLand() <= 0 && infos->GetDetectSea() <= 0);
            // The structures are written out as text and read back into a list of the record's
            // own. The shot therefore keeps their state of this day while the live ones go on
            // changing, and the same text later goes into the file.
            plat::TStringList lines;
            lines.Add("{StrucList}");
            lines.Add(std::to_string(i));
            for (TStructure* s : rc->Structures) {
                if (!s) continue;
                plat::TStringList block;
                s->Serialize(block);
                lines.AddNested(block);
            }
            lines.Add("{/StrucList}");
            rec.StructuresText = lines.Text();
            rec.Structures = std::make_unique<TStructures>(i);
            // A list of only its tags and number reads back empty.
            if (lines.Count() > 3) rec.Structures->UnSerialize(lines);
            // The name shown: a city, fort or depot named apart from its
            // kind, else the region's.
            const TRegionDef* def = RegionDefs().Get(i);
            rec.Name = def ? def->Name : std::string();
            TStructure* city = nullptr;
            // City, fort and depot are tried in this order, and only the first structure of each
            // kind is looked at. If the city merely bears its kind's name, a fort with a name of
            // its own gives the region's label.
            for (bool (TStructure::*kind)() const :
                 {&TStructure::IsCity, &TStructure::IsFort, &TStructure::IsDepot}) {
                std::string named;
                for (TStructure* s : rc->Structures) {
                    if (!s || !(s->*kind)()) continue;
                    // Noted even when the city has no name of its own, because the marks for
                    // objective, victory points and capital below depend on it.
                    if (kind == &TStructure::IsCity) city = s;
                    const TStrucDef* sd = s->GetDefinition();
                    if (sd && s->Name != sd->Name && !s->Name.empty()) named = s->Name;
                    break;
                }
                if (!named.empty()) {
                    rec.Name = named;
                    break;
                }
            }
            if (city) {
                // An objective takes precedence over the victory point mark, which is set only for
                // a region the recording faction owns itself.
                if (faction.IsObjective(i))
                    rec.Objective = true;
                else if (rc->VP > 0 && owner == &faction)
                    rec.VP = true;
                // The capital is judged by the faction of the region's first structure, not by the
                // region's owner.
                TFaction* holder = rc->Structures.empty() || !rc->Structures[0]
                                       ? nullptr
                                       : rc->Structures[0]->Faction;
                rec.Capital = holder && holder->Capitals.ContainsKey(i);
            }
            rec.SetExplored(faction.IsRegionExplored(i));
            // writeItem writes Values in index order, so these indexes are part of the file
            // format.
            rec.Values[1] = rc->Development;
            rec.Values[2] = rc->CityStyle;
            rec.Values[4] = rc->WSUProd;
            rec.Values[5] = rc->SupplyStock;
            rec.Values[6] = rc->AmmoStock;
            rec.Values[7] = rc->ConsProd;
            if (!rec.Hidden) {
                for (int32_t g = 0; g < rc->Groups.Count(); ++g) {
                    TGroup* group = rc->Groups.Get(g);
                    if (!group) continue;
                    // What the faction can tell of the group: nothing
                    // unseen is recorded, and its strength only when seen
                    // with a margin to spare (the counter reads "??" else).
                    const int32_t margin = group->GetSeenMargin(&faction, rec.Weather);
                    if (margin <= 0) continue;
                    Groups.push_back(recordGroup(*group, i, margin));
                }
                // Every recorder of the day sees the battles of its regions.
                for (const TBattleItem& b : rc->BattleItems)
                    if (b.FactionUID == faction.GetUID()) Battles.push_back(b.SummaryText);
            }
            // The record owns its structures and cannot be copied, hence the move.
            Regions.push_back(std::move(rec));
        }
    } catch (const std::exception& e) {
        AddToLog({"TReplayItem.TakeShot", "Exception caught:", e.what(), "Day:", day,
                  "Faction:", faction.GetName(), "RegionCmn:", regionIndex},
                 lsError, loPadFirst, MainChannel);
    }
    // Done after the try, so that a shot which broke off can still be searched for the regions it
    // did record.
    IndexGroups();
}

// ---------------------------------------------------------------------------
// The file

namespace {

class Writer {
public:
    std::string out;
    // Lowest byte first, whatever the machine's own order: 258 becomes the bytes 2, 1, 0, 0.
    void i32(int32_t v) {
        const uint32_t u = static_cast<uint32_t>(v);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((u >> (8 * b)) & 0xFF));
    }
    void f64(double d) {
        uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int b = 0; b < 8; ++b) out.push_back(static_cast<char>((u >> (8 * b)) & 0xFF));
    }
    // The length in bytes goes first and no end mark follows, so a text may contain any byte. "ab"
    // takes six bytes.
    void text(const std::string& s) {
        i32(static_cast<int32_t>(s.size()));
        out += s;
    }
};

class Reader {
public:
    // Only a reference to the data is kept: the string must outlive the reader, and the start may
    // not lie beyond its end, or left() would wrap around.
    explicit Reader(const std::string& data, size_t from = 0) : d_(data), pos_(from) {}
    size_t pos() const { return pos_; }
    size_t left() const { return d_.size() - pos_; }
    // Called before bytes are taken, so the position cannot pass the end. The exception is caught
    // in FromBytes or TReplay::Get.
    void need(size_t n) {
        if (n > left()) throw std::runtime_error("the file ends early");
    }
    int32_t i32() {
        need(4);
        const auto* p = reinterpret_cast<const unsigned char*>(d_.data() + pos_);
        pos_ += 4;
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                    static_cast<uint32_t>(p[2]) << 16 |
                                    static_cast<uint32_t>(p[3]) << 24);
    }
    double f64() {
        need(8);
        uint64_t u = 0;
        for (int b = 0; b < 8; ++b)
            u |= static_cast<uint64_t>(static_cast<unsigned char>(d_[pos_ + b])) << (8 * b);
        pos_ += 8;
        double v;
        std::memcpy(&v, &u, 8);
        return v;
    }
    // A length or a count: never negative, never beyond the bytes left, so
    // that a list may be reserved from it.
    int32_t count(size_t minBytesEach) {
        const int32_t n = i32();
        // Negative numbers are refused before the cast, which would turn them into huge ones. With
        // 10 bytes left and at least 4 per record, a count of 2 passes and 3 throws.
        if (n < 0 || n > ReplayMaxLength ||
            static_cast<size_t>(n) * std::max<size_t>(1, minBytesEach) > left())
            throw std::runtime_error("a length beyond the file: " + std::to_string(n));
        return n;
    }
    // A text into its field, which keeps its storage when it can.
    void text(std::string& into) {
        // The length has been checked against the bytes left by count, so the assignment takes
        // exactly n bytes.
        const size_t n = static_cast<size_t>(count(1));
        into.assign(d_, pos_, n);
        pos_ += n;
    }
    std::string text() {
        std::string s;
        text(s);
        return s;
    }
    std::string raw(size_t n) {
        need(n);
        std::string s = d_.substr(pos_, n);
        pos_ += n;
        return s;
    }

private:
    const std::string& d_;
    size_t pos_;
};

const std::string Magic("\x03RPL", 4);

void writeItem(Writer& w, const TReplayItem& item) {
    // The order of the fields from here on is the format: readItem takes them in the same
    // sequence, and a field added on one side alone shifts everything after it.
    w.i32(item.Day);
    for (int32_t v : item.Spare) w.i32(v);
    for (const auto& t : item.SpareTexts) w.text(t);
    w.i32(static_cast<int32_t>(item.Regions.size()));
    for (const TRpRegion& r : item.Regions) {
        w.i32(r.Region);
        w.i32(r.Owner);
        w.i32(r.Weather);
        w.text(r.StructuresText);
        w.text(r.Name);
        w.i32(r.VP ? 1 : 0);
        w.i32(r.Objective ? 1 : 0);
        w.i32(r.Capital ? 1 : 0);
        for (int32_t v : r.Values) w.i32(v);
        for (const auto& t : r.SpareTexts) w.text(t);
    }
    // Pointers are sorted, so the item itself keeps its order. The file holds the groups by rising
    // SortKey, which after loading is the order of Groups; equal keys keep the order in which they
    // were recorded.
    std::vector<const TRpGroup*> groups;
    for (const TRpGroup& g : item.Groups) groups.push_back(&g);
    std::stable_sort(groups.begin(), groups.end(), [](const TRpGroup* a, const TRpGroup* b) {
        return a->SortKey() < b->SortKey();
    });
    w.i32(static_cast<int32_t>(groups.size()));
    for (const TRpGroup* g : groups) {
        w.i32(g->UID);
        w.text(g->Name);
        w.i32(g->X);
        w.i32(g->Y);
        w.i32(g->Region);
        w.text(g->Portrait);
        w.i32(g->PileCount);
        w.i32(g->Kind);
        w.i32(g->Faction);
        w.i32(g->InStructure ? 1 : 0);
        for (int32_t v : g->Values) w.i32(v);
        for (const auto& t : g->Texts) w.text(t);
    }
    // Only the battles' texts are stored; readItem makes the summaries from them again.
    w.i32(static_cast<int32_t>(item.Battles.size()));
    for (const auto& b : item.Battles) w.text(b);
}

// The least bytes a record takes in the file (its numbers, and the length
// of each text): a count is never trusted past what the bytes left can hold.
constexpr size_t RegionRecordBytes = 4 * (16 + 12);
// A group takes at least 120 bytes, so with 600 bytes left a count of 5 passes and 6 is refused.
// The sum must follow the fields writeItem writes: a figure too high would turn away good files.
constexpr size_t GroupRecordBytes = 4 * (18 + 12);
// The longest text of a list without structures worth a look (its tags,
// a region number, line ends and some blanks).
constexpr size_t EmptyStructuresBytes = 64;

// A region's structures read back from their "{StrucList}" text. Most
// regions hold none, and their short text is the list's two tags around
// the region's number: that one is read here as the list's reader reads
// it, without a list of lines; any other goes through the list's reader.
std::unique_ptr<TStructures> readStructures(int32_t region, const std::string& text) {
    auto list = std::make_unique<TStructures>(region);
    // Text of this length still has to show exactly three lines with the right tags; anything else
    // goes on to the full reader below.
    if (text.size() <= EmptyStructuresBytes) {
        const std::vector<std::string_view> lines = plat::splitLineViews(text);
        if (lines.size() == 3 && plat::trimView(lines[0]) == "{StrucList}" &&
            plat::trimView(lines[2]) == "{/StrucList}") {
            list->RegionUID = StrToIntSafe(plat::trimView(lines[1]), true, 0);
            return list;
        }
    }
    plat::TStringList all;
    all.SetText(text);
    list->UnSerialize(all);
    return list;
}

// Reads one item; without an item, only checks that it reads whole (its
// records go through one kept record and nothing is built).
void readItem(Reader& r, TReplayItem* item) {
    // Takes the day and the spare fields when there is no item to fill, so that one sequence of
    // reads serves both building and checking.
    TReplayItem scratch(nullptr);
    TReplayItem& into = item ? *item : scratch;
    TRpRegion scratchRegion;
    TRpGroup scratchGroup;
    into.Day = r.i32();
    for (int32_t& v : into.Spare) v = r.i32();
    for (auto& t : into.SpareTexts) r.text(t);
    const int32_t regions = r.count(RegionRecordBytes);
    // Reserving is harmless even with a damaged file, since count has bounded the number by the
    // bytes left.
    if (item) item->Regions.reserve(item->Regions.size() + static_cast<size_t>(regions));
    for (int32_t i = 0; i < regions; ++i) {
        // The reference is good for this round only, as the next emplace_back may move the
        // records.
        TRpRegion& rec = item ? item->Regions.emplace_back() : scratchRegion;
        rec.Region = r.i32();
        rec.Owner = r.i32();
        rec.Weather = r.i32();
        r.text(rec.StructuresText);
        r.text(rec.Name);
        rec.VP = r.i32() == 1;
        rec.Objective = r.i32() == 1;
        rec.Capital = r.i32() == 1;
        for (int32_t& v : rec.Values) v = r.i32();
        for (auto& t : rec.SpareTexts) r.text(t);
        if (item) rec.Structures = readStructures(rec.Region, rec.StructuresText);
    }
    const int32_t groups = r.count(GroupRecordBytes);
    if (item) item->Groups.reserve(item->Groups.size() + static_cast<size_t>(groups));
    for (int32_t i = 0; i < groups; ++i) {
        TRpGroup& g = item ? item->Groups.emplace_back() : scratchGroup;
        g.UID = r.i32();
        r.text(g.Name);
        g.X = r.i32();
        g.Y = r.i32();
        g.Region = r.i32();
        r.text(g.Portrait);
        g.PileCount = r.i32();
        g.Kind = r.i32();
        g.Faction = r.i32();
        g.InStructure = r.i32() == 1;
        for (int32_t& v : g.Values) v = r.i32();
        for (auto& t : g.Texts) r.text(t);
    }
    const int32_t battles = r.count(4);
    std::string battle;
    if (item) {
        item->Battles.reserve(item->Battles.size() + static_cast<size_t>(battles));
        item->Summaries.reserve(item->Summaries.size() + static_cast<size_t>(battles));
    }
    for (int32_t i = 0; i < battles; ++i) {
        r.text(battle);
        // The text has been read by now, which moves the position on; a mere check must step over
        // it all the same.
        if (!item) continue;
        item->Battles.push_back(battle);
        // One summary per battle, at the same position as its text in Battles.
        item->Summaries.push_back(std::make_unique<TBattleSummary>());
        item->Summaries.back()->UnSerialize(battle);
    }
    // Comes last because the index covers both the groups and the summaries.
    if (item) item->IndexGroups();
}

}  // namespace

TReplayItem* TReplay::Get(int32_t index) const {
    // An index outside the replay gives null. The item returned belongs to the replay.
    if (index < 0 || index >= Count()) return nullptr;
    std::unique_ptr<TReplayItem>& slot = Items[static_cast<size_t>(index)];
    // Only a loaded replay has day starts. Days taken by a recorder already fill their slots and
    // are returned as they are.
    if (!slot && static_cast<size_t>(index) < dayStarts_.size()) {
        // The day was checked when the file was read: it reads whole.
        slot = std::make_unique<TReplayItem>(const_cast<TReplay*>(this));
        try {
            Reader r(bytes_, dayStarts_[static_cast<size_t>(index)]);
            readItem(r, slot.get());
        } catch (const std::exception& e) {
            AddToLog({"TReplay.Get", "Exception caught", e.what(), "Day:", index}, lsError,
                     loPadFirst, MainChannel);
        }
    }
    return slot.get();
}

std::string TReplay::ToBytes() const {
    Writer w;
    w.out = Magic;
    // The version FromBytes accepts. A change of the layout needs another number here and there,
    // or older files would be read with the wrong fields.
    w.i32(2);
    w.f64(Infos.Created);
    w.i32(Infos.Turn);
    w.text(Infos.Scenario);
    w.i32(Infos.Faction);
    w.i32(Infos.ViewX);
    w.i32(Infos.ViewY);
    for (int32_t v : Infos.Spare) w.i32(v);
    for (const auto& t : Infos.SpareTexts) w.text(t);
    w.i32(Count());
    writeItem(w, BaseItem);
    // Going through Get builds the days of a loaded replay that nobody has looked at yet.
    for (int32_t i = 0; i < Count(); ++i)
        if (const TReplayItem* item = Get(i)) writeItem(w, *item);
    return w.out;
}

bool TReplay::FromBytes(std::string bytes, bool infosOnly, const std::string& fileName) {
    const char* where = infosOnly ? "TReplay.LoadInfos" : "TReplay.Load";
    try {
        Reader r(bytes);
        // The size is tested first because raw would throw on a shorter file, and this case has
        // its own message.
        if (r.left() < 4 || r.raw(4) != Magic) {
            AddToLog({where, "Incorrect replay file", fileName}, lsError, loPadFirst, MainChannel);
            return false;
        }
        Infos.Version = r.i32();
        Infos.Valid = Infos.Version == 2;
        // With infosOnly another version still counts as a success, and the caller has to look at
        // Infos.Valid to tell. A full load fails.
        if (!Infos.Valid) {
            AddToLog({"Loading Replay...", "Incorrect replay file version"}, lsWarning, loPadFirst,
                     MainChannel);
            // Another version's layout is unknown: nothing more is read.
            return infosOnly;
        }
        Infos.Created = r.f64();
        Infos.Turn = r.i32();
        Infos.Scenario = r.text();
        Infos.Faction = r.i32();
        Infos.ViewX = r.i32();
        Infos.ViewY = r.i32();
        for (int32_t& v : Infos.Spare) v = r.i32();
        for (auto& t : Infos.SpareTexts) t = r.text();
        // Returns before Clear, so reading the infos leaves the base item and the days of this
        // replay alone.
        if (infosOnly) return true;
        const int32_t n = r.count(4);
        Clear();
        BaseItem = TReplayItem(this);
        readItem(r, &BaseItem);
        std::vector<size_t> starts;
        starts.reserve(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            // Since records vary in length, the start of a day is known only after the day before
            // it has been read. The same pass proves that each day reads whole, which Get relies
            // on later.
            starts.push_back(r.pos());
            readItem(r, nullptr);
        }
        // The buffer moves with the string: the days' starts stay valid.
        bytes_ = std::move(bytes);
        dayStarts_ = std::move(starts);
        // The slots are empty; Get fills them from bytes_ and dayStarts_.
        Items.resize(static_cast<size_t>(n));
        // Days count from 0, so 14 days end at 13, and a replay with only its base item gives -1.
        ReplayRecorders().LastReplayDay = n - 1;
        return true;
    } catch (const std::exception& e) {
        AddToLog({where, "Exception caught", e.what(), fileName}, lsError, loPadFirst, MainChannel);
        // A file that does not read whole leaves no half-read day behind.
        if (!infosOnly) {
            Clear();
            BaseItem = TReplayItem(this);
        }
        return false;
    }
}

bool TReplay::Save(const std::string& fileName) const {
    const std::string bytes = ToBytes();
    bool ok;
    if (Settings().UseZip) {
        // The bytes go to a temporary file, from there into an archive, and the archive then takes
        // the replay's own name. As the steps are chained, the rename happens only after the first
        // two succeeded, and a failure removes both helper files.
        const std::string tmp = RemoveExtension(fileName) + ".tmp";
        const std::string archive = fileName + ".zip";
        // Clears away an archive left by an earlier attempt, so that the new one starts empty.
        plat::deleteFile(archive);
        ok = plat::writeFile(tmp, bytes) && AddToZip(tmp, archive, ArchivePassword, false) &&
             plat::renamePath(archive, fileName);
        if (!ok) {
            plat::deleteFile(tmp);
            plat::deleteFile(archive);
        }
    } else {
        // Without compression the file is written under its own name in one atomic step.
        ok = plat::writeFileAtomic(fileName, bytes);
    }
    if (!ok)
        AddToLog({"TReplay.Save", "Unable to write", fileName}, lsError, loPadFirst, MainChannel);
    return ok;
}

namespace {
// The replay's bytes, held to a player's file's size; false with the
// reason (its size when it is too large).
bool readReplayBytes(const std::string& fileName, std::string& bytes, std::string& reason) {
    // ReadGameFile also reports whether the file was zipped or too large; the callers log the
    // reason alone.
    bool zipped = false, tooLarge = false;
    return ReadGameFile(fileName, bytes, zipped, reason, tooLarge);
}
}  // namespace

bool TReplay::Load(const std::string& fileName) {
    std::string bytes, reason;
    if (!readReplayBytes(fileName, bytes, reason)) {
        AddToLog({"TReplay.Load", "Incorrect replay file", fileName, reason}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    return FromBytes(std::move(bytes), false, fileName);
}

bool TReplay::LoadInfos(const std::string& fileName) {
    std::string bytes, reason;
    if (!readReplayBytes(fileName, bytes, reason)) {
        AddToLog({"TReplay.LoadInfos", "Incorrect replay file", fileName, reason}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    // The file has been read in full even here; only the parsing stops after the infos.
    return FromBytes(std::move(bytes), true, fileName);
}

// ---------------------------------------------------------------------------
// The host's recorders

namespace {
double nowAsDays() {
    const auto now = std::chrono::system_clock::now();
    // Seconds to days with the fraction kept: noon UTC on 2 January 1970 is 1.5, which the shift
    // below turns into 25570.5.
    const double unixDays = std::chrono::duration<double>(now.time_since_epoch()).count() / 86400.0;
    return unixDays + 25569.0;  // 1 January 1970 in days since 30 December 1899
}

// The scenario's name as the replay panel shows it: its alias when it has
// one.
std::string scenarioShown(const TGameSim& game) {
    const std::string alias = TFileParser::GetAlias(game.ScenName, true);
    return alias.empty() ? game.ScenName : alias;
}

std::vector<TFaction*> recordedFactions(THost& host) {
    std::vector<TFaction*> out;
    TGameSim* game = host.Game;
    if (!game || !game->Factions) return out;
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        // Only playable factions with AI level 0 are recorded.
        if (!f || f->GetAILevel() != 0 || !f->IsPlayable()) continue;
        // While the AI is switched off, a faction other than the player's own is recorded only if
        // it has an order file for this game.
        if (!Settings().AIActivated && f != game->PlayerFaction &&
            !THost::HasOrderFile(game->GameFile, *f))
            continue;
        out.push_back(f);
    }
    return out;
}
}  // namespace

void StartReplayRecorders(THost& host) {
    auto& recs = ReplayRecorders();
    // Recorders left from an earlier turn are dropped before new ones are made.
    recs.Recorders.clear();
    TGameSim* game = host.Game;
    for (TFaction* f : recordedFactions(host)) {
        auto replay = std::make_unique<TReplay>(game->Weather.get());
        // Two different numbers: TakeReplayShots finds the live faction again by this UID, while
        // Infos.Faction holds the definition's UID, which the recorded regions carry as owner.
        replay->FactionUID = f->GetUID();
        replay->FileID = f->GetFileID();
        replay->Infos.Created = nowAsDays();
        replay->Infos.Turn = game->Turn;
        replay->Infos.Faction = f->GetDefUID();
        replay->Infos.Scenario = scenarioShown(*game);
        // The state before the first day, marked as day -1. It must be taken before the home is
        // looked up, because that search goes through its regions.
        replay->BaseItem.TakeShot(-1, *f);
        // The view the replay opens on is the game's, never a window's: a
        // turn hosted in the background records the same file.
        ReplayFactionHome(replay->BaseItem, replay->Infos.Faction, replay->Infos.ViewX,
                          replay->Infos.ViewY);
        recs.Recorders.push_back(std::move(replay));
    }
    // The last day's index, counted from 0 as FromBytes does for a loaded file.
    recs.LastReplayDay = host.DaysPerTurn() - 1;
}

void TakeReplayShots(THost& host, int32_t day) {
    // Each recorder is paired with its own faction by UID: the factions
    // recorded may change during the turn (one drops out, another is taken
    // over), and a position in that list would hand one player's view to
    // another player's file. A recorder whose faction is gone records no
    // more days.
    auto& recs = ReplayRecorders();
    TGameSim* game = host.Game;
    if (!game || !game->Factions) return;
    for (const auto& replay : recs.Recorders) {
        TFaction* f = game->Factions->GetFactionByUID(replay->FactionUID, false);
        if (!f) continue;
        auto item = std::make_unique<TReplayItem>(replay.get());
        item->TakeShot(day, *f);
        // Days are found by their position, so the calls must come once per day and in order.
        replay->Items.push_back(std::move(item));
    }
}

void SaveReplayRecorders(THost& host, const std::string& folder) {
    auto& recs = ReplayRecorders();
    // No file is written in speed hosting, with the option off or without a game, yet the
    // recorders are dropped in each case.
    if (Console().SpeedHosting == 0 && Settings().inoReplay && host.Game) {
        for (const auto& replay : recs.Recorders)
            replay->Save(ReplayFileName(folder, replay->FileID));
    }
    recs.Recorders.clear();
}

std::string ReplayFileName(const std::string& folder, const std::string& fileID) {
    // The parts are joined as they stand, so the folder has to end with its separator.
    return folder + "Replay_" + fileID + "." + GlobVar().ReplayExt;
}

void ClearReplayRecorders() {
    // Drops the recorders without writing them.
    ReplayRecorders().Recorders.clear();
}
