// What characterises and leads the selected faction: its attributes, its
// research, its rulers, elections and attribute overrides, the leaders it
// may receive; and the region and force commands that ride on the faction
// model: pillage, mobilisation and demobilisation.
#include <algorithm>

#include "factionmods/UResearch.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UResearchDef.h"
#include "gamedb/URulerDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using namespace scriptact;

namespace {

// One row for each attribute a script can set: the code it passes, the name used in the report,
// and the highest value accepted. The lowest is 0 for all of them.
struct TAttributeKind {
    int32_t Code;
    const char* Name;
    int32_t Highest;
};
// The codes are multiples of ten because setAttribute divides them by ten to find the attribute's
// index. A new row has to keep to this, or its index would fall on that of another attribute: 25 /
// 10 gives 2, the index of Trade.
constexpr TAttributeKind AttributeKinds[] = {
    {10, "Tech", 3},         {20, "Trade", 2},        {30, "Government", 3},
    {40, "Social", 3},       {50, "Religion", 3},     {60, "Economy", 3},
    {70, "Military", 2},     {80, "Projection", 3},   {90, "Education", 2},
    {100, "NationIdent", 3}, {110, "Bureaucracy", 3}, {120, "Organization", 3},
};

// Code 120 is not stored with the other attributes but goes through SetKind. The rest are set by
// index, so 90 becomes 9 and 110 becomes 11. SetFactionAttribute also passes -1 here, to clear a
// value.
void setAttribute(TFaction& f, int32_t code, int32_t value) {
    if (code == 120)
        f.SetKind(value);
    else
        f.Attributes.SetAttribute(code / 10, value);
}

// Only the script's text is trimmed. Both sides are put in upper case, so callers may write the
// word in any case.
bool equalsNoCase(const std::string& text, const char* word) {
    return plat::asciiUpper(plat::trim(text)) == plat::asciiUpper(word);
}

// Compares the UID of each definition and does not use the UID as a position, so the two need not
// agree. A missing table ends the loop at once and gives null, just like a UID that is not found.
const TRulerDef* rulerDef(int32_t uid) {
    const TRulerDefList* defs = GameDB().RulerDefs.get();
    for (int32_t i = 0; defs && i < defs->Count(); ++i)
        if (defs->At(i)->UID == uid) return defs->At(i);
    return nullptr;
}

// The pair of AddProvLeaders and RemProvLeaders over the faction's list of
// leader unit definitions it may receive.
int32_t changeProvLeaders(TScriptEngine& e, const plat::TStringList& p, bool add) {
    const std::string name = add ? "AddProvLeaders" : "RemProvLeaders";
    int32_t errors = 0;
    // With no parameters the check of the UIDs below has nothing to visit, so the result is this
    // error and, if no faction is selected, the next one.
    if (p.Count() < 1)
        errors += Fail(e, {"=> " + name + ": Syntax is " + name + " = [LdrUID1;LdrUID2;..]"});
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + " command, no faction selected"});
    // A definition the module does not have would be saved in the list.
    for (int32_t i = 0; i < p.Count(); ++i)
        if (!UnitDefs().At(IntOr(p[i])))
            errors += Fail(e, {"=> " + name + ": Unit definition UID not found:", IntOr(p[i])});
    if (errors) return errors;
    TFaction& f = *e.CurrentFaction;
    TIntList list;
    const std::string& text = f.GetText(ftAllowedLeaderDefs);
    // The faction keeps this list as text, and "NULL" stands for no list. It must not be parsed;
    // the work then starts from an empty list.
    if (text != "NULL") list.FromText(text);
    for (int32_t i = 0; i < p.Count(); ++i) {
        const int32_t uid = IntOr(p[i]);
        if (add)
            list.Add(uid);
        else
            list.Remove(uid);
        // The name can be read without a null test because every UID was looked up before the
        // first change.
        e.Report({name, f.GetName(), "Leader", uid, UnitDefs().At(uid)->Name,
                  add ? "added." : "removed."});
    }
    // The loop works on a parsed copy. Nothing reaches the faction until this line writes the
    // whole list back as text.
    f.SetText(ftAllowedLeaderDefs, list.ToText());
    return 0;
}

// The pair of Mobilize and Demobilize.
int32_t mobilization(TScriptEngine& e, const plat::TStringList& p, bool raise) {
    const std::string name = raise ? "Mobilize" : "Demobilize";
    int32_t errors = 0;
    if (p.Count() < 1 || p.Count() > 2)
        errors += Fail(e, {"=> " + name + " command: Syntax is: " + name + " = <" + name +
                           "Perc> [;<Attributes Needed>]"});
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + " command: No faction in selection"});
    if (errors) return errors;
    const int32_t percent = IntOr(p[0]);
    // An empty filter means that the script named no attributes; the report shows it as "None".
    const std::string filter = p.Count() > 1 ? p[1] : std::string();
    if (raise)
        e.CurrentFaction->Mobilize(percent, filter, false);
    else
        e.CurrentFaction->Demobilize(percent, filter);
    // The line says that the action was triggered, not what it achieved. It shows the percentage
    // as the script wrote it, while the faction received the number read from it.
    e.Report({name, raise ? "Triggering mobilization for" : "Triggering demobilization for",
              e.CurrentFaction->GetName(), "%", p[0],
              "Attributes used:", filter.empty() ? std::string("None") : filter});
    return 0;
}

// The pair of SetFAOverride and RemFAOverride; 1 for every refusal.
int32_t changeOverride(TScriptEngine& e, const plat::TStringList& p, bool add) {
    const std::string name = add ? "SetFAOverride" : "RemFAOverride";
    if (p.Count() < 1)
        return Fail(
            e, {"=> " + name + ": Wrong number of parameters. Syntax: " + name + " = <FAOID>"});
    if (!e.CurrentFaction) return Fail(e, {"=> " + name + ": No faction selected"});
    int32_t uid = 0;
    // An alias that was not resolved is still text and stops here, before any lookup.
    if (!CheckedInt(p[0], uid))
        return Fail(e,
                    {"=> " + name + ": FAOID is no integer (check alias). FAOID entered:", p[0]});
    // The list is saved and its entries looked up at every rebuild.
    if (add && !(GameDB().FacAttribsOverrides && GameDB().FacAttribsOverrides->At(uid)))
        return Fail(e, {"=> " + name + ": FAOID was not found in database. FAOID entered:", p[0]});
    // Only adding requires the override to be in the database. RemFAOverride gets here with any
    // integer, so an entry whose definition no longer exists can still be taken off the faction.
    if (add)
        e.CurrentFaction->SetFAOverride(uid);
    else
        e.CurrentFaction->RemFAOverride(uid);
    return 0;
}

}  // namespace

// Stops at the first problem, so the result is 0 or a single refusal. The order matters: both
// texts must be numeric before they are read, and the kind must be known before its highest value
// can be tested.
int32_t TScriptEngine::SetFactionAttribute(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> SetFactionAttribute, need to have exactly 2 parameter: The "
                            "Attribute Kind (e.g. $fatTech) and the Attribute Value (e.g. "
                            "$fatTechStandart)"});
    if (!CurrentFaction) return Fail(*this, {"=> SetFactionAttribute: No faction selected"});
    if (!IsNumeric(params[0]))
        return Fail(*this, {"=> SetFactionAttribute: Parameter 1 is not a number. Check if "
                            "correct Alias used."});
    if (!IsNumeric(params[1]))
        return Fail(*this, {"=> SetFactionAttribute: Parameter 2 is not a number. Check if "
                            "correct Alias used."});
    const int32_t code = IntOr(params[0]), value = IntOr(params[1]);
    // The table is searched by code, and reaching its end means the code is unknown. The row found
    // supplies both the range test and the name in the report.
    const auto* kind = std::find_if(std::begin(AttributeKinds), std::end(AttributeKinds),
                                    [&](const TAttributeKind& k) { return k.Code == code; });
    if (kind == std::end(AttributeKinds))
        return Fail(*this, {"=> SetFactionAttribute: Unknown Attribute Kind."});
    // An out of range value is refused but still changes the faction: the attribute is set to -1
    // and does not keep its earlier value. For Trade, code 20, the values 0 to 2 are accepted, so
    // 3 clears it and counts an error.
    if (value < 0 || value > kind->Highest) {
        setAttribute(*CurrentFaction, code, -1);
        return Fail(*this, {"=> SetFactionAttribute: Attribute Value out of range, set to NoUID."});
    }
    setAttribute(*CurrentFaction, code, value);
    Report({std::string("SetFactionAttribute: Attribute \"") + kind->Name + "\" of Faction",
            CurrentFaction->GetName(), "set to", value});
    return 0;
}

// Sets the progress of one research item, adding the item to the faction's list when it is not
// there yet. The game rule is tested first, so with research switched off the other parameters are
// not even looked at.
int32_t TScriptEngine::SetTechDiscovery(const plat::TStringList& params) {
    if (!Settings().rulResearches)
        return Fail(*this, {"=> SetTechDiscovery: Game rule not activated, command ignored"});
    int32_t errors = 0;
    if (params.Count() != 2)
        errors += Fail(*this, {"=> SetTechDiscovery: Syntax is SetTechDiscovery = "
                               "<RIAlias>;<Value>"});
    if (!CurrentFaction) errors += Fail(*this, {"=> SetTechDiscovery: No faction selected"});
    // The checks below read the first two parameters, so fewer than two must return here; the
    // wrong count is already in errors. With three or more the checks go on, and the command is
    // refused after them.
    if (params.Count() < 2) return errors;
    if (!IsNumeric(params[0]))
        errors += Fail(*this, {"=> SetTechDiscovery: Parameter 1 is not a number. Check if "
                               "correct Alias used."});
    if (!IsNumeric(params[1]))
        errors += Fail(*this, {"=> SetTechDiscovery: Parameter 2 is not a number. Must be "
                               "Discovery Percentage: [0..100]"});
    if (errors) return errors;
    const int32_t uid = IntOr(params[0]), percent = IntOr(params[1]);
    if (percent < 0 || percent > 100)
        return Fail(*this, {"=> SetTechDiscovery: Discovery Percentage =", percent,
                            "Out of allowed range [0..100]"});
    const TResearchDefs* defs = ResearchDefsOrNull();
    // A negative UID is kept away from the table and ends in the same refusal as a missing table
    // or an unknown item.
    const TResearchDef* def = defs && uid >= 0 ? defs->At(uid) : nullptr;
    if (!def) return Fail(*this, {"=> SetTechDiscovery: RI UID =", uid, "Out of range"});
    TResearchList& research = CurrentFaction->Research;
    // Mastery is final for this command: it can neither lower the percentage nor apply the effects
    // again. This counts no error.
    if (research.IsMastered(uid)) {
        Report({"SetTechDiscovery: RI", uid,
                "already mastered, Discovery Percentage can not be changed anymore"});
        return 0;
    }
    TResearchItem* item = research.GetByUID(uid);
    // A new entry is filled in place from the definition and dated with the current turn, or 0
    // without a game. From then on it is treated like an item the faction already had.
    if (!item) {
        Report({"SetTechDiscovery: RI not known, will be added"});
        item = research.AddNew();
        item->UID = def->UID;
        item->Name = def->Name;
        item->Kind = def->Kind;
        item->TurnKnown = Owner ? Owner->Turn : 0;
    }
    // Progress is set before the report, which reads the percentage back from the item and so
    // shows what was stored.
    item->SetProgress(percent);
    Report({"SetTechDiscovery: Discovery Percentage for RI", uid, "set to", item->DiscoveryPerc});
    // The effects follow only when this call has brought the item to mastery; an item mastered
    // earlier has already left through the return above.
    if (item->IsMastered()) item->ApplyEffects(true);
    return 0;
}

// Takes two to four parameters. The third may be a percentage or the word RunScript; with four,
// the percentage comes first and RunScript last.
int32_t TScriptEngine::MakeTechKnown(const plat::TStringList& params) {
    // Written before any check, so this line appears in the report even when the command is then
    // refused.
    Report({"MakeTechKnown: Begin"});
    const int32_t n = params.Count();
    if (n < 2 || n > 4)
        return Fail(*this, {"=> MakeTechKnown: Wrong number of parameters. Syntax: MakeTechKnown "
                            "= <RIUID>; <Change/Ignore/Replace> [;DiscoveryPerc] [;RunScript]"});
    if (!CurrentFaction) return Fail(*this, {"=> MakeTechKnown: No faction selected"});
    int32_t uid = 0;
    if (!CheckedInt(params[0], uid))
        return Fail(*this, {"=> MakeTechKnown: Research Item UID is no integer. Check if correct "
                            "alias used. RIUID:",
                            params[0]});
    const TResearchDefs* defs = ResearchDefsOrNull();
    const TResearchDef* def = defs ? defs->GetByUID(uid) : nullptr;
    if (!def)
        return Fail(*this, {"=> MakeTechKnown: Research Item UID was not found in database. "
                            "Check if correct alias used. RIUID:",
                            params[0]});
    // Trimmed and lowered so that " Change " is accepted. The comparison that picks the argument
    // for GiveResearch also depends on the lower case form.
    const std::string mode = plat::asciiLower(plat::trim(params[1]));
    if (mode != "change" && mode != "replace" && mode != "ignore")
        return Fail(*this, {"=> MakeTechKnown: Incorrect parameter (2). Must be \"Ignore\", "
                            "\"Change\" or \"Replace\". Parameter:",
                            mode});
    // The -1 is only a starting value. Each path that reaches GiveResearch has either read a
    // percentage from the script or takes the base percentage of the definition.
    int32_t percent = -1;
    bool runScript = false;
    if (n == 3) {
        // The word is tried before the number, since CheckedInt would refuse "RunScript" as no
        // integer.
        if (equalsNoCase(params[2], "RunScript"))
            runScript = true;
        else if (!CheckedInt(params[2], percent))
            return Fail(*this, {"=> MakeTechKnown: Incorrect Parameter (3). Not a valid "
                                "DiscoveryPerc (no integer) nor \"RunScript\". Parameter:",
                                params[2]});
    } else if (n == 4) {
        if (!CheckedInt(params[2], percent))
            return Fail(*this, {"=> MakeTechKnown: Discovery Percentage is no integer. Check if "
                                "correct alias used. DiscoveryPerc:",
                                params[2]});
        if (!equalsNoCase(params[3], "RunScript"))
            return Fail(*this, {"=> MakeTechKnown: Invalid optional parameter (4). Must be "
                                "\"RunScript\". Parameter:",
                                params[3]});
        runScript = true;
    }
    // Without a percentage from the script the definition's own base applies. "7;Change" and
    // "7;Change;RunScript" use the base, while "7;Change;40" and "7;Change;40;RunScript" use 40.
    if (n == 2 || (n == 3 && runScript)) percent = def->BasePerc;
    // The second argument is true for "change" alone; "ignore" and "replace" both pass false.
    CurrentFaction->GiveResearch(uid, mode == "change", runScript, percent);
    return 0;
}

// Gives a ruler a position in the faction. A position that is already held is taken over unless
// the script asks for NoReplace, and leaving the holder in place is a normal result that returns
// 0.
int32_t TScriptEngine::AddRulerToFac(const plat::TStringList& params) {
    const int32_t n = params.Count();
    if (n < 2 || n > 3)
        return Fail(*this, {"=> AddRulerToFac: Wrong number of parameters. Syntax: AddRulerToFac "
                            "= <RulerUID>;<Position> [;NoReplace]"});
    if (!CurrentFaction) return Fail(*this, {"=> AddRulerToFac: No faction selected"});
    int32_t uid = 0, position = 0;
    if (!CheckedInt(params[0], uid))
        return Fail(*this, {"=> AddRulerToFac: Ruler UID is no integer (check alias). Ruler UID:",
                            params[0]});
    if (!CheckedInt(params[1], position))
        return Fail(*this,
                    {"=> AddRulerToFac: Ruler Position is no integer (check alias). Ruler UID:",
                     params[1]});
    // Only this one word protects the holder. With any other third parameter the flag stays false
    // and the ruler is replaced.
    const bool noReplace = n == 3 && equalsNoCase(params[2], "noreplace");
    if (!rulerDef(uid))
        return Fail(*this,
                    {"=> AddRulerToFac: Ruler UID was not found in Ruler DB. Ruler UID:", uid});
    if (CurrentFaction->Rulers.GetByPosition(position)) {
        if (noReplace) {
            Report(
                {"AddRulerToFac: Ruler Position already taken and parameter 'NoReplace' set: "
                 "Nothing will be done."});
            return 0;
        }
        Report({"AddRulerToFac: Ruler Position already taken: Will be replaced."});
    }
    // The list removes the holder itself, with the modifier groups it
    // brought, so that successions do not pile them up.
    const TRulerItem* item = CurrentFaction->Rulers.SetRuler(uid, position, true, true);
    // SetRuler may give back null, so the report falls back on the UID that was asked for.
    Report({"AddRulerToFac: New Ruler added to Faction. Ruler UID:", item ? item->UID : uid,
            "Faction:", CurrentFaction->GetTag()});
    return 0;
}

// Parameters are pairs of a rank and a variation, added to the number the faction may have of that
// rank: "2;3;4;-1" raises rank 2 by 3 and lowers rank 4 by 1.
int32_t TScriptEngine::ChangeLeadersPool(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() < 1)
        errors +=
            Fail(*this, {"=> Syntax is ChangeLeadersPool = [;<LeaderRankAlias|Variation>] .."});
    if (params.Count() % 2 == 1)
        errors += Fail(*this, {"=> ChangeLeadersPool, Specify a list of paired values: "
                               "LeaderRankAlias|Variation"});
    if (!CurrentFaction) errors += Fail(*this, {"=> ChangeLeadersPool, No faction selected"});
    if (errors) return errors;
    TFaction& f = *CurrentFaction;
    TDoubleList pool;
    const std::string& text = f.GetText(ftLeadersPerRank);
    // Both an empty text and "NULL" mean that no numbers are stored yet. Neither is parsed, and
    // the pool starts empty.
    if (!text.empty() && text != "NULL") pool.UnSerialize(text, false);
    ForEachPair(params, [&](const std::string& r, const std::string& v) {
        const int32_t rank = IntOr(r);
        // Each pair reads the pool as the pairs before it left it, so a rank named twice adds up:
        // from 5, the pairs "2;3;2;1" bring rank 2 to 8 and then to 9.
        pool.SetValue(rank, ScriptAdd(pool.GetValue(rank), IntOr(v)), false, true);
        Report({"Number allowed for rank", rank, ":", pool.GetValue(rank)});
    });
    // The pool is a local copy, written back once after all pairs. Without this line the changes
    // would be reported but lost.
    f.SetText(ftLeadersPerRank, pool.Serialize());
    return 0;
}

int32_t TScriptEngine::AddProvLeaders(const plat::TStringList& params) {
    return changeProvLeaders(*this, params, true);
}

int32_t TScriptEngine::RemProvLeaders(const plat::TStringList& params) {
    return changeProvLeaders(*this, params, false);
}

// Works on the selected region alone, so no faction has to be selected.
int32_t TScriptEngine::SetPillage(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1)
        errors += Fail(*this, {"=> SetPillage command, syntax is: SetPillage = <0_or_1>"});
    if (!SelectedRegion()) errors += Fail(*this, {"=> SetPillage command, no region in selection"});
    if (errors) return errors;
    TRegionCmn* state = RegionState(*this, SelectedRegion());
    // A region without a state to change ends the command with no error counted.
    if (!state) return 0;
    const int32_t value = IntOr(params[0]);
    state->SetForage(value);
    Report({"SetPillage", SelectedRegionUID(), ScriptRegionName(SelectedRegion()),
            "Pillage is now at", value});
    return 0;
}

int32_t TScriptEngine::Mobilize(const plat::TStringList& params) {
    return mobilization(*this, params, true);
}

int32_t TScriptEngine::Demobilize(const plat::TStringList& params) {
    return mobilization(*this, params, false);
}

// The refusals differ in weight: a wrong number of parameters or a missing faction counts as an
// error, while an unusable position or period only writes a line and returns 0.
int32_t TScriptEngine::SetNextElection(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 2)
        errors +=
            Fail(*this, {"=> SetNextElection: Syntax is SetNextElection = <Position>;<Period>"});
    if (!CurrentFaction) errors += Fail(*this, {"=> SetNextElection: No faction selected"});
    if (errors) return errors;
    // The fallback is -1 because 0 is a valid position. A text that is no number then fails the
    // position test, or the period test, instead of acting on position 0.
    const int32_t position = IntOr(params[0], -1), period = IntOr(params[1], -1);
    // These two refusals count no error.
    if (position != 0 && position != 1) {
        Report({"=> SetNextElection: Invalid Position"});
        return 0;
    }
    if (period <= 0) {
        Report({"=> SetNextElection: The Period must be an integer value higher than zero"});
        return 0;
    }
    // The period is a number of turns from now, not a date, and 1 is the shortest accepted.
    CurrentFaction->SetNextElection(position, period);
    Report({"SetNextElection: ", CurrentFaction->GetName(), "new election for position", params[0],
            "after", params[1], "turns"});
    return 0;
}

// At least two parameters are needed; further ones are ignored. The checks run from form to
// content: integers first, then a state of 0 or 1, then the ruler's definition.
int32_t TScriptEngine::SetRulerItemActiveState(const plat::TStringList& params) {
    if (params.Count() < 2)
        return Fail(*this, {"=> SetRulerItemActiveState: Wrong number of parameters. Syntax: "
                            "SetRulerItemActiveState = <RulerUID>;<ActiveState>"});
    if (!CurrentFaction) return Fail(*this, {"=> SetRulerItemActiveState: No faction selected"});
    int32_t uid = 0, state = 0;
    if (!CheckedInt(params[0], uid))
        return Fail(*this, {"=> SetRulerItemActiveState: Ruler UID is no integer (check alias). "
                            "Ruler UID:",
                            params[0]});
    if (!CheckedInt(params[1], state))
        return Fail(*this, {"=> SetRulerItemActiveState: Ruler ActiveState is no integer (0 or "
                            "1). ActiveState entered:",
                            params[1]});
    if (state != 0 && state != 1)
        return Fail(*this, {"=> SetRulerItemActiveState: Ruler ActiveState is not valid, should "
                            "be 0 or 1. ActiveState entered:",
                            params[1]});
    // The ruler is looked up among the definitions, not among those the faction has. This command
    // therefore does not ask that the faction already holds the ruler.
    const TRulerDef* def = rulerDef(uid);
    if (!def)
        return Fail(*this, {"=> SetRulerItemActiveState: Ruler UID was not found in Ruler DB. "
                            "Ruler UID:",
                            uid});
    // The report is written before the change, so it announces the new state and does not confirm
    // it.
    Report({"SetRulerItemActiveState: Adding new ActiveState to Ruler. RulerItem:", def->Name,
            "Faction:", CurrentFaction->GetName()});
    CurrentFaction->OverrideActiveState(uid, state);
    return 0;
}

int32_t TScriptEngine::SetFAOverride(const plat::TStringList& params) {
    return changeOverride(*this, params, true);
}

int32_t TScriptEngine::RemFAOverride(const plat::TStringList& params) {
    return changeOverride(*this, params, false);
}
