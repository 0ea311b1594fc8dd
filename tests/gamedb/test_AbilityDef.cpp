/*
 * Checks how ability definitions are loaded and looked up, whom an ability acts on, in which area
 * it works, and the table of ability families. The first test goes through files and the global
 * list, the others set the fields of a definition by hand. Look-ups that fail give null, 0 or
 * false, in most cases with a log line, so the tests compare both the answer and the log. The log
 * is cleared before each such group to keep earlier lines out.
 */
#include "GameDbTest.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UAbilityDef.h"
#include "world/UArea.h"

using gamedbtest::fixtureDir;
using gamedbtest::logLine;

class AbilityDefTest : public gamedbtest::GameDbTest {
protected:
};

TEST_F(AbilityDefTest, LoadsKeysDefaultsAndChecks) {
    Settings().FullDebug = true;
    const std::string folder = fixtureDir("abilities");
    TAbiDefs& list = CreateAbiDefs(folder);
    // Five files give three abilities: the two whose type or UID is not a number are dropped with
    // a critical line.
    ASSERT_EQ(list.Count(), 3);
    // CreateAbiDefs also installs the new list as the one the rest of the program reaches through
    // AbiDefs().
    EXPECT_EQ(&AbiDefs(), &list);

    const TAbiDef* scouts = list.Get(0);
    ASSERT_NE(scouts, nullptr);
    EXPECT_EQ(scouts->Kind, 0);
    EXPECT_EQ(scouts->Appliance, apUnit);
    // The number in the file was too high and is brought down to the maximum with a warning; the
    // next ability was too low and gets 0.
    EXPECT_EQ(scouts->Family, 99);
    EXPECT_EQ(scouts->Level, 1);
    EXPECT_EQ(scouts->ImageID, "NothingBitmap.bmp");
    EXPECT_EQ(scouts->Color, 0xFFFFFFFFu);
    EXPECT_EQ(scouts->GetParam(3), 0);  // "abc": logged, the entry's default
    EXPECT_EQ(scouts->GetParam(7), -1);
    EXPECT_EQ(scouts->GetParam(8), -1);
    EXPECT_EQ(scouts->GetParam(30), 0);  // Param30 without Effectivity
    // From 31 on the parameters hold areas and default to the unset mark instead of a number, so
    // this ability matches any region below.
    EXPECT_EQ(scouts->GetParam(31), AbiAreaUnset);
    EXPECT_EQ(scouts->GetParam(40), AbiAreaUnset);
    EXPECT_TRUE(scouts->MatchesListParam0(7));  // 5|-999: anything goes
    EXPECT_TRUE(scouts->MatchesListParam1(7));  // empty list
    EXPECT_TRUE(scouts->MatchesArea(123));
    EXPECT_FALSE(scouts->HasStrParam0());

    const TAbiDef* drill = list.Get(1);
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->Appliance, apGroup);  // kind 2 acts on the group
    EXPECT_EQ(drill->Family, 0);
    EXPECT_EQ(drill->Level, 1);  // not a number: the converter's default
    EXPECT_EQ(drill->MaxUse, 2);
    EXPECT_EQ(drill->Text, "Close order drill.");
    EXPECT_EQ(drill->GetParam(7), 5);
    // An index below the range reads as 0 and, as the full log further down shows, without a
    // message.
    EXPECT_EQ(drill->GetParam(-3), 0);
    // Text that is not a number counts as "anywhere" in an area parameter, which is a different
    // value from the unset mark of the first ability.
    EXPECT_EQ(drill->GetParam(31), AbiAreaAnywhere);  // "abc"
    EXPECT_EQ(drill->GetStrParam0(), "*Siege*");
    EXPECT_TRUE(drill->HasStrParam6());
    EXPECT_FALSE(drill->HasStrParam7());
    EXPECT_FALSE(drill->MatchesListParam0(7));
    EXPECT_TRUE(drill->MatchesListParam0(5));
    EXPECT_TRUE(drill->MatchesListParam1(6));
    EXPECT_FALSE(drill->MatchesListParam1(5));
    EXPECT_EQ(drill->Color, 0x281E140Au);

    const TAbiDef* command = list.At(2);
    EXPECT_EQ(command->UID, 3);
    EXPECT_EQ(command->Appliance, apSelf);
    // The stored field still says apSelf. GetAppliance works out the real reach from the kind and
    // the parameters, so code that needs to know whom an ability affects has to call it and not
    // read the field.
    EXPECT_EQ(command->GetAppliance(), apAllTheaterIfCIC);
    EXPECT_EQ(command->ImageID, "Abilities\\Command.png");
    EXPECT_EQ(command->GetParam(AbiEffectivityParam), 60);

    const std::string dir = folder + "\\";
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            logLine(2, {"TAbiDefs.Create",
                        "Family number to high, set to the maximum: Ability UID/Name, Maximun:",
                        "0", "Scouts", "99"}),
            logLine(2, {"TAbiDefs.Create", "Incorrect Value for database object in file",
                        dir + "00_Scouts.abi", "Param3"}),
            logLine(2, {"TAbiDefs.Create",
                        "Family number too low, set to the minimum: Ability UID/Name, Minimum:",
                        "1", "Drill", "0"}),
            logLine(3, {"TAbiDefs.Create", "Ability type is not a numeric in file",
                        dir + "04_BadKind.abi"}),
            logLine(3, {"TAbiDefs.Create", "Ability UID is not a numeric in file",
                        dir + "05_BadUID.abi"}),
            logLine(0, {"TAbiDefs.Create ", "3", " Abilities loaded, out of ", "5",
                        " abilities files."})}));

    // No numbering check at load; Get reports the gap at each look-up.
    log.clear();
    // Get wants UID and position to agree. Position 2 holds UID 3, so asking for 2 finds the wrong
    // ability and gives null, and asking for 3 is past the end although an ability with that UID
    // was loaded. Callers must be ready for null.
    EXPECT_EQ(list.Get(2), nullptr);
    EXPECT_EQ(list.Get(3), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(3, {"TAbiDefs.Get",
                              "Data container for abilities definitions has some discrepancies, "
                              "for UID",
                              "2"}),
                  logLine(3, {"TAbiDefs.Get", "Ability UID", "3", "too high"}),
                  logLine(3, {"TAbiDefs.Get", "Ability UID", "-1", "too low"})}));
}

TEST_F(AbilityDefTest, AppliancesByKindAndText) {
    EXPECT_EQ(TAbiDef::ApplianceFromText("unit"), apUnit);
    EXPECT_EQ(TAbiDef::ApplianceFromText("Group"), apGroup);
    EXPECT_EQ(TAbiDef::ApplianceFromText("LEADER"), apLeader);
    EXPECT_EQ(TAbiDef::ApplianceFromText("SELF"), apSelf);
    // Case does not matter in the words above, and an unknown word becomes apSelf without failing.
    EXPECT_EQ(TAbiDef::ApplianceFromText("everyone"), apSelf);

    TAbiDef d;
    EXPECT_EQ(d.UID, -1);
    EXPECT_EQ(d.Kind, -1);
    EXPECT_EQ(d.Level, 1);
    d.Appliance = apLeader;
    // Kind 23 reaches the whole theater whatever the field says; kind 19 below returns the stored
    // apLeader as long as no parameter overrides it.
    d.Kind = 23;
    EXPECT_EQ(d.GetAppliance(), apAllTheaterIfCIC);
    d.Kind = 19;
    EXPECT_EQ(d.GetAppliance(), apLeader);
    // The parameters are set one after another and never reset, which proves their order of
    // precedence: 4 wins over 5, and 2 wins over both.
    d.Params[5] = 1;
    EXPECT_EQ(d.GetAppliance(), apStackIfHQ);
    d.Params[4] = 1;
    EXPECT_EQ(d.GetAppliance(), apStackIfGHQ);
    d.Params[2] = 1;
    EXPECT_EQ(d.GetAppliance(), apAllTheaterIfCIC);
}

TEST_F(AbilityDefTest, AreaLimitsWhereAnAbilityWorks) {
    // Adds an area to the global list. The calls must come in UID order from 0, so that the UID is
    // also the position.
    auto area = [](int32_t uid, std::initializer_list<int32_t> regions) {
        auto a = std::make_unique<TArea>();
        a->UID = uid;
        for (int32_t r : regions) a->Add(r);
        Areas().Add(std::move(a));
    };
    area(0, {5});
    area(1, {7, 9});
    TAbiDef d;
    // Limits the ability to area 1, which holds regions 7 and 9; region 5 belongs to area 0 and is
    // refused.
    d.Params[AbiAreaParam] = 1;
    EXPECT_TRUE(d.MatchesArea(9));
    EXPECT_FALSE(d.MatchesArea(5));
    // Only areas 0 and 1 exist. An unknown area, too high or negative, matches no region and
    // leaves a warning; it is not taken as "no limit".
    d.Params[AbiAreaParam] = 4;
    log.clear();
    EXPECT_FALSE(d.MatchesArea(9));
    d.Params[AbiAreaParam] = -7;
    EXPECT_FALSE(d.MatchesArea(9));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(2, {"TAreas.RegionInList", "Out of bounds AreaUID", "4"}),
                  logLine(2, {"TAreas.RegionInList", "Out of bounds AreaUID", "-7"})}));
    EXPECT_EQ(Areas().Get(1)->GetRegionsNb(), 2);
}

TEST_F(AbilityDefTest, FamilyTableAndHolders) {
    TAbiDefs list;
    // The holders live on the stack and the table gives back the very addresses it was handed, so
    // it must not free them, and they have to last as long as their entries are used.
    TAbiSubU a, b;
    list.SetFamily(5, &a);
    // 99 is the last slot, the same maximum the loader applies to family numbers; 100 and -1 are
    // refused with a critical line and store nothing.
    list.SetFamily(99, &b);
    EXPECT_EQ(list.GetFamily(5), &a);
    EXPECT_EQ(list.GetFamily(99), &b);
    EXPECT_EQ(list.GetFamily(6), nullptr);
    log.clear();
    list.SetFamily(100, &a);
    list.SetFamily(-1, &a);
    EXPECT_EQ(list.GetFamily(100), nullptr);
    EXPECT_EQ(list.GetFamily(-1), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(3, {"TAbiDefs.SetFamily", "Family Index", "100", "too high"}),
                  logLine(3, {"TAbiDefs.SetFamily", "Family Index", "-1", "too low"}),
                  logLine(3, {"TAbiDefs.GetFamily", "Family Index", "100", "too high"}),
                  logLine(3, {"TAbiDefs.GetFamily", "Family Index", "-1", "too low"})}));
    list.ClearFamilies();
    EXPECT_EQ(list.GetFamily(5), nullptr);

    TAbiDef def;
    TAbiModel model;
    model.AbilityUID = 4;
    model.Definition = &def;
    model.Level = 3;
    model.MaxUse = 2;
    model.ProgRate = 10;
    TAbiSubU copy;
    // Assign copies the values and the pointer, so the copy shares the definition with the model
    // and needs it to stay alive. The use counter is not taken over and starts at 0.
    copy.Assign(model);
    EXPECT_EQ(copy.AbilityUID, 4);
    EXPECT_EQ(copy.Definition, &def);
    EXPECT_EQ(copy.Level, 3);
    EXPECT_EQ(copy.MaxUse, 2);
    EXPECT_EQ(copy.ProgRate, 10);
    EXPECT_EQ(copy.Counter, 0);
}
