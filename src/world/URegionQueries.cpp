// The questions asked of the region table about one region, a list of
// regions or an area: control, loyalty and colonial standing, the groups
// and units standing there and their strength, police and patrol, cities,
// victory points and values, detection. Every query reads the records'
// assembled lists (Groups, Structures, ControlList) and the factions' own
// records; none changes the game state except the caches it fills, a
// cleared target and the table's VP list.
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionAreaVisit.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"

namespace {

// The last number a detection memo took, kept in the global home so that
// ResetAll starts it again with the rest of the process's state.
struct DetectionMemoGenerations {
    int32_t Last = 0;
};

// Structure filter: 0 none, 1 only groups inside the structure, 2 only
// groups in the open.
bool rqPassesStructure(const TGroup& g, int32_t filter) {
    if (filter == 1) return g.InStructure == 1;
    if (filter == 2) return g.InStructure != 1;
    return true;
}

bool rqIsLoneLeaderGroup(const TGroup& g) {
    // A group without units passes too, since both counts are 0.
    return groupfacts::LoneLeaderCount(g) == g.Count();
}

TFaction* rqFactionByUID(const TRegionCmns& table, int32_t uid) {
    TFactions* factions = table.GetFactions();
    return factions ? factions->GetFactionByUID(uid, false) : nullptr;
}

void rqUnknownRegion(const char* query, int32_t regionUID) {
    AddToLog({query, "Region common infos not found for region UID:", regionUID}, lsError,
             loPadFirst, MainChannel);
}

const TArea* rqArea(const char* query, int32_t areaUID) {
    return regionarea::FindArea(query, areaUID);
}

}  // namespace

// ---------------------------------------------------------------------------
// Control, loyalty and colonial values

int32_t TRegionCmns::GetControl(int32_t regionUID, const TFaction* faction) const {
    const TRegionInfos* info = GetRegionInfos(regionUID, faction);
    return info ? info->Control : 0;
}

// Presence in the control list is enough here, even with no control at all, and a faction listed
// twice is returned once. GetControlList below asks for a figure above 0.
void TRegionCmns::GetControlFactions(int32_t regionUID, std::vector<TFaction*>& list) const {
    list.clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    for (const auto& info : r->ControlList)
        if (info->Faction && std::find(list.begin(), list.end(), info->Faction) == list.end())
            list.push_back(info->Faction);
}

// The shared body of the control and colonial lists; the member pointer picks the figure. Figures
// of 60, 0 and 30 list two factions and return 90. A null list is a caller's mistake: it is logged
// and gives 0.
int32_t TRegionCmns::listFactionsAbove0(const char* name, int32_t regionUID,
                                        std::vector<TFaction*>* list,
                                        int32_t TRegionInfos::*field) const {
    if (!list) {
        AddToLog({name, "List is not initialized"}, lsCritical, loPadFirst, MainChannel);
        return 0;
    }
    list->clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    int64_t sum = 0;
    for (const auto& info : r->ControlList)
        if (info->Faction && (*info).*field > 0) {
            list->push_back(info->Faction);
            sum += (*info).*field;
        }
    return Saturate32(sum);
}

int32_t TRegionCmns::GetControlList(int32_t regionUID, std::vector<TFaction*>* list) const {
    return listFactionsAbove0("TRegionCmns.GetControlList", regionUID, list,
                              &TRegionInfos::Control);
}

namespace {

// The faction of a region's control list with the highest figure above 0
// of those that count (the first of equals); nil without a region.
template <class Counts>
TFaction* rqTopFaction(const TRegionCmn* r, int32_t TRegionInfos::*field, Counts&& counts) {
    if (!r) return nullptr;
    TFaction* best = nullptr;
    int32_t top = 0;
    for (const auto& info : r->ControlList) {
        if (!info->Faction || !counts(info->Faction)) continue;
        // The strict comparison from 0 leaves out factions with nothing and keeps the first of
        // equals, so the result depends on the order of the control list.
        if ((*info).*field > top) {
            top = (*info).*field;
            best = info->Faction;
        }
    }
    return best;
}

}  // namespace

TFaction* TRegionCmns::GetMilitaryController(int32_t regionUID, const TFaction* faction) const {
    return rqTopFaction(Get(regionUID), &TRegionInfos::Control, [&](const TFaction* other) {
        // Without a faction, the highest control wins, whoever holds it. With one, only factions
        // it is hostile to can be returned, so its own control does not hide an opponent's.
        return !faction || faction->IsHostile(other);
    });
}

TFaction* TRegionCmns::GetMostLoyal(int32_t regionUID, int32_t factionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    // The UID -1 asks about all factions, and any other UID about that faction's enemies. A UID
    // that matches no faction therefore finds nobody, rather than everybody.
    const TFaction* other = factionUID == -1 ? nullptr : rqFactionByUID(*this, factionUID);
    return rqTopFaction(r, &TRegionInfos::Loyalty, [&](const TFaction* f) {
        return factionUID == -1 || (other && other->IsEnemy(f));
    });
}

// The runner-up must have strictly less loyalty than the first. With 50, 50 and 30, the faction
// with 30 is returned and not the other 50.
TFaction* TRegionCmns::GetSecondMostLoyal(int32_t regionUID, int32_t factionUID) const {
    const TFaction* first = GetMostLoyal(regionUID, factionUID);
    if (!first) return nullptr;
    const TRegionCmn* r = Get(regionUID);
    const TFaction* other = factionUID == -1 ? nullptr : rqFactionByUID(*this, factionUID);
    int32_t top = 0;
    for (const auto& info : r->ControlList)
        if (info->Faction == first) top = std::max(top, info->Loyalty);
    TFaction* best = nullptr;
    // The start at -1 lets a faction with a loyalty of 0 be second, although GetMostLoyal needs
    // more than 0 to name a first.
    int32_t bestLoyalty = -1;
    for (const auto& info : r->ControlList) {
        if (!info->Faction || info->Faction == first) continue;
        if (factionUID != -1 && !(other && other->IsEnemy(info->Faction))) continue;
        if (info->Loyalty < top && info->Loyalty > bestLoyalty) {
            bestLoyalty = info->Loyalty;
            best = info->Faction;
        }
    }
    return best;
}

// A draw and not a ranking: each other faction with some loyalty enters with its loyalty as its
// number, so repeated calls can give different rivals.
TFaction* TRegionCmns::PickLoyaltyRival(int32_t regionUID, int32_t factionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    TRandomPntBag bag;
    for (const auto& info : r->ControlList)
        if (info->Faction && info->Faction->GetUID() != factionUID && info->Loyalty > 0)
            bag.Add(info->Faction, info->Loyalty, false);
    return bag.DrawAs<TFaction>(false, false);
}

int32_t TRegionCmns::GetColPenList(int32_t regionUID, std::vector<TFaction*>* list) const {
    return listFactionsAbove0("TRegionCmns.GetColPenList", regionUID, list,
                              &TRegionInfos::ColonialPen);
}

TFaction* TRegionCmns::GetTopColPenRival(int32_t regionUID, const TFaction* faction) const {
    return rqTopFaction(Get(regionUID), &TRegionInfos::ColonialPen,
                        [&](const TFaction* f) { return f != faction; });
}

// Gives the figure where the method above gives the faction. It starts at 0, so no rival and a
// rival with nothing look the same to the caller.
int32_t TRegionCmns::GetTopColPenOfOthers(int32_t regionUID, const TFaction* faction) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    int32_t top = 0;
    for (const auto& info : r->ControlList)
        if (info->Faction && info->Faction != faction) top = std::max(top, info->ColonialPen);
    return top;
}

// Neutral factions count as well as friends: a faction is left out only when it is an enemy.
int32_t TRegionCmns::GetNonEnemyColPen(const TFaction* faction, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction) return 0;
    int64_t sum = 0;
    for (const auto& info : r->ControlList)
        if (info->Faction && !faction->IsEnemy(info->Faction)) sum += info->ColonialPen;
    return Saturate32(sum);
}

TFaction* TRegionCmns::GetTopColStatusFaction(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    TFaction* best = nullptr;
    // Both figures start at -1 so that a status of 0 can win. Status decides first and the
    // colonial figure breaks ties; on a full tie the earlier faction stays.
    int32_t status = -1, pen = -1;
    for (const auto& info : r->ControlList) {
        if (!info->Faction) continue;
        if (info->ColStatus > status || (info->ColStatus == status && info->ColonialPen > pen)) {
            status = info->ColStatus;
            pen = info->ColonialPen;
            best = info->Faction;
        } else if (!best && info->ColStatus == status && info->ColonialPen == pen) {
            // A faction whose two figures are exactly the starting -1 is not higher than them, so
            // it needs this branch to be found. The test of best limits it to the case where
            // nobody has been chosen yet.
            best = info->Faction;
        }
    }
    return best;
}

int32_t TRegionCmns::GetTopColStatus(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    // The start of -2 lies below the -1 that the search above starts from, so an unknown region or
    // an empty control list can be told apart from a status of -1.
    int32_t top = -2;
    if (!r) return top;
    for (const auto& info : r->ControlList) top = std::max(top, info->ColStatus);
    return top;
}

TFaction* TRegionCmns::GetNation(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    // Without colonial rules the owner is the nation. With them ownership is not asked: the
    // faction with the top status counts, and only if its own record shows a status of 5 or more.
    if (Settings().rulColonialMode == 0) return r->Owner;
    TFaction* top = GetTopColStatusFaction(regionUID);
    if (!top) return nullptr;
    const TRegion* record = top->Regions.Fetch(regionUID, false);
    if (!record || record->ColStatus <= 4) return nullptr;
    return top;
}

// True only on land and under colonial rules, and it then follows directly from GetNation: the top
// faction has a status of 4 or less, or there is none.
bool TRegionCmns::IsUncolonized(int32_t regionUID) const {
    return Settings().rulColonialMode != 0 && mapfacts::IsLand(regionUID) &&
           GetNation(regionUID) == nullptr;
}

namespace {

// A record of no control adds nothing: the relation is asked only of those
// that hold some.
template <class IsFriend>
int32_t friendlyControl(const TRegionCmn& r, IsFriend&& isFriend) {
    int64_t sum = 0;
    for (const auto& info : r.ControlList)
        if (info->Faction && info->Control != 0 && isFriend(info->Faction)) sum += info->Control;
    return Saturate32(sum);
}

}  // namespace

int32_t TRegionCmns::GetFriendlyControl(const TFaction* faction, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction) return 0;
    return friendlyControl(*r, [faction](const TFaction* other) {
        // The faction itself is named beside its friends, so its own control counts without
        // relying on what IsFriend says of itself.
        return other == faction || faction->IsFriend(other);
    });
}

// The caller's test alone decides here. Unlike the method above, no faction is added on its own
// account, so the test has to accept the asking faction if its control should count.
int32_t TRegionCmns::GetFriendlyControl(
    int32_t regionUID, const std::function<bool(const TFaction*)>& isFriend) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? friendlyControl(*r, isFriend) : 0;
}

// ---------------------------------------------------------------------------
// Groups, units and factions of one region

int32_t TRegionCmns::GetGroupCount(int32_t kind, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i)
        if (groupfacts::Kind(*r->Groups.Get(i)) == kind) ++n;
    return n;
}

// Each option bit narrows the count, and all the bits set must hold. Bit 1 keeps only posture 2
// and bit 2 only posture 0, so both together count nothing; bits 4 and 8 exclude each other in the
// same way. Bit 1 means the opposite in rqCountUnits, which skips posture 2, so filter values
// cannot be passed from one to the other.
int32_t TRegionCmns::GetGroupsNb(int32_t groupKind, const TFaction* faction, bool countElements,
                                 int32_t options, int32_t structureFilter, int32_t relation,
                                 int32_t regionUID) const {
    const TRegionCmn* record = Get(regionUID);
    if (!record) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        TGroup* g = record->Groups.Get(i);
        if (groupKind != -1 && groupfacts::Kind(*g) != groupKind) continue;
        if (!regionarea::InRelation(g->GetFaction(), faction, relation)) continue;
        if (!rqPassesStructure(*g, structureFilter)) continue;
        if ((options & 1) && g->Posture != 2) continue;
        if ((options & 2) && g->Posture != 0) continue;
        if ((options & 4) && g->InStructure == 1) continue;
        if ((options & 8) && g->InStructure != 1) continue;
        if ((options & 16) && rqIsLoneLeaderGroup(*g)) continue;
        // Bit 32 drops groups made up wholly of support units and lone leaders. The two counts do
        // not overlap, since a lone leader is not counted as a support unit, so their sum can be
        // compared with the size of the group.
        if ((options & 32) &&
            groupfacts::SupportUnitCount(*g) + groupfacts::LoneLeaderCount(*g) == g->Count())
            continue;
        if ((options & 512) && g->GetBattleState() != 2) continue;
        if ((options & 1024) && groupfacts::IsGHQStack(*g)) continue;
        // With countElements, a group adds all its elements. The options above judge whole groups,
        // so an accepted group's support elements count too.
        n += countElements ? g->GetSubUnitCount() : 1;
    }
    return n;
}

int32_t TRegionCmns::GetSeenGroupsNb(int32_t kind, const TFaction* faction, bool withTarget,
                                     int32_t fogBits, bool engaged, int32_t structureFilter,
                                     int32_t relation, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    // Fog matters only if a bit the caller names is also switched on in the settings: fogBits 4
    // with an FoWActivated of 5 applies it, with 3 it does not.
    const bool fog = (fogBits & Settings().FoWActivated) != 0;
    int32_t n = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (kind != -1 && groupfacts::Kind(*g) != kind) continue;
        if (!regionarea::InRelation(g->GetFaction(), faction, relation)) continue;
        if (engaged && g->GetBattleState() != 2) continue;
        // The visibility question comes after the cheap tests and only under fog, so without fog
        // hidden groups are counted as well.
        if (fog && !groupfacts::IsSeenBy(*g, faction, -1)) continue;
        if (withTarget && g->PrevTargetFactionUID == -1) continue;
        if (!rqPassesStructure(*g, structureFilter)) continue;
        ++n;
    }
    return n;
}

namespace {

// The unit counts of one region: the groups of exactly the kind whose
// faction passes the test; their units (or elements) that the filter
// bits leave in.
template <class FactionTest>
int32_t rqCountUnits(const TRegionCmns& table, const char* query, int32_t kind, bool countElements,
                     int32_t filter, int32_t regionUID, FactionTest passes) {
    // The range is tested and logged here because the record is used below without a null test.
    if (regionUID < 0 || regionUID >= table.Count()) {
        rqUnknownRegion(query, regionUID);
        return 0;
    }
    const TRegionCmn* r = table.Get(regionUID);
    int32_t n = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        // The kind must match exactly. The value -1, which other queries take as any kind, finds
        // nothing here.
        if (groupfacts::Kind(*g) != kind || !passes(g->GetFaction())) continue;
        // Bits 1, 2, 4 and 8 judge the group; the higher ones judge the unit. Bit 1 skips posture
        // 2, while bit 2 keeps posture 0 alone and so already covers bit 1.
        if ((filter & 1) && g->Posture == 2) continue;
        if ((filter & 2) && g->Posture != 0) continue;
        if ((filter & 4) && g->InStructure == 1) continue;
        if ((filter & 8) && g->InStructure != 1) continue;
        for (int32_t k = 0; k < g->Count(); ++k) {
            const TUnit* u = g->Get(k);
            // Bits 256 and 2048 demand a type, combat or support, while 16, 32, 64 and 128 rule
            // one out. Bits 32 and 2048 together leave no unit.
            if ((filter & 256) && !u->IsCombatUnit()) continue;
            if ((filter & 16) && u->IsLoneLeader()) continue;
            if ((filter & 32) && u->IsSupportUnit()) continue;
            if ((filter & 64) && u->IsHQUnit()) continue;
            if ((filter & 2048) && !u->IsSupportUnit()) continue;
            if ((filter & 128) && u->IsNonCapturing()) continue;
            if (!countElements) {
                ++n;
                continue;
            }
            for (int32_t e = 0; e < u->Count(); ++e) {
                const TSubUnit* s = u->Get(e);
                // The unit tests are repeated for elements, because a unit that passed may still
                // hold support, leader or headquarters elements. A combat unit of four elements,
                // one of them support, counts as 3 under bit 32.
                if ((filter & (256 | 32)) && s->IsSupport()) continue;
                if ((filter & 16) && s->IsLoneLeader()) continue;
                if ((filter & 64) && (s->GetFamily() == 72 || s->GetFamily() == 95)) continue;
                ++n;
            }
        }
    }
    return n;
}

}  // namespace

// The faction's own units are included. When the UID matches no faction nothing is counted, but
// the region range is still checked and logged.
int32_t TRegionCmns::GetFriendlyGroupsNb(int32_t kind, int32_t factionUID, bool countElements,
                                         int32_t filter, int32_t regionUID) const {
    const TFaction* f = rqFactionByUID(*this, factionUID);
    return rqCountUnits(
        *this, "TRegionCmns.GetFriendlyGroupsNb", kind, countElements, filter, regionUID,
        [&](const TFaction* gf) { return gf && f && (gf == f || f->IsFriend(gf)); });
}

// Groups are matched by UID without looking the faction up, so friends' units stay out.
int32_t TRegionCmns::GetOwnedUnitsNb(int32_t kind, int32_t factionUID, bool countElements,
                                     int32_t filter, int32_t regionUID) const {
    return rqCountUnits(*this, "TRegionCmns.GetOwnedUnitsNb", kind, countElements, filter,
                        regionUID,
                        [&](const TFaction* gf) { return gf && gf->GetUID() == factionUID; });
}

int32_t TRegionCmns::GetEnemyGroupsNb(int32_t kind, int32_t factionUID, bool countElements,
                                      int32_t filter, int32_t regionUID) const {
    const TFaction* f = rqFactionByUID(*this, factionUID);
    return rqCountUnits(*this, "TRegionCmns.GetEnemyGroupsNb", kind, countElements, filter,
                        regionUID, [&](const TFaction* gf) { return gf && f && f->IsEnemy(gf); });
}

bool TRegionCmns::HasStrucAttribute(int32_t regionUID, const std::string& attribute,
                                    const TFaction* faction, int32_t relation) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return false;
    for (const TStructure* s : r->Structures)
        if (s && regionarea::InRelation(s->Faction, faction, relation) &&
            s->HasAttribute(attribute))
            return true;
    return false;
}

namespace {

// What the units of a region's groups in that relation to the faction hold
// together; 0 without a region.
template <class PerUnit>
int32_t rqUnitSum(const TRegionCmn* r, int32_t relation, const TFaction* faction,
                  PerUnit&& perUnit) {
    if (!r) return 0;
    // The sum is kept in 64 bits and cut to the 32-bit range on return, so a large total cannot
    // wrap round to a negative count.
    int64_t n = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (!regionarea::InRelation(g->GetFaction(), faction, relation)) continue;
        for (int32_t k = 0; k < g->Count(); ++k) n += perUnit(*g->Get(k));
    }
    return Saturate32(n);
}

}  // namespace

int32_t TRegionCmns::GetNumOfSubUnitsFamilies(const TByteSet& families, int32_t regionUID,
                                              int32_t relation, const TFaction* faction) const {
    return rqUnitSum(Get(regionUID), relation, faction,
                     [&](TUnit& u) { return u.CountSubUnitsInFamilies(families); });
}

int32_t TRegionCmns::CountSubUnitsWithAttribute(const std::string& name, int32_t regionUID,
                                                int32_t relation, const TFaction* faction) const {
    return rqUnitSum(Get(regionUID), relation, faction,
                     [&](TUnit& u) { return u.CountAttributeMatches(name); });
}

bool TRegionCmns::HasHostileGroups(int32_t regionUID, bool skipPassive) const {
    const TRegionCmn* r = Get(regionUID);
    // With fewer than two groups there cannot be two sides.
    if (!r || r->Groups.Count() <= 1) return false;
    // The factions present, each with whether it has a group that may
    // attack (not passive) and one that may be attacked: two factions at
    // war are compared once, not every pair of their groups.
    struct TPresent {
        const TFaction* Faction;
        bool Attacks, Attacked;
    };
    std::vector<TPresent> present;
    // Most regions with several stacks hold friends only: with no two
    // factions at war among all the stacks, none among those that count,
    // and the stacks' units need not be read.
    for (int32_t i = 0; i < r->Groups.Count(); ++i)
        if (const TFaction* f = r->Groups.Get(i)->GetFaction();
            f && std::none_of(present.begin(), present.end(),
                              [&](const TPresent& p) { return p.Faction == f; }))
            present.push_back({f, true, true});
    const auto atWar = [](const TFaction* a, const TFaction* b) {
        return a->IsEnemy(b) || b->IsEnemy(a);
    };
    bool anyWar = false;
    for (size_t a = 0; a < present.size() && !anyWar; ++a)
        for (size_t b = a + 1; b < present.size() && !anyWar; ++b)
            anyWar = atWar(present[a].Faction, present[b].Faction);
    if (!anyWar) return false;
    present.clear();
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        const TGroup* g = r->Groups.Get(i);
        const TFaction* f = g->GetFaction();
        // Groups of lone leaders neither attack nor are attacked, so two enemy leaders alone in a
        // region are not hostile groups.
        if (!f || rqIsLoneLeaderGroup(*g)) continue;
        auto it = std::find_if(present.begin(), present.end(),
                               [&](const TPresent& p) { return p.Faction == f; });
        if (it == present.end()) it = present.insert(present.end(), {f, false, false});
        // Posture 2 never makes an attacker. It makes a target unless skipPassive is set: an
        // active group facing an enemy in posture 2 gives true without skipPassive and false with
        // it.
        if (g->Posture != 2) it->Attacks = true;
        if (!skipPassive || g->Posture != 2) it->Attacked = true;
    }
    for (const TPresent& a : present) {
        if (!a.Attacks) continue;
        for (const TPresent& b : present)
            if (b.Faction != a.Faction && b.Attacked &&
                (a.Faction->IsEnemy(b.Faction) || b.Faction->IsEnemy(a.Faction)))
                return true;
    }
    return false;
}

// Narrower than HasHostileGroups: some group in posture 0 must be able to reach and see an enemy
// group of its own kind. Each ordered pair is tried, because attacker and defender have different
// conditions.
bool TRegionCmns::HasOffensiveEngagement(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || r->Groups.Count() <= 1) return false;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* a = r->Groups.Get(i);
        if (a->Posture != 0 || rqIsLoneLeaderGroup(*a) || groupfacts::IsSupportOnly(*a)) continue;
        const TFaction* fa = a->GetFaction();
        if (!fa) continue;
        for (int32_t k = 0; k < r->Groups.Count(); ++k) {
            TGroup* b = r->Groups.Get(k);
            const TFaction* fb = b->GetFaction();
            if (!fb || fb == fa || groupfacts::Kind(*b) != groupfacts::Kind(*a)) continue;
            if (rqIsLoneLeaderGroup(*b)) continue;
            // A group inside the structure does not attack those in the open. A target inside can
            // be attacked only with the assault order, even when the attacker is inside too.
            if (a->InStructure == 1 && b->InStructure != 1) continue;
            if (b->InStructure == 1 && !groupfacts::HasSpecOrder(*a, soAssault)) continue;
            if (!groupfacts::IsSeenBy(*b, fa, -1)) continue;
            // The enmity is the defender's view of the attacker, one direction only, unlike the
            // test in HasHostileGroups.
            if (fb->IsEnemy(fa)) return true;
        }
    }
    return false;
}

// The UIDs already in the list are merged in unless clear is set, and the result is sorted without
// duplicates: 5 and 2 in the list with groups of factions 2 and 3 end as 2, 3, 5. For an unknown
// region the list stays as it was after the optional clear.
void TRegionCmns::GetFactionWithUnitsList(int32_t kind, int32_t regionUID, bool clear,
                                          bool skipPassive, TIntList& list) const {
    if (clear) list.Clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    std::vector<int32_t> uids;
    for (int32_t i = 0; i < list.Count(); ++i) uids.push_back(list.Items(i));
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (kind != -1 && groupfacts::Kind(*g) != kind) continue;
        if (skipPassive && g->Posture == 2) continue;
        uids.push_back(g->FactionUID);
    }
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    list.Clear();
    for (int32_t u : uids) list.Add(u);
}

// The pointers keep the order in which the groups are met and are not sorted. GetStrongestFaction
// resolves ties by this order, so it affects more than display.
void TRegionCmns::GetFactionsWithUnits(int32_t kind, int32_t regionUID, bool clear,
                                       bool skipPassive, int32_t structureFilter,
                                       std::vector<TFaction*>& list) const {
    if (clear) list.clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (kind != -1 && groupfacts::Kind(*g) != kind) continue;
        if (skipPassive && g->Posture == 2) continue;
        if (!rqPassesStructure(*g, structureFilter)) continue;
        TFaction* f = g->GetFaction();
        if (f && std::find(list.begin(), list.end(), f) == list.end()) list.push_back(f);
    }
}

void TRegionCmns::GetCommerceShipFactions(int32_t regionUID, std::vector<TFaction*>& list,
                                          bool clear) const {
    if (clear) list.clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r) return;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        TFaction* f = g->GetFaction();
        // One group with a positive attribute sum is enough to list its faction; the amounts are
        // not added up.
        if (f && g->GetAttributeValueSum("*CommerceShip*") > 0 &&
            std::find(list.begin(), list.end(), f) == list.end())
            list.push_back(f);
    }
}

// ---------------------------------------------------------------------------
// Area counts and powers

namespace {

template <class Visit>
void rqVisitArea(const TRegionCmns& table, const char* query, const TIntList& regions,
                 Visit visit) {
    regionarea::VisitGroups(table, query, regions, visit);
}

bool rqOnlySupportAndLeaders(const TGroup& g) {
    for (int32_t i = 0; i < g.Count(); ++i) {
        const TUnit* u = g.Get(i);
        // Sub-type 5 is what counts as support here. A group without units passes as well, so
        // skipSupport leaves it out. The cast is needed because the cached sub-type is read
        // through a non-const method.
        if (!u->IsLoneLeader() && const_cast<TUnit*>(u)->GetCachedSubType() != 5) return false;
    }
    return true;
}

}  // namespace

// Owner and kind are tested before the units, as skipSupport has to read each unit of the group. A
// kind of -1 takes every kind.
int32_t TRegionCmns::GetNumOfOwnedGroupsInArea(const TIntList& regions, int32_t factionUID,
                                               bool skipSupport, int32_t kind) const {
    int32_t n = 0;
    rqVisitArea(*this, "TRegionCmns.GetNumOfOwnedGroupsInArea", regions,
                [&](const TRegionCmn&, const TGroup& g) {
                    if (g.FactionUID != factionUID) return;
                    if (kind != -1 && groupfacts::Kind(g) != kind) return;
                    if (skipSupport && rqOnlySupportAndLeaders(g)) return;
                    ++n;
                });
    return n;
}

int32_t TRegionCmns::GetNumOfEnemyGroupsInArea(const TIntList& regions, int32_t factionUID,
                                               bool skipSupport, int32_t kind) const {
    const TFaction* f = rqFactionByUID(*this, factionUID);
    int32_t n = 0;
    // Each owner's stance is asked once: an area holds many groups of few
    // factions, and the treaties do not change while they are counted.
    std::vector<std::pair<const TFaction*, bool>> stances;
    const auto enemy = [&](const TFaction* other) {
        for (const auto& [owner, hostile] : stances)
            if (owner == other) return hostile;
        const bool hostile = f->IsEnemy(other);
        stances.emplace_back(other, hostile);
        return hostile;
    };
    rqVisitArea(*this, "TRegionCmns.GetNumOfEnemyGroupsInArea", regions,
                [&](const TRegionCmn&, const TGroup& g) {
                    // The faction is tested first because the enemy helper calls it without a null
                    // check. An unknown UID thus counts 0.
                    if (!f || !enemy(g.GetFaction())) return;
                    if (kind != -1 && groupfacts::Kind(g) != kind) return;
                    if (skipSupport && rqOnlySupportAndLeaders(g)) return;
                    ++n;
                });
    return n;
}

// Units are counted and not groups, so a group with two headquarters units adds 2. With naval set,
// only fleets are looked at.
int32_t TRegionCmns::GetNumOfHQUnitsInArea(int32_t factionUID, const TIntList& regions,
                                           bool naval) const {
    int32_t n = 0;
    rqVisitArea(*this, "TRegionCmns.GetNumOfHQUnitsInArea", regions,
                [&](const TRegionCmn&, const TGroup& g) {
                    if (g.FactionUID != factionUID) return;
                    if (naval && groupfacts::Kind(g) != 2) return;
                    for (int32_t i = 0; i < g.Count(); ++i)
                        if (g.Get(i)->IsHQUnit()) ++n;
                });
    return n;
}

int32_t TRegionCmns::GetTransportPointsInArea(int32_t factionUID, const TIntList& regions) const {
    int64_t n = 0;
    rqVisitArea(*this, "TRegionCmns.GetTransportPointsInArea", regions,
                [&](const TRegionCmn&, const TGroup& g) {
                    if (g.FactionUID == factionUID)
                        n += const_cast<TGroup&>(g).GetTransportCapacity();
                });
    return Saturate32(n);
}

namespace {

template <class FactionTest>
int32_t rqPowerInArea(const TRegionCmns& table, const TIntList& regions, int32_t p5, int32_t p4,
                      int32_t p3, int32_t p2, int32_t p1, int32_t modelType, FactionTest passes) {
    double sum = 0;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const TRegionCmn* r = table.Get(regions.Items(i));
        // Blocked regions add no power, whichever state above 0 they are in, and unknown ones are
        // passed over without a log entry.
        if (!r || r->BlockState != 0) continue;
        for (int32_t k = 0; k < r->Groups.Count(); ++k) {
            TGroup* g = r->Groups.Get(k);
            if (!passes(g->GetFaction())) continue;
            for (int32_t u = 0; u < g->Count(); ++u) {
                const TUnit* unit = g->Get(u);
                // The model type must match exactly; there is no value that takes every type. The
                // five percentages are handed on together with the unit's Fixing, which decides
                // how much of its power counts.
                if (unit->GetModelType() != modelType) continue;
                sum += regionarea::UnitPowerPart(static_cast<int64_t>(unit->CalcPower()),
                                                 unit->Fixing, p5, p4, p3, p2, p1);
            }
        }
    }
    // The parts add up as fractions, and only the final sum is cut to a whole number. Cutting each
    // unit's part would lose up to one point per unit.
    return Saturate32(static_cast<int64_t>(sum));
}

}  // namespace

int32_t TRegionCmns::GetOwnedPowerInArea(const TIntList& regions, int32_t factionUID, int32_t p5,
                                         int32_t p4, int32_t p3, int32_t p2, int32_t p1,
                                         int32_t modelType) const {
    return rqPowerInArea(*this, regions, p5, p4, p3, p2, p1, modelType,
                         [&](const TFaction* gf) { return gf && gf->GetUID() == factionUID; });
}

int32_t TRegionCmns::GetFriendlyPowerInArea(const TIntList& regions, int32_t factionUID, int32_t p5,
                                            int32_t p4, int32_t p3, int32_t p2, int32_t p1,
                                            int32_t modelType) const {
    const TFaction* f = rqFactionByUID(*this, factionUID);
    return rqPowerInArea(*this, regions, p5, p4, p3, p2, p1, modelType, [&](const TFaction* gf) {
        return gf && f && f->IsFriendByUID(gf->GetUID());
    });
}

// The same sum as for friends, with the same weights, so the two results can be compared directly,
// as GetPowerRatioAround does.
int32_t TRegionCmns::GetEnemyPowerInArea(const TIntList& regions, int32_t factionUID, int32_t p5,
                                         int32_t p4, int32_t p3, int32_t p2, int32_t p1,
                                         int32_t modelType) const {
    const TFaction* f = rqFactionByUID(*this, factionUID);
    return rqPowerInArea(*this, regions, p5, p4, p3, p2, p1, modelType,
                         [&](const TFaction* gf) { return gf && f && f->IsEnemy(gf); });
}

// How much stronger the faction's side is around the region: 1.0 means equal, and is also the
// answer without a faction. The result stays within 0.2 and 10: 50 against 400 is 0.125 and
// becomes 0.2, and 300 against nobody becomes 10.
double TRegionCmns::GetPowerRatioAround(const TFaction* faction, int32_t regionUID,
                                        int32_t steps) const {
    if (!faction) return 1.0;
    TIntList around;
    RegionDefs().GetRegionsList(regionUID, around, steps, true, nullptr);
    const int32_t friendly =
        GetFriendlyPowerInArea(around, faction->GetUID(), 10, 25, 50, 75, 100, 0);
    const int32_t enemy = GetEnemyPowerInArea(around, faction->GetUID(), 10, 25, 50, 75, 100, 0);
    // The floor of 1 keeps an area without enemies from dividing by zero. When both sides have
    // nothing the ratio is 0 / 1, which the clamp lifts to 0.2 and not to 1.
    const double ratio = static_cast<double>(friendly) / std::max(1, enemy);
    return std::clamp(ratio, 0.2, 10.0);
}

int32_t TRegionCmns::GetEnemyStrength(const TFaction* faction, int32_t regionUID, bool entrenchment,
                                      int32_t fogBits, int32_t kind) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction) return 0;
    return regionarea::EnemyStrengthIn(*r, *faction, entrenchment, fogBits, kind,
                                       [&](const TFaction* f) { return faction->IsEnemy(f); });
}

int32_t TRegionCmns::GetAlliedStrength(const TFaction* faction, int32_t regionUID,
                                       int32_t kind) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction) return 0;
    return regionarea::AlliedStrengthIn(
        *r, kind, [&](const TFaction* f) { return regionarea::InRelation(f, faction, 1); });
}

TGroup* TRegionCmns::GetStrongestFriendlyGroup(const TFaction* faction, int32_t regionUID,
                                               int32_t kind) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction) return nullptr;
    TGroup* best = nullptr;
    // The start at -1 lets a group without power be chosen, so null means that no group qualified.
    // Of equal groups the first is kept.
    int32_t top = -1;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (kind != -1 && groupfacts::Kind(*g) != kind) continue;
        if (!regionarea::InRelation(g->GetFaction(), faction, 1)) continue;
        const int32_t p = g->GetPower();
        if (p > top) {
            top = p;
            best = g;
        }
    }
    return best;
}

bool TRegionCmns::HasAdjEnemyFleet(const TFaction* faction, int32_t regionUID) const {
    TIntList water;
    RegionDefs().GetAdjWaterRegionsList(regionUID, water, false);
    for (int32_t i = 0; i < water.Count(); ++i)
        if (GetEnemyStrength(faction, water.Items(i), false, 0, 2) > 0) return true;
    return false;
}

// The passive and structure filters decide who takes part, not what is weighed. Once a faction has
// one group that passes, its strength is the full power of the kind from its own region record.
TFaction* TRegionCmns::GetStrongestFaction(int32_t kind, int32_t regionUID, bool skipPassive,
                                           const TFaction* faction, int32_t structureFilter) const {
    std::vector<TFaction*> present;
    GetFactionsWithUnits(kind, regionUID, true, skipPassive, structureFilter, present);
    TFaction* best = nullptr;
    int32_t top = -1;
    for (TFaction* f : present) {
        if (faction && !faction->IsEnemy(f)) continue;
        TRegion* record = f->Regions.Fetch(regionUID, true);
        // A missing record weighs 0, which still beats the starting -1. A faction that is present
        // can therefore win when nobody has any power.
        const int32_t strength = record ? record->GetPowerOfKind(kind) : 0;
        if (strength > top) {
            top = strength;
            best = f;
        }
    }
    return best;
}

// The candidates of all regions are collected first and ranked together at the end, so the best
// group is that of the whole list and not of one region. Null is returned when a region is
// unknown, even if others before it held candidates.
TGroup* TRegionCmns::GetMostPowEnemyGroupSeen(std::vector<TGroup*>* out, int32_t n,
                                              const std::vector<TGroup*>* excluded, bool seenOnly,
                                              int32_t kind, const TFaction* faction,
                                              const TIntList& regions) const {
    if (out) out->clear();
    std::vector<std::pair<TGroup*, int32_t>> pairs;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const int32_t uid = regions.Items(i);
        const TRegionCmn* r = uid >= 0 && uid < Count() ? Get(uid) : nullptr;
        // One bad region ends the whole query, and out has already been emptied, so the caller
        // never gets a ranking of part of the area.
        if (!r) {
            AddToLog({"TRegionCmns.GetMostPowEnemyGroupSeen", "Unknown region", uid}, lsCritical,
                     loPadFirst, MainChannel);
            return nullptr;
        }
        // Groups must suit the ground: land groups on land, fleets at sea. Air groups fit neither,
        // so asking for kind 1 finds nothing, and a fleet in port is passed over.
        const int32_t fits = mapfacts::IsLand(uid) ? 0 : 2;
        for (int32_t k = 0; k < r->Groups.Count(); ++k) {
            TGroup* g = r->Groups.Get(k);
            if (excluded && std::find(excluded->begin(), excluded->end(), g) != excluded->end())
                continue;
            const int32_t gk = groupfacts::Kind(*g);
            if ((kind != -1 && gk != kind) || gk != fits) continue;
            if (!faction || !faction->IsEnemy(g->GetFaction())) continue;
            // Visibility is judged in the weather of the group itself, where the other queries
            // here pass -1.
            if (seenOnly && !groupfacts::IsSeenBy(*g, faction, g->GetWeather())) continue;
            pairs.push_back({g, g->GetPower()});
        }
    }
    return regionarea::RankByPower(pairs, out, n);
}

// ---------------------------------------------------------------------------
// Police and patrol

namespace {

// What the land groups of a region that are not out of action (posture 2)
// are worth together, of those whose faction counts against the one asked
// about (an unknown faction: nil).
template <class Counts, class Worth>
int32_t rqLandGroupSum(const TRegionCmns& table, const char* query, int32_t regionUID,
                       int32_t factionUID, Counts&& counts, Worth&& worth) {
    // An invalid region is logged and gives 0, because the record is used below without a null
    // test.
    if (regionUID < 0 || regionUID >= table.Count()) {
        rqUnknownRegion(query, regionUID);
        return 0;
    }
    const TRegionCmn* r = table.Get(regionUID);
    // The faction may be null when the UID is unknown. It is passed on as it is, so each counting
    // test has to allow for that.
    const TFaction* f = rqFactionByUID(table, factionUID);
    int64_t sum = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (groupfacts::Kind(*g) != 0 || g->Posture == 2) continue;
        if (!counts(f, g->GetFaction())) continue;
        sum += worth(*g);
    }
    return Saturate32(sum);
}

}  // namespace

// Without enemiesOnly, the land groups of every faction count and not just those of the one named.
// GetPatrolValue differs: there the same flag value counts the faction's own groups.
int32_t TRegionCmns::GetPoliceValue(int32_t regionUID, int32_t factionUID, bool enemiesOnly) const {
    return rqLandGroupSum(
        *this, "TRegionCmns.GetPoliceValue", regionUID, factionUID,
        [&](const TFaction* f, const TFaction* gf) {
            return !enemiesOnly || (f && f->IsEnemy(gf));
        },
        [](TGroup& g) {
            int64_t groupSum = 0;
            for (int32_t k = 0; k < g.Count(); ++k) {
                const TUnit* u = g.Get(k);
                for (int32_t e = 0; e < u->Count(); ++e) groupSum += u->Get(e)->Police();
            }
            // The leader's multiplier is a whole number: a level of 140 rounds to 1 and changes
            // nothing, a level of 160 rounds to 2 and doubles the group's sum. It applies to this
            // group alone, before the sums are added.
            if (const TAbiSubU* abi = g.GetBestLeaderAbility(18, nullptr))
                groupSum *= RoundHalfEven(abi->EffectiveLevel / 100.0);
            return groupSum;
        });
}

int32_t TRegionCmns::GetPatrolValue(int32_t regionUID, int32_t factionUID, bool enemiesOnly) const {
    return rqLandGroupSum(
        *this, "TRegionCmns.GetPatrolValue", regionUID, factionUID,
        [&](const TFaction* f, const TFaction* gf) {
            return enemiesOnly ? f && f->IsEnemy(gf) : gf == f;
        },
        [](TGroup& g) { return static_cast<int64_t>(groupfacts::PatrolValue(g)); });
}

namespace {

bool rqKindFitsRegion(const TGroup& g, int32_t regionUID) {
    const int32_t kind = groupfacts::Kind(g);
    // Air groups patrol over land and sea alike; the others count only on their own ground, so a
    // fleet in harbour adds nothing to a land region's patrol.
    if (kind == 1) return true;
    return mapfacts::IsLand(regionUID) ? kind == 0 : kind == 2;
}

int32_t rqPatrolBonus(int32_t s, const TRegion* record) {
    if (s == 0 || !record) return s;
    const int32_t allied = record->GetAlliedControl();
    // The bonus is a third of the allied control but at most the strength itself, so it can double
    // the strength and no more. At 60 percent control the bonus is 20: a strength of 50 becomes
    // 70, and a strength of 10 becomes 20.
    return s + std::min(RoundHalfEven(allied * 33 / 100.0), s);
}

}  // namespace

// A friendly fort adds the allied control of its owner times its level: 40 percent at level 2
// gives 80. Groups add their patrol values on top. The control bonus depends on the fort's record,
// so without a friendly fort the groups' sum is returned as it is.
int32_t TRegionCmns::GetPatrolStrength(int32_t factionUID, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    const TFaction* f = rqFactionByUID(*this, factionUID);
    if (!r || !f) return 0;
    const TRegion* record = nullptr;
    int64_t s = 0;
    if (const TStructure* fort = structurequery::FirstOfKind(r->Structures, skFort))
        if (fort->Faction && (fort->Faction == f || f->IsFriend(fort->Faction))) {
            record = fort->Faction->Regions.Fetch(regionUID, true);
            s = static_cast<int64_t>(record ? record->GetAlliedControl() : 0) * fort->Level;
        }
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        // Groups inside the structure or in posture 2 do not patrol. The fort has already counted
        // through its level.
        if (g->InStructure == 1 || g->Posture == 2) continue;
        if (!regionarea::InRelation(g->GetFaction(), f, 1) || !rqKindFitsRegion(*g, regionUID))
            continue;
        s += groupfacts::PatrolValue(*g);
    }
    return rqPatrolBonus(Saturate32(s), record);
}

// Built like the method above but for enemies of the faction, with two differences: fixed groups
// do not count, and an enemy group is enough to bring in the control bonus, where friends need a
// fort.
int32_t TRegionCmns::GetEnemyPatrolStrength(int32_t factionUID, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    const TFaction* f = rqFactionByUID(*this, factionUID);
    if (!r || !f) return 0;
    const TRegion* record = nullptr;
    int64_t s = 0;
    if (const TStructure* fort = structurequery::FirstOfKind(r->Structures, skFort))
        if (fort->Faction && f->IsEnemy(fort->Faction)) {
            record = fort->Faction->Regions.Fetch(regionUID, true);
            s = static_cast<int64_t>(record ? record->GetAlliedControl() : 0) * fort->Level;
        }
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (g->InStructure == 1 || g->Posture == 2 || g->IsFixed()) continue;
        TFaction* gf = g->GetFaction();
        if (!gf || !f->IsEnemy(gf) || !rqKindFitsRegion(*g, regionUID)) continue;
        s += groupfacts::PatrolValue(*g);
        // Each counted group replaces the record, so the bonus uses the allied control of the last
        // one's faction, and that of the fort's owner only when no group counted.
        record = gf->Regions.Fetch(regionUID, true);
    }
    return rqPatrolBonus(Saturate32(s), record);
}

// ---------------------------------------------------------------------------
// Leaders and neighbourhoods

namespace {

// Among the faction's groups of the record, the leader of the highest
// ability level of the kind above top (the group's best leader ability,
// else the leader's own), first on ties; leaders recomputed when asked.
void rqBestAbilityLeader(const TRegionCmn& r, int32_t factionUID, int32_t kind, bool recalc,
                         int32_t& top, TSubUnit*& best) {
    for (int32_t i = 0; i < r.Groups.Count(); ++i) {
        TGroup* g = r.Groups.Get(i);
        if (g->FactionUID != factionUID) continue;
        // The recalculation can change which leader the group reports, so it must come before the
        // leader is read.
        if (recalc) g->CalcLeader();
        TSubUnit* leader = g->GetLeader();
        if (!leader) continue;
        const TAbiSubU* abi = g->GetBestLeaderAbility(kind, nullptr);
        if (!abi) abi = leader->GetBestAbility(kind, AbiAnyAppliance);
        const int32_t level = abi ? abi->EffectiveLevel : 0;
        // A level of 0 never wins, since both callers start top at 0; a leader without the ability
        // is not returned.
        if (level > top) {
            top = level;
            best = leader;
        }
    }
}

}  // namespace

// Takes the leaders as the groups hold them, without recalculating. The area search below
// recalculates each matching group first, so the two can name different leaders until that has
// been done.
TSubUnit* TRegionCmns::GetBestAbilityUnit(int32_t factionUID, int32_t regionUID,
                                          int32_t kind) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    TSubUnit* best = nullptr;
    int32_t top = 0;
    rqBestAbilityLeader(*r, factionUID, kind, false, top, best);
    return best;
}

TSubUnit* TRegionCmns::GetLeaderByAbiInArea(int32_t areaUID, int32_t factionUID,
                                            int32_t kind) const {
    const TArea* area = rqArea("TRegionCmns.GetLeaderByAbiInArea", areaUID);
    if (!area) return nullptr;
    TSubUnit* best = nullptr;
    int32_t top = 0;
    // The same top is used for the whole area, so a leader in a later region must beat the best of
    // the earlier ones.
    for (int32_t i = 0; i < area->Count(); ++i)
        if (const TRegionCmn* r = Get(area->Items(i)))
            rqBestAbilityLeader(*r, factionUID, kind, true, top, best);
    return best;
}

namespace {

// The leader a group offers to the prevalence contest (with ghq, the leader
// of its first GHQ-tagged unit that has one).
TSubUnit* prevalenceCandidate(TGroup& g, bool ghq) {
    if (!ghq) return g.GetLeader();
    // A GHQ unit without a leader does not end the search; the next such unit is tried.
    for (int32_t u = 0; u < g.Count(); ++u)
        if (g.Get(u)->IsGHQUnit())
            if (TSubUnit* leader = g.Get(u)->GetLeader()) return leader;
    return nullptr;
}

}  // namespace

TSubUnit* TRegionCmns::GetLeaderByPrevalence(const TArea& area, int32_t factionUID, bool ghq,
                                             int32_t kind) const {
    TSubUnit* best = nullptr;
    for (int32_t i = 0; i < area.Count(); ++i) {
        const TRegionCmn* record = Get(area.Items(i));
        if (!record) continue;
        for (int32_t k = 0; k < record->Groups.Count(); ++k) {
            TGroup* g = record->Groups.Get(k);
            if (!g || g->FactionUID != factionUID || groupfacts::Kind(*g) != kind) continue;
            TSubUnit* candidate = prevalenceCandidate(*g, ghq);
            // The first candidate is taken as it is, and each later one has to prevail over the
            // best so far, so null means that there was no candidate at all.
            if (candidate && (!best || candidate->LeaderIsPrevalent(best, kind, true)))
                best = candidate;
        }
    }
    return best;
}

// Answers GetLeaderByPrevalence for all factions in one walk over the area. The pairs are faction
// UID and winner, in the order in which the factions are first met; a faction without a candidate
// has no pair.
std::vector<std::pair<int32_t, TSubUnit*>> TRegionCmns::GetLeadersByPrevalence(const TArea& area,
                                                                               bool ghq,
                                                                               int32_t kind) const {
    // Each faction's candidates meet in the same order as in the walk for
    // that faction alone, so each winner is the same.
    std::vector<std::pair<int32_t, TSubUnit*>> best;
    for (int32_t i = 0; i < area.Count(); ++i) {
        const TRegionCmn* record = Get(area.Items(i));
        if (!record) continue;
        for (int32_t k = 0; k < record->Groups.Count(); ++k) {
            TGroup* g = record->Groups.Get(k);
            if (!g || groupfacts::Kind(*g) != kind) continue;
            TSubUnit* candidate = prevalenceCandidate(*g, ghq);
            if (!candidate) continue;
            auto at = std::find_if(best.begin(), best.end(),
                                   [&](const auto& e) { return e.first == g->FactionUID; });
            if (at == best.end())
                best.emplace_back(g->FactionUID, candidate);
            else if (candidate->LeaderIsPrevalent(at->second, kind, true))
                at->second = candidate;
        }
    }
    return best;
}

void TRegionCmns::GetGroupsAround(std::vector<TGroup*>& list, int32_t regionUID, bool clear,
                                  int32_t kind, int32_t relation, const TFaction* faction,
                                  int32_t steps) const {
    if (clear) list.clear();
    TIntList around;
    RegionDefs().GetRegionsList(regionUID, around, steps, true, nullptr);
    // The region's own groups must be in the result whether or not the list of surrounding regions
    // includes it, and must not be added twice.
    if (around.IndexOf(regionUID) < 0) around.Add(regionUID);
    for (int32_t i = 0; i < around.Count(); ++i) {
        const TRegionCmn* r = Get(around.Items(i));
        if (!r) continue;
        for (int32_t k = 0; k < r->Groups.Count(); ++k) {
            TGroup* g = r->Groups.Get(k);
            if (kind != -1 && groupfacts::Kind(*g) != kind) continue;
            if (regionarea::InRelation(g->GetFaction(), faction, relation)) list.push_back(g);
        }
    }
}

int32_t TRegionCmns::GetAttribSumAround(int32_t regionUID, int32_t steps, const std::string& name,
                                        int32_t relation, const TFaction* faction) const {
    std::vector<TGroup*> groups;
    // The helper clears the list and takes every kind. The attribute is then summed per group, so
    // a group with several carriers adds them all.
    GetGroupsAround(groups, regionUID, true, -1, relation, faction, steps);
    int64_t sum = 0;
    for (const TGroup* g : groups) sum += g->GetAttributeValueSum(name);
    return Saturate32(sum);
}

TGroup* TRegionCmns::PickRandomEnemyGroup(int32_t factionUID, int32_t regionUID,
                                          int32_t kind) const {
    const TRegionCmn* r = Get(regionUID);
    const TFaction* f = rqFactionByUID(*this, factionUID);
    if (!r || !f) return nullptr;
    TRandomPntBag bag;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (kind != -1 && groupfacts::Kind(*g) != kind) continue;
        if (!f->IsEnemy(g->GetFaction())) continue;
        // A group weighs as many units as it has apart from lone leaders: 5 units with 2 lone
        // leaders weigh 3. The floor of 1 keeps a group of leaders alone in the draw.
        bag.Add(g, std::max(1, g->Count() - groupfacts::LoneLeaderCount(*g)), false);
    }
    return bag.DrawAs<TGroup>(false, false);
}

// ---------------------------------------------------------------------------
// Structures, cities, victory points and values

TFaction* TRegionCmns::GetStrucOwner(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    // The search runs from the end, so the last exclusive structure of the list decides. With
    // structures present but none exclusive, the region has no structure owner.
    for (auto it = r->Structures.rbegin(); it != r->Structures.rend(); ++it)
        if ((*it)->IsExclusive()) return (*it)->Faction;
    return nullptr;
}

// Goes through the owner's own record, so the main structure is picked from that faction's
// structures and not from all those in the region.
TStructure* TRegionCmns::GetMainStructure(int32_t regionUID) const {
    TFaction* owner = GetStrucOwner(regionUID);
    if (!owner) return nullptr;
    TRegion* record = owner->Regions.Fetch(regionUID, true);
    return record ? record->Structures.GetMainStructure() : nullptr;
}

namespace {

int32_t rqLevelOfKind(const TRegionCmns& table, int32_t regionUID, int32_t kind) {
    const TRegionCmn* r = table.Get(regionUID);
    if (!r) return 0;
    const TStructure* s = structurequery::FirstOfKind(r->Structures, kind);
    // Level 0 means no such structure as well as no such region.
    return s ? s->Level : 0;
}

}  // namespace

int32_t TRegionCmns::GetCityLevel(int32_t regionUID) const {
    return rqLevelOfKind(*this, regionUID, skCity);
}

int32_t TRegionCmns::GetHarborLevel(int32_t regionUID) const {
    return rqLevelOfKind(*this, regionUID, skHarbor);
}

int32_t TRegionCmns::GetDepotLevel(int32_t regionUID) const {
    return rqLevelOfKind(*this, regionUID, skDepot);
}

namespace {

// The listed regions whose city owner passes the test (with the VP flag
// only where that owner holds victory points there).
template <class OwnerTest>
void rqCities(const TRegionCmns& table, TIntList& list, const TIntList& regions, bool vpFlag,
              OwnerTest passes) {
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const int32_t uid = regions.Items(i);
        // The city owner decides whether a region is listed, so regions without one are left out
        // even when the faction controls them. Each match keeps the order of the input list.
        const TFaction* owner = table.GetCityOwner(uid);
        if (!owner || !passes(owner)) continue;
        if (vpFlag && table.GetOwnedVP(owner, uid) <= 0) continue;
        list.Add(uid);
    }
}

}  // namespace

void TRegionCmns::GetOwnedCitiesInArea(TIntList& list, int32_t areaUID, bool vpFlag,
                                       int32_t factionUID) const {
    list.Clear();
    if (const TArea* area = rqArea("TRegionCmns.GetOwnedCitiesInArea", areaUID))
        rqCities(*this, list, *area, vpFlag,
                 [&](const TFaction* owner) { return owner->GetUID() == factionUID; });
}

void TRegionCmns::GetEnemyCitiesInArea(TIntList& list, int32_t areaUID, bool vpFlag,
                                       int32_t factionUID) const {
    list.Clear();
    // The faction is looked up once, outside the test. If it is unknown the test refuses every
    // owner and the list stays empty.
    const TFaction* f = rqFactionByUID(*this, factionUID);
    if (const TArea* area = rqArea("TRegionCmns.GetEnemyCitiesInArea", areaUID))
        rqCities(*this, list, *area, vpFlag,
                 [&](const TFaction* owner) { return f && f->IsEnemy(owner); });
}

void TRegionCmns::GetFriendlyCitiesInArea(TIntList& list, int32_t areaUID, bool vpFlag,
                                          int32_t factionUID) const {
    list.Clear();
    if (const TArea* area = rqArea("TRegionCmns.GetFriendlyCitiesInArea", areaUID))
        GetFriendlyCitiesInList(list, *area, vpFlag, factionUID);
}

void TRegionCmns::GetFriendlyCitiesInList(TIntList& list, const TIntList& regions, bool vpFlag,
                                          int32_t factionUID) const {
    // The list is emptied before the regions are read, so the two arguments must not be the same
    // object.
    list.Clear();
    const TFaction* f = rqFactionByUID(*this, factionUID);
    rqCities(*this, list, regions, vpFlag,
             [&](const TFaction* owner) { return f && (owner == f || f->IsFriend(owner)); });
}

void TRegionCmns::GetOwnedHarborsInArea(std::vector<TStructure*>& list, int32_t areaUID,
                                        bool operating, TFaction* faction) const {
    list.clear();
    const TArea* area = rqArea("TRegionCmns.GetOwnedHarborsInArea", areaUID);
    if (!area || !faction) return;
    for (int32_t i = 0; i < area->Count(); ++i) {
        const TRegionCmn* r = Get(area->Items(i));
        // One harbour per region is looked at, the first of the list. If it belongs to another
        // faction, the region adds nothing.
        TStructure* harbour = r ? structurequery::FirstOfKind(r->Structures, skHarbor) : nullptr;
        if (!harbour || harbour->Faction != faction) continue;
        // Whether the harbour works is kept in the faction's own region record, so with operating
        // set a missing record counts as not working.
        if (operating) {
            const TRegion* record = faction->Regions.Fetch(r->UID, false);
            if (!record || record->HarborOperating == 0) continue;
        }
        list.push_back(harbour);
    }
}

// Only the first city of each region counts. With skipClosed, regions in block state 2 are left
// out, while those in other block states still count.
int32_t TRegionCmns::GetCitiesLevelSumInArea(int32_t factionUID, int32_t areaUID,
                                             bool skipClosed) const {
    const TArea* area = rqArea("TRegionCmns.GetCitiesLevelSumInArea", areaUID);
    if (!area) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < area->Count(); ++i) {
        const TRegionCmn* r = Get(area->Items(i));
        if (!r || (skipClosed && r->BlockState == 2)) continue;
        const TStructure* city = structurequery::FirstOfKind(r->Structures, skCity);
        if (city && city->FactionUID == factionUID) sum += city->Level;
    }
    return Saturate32(sum);
}

double TRegionCmns::GetAvgCityLevelInArea(int32_t factionUID, int32_t areaUID) const {
    const TArea* area = rqArea("TRegionCmns.GetAvgCityLevelInArea", areaUID);
    if (!area) return 0;
    int64_t sum = 0;
    int32_t n = 0;
    for (int32_t i = 0; i < area->Count(); ++i) {
        const TRegionCmn* r = Get(area->Items(i));
        const TStructure* city = r ? structurequery::FirstOfKind(r->Structures, skCity) : nullptr;
        if (!city || city->FactionUID != factionUID) continue;
        sum += city->Level;
        ++n;
    }
    // The average is taken over the cities found and not over the regions: levels 2 and 5 give 3.5
    // however large the area is. Without a city the floor of 1 makes it 0.
    return static_cast<double>(sum) / std::max(1, n);
}

int32_t TRegionCmns::GetCitiesLevelSum(int32_t factionUID, bool skipClosed) const {
    int64_t sum = 0;
    for (const auto& r : items_) {
        if (skipClosed && r->BlockState == 2) continue;
        const TStructure* city = structurequery::FirstOfKind(r->Structures, skCity);
        if (city && city->FactionUID == factionUID) sum += city->Level;
    }
    return Saturate32(sum);
}

// The list receives the regions worth something and the return value is their total. Who holds
// them and whether they are closed does not matter here.
int32_t TRegionCmns::GetVPRegionsOnMap(TIntList* list) const {
    if (!list) {
        AddToLog({"TRegionCmns.GetVPRegionsOnMap", "uninitialized List"}, lsCritical, loPadFirst,
                 MainChannel);
        return 0;
    }
    list->Clear();
    int64_t sum = 0;
    for (const auto& r : items_)
        if (r->VP > 0) {
            list->Add(r->UID);
            sum += r->VP;
        }
    return Saturate32(sum);
}

// Adds up what the regions are worth, whoever holds them. The owned sum below goes through
// GetVPOwner, so blocked regions and those that fail the loyalty test drop out there.
int32_t TRegionCmns::GetVPInArea(int32_t areaUID) const {
    const TArea* area = rqArea("TRegionCmns.GetVPInArea", areaUID);
    if (!area) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < area->Count(); ++i)
        if (const TRegionCmn* r = Get(area->Items(i))) sum += r->VP;
    return Saturate32(sum);
}

int32_t TRegionCmns::GetOwnedVPInArea(int32_t areaUID, const TFaction* faction) const {
    const TArea* area = rqArea("TRegionCmns.GetOwnedVPInArea", areaUID);
    if (!area) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < area->Count(); ++i) sum += GetOwnedVP(faction, area->Items(i));
    return Saturate32(sum);
}

namespace {

// The loyalty test of victory points and held objectives: the owner's
// loyalty reaches "popLoyaltyStratControl", or it has a unit of sub-type 0
// or 3 there.
bool rqHoldsByLoyalty(TFaction& owner, int32_t regionUID) {
    TRegion* record = owner.Regions.Fetch(regionUID, true);
    if (!record) return false;
    if (record->GetLoyalty() >= Settings().popLoyaltyStratControl) return true;
    TByteSet subTypes;
    subTypes.set(0);
    subTypes.set(3);
    return record->CountUnitsOfSubTypes(subTypes) > 0;
}

}  // namespace

TFaction* TRegionCmns::GetVPOwner(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    // A blocked region yields its points to nobody, even when it has an owner. This is tested
    // before the loyalty rule, so it also holds in games without that rule.
    if (!r || r->VP == 0 || r->BlockState != 0 || !r->Owner) return nullptr;
    const TGameSim* game = GameSim();
    // Without a loyalty rule, owning the region is enough. With one, the owner also has to pass
    // the loyalty test, or the points belong to nobody; they do not pass to another faction.
    if (!game || game->LoyaltyRule == 0) return r->Owner;
    return rqHoldsByLoyalty(*r->Owner, regionUID) ? r->Owner : nullptr;
}

int32_t TRegionCmns::GetOwnedVP(const TFaction* faction, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction) return 0;
    // A null faction has been refused above, since it would otherwise equal the null owner of an
    // unheld region.
    return GetVPOwner(regionUID) == faction ? r->VP : 0;
}

bool TRegionCmns::IsVPOrObjective(const TFaction* faction, int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || r->BlockState != 0) return false;
    return r->VP > 0 || (faction && factionfacts::IsObjective(*faction, regionUID));
}

bool TRegionCmns::IsHeldObjective(const TFaction* faction, int32_t regionUID, bool flag) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction || r->BlockState != 0 || !factionfacts::IsObjective(*faction, regionUID))
        return false;
    // With the flag set, it is enough that the region is open and an objective of the faction; who
    // holds it is not asked.
    if (flag) return true;
    TFaction* s = GetStrucOwner(regionUID);
    // An exclusive structure of any other faction, even a friendly one, means that the objective
    // is not held.
    if (s && s != faction) return false;
    // With no structure owner, troops must hold the place. Filter 49 is 1 + 16 + 32: groups in
    // posture 2, lone leaders and support units do not count. Friends' land units do, so an ally's
    // regiment can hold it for the faction.
    if (!s && GetFriendlyGroupsNb(0, faction->GetUID(), false, 49, regionUID) == 0) return false;
    const TGameSim* game = GameSim();
    // The loyalty test applies only where a structure owner exists, which at this point is the
    // faction itself. A region held by troops alone passes without it.
    if (!s || !game || game->LoyaltyRule == 0) return true;
    return rqHoldsByLoyalty(*s, regionUID);
}

// Four steps from 0 to 3: points 1 and 2 give 1, points 3 to 5 give 2, and 6 or more give 3.
int32_t TRegionCmns::GetVPLevel(int32_t vp) {
    if (vp <= 0) return 0;
    if (vp <= 2) return 1;
    if (vp <= 5) return 2;
    return 3;
}

namespace {

// The claim a faction makes on a region: 3 for its capital, the victory
// level of its objective's value otherwise.
int32_t claimOf(const TFaction& f, int32_t regionUID) {
    // The capital is tested first, so it gives 3 even if its objective value is small. No claim
    // goes above 3, which GetStrategicValue uses to end its search early.
    if (factionfacts::IsCapitalRegion(f, regionUID)) return 3;
    if (factionfacts::IsObjective(f, regionUID))
        return TRegionCmns::GetVPLevel(factionfacts::GetObjectiveValue(f, regionUID));
    return 0;
}

}  // namespace

// One entry per region, indexed by region UID, with the highest claim of any faction. Handed to
// GetStrategicValue, it replaces a walk over all the factions for each region asked about. It is a
// snapshot and has to be built again when capitals or objectives change.
std::vector<int8_t> TRegionCmns::StrongestClaims() const {
    std::vector<int8_t> claims(static_cast<size_t>(std::max(Count(), 0)), 0);
    TFactions* factions = GetFactions();
    if (!factions) return claims;
    // Only the regions a faction lists can carry its claim.
    const auto raise = [&](const TFaction& f, int32_t regionUID) {
        // The lists of a faction may name a region outside the map; it is passed over, as it would
        // write past the end of the table.
        if (regionUID < 0 || regionUID >= Count()) return;
        int8_t& c = claims[static_cast<size_t>(regionUID)];
        c = static_cast<int8_t>(std::max<int32_t>(c, claimOf(f, regionUID)));
    };
    for (int32_t i = 0; i < factions->Count(); ++i) {
        const TFaction& f = *factions->Get(i);
        for (int32_t k = 0; k < f.Capitals.Count(); ++k) raise(f, f.Capitals.Keys.Items(k));
        for (int32_t k = 0; k < f.Objectives.Count(); ++k) raise(f, f.Objectives.Keys.Items(k));
    }
    return claims;
}

int32_t TRegionCmns::GetStrategicValue(const TFaction* faction, int32_t regionUID, bool allFactions,
                                       const std::vector<int8_t>* claims) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction || r->BlockState == 2 || !mapfacts::IsLand(regionUID)) return 0;
    const int32_t x = GetVPLevel(r->VP);
    int32_t c = 0;
    auto classOf = [regionUID](const TFaction& f) { return claimOf(f, regionUID); };
    if (!allFactions) {
        c = classOf(*faction);
    } else if (claims && static_cast<size_t>(regionUID) < claims->size()) {
        c = (*claims)[static_cast<size_t>(regionUID)];
    } else if (TFactions* factions = GetFactions()) {
        for (int32_t i = 0; i < factions->Count(); ++i) {
            const int32_t k = classOf(*factions->Get(i));
            c = std::max(c, k);
            // No claim can be higher than 3, so the remaining factions need not be asked.
            if (k == 3) break;
        }
    }
    const int32_t w = faction->AIGuide.ObjectiveWeight;
    // The floor of 1 protects the division below from a divisor of 0.
    const int32_t d = std::max(1, faction->AIGuide.ObjectiveDivisor);
    // The square root flattens the victory level: 1 and 2 both give 1, and 3 gives 2. Claims weigh
    // more: 4 victory points (level 2) and a capital claim of 3 with weight 2 and divisor 1 give 1
    // + 6 = 7.
    int32_t v = RoundHalfEven(std::sqrt(static_cast<double>(x))) +
                RoundHalfEven(static_cast<double>(c) * w / d);
    int64_t total = 0;
    for (const TStructure* s : r->Structures) {
        // When only the faction's own view is wanted, others' structures add nothing, neither to
        // the value nor to the level total.
        if (!allFactions && s->Faction != faction) continue;
        if (s->IsFort() && s->Level >= 1) v += s->Level;
        if (s->IsDepot() && s->Level >= 1) v += 1;
        total += s->Level;
    }
    // The total takes every structure counted above, whatever its type. A fort of level 2 and a
    // city of level 8 reach 10 and earn the extra point, though the city adds nothing else.
    return total >= 10 ? v + 1 : v;
}

void TRegionCmns::BuildVPInfos() {
    // The old entries are owned by the list and destroyed here, so pointers to them must not be
    // kept across a rebuild.
    VPInfos.clear();
    for (const auto& r : items_) {
        if (r->VP == 0) continue;
        auto info = std::make_unique<TVPInfos>();
        info->RegionUID = r->UID;
        const TFaction* owner = GetVPOwner(r->UID);
        // The owner is noted as it stands now, by the rules of GetVPOwner, and -1 stands for none.
        // Later changes of ownership do not show until the list is built again.
        info->OwnerUID = owner ? owner->GetUID() : -1;
        info->VP = r->VP;
        VPInfos.push_back(std::move(info));
    }
}

// ---------------------------------------------------------------------------
// Loyalty of an area

void TRegionCmns::GetLoyaltyPoints(int32_t areaUID, int32_t& loyal, int32_t& disloyal) const {
    // Outside simple loyalty both outputs are left untouched, as the return comes before they are
    // set to 0. Callers need values of their own in that case.
    if (!Settings().rulSimpleLoyalty) {
        AddToLog({"TRegionCmns.GetLoyaltyPoints", "Not in simple loyalty"}, lsCritical, loPadFirst,
                 MainChannel);
        return;
    }
    loyal = 0;
    disloyal = 0;
    const TArea* area = rqArea("TRegionCmns.GetLoyaltyPoints", areaUID);
    if (!area) return;
    int64_t l = 0, d = 0;
    for (int32_t i = 0; i < area->Count(); ++i) {
        TRegionCmn* r = Get(area->Items(i));
        // A loyalty of -1 means that the region has none, and must not enter the sums as a number.
        if (!r || r->Loyalty == -1) continue;
        const TStructure* city = structurequery::FirstOfKind(r->Structures, skCity);
        // Regions weigh by city level, or 1 without a city, plus twice their development level.
        // City level 3 and development 2 weigh 7, so a loyalty of 60 adds 420 loyal and 280
        // disloyal points.
        const int64_t w = (city ? city->Level : 1) + 2 * r->GetDevelopmentLevel();
        l += w * r->Loyalty;
        d += w * (100 - r->Loyalty);
    }
    loyal = Saturate32(l);
    disloyal = Saturate32(d);
}

void TRegionCmns::GetLoyaltyInfos(int32_t factionUID, int32_t areaUID, int32_t& highRegion,
                                  int32_t& lowRegion, int32_t& average, int32_t& highest,
                                  int32_t& lowest) const {
    // The outputs get their neutral values first, so they are valid on every early return: -1 for
    // the regions and 0 for the figures.
    highRegion = -1;
    lowRegion = -1;
    average = 0;
    highest = 0;
    lowest = 0;
    TFactions* factions = GetFactions();
    TFaction* f = factions ? factions->GetFactionByUID(factionUID, true) : nullptr;
    if (!f) return;
    const TArea* area = rqArea("TRegionCmns.GetLoyaltyInfos", areaUID);
    if (!area) return;
    int64_t sum = 0;
    int32_t n = 0;
    // The extremes start beyond any loyalty, so the first region read sets both. On ties the
    // earlier region is kept.
    int32_t hi = INT32_MIN, lo = INT32_MAX;
    for (int32_t i = 0; i < area->Count(); ++i) {
        const int32_t uid = area->Items(i);
        const TRegion* record = f->Regions.Fetch(uid, false);
        if (!record) continue;
        const int32_t loyalty = record->GetLoyalty();
        // Records with -1 carry no loyalty; counting them would pull the average down and make
        // them the lowest.
        if (loyalty == -1) continue;
        sum += loyalty;
        ++n;
        if (loyalty > hi) {
            hi = loyalty;
            highRegion = uid;
        }
        if (loyalty < lo) {
            lo = loyalty;
            lowRegion = uid;
        }
    }
    // Without this return the starting extremes would reach the caller and the average would
    // divide by zero. Otherwise the average drops its fraction.
    if (n == 0) return;
    highest = hi;
    lowest = lo;
    average = static_cast<int32_t>(sum / n);
}

// ---------------------------------------------------------------------------
// Detection

int32_t TRegionCmns::GetDetectValue(int32_t regionUID, const TFaction* faction,
                                    int32_t kind) const {
    // Land and sea detection are read from the faction's entry in the region; other kinds, air
    // included, give 0. Neighbours and air reconnaissance are added in GetDetectionLevel.
    TRegionInfos* info = GetRegionInfos(regionUID, faction);
    if (!info) return 0;
    if (kind == 0) return info->GetDetectLand();
    if (kind == 2) return info->GetDetectSea();
    return 0;
}

int32_t TRegionCmns::GetAirRecoMod(int32_t regionUID, const TFaction* faction) const {
    if (!faction) return 0;
    // A missing record has no reconnaissance: reading makes none (the fog
    // test asks it of every faction for every group written).
    const TRegion* record = faction->Regions.Find(regionUID);
    return record ? record->AirRecoMod : 0;
}

// While a memo object lives, detection levels of its table are kept and not worked out again.
// Memos can be nested: only the outermost takes a new number, and the inner ones share its values.
TRegionCmns::TDetectionMemo::TDetectionMemo(TRegionCmns* table) : table_(table) {
    if (!table_ || table_->detMemoDepth_++ > 0) return;
    // Numbers go on from any table's last, so that no group mistakes one
    // memo's value for another's.
    int32_t& last = plat::Global<DetectionMemoGenerations>().Last;
    // After the highest number the count starts again at 1, so 0 is never given out and the
    // addition cannot overflow.
    last = last == INT32_MAX ? 1 : last + 1;
    table_->detMemoGeneration_ = last;
}

TRegionCmns::TDetectionMemo::~TDetectionMemo() {
    // Only the end of the outermost memo clears the values. The current pointer refers to an entry
    // of detMemos_, so it is reset along with it and never outlives the entry.
    if (!table_ || --table_->detMemoDepth_ > 0) return;
    table_->detMemoFaction_ = nullptr;
    table_->detMemo_ = nullptr;
    table_->detMemos_.clear();
}

TRegionInfos* TRegionCmns::memoStake(TDetMemoTable& table, int32_t regionUID,
                                     const TFaction* faction) const {
    const auto at = static_cast<size_t>(regionUID);
    // A null stake can mean not searched yet or not found. The separate mark tells them apart, so
    // a faction without an entry in the region is searched for only once.
    if (!table.StakeKnown[at]) {
        table.StakeKnown[at] = 1;
        if (const TRegionCmn* common = items_[at].get())
            for (const auto& info : common->ControlList)
                if (info->Faction == faction) {
                    // The pointer refers to an entry that the control list owns, so those entries
                    // must not be removed while a memo is open.
                    table.Stakes[at] = info.get();
                    break;
                }
    }
    return table.Stakes[at];
}

// The level is the region's own value or the best neighbour's less 1, plus air reconnaissance. An
// own value of 2, a neighbour at 5 and a modifier of 1 give max(2, 4) + 1 = 5. Inside a memo the
// first answer is kept, so changes made meanwhile are not seen.
int32_t TRegionCmns::GetDetectionLevel(int32_t regionUID, const TFaction* faction,
                                       int32_t kind) const {
    // Without a memo, or with a request that the memo's table has no slot for, the level is worked
    // out directly by the same rule.
    if (detMemoDepth_ == 0 || !faction || (kind != 0 && kind != 2) || regionUID < 0 ||
        regionUID >= Count()) {
        int32_t d = GetDetectValue(regionUID, faction, kind);
        for (int32_t target : mapfacts::LinkTargets(regionUID))
            d = std::max(d, GetDetectValue(target, faction, kind) - 1);
        return d + GetAirRecoMod(regionUID, faction);
    }
    // The memo: per region and kind the level, then the region's own
    // detection value (a region is a neighbour of several).
    if (faction != detMemoFaction_ || !detMemo_) {
        detMemoFaction_ = faction;
        detMemo_ = &detMemos_[faction];
        if (detMemo_->Levels.empty()) {
            const auto n = static_cast<size_t>(Count());
            // Four slots per region: land level, sea level, land value, sea value. For region 7
            // and kind 2 the level lies at 7 * 4 + 1 = 29 and the value at 7 * 4 + 2 + 1 = 31.
            // INT32_MIN marks a slot not worked out yet.
            detMemo_->Levels.assign(n * 4, INT32_MIN);
            detMemo_->Stakes.assign(n, nullptr);
            detMemo_->StakeKnown.assign(n, 0);
        }
    }
    TDetMemoTable& table = *detMemo_;
    std::vector<int32_t>& memo = table.Levels;
    const size_t k = kind == 2 ? 1 : 0;
    auto value = [&](int32_t uid) {
        // A link target outside the map has no slot, so it is asked for directly and not kept.
        if (uid < 0 || uid >= Count()) return GetDetectValue(uid, faction, kind);
        int32_t& v = memo[static_cast<size_t>(uid) * 4 + 2 + k];
        if (v == INT32_MIN) {
            // GetDetectValue over the stake found once for both kinds.
            TRegionInfos* info = memoStake(table, uid, faction);
            v = !info ? 0 : kind == 0 ? info->GetDetectLand() : info->GetDetectSea();
        }
        return v;
    };
    // The reference stays valid through the calls below, because they fill slots of the vector but
    // never resize it.
    int32_t& kept = memo[static_cast<size_t>(regionUID) * 4 + k];
    if (kept != INT32_MIN) return kept;
    int32_t d = value(regionUID);
    for (int32_t target : mapfacts::LinkTargets(regionUID)) d = std::max(d, value(target) - 1);
    kept = d + GetAirRecoMod(regionUID, faction);
    return kept;
}

// ---------------------------------------------------------------------------
// Other

bool TRegionCmns::AreAllBlocked(const TIntList& regions) const {
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const TRegionCmn* r = Get(regions.Items(i));
        // One open region is enough for false. Unknown regions are passed over, so an empty list,
        // or one of unknown regions alone, gives true.
        if (r && r->BlockState == 0) return false;
    }
    return true;
}

void TRegionCmns::ClearNonOffensiveTargets() {
    for (auto& r : items_)
        for (int32_t i = 0; i < r->Groups.Count(); ++i) {
            TGroup* g = r->Groups.Get(i);
            // Groups in posture 0 keep their target; every other posture loses it.
            if (g->Posture != 0) g->ClearTarget();
        }
}

void TRegionCmns::ListStocks(plat::TStringList& list) const {
    list.Clear();
    for (const auto& r : items_) {
        // Regions without stocks get no line, so the lines do not match region numbers by
        // position; the UID at the start of each line identifies it.
        if (!HasStocks(r->UID)) continue;
        std::string line = std::to_string(r->UID) + " ";
        const TRegionDef* def = RegionDefs().At(r->UID);
        line += def ? def->Name : std::string();
        line += " (";
        // A line reads like 12 Name (Structure - TAG): 30 / 10 / 0, with supply, ammunition and
        // power in that order. Without a main structure the brackets stay empty, and without a
        // faction the tag does.
        if (const TStructure* main = GetMainStructure(r->UID)) {
            line += main->Name + " - ";
            line += main->Faction ? main->Faction->GetTag() : std::string();
        }
        line += "): " + std::to_string(r->SupplyStock) + " / " + std::to_string(r->AmmoStock) +
                " / " + std::to_string(r->PowerStock);
        list.Add(line);
    }
}
