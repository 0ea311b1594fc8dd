/*
 * Fills one page of rows with the events of the player's faction that pass the current category
 * filter, and opens the window that fits a clicked message. Update is the centre: it rebuilds the
 * game's MsgIndexes, brings the scroll position into range, fills or clears the rows and refreshes
 * the category buttons; scrolling and filter clicks change their value and then call it. Filter,
 * index list and selected message live in the game object, the scroll position in the form. Row
 * tags hold event-list positions, which OnClickMessage turns back into an event, copies as the
 * selection and may pass to ShowMessageDetail.
 */
#include "gui/UGUIMsgCat.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "export/UExportMessages.h"
#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMsgBar.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "gui/UGUIStackPanel.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* msgCatForm = "GUIMsgCat";
constexpr int32_t msgCatDetailFlag = 2;
constexpr int32_t msgCatDebugKind = 9;
constexpr int32_t msgCatScriptedKind = 27;
constexpr int32_t msgCatScrollStep = 3;

constexpr TGUIControlNames msgCatName{msgCatForm};
// Rows and category buttons are numbered from 1, so "btnMsg" with n = 3 ends in "btnMsg3".
std::string msgCatRow(const char* control, int32_t n) {
    return msgCatName(control) + std::to_string(n);
}

TFaction* msgCatFaction() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

// Kinds 23 to 25 share one icon in the rows and the battle summary branch of ShowMessageDetail.
bool msgCatBattle(int32_t kind) {
    return kind >= 23 && kind <= 25;
}

// Item `index` (0-based) of a "|"-separated storage value; 0 when missing.
int32_t msgCatItem(const std::string& text, int32_t index) {
    // field counts the bars passed. For "300|400|500" and index 1, the first item is skipped, the
    // first bar moves field to 1, "400" is gathered and the second bar ends the loop. An index
    // below 0 or past the last item gathers nothing.
    int32_t field = 0;
    std::string item;
    for (char c : text) {
        if (c != '|') {
            if (field == index) item += c;
            continue;
        }
        if (field++ == index) break;
    }
    return StrToIntSafe(item, true, 0);
}

// A faction whose localised name equals the text, case ignored.
const TFaction* msgCatFactionNamed(const std::string& name) {
    const TGameSim* game = GameSim();
    // An empty marker is refused first, since it would otherwise match a faction whose own name is
    // empty.
    if (name.empty() || !game || !game->Factions) return nullptr;
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        const TFaction* f = game->Factions->Get(i);
        if (f && plat::sameText(f->GetName(), name)) return f;
    }
    return nullptr;
}

// The row's text with the message's regions embossed in the highlight
// colour and its factions in their own colours, font and shadow.
std::string msgCatMarkNames(std::string text, const TGameEvent& e, uint32_t highlight,
                            uint32_t row) {
    // The second region rides in the event's first spare number, which
    // the economic impacts (kinds 110 to 116) fill with an area instead.
    const bool areaInSpare = e.Kind >= 110 && e.Kind <= 116;
    // The -1 takes the place of the area number, so that an area is not looked up as if it were a
    // region.
    for (const int32_t uid : {e.RegionUID, areaInSpare ? -1 : e.Extra1}) {
        const TRegionDef* def = RegionDefs().At(uid);
        if (!def || def->Name.empty()) continue;
        text = HighlightText(text, def->Name, highlight, row);
        text = EmbossText(text, def->Name);
    }
    // May hold null entries, because a marker that names no faction yields null; the loop below
    // skips them.
    std::vector<const TFaction*> factions;
    const TGameSim* game = GameSim();
    for (int32_t uid : {e.FactionUID, e.OtherFactionUID})
        if (uid > 0 && game && game->Factions)
            factions.push_back(game->Factions->GetFactionByUID(uid, false));
    for (const std::string* name : {&e.Marker1, &e.Marker2, &e.Marker3, &e.Marker4})
        factions.push_back(msgCatFactionNamed(*name));
    // Factions come after the regions, and each step works on the text the step before it
    // returned, markup included.
    for (const TFaction* f : factions) {
        if (!f) continue;
        const std::string name = f->GetName();
        if (name.empty()) continue;
        text = HighlightText(text, name, f->GetTooltipColor(), row);
        text = FontText(text, name, "5", "0");
        text = ShadowText(text, name);
    }
    return text;
}

}  // namespace

// The form's storage is read once here: item 1 is the page size, 2 the number of category buttons,
// 4 to 6 the colours. Item 3, the label widths, is read again for each row. A negative page size
// becomes 0, and Update then fills no rows.
TGUIMsgCat::TGUIMsgCat() {
    Form = GUIForm(msgCatForm);
    PageSize = std::max(0, GUIStorageInt(Form, 1));
    CategoryCount = MsgClampCategoryCount(GUIStorageInt(Form, 2), "TGUIMsgCat.Create");
    NormalColour = ParseColor(GUIStorageText(Form, 4));
    DetailColour = ParseColor(GUIStorageText(Form, 5));
    HighlightColour = ParseColor(GUIStorageText(Form, 6));
    // Starts as closed, so Reopen does nothing until this flag is cleared.
    ClosedByUser = true;
    if (Form) {
        Form->ScrollVisibleRows = PageSize;
        // The handlers capture this window, so it must outlive every call the form makes to them.
        Form->OnScrollUp = [this](TOrbDxComponent&) { OnScrollBack(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { OnScrollForward(); };
        Form->OnScrollChange = [this](TOrbDxComponent&) { OnScrollChanged(); };
        Form->DesignWidth = Form->Width;
        Form->DesignHeight = Form->Height;
    }
}

void TGUIMsgCat::Init() {
    TGUIWindow::Init();
    for (int32_t n = 1; n <= CategoryCount; ++n) {
        TOrbGraphicButton* b = GUIButton(msgCatRow("btnMsgCat", n), false);
        if (!b) continue;
        // The tag is the category number counted from 0: OnClickCategory stores it as the filter
        // and UpdateCategories compares it with the filter. Button 1 therefore stands for category
        // 0.
        b->Tag = n - 1;
        b->OnClick = [this](TOrbDxComponent& s) { OnClickCategory(s); };
        b->SetHint(TGUIMsgBar::GetCategoryHint(n - 1));
    }
    if (TOrbGraphicButton* close = GUIButton(msgCatName("btnClose")))
        close->OnClick = [this](TOrbDxComponent&) { OnClickClose(); };
}

void TGUIMsgCat::Hide() {
    TGUIWindow::Hide();
    // A list that was not drawn since the last Hide leaves the bar's open button as it is.
    if (!Initialised) return;
    if (TOrbComponentManager* reg = OrbComponents())
        if (auto* bar = dynamic_cast<TGUIMsgBar*>(reg->GUIMsgBar.get())) bar->OpenCategory = -1;
    // Makes the next Update run Init again, which binds the handlers anew.
    Initialised = false;
}

// Stores the position without a range check or a redraw; the next Update brings it into range.
void TGUIMsgCat::SetScrollPos(int32_t pos) {
    if (Form) Form->ScrollPos = pos;
}

int32_t TGUIMsgCat::ScrollPos() const {
    return Form ? Form->ScrollPos : 0;
}

void TGUIMsgCat::Update() {
    ++Updates;
    Shown = true;
    if (!Initialised) {
        Init();
        Initialised = true;
    }
    TGameSim* game = GameSim();
    if (!game) return;
    TFaction* faction = game->PlayerFaction;
    const bool debug = Settings().FullDebug;
    // Holds positions in the faction's event list, not message UIDs, so it is rebuilt on each
    // Update. Without a faction it stays empty and all rows are cleared.
    game->MsgIndexes.Clear();
    // The constructor holds CategoryCount to at least 1, so last is never below 0 and the clamp's
    // range is valid. With 4 buttons last is 3: category 5 is listed under filter 3, category -1
    // under filter 0.
    const int32_t last = CategoryCount - 1;
    for (int32_t i = 0; faction && i < faction->Events.Count(); ++i) {
        const TGameEvent* e = faction->Events.Get(i);
        if (!e || (e->Kind == msgCatDebugKind && !debug)) continue;
        // A filter shows what its button counts: categories past the last
        // button fall under it.
        if (game->MsgCategory == MsgCategoryAll ||
            game->MsgCategory == std::clamp(e->GetCategory(), 0, last))
            game->MsgIndexes.Add(i);
    }
    const int32_t shown = game->MsgIndexes.Count();
    int32_t first = 0;
    if (Form) {
        Form->ScrollRowCount = shown;
        // With 12 messages, a page of 5 and a position of 10, this gives 7, so the last page stays
        // full. With fewer messages than rows the difference is negative and the outer max gives
        // 0.
        Form->ScrollPos = std::max(0, std::min(Form->ScrollPos, shown - PageSize));
        first = Form->ScrollPos;
    }
    // Declared outside the loops on purpose: the second loop goes on where the first stopped and
    // clears just the rows left over.
    int32_t row = 1;
    for (; row <= PageSize && first + row - 1 < shown; ++row) {
        const int32_t p = first + row - 1;
        const int32_t position = game->MsgIndexes.Items(p);
        const TGameEvent* e = faction ? faction->Events.Get(position) : nullptr;
        if (!e) break;
        // A missing row control ends the whole update, so the later rows and the category buttons
        // keep their earlier state.
        if (!fillRow(row, p, shown, position, *e)) return;
    }
    for (; row <= PageSize; ++row) clearRow(row);
    UpdateCategories();
}

// shownIndex is the place among the filtered messages and gives the number in the text; position
// is the place in the faction's event list and goes into the tags. Button, line and label get the
// same tag and handler, so a click on any of them acts alike.
bool TGUIMsgCat::fillRow(int32_t row, int32_t shownIndex, int32_t shownCount, int32_t position,
                         const TGameEvent& e) {
    TOrbGraphicButton* button = GUIButton(msgCatRow("btnMsg", row));
    TOrbLabel* label = GUILabel(msgCatRow("lbMsg", row));
    if (!button || !label) return false;
    const bool detail = e.DisplayType == msgCatDetailFlag;
    std::string hint;
    if (e.Kind == msgCatScriptedKind) {
        const std::string description = TGameSimExport::MessageDescription(e);
        // A description of 6 bytes or fewer is left out, and the hint then holds only the text
        // about centring.
        if (description.size() > 6) hint = description + "\xA7\xA7";
    }
    if (const TRegionDef* def = RegionDefs().At(e.RegionUID))
        hint += ReplaceMarkers(Localize("strGUIMsgCenter"), {def->Name});
    else
        hint += Localize(detail ? "Click to get details on this message." : "strGUIMsgNoCenter");
    button->SetHintRaw(hint);
    button->OnClick = [this](TOrbDxComponent& s) { OnClickMessage(s); };
    // A battle message takes the battle icon whatever category it is counted under.
    const std::string category =
        msgCatBattle(e.Kind) ? std::string("Battle") : MessageCategoryName(e.GetCategory());
    button->SetAllImages("MessageFiltersPanel_" + category + ".png");
    button->Tag = position;

    if (TOrbImage* line = GUIImage(msgCatRow("imgLineMsg", row), false)) {
        line->OnClick = [this](TOrbDxComponent& s) { OnClickMessage(s); };
        // Read back from the button, so the button's hint must be set before this.
        line->SetHintRaw(button->HintTitle);
        line->Tag = position;
    }

    const uint32_t colour = detail ? DetailColour : NormalColour;
    label->FontColor = colour;
    // Counts from 1 within the filter: index 7 of 12 messages starts the text with "8/12 ".
    const std::string text =
        std::to_string(shownIndex + 1) + "/" + std::to_string(shownCount) + " " + e.GetText();
    label->RaisedFontId = 5;
    label->SetCaption(msgCatMarkNames(text, e, HighlightColour, colour));
    // Storage item 3 is a list of widths separated by bars, one for each screen width class; class
    // 1 takes the first.
    const int32_t width = msgCatItem(GUIStorageText(Form, 3), GUIScreenWidthClass() - 1);
    // A form without a width for this screen keeps its label's own.
    if (width > 0) label->SetWidth(width);
    label->Tag = position;
    label->OnClick = [this](TOrbDxComponent& s) { OnClickMessage(s); };
    return true;
}

void TGUIMsgCat::clearRow(int32_t row) {
    if (TOrbGraphicButton* button = GUIButton(msgCatRow("btnMsg", row), false)) {
        button->SetAllImages("blank");
        // The tag stays, so dropping the handler is what keeps the emptied row's icon from opening
        // the message it showed before.
        button->OnClick = nullptr;
    }
    if (TOrbLabel* label = GUILabel(msgCatRow("lbMsg", row), false)) label->SetCaption(" ");
    if (TOrbImage* line = GUIImage(msgCatRow("imgLineMsg", row), false)) {
        line->OnClick = nullptr;
        line->SetHintRaw("");
    }
}

void TGUIMsgCat::UpdateCategories() {
    const TGameSim* game = GameSim();
    if (!game) return;
    // Counted for the same number of buttons as the loop below uses. CategoryCount is at most 6,
    // so n - 1 stays inside the array.
    const std::array<int32_t, MsgBarMaxCategories> counts = MsgCategoryCounts(CategoryCount);
    if (TOrbLabel* title = GUILabel(msgCatName("lbTitle")))
        title->SetCaption(TGUIMsgBar::GetCategoryTitle(game->MsgCategory));
    else
        return;
    for (int32_t n = 1; n <= CategoryCount; ++n) {
        TOrbGraphicButton* category = GUIButton(msgCatRow("btnMsgCat", n));
        if (!category) return;
        category->SetHint(TGUIMsgBar::GetCategoryHint(n - 1));
        // With the filter at MsgCategoryAll (8) no button is checked, because the tags run from 0
        // to 5 at most.
        category->Checked = game->MsgCategory == category->Tag;
        TOrbGraphicButton* number = GUIButton(msgCatRow("btnNumMsg", n));
        if (!number) return;
        number->SetCaption(MsgCountCaption(counts[static_cast<size_t>(n - 1)]));
    }
}

void TGUIMsgCat::OnScrollBack() {
    if (!Form || Form->ScrollPos <= 0) return;
    // Steps by 3 but stops at the top: position 2 gives 0, not -1.
    Form->ScrollPos = std::max(0, Form->ScrollPos - msgCatScrollStep);
    Update();
}

void TGUIMsgCat::OnScrollForward() {
    if (!Form) return;
    // The last position that still fills a page, from the row count of the latest Update. With 12
    // rows, a page of 5 and position 6, end is 7 and the step is cut from 9 to 7. When the list is
    // shorter than a page, end is negative and the check below returns before it can be stored.
    const int32_t end = Form->ScrollRowCount - PageSize;
    if (Form->ScrollPos > end) return;
    Form->ScrollPos = std::min(Form->ScrollPos + msgCatScrollStep, end);
    Update();
}

void TGUIMsgCat::OnClickCategory(TOrbDxComponent& sender) {
    TGameSim* game = GameSim();
    if (!game) return;
    GUIPlaySound("$sndGUIObjSmallClick");
    // A click on the active filter removes it: tag 2 under filter 2 gives 8, every category, while
    // tag 2 under filter 4 gives 2. The old scroll position belongs to another selection, so the
    // list restarts at the top.
    game->MsgCategory =
        sender.Tag == game->MsgCategory ? MsgCategoryAll : std::min<int32_t>(sender.Tag, 5);
    SetScrollPos(0);
    Update();
}

void TGUIMsgCat::OnClickMessage(TOrbDxComponent& sender) {
    TGameSim* game = GameSim();
    TFaction* faction = msgCatFaction();
    GUIPlaySound("$sndGUIObjSmallClick");
    // The row's stored position is checked: the list may have changed
    // since the row was filled.
    TGameEvent* e = faction ? faction->Events.Get(sender.Tag) : nullptr;
    if (!game || !e) return;
    // Must come before ShowMessageDetail, because TGUIMsgDetail draws this copy and not the event
    // passed on.
    game->SelMessage = std::make_shared<const TGameEvent>(*e);
    // A message without map coordinates leaves the map target as it was.
    if (e->GetMapX() >= 0 && e->GetMapY() >= 0) {
        game->MapCenterTarget[0] = e->GetMapX();
        game->MapCenterTarget[1] = e->GetMapY();
    }
    if (e->DisplayType == msgCatDetailFlag) ShowMessageDetail(*e);
}

void TGUIMsgCat::OnClickClose() {
    TGameStatesHandler& states = GameStates();
    states.SetGUIMsgBar(true);
    states.SetGUIMsgIcons(true);
    states.SetGUIMsgCat(false);
    // From here on Reopen leaves the list closed.
    ClosedByUser = true;
}

void TGUIMsgCat::Reopen() {
    TGameStatesHandler& states = GameStates();
    if (ClosedByUser || states.IsGUIMsgCat() || states.IsLedger()) return;
    states.SetGUIMsgCat(true);
}

// Opens one window, chosen by the message's kind; a kind without a branch of its own gets the
// general detail window. The caller sets the game's SelMessage first, and message must be the
// list's own event, since the read flag is written to it.
void TGUIMsgCat::ShowMessageDetail(TGameEvent& message) {
    TGameSim* game = GameSim();
    if (!game) return;
    TGameStatesHandler& states = GameStates();
    const TSettings& s = Settings();
    // A second click on the message a window shows closes that window.
    if (game->SelMessage && MsgSameMessage(*game->SelMessage, message)) {
        // Only the first open window in this order is closed, and the return skips the read flag,
        // the sound and the opening below.
        if (states.IsTutorWin()) return states.SetTutorWin(false);
        if (states.IsBattleReport()) return states.SetBattleReport(false);
        if (states.IsGUIMsgDetail()) return states.SetGUIMsgDetail(false);
        if (states.IsGUIAdvBattleReport()) return states.SetGUIAdvBattleReport(false);
    }
    // Set before the icons redraw, so that TGUIMsgIcons::Update leaves this message out. It stays
    // set even when the battle summary below cannot be read.
    message.Shown = true;
    if (TOrbComponentManager* reg = OrbComponents(); reg && reg->GUIMsgIcons)
        reg->GUIMsgIcons->Update();
    // A number the catalogue does not hold plays nothing and leaves the
    // music alone.
    if (message.SoundID != -1 && MediaHasSound(message.SoundID)) {
        if (IsMediaMusicPlaying()) {
            PauseMediaMusic();
            // Noted only when music was really playing and has just been paused.
            game->MusicPausedAt = plat::tickCount();
        }
        PlayMediaSoundByIndex(message.SoundID);
    }
    const int32_t kind = message.Kind;
    if (msgCatBattle(kind) && game->PlayerFaction) {
        // Read into a summary of its own: the faction's is the battle
        // engine's working copy.
        auto summary = std::make_shared<TBattleSummary>();
        if (message.Detail.empty() || !summary->UnSerialize(message.Detail)) {
            AddToLog({"TGUIMsgCat.ShowMessageDetail", "The battle summary of the message",
                      message.UID, "cannot be read."},
                     lsWarning, loPadFirst, MainChannel);
            return;
        }
        // Stored before either battle window is opened, so that the summary is in place when the
        // state changes.
        game->MessageBattleSummary = std::move(summary);
        if (s.inoUseNewWindowsCW)
            states.SetGUIAdvBattleReport(true);
        else
            states.SetBattleReport(true);
    } else if (kind == 65 || kind == 66) {
        states.SetScoreWin(true);
    } else if (kind == 67) {
        if (states.IsTutorWin()) states.SetTutorWin(false);
        states.SetTutorWin(true);
    } else if (kind == 184) {
        // The event's choices are the pool entry named by its third text.
        if (s.inoMultiChoiceGUI)
            OpenMultiChoiceWindow(MultiChoiceEventActor, message.Name1);
        else
            states.SetMultiChEvt(true);
    } else if (kind >= 200 && kind <= 219) {
        states.SetAirBattle(true);
    } else if (kind >= 220 && kind <= 222) {
        states.SetCrisisPlan(true);
    } else if (kind == 223) {
        states.SetCrisisReport(true);
    } else if (s.inoCustomReports && (kind == 97 || kind == 224 || kind == 225)) {
        // Set before the state so that the report kind is known when the window opens: 97 gives 1,
        // 224 gives 2, 225 gives 3. With the option off, these kinds fall through to the general
        // detail window.
        states.CustomReportKind = static_cast<uint8_t>(kind == 97 ? 1 : kind == 224 ? 2 : 3);
        states.SetGUICustomReport(true);
    } else {
        // An open detail window is closed first, so the state is set anew and not merely left on.
        if (states.IsGUIMsgDetail()) states.SetGUIMsgDetail(false);
        states.SetGUIMsgDetail(true);
    }
}
