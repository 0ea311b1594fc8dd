// Whole games played by the computer alone: a new game of the demo made
// through the new-game flow with every faction given to the AI ("AllAI"),
// then five turns hosted by the program, each on the files the run before
// wrote. Every run is clean; every computer faction runs its AI each turn,
// leaves its order file and its reports, and over the five turns every
// faction that holds stacks (tribes aside) fights, the computer sends a
// stack of each somewhere new (a minor realm only within its own lands),
// and each realm has units raised. Two copies of the same game
// played side by side end with the same files. The generator's small game
// is played the same way, and so is the advanced demo, where the computer
// also runs the economy and the diplomacy: it sets taxes, trades, builds,
// answers proposals, moves the clans and has units raised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "host/SmallProgram.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"
#include "world/URegion.h"
#include "world/UStructures.h"

namespace {

namespace fs = std::filesystem;

constexpr int Turns = 5;

struct FactionFacts {
    int32_t uid = 0;
    std::string tag, name, fileID;
    bool tribe = false;  // a tribe nobody plays: it only behaves
    bool playable = false;
    // A minor realm's land stacks keep to its own lands (the isle kingdom's
    // lie across the sea, and its fleets sail once the naval phases do).
    bool minor = false;
};

// Where each faction's stacks stand and go: group UID -> (start, end).
using Placement = std::map<int32_t, std::map<int32_t, std::pair<int32_t, int32_t>>>;

bool contains(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}

std::string readText(const fs::path& file) {
    std::string text;
    plat::readFile(file.string(), text);
    return text;
}

// Turns on every faction's computer player in a module copy's options.
void giveEveryFactionToTheAI(const fs::path& module) {
    const fs::path opt = module / "Settings/General.opt";
    plat::writeFile(opt.string(), "AllAI = 1\r\n" + readText(opt));
}

// The factions of the loaded game and where their stacks stand and go.
std::vector<FactionFacts> factionsOfTheGame() {
    std::vector<FactionFacts> out;
    TFactions& factions = *GameSim()->Factions;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        out.push_back({f->GetUID(), f->GetTag(), f->GetName(), f->GetFileID(),
                       !f->IsPlayable() && f->GetKind() == 3, f->IsPlayable(),
                       !f->IsHumanOrMajor()});
    }
    return out;
}

// Every unit of the game, by the UID of the faction that holds it.
std::map<int32_t, std::set<int32_t>> unitsOfTheGame() {
    std::map<int32_t, std::set<int32_t>> out;
    TFactions& factions = *GameSim()->Factions;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        std::set<int32_t>& units = out[f->GetUID()];
        for (int32_t g = 0; g < f->GroupCount(); ++g)
            for (int32_t u = 0; u < f->GetGroup(g)->Count(); ++u)
                units.insert(f->GetGroup(g)->Get(u)->UID);
    }
    return out;
}

Placement placementOfTheGame() {
    Placement out;
    TFactions& factions = *GameSim()->Factions;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        for (int32_t g = 0; g < f->GroupCount(); ++g) {
            const TGroup* group = f->GetGroup(g);
            out[f->GetUID()][group->UID] = {group->StartSubSpace, group->EndSubSpace};
        }
    }
    return out;
}

// The groups the computer gave a new destination in a run, as its AI log
// reports each group's chosen agenda: "<UID>-<name> Power:.. Health:..%
// <start>><target> Mission:..", the target differing from the start.
std::set<int32_t> groupsSentOut(const std::string& aiLog) {
    std::set<int32_t> out;
    size_t at = 0;
    while ((at = aiLog.find(" Mission:", at)) != std::string::npos) {
        const size_t lineStart = aiLog.rfind('\n', at) + 1;  // npos + 1 is 0
        const std::string line = aiLog.substr(lineStart, at - lineStart);
        at += 9;
        const size_t health = line.find(" Health:");
        const size_t route = line.find("% ", health == std::string::npos ? 0 : health);
        const size_t arrow = line.find('>', route == std::string::npos ? 0 : route);
        if (health == std::string::npos || route == std::string::npos || arrow == std::string::npos)
            continue;
        if (line.substr(route + 2, arrow - route - 2) == line.substr(arrow + 1)) continue;
        // The message follows the time and severity columns.
        const size_t dash = line.find('-', line.find(")  ") + 3);
        const size_t first = line.find_first_of("0123456789", line.find(")  ") + 3);
        if (dash == std::string::npos || first == std::string::npos || first > dash) continue;
        out.insert(std::stoi(line.substr(first, dash - first)));
    }
    return out;
}

// One program folder holding a module and a game of it, hosted turn after
// turn by the program; what each run left is checked as it comes.
class PlayedGame {
public:
    // root: the program folder; game: its game folder name under Saves
    // (e.g. "Demo"); the player's turn file is "<game>~<playerFileID>.trn".
    PlayedGame(fs::path root, std::string game, std::string playerFileID)
        : root_(std::move(root)), game_(std::move(game)), player_(std::move(playerFileID)) {}

    fs::path module() const { return root_ / "Zyv"; }
    fs::path gameFolder() const { return module() / "Saves" / game_; }
    fs::path logs() const { return module() / "Logs"; }

    int host() const {
        const std::string cmd = "cd '" + root_.string() + "' && ./orb host '" + game_ + "/" +
                                game_ + "~" + player_ + ".trn' >/dev/null 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }

    // The checks of one hosted run (turn counts from 1); `armed` are the
    // factions that held stacks when it began (only they have agendas to
    // choose from and table).
    void checkRun(int turn, const std::vector<FactionFacts>& factions,
                  const std::set<int32_t>& armed) const {
        SCOPED_TRACE("turn " + std::to_string(turn));
        for (const char* file : {"!Main log.txt", "!HostLog.txt", "!AILog.txt"}) {
            plat::TStringList lines;
            lines.LoadFromFile((logs() / file).string());
            for (const std::string& l : lines.Lines()) {
                EXPECT_FALSE(contains(l, "[Critical ]")) << file << ": " << l;
                EXPECT_FALSE(contains(l, "[Error    ]")) << file << ": " << l;
                EXPECT_FALSE(contains(l, "Exception caught:")) << file << ": " << l;
            }
        }
        const std::string aiLog = readText(logs() / "!AILog.txt");
        std::set<std::string> reports;
        for (const auto& e : fs::directory_iterator(logs() / "AI"))
            if (e.is_regular_file()) reports.insert(e.path().filename().string());
        for (const FactionFacts& f : factions) {
            // A tribe that holds stacks only behaves: its bands are weighed.
            if (f.tribe) {
                if (armed.count(f.uid)) {
                    EXPECT_NE(aiLog.find("Entering CalcTribalBehavior (_CTB_)"), std::string::npos)
                        << f.tag;
                }
                continue;
            }
            SCOPED_TRACE(f.tag);
            // Its run began and ended.
            const size_t start = aiLog.find("*** Starting Process on " + f.name + " ");
            ASSERT_NE(start, std::string::npos);
            EXPECT_NE(aiLog.find("AI Process done in", start), std::string::npos);
            // Its orders, as the host kept them, and its reports.
            EXPECT_TRUE(fs::exists(gameFolder() / "Backup1" / (game_ + "~" + f.fileID + ".ord")));
            for (const char* ending : {"_DataDump.txt", "_AgendasDump.txt", "_Agendas.csv"}) {
                if (!armed.count(f.uid) && std::string(ending) == "_Agendas.csv") continue;
                bool found = false;
                for (const std::string& r : reports)
                    found = found || (r.rfind(f.tag, 0) == 0 && r.size() > f.tag.size() &&
                                      r.find(ending) != std::string::npos);
                EXPECT_TRUE(found) << ending;
            }
        }
    }

    // The battle log's participants of the run: the factions whose units
    // fired or were fired at (a target is named by its faction's name,
    // which the generated factions may share: then only firing counts).
    std::set<std::string> fighters(const std::vector<FactionFacts>& factions) const {
        const std::string battles = readText(logs() / "!BattleLog.txt");
        std::set<std::string> out;
        for (const FactionFacts& f : factions) {
            const bool named =
                std::count_if(factions.begin(), factions.end(),
                              [&](const FactionFacts& o) { return o.name == f.name; }) == 1;
            if (contains(battles, "Picked: " + f.tag + " ") ||
                (named && contains(battles, "Target unit is:  " + f.name + "\\")))
                out.insert(f.tag);
        }
        return out;
    }

    // The host, turn, order and backup files and the AI's reports (the
    // logs with their times left out).
    std::map<std::string, std::string> outcome() const {
        auto files = orbtest::FilesUnder(gameFolder());
        for (auto& [name, data] : orbtest::FilesUnder(logs() / "AI")) files["AI/" + name] = data;
        return files;
    }

private:
    fs::path root_;
    std::string game_, player_;
};

// Loads a host file into the game object (the module loaded from `root`).
bool loadHostFile(const fs::path& file) {
    plat::TStringList lines;
    return lines.LoadFromFile(file.string()) && GameSim()->UnSerialize(lines, "host file");
}

// What a game's own checks see: the game object as a host file left it
// (turn 0: the game as it began) and the AI log of the run that wrote it
// (empty for turn 0).
using Observer = std::function<void(int turn, const std::string& aiLog)>;

// Plays five turns of the game in `a` and, from the same files, in `b`.
// The facts of the game are taken from `a`'s host files, read with the
// module of a third copy, `reader`: a process that loads a module shares
// its log folder, and a run that is not its folder's one user keeps the
// old AI reports there. With `everyRealmRaises`, each playable faction's
// computer player has units raised within the five turns.
void playAndCheck(PlayedGame& a, PlayedGame& b, const fs::path& reader,
                  const Observer& observe = nullptr, bool everyRealmRaises = false) {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    plat::setFolderOverrides(reader.string() + "/", (reader / "docs/").string(),
                             (reader / "state/").string());
    ASSERT_TRUE(scengen::LoadModule());
    ASSERT_TRUE(loadHostFile(a.gameFolder() / (a.gameFolder().filename().string() + ".hst")));
    const std::vector<FactionFacts> factions = factionsOfTheGame();
    Placement before = placementOfTheGame();
    // Every unit of the game as it began: one a faction takes from another
    // is not one it raised.
    std::set<int32_t> oldUnits;
    for (const auto& [faction, units] : unitsOfTheGame())
        oldUnits.insert(units.begin(), units.end());
    std::set<std::string> raised;
    if (observe) observe(0, "");
    // Per faction: the computer gave one of its groups a new destination
    // and the group set out (it stands elsewhere, is still on its way, or
    // was merged into the stack it joined); its units fought a battle.
    std::map<std::string, bool> sent, fought;
    std::set<int32_t> everArmed;
    for (int turn = 1; turn <= Turns; ++turn) {
        ASSERT_EQ(a.host(), 0) << "turn " << turn;
        ASSERT_EQ(b.host(), 0) << "turn " << turn;
        std::set<int32_t> armed;
        for (const auto& [faction, groups] : before)
            if (!groups.empty()) armed.insert(faction);
        a.checkRun(turn, factions, armed);
        for (const int32_t uid : armed) everArmed.insert(uid);
        for (const std::string& tag : a.fighters(factions)) fought[tag] = true;
        const std::string aiLog = readText(a.logs() / "!AILog.txt");
        // Every phase of the computer player is built.
        EXPECT_FALSE(contains(aiLog, " not built")) << "turn " << turn;
        const std::set<int32_t> given = groupsSentOut(aiLog);
        ASSERT_TRUE(loadHostFile(a.gameFolder() / (a.gameFolder().filename().string() + ".hst")));
        if (observe) observe(turn, aiLog);
        for (const auto& [faction, units] : unitsOfTheGame())
            for (const int32_t u : units)
                if (!oldUnits.count(u))
                    for (const FactionFacts& f : factions)
                        if (f.uid == faction) raised.insert(f.tag);
        const Placement after = placementOfTheGame();
        for (const FactionFacts& f : factions) {
            const auto was = before.find(f.uid);
            if (was == before.end()) continue;
            const auto is = after.find(f.uid);
            for (const auto& [uid, where] : was->second) {
                if (!given.count(uid)) continue;
                const bool gone = is == after.end() || !is->second.count(uid);
                const bool went = !gone && is->second.at(uid).first != where.first;
                const bool going = !gone && is->second.at(uid).second >= 0 &&
                                   is->second.at(uid).second != is->second.at(uid).first;
                if (gone || went || going) sent[f.tag] = true;
            }
        }
        before = after;
    }
    plat::resetFolderOverrides();
    // Every faction that holds stacks, tribes aside (they only behave),
    // fights, and the computer sends it out (a minor realm where it may go).
    for (const FactionFacts& f : factions) {
        if (f.tribe || !everArmed.count(f.uid)) continue;
        if (!f.minor) {
            EXPECT_TRUE(sent[f.tag]) << f.tag << " gave no group a new destination";
        }
        EXPECT_TRUE(fought[f.tag]) << f.tag << " fought no battle";
    }
    for (const FactionFacts& f : factions) {
        if (everyRealmRaises && f.playable && !f.tribe) {
            EXPECT_TRUE(raised.count(f.tag)) << f.tag << " had no unit raised";
        }
    }
    // The same game played twice ends with the same files.
    const auto outA = a.outcome(), outB = b.outcome();
    EXPECT_EQ(outA.size(), outB.size());
    for (const auto& [name, data] : outA) {
        const auto other = outB.find(name);
        if (other == outB.end()) {
            ADD_FAILURE() << name << " is missing from the second copy";
            continue;
        }
        if (other->second == data) continue;
        // Where they part, for the reader of the failure.
        size_t at = 0;
        while (at < data.size() && at < other->second.size() && data[at] == other->second[at]) ++at;
        const size_t from = at > 80 ? at - 80 : 0;
        ADD_FAILURE() << name << " differs at byte " << at << ":\n"
                      << data.substr(from, 160) << "\n---\n"
                      << other->second.substr(from, 160);
    }
}

// A program folder at `root` with the module and a new game of its
// scenario `scenario` (also the game's name), every faction the AI's.
bool newGameForTheAI(const fs::path& root, const std::string& scenario) {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    fs::create_directories(root);
    orbtest::CopyModules(root);
    orbtest::PlaceProgram(root / "orb");
    fs::remove_all(root / "Zyv/Saves" / scenario);
    giveEveryFactionToTheAI(root / "Zyv");
    plat::setFolderOverrides(root.string() + "/", (root / "docs/").string(),
                             (root / "state/").string());
    std::string turnFile;
    const bool made =
        scengen::LoadModule() && scengen::NewGame(GlobVar().ScensPath + "\\" + scenario + ".scn",
                                                  "KSH", scengen::DemoGameSeed, turnFile);
    plat::resetFolderOverrides();
    return made;
}

TEST(AIEndToEnd, TheDemoPlayedByTheComputerForFiveTurns) {
    orbtest::TempDir tmp;
    const fs::path rootA = fs::path(tmp.path()) / "a", rootB = fs::path(tmp.path()) / "b",
                   reader = fs::path(tmp.path()) / "reader";
    ASSERT_TRUE(newGameForTheAI(rootA, "Demo"));
    // Each copy writes its own logs and reports.
    fs::copy(rootA, rootB, fs::copy_options::recursive);
    fs::copy(rootA, reader, fs::copy_options::recursive);
    PlayedGame a(rootA, "Demo", "KSH"), b(rootB, "Demo", "KSH");
    playAndCheck(a, b, reader, nullptr, true);
}

TEST(AIEndToEnd, TheSmallGamePlayedByTheComputerForFiveTurns) {
    orbtest::TempDir tmp;
    const fs::path rootA = fs::path(tmp.path()) / "a", rootB = fs::path(tmp.path()) / "b",
                   reader = fs::path(tmp.path()) / "reader";
    ASSERT_TRUE(orbtest::MakeSmallProgram(fs::path(tmp.path()) / "work", rootA));
    giveEveryFactionToTheAI(rootA / "Zyv");
    fs::copy(rootA, rootB, fs::copy_options::recursive);
    fs::copy(rootA, reader, fs::copy_options::recursive);
    PlayedGame a(rootA, "Small", "KSH"), b(rootB, "Small", "KSH");
    playAndCheck(a, b, reader);
}

// The economy and diplomacy a computer faction leaves in the game object.
struct Holdings {
    std::map<int32_t, int32_t> taxes;                       // tax code -> level
    std::string trades;                                     // buy requests and sell proposals
    std::set<int32_t> structures;                           // every structure of it
    std::map<int32_t, std::pair<int32_t, int32_t>> groups;  // UID -> (region, posture)
};

std::map<int32_t, Holdings> holdingsOfTheGame() {
    std::map<int32_t, Holdings> out;
    TFactions& factions = *GameSim()->Factions;
    for (int32_t i = 0; i < factions.Count(); ++i) {
        TFaction* f = factions.Get(i);
        Holdings& h = out[f->GetUID()];
        for (int32_t code = taxCensus; code <= taxMaritime; ++code)
            h.taxes[code] = f->GetTaxLevel(code);
        if (f->BuyRequests.Count() + f->SellProposals.Count() > 0)
            h.trades = f->BuyRequests.Serialize() + "|" + f->SellProposals.Serialize();
        for (int32_t r = 0; r < f->Regions.Count(); ++r) {
            const TRegion* region = f->Regions.Get(r);
            for (int32_t k = 0; k < region->Structures.Count(); ++k) {
                const TStructure* s = region->Structures.Get(k);
                if (s->FactionUID != f->GetUID()) continue;
                h.structures.insert(s->UID);
            }
        }
        for (int32_t g = 0; g < f->GroupCount(); ++g) {
            const TGroup* group = f->GetGroup(g);
            h.groups[group->UID] = {group->StartSubSpace, group->Posture};
        }
    }
    return out;
}

// The AI log's answer to a received proposal: what follows its
// "Checking <option> sent by <sender UID> <sender name>" line up to the
// next proposal checked.
std::string answerTo(const std::string& aiLog, int32_t senderUID, const std::string& sender) {
    const std::string key = " sent by " + std::to_string(senderUID) + " " + sender;
    const size_t at = aiLog.find(key);
    if (at == std::string::npos) return "";
    const size_t next = aiLog.find("Checking ", at);
    const std::string reply = aiLog.substr(at, next == std::string::npos ? 2000 : next - at);
    for (const char* answer : {"Accepted!", "Refused and we don't reply", "Refused!", "Autoreject"})
        if (contains(reply, answer)) return answer;
    return "";
}

TEST(AIEndToEnd, TheAdvancedDemoPlayedByTheComputerForFiveTurns) {
    orbtest::TempDir tmp;
    const fs::path rootA = fs::path(tmp.path()) / "a", rootB = fs::path(tmp.path()) / "b",
                   reader = fs::path(tmp.path()) / "reader";
    ASSERT_TRUE(newGameForTheAI(rootA, "DemoAdvanced"));
    fs::copy(rootA, rootB, fs::copy_options::recursive);
    fs::copy(rootA, reader, fs::copy_options::recursive);
    PlayedGame a(rootA, "DemoAdvanced", "KSH"), b(rootB, "DemoAdvanced", "KSH");

    std::vector<FactionFacts> factions;
    std::map<int32_t, Holdings> start, last;
    // Every structure of the game as it began: one a faction takes from
    // another is not one it built.
    std::set<int32_t> oldStructures;
    // Received proposals waiting when the game began: receiver -> senders.
    std::map<int32_t, std::vector<std::pair<int32_t, std::string>>> waiting;
    std::set<std::string> taxed, traded, built, answered, tribesActed;
    bool fleetMission = false, staging = false, stagingWeighed = true;
    const Observer observe = [&](int turn, const std::string& aiLog) {
        // The coast: a fleet gets a mission, and a theater is chosen to
        // stage a landing on a planned landing region.
        fleetMission = fleetMission || contains(aiLog, "_AFA_");
        staging = staging || contains(aiLog, "_ESR_ Amphibious Staging Region:");
        if (turn > 0)
            stagingWeighed =
                stagingWeighed && (contains(aiLog, "_ESR_ Amphibious Staging Region:") ||
                                   contains(aiLog, "_ESR_ No theater can have a staging region."));
        const std::map<int32_t, Holdings> now = holdingsOfTheGame();
        if (turn == 0) {
            factions = factionsOfTheGame();
            start = last = now;
            for (const auto& [uid, h] : now)
                oldStructures.insert(h.structures.begin(), h.structures.end());
            TFactions& all = *GameSim()->Factions;
            for (int32_t i = 0; i < all.Count(); ++i) {
                const TFaction* f = all.Get(i);
                const TDiploObjectList* in = f->DiploIncoming.get();
                for (int32_t k = 0; in && k < in->GetCount(); ++k)
                    if (const TFaction* sender = in->Get(k)->GetSender())
                        waiting[f->GetUID()].push_back({sender->GetUID(), sender->GetName()});
            }
            return;
        }
        for (const FactionFacts& f : factions) {
            const Holdings& was = last.at(f.uid);
            const Holdings& is = now.at(f.uid);
            if (f.tribe) {
                for (const auto& [uid, place] : was.groups) {
                    const auto it = is.groups.find(uid);
                    if (it != is.groups.end() && it->second != place) tribesActed.insert(f.tag);
                }
                continue;
            }
            if (is.taxes != start.at(f.uid).taxes) taxed.insert(f.tag);
            if (!is.trades.empty() && is.trades != start.at(f.uid).trades) traded.insert(f.tag);
            // Begun during the five turns (the demo's structures take fewer
            // days than a turn has: the host file shows them finished).
            for (const int32_t s : is.structures)
                if (!oldStructures.count(s)) built.insert(f.tag);
            if (turn == 1)
                for (const auto& [uid, name] : waiting[f.uid])
                    if (!answerTo(aiLog, uid, name).empty()) answered.insert(f.tag);
        }
        last = now;
    };
    playAndCheck(a, b, reader, observe, true);

    std::set<std::string> computer, withProposals;
    for (const FactionFacts& f : factions)
        if (!f.tribe) computer.insert(f.tag);
    for (const FactionFacts& f : factions)
        if (!f.tribe && !waiting[f.uid].empty()) withProposals.insert(f.tag);
    const auto some = [](const std::set<std::string>& tags) {
        std::string out;
        for (const std::string& t : tags) out += " " + t;
        return out;
    };
    SCOPED_TRACE("computer factions:" + some(computer));
    EXPECT_FALSE(taxed.empty()) << "no computer faction changed a tax level";
    EXPECT_FALSE(traded.empty()) << "no computer faction placed a trade";
    EXPECT_FALSE(built.empty()) << "no computer faction began a structure";
    ASSERT_FALSE(withProposals.empty()) << "the demo's waiting proposal is gone";
    EXPECT_EQ(answered, withProposals) << "answered:" << some(answered);
    EXPECT_FALSE(tribesActed.empty()) << "no tribal band moved or changed posture";
    EXPECT_TRUE(fleetMission) << "no fleet was given a mission";
    // The horde presses on Orvale, the League's only gathering region, from
    // the first turns: a landing is staged only from a region held safely
    // (its local ratio above the staging ratio; the landing plans' own
    // tests check that rule), so this game may stage none. Each turn the
    // sea powers weigh it all the same.
    EXPECT_TRUE(stagingWeighed) << "a turn's computer players never weighed a landing";
    std::cout << "taxed:" << some(taxed) << "\ntraded:" << some(traded) << "\nbuilt:" << some(built)
              << "\nanswered:" << some(answered) << "\ntribes acting:" << some(tribesActed)
              << "\nlanding staged: " << (staging ? "yes" : "no") << "\n";
}

}  // namespace
