// The condition of the selected forces: experience levels, hits and
// cohesion of every element of the selected group or unit, the build flag
// of the selected unit, the activity of a leader's unit and the size of the
// sub-unit selection stored into an exposed variable.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"

using scriptact::Fail;
using scriptact::HasOption;
using scriptact::IntOr;

namespace {

// One command of the element family: the target, its texts and what it
// does to one unit.
struct TElementCommand {
    // Decides which selection runElementCommand reads: true takes CurrentGroup, false takes
    // CurrentUnit. The one not chosen is never tested, so it may be null.
    bool GroupTarget;
    // Reported when the chosen target is missing. That case returns 0, whereas a wrong parameter
    // count goes through Fail with the Syntax text.
    const char* Warning;
    const char* Syntax;
    // Empty: no success line.
    const char* Label;
    // Words placed between the region name and the value in the success line; not read when Label
    // is empty.
    const char* What;
    // A plain function pointer, so every entry must have exactly this signature. The adapters
    // grantLevels, addHits and addCohesion exist to fit it.
    void (*Apply)(TUnit& unit, int32_t value, bool evenToLeaders, bool onlyToLeaders);
};

// A unit outside any group gives an empty text, so the report lines can still be built for it.
std::string unitRegionName(const TUnit& unit) {
    const TGroup* g = unit.GetGroup();
    return g ? g->GetStartRegionName() : std::string();
}

// The target is tested before the parameters: a malformed command without a selection gives only
// the warning and returns 0, not an error.
int32_t runElementCommand(TScriptEngine& e, const plat::TStringList& params,
                          const TElementCommand& c) {
    TGroup* group = e.CurrentGroup;
    TUnit* unit = e.CurrentUnit;
    if (c.GroupTarget ? !group : !unit) {
        e.Report({c.Warning});
        return 0;
    }
    // The value is required and one more entry may follow. "10;EvenToLeaders" passes, while a
    // third entry is refused.
    if (params.Count() < 1 || params.Count() > 2) return Fail(e, {c.Syntax});
    const int32_t value = IntOr(params[0]);
    const bool even = HasOption("EvenToLeaders", params);
    const bool only = HasOption("OnlyToLeaders", params);
    if (c.GroupTarget) {
        // The value goes in full to each unit and is not shared out: with 10 and a group of three
        // units, Apply runs three times with 10. The group's Count() is read again on each pass.
        for (int32_t i = 0; i < group->Count(); ++i) c.Apply(*group->Get(i), value, even, only);
        // Tests the first character, so Label must be a real string, "" for silence, and never a
        // null pointer.
        if (*c.Label)
            e.Report({c.Label, group->UID, group->GetName(), group->GetStartRegionName(), c.What,
                      value, "%"});
    } else {
        c.Apply(*unit, value, even, only);
        if (*c.Label)
            e.Report(
                {c.Label, unit->UID, unit->GetName(), unitRegionName(*unit), c.What, value, "%"});
    }
    return 0;
}

void grantLevels(TUnit& u, int32_t v, bool even, bool only) {
    u.GrantXPLevels(v, even, only);
}
void addHits(TUnit& u, int32_t v, bool even, bool only) {
    u.AddHitsPercent(v, even, only);
}
void addCohesion(TUnit& u, int32_t v, bool even, bool only) {
    u.AddCohesionPercent(v, even, only);
}

}  // namespace

// The empty label makes this command silent here when it succeeds; only the warning and the syntax
// error are reported.
int32_t TScriptEngine::AddXpToGroup(const plat::TStringList& params) {
    return runElementCommand(
        *this, params,
        {true, "[WARNING] AddXPToGroup: No group selected",
         "=> AddXPToGroup: Syntax is AddXPToGroup = NbOfLevels [;EvenToLeaders] [;OnlyToLeaders]",
         "", "", grantLevels});
}

int32_t TScriptEngine::AddXpToUnit(const plat::TStringList& params) {
    return runElementCommand(
        *this, params,
        {false, "[WARNING] AddXPToUnit: No unit selected",
         "=> AddXPToUnit: Syntax is AddXPToUnit = NbOfLevels [;EvenToLeaders] [;OnlyToLeaders]", "",
         "", grantLevels});
}

// The last text and the function belong together: "health changed by" must go with addHits, since
// runElementCommand prints the text without knowing what Apply did.
int32_t TScriptEngine::ChgGroupHealth(const plat::TStringList& params) {
    return runElementCommand(*this, params,
                             {true, "[WARNING] ChgGroupHealth: No group selected",
                              "=> ChgGroupHealth: Syntax is ChgGroupHealth = HealthVariationPerc "
                              "[;EvenToLeaders] [;OnlyToLeaders]",
                              "ChgGroupHealth:", "health changed by", addHits});
}

int32_t TScriptEngine::ChgUnitHealth(const plat::TStringList& params) {
    return runElementCommand(*this, params,
                             {false, "[WARNING] ChgUnitHealth: No unit selected",
                              "=> Change Unit Health: Syntax is ChgUnitHealth = "
                              "HealthVariationPerc [;EvenToLeaders] [;OnlyToLeaders]",
                              "ChgUnitHealth:", "health changed by", addHits});
}

// The messages carry the name ChgGroupCohesion, which differs from the method's name; look for
// that spelling in the reports.
int32_t TScriptEngine::ChgGroupCoh(const plat::TStringList& params) {
    return runElementCommand(*this, params,
                             {true, "[WARNING] ChgGroupCohesion: No group selected",
                              "=> ChgGroupCohesion: Syntax is ChgGroupCohesion = CohVariationPerc "
                              "[;EvenToLeaders] [;OnlyToLeaders]",
                              "ChgGroupCohesion:", "cohesion changed by", addCohesion});
}

int32_t TScriptEngine::ChgUnitCoh(const plat::TStringList& params) {
    return runElementCommand(*this, params,
                             {false, "[WARNING] ChgUnitCohesion: No unit selected",
                              "=> ChgUnitCohesion: Syntax is ChgUnitCohesion = CohVariationPerc "
                              "[;EvenToLeaders] [;OnlyToLeaders]",
                              "ChgUnitCohesion:", "cohesion changed by", addCohesion});
}

// A missing unit is tested before the parameter count and returns 0 with a warning, as in
// runElementCommand.
int32_t TScriptEngine::SetBuildFlag(const plat::TStringList& params) {
    if (!CurrentUnit) {
        Report({"[WARNING] SetBuildFlag: No unit selected"});
        return 0;
    }
    if (params.Count() != 1)
        return Fail(*this, {"=> SetBuildFlag: Syntax is SetBuildFlag = 1 or 0"});
    // Only the exact text "1" switches the flag on. Anything else, such as "0", "01" or "True",
    // switches it off without an error.
    const bool on = params[0] == "1";
    CurrentUnit->SetBuildFlag(on);
    Report({"SetBuildFlag:", CurrentUnit->UID, CurrentUnit->GetName(), unitRegionName(*CurrentUnit),
            "Build flag is now", on ? "True" : "False"});
    return 0;
}

// Works from CurrentSubUnit, not from CurrentUnit. A missing CurrentUnit is reported but does not
// stop the command, because the unit is taken from the sub-unit below.
int32_t TScriptEngine::SetLeaderActivity(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this,
                    {"=> SetLeaderActivity: Syntax is SetLeaderActivity = [1 or 0 or REROLL]"});
    if (!CurrentUnit) Report({"[Warning] SetLeaderActivity: No Selected unit"});
    if (!CurrentSubUnit) {
        Report({"[Warning] SetLeaderActivity: No Selected unit"});
        return 0;
    }
    TUnit* unit = CurrentSubUnit->GetUnit();
    TGroup* group = CurrentSubUnit->GetGroup();
    // The selection follows the sub-unit before its unit is tested, so CurrentUnit and
    // CurrentGroup may become null here, and they stay so when the command then returns.
    CurrentUnit = unit;
    CurrentGroup = group;
    // Without a group the faction selected before is kept.
    if (group) CurrentFaction = group->GetFaction();
    if (!unit) return 0;
    // The comparison is case-sensitive: "reroll" is not recognised and goes to IntOr as if it were
    // a number.
    if (params[0] == "REROLL")
        unit->RollActivation(true);
    else
        unit->SetActivation(IntOr(params[0]));
    return 0;
}

int32_t TScriptEngine::SubUnitCount(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1) {
        errors += Fail(*this, {"=> SubUnitCount command, syntax is: SubUnitCount = <esvIntVar>"});
        // params[0] is read further down, so an empty list must leave here. With two or more
        // parameters the checks go on, and their errors are added to this one.
        if (params.Empty()) return errors;
    }
    // The faction only supplies the name in the report; the count below is not filtered by it.
    if (!CurrentFaction) errors += Fail(*this, {"=> SubUnitCount: No faction selected"});
    if (!IsExposedVar(params[0]))
        errors +=
            Fail(*this, {"=> SubUnitCount: Parameter not recognized as an exposed var", params[0]});
    if (errors > 0) return errors;
    // An empty selection is no error: 0 is stored, which overwrites an earlier count in the
    // variable.
    const auto count = static_cast<int32_t>(SelectedSubUnits.size());
    SetExposedVar(params[0], count);
    Report({"SubUnitsCount:", CurrentFaction->GetName(), "possess: ", count, " SU, value stored in",
            params[0]});
    return 0;
}
