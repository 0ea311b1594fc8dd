// The older recruitment panel's lists and filters, kept between frames so
// that the panel, its filter buttons and the drops agree on what is listed.
// Kept beside the game object (one process-wide record, reset with the
// rest) rather than in its class.
#pragma once

#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

class TFaction;
class TGameSim;
class TGroup;
class TUnitDef;

struct TRecruitPanel {
    // Unit definition UID -> count the player may still raise. Its
    // validity is TGameSim::RecruitListCache: while that is empty the pool
    // is refilled (a recruit empties it), so this has no flag of its own.
    TDoubleList ForcePool;
    // The pool after the kind and nationality filters (FilterRecruitList);
    // TGameSim::RecruitList holds its keys for the drops.
    TDoubleList Recruits;
    // The unit definition whose detail is shown, -1 when none.
    int32_t SelRecruit = -1;
    // "ALL", then the nationalities the pool offers; RecruitNationFilter
    // indexes it.
    std::vector<std::string> RecruitNationTags;
};
TRecruitPanel& RecruitPanel();

// Whether the definition passes kind filter 1 to 11 (any other: never).
bool PassRecruitKindFilter(const TUnitDef& def, int32_t filter);

// Empties out and copies, in order, each entry of offered whose definition
// passes the game's RecruitKindFilter and, with a RecruitNationFilter other
// than 0, whose nationality is the tag at that index of
// RecruitNationTags. A filter index past the tags lets nothing through. No
// out list: nothing.
void FilterRecruitList(const TGameSim& game, const TDoubleList& offered, TDoubleList* out);

// Records a recruit of the definition in the region for the faction, as
// every way of the newer recruitment panel gives it (a plate dropped on
// the map, the order button): an unpaid new unit in a group of its own,
// the projected balance recomputed so that the next affordability test
// sees it (the turn's merge of orders pays), and the recruit's sound. The
// caller has checked the region and the cost. The new group; none when it
// could not be made.
TGroup* RecordRecruit(TFaction& faction, const TUnitDef& def, int32_t region);
