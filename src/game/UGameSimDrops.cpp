// Drag and drop on the map: which elements may be dragged, the dispatch of a
// drop by the dragged element's tag, and the force drops. A stack (or the
// selected units of a stack, split off into a new stack first) dropped on a
// region, a structure or another stack becomes a move, a merge, a boarding,
// a landing or an interception; the split button makes a new stack in
// place. Nothing is carried out here: the orders are recorded on the
// groups and the turn carries them out.
//
// Ownership: a group removed here is removed through its own faction and
// the reference to it cleared at once, so no later step (the selection,
// the revalidation) touches it; a callee that may merge a group away
// (unlinking, cancelling a move) is asked, and the group is then forgotten.
#include <algorithm>
#include <exception>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UViewService.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr const char* dropWhere = "TGameSim.UnifiedDrop";
constexpr int32_t dropMessageMs = 2000;

// The orders a stack keeps when it enters a structure: those that make
// sense inside (entrench, fortify, demolish, wait, bombard, the command
// orders and the promotions).
TByteSet structureOrders() {
    TByteSet keep;
    for (int32_t o :
         {soEntrench, soFort, soDepot, soDestroyFort, soDestroyDepot, soSynchWait, soBombard,
          soFormGHQ, soDismissGHQ, soAttachHQ, soDetachHQ, soPromote, soDisband, soSurrender})
        keep.set(o);
    return keep;
}

void mouseOnMap(int32_t& x, int32_t& y) {
    x = y = 0;
    if (auto mouse = ViewService().MouseMap) mouse(x, y);
}

// A status line of the localised key, its "¤" places filled in order.
void statusKey(TGameSim& sim, const std::string& key, const std::vector<std::string>& values = {},
               int32_t ms = dropMessageMs) {
    sim.SetStatusMessage(ReplaceMarkers(Localize(key), values), ms);
}

void noPathMessage(TGameSim& sim, const TGroup& g) {
    const int32_t kind = g.GetKind();
    statusKey(sim, kind == 0   ? "strNoPathFoundArmy"
                   : kind == 2 ? "strNoPathFoundFleet"
                               : "strNoPathFoundGeneric");
}

// The entrenchment a stack takes back when it leaves (left = true) or
// enters its structure: what it had at the turn's start, when it stood
// outside (leaving) or inside (entering) then.
void setStructureState(TGroup& g, bool inside) {
    g.SetInStructure(inside ? 1 : 0);
    const bool keep = g.TrenchAtLoad > 0 && g.InStructureAtLoad == inside;
    g.SetTrench(keep ? g.TrenchAtLoad : 0);
}

// The portrait of a unit: its first element's model's.
std::string unitPortrait(const TUnit* unit) {
    const TSubUnit* e = unit && unit->Count() > 0 ? unit->Get(0) : nullptr;
    const TModel* m = e ? e->GetModel() : nullptr;
    return m ? m->GetPortrait() : std::string();
}

// The units of the source stack that move with a unit drop: the selected
// units standing in it, else the dragged unit alone.
std::vector<TUnit*> unitsToSplit(const std::vector<TUnit*>& selected, TGroup& source,
                                 TUnit* dragged) {
    std::vector<TUnit*> units;
    for (TUnit* u : selected)
        if (u && u->GetGroup() == &source) units.push_back(u);
    if (units.empty() && dragged) units.push_back(dragged);
    return units;
}

// Moves a unit into the group (mode 4); a unit the group refuses goes back
// where it was.
void moveUnit(TUnit* unit, TGroup& to) {
    TGroup* from = unit ? unit->GetGroup() : nullptr;
    if (!from || from == &to) return;
    std::unique_ptr<TUnit> held = from->RemoveUnit(unit);
    if (!held) return;
    to.AddUnit(held, 4);
    if (held) from->AddUnit(held, 4);
}

// Removes the group through its own faction and clears the reference.
void killGroup(TGroup*& g) {
    if (!g) return;
    TFaction* f = g->GetFaction();
    if (!f || !f->KillGroup(g, false)) g = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Dragging and the dispatch

bool TGameSim::CanDragGameElt(const TGameMapElt& elt) const {
    const std::string& t = elt.Tag;
    if (t != "{Group}" && t != "{Unit}" && t != "{UnitDef}" && t != "{RegionDecision}" &&
        t != "{StructEco}")
        return false;
    TFrontService& front = FrontService();
    if (front.IsState(FrontStateEconomy) && !front.IsMilitarySubState()) return false;
    if (t == "{Unit}") {
        const TUnit* unit = GetUnitFromGME(elt);
        const TGroup* g = unit ? unit->GetGroup() : nullptr;
        return g && g->Count() > 1;
    }
    return true;
}

bool TGameSim::DropGameObject(const TGameMapElt& dragged, const TGameMapElt& target) {
    if (dragged.Tag == "{Group}" || dragged.Tag == "{Unit}") {
        UnifiedDrop(&dragged, &target);
        return false;
    }
    if (dragged.Tag == "{StructEco}") return DropStructure(dragged, target);
    if (dragged.Tag == "{UnitDef}")
        return Settings().inoUseNewWindowsCW ? DropUnitAdvGUI(dragged, target)
                                             : DropUnit(dragged, target);
    if (dragged.Tag == "{RegionDecision}")
        return Settings().inoUseNewWindowsCW ? DropDecisionAdvGUI(dragged, target)
                                             : DropDecision(dragged, target);
    AddToLog({"TGameSim.DropGameObject", "Unknown game object - no drop"}, lsWarning, loPadFirst,
             MainChannel);
    return false;
}

// ---------------------------------------------------------------------------
// The split stack's steps

std::string TGameSim::GetToHarborSound(bool steam, int32_t roll) {
    if (roll <= 2) return "$sndToHarbor2";
    if (steam) {
        if (roll <= 7) return "$sndToHarbor3";
        if (roll <= 9) return "$sndToHarbor4";
        return "$sndToHarbor";
    }
    return roll <= 6 ? "$sndToHarbor2" : "$sndToHarbor";
}

std::string TGameSim::GetToSeaSound(bool steam, bool ocean, int32_t roll) {
    if (steam) return ocean ? "$sndSteamSea" : "$sndSteamRiver";
    return roll <= 5 ? "$sndToSea2" : "$sndToSea";
}

void TGameSim::PlayDropMoveSound(TGroup* group, int32_t regionUID) {
    if (!group) return;
    TFrontService& front = FrontService();
    if (group->GetKind() != 2) {
        PlayMediaSoundByIndex(group->GetMoveSound());
        return;
    }
    const bool steam = group->HasSteamShips();
    if (RegionDefs().IsLand(regionUID)) {
        front.PlaySound(GetToHarborSound(steam, front.PresentationDice(10)));
    } else {
        const bool ocean = RegionDefs().IsOcean(regionUID);
        front.PlaySound(GetToSeaSound(steam, ocean, steam ? 0 : front.PresentationDice(10)));
    }
}

void TGameSim::PlaceSplitGroup(TGroup* group, bool shift) {
    if (!group) return;
    const TSettings& s = Settings();
    int32_t x = group->EndX + (shift ? s.ino2DUnitDropShiftX : 0);
    int32_t y = group->EndY + (shift ? s.ino2DUnitDropShiftY : 0);
    SnapToGrid(x, y);
    group->EndX = x;
    group->EndY = y;
    if (group->IsMoving()) {
        group->SetSpecOrder(soAmbush, false, true);
        group->SetSpecOrder(soEntrench, false, true);
    }
}

void TGameSim::UndoUnitSplit(TGroup* source, TGroup*& split) {
    if (!source || !split) return;
    for (TUnit* u : SelUnits)
        if (u && u->GetGroup() == split) moveUnit(u, *source);
    // Units the selection no longer names (none in play) go back too, so
    // the split stack is empty when it is removed.
    while (split->Count() > 0) {
        TUnit* u = split->Get(0);
        const int32_t before = split->Count();
        moveUnit(u, *source);
        if (split->Count() == before) break;
    }
    if (split->Count() == 0)
        killGroup(split);
    else
        split = nullptr;
}

// ---------------------------------------------------------------------------
// The force drop

// The working values of one force drop. The groups are kept with their
// UIDs: after a callee that may merge a group away (unlinking, cancelling
// a move), each is looked up again and is none once gone.
struct TGameSim::TDropWork {
    TGroup* G = nullptr;  // the group that moves
    TGroup* S = nullptr;  // the stack a unit drop takes units from
    TGroup* T = nullptr;  // the target group
    TFaction* F = nullptr;
    int32_t Source = -1, Dest = -1;
    bool Landing = false, Boarding = false;
    const TGameMapElt* Dragged = nullptr;
    struct TKey {
        int32_t Faction = -1, UID = -1;
    };
    TKey KG, KS, KT;
    void Keep() {
        const auto key = [](const TGroup* g) { return g ? TKey{g->FactionUID, g->UID} : TKey{}; };
        KG = key(G);
        KS = key(S);
        KT = key(T);
    }
    void Relook(const TFactions* factions) {
        const auto find = [factions](const TKey& k) -> TGroup* {
            if (!factions || k.UID < 0) return nullptr;
            const TFaction* f = factions->GetFactionByUID(k.Faction, false);
            return f ? f->GetGroupByUID(k.UID) : nullptr;
        };
        G = G ? find(KG) : nullptr;
        S = S ? find(KS) : nullptr;
        T = T ? find(KT) : nullptr;
    }
};

// Step 9: the group's end position at the cursor.
static void placeAtCursor(TGameSim& sim, TGameSim::TDropWork& w, bool militarySub) {
    TGroup& g = *w.G;
    const TSettings& s = Settings();
    int32_t mx = 0, my = 0;
    mouseOnMap(mx, my);
    int32_t x = 0, y = 0;
    if (w.S) {
        const std::string portrait = unitPortrait(g.Count() > 0 ? g.Get(0) : nullptr);
        x = mx - GetImageWidth(portrait) / 2;
        y = my - GetImageHeight(portrait) / 2;
    } else {
        int32_t width = s.ino2DArmyDropOnClickX, height = s.ino2DArmyDropOnClickY;
        if (w.Dragged && !w.Dragged->BmpID.empty()) {
            width = GetImageWidth(w.Dragged->BmpID);
            height = GetImageHeight(w.Dragged->BmpID);
        }
        if (militarySub) {
            x = mx - width / 2 + 30;
            y = my - height / 2;
        } else {
            x = mx - width / 2 - 10;
            y = my - 2 * height;
        }
    }
    x -= 15;
    y += 15;
    g.EndX = x;
    g.EndY = y;
    if (w.S) {
        sim.PlaceSplitGroup(&g, true);
        return;
    }
    const bool land = g.GetKind() == 0;
    if (s.Use3D) {
        x += land ? s.ino3DArmyDropShiftX : s.ino3DFleetDropShiftX;
        y += land ? s.ino3DArmyDropShiftY : s.ino3DFleetDropShiftY;
    } else {
        x += land ? s.ino2DArmyDropShiftX : s.ino2DFleetDropShiftX;
        y += land ? s.ino2DArmyDropShiftY : s.ino2DFleetDropShiftY;
    }
    TGameSim::SnapToGrid(x, y);
    // (x, y) is where the counter's corner goes. While the map centres the
    // counter on its stack's point (the -999 shift), the point stored is the
    // picture's centre, so the map draws the counter where it was dropped
    // and not half a counter up and to the left.
    int32_t cdx = 0, cdy = 0;
    sim.GetCounterCentring(g.GetKind(), cdx, cdy);
    g.EndX = x - cdx;
    g.EndY = y - cdy;
    if (g.IsMoving()) {
        g.SetSpecOrder(soAmbush, false, true);
        g.SetSpecOrder(soEntrench, false, true);
    }
}

// The group's new destination (its path already found).
static void setDestination(TGroup& g, int32_t region) {
    g.AllowEndSubSpaceEdit = true;
    g.SetEndSubSpace(region);
    g.AllowEndSubSpaceEdit = false;
    g.EndGameSpace = g.MainGameSpace();
}

bool TGameSim::UnifiedDrop(const TGameMapElt* dragged, const TGameMapElt* target) {
    TDropWork w;
    w.Dragged = dragged;
    TUnit* unit = nullptr;
    std::vector<TUnit*> moving;
    // Step 1: the moving group.
    if (!dragged) {
        w.G = SelGroup;
        if (!w.G) {
            AddToLog({dropWhere, "GME is nil and no SelGroup either."}, lsError, loPadFirst,
                     MainChannel);
            return true;
        }
    } else if (dragged->Tag == "{Group}") {
        w.G = GetGroupFromGME(*dragged);
        if (!w.G) return true;
    } else if (dragged->Tag == "{Unit}") {
        unit = GetUnitFromGME(*dragged);
        w.S = unit ? unit->GetGroup() : nullptr;
        if (!w.S) return true;
        moving = unitsToSplit(SelUnits, *w.S, unit);
        // The whole stack must be dragged as a stack.
        if (static_cast<int32_t>(moving.size()) >= w.S->Count()) return true;
    } else {
        AddToLog({dropWhere, "Unable to handle this game element:", dragged->Tag, "no update"},
                 lsError, loPadFirst, MainChannel);
        return true;
    }
    TGroup* home = w.S ? w.S : w.G;
    w.F = home->GetFaction();
    if (!w.F) return true;
    w.Source = home->StartSubSpace;

    // The destination region.
    w.Dest = CurRegion;
    if (w.Dest != -1 && PlayerFaction && !PlayerFaction->IsRegionExplored(w.Dest)) return true;
    if (w.Dest == -1) w.Dest = w.Source;
    if (w.Dest == -1) {
        AddToLog({dropWhere, "Dest Region instance not found, no update"}, lsError, loPadFirst,
                 MainChannel);
        return true;
    }

    int step = 0;
    // A failure counts as not handled: the closing steps still run and
    // undo the split.
    const bool handled =
        Guarded(dropWhere, step, false, [&] { return dropBody(w, moving, target, step); });
    closeDrop(w, !handled, true);
    return handled;
}

bool TGameSim::dropBody(TDropWork& w, const std::vector<TUnit*>& moving, const TGameMapElt* target,
                        int& step) {
    const TSettings& s = Settings();
    TFrontService& front = FrontService();
    const bool shift = (ShiftState & 1) != 0;
    const bool ctrl = (ShiftState & 4) != 0;
    const bool militarySub = front.IsMilitarySubState();
    const auto probe = [&](int32_t at) {
        step = at;
        if (DropStepProbe) DropStepProbe(at);
    };

    // Step 3: the split.
    probe(30);
    if (w.S) {
        TGroup& src = *w.S;
        int32_t mx = 0, my = 0;
        mouseOnMap(mx, my);
        const bool waterKind = src.GetKind() != 0;
        int32_t x = mx;
        int32_t y = my + (waterKind ? FleetSpriteSize.Height : ArmySpriteSize.Height);
        SnapToGrid(x, y);
        if (RegionDefs().IsLand(w.Dest) && src.IsNaval()) x = y = -1;
        TFaction* own = src.GetFaction();
        w.G = own ? own->CreateGroupFrom(src.StartSubSpace, src.EndSubSpace, src, x, y, x, y)
                  : nullptr;
        if (!w.G) return true;
        w.G->StartX = src.StartX;
        w.G->StartY = src.StartY;
        for (TUnit* u : moving) moveUnit(u, *w.G);
        w.G->SetName(own->MakeGroupName(*w.G, w.G->GetKind() == 0));
    }
    TGroup*& G = w.G;
    probe(40);

    // Step 4: the target.
    const bool onScreen = target && target->Tag.empty() && target->UID >= 0;
    if (!target || target->Tag.empty()) {
        if (onScreen && target->UID != MainMapGameSpace()) {
            // A drop on a panel orders nothing; a split made for it is
            // undone.
            statusKey(*this, "strDropOnMapOnly");
            return false;
        }
        if (G->InStructure != 0) setStructureState(*G, false);
    } else if (SelGroup && target->UID == SelGroup->UID) {
        // Back onto the selected stack: a drop on the map that keeps the
        // stack where it stands.
    } else if (target->Tag == "{Structure}") {
        TStructure* struc = GetStrucFromGME(*target);
        if (struc && G->CanUseStructureOf(*struc)) {
            const int32_t region = struc->GetRegionUID();
            TFaction* owner =
                Factions ? Factions->GetFactionByUID(struc->FactionUID, false) : nullptr;
            if (owner) w.F = owner;
            w.Dest = region;
            if (struc->IsHarbor()) {
                const TRegion* rec = w.F->Regions.Find(region);
                for (int32_t i = 0; rec && i < rec->Groups.Count(); ++i)
                    if (TGroup* g = rec->Groups.Get(i); g && g != G && g->IsInPort()) {
                        w.T = g;
                        break;
                    }
            } else if (G->GetKind() == 0 && G->StartSubSpace == region) {
                setStructureState(*G, true);
                G->ResetSpecOrders(structureOrders());
            }
        }
    } else {
        TGameMapElt elt = *target;
        if (elt.Tag == "{GroupMM}") elt.Tag = "{Group}";
        if (elt.Tag == "{Group}" && !G->IsLocked()) {
            const TRegion* destRec = w.F->Regions.Find(w.Dest);
            const TRegion* srcRec = w.F->Regions.Find(w.Source);
            TGroup* t = nullptr;
            if (destRec) t = destRec->GetGroupByUID(elt.Parent, elt.UID);
            if (!t && srcRec) t = srcRec->GetGroupByUID(elt.Parent, elt.UID);
            if (!t && G->StartSubSpace != w.Dest && Factions) t = Factions->GetGroupByUID(elt.UID);
            if (t && !t->IsLocked()) w.T = t;
        }
    }
    TGroup*& T = w.T;
    if (T) w.Dest = T->StartSubSpace;
    w.Keep();
    probe(50);

    // Step 5: a landing.
    w.Landing = (G->CanEnterRegion(w.Dest, false) && !G->CanEnterRegion(G->StartSubSpace, false)) ||
                G->GetTransportState() == 5;

    // Step 6: the ordered checks.
    TGroup*& S = w.S;
    if (T && G->LinkedGroupUID != -1 && G->LinkedGroupUID != T->UID) {
        statusKey(*this, "strOnlyOneLandGrpOp");
        return true;
    }
    if (G->HasSpecOrder(soRiver) && T && T->IsNaval()) {
        SetStatusMessage("Can't use river move before loading", dropMessageMs);
        return true;
    }
    if (T && S && T->IsNaval() && T->LinkedGroupUID != -1 && T->LinkedGroupUID != S->UID) {
        statusKey(*this, "strOnlyOneNavGrpOp");
        return true;
    }
    if (S && S->LinkedGroupUID != -1 && (!T || T->UID != S->LinkedGroupUID)) {
        statusKey(*this, "strOnlyOneNavGrpOp");
        return false;
    }
    if (w.Dest == w.Source && w.Landing) {
        if (G->GetLinkedGroup()) {
            // The landing is called off; a stack merged back aboard by the
            // unlinking is gone.
            G->ClearBothLinking(true);
            w.Relook(Factions.get());
            G = nullptr;
            statusKey(*this, "strAbortingDisembark");
        } else {
            AddToLog({dropWhere, "Group is disembarking, but can't find linked group"}, lsError,
                     loPadFirst, MainChannel);
        }
        return true;
    }
    if (G->GetTransportState() == 6 && w.Dest != w.Source) {
        statusKey(*this, "strLoadingGrpNewOp");
        if (G->CancelMove(true)) w.Relook(Factions.get());
        return true;
    }
    probe(70);

    // Step 7: the order.
    if (!T) {
        if (!G->CanEnterRegion(w.Dest, false)) {
            std::string reason;
            G->GetMoveFailText(reason);
            SetStatusMessage(reason, dropMessageMs);
            return false;
        }
        TGroup* linked = G->GetKind() == 0 ? G->GetLinkedGroup() : nullptr;
        if (G->GetKind() == 0 &&
            ((linked && linked->IsMoving()) || (S && S->IsNaval() && S->IsMoving()))) {
            statusKey(*this, "strNoLandMoveAfterFleet");
            return true;
        }
        if (!G->PathExists(w.Dest, true, shift, ctrl ? 0 : 1)) {
            noPathMessage(*this, *G);
            return true;
        }
    }
    if (S && !S->CanEnterRegion(S->StartSubSpace, false) && !S->IsNaval()) {
        statusKey(*this, "strExcludingTransport");
        return false;
    }
    if (T && G->FactionUID == T->FactionUID) {
        const bool noShips = T->GetLocalCarriedWeight() > 0 && T->GetTransportCapacity() == 0;
        const bool overloaded =
            PlayerFaction && PlayerFaction->GetAILevel() == 0 && T->GetFreeTransportCapacity() < 0;
        if (noShips || overloaded) {
            statusKey(*this, "strExcludingTransport");
            return false;
        }
    }
    if (PlayerFaction && G->FactionUID != PlayerFaction->GetUID() && w.Dest != w.Source)
        return true;
    if (T) {
        // Room aboard a fleet in port, on the waters next to its harbour.
        TGroup* army = nullptr;
        TGroup* fleet = nullptr;
        if (G->GetKind() == 0 && T->IsInPort()) {
            army = G;
            fleet = T;
        } else if (T->GetKind() == 0 && G->GetKind() == 2 && G->IsInPort()) {
            army = T;
            fleet = G;
        }
        if (army) {
            const int32_t port = fleet->StartSubSpace;
            bool room = false;
            for (int32_t n = 0; n < 2 && !room; ++n) {
                const int32_t terrain = RegionDefs().GetAdjacentTerrain(port, n);
                if (terrain == -1) break;
                room = army->GetCarriedWeight(terrain) <= fleet->GetFreeTransportCapacity();
            }
            if (!room) {
                statusKey(*this, "strNotEnoughTransport");
                return true;
            }
        }
        if (T->LinkedGroupUID != -1 && T->LinkedGroupUID != G->UID &&
            T->StartSubSpace != G->StartSubSpace)
            return true;
    }
    probe(80);
    // Boarding a fleet.
    if (T && !G->CanEnterRegion(w.Dest, true)) {
        const TRegionCmn* cmn = RegionCmns ? RegionCmns->Get(w.Dest) : nullptr;
        if ((!cmn || cmn->BlockState == 0) && !T->CanCarryInto(w.Dest, nullptr, G) &&
            T->LinkedGroupUID == -1) {
            statusKey(*this, "strNotEnoughTransport");
            return true;
        }
        if (G->StartSubSpace == T->StartSubSpace) {
            statusKey(*this, "strHasBoardedFleet", {G->GetName(), T->GetName()}, 0);
        } else {
            statusKey(*this, "strWillBoardFleet", {G->GetName(), T->GetName()}, 0);
            w.Boarding = true;
            setDestination(*G, w.Dest);
            G->MakeLinking(T);
            bool reach = G->PathExists(w.Dest, true, shift, ctrl ? 0 : 1);
            if (reach && G->GetKind() == 0 && T->IsNaval() && G->Path.Count() > 2)
                reach = G->CanEnterRegion(G->Path.Items(G->Path.Count() - 2), false);
            if (!reach) {
                noPathMessage(*this, *G);
                if (G->CancelMove(true)) w.Relook(Factions.get());
                return true;
            }
        }
    }
    // An interception of a stack elsewhere.
    if (!s.EditorMode && T && T->StartSubSpace != G->StartSubSpace && !w.Boarding) {
        if (!G->PathExists(w.Dest, true, shift, ctrl ? 0 : 1)) {
            noPathMessage(*this, *G);
            return true;
        }
        statusKey(*this, "StrIntercept", {T->GetName(), G->GetName()});
        G->InterceptFactionUID = T->FactionUID;
        const TUnit* prey = T->PickAnyUnit();
        G->InterceptUnitUID = prey ? prey->UID : -1;
        T = nullptr;
    }
    probe(90);
    // The destination.
    if (!s.EditorMode && (w.Dest != w.Source || shift) && (!T || w.Boarding)) {
        if (w.Boarding) {
            G->EndX = T->EndX;
            G->EndY = T->EndY;
            T = nullptr;
        } else {
            setDestination(*G, w.Dest);
            if (G->InStructure != 0 && G->IsBesieged()) G->SetPosture(0);
            if (S) statusKey(*this, "strNewGroupCreated", {G->GetName()});
        }
        if (w.Landing && S) G->MakeLinking(S);
    }
    // A merge.
    if (T) {
        PlayDropMoveSound(G, w.Dest);
        if (G == T) return true;
        if (G->FactionUID != T->FactionUID) return true;
        statusKey(*this, "strGroupsMergedNoDay",
                  {G->GetName(), T->GetName(), G->GetStartRegionName()}, 1000);
        const int32_t uid = G->UID;
        const std::string name = G->GetName();
        TGroup* merged = G;
        T->AddGroup(merged, false, false);
        T->Update(4);
        if (!merged || merged->Count() == 0) {
            if (SelGroup == G) SelGroup = nullptr;
            killGroup(G);
            G = nullptr;
        } else {
            AddToLog({dropWhere, "Source group still not empty"}, lsError, loPadFirst, MainChannel);
            AddToLog({dropWhere, "Unable to complete the merge order", uid, name, ">", T->UID,
                      T->GetName()},
                     lsError, loPadFirst, MainChannel);
        }
        return true;
    }
    // A move.
    if (w.Dest != w.Source || CurRegion == -1) {
        PlayDropMoveSound(G, w.Dest);
        if (G->GetKind() == 2 && RegionDefs().IsLand(w.Dest)) {
            G->EndX = G->EndY = -1;
        } else {
            placeAtCursor(*this, w, militarySub);
        }
        G->ApplySynchMove();
        return true;
    }
    // Repositioning inside the region.
    if (S) statusKey(*this, "strNewGroupCreated", {G->GetName()});
    front.PlaySound("$sndTick");
    if (!shift && G->IsMoving() && G->CancelMove(true)) {
        w.Relook(Factions.get());
        if (!G) return true;
    }
    if (G->GetKind() == 2 && RegionDefs().IsLand(w.Source)) {
        G->EndX = G->EndY = -1;
    } else {
        placeAtCursor(*this, w, militarySub);
        G->StartX = G->EndX;
        G->StartY = G->EndY;
    }
    if (TGroup* linked = G->GetLinkedGroup()) {
        const int32_t state = G->GetTransportState();
        if (state == 4) {
            G->StartX = linked->EndX;
            G->StartY = linked->EndY;
        } else if (state == 3) {
            G->StartX = linked->StartX;
            G->StartY = linked->StartY;
        }
    }
    if (S) S->RecheckSpecOrders();
    G->RecheckSpecOrders();
    if (RegionCmns) RegionCmns->Update(w.Source, TRegionCmns::UpdOther);
    return true;
}

void TGameSim::closeDrop(TDropWork& w, bool undo, bool updateDest) {
    TGroup*& G = w.G;
    TGroup*& S = w.S;
    TGroup*& T = w.T;
    const int32_t source = w.Source, dest = w.Dest;
    const TSettings& s = Settings();
    TFrontService& front = FrontService();
    int step = 100;
    GuardedVoid(dropWhere, step, [&] {
        // A refused split goes back whole.
        if (undo && S && G) UndoUnitSplit(S, G);
        step = 110;
        TGroup* next = nullptr;
        for (TGroup* g : {G, S, T})
            if (g && g->Count() > 0) {
                next = g;
                break;
            }
        // The old selection may be a group removed meanwhile: it is
        // dropped unread, and the next one selected afresh.
        SelGroup = nullptr;
        SetSelGroup(next);
        step = 120;
        if (G && G->Count() == 0) killGroup(G);
        if (S && S->Count() == 0) killGroup(S);
        if (T && T->Count() == 0) killGroup(T);
        step = 130;
        for (TGroup* g : {S, G, T})
            if (g) g->RecheckSpecOrders();
        if (RegionCmns) {
            if (source >= 0) RegionCmns->Update(source, TRegionCmns::UpdOther);
            if (updateDest && dest >= 0 && dest != source)
                RegionCmns->Update(dest, TRegionCmns::UpdOther);
        }
        step = 140;
        if (!s.inoUseNewMsgWindows)
            front.SetScrollPos("STACKWIN", std::max(0, front.ScrollPos("STACKWIN") - 1));
        step = 150;
        if (TGroup* sel = SelGroup) {
            if (sel->IsFixed(true, 0)) {
                if (sel->CancelMove(true)) {
                    // Merged back aboard its carrier: gone.
                    SelGroup = nullptr;
                    w.Keep();
                    w.Relook(Factions.get());
                }
            } else {
                sel->UpdatePathCosts();
            }
        }
        if (TGroup* sel = SelGroup) {
            if (TFaction* f = sel->GetFaction()) {
                f->CalcTransportUsage();
                if (f->GetFreeRailPool(true) < 0) sel->SetSpecOrder(soRail, false, true);
                if (f->GetFreeRiverPool(true) < 0) sel->SetSpecOrder(soRiver, false, true);
                f->CalcTransportUsage();
            }
            if (s.inoTopBarGUI) front.RefreshWindow("TGUITopBarUpg");
            sel->SetSpecOrder(soDisband, false, true);
            sel->SetSpecOrder(soSurrender, false, true);
        }
        step = 160;
        if (TFaction* p = PlayerFaction) {
            p->GetAssetsProduction(-1, p->AssetsProdSummary);
            p->GetSupplyProduction(-1, p->SupplyProdSummary);
            p->CachedPowerUsage = p->GetAllPowerUsage();
        }
        step = 170;
        if (s.inoArmyOutlinerDefined) front.RefreshWindow("TGUIArmyOutliner");
    });
}

bool TGameSim::UnifiedDropUnits(TUnit* unit, const TRegion* record) {
    TDropWork w;
    w.S = unit ? unit->GetGroup() : nullptr;
    w.F = w.S ? w.S->GetFaction() : nullptr;
    if (!w.S || !w.F || !record) return true;
    const std::vector<TUnit*> moving = unitsToSplit(SelUnits, *w.S, unit);
    if (static_cast<int32_t>(moving.size()) >= w.S->Count()) return true;
    TGroup*& G = w.G;
    TGroup*& S = w.S;
    w.Source = w.Dest = record->UID;
    int step = 0;
    bool noStack = false;
    // A failure counts as not handled: the closing steps still run and
    // undo the split.
    const bool handled = Guarded(dropWhere, step, false, [&] {
        step = 10;
        G = w.F->CreateGroupFrom(S->StartSubSpace, S->StartSubSpace, *S, S->StartX, S->StartY,
                                 S->StartX, S->StartY);
        if (!G) {
            noStack = true;
            return false;
        }
        G->StartX = S->StartX;
        G->StartY = S->StartY;
        for (TUnit* u : moving) moveUnit(u, *G);
        G->SetName(w.F->MakeGroupName(*G, G->GetKind() == 0));
        w.Keep();
        step = 20;
        if (DropStepProbe) DropStepProbe(step);
        if (G->InStructure != 0) setStructureState(*G, false);
        step = 30;
        if (!G->CanEnterRegion(w.Dest, false)) {
            std::string reason;
            G->GetMoveFailText(reason);
            SetStatusMessage(reason, dropMessageMs);
        } else {
            step = 40;
            statusKey(*this, "strNewGroupCreated", {G->GetName()});
            FrontService().PlaySound("$sndTick");
            if ((ShiftState & 1) == 0 && G->IsMoving() && G->CancelMove(true))
                w.Relook(Factions.get());
            if (G) {
                PlaceSplitGroup(G, true);
                if (S) S->RecheckSpecOrders();
                G->RecheckSpecOrders();
                if (RegionCmns) RegionCmns->Update(w.Dest, TRegionCmns::UpdOther);
                PlayDropMoveSound(G, w.Dest);
                // The shift is the drop's, given once: the second placement
                // only snaps again.
                PlaceSplitGroup(G, false);
                G->ApplySynchMove();
            }
            return true;
        }
        return false;
    });
    if (noStack) return true;
    closeDrop(w, !handled, false);
    return handled;
}
