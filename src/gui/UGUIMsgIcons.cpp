/*
 * Gives the unread messages that have a detail window one icon each, up to the form's number of
 * icons, and falls back to a next-group icon when there are none. Update rebuilds Listed from the
 * faction's events and writes each position into its icon's tag; negative tags mark the next-group
 * icon. OnClickIcon reads the tag, selects the message and leaves the opening to
 * TGUIMsgCat::ShowMessageDetail, which sets the read flag and calls Update here again, so the icon
 * goes.
 */
#include "gui/UGUIMsgIcons.h"

#include <algorithm>
#include <memory>
#include <string>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMsgCat.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* msgIconsForm = "GUIMsgIcons";
constexpr int32_t msgIconsDetailFlag = 2;
// Turn reports: one icon stands for all of them.
constexpr int32_t msgIconsReportKind = 97;

std::string msgIconsButton(int32_t n) {
    return std::string(msgIconsForm) + ".btnMsg" + std::to_string(n);
}

// Builds four file names from one prefix: "MessagePopup_Move" gives "MessagePopup_Move_ON.png" and
// the same with _HL, _OFF and _DIS.
void msgIconsLooks(TOrbGraphicButton& b, const std::string& prefix) {
    GUISetLooks(b, prefix + "_ON.png", prefix + "_HL.png", prefix + "_OFF.png",
                prefix + "_DIS.png");
}

void msgIconsBlank(TOrbGraphicButton& b) {
    GUISetLooks(b, "blank", "blank", "blank", "blank");
}

}  // namespace

TGUIMsgIcons::TGUIMsgIcons() {
    Form = GUIForm(msgIconsForm);
    // A negative number in the form becomes 0, and no icon is then touched.
    IconCount = std::max(0, GUIStorageInt(Form, 1));
}

void TGUIMsgIcons::Init() {
    TGUIWindow::Init();
    for (int32_t i = 1; i <= IconCount; ++i) {
        TOrbGraphicButton* b = GUIButton(msgIconsButton(i));
        if (!b) return;
        b->OnClick = [this](TOrbDxComponent& s) { OnClickIcon(s); };
    }
}

void TGUIMsgIcons::Hide() {
    TGUIWindow::Hide();
    Initialised = false;
}

void TGUIMsgIcons::Update() {
    ++Updates;
    Shown = true;
    if (!Initialised) {
        Init();
        Initialised = true;
    }
    Listed.clear();
    const TGameSim* game = GameSim();
    TFaction* faction = game ? game->PlayerFaction : nullptr;
    if (!game) return;
    // In a tutorial no message is listed, but the next-group icon below can still appear.
    if (faction && !game->IsTutorial) {
        bool reportListed = false;
        for (int32_t i = 0; i < faction->Events.Count(); ++i) {
            TGameEvent* e = faction->Events.Get(i);
            if (!e || e->DisplayType != msgIconsDetailFlag || e->Shown) continue;
            if (e->Kind == msgIconsReportKind) {
                if (reportListed) {
                    // Drawing changes the events here: of three unread reports the first gets the
                    // icon and the other two are marked as read, so they do not come up once the
                    // first is opened.
                    e->Shown = true;
                    continue;
                }
                reportListed = true;
            }
            Listed.push_back(i);
        }
    }
    // Messages beyond the last icon stay in Listed and move up as earlier ones are read.
    const int32_t shown = std::min(static_cast<int32_t>(Listed.size()), IconCount);
    for (int32_t j = 1; j <= shown; ++j) {
        TOrbGraphicButton* b = GUIButton(msgIconsButton(j));
        if (!b) return;
        const int32_t position = Listed[static_cast<size_t>(j - 1)];
        // faction is not null here, because Listed has entries only when there is a faction.
        const TGameEvent& e = *faction->Events.Get(position);
        msgIconsLooks(*b, "MessagePopup_" + MessageCategoryName(e.GetCategory()));
        b->RawHint = true;
        const std::string click = Localize("strGUIMSG_ClickCenter");
        if (!e.Title.empty())
            b->SetHintRaw(ColorTag(faction->GetTooltipColor()) + Localize(e.Title) +
                          ToolTipColorTag() + "\n\r" + click);
        else if (e.Kind >= 23 && e.Kind <= 25)
            b->SetHintRaw(ToolTipColorTag() + "\n\r" + click);
        else
            b->SetHintRaw(click);
        b->Tag = position;
    }
    if (Form) {
        // At least 1, so that a background for one icon remains when only the next-group icon is
        // shown.
        Form->BackImage = "MessagePanelPopup_" + std::to_string(std::max(1, shown)) + ".png";
        // The vertical offset is storage item 2 while the message list is open and item 3
        // otherwise.
        Form->OffsetY = GUIStorageInt(Form, GameStates().IsGUIMsgCat() ? 2 : 3);
    }
    for (int32_t j = shown + 1; j <= IconCount; ++j) {
        TOrbGraphicButton* b = GUIButton(msgIconsButton(j));
        if (!b) return;
        msgIconsBlank(*b);
    }
    if (shown > 0 || IconCount < 1 || !faction) return;
    // Land groups come first; the naval icon is offered only when no land group is idle.
    const bool land = faction->HasIdleGroup(0);
    if (!land && !faction->HasIdleGroup(2)) return;
    TOrbGraphicButton* first = GUIButton(msgIconsButton(1));
    if (!first) return;
    msgIconsLooks(*first, "MessagePopup_Move");
    first->RawHint = true;
    first->SetHintRaw(ToolTipColorTag() +
                      Localize(land ? "strGUIMSG_NextLand" : "strGUIMSG_NextNav"));
    // Both tags are negative, so they cannot be mistaken for an event position, which starts at 0.
    first->Tag = land ? NextLandTag : NextNavalTag;
}

void TGUIMsgIcons::OnClickIcon(TOrbDxComponent& sender) {
    GUIPlaySound("$sndGUIObjSmallClick");
    if (sender.Tag < 0) return OnNextGroup();
    TGameSim* game = GameSim();
    TFaction* faction = game ? game->PlayerFaction : nullptr;
    // The icon's stored position is checked: the list may have changed
    // since the icon was filled.
    TGameEvent* e = faction ? faction->Events.Get(sender.Tag) : nullptr;
    if (!e) return;
    if (const TRegionDef* def = RegionDefs().At(e->RegionUID)) {
        game->MapCenterTarget[0] = def->XC;
        game->MapCenterTarget[1] = def->YC;
    }
    // Update changes at most read flags in the event list, so e stays valid after it.
    Update();
    if (e->DisplayType != msgIconsDetailFlag) return;
    game->SelMessage = std::make_shared<const TGameEvent>(*e);
    TGameStatesHandler& states = GameStates();
    // All four windows are closed first: the message is already the selected one, so
    // ShowMessageDetail would take an open window for a second click, close it and return.
    if (states.IsTutorWin()) states.SetTutorWin(false);
    if (states.IsBattleReport()) states.SetBattleReport(false);
    if (states.IsGUIMsgDetail()) states.SetGUIMsgDetail(false);
    if (states.IsGUIAdvBattleReport()) states.SetGUIAdvBattleReport(false);
    if (TOrbComponentManager* reg = OrbComponents())
        if (auto* list = dynamic_cast<TGUIMsgCat*>(reg->GUIMsgCat.get()))
            list->ShowMessageDetail(*e);
}

void TGUIMsgIcons::OnNextGroup() {
    TGameSim* game = GameSim();
    if (!game) return;
    game->NextLandGroup();
    TGameStatesHandler& states = GameStates();
    // Switched off and on again, so that a panel already open is opened anew for the next group.
    states.SetGUIStackPanel(false);
    states.SetGUIStackPanel(true);
}
