// Relationships, foreign entry, capitals and the promote flag; the global
// supply modifiers and the faction's modifier sets.
#include <climits>

#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "scripts/actions/UScriptExactTag.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using namespace scriptact;
using P = plat::TStringList;

namespace {

// Carries out script commands on the selected faction, the selected unit's leader or the game-wide
// supply modifiers. Each command checks its parameters and selection first, returns the sum of its
// Fail results, and logs the outcome through Report. Conditions that are only warnings are logged
// and return 0. Commands taking lists of pairs walk them with ForEachPair, and those that must not
// be half applied check the whole list in a first pass.
std::string regionNameOf(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

// Call it after the change, since it reads the relationship back from the selected faction. It
// needs CurrentFaction to be set.
void reportChange(TScriptEngine& e, TFaction& other, bool asOwner) {
    TLogValues v{"Change Faction Relationships:", e.CurrentFaction->GetName(), "<>",
                 other.GetName()};
    if (asOwner) v.push_back("region owner");
    v.push_back(e.CurrentFaction->GetRelationship(&other, false));
    e.Report(v);
}

}  // namespace

// Has three forms, tried in this order: the owner of the selected region, all factions, then pairs
// of tag and change. RGNOWNER therefore wins when ALL is given too. "ALL;-10" lowers the standing
// toward the factions visited by 10, and adding NOTALLY spares military allies.
int32_t TScriptEngine::ChgFacRelationships(const P& params) {
    if (params.Count() < 1)
        return Fail(*this, {"=> ChangeFactionRelationships: Syntax is ChgFacRelationships = "
                            "[;<FactionTag*|Value>] .. [;NOTALLY] "});
    if (!CurrentFaction) return Fail(*this, {"=> ChgFacRelationships: No faction selected"});
    const bool notAlly = HasOption("NOTALLY", params);
    const bool all = HasOption("ALL", params);
    const bool regionOwner = HasOption("RGNOWNER", params);
    if (regionOwner && !SelectedRegion())
        return Fail(*this, {"=> ChgFacRelationships: No region selected and asked to check for "
                            "an owner"});
    // These forms read their change from the second parameter: a line
    // without one would change nothing the writer can see.
    if ((all || regionOwner) && params.Count() < 2)
        return Fail(*this, {"=> ChgFacRelationships: the ALL and RGNOWNER forms need a change as "
                            "second parameter"});
    TFaction& self = *CurrentFaction;
    if (regionOwner) {
        const int32_t change = IntOr(params[1]);
        // A region may have no owner, or there may be no region states to ask; the command then
        // ends with 0 and no log line. NOTALLY is not looked at in this form.
        TFaction* owner =
            Owner && Owner->RegionCmns ? Owner->RegionCmns->GetOwner(SelectedRegionUID()) : nullptr;
        if (owner) {
            self.AlterRelationshipWithFaction(owner, change, true);
            reportChange(*this, *owner, true);
        }
        return 0;
    }
    // Shared by the ALL and the pair forms, so NOTALLY works the same in both. The faction itself
    // is exempt from the ally test, so NOTALLY does not filter it out.
    auto changeToward = [&](TFaction& other, int32_t change) {
        if (notAlly && &other != &self && self.IsMilitaryAlly(&other, false)) return;
        self.AlterRelationshipWithFaction(&other, change, true);
        reportChange(*this, other, false);
    };
    if (all) {
        const int32_t change = IntOr(params[1]);
        ForEachFaction(*this, [&](TFaction& f) { changeToward(f, change); });
        return 0;
    }
    // A tag without a matching faction is passed over without a message, which also lets option
    // words in the list go by unless they match a tag.
    ForEachPair(params, [&](const std::string& tag, const std::string& value) {
        if (TFaction* other = FactionByExactTag(*this, tag)) changeToward(*other, IntOr(value));
    });
    return 0;
}

// Sets relationships by tag where ChgFacRelationships alters them by an amount. An odd number of
// parameters is refused before any pair is applied.
int32_t TScriptEngine::SetFacRelationships(const P& params) {
    int32_t errors = 0;
    if (params.Count() == 0)
        errors += Fail(*this, {"=> SetFactionRelationships: Syntax is SetFacRelationships = "
                               "[;<FactionTag|Value>] .."});
    else if (params.Count() % 2 != 0)
        errors += Fail(*this, {"=> SetFactionRelationships, Specify a list of paired values: "
                               "FactionTag | Value"});
    if (!CurrentFaction) errors += Fail(*this, {"=> SetFacRelationships: No faction selected"});
    if (errors > 0) return errors;
    TFaction& self = *CurrentFaction;
    ForEachPair(params, [&](const std::string& tag, const std::string& value) {
        // An unknown tag costs only its own pair: it is logged as a warning, the other pairs are
        // still applied, and the command returns 0.
        if (!FactionByExactTag(*this, tag)) {
            Report({"[Warning] Set Faction Relationships:", self.GetName(), tag,
                    "unknown target faction"});
            return;
        }
        self.AlterRelationship(tag, IntOr(value), false);
        Report({"Set Faction Relationships:", self.GetName(), tag,
                self.GetRelationshipByTag(tag, false)});
    });
    return 0;
}

int32_t TScriptEngine::ChangeForeignEntry(const P& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> ChangeForeignEntry , Syntax is ChangeForeignEntry = Value"});
    if (!CurrentFaction) return Fail(*this, {"=> ChangeForeignEntry: No faction selected"});
    // The kind decides whose value changes. 0 refuses the command, 2 passes the change on to an
    // enemy, and other kinds change the selected faction itself.
    const int32_t kind = CurrentFaction->GetForeignEntryKind();
    if (kind == 0)
        return Fail(*this, {"=> ChangeForeignEntry: You can only change the Foreign Entry of a "
                            "faction using Foreign Entry."});
    TFaction* target = CurrentFaction;
    int32_t change = IntOr(params[0]);
    if (kind == 2) {
        target = CurrentFaction->FindStrongestEnemy(-1);
        // The enemy must be of kind 1, since its own foreign entry takes the change. Finding none
        // is a warning and not an error.
        if (!target || target->GetForeignEntryKind() != 1) {
            Report(
                {"[WARNING] ChangeForeignEntry: The faction don't have an enemy with allowed "
                 "Foreign Entry, ignored."});
            return 0;
        }
        // What helps one side counts against the other, so a change of 5 becomes -5 on the enemy.
        // INT_MIN has no positive counterpart in 32 bits and is turned into INT_MAX to avoid
        // overflow.
        change = change == INT_MIN ? INT_MAX : -change;
    }
    // The sum stops at the integer limits instead of overflowing, which matters after the step
    // above has produced INT_MAX.
    target->SetForeignEntry(SaturatingAdd(target->GetForeignEntry(), change));
    Report({"Foreign Entry for ", target->GetName(), " = ", target->GetForeignEntry()});
    return 0;
}

// Replaces the whole list of capitals. An empty line has an even count of 0 and passes the checks,
// so it clears the list.
int32_t TScriptEngine::SetCapitals(const P& params) {
    if (!CurrentFaction) return Fail(*this, {"=> SetCapitals: No faction selected"});
    if (params.Count() % 2 != 0)
        return Fail(*this, {"=> SetCapitals: Need to give pairs of Region UID & coefficient."});
    // Every pair is checked before the list changes, so a bad region leaves
    // the capitals as they were.
    for (int32_t i = 0; i + 1 < params.Count(); i += 2) {
        const int32_t uid = IntOr(params[i]);
        if (uid < 0 || uid >= TMap::RegionCount())
            return Fail(*this, {"=> SetCapitals: The Region UID is not valid."});
    }
    TFaction& f = *CurrentFaction;
    f.Capitals.Clear();
    const int32_t maxNb = f.GetMaxCapitalNb();
    ForEachPair(params, [&](const std::string& region, const std::string& value) {
        const int32_t uid = IntOr(region);
        const int32_t coeff = IntOr(value);
        // A maximum of 0 means nothing is stored, so the list stays empty after the clearing
        // above.
        if (maxNb != 0) {
            // With a maximum of one, a later positive coefficient replaces what came before:
            // "10;50;20;80" leaves only region 20 with 80. Larger maximums are not enforced here;
            // the pairs are simply added.
            if (maxNb == 1 && coeff > 0) f.Capitals.Clear();
            f.Capitals.SetValue(uid, coeff, false, true);
        }
        if (coeff != 0)
            Report({"SetCapitals:", f.GetName(), regionNameOf(uid),
                    "is a capital region with coefficient set to:", coeff});
    });
    return 0;
}

// A missing unit is tested first and is only a warning, so a wrong parameter count goes unnoticed
// when no unit is selected. Only that wrong count is returned as an error.
int32_t TScriptEngine::SetPromFlag(const P& params) {
    if (!CurrentUnit) {
        Report({"[Warning] SetPromoteFlag: No unit selected"});
        return 0;
    }
    if (params.Count() != 1) return Fail(*this, {"=> SetPromoteFlag: Need 1 or 0 as value."});
    TSubUnit* leader = CurrentUnit->GetLeader();
    if (!leader) {
        Report({"[Warning] SetPromoteFlag: No leader in selected unit."});
        return 0;
    }
    leader->Promotable = IntOr(params[0]);
    Report({"SetPromoteFlag:", leader->GetName(), "in unit", CurrentUnit->GetName(),
            "has the promote flag set to", leader->Promotable == 1 ? "True" : "False"});
    return 0;
}

// Both percentages are replaced together, so a script that wants to change one must repeat the
// other. They belong to the game and need no selected faction.
int32_t TScriptEngine::SetSupplyMod(const P& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> SetSupplyMod command: Syntax is: SetSupplyMod = <Supply Production "
                            "Modifier in per cent>;<Supply Consumption Modifier in per cent>"});
    if (Owner) {
        Owner->GlobSupplyProdMod = IntOr(params[0]);
        Owner->GlobSupplyConsMod = IntOr(params[1]);
    }
    Report({"SetSupplyMod: Global supply production changed to", params[0],
            "%, Global supply consumption changed to", params[1], "%"});
    return 0;
}

int32_t TScriptEngine::AddFacModifiers(const P& params) {
    if (!CurrentFaction) return Fail(*this, {"=> AddFacModifiers command, no faction selected"});
    // A set that does not exist would be listed and then applied as the
    // first one: the whole line is refused before anything is added.
    const TFactionMods* sets = GameDB().FactionMods.get();
    int32_t errors = 0;
    for (int32_t i = 0; i < params.Count(); ++i) {
        const int32_t uid = IntOr(params[i]);
        // Without any modifier sets loaded every UID fails. Each unknown UID gets its own message,
        // so the writer sees all of them in one run.
        if (!sets || !sets->At(uid))
            errors +=
                Fail(*this, {"=> AddFacModifiers command, no faction modifier set of UID", uid});
    }
    if (errors > 0) return errors;
    TFaction& f = *CurrentFaction;
    for (int32_t i = 0; i < params.Count(); ++i) {
        const int32_t uid = IntOr(params[i]);
        // Reached only when every UID of the line exists. The count in the log is read after each
        // addition, so it shows the list growing.
        f.AddFacModifier(uid, true);
        Report({"AddFacModifiers, list for Faction", f.GetName(), "adding FM of UID", uid,
                f.GetFacModifierCount(), "modifier(s)"});
    }
    return 0;
}

int32_t TScriptEngine::RemFacModifiers(const P& params) {
    if (!CurrentFaction) return Fail(*this, {"=> RemFacModifiers command, no faction selected"});
    TFaction& f = *CurrentFaction;
    // UIDs are not checked against the database as they are in AddFacModifiers. One line after the
    // loop reports how many modifiers remain.
    for (int32_t i = 0; i < params.Count(); ++i) f.RemFacModifier(IntOr(params[i]), true);
    Report(
        {"RemFacModifiers, list for Faction", f.GetName(), f.GetFacModifierCount(), "modifier(s)"});
    return 0;
}

int32_t TScriptEngine::CreateCrisis(const P&) {
    return 0;
}

int32_t TScriptEngine::EnableDiploItem(const P&) {
    return 0;
}
