// Game actor pool entries and paid options.
#include <gtest/gtest.h>

#include "foundation/UGlobProc.h"
#include "scripts/StocksWorld.h"

using scripttest::hasLine;
using stockstest::StocksWorld;

TEST_F(StocksWorld, ActorPoolEntries) {
    ASSERT_TRUE(loaded);
    TFaction& k = *ksh();
    k.ActorPool.Clear();
    const std::string sel = "SelectFaction = KSH\n";
    auto r = act(sel +
                 "SetActorPool = 5001;MaxUse;2;Money;100;SubType;Army\n"
                 "ChangeActorPool = 5001;MaxUse;1;Title;Fleet Levy;SubType;Navy;Rare;5;"
                 "MaxChoices;0;Morale;3");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines,
                        "New Actor settings for Actor Type 5001 SubType: Army are MaxUse: "
                        "2 MaxChoices: 1 ResetFreq: 0"));
    // The line's values are shown, Rare and 0 choices included; a warning
    // says what the stored entry keeps instead.
    EXPECT_TRUE(hasLine(r.lines, "SubType: Navy are MaxUse: 1 MaxChoices: 0"));
    EXPECT_TRUE(hasLine(r.lines,
                        "[Warning] SetActorPool, not kept in the stored entry: 5 Rare, "
                        "MaxChoices raised to 1"));
    bool found = false;
    const TActorPoolRec navy = k.GetActorPoolRec(5001, "Navy", &found);
    ASSERT_TRUE(found);
    EXPECT_EQ(navy.MaxChoices(), 1);
    EXPECT_EQ(navy.Assets.Rare, 0);
    EXPECT_EQ(navy.Title(), "Fleet Levy");
    EXPECT_EQ(k.GetActorPoolRec(5001, "Army").Assets.Money, 100);

    // PayOption of the Navy entry charges its stored cost only (no Rare).
    k.SetMorale(10);
    k.SetRare(7);
    r = act(sel + "PayOption = 5001;Navy");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "PayOption : Fleet Levy was paid by faction"));
    EXPECT_EQ(k.GetMorale(), 7);
    EXPECT_EQ(k.GetRare(), 7);
    // Without enough money: not paid; forced with the third parameter.
    k.SetMoney(40);
    r = act(sel + "PayOption = 5001;Army");
    EXPECT_TRUE(hasLine(r.lines, "was NOT paid by faction"));
    EXPECT_EQ(k.GetMoney(), 40);
    r = act(sel + "PayOption = 5001;Army;ForceSpend");
    EXPECT_TRUE(hasLine(r.lines, "was paid partially (ForceSpent ON) by faction"));
    EXPECT_EQ(k.GetMoney(), 0);
    // As second parameter ForceSpend names a sub-type, which no entry has.
    r = act(sel + "PayOption = 5001;ForceSpend");
    EXPECT_TRUE(hasLine(r.lines, "[WARNING] PayOption: Actor Pool not found or is a zero cost"));

    // Without a SubType pair: the first entry of the UID is replaced or,
    // with no MaxUse, deleted; the UID alone deletes too.
    r = act(sel + "SetActorPool = 5001");
    EXPECT_TRUE(hasLine(r.lines, "Actor Type: 5001 SubType: NULL has been deleted"));
    EXPECT_FALSE(k.GetActorPoolRec(5001, "Army", &found).MaxUse() > 0 && found);
    EXPECT_TRUE((k.GetActorPoolRec(5001, "Navy", &found), found));

    struct Case {
        const char* body;
        int32_t errors;
        const char* line;
    };
    const Case cases[] = {
        {"SetActorPool = 5001;MaxUse", 1, "Specify an ActorUID and then a paired data"},
        {"SetActorPool = 4999;MaxUse;1", 1, "=> SetActorPool command, Erroneous Actor UID 4999"},
        {"SetActorPool = 5002;MaxUse;1;Title;Salt & Iron", 1, "a text may not hold"},
        {"PayOption = 42", 1, "and the parameter was: 42"},
        {"PayOption = 5009", 0, "zero cost actor"},
        {"PayOption = 5001;a;b;c", 1, "PayOption, syntax is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        r = act(sel + c.body);
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_TRUE(hasLine(r.lines, c.line));
    }
    EXPECT_FALSE((k.GetActorPoolRec(5002, "NULL", &found), found));
    r = act("PayOption = 5001");
    EXPECT_EQ(r.errors, 1);
}
