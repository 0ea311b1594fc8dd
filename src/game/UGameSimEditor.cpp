// Editor map edits: the display coordinates, decorations, dynamic graphics
// and sprite facing of the region under the mouse.
#include <algorithm>
#include <string>

#include "foundation/Guard.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/Dialogs.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The move of an editing key: 98 down, 100 left, 102 right, 104 up.
bool editorStep(int32_t keyCode, int32_t size, int32_t& dx, int32_t& dy) {
    // Both outputs are cleared before the key is looked at, so a key that is not an editing key
    // yields no move as well as false. Screen y grows downward: with size 5, key 104 gives dx 0,
    // dy -5.
    dx = dy = 0;
    switch (keyCode) {
        case 98:
            dy = size;
            return true;
        case 100:
            dx = -size;
            return true;
        case 102:
            dx = size;
            return true;
        case 104:
            dy = -size;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Moves one display coordinate of the current region by 5 map units, first in memory and then in
// the region's file. A failed save does not undo the move in memory.
void TGameSim::NudgeRegionCoordinate(int32_t index, int32_t keyCode) {
    int step = 0;
    GuardedVoid("TGameSim.NudgeRegionCoordinate", step, [&] {
        TRegionDef* def = RegionDefs().At(CurRegion);
        TCoo* coo = def ? def->DisplayCoos.Get(index) : nullptr;
        int32_t dx = 0, dy = 0;
        // File units are map units x 100 / the coefficient: without a
        // coefficient there is no file value to write.
        const int32_t coeff = Settings().sysMapCoordinatesCoeff;
        // Everything is checked before the first change, so an unknown index or key leaves both
        // the map and the file untouched.
        if (!coo || !editorStep(keyCode, 5, dx, dy) || coeff <= 0) return;
        step = 10;
        coo->X += dx;
        coo->Y += dy;
        MapRefresh1 = true;
        step = 20;
        std::string missing;
        // With a coefficient of 125, an X of 250 is saved as 250 * 100 / 125 = 200. The product is
        // taken in 64 bits because 32 bits would overflow once a coordinate passes 21474836. The
        // message needs a file name in missing; a save that fails without one stays silent.
        if (!RegionDefs().SaveCoo(def->UID, index, RoundHalfEven(int64_t{coo->X} * 100, coeff),
                                  RoundHalfEven(int64_t{coo->Y} * 100, coeff), &missing) &&
            !missing.empty())
            plat::Dialogs().ShowMessage("File " + missing +
                                        " does not exist, can't edit coordinate.");
    });
}

// Works like the coordinate nudge, but the position goes to the file in map units, with no
// coefficient applied.
void TGameSim::NudgeDoodad(int32_t index, int32_t keyCode) {
    int step = 0;
    GuardedVoid("TGameSim.NudgeDoodad", step, [&] {
        TRegionDef* def = RegionDefs().At(CurRegion);
        if (!def || index < 0 || index >= def->Doodads.Count()) return;
        int32_t dx = 0, dy = 0;
        if (!editorStep(keyCode, 5, dx, dy)) return;
        step = 10;
        TDoodad* d = def->Doodads.Get(index);
        d->X += dx;
        d->Y += dy;
        MapRefresh1 = true;
        step = 20;
        std::string tried;
        const std::string file = RegionDefs().FindRegionFile(*def, tried);
        if (file.empty()) {
            // The decoration stays moved on the map; only the file is missing.
            plat::Dialogs().ShowMessage("File " + tried + " does not exist, can't edit doodad.");
            return;
        }
        // The entry is rewritten whole, so the definition's UID must go back in front of the
        // position. Doodad 2 of definition 7 at 100, 200 moved by key 102 becomes "Doodad2" with
        // "7|105|200".
        WriteValue(
            file, "Doodad" + std::to_string(index),
            std::to_string(d->DefUID) + "|" + std::to_string(d->X) + "|" + std::to_string(d->Y));
    });
}

// Moves by single units and changes only the arrays in memory; no file is written here, and the
// console text reports the new position.
void TGameSim::NudgeDynGx(int32_t index, int32_t keyCode) {
    int step = 0;
    GuardedVoid("TGameSim.NudgeDynGx", step, [&] {
        TRegionCmn* r = RegionCmns && CurRegion >= 0 ? RegionCmns->Get(CurRegion) : nullptr;
        if (!r || index < 0) return;
        // X and Y are separate arrays, so the shorter one sets the limit: with 3 X and 2 Y values,
        // index 2 is refused.
        const int32_t count = static_cast<int32_t>(std::min(r->DynX.size(), r->DynY.size()));
        if (index >= count) {
            MapConsoleText = "Only " + std::to_string(count) + " Dyn Gx exists in region " +
                             std::to_string(r->UID) + " , so you can't edit index " +
                             std::to_string(index);
            return;
        }
        int32_t dx = 0, dy = 0;
        if (!editorStep(keyCode, 1, dx, dy)) return;
        int32_t& x = r->DynX[static_cast<size_t>(index)];
        int32_t& y = r->DynY[static_cast<size_t>(index)];
        x += dx;
        y += dy;
        MapRefresh1 = true;
        MapConsoleText = "DynGx Idx " + std::to_string(index) + " x: " + std::to_string(x) +
                         "y: " + std::to_string(y);
    });
}

// Sets the facing in memory even when no region file is found; in that case nothing is written and
// no message appears.
void TGameSim::SetSprFacing(int32_t facing) {
    int step = 0;
    GuardedVoid("TGameSim.SetSprFacing", step, [&] {
        TRegionDef* def = RegionDefs().At(CurRegion);
        // The facings the region reader accepts.
        if (!def || facing < 0 || facing > 7) return;
        def->SprFacing = facing;
        MapRefresh1 = true;
        std::string tried;
        const std::string file = RegionDefs().FindRegionFile(*def, tried);
        if (!file.empty()) WriteValue(file, "SprFacing", std::to_string(facing));
    });
}
