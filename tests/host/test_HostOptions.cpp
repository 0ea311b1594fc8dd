// The options a faction bought, carried out on the demo game: levelled
// options run once a turn within their level, volunteers raise what money
// and war supply allow, replacements buy what there is room for, standing
// area policies act every turn, reinforcements wait for the force pool, a
// capital moves, prisoners go home only when both sides asked, and the
// one-turn choices go after the turn.
#include <gtest/gtest.h>

#include <tuple>

#include "factions/UFaction.h"
#include "game/GameWorld.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace hostoptions {
namespace {

// Area options carry their area as text in the first name of the entry, so the tests pass this
// number through std::to_string.
constexpr int32_t TarskSteppeArea = 3;

// Loads the demo game and reduces KSH to a known state, so that a test sees just the options it
// sets up. A test normally stores a pool record that describes the option, adds a request to the
// faction's list, calls run() and reads back the faction's assets and what is left of the request.
class HostOptions : public gametest::GameWorld {
protected:
    HostOptions() {
        EXPECT_TRUE(load(demoSave()));
        // The host is given the game pointer, so it can be made only after load() has filled it
        // in.
        host = std::make_unique<THost>(game);
        ksh = game->Factions->GetFactionByTag("KSH", false);
        for (TFaction* f : {ksh}) {
            // Requests and option records that came with the save would be carried out by run()
            // too and would disturb the exact amounts the tests compare.
            f->ActorList.Clear();
            f->ActorPool.Clear();
            f->StrongestEnemy = nullptr;
        }
        ksh->SetInflation(0);
        ksh->SetMoney(100000);
        ksh->SetMorale(50);
    }
    // The host goes first, while the game it was built on still exists in the base class.
    ~HostOptions() override { host.reset(); }

    // Stores a bare record with a use limit and returns a copy of it. Changes to the returned
    // record reach the faction only when it is written back with setPool.
    TActorPoolRec pool(TFaction* f, int32_t uid, int32_t maxUse) {
        TActorPoolRec rec;
        ClearActorPoolRec(rec);
        rec.MaxUse() = maxUse;
        rec.TextsA[2] = "strOptionDone";
        f->SetActorPoolRec(uid, rec);
        return rec;
    }
    void setPool(TFaction* f, int32_t uid, const TActorPoolRec& rec) {
        f->SetActorPoolRec(uid, rec);
    }
    static TComplexActor actor(int32_t count, const std::string& n1 = "",
                               const std::string& n2 = "") {
        return MakeComplexActor(count, n1, n2);
    }
    TComplexActor entry(TFaction* f, int32_t uid, const std::string& n1 = "",
                        const std::string& n2 = "") {
        return f->GetComplexActor(uid, n1, n2);
    }
    // An entry is found by its UID together with its names, so an option bought for two areas
    // makes two entries. A negative index means there is none.
    bool has(TFaction* f, int32_t uid, const std::string& n1 = "") {
        return f->FindComplexActorIndex(uid, n1, "") >= 0;
    }
    bool run() { return host->CheckGameActorsTransaction(); }

    std::unique_ptr<THost> host;
    TFaction* ksh = nullptr;
};

}  // namespace

TEST_F(HostOptions, LevelledOptionsRunOnceATurnWithinTheirLevel) {
    pool(ksh, 5008, 2);
    // 3 asked against a limit of 2: the request is not cut down to 2. It stays in the list and
    // nothing is carried out.
    ksh->ChangeComplexActorBuilt(5008, actor(3));  // above the maximum
    ASSERT_TRUE(run());
    EXPECT_EQ(entry(ksh, 5008).Active(), 0);
    EXPECT_TRUE(has(ksh, 5008));

    ksh->ActorList.Clear();
    ksh->ChangeComplexActorBuilt(5008, actor(2));
    // Three runs against a level of 2 end with 2 active, so further runs do not push the count
    // past the level.
    ASSERT_TRUE(run());
    ASSERT_TRUE(run());
    ASSERT_TRUE(run());
    EXPECT_EQ(entry(ksh, 5008).Active(), 2);
    EXPECT_TRUE(log.contains("Ending CheckGameActorsTransaction", HostChannel));

    // A request of 0 is dropped.
    ksh->ActorList.Add(5009, TFaction::EncodeComplexActor(actor(0)));
    pool(ksh, 5009, 1);
    ASSERT_TRUE(run());
    EXPECT_FALSE(has(ksh, 5009));
}

TEST_F(HostOptions, FinancialGainFollowsCitiesVictoryPointsAndMorale) {
    ksh->SetVP(10);  // round(10^0.8) = 6
    ksh->SetMorale(50);
    const int32_t c =
        game->RegionCmns->GetCitiesLevelSum(ksh->GetUID(), true) + ksh->GetVPAccrual();
    // With a sum of 0 both gains below would be 0 and the test would prove nothing.
    ASSERT_GT(c, 0);
    // e = (6 + 50) / 20 = 2.8
    EXPECT_EQ(ksh->GetFinancialGain(20, 50), RoundHalfEven(c * 0.5));
    // The second argument caps the factor in hundredths: 50 holds 2.8 down to 0.5, while 500
    // allows 5.0 and leaves 2.8 as it is.
    EXPECT_EQ(ksh->GetFinancialGain(20, 500), RoundHalfEven(c * 2.8));
}

TEST_F(HostOptions, VolunteersAreRaisedAsMoneyAndWarSupplyAllow) {
    const int32_t c = game->RegionCmns->GetCitiesLevelSum(ksh->GetUID(), true);
    ASSERT_GT(c, 0);
    // The next value is found by dividing 1000 by the city sum, and a remainder would spoil the
    // expected gain of exactly ten.
    ASSERT_EQ(1000 % c, 0);
    TActorPoolRec rec = pool(ksh, 5000, 1);
    // Chosen so that the city sum times (this value + morale) is 1000. With a sum of 10 and a
    // morale of 50 it is 100 - 50 = 50, and 10 * (50 + 50) = 1000.
    rec.IntsB[0] = 1000 / c - ksh->GetMorale();  // ten volunteers
    rec.Assets.Money = 10;
    rec.Assets.WarSupply = 1;
    rec.Assets.Morale = 5;
    // The amounts were set on the copy that pool() returned, so the record has to be stored again
    // before the host can see them.
    setPool(ksh, 5000, rec);
    ASSERT_EQ(ksh->GetMobilizationGain(rec.Param(1)), 10);

    // Money for nobody: nothing raised and no morale paid.
    ksh->ChangeComplexActorBuilt(5000, actor(1));
    ksh->SetMoney(5);
    ASSERT_TRUE(run());
    EXPECT_EQ(ksh->GetMorale(), 50);
    // The unpaid request is not dropped. The second run below relies on it and adds no request of
    // its own.
    EXPECT_EQ(entry(ksh, 5000).Active(), 0);

    // Money for 7, war supply for 5.
    ksh->SetMoney(70);
    ksh->SetWSU(5);
    const int32_t conscripts = ksh->GetConscripts();
    ASSERT_TRUE(run());
    // The gain allows 10, money 7 and war supply 5, so 5 are raised. They cost 5 * 10 = 50 money
    // and 5 war supply, while the 5 morale is paid once for the option and not per volunteer.
    EXPECT_EQ(ksh->GetConscripts(), conscripts + 5);
    EXPECT_EQ(ksh->GetMoney(), 20);
    EXPECT_EQ(ksh->GetWSU(), 0);
    EXPECT_EQ(ksh->GetMorale(), 45);
    EXPECT_EQ(entry(ksh, 5000).Active(), 1);
    EXPECT_EQ(ksh->History.GetOverTurnsData(1355, game->Turn), 5);
}

TEST_F(HostOptions, ReplacementsBuyWhatThereIsRoomFor) {
    ksh->CalcMaxRempls();
    // The replacement family with the most room (the demo's Keshan fields
    // several, some with room for one).
    std::string family;
    int32_t cls = 0, most = 0;
    for (int32_t n = 0; n < ksh->CountRempls(false); ++n) {
        std::string f;
        int32_t c = 0, room = 0;
        ASSERT_TRUE(ksh->GetNthRempl(n, false, f, c, room));
        if (room > most) std::tie(family, cls, most) = std::tie(f, c, room);
    }
    // The first row needs room for 3, and most - 3 must not fall below zero.
    ASSERT_GE(most, 3);
    struct Row {
        const char* what;
        int32_t room, asked, bought;
        bool kept;
        int32_t left;
    };
    const Row rows[] = {
        {"room for 3 of 5 keeps 2", 3, 5, 3, true, 2},
        {"no room drops the request", 0, 5, 0, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ksh->ActorList.Clear();
        // Sets the number already held so that exactly the row's room is left. With a most of 7
        // and a room of 3, 4 are held; of 5 asked 3 are bought and 2 remain in the request.
        ksh->SetRemplNumber(family, cls, true, most - row.room);
        // The family and the class number, written as text, are part of the entry's key, so the
        // lookups below must pass both in the same form.
        ksh->ChangeComplexActorBuilt(5100, actor(row.asked, family, std::to_string(cls)));
        ASSERT_TRUE(run());
        const int32_t now = ksh->GetRemplNumber(family, cls, true);
        EXPECT_GE(now, most - row.room + row.bought);
        EXPECT_EQ(ksh->FindComplexActorIndex(5100, family, std::to_string(cls)) >= 0, row.kept);
        if (row.kept) {
            EXPECT_EQ(entry(ksh, 5100, family, std::to_string(cls)).Count(), row.left);
        }
    }
}

// A bought replacement is an order: buying records it without paying, and
// the delivery pays for it once.
TEST_F(HostOptions, AReplacementIsPaidOnceWhenDelivered) {
    Settings().rulEconomyMode = 1;
    Settings().rulRPLCategories = false;
    // The turn is moved on to a production turn, which the next line confirms before anything is
    // bought.
    game->Turn = game->FirstTurn + 2;
    ASSERT_TRUE(game->IsProductionTurn());
    // Large stocks keep the delivery from being cut short by a lack of assets, which would make
    // the sum due differ from the sum paid.
    for (int32_t field = 1; field <= 14; ++field) ksh->SetAssetStock(field, 100000);
    const int32_t money = ksh->GetMoney(), wsu = ksh->GetWSU();
    ASSERT_TRUE(ksh->BuildReplacements(nullptr));
    EXPECT_EQ(ksh->GetMoney(), money);
    EXPECT_EQ(ksh->GetWSU(), wsu);

    // Adds up what the recorded orders should cost before run() removes them from the list. The
    // sums are 64-bit, and the count is widened before it is multiplied, so large orders cannot
    // overflow.
    int64_t dueMoney = 0, dueWSU = 0;
    int32_t orders = 0;
    for (int32_t i = 0; i < ksh->ActorList.Count(); ++i) {
        if (ksh->ActorList.Keys.Items(i) != 5100) continue;
        const TComplexActor a = TFaction::DecodeComplexActor(ksh->ActorList.Values[i]);
        TAssets cost;
        // The second name holds the class as text, so it is turned back into a number for the
        // price lookup.
        ksh->GetRemplCost(a.Name1, std::stoi(a.Name2), cost);
        dueMoney += int64_t{a.Count()} * cost.Money;
        dueWSU += int64_t{a.Count()} * cost.WarSupply;
        orders += a.Count();
    }
    ASSERT_GT(orders, 0);
    ASSERT_GT(dueMoney, 0);
    ASSERT_TRUE(run());
    EXPECT_FALSE(ksh->ActorList.ContainsKey(5100));
    // Exactly one payment is expected: a charge at buying would have failed the earlier check, and
    // a second charge at delivery would fail this one.
    EXPECT_EQ(ksh->GetMoney(), money - dueMoney);
    EXPECT_EQ(ksh->GetWSU(), wsu - dueWSU);
}

TEST_F(HostOptions, UpkeepExpiryAndTheOneTurnChoices) {
    struct Row {
        const char* what;
        int32_t period, turn;
        bool expires;
    };
    // The rows fit an expiry when the turn modulo the period equals the period less one: 23 % 12 =
    // 11 expires, 22 % 12 = 10 stays, and 22 % 1 = 0 expires at once. A period of 0 has to be
    // treated apart, since it cannot be a divisor.
    const Row rows[] = {
        {"period 12 expires when the turn of the year is 11", 12, 23, true},
        {"period 12 stays on another turn", 12, 22, false},
        {"period 1 expires on the turn it was carried", 1, 22, true},
        {"period 0 never expires", 0, 23, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ksh->ActorList.Clear();
        TActorPoolRec rec = pool(ksh, 5011, 1);
        rec.IntsA[2] = row.period;
        setPool(ksh, 5011, rec);
        ksh->ChangeComplexActorBuilt(5011, actor(1));
        game->Turn = row.turn;
        ASSERT_TRUE(run());
        EXPECT_EQ(!has(ksh, 5011), row.expires);
    }

    // A minority policy costs its upkeep each turn, even while its morale
    // cost cannot be paid.
    ksh->ActorList.Clear();
    TActorPoolRec minority = pool(ksh, 5006, 1);
    // Far above the morale of 50 that the faction has, so the policy cannot become active.
    minority.Assets.Morale = 1000;
    minority.Assets.VP = 3;
    setPool(ksh, 5006, minority);
    ksh->ChangeComplexActorBuilt(5006, actor(1));
    ksh->SetVP(20);
    ASSERT_TRUE(run());
    // The upkeep is 3 of the 20 victory points, taken although Active stays 0.
    EXPECT_EQ(ksh->GetVP(), 17);
    EXPECT_EQ(entry(ksh, 5006).Active(), 0);

    // After the turn the one-turn choices go; the others stay.
    ksh->ChangeComplexActorBuilt(5025, actor(1, "Drill"));
    ksh->ChangeComplexActorBuilt(5050, actor(1, "Answer"));
    ASSERT_TRUE(host->ResetGenericOptionsTransaction());
    EXPECT_FALSE(has(ksh, 5025, "Drill"));
    EXPECT_FALSE(has(ksh, 5050, "Answer"));
    EXPECT_TRUE(has(ksh, 5006));
}

TEST_F(HostOptions, LoyaltyPolicyPullsTowardsTheMiddleAndCostsVictoryPoints) {
    game->LoyaltyRule = 1;
    const TArea* area = Areas().Get(TarskSteppeArea);
    ASSERT_NE(area, nullptr);
    std::vector<TRegion*> regions;
    // Takes the first three regions of the area and creates the faction's record where there is
    // none. Full control makes them count as held.
    for (const int32_t uid : *area) {
        if (regions.size() == 3) break;
        TRegion* r = ksh->Regions.Fetch(uid, true);
        r->Control = 100;
        regions.push_back(r);
    }
    // Brings the shared region data up to date after the control was changed by hand. The allied
    // control checked below is read only after this.
    game->CalcRegionCommons(16);
    // One value below, one at and one above the middle of 50. A level of 1 moves the outer two by
    // one point and leaves 50 alone.
    const int32_t loyalties[] = {10, 50, 90}, expected[] = {11, 50, 89};
    int32_t vpCost = 0;
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_GE(regions[i]->GetAlliedControl(), 51);
        regions[i]->Loyalty = loyalties[i];
    }
    // Every region of the area the faction holds pays its VP (the demo's
    // Yurtfield 2), whatever its loyalty.
    for (const int32_t uid : *area) {
        // Find is used here rather than Fetch with true, so that counting the cost does not create
        // region records; a region unknown to the faction gives null and is skipped.
        const TRegion* r = ksh->Regions.Find(uid);
        if (r && r->GetAlliedControl() >= 51) vpCost += game->RegionCmns->Get(uid)->VP;
    }
    ASSERT_GT(vpCost, 0);
    pool(ksh, 5101, 2);
    ksh->ChangeComplexActorBuilt(5101, actor(1, std::to_string(TarskSteppeArea)));
    ksh->SetVP(100);
    ASSERT_TRUE(run());
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(regions[i]->GetLoyalty(), expected[i]);
    EXPECT_EQ(ksh->GetVP(), 100 - vpCost);
    EXPECT_TRUE(has(ksh, 5101, std::to_string(TarskSteppeArea)));  // a standing order

    // An area without a city of the faction drops the policy silently.
    ksh->ChangeComplexActorBuilt(5101, actor(1, "4"));
    ASSERT_TRUE(run());
    EXPECT_FALSE(has(ksh, 5101, "4"));
}

TEST_F(HostOptions, ReinforcementsWaitForTheForcePool) {
    const TUnitDef* def = UnitDefs().Get(0);
    const int32_t held = ksh->GetUnitDefCount(0);
    // Leaves one free place in the force pool for a request of 3, so at most one unit can be
    // raised and 2 must wait.
    ksh->SetForcePool(0, held + 1);
    ksh->ChangeSimpleActorBuilt(0, 3);
    ASSERT_TRUE(run());
    // Raising the unit also needs a region that can build it. If the save offers none and nothing
    // was raised, these checks are skipped.
    if (ksh->ChooseBuildRegion(*def) >= 0 || ksh->GetUnitDefCount(0) == held + 1) {
        EXPECT_EQ(ksh->GetUnitDefCount(0), held + 1);
        EXPECT_EQ(ksh->GetSimpleActorBuilt(0), 2);
    }
    // No room: the request goes.
    ksh->SetForcePool(0, ksh->GetUnitDefCount(0));
    ASSERT_TRUE(run());
    EXPECT_EQ(ksh->GetSimpleActorBuilt(0), 0);
}

// A request no region can raise (Keshan's rafts: no harbour anywhere) is
// dropped with a line that says so, instead of vanishing without a word.
TEST_F(HostOptions, AReinforcementNoRegionCanRaiseIsDroppedWithALine) {
    constexpr int32_t Rafts = 2;
    // One place is free in the pool, so a full pool cannot be the reason why the request is
    // dropped.
    ksh->SetForcePool(Rafts, ksh->GetUnitDefCount(Rafts) + 1);
    const TUnitDef* rafts = UnitDefs().Get(Rafts);
    ASSERT_FALSE(ksh->HasBuildRegion(*rafts));
    ksh->ChangeSimpleActorBuilt(Rafts, 1);
    ASSERT_TRUE(run());
    EXPECT_EQ(ksh->GetSimpleActorBuilt(Rafts), 0);
    EXPECT_TRUE(log.contains(
        "[Reinforcements Segment] No region can raise " + rafts->Name + " x 1 " + ksh->GetName(),
        HostChannel));
}

TEST_F(HostOptions, PrisonersGoHomeOnlyWhenBothSidesAsked) {
    TFaction* orv = game->Factions->GetFactionByTag("ORV", false);
    TFaction* ves = game->Factions->GetFactionByTag("VES", false);
    Settings().rulDiplomacyMode = 1;  // the demo's relation of -20 is hostility
    ASSERT_TRUE(orv->IsEnemy(ves));
    for (TFaction* f : {orv, ves}) {
        f->ActorList.Clear();
        f->ActorPool.Clear();
        f->Prisoners.Clear();
        f->SetMoney(1000);
        TActorPoolRec rec = pool(f, 5023, 1);
        // The share of prisoners released, in percent: of the 10 held, 5 go home.
        rec.IntsB[0] = 50;
        setPool(f, 5023, rec);
    }
    // Prisoners are counted under one field of the native tag and not under the whole tag, so the
    // test has to cut out the same field.
    const std::string vesTag = ExtractField(ves->GetNativeTag(), 1, '|', true);
    orv->ChangePrisoners(vesTag, 10);
    orv->ChangeComplexActorBuilt(5023, actor(1));
    const int32_t conscripts = ves->GetConscripts();
    // VES has not asked yet, so ORV's request alone must leave all 10 prisoners where they are.
    ASSERT_TRUE(run());
    EXPECT_EQ(orv->GetPrisoners(vesTag), 10);

    // Starts again with a fresh request, so that the one already handled in the first run cannot
    // affect the second.
    orv->ActorList.Clear();
    orv->ChangeComplexActorBuilt(5023, actor(1));
    ves->ChangeComplexActorBuilt(5023, actor(1));
    ASSERT_TRUE(run());
    EXPECT_EQ(orv->GetPrisoners(vesTag), 5);
    // The released prisoners return as conscripts of their own side. VES holds nobody here; its
    // request serves as its consent.
    EXPECT_EQ(ves->GetConscripts(), conscripts + 5);
}

TEST_F(HostOptions, TransportsBuyWhatMoneyPaysAndGo) {
    int32_t money = 0, wsu = 0;
    ksh->GetRailAssetCost(money, wsu);
    pool(ksh, 5015, 1);
    ksh->ChangeSimpleActorBuilt(5015, 4);
    const int32_t rail = ksh->GetRailPool();
    // Pays for two and a half assets. Of the 4 asked 2 are bought, each adding 10 to the rail
    // pool, and the rest of the request goes as well instead of waiting.
    if (money > 0) ksh->SetMoney(2 * money + money / 2);
    ksh->SetWSU(1000);
    ASSERT_TRUE(run());
    EXPECT_EQ(ksh->GetSimpleActorBuilt(5015), 0);
    // A free asset buys nothing for a number from an order file.
    EXPECT_EQ(ksh->GetRailPool(), money > 0 ? rail + 20 : rail);
}

}  // namespace hostoptions

namespace hostoptions {

TEST_F(HostOptions, TheCapitalMovesToTheCandidateAsked) {
    if (ksh->GetMaxCapitalNb() != 1) GTEST_SKIP() << "the demo's riders keep one capital";
    // Two objective cities, loyal: Tarsk Steppe worth 10, the Ford worth 5.
    for (const auto& [region, worth] : {std::pair{1, 10}, std::pair{7, 5}}) {
        TRegion* r = ksh->Regions.Fetch(region, true);
        // A region that already has a city keeps it; otherwise one is added, because the
        // candidates are meant to be objective cities.
        if (!r->GetCity()) {
            TStructureStruc st = InitStructureStruc(2, ksh->GetUID());
            auto city = TStructure::Create(&r->Structures, st);
            ASSERT_TRUE(city && r->AddStructure(city));
        }
        r->Loyalty = 80;
        ksh->Objectives.Add(region, worth);
    }
    std::vector<TRegion*> candidates;
    ksh->GetCapitalCandidates(3, candidates);
    // Three candidates are requested but only two qualify. The first row below depends on this
    // shortage.
    ASSERT_EQ(candidates.size(), 2u);
    struct Row {
        const char* what;
        int32_t uid;
        bool emptyList;
        int32_t target, value;
    };
    // Asking for the third of two candidates falls back to the last one, region 7. The other
    // option takes the best one, region 1, which is worth 10 against 5.
    const Row rows[] = {
        {"the third candidate asked, the second taken", 5019, false, 7, 1},
        {"an empty capital list takes the value 5", 5017, true, 1, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ksh->ActorList.Clear();
        ksh->Capitals.Clear();
        // Region 8 is the old capital with a value of 1. The move must replace it, which the count
        // of 1 checks, and hand its value to the new capital. With no old capital there is no
        // value to hand on.
        if (!row.emptyList) ksh->SetCapitalValue(8, 1);
        pool(ksh, row.uid, 1);
        ksh->ChangeComplexActorBuilt(row.uid, actor(1));
        ASSERT_TRUE(run());
        EXPECT_EQ(ksh->Capitals.Count(), 1);
        EXPECT_EQ(ksh->Capitals.GetValue(row.target), row.value);
        EXPECT_EQ(entry(ksh, row.uid).Active(), 1);
    }
}

TEST_F(HostOptions, ForeignEntryMovesByHalfToTwiceHalfTheAmount) {
    TFactionDef* def = FactionDefs().At(ksh->GetDefUID());
    ASSERT_NE(def, nullptr);
    // A faction of this kind cannot change its foreign entry, so the request is dropped with a
    // line in the host log.
    def->ForeignEntryKind = 0;
    TActorPoolRec rec = pool(ksh, 5020, 1);
    rec.IntsB = {100, 10, 6};  // always a success of 10
    setPool(ksh, 5020, rec);
    ksh->ChangeComplexActorBuilt(5020, actor(1));
    ASSERT_TRUE(run());
    EXPECT_FALSE(has(ksh, 5020));
    EXPECT_TRUE(
        log.contains("[Foreign Entry Segment] The Faction can't alter Foreign Entry", HostChannel));

    def->ForeignEntryKind = 1;
    // The amount moved is not fixed, so several rounds are played and each must land between half
    // of 10 and the full 10.
    for (int32_t i = 0; i < 8; ++i) {
        ksh->ActorList.Clear();
        ksh->SetForeignEntry(-9999);
        ksh->SetForeignEntry(0);
        // Read after the reset, so the test measures the change itself and does not depend on the
        // value the setter leaves.
        const int32_t before = ksh->GetForeignEntry();
        ksh->ChangeComplexActorBuilt(5020, actor(1));
        ASSERT_TRUE(run());
        const int32_t moved = ksh->GetForeignEntry() - before;
        EXPECT_GE(moved, 5);
        EXPECT_LE(moved, 10);
    }
}

TEST_F(HostOptions, EconomicsPayEveryTurnAndGoWhenUnaffordable) {
    pool(ksh, 5102, 3);
    ksh->ChangeComplexActorBuilt(5102, actor(1, std::to_string(TarskSteppeArea)));
    TAssets cost;
    ksh->GetRegionalMeasureCost(TarskSteppeArea, 1, cost);
    // With a free measure the payments below could not be told from no payment at all.
    ASSERT_GT(cost.Money, 0);
    const int32_t money = ksh->GetMoney();
    ASSERT_TRUE(run());
    // The exact payments are compared only if the measure is still in the list after the first
    // run. The second run must then take the same cost again without a new order.
    if (has(ksh, 5102, std::to_string(TarskSteppeArea))) {
        EXPECT_EQ(ksh->GetMoney(), money - cost.Money);
        ASSERT_TRUE(run());
        EXPECT_EQ(ksh->GetMoney(), money - 2 * cost.Money);
    }
    // Without money a new request must be dropped, and the treasury must stay at 0 instead of
    // going into debt.
    ksh->SetMoney(0);
    ksh->ActorList.Clear();
    ksh->ChangeComplexActorBuilt(5102, actor(1, std::to_string(TarskSteppeArea)));
    ASSERT_TRUE(run());
    EXPECT_FALSE(has(ksh, 5102, std::to_string(TarskSteppeArea)));
    EXPECT_EQ(ksh->GetMoney(), 0);
}

}  // namespace hostoptions
