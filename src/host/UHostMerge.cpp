// Merging the orders: the request factions read from the order files are
// carried into the game's factions. Structures take their names and
// switches and new ones are ordered; every unit goes into limbo, the
// game's groups are made to mirror the request's, and each unit goes back
// into the group the request names.
//
// An order file is player-supplied text: only what a player may order is
// taken from it. Elements keep the game's values (the request only says
// which unit holds which element), units keep their definition and region,
// groups keep their region, a combination list must describe a real merge
// and new units are paid for. Every refusal is a severity-2 line and the
// game's own state stands.
#include <algorithm>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "factions/UFaction.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Severity "D" of the merge: a warning while debugging the host, else a
// report.
int mergeSevD(const THost& host) {
    return host.DebugHosting ? 1 : 0;
}

void mergeRefused(const TFaction& f, const TLogValues& what) {
    TLogValues values{"Faction", f.GetName()};
    values.insert(values.end(), what.begin(), what.end());
    AddToLog(values, lsError, loPadFirst, HostChannel);
}

std::string regionName(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    return def ? def->Name : std::to_string(regionUID);
}

// Orders of a group that only the game can judge: the intercepted faction
// must exist, the redeployment target must be a region the faction holds.
// A refused value takes the game group's own. What the turn made of a group
// the game already has (entrenchment and the like) is never the file's: a
// file that differs there is reported; the copy leaves those values alone.
void boundGroupOrders(const TGameSim& game, TFaction& gf, const TGroup& gg, TGroup& rg,
                      bool existing) {
    if (rg.InterceptFactionUID != gg.InterceptFactionUID && rg.InterceptFactionUID != -1 &&
        !game.Factions->GetFactionByUID(rg.InterceptFactionUID, false)) {
        mergeRefused(gf,
                     {"Group", gg.GetName(), "intercept faction refused:", rg.InterceptFactionUID});
        rg.InterceptFactionUID = gg.InterceptFactionUID;
        rg.InterceptUnitUID = gg.InterceptUnitUID;
    }
    if (rg.RedeployRegion != gg.RedeployRegion && rg.RedeployRegion > 0) {
        const int32_t r = rg.RedeployRegion;
        const bool held = r < RegionDefs().Count() && gf.Regions.Fetch(r, false) &&
                          game.RegionCmns && game.RegionCmns->Get(r) &&
                          game.RegionCmns->Get(r)->Owner == &gf;
        if (!held) {
            mergeRefused(gf, {"Group", gg.GetName(), "redeployment target refused:", r});
            rg.RedeployRegion = gg.RedeployRegion;
        }
    }
    if (existing && (rg.Trench != gg.Trench || rg.AttritionLosses != gg.AttritionLosses ||
                     rg.SpecOrderDelay != gg.SpecOrderDelay || rg.InStructure != gg.InStructure ||
                     rg.PrevSubSpace != gg.PrevSubSpace))
        mergeRefused(gf, {"Group", gg.GetName(),
                          "entrenchment, attrition, order delay, structure or previous region of "
                          "the file refused"});
    if (rg.Posture < 0 || rg.Posture > 2 || rg.ROE < 0 || rg.ROE > 3 ||
        !(rg.Sentry == 0 || rg.Sentry == 1 || rg.Sentry == 999))
        mergeRefused(gf, {"Group", gg.GetName(), "posture, rules of engagement or sentry refused:",
                          rg.Posture, rg.ROE, rg.Sentry});
}

// The cohesion of the group's elements in percent of their maximum.
int32_t groupCohesionPercent(const TGroup& group) {
    int64_t have = 0, most = 0;
    for (int32_t u = 0; u < group.Count(); ++u)
        for (int32_t i = 0; i < group.Get(u)->Count(); ++i) {
            const TSubUnit* e = group.Get(u)->Get(i);
            have += e->GetCohesion();
            most += e->MaxCohesion();
        }
    return most > 0 ? static_cast<int32_t>(have * 100 / most) : 100;
}

}  // namespace

// ---------------------------------------------------------------------------
// Structures

bool THost::CheckStructures() {
    int32_t step = 0;
    return Guarded("THost.CheckStructures", step, false, [&]() {
        HostLog({"Starting CheckStructures"}, false, 0);
        for (int32_t i = 0; i < RequestFactions->Count(); ++i) {
            TFaction* rf = RequestFactions->Get(i);
            TFaction* gf = Game->Factions->GetFactionByUID(rf->GetUID(), false);
            if (!gf) {
                HostLog({"Faction", rf->GetName(), "Unable to find faction in GameSim"}, false,
                        mergeSevD(*this));
                continue;
            }
            // Level and construction state are the game's: a file that
            // differs there is named once, with its first structure.
            std::string forged;
            int32_t forgedCount = 0;
            const auto forge = [&](const TStructure& rs) {
                if (forgedCount++ == 0)
                    forged = "structure " + std::to_string(rs.UID) + " " + OneLineText(rs.Name);
            };
            for (int32_t r = 0; r < rf->Regions.Count(); ++r) {
                TRegion* rr = rf->Regions.Get(r);
                step = 10;
                // Orders reach only the regions the faction already records.
                TRegion* gr = gf->Regions.Fetch(rr->UID, false);
                if (!gr) {
                    if (rr->Structures.Count() > 0)
                        HostLog({"Faction", gf->GetName(), "Unable to create region", rr->UID},
                                false, mergeSevD(*this));
                    rr->Structures.Clear();
                    continue;
                }
                for (int32_t k = 0; k < rr->Structures.Count(); ++k) {
                    TStructure* rs = rr->Structures.Get(k);
                    step = 20;
                    if (TStructure* gs = gf->FindStructure(rs->UID)) {
                        if (OneLineText(rs->Name) != gs->Name)
                            HostLog({"Faction", gf->GetName(), "Region", regionName(gr->UID),
                                     "Structure renamed:", gs->Name, "to", OneLineText(rs->Name)},
                                    false, 0);
                        if (rs->Level != gs->Level || rs->DaysLeft != gs->DaysLeft) forge(*rs);
                        gs->Name = OneLineText(rs->Name);
                        gs->SetActive(rs->IsActive());
                        gs->UpgradeOrder = std::clamp(rs->UpgradeOrder, 0, 2);
                        gs->DestroyRequest = rs->DestroyRequest == 1 ? 1 : 0;
                        continue;
                    }
                    step = 30;
                    const TStrucDef* def = StrucDefs().At(rs->DefUID);
                    if (!def) {
                        mergeRefused(*gf, {"Region", regionName(gr->UID),
                                           "Unknown structure definition ordered:", rs->DefUID});
                        continue;
                    }
                    const int32_t code = gf->CanBuildStruc(gr->UID, nullptr, false, true, def);
                    if (code != 0) {
                        HostLog({"Faction", gf->GetName(), "Region", regionName(gr->UID),
                                 "Unable to create a structure, error message:",
                                 TGameSim::GetStrucRefusalText(code)},
                                false, mergeSevD(*this));
                        continue;
                    }
                    TAssets cost;
                    gf->GetStrucBuildCost(*def, gr->UID, cost, true);
                    if (!gf->CanChangeAssets(cost, 100)) {
                        HostLog({"Faction", gf->GetName(), "Region", regionName(gr->UID),
                                 Localize("strNotEnoughAssetStruc")},
                                false, 0);
                        continue;
                    }
                    // Built from the definition: what the order file says of
                    // level or completion is not the player's to choose.
                    TStructure* made = gf->CreateStructure(*def, gr->UID, OneLineText(rs->Name),
                                                           false, false, 0, def->BuildLevel);
                    if (!made) continue;
                    if (Game->RegionCmns) Game->RegionCmns->Update(gr->UID, 16);
                    gf->PayAssets(cost, 100, false, false);
                    HostLog({"Faction", gf->GetName(), ", in region", regionName(gr->UID),
                             "Building new structure:", def->Name},
                            false, 0);
                    gf->Events.MakeStrucStartedEvent(gr->UID, def->Name);
                }
                rr->Structures.Clear();
            }
            if (forgedCount > 0)
                mergeRefused(*gf, {"level or construction state of the order file refused, at",
                                   forged, "structures", forgedCount});
        }
        HostLog({"Ending CheckStructures"}, false, 0);
        ProcessMessages();
        return true;
    });
}

bool THost::CheckRegions() {
    HostLog({"Starting CheckRegions"}, false, 0);
    for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
        TFaction* f = Game->Factions->Get(i);
        for (int32_t r = 0; r < f->Regions.Count(); ++r) f->Regions.Get(r)->PendingControl = -1;
    }
    HostLog({"Ending CheckRegions"}, false, 0);
    ProcessMessages();
    return true;
}

// ---------------------------------------------------------------------------
// Groups

bool THost::CheckGroups() {
    int32_t step = 0;
    return Guarded("THost.CheckGroups", step, false, [&]() {
        HostLog({"Starting CheckGroups"}, false, 0);
        LimboUnits.clear();
        limboOwned_.clear();
        limboGroups_.clear();
        heldSpecOrders_.clear();
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            for (int32_t g = 0; g < f->GroupCount(); ++g) {
                TGroup* group = f->GetGroup(g);
                for (int32_t u = group->Count() - 1; u >= 0; --u) {
                    TUnit* unit = group->Get(u);
                    unit->SetTargetUID(-1);
                    // The unit keeps its region while it has no group.
                    const int32_t region = group->StartSubSpace;
                    std::unique_ptr<TUnit> owned = group->RemoveUnit(unit);
                    owned->StartSubSpace = region;
                    limboGroups_[owned.get()] = group->UID;
                    LimboUnits.push_back(owned.get());
                    limboOwned_.push_back(std::move(owned));
                }
            }
        }
        HostLog({"Finished limbo'ing units."}, false, 0);
        step = 10;
        for (int32_t i = 0; i < RequestFactions->Count(); ++i) {
            TFaction* rf = RequestFactions->Get(i);
            TFaction* gf = Game->Factions->GetFactionByUID(rf->GetUID(), false);
            if (!gf) {
                HostLog({"Faction", rf->GetName(), "Unable to find faction in GameSim"}, false,
                        mergeSevD(*this));
                continue;
            }
            // 1. Links among the request's groups, as references.
            std::unordered_map<TGroup*, TGroup*> links;
            for (int32_t g = 0; g < rf->GroupCount(); ++g) {
                TGroup* rg = rf->GetGroup(g);
                TGroup* link = nullptr;
                if (rg->LinkedGroupUID != -1) {
                    link = rf->GetGroupByUID(rg->LinkedGroupUID);
                    if (!link) {
                        TRegion* record = gf->Regions.Fetch(rg->StartSubSpace, false);
                        link = record ? record->GetBestFreeFleet() : nullptr;
                    }
                }
                links[rg] = link;
                if (link)
                    link->LinkedGroupUID = rg->UID;
                else
                    rg->LinkedGroupUID = -1;
            }
            // 2. Groups the player split off get UIDs of the host.
            step = 20;
            for (int32_t g = 0; g < rf->GroupCount(); ++g) {
                TGroup* rg = rf->GetGroup(g);
                if (!gf->GetGroupByUID(rg->UID)) rg->SetUID(MakeSystemUID(-2));
            }
            // 3. Orders.
            step = 30;
            for (int32_t g = 0; g < rf->GroupCount(); ++g) {
                TGroup* rg = rf->GetGroup(g);
                if (TGroup* gg = gf->GetGroupByUID(rg->UID)) {
                    // A group moves through the days of the turn, never
                    // by an order file.
                    if (rg->StartSubSpace != gg->StartSubSpace) {
                        mergeRefused(*gf, {"Group", gg->GetName(), "region change refused, region",
                                           rg->StartSubSpace});
                        rg->StartSubSpace = gg->StartSubSpace;
                        rg->StartGameSpace = gg->StartGameSpace;
                    }
                    boundGroupOrders(*Game, *gf, *gg, *rg, true);
                    heldSpecOrders_[gg->UID] = gg->SpecOrders.ToText();
                    gg->CopyOrdersFrom(*rg);
                    continue;
                }
                if (rg->StartSubSpace < 0 || rg->StartSubSpace >= RegionDefs().Count() ||
                    !gf->Regions.Fetch(rg->StartSubSpace, false)) {
                    mergeRefused(*gf, {"Group", rg->GetName(),
                                       "new group in a region the faction does not hold refused:",
                                       rg->StartSubSpace});
                    continue;
                }
                int32_t x = 0, y = 0;
                Game->GetCoo(gf, rg->StartSubSpace, rg->IsNaval() ? 2 : 0, x, y);
                TGroup* made =
                    gf->CreateGroupFrom(rg->StartSubSpace, rg->EndSubSpace, *rg, x, y, x, y);
                if (!made) continue;
                HostLog({"Faction", gf->GetName(), "Group split off:", rg->GetName(), "as",
                         made->UID, "in region", regionName(made->StartSubSpace)},
                        false, 0);
                rg->SetUID(made->UID);
                boundGroupOrders(*Game, *gf, *made, *rg, false);
                heldSpecOrders_[made->UID] = made->SpecOrders.ToText();
                made->CopyOrdersFrom(*rg);
                // A group split off stands where it stood: it starts
                // without entrenchment of its own.
                made->SetTrench(0);
                made->LinkedGroupUID = -1;
                if (Game->RegionCmns) Game->RegionCmns->Update(made->StartSubSpace, 16);
            }
            // 4. Links again, with the UIDs of the host.
            step = 40;
            std::unordered_set<int32_t> requestUIDs;
            for (int32_t g = 0; g < rf->GroupCount(); ++g) {
                TGroup* rg = rf->GetGroup(g);
                requestUIDs.insert(rg->UID);
                TGroup* link = links[rg];
                const int32_t linked = link ? link->UID : -1;
                rg->LinkedGroupUID = linked;
                if (TGroup* gg = gf->GetGroupByUID(rg->UID))
                    gg->LinkedGroupUID = linked;
                else
                    HostLog({"Faction", gf->GetName(), "Group not found in GameSim", rg->UID,
                             rg->GetName()},
                            false, 0);
            }
            // 5. Groups the request no longer has.
            step = 50;
            for (int32_t g = gf->GroupCount() - 1; g >= 0; --g) {
                TGroup* gg = gf->GetGroup(g);
                if (requestUIDs.count(gg->UID)) continue;
                gf->KillGroup(gg, false);
            }
        }
        HostLog({"Ending CheckGroups"}, false, 0);
        ProcessMessages();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Units

namespace {

// A look-up filled once and then sorted: the first value given for a key
// is the one found. (A sorted list rather than a hash map: the merge looks
// up every unit and element of the game once, and the list is a third of
// the map's size at the merge's peak of memory.)
template <class V>
class TFirstByKey {
public:
    void add(uint64_t key, V value) { items_.push_back({key, value}); }
    void seal() {
        std::stable_sort(items_.begin(), items_.end(),
                         [](const TItem& a, const TItem& b) { return a.Key < b.Key; });
    }
    const V* find(uint64_t key) const {
        auto it = std::lower_bound(items_.begin(), items_.end(), key,
                                   [](const TItem& i, uint64_t k) { return i.Key < k; });
        return it == items_.end() || it->Key != key ? nullptr : &it->Value;
    }

private:
    struct TItem {
        uint64_t Key;
        V Value;
    };
    std::vector<TItem> items_;
};

// A faction's UID and an object's, as one key.
uint64_t factionKey(int32_t factionUID, int32_t uid) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(factionUID)) << 32) |
           static_cast<uint32_t>(uid);
}

uint64_t addressKey(const void* p) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
}

// The elements of the limbo units while the units are put back: each
// element of a faction by UID, with the unit that held it in the game, and
// the UIDs each limbo unit held (by its position among the limbo units).
struct TMergePool {
    struct TSlot {
        uint64_t Key;
        std::unique_ptr<TSubUnit> Element;
        TUnit* Holder = nullptr;
    };
    std::vector<TSlot> Slots;
    std::vector<int32_t> OwnUIDs;
    std::vector<size_t> OwnFrom;  // one more than the limbo units

    // Takes every element of the units: an element UID given twice within
    // a faction keeps the last holder, as a map assigned in turn would.
    void fill(const std::vector<TUnit*>& units) {
        for (TUnit* unit : units) {
            OwnFrom.push_back(OwnUIDs.size());
            while (unit->Count() > 0) {
                std::unique_ptr<TSubUnit> e = unit->Extract(unit->Get(unit->Count() - 1));
                OwnUIDs.push_back(e->UID);
                const uint64_t key = factionKey(unit->FactionUID, e->UID);
                Slots.push_back(TSlot{key, std::move(e), unit});
            }
        }
        OwnFrom.push_back(OwnUIDs.size());
        std::stable_sort(Slots.begin(), Slots.end(),
                         [](const TSlot& a, const TSlot& b) { return a.Key < b.Key; });
        auto kept = Slots.begin();
        for (auto it = Slots.begin(); it != Slots.end(); ++it) {
            if (kept != Slots.begin() && std::prev(kept)->Key == it->Key)
                *std::prev(kept) = std::move(*it);
            else
                *kept++ = std::move(*it);
        }
        Slots.erase(kept, Slots.end());
    }
    TSlot* slotOf(int32_t factionUID, int32_t uid) {
        const uint64_t key = factionKey(factionUID, uid);
        auto it = std::lower_bound(Slots.begin(), Slots.end(), key,
                                   [](const TSlot& s, uint64_t k) { return s.Key < k; });
        return it == Slots.end() || it->Key != key ? nullptr : &*it;
    }
    TSlot* find(int32_t factionUID, int32_t uid) {
        TSlot* slot = slotOf(factionUID, uid);
        return slot && slot->Element ? slot : nullptr;
    }
    bool isFactionElement(int32_t factionUID, int32_t uid) {
        return slotOf(factionUID, uid) != nullptr;
    }
    // The UIDs the limbo unit at the position held.
    std::span<const int32_t> own(size_t limboIndex) const {
        return std::span<const int32_t>(OwnUIDs).subspan(
            OwnFrom[limboIndex], OwnFrom[limboIndex + 1] - OwnFrom[limboIndex]);
    }
    // Moves the element into the unit.
    static void place(TSlot& slot, TUnit& unit) {
        std::unique_ptr<TSubUnit> e = std::move(slot.Element);
        e->ParentUnitUID = unit.UID;
        e->FactionUID = unit.FactionUID;
        e->SetUnitRef(&unit);
        unit.Add(std::move(e));
    }
};

// The element UIDs of a combination entry; false when one is not a number.
bool combiEntryUIDs(const std::string& elements, std::vector<int32_t>& out) {
    out.clear();
    for (std::string_view t : SplitFieldsEach(elements, ' ')) {
        if (t.empty()) continue;
        const int32_t uid = StrToIntSafe(std::string(t), true, INT32_MIN);
        if (uid == INT32_MIN) return false;
        out.push_back(uid);
    }
    return true;
}

// Checks the request unit's combination list against the game: an entry
// the unit already held stands as it is; every other entry names the
// elements of one other unit of the faction that stood in the same region,
// with that unit's own definition, every element free and listed by the
// request unit, none twice, and the whole within the size of a combined
// unit. Gives the elements the list moves in; false when it is refused.
bool combinationMoves(TMergePool& pool, const TUnit& unit, size_t ownCount, const TUnit& request,
                      const std::vector<int32_t>& requestElements,
                      std::unordered_set<int32_t>& moved) {
    moved.clear();
    const std::string& list = request.CombiList;
    if (list.empty() || list == "NULL" || list == unit.CombiList) return true;
    const std::vector<std::string> entries = request.GetCombinationEntries();
    if (entries.empty() || static_cast<int32_t>(entries.size()) > Settings().ldrMaxNbCombiUnits)
        return false;
    TUnit held;
    held.CombiList = unit.CombiList;
    const std::vector<std::string> heldEntries = held.GetCombinationEntries();
    const std::unordered_set<int32_t> listedByRequest(requestElements.begin(),
                                                      requestElements.end());
    std::unordered_set<int32_t> seen;
    std::vector<int32_t> uids;
    for (const std::string& entry : entries) {
        const TUnit::TCombiEntry e = TUnit::ParseCombination(entry);
        if (!combiEntryUIDs(e.Elements, uids) || uids.empty()) return false;
        const bool wasHeld =
            std::find(heldEntries.begin(), heldEntries.end(), entry) != heldEntries.end();
        const TUnit* holder = nullptr;
        for (int32_t uid : uids) {
            if (!seen.insert(uid).second || !listedByRequest.count(uid)) return false;
            TMergePool::TSlot* slot = pool.find(unit.FactionUID, uid);
            if (!slot) return false;
            if (wasHeld) {
                if (slot->Holder != &unit) return false;
                continue;
            }
            if (slot->Holder == &unit || (holder && slot->Holder != holder)) return false;
            holder = slot->Holder;
        }
        if (wasHeld) continue;
        if (!holder || holder->UnitType != e.DefUID || holder->StartSubSpace != unit.StartSubSpace)
            return false;
        moved.insert(uids.begin(), uids.end());
    }
    return static_cast<int32_t>(ownCount + moved.size()) <= Settings().subMaxNbPerUnit;
}

}  // namespace

bool THost::CheckUnits() {
    std::string label = "CheckUnits";
    int32_t step = 0;
    try {
        HostLog({"Starting CheckUnits"}, false, 0);
        // Every element of the limbo units goes into the pool; a request
        // unit only says which of them it holds.
        TMergePool pool;
        TFirstByKey<bool> factionUnits;
        for (TUnit* unit : LimboUnits)
            factionUnits.add(factionKey(unit->FactionUID, unit->UID), true);
        factionUnits.seal();
        pool.fill(LimboUnits);
        TFirstByKey<size_t> ownedAt;
        for (size_t i = 0; i < limboOwned_.size(); ++i)
            ownedAt.add(addressKey(limboOwned_[i].get()), i);
        ownedAt.seal();
        const auto ownedOf = [this, &ownedAt](TUnit* unit) -> std::unique_ptr<TUnit> {
            const size_t* at = ownedAt.find(addressKey(unit));
            if (!at) return nullptr;
            return std::move(limboOwned_[*at]);
        };
        // Fills the game unit with the elements the request unit lists:
        // its own, and those its accepted combination moves in.
        const auto fillElements = [&](TFaction& gf, TUnit& unit,
                                      const std::vector<int32_t>& requestElements,
                                      const std::unordered_set<int32_t>& moved) {
            for (auto it = requestElements.rbegin(); it != requestElements.rend(); ++it) {
                const int32_t uid = *it;
                TMergePool::TSlot* slot = pool.find(gf.GetUID(), uid);
                if (!slot) {
                    mergeRefused(gf, {"Unit (UID/Name)", unit.UID, unit.GetName(),
                                      "element not held by the faction refused:", uid});
                    continue;
                }
                if (slot->Holder != &unit && !moved.count(uid)) {
                    mergeRefused(gf, {"Unit (UID/Name)", unit.UID, unit.GetName(),
                                      "element of another unit refused:", uid});
                    continue;
                }
                TMergePool::place(*slot, unit);
            }
            unit.SortSubUnits();
        };

        // 1. Reattach.
        label = "Reattach";
        std::vector<TUnit*> unplaced;
        // The request's units, and the groups of the game and of the
        // request, by faction and UID (the first of a UID counts).
        TFirstByKey<TUnit*> requestUnits;
        TFirstByKey<TGroup*> gameGroups, reqGroups;
        const auto indexForces = [](TFactions& list, TFirstByKey<TGroup*>& groups,
                                    TFirstByKey<TUnit*>* units) {
            for (int32_t i = 0; i < list.Count(); ++i) {
                TFaction* f = list.Get(i);
                for (int32_t g = 0; g < f->GroupCount(); ++g) {
                    TGroup* group = f->GetGroup(g);
                    groups.add(factionKey(f->GetUID(), group->UID), group);
                    if (!units) continue;
                    for (int32_t u = 0; u < group->Count(); ++u)
                        units->add(factionKey(f->GetUID(), group->Get(u)->UID), group->Get(u));
                }
            }
            groups.seal();
            if (units) units->seal();
        };
        indexForces(*Game->Factions, gameGroups, nullptr);
        indexForces(*RequestFactions, reqGroups, &requestUnits);
        const auto groupOf = [](const TFirstByKey<TGroup*>& index, int32_t factionUID,
                                int32_t uid) -> TGroup* {
            TGroup* const* g = index.find(factionKey(factionUID, uid));
            return g ? *g : nullptr;
        };
        for (size_t limboIndex = 0; limboIndex < LimboUnits.size(); ++limboIndex) {
            TUnit* unit = LimboUnits[limboIndex];
            step = 10;
            TFaction* gf = Game->Factions->GetFactionByUID(unit->FactionUID, false);
            TFaction* rf = RequestFactions->GetFactionByUID(unit->FactionUID, false);
            if (!gf || !rf) {
                unplaced.push_back(unit);
                continue;
            }
            TUnit* const* found = requestUnits.find(factionKey(rf->GetUID(), unit->UID));
            if (!found) {
                HostLog({"Faction", gf->GetName(), "Unit (UID/Name)", unit->UID, unit->GetName(),
                         "not found in request file, check if created by host"},
                        false, 0);
                unplaced.push_back(unit);
                continue;
            }
            TUnit* ru = *found;
            if (ru->StartSubSpace != unit->StartSubSpace)
                mergeRefused(*gf, {"Unit (UID/Name)", unit->UID, unit->GetName(),
                                   "region change refused, region", ru->StartSubSpace});
            TGroup* target = groupOf(gameGroups, gf->GetUID(), ru->GroupUID);
            const TGroup* named = groupOf(reqGroups, rf->GetUID(), ru->GroupUID);
            const std::string groupName = named ? named->GetName() : std::string();
            const char* failure = nullptr;
            int sev = 0;
            if (!target) {
                failure = "can't find his putative parent group ";
                sev = mergeSevD(*this);
            } else if (target->StartSubSpace != unit->StartSubSpace) {
                failure = "can't be attached to group, not the same SubSpace";
            } else if (target->IsFull()) {
                failure = "can't be attached to group, source group is full";
            }
            if (failure) {
                HostLog({"Faction", gf->GetName(), "Unit (UID/Name)", unit->UID, unit->GetName(),
                         failure, groupName, ru->GroupUID},
                        false, sev);
                unplaced.push_back(unit);
                continue;
            }
            std::unique_ptr<TUnit> owned = ownedOf(unit);
            if (!owned) continue;
            if (limboGroups_.count(unit) && limboGroups_[unit] != target->UID)
                HostLog({"Faction", gf->GetName(), "Unit (UID/Name)", unit->UID, unit->GetName(),
                         "moved to group", target->GetName(), target->UID},
                        false, 0);
            owned->GroupUID = target->UID;
            target->AddUnit(owned, 0);
            unit->SetName(OneLineText(ru->Name));
            const std::vector<int32_t> requestElements = orderElementUIDs(*ru);
            std::unordered_set<int32_t> moved;
            if (combinationMoves(pool, *unit, pool.own(limboIndex).size(), *ru, requestElements,
                                 moved)) {
                unit->CombiList = ru->CombiList == "NULL" ? std::string() : ru->CombiList;
                unit->CombiName = OneLineText(ru->CombiName);
            } else {
                mergeRefused(*gf, {"Unit (UID/Name)", unit->UID, unit->GetName(),
                                   "combination list refused:", ru->CombiList});
                moved.clear();
            }
            // The GHQ tag is the game's: a GHQ is formed by its order.
            if (ru->GHQTag != unit->GHQTag)
                mergeRefused(*gf, {"Unit (UID/Name)", unit->UID, unit->GetName(),
                                   "GHQ tag refused:", OneLineText(ru->GHQTag)});
            unit->SetHQTag(OneLineText(ru->HQTag));
            unit->FormationLevel = std::clamp(ru->FormationLevel, 0, 3);
            unit->PromoteFlag = ru->PromoteFlag == 1 ? 1 : 0;
            if (unit->PromoteFlag == 1)
                HostLog({"Faction", gf->GetName(), "Unit (UID/Name)", unit->UID, unit->GetName(),
                         "asks for the promotion of its leader"},
                        false, 0);
            fillElements(*gf, *unit, requestElements, moved);
        }
        // 2. Every element no unit took goes back to the unit that held it:
        // the merge destroys none. A unit the request does not place keeps
        // its elements and stands in its old group, or in a group of its
        // own where it stands; one whose elements all went into another
        // unit's combination is gone.
        label = "Cleaning units";
        HostLog({"Cleaning units"}, false, 0);
        for (size_t limboIndex = 0; limboIndex < LimboUnits.size(); ++limboIndex) {
            TUnit* unit = LimboUnits[limboIndex];
            step = 20;
            bool back = false;
            for (int32_t uid : pool.own(limboIndex))
                if (TMergePool::TSlot* slot = pool.find(unit->FactionUID, uid);
                    slot && slot->Holder == unit) {
                    TMergePool::place(*slot, *unit);
                    back = true;
                }
            if (back) unit->SortSubUnits();
        }
        for (TUnit* unit : unplaced) {
            step = 30;
            TFaction* gf = Game->Factions->GetFactionByUID(unit->FactionUID, false);
            if (!gf || unit->Count() == 0) continue;
            std::unique_ptr<TUnit> owned = ownedOf(unit);
            if (!owned) continue;
            TGroup* home = gf->GetGroupByUID(limboGroups_.count(unit) ? limboGroups_[unit] : -1);
            if (!home || home->StartSubSpace != unit->StartSubSpace || home->IsFull()) {
                home = gf->CreateGroup(unit->StartSubSpace, -2, forcestext::GenName, 1,
                                       unit->GetModelType() == 0 ? 0 : 2);
                if (!home) continue;
                home->AddUnit(owned, 0);
                home->SetName(gf->MakeGroupName(*home, home->IsLand()));
                mergeRefused(*gf, {"Unit (UID/Name)", unit->UID, unit->GetName(),
                                   "kept in a group of its own in region", unit->StartSubSpace});
            } else {
                owned->GroupUID = home->UID;
                home->AddUnit(owned, 0);
                mergeRefused(*gf, {"Unit (UID/Name)", unit->UID, unit->GetName(),
                                   "kept in its group", home->GetName()});
            }
        }
        LimboUnits.clear();
        limboOwned_.clear();
        limboGroups_.clear();

        // 4. New units: recruits that pass the recruitment test, paid for
        // once, made from their definition under UIDs of the host.
        label = "New units";
        for (int32_t i = 0; i < RequestFactions->Count(); ++i) {
            TFaction* rf = RequestFactions->Get(i);
            TFaction* gf = Game->Factions->GetFactionByUID(rf->GetUID(), false);
            if (!gf) continue;
            for (int32_t g = rf->GroupCount() - 1; g >= 0; --g) {
                TGroup* rg = rf->GetGroup(g);
                for (int32_t u = rg->Count() - 1; u >= 0; --u) {
                    step = 40;
                    TUnit* ru = rg->Get(u);
                    if (factionUnits.find(factionKey(gf->GetUID(), ru->UID))) continue;
                    const std::vector<int32_t> requestElements = orderElementUIDs(*ru);
                    if (requestElements.empty()) continue;
                    const auto refuse = [&](const TLogValues& why) {
                        TLogValues values{"Unit (UID/Name)", ru->UID, ru->GetName()};
                        values.insert(values.end(), why.begin(), why.end());
                        mergeRefused(*gf, values);
                    };
                    bool holdsOurs = false;
                    for (size_t e = 0; e < requestElements.size() && !holdsOurs; ++e)
                        holdsOurs = pool.isFactionElement(gf->GetUID(), requestElements[e]);
                    if (holdsOurs) {
                        refuse({"new unit made of the faction's elements refused"});
                        continue;
                    }
                    const TUnitDef* def = UnitDefs().At(ru->UnitType);
                    if (!def) {
                        refuse({"new unit of an unknown definition refused:", ru->UnitType});
                        continue;
                    }
                    TGroup* target = gf->GetGroupByUID(rg->UID);
                    if (!target || target->IsFull()) {
                        refuse({"new unit without room in a group of the faction refused"});
                        continue;
                    }
                    // A stack ordered with only new recruits stands empty
                    // until they pass, and an empty stack counts as naval:
                    // its domain is the ordered stack's.
                    const bool navalTarget =
                        target->Count() > 0 ? target->IsNaval() : rg->IsNaval();
                    if ((def->GetFirstModelKind() == 2) != navalTarget) {
                        refuse({"new unit of another domain than its group refused:", def->Name});
                        continue;
                    }
                    if (!def->NationTag.empty() && !gf->IsNativeTag(def->NationTag)) {
                        refuse({"new unit of another nation refused:", def->Name, def->NationTag});
                        continue;
                    }
                    const int32_t code = gf->CanRecruitInRegion(target->StartSubSpace, *def);
                    if (code != 0) {
                        refuse({"new unit refused by the recruitment test:", def->Name, "Region",
                                regionName(target->StartSubSpace), "test", code});
                        continue;
                    }
                    TAssets cost;
                    gf->GetUnitDefCost(*def, cost);
                    if (!gf->CanChangeAssets(cost, 100)) {
                        refuse({"new unit the faction cannot pay refused:", def->Name});
                        continue;
                    }
                    TUnit* made = target->CreateUnit(def->UID, -2, 0, OneLineText(ru->GetName()));
                    if (!made || !made->CreateSubUnitsFromDef(-1, -1, 0, -1)) {
                        if (made) target->DeleteUnit(made, false);
                        refuse({"new unit could not be made:", def->Name});
                        continue;
                    }
                    gf->PayAssets(cost, 100, false, false);
                    made->NewRecruit = 1;
                    TFaction::ClearBuildTestCaches();
                    HostLog({"Faction", gf->GetName(), "Unit recruited:", def->Name, made->UID,
                             "Region", regionName(target->StartSubSpace)},
                            false, 0);
                }
            }
        }

        // 5. Empty groups go; every other group is brought up to date once.
        label = "Updating & cleaning groups";
        HostLog({"Updating & cleaning groups"}, false, 0);
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            for (int32_t g = f->GroupCount() - 1; g >= 0; --g) {
                TGroup* group = f->GetGroup(g);
                if (group->Count() > 0) continue;
                HostLog({"Faction", f->GetUID(), "Group", group->GetName(), "is empty, destroyed"},
                        false, 0);
                f->KillGroup(group, false);
            }
            for (int32_t g = 0; g < f->GroupCount(); ++g) f->GetGroup(g)->Update(4);
            // Special orders a group took from its file: only those it is
            // offered now join the ones it held.
            for (int32_t g = 0; g < f->GroupCount(); ++g) {
                TGroup* group = f->GetGroup(g);
                auto held = heldSpecOrders_.find(group->UID);
                if (held == heldSpecOrders_.end()) continue;
                TIntList before;
                before.FromText(held->second);
                for (int32_t k = group->SpecOrders.Count() - 1; k >= 0; --k) {
                    const int32_t order = group->SpecOrders.Items(k);
                    if (before.IndexOf(order) >= 0 || group->CanUseSpecOrder(order)) continue;
                    mergeRefused(*f, {"Group", group->GetName(), "special order refused:", order});
                    group->SpecOrders.Delete(k);
                }
            }
        }
        heldSpecOrders_.clear();

        // 6. The faction's order texts.
        label = "Updating Factions data";
        HostLog({"Updating Factions & units flags"}, false, 0);
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            if (TFaction* rf = RequestFactions->GetFactionByUID(f->GetUID(), false))
                f->MergeOrdersFrom(*rf);
        }
        releaseRequestStacks();

        // 7 and 8. Per-turn unit and group state.
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            for (int32_t g = f->GroupCount() - 1; g >= 0; --g) {
                TGroup* group = f->GetGroup(g);
                for (int32_t u = 0; u < group->Count(); ++u) {
                    TUnit* unit = group->Get(u);
                    label = "Updating units flags|" + std::to_string(group->UID) + " |" +
                            group->GetName() + "|" + std::to_string(unit->UID) + " |" +
                            unit->GetName();
                    unit->HideValue = 0;
                    unit->StoreTurnStartCohesion();
                    unit->CheckLeaderConsistency();
                    if (unit->FormationLevel > 3 ||
                        (unit->FormationLevel != 0 && unit->Count() == 1))
                        unit->FormationLevel = 0;
                    if (unit->RedeployFrom != -1 && group->RedeployRegion != -1)
                        unit->SetActivation(0);
                }
                label = "Updating groups flags|" + std::to_string(group->UID) + " |" +
                        group->GetName() + "|Posture";
                group->ValidatePosture();
                group->OrigPosture = group->Posture;
                if (group->Sentry == 1) group->SetSentry(0);
                if (group->Sentry == 999 && groupCohesionPercent(*group) > 90 &&
                    group->GetHitsPercent(true) > 90)
                    group->SetSentry(0);
                label = "Updating groups flags|" + std::to_string(group->UID) + " |" +
                        group->GetName() + "|Retreat";
                group->Withdrew = false;
                if (group->InStructure != 0 && Game->RegionCmns &&
                    !Game->RegionCmns->HasCityScapeStruc(group->StartSubSpace))
                    group->SetInStructure(0);
                if (group->InStructure != 0 && (group->IsMoving() || group->Posture == 0))
                    group->SetInStructure(0);
                if (group->LinkedGroupUID != -1) {
                    const TGroup* linked = f->GetGroupByUID(group->LinkedGroupUID);
                    if (!linked || linked->GetKind() == group->GetKind())
                        group->LinkedGroupUID = -1;
                }
                // The regional bonus and the movement cohesion cost start
                // each turn at 0, the two per-turn percentages at 100.
                group->HideMod = 0;
                group->AttritionLosses = 0;
                group->ToHitCoeff = 100;
                group->RetreatCoeff = 100;
                // A new turn: evasion may be tried again, and a reserve may
                // commit from the first day on, to any battle after a roll.
                group->LastEvasionRegion = -1;
                group->ReserveDay = -1;
                group->ReserveRegion = -1;
            }
        }
        label = "RegionCmns Update";
        Game->CalcRegionCommons(16);
        HostLog({"Ending CheckUnits"}, false, 0);
        ProcessMessages();
        return true;
    } catch (const std::exception& e) {
        AddToLog({"THost.CheckUnits", "Exception caught:", e.what(), label}, lsError, loPadFirst,
                 MainChannel);
    }
    (void)step;
    return false;
}
