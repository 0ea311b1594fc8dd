// Population commands: a region's total, its militancy, education and
// contentment (set, changed, or changed class by class), the head count of
// each social class, people moved in and out by ethnic group and religion,
// class conversions and the ethnic and religious shares.
//
// Counts stay 32-bit in the model: a change that would take a class or the
// total beyond 2147483647 is refused rather than clipped, so no one is
// silently lost.
#include <algorithm>
#include <climits>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using namespace scriptact;

namespace {

// A uid with no definition gives an empty name, so a report line can still be written for it.
std::string popRegionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

// The first count is widened to 64 bits, which carries through the whole left-to-right sum. Six
// 32-bit counts could otherwise overflow before popRoomFor compares them with the limit.
int64_t popClassSum(const TRegionCmn& s) {
    return int64_t{s.PopAristos} + s.PopUpper + s.PopMiddle + s.PopWorkers + s.PopPeasants +
           s.PopServiles;
}

// Whether adding people to a class (of the given count) keeps both the class
// and the region's total within 32 bits.
bool popRoomFor(TRegionCmn& s, int64_t classCount, int64_t added) {
    // The larger of the recorded total and the class sum is used, so the check still holds where
    // the two disagree. With a total of 2147483000, adding 600 passes (2147483600) and adding 1000
    // is refused (2147484000).
    const int64_t total = std::max<int64_t>(s.GetPopulation(), popClassSum(s));
    // Both sums are 64-bit, so the comparison itself cannot wrap. A caller that spreads people
    // over several classes passes a class count of 0, which leaves the total as the deciding
    // limit.
    return classCount + added <= INT32_MAX && total + added <= INT32_MAX;
}

// The amount is 64-bit because popClassPerc may pass a count that no longer fits in 32 bits.
// Callers return the result directly, having changed nothing.
int32_t popTooMany(TScriptEngine& e, const std::string& command, int64_t amount) {
    return Fail(e, {"=> " + command + " command, the change would take the population beyond",
                    INT32_MAX, "(change:", amount, ")"});
}

// ---------------------------------------------------------------------------
// A level (militancy, education, contentment) or the total set from one value

struct TPopLevel {
    const char* Name;       // the name in the messages
    const char* Syntax;     // after "Syntax is: "
    const char* ValueName;  // "<ValueName> is not an integer"
    const char* SetText;    // the success line's word before the value
    // The value is written through this setter and not straight into a field, so whatever rule the
    // setter applies holds for scripts too.
    void (TRegionCmn::*Set)(int32_t);
};

// Checks don't stop at the first failure: each one reports its own line and adds to the count, so
// a script line with several mistakes shows them together. The record is touched only when the
// count is still 0.
int32_t popSetLevel(TScriptEngine& e, const plat::TStringList& p, const TPopLevel& c) {
    int32_t errors = 0;
    const std::string name = c.Name;
    const int32_t n = p.Count();
    if (n != 1)
        errors += Fail(
            e, {"=> " + name + " command, erroneous number of params, Syntax is: " + c.Syntax, n});
    const TRegion* r = e.SelectedRegion();
    if (!r) errors += Fail(e, {"=> " + name + " command, no region selected"});
    int32_t value = 0;
    // The value is read only when there is exactly one parameter, since p[0] need not exist
    // otherwise.
    if (n == 1 && !CheckedInt(p[0], value))
        errors +=
            Fail(e, {"=> " + name + " command", std::string(c.ValueName) + " is not an integer"});
    // This is a note and not an error: nothing is added to the count and the command goes on.
    if (r && !IsLandRegion(r->UID)) e.Report({name + " command, not a land region."});
    if (errors) return errors;
    // The region is known to exist here, because a missing selection was counted as an error
    // above. A region without a state record ends the command quietly with 0.
    TRegionCmn* s = RegionState(e, r);
    if (!s) return 0;
    (s->*c.Set)(value);
    // The line shows the value asked for, not one read back from the record. popChangeLevel, by
    // contrast, reports the field after the change.
    e.Report({name, ScriptRegionName(r), c.SetText, value});
    return 0;
}

// The checks of a line changing one value of the selected region, each
// reporting its line: the count, the region, the land note, the value. The
// error count.
int32_t popChangeChecks(TScriptEngine& e, const plat::TStringList& p, const std::string& name,
                        const char* valueName) {
    int32_t errors = 0;
    const int32_t n = p.Count();
    if (n != 1)
        errors += Fail(
            e,
            {"=> " + name + " command, erroneous number of params, Syntax is: " + name + " = Value",
             n});
    const TRegion* r = e.SelectedRegion();
    if (!r) errors += Fail(e, {"=> " + name + " command, no region selected"});
    if (r && !IsLandRegion(r->UID)) e.Report({name + " command, not a land region."});
    // The parsed number is dropped, as this function only tests it. The callers read p[0] again
    // with IntOr once the checks have passed.
    int32_t checked = 0;
    if (n == 1 && !CheckedInt(p[0], checked))
        errors +=
            Fail(e, {"=> " + name + " command", std::string(valueName) + " is not an integer"});
    return errors;
}

// A level changed by a value: the plain reading of the value is added, so a
// "+5" that passed the integer test adds 0.
struct TPopLevelChange {
    const char* Name;
    const char* ValueName;
    // Field gives the old value and the reported new one, while writing goes through Set. Both
    // must name the same level, or the sum would start from the wrong value.
    int32_t TRegionCmn::*Field;
    void (TRegionCmn::*Set)(int32_t);
};

int32_t popChangeLevel(TScriptEngine& e, const plat::TStringList& p, const TPopLevelChange& c) {
    const std::string name = c.Name;
    // Past this line there is exactly one parameter and a selected region, so p[0] and the region
    // can be used without further tests.
    if (const int32_t errors = popChangeChecks(e, p, name, c.ValueName)) return errors;
    const TRegion* r = e.SelectedRegion();
    TRegionCmn* s = RegionState(e, r);
    if (!s) return 0;
    (s->*c.Set)(ScriptAdd(s->*c.Field, IntOr(p[0])));
    // The field is read again after the setter ran, so the line shows what the record really
    // holds, even if the setter adjusted the sum.
    e.Report({name + ":", ScriptRegionName(r), "new value: ", s->*c.Field});
    return 0;
}

// ---------------------------------------------------------------------------
// The selected faction's national regions that it owns, each made the
// selected region in turn (skipped ones too, so the last stays selected)

template <class F>
void popForEachOwnedNational(TScriptEngine& e, bool select, F&& fn) {
    // Without a selected faction, an owner or its region records the walk does nothing and reports
    // nothing. Callers that want an error for a missing faction check for it beforehand.
    TFaction* f = e.CurrentFaction;
    if (!f || !e.Owner || !e.Owner->RegionCmns) return;
    // A copy: making a record may not disturb the walk.
    std::vector<int32_t> regions;
    const TIntList& national = f->GetNationalRgns();
    for (int32_t i = 0; i < national.Count(); ++i) regions.push_back(national.Items(i));
    for (const int32_t uid : regions) {
        // A uid with no definition is dropped before Fetch, so it neither gets a record nor
        // becomes the selected region.
        if (!RegionDefs().At(uid)) continue;
        TRegion* record = f->Regions.Fetch(uid, true);
        // Selection comes before the ownership test on purpose of the rule above. With national
        // regions 4, 7 and 9, where 9 belongs to another faction, fn runs for 4 and 7 but 9 ends
        // up selected.
        if (select) e.SetSelectedRegion(record);
        if (e.Owner->RegionCmns->GetOwner(uid) != f) continue;
        if (TRegionCmn* s = RegionStateOf(e, uid)) fn(*record, *s);
    }
}

// ---------------------------------------------------------------------------
// The class-by-class changes (six values in the order serviles, peasants,
// workers, middle, upper, aristocrats; ALL walks the national regions)

struct TPopByClass {
    const char* Name;
    int32_t TRegionCmn::*Field;
    // The parameter order differs from the script's: serviles, peasants, a flag, then aristocrats,
    // upper, middle and workers. All the numbers are plain int32_t, so the compiler would not
    // notice two of them swapped.
    void (TRegionCmn::*Change)(int32_t, int32_t, bool, int32_t, int32_t, int32_t, int32_t);
    // The values are read only with a count of 6 or 7 (else with 6 or more).
    bool StrictCount;
};

// The selected region (unless the command acts on ALL) and faction that
// the by-class commands need; the errors found.
int32_t popTargetChecks(TScriptEngine& e, const std::string& name, bool all) {
    // With ALL no selected region is needed, as the walk supplies the regions. A faction is
    // required in both cases, even when only the selected region is changed.
    int32_t errors = 0;
    const TRegion* r = e.SelectedRegion();
    if (!all) {
        if (!r)
            errors += Fail(e, {"=> " + name + " command, no region selected"});
        else if (!IsLandRegion(r->UID))
            e.Report({name + " command, not a land region."});
    }
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + " command, no faction selected"});
    return errors;
}

// The command's first `count` values as integers into `v`; the errors found.
int32_t popValues(TScriptEngine& e, const plat::TStringList& p, const std::string& name, int32_t* v,
                  int32_t count) {
    bool numbers = true;
    // CheckedInt stands before the && so that it runs for each value even after one has failed.
    // The caller must make sure that p holds at least `count` values and that v has room for them.
    for (int32_t i = 0; i < count; ++i) numbers = CheckedInt(p[i], v[i]) && numbers;
    if (numbers) return 0;
    // Several bad values give one line and one call to Fail, not one for each value.
    return Fail(e, {"=> " + name + " command", "One of the value is not an integer"});
}

int32_t popByClass(TScriptEngine& e, const plat::TStringList& p, const TPopByClass& c) {
    int32_t errors = 0;
    const std::string name = c.Name;
    const int32_t n = p.Count();
    if (n != 6 && n != 7)
        errors +=
            Fail(e, {"=> " + name + " command, erroneous number of params, Syntax is: " + name +
                         " = ServileValue; PeasantValue; WorkerValue; MiddleValue; "
                         "UpperValue; AristoValue [;ALL]",
                     n});
    const bool all = HasOption("ALL", p);
    errors += popTargetChecks(e, name, all);
    // This return keeps popValues from reading past the end of a short list. Eight values are an
    // error either way, but a non-strict command still reads the first six and can report a
    // non-integer among them before it returns.
    if (c.StrictCount ? (n != 6 && n != 7) : n < 6) return errors;
    int32_t v[6] = {};
    errors += popValues(e, p, name, v, 6);
    if (errors) return errors;
    // Maps the script's order onto the model's: values 1;2;3;4;5;6 become Change(1, 2, false, 6,
    // 5, 4, 3). The reported field is the region's overall level after the change, not one
    // class's.
    auto apply = [&](const TRegion& record, TRegionCmn& s) {
        (s.*c.Change)(v[0], v[1], false, v[5], v[4], v[3], v[2]);
        e.Report({name + ":", ScriptRegionName(&record), "new (agregated) value: ", s.*c.Field});
    };
    if (all) {
        // Passing true makes each visited region the selected one, so after an ALL command the
        // selection may differ from before.
        popForEachOwnedNational(e, true, apply);
    } else if (const TRegion* r = e.SelectedRegion()) {
        if (TRegionCmn* s = RegionState(e, r)) apply(*r, *s);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The class families: a percentage of the stored total, or a change

struct TPopClass {
    const char* PercName;   // "SetPopAristosPerc"
    const char* Syntax;     // "PopAristosPerc"
    const char* ValueName;  // "PopAristos"
    const char* ChgName;    // "ChgPopAristos"
    // Field is read for the old count and for the report, and Set writes the new one. As in
    // TPopLevelChange, the two must belong to the same class.
    int32_t TRegionCmn::*Field;
    void (TRegionCmn::*Set)(int32_t);
    // The differences of the upper class, middle class and peasants.
    bool TotalLineWithoutArrow = false;
    // Puts an extra space before "count set to" in the success line; it has no effect on the
    // numbers.
    bool BlankBeforeCount = false;
    // Turns the not-land and total-still-0 errors of popClassPerc into plain reports, so the
    // command carries on. With a total of 0 it then sets the class to 0, whatever the percentage.
    bool Lenient = false;
};

const TPopClass popAristos{
    "SetPopAristosPerc", "PopAristosPerc",        "PopAristos",
    "ChgPopAristos",     &TRegionCmn::PopAristos, &TRegionCmn::SetPopAristos};
// The trailing true is TotalLineWithoutArrow: the line about an unset total lacks the leading "=>
// ", though it still counts as an error.
const TPopClass popUpper{"SetPopUpperPerc",     "PopUpperPerc",           "PopUpper", "ChgPopUpper",
                         &TRegionCmn::PopUpper, &TRegionCmn::SetPopUpper, true};
const TPopClass popMiddle{
    "SetPopMiddlePerc",     "PopMiddlePerc",           "PopMiddle", "ChgPopMiddle",
    &TRegionCmn::PopMiddle, &TRegionCmn::SetPopMiddle, false,       true};
const TPopClass popWorkers{
    "SetPopWorkersPerc", "PopWorkersPerc",        "PopWorkers",
    "ChgPopWorkers",     &TRegionCmn::PopWorkers, &TRegionCmn::SetPopWorkers};
// The third flag, Lenient, is set here alone, so the peasants' percentage is the one that doesn't
// fail on a region that is not land or has no total.
const TPopClass popPeasants{"SetPopPeasantsPerc",
                            "PopPeasantsPerc",
                            "PopPeasants",
                            "ChgPopPeasants",
                            &TRegionCmn::PopPeasants,
                            &TRegionCmn::SetPopPeasants,
                            false,
                            false,
                            true};
const TPopClass popServiles{
    "SetPopServilesPerc", "PopServilesPerc",        "PopServiles",
    "ChgPopServiles",     &TRegionCmn::PopServiles, &TRegionCmn::SetPopServiles};

// The percentage is taken of the region's stored total and replaces the class's count; it is not
// added to it. The other classes are not written here.
int32_t popClassPerc(TScriptEngine& e, const plat::TStringList& p, const TPopClass& c) {
    int32_t errors = 0;
    const std::string name = c.PercName;
    const int32_t n = p.Count();
    if (n != 1)
        errors +=
            Fail(e, {"=> " + name + " command, erroneous number of params, Syntax is: " + c.Syntax +
                         " = Value",
                     n});
    const TRegion* r = e.SelectedRegion();
    if (!r) errors += Fail(e, {"=> " + name + " command, no region selected"});
    int32_t perc = 0;
    if (n == 1 && !CheckedInt(p[0], perc))
        errors +=
            Fail(e, {"=> " + name + " command", std::string(c.ValueName) + " is not an integer"});
    // The record is fetched before the error return because the test for an unset total below
    // needs it.
    TRegionCmn* s = RegionState(e, r);
    if (r) {
        const std::string notLand = "=> " + name + " command, not a land region.";
        if (!IsLandRegion(r->UID)) {
            if (c.Lenient)
                e.Report({notLand});
            else
                errors += Fail(e, {notLand});
        }
        if (s && s->GetStoredPopulation() == 0) {
            const std::string notSet = name + " command, Population total is not set (still at 0).";
            if (c.Lenient)
                e.Report({"=> " + notSet});
            else if (c.TotalLineWithoutArrow)
                errors += Fail(e, {notSet});
            else
                errors += Fail(e, {"=> " + notSet});
        }
    }
    // A missing record alone is not an error: with no errors counted, this returns 0 and nothing
    // is changed.
    if (errors || !s) return errors;
    // The product is 64-bit, since 2147483647 times 100 would not fit in 32. Halves go to the even
    // number: 10% of 12345 is 1234.5 and gives 1234, while 10% of 12355 is 1235.5 and gives 1236.
    const int64_t count = RoundHalfEven(int64_t{s->GetStoredPopulation()} * perc, int64_t{100});
    // Only growth needs room. Going from 400 to 1000 asks popRoomFor for 600 more, while going
    // from 1000 to 400 skips that test. The separate test of count keeps the cast below from
    // cutting off high bits.
    const int64_t delta = count - s->*c.Field;
    if (count > INT32_MAX || (delta > 0 && !popRoomFor(*s, s->*c.Field, delta)))
        return popTooMany(e, name, count);
    (s->*c.Set)(static_cast<int32_t>(count));
    e.Report({name, ScriptRegionName(r), c.BlankBeforeCount ? " count set to" : "count set to",
              s->*c.Field});
    return 0;
}

int32_t popClassChange(TScriptEngine& e, const plat::TStringList& p, const TPopClass& c) {
    const std::string name = c.ChgName;
    if (const int32_t errors = popChangeChecks(e, p, name, c.ValueName)) return errors;
    const TRegion* r = e.SelectedRegion();
    TRegionCmn* s = RegionState(e, r);
    if (!s) return 0;
    // The sum below is made in 64 bits and held at 0, so a class of 500 changed by -800 ends at 0
    // rather than at -300. Too large a rise is refused, not cut down, by the next line.
    const int32_t change = IntOr(p[0]);
    if (change > 0 && !popRoomFor(*s, s->*c.Field, change)) return popTooMany(e, name, change);
    (s->*c.Set)(static_cast<int32_t>(std::max<int64_t>(0, int64_t{s->*c.Field} + change)));
    e.Report({name + ":", ScriptRegionName(r), "new count: ", s->*c.Field});
    return 0;
}

// ---------------------------------------------------------------------------
// Shares

// A share changed under the rule of the keyed lists (below 1 removed, made
// only by a positive change), without wrapping.
void popChangeShare(TDoubleList& shares, int32_t key, int32_t change) {
    // A key not in the list counts as 0, so a change of 5 asks for a new share of 5. A change of
    // -5 gives -5, which is below 1 and leaves no entry.
    const int32_t old = shares.ContainsKey(key) ? shares.GetValue(key) : 0;
    shares.SetValue(key, SaturatingAdd(old, change), false, true);
}

int32_t popShares(TScriptEngine& e, const plat::TStringList& p, const std::string& name,
                  const char* aliasWord, const char* entryWord, TDoubleList TRegionCmn::*list) {
    int32_t errors = 0;
    const int32_t n = p.Count();
    // An empty list gets only this line, because 0 passes the even-count test that follows. A list
    // of three values gets only the second line.
    if (n < 1)
        errors += Fail(
            e, {"=> " + name + ": Syntax is " + name + " = [;<" + aliasWord + "Alias|Value>] .."});
    if (n % 2 != 0)
        errors += Fail(
            e, {"=> " + name + ", Specify a list of paired values: " + aliasWord + "Alias|Value"});
    const TRegion* r = e.SelectedRegion();
    if (!r) errors += Fail(e, {"=> " + name + " command, no region selected"});
    if (r && !IsLandRegion(r->UID)) e.Report({name + " command, not a land region."});
    if (errors) return errors;
    TRegionCmn* s = RegionState(e, r);
    if (!s) return 0;
    // Pairs are applied one after another, each reported in its own line. Other shares are not
    // rescaled here when one of them changes.
    ForEachPair(p, [&](const std::string& key, const std::string& value) {
        // Both halves are read with IntOr, without the CheckedInt test the level commands make, so
        // this step adds nothing to the error count.
        const int32_t uid = IntOr(key), change = IntOr(value);
        popChangeShare(s->*list, uid, change);
        // The number shown is the change asked for, not the share that results from it.
        e.Report({name, ScriptRegionName(r), entryWord, uid, "changed by:", change, "%"});
    });
    return 0;
}

// ChgPopDataByEthnic and ChgPopDataByReligion.
int32_t popDataBy(TScriptEngine& e, const plat::TStringList& p, const std::string& name,
                  const char* uidName,
                  void (TRegionCmn::*change)(int32_t, int32_t, int32_t, int32_t)) {
    int32_t errors = 0;
    const int32_t n = p.Count();
    if (n != 4 && n != 5)
        errors +=
            Fail(e, {"=> " + name + " command, erroneous number of params, Syntax is: " + name +
                         " = " + uidName + "; ContentmentChg; EducationChg; MilitancyChg [;ALL]",
                     n});
    const bool all = HasOption("ALL", p);
    errors += popTargetChecks(e, name, all);
    // At least four values must be there before popValues reads p[0] to p[3]. Six or more get past
    // this line, but the count error already added stops the command after the integer check.
    if (n < 4) return errors;
    int32_t v[4] = {};
    errors += popValues(e, p, name, v, 4);
    if (errors) return errors;
    // The script gives uid, contentment, education, militancy, so the last two must be swapped:
    // values 7;1;2;3 become change(7, 1, 3, 2). The three reports read the region's overall levels
    // afterwards.
    auto apply = [&](const TRegion& record, TRegionCmn& s) {
        // The model takes contentment, militancy, education.
        (s.*change)(v[0], v[1], v[3], v[2]);
        const std::string region = ScriptRegionName(&record);
        e.Report({name + ":", region, "new Contentment value: ", s.Contentment});
        e.Report({name + ":", region, "new Education value: ", s.Education});
        e.Report({name + ":", region, "new Militancy value: ", s.Militancy});
    };
    if (all) {
        popForEachOwnedNational(e, true, apply);
    } else if (const TRegion* r = e.SelectedRegion()) {
        if (TRegionCmn* s = RegionState(e, r)) apply(*r, *s);
    }
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Totals and levels

int32_t TScriptEngine::SetPopTotalRaw(const plat::TStringList& params) {
    // This command and the three levels below differ only in their texts and the setter;
    // popSetLevel does the checks, the write and the report.
    return popSetLevel(*this, params,
                       {"SetPopTotalRaw", "SetPopTotalRaw = Value", "SetPopTotal", "Set to",
                        &TRegionCmn::SetPopulation});
}

int32_t TScriptEngine::PopMilitancyPerc(const plat::TStringList& params) {
    return popSetLevel(*this, params,
                       {"SetPopMilitPerc", "MilitancyPerc = Value", "Militancy", "set to",
                        &TRegionCmn::SetMilitancy});
}

int32_t TScriptEngine::PopEducationPerc(const plat::TStringList& params) {
    return popSetLevel(*this, params,
                       {"SetPopEducPerc", "PopEducationPerc = Value", "PopEducation", "set to",
                        &TRegionCmn::SetEducation});
}

int32_t TScriptEngine::PopContentPerc(const plat::TStringList& params) {
    return popSetLevel(*this, params,
                       {"SetPopContentment", "SetPopContentment = Value", "SetPopContentment",
                        "set to", &TRegionCmn::SetContentment});
}

// The three relative commands pass a field together with its own setter, because popChangeLevel
// needs the old value as well as a way to write the new one.
int32_t TScriptEngine::ChgPopMilitancy(const plat::TStringList& params) {
    return popChangeLevel(
        *this, params,
        {"ChgPopMilitancy", "PopMilitancy", &TRegionCmn::Militancy, &TRegionCmn::SetMilitancy});
}

int32_t TScriptEngine::ChgPopEducation(const plat::TStringList& params) {
    return popChangeLevel(
        *this, params,
        {"ChgPopEducation", "PopEducation", &TRegionCmn::Education, &TRegionCmn::SetEducation});
}

int32_t TScriptEngine::ChgPopContent(const plat::TStringList& params) {
    return popChangeLevel(
        *this, params,
        {"ChgPopContent", "PopContent", &TRegionCmn::Contentment, &TRegionCmn::SetContentment});
}

// The final true is StrictCount: with a wrong number of values this command stops without looking
// at them. The education and contentment versions pass false.
int32_t TScriptEngine::ChgPopMilitancyEx(const plat::TStringList& params) {
    return popByClass(
        *this, params,
        {"ChgPopMilitancyEx", &TRegionCmn::Militancy, &TRegionCmn::ChgMilitancyByClass, true});
}

int32_t TScriptEngine::ChgPopEducationEx(const plat::TStringList& params) {
    return popByClass(
        *this, params,
        {"ChgPopEducationEx", &TRegionCmn::Education, &TRegionCmn::ChgEducationByClass, false});
}

int32_t TScriptEngine::ChgPopContentmentEx(const plat::TStringList& params) {
    return popByClass(*this, params,
                      {"ChgPopContentmentEx", &TRegionCmn::Contentment,
                       &TRegionCmn::ChgContentmentByClass, false});
}

// ---------------------------------------------------------------------------
// Class families

int32_t TScriptEngine::SetAristosPercRaw(const plat::TStringList& params) {
    // The six percentage commands share popClassPerc, and their differences lie entirely in the
    // TPopClass constants above. A new exception for one class belongs there, not in these
    // methods.
    return popClassPerc(*this, params, popAristos);
}
int32_t TScriptEngine::SetUpperPercRaw(const plat::TStringList& params) {
    return popClassPerc(*this, params, popUpper);
}
int32_t TScriptEngine::SetMiddlePercRaw(const plat::TStringList& params) {
    return popClassPerc(*this, params, popMiddle);
}
int32_t TScriptEngine::SetWorkersPercRaw(const plat::TStringList& params) {
    return popClassPerc(*this, params, popWorkers);
}
int32_t TScriptEngine::SetPeasantsPercRaw(const plat::TStringList& params) {
    return popClassPerc(*this, params, popPeasants);
}
int32_t TScriptEngine::SetServilesPercRaw(const plat::TStringList& params) {
    return popClassPerc(*this, params, popServiles);
}
// The relative commands reuse the same constants but read only ChgName, ValueName, Field and Set.
// The three flags have no effect on them.
int32_t TScriptEngine::ChgPopAristos(const plat::TStringList& params) {
    return popClassChange(*this, params, popAristos);
}
int32_t TScriptEngine::ChgPopUpper(const plat::TStringList& params) {
    return popClassChange(*this, params, popUpper);
}
int32_t TScriptEngine::ChgPopMiddle(const plat::TStringList& params) {
    return popClassChange(*this, params, popMiddle);
}
int32_t TScriptEngine::ChgPopWorkers(const plat::TStringList& params) {
    return popClassChange(*this, params, popWorkers);
}
int32_t TScriptEngine::ChgPopPeasants(const plat::TStringList& params) {
    return popClassChange(*this, params, popPeasants);
}
int32_t TScriptEngine::ChgPopServiles(const plat::TStringList& params) {
    return popClassChange(*this, params, popServiles);
}

// ---------------------------------------------------------------------------
// Composition

int32_t TScriptEngine::ChgPopulation(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    if (n != 3 && n != 4)
        errors += Fail(*this, {"=> ChgPopulation command, erroneous number of params, Syntax is: "
                               "ChgPopulation = Amount; EthnicUID; ReligionUID [;AreaUID]",
                               n});
    // With four parameters a selected region is not demanded yet, because the area may supply the
    // regions. It is checked again below if the area turns out not to be used.
    const TRegion* selected = SelectedRegion();
    if (n != 4 && !selected)
        errors += Fail(*this, {"=> ChgPopulation command, no region selected"});
    if (selected && !IsLandRegion(selected->UID))
        Report({"ChgPopulation command, not a land region."});
    // The starting value of -1 means no area, so leaving out the fourth value and writing -1 lead
    // to the same path.
    int32_t area = -1;
    if (n == 4 && !CheckedInt(params[3], area))
        errors += Fail(*this, {"=> ChgPopulation command", "AreaUID is not an integer"});
    // Returning here guarantees three or four parameters, so params[0] to params[2] can be read
    // below.
    if (errors) return errors;
    int32_t amount = 0, ethnic = 0, religion = 0;
    // A zero amount is refused together with non-numbers under one message, since it would change
    // nobody.
    if (!CheckedInt(params[0], amount) || !CheckedInt(params[1], ethnic) ||
        !CheckedInt(params[2], religion) || amount == 0)
        return Fail(*this, {"=> ChgPopulation command",
                            "Amount or EthnicUID or ReligionUID is not an integer (wrong alias "
                            "used) or Amount equals 0."});
    // The regions: the selected one for -1 and areas past the last, else
    // the area's in its order.
    std::vector<int32_t> regions;
    // Areas below -1 go to CheckAreaUID and its result is returned, so no region changes. This
    // must come before the lookup, which would otherwise receive a negative index.
    if (area < -1) return CheckAreaUID(*this, "ChgPopulation", area);
    if (area == -1 || area >= Areas().Count()) {
        // This second test is needed for a four-value line: the first one let it pass without a
        // selection, and selected is dereferenced next.
        if (!selected) return Fail(*this, {"=> ChgPopulation command, no region selected"});
        regions.push_back(selected->UID);
    } else {
        const TArea& a = *Areas().At(area);
        for (int32_t i = 0; i < a.GetRegionsNb(); ++i) regions.push_back(a.Items(i));
    }
    // Every region is checked before any changes.
    for (const int32_t uid : regions) {
        TRegionCmn* s = IsLandRegion(uid) ? RegionStateOf(*this, uid) : nullptr;
        // The class count is 0 because the amount is spread by share. Keeping the class sum plus
        // the amount within the limit also bounds each single class. If the third region of an
        // area lacks room, the first two stay unchanged as well.
        if (s && amount > 0 && !popRoomFor(*s, 0, amount))
            return popTooMany(*this, "ChgPopulation", amount);
    }
    for (const int32_t uid : regions) {
        // Regions that are not land or have no state are skipped without an error, by the same
        // test as in the checking loop, so both loops cover the same regions.
        TRegionCmn* s = IsLandRegion(uid) ? RegionStateOf(*this, uid) : nullptr;
        if (!s) continue;
        // Widened so that the sum cannot wrap. A region of 300 changed by -500, or by exactly
        // -300, goes to the clearing branch; one changed by -299 keeps 1 and goes through the
        // shares.
        if (int64_t{s->GetPopulation()} + amount > 0) {
            s->ChgPopulationByShare(amount, ethnic, religion);
            Report({"ChgPopulation:", popRegionName(uid), "new population: ", s->GetPopulation()});
        } else {
            s->ClearPopulation();
            Report({"ChgPopulation:", uid, popRegionName(uid), "has now 0 population."});
        }
    }
    return 0;
}

int32_t TScriptEngine::ConvertSocClass(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    if (n != 3 && n != 4)
        errors += Fail(*this, {"=> ConvertSocClass command, erroneous number of params, Syntax is: "
                               "ConvertSocClass = <SourceSocClass>;<DestSocClass>;<PercConverted>;"
                               "[;All]",
                               n});
    // With ALL the regions come from the walk, so no selection is required. The faction is needed
    // in both cases, as the report line uses its name.
    const bool all = HasOption("ALL", params);
    if (!all && !SelectedRegion())
        errors += Fail(*this, {"=> ConvertSocClass command, no region selected"});
    if (!CurrentFaction) errors += Fail(*this, {"=> ConvertSocClass command, no faction selected"});
    // Stops before params[2] is read from a shorter list. Five or more values go on to the checks
    // below, but their count error prevents any conversion.
    if (n < 3) return errors;
    // The fallback of -1 marks an alias that did not turn into a number, which the next test
    // rejects. Any other destination outside 0 to 5, such as 6 or -2, falls to the second message.
    const int32_t source = IntOr(params[0], -1), dest = IntOr(params[1], -1);
    int32_t perc = IntOr(params[2], 0);
    if (source == -1 || dest == -1 || perc < 1)
        errors += Fail(*this, {"=> ConvertSocClass command, one of the alias was not converted "
                               "correctly.",
                               source, dest});
    // People converted into no class would leave the region.
    else if (dest < 0 || dest > 5)
        errors += Fail(*this, {"=> ConvertSocClass command, the destination class must be 0 to 5, "
                               "found:",
                               dest});
    if (errors) return errors;
    // Values below 1 were refused above, so in practice this caps the top: 250 becomes 100. The
    // report shows the capped figure.
    perc = std::clamp(perc, 0, 100);
    // The index is the class number scripts write, from 0 for serviles to 5 for aristocrats, the
    // same order as the six by-class values. Reordering the table would change the meaning of
    // existing scripts.
    static int32_t TRegionCmn::*const classes[6] = {
        &TRegionCmn::PopServiles, &TRegionCmn::PopPeasants, &TRegionCmn::PopWorkers,
        &TRegionCmn::PopMiddle,   &TRegionCmn::PopUpper,    &TRegionCmn::PopAristos};
    auto convert = [&](const TRegion& record, TRegionCmn& s) {
        // The range test must come before classes[source] is indexed. A source outside 0 to 5, or
        // one equal to the destination, moves nobody, yet the report below is still written.
        if (source >= 0 && source <= 5 && source != dest) {
            int32_t& from = s.*classes[source];
            // The product is computed as a double, so a large class does not overflow. For 1001
            // people at 50% the exact figure is 500.5, which RandomRound turns into a whole
            // number. The clamp then keeps it from exceeding the class, and needs a count of 0 or
            // more to be valid.
            const int32_t moved =
                std::clamp(RandomRound(static_cast<double>(from) * perc / 100.0), 0, from);
            from -= moved;
            int32_t& to = s.*classes[dest];
            to = SaturatingAdd(to, moved);
        }
        Report({"ConvertSocClass:", CurrentFaction->GetName(), record.UID,
                ScriptRegionName(&record), " changed", "Src Pop Class", source, "Dst Pop Class",
                dest, "Conversion Perc", perc});
    };
    if (all) {
        // Passing false leaves the selected region as it was, unlike the other ALL commands here.
        popForEachOwnedNational(*this, false, convert);
    } else if (TRegionCmn* s = RegionState(*this, SelectedRegion())) {
        convert(*SelectedRegion(), *s);
    }
    return 0;
}

// The uid is the first of the four values and goes unchanged to the model as the first argument.
// The religion version below works the same way with its own method.
int32_t TScriptEngine::ChgPopDataByEthnic(const plat::TStringList& params) {
    return popDataBy(*this, params, "ChgPopDataByEthnic", "EthnicUID",
                     &TRegionCmn::ChgPopDataByEthnic);
}

int32_t TScriptEngine::ChgPopDataByReligion(const plat::TStringList& params) {
    return popDataBy(*this, params, "ChgPopDataByReligion", "ReligionUID",
                     &TRegionCmn::ChgPopDataByReligion);
}

// "Religion" fills the syntax messages, "Religion of alias" the success line, and the last
// argument picks which share list is changed. The ethnic command differs in these alone.
int32_t TScriptEngine::ChgPopReligions(const plat::TStringList& params) {
    return popShares(*this, params, "ChgPopReligions", "Religion", "Religion of alias",
                     &TRegionCmn::ReligionShares);
}

int32_t TScriptEngine::ChgPopEthnics(const plat::TStringList& params) {
    return popShares(*this, params, "ChgPopEthnics", "Ethnic", "Ethnic of alias",
                     &TRegionCmn::EthnicShares);
}
