// The active map hazards' saved form, as a game file holds it: the list is
// read into a small world (regions, areas, factions with groups, three
// hazard types), written again, and every entry read is applied to its area
// and to single regions, so that what the text chose (areas, types,
// switched-off regions) is used the way a hosted turn uses it.
//
// The same text is read as the other saved form of the game database, the
// unit models' image ranks.
//
// Input: the saved text of the list (entries each followed by "\xA7").
#include <cstdlib>
#include <string>

#include "../tests/scripts/HazardWorld.h"
#include "FuzzSupport.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"

using hazardtest::HazardWorld;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsup::FreshProcess();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        HazardWorld world;
        world.addDef("Plague").Effect_HitLossPerc = 50;
        TMapAleaDef& fever = world.addDef("Fever");
        fever.Effect_CohLossPerc = 30;
        fever.Effect_CanKill = true;
        fever.Effect_LockDuration = 2;
        fever.LocalEnable_Range = 3;
        world.addDef("Squall").MinWeather = 2;
        world.addArea("Marches", {1, 2, 3});
        world.addArea("Coast", {4, 5, 99, -7});
        world.addArea("Empty", {});
        TFaction* a = world.addFaction("ASH");
        TFaction* b = world.addFaction("KET", 3);
        world.addGroup(a, 1, {hazardtest::Infantry, hazardtest::General});
        world.addGroup(b, 2, {hazardtest::Rangers, hazardtest::Lowlanders});
        world.addGroup(b, 4, {hazardtest::Cog});
        world.addGroup(a, 5, {hazardtest::Surgeons, hazardtest::FenDwellers});

        TMapAleas& list = *world.game.MapAleas;
        list.UnSerialize(text);
        // What a game wrote it must read back the same, turn after turn.
        // (An entry read with area or type -1 is written empty and dropped
        // by the next reading, as documented: the second writing counts.)
        TMapAleas again(&world.game);
        again.UnSerialize(list.Serialize());
        const std::string written = again.Serialize();
        TMapAleas third(&world.game);
        third.UnSerialize(written);
        if (third.Serialize() != written) std::abort();

        for (int32_t i = 0; i < list.Count() && i < 8; ++i) {
            TMapAlea* entry = list.Get(i);
            for (int32_t r = -1; r <= HazardWorld::RegionCount; ++r) entry->IsActiveIn(r);
            entry->GetOwnFaction();
            entry->ApplyEffects(-1, nullptr);
            entry->ApplyEffects(2, nullptr);
        }
        list.Get(list.Count());

        Models().InjectModelImgRanks(text);
        const std::string ranks = Models().ImageRanksToText();
        Models().InjectModelImgRanks(ranks);
        if (Models().ImageRanksToText() != ranks) std::abort();
    }
    return 0;
}
