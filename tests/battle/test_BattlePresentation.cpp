// What a window shows and plays of a battle: the sides the presentation
// takes, its sounds under the model-driven system with the new-round
// bonus, how often the gauge refreshes, the balance, the narrative lines
// (idle, from a highlight, never from another module's codes) and the
// round 0 frames of a watched battle. Draws are injected; nothing happens
// without a window.
#include <array>
#include <string>
#include <vector>

#include "battle/UBattleEngine.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "game/RecordingFront.h"
#include "game/UGameSimHostBattle.h"
#include "game/UViewService.h"
#include "host/UHost.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

int32_t& presentationFrames() {
    static int32_t frames = 0;
    return frames;
}

class Presentation : public SeaWorld {
public:
    void TestBody() override {}
    using SeaWorld::army;
    using SeaWorld::faction;
    using SeaWorld::game;
    using SeaWorld::relate;

    Presentation() {
        relate(Keshan, Tamrik, -60);
        game().PlayerFaction = faction(Keshan);
        front = &orbtest::RecordingFront::Install();
        presentationFrames() = 0;
        ViewService().RenderFrame = [] { ++presentationFrames(); };
        engine = host.BattleEngine.get();
        engine->EffectPlayer = [this](const std::string& alias, int32_t index) {
            sounds.push_back(alias.empty() ? "#" + std::to_string(index) : alias);
        };
        engine->PresentationDraw = [this](int32_t n) {
            if (draws.empty()) return n;
            const int32_t d = draws.front();
            draws.erase(draws.begin());
            return d;
        };
    }
    ~Presentation() override {
        ViewService() = TViewService{};
        InstallFrontService(nullptr);
        HostBattle() = THostBattle{};
    }
    // One action of the first stack's first element against the second.
    void act(TGroup* by, TGroup* at, int32_t round, int32_t range, int32_t picksLeft = 0) {
        by->BuildSubUnitList();
        engine->PlayBattleEffects(Kettle, {by, at}, round, 0, range, *by->SubUnitList().front(), at,
                                  picksLeft);
    }

    THost host{&game()};
    TBattleEngine* engine = nullptr;
    orbtest::RecordingFront* front = nullptr;
    std::vector<std::string> sounds;
    // Injected draws in turn; once used up every draw is its highest value.
    std::vector<int32_t> draws;
};

}  // namespace

// Two factions neither of which is the player's friend: nothing plays and
// the gauge is never shown.
TEST(BattlePresentation, ABattleOfOthersPlaysAndShowsNothing) {
    Presentation w;
    w.relate(Orvali, Tamrik, -60);
    TGroup* a = w.army(Orvali, Kettle, HordeRiders, 1, 0);
    TGroup* b = w.army(Tamrik, Kettle, ClanBand, 1, 1);
    Settings().inoNewBattleSoundSystem = true;
    w.engine->GaugeCountdown = 1;
    w.engine->SubUnitCount = 10;
    for (int i = 0; i < 20; ++i) w.act(a, b, 0, 1);
    EXPECT_TRUE(w.sounds.empty());
    EXPECT_EQ(presentationFrames(), 0);
    EXPECT_FALSE(w.front->Called("ToState 22"));
    EXPECT_EQ(w.engine->GaugeCountdown, 1);
}

// The model-driven sounds: L = RandomRound(N ^ 0.8), chance
// RandomRound(L / N x 10), 25 more on the first action of a round. The
// rounding draws are 100 (down), so the chance is 6 + 25 at N = 10 and
// 3 + 25 at N = 100, and 6 or 3 for the next action of the round. A model
// without a ranged sound fires with its close one.
TEST(BattlePresentation, ModelSoundsFollowTheElementCountAndTheNewRound) {
    struct TCase {
        int32_t N, Round, Roll;
        bool Plays;
    };
    const TCase cases[] = {{10, 0, 31, true},  {10, 0, 32, false}, {10, -1, 6, true},
                           {10, -1, 7, false}, {100, 0, 28, true}, {100, 0, 29, false},
                           {100, -1, 3, true}, {100, -1, 4, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.N) + " round " + std::to_string(c.Round) + " roll " +
                     std::to_string(c.Roll));
        Presentation w;
        TGroup* a = w.army(Keshan, Kettle, HordeRiders, 1, 0);
        TGroup* b = w.army(Tamrik, Kettle, ClanBand, 1, 1);
        Settings().inoNewBattleSoundSystem = true;
        a->BuildSubUnitList();
        auto* model = const_cast<TModel*>(a->SubUnitList().front()->GetModel());
        model->SoundCloseCmn = 41;
        model->SoundRangedCmn = 41;  // as the loader gives a model without one
        model->SoundRangedRare = -1;
        w.engine->SubUnitCount = c.N;
        // Round -1 stands for a later action of the round: the mark is set.
        w.engine->NewRoundMark = c.Round == 0 ? -1 : 0;
        // Unit, element, L rounded, rare, chance rounded, the roll.
        w.draws = {1, 1, 100, 100, 100, c.Roll};
        w.act(a, b, 0, 1);
        EXPECT_EQ(w.sounds, c.Plays ? std::vector<std::string>{"#41"} : std::vector<std::string>{});
    }
}

// "HostScaleDelay" 2 (coefficient 4) refreshes the gauge on every call once
// the countdown is positive; 0 never opens the pause screen and refreshes
// every sixteenth call. Each refresh draws "BRSmallStep" frames.
TEST(BattlePresentation, TheGaugeRefreshesByTheDelay) {
    struct TCase {
        int32_t Delay, Calls, Refreshes;
        bool Pause;
    };
    for (const TCase& c : {TCase{2, 10, 9, true}, TCase{0, 40, 3, false}}) {
        SCOPED_TRACE(c.Delay);
        Presentation w;
        TGroup* a = w.army(Keshan, Kettle, HordeRiders, 1, 0);
        TGroup* b = w.army(Tamrik, Kettle, ClanBand, 1, 1);
        Settings().HostScaleDelay = c.Delay;
        w.engine->SubUnitCount = 0;
        for (int32_t i = 0; i < c.Calls; ++i) w.act(a, b, 0, 1);
        EXPECT_EQ(presentationFrames(), 3 * c.Refreshes);
        EXPECT_EQ(w.front->Called("ToState 22"), c.Pause);
        EXPECT_EQ(HostBattle().CombatGauge.RegionID, -1);
        EXPECT_EQ(w.host.HoldCount, 0);
    }
}

// The balance from the player's side: no opposing power gives 300, equal
// powers 33; the gauge record takes both sides.
TEST(BattlePresentation, TheBalanceWeighsThePlayersSideAgainstTheOthers) {
    Presentation w;
    TGroup* a = w.army(Keshan, Kettle, HordeRiders, 1, 0);
    EXPECT_EQ(TBattleEngine::GetSideStrengthRatio({a}), 300);
    TGroup* b = w.army(Tamrik, Kettle, HordeRiders, 1, 1);
    ASSERT_EQ(a->GetPower(), b->GetPower());
    EXPECT_EQ(TBattleEngine::GetSideStrengthRatio({a, b}), 33);
    // Tamrik attacks: the player's side is still the first.
    w.engine->GaugeCountdown = 1;
    w.act(b, a, 0, 2);
    const TCombatGaugeInfos& g = HostBattle().CombatGauge;
    EXPECT_EQ(g.Gauge, 33);
    EXPECT_EQ(g.FirstName, w.faction(Keshan)->GetName());
    EXPECT_EQ(g.SecondName, w.faction(Tamrik)->GetName());
    EXPECT_EQ(g.FirstPower, a->GetMenCount());
    EXPECT_EQ(g.Range, 2);
    EXPECT_EQ(g.RegionID, -1);
    w.game().PlayerFaction = nullptr;
    EXPECT_EQ(TBattleEngine::GetSideStrengthRatio({a, b}), 0);
}

// The narrative: an idle line of the land or naval set without highlights;
// a highlight drawn by its weight fills its message and leaves the list;
// codes of other modules weigh nothing and leave an idle line.
TEST(BattlePresentation, NarrativeLinesComeFromHighlightsOrTheIdleSet) {
    Presentation w;
    TFileParser::AddParseVar("strCbtEventLandNone3", "Round \xA4: \xA4 waits");
    TFileParser::AddParseVar("strCbtEventNavNone6", "Sea \xA4 \xA4");
    TFileParser::AddParseVar("strCbtEventUnitDestroyed", "\xA4/\xA4/\xA4 lost");
    std::string line;
    w.draws = {3};
    w.engine->MakeBattleFlavourText("2", "Keshan", line, false);
    EXPECT_EQ(line, "Round 2: Keshan waits");
    w.draws = {6};
    w.engine->MakeBattleFlavourText("1", "Tamrik", line, true);
    EXPECT_EQ(line, "Sea 1 Tamrik");

    TMixedDoubleList& list = w.game().CombatHighlights;
    list.Add(50, "0|Keshan|Kites");
    w.draws = {3};
    w.engine->MakeBattleFlavourText("2", "Keshan", line, false);
    EXPECT_EQ(line, "Round 2: Keshan waits");
    EXPECT_EQ(list.Count(), 1);

    // Code 9 weighs 50 after the air code's 0: any draw picks it.
    list.Add(9, "1|Tamrik|Clan Band|extra");
    w.draws = {3, 50};
    w.engine->MakeBattleFlavourText("2", "Keshan", line, false);
    EXPECT_EQ(line, "1/Tamrik/Clan Band lost");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Keys.Items(0), 50);
}

// Round 0 of a battle the player watches shows the hosting screen's frames
// with the region, under the hold; nobody watches without a window.
TEST(BattlePresentation, AWatchedBattleShowsItsRegionForAFewFrames) {
    Presentation w;
    w.army(Keshan, Kettle, HordeRiders, 1, 0);
    int32_t shownRegion = -2;
    static int32_t* seen = nullptr;
    seen = &shownRegion;
    ViewService().RenderFrame = [] {
        ++presentationFrames();
        *seen = HostBattle().HostBattleRegion;
    };
    ASSERT_TRUE(w.engine->IsWatchedByPlayer(Kettle));
    EXPECT_FALSE(w.engine->IsWatchedByPlayer(Ombrel));
    w.engine->ShowWatchedBattle(Kettle, "Kettle");
    EXPECT_EQ(presentationFrames(), 3);
    EXPECT_EQ(shownRegion, Kettle);
    EXPECT_EQ(HostBattle().HostBattleRegion, -1);
    EXPECT_EQ(HostBattle().BattleMapX, RegionDefs().Get(Kettle)->X);
    EXPECT_EQ(w.host.HoldCount, 0);
    ViewService().RenderFrame = nullptr;
    EXPECT_FALSE(w.engine->IsWatchedByPlayer(Kettle));
}

// The classic sounds: the new round's artillery at range (a d30 below the
// element count, once the fight began), and an ambient noise once its
// counter passes a d100, the counter drawn back below zero.
TEST(BattlePresentationClassic, TheNewRoundAndTheAmbientCounters) {
    Presentation w;
    TGroup* a = w.army(Keshan, Kettle, HordeRiders, 1, 0);
    TGroup* b = w.army(Tamrik, Kettle, ClanBand, 1, 1);
    w.engine->SubUnitCount = 10;
    w.engine->FightOccurred = true;
    w.engine->AmbientCounters = {-50, -100, 100};
    // Unit, element, d30, d25 (round(10 ^ 0.8) + 1 = 7: the first
    // artillery), the three ambient d100s, the third counter's reset, d6.
    w.draws = {1, 1, 5, 1, 100, 100, 50, 10, 2};
    w.act(a, b, 0, 2);
    EXPECT_EQ(w.sounds, (std::vector<std::string>{"$sndArtillery1", "$sndRifle2"}));
    EXPECT_EQ(w.engine->NewRoundMark, 0);
    EXPECT_EQ(w.engine->AmbientCounters, (std::array<int32_t, 3>{-49, -99, -94}));
}
