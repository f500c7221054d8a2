// The main loop, its start screens and the menu and game frames.
#include <SDL.h>

#include "cGame.h"
#include "cWorld.h"
#include "orderKeys.h"
#include "process.h"
#include "puzzle.h"
#include "sdlSeam.h"

namespace {
constexpr Uint32 kPassDelayMilliseconds = 40;
} // namespace

struct cGame::KeyBinding {
    SDLKey key;
    void (cGame::*action)();
};

// The quit flag is read only here, so the pass that sets it still draws and
// waits. A stop signal (SIGTERM, SIGINT, SIGHUP) ends the loop here too, from
// every screen.
void cGame::run() {
    while (!mQuit && platform::stopSignal() == 0) {
        runPass();
        SDL_Delay(kPassDelayMilliseconds);
    }
}

// The mode is read once a pass; a change takes effect in the next one.
void cGame::runPass() {
    switch (mMode) {
    case MODE_MENU: menuFrame(); break;
    case MODE_GAME: gameFrame(); break;
    case MODE_SPLASH: splashPass(); break;
    case MODE_INSTRUCTIONS: instructionsPass(); break;
    default: break;
    }
}

// On every key-down, each bound key that the keyboard shows held performs its
// action, in table order, whatever key the event itself names. A key pressed
// and released before its event is taken therefore does nothing, and any key
// repeats the action of a held arrow.
void cGame::handleEvents(const KeyBinding* bindings, int count) {
    SDL_Event event;
    while (platform::pollEvent(&event) != 0) {
        const Uint8* held = SDL_GetKeyState(nullptr);
        if (event.type == SDL_KEYDOWN) {
            for (int i = 0; i < count; ++i) {
                if (held[bindings[i].key] != 0) (this->*bindings[i].action)();
            }
        } else if (event.type == SDL_QUIT) {
            mQuit = true;
        }
    }
}

// The splash reads no input; whatever arrives waits for the instructions screen.
void cGame::splashPass() {
    drawSprite(tex("data/menu/tovrin.png"), 0, 0);
    platform::flip(mScreen);
    if (SDL_GetTicks() > kSplashMilliseconds) mMode = MODE_INSTRUCTIONS;
}

void cGame::instructionsPass() {
    static const KeyBinding kKeys[] = {{SDLK_SPACE, &cGame::backToMenu}};
    handleEvents(kKeys, 1);
    drawSprite(tex("data/menu/instruct.png"), 0, 0);
    platform::flip(mScreen);
}

void cGame::menuFrame() {
    static const KeyBinding kKeys[] = {
        {SDLK_ESCAPE, &cGame::quit},
        {SDLK_RIGHT, &cGame::nextLevel},
        {SDLK_LEFT, &cGame::previousLevel},
        {SDLK_SPACE, &cGame::startLevel},
    };
    handleEvents(kKeys, 4);
    drawMenu();
}

void cGame::gameFrame() {
    static const KeyBinding kKeys[] = {
        {SDLK_ESCAPE, &cGame::backToMenu},
        {orderKey(puzzle::eOrder::Right), &cGame::turnHeroesCW},
        {orderKey(puzzle::eOrder::Left), &cGame::turnHeroesCCW},
        {orderKey(puzzle::eOrder::Up), &cGame::moveHeroesForward},
        {orderKey(puzzle::eOrder::Down), &cGame::moveHeroesBack},
    };
    // The arrows' actions give their orders to both boards as the keys are taken.
    const puzzle::cStanding standing = puzzle::pass(*mLeftWorld, *mRightWorld, [&] { handleEvents(kKeys, 5); });
    switch (standing.shown()) {
    case puzzle::eOutcome::Lost: mMode = MODE_MENU; break; // the boards stay as play left them
    case puzzle::eOutcome::Won:
        if (mLevel == kLevels) mMode = MODE_MENU;
        nextLevel();
        break;
    case puzzle::eOutcome::Playing: break;
    }
    if (mMode == MODE_GAME) drawGame();
}

void cGame::quit() { mQuit = true; }

void cGame::startLevel() {
    reloadLevel();
    mMode = MODE_GAME;
}

void cGame::backToMenu() { mMode = MODE_MENU; }

// Every order goes to both boards, the left one first.
void cGame::turnHeroesCW() { puzzle::give(*mLeftWorld, *mRightWorld, puzzle::eOrder::Right); }

void cGame::turnHeroesCCW() { puzzle::give(*mLeftWorld, *mRightWorld, puzzle::eOrder::Left); }

void cGame::moveHeroesForward() { puzzle::give(*mLeftWorld, *mRightWorld, puzzle::eOrder::Up); }

void cGame::moveHeroesBack() { puzzle::give(*mLeftWorld, *mRightWorld, puzzle::eOrder::Down); }
