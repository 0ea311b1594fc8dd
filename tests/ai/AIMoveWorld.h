// The movement tests' linked map with a host and its computer player:
// Keshan (the faction asking) at war with Orvali, its foot soldiers on the
// land road 0 - 1 - 2 - 3 - 4 (plains 2 days, hills 1 and 3 4 days), its
// fleets on the sea 5 - 6 - 7.
#pragma once

#include <string>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "forces/MoveWorld.h"
#include "forces/UAIPathContext.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "host/UHost.h"

namespace aitest {

class AIMoveWorld : public forcestest::MoveWorld {
protected:
    AIMoveWorld() {
        // The sea terrains are water, the foot are line troops.
        for (int32_t t = 1; t <= 4; ++t) TerrainDefs().Get(t)->Kind = 1;
        Models().Get(quick)->IsSupport = false;
        host = &CreateHost(game());
        keshan()->AlterRelationshipWithFaction(faction(forcestest::Orvali), -50, false);
        faction(forcestest::Orvali)->AlterRelationshipWithFaction(keshan(), -50, false);
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    TFaction* keshan() { return faction(forcestest::Keshan); }
    // A Keshan group of n units of quick foot in the region.
    TGroup* foot(int32_t region, int32_t units = 1, const std::string& name = "Foot") {
        TGroup* g = group(forcestest::Keshan, region, name);
        for (int32_t i = 0; i < units; ++i) addUnit(g, quick);
        return g;
    }
    std::vector<std::string> aiText() const { return AILogTexts(log); }

    THost* host = nullptr;
};

}  // namespace aitest
