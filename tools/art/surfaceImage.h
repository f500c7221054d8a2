// An SDL surface read back as an image: how tests and lv-screenshot see what
// SDL decoded or what the game drew.
#pragma once

#include "image.h"

struct SDL_Surface;

namespace art {

// Every pixel of `surface` as 0xRRGGBBAA, through the surface's own format
// (opaque where it has no alpha). The surface is locked while it is read.
Image imageOf(SDL_Surface* surface);

} // namespace art
