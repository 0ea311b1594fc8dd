// A small world for the market and trade-area tests: six regions, four
// areas, the demo merchandises, two factions and a world market read from
// a "TradeAreas.ini" written by the test.
#pragma once

#include <gtest/gtest.h>

#include "factionmods/UEconomy.h"
#include "gamedb/UMerchandise.h"
#include "support/TestSupport.h"
#include "world/RegionWorldState.h"
#include "world/UArea.h"

namespace markettest {

// Regions 0..5; area 0 holds 0 and 1, area 1 holds 2 and 3, area 2 holds
// 5, area 3 holds 4; regions 1 and 2 are linked, so areas 0 and 1 border
// each other.
class MarketTest : public ::testing::Test {
protected:
    MarketTest() {
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(regiontest::module("GameData/Merchandises"));
        ResetAreas();
        addArea("Heartlands", {0, 1});
        addArea("Northern Marches", {2, 3});
        addArea("Far Isles", {5});
        addArea("Open Sea", {4});
        RegionDefs().At(1)->Links.AddLink(2);
        RegionDefs().At(2)->Links.AddLink(1);
        Settings().rulEconomyMode = 2;
        Settings().rulCommerceMode = 2;
        ors = world.addFaction("ORS");
        ves = world.addFaction("VES");
        log.clear();
    }
    ~MarketTest() override {
        world.game->EcoModule.reset();
        ResetAreas();
        GameDB().Merchandises.reset();
    }
    void addArea(const std::string& name, std::initializer_list<int32_t> regions) {
        auto a = std::make_unique<TArea>();
        a->UID = Areas().Count();
        a->Name = name;
        a->Hierarchy = 0;
        for (int32_t r : regions) a->Add(r);
        Areas().Add(std::move(a));
    }
    // The game's market, read from the text.
    TEcoModule& load(const std::string& text) {
        tmp.write("GameData/TradeAreas.ini", text);
        world.game->EcoModule = std::make_unique<TEcoModule>(world.game, tmp / "GameData");
        return *world.game->EcoModule;
    }
    static std::unique_ptr<TEcoResourceInfos> entry(int32_t merc, int32_t amount,
                                                    int32_t area = 0) {
        auto e = std::make_unique<TEcoResourceInfos>();
        e->Merchandise = merc;
        e->Amount = amount;
        e->AreaUID = area;
        return e;
    }
    static void rollAlways(int32_t value) {
        RandomState().PreRolledDice.assign(100, value);
        RandomState().PreRolledIndex = 0;
    }
    TMerchandise& merc(int32_t m) { return *GameDB().Merchandises->At(m); }

    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    regiontest::RegionWorldState world;
    TFaction* ors = nullptr;
    TFaction* ves = nullptr;
};

}  // namespace markettest
