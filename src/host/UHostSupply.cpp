// The supply phases that keep the regions' stocks: the simple rule's
// cached supply values, the advanced rule's production, and the decay of
// stocks held beyond what a region can keep.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

// Multiplies the loss of a region's stock; at 1 the loss is exactly the decay percentage.
constexpr int32_t SupplyTurnsInRow = 1;

// Production and decay share this test, so they fall on the same turns. The frequency is checked
// for being positive before FrequencyIsRight is called, so zero or less means no supply turn at
// all.
bool advancedSupplyTurn(const THost& host) {
    const TSettings& s = Settings();
    return s.rulSupply >= 2 && s.rulSupplyFrequency > 0 &&
           host.FrequencyIsRight(s.rulSupplyFrequency);
}

}  // namespace

// Runs only when the rule is exactly 1, so it never shares a turn with the advanced phases, which
// need 2 or more. It expects Game and its factions to be set.
bool THost::RenewSimpleSupply() {
    if (Settings().rulSupply != 1) return true;
    int32_t step = 0;
    return Guarded("THost.RenewSimpleSupply", step, false, [&]() {
        HostLog({"Starting RenewSimpleSupply"}, false, 0);
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            for (int32_t i = 0; i < f->Regions.Count(); ++i) {
                TRegion* record = f->Regions.Get(i);
                // The structural value is stored before GetSupplyLevel runs; keep this order
                // unless that method is known not to read the cache.
                record->StrucSupplyCache = record->GetStrucSupply(true);
                record->SupplyLevelCache = record->GetSupplyLevel();
            }
        }
        ProcessMessages();
        HostLog({"Ending RenewSimpleSupply"}, false, 0);
        return true;
    });
}

bool THost::CheckSupplyProduction() {
    const TSettings& s = Settings();
    // The air war test setting blocks production only together with full debug; either one alone
    // changes nothing.
    if (!advancedSupplyTurn(*this) || (s.sysTestAirWar && s.FullDebug) || !Game->RegionCmns)
        return true;
    int32_t step = 0;
    return Guarded("THost.CheckSupplyProduction", step, false, [&]() {
        HostLog({"Starting CheckSupplyProduction"}, false, 0);
        Game->RegionCmns->AddSupplyProduction();
        ProcessMessages();
        HostLog({"Ending CheckSupplyProduction"}, false, 0);
        return true;
    });
}

// For each region the groups lose supply first, then the region's own stock, both at the
// percentage worked out for the faction concerned.
bool THost::CheckSupplyDecay() {
    if (!Settings().rulSupplyDecay || !advancedSupplyTurn(*this) || !Game->RegionCmns) return true;
    int32_t step = 0;
    return Guarded("THost.CheckSupplyDecay", step, false, [&]() {
        HostLog({"Starting CheckSupplyDecay"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t r = 0; r < table.Count(); ++r) {
            TRegionCmn* rc = table.Get(r);
            if (!rc) continue;
            step = 10;
            // One decay value per faction and region, for every group there.
            std::vector<std::pair<const TFaction*, int32_t>> decays;
            // The first request for a faction computes its value and later ones reuse it, zero
            // included. Three groups of one faction and one of another cost two GetSupplyDecay
            // calls. Reuse also keeps the percentage fixed for the region, so decay already
            // applied to one group cannot change it for the next.
            auto decayOf = [&](const TFaction* f) {
                for (const auto& [faction, value] : decays)
                    if (faction == f) return value;
                const int32_t value = table.GetSupplyDecay(r, 0, f);
                decays.emplace_back(f, value);
                return value;
            };
            for (int32_t gi = 0; gi < rc->Groups.Count(); ++gi) {
                TGroup* g = rc->Groups.Get(gi);
                const TFaction* f = g ? g->GetFaction() : nullptr;
                if (!f) continue;
                const int32_t decay = decayOf(f);
                if (decay != 0) g->ApplySupplyDecay(decay, 0);
            }
            step = 20;
            // The owner's value comes from the same list, or is computed now if the owner has no
            // group in the region.
            if (const TFaction* owner = table.GetStrucOwner(r)) {
                // A stock of 250 with a decay of 10 loses 25 and keeps 225. The product is taken
                // in reals, so a large stock cannot overflow it, and the floor at zero below
                // covers a decay above 100.
                const double lost = static_cast<double>(rc->SupplyStock) * decayOf(owner) / 100.0 *
                                    SupplyTurnsInRow;
                rc->SetSupplyStock(std::max(0, rc->SupplyStock - RoundHalfEven(lost)));
            }
        }
        ProcessMessages();
        HostLog({"Ending CheckSupplyDecay"}, false, 0);
        return true;
    });
}
