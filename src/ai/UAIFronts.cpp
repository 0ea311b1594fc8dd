// The faction's fronts of the turn and the queries on them. With
// "aiUsesFronts" off nothing is built and no region is on a front.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/URegion.h"

bool TAIEngine::CreateFrontsLists(TFaction& faction) {
    if (!Settings().aiUsesFronts) return true;
    AILog({"Entering CreateFrontsLists (_CFL_)"});
    const int64_t started = plat::perfCounter();
    faction.AIGuide.CreateFrontsLists(faction, Fronts);
    AILog({"Ended CreateFrontsLists " + faction.GetName(), ElapsedMs(started), "ms"});
    return true;
}

bool TAIEngine::IsNearFrontRegion(TFaction& faction, int32_t regionUID) const {
    if (!Settings().aiUsesFronts) return false;
    const TRegion* r = faction.Regions.Find(regionUID);
    return r && r->AIValues().AINearFront != 0;
}
