// Taxes, the texts and colours a faction is shown with, its limits on
// combined units and formed command stacks, and the game-system rules a
// script may switch. They store values only; the economy, the interface and
// the turn's phases read them.
#include <algorithm>
#include <string>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"

using namespace scriptact;

namespace {

// Tax codes accepted by SetTaxes and SetAllFacTaxes run from 0 to 5. Raising this bound lets
// higher codes reach TFaction::SetTaxLevel.
constexpr int32_t DisplayTaxCodes = 6;

// SetTaxes and SetAllFacTaxes: an odd list, the first entry not read, then
// pairs of a tax code and a level.
int32_t displayTaxes(TScriptEngine& e, const plat::TStringList& p, bool allFactions) {
    // The same body serves both commands, so the messages take their name from the flag.
    const std::string name = allFactions ? "SetAllFacTaxes" : "SetTaxes";
    // An empty list has an even count and is refused as well. A list holding just the unread first
    // entry passes, sets nothing and returns 0.
    if (p.Count() % 2 == 0)
        return Fail(e, {"=> " + name +
                        ", Specify a list of paired data: Tax alias (UID) and then "
                        "value"});
    // The all-factions form works without a selection. The single form dereferences CurrentFaction
    // further down and relies on this check.
    if (!allFactions && !e.CurrentFaction)
        return Fail(e, {"=> SetTaxes command, no faction selected"});
    // Reading starts at 1 to step over the first entry. With the three entries x, 2, 150, the
    // single pass reads code 2 and level 150.
    for (int32_t i = 1; i + 1 < p.Count(); i += 2) {
        const int32_t code = IntOr(plat::asciiUpper(p[i]));
        const int32_t level = IntOr(plat::asciiUpper(p[i + 1]));
        e.Report({name + ", Tax", code, "set to", level, "for all factions."});
        // The range test sits inside the lambda, so in the all-factions form a bad code is warned
        // about for each faction visited. A warning is not counted as an error: the remaining
        // pairs are still applied and the command returns 0.
        auto apply = [&](TFaction& f) {
            if (code >= 0 && code < DisplayTaxCodes)
                f.SetTaxLevel(code, level);
            else
                e.Report({"[WARNING] " + name + " command, Erroneous Tax identifier:", code});
        };
        if (allFactions)
            ForEachFaction(e, apply);
        else
            apply(*e.CurrentFaction);
    }
    return 0;
}

// The display texts: each parameter followed by "|".
struct TDisplayTextCmd {
    const char* Name;
    // The exact number of parameters. Readers find an entry by its position, so a shorter or
    // longer list is refused whole.
    int32_t Count;
    // Index of the faction text to be replaced, handed to SetText as it is.
    int32_t Text;
    std::vector<std::string> Syntax;  // one counted error, one line each
    // Log wording placed between the faction's name and the stored text.
    const char* Phrase;
};

// Shared body of the three SetFacDisplay commands. Nothing is stored until both the selection and
// the count have passed, so a refused command leaves the earlier text in place.
int32_t displayTexts(TScriptEngine& e, const plat::TStringList& p, const TDisplayTextCmd& cmd) {
    const std::string name = cmd.Name;
    if (!e.CurrentFaction) return Fail(e, {"=> " + name + ": No faction selected"});
    if (p.Count() != cmd.Count) {
        for (const std::string& line : cmd.Syntax) e.Report({line});
        // The syntax may take several log lines, yet the script is charged with one error, hence
        // the plain 1 in place of a Fail for each line.
        return 1;
    }
    std::string text;
    // The last entry gets its separator too: a, b and c become "a|b|c|". displayMaxima stores its
    // lists without that closing separator, so the two formats are not interchangeable.
    for (const std::string& v : p.Lines()) text += v + "|";
    e.CurrentFaction->SetText(cmd.Text, text);
    e.Report({name + ":", e.CurrentFaction->GetName(), cmd.Phrase, text});
    return 0;
}

// SetCombiUnits and SetFormedCmdMax: the parameters joined by "|".
int32_t displayMaxima(TScriptEngine& e, const plat::TStringList& p, const std::string& name,
                      int32_t count, const std::string& syntax, int32_t textIndex,
                      const std::string& head) {
    if (!e.CurrentFaction) return Fail(e, {"=> " + name + " command, no faction selected"});
    if (p.Count() != count) return Fail(e, {"=> " + name + ": Syntax is " + syntax});
    std::string text;
    // The separator goes in front of every entry but the first, so 6, 4 and 2 give "6|4|2". The
    // entries are joined as written, without conversion to numbers.
    for (int32_t i = 0; i < p.Count(); ++i) text += (i ? "|" : "") + p[i];
    e.CurrentFaction->SetText(textIndex, text);
    e.Report({head, e.CurrentFaction->GetName(), " set to ", text});
    return 0;
}

}  // namespace

// The faction must have been selected by an earlier command. The pairs are handled in
// displayTaxes.
int32_t TScriptEngine::SetTaxes(const plat::TStringList& params) {
    return displayTaxes(*this, params, false);
}

// Leaves CurrentFaction alone: displayTaxes walks the factions through ForEachFaction instead of
// moving the selection.
int32_t TScriptEngine::SetAllFacTaxes(const plat::TStringList& params) {
    return displayTaxes(*this, params, true);
}

int32_t TScriptEngine::ChgFacDisplayTag(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> ChgFacDisplayTag, Wrong number of parameters, syntax is: "
                            "ChgFacDisplayTag = <NewTag>"});
    if (!CurrentFaction) return Fail(*this, {"=> ChgFacDisplayTag command, no faction selected"});
    // The length is counted in bytes and the parameter is not trimmed here, so a blank counts:
    // "FRA" passes, "FR" and "FRAN" do not.
    if (params[0].size() != 3)
        return Fail(*this,
                    {"=> ChgFacDisplayTag command, Display Tag is not a 3 characters string."});
    // Only the shown tag changes here. Look-ups through GetFactionByTag are a separate matter from
    // this text.
    CurrentFaction->SetText(ftDisplayTag, params[0]);
    Report({"ChgFacDisplayTag", CurrentFaction->GetName(), "Display Tag is now", params[0]});
    return 0;
}

// All six names are written anew in one text. To change one of them, a script has to give the
// other five again.
int32_t TScriptEngine::SetFacDisplayNames(const plat::TStringList& params) {
    return displayTexts(
        *this, params,
        {"SetFacDisplayNames",
         6,
         ftNameOverride,
         {"=> SetFacDisplayNames: The correct syntax is SetFacDisplayNames = "
          "Name|ShortName|Text|AdjectiveM|AdjectiveF|PopName. Also you should not use aliases "
          "(no $)."},
         "has now these data for its 6 DisplayNames"});
}

// The syntax is long enough to be split over two log lines, which displayTexts still counts as one
// error. The 15 entries must keep the order given there.
int32_t TScriptEngine::SetFacDisplayFrcNames(const plat::TStringList& params) {
    return displayTexts(
        *this, params,
        {"SetFacDisplayFrcNames",
         15,
         ftForceOverride,
         {"=> SetFacDisplayFrcNames: The correct syntax is SetFacDisplayFrcNames = "
          "LandHQSName|LandFrcName|LandDetName|NavFrcName|NavLdrName|Leader3Force|Leader2Force|"
          "Leader1Force|",
          "=> Leader3ColoForce|Leader2ColoForce|Leader1ColoForce|ColoName|SmallCombiName|"
          "MedCombiName|LargeCombiName. Also you should not use aliases (no $)."},
         "has now these data for its 15 DisplayForceNames"});
}

// Colours are named by alias because the stored text uses "|" between entries: 150|25|175|255
// written out would read as four entries where one is meant.
int32_t TScriptEngine::SetFacDisplayColors(const plat::TStringList& params) {
    return displayTexts(
        *this, params,
        {"SetFacDisplayColors",
         3,
         ftColorOverride,
         {"=> SetFacDisplayColors: The correct syntax is SetFacDisplayColors = "
          "Color|SecColor|MinimapColor. Also you should use unparsable aliases (no $) and no data "
          "as in 150|25|175|255 to indicate a color."},
         // The colour command shares the force names' phrase.
         "has now these data for its 15 DisplayForceNames"});
}

int32_t TScriptEngine::ChgGameRules(const plat::TStringList& params) {
    // Unlike SetTaxes, this list has no unread first entry, so the count must be even and pairs
    // start at 0. An empty list passes and changes nothing.
    if (params.Count() % 2 != 0) {
        Report(
            {"=> ChangeGameRules, Specify a game rule (as a string, e.g Cohesion) and then a "
             "numeric data (use 1 for True and 0 for False)."});
        Report(
            {"=> Valid Identifiers are Morale, ResearchMode, EconomyMode, DiplimacyMode, "
             "CommerceMode, PoliticalMode, SupplyDecay."});
        // Two lines are logged but one error is counted.
        return 1;
    }
    // Process-wide: the change holds for the rest of the process and
    // reaches the saved rules line; no option file is written.
    TSettings& s = Settings();
    for (int32_t i = 0; i + 1 < params.Count(); i += 2) {
        // Rule names match whatever their case and outer blanks, so " morale " finds MORALE.
        const std::string rule = plat::asciiUpper(plat::trim(params[i]));
        const std::string text = plat::trim(params[i + 1]);
        const int32_t value = IntOr(text);
        // Mode rules store the number as given, while the on/off rules are true for exactly 1: a
        // ResearchMode of 2 turns it off. SupplyFrequency is held at 1 or more, so 0 or -3 is
        // stored as 1.
        if (rule == "MORALE")
            s.rulNationalMorale = value;
        else if (rule == "RESEARCHMODE")
            s.rulResearches = value == 1;
        else if (rule == "ECONOMYMODE")
            s.rulEconomyMode = value;
        else if (rule == "DIPLOMACYMODE")
            s.rulDiplomacyMode = value;
        else if (rule == "COMMERCEMODE")
            s.rulCommerceMode = value;
        else if (rule == "POLITICALMODE")
            s.rulPoliticalMode = value;
        else if (rule == "SUPPLYDECAY")
            s.rulSupplyDecay = value == 1;
        else if (rule == "SUPPLYFREQUENCY")
            // The supply phases divide the turn by it.
            s.rulSupplyFrequency = std::max(1, value);
        Report({"ChangeGameRules", "Rule: ", rule, "has been changed to this value:", text});
    }
    return 0;
}

// Stores three limits in the order small, medium, large, replacing the earlier ones through
// displayMaxima.
int32_t TScriptEngine::SetCombiUnits(const plat::TStringList& params) {
    return displayMaxima(*this, params, "SetCombiUnits", 3,
                         "SetCombiUnits = NbSmall|NbMedium|NbLarge", ftCombiUnitsMax,
                         "Combined Units Max number for faction");
}

// Sets both limits outright. ChgFormedCmdMax reads the same text back and adjusts it, so the two
// must agree on the "|" format and the order corps, then armies.
int32_t TScriptEngine::SetFormedCmdMax(const plat::TStringList& params) {
    return displayMaxima(*this, params, "SetFormedCmdMax", 2,
                         "SetFormedCmdMax = NbCorpsStacks|NbArmiesStacks", ftFormedCmdMax,
                         "SetFormedCmdMax for faction");
}

// Relative counterpart of SetFormedCmdMax: each parameter is an amount added to the stored limit,
// and may be negative.
int32_t TScriptEngine::ChgFormedCmdMax(const plat::TStringList& params) {
    if (!CurrentFaction) return Fail(*this, {"=> ChgFormedCmdMax command, no faction selected"});
    if (params.Count() != 2)
        return Fail(
            *this,
            {"=> ChgFormedCmdMax: Syntax is ChgFormedCmdMax = NbCorpsStacks|NbArmiesStacks"});
    const std::string& current = CurrentFaction->GetText(ftFormedCmdMax);
    // Works out one limit, with n counting the fields from 1. The sum is held between 0 and 999: a
    // stored "2|1" changed by 3 and -4 becomes "5|0".
    auto next = [&](int n, const std::string& change) {
        const int32_t now = ExtractFieldInt(current, n, '|', false, 0);
        return std::clamp(ScriptAdd(now, IntOr(change)), 0, 999);
    };
    // Both fields are computed from the old text before SetText replaces it.
    const std::string text =
        std::to_string(next(1, params[0])) + "|" + std::to_string(next(2, params[1]));
    CurrentFaction->SetText(ftFormedCmdMax, text);
    Report({"ChgFormedCmdMax for faction", CurrentFaction->GetName(), " changed to ", text});
    return 0;
}
