#include "export/UExportSpriteEdit.h"

#include <exception>
#include <string>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "game/UGameSim.h"
#include "host/UHostConsole.h"
#include "platform/Dialogs.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace TGameSimExport {
namespace {

constexpr const char* spriteEditWhere = "TGameSim.ExportConsoleSpriteEdit ";
constexpr int32_t spriteEditDepth = 3, spriteEditPanelDepth = 88;

constexpr const char* spriteEditLines[] = {
    "Region Edit Instructions:",
    "No sprite colored: move the mouse over the sprite of your choice.",
    "A sprite pulsates in red: this will be the one selected if you left click.",
    "A sprite pulsates in green: this is the working sprite, drag it around.",
    "Deselecting a sprite: right click.",
    "You can't select a sprite if there is one selected, unselect before (on purpose).",
    "This allow positionning the green sprite even on top of others sprites.",
    "You can force the region to stay the same as the one previously selected with Shift.",
    "This is particularly useful when trying to select a sprite totally outside its region.",
    "Saving is done in real time.",
};

// The map point under the mouse, as picking converts it at any zoom.
void spriteEditMousePoint(const TRenderInfos& view, int32_t& x, int32_t& y) {
    const int32_t zoom = view.Zoom > 0 ? view.Zoom : 100;
    x = view.MouseX * 100 / zoom - view.OffsetX;
    y = view.MouseY * 100 / zoom - view.OffsetY;
}

// Entry n of the region's points moved to (x, y) and written, only when it
// moved: a button held still writes nothing more. A region without its
// file is said once (log and status line); the point still moves.
void spriteEditMove(TGameSim& sim, TSpriteEditState& st, int32_t region, int32_t n, int32_t x,
                    int32_t y) {
    TRegionDefs& defs = RegionDefs();
    TRegionDef* def = defs.At(region);
    TCoo* point = def && n < def->DisplayCoos.Count() ? def->DisplayCoos.Get(n) : nullptr;
    if (!point || (point->X == x && point->Y == y)) return;
    point->X = x;
    point->Y = y;
    // The file holds file units: map units x 100 / the map's coefficient.
    const int32_t coeff = Settings().sysMapCoordinatesCoeff;
    if (coeff <= 0) return;
    std::string missing;
    if (defs.SaveCoo(region, n, RoundHalfEven(int64_t{x} * 100, coeff),
                     RoundHalfEven(int64_t{y} * 100, coeff), &missing) ||
        st.MissingFile == region)
        return;
    st.MissingFile = region;
    const std::string text = "File " + missing + " does not exist, can't edit coordinate.";
    // A warning: the editor runs under "FullDebug", where an error line is
    // also put in a box.
    LogThingOnce({spriteEditWhere, text}, lsWarning);
    sim.SetStatusMessage(text, 4000);
}

}  // namespace

TSpriteEditState& SpriteEditState() {
    return plat::Global<TSpriteEditState>();
}

void ExportConsoleSpriteEdit(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    const TRenderInfos& view = frame.View;
    if (sim.CurRegion == -1 || !GameStates().IsInAnyLever()) return;
    TConsole& console = Console();
    if (console.RegionSpriteEdit && !Settings().FullDebug) {
        // Said once: the switch is off from here on.
        console.RegionSpriteEdit = false;
        plat::Dialogs().ShowMessage("Disabling Sprite Edit, not in Full debug");
        return;
    }
    if (!console.RegionSpriteEdit) return;
    TSpriteEditState& st = SpriteEditState();
    try {
        for (int32_t& uid : st.UIDs)
            if (uid == -1) uid = MakeSystemUID(-2);
        const bool shift = view.ShiftDown != 0;
        const int32_t r = shift && st.PrevRegion != -1 ? st.PrevRegion
                          : st.Region != -1            ? st.Region
                                                       : sim.CurRegion;
        TFaction* player = sim.PlayerFaction;
        TFaction* owner = sim.RegionCmns ? sim.RegionCmns->GetOwner(r) : nullptr;
        if (!owner) owner = player;
        TFaction* enemy = owner ? owner->FindStrongestEnemy(-1) : nullptr;
        const int32_t mainMap = ScreenUID(fnMainMap);
        const int32_t pulse = 100 + PulsePercent(view.FrameCount, 25) * 155 / 100;
        const bool left = (sim.ButtonsDown & 1u) != 0, right = (sim.ButtonsDown & 2u) != 0;
        const auto sprite = [&](const char* image, int32_t entry, const TFaction* seenBy,
                                int32_t kind, int32_t dx, int32_t dy) {
            int32_t x = 0, y = 0;
            sim.GetCoo(seenBy, r, kind, x, y);
            const int32_t uid = st.UIDs[static_cast<size_t>(entry)];
            TGameElt* e = AddGME(frame.Things, x - dx, y - dy, uid, 255, 255, 255, 255, true, -1,
                                 mainMap, spriteEditDepth, r, 225, image, "{None}", r, mainMap);
            if (uid == sim.MouseOverUID && st.Sprite == -1)
                e->Color = (e->Color & ~0x0000FF00u) | (static_cast<uint32_t>(pulse) << 8);
            else if (uid == st.Sprite)
                e->Color = (e->Color & ~0x000000FFu) | static_cast<uint32_t>(pulse);
            if (uid == sim.MouseOverUID && left && st.Sprite == -1) {
                st.Sprite = uid;
                if (st.Region != -1) st.PrevRegion = st.Region;
                st.Region = shift && st.PrevRegion != -1 ? st.PrevRegion : sim.CurRegion;
                st.PickFrame = view.FrameCount;
            }
        };
        const int32_t half = Settings().inoCSE_RecenterSprite ? sim.CityScapeWidth / 2 : 0;
        sprite("Edit_City", 0, player, 5, half, half);
        sprite("Edit_Army_Owner", 0, owner, 0, 0, 0);
        if (enemy) sprite("Edit_Army_Enemy", 1, enemy, 0, 0, 0);
        sprite("Edit_Harbor", 2, player, 4, sim.HarbourImageSize.Width / 2,
               sim.HarbourImageSize.Height / 2);
        sprite("Edit_Pillage", 3, player, 8, 0, 0);

        TGameElt* panel = AddPlainGME(frame.Things, view.Width * 6 / 10, view.Height / 8, 255, 255,
                                      255, 255, -1, -1, spriteEditPanelDepth, NothingBitmap);
        int32_t line = 0;
        for (const char* text : spriteEditLines)
            panel->AddSimpleText(text, "0", 0, 15 * line++, MakeColor(192, 192, 192, 255));

        // Drop and drag act once a frame, whichever sprite is under the
        // mouse.
        if (right) {
            if (st.Region != -1) st.PrevRegion = st.Region;
            st.Sprite = -1;
            st.Region = -1;
        } else if (left && st.Sprite != -1 && st.Region != -1 &&
                   st.PickFrame + SpriteEditDragDelay < view.FrameCount) {
            int32_t n = 0;
            while (n < 4 && st.UIDs[static_cast<size_t>(n)] != st.Sprite) ++n;
            int32_t x = 0, y = 0;
            spriteEditMousePoint(view, x, y);
            if (n < 4) spriteEditMove(sim, st, st.Region, n, x, y);
        }
    } catch (const std::exception& e) {
        LogThingOnce({spriteEditWhere, "Exception caught", e.what(), "ExportStep:", 10}, lsError);
    }
}

}  // namespace TGameSimExport
