/*
 * Holds a unit as an ordered list of elements it owns beside its saved fields, and answers most
 * questions by walking that list. A unit starts from a creation record or a saved block, and its
 * elements enter through Add, which links them back to the unit, drops the sub-type and ability
 * caches and tells the group. The group is a plain pointer kept beside the saved GroupUID; it has
 * to be set by Bind or SetParentGroup before position and leader bonus can be worked out from it.
 * Cached numbers use -1 for "not worked out yet", so code that changes elements must reset the
 * caches that depend on them.
 */
#include "forces/UUnit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UAbilityScratch.h"
#include "forces/UForceLinks.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobClasses.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

using forcestext::beginsWithTag;
using forcestext::GenName;

// The order is not numeric (57 stands before 52, 95 after 100), and SortSubUnits lays out a unit's
// elements by it, so moving an entry changes element order in the units sorted from then on. The
// list is also the test of what counts as a known family. A new family needs the array size raised
// here and in KnownFamilies.
constexpr std::array<int32_t, 52> FamilyOrder = {
    0,  11, 12, 21,  22, 23,  31,  32,  33,  34,  41,  42,  51,  54,  55,  56, 57, 52,
    53, 61, 62, 63,  64, 65,  66,  71,  72,  73,  74,  75,  76,  91,  98,  92, 93, 94,
    96, 97, 99, 100, 95, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};

// The position in this list is the position in the saved block, for writing and for reading alike.
// readLines also picks the unit's UID from index 0 and its faction from index 6 by number, so an
// entry put in before those shifts both. The pointers lead into the unit and are good only as long
// as it lives.
std::array<int32_t*, UnitSavedIntCount> unitSavedInts(TUnit& u) {
    return {
        &u.UID,          &u.UnitType,       &u.FormationLevel, &u.StartSubSpace,  &u.Activation,
        &u.GroupUID,     &u.FactionUID,     &u.MoveDays,       &u.Supplied,       &u.Spare,
        &u.MoveTarget,   &u.HideValue,      &u.Fixing,         &u.GarrisonRegion, &u.FormationFlag,
        &u.RedeployFrom, &u.PrevMoveTarget, &u.PrevMoveDays,   &u.NewRecruit,     &u.TempGarrison,
        &u.PromoteFlag,  &u.Spare2};
}

// As with the numbers, the order here is the order of the lines in the saved block; swapping two
// entries would swap their contents when an existing save is read.
std::array<std::string*, UnitSavedTextCount> unitSavedTexts(TUnit& u) {
    return {&u.Name,  &u.ShortName, &u.CombiName, &u.InternalName, &u.SpareText, &u.CombiList,
            &u.Title, &u.PrevTitle, &u.GHQTag,    &u.HQTag,        &u.PowerTag,  &u.SpareText2};
}

}  // namespace

const std::array<int32_t, 52>& KnownFamilies() {
    return FamilyOrder;
}

bool IsKnownFamily(int32_t family) {
    return std::find(FamilyOrder.begin(), FamilyOrder.end(), family) != FamilyOrder.end();
}

void InitUnitStruc(TUnitStruc& record) {
    record = TUnitStruc();
}

// ---------------------------------------------------------------------------
// Creation

TUnit::TUnit() {
    InitCaches();
}

TUnit::TUnit(int32_t uid, const std::string& name) : UID(uid), Name(OneLineText(name)) {
    InitCaches();
}

TUnit::~TUnit() {
    ForgetFreedUnit(*this);
    // The elements go first, while the rest of the unit still stands (they
    // are declared first, so would otherwise be freed last).
    subUnits_.clear();
}

// Makes the unit without elements; CreateSubUnits or CreateSubUnitsFromDef fill it afterwards. The
// move targets start at -1 whatever the record says. Returns null, after logging, when the UID
// comes out negative or the faction, unit type or start region is -1.
std::unique_ptr<TUnit> TUnit::Create(const TUnitStruc& record) {
    auto unit = std::make_unique<TUnit>();
    unit->UID = MakeGameUID(record.UID, false);
    unit->UnitType = record.UnitType;
    unit->StartSubSpace = record.StartSubSpace;
    unit->Activation = record.Activation;
    unit->FactionUID = record.FactionUID;
    // The group links the unit when it takes it.
    unit->GroupUID = record.GroupUID;
    unit->MoveDays = record.MoveDays;
    unit->Supplied = record.Supplied;
    unit->Spare = record.Spare;
    unit->MoveTarget = -1;
    unit->PrevMoveTarget = -1;
    unit->HideValue = record.HideValue;
    unit->Fixing = record.Fixing;
    unit->GarrisonRegion = record.GarrisonRegion;
    const char* failure = nullptr;
    // The tests form a chain, so only the first missing item is reported. The name is worked out
    // after them because it looks up the unit type and the faction.
    if (unit->UID < 0)
        failure = "Initialization failure on unit creation, UID data";
    else if (unit->FactionUID == -1)
        failure = "Initialization failure on unit creation, Faction data";
    else if (unit->UnitType == -1)
        failure = "Initialization failure on unit creation, UnitType data";
    else if (unit->StartSubSpace == -1)
        failure = "Initialization failure on unit creation, StartSubSpace data";
    if (failure) {
        AddToLog({"TUnit.Create", failure}, lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    // GenName is a marker that asks for a generated name: the faction supplies one for this
    // definition, without a faction the definition's own name serves, and without a definition the
    // name stays empty. Any other text is taken as the name, cut to one line.
    if (record.Name != GenName) {
        unit->Name = OneLineText(record.Name);
    } else {
        const TUnitDef* def = unit->GetUnitDef();
        TFaction* faction = unit->GetFaction();
        unit->Name = faction && def ? faction->GetNewUnitName(*def) : def ? def->Name : "";
    }
    // Keeps the name given at creation. SetName changes Name alone, so this one stays the same
    // through a later renaming.
    unit->InternalName = unit->GetName();
    unit->CombiList.clear();
    unit->InitCaches();
    return unit;
}

std::unique_ptr<TUnit> TUnit::CreateFromBlock(TStringList* lines) {
    auto unit = std::make_unique<TUnit>();
    unit->ResetCaches();
    if (!unit->UnSerialize(lines)) return nullptr;
    return unit;
}

// Reads one unit out of a longer text. The cursor must stand on the unit's start line, which is
// handed on for the tag test and stepped over. The null last line tells readLines to stop at the
// end tag by itself; after a good read the cursor rests on that tag, not behind it.
std::unique_ptr<TUnit> TUnit::CreateFromBlockAt(forcestext::TLineCursor& lines) {
    auto unit = std::make_unique<TUnit>();
    unit->ResetCaches();
    const std::string_view start = lines.Line();
    lines.Next();
    if (!unit->readLines(lines, start, nullptr)) return nullptr;
    return unit;
}

// Does more than drop caches: it also puts Fixing, RedeployFrom and TempGarrison back to their
// starting values. It is therefore meant for a unit being set up; a read from a saved block ends
// with ResetCaches instead, which leaves saved fields alone.
void TUnit::InitCaches() {
    if (TargetUID == 0) TargetUID = -1;
    // Made on the first ask (GetTerrainMoveBonus): most units never move in
    // a turn, and an order file's copies never do.
    terrainMoveBonus_.clear();
    subTypeCache_ = -1;
    Fixing = 0;
    ResetAbilityCache();
    RedeployFrom = -1;
    ResetCaches();
    TempGarrison = -1;
}

// One flag per ability kind: -1 not asked yet, 0 no, 1 yes. HasAbilityKind fills them one at a
// time, and they hold until this runs again.
void TUnit::ResetAbilityCache() {
    abilityKindCache_.fill(-1);
}

void TUnit::SetActivation(int32_t value) {
    if (Activation == value) return;
    Activation = value;
}

// Covers power, average experience level and the size by definition. Sub-type and abilities are
// kept apart from these, since they are dropped with each change to the element list or the
// models.
void TUnit::ResetCaches() {
    powerCache_ = -1;
    xpLevelCache_ = -1;
    defSizeCache_ = -1;
}

// ---------------------------------------------------------------------------
// Elements

TSubUnit* TUnit::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return subUnits_[static_cast<size_t>(index)].get();
}

// Takes ownership and looks at no limit; AddSubUnit does that first. The element must not be null.
// The returned pointer stays good while the list grows, because the list holds pointers and the
// element itself does not move.
TSubUnit* TUnit::Add(std::unique_ptr<TSubUnit> element) {
    element->ParentUnitUID = UID;
    element->SetUnitRef(this);
    subUnits_.push_back(std::move(element));
    subTypeCache_ = -1;
    ResetAbilityCache();
    NoteNames();
    if (group_) group_->SubUnitsChanged();
    return subUnits_.back().get();
}

// On refusal the caller's pointer still holds the element; on success it is left empty. A maximum
// of -1 means no limit, and otherwise a unit already at the limit takes no more.
bool TUnit::AddSubUnit(std::unique_ptr<TSubUnit>& element) {
    if (!element) return false;
    const int32_t maximum = GetMaxSubUnits();
    if (maximum != -1 && Count() >= maximum) return false;
    Add(std::move(element));
    return true;
}

// Unlike the overload above, this one takes the element in either case: if the unit refuses it,
// the element is freed on return and the answer is null.
TSubUnit* TUnit::AddSubUnit(std::unique_ptr<TSubUnit>&& element) {
    std::unique_ptr<TSubUnit> held = std::move(element);
    if (!AddSubUnit(held)) return nullptr;
    return subUnits_.back().get();
}

// Hands the element over to the caller, alive but no longer linked to this unit, and keeps the
// order of the rest. Null means it was not in the unit, and then nothing has changed.
std::unique_ptr<TSubUnit> TUnit::Extract(TSubUnit* element) {
    auto it = std::find_if(subUnits_.begin(), subUnits_.end(),
                           [element](const auto& e) { return e.get() == element; });
    if (it == subUnits_.end()) return nullptr;
    std::unique_ptr<TSubUnit> out = std::move(*it);
    subUnits_.erase(it);
    out->ClearUnitRef();
    subTypeCache_ = -1;
    ResetAbilityCache();
    NoteNames();
    if (group_) group_->SubUnitsChanged();
    return out;
}

// Frees the element, so pointers to it are dead afterwards; Extract is the way to take one out
// alive. The group is told through ElementRemoved here, not through SubUnitsChanged as in Add and
// Extract. An index out of range does nothing.
void TUnit::Delete(int32_t index) {
    if (index < 0 || index >= Count()) return;
    subUnits_.erase(subUnits_.begin() + index);
    subTypeCache_ = -1;
    ResetAbilityCache();
    NoteNames();
    if (group_) group_->ElementRemoved();
}

int32_t TUnit::IndexOfSubUnit(const TSubUnit* element) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (subUnits_[static_cast<size_t>(i)].get() == element) return i;
    return -1;
}

// Returns the first element with this UID. A caller for whom a miss is ordinary passes quiet, as
// drawFrom does; otherwise a miss is logged as an error.
TSubUnit* TUnit::GetByUID(int32_t uid, bool quiet) const {
    for (const auto& e : subUnits_)
        if (e->UID == uid) return e.get();
    if (!quiet)
        AddToLog({"TUnit.GetByUID", "The subunit of UID", uid, "was not found"}, lsError,
                 loPadFirst, MainChannel);
    return nullptr;
}

int32_t TUnit::GetMaxSubUnits() const {
    // Unit definitions set no size limit of their own.
    return -1;
}

TSubUnit* TUnit::CreateSubUnits(int32_t model, int32_t count, int32_t hitsPercent,
                                int32_t cohesionPercent, const std::string& name) {
    const TModel* m = Models().Find(model);
    if (!m || model < 0 || model >= Models().Count()) {
        AddToLog({"TGroup.CreateSubUnits", "SubUnit Def is unknown, SubUnit creation ignored"},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    // One record serves for all the elements asked for, so they start alike in model, hits,
    // cohesion and air missions.
    TSubUnitStruc record;
    record.ModelUID = model;
    record.Name = name;
    record.HitsPct = hitsPercent;
    record.CohesionPct = cohesionPercent;
    record.FactionUID = FactionUID;
    record.ParentUnitUID = UID;
    record.AirMissions = m->AirMissionNb;
    TSubUnit* last = nullptr;
    // The elements lie with the unit's faction.
    TPoolScope pools(TPoolSet::Of(this));
    for (int32_t i = 0; i < count; ++i) {
        std::unique_ptr<TSubUnit> element = TSubUnit::Create(this, record);
        // Stops at the first failure but keeps the elements already added, so the unit may end up
        // with fewer than count. The result is the last one added, and null when none was, which
        // is also what a count of 0 gives.
        if (!element) break;
        if (!AddSubUnit(element)) break;  // the unit is full: the element is freed
        last = subUnits_.back().get();
    }
    return last;
}

bool TUnit::CreateSubUnitsFromDef(int32_t max, int32_t hitsPercent, int32_t xpLevels,
                                  int32_t cohesionPercent) {
    const TUnitDef* def = GetUnitDef();
    if (!def) return false;
    const int32_t total = def->GetElementCount();
    // A max of -1 asks for the whole definition; a larger number than the definition holds is cut
    // to its total.
    int32_t budget = max == -1 ? total : std::min(max, total);
    TFaction* faction = GetFaction();
    for (int32_t i = 0; i < def->ModelCounts.Count() && budget >= 1; ++i) {
        const int32_t model = def->ModelCounts.Keys.Items(i);
        const int32_t count = def->ModelCounts.Values.Items(i);
        const int32_t n = std::min(budget, count);
        // Takes off the model's whole count even when fewer were made; the budget then falls below
        // 1 and the loop ends. With counts 3 and 4 and a max of 5, the first model gives 3 and
        // leaves 2, the second gives min(2, 4) = 2 and leaves -2.
        budget -= count;
        if (n <= 0) continue;
        // The definition names the base model; what is made is the model the faction has upgraded
        // it to. Without a faction, or for a model that is not known, the number is used as it
        // stands.
        int32_t fielded = model;
        if (faction)
            if (const TModel* m = Models().Find(model)) fielded = faction->GetUpgradedModel(*m).UID;
        // As n is at least 1 here, null means that not one element of this model could be made.
        // The call then fails, but elements of earlier models stay in the unit.
        if (!CreateSubUnits(fielded, n, hitsPercent, cohesionPercent, GenName)) return false;
    }
    GrantXPLevels(xpLevels, true, false);
    TSubUnit* leader = GetLeader();
    // A unit without a leader, with a naval leader or with a leader of strategic rating 4 or more
    // starts active. For the others the activation stays as it was, and RollActivation can decide
    // it.
    if (!leader || leader->IsNavalLeader() || leader->Strategic() >= 4) SetActivation(1);
    // A single element that is no leader carries the unit's own name. GetLeader returned null, so
    // the element at index 0 is known not to be one.
    if (Count() == 1 && !leader) subUnits_[0]->SetName(Name);
    return true;
}

// ---------------------------------------------------------------------------
// Saved block

bool TUnit::Serialize(TStringList* lines) {
    if (!lines) {
        AddToLog({"TUnit.Serialize", "Unit (UID, Name):", UID, Name, "Uninialized container data"},
                 lsCritical, loPadFirst, MainChannel);
        return false;
    }
    std::string text;
    plat::TTextWriter out(text);
    SerializeTo(out);
    lines->SetText(text);
    return true;
}

// Writes start tag, numbers, texts, nested elements and end tag, in the order readBlock expects
// them. It only reads the unit, but cannot be const because the field tables hand out writable
// pointers.
void TUnit::SerializeTo(plat::TTextWriter& out) {
    out.Line("{Unit}");
    out.Ints(unitSavedInts(*this));
    // An empty text is written as NULL so that it still takes up a visible line and the texts
    // after it keep their places.
    for (const std::string* t : unitSavedTexts(*this))
        out.Line(t->empty() ? std::string_view("NULL") : std::string_view(*t));
    out.Nest();
    for (const auto& e : subUnits_) e->SerializeTo(out);
    out.Unnest();
    out.Line("{/Unit}");
}

bool TUnit::UnSerialize(TStringList* lines) {
    if (!lines) {
        AddToLog(
            {"TUnit.UnSerialize", "Unit (UID, Name):", UID, Name, "Uninialized container data"}, 3,
            loPadFirst, MainChannel);
        return false;
    }
    const std::vector<std::string_view> views = plat::lineViewsOf(*lines);
    return UnSerializeLines(views);
}

// Here the caller has already cut out the block, so the first and last lines are taken for its
// tags; that is why fewer than two lines cannot be a unit. The end tag is not searched for, only
// compared once the inside has been read.
bool TUnit::UnSerializeLines(plat::TLineSpan l) {
    const int32_t count = static_cast<int32_t>(l.size());
    if (count < 2) {
        AddToLog({"TUnit.UnSerialize", "Unit (UID, Name):", UID, Name, "Too few entries", count}, 1,
                 loPadFirst, MainChannel);
        return false;
    }
    forcestext::TLineCursor lines(l);
    std::string_view first, last;
    lines.SplitEnds(first, last);
    return readLines(lines, first, &last);
}

// Holds a block while it is read, so that the unit's own fields and elements stay as they are
// until the tags have been judged and the elements built.
struct TUnit::TBlockRead {
    std::array<int32_t, UnitSavedIntCount> Ints{};
    std::array<std::string, UnitSavedTextCount> Texts;
    std::vector<TSubUnitBlock> Elements;
};

// Splits a block into raw fields and element blocks without judging them. With endsAtTag the walk
// stops at the unit's end tag and fails if there is none; without it the cursor's end is the
// block's end.
bool TUnit::readBlock(forcestext::TLineCursor& l, bool endsAtTag, TBlockRead& read) {
    auto endsUnit = [endsAtTag](std::string_view trimmed) {
        return endsAtTag && beginsWithTag(trimmed, "{/Unit}");
    };
    auto ints = unitSavedInts(*this);
    auto texts = unitSavedTexts(*this);
    // The copies start from the unit's present values. A field that the block's head does not fill
    // is thus written back unchanged by readLines and not set to 0 or empty.
    for (size_t i = 0; i < ints.size(); ++i) read.Ints[i] = *ints[i];
    for (size_t i = 0; i < texts.size(); ++i) read.Texts[i] = *texts[i];
    forcestext::readBlockHead(l, {read.Ints, read.Texts, "{SubUnit}", "{/Unit}"}, endsUnit);
    // Most units hold a few elements: one allocation for them.
    read.Elements.reserve(4);
    // An element's block ends at its first end tag; without one before the
    // unit's end, the unit holds no more elements.
    auto elementEnds = [&](std::string_view trimmed) {
        return beginsWithTag(trimmed, "{/SubUnit}") || endsUnit(trimmed);
    };
    while (!l.Done()) {
        const std::string_view trimmed = l.Trimmed();
        if (endsUnit(trimmed)) break;
        if (!beginsWithTag(trimmed, "{SubUnit}")) {
            l.Next();
            continue;
        }
        // Entered before it is known to be complete, and taken out again below if its end tag is
        // missing. The reference is used only within this pass, as the next emplace_back may move
        // the blocks.
        TSubUnitBlock& element = read.Elements.emplace_back();
        element.StartLine = l.Line();
        l.Next();
        element.IntsRead = forcestext::readBlockHead(l, TSubUnit::BlockHead(element), elementEnds);
        while (!l.Done() && !elementEnds(l.Trimmed())) l.Next();
        // Example: after two whole elements a third one opens and the next tag found is the unit's
        // end. The third is dropped, the first two stay, and the cursor is left on the unit's end
        // tag, so the read as a whole still succeeds.
        if (l.Done() || !beginsWithTag(l.Trimmed(), "{/SubUnit}")) {
            read.Elements.pop_back();
            break;
        }
        element.EndLine = l.Line();
        l.Next();
    }
    // Stopped short of the cursor's end, the walk is on the unit's end tag.
    return !endsAtTag || !l.Done();
}

bool TUnit::readLines(forcestext::TLineCursor& l, std::string_view startLine,
                      const std::string_view* lastLine) {
    auto log = [&](TLogValues values, int severity) {
        TLogValues head = {"TUnit.UnSerialize", "Unit (UID, Name):", UID, Name};
        head.insert(head.end(), values.begin(), values.end());
        AddToLog(head, severity, loPadFirst, MainChannel);
    };
    // Three stages follow: read the raw block, build the elements aside, then write everything
    // into the unit. The early false returns come before the last stage, so a block refused there
    // leaves the unit's fields and elements as they were.
    int step = 0;
    return Guarded(
        "TUnit.UnSerialize", step, false,
        [&] {
            step = 10;
            TBlockRead read;
            // A block without its end tag is no block: nothing is said.
            if (!readBlock(l, lastLine == nullptr, read)) return false;
            const std::string_view endLine = lastLine ? *lastLine : l.Line();
            // Its tags are judged once its end is known, before anything it
            // holds is taken or logged.
            if (plat::trimView(startLine) != "{Unit}") {
                log({"Wrong start tag, found:", std::string(startLine), "expected:", "{Unit}"}, 1);
                return false;
            }
            if (plat::trimView(endLine) != "{/Unit}") {
                log({"Wrong end tag, found:", std::string(endLine), "expected:", "{/Unit}"}, 1);
                return false;
            }
            step = 30;
            std::vector<std::unique_ptr<TSubUnit>> elements;
            elements.reserve(read.Elements.size());
            // The unit's own UID and FactionUID still hold their old values at this point, so the
            // elements are built with the numbers just read.
            const int32_t unitUID = read.Ints[0];
            const int32_t factionUID = read.Ints[6];
            for (TSubUnitBlock& block : read.Elements) {
                auto element = std::make_unique<TSubUnit>();
                // A block the element refuses costs only that element; the rest of the unit is
                // read on.
                if (!element->ApplyBlock(factionUID, unitUID, block, this)) continue;
                if (!element->HasValidModel()) {
                    const int32_t bad = element->ModelUID;
                    // An unknown model is replaced by that of the element kept just before it. If
                    // that one is a leader, or there is none, model 0 is taken, so that a troop
                    // element does not become a copy of its leader. Models 40 and then an unknown
                    // 900 give 40 and 40.
                    const bool afterLeader = elements.empty() || elements.back()->IsLeader();
                    element->ModelUID = afterLeader ? 0 : elements.back()->ModelUID;
                    log({"SubUnit:", element->UID, element->Name, "has an unknown model of", bad,
                         "replaced by", element->ModelUID},
                        2);
                    // The abilities follow from the model, so they are built again now that it has
                    // been replaced.
                    element->BuildAbilities();
                }
                if (Settings().FullDebug && !IsKnownFamily(element->GetFamily()))
                    log({"SubUnit:", element->UID, element->Name,
                         "the subunit has an unknown family of", element->GetFamily()},
                        2);
                elements.push_back(std::move(element));
            }
            step = 40;
            auto ints = unitSavedInts(*this);
            auto texts = unitSavedTexts(*this);
            for (size_t i = 0; i < ints.size(); ++i) *ints[i] = read.Ints[i];
            for (size_t i = 0; i < texts.size(); ++i) *texts[i] = std::move(read.Texts[i]);
            MakeGameUID(UID, false);
            subUnits_.clear();
            subUnits_.reserve(elements.size());
            // Must come after the fields are written: Add stamps the unit's UID on the element as
            // its parent, and before that step it would be the old one.
            for (auto& e : elements) Add(std::move(e));
            const int32_t maximum = GetMaxSubUnits();
            if (maximum != -1 && Count() > maximum)
                log({"this unit is being overloaded, nominal capacity :", maximum, "current",
                     Count()},
                    1);
            subTypeCache_ = -1;
            ResetCaches();
            return true;
        },
        2);
}

// Copies position, orders, state and names, but not who the unit is: its UID, type, faction, group
// and elements stay its own. The names are noted at the end, once they are all in place. A new
// saved field is not picked up by itself and needs a line here if it should be copied.
void TUnit::CopyFrom(const TUnit& other) {
    StartSubSpace = other.StartSubSpace;
    FormationLevel = other.FormationLevel;
    SetActivation(other.GetActivation());
    MoveDays = other.MoveDays;
    Supplied = other.Supplied;
    Spare = other.Spare;
    MoveTarget = other.MoveTarget;
    PrevMoveTarget = other.PrevMoveTarget;
    PrevMoveDays = other.PrevMoveDays;
    HideValue = other.HideValue;
    Fixing = other.Fixing;
    GarrisonRegion = other.GarrisonRegion;
    RedeployFrom = other.RedeployFrom;
    NewRecruit = other.NewRecruit;
    PromoteFlag = other.PromoteFlag;
    Name = other.GetName();
    ShortName = other.GetShortName();
    Title = other.GetTitle();
    SpareText = other.SpareText;
    InternalName = other.InternalName;
    CombiList = other.CombiList;
    PrevTitle = other.PrevTitle;
    GHQTag = other.GHQTag;
    HQTag = other.HQTag;
    NoteNames();
}

// ---------------------------------------------------------------------------
// Group binding

bool TUnit::Bind(TGroup* group) {
    // Sets only the unit's side of the link; nothing here puts the unit into the group's list.
    // Binding again to the group it already has is allowed, as long as that group is not full.
    if (!group) return false;
    if (group->IsFull()) {
        AddToLog({"TUnit.Bind", "Unit (UID,Name)", UID, Name,
                  "Group is full, should have been checked by group first"},
                 lsCritical, loPadFirst, MainChannel);
        return false;
    }
    if (group_ && group_ != group) {
        AddToLog({"TUnit.Bind", "Unit (UID,Name)", UID, Name,
                  "is still attached to a group, use Unbind first"},
                 lsError, loPadFirst, MainChannel);
        return true;
    }
    GroupUID = group->UID;
    group_ = group;
    return true;
}

bool TUnit::Unbind() {
    // The group pointer is tested before the position is asked for, because cfGetCurrSubSpace logs
    // an error for a unit without a group. A group whose position is -1 does not let the unit go
    // by this way.
    if (GroupUID >= 0 && group_ && cfGetCurrSubSpace() == -1) {
        AddToLog(
            {"TUnit.Unbind", "Unit (UID,Name)", UID, Name, "has a group but his already in limbo"},
            lsError, loPadFirst, MainChannel);
        return false;
    }
    if (!group_) return false;
    GroupUID = -1;
    group_ = nullptr;
    return true;
}

// A negative UID simply cuts the link. Otherwise the group is looked up in the running game; with
// no game the look-up is logged as failed and the pointer stays null while the UID is kept.
void TUnit::SetParentGroupUID(int32_t uid) {
    GroupUID = uid;
    if (uid < 0) {
        group_ = nullptr;
        return;
    }
    TGameSim* game = GameSim();
    SetParentGroup(game ? game->Factions.get() : nullptr);
}

// Turns the saved GroupUID into a pointer, by way of FactionUID, so both must be set first. The
// pointer is cleared at the start: a failed look-up leaves null and not a stale group, and
// GroupUID stays for another try.
void TUnit::SetParentGroup(const TFactions* factions) {
    group_ = nullptr;
    if (GroupUID < 0) return;
    TFaction* faction = factions ? factions->GetFactionByUID(FactionUID, false) : nullptr;
    if (!faction) {
        AddToLog({"TUnit.SetParentGroup", "Unit (UID, Name):", UID, Name, "faction not found"},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    for (int32_t i = 0; i < faction->GroupCount(); ++i)
        if (faction->GetGroup(i)->UID == GroupUID) {
            group_ = faction->GetGroup(i);
            return;
        }
    AddToLog({"TUnit.SetParentGroup", "Unit (UID, Name):", UID, Name, "Group not found"}, lsError,
             loPadFirst, MainChannel);
}

int32_t TUnit::cfGetCurrSubSpace() const {
    if (!group_) {
        AddToLog({"TUnit.cfGetCurrSubSpace", "Unit (UID,Name)", UID, Name, "has no parent group"},
                 lsError, loPadFirst, MainChannel);
        return -1;
    }
    return group_->EndSubSpace;
}

bool TUnit::HasMoved() const {
    if (!group_) {
        AddToLog({"TUnit.HasMoved", "Unit (UID,Name)", UID, Name, "has no parent group"}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    // Compares where the group stands now with where this unit began. The unit keeps no present
    // position of its own.
    return group_->EndSubSpace != StartSubSpace;
}

// ---------------------------------------------------------------------------
// Look-ups

const TUnitDef* TUnit::GetUnitDef() const {
    return UnitDefs().At(UnitType);
}

// The group's faction is the short way, but it is trusted only if its UID matches the unit's own;
// otherwise the faction is looked up by FactionUID. The result can be null.
TFaction* TUnit::GetFaction() const {
    if (group_)
        if (TFaction* f = group_->GetFaction(); f && f->GetUID() == FactionUID) return f;
    return FactionOfUID(FactionUID);
}

// Starts from the definition's nation tag, but if the owner's tag is among the override tags, that
// one wins. With nation tag A, overrides "B|C" and owner C the answer is C's definition; with
// owner D it is A's. If the tag is empty or leads nowhere, the owner's definition is returned,
// which may be null.
const TFactionDef* TUnit::GetOriginFactionDef() const {
    const TFaction* owner = GetFaction();
    const TFactionDef* ownDef = owner ? owner->GetDefinition() : nullptr;
    const TUnitDef* def = GetUnitDef();
    if (!def) return ownDef;
    std::string tag = def->NationTag;
    if (owner)
        for (const std::string& item : SplitFieldsMerged(def->OverrideTag, '|'))
            if (!item.empty() && item == owner->GetTag()) {
                tag = item;
                break;
            }
    const TFactionDef* found = tag.empty() ? nullptr : FactionDefs().GetFactionByTag(tag);
    return found ? found : ownDef;
}

// The text is cut to one line before the comparison, so a name that differs only in what is cut
// off counts as no change. One line matters because the saved block gives each text a single line.
void TUnit::SetName(const std::string& name) {
    const std::string clean = OneLineText(name);
    if (Name == clean) return;
    Name = clean;
    NoteNames();
}

void TUnit::NoteNames() const {
    if (group_)
        if (const TFaction* f = group_->GetFaction()) f->NoteUnitNames(*this);
}

TSubUnit* TUnit::GetLeader() const {
    for (const auto& e : subUnits_)
        if (e->IsLeader()) return e.get();
    return nullptr;
}

TSubUnit* TUnit::GetFirstCombatSubUnit() const {
    for (const auto& e : subUnits_)
        if (!e->IsSupport()) return e.get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Ordering and kinds

void TUnit::SortSubUnits() {
    // Ends with the families in table order and, within a family, the highest UID first: the list
    // is sorted upwards and then walked from the back. UIDs 5, 9 and 7 of one family come out as
    // 9, 7, 5. The ability flags need no reset, since whether a kind is present does not depend on
    // the order.
    std::vector<std::unique_ptr<TSubUnit>> work = std::move(subUnits_);
    subUnits_.clear();
    std::stable_sort(work.begin(), work.end(),
                     [](const auto& a, const auto& b) { return a->UID < b->UID; });
    for (int32_t family : FamilyOrder)
        for (size_t i = work.size(); i-- > 0;)
            if (work[i] && work[i]->GetFamily() == family) subUnits_.push_back(std::move(work[i]));
    // Elements of a family outside the table stay in the unit, after the
    // known ones, in the same order.
    int32_t unknown = 0;
    // Elements already placed have left null behind in the work list, so whatever is still there
    // has a family that the table does not hold.
    for (size_t i = work.size(); i-- > 0;)
        if (work[i]) {
            subUnits_.push_back(std::move(work[i]));
            ++unknown;
        }
    if (unknown > 0)
        AddToLog({"TUnit.SortSubUnits", unknown, "SubUnits in", UID, Name,
                  "have an erroneous family type"},
                 lsError, loPadFirst, MainChannel);
    subTypeCache_ = -1;
    if (group_) group_->SubUnitsChanged();
}

int32_t TUnit::GetSubType() {
    // The lowest subtype (0 to 6) among the elements that are not lone
    // leaders, 0 without one. An element above 6 is reported unless an
    // element of subtype 0 comes before it, and gives 0.
    subTypeCache_ = 0;
    int32_t lowest = 7;
    for (const auto& e : subUnits_) {
        const TModel* m = e->GetModel();
        // An element without a model counts as subtype 0, which is the lowest there is, and so
        // ends the search.
        const int32_t sub = m ? m->SubType : 0;
        if (sub > 6) {
            if (lowest != 0)
                AddToLog({"TUnit.GetSubType", "Erroneous sub-unit subtype in unit", Name, "SubUnit",
                          e->GetName(), "Value:", sub},
                         lsCritical, loPadFirst, MainChannel);
            return subTypeCache_;
        }
        if (sub >= 0 && sub < lowest && !(m && m->IsLoneLeader())) {
            lowest = sub;
            if (lowest == 0) break;
        }
    }
    if (lowest <= 6) subTypeCache_ = lowest;
    return subTypeCache_;
}

// Only -1 asks for the work again; 0 is a real answer. GetSubType itself works it out on every
// call and refreshes the stored value.
int32_t TUnit::GetCachedSubType() {
    if (subTypeCache_ == -1) GetSubType();
    return subTypeCache_;
}

int32_t TUnit::GetModelType() const {
    return subUnits_.empty() ? 0 : subUnits_[0]->GetModelType();
}

// The domain with the most elements wins, and a tie goes to the higher number: counts 3, 2, 3 give
// 2, and counts 1, 1, 0 give 1. A unit with no elements gives 2, as 0 >= 0 holds in the first
// test. Domains outside 0 to 2 are not counted.
int32_t TUnit::GetDomain() const {
    int32_t counts[3] = {0, 0, 0};
    for (const auto& e : subUnits_) {
        const int32_t d = e->GetDomain();
        if (d >= 0 && d <= 2) ++counts[d];
    }
    if (counts[2] >= std::max(counts[0], counts[1])) return 2;
    return counts[1] >= counts[0] ? 1 : 0;
}

// The family shared by all elements other than lone leaders, or FamilyNone if they differ. A 22
// that comes after a 23, or a 34 after a 33, is passed over, so this depends on the order: 33 then
// 34 gives 33, while 34 then 33 gives FamilyNone.
int32_t TUnit::GetCommonFamily() const {
    if (IsLoneLeader()) return 0;
    int32_t family = -1;
    bool seen23 = false, seen33 = false;
    for (const auto& e : subUnits_) {
        if (e->IsLoneLeader()) continue;
        const int32_t f = e->GetFamily();
        if (f == 22 && seen23) continue;
        if (f == 34 && seen33) continue;
        if (f == 23) seen23 = true;
        if (f == 33) seen33 = true;
        if (family == -1)
            family = f;
        else if (family != f)
            return FamilyNone;
    }
    return family == -1 ? FamilyNone : family;
}

// Takes the first element that is not support; in a unit of support elements alone, the first that
// is not a lone leader. Unlike GetCommonFamily, it gives an answer for mixed units.
int32_t TUnit::GetMainFamily() const {
    if (IsLoneLeader()) return 0;
    for (const auto& e : subUnits_)
        if (!e->IsSupport()) return e->GetFamily();
    for (const auto& e : subUnits_)
        if (!e->IsLoneLeader()) return e->GetFamily();
    return FamilyNone;
}

// ---------------------------------------------------------------------------
// Bulk changes

bool TUnit::qualifies(const TSubUnit& e, bool withLeaders, bool leadersOnly) const {
    // With both flags off only non-leaders pass, withLeaders alone lets everyone pass, and
    // leadersOnly lets just the leaders pass whether or not withLeaders is set.
    const bool leader = e.IsLeader();
    return (!leader || withLeaders || leadersOnly) && (leader || !leadersOnly);
}

void TUnit::GrantXPLevels(int32_t levels, bool withLeaders, bool leadersOnly) {
    // The count may come from a script: the raising stops once no element
    // can rise any further.
    for (int32_t n = 0; n < levels; ++n) {
        bool rose = false;
        for (const auto& e : subUnits_) {
            if (!qualifies(*e, withLeaders, leadersOnly)) continue;
            const int32_t next = e->GetNextLevelXP();
            // 10000 is the answer that stands for "no further level", so such an element is left
            // alone and does not keep the outer loop going.
            if (next != 10000) {
                e->SetXP(next);
                rose = true;
            }
        }
        if (!rose) break;
    }
    xpLevelCache_ = -1;
}

void TUnit::AddHitsPercent(int32_t percent, bool withLeaders, bool leadersOnly) {
    for (const auto& e : subUnits_)
        if (qualifies(*e, withLeaders, leadersOnly)) e->AddHitsPercent(percent);
}

void TUnit::AddCohesionPercent(int32_t percent, bool withLeaders, bool leadersOnly) {
    for (const auto& e : subUnits_) {
        if (!qualifies(*e, withLeaders, leadersOnly)) continue;
        const int32_t maximum = e->MaxCohesion();
        // The gain is a share of the maximum, not of the present value. With a maximum of 80, 25
        // percent adds 20, so 50 becomes 70 and 70 stops at 80. The lower bound of 1 means that a
        // loss, however large, does not bring an element to 0.
        const int32_t gained = RoundHalfEven(percent * static_cast<double>(maximum) / 100.0);
        e->StoreCohesion(Clamp(SaturatingAdd(e->Cohesion, gained), 1, maximum));
    }
}

void TUnit::SetHitsAll(int32_t value) {
    for (const auto& e : subUnits_) e->SetHits(std::min(value, e->MaxHits()));
}

void TUnit::SetCohesionAll(int32_t value) {
    for (const auto& e : subUnits_) e->SetCohesion(std::min(value, e->MaxCohesion()));
}

// Switching off clears only a flag of 1; an element whose flag holds some other value keeps it.
void TUnit::SetBuildFlag(bool on) {
    for (const auto& e : subUnits_) {
        if (on)
            e->BuildFlag = 1;
        else if (e->BuildFlag == 1)
            e->BuildFlag = 0;
    }
}

void TUnit::SnapshotCohesion(const TStackCohesionFacts* facts) {
    for (const auto& e : subUnits_) {
        e->CohesionAtStart = e->GetCohesion();
        e->MaxCohesionAtStart = facts ? e->MaxCohesion(*facts) : e->MaxCohesion();
        e->BattleValue3 = 0;
    }
}

void TUnit::RollActivation(bool onlyIfInactive) {
    TSubUnit* leader = GetLeader();
    // Without a leader the activation is left as it stands, since there is no rating to roll
    // against.
    if (!leader || (onlyIfInactive && Activation == 1)) return;
    int32_t rating = leader->Strategic();
    // The control test of kind-19 abilities joins with the region records.
    TFaction* f = GetFaction();
    if (f && f->GetAILevel() > 0) rating += Settings().AIActiveLevel;
    if (Activation == 1) rating += 1;
    const int32_t roll = Dice(6);
    // Two sixes in a row fail whatever the rating. Otherwise the unit is active if its rating is
    // at least the roll: a strategic 3 that is active now counts as 4, so a 4 keeps it active and
    // a 5 does not. The second die is thrown only after a first 6, so the number of dice used
    // varies.
    if (roll == 6 && Dice(6) == 6)
        SetActivation(0);
    else
        SetActivation(rating < roll ? 0 : 1);
}

// ---------------------------------------------------------------------------
// Abilities

int32_t TUnit::GetUnitAbilities(int32_t kind, std::vector<TAbiSubU*>& list,
                                const TSubUnit* element) const {
    // Keeps one ability per family, the one with the highest effective level; at equal levels the
    // element that comes first in the unit keeps its place. The list comes out in order of family
    // number and is emptied first. The pointers in it belong to the elements, so it must not
    // outlive them or their abilities.
    list.clear();
    std::array<TAbiSubU*, AbiFamilyCount> best{};
    std::vector<TAbiSubU*>& own = AbilityScratch(TAbilityScratchSite::UnitOwnAbilities);
    // The terrain of the unit's region, when the map knows it.
    const TRegionDef* region = RegionDefs().At(StartSubSpace);
    const int32_t terrain = region ? region->GetTerrainType() : -1;
    for (const auto& e : subUnits_) {
        if (e->Abilities.empty()) continue;
        e->GetAbilities(kind, 1, true, own);
        for (TAbiSubU* a : own) {
            const TAbiDef* def = a->Definition;
            // When the region is not known, terrain is -1 and this test is skipped, so the
            // abilities are not held back by terrain.
            if (terrain >= 0 && !def->MatchesListParam0(terrain)) continue;
            // With an element given, only abilities that apply to its sub-type and family count;
            // with null the question is put for the unit as a whole.
            if (element && (!def->MatchesListParam1(element->GetSubType()) ||
                            !def->MatchesListParam3(element->GetFamily())))
                continue;
            const int32_t family = def->Family;
            if (family < 0 || family >= AbiFamilyCount) continue;
            TAbiSubU*& slot = best[static_cast<size_t>(family)];
            if (!slot || a->EffectiveLevel > slot->EffectiveLevel) slot = a;
        }
    }
    for (TAbiSubU* a : best)
        if (a) list.push_back(a);
    return static_cast<int32_t>(list.size());
}

// Answers from the flag after the first call. A kind outside the table's range is answered with
// false and is not remembered.
bool TUnit::HasAbilityKind(int32_t kind) {
    if (kind < 0 || kind >= UnitAbilityKindCount) return false;
    int8_t& flag = abilityKindCache_[static_cast<size_t>(kind)];
    if (flag == -1) {
        bool any = false;
        for (const auto& e : subUnits_)
            if (!e->Abilities.empty()) any = true;
        if (any) {
            // Uses a different scratch list from the one GetUnitAbilities fills inside. With the
            // same one for both, the inner walk would overwrite the result.
            std::vector<TAbiSubU*>& list = AbilityScratch(TAbilityScratchSite::UnitAbilityKind);
            any = GetUnitAbilities(kind, list, nullptr) > 0;
        }
        flag = any ? 1 : 0;
    }
    return flag == 1;
}

// ---------------------------------------------------------------------------
// Tests and counters

int32_t TUnit::GetActivation() const {
    // No turn is resolved outside the host, which sets its own flag.
    if (Settings().ActivationLevel == 3) return 1;
    return Activation;
}

bool TUnit::IsBuilding() const {
    return std::any_of(subUnits_.begin(), subUnits_.end(),
                       [](const auto& e) { return e->BuildFlag == 1; });
}

bool TUnit::IsHQUnit() const {
    const int32_t family = GetCommonFamily();
    // These two families make it a headquarters outright. A GHQ or HQ tag does so only under its
    // own setting.
    if (family == 72 || family == 95) return true;
    if (Settings().rulGHQActAsSupply && IsGHQUnit()) return true;
    return Settings().rulHQActAsSupply && IsHQTagged();
}

// One element of family 66 rules the unit out, whatever else it holds. Otherwise an element of
// family 12 or a formation level of 1 to 3 is enough.
bool TUnit::IsFormationUnit() const {
    if (CountFamily(66) > 0) return false;
    return CountFamily(12) > 0 || (FormationLevel >= 1 && FormationLevel <= 3);
}

// The tag alone is not enough: it takes a GHQ element, or the command chain rule at 1, and a
// leader of rank 3 or more. Without a leader the rank is 0, so the test fails. An HQ needs its tag
// and rank 2.
bool TUnit::IsValidGHQ() const {
    return IsGHQUnit() && (HasGHQSubUnit() || Settings().rulCommandChain == 1) &&
           GetLeaderRank() >= 3;
}

bool TUnit::IsValidHQ() const {
    return IsHQTagged() && GetLeaderRank() >= 2;
}

bool TUnit::IsSupportUnit() const {
    if (HasGHQSubUnit()) return true;
    // With no elements this is true, so an empty unit counts as support. The same holds for
    // IsNonCapturing.
    return std::all_of(subUnits_.begin(), subUnits_.end(),
                       [](const auto& e) { return e->IsSupport(); });
}

int32_t TUnit::GetLeaderRank() const {
    const TSubUnit* leader = GetLeader();
    return leader ? leader->GetLeaderRank() : 0;
}

int32_t TUnit::CountLeaders() const {
    return static_cast<int32_t>(std::count_if(subUnits_.begin(), subUnits_.end(),
                                              [](const auto& e) { return e->IsLeader(); }));
}

bool TUnit::HasLeaderAndTroops() const {
    if (!HasLeader()) return false;
    // A single element counts as leader and troops together if it can take more than one hit.
    return !(Count() == 1 && subUnits_[0]->MaxHits() <= 1);
}

bool TUnit::IsLoneLeader() const {
    return Count() == 1 && subUnits_[0]->IsLoneLeader();
}

int32_t TUnit::CountFamily(int32_t family) const {
    return static_cast<int32_t>(
        std::count_if(subUnits_.begin(), subUnits_.end(),
                      [family](const auto& e) { return e->GetFamily() == family; }));
}

int32_t TUnit::CountSubUnitsInFamilies(const TByteSet& families) const {
    int32_t n = 0;
    for (const auto& e : subUnits_) {
        const int32_t f = e->GetFamily();
        // The set covers 0 to 255, so a family outside that range is passed over and not looked
        // up.
        if (f >= 0 && f < 256 && families.test(static_cast<size_t>(f))) ++n;
    }
    return n;
}

int32_t TUnit::CountTroopsOfSubTypes(const TByteSet& subTypes) const {
    int32_t n = 0;
    for (const auto& e : subUnits_) {
        const int32_t s = e->GetSubType();
        if (!e->IsLoneLeader() && s >= 0 && s < 256 && subTypes.test(static_cast<size_t>(s))) ++n;
    }
    return n;
}

bool TUnit::HasAttribute(const std::string& text) const {
    return std::any_of(subUnits_.begin(), subUnits_.end(),
                       [&](const auto& e) { return e->HasAttribute(text); });
}

int32_t TUnit::CountAttributeMatches(const std::string& items) const {
    return static_cast<int32_t>(
        std::count_if(subUnits_.begin(), subUnits_.end(),
                      [&](const auto& e) { return e->MatchesAttribute(items); }));
}

int32_t TUnit::SumAttributeValue(const std::string& name) const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->GetAttributeValue(name));
    return sum;
}

bool TUnit::IsNonCapturing() const {
    return std::all_of(subUnits_.begin(), subUnits_.end(), [](const auto& e) {
        return e->IsSupport() || e->HasAttribute("*NoCapture*") || e->HasAttribute("*pillage*") ||
               e->HasAttribute("*fullpillage*");
    });
}

bool TUnit::CanPillage() const {
    const TUnitDef* def = GetUnitDef();
    if (def && def->Pillage > 0) return true;
    return HasAttribute("*pillage*") || HasAttribute("*fullpillage*");
}

int32_t TUnit::GetBlockadeValue() const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->Blockade());
    return sum;
}

int32_t TUnit::GetLenderFactionUID() const {
    for (const auto& e : subUnits_)
        if (e->LenderFactionUID > 0) return e->LenderFactionUID;
    return -1;
}

int32_t TUnit::SumHits(bool noSupport) const {
    int32_t sum = 0;
    for (const auto& e : subUnits_)
        if (!noSupport || !e->IsSupport()) sum = SaturatingAdd(sum, e->Hits);
    return sum;
}

int32_t TUnit::GetTotalHits(bool cap) const {
    const int32_t sum = SumHits(false);
    return cap ? std::min(sum, 256) : sum;
}

int32_t TUnit::GetDetectLand() const {
    int32_t best = 0;
    for (const auto& e : subUnits_) best = std::max(best, e->DetectLand());
    return best;
}

int32_t TUnit::GetDetectSea() const {
    int32_t best = 0;
    for (const auto& e : subUnits_) best = std::max(best, e->DetectSea());
    return best;
}

// The first rule that applies decides. A group in a structure gives 1, except for a unit that is a
// leader on its own; then comes the unit's own value if it is not 0; then the lowest among the
// elements, so the one easiest to tell apart by this value sets it for the unit. No elements give
// 0.
int32_t TUnit::GetHideValue() const {
    if (group_ && group_->InStructure == 1 && (!HasLeader() || Count() >= 2)) return 1;
    if (HideValue != 0) return HideValue;
    int32_t lowest = INT32_MAX;
    for (const auto& e : subUnits_) lowest = std::min(lowest, e->HideValue());
    return lowest == INT32_MAX ? 0 : lowest;
}

int32_t TUnit::GetAverageEvasion() const {
    int32_t sum = 0, n = 0;
    for (const auto& e : subUnits_)
        if (!e->IsLoneLeader()) {
            sum = SaturatingAdd(sum, e->Evasion());
            ++n;
        }
    // Whole-number division drops the rest: evasions of 5 and 4 give 4.
    return n > 0 ? sum / n : sum;
}

int32_t TUnit::GetTransportCapacity() const {
    // The ability reader gives every hold (kind 2) the whole stack as its
    // appliance, whatever the file says: ask for that one.
    int32_t sum = 0;
    for (const auto& e : subUnits_)
        if (TAbiSubU* a = e->GetBestAbility(2, apGroup))
            sum = SaturatingAdd(sum, a->Definition->Params[0]);
    return sum;
}

int32_t TUnit::GetTransportWeight(bool noType12) const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) {
        if (noType12 && e->GetMoveType() == 12) continue;
        const int32_t w = e->GetWeight();
        // -999 is a marker and not a weight. A single element that answers it makes the whole unit
        // answer it, so callers must test for it before adding weights up. Elements of move type
        // 12 that were asked to be left out are skipped before this test.
        if (w == -999) return -999;
        sum = SaturatingAdd(sum, w);
    }
    return sum;
}

int32_t TUnit::GetAverageCohesion() const {
    if (subUnits_.empty()) return 0;
    return RoundHalfEven(static_cast<double>(SumCohesion()) / Count());
}

int32_t TUnit::GetAverageMaxCohesion() const {
    if (subUnits_.empty()) return 0;
    int64_t sum = 0;
    for (const auto& e : subUnits_) sum += e->MaxCohesion();
    return RoundHalfEven(static_cast<double>(sum) / Count());
}

int32_t TUnit::SumCohesion() const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->GetCohesion());
    return sum;
}

// Averages the elements' percentages, so each counts the same whatever its maximum: 50 and 100
// percent give 75. Without the cohesion rule, without elements or for a lone leader the answer is
// 100, which means no loss.
int32_t TUnit::GetCohesionPercent(const TStackCohesionFacts* facts) const {
    if (!Settings().rulCohesion || subUnits_.empty() || IsLoneLeader()) return 100;
    int64_t sum = 0;
    int32_t n = 0;
    for (const auto& e : subUnits_)
        if (!e->IsLoneLeader()) {
            sum += e->GetCohesionPercent(false, facts);
            ++n;
        }
    return n > 0 ? RoundHalfEven(static_cast<double>(sum) / n) : Saturate32(sum);
}

int32_t TUnit::GetHitsPercent() const {
    int64_t hits = 0, maximum = 0;
    for (const auto& e : subUnits_) {
        hits += e->Hits;
        maximum += e->MaxHits();
    }
    if (maximum <= 0) return 100;
    // Hits are pooled before the division, so large elements weigh more, unlike in
    // GetCohesionPercent. The result is cut, not rounded: 7 of 9 gives 77. The sums are 64 bits
    // wide so that the multiplication by 100 has room.
    return Clamp(static_cast<int32_t>(hits * 100 / maximum), 0, 100);
}

// Hits alone decide when the cohesion rule is off. Otherwise minimum takes the worse of the two
// and the default takes their average: 60 and 80 give 60 or 70.
int32_t TUnit::GetCondition(bool minimum) const {
    const int32_t hits = GetHitsPercent();
    if (!Settings().rulCohesion) return hits;
    const int32_t cohesion = GetCohesionPercent();
    if (minimum) return std::min(hits, cohesion);
    return RoundHalfEven(static_cast<int64_t>(hits) + cohesion, 2);
}

int32_t TUnit::GetAverageXPLevel() {
    if (xpLevelCache_ == -1) {
        // The 0 for an empty unit is not stored, so the level is worked out as soon as the unit
        // has elements.
        if (subUnits_.empty()) return 0;
        int64_t sum = 0;
        for (const auto& e : subUnits_) sum += e->GetXPLevel();
        xpLevelCache_ = RoundHalfEven(static_cast<double>(sum) / Count());
    }
    return xpLevelCache_;
}

int32_t TUnit::GetDefSize() {
    if (defSizeCache_ == -1) {
        const TUnitDef* def = GetUnitDef();
        defSizeCache_ = def ? def->GetElementCount() : 0;
    }
    return defSizeCache_;
}

// Full strength by the definition's models and counts, not by the elements the unit has now or by
// upgraded models. Models that are not known are left out.
int32_t TUnit::GetDefMaxHits() const {
    const TUnitDef* def = GetUnitDef();
    if (!def) return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < def->ModelCounts.Count(); ++i)
        if (const TModel* m = Models().Find(def->ModelCounts.Keys.Items(i)))
            sum = SaturatingAdd(sum, def->ModelCounts.Values.Items(i) * m->Hits);
    return sum;
}

int32_t TUnit::GetLeaderBonusPercent() const {
    TSubUnit* leader = GetLeader();
    // 100 means no bonus. A leader who also leads the whole group gives none here, nor does one
    // without a group.
    if (!leader || !group_ || group_->GetLeader() == leader) return 100;
    const int32_t rating = group_->Posture == 0 ? leader->Offensive() : leader->Defensive();
    // With a setting of 5 and a rating of 3 this gives 115. The offensive rating counts at posture
    // 0, the defensive one at any other.
    return 100 + Settings().cbtUnitLeaderBonus * rating;
}

double TUnit::CalcPower(const TStackCohesionFacts* facts) const {
    // Asked without the stack's facts, the elements alike in kind, hits,
    // cohesion and ammunition are worked out once through the stack's memo.
    if (!facts && group_) {
        TStackMaxCohesion memo(*group_);
        return memo.UnitPower(*this);
    }
    double sum = 0;
    for (const auto& e : subUnits_) sum += e->GetCombatPower(facts);
    return sum;
}

// Stores the number between two markers, so 250 becomes "#CbtPower#250#CbtPower#". Sixteen
// characters are enough, as a 32-bit number takes 11 at most with its sign.
void TUnit::SetSavedPower(int32_t power) {
    // Rewritten in place: every unit's tag is set again after each read.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, power).ptr;
    PowerTag.assign("#CbtPower#");
    PowerTag.append(digits, static_cast<size_t>(end - digits));
    PowerTag.append("#CbtPower#");
}

int32_t TUnit::GetFullStrengthPower() const {
    const TUnitDef* def = GetUnitDef();
    return def ? def->GetCombatPower() : 0;
}

// The rounded power, kept until ResetCaches runs. Changes to hits or cohesion made in this class
// do not drop it, so a caller that needs the new figure must reset first or ask CalcPower.
int32_t TUnit::GetPower() {
    if (powerCache_ == -1) powerCache_ = RoundHalfEven(CalcPower());
    return powerCache_;
}

int32_t TUnit::GetMenCount() const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->GetMenCount());
    return sum;
}

int32_t TUnit::GetGunCount() const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->GetGunCount());
    return sum;
}

int32_t TUnit::GetHorseCount() const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->GetHorseCount());
    return sum;
}

int32_t TUnit::GetPlaneCount() const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->GetPlaneCount());
    return sum;
}

int32_t TUnit::GetArmorCount() const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->GetArmorCount());
    return sum;
}

int32_t TUnit::GetTruckCount() const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->GetTruckCount());
    return sum;
}

int32_t TUnit::GetShipCount() const {
    int32_t sum = 0;
    for (const auto& e : subUnits_) sum = SaturatingAdd(sum, e->GetShipCount());
    return sum;
}

bool TUnit::familyProfile(std::initializer_list<int32_t> families,
                          std::initializer_list<int32_t> odd) const {
    if (subUnits_.empty()) return false;
    auto in = [](std::initializer_list<int32_t> list, int32_t f) {
        return std::find(list.begin(), list.end(), f) != list.end();
    };
    // Passes if all elements are of the listed families, or if just one is not, that one is of an
    // odd family and it is not alone. For profile A, families 34, 34, 0 pass; 34, 0, 52 fail with
    // two outsiders, and a single 0 fails as well.
    int32_t outside = 0, oddOnes = 0;
    for (const auto& e : subUnits_) {
        const int32_t f = e->GetFamily();
        if (in(families, f)) continue;
        ++outside;
        if (in(odd, f)) ++oddOnes;
    }
    if (outside == 0) return true;
    return Count() > 1 && outside == 1 && oddOnes == 1;
}

bool TUnit::IsFamilyProfileA() const {
    return familyProfile({34, 94, 99}, {0, 52});
}

bool TUnit::IsFamilyProfileB() const {
    return familyProfile({32, 34, 52, 54, 94, 99}, {0, 33});
}

bool TUnit::IsFamilyProfileC() const {
    return familyProfile({93, 97}, {0});
}

bool TUnit::IsInBuildArea() const {
    const TUnitDef* def = GetUnitDef();
    if (!def || def->Area < 0 || def->Area >= Areas().Count()) return false;
    return Areas().RegionInList(def->Area, StartSubSpace);
}

bool TUnit::HasObsoleteModels() const {
    TFaction* f = GetFaction();
    if (!f) return false;
    for (const auto& e : subUnits_)
        if (const TModel* m = e->GetModel(); m && f->GetUpgradedModel(*m).UID != m->UID)
            return true;
    return false;
}

bool TUnit::HasSameNationTag(const TUnit& other) const {
    const TUnitDef* a = GetUnitDef();
    const TUnitDef* b = other.GetUnitDef();
    return a && b && a->NationTag == b->NationTag;
}

bool TUnit::IsMostlyFlagged() const {
    if (subUnits_.empty()) return false;
    const auto flagged = std::count_if(subUnits_.begin(), subUnits_.end(),
                                       [](const auto& e) { return e->InBattle != 0; });
    // Half is enough: 2 of 4 pass, 1 of 3 does not. Doubling the count avoids a division that
    // would drop the rest.
    return flagged * 2 >= static_cast<std::ptrdiff_t>(subUnits_.size());
}

// Counts what the definition calls for, not the elements present; CountTroopsOfSubTypes does the
// latter.
int32_t TUnit::CountDefElementsOfSubTypes(const TByteSet& subTypes) const {
    const TUnitDef* def = GetUnitDef();
    if (!def) return 0;
    int32_t sum = 0;
    for (int32_t i = 0; i < def->ModelCounts.Count(); ++i) {
        const TModel* m = Models().Find(def->ModelCounts.Keys.Items(i));
        if (!m || m->IsLoneLeader()) continue;
        if (m->SubType >= 0 && m->SubType < 256 && subTypes.test(static_cast<size_t>(m->SubType)))
            sum = SaturatingAdd(sum, def->ModelCounts.Values.Items(i));
    }
    return sum;
}

void TUnit::GetModelCounts(TDoubleList& counts) const {
    counts.Clear();
    for (const auto& e : subUnits_) counts.SetValue(e->ModelUID, 1, true, false);
}

// The faction's GHQ table must be dropped along with the tag, or it would go on listing the unit.
// Only the group's faction is told, so a unit without a group changes no table.
void TUnit::ClearGHQTag() {
    GHQTag.clear();
    if (TFaction* f = group_ ? group_->GetFaction() : nullptr) f->InvalidateGHQTable();
}

void TUnit::SetHQTag(const std::string& tag) {
    if (HQTag == tag) return;
    HQTag = tag;
    if (TFaction* f = group_ ? group_->GetFaction() : nullptr) f->InvalidateGHQTable();
}

// A model other than -1 is the target for all elements; with -1 each one follows its own model's
// upgrade. A script order puts TechUpg first and TrainUpg second, any other order the reverse.
// Despite its name, preferAlternative picks the first of the two if it is set; otherwise the
// second is taken.
void TUnit::UpgradeModels(bool preferAlternative, int32_t model, TUpgradeOrder order) {
    const bool script = order == TUpgradeOrder::Script;
    for (const auto& e : subUnits_) {
        const TModel* m = e->GetModel();
        int32_t target = model;
        if (target == -1 && m) {
            const int32_t first = script ? m->TechUpg : m->TrainUpg;
            const int32_t other = script ? m->TrainUpg : m->TechUpg;
            target = preferAlternative && first != -1 ? first : other;
        }
        // -1 here means that there is nothing to change to, and an element already of the target
        // model is left alone.
        if (target == -1 || target == e->ModelUID) continue;
        if (e->ChangeModelType(target, false)) e->BuildAbilities();
    }
    // The sub-type and the abilities come with the model, so both caches are dropped once the walk
    // is over.
    subTypeCache_ = -1;
    ResetAbilityCache();
}

// The bags hold UIDs, not pointers, so the one drawn is looked up again in this unit. An empty bag
// gives null, which is how the pick methods say that no element qualified.
TSubUnit* TUnit::drawFrom(TRandomBag& bag) const {
    if (bag.Count() == 0) return nullptr;
    const int32_t uid = bag.Draw(false, false);
    return GetByUID(uid, true);
}

TSubUnit* TUnit::PickRandomSubUnit(bool noLeaders) const {
    TRandomBag bag;
    for (const auto& e : subUnits_)
        if (!noLeaders || !e->IsLeader()) bag.Add(e->UID, 1, false);
    return drawFrom(bag);
}

TSubUnit* TUnit::PickRandomSubUnitOfSubTypes(const TByteSet& subTypes, bool noLeaders) const {
    TRandomBag bag;
    for (const auto& e : subUnits_) {
        const int32_t s = e->GetSubType();
        if (noLeaders && e->IsLeader()) continue;
        if (s >= 0 && s < 256 && subTypes.test(static_cast<size_t>(s))) bag.Add(e->UID, 1, false);
    }
    return drawFrom(bag);
}

TSubUnit* TUnit::PickRandomSubUnitWithAttribute(const std::string& attribute, bool byHits,
                                                bool byValue) const {
    TRandomBag bag;
    for (const auto& e : subUnits_) {
        if (!e->HasAttribute(attribute)) continue;
        int64_t weight = byHits ? e->Hits : 1;
        if (byValue) weight *= e->GetAttributeValue(attribute);
        // With both hits and value the product is divided by 10 to keep it within the bag's range:
        // 20 hits at value 3 weigh 6. The clamp below then holds the weight between 1 and 255, so
        // an element with the attribute can be drawn even at a value of 0, and 500 hits weigh 255.
        if (byHits && byValue) weight = RoundHalfEven(weight / 10.0);
        bag.Add(e->UID, static_cast<double>(std::clamp<int64_t>(weight, 1, 255)), false);
    }
    return drawFrom(bag);
}

std::string TUnit::GetHQTitle() const {
    const TSubUnit* first = Count() > 0 ? Get(0) : nullptr;
    if (IsCommandTagged() && first && first->IsLeader()) {
        const TModel* model = first->GetModel();
        return first->GetTitle() + " " + (model ? model->ShortName : std::string());
    }
    return Title;
}

// The definition's bitmap comes first, unless the unit is headed by a leader whose model uses its
// own portrait or is not known. Next is the leader's portrait, if he is alone or uses one, and
// last the name the definition works out. Only the first element is looked at to tell whether a
// leader heads the unit.
std::string TUnit::GetPortrait() const {
    const TSubUnit* first = Count() > 0 ? Get(0) : nullptr;
    const TModel* model = first ? first->GetModel() : nullptr;
    const bool leader = first && first->IsLeader();
    TUnitDef* def = const_cast<TUnitDef*>(GetUnitDef());
    if (def && !def->Bitmap.empty() && (!leader || (model && !model->UsesPortrait())))
        return def->Bitmap;
    if (leader && model && (Count() == 1 || model->UsesPortrait())) return model->GetPortrait();
    return def ? def->GetUnitPortraitName() : std::string();
}

double TUnit::GetAverageCohesionGain() const {
    const TSubUnit* leader = GetLeader();
    if (Count() == 0 || (leader && Count() < 2)) return 0.0;
    double sum = 0.0;
    int32_t counted = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const TSubUnit* element = Get(i);
        // Leaves out only the first leader, the one GetLeader returns; any further leaders count
        // in the average. A unit that is nothing but its leader has already answered 0 above.
        if (element == leader) continue;
        sum += element->GetCohesionRegain();
        ++counted;
    }
    return counted > 0 ? sum / counted : 0.0;
}
