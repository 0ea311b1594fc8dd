// The caches "Models.Cached" and "Units.Cached": written after a load from
// the definition files, read back equal field by field, and never trusted
// when damaged, stale or empty.
#include <functional>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "gamedb/UModelCacheFields.h"
#include "test_UModelSupport.h"

using gamedbtest::logLine;
using modeltest::copyTree;
using modeltest::demoData;
using modeltest::dumpModel;
using modeltest::dumpUnit;
using modeltest::modelFixtureDir;

namespace {

using Dump = std::vector<std::vector<std::string>>;

// Rows follow list position through At(i), so comparing two dumps also catches a changed order or
// a missing entry, not just a changed field.
Dump dumpModels() {
    Dump d;
    for (int32_t i = 0; i < Models().Count(); ++i) d.push_back(dumpModel(*Models().At(i)));
    return d;
}

Dump dumpUnits() {
    Dump d;
    for (int32_t i = 0; i < UnitDefs().Count(); ++i) d.push_back(dumpUnit(*UnitDefs().At(i)));
    return d;
}

// Gives the whole file as one string, so that two states of a cache can be compared byte for byte
// with a plain equality.
std::string readText(const std::string& path) {
    std::string data;
    plat::readFile(path, data);
    return data;
}

// The line of a cache that is not used, as the loader logs it.
std::string ignoredLine(const char* tag, const char* cache, bool damaged, const std::string& why) {
    // Damage is logged at level 1 and a stale cache at level 0. The difference matters to the
    // tests: level 0 lines do not show up in log.problems(), so a stale cache has to be looked for
    // in log.lines().
    return logLine(damaged ? 1 : 0,
                   {tag, std::string(cache) + " ignored, rebuilt from the definition files:", why});
}

}  // namespace

// Fixture for the cache tests. It loads aliases, abilities and areas once, then works on a private
// copy of the demo's models and unit types. The caches are written into the same folders as the
// definition files, and the tests edit, damage and add files there, so the source data must not be
// used directly.
class ModelCacheTest : public modeltest::ModelDbTest {
protected:
    ModelCacheTest() {
        // The switch is on from the start; tests that need a load without caches turn it off
        // themselves.
        Settings().sysCachedModels = true;
        TFileParser::MakeAliases(std::string(ORB_MODULES_DIR) + "/Zyv/Aliases");
        CreateAbiDefs(demoData("Abilities"));
        CreateAreas(demoData("Areas.ini"), demoData("AreasExtInfos.ini"));
        root = tmp / "demo";
        copyTree(demoData("Models"), root + "/Models");
        copyTree(demoData("Units"), root + "/Units");
    }
    // Models come first because unit types refer to them by UID: a unit type loaded while one of
    // its models is absent loses that pair, as the test of the checks shows with model 42.
    void loadAll() {
        CreateModels(root + "/Models");
        CreateUnitDefs(root + "/Units");
    }
    std::string modelsCache() const { return root + "/Models/Models.Cached"; }
    std::string unitsCache() const { return root + "/Units/Units.Cached"; }

    std::string root;
};

// Follows one cache through its life: written by the first load, used by the second, then half
// missing, then switched off. The dumps taken after the first load are the reference for the later
// ones.
TEST_F(ModelCacheTest, WrittenAfterALoadAndReadBackEqualFieldByField) {
    loadAll();
    EXPECT_FALSE(Models().LoadInfo().FromCache);
    EXPECT_TRUE(Models().LoadInfo().CacheWritten);
    EXPECT_TRUE(UnitDefs().LoadInfo().CacheWritten);
    const Dump models = dumpModels(), units = dumpUnits();
    // Guards the comparisons below, which would also hold between two nearly empty lists.
    ASSERT_GE(models.size(), 22u);
    EXPECT_EQ(log.problems(), std::vector<std::string>{});

    // Cleared so that the two lines counted below, one for the models and one for the unit types,
    // come from the second load alone.
    log.clear();
    loadAll();
    EXPECT_TRUE(Models().LoadInfo().FromCache);
    EXPECT_TRUE(UnitDefs().LoadInfo().FromCache);
    EXPECT_FALSE(Models().LoadInfo().CacheWritten);
    EXPECT_EQ(dumpModels(), models);
    EXPECT_EQ(dumpUnits(), units);
    EXPECT_TRUE(Models().VerifyUIDs);
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
    ASSERT_EQ(log.lines().size(), 2u);
    // Finding the text at position 0 with rfind(text, 0) is a test for a prefix. What follows
    // "loaded in" is left out of the comparison.
    EXPECT_EQ(log.lines()[0].rfind(logLine(0, {"TModels.Create ", std::to_string(Models().Count()),
                                               " (Cached) Models loaded in"}),
                                   0),
              0u);

    // Only the unit cache gone: models from their cache, unit types from
    // their files, and only the unit cache written again.
    const int64_t modelsTime = plat::fileTimeNs(modelsCache());
    // The time of the models' cache was noted just before. If the coming load wrote that cache
    // again, the time compared below would differ.
    plat::deleteFile(unitsCache());
    loadAll();
    EXPECT_TRUE(Models().LoadInfo().FromCache);
    EXPECT_FALSE(UnitDefs().LoadInfo().FromCache);
    EXPECT_TRUE(UnitDefs().LoadInfo().CacheWritten);
    EXPECT_EQ(plat::fileTimeNs(modelsCache()), modelsTime);
    EXPECT_EQ(dumpUnits(), units);

    // With the switch off the caches are neither read nor written.
    Settings().sysCachedModels = false;
    // A sound cache is still on disk here, so FromCache being false shows that the switch is
    // obeyed and not that the cache was missing. The equal content afterwards shows that it was
    // left alone.
    const std::string before = readText(modelsCache());
    loadAll();
    EXPECT_FALSE(Models().LoadInfo().FromCache);
    EXPECT_FALSE(Models().LoadInfo().CacheWritten);
    EXPECT_EQ(readText(modelsCache()), before);
    EXPECT_EQ(dumpModels(), models);
}

TEST_F(ModelCacheTest, EveryFieldAndEveryTextSurvives) {
    const std::string texts = copyTree(modelFixtureDir("texts"), tmp / "texts");
    // Pass 0 reads the definition files and writes the caches, pass 1 reads those caches. Both go
    // through the same expectations, so a field lost or altered by the cache fails in pass 1 only.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        CreateModels(texts + "/Models");
        CreateUnitDefs(texts + "/Units");
        EXPECT_EQ(Models().LoadInfo().FromCache, pass == 1);
        EXPECT_EQ(UnitDefs().LoadInfo().FromCache, pass == 1);
        const TModel* m = Models().Get(0);
        ASSERT_NE(m, nullptr);
        // The names hold the characters the cache itself uses: & between fields, | between the
        // parts of a field and % to begin an escape. Written raw, they would shift the fields that
        // follow.
        EXPECT_EQ(m->Name, "Horse & Foot | Co");
        // The hardest pair to keep apart: an empty text is stored as NULL, so a text that really
        // reads "NULL" must be stored in another form. ShortName and CounterName check the two
        // sides.
        EXPECT_EQ(m->ShortName, "NULL");
        EXPECT_EQ(m->CounterName, "");
        EXPECT_EQ(m->Title, "A&B");
        EXPECT_EQ(m->Text, "100% sure");
        EXPECT_EQ(m->Generation, "x&y|z");
        EXPECT_EQ(m->NationTag, "");
        // Supply and ammunition are no merchandise of the cost list: the
        // cache keeps the whole cost record.
        EXPECT_EQ(m->Cost.Supply, 5);
        EXPECT_EQ(m->Cost.Ammo, 3);
        ASSERT_EQ(m->Abilities.size(), 1u);
        // Three different numbers, so that two fields swapped between writing and reading would
        // show.
        EXPECT_EQ(m->Abilities[0]->Level, 4);
        EXPECT_EQ(m->Abilities[0]->ProgRate, 7);
        EXPECT_EQ(m->Abilities[0]->MaxUse, 9);
        // The definition is a pointer and cannot be kept in a file. It has to be linked again
        // after a load from the cache, to the abilities created by the fixture.
        EXPECT_NE(m->Abilities[0]->Definition, nullptr);
        ASSERT_EQ(m->CustomNames.Count(), 3);
        EXPECT_EQ(m->CustomNames.Values[0], "A&B");
        EXPECT_EQ(m->CustomNames.Values[1], "C%D");
        EXPECT_EQ(m->CustomNames.Values[2], "NULL");
        const TUnitDef* u = UnitDefs().Get(0);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->Name, "Horse & Foot");
        EXPECT_EQ(u->Description, "Horse & Foot");
        EXPECT_EQ(u->NationTag, "");
        ASSERT_EQ(u->CustomNames.Count(), 3);
        EXPECT_EQ(u->CustomNames.Values[0], "A&B");
        EXPECT_EQ(u->GetElementCount(), 2);
    }
}

TEST_F(ModelCacheTest, ADamagedCacheFallsBackToTheFilesAndIsRebuilt) {
    loadAll();
    const Dump models = dumpModels();
    // The bytes of a sound cache. Each rebuild below must reproduce them exactly, so the content
    // may not depend on when it was written.
    const std::string good = readText(modelsCache());
    // The header is the first line. Adding 2 skips its CR LF, which leaves the position of the
    // first record; the header cut out below keeps its line end.
    const size_t firstRecord = good.find("\r\n") + 2;
    const std::string header = good.substr(0, firstRecord);

    // One kind of damage: the bytes put in place of the cache, and the reason the loader must log
    // for them.
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    std::string flipped = good;
    // Writes a 7, or an 8 where a 7 already stands, so the byte is sure to change. Size and number
    // of lines stay the same, which leaves the checksum to find it.
    flipped[firstRecord + 2] = flipped[firstRecord + 2] == '7' ? '8' : '7';
    // The header's record count: the demo's models.
    const std::string count = "&" + std::to_string(Models().Count()) + "&";
    std::string recount = good;
    // The records are untouched and the header claims one more than there are. The separators
    // around the number keep it from matching digits inside a longer one.
    recount.replace(recount.find(count), count.size(),
                    "&" + std::to_string(Models().Count() + 1) + "&");
    // Header and content agree here on zero records, so the comparison of counts passes and the
    // separate refusal of an empty cache is what gets tested.
    std::string noRecords = header;
    noRecords.replace(noRecords.find(count), count.size(), "&0&");
    // The second case starts its backward search at size - 3 to pass over the final CR LF. In a
    // file of 10 bytes that pair stands at 8 and 9, the search starts at 7 and finds the end of
    // the line before, so exactly the last record is cut off.
    const Case cases[] = {
        {"cut in the middle of a line", good.substr(0, good.size() / 2), "it is truncated"},
        {"cut at a line end", good.substr(0, good.rfind("\r\n", good.size() - 3) + 2),
         "its record count does not match its header"},
        {"garbage", "\x01\x02 not a cache \xff&&&\r\n", "it is not a cache of this program"},
        {"a line of the old layout", good.substr(firstRecord), "it is not a cache of this program"},
        {"another record count", recount, "its record count does not match its header"},
        {"a changed byte", flipped, "its records do not match their checksum"},
        {"no records", noRecords, "it holds no records"},
        {"the header alone", header, "its record count does not match its header"},
        {"empty", "", "it is not a cache of this program"},
    };
    // The cases do not build on each other: each one overwrites the cache completely, and the load
    // that refuses it writes the good one back, as the last check of the loop confirms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::writeFile(modelsCache(), c.content);
        log.clear();
        CreateModels(root + "/Models");
        EXPECT_FALSE(Models().LoadInfo().FromCache);
        EXPECT_TRUE(Models().LoadInfo().CacheWritten);
        EXPECT_EQ(dumpModels(), models);
        EXPECT_EQ(log.problems(), (std::vector<std::string>{ignoredLine(
                                      "TModels.Create", "Models.Cached", true, c.reason)}));
        EXPECT_EQ(readText(modelsCache()), good);
    }

    // A sound file whose record is no model line (checksum and fingerprint
    // right): rejected as a whole.
    plat::TStringList records;
    // WriteCache supplies a correct header for this record, so the checks of the file as a whole
    // pass and the reading of the single line has to refuse it.
    records.Add("0&1&2&");
    // The fingerprint is taken from the header of the sound cache, without its line end. With
    // another one the cache would be reported as stale before its records were looked at.
    const std::string fp = ExtractField(good.substr(0, firstRecord - 2), 4, '&', false);
    ASSERT_TRUE(modelcache::WriteCache(modelsCache(), "ORBModelsCache", fp, records));
    log.clear();
    CreateModels(root + "/Models");
    EXPECT_FALSE(Models().LoadInfo().FromCache);
    // The line number in the message counts records from 1 and leaves the header out.
    EXPECT_EQ(log.problems(),
              (std::vector<std::string>{ignoredLine("TModels.Create", "Models.Cached", true,
                                                    "line 1 is not a model line")}));
    EXPECT_EQ(dumpModels(), models);
}

// The unit types share the models' loader: their cache speaks under their
// own tag and names, falls back the same way and is rebuilt the same.
TEST_F(ModelCacheTest, TheUnitCacheLoadsAndFallsBackUnderItsOwnNames) {
    loadAll();
    const Dump units = dumpUnits();
    const std::string good = readText(unitsCache());
    const size_t firstRecord = good.find("\r\n") + 2;
    const std::string fp = ExtractField(good.substr(0, firstRecord - 2), 4, '&', false);

    log.clear();
    // The models stay loaded and just the unit types are loaded again, which is why a single log
    // line is expected.
    CreateUnitDefs(root + "/Units");
    EXPECT_TRUE(UnitDefs().LoadInfo().FromCache);
    EXPECT_EQ(UnitDefs().LoadInfo().FileCount, static_cast<int32_t>(units.size()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(
        log.lines()[0].rfind(logLine(0, {"TListUnitDefs.Create ", std::to_string(units.size()),
                                         " (Cached) Units loaded in"}),
                             0),
        0u);

    plat::TStringList noUnit;
    noUnit.Add("0&1&2&");
    // The damage is a function because the second case calls WriteCache, which must run right
    // before its own load and not while the table is built. The lambdas capture by reference, so
    // the good text, the fingerprint and the list must outlive the loop. ASSERT_TRUE fits in them
    // because they return nothing.
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* reason;
    } cases[] = {
        {"truncated", [&] { plat::writeFile(unitsCache(), good.substr(0, good.size() / 2)); },
         "it is truncated"},
        {"a line that is no unit type",
         [&] { ASSERT_TRUE(modelcache::WriteCache(unitsCache(), "ORBUnitsCache", fp, noUnit)); },
         "line 1 is not a unit type line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        log.clear();
        CreateUnitDefs(root + "/Units");
        EXPECT_FALSE(UnitDefs().LoadInfo().FromCache);
        EXPECT_TRUE(UnitDefs().LoadInfo().CacheWritten);
        EXPECT_EQ(log.problems(), (std::vector<std::string>{ignoredLine(
                                      "TListUnitDefs.Create", "Units.Cached", true, c.reason)}));
        EXPECT_EQ(dumpUnits(), units);
        EXPECT_EQ(readText(unitsCache()), good);
    }
}

TEST_F(ModelCacheTest, AStaleCacheIsIgnoredAndRebuilt) {
    loadAll();
    const std::string stale = ignoredLine("TModels.Create", "Models.Cached", false,
                                          "its sources or settings have changed");
    // Loads the models and expects the cache to be refused as stale and written again. That
    // rewrite matters to the blocks below: each can start from a cache that fits the current
    // state, so the one thing it changes is what makes the cache stale. The refusal must be the
    // first line logged, ahead of the line about the load.
    auto reload = [&] {
        log.clear();
        CreateModels(root + "/Models");
        EXPECT_FALSE(Models().LoadInfo().FromCache);
        EXPECT_TRUE(Models().LoadInfo().CacheWritten);
        EXPECT_EQ(log.lines().front(), stale);
    };

    // A model file edited after the cache was written.
    {
        std::string data = readText(root + "/Models/01_LineInfantry.mdl");
        // Both texts are 9 characters long, so the file keeps its size and the change cannot be
        // noticed by size alone.
        data.replace(data.find("Hits = 10"), 9, "Hits = 12");
        plat::writeFile(root + "/Models/01_LineInfantry.mdl", data);
        SCOPED_TRACE("edited file");
        reload();
        EXPECT_EQ(Models().Get(1)->Hits, 12);
    }
    // A model file added.
    const int32_t demoModels = Models().Count();
    {
        // UIDs run from 0 without gaps, so the count of models is the next free one and the
        // numbering check still passes. The file goes into a subfolder, which the search for
        // definition files has to cover too.
        const std::string uid = std::to_string(demoModels);
        tmp.write("demo/Models/Extra/" + uid + "_Extra.mdl",
                  "UID = " + uid + "\r\nName = Extra\r\nFamily = 23\r\n");
        SCOPED_TRACE("added file");
        reload();
        EXPECT_EQ(Models().Count(), demoModels + 1);
    }
    // Another language strips accents in other ways.
    {
        Settings().Language = 4;
        SCOPED_TRACE("language");
        reload();
        // The cache on disk now belongs to language 4. The next block replaces it with one made
        // under language 0, so the language is not what makes that one stale.
        Settings().Language = 0;
    }
    // The cache of another module (same layout, other files).
    {
        const std::string other = copyTree(demoData("Models"), tmp / "other/Models");
        CreateModels(other);
        plat::copyFile(other + "/Models.Cached", modelsCache(), true);
        SCOPED_TRACE("another module");
        reload();
        // The foreign cache was made from the plain demo and lacks the extra model. The higher
        // count shows that its records were not taken over.
        EXPECT_EQ(Models().Count(), demoModels + 1);
    }
    // An alias file changed.
    {
        GlobVar().AliasesPath =
            copyTree(std::string(ORB_MODULES_DIR) + "/Zyv/Aliases", tmp / "Aliases");
        // Writes a cache that fits the new alias folder. Without this load, the stale cache
        // expected below could be due to the changed path instead of the added file.
        CreateModels(root + "/Models");
        tmp.write("Aliases/09_More.ini", "$TAG_EXTRA = EXT\r\n");
        SCOPED_TRACE("aliases");
        reload();
    }
}

// A cache is written only after a load that gave entries and passed its checks. Otherwise a later
// start could take over a broken result without looking at the files that caused it.
TEST_F(ModelCacheTest, NoCacheForAnEmptyOrFailedLoad) {
    const std::string empty = tmp / "empty/Models";
    plat::forceDirectories(empty);
    CreateModels(empty);
    EXPECT_EQ(Models().Count(), 0);
    EXPECT_FALSE(plat::fileExists(empty + "/Models.Cached"));

    const std::string numbering = copyTree(modelFixtureDir("numbering"), tmp / "numbering");
    CreateModels(numbering);
    EXPECT_FALSE(Models().LoadInfo().ChecksPassed);
    EXPECT_FALSE(plat::fileExists(numbering + "/Models.Cached"));
}

TEST_F(ModelCacheTest, ALoadFromTheCacheRunsTheChecksOfALoadFromTheFiles) {
    // A cache holding UIDs 0, 1, 3, with the right fingerprint and checksum.
    const std::string numbering = copyTree(modelFixtureDir("numbering"), tmp / "numbering");
    // With the switch off the models are loaded from the files and no cache is touched. The test
    // then has to write the cache itself, because the loader writes none for a load that failed
    // its checks.
    Settings().sysCachedModels = false;
    CreateModels(numbering);
    plat::TStringList lines;
    Models().Serialize(lines);
    // Built from the same folder, file list and settings as the loader uses. Were it to differ,
    // the cache would be ignored as stale and the checks would run on a load from the files
    // instead.
    const std::string fp =
        modelcache::Fingerprint("Models", numbering, TModels().ListDefinitionFiles(numbering),
                                modelcache::ModelsFingerprintExtra());
    ASSERT_TRUE(modelcache::WriteCache(numbering + "/Models.Cached", "ORBModelsCache", fp, lines));
    // The load above failed its checks as well. The request to terminate and the log are reset, so
    // that what is found below comes from the load from the cache.
    plat::ClearTerminateRequest();
    log.clear();

    Settings().sysCachedModels = true;
    CreateModels(numbering);
    EXPECT_TRUE(Models().LoadInfo().FromCache);
    EXPECT_FALSE(Models().LoadInfo().ChecksPassed);
    EXPECT_TRUE(plat::TerminateRequested());
    // With UIDs 0, 1 and 3 the third entry, at position 2, carries UID 3. That break in the
    // sequence is what the check reports.
    EXPECT_EQ(
        log.problems(),
        (std::vector<std::string>{
            logLine(3, {"Models.CheckDatas", "The entry", "3", "Model 3", "has an erroneous UID"}),
            logLine(3, {"Models.LoadFromFile",
                        "Error(s) while checking datas, the application will now terminate."}),
        }));

    // A unit cache naming a model that is not loaded: the pair is dropped,
    // as a load from the files drops it.
    plat::ClearTerminateRequest();
    loadAll();
    std::string units = readText(unitsCache());
    const size_t first = units.find("\r\n") + 2;
    const std::string fpUnits = ExtractField(units.substr(0, first - 2), 4, '&', false);
    plat::TStringList unitLines;
    unitLines.SetText(units.substr(first));
    // A reference into the list, so the replacement below changes the record that is written back.
    std::string& line0 = unitLines[0];
    const size_t pairs = line0.find("&5|4|6|2|&");
    ASSERT_NE(pairs, std::string::npos);
    // The field holds pairs of model and count: 4 of model 5 and 2 of model 6. Model 6 becomes 42,
    // which is not loaded. WriteCache then computes a new checksum, so the file counts as sound
    // and the pair itself must be refused.
    line0.replace(pairs, 10, "&5|4|42|2|&");
    ASSERT_TRUE(modelcache::WriteCache(unitsCache(), "ORBUnitsCache", fpUnits, unitLines));
    log.clear();
    CreateUnitDefs(root + "/Units");
    EXPECT_TRUE(UnitDefs().LoadInfo().FromCache);
    EXPECT_EQ(modeltest::join(UnitDefs().Get(0)->ModelCounts.Keys), "5,");
    EXPECT_EQ(log.problems(),
              (std::vector<std::string>{logLine(
                  2, {"TListUnitDefs.Create", "This unit", "0", "Keshan Horde Riders",
                      "uses a model that does not exist (removed from the unit):", "42"})}));
}

TEST(ModelCacheText, EscapesKeepEveryTextApart) {
    // The text "%4EULL" is chosen because %4E is the escape of the letter N: if its percent sign
    // were not escaped in turn, it would come back as "NULL".
    for (const std::string& t :
         {std::string(""), std::string("NULL"), std::string("a&b|c%d"),
          std::string("line\r\nbreak"), std::string("%4EULL"), std::string("\xA7\xA4 plain")}) {
        const std::string e = modelcache::EncodeText(t);
        // An encoded text is never empty, which lets the decoder treat an empty field as an error,
        // as the last check of this test expects.
        EXPECT_FALSE(e.empty());
        EXPECT_EQ(e.find_first_of("&|\r\n"), std::string::npos) << e;
        std::string back;
        ASSERT_TRUE(modelcache::DecodeText(e, back)) << e;
        EXPECT_EQ(back, t);
    }
    EXPECT_EQ(modelcache::EncodeText(""), "NULL");
    std::string out;
    // An escape needs two hexadecimal digits after the percent sign. Here none follow, and in the
    // next text G is not such a digit.
    EXPECT_FALSE(modelcache::DecodeText("50%", out));
    EXPECT_FALSE(modelcache::DecodeText("%G1", out));
    EXPECT_FALSE(modelcache::DecodeText("", out));
}
