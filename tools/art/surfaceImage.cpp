// An SDL surface read back as an image, whatever its pixel format.
#include "surfaceImage.h"

#include <SDL.h>

#include <cstring>

namespace art {

Image imageOf(SDL_Surface* s) {
    Image image(s->w, s->h);
    SDL_LockSurface(s);
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            Uint32 raw = 0;
            std::memcpy(&raw, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bpp, bpp);
            Uint8 r, g, b, a;
            SDL_GetRGBA(raw, s->format, &r, &g, &b, &a);
            image.at(x, y) = rgba(r, g, b, a);
        }
    }
    SDL_UnlockSurface(s);
    return image;
}

} // namespace art
