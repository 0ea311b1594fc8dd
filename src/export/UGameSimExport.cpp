#include "export/UGameSimExport.h"

#include <string>

#include "ai/UAIEngine.h"
#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobClasses.h"
#include "foundation/ULocalize.h"
#include "foundation/UPresentationRandom.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "shell/UTooltips.h"
#include "shell/UViewState.h"
#include "widgets/UOrbMainForm.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace TGameSimExport {
namespace {

// The engine's name and version, logged on the first frame.
constexpr const char* gseEngineVersion = "ORB engine 0.1";
// The day of a turn is stepped on frames whose counter is a multiple of it.
constexpr int32_t gseDayFrames = 3;
constexpr int32_t gseTurnStartMs = 5000;
constexpr int32_t gseMusicNameMs = 3000;
// No music is started in the first frames after start-up.
constexpr int32_t gseMusicQuietFrames = 2000;
constexpr uint32_t gseMusicResumeMs = 5000;
constexpr int32_t gseMapJumpFrames = 25;
constexpr int32_t gseArmedFirstClick = -999;
constexpr int32_t gseOutlineFrames = 100;

// The windows that show a battle or pause the turn: no day is stepped
// while one is open.
bool gseTurnPaused(const TGameStatesHandler& states) {
    return states.IsBattleReport() || states.IsBattleLog() || states.IsHostScale() ||
           states.IsGUIBattlePlanner() || states.IsGUIAdvBattleReport() ||
           states.IsState(stGUIBattleSummary);
}

struct TMusicState {
    int32_t Period = 1000;
};

// Step 4: one day of the turn; false when the host aborted the turn.
bool gseStepTheTurn(TGameSim& sim, THost& host) {
    AddToLog({"Host MakeStep", host.Day}, lsInfo, loNone, MainChannel);
    if (!host.MakeStep()) return false;
    if (host.Day == 0) {
        GreetTheTurn(sim);
    } else {
        sim.SetStatusMessage(Localize("strProcessing") + " " + Localize("strDay") + ": " +
                                 std::to_string(host.Day) + "/" +
                                 std::to_string(host.DaysPerTurn()),
                             0);
    }
    return true;
}

// Steps 8 and 9: the music period, and a music started now and then.
void gseMusic(TGameSim& sim, const TRenderInfos& view) {
    const TSettings& s = Settings();
    int32_t& period = MusicPeriod();
    switch (s.MusicDelay) {
        case 1:
            period = s.MusicDelayLong;
            break;
        case 2:
            period = s.MusicDelaySmall;
            break;
        case 3:
            period = 1;
            break;
        default:
            break;
    }
    TMediaLibrarian* media = MediaLibrarian();
    if (!media || s.MusicDelay == 0 || period <= 0 || view.FrameCount <= gseMusicQuietFrames ||
        view.FrameCount % period != 0 || media->IsAnyMusicPlaying())
        return;
    // With faction musics, those of the player's faction and the common
    // ones; otherwise any. The librarian draws from the presentation's
    // generator: music never touches the game's dice.
    std::string tag;
    if (sim.PlayerFaction && s.inoFactionMusics == 1)
        if (const TFactionDef* def = sim.PlayerFaction->GetDefinition()) tag = def->FactionTag;
    const int32_t music = media->PickMusic(tag);
    if (music < 0) return;
    media->PlayMusic(music, s.inoMusicVolume);
    if (s.inoShowMusicNameWhenPlayed)
        sim.SetStatusMessage(
            ReplaceMarkers(Localize("strNowPlayingMusic"), {media->GetMusicName(music)}),
            gseMusicNameMs);
}

// Step 10: the mouse over the map, and whether the map screen shows.
void gseMouseOverMap(TGameSim& sim, TRenderInfos& view) {
    const TSettings& s = Settings();
    int32_t left = 0, top = 0, right = s.sysGameSimWidth, bottom = s.sysGameSimHeight;
    if (s.LimitMapScen) {
        left = sim.MapLimit.Left;
        top = sim.MapLimit.Top;
        right = sim.MapLimit.Right;
        bottom = sim.MapLimit.Bottom;
    }
    const int32_t b = s.sysGameSimBorder;
    const TViewState& shown = ViewState();
    const bool inside = shown.MouseMapX > left - b && shown.MouseMapX < right + b &&
                        shown.MouseMapY > top - b && shown.MouseMapY < bottom + b;
    const TGameStatesHandler& states = GameStates();
    const bool lever = states.IsInAnyLever() || states.IsReplay();
    view.MouseOverMap = inside && lever;
    const int32_t mainMap = ScreenUID(fnMainMap);
    const TFrontEnd* fe = FrontEnd();
    view.MapScreenShown = lever && fe && mainMap != -1 && fe->HoverUID == mainMap;
}

// Step 16: while the map is edited, each region's display points are read
// again from its file once in gseOutlineFrames frames, region i on the
// frames whose counter plus i is a multiple of it, so that about one
// region a frame reloads. Nothing keeps the display points aside: the
// anchors read them where they are.
void gseReloadOutlines(const TRenderInfos& view) {
    TRegionDefs& defs = RegionDefs();
    // The first region whose turn it is: (frame + i) mod the period is 0.
    const auto first = static_cast<int32_t>(
        ((-int64_t{view.FrameCount}) % gseOutlineFrames + gseOutlineFrames) % gseOutlineFrames);
    for (int32_t i = first; i < defs.Count(); i += gseOutlineFrames)
        if (TRegionDef* def = defs.At(i)) def->ReloadDisplayCoordinates(defs.RegionsFolder());
}

// Step 14: the region under the mouse, its hover count and the first click.
void gseRegionUnderMouse(TGameSim& sim, const TRenderInfos& view) {
    int32_t region = -1;
    if (view.MapScreenShown) {
        const TViewState& shown = ViewState();
        region = RegionDefs().GetRegionAtPoint(shown.MouseMapX, shown.MouseMapY);
    }
    sim.HoverCount = region == sim.CurRegion ? sim.HoverCount + 1 : 1;
    sim.CurRegion = region;
    if (sim.PendingClickRegion == gseArmedFirstClick && region != -1 && sim.LeftReleased)
        sim.PendingClickRegion = region;
}

}  // namespace

void GreetTheTurn(TGameSim& sim) {
    sim.SetStatusMessage(
        ReplaceMarkers(Localize("strGUI_Status_TurnStart"), {TurnToDateText(sim.Turn, true)}),
        gseTurnStartMs);
    // The anthem of the player's faction greets the new turn unless a music
    // plays; no player (a window over a hosted game), no sound.
    TMediaLibrarian* media = MediaLibrarian();
    if (media && sim.PlayerFaction && !media->IsAnyMusicPlaying()) {
        const TFactionDef* def = sim.PlayerFaction->GetDefinition();
        const std::string anthem = def ? def->Anthem : std::string();
        media->PlaySound(anthem.empty() ? "$sndPromoteOrder" : anthem);
    }
}

int32_t& MusicPeriod() {
    return plat::Global<TMusicState>().Period;
}

void ExportData(TGameSim& sim, TRenderInfos& view, TListThings& things) {
    TExportFrame frame{sim, view, things};
    SetExportStepLabel("PreExport");
    sim.SetCursorOverElt(false);
    for (const TExportStep& step : ExportStepTable()) {
        if (!ExportStepRuns(step)) continue;
        SetExportStepLabel(step.Label);
        GuardedStep(step, frame);
    }
    SetExportStepLabel("Ending");
}

void PreExport(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    TRenderInfos& view = frame.View;
    int step = 0;
    // The list of the frame starts empty.
    frame.Things.Clear();
    GuardedVoid("TGameSim.PreExport", step, [&] {
        step = 10;
        sim.ViewReady = true;
        step = 20;
        if (sim.TurnStartPending) sim.CheckForAutoPopUpMessage();
        step = 21;
        THost* host = GameHost();
        if (host && host->HoldCount == 0 && host->Busy() && view.FrameCount % gseDayFrames == 0 &&
            sim.ModalFrontEndUID == -1 && !gseTurnPaused(GameStates())) {
            step = 22;
            if (!gseStepTheTurn(sim, *host)) return;
            // The day drew frames of its own into this list: this frame
            // starts again from an empty one.
            frame.Things.Clear();
        }
        step = 30;
        const TSettings& settings = Settings();
        if (host && host->Busy())
            view.TargetFPS = 100;
        else if (!settings.CPUThrottling)
            view.TargetFPS = 25;
        // Automatic turns, only with "FullDebug" (cleared below without).
        TSettings& s = Settings();
        if (host && !host->Busy() && s.AutoTurnsLeft > 0 &&
            (sim.LastTurn <= 0 || sim.Turn <= sim.LastTurn) && GameStates().IsInAnyLever()) {
            s.AllAI = true;
            --s.AutoTurnsLeft;
            if (sim.InternetGame)
                EndTurnMultiplayer(sim);
            else
                EndTurn(sim);
        }
        if (s.AllAI) sim.SeeAll = true;
        if (!s.FullDebug) {
            sim.SeeAll = false;
            s.AllAI = false;
            s.aiAutoTurn = 0;
            s.AutoTurnsLeft = 0;
            s.aiFlushOnCalc = false;
            if (host) host->DebugHosting = 0;
        }
        gseMusic(sim, view);
        step = 40;
        gseMouseOverMap(sim, view);
        step = 50;
        // The wheel: the track bar under the mouse, else the window's
        // scroll events, else the screen's scroll step.
        ApplyWheelToWindows(
            view, [&sim](int32_t uid, int32_t amount) { sim.ScrollFrontEnd(uid, amount); });
        step = 60;
        CheckScript(sim);
        step = 70;
        if (sim.RegionCmns) sim.RegionCmns->ClearOverlays();
        step = 80;
        gseRegionUnderMouse(sim, view);
        step = 90;
        if (view.FrameCount == 0)
            AddToLog({"Game Engine version:", gseEngineVersion}, lsInfo, loNone, MainChannel);
        step = 100;
        if (s.FullDebug && s.MapEditorMode) gseReloadOutlines(view);
        step = 110;
        sim.LeftReleased = sim.RightReleased = false;
        Tooltips().Reset();
        sim.FrameMapGroups.clear();
        if (TOrbComponentManager* windows = OrbComponents()) windows->UpdateDynComponents(view);
        s.MemUsage = 10;
        if (s.TextureLevel > 2) s.TextureLevel = 2;
    });
}

void ExportCursor(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    THost* host = GameHost();
    if (host && host->AIEngine && host->AIEngine->AIRunning()) return;
    TViewState& shown = ViewState();
    // The hourglass of a long operation stays.
    if (shown.ScreenCursor == "curLoad") return;
    std::string wanted = "curDefault";
    if (sim.IsCursorOverElt()) wanted = "curDrag";
    if (shown.ScreenCursor != wanted) shown.ScreenCursor = wanted;
}

void ExportTestImg(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    if (TThing* screen = ScreenThing(fnVirtualScr, false)) {
        TMediaLibrarian* media = MediaLibrarian();
        if (media && media->GetMediaInfo("testpng.png", true))
            screen->AddSlaveAt(300, 500, "testpng.png");
        if (media && media->GetMediaInfo("testbmp.bmp", true))
            screen->AddSlaveAt(800, 500, "testbmp.bmp");
    }
    // Each map-view request is carried out once; the debug box's marker
    // shows only in the frame that raised it.
    sim.NoReSupplyMarker = false;
    sim.MapCenterTarget = {-1, -1, -1, -1};
    sim.MapJumpX = sim.MapJumpY = -1;
    sim.VisibleRegionsChanged = false;
}

void ExportMusicResume(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    if (sim.MusicPausedAt == 0 || plat::tickCount() - sim.MusicPausedAt <= gseMusicResumeMs) return;
    sim.MusicPausedAt = 0;
    if (TMediaLibrarian* media = MediaLibrarian()) media->PauseMusic(false);
}

void ExportSwitchAndJump(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    if (sim.EnterMapRequest) {
        GameStates().OutState(stMainMenu);
        GameStates().ToState(stMilitary);
        sim.EnterMapRequest = false;
    }
    TFrontEnd* fe = FrontEnd();
    if (!fe || fe->RandomMapJumps <= 0 || frame.View.FrameCount % gseMapJumpFrames != 0) return;
    TRegionDefs& defs = RegionDefs();
    if (defs.Count() <= 0) return;
    --fe->RandomMapJumps;
    // The presentation's draws: a debug jump never moves the game's dice.
    const TRegionDef* across = defs.At(PresentationDice(defs.Count() - 1));
    const TRegionDef* down = defs.At(PresentationDice(defs.Count() - 1));
    sim.MapCenterTarget = {across ? across->XC : -1, down ? down->YC : -1, -1, -1};
}

}  // namespace TGameSimExport
