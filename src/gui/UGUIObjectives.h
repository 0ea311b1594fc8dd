// The objectives page: the scenario and its end, the turns left and the
// sudden-death rule, the player's capital, morale, victory and engagement
// points, foreign entry, the nation's rank, prisoners and losses, the
// objective regions (the player's own or, switched, its enemies') with
// their holders, and the other powers with their morale, victory points,
// strength against the player's and losses. Its page buttons open the
// custom reports; a click on an objective centres the map on it. Every
// opening rebuilds the whole page.
#pragma once

#include <cstdint>
#include <string>

#include "shell/UGUIWindow.h"

class TFaction;
class TGameSim;
class TOrbDxComponent;
class TOrbMainForm;

// The rank and score text of a faction: the total rank, "@" and the total
// score, then each of the seven components' rank and "@" score, in the
// localised "strGUIObj_RankScore".
std::string GUIRankScoreText(TFaction& faction);
// Whether the score rules are on (economy, commerce, colonial or social
// mode 2).
bool GUIScoreRulesOn();
// The victory progress of a faction in percent of its target, rounded (0
// for a target of 0 or less, which the division must never meet).
int32_t GUIVictoryProgress(TFaction& faction);
// "\xA7" and, for every major power in list order, its name and its rank,
// victory points and progress ("strNationRankExplain").
std::string GUINationRanksText(TGameSim& game);

class TGUIObjectives : public TGUIWindow {
public:
    TGUIObjectives();
    // The state's entry: Show.
    void Update() override { Show(); }
    void UnInit(bool reset = false) override;
    void Show();
    // Rebuilds the page.
    void UpdateObjectives();

    void OnPageClick(TOrbDxComponent& sender);
    void OnCapitalClick();
    void OnObjectiveClick(TOrbDxComponent& sender);
    void OnSwitchObjClick();

    // The colour of a power's name (its strength sum against the player's,
    // in percent, capped at 999) and of its power ratio total.
    static uint32_t EnemyNameColour(bool enemy, int32_t ratio);
    static uint32_t PowerRatioColour(int32_t total);
    // a / n of the power column: land and air, naval; each against the
    // player's (at least 50) in percent, capped at 999.
    static void PowerRatios(const TFaction& power, const TFaction& player, int32_t& landAir,
                            int32_t& naval);

    // The player's faction of the last rebuild, by UID.
    int32_t FactionUID = -1;
    bool Initialised = false;
    bool ShowEnemyObjectives = false;
    int32_t PageCount = 0;
    // The numbered rows of the form, counted at creation.
    int32_t PrisonerRows = 0, ObjectiveRows = 0, PowerRows = 0;
    TOrbMainForm* Form = nullptr;  // not owned
};
