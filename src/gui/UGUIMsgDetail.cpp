/*
 * Draws the game's selected message into the detail form: background and form size from the
 * player's faction, then picture, title, date and text. Update does all the work and reads
 * SelMessage afresh each time, so the caller must set it before the window opens. The controls are
 * filled in a fixed order, and the first missing one ends the update.
 */
#include "gui/UGUIMsgDetail.h"

#include <string>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"

namespace {

constexpr const char* msgDetailForm = "GUIMsgDetail";

constexpr TGUIControlNames msgDetailName{msgDetailForm};

}  // namespace

TGUIMsgDetail::TGUIMsgDetail() {
    Form = GUIForm(msgDetailForm);
}

void TGUIMsgDetail::Hide() {
    TGUIWindow::Hide();
    Initialised = false;
}

void TGUIMsgDetail::Update() {
    ++Updates;
    Shown = true;
    Initialised = true;
    const TGameSim* game = GameSim();
    // Without a selected message the controls keep what they showed before.
    if (!game || !game->SelMessage) return;
    const TGameEvent& message = *game->SelMessage;
    if (const TFaction* faction = game->PlayerFaction) {
        const std::string back = faction->GetEventBackImage();
        // A faction definition without one names the blank picture.
        if (!GUIBlankPicture(back)) {
            TMediaLibrarian* media = MediaLibrarian();
            // The form takes the size of the faction's background picture, so the window's size
            // can differ from faction to faction.
            if (Form && media) {
                Form->Width = media->GetImageWidth(back);
                Form->Height = media->GetImageHeight(back);
            }
            TOrbImage* image = GUIImage(msgDetailName("imgBack"));
            if (!image) return;
            image->SetImage(back);
        } else {
            // The window is shown at its form's size.
            AddToLog({"TGUIMsgDetail.Update", faction->GetName(), "doesn't have an EventBackImg"},
                     Settings().FullDebug ? lsError : lsInfo, loPadFirst, MainChannel);
        }
    }
    // A message without a picture leaves the one shown before.
    if (!message.Name1.empty()) {
        // A missing picture control also leaves title, date and text unfilled.
        TOrbImage* picture = GUIImage(msgDetailName("imgPicture"));
        if (!picture) return;
        picture->SetImage(message.Name1);
    }
    TOrbLabel* title = GUILabel(msgDetailName("lbTitle"));
    if (!title) return;
    // Title and text go through Localize here, so the event may hold text keys.
    title->SetCaption(Localize(message.Title));
    TOrbLabel* date = GUILabel(msgDetailName("lbDate"));
    if (!date) return;
    date->SetCaption(TurnToDateText(game->Turn, true));
    TOrbLabel* text = GUILabel(msgDetailName("lbText"));
    if (!text) return;
    text->SetCaption(Localize(message.FlavorText));
}
