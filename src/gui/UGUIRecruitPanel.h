// The bottom command panel from which the player raises new units: a row
// of plates, one for each unit type the faction may still raise, strongest
// first, filtered by arm and by theater (or, with the form's nation mode,
// by nation). A plate clicked or hovered becomes the selected type, which
// the game object shares with the inspector and the map overlay. A unit
// is raised by dragging the plate's portrait onto a region (the game
// object's drop) or with the order button, which raises the selected
// type in the recruitment region nearest the chosen rally point.
//
// The panel keeps no pointer into the model between calls: definitions by
// UID, the faction looked up as the game's player. Every order goes
// through the faction's recruitment, unpaid until the host's merge of the
// turn's orders pays it; while the host resolves a turn the panel gives
// none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "shell/UGUIWindow.h"

class TFaction;
class TOrbDxComponent;
class TOrbGraphicButton;
class TOrbMainForm;
class TUnitDef;

class TGUIRecruitPanel : public TGUIWindow {
public:
    // Finds the form (which must exist), reads its modes, wires the arrows
    // and the form's scroll events.
    TGUIRecruitPanel();

    void Init() override;
    // Only while initialised; reset (a game unloaded) also returns both
    // filters to "all". The selection and the scroll position stay.
    void UnInit(bool reset = false) override;
    // Leaving the panel's state: hidden, and Init again at the next
    // showing. The state set then calls ClearSelection, which forgets the
    // force pool so that the next showing recomputes it.
    void Hide() override {
        TGUIWindow::Hide();
        UnInit(false);
    }
    void ClearSelection() override { ResetForcePool(); }
    // What every caller outside the panel asks for: the state set showing
    // it, the game object after a recruit was dropped or cancelled. Each
    // has changed what the faction may raise, so the pool is recomputed
    // here; the panel's own handlers (filters, scrolling, clicks) refill
    // the plates over the kept pool with UpdatePanel.
    void Update() override;
    void Refresh() override { Update(); }
    // Init when not initialised, then UpdateUnits; failures are logged.
    void UpdatePanel();
    void ResetForcePool() { ForcePool.Clear(); }

    void UpdateUnits();
    void ClearSlots();
    void UpdateFilterMenu();
    void UpdateSecFilterMenu();
    void ShowSecFilters();

    // The selection: at most one definition, mirrored in the game
    // object's SelUnitDef.
    void SelectUnitDef(const TUnitDef& def);
    void ClearSelUnitDefs();
    int32_t GetSelUnitDefsCount() const { return static_cast<int32_t>(Selection.size()); }
    // The UID of the selection's entry; -1 for any index outside it.
    int32_t GetSelUnitDefsUID(int32_t index) const;
    int32_t IndexOfSelUnitDef(const TUnitDef& def) const;

    // The filters over a pool (definition UID -> units left), in order.
    void FilterUnitDefs(const TDoubleList& source, TDoubleList& target) const;
    bool MatchesFilter(const TUnitDef& def, int32_t code) const;
    bool MatchesTheaterFilter(const TUnitDef& def) const;
    // The theater (a top-level area) of the area's first region; -1 for
    // -1, an unknown or empty area, or a region in no theater.
    static int32_t GetAreaTheater(int32_t areaUID);
    void BuildTheaterList(const TDoubleList& pool);
    void BuildNationList(const TDoubleList& pool);
    bool HasTheater(int32_t uid) const;

    // Handlers.
    void OnLeftClick();
    void OnRightClick();
    void OnScrollChanged() { UpdatePanel(); }
    void OnClickUnitDef(TOrbDxComponent& sender);
    void OnEnterUnitDef(TOrbDxComponent& sender);
    void OnClickOrderUnit();
    void OnClickRallyPoint(TOrbDxComponent& sender);
    void OnClickFilterMenu();
    void OnClickFilter(TOrbDxComponent& sender);
    void OnClickSecFilterMenu();
    void OnClickSecFilter(TOrbDxComponent& sender);

    bool Initialized = false;
    int32_t HighestSlot = 0;
    bool NationMode = false;
    bool PlanesFilter = false;
    bool RoundelImages = false;
    // The selected definitions' UIDs (zero or one).
    std::vector<int32_t> Selection;
    // Definition UID -> units left (999 no limit), strongest first; empty
    // until the next UpdateUnits computes it.
    TDoubleList ForcePool;
    // The pool's entries that pass the filters, in the same order.
    TDoubleList Shown;
    int32_t ArmFilter = 1;
    int32_t ArmFilterButton = 0;
    int32_t SecFilterButton = 0;
    int32_t TheaterFilter = -1;
    std::string NationFilter;
    int32_t LastClicked = 0;
    std::vector<int32_t> Theaters;
    std::vector<std::string> Nations;
    // Region UID -> travel cost from the rally point, nearest first: the
    // last order's or rally-point click's.
    TDoubleList RecruitRegions;
    TIntList RallyPoints;
    int32_t RallyIndex = 0;
    bool MenusOpen = false;
    TOrbMainForm* Form = nullptr;

private:
    // The player's faction, none without a game.
    static TFaction* player();
    // The order button's hint for the definition, once the recruitment
    // regions are known.
    void orderHint(const TUnitDef& def);
    void fillSlot(const TUnitDef& def, int32_t left, int32_t slot, int& step, bool& advance);
    // A filter menu's looks: those of its chosen entry, or the base
    // pictures of the storage value's field with the hint for "all".
    void menuLooks(const char* menuName, const char* list, int32_t chosen, int32_t baseField,
                   const char* allHint);
    void armFilterButtons(bool visible);
    void secFilterButtons(bool visible);
    void fillRallyButtons();
    void orderUnit();
};

// The panel of the registry; none while it is not created.
TGUIRecruitPanel* GUIRecruitPanelWindow();
