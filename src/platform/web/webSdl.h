// Included first in every source of the browser build: what the browser's
// SDL 1.2 emulation lacks, and the one call it does differently.
#pragma once

#include <SDL.h>

#ifdef __cplusplus
extern "C" {
#endif

// The emulation implements it but its headers do not declare it.
Uint8* SDL_GetKeyState(int* numkeys);

// SDL_PollEvent with the desktop's keyboard state: see events.cpp.
int lvWebPollEvent(SDL_Event* event);

// SDL_UpperBlit that, like the desktop's, refuses a missing surface: the
// emulation's own throws, which stops the game (a hero that has left its
// board is drawn as a picture that does not exist).
int lvWebUpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect);

#ifdef __cplusplus
}
#endif

#define SDL_PollEvent lvWebPollEvent
#define SDL_UpperBlit lvWebUpperBlit
