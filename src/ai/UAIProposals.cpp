// The proposals of the computer player's diplomacy: a faction losing a war
// may offer its winner peace with concessions worth the war score it
// lacks (regions, colonies, freed nations, then reparations), and on its
// active turns a faction sends up to four new proposals to factions drawn
// from its neighbours, each on a roll of the option's own chance.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ai/UAIEngine.h"
#include "factionmods/UColonialModule.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "world/URegionDef.h"

namespace {

// The concessions of one peace offer and the war score they still lack
// (negative until they are enough).
struct TConcessions {
    int32_t Rem = 0;
    TIntList Regions, Colonies, Nations;
};

// Up to `draws` draws of a random candidate while some are left and the
// score is still lacking: the first that costs less than one and a half
// times what is missing is ceded and leaves the list; dearer ones stay and
// may be drawn again.
template <class Item, class Cost, class Cede>
void drawConcession(std::vector<Item>& candidates, int32_t draws, int32_t& rem, Cost cost,
                    Cede cede) {
    for (int32_t n = 0; n < draws && !candidates.empty() && rem < 0; ++n) {
        const size_t index =
            static_cast<size_t>(RandomInt(static_cast<int32_t>(candidates.size())));
        const int32_t c = cost(candidates[index]);
        if (c >= 1.5 * std::abs(int64_t{rem})) continue;
        rem = SaturatingAdd(rem, c);
        cede(candidates[index], c);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
}

}  // namespace

void TAIEngine::ProposePeaceAsLoser(TFaction& faction) {
    TDiploObjectList* global = GameSim ? GameSim->DiploObjects.get() : nullptr;
    if (!global) return;
    std::vector<TDiploObject*> wars;
    global->FetchAllDiploObjectsThisAttrib(&faction, wars, true, "*War*");
    AILog({"Checking wars, we have", static_cast<int32_t>(wars.size()), "underway"});
    const int32_t turn = GameSim->Turn;
    for (TDiploObject* w : wars) {
        TFaction* enemy = w->GetOtherSide(&faction);
        if (!enemy) continue;
        const int32_t ws = w->GetWarScore(&faction);
        if (ws >= 0) {
            AILog({"In the war vs", enemy->GetUID(), enemy->GetName(), "WS is", ws,
                   "waiting for loser to propose instead, skipping eval."});
            continue;
        }
        AILog({"In the war vs", enemy->GetUID(), enemy->GetName(), "WS is", ws,
               "for us as viewing faction"});
        int32_t bias = faction.AIGuide.GetDiploItemBias(enemy->GetTag(), "*Peace*");
        if (bias == 100) bias = faction.AIGuide.GetDiploRelBias(enemy->GetTag());
        int32_t chance = RandomRound(2.0 * std::abs(int64_t{ws}) * bias / 100.0);
        chance = SaturatingAdd(chance, std::min(chance, (turn - w->StartTurn) / 3));
        const int32_t roll = Dice(100);
        AILog({"AcceptChance", chance, "Rolled", roll});
        if (chance < roll) continue;
        const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
        const TDiplomacyDef* peace = defs ? defs->GetByAttribute("*PeaceLoseProp*") : nullptr;
        AILog({"We propose peace as loser"});
        TFaction* winner = w->GetLeadingSide();
        if (!peace || !winner || global->CheckNewRequest(&faction, winner, false, *peace) != 0)
            continue;
        // What the winner may take: its claims on the faction's regions,
        // the faction's colonies, the nations the faction holds down.
        TDoubleList claimable;
        winner->GetClaimableRegions(&faction, claimable);
        std::vector<std::pair<int32_t, int32_t>> regions;
        for (int32_t i = 0; i < claimable.Count(); ++i)
            regions.emplace_back(claimable.Keys.Items(i), claimable.Values.Items(i));
        std::vector<const TColonialArea*> colonies;
        faction.GetColonialAreasHeldBy(&faction, colonies);
        std::vector<TFaction*> nations;
        winner->GetLiberableNations(&faction, nations);
        TConcessions c;
        c.Rem = ws;
        for (int32_t i = 1; i <= 5 && c.Rem < 0; ++i) {
            if (Dice(100) <= 120 - 20 * i)
                drawConcession(
                    regions, 6, c.Rem, [](const auto& r) { return r.second; },
                    [&](const auto& r, int32_t cost) {
                        c.Regions.Add(r.first);
                        const TRegionDef* def = RegionDefs().At(r.first);
                        AILog({"Proposing region", r.first, def ? def->Name : std::string(),
                               "WS Cost", cost, "remains", c.Rem});
                    });
            if (Dice(100) <= 50 - 7 * i)
                drawConcession(
                    colonies, 6, c.Rem,
                    [&](const TColonialArea* a) { return faction.GetRegionsValue(a->Regions); },
                    [&](const TColonialArea* a, int32_t cost) {
                        c.Colonies.Add(a->UID);
                        AILog({"Proposing colony", a->UID, a->Name, "WS Cost", cost, "remains",
                               c.Rem});
                    });
            if (Dice(100) <= 20 - 2 * i)
                drawConcession(
                    nations, 1, c.Rem,
                    [&](const TFaction* n) { return faction.GetFreeNationWarScoreCost(n); },
                    [&](const TFaction* n, int32_t cost) {
                        c.Nations.Add(n->GetUID());
                        AILog({"Proposing liberate nation", n->GetUID(), n->GetName(), "WS Cost",
                               cost, "remains", c.Rem});
                    });
        }
        // Reparations make up the rest, over at most 20 payments.
        int32_t amount = 0, payments = 0;
        if (c.Rem < 0) {
            amount = faction.GetReparationsWorth() / 3;
            for (payments = 1;; ++payments) {
                const int32_t value = faction.GetReparationsWarScoreCost(amount, payments);
                AILog({"Proposing reparations", "total value", value});
                if (SaturatingAdd(c.Rem, value) >= 0 || payments == 20) break;
            }
        }
        TDiploObject* p = faction.CreateProposal(winner, *peace);
        if (!p) continue;
        p->WarScore = ws;
        p->AddClaimTerm(false, c.Regions);
        p->AddColonyTerm(false, c.Colonies);
        p->AddFreeNationTerm(false, c.Nations);
        // Nothing to pay is no term.
        if (amount > 0) p->AddReparationsTerm(false, amount, payments);
    }
}

void TAIEngine::SendNewProposals(TDiploView& view, bool canSend) {
    TFaction& faction = view.Faction;
    AILog({"*** Checking new proposals ***"});
    if (faction.GetDiplomats() < 1 || faction.GetCapitalRegion() < 0 || !canSend ||
        !faction.HasOwnedRegion())
        return;
    if (faction.GetKind() != 0 && !IsScheduledTurn(faction, 4, "HandleAdvancedDiplomacy")) return;
    std::vector<TFaction*> neighbours, candidates;
    faction.GetNeighbourFactions(neighbours);
    const int32_t projection = faction.Attributes.GetValueByCode(80);
    if ((projection == 1 || projection == 2) && faction.Owner) {
        for (int32_t i = 0; i < faction.Owner->Count(); ++i) {
            TFaction* f = faction.Owner->Get(i);
            if (f && f != &faction && f->GetTag() != "NON" && f->GetTag() != "REB")
                candidates.push_back(f);
        }
    } else {
        candidates = neighbours;
    }
    const auto isNeighbour = [&](const TFaction* f) {
        return std::find(neighbours.begin(), neighbours.end(), f) != neighbours.end();
    };
    std::vector<const TDiplomacyDef*> items;
    for (int32_t time = 0; time < 4; ++time) {
        if (candidates.empty()) continue;
        // Candidates and options stay in their lists: one may be drawn
        // again in the same run.
        TFaction* t =
            candidates[static_cast<size_t>(RandomInt(static_cast<int32_t>(candidates.size())))];
        AILog({"Proposing to", t->GetUID(), t->GetName()});
        faction.GetAvailableDiploObjects(t, 1, items);
        if (items.empty()) continue;
        const TDiplomacyDef* p =
            items[static_cast<size_t>(RandomInt(static_cast<int32_t>(items.size())))];
        AILog({"Checking", p->UID, p->Name});
        if (p->Kind != 1 || p->AIRange == 0 || (p->AIRange == 1 && !isNeighbour(t)) ||
            t->GetKind() == 3 || p->HasAttribute("*Peace*") ||
            !p->CanAfford(faction.GetVP(), faction.GetDiplomats()))
            continue;
        const int32_t rel = view.Relationship(t);
        AILog({"Still checking", p->UID, p->Name});
        int32_t chance = 0;
        if (p->HasAttribute("*War*")) {
            chance = faction.GetChanceDOWAgainst(t);
            AILog({"Is a War, DOW chance", chance});
        } else if (p->HasAttribute("*CB*")) {
            const int64_t strength = int64_t{FactionPower(*t, 0)} +
                                     t->GetDipSupportersLandPower() / 4 +
                                     t->GetMilitaryAlliesLandPower() / 2;
            chance = 1.5 * FactionPower(faction, 0) >= strength
                         ? 2 - RoundHalfEven(static_cast<double>(rel) / 8)
                         : 0;
            if (chance > 0) chance = SaturatingAdd(chance, faction.GetObjectivesHeldBy(t, true));
            AILog({"Is a CB, chance", chance});
        } else {
            const int32_t base = RoundHalfEven(rel * 33 / 100.0) + p->AIProposeMod;
            const std::string category = p->GetMainAttribute();
            int32_t bias =
                category.empty() ? 100 : faction.AIGuide.GetDiploItemBias(t->GetTag(), category);
            if (bias == 100) {
                bias = faction.AIGuide.GetDiploRelBias(t->GetTag());
                // A step the faction takes alone goes the other way of its
                // general leaning toward the target.
                if (p->Unilateral) bias = std::max(200 - bias, 0);
            }
            chance = RandomRound(static_cast<double>(base) * bias / 100.0);
            AILog({"Item is a Various entry, chance", chance});
        }
        const int32_t roll = Dice(100);
        if (chance < roll) {
            AILog({"_HAD_ Send Treaty", faction.GetName(), "failed sending", p->Name, "toward",
                   t->GetName(), "chance", chance});
            continue;
        }
        faction.CreateProposal(t, *p);
        AILog({"_HAD_ Send Treaty", faction.GetName(), "sent", p->Name, "toward", t->GetName()});
    }
}
