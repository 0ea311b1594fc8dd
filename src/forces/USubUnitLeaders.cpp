// Leaders filling a missing rank, and the reconnaissance value of planes.
#include "forces/USubUnit.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"

bool TSubUnit::CanFillRank() const {
    const TModel* m = GetModel();
    // Only leaders of rank 2 qualify; a missing model disqualifies too.
    if (!m || !IsLeader() || GetLeaderRank() != 2) return false;
    if (Settings().rulGenericPromotions) return m->GenPromotable >= 3;
    return m->TechUpg != -1 || m->TrainUpg != -1;
}

bool TSubUnit::PromoteToFillRank() {
    if (!CanFillRank()) return false;
    const TModel* m = GetModel();
    bool done = false;
    // CanFillRank already passed, so outside generic mode at least one upgrade exists; TechUpg
    // wins over TrainUpg when both are set.
    if (!Settings().rulGenericPromotions && m && (m->TechUpg != -1 || m->TrainUpg != -1)) {
        done = ChangeModelType(m->TechUpg != -1 ? m->TechUpg : m->TrainUpg, true);
    } else {
        ++Promotions;
        done = true;
    }
    return done;
}

int32_t TSubUnit::GetReconValue() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    // Experience adds a percentage of points: level 4 with a setting of 50 adds 2 to AirRecon.
    return m->AirRecon + RoundHalfEven(GetXPLevel() * Settings().expGainPtsAirRec / 100.0);
}
