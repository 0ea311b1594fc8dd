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
    AddToLog(values, 2, true, false, HostChannel);
}

std::string regionName(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    return def ? def->Name : std::to_string(regionUID);
}

// The units of every group of the faction by UID.
std::unordered_map<int32_t, TUnit*> unitsByUID(const TFaction& f) {
    std::unordered_map<int32_t, TUnit*> out;
    for (int32_t g = 0; g < f.GroupCount(); ++g) {
        const TGroup* group = f.GetGroup(g);
        for (int32_t u = 0; u < group->Count(); ++u) out.emplace(group->Get(u)->UID, group->Get(u));
    }
    return out;
}

// Whether the combination list describes units really merged into the
// game unit: every entry names an existing definition and elements of the
// faction, the first the unit's own definition, and no more entries than
// a unit may absorb.
bool combiListSound(const TUnit& unit, const std::string& list,
                    const std::unordered_set<int32_t>& factionElements) {
    if (list.empty() || list == "NULL") return true;
    TUnit probe;
    probe.CombiList = list;
    const std::vector<std::string> entries = probe.GetCombinationEntries();
    if (entries.empty() || static_cast<int32_t>(entries.size()) > Settings().ldrMaxNbCombiUnits)
        return false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TUnit::TCombiEntry e = TUnit::ParseCombination(entries[i]);
        if (e.DefUID < 0 || e.DefUID >= UnitDefs().Count()) return false;
        if (i == 0 && e.DefUID != unit.UnitType) return false;
        if (e.Name.find('&') != std::string::npos) return false;
        for (std::string_view t : SplitFieldsEach(e.Elements, ' ')) {
            if (t.empty()) continue;
            const int32_t uid = StrToIntSafe(std::string(t), true, INT32_MIN);
            if (uid == INT32_MIN || !factionElements.count(uid)) return false;
        }
    }
    return true;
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
                rg->SetUID(made->UID);
                made->CopyOrdersFrom(*rg);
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

bool THost::CheckUnits() {
    std::string label = "CheckUnits";
    int32_t step = 0;
    try {
        HostLog({"Starting CheckUnits"}, false, 0);
        const TSettings& s = Settings();
        // The elements of the limbo units, by faction and UID: a request
        // unit takes the game's element of each UID it lists.
        std::unordered_map<int32_t, std::unordered_map<int32_t, std::unique_ptr<TSubUnit>>> pool;
        std::unordered_map<int32_t, std::unordered_set<int32_t>> factionElements;
        std::unordered_map<const TUnit*, std::vector<int32_t>> ownElements;
        std::unordered_map<int32_t, TUnit*> limboByUID;
        for (TUnit* unit : LimboUnits) {
            limboByUID.emplace(unit->UID, unit);
            auto& mine = ownElements[unit];
            while (unit->Count() > 0) {
                std::unique_ptr<TSubUnit> e = unit->Extract(unit->Get(unit->Count() - 1));
                mine.push_back(e->UID);
                factionElements[unit->FactionUID].insert(e->UID);
                pool[unit->FactionUID].emplace(e->UID, std::move(e));
            }
        }
        std::unordered_map<const TUnit*, size_t> ownedAt;
        for (size_t i = 0; i < limboOwned_.size(); ++i) ownedAt.emplace(limboOwned_[i].get(), i);
        const auto ownedOf = [this, &ownedAt](TUnit* unit) -> std::unique_ptr<TUnit> {
            auto it = ownedAt.find(unit);
            if (it == ownedAt.end()) return nullptr;
            return std::move(limboOwned_[it->second]);
        };
        // Fills the game unit with the elements the request unit lists:
        // each the game's element of that UID, taken once; within the size
        // a unit may have.
        const auto fillElements = [&](TFaction& gf, TUnit& unit, const TUnit& request) {
            auto& elements = pool[gf.GetUID()];
            const TUnitDef* def = unit.GetUnitDef();
            const int32_t limit = unit.GetCombinedCount() > 0
                                      ? s.subMaxNbPerUnit
                                      : (def ? std::max(1, def->GetElementCount()) : 1);
            for (int32_t i = request.Count() - 1; i >= 0; --i) {
                const TSubUnit* re = request.Get(i);
                auto it = elements.find(re->UID);
                if (it == elements.end() || !it->second) {
                    mergeRefused(gf, {"Unit (UID/Name)", unit.UID, unit.GetName(),
                                      "element not held by the faction refused:", re->UID});
                    continue;
                }
                if (unit.Count() >= limit) {
                    mergeRefused(gf, {"Unit (UID/Name)", unit.UID, unit.GetName(),
                                      "element beyond the unit's size refused:", re->UID});
                    continue;
                }
                std::unique_ptr<TSubUnit> e = std::move(it->second);
                elements.erase(it);
                e->ParentUnitUID = unit.UID;
                e->FactionUID = unit.FactionUID;
                e->SetUnitRef(&unit);
                unit.Add(std::move(e));
            }
            unit.SortSubUnits();
        };

        // 1. Reattach.
        label = "Reattach";
        std::vector<TUnit*> homeless;
        std::unordered_map<int32_t, std::unordered_map<int32_t, TUnit*>> requestUnits;
        for (int32_t i = 0; i < RequestFactions->Count(); ++i)
            requestUnits[RequestFactions->Get(i)->GetUID()] = unitsByUID(*RequestFactions->Get(i));
        // Groups by faction and UID, game and request.
        std::unordered_map<int32_t, std::unordered_map<int32_t, TGroup*>> gameGroups, reqGroups;
        const auto indexGroups = [](TFactions& list, auto& out) {
            for (int32_t i = 0; i < list.Count(); ++i) {
                TFaction* f = list.Get(i);
                auto& m = out[f->GetUID()];
                for (int32_t g = 0; g < f->GroupCount(); ++g)
                    m.emplace(f->GetGroup(g)->UID, f->GetGroup(g));
            }
        };
        indexGroups(*Game->Factions, gameGroups);
        indexGroups(*RequestFactions, reqGroups);
        const auto groupOf = [](auto& index, int32_t factionUID, int32_t uid) -> TGroup* {
            auto f = index.find(factionUID);
            if (f == index.end()) return nullptr;
            auto g = f->second.find(uid);
            return g == f->second.end() ? nullptr : g->second;
        };
        std::unordered_set<const TGroup*> touched;
        for (TUnit* unit : LimboUnits) {
            step = 10;
            TFaction* gf = Game->Factions->GetFactionByUID(unit->FactionUID, false);
            TFaction* rf = RequestFactions->GetFactionByUID(unit->FactionUID, false);
            if (!gf || !rf) {
                if (gf) homeless.push_back(unit);
                continue;
            }
            auto& byUID = requestUnits[rf->GetUID()];
            auto found = byUID.find(unit->UID);
            if (found == byUID.end()) {
                HostLog({"Faction", gf->GetName(), "Unit (UID/Name)", unit->UID, unit->GetName(),
                         "not found in request file, check if created by host"},
                        false, 0);
                continue;
            }
            TUnit* ru = found->second;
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
                homeless.push_back(unit);
                continue;
            }
            std::unique_ptr<TUnit> owned = ownedOf(unit);
            if (!owned) continue;
            owned->GroupUID = target->UID;
            target->AddUnit(owned, 0);
            touched.insert(target);
            unit->SetName(ru->Name);
            if (combiListSound(*unit, ru->CombiList, factionElements[gf->GetUID()])) {
                unit->CombiList = ru->CombiList == "NULL" ? std::string() : ru->CombiList;
                unit->CombiName = OneLineText(ru->CombiName);
            } else {
                mergeRefused(*gf, {"Unit (UID/Name)", unit->UID, unit->GetName(),
                                   "combination list refused:", ru->CombiList});
            }
            unit->GHQTag = OneLineText(ru->GHQTag);
            unit->HQTag = OneLineText(ru->HQTag);
            unit->FormationLevel = std::clamp(ru->FormationLevel, 0, 3);
            unit->PromoteFlag = ru->PromoteFlag == 1 ? 1 : 0;
            fillElements(*gf, *unit, *ru);
        }
        // 2. What the request does not hold stays out of the game; units
        // that could not be put back go into groups of their own, with
        // their own elements still free, in the region where they stand.
        label = "Cleaning units";
        HostLog({"Cleaning units"}, false, 0);
        for (TUnit* unit : homeless) {
            step = 20;
            TFaction* gf = Game->Factions->GetFactionByUID(unit->FactionUID, false);
            auto& elements = pool[unit->FactionUID];
            for (int32_t uid : ownElements[unit]) {
                auto it = elements.find(uid);
                if (it == elements.end() || !it->second) continue;
                std::unique_ptr<TSubUnit> e = std::move(it->second);
                elements.erase(it);
                e->SetUnitRef(unit);
                unit->Add(std::move(e));
            }
            if (!gf || unit->Count() == 0) continue;
            unit->SortSubUnits();
            TGroup* own = gf->CreateGroup(unit->StartSubSpace, -2, forcestext::GenName, 1,
                                          unit->GetModelType() == 0 ? 0 : 2);
            std::unique_ptr<TUnit> owned = ownedOf(unit);
            if (!own || !owned) continue;
            own->AddUnit(owned, 0);
            own->SetName(gf->MakeGroupName(*own, own->IsLand()));
            touched.insert(own);
            HostLog({"Faction", gf->GetName(), "Unit (UID/Name)", unit->UID, unit->GetName(),
                     "kept in a group of its own in region", unit->StartSubSpace},
                    false, 0);
        }
        LimboUnits.clear();
        limboOwned_.clear();
        pool.clear();

        // 4. New units: paid for, of a definition that exists, in a region
        // the faction holds, made from their definition.
        label = "New units";
        for (int32_t i = 0; i < RequestFactions->Count(); ++i) {
            TFaction* rf = RequestFactions->Get(i);
            TFaction* gf = Game->Factions->GetFactionByUID(rf->GetUID(), false);
            if (!gf) continue;
            const std::unordered_map<int32_t, TUnit*> known = unitsByUID(*gf);
            for (int32_t g = rf->GroupCount() - 1; g >= 0; --g) {
                TGroup* rg = rf->GetGroup(g);
                for (int32_t u = rg->Count() - 1; u >= 0; --u) {
                    step = 40;
                    TUnit* ru = rg->Get(u);
                    if (ru->Count() == 0 || known.count(ru->UID) || limboByUID.count(ru->UID))
                        continue;
                    const TUnitDef* def = UnitDefs().At(ru->UnitType);
                    if (!def) {
                        mergeRefused(*gf,
                                     {"Unit (UID/Name)", ru->UID, ru->GetName(),
                                      "new unit of an unknown definition refused:", ru->UnitType});
                        continue;
                    }
                    TGroup* target = gf->GetGroupByUID(rg->UID);
                    if (!target || target->IsFull() ||
                        !gf->Regions.Fetch(target->StartSubSpace, false)) {
                        mergeRefused(*gf, {"Unit (UID/Name)", ru->UID, ru->GetName(),
                                           "new unit without a group of the faction refused"});
                        continue;
                    }
                    TAssets cost;
                    def->GetCost(100, cost);
                    if (!gf->CanChangeAssets(cost, 100)) {
                        mergeRefused(*gf, {"Unit (UID/Name)", ru->UID, ru->GetName(),
                                           "new unit the faction cannot pay refused"});
                        continue;
                    }
                    TUnit* made = target->CreateUnit(def->UID, -2, 0, OneLineText(ru->GetName()));
                    if (!made) continue;
                    gf->PayAssets(cost, 100, false, false);
                    made->CreateSubUnitsFromDef(-1, -1, 0, -1);
                    made->NewRecruit = 1;
                    touched.insert(target);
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
        }

        // 6. The faction's order texts.
        label = "Updating Factions data";
        HostLog({"Updating Factions & units flags"}, false, 0);
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            if (TFaction* rf = RequestFactions->GetFactionByUID(f->GetUID(), false))
                f->MergeOrdersFrom(*rf);
        }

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
                        unit->Activation = 0;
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
                group->ToHitCoeff = 100;
                group->RetreatCoeff = 100;
            }
        }
        label = "RegionCmns Update";
        Game->CalcRegionCommons(16);
        HostLog({"Ending CheckUnits"}, false, 0);
        ProcessMessages();
        return true;
    } catch (const std::exception& e) {
        AddToLog({"THost.CheckUnits", "Exception caught:", e.what(), label}, 2, true, false,
                 MainChannel);
    }
    (void)step;
    return false;
}
