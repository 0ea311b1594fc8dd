// Registries: 1000 integer cells of the engine and one active registry,
// summed and compared by the registry keywords. Sums saturate at the 32-bit
// range; an index outside the registries is refused with an error line.
#include <algorithm>
#include <functional>

#include "foundation/OrbProcUtils.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"

namespace {

// Has to be asked before an index is cast to size_t, because a negative number would turn into a
// huge one.
bool inRange(int32_t index) {
    return index >= 0 && index < TScriptEngine::RegistryCount;
}

}  // namespace

namespace {
// The one registry number of RegActivate and RegInit, checked; -1 and
// below "lowest" are refused, so is anything above 999. False (reported)
// when refused.
bool registryNumber(TScriptEngine& e, const plat::TStringList& params, const char* command,
                    int32_t lowest, int32_t& index) {
    // The caller's command name heads each error line, so both commands can share the checks.
    const std::string head = std::string("=> ") + command + " command, ";
    if (params.Count() != 1) {
        e.Report({head + "need to have the registry number]"});
        return false;
    }
    // The caller's index is overwritten even when the number is then refused, so it may be used
    // only after a true result.
    index = ScriptInt(params[0], 0);
    if (index > 999) {
        e.Report({head + "Too high registry number, maximum is", 999});
        return false;
    }
    // RegActivate passes -1 as the lowest number, RegInit passes 0; -1 is therefore accepted by
    // the first and refused by the second.
    if (index < lowest) {
        e.Report({head + "Registry number below zero:", index});
        return false;
    }
    return true;
}
}  // namespace

int32_t TScriptEngine::RegActivate(const plat::TStringList& params) {
    // -1 is "none", as RegDeActivate sets it; lower numbers name nothing.
    int32_t index = 0;
    if (!registryNumber(*this, params, "RegActivate", -1, index)) return 1;
    ActiveRegistry = index;
    // With -1 active there is no cell to read, so the report shows 0 in its place.
    Report({"RegActivate", index, "Value", index < 0 ? 0 : Registries[static_cast<size_t>(index)]});
    return 0;
}

// Any parameter is refused before the change, which leaves the active registry as it was.
int32_t TScriptEngine::RegDeActivate(const plat::TStringList& params) {
    if (params.Count() > 0) {
        Report({"=> RegDeActivate command, No parameter needed."});
        return 1;
    }
    ActiveRegistry = -1;
    Report({"RegDeactivate"});
    return 0;
}

// Sets the cell to 0 and also makes it the active registry, so a following RegSum adds into it
// without a RegActivate in between. A refused number changes neither.
int32_t TScriptEngine::RegInit(const plat::TStringList& params) {
    int32_t index = 0;
    if (!registryNumber(*this, params, "RegInit", 0, index)) return 1;
    ActiveRegistry = index;
    Registries[static_cast<size_t>(index)] = 0;
    Report({"RegInit", index});
    return 0;
}

// Adds the listed registries, or just the highest or lowest few of them, on top of what the active
// registry already holds. With 10 in the active one, 7, 1 and 4 in the listed ones and BEST 2, the
// values sort to 7, 4, 1 and the end value is 21. The target changes after all checks have passed,
// so an error leaves it untouched.
int32_t TScriptEngine::RegSum(const plat::TStringList& params) {
    // Registry 0 counts as no target here, as it does in AddToActiveRegistry, although it can be
    // activated.
    if (ActiveRegistry <= 0) {
        Report({"=> RegSum, No Active registry to hold the result."});
        return 1;
    }
    bool best = false, worst = false;
    int32_t count = 0;
    const std::string bestParam = FindParam("BEST", params);
    if (!bestParam.empty()) {
        // SplitWords fills the word slots of the engine that Word reads, so the count has to be
        // taken before the next parameter is split.
        SplitWords(bestParam);
        if (Word(1).empty()) {
            Report({"=> RegSum, Best specified but now how many."});
            return 1;
        }
        best = true;
        count = ScriptInt(Word(1), 0);
    }
    const std::string worstParam = FindParam("WORST", params);
    if (!worstParam.empty()) {
        SplitWords(worstParam);
        if (Word(1).empty()) {
            Report({"=> RegSum, Worst specified but now how many."});
            return 1;
        }
        worst = true;
        count = ScriptInt(Word(1), 0);
    }
    std::vector<int32_t> values;
    const std::string listParam = FindParam("REGISTRY", params);
    if (!listParam.empty()) {
        SplitWords(listParam);
        for (int32_t n = 1; n <= WordSlots; ++n) {
            const int32_t index = ScriptInt(Word(n), 0);
            // A 0 ends the list and later words are not read, so registry 0 cannot be among the
            // summed ones.
            if (index == 0) break;
            if (!inRange(index)) {
                Report({"=> RegSum, Registry number outside 0 ..", 999, ":", index});
                return 1;
            }
            if (index == ActiveRegistry) {
                Report({"=> RegSum, Can't sum Active registry with self."});
                return 1;
            }
            values.push_back(Registries[static_cast<size_t>(index)]);
        }
    }
    // From highest to lowest: BEST then takes from the front and WORST from the back.
    std::sort(values.begin(), values.end(), std::greater<int32_t>());
    // A count of zero or less takes nothing, and one beyond the list takes the whole list. The
    // test for zero comes before the cast, which would make a negative count huge.
    const size_t take = count <= 0 ? 0 : std::min(values.size(), static_cast<size_t>(count));
    // Without BEST or WORST the range spans all values. With 7, 4, 1 and WORST 2 it starts at 1
    // and adds 4 and 1.
    size_t from = 0, to = values.size();
    if (best)
        to = take;
    else if (worst)
        from = values.size() - take;
    int32_t& target = Registries[static_cast<size_t>(ActiveRegistry)];
    // Each step saturates on its own, so order matters near the limit: with the target at
    // 2147483647, adding 5 and then -5 ends at 2147483642.
    for (size_t i = from; i < to; ++i) target = ScriptAdd(target, values[i]);
    Report({"RegSum", best || worst ? "" : "All", best ? "Best " + std::to_string(count) : "",
            worst ? "Worst " + std::to_string(count) : "", "Into Registry", ActiveRegistry,
            "end value", target});
    return 0;
}

// With one parameter, that number is the amount taken from the active registry. With three, the
// first names the registry to lower and the third the registry whose value is taken off; the
// middle one is not read.
int32_t TScriptEngine::RegRem(const plat::TStringList& params) {
    if (params.Count() != 1 && params.Count() != 3) {
        Report(
            {"=> Registry Remove Command, syntax is: RegRem = <RegistryIdx1> ; <Minus> "
             "<RegistryIdx2> or RegRem = <RegistryIdx>"});
        return 1;
    }
    int32_t target = ActiveRegistry, value = 0;
    if (params.Count() == 1) {
        value = ScriptInt(params[0], 0);
        // This refuses -1, the state with no active registry, while registry 0 is accepted here.
        if (!inRange(target)) {
            Report({"=> Registry Remove Command, no active registry to remove from"});
            return 1;
        }
    } else {
        target = ScriptInt(params[0], 0);
        const int32_t other = ScriptInt(params[2], 0);
        if (!inRange(target) || !inRange(other)) {
            Report({"=> Registry Remove Command, registry number outside 0 ..", 999});
            return 1;
        }
        // The value is copied before the cell changes, so naming the same registry twice brings it
        // to 0.
        value = Registries[static_cast<size_t>(other)];
    }
    int32_t& cell = Registries[static_cast<size_t>(target)];
    cell = ScriptSub(cell, value);
    Report({"RegRem", "Removing from Registry", target, "the value", value, "end value", cell});
    return 0;
}

// Works on the registry named by the first parameter; the active registry is neither needed nor
// changed.
int32_t TScriptEngine::RegSumNum(const plat::TStringList& params) {
    if (params.Count() != 2) {
        Report({"=> Registry Sum Numeric Command, syntax is: RegSumNum = <Registry> ; <Value>"});
        return 1;
    }
    const int32_t index = ScriptInt(params[0], 0);
    if (!inRange(index)) {
        Report({"=> Registry Sum Numeric Command, registry number outside 0 ..", 999, ":", index});
        return 1;
    }
    const int32_t value = ScriptInt(params[1], 0);
    int32_t& cell = Registries[static_cast<size_t>(index)];
    cell = ScriptAdd(cell, value);
    Report({"RegSumNum", "Into Registry", index, "adding", value, "to it, end value", cell});
    return 0;
}

// Compares a registry with a number when numeric is true, otherwise with another registry. The
// outcome goes into ConditionsFlag and not into the result, which is 0 for a failed test too and 1
// just for wrong parameters.
int32_t TScriptEngine::RegEval(const plat::TStringList& params, bool numeric) {
    if (params.Count() != 3) {
        if (numeric)
            Report(
                {"=> Registry Evaluate Numeric Command, syntax is: RegEvalNum = <Registry1 "
                 "Idx> ; <Operator (one of: < <= = >= >) >; <Value>"});
        else
            Report(
                {"=> Registry Evaluate Command, syntax is: RegEval = <Registry1> ; <Operator "
                 "(one of: < <= = >= >) >; <Registry2>"});
        return 1;
    }
    const int32_t index = ScriptInt(params[0], 0);
    const int32_t right = ScriptInt(params[2], 0);
    // The right side is an index only in the registry form; as a plain number it may have any
    // value.
    if (!inRange(index) || (!numeric && !inRange(right))) {
        Report({numeric ? "=> Registry Evaluate Numeric Command, registry number outside 0 .."
                        : "=> Registry Evaluate Command, registry number outside 0 ..",
                999});
        return 1;
    }
    const int32_t left = Registries[static_cast<size_t>(index)];
    const int32_t rightValue = numeric ? right : Registries[static_cast<size_t>(right)];
    const std::string& op = params[1];
    bool tested = true, holds = false;
    if (op == "<")
        holds = left < rightValue;
    else if (op == "<=")
        holds = left <= rightValue;
    else if (op == ">")
        holds = left > rightValue;
    else if (op == ">=")
        holds = left >= rightValue;
    else if (op == "=")
        holds = left == rightValue;
    else
        tested = false;
    // A failed test sets the flag to 1, and a test that holds leaves it alone, so one success
    // cannot undo an earlier failure. An unknown operator tests nothing and leaves the flag as
    // well.
    if (tested && !holds) ConditionsFlag = 1;
    TLogValues line{"RegEval:", "Registry", index, "Value:", left, op};
    if (!numeric) {
        line.emplace_back("Registry");
        line.emplace_back(right);
    }
    line.emplace_back("Value:");
    line.emplace_back(rightValue);
    line.emplace_back(":");
    // Shows the flag and not this test alone: after an earlier failure a test that holds is still
    // reported as False.
    line.emplace_back(ConditionsFlag == 2 ? "True" : "False");
    Report(line);
    return 0;
}

// Does nothing, and reports nothing, when no registry above 0 is active, so callers need not check
// first. The keyword serves just to head the report line.
void TScriptEngine::AddToActiveRegistry(const std::string& keyword, int32_t amount) {
    if (ActiveRegistry <= 0 || ActiveRegistry >= RegistryCount) return;
    int32_t& cell = Registries[static_cast<size_t>(ActiveRegistry)];
    cell = ScriptAdd(cell, amount);
    Report({keyword, "Registry", ActiveRegistry, "used, adding", amount,
            "to it, for an end value of", cell});
}
