// Provisional: the least form of the strategic redeployment test that the
// redeployment order reads, until the redeployment rules are built here:
// no group may redeploy.
#include "factions/UFaction.h"

bool TFaction::CanStratRedeployGroup(const TGroup* /*group*/) const {
    return false;
}
