// Obsolete generations, model upgrades and the unit upgrade test, one-turn
// modifiers, scorched earth and element counts.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "forces/UUnit.h"

using namespace forcestest;

namespace {

constexpr int32_t ClanBandDef = 7;  // a Tamrik unit definition

class FactionUpgrades : public ForcesWorld {
protected:
    // Adds a unit built from ClanBandDef to the group and fills it with the definition's elements.
    // The check is an EXPECT because the fatal ASSERT macros cannot be used in a function that
    // returns a value; a failure is recorded and u is still returned.
    TUnit* clanBand(TGroup* g) {
        TUnit* u = g->CreateUnit(ClanBandDef, -2, 1, "Band");
        EXPECT_TRUE(u && u->CreateSubUnitsFromDef(-1, -1, 0, -1));
        return u;
    }
};

}  // namespace

TEST_F(FactionUpgrades, ObsoleteGenerationsMatchWholeTagsOnly) {
    TFaction* f = faction(Tamrik);
    // The longer tag goes in first, so a plain substring search for "Gen1" would wrongly find it.
    f->AddObsoleteModelGen("Gen10");
    EXPECT_TRUE(f->IsObsoleteModelGen("Gen10"));
    EXPECT_FALSE(f->IsObsoleteModelGen("Gen1"));  // a prefix of a stored tag
    EXPECT_FALSE(f->IsObsoleteModelGen(""));
    f->AddObsoleteModelGen("Gen1");
    // A repeated tag, an empty one and one holding the separator must all leave the stored text as
    // it is. Stored whole, "A|B" would read back as two tags, which is why "A" is asked for below.
    f->AddObsoleteModelGen("Gen1");
    f->AddObsoleteModelGen("");
    f->AddObsoleteModelGen("A|B");
    EXPECT_EQ(f->GetText(ftObsoleteModelGens), "|Gen10|Gen1");
    EXPECT_FALSE(f->IsObsoleteModelGen("A"));
    EXPECT_TRUE(log.contains("Refused generation tag:"));
}

TEST_F(FactionUpgrades, UpgradesFollowObsoleteTargetsAndStopInACycle) {
    TFaction* f = faction(Tamrik);
    // The references change the shared model records in place, linking them as a to b to c, with
    // -1 ending the chain.
    TModel& a = *Models().Find(LineInfantry);
    TModel& b = *Models().Find(LightHorse);
    TModel& c = *Models().Find(BaggageTrain);
    a.Generation = "Old";
    a.TechUpg = b.UID;
    b.Generation = "Mid";
    b.TechUpg = c.UID;
    c.Generation = "New";
    c.TechUpg = -1;
    EXPECT_EQ(f->GetUpgradedModel(a).UID, a.UID);  // nothing obsolete yet
    f->AddObsoleteModelGen("Old");
    // The walk goes on only from a model whose own generation is obsolete: "Old" leads from a to
    // b, and it rests there until "Mid" is obsolete too.
    EXPECT_EQ(f->GetUpgradedModel(a).UID, b.UID);
    f->AddObsoleteModelGen("Mid");
    EXPECT_EQ(f->GetUpgradedModel(a).UID, c.UID);
    // A cycle of obsolete models ends at the last model not yet visited.
    c.Generation = "Old";
    c.TechUpg = a.UID;
    // The links now run a, b, c and back to a. Starting at a, the next step from c would return to
    // a, so c is the result; starting at b, the walk passes c and ends at a.
    EXPECT_EQ(f->GetUpgradedModel(a).UID, c.UID);
    EXPECT_EQ(f->GetUpgradedModel(b).UID, a.UID);
}

TEST_F(FactionUpgrades, UnitUpgradeNeedsMoreReplacementsThanElementsToUpgrade) {
    TFaction* f = faction(Tamrik);
    TUnit* u = clanBand(group(Tamrik, 3));
    ASSERT_GT(u->Count(), 0);
    EXPECT_TRUE(f->CanUpgradeUnit(*u));  // nothing obsolete
    TModel& m = *Models().Find(u->Get(0)->ModelUID);
    int32_t count = 0;
    // Counts the elements sharing the first element's model, which is the number of replacements
    // to beat.
    for (int32_t i = 0; i < u->Count(); ++i) count += u->Get(i)->ModelUID == m.UID ? 1 : 0;
    // The target must differ from m, or the model would upgrade to itself.
    const int32_t target = m.UID == LineInfantry ? LightHorse : LineInfantry;
    m.Generation = "Old";
    m.TechUpg = target;
    f->AddObsoleteModelGen("Old");
    EXPECT_FALSE(f->CanUpgradeUnit(*u));
    TFaction::TReplacementRecord r;
    // Replacements are matched by the model's nation tag and then indexed by its family.
    r.Name = m.NationTag;
    r.Values[static_cast<size_t>(m.Family)] = count;  // equal is not enough
    f->Replacements.push_back(r);
    EXPECT_FALSE(f->CanUpgradeUnit(*u));
    f->Replacements.back().Values[static_cast<size_t>(m.Family)] = count + 1;
    EXPECT_TRUE(f->CanUpgradeUnit(*u));
    // The upgraded model list of the definition names the target.
    const TDoubleList list = f->GetUpgradedModelList(*UnitDefs().Get(ClanBandDef));
    EXPECT_FALSE(list.ContainsKey(m.UID));
    EXPECT_TRUE(list.ContainsKey(target));
}

TEST_F(FactionUpgrades, OneTurnModifiersKeepEveryEntryAndNeverStoreTheRemovalMarker) {
    TFaction* f = faction(Tamrik);
    const std::string fm = "*forcedmarchmod*";
    f->ChangeOneTurnMod(fm, "TAM", -9999, -1);  // nothing to remove
    EXPECT_EQ(f->GetText(ftOneTurnMods), "");
    EXPECT_EQ(f->GetForcedMarchMod("TAM", 5), 0);
    f->ChangeOneTurnMod(fm, "TAM", 10, -1);
    f->ChangeOneTurnMod(fm, "KSH", 20, 4);
    f->ChangeOneTurnMod(fm, "TAM", 5, -1);  // adds to its own entry
    // An entry reads modifier, tag, area and value. The two TAM changes merge into 10 + 5 = 15 in
    // the first entry's place.
    EXPECT_EQ(f->GetText(ftOneTurnMods), fm + "&TAM&-1&15|" + fm + "&KSH&4&20|");
    struct Case {
        const char* tag;
        int32_t area, expected;
    } cases[] = {{"TAM", 5, 15}, {"TAM", -1, 15}, {"KSH", 4, 20}, {"KSH", 5, 0},
                 {"TA", 5, 0},   {"TAMR", 5, 0},  {"", 5, 0}};
    // The TAM entry with area -1 applies in area 5 as well, while KSH's counts in area 4 alone.
    // "TA" and "TAMR" guard against matching part of a tag.
    for (const auto& c : cases) EXPECT_EQ(f->GetForcedMarchMod(c.tag, c.area), c.expected) << c.tag;
    // Another faction's entry survives the removal of this one.
    f->ChangeOneTurnMod(fm, "TAM", -9999, -1);
    EXPECT_EQ(f->GetText(ftOneTurnMods), fm + "&KSH&4&20|");
    EXPECT_EQ(f->GetForcedMarchMod("TAM", 5), 0);
    EXPECT_EQ(f->GetForcedMarchMod("KSH", 4), 20);
    // A look-alike ID is another modifier.
    f->ChangeOneTurnMod("*forcedmarchmod*x", "KSH", 7, -1);
    // Area 9 lies outside KSH's own entry for area 4, so a result of 7 would mean the look-alike
    // had been matched.
    EXPECT_EQ(f->GetForcedMarchMod("KSH", 9), 0);
    f->ChangeOneTurnMod(fm, "K|SH", 1, -1);
    EXPECT_TRUE(log.contains("Refused modifier:"));
    f->ClearOneTurnMods();
    EXPECT_EQ(f->GetText(ftOneTurnMods), "");
    EXPECT_EQ(f->GetForcedMarchMod("KSH", 4), 0);
}

TEST_F(FactionUpgrades, ScorchedEarthAndElementCounts) {
    TFaction* f = faction(Tamrik);
    // Filled with ones so that the check below proves a failed read zeroes the array.
    std::array<int32_t, 5> v{1, 1, 1, 1, 1};
    EXPECT_FALSE(f->GetScorchEarthInfos(v));
    EXPECT_EQ(v, (std::array<int32_t, 5>{}));
    f->SetScorchEarthInfos(10, 20, 30, 40, 50);
    // The stored order differs from the argument order: the third and fifth values change places,
    // and reading puts them back.
    EXPECT_EQ(f->GetText(ftScorchedEarth),
              "10|20|50|40|30|Scorched1|Scorched2|Scorched3|Scorched4");
    EXPECT_TRUE(f->GetScorchEarthInfos(v));
    EXPECT_EQ(v, (std::array<int32_t, 5>{10, 20, 30, 40, 50}));
    f->SetText(ftScorchedEarth, "1|2|3");
    EXPECT_FALSE(f->GetScorchEarthInfos(v));

    TUnit* u = clanBand(group(Tamrik, 3));
    int32_t land = 0, leaders = 0;
    TByteSet families;
    const TModel* first = u->Get(0)->GetModel();
    families.set(static_cast<size_t>(first->Family));
    int32_t inFamily = 0;
    for (int32_t i = 0; i < u->Count(); ++i) {
        const TModel* m = u->Get(i)->GetModel();
        land += m->Domain == 0 ? 1 : 0;
        // Leaders are counted within the land domain, so land - leaders is what remains when they
        // are left out.
        leaders += m->Domain == 0 && m->IsLeader() ? 1 : 0;
        inFamily += m->Family == first->Family ? 1 : 0;
    }
    EXPECT_EQ(f->CountLandElements(false), land);
    EXPECT_EQ(f->CountLandElements(true), land - leaders);
    EXPECT_EQ(f->CountNavalElements(false), 0);
    EXPECT_EQ(f->CountElementsInFamilies(families), inFamily);
    // The band stands in a Tamrik group, so another faction's count stays at 0.
    EXPECT_EQ(faction(Keshan)->CountLandElements(false), 0);
}
