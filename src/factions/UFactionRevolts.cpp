// A faction raising a revolt: which unit types and which regions, the
// units spawned out of the revolt's pool, and the messages; the small
// revolt settings that scripts write and the host reads (automatic
// raising, revolter and uprising information).
//
// The kinds of a revolt by meaning: 5 primary, 10 secondary, 15 the
// host's tertiary revolt (unit types of the centre's area, the centre
// alone), 20 a tribal recruitment (the city or countryside unit in the
// centre), 1 a reinforcement without centre (the secondary revolt's bags,
// within the strength just added).
#include <algorithm>

#include "factionmods/UColonialModule.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

void revoltLog(const TLogValues& values) {
    AddToLog(values, 0, loPadFirst, HostChannel);
}

// The "|" fields of a text as integers (a field that is no number reads
// as 0), without the empty piece after a final "|".
std::vector<int32_t> intFields(const std::string& text) {
    // A field that fails to parse still takes its slot, so the fields after it keep their
    // positions: "5|x|7" gives 5, 0, 7.
    std::vector<int32_t> out;
    for (std::string_view f : SplitFieldsEach(text, '|')) {
        int32_t v = 0;
        StrToIntChecked(f, v, 0);
        out.push_back(v);
    }
    return out;
}

// Writes a "|" after every value, the last included, which intFields reads back without an extra
// entry: 3, 0, 8 becomes "3|0|8|". An empty list gives an empty text.
std::string joinFields(const std::vector<int32_t>& values) {
    std::string out;
    for (int32_t v : values) out += std::to_string(v) + "|";
    return out;
}

// Returns null for a negative uid or one without a definition, and logs both cases; callers then
// leave that unit type out and carry on. The text in what names the setting the uid came from.
const TUnitDef* checkedUnitDef(int32_t uid, const TFaction& f, const char* what) {
    const TUnitDef* d = uid >= 0 ? UnitDefs().At(uid) : nullptr;
    if (!d)
        AddToLog({"TFaction.TriggerAdvRevolt", what, "is not a unit type:", uid, f.GetName()}, 2,
                 loPadFirst, MainChannel);
    return d;
}

}  // namespace

// ---------------------------------------------------------------------------
// Automatic raising table (texts 3, 4 and 5)

namespace {

// The three parallel lists of the table: unit definitions, their maximum
// numbers and dismissal percentages (the last two padded to the first).
struct TAutoRaiseTable {
    std::vector<int32_t> defs, maxes, dismiss;

    explicit TAutoRaiseTable(const TFaction& f)
        : defs(intFields(f.GetText(3))),
          maxes(intFields(f.GetText(4))),
          dismiss(intFields(f.GetText(5))) {
        // An entry is the same index in all three lists, so they must stay equally long. Resizing
        // fills missing values with 0 and drops surplus ones: defs "7|9|" with maxes "3|" gives 9
        // a maximum of 0.
        maxes.resize(defs.size(), 0);
        dismiss.resize(defs.size(), 0);
    }
    // The entry's index, or -1.
    int32_t find(int32_t unitDef) const {
        const auto at = std::find(defs.begin(), defs.end(), unitDef);
        return at == defs.end() ? -1 : static_cast<int32_t>(at - defs.begin());
    }
    // Writes all three texts together, because updating one alone would shift its values against
    // the unit definitions of the others.
    void save(TFaction& f) const {
        f.SetText(3, joinFields(defs));
        f.SetText(4, joinFields(maxes));
        f.SetText(5, joinFields(dismiss));
    }
};

}  // namespace

// Overwrites both values of an existing entry or appends a new one at the end, so a unit
// definition is not entered twice through this path.
void TFaction::SetAutoRaise(int32_t unitDef, int32_t maxNumber, int32_t dismissPercent) {
    TAutoRaiseTable t(*this);
    const int32_t i = t.find(unitDef);
    if (i < 0) {
        t.defs.push_back(unitDef);
        t.maxes.push_back(maxNumber);
        t.dismiss.push_back(dismissPercent);
    } else {
        t.maxes[static_cast<size_t>(i)] = maxNumber;
        t.dismiss[static_cast<size_t>(i)] = dismissPercent;
    }
    t.save(*this);
}

// Adds the deltas to an existing entry. For a unit definition without one, the deltas themselves
// become the starting values by way of SetAutoRaise, which loads and saves its own copy of the
// table.
void TFaction::ChangeAutoRaise(int32_t unitDef, int32_t deltaMax, int32_t deltaDismiss) {
    TAutoRaiseTable t(*this);
    const int32_t found = t.find(unitDef);
    if (found < 0) {
        SetAutoRaise(unitDef, deltaMax, deltaDismiss);
        return;
    }
    const size_t i = static_cast<size_t>(found);
    t.maxes[i] = SaturatingAdd(t.maxes[i], deltaMax);
    t.dismiss[i] = SaturatingAdd(t.dismiss[i], deltaDismiss);
    // A maximum of exactly 0 keeps the entry; only a negative one removes it. With a maximum of 3,
    // a delta of -3 leaves the entry at 0 and a delta of -4 erases it from all three lists.
    if (t.maxes[i] < 0) {
        t.defs.erase(t.defs.begin() + static_cast<std::ptrdiff_t>(i));
        t.maxes.erase(t.maxes.begin() + static_cast<std::ptrdiff_t>(i));
        t.dismiss.erase(t.dismiss.begin() + static_cast<std::ptrdiff_t>(i));
    }
    t.save(*this);
}

// Reads the raw texts without the padding of TAutoRaiseTable, hence the bounds check on maxes. The
// first matching entry counts, and 0 stands both for a stored 0 and for no entry.
int32_t TFaction::GetAutoRaiseMax(int32_t unitDef) const {
    const std::vector<int32_t> defs = intFields(GetText(3)), maxes = intFields(GetText(4));
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i] == unitDef) return i < maxes.size() ? maxes[i] : 0;
    return 0;
}

// Works like GetAutoRaiseMax, but on text 5: a dismissal list shorter than the definitions yields
// 0 for the entries it lacks.
int32_t TFaction::GetAutoRaiseDismiss(int32_t unitDef) const {
    const std::vector<int32_t> defs = intFields(GetText(3)), dismiss = intFields(GetText(5));
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i] == unitDef) return i < dismiss.size() ? dismiss[i] : 0;
    return 0;
}

// ---------------------------------------------------------------------------
// Revolter (text 23) and uprising (text 49) information

void TFaction::SetRevoltersInfos(int32_t revolterUID, int32_t cityRaiseChance,
                                 int32_t convertChance, int32_t dismissChance) {
    // The stored order differs from the parameter order: dismissChance is field 2 and
    // convertChance field 3. GetRevoltersInfos reads them in this same order, so the two must
    // change together.
    SetText(23, std::to_string(revolterUID) + "|" + std::to_string(cityRaiseChance) + "|" +
                    std::to_string(dismissChance) + "|" + std::to_string(convertChance));
}

void TFaction::GetRevoltersInfos(int32_t& revolterUID, int32_t& cityRaiseChance,
                                 int32_t& convertChance, int32_t& dismissChance) const {
    // The outputs are set before the text is looked at, so a blank text reports -1 as the revolter
    // and 0 for the chances. In a text that is only short, the missing fields read as 0.
    revolterUID = -1;
    cityRaiseChance = convertChance = dismissChance = 0;
    if (plat::trim(GetText(23)).empty()) return;
    const std::vector<int32_t> f = intFields(GetText(23));
    auto field = [&](size_t i) { return i < f.size() ? f[i] : 0; };
    revolterUID = field(0);
    cityRaiseChance = field(1);
    dismissChance = field(2);
    convertChance = field(3);
}

void TFaction::SetUprisingInfos(int32_t cityUnit, int32_t wildUnit, int32_t popPerUnit,
                                int32_t factionDef, int32_t otherUnit) {
    // Fields 0 and 1 hold cityUnit and wildUnit, fields 2 to 7 repeat otherUnit, field 8 is
    // factionDef and field 9 popPerUnit. The last two stand in the reverse of their parameter
    // order.
    std::string text = std::to_string(cityUnit) + "|" + std::to_string(wildUnit) + "|";
    for (int i = 0; i < 6; ++i) text += std::to_string(otherUnit) + "|";
    text +=
        std::to_string(factionDef) + "|" + std::to_string(popPerUnit) + "|PH1|PH2|PH3|PH4|PH5|PH6";
    SetText(49, text);
}

TFaction::TMilitiaSettings TFaction::GetMilitiaSettings() const {
    TMilitiaSettings m;
    const std::string& text = GetText(82);
    // A blank text and the literal "NULL" both mean that nothing is set, and the defaults of
    // TMilitiaSettings are returned untouched.
    if (plat::trim(text).empty() || text == "NULL") return m;
    const std::vector<int32_t> f = intFields(text);
    auto field = [&](size_t i) { return i < f.size() ? f[i] : 0; };
    m.UnitDef = f.empty() ? -1 : f[0];
    m.Bonus = field(1);
    m.Disband = field(2);
    m.Back = field(3);
    return m;
}

// Rebuilds the index from nothing, so it reflects Regions at the time of the call and has to be
// run again after Regions changes. Regions whose ColonialArea is -1 are left out.
void TFaction::BuildColonialRegionIndex() {
    ColonialRegions.Clear();
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegionDef* d = RegionDefs().At(Regions.Get(i)->UID);
        if (d && d->ColonialArea != -1) ColonialRegions.Add(d->UID);
    }
}

// ---------------------------------------------------------------------------
// Revolt regions

void TFaction::GetRevoltRegions(int32_t centre, int32_t maxDistance, TDoubleList& out) {
    // Cleared before the centre is checked, so an invalid centre leaves an empty list and not the
    // results of an earlier call.
    out.Clear();
    TIntList near;
    if (centre < 0 || !RegionDefs().At(centre)) return;
    RegionDefs().GetRegionsList(centre, near, std::max(0, maxDistance), true, nullptr);
    for (int32_t r : near) {
        // Only regions in which this faction has a record with a loyalty other than 0 are
        // returned, as pairs of region and loyalty; the loyalty later serves as the drawing
        // weight.
        const TRegion* rec = Regions.Find(r);
        if (!rec) continue;
        const int32_t loyalty = rec->GetLoyalty();
        if (loyalty != 0) out.Add(r, loyalty);
    }
}

// ---------------------------------------------------------------------------
// Triggering

bool TFaction::TriggerAdvRevolt(TAdvRevolts& record, int32_t centre, int32_t kind,
                                int32_t reinforcement) {
    // Raised after each stage, 10 for the budget, 20 for the unit types, 30 for the regions and 40
    // for the spawning, so that it tells how far the call got.
    int step = 0;
    return Guarded("TFaction.TriggerAdvRevolt", step, false, [&]() {
        TGameSim* game = Game ? Game : (Owner ? Owner->Owner : nullptr);
        TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
        const TSettings& s = Settings();
        // From here on, centre >= 0 implies that table exists and holds that region. The later
        // calls of table->Get(centre) and table->GetCity(centre) rely on this.
        if (centre >= 0 && (!table || centre >= table->Count())) centre = -1;
        // Read before Active is changed below; otherwise the log could not tell a new revolt from
        // one already underway.
        const bool wasActive = record.Active;
        // Only kinds 5 and 10 start a revolt. The other kinds leave Active as it was, and nothing
        // here switches it off.
        record.Active = record.Active || kind == 5 || kind == 10;
        if (kind == 5 || kind == 10) record.Regenerated = 0;
        // 1. The budget.
        int64_t budget = 0;
        if (kind == 5) {
            record.CurrentStrength = record.RevoltStrength;
            budget = record.RevoltStrength;
            revoltLog({"Triggering a primary revolt", "HitPool", budget, "Revolt Center", centre});
        } else if (kind == 10) {
            record.CurrentStrength = SaturatingAdd(record.CurrentStrength, record.RegenAmount);
            budget = static_cast<int64_t>(record.CurrentStrength) + record.RegenAmount;
            revoltLog(
                {"Triggering a secondary revolt", "HitPool", budget, "Revolt Center", centre});
        } else if (kind == 1) {
            // A negative reinforcement counts as 0, and the spawning loop then does not run.
            budget = std::max(0, reinforcement);
            revoltLog({"Triggering a revolt reinforcement", "HitPool", budget});
        } else {
            // With a centre, the amount grows with its population in thousands, counting at least
            // one thousand: 2500 people and a RegenAmount of 40 give 2.5 * 40 = 100, while 300
            // people give 40.
            budget = record.RegenAmount;
            if (centre >= 0)
                budget = RandomRound(std::max(1000, table->Get(centre)->GetPopulation()) / 1000.0 *
                                     record.RegenAmount);
            revoltLog({"Triggering a recruit or tertiary revolt", "HitPool", budget});
        }
        revoltLog({wasActive ? "Revolt was already underway" : "Revolt is starting up."});
        step = 10;
        // 2. The unit types.
        TRandomBag units;
        if (kind == 20 && centre >= 0) {
            const bool city = table->GetCity(centre) != nullptr;
            // A city region whose CityUp is -1 falls through to CountryUp. A CityUp that is set
            // but unknown does not: the bag stays empty and the call returns false.
            if (city && record.CityUp != -1) {
                if (checkedUnitDef(record.CityUp, *this, "CityUp"))
                    units.Add(record.CityUp, 255, false);
            } else if (record.CountryUp != -1) {
                if (checkedUnitDef(record.CountryUp, *this, "CountryUp"))
                    units.Add(record.CountryUp, 255, false);
            }
        } else if (kind == 20) {
            // Without a centre the whole pool is offered at its stored weights; units already in
            // the field are not subtracted, unlike in the branch below.
            for (int32_t i = 0; i < record.ForcePool.Count(); ++i)
                if (checkedUnitDef(record.ForcePool.Keys.Items(i), *this, "ForcePool"))
                    units.Add(record.ForcePool.Keys.Items(i), record.ForcePool.Values.Items(i),
                              false);
        } else {
            for (int32_t i = 0; i < record.ForcePool.Count(); ++i) {
                const int32_t uid = record.ForcePool.Keys.Items(i);
                const TUnitDef* d = checkedUnitDef(uid, *this, "ForcePool");
                if (!d) continue;
                // The area limits a unit type only when there is a centre; a type with Area -1 may
                // rise anywhere.
                if (centre >= 0 && d->Area != -1) {
                    const TArea* a = Areas().At(d->Area);
                    if (!a || a->IndexOf(centre) < 0) continue;
                }
                // Counts the units of this type in all groups of the faction, since the pool value
                // is a ceiling and not a number per revolt. A value of 5 with 2 units standing
                // gives weight 3, and with 5 standing the type is left out.
                int32_t have = 0;
                for (int32_t g = 0; g < GroupCount(); ++g) {
                    const TGroup* group = GetGroup(g);
                    for (int32_t k = 0; k < group->Count(); ++k)
                        if (group->Get(k) && group->Get(k)->GetUnitDef() == d) ++have;
                }
                const int32_t weight = record.ForcePool.Values.Items(i) - have;
                if (weight <= 0) continue;
                revoltLog({"Adding in pool", d->Name, "Number", weight});
                units.Add(uid, weight, false);
            }
        }
        // Ends the call before a region is chosen or a unit is made. What the budget stage wrote
        // to the record remains.
        if (units.Count() == 0) return false;
        step = 20;
        // 3. The regions.
        TRandomBag regions;
        // The centre alone can be drawn. If the faction has no record there, the bag stays empty
        // and no unit is spawned.
        if ((kind == 15 || kind == 20) && centre >= 0) {
            const TRegion* rec = Regions.Find(centre);
            if (rec) regions.Add(centre, rec->GetLoyalty(), false);
        } else if ((kind == 5 || kind == 10 || kind == 1) && centre < 0 &&
                   record.Locations.Count() > 0) {
            // The locations are fixed by the record and carry their own weights, so loyalty plays
            // no part here. An entry outside the region table is logged and skipped, and the rest
            // still count.
            for (int32_t i = 0; i < record.Locations.Count(); ++i) {
                const int32_t r = record.Locations.Keys.Items(i);
                if (!table || r < 0 || r >= table->Count()) {
                    AddToLog({"TFaction.TriggerAdvRevolt", "Revolt location is not a region:", r,
                              GetName()},
                             2, loPadFirst, MainChannel);
                    continue;
                }
                regions.Add(r, record.Locations.Values.Items(i), false);
            }
        } else if (centre < 0) {
            // Without centre or usable locations list, every region in which the faction has
            // loyalty takes part, weighted by it. Kind 15 also passes over regions owned by an
            // enemy.
            for (int32_t i = 0; i < Regions.Count(); ++i) {
                const TRegion* rec = Regions.Get(i);
                const int32_t loyalty = rec->GetLoyalty();
                if (loyalty == 0) continue;
                if (kind == 15 && table && IsEnemy(table->GetOwner(rec->UID))) continue;
                regions.Add(rec->UID, loyalty, false);
            }
        } else {
            TDoubleList near;
            GetRevoltRegions(centre, s.popAdvRevoltMaxDistanceHeur, near);
            for (int32_t i = 0; i < near.Count(); ++i) {
                const int32_t r = near.Keys.Items(i);
                const int32_t loyalty = near.Values.Items(i);
                // Regions the faction already owns are no targets, with the centre as the one
                // exception.
                if (r != centre && table->GetOwner(r) == this) continue;
                // The centre and the regions linked to it have their loyalty multiplied by a
                // setting, the others keep it plain. With a coefficient of 3, a centre of loyalty
                // 20 weighs 60 against 20 for a distant region.
                if (r == centre)
                    regions.Add(r, static_cast<double>(loyalty) * s.popAdvRevoltCoeffForCenter,
                                true);
                else if (RegionDefs().RegionAreLinked(centre, r, false, false))
                    regions.Add(r, static_cast<double>(loyalty) * s.popAdvRevoltCoeffAdjCenter,
                                true);
                else
                    regions.Add(r, loyalty, false);
            }
        }
        step = 30;
        // 4. Spawning.
        const int32_t limit = record.RevoltStrength / 10;
        int32_t spawned = 0;
        int64_t spent = 0;
        std::vector<int32_t> toldOwners;
        bool ownTold = false;
        while (spawned < limit && budget > 0 && regions.Count() > 0 && units.Count() > 0) {
            const int32_t r = regions.Draw(true, false);
            const int32_t uid = units.Draw(true, false);
            if (r == NoValue || uid == NoValue) break;
            const TUnitDef* d = UnitDefs().At(uid);
            TRegion* rec = Regions.Fetch(r, true);
            if (!d || !rec) continue;
            TGroup* stack = nullptr;
            // The faction's own last land stack of the region: another
            // faction's stack standing there is not the revolt's to fill.
            for (int32_t g = rec->Groups.Count() - 1; g >= 0 && !stack; --g)
                if (rec->Groups.Get(g)->GetKind() == 0) stack = rec->Groups.Get(g);
            // A support-only unit may join a stack but never founds one, so without a land stack
            // this draw yields nothing.
            if (d->IsSupportOnly() && !stack) continue;
            revoltLog({"Spawning", d->Name, "in region", table->Get(r)->GetRegionDef()->Name});
            // Remembers who made the stack: if the unit fails, a stack created for it is removed
            // again, while an existing one loses only the failed unit.
            const bool madeStack = !stack;
            if (!stack) stack = CreateGroup(r, -2, forcestext::GenName, 1, 0);
            if (!stack) continue;
            TUnit* u = stack->CreateUnit(uid, -2, 0, forcestext::GenName);
            if (!u || !u->CreateSubUnitsFromDef(-1, -1, 0, -1)) {
                if (u) stack->DeleteUnit(u, false);
                if (madeStack) KillGroup(stack, true);
                continue;
            }
            stack->Update(4);
            // Counted only once the unit stands with its subunits, so failed draws do not use up
            // the limit.
            ++spawned;
            if (kind == 20) {
                // The setting is in hundredths, so 250 means 2.5 before rounding. It is applied
                // for each unit raised, not once per recruitment.
                TRegionCmn* rc = table->Get(r);
                rc->SetMilitancy(rc->Militancy + RandomRound(s.PopBhv_MilitModRevoltH / 100.0));
            }
            table->Update(r, TRegionCmns::UpdGroups);
            revoltLog({"Advanced Revolt / Tribal recruitment", "Raising",
                       GetName() + " - " + u->GetName(), "in region",
                       table->Get(r)->GetRegionDef()->Name});
            // A unit is paid for after it is made, so the last one may cost more than is left:
            // with a budget of 30 and 50 hits, spent grows by 30 and the budget becomes 0.
            const int32_t hits = u->GetTotalHits(false);
            spent += std::min<int64_t>(budget, hits);
            budget = std::max<int64_t>(0, budget - hits);
            if ((kind == 5 || kind == 10) && table) {
                TFaction* owner = table->GetOwner(r);
                if (owner && owner != this) {
                    const std::string regionName = table->Get(r)->GetRegionDef()->Name;
                    // The faction gets one message per call, naming the first region in which it
                    // rose against another owner.
                    if (!ownTold) {
                        ownTold = true;
                        Events.MakeTextEvent("strCommonRevoltOwn", r, 4, regionName,
                                             owner->GetName(), "", "");
                    }
                    // Each owner is told once per call, about the first of his regions hit,
                    // however many units follow.
                    if (std::find(toldOwners.begin(), toldOwners.end(), owner->GetUID()) ==
                        toldOwners.end()) {
                        toldOwners.push_back(owner->GetUID());
                        TRegion* capital = GetCapital(false, false);
                        // A faction without a capital gets the national text. The number from
                        // Dice(3) is appended to the key, so a 2 selects "strNationalRevoltOpp2".
                        const bool colonial = capital && table->IsUncolonized(capital->UID);
                        const std::string key = std::string(colonial ? "strColonialRevoltOpp"
                                                                     : "strNationalRevoltOpp") +
                                                std::to_string(Dice(3));
                        owner->Events.MakeTextEvent(key, r, colonial ? 7 : 4, regionName, GetName(),
                                                    "", "");
                    }
                }
            }
        }
        step = 40;
        // Depends on the kind and the centre alone, so the event is also made when no unit could
        // be raised.
        if (kind == 20 && centre >= 0) Events.MakeSocialUprisingEvent(centre, 0);
        // A reinforcement's budget is only part of the strength, so its cost is subtracted: 200
        // less 60 spent leaves 140. For the other kinds the unspent budget becomes the new
        // strength.
        if (kind == 1)
            record.CurrentStrength =
                Saturate32(std::max<int64_t>(0, record.CurrentStrength - spent));
        else
            record.CurrentStrength = Saturate32(budget);
        return true;
    });
}
