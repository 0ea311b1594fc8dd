// The army outliner on the demo's form: which stacks are commands under
// each chain-of-command rule, how entries take the expanded and compact
// slots and swap by their stars, the corps buttons of a GHQ stack, the
// short screen, and clicks whose stack or corps is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StackPanelWorld.h"
#include "gamedb/UModel.h"
#include "gui/UGUIArmyOutliner.h"
#include "gui/UGUIControls.h"

namespace {

constexpr const char* aoTestTent = "Great Tent of the Khagan";

class Outliner : public guitest::StackPanelWorld {
protected:
    explicit Outliner(int32_t height = 1080) : StackPanelWorld(1920, height) {
        Settings().inoArmyOutlinerDefined = true;
        Settings().rulCommandChain = 0;
    }

    TGUIArmyOutliner& outliner() {
        if (!windows->GUIArmyOutliner)
            windows->GUIArmyOutliner = std::make_unique<TGUIArmyOutliner>();
        return static_cast<TGUIArmyOutliner&>(*windows->GUIArmyOutliner);
    }

    // A Keshan stack led by the Khan (grade 3 with one promotion) with
    // lancers, in the region.
    TGroup* command(const std::string& name, int32_t region = 3, bool grade3 = true) {
        TGroup* g = group(forcestest::Keshan, region, name);
        unitOf(g, {forcestest::StackKhan}, forcestest::KeshanUnitDef);
        unitOf(g, {forcestest::StackLancers}, forcestest::KeshanUnitDef);
        g->Get(0)->Get(0)->Promotions = grade3 ? 1 : 0;
        g->Update(3);
        return g;
    }
    // The command made the faction's GHQ stack, with corps attached.
    TGroup* ghq(int32_t corps) {
        TGroup* g = command("Army of the Steppe");
        g->Get(0)->GHQTag = aoTestTent;
        g->Update(3);
        for (int32_t c = 0; c < corps; ++c) {
            TGroup* hq = command("Wing " + std::to_string(c + 1), 4, false);
            hq->Get(0)->HQTag = aoTestTent;
            hq->Update(3);
        }
        g->CalcChildHQs();
        return g;
    }

    std::vector<int32_t> states() {
        std::vector<int32_t> out;
        for (const TAOGroup& e : outliner().Entries) out.push_back(e.State);
        return out;
    }
    static std::string slot(const char* control, int32_t s) {
        return GUISlotName2("GUIArmyOutliner", control, s);
    }
};

class OutlinerShortScreen : public Outliner {
protected:
    OutlinerShortScreen() : Outliner(768) {}
};

TEST_F(Outliner, FormSlotsAreCounted) {
    outliner().Update();
    EXPECT_EQ(outliner().ExpandedSlots, 4);
    EXPECT_EQ(outliner().NameOnlySlots, 3);
    EXPECT_EQ(outliner().CorpsButtons, 4);
    EXPECT_TRUE(log.problems().empty());
}

// Without a chain of command a stack is a command while its leader has
// grade 3; it goes at the next update once he has not.
TEST_F(Outliner, WithoutChainOfCommandGrade3LeadersAreCommands) {
    TGroup* khan = command("Horde of the Khan");
    command("Raiders", 4, false);
    TGroup* second = command("Second Horde", 5);
    outliner().Update();
    ASSERT_EQ(outliner().Entries.size(), 2u);
    EXPECT_EQ(outliner().IndexOfGroup(khan->UID), 0);
    EXPECT_EQ(outliner().IndexOfGroup(second->UID), 1);

    // The first expanded slot shows the first command.
    const TOrbGraphicButton& face = button(slot("btLeaderFace", 1));
    EXPECT_EQ(face.DefaultImage, UnitDefs().At(forcestest::KeshanUnitDef)->GetForcePortraitName());
    EXPECT_EQ(face.Tag, 0);
    EXPECT_EQ(face.HintTitle.rfind(khan->GetLeader()->GetName() + ", " + khan->GetName() + ", " +
                                       khan->GetStartRegionName(),
                                   0),
              0u)
        << face.HintTitle;
    EXPECT_EQ(label(slot("lbLeaderName", 1)).Caption,
              Models().Get(forcestest::StackKhan)->ShortName);
    EXPECT_EQ(button(slot("btLeaderBack", 1)).DefaultImage, "LeaderFlag.png");
    EXPECT_EQ(button(slot("btLeaderStar", 2)).DefaultImage, "LeaderFlagStar_OFF.png");
    EXPECT_EQ(button(slot("btLeaderStar", 2)).OverImage, "LeaderFlagStar_ON.png");
    // A plain stack has no corps.
    EXPECT_EQ(button("GUIArmyOutliner.btCorps0101").DefaultImage, "NothingBitmap.bmp");

    khan->Get(0)->Get(0)->Promotions = 0;
    khan->Update(3);
    outliner().Update();
    ASSERT_EQ(outliner().Entries.size(), 1u);
    EXPECT_EQ(outliner().Entries[0].UID, second->UID);
    // The slot the vanished command held is emptied.
    EXPECT_EQ(button(slot("btLeaderFace", 2)).Tag, -1);
    EXPECT_EQ(button(slot("btLeaderFace", 2)).DefaultImage, "NothingBitmap.bmp");
    EXPECT_EQ(image(slot("imgLeaderBadge", 2)).ImageName, "NothingBitmap.bmp");
    EXPECT_EQ(image(slot("imgLeaderBadge", 1)).ImageName,
              second->GetNationDef()->GetMiniFlagImage());
}

// With a chain of command only GHQ stacks are commands, whatever their
// leader; their corps buttons lead to the HQ stacks attached.
TEST_F(Outliner, WithChainOfCommandOnlyGHQStacksAndTheirCorps) {
    Settings().rulCommandChain = 1;
    command("Raiders");
    TGroup* army = ghq(1);
    ASSERT_TRUE(army->IsGHQStack());
    ASSERT_EQ(army->GetChildHQs().size(), 1u);
    TGroup* wing = army->GetChildHQs()[0];
    outliner().Update();
    ASSERT_EQ(outliner().Entries.size(), 1u);
    EXPECT_EQ(outliner().Entries[0].UID, army->UID);

    const TOrbGraphicButton& first = button("GUIArmyOutliner.btCorps0101");
    const TOrbGraphicButton& second = button("GUIArmyOutliner.btCorps0102");
    EXPECT_EQ(first.DefaultImage, "AO_Corps.png");
    EXPECT_NE(first.HintTitle.find(", " + wing->GetName() + ", "), std::string::npos)
        << first.HintTitle;
    EXPECT_EQ(second.DefaultImage, "NothingBitmap.bmp");  // blank: no picture
    EXPECT_TRUE(second.HintTitle.empty());

    // A corps button past the subordinates selects nothing.
    game().SetSelGroup(nullptr);
    outliner().OnClickCorps(button("GUIArmyOutliner.btCorps0102"));
    EXPECT_EQ(game().SelGroup, nullptr);
    outliner().OnClickCorps(button("GUIArmyOutliner.btCorps0101"));
    EXPECT_EQ(game().SelGroup, wing);
    EXPECT_EQ(game().MapCenterTarget[0], wing->GetMapStart().X);
    EXPECT_EQ(game().MapCenterTarget[1], wing->GetMapStart().Y);
    outliner().OnClickLeader(button(slot("btLeaderFace", 1)));
    EXPECT_EQ(game().SelGroup, army);
}

TEST_F(Outliner, MoreCorpsThanButtonsShowsTheFirstButtons) {
    Settings().rulCommandChain = 1;
    TGroup* army = ghq(5);
    ASSERT_EQ(army->GetChildHQs().size(), 5u);
    outliner().Update();
    for (int32_t c = 1; c <= 4; ++c)
        EXPECT_EQ(button("GUIArmyOutliner.btCorps010" + std::to_string(c)).DefaultImage,
                  "AO_Corps.png")
            << c;
    outliner().OnClickCorps(button("GUIArmyOutliner.btCorps0104"));
    EXPECT_EQ(game().SelGroup, army->GetChildHQs()[3]);
}

// Four commands, two expanded slots and one compact one: two expanded, one
// compact, one not shown. Collapsing with the compact slot full swaps with
// the compact entry; a compact star does nothing while the expanded slots
// are full.
TEST_F(Outliner, EntriesTakeTheSlotsAndStarsSwapThem) {
    drop(slot("btLeaderFace", 3));
    drop(slot("btLeaderPlate", 2));
    for (const char* name : {"First", "Second", "Third", "Fourth"}) command(name);
    outliner().Update();
    EXPECT_EQ(outliner().ExpandedSlots, 2);
    EXPECT_EQ(outliner().NameOnlySlots, 1);
    EXPECT_EQ(states(), (std::vector<int32_t>{1, 1, 2, 3}));
    EXPECT_EQ(button(slot("btLeaderPlate", 1)).Tag, 2);
    // The expanded slots are full: the compact entry has no star.
    EXPECT_EQ(button(slot("btLeaderStarRedux", 1)).DefaultImage, "NothingBitmap.bmp");

    outliner().OnClickStar(button(slot("btLeaderStar", 1)));
    EXPECT_EQ(states(), (std::vector<int32_t>{2, 1, 1, 3}));
    EXPECT_EQ(button(slot("btLeaderPlate", 1)).Tag, 0);
    EXPECT_EQ(button(slot("btLeaderFace", 1)).Tag, 1);
    EXPECT_EQ(button(slot("btLeaderFace", 2)).Tag, 2);

    outliner().OnClickStar(button(slot("btLeaderPlate", 1)));  // index 0, compact
    EXPECT_EQ(states(), (std::vector<int32_t>{2, 1, 1, 3}));

    // Entries keep their kind until the list is cleared after a turn.
    const int32_t clears = outliner().GroupClears;
    outliner().ClearGroups();
    EXPECT_EQ(outliner().GroupClears, clears + 1);
    EXPECT_TRUE(outliner().Entries.empty());
    outliner().Update();
    EXPECT_EQ(states(), (std::vector<int32_t>{1, 1, 2, 3}));
}

TEST_F(Outliner, ClicksWithoutAStackSelectNothing) {
    TGroup* horde = command("Horde");
    TGroup* other = command("Other", 4);
    outliner().Update();
    game().SetSelGroup(other);
    TOrbGraphicButton& face = button(slot("btLeaderFace", 1));
    ASSERT_EQ(face.Tag, 0);
    faction(forcestest::Keshan)->KillGroup(horde, false);
    outliner().OnClickLeader(face);
    EXPECT_EQ(game().SelGroup, other);
    // A stored index past the entries, and an empty slot.
    face.Tag = 7;
    outliner().OnClickLeader(face);
    outliner().OnClickStar(face);
    outliner().OnClickCorps(button("GUIArmyOutliner.btCorps0301"));
    outliner().OnClickLeader(button(slot("btLeaderFace", 4)));
    EXPECT_EQ(game().SelGroup, other);
    // The next update forgets the vanished stack.
    outliner().Update();
    ASSERT_EQ(outliner().Entries.size(), 1u);
    EXPECT_EQ(outliner().Entries[0].UID, other->UID);
}

TEST_F(Outliner, NothingWithoutTheOptionOrAPlayer) {
    command("Horde");
    Settings().inoArmyOutlinerDefined = false;
    outliner().Update();
    EXPECT_TRUE(outliner().Entries.empty());
    Settings().inoArmyOutlinerDefined = true;
    game().PlayerFaction = nullptr;
    outliner().Update();
    EXPECT_TRUE(outliner().Entries.empty());
}

// 768 pixels high with four face slots: three expanded entries, the
// compact ones stacked from the fourth face's top, 20 pixels apart.
TEST_F(OutlinerShortScreen, UsesThreeExpandedSlotsAndStacksTheCompactOnes) {
    for (const char* name : {"First", "Second", "Third", "Fourth"}) command(name);
    const int32_t top = button(slot("btLeaderFace", 4)).Top;
    const int32_t starOffset =
        button(slot("btLeaderStarRedux", 2)).Top - button(slot("btLeaderPlate", 2)).Top;
    outliner().Update();
    EXPECT_EQ(outliner().ExpandedSlots, 3);
    EXPECT_EQ(states(), (std::vector<int32_t>{1, 1, 1, 2}));
    for (int32_t u = 1; u <= 3; ++u)
        EXPECT_EQ(button(slot("btLeaderPlate", u)).Top, top + 20 * (u - 1)) << u;
    EXPECT_EQ(button(slot("btLeaderStarRedux", 2)).Top - button(slot("btLeaderPlate", 2)).Top,
              starOffset);
    EXPECT_EQ(button(slot("btLeaderPlate", 1)).Tag, 3);
    EXPECT_EQ(button(slot("btLeaderFace", 4)).Tag, -1);
}

}  // namespace
