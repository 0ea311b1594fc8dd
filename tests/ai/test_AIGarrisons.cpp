// Garrisons where a faction is exposed: its walled borders facing an
// unfriendly neighbour likely to declare war, and its capitals, which keep
// the groups standing in them up to what they need.
#include <gtest/gtest.h>

#include <memory>

#include "ai/AIMoveWorld.h"
#include "factionmods/UDiplomacy.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using namespace aitest;
using forcestest::Orvali;

namespace {

// The demo's city.
constexpr int32_t CityStructure = 2;

// Keshan holds the plains 0 and 2 and the hills 1 (a city in 2), Orvali
// the hills 3 beyond 2; Keshan's guide expects the worst of Orvali, so a
// war between them is likely enough to guard the border.
class AIGarrisons : public AIMoveWorld {
protected:
    AIGarrisons() {
        Settings().rulDiplomacyMode = 2;
        CreateStrucDefs(forcestest::demo("GameData/Structures"));
        options(true);
        orvali = faction(Orvali);
        for (int32_t r : {0, 1, 2}) {
            own(r, keshan());
            // At peace a faction's stacks march within its own nation.
            keshan()->NationalRegions.Add(r);
        }
        own(3, orvali);
        city(2);
        keshan()->AIGuide.SetDiploRelBias("ORV", 0);
        orvali->AIGuide.SetDiploRelBias("KSH", 0);
        game().Turn = 10;
        log.clear();
    }
    // The war, and the declaration of war when asked.
    void options(bool declaration) {
        dir.write("War.dpl", "UID = 0\nKind = 0\nName = Feud\nAttributes = *War*\n");
        if (declaration)
            dir.write("Dow.dpl",
                      "UID = 1\nKind = 0\nName = Broken Spear\nUnilateral = 1\n"
                      "Attributes = *DOW*\n");
        else
            std::filesystem::remove(dir / "Dow.dpl");
        GameDB().DiplomacyDefs = std::make_unique<TDiplomacyDefList>();
        GameDB().DiplomacyDefs->LoadFromFile(dir.path());
        game().DiploObjects->SetUseLookup(true);
    }
    void own(int32_t region, TFaction* f) {
        game().RegionCmns->Get(region)->Owner = f;
        f->Regions.Fetch(region, true)->Control = 100;
    }
    void city(int32_t region) {
        TRegion& r = record(region);
        TStructureStruc rec = InitStructureStruc(CityStructure, keshan()->GetUID());
        auto s = TStructure::Create(&r.Structures, rec);
        r.AddStructure(s);
    }
    TRegion& record(int32_t region) { return *keshan()->Regions.Fetch(region, true); }
    void war() {
        TDiploObjectStruc r;
        r.SenderUID = orvali->GetUID();
        r.ReceiverUID = keshan()->GetUID();
        r.OptionUID = 0;
        r.State = dsInEffect;
        r.StartTurn = game().Turn;
        r.EndTurn = game().Turn + 99;
        game().DiploObjects->AddByStruc(r);
    }
    // The group's garrison agendas.
    static std::vector<const TAIAgenda*> garrisons(const TGroup* g) {
        std::vector<const TAIAgenda*> out;
        for (int32_t i = 0; i < g->Agendas.Count(); ++i)
            if (g->Agendas.Items(i)->Goal == agGarrison) out.push_back(g->Agendas.Items(i));
        return out;
    }
    TFaction* orvali = nullptr;
    orbtest::TempDir dir;
};

// The walled border region 2 faces Orvali's hills: a Keshan group is sent
// there for this turn and the next, and the region counts it. Nothing is
// sent outside treaty mode 2, by a faction that is not a major, toward a
// friend, or toward a neighbour already at war.
TEST_F(AIGarrisons, BordersFacingAnUnfriendlyNeighbour) {
    struct Case {
        const char* what;
        int32_t mode, relationship;
        bool atWar, sent;
    };
    const Case cases[] = {
        {"unfriendly, not at war", 2, -50, false, true},
        {"relationship mode", 1, -50, false, false},
        {"a friend", 2, 30, false, false},
        {"already at war", 2, -50, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().rulDiplomacyMode = c.mode;
        keshan()->AlterRelationshipWithFaction(orvali, c.relationship, false);
        if (c.atWar) war();
        TGroup* g = foot(2, 2, "Border Host");
        record(2).AI() = {};
        record(2).AI().AISelfVal = 450;
        record(2).AI().AINeed = 3;
        ai().ClearPathCache();
        ASSERT_TRUE(ai().GarrisonBorders(*keshan()));
        const auto agendas = garrisons(g);
        ASSERT_EQ(agendas.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            const TAIAgenda& a = *agendas[0];
            EXPECT_EQ(a.TargetRegion, 2);
            EXPECT_EQ(a.Lock, 100);
            EXPECT_EQ(a.BaseValue, 500);
            EXPECT_EQ(a.EndTurn, game().Turn + 1);
            EXPECT_EQ(record(2).AIValues().AIGarrisonVal, g->GetPower());
            EXPECT_EQ(record(2).AIValues().AINeed, 0);
        }
        keshan()->KillGroup(g, false);
        game().DiploObjects->Clear();
    }
    Settings().rulDiplomacyMode = 2;
    faction(forcestest::Vessera)->Regions.Fetch(2, true);
    EXPECT_TRUE(ai().GarrisonBorders(*faction(forcestest::Vessera)));
}

// Keshan's second walled border, the plains 4, faces the same hills: the
// neighbour's chance of war is weighed once for both borders (without a
// declaration of war each weighing reports its lack, once each way).
TEST_F(AIGarrisons, ANeighbourWeighedOnceAGroupSentOnce) {
    own(4, keshan());
    city(4);
    options(false);
    TGroup* g = foot(2, 2, "Lone Host");
    ASSERT_TRUE(ai().GarrisonBorders(*keshan()));
    int32_t lacks = 0;
    for (const std::string& l : log.lines(MainChannel))
        if (l.find("Unable to find Declaration of War in DB.") != std::string::npos) ++lacks;
    EXPECT_EQ(lacks, 2);

    options(true);
    ASSERT_TRUE(ai().GarrisonBorders(*keshan()));
    EXPECT_EQ(garrisons(g).size(), 1u);
}

// Two outmatched capitals, 0 and 2, and one group between them in the
// hills: it is called to one of them, not booked for both.
TEST_F(AIGarrisons, OneGroupCalledToOneCapital) {
    TArea theater;
    for (int32_t r : {0, 1, 2}) {
        theater.Add(r);
        theater.CoreRegions.Add(r);
        keshan()->Capitals.Add(r == 1 ? -1 : r, 10);
    }
    theater.OwnPowLandCore = 1;
    for (int32_t r : {0, 2}) {
        record(r).AI().AIThreat = 500;
        record(r).AI().AINeed = 500;
        record(r).AI().LocalRatio = 0.5;
    }
    TGroup* g = foot(1, 2, "Between");
    ASSERT_TRUE(ai().DefendCapitalRegion(*keshan(), theater));
    const auto agendas = garrisons(g);
    ASSERT_EQ(agendas.size(), 1u);
    EXPECT_EQ(agendas[0]->Lock, 100);
    EXPECT_EQ(record(agendas[0]->TargetRegion).AIValues().AIGarrisonVal, g->GetPower());
}

// The capital 1 needs a tenth of the core's power at the core's odds
// (100), plus its threat, less its garrison. Its groups are kept while
// they fit what is still needed; a group of a leader alone never is.
TEST_F(AIGarrisons, TheCapitalKeepsItsGroups) {
    keshan()->Capitals.Add(1, 10);
    TArea theater;
    for (int32_t r : {0, 1, 2}) {
        theater.Add(r);
        theater.CoreRegions.Add(r);
    }
    theater.OwnPowLandCore = 1;
    theater.OwnPowLandCoreNow = 1000;
    TGroup* small = foot(1, 1, "Small");
    TGroup* large = foot(1, 3, "Large");
    TGroup* second = foot(1, 1, "Second");
    TGroup* captain = group(forcestest::Keshan, 1, "Captain");
    addUnit(captain, scout);
    const int32_t p = small->GetPower();
    ASSERT_GT(p, 0);
    ASSERT_GT(large->GetPower(), 2 * p);
    // Room for two small groups: the large one, between them, is too much.
    record(1).AI().AIThreat = 2 * p + p / 2 - 100;
    ASSERT_TRUE(ai().DefendCapitalRegion(*keshan(), theater));
    for (const auto& [g, kept] :
         {std::pair{small, true}, {large, false}, {second, true}, {captain, false}}) {
        const auto agendas = garrisons(g);
        ASSERT_EQ(agendas.size(), kept ? 1u : 0u) << g->GetName();
        if (kept) {
            EXPECT_EQ(agendas[0]->Lock, 1000);
        }
    }
    EXPECT_EQ(record(1).AIValues().AIGarrisonVal, 2 * p);

    // Besieged: the city held by its garrison inside while an enemy
    // stands in the region.
    for (TGroup* g : {small, large, second, captain}) g->Agendas.Clear();
    city(1);
    for (TGroup* g : {small, large, second}) g->InStructure = 1;
    TGroup* besiegers = group(Orvali, 1, "Besiegers");
    addUnit(besiegers, quick);
    ASSERT_TRUE(ai().DefendCapitalRegion(*keshan(), theater));
    for (TGroup* g : {small, large, second}) EXPECT_TRUE(garrisons(g).empty());
}

}  // namespace
