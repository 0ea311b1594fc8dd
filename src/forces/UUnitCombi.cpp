// Combined units: the combination list of a unit (one entry per absorbed
// unit, so that a merge can be undone entry by entry), merging, splitting
// the last merge, slicing into single elements and the repair passes that
// keep combinations, leaders and names consistent.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

// Keeps a unit's merge history as text in CombiList and moves elements between units to match it.
// Each entry is written as name, definition UID, title and element UIDs, parted by '|' and closed
// by '&', and the accessors parse that text afresh on each call instead of caching it. Combine()
// appends an entry before it takes over the elements; SplitLastCombination() reads the last entry,
// moves elements out, then drops it. Merging, splitting and slicing end with
// CheckLeaderConsistency(), which finishes in CheckNames(). The reinforcement methods compare the
// entries with the unit definitions to find a gap and fill it.
std::string slashAmp(std::string text) {
    std::replace(text.begin(), text.end(), '&', '/');
    return text;
}

// The blank-separated UIDs of an element list; a token that is not a whole
// number is skipped.
std::vector<int32_t> combiUIDs(const std::string& elements) {
    std::vector<int32_t> out;
    for (std::string_view token : SplitFieldsEach(elements, ' ')) {
        const std::string t = plat::trim(token);
        if (t.empty()) continue;
        // INT32_MIN doubles as the failure mark of the conversion, so "101 x 102" gives 101 and
        // 102. Negative numbers pass here, unlike in listedUIDs().
        const int32_t v = StrToIntSafe(t, true, INT32_MIN);
        if (v != INT32_MIN) out.push_back(v);
    }
    return out;
}

// Compares whole numbers, not text, so UID 10 is not found in "101 102".
bool combiListsUID(const std::string& elements, int32_t uid) {
    const std::vector<int32_t> uids = combiUIDs(elements);
    return std::find(uids.begin(), uids.end(), uid) != uids.end();
}

// Writes the field order that ParseCombination() reads back. The closing '&' is not part of the
// result, so callers add it themselves.
std::string joinCombiEntry(const TUnit::TCombiEntry& e) {
    return e.Name + "|" + std::to_string(e.DefUID) + "|" + e.Title + "|" + e.Elements;
}

// Removes the first "QG" of the text, joining what stands around it.
std::string dropFirstQG(const std::string& text) {
    // "QG Alpha QG" becomes " Alpha QG": the later mark and the blank next to the removed one both
    // stay.
    const size_t at = text.find("QG");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + text.substr(at + 2);
}

// Takes any number, including the -1 that ParseCombination() leaves for an unreadable UID, and
// answers null for those outside the table.
const TUnitDef* combiDefAt(int32_t uid) {
    if (uid < 0 || uid >= UnitDefs().Count()) return nullptr;
    return UnitDefs().At(uid);
}

// Prefers the family total and falls back to the element count when the definition has no family
// list. A missing definition counts as 0, which leaves CanCombine() no room.
int32_t familyTotalOrSize(const TUnitDef* def) {
    if (!def) return 0;
    return def->FamilyCounts.Count() > 0 ? def->GetFamilyTotal() : def->GetElementCount();
}

// Moves the element into the unit, which then owns it.
void moveElementTo(TUnit& from, TSubUnit* element, TUnit& to) {
    // Extract() hands over ownership, so the element belongs to neither unit until Add(). A null
    // result means there is nothing to move, and the target stays as it was.
    std::unique_ptr<TSubUnit> held = from.Extract(element);
    if (!held) return;
    // The back references must name the new unit and its faction, otherwise the element would
    // still point at the unit it left.
    held->ParentUnitUID = to.UID;
    held->FactionUID = to.FactionUID;
    held->SetUnitRef(&to);
    to.Add(std::move(held));
}

}  // namespace

// ---------------------------------------------------------------------------
// Entry access

std::vector<std::string> TUnit::GetCombinationEntries() const {
    // An entry counts only once its '&' is reached: "A|1|T|5&B|2" yields the single entry
    // "A|1|T|5". Every writer of CombiList therefore has to end each entry with '&'.
    std::vector<std::string> out;
    // The literal text "NULL" stands for an empty list as well.
    if (CombiList.empty() || CombiList == "NULL") return out;
    size_t start = 0;
    for (size_t i = 0; i < CombiList.size(); ++i)
        if (CombiList[i] == '&') {
            out.push_back(CombiList.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

// "Alpha|12|First|101 102" gives name Alpha, definition 12, title First and elements "101 102". A
// short entry is accepted, and its missing fields keep the defaults of TCombiEntry.
TUnit::TCombiEntry TUnit::ParseCombination(const std::string& entry) {
    TCombiEntry e;
    const std::vector<std::string_view> f = SplitFieldsEach(entry, '|');
    if (f.size() > 0) e.Name = plat::trim(f[0]);
    // An unreadable UID becomes -1, which combiDefAt() turns into a null definition.
    if (f.size() > 1) e.DefUID = StrToIntSafe(plat::trim(f[1]), true, -1);
    if (f.size() > 2) e.Title = plat::trim(f[2]);
    if (f.size() > 3) e.Elements = plat::trim(f[3]);
    return e;
}

int32_t TUnit::GetCombinedCount() const {
    return static_cast<int32_t>(GetCombinationEntries().size());
}

// Returns the definition UID and fills the three outputs, or returns -1 and leaves them untouched.
// It can shorten the list: after a bad entry is deleted, the later entries move down by one, so a
// caller that walks the indexes must read the count again.
int32_t TUnit::GetCombinedUnitInfos(int32_t index, std::string& name, std::string& elements,
                                    std::string& title) {
    const std::vector<std::string> entries = GetCombinationEntries();
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return -1;
    const TCombiEntry e = ParseCombination(entries[static_cast<size_t>(index)]);
    if (!combiDefAt(e.DefUID)) {
        // Only the bad entry goes: the others still describe real merges.
        AddToLog({"TUnit.GetCombinedUnitInfos", "Erroneous Unit Definition value in this unit", UID,
                  Name, "UnitDef", e.DefUID},
                 Settings().FullDebug ? 2 : 0, loPadFirst, MainChannel);
        DeleteCombination(index);
        return -1;
    }
    name = e.Name;
    elements = e.Elements;
    title = e.Title;
    return e.DefUID;
}

// Null covers both an index out of range and an entry with an unknown definition. Unlike
// GetCombinedUnitInfos() it leaves a bad entry in place.
const TUnitDef* TUnit::GetCombinationDef(int32_t index) const {
    const std::vector<std::string> entries = GetCombinationEntries();
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return nullptr;
    return combiDefAt(ParseCombination(entries[static_cast<size_t>(index)]).DefUID);
}

std::string TUnit::GetFirstCombinationName() const {
    const std::vector<std::string> entries = GetCombinationEntries();
    return entries.empty() ? std::string() : ParseCombination(entries[0]).Name;
}

bool TUnit::IsInCombination(int32_t uid) const {
    for (const std::string& entry : GetCombinationEntries())
        if (combiListsUID(ParseCombination(entry).Elements, uid)) return true;
    return false;
}

// When several entries list the UID, the first one wins; an empty text means that none does.
std::string TUnit::GetCombinationNameOf(int32_t uid) const {
    for (const std::string& entry : GetCombinationEntries()) {
        const TCombiEntry e = ParseCombination(entry);
        if (combiListsUID(e.Elements, uid)) return e.Name;
    }
    return {};
}

// Replaces name, title and elements of one entry but keeps its definition UID. The number and
// order of the entries do not change, so callers may go on using their indexes. An index out of
// range changes nothing.
void TUnit::SetCombination(int32_t index, const std::string& name, const std::string& elements,
                           const std::string& title) {
    std::vector<std::string> entries = GetCombinationEntries();
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return;
    TCombiEntry e = ParseCombination(entries[static_cast<size_t>(index)]);
    e.Elements = plat::trim(elements);
    // An '&' inside a name or title would end the entry early when the list is read back, so it is
    // stored as '/'.
    e.Title = slashAmp(title);
    e.Name = slashAmp(name);
    entries[static_cast<size_t>(index)] = joinCombiEntry(e);
    std::string text;
    for (const std::string& s : entries) text += s + "&";
    CombiList = text;
}

// Must run while the other unit still holds its elements, because their UIDs are read from it
// here. A unit with elements 101 and 102 adds "Name|type|Title|101 102&".
void TUnit::AddCombination(TUnit& unit) {
    std::string uids;
    for (int32_t i = 0; i < unit.Count(); ++i) {
        if (i > 0) uids += " ";
        uids += std::to_string(unit.Get(i)->UID);
    }
    CombiList += slashAmp(unit.GetName()) + "|" + std::to_string(unit.UnitType) + "|" +
                 slashAmp(unit.GetTitle()) + "|" + uids + "&";
}

// Rebuilds the list without the entry, so entries behind it move down by one. Elements are not
// touched; only the record of the merge goes.
void TUnit::DeleteCombination(int32_t index) {
    const std::vector<std::string> entries = GetCombinationEntries();
    if (index < 0 || index >= static_cast<int32_t>(entries.size())) return;
    std::string text;
    for (size_t i = 0; i < entries.size(); ++i)
        if (static_cast<int32_t>(i) != index) text += entries[i] + "&";
    // A lone '&' would still be read as one empty entry, so it is reduced to an empty list.
    if (text.size() <= 1) text.clear();
    CombiList = text;
}

// Removes every entry of that name together with its elements still in the unit. The result is
// true only if an element was deleted; entries whose elements are all gone are dropped without
// counting.
bool TUnit::RemoveCombination(const std::string& name) {
    bool deleted = false;
    std::vector<std::string> entries = GetCombinationEntries();
    // Runs from the back because DeleteCombination() shifts the entries behind the deleted one;
    // the lower indexes of the copy taken above still match the list.
    for (int32_t i = static_cast<int32_t>(entries.size()) - 1; i >= 0; --i) {
        const TCombiEntry e = ParseCombination(entries[static_cast<size_t>(i)]);
        if (e.Name != name) continue;
        for (int32_t uid : combiUIDs(e.Elements)) {
            TSubUnit* element = GetByUID(uid, true);
            if (!element) continue;
            Delete(IndexOfSubUnit(element));
            deleted = true;
        }
        DeleteCombination(i);
    }
    return deleted;
}

// Reports the number of elements lost, measured by the change in Count(), so 0 can also mean that
// only an entry was dropped.
int32_t TUnit::RemoveCombinedByName(const std::string& name) {
    const int32_t before = Count();
    RemoveCombination(name);
    return before - Count();
}

// Takes UIDs that are no longer in the unit out of the entries: "101 102 103" becomes "101 103"
// when 102 is gone. An entry that loses all its UIDs stays, with an empty element list, so its
// definition is still known.
void TUnit::PruneCombinationUIDs() {
    const std::vector<std::string> entries = GetCombinationEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const TCombiEntry e = ParseCombination(entries[i]);
        std::string kept;
        bool lost = false;
        for (int32_t uid : combiUIDs(e.Elements)) {
            if (!GetByUID(uid, true)) {
                lost = true;
                continue;
            }
            if (!kept.empty()) kept += " ";
            kept += std::to_string(uid);
        }
        // Entries that lost nothing are not rewritten. Writing during the loop is fine because
        // SetCombination() replaces in place and the indexes stay valid.
        if (lost) SetCombination(static_cast<int32_t>(i), e.Name, kept, e.Title);
    }
}

// ---------------------------------------------------------------------------
// Merging

std::string TUnit::GetLeaderNationTags() const {
    // Collects the tags as "A|B|", the form that CanCombine() splits again. Only leaders that fit
    // the unit's own kind, naval or land, contribute.
    std::string tags;
    const bool naval = GetModelType() != 0;
    TGroup* group = GetGroup();
    const bool extended = group && group->HasAbility(14);
    for (int32_t i = 0; i < Count(); ++i) {
        TSubUnit* e = Get(i);
        if (!e->IsLeader()) continue;
        if (naval ? !e->IsNavalLeader() : !e->IsLandLeader()) continue;
        tags += e->GetNationTag(false) + "|";
        // Without ability 14 in the group, a leader adds just its own nation tag and its abilities
        // are not looked at.
        if (!extended) continue;
        for (const auto& abi : e->Abilities) {
            const TAbiDef* def = abi->Definition;
            if (!def || def->Family < 0) continue;
            // The definition behind the model's own ability takes precedence over the general one,
            // so appliance and parameter below are read from it.
            if (abi->ModelAbility && abi->ModelAbility->Definition)
                def = abi->ModelAbility->Definition;
            if (!def || def->Params.size() == 0) continue;
            const int32_t appliance = def->GetAppliance();
            if (appliance != apGroup && appliance != apLeader) continue;
            const std::string value = def->GetStrParam0();
            if (value.empty()) continue;
            if (plat::asciiUpper(value) == "ALL_NATIONS") {
                std::string all;
                for (int32_t f = 0; f < FactionDefs().Count(); ++f)
                    if (const TFactionDef* d = FactionDefs().At(f)) all += d->FactionTag;
                return all;
            }
            tags += value + "|";
        }
    }
    return tags;
}

// Tests whether the whole list fits at once; one unsuitable unit refuses all of them. Nothing is
// changed, so it can be called just to ask. Null and the unit itself are refused here, while a
// forced Combine() skips them.
bool TUnit::CanCombine(const std::vector<TUnit*>& list) const {
    if (IsFixed() || IsBuilding() || IsCommandTagged()) return false;
    const TUnitDef* def = GetUnitDef();
    const bool formation = IsFormationUnit();
    const int32_t maxPerUnit = Settings().subMaxNbPerUnit;
    // A formation is bounded by the setting, another unit by the size of its own definition. With
    // a definition of 6 and 4 elements present the room is 2. A unit without a definition has
    // none, unless it is a formation.
    const int32_t room = (formation ? maxPerUnit : familyTotalOrSize(def)) - Count();
    if (room < 1) return false;
    int32_t total = 0;
    for (const TUnit* u : list) {
        if (!u || u == this) return false;
        total += u->Count();
        if (total > room || u->CountFamily(66) > 0) return false;
    }
    // Matters for a unit whose definition is larger than the setting allows, since the room above
    // was then taken from the definition.
    if (Count() + total > maxPerUnit) return false;
    // Each merged unit adds one entry, so the length of the list is added to the entries already
    // there.
    if (GetCombinedCount() + static_cast<int32_t>(list.size()) > Settings().ldrMaxNbCombiUnits)
        return false;
    if (formation) {
        int32_t leaders = 0, commands = 0;
        for (const TUnit* u : list) {
            if (u->IsHQUnit()) return false;
            leaders += u->CountFamily(0);
            commands += u->CountFamily(11) + u->CountFamily(12);
        }
        const bool hasLeader = CountFamily(0) > 0;
        // At most one leader may result: none may come in if the unit has one, otherwise one from
        // the whole list. The next line applies the same rule to families 11 and 12 taken
        // together.
        if (leaders > (hasLeader ? 0 : 1)) return false;
        if (commands > ((CountFamily(11) + CountFamily(12)) > 0 ? 0 : 1)) return false;
        // Nation tags are compared only when this unit already has a leader; without one, any
        // nation may join.
        if (hasLeader) {
            std::string tags = GetLeaderNationTags();
            TFaction* f = GetFaction();
            if (Settings().cmdCoopTagForLeader && f) tags += "|" + f->GetCoopTag();
            const std::vector<std::string_view> accepted = SplitFieldsEach(tags, '|');
            for (const TUnit* u : list) {
                if (u->Count() == 0) continue;
                std::string tag = u->Get(0)->GetNationTag(false);
                // The first element speaks for its whole unit, and the unit definition's tag steps
                // in when the element has none.
                if (tag.empty() && u->GetUnitDef()) tag = u->GetUnitDef()->NationTag;
                if (std::find(accepted.begin(), accepted.end(), tag) == accepted.end())
                    return false;
            }
        }
        return true;
    }
    if (def && def->FamilyCounts.Count() > 0) {
        // A local copy of the family counts, so that places can be used up below without altering
        // the shared definition.
        TDoubleList places;
        for (int32_t i = 0; i < def->FamilyCounts.Count(); ++i)
            places.SetValue(def->FamilyCounts.Keys.Items(i), def->FamilyCounts.Values.Items(i),
                            false, false);
        for (int32_t i = 0; i < places.Count(); ++i)
            places.Values.Put(i, places.Values.Items(i) - CountFamily(places.Keys.Items(i)));
        for (const TUnit* u : list)
            for (int32_t i = 0; i < u->Count(); ++i) {
                const int32_t family = u->Get(i)->GetFamily();
                const int32_t at = places.IndexOfKey(family);
                // With 3 places and 1 element present, 2 are left: two newcomers bring that to 1
                // and then 0, and a third gives -1 and is refused. A family missing from the
                // definition starts at 0 and is refused at once, before Put() could see an index
                // of -1.
                const int32_t left = (at < 0 ? 0 : places.Values.Items(at)) - 1;
                if (left < 0) return false;
                places.Values.Put(at, left);
            }
        return true;
    }
    // Without a family list: free places by model sub-type, lone leaders
    // left out on both sides.
    for (int32_t subType = 0; subType <= 6; ++subType) {
        int32_t free = 0;
        if (def)
            for (int32_t i = 0; i < def->ModelCounts.Count(); ++i) {
                const TModel* m = Models().At(def->ModelCounts.Keys.Items(i));
                if (m && m->SubType == subType && !m->IsLoneLeader())
                    free += def->ModelCounts.Values.Items(i);
            }
        for (int32_t i = 0; i < Count(); ++i)
            if (Get(i)->GetSubType() == subType && !Get(i)->IsLoneLeader()) --free;
        if (free < 1) continue;
        int32_t sum = 0;
        for (const TUnit* u : list)
            for (int32_t i = 0; i < u->Count(); ++i)
                if (u->Get(i)->GetSubType() == subType && !u->Get(i)->IsLoneLeader())
                    if (++sum > free) return false;
    }
    return true;
}

// Empties the given units into this one and deletes them from their groups, so the caller must not
// use those pointers afterwards. With force the CanCombine() test is skipped; without record no
// entry is kept and the merge cannot be split by its entry later.
bool TUnit::Combine(const std::vector<TUnit*>& list, bool record, bool force) {
    if (!force && !CanCombine(list)) return false;
    TGroup* group = GetGroup();
    bool active = GetActivation() == 1;
    for (TUnit* u : list) {
        if (!u || u == this) continue;
        // The merged unit stays active only if this one was active and no absorbed unit with a
        // leader was inactive. Inactive units without a leader do not matter.
        if (u->GetActivation() != 1 && u->HasLeader()) active = false;
        // A missing or one-character title is replaced by the name, so the entry has something to
        // restore on a split.
        if (u->Title.size() <= 1) u->Title = u->GetName();
        u->Name = slashAmp(u->Name);
        u->Title = slashAmp(u->Title);
        // The entry has to be written before the elements move, as it lists the UIDs the other
        // unit holds at this moment.
        if (record) AddCombination(*u);
        // Going down from the last index keeps Get(i) valid while the other unit shrinks to
        // nothing.
        for (int32_t i = u->Count() - 1; i >= 0; --i) moveElementTo(*u, u->Get(i), *this);
        TGroup* owner = u->GetGroup();
        // Only now is the other unit empty, so deleting it no longer takes any element with it.
        if (owner) owner->DeleteUnit(u, false);
    }
    if (!active) SetActivation(0);
    CombiName.clear();
    if (group) group->Update(2);
    SortSubUnits();
    ResetCaches();
    GetSubType();
    CheckLeaderConsistency();
    return true;
}

// ---------------------------------------------------------------------------
// Splitting

bool TUnit::IsLastCombinationValid() const {
    if (Count() <= 1 || IsFixed()) return false;
    const std::vector<std::string> entries = GetCombinationEntries();
    if (entries.empty()) return false;
    const TCombiEntry e = ParseCombination(entries.back());
    if (const TUnitDef* def = combiDefAt(e.DefUID))
        for (int32_t i = 0; i < Count(); ++i)
            if (def->HasFamily(Get(i)->GetFamily())) return true;
    for (int32_t uid : combiUIDs(e.Elements))
        if (GetByUID(uid, true)) return true;
    return false;
}

// Creates a unit from the last entry's definition and moves elements to it in two steps, first
// those listed, then others that fit. A true result means the entry was used up, not that a new
// unit exists: an entry whose unit cannot be created or filled is dropped as well.
bool TUnit::SplitLastCombination(bool byOwnSize, bool updateGroup) {
    if (!IsLastCombinationValid()) return false;
    TGroup* group = GetGroup();
    if (!group) return false;
    const std::vector<std::string> entries = GetCombinationEntries();
    const TUnitDef* own = GetUnitDef();
    const int32_t ownSize = own ? own->GetElementCount() : 0;
    int32_t target = 1;
    if (byOwnSize) {
        // With 7 elements and an own definition of 4 the new unit gets 3. The minimum of 1 covers
        // a unit that has shrunk to its own size or below.
        target = std::max(1, Count() - ownSize);
    } else {
        int32_t sum = ownSize;
        for (const std::string& s : entries)
            if (const TUnitDef* d = combiDefAt(ParseCombination(s).DefUID))
                sum += d->GetElementCount();
        // The average size of all units involved: an own size of 4 with entries of 3 and 2 gives 9
        // / 3 = 3. Halves go to the even number, so 2.5 becomes 2.
        target = std::max(
            1, RoundHalfEven(static_cast<double>(sum) / static_cast<double>(entries.size() + 1)));
    }
    // The previous value is remembered and put back at the end, so a call made while the flag is
    // already set does not clear it for its caller.
    const bool busy = group->LinkMergeBusy;
    group->LinkMergeBusy = true;
    const int32_t lastIndex = static_cast<int32_t>(entries.size()) - 1;
    const TCombiEntry last = ParseCombination(entries.back());
    const TUnitDef* lastDef = combiDefAt(last.DefUID);
    TUnit* created = lastDef ? group->CreateUnit(last.DefUID, -2, 0, last.Name) : nullptr;
    if (created) {
        created->Title = last.Title;
        created->Name = dropFirstQG(created->Name);
        created->Title = dropFirstQG(created->Title);
        Name = dropFirstQG(Name);
        Title = dropFirstQG(Title);
        // The elements the entry lists go first.
        const std::vector<int32_t> listed = combiUIDs(last.Elements);
        // Both limits are checked before each move: this unit keeps at least one element, and the
        // new one does not grow past the target even if the entry lists more.
        for (int32_t i = Count() - 1; i >= 0 && Count() >= 2 && created->Count() < target; --i)
            if (std::find(listed.begin(), listed.end(), Get(i)->UID) != listed.end())
                moveElementTo(*this, Get(i), *created);
        // Then the definition is filled from what the unit holds.
        if (lastDef->FamilyCounts.Count() == 0) {
            // Without a family list the models of the definition guide the choice. Leaders are
            // taken directly, others at random among elements of the same sub-type, so the exact
            // model may differ.
            for (int32_t m = 0; m < lastDef->ModelCounts.Count(); ++m) {
                const int32_t model = lastDef->ModelCounts.Keys.Items(m);
                const int32_t count = lastDef->ModelCounts.Values.Items(m);
                const TModel* md = Models().At(model);
                for (int32_t k = 0; k < count && Count() >= 2 && created->Count() < target; ++k) {
                    TSubUnit* pick = nullptr;
                    if (md && md->IsLeader()) {
                        pick = GetLeader();
                    } else if (md) {
                        TByteSet types;
                        // Clamped before the cast, because a negative sub-type would turn into a
                        // huge index.
                        types.set(static_cast<size_t>(std::clamp(md->SubType, 0, 255)));
                        pick = PickRandomSubUnitOfSubTypes(types, true);
                    }
                    if (!pick) break;
                    moveElementTo(*this, pick, *created);
                }
            }
        } else {
            const bool ownHasLeaders = own && own->HasFamily(0);
            for (int32_t f = 0; f < lastDef->FamilyCounts.Count(); ++f) {
                const int32_t family = lastDef->FamilyCounts.Keys.Items(f);
                const int32_t count = lastDef->FamilyCounts.Values.Items(f);
                // When this unit's own definition includes leaders, the leader is taken to be its
                // own and stays, unless the split-off definition has a total of one.
                if (family == 0 && lastDef->GetFamilyTotal() > 1 && ownHasLeaders) continue;
                for (int32_t k = 0; k < count && Count() >= 2 && created->Count() < target; ++k) {
                    TSubUnit* pick = nullptr;
                    for (int32_t i = 0; i < Count() && !pick; ++i)
                        if (Get(i)->GetFamily() == family && !IsInCombination(Get(i)->UID))
                            pick = Get(i);
                    if (!pick) break;
                    moveElementTo(*this, pick, *created);
                }
            }
        }
        if (created->Count() > 0) {
            created->SetActivation(Activation);
            DeleteCombination(lastIndex);
            if (updateGroup && IsGHQUnit() && created->IsLoneLeader() &&
                created->GetLeaderRank() >= 3)
                created->ClearGHQTag();
            // A new unit of one element passes its name on to that element.
            if (created->Count() == 1) created->Get(0)->SetName(created->Name);
            for (int32_t i = 0; i < std::min(2, created->Count()); ++i)
                created->Get(i)->SetName(dropFirstQG(created->Get(i)->GetName()));
            created->ResetCaches();
            created->SortSubUnits();
            created->GetSubType();
        } else {
            // Nothing fitted, so the empty unit is removed again instead of staying in the group.
            group->DeleteUnit(created, false);
            DeleteCombination(lastIndex);
        }
    } else {
        DeleteCombination(lastIndex);
    }
    group->LinkMergeBusy = busy;
    group->Update(2);
    CombiName.clear();
    ResetCaches();
    CheckLeaderConsistency();
    if (updateGroup) group->Update(4);
    return true;
}

// Gives each element that has a single-model definition a unit of its own and returns the last one
// made, or null if there was none. A unit of 5 such elements leaves 4 new units and keeps one
// element.
TUnit* TUnit::SliceToElements(bool leadersOnly) {
    TGroup* group = GetGroup();
    if (!group) return nullptr;
    TUnit* lastMade = nullptr;
    int32_t step = 0;
    // Declared outside the try block so that the log entry below can name the element being
    // handled.
    TSubUnit* current = nullptr;
    group->LinkMergeBusy = true;
    try {
        // Counts down because each move takes an element out; the Count() test keeps the last one
        // in this unit.
        for (int32_t i = Count() - 1; i >= 0 && Count() > 1; --i) {
            current = Get(i);
            if (!current || (leadersOnly && !current->IsLeader())) continue;
            step = 10;
            const TUnitDef* single = UnitDefs().FindSingleModelUnit(current->ModelUID);
            // An element without a single-model definition cannot stand alone and stays where it
            // is.
            if (!single) continue;
            TUnit* made = group->CreateUnit(single->UID, -2, 0, "_genName");
            if (!made) continue;
            moveElementTo(*this, current, *made);
            // Replaces the placeholder name given at creation. The pointer is still good after the
            // move, since only ownership changed hands and not the object.
            made->SetName(current->GetName());
            made->ResetCaches();
            lastMade = made;
        }
    } catch (const std::exception& e) {
        AddToLog({"TUnit.SliceToElements", "Exception caught:", e.what(), UID, Name,
                  "Current Count:", Count(), "SU", current ? current->UID : -1,
                  current ? current->GetName() : std::string()},
                 lsError, loPadFirst, MainChannel);
    }
    // Reached after an exception too, because the catch block above does not leave the method.
    group->LinkMergeBusy = false;
    group->Update(2);
    (void)step;
    ResetCaches();
    CheckLeaderConsistency();
    // If one element is left, CheckNames() has already emptied the list through the call above,
    // and this pass returns at once.
    CheckCombinations();
    return lastMade;
}

// ---------------------------------------------------------------------------
// Repair passes

void TUnit::CheckCombinations() {
    // Brings the entries back in line with the elements present: first the single-element case,
    // then entries that can no longer apply, and last a cap on their number. Elements are never
    // moved or deleted here.
    if (GetCombinedCount() == 0) return;
    // A single element restores the unit it came from.
    if (Count() == 1) {
        const int32_t model = Get(0)->ModelUID;
        for (const std::string& s : GetCombinationEntries()) {
            const TCombiEntry e = ParseCombination(s);
            const TUnitDef* def = combiDefAt(e.DefUID);
            // The first entry whose definition contains the model wins. The unit takes over its
            // name and type, and the list is cleared because nothing is combined any more.
            if (def && def->HasModel(model)) {
                Name = e.Name;
                UnitType = e.DefUID;
                CombiList.clear();
                ResetCaches();
                return;
            }
        }
    }
    if (CountFamily(0) == 0) {
        std::vector<std::string> entries = GetCombinationEntries();
        for (int32_t i = static_cast<int32_t>(entries.size()) - 1; i >= 0; --i) {
            const TUnitDef* def =
                combiDefAt(ParseCombination(entries[static_cast<size_t>(i)]).DefUID);
            // An entry made up solely of family 0 cannot describe anything once no such element is
            // left. Mixed definitions stay.
            if (def && def->FamilyCounts.Count() == 1 && def->HasFamily(0)) DeleteCombination(i);
        }
    }
    // Each pass removes one entry, so the loop ends. IsLastCombinationValid() is false for a unit
    // of one element, so such a unit loses all its entries here unless it is fixed or holds family
    // 11.
    while (!IsFixed() && GetCombinedCount() > 0 && CountFamily(11) == 0 &&
           !IsLastCombinationValid())
        DeleteCombination(GetCombinedCount() - 1);
    const std::vector<std::string> entries = GetCombinationEntries();
    // One entry per two elements: 6 elements allow 3, 5 allow 2 (2.5 goes to the even 2) and 7
    // allow 4. A list within this limit is left as it is.
    int32_t budget = RoundHalfEven(Count() / 2.0);
    if (static_cast<int32_t>(entries.size()) <= budget) return;
    std::vector<bool> kept(entries.size(), false);
    std::vector<size_t> order;
    int32_t leadersLeft = CountFamily(0);
    // Three passes share the budget in order of priority. This one keeps entries with family 0 in
    // their definition, at most as many as there are such elements.
    for (size_t i = 0; i < entries.size() && budget > 0 && leadersLeft > 0; ++i) {
        const TUnitDef* def = combiDefAt(ParseCombination(entries[i]).DefUID);
        if (def && def->HasFamily(0)) {
            kept[i] = true;
            order.push_back(i);
            --budget;
            --leadersLeft;
        }
    }
    // Next come entries that still list an element present in the unit; one is enough.
    for (size_t i = 0; i < entries.size() && budget > 0; ++i) {
        if (kept[i]) continue;
        for (int32_t uid : combiUIDs(ParseCombination(entries[i]).Elements))
            if (GetByUID(uid, true)) {
                kept[i] = true;
                order.push_back(i);
                --budget;
                break;
            }
    }
    // What is left of the budget goes to entries with a known definition without family 0. All
    // others are lost.
    for (size_t i = 0; i < entries.size() && budget > 0; ++i) {
        if (kept[i]) continue;
        const TUnitDef* def = combiDefAt(ParseCombination(entries[i]).DefUID);
        if (def && !def->HasFamily(0)) {
            kept[i] = true;
            order.push_back(i);
            --budget;
        }
    }
    std::string rebuilt;
    // Entries are written in the order they were kept, not in their old order, so a different
    // entry may now be the last and thus the next to be split.
    for (size_t i : order) {
        const std::string elements = ParseCombination(entries[i]).Elements;
        // The empty test is needed because a search for an empty text always succeeds and would
        // drop each entry without elements.
        if (!elements.empty() && rebuilt.find(elements) != std::string::npos) continue;
        rebuilt += entries[i] + "&";
    }
    CombiList = rebuilt;
    ResetCaches();
}

// Moves surplus leaders into units of their own until one is left or no more can be moved, then
// repairs the names. The result is always true, even after a logged exception, so it says nothing
// about whether anything changed.
bool TUnit::CheckLeaderConsistency() {
    const char* pass = "CheckLeaderConsistency";
    try {
        TGroup* group = GetGroup();
        // The first round spares leaders whose single-model unit appears in an entry, since a
        // merge brought them in. The second round moves those too if there is still more than one.
        for (int32_t round = 0; round < 2; ++round) {
            pass = round == 0 ? "Multiple Unreferenced Leaders Check" : "Multiple Leaders Check";
            bool moved = true;
            while (moved && group && CountLeaders() > 1) {
                moved = false;
                for (int32_t i = Count() - 1; i >= 0; --i) {
                    TSubUnit* leader = Get(i);
                    if (!leader->IsLeader()) continue;
                    const TUnitDef* single = UnitDefs().FindSingleModelUnit(leader->ModelUID);
                    // A leader whose single-model unit is this unit's own type belongs here and
                    // stays.
                    if (!single || single->UID == UnitType) continue;
                    if (round == 0) {
                        bool referenced = false;
                        for (const std::string& s : GetCombinationEntries())
                            if (ParseCombination(s).DefUID == single->UID) referenced = true;
                        if (referenced) continue;
                    }
                    const bool busy = group->LinkMergeBusy;
                    group->LinkMergeBusy = true;
                    TUnit* made = group->CreateUnit(single->UID, -2, 0, leader->GetName());
                    if (made) {
                        moveElementTo(*this, leader, *made);
                        made->ResetCaches();
                        // Set only when a unit was really made. If creation fails it stays false
                        // and the round ends instead of trying forever.
                        moved = true;
                    }
                    group->LinkMergeBusy = busy;
                    group->Update(2);
                    ResetCaches();
                    // The move has changed the element indexes, so the scan starts over from the
                    // end.
                    break;
                }
            }
        }
        pass = "CheckLeaderConsistency";
        CheckNames();
    } catch (const std::exception& e) {
        AddToLog({"TUnit.CheckLeaderConsistency", "Exception caught:", e.what(), UID, Name, pass},
                 lsError, loPadFirst, MainChannel);
    }
    return true;
}

// Sets type and names from the definitions. An empty unit is left alone, which also guarantees
// that the fallback at the end finds a first element.
void TUnit::CheckNames() {
    if (Count() == 0) return;
    if (Count() == 1) {
        TSubUnit* e = Get(0);
        const int32_t family = e->GetFamily();
        const TModel* model = e->GetModel();
        if (model && (e->IsLeader() || family == 11 || family == 12)) {
            const TUnitDef* single = UnitDefs().FindSingleModelUnit(e->ModelUID);
            // With the setting on, only leaders of rank 3 are still taken back to the names in the
            // definitions.
            if (single && (!Settings().sysNoLeaderDBRenaming || e->GetLeaderRank() == 3)) {
                UnitType = single->UID;
                // Nothing is written when both names already match. Otherwise unit and leader are
                // renamed together so that they stay a pair.
                if (e->IsLeader() && !(Name == single->Name && e->GetName() == model->Name)) {
                    Name = single->Name;
                    e->SetName(model->Name);
                }
            }
        }
        // One element cannot be a combination, so the entries go whether or not a definition was
        // found.
        CombiList.clear();
    }
    for (int32_t i = 0; i < Count(); ++i) {
        TSubUnit* e = Get(i);
        const TModel* model = e->GetModel();
        if (e->IsLeader() && model && model->CustomNames.Count() > 0 && e->GetName() != model->Name)
            e->SetName(model->Name);
    }
    // A blank name is filled from CombiName if there is one, otherwise from the first element.
    if (plat::trim(Name).empty()) Name = !CombiName.empty() ? CombiName : Get(0)->GetName();
}

int32_t TUnit::GetCmdCost() const {
    // A combined formation costs a flat amount from the settings, however many units it has
    // absorbed.
    if (IsFormationUnit() && GetCombinedCount() > 0) return Settings().ldrCommandCostCombiUnit;
    const TUnitDef* def = GetUnitDef();
    return def ? def->CmdCost : 0;
}

// ---------------------------------------------------------------------------
// Reinforcement

namespace {

std::vector<int32_t> listedUIDs(const std::string& elements) {
    std::vector<int32_t> out;
    for (const std::string& f : SplitFieldsMerged(elements, ' ')) {
        int32_t uid = -1;
        // Stricter than combiUIDs(): negative numbers are dropped as well, so the size of the
        // result counts only usable UIDs.
        if (StrToIntChecked(f, uid, -1) && uid >= 0) out.push_back(uid);
    }
    return out;
}

// The definition's models of the family as the faction fields them, each
// repeated by its count.
std::vector<int32_t> wantedModels(const TUnitDef& def, int32_t family, const TFaction* faction) {
    // With model 5 twice and model 7 once, and 5 upgraded to 9 by the faction, the result is 9, 9,
    // 7. Without a faction the models stay as defined.
    std::vector<int32_t> out;
    for (int32_t i = 0; i < def.ModelCounts.Count(); ++i) {
        const TModel* m = Models().Find(def.ModelCounts.Keys.Items(i));
        if (!m || m->Family != family) continue;
        const int32_t fielded = faction ? faction->GetUpgradedModel(*m).UID : m->UID;
        for (int32_t c = 0; c < def.ModelCounts.Values.Items(i); ++c) out.push_back(fielded);
    }
    return out;
}

// The first wanted model that the present ones leave uncovered; -1 when as
// many are present as wanted.
int32_t firstUncovered(std::vector<int32_t> wanted, const std::vector<int32_t>& present) {
    // Only the numbers count here: three present elements satisfy three wanted ones even if their
    // models differ.
    if (present.size() >= wanted.size()) return -1;
    for (const int32_t model : present) {
        auto it = std::find(wanted.begin(), wanted.end(), model);
        // Takes out one match per present element, so 9, 9, 7 with one 9 present leaves 9, 7 and
        // the answer is 9. A present model that is not wanted removes nothing.
        if (it != wanted.end()) wanted.erase(it);
    }
    return wanted.empty() ? -1 : wanted.front();
}

}  // namespace

// Compares how many elements the entries list with how many their definitions call for. It is not
// a pure query: stale UIDs are pruned first, as they would otherwise count as present.
bool TUnit::CanTakeMoreSubUnits() {
    PruneCombinationUIDs();
    const std::vector<std::string> entries = GetCombinationEntries();
    int64_t listed = 0, wanted = 0;
    // Without entries, or at the size limit, both sums stay 0 and the whole unit is measured
    // against its own definition below.
    if (!entries.empty() && Count() < Settings().subMaxNbPerUnit)
        for (const std::string& text : entries) {
            const TCombiEntry e = ParseCombination(text);
            listed += static_cast<int64_t>(listedUIDs(e.Elements).size());
            if (const TUnitDef* d = UnitDefs().At(e.DefUID)) wanted += d->GetElementCount();
        }
    if (listed < wanted) return true;
    const TUnitDef* own = GetUnitDef();
    // Elements that no entry lists belong to the unit itself. With 8 elements and 5 listed, 3
    // remain, so an own definition of 4 has room for one more.
    return own && Count() - listed < own->GetElementCount();
}

// Looks for a gap in the unit's own definition first and then in the entries from front to back.
// The result is a model UID as the faction fields it, or -1 if the family lacks nothing.
int32_t TUnit::GetMissingModel(int32_t family) {
    if (!CanTakeMoreSubUnits()) return -1;
    const TFaction* faction = GetFaction();
    const std::vector<std::string> entries = GetCombinationEntries();
    auto modelsOf = [&](const std::vector<int32_t>& uids) {
        std::vector<int32_t> out;
        for (const int32_t uid : uids)
            if (const TSubUnit* e = GetByUID(uid, true))
                if (const TModel* m = e->GetModel(); m && m->Family == family)
                    out.push_back(m->UID);
        return out;
    };
    if (const TUnitDef* own = GetUnitDef()) {
        std::vector<int32_t> present;
        for (const auto& e : subUnits_) {
            const TModel* m = e->GetModel();
            // Elements listed in an entry fill that entry's places, so they must not count towards
            // the unit's own definition.
            if (m && m->Family == family && !IsInCombination(e->UID)) present.push_back(m->UID);
        }
        const int32_t missing = firstUncovered(wantedModels(*own, family, faction), present);
        if (missing >= 0) return missing;
    }
    for (const std::string& text : entries) {
        const TCombiEntry e = ParseCombination(text);
        const TUnitDef* d = UnitDefs().At(e.DefUID);
        const std::vector<int32_t> uids = listedUIDs(e.Elements);
        // An entry that lists as many elements as its definition needs is complete, whatever their
        // families.
        if (!d || static_cast<int32_t>(uids.size()) >= d->GetElementCount()) continue;
        const int32_t missing = firstUncovered(wantedModels(*d, family, faction), modelsOf(uids));
        if (missing >= 0) return missing;
    }
    return -1;
}

// Creates the model GetMissingModel() names and records it where it belongs. Returns the new
// element, or null if nothing is missing or it could not be created.
TSubUnit* TUnit::AddMissingSubUnit(int32_t family) {
    const int32_t model = GetMissingModel(family);
    const TModel* m = model >= 0 ? Models().Find(model) : nullptr;
    if (!m) return nullptr;
    const TFaction* faction = GetFaction();
    // Read only after GetMissingModel(), which may have pruned and rewritten the list; an earlier
    // copy could bring back removed UIDs.
    const std::vector<std::string> entries = GetCombinationEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const TCombiEntry e = ParseCombination(entries[i]);
        const TUnitDef* d = UnitDefs().At(e.DefUID);
        const std::vector<int32_t> uids = listedUIDs(e.Elements);
        if (!d || static_cast<int32_t>(uids.size()) >= d->GetElementCount()) continue;
        const std::vector<int32_t> wanted = wantedModels(*d, family, faction);
        int32_t have = 0;
        for (const int32_t uid : uids)
            if (const TSubUnit* s = GetByUID(uid, true); s && s->GetModel() == m) ++have;
        // The entry needs the model only if its definition asks for more of it than are present: 2
        // wanted and 1 present passes, 2 and 2 goes on to the next entry.
        if (std::count(wanted.begin(), wanted.end(), model) <= have) continue;
        TSubUnit* made = CreateSubUnits(model, 1, 100, 100, m->Name);
        if (!made) return nullptr;
        // The new UID joins the entry so that a later split takes the element along. With an empty
        // list the text starts with a blank, which SetCombination() trims.
        SetCombination(static_cast<int32_t>(i), e.Name,
                       e.Elements + " " + std::to_string(made->UID), e.Title);
        return made;
    }
    // No entry needs the model, so it fills the unit's own definition and is listed nowhere.
    return CreateSubUnits(model, 1, 100, 100, m->Name);
}
