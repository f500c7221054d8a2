// The level tool's analysis of each level in the game's data, and its level
// generator on the wish a designer makes most: 40-60 orders, coordination 2.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "analysis.h"
#include "cGame.h"
#include "generate.h"

namespace {

level::Board readBoard(const std::string& path) {
    level::Board board{};
    std::ifstream(path, std::ios::binary)
        .read(reinterpret_cast<char*>(board.data()), static_cast<std::streamsize>(board.size()));
    return board;
}

void analyze(benchmark::State& state) {
    const std::string n = std::to_string(state.range(0));
    level::cLevel level;
    level.mLeft = readBoard("data/levels/lumora" + n + ".map");
    level.mRight = readBoard("data/levels/vexmoor" + n + ".map");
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

// One run per seed, 1 to 15: the median CPU time to a level, the slowest,
// and the candidates measured per CPU-second over all of them.
void generate(benchmark::State& state) {
    std::vector<double> seconds;
    long candidates = 0;
    int found = 0;
    for (auto _ : state) {
        seconds.clear();
        candidates = 0;
        found = 0;
        for (std::uint64_t seed = 1; seed <= 15; ++seed) {
            level::cWish wish;
            wish.mSeed = seed;
            wish.mOrdersMin = 40;
            wish.mOrdersMax = 60;
            wish.mRatio = 2;
            const double start = threadSeconds();
            const level::cFound made = level::generate(wish);
            seconds.push_back(threadSeconds() - start);
            candidates += made.mCandidates;
            found += made.mFound ? 1 : 0;
        }
    }
    const double total = [&] { double t = 0; for (double s : seconds) t += s; return t; }();
    std::sort(seconds.begin(), seconds.end());
    state.counters["found"] = found;
    state.counters["median_cpu_s"] = seconds[seconds.size() / 2];
    state.counters["slowest_cpu_s"] = seconds.back();
    state.counters["candidates_per_cpu_s"] = total > 0 ? candidates / total : 0;
}
BENCHMARK(generate)->Iterations(1)->Unit(benchmark::kMillisecond);

// The full wish of the game's finale: every constraint, so every candidate
// that comes near gets the whole analysis.
void generateFinale(benchmark::State& state) {
    std::vector<double> seconds;
    long candidates = 0;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= 7; ++seed) {
            level::cWish wish;
            wish.mSeed = seed;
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
            const double start = threadSeconds();
            candidates += level::generate(wish).mCandidates;
            seconds.push_back(threadSeconds() - start);
        }
    }
    double total = 0;
    for (double s : seconds) total += s;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_cpu_s"] = seconds[seconds.size() / 2];
    state.counters["candidates_per_cpu_s"] = total > 0 ? candidates / total : 0;
}
BENCHMARK(generateFinale)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
