// Conditions on the selected faction's economy and possessions: the
// production of one merchandise, the number of structures of a description
// in an area or on the map, the capital, the inflation, the kind of the
// selected region's owner, and the script options of the game options.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "platform/Text.h"
#include "scripts/UScriptCondShared.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {}  // namespace

// Measures the selected faction's production of one merchandise and compares it with a value. The
// return value counts mistakes in the script line and says nothing of the outcome: a test that ran
// returns 0 even when its comparison fails.
int32_t TScriptEngine::EvalStrucProduction(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3) {
        Report(
            {"=> Evaluate Structure Production command, syntax is: EvalStrucProduction = "
             "<$merAlias> ; <Operator (one of: < <= = >= >) >; <Value>"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> EvalStrucProduction: No faction selected"});
        ++errors;
    }
    if (errors > 0) return errors;
    const int32_t merc = condkit::IntOf(params[0], -1);
    const TMerchandises* mercs = GameDB().Merchandises.get();
    if (!mercs || !mercs->At(merc)) {
        Report({"=> EvalStrucProduction: Unknown merchandise", merc});
        return 1;
    }
    const std::string& op = params[1];
    const int32_t value = condkit::IntOf(params[2], 0);
    // The production list is rebuilt once per faction and run: nothing
    // that changes it runs between two conditions.
    TFaction& f = *CurrentFaction;
    // The second member of the insert result is true only when this faction's UID was not yet in
    // the set, so later conditions skip the collection. DropCondCachesFor empties the set for
    // keywords that reach the economy; a keyword that changes production must not be listed among
    // those that reach nothing.
    if (CondCache().ProductionCollected.insert(f.GetUID()).second)
        f.CollectProduction(f.Production, -1, false, true);
    const int32_t model = f.GetProductionInArea(merc, -1);
    OperatorTest(op, model, value, TDiceRule::None);
    AddToActiveRegistry("EvalStrucProduction", model);
    Report({"EvalStrucProduction:", f.GetName(), "production of", mercs->At(merc)->Name, "is",
            model, "Evaluating", model, op, value, ":", scriptcond::ResultWord(*this)});
    return 0;
}

// Tests whether GetCapital finds a capital for the selected faction, or with NOT that it finds
// none. An empty parameter list is valid.
int32_t TScriptEngine::EvalHasCapital(const plat::TStringList& params) {
    if (params.Count() >= 2) {
        Report({"=> EvalHasCapital command, syntax is: EvalHasCapital = [NOT]"});
        return 1;
    }
    if (!CurrentFaction) {
        // No faction has no capital to look for: the line makes no test.
        Report({"EvalHasCapital: No faction, this will be an absolute test"});
        return 0;
    }
    const bool negated = !FindParam("NOT", params).empty();
    const bool holds = CurrentFaction->GetCapital(true, true) != nullptr;
    // The test fails when both booleans agree: a capital found (true) with NOT (true), or none
    // found (false) without NOT (false). Otherwise the flag is left alone, so a failure recorded
    // by an earlier condition stays.
    if (holds == negated) ConditionsFlag = 1;
    // The registry gains 1 only while the flag is still 2, so a test that failed just above adds
    // nothing.
    if (ConditionsFlag == 2) AddToActiveRegistry("EvalHasCapital", 1);
    Report({"EvalHasCapital:", CurrentFaction->GetName(),
            negated ? "Has not her capital under control" : "Has her capital under control",
            scriptcond::ResultWord(*this)});
    return 0;
}

int32_t TScriptEngine::EvalInflation(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 2) {
        Report({"=> Evaluate Inflation command, syntax is: EvalInflation = <Operator>;<Value>"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> EvalInflation: No faction selected"});
        ++errors;
    }
    if (errors > 0) return errors;
    const int32_t model = CurrentFaction->GetInflation();
    // A value that is not a number is compared as 0, while the report below prints the raw
    // parameter. No dice rule is passed, so OperatorTest uses its default here, where the
    // production and structure tests pass TDiceRule::None.
    OperatorTest(params[0], model, condkit::IntOf(params[1], 0));
    Report({"EvalInflation:", CurrentFaction->GetName(), "Test done:", model, params[0], params[1],
            ":", scriptcond::ResultWord(*this)});
    return 0;
}

int32_t TScriptEngine::EvalRgnOwnerKind(const plat::TStringList& params) {
    int32_t errors = 0;
    const int32_t n = params.Count();
    if (n < 1 || n > 2) {
        Report(
            {"=> EvalRgnOwnerKind command, syntax is: EvalRgnOwnerKind = <FactionKind> "
             "[;<NOT>]"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> EvalRgnOwnerKind: No faction selected"});
        ++errors;
    }
    if (!SelectedRegion()) {
        Report({"=> EvalRgnOwnerKind: No region selected"});
        ++errors;
    }
    if (errors > 0) return errors;
    const int32_t kind = condkit::IntOf(params[0], 0);
    // Kinds run from 0 to 3; any other number returns one error and leaves ConditionsFlag as it
    // was. A parameter that is not a number reads as 0 and so tests for kind 0.
    if (kind < 0 || kind > 3) return 1;
    const bool negated = n == 2 && plat::asciiUpper(params[1]) == "NOT";
    const TRegion* region = SelectedRegion();
    const TRegionCmns* table = Owner ? Owner->RegionCmns.get() : nullptr;
    // The table, the region's record or its owner may be missing. Each case ends in a null owner,
    // which matches no kind, not even kind 0.
    const TRegionCmn* common = table ? table->Get(region->UID) : nullptr;
    const TFaction* owner = common ? common->Owner : nullptr;
    if (!owner || owner->GetKind() != kind) ConditionsFlag = 1;
    if (negated) ConditionsFlag = ConditionsFlag == 1 ? 2 : 1;
    Report({"EvalRgnOwnerKind:", region->UID, ScriptRegionName(region),
            negated ? "NOT owned by a faction kind of value" : "owned by a faction kind of value",
            kind, scriptcond::ResultWord(*this)});
    return 0;
}

int32_t TScriptEngine::EvalMenuOption(const plat::TStringList& params) {
    if (params.Count() != 2) {
        Report(
            {"=> EvalMenuOption, need to have exactly two parameters: Alias of MenuOption "
             "and 1 or 0"});
        return 1;
    }
    // The fallback -1 marks an unreadable alias, so a literal -1 takes the same error; other
    // negative numbers reach the range check.
    const int32_t option = condkit::IntOf(params[0], -1);
    if (option == -1) {
        Report({"=> EvalMenuOption, Alias seems to be badly parsed", params[0]});
        return 1;
    }
    const TSettings& s = Settings();
    // The smaller of the configured maximum and the list's real length bounds the index. With a
    // maximum of 10 and 6 stored options, known is 6 and options 0 to 5 are accepted; the maximum
    // alone would let option 6 read past the end.
    const int32_t known =
        std::min(s.inoMaxScriptOptions, static_cast<int32_t>(s.ScriptOptions.size()));
    // The settings hold no option beyond their list.
    if (option < 0 || option >= known) {
        Report({"=> EvalMenuOption, no script option of that number (options 0 to", known - 1,
                "):", params[0]});
        return 1;
    }
    const bool wanted = params[1] == "1";
    if (s.ScriptOptions[static_cast<size_t>(option)] != wanted) ConditionsFlag = 1;
    Report({"EvalMenuOption:", "Evaluating if option #", option,
            Localize("strScriptOption" + std::to_string(option)), "should be",
            wanted ? "set" : "not set", scriptcond::ResultWord(*this)});
    return 0;
}

namespace {

// The owner filters of EvalStrucCount's faction value.
enum class TOwnerFilter { All, FriendAndSelf, NotFriend, Enemy };

}  // namespace

// Works in two stages: a tally of matching structures per owner, kept in the run cache, then the
// owner filter applied to that tally. A change to the filters leaves the cache alone, but a new
// search criterion must also enter the cache key.
int32_t TScriptEngine::EvalStrucCount(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 5) {
        Report(
            {"=> EvalStrucCount command, syntax is: EvalStrucCount = AreaUID_or_MAP; "
             "<FactionValue>; <StructureSearchCriteria (one of STRUCKIND, STRUCDEF, "
             "STRUCSUB, STRUCFAM, STRUCATR) value > <Operator> <ValueToCompareWith>"});
        ++errors;
    }
    // The count is checked again because a wrong number of parameters has not returned yet: an
    // empty list must not be indexed, and an unknown area is still reported along with it.
    const bool wholeMap = params.Count() >= 1 && params[0] == "MAP";
    const TArea* area = nullptr;
    if (params.Count() >= 1 && !wholeMap) {
        if (IsNumeric(params[0])) area = Areas().At(StrToIntSafe(params[0], true, -1));
        if (!area) {
            Report(
                {"=> EvalStrucCount: Param0 is not a known Area (check if the alias is "
                 "valid):",
                 params[0]});
            ++errors;
        }
    }
    if (errors > 0) return errors;

    const std::string& factionValue = params[1];
    TOwnerFilter filter = TOwnerFilter::All;
    const bool allFactions = factionValue == "FACALL" || factionValue == "CMN";
    if (allFactions) {
    } else if (factionValue == "FRIENDANDSELF") {
        filter = TOwnerFilter::FriendAndSelf;
    } else if (factionValue == "NOTFRIEND") {
        filter = TOwnerFilter::NotFriend;
    } else if (factionValue == "ENEMY") {
        filter = TOwnerFilter::Enemy;
    } else {
        // The tag selects its faction for the following lines, and with it
        // that faction's own record of the selected region (none when it
        // has none): later actions must not write another faction's record.
        const int32_t regionUID = SelectedRegionUID();
        // The region's UID was read before the switch because the region has to be found again in
        // the new faction's own Regions. If FactionByTag returns null, the region selection is
        // cleared too.
        CurrentFaction = FactionByTag(factionValue);
        SetSelectedRegion(CurrentFaction && regionUID >= 0 ? CurrentFaction->Regions.Find(regionUID)
                                                           : nullptr);
    }
    const TStrucSearch search = ReadStrucSearch(params);
    const std::string& op = params[3];
    const int32_t value = StrToIntSafe(params[4], true, 0);

    const TRegionCmns* table = Owner ? Owner->RegionCmns.get() : nullptr;
    // The matching structures of the regions by owner, counted once per run
    // for each area and search: the owner filter then weighs a few owners.
    TCondRunCache& cache = CondCache();
    // The key leaves out the filter and the selected faction, since the tally holds every owner:
    // an ENEMY line and a NOTFRIEND line with the same area and search share one entry. The whole
    // map takes -1 in place of an area number.
    const TCondRunCache::TStrucKey key{wholeMap ? -1 : StrToIntSafe(params[0], true, -1),
                                       static_cast<int32_t>(search.Key), search.Value,
                                       search.AttributeName};
    auto [entry, fresh] = cache.StrucCounts.try_emplace(key);
    std::vector<std::pair<int32_t, int32_t>>& byOwner = entry->second;
    if (fresh) {
        auto countRegion = [&](int32_t uid) {
            const TRegionCmn* c = table ? table->Get(uid) : nullptr;
            if (!c) return;
            for (const TStructure* st : c->Structures) {
                if (!st || !search.Matches(st->GetDefinition())) continue;
                auto it = std::find_if(byOwner.begin(), byOwner.end(),
                                       [&](const auto& o) { return o.first == st->FactionUID; });
                if (it == byOwner.end())
                    byOwner.emplace_back(st->FactionUID, 1);
                else
                    ++it->second;
            }
        };
        if (wholeMap) {
            // Most regions hold no structure: the run keeps those that do.
            if (!cache.StrucRegionsBuilt) {
                // The flag is separate from the list because a map without structures leaves the
                // list empty, and a test for emptiness would then scan the regions again for each
                // new search.
                cache.StrucRegionsBuilt = true;
                for (int32_t uid = 0; table && uid < RegionDefs().Count(); ++uid)
                    if (const TRegionCmn* c = table->Get(uid); c && !c->Structures.empty())
                        cache.StrucRegions.push_back(uid);
            }
            for (const int32_t uid : cache.StrucRegions) countRegion(uid);
        } else {
            for (int32_t i = 0; i < area->Count(); ++i) countRegion(area->Items(i));
        }
    }
    // An ownerless structure is neither a friend nor an enemy; without a
    // selected faction nobody is. The owner's view of the selected faction
    // is kept for the run.
    const TFaction* self = CurrentFaction;
    auto passes = [&](int32_t ownerUID) {
        if (filter == TOwnerFilter::All) return true;
        const TFaction* owner =
            Owner && Owner->Factions ? Owner->Factions->GetFactionByUID(ownerUID, false) : nullptr;
        // The relation is asked of the structure's owner towards the selected faction, not the
        // reverse. An owner that is not found gives false for both, so NOTFRIEND counts its
        // structures while FRIENDANDSELF and ENEMY do not.
        const auto [friendly, hostile] =
            self && owner ? RelationOf(*owner, self->GetUID()) : std::pair{false, false};
        switch (filter) {
            case TOwnerFilter::FriendAndSelf:
                return friendly;
            case TOwnerFilter::NotFriend:
                return !friendly;
            default:
                return hostile;
        }
    };
    int32_t count = 0;
    for (const auto& [ownerUID, n] : byOwner)
        if (passes(ownerUID)) count = SaturatingAdd(count, n);
    OperatorTest(op, count, value, TDiceRule::None);
    AddToActiveRegistry("EvalStrucCount", count);
    // The area pointer is null for the whole map, so its name is read only in the other branch.
    Report({"EvalStrucCount:",
            allFactions ? std::string("FAC ALL")
                        : (CurrentFaction ? CurrentFaction->GetName() : std::string()),
            "Count of structures in area", wholeMap ? std::string("MAP") : area->Name, "found",
            count, "Evaluating", count, op, value, ":", scriptcond::ResultWord(*this)});
    return 0;
}
