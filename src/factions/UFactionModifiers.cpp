// The faction modifier table: the sums of the active modifier sets, by
// modifier and scope, and the sources that switch sets on and off (the head
// ruler's attribute levels, the attribute overrides, the ruler's own sets).
#include <algorithm>

#include "factions/UFaction.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URulerDef.h"
#include "settings/USettings.h"

namespace {

// The table is stored sparsely: facModRow_ gives each modifier a row number or -1, and facMods_
// holds only the rows in use, 201 values each, end to end. Row number 2 thus starts at 402.
// Changing either size affects every index computed here.
constexpr int32_t Rows = 269;
constexpr int32_t Columns = 201;  // scopes 0..200; "no scope" reads 199
// The attributes walked when a ruler's sets are added or removed. Both directions use this one
// array, so a code added here also needs a case in rulerLevel, or its level reads as 0.
constexpr int32_t AttribCodes[12] = {120, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110};

int32_t rulerLevel(const TRulerDef& r, int32_t code) {
    switch (code) {
        case 120:
            return r.FactionOrganization;
        case 10:
            return r.TechnologicalApproach;
        case 20:
            return r.TradeAttitude;
        case 30:
            return r.GovernmentType;
        case 40:
            return r.SocialOverture;
        case 50:
            return r.ReligiousAttitude;
        case 60:
            return r.EconomicModel;
        case 70:
            return r.MilitarySystem;
        case 80:
            return r.PowerProjection;
        case 90:
            return r.EducationLevel;
        case 100:
            return r.Nationalidentity;
        case 110:
            return r.Bureaucracy;
        default:
            return 0;
    }
}

// The modifier sets tied to one level of an attribute. The pointer leads into the game database
// and is null when the table or that level is not defined, which callers take as nothing to add or
// remove.
const TIntList* attribSets(const TGameSim* /*game*/, int32_t code, int32_t level) {
    if (!GameDB().FacAttribDefs) return nullptr;
    const TFacAttribDef* def = GameDB().FacAttribDefs->GetByKindAndSubType(code, level);
    return def ? &def->Modifiers : nullptr;
}

const TFacAttribsOverride* overrideOf(const TGameSim* /*game*/, int32_t uid) {
    return GameDB().FacAttribsOverrides ? GameDB().FacAttribsOverrides->At(uid) : nullptr;
}

}  // namespace

// Reads one sum; a modifier or scope outside the table gives 0. Scope -1 and scope 199 read the
// same column.
int32_t TFaction::FM_GetFacModValue(int32_t modifier, int32_t scope) const {
    if (modifier < 0 || modifier >= Rows || scope < -1 || scope >= Columns) return 0;
    const int32_t column = scope == -1 ? 199 : scope;
    // A modifier that some set gave with scopes is being asked for without one, which is reported
    // only in full debug and does not change the result.
    if (column == 199 && facModScoped_[static_cast<size_t>(modifier)] && Settings().FullDebug)
        AddToLog({"TFaction.FM_GetFacModValue", "The Faction Modifier", modifier,
                  "should not have a scope defined in the DB."},
                 lsError, loPadFirst, MainChannel);
    // Before the first row is made or the sums are first worked out the index is still empty, so
    // everything reads as 0.
    if (static_cast<size_t>(modifier) >= facModRow_.size()) return 0;
    const int32_t at = facModRow_[static_cast<size_t>(modifier)];
    return at < 0 ? 0 : facMods_[static_cast<size_t>(at) * Columns + static_cast<size_t>(column)];
}

// Overwrites a single column. The value lasts only until RecalcFactionModifiers, which rebuilds
// the table from FacModifiers alone.
void TFaction::FM_SetFacModValue(int32_t modifier, int32_t scope, int32_t value) {
    if (modifier < 0 || modifier >= Rows || scope < -1 || scope >= Columns) return;
    // Writing 0 to a modifier without a row makes none, since a missing row already reads as 0.
    if (int32_t* row = facModRow(modifier, value != 0)) row[scope == -1 ? 199 : scope] = value;
}

// Finds the row of a modifier, or appends a zeroed one if make is set. The caller must have
// checked the range. The pointer is good only until another row is made, because growing facMods_
// can move its contents.
int32_t* TFaction::facModRow(int32_t modifier, bool make) {
    if (facModRow_.size() != static_cast<size_t>(Rows)) facModRow_.assign(Rows, -1);
    int32_t& at = facModRow_[static_cast<size_t>(modifier)];
    if (at < 0) {
        if (!make) return nullptr;
        // The size is always a whole number of rows, so this is the next free row number: 402
        // values held means rows 0 and 1 exist and the new one is 2.
        at = static_cast<int32_t>(facMods_.size() / Columns);
        facMods_.resize(facMods_.size() + Columns, 0);
    }
    return &facMods_[static_cast<size_t>(at) * Columns];
}

// A set is held at most once, so adding it again changes nothing. Passing recompute as false lets
// a caller change many sets and rebuild the table once at the end; until then the sums are out of
// date.
void TFaction::AddFacModifier(int32_t setUID, bool recompute) {
    if (FacModifiers.IndexOf(setUID) >= 0) return;
    FacModifiers.Add(setUID);
    if (recompute) RecalcFactionModifiers();
}

void TFaction::RemFacModifier(int32_t setUID, bool recompute) {
    if (!FacModifiers.Remove(setUID)) return;
    if (recompute) RecalcFactionModifiers();
}

// Throws away all sums and adds up the held sets again, so removing a set needs no subtraction,
// which could not undo a saturated sum.
void TFaction::RecalcFactionModifiers() {
    facMods_.clear();
    facModRow_.assign(Rows, -1);
    for (int32_t uid : FacModifiers.Values()) calcFactionModifiers(uid);
}

// Adds one set to the table. A missing set or a bad entry is logged and passed over, and the
// remaining entries still count.
void TFaction::calcFactionModifiers(int32_t setUID) {
    const char* where = "TFaction.CalcFactionModifiers";
    const TFactionMod* set = GameDB().FactionMods ? GameDB().FactionMods->At(setUID) : nullptr;
    if (!set) {
        // The UID comes from the faction block or a script.
        AddToLog({where, "Faction Modifier set not found, UID:", setUID, "Faction:", GetName()},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    for (int32_t i = 0; i < set->Modifiers.Count(); ++i) {
        const int32_t u = set->Modifiers.Keys.Items(i);
        const int32_t v = set->Modifiers.Values.Items(i);
        // Checked here because facModRow indexes by modifier without a check of its own.
        if (u < 0 || u >= Rows) {
            AddToLog({where, "in FM Set", set->Name, "the", i,
                      "th Faction Modifier has an UID outside the table, in Mod", set->Name, u},
                     lsError, loPadFirst, MainChannel);
            continue;
        }
        if (u == 0)
            AddToLog({where, "in FM Set", set->Name, "the", i,
                      "th Faction Modifier has an UID 0, should not be used (used to track "
                      "unconverted alias), in Mod",
                      set->Name},
                     lsError, loPadFirst, MainChannel);
        // Skipped before the row is fetched, so that entries of value 0 take up no row.
        if (v == 0) continue;
        int32_t* row = facModRow(u, true);
        if (set->Scope.Count() > 0) {
            for (int32_t s : set->Scope.Values()) {
                // Only the bad scope is passed over; the set's other scopes still receive the
                // value.
                if (s < 0 || s >= Columns) {
                    AddToLog({where, "in FM Set", set->Name, "scope outside the table:", s},
                             lsError, loPadFirst, MainChannel);
                    continue;
                }
                row[s] = SaturatingAdd(row[s], v);
            }
            // Remembered for the debug check in FM_GetFacModValue.
            facModScoped_[static_cast<size_t>(u)] = true;
        } else {
            row[0] = SaturatingAdd(row[0], v);
            std::fill(row + 1, row + Columns, row[0]);
        }
    }
}

// Settles the level of each attribute, from the ruler or from an override, adds the sets of that
// level and records it in Attributes. The table is not rebuilt here, so the caller must run
// RecalcFactionModifiers afterwards.
void TFaction::FM_AddFactionModifiersFromRuler(const TRulerDef* ruler, const TRulerDef* oldRuler,
                                               bool removeOld) {
    if (removeOld) {
        if (oldRuler)
            FM_RemFactionModifiersFromRuler(oldRuler);
        else
            AddToLog({"TFaction.FM_AddFactionModifiersFromRuler",
                      " Cannot remove the FMGs from the old ruler, because it is not assigned"},
                     lsError, loPadFirst, MainChannel);
    }
    // Comes after the removal, so a call without a new ruler can still take out the old one's
    // sets.
    if (!ruler) return;
    int32_t inForce = 0;
    for (int32_t code : AttribCodes) {
        int32_t level = rulerLevel(*ruler, code);
        const TFacAttribsOverride* chosen = nullptr;
        for (int32_t uid : FAOverrides.Values()) {
            const TFacAttribsOverride* o = overrideOf(Game, uid);
            // No break: if several overrides have the same kind, the last one in the list is
            // chosen.
            if (o && o->Kind == code) chosen = o;
        }
        // An override wins only over a ruler whose administration is below its priority: with
        // priority 5, a ruler at 4 is overridden and one at 5 keeps his own level.
        if (chosen && ruler->Administration < chosen->Priority) {
            level = chosen->Value;
            ++inForce;
        }
        if (const TIntList* sets = attribSets(Game, code, level))
            for (int32_t set : sets->Values()) AddFacModifier(set, false);
        // Code 120 is stored as the kind; the others become an index from 1 to 11, such as 10 to 1
        // and 110 to 11.
        if (code == 120)
            Attributes.SetKind(level);
        else
            Attributes.SetAttribute(code / 10, level);
    }
    AddToLog({"Faction Modifiers added from FAs of", GetName(), ruler->Name}, lsInfo, loPadFirst,
             HostChannel);
    if (inForce > 0)
        AddToLog({"Faction Attribute Overrides active:", inForce}, lsInfo, loPadFirst, HostChannel);
}

// Works from the ruler's own levels and ignores overrides, whose sets FM_RemFacModsFromFAO takes
// out. Sets that are not held, for instance because an override replaced them, are simply passed
// over. The sums stay as they were until the caller rebuilds them.
void TFaction::FM_RemFactionModifiersFromRuler(const TRulerDef* ruler) {
    if (!ruler) {
        AddToLog({"TFaction.FM_RemFactionModifiersFromRuler",
                  " Cannot remove the FMGs from this ruler, because it does not exist"},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    for (int32_t code : AttribCodes)
        if (const TIntList* sets = attribSets(Game, code, rulerLevel(*ruler, code)))
            for (int32_t set : sets->Values()) RemFacModifier(set, false);
    AddToLog({"Faction Modifiers removed from FAs of", GetName(), ruler->Name}, lsInfo, loPadFirst,
             HostChannel);
}

// Covers every override held, whether or not it was in force. It reads FAOverrides, so it must run
// before an override is dropped from that list.
void TFaction::FM_RemFacModsFromFAO() {
    AddToLog({"Removing Faction Modifiers from Faction Attributes Override", GetName()}, lsInfo,
             loPadFirst, HostChannel);
    for (int32_t uid : FAOverrides.Values()) {
        const TFacAttribsOverride* o = overrideOf(Game, uid);
        if (!o) continue;
        if (const TIntList* sets = attribSets(Game, o->Kind, o->Value))
            for (int32_t set : sets->Values()) RemFacModifier(set, false);
        AddToLog({"Faction Modifiers removed from FAO:", GetName(), o->Name}, lsInfo, loPadFirst,
                 HostChannel);
    }
}

namespace {

// The head ruler's definition; none (logged) without a head of state.
const TRulerDef* headRuler(const TFaction& f, const char* where) {
    const TRulerItem* head = f.Rulers.Count() > 0 ? f.Rulers.Get(0) : nullptr;
    const TRulerDef* def = head ? head->GetDefinition() : nullptr;
    if (!def)
        AddToLog({f.GetName(), where, "No ruler: the Faction Attribute Overrides wait for one."},
                 lsError, loPadFirst, HostChannel);
    return def;
}

}  // namespace

// Refuses an override already held or unknown to the database before anything is touched.
void TFaction::SetFAOverride(int32_t uid) {
    if (FAOverrides.IndexOf(uid) >= 0) {
        AddToLog({GetName(),
                  "SetFAOverride - Cannot add the FAOID, it is already present - FAOID:", uid},
                 lsError, loPadFirst, HostChannel);
        return;
    }
    if (!overrideOf(Game, uid)) {
        AddToLog({GetName(), "SetFAOverride - No Faction Attribute Override of UID:", uid}, lsError,
                 loPadFirst, HostChannel);
        return;
    }
    AddToLog({GetName(), "SetFAOverride - Adding new Faction Attribute Override - UID:", uid},
             lsInfo, loPadFirst, HostChannel);
    const TRulerDef* ruler = headRuler(*this, "SetFAOverride -");
    if (!ruler) return;
    // Everything from the ruler and the overrides is taken out first, because the new entry can
    // change which of them sets an attribute; the call after the addition then decides all
    // attributes afresh.
    FM_RemFactionModifiersFromRuler(ruler);
    FM_RemFacModsFromFAO();
    FAOverrides.Add(uid);
    FM_AddFactionModifiersFromRuler(ruler, nullptr, false);
    // The steps above changed only the list of sets; this single rebuild brings the sums into
    // line.
    RecalcFactionModifiers();
    AddToLog({GetName(), "SetFAOverride - Finished Updating FMGs coming from FAs."}, lsInfo,
             loPadFirst, HostChannel);
}

// Runs the same sequence as SetFAOverride, with a removal in the middle.
void TFaction::RemFAOverride(int32_t uid) {
    if (FAOverrides.IndexOf(uid) < 0) {
        AddToLog(
            {GetName(), "RemFAOverride - Cannot remove the FAOID, it is NOT present - FAOID:", uid},
            lsError, loPadFirst, HostChannel);
        return;
    }
    AddToLog({GetName(), "RemFAOverride - Removing Faction Attribute Override - UID:", uid}, lsInfo,
             loPadFirst, HostChannel);
    const TRulerDef* ruler = headRuler(*this, "RemFAOverride -");
    if (!ruler) {
        // Without a ruler no override is applied; dropping one needs none.
        FAOverrides.Remove(uid);
        return;
    }
    FM_RemFactionModifiersFromRuler(ruler);
    FM_RemFacModsFromFAO();
    // Must follow the call above, which finds the sets to take out through this list; dropped
    // earlier, the override could leave its sets behind.
    FAOverrides.Remove(uid);
    FM_AddFactionModifiersFromRuler(ruler, nullptr, false);
    RecalcFactionModifiers();
    AddToLog({GetName(), "RemFAOverride - Finished Updating FMGs coming from FAs."}, lsInfo,
             loPadFirst, HostChannel);
}
