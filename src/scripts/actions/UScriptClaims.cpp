// What a faction knows, holds by right and keeps at hand: explored regions,
// legitimate owners, automatic garrison rules, one-turn modifiers, the
// national, claimed and de jure region lists, and the resource sites of a
// region with how many of them are known.
//
// UIDs from a line are all checked before anything changes, so a line with
// one bad region or merchandise leaves the lists as they were.
#include <algorithm>
#include <vector>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using namespace scriptact;

namespace {

// An unknown UID gives an empty name rather than a null access, so reports can be built without
// checking the definition first.
std::string claimRegionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

// With no merchandise list loaded the count is 0, and the range test that uses it then refuses
// each UID, 0 included.
int32_t claimMerchandiseCount() {
    return GameDB().Merchandises ? GameDB().Merchandises->Count() : 0;
}

// The merchandise UIDs of a paired list, each checked; the errors.
int32_t claimCheckMerchandises(TScriptEngine& e, const std::string& command,
                               const plat::TStringList& p) {
    // Only the first value of a pair is tested, as the second is an amount that may be negative.
    // The walk goes on after a refusal, so one run of the script reports all the bad UIDs of the
    // line.
    int32_t errors = 0;
    ForEachPair(p, [&](const std::string& key, const std::string&) {
        const int32_t m = IntOr(key);
        if (m < 0 || m >= claimMerchandiseCount())
            errors += Fail(e, {"=> " + command + " command, invalid merchandise UID:", m});
    });
    return errors;
}

// A count changed under the rule of the keyed lists (below 1 removed, made
// only by a positive change), without wrapping.
void claimChangeCount(TDoubleList& list, int32_t key, int32_t change) {
    // A key that is not in the list counts as 0, so a change of 3 on an absent key asks for 3, and
    // a change of -1 on a stored 3 asks for 2. The new total is passed to SetValue, not the
    // change.
    const int32_t old = list.ContainsKey(key) ? list.GetValue(key) : 0;
    list.SetValue(key, SaturatingAdd(old, change), false, true);
}

// ---------------------------------------------------------------------------
// Exploration

// The checks of the exploration commands; each refusal counts.
int32_t claimExplorationRule(TScriptEngine& e, const std::string& command) {
    // Three cases: at 0 or below the command is refused, at 1 it runs without a selected faction,
    // and from 2 up it needs one.
    const int32_t rule = Settings().rulExploration;
    if (rule <= 0)
        return Fail(
            e, {"=> " + command + ": This command can't be used when Exploration Rule is None."});
    if (rule >= 2 && !e.CurrentFaction)
        return Fail(e, {"=> " + command +
                        ": This command apply to one only faction when Exploration Rule is "
                        "Advanced or above."});
    return 0;
}

// Every faction under the simple rule, the selected one under the advanced.
template <class F>
void claimExplorers(TScriptEngine& e, F&& fn) {
    // The threshold of 2 has to stay the same as in claimExplorationRule, which has already
    // refused a missing selection. The null test here only makes the call do nothing if that check
    // was not made.
    if (Settings().rulExploration >= 2) {
        if (e.CurrentFaction) fn(*e.CurrentFaction);
    } else {
        ForEachFaction(e, fn);
    }
}

int32_t claimMarkRegions(TScriptEngine& e, const plat::TStringList& p, const std::string& command,
                         bool known) {
    // The rule comes first, then the UIDs of the whole line, then the changes. An empty line
    // passes through the loops untouched and returns 0.
    if (const int32_t errors = claimExplorationRule(e, command)) return errors;
    int32_t errors = 0;
    for (int32_t i = 0; i < p.Count(); ++i) errors += CheckRegionUID(e, command, IntOr(p[i]));
    if (errors) return errors;
    for (int32_t i = 0; i < p.Count(); ++i) {
        const int32_t uid = IntOr(p[i]);
        claimExplorers(e, [&](TFaction& f) {
            if (known)
                f.SetRegionExplored(uid);
            else
                f.SetRegionUnexplored(uid);
        });
    }
    // Reporting has its own loop so that a region gives one line, however many factions were
    // marked for it.
    for (int32_t i = 0; i < p.Count(); ++i) {
        const int32_t uid = IntOr(p[i]);
        e.Report({command + ": ", uid, claimRegionName(uid),
                  known ? "is now known." : "is now unknown."});
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The region lists

struct TClaimList {
    const char* Keyword;
    // A pointer to member picks which list of the faction is edited, so the six list commands
    // share one routine.
    TIntList TFaction::*List;
    // Also the membership wanted at the end: true for a region that must be in the list, false for
    // one that must be out of it.
    bool Add;
    const char* Success;  // "National region added"
};

int32_t claimRegionList(TScriptEngine& e, const plat::TStringList& p, const TClaimList& c) {
    // Refusals come in two rounds. An empty line and a missing faction are reported together; the
    // UIDs are looked at only once both are in order, and the faction is dereferenced only after
    // that.
    int32_t errors = 0;
    const std::string name = c.Keyword;
    if (p.Count() == 0)
        errors += Fail(e, {"=> " + name + ": Syntax is " + name + " = [RgnUID1;RgnUID2;..]"});
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + " command, no faction selected"});
    if (errors) return errors;
    for (int32_t i = 0; i < p.Count(); ++i) errors += CheckRegionUID(e, name, IntOr(p[i]));
    if (errors) return errors;
    TFaction& f = *e.CurrentFaction;
    // A reference, so the edits below land in the faction's own list and not in a copy.
    TIntList& list = f.*c.List;
    // An alias that did not resolve reads as 0: a second 0 in one line is
    // the sign of it.
    bool zeroDone = false;
    for (int32_t i = 0; i < p.Count(); ++i) {
        const int32_t uid = IntOr(p[i]);
        // This test has to stand before the membership test, which would otherwise pass over the
        // second 0 in silence as a region already added. For 0;0;5 added to an empty list, the
        // first 0 goes in, the second is refused with the whole line quoted, and 5 is still added;
        // the return value counts the refusal.
        if (uid == 0 && zeroDone) {
            std::string all;
            for (int32_t k = 0; k < p.Count(); ++k) all += p[k] + "\r\n";
            errors += Fail(e, {"=> " + name, f.GetName(),
                               "Two regions have the UID 0, alias problem in:", all});
            continue;
        }
        // Nothing to do when the region is already where the command wants it: present for an
        // addition, absent for a removal. Adding 7;7 therefore changes and reports region 7 once,
        // and the repeat is not an error.
        if (list.Contains(uid) == c.Add) continue;
        if (c.Add)
            list.Add(uid);
        else
            list.Remove(uid);
        e.Report({name, f.GetName(), c.Success, uid, claimRegionName(uid)});
        if (uid == 0) zeroDone = true;
    }
    return errors;
}

// ---------------------------------------------------------------------------
// Resource sites

// The first three checks of both site commands; errors.
int32_t claimSiteChecks(TScriptEngine& e, const plat::TStringList& p, const std::string& name,
                        const std::string& syntax, bool singleAllowed) {
    // The checks add up instead of stopping at the first, so a line with an odd count and no
    // region selected shows both messages. Callers return on a nonzero result, which is what lets
    // them use the selected region afterwards.
    int32_t errors = 0;
    const int32_t n = p.Count();
    if (n == 0) errors += Fail(e, {"=> " + name + ": Syntax is " + name + " = " + syntax});
    // An empty line has an even count and so gets only the syntax message above. A lone value
    // passes when the caller has a meaning for it.
    if (n % 2 != 0 && !(singleAllowed && n == 1))
        errors +=
            Fail(e, {"=> " + name + ", Specify a list of paired values: Res_SiteAlias|Value"});
    if (!e.SelectedRegion()) errors += Fail(e, {"=> " + name + " command, no region selected"});
    return errors;
}

}  // namespace

// ---------------------------------------------------------------------------
// Garrisons and one-turn modifiers

int32_t TScriptEngine::AddGarrison(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    // Eight values are accepted as well as four, but only the first four are read; the
    // placeholders have no effect.
    if (n != 4 && n != 8)
        errors += Fail(*this, {"=> Add Garrison , syntax is: AddGarrison = AreaUID or -1 ; "
                               "StrucTypeUID(Kind_or_Fam) ; UnitDefUID ; ChancePerCheck; "
                               "PlaceHolder1; PlaceHolder2; PlaceHolder3;PlaceHolder4"});
    if (!CurrentFaction) errors += Fail(*this, {"=> AddGarrison: No faction selected"});
    // The count is tested again because the four values are read next. The missing faction has
    // been reported by then, so both mistakes show in one run.
    if (n != 4 && n != 8) return errors;
    const int32_t area = IntOr(params[0]), type = IntOr(params[1]), unit = IntOr(params[2]);
    int32_t chance = IntOr(params[3]);
    const int32_t rule = Settings().rulAutoGarrison;
    // Only the upper end is tested, which leaves -1 usable. With 10 areas, 9 is the last UID
    // accepted.
    if (area > Areas().Count() - 1)
        errors += Fail(*this, {"=> Add Garrison , Erroneous AreaUID", area});
    // The range of kinds is enforced under rule 1 only; under the other rules the type passes
    // unchecked, since it may then stand for a family.
    if (rule == 1 && (type < -1 || type > 5))
        errors += Fail(*this, {"=> Add Garrison , Erroneous StrucKind", type});
    if (unit < 0 || unit >= UnitDefs().Count())
        errors += Fail(*this, {"=> Add Garrison , Erroneous UnitUID", unit});
    if (rule == 1 && chance <= 0)
        errors += Fail(*this, {"=> Add Garrison , Erroneous Chance value", chance});
    if (errors) return errors;
    // Rule 1 has already refused a chance of 0 or less, while rule 2 turns it into 100. The report
    // below shows the replaced value.
    if (rule == 2 && chance <= 0) chance = 100;
    // Chance goes before unit here, unlike the order of the script line. All four are integers, so
    // a swap would compile without complaint.
    CurrentFaction->AddGarrisonsInfos(area, type, chance, unit);
    Report({"Add Garrison , Added this garrison:", "AreaUID:", area, "StrucType (Kind or Family):",
            type, "UnitDefUID:", unit, "Chance PerRPL or LVL:", chance});
    return 0;
}

int32_t TScriptEngine::ClearGarrisons(const plat::TStringList& params) {
    // Surplus parameters only bring a warning; the rules are cleared all the same.
    if (params.Count() > 0)
        Report(
            {"=> [Warning] Clear Garrisons Garrison , syntax is: ClearGarrisons, no parameter "
             "are needed."});
    if (!CurrentFaction) return Fail(*this, {"=> Clear Garrisons: No faction selected"});
    CurrentFaction->ClearGarrisonRules();
    Report({"Clear Garrisons , All Garrisons cleared for faction", CurrentFaction->GetUID(),
            CurrentFaction->GetName()});
    return 0;
}

int32_t TScriptEngine::ChgOneTurnMod(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    if (n != 4)
        errors += Fail(*this, {"=> Change One Turn Modifier, Need 4 parameters, syntax is: "
                               "ChgeOneTurnMod, <ModifierID> ; <FactionTags>, <AreaUID or -1> ; "
                               "<Amount or -9999 for reset>"});
    if (!CurrentFaction)
        errors += Fail(*this, {"=> Change One Turn Modifier: No faction selected"});
    std::string id;
    // Each parameter is tested only if the line has it, so a short line can still report a bad
    // modifier beside the wrong count. Lowering the case lets *ForcedMarchMod* match.
    if (n >= 1) {
        id = plat::asciiLower(params[0]);
        if (id != "*forcedmarchmod*")
            errors += Fail(*this, {"=> Change One Turn Modifier: Unknown Modifier, found:", id});
    }
    // The tags are stored in a record whose fields "&" separates.
    if (n >= 2 && params[1].find('&') != std::string::npos)
        errors += Fail(
            *this,
            {"=> Change One Turn Modifier: Faction Tags may not hold \"&\", found:", params[1]});
    if (errors) return errors;
    // Past the return above there are exactly four parameters, so indexes 2 and 3 exist.
    const int32_t area = IntOr(params[2]);
    CurrentFaction->ChangeOneTurnMod(id, params[1], IntOr(params[3]), area);
    // The value is read back from the faction, so the report shows the modifier now in force and
    // not the amount given in the line.
    Report({"Change One Turn Modifier, Forced March,", id, "Faction Tags", params[1], "AreaUID:",
            params[2], "value is:", CurrentFaction->GetForcedMarchMod(params[1], area)});
    return 0;
}

// ---------------------------------------------------------------------------
// Exploration and legitimate owners

int32_t TScriptEngine::SetUnknownRegions(const plat::TStringList& params) {
    return claimMarkRegions(*this, params, "SetUnknownRegions", false);
}

int32_t TScriptEngine::SetKnownRegions(const plat::TStringList& params) {
    return claimMarkRegions(*this, params, "SetKnownRegions", true);
}

int32_t TScriptEngine::SetRegionsAllKnown(const plat::TStringList&) {
    // The same rule as for marking single regions, so under the advanced rule only the selected
    // faction is affected and it must exist.
    if (const int32_t errors = claimExplorationRule(*this, "SetRegionsAllKnown")) return errors;
    // Every region explored is what the reset of the exploration gives.
    claimExplorers(*this, [](TFaction& f) { f.ResetExploration(); });
    return 0;
}

int32_t TScriptEngine::SetAllRegionsToDefaultOwner(const plat::TStringList&) {
    if (Settings().rulDiplomacyMode < 2) {
        Report(
            {"=> SetAllRgnLegitOwn: This command can't be used when Diplomacy mode is not "
             "advanced."});
        return 0;
    }
    RegionsRefresh = true;
    return 0;
}

int32_t TScriptEngine::SetLegitOwner(const plat::TStringList&) {
    // A diplomacy mode below 2 is reported but returns 0, so unlike the refusals below it does not
    // count as an error.
    if (Settings().rulDiplomacyMode < 2) {
        Report(
            {"=> SetLegitOwner: This command can't be used when Diplomacy mode is not "
             "advanced."});
        return 0;
    }
    int32_t errors = 0;
    if (!CurrentFaction)
        errors += Fail(*this, {"=> SetLegitOwner, at least one faction must be selected"});
    if (!SelectedRegion()) errors += Fail(*this, {"=> EvalLoyalty: No region selected"});
    if (errors) return errors;
    TRegionCmn* s = RegionState(*this, SelectedRegion());
    if (!s || !Owner || !Owner->RegionCmns) return 0;
    // The UID and the pointer name the same faction and have to change together, before the owners
    // are calculated again.
    s->LegitOwnerUID = CurrentFaction->GetUID();
    s->LegitOwner = CurrentFaction;
    Owner->RegionCmns->CalcLegitOwners();
    return 0;
}

// ---------------------------------------------------------------------------
// Region lists

int32_t TScriptEngine::AddNationalRegions(const plat::TStringList& params) {
    // The fields follow the order of TClaimList: keyword, list, whether to add, success text. The
    // keyword also heads the error messages.
    return claimRegionList(
        *this, params,
        {"AddNationalRegions", &TFaction::FixedNationalRegions, true, "National region added"});
}

// Removing a region that is not in the list returns 0 and reports nothing.
int32_t TScriptEngine::RemNationalRegions(const plat::TStringList& params) {
    return claimRegionList(
        *this, params,
        {"RemNationalRegions", &TFaction::FixedNationalRegions, false, "National region removed"});
}

int32_t TScriptEngine::AddClaimedRegions(const plat::TStringList& params) {
    return claimRegionList(
        *this, params,
        {"AddClaimedRegions", &TFaction::FixedClaimedRegions, true, "Claimed region added"});
}

int32_t TScriptEngine::RemClaimedRegions(const plat::TStringList& params) {
    return claimRegionList(
        *this, params,
        {"RemClaimedRegions", &TFaction::FixedClaimedRegions, false, "Claimed region removed"});
}

int32_t TScriptEngine::AddDeJureRegions(const plat::TStringList& params) {
    return claimRegionList(
        *this, params,
        {"AddDeJureRegions", &TFaction::DeJureRegions, true, "De Jure region added"});
}

int32_t TScriptEngine::RemDeJureRegions(const plat::TStringList& params) {
    return claimRegionList(
        *this, params,
        {"RemDeJureRegions", &TFaction::DeJureRegions, false, "De Jure region removed"});
}

// ---------------------------------------------------------------------------
// Resource sites

int32_t TScriptEngine::ChgResSites(const plat::TStringList& params) {
    // The false refuses a lone value: here each merchandise needs its change beside it.
    if (const int32_t errors =
            claimSiteChecks(*this, params, "ChgResSites", "[;<Res_SiteAlias|Value>] ..", false))
        return errors;
    if (const int32_t errors = claimCheckMerchandises(*this, "ChgResSites", params)) return errors;
    const TRegion* r = SelectedRegion();
    TRegionCmn* s = RegionState(*this, r);
    if (!s) return 0;
    ForEachPair(params, [&](const std::string& key, const std::string& value) {
        const int32_t m = IntOr(key), v = IntOr(value);
        // The value is a change, not a new total, and pairs are applied in order. A merchandise
        // named twice adds up: from 1 site, changes of 2 and 3 give 3, then 6.
        claimChangeCount(s->ResourceSites, m, v);
        Report({"ChgResSites", ScriptRegionName(r), "Resource Site", MerchandiseName(m),
                "changed by:", v});
    });
    return 0;
}

int32_t TScriptEngine::DiscoverResSites(const plat::TStringList& params) {
    if (const int32_t errors =
            claimSiteChecks(*this, params, "DiscoverResSites",
                            "[;<Res_SiteAlias|Value>] .. OR DiscoverResSites = -999/999", true))
        return errors;
    const TRegion* r = SelectedRegion();
    // The single value is handled before the merchandise check, which would take it for part of a
    // pair.
    if (params.Count() == 1) {
        TRegionCmn* s = RegionState(*this, r);
        if (!s) return 0;
        // Only -999 makes the sites unknown. Any other single value, 999 or not, takes the else
        // branch and makes the present sites known.
        if (IntOr(params[0]) == -999) {
            s->DiscoveredSites.Clear();
            Report({"DiscoverResSites", ScriptRegionName(r), "All Resources Sites unknown."});
        } else {
            s->DiscoveredSites.CopyFrom(s->ResourceSites, true);
            Report({"DiscoverResSites", ScriptRegionName(r),
                    "All Resources Sites defined so far known."});
        }
        return 0;
    }
    if (const int32_t errors = claimCheckMerchandises(*this, "DiscoverResSites", params))
        return errors;
    TRegionCmn* s = RegionState(*this, r);
    if (!s) return 0;
    ForEachPair(params, [&](const std::string& key, const std::string& value) {
        const int32_t m = IntOr(key), v = IntOr(value);
        // The change is applied first and the total cut down after. With 3 sites and 2 known, a
        // change of 4 gives 6, which is then set back to 3.
        claimChangeCount(s->DiscoveredSites, m, v);
        // Known sites never exceed the sites.
        const int32_t sites = s->ResourceSites.GetValue(m);
        if (sites < s->DiscoveredSites.GetValue(m))
            s->DiscoveredSites.SetValue(m, sites, false, true);
        // The number reported is the change asked for, even when the cap has reduced its effect.
        Report({"DiscoverResSites", ScriptRegionName(r), "# of known Resource Site",
                MerchandiseName(m), "changed by:", v});
    });
    return 0;
}
