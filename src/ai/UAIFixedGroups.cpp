// Units that cannot move, or hardly can, are of no use to the operational
// phases: they garrison where they stand for the turn, under the highest
// lock in use, so that no later phase plans for them. A mixed group leaves
// such units behind in a group of their own and goes on with the others.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "world/URegion.h"

namespace {

// The lock of a fixed or static garrison: above every other lock in use.
constexpr int32_t FixedLock = 1000;
// A land group this slow (lowest move ratio) counts as static.
constexpr int32_t StaticMoveRatio = 15;

// The UIDs of the faction's groups in list order: a walk that makes groups
// visits only those that stood when it began, each looked up again.
std::vector<int32_t> groupUIDs(const TFaction& faction) {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(faction.GroupCount()));
    for (int32_t i = 0; i < faction.GroupCount(); ++i)
        if (const TGroup* g = faction.GetGroup(i)) out.push_back(g->UID);
    return out;
}

// Moves the group's fixed units, from the last to the first, into one new
// group standing in the same region with the group's settings, while the
// group keeps more than one unit. The new group goes inside the region's
// settlement when the faction is weaker than its enemies there. Returns
// it, or none when nothing moved.
TGroup* splitOffFixedUnits(TFaction& faction, TGroup& group) {
    TGroup* created = nullptr;
    for (int32_t i = group.Count() - 1; i >= 0 && group.Count() > 1; --i) {
        TUnit* u = group.Get(i);
        if (!u || !u->IsFixed()) continue;
        if (!created) {
            created = faction.CreateGroup(group.StartSubSpace, -2, "_genName", group.Posture,
                                          group.GetKind());
            if (!created) return nullptr;
            created->SetTrench(group.Trench);
            created->SetInStructure(group.InStructure);
        }
        std::unique_ptr<TUnit> held = group.RemoveUnit(u);
        if (held) created->AddUnit(held, 4);
    }
    if (!created) return nullptr;
    const TRegion* record = faction.Regions.Fetch(created->StartSubSpace, false);
    if (record && record->GetCityScape() && record->AIValues().LocalRatio < 1.0)
        created->SetInStructure(1);
    created->UpdateName();
    return created;
}

// The group garrisons where it stands under the fixed lock (`whole`: in
// place of every task it had), and the line that says so.
void garrisonInPlace(TAIEngine& ai, TFaction& faction, TGroup& group, bool whole, const char* code,
                     const char* text) {
    if (whole) group.Agendas.Clear();
    ai.AssignGarrison(faction, nullptr, FixedLock, nullptr, group);
    ai.AILog({code, group.GetAIDescription(), text});
}

}  // namespace

bool TAIEngine::LockFixedGroups(TFaction& faction) {
    const int64_t started = plat::perfCounter();
    AILog({"Entering LockFixedGroups (_LFG_)"});
    std::string at;
    return GuardedAt(
        "TAIEngine.LockFixedGroups", at, false,
        [&] {
            for (int32_t uid : groupUIDs(faction)) {
                TGroup* g = faction.GetGroupByUID(uid);
                if (!g) continue;
                at = std::to_string(g->UID) + " " + g->GetName();
                // Merged into its carrier while unlinking: nothing left to fix.
                if (g->IsFixed(true, 0) && g->IsMoving() && g->CancelMove(true)) continue;
                if (!g->IsFixed(false, 0)) continue;
                if (g->IsAllFixedOrBuilding())
                    garrisonInPlace(*this, faction, *g, true, "_LFG_", "is fixed (garrisoning)");
                else if (TGroup* fixed = splitOffFixedUnits(faction, *g))
                    garrisonInPlace(*this, faction, *fixed, false, "_LFG_",
                                    "created in region and fixed (garrisoning)");
            }
            AILog({"Ended LockFixedGroups", ElapsedMs(started), "ms"});
            return true;
        },
        true);
}

bool TAIEngine::SplitStaticUnits(TFaction& faction) {
    const int64_t started = plat::perfCounter();
    AILog({"Entering SplitStaticUnits (_SSU_)"});
    std::string at;
    return GuardedAt(
        "TAIEngine.SplitStaticUnits", at, false,
        [&] {
            for (int32_t uid : groupUIDs(faction)) {
                TGroup* g = faction.GetGroupByUID(uid);
                if (!g || g->GetKind() != 0 || g->Agendas.MaxLock() >= FixedLock) continue;
                at = std::to_string(g->UID) + " " + g->GetName();
                if (!g->IsFixed(true, StaticMoveRatio) && !g->HasMoveType12Unit()) continue;
                if (g->IsBesieged()) {
                    AILog({"_SSU_", g->GetAIDescription(),
                           "qualify as static but is besieged, eval skipped."});
                    continue;
                }
                if (g->IsAllFixedOrBuilding())
                    garrisonInPlace(*this, faction, *g, true, "_SSU_",
                                    "is made entiredly of fixed units (garrisoning)");
                else if (TGroup* slow = g->SplitSlowUnits(StaticMoveRatio, true, true))
                    garrisonInPlace(*this, faction, *slow, false, "_SSU_",
                                    "created in region and locked (garrisoning)");
            }
            AILog({"Ended SplitStaticUnits", ElapsedMs(started), "ms"});
            return true;
        },
        true);
}
