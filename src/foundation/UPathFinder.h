// A best-first route search over a fixed set of nodes (one per region), each
// with at most 32 outgoing links and a map position. The caller prices each
// step through a cost event; prices are cached per link. Costs at or above
// the cost cap count as impassable, and so does a route whose total reaches
// it. When the target cannot be reached the search still gives the route to
// the node it came closest to.
//
// The search expands, among the open nodes, the one with the smallest F and,
// among equal F, the one opened first; the same game therefore always gives
// the same routes. It does so through a heap keyed on (F, order of opening),
// takes G from the parent's stored G, and keeps its working values in arrays
// of the finder (the links copied once after they change), so a search costs
// O(E log V) and touches only the nodes it reaches.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/UGlobClasses.h"

class TPathFinder;

constexpr int32_t PathMaxNeighbours = 32;
constexpr int32_t PathNotComputed = 2147483647;       // F and H before they are computed
constexpr int32_t PathCostUnknown = -2147483647 - 1;  // a step cost not yet asked

class TPathNode : public TUIDObject {
public:
    explicit TPathNode(TPathFinder* owner);

    // The values the last search left: it writes them, its own working
    // copies live in the finder, and the next search sets them back.
    int32_t F = PathNotComputed;  // G + H
    int32_t G = 0;                // cost of the route from the start along the parents
    int32_t H = PathNotComputed;  // straight-line estimate to the end node
    TPathNode* Parent = nullptr;
    TPathFinder* Owner = nullptr;
    int32_t X = 0;
    int32_t Y = 0;

    // The nodes reachable in one step, in the order they were linked (at
    // most PathMaxNeighbours). Links change only through AddNeighborByUID
    // and ClearNeighbours; any change drops the cached step costs (callers
    // price again after relinking).
    const std::vector<TPathNode*>& Neighbours() const { return neighbours_; }
    // The cached cost of entering this node from each neighbour;
    // PathCostUnknown where not asked yet.
    std::array<int32_t, PathMaxNeighbours> StepCosts() const;

    // F, G, H and the parent back to their start values; with full the
    // cached step costs too.
    void Reset(bool full);
    // Links this node to the owner's node of that UID in the lowest free
    // slot. Refused (logged when log is set): all slots taken, a link to
    // that UID already present, a link to the node itself, no such node.
    bool AddNeighborByUID(int32_t uid, bool log);
    // Frees every neighbour slot.
    void ClearNeighbours();
    // Room for that many neighbours (no link changes).
    void ReserveNeighbours(int32_t count);
    // The cost of entering this node from the given node: cached when this
    // node lists it; 1 for such a link without a cost event; the cost cap
    // (impassable) for a step this node does not list and no cost event.
    int32_t GetNodeCost(TPathNode* from);
    // G along the parent chain, H from the positions, F = G + H.
    int32_t ComputeG();
    int32_t ComputeH() const;
    void Recompute();
    int32_t GetF();

private:
    friend class TPathFinder;
    // Held by size, not in a fixed array of PathMaxNeighbours slots: a
    // faction keeps one node for each region of the map, most of them with
    // a handful of links.
    std::vector<TPathNode*> neighbours_;
    int32_t degree_ = 0;     // neighbours_.size()
    int32_t listIndex_ = 0;  // position in the owner's UID order
};

// The cost event: the price of entering `to` from `from`.
using TPathCostEvent = std::function<int32_t(TPathNode* from, TPathNode* to)>;

class TPathFinder {
public:
    TPathFinder(float weight, int32_t costCap, bool useHeuristic);
    TPathFinder(const TPathFinder&) = delete;
    TPathFinder& operator=(const TPathFinder&) = delete;

    // The nodes still open after the last search, in the order they were
    // opened; the nodes expanded, in order; the last route from its last
    // node back to the start.
    std::vector<TPathNode*> OpenList;
    std::vector<TPathNode*> ClosedList;
    std::vector<TPathNode*> PathList;
    TPathNode* EndNode = nullptr;
    TPathNode* StartNode = nullptr;
    uint32_t LastTime = 0;  // microseconds of the last completed search
    int32_t CostCap;
    float Weight;
    TPathCostEvent OnGetCost;
    bool UseHeuristic;

    int32_t Count() const { return static_cast<int32_t>(nodes_.size()); }
    // The node at index in UID order; nullptr outside the list.
    TPathNode* Get(int32_t index) const;
    // Takes the node over unless another node has its UID (UID -1 never
    // clashes); keeps the nodes sorted by UID. Returns the node's index, or
    // -1 when refused, in which case the node stays with the caller.
    int32_t Add(std::unique_ptr<TPathNode>&& node, bool log);
    // A new node with that UID, name and position, added; nullptr when its
    // UID is taken.
    TPathNode* AddNode(int32_t uid, const std::string& name, int32_t x, int32_t y, bool log);
    TPathNode* NodeByUID(int32_t uid) const;
    // Frees every neighbour slot of every node (before linking again).
    void ClearLinks();
    // Drops every node, the links and the kept costs: the finder as made.
    // The settings (weight, cost cap, heuristic, cost event) stay.
    void Clear();

    // The route from start to end as node UIDs; true when the end was
    // reached (then the route ends at it), otherwise the route leads to the
    // closest node. An unknown UID gives false and an empty route.
    bool Find(int32_t startUID, int32_t endUID, TIntList& route, bool resetCosts, bool noShortcut);
    bool Search(TPathNode* start, TPathNode* end, std::vector<TPathNode*>& route, bool resetCosts,
                bool noShortcut);
    // Marks, by node UID, the nodes no search from the start can reach:
    // those not joined to it through steps priced under the cost cap, each
    // step priced as a search prices it (in a new cost generation with
    // resetCosts). A search from the start finds no route to a marked node;
    // it may still fail to reach an unmarked one, and a UID of no node is
    // never marked. False, with nothing marked, for an unknown start, from
    // inside a cost event, or when a cost event raised.
    bool MarkOutOfReach(int32_t startUID, std::vector<uint8_t>& outOfReach, bool resetCosts);
    // Among the nodes the last search reached (those with an H), the
    // closest to the end node: by H when the heuristic is used, otherwise
    // by map distance; ties go to the first in UID order. The start node
    // when none was reached.
    TPathNode* ClosestNode() const;

private:
    friend class TPathNode;
    // A link, copied from the nodes: its target; where the cost of the step
    // is kept (the position of the way back among the target's links, see
    // costs_), -1 for a one-way link, whose cost is never kept; and a copy
    // of that cost, valid when gen is the cost generation, so that a search
    // reads a known step with its link.
    struct Link {
        int32_t to;
        int32_t cache;
        int32_t cost;
        uint32_t gen;
    };
    // The working values of one node in a search.
    struct Work {
        int32_t G, F, H;
        int32_t parent;
        uint32_t order;
        uint8_t state;
    };
    // The open nodes, as a 4-ary heap on (F, order of opening) packed into
    // one key; an improved F moves its node up in place.
    struct OpenEntry {
        uint64_t key;
        int32_t node;
    };
    bool search(TPathNode* start, TPathNode* end, std::vector<TPathNode*>& route, bool resetCosts,
                bool noShortcut);
    void linksChanged();
    void copyLinks();
    bool keepsCostsOf(const TPathNode* node);
    int32_t cachedCost(int32_t node, int32_t slot);
    void storeCost(int32_t node, int32_t slot, int32_t cost);
    void clearCosts(int32_t node);
    void newCostGeneration();
    int32_t priceLink(int32_t from, Link& link);
    int32_t estimate(int32_t node) const;
    void touch(int32_t node);
    void open(int32_t node);
    void push(int32_t node);
    void moveUp(size_t at, OpenEntry entry);
    int32_t popFirst();
    void buildPath(int32_t start, int32_t last, bool toStart);
    int32_t closestTouched() const;
    void writeBack();
    void finish(std::vector<TPathNode*>& route);

    std::vector<std::unique_ptr<TPathNode>> nodes_;
    // The links of node i are links_[first_[i] .. first_[i + 1]), in slot
    // order. The cost of entering node i from its k-th neighbour (its
    // StepCosts) is kept at position first_[i] + k: in costs_ when priced
    // through GetNodeCost (valid while costGen_[i] is the cost generation),
    // or in the copy on the link that steps in, links_[backLink_[position]],
    // when priced by a search.
    bool linksCopied_ = false;
    std::vector<int32_t> first_;
    std::vector<Link> links_;
    std::vector<int32_t> backLink_;
    std::vector<int32_t> costs_;
    std::vector<uint32_t> costGen_;
    uint32_t costGeneration_ = 1;
    bool costsStored_ = false;  // costs_ holds a cost of this generation

    std::vector<Work> work_;
    std::vector<OpenEntry> heap_;
    std::vector<int32_t> heapIndex_;  // position in heap_ of each open node
    std::vector<int32_t> opened_;     // in order of opening
    std::vector<int32_t> touched_;    // every node whose working values this search wrote
    std::vector<TPathNode*> shown_;   // nodes whose public values the last search wrote
    std::vector<std::pair<int32_t, int32_t>> startLinks_;
    bool resetAll_ = true;
    bool searching_ = false;
    uint32_t nextOrder_ = 0;
};
