// Region state commands: a faction's control, loyalty and colonial standing
// in a region, and the region-wide civilisation level, development,
// transport level, victory points, block state, city style and planned city
// name; SetFacStyle sets a faction's display style.
#include <algorithm>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using namespace scriptact;

namespace {

// The checks of a command on the selected faction's record of a region,
// given as the selected region (one parameter) or in the region-UID form
// (two). Without a selected region the command either counts an error or
// only writes its line and ends.
struct TRecordTarget {
    int32_t Errors = 0;
    bool Ends = false;
    // Stays -1 when no region was found or the parameter count is wrong. The land checks of the
    // callers test for UID >= 0 before they use it.
    int32_t UID = -1;
};

// Runs the checks without changing anything and adds up the errors, so one bad line can log
// several messages at once. The caller must look at Errors first, then at Ends, and only then
// fetch the record with targetRecord. Both can be set together: with no faction and no region
// selected, SetControl gets a counted error as well as Ends.
TRecordTarget checkRecordTarget(TScriptEngine& e, const plat::TStringList& p,
                                const std::string& name, bool noRegionCounts) {
    TRecordTarget t;
    const int32_t n = p.Count();
    if (n != 1 && n != 2)
        t.Errors += Fail(e, {"=> " + name + " command, erroneous number of params", n});
    if (!e.CurrentFaction) t.Errors += Fail(e, {"=> " + name + " command, no faction selected"});
    if (n == 1) {
        if (const TRegion* r = e.SelectedRegion()) {
            t.UID = r->UID;
        } else if (noRegionCounts) {
            t.Errors += Fail(e, {"=> " + name + " command, no region selected"});
        } else {
            // This way out adds nothing to Errors, so a script running the command without a
            // region is not charged with a mistake. Ends is what keeps the caller from going on to
            // fetch a record.
            e.Report({name + " command, no region selected"});
            t.Ends = true;
        }
    } else if (n == 2) {
        // In the two-parameter form the UID comes first and the value last: "12;50" means region
        // 12 and value 50.
        t.UID = IntOr(p[0]);
        t.Errors += CheckRegionUID(e, name, t.UID);
    }
    return t;
}

// The record the command changes once its checks passed.
TRegion* targetRecord(TScriptEngine& e, const plat::TStringList& p, int32_t uid) {
    // SelectRegionByUID is called only here, after the checks, so a refused line never gets that
    // far. The result can be null even then, and each caller ends with 0 in that case.
    return p.Count() == 2 ? SelectRegionByUID(e, uid) : e.SelectedRegion();
}

// The last parameter: the value of both forms.
const std::string& valueParam(const plat::TStringList& p) {
    // Needs at least one parameter, which checkRecordTarget guarantees by counting an error for
    // anything but one or two.
    return p[p.Count() - 1];
}

// CivLevel and Transport: one region, or every land region with ALL.
struct TLevelCommand {
    const char* Name;
    const char* Syntax;
    const char* ValueName;
};

// Fills value only as a by-product of the checks, so callers may use it only when the result is 0.
// The command's name, syntax and value name come from c, which lets both level commands share the
// same messages.
int32_t checkLevelCommand(TScriptEngine& e, const plat::TStringList& p, const TLevelCommand& c,
                          int32_t& value) {
    int32_t errors = 0;
    const int32_t n = p.Count();
    if (n != 1 && n != 2)
        errors += Fail(e, {std::string("=> ") + c.Name +
                               " command, erroneous number of params, Syntax is: " + c.Syntax,
                           n});
    // ALL stands in for a selected region here, but it does not choose the form. The callers go by
    // the parameter count alone.
    if (!e.SelectedRegion() && !HasOption("ALL", p))
        errors += Fail(e, {std::string("=> ") + c.Name +
                           " command, no region selected (and no ALL flag specified)"});
    // The count is tested first so that p[n - 1] exists. The last parameter must be the number: a
    // lone "ALL" passes the region check above but is refused here as not an integer.
    if ((n == 1 || n == 2) && !CheckedInt(p[n - 1], value))
        errors += Fail(e, {std::string("=> ") + c.Name + " command",
                           std::string(c.ValueName) + " is not an integer"});
    return errors;
}

// Every land region's state, in UID order.
template <class F>
void forEachLandState(TScriptEngine& e, F&& fn) {
    // Without an owner or its region states there is nothing to visit, and the callers then still
    // report and return 0.
    if (!e.Owner || !e.Owner->RegionCmns) return;
    const TRegionCmns& all = *e.Owner->RegionCmns;
    // Water regions are filtered out by UID before their state is fetched, and a land region
    // without a state is passed over, so fn gets a valid reference each time.
    for (int32_t uid = 0; uid < all.Count(); ++uid)
        if (IsLandRegion(uid))
            if (TRegionCmn* s = all.Get(uid)) fn(*s);
}

}  // namespace

// Without a selected region the one-parameter form logs its line and returns 0, while a missing
// faction or a wrong parameter count is returned as errors. The value goes through IntOr, so this
// command does not count text that is no number as an error.
int32_t TScriptEngine::SetControl(const plat::TStringList& params) {
    const TRecordTarget t = checkRecordTarget(*this, params, "SetControl", false);
    if (t.Errors || t.Ends) return t.Errors;
    TRegion* r = targetRecord(*this, params, t.UID);
    if (!r) return 0;
    r->SetControl(IntOr(valueParam(params)));
    // Reads the field back after the setter, so the log shows what the record holds and not the
    // raw parameter.
    Report({"SetControl", ScriptRegionName(r), "set to", r->Control});
    return 0;
}

// Unlike SetControl, a missing region counts as an error here, so Ends is never set and needs no
// test.
int32_t TScriptEngine::SetLoyalty(const plat::TStringList& params) {
    const TRecordTarget t = checkRecordTarget(*this, params, "SetLoyalty", true);
    if (t.Errors) return t.Errors;
    TRegion* r = targetRecord(*this, params, t.UID);
    if (!r) return 0;
    const int32_t value = IntOr(valueParam(params));
    // The rule decides where loyalty is kept. Under simple loyalty it belongs to the region's
    // common state and is the same whichever faction is selected; otherwise it belongs to the
    // faction's own record, and the log line names that faction. The checks still demand a faction
    // and a record in both cases.
    if (Settings().rulSimpleLoyalty) {
        TRegionCmn* s = scriptact::RegionState(*this, r);
        if (!s) return 0;
        s->SetLoyalty(value);
        Report({"SetLoyalty", ScriptRegionName(r), "set to", s->GetLoyalty()});
    } else {
        r->SetLoyalty(value);
        Report({"SetLoyalty", ScriptRegionName(r), "set to", r->GetLoyalty(), "for",
                CurrentFaction->GetName()});
    }
    return 0;
}

int32_t TScriptEngine::LoyaltyEth(const plat::TStringList& params) {
    // Ethnic loyalty is kept by nothing: the line is accepted and does nothing.
    if (params.Count() != 1)
        return Fail(*this,
                    {"=> SetLoyaltyEth command, erroneous number of params", params.Count()});
    return 0;
}

// Two parameters mean every land region and one means the selected region. With a region selected,
// any first word passes the checks, so "X;3" sets all land regions to 3 just as "ALL;3" does.
int32_t TScriptEngine::CivLevel(const plat::TStringList& params) {
    static const TLevelCommand c{"SetCivLevel", "CivLevel = [ALL;] Value", "CivLevel"};
    int32_t value = 0;
    if (const int32_t errors = checkLevelCommand(*this, params, c, value)) return errors;
    if (params.Count() == 2) {
        // The first parameter counts only for the ALL search, as scripts
        // have always written it.
        forEachLandState(*this, [&](TRegionCmn& s) { s.SetDevLevel(value); });
        Report({"SetCivLevel", "all regions set to", value, "CivLevel"});
        return 0;
    }
    const TRegion* r = SelectedRegion();
    if (!r) return 0;
    TRegionCmn* s = scriptact::RegionState(*this, r);
    // A water region, or one without a state, is logged as ignored and returns 0, so it does not
    // count as an error. The land test has to come before the setter, since this path has no other
    // filter.
    if (!IsLandRegion(r->UID) || !s) {
        Report({"SetCivLevel ignored:", ScriptRegionName(r),
                "can't set the civ level of a non land region"});
        return 0;
    }
    s->SetDevLevel(value);
    Report({"SetCivLevel", ScriptRegionName(r), "set to", value});
    return 0;
}

// Follows the same two forms as CivLevel, but the forms differ in how they write the level: the
// one for all regions assigns it, the one for a single region takes the maximum.
int32_t TScriptEngine::Transport(const plat::TStringList& params) {
    static const TLevelCommand c{"Transport", "Transport = [ALL;] Value", "TransportLvl"};
    int32_t value = 0;
    if (const int32_t errors = checkLevelCommand(*this, params, c, value)) return errors;
    if (params.Count() == 2) {
        // Plain assignment, so this form can also lower a level. A region at 4 drops to 2 with
        // "ALL;2", while "2" on that region alone leaves it at 4.
        forEachLandState(*this, [&](TRegionCmn& s) { s.TransportLvl = value; });
        Report({"Transport Level", "all regions set to", value, "Transport level"});
        return 0;
    }
    const TRegion* r = SelectedRegion();
    if (!r) return 0;
    TRegionCmn* s = scriptact::RegionState(*this, r);
    if (!IsLandRegion(r->UID) || !s) {
        Report({"Transport Level ignored:", ScriptRegionName(r),
                "can't set the transport level of a non land region"});
        return 0;
    }
    // One region is only ever raised.
    s->TransportLvl = std::max(s->TransportLvl, value);
    Report({"Transport Level", ScriptRegionName(r), "set to", value});
    return 0;
}

// Both checks run before the return, so a line with two mistakes logs both. The style is then
// written to the region's common state, which needs no selected faction of its own accord in this
// method.
int32_t TScriptEngine::RegionStyle(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1)
        errors += Fail(*this, {"=> SetCityStyle/SetRegionStyle command, erroneous number of "
                               "params, Syntax is: CityStyle = Value"});
    if (!SelectedRegion())
        errors += Fail(*this, {"=> SetRegionStyle (SetCityStyle) command, no region selected"});
    if (errors) return errors;
    const TRegion* r = SelectedRegion();
    TRegionCmn* s = scriptact::RegionState(*this, r);
    if (!s) return 0;
    s->CityStyle = IntOr(params[0]);
    Report({"SetRegionStyle", r->UID, ScriptRegionName(r), "set to", s->CityStyle});
    return 0;
}

// Works on the faction and not on a region, so no region needs to be selected. The value is
// written through SetInt by its field index and read back through GetFacStyle for the log.
int32_t TScriptEngine::SetFacStyle(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1)
        errors += Fail(*this, {"=> SetFacStyle command, erroneous number of params, Syntax is: "
                               "SetFacStyle = Value"});
    if (!CurrentFaction) errors += Fail(*this, {"=> SetFacStyle command, No Faction selected"});
    if (errors) return errors;
    CurrentFaction->SetInt(fiFacStyle, IntOr(params[0]));
    Report({"SetFacStyle", CurrentFaction->GetName(), "set to", CurrentFaction->GetFacStyle()});
    return 0;
}

// Replaces the region's victory points with the value; it does not add to them. Nothing is written
// unless the count, the selection and the number all pass.
int32_t TScriptEngine::VP(const plat::TStringList& params) {
    int32_t errors = 0;
    int32_t value = 0;
    if (params.Count() != 1)
        errors += Fail(*this, {"=> SetVP command, erroneous number of params, Syntax is: VP = "
                               "Value",
                               params.Count()});
    if (!SelectedRegion()) errors += Fail(*this, {"=> SetVP command, no region selected"});
    // The count test guards params[0], and it also keeps a line with the wrong number of
    // parameters from logging a second message about its value.
    if (params.Count() == 1 && !CheckedInt(params[0], value))
        errors += Fail(*this, {"=> SetVP command", "VP is not an integer"});
    if (errors) return errors;
    const TRegion* r = SelectedRegion();
    TRegionCmn* s = scriptact::RegionState(*this, r);
    if (!s) return 0;
    s->VP = value;
    Report({"SetVP", ScriptRegionName(r), "set to", value, "VP(s)"});
    return 0;
}

// Sets the state of one region or of a whole area. An area wins over the selection: "1;7" sets the
// regions of area 7 to 1 and leaves the selected region alone unless it lies in that area.
int32_t TScriptEngine::BlockState(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    if (n != 1 && n != 2)
        errors += Fail(*this, {"=> BlockState command, erroneous number of params, Syntax is: "
                               "BlockState = <Value> [;<AreaAlias>]",
                               n});
    // -1 stands for "no area given" in the rest of the method, so a second parameter of -1 also
    // falls back to the selected region.
    int32_t area = -1;
    // Text that is no integer must not look like a missing area, or the command would quietly
    // change the selected region instead. INT_MIN differs from -1 and so is passed on to
    // CheckAreaUID.
    if (n == 2 && !CheckedInt(params[1], area)) area = INT_MIN;
    if (!SelectedRegion() && area == -1)
        errors += Fail(*this, {"=> BlockState command, no region selected and no area specified."});
    int32_t value = 0;
    if ((n == 1 || n == 2) && !CheckedInt(params[0], value))
        errors += Fail(*this, {"=> BlockState command", "BlockState is not an integer"});
    if (area != -1) errors += CheckAreaUID(*this, "BlockState", area);
    if (errors) return errors;
    if (area == -1) {
        const TRegion* r = SelectedRegion();
        TRegionCmn* s = scriptact::RegionState(*this, r);
        if (!s) return 0;
        s->BlockState = value;
        Report({"BlockState", r->UID, ScriptRegionName(r), "set to", value});
        return 0;
    }
    // The area is used without a null test, which relies on CheckAreaUID having accepted its UID
    // above.
    const TArea* a = Areas().At(area);
    for (int32_t i = 0; i < a->Count(); ++i) {
        // Regions of the area without a state are skipped, and each one that is changed gets its
        // own log line.
        TRegionCmn* s = RegionStateOf(*this, a->Items(i));
        if (!s) continue;
        s->BlockState = value;
        Report({"BlockState", s->UID, s->Name, "set to", value});
    }
    return 0;
}

namespace {

// ColonialPen and ChgColonialPen share their checks; a water region is
// only noted.
int32_t checkColonialPen(TScriptEngine& e, const plat::TStringList& p, const std::string& name,
                         TRecordTarget& t) {
    // The target is handed back through t because the caller needs its UID and Ends as well as the
    // error count. Ends is tested first so that the land check is not run for a line that is
    // already over.
    t = checkRecordTarget(e, p, name, false);
    if (t.Ends) return t.Errors;
    if (t.UID >= 0 && !IsLandRegion(t.UID)) e.Report({name + " command, not a land region."});
    return t.Errors;
}

}  // namespace

int32_t TScriptEngine::ColonialPen(const plat::TStringList& params) {
    TRecordTarget t;
    if (const int32_t errors = checkColonialPen(*this, params, "SetColonialPen", t)) return errors;
    // Needed besides the error test: with no region selected the error count can be 0 although
    // there is no record to change.
    if (t.Ends) return 0;
    TRegion* r = targetRecord(*this, params, t.UID);
    if (!r) return 0;
    r->SetColonialPen(IntOr(valueParam(params)));
    Report({"SetColonialPen", ScriptRegionName(r), "set to", r->ColonialPen});
    return 0;
}

// Adds to the current value, where ColonialPen replaces it. The sum is made in 64 bits so that a
// huge change cannot overflow, and it is then capped: 95 with a change of 10 gives 105 and is
// stored as 100. No lower limit is applied here before the setter.
int32_t TScriptEngine::ChgColonialPen(const plat::TStringList& params) {
    TRecordTarget t;
    if (const int32_t errors = checkColonialPen(*this, params, "ChgColonialPen", t)) return errors;
    if (t.Ends) return 0;
    TRegion* r = targetRecord(*this, params, t.UID);
    if (!r) return 0;
    // Must come before the cap, which would pull 101 down to 100 even for a change of 0. The line
    // is logged as a warning and returns 0.
    if (r->ColonialPen == 101) {
        Report({"[Warning]", "ChgColonialPen", ScriptRegionName(r),
                "no change will be done, as already at 101. Change status instead"});
        return 0;
    }
    // A change never reaches 101, the colony's own mark.
    r->SetColonialPen(static_cast<int32_t>(
        std::min<int64_t>(100, int64_t{r->ColonialPen} + IntOr(valueParam(params)))));
    Report({"ChgColonialPen", ScriptRegionName(r), "changed to", r->ColonialPen});
    return 0;
}

int32_t TScriptEngine::ColStatus(const plat::TStringList& params) {
    TRecordTarget t = checkRecordTarget(*this, params, "SetColStatus", true);
    // Here a water region is an error and stops the command, whereas the two colonial penetration
    // commands only note it. The UID test skips the land check when no region was found, which has
    // already been counted.
    if (t.UID >= 0 && !IsLandRegion(t.UID))
        t.Errors += Fail(*this, {"=> SetColStatus command, not a land region."});
    if (t.Errors) return t.Errors;
    TRegion* r = targetRecord(*this, params, t.UID);
    if (!r) return 0;
    r->SetColStatus(IntOr(valueParam(params)));
    Report({"SetColStatus", ScriptRegionName(r), "set to", r->ColStatus});
    return 0;
}

int32_t TScriptEngine::Development(const plat::TStringList& params) {
    int32_t errors = 0;
    int32_t value = 0;
    if (params.Count() != 1)
        errors += Fail(*this, {"=> SetDevelopment command, erroneous number of params, Syntax "
                               "is: Development = Value",
                               params.Count()});
    if (!SelectedRegion()) errors += Fail(*this, {"=> SetDevelopment command, no region selected"});
    if (params.Count() == 1 && !CheckedInt(params[0], value))
        errors += Fail(*this, {"=> SetDevelopment command", "Development is not an integer"});
    if (errors) return errors;
    const TRegion* r = SelectedRegion();
    // Only a note: the method goes on, and the value is still set if the region has a state.
    // SetCivLevel, in contrast, stops at a water region.
    if (!IsLandRegion(r->UID)) Report({"SetDevelopment command, not a land region."});
    TRegionCmn* s = scriptact::RegionState(*this, r);
    if (!s) return 0;
    s->SetDevelopment(value);
    Report({"SetDevelopment", ScriptRegionName(r), "set to", value});
    return 0;
}

// The name is taken from the first parameter as it stands. As in Development, a region that is not
// land is noted in the log but does not end the command.
int32_t TScriptEngine::PlannedCityName(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1)
        errors += Fail(*this, {"=> SetPlannedCityName command, erroneous number of params, "
                               "Syntax is: PlanCityName = Name",
                               params.Count()});
    if (!SelectedRegion())
        errors += Fail(*this, {"=> SetPlannedCityName command, no region selected"});
    if (errors) return errors;
    const TRegion* r = SelectedRegion();
    if (!IsLandRegion(r->UID)) Report({"SetPlannedCityName command, not a land region."});
    TRegionCmn* s = scriptact::RegionState(*this, r);
    if (!s) return 0;
    s->PlannedCityName = params[0];
    Report({"SetPlannedCityName", ScriptRegionName(r), "set to", params[0]});
    return 0;
}
