/*
 * Keeps a faction's state in each region it has a record for (control, loyalty, colonial values,
 * structures and groups), saves and reads it as a text block, and holds the records in a list
 * ordered by UID. Values enter through setters that clamp them. Many of the changes are passed by
 * requestUpdate to the shared table of region records, which tableOf finds. The list keeps items_
 * and uids_ in the same order and byUID_ as a direct index, so a change to one must be made in the
 * others. A record needs its final UID before it joins the list, because its place and index entry
 * come from it.
 */
#include "world/URegion.h"

#include <algorithm>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"

namespace {

constexpr const char* RegionStart = "{Region}";
constexpr const char* RegionEnd = "{/Region}";

int32_t regionTolerantInt(std::string_view text) {
    return StrToIntSafe(plat::trimView(text), true, 0);
}

// Whether the line, trimmed, begins with the tag, letters compared without
// regard to case (as a record's tags are found in a list).
bool beginsWithRecordTag(std::string_view line, std::string_view tag) {
    // Indentation and letter case do not matter here, and text after the tag is allowed: "
    // {struclist} 3" matches "{StrucList}". The {Region} tags are compared exactly instead.
    const std::string_view t = plat::trimView(line);
    return t.size() >= tag.size() && plat::sameText(t.substr(0, tag.size()), tag);
}

// The table of the faction's own owner comes before that of the current game. The result is
// nullptr when there is neither, so callers must test it.
TRegionCmns* tableOf(const TFaction* faction) {
    if (faction && faction->Owner && faction->Owner->RegionCmns) return faction->Owner->RegionCmns;
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

// At is used rather than Get because the UID may lie outside the map, as the -1 of a record being
// created does, and that must not log an error.
std::string regionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction

TRegion::TRegion(int32_t regionUID, TListRegions* owner) : Owner(owner), Structures(regionUID) {
    UID = regionUID;
    Name = regionName(regionUID);
}

TRegion::~TRegion() = default;

// The block is made on first use, so calling this merely to look allocates it for the region.
TRegion::TExtra& TRegion::Extra() {
    if (!extra_) extra_ = std::make_unique<TExtra>();
    return *extra_;
}

// Meant for writing, since it allocates the block on first use. Readers go through AIValues, which
// leaves a region without a block as it is.
TRegion::TAIValues& TRegion::AI() {
    if (!ai_) ai_ = std::make_unique<TAIValues>();
    return *ai_;
}

// Regions without a block share one static set of defaults. A reference taken before the first
// call of AI() stays on those defaults and does not show what is written later.
const TRegion::TAIValues& TRegion::AIValues() const {
    static const TAIValues defaults;
    return ai_ ? *ai_ : defaults;
}

// A region without a block already reads as defaults, so nothing is allocated for it. An existing
// block is overwritten in place, which keeps references to it valid.
void TRegion::ResetAIValues() {
    if (!ai_) return;
    // The fronts are built before the theaters are set up, each turn
    // afresh: their marks outlive the reset.
    const uint8_t front = ai_->AIFront, nearFront = ai_->AINearFront;
    *ai_ = TAIValues();
    ai_->AIFront = front;
    ai_->AINearFront = nearFront;
}

// The comparison reads through AIValues, so setting a region without a block to the default value
// does not allocate one.
void TRegion::SetPickVal(int32_t v) {
    if (AIValues().AIPickVal != v) AI().AIPickVal = v;
}

// The record starts with UID -1 and takes its real UID from the block. It is returned to the
// caller and not yet in the owner's list; nullptr means a malformed block or a region outside the
// map.
std::unique_ptr<TRegion> TRegion::CreateFromText(const plat::TStringList& lines,
                                                 TListRegions* owner) {
    auto r = std::make_unique<TRegion>(-1, owner);
    if (!r->UnSerialize(lines)) return nullptr;
    if (!RegionDefs().At(r->UID)) {
        // A record of a region the map does not have is skipped.
        AddToLog({"TRegion.CreateFromText", "Region (UID):", r->UID, "is not on the map"}, lsError,
                 loPadFirst, MainChannel);
        return nullptr;
    }
    // The constructor looked up the name for UID -1 and got an empty one, and UnSerialize does not
    // set it.
    r->Name = regionName(r->UID);
    return r;
}

// ---------------------------------------------------------------------------
// The saved block

void TRegion::SerializeTo(plat::TTextWriter& out) {
    const bool simpleLoyalty = Settings().rulSimpleLoyalty;
    out.Line(RegionStart);
    if (Settings().sysOldLoading) {
        auto keyed = [&](const char* key, int32_t v) {
            out.Line(TFileParser::FormatKeyLineInt(key, v, true));
        };
        keyed("UID", UID);
        keyed("Control", Control);
        keyed("AirRecoMod", AirRecoMod);
        keyed("WasBesieged", WasBesieged);
        keyed("AIValue", AIValue);
        // Under simple loyalty the line is left out and the later ones move up by one, so a block
        // must be read under the rule it was written with.
        if (!simpleLoyalty) keyed("Loyalty", GetLoyalty());
        // The colonial values, in the same keyed way after the others.
        keyed("ColonialPen", ColonialPen);
        keyed("ColStatus", ColStatus);
    } else {
        out.Int(UID);
        out.Int(Control);
        out.Int(GetAvailableSupply());
        out.Int(WasBesieged);
        if (!simpleLoyalty) out.Int(GetLoyalty());
        const int32_t rest[6] = {ColonialPen,  ColStatus, StoredValue1,
                                 StoredValue2, AIValue,   AirRecoMod};
        out.Ints(rest);
        // These three lines are not read back. They do not begin with a brace, so they still count
        // as value lines and the structures start after them.
        out.Line("PH1");
        out.Line("PH2");
        out.Line("PH3");
    }
    plat::TStringList structures;
    Structures.Serialize(structures);
    out.Nest();
    out.Lines(structures);
    out.Unnest();
    out.Line(RegionEnd);
}

// Appends the block to the list without clearing it, so several regions can be gathered in one
// list. The text is built in one string first and then split into lines.
bool TRegion::Serialize(plat::TStringList& lines) {
    std::string text;
    plat::TTextWriter out(text);
    SerializeTo(out);
    plat::TStringList block;
    block.SetText(text);
    for (std::string& l : block.Lines()) lines.Add(std::move(l));
    return true;
}

// The line count and both region tags are checked before any field changes, so a false return
// leaves the record as it was.
bool TRegion::UnSerialize(const plat::TStringList& lines) {
    const char* where = "TRegion.UnSerialize";
    const int32_t count = lines.Count();
    if (count <= 1) {
        AddToLog({where, "Region (UID):", UID, "Too few entries", count}, lsWarning, loPadFirst,
                 MainChannel);
        return false;
    }
    const int32_t last = count - 1;
    // Read in place: no line is copied but the structures' list.
    auto line = [&](int32_t i) { return std::string_view(lines[i]); };
    if (plat::trimView(line(0)) != RegionStart) {
        AddToLog({where, "Region (UID):", UID, "Wrong start tag, found:", std::string(line(0)),
                  "expected:", RegionStart},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    if (plat::trimView(line(last)) != RegionEnd) {
        AddToLog({where, "Region (UID):", UID, "Wrong end tag, found:", std::string(line(last)),
                  "expected:", RegionEnd},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    // The value lines end where the structures begin: a short or old block
    // reads what it holds, and the fields it lacks keep their values.
    int32_t valuesEnd = 1;
    while (valuesEnd < last && !plat::trimView(line(valuesEnd)).starts_with('{')) ++valuesEnd;
    // A block of {Region}, four values and then {StrucList} gives valuesEnd 5: has(4) holds,
    // has(5) does not, and Loyalty keeps its value.
    auto has = [&](int32_t i) { return i < valuesEnd; };
    const bool simpleLoyalty = Settings().rulSimpleLoyalty;
    // While this is set, the colonial setters request no update, do not derive a status from a
    // penetration of 101 and do not raise a capital to its minimum. It must be cleared on every
    // way out of the reading below.
    reading_ = true;
    if (Settings().sysOldLoading) {
        auto keyedAt = [&](int32_t i, const char* key) {
            return TFileParser::ReadLineInt(key, std::string(line(i)));
        };
        if (has(1)) UID = keyedAt(1, "UID");
        if (has(2)) SetControl(keyedAt(2, "Control"));
        if (has(3)) SetAirRecoMod(keyedAt(3, "AirRecoMod"));
        if (has(4)) WasBesieged = keyedAt(4, "WasBesieged");
        if (has(5)) AIValue = keyedAt(5, "AIValue");
        if (!simpleLoyalty && has(6)) SetLoyalty(keyedAt(6, "Loyalty"));
        // From here lines are matched by key, so their order is free and unknown keys are passed
        // over. The first such line is 6 without the Loyalty line and 7 with it.
        for (int32_t i = simpleLoyalty ? 6 : 7; i < valuesEnd; ++i) {
            const std::string text(line(i));
            const std::string key = TFileParser::KeyOfLine(text);
            const int32_t v = regionTolerantInt(TFileParser::ValueOfLine(text));
            if (key == "ColonialPen")
                SetColonialPen(v);
            else if (key == "ColStatus")
                SetColStatus(v);
        }
    } else {
        if (has(1)) UID = regionTolerantInt(line(1));
        if (has(2)) SetControl(regionTolerantInt(line(2)));
        if (has(4)) WasBesieged = regionTolerantInt(line(4));
        int32_t i = 5;
        if (!simpleLoyalty) {
            if (has(i)) SetLoyalty(regionTolerantInt(line(i)));
            ++i;
        }
        if (has(i)) SetColonialPen(regionTolerantInt(line(i)));
        // The increment runs even when the line is absent. That does no harm, because once one
        // line is past valuesEnd all later ones are too.
        if (has(++i)) SetColStatus(regionTolerantInt(line(i)));
        if (has(++i)) SetStoredValue1(regionTolerantInt(line(i)));
        if (has(++i)) SetStoredValue2(regionTolerantInt(line(i)));
        if (has(++i)) AIValue = regionTolerantInt(line(i));
        if (has(++i)) SetAirRecoMod(regionTolerantInt(line(i)));
    }
    reading_ = false;
    const int32_t oldStructuresRegion = Structures.RegionUID;
    // Clearing comes before the search for a list, so a block with no complete structure list
    // leaves the region without structures rather than with its former ones.
    Structures.Clear();
    Structures.RegionUID = UID;
    // The first structure list, from its tag to its closing tag; one
    // left open is not read.
    plat::TStringList structures;
    for (int32_t i = 0; i < count; ++i) {
        if (!beginsWithRecordTag(line(i), "{StrucList}")) continue;
        for (int32_t j = i; j < count; ++j) {
            structures.Lines().emplace_back(line(j));
            if (beginsWithRecordTag(line(j), "{/StrucList}")) {
                Structures.UnSerialize(structures);
                break;
            }
        }
        break;
    }
    // Assigned once more so that the collection ends on this region's UID whatever the reading of
    // the list did to it.
    Structures.RegionUID = UID;
    // A record read again in place: the region records drop the structures
    // it held. A record being created is not in its list yet and asks
    // nothing.
    if (Owner && Owner->Fetch(UID, false) == this) {
        if (oldStructuresRegion != UID && oldStructuresRegion >= 0)
            requestUpdate(oldStructuresRegion, TRegionCmns::UpdOther);
        requestUpdate(UID, TRegionCmns::UpdOther);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Groups and placement

void TRegion::requestUpdate(int32_t regionUID, int32_t code) const {
    // Does nothing when no table exists, so groups and structures can be handled without a game.
    if (TRegionCmns* table = tableOf(GetFaction())) table->Update(regionUID, code);
}

// A group already present is refused and no update is requested; report decides only whether that
// is logged. The group's own start region is not changed here, which is SetGroupHome's part.
void TRegion::AttachGroup(TGroup* group, bool report) {
    if (!group) return;
    if (Groups.IndexOf(group) >= 0) {
        if (report)
            AddToLog({"TRegion.AttachGroup", "Group reference already found in region (UID/Name)",
                      UID, Name, "Group (UID/Name)", group->UID, group->GetName()},
                     lsError, loPadFirst, MainChannel);
        return;
    }
    Groups.Add(group);
    // The update goes to the region the group itself reports, which need not be this one.
    // SetGroupHome therefore moves the group's start before it attaches.
    requestUpdate(groupfacts::Region(*group), TRegionCmns::UpdGroups);
}

void TRegion::DetachGroup(TGroup* group, bool report) {
    if (!group) return;
    if (!Groups.Remove(group)) {
        if (report)
            AddToLog({"TRegion.DetachGroup", "Group reference not found in region (UID/Name)", UID,
                      Name, "Group (UID/Name)", group->UID, group->GetName()},
                     lsError, loPadFirst, MainChannel);
        return;
    }
    requestUpdate(groupfacts::Region(*group), TRegionCmns::UpdGroups);
}

namespace {

// Where the map shows a group of its faction and kind in the region; the
// region's reference point while no game object places it.
void displayPosition(const TGroup& group, int32_t regionUID, int32_t& x, int32_t& y) {
    if (const TGameSim* game = GameSim()) {
        game->GetCoo(group.GetFaction(), regionUID, groupfacts::Kind(group), x, y);
        return;
    }
    const TRegionDef* def = RegionDefs().Get(regionUID);
    x = def ? def->X : 0;
    y = def ? def->Y : 0;
}

}  // namespace

// Moves a group's start to this region. The game space, the faction and the record of the region
// being left are all checked before anything changes, so a refusal leaves the group untouched.
bool TRegion::SetGroupHome(TGroup* group) {
    const char* where = "TRegion.SetGroupHome";
    if (!group) return false;
    const int32_t main = group->MainGameSpace();
    if (group->EndGameSpace != main) {
        AddToLog({where, "Group (UID, Name):", UID, Name,
                  "Can only handle main map as of now, GameSpace UID:", group->EndGameSpace},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    TFaction* faction = group->GetFaction();
    if (!faction) {
        AddToLog({where, "Group (UID, Name):", UID, Name, "can't find parent faction", -1}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    // The record is not created on demand: a group has to stand in a region its faction already
    // holds a record for.
    TRegion* current = faction->Regions.Fetch(group->StartSubSpace, false);
    if (!current) {
        AddToLog({where, "Group (UID, Name):", UID, Name, "can't find current region",
                  faction->GetUID()},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    // Must run before the start region changes, since the group's own region decides where the
    // update goes.
    current->DetachGroup(group, true);
    // Re-homing is one of the few moments a group's region may change.
    const bool inCreation = group->InCreation;
    // The former value is put back afterwards instead of false, so a group that really is being
    // created stays marked so.
    group->InCreation = true;
    // Taken before the start is overwritten: a group going from region 12 to 15 ends with
    // PrevSubSpace 12 and StartSubSpace 15.
    group->PrevSubSpace = group->StartSubSpace;
    group->SetStartGameSpace(main);
    group->SetStartSubSpace(UID);
    // In its end region the group takes the exact end position; anywhere else it gets the position
    // the map shows it at.
    if (UID == group->EndSubSpace) {
        group->StartX = group->EndX;
        group->StartY = group->EndY;
    } else {
        displayPosition(*group, UID, group->StartX, group->StartY);
    }
    group->InCreation = inCreation;
    AttachGroup(group, true);
    group->TrimPath();
    group->Update(4);
    group->EngagedFactionUID = -1;
    return true;
}

// Sets both ends of the group to this region. The end is set first, so that SetGroupHome finds UID
// equal to EndSubSpace and keeps the end position as the start.
void TRegion::PlaceGroup(TGroup* group, bool updateRegions) {
    if (!group) return;
    // Kept now because SetGroupHome overwrites it, and the region left behind is needed for the
    // update at the end.
    const int32_t old = group->StartSubSpace;
    const bool inCreation = group->InCreation;
    group->InCreation = true;
    group->SetEndSubSpace(UID);
    displayPosition(*group, UID, group->EndX, group->EndY);
    group->StartX = group->EndX;
    group->StartY = group->EndY;
    group->InCreation = inCreation;
    if (!SetGroupHome(group)) return;
    // Without this a displaced stack would march back to where it may not
    // stand.
    group->PrevSubSpace = -1;
    group->SetInStructure(0);
    group->SetTrench(0);
    if (updateRegions) {
        requestUpdate(old, TRegionCmns::UpdOther);
        requestUpdate(UID, TRegionCmns::UpdOther);
    }
}

// ---------------------------------------------------------------------------
// Queries

TRegionDef* TRegion::GetDefinition() const {
    // Get logs an error for a UID outside the map; where such a UID is expected, the code in this
    // unit uses At.
    return RegionDefs().Get(UID);
}

void TRegion::GetName(std::string& name) const {
    name = regionName(UID);
}

TFaction* TRegion::GetFaction() const {
    return Owner ? Owner->Faction : nullptr;
}

TRegionCmn* TRegion::GetCommon() const {
    TRegionCmns* table = tableOf(GetFaction());
    return table ? table->Get(UID) : nullptr;
}

int32_t TRegion::GetAlliedControl() const {
    TRegionCmns* table = tableOf(GetFaction());
    return table ? table->GetFriendlyControl(GetFaction(), UID) : 0;
}

TGroup* TRegion::GetFirstGroupOfKind(int32_t kind) const {
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (groupfacts::Kind(*Groups.Get(i)) == kind) return Groups.Get(i);
    return nullptr;
}

int32_t TRegion::CountGroupsOfKind(int32_t kind, bool /*notInside*/) const {
    // Groups do not stand inside structures yet: notInside leaves none out.
    int32_t n = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (groupfacts::Kind(*Groups.Get(i)) == kind) ++n;
    return n;
}

// The first group with the number settles the search. If it belongs to another faction, the error
// is logged and nullptr returned without looking further, since a region record is expected to
// hold groups of its own faction.
TGroup* TRegion::GetGroupByUID(int32_t factionUID, int32_t groupUID) const {
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TGroup* g = Groups.Get(i);
        if (g->UID != groupUID) continue;
        if (g->GetFaction() && g->GetFaction()->GetUID() == factionUID) return g;
        AddToLog({"TRegion.GetGroupByUID", "Wrong faction reference in region (UID):", UID,
                  "Faction (UID):", factionUID, "Group (UID/Name):", g->UID, g->GetName()},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    return nullptr;
}

// With clear false the UIDs are appended, which lets a caller collect the units of several regions
// in one list.
void TRegion::GetUnitList(TIntList& list, bool clear) const {
    if (clear) list.Clear();
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        for (int32_t u = 0; u < g->Count(); ++u) list.Add(g->Get(u)->UID);
    }
}

// The pointer is passed by reference so that a refused structure can stay with the caller.
// TransferStructure depends on this to put it back.
bool TRegion::AddStructure(std::unique_ptr<TStructure>& structure) {
    return Structures.AddStruc(structure, true);
}

void TRegion::RemoveStructure(TStructure* structure) {
    if (Structures.Remove(structure)) requestUpdate(UID, TRegionCmns::UpdOther);
}

// Takes the structure out first and then offers it to the target, whose record is created if
// needed. With no owner, a region outside the map or a refusal, it returns here and the result is
// false.
bool TRegion::TransferStructure(TStructure* structure, int32_t regionUID) {
    auto taken = Structures.Extract(structure);
    if (!taken) return false;
    requestUpdate(UID, TRegionCmns::UpdOther);
    TRegion* target = Owner ? Owner->Fetch(regionUID, true) : nullptr;
    if (target && target->AddStructure(taken)) return true;
    // Refused: a structure taken out must not be lost with the refusal.
    Structures.Add(std::move(taken));
    // The earlier request was made while the structure was out of the region, so the table has to
    // be told again.
    requestUpdate(UID, TRegionCmns::UpdOther);
    return false;
}

// Loyalty 0 and -1 both count as nothing. Under simple loyalty GetLoyalty gives 100 when there is
// no game or LoyaltyRule is 0, and then no record is empty.
bool TRegion::IsEmpty() const {
    const TFaction* f = GetFaction();
    return Structures.Count() == 0 && Groups.Count() == 0 && Control <= 0 && GetLoyalty() <= 0 &&
           ColonialPen <= 0 && AirRecoMod <= 0 && !(f && f->HasRgnDecisionAct(UID));
}

int32_t TRegion::GetLoyalty() const {
    return Settings().rulSimpleLoyalty ? GetSimpleLoyalty() : Loyalty;
}

int32_t TRegion::GetSimpleLoyalty() const {
    if (!Settings().rulSimpleLoyalty) {
        AddToLog({"TRegion.GetSimpleLoyalty",
                  "Simple loyalty should only be called if the rule is active"},
                 lsError, loPadFirst, MainChannel);
        return 0;
    }
    const TGameSim* game = GameSim();
    if (!game || game->LoyaltyRule == 0) return 100;
    TRegionCmn* common = GetCommon();
    const int32_t loyalty = common ? common->GetLoyalty() : -1;
    // Tested before the side is applied, because side 1 would turn -1 into 101.
    if (loyalty == -1) return -1;
    const TFaction* f = GetFaction();
    const int32_t side = f ? f->Side : 0;
    // The shared value is that of side 0: a loyalty of 70 reads as 70 for side 0, 30 for side 1
    // and 0 for any other side.
    if (side != 0) return side == 1 ? 100 - loyalty : 0;
    return loyalty;
}

// With create false, neighbours without a record are left out. The pointers are not owned and hold
// only while the owner's list keeps those records, so the list must be filled again after a
// removal.
void TRegion::FillAdjacentRegions(bool create) {
    AdjacentRegions.clear();
    if (!Owner) return;
    for (int32_t target : mapfacts::LinkTargets(UID))
        if (TRegion* r = Owner->Fetch(target, create)) AdjacentRegions.push_back(r);
}

// Orders the neighbours by day cost for the move type, cheapest first, by repeated selection. An
// unknown terrain or a move type out of range counts as impassable.
void TRegion::SortListLinks(int32_t moveType) {
    auto dayCost = [moveType](const TRegion* r) -> int32_t {
        const TRegionDef* def = RegionDefs().At(r->UID);
        const TTerrainDef* t = def ? def->GetTerrainDef() : nullptr;
        if (!t || moveType < 0 || moveType >= MoveTypeCount) return ImpassableCost;
        return t->GetDayCost(0, moveType);
    };
    std::vector<TRegion*> rest = std::move(AdjacentRegions);
    AdjacentRegions.clear();
    // Costs are looked up once, in an array parallel to rest; both must lose the same position
    // after each pick.
    std::vector<int32_t> costs;
    costs.reserve(rest.size());
    for (const TRegion* r : rest) costs.push_back(dayCost(r));
    while (!rest.empty()) {
        size_t best = rest.size();
        // Starting one above ImpassableCost lets impassable neighbours be picked too, after the
        // others. The strict comparison keeps equal costs in their former order: costs 5, 3, 5
        // give the second, first and third neighbour.
        int32_t bestCost = ImpassableCost + 1;
        for (size_t i = 0; i < rest.size(); ++i)
            if (costs[i] < bestCost) {
                bestCost = costs[i];
                best = i;
            }
        // Reached only when each remaining cost exceeds ImpassableCost. Those neighbours are then
        // dropped from the list.
        if (best == rest.size()) {
            AddToLog({"TRegion.SortListLinks", "Erroneous logic, no region found"}, lsError,
                     loPadFirst, MainChannel);
            return;
        }
        AdjacentRegions.push_back(rest[best]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best));
        costs.erase(costs.begin() + static_cast<std::ptrdiff_t>(best));
    }
}

// ---------------------------------------------------------------------------
// Setters

void TRegion::SetControl(int32_t v) {
    if (v != Control) Control = Clamp(v, 0, 100);
}

// Unlike control, loyalty may be -1, the value GetSimpleLoyalty also returns when no loyalty is
// available.
void TRegion::SetLoyalty(int32_t v) {
    if (v != Loyalty) Loyalty = Clamp(v, -1, 100);
}

void TRegion::SetColonialPen(int32_t v) {
    if (v == ColonialPen) return;
    // 101 is the top value and brings a status with it: 6 when the region is among the faction's
    // national regions, else 5. The status is written directly, so the further effects of
    // SetColStatus do not run.
    ColonialPen = Clamp(v, 0, 101);
    const TFaction* f = GetFaction();
    if (ColonialPen == 101 && f && !f->Loading && !reading_)
        ColStatus = f->NationalRegions.IndexOf(UID) >= 0 ? 6 : 5;
    if (ColStatus > 0 && !reading_) requestUpdate(UID, TRegionCmns::UpdOther);
}

void TRegion::SetColStatus(int32_t v) {
    const int32_t old = ColStatus;
    ColStatus = Clamp(v, -3, 6);
    const TSettings& s = Settings();
    // A status above 4 goes with full penetration. Leaving it for 1, 2 or 4 replaces that with the
    // configured minimum, so going from 5 to 2 sets colMinCPOtherColo; other statuses leave the
    // penetration alone.
    if (ColStatus > 4) ColonialPen = 101;
    if (old > 4) {
        if (ColStatus == 1)
            ColonialPen = Clamp(s.colMinCPOtherProtec, 0, 101);
        else if (ColStatus == 2)
            ColonialPen = Clamp(s.colMinCPOtherColo, 0, 101);
        else if (ColStatus == 4)
            ColonialPen = Clamp(s.colMinCPOtherDomi, 0, 101);
    }
    // The capital of a colonial area holds at least the penetration its
    // status asks there (not while a saved record is read back as saved).
    TFaction* f = GetFaction();
    const TGameSim* game = GameSim();
    if (!reading_ && game && game->ColonialModule && game->ColonialModule->IsColonialCapital(UID)) {
        // Other statuses ask for 0, and the maximum below never lowers the value: penetration 20
        // with a minimum of 35 becomes 35, while 50 stays.
        const int32_t least = ColStatus == 1   ? s.colMinCPCapitalProtec
                              : ColStatus == 2 ? s.colMinCPCapitalColo
                              : ColStatus == 4 ? s.colMinCPCapitalDomi
                                               : 0;
        ColonialPen = std::max(ColonialPen, Clamp(least, 0, 101));
    }
    // Only a running host extends the national regions, and the search beforehand prevents a
    // second entry for the same region.
    if (game && game->HostRunning && f && !f->Loading && !reading_ && ColStatus == 6 &&
        f->NationalRegions.IndexOf(UID) < 0)
        f->NationalRegions.Add(UID);
    if (ColStatus >= 0 && !reading_) requestUpdate(UID, TRegionCmns::UpdOther);
}

void TRegion::UpdateOccupied() {
    // A region without structures is not occupied, whoever controls it. The result is stored, so
    // it must be worked out again after structures or control change.
    Occupied = (Structures.Count() > 0 && IsEnemyControlled(false, false)) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// TListRegions

TRegion* TListRegions::Get(int32_t index) const {
    // The index is a position in the list, not a UID; use Find or Fetch to look up a region.
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

namespace {

// The list position where a record of the UID is or would go.
size_t positionByUID(const std::vector<int32_t>& uids, int32_t uid) {
    // Binary search, valid only while the UIDs are in ascending order. For 2, 5, 9 and UID 7 it
    // gives position 2.
    return static_cast<size_t>(std::lower_bound(uids.begin(), uids.end(), uid) - uids.begin());
}

}  // namespace

// The index grows to the highest UID seen, with nullptr in the gaps. Negative UIDs are left out
// and are found only through the ordered list.
void TListRegions::index(TRegion* record) {
    if (record->UID < 0) return;
    const auto uid = static_cast<size_t>(record->UID);
    if (uid >= byUID_.size()) byUID_.resize(uid + 1, nullptr);
    byUID_[uid] = record;
}

// On success the list owns the record and the caller's pointer is empty. On false, for an empty
// pointer or a UID already held, the caller keeps it.
bool TListRegions::Add(std::unique_ptr<TRegion>& record) {
    if (!record) return false;
    const size_t pos = positionByUID(uids_, record->UID);
    if (pos < uids_.size() && uids_[pos] == record->UID) return false;
    record->Owner = this;
    // The index entry and the UID are taken before the record is moved into items_, since record
    // is empty after that.
    index(record.get());
    uids_.insert(uids_.begin() + static_cast<std::ptrdiff_t>(pos), record->UID);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(record));
    return true;
}

void TListRegions::Remove(const TRegion* record) {
    auto it =
        std::find_if(items_.begin(), items_.end(),
                     [record](const std::unique_ptr<TRegion>& r) { return r.get() == record; });
    if (it == items_.end()) return;
    // Read before the erase below, which frees the record; the index entry must go too, or Find
    // would return a dangling pointer.
    const int32_t uid = (*it)->UID;
    if (uid >= 0 && static_cast<size_t>(uid) < byUID_.size())
        byUID_[static_cast<size_t>(uid)] = nullptr;
    // Comes before the erase from items_, because the position is computed from an iterator which
    // that erase invalidates.
    uids_.erase(uids_.begin() + (it - items_.begin()));
    items_.erase(it);
    // The region records drop what the freed record held.
    if (TRegionCmns* table = tableOf(Faction))
        if (uid >= 0 && uid < table->Count()) table->Update(uid, TRegionCmns::UpdOther);
}

TRegion* TListRegions::Find(int32_t regionUID) const {
    // Every record is in the index (see Fetch).
    if (regionUID >= 0)
        return static_cast<size_t>(regionUID) < byUID_.size()
                   ? byUID_[static_cast<size_t>(regionUID)]
                   : nullptr;
    const size_t pos = positionByUID(uids_, regionUID);
    return pos < uids_.size() && uids_[pos] == regionUID ? items_[pos].get() : nullptr;
}

TRegion* TListRegions::Fetch(int32_t regionUID, bool create) {
    if (regionUID >= 0 && static_cast<size_t>(regionUID) < byUID_.size())
        if (TRegion* r = byUID_[static_cast<size_t>(regionUID)]) return r;
    // The index holds every record with a UID of 0 or more, so a miss there is final. The search
    // below serves negative UIDs and finds the insertion place for a new record.
    if (!create && regionUID >= 0) return nullptr;
    const size_t pos = positionByUID(uids_, regionUID);
    if (pos < uids_.size() && uids_[pos] == regionUID) return items_[pos].get();
    if (!create) return nullptr;
    if (regionUID < 0 || regionUID >= TMap::RegionCount()) {
        AddToLog({"TRegion.Fetch", "Unable to create region (UID):", regionUID}, lsError,
                 loPadFirst, MainChannel);
        return nullptr;
    }
    // The list stores owning pointers, so the returned address stays valid when later insertions
    // move the entries.
    auto record = std::make_unique<TRegion>(regionUID, this);
    TRegion* raw = record.get();
    index(raw);
    uids_.insert(uids_.begin() + static_cast<std::ptrdiff_t>(pos), regionUID);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(record));
    return raw;
}

void TListRegions::FetchAll(int32_t count) {
    count = std::min(count, TMap::RegionCount());
    // Shortcut for a list already complete. UIDs are distinct and ascending, so with none
    // negative, finding UID 2 at position 2 means 0 and 1 come before it.
    if (Count() >= count && (count == 0 || (Get(count - 1) && Get(count - 1)->UID == count - 1)))
        return;
    std::vector<int32_t> missing;
    for (int32_t uid = 0; uid < count; ++uid)
        if (!Find(uid)) missing.push_back(uid);
    addNew(missing);
}

// The list is taken by value because it is filtered and sorted here. UIDs outside the map are
// dropped without a message, unlike in Fetch: 9, 4, 9, -1 leaves 4, 9 if neither is held.
void TListRegions::FetchEach(std::vector<int32_t> regionUIDs) {
    const int32_t count = TMap::RegionCount();
    std::erase_if(regionUIDs,
                  [&](int32_t uid) { return uid < 0 || uid >= count || Find(uid) != nullptr; });
    std::sort(regionUIDs.begin(), regionUIDs.end());
    regionUIDs.erase(std::unique(regionUIDs.begin(), regionUIDs.end()), regionUIDs.end());
    addNew(regionUIDs);
}

// Requires ascending, distinct UIDs that are on the map and not held yet; nothing is checked here.
// FetchAll and FetchEach prepare them so.
void TListRegions::addNew(const std::vector<int32_t>& missing) {
    if (missing.empty()) return;
    // One merge instead of an insertion (and a move of the list's tail)
    // for each record.
    // The held records keep their index entries; the UIDs are merged from
    // their own array, so the held records themselves are not read.
    std::vector<std::unique_ptr<TRegion>> merged;
    std::vector<int32_t> mergedUIDs;
    merged.reserve(items_.size() + missing.size());
    mergedUIDs.reserve(items_.size() + missing.size());
    size_t k = 0;
    auto keep = [&] {
        merged.push_back(std::move(items_[k]));
        mergedUIDs.push_back(uids_[k++]);
    };
    // Held 2, 5, 9 and missing 3, 7 become 2, 3, 5, 7, 9: smaller held records go over before each
    // new one, and the rest follow after the loop.
    for (int32_t uid : missing) {
        while (k < items_.size() && uids_[k] < uid) keep();
        merged.push_back(std::make_unique<TRegion>(uid, this));
        mergedUIDs.push_back(uid);
        // The address stays right when merged replaces items_, because only the owning pointers
        // move, not the records.
        index(merged.back().get());
    }
    while (k < items_.size()) keep();
    items_ = std::move(merged);
    uids_ = std::move(mergedUIDs);
}

void TListRegions::FetchNeighbours() {
    // The UIDs are collected first because Fetch inserts into items_, which would break a loop
    // over it. It also keeps the new records from pulling in their own neighbours in turn.
    std::vector<int32_t> busy;
    for (const auto& r : items_)
        if (!r->IsEmpty()) busy.push_back(r->UID);
    for (int32_t uid : busy)
        for (int32_t target : mapfacts::LinkTargets(uid)) Fetch(target, true);
}

// Looks only through this list's own records and compares names exactly, letter case included.
bool TListRegions::HasStructureNamed(const std::string& name) const {
    for (const auto& r : items_)
        for (const auto& s : r->Structures.Items())
            if (s->Name == name) return true;
    return false;
}
