// The demo module's structures, factions, modifier sets, faction attributes
// and rulers load without a line above report, even with "FullDebug"
// raising every check to an error, and refer to one another consistently.
#include "foundation/UFileParser.h"
#include "foundation/UGlobProcColours.h"
#include "game/UGameSim.h"
#include "gamedb/GameDbTest.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/URulerDef.h"
#include "gamedb/UStrucDef.h"

namespace {

std::string module(const std::string& rel) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/" + rel;
}

}  // namespace

class DemoFactionsTest : public gamedbtest::GameDbTest {
protected:
    DemoFactionsTest() {
        Settings().FullDebug = true;
        Settings().rulSocialMode = 1;  // also asks for exactly one city
        Settings().rulDiplomacyMode = 2;
        TFileParser::MakeAliases(module("Aliases"));
    }
};

TEST_F(DemoFactionsTest, LoadCleanlyAndReferToEachOther) {
    TGameSim& game = CreateGameSim();
    GameDB().Merchandises = std::make_unique<TMerchandises>(module("GameData/Merchandises"));
    const TStrucDefs& strucs = CreateStrucDefs(module("GameData/Structures"));
    const TFactionDefs& factions = CreateFactionDefs(module("GameData/Factions"));
    GameDB().FactionMods = std::make_unique<TFactionMods>(&game, module("GameData/FacMods"));
    GameDB().FacAttribDefs = std::make_unique<TFacAttribDefs>(&game, module("GameData/FacAttribs"));
    GameDB().FacAttribsOverrides =
        std::make_unique<TFacAttribsOverrides>(&game, module("GameData/FacAttOverride"));
    GameDB().RulerDefs = std::make_unique<TRulerDefList>(&game, module("GameData/Rulers"),
                                                         module("GameData/Rulers102"));
    EXPECT_EQ(problems(), std::vector<std::string>{});

    // Factions: each kind the rules need, tags from the aliases, colours.
    ASSERT_GE(factions.Count(), 4);
    ASSERT_LE(factions.Count(), 6);
    EXPECT_TRUE(factions.LoadStats().FileCount == factions.Count());
    const TFactionDef* keshan = factions.GetFactionByTag("KSH");
    ASSERT_NE(keshan, nullptr);
    EXPECT_EQ(keshan->Kind, fkMajor);
    EXPECT_EQ(keshan->Color, MakeColor(176, 64, 32, 255));
    EXPECT_EQ(keshan->CountGHQ(""), 2);
    const TFactionDef* vessera = factions.GetFactionByTag("VES");
    ASSERT_NE(vessera, nullptr);
    EXPECT_EQ(vessera->Kind, fkMinor);
    const TFactionDef* tamrik = factions.GetFactionByTag("TAM");
    ASSERT_NE(tamrik, nullptr);
    EXPECT_EQ(tamrik->Kind, fkTribal);
    const TFactionDef* rebels = factions.GetFactionByTag("REB");
    ASSERT_NE(rebels, nullptr);
    EXPECT_FALSE(rebels->IsMajor);
    for (int32_t i = 0; i < factions.Count(); ++i) {
        const TFactionDef* f = factions.Get(i);
        EXPECT_EQ(f->UID, i);
        EXPECT_EQ(f->FactionTag.size(), 3u) << f->Name;
        EXPECT_LT(f->StateEthnic, 5) << f->Name;  // the demo has five ethnic groups
    }

    // Structures: one city, the special-order structures, a colonial one;
    // goods and resources are merchandises of the module.
    EXPECT_NE(strucs.GetCity(), nullptr);
    ASSERT_NE(strucs.GetSpecOpStruc(3), nullptr);
    ASSERT_NE(strucs.GetSpecOpStruc(4), nullptr);
    EXPECT_NE(strucs.GetByAttribute("*ColColony*"), nullptr);
    const int32_t mercCount = GameDB().Merchandises->Count();
    for (int32_t i = 0; i < strucs.Count(); ++i) {
        const TStrucDef* s = strucs.Get(i);
        for (const TDoubleList* goods : {&s->InputGoods, &s->OutputGoods})
            for (int32_t m : goods->Keys) EXPECT_LT(m, mercCount) << s->Name;
        EXPECT_LT(s->ResourceNeed, mercCount) << s->Name;
        for (int32_t up : {s->UpgradeTo1, s->UpgradeTo2}) EXPECT_LT(up, strucs.Count()) << s->Name;
    }

    // Modifier sets named by the attributes and the rulers exist; every
    // ruler but the generic ones (which fill any faction's empty seat)
    // belongs to a faction.
    const int32_t setCount = GameDB().FactionMods->Count();
    for (int32_t i = 0; i < GameDB().FacAttribDefs->Count(); ++i)
        for (int32_t uid : GameDB().FacAttribDefs->Get(i)->Modifiers) EXPECT_LT(uid, setCount);
    ASSERT_GE(GameDB().RulerDefs->Count(), 4);
    for (int32_t i = 0; i < GameDB().RulerDefs->Count(); ++i) {
        const TRulerDef* r = GameDB().RulerDefs->Get(i);
        if (r->Attributes.find("*Generic") == std::string::npos) {
            EXPECT_NE(factions.GetFactionByTag(r->FactionTag), nullptr) << r->Name;
        }
        for (int32_t uid : r->FacModAdd) {
            EXPECT_GE(uid, 0);
            EXPECT_LT(uid, setCount);
        }
    }
    // A generic head of state is seated by the faction's kind and its
    // organisation becomes the faction's kind: it must be that kind, or a
    // tribe given the generic elder stops being a tribe (and recruits no
    // more).
    const std::pair<const char*, int32_t> generic[] = {{"*GenericRulerMajor*", fkMajor},
                                                       {"*GenericRulerMinor*", fkMinor},
                                                       {"*GenericRulerUnstable*", fkUnorganized},
                                                       {"*GenericRulerTribal*", fkTribal}};
    for (const auto& [tag, kind] : generic) {
        int32_t seen = 0;
        for (int32_t i = 0; i < GameDB().RulerDefs->Count(); ++i) {
            const TRulerDef* r = GameDB().RulerDefs->Get(i);
            if (!r->HasAttribute(tag)) continue;
            ++seen;
            EXPECT_EQ(r->FactionOrganization, kind) << r->Name;
        }
        EXPECT_EQ(seen, 1) << tag;
    }
    EXPECT_EQ(GameDB().FacAttribsOverrides->Count(), 2);
}
