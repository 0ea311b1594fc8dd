/*
 * Packs what a map tooltip depends on into one comparable value. CurrentHoverKey copies the hover,
 * selection and turn values of the game object and takes the interface states from HoverStateBits
 * as one word. Nothing is kept between calls, so a caller compares the result with a key it
 * stored.
 */
#include "export/UExportHoverKey.h"

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "shell/UGameStates.h"
#include "world/UStructures.h"

namespace TGameSimExport {

uint32_t HoverStateBits() {
    const TGameStatesHandler& s = GameStates();
    uint32_t bits = 0;
    // The order here fixes the bit numbers: IsMilitary is bit 0 and IsGUIDecisionsPanel bit 7, so
    // both together give 1 + 128 = 129.
    const bool flags[] = {s.IsMilitary(),         s.IsEconomy(),           s.IsCommercial(),
                          s.IsColonial(),         s.IsDiplomacy(),         s.IsSocial(),
                          s.IsMilitarySubState(), s.IsGUIDecisionsPanel(), s.IsGUIAllyRequest()};
    for (size_t i = 0; i < sizeof(flags) / sizeof(flags[0]); ++i)
        if (flags[i]) bits |= 1u << i;
    return bits;
}

THoverKey CurrentHoverKey(const TGameSim& sim, uint64_t extra) {
    THoverKey key;
    key.Picked = sim.MouseOverUID;
    key.Region = sim.CurRegion;
    key.Dragged = sim.DraggedEltUID;
    key.Filter = sim.MapFilter;
    key.States = HoverStateBits();
    key.SelGroup = sim.SelGroup ? sim.SelGroup->UID : -1;
    key.SelStructure = sim.SelStructure ? sim.SelStructure->UID : -1;
    key.SelUnitDef = sim.SelUnitDef ? sim.SelUnitDef->UID : -1;
    key.SelDecision = sim.SelDecision ? sim.SelDecision->UID : -1;
    key.Turn = sim.Turn;
    // Without a host the day keeps its default of 0.
    if (const THost* host = GameHost()) key.HostDay = host->Day;
    key.RecruitEpoch = UnitDefs().RecruitEpoch;
    key.Player = sim.PlayerFaction ? sim.PlayerFaction->GetUID() : -1;
    key.Extra = extra;
    return key;
}

}  // namespace TGameSimExport
