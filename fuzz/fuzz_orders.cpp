// Order files: any input is the Keshan player's order file of the demo
// game, read as the program loads the hosted player's game before a turn,
// then read and merged as the host merges it. Afterwards the game must
// write a text that reads again, hold no UID twice, no element above its
// model's hits, and no faction more elements than it held plus the recruits
// it paid for, each at the price the faction's rules set for it.
//
// Input: the order file's bytes.
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "platform/StringList.h"
#include "settings/USettings.h"

namespace {

plat::TStringList& hostText() {
    static plat::TStringList text;
    return text;
}

std::string& gameFile() {
    static std::string path;
    return path;
}

struct TFactionCount {
    int32_t Elements = 0;
    std::set<int32_t> Units;
    // Taken as the merge is about to place the units, the only step that
    // recruits: the money then and the price of one recruit of each unit
    // definition, by its index.
    int32_t MoneyBeforeUnits = 0;
    std::vector<int64_t> RecruitPrice;
};

std::map<int32_t, TFactionCount> countFactions() {
    std::map<int32_t, TFactionCount> out;
    TFactions& list = *GameSim()->Factions;
    for (int32_t i = 0; i < list.Count(); ++i) {
        TFaction* f = list.Get(i);
        TFactionCount& c = out[f->GetUID()];
        for (int32_t g = 0; g < f->GroupCount(); ++g)
            for (int32_t u = 0; u < f->GetGroup(g)->Count(); ++u) {
                const TUnit* unit = f->GetGroup(g)->Get(u);
                c.Units.insert(unit->UID);
                c.Elements += unit->Count();
            }
    }
    return out;
}

// What one recruit of each definition costs each faction by the rules: its
// models after the faction's upgrades, the faction's cost modifiers and
// inflation, and the computer's discount of the level the order files left
// it. (A definition's own GetCost adds its percent to the models' sum: no
// price.)
void beforeUnits(std::map<int32_t, TFactionCount>& counts) {
    // With a variable unit cost each recruit moves the price of the next,
    // and one price per definition would hold for the first only.
    if (Settings().rulVariableUnitCost) std::abort();
    TFactions& list = *GameSim()->Factions;
    for (int32_t i = 0; i < list.Count(); ++i) {
        TFaction* f = list.Get(i);
        TFactionCount& c = counts[f->GetUID()];
        c.MoneyBeforeUnits = f->GetMoney();
        c.RecruitPrice.assign(static_cast<size_t>(UnitDefs().Count()), 0);
        for (int32_t d = 0; d < UnitDefs().Count(); ++d) {
            TAssets cost;
            f->GetUnitDefCost(*UnitDefs().At(d), cost);
            c.RecruitPrice[static_cast<size_t>(d)] = cost.Money;
        }
    }
}

void checkInvariants(const std::map<int32_t, TFactionCount>& before) {
    std::set<int32_t> uids;
    const auto once = [&](int32_t uid) {
        if (!uids.insert(uid).second) std::abort();
    };
    TFactions& list = *GameSim()->Factions;
    for (int32_t i = 0; i < list.Count(); ++i) {
        TFaction* f = list.Get(i);
        auto was = before.find(f->GetUID());
        if (was == before.end()) std::abort();
        int64_t recruitElements = 0, recruitMoney = 0;
        int32_t elements = 0;
        for (int32_t g = 0; g < f->GroupCount(); ++g) {
            TGroup* group = f->GetGroup(g);
            once(group->UID);
            for (int32_t u = 0; u < group->Count(); ++u) {
                TUnit* unit = group->Get(u);
                once(unit->UID);
                elements += unit->Count();
                for (int32_t e = 0; e < unit->Count(); ++e) {
                    const TSubUnit* element = unit->Get(e);
                    once(element->UID);
                    if (element->Hits > element->MaxHits()) std::abort();
                }
                if (was->second.Units.count(unit->UID)) continue;
                // A unit the merge made: a recruit of a definition, paid.
                const TUnitDef* def = UnitDefs().At(unit->UnitType);
                if (!def || !unit->IsNewRecruit()) std::abort();
                recruitElements += unit->Count();
                recruitMoney += was->second.RecruitPrice.at(static_cast<size_t>(unit->UnitType));
            }
        }
        if (elements > was->second.Elements + recruitElements) std::abort();
        // Placing the units takes the recruits' price, no more, no less.
        if (static_cast<int64_t>(was->second.MoneyBeforeUnits) - f->GetMoney() != recruitMoney)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    const std::string root = fuzzsup::LoadDemoProgram();
    gameFile() = root + "Zyv/Saves/Demo/Demo.hst";
    if (!hostText().LoadFromFile(gameFile())) std::abort();
    return 0;
}

// The hosted player's path: the file read into the player's own game as
// the program loads it before a turn. A refused file leaves the game as it
// was; any file leaves a game that writes a text that reads again.
void loadAsHostedPlayer(TGameSim& game, const std::string& orders) {
    plat::TStringList lines = hostText();
    if (!game.UnSerialize(lines, "demo")) std::abort();
    game.GameFile = gameFile();
    game.PlayerFaction = game.FindFactionByTag("KSH");
    if (!game.PlayerFaction) std::abort();
    plat::TStringList before;
    if (!game.Serialize(before, nullptr)) std::abort();
    const bool loaded = game.LoadOrderFile(orders);
    if (loaded == game.OrderFileRefused) std::abort();
    plat::TStringList after;
    if (!game.Serialize(after, nullptr)) std::abort();
    if (!loaded && after.Text() != before.Text()) std::abort();
    plat::TStringList again;
    again.SetText(after.Text());
    if (!game.UnSerialize(again, "written")) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsup::QuietLog();
    TGameSim& game = *GameSim();
    plat::TStringList lines = hostText();
    if (!game.UnSerialize(lines, "demo")) std::abort();
    TFaction* player = game.FindFactionByTag("KSH");
    if (!player) std::abort();
    const std::string orders = THost::OrderFilePath(gameFile(), *player);
    plat::writeFile(orders, std::string(reinterpret_cast<const char*>(data), size));
    loadAsHostedPlayer(game, orders);
    // The host's path: the turn reloaded and every faction's orders merged.
    lines = hostText();
    if (!game.UnSerialize(lines, "demo")) std::abort();
    game.GameFile = gameFile();
    game.FileMode = 1;
    THost& host = CreateHost(game);
    std::map<int32_t, TFactionCount> before = countFactions();
    host.SetBusy(true);
    bool merged = host.ReadOrderFiles() && host.CheckStructures() && host.CheckRegions() &&
                  host.CheckGroups();
    if (merged) beforeUnits(before);
    merged = merged && host.CheckUnits();
    host.SetBusy(false);
    if (!merged) std::abort();
    checkInvariants(before);
    plat::TStringList written;
    if (!game.Serialize(written, nullptr)) std::abort();
    plat::TStringList again;
    again.SetText(written.Text());
    if (!game.UnSerialize(again, "written")) std::abort();
    return 0;
}
