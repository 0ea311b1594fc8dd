// Structure commands on small fixtures built in empty land regions of the
// demo game.
#include <gtest/gtest.h>

#include "foundation/UGlobProc.h"
#include "gamedb/UStrucDef.h"
#include "scripts/StocksWorld.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"

using scripttest::hasLine;
using scripttest::RunResult;
using stockstest::StocksWorld;

namespace {

// UIDs of structure definitions as the tests pass them to addStruc. The command texts write the
// same UIDs as digits, so a new value here must be carried into the scripts by hand:
// "ChangeStrucType = 5; 6" means Timber to definition 6, which has no constant.
constexpr int32_t Harbour = 0, Stockade = 1, City = 2, Depot = 3, Fields = 4, Timber = 5;

// A structure is stored in its owner's record of a region, while tests and commands look at the
// region's common view over all factions. The helpers therefore call RegionCmns->Update after
// adding and before reading; code that edits a structure's owner directly has to do the same
// before it relies on that view.
class StrucWorld : public StocksWorld {
public:
    // Open land regions (not blocked) that hold no structure, in UID order.
    std::vector<int32_t> emptyLand() {
        // The list is a snapshot. Regions filled later by addStruc stay in it, so a test takes it
        // once, before building anything, and then uses land[0], land[1] and so on as fixed
        // places.
        std::vector<int32_t> out;
        for (int32_t r = 0; r < TMap::RegionCount(); ++r)
            if (mapfacts::IsLand(r) && !game->RegionCmns->HasStructures(r) &&
                game->RegionCmns->Get(r)->BlockState == 0)
                out.push_back(r);
        return out;
    }
    TStructure* addStruc(TFaction& f, int32_t region, int32_t def, const std::string& name = "",
                         int32_t level = 1) {
        // The record comes from the faction's own Regions, so two factions building in one region
        // fill two separate records that only the common view brings together.
        TRegion* rec = f.Regions.Fetch(region, true);
        TStructureStruc s = InitStructureStruc(def, f.GetUID());
        s.Name = name.empty() ? StrucDefs().At(def)->Name : name;
        s.Level = level;
        auto made = TStructure::Create(&rec->Structures, s);
        // The plain pointer is taken before AddStructure receives made, so the return value does
        // not depend on what made holds after the call.
        TStructure* raw = made.get();
        // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns
        // void. A refusal by the region marks the test as failed, but the helper still runs on and
        // returns.
        EXPECT_TRUE(rec->AddStructure(made));
        game->RegionCmns->Update(region, TRegionCmns::UpdOther);
        return raw;
    }
    // Returns a copy of the list, so a result kept by a test keeps its length when a later command
    // adds or removes structures. The pointers in it still refer to the live objects.
    std::vector<TStructure*> structuresIn(int32_t region) {
        game->RegionCmns->Update(region, TRegionCmns::UpdOther);
        return state(region)->Structures;
    }
    // Ends in a newline so that a command can be appended directly. The faction comes first and is
    // always KSH, also when the structures under test belong to ORV.
    std::string in(int32_t region) {
        return "SelectFaction = KSH\nSelectRegion = " + std::to_string(region) + "\n";
    }
};

}  // namespace

TEST_F(StrucWorld, StructurePoolAndCustomNames) {
    ASSERT_TRUE(loaded);
    TFaction& k = *ksh();
    // ChangeStrucPool adds to what is there, so the pool is cleared first to make the count
    // exactly 2 depots. The first row then works out as 2 - 5 = -3, which is below 1: the pair
    // goes and the output reports 0.
    auto reset = [](StocksWorld& w) {
        w.ksh()->StrucPool.Clear();
        w.ksh()->ChangeStrucPool(Depot, 2);
    };
    // After the script, each row gives the expected number of errors, a piece of output to look
    // for and a check on the world; nullptr leaves the last two out. The last row expects 2 errors
    // because the missing faction and the missing names are counted separately.
    const std::vector<stockstest::Case> cases = {
        {"a drop below 1 removes the pair", nullptr, "SelectFaction = KSH\nChangeStrucPool = 3; -5",
         0, "New Force Pool for structure (UID/Name) is 3 Depot 0",
         [](StocksWorld& w) { return !w.ksh()->StrucPool.ContainsKey(Depot); }},
        {"no pair is made by a loss", nullptr, "SelectFaction = KSH\nChangeStrucPool = 5; -1", 0,
         "is 5 Timber Camp 0",
         [](StocksWorld& w) { return !w.ksh()->StrucPool.ContainsKey(Timber); }},
        {"a definition outside the list", nullptr, "SelectFaction = KSH\nChangeStrucPool = x; 1", 1,
         "above the structures definitions UID.  -1", nullptr},
        {"names stored as written, twice when given twice", nullptr,
         "SelectFaction = KSH\nSetStructureCustomNames = 102; Oltun Gate; Oltun Gate", 0,
         "2  Structure Custom Names Set for  Keshan Horde  for the family  102", nullptr},
        {"no names and no faction count two", nullptr, "SetStructureCustomNames = 102", 2, nullptr,
         nullptr},
    };
    stockstest::runCases(*this, cases, reset);
    (void)k;
}

TEST_F(StrucWorld, StructureTypeConversion) {
    ASSERT_TRUE(loaded);
    TFaction& k = *ksh();
    const auto land = emptyLand();
    // Fatal, since the lines below index up to land[3].
    ASSERT_GE(land.size(), 4u);
    // No name is given, so this camp bears its definition's name and is expected to be renamed by
    // the conversion. The next one has a name of its own, which must survive.
    TStructure* plain = addStruc(k, land[0], Timber);
    TStructure* named = addStruc(k, land[1], Timber, "Old Oltun Mill");
    TStructure* blocked = addStruc(k, land[2], Timber);
    // Fields (not exclusive) beside a timber camp (no duplicate allowed),
    // and beside another faction's depot (exclusive).
    TStructure* dupFields = addStruc(k, land[2], Fields, "Dup Fields");
    TStructure* lonely = addStruc(k, land[3], Fields, "Lonely Fields");
    addStruc(*fac("ORV"), land[3], Depot);
    // Gives the FP option something to convert: the 3 pooled timber camps must turn up under
    // definition 6.
    k.ChangeStrucPool(Timber, 3);
    const int32_t area = addArea({land[0], land[1]});

    auto r = act("SelectFaction = KSH\nChangeStrucType = 5; 6; FP; AREA " + std::to_string(area));
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(plain->DefUID, 6);
    EXPECT_EQ(plain->Name, "Horse Ranch");
    EXPECT_EQ(named->DefUID, 6);
    EXPECT_EQ(named->Name, "Old Oltun Mill");
    EXPECT_EQ(blocked->DefUID, Timber);  // outside the area
    EXPECT_TRUE(hasLine(r.lines, "Force Pool conversion of 5 Timber Camp to 6 Horse Ranch"));
    EXPECT_EQ(k.StrucPool.GetValue(6), 3);

    // Everywhere: a conversion the region refuses leaves the structure as
    // it is, with a warning.
    r = act("SelectFaction = KSH\nChangeStrucType = 4; 5");
    EXPECT_EQ(r.errors, 0);
    // Converting this one would put a second timber camp beside the one in land[2]; converting the
    // lonely one would put an exclusive structure beside the Orvali depot. Both refusals are
    // warnings, hence no errors above.
    EXPECT_EQ(dupFields->DefUID, Fields);
    EXPECT_EQ(lonely->DefUID, Fields);
    EXPECT_TRUE(hasLine(r.lines, "Dup Fields not converted: region"));
    EXPECT_TRUE(hasLine(r.lines, "holds an exclusive structure of another faction"));
    EXPECT_EQ(blocked->DefUID, Timber);

    // Written without the blank the parameter reads area 0.
    const int32_t inArea0 = Areas().At(0)->ContainsRegion(land[0]) ? Timber : 6;
    // No reset is passed, so each row starts from what the previous one left. The structure enters
    // as definition 6. The first row turns it into 5 only if area 0 happens to hold land[0], and
    // the second expects that same value again because its area does not exist.
    const std::vector<stockstest::Case> cases = {
        {"AREA_ without the blank reads area 0", nullptr,
         "SelectFaction = KSH\nChangeStrucType = 6; 5; AREA_" + std::to_string(area), 0, nullptr,
         [plain, inArea0](StocksWorld&) { return plain->DefUID == inArea0; }},
        {"an area beyond the list converts nothing", nullptr,
         "SelectFaction = KSH\nChangeStrucType = 6; 5; FP; AREA 999", 1,
         "=> ChangeStrucType command, invalid area UID: 999",
         [plain, inArea0](StocksWorld& w) {
             // The pool is checked too because FP stands in the command: with an invalid area
             // neither the structures nor the pool may be converted.
             return plain->DefUID == inArea0 && w.ksh()->StrucPool.GetValue(6) == 3;
         }},
        {"REG without a region and a bad new UID count two", nullptr,
         "SelectFaction = KSH\nChangeStrucType = 6; 99; REG", 2, "the New StrucDef UID", nullptr},
    };
    stockstest::runCases(*this, cases);
}

TEST_F(StrucWorld, LevelsAndBreaches) {
    ASSERT_TRUE(loaded);
    TFaction& k = *ksh();
    const auto land = emptyLand();
    ASSERT_GE(land.size(), 2u);
    TStructure* depot = addStruc(k, land[0], Depot, "", 3);
    // The region lists the Keshan structures before the Orvali ones.
    TStructure* orvFort = addStruc(*fac("ORV"), land[0], Stockade, "Orvali Stockade");
    // Added after the Orvali stockade on purpose: in order of insertion the Orvali one would be
    // first, so breaches landing here show that the order by owner decides.
    TStructure* fort2 = addStruc(k, land[0], Stockade, "Keshan Stockade");
    TStructure* city = addStruc(k, land[1], City);
    const std::string in0 = in(land[0]), in1 = in(land[1]);
    // The rows build on each other. The depot goes 3 + 7, held at 3, then down to 1 by -99, the
    // lowest change accepted. Both stockades rise from 1 to 2. The Keshan one takes 4 breaches,
    // then 4 - 9 = -5 is held at 0. The city gets 2 and keeps them when -1 follows. Moving a row
    // changes what the later ones should expect.
    const std::vector<stockstest::Case> cases = {
        {"levels held at the definition's maximum", nullptr, in0 + "ChangeStrucLevel = ByKind 3; 7",
         0, "new level is: 3", [depot](StocksWorld&) { return depot->Level == 3; }},
        {"-99 gives level 1", nullptr, in0 + "ChangeStrucLevel = ByDefUID 3; -99", 0, nullptr,
         [depot](StocksWorld&) { return depot->Level == 1; }},
        {"a change of -100 is not valid", nullptr, in0 + "ChangeStrucLevel = ByDefUID 3; -100", 1,
         "Level Change is not valid.", nullptr},
        {"no selection word", nullptr, in0 + "ChangeStrucLevel = Foo 3; 1", 1,
         "no selection type selected", nullptr},
        {"every owner's structure is changed", nullptr, in0 + "ChangeStrucLevel = ByKind 1; 1", 0,
         nullptr,
         [orvFort, fort2](StocksWorld&) { return orvFort->Level == 2 && fort2->Level == 2; }},
        {"the first fort takes the breaches, both are reported", nullptr,
         in0 + "ChangeFortBreach = 4", 0, "Orvali Stockade breaches are now at: 0",
         [orvFort, fort2](StocksWorld&) { return fort2->Breaches == 4 && orvFort->Breaches == 0; }},
        {"a repair larger than the breaches leaves none", nullptr, in0 + "ChangeFortBreach = -9", 0,
         nullptr, [fort2](StocksWorld&) { return fort2->Breaches == 0; }},
        {"no fort: the city takes a positive change", nullptr, in1 + "ChangeFortBreach = 2", 0,
         "breaches are now at: 2", [city](StocksWorld&) { return city->Breaches == 2; }},
        {"no fort: a negative change reaches no city", nullptr, in1 + "ChangeFortBreach = -1", 0,
         nullptr, [city](StocksWorld&) { return city->Breaches == 2; }},
        {"a non-integer is refused", nullptr, in1 + "ChangeFortBreach = x", 1,
         "Breach Change is not valid.", nullptr},
    };
    stockstest::runCases(*this, cases);
}

TEST_F(StrucWorld, RemoveStructure) {
    ASSERT_TRUE(loaded);
    TFaction& k = *ksh();
    TFaction& orv = *fac("ORV");
    const auto land = emptyLand();
    ASSERT_GE(land.size(), 2u);
    const int32_t r0 = land[0];
    // With SINGLE a structure loses one level, so level 3 here drops to 2 while the level 1
    // structure below has none to spare and is removed.
    addStruc(k, r0, Fields, "Upper Fields", 3);
    addStruc(k, r0, Fields, "Lower Fields", 1);
    addStruc(orv, r0, Fields, "Orvali Fields", 1);
    // Not matched by definition 4, so it is the one structure left once all the fields are gone.
    addStruc(k, r0, Depot);

    // Without ANYFAC only the selected faction's. (The option words are
    // compared whole: no blank after the separators.)
    auto r = act(in(r0) + "RemoveStructure = ByDefUID 4;ALL;SINGLE;Level");
    EXPECT_EQ(r.errors, 0);

    EXPECT_TRUE(hasLine(r.lines, "Upper Fields owned by Keshan Horde will lose one level."));
    EXPECT_TRUE(hasLine(r.lines, "Lower Fields owned by Keshan Horde will be removed"));
    EXPECT_FALSE(hasLine(r.lines, "Orvali Fields"));
    // Left are Upper Fields at level 2, the Orvali fields and the depot.
    EXPECT_EQ(structuresIn(r0).size(), 3u);
    // The first structure of the region was handled last: its owner's
    // record is selected.
    EXPECT_EQ(eng().SelectedRegion(), k.Regions.Find(r0));

    // " ANYFAC" (a blank before it) is not ANYFAC.
    r = act(in(r0) + "RemoveStructure = ByDefUID 4;ALL; ANYFAC");
    EXPECT_FALSE(hasLine(r.lines, "Orvali Fields"));
    r = act(in(r0) + "RemoveStructure = ByDefUID 4;ALL;anyfac");
    EXPECT_TRUE(hasLine(r.lines, "Orvali Fields owned by Orvali Sea League will be removed"));
    // The two commands without SINGLE take whole structures: Upper Fields goes despite its level
    // 2, then the Orvali fields, and the depot remains.
    EXPECT_EQ(structuresIn(r0).size(), 1u);

    // A random draw under a seed: the same seed, the same structure.
    const int32_t r1 = land[1];
    std::vector<TStructure*> four;
    // Level 3 leaves room for the loss of one level, so no structure is removed and the stored
    // pointers stay valid through both rounds.
    for (const char* n : {"Field A", "Field B", "Field C", "Field D"})
        four.push_back(addStruc(k, r1, Fields, n, 3));
    std::vector<std::string> drawn;
    for (int round = 0; round < 2; ++round) {
        // Undoes the previous round, so that a level of 2 below can only come from this round's
        // draw.
        for (TStructure* s : four) s->Level = 3;
        // Set inside the loop so that both draws start from the same generator state; set once
        // before it, the second draw would continue the sequence.
        RandomState().RandSeed = 77;
        r = act(in(r1) + "RemoveStructure = ByKind 4;ONE;SINGLE;Level");
        ASSERT_EQ(r.errors, 0);
        int32_t lowered = 0;
        for (TStructure* s : four)
            if (s->Level == 2) {
                ++lowered;
                drawn.push_back(s->Name);
            }
        EXPECT_EQ(lowered, 1);
    }
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], drawn[1]);
    // Nothing matches: nothing happens.
    r = act(in(r1) + "RemoveStructure = ByKind 9; ONE; SINGLE");
    EXPECT_EQ(r.errors, 0);

    // A structure without an owner is skipped with a warning.
    TStructure* lost = addStruc(k, land[1], Depot, "Lost Depot");
    // Both owner fields are cleared so that they agree, while the depot itself stays in the Keshan
    // record. The Update that follows brings the common view in line with this direct edit.
    lost->FactionUID = -1;
    lost->Faction = nullptr;
    game->RegionCmns->Update(r1, TRegionCmns::UpdOther);
    // ANYFAC lifts the limit to the selected faction, which lets a structure without an owner come
    // up for removal at all.
    r = act(in(r1) + "RemoveStructure = ByDefUID 3;ALL;ANYFAC");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "Lost Depot has no owner, left in place"));
    const std::vector<stockstest::Case> cases = {
        {"two parameters", nullptr, in(r1) + "RemoveStructure = ByKind 4; ALL", 1,
         "need to have 3 or 4 parameters", nullptr},
    };
    stockstest::runCases(*this, cases);
}

TEST_F(StrucWorld, MoveStructures) {
    ASSERT_TRUE(loaded);
    Settings().bldMinControlBuildUnit = 0;
    TFaction& k = *ksh();
    const auto land = emptyLand();
    ASSERT_GE(land.size(), 3u);
    const int32_t src = land[0], dst = land[1];
    addStruc(k, src, City);
    addStruc(k, dst, City);
    TStructure* fields = addStruc(k, src, Fields, "Steppe Fields");
    TStructure* timber = addStruc(k, src, Timber, "Steppe Camp");
    TStructure* orvDepot = addStruc(*fac("ORV"), src, Depot, "Orvali Depot");
    addStruc(k, dst, Timber, "Home Camp");  // the timber camp allows no second one
    // The source listed twice beside one destination: every draw is the
    // destination.
    const int32_t area = addArea({src, src, dst});

    RandomState().RandSeed = 5;
    auto r = act(in(src) + "MoveStruc = " + std::to_string(area) + "; StanceSelf; STRUCKIND 4");
    EXPECT_EQ(r.errors, 0);
    // Kind and definition UID are different numbers: kind 4 takes in both the fields (definition
    // 4) and the timber camp (definition 5), which makes two candidates.
    EXPECT_TRUE(hasLine(r.lines, "MoveStruc, structures 2 selected in region"));
    EXPECT_TRUE(hasLine(r.lines, "moving them to " + std::to_string(dst)));
    const auto atDst = structuresIn(dst);
    EXPECT_NE(std::find(atDst.begin(), atDst.end(), fields), atDst.end());
    // Refused by the destination: back in its owner's record of the source.
    const auto atSrc = structuresIn(src);
    EXPECT_NE(std::find(atSrc.begin(), atSrc.end(), timber), atSrc.end());
    // Owner points to the structure list that holds the structure, so comparing it with the source
    // record's list proves the return to the right faction's record and not merely to the region.
    EXPECT_EQ(timber->Owner, &k.Regions.Find(src)->Structures);
    EXPECT_TRUE(hasLine(r.lines, "Steppe Camp stays in region"));
    // The other faction's depot was not a candidate. The selector filled the
    // region list and left one of its regions selected.
    EXPECT_NE(std::find(atSrc.begin(), atSrc.end(), orvDepot), atSrc.end());
    // The count is 3 and not 2 because the source, given twice in the area, is kept twice in the
    // list.
    EXPECT_EQ(eng().RegionList.Count(), 3);
    EXPECT_TRUE(eng().RegionList.Contains(eng().SelectedRegionUID()));

    // An exclusive structure does not join another faction's exclusive one;
    // a structure without an owner stays where it is.
    TStructure* depot = addStruc(k, src, Depot, "Steppe Depot");
    addStruc(*fac("ORV"), dst, Stockade, "Orvali Stockade");
    TStructure* ownerless = addStruc(k, src, Harbour, "Old Quay");
    ownerless->FactionUID = -1;
    ownerless->Faction = nullptr;
    // Definition 3 also fits the Orvali depot in this region; StanceSelf keeps it out, so only the
    // Steppe Depot is tried.
    r = act(in(src) + "MoveStruc = " + std::to_string(area) + ";StanceSelf;STRUCDEF 3");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(depot->Owner, &k.Regions.Find(src)->Structures);
    EXPECT_TRUE(hasLine(r.lines, "holds an exclusive structure of another faction"));
    // StanceAll is used because the quay has no owner that could match the selected faction.
    // Definition 0 picks out the quay alone.
    r = act(in(src) + "MoveStruc = " + std::to_string(area) + ";StanceAll;STRUCDEF 0");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "Old Quay has no owner and stays in region"));
    EXPECT_EQ(ownerless->Owner, &k.Regions.Find(src)->Structures);

    // A list of only the source: the candidates go back into it.
    const int32_t only = addArea({dst});
    // The fields were moved here by the first command, so the selected region is now both the
    // source and the only destination.
    r = act(in(dst) + "MoveStruc = " + std::to_string(only) + ";StanceSelf;STRUCDEF 4");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "moving them to " + std::to_string(dst)));
    EXPECT_EQ(fields->Owner, &k.Regions.Find(dst)->Structures);

    // An empty selection is only a warning and counts no error, whereas an empty destination list
    // is an error. The last row makes two, one for the region that was not selected and one for
    // giving a single parameter.
    const std::vector<stockstest::Case> cases = {
        {"no structure matches", nullptr,
         in(src) + "MoveStruc = " + std::to_string(area) + ";StanceSelf;STRUCDEF 9", 0,
         "[WARNING] MoveStruc, No structure selected in region", nullptr},
        {"no destination", nullptr, in(src) + "MoveStruc = 999;StanceSelf;STRUCDEF 4", 1,
         "No region added in Current Regions List", nullptr},
        {"no region and a wrong count", nullptr, "SelectFaction = KSH\nMoveStruc = 1", 2, nullptr,
         nullptr},
    };
    stockstest::runCases(*this, cases);
}
