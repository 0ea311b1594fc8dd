// The state a read leaves, beyond the bytes it saves: the values worked out
// while the factions are read and when the read ends (power values, the
// free GHQs and the command chain, the stacks' cached percentages, moves
// and command values, the elements' cohesion at the turn's start, every
// region's assembled entries and owner, the factions' region records and
// their siege marks). A change of the order in which loading works these
// out must leave every one as it was: the reference was written by the
// loader before it was reordered (ORB_UPDATE_FIXTURES=1 writes it again
// after a deliberate change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "support/TestSupport.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace gameloadstate {

int32_t uidOf(const TFaction* f) {
    return f ? f->GetUID() : -1;
}
int32_t uidOf(const TGroup* g) {
    return g ? g->UID : -1;
}

// FNV-1a of the saved text: the bytes are checked elsewhere line by line;
// here only that they did not change.
uint64_t hashOf(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string dumpState(TGameSim& game) {
    std::ostringstream out;
    std::string saved;
    game.SerializeText(saved, nullptr);
    out << "saved " << saved.size() << " " << std::hex << hashOf(saved) << std::dec << "\n";
    for (int32_t i = 0; i < game.Factions->Count(); ++i) {
        TFaction& f = *game.Factions->Get(i);
        out << "faction " << f.GetUID() << " power";
        for (int32_t v : f.PowerValues) out << " " << v;
        out << " freeGHQs";
        for (int32_t k = 0; k < f.AvailableGHQs.Count(); ++k)
            out << " " << f.AvailableGHQs.Items(k);
        out << " enemy " << uidOf(f.StrongestEnemy) << " records " << f.Regions.Count() << "\n";
        for (int32_t k = 0; k < f.Regions.Count(); ++k) {
            const TRegion* r = f.Regions.Get(k);
            if (r->Occupied) out << " occupied " << r->UID << "\n";
        }
        for (int32_t g = 0; g < f.GroupCount(); ++g) {
            TGroup& s = *f.GetGroup(g);
            out << " group " << s.UID << " kind " << s.GetKind() << " ghq " << s.IsGHQStack()
                << " parent " << uidOf(s.GetParentGHQ()) << " children";
            for (const TGroup* c : s.GetChildHQs()) out << " " << uidOf(c);
            TSubUnit* leader = s.GetLeader();
            out << " leader " << (leader ? leader->UID : -1) << " caches " << s.HitsPercentShown()
                << " " << s.CohesionPercentShown() << " " << s.SupplyPercentShown() << " "
                << s.CmdPenaltyShown() << " " << s.MoveTypeCache << " cmd " << s.GetCmdCapacity()
                << " " << s.GetCmdUsed() << " range " << s.GetMaxRange() << " end " << s.EndSubSpace
                << " path " << s.Path.ToText() << " posture " << s.Posture << " roe " << s.ROE
                << "\n";
            for (int32_t u = 0; u < s.Count(); ++u) {
                const TUnit& unit = *s.Get(u);
                out << "  unit " << unit.UID;
                for (int32_t e = 0; e < unit.Count(); ++e) {
                    const TSubUnit& el = *unit.Get(e);
                    out << " " << el.UID << ":" << el.CohesionAtStart << "/"
                        << el.MaxCohesionAtStart;
                }
                out << "\n";
            }
        }
    }
    for (int32_t r = 0; r < game.RegionCmns->Count(); ++r) {
        const TRegionCmn& c = *game.RegionCmns->Get(r);
        out << "region " << r << " owner " << uidOf(c.Owner) << " structures "
            << c.Structures.size() << " groups";
        for (int32_t g = 0; g < c.Groups.Count(); ++g) out << " " << uidOf(c.Groups.Get(g));
        out << " control";
        for (const auto& e : c.ControlList)
            out << " " << uidOf(e->Faction) << ":" << e->Control << ":" << e->Loyalty << ":"
                << e->HasDecision;
        out << "\n";
    }
    return out.str();
}

void checkAgainst(const std::string& name, const std::string& dump) {
    const std::string path = orbtest::fixture("gametext/LoadState" + name + ".txt");
    if (std::getenv("ORB_UPDATE_FIXTURES")) {
        plat::writeFile(path, dump);
        return;
    }
    std::string expected;
    ASSERT_TRUE(plat::readFile(path, expected)) << path;
    EXPECT_TRUE(expected == dump) << name << ": " << orbtest::FirstDifference(expected, dump);
}

struct World {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    World() {
        tmp.HoldModules();
        plat::SetCommandLine({"orb"});
    }
    ~World() {
        plat::resetFolderOverrides();
        plat::SetCommandLine({});
    }
};

TEST(GameLoadState, TheDemoGameReadsToTheStateOfTheReference) {
    // The hosted demo game, for its player, and its host file: every
    // faction's records then, and a turn after the first.
    for (const char* file : {"Demo~KSH.trn", "Demo.hst"}) {
        SCOPED_TRACE(file);
        World w;
        ASSERT_TRUE(scengen::LoadModule());
        std::string text;
        ASSERT_TRUE(plat::readFile(w.tmp / (std::string("Zyv/Saves/Demo/") + file), text));
        ASSERT_TRUE(GameSim()->UnSerializeText(text, file));
        checkAgainst(std::string("Demo") + (file[4] == '~' ? "Turn" : "Host"),
                     dumpState(*GameSim()));
    }
}

TEST(GameLoadState, AGeneratedGameReadsToTheStateOfTheReference) {
    // The small preset: six factions, GHQ and HQ stacks, fleets, a
    // skirmish, stacks on the move; read back from its own text.
    World w;
    const scengen::TLargePreset preset = scengen::SmallPreset();
    ASSERT_TRUE(scengen::LoadModule(&preset));
    plat::TStringList generated;
    ASSERT_TRUE(scengen::GenerateScenario(scengen::LargeScenario(preset), generated));
    const std::string text = generated.Text();
    ASSERT_TRUE(GameSim()->UnSerializeText(text, "small"));
    checkAgainst("Small", dumpState(*GameSim()));
}

// The generated game's switch that gives the player every stack (the frame
// benchmark's longest forces list): everything but the groups' owner must
// be the plain game's, or the rows measured on the two games stop being
// comparable.
TEST(ScenGenPlayerStacks, ThePlayerHoldsEveryGroupOfThePlainGameAndNothingElseChanges) {
    World w;
    scengen::TLargePreset preset = scengen::SmallPreset();
    ASSERT_TRUE(scengen::LoadModule(&preset));
    const scengen::TScenarioDesc plain = scengen::LargeScenario(preset);
    preset.PlayerHoldsEveryStack = true;
    const scengen::TScenarioDesc owned = scengen::LargeScenario(preset);

    const std::string player = plain.Factions[0].Tag;
    ASSERT_EQ(owned.Groups.size(), plain.Groups.size());
    int32_t foreign = 0;
    for (size_t i = 0; i < plain.Groups.size(); ++i) {
        SCOPED_TRACE(i);
        foreign += plain.Groups[i].Tag != player;
        EXPECT_EQ(owned.Groups[i].Tag, player);
        EXPECT_EQ(owned.Groups[i].Region, plain.Groups[i].Region);
        EXPECT_EQ(owned.Groups[i].Units, plain.Groups[i].Units);
        EXPECT_EQ(owned.Groups[i].Destination, plain.Groups[i].Destination);
    }
    // Most of the plain game's groups are other factions': the switch
    // re-owns them rather than drawing a game of its own.
    EXPECT_GT(foreign, static_cast<int32_t>(plain.Groups.size()) / 2);
    ASSERT_EQ(owned.Factions.size(), plain.Factions.size());
    for (size_t f = 0; f < plain.Factions.size(); ++f)
        EXPECT_EQ(owned.Factions[f].Regions, plain.Factions[f].Regions);
    ASSERT_EQ(owned.Structures.size(), plain.Structures.size());
    ASSERT_EQ(owned.Relations.size(), plain.Relations.size());
    for (size_t r = 0; r < plain.Relations.size(); ++r)
        EXPECT_EQ(owned.Relations[r].Value, plain.Relations[r].Value);

    // Built, the game gives the player's faction every stack.
    plat::TStringList text;
    ASSERT_TRUE(scengen::GenerateScenario(owned, text));
    const TGameSim& sim = *GameSim();
    int32_t stacks = 0;
    for (int32_t f = 0; f < sim.Factions->Count(); ++f) {
        const TFaction& faction = *sim.Factions->Get(f);
        if (faction.GetTag() != player)
            EXPECT_EQ(faction.GroupCount(), 0) << faction.GetTag();
        else
            stacks = faction.GroupCount();
    }
    EXPECT_GE(stacks, static_cast<int32_t>(plain.Groups.size()));
}

}  // namespace gameloadstate
