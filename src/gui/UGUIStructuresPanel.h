// The bottom panel of the structures standing in one region, whatever
// faction owns them: a title with the region's name and count, and a
// scrolled row of plates, each with a tooltip telling the structure's
// inputs, outputs, supply and build capacity (the first plate shown also
// the region's own production), and a progress plate while the structure
// is being built. A click selects a plate within the panel; nothing here
// changes the model.
//
// The region shown follows the game object's selected region: a Ctrl+click
// on a structure of the map selects its region and refreshes this window by
// name through the front-end seam, which lands in Update. The panel keeps
// the structures as UIDs and looks them up when used, since a structure may
// be gone between two clicks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbMainForm;
class TStructure;

class TGUIStructuresPanel : public TGUIWindow {
public:
    TGUIStructuresPanel();

    void Init() override;
    void UnInit(bool reset = false) override;
    // Leaving the panel's state un-initialises it.
    void Hide() override;
    // The state's entry and the seam's refresh: the game object's selected
    // region, then a refresh.
    void Update() override;

    // Shows the region (a UID of -1, or the region already shown, only
    // refreshes).
    void SetRegion(int32_t regionUID);
    // Init when needed, then the plates when a region is set.
    void UpdatePanel();
    void UpdateStructures();
    void ClearSlots();

    void OnClickStructure(TOrbDxComponent& sender);
    void OnLeftClick();
    void OnRightClick();
    void OnScrollChanged() { UpdatePanel(); }

    void SelectStructure(const TStructure& structure);
    // 0 for the selected structure, else -1.
    int32_t IndexOfSelStructure(const TStructure& structure) const;
    void ClearSelStructures();
    // A line break, the separator picture, a line break.
    static std::string GetSeparator();
    // The tooltip of a plate; `first` adds the region's own production.
    static std::string StructureHint(TStructure& structure, bool first);

    bool Initialised = false;
    int32_t HighestSlot = 0;
    int32_t Region = 0, PreviousRegion = 0;
    // The selected structure's UID (-1 none).
    int32_t SelectedUID = -1;
    // The UIDs of the region's structures at the last fill, in list order;
    // `Filled` is false until the first fill.
    std::vector<int32_t> StructureUIDs;
    bool Filled = false;

private:
    TStructure* findStructure(int32_t uid) const;
    int32_t uidAt(int32_t position) const;

    TOrbMainForm* Form = nullptr;  // not owned
};
