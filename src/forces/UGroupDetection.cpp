// Fog of war per stack: a faction sees another faction's group when its
// detection in the group's region beats the group's hide value, corrected
// by the theater's intelligence modifiers. Also the group's evasion and
// patrol values, whether it may pass a region held by others, and a few
// queries on its elements.
//
// The detection, hide, evasion and patrol values are cached and hold -1
// while stale; the group's update marks them stale.
#include <algorithm>
#include <climits>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// A visibility value for a group that sees and hides nothing special.
constexpr int32_t NotFogged = 255;

// Gives null when there is no game or it has no region table. The callers below then work with a
// detection level or patrol strength of 0.
TRegionCmns* detRegions() {
    TGameSim* g = GameSim();
    return g ? g->RegionCmns.get() : nullptr;
}

// A negative region, or a game without weather, yields weather 0, so callers can pass the group's
// region unchecked.
int32_t detWeather(int32_t region) {
    TGameSim* g = GameSim();
    return g && g->Weather && region >= 0 ? g->Weather->GetWeather(region) : 0;
}

// The sub-type held by most units; -1 when the units of that sub-type and
// the leader units do not make the whole group.
int32_t detDominantSubType(TGroup& g) {
    std::array<int32_t, 7> counts{};
    int32_t leaders = 0;
    // Lone leaders are counted apart, so an escorting leader does not spoil an otherwise uniform
    // group.
    for (int32_t i = 0; i < g.Count(); ++i) {
        TUnit* u = g.Get(i);
        if (u->IsLoneLeader()) {
            ++leaders;
            continue;
        }
        const int32_t st = u->GetSubType();
        // A unit with a sub-type outside 0 to 6 enters neither count. It still counts in
        // g.Count(), so its presence alone makes the result -1.
        if (st >= 0 && st < 7) ++counts[static_cast<size_t>(st)];
    }
    const auto best = std::max_element(counts.begin(), counts.end());
    // With four units of sub-type 1 and one lone leader, 4 + 1 reaches the count of 5 and the
    // result is 1. Swap one of the four for another sub-type and 3 + 1 falls short, giving -1. Two
    // sub-types tied for first always fall short too, so the order in which max_element searches
    // never matters. A group of lone leaders only has a best count of 0 and also gives -1.
    if (*best == 0 || *best + leaders < g.Count()) return -1;
    return static_cast<int32_t>(best - counts.begin());
}

// The faction's intelligence modifier of the region's theater for the
// sub-type; without a sub-type the smallest of the theater's values and 0.
int32_t detIntelModifier(const TFaction& f, int32_t theater, int32_t subType) {
    const std::array<int32_t, 7> mods = f.GetTheaterIntelMods(theater);
    // The index is not checked against the upper bound: a caller must pass -1 or a value from 0 to
    // 6, which is what detDominantSubType returns.
    if (subType >= 0) return mods[static_cast<size_t>(subType)];
    // The result is added to the hide value, so a negative modifier makes a group easier to see. A
    // mixed group thus gets the modifier that helps the viewer most: values of 2, 0 and -1 give
    // -1, while a theater with only positive values gives 0.
    return std::min(0, *std::min_element(mods.begin(), mods.end()));
}

}  // namespace

// ---------------------------------------------------------------------------
// Detection and hiding

int32_t TGroup::GetDetectLand() {
    // The stack detects as well as its best unit does; values do not add up. Zero is stored before
    // the search, so an empty group ends with a valid cached 0 and is not searched again.
    if (detectLand_ == -1) {
        detectLand_ = 0;
        for (const auto& u : units_) detectLand_ = std::max(detectLand_, u->GetDetectLand());
    }
    return detectLand_;
}

int32_t TGroup::GetDetectSea() {
    if (detectSea_ == -1) {
        detectSea_ = 0;
        for (const auto& u : units_) detectSea_ = std::max(detectSea_, u->GetDetectSea());
    }
    return detectSea_;
}

int32_t TGroup::GetTerrainHide(int32_t weather) const {
    return RegionDefs().GetHideBonus(StartSubSpace, weather) + HideMod;
}

// Gathers what the hide and evasion values depend on besides the units themselves. Both caches
// compare this key, so a change of region, weather, posture, structure or river order is noticed
// even when nobody reset the caches. A new input to either formula has to be added here as well,
// or a cached value would outlive its change.
TGroup::TVisibilityKey TGroup::visibilityKey(int32_t weather) {
    TVisibilityKey key;
    key.Weather = weather;
    key.Region = StartSubSpace;
    key.InStructure = InStructure;
    key.Posture = Posture;
    key.HideMod = HideMod;
    TRegionCmns* table = detRegions();
    const TRegionCmn* rec = table && StartSubSpace >= 0 && StartSubSpace < table->Count()
                                ? table->Get(StartSubSpace)
                                : nullptr;
    key.Structures = rec && !rec->Structures.empty();
    key.RiverMove = HasSpecOrder(soRiver);
    key.Garrison = HasGarrisonUnit();
    return key;
}

int32_t TGroup::GetHideValue(int32_t weather) {
    const TVisibilityKey key = visibilityKey(weather);
    // Both tests are needed: -1 marks a change in the group that the key does not show, and the
    // key catches a change in its surroundings.
    if (hideValue_ != -1 && hideKey_ == key) return hideValue_;
    int step = 0;
    const int32_t h = Guarded(
        "TGroup.GetHideValue", step, -1,
        [&] {
            const TSettings& s = Settings();
            const bool leadersOnly = IsLoneLeadersOnly();
            // Inside a structure the hide value is the lowest possible, 1, whatever the units or
            // terrain. A group of lone leaders is exempt and goes through the sum below, though
            // without the terrain bonus.
            if (InStructure == 1 && !leadersOnly) return 1;
            step = 20;
            int32_t v = INT32_MAX;
            // The stack hides only as well as its worst unit. An empty group would leave INT32_MAX
            // here, and the additions that follow could overflow it, hence the reset to 0.
            for (const auto& u : units_) v = std::min(v, u->GetHideValue());
            if (v == INT32_MAX) v = 0;
            if (InStructure == 0) v += GetTerrainHide(weather);
            step = 40;
            if (GetLeaderCount() == Count()) v += 1;
            const int32_t used = GetCmdUsed();
            const int32_t troops = Count() - GetLoneLeaderCount();
            // Exceeding the rank 1 maximum in either command used or number of units makes the
            // stack large. A small stack gets the bonus in any posture, a large one only in
            // posture 2.
            if (used > s.ldrCommandMaximaRank1 || troops > s.ldrCommandMaximaRank1) {
                if (Posture == 2) v += 1;
            } else {
                v += 1;
            }
            step = 60;
            // Above the rank 3 maximum the stack loses a point, unless it has at least four
            // elements of family 3.
            if ((used > s.ldrCommandMaximaRank3 || troops > s.ldrCommandMaximaRank3)) {
                int32_t family3 = 0;
                for (TSubUnit* e : subUnitList_)
                    if (e->GetFamily() == 3) ++family3;
                if (family3 < 4) v -= 1;
            }
            step = 70;
            if (GetKind() == 0 && RegionDefs().IsWater(StartSubSpace)) v -= 1;
            step = 80;
            TRegionCmns* table = detRegions();
            TRegionCmn* rec = table && StartSubSpace >= 0 && StartSubSpace < table->Count()
                                  ? table->Get(StartSubSpace)
                                  : nullptr;
            // Structures in the region cap the value at 2, unless the group is in posture 2 or
            // consists of lone leaders. For example, a worst unit of 2 with a terrain bonus of 1
            // and the small stack bonus of 1 makes 4, which is cut to 2 here.
            if (rec && !rec->Structures.empty() && !leadersOnly && Posture != 2)
                return std::max(1, std::min(v, 2));
            return std::max(1, v);
        },
        2);
    if (h == -1) {
        // A failure leaves the value stale rather than hiding the group from
        // everyone for the rest of the turn.
        AddToLog({"TGroup.GetHideValue", "Hide value not computed for group", UID, GetName()},
                 lsError, loPadFirst, MainChannel);
        return 1;
    }
    // Value and key are stored together and only on success, so a failed computation is tried
    // again at the next call.
    hideValue_ = h;
    hideKey_ = key;
    return hideValue_;
}

int32_t TGroup::GetSeenMargin(const TFaction* faction, int32_t weather) {
    const TSettings& s = Settings();
    if (!s.FoWActivated || !faction || faction == GetFaction()) return NotFogged;
    // Weather -1 asks for the current weather of the group's region; another value is used as
    // given.
    if (weather == -1) weather = detWeather(StartSubSpace);
    TRegionCmns* table = detRegions();
    int32_t d = table ? table->GetDetectionLevel(StartSubSpace, const_cast<TFaction*>(faction),
                                                 GetKind() == 2 ? 2 : 0)
                      : 0;
    const int32_t h = GetHideValue(weather);
    if (faction->GetAILevel() > 0) d += s.AIDetectBonus;
    const int32_t subType = detDominantSubType(*this);
    const TArea* theater = Areas().GetGrandAreaOfRegion(StartSubSpace);
    if (!theater) {
        AddToLog({"TGroup.GetSeenMargin", "Unable to find the Theater of", UID, GetName()}, lsError,
                 loPadFirst, MainChannel);
        return 0;
    }
    const int32_t m = detIntelModifier(*faction, theater->UID, subType);
    return d - (h + m);
}

bool TGroup::IsSeenBy(const TFaction* faction, int32_t weather) {
    const TSettings& s = Settings();
    if (!s.FoWActivated) return true;
    // This test precedes the one for the group's own faction, so with fog of war on, a group
    // outside the main game space is reported as unseen to every faction.
    if (StartGameSpace != MainGameSpace()) return false;
    if (!faction || faction == GetFaction()) return true;
    if (weather == -1) weather = detWeather(StartSubSpace);
    TRegionCmns* table = detRegions();
    int32_t d = table ? table->GetDetectionLevel(StartSubSpace, const_cast<TFaction*>(faction),
                                                 GetKind() == 2 ? 2 : 0)
                      : 0;
    const int32_t h = GetHideValue(weather);
    // When the plain detection suffices, the theater lookup is skipped. The intelligence modifier
    // can therefore only reveal a group in this method, never hide one.
    if (d >= h) return true;
    // The bonus for computer players strengthens an existing detection; with a detection of 0 it
    // is not applied.
    if (d > 0 && faction->GetAILevel() > 0) {
        d += s.AIDetectBonus;
        if (d >= h) return true;
    }
    const TArea* theater = Theaters().GetTheaterOfRegion(StartSubSpace);
    if (!theater) {
        AddToLog({"TGroup.IsSeenBy", "Unable to find the theater", UID, GetName()}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    const int32_t generation = table ? table->DetectionMemoGeneration() : 0;
    // The dominant sub-type is kept for as long as the detection memo's generation stays the same.
    // Generation 0, also used when there is no region table, means that nothing may be reused, so
    // it is worked out on each call.
    if (generation == 0 || dominantSubTypeGen_ != generation) {
        dominantSubType_ = detDominantSubType(*this);
        dominantSubTypeGen_ = generation;
    }
    return d >= h + detIntelModifier(*faction, theater->UID, dominantSubType_);
}

// ---------------------------------------------------------------------------
// Evasion and patrol

int32_t TGroup::GetMinUnitEvasion() const {
    int32_t lowest = INT32_MAX;
    for (const auto& u : units_)
        if (!u->IsLoneLeader()) lowest = std::min(lowest, u->GetAverageEvasion());
    // A group without line units gets 1, and so does one whose lowest value is smaller, because
    // GetPassThreshold divides by evasion.
    return lowest == INT32_MAX ? 1 : std::max(1, lowest);
}

// A unit counts only while the group stands in that unit's own garrison region, so moving the
// group can change the answer without any change to its units.
bool TGroup::HasGarrisonUnit() const {
    return std::any_of(units_.begin(), units_.end(),
                       [this](const auto& u) { return u->GarrisonRegion == StartSubSpace; });
}

int32_t TGroup::GetEvasion() {
    const TVisibilityKey key = visibilityKey(detWeather(StartSubSpace));
    if (evasion_ != -1 && evasionKey_ == key) return evasion_;
    evasionKey_ = key;
    int step = 0;
    evasion_ = Guarded(
        "TGroup.GetEvasion", step, 1,
        [&] {
            const TSettings& s = Settings();
            if (InStructure == 1) return 1;
            // Example: a lowest unit evasion of 6, a garrison unit (-3), a terrain hide of 1 (+5)
            // and a stack within the rank 1 maximum (+3) give 11. A river order replaces the
            // units' evasion with 1 before these corrections.
            int32_t e = HasSpecOrder(soRiver) ? 1 : GetMinUnitEvasion();
            if (HasGarrisonUnit()) e -= 3;
            e += 5 * GetTerrainHide(detWeather(StartSubSpace));
            if (GetLeaderCount() == Count()) e += 3;
            const int32_t troops = Count() - GetLoneLeaderCount();
            if (troops <= s.ldrCommandMaximaRank1) e += 3;
            if (troops > s.ldrCommandMaximaRank3) e -= 3;
            return std::max(1, e);
        },
        2);
    return evasion_;
}

int32_t TGroup::GetPatrolValue() {
    if (patrol_ != -1) return patrol_;
    int64_t v = 0;
    // Each element's maximum cohesion is read twice (its patrol and its
    // cohesion percentage): the stack's memo works it out once for each
    // kind of element of a unit.
    TStackMaxCohesion memo(*this);
    const TStackCohesionFacts& facts = memo.Facts();
    // Each patrol value is scaled by the element's cohesion and summed in 64 bits, so a large
    // stack cannot overflow before the final saturation.
    for (TSubUnit* e : subUnitList_)
        v += static_cast<int64_t>(e->Patrol(&facts)) * e->GetCohesionPercent(false, &facts) / 100;
    double value = static_cast<double>(v);
    const int32_t coef = std::max(1, Settings().cbtProtCoef);
    // Each trench level applies the factor 100 / coef again, with rounding in between: with a
    // coefficient of 125 and two levels, 1000 becomes 800 and then 640. The coefficient is at
    // least 1, so the division is always defined.
    for (int32_t i = 0; i < Trench; ++i) value = RoundHalfEven(value / coef * 100.0);
    patrol_ = Saturate32(static_cast<int64_t>(value));
    return patrol_;
}

int32_t TGroup::GetFriendlyPatrolStrength() {
    if (friendlyPatrol_ == -1) {
        TRegionCmns* table = detRegions();
        friendlyPatrol_ = table ? table->GetPatrolStrength(FactionUID, StartSubSpace) : 0;
    }
    return friendlyPatrol_;
}

int32_t TGroup::GetEnemyPatrolStrength() {
    if (enemyPatrol_ == -1) {
        TRegionCmns* table = detRegions();
        enemyPatrol_ = table ? table->GetEnemyPatrolStrength(FactionUID, StartSubSpace) : 0;
    }
    return enemyPatrol_;
}

// Turns enemy patrols into the control that a passing group needs. An enemy patrol strength of 200
// against an evasion of 4 gives a ratio of 50, less 8, so 42. The ratio is capped at 90, so an
// evasion of 45 or more always brings the threshold to 0.
int32_t TGroup::GetPassThreshold() {
    const int32_t evasion = std::max(1, GetEvasion());
    const int32_t ratio = RoundHalfEven(static_cast<double>(GetEnemyPatrolStrength()) / evasion);
    return std::max(0, std::min(ratio, 90) - 2 * evasion);
}

bool TGroup::CanPassRegion(int32_t region) {
    if (!RegionDefs().IsLand(region)) return true;
    TFaction* f = GetFaction();
    // The record is only looked up, not created. Without one control counts as 0, and the group
    // passes only if its threshold is 0 as well.
    TRegion* rec = f ? f->Regions.Fetch(region, false) : nullptr;
    const int32_t control = rec ? rec->GetAlliedControl() : 0;
    return control >= GetPassThreshold();
}

// The keys need no reset, since -1 alone forces the hide and evasion values to be computed again.
void TGroup::ResetVisibilityCaches() {
    detectLand_ = detectSea_ = hideValue_ = evasion_ = patrol_ = -1;
    friendlyPatrol_ = enemyPatrol_ = -1;
    maxRange_ = -1;
}

// ---------------------------------------------------------------------------
// Queries on the elements

int32_t TGroup::GetMainUnitDefUID(int32_t domain) {
    if (domain < 0 || domain > 2) return -1;
    int32_t& slot = mainUnitDef_[static_cast<size_t>(domain)];
    if (slot != -1) return slot;
    TUnit* best = nullptr;
    bool bestCombat = false;
    for (const auto& u : units_) {
        if (u->GetDomain() != domain) continue;
        const bool combat = u->IsCombatUnit() && !u->IsLoneLeader();
        // A combat unit that is not a lone leader beats any other unit regardless of power; within
        // the same class the higher power wins, and on equal power the earlier unit stays.
        if (!best || (combat && !bestCombat) ||
            (combat == bestCombat && u->GetPower() > best->GetPower())) {
            best = u.get();
            bestCombat = combat;
        }
    }
    // If no unit belongs to the domain the slot remains -1, so the search is repeated at the next
    // call.
    slot = best ? best->UnitType : -1;
    return slot;
}

int32_t TGroup::GetMaxRange() {
    if (maxRange_ == -1) {
        maxRange_ = 0;
        for (TSubUnit* e : subUnitList_) maxRange_ = std::max(maxRange_, e->Range(RangeLong));
    }
    return maxRange_;
}

std::string TGroup::GetPowerString() {
    const TRegionDef* def = RegionDefs().At(StartSubSpace);
    return std::to_string(UID) + " " + GetName() + ", " + std::to_string(StartSubSpace) + " " +
           (def ? def->Name : std::string()) + ", Pow:" + std::to_string(GetPower()) +
           ", Count: " + std::to_string(Count()) + "(l " + std::to_string(GetLeaderCount()) +
           "/L " + std::to_string(CountCombatUnits()) + "/S " +
           std::to_string(CountSupportUnits()) + ")";
}

bool TGroup::HasFamily(int32_t family) const {
    return GetSubUnitOfFamily(family) != nullptr;
}

TSubUnit* TGroup::GetSubUnitOfFamily(int32_t family) const {
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i)
            if (u->Get(i)->GetFamily() == family) return u->Get(i);
    return nullptr;
}

int32_t TGroup::CountNationTag(const std::string& tag) const {
    int32_t n = 0;
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i)
            if (u->Get(i)->GetNationTag(true) == tag) ++n;
    return n;
}

bool TGroup::IsBuilding() const {
    return std::any_of(units_.begin(), units_.end(), [](const auto& u) { return u->IsBuilding(); });
}

bool TGroup::IsSingleSubType2() const {
    return units_.size() == 1 && units_.front()->GetSubType() == 2;
}

void TGroup::AddXP(int32_t amount, bool all, bool leaders) {
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i) {
            TSubUnit* e = u->Get(i);
            // With leaders set, only leaders gain and the all flag is ignored. Otherwise all
            // includes everyone, and without it leaders are left out.
            const bool take = leaders ? e->IsLeader() : (all || !e->IsLeader());
            if (take) e->SetXP(SaturatingAdd(e->XP, amount));
        }
}

// A group without a leader falls back on its own detection, by land for kind 0 and by sea for the
// other kinds.
int32_t TGroup::GetLeaderStrategic() {
    if (TSubUnit* l = GetLeader()) return l->Strategic();
    return GetKind() == 0 ? GetDetectLand() : GetDetectSea();
}

namespace {

bool detMatches(TGroup& g, int32_t kind, bool skipMoving, bool fixed) {
    return g.GetKind() == kind && g.Sentry == 0 && !(skipMoving && g.IsMoving()) &&
           g.IsFixed() == fixed;
}

}  // namespace

TGroup* TGroup::GetNextGroup(int32_t kind, bool skipMoving, bool fixed) {
    TFaction* f = GetFaction();
    if (!f || f->GroupCount() == 0) return nullptr;
    int32_t start = 0;
    for (int32_t i = 0; i < f->GroupCount(); ++i)
        if (f->GetGroup(i) == this) start = i;
    // Starts just after this group and wraps round, reaching this group last: with five groups and
    // this one at 3, the order is 4, 0, 1, 2, 3. The group itself is therefore returned when it is
    // the only match, and null means that not even it matches.
    for (int32_t k = 1; k <= f->GroupCount(); ++k) {
        TGroup* g = f->GetGroup((start + k) % f->GroupCount());
        if (g && detMatches(*g, kind, skipMoving, fixed)) return g;
    }
    return nullptr;
}

TGroup* TGroup::GetPrevGroup(int32_t kind, bool skipMoving, bool fixed) {
    TFaction* f = GetFaction();
    if (!f || f->GroupCount() == 0) return nullptr;
    const int32_t n = f->GroupCount();
    int32_t start = 0;
    for (int32_t i = 0; i < n; ++i)
        if (f->GetGroup(i) == this) start = i;
    for (int32_t k = 1; k <= n; ++k) {
        // In C++ the remainder of a negative number is negative, so n is added before the second
        // remainder. With n = 5, start = 1 and k = 2, -1 becomes 4, the last group.
        TGroup* g = f->GetGroup(((start - k) % n + n) % n);
        if (g && detMatches(*g, kind, skipMoving, fixed)) return g;
    }
    return nullptr;
}
