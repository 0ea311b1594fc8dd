// A small world for the region tests and the region-block fuzz target: a
// few regions, the demo structure and terrain definitions, a game object
// with its factions and region table, and helpers that raise groups and
// structures. Every process-wide list it fills is freed again with it.
#pragma once

#include <memory>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "support/TestPaths.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace regiontest {

// The demo structure definitions, by UID.
enum Struc : int32_t {
    Harbour = 0,
    Stockade = 1,  // a fort
    City = 2,      // victory points 5 when built and when lost
    Depot = 3,
    GrainFields = 4,  // may stand twice
    TradingPost = 8,  // colonial; costs 5 penetration when lost
};

inline std::string module(const std::string& rel) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/" + rel;
}

class RegionWorldState {
public:
    static constexpr int32_t RegionCount = 6;

    // With keepDefinitions the structure and terrain definitions that are
    // loaded already stay (a fuzz target loads them once).
    explicit RegionWorldState(bool keepDefinitions = false) : keep_(keepDefinitions) {
        resetAll();
        if (!keep_ || StrucDefs().Count() == 0) {
            TFileParser::MakeAliases(module("Aliases"));
            CreateStrucDefs(module("GameData/Structures"));
            CreateTerrainDefs(module("GameData/Terrains"));
        }
        const char* names[RegionCount] = {"Ashmere", "Tarsk Ford", "Saltreach",
                                          "Ombrel",  "Kettle",     "Greywater"};
        for (int32_t r = 0; r < RegionCount; ++r) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = r;
            def->Name = names[r];
            RegionDefs().Add(std::move(def));
        }
        game = &CreateGameSim();
        game->Factions = std::make_unique<TFactions>(game);
        game->RegionCmns = std::make_unique<TRegionCmns>(game);
        game->Factions->RegionCmns = game->RegionCmns.get();
    }
    ~RegionWorldState() { resetAll(); }
    RegionWorldState(const RegionWorldState&) = delete;
    RegionWorldState& operator=(const RegionWorldState&) = delete;
    void resetAll() {
        plat::GlobalSlot<TGameSim>().reset();
        plat::GlobalSlot<TSettings>().reset();
        GameDB().FactionDefs.reset();
        ResetRegionDefs();
        plat::GlobalSlot<TUIDCounters>().reset();
        plat::GlobalSlot<TRandomState>().reset();
        if (keep_) return;
        FreeFileParser();
        GameDB().StrucDefs.reset();
        GameDB().TerrainDefs.reset();
    }

    TRegionCmns& table() { return *game->RegionCmns; }
    TRegionCmn& common(int32_t r) { return *table().Get(r); }

    // A faction of a new definition; its UID is its place in the list plus
    // one. A minor faction keeps records only where it has a stake.
    TFaction* addFaction(const std::string& tag, bool major = true) {
        auto def = std::make_unique<TFactionDef>();
        def->UID = FactionDefs().Count();
        def->FactionTag = tag;
        def->Name = tag;
        def->IsMajor = major;
        def->Kind = major ? 0 : 1;
        const int32_t defUID = def->UID;
        FactionDefs().Add(std::move(def));
        auto f = TFaction::Create(game->Factions.get(), defUID);
        f->SetUID(game->Factions->Count() + 1);
        if (!major) f->SetKind(1);
        return game->Factions->Add(std::move(f));
    }
    TGroup* addGroup(TFaction* f, int32_t region) {
        const int32_t uid = nextGroupUID_++;
        return f->CreateGroup(region, uid, "Group " + std::to_string(uid));
    }
    // A finished structure of the definition, level 1, added to the
    // faction's record of the region.
    TStructure* addStructure(TFaction* f, int32_t region, int32_t defUID, int32_t level = 1) {
        TRegion* r = f->Regions.Fetch(region, true);
        TStructureStruc rec = InitStructureStruc(defUID, f->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&r->Structures, rec);
        TStructure* raw = s.get();
        if (!r->AddStructure(s)) return nullptr;
        return raw;
    }

    static plat::TStringList lines(const std::string& text) {
        plat::TStringList l;
        l.SetText(text);
        return l;
    }

    TGameSim* game = nullptr;

private:
    bool keep_ = false;
    int32_t nextGroupUID_ = 500;
};

}  // namespace regiontest
