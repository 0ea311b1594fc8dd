// Loading the unit models: the key table and its defaults, the two passes
// with templates, the completion checks, the numbering check that ends the
// program, and upgrade chains that loop.
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "test_UModelSupport.h"

using gamedbtest::logLine;
using modeltest::modelFixtureDir;

namespace {

// The captured main-channel lines without the timed summary line.
std::vector<std::string> untimedLines(const orbtest::LogCapture& log) {
    std::vector<std::string> out;
    // The summary contains a duration that changes from run to run, so it is recognised by its
    // fixed words and left out. The other lines keep their order, which the tests compare.
    for (const auto& l : log.lines())
        if (l.find(" models loaded, out of ") == std::string::npos) out.push_back(l);
    return out;
}

}  // namespace

class ModelLoadTest : public modeltest::ModelDbTest {};

TEST_F(ModelLoadTest, KeysTemplatesAndCorrections) {
    const std::string dir = modelFixtureDir("load");
    TModels& models = CreateModels(dir);
    // Thirteen files give eleven models: 11_BadUID has no readable UID and another file repeats
    // UID 1.
    ASSERT_EQ(models.Count(), 11);
    EXPECT_EQ(models.LoadInfo().FileCount, 13);
    EXPECT_EQ(models.LoadInfo().LoadedCount, 11);
    // Corrected values and warnings do not fail the checks. The gap in the numbering further down
    // does, and it ends the program.
    EXPECT_TRUE(models.LoadInfo().ChecksPassed);
    EXPECT_FALSE(plat::TerminateRequested());
    // Each model stands at the index equal to its UID. Get relies on this and refuses an entry
    // whose UID does not fit.
    for (int32_t i = 0; i < models.Count(); ++i) EXPECT_EQ(models.At(i)->UID, i);

    const std::string p = dir + "\\";
    // The order shows the two passes. Models without a template report first, up to model 9 and
    // the rejected files; the templated models 2 and 5 report last, despite their lower UIDs. A
    // change that resolves templates earlier would reorder these lines.
    EXPECT_EQ(
        untimedLines(log),
        (std::vector<std::string>{
            logLine(2,
                    {"TModel.Create", "The model", "0", "Base Foot", "has a Max Hits of", "150",
                     "(Value corrected to 99, if the value is correct, change modMaxHitsCheck_"}),
            logLine(2, {"TModel.Create", "The model", "6", "Cog",
                        "is from Domain Nav but has a land move type. If on purpose, contact the "
                        "dev."}),
            logLine(2,
                    {"TModel.Create", "The model", "6", "Cog", "has a Max Hits of", "150",
                     "(Value corrected to 99, if the value is correct, change modMaxHitsCheck_"}),
            logLine(2, {"Model Creation", "Erroneous Seniority for", "7", "Captain"}),
            logLine(0, {"TModels.Create", "7", "Captain", "must be a support."}),
            logLine(1, {"TModel.Create", "The model", "8", "Wagon", "has a TrainUpg value of ",
                        "-7", "Check if the alias is correct, corrected to -1"}),
            logLine(3, {"TAbiDefs.Get", "Ability UID", "99", "too high"}),
            logLine(3,
                    {"TListModels.Create ", "Wrong abilities definition for model", "9", "Misfit"}),
            logLine(2, {"While loading model definition: ", "9",
                        "Error when reading CustomNames string, check format"}),
            logLine(2, {"TModel.Create", "The model", "9", "Misfit",
                        "has some values pertaining to a leader, but the leader rank is 0 (Value "
                        "corrected)"}),
            logLine(2, {"TModel.Create", "The model", "9", "Misfit",
                        "is from Domain land but has a naval move type. If on purpose, contact the "
                        "dev."}),
            logLine(2, {"TModel.Create", "The model", "9", "Misfit",
                        "has a Max Cohesion of 0 or less (Value corrected to 1)"}),
            logLine(3, {"TListModels.Create", "Model UID is not a numeric in file",
                        p + "11_BadUID.mdl"}),
            logLine(0, {"TUIDObjectList.IsRedundant on UID", "1", ""}),
            logLine(0, {"Bad HomeArea alias for Model of UID", "2"}),
            logLine(2, {"TListModels.Create",
                        "Template not found in the database, as indicated in file",
                        p + "05_Orphan.mdl", "42"}),
        }));

    // The template: corrected hits, both day keys, both VP keys, the year
    // dates, the sound defaults and the cost list (Supply is not carried).
    const TModel* foot = models.Get(0);
    // The file gives 150, which is over the limit, so it is cut to 99 and logged.
    EXPECT_EQ(foot->Hits, 99);
    EXPECT_EQ(foot->CounterName, "Foot");
    EXPECT_EQ(foot->Portrait, "Foot.bmp");
    EXPECT_EQ(foot->Cost.Day, 4);
    EXPECT_EQ(foot->Cost.VP, 3);
    EXPECT_EQ(foot->Cost.Supply, 5);
    EXPECT_EQ(foot->DateIn, "1850/01/01");
    EXPECT_EQ(foot->DateOut, "1860/31/12");
    EXPECT_EQ(foot->SoundRangedRare, 7);
    EXPECT_EQ(foot->SoundDamaged, 9);
    EXPECT_EQ(foot->SoundDestroyed, 9);
    // Keys and values pair up by position: 100 with 100, 111 with 3 and 120 with 4. The 3 equals
    // Cost.VP and the 4 equals Cost.Day.
    EXPECT_EQ(modeltest::join(foot->CostList.Keys), "100,111,120,");
    EXPECT_EQ(modeltest::join(foot->CostList.Values), "100,3,4,");
    ASSERT_EQ(foot->Abilities.size(), 1u);
    EXPECT_EQ(foot->Abilities[0]->AbilityUID, 1);
    EXPECT_EQ(foot->Abilities[0]->Level, 2);
    EXPECT_EQ(foot->Abilities[0]->ProgRate, 6);  // the definition's
    EXPECT_EQ(foot->Abilities[0]->MaxUse, 3);
    ASSERT_EQ(foot->CustomNames.Count(), 2);
    EXPECT_EQ(foot->CustomNames.Values[1], "Beta");
    EXPECT_EQ(foot->CustomNames.Keys.Items(1), -1);

    // Every default of the key table.
    const TModel* bare = models.Get(1);
    // An absent key is not the same as 0: the family becomes 199, the cohesion 100 and the
    // sickness threshold 10000. Changing a default alters each model without a template that
    // leaves the key out.
    EXPECT_EQ(bare->Name, "InvalidString");
    EXPECT_EQ(bare->CounterName, "InvalidString");
    EXPECT_EQ(bare->DateIn, "0001\\01\\01");
    EXPECT_EQ(bare->Family, 199);
    EXPECT_EQ(bare->SubType, 5);
    EXPECT_EQ(bare->MoveType, 2);
    EXPECT_EQ(bare->DetectSea, 2);
    EXPECT_EQ(bare->BaseAttrition, 20);
    EXPECT_EQ(bare->Cohesion, 100);
    EXPECT_EQ(bare->CombatDeathChance, 20);
    EXPECT_EQ(bare->DeathBySicknessThresold, 10000);
    EXPECT_EQ(bare->Portrait, "InvalidBitmap.bmp");
    EXPECT_TRUE(bare->IsSupport);
    EXPECT_FALSE(bare->WindGauge);  // land
    EXPECT_FALSE(bare->CanBeHQStack);
    EXPECT_EQ(bare->SoundDestroyed, -1);

    // Templated: every absent key from the template as it ended loading.
    const TModel* child = models.Get(2);
    EXPECT_EQ(child->Name, "Child Foot");
    EXPECT_EQ(child->ShortName, "Foot");
    // A value that is present but unreadable gives 0 or NoValue, depending on the key; it is not
    // treated as absent and filled from the template.
    EXPECT_EQ(child->OffFire, 0);        // "x": 0 for this key alone
    EXPECT_EQ(child->DefFire, NoValue);  // "x"
    // The child inherits the corrected 99. Had it copied the raw 150, the log above would hold a
    // second correction, for model 2.
    EXPECT_EQ(child->Hits, 99);
    EXPECT_EQ(child->HomeArea, -1);
    EXPECT_EQ(child->Cost.Supply, 5);
    ASSERT_EQ(child->Abilities.size(), 1u);
    EXPECT_EQ(child->Abilities[0]->Level, 2);
    ASSERT_EQ(child->CustomNames.Count(), 3);
    EXPECT_EQ(child->CustomNames.Keys.Items(2), 2);
    EXPECT_EQ(child->CustomNames.Values[2], "Gamma");

    // A template later in the file list, itself templated, still serves;
    // a file giving "VPTotal" alone keeps it against its template's VP.
    const TModel* grand = models.Get(3);
    EXPECT_EQ(grand->TQ, 12);
    EXPECT_EQ(grand->Family, 23);
    EXPECT_EQ(grand->Cost.VP, 6);
    EXPECT_EQ(models.Get(4)->Cost.VP, 6);

    // A missing template: the key defaults, not the values of model 0.
    const TModel* orphan = models.Get(5);
    // A missing template costs a log line, not the model. UID 5 stays in the list, and dropping it
    // would leave a gap in the numbering.
    EXPECT_EQ(orphan->Family, 199);
    EXPECT_EQ(orphan->Hits, 1);
    EXPECT_TRUE(orphan->Abilities.empty());
    EXPECT_EQ(orphan->Cost.Money, 0);

    const TModel* ship = models.Get(6);
    EXPECT_EQ(ship->Kind, 2);
    EXPECT_EQ(ship->Domain, 2);
    // The correction of the hits does not reach HitsPerShip, which stays at 150 while Hits is cut
    // to 99.
    EXPECT_EQ(ship->HitsPerShip, 150);
    EXPECT_EQ(ship->Hits, 99);
    EXPECT_EQ(ship->MoveType, 9);
    EXPECT_EQ(ship->Weight, -999);
    EXPECT_TRUE(ship->WindGauge);

    const TModel* leader = models.Get(7);
    // The log above says that this leader must be a support, and the flag ends up set.
    EXPECT_TRUE(leader->IsSupport);
    // An erroneous seniority on a real leader becomes NoValue. On the misfit below, which has
    // leader rank 0, it is cleared to 0 instead.
    EXPECT_EQ(leader->Seniority, NoValue);
    EXPECT_TRUE(leader->CanBeHQStack);
    EXPECT_TRUE(leader->CanBeGHQStack);
    EXPECT_EQ(leader->GetLeaderRating(), 9);

    EXPECT_EQ(models.Get(8)->MoveType, 8);  // supply may use water move types
    // The file's alias came out as -7, and the check replaced it with -1.
    EXPECT_EQ(models.Get(8)->TrainUpg, -1);

    const TModel* misfit = models.Get(9);
    // The naval move type is only reported, so 6 stays. The cohesion, on the other hand, is raised
    // to 1.
    EXPECT_EQ(misfit->MoveType, 6);
    EXPECT_EQ(misfit->Cohesion, 1);
    EXPECT_EQ(misfit->Seniority, 0);
    ASSERT_EQ(misfit->Abilities.size(), 1u);  // "12|2" is ability 0; 99 stops the list
    EXPECT_EQ(misfit->Abilities[0]->AbilityUID, 0);
    EXPECT_EQ(misfit->Abilities[0]->Level, 2);
    // The format error in the custom names is logged, and one name is still kept.
    EXPECT_EQ(misfit->CustomNames.Count(), 1);

    const TModel* gap = models.Get(10);
    ASSERT_EQ(gap->Abilities.size(), 1u);  // Ability1 alone: the template's
    EXPECT_EQ(gap->Abilities[0]->AbilityUID, 1);
    // This is the word NULL as text, so code that reads dates has to expect it.
    EXPECT_EQ(gap->DateIn, "NULL");

    log.clear();
    // UIDs run from 0 to 10, so 11 is the first one too high. Both bad UIDs are logged and give
    // nullptr, with no fallback to another model.
    EXPECT_EQ(models.Get(11), nullptr);
    EXPECT_EQ(models.Get(-1), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               logLine(3, {"TListModels.Get", "Model UID", "11", "too high"}),
                               logLine(3, {"TListModels.Get", "Model UID", "-1", "too low"}),
                           }));
}

TEST_F(ModelLoadTest, AGapInTheUIDsEndsTheProgramWithoutACrash) {
    // As at a normal start: a critical message tells the player (headless:
    // logged through the dialog layer) and asks the program to end.
    LogService().CriticalEndsProgram = true;
    // The call still returns normally, because the end of the program is only requested through a
    // flag. That is why the list can be examined afterwards.
    TModels& models = CreateModels(modelFixtureDir("numbering"));
    EXPECT_FALSE(plat::HeadlessDialogs().Shown().empty());
    ASSERT_EQ(models.Count(), 3);
    EXPECT_FALSE(models.LoadInfo().ChecksPassed);
    EXPECT_TRUE(plat::TerminateRequested());
    EXPECT_EQ(
        log.problems(),
        (std::vector<std::string>{
            logLine(3, {"Models.CheckDatas", "The entry", "3", "Model 3", "has an erroneous UID"}),
            logLine(3, {"Models.LoadFromFile",
                        "Error(s) while checking datas, the application will now terminate."}),
        }));
    // Clearing drops the messages of the load, so that what follows belongs to the two look-ups
    // alone.
    log.clear();
    EXPECT_NE(models.Get(1), nullptr);
    // Three models fill the indexes 0 to 2, but because of the gap the entry at index 2 has
    // another UID. Get notices the difference and returns nullptr rather than the wrong model; UID
    // 1, before the gap, is still found.
    EXPECT_EQ(models.Get(2), nullptr);
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{logLine(
            3, {"TListModels.Get",
                "Data container for models definitions has some discrepancies, for UID", "2"})}));
}

TEST_F(ModelLoadTest, UpgradeChainsThatLoopOrEndNowhereAreBoundedAndLogged) {
    TModels& models = CreateModels(modelFixtureDir("loops"));
    ASSERT_EQ(models.Count(), 10);
    // Faulty upgrade chains are reported but do not count as failed checks, so the program goes
    // on.
    EXPECT_TRUE(models.LoadInfo().ChecksPassed);
    auto msg = [](int uid, const char* text) {
        return logLine(0, {"TListModels.GetLastTechModel", "Model UID", std::to_string(uid), text});
    };
    // These lines are already there before the test calls GetLastTechModel itself, so loading
    // follows the chains too. A model that names itself gets its own message, models 1 to 5 run
    // into a loop, and model 6 points to UID 99, which does not exist.
    EXPECT_EQ(untimedLines(log), (std::vector<std::string>{
                                     msg(0, "Self Referencing in the TechUpg data"),
                                     msg(1, "Circular Reference in the TechUpg data"),
                                     msg(2, "Circular Reference in the TechUpg data"),
                                     msg(3, "Circular Reference in the TechUpg data"),
                                     msg(4, "Circular Reference in the TechUpg data"),
                                     msg(5, "Circular Reference in the TechUpg data"),
                                     logLine(0, {"TListModels.GetLastTechModel", "Model UID", "6",
                                                 "TechUpg names no model:", "99"}),
                                 }));
    // The chain from 7 ends at 9, and 9, having nothing further, is its own last model.
    EXPECT_EQ(models.GetLastTechModel(models.Get(7)), models.Get(9));
    EXPECT_EQ(models.GetLastTechModel(models.Get(9)), models.Get(9));
    // When a chain is faulty the starting model comes back, not nullptr, so a caller with a real
    // model still gets a usable one. Null is returned only for null input here.
    EXPECT_EQ(models.GetLastTechModel(models.Get(0)), models.Get(0));
    EXPECT_EQ(models.GetLastTechModel(models.Get(6)), models.Get(6));
    EXPECT_EQ(models.GetLastTechModel(nullptr), nullptr);
}

TEST_F(ModelLoadTest, CombatBandsFollowTheAdvancedDataSwitch) {
    // The ranges fall from band to band, 3, 2 and 1 after the close band, to trigger the
    // correction checked below.
    tmp.write("M/00_Base.mdl",
              "UID = 0\r\nFamily = 23\r\nClose_Range = 5\r\nClose_ROF = 4\r\nShort_Range = 3\r\n"
              "Medium_Range = 2\r\nLong_Range = 1\r\nLong_CohDone = 7\r\n");
    tmp.write("M/01_Child.mdl", "UID = 1\r\nTemplateUID = 0\r\nShort_OffFire = 12\r\n");
    Settings().mdlAdvCbtDataSet = true;
    TModels& models = CreateModels(tmp / "M");
    ASSERT_EQ(models.Count(), 2);
    const TCombatBands& b = models.Get(0)->CombatBands;
    // The file sets Close_Range to 5 and Close_ROF to 4, yet neither number appears: the close
    // band has range 0 and otherwise ones and zeros.
    EXPECT_EQ(b[bdClose], (std::array<int32_t, 8>{1, 1, 0, 1, 1, 0, 1, 1}));
    // Only the third value, the range of 3, comes from the file; the rest are defaults.
    EXPECT_EQ(b[bdShort], (std::array<int32_t, 8>{10, 10, 3, 1, 1, 0, 1, 1}));
    // A band does not reach less far than the one before it: medium is raised from 2 to the 3 of
    // short, and long from 1 to the same 3.
    EXPECT_EQ(b[bdMedium][bvRange], 3);
    EXPECT_EQ(b[bdLong][bvRange], 3);
    EXPECT_EQ(b[bdLong][bvCohDone], 7);
    const TCombatBands& c = models.Get(1)->CombatBands;
    // Short_OffFire in the child's own file sets the attack value of that band alone.
    EXPECT_EQ(c[bdShort][bvAttack], 12);
    EXPECT_EQ(c[bdLong][bvCohDone], 7);  // the template's

    // With the switch off the same files leave all bands at zero. The references b and c belong to
    // the first load and are not used after this point.
    Settings().mdlAdvCbtDataSet = false;
    TModels& plain = CreateModels(tmp / "M");
    for (const auto& band : plain.Get(0)->CombatBands) EXPECT_EQ(band, (std::array<int32_t, 8>{}));
}

TEST_F(ModelLoadTest, AliasesAndAccentsWhateverTheCacheSetting) {
    // The alias text has an accent of its own, so the test also covers stripping accents from text
    // that an alias brought in.
    TFileParser::AddAlias("$GUARD_NAME", "Caf\xE9 Guard");
    TFileParser::AddAlias("$GUARD_HITS", "12");
    tmp.write("M/00_Guard.mdl",
              "UID = 0\r\nName = $GUARD_NAME\r\nShortName = Garde\xE9\r\nHits = $GUARD_HITS\r\n"
              "Family = 23\r\n");
    // Both settings have to give the same model, so the checks are shared and the trace names the
    // failing round.
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached);
        Settings().sysCachedModels = cached;
        Settings().Language = 4;
        // Without this, a cache file left in the folder could supply the model instead of the .mdl
        // file.
        plat::deleteFile(tmp / "M/Models.Cached");
        const TModel* m = CreateModels(tmp / "M").Get(0);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Hits, 12);
        EXPECT_EQ(m->ShortName, "Gardee");
        EXPECT_EQ(m->Name, "Cafe Guard");
    }
}
