// The computer player of a host. Once per turn, while the host reloads the
// game, Execute decides every faction's AI level and writes the orders of
// each faction the computer plays into its order file, exactly where a
// person's orders would be, so that the host reads both alike.
#pragma once

#include <cstdint>
#include <string>

class THost;
class TGameSim;
class TFaction;

class TAIEngine {
public:
    explicit TAIEngine(THost* host);

    THost* Host = nullptr;
    TGameSim* GameSim = nullptr;
    bool FullDebug = false;
    // True while a faction is played.
    bool AIRunning = false;
    // Progress of the faction played (0..100, -1 when done).
    int32_t Progress = -1;

    // Decides the AI levels and writes the order file of every faction the
    // computer plays; false when a faction failed (logged). Nothing happens
    // while the console's speed-hosting level is set.
    bool Execute();

    // The faction's AI level for this turn (0: a person plays it).
    int32_t DecideLevel(const TFaction& faction) const;

    // Appends the checkpoint's message and every stack's agendas to the
    // faction's agenda dump of the turn (UAIAgendaReport.h). A failure is
    // reported on the main log and changes nothing else.
    void DumpAgendas(const std::string& message, TFaction& faction);

private:
    // The order file of a played faction: its current block, no new orders.
    bool writeOrders(TFaction& faction);
};
