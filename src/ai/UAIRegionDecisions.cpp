// The computer player's region decisions: how many may run at once (by the
// faction's size, reach and money), which decisions are tried (by their
// plays left), in which region (drawn by the regions' values, or by the
// decision's own scores of every region) and whether the chance succeeds.
//
// A decision's scores read the regions and the faction's levels, which the
// acts this phase records do not change: each decision is scored once per
// run and its bag of regions reused for every draw of it.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"

namespace {

// The chance modifiers by their place in the definition's list.
enum TModChance : size_t {
    // These values index AIModChance and count up from 0, so mcMoneyLevel reads element 0 and
    // mcFriendlyChunk element 31. Moving or inserting a name shifts which weight the later terms
    // read.
    mcMoneyLevel,
    mcWSULevel,
    mcConscriptLevel,
    mcGoodsLevel,
    mcMoraleLevel,
    mcEPChunk,
    mcVPChunk,
    mcIsStratRegion,
    mcIsObjRegion,
    mcCityLevel,
    mcCutOffCityLevel,
    mcCutOffCityValue,
    mcHarborLevel,
    mcCutOffHarborLevel,
    mcCutOffHarborValue,
    mcBesiegedOwn,
    mcNotBesiegedOwn,
    mcBesiegedOpp,
    mcNotBesiegedOpp,
    mcFortLevel,
    mcCutOffFortLevel,
    mcCutOffFortValue,
    mcLoyaltyChunk,
    mcControlChunk,
    mcNoAdjEnemy,
    mcAdjEnemy,
    mcPillaged,
    mcNotPillaged,
    mcHasEnemy,
    mcNoEnemy,
    mcEnemyChunk,
    mcFriendlyChunk,
};

// What the advanced scores read of one region.
struct TDecisionRegion {
    // A missing or blocked region keeps these defaults: Open stays false and the scoring loop
    // skips it.
    bool Open = false, Water = false, Strategic = false, Objective = false;
    bool BesiegedOwn = false, BesiegedOpp = false, Pillaged = false, HasGroups = false;
    int32_t City = 0, Harbor = 0, Fort = 0, Loyalty = 0, Control = 0, Enemy = 0, Allied = 0;
};

// The faction's levels the scores and the running cap read.
struct TDecisionLevels {
    int32_t Money = 0, Morale = 0, Conscripts = 0, WSU = 0, Goods = 0;
};

TDecisionLevels decisionLevels(const TFaction& faction) {
    const TAssetMercs& m = AssetMercs();
    // A negative merchandise id counts as level 0 instead of being looked up.
    const auto level = [&faction](int32_t merchandise) {
        return merchandise < 0 ? 0 : faction.GetResourceLevel(merchandise);
    };
    TDecisionLevels l;
    // Integer mean of the two levels with the fraction dropped: 4 and 3 give 3. The running cap's
    // money bonus reads this figure.
    l.Money = (level(m.CapitalAsset) + level(m.MoneyAsset)) / 2;
    l.Morale = level(m.MoraleAsset);
    l.Conscripts = level(m.ConscriptAsset);
    l.WSU = level(m.WSUAsset) + level(m.SteelAsset);
    l.Goods = level(m.MfgAsset);
    return l;
}

std::vector<TDecisionRegion> decisionRegions(TFaction& faction, const TRegionCmns& table) {
    std::vector<TDecisionRegion> out(static_cast<size_t>(RegionDefs().Count()));
    const int32_t fog = faction.GetAILevel() < 2 ? 1 : 0;
    for (int32_t r = 0; r < static_cast<int32_t>(out.size()); ++r) {
        const TRegionCmn* rc = table.Get(r);
        TDecisionRegion& d = out[static_cast<size_t>(r)];
        if (!rc || rc->BlockState != 0) continue;
        d.Open = true;
        d.Water = !mapfacts::IsLand(r);
        d.Strategic = rc->VP > 0;
        d.Objective = faction.Objectives.ContainsKey(r);
        d.City = table.GetCityLevel(r);
        d.Harbor = table.GetHarborLevel(r);
        d.Fort = table.GetFortLevel(r);
        const TRegion* record = faction.Regions.Find(r);
        // Needs a structure in the faction's own record of the region; without a record the region
        // counts as not besieged, with loyalty 0.
        d.BesiegedOwn =
            record && record->Structures.Count() > 0 && record->IsEnemyControlled(false, false);
        d.BesiegedOpp = table.IsEnemyStrucBesieged(faction, r);
        d.Loyalty = record ? record->GetLoyalty() : 0;
        d.Control = table.GetControl(r, &faction);
        d.Pillaged = rc->Forage == 1;
        d.HasGroups = rc->Groups.Count() > 0;
        // Strengths are asked only where groups stand. Elsewhere both stay 0 and decisionScore
        // skips the enemy terms altogether, so a region without groups does not earn mcNoEnemy.
        if (d.HasGroups) {
            d.Enemy = table.GetEnemyStrength(&faction, r, false, fog, -1);
            d.Allied = table.GetAlliedStrength(&faction, r, -1);
        }
    }
    return out;
}

// A level rule (city, harbour, fort): above the cut-off the level counts
// `perLevel` times, at or below it the cut-off value counts once.
int64_t levelRule(int32_t level, int32_t perLevel, int32_t cutOff, int32_t cutOffValue) {
    // With 5 per level, cut-off 2 and cut-off value -10, level 3 gives 15 and level 2 gives -10.
    // The product is formed in 64 bits.
    return level > cutOff ? static_cast<int64_t>(level) * perLevel : cutOffValue;
}

int64_t decisionScore(const TRgnDecisionDef& def, const TDecisionRegion& r, const TFaction& f,
                      const TDecisionLevels& l) {
    const auto& m = def.AIModChance;
    int64_t s = def.AIBaseChance;
    // The chunk terms multiply before they divide, and the integer division drops the fraction: EP
    // 25 with weight 3 adds 75 / 10 = 7.
    s += static_cast<int64_t>(f.GetEP()) * m[mcEPChunk] / 10;
    s += static_cast<int64_t>(f.GetVP()) * m[mcVPChunk] / 100;
    if (r.Strategic) s += m[mcIsStratRegion];
    if (r.Objective) s += m[mcIsObjRegion];
    s += levelRule(r.City, m[mcCityLevel], m[mcCutOffCityLevel], m[mcCutOffCityValue]);
    s += levelRule(r.Harbor, m[mcHarborLevel], m[mcCutOffHarborLevel], m[mcCutOffHarborValue]);
    s += levelRule(r.Fort, m[mcFortLevel], m[mcCutOffFortLevel], m[mcCutOffFortValue]);
    // One weight of the pair is added whatever the state, so the "not" weight shifts the score of
    // every region outside that state.
    s += r.BesiegedOwn ? m[mcBesiegedOwn] : m[mcNotBesiegedOwn];
    s += r.BesiegedOpp ? m[mcBesiegedOpp] : m[mcNotBesiegedOpp];
    s += static_cast<int64_t>(r.Loyalty) * m[mcLoyaltyChunk] / 10;
    s += static_cast<int64_t>(r.Control) * m[mcControlChunk] / 10;
    s += r.Pillaged ? m[mcPillaged] : m[mcNotPillaged];
    if (r.HasGroups) {
        s += r.Enemy > 0 ? m[mcHasEnemy] : m[mcNoEnemy];
        s += static_cast<int64_t>(m[mcEnemyChunk]) * r.Enemy / 100;
        s += static_cast<int64_t>(m[mcFriendlyChunk]) * r.Allied / 100;
    }
    // The faction's levels count only for a region that already scores above 0. They cannot lift a
    // rejected region, but negative weights can still drag an accepted one to 0 or below, which
    // keeps it out of the bag.
    if (s > 0)
        s += static_cast<int64_t>(m[mcMoneyLevel]) * l.Money +
             static_cast<int64_t>(m[mcWSULevel]) * l.WSU +
             static_cast<int64_t>(m[mcConscriptLevel]) * l.Conscripts +
             static_cast<int64_t>(m[mcGoodsLevel]) * l.Goods +
             static_cast<int64_t>(m[mcMoraleLevel]) * l.Morale;
    return s;
}

}  // namespace

bool TAIEngine::HandleRegionsDecisions(TFaction& faction) {
    if (faction.GetKind() == 3) return true;
    if (faction.GetKind() != 0 && !IsScheduledTurn(faction, 4, "HandleRegionsDecisions"))
        return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering HandleRegionsDecisions (_HRD_)"});
    int step = 0;
    bool ended = false;
    const bool done = Guarded("TAIEngine.HandleRegionsDecisions", step, false, [&] {
        const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
        TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (faction.RgnDecisionPlays.Count() == 0 || !defs || !table) return true;
        const TDecisionLevels levels = decisionLevels(faction);
        // Kind 0 with projection 2 and money level 5 gets 4 + 3 + 4 = 11; another kind with
        // projection 0 and money level 2 gets 2 + 0 - 2 = 0.
        int32_t base = faction.GetKind() == 0 ? 4 : 2;
        const int32_t projection = faction.Attributes.GetValueByCode(80);
        base += projection == 1 ? 2 : projection == 2 ? 3 : 0;
        static constexpr std::array<int32_t, 4> moneyBonus{0, 2, 4, 6};
        base += levels.Money >= 3 && levels.Money <= 6 ? moneyBonus[levels.Money - 3] : -2;
        // A base of 0 ends the phase here, since any count reaches 2 * 0.
        if (faction.RgnDecisionActs.Count() >= 2 * base) return true;
        ended = true;
        step = 10;
        const TSettings& s = Settings();
        // The loop below stops at twice this figure, and acts recorded before the run count too.
        // With multiplier 1 and base 6 that is 12 acts, but an iteration multiplier of 1 then
        // allows only 6 draws per run.
        const int32_t cap = s.rgdMaxNumMultiplier * base;
        // A multiplier below 1 would never end the passes: it counts as 1.
        const int64_t passes = static_cast<int64_t>(std::max(1, s.rgdMaxIterMultiplier)) * cap;

        const int32_t regionCount = RegionDefs().Count();
        std::vector<bool> owned(static_cast<size_t>(regionCount), false);
        for (int32_t r : faction.GetOwnedRgns())
            if (r >= 0 && r < regionCount) owned[static_cast<size_t>(r)] = true;
        const TColonialModule* colonies = GameSim->ColonialModule.get();
        TRandomBag regionBag;
        for (int32_t r = 0; r < regionCount; ++r) {
            const TRegionCmn* rc = table->Get(r);
            if (!rc || rc->BlockState != 0 || !mapfacts::IsLand(r)) continue;
            if (owned[static_cast<size_t>(r)]) {
                // A region value of 40 weighs 40 / 8 + 2 = 7 when owned and 40 / 20 + 2 = 4 when
                // merely loyal. The added 2 keeps a region of value 0 in the draw.
                regionBag.Add(r, table->GetRegionValue(r) / 8 + 2, false);
            } else if (const TRegion* record = faction.Regions.Find(r);
                       record && record->GetLoyalty() >= 25) {
                regionBag.Add(r, table->GetRegionValue(r) / 20 + 2, false);
            }
            // The SOI weight needs neither ownership nor loyalty: a value of 3 gives 24 for a
            // colonial capital and 6 elsewhere. Without a colonial module no region counts as a
            // capital.
            if (s.rulColonialMode > 0) {
                const int32_t soi = faction.GetSOIValue(r);
                if (soi > 0)
                    regionBag.Add(r, (colonies && colonies->IsColonialCapital(r) ? 8 : 2) * soi,
                                  false);
            }
        }
        TRandomBag decisionBag;
        for (int32_t d = 0; d < defs->Count(); ++d) {
            const TRgnDecisionDef* def = defs->At(d);
            const int32_t plays = faction.GetRgnDecisionPlaysLeft(d, false);
            if (def && plays > 0)
                decisionBag.Add(d, static_cast<double>(plays) * def->AIRelativePickChance, false);
        }
        step = 20;
        std::vector<TDecisionRegion> regions;
        // Keyed by the definition's UID. A std::map keeps references to its elements valid when
        // others are inserted, so the bag the lambda returns survives later scorings.
        std::map<int32_t, TRandomBag> scoreBags;
        const auto scoreBag = [&](const TRgnDecisionDef& def) -> TRandomBag& {
            auto found = scoreBags.find(def.UID);
            if (found != scoreBags.end() && !RescoreRegionDecisions) return found->second;
            // Region facts are gathered when the first advanced decision is drawn, so a run of
            // simple ones does not pay for them.
            if (regions.empty() || RescoreRegionDecisions)
                regions = decisionRegions(faction, *table);
            TRandomBag& bag = scoreBags[def.UID];
            // With RescoreRegionDecisions set the entry may be an old one; uncleared, it would
            // still hold the scores of the previous draw.
            bag.Clear();
            for (int32_t r = 0; r < static_cast<int32_t>(regions.size()); ++r) {
                const TDecisionRegion& region = regions[static_cast<size_t>(r)];
                if (!region.Open || (def.AIMustBeSea == 1 && !region.Water)) continue;
                const int64_t score = decisionScore(def, region, faction, levels);
                if (score > 0) bag.Add(r, static_cast<double>(score), false);
            }
            return bag;
        };
        const int32_t turn = GameSim->Turn;
        // Each pass draws one decision and records at most one act. A draw without a region, a
        // refusal or a failed roll uses up its pass as well.
        for (int64_t pass = 1;; ++pass) {
            if (faction.RgnDecisionActs.Count() >= 2 * cap || decisionBag.Count() == 0) break;
            const int32_t d = decisionBag.Draw(false, false);
            const TRgnDecisionDef* def = defs->At(d);
            // The bag's weights date from before the loop, so the plays left are asked again
            // before the decision is used.
            if (def && faction.GetRgnDecisionPlaysLeft(d, false) > 0) {
                const bool advanced = def->AIImprovedCalc != 0;
                const char* mode = advanced ? "Advanced Mode" : "Simple Mode";
                int32_t region = NoValue, chance = 0;
                if (!advanced && regionBag.Count() > 0) {
                    region = regionBag.Draw(false, false);
                    // In simple mode the region's weight multiplies the base chance: weight 7 at
                    // base chance 10 gives 70 %, so a valuable region is both drawn more often and
                    // likelier to succeed.
                    chance = regionBag.CountOf(region) * def->AIBaseChance;
                } else if (advanced) {
                    TRandomBag& bag = scoreBag(*def);
                    if (bag.Count() > 0) {
                        region = bag.Draw(false, false);
                        // In advanced mode the score serves twice, as draw weight and as percent
                        // chance; the base chance is already in it.
                        chance = bag.CountOf(region);
                    }
                }
                if (region != NoValue) {
                    const int32_t code = faction.CanPlayRegionDecision(region, d, true, turn);
                    if (code != 0) {
                        AILog({std::string("_HRD_ ") + mode, "Decision", def->UID, def->Name,
                               "not played as return code is",
                               Localize("strRGDReturnCode" + std::to_string(code)),
                               ". Success Chance was", chance, "target region was", region,
                               aireport::regionName(region)});
                    } else {
                        AILog({"_HRD_", std::string(mode) + ": Decision", def->UID, def->Name,
                               "has", chance, "% to be played in", region,
                               aireport::regionName(region)});
                        // A roll equal to the chance still succeeds: chance 40 passes on a roll of
                        // 40 and fails on 41.
                        if (chance < Dice(100)) {
                            AILog({std::string("_HRD_ ") + mode, "Decision", def->UID, def->Name,
                                   advanced ? "not played." : "not played, chance failed"});
                        } else {
                            AILog({std::string("_HRD_ ") + mode, "Decision", def->UID, def->Name,
                                   "played."});
                            faction.AddRgnDecisionAct(region, d, turn);
                        }
                    }
                }
            }
            if (pass >= passes) break;
        }
        return true;
    });
    // The end is logged once the drawing stage was reached, and also when the guarded part did not
    // finish successfully.
    if (ended || !done) LogPhaseEnd("HandleRegionsDecisions", started);
    return done;
}
