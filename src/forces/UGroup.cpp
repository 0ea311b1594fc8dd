/*
 * Builds a stack of units from a record or a saved block, keeps its units and the values cached
 * from them in step, and writes it back as text. Units enter through AddUnit and leave through
 * RemoveUnit or DeleteUnit, and these end in compositionChanged, which drops the cached leader,
 * kind and command figures and rebuilds the flat element list. Loading reads the block into
 * temporaries, then fills the fields, then adds the units, because the units take over the loaded
 * UID, faction and region. Links and targets are kept as UIDs, -1 for none, and looked up when
 * asked for.
 */
#include "forces/UGroup.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "factions/UFaction.h"
#include "forces/UForceLinks.h"
#include "forces/UForcesText.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UFileParser.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

using forcestext::GenName;
using forcestext::readIntLine;
using forcestext::trimmedLine;

}  // namespace

// The order of this table is the saved format: writing and reading both go by position, so a field
// moved, inserted or dropped shifts the meaning of the lines after it in existing saves. The
// entries are addresses, so the same table gives the values to write and the places to fill.
std::array<int32_t*, GroupSavedIntCount> TGroup::savedInts(TGroup& g) {
    return {&g.uid_,
            &g.LinkedGroupUID,
            &g.StartGameSpace,
            &g.StartSubSpace,
            &g.MaxUnits,
            &g.FactionUID,
            &g.StartX,
            &g.StartY,
            &g.EndGameSpace,
            &g.EndSubSpace,
            &g.TargetFactionUID,
            &g.TargetGroupUID,
            &g.EngagedFactionUID,
            &g.DisplayValue,
            &g.EndX,
            &g.EndY,
            &g.Posture,
            &g.PrevSubSpace,
            &g.InStructure,
            &g.Trench,
            &g.SpecOrderDelay,
            &g.InterceptFactionUID,
            &g.InterceptUnitUID,
            &g.OrigPosture,
            &g.Locked,
            &g.ROE,
            &g.Reserved27,
            &g.Sentry,
            &g.RedeployRegion,
            &g.HideMod,
            &g.ToHitCoeff,
            &g.RetreatCoeff,
            &g.AttritionLosses,
            &g.GatherRegion,
            &g.Reserved35};
}

namespace {

// The sixth text, the agendas' saved form, is the caller's.
std::array<std::string*, GroupSavedTextCount> groupSavedTexts(TGroup& g, std::string& agendas) {
    // By position again. PathText, SpecOrdersText and KindTag are text copies of live state that
    // SerializeTo refreshes before it writes them. The caller's agendas string must outlive the
    // array, which holds its address.
    return {&g.Name,  &g.ReservedText, &g.PathText, &g.SpecOrdersText, &g.AINote,
            &agendas, &g.CustomName,   &g.KindTag,  &g.NameMemo,       &g.ReservedText2};
}

// The upper bound is the map's own region count, so both -1 and a UID taken from a larger map
// fail.
bool isRegion(int32_t uid) {
    return uid >= 0 && uid < TMap::RegionCount();
}

// Whether the region's terrain is water; false when either is unknown.
bool isWaterRegion(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    const TTerrainDef* terrain = def ? TerrainDefs().At(def->GetTerrainType()) : nullptr;
    return terrain && terrain->Kind != 0;
}

}  // namespace

void InitGroupStruc(TGroupStruc& record) {
    record = TGroupStruc();
}

// ---------------------------------------------------------------------------
// Creation

TGroup::TGroup() {
    initObjects();
}

// The name takes one line of the saved block; a line break kept in it would shift the lines that
// follow.
TGroup::TGroup(int32_t uid, const std::string& name) : uid_(uid), Name(OneLineText(name)) {
    initObjects();
}

// A destructor's body runs before the members are destroyed, so the holders still see a group with
// its UID and units.
TGroup::~TGroup() {
    ForgetFreedGroup(*this);
}

void TGroup::initObjects() {
    Path.Clear();
    SpecOrders.Clear();
    subUnitList_.clear();
    kindCache_ = -1;
    leader_ = nullptr;
    leaderValid_ = false;
    linkedGroupCache_ = nullptr;
    LinkMergeBusy = false;
    InterceptFactionUID = -1;
    InterceptUnitUID = -1;
    // Zeroed first because SetROE does nothing while the ROE rule is off: the field then stays 0
    // and GetROE answers 1 regardless. With the rule on, the field holds 1.
    ROE = 0;
    SetROE(1);
}

// Makes a group without units from a record. A UID below 0, or a faction, start or end field of
// -1, logs one error, the first found in the order of the tests, and returns null, which frees the
// half-made group.
std::unique_ptr<TGroup> TGroup::Create(const TGroupStruc& record, int32_t kindHint,
                                       TFaction* faction) {
    auto g = std::make_unique<TGroup>();
    g->faction_ = faction;
    g->InCreation = true;
    // Not yet in the faction's list: no UID table holds it.
    g->uid_ = MakeGameUID(record.UID, false);
    g->LinkedGroupUID = -1;
    g->StartGameSpace = record.StartGameSpace;
    g->StartSubSpace = record.StartSubSpace;
    g->EndGameSpace = record.EndGameSpace;
    g->EndSubSpace = record.EndSubSpace;
    g->MaxUnits = record.MaxUnits;
    g->FactionUID = record.FactionUID;
    g->PrevSubSpace = record.PrevSubSpace;
    // -1 asks for the region's display position, which the map view gives.
    g->StartX = record.StartX;
    g->StartY = record.StartY;
    g->EndX = record.EndX;
    g->EndY = record.EndY;
    // A record may say 0 or -1 for no target. Both become -1 here, the one value that
    // GetTargetGroup and GetFightAgainstFaction test for; a target faction of 5 stays 5.
    g->TargetFactionUID = record.TargetFactionUID == 0 ? -1 : record.TargetFactionUID;
    g->TargetGroupUID = record.TargetGroupUID == 0 ? -1 : record.TargetGroupUID;
    g->EngagedFactionUID = record.EngagedFactionUID == 0 ? -1 : record.EngagedFactionUID;
    g->DisplayValue = record.DisplayValue;
    g->SetTrench(record.Trench);
    g->SpecOrderDelay = record.SpecOrderDelay;
    g->InterceptFactionUID = record.InterceptFactionUID;
    g->InterceptUnitUID = record.InterceptUnitUID;
    g->SetPosture(record.Posture);
    g->OrigPosture = record.Posture;
    g->RedeployRegion = record.RedeployRegion;
    g->HideMod = record.HideMod;
    g->ToHitCoeff = record.ToHitCoeff;
    g->RetreatCoeff = record.RetreatCoeff;
    g->ReservedText = OneLineText(record.ReservedText);
    g->PathText.clear();
    const char* failure = nullptr;
    if (g->UID < 0)
        failure = "Initialization failure on group creation, UID data";
    else if (g->FactionUID == -1)
        failure = "Initialization failure on group creation, Faction data";
    else if (g->StartGameSpace == -1)
        failure = "Initialization failure on group creation, StartGameSpace data";
    else if (g->StartSubSpace == -1)
        failure = "Initialization failure on group creation, StartSubSpace data";
    else if (g->EndGameSpace == -1)
        failure = "Initialization failure on group creation, EndGameSpace data";
    else if (g->EndSubSpace == -1)
        failure = "Initialization failure on group creation, EndSubSpace data";
    if (failure) {
        AddToLog({"TGroup.Create", failure}, lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    if (record.Name != GenName) {
        g->SetName(record.Name);
    } else {
        // The group has no units yet, so CalcKind would answer 2 wherever it stands. The caller's
        // hint is used unless it is -1; then a start in a water region gives 2 and any other start
        // 0. MakeGroupName is told only whether the hint is 0, and without a faction the name
        // stays empty.
        const int32_t hint = kindHint != -1 ? kindHint : isWaterRegion(g->StartSubSpace) ? 2 : 0;
        TFaction* f = g->GetFaction();
        g->SetName(f ? f->MakeGroupName(*g, hint == 0) : std::string());
    }
    g->InCreation = false;
    return g;
}

// This and the next two differ only in how the lines arrive. A block that cannot be read gives
// null, and the partly filled group is freed.
std::unique_ptr<TGroup> TGroup::CreateFromText(TStringList* lines) {
    auto g = std::make_unique<TGroup>();
    if (!g->UnSerialize(lines)) return nullptr;
    return g;
}

std::unique_ptr<TGroup> TGroup::CreateFromLines(plat::TLineSpan lines) {
    auto g = std::make_unique<TGroup>();
    if (!g->UnSerializeLines(lines)) return nullptr;
    return g;
}

std::unique_ptr<TGroup> TGroup::CreateFromBytes(std::string_view bytes) {
    auto g = std::make_unique<TGroup>();
    if (!g->UnSerializeBytes(bytes)) return nullptr;
    return g;
}

// ---------------------------------------------------------------------------
// Units

TUnit* TGroup::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return units_[static_cast<size_t>(index)].get();
}

// Makes a unit in this group's region and faction and passes it to AddUnit with the level given.
// The pointer returned is owned by the group; it is null when the definition is unknown, the unit
// cannot be made or the group refuses it.
TUnit* TGroup::CreateUnit(int32_t unitDefUID, int32_t unitUID, int32_t level,
                          const std::string& name) {
    // A unit more counts against its faction's pool.
    UnitDefs().ForgetRecruitChecks();
    if (!UnitDefs().At(unitDefUID)) {
        AddToLog({"TGroup.CreateUnit", "Unit Def is unknown, Unit creation ignored"}, lsError,
                 loPadFirst, MainChannel);
        return nullptr;
    }
    TUnitStruc record;
    InitUnitStruc(record);
    record.UID = unitUID;
    record.UnitType = unitDefUID;
    record.StartSubSpace = StartSubSpace;
    record.GroupUID = UID;
    record.FactionUID = FactionUID;
    record.Name = name;
    record.Name2 = name;
    // The unit and its elements lie with the stack's faction.
    TPoolScope pools(TPoolSet::Of(this));
    std::unique_ptr<TUnit> unit = TUnit::Create(record);
    if (!unit) return nullptr;
    // The unit knows its group while its elements are made (names, modifiers).
    unit->SetGroup(this);
    // A name given by the caller becomes the internal name too; with a generated one InternalName
    // stays as creation left it.
    if (record.Name != GenName) unit->InternalName = unit->GetName();
    // Taken before AddUnit, which moves the ownership out of the unit variable on success.
    TUnit* raw = unit.get();
    if (!AddUnit(unit, level)) return nullptr;  // refused: the unit is freed with `unit`
    return raw;
}

// Takes ownership only on success: after a refusal the caller's pointer still holds the unit. A
// level other than 0 rebinds a unit whose group UID differs and then runs Update with that level;
// level 0 skips both, as loading does.
bool TGroup::AddUnit(std::unique_ptr<TUnit>& unit, int32_t level) {
    if (!unit) return false;
    // MaxUnits of -1 sets no limit. With MaxUnits 4, a group of 3 takes one more, a group of 4
    // refuses without a message, and a group of 5, already past its limit, refuses with an error
    // line.
    if (MaxUnits != -1 && MaxUnits < Count()) {
        AddToLog({"TGroup.AddUnit", "The group (UID/Name)", UID, GetName(),
                  "has been overloaded, can't add more units"},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    if (MaxUnits != -1 && MaxUnits == Count()) return false;
    // The old group is found through the unit's own link and updated on both sides of the
    // rebinding. Its list is not touched here, since the caller already holds the unit's
    // ownership.
    if (level != 0 && unit->GroupUID != UID) {
        TGroup* old = unit->GetGroup();
        if (old && old != this) old->Update(2);
        unit->Unbind();
        unit->Bind(this);
        if (old && old != this) old->Update(4);
    }
    TUnit* raw = unit.get();
    units_.push_back(std::move(unit));
    raw->GroupUID = UID;
    raw->SetGroup(this);
    // Elements keep their own copies of the faction, the unit's UID and the pointer to the unit,
    // so these are rewritten whenever a unit joins; otherwise they would still name the group's
    // former faction.
    for (int32_t i = 0; i < raw->Count(); ++i) {
        TSubUnit* e = raw->Get(i);
        e->FactionUID = FactionUID;
        e->ParentUnitUID = raw->UID;
        e->SetUnitRef(raw);
    }
    raw->StartSubSpace = StartSubSpace;
    // Comes after the unit is in the list, since the element list is rebuilt from units_, and
    // before Update, which would otherwise run on values cached for the old composition.
    compositionChanged();
    if (level != 0) Update(level);
    kindCache_ = -1;
    if (const TFaction* f = GetFaction()) f->NoteUnitNames(*raw);
    return true;
}

// For a caller that gives the unit up for good: a refused unit is freed when held goes out of
// scope, and null tells of it. Level 0 means no rebinding and no update.
TUnit* TGroup::AddUnit(std::unique_ptr<TUnit>&& unit) {
    std::unique_ptr<TUnit> held = std::move(unit);
    TUnit* raw = held.get();
    return AddUnit(held, 0) ? raw : nullptr;
}

// Detaches a unit and hands its ownership to the caller; null when the unit is not in this group.
// The faction forgets the unit's names and listing while the group still holds it, and Unbind
// comes last, after the group has been updated without it.
std::unique_ptr<TUnit> TGroup::RemoveUnit(TUnit* unit) {
    auto it = std::find_if(units_.begin(), units_.end(),
                           [unit](const std::unique_ptr<TUnit>& u) { return u.get() == unit; });
    if (it == units_.end()) return nullptr;
    if (TFaction* f = GetFaction()) {
        f->ForgetUnitNames(*unit);
        f->ForgetListedUnit(unit);
    }
    // Moved out before the erase, which would otherwise destroy the unit.
    std::unique_ptr<TUnit> out = std::move(*it);
    units_.erase(it);
    compositionChanged();
    Update(2);
    out->Unbind();
    return out;
}

// Unlike RemoveUnit this destroys the unit. The steps that read it, the garrison wear and the
// faction's names and lists, therefore come before the erase; afterwards the caller's pointer is
// dangling. A unit of another group is ignored.
void TGroup::DeleteUnit(TUnit* unit, bool mayWearStructure) {
    auto it = std::find_if(units_.begin(), units_.end(),
                           [unit](const std::unique_ptr<TUnit>& u) { return u.get() == unit; });
    if (it == units_.end()) return;
    UnitDefs().ForgetRecruitChecks();
    if (mayWearStructure && unit->TempGarrison > 0) wearGarrisonedStructure(unit->TempGarrison);
    if (TFaction* f = GetFaction()) {
        f->ForgetUnitNames(*unit);
        f->ForgetListedUnit(unit);
    }
    units_.erase(it);
    compositionChanged();
    Update(2);
}

// Restores each unit's link back to this group, by UID and by pointer. The elements and the units'
// region are left as they are.
void TGroup::BindUnits() {
    for (const auto& u : units_) {
        u->GroupUID = UID;
        u->SetGroup(this);
    }
}

// ---------------------------------------------------------------------------
// Look-ups

TUnit* TGroup::GetUnitByUID(int32_t uid, bool quiet) const {
    for (const auto& u : units_)
        if (u->UID == uid) return u.get();
    if (!quiet)
        AddToLog({"TGroup.GetUnitByUID", "The unit of UID", uid, "was not found"}, lsError,
                 loPadFirst, MainChannel);
    return nullptr;
}

// The rebuild means that no pointer from an earlier composition is searched. It also refills
// subUnitList_, so code that is walking that list must not call this midway.
TSubUnit* TGroup::GetSubUnitByUID(int32_t uid, bool quiet) {
    BuildSubUnitList();
    for (TSubUnit* e : subUnitList_)
        if (e->UID == uid) return e;
    if (!quiet)
        AddToLog({"TGroup.GetSubUnitByUID", "The subunit of UID", uid, "was not found"}, lsError,
                 loPadFirst, MainChannel);
    return nullptr;
}

// Gives the first element of the model in unit order, even when several share it. The information
// line is written on each call; quiet silences only the error for a model not found.
TSubUnit* TGroup::GetSubUnitByModelUID(int32_t modelUID, bool quiet) {
    BuildSubUnitList();
    AddToLog({"TGroup.GetSubUnitByModelUID", GetName(), UID, StartSubSpace}, lsInfo, loPadFirst,
             MainChannel);
    for (TSubUnit* e : subUnitList_)
        if (e->ModelUID == modelUID) return e;
    if (!quiet)
        AddToLog({"TGroup.GetSubUnitByModelUID", "The subunit of UID", modelUID, "was not found"},
                 lsError, loPadFirst, MainChannel);
    return nullptr;
}

void TGroup::SetName(const std::string& name) {
    Name = OneLineText(name);
}

void TGroup::SetCustomName(const std::string& name) {
    CustomName = OneLineText(name);
}

std::string TGroup::GetStartRegionName() const {
    if (!isRegion(StartSubSpace)) return std::string();
    const TRegionDef* region = RegionDefs().Get(StartSubSpace);
    return region ? region->Name : std::string();
}

std::string TGroup::GetEndRegionName() const {
    if (!isRegion(EndSubSpace)) return std::string();
    const TRegionDef* region = RegionDefs().Get(EndSubSpace);
    return region ? region->Name : std::string();
}

namespace {

// GetUnitCountsText's text appended to out. Both texts are written into one
// buffer: the AI's reports name every group several times a turn.
void appendGroupUnitCounts(const TGroup& g, std::string& out) {
    // GetCombatUnitCount and GetSupportUnitCount in one walk: each unit's
    // support test reads every element's model.
    int32_t combat = 0, support = 0;
    // The two counts need not add up to Count: destroyed units are in neither, and a support unit
    // that is a lone leader is left out. Five units, of which one is destroyed, two are combat,
    // one is support and one is a support unit that is a lone leader, read "Count: 5", "L 2" and
    // "S 1".
    for (int32_t i = 0; i < g.Count(); ++i) {
        const TUnit* u = g.Get(i);
        if (u->IsDestroyed()) continue;
        if (!u->IsSupportUnit())
            ++combat;
        else if (!u->IsLoneLeader())
            ++support;
    }
    out += "Count: ";
    out += std::to_string(g.Count());
    out += "(l ";
    out += std::to_string(g.GetLeaderCount());
    out += "/L ";
    out += std::to_string(combat);
    out += "/S ";
    out += std::to_string(support);
    out += ')';
}

}  // namespace

std::string TGroup::GetUnitCountsText() const {
    std::string out;
    out.reserve(40);
    appendGroupUnitCounts(*this, out);
    return out;
}

// Gives one line for the reports, such as "12 North Group, 40 Hills, Pow:300, Count: 3(l 1/L 2/S
// 1)": UID and name, region UID and name, power, unit counts.
std::string TGroup::GetAIDescription() {
    std::string out;
    out.reserve(96);
    out += std::to_string(UID);
    out += ' ';
    out += GetName();
    out += ", ";
    out += std::to_string(StartSubSpace);
    out += ' ';
    out += GetStartRegionName();
    out += ", Pow:";
    out += std::to_string(GetPower());
    out += ", ";
    appendGroupUnitCounts(*this, out);
    return out;
}

// The kind is 2 for an empty group or as soon as one unit is of kind 2, else 1 when a unit is of
// kind 1, else 0. Units of kinds 0, 1, 0 give 1; kinds 0, 1, 2 give 2. The answer stays in
// kindCache_ until a change of units sets that to -1.
int32_t TGroup::CalcKind() {
    int step = 0;
    kindCache_ = static_cast<int8_t>(Guarded("TGroup.CalcKind", step, 2, [&] {
        for (const auto& u : units_) u->GetSubType();
        if (units_.empty()) return 2;
        bool air = false;
        for (const auto& u : units_) {
            const TUnitDef* def = u->GetUnitDef();
            // A unit made by hand without a definition takes its first
            // element's kind.
            const int32_t kind = def ? def->GetFirstModelKind() : u->GetModelType();
            if (kind == 2) return 2;
            if (kind == 1) air = true;
        }
        return air ? 1 : 0;
    }));
    return kindCache_;
}

// Collects the nation tags of the units' leaders, none twice, each closed by "|" and in unit
// order: leaders of GER, ITA and GER give "GER|ITA|". Units without a leader add nothing, so a
// group without leaders gives an empty text.
std::string TGroup::GetCommandableNations() const {
    std::string result;
    for (const auto& u : units_) {
        const TSubUnit* leader = u->GetLeader();
        if (!leader) continue;
        const std::string tag = leader->GetNationTag(false);
        if (!tag.empty() && result.find(tag) == std::string::npos) result += tag + "|";
    }
    return result;
}

// Same form as GetCommandableNations, but taken from the unit definitions, and only from units
// whose model type equals the group's kind. In a group of kind 2, a unit of kind 0 adds no tag.
std::string TGroup::GetUnitNations() const {
    std::string result;
    const int32_t kind = GetKind();
    for (const auto& u : units_) {
        const TUnitDef* def = u->GetUnitDef();
        if (!def || u->GetModelType() != kind) continue;
        if (!def->NationTag.empty() && result.find(def->NationTag) == std::string::npos)
            result += def->NationTag + "|";
    }
    return result;
}

// The nations that have units here but no leader: units "GER|ROM|" with leaders "GER|" leave
// "ROM|".
std::string TGroup::GetUncommandedNations() const {
    const std::string commandable = GetCommandableNations();
    std::string result;
    for (const std::string& tag : SplitFieldsMerged(GetUnitNations(), '|'))
        if (commandable.find(tag) == std::string::npos) result += tag + "|";
    return result;
}

bool TGroup::CanCommandAnyNation(const std::string& tags) const {
    const std::string commandable = GetCommandableNations();
    for (const std::string& tag : SplitFieldsMerged(tags, '|'))
        if (commandable.find(tag) != std::string::npos) return true;
    return false;
}

// True when one of the given tags is the nation of a unit here and not the faction's own. For a
// faction GER with units "GER|ROM|", the tags "GER|ITA|" give false and "ROM|" gives true. Tags
// are compared whole here. Without a faction no tag counts as its own.
bool TGroup::HasForeignUnitNation(const std::string& tags) const {
    const TFaction* own = GetFaction();
    const std::string ownTag = own ? own->GetTag() : std::string();
    const std::vector<std::string> mine = SplitFieldsMerged(GetUnitNations(), '|');
    for (const std::string& tag : SplitFieldsMerged(tags, '|'))
        if (!tag.empty() && tag != ownTag && std::find(mine.begin(), mine.end(), tag) != mine.end())
            return true;
    return false;
}

bool TGroup::HasUncommandedNation(const std::string& tag) const {
    return !tag.empty() && GetUncommandedNations().find(tag) != std::string::npos;
}

// Averages the units' percentages, each unit weighing the same whatever its size, and truncates:
// 80 and 75 give 77. Lone leaders and units of subtype 5 are left out; when nothing is left the
// answer is 100. The argument is not read.
int32_t TGroup::GetHitsPercent(bool /*flag*/) const {
    int64_t sum = 0;
    int32_t n = 0;
    bool allLone = true;
    for (const auto& u : units_) {
        if (u->IsLoneLeader()) continue;
        allLone = false;
        if (const_cast<TUnit&>(*u).GetCachedSubType() == 5) continue;
        sum += u->GetHitsPercent();
        ++n;
    }
    if (allLone || n == 0) return 100;
    return static_cast<int32_t>(sum / n);
}

// Averages a readiness per unit, lone leaders left out; a group with nothing else gives 100. With
// the cohesion rule off, readiness is the hits alone. With it on, hits 80 and cohesion 55 give 55
// under useMin, else 68, as 67.5 rounds to the even number. Units of subtype 5 do count, unlike in
// GetHitsPercent.
int32_t TGroup::GetReadinessPercent(bool useMin) const {
    int64_t sum = 0;
    int32_t n = 0;
    bool allLone = true;
    for (const auto& u : units_) {
        if (u->IsLoneLeader()) continue;
        allLone = false;
        const int32_t hits = u->GetHitsPercent();
        int32_t readiness = hits;
        if (Settings().rulCohesion) {
            const int32_t coh = u->GetCohesionPercent();
            readiness = useMin ? std::min(hits, coh) : RoundHalfEven((hits + coh) / 2.0);
        }
        sum += readiness;
        ++n;
    }
    if (allLone) return 100;
    return static_cast<int32_t>(sum / std::max(1, n));
}

// Lone leaders count here. The mean is rounded half to even, so 61 and 64 give 62. The test for an
// empty group also keeps the division from a Count() of 0.
int32_t TGroup::GetAverageCohesion() const {
    if (units_.empty()) return 0;
    int64_t sum = 0;
    for (const auto& u : units_) sum += u->GetAverageCohesion();
    return RoundHalfEven(static_cast<double>(sum) / Count());
}

// The strict comparison keeps the first unit on a tie; null only for an empty group.
TUnit* TGroup::GetMostHitsUnit() const {
    TUnit* best = nullptr;
    for (const auto& u : units_)
        if (!best || u->GetTotalHits(false) > best->GetTotalHits(false)) best = u.get();
    return best;
}

// With skipFixed, units whose Fixing is not 0 are passed over, so null can come back from a group
// that has units. The first unit wins a tie.
TUnit* TGroup::GetMostPowerfulUnit(bool skipFixed) const {
    TUnit* best = nullptr;
    for (const auto& u : units_) {
        if (skipFixed && u->Fixing != 0) continue;
        if (!best || u->GetPower() > best->GetPower()) best = u.get();
    }
    return best;
}

// Without a combat unit the sum 0 is divided by 1, which gives 0.
int32_t TGroup::GetAverageCombatPower() const {
    int64_t sum = 0;
    int32_t n = 0;
    for (const auto& u : units_)
        if (u->IsCombatUnit()) {
            sum += u->GetPower();
            ++n;
        }
    return static_cast<int32_t>(sum / std::max(1, n));
}

// Drops what this group holds of a group that is going: the link's UID and cached pointer, and the
// headquarters pointers in both directions. The other group must still be readable, since its UID
// is compared.
void TGroup::ForgetGroup(const TGroup& gone) {
    if (&gone == this) return;
    if (linkedGroupCache_ == &gone) linkedGroupCache_ = nullptr;
    if (LinkedGroupUID == gone.UID) LinkedGroupUID = -1;
    if (parentGHQ_ == &gone) parentGHQ_ = nullptr;
    std::erase(childHQs_, &gone);
}

// The cached pointer is reused as long as its UID still matches; otherwise the faction's groups
// are searched. When none has the UID, the link itself becomes -1 and is lost for good. That also
// happens when no faction is found, so a link that must survive should not be asked for before the
// group is in its faction.
TGroup* TGroup::GetLinkedGroup() {
    if (LinkedGroupUID == -1) return nullptr;
    if (linkedGroupCache_ && linkedGroupCache_->UID == LinkedGroupUID) return linkedGroupCache_;
    linkedGroupCache_ = nullptr;
    if (TFaction* f = GetFaction())
        for (int32_t i = 0; i < f->GroupCount(); ++i)
            if (f->GetGroup(i)->UID == LinkedGroupUID) linkedGroupCache_ = f->GetGroup(i);
    if (!linkedGroupCache_) LinkedGroupUID = -1;
    return linkedGroupCache_;
}

// ---------------------------------------------------------------------------
// Abilities

// Whether a commander or unit ability of the kind exists, cached per kind
// until the group changes. An ability that asks this of its own group while
// the answer is being found sees no ability of that kind.
bool TGroup::HasAbility(int32_t kind) {
    const bool cacheable = kind >= 0 && kind < static_cast<int32_t>(abilityKindCache_.size());
    // An entry below 0 means not yet known, 0 no and 1 yes. A kind outside the array is searched
    // for again on each call.
    if (cacheable && abilityKindCache_[kind] >= 0) return abilityKindCache_[kind] == 1;
    // One flag serves the search whatever its kind, so a nested question about another kind that
    // is not cached is answered false as well. That answer is returned before the store below and
    // never enters the cache.
    if (abilitySearchBusy_) return false;
    abilitySearchBusy_ = true;
    std::vector<TAbiSubU*> list;
    GetAllAbilities(kind, nullptr, list);
    abilitySearchBusy_ = false;
    const bool found = !list.empty();
    if (cacheable) abilityKindCache_[kind] = found ? 1 : 0;
    return found;
}

// ---------------------------------------------------------------------------
// Setters

void TGroup::SetPosture(int32_t value) {
    if (Posture != value) Posture = value;
}
void TGroup::SetInStructure(int32_t value) {
    if (InStructure != value) InStructure = value;
}
void TGroup::SetTrench(int32_t value) {
    if (Trench != value) Trench = value;
}
void TGroup::SetSentry(int32_t value) {
    if (Sentry != value) Sentry = value;
}
// With the rule off the stored value is left alone and GetROE answers 1, so the value held before
// is read again once the rule is on.
void TGroup::SetROE(int32_t value) {
    if (!Settings().rulROE) return;
    if (ROE != value) ROE = value;
}
int32_t TGroup::GetROE() const {
    return Settings().rulROE ? ROE : 1;
}

// The start and end positions are set only while the group is being created.
bool TGroup::refusedOutsideCreation(const char* property, int32_t current) const {
    // True, after a critical log line with the property and its current value, when the group is
    // not being created; a setter that gets true must leave its field as it is.
    if (InCreation) return false;
    AddToLog({std::string("TGroup.Set") + property, "Group (UID, Name):", UID, GetName(),
              std::string("not allowed to modify ") + property + " property:", current},
             lsCritical, loPadFirst, MainChannel);
    return true;
}

void TGroup::SetStartGameSpace(int32_t value) {
    if (refusedOutsideCreation("StartGameSpace", StartGameSpace)) return;
    StartGameSpace = value;
}

// The units hold copies of the region, so it is passed on to them and their move days go back to
// 0. Assigning the field directly would leave the units in the old region.
void TGroup::SetStartSubSpace(int32_t value) {
    if (refusedOutsideCreation("StartSubSpace", StartSubSpace)) return;
    StartSubSpace = value;
    for (const auto& u : units_) {
        u->StartSubSpace = value;
        u->SetMoveDays(0);
    }
}

// AllowEndSubSpaceEdit is tested first, so an allowed edit neither is refused nor logs the error.
void TGroup::SetEndSubSpace(int32_t value) {
    if (!AllowEndSubSpaceEdit && refusedOutsideCreation("EndSubSpace", EndSubSpace)) return;
    EndSubSpace = value;
}

// Three places know the UID: the group, the faction's look-up and each unit. They are brought in
// step here; elements need no change, as they refer to their unit.
void TGroup::SetUID(int32_t uid) {
    uid_ = uid;
    uidWritten();
    for (const auto& u : units_) u->GroupUID = uid;
}

// Belongs after each write to uid_ of a group that has a faction, which could otherwise go on
// looking it up under the old UID. Without a faction there is nothing to forget.
void TGroup::uidWritten() {
    if (faction_) faction_->ForgetGroupUIDs();
}

// Entries that are no region are logged and dropped, and the others keep their order. The argument
// must not be the group's own Path, which is cleared before the argument is read.
void TGroup::SetPath(const TIntList& path) {
    Path.Clear();
    for (int32_t r : path) {
        if (!isRegion(r)) {
            AddToLog({"TGroup.SetPath", "Group (UID, Name):", UID, GetName(),
                      "path entry is not a region, dropped:", r},
                     lsError, loPadFirst, MainChannel);
            continue;
        }
        Path.Add(r);
    }
    PathText = Path.ToText();
}

// Reads a text such as "3|7|12". False has two outcomes: a text refused for its length leaves the
// list empty, while bad entries are dropped one by one and the good ones kept.
bool TGroup::readPath(const std::string& text, TIntList& out, const char* what) {
    out.Clear();
    // A path visits a region once: one longer than the map is refused
    // whole, before its entries are read one by one.
    const size_t entries = static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1;
    // The limit is the number of regions plus one, which leaves room for a closing separator: with
    // 3 regions "0|1|2|" counts as 4 entries and passes, while 5 are refused.
    if (entries > static_cast<size_t>(std::max(1, RegionDefs().Count())) + 1) {
        AddToLog({"TGroup.UnSerialize", "Group (UID, Name):", UID, GetName(), what,
                  "longer than the map, refused; entries:", static_cast<int64_t>(entries)},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    bool clean = true;
    for (const std::string& field : SplitFieldsMerged(text, '|')) {
        int32_t r = 0;
        const std::string word = plat::trim(field);
        // readIntLine alone is not enough: it accepts a malformed run such as "1-2" and reads it
        // as 0, which is itself a region's UID. Hence the checked conversion before the range
        // test.
        if (!readIntLine(word, r) || !StrToIntChecked(word, r, 0) || !isRegion(r)) {
            AddToLog({"TGroup.UnSerialize", "Group (UID, Name):", UID, GetName(), what,
                      "entry is not a region, dropped:", word},
                     lsError, loPadFirst, MainChannel);
            clean = false;
            continue;
        }
        out.Add(r);
    }
    return clean;
}

// ---------------------------------------------------------------------------
// Targets and state

void TGroup::SetTarget(TGroup* target) {
    // A null target, one of the same faction or one of a friendly faction leaves the present
    // target in place. Friendship is tested only when both factions are found. The faction's UID
    // is stored beside the group's because GetTargetGroup searches that faction's groups.
    if (!target) return;
    if (target->FactionUID == FactionUID) {
        AddToLog({"TGroup.SetTarget", "This group", UID, GetName(),
                  "is targeting a group of his faction"},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    TFaction* mine = GetFaction();
    TFaction* theirs = target->GetFaction();
    if (mine && theirs && FactionsAreFriends(*mine, *theirs)) {
        AddToLog({"TGroup.SetTarget", "This group", UID, GetName(),
                  "is targeting a group of a friendly faction"},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    TargetFactionUID = target->FactionUID;
    TargetGroupUID = target->UID;
    if (Settings().FullDebug)
        AddToLog({"TGroup.SetTarget", GetName(), "is targetting", target->GetName()}, lsInfo,
                 loPadFirst, BattleChannel);
}

// Remembers the faction being left. A second call in a row overwrites that memory with -1, since
// the target is already gone.
void TGroup::ClearTarget() {
    PrevTargetFactionUID = TargetFactionUID;
    TargetFactionUID = -1;
    TargetGroupUID = -1;
    for (const auto& u : units_) u->TargetUID = -1;
}

void TGroup::ResetCombatState() {
    ClearTarget();
    // Must follow ClearTarget, which has just put the last target's faction here.
    PrevTargetFactionUID = -1;
    EngagedFactionUID = -1;
    BattleCounter = 0;
    PlanResult = 0;
}

TFaction* TGroup::GetFightAgainstFaction() const {
    if (TargetFactionUID == -1) return nullptr;
    TFaction* f = FactionOfUID(TargetFactionUID);
    if (!f)
        AddToLog({"TGroup.GetFightAgainstFaction", UID, GetName(), "unable to find the faction",
                  TargetFactionUID},
                 lsError, loPadFirst, MainChannel);
    return f;
}

// When the faction is there but no longer has the group, both target UIDs are cleared. An unknown
// faction gives null and leaves them set. The units' own targets and PrevTargetFactionUID are not
// touched, unlike in ClearTarget.
TGroup* TGroup::GetTargetGroup() {
    if (TargetGroupUID == -1) return nullptr;
    TFaction* f = FactionOfUID(TargetFactionUID);
    if (!f) return nullptr;
    for (int32_t i = 0; i < f->GroupCount(); ++i)
        if (f->GetGroup(i)->UID == TargetGroupUID) return f->GetGroup(i);
    TargetFactionUID = -1;
    TargetGroupUID = -1;
    return nullptr;
}

// 2 for a group that has not withdrawn, engaged or not; after a withdrawal, 4 while an engaged
// faction is recorded and 3 without one.
int32_t TGroup::GetBattleState() const {
    if (Withdrew) return EngagedFactionUID != -1 ? 4 : 3;
    return 2;
}

bool TGroup::IsFixed() const {
    return std::any_of(units_.begin(), units_.end(), [](const auto& u) { return u->IsFixed(); });
}

// ---------------------------------------------------------------------------
// Copies

void TGroup::CopyFrom(TGroup& other) {
    // Raised for the copy because SetStartSubSpace refuses outside creation, and that setter is
    // wanted as it carries the region on to the units. This group keeps its own UID, link, units,
    // custom name and agendas.
    InCreation = true;
    StartGameSpace = other.StartGameSpace;
    SetStartSubSpace(other.StartSubSpace);
    EndGameSpace = other.EndGameSpace;
    EndSubSpace = other.EndSubSpace;
    MaxUnits = other.MaxUnits;
    FactionUID = other.FactionUID;
    TargetFactionUID = other.TargetFactionUID;
    TargetGroupUID = other.TargetGroupUID;
    EngagedFactionUID = other.EngagedFactionUID;
    DisplayValue = other.DisplayValue;
    Posture = other.Posture;
    PrevSubSpace = other.PrevSubSpace;
    InStructure = other.InStructure;
    Trench = other.Trench;
    SpecOrderDelay = other.SpecOrderDelay;
    InterceptFactionUID = other.InterceptFactionUID;
    InterceptUnitUID = other.InterceptUnitUID;
    OrigPosture = other.OrigPosture;
    ROE = other.ROE;
    Sentry = other.Sentry;
    RedeployRegion = other.RedeployRegion;
    HideMod = other.HideMod;
    ToHitCoeff = other.ToHitCoeff;
    RetreatCoeff = other.RetreatCoeff;
    AttritionLosses = other.AttritionLosses;
    Name = other.GetName();
    ReservedText = other.ReservedText;
    Path.FromText(other.Path.ToText());
    SpecOrders.FromText(other.SpecOrders.ToText());
    InCreation = false;
}

void TGroup::CopyOrdersFrom(TGroup& other) {
    // Only what a player orders: the names, the destination and the path,
    // the posture, the rules of engagement, the special orders, the
    // intercept target, the sentry mode, the redeployment target and the
    // computer player's agendas (copies owned by this group). What
    // the turn itself made of the group (entrenchment, attrition, the
    // progress of a time-using order, the region it came from, whether it
    // stands inside the structure) stays the game's; the caller checks the
    // values that need the game to judge them.
    Name = OneLineText(other.GetName());
    CustomName = OneLineText(other.CustomName);
    ReservedText = OneLineText(other.ReservedText);
    // A fixed group takes only the texts above and the agendas; its destination, path, posture and
    // the other orders below stay as they were.
    if (!IsFixed()) {
        Path.FromText(other.Path.ToText());
        SpecOrders.FromText(other.SpecOrders.ToText());
        LinkedGroupUID = other.LinkedGroupUID;
        linkedGroupCache_ = nullptr;
        // Values outside the range are ignored and the present one kept: a posture of 7 changes
        // nothing. ROE and Sentry are treated alike, while Locked turns whatever is not 1 into 0.
        if (other.Posture >= 0 && other.Posture <= 2) Posture = other.Posture;
        InterceptFactionUID = other.InterceptFactionUID;
        InterceptUnitUID = other.InterceptUnitUID;
        if (other.ROE >= 0 && other.ROE <= 3) ROE = other.ROE;
        GatherRegion = other.GatherRegion;
        InCreation = true;
        EndGameSpace = other.EndGameSpace;
        SetEndSubSpace(other.EndSubSpace);
        InCreation = false;
        EndX = other.EndX;
        EndY = other.EndY;
        Locked = other.Locked == 1 ? 1 : 0;
        if (other.Sentry == 0 || other.Sentry == 1 || other.Sentry == 999) Sentry = other.Sentry;
        RedeployRegion = other.RedeployRegion;
        AINote = OneLineText(other.AINote);
    }
    Agendas.CopyFrom(other.Agendas, UID);
}

// ---------------------------------------------------------------------------
// Saved block

bool TGroup::Serialize(TStringList* lines) {
    if (!lines) {
        AddToLog({"TGroup.Serialize", "Group (UID, Name):", UID, GetName(),
                  "Uninialized container data"},
                 lsCritical, loPadFirst, MainChannel);
        return false;
    }
    std::string text;
    plat::TTextWriter out(text);
    SerializeTo(out);
    lines->SetText(text);
    return true;
}

// Writes the parts in the order in which unSerializeCursor reads them: start tag, integers, texts,
// units, end tag. The text copies are refreshed first because the table writes those fields as
// they stand.
void TGroup::SerializeTo(plat::TTextWriter& out) {
    PathText = Path.ToText();
    SpecOrdersText = SpecOrders.ToText();
    // The agendas are kept for factions that the computer plays.
    const TFaction* f = GetFaction();
    // Only a faction found with AI level 0 loses the agendas in the save; a group whose faction is
    // not found keeps them.
    std::string agendas = f && f->GetAILevel() == 0 ? std::string() : Agendas.ToText();
    KindTag = "#Kind#" + std::to_string(GetKind()) + "#Kind#";
    out.Line("{Group}");
    out.Ints(savedInts(*this));
    // An empty text still takes a line: NULL holds its place, so that the texts after it keep
    // their positions.
    for (const std::string* t : groupSavedTexts(*this, agendas))
        out.Line(t->empty() ? std::string_view("NULL") : std::string_view(*t));
    out.Nest();
    for (const auto& u : units_) u->SerializeTo(out);
    out.Unnest();
    out.Line("{/Group}");
}

bool TGroup::UnSerialize(TStringList* lines) {
    if (!lines) {
        AddToLog({"TGroup.UnSerialize", "Group (UID, Name):", UID, GetName(),
                  "Uninitialized container data"},
                 3, loPadFirst, MainChannel);
        return false;
    }
    // The views point into the list's strings, which must stay unchanged until the read is over.
    const std::vector<std::string_view> views = plat::lineViewsOf(*lines);
    return UnSerializeLines(views);
}

bool TGroup::UnSerializeLines(plat::TLineSpan l) {
    forcestext::TLineCursor lines(l);
    return unSerializeCursor(lines, static_cast<int32_t>(l.size()));
}

bool TGroup::UnSerializeBytes(std::string_view bytes) {
    forcestext::TLineCursor lines(bytes);
    // The count is told only of a block of fewer than two lines.
    return unSerializeCursor(lines, bytes.empty() ? 0 : 1);
}

// Reads a block into this group and replaces its units. The head and the units are first read into
// locals, and the fields are written only then, so a block that is too short or has a wrong tag
// leaves the fields and units as they were and gives false.
bool TGroup::unSerializeCursor(forcestext::TLineCursor& l, int32_t count) {
    auto log = [&](TLogValues values, int severity) {
        TLogValues head = {"TGroup.UnSerialize", "Group (UID, Name):", UID, GetName()};
        head.insert(head.end(), values.begin(), values.end());
        AddToLog(head, severity, loPadFirst, MainChannel);
    };
    InUnSerialize = true;
    int step = 0;
    const bool ok = Guarded(
        "TGroup.UnSerialize", step, false,
        [&] {
            std::string_view first, last;
            if (!l.SplitEnds(first, last)) {
                log({"Too few entries", count}, 1);
                return false;
            }
            if (plat::trimView(first) != "{Group}") {
                log({"Wrong start tag, found:", std::string(first), "expected:", "{Group}"}, 1);
                return false;
            }
            if (plat::trimView(last) != "{/Group}") {
                log({"Wrong end tag, found:", std::string(last), "expected:", "{/Group}"}, 1);
                return false;
            }
            step = 10;
            auto ints = savedInts(*this);
            // A shorter block without the agendas' line keeps those held.
            std::string agendas = Agendas.ToText();
            auto texts = groupSavedTexts(*this, agendas);
            // Filled from the present fields because readBlockHead leaves a slot alone when the
            // block has no line for it: a block that stops after 33 integers keeps the values held
            // for the last two.
            std::array<int32_t, GroupSavedIntCount> intValues{};
            std::array<std::string, GroupSavedTextCount> textValues;
            for (size_t i = 0; i < ints.size(); ++i) intValues[i] = *ints[i];
            for (size_t i = 0; i < texts.size(); ++i) textValues[i] = *texts[i];
            // When a unit begins before the texts are through, the text due there becomes empty
            // and the cursor stays on the tag line, where the loop below picks the unit up.
            forcestext::readBlockHead(l, {intValues, textValues, "{Unit}", "{/Group}"},
                                      forcestext::noTagEnds);
            step = 30;
            // Each unit is read with its elements as its lines come.
            std::vector<std::unique_ptr<TUnit>> read;
            while (!l.Done()) {
                // Lines between the units that open no unit are stepped over and do not end the
                // read.
                if (!forcestext::beginsWithTag(l.Trimmed(), "{Unit}")) {
                    l.Next();
                    continue;
                }
                std::unique_ptr<TUnit> unit = TUnit::CreateFromBlockAt(l);
                // A unit read without elements is dropped, like one that could not be read.
                if (unit && unit->Count() > 0) read.push_back(std::move(unit));
                if (!l.Done()) l.Next();
            }
            step = 40;
            // The table writes uid_ directly and so goes round SetUID; the faction's look-up is
            // dropped by hand, and only when the number has changed.
            const int32_t uidBefore = uid_;
            for (size_t i = 0; i < ints.size(); ++i) *ints[i] = intValues[i];
            if (uid_ != uidBefore) uidWritten();
            for (size_t i = 0; i < texts.size(); ++i) *texts[i] = std::move(textValues[i]);
            step = 45;
            // Comes after the UID is in place, because each agenda read takes it as its owner.
            Agendas.FromText(UID, agendas);
            // Games written before the main map carried its screen's UID
            // hold 0 there; no screen has that UID: it is the main map.
            if (StartGameSpace == 0) StartGameSpace = MainGameSpace();
            if (EndGameSpace == 0) EndGameSpace = MainGameSpace();
            readPath(PathText, Path, "Path");
            // Written back from the path as read, so that the text no longer holds entries that
            // were dropped.
            PathText = Path.ToText();
            SpecOrders.Clear();
            SpecOrders.ReadFrmStr(SpecOrdersText, true);
            MakeGameUID(UID, false);
            TrenchAtLoad = Trench;
            InStructureAtLoad = InStructure == 1;
            units_.clear();
            kindCache_ = -1;
            linkedGroupCache_ = nullptr;
            // The fields must be filled by now, since AddUnit stamps the units and elements with
            // this group's UID, faction and region. It applies the loaded MaxUnits too: a unit it
            // refuses stays in the local list and is freed with it.
            for (auto& unit : read) AddUnit(unit, 0);
            BuildSubUnitList();
            return true;
        },
        2);
    InUnSerialize = false;
    return ok;
}

// The commander, the kind and the values derived from the units are
// recomputed on their next read.
void TGroup::compositionChanged() {
    // Each value derived from the units has to be reset here; one left out would outlive a unit's
    // coming or going. -1, false and null mark a value as not worked out. The element list is
    // rebuilt at once, so that it keeps no pointers to the elements of a unit that has gone.
    if (faction_) faction_->InvalidateGHQTable();
    leader_ = nullptr;
    leaderValid_ = false;
    kindCache_ = -1;
    nationDefValid_ = false;
    cmdCapacity_ = -1;
    cmdUsed_ = -1;
    mainUnitDef_.fill(-1);
    ResetVisibilityCaches();
    ResetValueCaches();
    BuildSubUnitList();
    forgetMoveCosts();
}

void TGroup::forgetMoveCosts() {
    for (const auto& u : units_) u->ClearMoveCostCache();
}

// Empties the units of their elements but keeps the units, and returns the UIDs as one list per
// unit in element order. The UIDs are noted in a pass of their own, because the removal runs from
// the back.
std::vector<std::vector<int32_t>> TGroup::ReleaseElements() {
    const int32_t kind = GetKind();
    std::vector<std::vector<int32_t>> uids(units_.size());
    for (size_t u = 0; u < units_.size(); ++u) {
        TUnit& unit = *units_[u];
        uids[u].reserve(static_cast<size_t>(unit.Count()));
        for (int32_t i = 0; i < unit.Count(); ++i) uids[u].push_back(unit.Get(i)->UID);
        // From the last, so that none of the others moves.
        while (unit.Count() > 0) unit.Extract(unit.Get(unit.Count() - 1));
    }
    compositionChanged();
    // Written back after compositionChanged has reset it: a unit without a definition takes its
    // kind from its first element, which is gone now. The kept kind holds until the next change of
    // units.
    kindCache_ = static_cast<int8_t>(kind);
    return uids;
}

// The list holds plain pointers, unit by unit and then element by element. They are good only
// until an element is moved or freed, after which the list must be built again.
void TGroup::BuildSubUnitList() {
    subUnitList_.clear();
    for (const auto& unit : units_)
        for (int32_t i = 0; i < unit->Count(); ++i) subUnitList_.push_back(unit->Get(i));
    subUnitListValid_ = true;
}

// SaturatingAdd holds the sum at the 32-bit limit where a plain addition could overflow.
int32_t TGroup::GetAttributeValueSum(const std::string& name) const {
    int32_t sum = 0;
    for (const auto& unit : units_)
        for (int32_t i = 0; i < unit->Count(); ++i)
            sum = SaturatingAdd(sum, unit->Get(i)->GetAttributeValue(name));
    return sum;
}

bool TGroup::IsLoneLeadersOnly() const {
    // Without this test all_of would call an empty group one of lone leaders.
    if (units_.empty()) return false;
    return std::all_of(units_.begin(), units_.end(),
                       [](const std::unique_ptr<TUnit>& u) { return u->IsLoneLeader(); });
}

// Judged by the first element of the first unit alone. A group without units, or whose first unit
// has no element, is not hidden.
bool TGroup::IsHiddenFromMap() const {
    const TUnit* first = units_.empty() ? nullptr : units_.front().get();
    const TSubUnit* element = first ? first->Get(0) : nullptr;
    return element && element->TransportElement != 0;
}

int32_t TGroup::GetSubUnitCount() const {
    int32_t n = 0;
    for (const auto& unit : units_) n += unit->Count();
    return n;
}

// The largest magnitude, whatever the sign: Fixing values of 3 and -5 give 5, and an empty group
// gives 0.
int32_t TGroup::GetMaxFixation() const {
    int32_t most = 0;
    for (const auto& unit : units_) {
        // The magnitude of the most negative value does not fit: it counts
        // as the largest.
        const int32_t f = unit->Fixing == INT32_MIN ? INT32_MAX : std::abs(unit->Fixing);
        most = std::max(most, f);
    }
    return most;
}

// Each class holds up to twice as many elements as the one before: 1 or 2 give class 1, 3 or 4
// class 2, up to 8 class 3, up to 16 class 4, up to 32 class 5 and more class 6. So 10 elements
// pass the limits 2, 4 and 8 and give 4. Lone leaders do not count, and 0 means nothing else is
// there.
int32_t TGroup::GetNatoSizeClass() const {
    int32_t elements = 0;
    for (const auto& unit : units_)
        if (!unit->IsLoneLeader()) elements += unit->Count();
    if (elements <= 0) return 0;
    int32_t sizeClass = 1;
    for (int32_t limit = 2; sizeClass < 6 && elements > limit; limit *= 2) ++sizeClass;
    return sizeClass;
}

// ---------------------------------------------------------------------------
// TListGroups

bool TListGroups::Remove(const TGroup* group) {
    // Takes the group's first entry out of the list; the group itself is not freed.
    auto it = std::find(items_.begin(), items_.end(), group);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

int32_t TListGroups::IndexOf(const TGroup* group) const {
    auto it = std::find(items_.begin(), items_.end(), group);
    return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

// Each group is asked quietly, so that those without the unit log nothing; with report set, the
// list writes a single error once none has it.
TUnit* TListGroups::GetUnitByUID(int32_t uid, bool report) const {
    for (TGroup* g : items_)
        if (TUnit* u = g->GetUnitByUID(uid, true)) return u;
    if (report)
        AddToLog({"TListGroups.GetUnitByUID", "The unit of UID", uid, "was not found"}, lsError,
                 loPadFirst, MainChannel);
    return nullptr;
}

bool CompareGroupsByUID(const TGroup* a, const TGroup* b) {
    return a->UID < b->UID;
}

// Orders from the lowest value up. Command weighs six times each other rating: command 5 with
// ratings 3, 4 and 2 gives 39, ahead of command 6 with nothing else, 36. A group without a leader
// counts as 0.
bool CompareGroupsByLeaderValue(TGroup* a, TGroup* b) {
    auto value = [](TGroup* g) {
        const TSubUnit* leader = g->GetLeader();
        if (!leader) return 0;
        return leader->GetCommand() * 6 + leader->Strategic() + leader->Offensive() +
               leader->Defensive();
    };
    return value(a) < value(b);
}
