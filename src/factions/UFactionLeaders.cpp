// The faction's leader tables: how many leaders of each domain and rank it
// keeps (text 56) and the leader unit definitions it may receive (text 57).
#include "factions/UFaction.h"

int32_t TFaction::GetLeadersWanted(bool naval, int32_t rank) const {
    TDoubleList wanted;
    const std::string& text = GetText(ftLeadersPerRank);
    if (text.empty() || text == "NULL") return 0;
    wanted.UnSerialize(text, false);
    int32_t n = 0;
    wanted.TryGetValue((naval ? 10 : 0) + rank, n, 0);
    return std::max(0, n);
}

bool TFaction::IsAllowedLeaderDef(int32_t unitDefUID) const {
    const std::string& text = GetText(ftAllowedLeaderDefs);
    if (text.empty() || text == "NULL") return false;
    TIntList list;
    list.FromText(text);
    return list.IndexOf(unitDefUID) >= 0;
}
