// Loading the unit types: keys, area rules, composition (checked against
// the loaded models), custom names, the numbering check that ends the
// program; and their derived values and recruitment caches.
#include "foundation/OrbProcUtils.h"
#include "test_UModelSupport.h"

using gamedbtest::logLine;
using modeltest::modelFixtureDir;

namespace {

// A main-channel line written without padding.
std::string unitPlainLine(int severity, const std::vector<std::string>& values) {
    // Indexed by severity, which must be 0 to 3 as nothing checks it. The labels are padded to
    // equal length, and the blanks inside the brackets are part of the expected text.
    static const char* labels[] = {"(Reporting)", "[Warning  ]", "[Error    ]", "[Critical ]"};
    std::string line = "00:00:00  " + std::string(labels[severity]) + "  ";
    // One blank between values and none before the first or after the last, so {"a", "b"} ends the
    // line with "a b".
    for (size_t i = 0; i < values.size(); ++i) line += (i ? " " : "") + values[i];
    return line;
}

}  // namespace

// Adds regions and models to the base set-up. The models have to be in place before a test creates
// unit types, because the composition of each type is checked against them.
class UnitDefTest : public modeltest::ModelDbTest {
protected:
    UnitDefTest() {
        // The number of regions decides the size of the region cache, which the cache test expects
        // to be 5.
        for (int i = 0; i < 5; ++i) RegionDefs().AddNew<TRegionDef>();
        CreateModels(modelFixtureDir("units/Models"));
        // Removes the messages of the model load, so the tests compare only what the unit types
        // report.
        log.clear();
    }
};

TEST_F(UnitDefTest, KeysAreaRulesCompositionAndMessages) {
    const std::string dir = modelFixtureDir("units/Units");
    TListUnitDefs& units = CreateUnitDefs(dir);
    // The file with the bad UID is left out, so the valid indexes are 0 to 8.
    ASSERT_EQ(units.Count(), 9);
    // Errors in single values do not fail the checks: they are corrected or dropped and logged.
    // Only the numbering test below sees this false and the program asked to end.
    EXPECT_TRUE(units.LoadInfo().ChecksPassed);
    EXPECT_FALSE(plat::TerminateRequested());

    // The line with the number of loaded files is filtered out, leaving just the messages about
    // the definitions.
    std::vector<std::string> lines;
    for (const auto& l : log.lines())
        if (l.find(" UnitDef loaded, out of ") == std::string::npos) lines.push_back(l);
    // Messages follow the order of the files. For unit 4 the area is corrected before the
    // composition is read, and the line about its invalid string has no padding, so unitPlainLine
    // builds it.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            logLine(2, {"While loading unit definition ", "0", "Double | spotted in custom names"}),
            logLine(2, {"TListUnitDefs.Create", "This unit", "1", "Raiders",
                        "has an autoraise rule but no area defined. Corrected to Area 0"}),
            logLine(2, {"TListUnitDefs.Create", "This unit", "2", "Fleet",
                        "This unit has an invalid area. Corrected to Area 0"}),
            logLine(2, {"TListUnitDefs.Create", "This unit", "4", "Lost",
                        "This unit has an invalid alternate area. Corrected to none"}),
            logLine(2, {"While loading unit definition: ", "4", "No Specified number of models"}),
            unitPlainLine(2, {"TDoubleList.AddEltFromString", "Invalid string", "1", "UD: 4 Lost"}),
            logLine(2, {"TListUnitDefs.Create", "This unit", "4", "Lost",
                        "uses a model that does not exist (removed from the unit):", "42"}),
            logLine(2, {"Unit Definitions", "5", "Gap", "TrainAutoUpg alias is incorrect"}),
            logLine(3, {"TListUnitDefs.Create", "UnitDef UID is not a numeric in file",
                        dir + "\\09_BadUID.uni"}),
        }));

    const TUnitDef* host = units.Get(0);
    EXPECT_EQ(host->GetElementCount(), 7);
    EXPECT_EQ(host->GetFirstModel(), Models().Get(1));
    EXPECT_EQ(host->GetSecondModel(), Models().Get(1));  // the second pair
    EXPECT_TRUE(host->HasModel(2));
    EXPECT_FALSE(host->HasModel(3));
    // The unit lists model 1 in two pairs, with 4 and with 2 elements. The result is 10 - 4 = 6,
    // so only the first pair counts. Model 3 is not in the unit, so all 5 are missing.
    EXPECT_EQ(host->DiffModelCount(1, 10), 6);
    EXPECT_EQ(host->DiffModelCount(3, 5), 5);
    EXPECT_TRUE(host->HasFamily(32));
    EXPECT_EQ(host->GetFamilyCount(23), 7);
    // The family total of 8 does not have to equal the 7 elements of the unit.
    EXPECT_EQ(host->GetFamilyTotal(), 8);
    EXPECT_EQ(host->NationTag, "FRA");
    EXPECT_EQ(host->OverrideTag, "FRA");
    // Text that is no number falls back to the default of the field, 1 here and 0 for Pillage, and
    // the log above has no line for it.
    EXPECT_EQ(host->CmdCost, 1);  // "x"
    EXPECT_EQ(host->Pillage, 0);  // "y"
    EXPECT_EQ(host->BuildRule, 0);
    EXPECT_TRUE(host->HasAttribute("*RPLWhenBuilt*"));
    // HasAttribute compares letter case, so the lower-case spelling is not found.
    EXPECT_FALSE(host->HasAttribute("*rplwhenbuilt*"));
    EXPECT_EQ(host->GetBuildAttributeCount("*harbor*"), 2);
    EXPECT_EQ(host->GetBuildAttributeCount("*Fort* extra"), 1);
    EXPECT_EQ(host->GetBuildAttributeCount("*Wall*"), 0);
    ASSERT_EQ(host->CustomNames.Count(), 4);
    // An empty name keeps its place in the list, which keeps keys and values in step: entry 3 is
    // key 2 with "Gamma".
    EXPECT_EQ(host->CustomNames.Values[1], "");
    EXPECT_EQ(host->CustomNames.Keys.Items(3), 2);
    EXPECT_EQ(host->CustomNames.Values[3], "Gamma");

    EXPECT_EQ(units.Get(1)->Area, 0);
    EXPECT_EQ(units.Get(1)->AltArea, 0);
    EXPECT_EQ(units.Get(1)->OverrideTag, "KSH");
    EXPECT_EQ(units.Get(1)->BuildRule, 4);
    EXPECT_EQ(units.Get(2)->Area, 0);
    EXPECT_EQ(units.Get(2)->BuildRule, 7);  // "BuildRule" wins over "RaiseRule"
    EXPECT_EQ(units.Get(3)->Area, 3);
    EXPECT_EQ(units.Get(3)->AltArea, 3);
    const TUnitDef* lost = units.Get(4);
    // The value -1 stands for no area. It stays for a unit without an autoraise rule, while unit
    // 1, which has one, was moved to area 0.
    EXPECT_EQ(lost->Area, -1);
    EXPECT_EQ(lost->AltArea, -1);
    EXPECT_EQ(modeltest::join(lost->ModelCounts.Keys), "2,");  // 42 dropped
    const TUnitDef* gap = units.Get(5);
    EXPECT_EQ(gap->ModelCounts.Count(), 0);  // "ModelType1" without "ModelType0"
    // An incorrect alias leaves NoValue, so code using the field has to test for it before
    // calculating.
    EXPECT_EQ(gap->TrainAutoUpg, NoValue);
    ASSERT_EQ(gap->CustomNames.Count(), 2);
    EXPECT_EQ(gap->CustomNames.Values[1], "Grey");
    EXPECT_EQ(gap->CustomNames.Keys.Items(1), -1);

    log.clear();
    EXPECT_EQ(units.Get(-1), nullptr);
    EXPECT_EQ(units.Get(9), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(3, {"TListUnitDefs.Get",
                              "ListUnitDefs Index out of range (Index/MaxIndex):", "-1", "8"}),
                  logLine(3, {"TListUnitDefs.Get",
                              "ListUnitDefs Index out of range (Index/MaxIndex):", "9", "8"}),
              }));
}

TEST_F(UnitDefTest, DerivedValuesOfTheComposition) {
    TListUnitDefs& units = CreateUnitDefs(modelFixtureDir("units/Units"));
    log.clear();
    // Each pair is made whole before the sum: 80 + 40 + 1 = 121. Adding first would give 122.08
    // and so 122.
    TUnitDef* host = units.Get(0);
    // 4 x 20.125 = 80.5 gives 80, 2 x 20.125 = 40.25 gives 40, 1.33 gives 1.
    EXPECT_EQ(host->GetCombatPower(), 121);
    TAssets cost;
    // The return value is the money part; the other assets, such as the 12 steel, come back only
    // through the second argument.
    EXPECT_EQ(host->GetCost(10, cost), 726);
    EXPECT_EQ(cost.Money, 726);
    EXPECT_EQ(cost.Steel, 12);

    // Expected answers for one unit type each, so that land, naval and support types run through
    // the same checks.
    struct Row {
        int32_t uid;
        int32_t actorClass;
        const char* unitPortrait;
        const char* forcePortrait;
        bool supportOnly;
    };
    for (const Row& r :
         {Row{0, 0, "Unit_Ksh", "Army_Ksh", false}, Row{1, 1, "Unit_Ksh", "Army_Ksh", true},
          Row{2, 7, "Unit_Orv", "Fleet_Orv", false}, Row{3, 6, "UnitSkiff", "FleetSkiff", true},
          Row{6, 5, "Unit_Ksh", "Army_Ksh", true}, Row{7, 5, "Unit_Tam", "Army_Tam", true}}) {
        // The checks sit in a loop, so the UID is added to a failure message to tell which row
        // failed.
        SCOPED_TRACE(r.uid);
        TUnitDef* u = units.Get(r.uid);
        EXPECT_EQ(u->GetActorClass(), r.actorClass);
        // Both portrait names end in the same suffix, and the front part depends on the kind: the
        // types of classes 6 and 7 give "Fleet" for a force, the others "Army".
        EXPECT_EQ(u->GetUnitPortraitName(), r.unitPortrait);
        EXPECT_EQ(u->GetForcePortraitName(), r.forcePortrait);
        EXPECT_EQ(u->IsSupportOnly(), r.supportOnly);
    }
    EXPECT_EQ(log.problems(), std::vector<std::string>{});

    // A type without models answers without a model, logged.
    TUnitDef* gap = units.Get(5);
    EXPECT_EQ(gap->GetFirstModel(), nullptr);
    EXPECT_EQ(gap->GetActorClass(), -1);
    EXPECT_EQ(gap->GetPortraitSuffix(), "");
    // With no models there is nothing that is not support, so the answer is true. Test for an
    // empty composition first where that matters.
    EXPECT_TRUE(gap->IsSupportOnly());
    // Four questions were asked, yet only one line is expected, so the log does not tell how often
    // a type without models was used.
    EXPECT_EQ(log.problems(),
              (std::vector<std::string>{logLine(
                  2, {"TUnitDef.GetFirstModel", "5", "Gap",
                      "has no models registered, check if alias parsing was done correctly for the "
                      "models of this unit."})}));

    // The unit must consist of the one model: type 0 comes first in the list and contains model 1,
    // but it also has model 2, so type 8 is the answer.
    EXPECT_EQ(units.FindSingleModelUnit(0), units.Get(6));
    EXPECT_EQ(units.FindSingleModelUnit(1), units.Get(8));
    EXPECT_EQ(units.FindSingleModelUnit(3), nullptr);
}

TEST_F(UnitDefTest, CountFittingAndRecruitmentCaches) {
    TListUnitDefs& units = CreateUnitDefs(modelFixtureDir("units/Units"));
    TDoubleList list;
    EXPECT_EQ(units.CountFitting(list, 0, 3), 0);
    // With room for 3 and double types taking 2, starting at 0 fits 1 + 2 and starting at 1 fits 2
    // + 1, so both give 2 units.
    for (int32_t uid : {0, 8, 6}) list.Add(uid, 1);  // single, double, single
    EXPECT_EQ(units.CountFitting(list, 0, 3), 2);
    EXPECT_EQ(units.CountFitting(list, 1, 3), 2);
    TDoubleList doubles;
    // Two doubles need 4, so only the first fits into 3. A unit is never counted in part.
    for (int32_t uid : {8, 2}) doubles.Add(uid, 1);
    EXPECT_EQ(units.CountFitting(doubles, 0, 3), 1);

    ASSERT_EQ(units.RegionCache.size(), 5u);
    // The region cache belongs to one unit type at a time, named here; -1 means none. The calls
    // below take the region first and the type second.
    EXPECT_EQ(units.RegionCacheUnit, -1);
    EXPECT_EQ(units.GetRegionCache(2, 4), -1);
    units.SetRegionCache(2, 4, 7);
    // A region outside the list is ignored on writing and answers -1 on reading, and the
    // neighbouring entries stay as they are.
    units.SetRegionCache(99, 4, 7);  // no such region
    EXPECT_EQ(units.GetRegionCache(2, 4), 7);
    EXPECT_EQ(units.GetRegionCache(99, 4), -1);
    EXPECT_EQ(units.GetRegionCache(2, 5), -1);  // another type resets
    // Going back to type 4 does not bring the 7 back, because asking for type 5 had emptied the
    // cache. Code that alternates between types gains nothing from it.
    EXPECT_EQ(units.GetRegionCache(2, 4), -1);

    TUnitDef* host = units.Get(0);
    host->SetRecruitCheck(3, 1);
    // Setting the same key again replaces the value, so one entry remains. A stored 0 is a real
    // answer, distinct from -1 for not yet checked.
    host->SetRecruitCheck(3, 0);
    EXPECT_EQ(host->GetRecruitCheck(3), 0);
    EXPECT_EQ(host->GetRecruitCheck(4), -1);
    EXPECT_EQ(host->RecruitChecks.Count(), 1);
    // Puts a value into the region cache as well, so that the single clear below is seen to empty
    // both kinds of cache.
    units.SetRegionCache(1, 4, 2);
    units.ClearRecruitCaches();
    EXPECT_EQ(host->GetRecruitCheck(3), -1);
    EXPECT_EQ(units.RegionCacheUnit, -1);
}

TEST_F(UnitDefTest, AGapInTheUIDsEndsTheProgramWithoutACrash) {
    // Takes the place of the models loaded by the fixture, since these unit types come with their
    // own set. The log is cleared again for the same reason as there.
    CreateModels(modelFixtureDir("unitnumbering/Models"));
    log.clear();
    TListUnitDefs& units = CreateUnitDefs(modelFixtureDir("unitnumbering/Units"));
    // Both types stay in the list: with two entries the indexes are 0 and 1, so UID 2 breaks the
    // numbering.
    EXPECT_EQ(units.Count(), 2);
    EXPECT_FALSE(units.LoadInfo().ChecksPassed);
    // Ending the program is only requested, so the load returns normally and its caller still
    // holds a usable reference.
    EXPECT_TRUE(plat::TerminateRequested());
    EXPECT_EQ(
        log.problems(),
        (std::vector<std::string>{
            logLine(3, {"UnitDefs.CheckDatas", "The entry", "2", "Unit 2", "has an erroneous UID"}),
            logLine(3, {"UnitDefs.LoadFromFile",
                        "Error(s) while checking datas, the application will now terminate."}),
        }));
}

// The order of the loads matters: aliases are needed to read the files, models refer to abilities,
// and unit types refer to models and areas.
TEST_F(UnitDefTest, DemoUnitTypesLoadCleanly) {
    Settings().FullDebug = true;
    TFileParser::MakeAliases(std::string(ORB_MODULES_DIR) + "/Zyv/Aliases");
    CreateAbiDefs(modeltest::demoData("Abilities"));
    CreateModels(modeltest::demoData("Models"));
    // The unit types' areas name areas of the demo map.
    CreateAreas(modeltest::demoData("Areas.ini"), modeltest::demoData("AreasExtInfos.ini"));
    TListUnitDefs& units = CreateUnitDefs(modeltest::demoData("Units"));
    // The log was last cleared in the fixture, so this covers all the loads above and not just the
    // unit types.
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
    EXPECT_EQ(units.Get(0)->Area, 3);  // the Tarsk Steppe
    ASSERT_GE(units.Count(), 15);
    // Each faction of the demo world has land and naval forces.
    int land[4] = {}, naval[4] = {};
    const char* tags[4] = {"KSH", "ORV", "TAM", "VES"};
    // A unit counts as naval when its first model is of kind 2 and as land otherwise. A type with
    // a tag outside the four is counted nowhere, but it still needs at least one element.
    for (int32_t i = 0; i < units.Count(); ++i) {
        TUnitDef* u = units.Get(i);
        EXPECT_GT(u->GetElementCount(), 0) << u->Name;
        for (int f = 0; f < 4; ++f)
            if (u->NationTag == tags[f]) ++(u->GetFirstModelKind() == 2 ? naval[f] : land[f]);
    }
    for (int f = 0; f < 4; ++f) {
        EXPECT_GE(land[f], 2) << tags[f];
        EXPECT_GE(naval[f], 1) << tags[f];
    }
    // Index 5 is a naval type of ORV, so the force portrait has the "Fleet" front part.
    EXPECT_EQ(units.Get(5)->GetForcePortraitName(), "Fleet_Orv");
    EXPECT_TRUE(units.Get(5)->DoubleLength);
}
