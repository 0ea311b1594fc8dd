// The yes/no dialog in its two forms and the credits screen.
#include <string>

#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace TGameSimExport {
namespace {

// Shows the yes/no dialog, either through widgets or drawn onto a screen thing, and draws the
// credits screen. ExportYesNoDialog chooses the form from a setting and passes on the purpose held
// by the game states, which selects the text and, for widgets, the action behind OK. The widget
// form changes lasting components, so it remembers a replaced background between calls. The drawn
// dialog and the credits add their parts under a guard, with a step counter marking progress.
constexpr const char* edNoticeBack = "Dialog_Back.png";

// The widget form's own background, kept while a notice shows its own,
// so that the next question gets the form's back again.
struct TYesNoFormState {
    // While this is true, OwnBack holds the form's background and the form shows the notice's;
    // while false, OwnBack must not be used.
    bool NoticeBackShown = false;
    std::string OwnBack;
};

void edYesNoForm(TExportFrame& frame, uint8_t kind) {
    if (kind == 1) return;
    TFrontEnd* fe = FrontEnd();
    TOrbDxComponentList* widgets = fe ? fe->Components.get() : nullptr;
    if (!widgets) return;
    auto* form = dynamic_cast<TOrbMainForm*>(widgets->GetComponentByName("YesNoDialog", true));
    auto* title = dynamic_cast<TOrbLabel*>(widgets->GetComponentByName("YesNoDialog.Title", true));
    TOrbDxComponent* ok = widgets->GetComponentByName("YesNoDialog.BtnOk", true);
    TOrbDxComponent* cancel = widgets->GetComponentByName("YesNoDialog.BtnCancel", true);
    // A failed cast gives null just like a missing widget, so this one test covers both. It comes
    // before any change, so the form is never left half updated.
    if (!form || !title || !ok || !cancel) return;
    TYesNoFormState& state = plat::Global<TYesNoFormState>();
    auto question = [&](const char* key, void (TOrbComponentManager::*handler)()) {
        title->SetCaption(Localize(key));
        // The click comes after this call has ended, so the lambda copies the handler pointer,
        // captures no locals by reference, and looks up the manager only when clicked. Each
        // question replaces the previous action.
        ok->OnClick = [handler](TOrbDxComponent&) {
            if (TOrbComponentManager* reg = OrbComponents()) (reg->*handler)();
        };
        // A notice hides both buttons, so each question has to show them again.
        ok->Visible = cancel->Visible = true;
        if (state.NoticeBackShown) {
            form->BackImage = state.OwnBack;
            state.NoticeBackShown = false;
        }
    };
    switch (kind) {
        case 2:
            question("strDialogTitleQuitGame", &TOrbComponentManager::OnQuitConfirmed);
            break;
        case 7:
            question("strDialogTitleRevertToAI", &TOrbComponentManager::OnYesNoRevertToAI);
            break;
        case 12:
            title->SetCaption(frame.Sim.DialogMessage);
            // The background is saved only on the first of several notice calls. If the form had
            // "A.png", the first call stores it; without this test the second would store
            // "Dialog_Back.png" over it, and the next question could not bring "A.png" back.
            if (!state.NoticeBackShown) {
                state.OwnBack = form->BackImage;
                state.NoticeBackShown = true;
            }
            form->BackImage = edNoticeBack;
            ok->Visible = cancel->Visible = false;
            break;
        default:
            break;
    }
}

void edYesNoScreen(TExportFrame& frame, uint8_t kind) {
    TGameStatesHandler& states = GameStates();
    // A visible dialog without a purpose has no question to show, so it is logged and switched
    // off.
    if (kind == 0) {
        AddToLog({"TGameSim.ExportYesNoDialog", "YesNo Dialog visible, but in uninvoked state"},
                 lsError, loPadFirst, MainChannel);
        states.SetYesNoDialog(false);
        return;
    }
    // Only these two questions are drawn in this form; other purposes, the notice of kind 12
    // included, show nothing here.
    if (kind != 2 && kind != 7) return;
    TThing* thing = ScreenThing(fnYesNoDialog, false);
    const TFrontEndDef* def = ScreenDef(fnYesNoDialog);
    if (!thing || !def) return;
    TGameSim& sim = frame.Sim;
    int step = 0;
    // A frame the dialog cannot draw is missed, never the program's end.
    GuardedVoid("TGameSim.ExportYesNoDialog", step, [&] {
        step = 10;
        // A screen without the place (or without an OK picture, drawing its
        // own buttons) leaves that part out.
        const TCoo* coo = def->EltCoo.Get(0) ? def->GetCooElt(0) : nullptr;
        if (kind == 2) {
            const std::string text = Localize("strDialogTitleQuitGame");
            if (coo) {
                // The text is centred on the whole screen, then the place's own X is taken off, as
                // x counts from that place. With width 400, text 100 and place X 20, x is 150 - 20
                // = 130.
                const int32_t x = (def->GetWidth() - GetTextWidth(text, "2")) / 2 - coo->X;
                thing->AddText(text, "2", x, coo->Y, ThingOpaqueBlack, true, ThingOpaqueBlack, 0,
                               100, false);
            }
        } else {
            step = 20;
            int32_t x = 0, y = 0;
            const int32_t point = Settings().Language == 4 ? 3 : 2;
            // The text block goes into the frame's things rather than onto the screen's thing, so
            // the thing's position is added to the point, and Z + 1 sets it one above the thing.
            if (StepPoint("TGameSim.ExportYesNoDialog", *def, point, x, y))
                AddTextBlock(frame.Things, {Localize("strDialogTitleRevertToAI")}, thing->X + x,
                             thing->Y + y, thing->Z + 1, "8", ThingOpaqueBlack, 35, false, true,
                             false, false);
        }
        step = 30;
        int32_t x = 0, y = 0;
        const int32_t okUID = sim.SingleSlotUIDs[TGameSim::slotYesNoOK];
        // The emptiness test must come first, because the next line reads the first string
        // parameter.
        if (!def->StrParams.empty() && StepPoint("TGameSim.ExportYesNoDialog", *def, 1, x, y))
            thing->AddBitmap(def->StrParams[0], x, y, true, okUID, false, 100, false, -1);
        // An unset slot of -1 is ruled out first, since it would match a MouseOverUID of -1.
        if (okUID != -1 && sim.MouseOverUID == okUID)
            ShowToolTip(frame.Things, {Localize("strValidate")}, false, frame.View);
    });
}

}  // namespace

void ExportYesNoDialog(TExportFrame& frame) {
    const int32_t form = Settings().inoNewYesNoDialog;
    TGameStatesHandler& states = GameStates();
    // Form 2 shows nothing here, 1 uses the widgets, and any other value takes the drawn screen.
    if (form == 2 || !states.IsYesNoDialog()) return;
    const uint8_t kind = states.YesNoPurpose;
    if (form == 1)
        edYesNoForm(frame, kind);
    else
        edYesNoScreen(frame, kind);
}

void ExportCredits(TExportFrame& frame) {
    if (!GameStates().IsCredits()) return;
    TThing* thing = ScreenThing(fnCredits, false);
    const TFrontEndDef* def = ScreenDef(fnCredits);
    if (!thing || !def) return;
    TGameSim& sim = frame.Sim;
    int step = 0;
    GuardedVoid("TGameSim.ExportCredits", step, [&] {
        // The lines are drawn opaque: a colour of alpha 0 would hide them.
        const uint32_t colour = ThingOpaqueBlack;
        thing->AddFEEText(0, Localize("strCredits0") + " - " + LocStrings().VersionText, "8",
                          colour, true, true, 0, 100, false, false, 0, 0);
        step = 10;
        thing->AddFEEText(1, Localize("strCredits1"), "0", colour, true, true, 0, 100, false, false,
                          0, 0);
        step = 20;
        const TSettings& s = Settings();
        // The order matters, because the index ties together a logo's picture, point, UID and
        // hint. Index 3 uses inoCredits3, point 15, CreditsLineUIDs[3] and the hint "strCredits5".
        const std::string* logos[7] = {&s.inoCredits0, &s.inoCredits1, &s.inoCredits2,
                                       &s.inoCredits3, &s.inoCredits4, &s.inoCredits5,
                                       &s.inoCredits6};
        for (int32_t k = 0; k < 7; ++k) {
            int32_t x = 0, y = 0;
            // A logo whose point is not found is left out, and the others keep their own points
            // and UIDs.
            if (StepPoint("TGameSim.ExportCredits", *def, 12 + k, x, y))
                thing->AddBitmap(*logos[k], x, y, true, sim.CreditsLineUIDs[k], false, 100, false,
                                 -1);
        }
        step = 30;
        const int32_t logo = sim.CreditsLineUIDs.IndexOf(sim.MouseOverUID);
        // The hint number is the index plus 2, because strCredits0 and strCredits1 are the two
        // text lines above.
        if (logo >= 0)
            ShowToolTip(frame.Things, {Localize("strCredits" + std::to_string(logo + 2))}, false,
                        frame.View);
    });
}

}  // namespace TGameSimExport
