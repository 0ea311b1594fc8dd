// What the map's overlay filters ask of a faction's territory: its
// frontier and the economic link of a region.
#pragma once

#include <cstdint>

class TFaction;
class TIntList;

// The regions the faction controls at 50 or more that touch one it
// controls below 50 (a region it keeps no record of counts as 0), in record
// order, into the list (emptied first) (UFactionTerritory.cpp).
void GetFrontierRgns(const TFaction& faction, TIntList& list);

// The economic link of the region: 2 its production reaches one of the
// faction's collection points, 1 it lies in a trade area the faction trades
// in (state above 0), else 0 (UFactionProduction.cpp).
int32_t GetRegionLinkState(const TFaction& faction, int32_t region);
