// The naval values map of a faction's theaters: where its fleets matter.
// A weak navy values the waters off its own harbours and armies, a strong
// one those off the enemy's harbours and forces; open water is worth
// something everywhere. Every theater first spreads its raw values into
// the water around; each theater then commits what its own regions
// gathered, weighed by the guide's interest.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"

namespace {

// From this naval ratio on the navy counts as strong.
constexpr double StrongNavy = 1.20;
// The weights of the harbours: a weak navy's own, a strong navy's own and
// the enemy's.
constexpr double WeakOwnHarbour = 50, StrongOwnHarbour = 25, StrongEnemyHarbour = 50;
// Group strengths count a fifth.
constexpr int32_t StrengthDivisor = 5;
// Open water: per water and per land neighbour.
constexpr int32_t WaterNeighbour = 17, LandNeighbour = 8;
// Interest x value / 1000 at commit.
constexpr int32_t InterestDivisor = 1000;

// A ratio the values may divide by: a theater without naval power on
// either side has none.
double divisorOf(double ratio) {
    return ratio > 0 ? ratio : std::numeric_limits<double>::min();
}

int32_t roundClamped(double v) {
    if (!(v < 2147483647.0)) return std::numeric_limits<int32_t>::max();
    if (v < -2147483648.0) return std::numeric_limits<int32_t>::min();
    return RoundHalfEven(v);
}

// The opening line of both passes over a theater.
TLogValues mapLine(const char* title, const TArea& theater) {
    return {title,
            theater.UID,
            theater.Name,
            theater.IsLandArea() ? "LAND" : "NAV",
            "Overall power(self):",
            theater.OwnPowNav,
            "Overall power (enemies):",
            theater.OppPowNav,
            "Nav Ratio:",
            plat::formatFixed(theater.NavRatio, 2)};
}

}  // namespace

void TAIEngine::MakeNavalValuesMap(TFaction& faction, TArea& theater) {
    AILog(mapLine("Making Naval Values Map:", theater));
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    TRegionDefs& map = RegionDefs();
    const double ratio = theater.NavRatio;
    const bool strong = ratio * 100 >= StrongNavy * 100;
    // The enemy the faction sees, unless it plays at the higher levels.
    const int32_t fog = faction.GetAILevel() < 2 ? 1 : 0;
    for (int32_t uid : theater.CoreRegions) {
        TRegion* x = faction.Regions.Fetch(uid, true);
        if (!x) continue;
        TRegion::TAIValues& v = x->AI();
        v.AISelfNav = 0;
        GetHarborLevels(faction, *x, v.AIOppHarbor, v.AIOwnHarbor);
        int64_t value = 0;
        if (!strong) {
            value = roundClamped(v.AIOwnHarbor * WeakOwnHarbour / divisorOf(ratio));
            if (commons) value += commons->GetAlliedStrength(&faction, uid, 0) / StrengthDivisor;
        } else {
            value = roundClamped(v.AIOwnHarbor * StrongOwnHarbour / divisorOf(ratio) +
                                 v.AIOppHarbor * StrongEnemyHarbour * ratio);
            if (commons) {
                value += commons->GetEnemyStrength(&faction, uid, false, fog, 0) / StrengthDivisor;
                value += commons->GetEnemyStrength(&faction, uid, false, fog, 2) / StrengthDivisor;
            }
        }
        v.AISelfNav = Saturate32(value);
    }
    // The raw values spread into the waters next to them.
    TIntList water;
    for (int32_t uid : theater.CoreRegions) {
        const TRegion* x = faction.Regions.Find(uid);
        const int32_t value = x ? x->AIValues().AISelfNav : 0;
        if (value <= 0) continue;
        map.GetAdjWaterRegionsList(uid, water, false);
        for (int32_t w : water)
            if (TRegion* n = faction.Regions.Fetch(w, true))
                n->AI().AINavalVal = SaturatingAdd(n->AI().AINavalVal, value);
    }
    // Open water.
    for (int32_t uid : theater) {
        if (!map.IsWater(uid)) continue;
        TRegion* x = faction.Regions.Fetch(uid, true);
        if (!x) continue;
        int32_t& gathered = x->AI().AINavalVal;
        for (int32_t n : mapfacts::LinkTargets(uid))
            gathered = SaturatingAdd(gathered, map.IsLand(n) ? LandNeighbour : WaterNeighbour);
    }
}

void TAIEngine::CommitNavalValuesMap(TFaction& faction, TArea& theater) {
    AILog(mapLine("Commiting Naval Values Map:", theater));
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    TRegionDefs& map = RegionDefs();
    // The evaluation file is written only with full debugging: its text is
    // made only then.
    const bool report = Settings().FullDebug && !GlobVar().AILogsPath.empty();
    std::string text;
    if (report)
        text = "Theater: " + std::to_string(theater.UID) + " " + theater.InternalName +
               " Nav Ratio: " + plat::formatFixed(theater.NavRatio, 2) + "\r\n";
    for (int32_t uid : theater.CoreRegions) {
        TRegion* x = faction.Regions.Fetch(uid, true);
        if (!x) continue;
        TRegion::TAIValues& v = x->AI();
        // A region of two theaters was committed by the first: its value
        // stands (its accumulator was emptied then).
        if (!v.AINavalCommitted) {
            const bool naval = map.IsWater(uid) || (commons && commons->GetHarbor(uid));
            v.AISelfNav = naval ? v.AINavalVal : 0;
            v.AINavalVal = 0;
            v.AINavalCommitted = 1;
            if (v.AISelfNav > 0)
                v.AISelfNav = roundClamped(static_cast<double>(faction.AIGuide.GetInterest(uid)) *
                                           v.AISelfNav / InterestDivisor);
        }
        if (report && v.AISelfNav > 0) {
            aireport::appendPadded(text, std::to_string(uid) + " " + aireport::regionName(uid), 25);
            aireport::appendPadded(text, " NavalVal:" + std::to_string(v.AISelfNav), 15);
            text += "\r\n";
        }
    }
    // The theater's best region: the first of the highest value, the
    // first of all when none has any.
    int32_t best = -1, top = std::numeric_limits<int32_t>::min();
    for (int32_t uid : theater) {
        const TRegion* x = faction.Regions.Find(uid);
        const int32_t value = x ? x->AIValues().AISelfNav : 0;
        if (best == -1 || value > top) {
            best = uid;
            top = value;
        }
    }
    if (!theater.IsLandArea()) {
        theater.HQRegion = best;
        if (best != -1 && report)
            text += "Max/Gather Region " + std::to_string(best) + " " + aireport::regionName(best) +
                    "\r\n";
    }
    if (report) {
        const std::string folder = GlobVar().AILogsPath + "Maps\\";
        const std::string path = folder + faction.GetTag() +
                                 std::to_string(GameSim ? GameSim->Turn : 0) + "_" +
                                 theater.InternalName + "_NavalEvaluation.txt";
        if (!plat::writeFile(path, text) && plat::forceDirectories(plat::resolvePath(folder)))
            plat::writeFile(path, text);
    }
}
