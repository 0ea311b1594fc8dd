// The general options of the main menu: five tabs of rows, each row a radio
// group (a two-position switch or a slider of three to five positions) and
// a label. A click changes the setting in memory at once and writes every
// option of the window back into "General.opt" and "Display.opt", one
// replacement of each file per click.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbMainForm;
class TOrbRadioGroup;

// Where the player's games and logs are kept, as the system names the
// folder: the options window's folder line and the user-path window.
std::string MenuOptionsFolderText();

class TGUIMenuOptions : public TGUIWindow {
public:
    // Finds the form and reads the tab, row and button counts.
    TGUIMenuOptions();

    void Init() override;
    void UnInit(bool reset = false) override;
    void Update() override;

    void OnClickTab(TOrbDxComponent& sender);
    void OnClickOption(TOrbDxComponent& sender);
    void OnClickRestore();
    // The folder line's button: the whole folder in the user-path window.
    void OnClickUserPath();
    // Shows n + 1 positions of the row's group (n = -1: a blank row).
    void EnableRadioButtons(TOrbRadioGroup& group, int32_t n);
    // Writes every option of the window: each option file once.
    void SaveOptions();

    // The rows of a form's radio groups and labels: "rgOption" + i.
    static std::string RowGroupName(int32_t row);
    static std::string RowLabelName(int32_t row);

    int32_t CurrentTab = 0;
    int32_t LastItem = 0;
    int32_t TabCount = 0, RowCount = 0, ButtonsPerRow = 0;
    // The row of each script option in the last fill of tab 4.
    std::vector<int32_t> ScriptRows;
    // What the last fill of the current tab placed on each row: the index
    // of the option in its tab's table (tab 4: the script option).
    std::vector<int32_t> PlacedOptions;

private:
    void fillTab(int32_t tab);
    void fillScriptTab();
    void blankRow(int32_t row);
    void drawTabButtons();

    TOrbMainForm* Form = nullptr;  // not owned
    bool Initialised = false;
};
