/*
 * Fills and slides the panel that lists the host and up to seven online factions of an internet
 * game. Refresh updates the orders flags and then runs Init, which sets what is visible and writes
 * names, tags and lights to the shared data set. ToggleSlide only picks a direction; Slide then
 * moves one step per call until an end is reached. Init derives Collapsed from Position, so a
 * finished slide shows in the rows only after the next Init.
 */
#include "shell/UGUIMultiplayerStatus.h"

#include <string>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "shell/UGameStates.h"
#include "shell/UOrbMultiplayer.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbDxComponents.h"

namespace {

constexpr int32_t slotFirstName = 646;
constexpr int32_t slotFirstPlayer = 654;
// The lights of rows 1 to 7 (the host's row has none).
constexpr int32_t slotLightBase = 661;
constexpr int32_t otherRows = 7;
// Below this the panel is slid away.
constexpr int32_t slidAway = -184;

const char* const moveButton = "GUIMultiPStatus.BtnMove";

}  // namespace

TGUIMultiplayerStatus::TGUIMultiplayerStatus(TOrbDxComponentList* widgets) : widgets_(widgets) {}

TGUIMultiplayerStatus::~TGUIMultiplayerStatus() {
    // The button outlives the panel: its click must not reach a freed one.
    if (TOrbDxComponent* button =
            widgets_ ? widgets_->GetComponentByName(moveButton, false) : nullptr)
        button->OnClick = nullptr;
}

void TGUIMultiplayerStatus::Init() {
    const TGameSim* game = GameSim();
    if (!game || !game->InternetGame) {
        GameStates().SetMPStatusWin(false);
        return;
    }
    if (!widgets_) return;
    Collapsed = Position < slidAway;
    if (TOrbDxComponent* button = widgets_->GetComponentByName(moveButton, false))
        button->OnClick = [this](TOrbDxComponent&) { ToggleSlide(); };
    const auto show = [&](const std::string& name, bool visible) {
        if (TOrbDxComponent* w = widgets_->GetComponentByName(name, false)) w->Visible = visible;
    };
    show("GUIMultiPStatus.MulitplayerText", Collapsed);
    show("GUIMultiPStatus.IsHost", !Collapsed);
    for (int32_t n = 2; n <= 8; ++n) show("GUIMultiPStatus.Status" + std::to_string(n), !Collapsed);
    // A collapsed panel leaves the data set as it was.
    if (Collapsed || !game->Factions) return;
    // A row no faction fills any more shows nothing.
    for (int32_t r = 0; r <= otherRows; ++r) {
        DataSet().Set(slotFirstName + r, "");
        DataSet().Set(slotFirstPlayer + r, "");
        if (r > 0) DataSet().Set(slotLightBase + r, "");
    }
    int32_t row = 0;
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        const TFaction& f = *game->Factions->Get(i);
        if (f.HostFlag == 1) {
            // The host always takes row 0, wherever it stands in the list. The first other online
            // faction takes row 1: slots 647, 655 and 662.
            DataSet().Set(slotFirstName, f.GetName());
            DataSet().Set(slotFirstPlayer, f.GetTag());
            continue;
        }
        // Once the rows are full the loop goes on instead of stopping, since the host may still
        // come later in the list.
        if (!f.IsOnline() || row == otherRows) continue;
        ++row;
        DataSet().Set(slotFirstName + row, f.GetName());
        DataSet().Set(slotFirstPlayer + row, f.GetTag());
        DataSet().Set(slotLightBase + row, f.OrdersArrived ? "Light ON.png" : "Light OFF.png");
    }
}

void TGUIMultiplayerStatus::ToggleSlide() {
    if (Moving) return;
    // From 0 the panel moves down in twos. -184 is not yet below the limit, so it rests at -186;
    // from there the next toggle brings it back to 0.
    Step = Position != 0 ? 2 : -2;
    Moving = 1;
    // The button's state flag is its checked state (a one-state button
    // draws no look of it).
    if (TOrbDxComponent* button =
            widgets_ ? widgets_->GetComponentByName(moveButton, false) : nullptr;
        button && button->Kind() == TOrbWidgetKind::GraphicButton)
        static_cast<TOrbGraphicButton*>(button)->Checked = true;
}

void TGUIMultiplayerStatus::Slide() {
    if (!Moving) return;
    Position += Step;
    if (Step > 0 && Position >= 0) {
        Position = 0;
        Moving = 0;
    } else if (Step < 0 && Position < slidAway) {
        Moving = 0;
    }
}

void TGUIMultiplayerStatus::Refresh(TOrbSqlInterface* sql) {
    if (const TGameSim* game = GameSim(); game && game->Factions)
        for (int32_t i = 0; i < game->Factions->Count(); ++i) {
            TFaction& f = *game->Factions->Get(i);
            // Without an SQL interface the flag becomes false, so these factions show the unlit
            // light.
            if (f.IsOnline() && f.HostFlag != 1) f.OrdersArrived = sql && sql->HasOrders(f.UserKey);
        }
    Init();
}
