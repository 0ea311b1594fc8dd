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
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "world/URegionCommon.h"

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

// The same map held by Keshan on the whole land road 0 - 4, its computer
// player at level 2, with the demo's structures; its stacks are made of
// the demo's Keshan units (lancer hosts of command cost 2, steppe wardens
// for lone leaders, one nation).
class AIKeshanRoad : public AIMoveWorld {
protected:
    AIKeshanRoad() {
        CreateStrucDefs(forcestest::demo("GameData/Structures"));
        keshan()->SetAILevel(2);
        for (int32_t r = 0; r <= 4; ++r) {
            game().RegionCmns->Get(r)->Owner = keshan();
            keshan()->Regions.Fetch(r, true)->Control = 100;
        }
        Models().Get(scout)->NationTag = UnitDefs().Get(15)->NationTag;
    }
    // Gives the hand-made units of the group the demo's Keshan definitions.
    void keshanize(TGroup& g) {
        for (int32_t i = 0; i < g.Count(); ++i)
            g.Get(i)->UnitType = g.Get(i)->IsLoneLeader() ? 16 : 15;
        g.Update(3);
    }
    // A Keshan stack of n lancer hosts in the region.
    TGroup* foot(int32_t region, int32_t units = 1, const std::string& name = "Foot") {
        TGroup* g = AIMoveWorld::foot(region, units, name);
        keshanize(*g);
        return g;
    }
};

}  // namespace aitest
