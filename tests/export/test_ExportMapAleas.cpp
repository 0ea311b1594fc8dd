// The map hazards on the map: where their icons stand, the tooltip of the
// region under the mouse and the hazard sounds' chances.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportMapAleas.h"
#include "export/UExportRegionIndics.h"
#include "foundation/ULocalize.h"
#include "game/UMapAleas.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMapAleaDef.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "world/URegion.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

using namespace exporttest;
using namespace TGameSimExport;

namespace {

constexpr int32_t malHere = 3, malThere = 4;

struct MapAleas : SelGroupWorld {
    std::vector<int32_t> played;
    std::vector<int32_t> rolls;

    MapAleas() {
        game().BindSysObjects();
        GameDB().MapAleaDefs = std::make_unique<TMapAleaDefs>();
        game().MapAleas = std::make_unique<TMapAleas>(&game());
        for (int32_t r = 0; r < RegionCount; ++r) {
            RegionDefs().At(r)->X = 100 * r;
            RegionDefs().At(r)->Y = 200;
            game().PlayerFaction->Regions.Fetch(r, true);
            game().Weather->RegionWeathers.Add(0);
        }
        rig.screen("MAINMAP", 51501, 0, 0, {}, {});
        rig.view.Zoom = 60;
        game().VisibleRegions = {malHere, malThere};
        SetMapAleaSoundHooks(
            [this] {
                const int32_t r = rolls.empty() ? 10000 : rolls.front();
                if (!rolls.empty()) rolls.erase(rolls.begin());
                return r;
            },
            [this](int32_t sound) { played.push_back(sound); });
    }
    ~MapAleas() override { SetMapAleaSoundHooks(nullptr, nullptr); }

    TMapAleaDef& hazard(const std::string& icon, const std::string& tip) {
        auto def = std::make_unique<TMapAleaDef>();
        def->UID = GameDB().MapAleaDefs->Count();
        def->Region_Icon = icon;
        def->Region_Tooltip = tip;
        TMapAleaDef& d = *def;
        GameDB().MapAleaDefs->Add(std::move(def));
        game().MapAleas->Add(std::make_unique<TMapAlea>(game().MapAleas.get(), true, -1, d.UID));
        return d;
    }
    // The frame's things as (picture, x), in order.
    std::vector<std::pair<std::string, int32_t>> icons() {
        std::vector<std::pair<std::string, int32_t>> out;
        for (int i = 0; i < rig.things.Count(); ++i)
            out.emplace_back(rig.things.GetThing(i)->GetBitmap(), rig.things.GetThing(i)->X);
        return out;
    }
    void run(int64_t frameNo = 1) {
        newFrame();
        rig.view.FrameCount = frameNo;
        ExportMapAleas(rig.frame);
    }
};

// Icons per visible region, 36 pixels apart in one region; weather bounds
// leave one region out and the next hazard still drawn; the tooltip of
// two hazards under a title; below zoom 40 and in a replay nothing.
TEST_F(MapAleas, IconsStandPerRegionWithinTheirWeatherAndShareOneTooltip) {
    game().Weather->RegionWeathers.Put(malThere, 3);
    TMapAleaDef& storm = hazard("Storm.png", "strAleaStorm");
    storm.MaxWeather = 2;  // not in the stormy region
    hazard("Fever.png", "strAleaFever");
    hazard("nothingbitmap", "strAleaNone");
    hazard("Quiet.png", "NULL");
    run();
    using P = std::pair<std::string, int32_t>;
    EXPECT_EQ(icons(), (std::vector<P>{{"Storm.png", 300},
                                       {"Fever.png", 336},
                                       {"Fever.png", 400},
                                       {"Quiet.png", 372},
                                       {"Quiet.png", 436}}));
    // Only hazards with a tooltip carry the shared UID.
    EXPECT_EQ(rig.things.GetThing(0)->GetUID(), game().MapAleaSlotUID);
    EXPECT_NE(rig.things.GetThing(3)->GetUID(), game().MapAleaSlotUID);

    game().CurRegion = malHere;
    game().MouseOverUID = game().MapAleaSlotUID;
    run();
    EXPECT_TRUE(rig.frameShows(Localize("MapAlea_TooltipTitle")));
    EXPECT_TRUE(rig.frameShows(Localize("strAleaStorm")));
    EXPECT_TRUE(rig.frameShows(Localize("strAleaFever")));
    // One hazard under the mouse: no title.
    game().CurRegion = malThere;
    run();
    EXPECT_FALSE(rig.frameShows(Localize("MapAlea_TooltipTitle")));
    EXPECT_TRUE(rig.frameShows(Localize("strAleaFever")));

    rig.view.Zoom = 39;
    run();
    EXPECT_TRUE(icons().empty());
    rig.view.Zoom = 60;
    Settings().inoReplay = true;
    GameStates().SetReplay(true);
    ASSERT_TRUE(GameStates().IsReplay());
    run();
    EXPECT_TRUE(icons().empty());
}

// Chance 0 never plays; chance 10000 plays the rare sound on a first roll
// up to 1000 and the common one otherwise; never again before the delay.
TEST_F(MapAleas, TheHazardSoundsFollowTheirChancesAndTheDelays) {
    TMapAleaDef& storm = hazard("Storm.png", "strAleaStorm");
    storm.Sound_Over = 7;
    storm.SoundRare_Over = 9;
    game().CurRegion = malHere;
    game().HoverCount = 101;
    storm.SoundProba_Over = 0;
    rolls = {1, 1};
    run(5000);
    EXPECT_TRUE(played.empty());

    storm.SoundProba_Over = 10000;
    rolls = {1000};
    run(10000);
    rolls = {1001, 10000};
    run(10001);  // within the delay between sounds
    run(11600);
    EXPECT_EQ(played, (std::vector<int32_t>{9, 7}));
    // The mouse not long enough over the region: silent.
    game().HoverCount = 100;
    rolls = {1};
    run(20000);
    EXPECT_EQ(played.size(), 2u);
}

// In a frame whose indicators pass put a pillage and a destroyed railway
// (both slot 3, as the hazards) in a region, its hazards stand after them;
// the next region, and a frame without that pass, start at the anchor.
TEST_F(MapAleas, HazardsStandAfterTheRegionsIndicatorsOfTheirSlot) {
    TRegionCmn& here = *game().RegionCmns->Get(malHere);
    here.Forage = 1;
    here.TransportLvl = 131;
    GameStates().ToState(stMilitary);
    hazard("Storm.png", "strAleaStorm");
    hazard("Fever.png", "NULL");
    const auto at = [this](const std::string& picture) {
        std::vector<int32_t> xs;
        for (const auto& [name, x] : icons())
            if (name == picture) xs.push_back(x);
        return xs;
    };
    run(7);
    const std::vector<int32_t> alone = at("Storm.png");
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_EQ(at("Fever.png"), (std::vector<int32_t>{alone[0] + 36, alone[1] + 36}));

    newFrame();
    rig.view.FrameCount = 8;
    ExportRegionIndicators(rig.frame);
    ASSERT_EQ(at("map_pillage.png").size(), 1u);
    ASSERT_EQ(at("map_destrail.png").size(), 1u);
    ExportMapAleas(rig.frame);
    EXPECT_EQ(at("Storm.png"), (std::vector<int32_t>{alone[0] + 72, alone[1]}));
    EXPECT_EQ(at("Fever.png"), (std::vector<int32_t>{alone[0] + 108, alone[1] + 36}));
    // The hazards alone again: the last pass belongs to another frame.
    run(9);
    EXPECT_EQ(at("Storm.png"), alone);
}

}  // namespace
