// Strategic redeployment by the computer player: the planning lists the
// units a theater can spare, the execution puts each where it is needed,
// and nothing listed for one theater is left for the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/AIMoveWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using namespace aitest;

namespace {

constexpr int32_t RedeployCity = 2;

// Keshan holds the land road 0 - 4; its theater's core is 0 to 2, its HQ
// region 2 (a city). The rule of strategic redeployment is 2.
class AIStratRedeploy : public AIKeshanRoad {
protected:
    AIStratRedeploy() {
        Settings().rulStratRedeploy = 2;
        for (int32_t r : {0, 1, 2}) {
            theater.Add(r);
            theater.CoreRegions.Add(r);
        }
        theater.UID = 0;
        theater.Name = "Road";
        theater.HQRegion = 2;
        theater.OwnPowLandCore = 1000;
        TRegion& hq = *keshan()->Regions.Fetch(2, true);
        TStructureStruc rec = InitStructureStruc(RedeployCity, keshan()->GetUID());
        auto s = TStructure::Create(&hq.Structures, rec);
        hq.AddStructure(s);
        support = Models().Count();
        auto m = std::make_unique<TModel>();
        m->UID = support;
        m->Name = "Sappers";
        m->Family = 23;
        TModel::FamilyClass(23, m->Kind, m->Domain, m->SubType);
        m->MoveType = 1;
        m->MoveRatio = 100;
        m->Hits = 10;
        m->Cohesion = 50;
        m->IsSupport = true;
        Models().Add(std::move(m));
        log.clear();
    }
    int32_t lines(const std::string& text) const {
        int32_t n = 0;
        for (const std::string& l : aiText()) n += l.find(text) != std::string::npos;
        return n;
    }
    TArea theater;
    int32_t support = -1;
};

// Neither phase runs outside rule 2, for a sea theater or (execution) a
// theater whose HQ region holds no structure of the faction; a failed
// gate still empties what was listed, so no later theater draws it.
TEST_F(AIStratRedeploy, GatesLogNothingAndLeaveNoCandidates) {
    TGroup* g = foot(0, 2);
    struct Case {
        const char* what;
        int32_t mode, kind, hq;
        bool planned;
    };
    const Case cases[] = {
        {"rule 1", 1, 0, 2, false},
        {"rule 0", 0, 0, 2, false},
        {"a sea theater", 2, 2, 2, false},
        {"an HQ region without structure", 2, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().rulStratRedeploy = c.mode;
        theater.Kind = c.kind;
        theater.HQRegion = c.hq;
        ai().RedeployUnits = {g->Get(0)->UID};
        log.clear();
        EXPECT_TRUE(ai().PrepStratRedeployment(*keshan(), theater));
        EXPECT_TRUE(ai().ExecStratRedeployment(*keshan(), theater));
        EXPECT_EQ(aiText().empty(), !c.planned);
        EXPECT_EQ(lines("(_STR_)"), 0);
        EXPECT_TRUE(ai().RedeployUnits.empty());
        EXPECT_EQ(g->Count(), 2);
    }
}

// A strong region of a theater without enemy power in its core lends any
// unit (the spare ratio is unbounded, the weight the unit's power): ten
// of twelve are listed, each once.
TEST_F(AIStratRedeploy, TenCandidatesEachOnce) {
    ASSERT_TRUE(keshan()->IsHumanOrMajor());
    TGroup* g = foot(2, 12);
    keshan()->Regions.Fetch(2, true)->AI().LocalRatio = 2.0;
    ASSERT_TRUE(ai().PrepStratRedeployment(*keshan(), theater));
    const std::vector<int32_t> listed = ai().RedeployUnits;
    EXPECT_EQ(listed.size(), 10u);
    EXPECT_EQ(std::set<int32_t>(listed.begin(), listed.end()).size(), listed.size());
    EXPECT_EQ(lines("is candidate for SR in"), 10);
    for (int32_t uid : listed) EXPECT_EQ(g->GetUnitByUID(uid, true)->GetGroup(), g);
}

// A support unit of a strong region is weighed by its power less
// 100 / spare ratio; a unit the theater cannot spare at all (a ratio of 0
// or below) gets no weight, where the formula would have grown.
TEST_F(AIStratRedeploy, NoWeightWithoutSpareRatio) {
    TGroup* g = group(forcestest::Keshan, 2, "Sappers");
    addUnit(g, support);
    keshanize(*g);
    const int32_t power = RoundHalfEven(g->Get(0)->CalcPower());
    ASSERT_GT(power, 2);
    keshan()->Regions.Fetch(2, true)->AI().LocalRatio = 2.0;
    struct Case {
        int32_t own, opp;
        bool listed;
    };
    for (const Case c : {Case{1, 1, false}, Case{1, 0, false}, Case{power * 1000, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.own) + " / " + std::to_string(c.opp));
        theater.OwnPowLandCore = c.own;
        theater.OppPowLandCore = c.opp;
        ai().RedeployUnits.clear();
        ASSERT_TRUE(ai().PrepStratRedeployment(*keshan(), theater));
        EXPECT_EQ(ai().RedeployUnits.size(), c.listed ? 1u : 0u);
    }
}

// A lone land leader joins the HQ region's stack that lacks command: alone
// in his group, the group goes into the stack; sharing one, he leaves it
// behind. Nothing listed is left.
TEST_F(AIStratRedeploy, LeaderJoinsAStackShortOfCommand) {
    for (const bool alone : {true, false}) {
        SCOPED_TRACE(alone);
        TGroup* stack = foot(2, 3, "Short");
        ASSERT_LT(stack->GetCmdMargin(), -1);
        TGroup* from = group(forcestest::Keshan, 0, "Escort");
        TUnit* captain = addUnit(from, scout);
        if (!alone) addUnit(from, quick);
        keshanize(*from);
        const int32_t fromUID = from->UID;
        ai().RedeployUnits = {captain->UID};
        log.clear();
        ASSERT_TRUE(ai().ExecStratRedeployment(*keshan(), theater));
        EXPECT_EQ(captain->GetGroup(), stack);
        EXPECT_EQ(keshan()->GetGroupByUID(fromUID) != nullptr, !alone);
        EXPECT_EQ(lines("_STR_ Leader SR"), 1);
        EXPECT_TRUE(ai().RedeployUnits.empty());
        keshan()->KillGroup(stack, false);
        if (TGroup* left = keshan()->GetGroupByUID(fromUID)) keshan()->KillGroup(left, false);
    }
}

// A candidate no rule fits is drawn four times and dropped.
TEST_F(AIStratRedeploy, UnfitCandidateDropped) {
    TGroup* g = foot(0, 2);
    foot(2, 2, "Full");
    ai().RedeployUnits = {g->Get(0)->UID};
    ASSERT_TRUE(ai().ExecStratRedeployment(*keshan(), theater));
    EXPECT_TRUE(ai().RedeployUnits.empty());
    EXPECT_EQ(g->Count(), 2);
    EXPECT_EQ(lines("_STR_"), 1);
    EXPECT_EQ(lines("Ended Execute Strategic Redeployment"), 1);
}

}  // namespace
