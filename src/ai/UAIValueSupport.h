// The faction guide's tuning values of the region valuation by name: the
// guide keeps them as one array in its saved order.
#pragma once

#include <cstdint>

#include "factions/UAIFactionGuide.h"

namespace aivalues {

enum TTuning : int32_t {
    RegionBaseVal = 0,
    OwnStrucVal,
    OppStrucVal,
    MaxLevel,
    FortValCoef,
    HarborValCoef,
    DepotValCoef,
    OwnPopVal,
    OppPopVal,
    VPValue,
    ValSupply,
    Conscript,
    Money,
    WSU,
    ObjValue,
    VPTurnBonusStart,
    VPEndBonus,
    ControlVal,
    HighControl,
    FullControl,
    AdjBonusVal,
    OppControlPerc,
    NoAdjPerc,
    PrevalMaxReducPerc,
    TrackVal,
    RoadVal,
    MRoadVal,
    RailVal,
    DestRailVal,
    // The local operation checks: reaches in steps, supply autonomies in
    // hundredths of a period, sizes and percentages.
    LocalDistance,
    StdDistance,
    AutonomyStd,
    AutonomyHarsh,
    AutonomyVHarsh,
    AutonomyNoGrowth,
    AutonomyNoSupply,
    AutonomyNoCloseGoal,
    BigCity,
    BigGroup,
    SupplyPerc,
    LoyMCPerc,
    WinterQuarters,
};

inline int32_t Tune(const TAIFactionGuide& guide, TTuning which) {
    return guide.Tuning[static_cast<size_t>(which)];
}

}  // namespace aivalues
