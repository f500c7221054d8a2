// Painting on an image.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "image.h"

// Painting on an art::Image: alpha blending, gradients, smooth-edged shapes
// and a repeatable noise. Integer hashing and plain IEEE arithmetic only (no
// sin or pow, whose last bits differ between libraries), so that a picture
// comes out the same on every machine.
namespace art {

constexpr unsigned red(std::uint32_t c) { return c >> 24; }
constexpr unsigned green(std::uint32_t c) { return (c >> 16) & 0xFF; }
constexpr unsigned blue(std::uint32_t c) { return (c >> 8) & 0xFF; }
constexpr unsigned alpha(std::uint32_t c) { return c & 0xFF; }

// The same colour with another alpha (0..255).
constexpr std::uint32_t withAlpha(std::uint32_t c, unsigned a) { return (c & 0xFFFFFF00u) | (a & 0xFF); }

// Every channel, alpha too, from a (t = 0) to b (t = 1); t is clamped.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);

// A colour made lighter (amount > 0, towards white) or darker (< 0, towards black).
std::uint32_t shade(std::uint32_t c, double amount);

// Lays colour c over the pixel (source over), its alpha scaled by coverage
// (0..1). Works on transparent pictures too. Pixels outside are ignored.
void blend(Image& image, int x, int y, std::uint32_t c, double coverage = 1.0);

void fillRect(Image& image, int x, int y, int w, int h, std::uint32_t c);
// A rectangle shaded from top to bottom, blended over what is there.
void fillGradient(Image& image, int x, int y, int w, int h, std::uint32_t top, std::uint32_t bottom);

// Lays src over dst with its top-left corner at (x, y).
void drawImage(Image& dst, const Image& src, int x, int y);
// Every pixel becomes a factor × factor block.
Image scaled(const Image& src, int factor);

// The supersampling every smooth edge and smooth scaling uses: a pixel is
// sampled 4 x 4 times, at the centres of its sixteenths, row by row.
constexpr int kSamples = 4;
template <class Visit>
void forEachSample(int x, int y, Visit visit) {
    for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) visit(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
    }
}

// A pixel's colour from its samples: `colourAt(px, py)` gives each one's
// channels (.r .g .b .a, each 0..1); colours are weighted by alpha, so that
// see-through samples add none, and the alpha is the samples' mean. A pixel
// without any alpha is fully clear (0).
template <class ColourAt>
std::uint32_t sampledPixel(int x, int y, ColourAt colourAt) {
    double r = 0, g = 0, b = 0, a = 0;
    forEachSample(x, y, [&](double px, double py) {
        const auto c = colourAt(px, py);
        r += c.r * c.a;
        g += c.g * c.a;
        b += c.b * c.a;
        a += c.a;
    });
    if (a <= 0) return 0;
    auto channel = [](double v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return rgba(channel(r / a), channel(g / a), channel(b / a), channel(a / (kSamples * kSamples)));
}

// A shape given as "is this point inside?", painted with smooth edges: every
// pixel of the box [x0, x1) × [y0, y1) is sampled 4 × 4 times and blends its
// colour (colourAt(x, y)) by the share of samples inside.
using Inside = std::function<bool(double x, double y)>;
using ColourAt = std::function<std::uint32_t(int x, int y)>;
void fillShape(Image& image, int x0, int y0, int x1, int y1, const Inside& inside, const ColourAt& colourAt);
void fillShape(Image& image, int x0, int y0, int x1, int y1, const Inside& inside, std::uint32_t c);

// Points inside common shapes, for fillShape.
Inside roundedRect(double x, double y, double w, double h, double radius);
Inside disc(double cx, double cy, double radius);
Inside ring(double cx, double cy, double inner, double outer);
Inside polygon(std::vector<double> xy); // x0, y0, x1, y1, ... (even-odd rule)
// Inside a but not inside b; inside both.
Inside without(Inside a, Inside b);
Inside both(Inside a, Inside b);

// A translucent panel with rounded corners and a border of the given width.
void panel(Image& image, int x, int y, int w, int h, double radius, std::uint32_t fill, std::uint32_t border,
           double borderWidth);

// A repeatable pseudo-random number for a grid point: 0 <= value < 1.
double hashNoise(int x, int y, unsigned seed);
// Smooth noise, 0..1, that changes over about `cell` pixels.
double valueNoise(double x, double y, double cell, unsigned seed);
// Several octaves of valueNoise, the finest `octaves - 1` halvings of cell below it.
double cloudNoise(double x, double y, double cell, int octaves, unsigned seed);

} // namespace art
