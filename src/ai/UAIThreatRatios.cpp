// The faction guide's land and naval threat figures: the enemies' power
// against the faction's own and half its allies', with a bonus for what
// stands around its capital.
#include <algorithm>
#include <vector>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr int32_t ThreatCap = 500;
constexpr int32_t AllyPercent = 50;
constexpr double WeakestEnemyShare = 0.20;

// round(100 x enemy / (own + half of each ally entry)), at most the cap.
// An enemy weaker than the faction counts by its share of the faction's
// power (a fifth at least); a stronger one counts whole.
int32_t figure(int32_t own, const std::vector<int32_t>& enemies,
               const std::vector<int32_t>& allyEntries) {
    const double mine = std::max(1, own);
    int64_t enemySum = 0;
    for (int32_t e : enemies) {
        const double share = std::min(1.0, std::max(WeakestEnemyShare, e / mine));
        enemySum += RoundHalfEven(e * share);
    }
    int64_t alliedSum = std::max(1, own);
    for (int32_t a : allyEntries) alliedSum += RoundHalfEven(int64_t{a} * AllyPercent, 100);
    const int32_t ratio =
        RoundHalfEven(100.0 * static_cast<double>(enemySum) / static_cast<double>(alliedSum));
    return std::min(ThreatCap, ratio);
}

// The bonus of the enemy power around the capital against the friendly:
// none at all, a quarter of it at most, at most as much, or more.
int32_t neighbourhoodBonus(int32_t enemy, int32_t friendly, const std::array<int32_t, 4>& steps) {
    friendly = std::max(1, friendly);
    if (enemy <= 0) return steps[0];
    if (int64_t{enemy} * 100 <= int64_t{friendly} * 25) return steps[1];
    if (enemy <= friendly) return steps[2];
    return steps[3];
}

}  // namespace

void TAIEngine::CalcThreatRatios(TFaction& faction) {
    TAIFactionGuide& guide = faction.AIGuide;
    guide.LandThreat = 0;
    guide.NavalThreat = 0;
    // The faction's own peace, not the flag the last faction played left:
    // no faction's threat may depend on the order of the list.
    if (faction.IsAtPeaceWithTribes() && faction.GetKind() == -1) return;
    TFactions* factions = GameSim ? GameSim->Factions.get() : faction.Owner;
    if (!factions) return;

    std::vector<const TFaction*> enemies;
    for (int32_t i = 0; i < factions->Count(); ++i) {
        const TFaction* e = factions->Get(i);
        if (e && e != &faction && e->IsEnemy(&faction)) enemies.push_back(e);
    }
    std::vector<int32_t> enemyLand, enemyNaval, allyLand, allyNaval;
    for (const TFaction* e : enemies) {
        enemyLand.push_back(e->AIGuide.LandPower);
        enemyNaval.push_back(e->AIGuide.NavalPower);
    }
    // An ally counts once for each of the faction's enemies it fights.
    for (int32_t i = 0; i < factions->Count(); ++i) {
        const TFaction* a = factions->Get(i);
        if (!a || a == &faction || !faction.IsFriend(a)) continue;
        for (const TFaction* e : enemies)
            if (a->IsEnemy(e)) {
                allyLand.push_back(a->AIGuide.LandPower);
                allyNaval.push_back(a->AIGuide.NavalPower);
            }
    }
    int32_t land = figure(guide.LandPower, enemyLand, allyLand);
    int32_t naval = figure(guide.NavalPower, enemyNaval, allyNaval);

    const int32_t kind = faction.GetKind();
    const int32_t capital = faction.GetCapitalRegion();
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    if ((kind == 0 || (kind == 1 && Settings().AIExtendTime)) && capital >= 0 && commons) {
        TIntList around;
        const auto powers = [&](int32_t radius, int32_t modelType, int32_t& enemy,
                                int32_t& friendly) {
            RegionDefs().GetRegionsList(capital, around, radius, true, nullptr);
            enemy = commons->GetEnemyPowerInArea(around, faction.GetUID(), 10, 25, 50, 75, 100,
                                                 modelType);
            friendly = commons->GetFriendlyPowerInArea(around, faction.GetUID(), 10, 25, 50, 75,
                                                       100, modelType);
        };
        int32_t enemy = 0, friendly = 0;
        powers(3, 0, enemy, friendly);
        land += neighbourhoodBonus(enemy, friendly, {-20, 10, 25, 50});
        powers(6, 0, enemy, friendly);
        land += neighbourhoodBonus(enemy, friendly, {-10, 5, 10, 25});
        powers(6, 2, enemy, friendly);
        naval += neighbourhoodBonus(enemy, friendly, {-10, 5, 10, 25});
    }
    guide.LandThreat = std::max(0, land);
    guide.NavalThreat = std::max(0, naval);
}
