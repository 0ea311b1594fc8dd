// The faction block: its round trip with texts that would break the block,
// the records it carries (rulers, economic entries), the peeks, and the
// order merge of diplomatic proposals and answers.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UMerchandise.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

class FactionBlockTest : public ::testing::Test {
protected:
    TFaction* add(const std::string& tag) {
        auto def = std::make_unique<TFactionDef>();
        def->UID = FactionDefs().Count();
        def->FactionTag = tag;
        def->Name = tag + " realm";
        const int32_t uid = def->UID;
        FactionDefs().Add(std::move(def));
        return factions.Add(TFaction::Create(&factions, uid));
    }
    static std::string text(const plat::TStringList& l) {
        std::string out;
        for (const std::string& s : l.Lines()) out += s + "\n";
        return out;
    }
    orbtest::LogCapture log;
    TFactions factions;
};

}  // namespace

TEST_F(FactionBlockTest, LoadSaveLoadSaveGivesTheSameBytes) {
    TFaction* f = add("ORV");
    f->SetText(1, "Hold {the} ford\r\nuntil spring");
    f->SetText(7, "%ESC%looks escaped");
    f->SetText(32, "kept as it is | 3");
    f->Rulers.UnSerialize("[RISingle]0|1|Queen Ysolde|3|5|4|0[RISingle][RIAttrib][RIAttrib]&");
    f->Rulers.Get(0)->Name = "Queen Ysolde & co";
    f->SellProposals.UnSerialize("4|10|-1|-1|40|1|3|PH1|PH2|PH3&");
    f->History.UnSerialize("3|7|NULL&NULL&NULL&#FacHis#NULL&#FacHis#NULL&1700|5|&#FacHis#");
    f->SetInt(40, 77);
    plat::TStringList first;
    ASSERT_TRUE(f->Serialize(first));
    EXPECT_EQ(first[61 + 1].rfind("%ESC%", 0), 0u);

    TFaction* g = add("TMP");
    ASSERT_TRUE(g->UnSerialize(first));
    EXPECT_EQ(g->GetText(1), "Hold {the} ford\r\nuntil spring");
    EXPECT_EQ(g->GetText(7), "%ESC%looks escaped");
    EXPECT_EQ(g->GetText(32), "kept as it is | 3");
    EXPECT_EQ(g->GetInt(40), 77);
    ASSERT_EQ(g->Rulers.Count(), 1);
    EXPECT_EQ(g->Rulers.Get(0)->Name, "Queen Ysolde + co");
    ASSERT_EQ(g->SellProposals.Count(), 1);
    EXPECT_EQ(g->History.GetOverTurnsData(1700, 1), 5);
    plat::TStringList second;
    ASSERT_TRUE(g->Serialize(second));
    TFaction* h = add("TMQ");
    plat::TStringList copy = second;
    ASSERT_TRUE(h->UnSerialize(copy));
    plat::TStringList third;
    ASSERT_TRUE(h->Serialize(third));
    EXPECT_EQ(text(second), text(third));
}

TEST_F(FactionBlockTest, BadTagsAndShortBlocks) {
    TFaction* f = add("ORV");
    f->SetText(5, "before");
    plat::TStringList none;
    none.Add("{Faction}");
    EXPECT_FALSE(f->UnSerialize(none));
    plat::TStringList wrong;
    wrong.Add("{Fraction}");
    wrong.Add("{/Faction}");
    EXPECT_FALSE(f->UnSerialize(wrong));
    EXPECT_EQ(f->GetText(5), "before");
    // 40 integers: the rest keep their values, line 42 is text 0.
    plat::TStringList shortBlock;
    shortBlock.Add("{Faction}");
    for (int i = 0; i < 40; ++i) shortBlock.Add(std::to_string(i == 0 ? f->GetUID() : i));
    shortBlock.Add("Short name");
    shortBlock.Add("{/Faction}");
    f->SetInt(50, 9);
    EXPECT_TRUE(f->UnSerialize(shortBlock));
    EXPECT_EQ(f->GetInt(39), 39);
    EXPECT_EQ(f->GetInt(50), 9);
    EXPECT_EQ(TFaction::PeekUID(shortBlock), f->GetUID());
    EXPECT_EQ(TFaction::PeekAILevel(shortBlock), 5);
    EXPECT_EQ(TFaction::PeekAILevel(none), INT32_MIN);
}

TEST_F(FactionBlockTest, OrderMergeKeepsOnlyOwnProposalsAndAnswers) {
    TFaction* f = add("ORV");
    TFaction* other = add("KEL");
    const std::string me = std::to_string(f->GetUID()), them = std::to_string(other->GetUID());
    auto obj = [](const std::string& s, const std::string& r, int state) {
        return "#DO#" + s + "|" + r + "|4|10|3|" + std::to_string(state) +
               "|-1|0|0|0|0|0|0|0|0|0|NULL|NULL|NULL|NULL|#DO#";
    };
    // The game's faction holds one request from the other side.
    f->SetText(76, obj(them, me, 7));
    auto orders = TFaction::CreateForLoad(&factions, -1);
    orders->SetText(75, obj(me, them, 0) + obj(them, me, 0));  // the second is forged
    // An answer to the held request, and an accepted request never made.
    orders->SetText(76, obj(them, me, 4) + "#DO#" + them + "|" + me +
                            "|4|10|9|4|-1|0|0|0|0|0|0|0|0|0|NULL|NULL|NULL|NULL|#DO#");
    // A tax rate within what the faction may levy is taken; a rate beyond
    // its maximum (0 here) or below 0 is clamped, a code of no tax dropped.
    f->SetTaxLevel(0, 25);
    orders->SetText(31, "0|20|1|2147483647|2|-4|9|5|");
    f->MergeOrdersFrom(*orders);
    EXPECT_EQ(f->GetText(75), obj(me, them, 0));
    EXPECT_EQ(f->GetText(76), obj(them, me, 4));
    EXPECT_EQ(f->GetText(31), "0|20|1|0|2|0|");
    EXPECT_EQ(f->TaxRates.GetValue(0), 20);
    EXPECT_EQ(f->TaxRates.GetValue(1), 0);
    EXPECT_TRUE(log.contains("Tax rate out of range clamped", 1));
    EXPECT_TRUE(log.contains("Tax rate of no tax dropped", 1));
}

TEST_F(FactionBlockTest, RulerListSkipsOnlyTheBadRecord) {
    TRulerList list;
    EXPECT_FALSE(
        list.UnSerialize("[RISingle]1|0|Ada|3|5|4|0[RISingle][RIAttrib][RIAttrib]&"
                         "[RISingle]2|0|Broken|3|5[RISingle][RIAttrib][RIAttrib]&"
                         "[RISingle]3|0|Cal|6|7|2|x[RISingle][RIAttrib][RIAttrib]&"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(1)->Position, -1);
    EXPECT_EQ(list.Serialize(),
              "[RISingle]1|0|Ada|3|5|4|0[RISingle][RIAttrib][RIAttrib]&"
              "[RISingle]3|0|Cal|6|7|2|-1[RISingle][RIAttrib][RIAttrib]&");
    Settings().rulDiplomacyMode = 2;
    EXPECT_EQ(list.GetImperialism(), 9);
    EXPECT_EQ(list.GetAdministration(), 6);
    Settings().rulDiplomacyMode = 1;
    EXPECT_EQ(list.GetImperialism(), 5);
    // A UID that names no ruler binds nothing.
    TRulerItem item(&list);
    EXPECT_FALSE(item.AssignRulerDef(999));
    EXPECT_EQ(item.UID, -1);
}

TEST_F(FactionBlockTest, PercentEntryKeepsItsValueOverRoundTrips) {
    TEcoResources list;
    list.UnSerialize("4|10|-1|-1|40|1|3|PH1|PH2|PH3&2|5|-1|-1|30|0|9999|PH1|PH2|PH3&");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0)->GetValue(), 50);
    for (int i = 0; i < 2; ++i) {
        TEcoResources again;
        again.UnSerialize(list.Serialize());
        list.Clear();
        list.Merge(again, true);
    }
    EXPECT_EQ(list.Get(0)->Value, 40);
    EXPECT_EQ(list.Get(0)->GetValue(), 50);
    EXPECT_EQ(list.Get(1)->GetValue(), 30);
    TEcoResources empty;
    empty.UnSerialize("  NULL");
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(GetRatioLevel(3, 10), 1);
    EXPECT_EQ(GetRatioLevel(0, 10), 0);
    EXPECT_EQ(GetRatioLevel(5, 0), 6);
}

TEST_F(FactionBlockTest, LedgerTextsReadBackWhatTheyWrote) {
    // Prisoners (text 21), dead leaders (58), exploration (37) and the
    // transport assets (22), well formed and not.
    struct Case {
        int32_t text;
        const char* value;
    } cases[] = {
        {21, "ORV|30|&KSH|10|&"},
        {21, "ORV|x|&"},
        {21, "&"},
        {21, "A|1|&&B|2|&"},
        {58, "3|7|5|9|"},
        {58, "3|x|"},
        {58, "3|"},
        {37, "1010"},
        {22, "1|2"},
        {22, ""},
    };
    for (const auto& c : cases) {
        TFaction* f = add("ORV");
        plat::TStringList block;
        ASSERT_TRUE(f->Serialize(block));
        block[1 + FactionIntCount + c.text] = c.value;
        TFaction* g = add("TMP");
        ASSERT_TRUE(g->UnSerialize(block)) << c.value;
        plat::TStringList second;
        ASSERT_TRUE(g->Serialize(second));
        TFaction* h = add("TMQ");
        plat::TStringList copy = second;
        ASSERT_TRUE(h->UnSerialize(copy)) << c.value;
        plat::TStringList third;
        ASSERT_TRUE(h->Serialize(third));
        EXPECT_EQ(text(second), text(third)) << c.text << " " << c.value;
    }
}

// The blockade regions travel in the block beside the naval pools, and a
// block that has none reads as none.
TEST_F(FactionBlockTest, BlockadeRegionsRoundTrip) {
    TFaction* f = add("ORV");
    f->BlockadeRegions.SetValue(12, 4, false, false);
    f->BlockadeRegions.SetValue(7, 2, false, false);
    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    TFaction* g = add("TMP");
    ASSERT_TRUE(g->UnSerialize(block));
    EXPECT_EQ(g->BlockadeRegions.Serialize(), f->BlockadeRegions.Serialize());
    EXPECT_EQ(g->BlockadeRegions.GetValue(7), 2);
    TFaction* none = add("TMQ");
    plat::TStringList empty;
    ASSERT_TRUE(none->Serialize(empty));
    TFaction* h = add("TMR");
    ASSERT_TRUE(h->UnSerialize(empty));
    EXPECT_EQ(h->BlockadeRegions.Count(), 0);
}

// Objectives added out of order (a script appends them) are written in the
// order a read gives them, largest value first and, of equal values, the
// largest region first, so that the block reads back as it was written.
TEST_F(FactionBlockTest, ObjectivesAreWrittenInTheOrderAReadGives) {
    TFaction* f = add("KSH");
    for (const auto& [region, value] : {std::pair{11, 4}, {7, 5}, {3, 4}, {12, 1}})
        f->SetObjective(region, value);
    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    EXPECT_EQ(f->GetText(ftObjectives), "7|5|11|4|3|4|12|1|");
    EXPECT_EQ(f->GetObjectiveAt(0), 11);  // the list itself keeps its order
    TFaction* g = add("TMP");
    ASSERT_TRUE(g->UnSerialize(block));
    EXPECT_EQ(g->GetObjectiveAt(0), 7);
    plat::TStringList again;
    ASSERT_TRUE(g->Serialize(again));
    EXPECT_EQ(g->GetText(ftObjectives), f->GetText(ftObjectives));
}

// The per-merchandise settings scripts change travel in the block: the
// intrinsic production coefficients (text 44) and the discovery chances
// (text 66).
TEST_F(FactionBlockTest, ProductionAndDiscoverySettingsRoundTrip) {
    TFaction* f = add("ORV");
    f->IntrinsicProdCoeffs.SetValue(2, 15, false, false);
    f->ResDiscoveryPercs.SetValue(5, 20, false, false);
    f->ResDiscoveryPercs.SetValue(3, 7, false, false);
    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    TFaction* g = add("TMP");
    ASSERT_TRUE(g->UnSerialize(block));
    EXPECT_EQ(g->GetIntrinsicProdCoeff(2), 15);
    EXPECT_EQ(g->GetResDiscoveryPerc(5), 20);
    EXPECT_EQ(g->GetResDiscoveryPerc(3), 7);
    EXPECT_EQ(g->GetResDiscoveryPerc(2), 0);
}

// Line 113 of the block (text 51) marks a faction played online; the host
// flag, the orders flag and the player's key live only while the game runs,
// so a block written with them set reads the same as one without.
TEST_F(FactionBlockTest, TheOnlineMarkerIsTheBlocksAndTheRestIsNotWritten) {
    TFaction* f = add("ORV");
    EXPECT_FALSE(f->IsOnline());
    plat::TStringList plain;
    ASSERT_TRUE(f->Serialize(plain));
    EXPECT_EQ(plain[61 + 51], "NULL");
    f->HostFlag = 1;
    f->OrdersArrived = true;
    f->UserKey = "ORV-7Q2";
    plat::TStringList withRunTime;
    ASSERT_TRUE(f->Serialize(withRunTime));
    EXPECT_EQ(text(withRunTime), text(plain));

    f->SetText(ftInternetGame, "1");
    plat::TStringList online;
    ASSERT_TRUE(f->Serialize(online));
    EXPECT_EQ(online[61 + 51], "1");
    TFaction* g = add("TMP");
    ASSERT_TRUE(g->UnSerialize(online));
    EXPECT_TRUE(g->IsOnline());
    EXPECT_EQ(g->HostFlag, 0);
    EXPECT_FALSE(g->OrdersArrived);
    EXPECT_EQ(g->UserKey, "");
}
