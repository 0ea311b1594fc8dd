// Sub-units altered one at a time and at random: the selected sub-unit, or
// the whole sub-unit selection, drawn without repetition under a
// probability and a number of attempts, each drawn sub-unit going through
// the options of its line in a fixed order (skips by attribute, removal,
// conversion, leader seniority and activity, hits, cohesion, supplies,
// experience, fixing, entrenchment and a move of its group). The selection
// is left on the last sub-unit drawn, with its unit, group, region and
// faction.
//
// An option is named by the first word of its parameter (without case);
// the later words are its arguments. A parameter that merely contains an
// option's name (an attribute "Skilled" and "Kill") sets nothing off.
#include <unordered_set>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

using scriptact::Fail;
using scriptact::IntOr;

namespace {

// Caps the words read from one parameter, the option name included, so an option carries at most
// 127 arguments.
constexpr int32_t MaxWords = 128;
constexpr const char* Cmd = "AlterCuSubUnit";

// One option of the line: its arguments (the words after its name).
struct TOption {
    // Tells an option written without arguments, such as "Kill", from one that is absent: Args is
    // empty in both cases.
    bool Present = false;
    std::vector<std::string> Args;
    // Argument n (from 1); nullptr when the parameter has fewer words.
    const std::string* Arg(size_t n) const {
        return n >= 1 && n <= Args.size() ? &Args[n - 1] : nullptr;
    }
};

// Splits on spaces and tabs only, treating a run of blanks as one separator. " Convert  PrimUpg
// Guard" gives "Convert", "PrimUpg" and "Guard". Words past MaxWords are dropped without a report.
std::vector<std::string> blankWords(const std::string& text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size() && static_cast<int32_t>(words.size()) < MaxWords) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        // Trailing blanks end the text here; without this test an empty word would be added after
        // them.
        if (at >= text.size()) break;
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The first parameter whose first word is the name, without case.
TOption findOption(const plat::TStringList& params, const std::string& name) {
    TOption o;
    // Both sides are upper-cased before the comparison, so "kill" and "KILL" name the same option.
    // The arguments kept in Args retain the case of the script.
    const std::string wanted = plat::asciiUpper(name);
    for (const std::string& p : params.Lines()) {
        std::vector<std::string> words = blankWords(p);
        if (words.empty() || plat::asciiUpper(words[0]) != wanted) continue;
        o.Present = true;
        o.Args.assign(words.begin() + 1, words.end());
        // The search stops at the first match, so when an option is given twice the later one is
        // ignored.
        return o;
    }
    return o;
}

// A percentage of a model's store, to the nearest integer, saturated.
int32_t percentOf(int32_t percent, int32_t store) {
    // The product is taken in 64 bits because it can pass the 32-bit range: 50 percent of
    // 50,000,000 is 2,500,000,000 before the division by 100. With ordinary numbers, 33 percent of
    // a store of 25 is 825 / 100, which gives 8.
    return RoundHalfEven(static_cast<int64_t>(percent) * store, 100);
}

// Working state for one sub-unit at a time. AltercuSubUnit keeps a single instance for the whole
// command and must set S, Unit and Group, all non-null, before each call of apply. The engine's
// current selection has to point at the same objects, because removal and leader activity go
// through the engine and are not handed S.
struct TAlteration {
    TScriptEngine& E;
    const plat::TStringList& Params;
    TSubUnit* S = nullptr;
    TUnit* Unit = nullptr;
    TGroup* Group = nullptr;
    // Name of the sub-unit as it stood when apply began. A renaming in convert does not refresh
    // it, so the later report lines of the same pass still show the old name.
    std::string Name;
    // Set when a missing argument ended the command.
    bool Failed = false;

    // Parses the parameters again at each call; nothing is cached, and an option missing from the
    // line comes back with Present false.
    TOption opt(const char* name) const { return findOption(Params, name); }

    // Argument 1 of a present option; false (the error reported) when missing.
    bool arg1(const TOption& o, const char* option, int32_t& value) {
        if (const std::string* a = o.Arg(1)) {
            value = IntOr(*a);
            return true;
        }
        E.Report({std::string("=> ") + Cmd + ", " + option + " specified but missing argument"});
        // The flag is what stops the command: the callers just return, and apply reads Failed
        // after each step.
        Failed = true;
        return false;
    }
    // Reads S, so it must not be called once the sub-unit has been removed.
    void line(const char* text, int32_t value) { E.Report({Cmd, S->UID, Name, text, value}); }
    void parentLine(const char* kind, const std::string& name, const char* text, int32_t value) {
        E.Report({Cmd, kind, name, "parent of:", S->UID, Name, text, value});
    }

    // Rows 1 and 2: true when a skip is set.
    bool skip(const char* option, bool unitAttributes) {
        // Argument 1 is the chance and the attributes start at argument 2, so "SkipAttribs 50 A B"
        // tests A and then B at 50. A false result means either no skip or an error, and the
        // caller has to look at Failed to tell them apart.
        const TOption o = opt(option);
        if (!o.Present) return false;
        const std::string* proba = o.Arg(1);
        if (!proba) {
            E.Report({std::string("=> ") + Cmd + ", " + option +
                      " specified but missing argument for Probability"});
            Failed = true;
            return false;
        }
        if (!o.Arg(2)) {
            E.Report({std::string("=> ") + Cmd + ", " + option +
                      " specified but missing first attribute"});
            Failed = true;
            return false;
        }
        // A negative chance is brought up to 0; a chance above 100 is kept as written and appears
        // so in the report.
        const int32_t chance = std::max(0, IntOr(*proba));
        for (size_t n = 2; n <= o.Args.size() && n <= 128; ++n) {
            const std::string& attribute = o.Args[n - 1];
            const bool carries =
                unitAttributes ? Unit->HasAttribute(attribute) : Group->HasAttribute(attribute);
            // Each attribute carried gets its own roll, and the first success ends the search. At
            // a chance of 50 with two listed attributes carried, the sub-unit is skipped 75 times
            // in 100, not 50.
            if (!carries || Dice(100) > chance) continue;
            if (unitAttributes)
                E.Report({"SkipUnitAttribs in effect for", S->UID, Name, "in group", Group->UID,
                          Group->GetName(), "Unit", Unit->UID, Unit->GetName(),
                          "SkipProba:", chance, "Triggering attribute:", attribute});
            else
                E.Report({"SkipAttribs in effect for", S->UID, Name, "in group", Group->UID,
                          Group->GetName(), "SkipProba:", chance,
                          "Triggering attribute:", attribute});
            return true;
        }
        return false;
    }

    void convert() {
        // The three names are tried in this order and one is used: with both "Convert" and "Model"
        // on the line, "Model" is ignored.
        TOption o = opt("Convert");
        if (!o.Present) o = opt("ModelUID");
        if (!o.Present) o = opt("Model");
        if (!o.Present) return;
        const std::string* word = o.Arg(1);
        if (!word) {
            E.Report({std::string("=> ") + Cmd + ", ModelUID specified but erroneous arguments"});
            Failed = true;
            return;
        }
        const std::string w = plat::asciiUpper(*word);
        const TModel* model = S->GetModel();
        // The number is read first and then replaced when the word is one of the keywords. A
        // sub-unit without a model has no upgrade path, so the upgrade keywords give -1 there.
        int32_t target = IntOr(*word);
        if (w == "PRIMUPG" || w == "TECHUPG")
            target = model ? model->TechUpg : -1;
        else if (w == "SECUPG" || w == "TRAINUPG")
            target = model ? model->TrainUpg : -1;
        else if (w == "SELF")
            target = S->ModelUID;
        // "Self" always lands in this branch, since its target is the present model. "Convert Self
        // Guard" therefore reports that no upgrade was done and still renames the sub-unit to
        // "Guard" below.
        if (target == -1 || target == S->ModelUID) {
            line("Upgrade could not be done, no upgrade path, found:", target);
        } else {
            S->ChangeModelType(target, false);
            line("changed to model", target);
        }
        // The renaming does not depend on the conversion having succeeded. The name is a single
        // word, because the arguments were split on blanks: in "Convert PrimUpg Old Guard" only
        // "Old" is taken.
        if (const std::string* name = o.Arg(2); name && !name->empty()) S->SetName(*name);
    }

    void leader() {
        // For a sub-unit that is not a leader the leader options are passed over without a report
        // or an error, so one line can serve a mixed selection.
        if (!S->IsLeader()) return;
        if (const TOption o = opt("ChgSeniority"); o.Present) {
            const std::string* a = o.Arg(1);
            if (!a) {
                E.Report({std::string(Cmd) + ", ChgSeniority specified but missing argument"});
                Failed = true;
                return;
            }
            S->SeniorityOffset = ScriptAdd(S->SeniorityOffset, IntOr(*a));
            line("seniority changed to ", S->GetSeniority());
        }
        // The engine call receives only the value, not the leader, so it depends on the current
        // selection that AltercuSubUnit set before apply.
        const auto activity = [&](const char* value) {
            plat::TStringList list;
            list.Add(value);
            E.SetLeaderActivity(list);
        };
        // The reroll is given only to a unit whose activation is 0. It comes before the two forced
        // settings, and of those "LeaderUnactive" runs last: with both on the line, the request
        // for 0 is the final one.
        if (opt("RerollActivation").Present && Unit->GetActivation() == 0) {
            activity("REROLL");
            line("has its activation rerolled, now:", Unit->Activation);
        }
        if (opt("LeaderActive").Present) {
            activity("1");
            line("is now activated:", Unit->Activation);
        }
        if (opt("LeaderUnactive").Present) {
            activity("0");
            line("is now unactive:", Unit->Activation);
        }
    }

    // Rows 9 to 20: one argument each, one line each.
    void values() {
        int32_t v = 0;
        // Read after convert has run, so the percentages of supply and ammunition refer to the
        // stores of the new model. Without a model both stores count as 0: the "Set" options then
        // write 0 and the "Chg" options add 0.
        const TModel* model = S->GetModel();
        const int32_t supplyStore = model ? model->SupplyStore : 0;
        const int32_t ammoStore = model ? model->AmmoStore : 0;
        struct TRow {
            const char* Option;
            // A plain function pointer, so the lambdas in the table can capture nothing; the
            // sub-unit, the argument, the supply store and the ammunition store are passed in that
            // order. This also lets the static table be shared by all calls.
            void (*Apply)(TSubUnit&, int32_t, int32_t, int32_t);
            const char* Text;
            int32_t (*Shown)(const TSubUnit&);
        };
        static const TRow rows[] = {
            {"ChgPtsHealth",
             [](TSubUnit& s, int32_t v, int32_t, int32_t) {
                 s.SetHits(ScriptAdd(s.Hits, v));
                 // A loss that brings the hits to exactly 0 leaves 1, so this option does not
                 // leave a sub-unit standing with no hits.
                 if (s.Hits == 0) s.Hits = 1;
             },
             "health changed to ", [](const TSubUnit& s) { return s.Hits; }},
            {"ChgHealthPerc", [](TSubUnit& s, int32_t v, int32_t, int32_t) { s.AddHitsPercent(v); },
             "health changed to ", [](const TSubUnit& s) { return s.Hits; }},
            {"SetHealthPerc", [](TSubUnit& s, int32_t v, int32_t, int32_t) { s.SetHitsPercent(v); },
             "health changed to ", [](const TSubUnit& s) { return s.Hits; }},
            {"ChgPtsCohesion",
             [](TSubUnit& s, int32_t v, int32_t, int32_t) {
                 s.SetCohesion(ScriptAdd(s.Cohesion, v));
             },
             "cohesion changed to ", [](const TSubUnit& s) { return s.GetCohesion(); }},
            {"ChgCohesionPerc",
             [](TSubUnit& s, int32_t v, int32_t, int32_t) { s.AddCohesionPercent(v); },
             "cohesion changed to ", [](const TSubUnit& s) { return s.GetCohesion(); }},
            {"SetCohesionPerc",
             [](TSubUnit& s, int32_t v, int32_t, int32_t) { s.SetCohesionPercent(v); },
             "cohesion changed to ", [](const TSubUnit& s) { return s.GetCohesion(); }},
            {"SetSupplyPerc",
             [](TSubUnit& s, int32_t v, int32_t supply, int32_t) {
                 // Set comes before Chg in the table, so the two add up. With a store of 200,
                 // "SetSupplyPerc 50" writes 100 and "ChgSupplyPerc 10" then adds 20, ending at
                 // 120.
                 s.Supply = percentOf(v, supply);
             },
             "general supply changed to ", [](const TSubUnit& s) { return s.Supply; }},
            {"SetAmmoPerc",
             [](TSubUnit& s, int32_t v, int32_t, int32_t ammo) { s.Ammo = percentOf(v, ammo); },
             "Ammo supply changed to ", [](const TSubUnit& s) { return s.Ammo; }},
            {"ChgSupplyPerc",
             [](TSubUnit& s, int32_t v, int32_t supply, int32_t) {
                 s.Supply = ScriptAdd(s.Supply, percentOf(v, supply));
             },
             "general supply changed to ", [](const TSubUnit& s) { return s.Supply; }},
            {"ChgAmmoPerc",
             [](TSubUnit& s, int32_t v, int32_t, int32_t ammo) {
                 s.Ammo = ScriptAdd(s.Ammo, percentOf(v, ammo));
             },
             "Ammo supply changed to ", [](const TSubUnit& s) { return s.Ammo; }},
            {"ChgXPLevel",
             [](TSubUnit& s, int32_t v, int32_t, int32_t) {
                 // Raised until the top: a count from the script never
                 // loops past the last level.
                 for (int32_t n = 0; n < v; ++n) {
                     const int32_t next = s.GetNextLevelXP();
                     if (next == 10000 || next == s.XP) break;
                     s.SetXP(next);
                     // Ends the loop when SetXP stored something other than the value asked for,
                     // as further rounds could repeat without progress. A count of 0 or less never
                     // enters the loop, yet the level is still reported.
                     if (s.XP != next) break;
                 }
             },
             "level changed to ", [](const TSubUnit& s) { return s.GetXPLevel(); }},
            {"ChgXPValue",
             [](TSubUnit& s, int32_t v, int32_t, int32_t) { s.SetXP(ScriptAdd(s.XP, v)); },
             "XP are now ", [](const TSubUnit& s) { return s.XP; }},
        };
        // The order of the table decides, not the order in the script: "SetHealthPerc 50;
        // ChgPtsHealth 5" first adds the 5 hits and then sets the percentage. A missing argument
        // stops here, and the rows already applied stay applied.
        for (const TRow& row : rows) {
            const TOption o = opt(row.Option);
            if (!o.Present) continue;
            if (!arg1(o, row.Option, v)) return;
            row.Apply(*S, v, supplyStore, ammoStore);
            line(row.Text, row.Shown(*S));
        }
    }

    // These options act on the unit and the group, which several drawn sub-units may share, so
    // they run once for each sub-unit drawn. Setting a value again changes nothing, but a relative
    // change builds up.
    void parents() {
        int32_t v = 0;
        if (const TOption o = opt("SetFixing"); o.Present) {
            if (!arg1(o, "SetFixing", v)) return;
            Unit->Fixing = v;
            parentLine("Unit", Unit->GetName(), "fixation type changed to ", v);
        }
        if (const TOption o = opt("SetParentGroupFixing"); o.Present) {
            if (!arg1(o, "SetParentGroupFixing", v)) return;
            Group->SetFixing(v);
            parentLine("Group", Group->GetName(), "fixation type changed to ", v);
        }
        if (const TOption o = opt("SetParentGroupTrench"); o.Present) {
            if (!arg1(o, "SetParentGroupTrench", v)) return;
            Group->SetTrench(v);
            parentLine("Group", Group->GetName(), "entrenchment changed to ", v);
        }
        if (const TOption o = opt("ChgParentGroupTrench"); o.Present) {
            if (!arg1(o, "ChgParentGroupTrench", v)) return;
            // Applied after "SetParentGroupTrench", so it starts from the value just set. If three
            // sub-units of one group are drawn, "ChgParentGroupTrench 1" is added to that group
            // three times. The report reads the field back rather than showing the argument.
            Group->SetTrench(ScriptAdd(Group->Trench, v));
            parentLine("Group", Group->GetName(), "entrenchment changed to ", Group->Trench);
        }
    }

    void stackLine(const char* what) {
        E.Report({Cmd, "Stack", Group->GetName(), "parent of:", S->UID, Name, what});
    }

    void move() {
        const TOption o = opt("Move");
        if (!o.Present) return;
        const std::string* word = o.Arg(1);
        if (!word) {
            E.Report({std::string("=> ") + Cmd + ", Move specified but missing argument"});
            Failed = true;
            return;
        }
        const std::string w = plat::asciiUpper(*word);
        // Kind 0 is the land stack and kind 2 the fleet, as the labels below show; "In" and "Out"
        // apply to land stacks only.
        const bool land = Group->GetKind() == 0;
        if (w == "IN" && land) {
            const TRegion* here = E.SelectedRegion();
            // Without a cityscape in the selected region the word "In" falls through to the
            // numeric test, which ends the move without a report or an error.
            if (here && here->GetCityScape()) {
                Group->SetInStructure(1);
                stackLine("moved inside");
                return;
            }
        }
        if (w == "OUT" && land) {
            Group->SetInStructure(0);
            stackLine("moved outside");
            return;
        }
        if (!IsNumeric(*word)) return;
        // Regions are those of the main map: a group on another map is
        // never placed on it.
        if (!Group->OnMainMap()) {
            E.Report({std::string("=> ") + Cmd + ", the group is not on the main map:", Group->UID,
                      Group->GetName()});
            // Unlike the other refusals of a move, which return quietly, this one ends the whole
            // command. "Out" was handled above and so is not subject to this test.
            Failed = true;
            return;
        }
        const int32_t target = IntOr(*word);
        // A region off the map gets no record and sees no move.
        if (target == Group->StartSubSpace || target < 0 || target >= TMap::RegionCount()) return;
        TFaction* f = E.CurrentFaction;
        if (!f) return;
        const TGameSim* game = E.Owner;
        // Without a game or its weather, the terrain tests below are made with weather 0.
        const int32_t weather = game && game->Weather ? game->Weather->GetWeather(target) : 0;
        const int32_t kind = Group->GetKind();
        TRegion* record = nullptr;
        const char* label = nullptr;
        if (kind == 0) {
            if (!RegionDefs().IsLandUnderWeather(target, weather)) return;
            label = "Land Stack";
        } else if (kind == 2) {
            const TRegionCmns* commons = game ? game->RegionCmns.get() : nullptr;
            // A fleet may enter a region that is navigable under the present weather, or one where
            // the commons find a harbor its faction can dock in; one of the two is enough.
            if (!RegionDefs().IsNavigable(target, weather) &&
                !(commons && commons->GetDockableHarbor(target, f)))
                return;
            label = "Fleet";
        } else {
            return;
        }
        // The terrain tests come first because this call may create the faction's record; a
        // refused move must not leave one behind.
        record = f->Regions.Fetch(target, true);
        if (!record) return;
        record->PlaceGroup(Group, true);
        const TRegionDef* def = RegionDefs().At(target);
        E.Report({Cmd, label, Group->GetName(), "parent of:", S->UID, Name, "moved to ", target,
                  def ? def->Name : std::string()});
    }

    // The options of one drawn sub-unit, in table order. True when the
    // command goes on.
    bool apply() {
        Name = S->GetName();
        // A skip returns true, so the command goes on to the next draw; a missing argument returns
        // false and ends it. Both skip tests come before "Kill", so a skipped sub-unit is also
        // spared removal.
        if (skip("SkipAttribs", false) || Failed) return !Failed;
        if (skip("SkipUnitAttribs", true) || Failed) return !Failed;
        if (opt("Kill").Present) {
            // Reported before the removal, because S must not be read afterwards. For the same
            // reason the other options are not tried on a killed sub-unit.
            E.Report({"AlterCuSubUnit, killed this SubUnit", S->UID, Name});
            E.RemoveCuSubUnit(plat::TStringList());
            return true;
        }
        // The order matters: conversion comes first so that the values use the new model, and the
        // move comes last so that "In" and the earlier steps work from the region where the group
        // stood when drawn. A failing step stops the rest, without undoing what was done.
        for (void (TAlteration::*step)() :
             {&TAlteration::convert, &TAlteration::leader, &TAlteration::values,
              &TAlteration::parents, &TAlteration::move}) {
            (this->*step)();
            if (Failed) return false;
        }
        return true;
    }
};

void reportSyntax(TScriptEngine& e) {
    for (const char* l :
         {"=> AlterCuSubUnit: Syntax is AlterCuSubUnit = [ApplyToList] [;Probability Value] "
          "[;Attempts Value] [;Convert NewUID/PrimUpg/SecUpg [ NewName] ]",
          "=> [ChgSeniority Value] [;ChgPtsHealth ValueInHits] [;ChgPtsCohesion ValueInPts] "
          "[;ChgXPLevel Value] [;ChgXPValue Value]",
          "=> [;Kill] [;RerollActivation] [;SetFixing Value][;SetParentGroupFixing Value]",
          "=> [SetHealthPerc Value] [;SetCohesionPerc Value] [;ChgHealthPerc Value] "
          "[;ChgCohesionPerc Value] [;Move Out/In/RgnUID]",
          "=> [SetSupplyPerc Value] [;SetAmmoPerc Value] [ChgSupplyPerc Value] [;ChgAmmoPerc "
          "Value]",
          "=> [;LeaderActive] [;LeaderUnactive] [;SetParentGroupTrench Value] "
          "[;ChgParentGroupTrench Value]",
          "=> [SkipAttribs SkipProba Attrib1 Attrib2 ...] [;SkipUnitAttribs SkipProba Attrib1 "
          "Attrib2 ..."})
        e.Report({l});
}

// The faction's record of the region where the group stands; none off the
// main map (no record is made there), be it a region beyond the map or a
// group on another map.
TRegion* standingRecord(TGroup& group) {
    TFaction* f = group.GetFaction();
    const int32_t uid = group.StartSubSpace;
    // The region number is checked before the fetch, since the record would be created on demand.
    // The caller accepts a null result and then leaves no region selected.
    if (!f || uid < 0 || uid >= TMap::RegionCount() || !group.OnMainMap()) return nullptr;
    return f->Regions.Fetch(uid, true);
}

}  // namespace

// Returns 1 when the line is empty or an option failed for a drawn sub-unit, and 0 when the loop
// ends normally or there was nothing selected to work on.
int32_t TScriptEngine::AltercuSubUnit(const plat::TStringList& params) {
    if (params.Empty()) {
        reportSyntax(*this);
        return 1;
    }
    if (!findOption(params, "ApplyToList").Present) {
        if (!CurrentSubUnit) {
            Report({"[WARNING] AlterCuSubUnit: No Sub Unit selected"});
            return 0;
        }
        // Replaces the stored selection with the current sub-unit, so the rest of the command
        // handles both cases alike. The former list is not restored afterwards.
        SelectedSubUnits.assign(1, CurrentSubUnit);
    }
    if (SelectedSubUnits.empty()) {
        Report({"[WARNING] AlterCuSubUnit: Selection is empty (Apply To List)"});
        return 0;
    }
    int32_t probability = 100;
    if (const TOption o = findOption(params, "Probability"); o.Present) {
        const std::string* a = o.Arg(1);
        if (!a)
            return Fail(*this, {"=> AlterCuSubUnit, Probability specified but missing argument"});
        probability = IntOr(*a);
        Report({Cmd, "Probability set to:", probability});
    }
    // By default there is one attempt for each selected sub-unit. With 4 selected and "Probability
    // 50", four rolls are made and about two sub-units are altered. "Attempts 10" at 100 still
    // alters 4, since the bag is then empty.
    auto attempts = static_cast<int32_t>(SelectedSubUnits.size());
    if (const TOption o = findOption(params, "Attempts"); o.Present) {
        const std::string* a = o.Arg(1);
        if (!a) return Fail(*this, {"=> AlterCuSubUnit, Attempts specified but missing argument"});
        attempts = std::max(0, IntOr(*a));
        Report({Cmd, "Attempts set to:", attempts});
    }
    TRandomPntBag bag;
    for (TSubUnit* s : SelectedSubUnits) bag.Add(s, 1, false);
    // Cleared only after the bag is filled, because the current sub-unit may have been the source
    // of the list. If no roll succeeds, sub-unit, unit, group and region stay unselected, while
    // the current faction is left as it was.
    CurrentSubUnit = nullptr;
    CurrentUnit = nullptr;
    CurrentGroup = nullptr;
    SetSelectedRegion(nullptr);
    // The values follow the order of the members of TAlteration; a member inserted before the last
    // one needs its place here too.
    TAlteration a{*this, params, nullptr, nullptr, nullptr, {}, false};
    while (bag.Count() > 0) {
        // No draw can happen at a probability of 0 or less: the attempts
        // end at once.
        if (attempts <= 0 || probability <= 0) {
            Report({Cmd, "All Attempts done, breaking loop"});
            break;
        }
        // Counted before the roll, so a failed roll uses up an attempt while its sub-units stay in
        // the bag for later ones.
        --attempts;
        if (Dice(100) > probability) continue;
        TSubUnit* s = bag.DrawAs<TSubUnit>(true, true);
        if (!s) break;
        CurrentSubUnit = s;
        CurrentUnit = s->GetUnit();
        if (!CurrentUnit) continue;
        CurrentGroup = s->GetGroup();
        if (!CurrentGroup) continue;
        SetSelectedRegion(standingRecord(*CurrentGroup));
        CurrentFaction = s->GetFaction();
        a.S = s;
        a.Unit = CurrentUnit;
        a.Group = CurrentGroup;
        const bool killing = findOption(params, "Kill").Present;
        if (!a.apply()) return 1;
        // With "Kill" on the line, a sub-unit spared by a skip is still the current one, so a null
        // selection shows that the removal took place.
        if (killing && !CurrentSubUnit) {
            // The removal may have freed other listed sub-units with the
            // unit: they leave the bag as they left the selection.
            const std::unordered_set<const TSubUnit*> alive(SelectedSubUnits.begin(),
                                                            SelectedSubUnits.end());
            for (void* entry : bag.Entries())
                if (!alive.count(static_cast<const TSubUnit*>(entry))) bag.Remove(entry, true);
        }
    }
    return 0;
}
