// Structures on the map in looks 0 and 1, their badges and plates, and the
// structure tooltip, asserted on the frame's display list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/NamedPictures.h"
#include "export/ScreenWorld.h"
#include "export/UExportStructures.h"
#include "factions/UFaction.h"
#include "forces/ForcesWorld.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UViewService.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UStrucDef.h"
#include "host/UHostConsole.h"
#include "shell/UGameStates.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

using namespace forcestest;
using namespace TGameSimExport;

namespace {

// Definition UIDs of the demo's structures, and the two the looks treat
// apart (the village and the native town), made cities for these tests.
constexpr int32_t Harbour = 0, Stockade = 1, City = 2, Depot = 3, Native = 4, Village = 3;
constexpr int32_t Here = 3, Foreign = 5;
constexpr int32_t MapUID = 50001;

int32_t structuresTestZoom = 100;
int32_t structuresViewCalls = 0;

class ExportStructures : public ForcesWorld {
protected:
    ExportStructures() {
        CreateStrucDefs(demo("GameData/Structures"));
        CreateTerrainDefs(demo("GameData/Terrains"));
        // The native town is a city of definition 4.
        TStrucDef* native = StrucDefs().Get(Native);
        native->Kind = skCity;
        native->IsCity = true;
        native->IsAgricultural = false;
        native->InCityScape = true;
        player = faction(Keshan);
        game().PlayerFaction = player;
        for (int32_t r = 0; r < RegionCount; ++r) {
            RegionDefs().At(r)->X = 100 * r;
            RegionDefs().At(r)->Y = 300;
            RegionDefs().At(r)->TerrainType = 5;  // farmland
            for (int32_t f = 0; f < game().Factions->Count(); ++f)
                faction(f)->Regions.Fetch(r, true);
        }
        player->OwnedRegions.Add(Here);
        GameStates().ToState(stMilitary);
        rig.screen("MAINMAP", MapUID, 0, 0, {},
                   std::vector<std::pair<int32_t, int32_t>>(47, {5, 7}));
        rig.view.Zoom = 100;
        game().VisibleRegions = {Here, Foreign};
        game().CityScapeWidth = game().CityScapeHeight = 60;
        structuresTestZoom = 100;
        ViewService().ViewRecord = [](int32_t& zoom, int32_t& width) {
            zoom = structuresTestZoom;
            width = 1024;
            return true;
        };
        log.clear();
    }
    ~ExportStructures() override { ViewService().ViewRecord = nullptr; }

    TStructure* structure(int32_t region, int32_t def, TFaction* owner, int32_t level = 1,
                          const std::string& name = "") {
        TRegion& r = *owner->Regions.Fetch(region, true);
        auto s = TStructure::Create(&r.Structures, InitStructureStruc(def, owner->GetUID()));
        TStructure* raw = s.get();
        raw->Level = level;
        if (!name.empty()) raw->Name = name;
        r.AddStructure(s);
        return raw;
    }
    TGroup* garrison(int32_t factionUID, int32_t region, int32_t units) {
        TGroup* g = group(factionUID, region, "Garrison");
        for (int32_t i = 0; i < units; ++i) unitOf(g, {LineInfantry});
        g->InStructure = 1;
        return g;
    }
    void frame(int32_t style) {
        Settings().inoStructureExportStyle = style;
        rig.things.Clear();
        ExportStructuresStep(rig.frame);
    }
    // Every picture the frame shows: elements' pictures and their layers.
    std::vector<std::string> pictures() const { return exporttest::FramePictures(rig.things); }
    bool shows(const std::string& picture) const {
        const auto p = pictures();
        return std::find(p.begin(), p.end(), picture) != p.end();
    }
    bool showsPrefix(const std::string& prefix) const {
        for (const std::string& p : pictures())
            if (p.rfind(prefix, 0) == 0) return true;
        return false;
    }

    // The first slave (layer, text) of the frame with the picture name, and
    // the first element showing the picture.
    const TSlaveThing* layer(const std::string& picture) const {
        for (int i = 0; i < rig.things.Count(); ++i) {
            const TThing& t = *rig.things.GetThing(i);
            for (int j = 0; j < t.Slaves.Count(); ++j)
                if (t.Slaves.Get(j)->Name == picture) return t.Slaves.Get(j);
        }
        return nullptr;
    }
    const TThing* element(const std::string& picture) const {
        for (int i = 0; i < rig.things.Count(); ++i)
            if (rig.things.GetThing(i)->GetBitmap() == picture) return rig.things.GetThing(i);
        return nullptr;
    }
    TFactionDef* keshanDef() const {
        return FactionDefs().GetFactionByUID(player->GetDefUID(), false);
    }
    // The region's weather, for every region of the map.
    void weather(int32_t region, int32_t code) {
        TWeather& w = *game().Weather;
        while (w.Count() < RegionCount) w.RegionWeathers.Add(0);
        w.RegionWeathers.Put(region, code);
    }

    TFaction* player = nullptr;
    exporttest::NamedPictures named;
    exporttest::ScreenRig rig{game()};
};

// Looks other than 0 to 3 draw nothing; look 1 starts at zoom 30, look 0
// at any zoom; a region the player never explored shows nothing in either.
TEST_F(ExportStructures, LooksZoomsAndExploration) {
    structure(Here, City, player, 3, "Kesh Ordu");
    struct Case {
        int32_t style, zoom;
        bool drawn;
    };
    const Case cases[] = {{4, 100, false}, {-1, 100, false}, {1, 29, false}, {1, 30, true},
                          {0, 29, true},   {0, 100, true},   {2, 29, false}, {2, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " zoom " << c.zoom);
        rig.view.Zoom = c.zoom;
        frame(c.style);
        EXPECT_EQ(rig.things.Count() > 0, c.drawn);
    }
    Settings().rulExploration = true;
    for (int32_t style : {0, 1, 2}) {
        frame(style);
        EXPECT_EQ(rig.things.Count(), 0) << style;
    }
}

// Look 0's settlement picture from the record's fort, city and depot.
TEST_F(ExportStructures, SettlementPictureNames) {
    TLocStrings& l = LocStrings();
    using L = TLocStrings;
    for (const auto k : {L::strgx_Fort, L::strgx_Fort2, L::strgx_Fortress, L::strgx_City,
                         L::strgx_Depot, L::strgx_Native})
        l[k] = "gx" + std::to_string(static_cast<int>(k));
    StrucDefs().Get(Stockade)->Bitmap = " ";
    struct Case {
        const char* what;
        int32_t fort, city, depot;  // levels, 0 none
        std::string expected;
    };
    const Case cases[] = {
        {"fort 1", 1, 0, 0, l[L::strgx_Fort] + ".png"},
        {"fort 2 and depot", 2, 0, 1, l[L::strgx_Fort2] + l[L::strgx_Depot] + ".png"},
        {"fortress", 3, 0, 0, l[L::strgx_Fortress] + l[L::strgx_City] + ".png"},
        {"city", 0, 2, 0, l[L::strgx_City] + ".png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRegion& r = *player->Regions.Fetch(Here, true);
        r.Structures.Clear();
        if (c.fort) structure(Here, Stockade, player, c.fort);
        if (c.city) structure(Here, City, player, c.city);
        if (c.depot) structure(Here, Depot, player, c.depot);
        EXPECT_EQ(CityScapePictureName(r), c.expected);
    }
    // A fort's own picture wins over the localised names.
    StrucDefs().Get(Stockade)->Bitmap = "Palisade.png";
    structure(Here, Stockade, player, 1);
    EXPECT_EQ(CityScapePictureName(*player->Regions.Find(Here)),
              std::string("Palisade.png") + l[L::strgx_City]);
}

// The native town: no region flag in look 0, the teepee town in look 1.
TEST_F(ExportStructures, NativeTownHasNoFlagAndTeepees) {
    structure(Here, Native, player, 2, "Tall Grass");
    frame(0);
    EXPECT_FALSE(showsPrefix("RegionFlag_"));
    EXPECT_TRUE(shows(LocStrings()[TLocStrings::strgx_Native]));
    frame(1);
    EXPECT_TRUE(shows("City.png"));
    EXPECT_TRUE(shows("CS_Teepees.png"));
}

// Look 1: a region with only a harbour is an anchorage without a flag; a
// town's layers follow its stocks and levels.
TEST_F(ExportStructures, LookOneComposesTheSettlement) {
    structure(Here, Harbour, player, 2, "Reed Quay");
    frame(1);
    EXPECT_TRUE(shows("Anchorage.png"));
    EXPECT_FALSE(showsPrefix("CS_Flag_unit"));

    structure(Foreign, City, faction(Orvali), 9, "Orva");
    structure(Foreign, Depot, faction(Orvali), 1, "Orva Stores");
    TRegionCmn* rc = game().RegionCmns->Get(Foreign);
    rc->SupplyStock = 25;
    rc->WSUProd = 11;
    rc->ConsProd = 1;
    frame(1);
    for (const char* p : {"City.png", "CS_accessories.png", "CS_Factory1.png", "CS_City7.png",
                          "CS_Depot2.png", "CS_Conscript1.png", "CS_chariot.png"})
        EXPECT_TRUE(shows(p)) << p;
}

// Look 1's forts: a fort without a city is the prewar fort with its supply
// layer; a town's fort and trenches take their artillery forms once the
// longest range inside reaches "bmbRange".
TEST_F(ExportStructures, LookOneForts) {
    structure(Here, Stockade, player, 2, "Hill Fort");
    game().RegionCmns->Get(Here)->SupplyStock = 40;
    frame(1);
    EXPECT_TRUE(shows("PrewarFort_Base.png"));
    EXPECT_TRUE(shows("PrewarFort_supply2.png"));
    EXPECT_FALSE(shows("CS_Fort2.png"));

    structure(Here, City, player, 1, "Kesh");
    TGroup* g = garrison(Keshan, Here, 1);
    g->Trench = 3;
    struct Case {
        int32_t range;
        const char *trench, *fort;
    };
    for (const Case& c : {Case{999, "CS_Trench2.png", "CS_Fort2.png"},
                          Case{0, "CS_TrenchArty2.png", "CS_FortArty2.png"}}) {
        SCOPED_TRACE(c.range);
        Settings().bmbRange = c.range;
        frame(1);
        EXPECT_TRUE(shows(c.trench));
        EXPECT_TRUE(shows(c.fort));
        EXPECT_TRUE(shows("CS_supply.png")) << "no depot: the stock shows";
    }
}

// Look 1's badges: at most ten flags, a bullet per three units between one
// and eight.
TEST_F(ExportStructures, LookOneBadgesCountStacksAndUnits) {
    structure(Here, City, player, 2, "Kesh Ordu");
    struct Case {
        int32_t groups, unitsEach;
        const char *flag, *bullets;
    };
    const Case cases[] = {{1, 2, "CS_Flag_unit1.png", "CityBullets_Green_1.png"},
                          {2, 15, "CS_Flag_unit2.png", "CityBullets_Green_8.png"},
                          {11, 1, "CS_Flag_unit10.png", "CityBullets_Green_3.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        std::vector<TGroup*> made;
        for (int32_t i = 0; i < c.groups; ++i) made.push_back(garrison(Keshan, Here, c.unitsEach));
        frame(1);
        EXPECT_TRUE(shows(c.flag));
        EXPECT_TRUE(shows(c.bullets));
        for (TGroup* g : made) player->KillGroup(g, false);
    }
}

// Look 0's badges: from zoom 50, their number from 60; a foreign garrison
// the player does not detect shows no badge; a structure naming no faction
// skips its own region only.
TEST_F(ExportStructures, LookZeroBadgesAndFaults) {
    structure(Here, City, player, 2, "Kesh Ordu");
    garrison(Keshan, Here, 2);
    struct Case {
        int32_t zoom;
        bool badge, number;
    };
    for (const Case& c : {Case{49, false, false}, Case{50, true, false}, Case{60, true, true}}) {
        SCOPED_TRACE(c.zoom);
        rig.view.Zoom = c.zoom;
        frame(0);
        EXPECT_EQ(shows("GrpInd_ArmyNumber.png"), c.badge);
        EXPECT_EQ(rig.frameShows("1"), c.number);
    }
    TStructure* foreignCity = structure(Foreign, City, faction(Orvali), 2, "Orva");
    garrison(Orvali, Foreign, 1);
    game().VisibleRegions = {Foreign};
    frame(0);
    EXPECT_TRUE(rig.things.Count() > 0);
    EXPECT_FALSE(shows("GrpInd_ArmyNumber.png"));

    foreignCity->FactionUID = 999;
    game().VisibleRegions = {Foreign, Here};
    frame(0);
    EXPECT_TRUE(shows("GrpInd_ArmyNumber.png")) << "the next region is still drawn";
    EXPECT_TRUE(log.problems().empty());
}

// Look 0's harbour: turned by the region's harbour direction, white while
// no stack of the player is selected there, and its tooltip shown while
// hovered; no harbour in a lever whose indicators have no harbour slot.
TEST_F(ExportStructures, LookZeroHarbour) {
    TStructure* quay = structure(Here, Harbour, player, 2, "Reed Quay");
    RegionDefs().At(Here)->SprFacing = 3;
    game().MouseOverUID = quay->UID;
    frame(0);
    // The harbour first; the settlement of a harbour-only region follows.
    const auto withUID = [&] {
        std::vector<const TThing*> out;
        for (int i = 0; i < rig.things.Count(); ++i)
            if (rig.things.GetThing(i)->GetUID() == quay->UID)
                out.push_back(rig.things.GetThing(i));
        return out;
    };
    ASSERT_EQ(withUID().size(), 2u);
    const TThing* harbour = withUID()[0];
    EXPECT_EQ(harbour->Heading, 135);
    EXPECT_EQ(harbour->Color, ThingOpaqueWhite);
    EXPECT_EQ(static_cast<const TGameElt*>(harbour)->ElementType, "{Structure}");
    EXPECT_TRUE(rig.frameShows("Reed Quay")) << "the tooltip box";
    Settings().riHarbor = -1;
    frame(0);
    ASSERT_EQ(withUID().size(), 1u);
    EXPECT_EQ(withUID()[0]->Heading, 225);
}

// Fleets in port: look 0 badges the harbour (its number, its blue pulse,
// no bullets), look 1 the anchorage of a harbour-only region (flag by the
// fleets, blue bullets by their ships); both answer the mouse as the
// harbour. A foreign fleet the player does not detect gets no badge.
TEST_F(ExportStructures, FleetBadgesOnTheHarbour) {
    constexpr int32_t raft = 8, flotilla = 2;  // a Keshan ship and its unit type
    TStructure* quay = structure(Here, Harbour, player, 2, "Reed Quay");
    const auto fleet = [&](int32_t factionUID, int32_t region, int32_t ships) {
        TGroup* g = group(factionUID, region, "Raft Flotilla");
        for (int32_t i = 0; i < ships; ++i) unitOf(g, {raft}, flotilla);
        return g;
    };
    ASSERT_TRUE(fleet(Keshan, Here, 4)->IsInPort());
    rig.view.Zoom = 60;
    rig.view.FrameCount = 5;
    frame(0);
    const TThing* harbour = nullptr;
    for (int i = 0; i < rig.things.Count() && !harbour; ++i)
        if (rig.things.GetThing(i)->GetUID() == quay->UID) harbour = rig.things.GetThing(i);
    ASSERT_NE(harbour, nullptr);
    const auto slaveNamed = [](const TThing& t, const std::string& name) -> const TSlaveThing* {
        for (int j = 0; j < t.Slaves.Count(); ++j)
            if (t.Slaves.Get(j)->Name == name) return t.Slaves.Get(j);
        return nullptr;
    };
    const TSlaveThing* badge = slaveNamed(*harbour, "GrpInd_FleetNumber.png");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->X, -22);
    EXPECT_EQ(badge->Y, 28);
    EXPECT_EQ(badge->UID, quay->UID);
    const TSlaveThing* glow = slaveNamed(*harbour, Settings().gxGrpPulseIndic);
    ASSERT_NE(glow, nullptr);
    const auto alpha = static_cast<uint8_t>(125 * PulsePercent(5, 25) / 100);
    EXPECT_EQ(glow->Color, MakeColor(0, 0, 255, alpha));
    EXPECT_TRUE(rig.frameShows("1"));
    EXPECT_FALSE(showsPrefix("CityBullets_"));

    // Look 1: three fleets of four ships each.
    fleet(Keshan, Here, 4);
    fleet(Keshan, Here, 4);
    frame(1);
    EXPECT_TRUE(shows("Anchorage.png"));
    EXPECT_TRUE(shows("CS_Flag_fleet3.png"));
    EXPECT_TRUE(shows("CityBullets_Blue_4.png"));
    EXPECT_FALSE(showsPrefix("CS_Flag_unit"));

    structure(Foreign, Harbour, faction(Orvali), 2, "Orva Quay");
    ASSERT_TRUE(fleet(Orvali, Foreign, 2)->IsInPort());
    game().VisibleRegions = {Foreign};
    for (const int32_t style : {0, 1}) {
        SCOPED_TRACE(style);
        frame(style);
        EXPECT_TRUE(rig.things.Count() > 0);
        EXPECT_FALSE(shows("GrpInd_FleetNumber.png"));
        EXPECT_FALSE(showsPrefix("CS_Flag_fleet"));
    }
}

// The plate: its picture by the name's width scaled to zoom 100, the stars
// by capital, held and objective, bright texts for a held objective.
TEST_F(ExportStructures, PlatesAndStars) {
    // Six pixels a letter without a font table.
    TStructure* c = structure(Here, City, player, 2, "Kesh Ordu");
    struct Width {
        const char* name;
        int32_t zoom;
        const char* plate;
    };
    const Width widths[] = {{"abcde", 100, "Plate_40.png"},   // 30
                            {"abcdef", 100, "Plate_60.png"},  // 36
                            {"abc", 50, "Plate_60.png"},      // 18 counts 36
                            {"abcdefghijklmnopqrstuvwxyz", 100, "Plate_180.png"}};
    for (const Width& w : widths) {
        SCOPED_TRACE(w.name);
        c->Name = w.name;
        rig.view.Zoom = w.zoom;
        structuresTestZoom = w.zoom;
        frame(1);
        EXPECT_TRUE(shows(w.plate));
    }
    c->Name = "Kesh Ordu";
    rig.view.Zoom = structuresTestZoom = 100;
    frame(1);
    EXPECT_FALSE(showsPrefix("Star"));
    player->Capitals.Add(Here, 1);
    frame(1);
    EXPECT_TRUE(showsPrefix("Star7_"));
    // Filter 1 in the military lever hides the plate.
    game().MapFilter = 1;
    frame(1);
    EXPECT_FALSE(showsPrefix("Plate_"));
}

// A region's name on the map: the city's own name unless it is the
// definition's; the width is measured again when the name or font changes.
TEST_F(ExportStructures, DisplayNameFollowsItsInputs) {
    TRegion& r = *player->Regions.Fetch(Here, true);
    std::string name;
    int32_t width = -1;
    r.GetDisplayName(name, width, "0");
    EXPECT_EQ(name, "");
    EXPECT_EQ(width, 0);
    TStructure* fort = structure(Here, Stockade, player, 1, "Stockade");
    r.GetDisplayName(name, width, "0");
    EXPECT_EQ(name, "") << "the definition's own name is no label";
    fort->Name = "Hill Fort";
    r.GetDisplayName(name, width, "0");
    EXPECT_EQ(name, "Hill Fort");
    EXPECT_EQ(width, 54);
    structure(Here, City, player, 1, "Kesh");
    r.GetDisplayName(name, width, "0");
    EXPECT_EQ(name, "Kesh") << "the city comes first";
    EXPECT_EQ(width, 24);
    Settings().TextLengthCoeff = 200;
    r.GetDisplayName(name, width, "1");
    EXPECT_EQ(width, 48) << "a new font is measured";
    EXPECT_EQ(game().RegionCmns->CountCityScapeStrucs(Here), 2);
}

// The kept picture names follow each value they are built from, written
// straight into the model, and are not built again while none changes.
TEST_F(ExportStructures, KeptNamesFollowTheirInputs) {
    TStructure* city = structure(Here, City, player, 2, "Kesh Ordu");
    TRegionCmn* rc = game().RegionCmns->Get(Here);
    TRegion& record = *player->Regions.Find(Here);
    frame(1);
    const int64_t built = StructureNamesBuilt();
    frame(1);
    EXPECT_EQ(StructureNamesBuilt(), built) << "built again without a change";
    EXPECT_TRUE(shows("CS_City2.png"));
    struct Case {
        const char* what;
        std::function<void()> write;
        int32_t style;
        const char *gone, *seen;
    };
    const Case cases[] = {
        {"the city's level", [&] { city->Level = 5; }, 1, "CS_City2.png", "CS_City5.png"},
        {"a depot", [&] { structure(Here, Depot, player, 1); }, 1, "CS_supply.png",
         "CS_Depot1.png"},
        {"the supply stock", [&] { rc->SupplyStock = 45; }, 1, "CS_Depot1.png", "CS_Depot3.png"},
        {"the works", [&] { rc->WSUProd = 3; }, 1, "CS_Factory1.png", "CS_Factory2.png"},
        {"the conscripts", [&] { rc->ConsProd = 2; }, 1, "", "CS_Conscript1.png"},
        {"the entrenchment", [&] { garrison(Keshan, Here, 1)->Trench = 4; }, 1, "",
         "CS_Trench3.png"},
        {"a harbour", [&] { structure(Here, Harbour, player, 6); }, 1, "CS_chariot.png",
         "CS_Harbor2.png"},
        {"the look", [] {}, 0, "CS_Harbor2.png", "RegionFlag_KSH"},
        {"the faction shown", [&] { record.DisplayFaction = faction(Orvali)->GetDefUID(); }, 0,
         "RegionFlag_KSH", "RegionFlag_ORV"},
        {"the fort", [&] { structure(Here, Stockade, player, 2); }, 0, "",
         "Structures\\Stockade.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        frame(c.style);
        if (*c.gone) {
            EXPECT_FALSE(showsPrefix(c.gone));
        }
        EXPECT_TRUE(showsPrefix(c.seen));
    }
}

// The hovered structure's lines are kept while the mouse rests on it, and
// built again when the hover key changes or the mouse comes back to it.
TEST_F(ExportStructures, TooltipKeptWhileTheMouseRests) {
    TStructure* city = structure(Here, City, player, 2, "Kesh Ordu");
    TRegion& r = *player->Regions.Find(Here);
    game().MouseOverUID = city->UID;
    const auto hover = [&](int32_t frameCount) {
        rig.things.Clear();
        rig.view.FrameCount = frameCount;
        EXPECT_TRUE(ExportStructureTooltip(rig.frame, *player, false, city, r));
    };
    hover(10);
    EXPECT_TRUE(rig.frameShows("Kesh Ordu"));
    city->Name = "Kesh Nova";
    hover(11);
    EXPECT_TRUE(rig.frameShows("Kesh Ordu")) << "built again while nothing the key holds changed";
    Settings().rulSupply = 1;
    hover(12);
    EXPECT_TRUE(rig.frameShows("Kesh Nova")) << "a setting the lines read changed";
    city->Name = "Kesh Tertia";
    // Frame 13 showed something else: the mouse was away.
    hover(14);
    EXPECT_TRUE(rig.frameShows("Kesh Tertia"));
}

// The tooltip: only for the structure under the mouse; number marks by the
// interface; a harbour being built; a garrison as far as the player sees it.
TEST_F(ExportStructures, TooltipLines) {
    LocStrings()[TLocStrings::strDay] = "day";
    LocStrings()[TLocStrings::strRemain] = "left";
    TStructure* city = structure(Here, City, player, 2, "Kesh Ordu");
    TStructure* quay = structure(Here, Harbour, player, 1, "Harbour");
    TRegion& r = *player->Regions.Fetch(Here, true);
    game().MouseOverUID = quay->UID;
    EXPECT_FALSE(ExportStructureTooltip(rig.frame, *player, false, city, r));
    EXPECT_FALSE(ExportStructureTooltip(rig.frame, *player, false, nullptr, r));
    EXPECT_TRUE(ExportStructureTooltip(rig.frame, *player, false, quay, r));

    const auto joined = [&](TStructure* s) {
        std::string all;
        for (const std::string& l : StructureTooltipLines(rig.frame, *player, false, *s, r))
            all += l + "\n";
        return all;
    };
    Settings().inoUseNewWindowsCW = false;
    std::string text = joined(quay);
    EXPECT_NE(text.find("StrSizeStruc @1"), std::string::npos) << text;
    EXPECT_EQ(text.find(", Harbour"), std::string::npos) << "its own name is its definition's";
    quay->DaysLeft = 1;
    text = joined(quay);
    EXPECT_NE(text.find("Harbour @1 day left"), std::string::npos) << text;
    EXPECT_EQ(joined(city).find("@color="), std::string::npos);
    Settings().inoUseNewWindowsCW = true;
    text = joined(city);
    EXPECT_NE(text.find(ToolTipNumberColorTag() + "2" + ToolTipColorTag()), std::string::npos)
        << text;
    EXPECT_NE(text.find(ColorTag(player->GetTooltipColor()) + "Kesh Ordu"), std::string::npos);

    Settings().inoUseNewWindowsCW = false;
    Settings().rulEconomyMode = 2;
    EXPECT_EQ(StructureTooltipLines(rig.frame, *player, false, *city, r)[0].rfind(r.Name + ", ", 0),
              0u);
    TGroup* foreign = garrison(Orvali, Here, 2);
    Settings().FoWActivated = false;
    text = joined(city);
    EXPECT_NE(text.find("Garrison (@2 strUnits)"), std::string::npos) << text;
    Settings().FoWActivated = true;
    text = joined(city);
    EXPECT_EQ(text.find("Garrison"), std::string::npos) << "not seen at level 0";
    (void)foreign;
}

// ---------------------------------------------------------------------------
// Look 2: the modular settlement

// The template by the city's size class, the fort's level and the region's
// city style, each capped by its option (the style also by the table's
// twelve templates).
TEST_F(ExportStructures, ModularTemplateByStyleSizeAndFort) {
    struct Case {
        int32_t city, fort, style, maxStyle;  // levels, 0 none
        const char* expected;
    };
    const Case cases[] = {
        {6, 0, 0, 4, "City1_EuC_Lev0.png"},   {7, 0, 0, 4, "City2_EuC_Lev0.png"},
        {13, 0, 0, 4, "City2_EuC_Lev0.png"},  {14, 0, 0, 4, "City3_EuC_Lev0.png"},
        {100, 0, 0, 4, "City4_EuC_Lev0.png"}, {8, 1, 0, 4, "City2_EuC_Lev1.png"},
        {1, 5, 0, 4, "City1_EuC_Lev3.png"},   {0, 2, 1, 4, "City0_EuS_Lev2.png"},
        {1, 0, 7, 4, "City1_Rus_Lev0.png"},   {1, 0, 14, 20, "City1_Ame_Lev0.png"},
        {1, 0, -3, 4, "City1_EuC_Lev0.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        player->Regions.Fetch(Here, true)->Structures.Clear();
        if (c.city) structure(Here, City, player, c.city, "Kesh Ordu");
        if (c.fort) structure(Here, Stockade, player, c.fort, "Hill Fort");
        game().RegionCmns->Get(Here)->CityStyle = c.style;
        Settings().inoCSE_MaxCSStyle = c.maxStyle;
        frame(2);
        EXPECT_NE(element(c.expected), nullptr);
    }
}

// Pictures drawn whole: a depot alone (one or two markers), and a city
// marked "*NoModularDisplay*"; a harsh region takes the "Harsh_" forms,
// harbour included; the depot's layers by the supply threshold.
TEST_F(ExportStructures, ModularWholePicturesHarshFormsAndDepotLayers) {
    game().RegionCmns->Get(Here)->CityStyle = 3;
    TStrucDef* depot = StrucDefs().Get(Depot);
    TStructure* stores = structure(Here, Depot, player, 2, "Kesh Stores");
    // Definitions are fixed while a game runs: each case has its own level
    // so that the kept names are built again.
    struct Whole {
        const char* bitmap;
        int32_t level;
        const char* expected;
    };
    for (const Whole& w : {Whole{"Depot\xA4.png", 2, "Depot2.png"},
                           Whole{"Depot\xA4_\xA4.png", 4, "Depot3_4.png"}}) {
        depot->Bitmap = w.bitmap;
        stores->Level = w.level;
        frame(2);
        EXPECT_NE(element(w.expected), nullptr) << w.expected;
        EXPECT_FALSE(showsPrefix("City")) << "a depot alone takes no template";
    }
    StrucDefs().Get(City)->Attributes = "*NoModularDisplay*";
    StrucDefs().Get(City)->Bitmap = "Yurt\xA4.png";
    structure(Here, City, player, 4, "Kesh Ordu");
    StrucDefs().Get(Harbour)->Bitmap = "Quay\xA4.png";
    RegionDefs().At(Here)->SprFacing = 5;
    structure(Here, Harbour, player, 1, "Reed Quay");
    frame(2);
    EXPECT_NE(element("Yurt3.png"), nullptr);
    EXPECT_NE(element("Quay5.png"), nullptr);
    EXPECT_EQ(layer(Settings().inoCSE_ModDepotLow), nullptr) << "no layers on a whole picture";

    StrucDefs().Get(City)->Attributes.clear();
    Settings().inoCSE_HaveHarshStyleCS = true;
    weather(Here, 2);
    frame(2);
    EXPECT_NE(element("Harsh_City1_Scan_Lev0.png"), nullptr);
    EXPECT_NE(element("Harsh_Quay5.png"), nullptr);
    // The prefix goes on the file name, not on a folder the picture names.
    StrucDefs().Get(Harbour)->Bitmap = "Structures\\Quay\xA4.png";
    RegionDefs().At(Here)->SprFacing = 6;
    frame(2);
    EXPECT_NE(element("Structures\\Harsh_Quay6.png"), nullptr);
    struct Case {
        int32_t supply;
        bool both, low, norm;
    };
    for (const Case& c :
         {Case{50, false, true, false}, Case{51, false, false, true}, Case{51, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.supply << " both " << c.both);
        game().RegionCmns->Get(Here)->SupplyStock = c.supply;
        Settings().inoCSE_ModDepotBoth = c.both;
        frame(2);
        const TSlaveThing* low = layer(Settings().inoCSE_ModDepotLow);
        EXPECT_EQ(low != nullptr, c.low);
        EXPECT_EQ(layer(Settings().inoCSE_ModDepotNorm) != nullptr, c.norm);
        if (low) {
            EXPECT_EQ(low->UID, stores->UID) << "a click on the layer picks the depot";
        }
    }
}

// The plate: its text offset by zoom, its font by "inoCSE_NameZoomLevelVSmall",
// its symbol by capital, held objective or mark; the level shows while the
// faction's flag names no level.
TEST_F(ExportStructures, ModularPlateOffsetsAndSymbol) {
    structure(Here, City, player, 3, "Kesh Ordu");
    game().VisibleRegions = {Here};
    struct Case {
        int32_t zoom, offset;
        const char* font;
    };
    const Case cases[] = {{40, -4, "6"}, {41, 0, "6"}, {60, 0, "6"},
                          {61, 2, "6"},  {81, 4, "0"}, {100, 4, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        rig.view.Zoom = structuresTestZoom = c.zoom;
        frame(2);
        bool seen = false;
        for (int i = 0; i < rig.things.Count(); ++i)
            for (const auto& t : exporttest::ScreenRig::texts(*rig.things.GetThing(i)))
                if (t.Text == "Kesh Ordu") {
                    seen = true;
                    EXPECT_EQ(t.Y, c.offset);
                    EXPECT_EQ(t.X, Settings().inoCSE_StrucNameOnPlateOffsX);
                }
        EXPECT_TRUE(seen);
    }
    EXPECT_NE(layer("blank"), nullptr) << "no mark: the blank symbol";
    player->Capitals.Add(Here, 1);
    keshanDef()->CapitalSymbol = "KeshCapital.png";
    frame(2);
    EXPECT_NE(layer("KeshCapital.png"), nullptr);
    EXPECT_FALSE(showsPrefix("Star7_")) << "the look puts its symbol, not the stars";
    keshanDef()->CapitalSymbol = "blank";
    frame(2);
    EXPECT_NE(layer(Settings().inoCSE_GenericCapitalImg), nullptr);
}

// Stacks inside: the flag by their number up to "inoCSE_GPIconMaxVal";
// the bullets of the fleets stacked on the land bullets, at the land place
// without a garrison, at their own place unstacked.
TEST_F(ExportStructures, ModularGroupFlagsAndStackedBullets) {
    constexpr int32_t raft = 8, flotilla = 2;
    structure(Here, City, player, 3, "Kesh Ordu");
    structure(Here, Harbour, player, 1, "Reed Quay");
    TGroup* fleet = group(Keshan, Here, "Raft Flotilla");
    unitOf(fleet, {raft}, flotilla);
    ASSERT_TRUE(fleet->IsInPort());
    const TSettings& s = Settings();
    const auto bulletsAt = [&](int32_t x, int32_t y) {
        for (int i = 0; i < rig.things.Count(); ++i) {
            const TThing& t = *rig.things.GetThing(i);
            for (int j = 0; j < t.Slaves.Count(); ++j) {
                const TSlaveThing& l = *t.Slaves.Get(j);
                if (l.Name == s.inoCSE_UnitBulletsPlate && l.X == x && l.Y == y) return true;
            }
        }
        return false;
    };
    const int32_t lx = s.inoCSE_UnitLandBulletsOffsX, ly = s.inoCSE_UnitLandBulletsOffsY;
    frame(2);
    EXPECT_TRUE(shows("CS_Flag_fleet1.png"));
    EXPECT_TRUE(bulletsAt(lx, ly)) << "stacked without a garrison: the land place";
    TGroup* inside = garrison(Keshan, Here, 2);
    for (int32_t i = 0; i < 24; ++i) garrison(Keshan, Here, 1);
    frame(2);
    EXPECT_TRUE(shows("CS_Flag_unit20.png"));
    EXPECT_TRUE(bulletsAt(lx, ly));
    EXPECT_TRUE(bulletsAt(lx + s.inoCSE_UnitNavBulletsOffsX, ly + s.inoCSE_UnitNavBulletsOffsY));
    Settings().inoCSE_UnitBulletsStacked = false;
    frame(2);
    EXPECT_TRUE(bulletsAt(s.inoCSE_UnitNavBulletsOffsX, s.inoCSE_UnitNavBulletsOffsY));
    rig.view.Zoom = 49;
    frame(2);
    EXPECT_FALSE(showsPrefix("CS_Flag_"));
    (void)inside;
}

// The flag at its offsets, "Pillage_" while pillaged; names are kept while
// nothing they are built from changes and follow the weather, the city
// style and the options straight away.
TEST_F(ExportStructures, ModularFlagAndKeptNames) {
    keshanDef()->CSFlagImg = "Flag_KSH\xA4.png";
    keshanDef()->CSFlagNb = 2;
    structure(Here, City, player, 3, "Kesh Ordu");
    frame(2);
    const TSlaveThing* flag = layer("Flag_KSH2.png");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->X, Settings().inoCSE_CSFlagOffsetX);
    EXPECT_EQ(flag->Y, Settings().inoCSE_CSFlagOffsetY);
    EXPECT_FALSE(rig.frameShows("3")) << "a flag with a level shows no level on the plate";
    const int64_t built = StructureNamesBuilt();
    frame(2);
    EXPECT_EQ(StructureNamesBuilt(), built);
    TRegionCmn* rc = game().RegionCmns->Get(Here);
    struct Step {
        const char* what;
        std::function<void()> write;
        const char* seen;
    };
    const Step steps[] = {
        {"pillage",
         [&] {
             Settings().inoPillageFlag = true;
             rc->Forage = 1;
         },
         "Pillage_Flag_KSH2.png"},
        {"city style", [&] { rc->CityStyle = 2; }, "City1_Ori_Lev0.png"},
        {"size option", [&] { Settings().inoCSE_MaxCityLvlSize1 = 2; }, "City2_Ori_Lev0.png"},
        {"weather",
         [&] {
             Settings().inoCSE_HaveHarshStyleCS = true;
             weather(Here, 1);
         },
         "Harsh_City2_Ori_Lev0.png"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.write();
        frame(2);
        EXPECT_TRUE(shows(st.seen));
    }
}

// Faults: a region whose drawing fails leaves the next regions drawn and
// is written once; centring without a measurable picture is switched off
// for the run and said once (with "FullDebug").
TEST_F(ExportStructures, ModularFaultsStayInTheirRegion) {
    structure(Here, City, player, 3, "Kesh Ordu");
    structure(Foreign, City, faction(Orvali), 2, "Orva");
    game().VisibleRegions = {Here, Foreign};
    structuresViewCalls = 0;
    ViewService().ViewRecord = [](int32_t& zoom, int32_t& width) {
        if (++structuresViewCalls == 1) throw std::runtime_error("bad view");
        zoom = 100;
        width = 1024;
        return true;
    };
    frame(2);
    EXPECT_NE(element("City1_EuC_Lev0.png"), nullptr);
    EXPECT_TRUE(rig.frameShows("Orva")) << "the next region's plate";
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("bad view"), std::string::npos);
    EXPECT_NE(log.problems()[0].find("[Error"), std::string::npos);

    log.clear();
    Settings().FullDebug = true;
    game().CityScapeWidth = 0;
    for (int i = 0; i < 3; ++i) frame(2);
    EXPECT_FALSE(Settings().inoCSE_RecenterSprite);
    EXPECT_EQ(log.problems().size(), 1u);
}

// ---------------------------------------------------------------------------
// Look 3: the economic map

// Demo definitions of the economic kinds: three farms, works, a base.
constexpr int32_t Grain = 4, Timber = 5, Ranch = 6, Ironworks = 7, Watchtower = 9;

class ExportStructuresAdv : public ExportStructures {
protected:
    ExportStructuresAdv() {
        StrucDefs().Get(City)->Sprite = "City\xA4_\xA4_\xA4.png";
        StrucDefs().Get(Harbour)->Sprite = "Harbour\xA4.png";
        for (const auto& [def, name] :
             {std::pair{Grain, "Grain"}, std::pair{Timber, "Timber"}, std::pair{Ranch, "Ranch"}})
            StrucDefs().Get(def)->Sprite = std::string(name) + "_\xA4.png";
        game().VisibleRegions = {Here};
        rig.view.Zoom = structuresTestZoom = 100;
    }
    // A region holds one structure of a definition: works of several
    // definitions, made of the farms and the watchtower.
    TStructure* works(int32_t n, TFaction* owner) {
        const int32_t defs[] = {Ironworks, Grain, Timber, Ranch, Watchtower};
        TStructure* made = nullptr;
        for (int32_t i = 0; i < n; ++i) {
            StrucDefs().Get(defs[worksMade])->SubKind = 3;
            made = structure(Here, defs[worksMade++], owner, 1);
        }
        return made;
    }
    int32_t worksMade = 0;
};

// Zoom 40 draws nothing, 41 draws; the city by its style in two digits,
// its size class and the faction style.
TEST_F(ExportStructuresAdv, ZoomAndCityBySizeAndStyle) {
    TStructure* c = structure(Here, City, player, 6, "Kesh Ordu");
    const std::string fs = IntToText(player->GetFacStyle());
    rig.view.Zoom = 40;
    frame(3);
    EXPECT_EQ(rig.things.Count(), 0);
    rig.view.Zoom = 41;
    struct Case {
        int32_t level, style;
        std::string expected;
    };
    const Case cases[] = {{6, 3, "City03_1_" + fs + ".png"},
                          {7, 3, "City03_2_" + fs + ".png"},
                          {14, 12, "City12_3_" + fs + ".png"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        c->Level = k.level;
        game().RegionCmns->Get(Here)->CityStyle = k.style;
        frame(3);
        EXPECT_NE(element(k.expected), nullptr);
    }
}

// Industries: the picture by their number, a working layer per band of
// those at work (the works are added case by case).
TEST_F(ExportStructuresAdv, IndustriesAndTheirWork) {
    structure(Here, City, player, 3, "Kesh Ordu");
    const std::string fs = IntToText(player->GetFacStyle());
    struct Case {
        int32_t added, working;  // works added, of which at work
        std::string size;
        std::vector<const char*> layers, absent;
    };
    const Case cases[] = {
        {3, 2, "1", {"_A.png"}, {"_B.png"}},
        {2, 2, "2", {"_A.png", "_B.png"}, {"_C.png"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        for (int32_t i = 0; i < k.added; ++i) works(1, player)->SetActive(i < k.working);
        frame(3);
        const TThing* e = element("Industry_0" + k.size + "0" + fs + ".png");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(static_cast<const TGameElt*>(e)->ElementType, "{StructEco}");
        const std::string w = "IndustryWorking0" + fs + "_0" + k.size;
        for (const char* l : k.layers) EXPECT_NE(layer(w + l), nullptr) << l;
        for (const char* l : k.absent) EXPECT_EQ(layer(w + l), nullptr) << l;
    }
}

// The countryside: three farm definitions take the three places; one
// takes the first and leaves the ground in the two others.
TEST_F(ExportStructuresAdv, CountrysideSprites) {
    structure(Here, City, player, 3, "Kesh Ordu");
    structure(Here, Grain, player, 1);
    structure(Here, Grain, player, 1);
    frame(3);
    const std::string g = IntToText(TGameSim::GetTerrainClass(5));
    EXPECT_NE(element("Grain_r.png"), nullptr);
    EXPECT_NE(layer("Ground" + g + "_m.png"), nullptr);
    EXPECT_NE(layer("Ground" + g + "_l.png"), nullptr);
    structure(Here, Timber, player, 1);
    structure(Here, Ranch, player, 1);
    frame(3);
    EXPECT_NE(element("Grain_r.png"), nullptr) << "the most frequent first";
    EXPECT_NE(layer("Timber_m.png"), nullptr);
    EXPECT_NE(layer("Ranch_l.png"), nullptr);
    const TThing* field = element("Grain_r.png");
    EXPECT_EQ(static_cast<const TGameElt*>(field)->ElementType, "{CountryScape}");
}

// Harbours: the full harbour from development 75, the anchorage below; a
// region with only a harbour shows the base, in the owner's style once its
// colonial penetration passes 100.
TEST_F(ExportStructuresAdv, HarbourAnchorageAndBase) {
    RegionDefs().At(Here)->SprFacing = 2;
    TStructure* quay = structure(Here, Harbour, player, 3, "Reed Quay");
    TRegionCmn* rc = game().RegionCmns->Get(Here);
    rc->CityStyle = 3;
    frame(3);
    EXPECT_NE(element("Base_03_01.png"), nullptr);
    player->Regions.Find(Here)->ColonialPen = 101;
    frame(3);
    EXPECT_NE(element("Base_03_0" + IntToText(player->GetFacStyle()) + ".png"), nullptr);

    structure(Here, City, player, 3, "Kesh Ordu");
    rc->Development = 75;
    frame(3);
    EXPECT_NE(element("Harbour2.png"), nullptr);
    EXPECT_NE(layer("building2_2.png"), nullptr);
    EXPECT_NE(layer("Crane_2.png"), nullptr);
    const TSlaveThing* bar = layer("Harbor_lvl.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->UID, quay->UID);
    rc->Development = 74;
    frame(3);
    EXPECT_EQ(element("Harbour2.png"), nullptr);
    EXPECT_NE(element("anchorage_base2.png"), nullptr);
    EXPECT_NE(layer("anchor2.png"), nullptr);
}

// Foreign factions owning works in the region show their counters on the
// city; the capital symbol under the mouse makes the region's owner the
// diplomacy partner and says so.
TEST_F(ExportStructuresAdv, CountersAndTheCapitalSymbol) {
    structure(Here, City, player, 3, "Kesh Ordu");
    for (const int32_t f : {Orvali, Tamrik, Vessera}) works(1, faction(f));
    frame(3);
    for (const int32_t f : {Orvali, Tamrik, Vessera})
        EXPECT_NE(layer(faction(f)->GetCounterImage()), nullptr) << f;
    EXPECT_EQ(layer(player->GetCounterImage()), nullptr) << "the owner, the player, has none";

    TFaction* orvali = faction(Orvali);
    structure(Foreign, City, orvali, 4, "Orva");
    orvali->Capitals.Add(Foreign, 1);
    game().VisibleRegions = {Foreign};
    game().CurRegion = Foreign;
    frame(3);
    EXPECT_EQ(game().DiplomacyTargetUID, -1) << "not before the mouse is on the symbol";
    game().MouseOverUID = game().CapitalMarkerUID = 77001;
    frame(3);
    const TThing* symbol = element(orvali->GetCapitalSymbol());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetUID(), 77001);
    EXPECT_EQ(game().DiplomacyTargetUID, Orvali);
    EXPECT_TRUE(rig.frameShows(Localize("strCapitalClick")));
}

// Seven foreign factions own works in the region: the city shows six
// counters, each faction's once.
TEST_F(ExportStructuresAdv, TheSeventhForeignFactionGetsNoCounter) {
    structure(Here, City, player, 3, "Kesh Ordu");
    std::vector<TFaction*> foreign{faction(Orvali), faction(Tamrik), faction(Vessera),
                                   faction(Rebels)};
    for (const char* tag : {"ABX", "ABY", "ABZ"}) {
        auto def = std::make_unique<TFactionDef>();
        def->UID = FactionDefs().Count();
        def->FactionTag = def->DisplayTag = tag;
        const int32_t uid = def->UID;
        FactionDefs().Add(std::move(def));
        foreign.push_back(game().Factions->Add(TFaction::Create(game().Factions.get(), uid)));
        foreign.back()->Regions.Fetch(Here, true);
    }
    StrucDefs().Get(Ironworks)->SubKind = 3;
    for (TFaction* f : foreign) structure(Here, Ironworks, f, 1);
    frame(3);
    int32_t shown = 0;
    for (TFaction* f : foreign) {
        SCOPED_TRACE(f->GetCounterImage());
        const std::vector<std::string> all = pictures();
        const auto n = std::count(all.begin(), all.end(), f->GetCounterImage());
        EXPECT_LE(n, 1);
        shown += n > 0;
    }
    EXPECT_EQ(shown, 6);
}

// The economic look's kept names follow each value they are made from,
// written straight into the model, and are not made again while none
// changes.
TEST_F(ExportStructuresAdv, KeptNamesFollowTheirInputs) {
    RegionDefs().At(Here)->SprFacing = 2;
    TStructure* c = structure(Here, City, player, 3, "Kesh Ordu");
    TStructure* quay = structure(Here, Harbour, player, 3, "Reed Quay");
    TStructure* grain = structure(Here, Grain, player, 1);
    TRegionCmn* rc = game().RegionCmns->Get(Here);
    rc->CityStyle = 3;
    rc->Development = 75;
    frame(3);
    const int64_t built = StructureNamesBuilt();
    frame(3);
    EXPECT_EQ(StructureNamesBuilt(), built) << "made again without a change";
    const std::string fs = IntToText(player->GetFacStyle());
    EXPECT_NE(element("City03_1_" + fs + ".png"), nullptr);
    struct Step {
        const char* what;
        std::function<void()> write;
        std::string gone, seen;
    };
    const Step steps[] = {
        {"the city's level", [&] { c->Level = 7; }, "City03_1_" + fs + ".png",
         "City03_2_" + fs + ".png"},
        {"the city style", [&] { rc->CityStyle = 12; }, "City03_2_" + fs + ".png",
         "City12_2_" + fs + ".png"},
        {"the faction style", [&] { player->SetInt(fiFacStyle, 3); }, "City12_2_" + fs + ".png",
         "City12_2_3.png"},
        {"the harbour's level", [&] { quay->Level = 5; }, "building2_2.png", "building1_2.png"},
        {"the development", [&] { rc->Development = 74; }, "Harbour2.png", "anchorage_base2.png"},
        {"the farm's definition", [&] { grain->DefUID = Timber; }, "Grain_r.png", "Timber_r.png"},
        {"a base",
         [&] {
             StrucDefs().Get(Watchtower)->SubKind = 4;
             StrucDefs().Get(Watchtower)->Sprite = "Watch\xA4_\xA4.png";
             structure(Here, Watchtower, player, 2);
         },
         "", "Watch2_3.png"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.write();
        frame(3);
        if (!st.gone.empty()) {
            EXPECT_FALSE(shows(st.gone));
        }
        EXPECT_TRUE(shows(st.seen));
    }
}

// While the sprite editor works on the region under the mouse, every look
// leaves its settlement to the editor's sprites (a town drawn over them
// would take the pointer's pick); the region beside it is drawn.
TEST_F(ExportStructuresAdv, TheSpriteEditorsRegionShowsNoSettlementInAnyLook) {
    const TStructure* town = structure(Here, City, player, 3, "Kesh Ordu");
    const TStructure* beside = structure(Foreign, City, faction(Orvali), 3, "Orva");
    game().VisibleRegions = {Here, Foreign};
    game().CurRegion = Here;
    const auto drawn = [&](const TStructure* s) {
        for (int32_t i = 0; i < rig.things.Count(); ++i)
            if (rig.things.GetThing(i)->GetUID() == s->UID) return true;
        return false;
    };
    for (const int32_t style : {0, 1, 2, 3})
        for (const bool editing : {true, false}) {
            SCOPED_TRACE(std::to_string(style) + (editing ? " editing" : ""));
            Console().RegionSpriteEdit = editing;
            frame(style);
            EXPECT_EQ(drawn(town), !editing);
            EXPECT_TRUE(drawn(beside));
        }
    Console().RegionSpriteEdit = false;
    game().CurRegion = -1;
}

}  // namespace
