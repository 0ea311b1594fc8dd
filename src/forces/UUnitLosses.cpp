// Losses of a unit: hits spread over its elements, destroyed elements
// purged and recorded, the fate of leaders left without troops (death,
// capture, escape to a friendly city), attrition without supply and the
// losses of a hostile region.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// Gives null when no game is running, so every caller tests the table before using it.
TRegionCmns* lossTable() {
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

// Without a game or weather data the answer is 0, the level at which callers add no harshness
// loss. Levels 1 and 2 are the ones tested further down.
int32_t lossHarshness(int32_t regionUID) {
    const TGameSim* game = GameSim();
    return game && game->Weather ? game->Weather->GetHarshness(regionUID) : 0;
}

// Hits off the element, never below 0.
int32_t loseHits(TSubUnit& e, int32_t hits) {
    const int32_t before = e.Hits;
    e.SetHits(std::max(0, e.Hits - hits));
    // The loss is read back from the element, so a blow larger than what is left counts only what
    // was there: 5 hits on an element with 3 report 3.
    return before - e.Hits;
}

}  // namespace

// Percentage applied to a loss, 100 meaning unchanged, which is also the answer without a group, a
// faction or harsh weather. The two bonuses multiply: a group bonus of 10 and a unit bonus of -20
// give 110, then 80 * 110 / 100 = 88. The floor of 0 keeps a strongly negative bonus from turning
// a loss into a gain.
int32_t TSubUnit::GetWeatherFactor(bool group, bool unit) const {
    TUnit* u = GetUnit();
    TGroup* g = u ? u->GetGroup() : nullptr;
    if (!u || !g || !g->GetFaction() || lossHarshness(g->StartSubSpace) == 0) return 100;
    double x = 100.0;
    if (group) x = g->GetHarshWeatherBonus() + 100.0;
    if (unit) x = (u->GetHarshWeatherBonus() + 100.0) * x / 100.0;
    return std::max(0, RoundHalfEven(x));
}

// Scales n by the weather factor before taking it off; with n = 3 and a factor of 50 the value to
// be rounded is 1.5. True means that the element has no hits left. It stays in the unit until a
// later call to CheckDamages.
bool TSubUnit::LoseHits(int32_t n, bool group, bool unit) {
    const int32_t d = RandomRound(static_cast<double>(n) * GetWeatherFactor(group, unit) / 100.0);
    loseHits(*this, d);
    return Hits <= 0;
}

bool TSubUnit::LoseCohesion(int32_t n, bool group, bool unit) {
    const int32_t d = RandomRound(static_cast<double>(n) * GetWeatherFactor(group, unit) / 100.0);
    // The inner max stops a negative amount from raising cohesion, and the outer one keeps the
    // result from going below 0.
    SetCohesion(std::max(0, Cohesion - std::max(0, d)));
    return GetCohesion() <= 0;
}

// Deals the hits one by one, each on an element drawn anew, and returns the code of the last
// purge: 0 when the unit goes on, 1 when it is empty, 2 when only dead leaders remain. A record
// scaled down to no hits returns 0 at once, without any purge.
int32_t TUnit::ApplyHits(const TUnitHits& record) {
    int32_t n = record.Hits;
    if (record.Weather) n = RoundHalfEven(n * (100.0 + GetHarshWeatherBonus()) / 100.0);
    if (n <= 0) return 0;
    for (int32_t h = 0; h < n && !subUnits_.empty(); ++h) {
        // The bag holds indices into subUnits_, and the purge at the end of each pass may erase
        // elements and shift them, so it is filled again for every hit. Remaining hits are the
        // weight: an element with 10 hits is offered with twice the weight of one with 5.
        TRandomBag bag;
        for (size_t i = 0; i < subUnits_.size(); ++i)
            if (subUnits_[i]->Hits > 0 && !subUnits_[i]->IsLoneLeader())
                bag.Add(static_cast<int32_t>(i), subUnits_[i]->Hits, true);
        // Lone leaders become targets only when no other element with hits is left, so troops
        // shield them.
        if (bag.Count() == 0)
            for (size_t i = 0; i < subUnits_.size(); ++i)
                if (subUnits_[i]->Hits > 0)
                    bag.Add(static_cast<int32_t>(i), subUnits_[i]->Hits, true);
        // With no hits left anywhere, weights taken from Hits would all be zero, so every element
        // gets the weight 1.
        if (bag.Count() == 0)
            for (size_t i = 0; i < subUnits_.size(); ++i)
                bag.Add(static_cast<int32_t>(i), 1, false);
        if (bag.Count() == 0) break;
        const int32_t index = bag.Draw(false, false);
        if (index < 0 || index >= Count()) break;
        TSubUnit& e = *subUnits_[static_cast<size_t>(index)];
        const TModel* m = e.GetModel();
        // Hits cannot push an element below this share of its model's full strength. With
        // FloorPercent 25 and a model of 10 hits, 2.5 rounds half-even to 2. A hit drawn on an
        // element already at its floor is used up without effect.
        const int32_t floor = RoundHalfEven(record.FloorPercent * (m ? m->Hits : 1) / 100.0);
        if (e.Hits > floor) {
            // The unit's own weather bonus already scaled the number of
            // hits: each weather hit is reduced by the stack's alone.
            if (record.Weather)
                e.LoseHits(1, true, false);
            else if (record.ArmouredShip && e.GetCohesionPercent() > 20 &&
                     e.HasAttribute("*ArmoredShip*"))
                e.SetCohesion(e.Cohesion - 1);
            else
                loseHits(e, 1);
        }
        // The group is not updated for each hit, since that is left to the final purge. Once the
        // unit is empty or holds only dead leaders, the remaining hits are dropped. The reference
        // e must not be used after this call, because its element may be gone.
        const int32_t r = PurgeDestroyedSubUnits(false);
        if (r == 1 || r == 2) break;
    }
    // GroupUpdateLater leaves the group update to the caller, which must then do it.
    return PurgeDestroyedSubUnits(!record.GroupUpdateLater);
}

// Erases destroyed troops, records them as losses and refreshes the caches. Leaders are not erased
// here, as their fate is decided in HandleLoneLeaders. Returns 1 for an empty unit, 2 when all
// that remains is dead leaders, and 0 otherwise.
int32_t TUnit::CheckDamages(std::vector<TSubUnit*>* list, bool updateGroup) {
    TFaction* faction = group_ ? group_->GetFaction() : GetFaction();
    // Elements lost under cause 6 are erased like the others but leave no entry in the faction's
    // losses.
    const bool record = faction && faction->LossCause != 6;
    bool erased = false;
    // Walking from the back keeps the indices still to be visited valid when an element is erased.
    for (size_t i = subUnits_.size(); i-- > 0;) {
        TSubUnit* e = subUnits_[i].get();
        if (!e->IsDestroyed() || e->IsLeader()) continue;
        if (record) {
            const int32_t groupUID = group_ ? group_->UID : GroupUID;
            const int32_t region = group_ ? group_->StartSubSpace : StartSubSpace;
            TLoss* loss = faction->Losses.Count() > 0
                              ? faction->Losses.Get(faction->Losses.Count() - 1)
                              : nullptr;
            // Only the newest record is extended, and only for the same group, cause and region.
            // Losses of one group in a row add up in one record, while a loss of another group in
            // between starts a new one. The day is not compared.
            if (!loss || loss->GroupUID != groupUID || loss->Cause != faction->LossCause ||
                loss->RegionUID != region) {
                // The record's day key: the day the host resolves.
                const int32_t day = faction->Game ? faction->Game->HostDay : 0;
                faction->Losses.Add(
                    std::make_unique<TLoss>(groupUID, group_ ? group_->GetName() : std::string(),
                                            region, day, faction->LossCause));
                loss = faction->Losses.Get(faction->Losses.Count() - 1);
            }
            if (loss) {
                ++loss->LostCount;
                // Names1: ships lost; Names2: land elements lost.
                (e->GetModelType() == 2 ? loss->Names1 : loss->Names2).Add(e->GetName());
            } else {
                AddToLog({"TUnit.CheckDamages, Erroneous Logic."}, Settings().FullDebug ? 2 : 1,
                         loNone, MainChannel);
            }
        }
        // The caller's pointers to the element are set to null before it is erased, so the list
        // keeps its length and order but may hold nulls that the caller must test for.
        if (list) std::replace(list->begin(), list->end(), e, static_cast<TSubUnit*>(nullptr));
        subUnits_.erase(subUnits_.begin() + static_cast<std::ptrdiff_t>(i));
        erased = true;
    }
    subTypeCache_ = -1;
    ResetAbilityCache();
    ResetCaches();
    if (group_) {
        // The group's flat list built again when an element went; a list
        // still right is kept (a hazard's clean-up passes every unit of
        // thousands of groups).
        if (erased)
            group_->BuildSubUnitList();
        else
            group_->CurrentSubUnitList();
        // An emptied unit does not trigger the group update; code 1 tells the caller to deal with
        // it.
        if (updateGroup && !subUnits_.empty()) group_->Update(2);
    }
    if (subUnits_.empty()) return 1;
    int32_t deadLeaders = 0;
    for (const auto& e : subUnits_)
        if (e->IsDestroyed() && e->IsLeader()) ++deadLeaders;
    // This test must come before the healing below, or a leader who lost all his troops would be
    // given a hit and escape the code 2 that decides his fate.
    if (deadLeaders == Count()) return 2;
    // A unit keeping its troops keeps its one leader, wounded.
    if (deadLeaders > 0 && CountLeaders() == 1)
        for (const auto& e : subUnits_)
            if (e->IsDestroyed() && e->IsLeader()) e->SetHits(1);
    return 0;
}

int32_t TUnit::PurgeDestroyedSubUnits(bool updateGroup) {
    return CheckDamages(nullptr, updateGroup);
}

// Chance in percent that a leader standing first in the unit survives the loss of his troops; any
// other unit gets 0. A model with CombatDeathChance 0 gets a full 100, which the maximum in the
// settings does not limit.
int32_t TUnit::GetEscapeChance() const {
    if (subUnits_.empty() || !subUnits_.front()->IsLeader()) return 0;
    const TSubUnit& leader = *subUnits_.front();
    const TModel* m = leader.GetModel();
    if (!m || m->CombatDeathChance == 0) return 100;
    const TSettings& s = Settings();
    int32_t chance = 0;
    switch (leader.GetLeaderRank()) {
        case 1:
            chance = s.cbtLdrRecovBaseRank1Perc;
            break;
        case 2:
            chance = s.cbtLdrRecovBaseRank2Perc;
            break;
        case 3:
            chance = s.cbtLdrRecovBaseRank3Perc;
            if (leader.GetSeniority() == 1) chance += s.cbtLdrRecovHRAOBonusPerc;
            break;
        default:
            break;
    }
    // The cap applies after the seniority bonus: a base of 40 plus a bonus of 10 under a maximum
    // of 45 gives 45. Ranks other than 1 to 3 start from 0.
    return std::min(chance, s.cbtLdrRecovMaximalPerc);
}

TRegion* TUnit::GetRegionForInstantRedeploy(TIntList* list) {
    // A failure is logged as an error (not a critical one: a turn's data
    // must not end the program) and finds no region.
    int32_t step = 0;
    return Guarded("TBattleEngine.GetRegionForInstantRedeploy", step,
                   static_cast<TRegion*>(nullptr), [&]() { return redeployRegion(list); });
}

// Searches the short distance first and tries the long one only if no city there qualifies. After
// a search, the caller's list holds the cities that qualified at the last distance tried, and is
// empty when none was found. If the group, faction or table is missing, the list is left
// untouched.
TRegion* TUnit::redeployRegion(TIntList* list) {
    TGroup* g = group_;
    TFaction* f = GetFaction();
    TRegionCmns* table = lossTable();
    if (!g || !f || !table) return nullptr;
    const int32_t from = g->StartSubSpace;
    TIntList own;
    TIntList& out = list ? *list : own;
    for (const int32_t dist :
         {Settings().cbtLdrShortRedeployDist, Settings().cbtLdrLongRedeployDist}) {
        TIntList near;
        RegionDefs().GetRegionsList(from, near, dist, true, nullptr);
        out.Clear();
        table->GetFriendlyCitiesInList(out, near, false, f->GetUID());
        // Deleting from the back keeps the lower indices valid.
        for (int32_t i = out.Count() - 1; i >= 0; --i) {
            const int32_t r = out.Items(i);
            const TRegion* record = f->Regions.Fetch(r, false);
            // A region without a faction record is not treated as occupied. Cities that cost 3000
            // or more to reach are dropped even though they lie within the distance.
            if ((record && record->Occupied) || g->GetMoveCost(from, r, 0) >= 3000) out.Delete(i);
        }
        // Dice counts from 1 and the list from 0, hence the -1: with three cities, rolls of 1 to 3
        // pick the items 0 to 2.
        if (out.Count() > 0) return f->Regions.Fetch(out.Items(Dice(out.Count()) - 1), true);
    }
    return nullptr;
}

namespace {

// The unit taken out of its group into a new group of the faction in the
// region; the new group, or nullptr when none could be made.
TGroup* moveToNewGroup(TUnit& unit, TFaction& owner, int32_t regionUID) {
    // The new group is made before the unit leaves the old one, so a failure here leaves the unit
    // where it was.
    TGroup* g = owner.CreateGroup(regionUID, -2, unit.GetName(), 1, unit.GetModelType());
    if (!g) return nullptr;
    TGroup* old = unit.GetGroup();
    // From here the unit is owned by this local pointer until AddUnit takes it over. The old group
    // may be left empty and is not removed here, so the caller has to handle that.
    std::unique_ptr<TUnit> taken = old ? old->RemoveUnit(&unit) : nullptr;
    if (!taken) {
        TGroup* empty = g;
        owner.KillGroup(empty, false);
        return nullptr;
    }
    taken->FactionUID = owner.GetUID();
    g->AddUnit(std::move(taken));
    g->UpdateName();
    return g;
}

// Raises elements at zero to one hit. A leader moved with no hits would count as destroyed again
// at the next CheckDamages.
void keepOneHit(TUnit& unit) {
    for (int32_t i = 0; i < unit.Count(); ++i)
        if (unit.Get(i)->Hits < 1) unit.Get(i)->SetHits(1);
}

}  // namespace

// Moves the unit to a new group of its own faction in the given region and returns false when that
// fails. On success the unit is no longer in its former group, so a caller must not go on using
// that group as the unit's own.
bool TUnit::Evacuate(TRegion* region) {
    if (!region) {
        AddToLog({"TUnit.Evacuate", "no region defined when evacuating unit", Name}, lsError,
                 loNone, MainChannel);
        return false;
    }
    TFaction* f = GetFaction();
    if (!f) return false;
    keepOneHit(*this);
    TGroup* g = moveToNewGroup(*this, *f, region->UID);
    if (!g) return false;
    if (const TSubUnit* leader = GetLeader()) {
        const TModel* m = leader->GetModel();
        f->Events.MakeLeaderRecoverEvent(m ? m->Name : leader->GetName(), g->StartSubSpace);
        // The leader is locked for a rolled time; the max keeps the die at one side or more even
        // if the setting is 0 or negative.
        Fixing = Dice(std::max(1, Settings().cbtLdrLockedByWoundDice));
    }
    return true;
}

int32_t TUnit::TakePrisoner(TFaction* captor, int32_t regionUID) {
    TFaction* own = GetFaction();
    if (!captor || !own) return 0;
    for (int32_t i = 0; i < Count(); ++i) {
        TSubUnit* e = Get(i);
        if (e->Hits < 1) e->SetHits(1);
        // Notes the faction the element belonged to, and does so before the unit can change hands
        // below.
        e->AuxValue = FactionUID;
    }
    // The setting chooses the owner of the prisoner: either the captor's new group takes the unit
    // over, or the unit stays with its own faction in a new group placed in the prison region.
    // Both groups get a fixing of 999.
    if (Settings().cbtLrdPrisonerFacChange) {
        TGroup* g = captor->CreateGroup(regionUID, -2, GetName(), 1, GetModelType());
        if (!g) return 0;
        // The stack he leaves may now be empty: its caller is still working
        // on it (a battle's exchange, a damage request) and removes it once
        // it lets go, as it does for a leader who escaped.
        if (!g->BorrowUnit(this, false, true, false)) {
            captor->KillGroup(g, false);
            return 0;
        }
        g->SetFixing(999);
        g->UpdateName();
    } else if (TGroup* g = moveToNewGroup(*this, *own, regionUID)) {
        g->SetFixing(999);
    }
    return 1;
}

// Settles the fate of a unit whose troops are all gone. Any purge code other than 2 is passed
// straight back. For code 2 the result is 0 when the leader was captured or escaped, and 1 when he
// is lost, which leaves the removal of the unit to the caller.
int32_t TUnit::HandleLoneLeaders() {
    const int32_t purged = PurgeDestroyedSubUnits(true);
    if (purged != 2) return purged;
    TGroup* g = group_;
    TFaction* f = GetFaction();
    TSubUnit* leader = GetLeader();
    // Name and region are read now because capture or escape moves the unit to another group,
    // while the events must still tell where the loss took place.
    const std::string leaderName = leader ? leader->GetName() : Name;
    const int32_t region = g ? g->StartSubSpace : StartSubSpace;
    const TSettings& s = Settings();
    bool killed = false;
    TRegion* escape = nullptr;
    const TGameSim* game = GameSim();
    const int32_t weather = game && game->Weather ? game->Weather->GetWeather(region) : 0;
    // The checks run in order and the first that fails him ends the matter: siege, then water,
    // then his own escape chance. In the last one, a chance of 40 means that a roll of 40 survives
    // and 41 kills; a chance of 0 always kills and 100 never does. A city to flee to is sought
    // only for a survivor.
    if (s.cbtLdrRecovPreKillSiege > 0 && g && g->IsBesieged() &&
        Dice(100) <= s.cbtLdrRecovPreKillSiege)
        killed = true;
    else if (s.cbtLdrRecovPreKillWater > 0 && !RegionDefs().IsLandUnderWeather(region, weather) &&
             Dice(100) <= s.cbtLdrRecovPreKillWater)
        killed = true;
    else if (Dice(100) > GetEscapeChance())
        killed = true;
    else
        escape = GetRegionForInstantRedeploy(nullptr);
    TRegionCmns* table = lossTable();
    // Capture is tried before escape, so a leader with a city to reach can still be taken. It
    // needs an enemy group in the region whose faction has a prison region above 0.
    if (!killed && leader && f && table && s.cbtLdrPrisonerPerc > 0) {
        const TGroup* enemy = table->PickRandomEnemyGroup(f->GetUID(), region, GetModelType());
        TFaction* captor = enemy ? enemy->GetFaction() : nullptr;
        const int32_t prison = captor ? captor->GetInt(51) : 0;
        const bool taken = captor && Dice(100) <= s.cbtLdrPrisonerPerc && prison > 0;
        if (taken && !RegionDefs().Get(prison)) {
            // A prisoner region off the map takes nobody.
            AddToLog(
                {"TUnit.HandleLoneLeaders", "prisoner region unknown", prison, captor->GetName()},
                lsError, loNone, MainChannel);
        } else if (taken && TakePrisoner(captor, prison)) {
            const TRegionDef* where = RegionDefs().Get(enemy->StartSubSpace);
            if (game && game->Factions)
                f->Events.MakeTextEventForAll(*game->Factions, "strLeaderTakenPrisoner", region, 1,
                                              captor->GetName(), leaderName,
                                              where ? where->Name : std::string(), "");
            return 0;
        }
    }
    // A leader who survived the rolls is still lost if he was not captured and has no region to go
    // to, or if the move there fails.
    if (!killed && escape && Evacuate(escape)) return 0;
    if (f) f->Events.MakeLeaderLostEvent(leaderName, region);
    if (g) g->CalcLeader();
    return 1;
}

// Takes hits, and cohesion if that rule is on, from each element with a BaseAttrition, and returns
// the hits really lost. Elements brought to zero stay in the unit until it is purged.
int32_t TUnit::ApplyAttrition(int32_t regionUID) {
    TRegionCmns* table = lossTable();
    const TRegionCmn* common = table ? table->Get(regionUID) : nullptr;
    // A foraged region adds to the loss, except for a group inside a structure.
    const bool foraged = common && common->Forage == 1 && !(group_ && group_->InStructure == 1);
    const int32_t harsh = lossHarshness(regionUID);
    int32_t total = 0;
    for (const auto& e : subUnits_) {
        const TModel* m = e->GetModel();
        if (!m || m->BaseAttrition == 0) continue;
        // The rate in percent grows by 5 for every earlier time without supply, and each step cuts
        // fractions. A base of 10 with a count of 2 gives 20, foraging makes it 24 and harsh
        // weather of level 1 makes it 30; an element with 20 hits then loses 6.
        int64_t v = m->BaseAttrition + 5LL * e->NoSupplyCount;
        if (foraged) v = v * 120 / 100;
        if (harsh == 1) v = v * 125 / 100;
        if (harsh == 2) v = v * 150 / 100;
        // Raised only after its use above, so the first time without supply adds nothing.
        ++e->NoSupplyCount;
        const int32_t d = std::max(1, RandomRound(static_cast<double>(v) * e->Hits / 100.0));
        // A loss of a single hit skips the weather factor, so a good bonus cannot wipe out the
        // minimum of 1.
        if (harsh > 0 && d > 1) {
            const int32_t before = e->Hits;
            e->LoseHits(d, true, true);
            total += before - e->Hits;
        } else {
            total += loseHits(*e, d);
        }
        // Cohesion falls by 5 for each hit of the rolled loss, before any weather bonus: a loss of
        // 6 costs 30.
        if (Settings().rulCohesion) e->SetCohesion(std::max(0, e->Cohesion - 5 * d));
    }
    return total;
}

// Wears down the unit in the region and returns how many losses were applied, not their size: an
// element that loses both cohesion and hits counts twice.
int32_t TUnit::ApplyRegionLosses(int32_t regionUID) {
    const TSettings& s = Settings();
    TFaction* f = GetFaction();
    if (s.HardAttrition == 0 || GetModelType() == 2 || !f) return 0;
    // Factions with AI level 4 are exempt, and with HardAttrition 1 so is every faction with an AI
    // level above 0.
    if (f->GetAILevel() == 4 || (f->GetAILevel() > 0 && s.HardAttrition == 1)) return 0;
    TRegionCmns* table = lossTable();
    const TRegionCmn* common = table ? table->Get(regionUID) : nullptr;
    // Percentages for cohesion loss (c) and hit loss (a). The modifiers below are added to them
    // rather than multiplied, so 100 with +20 and -10 gives 110. If the sum turns negative, the r
    // > 0 and v > 0 tests in the loop let no loss through.
    int64_t c = 100, a = 100;
    if (table && table->HasCityScapeStruc(regionUID)) {
        const TFaction* owner = table->GetStrucOwner(regionUID);
        if (owner && (owner == f || f->IsMilitaryAlly(owner, true))) {
            c = 100 + s.cohCityScapeMod;
            a = 100 + s.atrCityScapeMod;
        }
    }
    if (common && common->Forage == 1) {
        c += s.cohPillagedMod;
        a += s.atrPillagedMod;
    }
    const int32_t harsh = lossHarshness(regionUID);
    if (harsh == 1) a += s.atrHarshWeaMod;
    if (harsh == 2) a += s.atrVHarshWeaMod;
    const TGameSim* game = GameSim();
    const int32_t fatigue = game && game->Weather ? game->Weather->GetFatigueLevel(regionUID) : 0;
    // Fatigue acts on cohesion only, just as harshness above acts on hits only.
    if (fatigue == 1) c += s.cohHarshWeaMod;
    if (fatigue == 2) c += s.cohVHarshWeaMod;
    const TRegion* record = f->Regions.Fetch(regionUID, false);
    const int32_t loyalty = record ? record->GetLoyaltyValue() : 0;
    // Loyalty counts in proportion: a value of 50 with a modifier of -20 adds -10.
    c += RoundHalfEven(loyalty / 100.0 * s.cohLoyaltyMod);
    a += RoundHalfEven(loyalty / 100.0 * s.atrLoyaltyMod);
    // Scorched earth matters only where the region favours an enemy of this faction, and its
    // effect is scaled by the second scorch value as a percentage.
    if (const TFaction* fav = table ? table->GetLoyaltyFavourite(regionUID) : nullptr;
        fav && f->IsEnemy(fav)) {
        std::array<int32_t, 5> scorch{};
        if (fav->GetScorchEarthInfos(scorch)) {
            c += RoundHalfEven(scorch[1] / 100.0 * s.cohScorchedEarthMod);
            a += RoundHalfEven(scorch[1] / 100.0 * s.atrScorchedEarthMod);
        }
    }
    const int32_t days = Calendar().DaysPerTurn;
    int32_t applied = 0;
    for (const auto& e : subUnits_) {
        const TModel* m = e->GetModel();
        if (!m) continue;
        // With BaseCohLoss 50, c at 120 and 30 days per turn the value is 0.5 * 1.2 * 30 = 18.
        // LoseCohesion then applies the weather bonuses of group and unit.
        const int32_t r = RandomRound(std::max(0, m->BaseCohLoss) / 100.0 * c / 100.0 * days);
        if (r > 0) {
            e->LoseCohesion(r, true, true);
            ++applied;
        }
        // BaseAttrition counts in hundredths of a percent per day here: 50 with a at 150, 20 hits
        // and 30 days gives 0.005 * 1.5 * 20 * 30 = 4.5 before rounding.
        const int32_t v =
            RandomRound(std::max(0, m->BaseAttrition) / 10000.0 * a / 100.0 * e->Hits * days);
        if (v > 0) {
            e->LoseHits(v, true, true);
            // These losses alone never destroy an element, which keeps at least one hit.
            e->SetHits(std::max(1, e->Hits));
            ++applied;
        }
    }
    return applied;
}

namespace {

// Where the unit's group fights: the region's own terrain (level 1), or
// from inside a structure a finished fort's ground at the fort's level (1
// once breached), else a finished city's ground.
const TTerrainDef* lossBattleGround(const TGroup& g, int32_t& level) {
    level = 1;
    const TTerrainDef* own = RegionDefs().GetTerrainDef(g.StartSubSpace);
    if (g.InStructure != 1) return own;
    const TRegionCmns* table = lossTable();
    if (!table) return own;
    const TTerrainDefs& terrains = TerrainDefs();
    const TStructure* fort = table->GetFort(g.StartSubSpace);
    // A fort still being built is passed over, so the group falls back to the city and then to the
    // open terrain, both at level 1.
    if (fort && fort->IsBuilt() && terrains.FortTerrain) {
        level = fort->IsBreached() ? 1 : std::max(1, fort->Level);
        return terrains.FortTerrain;
    }
    const TStructure* city = table->GetCity(g.StartSubSpace);
    if (city && city->IsBuilt() && terrains.CityTerrain) return terrains.CityTerrain;
    return own;
}

}  // namespace

// Mean protection per element from its own value, the battle bonuses, the ground and the trench.
// Each element weighs the same, whatever hits it has left.
int32_t TUnit::GetAverageProtection() {
    TGroup* g = GetGroup();
    if (!g || subUnits_.empty()) return 0;
    int32_t level = 1;
    const TTerrainDef* ground = lossBattleGround(*g, level);
    const int32_t terrainUID = ground ? ground->UID : -1;
    const TGameSim* game = GameSim();
    const int32_t weather = game && game->Weather && g->StartSubSpace >= 0
                                ? std::max(0, game->Weather->GetWeather(g->StartSubSpace))
                                : 0;
    const bool offensive = g->Posture == 0;
    const int32_t notArtilleryCap = Settings().cbtMaxEntrenchNotArt;
    int64_t sum = 0;
    for (const auto& e : subUnits_) {
        const int32_t subType = e->GetSubType();
        int64_t p = e->Protection();
        p += g->GetBattleBonuses(terrainUID, e.get(), nullptr).Prot();
        if (ground)
            p += offensive ? ground->GetATKProt(weather, subType, level)
                           : ground->GetDEFProt(weather, subType, level);
        // Trenches help only outside the offensive posture. Subtype 4 gets the full level and the
        // others are capped: with a trench of 6 and a cap of 4 they get 6 and 4.
        if (!offensive) p += std::min(g->Trench, subType == 4 ? g->Trench : notArtilleryCap);
        sum += p;
    }
    return Saturate32(RoundHalfEven(static_cast<double>(sum) / Count()));
}

int32_t TUnit::GetAssaultSignature(bool (*filter)(const TSubUnit&), const TBattlePlanDef* plan) {
    TGroup* g = GetGroup();
    int32_t terrain = g ? g->BattleTerrain : -1;
    // The group's battle terrain goes first, and only when it is negative is the ground worked out
    // from the region and its structures. Without a group, -1 is passed on.
    if (g && terrain < 0) {
        int32_t level = 1;
        const TTerrainDef* ground = lossBattleGround(*g, level);
        terrain = ground ? ground->UID : -1;
    }
    return GetBattleSignature(terrain, plan, filter);
}

// Adds up the signatures of the elements that can take part on this terrain and pass the filter,
// if one is given. A signature of 40 at 50 hits gives 20, and a plan with ModSignature 150 makes
// it 30 for the families it allows.
int32_t TUnit::GetBattleSignature(int32_t terrain, const TBattlePlanDef* plan,
                                  bool (*filter)(const TSubUnit&)) const {
    const bool scaled = plan && plan->ModSignature != 100;
    double sum = 0;
    for (const auto& e : subUnits_) {
        if (!e->CanTakePartInRound(terrain) || (filter && !filter(*e))) continue;
        double v = RoundHalfEven(static_cast<double>(e->GetCbtSignature()) * e->Hits / 100.0);
        if (scaled && plan->AllowsFamily(e->GetFamily())) v = v * plan->ModSignature / 100.0;
        sum += v;
    }
    // The sum is cut to 256 before rounding, so a huge value cannot overflow the integer. The
    // result is at least 1, even when no element takes part.
    return std::clamp(RoundHalfEven(std::min(sum, 256.0)), 1, 256);
}
