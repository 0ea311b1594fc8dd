// Conditions: the operator test every comparing condition shares, the
// evaluators of faction and region values, and the conditions on dates,
// chance, the turn of the year and the kind of player.
#include <cstdint>
#include <string>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

std::string ScriptRegionName(const TRegion* region) {
    std::string name;
    if (region) region->GetName(name);
    return name;
}

// ---------------------------------------------------------------------------
// The operator test

TOperatorOutcome ScriptOperatorTest(const std::string& op, int32_t model, int32_t value,
                                    TDiceRule dice) {
    auto verdict = [](bool holds) {
        return holds ? TOperatorOutcome::Holds : TOperatorOutcome::Fails;
    };
    // Operators are compared exactly, with no trimming, and `model` is the left side: "<" with a
    // model of 3 and a value of 5 holds.
    if (op == "<") return verdict(model < value);
    if (op == "<=") return verdict(model <= value);
    if (op == ">") return verdict(model > value);
    if (op == ">=") return verdict(model >= value);
    if (op == "=") return verdict(model == value);
    // With None, DICE is an unknown operator: no die is rolled and the caller gets NoTest, which
    // is neither Holds nor Fails.
    if (dice == TDiceRule::None) return TOperatorOutcome::NoTest;
    const std::string upper = plat::asciiUpper(op);
    const bool atMost = upper == "DICE";
    // DICE_NOT counts only under WithDiceNot; under another rule it is as unknown as a misspelt
    // word.
    if (!atMost && !(dice == TDiceRule::WithDiceNot && upper == "DICE_NOT"))
        return TOperatorOutcome::NoTest;
    // A die of no faces, or fewer, rolls 1.
    const int32_t roll = value >= 1 ? Dice(value) : 1;
    // `value` is the number of faces and `model` the threshold. With a model of 30 and a value of
    // 100, DICE holds on a roll of 30 or less and DICE_NOT on 30 or more, so both hold on exactly
    // 30. compareCount in the unit conditions differs: its DICE needs a roll above the count.
    return verdict(atMost ? roll <= model : roll >= model);
}

// Only Fails raises the flag; NoTest leaves it, so an unknown operator lets the condition stand.
// The result tells the state of the whole chain of conditions, not of this test: it is false when
// the flag was already 1, even if this comparison holds.
bool TScriptEngine::OperatorTest(const std::string& op, int32_t model, int32_t value,
                                 TDiceRule dice) {
    if (ScriptOperatorTest(op, model, value, dice) == TOperatorOutcome::Fails) ConditionsFlag = 1;
    return ConditionsFlag != 1;
}

// A test of shape, not a lookup. A number such as "-10" or "250" fails it, while a word of three
// or more characters with a leading capital passes, "MAX" included, so a caller with its own
// keywords must test them first.
bool TScriptEngine::LooksLikeFactionTag(const std::string& text) {
    return text.size() > 2 && text[0] >= 'A' && text[0] <= 'Z';
}

// The label and the word only serve the log. A text shaped like a tag that names no faction falls
// through to ScriptInt with a default of 0, and the failed lookup is not reported here.
int32_t TScriptEngine::ValueOrFactionTag(const std::string& param, const std::string& againstLabel,
                                         const std::string& againstWord,
                                         const std::function<int32_t(TFaction&)>& valueOf) {
    if (LooksLikeFactionTag(param))
        if (TFaction* other = FactionByTag(param)) {
            Report({againstLabel, other->GetName(), againstWord});
            return valueOf(*other);
        }
    return ScriptInt(param, 0);
}

namespace {

// Reflects the flag, so a test that holds is still logged as False when an earlier condition has
// failed.
const char* verdictText(const TScriptEngine& e) {
    return e.ConditionsFlag != 1 ? "True" : "False";
}

}  // namespace

// ---------------------------------------------------------------------------
// Faction values

// Checks in order (count, faction), each reporting; the error count.
int32_t TScriptEngine::checkCountAndFaction(bool countOk, const std::string& syntax,
                                            const std::string& noFaction) {
    // Both checks run even if the first fails, so one pass of the script reports both faults and
    // the sum can be 2.
    int32_t errors = 0;
    if (!countOk) {
        Report({syntax});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({noFaction});
        ++errors;
    }
    return errors;
}

// Common path of the faction conditions: check the line, read the selected faction's value, read
// the other side as a number or another faction's value, compare, log. valueIndex is the place of
// the last parameter: 1 for "operator;value", 2 where EvalResource puts a resource first. The
// operator stands just before it.
int32_t TScriptEngine::evalFactionValue(const plat::TStringList& params, const TFactionValueEval& m,
                                        int32_t valueIndex, int32_t extraErrors) {
    const int32_t errors =
        extraErrors + checkCountAndFaction(params.Count() == valueIndex + 1, m.Syntax, m.NoFaction);
    if (errors > 0) return errors;
    const std::string& op = params[valueIndex - 1];
    const int32_t model = m.Value(*CurrentFaction);
    const int32_t value =
        ValueOrFactionTag(params[valueIndex], m.AgainstLabel, m.AgainstWord, m.Value);
    OperatorTest(op, model, value);
    Report({m.ResultLabel, CurrentFaction->GetName(), m.ValueLabel, model, "against", value,
            " - Operator:", op, "Result:", verdictText(*this)});
    return 0;
}

// Only the texts and the getter differ between these conditions. The braces fill TFactionValueEval
// by position: syntax, missing faction, the two "against" texts, the two result labels, the
// getter. Swapping two strings still compiles and garbles the log.
int32_t TScriptEngine::EvalMorale(const plat::TStringList& params) {
    return evalFactionValue(
        params,
        {"=> Evaluate Morale command, syntax is: EvalMorale = <Operator>;<Value_or_Faction_tag>",
         "=> EvalMorale: No faction selected", "EvalMorale: Evaluating against", "morale.",
         "EvalMorale:", "Morale:", [](TFaction& f) { return f.GetMorale(); }},
        1);
}

int32_t TScriptEngine::EvalMoney(const plat::TStringList& params) {
    return evalFactionValue(
        params,
        {"=> Evaluate Money command, syntax is: EvalMoney = <Operator>;<Value_or_Faction_tag>",
         "=> EvalMoney: No faction selected", "EvalMoney: Evaluating against", "Money.",
         "EvalMoney:", "Money:", [](TFaction& f) { return f.GetMoney(); }},
        1);
}

int32_t TScriptEngine::EvalConscript(const plat::TStringList& params) {
    return evalFactionValue(
        params,
        {"=> Evaluate Conscript command, syntax is: EvalConscript = "
         "<Operator>;<Value_or_Faction_tag>",
         "=> EvalConscript: No faction selected", "EvalConscript: Evaluating against", "Conscript.",
         "EvalConscript:", "Conscript:", [](TFaction& f) { return f.GetConscripts(); }},
        1);
}

int32_t TScriptEngine::EvalWSU(const plat::TStringList& params) {
    return evalFactionValue(
        params,
        {"=> Evaluate War Supply command, syntax is: EvalWSU = <Operator>;<Value_or_Faction_tag>",
         "=> EvalWSU: No faction selected", "EvalWSU: Evaluating against", "WSU.",
         "EvalWSU:", "WSU:", [](TFaction& f) { return f.GetWSU(); }},
        1);
}

int32_t TScriptEngine::EvalVP(const plat::TStringList& params) {
    return evalFactionValue(params,
                            {"=> Evaluate Victory Points command, syntax is: EvalVP = "
                             "<Operator>;<Value_or_Faction_tag>",
                             "=> EvalVP: No faction selected", "EvalVP: Evaluating against", "VPs.",
                             "EvalVP:", "VP:", [](TFaction& f) { return f.GetVP(); }},
                            1);
}

int32_t TScriptEngine::EvalEngagementPts(const plat::TStringList& params) {
    int32_t rule = 0;
    // With the rule off, the extra error makes evalFactionValue return before it compares, after
    // it has also reported its own faults in the line.
    if (Settings().rulEngagementPts == 0) {
        Report({"=> Evaluate EngagementPts command, game rule not activated, command ignored"});
        rule = 1;
    }
    return evalFactionValue(
        params,
        {"=> Evaluate EngagementPts command, syntax is: EvalEngagementPts = "
         "<Operator>;<Value_or_Faction_tag>",
         "=> EvalEngagementPts: No faction selected", "EvalEngagementPts: Evaluating against",
         "Engagement Points.",
         "EvalEngagementPts:", "EngagementPts:", [](TFaction& f) { return f.GetEP(); }},
        1, rule);
}

int32_t TScriptEngine::EvalResource(const plat::TStringList& params) {
    // Read before evalFactionValue checks the count, hence the guard on an empty list. The lambda
    // captures the resource, so the selected faction and one named by tag are asked for the same
    // one.
    const int32_t resource = params.Count() > 0 ? ScriptInt(params[0], 0) : 0;
    return evalFactionValue(
        params,
        {"=> Evaluate Resource command, syntax is: EvalResource = "
         "<ResUID>;<Operator>;<Value_or_Faction_tag>",
         "=> Evaluate Resource command: No faction selected", "EvalResource: Evaluating against",
         "Resource.", "EvalResource:", "Resources:",
         [resource](TFaction& f) { return f.GetResource(resource); }},
        2);
}

int32_t TScriptEngine::EvalForeignEntry(const plat::TStringList& params) {
    int32_t errors = checkCountAndFaction(params.Count() == 2,
                                          "=> Evaluate Foreign Entry command, syntax is: "
                                          "EvalForeignEntry = <Operator>;<Value_or_Faction_tag>",
                                          "=> EvalForeignEntry: No faction selected");
    // The kind decides the rest: 0 has no foreign entry and is an error, 2 is measured by its
    // strongest enemy below, and other kinds by their own value. CurrentFaction is tested again
    // because checkCountAndFaction reports a missing one without stopping.
    if (CurrentFaction && CurrentFaction->GetForeignEntryKind() == 0) {
        Report({"=> EvalForeignEntry: The faction do not use Foreign Entry"});
        ++errors;
    }
    if (errors > 0) return errors;
    TFaction& f = *CurrentFaction;
    const std::string& op = params[0];
    const std::string& param = params[1];
    int32_t value = 0;
    // Must come before the tag test, which "MAX" would pass as well. Other capitalisations such as
    // "max" are accepted.
    if (param.size() == 3 && plat::asciiUpper(param) == "MAX") {
        value = f.GetMaxForeignEntry();
    } else if (LooksLikeFactionTag(param)) {
        TFaction* other = FactionByTag(param);
        if (!other) {
            Report({"=> EvalForeignEntry: no faction has the tag", param});
            return 1;
        }
        Report({"EvalForeignEntry: Evaluating against", other->GetName(), "ForeignEntry."});
        // Only kind 1 has a value to compare against here; kind 2, the Counterer of the texts, is
        // refused just as kind 0 is.
        if (other->GetForeignEntryKind() != 1) {
            Report(
                {"=> EvalForeignEntry: You are evaluating against a faction which either do "
                 "not use FE, or is already a Counterer."});
            return 1;
        }
        value = other->GetForeignEntry();
    } else {
        value = ScriptInt(param, 0);
    }
    int32_t model = 0;
    // A faction of kind 2 is judged by its strongest enemy's entry, not its own. With no enemy the
    // evaluation ends with 0 errors and an untouched flag, so the condition does not fail.
    if (f.GetForeignEntryKind() == 2) {
        TFaction* enemy = f.FindStrongestEnemy(-1);
        if (!enemy) {
            Report(
                {"[WARNING] EvalForeignEntry: (not an error) You evaluate a Counterer faction "
                 "which has no current enemy, exiting evaluation."});
            return 0;
        }
        model = enemy->GetForeignEntry();
    } else {
        model = f.GetForeignEntry();
    }
    OperatorTest(op, model, value);
    Report({"EvalForeignEntry:", f.GetName(), "ForeignEntry:", model, "against", value,
            " - Operator:", op, "Result:", verdictText(*this)});
    return 0;
}

int32_t TScriptEngine::EvalBlockadePerc(const plat::TStringList& params) {
    const int32_t errors = checkCountAndFaction(
        params.Count() == 2,
        "=> Evaluate Blockade command, syntax is: EvalBlockade = <Operator>;<Value>",
        "=> EvalBlockadePerc: No faction selected");
    if (errors > 0) return errors;
    const int32_t model = CurrentFaction->GetInt(fiBlockadePerc);
    OperatorTest(params[0], model, ScriptInt(params[1], 0));
    Report({"BlockadePerc:", CurrentFaction->GetName(), "blockade level", model, params[0],
            params[1], ":", verdictText(*this)});
    return 0;
}

int32_t TScriptEngine::EvalBattles(const plat::TStringList& params) {
    const int32_t errors = checkCountAndFaction(params.Count() == 4,
                                                "=> Evaluate Battles command, syntax is: "
                                                "EvalBattles = <Operator>;<No. of Battles>;<"
                                                "Operator>;<Value>",
                                                "=> EvalBattles: No faction selected");
    if (errors > 0) return errors;
    const int32_t battles = ScriptInt(params[1], 0);
    const int32_t change = ScriptInt(params[3], 0);
    // Two tests in a row: the second pair of parameters picks the battles, the first pair judges
    // how many there are. With ">=;2;<;-5" and changes of -6, -3 and -8, two battles count and 2
    // >= 2 holds. An unknown second operator yields no Holds, so the count stays 0.
    int32_t count = 0;
    // "DICE" is none of this member's operators.
    for (const int32_t c : CurrentFaction->BattlesNMChgList)
        if (ScriptOperatorTest(params[2], c, change, TDiceRule::None) == TOperatorOutcome::Holds)
            ++count;
    OperatorTest(params[0], count, battles, TDiceRule::None);
    Report({"EvalBattles:", CurrentFaction->GetName(), params[0], battles,
            "Battles with an NM change of ", params[2], change, "Result:", verdictText(*this)});
    return 0;
}

// ---------------------------------------------------------------------------
// Region values

int32_t TScriptEngine::evalRegionValue(const plat::TStringList& params, int32_t count,
                                       const std::string& keyword, const std::string& syntax,
                                       const std::string& label,
                                       int32_t (*value)(const TRegion&, TGameSim*)) {
    int32_t errors = checkCountAndFaction(params.Count() == count, syntax,
                                          "=> " + keyword + ": No faction selected");
    if (!SelectedRegion()) {
        Report({"=> " + keyword + ": No region selected"});
        ++errors;
    }
    if (errors > 0) return errors;
    const int32_t model = value(*SelectedRegion(), Owner);
    OperatorTest(params[0], model, ScriptInt(params[1], 0));
    Report({label, ScriptRegionName(SelectedRegion()), "for", CurrentFaction->GetName(),
            "Test done:", model, params[0], params[1], ":", verdictText(*this)});
    return 0;
}

int32_t TScriptEngine::EvalLoyalty(const plat::TStringList& params) {
    return evalRegionValue(
        params, 2, "EvalLoyalty",
        "=> Evaluate Loyalty command, syntax is: EvalLoyalty = <Operator>;<Value>",
        "EvalLoyalty:", [](const TRegion& r, TGameSim*) { return r.GetLoyalty(); });
}

int32_t TScriptEngine::EvalControl(const plat::TStringList& params) {
    return evalRegionValue(
        params, 2, "EvalControl",
        "=> Evaluate Control command, syntax is: EvalControl = <Operator>;<Value>",
        "EvalControl (with allies):", [](const TRegion& r, TGameSim*) {
            return r.GetAlliedControl();
        });
}

int32_t TScriptEngine::EvalTransportLvl(const plat::TStringList& params) {
    int32_t errors = checkCountAndFaction(params.Count() == 3,
                                          "=> Evaluate Transport Level command, syntax is: "
                                          "EvalTransportLvl = <Operator>;<Value>;<Both / "
                                          "OnlyFuncRR / OnlyDestRR>",
                                          "=> EvalTransportLvl: No faction selected");
    if (!SelectedRegion()) {
        Report({"=> EvalTransportLvl: No region selected"});
        ++errors;
    }
    if (errors > 0) return errors;
    const int32_t uid = SelectedRegion()->UID;
    const TRegionCmns* cmns = Owner ? Owner->RegionCmns.get() : nullptr;
    const TRegionCmn* c = cmns ? cmns->Get(uid) : nullptr;
    const int32_t stored = c ? c->TransportLvl : 0;
    // Folds the stored 131 and 132 into the scale that scripts compare with, as 3 and 4. `stored`
    // is kept unfolded because the two options below test it.
    int32_t level = stored == 131 ? 3 : stored == 132 ? 4 : stored;
    auto carries = [&](const char* attribute) {
        return cmns && cmns->HasStrucAttribute(uid, attribute, nullptr, 4);
    };
    const bool rail1 = carries("*Railroad1*"), rail2 = carries("*Railroad2*");
    // Structures can raise the level, not lower it: a stored 1 with "*Railroad2*" gives 4. The
    // order matters: with both attributes the first line gives 3 and the second no longer applies.
    if (level < 3 && rail1) level = 3;
    if (level < 3 && rail2) level = 4;
    bool failed = false;
    // The options look at `stored` and the attributes, not at `level`. OnlyFuncRR fails on 131 or
    // either railroad attribute, OnlyDestRR on anything stored below 131; "Both" in the syntax
    // adds no test.
    if (!FindParam("OnlyFuncRR", params).empty() && (stored == 131 || rail1 || rail2))
        failed = true;
    if (!failed && !FindParam("OnlyDestRR", params).empty() && stored < 131) failed = true;
    // A failed option settles the condition and the operator is not run, so the log may show a
    // comparison that would hold next to False.
    if (failed)
        ConditionsFlag = 1;
    else
        OperatorTest(params[0], level, ScriptInt(params[1], 0));
    Report({"EvalTransportLvl:", ScriptRegionName(SelectedRegion()), "for",
            CurrentFaction->GetName(), "Test done:", level, params[0], params[1], ":",
            verdictText(*this)});
    return 0;
}

// The member pointers choose the measure: `field` is read from the selected region's state,
// `average` is called on the faction when ALL is given. Each caller must pass a matching pair,
// since nothing here checks it.
int32_t TScriptEngine::evalPopulation(const plat::TStringList& params, const std::string& what,
                                      int32_t TRegionCmn::*field,
                                      int32_t (TFaction::*average)(int32_t)) {
    const std::string keyword = "Eval" + what;
    const bool all = !FindParam("ALL", params).empty();
    int32_t errors =
        checkCountAndFaction(params.Count() >= 2,
                             "=> Evaluate " + what + " command, syntax is: " + keyword +
                                 " = <Operator><;Value>[;NOT][;ALL]",
                             "=> " + keyword + ": No faction selected");
    if (!all && !SelectedRegion()) {
        Report({"=> " + keyword + ": No region selected"});
        ++errors;
    }
    if (errors > 0) return errors;
    const bool reversed = !FindParam("NOT", params).empty();
    int32_t model = 0;
    if (all) {
        model = (CurrentFaction->*average)(1);
    } else {
        const TRegionCmn* c =
            Owner && Owner->RegionCmns ? Owner->RegionCmns->Get(SelectedRegion()->UID) : nullptr;
        model = c ? c->*field : 0;
    }
    // NoTest counts as holding here, so an unknown operator passes without NOT and fails with it.
    // ScriptOperatorTest is called rather than OperatorTest, which would raise the flag before NOT
    // could reverse the outcome.
    const bool holds =
        ScriptOperatorTest(params[0], model, ScriptInt(params[1], 0)) != TOperatorOutcome::Fails;
    // Fails in two cases: the comparison fails without NOT, or holds with NOT. For a model of 40
    // and ">;30", adding NOT raises the flag.
    if (holds == reversed) ConditionsFlag = 1;
    Report({keyword + ":", CurrentFaction->GetName(), "Test done in ",
            all ? std::string("All Nat. region") : ScriptRegionName(SelectedRegion()), ": ", model,
            params[0], params[1], ":", verdictText(*this),
            reversed ? "(Result was Reversed)" : ""});
    return 0;
}

int32_t TScriptEngine::EvalMilitancy(const plat::TStringList& params) {
    return evalPopulation(params, "Militancy", &TRegionCmn::Militancy, &TFaction::GetAvgMilitancy);
}

int32_t TScriptEngine::EvalContentment(const plat::TStringList& params) {
    return evalPopulation(params, "Contentment", &TRegionCmn::Contentment,
                          &TFaction::GetAvgContentment);
}

int32_t TScriptEngine::EvalEducation(const plat::TStringList& params) {
    return evalPopulation(params, "Education", &TRegionCmn::Education, &TFaction::GetAvgEducation);
}

// ---------------------------------------------------------------------------
// Values without a selection

int32_t TScriptEngine::EvalSubUnitCount(const plat::TStringList& params) {
    if (params.Count() < 1 || params.Count() > 2) {
        Report(
            {"=> Evaluate SubUnit Count command, syntax is: EvalSubUnitCount = "
             "<Operator>;<Value>"});
        return 1;
    }
    const int32_t model = static_cast<int32_t>(SelectedSubUnits.size());
    // One parameter is enough: the value is then 100, so a lone "DICE" with 30 selected sub units
    // holds on a roll of 30 or less out of 100.
    const int32_t value = params.Count() == 2 ? ScriptInt(params[1], 0) : 100;
    OperatorTest(params[0], model, value, TDiceRule::WithDiceNot);
    Report({"EvalSubUnitCount:", "Selected SUs:", model, "against", value,
            " - Operator:", params[0], "Result:", verdictText(*this)});
    return 0;
}

int32_t TScriptEngine::EvalRgnWeather(const plat::TStringList& params) {
    if (params.Count() != 3) {
        Report(
            {"=> Evaluate Region Weahter command, syntax is: EvalRgnWeather = "
             "<RegionUID>;<Operator>;<Value>"});
        return 1;
    }
    // Defaults to -1 so that text which is no number does not turn into region 0.
    const int32_t uid = ScriptInt(params[0], -1);
    const TRegionDef* def = RegionDefs().At(uid);
    const TWeather* weather = Owner ? Owner->Weather.get() : nullptr;
    // Neither the weather nor the map has an entry beyond the map.
    if (!def || !weather || uid >= weather->Count()) {
        Report({"=> EvalRgnWeather: the region UID names no region of the map:", params[0]});
        return 1;
    }
    const int32_t value = ScriptInt(params[2], 0);
    OperatorTest(params[1], weather->GetWeather(uid), value);
    Report({"EvalRgnWeather:", "Weather in region", uid, def->Name, "against", value,
            " - Operator:", params[1], "Result:", verdictText(*this)});
    return 0;
}

// ---------------------------------------------------------------------------
// Dates, chance, the turn of the year, the player

namespace {
int32_t currentTurn(const TGameSim* game) {
    return game ? game->Turn : 0;
}
}  // namespace

int32_t TScriptEngine::FixedDate(const plat::TStringList& params) {
    if (params.Count() != 1) {
        Report({"=> CheckFixedDate command, need to have a date as argument"});
        return 1;
    }
    // The length is checked before NormalizeDate sees the text; 10 characters fit both forms that
    // MaxDate names, yyyy.mm.dd and dd/mm/yyyy.
    if (params[0].size() != 10) {
        Report(
            {"=> CheckFixedDate command, Erroneous format for date, the format must have 10 "
             "chars."});
        return 1;
    }
    const std::string date = NormalizeDate(params[0]);
    const int32_t turn = DateToTurn(date);
    // Holds on that single turn. The test uses Today, while the log prints the game's turn, which
    // is 0 without a game.
    if (turn != Today) ConditionsFlag = 1;
    Report({"Fixed date evaluated:", date, "converted to turn ", turn, "current turn",
            currentTurn(Owner), verdictText(*this)});
    return 0;
}

int32_t TScriptEngine::MinDate(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() < 1 || params.Count() > 2) {
        Report({"=> CheckMinDate command, need to have a date as argument"});
        return 1;
    }
    if (params[0].size() != 10) {
        Report(
            {"=> CheckMinDate command, Erroneous format for date, the format must have 10 "
             "chars."});
        ++errors;
    }
    int32_t step = 0;
    if (params.Count() == 2) {
        const std::string upper = plat::asciiUpper(params[1]);
        // The search runs on the capitalised copy, but the offset is cut from the original text;
        // changing ASCII case keeps the length, so the position fits both. "step 60" leaves " 60"
        // after the word.
        const size_t at = upper.find("STEP");
        if (at == std::string::npos) {
            Report(
                {"=> CheckMinDate command, The second parameter must be STEP x, where x is an "
                 "offset in days"});
            ++errors;
        } else {
            const int32_t days = ScriptInt(params[1].substr(at + 4), 0);
            // Integer division drops a part turn: with 15 days per turn, 60 days give 4 and 70
            // days also give 4.
            step = days / Calendar().DaysPerTurn;
            // A step of no whole turn would divide by zero.
            if (step <= 0) {
                Report({"=> CheckMinDate command, STEP must be at least one turn of days:",
                        Calendar().DaysPerTurn});
                ++errors;
            }
        }
    }
    if (errors > 0) return errors;
    const std::string date = NormalizeDate(params[0]);
    const int32_t turn = DateToTurn(date);
    if (Today < turn) ConditionsFlag = 1;
    // With a date on turn 10 and a step of 3, turns 10, 13 and 16 hold and 11 fails. The
    // subtraction is done in 64 bits so that two distant turns cannot overflow.
    if (step > 0 && (static_cast<int64_t>(currentTurn(Owner)) - turn) % step != 0)
        ConditionsFlag = 1;
    Report({"Min date evaluated:", date, "converted to turn ", turn, "current turn",
            currentTurn(Owner), step != 0 ? "OffSet : " + std::to_string(step) : std::string(),
            verdictText(*this)});
    return 0;
}

int32_t TScriptEngine::MaxDate(const plat::TStringList& params) {
    if (params.Count() != 1) {
        Report({"=> CheckMaxDate command, need to have a date as argument"});
        return 1;
    }
    if (params[0].size() != 10) {
        Report(
            {"=> CheckMaxDate command, Erroneous format for date, need yyyy.mm.dd or "
             "dd/mm/yyyy"});
        return 1;
    }
    const std::string date = NormalizeDate(params[0]);
    const int32_t turn = DateToTurn(date);
    // Inclusive, as in MinDate: the turn of the date itself still holds, so both conditions with
    // the same date leave just that turn.
    if (turn < Today) ConditionsFlag = 1;
    Report({"Max date evaluated:", date, "converted to turn ", turn, "current turn",
            currentTurn(Owner), verdictText(*this)});
    return 0;
}

int32_t TScriptEngine::Probability(const plat::TStringList& params) {
    int32_t errors = 0;
    // Two parameters are an error, since a variable needs its coefficient, yet the roll is still
    // made from the first one alone.
    if (params.Count() != 1 && params.Count() != 3) {
        Report(
            {"=> Probability command, need to have a % as argument: Probability "
             "[;esvIntVar(x)] [;VarCoeff]"});
        ++errors;
        if (params.Empty()) return errors;
    }
    int32_t chance = ScriptInt(params[0], 0);
    if (params.Count() == 3) {
        if (!IsExposedVar(params[1])) {
            Report({"=> Probability command, unknown exposed var", params[1]});
            return errors + 1;
        }
        // The variable adds to the base: 20 with a variable of 3 and a coefficient of 10 gives 50.
        // The product is taken in 64 bits, and Saturate32 caps the sum at the ends of the 32-bit
        // range instead of letting it wrap.
        const int64_t extra =
            static_cast<int64_t>(GetExposedVar(params[1])) * ScriptInt(params[2], 0);
        chance = Saturate32(static_cast<int64_t>(chance) + extra);
    }
    // The game's seeded generator: a hosted turn repeats its rolls.
    const int32_t roll = Dice(100);
    // A roll equal to the chance holds: 50 passes on 50 and fails on 51.
    if (chance < roll) ConditionsFlag = 1;
    Report({"Probability evaluated:", "Probability", chance, "rolled", roll, verdictText(*this)});
    return errors;
}

int32_t TScriptEngine::TurnIndex(const plat::TStringList& params) {
    const int32_t index = TurnOfYear(currentTurn(Owner));
    // One match is enough, so the list works as an "or". An empty list matches nothing and fails.
    for (const std::string& p : params.Lines())
        if (StrToIntSafe(p, true, 0) == index) {
            Report({"TurnIndex:", "Testing", p + " ", "vs current turn index:", index, "True"});
            return 0;
        }
    ConditionsFlag = 1;
    Report({"TurnIndex:", "Testing", "", "vs current turn index:", index, "False"});
    return 0;
}

int32_t TScriptEngine::CheckAILevel(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1) {
        Report({"=> CheckAILevel command, syntax is: CheckAILevel = AILevel"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> CheckAILevel: No faction selected"});
        ++errors;
    }
    // -1 marks a missing or non-numeric level, which is why a written -1 is refused as well.
    const int32_t level =
        params.Count() > 0 && IsNumeric(params[0]) ? StrToIntSafe(params[0], true, -1) : -1;
    if (level == -1 && params.Count() > 0) {
        Report({"=> CheckAILevel: Param0 is not a known AILevel (check if the alias is valid):",
                params[0]});
        ++errors;
    }
    if (errors > 0) return errors;
    // A minimum level, not an exact one. With AI switched off the condition fails whatever the
    // level.
    if (!Settings().AIActivated || CurrentFaction->GetAILevel() < level) ConditionsFlag = 1;
    Report({"CheckAILevel:", "Checking AI Level of faction ", CurrentFaction->GetName(),
            "at least equal to", level, verdictText(*this)});
    return 0;
}

int32_t TScriptEngine::CheckIsPlayer(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() >= 2) {
        Report({"=> CheckIsPlayer command, syntax is: CheckIsPlayer = [;NOT]"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> CheckIsPlayer: No faction selected"});
        ++errors;
    }
    if (errors > 0) return errors;
    const bool negated = !FindParam("NOT", params).empty();
    const bool human = CurrentFaction->GetAILevel() == 0;
    // Fails when the answer matches NOT: a human with NOT, or an AI faction without it. AI level 0
    // is what counts as human.
    if (human == negated) ConditionsFlag = 1;
    Report({"CheckIsPlayer:", "Checking if faction is under human player control",
            CurrentFaction->GetUID(), CurrentFaction->GetName(), verdictText(*this)});
    return 0;
}
