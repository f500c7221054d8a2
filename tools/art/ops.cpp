// Whole-picture operations: mirror, move, tint, fade, scale, outline.
#include "ops.h"

#include <algorithm>
#include <cmath>

#include "draw.h"

namespace art {

namespace {

// Channels as fractions, the form sampledPixel expects from its colour callback.
struct Rgba {
    double r, g, b, a; // each 0..1
};

// Splits 0xRRGGBBAA into four fractions; 0x80FF00FF gives r ≈ 0.502, g 1, b 0, a 1.
Rgba split(std::uint32_t p) {
    return {((p >> 24) & 255) / 255.0, ((p >> 16) & 255) / 255.0, ((p >> 8) & 255) / 255.0, (p & 255) / 255.0};
}

} // namespace

Image mirrored(const Image& image) {
    Image out(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) out.at(image.width - 1 - x, y) = image.at(x, y);
    }
    return out;
}

// Copies each source pixel to its moved place when that place is inside. Places nothing lands on
// keep 0, which is fully clear.
Image shifted(const Image& image, int dx, int dy) {
    Image out(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (out.contains(x + dx, y + dy)) out.at(x + dx, y + dy) = image.at(x, y);
        }
    }
    return out;
}

Image tinted(const Image& image, std::uint32_t rgb, double amount) {
    Image out = image;
    // rgb is shifted up a byte and given the pixel's own alpha, so mix changes only the colour
    // channels.
    for (std::uint32_t& p : out.pixels) p = mix(p, (rgb << 8) | alpha(p), amount);
    return out;
}

Image faded(const Image& image, double factor) {
    Image out = image;
    // Alpha 200 at factor 0.5 becomes 100; lround rounds a half away from zero.
    for (std::uint32_t& p : out.pixels) p = withAlpha(p, static_cast<unsigned>(std::lround(alpha(p) * factor)));
    return out;
}

Image scaledAbout(const Image& image, double factor, double cx, double cy) {
    Image out(image.width, image.height);
    // A factor of zero or less gives a fully clear picture.
    if (factor <= 0.0) return out;
    // Each target pixel averages the source pixels under its samples.
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.at(x, y) = sampledPixel(x, y, [&](double tx, double ty) {
                // Each sample is mapped back to the source point that scales onto it. With factor
                // 2 about (0, 0), sample 5.5 reads source 2.75, so pixel 2.
                const int sx = static_cast<int>(std::floor(cx + (tx - cx) / factor));
                const int sy = static_cast<int>(std::floor(cy + (ty - cy) / factor));
                return image.contains(sx, sy) ? split(image.at(sx, sy)) : Rgba{0, 0, 0, 0};
            });
        }
    }
    return out;
}

Image outlined(const Image& image, std::uint32_t color) {
    Image out = image;
    // Faint pixels (shadows, glows) are not part of the shape; the rim goes
    // behind whatever they hold.
    auto solid = [&](int x, int y) { return image.contains(x, y) && (image.at(x, y) & 255) >= 128; };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (solid(x, y)) continue;
            // A pixel that is not solid gets the rim only when a solid neighbour touches it across
            // or down; diagonal neighbours do not count.
            if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)) {
                out.at(x, y) = color;
                // The rim colour is laid first and the pixel's own faint content is blended over
                // it, so shadows and glows stay visible on the rim.
                blend(out, x, y, image.at(x, y));
            }
        }
    }
    return out;
}

} // namespace art
