// Production sites that rest: once a material good is stocked beyond need,
// the computer player idles some of the sites that make it, so that their
// inputs and workers serve elsewhere.
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "world/URegion.h"
#include "world/UStructures.h"

namespace {

// Each tenth of the economic base held beyond the first raises the chance
// that a site rests by this many percent.
constexpr int32_t IdleChancePerTenth = 5;

}  // namespace

void TFaction::IdleOverstockedProducers() {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    if (!mercs) return;
    const int32_t tenth = std::max(1, GetEconomicScale() / 10);
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        TRegion* r = Regions.Get(i);
        for (int32_t k = 0; r && k < r->Structures.Count(); ++k) {
            TStructure* s = r->Structures.Get(k);
            const TStrucDef* def = s ? s->GetDefinition() : nullptr;
            if (!def || def->SubKind < 1 || def->SubKind > 3) continue;
            if (s->IsNotStarted() || s->IsUnderConstruction() || !s->IsActive()) continue;
            const TDoubleList& outputs = s->GetOutputs(true);
            int32_t main = -1, largest = 0;
            for (int32_t o = 0; o < outputs.Count(); ++o)
                if (outputs.Values.Items(o) > largest) {
                    largest = outputs.Values.Items(o);
                    main = outputs.Keys.Items(o);
                }
            const TMerchandise* good = main >= 0 ? mercs->At(main) : nullptr;
            if (!good || good->Immaterial) continue;
            const int32_t extraTenths = GetResource(main) / tenth - 1;
            if (extraTenths <= 0) continue;
            if (Dice(100) < IdleChancePerTenth * extraTenths) s->SetActive(false);
        }
    }
}
