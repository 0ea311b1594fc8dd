// Diplomatic options, objects and their lists, the treaty matrix, relations
// and war, treaty rights: on the demo module's factions and options.
#include <fstream>
#include <sstream>

#include "factions/DiploWorld.h"

using namespace diplotest;

namespace {

// Exercises the treaty layer on the fixture's world: records are put into proposal lists or the
// global list, and the factions are then asked about war, alliance and rights. A treaty counts
// once it stands in the global list; the lists DiploOutgoing and DiploIncoming hold proposals on
// their way there. Many tests ask the same question before and after a write, because answers are
// kept between calls and must follow the change. Settings, turn and option definitions are changed
// in place, so the order of the steps within a test matters.
class Diplomacy : public DiploWorld {};

// Reads in binary mode so that line ends reach the caller unchanged, which matters where a saved
// text is compared with its final "\r\n". A file that does not open gives an empty string, not an
// error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(Diplomacy, DemoOptionsLoadInSequenceAndAnswerTheirAttributes) {
    const TDiplomacyDefList& defs = *GameDB().DiplomacyDefs;
    ASSERT_EQ(defs.Count(), 29);
    EXPECT_TRUE(defs.LoadStats().NumberingOK);
    // Look-ups ignore letter case and may carry a level: "*Military* 2" finds the alliance, while
    // level 3, which no option has, gives a null pointer.
    EXPECT_EQ(defs.GetByAttribute("*dow*"), defs.At(optDeclareWar));
    EXPECT_EQ(defs.GetByAttribute("*War*"), defs.At(optWar));
    EXPECT_EQ(defs.GetByAttribute("*Military* 2"), defs.At(optAlliance));
    EXPECT_EQ(defs.GetByAttribute("*Military* 3"), nullptr);
    EXPECT_EQ(defs.At(optAlliance)->GetAttributeLevel("*MILITARY*"), 2);
    EXPECT_EQ(defs.At(optWar)->GetMainAttribute(), "*War*");
    EXPECT_TRUE(defs.At(optPeace)->HasSubProposal("*askclaim*"));
    EXPECT_EQ(defs.At(optPeace)->GetSubProposalTextKey(2), "strProposalClaimed");
    EXPECT_EQ(defs.At(optWar)->DIDuration, 999);
    EXPECT_EQ(defs.At(optWar)->IsAbortedBy, optPeace);
    // The two limits show that MinRelSecure is kept per option: peace asks for at least -60,
    // passage has the lowest relationship value, -100.
    EXPECT_EQ(defs.At(optPeace)->MinRelSecure, -60);
    EXPECT_EQ(defs.At(optPassage)->MinRelSecure, -100);

    // Levels: a small-letter item without a level is level 1.
    TDiplomacyDef d;
    // Two edge cases in one text: "*war*" has no level and counts as 1, so "*War* 2" fails, while
    // "*CB* x" has a level that is no number and reads as 0.
    d.Attributes = "*war*|*CB* x";
    EXPECT_TRUE(d.HasAttribute("*War*"));
    EXPECT_TRUE(d.HasAttribute("*War* 1"));
    EXPECT_FALSE(d.HasAttribute("*War* 2"));
    EXPECT_EQ(d.GetAttributeLevel("*CB*"), 0);
    EXPECT_TRUE(d.HasAnyAttribute("*Peace*|*WAR*"));
    // The attributes were already asked for above, so items parsed from the old text exist here.
    // Answering from them would still report "*War*".
    d.Attributes = "*Peace*";  // the parsed items follow the text
    EXPECT_FALSE(d.HasAttribute("*War*"));
}

// The list is given the module's option data in both modes, so its emptiness comes from the mode
// and not from a lack of data. A look-up in the empty list gives a null pointer.
TEST_F(Diplomacy, BelowTreatyModeTheOptionListStaysEmpty) {
    for (int32_t mode : {0, 1}) {
        Settings().rulDiplomacyMode = mode;
        TDiplomacyDefList list(game, diploModule("GameData/Diplomacy"));
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.GetByAttribute("*War*"), nullptr);
    }
}

TEST_F(Diplomacy, CostText) {
    // No string tables are loaded: keys come back as they are.
    TDiplomacyDef d;
    EXPECT_EQ(d.GetCostText(), "strDiploCostIsFree");
    d.DiplomatCost = 1;
    EXPECT_EQ(d.GetCostText(), "strDiploCostOneDiplomat");
    d.DiplomatCost = 2;
    d.PrestigeCost = 3;
    // The success formula is added to the text once these three weights are set. The parts are
    // joined in a fixed order, diplomats, prestige, formula, with nothing between them but what
    // the strings themselves bring.
    d.SuccessImperialism = d.SuccessDiplomacy = d.SuccessAdministration = 50;
    EXPECT_EQ(d.GetCostText(),
              "strDiploCostSeveralDiplomatsstrDiploCostPrestigestrDiploCostSuccessFormula");
}

// Objects and lists read back what they wrote: read, write, read, write.
TEST_F(Diplomacy, SavedObjectsRoundTrip) {
    // A record is sixteen integers followed by four texts, between two "#DO#" markers. The
    // integers start with sender, receiver, start turn, end turn, option and state: here 0 to 2,
    // turns 12 to 36, option 1, state 6.
    const std::string war = "#DO#0|2|12|36|1|6|-1|0|0|-7|0|0|0|0|0|0|NULL|NULL|0&2|NULL|#DO#";
    // Fills all four texts: third parties, crisis rounds, terms and crisis status. Each has its
    // own inner separators, so this record shows that they survive inside the "|" fields.
    const std::string peace =
        "#DO#2|0|10|22|2|0|-1|5|3|7|1|-1|0|4|5|6|KSH&VES|#CRS#1&2#CRS#|"
        "*AskReparations*100&4*AskReparations**AskClaim*3&4*AskClaim*|1&Talks&DOW&STAKE&x&Prestige "
        "5|#DO#";
    struct Case {
        const char* name;
        std::string text;
        int32_t count;
    };
    // Empty text is a valid list of no objects. Text outside a marker pair is dropped on reading
    // and does not affect the count.
    const Case cases[] = {
        {"empty", "", 0},
        {"war", war, 1},
        {"war and peace", war + peace, 2},
        {"text around the markers", "junk" + war + "more junk" + peace, 2},
    };
    for (const Case& c : cases) {
        TDiploObjectList first(game, nullptr, true);
        ASSERT_TRUE(first.UnSerialize(c.text)) << c.name;
        EXPECT_EQ(first.GetCount(), c.count) << c.name;
        const std::string once = first.Serialize();
        TDiploObjectList second(game, nullptr, true);
        second.UnSerialize(once);
        // Compared with the first write and not with the input, since the junk around the markers
        // is not written back.
        EXPECT_EQ(second.Serialize(), once) << c.name;
    }
    TDiploObjectList list(game, nullptr, true);
    list.UnSerialize(war + peace);
    // Without junk the text must come back exactly, including the order of the objects.
    EXPECT_EQ(list.Serialize(), war + peace);
    TDiploObject* p = list.Get(1);
    // The saved record holds the option's number but no name; the object takes the name from the
    // option's definition.
    EXPECT_EQ(p->Name, GameDB().DiplomacyDefs->At(optPeace)->Name);
    int32_t a = 0, b = 0;
    // The term "*AskReparations*100&4*AskReparations*" is cut at its tag and split at "&", giving
    // 100 and 4. The claim term works the same way and yields regions 3 and 4.
    p->GetReparationsTerm(a, b);
    EXPECT_EQ(a, 100);
    EXPECT_EQ(b, 4);
    TIntList regions;
    p->GetClaimTerm(regions);
    ASSERT_EQ(regions.Count(), 2);
    EXPECT_EQ(regions.Items(1), 4);
    // Both flags and the entry below come from the last text, "1&Talks&DOW&STAKE&x&Prestige 5".
    // Entry 0 is "Prestige 5", split into a name and a value.
    EXPECT_TRUE(p->IsCrisisWar());
    EXPECT_TRUE(p->IsCrisisStakeSet());
    std::string name;
    int32_t value = 0;
    p->GetCrisisStatusEntry(0, name, value);
    EXPECT_EQ(name, "Prestige");
    EXPECT_EQ(value, 5);
    EXPECT_EQ(p->GetThirdParty(1), tag("VES"));
    // An index past the two stored tags gives a null pointer, so callers can probe without knowing
    // the count.
    EXPECT_EQ(p->GetThirdParty(6), nullptr);
    TCrisisRoundSave round;
    // Rounds are counted from 1, while Ints is counted from 0: round 1 is "1&2", so Ints[1] is 2.
    // Asking for round 2, which is not stored, returns false.
    EXPECT_TRUE(p->GetCrisisRound(1, round));
    EXPECT_EQ(round.Ints[1], 2);
    EXPECT_FALSE(p->GetCrisisRound(2, round));
    // An object's empty texts are written as NULL.
    TDiploObjectStruc r;
    r.SenderUID = 3;
    r.ReceiverUID = 7;
    r.StartTurn = 12;
    r.EndTurn = 36;
    r.OptionUID = 5;
    r.State = 6;
    TDiploObject o(&list);
    o.AssignStruc(r);
    // Pins the order of the first six fields, each set to a value of its own except the state.
    // Fields left alone write their defaults: -1 for the seventh, 0 for the other integers.
    EXPECT_EQ(o.Serialize(), "#DO#3|7|12|36|5|6|-1|0|0|0|0|0|0|0|0|0|NULL|NULL|NULL|NULL|#DO#");
}

TEST_F(Diplomacy, BadSavedObjectsAreSkippedWithoutEndingTheRun) {
    const std::string good = "#DO#0|2|12|36|1|6|-1|0|0|0|0|0|0|0|0|0|NULL|NULL|NULL|NULL|#DO#";
    struct Case {
        const char* name;
        std::string text;
        int32_t count;
        const char* logged;
    };
    // The good record stands before the broken one in the first case and after it in others, so
    // both a kept earlier object and a continued run are covered. A field that is no number is
    // reported with the same message as a wrong field count. Option 99 is outside because the demo
    // list has 29 entries.
    const Case cases[] = {
        {"odd number of markers", good + "#DO#0|2|12", 1, "Unpaired marker"},
        {"lone marker", "#DO#", 0, "Unpaired marker"},
        {"wrong field count", "#DO#1|2|3|#DO#" + good, 1, "wrong number of single elements"},
        {"not a number", "#DO#x|2|12|36|1|6|-1|0|0|0|0|0|0|0|0|0|NULL|NULL|NULL|NULL|#DO#" + good,
         1, "wrong number of single elements"},
        {"option outside the list",
         "#DO#0|2|12|36|99|6|-1|0|0|0|0|0|0|0|0|0|NULL|NULL|NULL|NULL|#DO#" + good, 1,
         "option UID outside"},
        {"negative option", "#DO#0|2|12|36|-1|6|-1|0|0|0|0|0|0|0|0|0|NULL|NULL|NULL|NULL|#DO#", 0,
         "option UID outside"},
    };
    for (const Case& c : cases) {
        log.clear();
        TDiploObjectList list(game, nullptr, true);
        // Reading returns true even where nothing could be kept; a caller learns of skipped
        // records from the log and the count, not from the result.
        EXPECT_TRUE(list.UnSerialize(c.text)) << c.name;
        EXPECT_EQ(list.GetCount(), c.count) << c.name << " " << list.Serialize();
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        EXPECT_FALSE(log.contains("[Critical ]")) << c.name;
    }
    // With the option list empty (below treaty mode) nothing is kept.
    GameDB().DiplomacyDefs = std::make_unique<TDiplomacyDefList>();
    TDiploObjectList list(game, nullptr, true);
    list.UnSerialize(good);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(Diplomacy, TreatyMatrixLine) {
    TTreatyMatrix m(game);
    // An empty matrix still writes both marker pairs, the first with nothing inside and the second
    // with NULL, and that text reads back as empty.
    EXPECT_EQ(m.Serialize(), "[TMILM][TMILM][TMTDB]NULL[TMTDB]");
    EXPECT_TRUE(m.UnSerialize(m.Serialize()));
    EXPECT_TRUE(m.Matrix.UIDs.List.empty());
    // The UIDs are out of order on purpose: rows follow the order of adding, and the line below
    // starts 4|9|2 and not 2|4|9.
    for (int32_t uid : {4, 9, 2}) m.AddFaction(uid);
    ASSERT_EQ(m.Matrix.Rows.size(), 3u);
    // The matrix is a triangle: row k has k + 1 cells, so a pair is held once. Three factions give
    // rows of 1, 2 and 3 cells.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(m.Matrix.Rows[k].size(), k + 1);
    const std::string line = m.Serialize();
    // Byte A7 opens each row and closes the last one, and each empty cell writes just its "&". The
    // rows of 1, 2 and 3 cells therefore read as "&", "&&" and "&&&".
    EXPECT_EQ(line, "[TMILM]4|9|2|\xA7&\xA7&&\xA7&&&\xA7[TMILM][TMTDB]NULL[TMTDB]");
    // The second text has other content between the [TMTDB] markers. Reading ignores it, and the
    // next write puts NULL there again.
    for (const std::string& text : {line, line.substr(0, line.find("NULL")) + "anything[TMTDB]"}) {
        TTreatyMatrix back(game);
        EXPECT_TRUE(back.UnSerialize(text));
        EXPECT_EQ(back.Serialize(), line);
    }
}

TEST_F(Diplomacy, RelationshipValues) {
    TFaction* k = tag("KSH");
    TFaction* o = tag("ORV");
    EXPECT_EQ(k->GetRelationship(o, true), 0);
    // The last argument chooses between setting (false) and adding (true). One value serves both
    // directions, so it is read back from the other side.
    k->AlterRelationshipWithFaction(o, 90, false);
    EXPECT_EQ(o->GetRelationship(k, true), 90);
    // 90 + 30 would be 120; the stored value stops at 100.
    k->AlterRelationshipWithFaction(o, 30, true);
    EXPECT_EQ(k->GetRelationship(o, true), 100);
    // -999 is not held at the lower bound but reads as 0, and the next change counts from there: 0
    // + 10 = 10. By contrast, -300 further down is held at -100.
    k->AlterRelationshipWithFaction(o, -999, false);
    EXPECT_EQ(k->GetRelationship(o, true), 0);
    k->AlterRelationshipWithFaction(o, 10, true);
    EXPECT_EQ(k->GetRelationship(o, true), 10);
    k->AlterRelationship("ORV", -300, false);
    EXPECT_EQ(k->GetRelationship(o, true), -100);
    // A faction's relationship with itself reads 100, and the rebels read -100 toward others;
    // neither was set by the test.
    EXPECT_EQ(k->GetRelationship(k, true), 100);
    TFaction* reb = tag("REB");
    ASSERT_NE(reb, nullptr);
    EXPECT_EQ(reb->GetRelationship(k, true), -100);
}

TEST_F(Diplomacy, RelationModesAndSimpleLoyalty) {
    TFaction* k = tag("KSH");
    TFaction* o = tag("ORV");
    TFaction* reb = tag("REB");
    struct Case {
        int32_t mode;
        int32_t rel;
        bool hostile, isFriend, neutral, ally, atWar;
    };
    // In mode 0 others are hostile whatever the relationship. In mode 1 the value decides: below 0
    // hostile, 0 to 24 neutral, from 25 friend and ally. In mode 2 war and alliance need a treaty,
    // so -80 is not hostile and 30 is a friend but no ally.
    const Case cases[] = {
        {0, 50, true, false, false, false, true},    {1, -1, true, false, false, false, true},
        {1, 0, false, false, true, false, false},    {1, -25, true, false, false, false, true},
        {1, 25, false, true, false, true, false},    {1, 24, false, false, true, false, false},
        {2, -80, false, false, false, false, false}, {2, 30, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        Settings().rulDiplomacyMode = c.mode;
        k->AlterRelationshipWithFaction(o, c.rel, false);
        const std::string at = "mode " + std::to_string(c.mode) + " rel " + std::to_string(c.rel);
        EXPECT_EQ(k->IsHostile(o), c.hostile) << at;
        EXPECT_EQ(k->IsEnemy(o), c.hostile) << at;
        EXPECT_EQ(k->IsFriend(o), c.isFriend) << at;
        EXPECT_EQ(k->IsNeutral(o), c.neutral) << at;
        EXPECT_EQ(k->IsMilitaryAlly(o, false), c.ally) << at;
        // The rebels read -100 toward everybody; they alone never make a
        // faction be at war.
        EXPECT_EQ(k->IsAtWar(), c.atWar) << at;
        EXPECT_TRUE(k->IsHostile(reb)) << at;
        EXPECT_TRUE(k->IsFriend(k)) << at;
        EXPECT_FALSE(k->IsEnemy(k) || k->IsNeutral(k)) << at;
    }
    Settings().rulSimpleLoyalty = true;
    // Under simple loyalty the side decides. Two factions of one side are friend, neutral and ally
    // at once, so these answers must not be treated as excluding each other.
    k->Side = o->Side = 1;
    reb->Side = -1;
    EXPECT_TRUE(k->IsFriend(o) && k->IsNeutral(o) && k->IsMilitaryAlly(o, false));
    EXPECT_FALSE(k->IsHostile(o));
    EXPECT_TRUE(k->IsEnemy(reb) && k->IsHostile(reb));
    // The two answers must differ: a faction of another side is hostile or a friend, not both and
    // not neither.
    EXPECT_FALSE(k->IsHostile(reb) == k->IsFriend(reb));
}

// A bilateral proposal goes out on the first turn's processing and takes
// effect on the second once accepted.
TEST_F(Diplomacy, ARequestGoesFromNewToInEffectOverTwoTurns) {
    TFaction* s = tag("KSH");
    TFaction* r = tag("VES");
    TDiploObjectStruc rec;
    rec.SenderUID = s->GetUID();
    rec.ReceiverUID = r->GetUID();
    rec.OptionUID = optTrade;
    rec.State = dsNew;
    rec.OfferedMargin = 5;
    TDiploObject* x = s->DiploOutgoing->AddByStruc(rec);
    // Adding can yield a null pointer, so the result is checked before it is used.
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(global().CheckDiploObject(x, false), dstSound);
    TDiploObjectStruc out;
    TFaction* third = tag("TAM");
    const std::string trade = GameDB().DiplomacyDefs->At(optTrade)->Name;
    // The newest message of a faction, as its title and four texts.
    auto last = [](TFaction* f) {
        // With no events the index is -1; the null result is turned into an empty list of texts,
        // so a missing message fails the comparison.
        const TGameEvent* m = f->Events.Get(f->Events.Count() - 1);
        return m ? std::vector<std::string>{m->Title, m->Marker1, m->Marker2, m->Marker3,
                                            m->Marker4}
                 : std::vector<std::string>{};
    };
    using Msg = std::vector<std::string>;
    const int32_t thirdBefore = third->Events.Count();
    // Processing changes the object in place and fills the output record with what has to be
    // passed on. Putting that record into the next list is left to the caller, as the test does
    // below.
    global().ProcessDiploRequest(x, out);
    EXPECT_EQ(x->State, dsNotAnswered);
    ASSERT_EQ(out.State, dsNotAnswered);
    EXPECT_EQ(last(s), (Msg{"strOurDiploObjBilateralSent", "", "", trade, r->GetName()}));
    EXPECT_EQ(last(r), (Msg{"strOtherDiploObjBilateralReceive", "", "", trade, s->GetName()}));
    // An unanswered bilateral proposal concerns only its two sides; a third faction is told
    // nothing until it takes effect.
    EXPECT_EQ(third->Events.Count(), thirdBefore);
    // Plays the part of the turn change: the record moves from the sender's outgoing list to the
    // receiver's incoming one. The global list stays empty, so no right exists yet.
    TDiploObject* request = r->DiploIncoming->AddByStruc(out);
    s->DiploOutgoing->Clear();
    EXPECT_EQ(global().GetCount(), 0);
    EXPECT_FALSE(s->HasInvestmentRightWith(r));

    // Next turn: accepted with a margin the offer does not cover, then one
    // it does.
    game->Turn = 11;
    request->State = dsYes;
    // The sender offered 5, so an asked margin of 8 fails. The request keeps its state and can be
    // processed again, and the output state -1 says there is nothing to pass on.
    request->AskedMargin = 8;
    global().ProcessDiploRequest(request, out);
    EXPECT_EQ(request->State, dsYes);
    EXPECT_EQ(out.State, -1);
    EXPECT_EQ(last(s)[0], "strOurDiploObjGenericAnswerMarginFail");
    EXPECT_EQ(last(r)[0], "strOtherDiploObjGenericAnswerMarginFail");
    EXPECT_EQ(third->Events.Count(), thirdBefore);
    // An asked margin equal to the offer is covered.
    request->AskedMargin = 5;
    global().ProcessDiploRequest(request, out);
    EXPECT_EQ(request->State, dsInEffect);
    ASSERT_EQ(out.State, dsInEffect);
    // The term runs from the turn of acceptance, not from that of the proposal: 11 + 24 = 35.
    EXPECT_EQ(out.StartTurn, 11);
    EXPECT_EQ(out.EndTurn, 35);
    EXPECT_EQ(last(s), (Msg{"strOurDiploObjGenericAnswerYes", "", "", trade, r->GetName()}));
    EXPECT_EQ(last(r), (Msg{"strOtherDiploObjGenericAnswerYes", "", "", trade, s->GetName()}));
    EXPECT_EQ(last(third),
              (Msg{"strCMNDiploObjGenericAnswerYes", "", r->GetName(), s->GetName(), trade}));
    EXPECT_EQ(third->Events.Get(third->Events.Count() - 1)->Kind, 191 + 7);
    // The right checked below is answered from the global list, so the record has to be added
    // there first.
    global().AddByStruc(out);
    r->DiploIncoming->Clear();
    EXPECT_TRUE(r->HasInvestmentRightWith(s));
    // The same proposal again is a duplicate of the treaty in effect.
    EXPECT_EQ(global().CheckNewRequest(s, r, false, *GameDB().DiplomacyDefs->At(optTrade)),
              dstDuplicate);
    EXPECT_EQ(global().CheckNewRequest(r, s, false, *GameDB().DiplomacyDefs->At(optTrade)),
              dstMirror);
}

// A unilateral proposal comes into force at once: a war is told to every
// faction alike, anything else to each side in its own words.
TEST_F(Diplomacy, AUnilateralRequestTellsEveryFaction) {
    TFaction* s = tag("KSH");
    TFaction* r = tag("VES");
    TFaction* third = tag("TAM");
    const std::string sName = s->GetName(), rName = r->GetName();
    using Msg = std::vector<std::string>;
    struct Case {
        int32_t option;
        Msg sender, receiver, other;
    };
    const std::string passage = GameDB().DiplomacyDefs->At(optPassage)->Name;
    // The marker positions belong to each title: the war text takes the receiver and then the
    // sender in the last two, while the passage text for third factions takes sender, option and
    // receiver. Changing the order would put the wrong names into a message.
    const std::vector<Case> cases = {
        {optWar,
         {"strCMNDOWInEffect", "", "", rName, sName},
         {"strCMNDOWInEffect", "", "", rName, sName},
         {"strCMNDOWInEffect", "", "", rName, sName}},
        {optPassage,
         {"strOurDiploObjUnilateralInEffect", "", "", passage, rName},
         {"strOtherDiploObjUnilateralInEffect", "", "", passage, sName},
         {"strCMNDiploObjUnilateralInEffect", "", sName, passage, rName}},
    };
    // Collects only the messages from the given index on. Compared with a list of exactly one,
    // this also catches a message sent twice.
    auto newest = [](TFaction* f, int32_t from) {
        std::vector<Msg> out;
        for (int32_t i = from; i < f->Events.Count(); ++i) {
            const TGameEvent* m = f->Events.Get(i);
            out.push_back({m->Title, m->Marker1, m->Marker2, m->Marker3, m->Marker4});
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Each case starts without treaties, so a result cannot depend on the case before it.
        global().Clear();
        const int32_t ns = s->Events.Count(), nr = r->Events.Count(), nt = third->Events.Count();
        TDiploObjectStruc rec;
        rec.SenderUID = s->GetUID();
        rec.ReceiverUID = r->GetUID();
        rec.OptionUID = c.option;
        rec.State = dsNew;
        TDiploObject* x = s->DiploOutgoing->AddByStruc(rec);
        ASSERT_NE(x, nullptr);
        TDiploObjectStruc out;
        global().ProcessDiploRequest(x, out);
        // The object passes from new to in effect in a single call, without the unanswered state
        // of a bilateral proposal.
        EXPECT_EQ(x->State, dsInEffect);
        EXPECT_EQ(newest(s, ns), std::vector<Msg>{c.sender});
        EXPECT_EQ(newest(r, nr), std::vector<Msg>{c.receiver});
        EXPECT_EQ(newest(third, nt), std::vector<Msg>{c.other});
        s->DiploOutgoing->Clear();
    }
}

TEST_F(Diplomacy, WarAndPeaceThroughTheDeclarations) {
    TFaction* k = tag("KSH");
    TFaction* t = tag("TAM");
    t->SetInt(fiPassive, 1);
    // Peace needs a war to end; without one the call returns false.
    EXPECT_FALSE(k->DeclarePeaceTo(t));
    ASSERT_TRUE(k->DeclareWarTo(t));
    TDiploObject* war = k->GetWarObject(t);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(war->OptionUID, optWar);
    EXPECT_EQ(war->State, dsInEffect);
    // The length is the war option's DIDuration of 999 turns.
    EXPECT_EQ(war->EndTurn, game->Turn + 999);
    EXPECT_TRUE(k->IsHostile(t) && t->IsHostile(k));
    EXPECT_TRUE(k->IsAtWar() && t->IsAtWar() && k->IsAtLimitedWar());
    EXPECT_FALSE(k->IsAtTotalWar());
    EXPECT_FALSE(tag("ORV")->IsAtWar());
    EXPECT_EQ(k->GetRelationship(t, true), -25);
    // Being declared war on clears the passive flag set above, and the declaration leaves nothing
    // waiting in the target's incoming list.
    EXPECT_EQ(t->GetInt(fiPassive), 0);
    EXPECT_EQ(t->DiploIncoming->GetCount(), 0);
    // A second declaration against the same faction is refused and adds no object.
    EXPECT_FALSE(k->DeclareWarTo(t));
    EXPECT_EQ(global().GetCount(), 1);
    std::vector<TFaction*> enemies;
    EXPECT_EQ(k->GetWarEnemies(enemies, true, 1, true), 1);
    EXPECT_EQ(enemies[0], t);

    // Adds 12 in favour of the first faction against the second. The object stores the score from
    // its sender's view, so with KSH as sender the field holds -12, while asking for TAM gives 12.
    global().ChangeWarScore(t, k, 12);
    EXPECT_EQ(war->WarScore, -12);
    EXPECT_EQ(war->GetWarScore(t), 12);
    EXPECT_EQ(war->GetLeadingSide(), t);

    // Peace ends the war. A declared peace carries no war score of its own,
    // so its receiver wins: the loser gives a major winner passage and
    // supply. A tribal side is brought back to a relationship of 1.
    ASSERT_TRUE(t->DeclarePeaceTo(k));
    EXPECT_EQ(k->GetWarObject(t), nullptr);
    EXPECT_FALSE(k->IsHostile(t));
    EXPECT_FALSE(k->IsAtWar());
    EXPECT_EQ(k->GetRelationship(t, true), 1);
    // The May... questions are asked of the one who uses the right, the Has...RightWith ones of
    // the one who grants it. This line and the passage check below describe the same right from
    // its two ends.
    EXPECT_TRUE(k->MayPassThrough(t));
    EXPECT_TRUE(k->MayDrawSupplyFrom(t));
    EXPECT_TRUE(t->HasPassageRightWith(k));
    EXPECT_EQ(global().GetCount(), 2);
    EXPECT_FALSE(log.contains("[Critical ]"));
}

TEST_F(Diplomacy, TwoWarsBetweenOnePairLeaveOne) {
    TFaction* k = tag("KSH");
    TFaction* o = tag("ORV");
    // Both wars are put straight into the list, since a second declaration would be refused.
    put(k, o, optWar);
    put(o, k, optWar);
    EXPECT_EQ(global().GetCount(), 2);
    // This query also repairs the list: it removes the surplus war and logs it once. Code that
    // calls it must not rely on the count or on indexes taken before.
    ASSERT_NE(k->GetWarObject(o), nullptr);
    EXPECT_EQ(global().GetCount(), 1);
    int lines = 0;
    for (const auto& l : log.lines())
        if (l.find("At least two wars") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// The cached answers of the global list follow every change within a turn.
TEST_F(Diplomacy, CachedAnswersFollowTheListAndTheMatrix) {
    TFaction* k = tag("KSH");
    TFaction* o = tag("ORV");
    TFaction* v = tag("VES");
    // Asked before the alliance exists, so a negative answer may already be kept when the list
    // changes.
    EXPECT_FALSE(k->IsMilitaryAlly(o, false));
    TDiploObject* alliance = put(k, o, optAlliance);
    EXPECT_TRUE(k->IsMilitaryAlly(o, false) && o->IsMilitaryAlly(k, false));
    EXPECT_FALSE(k->IsMilitaryAlly(v, false));
    TDiploObject* grievance = put(v, k, optGrievance);
    EXPECT_TRUE(k->HasCBAgainst(v) && v->HasCBAgainst(k));
    // Removing the alliance must drop only what rested on it; the grievance with the third faction
    // still answers.
    global().Remove(alliance);
    EXPECT_FALSE(k->IsMilitaryAlly(o, false));
    EXPECT_TRUE(k->HasCBAgainst(v));
    // An object changed in place is answered anew.
    TDiploObjectStruc r = grievance->ToStruc();
    r.OptionUID = optAlliance;
    grievance->AssignStruc(r);
    EXPECT_FALSE(k->HasCBAgainst(v));
    EXPECT_TRUE(k->IsMilitaryAlly(v, false));
    // Tribal sides also weigh the relationship.
    TFaction* tribe = tag("TAM");
    // Kind 3 makes the faction tribal. Hostility then needs no war: a relationship of -5 is
    // enough, though a treaty-mode pair that is not tribal stays not hostile even at -80.
    tribe->SetKind(3);
    EXPECT_FALSE(k->IsHostile(tribe));
    k->AlterRelationshipWithFaction(tribe, -5, false);
    EXPECT_TRUE(k->IsHostile(tribe));
    // With the look-up, one object per option and direction; without, all.
    put(k, o, optTrade);
    put(k, o, optTrade);
    std::vector<TDiploObject*> found;
    EXPECT_EQ(global().FetchDiploObjectsUniDir(k, o, true, found), 1);
    // The look-up keeps one object for the two equal trade treaties, so counts differ by mode: 1
    // with it, 2 without.
    global().SetUseLookup(false);
    EXPECT_EQ(global().FetchDiploObjectsUniDir(k, o, true, found), 2);
}

// Whether a pair is at war is kept by the global list: every way of
// writing the list is followed at once, in both directions; a one-way
// right is kept per direction.
TEST_F(Diplomacy, KeptStancesFollowEveryWriteToTheList) {
    TFaction* k = tag("KSH");
    TFaction* o = tag("ORV");
    TFaction* v = tag("VES");
    // Each side at war exactly when hostile; a third faction never.
    const auto hostile = [&](int line = __builtin_LINE()) {
        SCOPED_TRACE(line);
        const bool there = k->IsHostile(o);
        EXPECT_EQ(there, o->IsHostile(k));
        EXPECT_EQ(there, k->IsAtWar());
        EXPECT_EQ(there, o->IsAtWar());
        EXPECT_FALSE(v->IsAtWar());
        return there;
    };
    EXPECT_FALSE(hostile());
    TDiploObject* war = put(k, o, optWar);
    EXPECT_TRUE(hostile());
    // Removal by index is a separate way into the list from removal by pointer, which is used
    // further down; both must renew the kept answers.
    global().Delete(global().IndexOf(war));
    EXPECT_FALSE(hostile());
    put(o, k, optWar);
    EXPECT_TRUE(hostile());
    const std::string saved = global().Serialize();
    global().Clear();
    EXPECT_FALSE(hostile());
    ASSERT_TRUE(global().UnSerialize(saved));
    EXPECT_TRUE(hostile());
    // The object is fetched anew, because the clearing and reading above replaced the list's
    // contents.
    global().Remove(global().Get(0));
    EXPECT_FALSE(hostile());
    // An object changed in place, into a war and out of it.
    TDiploObject* trade = put(k, o, optTrade);
    EXPECT_FALSE(hostile());
    TDiploObjectStruc r = trade->ToStruc();
    r.OptionUID = optWar;
    trade->AssignStruc(r);
    EXPECT_TRUE(hostile());
    r.OptionUID = optTrade;
    trade->AssignStruc(r);
    EXPECT_FALSE(hostile());
    // A right given one way is answered that way only.
    EXPECT_FALSE(k->HasTreatyAttribWith(o, "*GivePassageRight*", false, 1));
    TDiploObject* passage = put(k, o, optPassage);
    // Stops the test if the demo option lacks the attribute, as the direction checks below would
    // then fail for the wrong reason.
    ASSERT_TRUE(passage->GetDefinition()->HasAttribute("*GivePassageRight*"));
    EXPECT_TRUE(k->HasTreatyAttribWith(o, "*GivePassageRight*", false, 1));
    EXPECT_FALSE(o->HasTreatyAttribWith(k, "*GivePassageRight*", false, 1));
    // With the third argument true, a right given in either direction counts; with false only the
    // one from the asked faction to the other does.
    EXPECT_TRUE(o->HasTreatyAttribWith(k, "*GivePassageRight*", true, 1));
    // Without the look-up the list is read each time, with the same answer.
    put(k, o, optWar);
    global().SetUseLookup(false);
    EXPECT_TRUE(k->IsHostile(o) && o->IsHostile(k));
}

// The war table of the global list is asked before each write, so a kept
// answer is there to go stale; after the write both orders of the pair
// answer as the general attribute test does.
TEST_F(Diplomacy, TheWarTableFollowsWritesMadeAfterItAnswered) {
    TFaction* k = tag("KSH");
    TFaction* o = tag("ORV");
    TDiploObjectList& list = global();
    const auto atWar = [&](bool expected, int line = __builtin_LINE()) {
        SCOPED_TRACE(line);
        EXPECT_EQ(list.PairAtWar(k, o), expected);
        EXPECT_EQ(list.PairAtWar(o, k), expected);
        // Compares the war table with the general attribute test, so the two ways of answering
        // cannot drift apart.
        EXPECT_EQ(list.PairCarries(o, k, true, "*War*"), expected);
    };
    atWar(false);
    TDiploObject* trade = put(o, k, optTrade);
    atWar(false);
    TDiploObjectStruc r = trade->ToStruc();
    r.OptionUID = optWar;
    trade->AssignStruc(r);
    atWar(true);
    list.Remove(trade);
    atWar(false);
    // The copied record still describes a war after its object has been removed. Its sides are
    // swapped to check the table for the other sender too.
    TDiploObjectStruc war = r;
    war.SenderUID = k->GetUID();
    war.ReceiverUID = o->GetUID();
    ASSERT_NE(list.AddByStruc(war), nullptr);
    atWar(true);
    // A third faction's pair was never at war and is not now.
    EXPECT_FALSE(list.PairAtWar(k, tag("VES")));
    list.SetUseLookup(false);
    atWar(true);
    list.Clear();
    atWar(false);
}

TEST_F(Diplomacy, TreatyRightsAndTheirLists) {
    TFaction* k = tag("KSH");
    TFaction* o = tag("VES");
    Settings().rulDiplomacyMode = 1;
    // In mode 1 no treaty is needed: 25 grants all four rights, and at 24 passage and investment
    // are gone.
    k->AlterRelationshipWithFaction(o, 25, false);
    EXPECT_TRUE(k->HasPassageRightWith(o) && k->HasSupplyRightWith(o) && k->HasIntelRightWith(o) &&
                k->HasInvestmentRightWith(o));
    k->AlterRelationshipWithFaction(o, 24, false);
    EXPECT_FALSE(k->HasPassageRightWith(o) || k->HasInvestmentRightWith(o));

    Settings().rulDiplomacyMode = 2;
    put(k, o, optEnvoys);
    put(k, o, optPassage);
    EXPECT_TRUE(k->HasIntelRightWith(o));
    // Envoys sent from KSH to VES grant intelligence in one direction only; the reverse question
    // stays false.
    EXPECT_FALSE(o->HasIntelRightWith(k));
    // An AI faction that is no major power, at peace, skips the refresh;
    // after a read every faction rebuilds its lists.
    o->SetAILevel(2);
    // Taken from the faction and not written as a constant, because whether the refresh fills the
    // list depends on it.
    const bool major = o->IsHumanOrMajor();
    o->RefreshRightLists();
    EXPECT_EQ(o->HasIntelOn(k), major);
    game->FinalizeLoading();
    EXPECT_TRUE(o->HasIntelOn(k));
    EXPECT_TRUE(o->MayPassThrough(k));
    // Only the receiver of the passage treaty may pass, and passage alone brings no right to draw
    // supply.
    EXPECT_FALSE(k->MayPassThrough(o));
    EXPECT_FALSE(o->MayDrawSupplyFrom(k));

    struct Bound {
        int32_t rule, low, high;
    };
    // Rule 7 stands for a value outside the three named ones, which falls back to the widest
    // range, -1000 to 1000.
    for (const Bound b :
         {Bound{0, -150, 75}, Bound{1, -100, 100}, Bound{2, -50, 125}, Bound{7, -1000, 1000}}) {
        Settings().rulForeignEntry = b.rule;
        EXPECT_EQ(k->GetMinForeignEntry(), b.low);
        EXPECT_EQ(k->GetMaxForeignEntry(), b.high);
    }
}

TEST_F(Diplomacy, DemoWarIsSavedAsAnObject) {
    const std::string text = readFile(diploModule("Saves/DemoDiplomacy.txt"));
    TDiploObjectList& list = global();
    ASSERT_TRUE(list.UnSerialize(text));
    ASSERT_EQ(list.GetCount(), 1);
    // The list writes no line end of its own, while the saved file ends with one; it is added for
    // the comparison.
    EXPECT_EQ(list.Serialize() + "\r\n", text);
    TFaction* k = tag("KSH");
    TFaction* t = tag("TAM");
    TDiploObject* war = k->GetWarObject(t);
    ASSERT_NE(war, nullptr) << k->GetUID() << " " << t->GetUID();
    EXPECT_EQ(war->GetSender(), k);
    EXPECT_TRUE(k->IsHostile(t));
    EXPECT_FALSE(k->IsHostile(tag("ORV")));
    EXPECT_TRUE(log.problems().empty());
}

// The proposal lists travel in the faction block (texts 75 and 76) and read
// back what they wrote.
TEST_F(Diplomacy, ProposalListsRoundTripInTheFactionBlock) {
    TFaction* k = tag("KSH");
    TFaction* v = tag("VES");
    TDiploObjectStruc r;
    r.SenderUID = k->GetUID();
    r.ReceiverUID = v->GetUID();
    r.OptionUID = optTrade;
    r.State = dsNew;
    k->DiploOutgoing->AddByStruc(r);
    // Swapping the sides makes KSH the receiver, as an entry of its incoming list requires.
    // Different options and states keep the two lists from being mistaken for each other.
    std::swap(r.SenderUID, r.ReceiverUID);
    r.OptionUID = optEnvoys;
    r.State = dsNotAnswered;
    k->DiploIncoming->AddByStruc(r);
    plat::TStringList first;
    ASSERT_TRUE(k->Serialize(first));
    auto copy = TFaction::CreateForLoad(game->Factions.get(), -1);
    ASSERT_TRUE(copy->UnSerialize(first));
    // The two lists are compared on their own first, so a mismatch points to them and not to some
    // other part of the block.
    EXPECT_EQ(copy->DiploOutgoing->Serialize(), k->DiploOutgoing->Serialize());
    EXPECT_EQ(copy->DiploIncoming->Serialize(), k->DiploIncoming->Serialize());
    plat::TStringList second, third;
    ASSERT_TRUE(copy->Serialize(second));
    auto again = TFaction::CreateForLoad(game->Factions.get(), -1);
    ASSERT_TRUE(again->UnSerialize(second));
    ASSERT_TRUE(again->Serialize(third));
    // The whole block is compared between the second and third write, that is, between two texts
    // that both come from loaded factions.
    EXPECT_EQ(third.Text(), second.Text());
}
