// Blits as the desktop's SDL 1.2 does them when a surface is missing.
#include "webSdl.h"
// Here, and only here, the emulation's own blit is meant.
#undef SDL_UpperBlit

extern "C" int lvWebUpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
    if (src == nullptr || dst == nullptr) return -1;
    return SDL_UpperBlit(src, srcrect, dst, dstrect);
}
