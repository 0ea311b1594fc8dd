/*
 * Shows the selected tutorial message as a page and lets the player move from one to the next.
 * Update is the centre: it runs Init once per showing to place the form, puts the extra picture in
 * its place, then fills the captions and sets the paging buttons. The Initialised flag links the
 * methods, since Hide and UnInit clear it and the next Update then anchors the window afresh.
 * Paging replaces the game's selected message and goes through UnInit and Update, while the arrows
 * change the anchor and leave the flag alone.
 */
#include "gui/UGUITutorWin.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMsgBar.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"

namespace {

constexpr const char* tutorWinForm = "GUITutorWin";

constexpr TGUIControlNames tutorWinName{tutorWinForm};

const TRenderInfos* tutorWinView() {
    const TFrontEnd* fe = FrontEnd();
    return fe ? fe->View : nullptr;
}

// A caption laid out again only when it changes: the window is refreshed
// every frame while a button is held.
void tutorWinCaption(TOrbLabel& label, const std::string& text) {
    if (label.Caption != text) label.SetCaption(text);
}

// A screen coordinate of a map coordinate at the view's offset and zoom.
int32_t tutorWinMapToScreen(int32_t value, int32_t offset, int32_t zoom) {
    // A map value of 500 with offset -200 at zoom 50 gives 300 * 50 / 100 = 150, then + 50 - 100,
    // so 100. At zoom 100 the last two terms cancel out and only the offset counts.
    return RoundHalfEven(static_cast<double>(value + offset) * zoom / 100.0) + zoom - 100;
}

// A paging button made usable or not. The registry refreshes the window
// every frame a mouse button is held: a button already usable keeps the
// press it is under, or its click, which comes at the release, is lost.
void tutorWinUsable(TOrbGraphicButton& button, bool usable) {
    if (!usable)
        button.Disable();
    else if (button.ForcedState != 4)
        button.Enable();
}

}  // namespace

TOrbAnchor TutorAnchorOfCode(int32_t code) {
    switch (code) {
        case 2:
            return aaTopCenter;
        case 3:
            return aaTopRight;
        case 4:
            return aaCenterRight;
        case 5:
            return aaDownRight;
        case 6:
            return aaDownCenter;
        case 7:
            return aaDownLeft;
        case 8:
            return aaCenterLeft;
        default:
            return aaTopLeft;
    }
}

bool TutorExtraPicture(const std::string& text, int32_t screenWidth, int32_t screenHeight,
                       int32_t offsetX, int32_t offsetY, int32_t zoom, const TPoint* mouse,
                       TTutorPicture& out) {
    // Both refusals come before out is touched, so a caller that gets false still has its old
    // values there.
    if (text.empty() || text == "NULL") return false;
    const std::vector<std::string> fields = SplitFieldsMerged(text, ' ');
    if (fields.size() <= 2) return false;
    out.Name = fields[0];
    out.X = mouse ? mouse->X : StrToIntSafe(fields[1], true, 0);
    out.Y = mouse ? mouse->Y : StrToIntSafe(fields[2], true, 0);
    // With "arrow -100 50" on a screen 1920 wide, X becomes 1820 and Y stays 50. A fourth field
    // switches this edge rule off: with "MAP" a negative value is a real map coordinate, and with
    // any other word the point is taken as written.
    if (fields.size() == 3) {
        if (out.X < 0) out.X += screenWidth;
        if (out.Y < 0) out.Y += screenHeight;
    } else if (fields[3] == "MAP") {
        out.X = tutorWinMapToScreen(out.X, offsetX, zoom);
        out.Y = tutorWinMapToScreen(out.Y, offsetY, zoom);
    }
    return true;
}

TGUITutorWin::TGUITutorWin() {
    Form = GUIForm(tutorWinForm);
    // The handlers set here capture this, so the window has to outlive any click or drag the form
    // can still report.
    if (Form) Form->OnMouseDrag = [this](TOrbDxComponent&, TPoint&, TPoint&) { OnFormDrag(); };
    if (TOrbGraphicButton* left = GUIButton(tutorWinName("btnLeft"))) {
        left->OnClick = [this](TOrbDxComponent&) { OnClickPrevious(); };
        left->SetHint(Localize("$ScrollLeft"));
    }
    if (TOrbGraphicButton* right = GUIButton(tutorWinName("btnRight"))) {
        right->OnClick = [this](TOrbDxComponent&) { OnClickNext(); };
        right->SetHint(Localize("$ScrollRight"));
    }
    for (const char* arrow : {"btnArrowTop", "btnArrowRight", "btnArrowBottom", "btnArrowLeft"})
        if (TOrbGraphicButton* b = GUIButton(tutorWinName(arrow)))
            b->OnClick = [this](TOrbDxComponent& s) { OnClickArrow(s); };
}

void TGUITutorWin::Init() {
    TGUIWindow::Init();
    ApplyMessageAnchor();
}

// Clearing the flag makes the next Update run Init again, so a window that was dragged or moved by
// an arrow returns to the place its page asks for.
void TGUITutorWin::Hide() {
    TGUIWindow::Hide();
    Initialised = false;
}

void TGUITutorWin::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

int32_t TGUITutorWin::selectedPosition() const {
    return MsgSelectedPosition();
}

void TGUITutorWin::setAnchor(int32_t code) {
    if (!Form) return;
    const TOrbAnchor anchor = TutorAnchorOfCode(code);
    // An unchanged anchor returns before the offsets are reset, so a window the player has dragged
    // stays where it is. When the anchor does change, position and drag are both zeroed, as an
    // offset measured from the old corner would misplace the window at the new one.
    if (anchor == Form->Anchor) return;
    Form->Anchor = anchor;
    Form->Left = Form->Top = 0;
    Form->DragX = Form->DragY = 0;
}

void TGUITutorWin::ApplyMessageAnchor() {
    const TGameSim* game = GameSim();
    if (!game || !game->SelMessage) return;
    setAnchor(StrToIntSafe(game->SelMessage->Name3, true, 0));
}

void TGUITutorWin::UpdateExtraImage() {
    TOrbGraphicButton* extra = GUIButton(tutorWinName("btnExtraImage"));
    if (!extra) return;
    // Blanked before anything can return early: a page without a picture would otherwise keep
    // showing that of the page before.
    GUISetLooks(*extra, "blank", "blank", "blank", "blank");
    const TGameSim* game = GameSim();
    const TRenderInfos* view = tutorWinView();
    if (!game || !game->SelMessage || !view) return;
    // A placement aid: with Ctrl held under "FullDebug" the picture follows
    // the mouse.
    const TPoint mouse{view->MouseX, view->MouseY};
    const bool follow = view->CtrlDown && Settings().FullDebug;
    TTutorPicture picture;
    if (!TutorExtraPicture(game->SelMessage->Name1, view->Width, view->Height, view->OffsetX,
                           view->OffsetY, view->Zoom, follow ? &mouse : nullptr, picture))
        return;
    int32_t formX = 0, formY = 0;
    if (Form) {
        // The picture is placed relative to the form, so the form's screen position is brought up
        // to date and subtracted. A picture meant for x 800 with the form at 300 gets Left 500; a
        // form position below zero counts as 0.
        Form->UpdatePosition();
        formX = Form->AbsX + Form->OffsetX + Form->DragX;
        formY = Form->AbsY + Form->OffsetY + Form->DragY;
    }
    extra->Left = picture.X - std::max(0, formX);
    extra->Top = picture.Y - std::max(0, formY);
    GUISetLooks(*extra, picture.Name, picture.Name, picture.Name, picture.Name);
}

void TGUITutorWin::Update() {
    ++Updates;
    Shown = true;
    // Init places the window, so it runs only on the first Update of a showing. Running it on each
    // refresh would undo an arrow's choice of side at once.
    if (!Initialised) {
        Init();
        Initialised = true;
    }
    UpdateExtraImage();
    TOrbLabel* title = GUILabel(tutorWinName("lbTitle"));
    TOrbLabel* text = GUILabel(tutorWinName("lbText"));
    TOrbGraphicButton* left = GUIButton(tutorWinName("btnLeft"));
    TOrbGraphicButton* right = GUIButton(tutorWinName("btnRight"));
    if (!title || !text || !left || !right) return;
    const TGameSim* game = GameSim();
    const std::shared_ptr<const TGameEvent> page = game ? game->SelMessage : nullptr;
    // Without a selected message the window shows no page and cannot page.
    tutorWinCaption(*title, page ? Localize(page->Title) : std::string(" "));
    tutorWinCaption(*text, page ? Localize(page->FlavorText) : std::string(" "));
    const int32_t position = selectedPosition();
    const TFaction* faction = game ? game->PlayerFaction : nullptr;
    const auto tutorialAt = [&](int32_t i) {
        // The test of position matters for the right button: with no selected message the position
        // is -1, and position + 1 would be 0, offering the first event of the list as a next page.
        const TGameEvent* e = position >= 0 && faction ? faction->Events.Get(i) : nullptr;
        return e && e->Kind == TutorPageKind;
    };
    tutorWinUsable(*left, tutorialAt(position - 1));
    tutorWinUsable(*right, tutorialAt(position + 1));
}

void TGUITutorWin::turnPage(int32_t step) {
    GUIPlaySound("$sndGUIObjSmallClick");
    TGameSim* game = GameSim();
    const int32_t position = selectedPosition();
    const TFaction* faction = game ? game->PlayerFaction : nullptr;
    // The buttons take no clicks without a page to go to; a stale click
    // keeps the page.
    const TGameEvent* page =
        position >= 0 && faction ? faction->Events.Get(position + step) : nullptr;
    // A page found here also proves that game is not null, because the faction it came from was
    // reached through game.
    if (!page || page->Kind != TutorPageKind) return;
    // The selection holds its own copy of the event, not a pointer into the faction's list. UnInit
    // then clears Initialised, so that Update applies the new page's anchor.
    game->SelMessage = std::make_shared<const TGameEvent>(*page);
    UnInit();
    Update();
}

void TGUITutorWin::OnClickPrevious() {
    turnPage(-1);
}

void TGUITutorWin::OnClickNext() {
    turnPage(1);
}

void TGUITutorWin::OnClickArrow(TOrbDxComponent& sender) {
    GUIPlaySound("$sndGUIObjSmallClick");
    // The arrow's data index, its sign dropped, serves as the position code: -5 and 5 both mean
    // the bottom right corner. Initialised stays true, so the Update below does not put the page's
    // own anchor back.
    setAnchor(std::abs(sender.DataSetIdx));
    UpdateExtraImage();
    Update();
}

void TGUITutorWin::OnFormDrag() {
    // The picture's offsets are relative to the form, so they are worked out again during a drag
    // to hold the picture at its place on the screen.
    UpdateExtraImage();
}
