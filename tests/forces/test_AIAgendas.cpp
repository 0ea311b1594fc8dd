// A group's agendas: their saved form inside the "{Group}" block, their
// worth, the list's queries and trims, the purge at the start of an AI
// turn and the weighted pick.
#include <climits>

#include "ForcesWorld.h"
#include "forces/UAIAgenda.h"
#include "gamedb/UAgendaDef.h"
#include "gamedb/UGameDB.h"

using namespace forcestest;

namespace {

// Closing fields of a saved agenda. With the seventeen fields before them a well-formed piece has
// 27, which is why the fixture's piece of 26 is refused.
constexpr const char* Tail = "PH0|PH1|PH2|PH3|PH4|PH5|PH6|PH7|PH8|PH9";

// Worth is base x weight x lock / 100, so with the default weight and lock an agenda is worth 100
// times its base: a base of 40 gives 4000.
AgendaDesc desc(int32_t goal, int32_t base, int32_t weight = 100, int32_t lock = 100) {
    AgendaDesc d;
    d.OwnerUID = 1;
    d.Goal = goal;
    d.BaseValue = base;
    d.Weight = weight;
    d.Lock = lock;
    return d;
}

// The goals of the list, in order.
std::vector<int32_t> goalsOf(const TAIAgendas& list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Items(i)->Goal);
    return out;
}

// Adds reading and saving of group blocks to the forces world, so that agendas can be checked both
// as objects and as text.
class AIAgendas : public ForcesWorld {
protected:
    // The faction named in the block takes ownership of the group, and the returned pointer merely
    // refers to it. A block that cannot be parsed gives nullptr, so callers have to assert on the
    // result before using it.
    TGroup* read(const std::string& fixture) {
        TStringList lines;
        EXPECT_TRUE(lines.LoadFromFile(orbtest::fixture("forces/" + fixture)));
        std::unique_ptr<TGroup> g = TGroup::CreateFromText(&lines);
        return g ? faction(g->FactionUID)->AdoptGroup(std::move(g)) : nullptr;
    }
    static std::string save(TGroup& g) {
        TStringList out;
        EXPECT_TRUE(g.Serialize(&out));
        return out.Text();
    }
    // The sixth text line of a saved group.
    static std::string agendaLine(const std::string& saved) {
        TStringList l;
        l.SetText(saved);
        // Skips the block's first line and its saved integers; the text lines count from 0, so + 5
        // is the sixth.
        return l.Get(1 + GroupSavedIntCount + 5);
    }
};

}  // namespace

TEST_F(AIAgendas, TheSavedFormCarriesEveryValueButTheOwner) {
    // The two integer limits and the negative weight show that no field is narrowed, clamped or
    // treated as missing on its way through the text.
    AgendaDesc d{.OwnerUID = 501,
                 .Spare = 7,
                 .Goal = 23,
                 .BaseValue = INT32_MIN,
                 .TargetRegion = 4,
                 .Weight = -3,
                 .Lock = 1000,
                 .StartTurn = 12,
                 .EndTurn = INT32_MAX,
                 .TargetFactionUID = 2,
                 .TargetUnitUID = 3000001,
                 .LinkedGroupUID = 3000002,
                 .Posture = 2,
                 .SpecOrder1 = 6,
                 .SpecOrder2 = 13,
                 .SpecOrder3 = 21};
    TAIAgenda a;
    a.FromDesc(d);
    // The owner is written, though reading ignores it. A literal DEPREC holds a place between the
    // target unit and the linked group, so the later fields keep their positions.
    const std::string text = a.ToText();
    EXPECT_EQ(text, std::string("501|7|23|-2147483648|4|-3|1000|12|2147483647|2|3000001|DEPREC|") +
                        "3000002|2|6|13|21|" + Tail);

    // Built with another owner than the 501 in the text: the owner given to the constructor has to
    // survive the reading.
    TAIAgenda back(9);
    ASSERT_TRUE(back.FromText(text));
    AgendaDesc expected = d;
    expected.OwnerUID = 9;
    // The cast compares the plain description fields, the owner included.
    EXPECT_EQ(static_cast<const AgendaDesc&>(back), expected);
    // substr(3) cuts the three digits of 501, leaving the text from the first separator on.
    EXPECT_EQ(back.ToText(), "9" + text.substr(3));
}

TEST_F(AIAgendas, MalformedSavedFormsAreRefused) {
    TStringList bad;
    ASSERT_TRUE(bad.LoadFromFile(orbtest::fixture("forces/agendas_malformed.txt")));
    // Without this a nearly empty fixture would let the loop below pass while testing little or
    // nothing.
    ASSERT_GT(bad.Count(), 5);
    for (const std::string& line : bad.Lines()) {
        TAIAgenda a(44);
        // A value that differs from a fresh agenda's, so that the comparison below proves a
        // refused text resets the fields and does not just leave them alone. The owner, 44, is
        // kept.
        a.Goal = 5;
        EXPECT_FALSE(a.FromText(line)) << line;
        TAIAgenda reset(44);
        EXPECT_EQ(static_cast<const AgendaDesc&>(a), static_cast<const AgendaDesc&>(reset)) << line;
    }
    TAIAgenda a(44);
    EXPECT_FALSE(a.FromText(""));
}

TEST_F(AIAgendas, TheGroupBlockReadsThemOnceAndWritesThemForAComputerFaction) {
    // An AI level of 1 marks the faction as played by the computer, which the saving further down
    // depends on: at level 0 the same group writes no agendas.
    faction(Orvali)->SetAILevel(1);
    TGroup* g = read("group_agendas.grp");
    ASSERT_NE(g, nullptr);
    // The piece of 26 fields is left out, and said so.
    ASSERT_EQ(g->Agendas.Count(), 2);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("TAIAgendas.FromText"), std::string::npos);
    // The message quotes the refused piece, so a broken save can be traced to the agenda
    // concerned.
    EXPECT_NE(log.problems()[0].find("2000001|-1|2|100|"), std::string::npos);

    const TAIAgenda* first = g->Agendas.Items(0);
    EXPECT_EQ(first->OwnerUID, g->UID);
    EXPECT_EQ(first->Goal, 1);
    // 12000: the division by 100 comes after all three factors are multiplied.
    EXPECT_EQ(first->Value(), 300 * 80 * 50 / 100);
    EXPECT_EQ(first->TargetUnitUID, 2000040);
    EXPECT_EQ(first->SpecOrder2, 7);
    const TAIAgenda* second = g->Agendas.Items(1);
    EXPECT_EQ(second->Goal, 16);
    // An agenda saved without a worth reports the lowest integer, which ranks it below those that
    // have one.
    EXPECT_EQ(second->Value(), INT32_MIN);
    EXPECT_EQ(second->LinkedGroupUID, 2000050);

    // Written back as read, less the malformed piece.
    TStringList original;
    ASSERT_TRUE(original.LoadFromFile(orbtest::fixture("forces/group_agendas.grp")));
    std::string expected = original.Text();
    const std::string badPiece =
        std::string("2000001|-1|2|100|3|100|50|3|5|-1|-1|DEPREC|-1|-1|-1|-1|") + Tail + "&";
    // The piece is cut together with its "&" separator, so the remaining pieces stay joined as the
    // writer joins them. If the fixture no longer held this text, find would return npos and erase
    // would throw, failing the test.
    expected.erase(expected.find(badPiece), badPiece.size());
    const std::string saved = save(*g);
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(save(*g), saved);  // saving does not change what is held

    // A faction a person plays keeps its plans to itself.
    faction(Orvali)->SetAILevel(0);
    // The agendas line is still written, as NULL, so the block keeps its line count; the agendas
    // in memory are untouched.
    EXPECT_EQ(agendaLine(save(*g)), "NULL");
    EXPECT_EQ(g->Agendas.Count(), 2);
}

TEST_F(AIAgendas, CopyingOrdersGivesTheGroupCopiesOfItsOwn) {
    TGroup* held = group(Orvali, 2, "Held");
    TGroup* orders = group(Orvali, 2, "Orders");
    held->Agendas.AddFromDesc(desc(agDefend, 10));
    orders->Agendas.AddFromDesc(desc(agAttack, 200));
    orders->Agendas.AddFromDesc(desc(agGarrison, 50));
    // Copying replaces what the group held: the defend agenda is gone afterwards, not merged with
    // the two new ones.
    held->CopyOrdersFrom(*orders);
    ASSERT_EQ(goalsOf(held->Agendas), (std::vector<int32_t>{agAttack, agGarrison}));
    for (int32_t i = 0; i < 2; ++i) {
        // Different objects with the new group as owner. Sharing them would leave the group with
        // dangling agendas once the source list is cleared, as it is below.
        EXPECT_NE(held->Agendas.Items(i), orders->Agendas.Items(i));
        EXPECT_EQ(held->Agendas.Items(i)->OwnerUID, held->UID);
        EXPECT_EQ(held->Agendas.Items(i)->BaseValue, orders->Agendas.Items(i)->BaseValue);
    }
    orders->Agendas.Clear();
    EXPECT_EQ(held->Agendas.Count(), 2);
}

// Worked values: -7 x 10 x 15 = -1050, and / 100 gives -10. 50000 cubed / 100 is 1.25 million
// million, clamped to the largest integer. The row with three factors near the 32-bit limit has a
// product of about 2 to the power 93, too large even for 64 bits, so widening to int64 alone is
// not enough. A base of INT32_MIN has to be tested before multiplying, since a factor of 0 would
// turn it into 0 and a negative one into a large positive worth.
TEST_F(AIAgendas, TheWorthIsWideAndClamped) {
    struct Case {
        int32_t base, weight, lock, value;
    } cases[] = {
        {300, 80, 50, 12000},
        {-7, 10, 15, -10},  // the division truncates toward zero
        {100, 100, 0, 0},
        // 32-bit arithmetic would wrap these.
        {INT32_MAX, 100, 1000, INT32_MAX},
        {50000, 50000, 50000, INT32_MAX},
        {-50000, 50000, 50000, INT32_MIN},
        {INT32_MIN + 1, INT32_MAX, INT32_MAX, INT32_MIN},
        // No worth given: the lowest integer, whatever the factors.
        {INT32_MIN, 0, 0, INT32_MIN},
        {INT32_MIN, 100, 100, INT32_MIN},
        {INT32_MIN, -100, 100, INT32_MIN},
    };
    for (const Case& c : cases) {
        TAIAgenda a(1);
        a.FromDesc(desc(1, c.base, c.weight, c.lock));
        EXPECT_EQ(a.Value(), c.value) << c.base << " x " << c.weight << " x " << c.lock;
    }
    // An agenda that was never filled in counts as having no worth given, not as worth 0.
    TAIAgenda reset(1);
    EXPECT_EQ(reset.Value(), INT32_MIN);
}

// The two queries differ at zero: BestByValue accepts a worth of 0 or more, BestInGoals needs more
// than 0. Both return nullptr when nothing qualifies, so callers have to expect that even from a
// list with entries.
TEST_F(AIAgendas, TheBestAgendaOfAGoalOrOfASet) {
    TAIAgendas list;
    EXPECT_EQ(list.BestByValue(-1), nullptr);
    TAIAgenda* unset = list.AddFromDesc(desc(agAttack, INT32_MIN));
    TAIAgenda* zero = list.AddFromDesc(desc(agAttack, 0));
    TAIAgenda* negative = list.AddFromDesc(desc(agDefend, -5));
    // With no worth given, an agenda is never the best.
    EXPECT_EQ(list.BestByValue(agAttack), zero);       // 0 qualifies here
    EXPECT_EQ(list.BestInGoals({agAttack}), nullptr);  // only above 0 here
    EXPECT_EQ(list.BestByValue(agDefend), nullptr);
    EXPECT_EQ(list.BestByValue(agGarrison), nullptr);
    // Goal -1 stands for all goals; the zero agenda wins over the unset and the negative one.
    EXPECT_EQ(list.BestByValue(-1), zero);

    // Three agendas now tie at 4000, two to defend and one to attack. The earliest in the list
    // wins, and the pointer stays valid while more are added.
    TAIAgenda* firstTie = list.AddFromDesc(desc(agDefend, 40));
    list.AddFromDesc(desc(agDefend, 40));
    TAIAgenda* attack = list.AddFromDesc(desc(agAttack, 40));
    EXPECT_EQ(list.BestByValue(agDefend), firstTie);
    EXPECT_EQ(list.BestByValue(-1), firstTie);
    // The order of the goals in the set does not matter: attack is named first, yet the defend
    // agenda earlier in the list is returned.
    EXPECT_EQ(list.BestInGoals({agAttack, agDefend}), firstTie);
    // A goal number that no agenda carries is simply not matched.
    EXPECT_EQ(list.BestInGoals({agAttack, 300}), attack);
    (void)unset;
    (void)negative;
}

TEST_F(AIAgendas, TheListsQueriesAndTrims) {
    TAIAgendas list;
    EXPECT_EQ(list.MaxLock(), 0);
    EXPECT_EQ(list.PickWeighted([](int32_t) { return 0; }), nullptr);
    list.AddFromDesc(desc(agAttack, 10, 100, -20));
    EXPECT_EQ(list.MaxLock(), 0);  // never below 0
    list.AddFromDesc(desc(agGarrison, 10, 100, 1000));
    list.AddFromDesc(desc(agDefend, 10, 100, 50));
    list.AddFromDesc(desc(agAttack, 30, 100, 50));
    EXPECT_EQ(list.MaxLock(), 1000);
    // The bound is inclusive: of the locks -20, 1000, 50 and 50, three reach 50.
    EXPECT_EQ(list.CountLockAtLeast(50), 3);
    EXPECT_EQ(list.Items(-1), nullptr);
    EXPECT_EQ(list.Items(4), nullptr);
    list.Delete(4);  // nothing there
    EXPECT_EQ(list.Count(), 4);

    // The vector starts with a stale entry to show that the filter empties it first. The results
    // are pointers to the list's own agendas, in list order, so they do not outlive them.
    std::vector<TAIAgenda*> found{nullptr};
    list.FilterByGoals({agAttack, agGarrison}, found);
    EXPECT_EQ(found, (std::vector<TAIAgenda*>{list.Items(0), list.Items(1), list.Items(3)}));
    EXPECT_TRUE(list.HasGoalIn({agDefend}));
    EXPECT_FALSE(list.HasGoalIn({agLanding, -1, 256}));

    list.RemoveGoals({agGarrison});
    EXPECT_EQ(goalsOf(list), (std::vector<int32_t>{agAttack, agDefend, agAttack}));
    // One per goal: the best of each, so the attack worth 30 stays.
    list.KeepGoals({agAttack, agDefend}, true);
    ASSERT_EQ(goalsOf(list), (std::vector<int32_t>{agDefend, agAttack}));
    EXPECT_EQ(list.Items(1)->BaseValue, 30);
    list.KeepGoals({agDefend}, false);
    EXPECT_EQ(goalsOf(list), (std::vector<int32_t>{agDefend}));
}

TEST_F(AIAgendas, KeepingOnePerGoal) {
    // Equal worth: the first stays. A goal whose agendas are all below 0
    // loses them all, unless only one agenda is left.
    TAIAgendas list;
    TAIAgenda* first = list.AddFromDesc(desc(agAttack, 20));
    list.AddFromDesc(desc(agAttack, 20));
    list.AddFromDesc(desc(agDefend, -1));
    list.AddFromDesc(desc(agDefend, -2));
    // The worths are 2000, 2000, -100 and -200. The second attack agenda loses the tie, and
    // neither defend agenda qualifies as a best one.
    list.KeepGoals({agAttack, agDefend}, true);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), first);

    TAIAgendas single;
    single.AddFromDesc(desc(agDefend, -1));
    // The same worth of -100 that was dropped above is kept here, because the list has a single
    // agenda.
    single.KeepGoals({agDefend}, true);
    EXPECT_EQ(single.Count(), 1);
}

// Each agenda puts worth x 100 / largest worth copies in the bag, at least one. For 50, 100 and 0
// that is 50 + 100 + 1 = 151: draws 0 to 49 give the first agenda, 50 to 149 the second and 150
// the third. The draws tested sit on both sides of these borders.
TEST_F(AIAgendas, ThePickIsWeightedByTheScaledWorth) {
    struct Case {
        std::vector<int32_t> bases;        // worth: base x 100
        int32_t total;                     // the copies in the bag
        std::vector<int32_t> drawToIndex;  // draw r, index expected, ...
    } cases[] = {
        // Scaled to 100: 50, 100 and 1 (never below 1).
        {{50, 100, 0}, 151, {0, 0, 49, 0, 50, 1, 149, 1, 150, 2}},
        // Nothing above 0: the largest counts as 1, every agenda weighs 1
        // (dividing by a negative largest would favour the worst).
        {{-5, -100, 0}, 3, {0, 0, 1, 1, 2, 2}},
        {{INT32_MIN, -1}, 2, {0, 0, 1, 1}},
        // Wide values keep their proportions.
        {{INT32_MAX / 100, 1}, 101, {99, 0, 100, 1}},
    };
    for (const Case& c : cases) {
        TAIAgendas list;
        for (int32_t b : c.bases) list.AddFromDesc(desc(agAttack, b, 100, 100));
        // The list is read in pairs: a draw, then the index it must pick.
        for (size_t k = 0; k < c.drawToIndex.size(); k += 2) {
            int32_t asked = -1;
            const TAIAgenda* picked = list.PickWeighted([&](int32_t n) {
                // The picker passes the size of the bag to the callback, which answers with a
                // number from 0 up to one less than that size.
                asked = n;
                return c.drawToIndex[k];
            });
            EXPECT_EQ(asked, c.total);
            EXPECT_EQ(picked, list.Items(c.drawToIndex[k + 1])) << "draw " << c.drawToIndex[k];
        }
    }
    TAIAgendas one;
    one.AddFromDesc(desc(agAttack, -9));
    bool drew = false;
    // With one agenda there is nothing to choose, so it is returned whatever its worth and no
    // random number is used up.
    EXPECT_EQ(one.PickWeighted([&](int32_t) {
        drew = true;
        return 0;
    }),
              one.Items(0));
    EXPECT_FALSE(drew);
}

TEST_F(AIAgendas, PurgingAtTheStartOfATurn) {
    // Goal 1 clears on arrival, goal 3 when hostile, goal 0 never early;
    // goal 2 has no definition (a gap) and so no rule either.
    CreateTerrainDefs(demo("GameData/Terrains"));  // the regions are land
    // Replaces the demo's agenda rules with the fixture's, on which the goal numbers in the cases
    // rely.
    GameDB().AgendaDefs = std::make_unique<TAgendaDefs>(orbtest::fixture("gamedb/agendas/gap"));
    Settings().rulCohesion = true;
    // Makes the two factions hostile; the infantry placed next then turns region 5 into enemy-held
    // ground for the Keshan groups below.
    faction(Keshan)->AlterRelationshipWithFaction(faction(Orvali), -60, false);
    unitOf(group(Orvali, 5, "Occupiers"), {LineInfantry});
    game().RegionCmns->Update(5, TRegionCmns::UpdGroups);
    // Drops whatever the setup logged, so the check at the end covers the purges alone.
    log.clear();

    enum Where { Home = 3, Enemy = 5, Elsewhere = 6 };
    struct Case {
        const char* what;
        int32_t goal, target, end;
        int32_t stands;    // where the group stands
        int32_t cohesion;  // of its one line unit; 0: a lone leader
        bool purged;
    } cases[] = {
        {"ends this turn", 0, Elsewhere, 10, Home, 80, false},
        {"ended last turn", 0, Elsewhere, 9, Home, 80, true},
        {"arrived, clears on arrival", 1, Home, 10, Home, 80, true},
        {"arrived, no such rule", 0, Home, 10, Home, 80, false},
        {"target enemy-held, clears if hostile", 3, Enemy, 10, Home, 80, true},
        {"target enemy-held, no such rule", 0, Enemy, 10, Home, 80, false},
        {"target enemy-held, no definition", 2, Enemy, 10, Home, 80, false},
        // Its own combat unit holds the region; a lone leader does not.
        {"no target, among enemies, clears if hostile", 3, -1, 10, Enemy, 80, false},
        {"no target, lone leader among enemies", 0, -1, 10, Enemy, 0, true},
        {"target enemy-held, weak stack (35 %)", 0, Enemy, 10, Home, 28, true},
        {"target enemy-held, stack at 36 %", 0, Enemy, 10, Home, 29, false},
        {"target enemy-held, lone leader", 0, Enemy, 10, Home, 0, true},
        {"target elsewhere, lone leader", 0, Elsewhere, 10, Home, 0, false},
    };
    // Each case purges in turn 10. An agenda whose end turn is 10 still stands in that turn, while
    // one ending in 9 is outdated.
    for (const Case& c : cases) {
        TGroup* g = group(Keshan, c.stands, c.what);
        if (c.cohesion == 0) {
            unitOf(g, {FieldCommander});
        } else {
            TUnit* u = unitOf(g, {LineInfantry});
            u->Get(0)->StoreCohesion(c.cohesion);
        }
        // Refreshes the region after the group is placed, so the purge judges who holds it with
        // this group counted.
        game().RegionCmns->Update(c.stands, TRegionCmns::UpdGroups);
        // Line infantry has a full cohesion of 80, so 28 is exactly 35 % and 29 is 36.25 %, read
        // as 36. The two asserts pin the cases to either side of the limit: at 35 % the agenda
        // goes, at 36 % it stays.
        if (c.cohesion == 28) {
            ASSERT_EQ(g->GetCohesionPercent(), 35);
        }
        if (c.cohesion == 29) {
            ASSERT_EQ(g->GetCohesionPercent(), 36);
        }
        AgendaDesc d = desc(c.goal, 100);
        d.TargetRegion = c.target;
        d.StartTurn = 8;
        d.EndTurn = c.end;
        g->Agendas.AddFromDesc(d);
        // This one goes in every case, so PurgeOutdated returns true throughout and the count that
        // remains, 0 or 1, depends on the case's own agenda.
        g->Agendas.AddFromDesc(desc(0, 1));  // no end turn: purged by age alone
        EXPECT_TRUE(g->Agendas.PurgeOutdated(*g, 10)) << c.what;
        EXPECT_EQ(g->Agendas.Count(), c.purged ? 0 : 1) << c.what;
        // The next case finds the regions as they were.
        faction(Keshan)->KillGroup(g, false);
        game().RegionCmns->Update(c.stands, TRegionCmns::UpdGroups);
    }
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
}

TEST_F(AIAgendas, DescriptionsForTheAILog) {
    TAIAgenda a(1);
    a.FromDesc(desc(agAttack, 250, 100, 100));
    a.TargetRegion = 3;
    EXPECT_EQ(a.Describe(), "Agenda: Attack, Value: 25000, Region: 3 Region 3");
    // Goal 7 has no name and gets the fallback text; a target of -1 leaves the region part out
    // altogether.
    a.Goal = 7;
    a.TargetRegion = -1;
    EXPECT_EQ(a.Describe(), "Agenda: Unknown objective, Value: 25000");
    EXPECT_STREQ(TAIAgenda::GoalName(10), "Unknown objective");
    EXPECT_STREQ(TAIAgenda::GoalName(37), "Unknown objective");
    EXPECT_STREQ(TAIAgenda::GoalName(23), "Recon&Raid");

    TGroup* g = group(Tamrik, 4, "Ridge Host");
    unitOf(g, {FieldCommander, LineInfantry});
    unitOf(g, {LineInfantry});
    unitOf(g, {BaggageTrain});
    // Three units, yet the counts in brackets add up to four: the first unit has both a leader and
    // infantry and shows up in two of them.
    EXPECT_EQ(g->GetAIDescription(), std::to_string(g->UID) + " Ridge Host, 4 Region 4, Pow:" +
                                         std::to_string(g->GetPower()) + ", Count: 3(l 1/L 2/S 1)");
    std::vector<std::string> lines{"before"};
    g->Agendas.AddFromDesc(desc(agDefend, 1));
    // Describe appends to the lines already there and returns how many it added.
    EXPECT_EQ(g->Agendas.Describe(lines), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"before", "Agenda: Defend, Value: 100"}));
}
