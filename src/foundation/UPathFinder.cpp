#include "foundation/UPathFinder.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "foundation/UTrigo.h"

namespace {

constexpr int ProfilerSlot = psPathFinder;
// Untouched: the values of a reset; Priced: values written, in no list.
constexpr uint8_t Untouched = 0, Priced = 1, Open = 2, Closed = 3;

// The heap key: F (signed, so biased) above the order of opening; the
// smallest key comes first.
inline uint64_t heapKey(int32_t f, uint32_t order) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(f) ^ 0x80000000u) << 32) | order;
}
constexpr size_t Arity = 4;

void logSelfLink(const char* where, int32_t uid) {
    AddToLog({where, "The Node of UID", uid,
              "is adjacent to itself! Check the region files for an erroneous linkage or "
              "jumplink."},
             lsError, loPadFirst, MainChannel);
}

}  // namespace

// ---- TPathNode

TPathNode::TPathNode(TPathFinder* owner) : Owner(owner) {
    UID = -1;
    listIndex_ = -1;  // not in a finder yet
}

std::array<int32_t, PathMaxNeighbours> TPathNode::StepCosts() const {
    std::array<int32_t, PathMaxNeighbours> out;
    out.fill(PathCostUnknown);
    if (!Owner || !Owner->keepsCostsOf(this)) return out;
    for (int32_t k = 0; k < degree_; ++k)
        out[static_cast<size_t>(k)] = Owner->cachedCost(listIndex_, k);
    return out;
}

void TPathNode::Reset(bool full) {
    F = PathNotComputed;
    G = 0;
    H = PathNotComputed;
    Parent = nullptr;
    if (full && Owner && Owner->keepsCostsOf(this)) Owner->clearCosts(listIndex_);
}

bool TPathNode::AddNeighborByUID(int32_t uid, bool log) {
    const char* where = "TPathNode.AddNeighborByUID";
    if (degree_ >= PathMaxNeighbours) {
        if (log)
            AddToLog({where, "all neighbors are already filled in node (UID)", UID,
                      "max allowed is:", PathMaxNeighbours},
                     lsError, loPadFirst, MainChannel);
        return false;
    }
    for (int32_t i = 0; i < degree_; ++i)
        if (neighbours_[static_cast<size_t>(i)]->UID == uid) {
            if (log)
                AddToLog({where, "The Node of UID", uid, "is already registered in node (UID)", UID,
                          ", not added."},
                         lsError, loPadFirst, MainChannel);
            return false;
        }
    // A node may not be its own neighbour: it could become its own parent
    // and its route would never end.
    if (uid == UID) {
        if (log) logSelfLink(where, uid);
        return false;
    }
    TPathNode* target = Owner ? Owner->NodeByUID(uid) : nullptr;
    if (!target) {
        if (log)
            AddToLog({where, "The Node of UID", uid, "has not been found in the Pathfinder"},
                     lsError, loPadFirst, MainChannel);
        return false;
    }
    neighbours_.push_back(target);
    ++degree_;
    Owner->linksChanged();
    return true;
}

void TPathNode::ReserveNeighbours(int32_t count) {
    neighbours_.reserve(static_cast<size_t>(std::clamp(count, 0, PathMaxNeighbours)));
}

void TPathNode::ClearNeighbours() {
    neighbours_.clear();
    degree_ = 0;
    if (Owner) Owner->linksChanged();
}

int32_t TPathNode::GetNodeCost(TPathNode* from) {
    if (!from) return Owner ? Owner->CostCap : PathNotComputed;
    if (from->UID == UID) logSelfLink("TPathNode.GetNodeCost", UID);
    for (int32_t k = 0; k < degree_; ++k) {
        if (neighbours_[static_cast<size_t>(k)] != from) continue;
        const bool keeps = Owner && Owner->keepsCostsOf(this);
        int32_t c = keeps ? Owner->cachedCost(listIndex_, k) : PathCostUnknown;
        if (c != PathCostUnknown) return c;
        if (!Owner || !Owner->OnGetCost) return 1;
        c = Owner->OnGetCost(from, this);
        // Kept only where the link still stands: the event may have changed links.
        if (k < degree_ && neighbours_[static_cast<size_t>(k)] == from && Owner->keepsCostsOf(this))
            Owner->storeCost(listIndex_, k, c);
        return c;
    }
    // A step this node does not list: asked each time. Without a cost event
    // it cannot be priced, so it counts as impassable.
    if (!Owner) return PathNotComputed;
    if (!Owner->OnGetCost) return Owner->CostCap;
    return Owner->OnGetCost(from, this);
}

int32_t TPathNode::ComputeG() {
    // Along the parent chain. A chain longer than the node count has a
    // loop (parents set from outside a search): stop rather than run on.
    int32_t g = 0;
    TPathNode* n = this;
    int32_t left = Owner ? Owner->Count() : 0;
    while (n->Parent) {
        if (left-- <= 0) {
            AddToLog({"TPathNode.ComputeG", "Loop in the parent chain of node (UID)", UID}, lsError,
                     loPadFirst, MainChannel);
            break;
        }
        g += n->GetNodeCost(n->Parent);
        n = n->Parent;
    }
    return g;
}

int32_t TPathNode::ComputeH() const {
    if (!Owner || !Owner->UseHeuristic || Owner->Weight == 0.0f || !Owner->EndNode) return 0;
    const TPathNode* e = Owner->EndNode;
    double d = Distance(X, Y, e->X, e->Y) * static_cast<double>(Owner->Weight);
    return static_cast<int32_t>(std::trunc(d));
}

void TPathNode::Recompute() {
    G = ComputeG();
    H = ComputeH();
    F = G + H;
}

int32_t TPathNode::GetF() {
    if (F == PathNotComputed) Recompute();
    return F;
}

// ---- TPathFinder

TPathFinder::TPathFinder(float weight, int32_t costCap, bool useHeuristic)
    : CostCap(costCap), Weight(weight), UseHeuristic(useHeuristic) {}

TPathNode* TPathFinder::Get(int32_t index) const {
    return (index >= 0 && index < Count()) ? nodes_[static_cast<size_t>(index)].get() : nullptr;
}

TPathNode* TPathFinder::NodeByUID(int32_t uid) const {
    // A faction's graph numbers its nodes as the map's regions, so a node
    // usually sits at the index of its UID (UIDs are unique but for -1).
    if (uid >= 0 && static_cast<size_t>(uid) < nodes_.size())
        if (TPathNode* n = nodes_[static_cast<size_t>(uid)].get(); n->UID == uid) return n;
    int32_t i = FastFind(nodes_, uid);
    return i >= 0 ? nodes_[static_cast<size_t>(i)].get() : nullptr;
}

int32_t TPathFinder::Add(std::unique_ptr<TPathNode>&& node, bool log) {
    if (!node) return -1;
    if (searching_) {  // from inside a cost event: positions must hold still
        AddToLog({"TPathFinder.Add", "Nodes cannot be added while a search runs"}, lsError,
                 loPadFirst, MainChannel);
        return -1;
    }
    const int32_t uid = node->UID;
    if (uid != -1 && NodeByUID(uid)) {
        if (log)
            AddToLog(
                {"TPathFinder.Add", "The UID", uid, "is already registered into the pathfinder"},
                lsError, loPadFirst, MainChannel);
        return -1;
    }
    node->Owner = this;
    auto at =
        std::upper_bound(nodes_.begin(), nodes_.end(), uid,
                         [](int32_t u, const std::unique_ptr<TPathNode>& n) { return u < n->UID; });
    at = nodes_.insert(at, std::move(node));
    const int32_t index = static_cast<int32_t>(at - nodes_.begin());
    for (int32_t i = index; i < Count(); ++i) nodes_[static_cast<size_t>(i)]->listIndex_ = i;
    // Positions have moved: the next search starts from a full reset.
    resetAll_ = true;
    touched_.clear();
    linksChanged();
    return index;
}

TPathNode* TPathFinder::AddNode(int32_t uid, const std::string& name, int32_t x, int32_t y,
                                bool log) {
    auto node = std::make_unique<TPathNode>(this);
    node->UID = uid;
    node->Name = name;
    node->X = x;
    node->Y = y;
    TPathNode* raw = node.get();
    return Add(std::move(node), log) >= 0 ? raw : nullptr;
}

void TPathFinder::ClearLinks() {
    for (auto& n : nodes_) n->ClearNeighbours();
}

void TPathFinder::Clear() {
    if (searching_) return;  // from inside a cost event: the nodes are in use
    // Each list given back to the heap (an assignment of {} would keep its
    // room).
    const auto release = [](auto& list) { std::remove_reference_t<decltype(list)>().swap(list); };
    release(OpenList);
    release(ClosedList);
    release(PathList);
    EndNode = nullptr;
    StartNode = nullptr;
    release(nodes_);
    linksCopied_ = false;
    release(first_);
    release(links_);
    release(backLink_);
    release(costs_);
    release(costGen_);
    costGeneration_ = 1;
    costsStored_ = false;
    release(work_);
    release(heap_);
    release(heapIndex_);
    release(opened_);
    release(touched_);
    release(shown_);
    release(startLinks_);
    resetAll_ = true;
    nextOrder_ = 0;
}

bool TPathFinder::keepsCostsOf(const TPathNode* node) {
    const int32_t i = node->listIndex_;
    if (i < 0 || i >= Count() || nodes_[static_cast<size_t>(i)].get() != node) return false;
    copyLinks();
    return linksCopied_;  // not while a search still uses links changed since
}

// A change of the links drops the cached step costs along with the old
// copy of the links: a cost belongs to a link, and the callers price again
// after relinking anyway.
void TPathFinder::linksChanged() {
    linksCopied_ = false;
}

void TPathFinder::copyLinks() {
    // A search keeps the copy it started with (links changed by a cost
    // event take effect with the next search).
    if (linksCopied_ || searching_) return;
    const size_t n = nodes_.size();
    first_.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) first_[i + 1] = first_[i] + nodes_[i]->degree_;
    const size_t total = static_cast<size_t>(first_[n]);
    links_.resize(total);
    backLink_.assign(total, -1);
    for (size_t i = 0; i < n; ++i) {
        const TPathNode* node = nodes_[i].get();
        for (int32_t s = 0; s < node->degree_; ++s) {
            const TPathNode* to = node->neighbours_[static_cast<size_t>(s)];
            const int32_t self = first_[i] + s;
            int32_t cache = -1;
            for (int32_t k = 0; k < to->degree_; ++k)
                if (to->neighbours_[static_cast<size_t>(k)] == node) {
                    cache = first_[static_cast<size_t>(to->listIndex_)] + k;
                    backLink_[static_cast<size_t>(cache)] = self;
                    break;
                }
            links_[static_cast<size_t>(self)] = {to->listIndex_, cache, PathCostUnknown, 0};
        }
    }
    costs_.assign(total, PathCostUnknown);
    costGen_.assign(n, costGeneration_);
    costsStored_ = false;
    linksCopied_ = true;
}

// A new cost generation: every kept step cost is void at once.
void TPathFinder::newCostGeneration() {
    if (++costGeneration_ == 0) {  // after 2^32 generations: start the marks again
        costGeneration_ = 1;
        for (Link& l : links_) l.gen = 0;
        std::fill(costGen_.begin(), costGen_.end(), 0u);
    }
    costsStored_ = false;
}

int32_t TPathFinder::cachedCost(int32_t node, int32_t slot) {
    const size_t p = static_cast<size_t>(first_[static_cast<size_t>(node)] + slot);
    if (costGen_[static_cast<size_t>(node)] == costGeneration_ && costs_[p] != PathCostUnknown)
        return costs_[p];
    const int32_t back = backLink_[p];
    if (back >= 0 && links_[static_cast<size_t>(back)].gen == costGeneration_)
        return links_[static_cast<size_t>(back)].cost;
    return PathCostUnknown;
}

void TPathFinder::storeCost(int32_t node, int32_t slot, int32_t cost) {
    const size_t i = static_cast<size_t>(node);
    if (costGen_[i] != costGeneration_) {
        std::fill(costs_.begin() + first_[i], costs_.begin() + first_[i + 1], PathCostUnknown);
        costGen_[i] = costGeneration_;
    }
    costs_[static_cast<size_t>(first_[i] + slot)] = cost;
    costsStored_ = true;
}

void TPathFinder::clearCosts(int32_t node) {
    const size_t i = static_cast<size_t>(node);
    for (int32_t p = first_[i]; p < first_[i + 1]; ++p) {
        costs_[static_cast<size_t>(p)] = PathCostUnknown;
        const int32_t back = backLink_[static_cast<size_t>(p)];
        if (back >= 0) links_[static_cast<size_t>(back)].gen = 0;
    }
}

// The cost of a step whose link has no valid copy: GetNodeCost of the
// link's target from `from`, kept on the link unless it is one-way or
// there is no cost event.
int32_t TPathFinder::priceLink(int32_t from, Link& link) {
    TPathNode* a = nodes_[static_cast<size_t>(from)].get();
    TPathNode* b = nodes_[static_cast<size_t>(link.to)].get();
    if (link.cache < 0) return OnGetCost ? OnGetCost(a, b) : CostCap;
    int32_t c = PathCostUnknown;
    if (costsStored_ && costGen_[static_cast<size_t>(link.to)] == costGeneration_)
        c = costs_[static_cast<size_t>(link.cache)];
    if (c == PathCostUnknown) {
        if (!OnGetCost) return 1;
        c = OnGetCost(a, b);
    }
    link.cost = c;
    link.gen = costGeneration_;
    return c;
}

inline int32_t TPathFinder::estimate(int32_t node) const {
    if (!UseHeuristic || Weight == 0.0f) return 0;
    return nodes_[static_cast<size_t>(node)]->ComputeH();
}

inline void TPathFinder::touch(int32_t node) {
    Work& w = work_[static_cast<size_t>(node)];
    if (w.state == Untouched) {
        w.state = Priced;
        touched_.push_back(node);
    }
}

void TPathFinder::open(int32_t node) {
    touch(node);
    Work& w = work_[static_cast<size_t>(node)];
    w.state = Open;
    w.order = nextOrder_++;
    opened_.push_back(node);
}

inline void TPathFinder::moveUp(size_t at, OpenEntry entry) {
    while (at > 0) {
        const size_t up = (at - 1) / Arity;
        if (heap_[up].key <= entry.key) break;
        heap_[at] = heap_[up];
        heapIndex_[static_cast<size_t>(heap_[at].node)] = static_cast<int32_t>(at);
        at = up;
    }
    heap_[at] = entry;
    heapIndex_[static_cast<size_t>(entry.node)] = static_cast<int32_t>(at);
}

// Puts an open node in the heap, or moves it up after its F fell.
inline void TPathFinder::push(int32_t node) {
    const Work& w = work_[static_cast<size_t>(node)];
    const OpenEntry entry{heapKey(w.F, w.order), node};
    const int32_t at = heapIndex_[static_cast<size_t>(node)];
    if (at >= 0) {
        moveUp(static_cast<size_t>(at), entry);
    } else {
        heap_.push_back(entry);
        moveUp(heap_.size() - 1, entry);
    }
}

// Takes the first node out of the heap.
int32_t TPathFinder::popFirst() {
    const int32_t first = heap_.front().node;
    heapIndex_[static_cast<size_t>(first)] = -1;
    const OpenEntry last = heap_.back();
    heap_.pop_back();
    const size_t n = heap_.size();
    if (n == 0) return first;
    size_t at = 0;
    for (;;) {
        const size_t child = at * Arity + 1;
        size_t least;
        if (child + Arity <= n) {
            // All four children: the least without branches.
            const OpenEntry* c = &heap_[child];
            size_t a = c[1].key < c[0].key ? 1 : 0;
            size_t b = c[3].key < c[2].key ? 3 : 2;
            least = child + (c[b].key < c[a].key ? b : a);
        } else if (child < n) {
            least = child;
            for (size_t k = child + 1; k < n; ++k)
                if (heap_[k].key < heap_[least].key) least = k;
        } else {
            break;
        }
        if (heap_[least].key >= last.key) break;
        heap_[at] = heap_[least];
        heapIndex_[static_cast<size_t>(heap_[at].node)] = static_cast<int32_t>(at);
        at = least;
    }
    heap_[at] = last;
    heapIndex_[static_cast<size_t>(last.node)] = static_cast<int32_t>(at);
    return first;
}

void TPathFinder::buildPath(int32_t start, int32_t last, bool toStart) {
    PathList.clear();
    // At most one entry per node: a parent chain can only be that long.
    for (int32_t i = last; i >= 0 && PathList.size() <= nodes_.size();
         i = work_[static_cast<size_t>(i)].parent) {
        PathList.push_back(nodes_[static_cast<size_t>(i)].get());
        if (toStart && i == start) break;
    }
}

int32_t TPathFinder::closestTouched() const {
    // ClosestNode over the nodes this search wrote: every other node has no H.
    const bool byH = UseHeuristic && Weight != 0.0f;
    int32_t best = -1;
    double bestDistance = 0;
    for (int32_t i : touched_) {
        const Work& w = work_[static_cast<size_t>(i)];
        if (w.H == PathNotComputed) continue;
        const TPathNode* n = nodes_[static_cast<size_t>(i)].get();
        double d = byH ? static_cast<double>(w.H) : Distance(n->X, n->Y, EndNode->X, EndNode->Y);
        if (best < 0 || d < bestDistance || (d == bestDistance && i < best)) {
            best = i;
            bestDistance = d;
        }
    }
    return best >= 0 ? best : StartNode->listIndex_;
}

// The nodes show this search's values; those the previous search showed
// and this one did not reach go back to the values of a reset.
void TPathFinder::writeBack() {
    for (TPathNode* n : shown_)
        if (work_[static_cast<size_t>(n->listIndex_)].state == Untouched) n->Reset(false);
    shown_.clear();
    for (int32_t i : touched_) {
        const Work& w = work_[static_cast<size_t>(i)];
        TPathNode* n = nodes_[static_cast<size_t>(i)].get();
        n->F = w.F;
        n->G = w.G;
        n->H = w.H;
        n->Parent = w.parent >= 0 ? nodes_[static_cast<size_t>(w.parent)].get() : nullptr;
        shown_.push_back(n);
    }
    OpenList.clear();
    for (int32_t i : opened_)
        if (work_[static_cast<size_t>(i)].state == Open)
            OpenList.push_back(nodes_[static_cast<size_t>(i)].get());
}

void TPathFinder::finish(std::vector<TPathNode*>& route) {
    route.assign(PathList.rbegin(), PathList.rend());
    LastTime = static_cast<uint32_t>(ProfilerStop(ProfilerSlot, std::string(), false));
}

bool TPathFinder::Search(TPathNode* start, TPathNode* end, std::vector<TPathNode*>& route,
                         bool resetCosts, bool noShortcut) {
    // A cost event that raises ends the search as a failure.
    int step = 10;
    return Guarded("TPathFinder.Search", step, false,
                   [&] { return search(start, end, route, resetCosts, noShortcut); });
}

bool TPathFinder::search(TPathNode* start, TPathNode* end, std::vector<TPathNode*>& route,
                         bool resetCosts, bool noShortcut) {
    route.clear();
    auto member = [this](const TPathNode* n) {
        return n && n->Owner == this && n->listIndex_ >= 0 && n->listIndex_ < Count() &&
               nodes_[static_cast<size_t>(n->listIndex_)].get() == n;
    };
    if (!member(start) || !member(end)) {
        AddToLog({"TPathFinder.Search", "Start or end node is not a node of this pathfinder"},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    if (searching_) {  // from inside a cost event
        AddToLog({"TPathFinder.Search", "A search is already running on this pathfinder"}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    };
    ProfilerStart(ProfilerSlot);
    StartNode = start;
    EndNode = end;
    OpenList.clear();
    ClosedList.clear();
    PathList.clear();
    opened_.clear();
    nextOrder_ = 0;
    copyLinks();
    Running running(searching_);
    if (resetCosts) newCostGeneration();

    // Every node back to the values of a reset: only those the last search
    // wrote can differ.
    const Work cleared{0, PathNotComputed, PathNotComputed, -1, 0, Untouched};
    if (heapIndex_.size() == nodes_.size())
        for (const OpenEntry& entry : heap_) heapIndex_[static_cast<size_t>(entry.node)] = -1;
    heap_.clear();
    if (resetAll_ || work_.size() != nodes_.size()) {
        work_.assign(nodes_.size(), cleared);
        heapIndex_.assign(nodes_.size(), -1);
        for (auto& n : nodes_) n->Reset(false);
        shown_.clear();
        resetAll_ = false;
    } else {
        for (int32_t i : touched_) work_[static_cast<size_t>(i)] = cleared;
    }
    touched_.clear();

    const int32_t s = start->listIndex_, e = end->listIndex_;
    // A route from a node to itself is that node alone.
    if (s == e) {
        touch(s);
        work_[static_cast<size_t>(s)].state = Closed;
        ClosedList.push_back(start);
        PathList.push_back(start);
        writeBack();
        finish(route);
        return true;
    }

    bool found = false;
    open(s);
    // The start's neighbours: opened in slot order; their F is only
    // computed once the search goes on past them.
    startLinks_.clear();
    for (int32_t l = first_[static_cast<size_t>(s)]; l < first_[static_cast<size_t>(s) + 1]; ++l) {
        Link& link = links_[static_cast<size_t>(l)];
        const int32_t c = link.gen == costGeneration_ ? link.cost : priceLink(s, link);
        if (c >= CostCap) continue;
        const int32_t q = link.to;
        touch(q);
        Work& w = work_[static_cast<size_t>(q)];
        w.parent = s;
        if (!noShortcut && q == e) {
            found = true;
            buildPath(s, e, true);
            break;
        }
        if (w.state != Open && w.state != Closed) {
            open(q);
            startLinks_.emplace_back(q, c);
        }
    }
    work_[static_cast<size_t>(s)].state = Closed;
    ClosedList.push_back(start);
    if (!found)
        for (auto [q, c] : startLinks_) {
            Work& w = work_[static_cast<size_t>(q)];
            w.G = c;  // the start's G is 0
            w.H = estimate(q);
            w.F = w.G + w.H;
            push(q);
        }

    while (!found) {
        // The open node of smallest F, opened first among equals.
        if (heap_.empty()) break;
        if (work_[static_cast<size_t>(heap_.front().node)].F >= CostCap) {
            // Only start neighbours whose estimate alone passes the cap are
            // left (possible with the heuristic only). Reported as an error,
            // not a critical one: map data must not end a game.
            AddToLog({"TPathFinder.Search",
                      "OpenList has candidates, but all nodes have an impossible cost: Unable to "
                      "find next node"},
                     lsError, loPadFirst, MainChannel);
            writeBack();
            return false;
        }
        const int32_t best = popFirst();

        work_[static_cast<size_t>(best)].state = Closed;
        ClosedList.push_back(nodes_[static_cast<size_t>(best)].get());
        if (best == e) {
            found = true;
            buildPath(s, e, true);
            break;
        }
        const int32_t bestG = work_[static_cast<size_t>(best)].G;
        const int32_t l1 = first_[static_cast<size_t>(best) + 1];
        for (int32_t l = first_[static_cast<size_t>(best)]; l < l1; ++l) {
            Link& link = links_[static_cast<size_t>(l)];
            const int32_t c = link.gen == costGeneration_ ? link.cost : priceLink(best, link);
            const int32_t r = link.to;
            Work& w = work_[static_cast<size_t>(r)];
            if (c >= CostCap || w.state == Closed) continue;
            const int32_t g = bestG + c;
            if (w.state == Open) {
                if (g >= w.G) continue;
                w.parent = best;
                w.G = g;
                w.H = estimate(r);
                w.F = g + w.H;
            } else {
                // Reached for the first time, or again after its total was
                // found too high: priced through this parent either way.
                touch(r);
                w.parent = best;
                w.G = g;
                w.H = estimate(r);
                w.F = g + w.H;
                if (w.F >= CostCap) continue;
                open(r);
            }
            push(r);
        }
    }

    if (!found) buildPath(s, closestTouched(), false);
    writeBack();
    finish(route);
    return found;
}

bool TPathFinder::MarkOutOfReach(int32_t startUID, std::vector<uint8_t>& outOfReach,
                                 bool resetCosts) {
    outOfReach.clear();
    const TPathNode* start = NodeByUID(startUID);
    if (!start || searching_ || nodes_.empty()) return false;
    int step = 10;
    const bool done = Guarded("TPathFinder.MarkOutOfReach", step, false, [&] {
        copyLinks();
        struct Running {
            bool& flag;
            explicit Running(bool& f) : flag(f) { flag = true; }
            ~Running() { flag = false; }
        } running(searching_);
        if (resetCosts) newCostGeneration();
        step = 20;
        // Working marks by list index; the search's own arrays stay as the
        // last search left them.
        std::vector<uint8_t> seen(nodes_.size(), 0);
        std::vector<int32_t> pending{start->listIndex_};
        seen[static_cast<size_t>(start->listIndex_)] = 1;
        while (!pending.empty()) {
            const int32_t n = pending.back();
            pending.pop_back();
            const int32_t l1 = first_[static_cast<size_t>(n) + 1];
            for (int32_t l = first_[static_cast<size_t>(n)]; l < l1; ++l) {
                Link& link = links_[static_cast<size_t>(l)];
                if (seen[static_cast<size_t>(link.to)]) continue;
                const int32_t c = link.gen == costGeneration_ ? link.cost : priceLink(n, link);
                if (c >= CostCap) continue;
                seen[static_cast<size_t>(link.to)] = 1;
                pending.push_back(link.to);
            }
        }
        step = 30;
        const int32_t top = std::max(0, nodes_.back()->UID);
        outOfReach.assign(static_cast<size_t>(top) + 1, 0);
        for (size_t i = 0; i < nodes_.size(); ++i) {
            const int32_t uid = nodes_[i]->UID;
            if (!seen[i] && uid >= 0) outOfReach[static_cast<size_t>(uid)] = 1;
        }
        return true;
    });
    if (!done) outOfReach.clear();
    return done;
}

TPathNode* TPathFinder::ClosestNode() const {
    const bool byH = UseHeuristic && Weight != 0.0f;
    TPathNode* best = nullptr;
    double bestDistance = 0;
    for (const auto& n : nodes_) {
        if (n->H == PathNotComputed) continue;  // not reached by the last search
        double d = (byH || !EndNode) ? static_cast<double>(n->H)
                                     : Distance(n->X, n->Y, EndNode->X, EndNode->Y);
        if (!best || d < bestDistance) {
            best = n.get();
            bestDistance = d;
        }
    }
    return best ? best : StartNode;
}

bool TPathFinder::Find(int32_t startUID, int32_t endUID, TIntList& route, bool resetCosts,
                       bool noShortcut) {
    route.Clear();
    TPathNode* start = NodeByUID(startUID);
    if (!start) {
        AddToLog({"TPathFinder.Find", "Unable to find the start node of UID", startUID}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    TPathNode* end = NodeByUID(endUID);
    if (!end) {
        AddToLog({"TPathFinder.Find", "Unable to find the end node of UID", endUID}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    std::vector<TPathNode*> nodes;
    bool found = Search(start, end, nodes, resetCosts, noShortcut);
    for (TPathNode* n : nodes) route.Add(n->UID);
    return found;
}
