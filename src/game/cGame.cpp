// Start-up, shutdown and the level number.
#include "cGame.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "cSounds.h"
#include "cWorld.h"
#include "gameFile.h"
#include "process.h"
#include "puzzle.h"
#include "realm.h"
#include "screenGeometry.h"
#include "soundCue.h"
#include "sub.h"

namespace {
void playThroughCache(const std::string& path) { cSounds::inst()->play(path); }
} // namespace

// The worlds live as long as the process, so the destructor leaves them be.
cGame::cGame() : mLeftWorld(new cWorld(false)), mRightWorld(new cWorld(true)) {}

cGame::~cGame() = default;

bool cGame::init() {
    platform::catchStopSignals();
    // Each failed start names its cause. A descriptor limit comes first: with
    // none to spare, every later look would fail for that reason alone.
    std::string problem = platform::descriptorShortage();
    if (problem.empty()) problem = dataFolderProblem();
    if (!problem.empty()) {
        error(problem);
        return false;
    }
    // Without a desktop display SDL falls back to a driver that draws in the
    // terminal or in memory: no window for the player, so no start. It is
    // learnt before SDL starts here, and the terminal stays untouched.
    const platform::VideoProbe probe = platform::probeVideo();
    switch (probe.outcome) {
    case platform::VideoProbe::eOutcome::stopped: return false;
    case platform::VideoProbe::eOutcome::silent: error(platform::silentDisplayMessage()); return false;
    case platform::VideoProbe::eOutcome::driver:
        if (platform::isWindowless(probe.driver)) {
            error(platform::kNoDisplayMessage);
            return false;
        }
        break;
    case platform::VideoProbe::eOutcome::noVideo:
    case platform::VideoProbe::eOutcome::unknown: break; // SDL_Init says why, if it fails
    }
    if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        error(SDL_GetError());
        return false;
    }
    std::atexit(SDL_Quit);
    char driver[32] = {};
    if (SDL_VideoDriverName(driver, sizeof driver) != nullptr && platform::isWindowless(driver)) {
        error(platform::kNoDisplayMessage); // should the probe have missed it
        return false;
    }
    mScreen = SDL_SetVideoMode(geometry::kScreenWidth, geometry::kScreenHeight, geometry::kScreenBits,
                               SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (mScreen == nullptr) {
        error(SDL_GetError());
        return false;
    }
    SDL_WM_SetCaption("Lumora And Vexmoor", nullptr);
    cSounds::inst()->init();
    // The heroes' steps, falls and goals are heard through the sound cache.
    soundCue::setSink(playThroughCache);
    reloadLevel();
    return true;
}

void cGame::end() { cSounds::inst()->exit(); }

void cGame::nextLevel() {
    if (mLevel < kLevels) ++mLevel;
    reloadLevel();
}

void cGame::previousLevel() {
    if (mLevel > 1) --mLevel;
    reloadLevel();
}

void cGame::reloadLevel() {
    mLeftWorld->loadMap(realm::levelMapPath(mLevel, false));
    mRightWorld->loadMap(realm::levelMapPath(mLevel, true));
}
