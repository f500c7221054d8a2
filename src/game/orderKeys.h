// The arrow key of each order in play: the play frame binds them, and whatever
// plays the game by pressing keys (tools, tests) presses these.
#pragma once

#include <SDL.h>

#include "puzzle.h"

constexpr SDLKey orderKey(puzzle::eOrder order) {
    switch (order) {
    case puzzle::eOrder::Up: return SDLK_UP;
    case puzzle::eOrder::Left: return SDLK_LEFT;
    case puzzle::eOrder::Right: return SDLK_RIGHT;
    case puzzle::eOrder::Down: return SDLK_DOWN;
    }
    return SDLK_UNKNOWN;
}
