// Event blocks, occurrences, forced events and the event message.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "host/UHostConsole.h"
#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {
std::string event(const std::string& name, int occurs, const std::string& body,
                  const std::string& focus = "NULL", int display = 0) {
    return "StartEvent = " + name + "|" + std::to_string(occurs) + "|" + std::to_string(display) +
           "|Flavour|NULL|" + focus + "|NULL\n" + body + "EndEvent\n";
}
int32_t flavourMessages(TFaction& f) {
    int32_t n = 0;
    for (int32_t i = 0; i < f.Events.Count(); ++i) n += f.Events.Get(i)->Kind == 27;
    return n;
}
}  // namespace

TEST_F(ScriptWorld, AnEventWithoutConditionsFiresAndCreatesItsRecord) {
    ASSERT_EQ(state("EvtBare"), nullptr);
    const RunResult r = run(event("EvtBare", 2, "Actions\n"));
    ASSERT_NE(state("EvtBare"), nullptr);
    EXPECT_EQ(state("EvtBare")->Occurences, 1);
    EXPECT_EQ(state("EvtBare")->MaxOccurs, 2);
    EXPECT_TRUE(hasLine(r.lines, "Entering triggered actions for event EvtBare"));
    EXPECT_TRUE(engine().EventFired);
    // An event that never reaches a block makes no record.
    run(event("EvtNever", 2, ""));
    EXPECT_EQ(state("EvtNever"), nullptr);
}

TEST_F(ScriptWorld, MaxOccursThreeThenSleeping) {
    const std::string text = event("EvtThrice", 3, "Conditions\nActions\n");
    for (int i = 0; i < 3; ++i) run(text);
    EXPECT_EQ(state("EvtThrice")->Occurences, 3);
    const RunResult r = run(text);
    EXPECT_EQ(state("EvtThrice")->Occurences, 3);
    EXPECT_EQ(
        r.lines[1],
        "Line 0:  Event already referenced, current occurences 3 Max allowed: 3   >>Sleeping<<");
    EXPECT_TRUE(
        hasLine(r.lines, "Too many occurences for event EvtThrice further processing aborted."));
    EXPECT_FALSE(hasLine(r.lines, "Entering triggered actions"));
}

// The Conditions line right after StartEvent takes the record StartEvent
// found, unless something ran between them: here a hook frees the game's
// records and adds another, and the event counts against that one.
TEST_F(ScriptWorld, TheConditionsLineCountsAgainstTheRecordsAsTheyAreThen) {
    const std::string text = event("EvtSwapped", 5, "Conditions\nActions\n");
    run(text);
    ASSERT_EQ(state("EvtSwapped")->Occurences, 1);
    engine().OnHandler = [this](const TKeywordRow& row) {
        if (std::string(row.Name) != "Conditions") return;
        game->EventStates->Clear();
        // A record of another event first, so the freed record's room is
        // taken by one that would let the event fire.
        auto other = std::make_unique<TEventState>();
        other->Name = "EvtOther";
        other->MaxOccurs = 99;
        game->EventStates->Add(std::move(other));
        auto spent = std::make_unique<TEventState>();
        spent->Name = "EvtSwapped";
        spent->Occurences = spent->MaxOccurs = 5;
        game->EventStates->Add(std::move(spent));
    };
    const RunResult r = run(text);
    engine().OnHandler = nullptr;
    EXPECT_TRUE(
        hasLine(r.lines, "Too many occurences for event EvtSwapped further processing aborted."));
    EXPECT_EQ(state("EvtSwapped")->Occurences, 5);
    // Without a hook the record found by StartEvent counts the next firing.
    game->EventStates->FindByName("EvtSwapped")->MaxOccurs = 9;
    run(text);
    EXPECT_EQ(state("EvtSwapped")->Occurences, 6);
}

TEST_F(ScriptWorld, TheCountStopsAt999OnlyUnderAMaximumOf999) {
    TScriptEngine& e = engine();
    for (int max : {999, 998}) {
        // The event's own action sets its record, as the occurrence actions do.
        e.OnHandler = [&, max](const TKeywordRow& row) {
            if (std::string(row.Name) != "SetEvtOccurs") return;
            e.EventState->Occurences = 999;
            e.EventState->MaxOccurs = max;
        };
        const std::string name = "Evt" + std::to_string(max);
        run(event(name, 5, "Actions\nSetEvtOccurs = x\n"));
        EXPECT_EQ(state(name)->Occurences, max == 999 ? 999 : 1000) << max;
    }
}

TEST_F(ScriptWorld, ForcedEventsAreRevivedOnlyAfterAFailedCondition) {
    Console().ForcedEvents = {"EVTFORCED", "EVTATLIMIT", "EVTREGFAIL"};
    // A condition that fails (a stub cannot, so the flag is set as a failing
    // evaluator sets it).
    TScriptEngine& e = engine();
    e.OnHandler = [&](const TKeywordRow& row) {
        if (std::string(row.Name) == "FixedDate") e.ConditionsFlag = 1;
    };
    const RunResult r =
        run(event("EvtForced", 5, "Conditions\nFixedDate = 1900/01/01\nActions\n") +
            event("EvtAtLimit", 0, "Conditions\nFixedDate = 1\nActions\n") + "RegInit = 7\n" +
            event("EvtRegFail", 5, "Conditions\nRegEvalNum = 7;>;1\nFixedDate = 1\nActions\n"));
    EXPECT_TRUE(hasLine(r.lines, "Switched Forced Event To True: EvtForced"));
    EXPECT_EQ(state("EvtForced")->Occurences, 1);
    EXPECT_EQ(state("EvtAtLimit")->Occurences, 0);
    EXPECT_EQ(state("EvtRegFail")->Occurences, 0);
    EXPECT_FALSE(hasLine(r.lines, "Switched Forced Event To True: EvtAtLimit"));
    EXPECT_FALSE(hasLine(r.lines, "Switched Forced Event To True: EvtRegFail"));
}

TEST_F(ScriptWorld, MessagesPostToTheSelectedFactionOrToAll) {
    TFaction& first = *game->Factions->Get(0);
    TFaction& second = *game->Factions->Get(1);
    const int32_t before0 = flavourMessages(first), before1 = flavourMessages(second);
    // No faction selected: to everyone; a second Actions line posts again.
    run(event("EvtToAll", 5, "Actions\nActions\n", "4", 2));
    EXPECT_EQ(flavourMessages(first), before0 + 2);
    EXPECT_EQ(flavourMessages(second), before1 + 2);
    // A faction selected before StartEvent: to it alone.
    TScriptEngine& e = engine();
    e.TriggeredMode = true;  // keeps the preset selection through the run
    e.CurrentFaction = &first;
    run(event("EvtToOne", 5, "Actions\n", "4", 1));
    EXPECT_EQ(flavourMessages(first), before0 + 3);
    EXPECT_EQ(flavourMessages(second), before1 + 2);
    EXPECT_EQ(e.SelectedRegionUID(), 4);
    // No focus: nothing posted.
    run(event("EvtNoFocus", 5, "Actions\n", "NULL", 1));
    EXPECT_EQ(flavourMessages(first), before0 + 3);
}

TEST_F(ScriptWorld, AFocusOutsideTheMapIsRefusedAndTheEventGoesOn) {
    TScriptEngine& e = engine();
    e.TriggeredMode = true;
    TFaction& f = *game->Factions->Get(0);
    e.CurrentFaction = &f;
    const int32_t records = f.Regions.Count();
    const RunResult r = run(event("EvtFar", 5, "Actions\n", "99999", 1));
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> Start event command, region focus outside the map: 99999"));
    EXPECT_EQ(f.Regions.Count(), records);
    EXPECT_EQ(state("EvtFar")->Occurences, 1);
}

TEST_F(ScriptWorld, BlockErrors) {
    const RunResult r =
        run("StartEvent = A|1|0|NULL|NULL|NULL|NULL\nStartEvent = B|1|0\nActions\nConditions\n"
            "EndEvent = A\nEndEvent");
    EXPECT_EQ(r.errors, 4);
    EXPECT_TRUE(hasLine(r.lines, "found: 3 need: 7."));
    EXPECT_TRUE(hasLine(r.lines, "there is already an event being parsed: A continuing on it."));
    EXPECT_TRUE(
        hasLine(r.lines, "=> Conditions command, the Actions block is already being parsed."));
    EXPECT_TRUE(hasLine(r.lines, "=> Notice: End event command"));
    EXPECT_TRUE(hasLine(r.lines, "=> End event command, no event was being parsed."));
    EXPECT_EQ(state("A")->Occurences, 1);
}

TEST_F(ScriptWorld, EventStatesRoundTripThroughTheHostFileAndFindTheFirstOfAName) {
    run(event("EvtKept", 4, "Actions\n"));
    auto dup = std::make_unique<TEventState>();
    dup->Name = " evtkept ";
    dup->MaxOccurs = 9;
    game->EventStates->Add(std::move(dup));
    const std::string text = save();
    ASSERT_TRUE(load(plat::TStringList([&] {
        plat::TStringList l;
        l.SetText(text);
        return l;
    }())));
    ASSERT_NE(state("EVTKEPT"), nullptr);
    EXPECT_EQ(state("EVTKEPT")->Occurences, 1);
    EXPECT_EQ(state("EVTKEPT")->MaxOccurs, 4);
    EXPECT_EQ(save(), text);
    // A faction's turn file holds no record.
    EXPECT_EQ(save(game->Factions->Get(0)).find("{EventState}"), std::string::npos);
}
