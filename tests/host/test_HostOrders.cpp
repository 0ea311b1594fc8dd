// Order files against the demo game: the Keshan player's file, honest or
// changed as a hostile or damaged file would be, is read and merged as the
// host does; what the game holds afterwards is compared with the result of
// the honest file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "scengen/ScenarioGen.h"
#include "support/TestSupport.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t OrdRiders = 0, OrdKhan = 1, OrdRafts = 2, OrdSeaCaptain = 14, OrdLancers = 15;

struct DemoOrders {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    plat::TStringList hostText;
    THost* host = nullptr;

    DemoOrders() {
        tmp.HoldModules();
        EXPECT_TRUE(scengen::LoadModule());
        EXPECT_TRUE(hostText.LoadFromFile(gameFile()));
    }
    ~DemoOrders() { plat::resetFolderOverrides(); }
    std::string gameFile() const { return tmp / "Zyv/Saves/Demo/Demo.hst"; }
    TGameSim& game() const { return *GameSim(); }
    TFaction* keshan() const { return game().FindFactionByTag("KSH"); }

    // The demo game as the host reloads it, the Keshan faction able to
    // raise horde riders in its city region.
    void load() {
        plat::TStringList lines = hostText;
        ASSERT_TRUE(game().UnSerialize(lines, "host file"));
        game().GameFile = gameFile();
        game().FileMode = 1;
        host = &CreateHost(game());
        host->SetBusy(true);
        TFaction* k = keshan();
        k->ForcePool.SetValue(OrdRiders, 9, false, false);
        k->ForcePool.SetValue(OrdKhan, 2, false, false);
        k->ForcePool.SetValue(OrdRafts, 2, false, false);
        for (int32_t field = 0; field <= 14; ++field) k->SetAssetStock(field, 100000);
        k->SetInflation(0);  // a stock, but a percentage of every price
        k->Regions.Fetch(8, false)->SetLoyalty(100);
        game().CalcRegionCommons(16);
    }
    // The Keshan faction's order file, as the player's game writes it.
    plat::TStringList honestOrders() {
        plat::TStringList text;
        TFaction* k = keshan();
        k->OrderFileMode = true;
        EXPECT_TRUE(k->Serialize(text));
        k->OrderFileMode = false;
        return text;
    }
    // Reads the order files and merges them; the whole game text after.
    std::string merge(const plat::TStringList& orders,
                      const std::function<void(TFaction&)>& change = {}) {
        EXPECT_TRUE(orders.SaveToFile(THost::OrderFilePath(gameFile(), *keshan())));
        host->RequestFactions->Clear();
        EXPECT_TRUE(host->ReadOrderFiles());
        if (change) change(*host->RequestFactions->GetFactionByUID(keshan()->GetUID(), false));
        EXPECT_TRUE(host->CheckStructures() && host->CheckRegions() && host->CheckGroups() &&
                    host->CheckUnits());
        host->SetBusy(false);
        plat::TStringList out;
        EXPECT_TRUE(game().Serialize(out, nullptr));
        return out.Text();
    }
    int32_t elementCount(const TFaction& f) const {
        int32_t n = 0;
        for (int32_t g = 0; g < f.GroupCount(); ++g)
            for (int32_t u = 0; u < f.GetGroup(g)->Count(); ++u)
                n += f.GetGroup(g)->Get(u)->Count();
        return n;
    }
};

// A unit added to a request group, as the player's game records a recruit.
TUnit* ordRecruit(TGroup& g, int32_t def, int32_t uid) {
    TUnit* u = g.AddUnit(std::make_unique<TUnit>(uid, "Recruit"));
    u->UnitType = def;
    u->FactionUID = g.FactionUID;
    u->GroupUID = g.UID;
    u->StartSubSpace = g.StartSubSpace;
    u->Add(std::make_unique<TSubUnit>(uid + 1, 5));
    return u;
}

// The first line where two texts differ, with its number ("" when none).
std::string ordFirstDifference(const std::string& a, const std::string& b) {
    plat::TStringList la, lb;
    la.SetText(a);
    lb.SetText(b);
    for (int32_t i = 0; i < std::max(la.Count(), lb.Count()); ++i) {
        const std::string x = i < la.Count() ? la[i] : "<end>";
        const std::string y = i < lb.Count() ? lb[i] : "<end>";
        if (x != y) return "line " + std::to_string(i + 1) + ": " + x + " | " + y;
    }
    return "";
}

TGroup* ordGroupIn(TFaction& f, int32_t region) {
    for (int32_t g = 0; g < f.GroupCount(); ++g)
        if (f.GetGroup(g)->StartSubSpace == region) return f.GetGroup(g);
    return nullptr;
}

}  // namespace

TEST(HostOrders, HostileAndDamagedOrderFilesLeaveTheGameAsTheHonestFileDoes) {
    DemoOrders d;
    d.load();
    const std::string honest = d.merge(d.honestOrders());
    // The honest file changes nothing: no group renamed, none lost.
    d.load();
    plat::TStringList before;
    ASSERT_TRUE(d.game().Serialize(before, nullptr));

    struct Row {
        const char* what;
        std::function<void(plat::TStringList&)> text;
        std::function<void(TFaction&)> change;
    };
    const auto forEachLine = [](plat::TStringList& t,
                                const std::function<std::string(std::string)>& f) {
        for (int32_t i = 1; i + 1 < t.Count(); ++i) t[i] = f(t[i]);
    };
    const Row rows[] = {
        {"lines without their indentation",
         [&](plat::TStringList& t) {
             forEachLine(t, [](std::string l) { return std::string(plat::trim(l)); });
         },
         {}},
        {"tabs for spaces",
         [&](plat::TStringList& t) {
             // By reference: a short line moved into a by-value parameter
             // makes GCC 12 warn, wrongly, that the two bytes compared may
             // be unset (-Wmaybe-uninitialized); the line is read only.
             forEachLine(t, [](const std::string& l) {
                 return l.rfind("  ", 0) == 0 ? "\t" + l.substr(2) : l;
             });
         },
         {}},
        {"junk between the header and the end tag",
         [&](plat::TStringList& t) {
             while (t.Count() > 147) t.Delete(t.Count() - 2);
             for (int32_t i = 0; i < 40; ++i) t.Insert(t.Count() - 1, "junk {Grou p} \x01 line");
         },
         {}},
        {"a path longer than the map",
         [&](plat::TStringList& t) {
             for (int32_t i = 0; i + 38 < t.Count(); ++i)
                 if (t[i] == "  {Group}") {
                     std::string path;
                     for (int32_t n = 0; n < 5000; ++n) path += std::to_string(n % 40) + "|";
                     t[i + 38] = "  " + path;
                     break;
                 }
         },
         {}},
        // The orders keep only the UIDs of their elements: the game's
        // groups, which the honest file mirrors unit for unit, give them.
        {"re-typing by a second combination entry",
         {},
         [&d](TFaction& o) {
             const TGroup* held = ordGroupIn(*d.keshan(), 8);
             TGroup* g = ordGroupIn(o, 8);
             TUnit* u = g->Get(g->Count() - 1);
             u->CombiList = "Riders|0|t|" + std::to_string(held->Get(1)->Get(0)->UID) +
                            "&Khan|1|t|" +
                            std::to_string(held->Get(held->Count() - 1)->Get(0)->UID) + "&";
         }},
        {"elements of a unit two regions away",
         {},
         [&d](TFaction& o) {
             const TSubUnit* far = ordGroupIn(*d.keshan(), 7)->Get(0)->Get(0);
             TGroup* g = ordGroupIn(o, 8);
             TUnit* u = g->Get(g->Count() - 1);
             u->CombiList = "Far|0|t|" + std::to_string(far->UID) + "&";
             u->Add(std::make_unique<TSubUnit>(far->UID, far->ModelUID));
         }},
        {"a recruit with an empty force pool",
         {},
         [](TFaction& o) {
             // The pool is the game's, not the file's: the game has no
             // lancer hosts in it.
             ordRecruit(*ordGroupIn(o, 8), OrdLancers, 7000001);
             o.ForcePool.SetValue(OrdLancers, 999, false, false);
         }},
        {"a recruit of another nation's leader",
         {},
         [](TFaction& o) { ordRecruit(*ordGroupIn(o, 8), OrdSeaCaptain, 7000001); }},
        {"a fleet recruited into a land army",
         {},
         [](TFaction& o) { ordRecruit(*ordGroupIn(o, 8), OrdRafts, 7000001); }},
        {"Trench, AttritionLosses and SpecOrderDelay at INT32_MAX",
         {},
         [](TFaction& o) {
             for (int32_t g = 0; g < o.GroupCount(); ++g) {
                 o.GetGroup(g)->Trench = INT32_MAX;
                 o.GetGroup(g)->AttritionLosses = INT32_MAX;
                 o.GetGroup(g)->SpecOrderDelay = INT32_MAX;
             }
         }},
        {"a unit's GHQ tag set",
         {},
         [](TFaction& o) { ordGroupIn(o, 8)->Get(0)->GHQTag = "Land"; }},
        {"tax codes, ROE and intercept faction out of range",
         {},
         [](TFaction& o) {
             // Rates beyond their maximum are clamped (a test of the faction
             // block holds it); rates of no tax are dropped.
             o.SetText(ftTaxRates, "9|2147483647|-1|-1000|");
             ordGroupIn(o, 8)->ROE = -5;
             ordGroupIn(o, 8)->InterceptFactionUID = INT32_MAX;
             ordGroupIn(o, 8)->RedeployRegion = 30;
         }},
        {"a structure's level and construction state raised",
         {},
         [](TFaction& o) {
             for (int32_t r = 0; r < o.Regions.Count(); ++r)
                 if (o.Regions.Get(r)->Structures.Count() > 0) {
                     TStructure* s = o.Regions.Get(r)->Structures.Get(0);
                     s->Level += 2;
                     s->DaysLeft = 0;
                     return;
                 }
             FAIL() << "no structure in the orders";
         }},
        {"a unit left out of the file",
         {},
         [](TFaction& o) { ordGroupIn(o, 7)->DeleteUnit(ordGroupIn(o, 7)->Get(0), false); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        d.load();
        plat::TStringList orders = d.honestOrders();
        if (row.text) row.text(orders);
        d.log.clear();
        const std::string result = d.merge(orders, row.change);
        EXPECT_EQ(ordFirstDifference(honest, result), "");
        EXPECT_FALSE(d.log.lines(HostChannel).empty());
        bool refused = false;
        for (int channel : {MainChannel, HostChannel})
            for (const auto& l : d.log.problems(channel))
                refused = refused || (l.find("[Error    ]") != std::string::npos &&
                                      (l.find("refused") != std::string::npos ||
                                       l.find("kept in") != std::string::npos ||
                                       l.find("no orders taken") != std::string::npos));
        EXPECT_TRUE(refused) << "no severity-2 line";
    }
}

TEST(HostOrders, RecruitsThatPassArriveOncePaidUnderHostUIDs) {
    DemoOrders d;
    d.load();
    TFaction* k = d.keshan();
    const int32_t elements = d.elementCount(*k);
    const int32_t money = k->GetMoney();
    // A UID the player's game handed out again: a fogged enemy unit's.
    const TFaction* orvali = d.game().FindFactionByTag("ORV");
    const int32_t fogged = orvali->GetGroup(0)->Get(0)->UID;
    d.merge(d.honestOrders(), [&](TFaction& o) {
        ordRecruit(*ordGroupIn(o, 8), OrdRiders, fogged);
        ordRecruit(*ordGroupIn(o, 8), OrdRiders, 7000003);
    });
    for (const auto& l : d.log.lines(HostChannel))
        if (l.find("refused") != std::string::npos) ADD_FAILURE() << l;
    TGroup* g = ordGroupIn(*k, 8);
    ASSERT_NE(g, nullptr);
    int32_t recruits = 0;
    for (int32_t u = 0; u < g->Count(); ++u) {
        const TUnit* unit = g->Get(u);
        if (!unit->IsNewRecruit()) continue;
        ++recruits;
        EXPECT_NE(unit->UID, fogged);
        EXPECT_NE(unit->UID, 7000003);
        EXPECT_EQ(unit->Count(), UnitDefs().At(OrdRiders)->GetElementCount());
    }
    EXPECT_EQ(recruits, 2);
    EXPECT_EQ(d.elementCount(*k), elements + 2 * UnitDefs().At(OrdRiders)->GetElementCount());
    TAssets cost;
    k->GetUnitDefCost(*UnitDefs().At(OrdRiders), cost);
    EXPECT_EQ(k->GetMoney(), money - 2 * cost.Money);
    // The fogged unit is still the enemy's own.
    EXPECT_EQ(orvali->GetGroup(0)->Get(0)->UID, fogged);
}

// A recruit costs what the faction's rules price it at: its models at the
// faction's inflation, and the computer's discount only for a seat the
// computer holds. A file that claims a computer's level for a person's seat
// buys nothing cheaper, and the models' plain sum is no price either.
TEST(HostOrders, ARecruitCostsTheRulesPriceWhateverLevelTheFileClaims) {
    DemoOrders d;
    // Horde riders: 4 models at 150 and 2 at 220; at 25 % inflation 188 and
    // 275 (halves to even), 1,302; half that for a computer at level 4.
    struct Row {
        const char* what;
        int32_t seat, claim, price, level;
    };
    const Row rows[] = {
        {"a person's seat", 0, 0, 1302, 0},
        {"a person's seat, the file claiming level 4", 0, 4, 1302, 0},
        {"the computer's seat at level 4, kept", 4, 4, 651, 4},
        {"the computer's seat handed to a person", 4, 0, 1302, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        d.load();
        TFaction* k = d.keshan();
        k->SetInflation(25);
        k->SetAILevel(row.claim);
        const plat::TStringList orders = d.honestOrders();
        k->SetAILevel(row.seat);
        const int32_t money = k->GetMoney();
        d.merge(orders, [](TFaction& o) { ordRecruit(*ordGroupIn(o, 8), OrdRiders, 7000003); });
        int32_t recruits = 0;
        for (int32_t u = 0; u < ordGroupIn(*k, 8)->Count(); ++u)
            recruits += ordGroupIn(*k, 8)->Get(u)->IsNewRecruit() ? 1 : 0;
        EXPECT_EQ(recruits, 1);
        EXPECT_EQ(k->GetAILevel(), row.level);
        EXPECT_EQ(money - k->GetMoney(), row.price);
    }
}

TEST(HostOrders, WithoutOrderFilesAnOversizedUnitKeepsEveryElementForTenTurns) {
    DemoOrders d;
    d.load();
    TFaction* k = d.keshan();
    TGroup* g = ordGroupIn(*k, 7);
    ASSERT_NE(g, nullptr);
    TUnit* u = g->Get(0);
    // Two more elements than its definition makes.
    for (int32_t i = 0; i < 2; ++i)
        u->Add(std::make_unique<TSubUnit>(8000000 + i, u->Get(0)->ModelUID));
    const int32_t size = u->Count();
    const int32_t uid = u->UID;
    for (int32_t turn = 0; turn < 10; ++turn) {
        d.host->SetBusy(true);
        d.host->RequestFactions->Clear();
        fs::remove(THost::OrderFilePath(d.gameFile(), *k));
        ASSERT_TRUE(d.host->ReadOrderFiles());
        ASSERT_TRUE(d.host->CheckStructures() && d.host->CheckRegions() && d.host->CheckGroups() &&
                    d.host->CheckUnits());
    }
    TUnit* after = nullptr;
    for (int32_t gi = 0; gi < k->GroupCount() && !after; ++gi)
        for (int32_t ui = 0; ui < k->GetGroup(gi)->Count(); ++ui)
            if (k->GetGroup(gi)->Get(ui)->UID == uid) after = k->GetGroup(gi)->Get(ui);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Count(), size);
}

// A staged order file (the computer's, or the hosted player's state) is read
// from its bytes: whatever its line ends, the request holds what the same
// text read as a list of lines gives, and a file cut short reads as no
// orders (the faction's own state).
TEST(HostOrders, AStagedOrderFileReadsAsTheSameTextReadLineByLine) {
    DemoOrders d;
    d.load();
    TFaction* k = d.keshan();
    const std::string crlf = d.honestOrders().Text();
    std::string lf;
    for (char c : crlf)
        if (c != '\r') lf += c;
    const std::string end = "{/Faction}";
    const size_t endTag = crlf.rfind(end);
    ASSERT_NE(endTag, std::string::npos);
    // A group's start tag one blank off the faction's nesting (no group of
    // the faction's), and the last group without its end tag.
    const size_t group = crlf.find("\r\n  {Group}\r\n");
    const size_t lastGroupEnd = crlf.rfind("\r\n  {/Group}\r\n");
    ASSERT_NE(group, std::string::npos);
    ASSERT_NE(lastGroupEnd, std::string::npos);
    std::string offNesting = crlf;
    offNesting.replace(group, std::string_view("\r\n  {Group}").size(), "\r\n {Group}");
    std::string unclosed = crlf;
    unclosed.erase(lastGroupEnd, std::string_view("\r\n  {/Group}").size());
    struct Row {
        const char* what;
        std::string bytes;
        bool reads;
    };
    const Row rows[] = {
        {"CR LF", crlf, true},
        {"LF", lf, true},
        {"no line end after the last line", crlf.substr(0, crlf.size() - 2), true},
        {"a lone CR after the last line", crlf.substr(0, crlf.size() - 1), true},
        {"the last line cut short", crlf.substr(0, endTag + 4), false},
        {"a group one blank off the faction's nesting", offNesting, true},
        {"the last group without its end tag", unclosed, true},
    };
    fs::remove(THost::OrderFilePath(d.gameFile(), *k));
    const std::string staged = THost::StagedOrderFilePath(d.gameFile(), *k);
    fs::create_directories(fs::path(plat::resolvePath(staged)).parent_path());
    const auto text = [](TFaction& f) {
        plat::TStringList out;
        EXPECT_TRUE(f.Serialize(out));
        return out.Text();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(plat::writeFile(staged, row.bytes));
        // The same text as a list of lines, read into a faction of its own
        // (the faction's own state where it does not read), its elements
        // released as the host releases a request's.
        TFactions reference(&d.game());
        plat::TStringList list;
        list.SetText(row.bytes);
        UIDCounters().FreezeUIDs = true;
        TFaction* expected = reference.Add(TFaction::CreateForLoad(&reference, -1));
        const bool reads = expected->UnSerialize(list);
        if (!reads) {
            ASSERT_TRUE(k->Serialize(list));
            ASSERT_TRUE(expected->UnSerialize(list));
        }
        UIDCounters().FreezeUIDs = false;
        EXPECT_EQ(reads, row.reads);
        for (int32_t g = 0; g < expected->GroupCount(); ++g)
            expected->GetGroup(g)->ReleaseElements();

        d.host->RequestFactions->Clear();
        d.log.clear();
        ASSERT_TRUE(d.host->ReadOrderFiles());
        TFaction* request = d.host->RequestFactions->GetFactionByUID(k->GetUID(), false);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(ordFirstDifference(text(*request), text(*expected)), "");
        EXPECT_EQ(d.log.contains("The order file does not read", MainChannel), !row.reads);
    }
}
