// Victory conditions and the scenario description: the selected faction's
// win level, victory points, rule flags, objectives, end-of-game records
// and victory text, and the game's description texts, sides and flags.
#include <functional>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"

using namespace scriptact;

namespace {

// Faction integers and texts that only these commands name.
constexpr int32_t vicPettyWarInt = 12;
// Passed as Index by SetFacUnselect. It is a slot among the faction's integers, so a change here
// makes the command write another value.
constexpr int32_t vicUnselectInt = 17;
constexpr int32_t vicConditionsText = 1;
// Four separate slots, so the win and lose records and their VP variants can all be set without
// overwriting one another.
constexpr int32_t vicWinText = 7, vicLoseText = 8, vicWinVPText = 9, vicLoseVPText = 10;

// A faction field set from one parameter.
enum class TVicField { Int, AddVP, Text };
// The commands fill this with an unnamed initializer list, so the order of the members is part of
// the interface. Two swapped texts would still compile and merely give wrong messages.
struct TVicFieldCommand {
    TVicField Kind;
    // Not used for AddVP, where ChangeVPCount passes 0 as a filler.
    int32_t Index;  // the faction integer or text
    const char* NoFaction;
    // The message for a wrong number of parameters, not a number itself.
    const char* Count;
    const char* ReportName;
    const char* ReportText;
};

// Both checks run before the return, so a command with no faction and a wrong count reports two
// errors and changes nothing.
int32_t vicFactionField(TScriptEngine& e, const plat::TStringList& p, const TVicFieldCommand& c) {
    int32_t errors = 0;
    if (!e.CurrentFaction) errors += Fail(e, {c.NoFaction});
    if (p.Count() != 1) errors += Fail(e, {c.Count});
    if (errors) return errors;
    TFaction& f = *e.CurrentFaction;
    switch (c.Kind) {
        case TVicField::Int:
            // The number is stored as given. Even for the rules described as 1 or 0 no range is
            // checked here, so 5 would be stored as 5.
            f.SetInt(c.Index, IntOr(p[0]));
            break;
        case TVicField::AddVP:
            // Victory points have no bound of their own, but they never wrap.
            f.SetVP(ScriptAdd(f.GetVP(), IntOr(p[0])));
            break;
        case TVicField::Text:
            f.SetText(c.Index, p[0]);
            break;
    }
    // The reports read the value back from the faction instead of repeating the parameter, so they
    // show what is really held, for victory points the new total.
    if (c.Kind == TVicField::Text)
        e.Report({c.ReportName, f.GetName(), c.ReportText, f.GetText(c.Index)});
    else
        e.Report({c.ReportName, f.GetName(), c.ReportText,
                  c.Kind == TVicField::AddVP ? f.GetVP() : f.GetInt(c.Index)});
    return 0;
}

// An end-of-game record: five fields, each followed by "|".
struct TVicRecordCommand {
    // Index of the faction text that takes the whole record; a second command for the same slot
    // replaces the first.
    int32_t Text;
    const char* NoFaction;
    const char* Count;
    const char* ReportName;
    const char* ReportText;
};

// Checks in the same way as vicFactionField: both errors are gathered, and the text is written
// only when there are none.
int32_t vicRecord(TScriptEngine& e, const plat::TStringList& p, const TVicRecordCommand& c) {
    int32_t errors = 0;
    if (!e.CurrentFaction) errors += Fail(e, {c.NoFaction});
    if (p.Count() != 5) errors += Fail(e, {c.Count});
    if (errors) return errors;
    std::string record;
    // The separator also follows the last field: A, B, C, D and E become "A|B|C|D|E|". Empty
    // fields keep their place, and a "|" within a field is stored as it stands.
    for (int32_t i = 0; i < p.Count(); ++i) record += p[i] + "|";
    TFaction& f = *e.CurrentFaction;
    f.SetText(c.Text, record);
    e.Report({c.ReportName, f.GetName(), c.ReportText, f.GetText(c.Text)});
    return 0;
}

// The objective rule of the scripts: a value below 1 removes the region's
// pair, and a missing pair is made only for a value of 1 or more.
void vicSetObjective(TFaction& f, int32_t region, int32_t value) {
    f.Objectives.SetValue(region, value, false, true);
}

// A game text set from one parameter.
int32_t vicGameText(TScriptEngine& e, const plat::TStringList& p, std::string TGameSim::*field,
                    const char* count, const char* reportName) {
    // The count is tested before the game, so a wrong count is an error even with no Owner, while
    // a correct command without one returns 0 and reports nothing.
    if (p.Count() != 1) return Fail(e, {count});
    if (!e.Owner) return 0;
    // The member pointer names the game text to replace; the old content is lost, not extended.
    e.Owner->*field = p[0];
    e.Report({reportName, "Set to:", e.Owner->*field});
    return 0;
}

// Takes one or more tags and ends each with "|": AAA and BBB give "AAA|BBB|". The tags are not
// looked up, so an unknown one is stored like the rest, and each call replaces the whole list.
int32_t vicSide(TScriptEngine& e, const plat::TStringList& p, std::string TGameSim::*field,
                const char* count, const char* reportName) {
    if (p.Count() < 1) return Fail(e, {count});
    std::string list;
    for (int32_t i = 0; i < p.Count(); ++i) list += p[i] + "|";
    // The list is built apart from the game, so the report below can name it even when there is no
    // Owner to store it in.
    if (e.Owner) e.Owner->*field = list;
    e.Report({reportName, "Set to:", list});
    return 0;
}

// A game flag: true only for the text "1".
int32_t vicGameFlag(TScriptEngine& e, const plat::TStringList& p, const char* count,
                    const char* reportName, const std::function<void(bool)>& set) {
    // A wrong count returns before set is called, so the flag keeps its value.
    if (p.Count() != 1) return Fail(e, {count});
    // There is no error for other texts: "0", "true" and "01" all mean false.
    const bool on = p[0] == "1";
    set(on);
    e.Report({reportName, "Set to:", on ? "True" : "False"});
    return 0;
}

}  // namespace

// The level is written over the old one, not added to it as in ChangeVPCount.
int32_t TScriptEngine::SetWinLevel(const plat::TStringList& params) {
    return vicFactionField(
        *this, params,
        {TVicField::Int, fiWinLevel, "=> SetWinLevel: No faction selected",
         "=> SetWinLevel: You need to specify the number of Strat regions required to win",
         "SetWinLevel:", "Level set to:"});
}

// The parameter is a variation: a faction with 40 points and a parameter of -15 ends at 25, and
// the report shows 25.
int32_t TScriptEngine::ChangeVPCount(const plat::TStringList& params) {
    return vicFactionField(
        *this, params,
        {TVicField::AddVP, 0, "=> ChangeVPCount: No faction selected",
         "=> ChangeVPCount: You need to specify a number of VP", "ChangeVPCount:", "new value: "});
}

int32_t TScriptEngine::RulSuddenDeath(const plat::TStringList& params) {
    return vicFactionField(*this, params,
                           {TVicField::Int, fiSuddenDeath, "=> RulSuddenDeath: No faction selected",
                            "=> RulSuddenDeath: You need to specify if the rule is activated or "
                            "not with 1 or 0",
                            "RulSuddenDeath:", " set to:"});
}

// The messages use the name SetPettyWar, so a search of the reports for the method's name finds
// nothing.
int32_t TScriptEngine::RulPettyWar(const plat::TStringList& params) {
    return vicFactionField(
        *this, params,
        {TVicField::Int, vicPettyWarInt, "=> SetPettyWar: No faction selected",
         "=> SetPettyWar: You need to specify if the rule is activated or not with 1 or 0",
         "SetPettyWar:", " set to:"});
}

// Does not go through vicFactionField because setting the flag to 0 may also change the AI level.
// The table here serves only for its texts; its Kind and Index are not read, so changing them has
// no effect.
int32_t TScriptEngine::SetFacPassive(const plat::TStringList& params) {
    static const TVicFieldCommand c{
        TVicField::Int,
        fiPassive,
        "=> SetFacPassive: No faction selected",
        "=> SetFacPassive: You need to specify if the faction is passive (1) or not (0), 0 being "
        "the default",
        "SetFacPassive:",
        " set to:"};
    int32_t errors = 0;
    if (!CurrentFaction) errors += Fail(*this, {c.NoFaction});
    if (params.Count() != 1) errors += Fail(*this, {c.Count});
    // Owner and the settings are touched only past this point, so a refused command alters neither
    // the flag nor the AI level.
    if (errors) return errors;
    TFaction& f = *CurrentFaction;
    // Kept in a variable because it is used twice: stored as the flag, then compared with 0 for
    // the AI level.
    const int32_t value = IntOr(params[0]);
    f.SetInt(fiPassive, value);
    // A faction made active in a running game is played by the computer at
    // the game's difficulty; a new scenario keeps the level it was given.
    if (value == 0 && Owner && Owner->FileMode != 0) f.SetAILevel(Settings().AIDiffLevel);
    Report({c.ReportName, f.GetName(), c.ReportText, f.GetInt(fiPassive)});
    return 0;
}

int32_t TScriptEngine::SetFacUnselect(const plat::TStringList& params) {
    return vicFactionField(
        *this, params,
        {TVicField::Int, vicUnselectInt, "=> SetFacUnselect: No faction selected",
         "=> SetFacUnselect: You need to specify if the faction is not "
         "selectable (1) or can be selected (0), 0 being the default",
         "SetFacUnselect:", " set to:"});
}

// The whole description has to arrive as one parameter; a text split into two fails the count and
// the old one stays.
int32_t TScriptEngine::ScenVictoryCond(const plat::TStringList& params) {
    return vicFactionField(
        *this, params,
        {TVicField::Text, vicConditionsText, "=> ScenVicCondition: No faction selected",
         "=> ScenVicCondition: Need to give the text describing the victory conditions.",
         "ScenVicCondition:", "Textual Victory Conditions set to:"});
}

// Only the number of fields is checked. DisplayTypeUID is stored as text and is not tested for
// being a number.
int32_t TScriptEngine::WinParams(const plat::TStringList& params) {
    return vicRecord(*this, params,
                     {vicWinText, "=> SetWinParams: No faction selected",
                      "=> WinParams: Need 5 parameters, Syntax is: WinParams "
                      "Title|DisplayTypeUID|Text|Bitmap|Sound",
                      "SetWinParams:", "WinParams set to:"});
}

// Writes its own slot, so this record and the one from WinParams can stand side by side.
int32_t TScriptEngine::WinParamsVP(const plat::TStringList& params) {
    return vicRecord(*this, params,
                     {vicWinVPText, "=> SetWinParamsVP: No faction selected",
                      "=> SetWinParamsVP: Need 5 parameters, Syntax is: WinParamsVP "
                      "Title|DisplayTypeUID|Text|Bitmap|Sound",
                      "SetWinParamsVP:", "SetWinParamsVP set to:"});
}

int32_t TScriptEngine::LoseParams(const plat::TStringList& params) {
    return vicRecord(*this, params,
                     {vicLoseText, "=> LoseParams: No faction selected",
                      "=> LoseParams: Need 5 parameters, Syntax is: LoseParams "
                      "Title|DisplayTypeUID|Text|Bitmap|Sound",
                      "SetLoseParams:", "LoseParams set to:"});
}

// Differs from LoseParams only in slot and messages; a change to the record format belongs in
// vicRecord, which all four commands share.
int32_t TScriptEngine::LoseParamsVP(const plat::TStringList& params) {
    return vicRecord(*this, params,
                     {vicLoseVPText, "=> LoseParamsVP: No faction selected",
                      "=> LoseParamsVP: Need 5 parameters, Syntax is: LoseParamsVP "
                      "Title|DisplayTypeUID|Text|Bitmap|Sound",
                      "SetLoseParamsVP:", "LoseParamsVP set to:"});
}

int32_t TScriptEngine::Objectives(const plat::TStringList& params) {
    int32_t errors = 0;
    if (!CurrentFaction) errors += Fail(*this, {"=> SetObjectives: No faction selected"});
    // An empty list passes, since 0 is even: no pair is handled, and the report simply gives the
    // number of objectives already defined.
    if (params.Count() % 2 != 0)
        errors += Fail(*this, {"=> SetObjectives, Specify a list of paired values: region UID (or "
                               "alias) | objective value"});
    if (errors) return errors;
    // Every region is checked before any objective changes.
    ForEachPair(params, [&](const std::string& region, const std::string&) {
        // The errors of all pairs are added up before the return, so a list with three bad regions
        // shows all three in one run and leaves the objectives untouched.
        errors += CheckRegionUID(*this, "SetObjectives", IntOr(region));
    });
    if (errors) return errors;
    TFaction& f = *CurrentFaction;
    // With 12, 5, 30 and 0 as parameters, region 12 gets the value 5 and region 30 loses its
    // objective. Regions that are not listed keep theirs, as the old set is not cleared first.
    ForEachPair(params, [&](const std::string& region, const std::string& value) {
        vicSetObjective(f, IntOr(region), IntOr(value));
    });
    Report({"SetObjectives:", f.GetName(), f.GetObjectiveCount(), "Objectives defined"});
    return 0;
}

// Takes the value alone for the selected region, or a region followed by a value.
int32_t TScriptEngine::ChgObjective(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    if (!CurrentFaction) errors += Fail(*this, {"=> ChgObjective: No faction selected"});
    if (n != 1 && n != 2)
        errors += Fail(*this, {"=> ChgObjective, Specify a region UID (or alias) and objective "
                               "value (if 0 then it will deletes the objective)"});
    if (errors) return errors;
    int32_t region = -1;
    // The selected region is a live record, so its UID is used without the check that a typed UID
    // gets below.
    if (n == 1) {
        if (!SelectedRegion())
            return Fail(*this, {"=> ChgObjective, No region specified and no region currently in "
                                "selection."});
        region = SelectedRegion()->UID;
    } else {
        region = IntOr(params[0]);
        // The error count of the check is returned directly, before any objective is touched.
        if (const int32_t bad = CheckRegionUID(*this, "ChgObjective", region)) return bad;
    }
    TFaction& f = *CurrentFaction;
    // The value is the last parameter in both forms: index 0 for "7", index 1 for "30;7". That
    // holds only because n was limited to 1 or 2 above.
    vicSetObjective(f, region, IntOr(params[n - 1]));
    Report({"ChgObjective:", f.GetName(), f.GetObjectiveCount(), "Objectives defined"});
    return 0;
}

// The game is tested inside the lambda, as vicGameFlag knows nothing of it; without an Owner the
// flag is still reported but stored nowhere.
int32_t TScriptEngine::IsTutorial(const plat::TStringList& params) {
    return vicGameFlag(*this, params, "=> SetIsTutorial: Need one param",
                       "SetIsTutorial:", [this](bool on) {
                           if (Owner) Owner->IsTutorial = on;
                       });
}

// The rule is held as a number, not a bool, so the flag is turned into 1 or 0.
int32_t TScriptEngine::LoyaltyRule(const plat::TStringList& params) {
    return vicGameFlag(*this, params, "=> SetLoyaltyRule: Need one param",
                       "SetLoyaltyRule:", [this](bool on) {
                           if (Owner) Owner->LoyaltyRule = on ? 1 : 0;
                       });
}

int32_t TScriptEngine::ScenText(const plat::TStringList& params) {
    return vicGameText(*this, params, &TGameSim::ScenText,
                       "=> SetScenText: You need to give the scenario description", "SetScenText:");
}

int32_t TScriptEngine::ScenBackGround1(const plat::TStringList& params) {
    return vicGameText(*this, params, &TGameSim::ScenBGround1,
                       "=> ScenBGround1: You need to give the scenario background (part 1)",
                       "ScenBGround1:");
}

// The second part has its own field, so either part can be replaced without sending the other
// again.
int32_t TScriptEngine::ScenBackGround2(const plat::TStringList& params) {
    return vicGameText(*this, params, &TGameSim::ScenBGround2,
                       "=> ScenBGround2: You need to give the scenario background (part 2)",
                       "ScenBGround2:");
}

// The duration is free text for display; it is not read as a number here and sets no turn limit in
// this command.
int32_t TScriptEngine::ScenDuration(const plat::TStringList& params) {
    return vicGameText(*this, params, &TGameSim::ScenDuration,
                       "=> ScenDuration: You need to give the scenario textual duration ",
                       "ScenDuration:");
}

int32_t TScriptEngine::ScenFavored(const plat::TStringList& params) {
    return vicGameText(*this, params, &TGameSim::ScenFavored,
                       "=> ScenFavored: You need to give the scenario favored side & hints ",
                       "ScenFavored:");
}

int32_t TScriptEngine::Side1(const plat::TStringList& params) {
    return vicSide(*this, params, &TGameSim::Side1Tags,
                   "=> SetSide1: You need to give the list of factions tag for side 1",
                   "SetSide1:");
}

// Independent of Side1: a tag given to both sides is stored in both lists, as neither command
// looks at the other's.
int32_t TScriptEngine::Side2(const plat::TStringList& params) {
    return vicSide(*this, params, &TGameSim::Side2Tags,
                   "=> SetSide2: You need to give the list of factions tag for side2", "SetSide2:");
}

// The four-entry test also guards the direct reads of params[0] to params[3] below. The difficulty
// is stored as text, and its range from 1 to 5 is not checked.
int32_t TScriptEngine::ScenImageBox(const plat::TStringList& params) {
    if (params.Count() != 4)
        return Fail(*this, {"=> ScenImageBox: You need to give 4 parameters: pressed Image (ON), "
                            "highlighted image (HL), not-over image (OFF), difficulty (1 to 5)"});
    // Unlike the end-of-game records and the side lists, this one has no "|" at the end: a, b, c
    // and 3 give "a|b|c|3". Code that reads it must not expect a closing separator.
    const std::string record = params[0] + "|" + params[1] + "|" + params[2] + "|" + params[3];
    if (Owner) Owner->ScenImageBox = record;
    Report({"ScenImageBox:", "Set to:", record});
    return 0;
}
