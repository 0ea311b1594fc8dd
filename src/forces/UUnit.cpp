#include "forces/UUnit.h"

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobClasses.h"
#include "gamedb/UModel.h"

TSubUnit* TUnit::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return subUnits_[static_cast<size_t>(index)].get();
}

TSubUnit* TUnit::AddSubUnit(std::unique_ptr<TSubUnit> subUnit) {
    subUnit->SetUnitRef(this);
    subUnits_.push_back(std::move(subUnit));
    return subUnits_.back().get();
}

bool TUnit::IsLoneLeader() const {
    if (Count() != 1) return false;
    const TModel* m = subUnits_[0]->GetModel();
    return m && m->IsLoneLeader();
}

int32_t TUnit::PurgeDestroyedSubUnits(bool /*updateGroup*/) {
    TFaction* faction = group_ ? group_->GetFaction() : nullptr;
    std::unique_ptr<TLoss> loss;
    if (faction && faction->LossCause != 6)
        loss = std::make_unique<TLoss>(group_->UID, group_->GetName(), group_->pStartRegion, 0,
                                       faction->LossCause);
    for (size_t i = subUnits_.size(); i-- > 0;) {
        TSubUnit* su = subUnits_[i].get();
        if (!su->IsDestroyed()) continue;
        if (loss) {
            // Names1: ships lost; Names2: land elements lost.
            const TModel* m = su->GetModel();
            (m && m->Kind == 2 ? loss->Names1 : loss->Names2).Add(su->GetName());
            ++loss->LostCount;
        }
        subUnits_.erase(subUnits_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (loss && loss->LostCount > 0) faction->Losses.Add(std::move(loss));
    if (group_) group_->BuildSubUnitList();
    return subUnits_.empty() ? 1 : 0;
}
