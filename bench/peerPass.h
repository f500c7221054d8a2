// The peer's pass: the least an SDL 1.2 program does for a screen like the game's.
#pragma once

#include <SDL.h>

// One pass of the peer's main loop: it takes its events, blits one whole
// screen-sized picture (a palette one: the cheapest form to blit) onto the
// 16-bit screen and flips. Returns false once asked to quit (window closed,
// escape). Not inlined, so that a profiler can single out the passes.
[[gnu::noinline]] bool peerPass(SDL_Surface* screen, SDL_Surface* picture);
