// Conditions on what is selected, on research, on game actors and their
// options and on replacements, and the command that changes an option.
#include <gtest/gtest.h>

#include "factionmods/UResearch.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "scripts/ScriptCondHarness.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

using condtest::CondCase;
using scripttest::hasLine;

namespace {

class ActorCondWorld : public condtest::CondWorld {
protected:
    void SetUp() override { ASSERT_TRUE(loaded); }

    // Keshan's actor pool: 5010 "Grain" usable, costing 5 money, then
    // "Salt", not usable; 5020 usable and free. Its option entries: "Levy"
    // of 5030 requested three times, with texts and numbers of its own;
    // 5030 itself in use.
    void fillActors() {
        TFaction& f = *tag("KSH");
        TActorPoolRec grain;
        grain.MaxUse() = 2;
        grain.Assets.Money = 5;
        grain.TextsA[1] = "Grain Dole";
        grain.TextE = "Grain";
        f.SetActorPoolRec(5010, grain);
        // A record out of use, as a saved faction holds it.
        TActorPoolRec salt = grain;
        salt.MaxUse() = 0;
        salt.TextE = "Salt";
        f.ActorPool.Add(5010, TFaction::WriteActorPoolRec(salt));
        TActorPoolRec free;
        free.MaxUse() = 1;
        f.SetActorPoolRec(5020, free);
        TComplexActor levy = MakeComplexActor(3, "Levy");
        levy.Texts[0] = "Muster";
        levy.IntsB[0] = 7;
        f.ChangeComplexActorBuilt(5030, levy);
        TComplexActor itself = MakeComplexActor(1);
        itself.Active() = 1;
        f.ChangeComplexActorBuilt(5030, itself);
    }
    TComplexActor levy() { return tag("KSH")->GetComplexActor(5030, "Levy", "NULL"); }
    // The line in the Actions block of an event of Keshan's.
    condtest::Outcome act(const std::string& line) {
        const scripttest::RunResult r =
            run("SelectFaction = KSH\nStartEvent = Act" + std::to_string(++n_) +
                "|99|0|NULL|NULL|NULL|NULL\nActions\n" + line + "\nEndEvent\n");
        return {engine().EventFired, r.errors, r.lines};
    }
};

}  // namespace

TEST_F(ActorCondWorld, SelectionTests) {
    expectCases(
        {
            {"EvalRegionSel", true, 0, "Evaluate Region Selected : True"},
            {"EvalRegionSel = NOT", false, 0, ""},
            {"EvalFactionSel", true, 0, "Evaluate Faction Selected : True"},
            {"EvalGroupSel", false, 0, "Evaluate Froup Selected : False"},
            // Any parameter holding "not", in any case, is the NOT form.
            {"EvalGroupSel = x;Nothing", true, 0, ""},
            {"SelUnqUnit = Red Cairn Band\nEvalUnitSel", true, 0, "Evaluate Unit Selected : True"},
            {"SelUnqUnit = Red Cairn Band\nEvalSubUnitSel", false, 0,
             "Evaluate Sub Unit Selected : False"},
            {"SelUnqUnit = Grey Tarn\nEvalSubUnitSel", true, 0, ""},
        },
        "KSH", "8");
    expectCases({{"EvalFactionSel = not", true, 0, ""}, {"EvalRegionSel", false, 0, ""}}, "");
}

TEST_F(ActorCondWorld, TechKnownAgainstAValueOrAnotherFaction) {
    Settings().rulResearches = true;
    auto give = [&](const char* t, int32_t uid, int32_t perc) {
        TResearchItem* item = tag(t)->Research.AddNew();
        item->UID = uid;
        item->DiscoveryPerc = perc;
    };
    give("KSH", 3, 100);
    give("KSH", 4, 30);
    give("TAM", 3, 40);
    expectCases({
        {"EvalTechKnown = 3;=;100", true, 0,
         "EvalTechKnown: Keshan Horde RI UID 3 Discovery Percentage: 100 against 100  - "
         "Operator: = Result: True"},
        {"EvalTechKnown = 3;>=;TAM", true, 0, "EvalTechKnown: Evaluating against Tamrik Clans"},
        {"EvalTechKnown = 3;>;TAM", true, 0, "Discovery Percentage: 100 against 40"},
        // A tag in small letters reads as a number.
        {"EvalTechKnown = 4;<;tam", false, 0, "against 0"},
        // Not begun: -999.
        {"EvalTechKnown = 9;<;0", true, 0, "Discovery Percentage: -999 against 0"},
        {"EvalTechKnown = 9;=;VES", true, 0, "-999 against -999"},
        // A blank before the operator: no test, the line still written.
        {"EvalTechKnown = 4; <;0", true, 0, "Operator:  < Result: True"},
        {"EvalTechKnown = x;=;1", true, 1,
         "=> EvalTechKnown: Parameter 1 is not a number. Check if correct Alias used."},
        {"EvalTechKnown = 3;=", true, 1, "=> EvalTechKnown: Syntax is:"},
    });
    expectCases({{"EvalTechKnown = 3;=;100", true, 1, "=> EvalTechKnown: No faction selected"}},
                "");
    Settings().rulResearches = false;
    expectCases({{"EvalTechKnown = 3;=;0", true, 1,
                  "=> EvalTechKnown: Game rule not activated, command ignored"}});
}

TEST_F(ActorCondWorld, ActorPoolsOptionsAndPayments) {
    fillActors();
    tag("KSH")->SetMoney(2);
    const std::string range =
        ": Erroneous value for the Actor UID, the correct range is 5000 to 9999 and the "
        "parameter was: 0 if you get a 0, then the alias can be incorrect.";
    expectCases({
        // Without a sub-type the first record of the actor decides.
        {"ActorEnabled = 5010", true, 0, "ActorEnabled : True"},
        {"ActorEnabled = 5010;Salt", false, 0, "ActorEnabled : False"},
        {"ActorDisabled = 5010;Salt", true, 0, "ActorDisabled : True"},
        {"ActorEnabled = 5010;Pepper", false, 0, ""},
        {"ActorEnabled = 5011", false, 0, ""},
        {"ActorDisabled = 5011", true, 0, ""},
        // An alias that did not resolve: UID 0, its line, and the test made.
        {"ActorEnabled = $ACT_NONE", false, 1, ("=> ActorEnabled" + range).c_str()},
        {"ActorEnabled = 5010;a;b", true, 1, "=> Actor Enabled, syntax is:"},
        {"ActorUnderUse = 5030", true, 0, "ActorUnderUse : True"},
        {"ActorUnderUse = 5031", false, 0, ""},
        {"ActorUnderUse = 5031;NOT", true, 0, ""},
        {"CheckOption = 5030;Levy;=;3", true, 0,
         "CheckOption evaluated: Levy Checking if 3 equal to (request by player or AI) 3 True"},
        {"CheckOption = 5030;Levy;<;3", false, 0,
         "inferior or equal to (request by player or AI) 3 False"},
        {"CheckOption = 5030;Levy;>;2", true, 0, "superior or equal to"},
        {"CheckOption = 5030;Other;=;0", true, 0, ""},
        {"CheckOption = 5030;Levy;DICE;3", true, 0, ""},
        {"CheckOption = 4999;Levy;=;3", true, 1,
         "=> CheckOption: Erroneous value for the Actor UID"},
        // Half of 5 is 2 (halves to even): exactly the money there is.
        {"CanPayOption = 5010;Grain;50", true, 0,
         "CanPayOption:  Grain Dole can be paid by faction 1000001 Keshan Horde"},
        {"CanPayOption = 5010;Grain", false, 0, "can't be paid by faction"},
        {"CanPayOption = 5010;Grain;2147483647", false, 0, ""},
        {"CanPayOption = 5020", true, 0,
         "[WARNING] CanPayOption: Actor Pool not found or is a zero cost actor, so suspicious."},
        {"CanPayOption = 5010;Grain;-50", true, 1,
         "=> CanPayOption: the coefficient must not be below 0: -50"},
        {"CanPayOption = 10;Grain;50", true, 1,
         "=> CanPayOption: Erroneous value for the Actor UID"},
    });
    expectCases({{"ActorEnabled = 5010", true, 1, "=> ActorEnabled: No faction selected"},
                 {"CanPayOption = 5010", true, 1, "=> CanPayOption: No faction selected"}},
                "");
}

TEST_F(ActorCondWorld, ChangeOptionChangesOnlyTheRequestCount) {
    fillActors();
    condtest::Outcome o = act("ChangeOption = 5030;Levy;-1");
    EXPECT_EQ(o.errors, 0);
    EXPECT_TRUE(hasLine(o.lines, "ChangeOption ActorUID 5030 of subtype Levy Changed by -1"));
    EXPECT_EQ(levy().Count(), 2);
    EXPECT_EQ(levy().Texts[0], "Muster");
    EXPECT_EQ(levy().IntsB[0], 7);
    // Taken below 1 the entry goes; a later request starts afresh.
    act("ChgOption = 5030;Levy;-5");
    EXPECT_EQ(tag("KSH")->FindComplexActorIndex(5030, "Levy", "NULL"), -1);
    EXPECT_TRUE(cond("CheckOption = 5030;Levy;=;0").fired);
    act("ChangeOption = 5030;Levy;2");
    EXPECT_EQ(levy().Count(), 2);
    EXPECT_EQ(levy().Texts[0], "");
    // No entry and no positive change: nothing, but the line.
    o = act("ChangeOption = 5030;Fresh;0");
    EXPECT_TRUE(hasLine(o.lines, "Changed by 0"));
    EXPECT_EQ(tag("KSH")->FindComplexActorIndex(5030, "Fresh", "NULL"), -1);

    const struct {
        const char* line;
        const char* seen;
    } refused[] = {
        {"ChangeOption = 5030;A&B;1", "=> ChangeOption: an option name may not hold \"&\": A&B"},
        {"ChangeOption = 4000;Levy;1", "=> ChangeOption: Erroneous value for the Actor UID"},
        {"ChangeOption = 5030;Levy", "=> ChangeOption, syntax is:"},
    };
    for (const auto& r : refused) {
        o = act(r.line);
        EXPECT_EQ(o.errors, 1) << r.line;
        EXPECT_TRUE(hasLine(o.lines, r.seen)) << r.line;
    }
    EXPECT_EQ(tag("KSH")->FindComplexActorIndex(5030, "A&B", "NULL"), -1);
    EXPECT_EQ(levy().Count(), 2);
}

TEST_F(ActorCondWorld, ReplacementsOfAKeyAndFamily) {
    tag("KSH")->SetRemplNumber("KSH", 3, true, 100);
    expectCases({
        {"EvalReplacement = KSH;3;=;100", true, 0, "EvalReplacement: Keshan Horde RPL: KSH"},
        {"EvalReplacement = KSH;3;DICE;100", true, 0, "Current Number 100 against 100"},
        {"EvalReplacement = XYZ;3;=;0", true, 0, ""},
        {"EvalReplacement = KSH;3;<;100", false, 0, "Result: False"},
        {"EvalReplacement = KSH;3;=", true, 1, "=> Evaluate Replacements, syntax is:"},
    });
    // A family outside the tables is refused before the look-up, which
    // would log it as critical.
    orbtest::LogCapture log;
    expectCases({{"EvalReplacement = KSH;200;=;0", true, 1,
                  "=> EvalReplacement: the family must lie in 0 to 199: 200"},
                 {"EvalReplacement = KSH;-1;=;0", true, 1, ""}});
    EXPECT_FALSE(log.contains("GetRemplNumber"));
    EXPECT_FALSE(log.contains("[Critical ]"));
}
