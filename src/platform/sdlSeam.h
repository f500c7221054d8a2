// The three SDL calls the game makes through its platform: taking an event,
// drawing a picture on the screen, and showing the screen. On the desktop they
// are SDL's own calls, unchanged; the browser build (src/platform/web) gives its
// own versions, because there SDL is an emulation that differs from the desktop's
// in exactly these places:
//   pollEvent  hands out events with the desktop's keyboard state (a key pressed and
//              released before the game takes its key-down reads as not held), and
//              tells the page when a pass has taken its input (events.cpp);
//   upperBlit  draws in the game's own memory as the desktop does, and refuses a
//              missing picture as the desktop's SDL does (screen.cpp);
//   flip       shows that memory on the page's canvas, only when it changed (screen.cpp).
#pragma once

#include <SDL.h>

#ifdef __EMSCRIPTEN__
// The emulation implements it but its headers do not declare it.
extern "C" Uint8* SDL_GetKeyState(int* numkeys);
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
int pollEvent(SDL_Event* event);
int upperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect);
int flip(SDL_Surface* screen);
#else
inline int pollEvent(SDL_Event* event) { return SDL_PollEvent(event); }
inline int upperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    return SDL_UpperBlit(src, srcRect, dst, dstRect);
}
inline int flip(SDL_Surface* screen) { return SDL_Flip(screen); }
#endif

} // namespace platform
