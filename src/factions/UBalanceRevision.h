// A process-wide count of the writes of any faction's projected balance
// (TFaction::UpdateOverallBalance, which every order of a drop calls, and
// GetProjectedBalanceAssets): what depends on the balance (the map's
// placement overlay) keeps its answers while the count stands.
#pragma once

#include <cstdint>

uint64_t ProjectedBalanceRevision();
void RaiseProjectedBalanceRevision();
