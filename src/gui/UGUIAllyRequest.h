// The ally guidelines: the player paints, region by region on the map, how
// much each military ally should care about a region. The window picks the
// ally (its flags), how far a click paints (one region, its neighbours, its
// area) and copies, pastes and clears an ally's guidelines; the values live
// in the player faction's AI guide. The selected ally is the one whose
// guidelines the map colours (RequestFactionUID).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TFaction;
class TOrbDxComponent;
class TOrbLabel;

class TGUIAllyRequest : public TGUIWindow {
public:
    TGUIAllyRequest();

    // Picks the ally (the one selected while it is still an ally, else the
    // main ally), lists the allies, forgets the copied ally, wires the
    // flags.
    void Init() override;
    void UnInit(bool reset = false) override;
    // The state set's exit.
    void Hide() override { UnInit(); }
    void Update() override;
    // The clicked region's value one level up (raise) or down, written for
    // the selected ally to the region, its neighbours or its area.
    void PaintRegion(int32_t regionUID, bool raise) override;

    void OnClickFlag(TOrbDxComponent& sender);
    void OnClickPaintSingle();
    void OnClickPaintAdjacent();
    void OnClickPaintArea();
    void OnClickCopy();
    void OnClickPaste();
    void OnClickClearNation();
    void OnClickClearAll();

    TFaction* SelectedAlly() const;
    TFaction* CopiedAlly() const;

    // The levels of a guideline and the value each paints.
    static int32_t LevelOf(int32_t value);
    static int32_t ValueOfLevel(int32_t level);

    int32_t CopiedAllyUID = -1;
    int32_t PaintMode = 1;
    // The allies behind the flags, by UID.
    std::vector<int32_t> Allies;
    int32_t FlagCount = 0;
    bool Initialised = false;

private:
    void message(const std::string& text);
    void clearFlags();
};
