// Route searches on a generated region map: our path finder against the
// Boost Graph Library's A* with a zero heuristic that stops at the goal,
// on the same graph, the same step costs and the same queries. Prints both
// times and their ratio (ours / reference; below 1 means ours is faster).
//
// The map: a grid of regions, each linked to its grid neighbours (diagonals
// on a coin toss) and now and then to a far region (a sea lane), at most 32
// links, two-way. Entering a region costs its terrain's day cost (1..20);
// one region in twenty is impassable (the cap, 3000). The finder is set up
// as a faction sets it up: no heuristic, cap 3000.
//
// A batch is 64 far queries (random pairs) or 512 near ones (within six
// regions). Ours runs with the step costs priced anew through the cost
// event, as units search, or kept from earlier searches; the reference
// reads its edge weights.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "BenchSupport.h"
#include "foundation/UPathFinder.h"

namespace {

const int Side = orbbench::Size(120, 20);  // 14,400 regions
const int N = Side * Side;
constexpr int32_t Cap = 3000;

struct World {
    std::vector<int32_t> enterCost;       // per region
    std::vector<std::vector<int>> links;  // per region, in link order
    std::vector<std::pair<int, int>> farQueries, nearQueries;
};

World makeWorld() {
    World w;
    std::mt19937 rng(1848);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    w.enterCost.resize(N);
    for (auto& c : w.enterCost) c = pick(0, 19) == 0 ? Cap : pick(1, 20);
    w.links.resize(N);
    auto link = [&](int a, int b) {
        if (a == b || w.links[a].size() >= 32 || w.links[b].size() >= 32) return;
        for (int x : w.links[a])
            if (x == b) return;
        w.links[a].push_back(b);
        w.links[b].push_back(a);
    };
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            int i = y * Side + x;
            if (x + 1 < Side) link(i, i + 1);
            if (y + 1 < Side) link(i, i + Side);
            if (x + 1 < Side && y + 1 < Side && pick(0, 1)) link(i, i + Side + 1);
            if (x > 0 && y + 1 < Side && pick(0, 3) == 0) link(i, i + Side - 1);
            if (pick(0, 199) == 0) link(i, pick(0, N - 1));
        }
    auto passable = [&](int i) { return w.enterCost[i] < Cap; };
    while (w.farQueries.size() < 64) {
        int a = pick(0, N - 1), b = pick(0, N - 1);
        if (passable(a) && passable(b) && a != b) w.farQueries.emplace_back(a, b);
    }
    while (w.nearQueries.size() < 512) {
        int a = pick(0, N - 1);
        int bx = a % Side + pick(-6, 6), by = a / Side + pick(-6, 6);
        if (bx < 0 || by < 0 || bx >= Side || by >= Side) continue;
        int b = by * Side + bx;
        if (passable(a) && passable(b) && a != b) w.nearQueries.emplace_back(a, b);
    }
    return w;
}

const World& world() {
    static World w = makeWorld();
    return w;
}

std::unique_ptr<TPathFinder> makeFinder() {
    const World& w = world();
    auto pf = std::make_unique<TPathFinder>(12.0f / 220.0f, Cap, false);
    for (int i = 0; i < N; ++i) pf->AddNode(i, "R", (i % Side) * 40, (i / Side) * 40, false);
    for (int i = 0; i < N; ++i)
        for (int j : w.links[i]) pf->NodeByUID(i)->AddNeighborByUID(j, false);
    pf->OnGetCost = [&w](TPathNode*, TPathNode* to) { return w.enterCost[to->UID]; };
    return pf;
}

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int32_t>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

Graph makeGraph() {
    const World& w = world();
    Graph g(N);
    for (int i = 0; i < N; ++i)
        for (int j : w.links[i])
            if (w.enterCost[j] < Cap) boost::add_edge(i, j, w.enterCost[j], g);
    return g;
}

struct FoundGoal {};
struct GoalVisitor : boost::default_astar_visitor {
    Vertex goal;
    explicit GoalVisitor(Vertex g) : goal(g) {}
    void examine_vertex(Vertex u, const Graph&) {
        if (u == goal) throw FoundGoal{};
    }
};
struct ZeroHeuristic : boost::astar_heuristic<Graph, int32_t> {
    int32_t operator()(Vertex) const { return 0; }
};

// Boost's cost of the goal, or -1 when unreached.
int32_t boostRoute(const Graph& g, int from, int to, std::vector<Vertex>& pred,
                   std::vector<int32_t>& dist) {
    try {
        boost::astar_search(g, static_cast<Vertex>(from), ZeroHeuristic(),
                            boost::predecessor_map(pred.data())
                                .distance_map(dist.data())
                                .visitor(GoalVisitor(static_cast<Vertex>(to))));
    } catch (const FoundGoal&) {
        return dist[static_cast<size_t>(to)];
    }
    return -1;
}

const std::vector<std::pair<int, int>>& queries(int64_t set) {
    return set == 0 ? world().farQueries : world().nearQueries;
}

void BM_Orb(benchmark::State& state) {
    auto pf = makeFinder();
    const bool resetCosts = state.range(1) != 0;
    const auto& qs = queries(state.range(0));
    std::vector<TPathNode*> route;
    for (auto _ : state)
        for (auto [a, b] : qs) {
            pf->Search(pf->Get(a), pf->Get(b), route, resetCosts, true);
            benchmark::DoNotOptimize(route.data());
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qs.size()));
}

void BM_BoostAStar(benchmark::State& state) {
    Graph g = makeGraph();
    const auto& qs = queries(state.range(0));
    std::vector<Vertex> pred(N);
    std::vector<int32_t> dist(N);
    for (auto _ : state)
        for (auto [a, b] : qs) benchmark::DoNotOptimize(boostRoute(g, a, b, pred, dist));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(qs.size()));
}

// Both searches give routes of the same cost on every query (routes of
// equal cost may differ: each breaks ties its own way).
bool sameCosts() {
    auto pf = makeFinder();
    Graph g = makeGraph();
    std::vector<Vertex> pred(N);
    std::vector<int32_t> dist(N);
    const World& w = world();
    for (int set = 0; set < 2; ++set)
        for (auto [a, b] : queries(set)) {
            std::vector<TPathNode*> route;
            bool found = pf->Search(pf->Get(a), pf->Get(b), route, true, true);
            int32_t cost = 0;
            for (size_t i = 1; i < route.size(); ++i) cost += w.enterCost[route[i]->UID];
            int32_t ref = boostRoute(g, a, b, pred, dist);
            if (found != (ref >= 0) || (found && cost != ref)) {
                std::fprintf(stderr, "route %d -> %d: ours %d (%s), reference %d\n", a, b, cost,
                             found ? "found" : "not found", ref);
                return false;
            }
        }
    return true;
}

// Keeps each benchmark's time per batch (the median when repeated) so that
// the pairs can be compared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perBatch;  // name -> ms per batch
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                perBatch[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0 && !medians.count(name))
                perBatch[name] = r.GetAdjustedRealTime();
            if (r.run_type == Run::RT_Aggregate) medians.insert(name);
        }
    }

private:
    std::set<std::string> medians;
};

}  // namespace

BENCHMARK(BM_Orb)
    ->ArgNames({"near", "resetCosts"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostAStar)->ArgNames({"near"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    std::printf("Regions: %d, links: ", N);
    size_t links = 0, most = 0;
    for (const auto& l : world().links) {
        links += l.size();
        most = std::max(most, l.size());
    }
    std::printf("%zu (at most %zu per region); queries: %zu far, %zu near\n", links, most,
                world().farQueries.size(), world().nearQueries.size());
    if (!sameCosts()) {
        std::fprintf(stderr, "route costs differ from the reference\n");
        return 1;
    }
    std::printf("Route costs agree with the reference on every query.\n");

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto show = [&](const char* label, const std::string& ours, const std::string& ref) {
        auto o = reporter.perBatch.find(ours), r = reporter.perBatch.find(ref);
        if (o == reporter.perBatch.end() || r == reporter.perBatch.end()) return;
        std::printf("%-34s ours %9.3f ms  reference %9.3f ms  ratio %.2fx\n", label, o->second,
                    r->second, o->second / r->second);
    };
    std::printf("\nTime per batch (ours / Boost A*, zero heuristic, stop at goal):\n");
    show("far queries, costs priced anew", "BM_Orb/near:0/resetCosts:1", "BM_BoostAStar/near:0");
    show("far queries, cached costs", "BM_Orb/near:0/resetCosts:0", "BM_BoostAStar/near:0");
    show("near queries, costs priced anew", "BM_Orb/near:1/resetCosts:1", "BM_BoostAStar/near:1");
    show("near queries, cached costs", "BM_Orb/near:1/resetCosts:0", "BM_BoostAStar/near:1");
    return 0;
}
