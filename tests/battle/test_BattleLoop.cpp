// The battle day of a region: the draw of the acting element, the range
// steps of the rounds, the days that end early, the preparation of the
// factions, the ammunition test and the battlegrounds.
#include "battle/UBattleEngine.h"
#include "factionmods/UGameEvent.h"
#include "factionmods/UGameModules.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/RecordingFront.h"
#include "gamedb/UModel.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

class BattleLoop : public SeaWorld {
public:
    void TestBody() override {}
    using SeaWorld::army;
    using SeaWorld::join;
    using SeaWorld::lead;
    using SeaWorld::relate;

    BattleLoop() {
        relate(Keshan, Tamrik, -60);
        Settings().rulROE = false;
        Settings().RetreatRule = 0;  // both sides stay: the loop is under test
    }

    // Two stacks a side at Kettle, the Keshan ones offensive.
    void setUpLandBattle() {
        army(Keshan, Kettle, HordeRiders, 2, 0);
        army(Keshan, Kettle, HordeRiders, 1, 0);
        army(Tamrik, Kettle, ClanBand, 2, 1);
        army(Tamrik, Kettle, ClanBand, 1, 1);
    }
    bool fight(int32_t region, uint32_t seed, bool plain = false) {
        RandomState().RandSeed = seed;
        engine.PlainActingDraw = plain;
        return engine.CheckBattles(region, 2, factions);
    }
    // The range of each range step, per round.
    std::vector<std::vector<int32_t>> ranges() const {
        std::vector<std::vector<int32_t>> out;
        for (const std::string& l : log.lines(BattleChannel)) {
            if (l.find("Battle in") != std::string::npos && l.find("Round:") != std::string::npos)
                out.emplace_back();
            const auto at = l.find("Battle is now at range");
            if (at != std::string::npos && !out.empty())
                out.back().push_back(std::stoi(l.substr(at + 23)));
        }
        return out;
    }
    std::vector<std::string> battleLines() const { return log.lines(BattleChannel); }
    // Per range step of the day (in order): the element's picks, "firing"
    // or "assaulting".
    struct TStep {
        int32_t Round = 0, Range = 0;
        std::vector<std::string> Picks;
    };
    std::vector<TStep> picks(const TSubUnit& e) const {
        std::vector<TStep> out;
        const std::string who = " " + std::to_string(e.UID) + " " + e.GetName() + " ";
        int32_t round = 0;
        for (const std::string& l : log.lines(BattleChannel)) {
            if (const auto at = l.find("Round: "); at != std::string::npos) {
                round = std::stoi(l.substr(at + 7));
                if (const auto r = l.find("Battle is now at range"); r != std::string::npos)
                    out.push_back({round, std::stoi(l.substr(r + 23)), {}});
            }
            if (l.find("Picked:") != std::string::npos && l.find(who) != std::string::npos &&
                !out.empty())
                out.back().Picks.push_back(l.find("firing") != std::string::npos ? "firing"
                                                                                 : "assaulting");
        }
        return out;
    }
    static bool hasEvent(TFaction* f, int32_t kind) {
        for (int32_t i = 0; i < f->Events.Count(); ++i)
            if (f->Events.Get(i)->Kind == kind) return true;
        return false;
    }

    TBattleEngine engine{nullptr};
    TIntList factions;
};

}  // namespace

// The kept tree of weights draws the element a bag rebuilt before every
// action draws: same actions, same lines.
TEST(BattleLoopDraw, TheKeptTreeDrawsAsTheRebuiltBag) {
    for (const uint32_t seed : {1u, 77u, 4242u}) {
        std::vector<int32_t> kept, plain;
        std::vector<std::string> keptLines, plainLines;
        {
            BattleLoop w;
            w.setUpLandBattle();
            ASSERT_TRUE(w.fight(Kettle, seed, false));
            kept = w.engine.ActedElements;
            keptLines = w.battleLines();
        }
        {
            BattleLoop w;
            w.setUpLandBattle();
            ASSERT_TRUE(w.fight(Kettle, seed, true));
            plain = w.engine.ActedElements;
            plainLines = w.battleLines();
        }
        EXPECT_GT(kept.size(), 20u) << seed;
        EXPECT_EQ(kept, plain) << seed;
        EXPECT_EQ(keptLines, plainLines) << seed;
    }
}

// Round initiatives 15 and 3 weigh 225 against 9: at the close range
// steps, where both sides may act, the first to act is nearly always of
// the quick side (a weight of the plain initiative would give the slow
// side a first action about one time in nine). Both draws are counted.
TEST(BattleLoopDraw, InitiativeWeighsByItsSquare) {
    int32_t quickFirst = 0, slowFirst = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        BattleLoop w;
        TGroup* quick = w.army(Keshan, Kettle, HordeRiders, 1, 0);
        TGroup* slow = w.army(Tamrik, Kettle, ClanBand, 1, 1);
        for (TGroup* g : {quick, slow}) {
            g->BuildSubUnitList();
            for (TSubUnit* e : g->SubUnitList())
                const_cast<TModel*>(e->GetModel())->Initiative = g == quick ? 99 : 0;
        }
        ASSERT_TRUE(w.fight(Kettle, seed, seed % 2 == 0));
        bool open = false;
        for (const std::string& l : w.battleLines()) {
            if (const auto at = l.find("Battle is now at range"); at != std::string::npos)
                open = std::stoi(l.substr(at + 23)) <= 1;
            else if (open && l.find("Picked:") != std::string::npos) {
                (l.find(quick->GetFaction()->GetTag()) != std::string::npos ? quickFirst
                                                                            : slowFirst)++;
                open = false;
            }
        }
    }
    ASSERT_GT(quickFirst, 40);
    // Six riders against four warriors: 1350 against 36 copies.
    EXPECT_LT(slowFirst * 15, quickFirst) << quickFirst << " against " << slowFirst;
}

TEST_F(BattleLoop, RoundZeroStepsDownFromTheFarthestRangeLaterRoundsFrom1) {
    setUpLandBattle();
    ASSERT_TRUE(fight(Kettle, 5));
    const auto r = ranges();
    ASSERT_EQ(r.size(), 6u);  // cbtNbRoundsPerDay
    ASSERT_FALSE(r[0].empty());
    // The clan band's chieftain's line reaches 4.
    EXPECT_EQ(r[0], (std::vector<int32_t>{4, 3, 2, 1, 0}));
    for (size_t i = 1; i < r.size(); ++i)
        if (!r[i].empty()) {
            EXPECT_EQ(r[i], (std::vector<int32_t>{1, 0})) << i;
        }
    EXPECT_EQ(factions.Count(), 2);
    EXPECT_TRUE(log.contains("A battle occurs in region Kettle at day 2", HostChannel) ||
                log.contains("Starting CheckBattles, a battle occurs in region", BattleChannel));
    EXPECT_TRUE(log.problems().empty()) << log.problems()[0];
}

TEST_F(BattleLoop, DaysThatEndEarlyStillCloseTheDay) {
    // No element: the day ends at once, true, no range step, tidied.
    TGroup* k = army(Keshan, Kettle, HordeRiders, 0, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 0, 1);
    aim(k, t);
    aim(t, k);
    k->Surprise = 7;
    EXPECT_TRUE(fight(Kettle, 3));
    EXPECT_TRUE(ranges().empty() || ranges()[0].empty());
    EXPECT_FALSE(engine.FightOccurred);
    for (int32_t f : {Keshan, Tamrik}) EXPECT_FALSE(hasEvent(faction(f), 23));
}

TEST_F(BattleLoop, LoneLeadersAloneHaveNoOutcome) {
    army(Keshan, Kettle, Khan, 1, 0);
    army(Tamrik, Kettle, Khan, 1, 1);
    EXPECT_TRUE(fight(Kettle, 9));
    EXPECT_TRUE(engine.ActedElements.empty());
    EXPECT_FALSE(engine.FightOccurred);
    for (int32_t f : {Keshan, Tamrik}) {
        EXPECT_FALSE(hasEvent(faction(f), 23));
        EXPECT_FALSE(hasEvent(faction(f), 24));
    }
}

// Fire per range step: ROF 2 fires twice at a round's first step and once
// at each later one; ROF 0 never fires but still assaults.
TEST_F(BattleLoop, RateOfFireCountsTheRangeSteps) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 2, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 2, 1);
    for (TGroup* g : {k, t}) {
        g->BuildSubUnitList();
        for (TSubUnit* e : g->SubUnitList())
            if (!e->IsLeader()) const_cast<TModel*>(e->GetModel())->ROF = g == k ? 0 : 2;
    }
    ASSERT_TRUE(fight(Kettle, 11));
    bool twice = false, assaulted = false;
    for (TGroup* g : {k, t})
        for (TSubUnit* e : g->SubUnitList()) {
            if (e->IsLeader()) continue;
            const auto steps = picks(*e);
            for (size_t i = 0; i < steps.size(); ++i) {
                const auto& p = steps[i].Picks;
                const auto fired = std::count(p.begin(), p.end(), "firing");
                assaulted |= g == k && !p.empty() && steps[i].Range == 0;
                if (g == k) {
                    EXPECT_EQ(fired, 0) << e->GetName();
                    continue;
                }
                const bool first = i == 0 || steps[i - 1].Round != steps[i].Round;
                EXPECT_LE(fired, first ? 2 : 1) << "round " << steps[i].Round;
                twice |= first && fired == 2;
            }
        }
    EXPECT_TRUE(twice);
    EXPECT_TRUE(assaulted);
}

// A commander with the attribute keeps round 0 from reaching the assault;
// the later rounds assault as usual.
TEST_F(BattleLoop, ASkipAssaultCommanderEndsRoundZeroAtRange1) {
    setUpLandBattle();
    TSubUnit* chief = lead(faction(Tamrik)->GetGroup(0), 10);  // a chieftain
    ASSERT_TRUE(chief);
    const_cast<TModel*>(chief->GetModel())->Attributes = "*SkipAssaultFirstRound*";
    ASSERT_TRUE(fight(Kettle, 5));
    const auto r = ranges();
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(r[0], (std::vector<int32_t>{4, 3, 2, 1}));
    for (size_t i = 1; i < r.size(); ++i)
        if (!r[i].empty()) {
            EXPECT_EQ(r[i], (std::vector<int32_t>{1, 0})) << i;
        }
}

// Ice shallows under a frost count as land: the fleets caught in them
// fight nobody, while the same fleets fight in clear weather.
TEST(BattleLoopAtSea, FleetsDoNotFightOnAFrozenSea) {
    constexpr int32_t IceShallows = 3, Frozen = 3;
    for (const int32_t weather : {0, Frozen}) {
        BattleLoop w;
        RegionDefs().Get(Greywater)->TerrainType = IceShallows;
        GameSim()->Weather->SetWeather(Greywater, weather);
        ASSERT_EQ(RegionDefs().IsLandUnderWeather(Greywater, weather), weather == Frozen);
        w.relate(Orvali, Vessera, -60);
        for (TGroup* g : {w.army(Orvali, Greywater, Carracks, 2, 0),
                          w.army(Vessera, Greywater, Galleys, 2, 1)}) {
            g->BuildSubUnitList();
            for (TSubUnit* e : g->SubUnitList()) e->Ammo = e->AmmoStore();
        }
        ASSERT_TRUE(w.fight(Greywater, 3));
        EXPECT_EQ(w.engine.ActedElements.empty(), weather == Frozen) << weather;
    }
}

// At sea a land element (here troops that may stand at sea) fires only
// with "*CanFireWater*" and assaults only with "*CanAssaultWater*".
TEST(BattleLoopAtSea, LandElementsActAtSeaOnlyWithTheWaterAttributes) {
    struct Case {
        const char* attributes;
        bool fires, assaults;
    };
    const Case cases[] = {{"", false, false},
                          {"*CanFireWater*", true, false},
                          {"*CanFireWater*|*CanAssaultWater*", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        BattleLoop w;
        w.relate(Orvali, Vessera, -60);
        TGroup* o = w.army(Orvali, Greywater, Carracks, 1, 0);
        TGroup* v = w.army(Vessera, Greywater, Galleys, 1, 1);
        // Commanders who always close to grappling range.
        for (const auto& [g, leader] : {std::pair{o, 6}, std::pair{v, 14}})
            const_cast<TModel*>(w.lead(g, leader)->GetModel())->Attributes = "*NavCloseRange*";
        TUnit* troops = w.join(o, ClanBand);
        ASSERT_TRUE(troops && troops->Count() > 0);
        o->BuildSubUnitList();
        auto* land = const_cast<TModel*>(troops->Get(0)->GetModel());
        land->MoveType = o->SubUnitList().front()->GetModel()->MoveType;
        land->Attributes = c.attributes;
        for (TGroup* g : {o, v}) {
            g->BuildSubUnitList();
            for (TSubUnit* e : g->SubUnitList()) e->Ammo = e->AmmoStore();
        }
        std::vector<const TSubUnit*> warriors;
        for (int32_t i = 0; i < troops->Count(); ++i)
            if (!troops->Get(i)->IsLeader()) warriors.push_back(troops->Get(i));
        ASSERT_TRUE(w.fight(Greywater, 7));
        bool fired = false, assaulted = false;
        for (const TSubUnit* e : warriors)
            for (const auto& step : w.picks(*e))
                for (const std::string& p : step.Picks) (p == "firing" ? fired : assaulted) = true;
        EXPECT_EQ(fired, c.fires);
        EXPECT_EQ(assaulted, c.assaults);
    }
}

// The second preparation of the first round keeps what the round counted
// and takes fresh start values.
TEST_F(BattleLoop, TheSecondPreparationKeepsTheRoundsCounts) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    aim(k, t);
    aim(t, k);
    engine.PrepareFactionsForBattle(Kettle, false);
    TBattleSummary& s = faction(Keshan)->BattleSummary;
    const int32_t startPower = s.Rows[bsrOwnPower];
    ASSERT_GT(startPower, 0);
    s.Rows[bsrOwnStanceRetreats] = 2;  // a retreat of round 0
    faction(Keshan)->BattleCohesionMod = 4;
    join(k, HordeRiders);  // a reserve marched in
    engine.PrepareFactionsForBattle(Kettle, true);
    EXPECT_EQ(s.Rows[bsrOwnStanceRetreats], 2);
    EXPECT_GT(s.Rows[bsrOwnPower], startPower);  // refreshed, not added to
    EXPECT_LT(s.Rows[bsrOwnPower], 3 * startPower);
    EXPECT_EQ(faction(Keshan)->BattleCohesionMod, 4);
    // The first run starts afresh.
    engine.PrepareFactionsForBattle(Kettle, false);
    EXPECT_EQ(s.Rows[bsrOwnStanceRetreats], 0);
}

TEST_F(BattleLoop, AmmunitionGatesShipsAndTheArtilleryClasses) {
    TGroup* fleet = army(Orvali, Greywater, Galleys, 1, 0);
    TGroup* battery = army(Tamrik, Kettle, 8, 1, 0);  // mountain guns, family 62
    TGroup* band = army(Tamrik, Kettle, ClanBand, 1, 0);
    for (TGroup* g : {fleet, battery, band}) g->BuildSubUnitList();
    TSubUnit* ship = fleet->SubUnitList().front();
    TSubUnit* gun = battery->SubUnitList().front();
    TSubUnit* warrior = band->SubUnitList().front();
    const_cast<TModel*>(ship->GetModel())->AmmoUsage = 2;
    ASSERT_GT(gun->AmmoUsage(), 0);
    for (TSubUnit* e : {ship, gun, warrior}) e->Ammo = 0;
    struct Case {
        TSubUnit* element;
        bool eachRound, paid;
        int32_t range;
        bool fires;
    };
    const Case cases[] = {
        {ship, false, false, 1, false},   // a ship short of ammunition never fires
        {ship, false, false, 0, true},    // an assault needs none
        {ship, false, true, 1, true},     // paid already
        {gun, false, false, 2, true},     // land guns fire anyway with the rule off
        {gun, true, false, 2, false},     // the artillery classes wait with it on
        {warrior, true, false, 2, true},  // other elements fire anyway
    };
    for (const Case& c : cases) {
        Settings().rulArtAmmoEachRound = c.eachRound;
        c.element->AmmoPaid = c.paid;
        EXPECT_EQ(TBattleEngine::CanFireWithAmmo(*c.element, c.range), c.fires)
            << c.element->GetName() << " " << c.range;
    }
    // A fire costs the rounded usage: 2.4 rounds to 2, which 2 in stock pay.
    faction(Orvali)->FM_SetFacModValue(73, ship->GetFamily(), 20);
    ASSERT_DOUBLE_EQ(ship->AmmoUsage(), 2.4);
    ship->AmmoPaid = false;
    ship->Ammo = 2;
    EXPECT_TRUE(TBattleEngine::CanFireWithAmmo(*ship, 1));
    ship->Ammo = 1;
    EXPECT_FALSE(TBattleEngine::CanFireWithAmmo(*ship, 1));
}

TEST_F(BattleLoop, BattlegroundsOfTheRound) {
    TGroup* k = army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Kettle, ClanBand, 1, 1);
    TGroup* t2 = army(Tamrik, Kettle, ClanBand, 1, 1);
    aim(k, t);
    aim(t, k);
    aim(t2, k);
    const TTerrainDefs& grounds = TerrainDefs();
    const int32_t open = RegionDefs().GetTerrainDef(Kettle)->UID;
    // In the open: the region's terrain for all.
    EXPECT_EQ(TBattleEngine::SetGroupsBattleTerrain(Kettle, {k, t, t2})->UID, open);
    // A defender inside the city: the city ground for it and its attacker,
    // the open for the stack outside; the round's ground stays the open.
    build(Tamrik, Kettle, StCity);
    t->InStructure = 1;
    const TTerrainDef* round = TBattleEngine::SetGroupsBattleTerrain(Kettle, {k, t, t2});
    ASSERT_TRUE(grounds.CityTerrain);
    EXPECT_EQ(k->BattleTerrain, grounds.CityTerrain->UID);
    EXPECT_EQ(t->BattleTerrain, grounds.CityTerrain->UID);
    EXPECT_EQ(t2->BattleTerrain, open);
    EXPECT_EQ(round->UID, open);
    EXPECT_EQ(TBattleEngine::GetPairBattleTerrain(*t2, *k), grounds.CityTerrain);
    // Every stack on the city ground: the round is fought there.
    EXPECT_EQ(TBattleEngine::SetGroupsBattleTerrain(Kettle, {k, t}), grounds.CityTerrain);
}

// A stack landing from the sea fights on the beach whatever it attacks; a
// fort's ground comes before a city's for the defender inside and its
// attacker.
TEST_F(BattleLoop, BeachLandingsAndTheFortDefender) {
    const TTerrainDefs& grounds = TerrainDefs();
    ASSERT_TRUE(grounds.BeachTerrain && grounds.FortTerrain && grounds.CityTerrain);
    const int32_t open = RegionDefs().GetTerrainDef(Ombrel)->UID;
    TGroup* k = army(Keshan, Ombrel, HordeRiders, 1, 0);
    TGroup* t = army(Tamrik, Ombrel, ClanBand, 1, 1);
    aim(k, t);
    aim(t, k);
    k->PrevSubSpace = Greywater;  // ashore from the sea
    ASSERT_EQ(k->GetArrivalKind(), 8);
    EXPECT_EQ(TBattleEngine::SetGroupsBattleTerrain(Ombrel, {k, t})->UID, open);
    EXPECT_EQ(k->BattleTerrain, grounds.BeachTerrain->UID);
    EXPECT_EQ(t->BattleTerrain, open);
    EXPECT_EQ(TBattleEngine::GetPairBattleTerrain(*t, *k), grounds.BeachTerrain);
    // Only landing stacks: the round is fought on the beach.
    EXPECT_EQ(TBattleEngine::SetGroupsBattleTerrain(Ombrel, {k}), grounds.BeachTerrain);

    // The clans behind a stockade in a city: the fort's ground for both,
    // though the landing stack keeps its beach.
    build(Tamrik, Ombrel, StCity);
    build(Tamrik, Ombrel, StStockade);
    ASSERT_TRUE(table().GetFort(Ombrel));
    t->InStructure = 1;
    TGroup* k2 = army(Keshan, Ombrel, HordeRiders, 1, 0);
    aim(k2, t);
    EXPECT_EQ(TBattleEngine::SetGroupsBattleTerrain(Ombrel, {k, k2, t}), grounds.BeachTerrain);
    EXPECT_EQ(k->BattleTerrain, grounds.BeachTerrain->UID);
    EXPECT_EQ(k2->BattleTerrain, grounds.FortTerrain->UID);
    EXPECT_EQ(t->BattleTerrain, grounds.FortTerrain->UID);
    EXPECT_EQ(TBattleEngine::GetPairBattleTerrain(*k, *t), grounds.FortTerrain);
    EXPECT_EQ(TBattleEngine::SetGroupsBattleTerrain(Ombrel, {k2, t}), grounds.FortTerrain);
}

// At sea the fleets reach range 1, then the wind gauge's commander may
// bring them to grapple or they exchange one more volley.
TEST_F(BattleLoop, FleetsCloseByBoardingOrAnotherVolley) {
    relate(Orvali, Vessera, -60);
    for (TGroup* g :
         {army(Orvali, Greywater, Carracks, 2, 0), army(Vessera, Greywater, Galleys, 2, 1)}) {
        g->BuildSubUnitList();
        for (TSubUnit* e : g->SubUnitList()) e->Ammo = e->AmmoStore();  // no exhausted fleet
    }
    ASSERT_TRUE(fight(Greywater, 3));
    EXPECT_FALSE(engine.ActedElements.empty());
    EXPECT_TRUE(log.contains("Naval Battle, range", BattleChannel) ||
                log.contains("Prepare to grapple!", BattleChannel));
    // A round at range 1 either grapples (1, 0) or exchanges one more volley
    // (1, 1) and ends.
    for (const auto& r : ranges())
        if (r.size() >= 2 && r[r.size() - 2] == 1) {
            EXPECT_TRUE(r.back() == 0 || r.back() == 1);
        }
}

// Air support over a battle leaves its mark on the map through the front
// end: the module's first particle near the region's point (the offsets
// -24..0 drawn there, from the window's generator), once for the day's
// battle; a battle with no plane in reach leaves none.
TEST_F(BattleLoop, AirSupportMarksTheMapOnceThroughTheFrontEnd) {
    orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
    game().AirModule = std::make_unique<TAirModule>(&game());
    Settings().sysTestAirWar = true;  // every plane is graded a fighter
    setUpLandBattle();
    fight(Kettle, 5);
    EXPECT_EQ(front.CallsStarting("Particle"), std::vector<std::string>{});

    // A Keshan wing of bombers over Kettle.
    TGroup* wing = army(Keshan, Kettle, MarineCompany, 2, 0);
    wing->BuildSubUnitList();
    for (TSubUnit* e : wing->SubUnitList()) {
        auto* m = const_cast<TModel*>(e->GetModel());
        m->Domain = 1;
        m->AirCombat = 8;
        m->AirBombing = 400;
        m->AirTacRange = 2;
        e->AirMissions = 20;
        e->SetCohesion(e->MaxCohesion());
    }
    fight(Kettle, 5);
    EXPECT_EQ(front.CallsStarting("Particle"),
              std::vector<std::string>{"Particle 0 15 800 0 -24 0"});
    InstallFrontService(nullptr);
}
