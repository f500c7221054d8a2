// A pass of the main loop beside the peer's, and the two caches on a hit.
//
// The peer (bench/peerPass.h) is what a minimal SDL program spends on the
// same screen in a pass: its events, one screen-sized palette picture and the
// flip. It shares nothing with the game's drawing, so the ratio says what the
// game's boards, pictures and rules add to the least a pass can cost.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "benchData.h"
#include "cGame.h"
#include "cSounds.h"
#include "cWorld.h"
#include "gameProbe.h"
#include "peerPass.h"
#include "screenGeometry.h"
#include "soundCue.h"

namespace {

using Clock = std::chrono::steady_clock;

// The CPU time of this thread: what the pass costs the machine, with the
// time other programs hold the core left out (the machine is shared).
double cpuNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Not inlined, so that a profiler can single out the measured passes
// (scripts/bench hands this name to callgrind).
[[gnu::noinline]] void timedPass(GameProbe& probe) { probe.pass(); }

// The peer's picture: the screen's size, in a 256-colour palette. What a
// palette blit costs does not depend on the pixels' values.
std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> peerPicture() {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> picture(
        SDL_CreateRGBSurface(SDL_SWSURFACE, geometry::kScreenWidth, geometry::kScreenHeight, 8, 0, 0, 0, 0),
        SDL_FreeSurface);
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 7), 0};
    SDL_SetColors(picture.get(), colours, 0, 256);
    auto* pixels = static_cast<Uint8*>(picture->pixels);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) pixels[y * picture->pitch + x] = static_cast<Uint8>((x * 31 + y * 17) >> 3);
    return picture;
}

// Each iteration runs one pass of the game and one of the peer on the same
// screen, taking turns at going first so that neither gains from the other's
// warm caches; the reported time is the game pass's CPU time, and `ratio` its
// sum over the peer's. With no input the heroes stand still, so every pass
// draws the same.
void pass(benchmark::State& state, std::int8_t mode) {
    GameProbe probe(*bench::gGame);
    probe.setLevel(static_cast<int>(state.range(0)));
    bench::gGame->reloadLevel();
    probe.setMode(mode);
    if (mode == MODE_GAME && (probe.left()->getHero() == nullptr || probe.right()->getHero() == nullptr)) {
        state.SkipWithError("a board of this level has no hero");
        return;
    }
    probe.pass(); // the first pass of a screen loads its pictures
    const auto picture = peerPicture();
    SDL_Surface* screen = probe.screen();
    double gameNs = 0, peerNs = 0;
    auto peer = [&] {
        const double start = cpuNanoseconds();
        peerPass(screen, picture.get());
        peerNs += cpuNanoseconds() - start;
    };
    bool peerFirst = false;
    for (auto _ : state) {
        if (peerFirst) peer();
        const double start = cpuNanoseconds();
        timedPass(probe);
        const double passed = cpuNanoseconds() - start;
        gameNs += passed;
        state.SetIterationTime(passed / 1e9);
        if (!peerFirst) peer();
        peerFirst = !peerFirst;
    }
    if (probe.mode() != mode) {
        state.SkipWithError("the pass left its screen");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pass_us"] = gameNs / n / 1000;
    state.counters["peer_us"] = peerNs / n / 1000;
    state.counters["ratio"] = gameNs / peerNs;
}
BENCHMARK_CAPTURE(pass, game, MODE_GAME)->DenseRange(1, cGame::kLevels)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(pass, menu, MODE_MENU)->DenseRange(1, cGame::kLevels)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A cache hit as a cell of a board asks for it: the path formed in a buffer.
void texHit(benchmark::State& state) {
    char path[] = "data/tiles/A01.png";
    if (bench::gGame->tex(path) == nullptr) state.SkipWithError("no picture at data/tiles/A01.png");
    for (auto _ : state) benchmark::DoNotOptimize(bench::gGame->tex(path));
}
BENCHMARK(texHit);

// A step sound as the model's cue hands it over, on a loaded chunk. The mixer
// has eight channels: each batch of eight plays starts from silence, so no
// play is refused for want of a channel.
void soundPlay(benchmark::State& state) {
    const std::string step = soundCue::kStep;
    cSounds* sounds = cSounds::inst();
    sounds->play(step);
    if (sounds->chunk(step) == nullptr) state.SkipWithError("no chunk for the step sound (no audio device?)");
    constexpr int kBatch = 8;
    for (auto _ : state) {
        Mix_HaltChannel(-1);
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kBatch; ++i) sounds->play(step);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / kBatch);
    }
    Mix_HaltChannel(-1);
}
BENCHMARK(soundPlay)->UseManualTime();

} // namespace
