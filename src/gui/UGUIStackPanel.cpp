/*
 * Shows the selected stack on its form (title, units, orders, status, tabs, posture and rules of
 * engagement) and turns clicks on it into calls to the game. The constructor finds the controls,
 * places them from the form's storage values and wires their handlers once; Init runs at the first
 * Update, and again after UnInit. Update stores the UIDs of the selected group and its faction,
 * and the fills look both up again through GetGroup and GetFaction. Handlers that change the model
 * then refresh the panel, by Update, by the new selection or by leaving and entering the panel's
 * state.
 */
#include "gui/UGUIStackPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbFrontEndRules.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr const char* stackPanelForm = "GUIStackPanel";

constexpr TGUIControlNames stackPanelName{stackPanelForm};

// The items of a "|" list: its separators plus one, a trailing "|" not
// counting; an empty text has none.
std::vector<std::string> stackPanelItems(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    size_t start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        if (bar == std::string::npos) {
            // After a trailing bar, start equals the size and nothing is added: "5|7|" gives two
            // items. An empty item between two bars is kept, so "5||7" gives three and later
            // positions do not shift.
            if (start < text.size()) items.push_back(text.substr(start));
            break;
        }
        items.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return items;
}
// A position beyond the list reads as 0, so a short storage text gives zero offsets instead of a
// read outside the list.
int32_t stackPanelItemInt(const std::vector<std::string>& items, size_t i) {
    return i < items.size() ? StrToIntSafe(items[i], true, 0) : 0;
}

std::string stackPanelPostureHint(int32_t i) {
    static const char* const keys[4] = {"strPostureAssault", "strPostureAgressive",
                                        "strPostureDefensive", "strPosturePassive"};
    return Localize(i >= 0 && i < 4 ? keys[i] : "strUnknown");
}
std::string stackPanelROEHint(bool offensive, int32_t level) {
    // Levels run from 0 to 3 but the text keys from 1 to 4: offensive level 2 reads "strROEOff3".
    if (level < 0 || level > 3) return Localize("strUnknown");
    return Localize(std::string(offensive ? "strROEOff" : "strROEDef") + std::to_string(level + 1));
}

}  // namespace

// ---- Shared helpers of the panels ------------------------------------------------

TGUIStackPanel* GUIStackPanelWindow() {
    // Null without a component manager, or when the registered window is not of this class;
    // callers must test the result.
    TOrbComponentManager* reg = OrbComponents();
    return reg ? dynamic_cast<TGUIStackPanel*>(reg->GUIStackPanel.get()) : nullptr;
}

int32_t GUIScreenWidth() {
    const TFrontEnd* fe = FrontEnd();
    if (!fe) return 0;
    // The view's width counts once it is above zero; until then the front end's own width stands
    // in.
    return fe->View && fe->View->Width > 0 ? fe->View->Width : fe->Width;
}

int32_t GUIScreenWidthClass() {
    // A width of 1366 is class 2. Without a front end the width is 0 and the class 1. Init uses
    // the class less one as a list position, so the result must stay within 1 to 5.
    const int32_t w = GUIScreenWidth();
    if (w >= 1920) return 5;
    if (w >= 1600) return 4;
    if (w >= 1440) return 3;
    if (w >= 1280) return 2;
    return 1;
}

int32_t GUIPulse() {
    const TFrontEnd* fe = FrontEnd();
    // The phase comes from the frame counter, so calls within one frame agree; without a view it
    // is that of frame 0.
    return PulsePercent(fe && fe->View ? fe->View->FrameCount : 0, 25);
}

// ---- Creation and life cycle --------------------------------------------------------

TGUIStackPanel::TGUIStackPanel()
    : LandTabColor(MakeColor(255, 255, 255, 255)),
      NavalTabColor(MakeColor(0, 128, 255, 255)),
      SelectedTabColor(MakeColor(0, 0, 0, 255)) {
    Form = GUIForm(stackPanelForm);
    // Without the form no layout is read and no handler is set.
    if (!Form) return;
    AbilitySlots = GUIStorageInt(Form, 2);
    TabCount = GUIStorageInt(Form, 3);
    // Takes the fifth entry, that of the widest screen class, whatever the present width. Init
    // picks the number of visible rows by the actual class from the same list.
    PlateSlots = stackPanelItemInt(stackPanelItems(GUIStorageText(Form, 1)), 4);
    TabTops = GUIStorageText(Form, 5);
    TabLabelTops = GUIStorageText(Form, 6);
    // Three colours of four channels each: land tabs use items 0 to 3, naval 4 to 7, the selected
    // tab 8 to 11. With any other count the colours of the initializer list stay.
    if (const auto colours = stackPanelItems(GUIStorageText(Form, 8)); colours.size() == 12) {
        uint32_t* targets[3] = {&LandTabColor, &NavalTabColor, &SelectedTabColor};
        for (size_t c = 0; c < 3; ++c)
            *targets[c] = MakeColor(static_cast<uint8_t>(stackPanelItemInt(colours, 4 * c)),
                                    static_cast<uint8_t>(stackPanelItemInt(colours, 4 * c + 1)),
                                    static_cast<uint8_t>(stackPanelItemInt(colours, 4 * c + 2)),
                                    static_cast<uint8_t>(stackPanelItemInt(colours, 4 * c + 3)));
    }

    // The handlers set here and below hold this window's pointer, so it must live as long as the
    // form can call them.
    Form->OnScrollUp = [this](TOrbDxComponent&) { OnWheelUp(); };
    Form->OnScrollDown = [this](TOrbDxComponent&) { OnWheelDown(); };
    Form->OnScrollChange = [this](TOrbDxComponent&) { OnScrollChanged(); };
    Form->DesignWidth = Form->Width;
    Form->DesignHeight = Form->Height;

    const struct {
        const char* Name;
        const char* Hint;
        void (TGUIStackPanel::*Handler)();
    } arrows[] = {{"btnDbleArrowLeft", "$strPrevLandGrpHint", &TGUIStackPanel::OnClickPrevGroup},
                  {"btnArrowLeft", "$ScrollLeft", &TGUIStackPanel::OnClickScrollLeft},
                  {"btnDbleArrowRight", "$strNextLandGrpHint", &TGUIStackPanel::OnClickNextGroup},
                  {"btnArrowRight", "$ScrollRight", &TGUIStackPanel::OnClickScrollRight},
                  {"btnSentry", "$strSentryOneTurnHint", &TGUIStackPanel::OnClickSentry}};
    for (const auto& a : arrows)
        if (TOrbGraphicButton* b = GUIButton(stackPanelName(a.Name), true)) {
            // The method pointer is copied into the handler, because the table ends with the
            // constructor.
            b->OnClick = [this, h = a.Handler](TOrbDxComponent&) { (this->*h)(); };
            b->SetHint(Localize(a.Hint));
        }
    if (TOrbGraphicButton* split = GUIButton(stackPanelName("btnStackSplit"), false)) {
        split->Left = -30;
        split->OnClick = [this](TOrbDxComponent&) { OnClickSplit(); };
    }

    // Postures and rules of engagement: two fixed columns with the flat
    // interface, else rows of choices that open to the left of their button.
    TOrbGraphicButton* posture = GUIButton(stackPanelName("btnStackPosture"), true);
    TOrbGraphicButton* roe = GUIButton(stackPanelName("btnStackROE"), true);
    const bool flat = Settings().inoFlatUI;
    if (posture && roe) {
        if (flat) {
            // In the flat layout the choices stand open all the time, so the two main buttons lose
            // their handlers. Hidden, they still give the columns their top.
            posture->Hide();
            posture->Left = -45;
            roe->Left = -20;
            // Must precede the loop below, which places the second column from this top.
            roe->Top = posture->Top;
            roe->Hide();
            posture->OnClick = nullptr;
            roe->OnClick = nullptr;
        } else {
            posture->Left = -37;
            posture->OnClick = [this](TOrbDxComponent&) { OnClickPosture(); };
            roe->Left = -37;
            roe->OnClick = [this](TOrbDxComponent&) { OnClickROE(); };
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        TOrbGraphicButton* p = GUIButton(stackPanelName("btnSubPosture", i), true);
        TOrbGraphicButton* r = GUIButton(stackPanelName("btnSubROE", i), true);
        if (p && posture) {
            // In the row layout the choices go left from the button at -37, in steps of 37: -74,
            // -111, -148, -185. In the flat layout they form a column from 25 above the button's
            // top to 50 below it.
            p->Left = flat ? -45 : -74 - 37 * i;
            p->Top = flat ? posture->Top + 25 * (i - 1) : posture->Top;
            // The choice's number travels in the tag: OnClickSubPosture hands it to the game, as
            // OnClickSubROE hands its own to the group.
            p->Tag = i;
            p->OnClick = [this](TOrbDxComponent& s) { OnClickSubPosture(s); };
            p->SetHint(stackPanelPostureHint(i));
        }
        if (r && roe) {
            r->Left = flat ? -20 : -74 - 37 * i;
            r->Top = flat ? roe->Top + 25 * (i - 1) : roe->Top;
            r->Tag = i;
            r->OnClick = [this](TOrbDxComponent& s) { OnClickSubROE(s); };
            // Only a first text: roeChoices writes the hint again for the posture of the group
            // shown.
            r->SetHint(stackPanelROEHint(true, i));
        }
    }

    // Tabs in rows: TabCount div (rows) tabs a row. An empty row list (or
    // more rows than tabs) leaves every tab in one row (F3), said once.
    const std::vector<std::string> tops = stackPanelItems(TabTops);
    const std::vector<std::string> labelTops = stackPanelItems(TabLabelTops);
    // The division rounds down: 12 tabs in 2 rows give 6 a row, 7 tabs in 2 rows give 3.
    int32_t perRow = tops.empty() ? 0 : TabCount / static_cast<int32_t>(tops.size());
    // perRow divides the tab's number in the loop below, so it must not stay zero while there are
    // tabs.
    if (perRow <= 0 && TabCount > 0) {
        LogThingOnce({"TGUIStackPanel.Create", "Tab rows of", stackPanelForm,
                      "do not fit its tabs; one row"},
                     lsWarning);
        perRow = TabCount;
    }
    for (int32_t i = 0; i < TabCount; ++i) {
        TOrbGraphicButton* tab = GUIButton(stackPanelName("btnTab", i), false);
        TOrbLabel* label = GUILabel(stackPanelName("lbTab", i), false);
        if (!tab || !label) break;
        const size_t row = static_cast<size_t>(i / perRow);
        // Tabs past the last listed row keep the top the form gave them: with 7 tabs and 3 a row,
        // tab 6 falls in row 2 of a list that has only 0 and 1.
        if (row < tops.size()) tab->Top = stackPanelItemInt(tops, row);
        if (row < labelTops.size()) label->Top = stackPanelItemInt(labelTops, row);
        // A tab and its label share one handler; UpdateTabs gives both the same tag, so a click on
        // either selects the same stack.
        tab->OnClick = [this](TOrbDxComponent& s) { OnClickTab(s); };
        label->OnClick = [this](TOrbDxComponent& s) { OnClickTab(s); };
    }

    // The title's designed place, to which PlaceTitle returns it when the order row is gone.
    if (TOrbLabel* title = GUILabel(stackPanelName("lbArmyTitle"), true)) TitleLeft = title->Left;

    // Order categories and the order row.
    const std::vector<std::string> cat = stackPanelItems(GUIStorageText(Form, 4));
    const std::vector<std::string> row = stackPanelItems(GUIStorageText(Form, 7));
    const int32_t x = stackPanelItemInt(cat, 0), y = stackPanelItemInt(cat, 1),
                  step = stackPanelItemInt(cat, 2);
    static const char* const categories[3] = {"btnStackActionCbt", "btnStackActionOrg",
                                              "btnStackActionBld"};
    TOrbGraphicButton* build = nullptr;
    for (int32_t c = 0; c < 3; ++c) {
        TOrbGraphicButton* b = GUIButton(stackPanelName(categories[c]), false);
        // The place depends on the category's number, so one that is not on the form leaves a gap
        // and the others do not move up.
        if (!b) continue;
        b->Left = x + c * step;
        b->Top = y;
        b->OnClick = [this](TOrbDxComponent& s) { OnClickOrderCategory(s); };
        CategoryDown[c] = b->DownImage;
        CategoryDefault[c] = b->DefaultImage;
        // The order row is placed relative to this third button; without it the offsets count from
        // 0.
        if (c == 2) build = b;
    }
    const int32_t dx = stackPanelItemInt(row, 0), dstep = stackPanelItemInt(row, 1),
                  dy = stackPanelItemInt(row, 2);
    TOrbGraphicButton *order = nullptr, *frame = nullptr;
    // Each slot is an order button with its frame. Both are used without a test, so orderSlot must
    // set both whenever it returns true.
    for (int32_t i = 0; orderSlot(i, order, frame); ++i)
        for (TOrbGraphicButton* b : {order, frame}) {
            b->Clear();
            // Slot 0 already stands one step away from the build button, slot 1 two steps. The top
            // moves by dy in the same way, so a dy of 0 keeps the row level.
            b->Left = dx + (build ? build->Left : 0) + dstep * (i + 1);
            b->Top = (i + 1) * dy + (build ? build->Top : 0);
            b->OnClick = [this](TOrbDxComponent& s) { OnClickOrder(s); };
        }
    HideOrders(false);
}

void TGUIStackPanel::Init() {
    TGUIWindow::Init();
    Initialized = true;
    if (Form) {
        const std::vector<std::string> plates = stackPanelItems(GUIStorageText(Form, 1));
        // Read again at every Init, so the number of visible rows follows the screen width at that
        // time: class 1 takes item 0, class 5 item 4.
        Form->ScrollVisibleRows =
            stackPanelItemInt(plates, static_cast<size_t>(GUIScreenWidthClass() - 1));
        PlateSlots = stackPanelItemInt(plates, 4);
    }
    CloseSubPostures();
    CloseSubROEs();
    // TitleMoved means PlaceTitle last found the order row visible; the row is then left as it is.
    if (!TitleMoved) HideOrders(false);
}

void TGUIStackPanel::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    if (!Initialized) return;
    // The title starts again with the unit count and power at the next opening. Clearing
    // Initialized makes the next Update run Init.
    ShowTOE = false;
    Initialized = false;
}

TGroup* TGUIStackPanel::GetGroup() const {
    TFaction* faction = GetFaction();
    // Null when no group was noted or when the faction no longer has it. The UID is resolved at
    // every call, so callers must test the result each time.
    return faction && GroupUID != -1 ? faction->GetGroupByUID(GroupUID, true) : nullptr;
}

TFaction* TGUIStackPanel::GetFaction() const {
    TGameSim* game = GameSim();
    return game && game->Factions && FactionUID != -1
               ? game->Factions->GetFactionByUID(FactionUID, false)
               : nullptr;
}

void TGUIStackPanel::Update() {
    TGUIWindow::Update();
    int step = 0;
    GuardedVoid("TGUIStackPanel.Update", step, [&] {
        if (!Initialized) Init();
        TGameSim* game = GameSim();
        TGroup* group = game ? game->GetSelGroup() : nullptr;
        // The panel describes the selected stack; without one it keeps what
        // it showed and asks nothing of the model.
        if (!group) return;
        // Both UIDs must be set before the fills: each fill finds its group through them, and
        // GetGroup needs the faction first.
        GroupUID = group->UID;
        FactionUID = group->FactionUID;
        // step is shared with the guard and tells how far the fill had come.
        step = 10;
        UpdateTitle();
        step = 20;
        ExportUnit();
        step = 30;
        UpdateOrders();
        step = 40;
        UpdateStatus();
        step = 50;
        UpdateTabs();
        step = 60;
        postureButtons();
    });
}

// ---- Title -----------------------------------------------------------------------

void TGUIStackPanel::UpdateTitle() {
    TGroup* group = GetGroup();
    TGameSim* game = GameSim();
    TOrbLabel* title = GUILabel(stackPanelName("lbArmyTitle"), true);
    if (!group || !game || !title) return;
    // In this case the title ends after the strength, without structure, region or destination.
    const bool compact = Settings().Language == 4 && GUIScreenWidth() <= 1024;
    std::string text;
    if (ShowTOE) {
        std::string toe;
        game->GetTOEFormatedString(static_cast<const TGroup*>(group), true, toe, true);
        text = group->GetName() + " " + toe + ". ";
    } else {
        const int32_t units = group->Count();
        // Only exactly one unit takes the singular text; 0 takes the plural.
        text = group->GetName() + " (" + std::to_string(units) + " " +
               Localize(units == 1 ? "strUnit" : "strUnits") + ", " + Localize("strPowerAbr") +
               " " + std::to_string(group->GetPower()) + ")";
        if (!compact) text += " - ";
    }
    if (!compact) {
        if (group->InStructure == 1 && game->RegionCmns)
            if (TStructure* main = game->RegionCmns->GetMainStructure(group->StartSubSpace))
                text +=
                    " " +
                    ReplaceMarkers(Localize(group->IsBesieged() ? "strBesieged" : "strInCityScape"),
                                   {main->Name}) +
                    " ";
        // One case is chosen, in this order: a moving stack shows start and destination, a stack
        // under special order 31 with a target region shows " >>> " and that region, any other
        // stack shows just where it is.
        if (group->IsMoving()) {
            text += group->GetStartRegionName() + " > " + group->GetEndRegionName();
            // The stack to intercept is known only by the UIDs of its faction and of one unit. Its
            // name is added when faction, unit and group can all be found; otherwise the title
            // simply ends with the destination.
            if (group->InterceptFactionUID != -1 && game->Factions)
                if (TFaction* f =
                        game->Factions->GetFactionByUID(group->InterceptFactionUID, false))
                    if (TUnit* u = f->GetUnitByUID(group->InterceptUnitUID, true))
                        if (TGroup* g = u->GetGroup()) text += " (" + g->GetName() + ")";
        } else if (group->HasSpecOrder(31) && group->RedeployRegion != -1) {
            const TRegionDef* to = RegionDefs().At(group->RedeployRegion);
            text += group->GetStartRegionName() + " >>> " + (to ? to->Name : std::string());
        } else {
            text += group->GetStartRegionName();
        }
    }
    title->SetCaption(text);
    PlaceTitle();
    // Sentry grey goes before the supply colours. Supply status 1 and 2 share one red and differ
    // in opacity (180 and 210); any other status is white.
    if (group->Sentry != 0)
        title->FontColor = MakeColor(128, 128, 128, 255);
    else if (const int32_t s = group->GetSupplyStatus(); s == 1)
        title->FontColor = MakeColor(219, 95, 84, 180);
    else if (s == 2)
        title->FontColor = MakeColor(219, 95, 84, 210);
    else
        title->FontColor = MakeColor(255, 255, 255, 255);
}

void TGUIStackPanel::PlaceTitle() {
    // On narrower screens the title is not moved and TitleMoved keeps its value.
    if (GUIScreenWidth() < 1600) return;
    TOrbLabel* title = GUILabel(stackPanelName("lbArmyTitle"), false);
    TOrbGraphicButton* first = GUIButton(stackPanelName("btnOrder0"), false);
    if (!title) return;
    if (first && first->Visible) {
        // A full row has no slot after the filled ones: the title then
        // follows the last one.
        TOrbGraphicButton* after = GUIButton(stackPanelName("btnOrder", OrderCount), false);
        if (!after && OrderCount > 0)
            after = GUIButton(stackPanelName("btnOrder", OrderCount - 1), false);
        // Slots count from 0, so with 3 orders this is btnOrder3, the first free one, and the
        // title starts 35 past its right edge.
        if (after) title->Left = after->Left + after->Width + 35;
        TitleMoved = true;
    } else {
        title->Left = TitleLeft;
        TitleMoved = false;
    }
}

// ---- Tabs --------------------------------------------------------------------------

void TGUIStackPanel::UpdateTabs() {
    TGroup* shown = GetGroup();
    TFaction* faction = GetFaction();
    // Every tab is emptied before the tests below, so a stack that is gone leaves no old tab
    // behind. The loop ends at the first number without both a tab and a label.
    for (int32_t i = 0;; ++i) {
        TOrbGraphicButton* tab = GUIButton(stackPanelName("btnTab", i), false);
        TOrbLabel* label = GUILabel(stackPanelName("lbTab", i), false);
        if (!tab || !label) break;
        tab->Clear();
        tab->SetGameElement(MakeSystemUID(-2), "{None}", -1, -1);
        label->SetCaption(" ");
    }
    if (!shown || !faction) return;
    // The tabs list the stacks of the shown stack's faction in the region where that stack stands.
    TRegion* record = faction->Regions.Fetch(shown->StartSubSpace, false);
    if (!record) return;
    // The number of the last tab to fill: 10 tabs and 3 groups give 2. No groups give -1 and the
    // loop does not run; groups beyond TabCount get no tab.
    const int32_t n = std::min(TabCount, record->Groups.Count()) - 1;
    for (int32_t k = n; k >= 0; --k) {
        TGroup* g = record->Groups.Get(k);
        TOrbGraphicButton* tab = GUIButton(stackPanelName("btnTab", k), false);
        TOrbLabel* label = GUILabel(stackPanelName("lbTab", k), false);
        if (!tab || !label) break;
        if (!g) continue;
        const bool selected = g == shown;
        // The GHQ test comes first, so a stack that passes both tests gets the army picture.
        const char* picture =
            g->IsGHQStack()  ? (selected ? "GroupTab_ArmyOn.png" : "GroupTab_Army.png")
            : g->IsHQStack() ? (selected ? "GroupTab_CorpsOn.png" : "GroupTab_Corps.png")
                             : (selected ? "GroupTabOn.png" : "GroupTab.png");
        tab->SetAllImages(picture);
        tab->OnClick = [this](TOrbDxComponent& s) { OnClickTab(s); };
        // OnClickTab finds the stack by this tag, whether the tab or its label was clicked.
        tab->Tag = g->UID;
        label->Tag = g->UID;
        tab->SetGameElement(g->UID, "{Group}", shown->FactionUID, -1);
        std::string caption;
        // The marks add up in front of the name: a stack that is both moving and locked shows two.
        if (g->IsMoving() || g->HasSpecOrder(31)) caption += "@image=Tab_StackMoving.png@";
        if (g->InStructure == 1)
            caption +=
                record->GetFort() ? "@image=Tab_StackFort.png@" : "@image=Tab_StackStructure.png@";
        if (g->IsInPort()) caption += "@image=Tab_StackAnchor.png@";
        if (g->IsLocked()) caption += "@image=Tab_StackLocked.png@";
        label->SetCaption(caption + g->GetName());
        // Being selected goes before being naval. Colour and pulse are written for every filled
        // tab, so the tab selected before stops pulsing.
        label->FontColor = selected       ? SelectedTabColor
                           : g->IsNaval() ? NavalTabColor
                                          : LandTabColor;
        label->ColourPulse = selected ? 4 : 0;
    }
}

void TGUIStackPanel::OnClickTab(TOrbDxComponent& sender) {
    if (GUIHostBusy()) return;
    TGameSim* game = GameSim();
    TFaction* player = game ? game->PlayerFaction : nullptr;
    // The tag is looked up in the player's faction alone; a UID not found there does nothing.
    TGroup* g = player ? player->GetGroupByUID(sender.Tag, true) : nullptr;
    if (!g) return;
    // Cleared before the selection changes, because that change already refreshes the panel.
    Inspecting = false;
    FrontService().PlaySound("$sndGUIObjSmallClick");
    // The selection leaves and enters the panel's state again while a
    // lever is shown, which refreshes the panel.
    game->SetSelGroup(g);
}

// ---- Postures and rules of engagement ----------------------------------------------

void TGUIStackPanel::postureButtons() {
    TGroup* group = GetGroup();
    TGameSim* game = GameSim();
    if (!group || !game) return;
    const int32_t p = game->GetPostureIndex();
    const int32_t e = group->GetROE();
    const bool offensive = group->Posture <= 0;
    const std::string s = offensive ? "off" : "def";
    if (TOrbGraphicButton* b = GUIButton(stackPanelName("btnStackPosture"), true)) {
        b->SetHint(stackPanelPostureHint(p));
        // Posture 2 shows "StackPosture2.png". The rules of engagement add the side as well: level
        // 1 in defence is "StackROEdef1.png".
        b->SetAllImages("StackPosture" + std::to_string(p) + ".png");
    }
    if (TOrbGraphicButton* b = GUIButton(stackPanelName("btnStackROE"), true)) {
        b->SetHint(stackPanelROEHint(group->Posture == 0, e));
        const std::string base = "StackROE" + s + std::to_string(e);
        GUISetLooks(*b, base + ".png", base + ".png", base + "ON.png", base + ".png");
    }
    // The flat columns stay open, so the chosen entry must be lit anew at each update. In the row
    // layout OnClickROE draws its choices when the row opens.
    if (!Settings().inoFlatUI) return;
    for (int32_t i = 0; i < 4; ++i) {
        if (TOrbGraphicButton* b = GUIButton(stackPanelName("btnSubPosture", i), false))
            b->SetAllImages("SmlStackPosture" + std::to_string(i) + (i == p ? "ON" : "") + ".png");
    }
    roeChoices(true);
}

void TGUIStackPanel::roeChoices(bool flat) {
    TGroup* group = GetGroup();
    if (!group) return;
    const int32_t e = group->GetROE();
    const std::string s = group->Posture <= 0 ? "off" : "def";
    for (int32_t i = 0; i < 4; ++i) {
        TOrbGraphicButton* b = GUIButton(stackPanelName("btnSubROE", i), false);
        if (!b) continue;
        b->SetHint(stackPanelROEHint(group->Posture == 0, i));
        // The flat column lights the current level, such as "SmlStackROEoff2ON.png"; the row gives
        // its four buttons the same kind of looks and marks none.
        if (flat) {
            b->SetAllImages("SmlStackROE" + s + std::to_string(i) + (i == e ? "ON" : "") + ".png");
        } else {
            const std::string base = "StackROE" + s + std::to_string(i);
            GUISetLooks(*b, base + ".png", base + ".png", base + "ON.png", "blank.png");
        }
    }
}

void TGUIStackPanel::forceRow(const char* prefix, bool disabled) {
    // Whether a row is open is recorded only in its buttons being enabled. subRowOpen asks the
    // first one, so all four must change together.
    for (int32_t i = 0; i < 4; ++i)
        if (TOrbGraphicButton* b = GUIButton(stackPanelName(prefix, i), false)) {
            if (disabled)
                b->Disable();
            else
                b->Enable();
        }
}

bool TGUIStackPanel::subRowOpen(const char* prefix) const {
    const TOrbGraphicButton* b = GUIButton(stackPanelName(prefix, 0), false);
    return b && !b->IsDisabled();
}

void TGUIStackPanel::CloseSubPostures() {
    // Does nothing in the flat layout, whose columns must remain clickable after a choice.
    if (!Settings().inoFlatUI) forceRow("btnSubPosture", true);
}
void TGUIStackPanel::OpenSubPostures() {
    forceRow("btnSubPosture", false);
}
void TGUIStackPanel::CloseSubROEs() {
    if (!Settings().inoFlatUI) forceRow("btnSubROE", true);
}
void TGUIStackPanel::OpenSubROEs() {
    forceRow("btnSubROE", false);
}

void TGUIStackPanel::OnClickPosture() {
    TGameSim* game = GameSim();
    if (!game) return;
    FrontService().PlaySound("$sndGUIObjSmallClick");
    // Closes the other row first, so that the two are not open together.
    CloseSubROEs();
    const std::string p = std::to_string(game->GetPostureIndex());
    // Read before the switch, since it decides both the action and the picture: a row that was
    // closed opens and its button gets the "ON" picture.
    const bool open = subRowOpen("btnSubPosture");
    if (open)
        CloseSubPostures();
    else
        OpenSubPostures();
    if (TOrbGraphicButton* b = GUIButton(stackPanelName("btnStackPosture"), false))
        b->SetAllImages("StackPosture" + p + (open ? "" : "ON") + ".png");
}

void TGUIStackPanel::OnClickSubPosture(TOrbDxComponent& sender) {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    // Closed before the tests, so the row folds up even when the choice itself is refused.
    CloseSubPostures();
    TGameSim* game = GameSim();
    if (!game || GUIHostBusy()) return;
    game->OnPostureButton(sender.Tag);
    Update();
}

void TGUIStackPanel::OnClickROE() {
    TGroup* group = GetGroup();
    FrontService().PlaySound("$sndGUIObjSmallClick");
    CloseSubPostures();
    if (!group) return;
    const std::string base = "StackROE" + std::string(group->Posture <= 0 ? "off" : "def") +
                             std::to_string(group->GetROE());
    TOrbGraphicButton* b = GUIButton(stackPanelName("btnStackROE"), false);
    // A second click closes the row and gives the button back its normal looks; the first click
    // opens it, lights the button and draws the choices.
    if (subRowOpen("btnSubROE")) {
        CloseSubROEs();
        if (b) GUISetLooks(*b, base + ".png", base + ".png", base + "ON.png", base + ".png");
        return;
    }
    OpenSubROEs();
    if (b) b->SetAllImages(base + "ON.png");
    roeChoices(false);
}

void TGUIStackPanel::OnClickSubROE(TOrbDxComponent& sender) {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    CloseSubROEs();
    TGroup* group = GetGroup();
    if (!group || GUIHostBusy()) return;
    group->SetROE(sender.Tag);
    // Runs on the level just set; the update afterwards reads the level from the group again and
    // draws that.
    group->ValidateROE();
    if (Settings().inoFlatUI) roeChoices(true);
    Update();
}

// ---- Scrolling, navigation, sentry and split ------------------------------------------

void TGUIStackPanel::OnWheelUp() {
    // At the top there is neither movement nor sound.
    if (!Form || Form->ScrollPos <= 0) return;
    --Form->ScrollPos;
    FrontService().PlaySound("$sndGUIObjSmallClick");
    Update();
}

void TGUIStackPanel::OnWheelDown() {
    TGroup* group = GetGroup();
    if (!Form || !group) return;
    // At the last page the position still moves on once; the next fill puts
    // it back.
    if (Form->ScrollPos > group->Count() - Form->ScrollVisibleRows) return;
    // With 10 units and 6 visible rows the limit is 4: position 4 still moves to 5, and 5 is
    // refused. With fewer units than rows the limit is negative and position 0 does not move.
    ++Form->ScrollPos;
    FrontService().PlaySound("$sndGUIObjSmallClick");
    Update();
}

void TGUIStackPanel::OnClickPrevGroup() {
    if (TGameSim* game = GameSim()) game->PrevGroup();
    // Leaving the state and entering it again shows the new selection; OnClickNextGroup does the
    // same.
    GameStates().SetGUIStackPanel(false);
    GameStates().SetGUIStackPanel(true);
}

void TGUIStackPanel::OnClickNextGroup() {
    if (TGameSim* game = GameSim()) game->NextLandGroup();
    GameStates().SetGUIStackPanel(false);
    GameStates().SetGUIStackPanel(true);
}

void TGUIStackPanel::OnClickSentry() {
    TGameSim* game = GameSim();
    if (!game || GUIHostBusy()) return;
    game->ToggleSentryOneTurn();
    // The title takes its grey from the group's Sentry value, which this update reads again.
    Update();
}

void TGUIStackPanel::OnClickSplit() {
    TGameSim* game = GameSim();
    if (!game || GUIHostBusy() || game->GetSelUnitCount() == 0) return;
    // The first selected unit alone decides the region: its stack's faction gives the record of
    // the region where the stack stands, and the units are dropped there.
    TUnit* first = game->GetSelUnits(0);
    TGroup* g = first ? first->GetGroup() : nullptr;
    TFaction* f = g ? g->GetFaction() : nullptr;
    // g is read only when f was found, and f was found through g, so g is not null here.
    const TRegion* record = f ? f->Regions.Fetch(g->StartSubSpace, false) : nullptr;
    if (record) game->UnifiedDropUnits(first, record);
}
