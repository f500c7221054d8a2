// The level tool on the levels in the game's data: the solver's shortest plan
// through both boards, the analysis, and the level generator on the wish a
// designer makes most (40-60 orders, coordination 2) and on the finale's.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis.h"
#include "cGame.h"
#include "generate.h"
#include "level.h"
#include "solver.h"

namespace {

void solve(benchmark::State& state) {
    const level::cLevel level = level::readGameLevel(static_cast<int>(state.range(0)));
    level::cPlan plan;
    for (auto _ : state) {
        plan = level::solveLevel(level);
        benchmark::DoNotOptimize(plan.mOrders.data());
    }
    state.counters["solved"] = plan.mSolved ? 1 : 0;
    state.counters["orders"] = static_cast<double>(plan.mOrders.size());
}
BENCHMARK(solve)->DenseRange(1, cGame::kLevels)->Unit(benchmark::kMillisecond);

void analyze(benchmark::State& state) {
    const level::cLevel level = level::readGameLevel(static_cast<int>(state.range(0)));
    level::cAnalysis analysis;
    for (auto _ : state) {
        analysis = level::analyzeLevel(level);
        benchmark::DoNotOptimize(analysis.mStates);
    }
    state.counters["orders"] = analysis.mOrders;
    state.counters["states"] = analysis.mStates;
}
BENCHMARK(analyze)->DenseRange(1, cGame::kLevels)->Unit(benchmark::kMicrosecond);

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One run of the generator per seed, 1 to `seeds`: how many found a level,
// the median CPU time to one, the slowest, and the candidates measured per
// CPU-second over all of them.
void measureGenerate(benchmark::State& state, level::cWish wish, std::uint64_t seeds) {
    std::vector<double> seconds;
    long candidates = 0;
    int found = 0;
    for (auto _ : state) {
        seconds.clear();
        candidates = 0;
        found = 0;
        for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
            wish.mSeed = seed;
            const double start = threadSeconds();
            const level::cFound made = level::generate(wish);
            seconds.push_back(threadSeconds() - start);
            candidates += made.mCandidates;
            found += made.mFound ? 1 : 0;
        }
    }
    double total = 0;
    for (double s : seconds) total += s;
    std::sort(seconds.begin(), seconds.end());
    state.counters["found"] = found;
    state.counters["median_cpu_s"] = seconds[seconds.size() / 2];
    state.counters["slowest_cpu_s"] = seconds.back();
    state.counters["candidates_per_cpu_s"] = total > 0 ? candidates / total : 0;
}

void generate(benchmark::State& state) {
    level::cWish wish;
    wish.mOrdersMin = 40;
    wish.mOrdersMax = 60;
    wish.mRatio = 2;
    measureGenerate(state, wish, 15);
}
BENCHMARK(generate)->Iterations(1)->Unit(benchmark::kMillisecond);

// The full wish of the game's finale: every constraint, so every candidate
// that comes near gets the whole analysis.
void generateFinale(benchmark::State& state) {
    level::cWish wish;
    wish.mOrdersMin = 45;
    wish.mOrdersMax = 60;
    wish.mRatio = 5;
    wish.mCellsMax = 22;
    wish.mNeeds = level::kAllMechanics;
    wish.mDeadMin = 0.16;
    wish.mDeadMax = 0.34;
    wish.mTurnsMax = 0.34;
    wish.mKillsMax = 0.29;
    wish.mUnique = wish.mAllReached = true;
    wish.mFacing = level::kRightOf;
    measureGenerate(state, wish, 7);
}
BENCHMARK(generateFinale)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
