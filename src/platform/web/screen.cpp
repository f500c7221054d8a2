// The game's screen in the browser: drawn in the game's own memory, as on the
// desktop, and put on the page's canvas only when a pass has changed it.
//
// The emulation keeps every picture as a canvas and draws each blit on the
// page's canvas at once, so the browser composited the page 25 times a second
// even on the idle menu. Here the pictures' pixels (which the emulation's
// IMG_Load leaves in memory, 32 bits each, bytes R, G, B, A) are blended into a
// frame of our own, and a flip hands the frame to the page only when it differs
// from the one shown.
#include "sdlSeam.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<std::uint32_t> gFrame;
std::vector<std::uint32_t> gShown;
int gWidth = 0;
int gHeight = 0;

constexpr std::uint32_t kOpaque = 0xff000000u;

// Source over destination with the picture's alpha; the screen stays opaque.
std::uint32_t over(std::uint32_t source, std::uint32_t below) {
    const std::uint32_t a = source >> 24;
    if (a == 255) return source;
    if (a == 0) return below;
    std::uint32_t out = kOpaque;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xff;
        const std::uint32_t d = (below >> shift) & 0xff;
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

bool isScreen(SDL_Surface* surface) {
    if (surface != SDL_GetVideoSurface()) return false;
    if (gWidth != surface->w || gHeight != surface->h) {
        gWidth = surface->w;
        gHeight = surface->h;
        gFrame.assign(static_cast<std::size_t>(gWidth) * gHeight, kOpaque);
        gShown.clear();
    }
    return true;
}

} // namespace

// Like the desktop's SDL, a missing picture draws nothing and says so (the
// emulation's own blit throws, which stops the game: a hero that has left its
// board is drawn as a picture that does not exist).
int platform::upperBlit(SDL_Surface* src, SDL_Rect* srcRect, SDL_Surface* dst, SDL_Rect* dstRect) {
    if (src == nullptr || dst == nullptr) return -1;
    if (!isScreen(dst) || src->pixels == nullptr || src->format->BytesPerPixel != 4) {
        return SDL_UpperBlit(src, srcRect, dst, dstRect);
    }
    int sx = srcRect ? srcRect->x : 0;
    int sy = srcRect ? srcRect->y : 0;
    int w = srcRect ? srcRect->w : src->w;
    int h = srcRect ? srcRect->h : src->h;
    int dx = dstRect ? dstRect->x : 0;
    int dy = dstRect ? dstRect->y : 0;
    // Clipped to the picture, then to the screen, as SDL clips.
    if (sx < 0) { w += sx; dx -= sx; sx = 0; }
    if (sy < 0) { h += sy; dy -= sy; sy = 0; }
    w = std::min(w, src->w - sx);
    h = std::min(h, src->h - sy);
    if (dx < 0) { w += dx; sx -= dx; dx = 0; }
    if (dy < 0) { h += dy; sy -= dy; dy = 0; }
    w = std::min(w, gWidth - dx);
    h = std::min(h, gHeight - dy);
    if (w <= 0 || h <= 0) w = h = 0;
    for (int row = 0; row < h; ++row) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(src->pixels) + static_cast<std::size_t>(sy + row) * src->pitch) + sx;
        std::uint32_t* to = gFrame.data() + static_cast<std::size_t>(dy + row) * gWidth + dx;
        for (int col = 0; col < w; ++col) to[col] = over(from[col], to[col]);
    }
    if (dstRect != nullptr) {
        dstRect->x = static_cast<Sint16>(dx);
        dstRect->y = static_cast<Sint16>(dy);
        dstRect->w = static_cast<Uint16>(w);
        dstRect->h = static_cast<Uint16>(h);
    }
    return 0;
}

int platform::flip(SDL_Surface* screen) {
    if (screen == nullptr || !isScreen(screen)) return SDL_Flip(screen);
    if (gShown == gFrame) return 0;
    gShown = gFrame;
    EM_ASM({ if (Module.showFrame) Module.showFrame(HEAPU8.subarray($0, $0 + $1 * $2 * 4), $1, $2); },
           gFrame.data(), gWidth, gHeight);
    return 0;
}
