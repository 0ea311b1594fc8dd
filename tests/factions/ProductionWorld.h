// The small world of the production-site tests: the region tests' world
// under the advanced economy, with the demo merchandises and one major
// faction holding every region, peopled and developed enough to build.
#pragma once

#include "gamedb/UMerchandise.h"
#include "world/RegionWorld.h"

namespace productiontest {

class ProductionWorld : public regiontest::RegionWorld {
protected:
    ProductionWorld() {
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(regiontest::module("GameData/Merchandises"));
        Settings().rulEconomyMode = 2;
        table().Build(RegionCount);
        f = addFaction("KSH");
        for (int32_t r = 0; r < RegionCount; ++r) {
            common(r).Development = 50;
            common(r).PopPeasants = 100;
            common(r).PopWorkers = 100;
            common(r).Owner = f;
            f->GetOwnedRgns().Add(r);
            f->Regions.Fetch(r, true)->SetControl(100);
        }
    }
    ~ProductionWorld() override { GameDB().Merchandises.reset(); }
    // Every merchandise at the amount, inflation at none.
    void stock(int32_t amount) {
        for (int32_t m = 0; m < GameDB().Merchandises->Count(); ++m) f->SetResource(m, amount);
        f->SetInflation(0);
    }
    TFaction* f = nullptr;
};

}  // namespace productiontest
