// Messages of the event scripts and the changes of occurrence counters.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

// Reaches factions by tag and picks out the messages that a single run added.
class MessageWorld : public ScriptWorld {
public:
    TFaction* fac(const char* t) { return engine().FactionByTag(t); }
    // The messages the faction got since the mark.
    std::vector<TGameEvent*> since(TFaction* f, int32_t mark) {
        // Relies on new messages being appended behind the mark. The pop-up commands insert at the
        // front, so this would return the wrong messages for them. The pointers still belong to
        // the faction's list.
        std::vector<TGameEvent*> out;
        for (int32_t i = mark; i < f->Events.Count(); ++i) out.push_back(f->Events.Get(i));
        return out;
    }
};

// An event of the given header fields (title|display|flavour|focus) whose
// actions are the body.
std::string msgEvent(const std::string& header, const std::string& body,
                     const std::string& prelude = "SelectFaction = KSH\n") {
    // The prelude goes ahead of StartEvent, so the selection is already in force when the event
    // opens. Passing another prelude changes the faction, for example to CMN for a broadcast.
    return prelude + "StartEvent = " + header + "\nActions\n" + body + "\nEndEvent\n";
}

}  // namespace

TEST_F(MessageWorld, FlavourMessagesOfTheEvent) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* name;
        std::string script;
        int32_t added;  // messages the Keshan get
        // Gets the new messages and the run result. It is called only after the number of messages
        // has been confirmed, so it may index m directly.
        std::function<void(const std::vector<TGameEvent*>&, const RunResult&)> check;
    };
    // Two markers, so a test can tell filling the first one from filling both.
    const std::string t2 = "News \xA4 and \xA4";
    // In the header the third field is the display type, the fourth the text and the sixth the
    // focus region. A region may also come from SelectRegion inside the actions, as in the last
    // row, where the header holds NULL but the message carries region 2.
    const std::vector<Case> cases = {
        {"two GenMsg lines send once", msgEvent("EvtA|9|1|Text|NULL|NULL|NULL", "GenMsg\nGenMsg"),
         1,
         [](const auto& m, const RunResult& r) {
             EXPECT_EQ(m[0]->Kind, 27);
             // A message without a focus region carries -1.
             EXPECT_EQ(m[0]->RegionUID, -1);
             EXPECT_TRUE(hasLine(r.lines, "Flavor Message Generated: EvtA no focus region"));
         }},
        {"the Actions message, then GenMsg with the marker filled",
         msgEvent(t2 + "|9|1|Text|NULL|3|NULL", "GenMsg"), 2,
         [t2](const auto& m, const RunResult& r) {
             // The message sent by the Actions line keeps the title as written, with both markers.
             // Only the later GenMsg fills one in.
             EXPECT_EQ(m[0]->Title, t2);
             // First and last position agree only when no more than one marker is left. Together
             // with the next check this shows that the title was changed.
             EXPECT_EQ(m[1]->Title.find('\xA4'), m[1]->Title.rfind('\xA4'));
             EXPECT_NE(m[1]->Title, t2);
             EXPECT_EQ(m[1]->RegionUID, 3);
             EXPECT_TRUE(hasLine(r.lines, "Region 3"));
         }},
        {"without a region the first marker goes, the second stays",
         msgEvent(t2 + "|9|1|Text|NULL|NULL|NULL", "GenMsg"), 1,
         [](const auto& m, const RunResult&) { EXPECT_EQ(m[0]->Title, "News  and \xA4"); }},
        {"display type 2 without text becomes 1",
         msgEvent("EvtB|9|2|NULL|NULL|NULL|NULL", "GenMsg"), 1,
         [](const auto& m, const RunResult&) { EXPECT_EQ(m[0]->DisplayType, 1); }},
        {"display type 0 sends nothing and says nothing",
         msgEvent("EvtC|9|0|NULL|NULL|NULL|NULL", "GenMsg"), 0,
         [](const auto&, const RunResult& r) { EXPECT_FALSE(hasLine(r.lines, "Flavor Message")); }},
        {"a broadcast header reaches every faction without a line",
         msgEvent("EvtD|9|1|Text|NULL|NULL|NULL", "GenMsg", "SelectFaction = CMN\n"), 1,
         [](const auto&, const RunResult& r) {
             // The broadcast still delivers: the Keshan count one new message and the loop below
             // checks a second faction. Only the report line is absent.
             EXPECT_FALSE(hasLine(r.lines, "Flavor Message Generated"));
         }},
        {"MsgNeedRegion refuses a message without region, even of type 0",
         "MsgNeedRegion = 1\n" + msgEvent("EvtE|9|0|NULL|NULL|NULL|NULL", "GenMsg"), 0,
         [](const auto&, const RunResult& r) {
             // Type 0 is otherwise silent, as the EvtC row shows, so this warning proves that the
             // region rule is applied before the display type is looked at.
             EXPECT_TRUE(hasLine(r.lines, "[WARNING] Message generation ignored"));
         }},
        {"MsgNeedRegion lets a message with a region through",
         "MsgNeedRegion = 1\n" +
             msgEvent("EvtF|9|1|Text|NULL|NULL|NULL", "SelectRegion = 2\nGenMsg"),
         1, [](const auto& m, const RunResult&) { EXPECT_EQ(m[0]->RegionUID, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch lives in the engine and outlasts a run, so without this reset a row that sets
        // it would affect the rows after it.
        engine().MsgNeedsRegion = false;
        const int32_t mark = fac("KSH")->Events.Count();
        // A second faction is marked as well, since the Keshan count alone cannot tell a broadcast
        // from an ordinary message.
        const int32_t markOrv = fac("ORV")->Events.Count();
        const RunResult r = run(c.script);
        EXPECT_EQ(r.errors, 0);
        const std::vector<TGameEvent*> m = since(fac("KSH"), mark);
        // Must stop here on a mismatch, because the checks read m[0] and m[1].
        ASSERT_EQ(static_cast<int32_t>(m.size()), c.added);
        c.check(m, r);
        // The row is recognised by the word broadcast in its name, so renaming it would silently
        // drop this check.
        if (std::string(c.name).find("broadcast") != std::string::npos) {
            EXPECT_EQ(fac("ORV")->Events.Count(), markOrv + 1);
        }
    }
}

TEST_F(MessageWorld, MessagesDescribedByTheirLines) {
    ASSERT_TRUE(loaded);
    TFaction* k = fac("KSH");
    struct Case {
        const char* body;
        int32_t subType, sound;
    };
    // The fifth parameter is the sound and the optional sixth the sub-type. NULL gives sound -1,
    // but null in small letters is read as 0. A sub-type of -1 ends up as 0, the same as leaving
    // it out. The last row shows that display type 0 does not hold this message back.
    for (const Case& c : std::vector<Case>{{"GenTextMsg = T;1;Text;img;NULL", 0, -1},
                                           {"GenTextMsg = T;1;Text;img;null;-1", 0, 0},
                                           {"GenTextMsg = T;0;Text;img;12;7", 7, 12}}) {
        SCOPED_TRACE(c.body);
        const int32_t mark = k->Events.Count();
        // The header has display type 0, so the event itself sends nothing and the one new message
        // belongs to GenTextMsg.
        const RunResult r = run(msgEvent("EvtT|99|0|NULL|NULL|NULL|NULL", c.body));
        EXPECT_EQ(r.errors, 0);
        ASSERT_EQ(k->Events.Count(), mark + 1);
        const TGameEvent* e = k->Events.Get(mark);
        EXPECT_EQ(e->Kind, 27);
        EXPECT_EQ(e->SubType, c.subType);
        EXPECT_EQ(e->SoundID, c.sound);
        EXPECT_TRUE(hasLine(r.lines, "GenTextMsg Message Generated: T"));
    }

    // Too few parameters under a broadcast: the broadcast line, then the error.
    RunResult r = run(msgEvent("EvtU|99|0|NULL|NULL|NULL|NULL", "GenTextMsg = T;1;Text",
                               "SelectFaction = CMN\n"));
    // The broadcast notice is printed before the parameters are counted, and it does not count as
    // an error itself.
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "GenTextMsg: This is a broadcast."));
    EXPECT_TRUE(hasLine(r.lines, "=> GenTextMsg need 5 params"));

    // The pop-ups and the choice link go first, in the order of the lines
    // reversed.
    k->Events.MakeFlavorMsgEvent("older", "", "", 1, -1, -1, false, "", "", "", "", 0);
    r = run(msgEvent("EvtV|99|0|NULL|NULL|NULL|NULL",
                     "PopUpText = P1;3;v;Text;img;5\nPopUpAdvText = P2;3;v;Text;img;5\n"
                     "GenMCEvent = Choose;MC_17"));
    EXPECT_EQ(r.errors, 0);
    ASSERT_GE(k->Events.Count(), 4);
    // Each command inserts at the front, so the last line run ends up first: GenMCEvent at 0,
    // PopUpAdvText at 1 and PopUpText at 2.
    EXPECT_EQ(k->Events.Get(0)->Kind, 184);
    EXPECT_EQ(k->Events.Get(0)->Name1, "MC_17");
    EXPECT_EQ(k->Events.Get(1)->Kind, 125);
    EXPECT_EQ(k->Events.Get(2)->Kind, 67);
    // Name3 holds the second parameter of PopUpText, as text, and the sixth becomes the sound.
    EXPECT_EQ(k->Events.Get(2)->Name3, "3");
    EXPECT_EQ(k->Events.Get(2)->SoundID, 5);
    EXPECT_EQ(k->Events.Get(k->Events.Count() - 1)->Title, "older");

    // No faction: the pop-up's warning counts and comes before the count.
    r = run(msgEvent("EvtW|99|0|NULL|NULL|NULL|NULL", "PopUpText = a;b;c;d;e;f\nGenMCEvent = x",
                     "SelectFaction = CMN\n"));
    // PopUpText has its full six parameters and fails only for want of a faction. GenMCEvent has
    // one parameter instead of two and reports that, although no faction is selected here either.
    EXPECT_EQ(r.errors, 2);
    EXPECT_TRUE(hasLine(r.lines, "[Warning] PopUpText: No Selected Faction"));
    EXPECT_FALSE(hasLine(r.lines, "PopUpText need 6"));
    EXPECT_TRUE(hasLine(r.lines, "=> GenMCEvent need 2 params"));
}

TEST_F(MessageWorld, MsgNeedRegionTakesExactlyOne) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* line;
        bool on;
    };
    // Only the plain value 1 turns the switch on. Any other accepted value turns it off without an
    // error, including the word true. The third row switches it on first, so the false it expects
    // comes from its second line.
    for (const Case& c : std::vector<Case>{{"MsgNeedRegion = 1", true},
                                           {"MsgNeedRegion = true", false},
                                           {"MsgNeedRegion = 1\nMsgNeedRegion = ; 1", false}}) {
        SCOPED_TRACE(c.line);
        const RunResult r = run(c.line);
        EXPECT_EQ(r.errors, 0);
        EXPECT_EQ(engine().MsgNeedsRegion, c.on);
    }
    // A second value is refused even though the first one is good.
    EXPECT_EQ(run("MsgNeedRegion = 1;0").errors, 1);
}

TEST_F(MessageWorld, OccurrenceCounters) {
    ASSERT_TRUE(loaded);
    // Event and counter names are matched without regard to case, and Max is enough to name the
    // maximum. The header's second field starts the maximum at 5, so adding 5 gives 10, while the
    // current count goes from 0 to -1.
    const RunResult r =
        run("StartEvent = EvtOcc|5|0|NULL|NULL|NULL|NULL\nConditions\nActions\n"
            "ChgEvtOccurs = evtocc;cuoccurs;-1\nChgEvtOccurs = EvtOcc;Max;5\n"
            "SetEvtOccurs = EvtNever;MaxOccurs;3\nChgEvtOccurs = EvtOcc;x\nEndEvent\n");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "[Warning] Event EvtNever not yet referenced"));
    EXPECT_TRUE(hasLine(r.lines, "Max Occurences: 10 Current Occurences: -1"));
    // EndEvent counted the run on top.
    EXPECT_EQ(state("EvtOcc")->Occurences, 0);
    EXPECT_EQ(state("EvtOcc")->MaxOccurs, 10);

    // Saturating at the ends of the range.
    run("StartEvent = EvtOcc|5|0|NULL|NULL|NULL|NULL\nConditions\nActions\n"
        "SetEvtOccurs = EvtOcc;MaxOccurs;2147483647\nChgEvtOccurs = EvtOcc;MaxOccurs;10\n"
        "EndEvent\n");
    // Adding 10 in plain 32-bit arithmetic would wrap to -2147483639. The counter stops at the
    // upper limit instead.
    EXPECT_EQ(state("EvtOcc")->MaxOccurs, INT_MAX);
}
