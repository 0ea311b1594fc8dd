// The research phase: items become known, grow within their bounds, are
// boosted, spread or fail, and are mastered; and the progress the "ModBy"
// contributions give.
#include <gtest/gtest.h>

#include "factionmods/UResearch.h"
#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UResearchDef.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"

namespace {

using forcestest::Keshan;
using forcestest::Orvali;
using forcestest::Tamrik;
using forcestest::Vessera;

class HostResearch : public forcestest::ForcesWorld {
protected:
    HostResearch() {
        Settings().rulResearches = true;
        GameDB().ResearchDefs = std::make_unique<TResearchDefs>();
        host = std::make_unique<THost>(&game());
        game().Turn = 10;
        game().FileMode = 1;
        // Everyone at peace with everyone, so the relation keys stay apart
        // unless a test sets them.
        Settings().rulSimpleLoyalty = 1;
    }
    ~HostResearch() override {
        host.reset();
        GameDB().ResearchDefs.reset();
    }
    TResearchDef& def(int32_t baseProg = 0) {
        auto d = std::make_unique<TResearchDef>();
        d->UID = GameDB().ResearchDefs->Count();
        d->Name = "Lens grinding " + std::to_string(d->UID);
        d->Progressive = true;
        d->BaseProg = baseProg;
        // Only Keshan researches unless a test widens it.
        d->FactionTagMustBe = {faction(Keshan)->GetTag()};
        TResearchDef& ref = *d;
        GameDB().ResearchDefs->Add(std::move(d));
        return ref;
    }
    TResearchItem* item(int32_t factionUID, const TResearchDef& d, int32_t perc,
                        int32_t turnKnown = 1) {
        TResearchItem* it = faction(factionUID)->Research.AddNew();
        it->UID = d.UID;
        it->Name = d.Name;
        it->DiscoveryPerc = perc;
        it->TurnKnown = turnKnown;
        return it;
    }
    static void rollAlways(int32_t value) {
        RandomState().PreRolledDice.assign(1000, value);
        RandomState().PreRolledIndex = 0;
    }
    static int32_t countEvents(const TFaction* f, const std::string& title) {
        int32_t n = 0;
        for (int32_t i = 0; i < f->Events.Count(); ++i) n += f->Events.Get(i)->Title == title;
        return n;
    }
    std::unique_ptr<THost> host;
};

TEST_F(HostResearch, SetProgressBoundedHoldsMinAndMax) {
    TResearchDef& d = def();
    d.MinPerc = 20;
    d.MaxPerc = 60;
    const struct {
        int32_t from, value, after;
    } cases[] = {{10, 35, 35}, {50, 90, 60}, {70, 90, 70}, {5, 8, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TResearchItem* it = item(Keshan, d, c.from);
        it->SetProgressBounded(c.value);
        EXPECT_EQ(it->DiscoveryPerc, c.after);
        faction(Keshan)->Research.Clear();
    }
}

TEST_F(HostResearch, ANewProgressiveItemGetsItsBaseAndThisTurnsProgress) {
    TResearchDef& d = def(500);
    d.BasePerc = 10;
    rollAlways(50);
    ASSERT_TRUE(host->CheckResearch());
    const TResearchItem* it = faction(Keshan)->Research.GetByUID(d.UID);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->DiscoveryPerc, 15);
    EXPECT_EQ(it->TurnKnown, 10);
    EXPECT_EQ(it->TurnMastered, -1);
    // Only the faction the tag list names learnt of it.
    EXPECT_FALSE(faction(Orvali)->Research.IsKnown(d.UID));
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(HostResearch, DatesAndPrerequisitesStopProgress) {
    // A passed MaxDate stops growth and the automatic date alike.
    TResearchDef& late = def(900);
    late.MaxDate = "0000/01/01";
    late.AutoGiveDate = "0000/01/01";
    item(Keshan, late, 40);
    // A known item whose forbidding research is now mastered keeps its
    // percentage.
    TResearchDef& gate = def();
    TResearchDef& blocked = def(900);
    blocked.RIMustNotMaster = {gate.UID};
    item(Keshan, gate, 100);
    item(Keshan, blocked, 40);
    ASSERT_TRUE(host->CheckResearch());
    EXPECT_EQ(faction(Keshan)->Research.GetByUID(late.UID)->DiscoveryPerc, 40);
    EXPECT_EQ(faction(Keshan)->Research.GetByUID(blocked.UID)->DiscoveryPerc, 40);
}

TEST_F(HostResearch, ANonProgressiveItemSpreadsOnItsPercentage) {
    for (const auto& [roll, kept] : {std::pair{31, false}, std::pair{30, true}}) {
        SCOPED_TRACE(roll);
        GameDB().ResearchDefs = std::make_unique<TResearchDefs>();
        faction(Keshan)->Research.Clear();
        TResearchDef& d = def();
        d.Progressive = false;
        item(Keshan, d, 30);
        rollAlways(roll);
        ASSERT_TRUE(host->CheckResearch());
        const TResearchItem* it = faction(Keshan)->Research.GetByUID(d.UID);
        EXPECT_EQ(it != nullptr, kept);
        if (it) {
            EXPECT_EQ(it->TurnMastered, 10);
        }
    }
}

TEST_F(HostResearch, AnItemGivenAHundredAtOnceIsMasteredInFull) {
    TResearchDef& d = def();
    d.BasePerc = 100;
    d.Kind = 0;
    ASSERT_TRUE(host->CheckResearch());
    const TResearchItem* it = faction(Keshan)->Research.GetByUID(d.UID);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->TurnMastered, 10);
    EXPECT_EQ(countEvents(faction(Keshan), "strTechInventionMastered"), 1);
}

TEST_F(HostResearch, BoostsArePaidFromTheOrdersAndNeverTheTurnAnItemIsLearnt) {
    TResearchDef& d = def();
    d.BoostBonus = 2000;
    d.BoostCost.Money = 50;
    d.MaxPerc = 100;
    TFaction* k = faction(Keshan);
    // The orders ask the boost for both items.
    host->RequestFactions = std::make_unique<TFactions>(&game());
    auto copy = TFaction::Create(host->RequestFactions.get(), Keshan);
    copy->SetUID(Keshan);
    TResearchItem* asked = copy->Research.AddNew();
    asked->UID = d.UID;
    asked->ActiveBoost = true;
    host->RequestFactions->Add(std::move(copy));
    GameDB().Merchandises =
        std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
    ASSERT_GE(AssetMercs().MoneyAsset, 0);

    const struct {
        int32_t money, turnKnown, perc, moneyAfter;
        bool boost;
    } cases[] = {
        {100, 9, 40, 50, true},     // paid: 20 points
        {10, 9, 20, 10, false},     // cannot pay: the flag goes, nothing added
        {100, 10, 20, 100, false},  // learnt this turn: no progress at all
    };
    rollAlways(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        k->Research.Clear();
        item(Keshan, d, 20, c.turnKnown);
        k->SetMoney(c.money);
        ASSERT_TRUE(host->CheckResearch());
        const TResearchItem* it = k->Research.GetByUID(d.UID);
        EXPECT_EQ(it->DiscoveryPerc, c.perc);
        EXPECT_EQ(it->ActiveBoost, c.boost);
        EXPECT_EQ(k->GetMoney(), c.moneyAfter);
    }
    GameDB().Merchandises.reset();
}

TEST_F(HostResearch, OtherMastersContributeByTheirRelation) {
    TResearchDef& d = def();
    d.ModByFriendlyFaction = {300, 500};
    d.ModByNeutralFaction = {100, 100};
    d.ModByHostileMonopol = {700, 0};
    d.ModByHostileFactionOnly = {400, 600};
    TResearchItem* mine = item(Keshan, d, 0);
    auto masters = [&](std::initializer_list<int32_t> uids) {
        for (int32_t uid : {Orvali, Tamrik, Vessera}) faction(uid)->Research.Clear();
        for (int32_t uid : uids) item(uid, d, 100);
    };
    rollAlways(100);
    // No diplomacy: every other faction is an enemy.
    Settings().rulSimpleLoyalty = 0;
    Settings().rulDiplomacyMode = 0;
    masters({Orvali});
    EXPECT_EQ(ResearchProgressOf(*faction(Keshan), *mine), 7);
    masters({Orvali, Tamrik});
    EXPECT_EQ(ResearchProgressOf(*faction(Keshan), *mine), 6);  // min(800, 600)
    // One side: a master is a friend and neutral at once, the last case.
    Settings().rulSimpleLoyalty = 1;
    masters({Orvali});
    EXPECT_EQ(ResearchProgressOf(*faction(Keshan), *mine), 3 + 1);
}

TEST_F(HostResearch, AttributeLevelsAndHalfPointsCount) {
    TResearchDef& d = def();
    d.ModByFacAttribute.SetValue(1, 2, 900);  // Trade level 2
    d.ModByFacAttribute.SetValue(0, 3, 50);   // Tech level 3: half a point
    TResearchItem* mine = item(Keshan, d, 0);
    TFaction* k = faction(Keshan);
    k->Attributes.SetAttribute(2, 3);  // beyond Trade's levels: nothing
    k->Attributes.SetAttribute(1, 3);
    rollAlways(51);
    EXPECT_EQ(ResearchProgressOf(*k, *mine), 0);
    rollAlways(50);
    EXPECT_EQ(ResearchProgressOf(*k, *mine), 1);
    k->Attributes.SetAttribute(2, 2);
    EXPECT_EQ(ResearchProgressOf(*k, *mine), 10);
}

TEST_F(HostResearch, TheConsoleQueueGoesToThePlayerAndIsEmptied) {
    TResearchDef& d = def();
    d.FactionTagMustBe = {"NOBODY"};
    game().PlayerFaction = faction(Orvali);
    Console().ConsoleTechQueue = {d.UID};
    ASSERT_TRUE(host->CheckResearch());
    EXPECT_TRUE(faction(Orvali)->Research.IsMastered(d.UID));
    EXPECT_TRUE(Console().ConsoleTechQueue.empty());
    game().PlayerFaction = nullptr;
}

TEST_F(HostResearch, ResearchOffDoesNothing) {
    Settings().rulResearches = false;
    def(900);
    ASSERT_TRUE(host->CheckResearch());
    EXPECT_EQ(faction(Keshan)->Research.Count(), 0);
    EXPECT_FALSE(log.contains("Starting CheckResearch", HostChannel));
}

}  // namespace

namespace {

TEST_F(HostResearch, GiveResearchSetsAddsAndLeavesAMasteredItem) {
    TResearchDef& d = def();
    d.BasePerc = 25;
    TFaction* k = faction(Keshan);
    k->GiveResearch(d.UID, false, false, -1);  // BasePerc
    EXPECT_EQ(k->Research.GetByUID(d.UID)->DiscoveryPerc, 25);
    EXPECT_EQ(countEvents(k, "strTechInventionMastered"), 1);  // told it is known
    k->GiveResearch(d.UID, true, false, 50);
    EXPECT_EQ(k->Research.GetByUID(d.UID)->DiscoveryPerc, 75);
    k->GiveResearch(d.UID, true, false, 50);  // mastered at 100
    k->GiveResearch(d.UID, false, false, 10);
    EXPECT_EQ(k->Research.GetByUID(d.UID)->DiscoveryPerc, 100);
    // While a new game is built nobody is told.
    game().FileMode = 0;
    faction(Orvali)->GiveResearch(d.UID, false, false, 100);
    EXPECT_TRUE(faction(Orvali)->Research.IsMastered(d.UID));
    EXPECT_EQ(faction(Orvali)->Events.Count(), 0);
    // An unknown UID is refused with an error.
    faction(Orvali)->GiveResearch(99, false, false, 100);
    EXPECT_EQ(faction(Orvali)->Research.Count(), 1);
    EXPECT_EQ(log.problems().size(), 1u);
}

}  // namespace
