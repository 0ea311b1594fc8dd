// The maximum cohesion and the combat power of a stack's elements, worked
// out once for each kind of element of a unit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory_resource>
#include <vector>

#include "forces/USubUnit.h"

class TGroup;
class TUnit;

// The families of abilities a stack gives: 0 to 99.
inline constexpr int32_t StackAbilityFamilies = 100;
// The abilities of the kind that the stack's elements give the whole stack
// where it stands, in the order of its units and elements: what
// TGroup::GetStackAbilities picks from for any opponent.
void GatherStackAbilities(const TGroup& g, int32_t kind, std::vector<TAbiSubU*>& gathered);
// Of the gathered abilities, those the opponent (when given) meets, the
// best of each family (the first of the best), in the order of the families.
void PickStackAbilities(const std::vector<TAbiSubU*>& gathered, const TSubUnit* opponent,
                        std::vector<TAbiSubU*>& list);

// An element's maximum cohesion reads its model, its faction and its
// experience level; everything else it reads (the stack's, the leader's and
// the unit's abilities, the unit's home area and region, the stack's
// posture, theater and faction morale) is the same for every element of one
// unit. A walk over a stack that changes none of these asks this object and
// pays for each distinct kind of element of a unit once, and gathers the
// stack's abilities once for each sub-type and family of its elements. Facts() hands the
// memo to the values that take stack facts (power, quality, cohesion
// percentage). Valid only while nothing it reads changes: build a new one
// after a move, a posture or morale change, or a change of the units.
class TStackMaxCohesion {
public:
    explicit TStackMaxCohesion(TGroup& g);
    TStackMaxCohesion(const TStackMaxCohesion&) = delete;
    TStackMaxCohesion& operator=(const TStackMaxCohesion&) = delete;

    // The stack's facts, answering the maximum cohesion from this memo.
    const TStackCohesionFacts& Facts() const { return memoFacts_; }
    // The element's maximum cohesion (TSubUnit::MaxCohesion); an element
    // outside the stack is worked out without the memo.
    int32_t Of(const TSubUnit& e);
    // The unit's power (TUnit::CalcPower with these facts), each element's
    // combat power worked out once for the elements that also share their
    // hits, cohesion and ammunition; leaders each their own.
    double UnitPower(const TUnit& u);
    // One element's combat power (TSubUnit::GetCombatPower with these
    // facts), answered from the elements of its unit already worked out that
    // share its kind, hits, cohesion and ammunition; leaders each their own.
    double ElementPower(const TSubUnit& e);
    // The stack's abilities of the kind as the element finds them
    // (TGroup::GetAllAbilities with the element as the opponent). They read
    // only the element's sub-type and family of it, so the elements alike in
    // both share one list, gathered once.
    const std::vector<TAbiSubU*>& StackAbilities(int32_t kind, const TSubUnit& e);

private:
    struct TKind {
        const TUnit* Unit;
        int32_t ModelUID, FactionUID, XPLevel;
        int32_t Value;
    };
    struct TPowerKind {
        const TUnit* Unit;
        int32_t ModelUID, FactionUID, XPLevel, Hits, Cohesion, Ammo;
        size_t AbilityCount;
        double Value;
    };
    struct TAbilityKind {
        int32_t Kind, SubType, Family;
        std::vector<TAbiSubU*> List;
    };
    // Of one kind, the commander's abilities and what the stack's give,
    // gathered once for every element that asks.
    struct TGathered {
        int32_t Kind;
        std::vector<TAbiSubU*> Leader, Stack;
    };
    TGroup& group_;
    TStackCohesionFacts facts_;      // the stack's own facts, without the memo
    TStackCohesionFacts memoFacts_;  // the same facts, pointing here
    // A memo lives for one walk over one stack and most fill a few entries
    // of each table: they come from this buffer, not the heap (a power or a
    // day's cohesion walk builds one per stack; their allocations and
    // releases were about 0.8 % of a hosted campaign turn).
    std::array<std::byte, 2048> buffer_;
    std::pmr::monotonic_buffer_resource arena_{buffer_.data(), buffer_.size()};
    std::pmr::vector<TKind> kinds_{&arena_};
    std::pmr::vector<TPowerKind> powers_{&arena_};
    std::pmr::list<TAbilityKind> abilities_{&arena_};  // a list handed out stays where it is
    std::pmr::vector<TGathered> gathered_{&arena_};
};
