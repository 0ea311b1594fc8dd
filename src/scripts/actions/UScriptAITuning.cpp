// What scripts tune of a faction's computer player: pool ratios, the force
// pool with its ratio, aggressiveness, prevalence and interest, the build
// balance, the named parameter sets, the entrenchment limit and the
// diplomatic biases; and the map hazards set going or stopped.
#include <climits>
#include <memory>
#include <vector>

#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "game/UMapAleas.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "scripts/actions/UScriptExactTag.h"
#include "world/UArea.h"
#include "world/UMap.h"

using namespace scriptact;
using P = plat::TStringList;

namespace {

// The three checks of the paired guide commands: none at all, an odd
// count, no faction; all run and count.
int32_t checkPairs(TScriptEngine& e, const P& params, const std::string& syntax,
                   const std::string& odd, const std::string& noFaction) {
    // The empty list and the odd count cannot both count, since 0 % 2 is 0, so the sum is at most
    // 2: an empty list without a selected faction gives 2, three parameters with a faction give 1.
    // The callers dereference CurrentFaction only after this sum came back 0.
    int32_t errors = 0;
    if (params.Count() == 0) errors += Fail(e, {syntax});
    if (params.Count() % 2 != 0) errors += Fail(e, {odd});
    if (!e.CurrentFaction) errors += Fail(e, {noFaction});
    return errors;
}

// Worker of SetUnitPoolInfos and ChgUnitPoolInfos; change picks between adding to the unit's force
// pool and replacing it. The ratio has no such choice: both forms overwrite it. Nothing is written
// until the count, the faction and the unit definition have all been accepted.
int32_t poolInfos(TScriptEngine& e, const P& params, bool change) {
    const std::string name = change ? "ChgUnitPoolInfos" : "SetUnitPoolInfos";
    int32_t errors = 0;
    if (params.Count() < 2)
        errors += Fail(e, {change ? "=> ChgUnitPoolInfos, need to have 2 or 3 parameters: Alias of "
                                    "UnitDef, variation of Force Pool[, AI Pool Ratios]"
                                  : "=> SetUnitPoolInfos, need to have exactly 3 parameters: Alias "
                                    "of UnitDef, variation of Force Pool [, AI Pool Ratios]"});
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + " command, no faction selected"});
    if (errors > 0) return errors;
    // The default of -1 keeps a text that is no number from being taken for unit definition 0; it
    // ends in the refusal below, which prints the value that was read.
    const int32_t uid = IntOr(params[0], -1);
    const int32_t value = IntOr(params[1]);
    // Only a count of exactly 3 reads the ratio, so a line of two parameters resets the unit's
    // ratio to 100 percent even if another one was set before. A third parameter that is no number
    // gives 0, not 100.
    const int32_t ratio = params.Count() == 3 ? IntOr(params[2]) : 100;
    const TUnitDef* def = UnitDefs().At(uid);
    if (!def)
        return Fail(e, {"=> " + name +
                            " command, the UnitDef UID given is either negative or above the "
                            "units definitions UID. ",
                        uid});
    TFaction& f = *e.CurrentFaction;
    if (change)
        f.ChangeForcePool(uid, value);
    else
        f.SetForcePool(uid, value);
    // Filed under the unit definition's UID, the key the pool conversions
    // carry over; the family shares of AI.SetPoolRatio share the list.
    f.SetAIPoolRatio(uid, ratio);
    // The force pool is read back from the faction, so after a change the line shows the resulting
    // pool and not the variation given in the script.
    e.Report({name, f.GetName(), "New Force Pool for unit (UID/Name) is", uid, def->Name,
              f.GetForcePool(*def, true), "New Pool Ratio is", ratio, "%"});
    return 0;
}

// Worker of both aggressiveness commands. Pairs are checked and applied in one pass, so the pairs
// ahead of a refused one stay applied. With the pairs good, bad, bad, good, the first is written,
// both bad ones are reported and counted, the loop stops at the last one, and the result is 2.
int32_t aggro(TScriptEngine& e, const P& params, bool change) {
    const std::string name = change ? "AI.ChgAggro" : "AI.SetAggro";
    int32_t errors =
        checkPairs(e, params, "=> Syntax is " + name + " = [;<TheaterUID|Aggro_Coeff>] ..",
                   "=> " + name + ", Specify a list of paired values: TheaterUID|Aggro_Coeff",
                   "=> " + name + ", No faction selected");
    if (errors > 0) return errors;
    TAIFactionGuide& guide = e.CurrentFaction->AIGuide;
    for (int32_t i = 0; i + 1 < params.Count(); i += 2) {
        const int32_t uid = IntOr(params[i]);
        const TArea* area = Areas().At(uid);
        // This test has to come before the theater test, which dereferences the area.
        if (!area) {
            errors += Fail(e, {"=> AI.SetAggro, Not a valid area, skipped."});
            continue;
        }
        // An existing area is not enough: the coefficient is kept per theater, and only a grand
        // area passes as one.
        if (!area->IsGrandArea()) {
            errors += Fail(e, {"=> AI.SetAggro, Not a valid theater, skipped."});
            continue;
        }
        // Once a pair was refused the line applies nothing more.
        if (errors > 0) break;
        const int32_t value = IntOr(params[i + 1]);
        if (change)
            guide.ChgAggro(uid, value);
        else
            guide.SetAggro(uid, value);
        // Reading the coefficient back matters for the change form, where the script gives a
        // variation and the reader of the report needs the end value.
        e.Report({name, e.CurrentFaction->GetName(), "Aggressivity coeff in Theater", uid,
                  "is now at", guide.GetAggro(uid)});
    }
    return errors;
}

// Worker of both prevalence commands. Once the common checks have passed it applies each pair and
// returns 0. A coefficient that is no number is taken as 0, which the set form writes as the new
// value and the change form passes on as a change of 0.
int32_t prevalence(TScriptEngine& e, const P& params, bool change) {
    const std::string name = change ? "AI.ChgTheaPrev" : "AI.SetTheaPrev";
    const int32_t errors =
        checkPairs(e, params, "=> Syntax is " + name + " = [;<TheaterUID|Prevalence_Coeff>] ..",
                   "=> " + name + ", Specify a list of paired values: TheaterUID|Prevalence_Coeff",
                   "=> " + name + ", No faction selected");
    if (errors > 0) return errors;
    TAIFactionGuide& guide = e.CurrentFaction->AIGuide;
    ForEachPair(params, [&](const std::string& key, const std::string& value) {
        const int32_t uid = IntOr(key);
        if (change)
            guide.ChgTheaPrev(uid, IntOr(value));
        else
            guide.SetTheaPrev(uid, IntOr(value));
        e.Report({name, e.CurrentFaction->GetName(), "Prevalence coeff in Theater", uid,
                  "is now at", guide.GetTheaPrev(uid)});
    });
    return 0;
}

// Guards the writes that take a region from the script or from an area's list. Valid UIDs run from
// 0 to RegionCount() - 1, so the default of -1 that localInterest gives to unreadable text is
// refused here too.
bool isRegion(int32_t uid) {
    return uid >= 0 && uid < TMap::RegionCount();
}

// The one place where the two interest commands choose between replacing and adjusting. It does no
// range check of its own, so the region must have passed isRegion first.
void writeInterest(TAIFactionGuide& guide, int32_t region, int32_t value, bool change) {
    if (change)
        guide.ChgLocalInterest(region, value);
    else
        guide.SetLocalInterest(region, value);
}

// Worker of both region interest commands. It writes all pairs first and reports afterwards, so a
// region named twice is listed twice, each time with the interest it has after the last write.
int32_t localInterest(TScriptEngine& e, const P& params, bool change) {
    const std::string name = change ? "AI.ChgLocalInterest" : "AI.SetLocalInterest";
    const int32_t errors =
        checkPairs(e, params, "=> Syntax is " + name + " = [;<RegionUID|Interest_Coeff>] ..",
                   "=> " + name + ", Specify a list of paired values: RegionUID|Interest_Coeff",
                   "=> " + name + ", No faction selected");
    if (errors > 0) return errors;
    TAIFactionGuide& guide = e.CurrentFaction->AIGuide;
    // Remembers the regions really written, in script order and with repeats, so that skipped
    // pairs leave no line in the report.
    std::vector<int32_t> written;
    ForEachPair(params, [&](const std::string& key, const std::string& value) {
        const int32_t region = IntOr(key, -1);
        // A region outside the map has no interest to keep.
        if (!isRegion(region)) return;
        writeInterest(guide, region, IntOr(value), change);
        written.push_back(region);
    });
    // When every pair was skipped there is nothing to announce, so the heading is left out too;
    // the skipped pairs count no error.
    if (written.empty()) return 0;
    e.Report({name, e.CurrentFaction->GetName(), "Interests changed by this command:"});
    for (int32_t region : written)
        e.Report({"Region", region, "Interest Coeff.:", guide.GetInterest(region)});
    return 0;
}

// Spreads one coefficient over the regions of an area, pair by pair. Only the first area is
// checked up front and can fail the command; a later pair whose area is not found is passed over
// without a line. A region lying in two of the named areas is written once for each, in pair
// order, so in the change form both variations are applied to it.
int32_t areaInterest(TScriptEngine& e, const P& params, bool change) {
    const std::string name = change ? "AI.ChgAreaLocalInterest" : "AI.SetAreaLocalInterest";
    int32_t errors = 0;
    if (params.Count() == 0 || params.Count() % 2 != 0)
        errors += Fail(e, {"=> Syntax is " + name + " = AreaUID|Interest_Coeff .."});
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + ", No faction selected"});
    // The count test above only adds an error and does not return, so an empty list still gets
    // here and params[0] must not be read for it.
    if (params.Count() > 0) {
        int32_t first = INT_MIN;
        // Whatever a failed read left in first is replaced by INT_MIN, so that text which is no
        // number is looked up as a UID no area is expected to have, and not as area 0.
        if (!CheckedInt(params[0], first)) first = INT_MIN;
        if (!Areas().At(first)) errors += Fail(e, {"=> " + name + ", Erroneous AreaUID", first});
    }
    if (errors > 0) return errors;
    TAIFactionGuide& guide = e.CurrentFaction->AIGuide;
    ForEachPair(params, [&](const std::string& key, const std::string& value) {
        const TArea* area = Areas().At(IntOr(key, -1));
        if (!area) return;
        const int32_t v = IntOr(value);
        // An area's list may hold entries that are not regions of the map; they are skipped one at
        // a time and the rest of the area is still written.
        for (int32_t i = 0; i < area->Count(); ++i) {
            const int32_t region = area->Items(i);
            if (!isRegion(region)) continue;
            writeInterest(guide, region, v, change);
            e.Report({"Region", region, "Interest Coeff.:", guide.GetInterest(region)});
        }
    });
    return 0;
}

// Worker of AI.SetLandBuild and AI.SetNavBuild. One call writes just one of the two coefficients;
// the other is read only for the reminder line, so a script that wants to shift the balance on
// both sides has to use both commands. A value that is no number is written as 0.
int32_t buildCoeff(TScriptEngine& e, const P& params, bool naval) {
    const std::string name = naval ? "AI.SetNavBuild" : "AI.SetLandBuild";
    int32_t errors = 0;
    if (params.Count() != 1) errors += Fail(e, {"=> " + name + ": Syntax is " + name + " = Value"});
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + ": No Defined faction."});
    if (errors > 0) return errors;
    TAIFactionGuide& guide = e.CurrentFaction->AIGuide;
    const int32_t value = IntOr(params[0]);
    if (naval) {
        guide.SetNavBuildCoeff(value);
        e.Report({"AI.SetNavBuild: coefficient now set to ", guide.NavBuildCoeff});
        e.Report({"AI.SetNavBuild: (reminder) land coefficient is ", guide.LandBuildCoeff});
    } else {
        // These two lines hold "=>" and so save the report at once, though
        // they count nothing.
        guide.SetLandBuildCoeff(value);
        e.Report({"=> AI.SetNavBuild: coefficient now set to ", guide.LandBuildCoeff});
        e.Report({"=> AI.SetNavBuild: (reminder) naval coefficient is ", guide.NavBuildCoeff});
    }
    return 0;
}

// A parameter of a name, blanks and an integer is one pair; the others
// pair two by two, a last odd one dropped.
std::vector<std::pair<std::string, std::string>> paramPairs(const P& params) {
    // Both forms may be mixed in one line: "A 1", "B", "2", "C" gives the pairs A with 1 and B
    // with 2, and C is dropped for want of a partner.
    std::vector<std::pair<std::string, std::string>> out;
    for (int32_t i = 0; i < params.Count();) {
        // The trimming is only for the test of the one-parameter form. Without it a leading blank,
        // as in " A 1", would be found first and leave an empty word.
        const std::string t = plat::trim(params[i]);
        const size_t blank = t.find_first_of(" \t");
        if (blank != std::string::npos) {
            const std::string word = t.substr(0, blank);
            const std::string rest = plat::trim(t.substr(blank));
            // The rest must be one single number. "A 1 2" or "A B" fails this test and falls
            // through, where the whole text becomes the first half of a pair with the next
            // parameter.
            if (!rest.empty() && rest.find_first_of(" \t") == std::string::npos &&
                IsNumeric(rest)) {
                out.emplace_back(word, rest);
                // This form used up one parameter, so the step is 1 and not 2; a step of 2 would
                // swallow the start of the next pair.
                ++i;
                continue;
            }
        }
        if (i + 1 >= params.Count()) break;
        out.emplace_back(params[i], params[i + 1]);
        i += 2;
    }
    return out;
}

// Worker of both relationship bias commands. The count test asks only for a first full pair; an
// odd entry at the end is ignored by ForEachPair. A tag that names no faction costs only its own
// pair: it gets a warning, counts no error, and the pairs after it are still applied.
int32_t relBias(TScriptEngine& e, const P& params, bool change) {
    const std::string name = change ? "AI.ChgDiploRelBias" : "AI.SetDiploRelBias";
    int32_t errors = 0;
    if (params.Count() < 2)
        errors += Fail(e, {"=> Syntax is " + name + " = FacTag;Value <FacTag;Value> .."});
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + ", No faction selected"});
    if (errors > 0) return errors;
    TAIFactionGuide& guide = e.CurrentFaction->AIGuide;
    ForEachPair(params, [&](const std::string& tag, const std::string& value) {
        const TFaction* other = FactionByExactTag(e, tag);
        if (!other) {
            e.Report(
                {"[WARNING] " + name + ",", "No target faction selected:", tag, "not understood."});
            return;
        }
        // Here text that is no number falls back to 100, not to the 0 used by the other
        // coefficients.
        const int32_t v = IntOr(value, 100);
        if (change) {
            guide.ChgDiploRelBias(other->GetTag(), v);
            e.Report({name, e.CurrentFaction->GetName(), "bias in relationships toward",
                      other->GetName(), "changed by", value, "end value being",
                      guide.GetDiploRelBias(other->GetTag())});
        } else {
            guide.SetDiploRelBias(other->GetTag(), v);
            e.Report({name, e.CurrentFaction->GetName(), "bias in relationships toward",
                      other->GetName(), "is", value});
        }
    });
    return 0;
}

// The area a hazard entry keeps: any negative number stands for the whole
// map, kept as -2 (-1 marks an entry whose area was never set and is not
// saved).
int32_t hazardArea(int32_t area) {
    // For example -1 and -7 both give -2, while 0 and 14 stay as they are. AddMapAlea and
    // RemMapAlea must both go through this function, or an entry added with -1 could not be found
    // again when removed with -5.
    return area < 0 ? -2 : area;
}

}  // namespace

// Writes a ratio for each family named. An odd count returns before the faction is looked at, so
// it counts 1 even with no faction selected, while an empty list without a faction counts 2.
int32_t TScriptEngine::AISetPoolRatio(const P& params) {
    int32_t errors = 0;
    if (params.Count() == 0)
        errors += Fail(
            *this, {"=> AI.SetPoolRatio: Syntax is AI.SetPoolRatio = [;<FamilyAlias>|Value] .."});
    if (params.Count() % 2 != 0)
        return errors + Fail(*this, {"=> AI.SetPoolRatio, Specify a list of paired values: Family "
                                     "UID (or alias) | Pool value"});
    if (!CurrentFaction) errors += Fail(*this, {"=> AI.SetPoolRatio: No faction selected"});
    if (errors > 0) return errors;
    ForEachPair(params, [&](const std::string& family, const std::string& ratio) {
        // The family number is a key in the same list where poolInfos files the ratios of single
        // units, so a number used as both a family and a unit definition UID shares one entry.
        CurrentFaction->SetAIPoolRatio(IntOr(family), IntOr(ratio));
    });
    return 0;
}

// The set and change commands of a pair differ only in the flag handed to their shared worker, so
// a new check or a changed message belongs in the worker, where both get it.
int32_t TScriptEngine::SetUnitPoolInfos(const P& params) {
    return poolInfos(*this, params, false);
}
int32_t TScriptEngine::ChgUnitPoolInfos(const P& params) {
    return poolInfos(*this, params, true);
}
int32_t TScriptEngine::AISetAggro(const P& params) {
    return aggro(*this, params, false);
}
int32_t TScriptEngine::AIChgAggro(const P& params) {
    return aggro(*this, params, true);
}
int32_t TScriptEngine::AISetTheaPrev(const P& params) {
    return prevalence(*this, params, false);
}
int32_t TScriptEngine::AIChgTheaPrev(const P& params) {
    return prevalence(*this, params, true);
}
int32_t TScriptEngine::AISetLocalInterest(const P& params) {
    return localInterest(*this, params, false);
}
int32_t TScriptEngine::AIChgLocalInterest(const P& params) {
    return localInterest(*this, params, true);
}
int32_t TScriptEngine::AISetAreaLocalInterest(const P& params) {
    return areaInterest(*this, params, false);
}
int32_t TScriptEngine::AIChgAreaLocalInterest(const P& params) {
    return areaInterest(*this, params, true);
}
int32_t TScriptEngine::AISetLandBuild(const P& params) {
    return buildCoeff(*this, params, false);
}
int32_t TScriptEngine::AISetNavBuild(const P& params) {
    return buildCoeff(*this, params, true);
}

// Writes the named tuning values of the selected faction's guide. An unknown name is reported but
// counts no error and does not hold back the others, so a line whose names are all unknown still
// returns 0 and changes nothing; the report is where a misspelt name shows.
int32_t TScriptEngine::AISetParams(const P& params) {
    if (params.Count() == 0)
        return Fail(
            *this, {"=> AI.SetParams, Specify paired data (eg: an param identifier and its value). "
                    "<Param1 Value1> [;<Param2 Value 2>] [;<Param3 Value 3>] ... See the wiki for "
                    "a full list of correct params, example: 'aiLRV_RegionBaseVal 3'"});
    if (!CurrentFaction) return Fail(*this, {"=> AI.SetParams command, no faction selected"});
    TAIFactionGuide& guide = CurrentFaction->AIGuide;
    for (const auto& [key, valueText] : paramPairs(params)) {
        const std::string compared = plat::asciiUpper(plat::trim(key));
        const int32_t value = IntOr(valueText);
        // A negative index means the name is not known. It must be tested before SetTuning, which
        // takes the index and not the name.
        const int32_t index = TAIFactionGuide::TuningIndex(key);
        if (index >= 0) {
            guide.SetTuning(index, value);
            Report({"AI.SetParams", CurrentFaction->GetName(), "A param have been redefined",
                    compared, "=", value});
        } else {
            Report({"AI.SetParams", CurrentFaction->GetName(), "Unknown parameter", compared, "=",
                    value});
        }
    }
    return 0;
}

// Unlike the guide commands, this one needs no selected faction: with one selected only that
// faction is changed, without one every faction of the game gets the value. A script must
// therefore mind which faction is still selected when it means them all.
int32_t TScriptEngine::SetFacMaxEntrench(const P& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> Set Faction Max Entrench Level: Syntax is SetFacMaxEntrench = "
                            "Value"});
    const int32_t value = IntOr(params[0]);
    if (CurrentFaction) {
        CurrentFaction->SetInt(fiMaxEntrench, value);
        Report({"SetFacMaxEntrench:", CurrentFaction->GetName(),
                "Max Level of entrenchments is:", CurrentFaction->GetMaxEntrenchLevel()});
        return 0;
    }
    ForEachFaction(*this, [&](TFaction& f) { f.SetInt(fiMaxEntrench, value); });
    Report({"SetFacMaxEntrench:", "All factions Max Level of entrenchments is:", params[0]});
    return 0;
}

int32_t TScriptEngine::AISetDiploRelBias(const P& params) {
    return relBias(*this, params, false);
}
int32_t TScriptEngine::AIChgDiploRelBias(const P& params) {
    return relBias(*this, params, true);
}

// Sets biases toward one other faction, named by the first parameter, for the attribute and value
// pairs that follow. A tag that names no faction is only a warning and returns 0 before any
// attribute is checked.
int32_t TScriptEngine::AISetDiploItemBias(const P& params) {
    int32_t errors = 0;
    if (params.Count() < 3)
        errors += Fail(*this, {"=> Syntax is AI.SetDiploItemBias = FacTag;TreatyAttrib;Value "
                               "<TreatyAttrib;Value> .."});
    if (!CurrentFaction) errors += Fail(*this, {"=> AI.SetDiploItemBias, No faction selected"});
    if (errors > 0) return errors;
    const TFaction* other = FactionByExactTag(*this, params[0]);
    if (!other) {
        Report({"[WARNING] AI.SetDiploItemBias,", "No target faction selected:", params[0],
                "not understood."});
        return 0;
    }
    // The guide's saved text is cut at "#" markers: an attribute holding
    // one would shift its sections when read back.
    for (int32_t i = 1; i + 1 < params.Count(); i += 2)
        if (params[i].find('#') != std::string::npos)
            errors += Fail(*this,
                           {"=> AI.SetDiploItemBias, an attribute may not hold \"#\":", params[i]});
    if (errors > 0) return errors;
    TAIFactionGuide& guide = CurrentFaction->AIGuide;
    for (int32_t i = 1; i + 1 < params.Count(); i += 2) {
        const std::string& attribute = params[i];
        std::string value = params[i + 1];
        // At most one "*" is taken off each end: "*150*" and "150*" both become 150. A star left
        // anywhere else, as in "1*50" or "150**", keeps the text from reading as a number, so the
        // bias becomes 100.
        if (!value.empty() && value.front() == '*') value.erase(0, 1);
        if (const size_t star = value.find('*');
            star != std::string::npos && star + 1 == value.size())
            value.pop_back();
        guide.SetDiploItemBias(other->GetTag(), attribute, IntOr(value, 100));
        Report({"AI.SetDiploItemBias", CurrentFaction->GetName(), "bias for Diplo Item Attribute",
                attribute, "toward", other->GetName(), "is", value});
    }
    return 0;
}

// Adds a hazard for an area or for the whole map. A wrong count or an undefined type is a counted
// error; an entry that already exists is only a warning, and a missing game or hazard list returns
// 0 without a line.
int32_t TScriptEngine::AddMapAlea(const P& params) {
    if (params.Count() != 3)
        return Fail(*this, {"=> Syntax needs 3 parameters: AddMapAlea = <AreaUID_or_neg_number>; "
                            "<Type of Alea>; <Already Active>"});
    const int32_t area = IntOr(params[0]);
    const int32_t type = IntOr(params[1]);
    // The comparison is exact: any other text, "true" or "01" included, adds the hazard as not
    // active.
    const bool active = params[2] == "1";
    // The entry takes its name from the definition of its type.
    const TMapAleaDefs* defs = GameDB().MapAleaDefs.get();
    if (!defs || type < 0 || type >= defs->Count())
        return Fail(*this, {"=> AddMapAlea: no map hazard definition of type", type});
    if (!Owner || !Owner->MapAleas) return 0;
    TMapAleas& list = *Owner->MapAleas;
    // Entries are matched by area and type alone, not by the active flag, so adding the same
    // hazard again with another flag gives the warning and leaves the first entry as it was. The
    // area must be normalized here just as in the Add below.
    if (list.Exists(hazardArea(area), type)) {
        Report({"[WARNING] Can't AddMapAlea", "AreaUID/Type of Alea", area, type,
                "as an identical entry already exists."});
        return 0;
    }
    list.Add(std::make_unique<TMapAlea>(&list, active, hazardArea(area), type));
    Report({"AddMapAlea", "Added an entry, AreaUID/DefUID", area, type});
    return 0;
}

// The type is not checked against the definitions, since a type without an entry simply finds
// nothing to remove.
int32_t TScriptEngine::RemMapAlea(const P& params) {
    if (params.Count() != 2)
        return Fail(*this,
                    {"=> Syntax needs 2 parameters: RemMapAlea =", "<MapArea>; <Type of Alea>"});
    const int32_t area = IntOr(params[0]);
    const int32_t type = IntOr(params[1]);
    // The order of the tests keeps a missing game or hazard list from being dereferenced; those
    // cases end in the same uncounted warning as an entry that was not found.
    if (Owner && Owner->MapAleas && Owner->MapAleas->Remove(hazardArea(area), type))
        Report({"RemMapAlea", "Removed entry, AreaUID/TypeUID", area, type});
    else
        Report({"[WARNING] Can't RemMapAlea", "AreaUID/TypeUID", area, type,
                "as no identical entry already exists."});
    return 0;
}
