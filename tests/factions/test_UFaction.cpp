// Factions: the demo factions made from their definitions, the look-ups of
// the faction list, the special factions, names and colours with their
// overrides, attributes and the list-wide questions.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// Paths are relative to the demo module's folder under the modules directory given by the build.
std::string module(const std::string& rel) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/" + rel;
}

// Fixture for a faction list that belongs to no game. The definitions go into the global list, so
// the tests that address definition 0 rely on that list being empty when they start.
class FactionTest : public ::testing::Test {
protected:
    // A definition of the tag with the next UID.
    static int32_t addDef(const std::string& tag, int32_t kind = fkMajor) {
        auto def = std::make_unique<TFactionDef>();
        // The UID is the count before the addition, so it equals the definition's index, which is
        // what TFaction::Create is given.
        def->UID = FactionDefs().Count();
        def->FactionTag = tag;
        def->DisplayTag = tag;
        def->Name = tag + " realm";
        def->Kind = kind;
        // Copied out before the move, since def is null afterwards.
        const int32_t uid = def->UID;
        FactionDefs().Add(std::move(def));
        return uid;
    }
    // Makes a definition and the faction of it in one step, and returns the listed faction. The
    // order of these calls is the list order that the look-up tests depend on.
    TFaction* add(const std::string& tag, int32_t kind = fkMajor) {
        return factions.Add(TFaction::Create(&factions, addDef(tag, kind)));
    }
    // Declared before the list, the log is destroyed after it and so still captures what the list
    // may report while it is torn down.
    orbtest::LogCapture log;
    TFactions factions;
};

}  // namespace

TEST_F(FactionTest, DemoFactionsAreMadeFromTheirDefinitions) {
    TFileParser::MakeAliases(module("Aliases"));
    const TFactionDefs& defs = CreateFactionDefs(module("GameData/Factions"));
    ASSERT_GE(defs.Count(), 4);
    // One faction for each definition, in the same order, so that index i means the same pair in
    // both lists further down.
    for (int32_t i = 0; i < defs.Count(); ++i) factions.Add(TFaction::Create(&factions, i));
    EXPECT_TRUE(log.problems().empty());
    ASSERT_EQ(factions.Count(), defs.Count());

    TFaction* keshan = factions.GetFactionByTag("KSH", false);
    ASSERT_NE(keshan, nullptr);
    EXPECT_EQ(keshan->GetName(), "Keshan Horde");
    EXPECT_EQ(keshan->GetKind(), fkMajor);
    EXPECT_EQ(keshan->GetDefUID(), defs.GetFactionByTag("KSH")->UID);
    EXPECT_EQ(keshan->GetText(ftName), defs.GetFactionByTag("KSH")->Text);
    EXPECT_EQ(keshan->GetColor(), MakeColor(176, 64, 32, 255));
    EXPECT_EQ(keshan->GetForceName(), "Tumen");
    // Eleven attributes are still unset at -1; the twelfth field is the kind, 0 for a major
    // faction, and PH1 closes the text.
    EXPECT_EQ(keshan->Attributes.Serialize(), "-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|-1|0|PH1");
    // Game UIDs are handed out in turn, and the message log carries them.
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        // The numbering starts at 1000001, so nothing else may take a game UID before these
        // factions are made.
        EXPECT_EQ(f->GetUID(), 1000001 + i);
        EXPECT_EQ(f->Events.FactionUID, f->GetUID());
        // Passing true also asks for an error in the log when nothing is found, as the look-up
        // test below shows.
        EXPECT_EQ(factions.GetFactionByUID(f->GetUID(), true), f);
        EXPECT_EQ(factions.GetFactionByTag(f->GetTag(), true), f);
        EXPECT_EQ(factions.GetFactionByName(f->GetName(), true), f);
        EXPECT_EQ(factions.GetFactionOfDef(defs.Get(i)), f);
    }
    // Names are compared without regard to case, tags by this look-up exactly.
    EXPECT_EQ(factions.GetFactionByName("keshan HORDE", false), keshan);
    EXPECT_EQ(factions.GetFactionByTag("ksh", false), nullptr);
    EXPECT_EQ(factions.GetRebelFaction(), factions.GetFactionByTag("REB", false));
    // An event made later must carry the UID of the faction that owns the log, not only the log
    // itself.
    keshan->Events.MakeTextEvent("strHello", -1, 0, "", "", "", "");
    EXPECT_EQ(keshan->Events.Get(0)->FactionUID, keshan->GetUID());
}

TEST_F(FactionTest, CreationFailures) {
    addDef("AAA");
    // Only definition 0 exists, so index 5 gives no faction and an error that quotes the index.
    EXPECT_EQ(TFaction::Create(&factions, 5), nullptr);
    EXPECT_TRUE(log.contains("[Error    ]  TFaction.Create"));
    EXPECT_TRUE(log.contains("Initialization failure on faction creation, DefType data 5"));
    log.clear();
    // A definition without a name still gives a faction, with a warning.
    FactionDefs().At(0)->Name = "InvalidString";
    auto f = TFaction::Create(&factions, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(log.contains("[Warning  ]  TFaction.Create"));
    EXPECT_TRUE(log.contains("Incomplete initialization on faction creation, no name"));
    // A faction made for loading takes the UID it is given.
    auto loaded = TFaction::CreateForLoad(&factions, 1000500);
    EXPECT_EQ(loaded->GetUID(), 1000500);
    EXPECT_EQ(loaded->Events.FactionUID, 1000500);
    EXPECT_EQ(loaded->GetDefUID(), -1);
    // The next game UID follows the loaded one, 1000500 + 1. If loading did not move the counter
    // on, a new object could later be given a UID already in use.
    EXPECT_EQ(MakeGameUID(-2, false), 1000501);
}

TEST_F(FactionTest, LookUpsFollowChangesAndAnswerTheFirstInListOrder) {
    TFaction* a = add("AAA");
    TFaction* b = add("BBB");
    TFaction* c = add("CCC");
    // Order-file copies get their UID and definition once they are listed.
    c->SetUID(a->GetUID());
    EXPECT_EQ(factions.GetFactionByUID(a->GetUID(), false), a);
    // Once the first gives the shared UID up, the later holder must come forward, so a table that
    // kept one faction per UID and forgot the rest would fail here.
    a->SetUID(777);
    EXPECT_EQ(factions.GetFactionByUID(c->GetUID(), false), c);
    EXPECT_EQ(factions.GetFactionByUID(777, false), a);
    EXPECT_EQ(a->Events.FactionUID, 777);
    // The tag follows the definition: both a and b are now "BBB" and a comes first, while nobody
    // is "AAA" any more.
    a->SetDefUID(b->GetDefUID());
    EXPECT_EQ(factions.GetFactionByTag("BBB", false), a);
    EXPECT_EQ(factions.GetFactionByTag("AAA", true), nullptr);
    EXPECT_TRUE(log.contains("[Error    ]  TFactions.GetFactionByTag"));
    // The look-up without regard to case follows the same changes.
    EXPECT_EQ(factions.GetFactionByTagAnyCase("bbb"), a);
    EXPECT_EQ(factions.GetFactionByTagAnyCase("aAa"), nullptr);
    // Definition 0 is the "AAA" one, so a and b have now traded tags.
    b->SetDefUID(0);
    EXPECT_EQ(factions.GetFactionByTag("AAA", false), b);
    EXPECT_EQ(factions.GetFactionByTag("BBB", false), a);
    EXPECT_EQ(factions.GetFactionByTagAnyCase("aaa"), b);
    EXPECT_EQ(factions.GetFactionByTagAnyCase("Bbb"), a);
    // The beginning of "CCC" is not a match; the whole tag is compared.
    EXPECT_EQ(factions.GetFactionByTagAnyCase("CC"), nullptr);
    EXPECT_EQ(factions.GetFactionByUID(123456, true), nullptr);
    EXPECT_TRUE(log.contains("The faction of UID 123456 was not found"));
    // A tag written in small letters is matched in any case, and the first
    // match in list order wins over a later tag written in capitals.
    TFaction* d = add("ddd");
    EXPECT_EQ(factions.GetFactionByTagAnyCase("DdD"), d);
    TFaction* later = add("DDD");
    // An exact spelling earns no preference: "DDD" is asked for, and "ddd" answers because it was
    // listed earlier.
    EXPECT_EQ(factions.GetFactionByTagAnyCase("DDD"), d);
    EXPECT_EQ(factions.GetFactionByTagAnyCase("bBb"), a);
    d->SetDefUID(later->GetDefUID());  // both now "DDD": the first still wins
    EXPECT_EQ(factions.GetFactionByTagAnyCase("ddd"), d);
}

TEST_F(FactionTest, RebelFactionAndKindLists) {
    // This setting names the tag that comes before the built-in ones. The factions are added from
    // the lowest rank to the highest (REB, NON, SLV, then XYZ), so each addition must change the
    // answer at once.
    Settings().popDefaultTagLoyalty = "XYZ";
    TFaction* reb = add("REB", fkUnorganized);
    EXPECT_EQ(factions.GetRebelFaction(), reb);
    TFaction* non = add("NON", fkTribal);
    EXPECT_EQ(factions.GetRebelFaction(), non);
    TFaction* slv = add("SLV", fkMinor);
    EXPECT_EQ(factions.GetRebelFaction(), slv);
    TFaction* xyz = add("XYZ");
    EXPECT_EQ(factions.GetRebelFaction(), xyz);
    // A rebel faction set directly overrides the search by tags, even with XYZ still in the list.
    factions.RebelFaction = reb;
    EXPECT_EQ(factions.GetRebelFaction(), reb);

    // Kind 7 ends up among the majors. The kind lists are then rebuilt explicitly, and each of the
    // four factions appears in exactly one of them.
    xyz->SetKind(7);
    factions.RebuildKindLists();
    EXPECT_EQ(factions.Majors, (std::vector<TFaction*>{xyz}));
    EXPECT_EQ(factions.Minors, (std::vector<TFaction*>{slv}));
    EXPECT_EQ(factions.Unorganized, (std::vector<TFaction*>{reb}));
    EXPECT_EQ(factions.Tribals, (std::vector<TFaction*>{non}));
}

TEST_F(FactionTest, FindStrongests) {
    TFaction* a = add("AAA");
    TFaction* weak = add("NUL");
    TFaction* b = add("BBB");
    TFaction* reb = add("REB");
    TFaction* c = add("CCC");
    // The list indexes are AAA 0, NUL 1, BBB 2, REB 3 and CCC 4. REB gets the largest values on
    // purpose: it must not show up in a result despite them.
    a->PowerValues = {50, 5, 30, 20, 5};
    b->PowerValues = {10, 40, 6, 4, 40};
    reb->PowerValues = {999, 0, 999, 0, 0};
    c->PowerValues = {70, 0, 70, 0, 0};
    (void)weak;  // no power: never a candidate
    TDoubleList result;
    factions.FindStrongests(result, 0, true, nullptr, -1, 2);
    // Pairs of list index and power, strongest first. AAA's 55 equals its first two values, 50 +
    // 5, and BBB's 50 equals 10 + 40.
    EXPECT_EQ(result.Serialize(), "0|55|2|50|");
    factions.FindStrongests(result, 0, true, a, 0, -1);
    // AAA is passed in and is missing from the result; CCC's 70 and BBB's 6 are the third of their
    // values.
    EXPECT_EQ(result.Serialize(), "4|70|2|6|");
    factions.FindStrongests(result, 0, true, nullptr, 2, 0);
    // The list is reused between calls, so the earlier pairs have to be gone; an empty list
    // serializes as "NULL".
    EXPECT_EQ(result.Serialize(), "NULL");
    // 7 is outside the range this argument accepts, which gives an empty result and a message in
    // the log.
    factions.FindStrongests(result, 0, true, nullptr, 7, -1);
    EXPECT_EQ(result.Serialize(), "NULL");
    EXPECT_TRUE(log.contains("TFactions.FindStrongests"));
}

TEST_F(FactionTest, SingleHumanGame) {
    // A list without factions already counts as a single-human game.
    EXPECT_TRUE(factions.IsSingleHumanGame());
    TFaction* a = add("AAA");
    TFaction* b = add("BBB");
    b->SetAILevel(2);
    EXPECT_TRUE(factions.IsSingleHumanGame());
    // At AI level 0 both factions are human, so the answer turns false until one of them is made
    // passive, since a passive faction is not counted.
    b->SetAILevel(0);
    EXPECT_FALSE(factions.IsSingleHumanGame());
    a->SetInt(fiPassive, 1);
    EXPECT_TRUE(factions.IsSingleHumanGame());
}

TEST_F(FactionTest, ScarcestTradableMerchandise) {
    TGameSim game;
    GameDB().Merchandises = std::make_unique<TMerchandises>();
    for (int32_t i = 0; i < 4; ++i) {
        auto m = std::make_unique<TMerchandise>();
        m->UID = i;
        // Merchandise 3 cannot be traded; its total of 1 below would otherwise be the scarcest.
        m->CanTrade = i != 3;
        GameDB().Merchandises->Add(std::move(m));
    }
    // This question needs a game, which the fixture's list lacks. Declared after the game it
    // points to, the local list is destroyed first.
    TFactions list(&game);
    auto addTo = [&](const std::string& tag, int32_t kind) {
        return list.Add(TFaction::Create(&list, addDef(tag, kind)));
    };
    EXPECT_EQ(list.GetScarcestTradableMerchandise(), -1);
    TFaction* a = addTo("AAA", fkMajor);
    TFaction* t = addTo("TRB", fkTribal);
    // Merchandise 2 totals -5 and is passed over, as a total has to be positive to count. That
    // leaves 1, with far less in stock than the 50 of 0.
    a->ResourceStock.UnSerialize("0|50|1|20|2|-5|3|1|", true);
    t->ResourceStock.UnSerialize("1|1|", true);
    EXPECT_EQ(list.GetScarcestTradableMerchandise(), 1);
    TFaction* b = addTo("BBB", fkMinor);
    // Debts lower a total: 0 now has 50 - 30 = 20. Merchandise 2 has -5 + 25 = 20 as well, and the
    // lower index wins the tie.
    b->ResourceStock.UnSerialize("0|-30|2|25|", true);
    EXPECT_EQ(list.GetScarcestTradableMerchandise(), 0);
}

TEST_F(FactionTest, NamesAndColoursFollowTheirOverrides) {
    TFileParser::MakeAliases(module("Aliases"));
    TFaction* f = add("AAA");
    FactionDefs().At(0)->ShortName = "Aa";
    FactionDefs().At(0)->Color = MakeColor(1, 2, 3, 255);
    EXPECT_EQ(f->GetName(), "AAA realm");
    // Ten characters or fewer: ignored.
    f->SetText(ftNameOverride, "Short|Name");
    EXPECT_EQ(f->GetName(), "AAA realm");
    // Each field is a localisation key, "$" or not.
    TFileParser::AddAlias("nmNew", "New Realm");
    TFileParser::AddAlias("nmNewS", "New");
    TFileParser::AddAlias("nmFolk", "Folk");
    TFileParser::AddAlias("nmThird", "Third Realm");
    // The first field is the name, the second the short name and the sixth the population's name.
    // Only the second key carries a "$", and all three are resolved.
    f->SetText(ftNameOverride, "nmNew|$nmNewS|x|Adj|AdjF|nmFolk");
    EXPECT_EQ(f->GetName(), "New Realm");
    EXPECT_EQ(f->GetShortName(), "New");
    EXPECT_EQ(f->GetPopName(), "Folk");
    // A new override is taken at once, also for names already asked.
    f->SetText(ftNameOverride, "nmThird|nmNewS|x|Adj|AdjF|nmFolk");
    EXPECT_EQ(f->GetName(), "Third Realm");
    // Emptying the override brings back the definition's own short name.
    f->SetText(ftNameOverride, "");
    EXPECT_EQ(f->GetShortName(), "Aa");

    EXPECT_EQ(f->GetColor(), MakeColor(1, 2, 3, 255));
    TFileParser::AddAlias("colA", "10|20|30|255");
    TFileParser::AddAlias("colB", "40|50|60|255");
    // The fields are alias keys again: the first gives the main colour, the second the secondary
    // one.
    f->SetText(ftColorOverride, "colA|colB|colA");
    EXPECT_EQ(f->GetColor(), MakeColor(10, 20, 30, 255));
    EXPECT_EQ(f->GetSecondaryColor(), MakeColor(40, 50, 60, 255));
    // The colours have been asked for already, so a cached answer would still show colA here.
    f->SetText(ftColorOverride, "colB|colA|colB");
    EXPECT_EQ(f->GetColor(), MakeColor(40, 50, 60, 255));

    // Display tag: only three characters replace the definition's.
    Settings().inoFactionAutocalcImgName = true;
    Settings().inoUseLargerMiniFlag = true;
    // Four characters do not qualify, so the definition's "AAA" stays in the image name.
    f->SetText(ftDisplayTag, "ZZZZ");
    EXPECT_EQ(f->GetSignatureImage(), "Signature_AAA");
    f->SetText(ftDisplayTag, "ZZZ");
    EXPECT_EQ(f->GetSignatureImage(), "Signature_ZZZ");
    EXPECT_EQ(f->GetMiniFlagImage(), "BottomLeft_Banner_ZZZ");
    EXPECT_EQ(f->GetCounterImage(), "Counter_ZZZ");
    Settings().inoUseLargerMiniFlag = false;
    EXPECT_EQ(f->GetMiniFlagImage(), "MiniFlag_ZZZ");
    Settings().inoFactionAutocalcImgName = false;
    // With automatic names off, the definition's image is asked for, and this one has none set.
    EXPECT_EQ(f->GetSignatureImage(), "NothingBitmap.bmp");
}

TEST_F(FactionTest, Attributes) {
    TFaction* f = add("AAA", fkMinor);
    TFactionAtt& att = f->Attributes;
    // A code is ten times the position of its field: 10 is the first, 110 the eleventh and 120 the
    // twelfth, the kind. Codes that match no field, such as 15 or 130, give -1.
    EXPECT_EQ(att.GetValueByCode(120), fkMinor);
    EXPECT_EQ(att.GetValueByCode(15), -1);
    EXPECT_EQ(att.GetValueByCode(130), -1);
    EXPECT_TRUE(att.UnSerialize("1|2|3|4|5|6|7|8|9|10|11|2|PH1"));
    EXPECT_EQ(att.GetValueByCode(10), 1);
    EXPECT_EQ(att.GetValueByCode(110), 11);
    // The kind is read from the attributes, so loading them changes the faction's kind, here to
    // the twelfth field's 2.
    EXPECT_EQ(f->GetKind(), 2);
    EXPECT_EQ(att.Serialize(), "1|2|3|4|5|6|7|8|9|10|11|2|PH1");
    // This text has the twelve numbers but lacks the closing PH1. It is refused as a whole, and
    // the values held before must survive.
    EXPECT_FALSE(att.UnSerialize("9|9|9|9|9|9|9|9|9|9|9|9"));
    EXPECT_TRUE(log.contains("[Error    ]  TFactionAtt.UnSerialize"));
    EXPECT_EQ(att.Serialize(), "1|2|3|4|5|6|7|8|9|10|11|2|PH1");
    // An empty text is accepted, unlike a malformed one.
    EXPECT_TRUE(att.UnSerialize(""));
}

TEST_F(FactionTest, TaxRatesForeignEntryAndStyle) {
    TFaction* f = add("AAA");
    f->FM_SetFacModValue(186, -1, 10);
    f->FM_SetFacModValue(187, -1, 90);
    // Asking for an unset census rate works out a level of 3 and stores it, as the pair 0|3 shows;
    // the excise rate's 0 leaves no pair behind.
    EXPECT_EQ(f->GetTaxLevel(taxCensus), 3);
    EXPECT_EQ(f->TaxRates.Serialize(), "0|3|");
    EXPECT_EQ(f->GetTaxLevel(taxExcise), 0);
    EXPECT_EQ(f->TaxRates.Serialize(), "0|3|");
    f->TaxRates.Add(taxIncome, 40);
    EXPECT_EQ(f->GetTaxLevel(taxIncome), 0);  // not at total war
    // A 0 set on purpose must last: the next reading may not fall back to the 3 worked out before.
    f->SetTaxLevel(taxCensus, 0);
    EXPECT_EQ(f->GetTaxLevel(taxCensus), 0);
    f->SetTaxLevel(taxTariff, 0);
    EXPECT_FALSE(f->TaxRates.ContainsKey(taxTariff));

    // No merchandises are loaded in this test, so the indexes of foreign entry and money are set
    // by hand; the key checks below use the same 5 and 0.
    AssetMercs().FEAsset = 5;
    AssetMercs().MoneyAsset = 0;
    f->SetInt(fiPendingForeignEntry, 12);
    // Reading is not passive here: the pending 12 is moved into the stock and the pending field is
    // emptied, so the next reading cannot add it again.
    EXPECT_EQ(f->GetForeignEntry(), 12);
    EXPECT_EQ(f->GetInt(fiPendingForeignEntry), 0);
    // Foreign entry is held at 0 from below and keeps its pair there, whereas money at 0 loses its
    // pair.
    f->SetForeignEntry(-9999);
    EXPECT_EQ(f->GetForeignEntry(), 0);
    EXPECT_TRUE(f->ResourceStock.ContainsKey(5));
    f->SetMoney(100);
    f->SetMoney(0);
    EXPECT_FALSE(f->ResourceStock.ContainsKey(0));

    // Style 1 is the answer while none is set.
    EXPECT_EQ(f->GetFacStyle(), 1);
    f->SetInt(fiFacStyle, 4);
    EXPECT_EQ(f->GetFacStyle(), 4);
}

// The UID look-up answers from a table the list's writers keep: after every
// kind of write (adoption, removal, a UID set, the block reader's clear) it
// must answer as a walk of the list does, the first group of a UID in the
// list's order.
TEST_F(FactionTest, GroupByUIDAnswersAsTheListWalkAfterEveryWrite) {
    TFaction* f = add("ORV");
    // The reference answer: a plain walk that returns the first group of the UID, with no table
    // involved.
    auto walk = [&](int32_t uid) -> TGroup* {
        for (int32_t i = 0; i < f->GroupCount(); ++i)
            if (f->GetGroup(i)->UID == uid) return f->GetGroup(i);
        return nullptr;
    };
    auto agrees = [&](const char* after) {
        // The range covers the UIDs used in the checks and several that nobody holds, so stale
        // entries show up as well as missing ones.
        for (int32_t uid = -3; uid <= 12; ++uid)
            EXPECT_EQ(f->GetGroupByUID(uid), walk(uid)) << "after " << after << ", UID " << uid;
    };
    auto adopt = [&](int32_t uid) { return f->AdoptGroup(std::make_unique<TGroup>(uid, "Band")); };

    // Asking before there is any group makes the look-up answer once from an empty state; the
    // adoptions that follow must still be noticed.
    agrees("nothing");
    for (int32_t uid : {5, 3}) adopt(uid);
    agrees("two adoptions after a question");
    // The list is now 5, 3, 5, 9, 3, -1. The second 5 and the second 3 must not displace the first
    // ones.
    for (int32_t uid : {5, 9, 3, -1}) adopt(uid);
    agrees("adoptions of UIDs already held");
    TGroup* laterFive = f->GetGroup(2);
    TGroup* gone = f->GetGroup(0);
    // Removing the first 5 must bring up the later one, not leave the UID unanswered; the list
    // becomes 3, 5, 9, 3, -1.
    f->KillGroupOrDefer(gone);
    EXPECT_EQ(f->GetGroupByUID(5), laterFive);
    agrees("the first of two groups of a UID removed");
    gone = f->GetGroup(2);  // the 9: later entries move up
    f->KillGroupOrDefer(gone);
    agrees("a group in the middle removed");
    // From 3, 5, 3, -1 the two calls make 11, -2, 3, -1: UID 3 passes to the later group and UID 5
    // has no holder left.
    f->GetGroup(0)->SetUID(11);  // the first 3 leaves its UID to the later one
    f->GetGroup(1)->SetUID(-2);
    agrees("UIDs set");
    f->AdoptGroup(std::make_unique<TGroup>(11, "Late band"));
    // The UID 11 set on an existing group counts like an adopted one, so the late band behind it
    // does not answer.
    EXPECT_EQ(f->GetGroupByUID(11), f->GetGroup(0));
    agrees("an adoption after UIDs set");

    // The faction across the list: the first faction holding the UID.
    TFaction* second = add("VES");
    second->AdoptGroup(std::make_unique<TGroup>(12, "Far band"));
    // UID 11 is held in both factions. The search over factions must give f's group, as f was
    // listed first, and reaches the second faction only for 12.
    second->AdoptGroup(std::make_unique<TGroup>(11, "Other band"));
    EXPECT_EQ(factions.GetGroupByUID(12), second->GetGroup(0));
    EXPECT_EQ(factions.GetGroupByUID(11), f->GetGroup(0));
    EXPECT_EQ(factions.GetGroupByUID(4), nullptr);

    // A block read empties the list before it adopts what the block holds.
    TFaction* empty = add("TMP");
    plat::TStringList block;
    ASSERT_TRUE(empty->Serialize(block));
    // The block comes from a faction without groups, so f ends up with none. Had the table kept
    // old entries, it would now point to groups that are gone from the list.
    ASSERT_TRUE(f->UnSerialize(block));
    ASSERT_EQ(f->GroupCount(), 0);
    // adopt writes to f, whose list now holds the 9 alone; the other UIDs must come back as null.
    adopt(9);
    agrees("a block read and an adoption");
}
