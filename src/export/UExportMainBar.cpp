// The faction bar of the older map screens and the faction picker.
#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UFileParser.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UPresentationRandom.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gui/UGUIObjectives.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "shell/UViewState.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace TGameSimExport {
namespace {

constexpr int32_t embAssetButtons = 24;
// Button i stands at point 42 + i and its value at 66 + i. The 24 buttons end at 65, so a larger
// button count would run into the value points. The rank gauge also uses point 42.
constexpr int32_t embFirstAssetPoint = 42;
constexpr int32_t embFirstValuePoint = 66;
constexpr uint32_t embTerrainColour = MakeColor(244, 226, 171, 255);
// The date plate answers the mouse with a single slot of its own, the
// last of the game object's single slots; the rank gauge with the one
// before it.
constexpr int32_t embDatePlateSlot = 28;
constexpr int32_t embGaugeSlot = 27;

// Holds the replacement clock; an empty Read means the computer's local time.
struct TMainBarClock {
    std::function<TClockTime()> Read;
};

TClockTime embLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // Writes into the caller's own tm, unlike std::localtime, which returns shared storage.
    localtime_r(&now, &tm);
    return {tm.tm_hour, tm.tm_min};
}

// The stock of the asset merchandise i carries; 0 when none does.
int32_t embAssetValue(const TFaction& faction, int32_t merc) {
    // Searches the mapping backwards: fields 0 to 26 are asked in turn which merchandise they
    // belong to, and the first match ends the search.
    for (int32_t field = 0; field < 27; ++field)
        if (AssetMercOfField(field) == merc) return faction.GetAssetStock(field);
    return 0;
}

// Step 9's detail: by the asset the merchandise carries.
std::string embAssetDetail(const TGameSim& sim, int32_t merc) {
    std::string text;
    sim.MainBarAssetText(merc, text);
    return text;
}

// Dereferences the player faction without a test, so the caller must have checked it.
void embAssets(TExportFrame& frame, TThing& bar, const TFrontEndDef& def) {
    TGameSim& sim = frame.Sim;
    const TFaction& player = *sim.PlayerFaction;
    const TMerchandises* mercs = GameDB().Merchandises.get();
    // Without a merchandise table the count is 0 and no buttons are drawn.
    const int32_t count = mercs ? mercs->Count() : 0;
    for (int32_t i = 0; i < std::min(embAssetButtons, count); ++i) {
        int32_t x = 0, y = 0;
        // A missing point drops this button alone; the index, and with it the UID and picture of
        // later buttons, does not shift.
        if (!def.VariousCoo.Get(embFirstAssetPoint + i)) continue;
        def.GetVariousCoo(embFirstAssetPoint + i, x, y);
        // A button placed at (0, 0) is not part of this bar.
        if (x == 0 && y == 0) continue;
        const int32_t uid = sim.NationIconUIDs[i];
        // A button without a UID (-1) must not count as hovered when the mouse is over nothing.
        const bool hovered = uid != -1 && sim.MouseOverUID == uid;
        // The name joins state and index: hovered button 3 uses "MB_AssetBtn_ovr3.png".
        bar.AddBitmap(std::string(hovered ? "MB_AssetBtn_ovr" : "MB_AssetBtn_off") +
                          std::to_string(i) + ".png",
                      x, y, true, uid, false, 100, false, -1);
        TTextFormat value;
        InitTextFormat(value);
        // The value is placed by point index instead of coordinates: button 5 stands at point 47,
        // its value at 71.
        value.VariousIndex = embFirstValuePoint + i;
        value.Text = std::to_string(embAssetValue(player, i));
        value.Font = "6";
        value.Color = ThingOpaqueBlack;
        bar.AddFEETextByFormat(value);
        if (hovered) {
            // May be null; the tooltip then has an empty name and text but still the detail.
            const TMerchandise* m = mercs->At(i);
            ShowToolTip(frame.Things,
                        {(m ? m->Name : std::string()) + "\xA7" + (m ? m->Text : std::string()) +
                         "\xA7" + embAssetDetail(sim, i)},
                        false, frame.View);
        }
    }
}

// Step 5: under the prestige rule, the player's rank among the majors as
// the gauge's tile (the leader being the major ranked first by VP).
void embGauge(TExportFrame& frame, const TThing& bar, const TFrontEndDef& barDef, int32_t barUID) {
    TGameSim& sim = frame.Sim;
    TFaction* player = sim.PlayerFaction;
    const TFaction* leader = sim.VPLeader;
    // The gauge needs a player, a ranked leader and the rule at setting 3; otherwise neither the
    // tile nor its tooltip is added.
    if (!player || !leader || Settings().rulNationalMorale != 3) return;
    if (!barDef.VariousCoo.Get(embFirstAssetPoint)) return;
    int32_t x = 0, y = 0;
    barDef.GetVariousCoo(embFirstAssetPoint, x, y);
    const int32_t uid = sim.SingleSlotUIDs[embGaugeSlot];
    const int32_t rank = player->VPRankMajors;
    // The tile is the rank less one, held to the ten tiles 0 to 9: rank 1 gives 0, rank 10 gives
    // 9, and rank 14 also gives 9.
    AddGME(frame.Things, barDef.X + x, barDef.Y + y, uid, 255, 255, 255, 255, uid != -1,
           std::clamp(rank - 1, 0, 9), barUID, bar.Z + 1, barUID, 255, "VPGauge.png", "{Faction}",
           bar.GetUID(), -1);
    if (uid == -1 || sim.MouseOverUID != uid) return;
    // Built after the hover test, so the text is put together just for a frame that shows it.
    const std::string ranks = GUINationRanksText(sim);
    ShowToolTip(frame.Things,
                {ReplaceMarkers(Localize("strNationPrestigeExplain"),
                                {std::to_string(rank), leader->GetName(),
                                 std::to_string(player->GetVictoryVPThreshold())}),
                 ranks},
                false, frame.View);
}

void embDatePlate(TExportFrame& frame, TThing& menu, const TFrontEndDef& menuDef, int32_t barUID) {
    TGameSim& sim = frame.Sim;
    // Element 0 places the plate and element 1 the date on it. Without the plate there is no
    // tooltip either; without element 1 the plate stays blank but still answers the mouse.
    const TCoo* plate = menuDef.EltCoo.Get(0);
    if (!plate) return;
    const int32_t uid = sim.SingleSlotUIDs[embDatePlateSlot];
    TGameElt* elt = AddGME(frame.Things, menu.X + plate->X, menu.Y + plate->Y, uid, 255, 255, 255,
                           255, uid != -1, -1, barUID, menu.Z + 2, barUID, 225,
                           menuDef.GetStrParam(0), "{None}", menu.GetUID(), -1);
    if (const TCoo* text = menuDef.EltCoo.Get(1))
        elt->AddSimpleText(TurnToDateText(sim.Turn, true), "4", text->X, text->Y,
                           Settings().colTurn);
    if (uid == -1 || sim.MouseOverUID != uid) return;
    // For first turn 1, current turn 5 and last turn 20, the hint gets 5 (the current turn counted
    // in) and 15. On the last turn itself it gets 0 remaining; the ended text comes once the
    // current turn is past the last.
    const std::string tip = sim.LastTurn < sim.Turn
                                ? Localize("strGameEnded")
                                : Localize("strScenarioEnd") + " " +
                                      TurnToDateText(sim.LastTurn, false) + " " +
                                      ReplaceMarkers(Localize("strHintTurnRemaining"),
                                                     {std::to_string(sim.Turn - sim.FirstTurn + 1),
                                                      std::to_string(sim.LastTurn - sim.Turn)});
    ShowToolTip(frame.Things, {tip}, false, frame.View);
}

// Draws up to four pieces and stops at the first missing point among 0 and 1: without 0 there is
// no clock, without 1 just the first picture. Point 0 is used as it stands, while points 1 and 2
// are added to the menu's origin.
void embClock(TExportFrame& frame, const TThing& menu, const TFrontEndDef& menuDef, int32_t level) {
    // Read once, so that both hands show the same moment.
    const TClockTime t = MainBarClockTime();
    int32_t x = 0, y = 0;
    if (!StepPoint("TGameSim.ExportMainBar", menuDef, 0, x, y)) return;
    AddPlainGME(frame.Things, x, y, 255, 255, 255, 255, -1, -1, menuDef.GetParam(0, false),
                menuDef.GetStrParam(1));
    if (!StepPoint("TGameSim.ExportMainBar", menuDef, 1, x, y)) return;
    int32_t minute = 0, hour = 0;
    // The outputs come minute first, then hour.
    ClockHandFrames(t, minute, hour);
    // Both hands share one point and differ in picture, frame and depth: the minute hand at Z + 2,
    // the hour hand at Z + 3, and the optional last piece at Z + 4.
    AddPlainGME(frame.Things, menu.X + x, menu.Y + y, 255, 255, 255, 255, -1, minute, menuDef.Z + 2,
                menuDef.GetStrParam(2));
    AddPlainGME(frame.Things, menu.X + x, menu.Y + y, 255, 255, 255, 255, -1, hour, menuDef.Z + 3,
                menuDef.GetStrParam(3));
    if (level > 1 && StepPoint("TGameSim.ExportMainBar", menuDef, 2, x, y))
        AddPlainGME(frame.Things, menu.X + x, menu.Y + y, 255, 255, 255, 255, -1, -1, menuDef.Z + 4,
                    menuDef.GetStrParam(4));
}

// First chooses the pictures and the terrain name from what the player knows of the current
// region, then draws them on the minimap or on the bar, never on both.
void embLandscape(TExportFrame& frame, TThing& bar, const TFrontEndDef& barDef) {
    TGameSim& sim = frame.Sim;
    TFaction* player = sim.PlayerFaction;
    const int32_t region = sim.CurRegion;
    // No player or no region (below 0) counts as unexplored, which also keeps a negative region
    // out of the calls below.
    const bool explored = player && region >= 0 && player->IsRegionExplored(region);
    // -1 stands for no weather to show, either because the region is unexplored or because there
    // is no weather object.
    const int32_t weather = explored && sim.Weather ? sim.Weather->GetWeather(region) : -1;
    // These defaults remain for an explored region while the map screen is not shown. An
    // unexplored region changes just the landscape picture, so its terrain name stays empty.
    std::string landscape = "Landscape_nothing.png";
    std::string weatherPicture = "blank";
    std::string terrain;
    if (!explored) {
        landscape = "TerraIncognita.png";
    } else if (frame.View.MapScreenShown) {
        landscape = sim.GetTerrainImage(region, weather);
        terrain = RegionDefs().GetTerrainName(region);
        if (barDef.GetParam(6, false) > 0) weatherPicture = TGameSim::GetWeatherImage(weather);
    }
    // Tests the region but not whether it is explored: an unexplored region gets the "blank"
    // picture, which gives no weather away.
    const bool weatherShown = region >= 0 && barDef.GetParam(6, false) > 0;
    int32_t x = 0, y = 0;
    // Parameter 3 at 1 moves the display to the minimap. Each path of this branch returns, so the
    // bar's places below are not used as a substitute when the minimap lacks its own.
    if (barDef.GetParam(3, false) == 1) {
        TThing* mini = ScreenThing(fnMinimap, true);
        const TFrontEndDef* miniDef = ScreenDef(fnMinimap);
        if (!mini || !miniDef || !miniDef->VariousCoo.Get(2)) return;
        miniDef->GetVariousCoo(2, x, y);
        AddGME(frame.Things, miniDef->X + x, miniDef->Y + y, mini->GetUID(), 255, 255, 255, 255,
               true, -1, mini->FrontEndUID, miniDef->Z - 2, mini->SubspaceUID, -1, landscape,
               "{None}", mini->GetUID(), -1);
        // The landscape picture is already drawn by now; without a region it stands alone, without
        // weather or terrain name.
        if (region < 0) return;
        if (weatherShown && miniDef->VariousCoo.Get(1)) {
            miniDef->GetVariousCoo(1, x, y);
            mini->AddBitmap(weatherPicture, x, y, false, -1, false, 100, false, -1);
        }
        if (miniDef->VariousCoo.Get(3)) {
            miniDef->GetVariousCoo(3, x, y);
            mini->AddSimpleText(terrain, "0", x, y, embTerrainColour);
        }
        return;
    }
    // A bar without the landscape's places (a bar of another layout) shows
    // none.
    if (!barDef.VariousCoo.Get(0) || !barDef.VariousCoo.Get(3)) return;
    // Point 0 goes to the frame as it stands, while the weather and the terrain name are placed
    // relative to the bar.
    barDef.GetVariousCoo(0, x, y);
    AddPlainGME(frame.Things, x, y, 255, 255, 255, 255, -1, -1, barDef.GetParam(1, false),
                landscape);
    if (region < 0) return;
    if (weatherShown && barDef.VariousCoo.Get(2)) {
        barDef.GetVariousCoo(2, x, y);
        bar.AddBitmap(weatherPicture, x, y, false, -1, false, 100, false, -1);
    }
    // Needs no test of its own, since point 3 was required before the landscape was drawn.
    barDef.GetVariousCoo(3, x, y);
    bar.AddText(terrain, "0", x, y, embTerrainColour, true, ThingOpaqueBlack, 0, 100, false);
}

}  // namespace

// Replaces the time source for later calls until it is set again; an empty function brings back
// the local time.
void SetMainBarClock(std::function<TClockTime()> clock) {
    plat::Global<TMainBarClock>().Read = std::move(clock);
}

TClockTime MainBarClockTime() {
    const TMainBarClock& c = plat::Global<TMainBarClock>();
    return c.Read ? c.Read() : embLocalTime();
}

// Turns a time into picture frames for the two hands. The hour hand has five steps to the hour and
// moves on with the minutes: 15:30 gives minute 30 and hour (3 + 0.5) * 5 = 17.5, rounded to the
// even 18, while 14:30 gives 12.5 and so 12.
void ClockHandFrames(const TClockTime& time, int32_t& minute, int32_t& hour) {
    // Hour 12 becomes 0, so midday and midnight give the same frames.
    const int32_t h = time.Hour > 11 ? time.Hour - 12 : time.Hour;
    // A replaced clock may return any number; the held value also feeds the hour hand below.
    minute = std::clamp(time.Minute, 0, 59);
    hour = RoundHalfEven((h + minute / 60.0) * 60.0 / 12.0);
}

void ExportMainBar(TExportFrame& frame) {
    // The bar belongs to the older windows, so the newer window setting turns it off entirely.
    if (Settings().inoUseNewWindowsCW || !GameStates().IsInAnyLever()) return;
    TThing* bar = ScreenThing(fnMainBar, true);
    TThing* menu = ScreenThing(fnMapMenu, true);
    const TFrontEndDef* barDef = ScreenDef(fnMainBar);
    const TFrontEndDef* menuDef = ScreenDef(fnMapMenu);
    // Without its screens the bar waits for a frame that has them.
    if (!bar || !menu || !barDef || !menuDef) return;
    TGameSim& sim = frame.Sim;
    const int32_t barUID = ScreenUID(fnMainBar);
    TFaction* player = sim.PlayerFaction;
    // Step 3: the banner leads to the capital.
    if (player)
        if (const TCoo* at = barDef->EltCoo.Get(0)) {
            const int32_t uid = sim.SingleSlotUIDs[TGameSim::slotGoToCapital];
            AddGME(frame.Things, bar->X + at->X, bar->Y + at->Y, uid, 255, 255, 255, 255, uid != -1,
                   -1, barUID, bar->Z, barUID, 225, player->GetTopLeftBannerImage(), "{Faction}",
                   bar->GetUID(), -1);
            if (uid != -1 && sim.MouseOverUID == uid) {
                std::string tip = Localize("strGoToCapital");
                // With full debugging on, the tooltip also gives the player faction's UID.
                if (Settings().FullDebug) tip += "\xA7#" + std::to_string(player->GetUID());
                ShowToolTip(frame.Things, {tip}, false, frame.View);
            }
        }
    // Step 4: the logo; its light flickers on the presentation's draw.
    const int32_t logo = barDef->GetParam(2, false);
    // 0 or less means no logo, 1 the one with the light, anything higher the animated one. The
    // random draw is made just for 1, anew on each call.
    if (logo > 0)
        if (const TCoo* at = barDef->EltCoo.Get(1)) {
            const char* picture = logo != 1                     ? "logo_Anim.png"
                                  : PresentationDice(100) <= 10 ? "logo_LightON.png"
                                                                : "logo_LightOFF.png";
            bar->AddBitmap(picture, at->X, at->Y, false, -1, false, 100, false, -1);
        }
    // Step 5: the rank gauge.
    embGauge(frame, *bar, *barDef, barUID);
    // Steps 6 to 8: the landscape under the mouse, with its weather and
    // terrain, on the bar or on the minimap.
    embLandscape(frame, *bar, *barDef);
    // Step 9: the asset buttons, with the player's stocks.
    if (player) embAssets(frame, *bar, *barDef);
    // Steps 10 and 11: the date plate and the clock.
    embDatePlate(frame, *menu, *menuDef, barUID);
    // 0 or less leaves the clock out, 1 draws it, and 2 or more adds the extra piece at the menu's
    // point 2.
    const int32_t clock = barDef->GetParam(5, false);
    if (clock > 0) embClock(frame, *menu, *menuDef, clock);
}

// Walks the factions in order and gives each one on offer the next free place in the picker,
// noting which one the mouse is over. The description is added after the loop, for that faction
// alone.
void ExportFactionsList(TExportFrame& frame) {
    if (!GameStates().IsFactionPick()) return;
    TThing* thing = ScreenThing(fnFactionPick, true);
    if (!thing) {
        // A module without the picker must not end the program.
        LogThingOnce({"TGameSim.ExportFactionsList",
                      " Target front end elements not found, seeking front end UID:",
                      ScreenUID(fnFactionPick)},
                     lsError);
        return;
    }
    const TFrontEndDef* def = ScreenDef(fnFactionPick);
    TGameSim& sim = frame.Sim;
    if (!def || !sim.Factions) return;
    const int32_t screenUID = ScreenUID(fnFactionPick);
    // The last usable place. With no places it is -1, so the loop ends at once.
    const int32_t limit = def->EltCoo.Count() - 1;
    int32_t nameX = 0, nameY = 0, hlX = 0, hlY = 0, descX = 0, descY = 0;
    // For each of these three points, -1 in both coordinates has a special meaning: no name, no
    // highlight, or the description as a tooltip.
    def->GetVariousCoo(0, nameX, nameY);
    def->GetVariousCoo(1, hlX, hlY);
    def->GetVariousCoo(2, descX, descY);
    // Counted apart from i, so that skipped factions leave no gap: if faction 1 is skipped,
    // factions 0 and 2 take places 0 and 1.
    int32_t slot = 0;
    const TFaction* hovered = nullptr;
    for (int32_t i = 0; i < sim.Factions->Count(); ++i) {
        if (slot > limit) break;
        TFaction* f = sim.Factions->Get(i);
        if (!f || f->GetInt(16) == 1 || f->GetInt(17) == 1) continue;
        const TFactionDef* fd = f->GetDefinition();
        // Picker pictures are used when the setting asks for them or the definition names one;
        // otherwise the mini flag serves, with another font for the name and no highlight.
        const bool flags =
            Settings().inoFactionAutocalcImgName || (fd && !fd->FactionPickFlag.empty());
        const bool over = sim.MouseOverUID == f->GetUID();
        if (over) hovered = f;
        const std::string picture = !flags ? f->GetMiniFlagImage()
                                    : over ? f->GetFactionPickHLImage()
                                           : f->GetFactionPickImage();
        const TCoo* at = def->GetCooElt(slot);
        if (!at) break;
        TGameElt* elt = AddGME(frame.Things, thing->X + at->X, thing->Y + at->Y, f->GetUID(), 255,
                               255, 255, 255, true, -1, screenUID, thing->Z + 2, screenUID, 225,
                               picture, "{Faction}", -1, -1);
        // Just the pair (-1, -1) hides the name; a single -1 is an ordinary coordinate.
        if (nameX != -1 || nameY != -1)
            elt->AddSimpleText(f->GetName(), flags ? "3" : "1", nameX, nameY, ThingOpaqueBlack);
        if (flags && over && (hlX != -1 || hlY != -1))
            elt->AddBitmap(def->GetStrParam(0), hlX, hlY, false, -1, false, 100, false, -1);
        ++slot;
    }
    // A text of nothing but blanks counts as none, so no empty box appears.
    if (!hovered || plat::trim(hovered->GetText(1)).empty()) return;
    // The alias is tried first; without one the faction's own text is shown.
    std::string description = TFileParser::GetAlias(hovered->GetText(1), true);
    if (description.empty()) description = hovered->GetText(1);
    if (descX == -1 && descY == -1)
        ShowToolTip(frame.Things, {description}, false, frame.View);
    else
        AddTextBlock(frame.Things, {description}, thing->X + descX, thing->Y + descY, thing->Z + 1,
                     "0", ThingOpaqueWhite, 115, false, false, false, false);
}

}  // namespace TGameSimExport
