// The interface's small commands: each changes one setting of the view or
// of the selected stack, or opens one window through the front end.
#include <algorithm>
#include <array>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UViewService.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

// The digit that ends a command name (-1 when it ends otherwise).
int32_t lastDigit(const std::string& command) {
    // Calling back() on an empty string is undefined, so an empty command has to leave before the
    // next line.
    if (command.empty()) return -1;
    const char c = command.back();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// ShowOverlayHint indexes the table below with MapFilter, so an entry's position is its overlay
// number, and Ms is handed on unchanged to SetStatusMessage.
struct TOverlayHint {
    const char* Key;
    int32_t Ms;
};

// The hint of each map overlay, by its number.
constexpr std::array<TOverlayHint, 21> overlayHints = {{
    {"strNoOverlay", 0},
    {"strAllControlsOverlay", 3000},
    {"strSupplyLevel", 7000},
    {"strVPOverlay", 3000},
    {"strLoyaltyLevel", 3000},
    {"strStatesOverlay", 3000},
    {"strGrdRegionsOverlay", 3000},
    {"strWeatherZoneOverlay", 3000},
    {"strWeatherStatusOverlay", 3000},
    {"strEcoCollPointsOverlay", 0},
    {"strTradeAreaStatusOverlay", 10000},
    {"strTradeAreaOverlay", 0},
    {"strColPenOverlay", 0},
    {"strColoniesOverlay", 0},
    {"strSOIWorthOverlay", 0},
    {"strRevoltRisksOverlay", 0},
    {"strPopEthnicsBehavOverlay", 0},
    {"strDiploStatusOverlay", 8000},
    {"strMetropolOverlay", 8000},
    {"strDeJureOverlay", 8000},
    {"strRelationshipsOverlay", 8000},
}};

}  // namespace

void TGameSim::OnToMainMenu() {
    FrontService().ToState(FrontStateMainMenu);
}

void TGameSim::OnScrollLeft(int32_t buttonUID) {
    const int32_t screen = FrontService().ButtonParent(buttonUID);
    if (screen != -1) ScrollFrontEnd(screen, -1);
}

void TGameSim::OnScrollRight(int32_t buttonUID) {
    const int32_t screen = FrontService().ButtonParent(buttonUID);
    if (screen != -1) ScrollFrontEnd(screen, 1);
}

// Both scroll buttons end here. The new position is kept between 0 and the last one that still
// fills the page; a screen without a list is left alone.
void TGameSim::ScrollFrontEnd(int32_t screenUID, int32_t step) {
    TFrontService& front = FrontService();
    int32_t pos = 0, items = 0, page = 0;
    if (!front.ScreenList(screenUID, pos, items, page)) return;
    int64_t next = std::max<int64_t>(0, int64_t{pos} + step);
    // With 10 items and a page of 3, a step from 7 to 8 would need 11 items, so it goes back to 7.
    // The outer max covers a list shorter than its page, which stays at 0.
    if (items < next + page) next = std::max<int64_t>(0, int64_t{items} - page);
    front.SetScreenScrollPos(screenUID, static_cast<int32_t>(next));
}

void TGameSim::OnCancelAction(int32_t buttonUID) {
    FrontService().CancelScreenOf(buttonUID);
}

// A second call for the element already shown closes the detail window; another element, or null,
// opens it or keeps it open.
void TGameSim::ShowSubUnitDetail(TSubUnit* element) {
    TFrontService& front = FrontService();
    if (element && element == GetSelSubUnit() && front.IsState(FrontStateModelDetail))
        front.OutState(FrontStateModelDetail);
    else
        front.ToState(FrontStateModelDetail);
    // The selection may change only after the test above, which compares the new element with the
    // old one. Clearing SelModel keeps one kind of detail selected at a time.
    SetSelSubUnit(element);
    SelModel = nullptr;
    front.PlaySound("$sndTick");
}

// Works as the same toggle for a model, and clears the selected element in turn.
void TGameSim::ShowModelDetail(const TModel* model) {
    TFrontService& front = FrontService();
    if (model && model == SelModel && front.IsState(FrontStateModelDetail))
        front.OutState(FrontStateModelDetail);
    else
        front.ToState(FrontStateModelDetail);
    SelModel = model;
    SetSelSubUnit(nullptr);
}

// An index outside 0 to 3 changes no posture by itself, but the checks that follow still run on
// the stack as it stands.
void TGameSim::OnPostureButton(int32_t index) {
    TGroup* g = SelGroup;
    if (!g) return;
    // Offensive 0, defensive 1, passive 2; only the first button assaults.
    constexpr std::array<int32_t, 4> postures = {0, 0, 1, 2};
    if (index >= 0 && index <= 3) {
        // Buttons 0 and 1 both give posture 0 and differ only in the assault order, which every
        // button but the first takes away.
        g->SetPosture(postures[static_cast<size_t>(index)]);
        g->SetSpecOrder(soAssault, index == 0, true);
    }
    // A stack that is not activated may not stay offensive: button 0 sets posture 0 and the
    // assault order, then this branch moves the posture to 1 and resets the orders with only
    // soSynchWait in the keep set.
    if (!g->IsActivated()) {
        if (g->Posture == 0) g->SetPosture(1);
        TByteSet keep;
        keep.set(soSynchWait);
        g->ResetSpecOrders(keep);
    } else if (g->HasSpecOrder(soDisband) || g->HasSpecOrder(soSurrender)) {
        // A stack ordered to disband or surrender is held at passive, whichever button was
        // pressed.
        if (g->Posture != 2) g->SetPosture(2);
    } else {
        g->ValidateROE();
    }
}

void TGameSim::OnROEButton(int32_t index) {
    if (!SelGroup) return;
    // An index out of range is pulled to the nearest end: -1 becomes 0 and 9 becomes 3.
    SelGroup->SetROE(std::clamp(index, 0, 3));
    SelGroup->ValidateROE();
}

void TGameSim::OnBuildFilter(int32_t buttonUID) {
    const int32_t i = IndexOfBuildFilterUID(buttonUID);
    // The seven buttons 0 to 6 are stored as 1 to 7, which leaves 0 for a button that is not one
    // of them.
    BuildFilter = i >= 0 && i <= 6 ? i + 1 : 0;
    TFrontService& front = FrontService();
    front.SetScrollPos("ECONWIN", 0);
    front.PlaySound("$sndTick");
}

void TGameSim::OnRecruitKindFilter(int32_t buttonUID) {
    const int32_t i = IndexOfRecruitFilterUID(buttonUID);
    // Unlike the build filter, the index is stored as it is, so the button at index 0 and an
    // unknown one both give 0.
    RecruitKindFilter = i >= 1 && i <= 10 ? i : 0;
    FrontService().PlaySound("$sndTick");
}

void TGameSim::OnRecruitNationFilter(int32_t buttonUID) {
    RecruitNationFilter = IndexOfSubFactionFilterUID(buttonUID);
    RecruitFilterChanged = true;
    FrontService().PlaySound("$sndTick");
}

void TGameSim::OnMiniMapClick() {
    if (FrontService().ScreenUID("MINIMAP") == -1) return;
    const TViewService& view = ViewService();
    int32_t mx = 0, my = 0;
    // MouseScreen is a callable that may be unset, so it is tested before it is called; a false
    // result also ends the click.
    if (!view.MouseScreen || !view.MouseScreen(mx, my)) return;
    // Before the first draw the rectangle is empty, and a custom minimap
    // below a scale of 100 would divide by 0: no place is meant then.
    const int32_t scale = CustomMM.Scale / 100;
    // The division above drops the remainder: a Scale of 250 works as 2, and 99 gives 0 and stops
    // here.
    if (MiniMapWidth <= 0 || MiniMapHeight <= 0 || scale <= 0) return;
    if (mx < MiniMapLeft || mx > MiniMapLeft + MiniMapWidth || my < MiniMapTop ||
        my > MiniMapTop + MiniMapHeight)
        return;
    const TSettings& s = Settings();
    // Worked example: a map 4000 wide, a minimap 200 wide, a click 50 from its left edge, scale 2
    // and CustomMM.X 300 give 4000 * 50 / 200 / 2 + 300 = 800. Multiplying first, in 64 bits,
    // keeps the precision without overflow.
    int32_t x = static_cast<int32_t>(int64_t{s.sysGameSimWidth} * (mx - MiniMapLeft) /
                                     MiniMapWidth / scale) +
                CustomMM.X;
    int32_t y = static_cast<int32_t>(int64_t{s.sysGameSimHeight} * (my - MiniMapTop) /
                                     MiniMapHeight / scale) +
                CustomMM.Y;
    if (s.LimitMapScen) {
        // std::clamp needs its lower bound not to exceed the upper one. The max ensures that, and
        // limits the wrong way round collapse to Left or Top.
        const int32_t bx = std::clamp(x, MapLimit.Left, std::max(MapLimit.Left, MapLimit.Right));
        const int32_t by = std::clamp(y, MapLimit.Top, std::max(MapLimit.Top, MapLimit.Bottom));
        if (bx != x || by != y) SetStatusMessage(Localize("strMapJumpBounded"), 0);
        x = bx;
        y = by;
    }
    MapJumpX = x;
    MapJumpY = y;
}

void TGameSim::OnToFilter(const std::string& command) {
    const int32_t n = ExtractFirstNumber(command);
    // Choosing the overlay already shown switches it off. A number out of range keeps the present
    // overlay, whose hint is then shown again.
    if (n >= 1 && n <= 255 && n <= Settings().inoOVLNumber) MapFilter = n == MapFilter ? 0 : n;
    // Without the loyalty rule overlay 4 cannot stay on, whether it was just chosen or was already
    // set.
    if (!LoyaltyRule && MapFilter == 4) MapFilter = 0;
    ShowOverlayHint();
}

void TGameSim::ShowOverlayHint() {
    // The settings may allow overlay numbers up to 255, but the table ends at 20; a higher one
    // shows no hint.
    if (MapFilter < 0 || MapFilter >= static_cast<int32_t>(overlayHints.size())) return;
    const TOverlayHint& hint = overlayHints[static_cast<size_t>(MapFilter)];
    SetStatusMessage(Localize(hint.Key), hint.Ms);
}

void TGameSim::OnToUnitFilter(const std::string& command) {
    const int32_t n = ExtractFirstNumber(command);
    // Commands count from 1 and the filter from 0, with -1 for none. Command 3 sets filter 2, and
    // a second command 3 sets -1, for which no hint is shown.
    if (n >= 1 && n <= 4) UnitFilter = n - 1 == UnitFilter ? -1 : n - 1;
    if (UnitFilter >= 0 && UnitFilter <= 3)
        SetStatusMessage(Localize("strMapFilter" + std::to_string(UnitFilter) + "Hint"), 0);
}

void TGameSim::OnChangeOptionTab(const std::string& command) {
    const int32_t n = ExtractFirstNumber(command);
    if (n >= 0) OptionsTab = n;
}

void TGameSim::OnGeneralOptions() {
    FrontService().ToState(FrontStateOptions);
}

void TGameSim::OnToLedger(const std::string& command) {
    TFrontService& front = FrontService();
    // With this setting at 2 the command toggles the forces list instead, and the ledger's page
    // and scroll position stay untouched.
    if (Settings().inoHasORBComponents == 2) {
        if (front.IsState(FrontStateForcesList))
            front.OutState(FrontStateForcesList);
        else
            front.ToState(FrontStateForcesList);
        return;
    }
    front.SetScrollPos("LEDGER", 0);
    // Only the last character counts, so a name ending in 12 opens page 2; a name without a final
    // digit keeps the current page.
    if (const int32_t page = lastDigit(command); page >= 0) SetLedgerPage(page);
    front.ToState(FrontStateLedger);
    LedgerSubView = IsTutorial ? -100 : 100;
}

void TGameSim::OnStringEditOpen() {
    FrontService().ToState(FrontStateStringEdit);
}

void TGameSim::OnCredits() {
    FrontService().ToState(FrontStateCredits);
}

// On false x and y are left untouched. CenterOnCapital relies on this, since it passes the map
// jump members themselves.
bool TGameSim::CapitalCentre(int32_t& x, int32_t& y) const {
    if (!PlayerFaction) return false;
    const TRegion* capital = PlayerFaction->GetCapital(false, false);
    const TRegionDef* def = capital ? RegionDefs().At(capital->UID) : nullptr;
    if (!def) return false;
    // The region's centre: its corner would leave the capital at the edge
    // of the view.
    x = def->XC;
    y = def->YC;
    return true;
}

void TGameSim::CenterOnCapital() {
    if (!CapitalCentre(MapJumpX, MapJumpY)) return;
    FrontService().PlaySound("$sndTick");
}

// Sources are tried in order: the player's own selected stack, the scripted view, the capital,
// then the first land stack. When all fail, x and y keep their values.
bool TGameSim::PlayerViewPoint(int32_t& x, int32_t& y) const {
    if (!PlayerFaction) return false;
    if (SelGroup && SelGroup->GetFaction() == PlayerFaction) {
        const TGroup::TMapPoint at = SelGroup->GetMapStart();
        x = at.X;
        y = at.Y;
        return true;
    }
    // A scenario's script may name the faction's view; unset, it is 0, 0.
    const int32_t fx = PlayerFaction->GetInt(fiMapOffsetX),
                  fy = PlayerFaction->GetInt(fiMapOffsetY);
    // One coordinate other than 0 is enough, so a view of 0, 500 is taken as a real point.
    if (fx != 0 || fy != 0) {
        x = fx;
        y = fy;
        return true;
    }
    if (CapitalCentre(x, y)) return true;
    for (int32_t i = 0; i < PlayerFaction->GroupCount(); ++i)
        if (const TGroup* g = PlayerFaction->GetGroup(i); g && g->IsLand()) {
            const TGroup::TMapPoint at = g->GetMapStart();
            x = at.X;
            y = at.Y;
            return true;
        }
    return false;
}
