// The advanced rule's resupply of units: units pay their usage from what
// they carry, draw from the stocks of their own and neighbouring supply
// regions, HQs hand supplies to the groups around them, and the units left
// without supply lose hits.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USupplyTable.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UWeather.h"

// The units' supply needs, read once for a phase in which elements, models
// and abilities stay as they are and only stocks move, in a flat table;
// every group's units are rows side by side, in the groups' order. A unit
// or group that no longer matches its rows falls back to its own objects.
class TPhaseSupplyNeeds {
public:
    explicit TPhaseSupplyNeeds(TFactions& factions) {
        TSupplyTable::TNeedsMemo memo;
        size_t units = 0;
        for (int32_t fi = 0; fi < factions.Count(); ++fi)
            for (int32_t gi = 0; gi < factions.Get(fi)->GroupCount(); ++gi)
                units += static_cast<size_t>(factions.Get(fi)->GetGroup(gi)->Count());
        table_.Reserve(units, 4 * units);
        rows_.reserve(units);
        pillagers_.reserve(units);
        factionOf_.reserve(units);
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                TGroup* g = f->GetGroup(gi);
                TGroupRows rows{g, table_.RowCount(), 0, false};
                const int32_t rate = g->Count() > 0 ? g->GetSupplyUseRate() : 100;
                for (int32_t u = 0; u < g->Count(); ++u) {
                    TUnit& unit = *g->Get(u);
                    rows_.emplace_back(unit.UID, table_.AddUnit(unit, rate, &memo));
                    pillagers_.push_back(modelsPillage(unit));
                    factionOf_.push_back(f->GetUID());
                    // Read while the unit's elements are at hand.
                    rows.HQ = rows.HQ || unit.IsHQUnit();
                }
                rows.Count = table_.RowCount() - rows.First;
                groupAt_.emplace_back(g, groups_.size());
                groups_.push_back(rows);
            }
        }
        std::sort(rows_.begin(), rows_.end());
        std::sort(groupAt_.begin(), groupAt_.end());
    }

    // The unit's row, or none when the unit is not the one read. Units
    // are mostly asked for in the order they were read.
    std::optional<uint32_t> rowOf(TUnit& u) {
        uint32_t row = next_;
        if (row >= table_.RowCount() || table_.Row(row).Unit != &u) {
            auto it =
                std::lower_bound(rows_.begin(), rows_.end(), std::make_pair(u.UID, uint32_t{0}));
            if (it == rows_.end() || it->first != u.UID) return std::nullopt;
            row = it->second;
        }
        if (!holds(row, u)) return std::nullopt;
        next_ = row + 1;
        return row;
    }

    // The faction's unit of the UID, found through the rows (no unit
    // changes hands before the losses of the phase's end).
    TUnit* unitOf(TFaction& f, int32_t uid) {
        auto it = std::lower_bound(rows_.begin(), rows_.end(), std::make_pair(uid, uint32_t{0}));
        if (it != rows_.end() && it->first == uid && factionOf_[it->second] == f.GetUID())
            return table_.Row(it->second).Unit;
        return f.GetUnitByUID(uid);
    }

    // The group held HQ units when the phase began (no unit changes
    // before the losses of the phase's end).
    bool hasHQUnits(const TGroup& g) const {
        const TGroupRows* rows = rowsOf(g);
        return rows ? rows->HQ : g.GetHQUnitCount() > 0;
    }

    // Each group's units even out their supplies.
    void shareInGroups(TFactions& factions) {
        size_t at = 0;
        for (int32_t fi = 0; fi < factions.Count(); ++fi)
            for (int32_t gi = 0; gi < factions.Get(fi)->GroupCount(); ++gi, ++at) {
                TGroup* g = factions.Get(fi)->GetGroup(gi);
                const TGroupRows* rows =
                    at < groups_.size() && groups_[at].Group == g ? &groups_[at] : nullptr;
                if (!rows) rows = rowsOf(*g);
                bool kept = rows && rows->Count == static_cast<uint32_t>(g->Count());
                for (uint32_t k = 0; kept && k < rows->Count; ++k)
                    kept = holds(rows->First + k, *g->Get(static_cast<int32_t>(k)));
                if (kept)
                    table_.Share(*g, rows->First, rows->Count);
                else
                    g->ShareSupply();
            }
    }

    // The unit pillages ("*pillage*") and pillages fully ("*fullpillage*"):
    // some element's model says so.
    std::pair<bool, bool> pillageOf(TUnit& u) {
        const auto row = rowOf(u);
        if (!row) return {u.HasAttribute("*pillage*"), u.HasAttribute("*fullpillage*")};
        return {(pillagers_[*row] & 1) != 0, (pillagers_[*row] & 2) != 0};
    }

    // The owner gives the faction supply rights (treaties stay as they
    // are through the phase).
    bool supplyRight(const TFaction& owner, const TFaction& f) {
        const auto key = std::make_pair(&owner, &f);
        auto it = rights_.find(key);
        if (it == rights_.end()) it = rights_.emplace(key, owner.HasSupplyRightWith(&f)).first;
        return it->second;
    }

    // The owner of the region's exclusive structure (no structure is
    // built, taken or lost during the phase).
    const TFaction* strucOwner(const TRegionCmns& table, int32_t region) {
        if (region < 0) return table.GetStrucOwner(region);
        const auto at = static_cast<size_t>(region);
        if (at >= owners_.size()) owners_.resize(at + 1, std::nullopt);
        if (!owners_[at]) owners_[at] = table.GetStrucOwner(region);
        return *owners_[at];
    }

    // The unit's excess of general supply (balanced first); with pay, a
    // unit not short of it pays its usage. True when it was not short.
    bool payUsage(TUnit& u) {
        const auto row = rowOf(u);
        if (!row) {
            if (u.GetSupExcess(0, true) < 0) return false;
            u.ConsumeSupplies(0);
            return true;
        }
        table_.Load(*row);
        const bool enough = table_.Excess(*row, 0) >= 0;
        if (enough) table_.Consume(*row, 0);
        table_.Store(*row);
        return enough;
    }

    // The unit lacks something of some type (balanced first).
    bool needsSupplies(TUnit& u) {
        const auto row = rowOf(u);
        if (!row) return u.NeedsSupplies();
        table_.Load(*row);
        const bool full = table_.IsFull(*row);
        table_.Store(*row);
        return !full;
    }

    // Up to each type's limit placed into the unit's free storage (a type
    // whose limit is negative is left alone); what was placed of each.
    template <class Limit>
    std::array<int32_t, 3> fill(TUnit& u, Limit&& limit) {
        std::array<int32_t, 3> placed{};
        const auto row = rowOf(u);
        if (row) table_.Load(*row);
        for (int32_t type = 0; type < 3; ++type) {
            const int32_t most = limit(type);
            if (most < 0) continue;
            const int32_t free = row ? table_.FreeStorage(*row, type) : u.GetSupFreeStorage(type);
            const int32_t amount = std::min(free, most);
            if (amount <= 0) continue;
            placed[static_cast<size_t>(type)] =
                row ? table_.Add(*row, type, amount) : u.AddSupplies(type, amount);
        }
        if (row) table_.Store(*row);
        return placed;
    }

private:
    // Pillaging (1) and full pillaging (2) of the unit's models, each
    // model's attributes read once.
    uint8_t modelsPillage(const TUnit& u) {
        uint8_t out = 0;
        for (int32_t i = 0; i < u.Count(); ++i) {
            const TModel* m = u.Get(i)->GetModel();
            if (!m) continue;
            auto it = pillage_.find(m);
            if (it == pillage_.end())
                it = pillage_
                         .emplace(m,
                                  static_cast<uint8_t>((m->HasAttribute("*pillage*") ? 1 : 0) |
                                                       (m->HasAttribute("*fullpillage*") ? 2 : 0)))
                         .first;
            out |= it->second;
        }
        return out;
    }

    struct TGroupRows {
        TGroup* Group;
        uint32_t First, Count;
        bool HQ;
    };
    const TGroupRows* rowsOf(const TGroup& g) const {
        auto it = std::lower_bound(groupAt_.begin(), groupAt_.end(), std::make_pair(&g, size_t{0}));
        return it != groupAt_.end() && it->first == &g ? &groups_[it->second] : nullptr;
    }
    // The row still stands for the unit and its elements.
    bool holds(uint32_t row, TUnit& u) const {
        const TSupplyTable::TRow& r = table_.Row(row);
        return r.Unit == &u && static_cast<uint32_t>(u.Count()) == r.Count;
    }

    TSupplyTable table_;
    std::vector<std::pair<int32_t, uint32_t>> rows_;         // by unit UID, sorted
    std::vector<TGroupRows> groups_;                         // in the groups' order
    std::vector<std::pair<const TGroup*, size_t>> groupAt_;  // sorted
    std::map<std::pair<const TFaction*, const TFaction*>, bool> rights_;
    std::unordered_map<const TModel*, uint8_t> pillage_;
    std::vector<uint8_t> pillagers_;                      // by row
    std::vector<int32_t> factionOf_;                      // by row
    std::vector<std::optional<const TFaction*>> owners_;  // by region
    uint32_t next_ = 0;
};

namespace {

// Every unit of every faction's groups, in list order.
template <class Visit>
void eachUnit(TFactions& factions, Visit&& visit) {
    for (int32_t fi = 0; fi < factions.Count(); ++fi) {
        TFaction* f = factions.Get(fi);
        for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
            TGroup* g = f->GetGroup(gi);
            for (int32_t u = 0; u < g->Count(); ++u) visit(*g->Get(u));
        }
    }
}

// Each group's units even out their supplies.
void shareSupplyInGroups(TFactions& factions) {
    for (int32_t fi = 0; fi < factions.Count(); ++fi)
        for (int32_t gi = 0; gi < factions.Get(fi)->GroupCount(); ++gi)
            factions.Get(fi)->GetGroup(gi)->ShareSupply();
}

// The turn's first supply step: every unit starts unsupplied and not
// foraging, pays from what it carries, then each group evens out.
template <class Pay, class Share>
void payFromOwnSupplies(TFactions& factions, Pay&& pay, Share&& share) {
    eachUnit(factions, [&](TUnit& u) {
        u.Supplied = 0;
        u.Foraging = 0;
        pay(u);
    });
    share();
}

constexpr int32_t ResupplyPasses = 100;

void easyRefill(TUnit& u) {
    u.AddSupplies(0, 20);
    u.AddSupplies(1, 10);
    u.AddSupplies(2, 5);
}

// The faction may draw from the region's stocks: it holds a stock, and its
// exclusive structure's owner gives the faction supply rights.
bool canSupplyFaction(const TRegionCmns& table, int32_t region, const TFaction& f,
                      TPhaseSupplyNeeds& phase) {
    const TRegionCmn* rc = table.Get(region);
    const TFaction* owner = rc ? phase.strucOwner(table, region) : nullptr;
    if (!owner || !(owner == &f || phase.supplyRight(*owner, f))) return false;
    return rc->SupplyStock >= 1 || rc->AmmoStock >= 1 || rc->PowerStock >= 1;
}

// Pillaged regions recover, one in three, in a growth turn of mild weather
// (harshness 1 at most), or of fair weather only (harshness 0).
void recoverPillagedRegions(THost& host, TGameSim& game, bool fairOnly) {
    if (!game.Weather) return;
    TRegionCmns& table = *game.RegionCmns;
    for (int32_t r = 0; r < table.Count(); ++r) {
        TRegionCmn* rc = table.Get(r);
        if (!rc || rc->Forage == 0) continue;
        const int32_t harshness = game.Weather->GetHarshness(r);
        if (game.Weather->IsNoGrowthTurn(r, game.Turn) ||
            (fairOnly ? harshness != 0 : harshness > 1))
            continue;
        if (Dice(100) <= 33) {
            rc->SetForage(0);
            if (Settings().FullDebug)
                host.HostLog({"Region", HostRegionName(r), "recovered from pillage"}, false, 0);
        }
    }
}

// The unsupplied lose hits, each group last made first and its units last
// first; a unit left without elements goes, an emptied group is killed,
// and each group hears how it fared. The advanced rules also report each
// unit's hits and the faction's losses, look for damages only from the
// first unsupplied unit on, and put the losses down to want of supply.
void unsuppliedLoseHits(TFactions& factions, TRegionCmns& table, bool advanced) {
    for (int32_t fi = 0; fi < factions.Count(); ++fi) {
        TFaction* f = factions.Get(fi);
        for (const int32_t uid : GroupUIDsLastFirst(*f)) {
            TGroup* g = f->GetGroupByUID(uid);
            if (!g) continue;
            const int32_t region = g->StartSubSpace;
            const std::string name = g->GetName();
            const bool besieged = g->IsBesieged();
            const bool firstOut = g->Count() > 0 && !g->Get(0)->IsSupplied();
            bool anyOut = false;
            for (int32_t u = g->Count() - 1; u >= 0; --u) {
                TUnit* unit = g->Get(u);
                if (unit->IsSupplied()) {
                    for (int32_t e = 0; e < unit->Count(); ++e) unit->Get(e)->NoSupplyCount = 0;
                } else {
                    anyOut = true;
                    const std::string unitName = advanced ? unit->GetName() : std::string();
                    const int32_t lost = unit->ApplyAttrition(region);
                    if (advanced && lost > 0)
                        f->Events.MakeTextEvent("strUnSupplyHits", region, 5, unitName,
                                                std::to_string(lost), "", "");
                }
                if (advanced && !anyOut) continue;
                if (advanced) f->LossCause = 4;
                const int32_t result = unit->CheckDamages(nullptr, false);
                if (advanced) f->LossCause = 6;
                if (result == 1 || unit->Count() == 0) {
                    f->RecordDeadLeader(*unit);
                    g->DeleteUnit(unit, advanced);
                    g->Update(4);
                }
            }
            if (advanced) f->ReportLosses();
            if (g->Count() == 0) {
                f->Events.MakeDeadNoSupplyEvent(name, region);
                if (besieged)
                    if (TRegionCmn* rc = table.Get(region)) rc->SiegeFlag = 1;
                f->KillGroup(g, true);
            } else if (firstOut) {
                f->Events.MakeOutOfSupplyEvent(name, region);
            } else if (anyOut) {
                f->Events.MakePartialSupplyEvent(name, region);
            }
        }
    }
}

}  // namespace

bool THost::checkUnitSupplyState(TUnit& u, TPhaseSupplyNeeds* needs) {
    const TSettings& s = Settings();
    if (u.IsSupplied()) {
        if (s.rulEasySupply) easyRefill(u);
        return true;
    }
    TGroup* g = u.GetGroup();
    TFaction* f = u.GetFaction();
    const int32_t region = g ? g->StartSubSpace : -1;
    const TRegionCmn* rc = Game->RegionCmns ? Game->RegionCmns->Get(region) : nullptr;
    bool free = false;
    if (s.rulEasySupply) {
        easyRefill(u);
        const TRegion* record = f ? f->Regions.Find(region) : nullptr;
        free = g && !g->IsBesieged() && record && record->Structures.Count() > 0;
    } else {
        free = rc && rc->BlockState != 0;
    }
    const bool tribal = f && f->GetKind() == 3;
    free = free || Game->IsTutorialScenario() || tribal;
    if (!free && OMBZones.IndexOf(region) >= 0 && u.GetModelType() == 2 && f &&
        (f->GetAILevel() > 0 || s.OMBHandling || s.rulEconomyMode == 2))
        free = true;
    // In a land not yet colonised the natives feed a small force: the more
    // settlements and the abler the faction, the larger.
    if (!free && f && s.rulColonialMode > 0 && Game->RegionCmns &&
        Game->RegionCmns->IsUncolonized(region)) {
        const TRegion* record = f->Regions.Find(region);
        int64_t settled = 0;
        if (rc)
            for (const TStructure* st : rc->Structures)
                settled += (st->IsInCityScape() ? 3 : 0) + (st->IsInCountrySide() ? 3 : 0);
        const int64_t e = f->GetAILevel() + settled;
        const int64_t n = record ? record->CountElements(-1, false, false) : 0;
        free = e >= n || e * 100 / std::max<int64_t>(1, n) >= Dice(100);
    }
    if (free) {
        u.Supplied = 1;
        if (tribal) easyRefill(u);
        for (int32_t i = 0; i < u.Count(); ++i) u.Get(i)->NoSupplyCount = 0;
        return true;
    }
    const bool paid = needs ? needs->payUsage(u) : checkUnitOwnSupply(u);
    if (!paid) return false;
    u.Supplied = 1;
    for (int32_t i = 0; i < u.Count(); ++i) u.Get(i)->NoSupplyCount = 0;
    return true;
}

bool THost::CheckAdvResupplyUnits() {
    const TSettings& s = Settings();
    if (s.rulSupply < 2 || s.rulSupplyFrequency <= 0 || !FrequencyIsRight(s.rulSupplyFrequency) ||
        !Game->RegionCmns)
        return true;
    int32_t step = 0;
    return Guarded("THost.CheckAdvResupplyUnits", step, false, [&]() {
        HostLog({"Starting CheckAdvResupplyUnits"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        TFactions& factions = *Game->Factions;
        // No unit goes and no element changes before step 9.
        TPhaseSupplyNeeds phaseNeeds(factions);
        // 1-2. Every unit pays from what it carries, then groups share.
        step = 10;
        payFromOwnSupplies(
            factions, [&](TUnit& u) { checkUnitSupplyState(u, &phaseNeeds); },
            [&]() { phaseNeeds.shareInGroups(factions); });
        // 3. Pillaged regions recover in a growth turn of mild weather.
        step = 20;
        recoverPillagedRegions(*this, *Game, false);
        // 4-5. Units draw from the stocks of a supply region, their own or
        // next to theirs.
        step = 30;
        auto resupplyFrom = [&](TFaction& f, int32_t source, const TRegion& at, bool landAmmoOnly,
                                bool skipBesiegedInside) {
            TRegionCmn* dest = table.Get(at.UID);
            const bool countFlows = source != at.UID;
            TRegionCmn* rc = table.Get(source);
            if (!rc) return;
            bool gave = true;
            for (int32_t pass = 0;
                 pass < ResupplyPasses && gave && canSupplyFaction(table, source, f, phaseNeeds);
                 ++pass) {
                gave = false;
                TRandomBag bag;
                const bool besieged = at.GetCommon() && at.GetCommon()->SiegeFlag;
                for (int32_t gi = 0; gi < at.Groups.Count(); ++gi) {
                    TGroup* g = at.Groups.Get(gi);
                    if (!g || g->FactionUID != f.GetUID()) continue;
                    if (skipBesiegedInside && besieged && g->InStructure == 1) continue;
                    for (int32_t u = 0; u < g->Count(); ++u)
                        if (phaseNeeds.needsSupplies(*g->Get(u))) bag.Add(g->Get(u)->UID, 1, false);
                }
                while (bag.Count() > 0 && canSupplyFaction(table, source, f, phaseNeeds)) {
                    TUnit* u = phaseNeeds.unitOf(f, bag.Draw(true, true));
                    if (!u || !phaseNeeds.needsSupplies(*u)) continue;
                    const bool ammoSkipped = landAmmoOnly && u->GetModelType() != 0;
                    const std::array<int32_t, 3> given = phaseNeeds.fill(*u, [&](int32_t type) {
                        return type == 1 && ammoSkipped ? -1 : RegionStockOf(*rc, type);
                    });
                    for (int32_t type = 0; type < 3; ++type) {
                        const int32_t placed = given[static_cast<size_t>(type)];
                        if (placed <= 0) continue;
                        int32_t& stock = RegionStockOf(*rc, type);
                        stock = std::max(0, stock - placed);
                        gave = gave || placed > 0;
                        if (countFlows && dest && placed > 0) {
                            rc->SupplyFlow[static_cast<size_t>(type * 2 + 1)] += placed;
                            dest->SupplyFlow[static_cast<size_t>(type * 2)] += placed;
                        }
                    }
                    checkUnitSupplyState(*u, &phaseNeeds);
                }
            }
        };
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            for (int32_t i = 0; i < f->Regions.Count(); ++i) {
                TRegion* record = f->Regions.Get(i);
                if (record->Groups.Count() > 0 &&
                    canSupplyFaction(table, record->UID, *f, phaseNeeds))
                    resupplyFrom(*f, record->UID, *record, false, false);
            }
        }
        step = 40;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            for (int32_t i = 0; i < f->Regions.Count(); ++i) {
                TRegion* record = f->Regions.Get(i);
                if (!canSupplyFaction(table, record->UID, *f, phaseNeeds)) continue;
                record->FillAdjacentRegions(false);
                record->SortListLinks(6);
                for (TRegion* next : record->AdjacentRegions) {
                    if (!next || next->Groups.Count() == 0) continue;
                    if (canSupplyFaction(table, next->UID, *f, phaseNeeds)) continue;
                    if (next->GetAlliedControl() < s.supMinCtrlForMoving) continue;
                    resupplyFrom(*f, record->UID, *next, true, true);
                }
            }
        }
        // 6-7. HQs hand supplies to the groups of their region (down to
        // 26 %) and to allied groups one step away (down to 51 %).
        step = 50;
        auto hqGifts = [&](TGroup& giver, int32_t type, int32_t floor,
                           const std::vector<TGroup*>& takers) {
            bool gave = true;
            while (gave && giver.GetHQSupplies(type) > 0 && giver.GetSupplyPercent(type) >= floor) {
                gave = false;
                for (TGroup* h : takers) {
                    if (giver.GetHQSupplies(type) <= 0 || giver.GetSupplyPercent(type) < floor)
                        break;
                    if (giver.TransferSupplies(h, type, true, 5) > 0) gave = true;
                }
            }
        };
        // The HQ groups and their storage, read once: the gifts move stocks
        // only, and no group goes before step 9.
        struct THQGiver {
            int32_t Faction, Group;
            std::array<int32_t, 3> Storage;
        };
        std::vector<THQGiver> givers;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                const TGroup* g = f->GetGroup(gi);
                if (!phaseNeeds.hasHQUnits(*g)) continue;
                const std::array<int32_t, 3> storage{g->GetHQStorage(0), g->GetHQStorage(1),
                                                     g->GetHQStorage(2)};
                if (storage[0] > 0 || storage[1] > 0 || storage[2] > 0)
                    givers.push_back({fi, g->UID, storage});
            }
        }
        for (const int32_t floor : {26, 51}) {
            for (int32_t type = 0; type < 3; ++type)
                for (const THQGiver& giver : givers) {
                    if (giver.Storage[static_cast<size_t>(type)] <= 0) continue;
                    TFaction* f = factions.Get(giver.Faction);
                    TGroup* g = f ? f->GetGroupByUID(giver.Group) : nullptr;
                    if (!g) continue;
                    std::vector<TGroup*> takers;
                    const TRegionCmn* here = table.Get(g->StartSubSpace);
                    if (floor == 26 && here) {
                        for (int32_t hi = 0; hi < here->Groups.Count(); ++hi) {
                            TGroup* h = here->Groups.Get(hi);
                            if (!h || h == g || !h->HasFreeStorage(type)) continue;
                            if (h->IsBesieged() && g->InStructure != 1) continue;
                            const TFaction* hf = h->GetFaction();
                            if (!hf || !phaseNeeds.supplyRight(*f, *hf)) continue;
                            if (h->GetSupplyPercent(type) <= 75) takers.push_back(h);
                        }
                    } else if (floor == 51) {
                        std::vector<TGroup*> around;
                        table.GetGroupsAround(around, g->StartSubSpace, true, -1, 1, f, 1);
                        for (TGroup* h : around) {
                            if (h == g || h->IsNaval() || !h->HasFreeStorage(type)) continue;
                            if (h->StartSubSpace == g->StartSubSpace) continue;
                            if (h->GetSupplyPercent(type) > 75) continue;
                            const TRegion* at = f->Regions.Find(h->StartSubSpace);
                            if (!at || at->GetAlliedControl() < s.supMinCtrlForMoving) continue;
                            if (h->IsBesieged() && (g->GetKind() == 0 || at->HarborOperating == 0))
                                continue;
                            takers.push_back(h);
                        }
                    }
                    if (!takers.empty()) hqGifts(*g, type, floor, takers);
                }
        }
        // 8. Share, settle the units again, forage and pillage, share.
        step = 60;
        phaseNeeds.shareInGroups(factions);
        eachUnit(factions, [&](TUnit& u) { checkUnitSupplyState(u, &phaseNeeds); });
        eachUnit(factions, [&](TUnit& u) { checkUnitPillage(u, &phaseNeeds); });
        phaseNeeds.shareInGroups(factions);
        // 9-10. The unsupplied lose hits; groups hear how they fared.
        step = 70;
        unsuppliedLoseHits(factions, table, true);
        ProcessMessages();
        HostLog({"Ending CheckAdvResupplyUnits"}, false, 0);
        return true;
    });
}

namespace {

// Region "Forage" marks a pillaged region until it recovers.
void markPillaged(THost& host, TRegionCmn& rc, int32_t region) {
    rc.SetForage(1);
    if (Settings().FullDebug)
        host.HostLog({"Region", HostRegionName(region), "is pillaged"}, false, 0);
}

}  // namespace

void THost::checkUnitPillage(TUnit& u, TPhaseSupplyNeeds* needs) {
    TGroup* g = u.GetGroup();
    TFaction* f = u.GetFaction();
    if (!g || !f || !Game->RegionCmns) return;
    const auto [plain, fullPillage] =
        needs ? needs->pillageOf(u)
              : std::make_pair(u.HasAttribute("*pillage*"), u.HasAttribute("*fullpillage*"));
    bool pillaging = fullPillage || plain;
    // A supplied unit that does not pillage has nothing to do here.
    if (u.IsSupplied() && !pillaging) return;
    const int32_t region = g->StartSubSpace;
    TRegionCmn* rc = Game->RegionCmns->Get(region);
    if (!rc || !RegionDefs().IsLand(region)) return;
    const TRegion* record = f->Regions.Find(region);
    const int32_t level = record ? std::max(0, record->GetSupplyLevel()) : 0;
    const int32_t modifier = f->FM_GetFacModValue(247, -1);
    if (!u.IsSupplied()) {
        if (level > 0 && Dice(100) <= std::min(90, SaturatingAdd(modifier, 10 * level))) {
            u.Supplied = 1;
            u.Foraging = 1;
        }
        pillaging = true;
    }
    if (!pillaging || rc->Forage == 1) return;
    const TFaction* owner = Game->RegionCmns->GetOwner(region);
    if (!owner || !owner->IsHostile(f)) return;
    if (!fullPillage) {
        int64_t resistance = level;
        if (Game->LoyaltyRule && record) resistance += std::max(0, record->GetLoyalty()) / 10;
        const int64_t drive = int64_t{g->GetPillageMultiplier()} - modifier;
        if (drive / (resistance + 4) < Dice(100)) return;
    }
    markPillaged(*this, *rc, region);
}

bool THost::checkUnitOwnSupply(TUnit& u) {
    if (u.IsSupplied()) return true;
    if (u.GetSupExcess(0, true) < 0) return false;
    u.Supplied = 1;
    u.ConsumeSupplies(0);
    return true;
}

bool THost::CheckUnitsSupply() {
    const TSettings& s = Settings();
    if (s.rulSupply != 1 || !Game->RegionCmns) return true;
    int32_t step = 0;
    return Guarded("THost.CheckUnitsSupply", step, false, [&]() {
        HostLog({"Starting CheckUnitsSupply"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        TFactions& factions = *Game->Factions;
        // 1. Units pay from what they carry.
        step = 10;
        payFromOwnSupplies(
            factions, [&](TUnit& u) { checkUnitOwnSupply(u); },
            [&]() { shareSupplyInGroups(factions); });
        // Points drawn from S's structures and land go to the units of `at`
        // one by one: 5 supply (and 2 ammunition where a structure fills
        // it) from structures; from the land 5 supply to a unit that may
        // forage there.
        auto resupplyFrom = [&](TFaction& f, TRegion& source, TRegion& at, bool landAmmoOnly,
                                bool skipBesiegedInside) {
            const TRegionCmn* atCmn = at.GetCommon();
            const bool besiegedAt = atCmn && atCmn->SiegeFlag;
            const bool pillaged = atCmn && atCmn->Forage != 0;
            const bool ammo = source.HasFillAmmoStructure();
            bool gave = true;
            for (int32_t pass = 0; pass < ResupplyPasses && gave && source.GetAvailableSupply() > 0;
                 ++pass) {
                gave = false;
                TRandomBag bag;
                for (int32_t gi = 0; gi < at.Groups.Count(); ++gi) {
                    TGroup* g = at.Groups.Get(gi);
                    if (!g || g->FactionUID != f.GetUID()) continue;
                    if (skipBesiegedInside && besiegedAt && g->InStructure == 1) continue;
                    for (int32_t u = 0; u < g->Count(); ++u)
                        if (g->Get(u)->NeedsSupplies()) bag.Add(g->Get(u)->UID, 1, false);
                }
                while (bag.Count() > 0 && source.GetAvailableSupply() >= 1) {
                    TUnit* u = f.GetUnitByUID(bag.Draw(true, true));
                    if (!u || !u->NeedsSupplies()) continue;
                    const bool fromStructures = source.ConsumeSupply(1);
                    gave = true;
                    if (fromStructures) {
                        u->AddSupplies(0, 5);
                        if (ammo && !(landAmmoOnly && u->GetModelType() != 0)) u->AddSupplies(1, 2);
                    } else if (!u->GetGroup()->IsBesieged() && !pillaged) {
                        u->Foraging = 1;
                        u->AddSupplies(0, 5);
                    }
                    checkUnitOwnSupply(*u);
                }
            }
        };
        // 2. Each region record: a gift from the region's owner where the
        // faction has none, then its own points.
        step = 20;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            for (int32_t i = 0; i < f->Regions.Count(); ++i) {
                TRegion* record = f->Regions.Get(i);
                if (record->GetAvailableSupply() < 1 && record->Groups.Count() > 0) {
                    TFaction* owner = table.GetOwner(record->UID);
                    if (owner && owner != f && owner->HasSupplyRightWith(f)) {
                        TRegion* theirs = owner->Regions.Fetch(record->UID, true);
                        const int32_t held = std::max(0, theirs->GetCachedStrucSupply());
                        const int32_t gift = f->GetUID() < owner->GetUID() ? held / 2 : held;
                        if (gift > 0) {
                            theirs->ConsumeSupply(gift);
                            record->ConsumeSupply(-gift);
                            if (s.FullDebug)
                                HostLog({"Supply phase", owner->GetName(), "gifting", gift, "to",
                                         f->GetName(), "in region", HostRegionName(record->UID)},
                                        false, 0);
                        }
                    }
                }
                if (record->Groups.Count() > 0) resupplyFrom(*f, *record, *record, false, false);
            }
        }
        // 3. Neighbouring records short of supply draw from S.
        step = 30;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            for (int32_t i = 0; i < f->Regions.Count(); ++i) {
                TRegion* record = f->Regions.Get(i);
                if (record->GetAvailableSupply() <= 0) continue;
                record->FillAdjacentRegions(false);
                record->SortListLinks(6);
                for (TRegion* next : record->AdjacentRegions) {
                    if (!next || next->Groups.Count() == 0) continue;
                    if (next->GetAlliedControl() < s.supMinCtrlForMoving) continue;
                    if (next->GetAvailableSupply() >= 1) continue;
                    resupplyFrom(*f, *record, *next, true, true);
                    if (record->GetAvailableSupply() <= 0) break;
                }
            }
        }
        // 4. Share; the unsupplied live off the land; share again.
        step = 40;
        shareSupplyInGroups(factions);
        eachUnit(factions, [&](TUnit& u) {
            if (!checkUnitOwnSupply(u)) u.Foraging = 1;
        });
        shareSupplyInGroups(factions);
        // 5. The unsupplied lose hits; groups hear how they fared.
        step = 50;
        unsuppliedLoseHits(factions, table, false);
        // 6. Pillaged regions recover in a growth turn of fair weather.
        step = 60;
        recoverPillagedRegions(*this, *Game, true);
        // 7. Foragers and pillagers strip disloyal land. The roll's
        // threshold divides by the record's supply level: a record with
        // none left has nothing to protect it, and is pillaged.
        step = 70;
        if (Game->LoyaltyRule)
            for (int32_t fi = 0; fi < factions.Count(); ++fi) {
                TFaction* f = factions.Get(fi);
                for (int32_t i = 0; i < f->Regions.Count(); ++i) {
                    TRegion* record = f->Regions.Get(i);
                    TRegionCmn* rc = table.Get(record->UID);
                    if (!rc || !RegionDefs().IsLand(record->UID) || record->GetLoyalty() >= 75)
                        continue;
                    const int32_t level = record->GetSupplyLevel();
                    for (int32_t gi = 0; gi < record->Groups.Count() && rc->Forage == 0; ++gi) {
                        TGroup* g = record->Groups.Get(gi);
                        if (!g || g->FactionUID != f->GetUID()) continue;
                        for (int32_t u = 0; u < g->Count() && rc->Forage == 0; ++u) {
                            TUnit* unit = g->Get(u);
                            if (!unit->Foraging && !unit->IsPillager()) continue;
                            if (level <= 0 ||
                                Dice(100) <= static_cast<double>(g->GetPillageMultiplier()) / level)
                                markPillaged(*this, *rc, record->UID);
                        }
                    }
                }
            }
        ProcessMessages();
        HostLog({"Ending CheckUnitsSupply"}, false, 0);
        return true;
    });
}
