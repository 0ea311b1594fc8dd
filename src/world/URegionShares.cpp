// A region's population shares by ethnic group and by religion, its
// resources, and the loyalty of its population to the factions present:
// the general change that moves loyalty from one faction to a rival, the
// gain of capturing a city, and the conversion the host runs each turn.
// Loyalty changes only while the scenario's loyalty rule is on.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"

namespace {

bool shrLoyaltyRuleOn() {
    const TGameSim* game = GameSim();
    return game && game->LoyaltyRule != 0;
}

// The key with the largest share, the first on ties, leaving one key out;
// -1 when none.
int32_t shrLargest(const TDoubleList& shares, int32_t leaveOut) {
    int32_t best = -1, top = INT32_MIN;
    for (int32_t i = 0; i < shares.Count(); ++i) {
        const int32_t key = shares.Keys.Items(i);
        if (key == leaveOut && leaveOut != -1) continue;
        if (shares.Values.Items(i) > top) {
            top = shares.Values.Items(i);
            best = key;
        }
    }
    return best;
}

int32_t shrTotal(const TDoubleList& shares) {
    int64_t total = 0;
    for (int32_t i = 0; i < shares.Count(); ++i) total += shares.Values.Items(i);
    return Saturate32(total);
}

int32_t shrPick(const TDoubleList& shares, int32_t leaveOut) {
    TRandomBag bag;
    for (int32_t i = 0; i < shares.Count(); ++i) {
        const int32_t key = shares.Keys.Items(i);
        if (leaveOut != -1 && key == leaveOut) continue;
        if (shares.Values.Items(i) > 0) bag.Add(key, shares.Values.Items(i), false);
    }
    return bag.Draw(false, false);
}

// Changes one key's share and rescales every other share to the new
// total; the changed key keeps its value.
void shrAddShare(TDoubleList& shares, int32_t uid, int32_t amount) {
    if (amount == 0) return;
    if (!shares.ContainsKey(uid) && amount < 0) return;
    shares.SetValue(uid, SaturatingAdd(shares.GetValue(uid), amount), false, true);
    const int32_t total = shrTotal(shares);
    if (total <= 0) return;
    for (int32_t i = 0; i < shares.Count(); ++i) {
        if (shares.Keys.Items(i) == uid) continue;
        shares.Values.Put(i, RandomRound(static_cast<double>(shares.Values.Items(i)) * 100.0 /
                                         static_cast<double>(total)));
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Ethnic and religious shares

int32_t TRegionCmns::GetMainEthnic(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? shrLargest(r->EthnicShares, -1) : -1;
}

int32_t TRegionCmns::GetSecondEthnic(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return -1;
    const int32_t main = shrLargest(r->EthnicShares, -1);
    return main == -1 ? -1 : shrLargest(r->EthnicShares, main);
}

int32_t TRegionCmns::GetEthnicShare(int32_t regionUID, int32_t ethnicUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? r->EthnicShares.GetValue(ethnicUID) : 0;
}

int32_t TRegionCmns::GetTotalEthnicShare(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? shrTotal(r->EthnicShares) : 0;
}

int32_t TRegionCmns::PickRandomEthnic(int32_t regionUID, bool leaveOutMain) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return TRandomBag().Draw(false, false);
    return shrPick(r->EthnicShares, leaveOutMain ? GetMainEthnic(regionUID) : -1);
}

void TRegionCmns::AddEthnicShare(int32_t regionUID, int32_t ethnicUID, int32_t share) {
    if (TRegionCmn* r = Get(regionUID)) shrAddShare(r->EthnicShares, ethnicUID, share);
}

int32_t TRegionCmns::GetMainReligion(int32_t regionUID, int32_t leaveOut) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? shrLargest(r->ReligionShares, leaveOut) : -1;
}

int32_t TRegionCmns::GetReligionShare(int32_t regionUID, int32_t religionUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? r->ReligionShares.GetValue(religionUID) : 0;
}

int32_t TRegionCmns::GetTotalReligionShare(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? shrTotal(r->ReligionShares) : 0;
}

int32_t TRegionCmns::PickRandomReligion(int32_t regionUID, bool leaveOutMain) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return TRandomBag().Draw(false, false);
    return shrPick(r->ReligionShares, leaveOutMain ? GetMainReligion(regionUID, -1) : -1);
}

void TRegionCmns::AddReligionShare(int32_t regionUID, int32_t religionUID, int32_t share) {
    if (TRegionCmn* r = Get(regionUID)) shrAddShare(r->ReligionShares, religionUID, share);
}

// ---------------------------------------------------------------------------
// Resources (the potential levels are the resource sites, the present
// levels the discovered sites)

int32_t TRegionCmns::GetResourcePresent(int32_t regionUID, int32_t resourceUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? r->DiscoveredSites.GetValue(resourceUID) : 0;
}

int32_t TRegionCmns::CountResourceUsers(int32_t regionUID, int32_t resourceUID,
                                        bool activeOnly) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    int32_t n = 0;
    for (TStructure* s : r->Structures) {
        const TStrucDef* def = s->GetDefinition();
        if (!def || def->ResourceNeed != resourceUID) continue;
        if (activeOnly && !s->IsActive()) continue;
        ++n;
    }
    return n;
}

int32_t TRegionCmns::GetResourceLevel(int32_t regionUID, int32_t resourceUID) const {
    if (resourceUID == -1) return 0;
    return std::max(0, GetResourcePresent(regionUID, resourceUID) -
                           CountResourceUsers(regionUID, resourceUID, false));
}

void TRegionCmns::GetFreeResources(int32_t regionUID, TDoubleList& map) const {
    map.Clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    for (int32_t i = 0; i < r->ResourceSites.Count(); ++i) {
        const int32_t key = r->ResourceSites.Keys.Items(i);
        const int32_t free = r->ResourceSites.Values.Items(i) - r->DiscoveredSites.GetValue(key);
        if (free > 0) map.Add(key, free);
    }
}

bool TRegionCmns::HasFreeResource(int32_t regionUID) const {
    TDoubleList map;
    GetFreeResources(regionUID, map);
    return map.Count() > 0;
}

int32_t TRegionCmns::PickFreeResource(int32_t regionUID) const {
    TDoubleList map;
    GetFreeResources(regionUID, map);
    if (map.Count() == 0) return -1;
    return map.Keys.Items(Dice(map.Count()) - 1);
}

int32_t TRegionCmns::PickPresentResource(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || r->DiscoveredSites.Count() == 0) return -1;
    return r->DiscoveredSites.Keys.Items(Dice(r->DiscoveredSites.Count()) - 1);
}

void TRegionCmns::AddResourceLevel(int32_t regionUID, int32_t resourceUID) {
    if (TRegionCmn* r = Get(regionUID))
        r->DiscoveredSites.SetValue(
            resourceUID, SaturatingAdd(r->DiscoveredSites.GetValue(resourceUID), 1), false, false);
}

// ---------------------------------------------------------------------------
// Loyalty lists and sums

int32_t TRegionCmns::GetLoyaltyList(int32_t regionUID, std::vector<TFaction*>* list) const {
    return listFactionsAbove0("TRegionCmns.GetLoyaltyList", regionUID, list,
                              &TRegionInfos::Loyalty);
}

int32_t TRegionCmns::GetEnemyControl(const TFaction* faction, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction) return 0;
    int64_t sum = 0;
    for (const auto& info : r->ControlList)
        if (info->Faction && faction->IsEnemy(info->Faction)) sum += info->Control;
    return Saturate32(sum);
}

TFaction* TRegionCmns::GetLoyaltyFavourite(int32_t regionUID) const {
    if (!shrLoyaltyRuleOn()) return nullptr;
    if (!Settings().rulSimpleLoyalty) return GetMostLoyal(regionUID, -1);
    TRegionCmn* r = Get(regionUID);
    if (!r || r->Loyalty < 0) return nullptr;
    const int32_t side = r->Loyalty <= 50 ? 1 : 0;
    if (TFactions* factions = GetFactions())
        for (int32_t i = 0; i < factions->Count(); ++i)
            if (factions->Get(i)->Side == side) return factions->Get(i);
    return nullptr;
}

// ---------------------------------------------------------------------------
// Loyalty changes

void TRegionCmns::ChangeLoyalty(TFaction* faction, int32_t regionUID, bool positiveOnly,
                                int32_t amount) {
    if (!shrLoyaltyRuleOn() || amount == 0 || !mapfacts::IsLand(regionUID)) return;
    TRegionCmn* r = Get(regionUID);
    if (!r) return;
    if (Settings().rulSimpleLoyalty) {
        if (r->Loyalty == -1) return;
        if (!faction) {
            if (Settings().FullDebug)
                AddToLog({"TRegionCmns.ChangeLoyalty", "Unknown faction"}, lsError, loPadFirst,
                         MainChannel);
            return;
        }
        if (faction->Side == -1) return;
        const int32_t g = RandomRound(static_cast<double>(amount) *
                                      faction->GetGrandAreaLoyaltyPercent(regionUID) / 100.0);
        const int32_t next =
            faction->Side == 0 ? SaturatingAdd(r->Loyalty, g) : SaturatingAdd(r->Loyalty, -g);
        r->SetLoyalty(Clamp(next, 0, 100));
    } else {
        if (!faction) return;
        const int32_t c = RandomRound(static_cast<double>(amount) *
                                      faction->GetGrandAreaLoyaltyPercent(regionUID) / 100.0);
        TRegion* record = faction->Regions.Fetch(regionUID, true);
        if (!record) return;
        const int32_t old = record->Loyalty;
        if (old == -1 || (old <= 0 && positiveOnly)) return;
        record->SetLoyalty(Clamp(SaturatingAdd(old, c), 0, 100));
        const int32_t d = record->Loyalty - old;
        Update(regionUID, UpdOther);
        TFaction* rival = PickLoyaltyRival(regionUID, faction->GetUID());
        if (!rival)
            if (TFactions* factions = GetFactions()) rival = factions->GetRebelFaction();
        if (rival && rival != faction)
            if (TRegion* other = rival->Regions.Fetch(regionUID, true))
                other->SetLoyalty(Clamp(SaturatingAdd(other->Loyalty, -d), 0, 100));
    }
    Update(regionUID, UpdOther);
}

void TRegionCmns::ChangeLoyaltyList(TFaction* faction, const TIntList& regions, bool positiveOnly,
                                    int32_t amount) {
    if (!shrLoyaltyRuleOn()) return;
    for (int32_t i = 0; i < regions.Count(); ++i)
        ChangeLoyalty(faction, regions.Items(i), positiveOnly, amount);
}

void TRegionCmns::LoyaltyOnCaptureCity(TFaction* faction, int32_t regionUID) {
    if (!shrLoyaltyRuleOn() || !faction) return;
    TRegion* record = faction->Regions.Fetch(regionUID, false);
    if (!record) {
        AddToLog({"TRegionCmns.LoyaltyOnCaptureCity", "Unknown region", regionUID}, lsError,
                 loPadFirst, MainChannel);
        return;
    }
    const TRegionDef* def = RegionDefs().At(regionUID);
    const TArea* grand = Areas().GetGrandAreaOfRegion(regionUID);
    if (!def || !grand) {
        AddToLog(
            {"TRegionCmns.LoyaltyOnCaptureCity", "Unknown GrandArea", def ? def->GrandArea : -1},
            lsError, loPadFirst, MainChannel);
        return;
    }
    if (record->GetCity()) {
        ChangeLoyalty(faction, regionUID, false, 2);
        record->FillAdjacentRegions(true);
        const std::vector<TRegion*> adjacent = record->AdjacentRegions;
        for (const TRegion* adj : adjacent) ChangeLoyalty(faction, adj->UID, false, 1);
    }
    const TRegionCmn* r = Get(regionUID);
    const int32_t vp = r ? r->VP : 0;
    if (vp <= 0) return;
    TIntList vpRegions;
    GetVPRegionsOnMap(&vpRegions);
    for (int32_t n = 0; n < vp; ++n) {
        ChangeLoyalty(faction, regionUID, false, 2);
        ChangeLoyaltyList(faction, *grand, true, 1);
        for (int32_t i = 0; i < vpRegions.Count(); ++i)
            if (vpRegions.Items(i) != regionUID)
                ChangeLoyalty(faction, vpRegions.Items(i), true, 2);
    }
}

namespace {

// The martial-law ability of the owner in the region: the parameters of
// its definition in order low, high, change, extra, city needed, highest
// loyalty and chance of the extra term.
struct TMartialLaw {
    int32_t Low = 0, High = 0, Change = 0, Extra = 0, CityNeeded = 0, HighestLoyalty = 0,
            Chance = 100;
};

bool shrMartialLaw(const TRegionCmns& table, const TFaction& owner, int32_t regionUID,
                   TMartialLaw& out) {
    TSubUnit* leader = table.GetBestAbilityUnit(owner.GetUID(), regionUID, 18);
    const TAbiSubU* abi = leader ? leader->GetBestAbility(18, AbiAnyAppliance) : nullptr;
    if (!abi || !abi->Definition) return false;
    const TAbiDef& d = *abi->Definition;
    out.Low = d.GetParam(0);
    out.High = d.GetParam(1);
    out.Change = d.GetParam(2);
    out.Extra = d.GetParam(3);
    out.CityNeeded = d.GetParam(4);
    out.HighestLoyalty = d.GetParam(5);
    out.Chance = d.GetParam(6);
    return true;
}

// Applies the owner's martial-law ability for the seen loyalty s.
void shrApplyMartialLaw(TRegionCmns& table, TFaction& owner, int32_t regionUID, int32_t s,
                        bool simple) {
    TMartialLaw m;
    if (!shrMartialLaw(table, owner, regionUID, m)) return;
    if (m.CityNeeded != 0 && table.GetCityLevel(regionUID) <= 0) return;
    if (s > m.HighestLoyalty) return;
    int32_t r = s < m.Low ? m.Change : (s > m.High ? -m.Change : 0);
    if (m.Low < s + r && s + r < m.High) {
        if (simple)
            r += m.Extra;
        else if (Settings().rulSocialMode == 0 || Dice(100) <= m.Chance)
            r += std::max(m.Change, m.Extra);
    }
    if (r != 0) {
        table.ChangeLoyalty(&owner, regionUID, false, r);
        table.Update(regionUID, TRegionCmns::UpdOther);
    }
}

}  // namespace

void TRegionCmns::ConvertLoyalties() {
    const TSettings& st = Settings();
    const bool ruleOn = shrLoyaltyRuleOn();
    for (auto& item : items_) {
        TRegionCmn& r = *item;
        const int32_t uid = r.UID;
        try {
            if (ruleOn && st.rulSimpleLoyalty) {
                if (r.Loyalty == -1 || r.Groups.Count() == 0) continue;
                TFaction* owner = GetOwner(uid);
                if (!owner || GetEnemyGroupsNb(0, owner->GetUID(), false, 49, uid) > 0) continue;
                int32_t m = GetPoliceValue(uid, owner->GetUID(), false);
                int32_t k = st.loyChangeByMartialLaw;
                while (k > 0 && Dice(100) <= m) {
                    --k;
                    m -= 100;
                    ChangeLoyalty(owner, uid, false, 1);
                }
                const int32_t seen = owner->Side == 1 ? 100 - r.Loyalty : r.Loyalty;
                shrApplyMartialLaw(*this, *owner, uid, seen, true);
                Update(uid, UpdOther);
                continue;
            }
            if (!mapfacts::IsLand(uid)) continue;
            TFaction* owner = GetOwner(uid);
            if (!owner || GetEnemyGroupsNb(0, owner->GetUID(), false, 49, uid) > 0) continue;
            TRegion* record = owner->Regions.Fetch(uid, true);
            if (!record) continue;
            if (st.rulSocialMode == 0) {
                const int32_t m = GetPoliceValue(uid, owner->GetUID(), false);
                if (Dice(100) <= m) {
                    ChangeLoyalty(owner, uid, false, st.loyChangeByMartialLaw);
                    Update(uid, UpdOther);
                }
            }
            shrApplyMartialLaw(*this, *owner, uid, record->GetLoyalty(), false);
            const bool tribalOwner = owner->GetKind() == 3;
            const bool uncolonized = IsUncolonized(uid);
            if (st.rulColonialMode > 0 && !tribalOwner && uncolonized) {
                if (record->ColonialPen < Dice(1000)) continue;
                TRandomPntBag bag;
                for (const auto& info : r.ControlList)
                    if (info->Faction && info->Faction->GetKind() == 3 && info->Loyalty > 0)
                        bag.Add(info->Faction, info->Loyalty, false);
                if (TFaction* tribe = bag.DrawAs<TFaction>(false, false)) {
                    ChangeLoyalty(owner, uid, false, 1);
                    ChangeLoyalty(tribe, uid, false, -1);
                    Update(uid, UpdOther);
                }
            }
            if (tribalOwner || st.rulSocialMode == 0 || uncolonized) continue;
            std::vector<TFaction*> loyal;
            for (const auto& info : r.ControlList)
                if (info->Faction && info->Faction != owner && info->Loyalty > 0)
                    loyal.push_back(info->Faction);
            for (TFaction* x : loyal) {
                if (x->GetTag() == "REB") continue;
                if (r.EthnicShares.GetValue(x->GetMainEthnic()) > 0) continue;
                const TRegion* xr = x->Regions.Fetch(uid, false);
                if (!xr || xr->ColStatus >= 5 || xr->Structures.Count() > 0 ||
                    xr->Groups.Count() > 0)
                    continue;
                int32_t amount = 100;
                if (!CleanUpLoyalty) {
                    const int32_t attribute = owner->Attributes.GetValueByCode(100);
                    const int32_t c = attribute == 0   ? 33
                                      : attribute == 1 ? 20
                                      : attribute == 2 ? 50
                                                       : 150;
                    amount = RandomRound(c / 100.0);
                }
                if (amount > 0) {
                    ChangeLoyalty(owner, uid, false, amount);
                    ChangeLoyalty(x, uid, false, -amount);
                }
            }
        } catch (const std::exception& e) {
            const TRegionDef* def = RegionDefs().At(uid);
            AddToLog({"TRegionCmns.ConvertLoyalties", "Exception caught:", e.what(), "in region",
                      uid, def ? def->Name : std::string()},
                     lsError, loPadFirst, MainChannel);
        }
    }
}
