// The bottom panel of the region decisions the player's faction may still
// play: a title with their number, a filter menu by sub-type, and a
// scrolled row of cards. A card is played by dragging its picture onto a
// region of the map (the game object records the order and refreshes this
// window by name); hovering or clicking a card makes it the game object's
// selected decision, which the map's region overlay marks.
//
// The definitions belong to the game database and live until the program
// ends; the panel keeps the selected one as its UID all the same, and the
// cards shown as definition indexes rebuilt at every fill.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbMainForm;
class TRgnDecisionDef;

class TGUIDecisionsPanel : public TGUIWindow {
public:
    TGUIDecisionsPanel();

    void Init() override;
    void UnInit(bool reset = false) override;
    // Leaving the panel's state un-initialises it: the next showing
    // returns to the filter of all decisions and an empty selection.
    void Hide() override;
    // Init when needed, then the cards.
    void Update() override;

    void UpdateRGDs();
    void ClearSlots();

    // A card's click (with the sound) and the mouse entering its picture.
    void OnClickStructure(TOrbDxComponent& sender);
    void OnEnterStructure(TOrbDxComponent& sender);
    void OnLeftClick();
    void OnRightClick();
    void OnScrollChanged() { Update(); }
    void OnClickFilterMenu();
    void OnClickFilter(TOrbDxComponent& sender);
    void HideFilters();
    void ShowFilters();
    void UpdateFilterMenu();

    void SelectRGD(const TRgnDecisionDef& def);
    int32_t GetSelRGDCount() const { return SelectedUID == -1 ? 0 : 1; }
    // The UID of the selection's entry; -1 past the selection (a caller
    // asking past the end gets no decision, and no line in the log).
    int32_t GetSelRGDs(int32_t index) const;
    int32_t IndexOfSelRGD(const TRgnDecisionDef& def) const;
    void ClearSelRGDs();
    // Removes from the list (definition indexes) every decision the filter
    // does not keep.
    void FilterRGDs(std::vector<int32_t>& list) const;
    // 1 keeps all, 2 to 7 the sub-types 0 to 5, anything else none.
    static bool MatchesFilter(const TRgnDecisionDef& def, int32_t filter);
    static std::string TooltipColorTag();

    bool Initialised = false;
    int32_t HighestSlot = 0;
    // The selected decision's UID (-1 none).
    int32_t SelectedUID = -1;
    // The definition indexes listed, after the plays-left test and the
    // filter; `Listed` is false until the first fill.
    std::vector<int32_t> Shown;
    bool Listed = false;
    int32_t Filter = 1;
    int32_t FilterButton = 0;

private:
    void onCard(TOrbDxComponent& sender, bool sound);
    const TRgnDecisionDef* shownAt(int32_t position) const;

    TOrbMainForm* Form = nullptr;  // not owned
};
