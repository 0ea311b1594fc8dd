/*
 * Loads ability definitions from a folder into one process-wide list and answers questions about
 * them: whom an ability acts on, and whether a value or region passes its filters. CreateAbiDefs
 * builds the list, readAbility fills a definition from its file, and the sort by UID that follows
 * lets Get use a UID as a list position. That works only while the UIDs run from 0 without gaps or
 * duplicates. The family table is separate: it is cleared before the load, and SetFamily writes
 * its entries.
 */
#include "gamedb/UAbilityDef.h"

#include <memory>

#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "platform/Text.h"
#include "world/UArea.h"

// ---------------------------------------------------------------------------
// TAbiDef

TAbiDef::TAbiDef() {
    UID = -1;
    Kind = -1;
    Name = "InvalidString";
}

// Text other than these three words, misspellings included, gives apSelf without a log entry.
int32_t TAbiDef::ApplianceFromText(const std::string& text) {
    if (plat::sameText(text, "UNIT")) return apUnit;
    if (plat::sameText(text, "GROUP")) return apGroup;
    if (plat::sameText(text, "LEADER")) return apLeader;
    return apSelf;
}

// An empty list accepts every value, and so does -999 anywhere in the list: {4, -999} accepts 7,
// {4, 5} does not. The filters on the other three lists give -999 no special meaning.
bool TAbiDef::MatchesListParam0(int32_t value) const {
    const TIntList& list = ListParams[0];
    if (list.Empty()) return true;
    for (int32_t v : list)
        if (v == -999 || v == value) return true;
    return false;
}

bool TAbiDef::MatchesListParam1(int32_t value) const {
    return ListParams[1].Empty() || ListParams[1].Contains(value);
}
bool TAbiDef::MatchesListParam2(int32_t value) const {
    return ListParams[2].Empty() || ListParams[2].Contains(value);
}
bool TAbiDef::MatchesListParam3(int32_t value) const {
    return ListParams[3].Empty() || ListParams[3].Contains(value);
}

// A definition whose file has no Area holds AbiAreaUnset and so passes in every region. Only other
// values are looked up in the area list.
bool TAbiDef::MatchesArea(int32_t regionUID) const {
    int32_t area = Params[AbiAreaParam];
    if (area == AbiAreaAnywhere || area == AbiAreaUnset) return true;
    return Areas().RegionInList(area, regionUID);
}

// The kind can override the stored Appliance, so callers should ask here instead of reading the
// field. For kind 19 the parameters are tried in the order 2, 4, 5 and the first equal to 1
// decides: with Params[2] and Params[5] both 1 the result is apAllTheaterIfCIC. With none of them
// 1, the stored value stands.
int32_t TAbiDef::GetAppliance() const {
    if (Kind == 23) return apAllTheaterIfCIC;
    if (Kind == 19) {
        if (Params[2] == 1) return apAllTheaterIfCIC;
        if (Params[4] == 1) return apStackIfGHQ;
        if (Params[5] == 1) return apStackIfHQ;
    }
    return Appliance;
}

// Clamps the index without logging, so -3 reads Params[0] and an index past the end reads the last
// parameter.
int32_t TAbiDef::GetParam(int32_t index) const {
    if (index < 0) index = 0;
    if (index > AbiParamCount - 1) index = AbiParamCount - 1;
    return Params[static_cast<size_t>(index)];
}

void TAbiModel::Assign(const TAbiModel& source) {
    AbilityUID = source.AbilityUID;
    Definition = source.Definition;
    Level = source.Level;
    MaxUse = source.MaxUse;
    ProgRate = source.ProgRate;
}

// ---------------------------------------------------------------------------
// TAbiDefs

bool TAbiDefs::readAbility(TAbiDef& d, const TDefFile& f) const {
    int32_t kind = NoValue;
    // NoValue doubles as the failure marker, so a file that really holds that number is refused
    // too. Kind is assigned only after this test, so a refused definition keeps the constructor's
    // -1.
    if (!StrToIntChecked(f.Text("Kind"), kind, NoValue) || kind == NoValue) {
        AddToLog({"TAbiDefs.Create", "Ability type is not a numeric in file", f.Path()}, lsCritical,
                 loPadFirst, MainChannel);
        return false;
    }
    d.Kind = kind;
    d.Level = f.Int("Level", 1);
    d.ProgRate = f.Int("ProgRate", 0);
    d.MaxUse = f.Int("MaxUse", 0);
    // Kind 2 always acts on the group.
    d.Appliance = kind == 2 ? apGroup : TAbiDef::ApplianceFromText(f.Text("Appliance", "SELF"));
    d.Name = f.Text("Name");
    d.Family = f.Int("Family", 0);
    if (d.Family > AbiFamilyCount - 1) {
        AddToLog({"TAbiDefs.Create",
                  "Family number to high, set to the maximum: Ability UID/Name, Maximun:", d.UID,
                  d.Name, AbiFamilyCount - 1},
                 lsError, loPadFirst, MainChannel);
        d.Family = AbiFamilyCount - 1;
    } else if (d.Family < 0) {
        // A family is an index into the family table.
        AddToLog({"TAbiDefs.Create",
                  "Family number too low, set to the minimum: Ability UID/Name, Minimum:", d.UID,
                  d.Name, 0},
                 lsError, loPadFirst, MainChannel);
        d.Family = 0;
    }
    d.Text = f.Text("Text");
    d.ImageID = f.Text("ImageID", "NothingBitmap.bmp");
    d.Color = f.Color("Color", "255|255|255|255");

    // Set before the parameter loop so that the file can still override them: with Param7 = 5 the
    // result is 5, without the key it stays -1.
    if (kind == 0) {
        d.Params[7] = -1;
        d.Params[8] = -1;
    }
    for (int32_t n = 0; n < AbiFileParamCount; ++n) {
        const std::string key = "Param" + std::to_string(n);
        const std::string value = f.Text(key);
        if (value.empty()) continue;
        int32_t v = NoValue;
        if (!StrToIntChecked(value, v, NoValue) || v == NoValue) {
            // Keeps the entry's default rather than the no-value marker.
            f.LogBadValue(key);
            continue;
        }
        d.Params[static_cast<size_t>(n)] = v;
    }
    for (int32_t n = 0; n < AbiFileStrParamCount; ++n) {
        std::string s = plat::trim(f.Text("StrParam" + std::to_string(n)));
        if (!s.empty()) d.StrParams[static_cast<size_t>(n)] = s;
        std::string list = f.Text("ListParams" + std::to_string(n));
        if (!list.empty()) d.ListParams[static_cast<size_t>(n)].ReadFrmStr(list, true);
    }
    // These two have keys of their own and are written after the numbered parameters, so a missing
    // key also resets the entry to 0 or AbiAreaUnset.
    d.Params[AbiEffectivityParam] = f.Has("Effectivity") ? f.Int("Effectivity", 0) : 0;
    d.Params[AbiAreaParam] = f.Has("Area") ? f.Int("Area", AbiAreaAnywhere) : AbiAreaUnset;
    return true;
}

TAbiDefs::TAbiDefs(const std::string& folder) : TDefList(Rules) {
    ClearFamilies();
    ScanFolder(folder, [this](TAbiDef& d, const TDefFile& f) { return readAbility(d, f); });
    LogSummary();
    // Get depends on this order, because it takes the UID as the position.
    SortByUID();
}

TAbiDef* TAbiDefs::Get(int32_t uid) const {
    if (uid > Count() - 1) {
        AddToLog({"TAbiDefs.Get", "Ability UID", uid, "too high"}, lsCritical, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    if (uid < 0) {
        AddToLog({"TAbiDefs.Get", "Ability UID", uid, "too low"}, lsCritical, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    TAbiDef* d = At(uid);
    // Catches gaps in the numbering. With UIDs 0, 1 and 3, Get(2) lands on the definition of UID 3
    // and returns nullptr, while Get(3) is already refused above as too high.
    if (d->UID != uid) {
        AddToLog({"TAbiDefs.Get",
                  "Data container for abilities definitions has some discrepancies, for UID", uid},
                 lsCritical, loPadFirst, MainChannel);
        return nullptr;
    }
    return d;
}

TAbiSubU* TAbiDefs::GetFamily(int32_t index) const {
    if (index < 0 || index > AbiFamilyCount - 1) {
        AddToLog({"TAbiDefs.GetFamily", "Family Index", index, index < 0 ? "too low" : "too high"},
                 lsCritical, loPadFirst, MainChannel);
        return nullptr;
    }
    return Families[static_cast<size_t>(index)];
}

// An index outside the table is logged and changes nothing. The holder is stored as a plain
// pointer, replacing the previous one without freeing it.
void TAbiDefs::SetFamily(int32_t index, TAbiSubU* holder) {
    if (index < 0 || index > AbiFamilyCount - 1) {
        AddToLog({"TAbiDefs.SetFamily", "Family Index", index, index < 0 ? "too low" : "too high"},
                 lsCritical, loPadFirst, MainChannel);
        return;
    }
    Families[static_cast<size_t>(index)] = holder;
}

// ---------------------------------------------------------------------------
// The process-wide list

namespace {

std::unique_ptr<TAbiDefs>& abiSlot() {
    return GameDB().AbiDefs;
}

}  // namespace

// Creates a list without reading a folder when none exists yet, so the reference is valid even
// before CreateAbiDefs has run.
TAbiDefs& AbiDefs() {
    auto& slot = abiSlot();
    if (!slot) slot = std::make_unique<TAbiDefs>();
    return *slot;
}

TAbiDefs& CreateAbiDefs(const std::string& folder) {
    auto& slot = abiSlot();
    // The old list is destroyed before the new one is read, so references from AbiDefs and
    // pointers from Get must not be kept across this call.
    slot.reset();
    slot = std::make_unique<TAbiDefs>(folder);
    return *slot;
}
