// Default group names and the lowest free numbers of groups and units.
#include <gtest/gtest.h>

#include <set>

#include "forces/ForcesWorld.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "platform/StringList.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

// Checks how a faction names its groups, units, combined units and structures, and then how it
// lists, browses, uncombines and regroups its stacks. The fixtures build on ForcesWorld, whose
// factions, definitions and settings the tests edit in place, so a check depends on the edits
// above it. A suggested name follows from the names borne at the moment of the call: each test
// first fills some names or numbers, asks for the next one, then lets a unit or structure take it
// and asks again. Stacks are usually given Update after their units change, before anything is
// read from them.
constexpr int32_t ClanBand = 7;  // a Tamrik unit of the nation tag "TAM"

class FactionNaming : public ForcesWorld {
protected:
    TUnit* unit(TGroup* g, const std::string& name) {
        TUnit* u = g->CreateUnit(ClanBand, -2, 1, name);
        // EXPECT stands here because gtest's ASSERT macros return without a value and so cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(u && u->CreateSubUnitsFromDef(-1, -1, 0, -1));
        u->SetName(name);
        return u;
    }
    // A leaderless Tamrik group of two clan bands.
    TGroup* band(const std::string& name, const std::string& a = "a", const std::string& b = "b") {
        // Two units keep the stack clear of the rule that a single unit lends its name to the
        // group. The default names "a" and "b" carry no number, so they take none from the unit
        // numbering.
        TGroup* g = group(Tamrik, 3, name);
        unit(g, a);
        unit(g, b);
        g->Update(4);
        return g;
    }
};

}  // namespace

TEST(FactionNamingNumbers, NumbersReadFromNames) {
    // The value -1 means that no number was read. A group number needs its closing dot and may be
    // Roman or decimal: "VI" gives a group nothing. A unit number is read in one notation at a
    // time and needs no dot, so "VI" gives 6 and "2nd Foot" gives 2. The whole leading word must
    // be Roman, which is why "IVY." fails on its Y.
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
    // Numbers 1, 2 and 4 are now taken, so the answer must be the gap at 3, neither the count plus
    // one (4) nor the highest plus one (5).
    band("I. War Band");
    band("II. War Band");
    band("IV. War Band");
    EXPECT_EQ(f->GetFreeGroupNumber(*fresh), 3);
    EXPECT_EQ(f->MakeGroupName(*fresh, true), "III. " + f->GetForceName());
    // Changing the notation affects how the number is written, not which numbers are taken: the
    // Roman group names still count, so 3 stays the lowest free one.
    FactionDefs().Get(Tamrik)->GroupNumbering = 1;
    EXPECT_EQ(f->MakeGroupName(*fresh, true), "3. " + f->GetForceName());
}

TEST_F(FactionNaming, OnlyAWholeNativeTagNumbersAndASingleUnitLendsItsName) {
    TFaction* f = faction(Tamrik);
    TGroup* g = band("x");
    // A tag that matches only in part costs the group its number but not its name: the plain force
    // name comes back without "I. ".
    FactionDefs().Get(Tamrik)->NativeTag = "TAMR";  // contains "TAM", is not it
    EXPECT_EQ(f->MakeGroupName(*g, true), f->GetForceName());
    // The list is split at "|" and compared entry by entry, so "ALLY" does not match "ALLYX", and
    // an empty tag matches nothing.
    FactionDefs().Get(Tamrik)->CoopTag = "ALLYX|TAMCO";
    EXPECT_TRUE(f->IsCoopTag("TAMCO"));
    EXPECT_FALSE(f->IsCoopTag("ALLY"));
    EXPECT_FALSE(f->IsCoopTag(""));
    // NativeTag may hold several tags. "TAM" is found here behind a comma and a blank, and the
    // numbering returns.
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
    // The units bear I, II and, with the next line, IV, which leaves 3 as the lowest free number.
    TGroup* g = band("x", "I. Clan Band", "II. Clan Band");
    unit(g, "IV. Clan Band");
    const int32_t type = g->Get(0)->GetModelType();
    EXPECT_EQ(f->GetFreeUnitNumber(type), 3);
    // Numbers are counted per model type. No unit here has this type, so its numbering starts at
    // 1.
    EXPECT_EQ(f->GetFreeUnitNumber(type + 1000), 1);
    FactionDefs().Get(Tamrik)->UnitNumbering = 1;  // the Roman names carry no digits
    EXPECT_EQ(f->GetFreeUnitNumber(type), 1);
}

TEST_F(FactionNaming, NewUnitNamesTakeFreeCustomNamesThenTheLowestFreeNumber) {
    TFaction* f = faction(Tamrik);
    const TUnitDef& def = *UnitDefs().Get(ClanBand);
    // The steps below use up two custom names one after the other, so a definition with fewer
    // would make them meaningless.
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

TEST_F(FactionNaming, MassRecruitmentNamesFollowJoiningLeavingAndRenamedUnits) {
    TFaction* f = faction(Tamrik);
    const TUnitDef& def = *UnitDefs().Get(ClanBand);
    const int32_t custom = def.CustomNames.Count();
    // Must exceed the number of custom names, or no recruit would reach the numbered names checked
    // below.
    constexpr int32_t recruits = 60;
    std::vector<TGroup*> made;
    std::set<std::string> names;
    for (int32_t i = 0; i < recruits; ++i) {
        TGroup* g = f->CreateSingleUnitGroup(3, ClanBand, false, true);
        ASSERT_NE(g, nullptr);
        made.push_back(g);
        names.insert(g->Get(0)->GetName());
    }
    // The set swallows duplicates, so its size equals the number of recruits only if every name
    // differed.
    EXPECT_EQ(static_cast<int32_t>(names.size()), recruits);  // no name given twice
    EXPECT_TRUE(names.count("I. " + def.Name));
    const std::string last = IntegerToRoman(recruits - custom) + ". " + def.Name;
    EXPECT_TRUE(names.count(last)) << last;
    // A unit that leaves frees its number; a renamed one frees its old name.
    TGroup* second = nullptr;
    for (TGroup* g : made)
        if (g->Get(0)->GetName() == "II. " + def.Name) second = g;
    ASSERT_NE(second, nullptr);
    second->DeleteUnit(second->Get(0), false);
    EXPECT_FALSE(f->IsUnitNameUsed("II. " + def.Name));
    // The freed number is offered again although much higher ones are in use.
    EXPECT_EQ(f->GetNewUnitName(def), "II. " + def.Name);
    // The first recruit bore the first custom name. Renaming it frees that name, which is then
    // preferred to the free number II.
    made[0]->Get(0)->SetName("Ford Riders");
    EXPECT_TRUE(f->IsUnitNameUsed("Ford Riders"));
    EXPECT_EQ(f->GetNewUnitName(def), def.CustomNames.Values[0]);
    // The kept set agrees with names gathered anew.
    for (const std::string& n : f->GetUsedUnitNames()) EXPECT_TRUE(f->IsUnitNameUsed(n)) << n;
}

TEST_F(FactionNaming, CombinedUnitNamesTakeTheFirstFreeOne) {
    TFaction* f = faction(Tamrik);
    // Candidates are separated by "|" and tried in the order they are listed.
    FactionDefs().Get(Tamrik)->LargeCombiName = "Iron Host|Stone Host";
    EXPECT_EQ(f->GetCombiUnitName(3), "Iron Host");
    TGroup* g = band("x", "Iron Host", "b");
    EXPECT_EQ(f->GetCombiUnitName(3), "Stone Host");
    g->Get(1)->SetName("Stone Host");
    // Unlike ordinary unit names there is no numbered fallback: once both names are borne, the
    // result is empty.
    EXPECT_EQ(f->GetCombiUnitName(3), "");
    EXPECT_EQ(f->GetCombiUnitName(2), "");
    EXPECT_TRUE(log.contains("is not handled yet."));
}

namespace {

class FactionStrucNames : public ForcesWorld {
protected:
    FactionStrucNames() { CreateStrucDefs(demo("GameData/Structures")); }
    // GameDB() outlives the fixture, so the definitions loaded in the constructor are dropped here
    // and do not reach later tests.
    ~FactionStrucNames() override { GameDB().StrucDefs.reset(); }
};

}  // namespace

TEST_F(FactionStrucNames, CustomNamesOfTheFamilyUntilAllAreBorne) {
    TFaction* f = faction(Tamrik);
    const TStrucDef& city = *StrucDefs().Get(2);
    EXPECT_EQ(f->GetNewStrucName(city), city.Name);  // no custom names
    f->AddStrucCustName(city.Family, "Highford");
    // The blanks around the name are trimmed on entry, as the later suggestion "Lowmere" shows.
    f->AddStrucCustName(city.Family, " Lowmere ");
    f->AddStrucCustName(city.Family + 1, "Elsewhere");
    f->AddStrucCustName(city.Family, "");
    // Four calls leave three entries: the empty name is refused, while the one of another family
    // is kept but never suggested for this city.
    EXPECT_EQ(f->mdlStrucCustName.Count(), 3);
    // The names come back with the faction's block.
    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    TFaction* k = faction(Keshan);
    ASSERT_TRUE(k->UnSerialize(block));
    EXPECT_EQ(k->mdlStrucCustName.Count(), 3);
    // Puts a named structure of the city's type into one of the faction's region records, which is
    // what makes its name count as borne.
    auto build = [&](int32_t region, const std::string& name) {
        TRegion* r = f->Regions.Fetch(region, true);
        auto s = TStructure::Create(&r->Structures, InitStructureStruc(city.UID, f->GetUID()));
        s->Name = name;
        return r->AddStructure(s);
    };
    EXPECT_EQ(f->GetNewStrucName(city), "Highford");
    ASSERT_TRUE(build(4, "Highford"));
    EXPECT_EQ(f->GetNewStrucName(city), "Lowmere");
    ASSERT_TRUE(build(5, "Lowmere"));
    // Emptied so that the message checked below can come only from the last call.
    log.clear();
    EXPECT_EQ(f->GetNewStrucName(city), city.Name);
    EXPECT_TRUE(log.contains("No valid name found for "));
}

namespace {

class FactionBrowsing : public ForcesWorld {
protected:
    TGroup* stackAt(const std::string& name, int32_t x, int32_t y) {
        TGroup* g = group(Tamrik, 3, name);
        g->CreateUnit(ClanBand, -2, 1, name + " band");
        g->StartX = x;
        g->StartY = y;
        return g;
    }
};

}  // namespace

TEST_F(FactionBrowsing, StacksTenUnitsApartAreDrawnAsOne) {
    TFaction* f = faction(Tamrik);
    TGroup* a = stackAt("A", 100, 200);
    TGroup* b = stackAt("B", 110, 200);  // 10 apart: merged into a
    TGroup* c = stackAt("C", 121, 200);  // 11 from b: drawn on its own
    // With no stack selected, the distance limit is inclusive: B and A are exactly 10 apart and
    // merge, while C at 121 is 11 from B and does not.
    f->BuildGroupGridList(nullptr);
    // Walked from the east: C, then B (11 from C), and A merges into B.
    ASSERT_EQ(f->DisplayGroups.Count(), 2);
    EXPECT_EQ(f->DisplayGroups.Get(0), c);
    EXPECT_EQ(f->DisplayGroups.Get(1), b);
    EXPECT_EQ(c->DisplayCount, 1);
    EXPECT_EQ(b->DisplayCount, 2);
    EXPECT_TRUE(a->DisplayHidden);
    EXPECT_FALSE(b->DisplayHidden);
    // A selected stack takes the count of the entry it stands on.
    f->BuildGroupGridList(a);
    // The selected stack must come last in the list and be visible again, although the build
    // before had hidden it.
    EXPECT_EQ(f->DisplayGroups.IndexOf(a), f->DisplayGroups.Count() - 1);
    EXPECT_FALSE(a->DisplayHidden);
}

TEST_F(FactionBrowsing, NextStackByNameWrapsAndSkipsNamesAfterTheCeiling) {
    TFaction* f = faction(Tamrik);
    TGroup* a = stackAt("A", 100, 200);
    TGroup* b = stackAt("B", 102, 203);
    TGroup* lower = stackAt("b", 104, 201);
    stackAt("Far", 400, 200);  // another grid cell
    // By name the walk goes from A to B. Nothing eligible follows B, so it wraps round to A. "Far"
    // never appears because it stands in another cell.
    EXPECT_EQ(f->GetNextGroup(a), b);
    EXPECT_EQ(f->GetNextGroup(b), a);  // "b" sorts after "ZZZZZ"
    EXPECT_EQ(f->GetNextGroup(lower), a);
    TListGroups cell;
    // The cell's count includes "b", which the walk by name skips as a target.
    EXPECT_EQ(f->GetGridListGroups(a, cell), 3);
    EXPECT_EQ(f->GetGridListCount(lower), 3);
    // Moves the stack off the main map: it then has no cell, counts 0 and is its own next stack.
    a->StartGameSpace = 7;
    EXPECT_EQ(f->GetGridListCount(a), 0);
    EXPECT_EQ(f->GetNextGroup(a), a);
    EXPECT_TRUE(log.contains(", not on main map"));
}

TEST_F(FactionNaming, LeaderlessForcesAreDetachmentsBelowTheCommandThreshold) {
    TFaction* f = faction(Tamrik);
    FactionDefs().Get(Tamrik)->DetachName = "Detachment";
    TGroup* g = band("x");
    // The leaderless band lies below a threshold of 1000 and is called a detachment. Nothing lies
    // below 0, so the second setting brings back the force name; the number is kept either way.
    Settings().ldrCommandMaximaRank2 = 1000;
    EXPECT_EQ(f->MakeGroupName(*g, true), "I. Detachment");
    Settings().ldrCommandMaximaRank2 = 0;
    EXPECT_EQ(f->MakeGroupName(*g, true), "I. " + f->GetForceName());
}

namespace {

constexpr int32_t HordeRiders = 0;  // a Keshan unit of 6 elements
constexpr int32_t KeshanKhan = 1;   // a lone leader

}  // namespace

TEST_F(FactionNaming, UncombiningRestoresTheFirstEntryAndSplitsOffTheOthers) {
    TFaction* f = faction(Keshan);
    TGroup* g = group(Keshan, 1);
    auto raise = [&](int32_t def, const std::string& name) {
        TUnit* u = g->CreateUnit(def, -2, 0, name);
        EXPECT_TRUE(u && u->CreateSubUnitsFromDef(-1, 100, 0, 100));
        u->SetName(name);
        return u;
    };
    TUnit* host = raise(HordeRiders, "Host");
    TUnit* b = raise(HordeRiders, "Second Riders");
    TUnit* c = raise(HordeRiders, "Third Riders");
    // The element UIDs are noted before Combine moves the elements into the host, to prove later
    // that the same elements come back.
    std::vector<int32_t> third;
    for (int32_t i = 0; i < c->Count(); ++i) third.push_back(c->Get(i)->UID);
    ASSERT_TRUE(host->Combine({b, c}, true, true));
    // Set apart from the riders' definition on purpose, otherwise the return to HordeRiders could
    // not be seen.
    host->UnitType = KeshanKhan;  // the combined unit's own definition
    host->Title = "Grand Horde";
    host->FormationLevel = 2;
    // A combined unit under a leader stays as it is.
    TGroup* led = group(Keshan, 2, "Led");
    TUnit* ledHost = led->CreateUnit(HordeRiders, -2, 0, "Led Host");
    ASSERT_TRUE(ledHost && ledHost->CreateSubUnitsFromDef(-1, 100, 0, 100));
    TUnit* khan = led->CreateUnit(KeshanKhan, -2, 0, "Khan");
    ASSERT_TRUE(khan && khan->CreateSubUnitsFromDef(-1, 100, 0, 100));
    ASSERT_TRUE(ledHost->Combine({khan}, true, true));
    ASSERT_TRUE(ledHost->HasLeader());

    f->UncombineUnits();

    ASSERT_EQ(g->Count(), 2);
    // The host takes on the identity of the first entry, so its own name "Host" is gone.
    EXPECT_EQ(host->GetName(), "Second Riders");
    EXPECT_EQ(host->UnitType, HordeRiders);
    EXPECT_EQ(host->Title, "");
    EXPECT_EQ(host->FormationLevel, 2);  // kept: only the definition changes
    EXPECT_EQ(host->GetCombinedCount(), 0);
    // The host's own 6 elements plus the 6 of the first entry stay together; the 6 of the third
    // unit left with it.
    EXPECT_EQ(host->Count(), 12);
    TUnit* back = g->Get(1);
    EXPECT_EQ(back->GetName(), "Third Riders");
    std::vector<int32_t> got;
    for (int32_t i = 0; i < back->Count(); ++i) got.push_back(back->Get(i)->UID);
    // The order of the elements is no part of the promise, so both lists are sorted before they
    // are compared.
    std::sort(got.begin(), got.end());
    std::sort(third.begin(), third.end());
    EXPECT_EQ(got, third);
    EXPECT_EQ(ledHost->GetCombinedCount(), 1);
    EXPECT_EQ(led->Count(), 1);
}

TEST_F(FactionBrowsing, RegionTopStacksPutCommandStacksFirst) {
    constexpr int32_t Khan = 7, Lancers = 6, KeshanUnitDef = 1;
    TFaction* f = faction(Keshan);
    int32_t nextUnit = 5000, nextElement = 9000;
    auto stack = [&](int32_t region, const std::string& name, const std::string& ghqTag,
                     const std::string& hqTag, int32_t lancers) {
        TGroup* g = group(Keshan, region, name);
        TUnit* u = g->AddUnit(std::make_unique<TUnit>(nextUnit++, name));
        u->UnitType = KeshanUnitDef;
        u->GHQTag = ghqTag;
        u->HQTag = hqTag;
        // Starting at -1 adds one leading element, a Khan if the unit has a tag and otherwise one
        // more Lancers element. "Army" with 0 is a lone Khan, "Corps" with 1 a Khan and one
        // Lancers, "Horde" with 8 has nine Lancers.
        for (int32_t i = -1; i < lancers; ++i) {
            const int32_t model = (i < 0 && (!ghqTag.empty() || !hqTag.empty())) ? Khan : Lancers;
            TSubUnit* e = u->Add(std::make_unique<TSubUnit>(nextElement++, model));
            e->FactionUID = g->FactionUID;
            e->Hits = Models().Get(model)->Hits;
            if (model == Khan && !ghqTag.empty()) e->Promotions = 1;  // rank 3
        }
        g->Update(3);
        return g;
    };
    auto weight = [](TGroup* g) {
        int64_t w = 0;
        for (int32_t u = 0; u < g->Count(); ++u) w += g->Get(u)->GetTransportWeight();
        return w;
    };
    // The same name serves as the army's GHQ tag and the corps' HQ tag, which attaches the corps
    // to the army.
    const std::string tent = "Great Tent of the Khagan";  // a Keshan GHQ
    TGroup* army = stack(3, "Army", tent, "", 0);
    TGroup* horde = stack(3, "Horde", "", "", 8);
    TGroup* corps = stack(5, "Corps", "", tent, 1);
    TGroup* riders = stack(5, "Riders", "", "", 3);
    ASSERT_TRUE(army->IsGHQStack());
    ASSERT_TRUE(corps->IsHQStack());

    // In both regions the plain stack outweighs the command stack, so a choice by weight alone
    // would fail the checks below.
    ASSERT_GT(weight(horde), weight(army));
    ASSERT_GT(weight(riders), weight(corps));
    ASSERT_LT(weight(riders), weight(corps) + 100);
    f->BuildRegionTopStacks(true);
    EXPECT_GE(f->DisplayGroups.IndexOf(army), 0);
    EXPECT_GE(f->DisplayGroups.IndexOf(corps), 0);
    EXPECT_LT(f->DisplayGroups.IndexOf(horde), 0);
    EXPECT_LT(f->DisplayGroups.IndexOf(riders), 0);
    // Losing the top place leaves the stack out of the list without marking it hidden.
    EXPECT_FALSE(horde->DisplayHidden);

    // The army hierarchy a player reads on loading the turn counts one GHQ
    // stack and one HQ stack attached to it.
    f->SetAILevel(0);
    // The summary event is made on loading only with this option on and after the first turn,
    // hence both settings.
    Settings().inoCustomReports = true;
    game().Turn = game().FirstTurn + 1;
    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    TFaction* copy = game().Factions->Add(TFaction::CreateForLoad(game().Factions.get(), -1));
    ASSERT_TRUE(copy->UnSerialize(block));
    int32_t summaries = 0;
    for (int32_t i = 0; i < copy->Events.Count(); ++i)
        if (copy->Events.Get(i)->Kind == 224) {
            EXPECT_EQ(copy->Events.Get(i)->Value2, 1);
            EXPECT_EQ(copy->Events.Get(i)->Value3, 1);
            ++summaries;
        }
    // Guards the loop above, whose checks would pass unnoticed if no summary event existed.
    EXPECT_EQ(summaries, 1);
}

TEST_F(FactionNaming, StackNationTagsAndRegroupedPositions) {
    TFaction* f = faction(Tamrik);
    TGroup* own = band("Own");
    band("Own Too");
    TGroup* hired = group(Tamrik, 4, "Hired");
    ASSERT_TRUE(hired->CreateUnit(HordeRiders, -2, 0, "Riders"));  // a Keshan definition
    const std::string tam = f->GetDefinition()->FactionTag;
    const std::string ksh = faction(Keshan)->GetDefinition()->FactionTag;
    ASSERT_NE(tam, ksh);
    // Each nation appears once, though two stacks are Tamrik's, and every tag is followed by "|",
    // the last included.
    EXPECT_EQ(f->GetGroupNationTags(), tam + "|" + ksh + "|");
    // The stack's nation: one other nation names it; a list of nations, an
    // unknown tag or the owner's own leave it the owner's.
    TUnitDef* riders = UnitDefs().Get(HordeRiders);
    const std::string kept = riders->NationTag;
    for (const auto& [tags, expected] :
         std::vector<std::pair<std::string, std::string>>{{ksh, ksh},
                                                          {" " + ksh + " ", ksh},
                                                          {ksh + "|" + tam, tam},
                                                          {"ZZQ", tam},
                                                          {tam, tam}}) {
        // The definition is shared by every unit of this type, so the tag is changed before a new
        // stack is made and put back after the loop; the "Hired" stack's answer depends on it too.
        riders->NationTag = tags;
        TGroup* g = group(Tamrik, 4, "Hired " + tags);
        ASSERT_TRUE(g->CreateUnit(HordeRiders, -2, 0, "Riders"));
        ASSERT_NE(g->GetNationDef(), nullptr);
        EXPECT_EQ(g->GetNationDef()->FactionTag, expected) << tags;
    }
    riders->NationTag = kept;
    // The answer follows the first unit.
    EXPECT_EQ(hired->GetNationDef()->FactionTag, ksh);
    // The extracted unit belongs to the caller now. Its stack is empty, and an empty stack falls
    // back to its owner's nation.
    std::unique_ptr<TUnit> out = hired->ExtractUnit(hired->Get(0));
    EXPECT_EQ(hired->GetNationDef()->FactionTag, tam);

    // Positions: left alone with the option off; the region's point with
    // it on, except for a stack inside a structure.
    own->StartX = own->EndX = 1;
    hired->StartX = 2;
    hired->InStructure = 1;
    Settings().RegroupArmies = false;
    f->RegroupGroupRegions();
    EXPECT_EQ(own->StartX, 1);
    Settings().RegroupArmies = true;
    f->RegroupGroupRegions();
    const TRegionDef* home = RegionDefs().At(own->StartSubSpace);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(own->StartX, home->X);
    EXPECT_EQ(own->StartY, home->Y);
    // The end point comes from the region the stack is heading for, looked up separately from the
    // start region.
    EXPECT_EQ(own->EndX, RegionDefs().At(own->EndSubSpace)->X);
    EXPECT_EQ(hired->StartX, 2);
    Settings().RegroupArmies = false;
}
