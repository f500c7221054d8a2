// The headless player of the soak and damaged-data tests, and its plans from the level tool's solver.
#include "player.h"

#include <algorithm>
#include <fstream>

#include "solver.h"

void Player::hold(std::initializer_list<SDLKey> keys) {
    releaseAll();
    Uint8* held = SDL_GetKeyState(nullptr);
    for (SDLKey key : keys) held[key] = 1;
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = keys.size() > 0 ? *keys.begin() : SDLK_a;
    SDL_PushEvent(&event);
}

void Player::releaseAll() {
    int count = 0;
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
        SDL_Delay(20);
    }
}

namespace plan {
namespace {

bool readBoard(const std::string& path, level::Board& board) {
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(board.data()), static_cast<std::streamsize>(board.size()));
    if (in.gcount() != static_cast<std::streamsize>(board.size())) return false;
    return std::any_of(board.begin(), board.end(), [](unsigned char b) { return tile::isHeroStart(b); });
}

} // namespace

std::vector<SDLKey> find(const std::string& leftMap, const std::string& rightMap, Aim aim) {
    level::Board left{};
    level::Board right{};
    if (!readBoard(leftMap, left) || !readBoard(rightMap, right)) return {};
    level::cPuzzle puzzle({left, right});
    const std::vector<level::eOrder> orders = (aim == Aim::win ? puzzle.solve() : puzzle.fall()).mOrders;
    std::vector<SDLKey> keys;
    for (level::eOrder order : orders) {
        keys.push_back(order == level::eOrder::Up ? SDLK_UP : order == level::eOrder::Right ? SDLK_RIGHT : SDLK_LEFT);
    }
    return keys;
}

} // namespace plan
