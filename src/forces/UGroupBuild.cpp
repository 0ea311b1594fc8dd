// Building forts and depots with a group's units and the faction's assets;
// the transport and landing states; small tests and counters of a group.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "factions/UFaction.h"
#include "forces/UAbilityScratch.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// Slot types from 50 up are paid from the faction's assets, and those from 0 to 49 are paid in
// units. A negative type marks an unused slot.
constexpr int32_t MoneySlot = 50, ConscriptSlot = 51, WarSupplySlot = 52;

bool slotTakesUnits(int32_t type) {
    return type >= 0 && type < MoneySlot;
}

// A definition whose slots are all negative has no price. It must be left out explicitly, because
// the price check would find nothing unmet and list it.
bool hasBuildSlot(const TStrucDef& def) {
    return std::any_of(def.ModelType.begin(), def.ModelType.end(),
                       [](int32_t t) { return t >= 0; });
}

// A unit matching a unit slot's type: the sub-type, or for type 5 a first
// element of the HQ families.
bool unitMatchesSlot(TUnit& u, int32_t type) {
    if (type == 5) {
        // An empty unit gets family -1 and so never matches type 5.
        const TSubUnit* first = u.Get(0);
        const int32_t family = first ? first->GetFamily() : -1;
        return family == 72 || family == 95;
    }
    return u.GetSubType() == type;
}

// Types other than 50 and 51 read the war supply, and spendAsset maps them the same way, so the
// amount tested is the amount reduced.
int32_t assetOf(const TFaction& f, int32_t type) {
    switch (type) {
        case MoneySlot:
            return f.GetMoney();
        case ConscriptSlot:
            return f.GetConscripts();
        default:
            return f.GetWSU();
    }
}

void spendAsset(TFaction& f, int32_t type, int32_t amount) {
    switch (type) {
        case MoneySlot:
            f.SetMoney(f.GetMoney() - amount);
            break;
        case ConscriptSlot:
            f.SetConscripts(f.GetConscripts() - amount);
            break;
        default:
            f.SetWSU(f.GetWSU() - amount);
            break;
    }
}

std::string buildRegionName(int32_t region) {
    const TRegionDef* def = RegionDefs().Get(region);
    return def ? def->Name : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// Building

int32_t TGroup::GetBuildableStrucList(std::vector<const TStrucDef*>& list) {
    // Fills the list in definition order with every structure whose used slots are all met; the
    // return value is 0 in any case. Slots are judged one by one, so a unit may count for two of
    // them here, whereas BuildStructure takes it for one slot at most.
    list.clear();
    TFaction* faction = GetFaction();
    for (int32_t d = 0; d < StrucDefs().Count(); ++d) {
        const TStrucDef* def = StrucDefs().At(d);
        if (!def || !hasBuildSlot(*def)) continue;
        bool met = true;
        for (int32_t s = 0; s < StrucUnitEltCount && met; ++s) {
            const int32_t type = def->ModelType[s];
            const int32_t amount = def->UnitCost[s];
            if (type < 0) continue;
            if (type >= MoneySlot) {
                // A stack without a faction has no assets, so it fails on the first asset slot.
                met = faction && assetOf(*faction, type) >= amount;
                continue;
            }
            // The sum counts from the first qualifying unit on: a slot of
            // amount 0 still needs one such unit.
            bool reached = false;
            int32_t sum = 0;
            for (const auto& u : units_) {
                // Empty, led, building or badly damaged units cannot pay; 50 percent of hits is
                // the least that counts.
                if (u->Count() == 0 || !unitMatchesSlot(*u, type) || u->IsBuilding() ||
                    u->GetHitsPercent() <= 49 || u->HasLeader())
                    continue;
                // Elements are counted, not units: for an amount of 4, units of 2 and 3 elements
                // give 2, then 5, and the slot is met.
                sum += u->Count();
                if (sum >= amount) {
                    reached = true;
                    break;
                }
            }
            met = reached;
        }
        if (met) list.push_back(def);
    }
    return 0;
}

bool TGroup::CanPayStruc(int32_t order) {
    const TStrucDef* def = StrucDefs().GetSpecOpStruc(order);
    if (!def) {
        AddToLog({"TGroup.CanPayStruc", "The special operation", order, "is not handled"}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    std::vector<const TStrucDef*> list;
    GetBuildableStrucList(list);
    // The pointers compare equal because the list holds the very definitions of the table, not
    // copies.
    return std::find(list.begin(), list.end(), def) != list.end();
}

// Payment is tested before the region. With the price met, an existing structure of this kind
// turns the question into one of raising its level, and otherwise the faction decides whether a
// new one may be placed.
bool TGroup::CanBuildStruc(int32_t order, bool report) {
    int step = 0;
    return Guarded(
        "TGroup.CanBuildStruc", step, false,
        [&]() {
            TFaction* faction = GetFaction();
            // While the faction is loading the answer is yes without a check, so neither the units
            // nor the region need to be complete yet.
            if (faction && faction->Loading) return true;
            step = 10;
            // With useRatio false the move ratio is ignored and the plain fixed state alone
            // refuses.
            if (IsFixed(false, 0)) return false;
            step = 20;
            if (CanPayStruc(order)) {
                const TStrucDef* def = StrucDefs().GetSpecOpStruc(order);
                TRegion* record = faction ? faction->Regions.Fetch(StartSubSpace, false) : nullptr;
                // At level 2 of a highest level 3 the work is allowed, at 3 it is refused. The
                // faction's own test below is then not consulted.
                if (const TStructure* s = record ? record->GetStructureByDefUID(def->UID) : nullptr)
                    return s->Level < def->MaxLevel;
                return faction &&
                       faction->CanBuildStruc(StartSubSpace, nullptr, false, true, def) == 0;
            }
            // Just the missing price is reported here; a fixed stack, a full level or a refusal by
            // the faction returns false without this message.
            if (report)
                AddToLog({"Faction", faction ? faction->GetName() : std::string(), "Region",
                          buildRegionName(StartSubSpace), Localize("strNotEnoughAssetStruc")},
                         lsInfo, loNone, HostChannel);
            return false;
        },
        2);
}

// Works in stages so that a refusal costs nothing: check the order, find the definition and
// region, choose the units, check the assets, raise or create the structure, and pay at the very
// end.
bool TGroup::BuildStructure(int32_t order) {
    if (order != soFort && order != soDepot) {
        AddToLog({"TGroup.BuildStructure", "The special operation", order, "is not handled"},
                 lsCritical, loPadFirst, MainChannel);
        return false;
    }
    // The editor skips the price test here and the asset test further down, but the choice of
    // units below still applies to it.
    if (!Settings().EditorMode && !CanPayStruc(order)) return false;
    const TStrucDef* def = StrucDefs().GetSpecOpStruc(order);
    if (!def) {
        AddToLog({"TGroup.BuildStructure",
                  "No related structure found in any of the structures defined"},
                 lsCritical, loPadFirst, MainChannel);
        return false;
    }
    TFaction* faction = GetFaction();
    TRegion* record = faction ? faction->Regions.Fetch(StartSubSpace, true) : nullptr;
    if (!faction || !record) return false;

    // Nothing is spent unless something will be built: an existing structure
    // at its highest level is left alone with the units and assets intact.
    TStructure* existing = record->GetStructureByDefUID(def->UID);
    if (existing && existing->Level >= def->MaxLevel) return false;

    // Choose the units, each at most once across the three slots.
    std::vector<TUnit*> consume;
    // Units are only noted in this pass. They stay in the group until the structure exists, so
    // each return before that leaves the stack unchanged.
    int32_t outstanding = 0;
    for (int32_t s = 0; s < StrucUnitEltCount; ++s) {
        const int32_t type = def->ModelType[s];
        if (!slotTakesUnits(type)) continue;
        int32_t need = def->UnitCost[s];
        outstanding += need;
        for (const auto& u : units_) {
            // Units are taken whole, in stack order, until the need is covered: a need of 2 met by
            // a unit of 3 elements uses up all 3. An amount of 0 takes none.
            if (need <= 0) break;
            if (std::find(consume.begin(), consume.end(), u.get()) != consume.end()) continue;
            // A unit with a leader is never used up, so building cannot cost the stack its
            // commander.
            if (u->Count() == 0 || u->HasLeader() || !unitMatchesSlot(*u, type)) continue;
            if (type == 5 && u->GetHitsPercent() < 50) continue;
            consume.push_back(u.get());
            need -= u->Count();
            outstanding -= u->Count();
        }
    }
    if (outstanding > 0) return false;
    for (int32_t s = 0; s < StrucUnitEltCount; ++s) {
        const int32_t type = def->ModelType[s];
        if (type >= MoneySlot && faction && assetOf(*faction, type) < def->UnitCost[s] &&
            !Settings().EditorMode)
            return false;
    }

    bool built = false;
    if (existing) {
        // An upgrade adds one level per call and pays the full price of the definition again.
        existing->SetLevel(existing->Level + 1);
        built = true;
    } else {
        TStructureStruc rec = InitStructureStruc(def->UID, FactionUID);
        rec.NotStarted = 1;
        if (def->IsFort) {
            const std::string region = buildRegionName(StartSubSpace);
            // The region's name is the fallback. A led stack uses its leader's name instead,
            // provided the faction has no structure named with the definition plus the short name
            // of the leader's model.
            std::string name = def->Name + " " + region;
            if (TSubUnit* leader = GetLeader()) {
                const TModel* m = leader->GetModel();
                const std::string byModel = def->Name + " " + (m ? m->ShortName : std::string());
                if (!faction->Regions.HasStructureNamed(byModel))
                    name = def->Name + " " + leader->GetName();
            }
            rec.Name = name;
        }
        std::unique_ptr<TStructure> made = TStructure::Create(&record->Structures, rec);
        if (made) {
            made->SetActive(true);
            // The plain pointer is taken before AddStruc receives the owner, so the structure can
            // still be reached once the region has accepted it.
            TStructure* raw = made.get();
            if (record->Structures.AddStruc(made, false)) {
                // The starting level is set after the structure has joined the region, and a
                // refused one never counts as built.
                raw->SetLevel(def->BuildLevel);
                built = true;
            }
            // A structure the region refuses is freed here with `made`.
        }
    }
    if (!built) return false;

    // Assets and units are spent last, when the structure is certain to stand.
    for (int32_t s = 0; s < StrucUnitEltCount; ++s) {
        const int32_t type = def->ModelType[s];
        if (type >= MoneySlot) spendAsset(*faction, type, def->UnitCost[s]);
    }
    // Deleting happens outside any loop over units_, which would otherwise change while it is
    // walked. The noted pointers are dead after this.
    for (TUnit* u : consume) DeleteUnit(u, false);
    return true;
}

// ---------------------------------------------------------------------------
// Transport and landing states

int32_t TGroup::GetTransportState() {
    // Codes: 0 for a link whose partner is not found, 1 for standing still or a partner of equal
    // kind, 2 for moving unlinked, 3 and 4 for the carrier, 5 and 6 for the carried stack. The
    // lower kind is the carried one.
    if (LinkedGroupUID != -1) {
        TGroup* linked = GetLinkedGroup();
        if (!linked) return 0;
        const int32_t mine = GetKind(), theirs = linked->GetKind();
        // Both sides ask the carried stack whether it can enter its own destination, so their
        // answers fit together: if it can, the cargo reads 5 and the carrier 3, and if not, 6 and
        // 4.
        if (mine < theirs) return CanEnterRegion(EndSubSpace, false) ? 5 : 6;
        if (theirs < mine) return linked->CanEnterRegion(linked->EndSubSpace, false) ? 3 : 4;
        return 1;
    }
    return StartSubSpace != EndSubSpace ? 2 : 1;
}

bool TGroup::IsCarriedInTransit() {
    // On the last leg the next region is the destination, so the answer turns false there even
    // though the state is still 6.
    return GetTransportState() == 6 && GetNextSubSpaceUID() != EndSubSpace;
}

int32_t TGroup::GetRgnToBeLoaded(bool report) {
    // State 6 means the stack cannot enter its destination by itself, so it boards where the
    // carrier now stands. In any other case the result is -1, logged if a report is wanted.
    if (LinkedGroupUID != -1 && GetTransportState() == 6)
        if (TGroup* carrier = GetLinkedGroup()) return carrier->StartSubSpace;
    if (report)
        AddToLog({"TGroup.GetRgnToBeLoaded",
                  "Should only be called for a group being loaded, or planned to be loaded"},
                 lsError, loPadFirst, MainChannel);
    return -1;
}

int32_t TGroup::GetRgnToBeUnloaded(bool report) {
    if (LinkedGroupUID != -1 && GetTransportState() == 5) {
        // The path starts with the origin, so entry 1 is the first region ashore: for the path 12,
        // 15, 18 from region 12 the answer is 15. A wrong first entry is logged, yet entry 1 is
        // still returned.
        if (Path.Count() > 1) {
            if (Path.Items(0) != StartSubSpace)
                AddToLog({"TGroup.GetRgnToBeUnloaded", UID, GetName(),
                          "The path is not complete, first entry is not the origin region",
                          Path.Items(0)},
                         lsError, loPadFirst, MainChannel);
            return Path.Items(1);
        }
        // A path of fewer than two entries names no region to land in. This is logged even when no
        // report was asked for, unlike the wrong state below.
        AddToLog({"TGroup.GetRgnToBeUnloaded", UID, GetName(),
                  "The path is not complete, # of entries:", Path.Count()},
                 lsInfo, loPadFirst, MainChannel);
        return -1;
    }
    if (report)
        AddToLog({"TGroup.GetRgnToBeUnloaded", "Should only be called for a group being unloaded"},
                 lsError, loPadFirst, MainChannel);
    return -1;
}

int32_t TGroup::GetLandingState() {
    // Results: 0 when there is no previous region or the stack is not of kind 0, 1 for an ordinary
    // arrival, 7 for one over certain crossings, 8 for one off the water.
    if (PrevSubSpace == -1 || GetKind() != 0) return 0;
    TFaction* faction = GetFaction();
    TRegion* record = faction ? faction->Regions.Fetch(StartSubSpace, false) : nullptr;
    // Enough allied control in a region not held by the enemy cancels any landing state, so this
    // is tested before where the stack came from.
    if (record && record->GetAlliedControl() >= Settings().ctlNoBeachHead &&
        !record->IsEnemyControlled(false, true))
        return 1;
    const TGameSim* game = GameSim();
    const int32_t weather = game && game->Weather ? game->Weather->GetWeather(PrevSubSpace) : 0;
    // Coming from a region the stack could not enter on its own gives 8, as does a navigable one
    // under the river order. This is decided before the crossing, so 8 wins over 7.
    if (!CanEnterRegion(PrevSubSpace, false) ||
        (RegionDefs().IsNavigable(PrevSubSpace, weather) && SpecOrders.IndexOf(soRiver) >= 0))
        return 8;
    const TTerrainDef* crossing = RegionDefs().GetCrossing(PrevSubSpace, StartSubSpace);
    if (!crossing) return 1;
    const int32_t t = crossing->UID;
    return (t == 17 || t == 18 || t == 24 || t == 25) ? 7 : 1;
}

// ---------------------------------------------------------------------------
// Tests and counters

bool TGroup::IsFixed(bool useRatio, int32_t ratio) const {
    // With a slowest ratio of 50, a ratio of 50 or more makes the stack fixed, while 49 leaves it
    // to the plain test.
    if (useRatio && ratio >= GetMinMoveRatio()) return true;
    return IsFixed();
}

// Fixed and building units may be mixed. A group without units also answers true.
bool TGroup::IsAllFixedOrBuilding() const {
    return std::all_of(units_.begin(), units_.end(),
                       [](const auto& u) { return u->IsFixed() || u->IsBuilding(); });
}

// The sign is dropped, so fixings of -3 and 2 give 3. An empty group gives 0.
int32_t TGroup::GetMaxFixing() const {
    int32_t best = 0;
    for (const auto& u : units_) best = std::max(best, std::abs(u->Fixing));
    return best;
}

// A single combat element inside any unit is enough for false, and a group without elements counts
// as support only.
bool TGroup::IsSupportOnly() const {
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i)
            if (u->Get(i)->IsCombat()) return false;
    return true;
}

// The flag has no effect: units are counted, never their command cost.
int32_t TGroup::GetCombatUnitCount(bool /*asCmdCost*/) const {
    return static_cast<int32_t>(std::count_if(units_.begin(), units_.end(), [](const auto& u) {
        return !u->IsSupportUnit() && !u->IsDestroyed();
    }));
}

int32_t TGroup::GetUnitCountBySubTypes(const TByteSet& subTypes, bool /*asCmdCost*/) const {
    int32_t n = 0;
    for (const auto& u : units_) {
        if (u->IsLoneLeader()) continue;
        // The range test keeps the index within the set's 256 places; an unset sub-type below 0
        // matches nothing.
        const int32_t st = u->GetCachedSubType();
        if (st >= 0 && st < 256 && subTypes.test(st)) ++n;
    }
    return n;
}

// Returns the sub-type from 0 to 6 that most units have, or -1 if none has one. Lone leaders add
// no sub-type of their own.
int32_t TGroup::GetDominantSubType(bool pure) const {
    std::array<int32_t, 7> counts{};
    int32_t led = 0;
    for (const auto& u : units_) {
        if (u->HasLeader()) ++led;
        if (u->IsLoneLeader()) continue;
        const int32_t st = u->GetCachedSubType();
        if (st >= 0 && st <= 6) ++counts[st];
    }
    int32_t best = -1;
    // The strict comparison gives a tie to the lower sub-type: two units each of 1 and 4 yield 1.
    for (int32_t st = 0; st <= 6; ++st)
        if (counts[st] > 0 && (best == -1 || counts[st] > counts[best])) best = st;
    // Leaders may make up the difference to the full count: 3 units of the best type and 1 leader
    // pass for a stack of 4, but a stack of 5 returns -1.
    if (best != -1 && pure && counts[best] + led < Count()) return -1;
    return best;
}

int32_t TGroup::CountSubUnitsInFamilies(const TByteSet& families) const {
    int32_t n = 0;
    for (const auto& u : units_) n += u->CountSubUnitsInFamilies(families);
    return n;
}

bool TGroup::HasUnitOfModelType(int32_t type, bool skipLoneLeaders) const {
    return std::any_of(units_.begin(), units_.end(), [&](const auto& u) {
        return u->GetModelType() == type && !(skipLoneLeaders && u->IsLoneLeader());
    });
}

// ---------------------------------------------------------------------------
// Abilities

void GatherStackAbilities(const TGroup& g, int32_t kind, std::vector<TAbiSubU*>& gathered) {
    // Collects what the stack can use whatever the opponent is, which leaves the opponent's filter
    // to PickStackAbilities. One gathering can therefore be picked from repeatedly, since picking
    // does not alter it.
    gathered.clear();
    // Where the stack stands is looked up once an element has abilities:
    // most have none.
    std::optional<int32_t> standsOn;
    // Each caller names its own scratch site because the buffers are in use at the same time:
    // GetAllAbilities holds one while GetStackAbilities fills a second and this function a third.
    std::vector<TAbiSubU*>& own = AbilityScratch(TAbilityScratchSite::StackElementAbilities);
    for (int32_t u = 0; u < g.Count(); ++u) {
        const TUnit* unit = g.Get(u);
        for (int32_t i = 0; i < unit->Count(); ++i) {
            const TSubUnit* e = unit->Get(i);
            // Most elements hold no ability of the kind given to the stack:
            // those are passed over without the call that prices each
            // ability found (which would find none).
            if (std::none_of(e->Abilities.begin(), e->Abilities.end(), [&](const auto& h) {
                    return h->Definition->Kind == kind && h->Definition->Appliance == 2;
                }))
                continue;
            e->GetAbilities(kind, 2, true, own);
            if (own.empty()) continue;
            if (!standsOn) standsOn = g.GetTerrainType();
            for (TAbiSubU* a : own) {
                const TAbiDef* def = a->Definition;
                const int32_t terrain = *standsOn;
                // A negative terrain switches the terrain filter off instead of refusing
                // everything.
                if (!def || (terrain >= 0 && !def->MatchesListParam0(terrain))) continue;
                // PickStackAbilities uses the family as an array index without a test of its own,
                // so values out of range must be stopped here.
                if (def->Family < 0 || def->Family >= StackAbilityFamilies) continue;
                gathered.push_back(a);
            }
        }
    }
}

void PickStackAbilities(const std::vector<TAbiSubU*>& gathered, const TSubUnit* opponent,
                        std::vector<TAbiSubU*>& list) {
    list.clear();
    if (gathered.empty()) return;
    // The best of each family, read only where its bit is set: most stacks
    // fill few families, so the slots are neither cleared nor scanned whole.
    std::array<TAbiSubU*, StackAbilityFamilies> best;
    std::array<uint64_t, (StackAbilityFamilies + 63) / 64> filled{};
    // The zeros stand in when there is no opponent and are never compared, as the filter below is
    // then skipped.
    const int32_t subType = opponent ? opponent->GetSubType() : 0;
    const int32_t family = opponent ? opponent->GetFamily() : 0;
    for (TAbiSubU* a : gathered) {
        const TAbiDef* def = a->Definition;
        if (opponent && (!def->MatchesListParam1(subType) || !def->MatchesListParam3(family)))
            continue;
        const size_t at = static_cast<size_t>(def->Family);
        // Family 70 lies in word 1 as bit 6, since 70 is 64 plus 6.
        const uint64_t bit = uint64_t{1} << (at % 64);
        TAbiSubU*& slot = best[at];
        if (!(filled[at / 64] & bit)) {
            filled[at / 64] |= bit;
            slot = a;
        } else if (a->EffectiveLevel > slot->EffectiveLevel) {
            // A later ability must be strictly better to replace the earlier one, so among equal
            // levels the first gathered stays.
            slot = a;
        }
    }
    // In the order of the families.
    for (size_t word = 0; word < filled.size(); ++word)
        for (uint64_t bits = filled[word]; bits; bits &= bits - 1)
            list.push_back(best[word * 64 + static_cast<size_t>(std::countr_zero(bits))]);
}

// Leaves one ability per family in the list, replacing what it held, and returns how many there
// are.
int32_t TGroup::GetStackAbilities(int32_t kind, std::vector<TAbiSubU*>& list,
                                  const TSubUnit* opponent) {
    std::vector<TAbiSubU*>& gathered = AbilityScratch(TAbilityScratchSite::StackGathered);
    GatherStackAbilities(*this, kind, gathered);
    PickStackAbilities(gathered, opponent, list);
    return static_cast<int32_t>(list.size());
}

void TGroup::GetLeaderAbilities(int32_t kind, std::vector<TAbiSubU*>& list,
                                const TSubUnit* /*opponent*/) {
    TSubUnit* leader = GetLeader();
    // Without a leader the list is left as it was, so callers have to clear it themselves, as
    // GetAllAbilities does.
    if (!leader) return;
    leader->GetAbilities(kind, 3, true, list);
}

// Returns null if the leader is missing or has no ability of this kind. Among equal levels the
// first one found wins.
TAbiSubU* TGroup::GetBestLeaderAbility(int32_t kind, const TSubUnit* opponent) {
    std::vector<TAbiSubU*> list;
    GetLeaderAbilities(kind, list, opponent);
    TAbiSubU* best = nullptr;
    for (TAbiSubU* a : list)
        if (!best || a->EffectiveLevel > best->EffectiveLevel) best = a;
    return best;
}

void TGroup::GetAllAbilities(int32_t kind, const TSubUnit* opponent, std::vector<TAbiSubU*>& list) {
    std::vector<TAbiSubU*>& stack = AbilityScratch(TAbilityScratchSite::StackOfAllAbilities);
    // The stack's abilities are picked into a scratch buffer first and appended after the
    // leader's, so the result begins with the leader. A family present in both appears twice,
    // because picking the best per family covers the stack's part alone.
    GetStackAbilities(kind, stack, opponent);
    list.clear();
    GetLeaderAbilities(kind, list, opponent);
    list.insert(list.end(), stack.begin(), stack.end());
}

// ---------------------------------------------------------------------------
// More tests and counters

bool TGroup::HasMoveType12Unit() const {
    return std::any_of(units_.begin(), units_.end(),
                       [](const auto& u) { return u->GetMoveType() == 12; });
}

void TGroup::SetFixing(int32_t value) {
    for (const auto& u : units_) u->Fixing = value;
}

void TGroup::ClearBuildFlags() {
    for (const auto& u : units_) u->SetBuildFlag(false);
}

// True for a group without units as well, so callers that need recruits present must test for that
// too.
bool TGroup::IsAllNewRecruits() const {
    return std::all_of(units_.begin(), units_.end(),
                       [](const auto& u) { return u->IsNewRecruit(); });
}

int32_t TGroup::GetVPValue() const {
    int64_t sum = 0;
    // Walks the element list as it was last built, not the units, so it must be up to date before
    // the call. GetConscriptValue, the domain and attribute counts of elements, and
    // GetElementOfSubTypes rely on the same list.
    for (const TSubUnit* e : subUnitList_)
        if (const TModel* m = e->GetModel()) sum += m->VPValue;
    // The sum runs in 64 bits and is cut to the 32-bit range at the end, so a large stack cannot
    // wrap to a negative value.
    return Saturate32(sum);
}

int32_t TGroup::GetConscriptValue() const {
    int64_t sum = 0;
    for (const TSubUnit* e : subUnitList_)
        if (const TModel* m = e->GetModel()) sum += m->Cost.Conscript;
    return Saturate32(sum);
}

int32_t TGroup::GetSupportUnitCount(bool /*asCmdCost*/) const {
    return static_cast<int32_t>(std::count_if(units_.begin(), units_.end(), [](const auto& u) {
        // Lone leaders are taken out explicitly, so they never appear as support in this count.
        return u->IsSupportUnit() && !u->IsLoneLeader() && !u->IsDestroyed();
    }));
}

int32_t TGroup::GetTotalHits(bool combatOnly) const {
    int64_t sum = 0;
    // Reads the units directly and so does not depend on the element list being current.
    for (const auto& u : units_) sum += u->SumHits(combatOnly);
    return Saturate32(sum);
}

int32_t TGroup::GetSubUnitCountByDomain(int32_t domain) const {
    return static_cast<int32_t>(
        std::count_if(subUnitList_.begin(), subUnitList_.end(),
                      [domain](const TSubUnit* e) { return e->GetDomain() == domain; }));
}

// The test for emptiness is needed because all_of is true for an empty range; a group without
// units is of no domain.
bool TGroup::AreAllUnitsOfDomain(int32_t domain) const {
    return !units_.empty() && std::all_of(units_.begin(), units_.end(), [domain](const auto& u) {
        return u->GetDomain() == domain;
    });
}

int32_t TGroup::CountSubUnitsWithAttribute(const std::string& text) const {
    return static_cast<int32_t>(
        std::count_if(subUnitList_.begin(), subUnitList_.end(),
                      [&](const TSubUnit* e) { return e->HasAttribute(text); }));
}

int32_t TGroup::GetHQUnitCount() const {
    return static_cast<int32_t>(
        std::count_if(units_.begin(), units_.end(), [](const auto& u) { return u->IsHQUnit(); }));
}

int32_t TGroup::GetConditionPercent(bool minimum) const {
    int64_t sum = 0;
    int32_t n = 0;
    for (const auto& u : units_) {
        if (u->IsLoneLeader()) continue;
        sum += u->GetCondition(minimum);
        ++n;
    }
    // The average is cut, not rounded: 80, 75 and 75 add up to 230 and give 76. With nothing but
    // lone leaders the result is 100.
    return n == 0 ? 100 : static_cast<int32_t>(sum / n);
}

int32_t TGroup::CountUnitsWithAttribute(const std::string& text) const {
    return static_cast<int32_t>(std::count_if(
        units_.begin(), units_.end(), [&](const auto& u) { return u->HasAttribute(text); }));
}

// Returns the first match in the order of the element list, or null. The pointer still belongs to
// its unit.
TSubUnit* TGroup::GetElementOfSubTypes(const TByteSet& subTypes, bool skipLoneLeaders) const {
    for (TSubUnit* e : subUnitList_) {
        if (skipLoneLeaders && e->IsLoneLeader()) continue;
        const int32_t st = e->GetSubType();
        if (st >= 0 && st < 256 && subTypes.test(st)) return e;
    }
    return nullptr;
}

namespace {

// The bag holds unit ids, not pointers, so the drawn id is looked up again in the group. An empty
// bag gives null.
TUnit* drawUnit(const std::vector<std::unique_ptr<TUnit>>& units, TRandomBag& bag) {
    if (bag.Count() == 0) return nullptr;
    const int32_t uid = bag.Draw(false, false);
    for (const auto& u : units)
        if (u->UID == uid) return u.get();
    return nullptr;
}

double pickWeight(const TUnit& u, bool weighted) {
    if (!weighted) return 1;
    // The weight stops at 255, so a unit with 400 hits is as likely to be drawn as one with 255.
    return std::min(255, std::min(256, u.SumHits(false)));
}

}  // namespace

TUnit* TGroup::PickUnit(bool combatOnly, bool weighted) const {
    TRandomBag bag;
    for (const auto& u : units_) {
        // A lone leader is never drawn here, whatever the flags say.
        if (u->IsLoneLeader() || (combatOnly && !u->IsCombatUnit())) continue;
        bag.Add(u->UID, pickWeight(*u, weighted), false);
    }
    return drawUnit(units_, bag);
}

TUnit* TGroup::PickSupportUnit(bool skipLeaders, bool weighted) const {
    TRandomBag bag;
    for (const auto& u : units_) {
        if (!u->IsSupportUnit() || (skipLeaders && u->IsLoneLeader())) continue;
        bag.Add(u->UID, pickWeight(*u, weighted), false);
    }
    return drawUnit(units_, bag);
}

// Widens the choice in steps: combat units, then anything that is not a lone leader, then support
// units with lone leaders allowed. Null is returned when all three draws find nobody.
TUnit* TGroup::PickAnyUnit() const {
    if (TUnit* u = PickUnit(true, true)) return u;
    if (TUnit* u = PickUnit(false, true)) return u;
    return PickSupportUnit(false, true);
}

// ---------------------------------------------------------------------------
// Position tests

bool TGroup::IsInPort() const {
    // A fleet counts as in port when it stands in a land region and its faction may dock there; at
    // sea the answer is false at once.
    if (GetKind() != 2 || !RegionDefs().IsLand(StartSubSpace)) return false;
    const TFaction* f = GetFaction();
    return f && factionfacts::CanDock(*f, StartSubSpace);
}

bool TGroup::IsInStructureOrPort() {
    return InStructure == 1 || IsInPort();
}

bool TGroup::CanStandInStructure() {
    TFaction* f = GetFaction();
    const TRegion* record = f ? f->Regions.Fetch(StartSubSpace, false) : nullptr;
    // A harbor admits any kind of stack, a city only kind 0. Neither needs a look at who owns the
    // main structure.
    if (record && (record->GetHarbor() || (GetKind() == 0 && record->GetCityScape()))) return true;
    const TGameSim* game = GameSim();
    const TStructure* main =
        game && game->RegionCmns ? game->RegionCmns->GetMainStructure(StartSubSpace) : nullptr;
    if (!main || !f) return false;
    // Otherwise the main structure must belong to the faction itself or to a friend of it.
    return main->FactionUID == f->GetUID() || f->IsFriendByUID(main->FactionUID);
}

bool TGroup::IsInFortRegion() {
    if (InStructure != 1) return false;
    TFaction* f = GetFaction();
    const TRegion* record = f ? f->Regions.Fetch(StartSubSpace, false) : nullptr;
    return record && record->GetFort();
}

// Needs all of these: the stack is inside, the faction's record shows a structure in the region,
// and the enemy controls that region.
bool TGroup::IsBesieged() {
    if (InStructure != 1) return false;
    TFaction* f = GetFaction();
    const TRegion* record = f ? f->Regions.Fetch(StartSubSpace, false) : nullptr;
    return record && record->Structures.Count() > 0 && record->IsEnemyControlled(true, false);
}

bool TGroup::HasGarrisonUnit(int32_t region) const {
    const int32_t kind = GetKind();
    return std::any_of(units_.begin(), units_.end(), [&](const auto& u) {
        // The unit must be of the same kind as the group itself, so land troops aboard a fleet do
        // not count as its garrison.
        return !u->IsLoneLeader() && u->GetModelType() == kind && u->GarrisonRegion == region;
    });
}

int32_t TGroup::GetMoveRatioByTransportation() {
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i) {
            const TModel* m = u->Get(i)->GetModel();
            // A weight of -999 marks an element that cannot be transported. The first one found
            // sets the pace for the whole group.
            if (m && m->Weight == -999) return u->Get(i)->GetMoveRatio();
        }
    // A group with no such element has no pace of its own. That is expected in state 6, where it
    // is carried, and logged as critical otherwise; both return 100.
    if (GetTransportState() != 6)
        AddToLog({"TGroup.GetMoveRatioByTransportation", "No non-transportable subunit found"},
                 lsCritical, loPadFirst, MainChannel);
    return 100;
}

bool TGroup::CanCaptureStructure(int32_t region) {
    const TGameSim* game = GameSim();
    const TStructure* main =
        game && game->RegionCmns ? game->RegionCmns->GetMainStructure(region) : nullptr;
    // With no main structure there is nothing to hold out, so the region's capture is not blocked.
    if (!main) return true;
    // Under the scenario's loyalty rule a loyal population hands the
    // structure over to whoever stands in its region.
    if (game->LoyaltyRule != 0) {
        // Loyalty is read where the stack stands, not from the region passed in. Reaching the
        // limit is enough even for a stack without combat units, which are tested afterwards.
        TFaction* faction = GetFaction();
        const TRegion* own = faction ? faction->Regions.Find(StartSubSpace) : nullptr;
        if (own && own->GetLoyaltyValue() >= Settings().popLoyaltyStratControl) return true;
    }
    if (GetCombatUnitCount(false) == 0) return false;
    const TStrucDef* def = StrucDefs().At(main->DefUID);
    for (const auto& u : units_) {
        if (!u->IsCombatUnit()) continue;
        // If the definition lets pillagers capture, the first combat unit settles it. Otherwise
        // some combat unit must hold an element that is no pillager: 2 matches among 3 elements
        // pass, 3 among 3 do not.
        if (def && def->PillagerCanCapture) return true;
        if (u->CountAttributeMatches("*pillage*|*fullpillage*") < u->Count()) return true;
    }
    return false;
}

// Moves the slow units into a new group of the same faction, posture and kind, and returns that
// group, or null if nothing was split off.
TGroup* TGroup::SplitSlowUnits(int32_t ratio, bool intoStructure, bool alsoMoveType12) {
    TFaction* faction = GetFaction();
    if (!faction) return nullptr;
    TGroup* created = nullptr;
    // Running backwards keeps the remaining indexes valid as units leave. The count test holds one
    // unit back: if all three units are slow, two move and the first stays.
    for (int32_t i = Count() - 1; i >= 0 && Count() > 1; --i) {
        TUnit* u = Get(i);
        if (!(u->GetMinMoveRatio() <= ratio || (alsoMoveType12 && u->GetMoveType() == 12)))
            continue;
        // The new group is made when the first slow unit turns up, so no empty group is left
        // behind if there is none.
        if (!created) {
            created = faction->CreateGroup(StartSubSpace, -2, "_genName", Posture, GetKind());
            if (!created) return nullptr;
            created->SetTrench(Trench);
            if (InStructure == 1) created->SetInStructure(1);
        }
        // The unit's ownership passes through this pointer from the old group to the new one.
        std::unique_ptr<TUnit> held = RemoveUnit(u);
        if (held) created->AddUnit(held, 4);
    }
    if (!created) return nullptr;
    if (intoStructure) {
        const TRegion* record = faction->Regions.Fetch(StartSubSpace, false);
        if (record && record->GetCityScape()) created->SetInStructure(1);
    }
    // The final name replaces the placeholder once the units are in, because it is made from the
    // finished group.
    created->SetName(faction->MakeGroupName(*created, created->GetKind() == 0));
    return created;
}

// ---------------------------------------------------------------------------
// Profiles and role picks

namespace {

// The units that count towards a share of the group: neither lone leaders
// nor support units.
bool countsForShare(const TUnit& u) {
    return !u.IsLoneLeader() && !u.IsSupportUnit();
}

// The share is measured in elements, not units: if a unit of 4 matches and one of 6 does not, the
// result is 40.
int32_t sharePercent(const std::vector<std::unique_ptr<TUnit>>& units,
                     bool (*matches)(const TUnit&)) {
    int32_t part = 0, all = 0;
    bool onlyLoneLeaders = true;
    for (const auto& u : units) {
        if (!u->IsLoneLeader()) onlyLoneLeaders = false;
        if (!countsForShare(*u)) continue;
        all += u->Count();
        if (matches(*u)) part += u->Count();
    }
    if (onlyLoneLeaders) return 0;
    // The divisor of at least 1 covers a group of support units alone, which gives 0. Halves go to
    // the even number, so 1 element in 8 gives 12, not 13.
    return RoundHalfEven(100.0 * part / std::max(1, all));
}

bool allInProfile(const std::vector<std::unique_ptr<TUnit>>& units, bool (TUnit::*test)() const) {
    bool any = false;
    for (const auto& u : units) {
        if (u->IsLoneLeader()) continue;
        if (!((*u).*test)()) return false;
        any = true;
    }
    // A group that is empty or has just lone leaders answers false, since nothing was there to fit
    // the profile.
    return any;
}

}  // namespace

bool TGroup::AreUnitsInProfileA() const {
    return allInProfile(units_, &TUnit::IsFamilyProfileA);
}

bool TGroup::AreUnitsInFamilySet() const {
    return allInProfile(units_, &TUnit::IsFamilyProfileB);
}

int32_t TGroup::GetProfileAPercent() const {
    return sharePercent(units_, [](const TUnit& u) { return u.IsFamilyProfileA(); });
}

int32_t TGroup::GetFamily52To55Percent() const {
    return sharePercent(units_, [](const TUnit& u) {
        // The first element speaks for the whole unit. Families 52, 54 and 55 count; 53 does not.
        const TSubUnit* first = u.Get(0);
        const int32_t family = first ? first->GetFamily() : -1;
        return family == 52 || family == 54 || family == 55;
    });
}

bool TGroup::HasProfileBUnit() const {
    return std::any_of(units_.begin(), units_.end(),
                       [](const auto& u) { return u->IsFamilyProfileB(); });
}

int32_t TGroup::GetProfileBUnitCount(bool asCmdCost) const {
    int32_t n = 0;
    for (const auto& u : units_)
        if (u->IsFamilyProfileB()) n += asCmdCost ? std::max(1, u->GetCmdCost()) : 1;
    return n;
}

TUnit* TGroup::PickUnitWithAttribute(const std::string& text, bool byHits, bool byValue) const {
    TRandomBag bag;
    for (const auto& u : units_) {
        if (!u->HasAttribute(text)) continue;
        int64_t w = 1;
        if (byHits) w = std::min(256, u->SumHits(false));
        if (byValue) w *= u->SumAttributeValue(text);
        // Hits and value together are scaled down by ten to fit the range: 120 hits at value 3
        // give 360, then 36. The clamp lifts a result of 0 to 1, so a matching unit can still be
        // drawn.
        if (byHits && byValue) w /= 10;
        bag.Add(u->UID, static_cast<double>(std::clamp<int64_t>(w, 1, 255)), false);
    }
    return drawUnit(units_, bag);
}

TUnit* TGroup::PickUnitByRole(const TByteSet& subTypes, int32_t flags) {
    static const char* const shipRoles[4] = {"*CommerceShip*", "*RaiderShip*", "*RunnerShip*",
                                             "*EscortShip*"};
    // Every candidate goes into the first bag, and ships with a wanted role also into the second,
    // which is preferred when it has any entry.
    TRandomBag bag, roleBag;
    for (const auto& u : units_) {
        const int32_t st = u->GetSubType();
        // An empty set places no limit on the sub-type.
        if (subTypes.any() && (st < 0 || st >= 256 || !subTypes.test(st))) continue;
        if ((flags & 2048) && u->IsLoneLeader()) continue;
        // Bits 1024 and 512 keep out combat units and all others respectively, so setting both
        // leaves no candidate.
        if ((flags & 1024) && u->IsCombatUnit()) continue;
        if ((flags & 512) && !u->IsCombatUnit()) continue;
        if (u->IsCommandTagged()) continue;
        // The exclusion covers units of a single element; a larger unit containing one of these
        // families can still be drawn.
        if (u->Count() == 1) {
            const int32_t family = u->Get(0)->GetFamily();
            if (family == 73 || family == 74) continue;
        }
        int64_t w = 0;
        bool roleShip = false;
        // Bit 1 makes all candidates equal and skips the other weights, the ship roles included,
        // so the second bag stays empty.
        if (flags & 1) {
            w = 1;
        } else {
            const int32_t hits = std::min(256, u->SumHits(false));
            // Bit 4 favours strength: units of sub-type 5 weigh by their supply excess, others by
            // their hits up to 256.
            if (flags & 4) w += st == 5 ? u->GetSupExcess(0, false) : hits;
            // Bit 2 favours the weak: 10 hits weigh 6, and 16 or more weigh 1. For sub-type 5 it
            // is the missing supply that counts, so 70 percent weighs 30.
            if (flags & 2)
                w += st == 5 ? std::max(1, 100 - u->GetSupplyPercent(0)) : std::max(1, 16 - hits);
            // Squaring sharpens the preference: a hide value of 6 weighs four times as much as one
            // of 3. Detection below is treated alike.
            if (flags & 8) w += static_cast<int64_t>(u->GetHideValue()) * u->GetHideValue();
            if (flags & 16) {
                const int32_t d = u->GetModelType() == 0 ? u->GetDetectLand() : u->GetDetectSea();
                w += static_cast<int64_t>(d) * d;
            }
            for (int32_t r = 0; r < 4; ++r) {
                // Bits 32, 64, 128 and 256 stand for the four roles in array order, so 128 asks
                // for the third. Several may be set, and their values add up.
                if (!(flags & (32 << r))) continue;
                const int32_t v = u->SumAttributeValue(shipRoles[r]);
                w += v;
                if (v > 0) roleShip = true;
            }
        }
        // A candidate always weighs something: flags that add nothing for
        // it (or none at all) still leave it drawable.
        const double weight = static_cast<double>(std::clamp<int64_t>(w, 1, INT32_MAX));
        bag.Add(u->UID, weight, false);
        if (roleShip) roleBag.Add(u->UID, weight, false);
    }
    return drawUnit(units_, roleBag.Count() > 0 ? roleBag : bag);
}

TUnit* TGroup::PickUnitBySubType(TByteSet subTypes, bool skipLoneLeaders, int32_t subType) {
    // The set is a copy, so the caller's own stays unchanged. A sub-type below 0 adds nothing, and
    // if the set is empty as well, any sub-type qualifies.
    if (subType >= 0 && subType < 256) subTypes.set(subType);
    // With none of the weighting bits set, every candidate weighs 1 and the draw is even.
    return PickUnitByRole(subTypes, skipLoneLeaders ? 2048 : 0);
}

// ---------------------------------------------------------------------------
// Raiding, sieges and battle ground

bool TGroup::CanPillageRegion(int32_t region) {
    const TGameSim* game = GameSim();
    if (!game || !game->RegionCmns || !game->RegionCmns->GetMainStructure(region)) return false;
    if (GetCombatUnitCount(false) == 0) return false;
    const TRegionCmn* common = game->RegionCmns->Get(region);
    // The last structure in the region's list decides whether anything can be razed.
    if (!common || common->Structures.empty() || !common->Structures.back()->CanBeRazed())
        return false;
    const TSubUnit* commander = GetLeader();
    const TModel* model = commander ? commander->GetModel() : nullptr;
    // The leader's model must carry the raider or skirmisher role, so a stack without a leader
    // never pillages.
    if (!model || (!model->AIRole_Raider && !model->AIRole_Skirmisher)) return false;
    return std::any_of(units_.begin(), units_.end(),
                       [](const auto& u) { return u->IsCombatUnit() && u->CanPillage(); });
}

bool TGroup::IsBesiegingUnopposed() {
    const TGameSim* game = GameSim();
    const TFaction* f = GetFaction();
    if (!game || !game->RegionCmns || !f) return false;
    const TRegionCmn* common = game->RegionCmns->Get(StartSubSpace);
    if (!common) return false;
    const bool enemyStructure =
        std::any_of(common->Structures.begin(), common->Structures.end(),
                    [&](const TStructure* s) { return s && f->IsEnemyByUID(s->FactionUID); });
    // Being next to an enemy structure is not enough: a stack in posture 2 or without combat
    // elements does not count as besieging.
    if (!enemyStructure || Posture == 2 || IsSupportOnly()) return false;
    return game->RegionCmns->GetEnemyGroupsNb(GetKind(), FactionUID, false, 21, StartSubSpace) == 0;
}

const TTerrainDef* TGroup::GetBattleTerrain(int32_t& level) {
    // The level stays 0 whenever the region's own terrain is returned, so callers can always read
    // it.
    level = 0;
    const TTerrainDef* own = RegionDefs().GetTerrainDef(StartSubSpace);
    if (InStructure == 0) return own;
    const TGameSim* game = GameSim();
    const TRegionCmn* common =
        game && game->RegionCmns ? game->RegionCmns->Get(StartSubSpace) : nullptr;
    if (!common) return own;
    const TTerrainDefs& terrains = TerrainDefs();
    // Forts are searched through the whole list before any city, so a finished fort wins even if a
    // city comes first. One still under construction is passed over.
    for (const TStructure* s : common->Structures)
        if (s && s->IsFort() && !s->IsUnderConstruction() && terrains.FortTerrain) {
            level = s->Level;
            return terrains.FortTerrain;
        }
    for (const TStructure* s : common->Structures)
        if (s && s->IsCity() && terrains.CityTerrain) {
            level = s->Level;
            return terrains.CityTerrain;
        }
    return own;
}

namespace {

// The siege weight of the group's artillery (sub-type 4): each element's
// combat power under its battle bonus on the group's battle ground (fire
// attacking for the attack, defending for the defence). Each siege ability
// (kind 9) marked for the side adds its holder's current level and current
// uses, less one.
int32_t siegeValue(TGroup& g, int32_t param) {
    int32_t level = 0;
    // The battle abilities are calculated once for the group before any element's bonus is read in
    // the loop.
    g.CalcBattleAbilities(-1);
    const TTerrainDef* ground = g.GetBattleTerrain(level);
    const int32_t terrain = ground ? ground->UID : -1;
    double sum = 0;
    for (int32_t i = 0; i < g.Count(); ++i) {
        TUnit* u = g.Get(i);
        for (int32_t j = 0; j < u->Count(); ++j) {
            TSubUnit* e = u->Get(j);
            if (e->GetSubType() != 4) continue;
            const TBattleBonusAbiDesc& b = g.GetBattleBonuses(terrain, e, nullptr);
            // The bonus is a percentage: a combat power of 10 at 150 adds 15.
            sum += e->GetCombatPower() * (param == 0 ? b.Off() : b.Def()) / 100.0;
        }
    }
    // A setting of 0 or less is raised to 1, which rules out dividing by zero.
    const int32_t divisor = std::max(1, Settings().sieValueForSiegeBonus);
    // A sum of 90 under a penalty of 20 and a divisor of 10 becomes 7.2 before it is rounded to a
    // whole number.
    int32_t value = RandomRound(sum * (100 - g.GetStackCmdPenalty(false)) / 100.0 / divisor);
    std::vector<TAbiSubU*> abilities;
    // The ability part is added after the division and the penalty, so it counts in full: level 3
    // with 2 uses adds 4. No opponent is given, so none is filtered out on that account.
    g.GetAllAbilities(9, nullptr, abilities);
    for (const TAbiSubU* a : abilities)
        if (a && a->Definition && a->Definition->GetParam(param) == 1)
            value = SaturatingAdd(value, SaturatingAdd(a->EffectiveLevel, a->EffectiveMaxUse) - 1);
    return value;
}

}  // namespace

int32_t TGroup::GetSiegeAttackValue() {
    // The 0 selects both the attacking bonus and the ability parameter that marks the attack; 1
    // does the same for the defence.
    return siegeValue(*this, 0);
}

int32_t TGroup::GetSiegeDefenceValue() {
    return siegeValue(*this, 1);
}
