/*
 * Lists the saved games, shows the chosen one's sides and loads it for play. ListItems fills
 * Items_ through GUIListSavedGames and sorts it, FillRow draws one entry and UpdateDetails the one
 * at Sel. OnClickGO passes that entry's file to OnValidateChoice, which reads the game, picks the
 * player's faction and moves to the military state, or leaves the browser open on failure. Delete,
 * restore and rename go through GUIRunFileAction, whose result says whether the list must be
 * rebuilt. Sel is an index into Items_, so the methods check it against the list before use.
 */
#include "gui/UGUILoadGame.h"

#include <algorithm>
#include <exception>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UOrbZip.h"
#include "foundation/UProfiler.h"
#include "game/UGameFileCache.h"
#include "game/UGameSim.h"
#include "game/UGameSimLoad.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"

namespace {

// The game's key state bit of a held Ctrl key.
constexpr uint8_t loadGameCtrlBit = 4;

// The three buttons are enabled and disabled together, so loops over these names keep them in
// step.
constexpr const char* loadGameActionNames[3] = {"btnFileDelete", "btnFileRestore", "btnFileRename"};

// A "Backup" folder component, with either separator.
bool loadGameInBackup(const std::string& path) {
    // Only a separator right before the word counts, so "Saves\MyBackup\" is not a match. The
    // search then goes on behind the six letters, as a real backup folder may follow later in the
    // path.
    size_t at = 0;
    while ((at = path.find("Backup", at)) != std::string::npos) {
        if (at > 0 && (path[at - 1] == '\\' || path[at - 1] == '/')) return true;
        at += 6;
    }
    return false;
}

// A game's name in the list: its folder and its file without extension.
// Every game of a scenario names its files after the scenario and the
// side; only the folder tells two games of the same side apart.
std::string loadGameFileTitle(const std::string& path) {
    // For "Saves\War1\Europe" with an extension, the path part is "Saves\War1\". Its trailing
    // separators must go before the last name can be taken from it, and the title becomes
    // "War1/Europe".
    std::string folder = ExtractFilePath(path);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    folder = ExtractFileName(folder);
    const std::string name = ExtractFileNameNoExt(path);
    // A path with no folder gives the bare file name, without a slash.
    return folder.empty() ? name : folder + "/" + name;
}

// The game's folder and file in the room, in the font: the folder is cut
// first, so that rows of one folder still tell their sides apart.
std::string loadGameRowTitle(const std::string& path, const std::string& font, int32_t room) {
    const std::string title = loadGameFileTitle(path);
    const size_t slash = title.rfind('/');
    // A title that fits, or one with no folder to shorten, needs no split.
    if (GetTextWidth(title, font) < room || slash == std::string::npos)
        return FitTextToWidth(title, font, room);
    // The name keeps its leading slash, so the slash is counted in its width. With a room of 100
    // and 60 for "/Europe", the folder gets 40.
    const std::string name = title.substr(slash);
    const std::string folder =
        FitTextToWidth(title.substr(0, slash), font, room - GetTextWidth(name, font));
    // When nothing of the folder fits, the slash is dropped and the name alone may use the whole
    // room, cut if it is still too long.
    return folder.empty() ? FitTextToWidth(name.substr(1), font, room) : folder + name;
}

}  // namespace

// Replaces the contents of out, which is left empty when there is no game. Files without a valid
// header are not listed, and with restoreDamaged set a repair is tried on those that exist.
void GUIListSavedGames(int32_t filter, bool restoreDamaged,
                       std::vector<std::unique_ptr<TScenInfosObj>>& out) {
    TGameSim* game = GameSim();
    out.clear();
    if (!game) return;
    plat::TStringList files;
    files.SetText(ListFiles(GlobVar().SavesPath + "\\*." + GlobVar().TurnExt, true));
    // Headers, validity and lengths come from the game-file cache: a file
    // is read again only once it changed.
    TGameFileCache& cache = GameFileCache();
    for (int32_t i = files.Count() - 1; i >= 0; --i) {
        const std::string& f = files[i];
        // Backup copies would otherwise appear as games of their own.
        if (f.empty() || loadGameInBackup(f)) continue;
        const TGameFileFacts& facts = cache.Facts(f);
        if (!facts.Valid || !facts.HasHeader) {
            // The file is skipped in this pass whether or not the repair works, since the facts at
            // hand are those of the damaged file.
            if (restoreDamaged && facts.Exists) RestoreDamagedGame(*game, f);
            continue;
        }
        // A saved game's length is the turns still to play.
        const TScenInfos& infos = facts.Infos;
        // The two length tests split the games without a gap: 11 turns left count as short, 12 as
        // long.
        if (!TGUIScenList::FilterKeeps(filter, infos.IsTutorial, infos.TurnsLeft > 11,
                                       infos.TurnsLeft < 12))
            continue;
        auto item = std::make_unique<TScenInfosObj>();
        // The header is copied into the item, so the list does not depend on the cache's entry
        // afterwards.
        static_cast<TScenInfos&>(*item) = infos;
        item->FileName = f;
        out.push_back(std::move(item));
    }
}

// Returns true when the caller should refresh its list. That includes a failed delete or restore,
// while a rename returns false because its dialog takes over, as does an unknown action.
bool GUIRunFileAction(int32_t action, const std::string& file, int32_t row) {
    TGameSim* game = GameSim();
    if (!game) return false;
    if (action == TGUILoadGame::ActionRename) {
        // The rename dialog takes the file from the edit text.
        GameStates().SetEditText(file);
        // The row goes along with the file, so that the dialog knows which entry is being renamed.
        game->EditTarget = row;
        GameStates().ToState(stGUIRenameGame);
        return false;
    }
    if (action == TGUILoadGame::ActionDelete) {
        const bool done = DeleteGameFolder(*game, file);
        game->SetStatusMessage(
            Localize(done ? "strGUINS_FileDelete_done" : "strGUINS_FileDelete_fail"), 3000);
        return true;
    }
    if (action == TGUILoadGame::ActionRestore) {
        const bool done = RestoreGameBackup(*game, file);
        game->SetStatusMessage(
            Localize(done ? "strGUINS_FileRestore_done" : "strGUINS_FileRestore_fail"), 3000);
        return true;
    }
    return false;
}

TGUILoadGame::TGUILoadGame() : TGUIScenList("GUILoadGame") {
    // The action passed on is the button's data-set index, not its place in the name list, so
    // reordering the names changes nothing.
    for (const char* a : loadGameActionNames)
        if (TOrbGraphicButton* b = GUIButton(Name(a)))
            b->OnClick = [this](TOrbDxComponent& w) { OnClickFileAction(w.DataSetIdx); };
    if (TOrbGraphicButton* service = GUIButton(Name("btnFileService")))
        service->OnClick = [this](TOrbDxComponent&) { OnClickFileService(); };
}

// Extends the base menus with the file actions, which are disabled rather than hidden.
// OnClickFileService relies on that state.
void TGUILoadGame::HideMenus() {
    TGUIScenList::HideMenus();
    for (const char* a : loadGameActionNames)
        if (TOrbGraphicButton* b = GUIButton(Name(a))) b->Disable();
}

void TGUILoadGame::ShowFileActions() {
    for (const char* a : loadGameActionNames)
        if (TOrbGraphicButton* b = GUIButton(Name(a))) b->Enable();
}

void TGUILoadGame::ResetChoices() {
    ClearGameInPlay();
}

void TGUILoadGame::ListItems() {
    WithLoadCursor([this] { GUIListSavedGames(Filter, true, Items_); });
    // The newest file last; equal times keep the listing's order.
    std::vector<std::pair<int64_t, std::unique_ptr<TScenInfosObj>>> timed;
    for (auto& item : Items_) {
        // The time is read once per file before sorting, so the comparison does no file access and
        // sees the same value throughout.
        const int64_t t = plat::fileTimeNs(plat::resolvePath(item->FileName));
        timed.emplace_back(t, std::move(item));
    }
    // A stable sort is needed to keep games saved at the same time in a fixed order.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The pointers were moved out above and only null entries remain, so the list is emptied
    // before the sorted items go back in.
    Items_.clear();
    for (auto& t : timed) Items_.push_back(std::move(t.second));
}

// The row number names the widgets and the index picks the game. The two differ once the list is
// scrolled.
void TGUILoadGame::FillRow(int32_t row, int32_t index) {
    const TScenInfosObj& item = *Items_[static_cast<size_t>(index)];
    // The row's dates in its game's calendar.
    if (Calendar().TurnsPerYear != item.TurnsPerYear) {
        // The calendar is shared, and TurnToDateText below depends on it, so it must be switched
        // before any date is written. The turn names are reloaded to match.
        SetTurnsPerYear(item.TurnsPerYear);
        LoadTurnNames();
    }
    const std::string n = std::to_string(row);
    const std::string a = "@color=" + GUIStorageText(Form, 4) + "@";
    const std::string b = "@color=" + GUIStorageText(Form, 5) + "@";
    const std::string r = "@color=0|0|0|255@";
    const std::string number = std::to_string(index + 1) + "/" + std::to_string(Items_.size());
    const std::string title = loadGameFileTitle(item.FileName);
    const std::string when = FileDateText(plat::resolvePath(item.FileName));
    // Counts the first turn as 1: a start turn of 10 and a current turn of 14 give turn 5.
    const int32_t turn = item.CurrentTurn - item.StartTurn + 1;
    if (TOrbGraphicButton* btn = GUIButton(Name("btnFile" + n))) {
        GUISetLooks(*btn, item.ImageOff, item.ImageHL, item.ImageOn, item.ImageOff);
        btn->RawHint = true;
        btn->SetHintRaw(a + number + " " + r + item.DisplayName + " [" + title + "]" + "\xA7" + a +
                        TurnToDateText(item.CurrentTurn, true) + r + "\xA7" + b + when +
                        "\xA7\xA7" + Localize("strGUINS_OpenFolder") + r);
        // The tag holds the index in Items_ rather than the row, so the click handler finds the
        // right game after scrolling.
        btn->Tag = index;
        btn->OnClick = [this](TOrbDxComponent& w) { OnClickRow(w.Tag); };
    }
    if (TOrbImage* diff = GUIImage(Name("imgDiff" + n)))
        diff->SetImage("NewGame_difficulty_" + std::to_string(item.Difficulty) + ".png");
    // The row holds its number, its game and its turn on its one line, the
    // game's name cut with a dot where it leaves no room for the turn; the
    // whole name and the file's date are in the row's hint.
    if (TOrbLabel* label = GUILabel(Name("lbFile" + n))) {
        const std::string turnText = Localize("strTurn") + " " + std::to_string(turn);
        // The title gets what the number and the bracketed turn leave: of a width of 400, with 30
        // and 70 taken, 300 remain. Both are measured in the label's own font.
        const int32_t room = label->Width - GetTextWidth(number + " ", label->FontId) -
                             GetTextWidth(" [" + turnText + "]", label->FontId);
        label->SetCaption(a + number + r + " " +
                          loadGameRowTitle(item.FileName, label->FontId, room) + " [" + a +
                          turnText + r + "]");
    }
}

void TGUILoadGame::ClearDetails() {
    TGUIScenList::ClearDetails();
    // -1 means that no side is chosen, which also keeps the GO button disabled in UpdateDetails.
    SelSide = -1;
    // The order markers belong to the game shown before and would otherwise stay visible in rows
    // the next game does not fill.
    for (int32_t i = 1; i <= SideRows; ++i)
        if (TOrbDxComponent* marker = GUIFindWidget(Name("btnOrders" + std::to_string(i)), true))
            marker->Hide();
    if (TOrbGraphicButton* service = GUIButton(Name("btnFileService"))) service->Hide();
    HideMenus();
}

void TGUILoadGame::UpdateDetails() {
    if (Sel < 0 || Sel >= static_cast<int32_t>(Items_.size())) return;
    const TScenInfosObj& item = *Items_[static_cast<size_t>(Sel)];
    if (TOrbLabel* l = GUILabel(Name("lbScenChoosen"))) l->SetCaption(item.DisplayName);
    if (TOrbLabel* l = GUILabel(Name("lbDesc"))) l->SetCaption(item.Description);
    ShowTurnsRemaining(item);
    ShowSidePrompt();
    const std::string& gameFile = item.FileName;
    // FillSides calls this function for each side's cell and returns the row of the chosen side,
    // which the caption below uses.
    const int32_t chosenRow = FillSides(item, true, [&](const TSideCell& cell) {
        const TFactionDef& def = *cell.Def;
        TOrbGraphicButton* b = cell.Portrait;
        if (b) {
            SetPortraitLooks(*b, def);
            std::string hint = def.Name + "\xA7\xA7";
            // Short texts are left out of the hint: a victory text needs at least 11 characters
            // and a side's description at least 31.
            if (VictoryInHint && cell.Victory->size() > 10) hint += "\xA7" + *cell.Victory;
            if (def.Text.size() > 30) hint += "\xA7" + def.Text;
            b->SetHintRaw(hint);
        } else if ((b = cell.Small)) {
            b->SetAllImages(SideImagePrefix + def.DisplayTag + ".png");
            b->SetHintRaw(def.Name);
        }
        if (b) BindSide(*b, def);
        // The row's marker: the last filled cell of the row decides.
        if (TOrbDxComponent* marker =
                GUIFindWidget(Name("btnOrders" + std::to_string(cell.Row)), true)) {
            // The order file is looked for in the saved game's own folder, under the name the host
            // gives it for this side. The marker shows whether it exists.
            const std::string orders =
                ExtractFilePath(gameFile) + THost::GetOrderFileName(gameFile, def.FactionFileID);
            marker->Visible = plat::regularFileExists(plat::resolvePath(orders));
        }
    });
    // A game can be started from here only once a side is chosen.
    SetGOEnabled(SelSide >= 0);
    if (TOrbLabel* v = GUILabel(Name("lbVictoryConditions"), false); v && !VictoryInHint)
        v->SetCaption(chosenRow == 1 ? item.Side1Name : item.Side2Name);
    if (TOrbGraphicButton* service = GUIButton(Name("btnFileService"))) service->Show();
}

void TGUILoadGame::OnClickFileService() {
    GUIPlaySound("$sndGUIObjSmallClick");
    TOrbGraphicButton* rename = GUIButton(Name("btnFileRename"));
    // The rename button stands for all three actions, since they are switched together. If it is
    // enabled the actions are open, and this click closes them.
    if (rename && !rename->IsDisabled())
        HideMenus();
    else
        ShowFileActions();
    if (TOrbGraphicButton* service = GUIButton(Name("btnFileService"))) service->Hide();
    if (TOrbGraphicButton* menu = GUIButton(Name("btnTypeScen"), false)) menu->Hide();
}

void TGUILoadGame::OnClickFileAction(int32_t action) {
    GUIPlaySound("$sndGUIObjSmallClick");
    // The menus close before the checks, so they are closed even when no valid game is selected.
    HideMenus();
    TGameSim* game = GameSim();
    if (!game || Sel < 0 || Sel >= static_cast<int32_t>(Items_.size())) return;
    // After a rename request the dialog's state is in charge, so the buttons and the list are left
    // alone.
    if (!GUIRunFileAction(action, Items_[static_cast<size_t>(Sel)]->FileName, Sel)) return;
    if (TOrbGraphicButton* service = GUIButton(Name("btnFileService"))) service->Show();
    if (TOrbGraphicButton* menu = GUIButton(Name("btnTypeScen"), false)) menu->Show();
    // The list may have changed in length and order, so it starts again from the top before the
    // update.
    if (Form) Form->SetScrollPos(0);
    Update();
}

void TGUILoadGame::OnClickRow(int32_t index) {
    // The row is selected in the normal way first, so a Ctrl click both selects the game and opens
    // its folder.
    TGUIScenList::OnClickRow(index);
    TGameSim* game = GameSim();
    if (!game || (game->ShiftState & loadGameCtrlBit) == 0) return;
    if (index < 0 || index >= static_cast<int32_t>(Items_.size())) return;
    const std::string folder = SavedGameFolder(*game, Items_[static_cast<size_t>(index)]->FileName,
                                               "TGUILoadGame.OnClickGame");
    if (!folder.empty()) GUIOpenFolder(folder);
}

void TGUILoadGame::OnClickGO() {
    HideMenus();
    if (Sel < 0 || Sel >= static_cast<int32_t>(Items_.size())) return;
    // Without a chosen side, definition 0 is tried. If this game has no such faction,
    // OnValidateChoice takes the first one.
    if (SelSide == -1) SelSide = 0;
    // The file name is passed without a tag, so the side comes from SelSide.
    OnValidateChoice(Items_[static_cast<size_t>(Sel)]->FileName);
}

// Returns true only when the game is loaded and the military state entered. A choice may name its
// side, as in "FRA|file", and that tag then takes precedence over SelSide.
bool TGUILoadGame::OnValidateChoice(const std::string& choice) {
    TGameSim* game = GameSim();
    if (!game) return false;
    GUIPlaySound("$sndGUIObjSmallClick");
    // "TAG|file": split at the first "|", whatever the tag's length, and
    // the file name is never cut.
    const size_t bar = choice.find('|');
    const std::string tag = bar == std::string::npos ? std::string() : choice.substr(0, bar);
    const std::string file = LastPlayedGamePath(choice);
    bool loaded = false;
    // The function captures the locals by reference, and its outcome is returned right after, so
    // it has to finish within this call.
    WithLoadCursor([&] {
        // The game stays stopped while its data is replaced. It is set running again only at the
        // end of a successful load.
        game->GameRunning = false;
        // Read from the file's bytes, held to its size: only the block
        // being read is split into lines, never the whole text.
        std::string text, refusal;
        // Cleared before reading, so that a reason left by an earlier attempt is not shown for
        // this file.
        game->LoadFailure = TGameSim::TLoadFailure::None;
        const bool zipped = LoadTextFromArchive(file, text, &refusal);
        game->NoteReadRefusal(refusal);
        AddToLog({"TGUILoadGame.OnValidateChoice", file, "Saved Game file loaded, # of entries:",
                  static_cast<int64_t>(TextLineCount(text))},
                 lsInfo, loPadFirst, MainChannel);
        // A refused file is never parsed, because the first test ends the condition.
        const bool read = refusal.empty() && game->UnSerializeText(text, file);
        text.clear();
        // Clearing alone may keep the memory, and a saved game's text can be large, so its release
        // is requested as soon as it has been parsed.
        text.shrink_to_fit();
        // A text that parses but holds no factions gets its own reason. A failed read keeps the
        // one already noted.
        if (read && (!game->Factions || game->Factions->Count() == 0))
            game->LoadFailure = TGameSim::TLoadFailure::NotAGame;
        if (!read || !game->Factions || game->Factions->Count() == 0) {
            // The player stays in the browser and is told why.
            game->ShowGameNotLoaded(file);
        } else {
            game->SetFileMode(2);
            game->GameFile = file;
            TFaction* player = nullptr;
            if (bar != std::string::npos) {
                player = game->Factions->GetFactionByTag(tag, false);
            } else if (SelSide >= 0) {
                const TFactionDef* def = FactionDefs().GetFactionByUID(SelSide, false);
                player = def ? game->Factions->GetFactionOfDef(def) : nullptr;
            }
            // An unknown tag or a side missing from this game ends up here. The check above
            // ensures that a first faction exists.
            if (!player) player = game->Factions->Get(0);
            game->PlayerFaction = player;
            PlayAnthemOf(*player);
            // The password belongs to the faction, so it can be asked for only after the player
            // has been picked. On refusal the loaded data is flushed and the result stays false.
            if (ZipPasswordRefused(zipped, *player)) {
                // Nothing is played: the browser stays as it was.
                game->Flush();
            } else {
                player->SetAILevel(0);
                // The view opens on the player's start once the map shows.
                game->OpeningViewPending = true;
                // Visibility is worked out after PlayerFaction is set, and both map refreshes are
                // requested afterwards so that the map is drawn with it.
                game->CalcVisibleRegions(true);
                game->MapRefresh1 = game->MapRefresh2 = true;
                const std::string orders = THost::OrderFilePath(file, *player);
                // Orders already saved for this side are taken up again. Without such a file the
                // turn starts from the saved game alone.
                if (plat::regularFileExists(plat::resolvePath(orders))) game->LoadOrderFile(orders);
                game->SetFileMode(2);
                // Reached only after the password check, so a refused game does not replace the
                // last one played.
                RememberLastPlayedGame(*game, true);
                // Both the browser and the main menu are left before the military state is
                // entered, so neither stays active over the game.
                GameStates().OutState(stGUILoadGame);
                GameStates().OutState(stMainMenu);
                GameStates().ToState(stMilitary);
                game->GameRunning = true;
                game->UpdatePlayerBalances();
                loaded = true;
            }
        }
    });
    return loaded;
}
