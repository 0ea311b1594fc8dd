#include <functional>
#include <memory>

#include "GameWorld.h"
#include "factionmods/UDiplomacy.h"
#include "factionmods/UEconomy.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobTypes.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UOrbZip.h"
#include "game/UEventStates.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

using gametest::GameWorld;

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const std::string& a, const std::string& b) {
    plat::TStringList la, lb;
    la.SetText(a);
    lb.SetText(b);
    for (int i = 0; i < std::max(la.Count(), lb.Count()); ++i) {
        const std::string x = i < la.Count() ? la[i] : "<none>";
        const std::string y = i < lb.Count() ? lb[i] : "<none>";
        if (x != y) return "line " + std::to_string(i) + ": '" + x + "' / '" + y + "'";
    }
    return "equal";
}

TEST_F(GameWorld, CommittedDemoScenariosAreTheGeneratorsOutput) {
    struct TCase {
        scengen::TScenarioDesc desc;
        std::string file, kind;
    };
    // The advanced demo comes last: the region populations it sets stay
    // in the game object for a scenario generated after it.
    std::vector<TCase> cases = {{scengen::DemoScenario(), "Demo.scn", "demo"}};
    for (const scengen::TScenarioDesc& d : scengen::EntryScenarios())
        cases.push_back({d, d.FileName, "entry-scens"});
    cases.push_back({scengen::DemoAdvancedScenario(), "DemoAdvanced.scn", "demo-advanced"});
    for (const auto& c : cases) {
        plat::TStringList generated, committed;
        ASSERT_TRUE(scengen::GenerateScenario(c.desc, generated)) << c.file;
        committed.LoadFromFile(tmp / ("Zyv/Scens/" + std::string(c.file)));
        EXPECT_TRUE(generated.Text() == committed.Text())
            << firstDifference(generated.Text(), committed.Text())
            << "\nregenerate with: build/gen_scenario " << c.kind << " modules/Zyv/Scens/"
            << (c.kind == "entry-scens" ? std::string() : c.file);
    }
    EXPECT_TRUE(problems().empty());
}

TEST_F(GameWorld, DemoDiplomacyIsWrittenIntoTheScenario) {
    scengen::TScenarioDesc desc = scengen::DemoScenario();
    scengen::AddDemoDiplomacy(desc);
    plat::TStringList generated;
    ASSERT_TRUE(scengen::GenerateScenario(desc, generated));
    const std::string text = generated.Text();
    // The war in the global list, the proposal in the sender's list and
    // the ally request in its guide.
    EXPECT_NE(text.find("*AskReparations*40&3*AskReparations*"), std::string::npos);
    EXPECT_NE(text.find("#Aifg#"), std::string::npos);
    EXPECT_NE(text.find("|2/40|"), std::string::npos);
    EXPECT_TRUE(problems().empty());
}

// The advanced demo turns the advanced rules on through its rules line
// (the simple demo keeps the module's), and carries its capitals,
// populations, stocks, tax rates and market orders.
TEST_F(GameWorld, TheAdvancedDemoScenarioCarriesItsRulesAndEconomy) {
    ASSERT_TRUE(load(demoText()));
    EXPECT_EQ(Settings().rulEconomyMode, 1);
    EXPECT_EQ(Settings().rulUnitMaintainance, 0);
    plat::TStringList advanced;
    advanced.LoadFromFile(tmp / "Zyv/Scens/DemoAdvanced.scn");
    ASSERT_TRUE(load(advanced));
    const TSettings& s = Settings();
    EXPECT_EQ(s.rulEconomyMode, 2);
    EXPECT_EQ(s.rulCommerceMode, 2);
    EXPECT_EQ(s.rulSocialMode, 2);
    EXPECT_EQ(s.rulDiplomacyMode, 2);
    EXPECT_EQ(s.rulColonialMode, 2);
    EXPECT_TRUE(s.rulResearches);
    EXPECT_EQ(s.rulPoliticalMode, 1);
    EXPECT_EQ(s.rulUnitMaintainance, 1);
    TFaction* orv = game->FindFactionByTag("ORV");
    TFaction* ves = game->FindFactionByTag("VES");
    ASSERT_TRUE(orv && ves);
    int32_t value = 0;
    ASSERT_NE(ves->FindCapital(value, true, false), nullptr);
    EXPECT_EQ(ves->FindCapital(value, true, false)->UID, 25);
    EXPECT_EQ(orv->GetResource(2), 150);
    EXPECT_EQ(orv->GetTaxLevel(taxMaritime), 20);
    ASSERT_EQ(orv->SellProposals.Count(), 1);
    EXPECT_EQ(orv->SellProposals.Get(0)->Amount, 60);
    ASSERT_EQ(ves->BuyRequests.Count(), 1);
    EXPECT_EQ(ves->BuyRequests.Get(0)->Merchandise, 2);
    EXPECT_EQ(game->RegionCmns->Get(22)->PopWorkers, 110);
    EXPECT_EQ(game->RegionCmns->Get(22)->GetPopulation(), 219);
    for (const std::string& p : problems()) ADD_FAILURE() << p;
}

// The lanes' traffic of a loaded game weighs the harbours the region tables
// find in operation: the demo's sea lane between the League's two harbours
// (Orvale and Meadowreach, level 1 each) carries 1 at each end once the
// advanced demo is read; weighed before the harbours are worked out, every
// sea lane of a loaded game stayed empty.
TEST_F(GameWorld, ALoadedGamesSeaLaneBetweenTwoHarboursCarriesTraffic) {
    constexpr int32_t orvale = 22, meadowreach = 23;
    int32_t lane = -1;
    for (int32_t i = 0; i < RegionDefs().LaneCoos.Count() && lane < 0; ++i)
        if (RegionDefs().GetSeaLaneOrigin(i) == orvale) lane = i;
    ASSERT_GE(lane, 0);
    ASSERT_EQ(RegionDefs().LaneKinds.Items(lane), 0);
    ASSERT_EQ(RegionDefs().GetSeaLaneDestination(lane), meadowreach);

    plat::TStringList save;
    ASSERT_TRUE(save.LoadFromFile(tmp / "Zyv/Saves/DemoAdvanced/DemoAdvanced~ORV.trn"));
    ASSERT_TRUE(load(save));
    const TRegionCmn& from = *game->RegionCmns->Get(orvale);
    const TRegionCmn& to = *game->RegionCmns->Get(meadowreach);
    EXPECT_EQ(from.LaneTraffic, 1);
    EXPECT_EQ(to.LaneTraffic, 1);
    EXPECT_EQ(from.LanesOut.ToText(), std::to_string(lane) + "|");
    EXPECT_EQ(to.LanesIn.ToText(), std::to_string(lane) + "|");
}

TEST_F(GameWorld, LoadSaveLoadSaveGivesTheSameBytesPlainAndZipped) {
    // The generated scenario reads and saves to itself: a read adds nothing
    // (no history record, no default) that a second read would add again.
    ASSERT_TRUE(load(demoText()));
    game->GameFile = "Demo.scn";  // a scenario's line 4 is its file's name
    const std::string scenario = demoText().Text();
    const std::string scenarioSaved = save();
    EXPECT_TRUE(scenarioSaved == scenario) << firstDifference(scenario, scenarioSaved);
    log.clear();  // a scenario has no current faction

    ASSERT_TRUE(load(demoSave()));
    ASSERT_NE(game->PlayerFaction, nullptr);
    EXPECT_EQ(game->PlayerFaction->GetTag(), "KSH");
    EXPECT_EQ(game->Factions->Count(), 5);
    EXPECT_EQ(game->EventStates->Count(), 2);
    const std::string first = save();
    plat::TStringList text;
    text.SetText(first);
    ASSERT_TRUE(load(text));
    const std::string second = save();
    EXPECT_TRUE(first == second) << firstDifference(first, second);

    // The same text stored as an archive reads back to the same game.
    const std::string plain = tmp / "Zip.tmp";
    const std::string archive = tmp / "Zipped.hst";
    plat::writeFile(plain, first);
    ASSERT_TRUE(AddToZip(plain, archive, ArchivePassword, false));
    plat::TStringList fromZip;
    ASSERT_TRUE(LoadFromArchive(archive, fromZip));
    ASSERT_TRUE(load(fromZip));
    const std::string third = save();
    EXPECT_TRUE(third == first) << firstDifference(first, third);
    EXPECT_TRUE(problems().empty()) << problems().front();
}

// A text taken in chunks of `chunk` bytes and cut into pieces (one per
// top-level block at least `minPiece` long); the pieces make the text.
std::vector<std::string> piecesOf(const std::string& text, size_t chunk, size_t minPiece) {
    TGameTextPieces pieces(minPiece);
    for (size_t at = 0; at < text.size(); at += chunk)
        pieces.Add(std::string_view(text).substr(at, chunk));
    pieces.Finish();
    std::string joined;
    for (const std::string& p : pieces.Pieces) joined += p;
    EXPECT_TRUE(joined == text) << firstDifference(text, joined);
    return pieces.Pieces;
}

// The reader over the file's bytes and the writer into one buffer give
// the text of the line list's reader and writer, whatever the line ends,
// and so does the reader over the text in pieces (chunks that split line
// ends, a piece for each top-level block); a text cut at any byte fails
// cleanly, in pieces too, and leaves the game as it was.
TEST_F(GameWorld, TheTextOfTheBytesReaderAndTheBufferWriter) {
    ASSERT_TRUE(load(demoSave()));
    const std::string first = save();
    std::string buffered;
    ASSERT_TRUE(game->SerializeText(buffered, nullptr));
    EXPECT_TRUE(buffered == first) << firstDifference(first, buffered);
    std::string lf, cr;
    for (char c : first) {
        if (c != '\r') lf += c;
        if (c != '\n') cr += c;
    }
    for (const std::string* text :
         {&first, const_cast<const std::string*>(&lf), const_cast<const std::string*>(&cr)}) {
        ASSERT_TRUE(game->UnSerializeText(*text, "bytes"));
        const std::string again = save();
        EXPECT_TRUE(again == first) << firstDifference(first, again);
        const std::vector<std::string> pieces = piecesOf(*text, 7, 1);
        // The cuts do not depend on where the chunks end.
        EXPECT_EQ(pieces, piecesOf(*text, text->size(), 1));
        EXPECT_EQ(piecesOf(*text, 61, 2000), piecesOf(*text, text->size(), 2000));
        // The header, every faction, the regions' blocks, the weather and
        // the event states each begin a piece.
        EXPECT_GT(pieces.size(), 8u);
        for (size_t p = 1; p < pieces.size(); ++p)
            EXPECT_EQ(plat::trimView(pieces[p]).substr(0, 1), "{") << p;
        ASSERT_TRUE(game->UnSerializeTextPieces(pieces, "pieces"));
        const std::string fromPieces = save();
        EXPECT_TRUE(fromPieces == first) << firstDifference(first, fromPieces);
    }
    // Cuts at bytes spread over the whole text, and just before and after
    // every closing tag of a block.
    std::vector<size_t> cuts, tagCuts;
    for (size_t i = 0; i < first.size(); i += first.size() / 97 + 1) cuts.push_back(i);
    for (size_t p = first.find("{/"); p != std::string::npos; p = first.find("{/", p + 2))
        for (size_t c : {p, p + 1, p + 3}) tagCuts.push_back(c);
    const std::string end = "{/Gamesim}\r\n";
    for (const auto* list : {&cuts, &tagCuts})
        for (size_t cut : *list) {
            if (cut >= first.size() - end.size()) continue;
            SCOPED_TRACE(cut);
            EXPECT_FALSE(game->UnSerializeText(first.substr(0, cut), "cut"));
            EXPECT_FALSE(game->UnSerializeTextPieces(piecesOf(first.substr(0, cut), 64, 1), "cut"));
            // Closed again, the block whose end tag was cut is still open.
            if (list == &tagCuts) {
                const std::string closed = first.substr(0, cut) + "\r\n" + end;
                EXPECT_FALSE(game->UnSerializeText(closed, "closed"));
                EXPECT_FALSE(game->UnSerializeTextPieces(piecesOf(closed, 64, 1), "closed"));
            }
        }
    const std::string after = save();
    EXPECT_TRUE(after == first) << firstDifference(first, after);
}

// Written through a file sink, the text is the one written into a buffer;
// read without keeping the previous game, a text that reads gives the same
// game and one that fails inside its blocks leaves none; a game freed on
// its own reads as one freed by the reader.
TEST_F(GameWorld, TheStreamedTextAndTheReadInPlaceOfTheGame) {
    ASSERT_TRUE(load(demoSave()));
    const std::string first = save();
    orbtest::TempDir tmp;
    const std::string path = tmp / "Streamed.hst";
    {
        plat::TFileSink sink;
        ASSERT_TRUE(sink.Open(path, true));
        std::string buffer;
        ASSERT_TRUE(game->SerializeText(buffer, nullptr, nullptr, &sink));
        ASSERT_TRUE(sink.Finish(false));
    }
    std::string streamed;
    ASSERT_TRUE(plat::readFile(path, streamed));
    EXPECT_TRUE(streamed == first) << firstDifference(first, streamed);

    ASSERT_TRUE(game->UnSerializeText(first, "bytes", false));
    const std::string again = save();
    EXPECT_TRUE(again == first) << firstDifference(first, again);
    // A text refused at its first and last lines is not read: the game
    // stays.
    EXPECT_FALSE(game->UnSerializeText(first.substr(0, first.size() / 2), "cut", false));
    EXPECT_TRUE(game->GameLoaded);
    // Nor is one whose last region block is left open: its tags do not pair.
    const size_t end = first.rfind("{/GlobalRegionData}");
    const std::string open =
        first.substr(0, first.rfind('\n', end) + 1) + first.substr(first.find('\n', end) + 1);
    EXPECT_FALSE(game->UnSerializeText(open, "open", false));
    EXPECT_TRUE(game->GameLoaded);
    // The game takes a text again.
    ASSERT_TRUE(game->UnSerializeText(first, "bytes", false));
    EXPECT_TRUE(game->GameLoaded);
    // Freed on its own, the game is as empty and reads the same text again
    // into the same game.
    game->FreeGame();
    EXPECT_FALSE(game->GameLoaded);
    EXPECT_EQ(game->Factions->Count(), 0);
    EXPECT_EQ(game->PlayerFaction, nullptr);
    ASSERT_TRUE(game->UnSerializeText(first, "bytes", false));
    const std::string reread = save();
    EXPECT_TRUE(reread == first) << firstDifference(first, reread);
}

// The files of a turn written through one share, which keeps the region
// and weather text in pieces, are the texts written without it: buffered
// and streamed, the host file and a faction's file, and once more from
// what the share kept.
TEST_F(GameWorld, TextsWrittenThroughAShareAreTheTextsWrittenWithout) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* viewer = game->Factions->Get(game->Factions->Count() - 1);
    std::string hostText, viewerText;
    ASSERT_TRUE(game->SerializeText(hostText, nullptr));
    ASSERT_TRUE(game->SerializeText(viewerText, viewer));
    TGameTextShare share;
    // Small pieces, most still long enough to be streamed from where they
    // lie rather than copied.
    share.PieceSize = 4096;
    orbtest::TempDir tmp;
    const std::string path = tmp / "Shared.trn";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::string buffered;
        ASSERT_TRUE(game->SerializeText(buffered, nullptr, &share));
        EXPECT_TRUE(buffered == hostText) << firstDifference(hostText, buffered);
        {
            plat::TFileSink sink;
            ASSERT_TRUE(sink.Open(path, true));
            std::string buffer;
            ASSERT_TRUE(game->SerializeText(buffer, viewer, &share, &sink));
            ASSERT_TRUE(sink.Finish(false));
        }
        std::string streamed;
        ASSERT_TRUE(plat::readFile(path, streamed));
        EXPECT_TRUE(streamed == viewerText) << firstDifference(viewerText, streamed);
    }
    EXPECT_GT(share.RegionsAndWeather.size(), 2u);
}

// The bytes reader finds the header and the blocks without a list of every
// line: it must agree with the list reader on blank lines around the text
// and on the line it names for a block left open.
TEST_F(GameWorld, TheBytesReaderAgreesWithTheListReader) {
    ASSERT_TRUE(load(demoSave()));
    const std::string first = save();
    ASSERT_TRUE(game->UnSerializeText("\r\n \t\r\n" + first + "\r\n  \r\n\r\n", "padded"));
    const std::string again = save();
    EXPECT_TRUE(again == first) << firstDifference(first, again);
    // The last region block's end left out, with blank lines before the text.
    const size_t end = first.rfind("{/GlobalRegionData}");
    const size_t from = first.rfind('\n', end) + 1;
    const size_t to = first.find('\n', end) + 1;
    const std::string open = "\r\n\r\n" + first.substr(0, from) + first.substr(to);
    auto blockNotClosed = [this] {
        for (const std::string& l : log.lines())
            if (l.find("The file is damaged:") != std::string::npos) return l;
        return std::string();
    };
    log.clear();
    EXPECT_FALSE(game->UnSerializeText(open, "bytes"));
    const std::string fromBytes = blockNotClosed();
    plat::TStringList list;
    list.SetText(open);
    log.clear();
    EXPECT_FALSE(game->UnSerialize(list, "bytes"));
    EXPECT_FALSE(fromBytes.empty());
    EXPECT_EQ(blockNotClosed(), fromBytes);
    const std::string after = save();
    EXPECT_TRUE(after == first) << firstDifference(first, after);
}

// A faction block read from the game text's bytes finds its nested blocks
// as one read from a list does, on texts whose nesting is bent: a group
// left open, a tag with blanks after it, tags one level deeper or behind a
// tab (no blocks of the faction), and line ends of every kind.
TEST_F(GameWorld, TheBytesReaderFindsTheFactionsBlocksAsTheListReader) {
    ASSERT_TRUE(load(demoSave()));
    const std::string first = save();
    auto replaceFirst = [](std::string text, const std::string& what, const std::string& by) {
        const size_t at = text.find(what);
        return at == std::string::npos ? text : text.replace(at, what.size(), by);
    };
    auto lineEnds = [](const std::string& text, char keep) {
        std::string out;
        for (char c : text)
            if (c == keep || (c != '\r' && c != '\n')) out += c;
        return out;
    };
    const std::string group = "\r\n    {Group}\r\n";
    const std::string groupEnd = "\r\n    {/Group}\r\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"as written", first},
        {"blanks after a tag", replaceFirst(first, group, "\r\n    {Group} \t\r\n")},
        {"a group left open", replaceFirst(first, groupEnd, "\r\n")},
        {"a group one level deeper", replaceFirst(first, group, "\r\n      {Group}\r\n")},
        {"a group behind a tab", replaceFirst(first, group, "\r\n  \t{Group}\r\n")},
        {"an end tag behind a tab", replaceFirst(first, groupEnd, "\r\n  \t{/Group}\r\n")},
        {"LF only", lineEnds(first, '\n')},
        {"CR only", lineEnds(first, '\r')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const bool fromBytes = game->UnSerializeText(c.text, "case");
        const std::string bytesGame = fromBytes ? save() : std::string();
        const std::vector<std::string> bytesLog = problems();
        plat::TStringList list;
        list.SetText(c.text);
        log.clear();
        EXPECT_EQ(game->UnSerialize(list, "case"), fromBytes);
        const std::string listGame = fromBytes ? save() : std::string();
        EXPECT_TRUE(listGame == bytesGame) << firstDifference(listGame, bytesGame);
        EXPECT_EQ(problems(), bytesLog);
    }
    EXPECT_TRUE(load(demoSave()));
}

TEST_F(GameWorld, ATurnFileHoldsEveryFactionButNoEventState) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* orv = game->FindFactionByTag("ORV");
    plat::TStringList turn, whole;
    turn.SetText(save(orv));
    whole.SetText(save());
    auto count = [](const plat::TStringList& t, const std::string& tag) {
        int n = 0;
        for (const auto& l : t.Lines()) n += plat::trim(l) == tag;
        return n;
    };
    EXPECT_EQ(turn[1], std::to_string(orv->GetUID()));
    EXPECT_EQ(count(turn, "{Faction}"), 5);
    EXPECT_EQ(count(turn, "{EventState}"), 0);
    EXPECT_EQ(count(whole, "{EventState}"), 2);
}

// Header lines as read, one case per row.
struct HeaderCase {
    const char* name;
    std::function<void(plat::TStringList&)> edit;
    std::function<void()> settings;
    std::function<void(TGameSim&)> check;
};

TEST_F(GameWorld, HeaderLines) {
    const TSettings defaults = Settings();
    const HeaderCase cases[] = {
        {"turns 0 give 12", [](auto& t) { t[17] = "0"; }, [] {},
         [](TGameSim&) {
             EXPECT_EQ(Calendar().TurnsPerYear, 12);
             EXPECT_EQ(Calendar().DaysPerTurn, 30);
         }},
        {"turns 48 give 7 days", [](auto& t) { t[17] = "48"; }, [] {},
         [](TGameSim&) {
             EXPECT_EQ(Calendar().TurnsPerYear, 48);
             EXPECT_EQ(Calendar().DaysPerTurn, 7);
         }},
        {"turns the calendar refuses count as 12", [](auto& t) { t[17] = "400"; }, [] {},
         [](TGameSim&) {
             EXPECT_EQ(Calendar().TurnsPerYear, 12);
             EXPECT_EQ(Calendar().TurnsPerYear, 12);
             EXPECT_EQ(Calendar().DaysPerTurn, 30);
         }},
        {"RenewSeed", [](auto&) {}, [] { Settings().RenewSeed = true; },
         [](TGameSim& g) {
             EXPECT_NE(g.GameSeed, 4711);
             EXPECT_GE(g.GameSeed, 7953);
             EXPECT_LE(g.GameSeed, 12047);
         }},
        {"map limit ignored without LimitMapScen", [](auto& t) { t[20] = "10|20|3000|4000"; },
         [] {},
         [](TGameSim& g) {
             EXPECT_TRUE(g.WholeMap);
             EXPECT_EQ(g.MapLimit, (TMapLimit{-256, -256, 9877, 7076}));
         }},
        {"map limit with LimitMapScen", [](auto& t) { t[20] = "10|20|3000|4000"; },
         [] { Settings().LimitMapScen = true; },
         [](TGameSim& g) {
             EXPECT_FALSE(g.WholeMap);
             EXPECT_EQ(g.MapLimit, (TMapLimit{10, 20, 3000, 4000}));
         }},
        {"missing map limit fields take the whole map's", [](auto& t) { t[20] = "10|20|30000"; },
         [] { Settings().LimitMapScen = true; },
         [](TGameSim& g) {
             EXPECT_EQ(g.MapLimit, (TMapLimit{10, 20, 30000, 7076}));
         }},
        {"the rules line sets the modes before the matrices read", [](auto&) {},
         [] { Settings().rulDiplomacyMode = 0; },
         [](TGameSim& g) {
             EXPECT_EQ(Settings().rulDiplomacyMode, 2);
             EXPECT_EQ(g.RelationMatrix->UIDs.Count(), 5);
         }},
        {"placeholders give empty matrices",
         [](auto& t) {
             t[24] = t[25] = t[26] = "RSV-DIPLO";
             t[28] = "You don't really want to know what should be there...";
         },
         [] {},
         [](TGameSim& g) {
             EXPECT_EQ(g.RelationMatrix->UIDs.Count(), 0);
             EXPECT_EQ(g.DiploObjects->GetCount(), 0);
         }},
        {"matrices unread in free diplomacy", [](auto&) {},
         [] {
             Settings().rulReadFromScen = false;
             Settings().rulDiplomacyMode = 0;
         },
         [](TGameSim& g) { EXPECT_EQ(g.RelationMatrix->UIDs.Count(), 0); }},
        {"no forced weather and no minimap", [](auto&) {}, [] {},
         [](TGameSim& g) {
             EXPECT_EQ(g.Weather->ForcedWeathers.Count(), 0);
             EXPECT_EQ(g.CustomMM.Name, "NULL");
             EXPECT_EQ(g.CustomMM.Scale, 100);
         }},
        {"a minimap line of another form", [](auto& t) { t[33] = "ScenMM|mini.png"; }, [] {},
         [](TGameSim& g) {
             EXPECT_EQ(g.CustomMM.Name, "mini.png");
             EXPECT_EQ(g.CustomMM.Scale, 100);
             EXPECT_EQ(g.CustomMM.X, 0);
         }},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings() = defaults;
        c.settings();
        plat::TStringList t = demoSave();
        c.edit(t);
        ASSERT_TRUE(load(t));
        c.check(*game);
    }
}

TEST_F(GameWorld, ForcedWeatherAndMinimapDefaultsAreWrittenAsTheyRead) {
    ASSERT_TRUE(load(demoSave()));
    plat::TStringList t;
    t.SetText(save());
    EXPECT_EQ(t[32], "<ForcedWeather>");
    EXPECT_EQ(t[33], "ScenMM|NULL|100|0|0");
    // Lines kept as read: the window registry's texts have no owner here.
    t[34] = "GUIMain|0|1|";
    t[35] = "112|113|";
    ASSERT_TRUE(load(t));
    plat::TStringList again;
    again.SetText(save());
    EXPECT_EQ(again[34], "GUIMain|0|1|");
    EXPECT_EQ(again[35], "112|113|");
}

// A text that does not read leaves the game and the process-wide values as
// they were.
TEST_F(GameWorld, BadTextsChangeNothing) {
    ASSERT_TRUE(load(demoSave()));
    // Every bad text also carries header values that would change the
    // calendar and the rules if they were applied.
    auto hostile = [this] {
        plat::TStringList t = demoSave();
        t[17] = "48";
        std::string rules = t[27];
        t[27] = "1|" + rules.substr(2);
        t[19] = "99";
        t[15] = "1";     // the loyalty rule
        t[36] = "2|3|";  // a model's image rank (found by fuzzing)
        return t;
    };
    struct BadCase {
        const char* name;
        std::function<void(plat::TStringList&)> edit;
        const char* message;
    };
    const BadCase cases[] = {
        {"wrong start tag", [](auto& t) { t[0] = "{Gamesimx}"; }, "Wrong start tag, found:"},
        {"wrong end tag", [](auto& t) { t[t.Count() - 1] = "{/Gamesimx}"; },
         "Wrong end tag, found:"},
        {"cut inside a block",
         [](auto& t) {
             while (t.Count() > 70) t.Delete(t.Count() - 1);
             t.Add("{/Gamesim}");
         },
         "block tags that do not pair; it is not read"},
        {"the loyalty rule on, then a block cut (found by fuzzing)",
         [](auto& t) {
             ASSERT_TRUE(t.LoadFromFile(std::string(ORB_FIXTURES_DIR) +
                                        "/gametext/LoyaltyRuleThenCutBlock.txt"));
         },
         "block tags that do not pair; it is not read"},
        // Cut where a block ends and closed again: no longer the whole game.
        {"cut after the first faction",
         [](auto& t) {
             int i = 0;
             while (plat::trim(t[i]) != "{/Faction}") ++i;
             while (t.Count() > i + 1) t.Delete(t.Count() - 1);
             t.Add("{/Gamesim}");
         },
         "Blocks missing, regions found:"},
        {"cut after the regions",
         [](auto& t) {
             int i = t.Count() - 1;
             while (plat::trim(t[i]) != "{/GlobalRegionData}") --i;
             while (t.Count() > i + 1) t.Delete(t.Count() - 1);
             t.Add("{/Gamesim}");
         },
         "Blocks missing, regions found:"},
        {"one region block left out",
         [](auto& t) {
             int i = 0;
             while (plat::trim(t[i]) != "{GlobalRegionData}") ++i;
             while (plat::trim(t[i]) != "{/GlobalRegionData}") t.Delete(i);
             t.Delete(i);
         },
         "Blocks missing, regions found:"},
        {"20 lines",
         [](auto& t) {
             while (t.Count() > 19) t.Delete(t.Count() - 1);
             t.Add("{/Gamesim}");
         },
         "Too few entries"},
    };
    const std::string before = save();
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TFaction* player = game->PlayerFaction;
        TFactions* factions = game->Factions.get();
        const TSettings settings = Settings();
        const TCalendar calendar = Calendar();
        const uint32_t seed = RandomState().RandSeed;
        const int32_t uid = UIDCounters().cuUID;
        const uint8_t loyaltyRule = game->LoyaltyRule;
        plat::TStringList t = hostile();
        c.edit(t);
        log.clear();
        EXPECT_FALSE(load(t));
        EXPECT_TRUE(log.contains(c.message));
        EXPECT_EQ(game->PlayerFaction, player);
        EXPECT_EQ(game->Factions.get(), factions);
        EXPECT_TRUE(game->GameLoaded);
        EXPECT_EQ(Calendar().TurnsPerYear, calendar.TurnsPerYear);
        EXPECT_EQ(Calendar().DaysPerTurn, calendar.DaysPerTurn);
        EXPECT_EQ(Settings().rulNewTrench, settings.rulNewTrench);
        EXPECT_EQ(RandomState().RandSeed, seed);
        EXPECT_EQ(UIDCounters().cuUID, uid);
        EXPECT_EQ(game->LoyaltyRule, loyaltyRule);
        const std::string after = save();
        EXPECT_TRUE(after == before) << firstDifference(before, after);
    }
}

TEST_F(GameWorld, RulesLineOfFewFields) {
    std::string full;
    game->WriteRulesLine(full);
    std::vector<std::string> fields;
    for (auto f : SplitFieldsEach(full, '|')) fields.emplace_back(f);
    ASSERT_EQ(fields.size(), 49u);
    fields[0] = "1";   // rulNewTrench
    fields[39] = "5";  // rulAirRules
    fields[40] = "1";  // rulSupplyDecay
    fields[41] = "3";  // rulPoliticalMode
    auto line = [&](size_t n) {
        std::string l;
        for (size_t i = 0; i < n; ++i) l += fields[i] + (i + 1 < n ? "|" : "");
        return l;
    };
    struct RulesCase {
        size_t fields;
        bool trench;
        int32_t air;
        bool decay;
        int32_t political;
    };
    const RulesCase cases[] = {
        {39, false, 0, false, 0},
        {40, true, 5, false, 0},
        {41, true, 5, true, 0},
        {42, true, 5, true, 3},
    };
    const TSettings defaults = Settings();
    for (const RulesCase& c : cases) {
        SCOPED_TRACE(c.fields);
        Settings() = defaults;
        plat::TStringList t = demoSave();
        t[27] = line(c.fields);
        ASSERT_TRUE(load(t));
        EXPECT_EQ(Settings().rulNewTrench, c.trench);
        EXPECT_EQ(Settings().rulAirRules, c.air);
        EXPECT_EQ(Settings().rulSupplyDecay, c.decay);
        EXPECT_EQ(Settings().rulPoliticalMode, c.political);
    }
    // Special fields: "A" for the empty production indexes, a supply
    // frequency of at least 1, a boolean true only for 1.
    fields[37] = "A";
    fields[35] = "0";
    fields[1] = "2";
    game->ReadRulesLine(line(49));
    EXPECT_EQ(Settings().rulProductionIndexes, "");
    EXPECT_EQ(Settings().rulSupplyFrequency, 1);
    EXPECT_FALSE(Settings().rulCohesion);
}

TEST_F(GameWorld, FlushThenReadStartsTheGameUIDsAgain) {
    ASSERT_TRUE(load(demoSave()));
    game->Flush();
    EXPECT_EQ(game->Factions->Count(), 0);
    EXPECT_EQ(game->PlayerFaction, nullptr);
    EXPECT_FALSE(game->GameLoaded);
    EXPECT_EQ(MakeGameUID(-2, false), 1000001);
    ASSERT_TRUE(load(demoSave()));
    EXPECT_EQ(game->Factions->Get(0)->GetUID(), 1000001);
}

TEST_F(GameWorld, Probes) {
    const std::string missing = tmp / "none.hst";
    const std::string small = tmp.write("small.hst", std::string(99, 'x'));
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += "line\r\n";
    const std::string lines100 = tmp.write("hundred.hst", hundred);
    const std::string lines101 = tmp.write("hundred1.hst", hundred + "line\r\n");
    const std::string save = tmp / "Zyv/Saves/Demo.hst";
    const std::string zipped = tmp / "Zipped.hst";
    plat::copyFile(save, tmp / "Zipped.tmp", true);
    ASSERT_TRUE(AddToZip(tmp / "Zipped.tmp", zipped, ArchivePassword, false));

    EXPECT_FALSE(game->IsValidGameFile(missing));
    EXPECT_FALSE(game->IsValidGameFile(small));
    EXPECT_FALSE(game->IsValidGameFile(lines100));
    EXPECT_TRUE(game->IsValidGameFile(lines101));
    EXPECT_TRUE(game->IsValidGameFile(zipped));
    EXPECT_TRUE(game->IsAiFile(missing));
    EXPECT_FALSE(game->IsAiFile(zipped));
    EXPECT_FALSE(game->IsAiFile(save));
    EXPECT_TRUE(game->IsAiFile(tmp / "Zyv/Scens/Demo.scn"));
    EXPECT_TRUE(game->IsTutorialScenario(missing));
    EXPECT_TRUE(game->IsTutorialScenario(
        tmp.write("nine.scn", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n")));
    EXPECT_FALSE(game->IsTutorialScenario(tmp / "Zyv/Scens/Demo.scn"));
    EXPECT_TRUE(game->IsLongScenario(tmp / "Zyv/Scens/Demo.scn"));
    EXPECT_FALSE(game->IsShortScenario(tmp / "Zyv/Scens/Demo.scn"));

    TScenInfos infos;
    ASSERT_TRUE(game->ReadScenInfosFromFile(zipped, infos));
    EXPECT_EQ(infos.Side1, "KSH");
    EXPECT_EQ(infos.Side1More, "TAM");
    EXPECT_EQ(infos.TurnsLeft, 35);
    EXPECT_EQ(infos.Difficulty, 2);
    EXPECT_EQ(infos.ImageHL, "scen_demo_hl.png");
    EXPECT_TRUE(problems().empty());
}

TEST_F(GameWorld, OrderFiles) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* player = game->PlayerFaction;
    TFaction* orv = game->FindFactionByTag("ORV");
    auto orderFile = [&](TFaction* f, const std::string& name) {
        f->SetInt(fiTurnWritten, game->Turn);
        plat::TStringList block;
        f->Serialize(block);
        block.SaveToFile(tmp / name);
        return tmp / name;
    };
    const std::string before = save();
    // Ten lines, another faction's block, the player's block without the
    // password the game holds for the faction: refused, the player's
    // faction untouched.
    plat::TStringList shortFile;
    for (int i = 0; i < 10; ++i) shortFile.Add("0");
    shortFile.SaveToFile(tmp / "short.ord");
    const std::string own = orderFile(player, "own.ord");
    // The game's text 30 of the player's faction is the player's password.
    Settings().Password = "Seal7";
    player->SetText(ftPassword, "Seal7");
    const std::string sealed = save();
    struct Refused {
        std::string file;
        const char* line;
    };
    for (const Refused& r :
         {Refused{tmp / "short.ord", "not an order file of this turn"},
          Refused{orderFile(orv, "orv.ord"), "the order file of another faction"},
          Refused{own, "the faction's password does not match"}}) {
        EXPECT_FALSE(game->LoadOrderFile(r.file)) << r.line;
        EXPECT_TRUE(game->OrderFileRefused) << r.line;
        EXPECT_TRUE(log.contains(r.line));
        EXPECT_EQ(game->PlayerFaction, player);
        EXPECT_EQ(save(), sealed) << r.line;
    }
    Settings().Password.clear();
    player->SetText(ftPassword, "");
    EXPECT_EQ(save(), before);
    // The player's own orders of this turn are taken.
    EXPECT_TRUE(game->LoadOrderFile(own));
    EXPECT_FALSE(game->OrderFileRefused);
}

// Hosted in the background, the host judges the player's order file right
// after the load did: the load's verdict serves that judgement once,
// without opening the file again, unless something it was judged by
// changed in between.
TEST_F(GameWorld, TheLoadsVerdictOnTheOrderFileServesTheHostOnce) {
    ASSERT_TRUE(load(demoSave()));
    SetBackgroundHosting();
    TFaction* player = game->PlayerFaction;
    const std::string own = tmp / "own.ord";
    auto writeOrders = [&] {
        player->SetInt(fiTurnWritten, game->Turn);
        plat::TStringList block;
        player->Serialize(block);
        ASSERT_TRUE(block.SaveToFile(own));
    };
    writeOrders();
    plat::TStringList text;
    std::string reason;
    auto judgedOpens = [&](bool& accepted) {
        const int64_t before = plat::fileCallCounts().Opens;
        accepted = game->ReadOrderText(own, *player, text, reason);
        return plat::fileCallCounts().Opens - before;
    };
    ASSERT_TRUE(game->LoadOrderFile(own));
    bool accepted = false;
    EXPECT_EQ(judgedOpens(accepted), 0);
    EXPECT_TRUE(accepted);
    EXPECT_GT(text.Count(), 16);
    // Once only: the next judgement reads the file.
    EXPECT_GT(judgedOpens(accepted), 0);
    EXPECT_TRUE(accepted);

    // What the verdict was judged by, changed between the load and the
    // host's judgement: the file is read and judged again.
    struct Change {
        const char* what;
        std::function<void()> change, undo;
        const char* reason;
    };
    const int32_t turn = game->Turn;
    const Change changes[] = {
        {"the faction's password", [&] { player->SetText(ftPassword, "Seal7"); },
         [&] { player->SetText(ftPassword, ""); }, "the faction's password does not match"},
        {"the file", [&] { plat::writeFile(own, "0\r\n"); }, [&] { writeOrders(); },
         "not an order file of this turn"},
        {"the turn", [&] { game->Turn = turn + 1; }, [&] { game->Turn = turn; },
         "not an order file of this turn"},
    };
    for (const Change& c : changes) {
        ASSERT_TRUE(game->LoadOrderFile(own)) << c.what;
        c.change();
        EXPECT_GT(judgedOpens(accepted), 0) << c.what;
        EXPECT_FALSE(accepted) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        c.undo();
    }
    // Another faction's file leaves the player's verdict in place.
    ASSERT_TRUE(game->LoadOrderFile(own));
    TFaction* orv = game->FindFactionByTag("ORV");
    plat::TStringList orvBlock;
    orv->Serialize(orvBlock);
    ASSERT_TRUE(orvBlock.SaveToFile(tmp / "orv.ord"));
    game->ReadOrderText(tmp / "orv.ord", *orv, text, reason);
    EXPECT_EQ(judgedOpens(accepted), 0);
    EXPECT_TRUE(accepted);
}

TEST_F(GameWorld, TheStructurePoolSurvivesASaveAndAReload) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* orv = game->FindFactionByTag("ORV");
    orv->StrucPool.Clear();
    orv->ChangeStrucPool(0, 3);
    orv->ChangeStrucPool(2, 999);
    orv->AddObsoleteStrucGen("Palisade");
    for (int round = 0; round < 2; ++round) {
        plat::TStringList text;
        text.SetText(save());
        ASSERT_TRUE(load(text));
    }
    orv = game->FindFactionByTag("ORV");
    ASSERT_EQ(orv->StrucPool.Count(), 2);
    EXPECT_EQ(orv->StrucPool.GetValue(0), 3);
    EXPECT_EQ(orv->StrucPool.GetValue(2), 999);
    EXPECT_TRUE(orv->IsObsoleteStrucGen("Palisade"));
    EXPECT_EQ(game->FindFactionByTag("KSH")->StrucPool.Count(), 0);
}

TEST_F(GameWorld, AFailedBlockFailsTheSaveAndWritesNoFile) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* orv = game->FindFactionByTag("ORV");
    game->FactionBlockWriter = [orv](TFaction& f, plat::TStringList& block) {
        if (&f == orv) {
            block.Add("{Faction}");  // cut short
            return false;
        }
        return f.Serialize(block);
    };
    plat::TStringList text;
    text.Add("old");
    EXPECT_FALSE(game->Serialize(text, nullptr));
    EXPECT_EQ(text.Count(), 0);
    EXPECT_TRUE(log.contains("The block could not be written:"));
    // With every block written the text is whole again. (That the save
    // flows write no file then is the turn layer's test.)
    game->FactionBlockWriter = nullptr;
    EXPECT_TRUE(game->Serialize(text, nullptr));
    EXPECT_GT(text.Count(), 3);
}

// The host file and every faction's turn file written side by side,
// faction by faction, are the texts each gives written alone, and no
// faction's blocks outlive the writing.
TEST_F(GameWorld, TheFilesOfATurnWrittenSideBySideAreThoseWrittenOneByOne) {
    ASSERT_TRUE(load(demoSave()));
    const auto select = [this](const TFaction* viewer) {
        game->HostWritingHostFile = viewer == nullptr;
        game->HostCurrentFactionUID = viewer ? viewer->GetUID() : -1;
        game->HostRunning = viewer != nullptr;
    };
    std::vector<TFaction*> viewers{nullptr};
    for (int32_t i = 0; i < game->Factions->Count(); ++i) viewers.push_back(game->Factions->Get(i));
    ASSERT_GE(viewers.size(), 3u);
    std::vector<std::string> alone;
    {
        TGameTextShare share;
        for (TFaction* v : viewers) {
            select(v);
            std::string text;
            ASSERT_TRUE(game->SerializeText(text, v, &share));
            alone.push_back(text);
        }
    }
    std::vector<std::unique_ptr<plat::TFileSink>> sinks;
    std::vector<TGameFileOut> outs;
    for (size_t i = 0; i < viewers.size(); ++i) {
        sinks.push_back(std::make_unique<plat::TFileSink>());
        ASSERT_TRUE(sinks.back()->Open(tmp / ("side" + std::to_string(i)), false));
        outs.push_back({viewers[i], sinks.back().get()});
    }
    TGameTextShare share;
    size_t failed = 99;
    ASSERT_EQ(game->SerializeTexts(outs, share, select, failed), TGameSim::TFilesWritten::Ok);
    EXPECT_TRUE(share.Blocks.empty());
    for (size_t i = 0; i < viewers.size(); ++i) {
        ASSERT_TRUE(sinks[i]->Finish(false));
        std::string written;
        ASSERT_TRUE(plat::readFile(tmp / ("side" + std::to_string(i)), written));
        EXPECT_TRUE(written == alone[i]) << "file " << i;
    }

    // A block that cannot be written stops the writing at the first file
    // that asks for it: the host file's.
    TFaction* orv = game->FindFactionByTag("ORV");
    game->FactionBlockWriter = [orv](TFaction& f, plat::TStringList& block) {
        return &f == orv ? false : f.Serialize(block);
    };
    TGameTextShare again;
    std::vector<TGameFileOut> more{{nullptr, nullptr}, {viewers[1], nullptr}};
    EXPECT_EQ(game->SerializeTexts(more, again, select, failed),
              TGameSim::TFilesWritten::BlockFailed);
    EXPECT_EQ(failed, 0u);
    EXPECT_TRUE(
        log.contains("The block could not be written: {Faction} " + std::to_string(orv->GetUID())));
    game->FactionBlockWriter = nullptr;
}

TEST_F(GameWorld, LoadingASavedGameWritesTheLastPlayedGameOnlyOnSuccess) {
    const std::string bad = tmp.write("Zyv/Saves/Bad.hst", "{Gamesim}\r\n{/Gamesim}\r\n");
    EXPECT_FALSE(game->OnLoadGame_FilePicked(bad));
    EXPECT_EQ(Settings().LastPlayedGame, "");
    EXPECT_TRUE(game->OnLoadGame_FilePicked(tmp / "Zyv/Saves/Demo.hst"));
    EXPECT_EQ(game->FileMode, 2);
    EXPECT_EQ(Settings().LastPlayedGame, tmp / "Zyv/Saves/Demo.trn");
    EXPECT_EQ(game->PlayerFaction->GetAILevel(), 0);
}

TEST(EventState, BlocksReadByPosition) {
    orbtest::LogCapture log;
    TEventState s;
    s.Name = "EVT_X";
    s.Occurences = 2;
    s.MaxOccurs = 999;
    plat::TStringList l;
    s.Serialize(l);
    EXPECT_EQ(l.Text(),
              "{EventState}\r\nName=EVT_X\r\nOccurences=2\r\nMaxOccurs=999\r\n{/EventState}\r\n");
    l[0] = "  {EventState} ";
    TEventState back;
    ASSERT_TRUE(back.UnSerialize(l));
    EXPECT_EQ(back.Name, "EVT_X");
    EXPECT_EQ(back.MaxOccurs, 999);
    plat::TStringList shortBlock;
    shortBlock.Add("{EventState}");
    shortBlock.Add("Name=A");
    shortBlock.Add("{/EventState}");
    ASSERT_TRUE(back.UnSerialize(shortBlock));
    EXPECT_EQ(back.Name, "A");
    EXPECT_EQ(back.Occurences, 0);
    TEventStates list;
    list.Add(std::make_unique<TEventState>(s));
    EXPECT_EQ(list.FindByName(" evt_x "), list.Get(0));
}

}  // namespace
