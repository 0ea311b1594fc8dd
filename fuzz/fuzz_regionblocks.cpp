// The saved region blocks of a game: a region's "{GlobalRegionData}", a
// faction's "{Region}" with its structures, and a "{StrucList}" on its own.
// Each is read into a small world in both saved forms, written, read again
// and written again: the two writings must be the same bytes. The world is
// then recomputed as after loading a game (base, blockade and lane updates,
// borders), so that what the text chose is used.
//
// Input: up to three parts separated by "%%" lines: the region-table
// block, the faction's region block, the structure list.
#include <cstdlib>
#include <string>

#include "../tests/world/RegionWorldState.h"
#include "FuzzSupport.h"

using regiontest::RegionWorldState;

namespace {

plat::TStringList linesOf(const std::string& text) {
    plat::TStringList l;
    l.SetText(text);
    return l;
}

std::string written(TRegionCmn& r) {
    plat::TStringList l;
    r.Serialize(l);
    return l.Text();
}

std::string written(TRegion& r) {
    plat::TStringList l;
    r.Serialize(l);
    return l.Text();
}

std::string written(const TStructures& s) {
    plat::TStringList l;
    s.Serialize(l);
    return l.Text();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsup::QuietLog();
    const auto parts = fuzzsup::SplitParts(data, size);
    auto part = [&](size_t i) { return i < parts.size() ? std::string(parts[i]) : std::string(); };
    for (bool keyed : {true, false}) {
        RegionWorldState world(true);
        Settings().sysOldLoading = keyed;
        TFaction* major = world.addFaction("ASH");
        TFaction* minor = world.addFaction("KET", false);
        world.addGroup(minor, 1);

        // The region table's block.
        const plat::TStringList block = linesOf(part(0));
        const int32_t uid = world.table().GetUIDFromSerializedRegion(block);
        if (uid >= 0 && world.table().UnSerializeRegion(block)) {
            const std::string once = written(*world.table().Get(uid));
            TRegionCmns again(world.game, RegionWorldState::RegionCount);
            if (!again.UnSerializeRegion(linesOf(once))) std::abort();
            if (written(*again.Get(uid)) != once) std::abort();
        }

        // A faction's region block.
        auto record = TRegion::CreateFromText(linesOf(part(1)), &minor->Regions);
        if (record) {
            const std::string once = written(*record);
            TListRegions other(major);
            auto copy = TRegion::CreateFromText(linesOf(once), &other);
            if (!copy || written(*copy) != once) std::abort();
            minor->Regions.Add(record);
        }

        // A structure list.
        TStructures list(-1);
        if (list.UnSerialize(linesOf(part(2)))) {
            const std::string once = written(list);
            TStructures again(-1);
            if (!again.UnSerialize(linesOf(once)) || written(again) != once) std::abort();
        }

        world.table().BaseUpdates();
        world.table().BlockadeUpdates();
        world.table().OrbLanesUpdates();
        for (int32_t r = 0; r < world.table().Count(); ++r) world.table().Get(r)->CalcBorders(true);
    }
    return 0;
}
