// Conditions on the selected faction's standing: the faction modifiers it
// carries, its attributes, whether it is at war or at peace with a faction
// or with anyone, and the treaties it holds.
#include <cstdint>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "platform/Text.h"
#include "scripts/UScriptCondShared.h"
#include "scripts/UScriptEngine.h"

namespace {

// The name of the faction attribute definition of the kind and sub-type;
// a value without a definition reads as such in the report.
std::string facAttributeName(int32_t kind, int32_t subType) {
    const TFacAttribDefs* defs = GameDB().FacAttribDefs.get();
    const TFacAttribDef* def = defs ? defs->GetByKindAndSubType(kind, subType) : nullptr;
    return def ? def->Name : "(no attribute definition)";
}

// The other faction of a war, peace or treaty test: a tag of more than two
// characters starting with a capital letter that names a faction.
TFaction* relationOther(const TScriptEngine& e, const std::string& param) {
    return TScriptEngine::LooksLikeFactionTag(param) ? e.FactionByTag(param) : nullptr;
}

// War and peace with one faction or with anyone share their steps.
struct TRelationTest {
    // The fields are filled by position in EvalIsAtWarWith and EvalIsAtPeaceWith. The three texts
    // share one type, so swapping two of them still compiles and shows only in the reports.
    const char* Keyword;
    const char* AnyoneText;
    const char* WithText;
    bool (TFaction::*Anyone)() const;
    bool (TFaction::*With)(const TFaction*) const;
};

// Runs the war or peace test that t describes. A returned 0 means the line could be evaluated,
// whether the test passed or not; the outcome is in ConditionsFlag, which is set to 1 on failure
// and otherwise left alone.
int32_t evalRelation(TScriptEngine& e, const plat::TStringList& params, const TRelationTest& t) {
    const std::string k = t.Keyword;
    const int32_t errors = e.checkCountAndFaction(
        params.Count() == 1, "=> " + k + " command, syntax is: " + k + " = <Faction_tag>",
        "=> " + k + ": No faction selected");
    if (errors > 0) return errors;
    TFaction& f = *e.CurrentFaction;
    if (params[0] == "CMN") {
        if (!(f.*t.Anyone)()) e.ConditionsFlag = 1;
        e.Report({k + ":", f.GetName(), t.AnyoneText, "Result:", scriptcond::ResultWord(e)});
    } else {
        const TFaction* other = relationOther(e, params[0]);
        if (!other) {
            e.Report({"=> " + k + ": Faction does not exist", params[0]});
            return 1;
        }
        e.Report({k + ": Evaluating against", other->GetName()});
        if (!(f.*t.With)(other)) e.ConditionsFlag = 1;
        e.Report({k + ":", f.GetName(), t.WithText, other->GetName(),
                  "Result:", scriptcond::ResultWord(e)});
    }
    // The registry counts satisfied tests, so the flag must still be 2: a failure here, or one
    // still standing from an earlier condition, adds nothing. Registry 0 is excluded, and the
    // upper bound keeps the index inside Registries. A cell at 4 becomes 5.
    if (e.ConditionsFlag == 2 && e.ActiveRegistry > 0 &&
        e.ActiveRegistry < TScriptEngine::RegistryCount) {
        int32_t& cell = e.Registries[static_cast<size_t>(e.ActiveRegistry)];
        cell = ScriptAdd(cell, 1);
        e.Report(
            {k, "Registry", e.ActiveRegistry, "used, adding 1 to it, for an end value of", cell});
    }
    return 0;
}

}  // namespace

int32_t TScriptEngine::FacModifierExists(const plat::TStringList& params) {
    const int32_t n = params.Count();
    int32_t errors = checkCountAndFaction(
        n == 1 || n == 2,
        "=> FacModifierExists command, syntax is: FacModifierExists = ModUID [;NOT]",
        "=> FacModifierExists: No faction selected");
    // The fallback 0 is refused just below, so unreadable text and a literal 0 give the same
    // error. The guard on n is needed because a wrong parameter count has not returned yet.
    const int32_t uid = n >= 1 ? StrToIntSafe(params[0], true, 0) : 0;
    if (n >= 1 && uid == 0) {
        Report(
            {"=> FacModifierExists: Param0 is not a known Faction Modifier (check if the "
             "alias is valid):",
             params[0]});
        ++errors;
    }
    if (errors > 0) return errors;
    const bool negated = n == 2 && params[1] == "NOT";
    const bool present = CurrentFaction->GetFacModifiers().Contains(uid);
    // The line fails when the modifier is absent (false) without NOT (false), or present (true)
    // with NOT (true); the two mixed cases leave the flag untouched.
    if (present == negated) ConditionsFlag = 1;
    // A UID beyond the sets is still tested; only its name is unknown.
    const TFactionMods* mods = GameDB().FactionMods.get();
    const TFactionMod* set = mods ? mods->At(uid) : nullptr;
    Report({"FacModifierExists:", "Checking", uid, set ? set->Name : std::string("(unknown set)"),
            negated ? "NOT" : "", "existing for faction", CurrentFaction->GetName(), ": result is ",
            scriptcond::ResultWord(*this)});
    return 0;
}

int32_t TScriptEngine::EvalFacAttribute(const plat::TStringList& params) {
    const int32_t n = params.Count();
    int32_t errors = 0;
    if (n < 2) {
        Report(
            {"=> EvalFacAttribute command, syntax is: EvalFacAttribute = FacAttribType "
             ";AttribVal1 [;AttribVal2] [;AttribVal3..] [;NOT]"});
        ++errors;
        // An empty list has to leave here, since params[0] and params[n - 1] are read further
        // down. With one parameter the code goes on: the value loop has nothing to visit, and the
        // error is still returned at the end.
        if (n == 0) return errors;
    }
    if (!CurrentFaction) {
        Report({"=> EvalFacAttribute: No faction selected"});
        return errors + 1;
    }
    const bool negated = plat::asciiUpper(params[n - 1]) == "NOT";
    const int32_t code = StrToIntSafe(params[0], true, 0);
    const int32_t current = CurrentFaction->Attributes.GetValueByCode(code);
    std::string names;
    bool found = false;
    // The loop stops before a trailing NOT, which would otherwise read as 0 and match a current
    // value of 0. With 5;2;3;NOT, n is 4 and the loop visits 2 and 3; if the current value is 3,
    // found equals negated and the line fails.
    for (int32_t i = 1; i < (negated ? n - 1 : n); ++i) {
        const int32_t value = StrToIntSafe(params[i], true, 0);
        names += facAttributeName(code, value) + " ";
        // There is no early exit on a match, because names must list every requested value for the
        // report.
        if (value == current) found = true;
    }
    if (found == negated) ConditionsFlag = 1;
    Report({"EvalFacAttribute:", "Checking", code,
            negated ? "not being any of these values:" : "being on of these values: ", names,
            "for faction", CurrentFaction->GetName(), ": result is ", scriptcond::ResultWord(*this),
            "current value being ", facAttributeName(code, current), current});
    return errors;
}

int32_t TScriptEngine::EvalIsAtWarWith(const plat::TStringList& params) {
    return evalRelation(*this, params,
                        {"EvalIsAtWarWith", "is at war with someone?", "is at war with",
                         &TFaction::IsAtWar, &TFaction::IsHostile});
}

// Follows the same steps as the war test with other questions: CMN asks IsAtPeace, and a tag asks
// IsNotHostile about that faction.
int32_t TScriptEngine::EvalIsAtPeaceWith(const plat::TStringList& params) {
    return evalRelation(*this, params,
                        {"EvalIsAtPeaceWith", "is at peace with everybody?", "is at peace with",
                         &TFaction::IsAtPeace, &TFaction::IsNotHostile});
}

// Tests whether the selected faction has a treaty with the attribute, with anyone for CMN or with
// the faction of a tag. An unknown tag returns 1 before ConditionsFlag is touched, so it counts as
// an error and not as a failed test.
int32_t TScriptEngine::EvalHasThisTreatyAttrib(const plat::TStringList& params) {
    const int32_t n = params.Count();
    const int32_t errors = checkCountAndFaction(
        n == 2 || n == 3,
        "=> EvalHasThisTreatyAttrib command, syntax is: EvalHasThisTreatyAttrib "
        "= <Faction_tag_or_CMN>;<Attrib>[;<NOT>]",
        "=> EvalHasThisTreatyAttrib: No faction selected");
    if (errors > 0) return errors;
    TFaction& f = *CurrentFaction;
    const std::string& attribute = params[1];
    const bool negated = n == 3 && plat::asciiUpper(params[2]) == "NOT";
    // Stays null for CMN; the reports below use that to choose between naming the other faction
    // and the absolute wording.
    const TFaction* other = nullptr;
    bool has = false;
    if (params[0] == "CMN") {
        std::vector<TDiploObject*> items;
        has = f.GetTreatyAttribWithAny(items, attribute, 1);
    } else {
        other = relationOther(*this, params[0]);
        if (!other) {
            Report({"=> EvalHasThisTreatyAttrib: Faction does not exist", params[0]});
            return 1;
        }
        Report({"EvalHasThisTreatyAttrib: Evaluating against", other->GetName()});
        has = f.HasTreatyAttribWith(other, attribute, true, 1);
    }
    if (has == negated) ConditionsFlag = 1;
    // The flag is settled by now, and these branches only choose the report. The first two cover a
    // test that has just failed, where has equals negated; the remaining ones cover a test that
    // was met. With NOT and an existing treaty, the report states the treaty that broke the
    // condition.
    if (negated && has) {
        if (other)
            Report({"EvalHasThisTreatyAttrib:", f.GetName(), "has a treaty with", other->GetName(),
                    "of attribute", attribute});
        else
            Report({"EvalHasThisTreatyAttrib:", f.GetName(), "has a treaty (absolute)",
                    "of attribute", attribute});
    } else if (!negated && !has) {
        if (other)
            Report({"EvalHasThisTreatyAttrib:", f.GetName(), "has no treaty with", other->GetName(),
                    "of attribute", attribute});
        else
            Report({"EvalHasThisTreatyAttrib:", f.GetName(), "has no treaty (absolute)",
                    "of attribute", attribute});
    } else if (other) {
        Report({"EvalHasThisTreatyAttrib:", f.GetName(), "against faction", other->GetName(),
                "Attribute", attribute, negated ? "NOT" : "", scriptcond::ResultWord(*this)});
    } else {
        Report({"EvalHasThisTreatyAttrib:", f.GetName(), "(absolute check)", "Attribute", attribute,
                negated ? "NOT" : "", scriptcond::ResultWord(*this)});
    }
    return 0;
}
