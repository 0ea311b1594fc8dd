// Browsing the player's stacks, the one-turn sentry, and combining the
// selected units into one combined unit or taking it apart again.
#include <algorithm>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"

namespace {

// The level from which a leader commands an army.
constexpr int32_t ArmyLeaderRank = 3;

std::string localized(const char* key, const std::vector<std::string>& values = {}) {
    return ReplaceMarkers(Localize(key), values);
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\xA7';
        text += lines[i];
    }
    return text;
}

// The lines of a unit's definition's combination list: what it must or may
// take in, with the key for the family of command elements.
void combinationLines(const TUnit& unit, const char* mustKey, std::vector<std::string>& lines) {
    const TUnitDef* def = unit.GetUnitDef();
    if (!def) return;
    for (int32_t i = 0; i < def->FamilyCounts.Count(); ++i) {
        const int32_t family = def->FamilyCounts.Keys.Items(i);
        const std::string count = std::to_string(def->FamilyCounts.Values.Items(i));
        lines.push_back(
            localized(family == 12 ? mustKey : "strCombOptionally", {count, FamilyToText(family)}));
    }
}

// The units of the list but the one at `skip`.
std::vector<TUnit*> allBut(const std::vector<TUnit*>& units, size_t skip) {
    std::vector<TUnit*> others;
    for (size_t i = 0; i < units.size(); ++i)
        if (i != skip) others.push_back(units[i]);
    return others;
}

// The first unit of the list that can take in all the others; -1 when none.
int32_t receiverOf(const std::vector<TUnit*>& units) {
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i]->CanCombine(allBut(units, i))) return static_cast<int32_t>(i);
    return -1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Browsing

namespace {

// Browsing acts in the military lever, for a player with stacks, while no
// modal window is open.
bool canBrowse(const TGameSim& game) {
    return FrontService().IsState(FrontStateLeverFirst) && game.PlayerFaction &&
           game.PlayerFaction->GroupCount() > 0 && game.ModalFrontEndUID == -1;
}

}  // namespace

void TGameSim::NextLandGroup() {
    if (!canBrowse(*this)) return;
    if (!SelGroup) SetSelGroup(PlayerFaction->GetGroup(0));
    if (!SelGroup) return;
    TGroup* next = SelGroup->GetNextGroup(0, true, false);
    SetSelGroup(next ? next : SelGroup);
    MapJumpX = SelGroup->GetMapStart().X;
    MapJumpY = SelGroup->GetMapStart().Y;
}

void TGameSim::PrevGroup() {
    if (!canBrowse(*this)) return;
    if (!SelGroup) SetSelGroup(PlayerFaction->GetGroup(0));
    if (!SelGroup) return;
    TGroup* prev = SelGroup->GetPrevGroup(SelGroup->GetKind(), true, false);
    SetSelGroup(prev ? prev : SelGroup);
    MapJumpX = SelGroup->GetMapStart().X;
    MapJumpY = SelGroup->GetMapStart().Y;
}

void TGameSim::ToggleSentryOneTurn() {
    if (!FrontService().IsState(FrontStateLeverFirst) || !SelGroup) return;
    const bool on = SelGroup->Sentry == 0;
    SelGroup->SetSentry(on ? 1 : 0);
    SetStatusMessage(Localize(on ? "strSentryOneTurn" : "strSentryRemoved"), 0);
}

void TGameSim::OpenProgress() {
    FrontService().ToState(FrontStateProgress);
}

// ---------------------------------------------------------------------------
// Combining

bool TGameSim::CanCombineSelUnits() const {
    if (SelUnits.size() < 2) return false;
    for (const TUnit* u : SelUnits)
        if (!u || u->IsFixed() || u->IsBuilding()) return false;
    const TUnit* a = SelUnits[0];
    const TUnit* b = SelUnits[1];
    // An army's GHQ and a leader who could command an army never merge:
    // the leader would command the GHQ from inside a unit.
    if (a->HasGHQSubUnit() && b->GetLeaderRank() >= ArmyLeaderRank) return false;
    if (b->HasGHQSubUnit() && a->GetLeaderRank() >= ArmyLeaderRank) return false;
    return receiverOf(SelUnits) >= 0;
}

std::string TGameSim::GetCombineRefusal() const {
    std::vector<std::string> lines;
    if (SelUnits.size() < 2) return localized("strCombOnlyOneSelected");
    int32_t elements = 0;
    for (const TUnit* u : SelUnits)
        if (u) elements += u->Count();
    const auto formation = std::find_if(SelUnits.begin(), SelUnits.end(),
                                        [](const TUnit* u) { return u && u->IsFormationUnit(); });
    const TSettings& s = Settings();
    if (formation != SelUnits.end()) {
        const TUnit& unit = **formation;
        lines.push_back(localized("strCombSelectionHasHQ"));
        lines.push_back(localized("strCombMaxAllowed", {std::to_string(s.subMaxNbPerUnit),
                                                        std::to_string(s.ldrMaxNbCombiUnits)}));
        lines.push_back(localized("strCombNbInCuSelect", {std::to_string(elements)}));
        lines.emplace_back();
        lines.push_back(localized("strCombHQCanReceiveTitle", {unit.GetName()}));
        combinationLines(unit, "strCombMustHave", lines);
        return joinLines(lines);
    }
    lines.push_back(localized("strCombNbInCuSelect", {std::to_string(elements)}));
    for (const TUnit* u : SelUnits) {
        if (!u) continue;
        lines.emplace_back();
        lines.push_back(localized("strCombHQCanReceiveTitle", {u->GetName()}));
        combinationLines(*u, "strCombMandatory", lines);
    }
    lines.emplace_back();
    lines.push_back(localized("strCombCantGeneric"));
    return joinLines(lines);
}

void TGameSim::CombineSelUnits() {
    if (!CanCombineSelUnits()) return;
    std::vector<TUnit*> units = SelUnits;
    if (units.size() == 2) {
        const TUnit* a = units[0];
        const TUnit* b = units[1];
        if (b->HasHQSubUnit() || b->HasGHQSubUnit() || (b->HasLeader() && !a->HasHQSubUnit()))
            std::swap(units[0], units[1]);
    }
    const int32_t at = receiverOf(units);
    if (at < 0) return;
    TUnit* receiver = units[static_cast<size_t>(at)];
    // A combination that brings in a leader or makes a formation is
    // recorded, so that it can be split off again as it came.
    const bool record = std::any_of(units.begin(), units.end(), [](const TUnit* u) {
        return u->IsFormationUnit() || u->HasLeader();
    });
    TGroup* group = receiver->GetGroup();
    // The others are freed by the merge: the selection lets go of them first.
    SelectSingleUnit(nullptr);
    receiver->Combine(allBut(units, static_cast<size_t>(at)), record, false);
    receiver->CheckCombinations();
    SelectSingleUnit(receiver);
    if (!Settings().inoUseNewWindowsCW) FrontService().SetScrollPos("STACKWIN", 0);
    if (group) group->ResetValueCaches();
}

// ---------------------------------------------------------------------------
// Detaching

namespace {

TUnit* firstSelected(const TGameSim& game) {
    return game.SelUnits.empty() ? nullptr : game.SelUnits.front();
}

}  // namespace

bool TGameSim::CanDetachSelUnit() const {
    const TUnit* u = firstSelected(*this);
    if (!u || u->IsFixed()) return false;
    if (u->HasGHQSubUnit() && u->IsGHQUnit() && u->GetLeaderRank() >= ArmyLeaderRank) return false;
    if ((u->HasHQSubUnit() || u->HasLeader()) && u->Count() > 1) return true;
    return u->IsLastCombinationValid();
}

void TGameSim::DetachSelUnit() {
    TUnit* u = firstSelected(*this);
    if (!u) return;
    int step = 0;
    GuardedVoid("TGameSim.DetachSelUnit", step, [&] {
        const int32_t unitUID = u->UID;
        TFaction* faction = u->GetFaction();
        if (SelGroup && SelGroup->IsMoving()) {
            step = 1;
            // Stopping may unlink and merge the stack away: the unit is
            // looked up again.
            SelGroup->CancelMove(true);
            u = faction ? faction->GetUnitByUID(unitUID) : nullptr;
            if (!u) return;
        }
        step = 2;
        // Each split takes one recorded combination off; one that leaves the
        // last combination valid would otherwise split for ever.
        const int32_t most = u->GetCombinedCount();
        for (int32_t splits = 0; u->IsLastCombinationValid(); ++splits) {
            if (splits >= most) {
                AddToLog({"TGameSim.DetachSelUnit", "Combination still valid after", splits,
                          "splits of unit", u->UID, u->GetName()},
                         lsError, loPadFirst, MainChannel);
                break;
            }
            u->SplitLastCombination(u->IsFormationUnit() || u->HasLeader(), true);
            u->CheckCombinations();
        }
        step = 3;
        u->CheckLeaderConsistency();
        u->CheckCombinations();
        if ((u->HasHQSubUnit() || u->HasLeader()) && u->Count() > 1) u->SliceToElements(false);
    });
}
