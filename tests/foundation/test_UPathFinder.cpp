/*
 * Checks TPathFinder on small hand-made graphs and on random ones. A Graph describes nodes and
 * links, and a Finder turns it into a live TPathFinder whose cost event reads a table the test can
 * change afterwards. The random tests put two independent references beside the finder:
 * oracleSearch for routes, lists and node values, and a plain walk for reachability. oracleSearch
 * works on the same finder and nodes as the search it is compared with, so its results are copied
 * into a Snapshot before the second search overwrites them. Nodes have to exist before the links
 * that name them, and changed costs show only after a reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>

#include "foundation/UPathFinder.h"
#include "support/TestSupport.h"

namespace {

// A small graph: nodes by UID with a map position, links with the cost of
// entering their target.
struct Graph {
    struct Node {
        int32_t uid, x, y;
    };
    struct Link {
        int32_t from, to, cost;
        bool twoWay = true;
        int32_t back = -1;  // cost of the way back; -1: the same
    };
    std::vector<Node> nodes;
    std::vector<Link> links;
};

// The cost event set in the constructor captures this, so a Finder has to stay where it was built;
// a copied event would still read the first object's table.
class Finder {
public:
    Finder(const Graph& g, int32_t cap, bool heuristic = false, float weight = 0.5f,
           bool costEvent = true)
        : pf(weight, cap, heuristic) {
        // All nodes go in before the first link, because both ends of a link are looked up by UID
        // and an unknown UID is refused.
        for (const auto& n : g.nodes)
            pf.AddNode(n.uid, "N" + std::to_string(n.uid), n.x, n.y, true);
        for (const auto& l : g.links) {
            pf.NodeByUID(l.from)->AddNeighborByUID(l.to, true);
            costs[{l.from, l.to}] = l.cost;
            if (l.twoWay) {
                pf.NodeByUID(l.to)->AddNeighborByUID(l.from, true);
                // A link {0, 1, 1, true, 50} gives 0 -> 1 the cost 1 and 1 -> 0 the cost 50; with
                // back left at -1 both ways cost 1.
                costs[{l.to, l.from}] = l.back < 0 ? l.cost : l.back;
            }
        }
        if (costEvent)
            pf.OnGetCost = [this](TPathNode* from, TPathNode* to) {
                // Counting the calls lets a test tell a step priced anew from one served out of
                // the cache.
                ++asked;
                auto it = costs.find({from->UID, to->UID});
                // A pair the graph does not list costs 1000000, which is over the cap of each
                // Finder here, so such a step is impassable.
                return it == costs.end() ? 1000000 : it->second;
            };
    }
    std::vector<int32_t> route(int32_t from, int32_t to, bool noShortcut, bool* found = nullptr) {
        TIntList r;
        // The fourth argument resets the cached step costs, so a change made to the costs table is
        // seen by the next route() call.
        bool ok = pf.Find(from, to, r, true, noShortcut);
        if (found) *found = ok;
        return std::vector<int32_t>(r.begin(), r.end());
    }

    TPathFinder pf;
    std::map<std::pair<int32_t, int32_t>, int32_t> costs;
    int asked = 0;
};

using Route = std::vector<int32_t>;

TEST(PathFinder, RoutesOfSmallGraphs) {
    struct Case {
        const char* name;
        Graph graph;
        int32_t cap;
        int32_t from, to;
        bool noShortcut;
        bool found;
        Route route;
    };
    // Positions on a line unless a case needs them.
    Graph detour{{{0, 0, 0}, {1, 10, 0}, {2, 20, 0}}, {{0, 2, 10}, {0, 1, 1}, {1, 2, 1}}};
    // Both ways to 9 cost 1 + 2 = 3. Node 5 is opened first and gives 9 its parent; the equal
    // offer through 3 is not cheaper and changes nothing, although 3 has the lower UID.
    Graph ties{{{0, 0, 0}, {5, 10, 0}, {3, 10, 10}, {9, 20, 0}},
               {{0, 5, 1}, {0, 3, 1}, {5, 9, 2}, {3, 9, 2}}};
    Graph tiesSwapped{{{0, 0, 0}, {5, 10, 0}, {3, 10, 10}, {9, 20, 0}},
                      {{0, 3, 1}, {0, 5, 1}, {5, 9, 2}, {3, 9, 2}}};
    // The goal 9 is cut off; 1 is reached first (and has the lowest UID),
    // 4 lies nearest the goal on the map.
    Graph unreachable{{{0, 0, 0}, {1, -50, 0}, {4, 80, 0}, {7, 10, 5}, {9, 100, 0}},
                      {{0, 1, 1}, {0, 7, 1}, {7, 4, 1}}};
    // Steps of 4: node 3 is priced at 12 but, at the cap, never opened, so
    // node 4 is never reached; 3 is the reached node nearest the goal.
    Graph chain{{{0, 0, 0}, {1, 10, 0}, {2, 20, 0}, {3, 30, 0}, {4, 40, 0}},
                {{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 4, 4}}};
    // The step 0 -> 1 costs 3000, equal to the cap, and a step has to stay strictly below it. The
    // way round through 3 costs 5 + 5 = 10.
    Graph wall{{{0, 0, 0}, {1, 10, 0}, {2, 20, 0}, {3, 10, 10}},
               {{0, 1, 3000}, {1, 2, 1}, {0, 3, 5}, {3, 2, 5}}};
    Graph isolatedStart{{{0, 0, 0}, {1, 10, 0}}, {{0, 1, 3000}}};
    // From 0 the two single steps cost 1 + 1 = 2 and beat the direct 9; from 2 only the direct
    // link leads back.
    Graph oneWay{{{0, 0, 0}, {1, 10, 0}, {2, 20, 0}},
                 {{0, 1, 1, false}, {1, 2, 1, false}, {0, 2, 9}}};
    // From 2 to 0 the way through 1 costs 50 + 50 = 100, so the direct 9 wins. Pricing the steps
    // in the wrong direction would give 2 and pick the route through 1.
    Graph asymmetric{{{0, 0, 0}, {1, 10, 0}, {2, 20, 0}},
                     {{0, 1, 1, true, 50}, {1, 2, 1, true, 50}, {0, 2, 9}}};
    // A later, cheaper parent replaces the first one found.
    Graph reparent{{{0, 0, 0}, {1, 10, 0}, {2, 10, 10}, {3, 20, 0}, {4, 30, 0}},
                   {{0, 1, 1}, {0, 2, 2}, {1, 3, 9}, {2, 3, 1}, {3, 4, 1}}};

    // The chain's full route costs 4 x 4 = 16: a cap of 17 lets it through, a cap of 12 ends it at
    // node 3. In the reparent graph node 3 is first priced at 1 + 9 = 10 through 1, then at 2 + 1
    // = 3 through 2.
    const Case cases[] = {
        {"direct neighbour taken at once", detour, 3000, 0, 2, false, true, {0, 2}},
        {"cheapest with no shortcut", detour, 3000, 0, 2, true, true, {0, 1, 2}},
        {"equal costs: first opened wins", ties, 3000, 0, 9, true, true, {0, 5, 9}},
        {"equal costs: link order decides", tiesSwapped, 3000, 0, 9, true, true, {0, 3, 9}},
        {"unreachable: nearest to the goal", unreachable, 3000, 0, 9, true, false, {0, 7, 4}},
        {"total cost reaches the cap", chain, 12, 0, 4, true, false, {0, 1, 2, 3}},
        {"total cost below the cap", chain, 17, 0, 4, true, true, {0, 1, 2, 3, 4}},
        {"impassable step goes round", wall, 3000, 0, 2, true, true, {0, 3, 2}},
        {"no way out of the start", isolatedStart, 3000, 0, 1, true, false, {0}},
        {"same start and end", detour, 3000, 1, 1, true, true, {1}},
        {"one-way links priced each time", oneWay, 3000, 0, 2, true, true, {0, 1, 2}},
        {"one-way links, way back", oneWay, 3000, 2, 0, true, true, {2, 0}},
        {"cost of entering the target", asymmetric, 3000, 2, 0, true, true, {2, 0}},
        {"better parent found later", reparent, 3000, 0, 4, true, true, {0, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orbtest::LogCapture log;
        Finder f(c.graph, c.cap);
        // Starts as the wrong answer, so the check below passes only if the result of Find was
        // stored.
        bool found = !c.found;
        EXPECT_EQ(f.route(c.from, c.to, c.noShortcut, &found), c.route);
        EXPECT_EQ(found, c.found);
        // A goal out of reach is an ordinary result: the unreachable cases have to leave the log
        // without problems too.
        EXPECT_TRUE(log.problems().empty());
    }
}

TEST(PathFinder, WithoutCostEventEveryLinkCostsOne) {
    // Fewest steps, whatever the positions; a one-way step cannot be priced
    // and is impassable.
    Graph g{{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 100, 100}},
            {{0, 1, 7}, {1, 2, 7}, {2, 3, 7}, {0, 4, 1}, {4, 3, 1}}};
    Finder f(g, 3000, false, 0, false);
    // Two steps through 4 beat three through 1 and 2, even though 4 lies far off the line at (100,
    // 100).
    EXPECT_EQ(f.route(0, 3, true), (Route{0, 4, 3}));
    Graph oneWay{{{0, 0, 0}, {1, 1, 0}}, {{0, 1, 1, false}}};
    Finder h(oneWay, 3000, false, 0, false);
    bool found = true;
    // The link 0 -> 1 exists, but 1 does not have 0 as a neighbour, so the search ends with the
    // start as the nearest node reached.
    EXPECT_EQ(h.route(0, 1, true, &found), (Route{0}));
    EXPECT_FALSE(found);
}

TEST(PathFinder, StepCostsAreCachedUntilReset) {
    Graph g{{{0, 0, 0}, {1, 10, 0}, {2, 20, 0}}, {{0, 1, 1}, {1, 2, 1}}};
    Finder f(g, 3000);
    TIntList r;
    ASSERT_TRUE(f.pf.Find(0, 2, r, true, true));
    int first = f.asked;
    EXPECT_GT(first, 0);
    // With the reset argument false, the second search has to run without a single call of the
    // cost event.
    ASSERT_TRUE(f.pf.Find(0, 2, r, false, true));
    EXPECT_EQ(f.asked, first);  // every step came from the cache
    f.costs[{1, 2}] = 5000;     // the cost event changes: stale until reset
    EXPECT_TRUE(f.pf.Find(0, 2, r, false, true));
    // After the reset the step 1 -> 2 costs 5000, over the cap of 3000. The goal is cut off, and
    // the route ends at 1, the reached node nearest to it.
    EXPECT_FALSE(f.pf.Find(0, 2, r, true, true));
    EXPECT_EQ(std::vector<int32_t>(r.begin(), r.end()), (Route{0, 1}));
    // A step's cost is kept on the node being entered, in the slot of the neighbour it comes from.
    // Node 2 has 1 as its single neighbour, so slot 0 holds 1 -> 2.
    EXPECT_EQ(f.pf.NodeByUID(2)->StepCosts()[0], 5000);
}

TEST(PathFinder, ClearDropsNodesAndCostsAndBuildsAgainAsNew) {
    Graph g{{{0, 0, 0}, {1, 10, 0}, {2, 20, 0}}, {{0, 2, 10}, {0, 1, 1}, {1, 2, 1}}};
    Finder f(g, 3000);
    TIntList r;
    ASSERT_TRUE(f.pf.Find(0, 2, r, true, true));
    f.pf.Clear();
    EXPECT_EQ(f.pf.Count(), 0);
    EXPECT_EQ(f.pf.NodeByUID(0), nullptr);
    EXPECT_TRUE(f.pf.PathList.empty());
    // Searching an emptied finder fails because the start is no longer found; it does not crash.
    EXPECT_FALSE(f.pf.Find(0, 2, r, false, true));
    // Built again, the cost event stays and no cost of before is kept: the
    // step 1 -> 2 now costs more than the direct link.
    for (const auto& n : g.nodes) f.pf.AddNode(n.uid, "N" + std::to_string(n.uid), n.x, n.y, true);
    for (const auto& l : g.links) {
        f.pf.NodeByUID(l.from)->AddNeighborByUID(l.to, true);
        f.pf.NodeByUID(l.to)->AddNeighborByUID(l.from, true);
    }
    // The way through 1 now costs 1 + 50 = 51 against the direct 10. A cost kept from before Clear
    // would give 1 + 1 = 2 and the old route.
    f.costs[{1, 2}] = 50;
    const int before = f.asked;
    EXPECT_EQ(f.route(0, 2, true), (Route{0, 2}));
    EXPECT_GT(f.asked, before);
    // Exactly the two links added after Clear; links left over from the first build would show
    // here.
    EXPECT_EQ(f.pf.NodeByUID(0)->Neighbours().size(), 2u);
}

TEST(PathFinder, HeuristicGuidesAndFallsBackByEstimate) {
    // With the heuristic the fall-back node is the one of smallest H.
    Graph g{{{0, 0, 0}, {1, -50, 0}, {4, 80, 0}, {7, 10, 5}, {9, 100, 0}},
            {{0, 1, 1}, {0, 7, 1}, {7, 4, 1}}};
    Finder f(g, 3000, true, 0.5f);
    bool found = true;
    EXPECT_EQ(f.route(0, 9, true, &found), (Route{0, 7, 4}));
    EXPECT_FALSE(found);
    EXPECT_EQ(f.pf.NodeByUID(4)->H, 10);  // trunc(20 x 0.5)
    // No link leads to 9, so the search never touches it and its estimate stays at the unset
    // value.
    EXPECT_EQ(f.pf.NodeByUID(9)->H, PathNotComputed);
}

TEST(PathFinder, OnlyImpassableCandidatesLeftGiveAnEmptyRoute) {
    // The start's neighbours are opened on their step cost alone; with the
    // estimate added none stays below the cap.
    Graph g{{{0, 0, 0}, {1, 10, 0}, {2, 1000, 0}}, {{0, 1, 1}}};
    // Node 1 is opened because its step cost 1 is below the cap of 100. With its distance of 990
    // to the goal added, its F is 991, and it can never be picked.
    Finder f(g, 100, true, 1.0f);
    orbtest::LogCapture log;
    bool found = true;
    // The route is empty here, without even the start. This differs from a search that runs out of
    // open nodes, which falls back to the nearest node.
    EXPECT_EQ(f.route(0, 2, true, &found), Route{});
    EXPECT_FALSE(found);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("[Error    ]"), std::string::npos);
    EXPECT_TRUE(log.contains("OpenList has candidates, but all nodes have an impossible cost"));
}

TEST(PathFinder, NodesAndLinksAreChecked) {
    orbtest::LogCapture log;
    TPathFinder pf(12.0f / 220.0f, 3000, false);
    for (int32_t uid : {40, 2, 17, 0, 33}) ASSERT_NE(pf.AddNode(uid, "R", 0, 0, true), nullptr);
    // The nodes were added out of order, yet the index runs in ascending UID order.
    for (int i = 0; i + 1 < pf.Count(); ++i) EXPECT_LT(pf.Get(i)->UID, pf.Get(i + 1)->UID);
    EXPECT_EQ(pf.Get(5), nullptr);

    auto dup = std::make_unique<TPathNode>(&pf);
    dup->UID = 17;
    // The pointer can survive the refused call only because Add takes it by reference and moves
    // from it on success; a parameter by value would leave dup null either way.
    EXPECT_EQ(pf.Add(std::move(dup), true), -1);
    ASSERT_NE(dup, nullptr);  // refused: still the caller's
    EXPECT_EQ(pf.Count(), 5);
    EXPECT_TRUE(log.contains("The UID 17 is already registered into the pathfinder"));
    EXPECT_NE(pf.AddNode(-1, "a", 0, 0, true), nullptr);
    EXPECT_NE(pf.AddNode(-1, "b", 0, 0, true), nullptr);  // -1 never clashes
    EXPECT_EQ(pf.Count(), 7);

    TPathNode* n = pf.NodeByUID(2);
    EXPECT_TRUE(n->AddNeighborByUID(40, true));
    EXPECT_FALSE(n->AddNeighborByUID(40, true));
    EXPECT_TRUE(
        log.contains("The Node of UID 40 is already registered in node (UID) 2 , not added."));
    EXPECT_FALSE(n->AddNeighborByUID(99, true));
    EXPECT_TRUE(log.contains("The Node of UID 99 has not been found in the Pathfinder"));
    EXPECT_FALSE(n->AddNeighborByUID(2, true));
    EXPECT_TRUE(log.contains("is adjacent to itself!"));

    // 32 slots: the 33rd link is refused.
    TPathFinder big(0, 3000, false);
    // 34 nodes: the hub and 33 possible neighbours. The 33rd therefore exists, and its refusal can
    // come only from the full slots.
    for (int32_t uid = 0; uid <= 33; ++uid) big.AddNode(uid, "R", 0, 0, true);
    TPathNode* hub = big.NodeByUID(0);
    for (int32_t uid = 1; uid <= 32; ++uid) EXPECT_TRUE(hub->AddNeighborByUID(uid, true));
    log.clear();
    EXPECT_FALSE(hub->AddNeighborByUID(33, true));
    EXPECT_TRUE(
        log.contains("all neighbors are already filled in node (UID) 0 max allowed is: 32"));
    log.clear();
    // The second argument decides whether a refusal is logged; the result is the same.
    EXPECT_FALSE(hub->AddNeighborByUID(33, false));
    EXPECT_TRUE(log.lines().empty());

    big.ClearLinks();
    EXPECT_TRUE(hub->AddNeighborByUID(33, true));
    // After ClearLinks the slots fill from the front again, so the new link lands in slot 0.
    EXPECT_EQ(hub->Neighbours()[0], big.NodeByUID(33));

    TIntList r;
    // The list holds a value beforehand to show that a failing Find empties it and leaves no stale
    // route behind.
    r.Add(5);
    EXPECT_FALSE(pf.Find(1, 2, r, true, true));
    EXPECT_EQ(r.Count(), 0);
    EXPECT_TRUE(log.contains("Unable to find the start node of UID 1"));
    EXPECT_FALSE(pf.Find(2, 3, r, true, true));
    EXPECT_TRUE(log.contains("Unable to find the end node of UID 3"));
    std::vector<TPathNode*> nodes;
    // The start node belongs to another finder, and Search refuses it even though the pointer
    // itself is valid.
    EXPECT_FALSE(pf.Search(big.NodeByUID(0), pf.NodeByUID(2), nodes, true, true));
}

TEST(PathFinder, ParentLoopsFromOutsideDoNotHang) {
    orbtest::LogCapture log;
    TPathFinder pf(0, 3000, false);
    TPathNode* a = pf.AddNode(1, "a", 0, 0, true);
    TPathNode* b = pf.AddNode(2, "b", 0, 0, true);
    a->AddNeighborByUID(2, true);
    b->AddNeighborByUID(1, true);
    // Each node is now the other's parent, so a walk up the chain never meets a null. ComputeG has
    // to notice the loop and return.
    a->Parent = b;
    b->Parent = a;
    a->ComputeG();
    EXPECT_TRUE(log.contains("Loop in the parent chain"));
}

TEST(PathFinder, CostEventsThatMeddleDoNotBreakTheSearch) {
    orbtest::LogCapture log;
    Graph g{{{0, 0, 0}, {1, 10, 0}, {2, 20, 0}, {3, 30, 0}}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}};
    Finder f(g, 3000);
    std::vector<TPathNode*> inner;
    bool nestedResult = true;
    f.pf.OnGetCost = [&](TPathNode*, TPathNode* to) {
        // A search from inside a search, links dropped and costs reset
        // while the search runs.
        nestedResult = f.pf.Search(f.pf.Get(0), f.pf.Get(3), inner, true, true);
        to->Reset(true);
        to->StepCosts();
        f.pf.ClearLinks();
        return 1;
    };
    EXPECT_EQ(f.route(0, 3, true), (Route{0, 1, 2, 3}));  // the links it started with
    EXPECT_FALSE(nestedResult);
    EXPECT_TRUE(log.contains("A search is already running on this pathfinder"));
    bool found = true;
    EXPECT_EQ(f.route(0, 3, true, &found), (Route{0}));  // the links are gone now
    EXPECT_FALSE(found);

    Finder h(g, 3000);
    h.pf.OnGetCost = [](TPathNode*, TPathNode*) -> int32_t {
        throw std::runtime_error("no terrain");
    };
    // An exception from the cost event does not leave Search. It is logged, and the caller gets
    // false and an empty route.
    EXPECT_EQ(h.route(0, 3, true, &found), Route{});
    EXPECT_FALSE(found);
    EXPECT_TRUE(log.contains("TPathFinder.Search"));
    EXPECT_TRUE(log.contains("Exception caught: no terrain"));
    h.pf.OnGetCost = nullptr;  // and the finder works on
    // The mark of a running search has to be released after the exception too, or this call would
    // be refused. Without an event each step costs 1.
    EXPECT_EQ(h.route(0, 3, true, &found), (Route{0, 1, 2, 3}));
}

// ---- The search order as first written: plain lists scanned for the best
// node, G recomputed along the parent chain. The fast search must give the
// same routes, the same expansion order and the same node values.

bool oracleSearch(TPathFinder& pf, TPathNode* start, TPathNode* end, std::vector<TPathNode*>& route,
                  bool resetCosts, bool noShortcut) {
    std::vector<TPathNode*> open, closed, path;
    route.clear();
    // ClosestNode, GetF and Recompute take no goal as argument, so the finder has to know both
    // ends before any of them runs.
    pf.StartNode = start;
    pf.EndNode = end;
    for (int i = 0; i < pf.Count(); ++i) pf.Get(i)->Reset(resetCosts);
    if (start == end) {  // mended: a route from a node to itself
        route.push_back(start);
        pf.ClosedList = {start};
        pf.OpenList.clear();
        return true;
    }
    auto in = [](const std::vector<TPathNode*>& l, TPathNode* n) {
        return std::find(l.begin(), l.end(), n) != l.end();
    };
    auto buildPath = [&] {
        path.clear();
        for (TPathNode* n = end; n; n = n->Parent) {
            path.push_back(n);
            // The path is gathered from the goal back and stops at the start; it is turned round
            // when the route is assigned.
            if (n == start) break;
        }
    };
    bool found = false;
    open.push_back(start);
    for (TPathNode* q : start->Neighbours()) {
        if (!q) continue;
        int32_t c = q->GetNodeCost(start);
        if (c < pf.CostCap) {
            q->Parent = start;
            // With shortcuts allowed, a goal next to the start ends the search at once, even if a
            // detour is cheaper. The neighbours after it in link order are not opened, which shows
            // in the compared open list.
            if (!noShortcut && q == end) {
                found = true;
                buildPath();
                break;
            }
            open.push_back(q);
        }
    }
    // The start was pushed first, so it is still at the front; closing it keeps it from being
    // opened again by its neighbours.
    open.erase(open.begin());
    closed.push_back(start);
    while (!found && !open.empty()) {
        TPathNode* best = nullptr;
        int32_t bestF = 0;
        for (TPathNode* n : open) {
            int32_t f = n->GetF();
            // The strict comparison keeps the first of equal nodes in list order, so the one
            // opened earlier wins a tie. Nodes at or over the cap stay in the list but are passed
            // over.
            if (f < pf.CostCap && (!best || f < bestF)) {
                best = n;
                bestF = f;
            }
        }
        // Open nodes remain, but none is below the cap. The lists are still published for the
        // comparison, and the route stays empty.
        if (!best) {
            pf.OpenList = open;
            pf.ClosedList = closed;
            return false;
        }
        // Erasing in place keeps the order of the other nodes, on which ties depend; swapping with
        // the last would change the routes.
        open.erase(std::find(open.begin(), open.end(), best));
        closed.push_back(best);
        // The goal counts as reached when it is picked, not when it is opened, so a cheaper parent
        // can still replace its first one in between.
        if (best == end) {
            found = true;
            buildPath();
            break;
        }
        for (TPathNode* r : best->Neighbours()) {
            if (!r) continue;
            int32_t c = r->GetNodeCost(best);
            // A closed node is final: it gets no new parent, even if this way to it were cheaper.
            if (c >= pf.CostCap || in(closed, r)) continue;
            if (!in(open, r)) {
                // The parent has to be set before Recompute, since G is added up along the parent
                // chain. A node whose F reaches the cap is not opened but keeps its parent and
                // values, so the fall-back can still end at it.
                r->Parent = best;
                r->Recompute();
                if (r->F < pf.CostCap) open.push_back(r);
            } else {
                TPathNode* old = r->Parent;
                // The new parent is set on trial so that ComputeG measures the way through best.
                // Unless that is strictly cheaper than the stored G, the old parent is put back.
                r->Parent = best;
                if (r->ComputeG() < r->G)
                    r->Recompute();
                else
                    r->Parent = old;
            }
        }
    }
    // With no open nodes left, the route leads to the reached node that ClosestNode picks,
    // followed up its parents, and the result stays false.
    if (!found)
        for (TPathNode* n = pf.ClosestNode(); n; n = n->Parent) path.push_back(n);
    route.assign(path.rbegin(), path.rend());
    pf.OpenList = open;
    pf.ClosedList = closed;
    return found;
}

struct Snapshot {
    bool found;
    std::vector<int32_t> route, closed, open, values;
};

// Copies UIDs and numbers instead of pointers, because the next search changes the same nodes and
// lists.
Snapshot snapshot(TPathFinder& pf, bool found, const std::vector<TPathNode*>& route) {
    Snapshot s{found, {}, {}, {}, {}};
    for (auto* n : route) s.route.push_back(n->UID);
    for (auto* n : pf.ClosedList) s.closed.push_back(n->UID);
    for (auto* n : pf.OpenList) s.open.push_back(n->UID);
    for (int i = 0; i < pf.Count(); ++i) {
        TPathNode* n = pf.Get(i);
        // Four numbers per node, in index order. The -99 marks a node without parent and cannot
        // clash with a UID, as those of the random graphs start at 0.
        s.values.insert(s.values.end(), {n->F, n->G, n->H, n->Parent ? n->Parent->UID : -99});
    }
    return s;
}

TEST(PathFinder, SameResultsAsThePlainSearchOnRandomGraphs) {
    // With a fixed seed the same standard library draws the same graphs on each run, so the graph
    // and query number in a failure's trace lead back to it.
    std::mt19937 rng(20240611);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int compared = 0, reached = 0;
    for (int graph = 0; graph < 400; ++graph) {
        const int n = pick(2, 48);
        const bool heuristic = pick(0, 3) == 0;
        const bool costEvent = pick(0, 5) != 0;
        const int32_t cap = pick(0, 1) ? 3000 : pick(4, 40);
        TPathFinder pf(heuristic ? 0.05f * pick(1, 40) : 12.0f / 220.0f, cap, heuristic);
        std::vector<int32_t> uids;
        // Each i has its own block of three numbers, 0 to 2, then 3 to 5 and so on, so the UIDs
        // have gaps but never repeat.
        for (int i = 0; i < n; ++i) uids.push_back(i * 3 + pick(0, 2));
        std::shuffle(uids.begin(), uids.end(), rng);  // added in any order
        for (int32_t uid : uids) pf.AddNode(uid, "R", pick(0, 30), pick(0, 30), false);
        std::map<std::pair<int32_t, int32_t>, int32_t> costs;
        const int links = pick(n / 2, n * 3);
        for (int k = 0; k < links; ++k) {
            TPathNode* a = pf.Get(pick(0, n - 1));
            TPathNode* b = pf.Get(pick(0, n - 1));
            if (a == b) continue;
            auto cost = [&] {
                int r = pick(0, 19);
                // One cost in twenty equals the cap and is impassable, one in twenty is negative,
                // and the rest lie between 1 and 4.
                return r == 0 ? cap : (r == 1 ? -1 : pick(1, 4));  // ties are common
            };
            // A cost is stored only when the link was accepted. A pair drawn twice keeps its first
            // cost, which cached values may rely on.
            if (a->AddNeighborByUID(b->UID, false)) costs[{a->UID, b->UID}] = cost();
            if (pick(0, 4) != 0 && b->AddNeighborByUID(a->UID, false))
                costs[{b->UID, a->UID}] = cost();
        }
        if (costEvent)
            pf.OnGetCost = [&costs](TPathNode* from, TPathNode* to) {
                auto it = costs.find({from->UID, to->UID});
                return it == costs.end() ? 0 : it->second;
            };
        for (int q = 0; q < 12; ++q) {
            TPathNode* s = pf.Get(pick(0, n - 1));
            TPathNode* e = pf.Get(pick(0, n - 1));
            const bool noShortcut = pick(0, 2) != 0;
            // Half of the queries keep the step costs cached by earlier ones; the costs of a graph
            // do not change, so both searches still have to agree.
            const bool reset = pick(0, 1) != 0;
            std::vector<TPathNode*> r1, r2;
            orbtest::LogCapture log;
            bool f1 = oracleSearch(pf, s, e, r1, reset, noShortcut);
            // Has to be taken before Search runs, which resets and refills the very same nodes and
            // lists.
            Snapshot a = snapshot(pf, f1, r1);
            bool f2 = pf.Search(s, e, r2, reset, noShortcut);
            Snapshot b = snapshot(pf, f2, r2);
            SCOPED_TRACE("graph " + std::to_string(graph) + " query " + std::to_string(q));
            ASSERT_EQ(a.found, b.found);
            ASSERT_EQ(a.route, b.route);
            ASSERT_EQ(a.closed, b.closed);
            ASSERT_EQ(a.open, b.open);
            ASSERT_EQ(a.values, b.values);
            ++compared;
            reached += f2;
        }
    }
    EXPECT_EQ(compared, 4800);
    // Both bounds matter: of the 400 x 12 = 4800 queries, a fair share has to succeed and a fair
    // share has to fail, or one kind of ending would hardly be compared.
    EXPECT_GT(reached, 1000);
    EXPECT_LT(reached, 4000);
}

// The nodes out of reach are exactly those no chain of steps under the cap
// joins to the start, and a search never reaches one of them; random
// graphs with one-way links, negative costs and costs at the cap.
TEST(PathFinder, OutOfReachMarksWhatNoSearchReaches) {
    std::mt19937 rng(7031);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int marked = 0, found = 0;
    for (int graph = 0; graph < 200; ++graph) {
        const int n = pick(2, 40);
        const int32_t cap = pick(0, 1) ? 3000 : pick(4, 40);
        const bool heuristic = pick(0, 2) == 0;
        TPathFinder pf(heuristic ? 0.05f * pick(1, 40) : 0.0f, cap, heuristic);
        for (int i = 0; i < n; ++i) pf.AddNode(i * 2 + 1, "R", pick(0, 30), pick(0, 30), false);
        std::map<std::pair<int32_t, int32_t>, int32_t> costs;
        for (int k = pick(0, n * 2); k > 0; --k) {
            TPathNode* a = pf.Get(pick(0, n - 1));
            TPathNode* b = pf.Get(pick(0, n - 1));
            const int r = pick(0, 9);
            // Two in ten links are impassable, at the cap or 5 over it, and one in ten has a
            // negative cost. Links go one way unless the opposite pair is drawn too.
            const int32_t cost = r == 0 ? cap : r == 1 ? cap + 5 : r == 2 ? -1 : pick(1, 4);
            if (a != b && a->AddNeighborByUID(b->UID, false)) costs[{a->UID, b->UID}] = cost;
        }
        pf.OnGetCost = [&costs](TPathNode* from, TPathNode* to) {
            auto it = costs.find({from->UID, to->UID});
            return it == costs.end() ? 0 : it->second;
        };
        for (int q = 0; q < 4; ++q) {
            const int32_t start = pf.Get(pick(0, n - 1))->UID;
            // The oracle: a plain walk over the steps under the cap.
            std::vector<int32_t> seen{start}, pending{start};
            while (!pending.empty()) {
                const int32_t at = pending.back();
                pending.pop_back();
                // Each step is judged alone and no total is kept. A node is marked as seen when it
                // is queued, so loops in the graph end.
                for (const auto& [link, cost] : costs)
                    if (link.first == at && cost < cap &&
                        std::find(seen.begin(), seen.end(), link.second) == seen.end()) {
                        seen.push_back(link.second);
                        pending.push_back(link.second);
                    }
            }
            std::vector<uint8_t> out;
            ASSERT_TRUE(pf.MarkOutOfReach(start, out, pick(0, 1) != 0));
            for (int i = 0; i < n; ++i) {
                const int32_t uid = pf.Get(i)->UID;
                SCOPED_TRACE("graph " + std::to_string(graph) + " from " + std::to_string(start) +
                             " to " + std::to_string(uid));
                // The marks are indexed by UID and the vector may end before this one; a UID
                // beyond its end counts as not marked.
                const bool isOut = static_cast<size_t>(uid) < out.size() && out[uid] != 0;
                EXPECT_EQ(isOut, std::find(seen.begin(), seen.end(), uid) == seen.end());
                TIntList route;
                orbtest::LogCapture log;
                const bool reached = pf.Find(start, uid, route, true, pick(0, 1) != 0);
                // The reverse does not hold: an unmarked node can still be missed by a search.
                // With a cap of 4, two steps of 2 are each allowed, but their total of 4 reaches
                // the cap.
                if (isOut) {
                    EXPECT_FALSE(reached);
                }
                marked += isOut;
                found += reached;
            }
            // UIDs of no node (the even ones) are never marked.
            for (size_t uid = 0; uid < out.size(); uid += 2) EXPECT_EQ(out[uid], 0);
        }
    }
    EXPECT_GT(marked, 500);
    EXPECT_GT(found, 500);
}

// No marks for an unknown start, from inside a cost event, or when the
// cost event raises (logged).
TEST(PathFinder, OutOfReachRefusesWhatItCannotTell) {
    Graph line{{{0, 0, 0}, {1, 10, 0}, {2, 20, 0}}, {{0, 1, 1}, {1, 2, 1}}};
    Finder f(line, 3000);
    // Filled beforehand to show that a refused call empties the vector.
    std::vector<uint8_t> out{9};
    EXPECT_FALSE(f.pf.MarkOutOfReach(7, out, true));
    EXPECT_TRUE(out.empty());

    bool inner = true;
    f.pf.OnGetCost = [&](TPathNode*, TPathNode*) {
        std::vector<uint8_t> nested;
        inner = f.pf.MarkOutOfReach(0, nested, false);
        return 1;
    };
    // The outer call succeeds although the one from inside its cost event is refused. As inner
    // starts true, it also proves that the event ran.
    EXPECT_TRUE(f.pf.MarkOutOfReach(0, out, true));
    EXPECT_FALSE(inner);
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 0, 0}));

    f.pf.OnGetCost = [](TPathNode*, TPathNode*) -> int32_t { throw std::runtime_error("bad"); };
    orbtest::LogCapture log;
    // The reset makes the steps be priced again, so the throwing event is reached instead of costs
    // kept from the call before.
    EXPECT_FALSE(f.pf.MarkOutOfReach(0, out, true));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log.contains("TPathFinder.MarkOutOfReach"));
}

}  // namespace
