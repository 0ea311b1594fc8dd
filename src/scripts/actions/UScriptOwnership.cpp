// Region ownership and colonial commands: a faction's stake in the selected
// region handed to the selected faction, whole factions absorbed, spheres of
// influence, advanced revolts and the colonial status of an area's capital.
// The transfers themselves belong to the region states and the faction;
// these handlers check the script's values first, so a line with a bad value
// leaves every list as it was.
#include <algorithm>
#include <optional>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/UGameValueTexts.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using namespace scriptact;

namespace {

// Validates ownership, influence and revolt lines, then passes the work to the owner's region
// table, the colonial module or the faction's own lists. The pair-list commands follow one path:
// pairTarget picks the faction and strips a leading tag, a check walks all the pairs, and only
// then is the list cleared or changed. That order is what keeps a bad pair from leaving a
// half-filled list. ChangeRgnOwner works differently, since it acts on each parameter in turn.
// Several handlers add up errors first so that one run reports more than one of them.
TColonialModule* colonies(const TScriptEngine& e) {
    return e.Owner ? e.Owner->ColonialModule.get() : nullptr;
}

// Without a colonial module no area counts as colonial, so the sphere commands refuse every pair.
bool isColonialArea(const TScriptEngine& e, int32_t areaUID) {
    const TColonialModule* m = colonies(e);
    return m && m->GetByAreaUID(areaUID);
}

// Used for report texts; an unknown area gives an empty name.
std::string areaName(int32_t uid) {
    const TArea* a = Areas().At(uid);
    return a ? a->Name : std::string();
}

// The faction of a pair-list command and the parameters left for the pairs:
// an odd count starts with the tag of the faction to change, an even one
// changes the selected faction.
struct TPairTarget {
    int32_t Errors = 0;
    // Null when the tag is unknown or nothing is selected. Callers test Errors first and then
    // dereference this without another check.
    TFaction* Faction = nullptr;
    // A copy, so removing the tag leaves the caller's parameters intact.
    plat::TStringList Pairs;
};

// Tells the two forms apart by count alone: TAG;4;10;7;20 has five parameters, so the tag is
// looked up and two pairs remain, while 4;10;7;20 goes to the selected faction. An empty line is
// even and gives no pairs, which makes the Set commands simply clear their list.
TPairTarget pairTarget(TScriptEngine& e, const plat::TStringList& p, const std::string& name) {
    TPairTarget t;
    t.Pairs = p;
    if (p.Count() % 2 == 1) {
        t.Faction = e.FactionByTag(p[0]);
        t.Pairs.Delete(0);
        if (!t.Faction) t.Errors += Fail(e, {"=> " + name + ": No faction found with tag ", p[0]});
    } else {
        t.Faction = e.CurrentFaction;
        // The tagless form has nothing to act on without a selection.
        if (!t.Faction) t.Errors += Fail(e, {"=> " + name + ": No faction selected"});
    }
    return t;
}

// Every area of the pairs must be a colonial area; the first bad one is
// reported and counted.
int32_t checkSOIAreas(TScriptEngine& e, const plat::TStringList& pairs, const std::string& name) {
    // Runs to the end before the caller changes anything. The range is tested first, then whether
    // the module lists the area.
    for (int32_t i = 0; i + 1 < pairs.Count(); i += 2) {
        const int32_t area = IntOr(pairs[i]);
        if (area < 0 || area >= Areas().Count())
            return Fail(e, {"=> " + name + ": The Area UID is not valid."});
        if (!isColonialArea(e, area))
            return Fail(e, {"=> " + name +
                                ": The Area alias is not colonial area, see the file "
                                "ColonialAreas.ini",
                            pairs[i]});
    }
    return 0;
}

// The keys of a revolt list must lie below the bound (0 too, unless region
// or unit 0 stands for an alias that did not resolve).
int32_t checkRevoltKeys(TScriptEngine& e, const plat::TStringList& pairs, int32_t bound,
                        const std::string& message) {
    // With the setting on, key 0 is refused; with it off, 0 is a valid key.
    const int32_t lowest = Settings().sysErroneousZero ? 1 : 0;
    for (int32_t i = 0; i + 1 < pairs.Count(); i += 2) {
        // The fallback of -1 lies below both lower limits, so a text that is not a number is
        // refused and not taken for 0.
        const int32_t key = IntOr(pairs[i], -1);
        if (key < lowest || key >= bound) return Fail(e, {message, pairs[i]});
    }
    return 0;
}

}  // namespace

int32_t TScriptEngine::ChangeRgnOwner(const plat::TStringList& params) {
    if (!CurrentFaction) return Fail(*this, {"=> ChangeRgnOwner command, no faction selected"});
    if (!SelectedRegion()) return Fail(*this, {"=> ChangeRgnOwner: No region selected"});
    TRegionCmns* table = Owner ? Owner->RegionCmns.get() : nullptr;
    const int32_t region = SelectedRegionUID();
    // Without a region table there is nothing to transfer; this is not counted as an error.
    if (!table) return 0;
    bool keepFortified = false;
    for (int32_t i = 0; i < params.Count(); ++i) {
        const std::string& p = params[i];
        // This word must match exactly, while "ALL" below is accepted in any letter case. It
        // affects only the parameters after it: in AAA;NotFort;BBB the structures rule for AAA is
        // unchanged.
        if (p == "NotFort") {
            keepFortified = true;
            continue;
        }
        // "ALL" stands for the region's owner at this moment, so transfers made by earlier
        // parameters on the same line count.
        TFaction* loser = plat::asciiUpper(p) == "ALL" ? table->GetOwner(region) : FactionByTag(p);
        if (!loser) {
            Report({"[WARNING] ChangeRgnOwner: No faction found with tag ", p});
            // An unknown tag ends the line. Transfers already made for earlier parameters stay,
            // and later ones are not tried.
            break;
        }
        // Handing a faction its own stake would add it to itself and then
        // clear it.
        if (loser == CurrentFaction) {
            Report(
                {"[WARNING] ChangeRgnOwner: The faction already is the receiving faction, "
                 "skipped:",
                 p});
            continue;
        }
        // False only when NotFort came earlier and the region has a fort. The fort is looked up
        // again for each loser, because a transfer may have just changed the region.
        const bool structures = !(keepFortified && table->GetFort(region));
        table->TransferRegion(CurrentFaction, loser, structures, true, region);
        if (structures && table->HasStructures(region))
            Report(
                {"ChangeRgnOwner: Structures were present and could have been transfered "
                 "(depending of faction owner)"});
        else
            Report({"ChangeRgnOwner: No Structure transfert done.", p});
    }
    return 0;
}

int32_t TScriptEngine::AbsorbFaction(const plat::TStringList& params) {
    int32_t errors = 0;
    if (!CurrentFaction)
        errors += Fail(*this, {"=> AbsorbFaction command, no beneficiary faction selected"});
    // The count is tested first because an empty line has no tag to read; this runs before the
    // check for eight parameters.
    TFaction* subjected = params.Count() > 0 && Owner && Owner->Factions
                              ? Owner->Factions->GetFactionByTag(params[0], false)
                              : nullptr;
    if (!subjected)
        errors += Fail(*this, {"=> AbsorbFaction command, no Subjected faction selected"});
    if (params.Count() < 8)
        errors += Fail(*this, {"=> AbsorbFaction, need to have at least 8 parameters: "
                               "AbsorbFaction = <SubjectedFacTag>; <PercMatAssets>; "
                               "<PercImmatAssets>; <PercLoy>; <PercMC>; <PercColPen>; "
                               "<PercLand>; <PercNav> [:<AreaUID>]"});
    // Ends the first round of checks. The code below reads parameters 1 to 7 and compares the two
    // factions, so it needs all of the above to have passed.
    if (errors) return errors;
    // Slots 0 to 6 hold parameters 1 to 7, in the order of the syntax text. A percentage that
    // cannot be read falls back to 100.
    std::array<int32_t, 7> perc{};
    for (size_t k = 0; k < perc.size(); ++k)
        perc[k] = IntOr(params[static_cast<int32_t>(k) + 1], 100);
    // -1 means that no area was given and skips the area check; another value must name an
    // existing area.
    const int32_t area = params.Count() > 8 ? IntOr(params[8], -1) : -1;
    if (area != -1 && !Areas().At(area))
        errors += Fail(*this, {"=> AbsorbFaction command, no area of UID", area});
    // Refused here because the call below would otherwise get the same faction as both receiver
    // and source.
    if (subjected == CurrentFaction)
        errors += Fail(*this, {"=> AbsorbFaction command, the subjected faction is the "
                               "beneficiary itself:",
                               params[0]});
    if (errors) return errors;
    if (Owner && Owner->RegionCmns) {
        // A share above the whole would multiply the stocks it moves.
        auto held = [&](size_t k) { return std::clamp(perc[k], 0, 100); };
        // Each share is held to 0..100 on its way in: 150 is passed as 100 and -5 as 0.
        Owner->RegionCmns->AbsorbFaction(CurrentFaction, subjected, held(0), held(1), held(2),
                                         held(3), held(4), held(5), held(6), area);
    }
    // Shows the percentages as read from the script, so a 150 appears as 150 although 100 was
    // used.
    Report({"AbsorbFaction", subjected->GetName(), "has been absorbed by",
            CurrentFaction->GetName(), "using these values:",
            "PercMatAssets, PercImmatAssets, PercLoy, PercMC, PercColPen, PercLand, PercNav, "
            "AreaUID",
            perc[0], perc[1], perc[2], perc[3], perc[4], perc[5], perc[6], area});
    return 0;
}

// Replaces the faction's whole list of influence values; areas missing from the line lose their
// entry.
int32_t TScriptEngine::SetSOIVals(const plat::TStringList& params) {
    TPairTarget t = pairTarget(*this, params, "SetSOIVals");
    if (t.Errors) return t.Errors;
    if (const int32_t bad = checkSOIAreas(*this, t.Pairs, "SetSOIVals")) return bad;
    TFaction& f = *t.Faction;
    // Comes after the checks, so a bad area leaves the old list standing.
    f.SOIValues.Clear();
    const int32_t byDefault = Settings().colSOIValDefault;
    ForEachPair(t.Pairs, [&](const std::string& a, const std::string& v) {
        const int32_t area = IntOr(a), value = IntOr(v);
        // The default value is not listed, as an area without an entry already stands for it.
        if (value == byDefault) return;
        // The list was just emptied, so adding to the stored value matters only for an area named
        // twice: 7;10;7;5 ends with 15 for area 7.
        f.SOIValues.SetValue(area, ScriptAdd(f.SOIValues.GetValue(area), value), false, false);
        Report({"SetSOIVals", f.GetName(), area, areaName(area), "SOI Val is", value});
    });
    // Runs once, after the last pair, so that it works from the finished list.
    f.CalcSOIValues();
    return 0;
}

// Adjusts the existing list and leaves areas not named on the line alone, unlike SetSOIVals.
int32_t TScriptEngine::ChgSOIVals(const plat::TStringList& params) {
    TPairTarget t = pairTarget(*this, params, "ChgSOIVals");
    if (t.Errors) return t.Errors;
    if (const int32_t bad = checkSOIAreas(*this, t.Pairs, "ChgSOIVals")) return bad;
    TFaction& f = *t.Faction;
    const int32_t byDefault = Settings().colSOIValDefault;
    ForEachPair(t.Pairs, [&](const std::string& a, const std::string& c) {
        const int32_t area = IntOr(a);
        const int32_t value = ScriptAdd(f.SOIValues.GetValue(area), IntOr(c));
        // With a default of 0 and a stored 10, a change of -4 keeps the area listed at 6, while
        // -10 brings it to 0 and takes it off the list.
        if (value > byDefault) {
            f.SOIValues.SetValue(area, value, false, false);
            Report({"ChgSOIVals", f.GetName(), area, areaName(area), "SOI Val is now", value});
            return;
        }
        // At or below the default the area is simply unlisted.
        f.SOIValues.SetValue(area, 0, false, true);
        Report({"ChgSOIVals", f.GetName(), area, areaName(area),
                "SOI Val is now at default value (unreferenced from list)"});
    });
    f.CalcSOIValues();
    return 0;
}

int32_t TScriptEngine::SetAdvRevolt(const plat::TStringList& params) {
    const int32_t n = params.Count();
    if (n != 7 && n != 8)
        return Fail(*this, {"SetAdvRevolt",
                            "Syntax is either SetAdvRevolt = FacTag; RevoltStrength; "
                            "RegenAmount; MaxRegen; LosePerc; WinPerc; CityUp; CountryUp OR Same "
                            "as first syntax, without FacTag"});
    // The selected faction is the target of the seven-value form; the form with a tag replaces it
    // and needs no selection.
    TFaction* f = CurrentFaction;
    if (n == 8) {
        f = FactionByTag(params[0]);
        if (!f) return Fail(*this, {"=> SetAdvRevolt: No faction found with tag ", params[0]});
    } else if (!f) {
        return Fail(*this, {"=> SetAdvRevolt: No faction selected"});
    }
    // Number of leading parameters to skip: 0 without a tag, 1 with one.
    const int32_t first = n - 7;
    // Reads value k of the seven whichever form was used. With a tag, k = 5 is parameter 6;
    // without one it is parameter 5.
    auto at = [&](int32_t k, int32_t def) { return IntOr(params[first + k], def); };
    int32_t errors = 0;
    // The uprisings raise units of these types: anything but -1 must be one.
    for (int32_t k : {5, 6}) {
        // -1 means no unit type and is also the fallback for a text that is not a number, so both
        // pass the test below.
        const int32_t uid = at(k, -1);
        if (uid != -1 && !UnitDefs().At(uid))
            errors += Fail(*this, {std::string("=> SetAdvRevolt: ") +
                                       (k == 5 ? "CityUp" : "CountryUp") + " is not a unit type:",
                                   params[first + k]});
    }
    // Returned only after both unit types were tested, and before the first field is written.
    if (errors) return errors;
    // A reference to the faction's own record. The force pool and the locations are left alone
    // here; the next two commands fill them.
    TAdvRevolts& r = f->AdvRevolts;
    r.RevoltStrength = at(0, 0);
    r.RegenAmount = at(1, 0);
    r.MaxRegen = at(2, 0);
    r.LosePerc = at(3, 0);
    r.WinPerc = at(4, 0);
    r.CityUp = at(5, -1);
    r.CountryUp = at(6, -1);
    std::string all;
    for (int32_t i = 0; i < n; ++i) all += params[i] + "\n";
    Report({"SetAdvRevolt", f->GetName(), "Advanced revolts set with", all});
    return 0;
}

// Replaces the pool of units for advanced revolts with the unit and quantity pairs given.
int32_t TScriptEngine::SetAdvRevoltFP(const plat::TStringList& params) {
    TPairTarget t = pairTarget(*this, params, "SetAdvRevoltFP");
    if (t.Errors) return t.Errors;
    if (const int32_t bad =
            checkRevoltKeys(*this, t.Pairs, UnitDefs().Count(),
                            "=> SetAdvRevoltFP: The Unit UID is not valid (check your alias)."))
        return bad;
    TFaction& f = *t.Faction;
    TDoubleList& pool = f.AdvRevolts.ForcePool;
    // The keys were checked above, so the old pool is dropped only for a line that can be applied
    // in full.
    pool.Clear();
    ForEachPair(t.Pairs, [&](const std::string& k, const std::string& q) {
        const int32_t uid = IntOr(k, -1), quantity = IntOr(q);
        // A unit named twice gets the sum of its quantities: 3;2;3;4 ends with 6 for unit 3, while
        // each report line shows its own pair's quantity.
        pool.SetValue(uid, ScriptAdd(pool.GetValue(uid), quantity), false, true);
        const TUnitDef* def = UnitDefs().At(uid);
        Report({"SetAdvRevoltFP", f.GetName(), uid, def ? def->Name : std::string(),
                "in pool, quantity:", quantity});
    });
    return 0;
}

// Works as SetAdvRevoltFP does, but its keys are regions, bounded by the map's region count, and
// its values are coefficients.
int32_t TScriptEngine::SetAdvRevoltLoc(const plat::TStringList& params) {
    TPairTarget t = pairTarget(*this, params, "SetAdvRevoltLoc");
    if (t.Errors) return t.Errors;
    if (const int32_t bad =
            checkRevoltKeys(*this, t.Pairs, TMap::RegionCount(),
                            "=> SetAdvRevoltLoc: The Region UID is not valid (check your alias)."))
        return bad;
    TFaction& f = *t.Faction;
    TDoubleList& places = f.AdvRevolts.Locations;
    places.Clear();
    ForEachPair(t.Pairs, [&](const std::string& k, const std::string& c) {
        const int32_t uid = IntOr(k, -1), coefficient = IntOr(c);
        // Coefficients of a region named twice add up, since the list started empty.
        places.SetValue(uid, ScriptAdd(places.GetValue(uid), coefficient), false, true);
        const TRegionDef* def = RegionDefs().At(uid);
        Report({"SetAdvRevoltLoc", f.GetName(), uid, def ? def->Name : std::string(),
                "is a revolt region with a coefficient of ", coefficient});
    });
    return 0;
}

int32_t TScriptEngine::TriggerTribalRevolt(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1)
        errors += Fail(*this, {"=> Syntax is TriggerAdvRev = <RevoltTypeUID>"});
    if (!CurrentFaction) errors += Fail(*this, {"=> TriggerAdvRev, No faction selected"});
    // Having no region selected adds no error of its own, but errors found so far are still
    // returned.
    if (!SelectedRegion()) {
        Report({"=> TriggerAdvRev, No region center selected"});
        return errors;
    }
    // The missing faction was counted above; this stops before it is dereferenced.
    if (!CurrentFaction) return errors;
    if (CurrentFaction->AdvRevolts.HasNoRevolt()) {
        Report({"[WARNING] TriggerAdvRev, The faction don't have a revolt defined"});
        return errors;
    }
    int32_t kind = -1;
    // A wrong parameter count has been noted but has not ended the handler yet, so an empty line
    // can still arrive here and must not be indexed.
    if (params.Count() > 0) {
        kind = IntOr(params[0], -1);
        // Only the kinds 5, 10 and 15 are accepted; the fallback of -1 sends an unreadable text to
        // the error as well.
        if (kind != 5 && kind != 10 && kind != 15)
            errors += Fail(*this, {"=> TriggerAdvRev, Alias unknown", params[0]});
    }
    if (errors) return errors;
    TRegion* centre = SelectedRegion();
    CurrentFaction->TriggerAdvRevolt(CurrentFaction->AdvRevolts, centre->UID, kind);
    Report({"TriggerAdvRev", CurrentFaction->GetUID(), CurrentFaction->GetName(),
            "revolt triggered, of type", kind, "around", ScriptRegionName(centre)});
    return 0;
}

int32_t TScriptEngine::SetColStatusArea(const plat::TStringList& params) {
    int32_t errors = 0;
    // Gives an empty text for a missing parameter, so the later checks can run and report even
    // when the count is wrong.
    auto param = [&](int32_t i) { return i < params.Count() ? params[i] : std::string(); };
    if (params.Count() != 2)
        errors += Fail(*this, {"=> SetColonialStatusArea command, syntax is: "
                               "SetColonialStatusArea = <ColAreaUID>;<Status>"});
    if (!CurrentFaction) errors += Fail(*this, {"=> SetColonialStatusArea, No faction selected"});
    const int32_t area = IntOr(param(0), -1);
    if (area < 0 || area >= Areas().Count())
        errors += Fail(*this, {"=> SetColonialStatusArea: Area alias is not correct:", param(0)});
    // Stays null without a colonial module, which then reads as an area that is not colonial.
    const TColonialArea* colonial = colonies(*this) ? colonies(*this)->GetByAreaUID(area) : nullptr;
    if (!colonial)
        errors += Fail(*this, {"=> SetColonialStatusArea: The Area alias is not colonial area, see "
                               "the file ColonialAreas.ini",
                               param(0)});
    // An area listed without a capital has no region to carry the status.
    else if (colonial->CapitalRegionUID < 0 || colonial->CapitalRegionUID >= TMap::RegionCount())
        errors += Fail(*this, {"=> SetColonialStatusArea: The colonial area has no capital region:",
                               param(0)});
    // Past this point the faction, the module and the area's record are all known to exist, and
    // the capital's UID lies within the map.
    if (errors) return errors;
    TRegion* capital = CurrentFaction->Regions.Fetch(colonial->CapitalRegionUID, true);
    // If the faction's region list yields no capital, the command ends without a report or an
    // error.
    if (!capital) return 0;
    capital->SetColStatus(IntOr(param(1)));
    // Read back after the set and before the recalculation, so the report shows the status the
    // region held at that moment.
    const int32_t status = capital->ColStatus;
    // Follows the change so that the recalculation for this area sees the capital's new status.
    colonies(*this)->CalcColonialStatus(area, false);
    Report({"SetColonialStatusArea", area, areaName(area), "Colonial status set to",
            ColonialTypeToText(status)});
    return 0;
}
