// The headless player of the soak and damaged-data tests, and its plans from the level tool's solver.
#include "player.h"

#include <algorithm>
#include <stdexcept>

#include "level.h"
#include "orderKeys.h"
#include "solver.h"

// Calls releaseAll first, so that after this only the listed keys read as held in SDL's keyboard
// state, whatever an earlier hold left behind.
void Player::hold(std::initializer_list<SDLKey> keys) {
    releaseAll();
    Uint8* held = SDL_GetKeyState(nullptr);
    for (SDLKey key : keys) held[key] = 1;
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    // One key-down is queued for the first key; an empty list still queues one, for SDLK_a.
    event.key.keysym.sym = keys.size() > 0 ? *keys.begin() : SDLK_a;
    SDL_PushEvent(&event);
}

void Player::releaseAll() {
    int count = 0;
    // SDL fills count with the length of its key-state array, so the whole array is cleared.
    Uint8* held = SDL_GetKeyState(&count);
    std::fill(held, held + count, 0);
}

void Player::press(SDLKey key) {
    hold({key});
    pass();
    releaseAll();
}

void Player::passes(int count) {
    for (int i = 0; i < count; ++i) pass();
}

void Player::waitOutSplash() {
    while (mProbe.mode() == MODE_SPLASH) {
        pass();
        // Each pass waits 20 ms so that SDL's clock advances toward the splash's end.
        SDL_Delay(20);
    }
}

namespace plan {
std::vector<SDLKey> find(const std::string& leftMap, const std::string& rightMap, Aim aim) {
    level::cLevel maps;
    try {
        maps = level::readMaps(leftMap, rightMap);
    } catch (const std::runtime_error&) {
        return {};
    }
    level::cPuzzle puzzle({maps.mLeft, maps.mRight});
    // Winning asks the puzzle's solve and losing its fall; both give back their orders in mOrders.
    const std::vector<level::eOrder> orders = (aim == Aim::win ? puzzle.solve() : puzzle.fall()).mOrders;
    std::vector<SDLKey> keys;
    for (level::eOrder order : orders) keys.push_back(orderKey(order));
    return keys;
}

} // namespace plan
