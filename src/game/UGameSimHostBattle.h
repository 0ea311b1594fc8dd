// What the battle engine hands the view while a turn is resolved behind a
// window: the combat gauge of the round being shown, the region whose
// battle the hosting screen animates, the map position of a watched battle
// and the bombardment's mark. One process-wide record beside the game
// object (reset with the rest) rather than fields of its class. Nothing of
// it is saved and no rule of the game reads it: background hosting leaves
// it as it starts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The user-interface states the battle engine enters, leaves and waits on
// (the front end's table holds the same numbers).
inline constexpr int32_t FrontStateHostScale = 22, FrontStateGUIBattlePlanner = 88;

// The gauge of the battle round shown, seen from the player's side.
struct TCombatGaugeInfos {
    // The balance of power, 1 .. 300 (300: the other side has none left);
    // 0 while no gauge is shown.
    int32_t Gauge = 0;
    // Banners of the two sides (the first is the player's or his friend's).
    std::string FirstBanner, SecondBanner;
    // Portrait and short name of each side's commander (the faction's name
    // without one).
    std::string FirstPortrait, FirstName, SecondPortrait, SecondName;
    int32_t Day = 0;
    // 0 is close combat.
    int32_t Range = 0;
    // Men on land, ships at sea.
    int32_t FirstPower = 0, SecondPower = 0;
    int32_t FirstTrench = 0, SecondTrench = 0;
    // The narrative of the last three rounds, three lines a round, the
    // newest in lines 0 to 2.
    std::array<std::string, 9> Lines;
    // The region of the battle while the gauge refreshes; -1 otherwise.
    int32_t RegionID = -1;
};

// The bombardment's mark on the map: frame 0 is idle, frames 1 to 75 play.
struct THostBombard {
    int32_t Frame = 0;
    int32_t X = 0, Y = 0;
};

struct THostBattle {
    TCombatGaugeInfos CombatGauge;
    // The region whose battle the hosting screen shows (-1 none).
    int32_t HostBattleRegion = -1;
    // Where the last watched battle was fought (map units; -1 none).
    int32_t BattleMapX = -1, BattleMapY = -1;
    THostBombard Bombard;
};

THostBattle& HostBattle();

// Starts the bombardment's mark at a map position: the animation restarts
// from its first frame even while an earlier one still plays.
void StartBombardMark(int32_t x, int32_t y);
