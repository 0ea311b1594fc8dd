/*
 * Checks three kinds of query against the demo save: turning display elements back into game
 * objects, deciding whether the player sees a region, and writing strength texts for models,
 * elements, units and stacks. Each test loads the save first, because the factions, regions and
 * groups it uses come from there. The lookup and text tests share a helper that picks a unit to
 * work on, and another that searches the log for an error. Expected numbers are mostly computed
 * from the loaded objects, so they follow the save's contents.
 */
#include "GameWorld.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

using gametest::GameWorld;

// The first unit of the faction that stands in a group, with its group.
std::pair<TGroup*, TUnit*> firstLookupUnit(TFaction* f) {
    // Null and empty groups are skipped. If no group qualifies both pointers are null, so callers
    // assert the unit before using it.
    for (int32_t g = 0; g < f->GroupCount(); ++g)
        if (TGroup* group = f->GetGroup(g); group && group->Count() > 0)
            return {group, group->Get(0)};
    return {nullptr, nullptr};
}

// The first line containing the text decides: if that one is not tagged as an error the result is
// false, even when a later line is.
bool hasErrorLine(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return l.find("[Error    ]") != std::string::npos;
    return false;
}

TEST_F(GameWorld, DisplayElementLookupsFindTheirObjectsAndLogStaleOnes) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* ksh = game->FindFactionByTag("KSH");
    ASSERT_NE(ksh, nullptr);
    auto [group, unit] = firstLookupUnit(ksh);
    ASSERT_NE(unit, nullptr);
    ASSERT_GT(unit->Count(), 0);
    // Elements name the faction by its UID, so f is a number here and not a pointer.
    const int32_t f = ksh->GetUID();
    TSubUnit* element = unit->Get(0);

    // The third field names the parent and changes with the type: the faction for a group, the
    // group for a unit, the unit for an element, the unit type for a model.
    EXPECT_EQ(game->GetGroupFromGME({group->UID, "{Group}", f, -1, ""}), group);
    EXPECT_EQ(game->GetUnitFromGME({unit->UID, "{Unit}", group->UID, f, ""}), unit);
    EXPECT_EQ(game->GetSubUnitFromGME({element->UID, "{SubUnit}", unit->UID, f, ""}), element);
    const TModel* model = element->GetModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(game->GetSubModelFromGME({model->UID, "{SubModel}", unit->UnitType, f, ""}), model);
    // Checked before the stale elements, so that the error lines found below can only come from
    // them.
    EXPECT_TRUE(problems().empty());

    // Stale or forged elements: none, and an error (never critical, which
    // would end the game) naming the element's fields.
    EXPECT_EQ(game->GetGroupFromGME({group->UID, "{Group}", 12345, -1, "pic"}), nullptr);
    EXPECT_TRUE(hasErrorLine(problems(), "Faction not found, (GME UID/EltType/Parent/Supar/"));
    EXPECT_EQ(game->GetUnitFromGME({-7, "{Unit}", group->UID, f, ""}), nullptr);
    EXPECT_TRUE(hasErrorLine(problems(), "Unit definition not found"));
    // Here too the model exists, but under a parent that does not.
    EXPECT_EQ(game->GetSubModelFromGME({model->UID, "{SubModel}", 999999, f, ""}), nullptr);
    EXPECT_EQ(game->GetStrucFromGME({1, "{Struc}", -5, f, ""}), nullptr);
    EXPECT_TRUE(hasErrorLine(problems(), "Structure definition not found"));
    for (const auto& l : problems()) EXPECT_EQ(l.find("[Critical ]"), std::string::npos) << l;

    // A structure of a region record is found through its region.
    for (int32_t r = 0; r < game->RegionCmns->Count(); ++r) {
        TRegionCmn* rc = game->RegionCmns->Get(r);
        if (!rc || rc->Structures.empty()) continue;
        TStructure* s = rc->Structures.front();
        // The parent of a structure element is the index of its region record.
        EXPECT_EQ(game->GetStrucFromGME({s->UID, "{Struc}", r, f, ""}), s);
        break;
    }
}

TEST_F(GameWorld, FogFollowsRulesBlockadeAndDetection) {
    ASSERT_TRUE(load(demoSave()));
    ASSERT_NE(game->PlayerFaction, nullptr);
    const int32_t own = game->PlayerFaction->GetOwnedRgns().Count() > 0
                            ? game->PlayerFaction->GetOwnedRgns().Items(0)
                            : -1;
    ASSERT_GE(own, 0);
    TRegionCmn* rc = game->RegionCmns->Get(own);
    // -1 means not worked out yet, so the call has to compute the answer and store it as 0.
    rc->FogState = -1;
    EXPECT_FALSE(game->IsRegionFogged(own));  // the faction sees its own region
    EXPECT_EQ(rc->FogState, 0);
    // The cached answer stands until the cache is cleared.
    rc->FogState = 1;
    EXPECT_TRUE(game->IsRegionFogged(own));
    rc->FogState = 0;
    // The stored state says visible, yet the blockade fogs the region, so it outranks the cache.
    rc->BlockState = 2;
    EXPECT_TRUE(game->IsRegionFogged(own));
    // Editor mode, and below it fog of war switched off, both override the blockade. Each setting
    // is put back before the next step so that only one acts at a time.
    Settings().EditorMode = true;
    EXPECT_FALSE(game->IsRegionFogged(own));
    Settings().EditorMode = false;
    Settings().FoWActivated = false;
    EXPECT_FALSE(game->IsRegionFogged(own));
    Settings().FoWActivated = true;
    EXPECT_TRUE(game->IsRegionFogged(-3));  // no such region: nothing shown, no crash
    game->PlayerFaction = nullptr;
    // With the blockade lifted and the stored state at 0, only the missing player faction is left
    // to cause the fog.
    rc->BlockState = 0;
    EXPECT_TRUE(game->IsRegionFogged(own));
}

TEST_F(GameWorld, OrderOfBattleTexts) {
    ASSERT_TRUE(load(demoSave()));
    std::string text;

    // 10 hits of 40 men and 1 gun each give 400 men and 10 guns.
    TModel model;
    model.Hits = 10;
    model.MenPerHit = 40;
    model.GunsPerHit = 1;
    // The pointer's type tells the function what kind of object to describe; the last argument
    // switches the labels on.
    game->GetTOEFormatedString(static_cast<const TModel*>(&model), false, text, true);
    EXPECT_EQ(text, "400 Men, 10 " + Localize("strGuns"));
    game->GetTOEFormatedString(static_cast<const TModel*>(&model), false, text, false);
    EXPECT_EQ(text, "400, 10");

    // An element at part strength: count/full strength and the label.
    TFaction* ksh = game->FindFactionByTag("KSH");
    auto [group, unit] = firstLookupUnit(ksh);
    ASSERT_NE(unit, nullptr);
    TSubUnit* element = unit->Get(0);
    // Half strength makes the current and full numbers differ; the lower bound keeps a one-hit
    // element from dropping to 0.
    element->Hits = std::max(1, element->GetModel()->Hits / 2);
    const std::string men = std::to_string(element->GetMenCount());
    const std::string fullMen = std::to_string(element->GetModel()->GetMen());
    game->GetTOEFormatedString(static_cast<const TSubUnit*>(element), true, text, true);
    // rfind at position 0 tests only how the text begins, so whatever follows the men is left
    // open.
    EXPECT_EQ(text.rfind(men + "/" + fullMen + " Men", 0), 0u) << text;
    game->GetTOEFormatedString(static_cast<const TSubUnit*>(element), false, text, false);
    EXPECT_EQ(text.rfind(men, 0), 0u) << text;
    EXPECT_EQ(text.find('/'), std::string::npos) << text;

    // A stack with horses and guns: horses first until 1900, guns after.
    ASSERT_NE(unit->CreateSubUnits(14, 1, 100, 100, ""), nullptr);  // guns
    ASSERT_NE(unit->CreateSubUnits(2, 1, 100, 100, ""), nullptr);   // horses
    int32_t stackHorses = 0, stackGuns = 0, stackMenCount = 0;
    for (int32_t i = 0; i < group->Count(); ++i) {
        stackHorses += group->Get(i)->GetHorseCount();
        stackGuns += group->Get(i)->GetGunCount();
        stackMenCount += group->Get(i)->GetMenCount();
    }
    const std::string horses = std::to_string(stackHorses);
    const std::string guns = std::to_string(stackGuns);
    const std::string stackMen = std::to_string(stackMenCount);
    const TGroup* stack = group;
    auto stackText = [&](int32_t firstYear, bool labels) {
        // Works back from the wanted year to the first one. At turn 25 with 12 turns a year, two
        // years have passed, so 1899 needs a start in 1897.
        Settings().YearFirstTurn = firstYear - (game->Turn - 1) / Calendar().TurnsPerYear;
        game->GetTOEFormatedString(stack, false, text, labels);
        return text;
    };
    const std::string early = stackText(1899, false);
    const std::string late = stackText(1900, false);
    // The slash before and the space after keep a number from matching inside a longer one, as 12
    // would in 120.
    EXPECT_LT(early.find("/ " + horses + " "), early.find("/ " + guns + " ")) << early;
    EXPECT_LT(late.find("/ " + guns + " "), late.find("/ " + horses + " ")) << late;
    EXPECT_EQ(early.rfind(stackMen + " / ", 0), 0u) << early;
    EXPECT_NE(stackText(1899, true).find(", " + horses + " " + Localize("strHorses")),
              std::string::npos);

    // The newer windows: pictures in place of labels, guns first from 1900.
    Settings().inoUseNewWindowsCW = true;
    // Called only to move the calendar to 1900; the text it leaves is overwritten by the next
    // call.
    stackText(1900, false);
    game->GetTOEFormatedString(static_cast<const TUnit*>(unit), false, text, true);
    EXPECT_EQ(text.rfind(std::to_string(unit->GetMenCount()) + "@image=Soldier_Silhouette.png@  " +
                             std::to_string(unit->GetGunCount()) + "@image=Gun_Silhouette.png@  " +
                             std::to_string(unit->GetHorseCount()),
                         0),
              0u)
        << text;

    // Anything else: empty text and an error, never the end of the game.
    text = "old";
    game->GetTOEFormatedString(TTOEObject{}, false, text, true);
    EXPECT_TRUE(text.empty());
    // A null pointer of a valid type is treated like an empty object: it is logged, not
    // dereferenced.
    game->GetTOEFormatedString(static_cast<const TUnit*>(nullptr), false, text, true);
    EXPECT_TRUE(hasErrorLine(problems(), "Wrong object used"));
}

}  // namespace
