// The saved-game browser: the saved games of the Saves folder (backups
// never), newest last, under the chooser's filters; the chosen game's
// details, sides and order markers; delete, restore and rename; GO loads
// the game on the chosen side. Its OnValidateChoice also loads the last
// game played for the continue command.
#pragma once

#include <string>

#include "gui/UGUIScenList.h"

class TGUILoadGame : public TGUIScenList {
public:
    // The file actions' codes (the buttons' data-set indexes).
    static constexpr int32_t ActionRestore = -1, ActionDelete = -2, ActionRename = -3;

    TGUILoadGame();
    // Loads a game and enters the map: the argument is a file name, or a
    // faction tag, "|" and a file name (the tag's faction is then played).
    // False when nothing was loaded (a refused password leaves the browser
    // open).
    bool OnValidateChoice(const std::string& choice);
    void OnClickGO() override;
    // A row chosen; with Ctrl held the game's folder is also opened on the
    // desktop, when it is a saved game's own folder in Saves.
    void OnClickRow(int32_t index) override;
    void OnClickFileService();
    void OnClickFileAction(int32_t action);
    void HideMenus() override;
    void ShowFileActions();

protected:
    void ResetChoices() override;
    void ListItems() override;
    void FillRow(int32_t row, int32_t index) override;
    void ClearDetails() override;
    void UpdateDetails() override;
    bool GOEnabled() const override { return SelSide >= 0; }
};

// The saved games of the Saves folder and its sub-folders that a filter
// keeps, as the browser and the replay chooser list them: every path
// holding a "Backup" folder component left out; read through the zip
// reader. A file of 100 lines or fewer is no game: with restoreDamaged it
// is put back from its backup (kept beside as ".damaged"), and it is left
// out of this listing either way. In the reverse order of the folder
// listing.
void GUIListSavedGames(int32_t filter, bool restoreDamaged,
                       std::vector<std::unique_ptr<TScenInfosObj>>& out);

// A file action on a listed game: rename opens the rename dialog (the file
// in the edit text, the row as the edit's target); delete and restore go
// through the game-folder tools and report through the status line. True
// when the list must be read again.
bool GUIRunFileAction(int32_t action, const std::string& file, int32_t row);
