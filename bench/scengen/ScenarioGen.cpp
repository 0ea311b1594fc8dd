#include "scengen/ScenarioGen.h"

#include "factions/UFaction.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "platform/App.h"
#include "platform/Registry.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace scengen {

TScenarioDesc DemoScenario() {
    TScenarioDesc d;
    d.FileName = "Demo.scn";
    d.ScenName = "Demo";
    d.ScenText =
        "The steppe riders of Keshan test the highland clans while the sea powers "
        "contest the Ombrel sound.";
    d.Side1Tags = "KSH&TAM";
    d.Side2Tags = "ORV&VES";
    d.Turn = 1;
    d.LastTurn = 36;
    d.TurnsPerYear = 12;
    d.Seed = 4711;
    d.Factions = {
        {"KSH", 3, {1, 7, 8}},    {"ORV", 3, {15, 22, 23}}, {"TAM", 3, {11, 13, 19}},
        {"VES", 3, {36, 38, 40}}, {"REB", 3, {}},
    };
    // City (2), stockade (1), depot (3), harbour (0), grain fields (4).
    d.Structures = {
        {"KSH", 8, 2, 1},  {"KSH", 1, 4, 1},  {"KSH", 7, 3, 1},  {"ORV", 22, 2, 2},
        {"ORV", 22, 0, 1}, {"ORV", 15, 1, 1}, {"TAM", 19, 2, 1}, {"TAM", 13, 1, 2},
        {"VES", 38, 2, 2}, {"VES", 38, 0, 2}, {"VES", 40, 9, 1},
    };
    // Leaders first where a group has one.
    d.Groups = {
        {"KSH", 8, {1, 0, 0}},   {"KSH", 7, {0}},  {"ORV", 22, {6, 3}},   {"ORV", 29, {4, 5}},
        {"TAM", 19, {10, 7, 8}}, {"TAM", 13, {7}}, {"VES", 38, {14, 11}}, {"VES", 39, {12, 13}},
    };
    d.Relations = {{"KSH", "TAM", -40}, {"ORV", "VES", -20}, {"KSH", "ORV", 30}};
    d.EventStates = {{"EVT_DemoHarvest", 1, 3}, {"EVT_DemoStorm", 0, 1}};
    return d;
}

bool LoadModule() {
    SetupPaths();
    InitProfiler();
    InitLogChannels();
    InitFileParser();
    plat::SetRegistryFile(UserDataRoot() + "Registry.ini");
    InitLogsAndSettings();
    const TGlobVar& g = GlobVar();
    CreateTerrainDefs(g.TerrainsPath);
    CreateAreas(g.AreasFile, g.AreasExtInfosFile);
    CreateTheaters();
    CreateAbiDefs(g.AbilitiesPath);
    CreateStrucDefs(g.StructuresPath);
    CreateFactionDefs(g.FactionsPath);
    CreateRegionDefs(g.RegionsPath);
    CreateGameSim(g);
    return !plat::TerminateRequested();
}

bool GenerateScenario(const TScenarioDesc& d, plat::TStringList& text) {
    TGameSim& game = *GameSim();
    game.Flush();
    game.FileMode = 0;
    game.GameFile = d.FileName;
    game.GameName = d.FileName.substr(0, d.FileName.find('.'));
    game.ScenName = d.ScenName;
    game.ScenText = d.ScenText;
    game.Side1Tags = d.Side1Tags;
    game.Side2Tags = d.Side2Tags;
    game.Turn = game.FirstTurn = d.Turn;
    game.LastTurn = d.LastTurn;
    game.TurnsPerYear = d.TurnsPerYear;
    SetTurnsPerYear(d.TurnsPerYear);
    game.GameSeed = d.Seed;
    RandomState().RandSeed = static_cast<uint32_t>(d.Seed);
    game.ScenImageBox = "scen_demo_on.png|scen_demo_hl.png|scen_demo_off.png|2";
    for (const TScenFaction& f : d.Factions) {
        if (!game.CreateFactionByTag(f.Tag)) return false;
        TFaction* faction = game.FindFactionByTag(f.Tag);
        faction->SetAILevel(f.AILevel);
        for (int32_t r : f.Regions) {
            faction->Regions.Fetch(r, true)->Control = 100;
            faction->NationalRegions.Add(r);
        }
    }
    for (const TScenStructure& s : d.Structures) {
        TFaction* faction = game.FindFactionByTag(s.Tag);
        if (!faction) return false;
        TRegion* rec = faction->Regions.Fetch(s.Region, true);
        TStructureStruc st = InitStructureStruc(s.DefUID, faction->GetUID());
        st.Level = s.Level;
        auto structure = TStructure::Create(&rec->Structures, st);
        if (!structure) return false;
        rec->Structures.Add(std::move(structure));
    }
    for (const TScenGroup& g : d.Groups) {
        TFaction* faction = game.FindFactionByTag(g.Tag);
        if (!faction || g.Units.empty()) return false;
        TGroup* group = faction->CreateSingleUnitGroup(g.Region, g.Units[0], false, false);
        if (!group) return false;
        for (size_t i = 1; i < g.Units.size(); ++i) {
            TUnit* u = group->CreateUnit(g.Units[i], -2, 0, "_genName");
            if (!u) return false;
            u->CreateSubUnitsFromDef(-1, -1, 0, -1);
        }
        group->Update(4);
    }
    for (const TScenRelation& r : d.Relations) {
        TFaction* a = game.FindFactionByTag(r.A);
        TFaction* b = game.FindFactionByTag(r.B);
        if (!a || !b) return false;
        game.RelationMatrix->SetValueByUIDs(r.Value, a->GetUID(), b->GetUID());
    }
    for (const TScenEventState& e : d.EventStates) {
        auto s = std::make_unique<TEventState>();
        s->Name = e.Name;
        s->Occurences = e.Occurences;
        s->MaxOccurs = e.MaxOccurs;
        game.EventStates->Add(std::move(s));
    }
    game.CalcRegionCommons(TRegionCmns::UpdOther);
    game.RegionCmns->SetLegitOwnersFromOwners();
    game.PlayerFaction = d.PlayerTag.empty() ? nullptr : game.FindFactionByTag(d.PlayerTag);
    if (game.PlayerFaction) game.PlayerFaction->SetAILevel(0);
    return game.Serialize(text, nullptr);
}

}  // namespace scengen
