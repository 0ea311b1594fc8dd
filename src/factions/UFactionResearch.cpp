// The faction's side of research: giving an item outright (scripts, the
// console queue), the cost of the boosts it pays, and the modifier sets a
// mastered item brings.
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UResearchDef.h"

void TFaction::GiveResearch(int32_t researchUID, bool add, bool runScript, int32_t percent) {
    const TResearchDefs* defs = ResearchDefsOrNull();
    const TResearchDef* def = defs ? defs->GetByUID(researchUID) : nullptr;
    if (!def) {
        // The UID comes from a script or the console.
        AddToLog({"TFaction.GiveResearch", "No research definition of UID", researchUID, GetName()},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    if (percent == -1) percent = def->BasePerc;
    const bool building = Game && Game->FileMode == 0;
    TResearchItem* item = Research.GetByUID(researchUID);
    if (item) {
        if (item->IsMastered()) return;
        item->SetProgress(add ? SaturatingAdd(item->DiscoveryPerc, percent) : percent);
    } else {
        item = Research.AddNew();
        item->UID = def->UID;
        item->Name = def->Name;
        item->Kind = def->Kind;
        item->SetProgress(percent);
        if (!building)
            Events.MakeTextEvent(
                def->Kind == 0 ? "strTechInventionMastered" : "strTechTechnologyMastered", -1, 5,
                def->Name, "", "", "");
    }
    if (!item->IsMastered()) return;
    if (!building) Events.MakeTechMasteredEvent(item->Name);
    item->ApplyEffects(runScript);
}

TAssets TFaction::GetActiveBoostCost() const {
    TAssets sum;
    for (int32_t i = 0; i < Research.Count(); ++i) {
        const TResearchItem* item = Research.Get(i);
        if (!item->ActiveBoost) continue;
        // An item whose definition the module lost costs nothing.
        if (const TResearchDef* def = item->GetDefinition()) ::AddAssets(sum, def->BoostCost);
    }
    return sum;
}

void TFaction::FM_UpdateFromResearchItem(const TResearchItem& item) {
    const TResearchDef* def = item.GetDefinition();
    if (!def) return;
    for (int32_t uid : def->FacModAdd) AddFacModifier(uid, false);
    for (int32_t uid : def->FacModRem) RemFacModifier(uid, false);
    AddToLog({GetName(), "Faction Modifiers updated from ResearchItem:", item.Name}, lsInfo, loNone,
             HostChannel);
}
