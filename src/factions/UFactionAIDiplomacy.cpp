// What the computer player's diplomacy and border garrisons ask of a
// faction: a proposal made as a player's would be, the price of freeing a
// nation in a peace, and the faction's border regions.
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "world/URegionDef.h"

TDiploObject* TFaction::CreateProposal(TFaction* receiver, const TDiplomacyDef& option) {
    if (!receiver || !DiploOutgoing) return nullptr;
    TDiploObjectStruc r;
    r.SenderUID = GetUID();
    r.ReceiverUID = receiver->GetUID();
    r.OptionUID = option.UID;
    r.State = dsNew;
    // The turns and the war score are set again when the orders are read.
    const int32_t turn = Game ? Game->Turn : 0;
    r.StartTurn = turn;
    r.EndTurn = SaturatingAdd(turn, option.DIDuration);
    TDiploObject* o = DiploOutgoing->AddByStruc(r);
    if (o) o->Name = option.Name;
    return o;
}

int32_t TFaction::GetFreeNationWarScoreCost(const TFaction* nation) {
    const int32_t home = nation ? nation->GetFirstCapitalRegion() : -1;
    if (home < 0) return 9999;
    return GetRegionWarScoreWorth(home, HasOwnedRegion(), 0);
}

void TFaction::GetBorderRegions(TIntList& out) const {
    out.Clear();
    TIntList adjacent;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* r = Regions.Get(i);
        if (!r || r->Control < 50 || !RegionDefs().IsLand(r->UID)) continue;
        RegionDefs().GetAdjLandRegionsList(r->UID, adjacent, true);
        for (int32_t k = 0; k < adjacent.Count(); ++k) {
            const TRegion* n = Regions.Find(adjacent.Items(k));
            if (!n || n->Control < 50) {
                out.Add(r->UID);
                break;
            }
        }
    }
}
