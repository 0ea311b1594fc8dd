// The pre-turn phase that spends each faction's replacement pools on its
// depleted units: candidates are drawn from a weighted bag, passive groups
// first and immobile ones last, and each drawn unit gets back missing
// elements while its faction's pool for their family pays for them.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

// Pass 1 looks at Posture alone, so a fixed group of Posture 2 qualifies there and again in pass
// 4. Fixed groups of Posture 0 or 1 wait for pass 4.
bool isCandidate(const TGroup& g, int32_t pass) {
    const bool immobile = g.IsFixed(true, 25);
    switch (pass) {
        case 1:
            return g.Posture == 2;
        case 2:
            return g.Posture == 1 && !immobile;
        case 3:
            return g.Posture == 0 && !immobile;
        default:
            return immobile;
    }
}

// Units of sub-type 1 and lone leaders are served wherever they stand.
bool onlyLightOrLeaders(TGroup& g) {
    // A group without units yields true, which has no effect here because the caller then finds no
    // unit to bag.
    for (int32_t u = 0; u < g.Count(); ++u) {
        TUnit* unit = g.Get(u);
        if (!unit->IsLoneLeader() && unit->GetSubType() != 1) return false;
    }
    return true;
}

}  // namespace

bool THost::CheckReplacements() {
    if (!Game->RegionCmns) return true;
    int32_t step = 0;
    return Guarded("THost.CheckReplacements", step, false, [&]() {
        HostLog({"Starting CheckReplacements"}, false, 0);
        const TSettings& s = Settings();
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            if (!f->HasRempls(true)) continue;
            int32_t received = 0;
            // The passes draw on the same pools, so what an earlier pass spends is gone for the
            // later ones. Each pass fills a bag of its own.
            for (int32_t pass = 1; pass <= 4; ++pass) {
                TRandomBag bag;
                for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
                    TGroup* g = f->GetGroup(gi);
                    if (!isCandidate(*g, pass)) continue;
                    // The depot rule binds only factions with AI level 0, and only once
                    // HardAttrition is at least 1.
                    const int32_t region = g->StartSubSpace;
                    if (f->GetAILevel() == 0 && s.HardAttrition >= 1 && !table.GetDepot(region))
                        continue;
                    // Stays null where the faction has no record for the region. That rules out
                    // naval groups, while others go on with a supply of 0.
                    TRegion* record = f->Regions.Find(region);
                    // With rulSupply above 1, a naval group must have Posture 2 as well as lie
                    // still in a region with an operating harbor.
                    if (g->IsNaval() && (g->IsMoving() || !record || record->HarborOperating == 0 ||
                                         (g->Posture != 2 && s.rulSupply > 1)))
                        continue;
                    if (!table.CanReplaceIn(region, f, g->GetKind()) && !onlyLightOrLeaders(*g))
                        continue;
                    const int32_t available = record ? record->GetAvailableSupply() : 0;
                    const int32_t rank = g->GetLeaderRank();
                    const TSubUnit* leader = rank > 0 ? g->GetLeader() : nullptr;
                    for (int32_t u = 0; u < g->Count(); ++u) {
                        TUnit* unit = g->Get(u);
                        if (!unit->IsSupplied() || !unit->NeedsReplacements()) continue;
                        // The larger of the two figures counts. Supply 120 gives 12, and detection
                        // 2 times hide value 3 gives 6, so the weight is 12.
                        double weight = std::max<double>(
                            RoundHalfEven(available / 10.0),
                            static_cast<double>(unit->GetDetectLand()) * unit->GetHideValue());
                        // Seniority is cut off at 100, so a senior leader's factor never falls
                        // below 1. Rank 2 with seniority 50 gives 150 / 100 = 1.5, rounded to 2,
                        // and a weight of 12 becomes 12 * 2 * 2 = 48.
                        if (leader)
                            weight *=
                                rank * RoundHalfEven((200 - std::min(100, leader->GetSeniority())) /
                                                     100.0);
                        // The floor of 1 keeps a unit with no supply and no detection drawable.
                        bag.Add(unit->UID, std::max(1.0, weight), false);
                    }
                }
                // Nothing else in the loop shrinks the bag, so it relies on the draw taking the
                // entry out. It also ends early once the faction has no replacements left.
                while (bag.Count() > 0 && f->HasRempls(true)) {
                    const int32_t uid = bag.Draw(true, true);
                    TUnit* unit = f->GetUnitByUID(uid);
                    if (!unit || !unit->GetGroup()) {
                        // A unit gone since it was bagged is passed over: failing
                        // here would stop the game at this turn for good.
                        HostLog({"THost.CheckReplacements", "Unable to find unit", uid}, false,
                                s.FullDebug ? 1 : 0);
                        continue;
                    }
                    const TUnitDef* def = unit->GetUnitDef();
                    const int32_t domain = def ? def->GetFirstModelDomain() : -1;
                    // The cap covers the whole unit for this draw, not each class. A modifier of 2
                    // allows 3 elements, 0 allows 1, and a unit without a definition gets at most
                    // 1.
                    const int32_t most = domain == 0   ? f->FM_GetFacModValue(195, -1) + 1
                                         : domain == 1 ? f->FM_GetFacModValue(197, -1) + 1
                                         : domain == 2 ? f->FM_GetFacModValue(196, -1) + 1
                                                       : 1;
                    int32_t given = 0;
                    // Higher class numbers are served first and use up the cap before lower ones.
                    for (int32_t cls = 199; cls >= 0 && given < most; --cls) {
                        const int32_t model = unit->GetMissingModel(cls);
                        const TModel* m = model >= 0 ? Models().Find(model) : nullptr;
                        if (!m) continue;
                        const std::string family = TFaction::RemplFamilyOf(*m);
                        // A negative usage counts as 0, so an element can never add to the pool.
                        const int32_t cost = std::max(0, m->RplUsage);
                        auto pool = [&] { return f->GetRemplNumber(family, cls, true); };
                        // The reserve of 6 in pass 4 is tested once per class, before the first
                        // element. A pool of 6 may then be spent below that mark, while a pool of
                        // 5 gives nothing.
                        if (pool() < cost || (pass == 4 && pool() < 6)) continue;
                        // Each element only while the pool pays for it: the pool
                        // floors at 0, so an element past it would come free.
                        while (given < most && pool() >= 1 && pool() >= cost) {
                            TSubUnit* e = unit->AddReplacement(cls);
                            // The pool is charged only after this test, so a refused element costs
                            // nothing. The loop then moves on to the next class.
                            if (!e) break;
                            ++given;
                            ++received;
                            f->ChangeRemplNumber(family, cls, true, -cost);
                            if (s.rulEconomyMode < 2)
                                f->Events.MakeRplReceivedEvent(unit->GetName(), e->GetName(),
                                                               unit->GetGroup()->StartSubSpace);
                            if (m->Kind == 2 && s.rulSupply > 1) {
                                e->SetHits(1);
                                e->SetCohesion(1);
                                unit->SetBuildFlag(true);
                            }
                        }
                    }
                    // The group is updated once per drawn unit, after all its elements are in
                    // place.
                    if (given > 0) unit->GetGroup()->Update(4);
                }
            }
            const int32_t capital = f->GetCapitalRegion();
            // The summary is tied to the capital's region, so a faction without a capital gets
            // none.
            if (received > 0 && capital >= 0)
                f->Events.MakeTextEvent("strTotalReplReceived", capital, 3,
                                        std::to_string(received), "", "", "");
        }
        ProcessMessages();
        HostLog({"Ending CheckReplacements"}, false, 0);
        return true;
    });
}
