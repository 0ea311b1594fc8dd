// Damage to a group: supply and cohesion standing in for hits, the hits of
// a request spread over its units (past their protection under fire), the
// purge of destroyed elements and the fate of leaders left without troops.
#include <algorithm>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"

void InitDamageInfo(TDamageRequest& request) {
    request = TDamageRequest{};
}

namespace {

// A unit drawn by its hits (at most 255 a unit) among those the filter
// accepts; none when no unit weighs anything.
template <class Accept>
TUnit* pickUnit(TGroup& g, Accept accept) {
    TRandomPntBag bag;
    for (int32_t i = 0; i < g.Count(); ++i) {
        TUnit* u = g.Get(i);
        if (u && accept(*u)) bag.Add(u, std::min(255, u->GetTotalHits(false)), false);
    }
    return bag.Count() > 0 ? bag.DrawAs<TUnit>(false, false) : nullptr;
}

bool onlyLoneLeaders(const TGroup& g) {
    for (int32_t i = 0; i < g.Count(); ++i)
        if (!g.Get(i)->IsLoneLeader()) return false;
    return true;
}

// The share (percent) of the hits that get through the unit's protection:
// each point keeps "cbtProtCoef" %, each step below 1 adds the rest.
double protectionShare(TUnit& u) {
    const int32_t coef = Settings().cbtProtCoef;
    const int32_t p = u.GetAverageProtection();
    double f = 100;
    if (p >= 1)
        for (int32_t i = 0; i < p && f > 0; ++i) f = f * coef / 100;
    else
        for (int32_t i = p; i < 1; ++i) f = f * (200 - coef) / 100;
    return f;
}

}  // namespace

bool TGroup::MakeDamage(TDamageRequest& request) {
    const TSettings& s = Settings();
    TFaction* faction = GetFaction();
    const int32_t perPick = std::max(1, request.HitsPerPick);

    // Supply units pay for hits, 5 supply each.
    if (request.SupplyAbsorbs) {
        request.Hits = RoundHalfEven((100.0 + GetHarshWeatherBonus()) * request.Hits / 100);
        for (int32_t n = request.Hits; n > 0 && request.Hits > 0; --n) {
            TRandomPntBag bag;
            for (int32_t i = 0; i < Count(); ++i) {
                TUnit* u = Get(i);
                if (u->GetSubType() != 5 || u->IsLoneLeader()) continue;
                bag.Add(u, u->GetSupExcess(0, false), false);
            }
            TUnit* u = bag.Count() > 0 ? bag.DrawAs<TUnit>(false, false) : nullptr;
            if (!u) break;
            if (u->GetSupExcess(0, false) >= 5) {
                u->TakeSupplies(0, 5);
                --request.Hits;
            }
        }
    }

    bool emptied = false;
    int32_t inflicted = 0;
    if (request.Hits > 0) {
        if (faction) {
            if (request.FireDamage)
                faction->LossCause = 1;
            else if (request.SupplyAbsorbs)
                faction->LossCause = 0;
        }
        const bool riverMove = HasSpecOrder(soRiver);
        const bool protect = request.FireDamage && !riverMove;
        if (protect) CalcBattleAbilities(-1);
        // A unit's protection share, reckoned once per call (by unit UID:
        // units may go while the hits land).
        std::vector<std::pair<int32_t, double>> shares;
        const auto shareOf = [&](TUnit& u) {
            for (const auto& [uid, share] : shares)
                if (uid == u.UID) return share;
            shares.emplace_back(u.UID, protectionShare(u));
            return shares.back().second;
        };
        while (inflicted < request.Hits) {
            if (Count() == 0 || (request.StopAtLeaders && onlyLoneLeaders(*this))) {
                emptied = true;
                break;
            }
            const int32_t portion = std::min(perPick, request.Hits - inflicted);
            TUnit* unit = nullptr;
            if (request.FireDamage) {
                unit = pickUnit(*this,
                                [](TUnit& u) { return u.GetSubType() == 6 && !u.IsLoneLeader(); });
                if (!unit && !riverMove)
                    unit = pickUnit(
                        *this, [](TUnit& u) { return u.GetSubType() == 4 && !u.IsLoneLeader(); });
            }
            if (!unit)
                unit =
                    pickUnit(*this, [](TUnit& u) { return u.IsCombatUnit() && !u.IsLoneLeader(); });
            if (!unit)
                unit = pickUnit(*this, [&](TUnit& u) {
                    return u.IsSupportUnit() && !(request.StopAtLeaders && u.IsLoneLeader());
                });
            if (!unit) {
                // Nothing left that can take a hit (cadre units weigh 0):
                // the rest stays in Hits.
                if (!request.StopAtLeaders)
                    AddToLog({"TGroup.MakeDamage", "No unit picked, erroneous logic"}, lsError,
                             loNone, MainChannel);
                break;
            }
            inflicted += portion;
            const double share = protect ? shareOf(*unit) : 100.0;
            int32_t n = RandomRound(portion * share / 100);
            if (s.rulCohesion && request.SupplyAbsorbs && n > 0 && Dice(100) <= 50) {
                std::vector<TSubUnit*> able;
                for (int32_t i = 0; i < unit->Count(); ++i)
                    if (TSubUnit* e = unit->Get(i); e && !e->IsLeader() && e->Cohesion >= 5)
                        able.push_back(e);
                if (!able.empty()) {
                    TSubUnit* e =
                        able[static_cast<size_t>(RandomInt(static_cast<int32_t>(able.size())))];
                    e->SetCohesion(e->Cohesion - 5);
                    --n;
                }
            }
            if (n <= 0) continue;
            const int32_t before = unit->GetTotalHits(false);
            TUnitHits hits;
            hits.Hits = n;
            // Nothing below reads what a group update recomputes, and the
            // group is updated once its hits are dealt; under fire the
            // protection read for each new unit keeps the group's update
            // after every hit.
            hits.GroupUpdateLater = !protect;
            int32_t result = unit->ApplyHits(hits);
            const int32_t after = unit->GetGroup() == this ? unit->GetTotalHits(false) : 0;
            request.HitsDone += std::max(0, before - after);
            if (result == 2) result = unit->HandleLoneLeaders();
            if (result == 1 && unit->GetGroup() == this) {
                if (faction) faction->RecordDeadLeader(*unit);
                DeleteUnit(unit, false);
                CalcLeader();
            }
            if (Count() == 0) {
                emptied = true;
                break;
            }
        }
    }
    request.Hits = std::max(0, request.Hits - inflicted);
    if (faction) faction->LossCause = 6;
    if (Count() == 0) return true;
    BuildSubUnitList();
    Update(4);
    return emptied;
}
