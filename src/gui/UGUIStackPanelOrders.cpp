// The stack panel's special orders (three categories opening one row of
// order buttons) and its seven status buttons.
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIInspector.h"
#include "gui/UGUIStackPanel.h"
#include "gui/UGUITopLeft.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbLabel.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

std::string ordersName(const std::string& control) {
    return "GUIStackPanel." + control;
}
std::string ordersAt(int32_t n) {
    return "@" + std::to_string(n);
}
std::string ordersFill(const char* key, const std::vector<std::string>& values) {
    return ReplaceMarkers(Localize(key), values);
}

// The category of an order: the option "SpecOrder" + n; -1 never offered.
int32_t ordersCategory(int32_t order) {
    const std::vector<int32_t>& table = GlobVar().SpecOrderSettings;
    // An order number the table does not reach falls into category 0, so a short table still lets
    // it appear in the first row instead of being dropped.
    return order >= 0 && order < static_cast<int32_t>(table.size())
               ? table[static_cast<size_t>(order)]
               : 0;
}

}  // namespace

// ---- Status ------------------------------------------------------------------------

TStackStatus TStackStatus::Of(TGroup& g, int32_t pulse) {
    TStackStatus st;
    TGameSim* game = GameSim();
    TFaction* f = g.GetFaction();
    // Without a running game there are no region figures; the colonial supply lines and the
    // overcrowding lines below are then left out, and the rest of the figures are still computed.
    const TRegionCmns* regions = game ? game->RegionCmns.get() : nullptr;

    TGauge& act = st.Gauges[0];
    act.Image = g.IsActivated() ? "ActivationON.png" : "ActivationOFF.png";
    st.CmdUsed = g.GetCmdUsed();
    st.CmdCapacity = g.GetCmdCapacity();
    st.CmdPenalty = g.GetCmdPenalty();
    TUnit* leader = g.GetLeaderUnit();
    // Capacity comes before use here because the hint is filled from the list by position;
    // swapping the two would swap the figures in the text.
    const std::vector<std::string> cmd = {ordersAt(st.CmdCapacity), ordersAt(st.CmdUsed)};
    // The tests run from the most special case to the general one. Both texts for a stack using no
    // command come first, then a stack without a leader, and only then is the leader's own
    // activation asked, so the leader is not null there.
    if (g.IsNaval() && st.CmdUsed == 0)
        act.Hint = Localize("strActivatedFleet");
    else if (st.CmdUsed == 0)
        act.Hint = Localize("strActivableMobile");
    else if (!leader)
        act.Hint = ordersFill("strActivatedLeaderless", {std::to_string(st.CmdUsed)});
    else
        act.Hint =
            ordersFill(leader->GetActivation() == 0 ? "strUnActivated" : "strActivatedLeader", cmd);

    // A stack made up of leaders alone gets the picture for 100 percent, while hint and caption
    // keep the computed percentage. The count test keeps an empty stack, where 0 equals 0, from
    // passing as one.
    const bool leadersOnly = g.Count() > 0 && g.GetLeaderCount(-1, true) == g.Count();
    st.SupplyPercent = g.GetSupplyPercent(0);
    st.AmmoPercent = g.GetSupplyPercent(1);
    TGauge& supply = st.Gauges[1];
    supply.Image = TGameSim::GetSupplyIndicatorImage(leadersOnly ? 100 : st.SupplyPercent);
    supply.Hint =
        ordersFill("strSupplyGauge", {ordersAt(st.SupplyPercent), ordersAt(g.GetTotalSupplies(0)),
                                      ordersAt(g.GetSupplyUsage(0))});
    // The colonial lines are appended to the supply hint behind a section mark. The decay line
    // appears only from 1 percent, so a region without decay adds nothing.
    if (Settings().rulColonialMode > 1 && regions) {
        supply.Hint +=
            "\xA7" +
            ordersFill("strcolSSL", {ordersAt(regions->GetSupplyCapacity(g.StartSubSpace, 0, f))});
        if (const int32_t decay = regions->GetSupplyDecay(g.StartSubSpace, 0, f); decay >= 1)
            supply.Hint += "\xA7" + ordersFill("strcolSSLDecayPerc", {ordersAt(decay)});
    }
    supply.Caption = std::to_string(st.SupplyPercent) + "%";
    TGauge& ammo = st.Gauges[2];
    ammo.Image = TGameSim::GetAmmoIndicatorImage(leadersOnly ? 100 : st.AmmoPercent);
    ammo.Hint = ordersFill(
        "strAmmoGauge",
        {ordersAt(st.AmmoPercent), ordersAt(g.GetTotalSupplies(1)), ordersAt(g.GetSupplyUsage(1))});
    ammo.Caption = std::to_string(st.AmmoPercent) + "%";

    st.Gauges[3] = {"icon-hide.bmp", Localize("strHideIconHint"),
                    std::to_string(g.GetHideValue(g.GetWeather()))};
    st.Gauges[4] = {"icon-detect.bmp", Localize("strDetectIconHint"),
                    std::to_string(g.GetDetectLand()) + "/" + std::to_string(g.GetDetectSea())};
    st.Gauges[5] = {"icon-entrench.bmp",
                    ordersFill("strEntrenchLevelHint",
                               {std::to_string(g.GetEntrenchTime() + g.SpecOrderDelay - 1),
                                std::to_string(g.GetMaxTrench())}),
                    std::to_string(g.Trench)};

    TGauge& mobility = st.Gauges[6];
    const int32_t p = g.GetFriendlyPatrolStrength();
    const int32_t e = g.GetEvasion();
    const int32_t q = g.GetEnemyPatrolStrength();
    const int32_t m = g.GetPassThreshold();
    mobility.Image = m == 0 ? "icon-control2.bmp" : "icon-control4.bmp";
    // With a threshold of 1 or more the picture pulses. Red stays at 255 while the faction's green
    // and blue are scaled by the wave: green 200 at pulse 50 gives 100, and pulse 0 gives pure
    // red. The pulse must stay within 0 to 100, since 255 at 120 would give 306 and wrap in the
    // byte.
    if (m >= 1) {
        uint8_t r = 0, gr = 0, b = 0, a = 0;
        SplitColor(f ? f->GetColor() : 0xFFFFFFFFu, r, gr, b, a);
        mobility.Tint = MakeColor(255, static_cast<uint8_t>(gr * pulse / 100),
                                  static_cast<uint8_t>(b * pulse / 100), 255);
    }
    if (!g.IsLand()) {
        mobility.Hint = ordersFill("strOpMobilityHintNav", {ordersAt(p), ordersAt(e), ordersAt(q)});
    } else {
        mobility.Hint =
            m == 0 ? ordersFill("strOpMobilityHintLandOK", {ordersAt(p), ordersAt(e), ordersAt(q)})
                   : ordersFill("strOpMobilityHintLand",
                                {ordersAt(m), std::to_string(p), ordersAt(e), ordersAt(q)});
        // Overcrowding is reported only for a land stack inside a structure, in a region that has
        // a main structure. The coefficient is rounded to the nearest whole number, halves going
        // to the even one, so 2.5 reads as 2.
        if (g.InStructure == 1 && regions)
            if (TStructure* main = regions->GetMainStructure(g.StartSubSpace)) {
                const int32_t n = regions->GetStructureOccupancy(g.StartSubSpace);
                const int32_t cap = TRegionCmns::GetStructureCapacity(*main);
                const double x = TRegionCmns::GetOvercrowdingCoeff(n, main, false, false);
                mobility.Hint +=
                    "\xA7\xA7" + ordersFill("strOvercrowdingInfos", {ordersAt(n), ordersAt(cap),
                                                                     ordersAt(RoundHalfEven(x))});
            }
    }
    return st;
}

void TGUIStackPanel::UpdateStatus() {
    TGroup* group = GetGroup();
    if (!group) return;
    // The figures are computed afresh on each call with the current pulse, so the pulsing colours
    // move on only as often as this method is called.
    const TStackStatus st = TStackStatus::Of(*group, GUIPulse());
    for (int32_t i = 0; i < 7; ++i) {
        // Looked up optionally; a status button the form lacks is said once
        // (F4) and skipped.
        TOrbGraphicButton* b = GUIButton(ordersName("btnStatus" + std::to_string(i)), true);
        if (!b) continue;
        const TStackStatus::TGauge& gauge = st.Gauges[i];
        b->SetAllImages(gauge.Image);
        b->RawHint = true;
        b->SetHint(gauge.Hint);
        b->SetImageColor(gauge.Tint);
        // The first button shows the command penalty and not a gauge caption. Buttons 3 to 5 take
        // the caption computed with the gauge; 1, 2 and 6 get no caption here.
        if (i == 0) {
            if (st.CmdPenalty > 0) {
                // The wave of 0 to 100 is stretched to a byte, 50 giving 127, and used for green
                // and blue, so the figure swings between red and white. The new colour carries
                // alpha 0 and is joined to the old top byte, which keeps the font's opacity.
                const auto v = static_cast<uint8_t>(GUIPulse() * 255 / 100);
                b->SetCaption(std::to_string(st.CmdPenalty) + "%");
                b->SetFontColor((b->FontColor & 0xFF000000u) | MakeColor(255, v, v, 0));
            } else {
                // A penalty gone leaves no stale figure behind.
                b->SetCaption("");
            }
        } else if (i >= 3 && i <= 5) {
            b->SetCaption(gauge.Caption);
        }
    }
}

// ---- Orders ------------------------------------------------------------------------

bool TGUIStackPanel::orderSlot(int32_t i, TOrbGraphicButton*& order,
                               TOrbGraphicButton*& frame) const {
    // Callers count up from 0 until this fails, so the form's order slots must be numbered without
    // a gap: a missing button or frame at slot 4 ends the row at four slots, whatever follows.
    order = GUIButton(ordersName("btnOrder" + std::to_string(i)), false);
    frame = GUIButton(ordersName("btnOrderFrame" + std::to_string(i)), false);
    return order && frame;
}

void TGUIStackPanel::UpdateOrders() {
    TGroup* group = GetGroup();
    TGameSim* game = GameSim();
    TOrbGraphicButton *order = nullptr, *frame = nullptr;
    // Every slot is emptied before anything can return, so a vanished stack or a category with
    // fewer orders leaves no picture of the previous one.
    for (int32_t i = 0; orderSlot(i, order, frame); ++i) {
        order->Clear();
        frame->Clear();
    }
    OrderCount = 0;
    if (!group || !game) return;
    // An ambush that can no longer be carried out is withdrawn before the
    // hints are asked, so that none offers it.
    if (!GUIHostBusy() && group == game->GetSelGroup()) game->WithdrawLapsedAmbush(group);
    TByteSet allowed;
    GetOfferedSpecOrders(group->GetKind(), allowed);
    TMediaLibrarian* media = MediaLibrarian();
    int32_t slot = 0;
    // Two counters run here: n walks the order numbers and slot moves on only when an order is
    // really placed, so the row fills from the left without holes. It ends early when the slots
    // run out.
    for (int32_t n = 0; n <= 36; ++n) {
        if (!orderSlot(slot, order, frame)) break;
        if (!allowed.test(static_cast<size_t>(n)) || ordersCategory(n) != OrderCategory) continue;
        std::string h;
        const bool can = game->GetSpecOrderHint(group, n, h);
        // An order that cannot be given is normally shown disabled with its reason; the command
        // detach orders are left out altogether in that case.
        if (!can && TGroup::IsCommandDetachOrder(n)) continue;
        const std::string so = "SO" + std::to_string(n);
        // Only the _ON picture is probed. If it exists for a naval stack, the prefix goes on all
        // four pictures, so order 5 then uses fleet_SO5_OFF.png, fleet_SO5_DIS.png and so on.
        const std::string f =
            group->IsNaval() && media && media->GetMediaInfo("fleet_" + so + "_ON.png", true)
                ? "fleet_"
                : "";
        order->Tag = n;
        frame->Tag = n;
        ++OrderCount;
        const bool held = group->HasSpecOrder(n);
        // The four image names are written directly into the fields, so the button has to be told
        // afterwards to work out again which images it has.
        order->ResetImages();
        order->DefaultImage = f + so + (held ? "_ON.png" : "_OFF.png");
        order->DisaImage = f + so + "_DIS.png";
        order->OverImage = f + so + "_HL.png";
        order->DownImage = f + so + "_ON.png";
        order->UpdateHasImages();
        if (held) {
            frame->SetAllImages("blank.png");
            frame->SetDefaultImage("SO_Frame_Red3.png");
            frame->UpdateHasImages();
        }
        const std::string plain = ColorTag(MakeColor(244, 226, 171, 255));
        std::string hint;
        // The hint's first part, up to and including the section mark, is green when the order can
        // be given and red when not; the rest has the plain colour. A hint without the mark is
        // plain throughout.
        if (const size_t cut = h.find('\xA7'); cut == std::string::npos)
            hint = plain + h;
        else
            hint = ColorTag(can ? MakeColor(0, 128, 0, 255) : MakeColor(255, 0, 0, 255)) +
                   h.substr(0, cut + 1) + plain + h.substr(cut + 1);
        for (TOrbGraphicButton* b : {order, frame}) {
            b->RawHint = true;
            b->SetHint(hint);
            b->HintWhenDisabled = true;
            b->OnClick = [this](TOrbDxComponent& s) { OnClickOrder(s); };
        }
        // An order already held stays enabled even when it could not be given now, because
        // clicking it is how the player withdraws it.
        if (can || held)
            order->Enable();
        else
            order->Disable();
        ++slot;
    }
    // The title stands right of the filled slots: placed again now that
    // their number is known (the row was shown, and the title placed,
    // before the row was filled).
    PlaceTitle();
}

void TGUIStackPanel::OnClickOrderCategory(TOrbDxComponent& sender) {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    // The category comes from the button's data set index: -1 gives 0, -2 gives 1 and -3 gives 2.
    const int32_t c = std::abs(sender.DataSetIdx + 1);
    const int32_t old = OrderCategory;
    OrderCategory = c;
    static const char* const names[3] = {"btnStackActionCbt", "btnStackActionOrg",
                                         "btnStackActionBld"};
    for (int32_t i = 0; i < 3; ++i)
        if (TOrbGraphicButton* b = GUIButton(ordersName(names[i]), false))
            b->SetDefaultImage(CategoryDefault[i]);
    const TOrbGraphicButton* first = GUIButton(ordersName("btnOrder0"), false);
    // A second click on the open category closes the row. All three buttons were put back to their
    // default picture just before, so none stays pressed.
    if (c == old && first && first->Visible) {
        HideOrders(true);
        return;
    }
    // Anything other than 0 or 1 is taken as the third button, which keeps the index inside both
    // arrays of three.
    const int32_t shown = c == 0 ? 0 : c == 1 ? 1 : 2;
    if (TOrbGraphicButton* b = GUIButton(ordersName(names[shown]), false))
        b->SetDefaultImage(CategoryDown[shown]);
    ShowOrders();
    UpdateOrders();
}

void TGUIStackPanel::OnClickOrder(TOrbDxComponent& sender) {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    TGameSim* game = GameSim();
    TGroup* group = GetGroup();
    if (!game || !group || GUIHostBusy()) return;
    const int32_t n = sender.Tag;
    // A click toggles: a held order is withdrawn, another one is given. Order 30 goes by the first
    // selected unit instead: it is given at formation level 0 or with no unit selected, and
    // withdrawn at any other level.
    bool give = !group->HasSpecOrder(n);
    if (n == 30) {
        const TUnit* first = game->GetSelUnitCount() > 0 ? game->GetSelUnits(0) : nullptr;
        give = !first || first->FormationLevel == 0;
    }
    game->SetSelGroupSpecOrder(n, give);
    if (Settings().inoUseNewWindowsCW)
        if (TOrbComponentManager* reg = OrbComponents())
            if (auto* bar = dynamic_cast<TGUITopLeft*>(reg->GUITopLeft.get())) bar->Update(true);
    // The panel is refreshed only if a stack is still selected after the order; the inspector is
    // refreshed either way.
    if (game->GetSelGroup()) Update();
    if (TGUIInspector* inspector = GUIInspectorWindow()) inspector->Update();
}

void TGUIStackPanel::HideOrders(bool force) {
    TGameSim* game = GameSim();
    // Unless forced, the row stays open while the shown stack is still the selected one.
    if (!force && game && game->GetSelGroup() && game->GetSelGroup() == GetGroup()) return;
    TOrbGraphicButton *order = nullptr, *frame = nullptr;
    for (int32_t i = 0; orderSlot(i, order, frame); ++i) {
        order->Hide();
        frame->Hide();
    }
    // Below a width of 1600 the title and the order row are not shown together: opening the row
    // hides the title and closing it brings the title back. From 1600 on both stay visible and the
    // title is only placed again.
    if (GUIScreenWidth() < 1600) {
        if (TOrbLabel* title = GUILabel(ordersName("lbArmyTitle"), false)) title->Show();
    } else {
        PlaceTitle();
    }
}

void TGUIStackPanel::ShowOrders() {
    TOrbGraphicButton *order = nullptr, *frame = nullptr;
    for (int32_t i = 0; orderSlot(i, order, frame); ++i) {
        order->Show();
        frame->Show();
    }
    if (GUIScreenWidth() < 1600) {
        if (TOrbLabel* title = GUILabel(ordersName("lbArmyTitle"), false)) title->Hide();
    } else {
        PlaceTitle();
    }
}
