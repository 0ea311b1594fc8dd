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

TSharedStackMemos::TSharedStackMemos() = default;
TSharedStackMemos::~TSharedStackMemos() = default;

TStackMaxCohesion& TSharedStackMemos::Of(TGroup& g) {
    const TStackCohesionFacts facts = TSubUnit::StackCohesionFacts(g);
    const TFaction* f = g.GetFaction();
    const int32_t factionUID = f ? f->GetUID() : -1;
    TEntry& e = entries_[&g];
    if (e.Memo && e.GroupUID == g.UID && e.FactionUID == factionUID &&
        e.Memo->Facts().Theater == facts.Theater &&
        e.Memo->Facts().MoraleEfficiency == facts.MoraleEfficiency)
        return *e.Memo;
    e.GroupUID = g.UID;
    e.FactionUID = factionUID;
    e.Memo = std::make_unique<TStackMaxCohesion>(g, facts);
    return *e.Memo;
}

void TSharedStackMemos::Forget(int32_t factionUID) {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.FactionUID == factionUID ? entries_.erase(it) : std::next(it);
}

TRegionPowerView::TRegionPowerView(const TRegionCmns& table, const TFaction& faction,
                                   TSharedStackMemos* shared)
    : table_(table), stances_(faction), listed_(nullptr), shared_(shared) {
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
                part.Power = static_cast<int64_t>(unitPower(*part.Group, *part.Unit));
                part.PowerKnown = true;
            }
            sum += regionarea::UnitPowerPart(part.Power, part.Fixing, weights[0], weights[1],
                                             weights[2], weights[3], weights[4]);
        }
    }
    return Saturate32(static_cast<int64_t>(sum));
}

double TRegionPowerView::unitPower(TGroup& g, const TUnit& u) {
    if (!shared_) {
        std::unique_ptr<TStackMaxCohesion>& stack = stacks_[&g];
        if (!stack) stack = std::make_unique<TStackMaxCohesion>(g);
        return stack->UnitPower(u);
    }
    TStackMaxCohesion*& stack = sharedOf_[&g];
    if (!stack) stack = &shared_->Of(g);
    const double power = stack->UnitPower(u);
    if (shared_->Check) {
        TStackMaxCohesion fresh(g);
        ++shared_->Checked;
        if (fresh.UnitPower(u) != power) ++shared_->Differed;
    }
    return power;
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
