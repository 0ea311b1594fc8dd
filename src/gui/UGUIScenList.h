// The list, row, side, filter and scroll scheme that the scenario chooser,
// the saved-game browser and the replay chooser share: a page of RowCount
// rows over a list of file headers scrolled by the form, the chosen item's
// details with a grid of side buttons, a filter menu (all files, tutorials,
// scenarios, campaigns) and GO. Each window states its own rows, details,
// listing and GO.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobTypes.h"
#include "shell/UGUIWindow.h"

class TFactionDef;
namespace plat {
class TStringList;
}
class TOrbGraphicButton;
class TOrbMainForm;

class TGUIScenList : public TGUIWindow {
public:
    // The filters: every file, tutorials, scenarios (at most 11 turns),
    // campaigns (more).
    static constexpr int32_t FilterAll = -1, FilterTutorials = -2, FilterScenarios = -3,
                             FilterCampaigns = -4;

    // The state set's entry: Init once after each UnInit, then the list
    // again with nothing chosen.
    void Update() override;
    void Init() override;
    void UnInit(bool reset = false) override;

    // The page: details cleared, item count and scroll position to the
    // form, the visible rows filled and the others blanked, GO, details.
    void UpdateList();
    void OnScrollUp();
    void OnScrollDown();
    void OnScrollChanged();
    void OnClickFilterMenu();
    void OnClickFilter(int32_t filter);
    virtual void OnClickRow(int32_t index);
    void OnClickSide(int32_t factionDefUID);
    // GO's click.
    virtual void OnClickGO() = 0;

    // The menu buttons forced closed; the four filters opened.
    virtual void HideMenus();
    void ShowFilters();

    // The listed items, in list order.
    const std::vector<std::unique_ptr<TScenInfosObj>>& Items() const { return Items_; }
    int32_t ScrollPos() const;

    bool Initialised = false;
    int32_t RowCount = 0;
    int32_t SideRows = 2;
    int32_t SideColumns = 0;
    std::string SideImagePrefix;
    bool VictoryInHint = false;
    // The chosen item's list index, -1 for none.
    int32_t Sel = -1;
    // The chosen side's faction definition UID, -1 for none.
    int32_t SelSide = -1;
    int32_t Filter = FilterAll;
    TOrbMainForm* Form = nullptr;  // not owned

protected:
    // Reads the form's storage values and binds the shared controls.
    explicit TGUIScenList(std::string formName);
    // "Form.control".
    std::string Name(const std::string& control) const { return FormName_ + "." + control; }
    const std::string& FormName() const { return FormName_; }

    // What Update resets before the listing (the player faction, the file
    // mode ...), the listing, the rows, the details, GO's enabling.
    virtual void ResetChoices() = 0;
    virtual void ListItems() = 0;
    virtual void FillRow(int32_t row, int32_t index) = 0;
    virtual void BlankRow(int32_t row);
    virtual void ClearDetails();
    virtual void UpdateDetails() = 0;
    virtual bool GOEnabled() const { return Sel >= 0; }

public:
    // Whether a filter keeps a file: from its probes, or from its text.
    static bool FilterKeeps(int32_t filter, bool tutorial, bool isLong, bool isShort);
    static bool FilterKeepsText(int32_t filter, const plat::TStringList& text);

protected:
    // The side grid of the chosen item: blank buttons first, then each
    // side row's faction tags (row 1 alone for a tutorial when rowOneOnly);
    // fill is told each filled cell. The chosen side's row (default 1).
    struct TSideCell {
        int32_t Row, Column;
        const TFactionDef* Def;
        const std::string* Victory;
        TOrbGraphicButton* Small;     // nil when the form lacks it
        TOrbGraphicButton* Portrait;  // column 1 of rows 1 and 2, when the form has it
    };
    int32_t FillSides(const TScenInfosObj& item, bool tutorialRowOneOnly,
                      const std::function<void(const TSideCell&)>& fill);
    // The header's side row (1 to 4).
    static const std::string& SideRow(const TScenInfosObj& item, int32_t row);
    void SetGOEnabled(bool enabled);

    std::vector<std::unique_ptr<TScenInfosObj>> Items_;

private:
    std::string FormName_;
};

// The side buttons' looks cleared (the four looks "NothingBitmap.bmp").
void GUIClearSideButton(TOrbGraphicButton* button);
