// Conditions on what a faction holds by name or UID: obsolete generations,
// prisoners, region decisions (allowed, active, playable) and rulers.
#include <cstdint>
#include <string>

#include "factionmods/URuler.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/URulerDef.h"
#include "platform/Text.h"
#include "scripts/UScriptCondKit.h"
#include "scripts/UScriptEngine.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using condkit::HasWord;
using condkit::IntOf;
using condkit::RegionNameOf;
using condkit::Verdict;

namespace {

// The checks in order, each reporting: the count, the faction, and where
// the keyword needs it the selected region. The error count.
int32_t checkHoldingLine(TScriptEngine& e, bool countOk, const char* syntax, const char* noFaction,
                         const char* noRegion = nullptr) {
    // The region test below adds to this count, so a line can report several errors at once.
    int32_t errors = e.checkCountAndFaction(countOk, syntax, noFaction);
    // A null noRegion marks a keyword that works without a selected region.
    if (noRegion && !e.SelectedRegion()) {
        e.Report({noRegion});
        ++errors;
    }
    return errors;
}

// A region decision of the scripts: UIDs 1 to the last definition.
const TRgnDecisionDef* scriptDecision(int32_t uid) {
    // UID 0 is refused although it is below the count: with 30 definitions, 1 to 29 are accepted.
    // The result is null for the rest and when there is no definition list, so callers test it
    // before using a name or a flag from it.
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    return defs && uid >= 1 && uid < defs->Count() ? defs->At(uid) : nullptr;
}

// One body for both keywords; models chooses the keyword name, the wording and the faction method.
// Unlike the other checks, it returns at the first error, so its count is 0 or 1.
int32_t evalObsoleteGen(TScriptEngine& e, const plat::TStringList& params, bool models) {
    const char* keyword = models ? "IsObsoleteModelGen" : "IsObsoleteStrucGen";
    const std::string kind = models ? "Model" : "Structure";
    // The lower limit of one guarantees that params[0] can be read further down.
    if (params.Count() < 1 || params.Count() > 2) {
        e.Report(
            {std::string("=> ") + keyword + ", Syntax is " + keyword + " = GenerationTag [;NOT]"});
        return 1;
    }
    if (!e.CurrentFaction) {
        e.Report({std::string("=> ") + keyword + " command, no faction selected"});
        return 1;
    }
    const bool negated = HasWord("NOT", params);
    const std::string& tag = params[0];
    const bool obsolete = models ? e.CurrentFaction->IsObsoleteModelGen(tag)
                                 : e.CurrentFaction->IsObsoleteStrucGen(tag);
    // An obsolete tag with NOT fails, and so does a current one without it; otherwise the flag is
    // left alone.
    if (obsolete == negated) e.ConditionsFlag = 1;
    e.Report(
        {std::string(keyword) + ":",
         "Checking if this " + kind + " Generation Tag is " + (negated ? "NOT " : "") + "obsolete",
         e.CurrentFaction->GetUID(), e.CurrentFaction->GetName(), Verdict(e)});
    return 0;
}

}  // namespace

int32_t TScriptEngine::IsObsoleteModelGen(const plat::TStringList& params) {
    return evalObsoleteGen(*this, params, true);
}

int32_t TScriptEngine::IsObsoleteStrucGen(const plat::TStringList& params) {
    return evalObsoleteGen(*this, params, false);
}

// Compares the number of prisoners the selected faction holds for the tag, on the left, with the
// script's value, on the right: 3 prisoners with "<" and 5 is asked as 3 < 5.
int32_t TScriptEngine::EvalPrisoners(const plat::TStringList& params) {
    const int32_t errors = checkHoldingLine(
        *this, params.Count() == 3,
        "=> Evaluate Prisoners, syntax is: EvalPrisoners = FactionTag_or_XXX ; Operator (one of: "
        "=, <, >, <=, >=, DICE) ; Value",
        "=> EvalPrisoners: No faction selected");
    if (errors > 0) return errors;
    const int32_t model = CurrentFaction->GetPrisoners(params[0]);
    const int32_t value = IntOf(params[2]);
    // The comparison has to run before the report, since Verdict is meant to show the state after
    // the test.
    OperatorTest(params[1], model, value);
    Report({"EvalPrisoners:", CurrentFaction->GetName(), "Tag (XXX means all):", params[0],
            "Current Number", model, "against", value, " - Operator:", params[1],
            "Result:", Verdict(*this)});
    return 0;
}

// Measures how many plays of a decision the selected faction has left and compares that number as
// EvalPrisoners does. No region is needed.
int32_t TScriptEngine::EvalRgnDecisionDef(const plat::TStringList& params) {
    const int32_t errors = checkHoldingLine(
        *this, params.Count() == 3,
        "=> EvalRgnDecisionDef, syntax is: EvalRgnDecisionDef = <RgnDecisionDefUID>; <Operator "
        "(one of: =, <, >, <=, >=, DICE)> ; <Value>",
        "=> EvalRgnDecisionDef: No faction selected");
    if (errors > 0) return errors;
    const int32_t uid = IntOf(params[0]);
    const TRgnDecisionDef* def = scriptDecision(uid);
    // The count check cannot see an unknown UID, so it is reported here as an error of its own,
    // before anything is measured.
    if (!def) {
        Report({"=> EvalRgnDecisionDef, Invalid decision, UID found", uid});
        return 1;
    }
    const int32_t model = CurrentFaction->GetRgnDecisionPlaysLeft(uid, true);
    const int32_t value = IntOf(params[2]);
    OperatorTest(params[1], model, value);
    Report({"EvalRgnDecisionDef:", CurrentFaction->GetName(), def->Name, "Current Number", model,
            "against", value, " - Operator:", params[1], "Result:", Verdict(*this)});
    return 0;
}

// The first parameter has two readings: a number above 0 is a decision UID, and anything else is
// searched for as an attribute. The second says whether the decision should be absent (0) or
// present (1) in the selected region.
int32_t TScriptEngine::EvalRgnDecisionAct(const plat::TStringList& params) {
    const int32_t errors = checkHoldingLine(
        *this, params.Count() == 2,
        "=> EvalRgnDecisionAct, syntax is: EvalRgnDecisionAct = "
        "<RgnDecisionDefUID_or_Attribute>; <Value_0_or_1>",
        "=> EvalRgnDecisionAct: No faction selected", "=> EvalRgnDecisionAct, No region selected");
    if (errors > 0) return errors;
    const int32_t n = IntOf(params[0]);
    const int32_t v = IntOf(params[1]);
    const int32_t region = SelectedRegionUID();
    const TRgnDecisionDef* def = nullptr;
    bool present = false;
    // A UID must name a known decision, while an attribute is passed on as written, without such a
    // check; def stays null in that case.
    if (n > 0) {
        def = scriptDecision(n);
        if (!def) {
            Report({"=> EvalRgnDecisionAct, Invalid decision, UID found", n});
            return 1;
        }
        present = CurrentFaction->IsRgnDecisionActive(region, n, false);
    } else {
        present = CurrentFaction->HasRgnDecisionActWithAttrib(region, params[0], false, false);
    }
    // Present with 0 or absent with 1 fails. A value other than 0 and 1 never fails the condition,
    // and the report words it as THERE.
    if ((present && v == 0) || (!present && v == 1)) ConditionsFlag = 1;
    const char* there = v == 0 ? "NOT there" : "THERE";
    // def doubles as the marker of the form used: set for a UID, null for an attribute.
    if (def)
        Report({"EvalRgnDecisionAct:", CurrentFaction->GetName(), def->Name, "in region", region,
                RegionNameOf(region), there, "Result:", Verdict(*this)});
    else
        Report({"EvalRgnDecisionAct:", CurrentFaction->GetName(), "on attribute", params[0],
                "in region", region, RegionNameOf(region), there, "Result:", Verdict(*this)});
    return 0;
}

// Asks whether the selected faction could play the decision now. A decision that works on an area
// is tested against the area's most valuable region in place of the selected one.
int32_t TScriptEngine::IsRgnDecisionActValid(const plat::TStringList& params) {
    const int32_t errors = checkHoldingLine(
        *this, params.Count() == 1,
        "=> IsRgnDecisionActValid, syntax is: IsRgnDecisionActValid = <RgnDecisionDefUID>",
        "=> IsRgnDecisionActValid: No faction selected",
        "=> IsRgnDecisionActValid, No region selected");
    if (errors > 0) return errors;
    const int32_t uid = IntOf(params[0]);
    const TRgnDecisionDef* def = scriptDecision(uid);
    if (!def) {
        Report({"=> IsRgnDecisionActValid, Invalid decision, UID found", uid});
        return 1;
    }
    int32_t target = SelectedRegionUID();
    // With selected region 12 in mid area 3, whose most valuable region is 20, target becomes 20
    // and the test and the report both use it. If both flags are set, the mid area is the one
    // taken.
    if (def->MustBeHeadOfMidHierarchy || def->MustBeHeadOfHighHierarchy) {
        const TRegionDef* regionDef = RegionDefs().At(target);
        const bool mid = def->MustBeHeadOfMidHierarchy;
        // A missing region definition is treated like a region outside any area, and both end in
        // the error below.
        const int32_t area = !regionDef ? -1 : mid ? regionDef->MidArea : regionDef->GrandArea;
        if (area == -1) {
            Report({mid ? "=> IsRgnDecisionActValid, Invalid decision, it is targeting a region "
                          "that is not part of any Mid Area, and the RD works at this level, RD:"
                        : "=> IsRgnDecisionActValid, Invalid decision, it is targeting a region "
                          "that is not part of any Grand Area, and the RD works at this level, RD:",
                    uid});
            return 1;
        }
        // An area UID that names no area has no head region either.
        target = Areas().At(area) && Owner && Owner->RegionCmns
                     ? Owner->RegionCmns->GetMostValuableRegion(area)
                     : -1;
        // Returns without an error and without touching the flag, so an area with no head region
        // does not fail the condition.
        if (target == -1) {
            Report({"IsRgnDecisionActValid",
                    "Can't process further the RD, it works at area level and there is no area "
                    "capital existing (not an error, exiting silently), RD:",
                    uid});
            return 0;
        }
    }
    // Turn 0 stands in when there is no game to ask.
    const int32_t turn = Owner ? Owner->Turn : 0;
    // Here 0 is the answer that means playable; any other result fails the condition.
    if (CurrentFaction->CanPlayRegionDecision(target, uid, true, turn) != 0) ConditionsFlag = 1;
    Report({"IsRgnDecisionActValid:", CurrentFaction->GetName(), def->Name, "in region", target,
            RegionNameOf(target), "Result:", Verdict(*this)});
    return 0;
}

// Position -1 asks whether the faction has the ruler at all, any other value whether that ruler
// sits in exactly that position.
int32_t TScriptEngine::EvalRuler(const plat::TStringList& params) {
    const int32_t errors = checkHoldingLine(
        *this, params.Count() == 2 || params.Count() == 3,
        "=> EvalRuler command, syntax is: EvalRuler = <RulerUID>  ;<Position> [;<NOT>]",
        "=> EvalRuler: No faction selected");
    if (errors > 0) return errors;
    const int32_t uid = IntOf(params[0], -1);
    const int32_t position = IntOf(params[1]);
    // The whole parameter: " NOT" is no NOT.
    const bool negated = params.Count() == 3 && plat::asciiUpper(params[2]) == "NOT";
    const TRulerDefList* defs = GameDB().RulerDefs.get();
    const TRulerDef* def = defs ? defs->At(uid) : nullptr;
    // A ruler missing from the database is an error even with NOT, so a mistyped UID does not pass
    // as an absent ruler. The report also needs def for the name.
    if (!def) {
        Report({"=> EvalRuler: Ruler UID was not found in Ruler DB. Ruler UID:", uid});
        return 1;
    }
    const TRulerList& rulers = CurrentFaction->Rulers;
    bool holds = false;
    if (position == -1) {
        holds = rulers.HasRuler(uid);
    } else {
        // For UID 7 and position 2 the item in position 2 must exist and carry UID 7; an empty
        // position counts as not held.
        const TRulerItem* item = rulers.GetByPosition(position);
        holds = item && item->UID == uid;
    }
    if (!holds) ConditionsFlag = 1;
    if (negated) ConditionsFlag = ConditionsFlag == 1 ? 2 : 1;
    Report({"EvalRuler:", CurrentFaction->GetName(),
            negated ? "searching for the absence of Ruler/Minister"
                    : "searching for the presence of Ruler/Minister",
            def->Name, "Position (-1 = all):", position, Verdict(*this)});
    return 0;
}
