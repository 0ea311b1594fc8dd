// The history window: how one statistic of one faction went over the last
// ten turns, a value and a bar a turn. The statistic is picked with the
// type buttons (their series UIDs come from the form), the faction with a
// row of flags: the player's and the strongest other factions (enemies,
// friends, then neutrals). Each opening shows the player's faction with
// the last statistic chosen.
#pragma once

#include <cstdint>
#include <string>

#include "shell/UGUIWindow.h"

class TFaction;
class TOrbDxComponent;

class TGUIHistory : public TGUIWindow {
public:
    TGUIHistory();
    // The state's entry calls Init then Update: Update is Show.
    void Init() override;
    void Update() override { Show(); }
    void Show();
    void ShowHistory(TFaction& faction, int32_t statistic);
    void OnHistoryTypeClick(TOrbDxComponent& sender);
    void OnNationFlagClick(TOrbDxComponent& sender);

    // The value of a series at a turn; 999 is the sum of 1708 and 1709.
    static int64_t Value(const TFaction& faction, int32_t statistic, int32_t turn);
    // The bar picture of a value against the largest magnitude of the ten
    // (at least 1): from "HistoryBar-500.png" to "HistoryBar500.png".
    static std::string BarImage(int64_t value, int64_t largest);

    static constexpr int32_t Turns = 10;
    static constexpr int32_t SumStatistic = 999;

    // The faction shown, by UID: the player's at each opening.
    int32_t ShownFactionUID = -1;
    bool Initialised = false;
    int32_t Statistic = 1700;
};
