// The game-file cache: a file is read once per version (size and
// modification time), and a changed file is read again.
#include <filesystem>
#include <functional>

#include "GameWorld.h"
#include "foundation/UOrbZip.h"
#include "game/UGameFileCache.h"
#include "game/UGameSim.h"
#include "platform/Text.h"

namespace gametest {
namespace {

// Moves the file's modification time on without changing a byte.
void touchLater(const std::string& path) {
    const auto t = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, t + std::chrono::seconds(10));
}

std::string lines(int count, int turnOnLine17 = 0) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i == 16 ? std::to_string(turnOnLine17) : "0") + "\r\n";
    return text;
}

TEST_F(GameWorld, GameFileFactsAreReadOncePerVersionOfTheFile) {
    TGameFileCache& cache = GameFileCache();
    const std::string save = tmp / "G~KSH.trn";
    plat::copyFile(tmp / "Zyv/Saves/Demo.hst", save, true);

    const int64_t opens = plat::fileCallCounts().Opens;
    const TGameFileFacts first = cache.Facts(save);
    EXPECT_TRUE(first.Valid);
    EXPECT_FALSE(first.AI);
    ASSERT_TRUE(first.HasHeader);
    EXPECT_EQ(first.Infos.Side1, "KSH");
    EXPECT_EQ(first.Infos.FileName, save);
    EXPECT_EQ(cache.Reads(), 1);
    const int64_t opensAfterRead = plat::fileCallCounts().Opens;
    EXPECT_GT(opensAfterRead, opens);

    // Asked again, and through the game object's probes: nothing is read.
    const uint64_t generation = cache.Generation();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(cache.Facts(save).Valid);
        EXPECT_TRUE(game->IsValidGameFile(save));
        EXPECT_FALSE(game->IsAiFile(save));
    }
    EXPECT_EQ(cache.Reads(), 1);
    EXPECT_EQ(plat::fileCallCounts().Opens, opensAfterRead);
    EXPECT_EQ(cache.Generation(), generation);

    // The same bytes touched: read again. Then cut to 100 lines: the file
    // is no game any more, and the probes follow.
    touchLater(save);
    EXPECT_TRUE(cache.Facts(save).Valid);
    EXPECT_EQ(cache.Reads(), 2);
    EXPECT_NE(cache.Generation(), generation);
    ASSERT_TRUE(plat::writeFile(save, lines(100)));
    EXPECT_FALSE(game->IsValidGameFile(save));
    EXPECT_EQ(cache.Reads(), 3);
    // Removed: missing facts, without a read.
    ASSERT_TRUE(plat::deleteFile(save));
    EXPECT_FALSE(cache.Facts(save).Exists);
    EXPECT_FALSE(game->IsValidGameFile(save));
    EXPECT_TRUE(game->IsAiFile(save));
    EXPECT_EQ(cache.Reads(), 3);
}

TEST_F(GameWorld, OrderFilesMarkTheirTurnAndAreNeverDeleted) {
    TGameFileCache& cache = GameFileCache();
    const std::string save = tmp / "G~KSH.trn";
    plat::copyFile(tmp / "Zyv/Saves/Demo.hst", save, true);
    const int32_t turn = cache.Facts(save).Infos.CurrentTurn;
    const std::string ord = TGameFileCache::OrderFileOf(save);
    EXPECT_EQ(ord, tmp / "G~KSH.ord");

    EXPECT_FALSE(cache.OrdersWritten(save));  // none yet
    ASSERT_TRUE(plat::writeFile(ord, lines(17, turn)));
    EXPECT_TRUE(cache.OrdersWritten(save));
    ASSERT_TRUE(plat::writeFile(ord, lines(17, turn - 1)));
    EXPECT_FALSE(cache.OrdersWritten(save));

    // Sixteen lines: unmarked, kept, logged once however often it is asked.
    ASSERT_TRUE(plat::writeFile(ord, lines(16, turn)));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cache.OrdersWritten(save));
    EXPECT_TRUE(plat::fileExists(ord));
    int logged = 0;
    for (const std::string& l : log.lines())
        logged += l.find("Order file unreadable or too short, kept:") != std::string::npos;
    EXPECT_EQ(logged, 1);

    // Zipped: read through a private temporary file, nothing left beside
    // the game. A damaged archive is kept as it is.
    const std::string plain = tmp / "plain.txt";
    ASSERT_TRUE(plat::writeFile(plain, lines(20, turn)));
    ASSERT_TRUE(plat::deleteFile(ord));
    ASSERT_TRUE(AddToZip(plain, ord, ArchivePassword, false));
    EXPECT_TRUE(cache.OrdersWritten(save));
    std::string zipped;
    ASSERT_TRUE(plat::readFile(ord, zipped));
    ASSERT_TRUE(plat::writeFile(ord, zipped.substr(0, zipped.size() / 2)));
    EXPECT_FALSE(cache.OrdersWritten(save));
    EXPECT_TRUE(plat::fileExists(ord));
    EXPECT_FALSE(plat::fileExists(tmp / "G~KSH.tmp"));
    EXPECT_FALSE(plat::fileExists(tmp / "G~KSH.ord.tmp"));
}

// What the listings judge a game text by comes from its header and its
// faction blocks' first lines, wherever the blocks stand: the player's
// block (UID on line 1) is first in the demo's game, its AI level on the
// block's line 6; the second faction's level is 3.
TEST_F(GameWorld, TheListingsPeekFindsTheFactionBlocksWhereverTheyStand) {
    plat::TStringList demo;
    ASSERT_TRUE(demo.LoadFromFile(tmp / "Zyv/Saves/Demo.hst"));
    ASSERT_EQ(plat::trim(demo[51]), "{Faction}");
    ASSERT_EQ(plat::trim(demo[52]), "1000001");
    size_t second = 53;
    while (second < demo.Lines().size() && plat::trim(demo[second]) != "{Faction}") ++second;
    ASSERT_LT(second, demo.Lines().size());
    auto edited = [&](const std::function<void(std::vector<std::string>&)>& edit,
                      const char* end = "\r\n") {
        std::vector<std::string> lines = demo.Lines();
        edit(lines);
        std::string text;
        for (const std::string& l : lines) text += l + end;
        return text;
    };
    auto insert = [](std::vector<std::string>& lines, size_t at, std::vector<std::string> more) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), more.begin(), more.end());
    };
    const struct {
        const char* name;
        std::string text;
        bool ai;
    } cases[] = {
        {"as written", edited([](auto&) {}), false},
        {"LF only", edited([](auto&) {}, "\n"), false},
        {"30,000 lines before the factions",
         edited([&](auto& l) { insert(l, 51, std::vector<std::string>(30000, "0")); }), false},
        {"the player's AI level set", edited([](auto& l) { l[57] = "  2"; }), true},
        {"line 1 naming the second faction", edited([](auto& l) { l[1] = "1000002"; }), true},
        {"no block of the UID", edited([](auto& l) { l[1] = "1000099"; }), true},
        // A faction line inside another block starts no block.
        {"the UID only inside another block", edited([&](auto& l) {
             l[52] = "  1000098";
             insert(l, second + 1, {"  {Faction}", "  1000001", "  0", "  0", "  0", "  0", "  0"});
         }),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGameSim::TGameTextPeek peek;
        TGameSim::PeekGameText(c.text, peek);
        EXPECT_TRUE(peek.Valid);
        EXPECT_EQ(peek.AI, c.ai);
        ASSERT_EQ(peek.Head.Count(), 51);
        EXPECT_EQ(peek.Head[50], demo[50]);
    }

    // The long file through the cache: the listing's facts of the game as
    // written, in one read.
    TGameFileCache& cache = GameFileCache();
    const std::string save = tmp / "G~KSH.trn";
    const std::string far = tmp / "Far~KSH.trn";
    plat::copyFile(tmp / "Zyv/Saves/Demo.hst", save, true);
    ASSERT_TRUE(plat::writeFile(far, cases[2].text));
    const TGameFileFacts near = cache.Facts(save);
    const int64_t reads = cache.Reads();
    const TGameFileFacts& facts = cache.Facts(far);
    EXPECT_EQ(cache.Reads(), reads + 1);
    EXPECT_TRUE(facts.Valid);
    EXPECT_FALSE(facts.AI);
    ASSERT_TRUE(facts.HasHeader);
    EXPECT_EQ(facts.Infos.DisplayName, near.Infos.DisplayName);
    EXPECT_EQ(facts.Infos.Side1, near.Infos.Side1);
    EXPECT_EQ(facts.Infos.CurrentTurn, near.Infos.CurrentTurn);
    EXPECT_EQ(facts.Infos.TurnsLeft, near.Infos.TurnsLeft);
}

}  // namespace
}  // namespace gametest
