// Where the game draws a region's stacks, and the texts of refused
// structures.
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

void TGameSim::GetCoo(const TFaction* faction, int32_t regionUID, int32_t /*kind*/, int32_t& x,
                      int32_t& y) const {
    x = 0;
    y = 0;
    const TRegionDef* def = RegionDefs().At(regionUID);
    if (!def) {
        AddToLog({"TGameSim.GetCoo", "Region not found", regionUID}, 2, true, false, MainChannel);
        return;
    }
    x = def->X;
    y = def->Y;
    if (!faction) return;
    bool recorded = false;
    for (int32_t i = 0; i < faction->Regions.Count() && !recorded; ++i)
        recorded = faction->Regions.Get(i)->UID == regionUID;
    // A saved game can lack the record: reported, and the game goes on.
    if (!recorded)
        AddToLog({"TGameSim.GetCoo", "Region not found", regionUID}, 2, true, false, MainChannel);
}

std::string TGameSim::GetStrucRefusalText(int32_t code, bool maintain) {
    static const struct {
        int32_t Code;
        const char* Key;
    } keys[] = {
        {0, "strStrucCanBuild"},        {1, "strStrucForcePool"},
        {2, "strStrucOnWater"},         {3, "strStrucBlocked"},
        {4, "strStrucExclusive"},       {5, "strStrucMilControl"},
        {6, "strStrucLoyalty"},         {7, "strStrucEnemy"},
        {17, "strStrucSpecific"},       {18, "strStrucLocalPop"},
        {19, "strStrucResource"},       {20, "strStrucAdjWater"},
        {21, "strStrucDuplicate"},      {22, "strStrucTreaty"},
        {23, "strStrucDevHLevel"},      {24, "strStrucDevLLevel"},
        {25, "strStrucColLevel"},       {26, "strStrucIndustry"},
        {27, "strStrucTransport"},      {28, "stStrucLackAttribStc"},
        {29, "strStrucExclAttribStc"},  {30, "strStrucNotColonialRgn"},
        {31, "strStrucNotDisorgaRgn"},  {32, "strStrucMinAvgCP"},
        {33, "strStrucWrongColStatus"}, {34, "strStrucColCapital"},
        {35, "strStrucNoECC"},
    };
    std::string key = "strStrucUnknown";
    for (const auto& k : keys)
        if (k.Code == code) key = k.Key;
    if (maintain) key += "Maintain";
    return Localize(key);
}
