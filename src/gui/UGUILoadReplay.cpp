/*
 * Lists saved games as replay sources and turns the chosen game and side into the name of a replay
 * file. The base class holds the shared state: Items_ is the list, Sel the position of the chosen
 * game in it and SelSide the UID of the chosen faction. ListItems fills Items_, FillRow ties
 * widgets to its entries, UpdateDetails draws the flags and enables GO, and OnClickGO asks
 * ChosenReplayFile for the name before starting the replay flow. Sel is checked against Items_
 * before use, as it may point at no entry.
 */
#include "gui/UGUILoadReplay.h"

#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUILoadGame.h"
#include "host/UGameFlows.h"
#include "host/UReplay.h"
#include "shell/UGameStates.h"

namespace {

// The order here carries no meaning: the code of each action comes from the button's DataSetIdx,
// not from its place in this list.
constexpr const char* loadReplayActionNames[3] = {"btnFileDelete", "btnFileRestore",
                                                  "btnFileRename"};

}  // namespace

TGUILoadReplay::TGUILoadReplay() : TGUIScenList("GUILoadReplay") {
    // The form's page size is the row count.
    if (Form && RowCount == 0) RowCount = Form->ScrollVisibleRows;
    for (const char* a : loadReplayActionNames)
        if (TOrbGraphicButton* b = GUIButton(Name(a)))
            b->OnClick = [this](TOrbDxComponent& w) { OnClickFileAction(w.DataSetIdx); };
}

// The base closes its own menus first; the three file buttons belong to this window and are
// disabled here.
void TGUILoadReplay::HideMenus() {
    TGUIScenList::HideMenus();
    for (const char* a : loadReplayActionNames)
        if (TOrbGraphicButton* b = GUIButton(Name(a))) b->Disable();
}

void TGUILoadReplay::ResetChoices() {
    SelSide = 0;
    ClearGameInPlay();
}

void TGUILoadReplay::ListItems() {
    // Short files are only left out here; the list keeps the reverse order
    // of the folder listing.
    WithLoadCursor([this] { GUIListSavedGames(Filter, false, Items_); });
}

// Here row numbers the widgets on the page and index the entry in Items_; they differ once the
// list is scrolled. The Tag therefore carries index, which the click hands to OnClickRow. For
// index 0 of 12 games the caption starts with "1/12".
void TGUILoadReplay::FillRow(int32_t row, int32_t index) {
    const TScenInfosObj& item = *Items_[static_cast<size_t>(index)];
    const std::string n = std::to_string(row);
    if (TOrbGraphicButton* b = GUIButton(Name("btnFile" + n))) {
        GUISetLooks(*b, item.ImageOff, item.ImageHL, item.ImageOn, item.ImageOff);
        b->SetHintRaw(std::string());
        b->Tag = index;
        b->OnClick = [this](TOrbDxComponent& w) { OnClickRow(w.Tag); };
    }
    if (TOrbLabel* label = GUILabel(Name("lbFile" + n)))
        label->SetCaption(std::to_string(index + 1) + "/" + std::to_string(Items_.size()) + " " +
                          item.DisplayName);
}

// Dropping the handler matters: the button keeps the Tag of the game it last showed, and a click
// would still choose that entry.
void TGUILoadReplay::BlankRow(int32_t row) {
    const std::string n = std::to_string(row);
    if (TOrbGraphicButton* b = GUIButton(Name("btnFile" + n))) {
        b->ResetImages();
        b->OnClick = nullptr;
    }
    if (TOrbLabel* label = GUILabel(Name("lbFile" + n))) label->SetCaption(" ");
}

void TGUILoadReplay::ClearDetails() {
    for (const char* l : {"lbScenChoosen", "lbDesc", "lbDuration", "lbVictoryConditions"})
        if (TOrbLabel* label = GUILabel(Name(l))) label->SetCaption(" ");
    if (TOrbImage* picture = GUIImage(Name("imgMainPicture"))) picture->SetImage("blank");
    SetGOEnabled(false);
    for (int32_t i = 1; i <= 2; ++i)
        for (int32_t j = 1; j <= SideColumns; ++j)
            GUIClearSideButton(
                GUIButton(Name("btnSide" + std::to_string(i) + "Fac" + std::to_string(j))));
}

void TGUILoadReplay::UpdateDetails() {
    if (Sel < 0 || Sel >= static_cast<int32_t>(Items_.size())) return;
    const TScenInfosObj& item = *Items_[static_cast<size_t>(Sel)];
    if (TOrbLabel* l = GUILabel(Name("lbScenChoosen"))) l->SetCaption(item.DisplayName);
    if (TOrbLabel* l = GUILabel(Name("lbDesc"))) l->SetCaption(item.Description);
    ShowTurnsRemaining(item);
    // Two sides of flags, tutorials included.
    const int32_t keptRows = SideRows;
    SideRows = 2;
    // The callback runs for the cells FillSides hands over. A cell without a small button is
    // passed over; the chosen faction gets the highlighted flag in all its looks, so hovering does
    // not change it.
    const int32_t chosenRow = FillSides(item, false, [this](const TSideCell& cell) {
        TOrbGraphicButton* b = cell.Small;
        if (!b) return;
        const TFactionDef& def = *cell.Def;
        if (def.UID == SelSide)
            b->SetAllImages(def.FactionPickFlagHL);
        else
            GUISetLooks(*b, def.FactionPickFlag, def.FactionPickFlag, def.FactionPickFlagHL,
                        def.FactionPickFlag);
        b->SetHintRaw(def.Name);
        BindSide(*b, def);
    });
    SideRows = keptRows;
    SetGOEnabled(true);
    if (TOrbLabel* v = GUILabel(Name("lbVictoryConditions")))
        v->SetCaption(chosenRow == 1 ? item.Side1Name : item.Side2Name);
}

// The menus close before the check on Sel, so a click without a chosen game still closes them. A
// false result leaves list and scroll position alone; a true one reads the list again from the
// top.
void TGUILoadReplay::OnClickFileAction(int32_t action) {
    GUIPlaySound("$sndGUIObjSmallClick");
    HideMenus();
    if (Sel < 0 || Sel >= static_cast<int32_t>(Items_.size())) return;
    if (!GUIRunFileAction(action, Items_[static_cast<size_t>(Sel)]->FileName, Sel)) return;
    if (Form) Form->SetScrollPos(0);
    Update();
}

// SelSide is tried first; when it names no faction, the first tag in Side1 is taken, so "AAA|BBB"
// gives AAA. The name is then built from the saved game's folder and the faction's FactionFileID.
// The empty string also covers a tag without a faction.
std::string TGUILoadReplay::ChosenReplayFile() const {
    if (Sel < 0 || Sel >= static_cast<int32_t>(Items_.size())) return std::string();
    const TScenInfosObj& item = *Items_[static_cast<size_t>(Sel)];
    const TFactionDef* def = FactionDefs().GetFactionByUID(SelSide, false);
    if (!def) def = FactionDefs().GetFactionByTag(ExtractField(item.Side1, 1, '|', false));
    if (!def) return std::string();
    return ReplayFileName(ExtractFilePath(item.FileName), def->FactionFileID);
}

void TGUILoadReplay::OnClickGO() {
    HideMenus();
    TGameSim* game = GameSim();
    const std::string replay = ChosenReplayFile();
    if (!game || replay.empty()) return;
    GUIPlaySound("$sndGUIObjSmallClick");
    // The replay flow opens the replay window; the chooser closes only
    // when the replay read.
    if (OnReplay_FilePicked(*game, replay)) GameStates().OutState(stGUILoadReplay);
}
