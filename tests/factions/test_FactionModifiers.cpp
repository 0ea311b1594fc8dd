// The faction modifier table built from the head ruler's attribute levels,
// its own sets and the attribute overrides; data that lies outside the
// table.
#include <gtest/gtest.h>

#include <filesystem>

#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/URulerDef.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

class FactionModifierTest : public ::testing::Test {
protected:
    FactionModifierTest() {
        const std::string none = (std::filesystem::temp_directory_path() / "orb-no-defs").string();
        GameDB().FactionMods = std::make_unique<TFactionMods>(&game, none);
        GameDB().FacAttribDefs = std::make_unique<TFacAttribDefs>(&game, none);
        GameDB().FacAttribsOverrides = std::make_unique<TFacAttribsOverrides>(&game, none);
        GameDB().RulerDefs = std::make_unique<TRulerDefList>(&game, none, none);
        // Sets: 0 (7, 10) everywhere; 1 (7, 5) on scope 3; 2 a ruler's own
        // set with a modifier and a scope outside the table.
        addSet({{7, 10}}, {});
        addSet({{7, 5}}, {3});
        addSet({{300, 4}, {9, 2}}, {250, 4});
        addAttrib(30, 2, 0);
        addAttrib(30, 6, 1);
        auto o = std::make_unique<TFacAttribsOverride>();
        o->UID = 0;
        o->Kind = 30;
        o->Value = 6;
        o->Priority = 5;
        GameDB().FacAttribsOverrides->Add(std::move(o));
        auto r = std::make_unique<TRulerDef>();
        r->UID = 0;
        r->Name = "Warden Ilse";
        r->GovernmentType = 2;
        r->Administration = 4;
        r->FacModAdd.Add(2);
        GameDB().RulerDefs->Add(std::move(r));
        auto def = std::make_unique<TFactionDef>();
        def->UID = 0;
        def->FactionTag = "ORV";
        FactionDefs().Add(std::move(def));
        faction = factions.Add(TFaction::Create(&factions, 0));
    }
    void addSet(std::vector<std::pair<int32_t, int32_t>> pairs, std::vector<int32_t> scope) {
        auto s = std::make_unique<TFactionMod>();
        s->UID = GameDB().FactionMods->Count();
        s->Name = "Set" + std::to_string(s->UID);
        for (auto [u, v] : pairs) s->Modifiers.Add(u, v);
        for (int32_t v : scope) s->Scope.Add(v);
        GameDB().FactionMods->Add(std::move(s));
    }
    void addAttrib(int32_t code, int32_t level, int32_t set) {
        auto a = std::make_unique<TFacAttribDef>();
        a->UID = GameDB().FacAttribDefs->Count();
        a->Kind = code;
        a->SubType = level;
        a->Modifiers.Add(set);
        GameDB().FacAttribDefs->Add(std::move(a));
    }
    orbtest::LogCapture log;
    TGameSim game;
    TFactions factions{&game};
    TFaction* faction = nullptr;
};

}  // namespace

TEST_F(FactionModifierTest, TableFromRulerAttributesAndOverrides) {
    ASSERT_NE(faction->Rulers.SetRuler(0, 0, true, true), nullptr);
    EXPECT_EQ(faction->GetFacModifiers().Values(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(faction->FM_GetFacModValue(7, -1), 10);
    EXPECT_EQ(faction->FM_GetFacModValue(7, 3), 10);
    EXPECT_EQ(faction->FM_GetFacModValue(9, 4), 2);
    EXPECT_EQ(faction->FM_GetFacModValue(9, -1), 0);
    EXPECT_EQ(faction->Attributes.GetValueByCode(30), 2);

    // Priority 5 beats Administration 4: the forced level's scoped set.
    faction->SetFAOverride(0);
    EXPECT_EQ(faction->GetFacModifiers().Values(), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(faction->FM_GetFacModValue(7, 3), 5);
    EXPECT_EQ(faction->FM_GetFacModValue(7, 0), 0);
    EXPECT_EQ(faction->Attributes.GetValueByCode(30), 6);
    faction->SetFAOverride(0);  // already active: nothing
    EXPECT_EQ(faction->FAOverrides.Count(), 1);

    faction->RemFAOverride(0);
    EXPECT_EQ(faction->FAOverrides.Count(), 0);
    EXPECT_EQ(faction->FM_GetFacModValue(7, 3), 10);
    // Unknown overrides and UIDs outside the table change nothing.
    faction->SetFAOverride(7);
    EXPECT_EQ(faction->FAOverrides.Count(), 0);
    EXPECT_EQ(faction->FM_GetFacModValue(300, 0), 0);
    EXPECT_EQ(faction->FM_GetFacModValue(7, 201), 0);
}

TEST_F(FactionModifierTest, NoRulerNoOverrideAndUnknownSetsFromTheBlock) {
    faction->SetFAOverride(0);
    EXPECT_EQ(faction->FAOverrides.Count(), 0);
    EXPECT_EQ(faction->GetFacModifierCount(), 0);
    // A set UID from a saved block that names no set adds nothing.
    faction->AddFacModifier(40, false);
    faction->AddFacModifier(0, true);
    EXPECT_EQ(faction->FM_GetFacModValue(7, 12), 10);
    // Scoped then unscoped: the unscoped set overwrites; the other order adds.
    faction->FacModifiers.Clear();
    faction->AddFacModifier(1, false);
    faction->AddFacModifier(0, true);
    EXPECT_EQ(faction->FM_GetFacModValue(7, 3), 10);
    faction->FacModifiers.Clear();
    faction->AddFacModifier(0, false);
    faction->AddFacModifier(1, true);
    EXPECT_EQ(faction->FM_GetFacModValue(7, 3), 15);
}

// An override in force, the kind's one included, is read back as it was
// written: the forced levels and their sets come from the block, not from
// the faction's own kind or the ruler's levels, so a second write gives the
// same bytes.
TEST_F(FactionModifierTest, AnOverrideInForceIsWrittenAndReadBackUnchanged) {
    addAttrib(120, 3, 1);
    auto o = std::make_unique<TFacAttribsOverride>();
    o->UID = 1;
    o->Kind = 120;
    o->Value = 3;
    o->Priority = 9;
    GameDB().FacAttribsOverrides->Add(std::move(o));
    ASSERT_NE(faction->Rulers.SetRuler(0, 0, true, true), nullptr);
    faction->SetFAOverride(0);
    faction->SetFAOverride(1);
    ASSERT_EQ(faction->GetKind(), 3);

    // A faction made here has no history or entrenchment limit yet: its
    // first reading fills them in, so the bytes are compared from a block
    // that was itself read, as every hosted game's is.
    auto writeRead = [&](TFaction& from, plat::TStringList& text) {
        EXPECT_TRUE(from.Serialize(text));
        auto read = TFaction::CreateForLoad(&factions, -1);
        plat::TStringList block = text;
        EXPECT_TRUE(read->UnSerialize(block));
        return read;
    };
    plat::TStringList first, second, third;
    auto once = writeRead(*faction, first);
    auto twice = writeRead(*once, second);
    for (const TFaction* read : {once.get(), twice.get()}) {
        EXPECT_EQ(read->GetKind(), 3);
        EXPECT_EQ(read->Attributes.GetValueByCode(30), 6);
        EXPECT_EQ(read->FAOverrides.Values(), (std::vector<int32_t>{0, 1}));
        EXPECT_EQ(read->GetFacModifiers().Values(), faction->GetFacModifiers().Values());
        EXPECT_EQ(read->FM_GetFacModValue(7, 3), faction->FM_GetFacModValue(7, 3));
    }
    ASSERT_TRUE(twice->Serialize(third));
    EXPECT_EQ(orbtest::FirstDifference(second.Text(), third.Text()), "");
}
