/*
 * Draws two animations from records the battle host keeps: the balance of the battle being fought
 * and a bombardment mark on the map. The battle part only reads its gauge record and, depending on
 * one setting, refreshes a window or fills the hosting screen through two small helpers that place
 * text and pictures at the screen definition's points. The bombardment part also advances its own
 * record, so each call that draws moves the mark on by one frame. Both do nothing when their
 * record or the game state gives them nothing to show.
 */
#include "export/UExportHostAnim.h"

#include <algorithm>
#include <string>

#include "export/UExportSteps.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGUIWindow.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "world/URegionDef.h"

namespace TGameSimExport {
namespace {

constexpr const char* ehaStep = "TGameSim.ExportHostBattleAnim";
// The mark's frames: 3 seconds at 25 frames a second.
constexpr int32_t ehaBombardFrames = 75;

// A text of the hosting screen at its point, within the width its
// parameter gives.
void ehaText(TThing& screen, const TFrontEndDef& def, int32_t point, int32_t widthParam,
             const std::string& text, const char* font) {
    int32_t x = 0, y = 0;
    // Without a point there is no place to draw, so this text is dropped while the rest of the
    // screen is still filled.
    if (!StepPoint(ehaStep, def, point, x, y)) return;
    TTextFormat format;
    InitTextFormat(format);
    format.X = x;
    format.Y = y;
    format.Text = text;
    format.Font = font;
    format.Color = ThingOpaqueBlack;
    format.Centred = true;
    // The parameter is a width, not a position: a point at x 100 with a parameter of 80 puts the
    // right edge at 180.
    format.RightEdge = x + def.GetParam(widthParam, false);
    screen.AddGMEText(format);
}

void ehaPicture(TThing& screen, const TFrontEndDef& def, int32_t point, const std::string& name) {
    int32_t x = 0, y = 0;
    // A side without a commander has no portrait to show.
    if (!name.empty() && StepPoint(ehaStep, def, point, x, y))
        screen.AddBitmap(name, x, y, false, -1, false, 100, false, -1);
}

}  // namespace

void ExportHostBattleAnim(TExportFrame& frame) {
    if (!GameStates().IsHostScale()) return;
    const TSettings& s = Settings();
    const TCombatGaugeInfos& g = HostBattle().CombatGauge;
    if (s.InoCombatGauge == 2) {
        // The window writes only its slots: it is refreshed whatever the
        // delay says.
        if (TOrbComponentManager* windows = OrbComponents(); windows && windows->GUICombatGauge)
            windows->GUICombatGauge->Update();
        return;
    }
    // Gauge 0 means there is no balance to show yet, so neither screen is touched.
    if (s.HostScaleDelay == 0 || g.Gauge == 0) return;
    TThing* screen = ScreenThing(fnHostScale, true);
    const TFrontEndDef* def = ScreenDef(fnHostScale);
    if (!screen || !def) return;
    const std::string balance = TGameSim::GetHostingScaleImage(g.Gauge);
    // Here the balance picture goes into the frame's own list at the screen's position, one Z step
    // below the screen, while the banners are added to the screen itself.
    if (s.InoCombatGauge == 0) {
        AddPlainGME(frame.Things, screen->X, screen->Y, 255, 255, 255, 255, 225, -1, screen->Z - 1,
                    balance);
        ehaPicture(*screen, *def, 0, g.FirstBanner);
        ehaPicture(*screen, *def, 1, g.SecondBanner);
        return;
    }
    if (s.InoCombatGauge != 1) return;
    ehaPicture(*screen, *def, 0, g.FirstBanner);
    ehaPicture(*screen, *def, 1, g.SecondBanner);
    ehaPicture(*screen, *def, 2, balance);
    ehaPicture(*screen, *def, 3, g.FirstPortrait);
    ehaPicture(*screen, *def, 4, g.SecondPortrait);
    ehaText(*screen, *def, 5, 0, std::to_string(g.Day), "2");
    // A negative region ID counts as land and is never looked up; the test must stay first to keep
    // it out of IsLand.
    const bool land = g.RegionID < 0 || RegionDefs().IsLand(g.RegionID);
    // Range 0 is shown as words for close range, on land or at sea, and any other range as its
    // number.
    ehaText(*screen, *def, 6, 1,
            g.Range != 0 ? std::to_string(g.Range)
                         : Localize(land ? "strLandCloseRange" : "strNavCloseRange"),
            "1");
    ehaText(*screen, *def, 7, 2, std::to_string(g.FirstPower), "1");
    ehaText(*screen, *def, 8, 3, std::to_string(g.SecondPower), "1");

    const int32_t messagesUID = ScreenUID(fnMessages);
    TThing* messages = ScreenThing(fnMessages, true);
    const TFrontEndDef* messagesDef = ScreenDef(fnMessages);
    // The hosting screen is already filled at this point, so a missing message screen costs only
    // the narrative lines.
    if (!messages || !messagesDef) {
        // Every frame of the battle would say it again: once.
        LogThingOnce(
            {ehaStep, "Target front end definition not found, seeking front end UID:", messagesUID},
            lsError);
        return;
    }
    const int32_t lines = std::min<int32_t>(9, messagesDef->EltCoo.Count());
    for (int32_t i = 0; i < lines; ++i)
        if (const TCoo* at = messagesDef->EltCoo.Get(i))
            messages->AddSimpleText(g.Lines[static_cast<size_t>(i)], "0", at->X + 10, at->Y,
                                    ThingOpaqueBlack);
}

void ExportHostBombardAnim(TExportFrame& frame) {
    // A reference, because the frame counter must be kept in the host's record from one call to
    // the next.
    THostBombard& mark = HostBattle().Bombard;
    // Frames 1 to 75 are drawn. The 75th call leaves the counter at 76, which ends the mark here
    // until the counter is set back into the range.
    if (mark.Frame <= 0 || mark.Frame > ehaBombardFrames) return;
    if (mark.Frame == 1) {
        PlayMediaSound("$sndBroadsides");
        frame.Sim.MapJumpX = mark.X;
        frame.Sim.MapJumpY = mark.Y;
    }
    // Counts up only after the test for frame 1, so the sound and the map jump happen once for
    // each mark.
    ++mark.Frame;
    AddPlainGME(frame.Things, mark.X, mark.Y, 255, 255, 255, 255, 225, -1, 15,
                Settings().Use3D ? "map_navalbomb_3D.png" : "map_navalbomb.png");
}

}  // namespace TGameSimExport
