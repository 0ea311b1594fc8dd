// The research list: the research items the player's faction knows, twelve
// to a page, each with its name, category picture, progress bar and boost
// button. Kind (applied, theoretical) and category filters choose what is
// listed, three sorts order it (a second click on the current sort goes
// back to the order the items were gathered in), a boost button marks or
// unmarks a research for the turn's boost, the research under the mouse
// shows its description, and a click on a row opens the technology detail
// on it.
//
// Entering "stResearchWin" calls Update, which is Show: the item lists
// are gathered again at every opening. The registry's per-frame refresh
// (Refresh) keeps the hover detail; it rebuilds the detail only when the
// hovered row changes. Filters, sort and page survive openings and games.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TFaction;
class TOrbDxComponent;
class TOrbMainForm;
class TResearchDef;

class TGUIResearchWin : public TGUIWindow {
public:
    TGUIResearchWin();

    // The state's entry: the lists gathered again and the page filled.
    void Update() override { Show(); }
    // The registry's per-frame refresh.
    void Refresh() override { UpdateHoverDetail(); }

    void Show();
    // Refills the page from the gathered lists.
    void UpdateList();
    void UpdateHoverDetail();
    void ShowDetail(int32_t uid);
    void HideDetail();
    void UpdateSortButtons();

    void OnFilterClick(TOrbDxComponent& sender, int32_t filter);
    void OnSortClick(int32_t mode);
    void OnScrollUp();
    void OnScrollDown();
    void OnDetailClick(TOrbDxComponent& sender);
    void OnBoostClick(TOrbDxComponent& sender);

    // "ResearchProgress_040.png" for 42; "NothingBitmap.bmp" up to 2.
    static std::string ProgressImage(int32_t progress);
    // The category's picture stem, "Theo" added for theoretical research;
    // empty for a category outside 0 .. 4.
    static std::string CategoryImage(const TResearchDef& def);

    static constexpr int32_t PageRows = 12;
    static constexpr int32_t Categories = 5;
    // The data-set entries; row R (0 .. 11) adds R to the row entries.
    static constexpr int32_t SlotTitle = 364, SlotCategory = 365, SlotBoost = 377,
                             SlotBarBack = 389, SlotName = 401, SlotProgress = 413,
                             SlotDetailText = 425, SlotDetailPicture = 426;
    // Filter numbers: applied, theoretical, then the categories 0 .. 4.
    static constexpr int32_t FilterApplied = 0, FilterTheoretical = 1, FilterCategory = 2;

    // 0 gathering order, 1 by turn known, 2 by category, 3 by progress.
    int32_t SortMode = 3;
    // Research UIDs: applied research of categories 0 .. 4, then
    // theoretical research of categories 0 .. 4.
    std::array<std::vector<int32_t>, 2 * Categories> Lists;
    bool ShowApplied = true;
    bool ShowTheoretical = true;
    std::array<bool, Categories> ShowCategory{true, true, true, true, true};
    TOrbMainForm* Form = nullptr;  // not owned
    // The UIDs of the page's rows in order (what the title counts).
    std::vector<int32_t> PageUIDs;
    // The detail shows this hovered tag (-1 hidden); -2 before any.
    int32_t DetailTag = -2;
    // Times the hover detail was built or hidden (the per-frame cost).
    int32_t DetailRebuilds = 0;

private:
    bool filterOn(int32_t filter) const;
    void setFilter(int32_t filter, bool on);
};
