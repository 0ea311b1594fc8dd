// Default group names and the lowest free numbers of groups and units.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "forces/UUnit.h"

using namespace forcestest;

namespace {

constexpr int32_t ClanBand = 7;  // a Tamrik unit of the nation tag "TAM"

class FactionNaming : public ForcesWorld {
protected:
    TUnit* unit(TGroup* g, const std::string& name) {
        TUnit* u = g->CreateUnit(ClanBand, -2, 1, name);
        EXPECT_TRUE(u && u->CreateSubUnitsFromDef(-1, -1, 0, -1));
        u->Name = name;
        return u;
    }
    // A leaderless Tamrik group of two clan bands.
    TGroup* band(const std::string& name, const std::string& a = "a", const std::string& b = "b") {
        TGroup* g = group(Tamrik, 3, name);
        unit(g, a);
        unit(g, b);
        g->Update(4);
        return g;
    }
};

}  // namespace

TEST(FactionNamingNumbers, NumbersReadFromNames) {
    struct Case {
        const char* name;
        int32_t group, unitRoman, unitDecimal;
    } cases[] = {
        {"IV. Guard", 4, 4, -1},     {"12. Guard", 12, -1, 12},
        {"Guard", -1, -1, -1},       {"IVY. Raiders", -1, -1, -1},
        {"Vanguard. x", -1, -1, -1}, {"2nd Foot", -1, -1, 2},
        {"xiv. Guard", 14, 14, -1},  {"", -1, -1, -1},
        {"Militia", -1, -1, -1},     {"VI", -1, 6, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFaction::GroupNameNumber(c.name), c.group) << c.name;
        EXPECT_EQ(TFaction::UnitNameNumber(c.name, false), c.unitRoman) << c.name;
        EXPECT_EQ(TFaction::UnitNameNumber(c.name, true), c.unitDecimal) << c.name;
    }
}

TEST_F(FactionNaming, LowestFreeGroupNumberInRomanOrDecimal) {
    TFaction* f = faction(Tamrik);
    ASSERT_EQ(f->GetGroupNumbering(), 0);
    TGroup* fresh = band("x");
    // No numbered group: the first number.
    EXPECT_EQ(f->MakeGroupName(*fresh, true), "I. " + f->GetForceName());
    band("I. War Band");
    band("II. War Band");
    band("IV. War Band");
    EXPECT_EQ(f->GetFreeGroupNumber(*fresh), 3);
    EXPECT_EQ(f->MakeGroupName(*fresh, true), "III. " + f->GetForceName());
    FactionDefs().Get(Tamrik)->GroupNumbering = 1;
    EXPECT_EQ(f->MakeGroupName(*fresh, true), "3. " + f->GetForceName());
}

TEST_F(FactionNaming, OnlyAWholeNativeTagNumbersAndASingleUnitLendsItsName) {
    TFaction* f = faction(Tamrik);
    TGroup* g = band("x");
    FactionDefs().Get(Tamrik)->NativeTag = "TAMR";  // contains "TAM", is not it
    EXPECT_EQ(f->MakeGroupName(*g, true), f->GetForceName());
    FactionDefs().Get(Tamrik)->CoopTag = "ALLYX|TAMCO";
    EXPECT_TRUE(f->IsCoopTag("TAMCO"));
    EXPECT_FALSE(f->IsCoopTag("ALLY"));
    EXPECT_FALSE(f->IsCoopTag(""));
    FactionDefs().Get(Tamrik)->NativeTag = "KSH, TAM";
    EXPECT_EQ(f->MakeGroupName(*g, true), "I. " + f->GetForceName());
    TGroup* single = group(Tamrik, 3, "y");
    unit(single, "Clan of the Ford");
    single->Update(4);
    EXPECT_EQ(f->MakeGroupName(*single, true), "Clan of the Ford");
}

TEST_F(FactionNaming, LowestFreeUnitNumberOfTheModelType) {
    TFaction* f = faction(Tamrik);
    ASSERT_EQ(f->GetUnitNumbering(), 0);
    TGroup* g = band("x", "I. Clan Band", "II. Clan Band");
    unit(g, "IV. Clan Band");
    const int32_t type = g->Get(0)->GetModelType();
    EXPECT_EQ(f->GetFreeUnitNumber(type), 3);
    EXPECT_EQ(f->GetFreeUnitNumber(type + 1000), 1);
    FactionDefs().Get(Tamrik)->UnitNumbering = 1;  // the Roman names carry no digits
    EXPECT_EQ(f->GetFreeUnitNumber(type), 1);
}

TEST_F(FactionNaming, NewUnitNamesTakeFreeCustomNamesThenTheLowestFreeNumber) {
    TFaction* f = faction(Tamrik);
    const TUnitDef& def = *UnitDefs().Get(ClanBand);
    ASSERT_GE(def.CustomNames.Count(), 2);
    const std::string first = def.CustomNames.Values[0], second = def.CustomNames.Values[1];
    EXPECT_EQ(f->GetNewUnitName(def), first);
    TGroup* g = band("x", first, "II. " + def.Name);
    EXPECT_TRUE(f->IsUnitNameUsed(first));
    EXPECT_FALSE(f->IsUnitNameUsed(second));
    EXPECT_EQ(f->GetNewUnitName(def), second);
    unit(g, second);
    // Every custom name is borne: number I is free, II is taken.
    EXPECT_EQ(f->GetNewUnitName(def), "I. " + def.Name);
    unit(g, "I. " + def.Name);
    EXPECT_EQ(f->GetNewUnitName(def), "III. " + def.Name);
}
