// The stack panel of the older screens ("STACKWIN").
#include "export/UExportStackPanel.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "export/UExportSelGroup.h"
#include "export/UExportSpecialOrders.h"
#include "export/UExportSteps.h"
#include "export/UExportUnitEntry.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace TGameSimExport {
namespace {

// Fills the stack window with the selected stack's title, tabs, buttons, gauges and unit rows.
// ExportStackPanel runs stackPanelBody under a guard; the body settles whether there is a stack to
// show, then builds one short-lived TStackPanel and calls its parts in a fixed order. Those parts
// share the frame, the stack, the window's thing and its definition, and they take their positions
// from the definition's step points. A part whose point is absent is left out, or in the unit rows
// set to zero. Besides drawing, the pass corrects a stale structure flag, removes an empty stack
// and writes the paging values back into the window definition.
constexpr uint32_t spnNavalTabText = MakeColor(0, 128, 255, 255);

// The panel's failure line last written (empty while frames run cleanly).
struct TStackPanelState {
    std::string Failure;
};
TStackPanelState& spnState() {
    return plat::Global<TStackPanelState>();
}

// Puts "@" before a number, so 75 becomes "@75". Most numeric values given to spnFill take this
// form; the entrenchment hint passes plain digits instead.
std::string spnAt(int64_t value) {
    return "@" + std::to_string(value);
}

// The key is looked up first and the markers are filled in the localized text, so each language
// can word the sentence around the values in its own way.
std::string spnFill(const char* key, const std::vector<std::string>& values) {
    return ReplaceMarkers(Localize(key), values);
}

// Takes one channel out of a packed colour. A shift of 24 gives the alpha: 0x80FF0000 yields 0x80,
// which is 128. The control icon's tint reads the channels at 8 and 16.
uint8_t spnByte(uint32_t color, int shift) {
    return static_cast<uint8_t>((color >> shift) & 0xFFu);
}

// One frame of the panel for the selected stack.
struct TStackPanel {
    // The panel borrows everything it refers to and owns none of it, so it must not outlive the
    // stackPanelBody call that builds it.
    TExportFrame& Frame;
    TGroup& Group;
    TThing& Thing;
    const TFrontEndDef& Def;
    // Refers to the counter held by ExportStackPanel, so a number set deep inside a part is what
    // the guard sees if that part fails.
    int32_t& Step;
    // When set, title() stops after the name, unit count and power, leaving out the structure and
    // region. The body sets it for language 4 on views up to 1024 wide.
    bool Compact = false;
    // White unless the body finds the stack on sentry or in poor supply. Its alpha is also reused
    // by the command penalty text in activation().
    uint32_t TitleColor = ThingOpaqueWhite;

    TGameSim& sim() { return Frame.Sim; }
    // Depends only on the frame count, so everything that pulses in one frame shares the same
    // percentage and stays in step.
    int32_t pulse() const { return PulsePercent(Frame.View.FrameCount, 25); }
    // The -1 test matters because -1 means "no UID" here: without it, an element that has none
    // would count as hovered whenever MouseOverUID is -1 too.
    bool hovered(int32_t uid) const { return uid != -1 && Frame.Sim.MouseOverUID == uid; }
    void tip(const std::vector<std::string>& lines) {
        ShowToolTip(Frame.Things, lines, false, Frame.View);
    }
    bool point(int32_t index, int32_t& x, int32_t& y) const {
        return StepPoint("TGameSim.ExportStackPanel", Def, index, x, y);
    }
    // A uid of -1 is for pure decoration such as the banner or a lock, and it also turns off the
    // flag passed before the uid. The element is returned so that callers can tint it.
    TSlaveThing* picture(const std::string& name, int32_t x, int32_t y, int32_t uid) {
        return Thing.AddBitmap(name, x, y, uid != -1, uid, false, 100, false, -1);
    }
    int32_t iconUID(TStackPanelIcon icon) const { return Frame.Sim.TopLeftIndicatorUIDs[icon]; }

    std::string title();
    void tabs();
    void drawTitle(const std::string& text);
    void postures();
    void rulesOfEngagement();
    void activation();
    void gauges();
    void entries();
    void entryPoints(TUIUnitInfos& entry) const;
    void combined(TUnit& unit);
};

// Builds the title in one of three lengths: with Ctrl held the name and TOE text only, in compact
// mode the name, count and power, otherwise those plus structure and region. Three units with
// power 12 read as "Name (3 units, Pow 12)", with the words taken from the localized texts. Only
// the full form reaches the structure check below, which can change the stack.
std::string TStackPanel::title() {
    TGameSim& g = sim();
    std::string text;
    if (Frame.View.CtrlDown) {
        std::string toe;
        g.GetTOEFormatedString(static_cast<const TGroup*>(&Group), true, toe, true);
        return Group.GetName() + " " + toe + ". ";
    }
    const int32_t units = Group.Count();
    text = Group.GetName() + " (" + std::to_string(units) + " " +
           Localize(units == 1 ? "strUnit" : "strUnits") + ", " + Localize("strPowerAbr") + " " +
           std::to_string(Group.GetPower()) + ")";
    if (Compact) return text;
    text += " - ";
    TFaction* faction = Group.GetFaction();
    TRegion* record = faction ? faction->Regions.Fetch(Group.StartSubSpace, false) : nullptr;
    if (Group.IsLand() && Group.InStructure == 1) {
        // A missing region record counts as having no main structure. In both cases the stack
        // cannot be inside one, so the flag is cleared, and the overcrowding part of gauges(),
        // which runs later in the frame, no longer applies.
        if (TStructure* main = record ? record->Structures.GetMainStructure() : nullptr)
            text += " " +
                    ReplaceMarkers(Localize(Group.IsBesieged() ? "strBesieged" : "strInCityScape"),
                                   {main->Name}) +
                    " ";
        else
            Group.SetInStructure(0);
    }
    if (Group.IsMoving()) {
        text += Group.GetStartRegionName() + " > " + Group.GetEndRegionName();
        // The target is named only if its stack can still be found; otherwise the title ends with
        // the destination region.
        if (Group.TargetFactionUID != -1)
            if (TGroup* target = Group.GetTargetGroup()) text += " (" + target->GetName() + ")";
    } else {
        text += Group.GetStartRegionName();
    }
    return text;
}

// Draws one tab for each stack that the owner has in the region where the selected stack starts.
// All three tab points are needed: if one is missing, no tab is drawn at all.
void TStackPanel::tabs() {
    TGameSim& g = sim();
    TFaction* faction = Group.GetFaction();
    TRegion* record = faction ? faction->Regions.Fetch(Group.StartSubSpace, false) : nullptr;
    if (!record) return;
    int32_t sx = 0, sy = 0, dx = 0, dy = 0, tx = 0, ty = 0;
    if (!point(swpTabStart, sx, sy) || !point(swpTabStep, dx, dy) || !point(swpTabText, tx, ty))
        return;
    const int32_t count = record->Groups.Count();
    // The places are absolute, since each tab becomes an element of its own and not a part of the
    // window's thing. The list has one place per index, so a null group skipped below leaves a gap
    // and the later tabs don't shift.
    const std::vector<TStackTabPlace> places = StackTabPlaces(
        count, Def.GetParam(StackWinTabsPerRowParam, false), Thing.X + sx, Thing.Y + sy, dx, dy);
    for (int32_t i = 0; i < count; ++i) {
        TGroup* tab = record->Groups.Get(i);
        if (!tab) continue;
        const bool selected = tab == &Group;
        // The GHQ test comes first, so a stack that passes both tests gets the army picture. A
        // selected corps tab ends up as "GroupTab_CorpsOn.png".
        std::string picture = tab->IsGHQStack()  ? "GroupTab_Army"
                              : tab->IsHQStack() ? "GroupTab_Corps"
                                                 : "GroupTab";
        picture += selected ? "On.png" : ".png";
        const TStackTabPlace& at = places[static_cast<size_t>(i)];
        // The element carries the stack's own UID, which ties the tab under the mouse directly to
        // its stack.
        TGameElt* elt = AddGME(Frame.Things, at.X, at.Y, tab->UID, 255, 255, 255, 255, true, -1,
                               Thing.GetUID(), Def.Z, tab->StartSubSpace, 225, picture, "{Group}",
                               tab->FactionUID, tab->StartSubSpace);
        uint32_t color = tab->IsNaval() ? spnNavalTabText : ThingOpaqueWhite;
        // Only the top byte, the alpha, pulses; the mask keeps the naval or white colour
        // unchanged. At a pulse of 40 an alpha of 255 becomes 102.
        if (selected)
            color = (color & 0x00FFFFFFu) |
                    (static_cast<uint32_t>(spnByte(color, 24) * pulse() / 100) << 24);
        // The name is split on first use and the result stays on the stack. Two lines are set 5
        // above and 4 below the text point, while a single line sits on the point itself.
        if (tab->NameLine1.empty()) tab->SplitNameInLines();
        if (!tab->NameLine2.empty()) {
            elt->AddText(tab->NameLine1, "6", tx, ty - 5, color, true, ThingOpaqueBlack, 0, 100,
                         false);
            elt->AddText(tab->NameLine2, "6", tx, ty + 4, color, true, ThingOpaqueBlack, 0, 100,
                         false);
        } else {
            elt->AddText(tab->NameLine1, "6", tx, ty, color, true, ThingOpaqueBlack, 0, 100, false);
        }
        if (tab->IsLocked())
            elt->AddBitmap("lock.png", g.GroupTabWidth - 10, 10, false, -1, false, 100, false, -1);
    }
}

// Both branches need the title point, but a GHQ stack's text is placed by hand one pixel right and
// down, while the others pass the point's index to AddFEEText. The banner has its own point, so it
// can appear even when the title has none.
void TStackPanel::drawTitle(const std::string& text) {
    int32_t x = 0, y = 0;
    if (point(swpTitle, x, y)) {
        if (Group.IsGHQStack())
            Thing.AddText(text, "0", x + 1, y + 1, TitleColor, true, ThingOpaqueBlack, 0, 100,
                          false);
        else
            Thing.AddFEEText(swpTitle, text, "0", TitleColor, false, false, 0, 100, false, false, 0,
                             0);
    }
    TFaction* faction = Group.GetFaction();
    const std::string banner = faction ? faction->GetBottomLeftBannerImage() : std::string();
    if (!banner.empty() && point(swpBanner, x, y)) picture(banner, x, y, -1);
}

void TStackPanel::postures() {
    TGameSim& g = sim();
    // Assault is special order 6 and not a Posture value. With Posture 0 and that order given, the
    // first button lights and the offensive one stays off, so the two are never lit together.
    const bool assault = Group.HasSpecOrder(6);
    const char* base[4] = {"Pos_Assault", "Pos_Offensive", "Pos_Defence", "Pos_Passive"};
    const bool on[4] = {assault, Group.Posture == 0 && !assault, Group.Posture == 1,
                        Group.Posture == 2};
    const char* hint[4] = {"strPostureAssault", "strPostureAgressive", "strPostureDefensive",
                           "strPosturePassive"};
    for (int32_t i = 0; i < 4; ++i) {
        int32_t x = 0, y = 0;
        if (!point(swpPosture0 + i, x, y)) continue;
        const int32_t uid = g.PostureBtnUIDs[i];
        picture(std::string(base[i]) + (on[i] ? "_ON.bmp" : ".bmp"), x, y, uid);
        if (!hovered(uid)) continue;
        // The assault and offensive buttons explain the command shortage instead of the posture
        // when the stack is not activated. Only the hint changes; the picture still follows the
        // stack's posture.
        if (i <= 1 && !Group.IsActivated())
            tip({spnFill("strUnActivated",
                         {spnAt(Group.GetCmdCapacity()), spnAt(Group.GetCmdUsed())})});
        else
            tip({Localize(hint[i])});
    }
}

// Posture 0 selects the offensive set of pictures and hints, any other posture the defensive set.
// The index runs from 0 to 3 but the names from 1 to 4: index 2 in defence gives "ROE_def3".
void TStackPanel::rulesOfEngagement() {
    TGameSim& g = sim();
    const bool offensive = Group.Posture == 0;
    for (int32_t i = 0; i < 4; ++i) {
        int32_t x = 0, y = 0;
        if (!point(swpROE0 + i, x, y)) continue;
        const std::string name =
            std::string(offensive ? "ROE_off" : "ROE_def") + std::to_string(i + 1);
        const bool allowed = Group.IsROEAllowed(i);
        const int32_t uid = g.ROEBtnUIDs[i];
        // Not being allowed is tested before being chosen, so a rule that is set but no longer
        // allowed shows as off.
        picture(name + (!allowed              ? "_OFF.png"
                        : Group.GetROE() == i ? "_ON.png"
                                              : ".png"),
                x, y, uid);
        if (!hovered(uid)) continue;
        tip({Localize(!allowed ? std::string("strROE_Disabled")
                               : std::string(offensive ? "strROEOff" : "strROEDef") +
                                     std::to_string(i + 1))});
    }
}

void TStackPanel::activation() {
    int32_t x = 0, y = 0;
    if (!point(swpActivation, x, y)) return;
    TUnit* leaderUnit = Group.GetLeaderUnit();
    const int32_t uid = iconUID(spiActivation);
    // Only a leader whose activation is 0 turns the picture off. A stack without a leader shows as
    // activated, and its hint says which case applies.
    picture(
        leaderUnit && leaderUnit->GetActivation() == 0 ? "ActivationOFF.bmp" : "ActivationON.bmp",
        x, y, uid);
    const int32_t p = pulse();
    if (const int32_t penalty = Group.GetCmdPenalty(); penalty > 0) {
        // The penalty text swings between red and white: a pulse of 0 gives 255, 0, 0 and a pulse
        // of 100 gives 255, 255, 255. Taking the title's alpha keeps the two equally faint.
        const auto v = static_cast<uint8_t>(p * 255 / 100);
        Thing.AddText(std::to_string(penalty) + "%", "0", x + 28, y,
                      MakeColor(255, v, v, spnByte(TitleColor, 24)), true, ThingOpaqueBlack, 0, 100,
                      false);
    }
    if (Group.IsFixed())
        picture("lock.png", x + 4, y, -1)->Color =
            MakeColor(255, 255, 255, static_cast<uint8_t>(255 * p / 100));
    Step = 52;
    if (!hovered(uid)) return;
    const int32_t used = Group.GetCmdUsed();
    const std::vector<std::string> cmd = {spnAt(Group.GetCmdCapacity()), spnAt(used)};
    // The order decides the hint. A stack that uses no command gets the fleet or mobile text even
    // when it has no leader, so the leaderless text is left for stacks that do use command.
    if (Group.IsNaval() && used == 0)
        tip({Localize("strActivatedFleet")});
    else if (used == 0)
        tip({Localize("strActivableMobile")});
    else if (!leaderUnit)
        tip({Localize("strActivatedLeaderless")});
    else
        tip({spnFill(leaderUnit->GetActivation() != 0 ? "strActivatedLeader" : "strUnActivated",
                     cmd)});
}

void TStackPanel::gauges() {
    TGameSim& g = sim();
    const TSettings& s = Settings();
    int32_t x = 0, y = 0, dx = 0, dy = 0;
    if (!point(swpSupplyGauge, x, y) || !point(swpGaugeStep, dx, dy)) return;
    Step = 53;
    // A stack made up of leaders alone is shown as fully supplied, for both supply and ammunition.
    // The percentage in the hints is then 100 too, while the totals and usage beside it remain the
    // real figures.
    const bool leadersOnly = Group.GetLeaderCount(-1, true) == Group.Count();
    const int32_t supply = leadersOnly ? 100 : Group.GetSupplyPercent(0);
    const int32_t supplyUID = iconUID(spiSupply);
    // The picture shows a band and the hint the exact number: 45 percent uses
    // "SupplyIndicator_40.bmp" while the hint says 45. In the calls here, index 0 stands for
    // supplies and index 1 for ammunition.
    picture("SupplyIndicator_" + StackGaugeBand(supply) + ".bmp", x, y, supplyUID);
    if (hovered(supplyUID)) {
        std::string text = spnFill(
            "strSupplyGauge",
            {spnAt(supply), spnAt(Group.GetTotalSupplies(0)), spnAt(Group.GetSupplyUsage(0))});
        // The region's supply capacity is added only when the colonial mode is above 1, and the
        // decay only when there is some. Both are worked out for the player's faction, not for the
        // stack's owner.
        if (s.rulColonialMode > 1 && g.RegionCmns) {
            text += "\xA7" + spnFill("strcolSSL", {spnAt(g.RegionCmns->GetSupplyCapacity(
                                                      Group.StartSubSpace, 0, g.PlayerFaction))});
            const int32_t decay =
                g.RegionCmns->GetSupplyDecay(Group.StartSubSpace, 0, g.PlayerFaction);
            if (decay > 0) text += "\xA7" + spnFill("strcolSSLDecayPerc", {spnAt(decay)});
        }
        tip({text});
    }
    Step = 54;
    const int32_t ammo = leadersOnly ? 100 : Group.GetSupplyPercent(1);
    const int32_t ammoUID = iconUID(spiAmmo);
    picture("AmmoIndicator_" + StackGaugeBand(ammo) + ".bmp", x + dx, y + dy, ammoUID);
    if (hovered(ammoUID))
        tip({spnFill("strAmmoGauge", {spnAt(ammo), spnAt(Group.GetTotalSupplies(1)),
                                      spnAt(Group.GetSupplyUsage(1))})});
    Step = 55;
    // The state icons follow the ammunition gauge, one step each, their
    // values beside them.
    auto icon = [&](int32_t at, const char* name, const std::string& value, TStackPanelIcon slot,
                    uint32_t tint) {
        // x, y, dx and dy are captured by reference, so the position is counted from whatever x
        // and y hold at the time of the call. The control row below relies on this when it moves
        // them.
        const int32_t ix = x + at * dx, iy = y + at * dy;
        const int32_t uid = iconUID(slot);
        picture(name, ix, iy, uid)->Color = tint;
        Thing.AddSimpleText(value, "6", ix + GetImageWidth(name), iy, ThingOpaqueBlack);
        return hovered(uid);
    };
    if (icon(2, "icon-hide.bmp", " " + std::to_string(Group.GetHideValue(Group.GetWeather())),
             spiHide, ThingOpaqueWhite))
        tip({Localize("strHideIconHint")});
    if (icon(3, "icon-detect.bmp",
             std::to_string(Group.GetDetectLand()) + "/" + std::to_string(Group.GetDetectSea()),
             spiDetect, ThingOpaqueWhite))
        tip({Localize("strDetectIconHint")});
    Step = 56;
    int32_t cx = 0, cy = 0;
    if (!point(swpControlRow, cx, cy)) return;
    // The control row: the entrenchment (when dug in), then the control.
    x = cx - 4 * dx;
    // The origin is set back four steps because the row's first icon is drawn with index 4. With
    // cx at 200 and dx at 30, x becomes 80, index 4 lands on 80 + 120 = 200 and index 5 on 230.
    y = cy - 4 * dy;
    // icon() draws as well as testing the mouse, so the trench test has to stand in front of it:
    // swapped round, the icon would appear for stacks that are not dug in.
    if (Group.Trench > 0 && icon(4, "icon-entrench.bmp", "  " + std::to_string(Group.Trench),
                                 spiEntrench, ThingOpaqueWhite))
        tip({spnFill("strEntrenchLevelHint",
                     {std::to_string(Group.GetEntrenchTime() + Group.SpecOrderDelay - 1),
                      std::to_string(Group.GetMaxTrench())})});
    const int32_t threshold = Group.GetPassThreshold();
    const int32_t friendly = Group.GetFriendlyPatrolStrength();
    const int32_t enemy = Group.GetEnemyPatrolStrength();
    const int32_t evasion = Group.GetEvasion();
    uint32_t tint = ThingOpaqueWhite;
    // Red stays at 255 while the other two channels are the faction's own, scaled by the pulse. A
    // channel of 200 at a pulse of 50 becomes 100. Without a threshold the icon stays plain white.
    if (threshold > 0) {
        TFaction* faction = Group.GetFaction();
        const uint32_t fc = faction ? faction->GetColor() : ThingOpaqueWhite;
        const int32_t p = pulse();
        tint = MakeColor(255, static_cast<uint8_t>(spnByte(fc, 8) * p / 100),
                         static_cast<uint8_t>(spnByte(fc, 16) * p / 100), 255);
    }
    // The control icon moves up to the first place of the row when there is no entrenchment icon,
    // so no gap is left.
    const int32_t at = Group.Trench > 0 ? 5 : 4;
    if (!icon(at, threshold > 0 ? "icon-control4.bmp" : "icon-control2.bmp", "", spiControl, tint))
        return;
    std::string text;
    // The naval test comes first, so a fleet gets its own text whatever the threshold is. Only the
    // last form takes the threshold, as its first value, so its markers are shifted by one against
    // the other two.
    if (Group.IsNaval())
        text = spnFill("strOpMobilityHintNav", {spnAt(friendly), spnAt(evasion), spnAt(enemy)});
    else if (threshold == 0)
        text = spnFill("strOpMobilityHintLandOK", {spnAt(friendly), spnAt(evasion), spnAt(enemy)});
    else
        text = spnFill("strOpMobilityHintLand",
                       {spnAt(threshold), spnAt(friendly), spnAt(evasion), spnAt(enemy)});
    if (Group.IsLand() && Group.InStructure == 1 && g.RegionCmns)
        if (TStructure* main = g.RegionCmns->GetMainStructure(Group.StartSubSpace)) {
            const int32_t occupancy = g.RegionCmns->GetStructureOccupancy(Group.StartSubSpace);
            const int32_t capacity = TRegionCmns::GetStructureCapacity(*main);
            const auto coeff = static_cast<int32_t>(
                TRegionCmns::GetOvercrowdingCoeff(occupancy, main, true, false));
            text += "\xA7\xA7" + spnFill("strOvercrowdingInfos",
                                         {spnAt(occupancy), spnAt(capacity), spnAt(coeff)});
        }
    tip({text});
}

// Fills the parts of an entry that are the same for each row: the window, the text parameter and
// the offsets. The entry only keeps pointers to Def and Thing, so it must be used while the panel
// exists.
void TStackPanel::entryPoints(TUIUnitInfos& entry) const {
    entry.Def = &Def;
    entry.Thing = &Thing;
    entry.Text = Def.GetStrParam(StackWinEntryTextParam);
    const std::pair<int32_t, std::pair<int32_t*, int32_t*>> points[] = {
        {swpEntrySelMark, {&entry.SelMarkX, &entry.SelMarkY}},
        {swpEntryState, {&entry.StateX, &entry.StateY}},
        {swpEntrySymbol, {&entry.SymbolX, &entry.SymbolY}},
        {swpEntryBullets, {&entry.BulletX, &entry.BulletY}},
        {swpEntryPower, {&entry.PowerX, &entry.PowerY}},
        {swpEntryPowerBack, {&entry.PowerBackX, &entry.PowerBackY}},
        {swpEntryCohesion, {&entry.CohesionX, &entry.CohesionY}},
        {swpEntrySupply, {&entry.SupplyX, &entry.SupplyY}},
        {swpEntryHits, {&entry.HitsX, &entry.HitsY}},
    };
    // Both coordinates are set to zero when a point is missing, so no half-filled pair is left
    // behind.
    for (const auto& [index, xy] : points)
        if (!point(index, *xy.first, *xy.second)) *xy.first = *xy.second = 0;
    // The gauge point is looked up only when the cohesion rule is off; with the rule on, GaugeX
    // and GaugeY keep the values they came with.
    if (!Settings().rulCohesion && !point(swpEntryGauge, entry.GaugeX, entry.GaugeY))
        entry.GaugeX = entry.GaugeY = 0;
}

void TStackPanel::combined(TUnit& unit) {
    int32_t sx = 0, sy = 0;
    const auto* thing = dynamic_cast<const TFrontEndElt*>(&Thing);
    // Two row places are needed, because the spacing of the combined entries is the horizontal
    // distance between the first two.
    if (!thing || thing->ElementCoords.Count() < 2 || !point(swpCombinedStart, sx, sy)) return;
    const int32_t step = thing->ElementCoords.Get(1)->X - thing->ElementCoords.Get(0)->X;
    const int32_t entries = unit.GetCombinedCount();
    const std::vector<TStackTabPlace> places = CombinedEntryPlaces(
        entries, Def.GetParam(StackWinCombinedPerRowParam, false), sx, sy, step);
    auto draw = [&](const TStackTabPlace& at, int32_t defUID, const std::string& caption) {
        TUIUnitInfos entry;
        entryPoints(entry);
        entry.Unit = &unit;
        entry.DefUID = defUID;
        entry.Caption = caption;
        entry.X = Thing.X + at.X;
        entry.Y = Thing.Y + at.Y;
        ExportUnit(Frame, entry, false);
    };
    // The unit itself takes place 0 and its combined unit i takes place i + 1. CombinedEntryPlaces
    // returns one place more than the number of entries, which keeps these indexes in range.
    draw(places[0], unit.UnitType, unit.GetName());
    for (int32_t i = 0; i < entries; ++i) {
        std::string name, elements, entryTitle;
        const int32_t defUID = unit.GetCombinedUnitInfos(i, name, elements, entryTitle);
        draw(places[static_cast<size_t>(i) + 1], defUID, name);
    }
}

void TStackPanel::entries() {
    TGameSim& g = sim();
    const TSettings& s = Settings();
    // The definition is otherwise read-only here, but the item count and page capacity are stored
    // in it on each pass, as they depend on the stack being shown.
    auto& def = const_cast<TFrontEndDef&>(Def);
    Step = 60;
    def.ItemCount = Group.Count();
    // Keeps the first row inside the stack when the scroll position is left over from a longer
    // one: with 10 units, a position of 12 becomes 9. The inner max keeps the upper bound from
    // falling below 0.
    const int32_t first = std::clamp(def.ScrollPos, 0, std::max(0, Group.Count() - 1));
    // The capacity is asked for again from the current first row. The last page may be shorter:
    // with 10 units, first row 8 and a capacity of 6, two rows are drawn.
    def.Capacity = Group.GetPageRowCount(first, def.FileCapacity);
    const int32_t count = std::min(def.Capacity, Group.Count() - first);
    const auto* thing = dynamic_cast<const TFrontEndElt*>(&Thing);
    const int32_t coords = thing ? thing->ElementCoords.Count() : 0;
    Step = 64;
    // One entry serves all the rows. Its offsets are set once, and the loop replaces only the
    // unit, row and position.
    TUIUnitInfos entry;
    entryPoints(entry);
    entry.FirstRow = first;
    // k counts window places and r counts units. They drift apart after a double-length unit,
    // which takes two places: a single, a double and a single unit start at places 0, 1 and 3.
    int32_t k = 0;
    for (int32_t r = 0; r < count; ++r) {
        TUnit* unit = Group.Get(first + r);
        if (!unit) break;
        const TUnitDef* unitDef = unit->GetUnitDef();
        const bool isDouble = unitDef && unitDef->DoubleLength;
        // A row past the window's places is not drawn over another.
        if (k >= coords) {
            LogThingOnce({"TGameSim.ExportStackPanel", "Front end", Def.Name, "has no place", k,
                          "for its row", r, "rows skipped"},
                         lsError);
            break;
        }
        Step = 65;
        const TCoo* place = thing->ElementCoords.Get(k);
        entry.Unit = unit;
        entry.Row = r;
        entry.X = Thing.X + place->X;
        entry.Y = Thing.Y + place->Y;
        ExportUnit(Frame, entry, true);
        Step = 90;
        if (hovered(unit->UID) && unit->Count() > 0 && !GameStates().IsLedger()) {
            // The combined units are drawn only while the hint shows; the
            // hint lists them too.
            if (unit->GetCombinedCount() > 0 && g.DraggedEltUID == -1) combined(*unit);
            tip(StackUnitHintLines(g, *unit));
        }
        if (unit == g.SelUnit) {
            if (s.inoEltsDisplayTableFormat)
                ExportSelGroupTable(Frame, *unit);
            else
                ExportSelGroup(Frame, *unit);
        }
        k += isDouble ? 2 : 1;
    }
}

// Returns early when another display is in charge or no stack is selected. From there on, the step
// numbers set before each part tell the guard where a failure happened.
void stackPanelBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    const TSettings& s = Settings();
    TGameStatesHandler& states = GameStates();
    if (s.inoUseNewWindowsCW || states.IsInNonMilitaryLever() || states.IsMilitarySubState())
        return;
    const THost* host = GameHost();
    const bool hostBusy = host && host->Busy();
    // The selection is dropped while the host is busy, so the fetch below finds no stack and
    // nothing is drawn or changed during that time.
    if (hostBusy && g.GetSelGroup()) g.SetSelGroup(nullptr);
    TGroup* group = g.GetSelGroup();
    if (!group) return;
    if (group->Count() == 0) {
        AddToLog({"TGameSim.ExportData", "The selected group has not unit, group removed."},
                 lsError, loPadFirst, MainChannel);
        // The stack's own faction removes it, once nothing points at it.
        TFaction* owner = group->GetFaction();
        g.SetSelGroup(nullptr);
        if (owner) owner->KillGroup(group, true);
        return;
    }
    TThing* thing = ScreenThing(fnStackWin, true);
    const TFrontEndDef* def = ScreenDef(fnStackWin);
    if (!thing || !def) {
        LogThingOnce({"TGameSim.ExportData",
                      !thing ? " Target front end element not found, seeking Stack Panel"
                             : " Target front end definition not found, seeking Stack Panel"},
                     lsError);
        return;
    }
    // Cleared once per pass, before any unit is drawn, since entries() may draw several units in a
    // row.
    ClearShownAbilities();
    TStackPanel panel{frame, *group, *thing, *def, step};
    panel.Compact = s.Language == 4 && frame.View.Width <= 1024;
    if (group->Sentry != 0) panel.TitleColor = MakeColor(128, 128, 128, 255);
    // Supply is tested after sentry and so overrides its grey. Both supply levels use the same red
    // and differ only in alpha, 180 for status 1 and 210 for status 2.
    if (const int32_t supply = group->GetSupplyStatus(); supply == 1)
        panel.TitleColor = MakeColor(219, 95, 84, 180);
    else if (supply == 2)
        panel.TitleColor = MakeColor(219, 95, 84, 210);
    step = 10;
    // The title is built before anything is drawn because building it may clear the structure
    // flag; it is put on the window only after the tabs.
    const std::string title = panel.title();
    step = 20;
    panel.tabs();
    step = 30;
    panel.drawTitle(title);
    step = 40;
    panel.postures();
    step = 41;
    if (s.rulROE) panel.rulesOfEngagement();
    step = 50;
    ExportSpecialOrders(frame, *group, *thing, *def);
    step = 51;
    panel.activation();
    step = 53;
    panel.gauges();
    step = 60;
    panel.entries();
}

}  // namespace

// Lays the tabs out in rows with the last row on startY and the fuller rows at the bottom. Seven
// tabs at three per row give rows of 1, 3 and 3, starting at startY - 2 * stepY. A count of zero
// or less gives an empty list.
std::vector<TStackTabPlace> StackTabPlaces(int32_t count, int32_t perRow, int32_t startX,
                                           int32_t startY, int32_t stepX, int32_t stepY) {
    std::vector<TStackTabPlace> places;
    if (count <= 0) return places;
    // Raises a missing or zero setting to one tab per row, which also keeps the division and the
    // remainder below from dividing by zero.
    const int32_t z = std::max(1, perRow);
    const int32_t rows = (count + z - 1) / z;
    int32_t x = startX;
    int32_t y = startY - (rows - 1) * stepY;
    places.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        places.push_back({x, y});
        x += stepX;
        // The break depends on how many tabs are left, not on how many are placed, and this puts
        // the short row first. With seven tabs, six are left after the first, so a new row starts
        // at once.
        const int32_t left = count - i - 1;
        if (left > 0 && left % z == 0) {
            x = startX;
            y += stepY;
        }
    }
    return places;
}

// Maps a percentage to the number in the gauge picture's name: 30 gives "20" and 31 gives "40".
// Values below 0 or above 999 fall through to "0", the empty band.
std::string StackGaugeBand(int32_t percent) {
    if (percent >= 0 && percent <= 10) return "0";
    if (percent >= 11 && percent <= 30) return "20";
    if (percent >= 31 && percent <= 50) return "40";
    if (percent >= 51 && percent <= 70) return "60";
    if (percent >= 71 && percent <= 90) return "80";
    if (percent >= 91 && percent <= 999) return "100";
    return "0";
}

// Returns the unit's own place followed by one for each entry, with further rows going upwards.
// The row distance is the same step as the column distance. A negative count still gives the
// unit's own place.
std::vector<TStackTabPlace> CombinedEntryPlaces(int32_t entries, int32_t perRow, int32_t startX,
                                                int32_t startY, int32_t step) {
    const int32_t z = std::max(1, perRow);
    std::vector<TStackTabPlace> places;
    places.reserve(static_cast<size_t>(std::max(0, entries)) + 1);
    int32_t x = startX, y = startY;
    places.push_back({x, y});
    x += step;
    for (int32_t i = 0; i < entries; ++i) {
        places.push_back({x, y});
        // By this point i + 2 places have been handed out, counting the unit's own. At three per
        // row with four entries, the row is full after i = 1, and entries 2 and 3 go one step
        // higher.
        if ((i + 2) % z == 0) {
            x = startX;
            y -= step;
        } else {
            x += step;
        }
    }
    return places;
}

// The step lives outside the guarded body so that its last value is still there when the body
// fails, and the failure text is kept between frames for the guard to compare or reuse.
void ExportStackPanel(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportSelGroup", spnState().Failure, step,
                [&] { stackPanelBody(frame, step); });
}

}  // namespace TGameSimExport
