// The game database: the one owner of every definition list of the loaded
// module, and of what the definitions must know of the scenario. The lists
// are made at start-up in the order the stages and the game object's
// creation fix, and are read-only afterwards. Each list's own accessor
// (TerrainDefs(), Models() ...) reaches its slot here.
#pragma once

#include <memory>

#include "platform/Global.h"

class TTerrainDefs;
class TAbiDefs;
class TStrucDefs;
class TFactionDefs;
class TDoodadDefs;
class TModels;
class TListUnitDefs;
class TMerchandises;
class TEthnics;
class TReligions;
class TAIAgentDefs;
class TFactionMods;
class TRulerDefList;
class TFacAttribDefs;
class TFacAttribsOverrides;
class TMapAleaDefs;
class TRgnDecisionDefs;
class TResearchDefs;
class TBattlePlanDefs;
class TAgendaDefs;
class TDiplomacyDefList;
class TAreas;
class TTheaters;
class TRegionDefs;

class TGameDB {
public:
    TGameDB();
    ~TGameDB();
    TGameDB(const TGameDB&) = delete;
    TGameDB& operator=(const TGameDB&) = delete;

    // The static map, made by the start-up stages first: the areas, their
    // theaters (the Grand Areas) and the region definitions.
    std::unique_ptr<TAreas> Areas;
    std::unique_ptr<TTheaters> Theaters;
    std::unique_ptr<TRegionDefs> RegionDefs;
    // Made by the start-up stages, before the game object.
    std::unique_ptr<TTerrainDefs> TerrainDefs;
    std::unique_ptr<TAbiDefs> AbiDefs;
    std::unique_ptr<TStrucDefs> StrucDefs;
    std::unique_ptr<TFactionDefs> FactionDefs;
    std::unique_ptr<TDoodadDefs> DoodadDefs;
    // Made while the game object builds its model.
    std::unique_ptr<TMerchandises> Merchandises;
    std::unique_ptr<TModels> Models;
    std::unique_ptr<TListUnitDefs> UnitDefs;
    std::unique_ptr<TEthnics> Ethnics;
    std::unique_ptr<TReligions> Religions;
    std::unique_ptr<TRulerDefList> RulerDefs;
    std::unique_ptr<TMapAleaDefs> MapAleaDefs;
    std::unique_ptr<TAIAgentDefs> AIAgentDefs;
    std::unique_ptr<TFactionMods> FactionMods;
    std::unique_ptr<TFacAttribDefs> FacAttribDefs;
    std::unique_ptr<TFacAttribsOverrides> FacAttribsOverrides;
    std::unique_ptr<TRgnDecisionDefs> RgnDecisionDefs;
    std::unique_ptr<TBattlePlanDefs> BattlePlanDefs;
    // The diplomatic options (empty below treaty mode); every new game
    // object starts an empty list, which its model's building fills.
    std::unique_ptr<TDiplomacyDefList> DiplomacyDefs;
    // Loaded only under "rulResearches" (UResearchDef.h).
    std::unique_ptr<TResearchDefs> ResearchDefs;
    // One definition per agenda goal (UAgendaDef.h).
    std::unique_ptr<TAgendaDefs> AgendaDefs;

    // Set while the loaded scenario is a tutorial: decisions then always
    // succeed and last one turn.
    bool TutorialScenario = false;
};

// The process-wide game database. Inline: every definition accessor reaches
// it.
inline TGameDB& GameDB() {
    return plat::Global<TGameDB>();
}
