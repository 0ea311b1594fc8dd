// Conditions weighing the selected faction against the others: its
// relationship with one faction, the power ratio around the selected region
// or inside an area, and a chance that depends on war, peace and threat.
//
// The power ratio sums every unit of every group in the listed regions;
// events test it over and over on the same regions within one run, so the
// shares of each (region, model type) are gathered once per run and kept
// in the engine's run cache.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/Text.h"
#include "scripts/UScriptCondShared.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

using TPowerShare = TScriptEngine::TCondRunCache::TPowerShare;

// Sums that stay far from the 64-bit bounds; the callers saturate them to
// 32 bits at the end.
int64_t powerAdd(int64_t sum, int64_t term) {
    constexpr int64_t bound = int64_t{1} << 62;
    return std::clamp(sum + std::clamp(term, -bound, bound), -bound, bound);
}

// The shares of the factions standing in the region with units of the
// model type; none for a blocked region.
std::vector<TPowerShare> gatherShares(const TScriptEngine& e, int32_t regionUID,
                                      int32_t modelType) {
    std::vector<TPowerShare> shares;
    const TRegionCmns* table = e.Owner ? e.Owner->RegionCmns.get() : nullptr;
    const TRegionCmn* r = table ? table->Get(regionUID) : nullptr;
    if (!r || r->BlockState != 0) return shares;
    for (int32_t k = 0; k < r->Groups.Count(); ++k) {
        TGroup* g = r->Groups.Get(k);
        const TFaction* owner = g ? g->GetFaction() : nullptr;
        if (!owner) continue;
        TPowerShare* share = nullptr;
        for (TPowerShare& s : shares)
            if (s.FactionUID == owner->GetUID()) share = &s;
        if (!share) {
            shares.emplace_back();
            share = &shares.back();
            share->FactionUID = owner->GetUID();
        }
        // The stack's facts, which each element would otherwise work out
        // for itself (twice) in its power: taken once for the stack, the
        // same facts.
        std::optional<TStackCohesionFacts> facts;
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            if (!unit || unit->GetModelType() != modelType) continue;
            if (!facts) facts = TSubUnit::StackCohesionFacts(*g);
            const auto power = static_cast<int64_t>(unit->CalcPower(&*facts));
            const int32_t fixing = std::abs(unit->Fixing);
            if (fixing == 0)
                share->Plain = powerAdd(share->Plain, power);
            else if (fixing <= 4)
                share->NonPerm.push_back(Saturate32(power));
            else
                share->Perm.push_back(Saturate32(power));
        }
    }
    return shares;
}

// The shares of the region for the model type, gathered once per run.
const std::vector<TPowerShare>& sharesOf(TScriptEngine& e, int32_t regionUID, int32_t modelType) {
    auto& power = e.CondCache().Power;
    const int64_t key = int64_t{regionUID} * 4 + modelType;
    auto it = power.find(key);
    if (it == power.end()) it = power.emplace(key, gatherShares(e, regionUID, modelType)).first;
    return it->second;
}

// The power of each faction standing in the regions, summed once for every
// faction that asks about them (the key names the list as the ratio's key
// does, without the faction).
const TScriptEngine::TCondRunCache::TFactionPowers& factionPowers(
    TScriptEngine& e, const std::array<int32_t, 5>& key, const TIntList& regions, int32_t modelType,
    int32_t percNoPerm, int32_t percPerm) {
    auto [it, fresh] = e.CondCache().FactionPowers.try_emplace(key);
    auto& sums = it->second;
    if (!fresh) return sums;
    constexpr int64_t bound = int64_t{1} << 62;
    int64_t magnitude = 0;
    for (int32_t i = 0; i < regions.Count() && sums.Exact; ++i)
        for (const TPowerShare& s : sharesOf(e, regions.Items(i), modelType)) {
            const int64_t power = scriptcond::SharePower(s, percNoPerm, percPerm);
            // Every partial sum stays below the magnitude of all terms.
            magnitude += std::min(bound, power < 0 ? -power : power);
            if (magnitude >= bound / 2) {
                sums.Exact = false;
                break;
            }
            auto f = std::find_if(sums.ByFaction.begin(), sums.ByFaction.end(),
                                  [&](const auto& p) { return p.first == s.FactionUID; });
            if (f == sums.ByFaction.end())
                sums.ByFaction.emplace_back(s.FactionUID, power);
            else
                f->second += power;
        }
    if (!sums.Exact) sums.ByFaction.clear();
    return sums;
}

// The faction's power ratio over the regions: from the factions' summed
// powers while those are exact, else share by share.
int32_t measureRatio(TScriptEngine& e, const std::array<int32_t, 5>& key, const TIntList& regions,
                     const TFaction& faction, int32_t modelType, int32_t percNoPerm,
                     int32_t percPerm) {
    const auto& sums = factionPowers(e, key, regions, modelType, percNoPerm, percPerm);
    if (!sums.Exact) return e.PowerRatio(regions, faction, modelType, percNoPerm, percPerm);
    int64_t own = 0, friendly = 0, hostile = 0;
    for (const auto& [uid, power] : sums.ByFaction) {
        const auto [isFriend, isEnemy] = e.RelationOf(faction, uid);
        if (uid == faction.GetUID()) own += power;
        if (isFriend) friendly += power;
        if (isEnemy) hostile += power;
    }
    return scriptcond::PowerRatioOf(own, friendly, hostile);
}

// The ratio kept for the run under the key; INT32_MIN until measured.
int32_t& measuredRatio(TScriptEngine& e, const std::array<int32_t, 6>& key) {
    return e.CondCache().Ratios.try_emplace(key, INT32_MIN).first->second;
}

// The regions within the depth of the region (itself first), the depth
// already capped at "sysRegMaxListDepth"; kept for the run.
const TIntList& regionsAround(TScriptEngine& e, int32_t regionUID, int32_t depth) {
    TIntList& list = e.CondCache().RegionLists[{regionUID, depth}];
    if (list.Empty()) RegionDefs().GetRegionsList(regionUID, list, depth, true, nullptr);
    return list;
}

// The kind word of the power-ratio keywords: its model type, or -1.
int32_t modelTypeOfKind(const std::string& kind) {
    if (kind == "LAND") return 0;
    if (kind == "NAV") return 2;
    return -1;
}

}  // namespace

int64_t scriptcond::SharePower(const TPowerShare& s, int32_t percNoPerm, int32_t percPerm) {
    int64_t sum = s.Plain;
    for (const int32_t p : s.NonPerm) sum = powerAdd(sum, int64_t{p} * percNoPerm / 100);
    for (const int32_t p : s.Perm) sum = powerAdd(sum, int64_t{p} * percPerm / 100);
    return sum;
}

int32_t scriptcond::PowerRatioOf(int64_t own, int64_t friendly, int64_t hostile) {
    const int64_t own32 = Saturate32(own), friendly32 = Saturate32(friendly);
    const int64_t combined = own32 + (friendly32 - own32) / 2;
    // No hostile power at all weighs as one point of it: a ratio, never a
    // division by zero.
    const int64_t against = std::max<int64_t>(1, Saturate32(hostile));
    return RoundHalfEven(combined * 100, against);
}

TScriptEngine::TCondRunCache& TScriptEngine::CondCache() {
    if (!CondRunCache) CondRunCache = std::make_shared<TCondRunCache>();
    return *CondRunCache;
}

namespace {

// How far an Actions-block keyword reaches into what the measuring
// conditions keep. A keyword listed nowhere may change anything.
enum class TCondReach : uint8_t { Everything, Economy, Nothing };

// Keywords that touch no unit, group, region block, relation, structure,
// production or rule: selections and stored references, messages, event
// counters, a game actor's option count, display texts, and the measuring
// keywords themselves. Most events that fire end in these, and keeping the
// measures across them is what keeps a long event file cheap. The names
// are space-separated, with a space at each end.
constexpr std::string_view kReachNothing =
    " Actions EvalStrucProduction EvalStrucCount SelectRegion SelectRegInArea "
    " SelRegFromArea AddToRegList AddToRegListFromAreas PickFromRegList SelectGroup "
    " SelMostNumGroup SelectUnit SelUnqUnit SelectUnqUnit SelUnqSubUnit "
    " SelUnitsInArea SelectSubUnits SelectSubUnit StoreFactionRef RestoreFactionRef "
    " StoreRegionRef RestoreRegionRef GenMsg GenTextMsg GenMCEvent PopUpText "
    " PopUpAdvText ChgEvtOccurs SetEvtOccurs ChgOption ChangeOption "
    " SetFacDisplayNames SetFacDisplayFrcNames SetFacDisplayColors LockShortcut "
    " AlterComponent SetModelImage ";

// Keywords that change population, stocks, pools or structures but no
// force, block or relation: the power sums stay, the collected production
// and the structure counts go.
constexpr std::string_view kReachEconomy =
    " SetPopTotalRaw PopMilitancyPerc ChgPopMilitancy ChgPopMilitancyEx "
    " PopContentPerc ChgPopContent ChgPopContentmentEx ChgPopContentEx "
    " ConvertSocClass ChgPopDataByEthnic ChgPopDataByReligion SetAristosPercRaw "
    " ChgPopAristos SetUpperPercRaw ChgPopUpper SetMiddlePercRaw ChgPopMiddle "
    " SetWorkersPercRaw ChgPopWorkers SetPeasantsPercRaw ChgPopPeasants "
    " SetServilesPercRaw ChgPopServiles PopEducationPerc ChgPopEducation "
    " ChgPopEducationEx ChgPopulation ChgPopReligions ChgPopEthnics ChangeMoneyPool "
    " ChgMoneyPool ChangeResStock ChangeAssetsProd ChangeIntrProd ChangeRailPool "
    " ChangeRiverPool ChangeConscriptPool ChangeWSUPool ChangeActorPool SetActorPool "
    " ChangeStrucPool ChangePriceInc ChangeStrucType ChangeStrucLevel "
    " RemoveStructure MoveStruc SetStructureCustomNames ";

TCondReach reachOf(const TKeywordRow& row) {
    const std::vector<TKeywordRow>& rows = KeywordRows();
    // Per row of the table, worked out once.
    static const std::vector<TCondReach> byRow = [&rows] {
        std::vector<TCondReach> reach(rows.size(), TCondReach::Everything);
        auto listed = [](std::string_view names, const char* name) {
            return names.find(" " + std::string(name) + " ") != std::string_view::npos;
        };
        for (size_t i = 0; i < rows.size(); ++i) {
            if (listed(kReachNothing, rows[i].Name))
                reach[i] = TCondReach::Nothing;
            else if (listed(kReachEconomy, rows[i].Name))
                reach[i] = TCondReach::Economy;
        }
        return reach;
    }();
    const std::less<const TKeywordRow*> before;
    if (before(&row, rows.data()) || !before(&row, rows.data() + rows.size()))
        return TCondReach::Everything;
    return byRow[static_cast<size_t>(&row - rows.data())];
}

}  // namespace

bool TScriptEngine::MayChangeForces(const TKeywordRow& row) {
    return reachOf(row) == TCondReach::Everything;
}

void TScriptEngine::DropCondCachesFor(const TKeywordRow& row) {
    if (!CondRunCache) return;
    switch (reachOf(row)) {
        case TCondReach::Nothing:
            return;
        case TCondReach::Economy:
            CondRunCache->ProductionCollected.clear();
            CondRunCache->StrucCounts.clear();
            CondRunCache->StrucRegionsBuilt = false;
            CondRunCache->StrucRegions.clear();
            return;
        case TCondReach::Everything:
            DropCondCaches();
            return;
    }
}

std::pair<bool, bool> TScriptEngine::RelationOf(const TFaction& faction, int32_t otherUID) {
    const int64_t key = (int64_t{faction.GetUID()} << 32) | static_cast<uint32_t>(otherUID);
    auto& relations = CondCache().Relations;
    auto it = relations.find(key);
    if (it == relations.end())
        it = relations
                 .emplace(key, std::pair{faction.IsFriendByUID(otherUID),
                                         faction.IsEnemyByUID(otherUID)})
                 .first;
    return it->second;
}

int32_t TScriptEngine::PowerRatio(const TIntList& regions, const TFaction& faction,
                                  int32_t modelType, int32_t percNoPerm, int32_t percPerm) {
    int64_t own = 0, friendly = 0, hostile = 0;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        for (const TPowerShare& s : sharesOf(*this, regions.Items(i), modelType)) {
            const auto [isFriend, isEnemy] = RelationOf(faction, s.FactionUID);
            const int64_t power = scriptcond::SharePower(s, percNoPerm, percPerm);
            if (s.FactionUID == faction.GetUID()) own = powerAdd(own, power);
            if (isFriend) friendly = powerAdd(friendly, power);
            if (isEnemy) hostile = powerAdd(hostile, power);
        }
    }
    return scriptcond::PowerRatioOf(own, friendly, hostile);
}

int32_t TScriptEngine::EvalFacRelationships(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3) {
        Report(
            {"=> Evaluate Faction Relationships command, syntax is: EvalFacRelationships = "
             "<Faction_tag> ; <Operator (one of: < <= = >= >) >; <Value>"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> EvalFacRelationships: No faction selected"});
        ++errors;
    }
    TFaction* other = nullptr;
    if (params.Count() >= 1) {
        other = FactionByTag(params[0]);
        if (other) {
            Report({"EvalFacRelationships: Evaluating versus", other->GetName()});
        } else {
            Report({"EvalFacRelationships: Faction not found", params[0]});
            ++errors;
        }
    }
    if (errors > 0) return errors;
    const int32_t model = CurrentFaction->GetRelationship(other, true);
    const int32_t value = condkit::IntOf(params[2], 0);
    OperatorTest(params[1], model, value, TDiceRule::None);
    Report({"EvalFacRelationships:", CurrentFaction->GetName(),
            "relationships with:", other->GetName(), "is", model, "Evaluating", model, params[1],
            value, ":", scriptcond::ResultWord(*this)});
    return 0;
}

int32_t TScriptEngine::CheckPowerRatio(const plat::TStringList& params) {
    const int32_t n = params.Count();
    int32_t errors =
        checkCountAndFaction(n == 5 || n == 6,
                             "=> Wrong nnmber of parameters, syntax is CheckPowerRatio = "
                             "Kind|Range|Ratio|Operator|FixedPercNoPerm|<>FixedPercPerm>",
                             "=> CheckPowerRatio: No faction selected");
    if (!SelectedRegion()) {
        Report({"=> CheckPowerRatio: No region selected"});
        ++errors;
    }
    if (n < 5) return errors;
    const std::string kind = plat::asciiUpper(params[0]);
    const int32_t range = condkit::IntOf(params[1], 0);
    const int32_t ratio = condkit::IntOf(params[2], 0);
    const std::string& op = params[3];
    const int32_t percNoPerm = condkit::IntOf(params[4], 0);
    const int32_t percPerm = n >= 6 ? condkit::IntOf(params[5], 0) : percNoPerm;
    const int32_t modelType = modelTypeOfKind(kind);
    if (modelType < 0) {
        Report({"=> CheckPowerRatio: Unknown kind specified", kind});
        ++errors;
    }
    if (errors > 0) return errors;
    const TRegion* region = SelectedRegion();
    const int32_t depth = std::max(0, std::min(range, Settings().sysRegMaxListDepth));
    int32_t& model = measuredRatio(*this, {-2 - region->UID, depth, CurrentFaction->GetUID(),
                                           modelType, percNoPerm, percPerm});
    if (model == INT32_MIN)
        model = measureRatio(*this, {-2 - region->UID, depth, modelType, percNoPerm, percPerm},
                             regionsAround(*this, region->UID, depth), *CurrentFaction, modelType,
                             percNoPerm, percPerm);
    OperatorTest(op, model, ratio, TDiceRule::None);
    Report({"CheckPowerRatio", "Around", region->UID, ScriptRegionName(region), "Dist = ", range,
            "for", CurrentFaction->GetName(), "Test done:", model, op, ratio, ":",
            scriptcond::ResultWord(*this)});
    return 0;
}

int32_t TScriptEngine::EvalAreaPowerRatio(const plat::TStringList& params) {
    const int32_t n = params.Count();
    int32_t errors =
        checkCountAndFaction(n == 5 || n == 6,
                             "=> Wrong number of parameters, syntax is EvalAreaPowerRatio = "
                             "Kind|AreaUID|Ratio|Operator|FixedPercNoPerm|<FixedPercPerm>",
                             "=> EvalAreaPowerRatio: No faction selected");
    if (n < 5) return errors;
    const std::string kind = plat::asciiUpper(params[0]);
    const int32_t areaUID = condkit::IntOf(params[1], -1);
    const TArea* area = Areas().At(areaUID);
    if (!area) {
        Report({"=> EvalAreaPowerRatio: Invalid Area UID", areaUID});
        ++errors;
    }
    if (errors > 0) return errors;
    const int32_t ratio = condkit::IntOf(params[2], 0);
    const std::string& op = params[3];
    const int32_t percNoPerm = condkit::IntOf(params[4], 0);
    const int32_t percPerm = n >= 6 ? condkit::IntOf(params[5], 0) : percNoPerm;
    const int32_t modelType = modelTypeOfKind(kind);
    if (modelType < 0) {
        Report({"=> EvalAreaPowerRatio: Unknown kind specified", kind});
        return 1;
    }
    int32_t& model = measuredRatio(
        *this, {areaUID, 0, CurrentFaction->GetUID(), modelType, percNoPerm, percPerm});
    if (model == INT32_MIN)
        model = measureRatio(*this, {areaUID, 0, modelType, percNoPerm, percPerm}, *area,
                             *CurrentFaction, modelType, percNoPerm, percPerm);
    OperatorTest(op, model, ratio, TDiceRule::None);
    Report({"EvalAreaPowerRatio", "In", areaUID, area->Name, "for", CurrentFaction->GetName(),
            "Test done:", model, op, ratio, ":", scriptcond::ResultWord(*this)});
    return 0;
}

int32_t TScriptEngine::EvalNatThreats(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 4) {
        Report(
            {"=> Wrong number of parameters, syntax is EvalNatThreats = "
             "ChanceOKAtWarThreat|ChanceOKAtWar|ChanceOKAtPeaceThreat|ChanceOKAtPeace"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> EvalNatThreats: No faction selected"});
        ++errors;
    }
    if (!CurrentFaction || params.Count() < 4) return errors;
    const int32_t atWarThreat = condkit::IntOf(params[0], 0), atWar = condkit::IntOf(params[1], 0);
    const int32_t atPeaceThreat = condkit::IntOf(params[2], 0),
                  atPeace = condkit::IntOf(params[3], 0);
    const TFaction& f = *CurrentFaction;
    auto roll = [&](bool state, int32_t chance) {
        // The game's seeded die: a hosted turn repeats its rolls.
        if (state && Dice(100) > chance) ConditionsFlag = 1;
    };
    roll(f.IsAtWarThreatened(), atWarThreat);
    roll(f.IsAtPeaceThreatened(), atPeaceThreat);
    roll(f.IsAtWarNotThreatened(), atWar);
    roll(f.IsAtPeaceNotThreatened(), atPeace);
    return errors;
}
