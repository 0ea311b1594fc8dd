// What the player has selected: a press on a map or panel element selects
// what it shows (a stack, a unit, a structure's garrison, a message row),
// and the panels follow the selected stack.
#include <algorithm>
#include <exception>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr const char* selectWhere = "TGameSim.SelectGameElt";

// Walks the state numbers from first to last, both included, so the lever states must stay
// contiguous in their enumeration.
bool isLever(TFrontService& front) {
    for (int32_t s = FrontStateLeverFirst; s <= FrontStateLeverLast; ++s)
        if (front.IsState(s)) return true;
    return false;
}

// The first group of the record that lies in port (for the harbour) or
// stands inside the structure.
TGroup* garrisonOf(const TRegion* record, bool harbour) {
    // A null record is accepted, so callers can pass the result of a region lookup straight in.
    if (!record) return nullptr;
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        TGroup* g = record->Groups.Get(i);
        // The first match in the record's group order wins, so with several stacks inside, the
        // others are not reached from here.
        if (g && (harbour ? g->IsInPort() : g->InStructure != 0)) return g;
    }
    return nullptr;
}

}  // namespace

bool TGameSim::ctrlHeld() const {
    // Masks one bit, so other modifiers held at the same time don't matter: a state of 5 still
    // gives 4 here.
    return (ShiftState & 4) != 0;
}

// The element's tag picks the rule, and a tag without a branch stays refused. This is more than a
// query: the editor override at the end can write a status message and change PlayerFaction.
bool TGameSim::CanSelectGameElt(const TGameMapElt& elt) {
    // Tested before everything else, so not even the editor override allows a selection while
    // hosting or replaying.
    if (HostRunning || ReplayMode) return false;
    const TSettings& s = Settings();
    // Without a player faction this value stands in, so an element whose parent is -1 doesn't
    // count as the player's.
    const int32_t player = PlayerFaction ? PlayerFaction->GetUID() : INT32_MIN;
    bool result = false;
    if (elt.Tag == "{Group}") {
        // Another faction's stack would need a shared command, which no
        // faction grants yet.
        result = ModalFrontEndUID == -1 && elt.Parent == player;
    } else if (elt.Tag == "{Unit}") {
        result = ModalFrontEndUID == -1 && elt.SuperParent == player;
    } else if (elt.Tag == "{UnitDef}" || (elt.Tag == "{Structure}" && !s.inoUseNewWindowsCW)) {
        // Structures come through here only with the older windows; with the new ones they fall to
        // the next branch. A super parent of -1, an element of no faction, is accepted.
        result = elt.SuperParent == player || elt.SuperParent == -1;
    } else if (elt.Tag == "{Structure}") {
        // With or without Ctrl (which opens the region's structures panel
        // rather than selecting the garrison): the region's holder must let
        // the player pass.
        const TFaction* owner = RegionCmns ? RegionCmns->GetStrucOwner(elt.Parent) : nullptr;
        result = owner && PlayerFaction && owner->HasPassageRightWith(PlayerFaction);
    } else if (elt.Tag == "{Faction}" || elt.Tag == "{RegionDecision}") {
        result = true;
    } else if (elt.Tag == "{SubUnit}" || elt.Tag == "{SubModel}") {
        // An element or a model pressed asks for its detail, which only
        // reads.
        result = true;
    } else if (elt.Tag == "{File}") {
        // The file picker's lines: the selection runs the picker's flow,
        // and nothing else would ever let a click on a line through.
        result = FrontService().IsState(FrontStateFilePick);
    } else if (elt.Tag == "{Message}" || elt.Tag == "{StructEco}") {
        // A line of the message list (its selection chooses the message and
        // a second press opens it) and an entry of the build list (only a
        // selected element is ever dragged): refused, no line could be
        // opened and no structure ordered.
        result = true;
    }
    if (!result && (s.EditorMode || s.AllAI)) {
        SetStatusMessage("Editor/ All AI mode : unauthorized selection overriden", 0);
        // Taking over the stack's faction makes later tests against PlayerFaction agree with the
        // selection. If the faction isn't found, the player keeps the current one.
        if (elt.Tag == "{Group}" && Factions)
            if (TFaction* f = Factions->GetFactionByUID(elt.Parent, false)) PlayerFaction = f;
        result = true;
    }
    return result;
}

// Returns the pressed element's UID, except when a stack gets selected: then it is that stack's
// UID, so a press on a structure returns its garrison's. It doesn't call CanSelectGameElt, so
// permission is the caller's matter. The early error returns leave LastClickedUID as it was.
int32_t TGameSim::SelectGameElt(const TGameMapElt& elt) {
    int32_t result = elt.UID;
    try {
        TFrontService& front = FrontService();
        const TSettings& s = Settings();
        const bool ctrl = ctrlHeld();
        TGroup* found = nullptr;
        // Also set below when a structure yields a garrison, so that both cases share the stack
        // branch.
        bool asGroup = elt.Tag == "{Group}";
        if (elt.Tag == "{Structure}" && elt.Parent >= 0 && elt.SuperParent >= 0) {
            // The panel opens even when the player has no record of the region; only the region
            // selection depends on that record. With the older windows, Ctrl on a structure does
            // neither this nor the garrison search.
            if (s.inoUseNewWindowsCW && ctrl) {
                // The selected region is kept as its common record.
                if (PlayerFaction && PlayerFaction->Regions.Find(elt.Parent) && RegionCmns)
                    SetSelRegion(RegionCmns->Get(elt.Parent));
                front.RefreshWindow("TGUIStructuresPanel");
                front.ToState(FrontStateGUIStructuresPanel);
            } else if (!ctrl) {
                const TStructure* harbour =
                    RegionCmns ? RegionCmns->GetHarbor(elt.Parent) : nullptr;
                // Decides which stacks count: those in port for the harbour, those inside a
                // structure for any other.
                const bool isHarbour = harbour && harbour->UID == elt.UID;
                // The player's own stacks are looked for first, so in a structure held by another
                // faction the player's garrison is chosen before the holder's.
                if (PlayerFaction)
                    found = garrisonOf(PlayerFaction->Regions.Find(elt.Parent), isHarbour);
                if (!found && Factions)
                    if (const TFaction* owner = Factions->GetFactionByUID(elt.SuperParent, false)) {
                        const TRegion* record = owner->Regions.Find(elt.Parent);
                        const TStructure* ownHarbour = record ? record->GetHarbor() : nullptr;
                        // The harbour is matched again, this time in the holder's own record,
                        // because that is the record being searched.
                        found = garrisonOf(record, ownHarbour && ownHarbour->UID == elt.UID);
                    }
                if (found) {
                    front.PlaySound("$sndTab");
                    asGroup = true;
                }
            }
        }
        if (asGroup) {
            // A garrison found above takes precedence; the element itself is resolved only for a
            // direct press on a stack.
            TGroup* group = found ? found : GetGroupFromGME(elt);
            if (!group) {
                AddToLog({selectWhere, "Unable to fetch group"}, lsError, loPadFirst, MainChannel);
                return result;
            }
            if (!SelGroup) {
                SetSelGroup(group);
            } else if (ctrl) {
                // With Ctrl and a stack already selected, the press steps to the next stack of the
                // selected stack's faction. The pressed stack had to be found but is not itself
                // selected.
                TFaction* faction = SelGroup->GetFaction();
                if (!faction) {
                    AddToLog({selectWhere, "Unable to fetch parent faction"}, lsError, loPadFirst,
                             MainChannel);
                    return result;
                }
                // No next group: the selection stays.
                if (TGroup* next = faction->GetNextGroup(SelGroup)) SetSelGroup(next);
            } else {
                SetSelGroup(group);
            }
            // SetSelGroup leaves SelUnit alone when the stack hasn't changed, so this is what
            // brings a repeated press back to the first unit. An empty stack gives null.
            SelUnit = SelGroup && SelGroup->Count() > 0 ? SelGroup->Get(0) : nullptr;
            result = SelGroup ? SelGroup->UID : result;
        } else if (elt.Tag == "{Unit}") {
            TUnit* unit = GetUnitFromGME(elt);
            if (!unit) {
                AddToLog({selectWhere, "Unable to fetch unit"}, lsError, loPadFirst, MainChannel);
                return result;
            }
            TFaction* faction =
                Factions ? Factions->GetFactionByUID(elt.SuperParent, false) : nullptr;
            // For a unit element, Parent is its stack and SuperParent its faction. Unit and stack
            // are both resolved before anything is assigned, so a failed lookup leaves the
            // selection unchanged.
            TGroup* group = faction ? faction->GetGroupByUID(elt.Parent, true) : nullptr;
            if (!group) {
                AddToLog({selectWhere, "Unable to fetch group"}, lsError, loPadFirst, MainChannel);
                return result;
            }
            SelUnit = unit;
            SetSelGroup(group);
            // Needed again because SetSelGroup selects the first unit when the stack changes.
            // Without it, pressing the third unit of another stack would leave SelUnit on the
            // first.
            SelUnit = unit;
            front.RefreshWindow("TGUIStackPanel");
            if (ctrl) {
                if (!group->GetUnitByUID(unit->UID, true)) {
                    AddToLog({selectWhere, "Unable to fetch unit"}, lsError, loPadFirst,
                             MainChannel);
                    return result;
                }
                // Relies on SetSelGroup having run, since OnMultiSelect refuses an empty
                // selection. Ctrl on the third unit of a newly selected stack therefore selects
                // two units: the first, chosen by SetSelGroup, and the third.
                OnMultiSelect(unit->UID);
                front.RefreshWindow("TGUIInspector");
            } else if (IndexOfSelUnit(unit) < 0) {
                SelectSingleUnit(unit);
            }
            if (s.inoUseNewWindowsCW) {
                // The earlier refresh came before SelUnits was changed, so the panel is refreshed
                // again with the final selection.
                front.RefreshWindow("TGUIStackPanel");
                front.RefreshWindow("TGUIInspector");
            }
        } else if (elt.Tag == "{Message}") {
            selectMessage(elt.UID);
        } else if (elt.Tag == "{SubUnit}") {
            if (TSubUnit* element = GetSubUnitFromGME(elt)) ShowSubUnitDetail(element);
        } else if (elt.Tag == "{SubModel}") {
            if (const TModel* model = GetSubModelFromGME(elt)) ShowModelDetail(model);
        }
        // Must stay after the branches: selectMessage compares the UID with the previous press to
        // recognise a second one. Stored earlier, the first press would already open the message.
        LastClickedUID = elt.UID;
    } catch (const std::exception& e) {
        // Changes made before the exception are kept; only the update of LastClickedUID is
        // skipped.
        AddToLog({selectWhere, "Exception caught:", e.what()}, lsError, loPadFirst, MainChannel);
    }
    return result;
}

void TGameSim::selectMessage(int32_t uid) {
    if (!PlayerFaction) return;
    // The UID must name a row shown now: a row of another filter, or one
    // scrolled away since the frame was drawn, does nothing.
    const int32_t message = IndexOfMsgUID(uid);
    int32_t row = -1;
    // SelMessageRow counts rows of the shown list, not events: if event 12 stands at position 3 of
    // MsgIndexes, the row is 3.
    for (int32_t i = 0; i < MsgIndexes.Count() && row < 0; ++i)
        if (MsgIndexes.Items(i) == message) row = i;
    const TGameEvent* event = message >= 0 ? PlayerFaction->Events.Get(message) : nullptr;
    if (row < 0 || !event) return;
    SelMessageRow = row;
    if (const TRegionDef* def = RegionDefs().At(event->RegionUID)) {
        // The limits themselves are excluded, so a region exactly on the border doesn't move the
        // map.
        const bool inside = WholeMap || (def->X > MapLimit.Left && def->X < MapLimit.Right &&
                                         def->Y > MapLimit.Top && def->Y < MapLimit.Bottom);
        if (inside) {
            MapJumpX = def->X;
            MapJumpY = def->Y;
        }
    }
    // A second press opens the message, with its window.
    if (uid == LastClickedUID) OnMessageDoubleClic(*event);
}

// Works in two halves. The first resets what belongs to the old stack and runs only when the stack
// changes; the second brings the panels into line and runs on every call, even for the same stack
// or null.
void TGameSim::SetSelGroup(TGroup* group) {
    TFrontService& front = FrontService();
    const TSettings& s = Settings();
    if (group != SelGroup) {
        SelGroup = group;
        // These units belong to the stack being left. OnMultiSelect only adds units of the current
        // stack, so leftovers would mix two stacks.
        SelUnits.clear();
        SelUnit = nullptr;
        // A region pick of a redeployment belongs to the stack it was for.
        PendingClickKind = 0;
        PendingClickRegion = -1;
        SelElementIndex = -1;
        // Keeps SelUnits from being empty while a stack with units is selected, which
        // OnMultiSelect requires.
        if (group && group->Count() > 0) SelectSingleUnit(group->Get(0));
        if (!s.inoUseNewWindowsCW) front.SetScrollPos("STACKWIN", 0);
        if (group) {
            // What the stack keeps from earlier is renewed or dropped on selection, so the panels
            // don't start from stale costs, orders or values.
            group->UpdatePathCosts();
            group->SpecOrderCacheValid = false;
            group->ResetValueCaches();
            for (int32_t i = 0; i < group->Count(); ++i)
                if (TUnit* u = group->Get(i)) u->CheckCombinations();
        }
    }
    if (!s.inoUseNewMsgWindows) {
        // The stack panel is a window of the new game screen, not of the
        // message windows: under that screen alone it still follows the
        // selected stack, or the older stack window's place stays empty.
        if (s.inoUseNewWindowsCW) {
            // Leaving first covers the cases where the panel must not return: no stack selected,
            // or no lever showing.
            front.OutState(FrontStateGUIStackPanel);
            if (SelGroup && isLever(front)) front.ToState(FrontStateGUIStackPanel);
        }
        return;
    }
    // Outside the levers none of these panels may remain, whatever is selected.
    if (!isLever(front)) {
        for (int32_t st :
             {FrontStateGUIMsgBar, FrontStateGUIMsgIcons, FrontStateGUIMsgCat,
              FrontStateGUIMsgDetail, FrontStateGUIStackPanel, FrontStateGUIStructuresPanel,
              FrontStateGUIRecruitPanel, FrontStateGUIDecisionsPanel, FrontStateGUICustomReport})
            front.OutState(st);
        return;
    }
    if (SelGroup) {
        front.OutState(FrontStateGUIStackPanel);
        front.ToState(FrontStateGUIStackPanel);
        // The message windows give way to the stack panel; the other branch brings the bar and
        // icons back once no stack is selected.
        for (int32_t st : {FrontStateGUIMsgBar, FrontStateGUIMsgIcons, FrontStateGUIMsgCat,
                           FrontStateGUIMsgDetail, FrontStateGUICustomReport})
            front.OutState(st);
    } else {
        front.RefreshWindow("TGUIMsgCat");
        // An open category window stands in for the bar and icons, so they are not opened beside
        // it.
        if (!front.IsState(FrontStateGUIMsgCat)) {
            front.ToState(FrontStateGUIMsgBar);
            front.ToState(FrontStateGUIMsgIcons);
        }
        front.OutState(FrontStateGUIStackPanel);
    }
    // Reached with or without a stack. Any call in a lever therefore closes these three, so a
    // panel that should stay open must be opened after SetSelGroup.
    for (int32_t st :
         {FrontStateGUIStructuresPanel, FrontStateGUIRecruitPanel, FrontStateGUIDecisionsPanel})
        front.OutState(st);
}

// SetSelGroup(nullptr) clears units only if a stack was selected, so the fields are cleared again
// here for the case where there was none.
void TGameSim::UnSelectGameElt() {
    SetSelGroup(nullptr);
    SelUnit = nullptr;
    SetSelSubUnit(nullptr);
    SelUnits.clear();
    SelElementIndex = -1;
    DraggedEltUID = -1;
    TFrontService& front = FrontService();
    const TSettings& s = Settings();
    // The outliner is left closed only when it is defined, is closed now and an ally request is
    // showing; in every other case it is opened.
    const bool keepClosed = s.inoArmyOutlinerDefined && !front.IsState(FrontStateArmyOutliner) &&
                            front.IsState(FrontStateGUIAllyRequest);
    if (!keepClosed) front.SetArmyOutliner(true);
    if (s.inoUseNewWindowsCW) front.OutState(FrontStateGUIStackPanel);
}

// Keeps SelUnits and SelUnit in step. Null empties the selection instead of storing a null entry.
void TGameSim::SelectSingleUnit(TUnit* unit) {
    SelUnits.clear();
    if (unit) SelUnits.push_back(unit);
    SelUnit = unit;
}

TUnit* TGameSim::GetSelUnits(int32_t index) const {
    // With three units selected, 0 to 2 are valid. A negative index is caught too and logs the
    // same message.
    if (index < 0 || index >= GetSelUnitCount()) {
        AddToLog({"TGameSim.GetSelUnits", "Index too high"}, lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    return SelUnits[static_cast<size_t>(index)];
}

// The element is looked up from its UIDs on each call, so no pointer to it is held between calls.
TSubUnit* TGameSim::GetSelSubUnit() const {
    if (SelSubUnitUID < 0) return nullptr;
    const TFaction* f = FactionOfUID(SelSubUnitFactionUID);
    return f ? f->GetSubUnitByUID(SelSubUnitUID) : nullptr;
}

void TGameSim::SetSelSubUnit(const TSubUnit* element) {
    // Null stores -1 in both fields, which GetSelSubUnit reads as no selection.
    SelSubUnitUID = element ? element->UID : -1;
    SelSubUnitFactionUID = element ? element->FactionUID : -1;
}

// Compares pointers, not UIDs. Null gives -1.
int32_t TGameSim::IndexOfSelUnit(const TUnit* unit) const {
    const auto it = std::find(SelUnits.begin(), SelUnits.end(), unit);
    return unit && it != SelUnits.end() ? static_cast<int32_t>(it - SelUnits.begin()) : -1;
}

// Toggles a unit in the selection but never removes the last one: from A and B, pressing B leaves
// A, and pressing A again changes nothing. The unit must belong to both the player's faction and
// the selected stack. SelUnit is left to the caller.
void TGameSim::OnMultiSelect(int32_t unitUID) {
    constexpr const char* where = "TGameSim.OnMultiSelect";
    TUnit* unit = PlayerFaction ? PlayerFaction->GetUnitByUID(unitUID, true) : nullptr;
    if (!unit) {
        AddToLog({where, "UID", unitUID, "is not a unit for faction",
                  PlayerFaction ? PlayerFaction->GetName() : std::string()},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    if (SelUnits.empty()) {
        AddToLog({where,
                  "Erroneous logic, there must be at least one unit selected when "
                  "accessing this function"},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    // Only the selected stack's units make a multi-selection.
    if (!SelGroup || !SelGroup->GetUnitByUID(unitUID, true)) {
        AddToLog({where, "UID", unitUID, "is not a unit of the selected stack"}, lsError,
                 loPadFirst, MainChannel);
        return;
    }
    const auto it = std::find(SelUnits.begin(), SelUnits.end(), unit);
    if (it == SelUnits.end())
        SelUnits.push_back(unit);
    else if (SelUnits.size() > 1)
        SelUnits.erase(it);
}

// ---------------------------------------------------------------------------
// Indicator slots

int32_t TGameSim::GetIndicatorSlot(const TFaction* faction, int32_t regionUID, int32_t kind,
                                   int32_t lever) const {
    // The levers 2 to 7 keep the map's markers; another full screen has none.
    if (lever != 0 && (lever < 2 || lever > 7)) return -1;
    const TSettings& s = Settings();
    switch (kind) {
        // Only these two kinds depend on region and faction and go on below; the others return a
        // slot straight from the settings.
        case 0:
        case 2:
            break;
        case 5:
            return s.riCityscape;
        case 7:
            return s.riCountryscape;
        case 8:
            return s.riPillage;
        case 9:
            return s.riMiniFlag;
        case 10:
            return s.riSiege;
        case 11:
            return s.riRail;
        case 12:
            return s.riRD;
        case 13:
            return s.riResource;
        case 14:
            return s.riBlockade;
        case 15:
            return s.riPopulation;
        case 16:
            return s.riAirfield;
        case 17:
            return s.riMapAlea;
        case 18:
            return s.riWaypoint;
        default:
            // Kinds not listed, such as 1, 3, 4 and 6, share the harbour slot.
            return s.riHarbor;
    }
    const bool land = RegionDefs().IsLand(regionUID);
    // Kind 2 has its own slot on land only; at sea it is chosen like kind 0.
    if (kind == 2 && land) return s.riHarbor;
    // The region's owner plays no part at sea: the choice rests on whether the faction is the
    // player's.
    if (!land) return faction && faction == PlayerFaction ? s.riCityscape : s.riEnemyForce;
    const TFaction* owner = RegionCmns ? RegionCmns->GetOwner(regionUID) : nullptr;
    // Land without a known owner counts as home, as does land of the faction itself or of a
    // friend. Elsewhere the faction's marker uses the enemy slot.
    const bool atHome = !owner || owner == faction || (faction && faction->IsFriend(owner));
    return atHome ? s.riCityscape : s.riEnemyForce;
}

// Tests the slot on a real region, since kinds 0 and 2 need one: the player's first owned region,
// otherwise that of the first faction owning any. While nobody owns a region the answer is false.
bool TGameSim::HasIndicatorSlot(int32_t lever, int32_t kind) const {
    const TFaction* holder = nullptr;
    if (PlayerFaction && PlayerFaction->OwnedRegions.Count() > 0) holder = PlayerFaction;
    for (int32_t i = 0; !holder && Factions && i < Factions->Count(); ++i)
        if (const TFaction* f = Factions->Get(i); f && f->OwnedRegions.Count() > 0) holder = f;
    if (!holder) return false;
    // The -1 can come from the lever test or from a settings slot that is itself -1; both count as
    // having none.
    return GetIndicatorSlot(holder, holder->OwnedRegions.Items(0), kind, lever) != -1;
}

int32_t TGameSim::GetBtnState(int32_t buttonUID) const {
    return FrontService().ButtonState(buttonUID);
}
