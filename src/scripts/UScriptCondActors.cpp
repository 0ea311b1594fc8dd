// Conditions on what is selected, on research, on a faction's game actors
// and their options, and on its replacements.
#include <cstdint>
#include <string>

#include "factionmods/UResearch.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "scripts/UScriptCondKit.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"

using condkit::HasWord;
using condkit::IntOf;
using condkit::Verdict;

// ---------------------------------------------------------------------------
// What is selected

namespace {

// ConditionsFlag becomes 1 when the condition is not met. Comparing selected with the presence of
// NOT covers both forms: nothing selected without NOT fails, and something selected with NOT
// fails. The flag is only raised here, never lowered, so a condition that holds leaves it as it
// was. The return is 0 because a failed condition is not a script error.
int32_t evalSelected(TScriptEngine& e, const plat::TStringList& params, bool selected,
                     const char* label) {
    if (selected == HasWord("NOT", params)) e.ConditionsFlag = 1;
    // Verdict gets nothing but the engine, so it has to be called after the flag has been settled.
    e.Report({label, Verdict(e)});
    return 0;
}

}  // namespace

int32_t TScriptEngine::EvalRegionSel(const plat::TStringList& params) {
    return evalSelected(*this, params, SelectedRegion() != nullptr, "Evaluate Region Selected :");
}

int32_t TScriptEngine::EvalFactionSel(const plat::TStringList& params) {
    return evalSelected(*this, params, CurrentFaction != nullptr, "Evaluate Faction Selected :");
}

int32_t TScriptEngine::EvalGroupSel(const plat::TStringList& params) {
    return evalSelected(*this, params, CurrentGroup != nullptr, "Evaluate Froup Selected :");
}

int32_t TScriptEngine::EvalUnitSel(const plat::TStringList& params) {
    return evalSelected(*this, params, CurrentUnit != nullptr, "Evaluate Unit Selected :");
}

int32_t TScriptEngine::EvalSubUnitSel(const plat::TStringList& params) {
    return evalSelected(*this, params, CurrentSubUnit != nullptr, "Evaluate Sub Unit Selected :");
}

// ---------------------------------------------------------------------------
// Research

namespace {

// 100 for a mastered item, its progress for one begun, -999 for none.
int32_t discoveryPerc(const TFaction& f, int32_t uid) {
    // Mastery is asked first, so a mastered item counts as 100 whatever progress its record holds.
    if (f.Research.IsMastered(uid)) return 100;
    const TResearchItem* item = f.Research.GetByUID(uid);
    // The -999 keeps an item without a record apart from one begun at 0, so comparing with 0 can
    // still tell the two cases apart.
    return item ? item->DiscoveryPerc : -999;
}

}  // namespace

// Compares the selected faction's progress on a research item with a fixed number or with another
// faction's progress on the same item. With the research rule off the line counts as one error and
// the flag is not touched.
int32_t TScriptEngine::EvalTechKnown(const plat::TStringList& params) {
    if (!Settings().rulResearches) {
        Report({"=> EvalTechKnown: Game rule not activated, command ignored"});
        return 1;
    }
    // The checks add up instead of stopping at the first, so one run reports every fault of the
    // line. Indexing params further down relies on the return that follows them.
    int32_t errors = 0;
    if (params.Count() != 3) {
        Report(
            {"=> EvalTechKnown: Syntax is: EvalTechKnown = "
             "<RI_UID>;<Operator>;<Value_or_Faction_tag>"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> EvalTechKnown: No faction selected"});
        ++errors;
    }
    // The Empty test has to come first, since a line without parameters also reaches this check.
    if (!params.Empty() && !IsNumeric(params[0])) {
        Report({"=> EvalTechKnown: Parameter 1 is not a number. Check if correct Alias used."});
        ++errors;
    }
    if (errors > 0) return errors;
    const int32_t uid = IntOf(params[0]);
    const int32_t model = discoveryPerc(*CurrentFaction, uid);
    int32_t value = IntOf(params[2]);
    // A tag that resolves to a faction replaces the number read above. If the selected faction
    // stands at 40 and the tagged one has mastered the item, the test is 40 against 100. Without a
    // match, value stays as IntOf returned it.
    if (LooksLikeFactionTag(params[2]))
        if (const TFaction* other = FactionByTag(params[2])) {
            Report({"EvalTechKnown: Evaluating against", other->GetName()});
            value = discoveryPerc(*other, uid);
        }
    OperatorTest(params[1], model, value);
    Report({"EvalTechKnown:", CurrentFaction->GetName(), "RI UID", uid, "Discovery Percentage:",
            model, "against", value, " - Operator:", params[1], "Result:", Verdict(*this)});
    return 0;
}

// ---------------------------------------------------------------------------
// Game actors and options

namespace {

// Both ends belong to the range: 5000 and 9999 pass, 4999 and 10000 do not. The error text in
// actorRangeError repeats these bounds and must change with them.
bool isActorUID(int32_t uid) {
    return uid >= 5000 && uid <= 9999;
}

// The range line; 1.
int32_t actorRangeError(TScriptEngine& e, const char* keyword, int32_t uid) {
    e.Report(
        {std::string("=> ") + keyword + ": Erroneous value for the Actor UID, the correct range is",
         5000, "to", 9999, "and the parameter was:", uid,
         "if you get a 0, then the alias can be incorrect."});
    // Returning 1 lets callers report and count the error in one expression.
    return 1;
}

// The common checks of ActorEnabled, ActorDisabled and ActorUnderUse: the
// count (one or two; a line without any is not read further), the faction
// and the UID's range, which still lets the test run.
int32_t checkActorLine(TScriptEngine& e, const plat::TStringList& params, const char* keyword,
                       const std::string& syntax, int32_t& uid) {
    int32_t errors = 0;
    if (params.Count() < 1 || params.Count() > 2) {
        e.Report({syntax});
        ++errors;
    }
    if (!e.CurrentFaction) {
        e.Report({std::string("=> ") + keyword + ": No faction selected"});
        ++errors;
    }
    // Leaves uid as the caller set it, and protects the params[0] below. Callers repeat the Empty
    // test themselves, because the error count alone does not tell them whether a UID was read.
    if (params.Empty()) return errors;
    uid = IntOf(params[0]);
    if (!isActorUID(uid)) errors += actorRangeError(e, keyword, uid);
    return errors;
}

// Serves both keywords, with enabled as the answer the script hopes for. Errors of count or range
// are returned, but they do not keep the pool from being tested once there is a parameter and a
// faction.
int32_t evalActorPool(TScriptEngine& e, const plat::TStringList& params, bool enabled) {
    const char* keyword = enabled ? "ActorEnabled" : "ActorDisabled";
    int32_t uid = 0;
    const int32_t errors = checkActorLine(
        e, params, keyword,
        enabled ? "=> Actor Enabled, syntax is: ActorEnabled = GameActorUID [;SubType]"
                : "=> Actor Disabled, syntax is: ActorDisabled = GameActorUID [;SubType]",
        uid);
    // Only these two cases stop the test: no UID to look up, or no faction to ask.
    if (params.Empty() || !e.CurrentFaction) return errors;
    // The subtype is taken only from a line of exactly two parameters. A line of three, already
    // counted as an error, is tested with "NULL".
    const std::string subType = params.Count() == 2 ? params[1] : "NULL";
    const bool usable = e.CurrentFaction->GetActorPoolRec(uid, subType).MaxUse() > 0;
    // A MaxUse of 0 makes usable false, which fails ActorEnabled (false against true) and
    // satisfies ActorDisabled (false against false).
    if (usable != enabled) e.ConditionsFlag = 1;
    e.Report({std::string(keyword) + " :", Verdict(e)});
    return errors;
}

}  // namespace

int32_t TScriptEngine::ActorEnabled(const plat::TStringList& params) {
    return evalActorPool(*this, params, true);
}

int32_t TScriptEngine::ActorDisabled(const plat::TStringList& params) {
    return evalActorPool(*this, params, false);
}

int32_t TScriptEngine::ActorUnderUse(const plat::TStringList& params) {
    int32_t uid = 0;
    const int32_t errors =
        checkActorLine(*this, params, "ActorUnderUse",
                       "=> Actor Under Use, syntax is: ActorUnderUse = GameActorUID [;NOT]", uid);
    if (params.Empty() || !CurrentFaction) return errors;
    // Both start at -1 so that a UID without an active actor can be recognised afterwards. Only
    // active is read; requested is there because the call takes it.
    int32_t requested = -1, active = -1;
    CurrentFaction->FindActiveActor({uid}, "", "", requested, active);
    // The same comparison as in evalSelected: an active actor fails the line with NOT, and a
    // missing one fails the line without it.
    if ((active != -1) == HasWord("NOT", params)) ConditionsFlag = 1;
    Report({"ActorUnderUse :", Verdict(*this)});
    return errors;
}

int32_t TScriptEngine::CheckOption(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 4) {
        Report(
            {"=> Check Option, syntax is: CheckOption = GameActorUID ; OptionUID ; Operator (=, "
             ">=, <=, >, >) ; Value"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> CheckOption: No faction selected"});
        ++errors;
    }
    // The UID is read before the early return so that a range error is reported together with the
    // others. The 0 is a mere placeholder for an empty line, which the count check has already
    // made an error.
    const int32_t uid = params.Empty() ? 0 : IntOf(params[0]);
    if (!params.Empty() && !isActorUID(uid)) errors += actorRangeError(*this, "CheckOption", uid);
    // Unlike the ActorEnabled family, an out-of-range UID ends the line here. Past this point
    // there are four parameters and a faction.
    if (errors > 0) return errors;
    const std::string& option = params[1];
    const std::string& op = params[2];
    const int32_t value = IntOf(params[3]);
    const int32_t held = CurrentFaction->GetComplexActor(uid, option, "NULL").Count();
    bool fails = false;
    // Set by each recognised operator, so it also serves as the sign that a comparison took place.
    const char* words = nullptr;
    if (op == "=") {
        fails = held != value;
        words = "equal to (request by player or AI)";
    } else if (op == "<=" || op == "<") {
        // fails holds the opposite of the operator. With held 3 and value 3, "<" gives 3 >= 3 and
        // fails, while "<=" gives 3 > 3 and holds.
        fails = op == "<" ? held >= value : held > value;
        words = "inferior or equal to (request by player or AI)";
    } else if (op == ">=" || op == ">") {
        fails = op == ">" ? held <= value : held < value;
        words = "superior or equal to (request by player or AI)";
    }
    if (!words) return 0;
    if (fails) ConditionsFlag = 1;
    Report({"CheckOption evaluated:", option, "Checking if", value, words, held, Verdict(*this)});
    return 0;
}

namespace {

// The cost times coeff %, each field rounded halves to even in 64 bits and
// saturated; the build days stay.
TAssets scaledCost(const TAssets& cost, int32_t coeff) {
    TAssets out = cost;
    // The 27 is the number of fields reached through the index and has to follow TAssets if that
    // changes.
    for (int32_t i = 0; i < 27; ++i) {
        // The days are found by address, not by a fixed index, so the order of the fields does not
        // matter. It needs the index operator to return a reference into out itself.
        if (&out[i] == &out.Day) continue;
        // The product is widened first because a cost of 30000000 at 100 % gives 3000000000, too
        // large for 32 bits. For the rounding, 5 at 50 % is 2.5 and becomes 2, while 7 at 50 % is
        // 3.5 and becomes 4.
        out[i] = RoundHalfEven(static_cast<int64_t>(cost[i]) * coeff, 100);
    }
    return out;
}

}  // namespace

int32_t TScriptEngine::CanPayOption(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() < 1 || params.Count() > 3) {
        Report(
            {"=> CanPayOption, syntax is: CanPayOption = <GameActorUID> [;<SubType>] "
             "[;<Coeff>]"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> CanPayOption: No faction selected"});
        ++errors;
    }
    if (params.Empty()) return errors;
    const std::string subType = params.Count() >= 2 ? params[1] : "NULL";
    // The coefficient is read by position, so a script that wants one must also give a subtype.
    // Without it the full cost applies.
    const int32_t coeff = params.Count() >= 3 ? IntOf(params[2]) : 100;
    const int32_t uid = IntOf(params[0]);
    if (!isActorUID(uid)) errors += actorRangeError(*this, "CanPayOption", uid);
    // A negative share would turn the cost into a gain that always pays.
    if (coeff < 0) {
        Report({"=> CanPayOption: the coefficient must not be below 0:", coeff});
        return errors + 1;
    }
    if (!CurrentFaction) return errors;
    const TActorPoolRec rec = CurrentFaction->GetActorPoolRec(uid, subType);
    // A record equal to an empty one may be a missing pool or a free actor, and the two cannot be
    // told apart here. The line then ends with a warning, without raising the flag or counting an
    // error.
    if (rec.Assets == TAssets{}) {
        Report(
            {"[WARNING] CanPayOption: Actor Pool not found or is a zero cost actor, so "
             "suspicious."});
        return errors;
    }
    // Scaling comes after the zero test, so a coefficient of 0 is not mistaken for a missing pool.
    TAssets cost = scaledCost(rec.Assets, coeff);
    const bool payable = CurrentFaction->CanChangeAssets(cost, 0);
    if (!payable) ConditionsFlag = 1;
    // The stocks are gathered for the report alone; the decision has already been taken by
    // CanChangeAssets.
    TAssets stocks;
    DoubleListToAssets(CurrentFaction->GetResources(), stocks);
    Report({"CanPayOption: ", rec.Title(),
            payable ? "can be paid by faction" : "can't be paid by faction",
            CurrentFaction->GetUID(), CurrentFaction->GetName(),
            "Faction assets are:", AssetsToText(stocks, false, false),
            "Option costs are:", AssetsToText(cost, false, false), "Pay Coeff", coeff});
    return errors;
}

int32_t TScriptEngine::EvalReplacement(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 4) {
        Report(
            {"=> Evaluate Replacements, syntax is: EvalReplacement = FactionTag ; FamilyUID ; "
             "Operator (one of: =, <, >, <=, >=, DICE) ; Value"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> EvalReplacement: No faction selected"});
        ++errors;
    }
    // Every parameter read below depends on this return, as does the use of CurrentFaction.
    if (errors > 0) return errors;
    const std::string& key = params[0];
    const int32_t family = IntOf(params[1]);
    // The replacement tables hold families 0 to 199 only; their look-up
    // treats any other as a critical fault.
    if (family < 0 || family > 199) {
        Report({"=> EvalReplacement: the family must lie in 0 to 199:", family});
        return 1;
    }
    const int32_t value = IntOf(params[3]);
    const int32_t current = CurrentFaction->GetRemplNumber(key, family, true);
    // The faction's current number is the left side and the script's value the right: 5 against 3
    // with ">=" asks whether 5 >= 3.
    OperatorTest(params[2], current, value);
    Report({"EvalReplacement:", CurrentFaction->GetName(), "RPL:", key, FamilyToText(family),
            "Current Number", current, "against", value, " - Operator:", params[2],
            "Result:", Verdict(*this)});
    return 0;
}
