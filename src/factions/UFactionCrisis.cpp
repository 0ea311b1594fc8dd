// A faction's agenda in a diplomatic crisis: the moves it may play, a
// proposed agenda drawn by type, and the plan item that stores the agenda
// for the turn's resolution. The draw takes its random source from the
// caller: a window passes the presentation's generator, so planning never
// moves the game's dice.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "world/URegionDef.h"

namespace {

// Land elements near the stake region, or near one of the other side's
// national regions, that a troop move needs; the same for ships.
constexpr int32_t crisisTroopsAtStake = 10, crisisTroopsAtHome = 25;
constexpr int32_t crisisShipsAtStake = 2, crisisShipsAtHome = 10;

const TDiplomacyDefList* crisisOptions() {
    return GameDB().DiplomacyDefs.get();
}

// Null stands for both a missing definition list and an unknown attribute, so callers have to test
// the result.
const TDiplomacyDef* crisisOption(const char* attribute) {
    const TDiplomacyDefList* defs = crisisOptions();
    return defs ? defs->GetByAttribute(attribute) : nullptr;
}

// The crisis's other faction for one of its two sides; nil for anyone else.
TFaction* crisisOpponent(const TDiploObject& crisis, const TFaction* faction) {
    if (crisis.SenderUID == faction->GetUID()) return crisis.GetReceiver();
    if (crisis.ReceiverUID == faction->GetUID()) return crisis.GetSender();
    return nullptr;
}

std::string crisisPartyName(const TFaction* f) {
    return f ? f->GetName() : std::string("?");
}

}  // namespace

// The new entry starts as dsNew with the definition's name, if the definition is found. Null means
// there is no outgoing list, no receiver, or the entry could not be added.
TDiploObject* TFaction::AddDiploProposal(const TFaction* receiver, int32_t definitionUID) {
    if (!DiploOutgoing || !receiver) return nullptr;
    TDiploObjectStruc record;
    record.SenderUID = GetUID();
    record.ReceiverUID = receiver->GetUID();
    record.OptionUID = definitionUID;
    record.State = dsNew;
    TDiploObject* made = DiploOutgoing->AddByStruc(record);
    if (!made) return nullptr;
    if (const TDiplomacyDef* d = made->GetDefinition()) made->Name = d->Name;
    return made;
}

// Counts elements, not stacks, in the region itself and its land and water neighbours. Fixed
// groups and support elements are left out, and an unknown region gives 0.
int32_t TFaction::CountElementsNear(int32_t regionUID, int32_t modelType) const {
    TRegionDefs& defs = RegionDefs();
    if (!defs.At(regionUID)) return 0;
    TIntList near;
    defs.GetAdjLandRegionsList(regionUID, near, false);
    TIntList water;
    defs.GetAdjWaterRegionsList(regionUID, water, false);
    for (int32_t i = 0; i < water.Count(); ++i) near.Add(water.Items(i));
    near.Add(regionUID);
    int32_t count = 0;
    for (int32_t g = 0; g < GroupCount(); ++g) {
        const TGroup* group = GetGroup(g);
        // Groups are tested against the region list, not looked up region by region, so a region
        // listed twice does not count its groups twice.
        if (!group || !near.Contains(group->StartSubSpace) || group->IsFixed()) continue;
        for (const TSubUnit* e : group->SubUnitList())
            if (e && !e->IsSupport() && e->GetModelType() == modelType) ++count;
    }
    return count;
}

// Fills the list with the moves open to this faction, in definition order. With side set these are
// moves of kind 0, otherwise of kind 4 for third parties.
void TFaction::GetCrisisMoves(std::vector<const TDiplomacyDef*>& out, const TDiploObject& crisis,
                              bool side) const {
    out.clear();
    const TDiplomacyDefList* defs = crisisOptions();
    if (!defs) return;
    // Stays null for a third party, and for a faction that is neither sender nor receiver. The
    // three treaty flags below are then false.
    TFaction* other = side ? crisisOpponent(crisis, this) : nullptr;
    const bool military = other && HasTreatyAttribWith(other, "*Military*", true, 1);
    const bool commerce = other && HasTreatyAttribWith(other, "*Commerce*", true, 1);
    const bool peace = other && HasTreatyAttribWith(other, "*PeaceIE*", true, 1);
    // Counted once, and only when a move asks.
    int troops = -1, ships = -1;
    // One sufficient place is enough, and places are not added together. For troops, 10 near the
    // stake or 25 near a single national region will do; 9 at the stake with 24 near each of two
    // regions will not.
    auto enough = [&](int32_t modelType, int32_t atStake, int32_t atHome) {
        if (crisis.StakeKind == 0 && crisis.Stake >= 0 &&
            CountElementsNear(crisis.Stake, modelType) >= atStake)
            return true;
        for (int32_t r : other->GetNationalRgns())
            if (CountElementsNear(r, modelType) >= atHome) return true;
        return false;
    };
    for (int32_t i = 0; i < defs->Count(); ++i) {
        const TDiplomacyDef* m = defs->At(i);
        if (!m || m->Kind != (side ? 0 : 4)) continue;
        if (Rulers.GetImperialism() < m->MinImperialism ||
            Rulers.GetDiplomacy() < m->MinDiplomacy ||
            Rulers.GetAdministration() < m->MinAdministration)
            continue;
        // Moves that break a treaty or need forces make sense only against an opponent. This test
        // must stay ahead of the force checks, because enough() uses other without testing it.
        if (!other && (m->CrisisBreakMilitary || m->CrisisBreakCommercial ||
                       m->CrisisMustHaveTroops || m->CrisisMustHaveShips))
            continue;
        if ((m->CrisisBreakMilitary && !military) || (m->CrisisBreakCommercial && !commerce))
            continue;
        // A peace or military treaty with the opponent rules out both kinds of move; mobilizing is
        // also ruled out while the faction is at war.
        if ((m->CrisisDOWOnOOC || m->CrisisMobilize) && (peace || military)) continue;
        if (m->CrisisMobilize && IsAtWar()) continue;
        if (m->CrisisMustHaveTroops) {
            if (troops < 0) troops = enough(0, crisisTroopsAtStake, crisisTroopsAtHome) ? 1 : 0;
            if (!troops) continue;
        }
        if (m->CrisisMustHaveShips) {
            if (ships < 0) ships = enough(2, crisisShipsAtStake, crisisShipsAtHome) ? 1 : 0;
            if (!ships) continue;
        }
        out.push_back(m);
    }
}

// Draws an agenda without storing it; FillUpCrisisAgenda does that. False means that the
// placeholder is missing and moves was not touched. The dice function has to return 1 to n for an
// argument of n.
bool TFaction::PlanCrisisStrategy(const TFaction* initiator, const TDiploObject& crisis,
                                  std::array<int32_t, 6>& moves, int32_t type, bool side,
                                  const TCrisisDice& dice) const {
    const TDiplomacyDef* placeholder = crisisOption("*CrisisPH*");
    if (!placeholder) {
        AddToLog({"TFaction.PlanCrisisStrategy",
                  "Can't generate agenda, no placeholder Plan found, in crisis ",
                  crisisPartyName(initiator)},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    // Filled beforehand, so slots the draw does not reach, through too few candidates or a shorter
    // agenda, still hold a valid definition.
    moves.fill(placeholder->UID);
    std::vector<const TDiplomacyDef*> candidates;
    GetCrisisMoves(candidates, crisis, side);
    // A type of -1 asks for a random one, 0 to 5.
    if (type == -1) type = dice(6) - 1;
    // The weighted bag: each move with its weight, drawn without putting
    // back.
    std::vector<std::pair<int32_t, int32_t>> bag;
    for (const TDiplomacyDef* m : candidates) {
        // Weight falls with the distance from the wanted type: 100 for the same type, 55 one step
        // away, 10 two steps away. At three steps it would be -35, so the move stays out of the
        // bag.
        const int32_t weight = 100 - 45 * std::abs(m->CrisisType - type);
        if (weight > 0) bag.emplace_back(m->UID, weight);
    }
    const size_t length = side ? CrisisSideMoves : CrisisThirdPartyMoves;
    for (size_t n = 0; n < length && !bag.empty(); ++n) {
        int32_t total = 0;
        for (const auto& entry : bag) total += entry.second;
        // With weights 100, 55 and 10 the total is 165. A throw of 120 exceeds 100, leaves 20, and
        // 20 falls within the second entry's 55, so that one is picked.
        int32_t k = dice(total);
        size_t pick = 0;
        while (pick + 1 < bag.size() && k > bag[pick].second) k -= bag[pick++].second;
        moves[n] = bag[pick].first;
        bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return true;
}

// Finds this faction's plan for the initiator's crisis in the current turn. A matching plan from
// another turn is logged and passed over, and the search goes on.
TDiploObject* TFaction::FindCrisisPlanItem(const TFaction* initiator) const {
    if (!DiploOutgoing || !initiator || !Game) return nullptr;
    for (int32_t i = 0; i < DiploOutgoing->GetCount(); ++i) {
        TDiploObject* o = DiploOutgoing->Get(i);
        if (!o || o->State != dsCrisisPlan || o->SenderUID != GetUID() ||
            o->ReceiverUID != initiator->GetUID())
            continue;
        if (o->StartTurn == Game->Turn) return o;
        AddToLog({"TDiplomacy.ProcessCrisis", "Wrong turn for this crisis planning", o->SenderUID,
                  o->ReceiverUID},
                 lsError, loPadFirst, MainChannel);
    }
    return nullptr;
}

// The item comes back as dsNew and without its turns; FillUpCrisisAgenda has to set these before
// FindCrisisPlanItem can find it.
TDiploObject* TFaction::NewCrisisPlanItem(const TFaction* initiator, int32_t definitionUID) {
    return AddDiploProposal(initiator, definitionUID);
}

// Writes the agenda into the outgoing plan item, making one if needed. Null means that nothing was
// stored, with the reason logged unless it was the creation of the item that failed.
TDiploObject* TFaction::FillUpCrisisAgenda(const TFaction* initiator,
                                           const std::array<int32_t, 6>& moves) {
    const char* where = "TFaction.FillUpCrisisAgenda";
    const TDiplomacyDef* plan = crisisOption("*CrisisPlan*");
    const TDiplomacyDef* placeholder = crisisOption("*CrisisPH*");
    TDiploObject* crisis =
        Game && Game->Diplomacy ? Game->Diplomacy->GetActiveCrisis(initiator) : nullptr;
    const char* missing = !plan ? "Can't fill up agenda, no DD Plan found, in crisis "
                          : !placeholder
                              ? "Can't generate agenda, no placeholder Plan found, in crisis "
                          : !crisis ? "No in effect crisis found for Initiator"
                                    : nullptr;
    if (missing) {
        AddToLog({where, missing, crisisPartyName(initiator)}, lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    // The same test decides the length of the agenda below. A faction that is not a side must at
    // least be a third party to the crisis.
    const bool side = initiator == this || crisis->ReceiverUID == GetUID();
    if (!side && !crisis->IsThirdParty(this)) {
        AddToLog({where, "We are not part of the crisis involving",
                  crisisPartyName(crisis->GetSender()), crisisPartyName(crisis->GetReceiver())},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    // A plan already made this turn is reused, so planning again replaces its text instead of
    // adding a second item.
    TDiploObject* item = FindCrisisPlanItem(initiator);
    if (!item) item = NewCrisisPlanItem(initiator, plan->UID);
    if (!item) return nullptr;
    // State and start turn are what FindCrisisPlanItem matches on, so they are set on new and
    // reused items alike.
    item->StartTurn = Game->Turn;
    item->EndTurn = Game->Turn + 1;
    item->State = dsCrisisPlan;
    const size_t length = side ? CrisisSideMoves : CrisisThirdPartyMoves;
    std::string text;
    // Only the slots in use are written, and a move of 0 or less becomes the placeholder. With
    // three slots, moves 12, 0, 7 and a placeholder UID of 90, the text is "12&90&7".
    for (size_t n = 0; n < length; ++n) {
        if (n > 0) text += "&";
        text += std::to_string(moves[n] > 0 ? moves[n] : placeholder->UID);
    }
    item->PartyText = text;
    return item;
}
