/*
 * Works out the power that one faction, its friends and its enemies have in sets of regions, doing
 * the costly steps on first demand and keeping the results. An area query enters powerInArea,
 * which adds up per-region sums; a missing sum is made by regionPower from the stacks that
 * stacksOf has sorted by side, and unit powers come from TStackPowers. stackOf chooses between the
 * memo shared across views and the view's own map. Kept answers hold only while units, groups and
 * treaties stand still.
 */
#include "factions/UFactionPowerView.h"

#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "world/URegionAreaVisit.h"
#include "world/URegionCommon.h"

TFactionStances::TFactionStances(const TFaction& faction) : faction_(faction) {}

// Null gives 0, so all three stance questions answer false, and nothing is stored for it.
uint8_t TFactionStances::of(const TFaction* other) {
    if (!other) return 0;
    uint8_t& bits = known_[other];
    // A fresh map entry is 0. Known is set along with the answers, so a faction with no relation
    // at all is kept as 1 and not asked about again; one that is only an enemy is kept as 3.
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

// Destroys the TStackPowers themselves. Views hold plain pointers to them, so a view that read
// this faction's stacks through the memo must not be used afterwards.
void TUnitPowerMemo::forget(int32_t factionUID) {
    std::erase_if(stacks_, [&](const auto& kept) { return kept.second.FactionUID == factionUID; });
}

TStackPowers* TUnitPowerMemo::StackOf(TGroup& group) {
    const TFaction* f = group.GetFaction();
    if (!f || f->GetUID() == running_) return nullptr;
    TKept& kept = stacks_[group.UID];
    // An entry is built anew if it is empty or if the stack's address or owner no longer matches,
    // so a stack that changed faction is not answered from its old entry. The rebuild ends the
    // life of the earlier powers.
    if (!kept.Powers || kept.Group != &group || kept.FactionUID != f->GetUID()) {
        kept.Group = &group;
        kept.FactionUID = f->GetUID();
        kept.Powers = std::make_unique<TStackPowers>(group);
    }
    return kept.Powers.get();
}

TStackPowers::TStackPowers(TGroup& group) : group_(group) {
    units_.reserve(static_cast<size_t>(std::max(group.Count(), 0)));
    for (int32_t u = 0; u < group.Count(); ++u) {
        const TUnit* unit = group.Get(u);
        // The 0 is only a placeholder; PowerKnown, not the value, tells whether a power has been
        // worked out, so a true power of 0 is kept too.
        units_.push_back({unit, 0, unit->GetModelType(), unit->Fixing, false});
    }
}

TStackPowers::~TStackPowers() = default;

int64_t TStackPowers::PowerOf(TUnitFacts& facts) {
    if (!facts.PowerKnown) {
        // Built at the first power asked for, so a stack whose units match no requested model type
        // never pays for it.
        if (!stack_) stack_ = std::make_unique<TStackMaxCohesion>(group_);
        facts.Power = static_cast<int64_t>(stack_->UnitPower(*facts.Unit));
        facts.PowerKnown = true;
    }
    return facts.Power;
}

int64_t TStackPowers::ModelPower(int32_t modelType) {
    int64_t sum = 0;
    for (TUnitFacts& facts : units_)
        if (facts.ModelType == modelType) sum += PowerOf(facts);
    return sum;
}

TRegionPowerView::TRegionPowerView(const TRegionCmns& table, const TFaction& faction,
                                   TUnitPowerMemo* shared)
    : table_(table), stances_(faction), shared_(shared), listed_(nullptr) {
    if (const TFactions* factions = table.GetFactions())
        listed_ = factions->GetFactionByUID(faction.GetUID(), false);
    // The per-region vectors get their size here once and are indexed by region UID, so a UID used
    // later must be below the table's count at this moment.
    const auto count = static_cast<size_t>(std::max(table.Count(), 0));
    units_.resize(count);
    read_.assign(count, 0);
}

TRegionPowerView::~TRegionPowerView() = default;

// The reference stays good while other stacks are added, because both maps hold the powers through
// a unique_ptr and a rehash moves only the pointer. stacksOf relies on this when it stores the
// address.
TStackPowers& TRegionPowerView::stackOf(TGroup& group) {
    if (shared_)
        if (TStackPowers* kept = shared_->StackOf(group)) return *kept;
    std::unique_ptr<TStackPowers>& own = stacks_[&group];
    if (!own) own = std::make_unique<TStackPowers>(group);
    return *own;
}

std::vector<TRegionPowerView::TRegionStack>& TRegionPowerView::stacksOf(int32_t regionUID) {
    const auto at = static_cast<size_t>(regionUID);
    std::vector<TRegionStack>& stacks = units_[at];
    if (read_[at]) return stacks;
    // Marked before the lookup, so a region without a record or without relevant stacks is also
    // read only once.
    read_[at] = 1;
    const TRegionCmn* r = table_.Get(regionUID);
    if (!r) return stacks;
    const TFaction& faction = stances_.Faction();
    for (int32_t k = 0; k < r->Groups.Count(); ++k) {
        TGroup* g = r->Groups.Get(k);
        const TFaction* gf = g->GetFaction();
        if (!gf) continue;
        uint8_t sides = gf->GetUID() == faction.GetUID() ? OwnSide : 0;
        // The cached stances speak for faction_, so they serve only if the faction found by UID is
        // that same object; otherwise the listed one is asked directly.
        if (listed_ == &faction) {
            if (stances_.IsFriendByUID(gf)) sides |= FriendSide;
            if (stances_.IsEnemy(gf)) sides |= EnemySide;
        } else if (listed_) {
            if (listed_->IsFriendByUID(gf->GetUID())) sides |= FriendSide;
            if (listed_->IsEnemy(gf)) sides |= EnemySide;
        }
        // Sides are bits and may combine: an own stack that also passes the friend test holds 3
        // and counts in both the owned and the friendly sums. A stack of no side is left out for
        // good.
        if (sides == 0) continue;
        stacks.push_back({&stackOf(*g), sides});
    }
    return stacks;
}

int64_t TRegionPowerView::regionPower(int32_t regionUID, uint8_t side, const TWeights& weights,
                                      int32_t modelType) {
    int64_t sum = 0;
    for (const TRegionStack& stack : stacksOf(regionUID)) {
        if ((stack.Sides & side) == 0) continue;
        for (TStackPowers::TUnitFacts& unit : stack.Powers->Units()) {
            // Tested before PowerOf, so units of other model types do not have their power worked
            // out.
            if (unit.ModelType != modelType) continue;
            sum += static_cast<int64_t>(
                regionarea::UnitPowerPart(stack.Powers->PowerOf(unit), unit.Fixing, weights[0],
                                          weights[1], weights[2], weights[3], weights[4]));
        }
    }
    return sum;
}

int32_t TRegionPowerView::powerInArea(uint8_t side, const TIntList& regions,
                                      const TWeights& weights, int32_t modelType) {
    auto kept = std::find_if(sums_.begin(), sums_.end(), [&](const TRegionSums& s) {
        return s.Side == side && s.ModelType == modelType && s.Weights == weights;
    });
    if (kept == sums_.end()) {
        sums_.push_back({side, modelType, weights, std::vector<int64_t>(units_.size(), Unknown)});
        // push_back may move the vector's storage, so the iterator has to be taken again.
        kept = sums_.end() - 1;
    }
    std::vector<int64_t>& power = kept->Power;
    int64_t sum = 0;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const int32_t uid = regions.Items(i);
        const TRegionCmn* r = table_.Get(uid);
        // Checked on every call, outside the kept sums: a missing or blocked region adds nothing
        // and its slot stays Unknown.
        if (!r || r->BlockState != 0) continue;
        int64_t& part = power[static_cast<size_t>(uid)];
        // Unknown is the lowest 64-bit value, so a region whose sum is 0 counts as done. A region
        // listed twice is added twice.
        if (part == Unknown) part = regionPower(uid, side, weights, modelType);
        sum += part;
    }
    // The total is kept in 64 bits until here: three regions of 1,000,000,000 make 3,000,000,000,
    // more than an int32_t can hold.
    return Saturate32(sum);
}

int64_t TRegionPowerView::UnitPower(TGroup& group, const TUnit& unit) {
    TStackPowers& stack = stackOf(group);
    for (TStackPowers::TUnitFacts& facts : stack.Units())
        if (facts.Unit == &unit) return stack.PowerOf(facts);
    // A unit outside the stack, worked out with the stack's facts all the
    // same.
    TStackPowers::TUnitFacts outside{&unit, 0, unit.GetModelType(), unit.Fixing, false};
    // The facts are local, so the power of such a unit is worked out again at each call.
    return stack.PowerOf(outside);
}

int64_t TRegionPowerView::ModelPower(TGroup& group, int32_t modelType) {
    return stackOf(group).ModelPower(modelType);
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
    // Unlike the area powers, strengths are computed anew at each call; only the stance answers
    // are reused.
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
