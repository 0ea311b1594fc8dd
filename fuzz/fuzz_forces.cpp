// A group's saved block, as faction blocks of order, turn and host files
// hold it: the text is read as a group of a small world (regions, unit
// models, factions), written again, read and written once more; the two
// writings must be the same bytes. Every element read is then asked for
// its values, the units are sorted and the group's averages taken, the way
// a hosted turn uses what an order file brought.
//
// Input: the lines of one "{Group}" block (with its "{Unit}" and
// "{SubUnit}" blocks).
#include <cstdlib>
#include <string>

#include "../tests/scripts/HazardWorld.h"
#include "FuzzSupport.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"

using hazardtest::HazardWorld;

namespace {

std::string write(TGroup& g) {
    TStringList lines;
    if (!g.Serialize(&lines)) std::abort();
    return lines.Text();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsup::FreshProcess();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        HazardWorld world;
        world.addFaction("ASH");
        world.addFaction("KET", 3);
        TStringList lines;
        lines.SetText(text);
        std::unique_ptr<TGroup> group = TGroup::CreateFromText(&lines);
        if (!group) return 0;
        const std::string once = write(*group);
        TStringList again;
        again.SetText(once);
        std::unique_ptr<TGroup> copy = TGroup::CreateFromText(&again);
        if (!copy || write(*copy) != once) std::abort();

        group->GetKind();
        group->GetLeader();
        group->GetHitsPercent(false);
        group->GetReadinessPercent(true);
        group->GetAverageCohesion();
        group->GetAverageCombatPower();
        group->GetUnitNations();
        group->GetStartRegionName();
        for (int32_t u = 0; u < group->Count(); ++u) {
            TUnit* unit = group->Get(u);
            unit->SortSubUnits();
            unit->GetSubType();
            unit->GetDomain();
            unit->GetCommonFamily();
            unit->GetCohesionPercent();
            unit->GetHideValue();
            for (int32_t i = 0; i < unit->Count(); ++i) {
                TSubUnit* e = unit->Get(i);
                e->GetXPLevel();
                e->GetNextLevelXP();
                e->MaxCohesion();
                e->GetCohesionPercent(false);
                e->GetHitsPercent();
                e->GetCombatPower();
                e->TQ();
                e->Patrol();
                e->Strategic();
                e->GetLeaderRank();
                e->GetSeniority();
                e->POLValue();
                e->GetCommand();
                e->GetMenCount();
                e->GetCohesionRegain();
                e->GetBuildRate();
                e->GetAvailableMissions();
                e->GetTitle();
            }
        }
        group->CopyOrdersFrom(*copy);
        write(*group);
    }
    return 0;
}
