#include "scengen/ColonialRivals.h"

#include <string>

namespace scengen {

namespace {

TScenFaction* findFaction(TScenarioDesc& d, const std::string& tag) {
    for (TScenFaction& f : d.Factions)
        if (f.Tag == tag) return &f;
    return nullptr;
}

}  // namespace

// The Tamrik Highlands are the second colonial area, with the clans' hill
// fort of Highmoot as capital. The khan claims a sphere over the highlands
// (6, the larger) and over the Fenlands (3), and rides there beside the
// sea powers: League factors and a Vesseran mission trade at Highmoot and
// in Whitecrown. In the Fenlands the khan's foothold is his share of the
// Clanhold (which the colonies already give), beside the League's
// protectorate at Fenmire and the Vesseran court at Cinderstrand. Nobody
// tops the highlands' capital beyond mere presence (status 0), so no
// master pushes the others back there.
void AddColonialRivals(TScenarioDesc& d) {
    constexpr int32_t Fenlands = 6, TamrikHighlands = 4;
    constexpr int32_t Whitecrown = 6, TamrikVale = 11, Highmoot = 13;
    if (TScenFaction* ksh = findFaction(d, "KSH"))
        ksh->SOIValues = {{TamrikHighlands, 6}, {Fenlands, 3}};
    d.Stakes.push_back({"KSH", Highmoot, 0, 0, 35, 0});
    d.Stakes.push_back({"KSH", TamrikVale, 0, 0, 25, 0});
    d.Stakes.push_back({"ORV", Highmoot, 0, 0, 20, 0});
    d.Stakes.push_back({"ORV", Whitecrown, 0, 0, 30, 0});
    d.Stakes.push_back({"VES", Highmoot, 0, 0, 15, 0});
}

}  // namespace scengen
