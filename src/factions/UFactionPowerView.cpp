#include "factions/UFactionPowerView.h"

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "world/URegionAreaVisit.h"
#include "world/URegionCommon.h"

TFactionStances::TFactionStances(const TFaction& faction) : faction_(faction) {}

uint8_t TFactionStances::of(const TFaction* other) {
    if (!other) return 0;
    uint8_t& bits = known_[other];
    if (bits == 0) {
        bits = Known;
        if (faction_.IsEnemy(other)) bits |= Enemy;
        if (regionarea::InRelation(other, &faction_, 1)) bits |= Friend;
        if (faction_.IsFriendByUID(other->GetUID())) bits |= FriendByUID;
    }
    return bits;
}

namespace {
constexpr int32_t NoRunningFaction = INT32_MIN;
}

TUnitPowerMemo::TUnitPowerMemo() : running_(NoRunningFaction) {}

TUnitPowerMemo::~TUnitPowerMemo() = default;

void TUnitPowerMemo::BeginRun(int32_t factionUID) {
    forget(factionUID);
    running_ = factionUID;
}

void TUnitPowerMemo::EndRun() {
    if (running_ != NoRunningFaction) forget(running_);
    running_ = NoRunningFaction;
}

void TUnitPowerMemo::forget(int32_t factionUID) {
    std::erase_if(stacks_, [&](const auto& kept) { return kept.second.FactionUID == factionUID; });
}

TStackMaxCohesion* TUnitPowerMemo::StackOf(TGroup& group) {
    const TFaction* f = group.GetFaction();
    if (!f || f->GetUID() == running_) return nullptr;
    TKept& kept = stacks_[group.UID];
    if (!kept.Memo || kept.Group != &group || kept.FactionUID != f->GetUID()) {
        kept.Group = &group;
        kept.FactionUID = f->GetUID();
        kept.Memo = std::make_unique<TStackMaxCohesion>(group);
    }
    return kept.Memo.get();
}

TRegionPowerView::TRegionPowerView(const TRegionCmns& table, const TFaction& faction,
                                   TUnitPowerMemo* shared)
    : table_(table), stances_(faction), shared_(shared), listed_(nullptr) {
    if (const TFactions* factions = table.GetFactions())
        listed_ = factions->GetFactionByUID(faction.GetUID(), false);
    const auto count = static_cast<size_t>(std::max(table.Count(), 0));
    units_.resize(count);
    read_.assign(count, 0);
}

TRegionPowerView::~TRegionPowerView() = default;

std::vector<TRegionPowerView::TUnitPart>& TRegionPowerView::unitsOf(int32_t regionUID) {
    const auto at = static_cast<size_t>(regionUID);
    std::vector<TUnitPart>& parts = units_[at];
    if (read_[at]) return parts;
    read_[at] = 1;
    const TRegionCmn* r = table_.Get(regionUID);
    if (!r) return parts;
    const TFaction& faction = stances_.Faction();
    for (int32_t k = 0; k < r->Groups.Count(); ++k) {
        TGroup* g = r->Groups.Get(k);
        const TFaction* gf = g->GetFaction();
        if (!gf) continue;
        uint8_t sides = gf->GetUID() == faction.GetUID() ? OwnSide : 0;
        if (listed_ == &faction) {
            if (stances_.IsFriendByUID(gf)) sides |= FriendSide;
            if (stances_.IsEnemy(gf)) sides |= EnemySide;
        } else if (listed_) {
            if (listed_->IsFriendByUID(gf->GetUID())) sides |= FriendSide;
            if (listed_->IsEnemy(gf)) sides |= EnemySide;
        }
        if (sides == 0) continue;
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            parts.push_back({unit, g, 0, unit->GetModelType(), unit->Fixing, sides, false});
        }
    }
    return parts;
}

int32_t TRegionPowerView::powerInArea(uint8_t side, const TIntList& regions,
                                      const TWeights& weights, int32_t modelType) {
    double sum = 0;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const int32_t uid = regions.Items(i);
        const TRegionCmn* r = table_.Get(uid);
        if (!r || r->BlockState != 0) continue;
        for (TUnitPart& part : unitsOf(uid)) {
            if ((part.Sides & side) == 0 || part.ModelType != modelType) continue;
            if (!part.PowerKnown) {
                part.Power = UnitPower(*part.Group, *part.Unit);
                part.PowerKnown = true;
            }
            sum += regionarea::UnitPowerPart(part.Power, part.Fixing, weights[0], weights[1],
                                             weights[2], weights[3], weights[4]);
        }
    }
    return Saturate32(static_cast<int64_t>(sum));
}

int64_t TRegionPowerView::UnitPower(TGroup& group, const TUnit& unit) {
    if (shared_)
        if (TStackMaxCohesion* kept = shared_->StackOf(group))
            return static_cast<int64_t>(kept->UnitPower(unit));
    std::unique_ptr<TStackMaxCohesion>& stack = stacks_[&group];
    if (!stack) stack = std::make_unique<TStackMaxCohesion>(group);
    return static_cast<int64_t>(stack->UnitPower(unit));
}

int32_t TRegionPowerView::OwnedPowerInArea(const TIntList& regions, const TWeights& weights,
                                           int32_t modelType) {
    return powerInArea(OwnSide, regions, weights, modelType);
}

int32_t TRegionPowerView::FriendlyPowerInArea(const TIntList& regions, const TWeights& weights,
                                              int32_t modelType) {
    return powerInArea(FriendSide, regions, weights, modelType);
}

int32_t TRegionPowerView::EnemyPowerInArea(const TIntList& regions, const TWeights& weights,
                                           int32_t modelType) {
    return powerInArea(EnemySide, regions, weights, modelType);
}

int32_t TRegionPowerView::AlliedStrength(int32_t regionUID, int32_t kind) {
    const TRegionCmn* r = table_.Get(regionUID);
    if (!r) return 0;
    return regionarea::AlliedStrengthIn(*r, kind,
                                        [&](const TFaction* f) { return stances_.IsFriend(f); });
}

int32_t TRegionPowerView::EnemyStrength(int32_t regionUID, bool entrenchment, int32_t fogBits,
                                        int32_t kind) {
    const TRegionCmn* r = table_.Get(regionUID);
    if (!r) return 0;
    return regionarea::EnemyStrengthIn(*r, stances_.Faction(), entrenchment, fogBits, kind,
                                       [&](const TFaction* f) { return stances_.IsEnemy(f); });
}
