// The diplomacy commands of the event scripts: objects put into force and
// taken out, white peace and prisoner points.
#include <gtest/gtest.h>

#include <functional>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// Module options used: 1 a unilateral war, 3 a unilateral passage right,
// 5 a bilateral alliance of 24 turns.
constexpr int32_t War = 1, Passage = 3, Alliance = 5;
// The report's lines of the command itself (the fourth line of act's text).
constexpr const char* commandLine = "Line 3:";

// Plays diplomacy commands in a loaded game and looks at what they leave behind: objects in the
// game's list, messages of the factions and lines of the run's report. A test seeds objects with
// put, which skips the command's own checks, plays a command through act, then reads the outcome
// with object, countOf or titles. act selects KSH, so in the tests KSH is the side that gives the
// command.
class DiploWorld : public ScriptWorld {
public:
    TFaction* fac(const char* t) { return engine().FactionByTag(t); }
    int32_t turn() const { return game->Turn; }
    TDiploObjectList& objects() { return *game->DiploObjects; }
    // Direction counts: an object from VES to KSH is not found when asked for KSH to VES. The
    // tests rely on this to see that a refused mirror object was not added.
    TDiploObject* object(const char* from, const char* to, int32_t option) {
        return objects().FetchDiploObjectUniDir(fac(from), fac(to), option);
    }
    // Fetches what runs from one faction to the other and counts the entries of the option. object
    // gives one pointer and can't tell one object from two, which the repeat and removal tests
    // need to know.
    int32_t countOf(const char* from, const char* to, int32_t option) {
        std::vector<TDiploObject*> l;
        objects().FetchDiploObjectsUniDir(fac(from), fac(to), true, l);
        return static_cast<int32_t>(std::count_if(
            l.begin(), l.end(), [&](TDiploObject* o) { return o->OptionUID == option; }));
    }
    // An object from one faction to another, added past every check to the
    // game's list or to one of a faction's proposal lists.
    static TDiploObjectStruc record(TFaction* from, TFaction* to, int32_t turn, int32_t option,
                                    int32_t state) {
        TDiploObjectStruc r;
        // Comes before the assignments, so that the fields not set below hold what
        // InitDiploObjectStruc gives them and not leftover memory.
        InitDiploObjectStruc(r);
        r.SenderUID = from->GetUID();
        r.ReceiverUID = to->GetUID();
        r.StartTurn = turn;
        // A fixed span that outlasts the turn a test plays in, whatever the option. The option's
        // own length, such as the alliance's 24 turns, plays no part here.
        r.EndTurn = turn + 99;
        r.OptionUID = option;
        r.State = state;
        return r;
    }
    void put(const char* from, const char* to, int32_t option) {
        objects().AddByStruc(record(fac(from), fac(to), game->Turn, option, dsInEffect));
    }
    RunResult act(const std::string& body) {
        return run(
            "SelectFaction = KSH\nStartEvent = EvtDiplo|99|0|NULL|NULL|NULL|NULL\n"
            "Actions\n" +
            body + "\nEndEvent\n");
    }
    // Titles of the faction's messages from the mark on.
    std::vector<std::string> titles(const char* tag, int32_t mark) {
        std::vector<std::string> out;
        TFaction* f = fac(tag);
        // mark is the message count taken before the command, so reading from it to the end gives
        // the new messages alone, in the order they were added.
        for (int32_t i = mark; i < f->Events.Count(); ++i) out.push_back(f->Events.Get(i)->Title);
        return out;
    }
};

}  // namespace

TEST_F(DiploWorld, AddDiploItemChecksAndDates) {
    ASSERT_TRUE(loaded);
    game->SetFileMode(0);
    const std::string date = "1700/04/01";
    struct Case {
        const char* name;
        std::string body;
        int32_t errors;
        const char* line;    // a report line holding this
        const char* absent;  // no report line holds this
        std::function<bool(DiploWorld&)> holds;
    };
    // errors counts faults of the script line, such as a bad number or an unknown tag. A
    // well-formed command whose object is refused still has 0 errors and shows its refusal as an
    // error code in the report: 2 for a repeat, -1 for the selected faction itself.
    const std::vector<Case> cases = {
        {"two parameters: current turn", "AddDiploItem = VES; 5", 0, "Using current turn.", nullptr,
         [](DiploWorld& w) {
             // With no date the start is the current turn and the end follows from the option's
             // length: on turn T the alliance runs from T to T + 24.
             TDiploObject* o = w.object("KSH", "VES", Alliance);
             return o && o->StartTurn == w.turn() && o->EndTurn == w.turn() + 24 &&
                    o->State == dsInEffect;
         }},
        {"a date", "AddDiploItem = ves;5;" + date, 0, "has been added", "Using current turn.",
         [&](DiploWorld& w) {
             // The target's tag is written in small letters here and must still find VES. The
             // start is compared with DateToTurn of the same text, so the case holds whatever turn
             // the date falls on.
             TDiploObject* o = w.object("KSH", "VES", Alliance);
             return o && o->StartTurn == DateToTurn(date);
         }},
        {"a blank before the date", "AddDiploItem = VES;5; " + date, 0, "Using current turn.",
         nullptr,
         [](DiploWorld& w) {
             // Unlike the blank before the option number in the first case, one before the date
             // makes the command fall back to the current turn, and the report says so.
             TDiploObject* o = w.object("KSH", "VES", Alliance);
             return o && o->StartTurn == w.turn();
         }},
        {"a repeat", "AddDiploItem = VES;5\nAddDiploItem = VES;5", 0, "error code 2", nullptr,
         [](DiploWorld& w) { return w.countOf("KSH", "VES", Alliance) == 1; }},
        {"itself", "AddDiploItem = KSH;5", 0, "error code -1", "has been added",
         [](DiploWorld& w) { return w.countOf("KSH", "KSH", Alliance) == 0; }},
        {"a war score on a war", "AddDiploItem = VES;1;now;40", 0, "has been added", nullptr,
         [](DiploWorld& w) {
             // The score is seen from each side with opposite signs: 40 for KSH, which gave the
             // command, reads as -40 for VES.
             TDiploObject* o = w.object("KSH", "VES", War);
             return o && o->GetWarScore(w.fac("KSH")) == 40 && o->GetWarScore(w.fac("VES")) == -40;
         }},
        {"no war score without war", "AddDiploItem = VES;3;now;40", 0, "has been added", nullptr,
         [](DiploWorld& w) {
             // The same fourth parameter of 40 on a passage right is no error: the object is added
             // and its score stays 0.
             TDiploObject* o = w.object("KSH", "VES", Passage);
             return o && o->WarScore == 0;
         }},
        {"one past the last option", "AddDiploItem = VES;29", 1,
         "=> AddDiploItem: DIDefUID: DI definition not found! UID: 29", nullptr,
         [](DiploWorld& w) { return w.objects().GetCount() == 0; }},
        {"letters", "AddDiploItem = VES;five", 1, "=> AddDiploItem: DIDefUID: Not a number: five",
         nullptr, nullptr},
        {"unknown target", "AddDiploItem = ZZZ;5", 1, "=> AddDiploItem: No target faction", nullptr,
         nullptr},
        {"one parameter", "AddDiploItem = VES", 1, "=> AddDiploItem: Wrong numbers of parameters.",
         nullptr, nullptr},
        {"five parameters", "AddDiploItem = VES;5;a;1;2", 1,
         "=> AddDiploItem: Wrong numbers of parameters.", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the alliance left by one case would make the next be refused as a repeat,
        // with error code 2 in place of the outcome it expects.
        objects().Clear();
        const RunResult r = act(c.body);
        EXPECT_EQ(r.errors, c.errors);
        if (c.line) {
            EXPECT_TRUE(hasLine(r.lines, c.line));
        }
        if (c.absent) {
            EXPECT_FALSE(hasLine(r.lines, c.absent));
        }
        if (c.holds) {
            EXPECT_TRUE(c.holds(*this));
        }
    }
    // Without a selected faction.
    objects().Clear();
    // Goes through run and not act, because act would select KSH. The selection made by the
    // earlier runs must not carry over to this one.
    const RunResult r =
        run("StartEvent = EvtDiplo|99|0|NULL|NULL|NULL|NULL\nActions\nAddDiploItem = VES;5\n"
            "EndEvent\n");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> AddDiploItem: No Selected faction"));
    // The same option already runs the other way.
    put("VES", "KSH", Alliance);
    const RunResult mirror = act("AddDiploItem = VES;5");
    EXPECT_EQ(mirror.errors, 0);
    EXPECT_TRUE(hasLine(mirror.lines, "error code 3"));
    EXPECT_EQ(object("KSH", "VES", Alliance), nullptr);
    objects().Clear();
    // A proposal of the option still on its way: among the selected
    // faction's new proposals (4), or among those the target received (5).
    const TDiploObjectStruc proposal = record(fac("KSH"), fac("VES"), turn(), Alliance, dsNew);
    fac("KSH")->DiploOutgoing->AddByStruc(proposal);
    const RunResult proposed = act("AddDiploItem = VES;5");
    EXPECT_EQ(proposed.errors, 0);
    EXPECT_TRUE(hasLine(proposed.lines, "AddDiploItem: Can't add this Diplo Object 5"));
    EXPECT_TRUE(hasLine(proposed.lines, "error code 4"));
    // Emptied before the next step, so that code 5 can come from the target's incoming list alone.
    fac("KSH")->DiploOutgoing->Clear();
    fac("VES")->DiploIncoming->AddByStruc(proposal);
    const RunResult pending = act("AddDiploItem = VES;5");
    EXPECT_EQ(pending.errors, 0);
    EXPECT_TRUE(hasLine(pending.lines, "error code 5"));
    // The proposals stand in the factions' own lists, so the game's list is still empty if both
    // commands were refused.
    EXPECT_EQ(objects().GetCount(), 0);
}

TEST_F(DiploWorld, AddDiploItemTellsTheFactions) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* name;
        int32_t option;
        std::vector<std::string> ksh, ves, tam;
    };
    const std::vector<Case> cases = {
        {"accepted",
         Alliance,
         {"strOurDiploObjGenericAnswerYes"},
         {"strOtherDiploObjGenericAnswerYes"},
         {"strCMNDiploObjGenericAnswerYes"}},
        {"a unilateral war",
         War,
         {"strCMNDOWInEffect"},
         {"strCMNDOWInEffect"},
         {"strCMNDOWInEffect"}},
        {"unilateral",
         Passage,
         {"strOurDiploObjUnilateralInEffect"},
         {"strOtherDiploObjUnilateralInEffect"},
         {"strCMNDiploObjUnilateralInEffect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        objects().Clear();
        // Set again in each round, because the end of the loop body leaves the mode at 0, in which
        // no messages are sent.
        game->SetFileMode(1);
        // TAM is no party to the object. Its new messages are the common ones, while KSH and VES
        // get wording of their own except for a war, where the three titles are the same.
        const int32_t k = fac("KSH")->Events.Count(), v = fac("VES")->Events.Count(),
                      t = fac("TAM")->Events.Count();
        const RunResult r = act("AddDiploItem = VES;" + std::to_string(c.option));
        EXPECT_EQ(r.errors, 0);
        EXPECT_EQ(titles("KSH", k), c.ksh);
        EXPECT_EQ(titles("VES", v), c.ves);
        EXPECT_EQ(titles("TAM", t), c.tam);
        TGameEvent* m = fac("TAM")->Events.Get(t);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Kind, 191 + 7);
        // The text order of the common message.
        const std::string ksh = fac("KSH")->GetName(), ves = fac("VES")->GetName();
        if (c.option == Alliance) {
            EXPECT_EQ(m->Marker2, ksh);
            EXPECT_EQ(m->Marker3, ves);
        } else if (c.option == War) {
            EXPECT_EQ(m->Marker1, ksh);
            EXPECT_EQ(m->Marker2, ves);
        } else {
            EXPECT_EQ(m->Marker1, ves);
            EXPECT_EQ(m->Marker3, ksh);
        }
        // Nothing is told while a game is set up.
        objects().Clear();
        // The list is cleared first, or the second command would be refused as a repeat. The check
        // that the object exists then shows that the silence comes from the mode and not from a
        // refusal.
        game->SetFileMode(0);
        const int32_t k0 = fac("KSH")->Events.Count();
        act("AddDiploItem = VES;" + std::to_string(c.option));
        EXPECT_EQ(fac("KSH")->Events.Count(), k0);
        EXPECT_NE(object("KSH", "VES", c.option), nullptr);
    }
}

TEST_F(DiploWorld, RemDiploItemTakesOneEachWay) {
    ASSERT_TRUE(loaded);
    game->SetFileMode(1);
    objects().Clear();
    // Two alike one way, one the other way and one to a third faction. The command should take a
    // single object from each direction between KSH and VES, leaving counts of 1, 0 and 1.
    put("KSH", "VES", Passage);
    put("KSH", "VES", Passage);
    put("VES", "KSH", Passage);
    put("KSH", "TAM", Passage);
    const int32_t k = fac("KSH")->Events.Count();
    const RunResult r = act("RemDiploItem = VES;3");
    EXPECT_EQ(r.errors, 0);
    EXPECT_FALSE(hasLine(r.lines, commandLine));
    EXPECT_EQ(countOf("KSH", "VES", Passage), 1);
    EXPECT_EQ(countOf("VES", "KSH", Passage), 0);
    EXPECT_EQ(countOf("KSH", "TAM", Passage), 1);
    // Ours for the one we sent, the other side's for the one we got.
    EXPECT_EQ(titles("KSH", k), (std::vector<std::string>{"strOurDiploObjPastTurnAborted",
                                                          "strOtherDiploObjPastTurnAborted"}));
    // Nothing left the target's way: no line, no error.
    const RunResult none = act("RemDiploItem = TAM;5");
    EXPECT_EQ(none.errors, 0);
    EXPECT_FALSE(hasLine(none.lines, commandLine));

    // Each line is one script error. The number is read before the option is looked up: x fails as
    // a number, while -1 is read and then not found.
    const std::vector<std::pair<std::string, std::string>> errors = {
        {"RemDiploItem = VES", "=> RemDiploItem: Wrong numbers of parameters."},
        {"RemDiploItem = ZZZ;3", "=> RemDiploItem: No target faction"},
        {"RemDiploItem = VES;x", "=> RemDiploItem: DIDefUID: Not a number: x"},
        {"RemDiploItem = VES;-1", "=> RemDiploItem: DIDefUID: DI definition not found! UID: -1"},
    };
    for (const auto& [body, line] : errors) {
        SCOPED_TRACE(body);
        const RunResult e = act(body);
        EXPECT_EQ(e.errors, 1);
        EXPECT_TRUE(hasLine(e.lines, line));
    }
}

TEST_F(DiploWorld, SettleWhitePeace) {
    ASSERT_TRUE(loaded);
    game->SetFileMode(0);
    objects().Clear();
    put("KSH", "VES", War);
    // Makes sure there is a war to end; otherwise finding none after the command would prove
    // nothing.
    ASSERT_NE(fac("KSH")->GetWarObject(fac("VES")), nullptr);
    RunResult r = act("SettleWhitePeace = VES");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "SettleWhitePeace: Peace settled with"));
    EXPECT_EQ(fac("KSH")->GetWarObject(fac("VES")), nullptr);
    // A second peace has no war to end. That is told in the report but is not a script error.
    r = act("SettleWhitePeace = VES");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "a formal War must exist."));

    objects().Clear();
    put("KSH", "VES", War);
    // Here KSH is the receiver, so all must settle wars that others declared as well as its own.
    // Two wars give two settled lines.
    put("TAM", "KSH", War);
    r = act("SettleWhitePeace = all");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(std::count_if(r.lines.begin(), r.lines.end(),
                            [](const std::string& l) {
                                return l.find("Peace settled with") != std::string::npos;
                            }),
              2);
    EXPECT_FALSE(hasLine(r.lines, "could not"));
    EXPECT_FALSE(fac("KSH")->IsAtWar());
    // The word is taken in any case, and with no war left the command writes no line.
    r = act("SettleWhitePeace = ALL");
    EXPECT_FALSE(hasLine(r.lines, commandLine));

    EXPECT_EQ(act("SettleWhitePeace = ZZZ").errors, 1);
    EXPECT_EQ(act("SettleWhitePeace = VES;TAM").errors, 1);
}

TEST_F(DiploWorld, ChgPrisoners) {
    ASSERT_TRUE(loaded);
    TFaction* k = fac("KSH");
    k->Prisoners.Clear();
    // XXX shares the change among the factions whose prisoners are already held. With an empty
    // ledger there is nobody to share among, so the total stays 0.
    RunResult r = act("ChgPrisoners = XXX; 10");
    EXPECT_TRUE(hasLine(r.lines, "New prisoners total is 0"));
    k->ChangePrisoners("VES", 30);
    k->ChangePrisoners("TAM", 10);
    // 7.5 and 2.5 round to the even 8 and 2.
    r = act("ChgPrisoners = XXX; 10");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(k->GetPrisoners("VES"), 38);
    EXPECT_EQ(k->GetPrisoners("TAM"), 12);
    EXPECT_TRUE(hasLine(r.lines, "New prisoners total is 50"));
    // A tag that would split the ledger is refused, nothing changed.
    for (const char* bad : {"V&S", "V|S"}) {
        SCOPED_TRACE(bad);
        r = act(std::string("ChgPrisoners = ") + bad + "; 5");
        EXPECT_EQ(r.errors, 1);
        EXPECT_EQ(k->GetTotalPrisoners(), 50);
    }
    // Taking the last 12 away removes TAM's entry itself, so the ledger's count falls to 1, for
    // VES.
    r = act("ChgPrisoners = TAM; -12");
    EXPECT_EQ(k->GetPrisoners("TAM"), 0);
    EXPECT_EQ(k->Prisoners.Count(), 1);
    EXPECT_EQ(act("ChgPrisoners = TAM").errors, 1);
}

TEST_F(DiploWorld, PassageListsRefillForTribalFactions) {
    ASSERT_TRUE(loaded);
    game->SetFileMode(0);
    objects().Clear();
    TFaction* ves = fac("VES");
    ves->SetKind(3);  // tribal: a plain refresh would leave its list as it is
    ASSERT_EQ(ves->GetKind(), 3);
    // Wants KSH in the list exactly once, so a refill that adds it twice fails too.
    const auto refilled = [&] {
        return std::count(ves->PassageGivers.begin(), ves->PassageGivers.end(), fac("KSH")) == 1;
    };
    ves->PassageGivers.clear();
    act("AddDiploItem = VES;3");
    EXPECT_TRUE(refilled());
    // Emptied again, so that KSH's presence after the removal command must come from that
    // command's own refill and not from the one before.
    ves->PassageGivers.clear();
    act("RemDiploItem = VES;3");
    EXPECT_TRUE(refilled());
}
