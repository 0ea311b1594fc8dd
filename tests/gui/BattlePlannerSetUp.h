// A battle for the planner on a loaded demo game: a Keshan army and a
// Tamrik army in an empty land region, sides set by the simple loyalty rule
// (Keshan and Orvali on one, the others on the other), an empty list of
// plans the test fills, and the engine of the game's host told the battle.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProcColours.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UGameDB.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace guitest {

// Demo unit types.
constexpr int32_t BpRiders = 0;      // Keshan horse, six elements
constexpr int32_t BpKhan = 1;        // a lone leader, rank 2
constexpr int32_t BpClanBand = 7;    // Tamrik foot, four elements
constexpr int32_t BpChieftain = 10;  // a lone leader
constexpr int32_t BpWarden = 16;     // a lone leader, rank 2
constexpr int32_t BpMarshal = 25;    // a lone leader, rank 3
// Factions by their definitions.
constexpr int32_t BpOrvali = 1, BpTamrik = 2;

struct TPlannerBattle {
    TGameSim* Game = nullptr;
    THost* Host = nullptr;
    int32_t Region = -1;
    TGroup* Own = nullptr;
    TGroup* Enemy = nullptr;
    TSubUnit* OwnLeader = nullptr;
    TSubUnit* EnemyLeader = nullptr;
    int32_t Named = 0;

    TFaction* Faction(int32_t defUID) const {
        for (int32_t i = 0; i < Game->Factions->Count(); ++i)
            if (Game->Factions->Get(i)->GetDefUID() == defUID) return Game->Factions->Get(i);
        throw std::runtime_error("no faction of definition " + std::to_string(defUID));
    }
    int32_t EmptyLandRegion() const {
        for (int32_t r = 0; r < RegionDefs().Count(); ++r)
            if (RegionDefs().IsLand(r) && Game->RegionCmns->Get(r) &&
                Game->RegionCmns->Get(r)->Groups.Count() == 0)
                return r;
        throw std::runtime_error("no empty land region in the demo");
    }
    TGroup* Army(TFaction* f, int32_t unitType) {
        TGroup* g = f->CreateGroup(Region, -2, "Force " + std::to_string(++Named), 1);
        Join(g, unitType);
        return g;
    }
    TUnit* Join(TGroup* g, int32_t unitType) {
        TUnit* u = g->CreateUnit(unitType, -2, 1, "_genName");
        if (u) u->CreateSubUnitsFromDef(-1, -1, 0, -1);
        g->Update(2);
        g->CalcLeader();
        Game->RegionCmns->Update(Region, TRegionCmns::UpdGroups);
        return u;
    }
    TSubUnit* Lead(TGroup* g, int32_t unitType) {
        Join(g, unitType);
        return g->GetLeader();
    }

    // Sets up the battle on the game loaded for the Keshan player.
    void Start(TGameSim& game) {
        Game = &game;
        TSettings& s = Settings();
        s.rulUseBattlePlanner = true;
        s.inoUIBattlePlanner = true;
        s.rulSimpleLoyalty = true;
        for (int32_t i = 0; i < game.Factions->Count(); ++i) {
            TFaction* f = game.Factions->Get(i);
            f->Side = f == game.PlayerFaction || f->GetDefUID() == BpOrvali ? 1 : 2;
            f->SetAILevel(f == game.PlayerFaction ? 0 : 1);
        }
        Host = &HostOf(game);
        Region = EmptyLandRegion();
        Own = Army(game.PlayerFaction, BpRiders);
        OwnLeader = Lead(Own, BpKhan);
        Enemy = Army(Faction(BpTamrik), BpClanBand);
        EnemyLeader = Lead(Enemy, BpChieftain);
        GameDB().BattlePlanDefs = std::make_unique<TBattlePlanDefs>();
        Host->BattleEngine->PlannerRegionID = Region;
        Host->BattleEngine->PlannerFactionUID = game.PlayerFaction->GetUID();
    }

    // A plan of the next UID: a deployment without `after`, else a plan
    // after those deployments ("1|2"); its fitness for any leader.
    static TBattlePlanDef& Plan(const std::string& after, int32_t fitness,
                                const std::string& picture = {}) {
        auto d = std::make_unique<TBattlePlanDef>();
        TBattlePlanDefs& defs = *GameDB().BattlePlanDefs;
        d->UID = defs.Count();
        d->Kind = 1;
        d->Name = "Plan" + std::to_string(d->UID);
        d->PlanText = "Text of plan " + std::to_string(d->UID);
        d->ImageMedium = picture.empty() ? "bp" + std::to_string(d->UID) + ".png" : picture;
        d->Background = MakeColor(10, 20, static_cast<uint8_t>(d->UID), 255);
        d->Deployments = after;
        d->AIModChancePostureOff = d->AIModChancePostureDef = d->AIModChancePosturePas = fitness;
        d->MakeSets();
        TBattlePlanDef& out = *d;
        defs.Add(std::move(d));
        return out;
    }

    // Score as the planner reads it: strategic + defensive (the stacks
    // stand defensive). Sets the leader's so that it is `target`.
    static void Score(TSubUnit* leader, int32_t target) {
        leader->DefensiveBonus += target - (leader->Strategic() + leader->Defensive());
    }
};

}  // namespace guitest
