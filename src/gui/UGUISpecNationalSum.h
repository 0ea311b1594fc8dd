// The national summary: the player's faction at a glance on the form
// "GUINationalSum", almost all through data-set entries: its one or two
// rulers with their portraits and ratings, its missions, its government
// options (on and off buttons of the game actor 5031) and its national
// attributes (twelve kinds of four each, the chosen one lit).
//
// The page has no window of its own: three routines work on a state the
// window registry holds (TGUISpecNationalSum, made with the economy
// windows), whose Update is UpdateNationalSum. The form gives the number
// of option buttons (counted) and the mission rows a page (its first
// storage value).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbMainForm;

struct NationalSumState {
    int32_t OptionSlots = 0;
    int32_t FirstOption = 0;
    int32_t OptionCount = 0;
    // Positions in the player's actor pool of the government options.
    std::vector<int32_t> OptionIndexes;
    TOrbMainForm* Form = nullptr;  // not owned
};

inline constexpr int32_t NationalSumOptionsActor = 5031;
// The data-set entries the page writes.
inline constexpr int32_t NationalSumSlotFrame = 669, NationalSumSlotRuler1 = 670,
                         NationalSumSlotRuler2 = 673, NationalSumSlotTotals = 676,
                         NationalSumSlotMissions = 679, NationalSumSlotAttributes = 680,
                         NationalSumSlotTitle = 728, NationalSumSlotOptions = 729;
inline constexpr int32_t NationalSumMissionImages = 6;

void UpdateNationalSum(NationalSumState& state);
// The option picture for its state (as every option page's).
std::string GetNationalOptionImage(const std::string& image, bool on);
void OnFactionOptionClick(NationalSumState& state, TOrbDxComponent& button);

// The registry's holder of the state: made with the economy windows.
class TGUISpecNationalSum : public TGUIWindow {
public:
    TGUISpecNationalSum();
    void Update() override;
    NationalSumState State;
};
