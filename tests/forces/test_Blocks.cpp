// The "{Group}", "{Unit}" and "{SubUnit}" blocks: every fixture reads back
// what it wrote, byte for byte; older shorter blocks, texts with braces and
// line breaks, paths and models that name nothing, malformed blocks that
// leave the group as it was, and the merge of a group's orders.
#include "ForcesWorld.h"
#include "forces/UForcesText.h"

using namespace forcestest;

namespace {

std::string fixturePath(const std::string& name) {
    return orbtest::fixture("forces/" + name);
}

TStringList loadLines(const std::string& name) {
    TStringList lines;
    EXPECT_TRUE(lines.LoadFromFile(fixturePath(name))) << name;
    return lines;
}

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const std::string& a, const std::string& b) {
    TStringList la, lb;
    la.SetText(a);
    lb.SetText(b);
    for (int i = 0; i < std::max(la.Count(), lb.Count()); ++i)
        if (la.Get(i) != lb.Get(i))
            return "line " + std::to_string(i) + ": [" + la.Get(i) + "] vs [" + lb.Get(i) + "]";
    return "none";
}

class Blocks : public ForcesWorld {
protected:
    // Reads the lines into a new group of the faction; nullptr when refused.
    TGroup* read(TStringList lines) {
        std::unique_ptr<TGroup> g = TGroup::CreateFromText(&lines);
        if (!g) return nullptr;
        TFaction* f = faction(g->FactionUID);
        return f ? f->AdoptGroup(std::move(g)) : nullptr;
    }
    static std::string save(TGroup& g) {
        TStringList out;
        EXPECT_TRUE(g.Serialize(&out));
        return out.Text();
    }
};

}  // namespace

TEST_F(Blocks, EveryFixtureReadsBackWhatItWrote) {
    struct Case {
        const char* file;
        bool canonical;  // already in the written form
    };
    const Case cases[] = {
        {"group_two_units.grp", true},   {"group_older_short.grp", false},
        {"group_braces.grp", false},     {"group_bad_refs.grp", false},
        {"group_empty_unit.grp", false},
    };
    for (const Case& c : cases) {
        TStringList lines = loadLines(c.file);
        const std::string original = lines.Text();
        TGroup* first = read(lines);
        ASSERT_NE(first, nullptr) << c.file;
        const std::string once = save(*first);
        if (c.canonical) {
            EXPECT_EQ(once, original) << c.file << " " << firstDifference(once, original);
        }
        TStringList again;
        again.SetText(once);
        TGroup* second = read(again);
        ASSERT_NE(second, nullptr) << c.file;
        const std::string twice = save(*second);
        EXPECT_EQ(twice, once) << c.file << " " << firstDifference(twice, once);
    }
}

TEST_F(Blocks, OlderShorterBlocksKeepTheValuesTheyDoNotCarry) {
    TGroup* g = read(loadLines("group_older_short.grp"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->UID, 2000011);
    // Written before the main map carried its screen's UID: 0 is the main
    // map.
    EXPECT_EQ(g->StartGameSpace, MainMapScreenUID);
    EXPECT_EQ(g->EndGameSpace, MainMapScreenUID);
    EXPECT_EQ(g->ToHitCoeff, 100);  // integer 31 is not in the block
    EXPECT_EQ(g->RetreatCoeff, 100);
    EXPECT_EQ(g->Name, "Tamrik Clans");
    ASSERT_EQ(g->Path.Count(), 1);
    EXPECT_EQ(g->Path.Items(0), 4);
    EXPECT_EQ(g->CustomName, "");
    ASSERT_EQ(g->Count(), 1);
    TUnit* u = g->Get(0);
    EXPECT_EQ(u->Supplied, 1);     // the tenth integer, read
    EXPECT_EQ(u->MoveTarget, -1);  // the eleventh, not in the block
    EXPECT_EQ(u->InternalName, "Clan Band");
    EXPECT_EQ(u->CombiList, "");
    ASSERT_EQ(u->Count(), 2);
    TSubUnit* e = u->Get(0);
    EXPECT_EQ(e->Hits, 9);
    EXPECT_EQ(e->DeathChanceOffset, 0);  // line 20, read
    EXPECT_EQ(e->Promotions, 0);         // not in the block
    EXPECT_EQ(e->Name, "Ridge Warriors");
    // The element without a name line takes its model's name when asked.
    TSubUnit* unnamed = u->Get(1);
    EXPECT_EQ(unnamed->Name, "");
    EXPECT_EQ(unnamed->GetName(), Models().Get(13)->Name);
    EXPECT_EQ(e->FactionUID, Tamrik);
    EXPECT_EQ(e->GetUnit(), u);
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
}

TEST_F(Blocks, BracesInTextsStayReadable) {
    TGroup* g = read(loadLines("group_braces.grp"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->CustomName, "{North} Reef {Watch}");
    EXPECT_EQ(g->GetName(), "{North} Reef {Watch}");
    ASSERT_EQ(g->Count(), 1);
    EXPECT_EQ(g->Get(0)->Name, "Reef Garrison");
    EXPECT_EQ(g->Get(0)->ShortName, "");  // the texts end at the element block
    ASSERT_EQ(g->Get(0)->Count(), 1);
    EXPECT_EQ(g->Get(0)->Get(0)->Name, "{Coral} Guard");
}

TEST_F(Blocks, ACustomNameWithALineBreakStaysOneLine) {
    TGroup* g = read(loadLines("group_two_units.grp"));
    ASSERT_NE(g, nullptr);
    TStringList before;
    g->Serialize(&before);
    g->SetCustomName("Storm\r\nCoast\nArmy");
    g->Get(0)->SetName("Blue\rMarines");
    g->Get(0)->Get(0)->SetName("First\nof the Line");
    TStringList after;
    g->Serialize(&after);
    EXPECT_EQ(after.Count(), before.Count());
    TGroup* back = read(after);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->CustomName, "Storm  Coast Army");
    EXPECT_EQ(back->Get(0)->Name, "Blue Marines");
    EXPECT_EQ(back->Get(0)->Get(0)->Name, "First of the Line");
    EXPECT_EQ(back->Get(1)->Get(0)->Name, "Admiral Sorrel");
    // A name that would read as a block tag keeps its words.
    g->SetCustomName("{Unit} of the Reef");
    g->Get(0)->SetName("{/Unit}");
    TStringList tagged;
    g->Serialize(&tagged);
    TGroup* odd = read(tagged);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->CustomName, "(Unit} of the Reef");
    ASSERT_EQ(odd->Count(), 2);
    EXPECT_EQ(odd->Get(0)->Name, "(/Unit}");
    EXPECT_EQ(odd->Get(0)->Count(), 3);
}

TEST_F(Blocks, PathsAndModelsThatNameNothingAreMended) {
    TGroup* g = read(loadLines("group_bad_refs.grp"));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Path.Count(), 2);
    EXPECT_EQ(g->Path.Items(0), 2);
    EXPECT_EQ(g->Path.Items(1), 3);
    EXPECT_EQ(g->PathText, "2|3|");
    int dropped = 0;
    for (const std::string& line : log.problems()) {
        EXPECT_NE(line.find("[Error    ]"), std::string::npos) << line;
        if (line.find("entry is not a region, dropped:") != std::string::npos) ++dropped;
    }
    EXPECT_EQ(dropped, 3);  // 99, x, -1
    TUnit* u = g->Get(0);
    ASSERT_EQ(u->Count(), 4);
    EXPECT_EQ(u->Get(1)->ModelUID, 0);  // after a leader: model 0
    EXPECT_EQ(u->Get(3)->ModelUID, 5);  // after troops: the previous element's model
    EXPECT_TRUE(log.contains("has an unknown model of"));
}

TEST_F(Blocks, AnEmptyUnitIsDroppedOnReading) {
    TGroup* g = read(loadLines("group_empty_unit.grp"));
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Count(), 1);
    EXPECT_EQ(g->Get(0)->Name, "Full Band");
}

TEST_F(Blocks, AMalformedBlockLeavesTheGroupAsItWas) {
    const std::string good = loadLines("group_two_units.grp").Text();
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"one line", "{Group}\r\n", "Too few entries"},
        {"wrong start", "{Grop}\r\n" + good.substr(good.find('\n') + 1), "Wrong start tag, found:"},
        {"truncated", good.substr(0, good.size() / 2), "Wrong end tag, found:"},
        {"unit block", "{Unit}\r\n1\r\n{/Unit}\r\n", "Wrong start tag, found:"},
    };
    TGroup* g = read(loadLines("group_two_units.grp"));
    ASSERT_NE(g, nullptr);
    const std::string before = save(*g);
    for (const Case& c : cases) {
        log.clear();
        TStringList lines;
        lines.SetText(c.text);
        EXPECT_FALSE(g->UnSerialize(&lines)) << c.what;
        EXPECT_TRUE(log.contains(c.message)) << c.what;
        EXPECT_EQ(save(*g), before) << c.what;
        for (const std::string& line : log.problems())
            EXPECT_EQ(line.find("[Critical ]"), std::string::npos) << line;
    }
    // A broken element block costs an element, not the group.
    std::string broken = good;
    const size_t at = broken.find("2nd Marines");
    broken.replace(broken.find("{/SubUnit}", at), 10, "{/Sub}");
    TStringList lines;
    lines.SetText(broken);
    TGroup* partial = read(lines);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->GetSubUnitCount(), 3);
}

// Inside a group a unit's block ends at its first end tag, and an
// element's at its first before the unit's: damage there costs what the
// tags enclose, and a unit refused for its end tag says nothing of the
// elements it held.
TEST_F(Blocks, DamageInsideAGroupCostsWhatItsTagsEnclose) {
    const std::string good = loadLines("group_two_units.grp").Text();
    // The text with the first line equal to `from` (after blanks) from
    // character `after` on replaced by `to` ("" drops the line).
    auto edited = [&](const std::string& from, const std::string& to, size_t after = 0) {
        std::string text = good;
        const size_t at = text.find(from + "\r\n", after);
        EXPECT_NE(at, std::string::npos) << from;
        const size_t lineStart = text.rfind('\n', at) + 1;
        text.replace(lineStart, at - lineStart + from.size() + 2, to.empty() ? "" : to + "\r\n");
        return text;
    };
    const size_t secondUnit = good.find("{Unit}", good.find("{/Unit}"));
    struct Case {
        const char* what;
        std::string text;
        int32_t units, elements;
        const char* logged;     // nullptr: nothing
        const char* notLogged;  // nullptr: no check
    };
    const Case cases[] = {
        {"unit end tag in capitals", edited("{/Unit}", "  {/UNIT}"), 1, 1,
         "Wrong end tag, found:", nullptr},
        {"unit start tag in capitals", edited("{Unit}", "  {UNIT}"), 1, 1,
         "Wrong start tag, found:", nullptr},
        {"unit end tag lost: the next unit's elements join it", edited("{/Unit}", ""), 1, 4,
         nullptr, nullptr},
        {"last unit's end tag lost", edited("{/Unit}", "", secondUnit), 1, 3, nullptr, nullptr},
        {"element start tag in capitals", edited("{SubUnit}", "    {SUBUNIT}"), 2, 3,
         "Wrong start tag, found:", nullptr},
        {"element end tag lost before the unit's end",
         edited("{/SubUnit}", "", good.find("{SubUnit}", good.find("2nd Marines"))), 2, 3, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        log.clear();
        TStringList lines;
        lines.SetText(c.text);
        TGroup* g = read(lines);
        ASSERT_NE(g, nullptr) << c.what;
        EXPECT_EQ(g->Count(), c.units) << c.what;
        EXPECT_EQ(g->GetSubUnitCount(), c.elements) << c.what;
        if (c.logged)
            EXPECT_TRUE(log.contains(c.logged)) << c.what;
        else
            EXPECT_EQ(log.problems(), std::vector<std::string>{}) << c.what;
    }
    // A unit refused for its end tag: the unknown model of its element is
    // never read, so never reported.
    std::string refused = edited("{/Unit}", "  {/Unit} and more");
    const size_t model = refused.find("{SubUnit}") + std::string("{SubUnit}\r\n").size();
    const size_t modelLine = refused.find("\r\n", model) + 2;
    refused.replace(modelLine, refused.find("\r\n", modelLine) - modelLine, "    999");
    log.clear();
    TStringList lines;
    lines.SetText(refused);
    TGroup* g = read(lines);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Count(), 1);
    EXPECT_TRUE(log.contains("Wrong end tag, found:"));
    EXPECT_FALSE(log.contains("has an unknown model"));
}

// The integer lines of the three blocks: digits with one leading "-" read
// as a 32-bit number; digits and "-" that make none read 0; anything else
// is no integer line (a shorter block has reached its texts).
TEST(BlockIntegerLines, ReadInOnePassAsTheTolerantReaderDoes) {
    struct Case {
        std::string_view line;
        bool isInt;
        int32_t value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"007", true, 7},
        {"-45", true, -45},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", true, 0},
        {"-2147483649", true, 0},
        {"4294967296", true, 0},
        {"99999999999999999999999", true, 0},
        {"-", true, 0},
        {"--5", true, 0},
        {"5-", true, 0},
        {"1-2", true, 0},
        {"", false, 0},
        {"+5", false, 0},
        {"1 2", false, 0},
        {"12a", false, 0},
        {"x1F", false, 0},
        {"NULL", false, 0},
        {"{/SubUnit}", false, 0},
    };
    for (const Case& c : cases) {
        int32_t v = 77;
        EXPECT_EQ(forcestext::readIntLine(c.line, v), c.isInt) << c.line;
        EXPECT_EQ(v, c.isInt ? c.value : 77) << c.line;
    }
    // The same lines read where they stand in a text, indented: a line that
    // is none stays the cursor's line.
    for (const Case& c : cases) {
        const std::string text = "    " + std::string(c.line) + "\r\nnext";
        forcestext::TLineCursor lines{std::string_view(text)};
        int32_t v = 77;
        EXPECT_EQ(lines.ReadInt(v), c.isInt) << c.line;
        EXPECT_EQ(v, c.isInt ? c.value : 77) << c.line;
        EXPECT_EQ(lines.Trimmed(), c.isInt ? std::string_view("next") : c.line) << c.line;
    }
}

// The game text's reader walks a group's bytes where they lie: it must
// read every block, sound or damaged, with any of the three line ends, as
// the reader over split lines does, and say the same.
TEST_F(Blocks, AGroupReadOverItsBytesReadsAsOverItsLines) {
    std::vector<std::string> texts;
    for (const char* file : {"group_two_units.grp", "group_older_short.grp", "group_braces.grp",
                             "group_bad_refs.grp", "group_empty_unit.grp"})
        texts.push_back(loadLines(file).Text());
    const std::string good = texts.front();
    auto replaced = [&](const std::string& from, const std::string& to, size_t after = 0) {
        std::string text = good;
        const size_t at = text.find(from, after);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    texts.push_back(replaced("{/Unit}\r\n", ""));
    texts.push_back(replaced("{/SubUnit}", "{/SUBUNIT} x"));
    texts.push_back(replaced("{Unit}", "{unit}"));
    texts.push_back(replaced("{/Group}", "{/Grp}"));
    texts.push_back(good.substr(0, good.size() / 3));
    texts.push_back(good + "\r\n");
    texts.push_back("{Group}");
    texts.push_back("");
    // An element's integer lines with blanks around them, a sign, a tab,
    // or a letter.
    texts.push_back(replaced("\r\n    9\r\n", "\r\n  \t -9 \t\r\n"));
    texts.push_back(replaced("\r\n    9\r\n", "\r\n    9x\r\n"));
    texts.push_back(replaced("\r\n    9\r\n", "\r\n    -\r\n"));
    for (size_t t = 0; t < texts.size(); ++t)
        for (const std::string end : {"\r\n", "\n", "\r"}) {
            std::string text = texts[t];
            for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += end.size())
                text.replace(at, 2, end);
            const std::vector<std::string_view> lines = plat::splitLineViews(text);
            log.clear();
            std::unique_ptr<TGroup> overLines = TGroup::CreateFromLines(lines);
            const std::vector<std::string> linesSaid = log.problems();
            log.clear();
            std::unique_ptr<TGroup> overBytes = TGroup::CreateFromBytes(text);
            const std::string what = "text " + std::to_string(t) +
                                     (end == "\r\n" ? " CR LF"
                                      : end == "\n" ? " LF"
                                                    : " CR");
            EXPECT_EQ(log.problems(), linesSaid) << what;
            ASSERT_EQ(overBytes == nullptr, overLines == nullptr) << what;
            if (overLines) {
                EXPECT_EQ(save(*overBytes), save(*overLines)) << what;
            }
        }
}

TEST_F(Blocks, SortingKeepsElementsOfUnknownFamiliesAfterTheOthers) {
    auto odd = std::make_unique<TModel>();
    odd->UID = Models().Count();
    odd->Name = "Odd Beasts";
    odd->Family = 150;
    odd->Hits = 5;
    const int32_t oddModel = odd->UID;
    Models().Add(std::move(odd));
    TUnit unit(7, "Menagerie");
    const int32_t order[][2] = {{10, 9}, {11, oddModel}, {12, 12},
                                {13, 9}, {14, 3},        {15, oddModel}};
    for (const auto& [uid, model] : order) unit.Add(std::make_unique<TSubUnit>(uid, model));
    unit.SortSubUnits();
    ASSERT_EQ(unit.Count(), 6);
    // Leader (family 0), marines (22, highest UID first), train (72), then the
    // unknown family.
    const int32_t expected[] = {12, 13, 10, 14, 15, 11};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(unit.Get(i)->UID, expected[i]) << i;
    EXPECT_TRUE(log.contains("have an erroneous family type"));
    // Reading with every check on leaves the shared model as it was.
    Settings().FullDebug = true;
    TGroup* g = group(Keshan, 1);
    TUnit* raw = g->AddUnit(std::make_unique<TUnit>(8, "Keepers"));
    raw->Add(std::make_unique<TSubUnit>(20, oddModel));
    TStringList lines;
    g->Serialize(&lines);
    ASSERT_NE(read(lines), nullptr);
    EXPECT_TRUE(log.contains("the subunit has an unknown family of"));
    EXPECT_EQ(Models().Get(oddModel)->Family, 150);
}

TEST_F(Blocks, OrdersOfAnotherCopyAreMerged) {
    TGroup* held = read(loadLines("group_two_units.grp"));
    TStringList orderLines = loadLines("group_two_units.grp");
    std::unique_ptr<TGroup> orders = TGroup::CreateFromText(&orderLines);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(orders, nullptr);
    const int32_t region = held->StartSubSpace;
    const int32_t trench = held->Trench, attrition = held->AttritionLosses,
                  delay = held->SpecOrderDelay, previous = held->PrevSubSpace;
    orders->SetCustomName("Tide Breakers");
    orders->Posture = 2;
    orders->InCreation = true;
    orders->SetStartSubSpace(5);
    orders->SetEndSubSpace(6);
    orders->InCreation = false;
    TIntList path;
    path.Add(6);
    orders->SetPath(path);
    orders->Get(0)->Supplied = 0;  // unit state is not an order
    // What the turn made of the group is not the player's to set.
    orders->Trench = INT32_MAX;
    orders->AttritionLosses = INT32_MAX;
    orders->SpecOrderDelay = INT32_MAX;
    orders->PrevSubSpace = 3;
    orders->InStructure = 1;
    held->CopyOrdersFrom(*orders);
    EXPECT_EQ(held->CustomName, "Tide Breakers");
    EXPECT_EQ(held->Posture, 2);
    EXPECT_EQ(held->EndSubSpace, 6);
    EXPECT_EQ(held->Path.ToText(), "6|");
    EXPECT_EQ(held->Get(0)->Supplied, 1);
    EXPECT_EQ(held->StartSubSpace, region);
    EXPECT_EQ(held->Trench, trench);
    EXPECT_EQ(held->AttritionLosses, attrition);
    EXPECT_EQ(held->SpecOrderDelay, delay);
    EXPECT_EQ(held->PrevSubSpace, previous);
    EXPECT_EQ(held->InStructure, 0);
    // Values outside their ranges are not taken.
    orders->Posture = 7;
    orders->ROE = -5;
    orders->Sentry = 12;
    held->CopyOrdersFrom(*orders);
    EXPECT_EQ(held->Posture, 2);
    EXPECT_GE(held->ROE, 0);
    EXPECT_EQ(held->Sentry, 0);

    // A fixed group keeps its movement orders.
    held->Get(0)->Fixing = 2;
    orders->Posture = 0;
    path.Clear();
    path.Add(1);
    orders->SetPath(path);
    held->CopyOrdersFrom(*orders);
    EXPECT_EQ(held->Posture, 2);
    EXPECT_EQ(held->Path.ToText(), "6|");
}
