// The groups' agendas in a whole saved game: the demo game with agendas
// written into its group blocks reads and saves back to the same bytes for
// the factions the computer plays, and drops them for the player's.
#include "GameWorld.h"
#include "forces/UAIAgenda.h"

namespace {

using gametest::GameWorld;

// The line index of each group block's agendas in a game text.
std::vector<int> agendaLines(const plat::TStringList& text) {
    std::vector<int> out;
    for (int i = 0; i < text.Count(); ++i)
        if (plat::trim(text[i]) == "{Group}") out.push_back(i + 1 + GroupSavedIntCount + 5);
    return out;
}

// The saved text of two agendas of a group.
std::string agendasFor(int32_t groupUID, int n) {
    TAIAgenda a(groupUID);
    a.Goal = n % 37;
    a.BaseValue = 100 + n;
    a.TargetRegion = n % 7;
    a.Weight = 90;
    a.Lock = n % 2 ? 1000 : 50;
    a.StartTurn = 1;
    a.EndTurn = 2 + n % 3;
    a.SpecOrder1 = 7;
    TAIAgenda b(groupUID);
    b.Goal = agGarrison;
    b.Posture = 1;
    return a.ToText() + "&" + b.ToText() + "&";
}

}  // namespace

TEST_F(GameWorld, TheDemoGameKeepsTheComputerFactionsAgendasByteForByte) {
    ASSERT_TRUE(load(demoSave()));
    const std::string plain = save();
    plat::TStringList text;
    text.SetText(plain);
    const std::vector<int> lines = agendaLines(text);
    ASSERT_GT(lines.size(), 4u);

    // Every group gets agendas in the text; those of a faction a person
    // plays are not saved again.
    int kept = 0, dropped = 0;
    std::string expected;
    {
        plat::TStringList withAgendas = text, afterSave = text;
        for (size_t k = 0; k < lines.size(); ++k) {
            const int line = lines[k];
            const int32_t uid = std::stoi(plat::trim(text[line - 5 - GroupSavedIntCount]));
            const int32_t factionUID =
                std::stoi(plat::trim(text[line - 5 - GroupSavedIntCount + 5]));
            ASSERT_EQ(plat::trim(text[line]), "NULL");
            const std::string indent = text[line].substr(0, text[line].find('N'));
            withAgendas[line] = indent + agendasFor(uid, static_cast<int>(k));
            const TFaction* f = game->Factions->GetFactionByUID(factionUID, false);
            ASSERT_NE(f, nullptr);
            if (f->GetAILevel() != 0) {
                afterSave[line] = withAgendas[line];
                ++kept;
            } else {
                ++dropped;
            }
        }
        ASSERT_TRUE(load(withAgendas));
        expected = afterSave.Text();
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
    const std::string first = save();
    EXPECT_TRUE(first == expected) << orbtest::FirstDifference(expected, first);

    plat::TStringList again;
    again.SetText(first);
    ASSERT_TRUE(load(again));
    const std::string second = save();
    EXPECT_TRUE(second == first) << orbtest::FirstDifference(first, second);
    EXPECT_TRUE(problems().empty()) << problems().front();
}
