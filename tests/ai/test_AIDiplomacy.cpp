// The computer player's diplomacy: received proposals answered (yes, no,
// or no answer to a hostile sender), the refusals that need no roll, the
// chance of accepting a peace, peace offered by the loser of a war, and
// the new proposals it sends to its neighbours.
#include <gtest/gtest.h>

#include <memory>

#include "ai/AIMoveWorld.h"
#include "factionmods/UDiplomacy.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

using namespace aitest;
using forcestest::Orvali;
using forcestest::Tamrik;
using forcestest::Vessera;

namespace {

// Options of the tests: the war itself, the loser's peace, and the one
// option under test (UID 2), whose keys the case gives.
enum : int32_t { optWar = 0, optLoserPeace = 1, optTested = 2 };

class AIDiplomacy : public AIMoveWorld {
protected:
    AIDiplomacy() {
        Settings().rulDiplomacyMode = 2;
        // Morale, money and diplomats are stocks of merchandises.
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
        options("Kind = 1\nAttributes = *Military*\nAIRange = 2\n");
        game().Turn = 10;
        orvali = faction(Orvali);
        keshan()->AlterRelationshipWithFaction(orvali, 0, false);
        for (TFaction* f : {keshan(), orvali}) {
            f->SetMorale(50);
            f->SetInt(fiLoseMoraleLevel, 20);
            f->SetInt(fiWinMoraleLevel, 100);
        }
        log.clear();
    }
    // Loads the war, the loser's peace and the tested option.
    void options(const std::string& tested) {
        dir.write("War.dpl",
                  "UID = 0\nKind = 0\nName = Feud\nUnilateral = 1\nDIDuration = 999\n"
                  "Attributes = *War*\n");
        dir.write("Peace.dpl",
                  "UID = 1\nKind = 0\nName = Bent Knee\nDIDuration = 12\n"
                  "Attributes = *Peace*|*PeaceIE*|*PeaceLoseProp*\n"
                  "SubProposals = *GiveReparations*|*GiveClaim*|*GiveColony*|*GiveFreeNation*\n");
        dir.write("Tested.dpl", "UID = 2\nName = Tested Pact\nDIDuration = 12\n" + tested);
        GameDB().DiplomacyDefs = std::make_unique<TDiplomacyDefList>();
        GameDB().DiplomacyDefs->LoadFromFile(dir.path());
        game().DiploObjects->SetUseLookup(true);
    }
    // A proposal of the option from `from` waiting in `to`'s incoming list.
    TDiploObject* propose(TFaction* from, TFaction* to, int32_t option) {
        TDiploObjectStruc r;
        r.SenderUID = from->GetUID();
        r.ReceiverUID = to->GetUID();
        r.StartTurn = game().Turn;
        r.EndTurn = game().Turn + 12;
        r.OptionUID = option;
        r.State = dsNotAnswered;
        r.OfferedMargin = 5;
        r.AskedMargin = 9;
        return to->DiploIncoming->AddByStruc(r);
    }
    // An object in effect; a war's score is the sender's.
    TDiploObject* treaty(TFaction* from, TFaction* to, int32_t option, int32_t warScore = 0) {
        TDiploObjectStruc r;
        r.SenderUID = from->GetUID();
        r.ReceiverUID = to->GetUID();
        r.StartTurn = game().Turn;
        r.EndTurn = game().Turn + 99;
        r.OptionUID = option;
        r.State = dsInEffect;
        r.WarScore = warScore;
        return game().DiploObjects->AddByStruc(r);
    }
    // Every percentile roll gives the value.
    static void rolls(int32_t value) {
        RandomState().PreRolledDice.assign(400, value);
        RandomState().PreRolledIndex = 0;
    }
    bool logged(const std::string& text) const {
        for (const std::string& l : aiText())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    TFaction* orvali = nullptr;
    orbtest::TempDir dir;
};

// A Keshan answer by its roll: yes below the chance (the margin asked set
// to the one offered), no above it, and no answer at all to a hostile
// sender that rolled above three times the chance.
TEST_F(AIDiplomacy, AnswersByTheRoll) {
    struct Case {
        const char* what;
        int32_t relationship, roll, state;
        const char* line;
    };
    const Case cases[] = {
        {"a friend, a low roll", 60, 1, dsYes, "Accepted!"},
        {"a friend, a high roll", 60, 100, dsNo, "Refused!"},
        {"a foe, a high roll", -60, 100, dsNotAnswered,
         "Refused and we don't reply because we really hate you!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keshan()->DiploIncoming->Clear();
        keshan()->AlterRelationshipWithFaction(orvali, c.relationship, false);
        TDiploObject* d = propose(orvali, keshan(), optTested);
        rolls(c.roll);
        log.clear();
        ASSERT_TRUE(ai().HandleAdvancedDiplomacy(*keshan()));
        EXPECT_EQ(d->State, c.state);
        EXPECT_EQ(d->AskedMargin, c.state == dsYes ? 5 : 9);
        EXPECT_TRUE(logged(c.line));
        EXPECT_TRUE(logged("Item is *not* a peace treaty"));
    }
}

// Refused without a roll: any proposal but its master's to a subdued
// minor, and a call for levies the lender cannot gather (Keshan has no
// troops). Rolls of 1 would accept anything else.
TEST_F(AIDiplomacy, RefusalsWithoutARoll) {
    TFaction* vessera = faction(Vessera);
    ASSERT_EQ(vessera->GetKind(), 1);
    vessera->SetInt(fiSatellite, 1);
    treaty(keshan(), vessera, optTested);
    vessera->AlterRelationshipWithFaction(keshan(), 60, false);
    TDiploObject* fromStranger = propose(orvali, vessera, optTested);
    TDiploObject* fromMaster = propose(keshan(), vessera, optTested);
    rolls(1);
    ASSERT_TRUE(ai().HandleAdvancedDiplomacy(*vessera));
    EXPECT_EQ(fromStranger->State, dsNo);
    EXPECT_TRUE(logged("Autoreject because Satellite"));
    EXPECT_EQ(fromMaster->State, dsYes);

    options("Kind = 1\nAttributes = *GetExpForcesEval*|*GetExpForces*\nAIRange = 2\n");
    TDiploObject* levies = propose(orvali, keshan(), optTested);
    log.clear();
    ASSERT_TRUE(ai().HandleAdvancedDiplomacy(*keshan()));
    EXPECT_EQ(levies->State, dsNo);
    EXPECT_TRUE(logged("Autoreject because Exp Forces/Fleets inadequacy"));
    EXPECT_FALSE(logged("AcceptChance"));
}

// A peace is weighed only between factions at war. Keshan, trailing by
// 40 in a war of level 1 begun this turn: 50 - 15 + round(40 x 0.33) = 48;
// low morale adds 15; a war of 30 turns adds 10.
TEST_F(AIDiplomacy, ThePeaceChance) {
    TDiploObject* offer = propose(orvali, keshan(), optLoserPeace);
    TAIEngine::TDiploView view(*keshan());
    std::string note;
    EXPECT_FALSE(ai().GetAcceptChance(view, *offer, note));
    EXPECT_EQ(note, "");
    rolls(100);
    ASSERT_TRUE(ai().HandleAdvancedDiplomacy(*keshan()));
    EXPECT_EQ(offer->State, dsNotAnswered);
    EXPECT_FALSE(logged("Item is a peace treaty"));

    TDiploObject* war = treaty(orvali, keshan(), optWar, 40);
    struct Case {
        const char* what;
        int32_t morale, warStart, chance;
    };
    const Case cases[] = {
        {"as it stands", 50, 10, 48},
        {"demoralised", 30, 10, 63},
        {"thirty turns of war", 50, -20, 58},
    };
    for (const Case& c : cases) {
        keshan()->SetMorale(c.morale);
        war->StartTurn = c.warStart;
        EXPECT_EQ(ai().GetAcceptChance(view, *offer, note), c.chance) << c.what;
    }
}

// Keshan trails Orvali by 40 and has nothing to cede: its offer of peace
// carries reparations alone, over as many payments as the score needs,
// never more than 20. A winning faction waits for the loser.
TEST_F(AIDiplomacy, PeaceOfferedByTheLoser) {
    TDiploObject* war = treaty(orvali, keshan(), optWar, 40);
    const auto offer = [&]() -> TDiploObject* {
        keshan()->DiploOutgoing->Clear();
        rolls(1);
        log.clear();
        EXPECT_TRUE(ai().HandleAdvancedDiplomacy(*keshan()));
        return keshan()->DiploOutgoing->GetCount() == 1 ? keshan()->DiploOutgoing->Get(0) : nullptr;
    };
    struct Case {
        int32_t money;
        bool fullyPaid;
    };
    for (const Case& c : {Case{3000, true}, Case{300, false}}) {
        SCOPED_TRACE(c.money);
        keshan()->SetMoney(c.money);
        TDiploObject* p = offer();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->OptionUID, optLoserPeace);
        EXPECT_EQ(p->ReceiverUID, orvali->GetUID());
        EXPECT_EQ(p->WarScore, -40);
        int32_t amount = 0, payments = 0;
        p->GetReparationsTerm(amount, payments);
        EXPECT_EQ(amount, keshan()->GetReparationsWorth() / 3);
        EXPECT_FALSE(p->HasTerm("*GiveClaim*"));
        if (c.fullyPaid) {
            EXPECT_GE(keshan()->GetReparationsWarScoreCost(amount, payments), 40);
            EXPECT_LT(keshan()->GetReparationsWarScoreCost(amount, payments - 1), 40);
        } else {
            EXPECT_EQ(payments, 20);
        }
        EXPECT_TRUE(logged("We propose peace as loser"));
    }
    war->WarScore = -40;
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(logged("waiting for loser to propose instead, skipping eval."));
}

// Keshan (a major with a capital, a diplomat and a region) draws its
// neighbour and the one option it may send. The chance of an option
// without a category: the relationship's third plus its own modifier (60),
// times the bias toward the target (150), which a step taken alone
// inverts (50). An option with "AIRange" 0 is never proposed; a tribe is
// never addressed.
TEST_F(AIDiplomacy, NewProposals) {
    TRegionCmns& commons = *game().RegionCmns;
    commons.Get(0)->Owner = keshan();
    keshan()->Regions.Fetch(0, true)->Control = 100;
    keshan()->NationalRegions.Add(0);
    keshan()->Capitals.Add(0, 10);
    keshan()->SetDiplomats(3);
    keshan()->AIGuide.SetDiploRelBias("ORV", 150);
    struct Case {
        const char* what;
        std::string keys;
        TFaction* neighbour;
        const char* chance;  // the logged chance; "" none weighed
        bool sent;
    };
    const std::string gift = "Kind = 1\nAttributes = *Gift*\nAIProposeMod = 60\n";
    const Case cases[] = {
        {"an option of its own", gift + "AIRange = 2\n", orvali, "chance 90", true},
        {"a step taken alone", gift + "AIRange = 1\nUnilateral = 1\n", orvali, "chance 30", false},
        {"never proposed", gift + "AIRange = 0\n", orvali, "", false},
        {"a tribe next door", gift + "AIRange = 2\n", faction(Tamrik), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options(c.keys);
        commons.Get(2)->Owner = c.neighbour;
        keshan()->DiploOutgoing->Clear();
        rolls(50);
        log.clear();
        ASSERT_TRUE(ai().HandleAdvancedDiplomacy(*keshan()));
        EXPECT_TRUE(logged("Proposing to"));
        EXPECT_EQ(keshan()->DiploOutgoing->GetCount(), c.sent ? 1 : 0);
        if (*c.chance)
            EXPECT_TRUE(logged(std::string("Item is a Various entry, ") + c.chance));
        else
            EXPECT_FALSE(logged("Still checking"));
    }
}

// Below the treaty rules the phase does nothing and writes nothing.
TEST_F(AIDiplomacy, NothingBelowTheTreatyRules) {
    Settings().rulDiplomacyMode = 1;
    TDiploObject* d = propose(orvali, keshan(), optTested);
    ASSERT_TRUE(ai().HandleAdvancedDiplomacy(*keshan()));
    EXPECT_EQ(d->State, dsNotAnswered);
    EXPECT_TRUE(aiText().empty());
}

}  // namespace
