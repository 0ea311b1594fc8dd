// Region decision commands: how often the selected faction may play a
// decision, a decision made active in the selected region or taken away,
// and the areas where the faction may play none.
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "world/UArea.h"
#include "world/URegion.h"

using namespace scriptact;

namespace {

// Gives 0 when no definition table is loaded. The range test in AddRgnDecisionAct then compares
// with -1 and refuses every UID.
int32_t decisionCount() {
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    return defs ? defs->Count() : 0;
}

// The result can be null, as it is without a definition table. ChgRgnDecisionFP tests for null to
// spot an unknown UID, while AddRgnDecisionAct dereferences the result and relies on its own range
// test coming first.
const TRgnDecisionDef* decision(int32_t uid) {
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    return defs ? defs->At(uid) : nullptr;
}

// An unknown decision gives an empty name, so a report line can be built without a null test.
std::string decisionName(int32_t uid) {
    const TRgnDecisionDef* d = decision(uid);
    return d ? d->Name : std::string();
}

// Without a game the turn is 0. AddRgnDecisionAct needs a start turn of at least 1, so "CURRENT"
// is then refused like a bad date.
int32_t currentTurn(const TScriptEngine& e) {
    return e.Owner ? e.Owner->Turn : 0;
}

// The start turn a script gives: "CURRENT" in any case, or a date of
// exactly ten characters; -1 for anything else.
int32_t startTurnOf(const TScriptEngine& e, const std::string& text) {
    // The text is compared as it comes, without trimming: " CURRENT" has eight characters, matches
    // neither form and gives -1. Only the length of a date is tested here; reading its content is
    // left to DateToTurn.
    if (plat::asciiUpper(text) == "CURRENT") return currentTurn(e);
    if (text.size() == 10) return DateToTurn(text);
    return -1;
}

// The pair of AddRgnDecisionExcl and RemRgnDecisionExcl.
int32_t changeExclusion(TScriptEngine& e, const plat::TStringList& p, bool add) {
    const std::string name = add ? "AddRgnDecisionExcl" : "RemRgnDecisionExcl";
    if (p.Count() != 1) return Fail(e, {"=> Syntax is " + name + " = <AreaUID>"});
    int32_t errors = 0;
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + ", No faction selected"});
    // The fallback handed to IntOr lies just below the lowest area each command accepts: -1 for
    // adding, which starts at 0, and 0 for removing, which starts at 1. A parameter that is no
    // number thus fails the range test instead of naming an area.
    const int32_t area = IntOr(p[0], add ? -1 : 0);
    if (area < (add ? 0 : 1) || area >= Areas().Count())
        errors += Fail(e, {"=> " + name + ", Invalid Area, UID found", area});
    // A missing faction and an invalid area are both reported before the return, so the count can
    // be 2. Past this point the faction pointer and the area index may be used without another
    // test.
    if (errors) return errors;
    TIntList& list = e.CurrentFaction->RgnDecisionExcl;
    const int32_t at = list.IndexOf(area);
    // Adding an area already listed, or deleting one that is not there, leaves the list as it was.
    // The command still returns 0 and writes the same line.
    if (add && at < 0) list.Add(area);
    if (!add && at >= 0) list.Delete(at);
    e.Report({name + ", Area", area, Areas().At(area)->Name, add ? "added" : "deleted"});
    return 0;
}

}  // namespace

// The parameters alternate between a decision UID and the change to its allowance: "12;2;15;-1"
// asks for 2 more plays of decision 12 and 1 fewer of decision 15.
int32_t TScriptEngine::ChgRgnDecisionFP(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() == 0)
        errors += Fail(*this, {"=> Syntax is ChgRgnDecisionFP = [;<RgnDecisionUID|Variation>] .."});
    // An empty list has an even count, so it gets the syntax error above but not this one.
    if (params.Count() % 2 == 1)
        errors += Fail(*this, {"=> ChgRgnDecisionFP, Specify a list of paired values: "
                               "RgnDecisionUID|Variation"});
    if (!CurrentFaction) errors += Fail(*this, {"=> ChgRgnDecisionFP, No faction selected"});
    if (errors) return errors;
    // An allowance of a decision the module does not define would be saved
    // and never playable; every pair is checked before any changes.
    ForEachPair(params, [&](const std::string& uid, const std::string&) {
        if (!decision(IntOr(uid)))
            errors += Fail(*this, {"=> ChgRgnDecisionFP, Invalid decision, UID found", IntOr(uid)});
    });
    // One unknown UID refuses the whole command, so a script never ends up with half of its pairs
    // applied.
    if (errors) return errors;
    ForEachPair(params, [&](const std::string& u, const std::string& v) {
        const int32_t uid = IntOr(u);
        // The change comes before the report, which reads the plays left back from the faction.
        // The line therefore shows the resulting number and not the variation given.
        CurrentFaction->ChangeRgnDecisionAllowance(uid, IntOr(v));
        Report({"ChgRgnDecisionFP: Current Region Decisions allowed", decisionName(uid),
                CurrentFaction->GetRgnDecisionPlaysLeft(uid, false)});
    });
    return 0;
}

// Bad parameters and missing selections count as errors. A decision that merely cannot be added
// now, because of its dates, its conditions or a duplicate, gives a warning and returns 0, so such
// a case does not count against the script.
int32_t TScriptEngine::AddRgnDecisionAct(const plat::TStringList& params) {
    if (params.Count() == 0)
        return Fail(*this,
                    {"=> Syntax is AddRgnDecisionAct = <RgnDecisionUID>;<yyyy/mm/dd_or_CURRENT>"});
    int32_t errors = 0;
    if (!CurrentFaction) errors += Fail(*this, {"=> AddRgnDecisionAct, No faction selected"});
    if (!SelectedRegion()) errors += Fail(*this, {"=> AddRgnDecisionAct, No region selected"});
    // A missing second parameter goes in as empty text, comes back as -1 and is refused below as
    // an erroneous date.
    const int32_t start = startTurnOf(*this, params.Count() > 1 ? params[1] : std::string());
    if (start < 1)
        errors += Fail(
            *this, {"=> AddRgnDecisionAct, Invalid turn added, erroneous date, turn added", start});
    const int32_t uid = IntOr(params[0]);
    // UID 0 is not accepted, and the highest valid UID is one less than the count: with 40
    // definitions, 1 to 39 pass. The dereference of decision(uid) further down depends on this
    // test.
    if (uid < 1 || uid > decisionCount() - 1)
        errors += Fail(*this, {"=> AddRgnDecisionAct, Invalid decision, UID found", uid});
    if (errors) return errors;
    const TRgnDecisionDef& d = *decision(uid);
    const int32_t now = currentTurn(*this);
    if (start > now) {
        Report({"[WARNING] AddRgnDecisionAct, the decision can't be added in the future", d.Name,
                "Turn Added", start, "Current Turn", now});
        return 0;
    }
    const int32_t duration = d.GetDuration();
    // The start turn counts as the first turn of the duration. With a start of 10 and a duration
    // of 5 the decision can still be added on turn 14, but on turn 15 the test is 15 >= 15 and it
    // is too old.
    if (now >= ScriptAdd(start, duration)) {
        Report(
            {"[WARNING] AddRgnDecisionAct, the decision is already too old, compared to its "
             "duration",
             d.Name, "Turn Added", start, "Current Turn", now, "Duration", duration});
        return 0;
    }
    const int32_t region = SelectedRegionUID();
    // A decision already running in the region is the identical case below,
    // not a condition the region fails.
    const int32_t reason = CurrentFaction->CanPlayRegionDecision(region, uid, true, now);
    if (reason != 0 && CurrentFaction->FindRgnDecisionAct(region, uid) < 0) {
        Report(
            {"[WARNING] AddRgnDecisionAct, the decision can't be added, some conditions are "
             "not met",
             d.Name});
        return 0;
    }
    // The faction gets the start turn from the script, not the current one, so a decision can be
    // entered as having begun some turns ago. A false result is taken to mean that the same
    // decision is already there.
    if (!CurrentFaction->AddRgnDecisionAct(region, uid, start)) {
        Report({"[WARNING] AddRgnDecisionAct",
                "the decision was not added, an identical decision was already there", d.Name});
        return 0;
    }
    Report({"AddRgnDecisionAct", "The decision", d.Name, "is now active in", region,
            ScriptRegionName(SelectedRegion()), "with a start turn of", start,
            "(current turn is:", now, ")"});
    return 0;
}

// The one parameter has two readings: a number above 0 is a decision UID, and anything else,
// including "0" or a negative number, is passed on as an attribute.
int32_t TScriptEngine::RemRgnDecisionAct(const plat::TStringList& params) {
    if (params.Count() == 0)
        return Fail(*this, {"=> Syntax is RemRgnDecisionAct = <RgnDecisionDefUID_or_Attribute>"});
    int32_t errors = 0;
    if (!CurrentFaction) errors += Fail(*this, {"=> RemRgnDecisionAct, No faction selected"});
    if (!SelectedRegion()) errors += Fail(*this, {"=> RemRgnDecisionAct, No region selected"});
    if (errors) return errors;
    const int32_t region = SelectedRegionUID();
    const std::string regionName = ScriptRegionName(SelectedRegion());
    const int32_t uid = IntOr(params[0]);
    if (uid > 0) {
        if (uid > decisionCount() - 1)
            return Fail(*this, {"=> RemRgnDecisionAct, Invalid decision, UID found", uid});
        // Finding nothing to remove is a warning and not an error, so a script may clear a
        // decision without knowing whether it is active.
        if (CurrentFaction->RemRgnDecisionAct(region, uid))
            Report({"RemRgnDecisionAct", "The decision", decisionName(uid), "has been removed in",
                    region, regionName});
        else
            Report({"[WARNING] RemRgnDecisionAct",
                    "No such decision to remove in the current region", decisionName(uid), region,
                    regionName});
        return 0;
    }
    // The attribute is passed as the script wrote it. Only the start of the report line differs
    // with the outcome: the warning tag means that the call removed nothing.
    const bool removed = CurrentFaction->RemRgnDecisionActByAttrib(region, params[0]);
    Report({removed ? "RemRgnDecisionAct" : "[WARNING] RemRgnDecisionAct",
            "The decision with attribute", params[0], "has been removed in", region, regionName});
    return 0;
}

int32_t TScriptEngine::AddRgnDecisionExcl(const plat::TStringList& params) {
    return changeExclusion(*this, params, true);
}

int32_t TScriptEngine::RemRgnDecisionExcl(const plat::TStringList& params) {
    return changeExclusion(*this, params, false);
}
