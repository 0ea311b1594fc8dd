// The game object: the one process-wide owner of the game model. Every
// subsystem reaches the model through it.
//
// The definition lists belong to the game database (gamedb/UGameDB.h);
// `BuildModel` creates those the game object's creation makes, beside the
// model, in the order that creation fixes; a bare object (tests) creates
// none. Add further fields as plain members beside the others, each with
// its owning type (forward-declared here, headers included by UGameSim.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct TGlobVar;
class TFactions;
class TWeather;
class TRegionCmns;
class TMapAleas;
class TFaction;
class TDiplomacyDefList;
class TDiploObjectList;
class TTreatyMatrix;
class TIntSymMatrix;

class TGameSim {
public:
    TGameSim();
    ~TGameSim();
    TGameSim(const TGameSim&) = delete;
    TGameSim& operator=(const TGameSim&) = delete;

    // Creates the model from the module: the merchandises, the unit models
    // and unit types, the faction list, the weather, the remaining
    // definition lists (all in the game database), the region states and
    // the active map hazards, in that order. Each list logs its own
    // failures.
    void BuildModel(const TGlobVar& folders);

    // The game model: the factions (owning their forces), the region
    // records (listing the groups that stand in each region), the weather
    // and the active map hazards.
    std::unique_ptr<TRegionCmns> RegionCmns;
    std::unique_ptr<TFactions> Factions;
    std::unique_ptr<TWeather> Weather;
    std::unique_ptr<TMapAleas> MapAleas;

    // Diplomacy: the option list (empty below treaty mode), the relation
    // matrix (faction UIDs, -999 for a pair without value), the treaty
    // matrix and the global list of diplomatic objects in effect. Created
    // by the constructor, so that a bare game answers relation questions.
    std::unique_ptr<TDiplomacyDefList> DiplomacyDefs;
    std::unique_ptr<TIntSymMatrix> RelationMatrix;
    std::unique_ptr<TTreatyMatrix> TreatyMatrix;
    std::unique_ptr<TDiploObjectList> DiploObjects;
    // Gives a faction its row in the relation and treaty matrices (while
    // "rulDiplomacyMode" is above 0).
    void AddFactionToMatrices(int32_t uid);

    // Recomputes the region records after a change of the code (4 groups,
    // 16 anything else): the base updates for either, then the blockade
    // updates for 16. Provisional: the assets and the fog of war that
    // follow are not computed yet.
    void CalcRegionCommons(int32_t code);
    // After a game is read: the lane updates, then the full recomputation.
    void FinalizeLoading();

    // The faction played on this seat (not owned); none in background
    // hosting until a faction is chosen.
    TFaction* PlayerFaction = nullptr;
    // Set while a replay is shown, and while the host resolves a turn.
    bool ReplayMode = false;
    bool HostRunning = false;
    // Set while the program resolves a saved game without a window: group
    // names and map labels are not kept up to date then.
    bool BackgroundHost = false;
    // The width in pixels of the map label of a group's name.
    int32_t LabelWidth = 64;
    // The loyalty rule of the scenario (1 on).
    uint8_t LoyaltyRule = 0;
    // Region pairs (a, b): a can blockade b from a distance.
    std::vector<std::pair<int32_t, int32_t>> DistantBlockades;

    // The calendar of the game as the faction block and the history use it:
    // the current turn, the game's first turn and the turns of a year.
    // Provisional until the game text reads them.
    int32_t Turn = 1;
    int32_t FirstTurn = 1;
    // The game's last turn; the victory test runs from it on.
    int32_t LastTurn = 0;
    int32_t TurnsPerYear = 12;
    // What the host tells the faction block while it resolves a turn: it is
    // writing the host file; the faction whose turn file is being written
    // (-1 none). Provisional until the host exists.
    bool HostWritingHostFile = false;
    int32_t HostCurrentFactionUID = -1;

    // Whether the loaded scenario is a tutorial (kept by the game database,
    // whose decisions read it).
    bool IsTutorialScenario() const;
};

// The process-wide game object; nullptr while none exists.
TGameSim* GameSim();
// Makes a new game object the process-wide one, freeing the previous one.
TGameSim& CreateGameSim();
// The same, then the model created from the module's folders (BuildModel).
TGameSim& CreateGameSim(const TGlobVar& folders);
