// Pictures fitted to the game's screen, which has 16 bits a pixel (5 bits of
// red, 6 of green, 5 of blue): SDL shows a colour there by cutting each
// channel to its top bits, so many colours of a painting look alike on it.
#pragma once

#include "image.h"

namespace art {

// The colour a 16-bit screen shows for c, widened back to 8 bits a channel
// (the cut bits filled from the top ones); alpha is dropped.
std::uint32_t onScreen16(std::uint32_t c);

// An opaque picture redrawn in at most `colours` colours, chosen for the
// 16-bit screen, so that writePng stores it as a palette. Pixels the screen
// shows alike get one colour (their mean, which it shows alike too). While
// there are more such groups than `colours`, the group whose pixels would
// move least (their number times the squared distance on the screen) joins
// its nearest neighbour. Throws std::invalid_argument on a see-through picture.
Image paletteFor16BitScreen(const Image& image, int colours = 256);

// How far apart two pictures of one size look on the 16-bit screen.
struct ScreenDifference {
    int changed = 0;    // pixels shown differently
    int largest = 0;    // the largest change of one channel, 0..255
    double psnr = 0;    // peak signal to noise over the three channels, dB; infinite when none differ
    int coloursA = 0;   // colours the screen shows in each
    int coloursB = 0;
};
ScreenDifference differenceOn16BitScreen(const Image& a, const Image& b);

// The picture without the fully clear columns at its right and rows at its
// bottom. Drawn at the same place it changes exactly the same screen pixels;
// clear columns at its left or rows at its top would move its content if cut.
Image trimmedRightAndBottom(const Image& image);

} // namespace art
