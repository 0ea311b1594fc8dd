// Conditions on one region for the selected faction: its owner, enemy
// control, its victory points and objective, sieges, blockades and the
// structures standing in it.
#include <cstdint>
#include <string>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "scripts/UScriptCondKit.h"
#include "scripts/UScriptEngine.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

using condkit::HasWord;
using condkit::RegionNameOf;
using condkit::Verdict;

// A region parameter: a number naming a region of the map and of the
// game's region records.
bool isMapRegionUID(const TScriptEngine& e, const std::string& text, int32_t& uid) {
    // Text that is not a number is refused before the conversion, leaving uid as the caller set
    // it. A number out of range is refused after uid was written, so uid means something only when
    // the result is true.
    if (!IsNumeric(text)) return false;
    uid = StrToIntSafe(text, true, -1);
    // Both tables must cover the UID: with 50 definitions but 40 records, 45 is refused. Owner and
    // RegionCmns are tested before the record count is read, and this is what lets the keywords
    // that pass these checks use Owner->RegionCmns without a test of their own.
    return uid >= 0 && uid < RegionDefs().Count() && e.Owner && e.Owner->RegionCmns &&
           uid < e.Owner->RegionCmns->Count();
}

// The checks the four region keywords share, in order: the count (a line
// without any parameter counts as a wrong one, so nothing absent is read),
// the faction, the region. The error count; uid is set when it is 0.
struct TRegionKeyword {
    // The three messages of one keyword; the last is reported together with the parameter that was
    // refused.
    const char* Syntax;
    const char* NoFaction;
    const char* NotARegion;
};

// Errors add up instead of stopping at the first, so a script line gets its full list of
// complaints in one run. EvalRgnOwned with five parameters, no faction and an unknown region
// returns 3. The callers must return on any count above 0, because they then use CurrentFaction
// and uid untested.
int32_t checkRegionKeywordLine(TScriptEngine& e, const plat::TStringList& params, bool countOk,
                               const TRegionKeyword& k, int32_t& uid) {
    int32_t errors = 0;
    // The callers' upper limits, such as Count() <= 4, also accept an empty line, so emptiness is
    // tested here as well.
    if (!countOk || params.Empty()) {
        e.Report({k.Syntax});
        ++errors;
    }
    if (!e.CurrentFaction) {
        e.Report({k.NoFaction});
        ++errors;
    }
    // An empty line has already been counted as an error above; the test here keeps params[0] from
    // being read.
    if (!params.Empty() && !isMapRegionUID(e, params[0], uid)) {
        e.Report({k.NotARegion, params[0]});
        ++errors;
    }
    return errors;
}

}  // namespace

// FRIENDTOO widens the test from the selected faction itself to an owner that counts it as a
// friend. A region without an owner is not owned in either form, since CurrentFaction is known to
// be set by then.
int32_t TScriptEngine::EvalRgnOwned(const plat::TStringList& params) {
    int32_t uid = -1;
    const int32_t errors = checkRegionKeywordLine(
        *this, params, params.Count() <= 4,
        {"=> EvalRgnOwned command, syntax is: EvalRgnOwned = RegionUID  [;NOT] [;FriendToo] "
         "[;UpdateSel]",
         "=> EvalRgnOwned: No faction selected",
         "=> EvalRgnOwned: Param0 is not a known region (check if the alias is valid):"},
        uid);
    if (errors > 0) return errors;
    TFaction* owner = Owner->RegionCmns->GetOwner(uid);
    const bool owned = HasWord("FRIENDTOO", params)
                           ? owner && (owner == CurrentFaction || owner->IsFriend(CurrentFaction))
                           : owner == CurrentFaction;
    // An owned region has a non-null owner in both forms of the test, so owner can be used here.
    // With FRIENDTOO this may move the selection to the friend. It happens before NOT is looked
    // at, so the selection moves even when NOT then makes the condition fail.
    if (owned && HasWord("UPDATESEL", params)) {
        CurrentFaction = owner;
        SetSelectedRegion(owner->Regions.Fetch(uid, true));
    }
    const bool negated = HasWord("NOT", params);
    // The condition fails when the finding equals the negation: not owned without NOT, or owned
    // with NOT. The flag is only ever set to fail here; a passing test leaves it as it was, so an
    // earlier failure stands.
    if (owned == negated) ConditionsFlag = 1;
    Report({"EvalRgnOwned:", "Checking", uid, RegionNameOf(uid),
            negated ? "is not owned" : "is owned", Verdict(*this)});
    return 0;
}

// Asks the selected faction's own record of the region, not the common records. There is no NOT
// form, hence the exact count of one.
int32_t TScriptEngine::NotEnemy(const plat::TStringList& params) {
    int32_t uid = -1;
    const int32_t errors = checkRegionKeywordLine(
        *this, params, params.Count() == 1,
        {"=> NotEnemy command, syntax is: NotEnemy = RegionUID", "=> NotEnemy: No faction selected",
         "=> NotEnemy: Param0 is not a known region (check if the alias is valid):"},
        uid);
    if (errors > 0) return errors;
    const TRegion* record = CurrentFaction->Regions.Fetch(uid, true);
    // A region the faction has no record of fails the condition, just like one under enemy
    // control.
    if (!record || record->IsEnemyControlled(true, false)) ConditionsFlag = 1;
    Report({"NotEnemy:", "Checking", uid, RegionNameOf(uid), "Not Enemy to ",
            CurrentFaction->GetName() + ": result is ", Verdict(*this)});
    return 0;
}

int32_t TScriptEngine::EvalRgnVP(const plat::TStringList& params) {
    int32_t uid = -1;
    const int32_t errors = checkRegionKeywordLine(
        *this, params, params.Count() <= 2,
        {"=> EvalRgnVP command, syntax is: EvalRgnVP = RegionUID [;NOT]",
         "=> EvalRgnVP: No faction selected",
         "=> EvalRgnVP: Param0 is not a known region (check if the alias is valid):"},
        uid);
    if (errors > 0) return errors;
    // The amount does not matter, only whether it differs from 0.
    const bool held = Owner->RegionCmns->GetOwnedVP(CurrentFaction, uid) != 0;
    const bool negated = HasWord("NOT", params);
    if (held == negated) ConditionsFlag = 1;
    Report({"EvalRgnVP:", "Checking", uid, RegionNameOf(uid),
            negated ? "for the absence of VP" : "for the presence of VP", Verdict(*this)});
    return 0;
}

int32_t TScriptEngine::EvalRgnObj(const plat::TStringList& params) {
    int32_t uid = -1;
    const int32_t errors = checkRegionKeywordLine(
        *this, params, params.Count() <= 2,
        {"=> EvalRgnObj command, syntax is: EvalRgnObj = RegionUID [;NOT]",
         "=> EvalRgnObj: No faction selected",
         "=> EvalRgnObj: Param0 is not a known region (check if the alias is valid):"},
        uid);
    if (errors > 0) return errors;
    const bool held = Owner->RegionCmns->IsHeldObjective(CurrentFaction, uid, false);
    const bool negated = HasWord("NOT", params);
    // Held with NOT, or not held without it, fails; the other two pairings leave the flag alone.
    if (held == negated) ConditionsFlag = 1;
    Report({"EvalRgnObj:", "Checking", uid, RegionNameOf(uid),
            negated ? "for the absence of objective" : "for the presence of objective",
            Verdict(*this)});
    return 0;
}

namespace {

// The checks of the two conditions on the selected region: count, faction,
// region.
int32_t checkSelRegionKeywordLine(TScriptEngine& e, const plat::TStringList& params,
                                  const std::string& keyword, const std::string& syntax) {
    // An empty line passes here, unlike in the region keyword check: both callers only search the
    // parameters for words and never read one by position.
    int32_t errors = 0;
    if (params.Count() > 2) {
        e.Report({"=> " + keyword + " command, syntax is: " + syntax});
        ++errors;
    }
    if (!e.CurrentFaction) {
        e.Report({"=> " + keyword + ": No faction selected"});
        ++errors;
    }
    // The callers dereference SelectedRegion() as soon as this returns 0.
    if (!e.SelectedRegion()) {
        e.Report({"=> " + keyword + ": No region selected"});
        ++errors;
    }
    return errors;
}

}  // namespace

// Without ALL the selected region's record answers; with ALL the record held by the region's owner
// does. The owner goes into a local variable, so CurrentFaction and the selection stay unchanged.
int32_t TScriptEngine::EvalBesieged(const plat::TStringList& params) {
    const int32_t errors =
        checkSelRegionKeywordLine(*this, params, "EvalBesieged", "EvalBesieged = [ALL] [;NOT]");
    if (errors > 0) return errors;
    const int32_t uid = SelectedRegion()->UID;
    TFaction* faction = CurrentFaction;
    bool besieged = false;
    if (HasWord("ALL", params)) {
        // Without an owner besieged stays false, so ALL alone fails and ALL with NOT passes.
        faction = Owner && Owner->RegionCmns ? Owner->RegionCmns->GetOwner(uid) : nullptr;
        if (faction) {
            const TRegion* record = faction->Regions.Fetch(uid, true);
            // Only the ALL form also asks for a main structure; an owner's record without one
            // counts as not besieged.
            besieged = record && record->Structures.GetMainStructure() && record->WasBesieged != 0;
        }
    } else {
        besieged = SelectedRegion()->WasBesieged != 0;
    }
    if (besieged == HasWord("NOT", params)) ConditionsFlag = 1;
    // faction can be null only through ALL, as the check above made sure of CurrentFaction.
    if (faction)
        Report({"EvalBesieged:", "Checking", uid, RegionNameOf(uid),
                "is this faction is under siege:", faction->GetUID(), faction->GetName(),
                Verdict(*this)});
    else
        Report({"EvalBesieged:", "Checking", uid, RegionNameOf(uid),
                "no faction owns a structure here", Verdict(*this)});
    return 0;
}

// Works like EvalBesieged, but ALL looks for the owner of the city instead of the owner of the
// region, and no main structure is asked for.
int32_t TScriptEngine::EvalBlockaded(const plat::TStringList& params) {
    const int32_t errors =
        checkSelRegionKeywordLine(*this, params, "EvalBlockaded", "EvalBlockaded = ALL [;NOT]");
    if (errors > 0) return errors;
    const int32_t uid = SelectedRegion()->UID;
    TFaction* faction = CurrentFaction;
    bool blockaded = false;
    if (HasWord("ALL", params)) {
        faction = Owner && Owner->RegionCmns ? Owner->RegionCmns->GetCityOwner(uid) : nullptr;
        if (faction) {
            const TRegion* record = faction->Regions.Fetch(uid, true);
            blockaded = record && record->IsBlockaded();
        }
    } else {
        blockaded = SelectedRegion()->IsBlockaded();
    }
    // With no city owner blockaded is false, so NOT passes and the plain form fails.
    if (blockaded == HasWord("NOT", params)) ConditionsFlag = 1;
    if (faction)
        Report({"EvalBlockaded:", "Checking", uid, RegionNameOf(uid),
                "if this faction is under blockade", faction->GetUID(), faction->GetName(),
                Verdict(*this)});
    else
        // No city, or a city of no faction: nobody to name.
        Report({"EvalBlockaded:", "Checking", uid, RegionNameOf(uid), "no faction owns a city here",
                Verdict(*this)});
    return 0;
}

int32_t TScriptEngine::EvalRgnStruc(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3 && params.Count() != 4) {
        Report(
            {"=> EvalRgnStruc command, syntax is: EvalRgnStruc = RegionUID; <FactionValue>; "
             "<StructureSearchType (one of STRUCKIND, STRUCDEF, STRUCSUB, STRUCFAM, STRUCATR) "
             "value >[;NOT]"});
        ++errors;
    }
    int32_t uid = -1;
    // A parameter of -1 is let through without the map test and leaves uid at -1, which stands for
    // the selected region below.
    if (!params.Empty() && !(IsNumeric(params[0]) && StrToIntSafe(params[0], true, 0) == -1) &&
        !isMapRegionUID(*this, params[0], uid)) {
        Report({"=> EvalRgnStruc: Param0 is not a known region (check if the alias is valid):",
                params[0]});
        ++errors;
    }
    // Fewer than three parameters is a count error: the faction value is
    // never read from a line that lacks it.
    if (errors > 0) return errors;
    // Only the -1 parameter gets here with uid still -1; the selection may itself be -1, which the
    // next test catches.
    if (uid == -1) uid = SelectedRegionUID();
    const TRegionCmn* common =
        uid >= 0 && Owner && Owner->RegionCmns ? Owner->RegionCmns->Get(uid) : nullptr;
    if (!common) {
        Report({"[Warning] EvalRgnStruc", "The region is still at -1, exiting silently."});
        // Neither an error nor a failed condition: the flag keeps the value it had.
        return 0;
    }
    const bool anyOwner = params[1] == "FACALL";
    TFaction* faction = nullptr;
    if (!anyOwner) {
        // Naming a faction moves the selection to it whether or not the structure is found. A tag
        // that finds no faction clears both CurrentFaction and the region, and the search then
        // ends as not found.
        faction = FactionByTag(params[1]);
        CurrentFaction = faction;
        SetSelectedRegion(faction ? faction->Regions.Find(uid) : nullptr);
    }
    const bool negated = HasWord("NOT", params);
    const TStrucSearch search = ReadStrucSearch(params);
    bool found = false;
    if (anyOwner) {
        // The loop does not stop at a match. With owners 1, 2 and 3 in order and only the second
        // structure matching, the selection goes to 2 and ends on 3.
        for (TStructure* s : common->Structures) {
            if (search.Matches(s->GetDefinition())) found = true;
            // From the first match on the selection follows each structure's
            // owner, so it ends on the owner of the last one; a structure of
            // no faction leaves it where it was.
            if (found && s->Faction) {
                CurrentFaction = s->Faction;
                SetSelectedRegion(s->Faction->Regions.Find(uid));
            }
        }
    } else if (const TRegion* record = faction ? faction->Regions.Find(uid) : nullptr) {
        // The selection is already settled in this form, so the first match ends the search.
        for (int32_t i = 0; i < record->Structures.Count() && !found; ++i)
            found = search.Matches(record->Structures.Get(i)->GetDefinition());
    }
    if (found == negated) ConditionsFlag = 1;
    Report({"EvalRgnStruc:", "Checking", uid, RegionNameOf(uid),
            negated ? "for the absence of a particular structure"
                    : "for the presence of a particular structure",
            Verdict(*this)});
    return 0;
}
