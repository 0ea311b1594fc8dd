// The region sprite editor: sprites for a region's map places, picked and
// dragged with the mouse, each new place written into the region's file.
#include "export/UExportSpriteEdit.h"

#include <array>
#include <climits>
#include <string>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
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
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace TGameSimExport {
namespace {

constexpr const char* sprWhere = "TGameSim.ExportConsoleSpriteEdit";
constexpr int32_t sprDepth = 3, sprPanelDepth = 88, sprPulsePeriod = 25, sprDragDelay = 10;

struct TSpriteEditState {
    const TGameSim* BoundTo = nullptr;
    std::array<int32_t, 4> UIDs{-1, -1, -1, -1};
    TSpriteEditWork Work;
    int32_t SelectFrame = 0;
    // The drag under way: the entry and region it moves, and the place last
    // written into the region's file (INT_MIN none yet).
    bool Dragging = false;
    int32_t DragEntry = -1, DragRegion = -1;
    int32_t WrittenX = INT_MIN, WrittenY = INT_MIN;
    std::string Failure;
};
TSpriteEditState& sprState() {
    return plat::Global<TSpriteEditState>();
}

// One sprite: its picture, entry, whose view of the region places it and
// the indicator kind of that place.
struct TSpriteEditSprite {
    const char* Picture;
    int32_t Entry;
    const TFaction* Viewer;
    int32_t Kind;
};

const char* const sprInstructions[] = {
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

// The map point under the mouse, as picking finds it: the screen position
// taken back through the zoom, less the view's offset.
void sprMapPoint(const TRenderInfos& view, int32_t& x, int32_t& y) {
    const int64_t zoom = view.Zoom > 0 ? view.Zoom : 1;
    x = static_cast<int32_t>(int64_t{view.MouseX} * 100 / zoom - view.OffsetX);
    y = static_cast<int32_t>(int64_t{view.MouseY} * 100 / zoom - view.OffsetY);
}

// Writes the region's coordinate entry into its file (map units to file
// units as the region reader scales them back). A region without file is
// logged and said on the status line once.
void sprSave(TGameSim& sim, const TRegionDef& def, int32_t entry, const TCoo& place) {
    TSpriteEditState& s = sprState();
    const int32_t coeff = Settings().sysMapCoordinatesCoeff;
    if (coeff <= 0) {
        LogThingOnce(
            {sprWhere, "No map coordinates coefficient, nothing written for region", def.UID},
            lsWarning);
        return;
    }
    std::string missing;
    const bool saved =
        RegionDefs().SaveCoo(def.UID, entry, RoundHalfEven(int64_t{place.X} * 100, coeff),
                             RoundHalfEven(int64_t{place.Y} * 100, coeff), &missing);
    if (saved) {
        s.WrittenX = place.X;
        s.WrittenY = place.Y;
        return;
    }
    // Tried again at the next change: the file may come back.
    s.WrittenX = s.WrittenY = INT_MIN;
    if (missing.empty()) return;  // the writer logged its failure
    const std::string text = "File " + missing + " does not exist, can't edit coordinate.";
    // A warning: the editor runs under "FullDebug", where an error would
    // also open a message box in the middle of the frame.
    if (LogThingOnce({sprWhere, text}, lsWarning)) sim.SetStatusMessage(text, 4000);
}

// The held button moves the working sprite's entry to the mouse; the file
// follows whenever the place changes.
void sprDrag(TExportFrame& frame) {
    TSpriteEditState& s = sprState();
    TRegionDef* def = RegionDefs().At(s.Work.Region);
    int32_t entry = -1;
    for (int32_t n = 0; n < 4; ++n)
        if (s.UIDs[static_cast<size_t>(n)] == s.Work.SpriteUID) entry = n;
    if (!def || entry < 0) return;
    TCoo* place = def->DisplayCoos.Get(entry);
    if (!place) {
        LogThingOnce({sprWhere, "Region has no coordinate entry (Region/Entry)", def->UID, entry},
                     lsWarning);
        return;
    }
    if (!s.Dragging || s.DragEntry != entry || s.DragRegion != def->UID) {
        s.Dragging = true;
        s.DragEntry = entry;
        s.DragRegion = def->UID;
        s.WrittenX = s.WrittenY = INT_MIN;
    }
    int32_t x = 0, y = 0;
    sprMapPoint(frame.View, x, y);
    if (place->X == x && place->Y == y) return;
    place->X = x;
    place->Y = y;
    frame.Sim.MapRefresh1 = true;
    sprSave(frame.Sim, *def, entry, *place);
}

// The button let go: the last place goes into the file once, unless it is
// there already.
void sprEndDrag(TGameSim& sim) {
    TSpriteEditState& s = sprState();
    if (!s.Dragging) return;
    s.Dragging = false;
    const TRegionDef* def = RegionDefs().At(s.DragRegion);
    const TCoo* place = def ? def->DisplayCoos.Get(s.DragEntry) : nullptr;
    if (!place) return;
    if (place->X != s.WrittenX || place->Y != s.WrittenY) sprSave(sim, *def, s.DragEntry, *place);
}

void sprBody(TExportFrame& frame, int32_t& step) {
    TGameSim& sim = frame.Sim;
    TSpriteEditState& s = sprState();
    TConsole& console = Console();
    const bool left = sim.ButtonsDown & 1, right = sim.ButtonsDown & 2;
    step = 5;
    if (!left) sprEndDrag(sim);
    step = 10;
    if (sim.CurRegion == -1 || !GameStates().IsInAnyLever()) return;
    step = 20;
    if (console.RegionSpriteEdit && !Settings().FullDebug) {
        // The switch goes off with the message, so it shows once a switch.
        console.RegionSpriteEdit = false;
        plat::Dialogs().ShowMessage("Disabling Sprite Edit, not in Full debug");
    }
    if (!console.RegionSpriteEdit) {
        s.Work.SpriteUID = s.Work.Region = -1;
        s.Dragging = false;
        return;
    }
    step = 30;
    const std::array<int32_t, 4>& uids = SpriteEditUIDs(sim);
    const bool shift = frame.View.ShiftDown != 0;
    TSpriteEditWork& w = s.Work;
    const int32_t region = shift && w.PrevRegion != -1 ? w.PrevRegion
                           : w.Region != -1            ? w.Region
                                                       : sim.CurRegion;
    if (!RegionDefs().At(region)) return;
    step = 40;
    const TFaction* player = sim.PlayerFaction;
    const TFaction* owner = sim.RegionCmns ? sim.RegionCmns->GetOwner(region) : nullptr;
    if (!owner) owner = player;
    const TFaction* enemy = owner ? owner->FindStrongestEnemy(-1) : nullptr;
    const TSpriteEditSprite sprites[] = {
        {"Edit_City", 0, player, 5},      {"Edit_Army_Owner", 0, owner, 0},
        {"Edit_Army_Enemy", 1, enemy, 0}, {"Edit_Harbor", 2, player, 4},
        {"Edit_Pillage", 3, player, 8},
    };
    const int32_t mapUID = ScreenUID(fnMainMap);
    const int32_t frameNo = frame.View.FrameCount;
    const auto pulse =
        static_cast<uint8_t>(100 + PulsePercent(frameNo, sprPulsePeriod) * 155 / 100);
    for (const TSpriteEditSprite& sp : sprites) {
        if (sp.Entry == 1 && !enemy) continue;
        step = 50 + sp.Entry;
        int32_t x = 0, y = 0;
        sim.GetCoo(sp.Viewer, region, sp.Kind, x, y);
        if (sp.Kind == 5 && Settings().inoCSE_RecenterSprite) {
            // Centred on the standard cityscape picture.
            x -= sim.CityScapeWidth / 2;
            y -= sim.CityScapeHeight / 2;
        } else if (sp.Kind == 4) {
            x -= sim.HarbourImageSize.Width / 2;
            y -= sim.HarbourImageSize.Height / 2;
        }
        const int32_t uid = uids[static_cast<size_t>(sp.Entry)];
        TGameElt* e = AddGME(frame.Things, x, y, uid, 255, 255, 255, 255, true, -1, mapUID,
                             sprDepth, region, 225, sp.Picture, "{None}", region, mapUID);
        if (uid == sim.MouseOverUID && w.SpriteUID == -1)
            e->SetGreen(pulse);
        else if (uid == w.SpriteUID)
            e->SetRed(pulse);
        if (uid == sim.MouseOverUID && left && w.SpriteUID == -1) {
            w.SpriteUID = uid;
            if (w.Region != -1) w.PrevRegion = w.Region;
            w.Region = shift && w.PrevRegion != -1 ? w.PrevRegion : sim.CurRegion;
            s.SelectFrame = frameNo;
        }
    }
    step = 60;
    if (right) {
        if (w.Region != -1) w.PrevRegion = w.Region;
        w.SpriteUID = w.Region = -1;
        sprEndDrag(sim);
    } else if (left && w.SpriteUID != -1 && w.Region != -1 &&
               s.SelectFrame + sprDragDelay < frameNo) {
        sprDrag(frame);
    }
    step = 70;
    TGameElt* panel = AddPlainGME(frame.Things, frame.View.Width * 6 / 10, frame.View.Height / 8,
                                  255, 255, 255, 255, mapUID, -1, sprPanelDepth, NothingBitmap);
    int32_t line = 0;
    for (const char* text : sprInstructions)
        panel->AddSimpleText(text, "0", 0, 15 * line++, MakeColor(192, 192, 192, 255));
}

}  // namespace

const std::array<int32_t, 4>& SpriteEditUIDs(const TGameSim& sim) {
    TSpriteEditState& s = sprState();
    if (s.BoundTo != &sim) {
        s.BoundTo = &sim;
        for (int32_t& uid : s.UIDs) uid = MakeSystemUID(-2);
    }
    return s.UIDs;
}

TSpriteEditWork SpriteEditWork() {
    return sprState().Work;
}

bool SpriteEditHidesRegion(const TGameSim& sim, int32_t region) {
    return Console().RegionSpriteEdit && region != -1 &&
           (region == sim.CurRegion || region == sprState().Work.Region);
}

void ResetSpriteEdit() {
    sprState() = TSpriteEditState();
}

void ExportConsoleSpriteEdit(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce(sprWhere, sprState().Failure, step, [&] { sprBody(frame, step); });
}

}  // namespace TGameSimExport
