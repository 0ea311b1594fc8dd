// One faction absorbing another, wholly or within one area: assets,
// troops, replacements, legitimately owned regions, structures and the
// regional variables pass in the caller's proportions; the absorbed
// faction's treaties end.
#include <algorithm>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

int32_t percentOf(int32_t percent, int32_t value) {
    return RoundHalfEven(static_cast<double>(percent) * value / 100.0);
}

}  // namespace

void TRegionCmns::AbsorbFaction(TFaction* taker, TFaction* absorbed, int32_t percMatAssets,
                                int32_t percImmatAssets, int32_t percLoy, int32_t percMC,
                                int32_t percColPen, int32_t percLand, int32_t percNav,
                                int32_t areaUID) {
    // A faction never absorbs itself.
    if (!taker || !absorbed || taker == absorbed) return;
    std::string step;
    int32_t item = -1;
    try {
        const TArea* area = areaUID >= 0 ? Areas().At(areaUID) : nullptr;
        if (areaUID >= 0 && !area) {
            AddToLog({"TRegionCmns.AbsorbFaction", "Unknown area", areaUID}, lsError, loPadFirst,
                     MainChannel);
            return;
        }
        auto inArea = [&](int32_t r) { return !area || area->IndexOf(r) >= 0; };
        TFactions* factions = GetFactions();
        step = taker->GetName() + ">" + absorbed->GetName() + " transferts assets";
        const TRegion* capital = absorbed->GetCapital(false, false);
        if (!capital) capital = taker->GetCapital(false, false);
        const int32_t m = capital ? capital->UID : -1;
        if (factions)
            for (int32_t i = 0; i < factions->Count(); ++i) {
                TGameEvents& events = factions->Get(i)->Events;
                if (absorbed->GetKind() == 3)
                    events.MakeTextEvent("strAbsorbTribal", m, 7, taker->GetAdjectiveM(),
                                         absorbed->GetName(), taker->GetName(), "");
                else if (!area)
                    events.MakeTextEvent("strAbsorbNonTribal", m, 4, absorbed->GetName(),
                                         taker->GetName(), "", "");
                else
                    events.MakeTextEvent("strAbsorbNonTribalArea", m, 4, area->Name,
                                         absorbed->GetName(), taker->GetName(), "");
            }
        int64_t material = 0, money = 0, points = 0, manpower = 0;
        if (const TMerchandises* mercs = GameDB().Merchandises.get()) {
            const TDoubleList stock = absorbed->ResourceStock;
            for (int32_t i = 0; i < stock.Count(); ++i) {
                item = i;
                const int32_t j = stock.Keys.Items(i), s = stock.Values.Items(i);
                const TMerchandise* def = mercs->At(j);
                if (!def || s <= 0) continue;
                auto has = [&](const char* a) { return def->HasAttribute(a); };
                if (has("*InflationAsset*") || has("*MoraleAsset*") || has("*FEAsset*") ||
                    has("*DayAsset*"))
                    continue;
                int32_t moved = 0;
                if (has("*ConscriptAsset*") || has("*OfficerAsset*")) {
                    moved = percentOf(percLand, s);
                    manpower += moved;
                } else if (has("*VPAsset*") || has("*EPAsset*")) {
                    moved = percentOf(percLoy, s);
                    points += moved;
                } else if (def->Immaterial) {
                    moved = percentOf(percImmatAssets, s);
                    if (has("*MoneyAsset*") || has("*CapitalAsset*")) money += moved;
                } else {
                    moved = percentOf(percMatAssets, s);
                    material += moved;
                }
                if (moved <= 0) continue;
                taker->ChangeResource(j, moved);
                absorbed->ChangeResource(j, -moved);
            }
        }
        if (material + money + points + manpower > 0)
            taker->Events.MakeTextEvent("strAbsorbAssetsGain", m, 4, std::to_string(material),
                                        std::to_string(money), std::to_string(points),
                                        std::to_string(manpower));
        step = taker->GetName() + ">" + absorbed->GetName() + " transferts troops";
        int64_t landCount = 0, otherCount = 0;
        std::vector<std::pair<int32_t, int32_t>> insideGroups;  // region, new group UID
        for (int32_t i = absorbed->GroupCount() - 1; i >= 0; --i) {
            item = i;
            if (i >= absorbed->GroupCount()) continue;
            TGroup* g = absorbed->GetGroup(i);
            const int32_t r = g->StartSubSpace;
            if (!inArea(r)) continue;
            const int32_t kind = g->GetKind();
            const bool moves = kind == 0   ? Dice(100) <= percLand
                               : kind == 2 ? Dice(100) <= percNav
                                           : true;
            if (!moves) {
                absorbed->KillGroup(g, false);
                continue;
            }
            int32_t elements = 0;
            for (int32_t u = 0; u < g->Count(); ++u) elements += g->Get(u)->Count();
            const bool inside = g->InStructure != 0;
            TGroup* made = taker->CreateGroup(r, -2, "_genName");
            if (!made) continue;
            made->AddGroup(g, true, true);
            made->UpdateName();
            (kind == 0 ? landCount : otherCount) += elements;
            if (inside) insideGroups.emplace_back(r, made->UID);
        }
        for (int32_t n = 0;; ++n) {
            item = n;
            std::string family;
            int32_t cls = 0, value = 0;
            if (!absorbed->GetNthRempl(n, true, family, cls, value)) break;
            if (value <= 0) continue;
            const int32_t moved = percentOf(percLand, value);
            if (moved <= 0) continue;
            taker->ChangeRemplNumber(family, cls, true, moved);
            absorbed->ChangeRemplNumber(family, cls, true, -moved);
            landCount += moved;
        }
        if (landCount + otherCount > 0)
            taker->Events.MakeTextEvent("strAbsorbUnitsGain", m, 4, std::to_string(otherCount),
                                        absorbed->GetName(), std::to_string(landCount), "");
        step = taker->GetName() + ">" + absorbed->GetName() + " transferts regions";
        if (Settings().rulDiplomacyMode == 2) {
            int32_t count = 0;
            for (int32_t r = Count() - 1; r >= 0; --r) {
                item = r;
                TRegionCmn* c = Get(r);
                if (!c || c->LegitOwner != absorbed || !inArea(r)) continue;
                const TRegion* rec = absorbed->Regions.Find(r);
                if (rec && (rec->Control > 0 || rec->GetLoyalty() > 0)) ++count;
                TransferRegion(taker, absorbed, true, false, r);
            }
            if (count > 0)
                taker->Events.MakeTextEvent("strAbsorbLegitOwned", m, 4, std::to_string(count), "",
                                            "", "");
        }
        step = taker->GetName() + ">" + absorbed->GetName() + " transferts regional variables";
        std::vector<int32_t> regions;
        for (int32_t i = 0; i < absorbed->Regions.Count(); ++i)
            regions.push_back(absorbed->Regions.Get(i)->UID);
        for (int32_t r : regions) {
            item = r;
            if (!inArea(r) || !Get(r)) continue;
            TTransferOptions o;
            o.FromFactionUID = absorbed->GetUID();
            TransfertStruc(taker, r, o);
            TRegion* from = absorbed->Regions.Find(r);
            TRegion* to = taker->Regions.Fetch(r, true);
            if (!from || !to) continue;
            to->SetControl(std::min(100, to->Control + percentOf(percMC, from->Control)));
            from->SetControl(percentOf(100 - percMC, from->Control));
            to->SetLoyalty(
                std::min(100, to->GetLoyalty() + percentOf(percLoy, from->GetLoyalty())));
            from->SetLoyalty(percentOf(100 - percLoy, from->GetLoyalty()));
            if (percColPen > 0) {
                to->SetColStatus(std::max(to->ColStatus, from->ColStatus));
                if (from->ColonialPen >= 101) {
                    to->SetColonialPen(101);
                    from->SetColonialPen(0);
                    from->SetColStatus(0);
                } else {
                    to->SetColonialPen(
                        std::min(100, to->ColonialPen + percentOf(percColPen, from->ColonialPen)));
                    from->SetColonialPen(percentOf(100 - percColPen, from->ColonialPen));
                    from->SetColStatus(std::min(0, from->ColStatus));
                }
            }
            Update(r, UpdOther);
        }
        for (const auto& [r, uid] : insideGroups) {
            TRegion* rec = taker->Regions.Find(r);
            TGroup* g = taker->GetGroupByUID(uid);
            if (rec && g && rec->GetCityScape()) g->SetInStructure(1);
        }
        step = absorbed->GetName() + " cancelling all treaties";
        TGameSim* game = Game ? Game : (factions ? factions->Owner : nullptr);
        if (Settings().rulDiplomacyMode == 2 && game && game->DiploObjects) {
            TDiploObjectList& list = *game->DiploObjects;
            for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
                item = i;
                const TDiploObject* o = list.Get(i);
                if (o &&
                    (o->SenderUID == absorbed->GetUID() || o->ReceiverUID == absorbed->GetUID()))
                    list.Delete(i);
            }
        }
    } catch (const std::exception& e) {
        AddToLog({"TRegionCmns.AbsorbFaction", "Exception caught:", e.what(), step, item}, lsError,
                 loPadFirst, MainChannel);
    }
}
