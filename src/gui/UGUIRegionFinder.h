// The region finder: the player types the beginning of a region's name;
// the dialog lists the matching regions and centres the map on the first
// one. Accept keeps the map there, cancel returns it to where it was.
//
// The text-entry step refreshes it every frame while it is open; it
// searches only when the text changed since its last search, and otherwise
// re-centres the map on the match it kept.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gui/UGUITextEntry.h"

class TMixedDoubleList;

// The map's region names folded to lower case and sorted, for the prefix
// searches of the text entries: a search walks one run of it. Built at the
// first search after Invalidate; opening a text entry invalidates it (the
// names are definitions, fixed while an entry is open).
class TRegionNameIndex {
public:
    // The regions whose names begin with the text, compared without case,
    // in definition order (a name shorter than the text never matches).
    void Find(const std::string& text, TMixedDoubleList& list);
    void Invalidate() {
        built_ = false;
        ++Generation;
    }
    // Counts the invalidations: a search kept from before is stale.
    uint64_t Generation = 0;
    // Builds made so far.
    int64_t Builds = 0;

private:
    std::vector<std::pair<std::string, int32_t>> names_;
    bool built_ = false;
};

// The process-wide index (emptied by ResetAll).
TRegionNameIndex& RegionNameIndex();

// The found-message of a search: one match fills the "\xA4" marker of
// oneKey; several start with multiKey and a blank, then the names but the
// last, each followed by ", ", stopping with "..." as soon as one more would
// make the text `limit` characters or longer, or after maxNames names (0:
// no such stop); then the last name when the text stays under `limit`.
std::string RegionMatchesText(const TMixedDoubleList& matches, const std::string& oneKey,
                              const std::string& multiKey, int32_t limit, int32_t maxNames);

class TGUIRegionFinder : public TGUITextEntry {
public:
    TGUIRegionFinder();
    void Init() override;
    void Update() override;
    // Leaves the state; the map stays where the search put it.
    void OnClickAccept() override;
    // The map goes back to the view kept at opening; the state is left.
    void OnClickCancel() override;

    // Searches made so far.
    int64_t Searches = 0;

private:
    // The text of the last search and its first match's map centre (none:
    // no match).
    std::string searched_;
    bool hasSearched_ = false;
    bool hasMatch_ = false;
    int32_t matchX_ = 0, matchY_ = 0;
};
