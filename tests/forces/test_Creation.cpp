// Elements, units and groups made from their records and definitions: every
// unit type of the demo module, the element budget of a definition, and the
// creations that cannot succeed, which hand back nothing.
#include <set>

#include "ForcesWorld.h"

using namespace forcestest;

namespace {

class Creation : public ForcesWorld {};

}  // namespace

TEST_F(Creation, EveryDemoUnitTypeRaisesItsElements) {
    std::set<int32_t> families;
    for (int32_t t = 0; t < UnitDefs().Count(); ++t) {
        const TUnitDef* def = UnitDefs().Get(t);
        // The faction whose tag the unit type carries raises it; a type
        // shared by all (no tag), the first faction.
        TFaction* owner = def->NationTag.empty()
                              ? faction(Keshan)
                              : game().Factions->GetFactionByTag(def->NationTag, false);
        ASSERT_NE(owner, nullptr) << def->Name;
        TGroup* g = group(owner->GetUID(), 1 + t % 6);
        ASSERT_NE(g, nullptr);
        TUnit* unit = g->CreateUnit(t, -2, 1, "_genName");
        ASSERT_NE(unit, nullptr) << def->Name;
        ASSERT_TRUE(unit->CreateSubUnitsFromDef(-1, -1, 0, -1)) << def->Name;
        EXPECT_EQ(unit->Count(), def->GetElementCount()) << def->Name;
        // Named by the faction: a custom name of the type, or its numbered
        // form, which ends with the type's name.
        EXPECT_TRUE(def->CustomNames.Count() > 0 || unit->GetName().ends_with(def->Name))
            << unit->GetName();
        EXPECT_EQ(unit->InternalName, unit->GetName());
        EXPECT_EQ(unit->GetGroup(), g);
        for (int32_t i = 0; i < unit->Count(); ++i) {
            TSubUnit* e = unit->Get(i);
            EXPECT_EQ(e->Hits, e->MaxHits()) << def->Name;
            EXPECT_EQ(e->GetCohesion(), e->MaxCohesion()) << def->Name;
            EXPECT_EQ(e->FactionUID, owner->GetUID());
            EXPECT_EQ(e->GetUnit(), unit);
            EXPECT_EQ(e->GetGroup(), g);
            EXPECT_FALSE(e->GetName().empty());
            EXPECT_TRUE(def->HasFamily(e->GetFamily())) << def->Name << " " << e->GetFamily();
            families.insert(e->GetFamily());
        }
        // Leaders of one element name themselves; troops are active.
        if (!unit->HasLeader()) {
            EXPECT_EQ(unit->Activation, 1) << def->Name;
        }
        EXPECT_EQ(g->GetKind(), def->GetFirstModelKind() == 2 ? 2 : 0) << def->Name;
    }
    // Every family the demo unit types field was raised.
    std::set<int32_t> declared;
    for (int32_t t = 0; t < UnitDefs().Count(); ++t)
        for (int32_t i = 0; i < UnitDefs().Get(t)->FamilyCounts.Count(); ++i)
            declared.insert(UnitDefs().Get(t)->FamilyCounts.Keys.Items(i));
    EXPECT_EQ(families, declared);
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
}

TEST_F(Creation, ElementsOfAnyModelAreMadeWhateverModelZeroIs) {
    // Model 0 of the demo module is a leader: an element must still become
    // an infantry regiment.
    ASSERT_TRUE(Models().Get(FieldCommander)->IsLeader());
    TSubUnitStruc record;
    record.ModelUID = LineInfantry;
    record.FactionUID = Keshan;
    record.HitsPct = 10;  // 10 % of 10 hits is one hit
    record.Name = "Ashen Levy";
    auto e = TSubUnit::Create(nullptr, record);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ModelUID, LineInfantry);
    EXPECT_EQ(e->Hits, 1);
    EXPECT_EQ(e->GetName(), "Ashen Levy");
    EXPECT_GE(e->UID, 1000001);
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
}

TEST_F(Creation, AnUnsoundRecordMakesNothing) {
    struct Case {
        const char* what;
        int32_t model, faction;
        const char* message;
    };
    const Case cases[] = {
        {"unknown model", 999, Keshan, "Initialization failure on SubUnit creation, Model data"},
        {"model = count", -1, Keshan, "Initialization failure on SubUnit creation, Model data"},
        {"no faction", LineInfantry, -1,
         "Initialization failure on SubUnit creation, FactionUID data"},
    };
    for (const Case& c : cases) {
        log.clear();
        TSubUnitStruc record;
        record.ModelUID = c.model == -1 ? Models().Count() : c.model;
        record.FactionUID = c.faction;
        EXPECT_EQ(TSubUnit::Create(nullptr, record), nullptr) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what;
    }

    TUnitStruc unitRecord;
    unitRecord.UnitType = 0;
    unitRecord.StartSubSpace = 1;  // no faction
    EXPECT_EQ(TUnit::Create(unitRecord), nullptr);
    EXPECT_TRUE(log.contains("Initialization failure on unit creation, Faction data"));

    TGroupStruc groupRecord;
    groupRecord.FactionUID = Keshan;
    groupRecord.StartGameSpace = groupRecord.EndGameSpace = 0;
    groupRecord.StartSubSpace = 2;  // no destination
    EXPECT_EQ(TGroup::Create(groupRecord, 0), nullptr);
    EXPECT_TRUE(log.contains("Initialization failure on group creation, EndSubSpace data"));

    TGroup* g = group(Keshan, 2);
    EXPECT_EQ(g->CreateUnit(999, -2, 1, "Lost"), nullptr);
    EXPECT_TRUE(log.contains("Unit Def is unknown, Unit creation ignored"));
    EXPECT_EQ(g->Count(), 0);
}

TEST_F(Creation, TheDefinitionBudgetCapsTheElements) {
    // Horde Riders: 4 horse archers then 2 lancers.
    TGroup* g = group(Keshan, 3);
    struct Case {
        int32_t max, archers, lancers;
    };
    for (const Case c : {Case{-1, 4, 2}, Case{5, 4, 1}, Case{3, 3, 0}, Case{99, 4, 2}}) {
        TUnit* unit = g->CreateUnit(0, -2, 1, "Riders");
        ASSERT_TRUE(unit->CreateSubUnitsFromDef(c.max, -1, 0, -1));
        EXPECT_EQ(unit->CountFamily(34), c.archers) << c.max;
        EXPECT_EQ(unit->CountFamily(53), c.lancers) << c.max;
    }
}

TEST_F(Creation, GroupsAreNamedByTheirFactionOrKeepTheirName) {
    TGroup* named = group(Orvali, 4, "Harbour Watch");
    EXPECT_EQ(named->GetName(), "Harbour Watch");
    TGroup* land = faction(Orvali)->CreateGroup(4, -2, "_genName", 1, 0);
    TGroup* naval = faction(Orvali)->CreateGroup(4, -2, "_genName", 1, 2);
    EXPECT_NE(land->Name.find(faction(Orvali)->GetForceName()), std::string::npos);
    EXPECT_NE(naval->Name.find(faction(Orvali)->GetFleetName()), std::string::npos);
    EXPECT_NE(land->Name, naval->Name);
    EXPECT_EQ(named->GetROE(), 1);
    EXPECT_EQ(named->GetBattleState(), 2);
    ASSERT_NE(faction(Orvali)->Regions.Fetch(4, false), nullptr);
    EXPECT_EQ(faction(Orvali)->Regions.Fetch(4, false)->Groups.Count(), 3);
}

TEST_F(Creation, AFullGroupRefusesQuietlyAndFreesTheUnit) {
    TGroup* g = group(Tamrik, 5);
    g->MaxUnits = 1;
    ASSERT_NE(g->CreateUnit(7, -2, 1, "Clan"), nullptr);
    log.clear();
    EXPECT_EQ(g->CreateUnit(7, -2, 1, "Second Clan"), nullptr);
    EXPECT_EQ(g->Count(), 1);
    EXPECT_TRUE(log.problems().empty());
    g->MaxUnits = -1;
    EXPECT_NE(g->CreateUnit(7, -2, 1, "Second Clan"), nullptr);
}

// Past its creation a group's destination changes only while the
// computer player allows it for its own change.
TEST_F(Creation, TheDestinationChangesOnlyWhileAllowed) {
    TGroup* g = group(Keshan, 2, "Settled");
    g->InCreation = false;
    const int32_t before = g->EndSubSpace;
    log.clear();
    g->SetEndSubSpace(5);
    EXPECT_EQ(g->EndSubSpace, before);
    EXPECT_TRUE(log.contains("not allowed to modify EndSubSpace property:"));
    log.clear();
    g->AllowEndSubSpaceEdit = true;
    g->SetEndSubSpace(5);
    g->AllowEndSubSpaceEdit = false;
    EXPECT_EQ(g->EndSubSpace, 5);
    EXPECT_TRUE(log.lines().empty());
}
