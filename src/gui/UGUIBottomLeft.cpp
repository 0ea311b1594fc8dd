/*
 * Shows the selected region's landscape, terrain, weather and the player's stocks there, and runs
 * the buttons that choose a map overlay. SetRegion stores the region and calls Update, which
 * redraws the panel and then brings the filter fields into line with the game's active overlay.
 * CurrentFilter is the overlay chosen and AppliedFilter the one last passed on; they differ only
 * while a change is under way. A click reaches the game through ApplyFilter, which sends
 * CurrentFilter as a command that can also switch an overlay off, so the fields must be set in the
 * right order around it.
 */
#include "gui/UGUIBottomLeft.h"

#include <string_view>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIControls.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

constexpr const char* bottomLeftForm = "GUIBottomLeft";
constexpr const char* bottomLeftFilterPrefix = "GUIBottomLeft.btn_Filter";
// Filters with a hint of their own; a button numbered above them is a
// no-overlay button marked "ERROR".
constexpr int32_t bottomLeftNamedFilters = 8;

TOrbGraphicButton* bottomLeftFilterButton(int32_t i) {
    // An optional lookup: a null result is how the loops over the filter buttons find their end.
    return GUIButton(bottomLeftFilterPrefix + std::to_string(i), false);
}

void bottomLeftCaption(const char* name, const std::string& text) {
    if (TOrbLabel* label = GUILabel(name, false)) label->SetCaption(text);
}

void bottomLeftImage(const char* name, const std::string& picture) {
    if (TOrbImage* image = GUIImage(name, false)) image->SetImage(picture);
}

}  // namespace

TGUIBottomLeft::TGUIBottomLeft() {
    GUIForm(bottomLeftForm);
}

void TGUIBottomLeft::Init() {
    TGUIWindow::Init();
    Initialised = true;
    if (TOrbGraphicButton* menu = GUIButton("GUIBottomLeft.btn_FilterMenu", true)) {
        menu->OnClick = [this](TOrbDxComponent&) { OnClickFilterMenu(); };
        menu->Tag = 0;
        menu->SetHint(Localize("strGUI_BL_FilterOverlay"));
    }
    // Stops at the first missing number, so a gap in the numbering would leave later buttons
    // without a handler. Tag carries the filter number to OnClickFilter, where 0 means "no
    // overlay".
    for (int32_t i = 0;; ++i) {
        TOrbGraphicButton* b = bottomLeftFilterButton(i);
        if (!b) break;
        b->OnClick = [this](TOrbDxComponent& sender) { OnClickFilter(sender); };
        if (i == 0) {
            b->Tag = 0;
            b->SetHint(Localize("strGUI_BL_FilterNoOverlay"));
        } else if (i <= bottomLeftNamedFilters) {
            b->Tag = i;
            b->SetHint(Localize("MapFilter" + std::to_string(i) + "Hint"));
        } else {
            b->Tag = 0;
            b->SetHint("ERROR");
        }
    }
    HideFilters();
    // Starts from "no overlay" and no region. If the game already has an overlay on, Update takes
    // it over right after this.
    CurrentFilter = AppliedFilter = 0;
    Region = PreviousRegion = -1;
}

void TGUIBottomLeft::Update() {
    TGUIWindow::Update();
    if (!Initialised) Init();
    int step = 0;
    GuardedVoid("TGUIBottomLeft.Update", step, [&] {
        // Both are -1 after Init. SetRegion only stores a region that differs from the current
        // one, so the two are unequal once a region has been set.
        if (Region == -1 || Region == PreviousRegion)
            ShowNoRegion();
        else
            ShowRegion();
        step = 10;
        // A filter chosen elsewhere (a hot key) is taken over.
        TGameSim* game = GameSim();
        // Taking over the game's filter only sets the fields. Sending its number back through
        // ApplyFilter would switch the overlay off again. Without a game the filter counts as 0.
        const int32_t active = game ? game->MapFilter : 0;
        if (active != CurrentFilter)
            CurrentFilter = AppliedFilter = active;
        else if (CurrentFilter != AppliedFilter)
            ApplyFilter();
        step = 20;
        if (game) bottomLeftImage("GUIBottomLeft.imgForeground", "Foreground_" + game->ScenName);
    });
}

void TGUIBottomLeft::SetRegion(int32_t region) {
    // -1 does not clear the panel: the region shown before stays and is drawn again. The same
    // region again also just refreshes, which picks up new weather and stocks.
    if (region != -1 && region != Region) {
        PreviousRegion = Region;
        Region = region;
    }
    Update();
}

void TGUIBottomLeft::ShowRegion() {
    const TGameSim* game = GameSim();
    const TRegionDef* def = RegionDefs().At(Region);
    if (!game || !def) {
        ShowNoRegion();
        return;
    }
    const int32_t weather = game->Weather ? game->Weather->GetWeather(Region) : 0;
    // Without a terrain definition the landscape and both captions keep what they showed, while
    // weather and stocks are still updated.
    const TTerrainDef* terrain = TerrainDefs().At(def->GetTerrainType());
    if (terrain) {
        bottomLeftImage("GUIBottomLeft.img_Landscape", terrain->GetImageName(weather));
        bottomLeftCaption("GUIBottomLeft.lb_region_Terrain", terrain->Name);
        bottomLeftCaption("GUIBottomLeft.lb_region_Terrain_Shadow", terrain->Name);
    }
    if (const std::string picture = GetWeatherImage(weather); !picture.empty())
        bottomLeftImage("GUIBottomLeft.img_region_Weather", picture);
    showStocks(Region);
}

void TGUIBottomLeft::ShowNoRegion() {
    bottomLeftImage("GUIBottomLeft.img_Landscape", "Alpine_blizzard");
    bottomLeftCaption("GUIBottomLeft.lb_region_Terrain", "No Terrain");
    bottomLeftCaption("GUIBottomLeft.lb_region_Terrain_Shadow", "No Terrain");
    if (TOrbImage* image = GUIImage("GUIBottomLeft.img_region_Weather", false))
        image->SetImage("NothingBitmap.bmp");
    // A negative region skips the lookup in showStocks, so both figures are written from an empty
    // record.
    showStocks(-1);
}

void TGUIBottomLeft::showStocks(int32_t regionUID) {
    // The faction's record is read, never made: a window creates no model
    // state (a region the player never had a record of holds no structure
    // of his, so its stocks read 0 either way).
    TAssets stocks;
    const TGameSim* game = GameSim();
    TFaction* player = game ? game->PlayerFaction : nullptr;
    if (player && regionUID >= 0)
        if (const TRegion* record = player->Regions.Find(regionUID)) record->GetStocks(stocks);
    bottomLeftCaption("GUIBottomLeft.lb_region_Supply", std::to_string(stocks.Supply));
    bottomLeftCaption("GUIBottomLeft.lb_region_Ammo", std::to_string(stocks.Ammo));
}

std::string TGUIBottomLeft::GetWeatherImage(int32_t weather) const {
    if (weather < 0 || weather > 4) return {};
    const TOrbMainForm* form =
        GUIFind<TOrbMainForm>(bottomLeftForm, false, TOrbWidgetKind::MainForm);
    if (!form) return {};
    // The names are stored as one text separated by "|" and counted from 0, so weather 3 takes the
    // fourth. The views point into the form's text, hence the copy into a string on return. A list
    // that is too short gives an empty name, and ShowRegion then keeps the old picture.
    const std::vector<std::string_view> fields = SplitFieldsEach(form->StorageVal[0], '|');
    const size_t i = static_cast<size_t>(weather);
    return i < fields.size() ? std::string(fields[i]) : std::string();
}

void TGUIBottomLeft::OnClickFilterMenu() {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    // Button 1 stands for the whole row, since the buttons are shown and hidden together. If it is
    // missing, the click only plays its sound.
    const TOrbGraphicButton* first = GUIButton(bottomLeftFilterPrefix + std::string("1"), true);
    if (!first) return;
    if (first->Visible)
        HideFilters();
    else
        ShowFilters();
}

void TGUIBottomLeft::OnClickFilter(TOrbDxComponent& sender) {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    // With filter 3 on, a click on 5 sends "5" and leaves both fields at 5. A second click on 5,
    // or one on button 0, sends "5" again, and both fields become 0. That is why ApplyFilter has
    // to run before they are zeroed.
    const int32_t chosen = sender.Tag, shown = CurrentFilter;
    if (chosen != shown && chosen != 0) {
        AppliedFilter = shown;
        CurrentFilter = chosen;
        ApplyFilter();
        return;
    }
    // The active filter chosen again, or the no-overlay button: the game's
    // command switches the active overlay off.
    ApplyFilter();
    CurrentFilter = AppliedFilter = 0;
}

void TGUIBottomLeft::ApplyFilter() {
    if (TGameSim* game = GameSim()) game->OnToFilter(std::to_string(CurrentFilter));
    // Updated even without a game, so the two fields agree after each call.
    AppliedFilter = CurrentFilter;
}

void TGUIBottomLeft::ShowFilters() {
    setFilterButtonsVisible(true);
}

void TGUIBottomLeft::HideFilters() {
    setFilterButtonsVisible(false);
}

void TGUIBottomLeft::setFilterButtonsVisible(bool visible) {
    // Includes button 0. The menu button has no number in its name, so it stays visible and can
    // open the row again.
    for (int32_t i = 0;; ++i) {
        TOrbGraphicButton* b = bottomLeftFilterButton(i);
        if (!b) break;
        b->Visible = visible;
    }
}
