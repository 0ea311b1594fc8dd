/*
 * Turns one sea zone into data-set entries and sets up the go-to buttons beside them. The trading
 * factions fill the first slots and the unused ones are blanked; then the area grid is cleared and
 * drawn again from the zone's trade areas. The data set and the form's buttons keep their values
 * between calls, so clearing has to come before drawing. A go-to button carries its target region
 * in ButtonTag, which OnClickGoTo reads to move the map before it closes the box.
 */
#include "gui/UGUISeaTradeBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbDataSet.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* stbNothing = "NothingBitmap.bmp";

std::string stbShip(int32_t n) {
    return "GUISeaTradeZone.imgShip" + std::to_string(n);
}

std::string stbGoTo(int32_t row) {
    return "GUISeaTradeZone.btnTradeZone" + std::to_string(row);
}

// The level's pictures: the plate, and the silhouette by the faction's
// style (sail for style 1, steam for the others).
std::string stbPlate(int32_t level) {
    return "SeaTrade_Plate" + std::to_string(level) + ".png";
}

std::string stbSilhouette(int32_t level, int32_t style) {
    return std::string("SeaTrade_Silhouette_") + (style == 1 ? "Sail" : "Steam") +
           std::to_string(level) + ".png";
}

}  // namespace

int32_t TGUISeaTradeBox::Level(int32_t ships) {
    // The numbers run against the strength: 0 to 150 ships give 3, 151 to 300 give 2 and 301 or
    // more give 1. Both limits belong to the weaker level.
    if (ships <= LevelThreeShips) return 3;
    return ships <= LevelTwoShips ? 2 : 1;
}

void TGUISeaTradeBox::Update() {
    TGUIWindow::Update();
    if (const TGameSim* game = GameSim()) Update(game->CurRegion);
}

void TGUISeaTradeBox::Update(int32_t zone) {
    TGameSim* game = GameSim();
    const TRegionDef* def = RegionDefs().At(zone);
    if (!game || !def || !game->RegionCmns) return;
    TOrbDataSet& data = DataSet();

    // The trading factions, each once, in the order of the zone's groups.
    std::vector<TFaction*> traders;
    game->RegionCmns->GetCommerceShipFactions(zone, traders, true);
    // Traders beyond the tenth are not shown, since a further one would write past its block of
    // slots: ships use 434 to 443, and the plates begin at 445.
    const int32_t shown = std::min(static_cast<int32_t>(traders.size()), MaxFactions);
    for (int32_t i = 0; i < shown; ++i) {
        TFaction& f = *traders[static_cast<size_t>(i)];
        const TRegion* record = f.Regions.Find(zone);
        // A faction without a record for this zone counts as 0 ships, yet it keeps its place and
        // is drawn at level 3.
        const int32_t ships = record ? record->GetCommerceShipsNb(false) : 0;
        const int32_t level = Level(ships);
        // Slots count from 0 but the form's ship images from 1: the first trader goes to slot 434
        // and to "imgShip1".
        data.Set(SlotShip + i, stbSilhouette(level, f.GetFacStyle()));
        data.Set(SlotPlate + i, stbPlate(level));
        data.Set(SlotBanner + i, f.GetBottomLeftBannerImage());
        data.Set(SlotTag + i, f.GetTag());
        if (TOrbImage* ship = GUIImage(stbShip(i + 1)))
            ship->SetHint(f.GetName() + ", " + Localize("strSC_CommerceValue") + " " +
                          std::to_string(ships));
    }
    for (int32_t i = shown; i < MaxFactions; ++i) {
        data.Set(SlotShip + i, stbNothing);
        data.Set(SlotPlate + i, stbNothing);
        data.Set(SlotBanner + i, stbNothing);
        data.Set(SlotTag + i, " ");
        if (TOrbImage* ship = GUIImage(stbShip(i + 1), false)) ship->SetHint("");
    }
    // The row pictures and the cells lie in one unbroken run, 478 to 567, so a single loop clears
    // both and stops just before the zone's name at 568.
    for (int32_t slot = SlotRow + 1; slot < SlotName; ++slot) data.Set(slot, stbNothing);
    // A row's button serves only the area drawn in it this time: the
    // others are hidden.
    for (int32_t r = 1; r <= GridSize; ++r)
        if (TOrbGraphicButton* b = GUIButton(stbGoTo(r), false)) {
            // OnClickGoTo takes -1 as "no target", so a button not given an area below cannot move
            // the map.
            b->ButtonTag = -1;
            b->OnClick = nullptr;
            b->SetHint("");
            b->Hide();
        }

    for (void* entry : def->TradeAreaInfos) {
        const auto* info = static_cast<const TTradeAreaInfo*>(entry);
        const TArea* area = info ? info->Area : nullptr;
        if (!area) continue;
        // The grid position is packed into the image fields: field 2 of MedOutlineImg is the row
        // and field 2 of SmlOutlineImg the column, while field 1 of each holds the picture. Both
        // count from 1, so a 0 leaves the area out.
        const int32_t row = StrToIntSafe(ExtractField(area->MedOutlineImg, 2, '|', false), true, 0);
        const int32_t col = StrToIntSafe(ExtractField(area->SmlOutlineImg, 2, '|', false), true, 0);
        if (row < 1 || col < 1) continue;
        // The grid's entries are the data set's only room for it: a row or
        // column beyond would write into other windows' entries.
        if (row > GridSize || col > GridSize) {
            if (!GridOverflowLogged)
                AddToLog({"TGUISeaTradeBox.Update", "Area", area->Name,
                          "has a row or column above 9, left out of the box"},
                         lsError, loPadFirst, MainChannel);
            // The flag belongs to the box and is not reset here, so repeated updates do not fill
            // the log.
            GridOverflowLogged = true;
            continue;
        }
        data.Set(SlotRow + row, ExtractField(area->MedOutlineImg, 1, '|', false));
        const std::string cell = ExtractField(area->SmlOutlineImg, 1, '|', false);
        // Row 3, column 4 goes to 477 + 27 + 4 = 508, and the picture of row 3 to 480. The cell's
        // name is cut at its first dot; a name without one is stored whole.
        data.Set(SlotRow + GridSize * row + col, cell.substr(0, cell.find('.')));
        TOrbGraphicButton* b = GUIButton(stbGoTo(row));
        // An area without regions has nowhere to go.
        if (!b || area->Count() == 0) continue;
        // The target is the middle entry of the area's region list, index 2 of 5 or 0 of 1. Areas
        // in the same row share one button, and the last one with regions sets it.
        b->ButtonTag = area->Items(area->Count() / 2);
        b->SetHint(Localize("strSC_GoTo") + " " + area->Name);
        // The handler captures this box, so the box must live as long as the button can be
        // clicked.
        b->OnClick = [this](TOrbDxComponent& s) { OnClickGoTo(s); };
        b->Show();
    }
    data.Set(SlotName, def->Name);
}

void TGUISeaTradeBox::OnClickGoTo(TOrbDxComponent& sender) {
    // The kind is tested first because the static_cast on the next line does no check of its own.
    if (sender.Kind() != TOrbWidgetKind::GraphicButton) return;
    const int32_t region = static_cast<TOrbGraphicButton&>(sender).ButtonTag;
    TGameSim* game = GameSim();
    const TRegionDef* def = RegionDefs().At(region);
    if (region == -1 || !game || !def) return;
    game->MapCenterTarget[0] = def->XC;
    game->MapCenterTarget[1] = def->YC;
    GameStates().SetSeaTradeBox(false);
    GUIPlaySound("$sndToHarbor");
}
