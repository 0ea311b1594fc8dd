// Military settings of the selected faction and unit: the alliance side,
// replacements, the automatic raising table and its switch, and the
// upgrade of the selected unit's models.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"

using namespace scriptact;

namespace {

// Checks script parameters and hands them to the selected faction or unit, which does the storing.
// Replacement amounts are first scaled by the faction's AI level, while auto-raise figures go
// through as written. Handlers that need several things add up their failures and return before
// using a parameter or the selection, so one bad line can report more than one error. This
// constant bounds the replacement families: valid numbers run from 0 to one below it.
constexpr int32_t ReplacementFamilies = 200;

// The count and selection checks every auto-raise command shares.
int32_t autoRaiseChecks(TScriptEngine& e, const plat::TStringList& p, const std::string& name) {
    // Both checks run even if the first fails. Callers must return on a non-zero result, since
    // they then read three parameters and use CurrentFaction without testing again.
    int32_t errors = 0;
    if (p.Count() != 3)
        errors += Fail(e, {"=> " + name + " command, erroneous number of params, syntax is " +
                           name + " = UnitAlias|MaxNb|DismissPerc"});
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + " command, no faction selected"});
    return errors;
}

// The amount scaled by the computer player's level, rounded at random;
// held within the 32-bit range.
int32_t scaledByLevel(int32_t amount, int32_t level) {
    // Level 3 gives 140 percent and level 4 gives 180; other levels leave the amount unchanged and
    // skip the random rounding. An amount of 5 at level 3 becomes 7, while 3 becomes 4.2 and
    // RandomRound settles the fraction.
    const int32_t percent = level == 3 ? 140 : level == 4 ? 180 : 100;
    if (percent == 100) return amount;
    // The cast comes before the multiplication, so the product cannot overflow an integer:
    // 2000000000 at 180 percent is 3600000000, which the clamp then lowers to 2147483647.
    const double scaled = static_cast<double>(amount) * percent / 100.0;
    return RandomRound(std::clamp(scaled, -2147483648.0, 2147483647.0));
}

// A parameter holding the word "IsTechUpg" alone or followed by 1 turns the
// technology upgrade on; a bare "1" keeps the training upgrade.
bool techUpgradeAsked(const plat::TStringList& params) {
    for (int32_t i = 0; i < params.Count(); ++i) {
        // Trimming and upper-casing make the match ignore letter case and outer spaces.
        std::string t = plat::asciiUpper(plat::trim(params[i]));
        if (t.rfind("ISTECHUPG", 0) != 0) continue;
        // Nine is the length of the keyword. "IsTechUpg 1" leaves "1" and succeeds; "IsTechUpg 0"
        // leaves "0", and the search goes on to the next parameter.
        t = plat::trim(t.substr(9));
        if (t.empty() || t == "1") return true;
    }
    return false;
}

}  // namespace

int32_t TScriptEngine::Alliance(const plat::TStringList& params) {
    // With this rule off the command does nothing and reports nothing, not even a wrong parameter
    // count.
    if (!Settings().rulSimpleLoyalty) return 0;
    if (params.Count() != 1)
        return Fail(*this, {"=> SetAlliance command, erroneous number of params", params.Count()});
    if (!CurrentFaction) return Fail(*this, {"=> SetAlliance command, no faction selected"});
    CurrentFaction->Side = IntOr(params[0]);
    Report({"SetAlliance", CurrentFaction->GetName(), "set to alliance: ", CurrentFaction->Side});
    return 0;
}

int32_t TScriptEngine::Remplacement(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3)
        errors += Fail(
            *this, {"=> Change Remplacements command, erroneous number of params", params.Count()});
    if (!CurrentFaction)
        errors += Fail(*this, {"=> Change Remplacements command, no faction selected"});
    // Must come before the parameters are read, as the checks above only count.
    if (errors) return errors;
    const int32_t family = IntOr(params[1]);
    // The faction would refuse it as a critical fault; from a script it is
    // the script's error.
    if (family < 0 || family >= ReplacementFamilies)
        return Fail(*this,
                    {"=> Change Remplacements command, family out of range 0..199:", params[1]});
    // The third parameter may name an exposed variable, whose value is then used; otherwise it is
    // read as a number. Either way it is scaled, so 10 at level 4 changes the stock by 18, and the
    // report shows the scaled figure.
    const int32_t amount =
        scaledByLevel(IsExposedVar(params[2]) ? GetExposedVar(params[2]) : IntOr(params[2]),
                      CurrentFaction->GetAILevel());
    CurrentFaction->ChangeRemplNumber(params[0], family, true, amount);
    Report({"Change Remplacements", CurrentFaction->GetName(), "FactionTag:", params[0],
            "Rpl type:", params[1], "changed by:", amount});
    return 0;
}

// Calls the faction's SetAutoRaise and labels its messages with that word; the handler below is
// the one that calls ChangeAutoRaise.
int32_t TScriptEngine::ChgAutoRaise(const plat::TStringList& params) {
    if (const int32_t errors = autoRaiseChecks(*this, params, "SetAutoRaise")) return errors;
    CurrentFaction->SetAutoRaise(IntOr(params[0]), IntOr(params[1]), IntOr(params[2]));
    Report({"SetAutoRaise", CurrentFaction->GetName(), "Unit type:", params[0],
            "Max Number:", params[1], "Dismiss perc:", params[2]});
    return 0;
}

int32_t TScriptEngine::SetAutoRaise(const plat::TStringList& params) {
    if (const int32_t errors = autoRaiseChecks(*this, params, "ChgAutoRaise")) return errors;
    const int32_t type = IntOr(params[0]);
    CurrentFaction->ChangeAutoRaise(type, IntOr(params[1]), IntOr(params[2]));
    // The maximum is read back after the change, so the report shows the resulting figure and not
    // the parameter. Below 1 it says that raising has ended for this type.
    const int32_t most = CurrentFaction->GetAutoRaiseMax(type);
    if (most < 1)
        Report({"ChgAutoRaise", CurrentFaction->GetName(), "Unit type:", params[0],
                "No more autoraise."});
    else
        Report({"ChgAutoRaise", CurrentFaction->GetName(), "Unit type:", params[0],
                "Max Number:", most, "Dismiss perc:", CurrentFaction->GetAutoRaiseDismiss(type)});
    return 0;
}

int32_t TScriptEngine::AutoRaiseOn(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> AutoRaiseOn command, erroneous number of params", params.Count()});
    if (!CurrentFaction) return Fail(*this, {"=> AutoRaiseOn command, no faction selected"});
    // Only the exact text "1" switches it on; anything else stores 0.
    const int32_t on = params[0] == "1" ? 1 : 0;
    CurrentFaction->SetInt(fiAutoRaise, on);
    Report({"AutoRaiseOn", CurrentFaction->GetName(), "set to: ", on});
    return 0;
}

int32_t TScriptEngine::UpgradeUnit(const plat::TStringList& params) {
    if (params.Count() < 1 || params.Count() > 2)
        return Fail(*this, {"=> UpgradeUnit command, erroneous number of params, syntax is: "
                            "UpgradeUnit IsTechUpg [;ForceTo <ModelUID>]"});
    if (!CurrentUnit) {
        // Counts no error: a unit that left play is no fault of the script.
        Report({"=> UpgradeUnit command, no unit selected"});
        return 0;
    }
    // -1 means that no model is forced.
    int32_t forced = -1;
    const std::string forceParam = FindParam("ForceTo", params);
    if (!forceParam.empty()) {
        // The parameter holds keyword and number together: in "ForceTo 12" word 0 is the keyword
        // and word 1 is the 12.
        SplitWords(forceParam);
        forced = IntOr(Word(1));
        // Checked before the unit is touched, so an unknown model leaves it as it was.
        if (!Models().At(forced))
            return Fail(*this, {"=> UpgradeUnit command, ForceTo names no model:", forced});
    }
    // The flag is searched for in all parameters, so IsTechUpg and ForceTo may come in either
    // order.
    CurrentUnit->UpgradeModels(techUpgradeAsked(params), forced, TUnit::TUpgradeOrder::Script);
    Report({"Unit upgraded", CurrentUnit->GetName()});
    return 0;
}
