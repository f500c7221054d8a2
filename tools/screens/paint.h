// What the screen painters share: where the boards lie, the realms' colours,
// text set in the pixel font, keycaps and small ornaments.
#pragma once

#include <cstdint>
#include <string_view>

#include "draw.h"
#include "screenGeometry.h"
#include "screens.h"

namespace screens {

using art::Image;
using art::rgba;
using art::TextStyle;

constexpr int kScreenW = geometry::kScreenWidth;
constexpr int kScreenH = geometry::kScreenHeight;

struct Rect {
    int x, y, w, h;
    bool has(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};
// Where the game draws the two boards; holes in them show the background.
constexpr Rect kLumoraBoard{geometry::kLeftBoardX, geometry::kBoardTop, geometry::kBoardWidth, geometry::kBoardHeight};
constexpr Rect kVexmoorBoard{geometry::kRightBoardX, geometry::kBoardTop, geometry::kBoardWidth, geometry::kBoardHeight};

// The two realms' colours.
constexpr std::uint32_t kFrost = rgba(0xE8, 0xF4, 0xFF);
constexpr std::uint32_t kIce = rgba(0x86, 0xC8, 0xFF);
constexpr std::uint32_t kAmberLight = rgba(0xFF, 0xEC, 0xA0);
constexpr std::uint32_t kAmber = rgba(0xE8, 0x94, 0x2C);
constexpr std::uint32_t kInk = rgba(0x08, 0x0A, 0x14);

double clamp01(double v);

TextStyle style(int scale, std::uint32_t top, std::uint32_t bottom, int outline = 0, int shadow = 0);
void centred(const art::cFont& font, Image& image, int cx, int y, std::string_view text, const TextStyle& s);
// Text whose {braced} parts stand out in the second style.
int richWidth(const art::cFont& font, std::string_view text, int scale);
void rich(const art::cFont& font, Image& image, int x, int y, std::string_view text, const TextStyle& normal,
          const TextStyle& strong);
// Letters set apart by `extra` pixels more than usual.
int spacedWidth(const art::cFont& font, std::string_view text, int scale, int extra);
void spaced(const art::cFont& font, Image& image, int x, int y, std::string_view text, const TextStyle& s,
            int extra);

struct KeyLook {
    std::uint32_t faceTop, faceBottom, side, rim;
    TextStyle label;
};
// A light keycap for the opaque instructions screen.
KeyLook paperKey();
// A dark see-through keycap with a bright label, to lie over a board.
KeyLook glassKey(std::uint32_t tint, std::uint32_t labelTop, std::uint32_t labelBottom, int scale);
int keyWidth(const art::cFont& font, std::string_view label, int scale);
// A keycap of the given size: a rim, a darker side below and the face with its label.
void keycap(const art::cFont& font, Image& image, int x, int y, int w, int h, std::string_view label,
            const KeyLook& look);

void diamond(Image& image, double cx, double cy, double r, std::uint32_t c);

// The pictures, one file each.
Image backdrop(const Sources& src, bool menu);
Image splash(const Sources& src);
Image instructions(const Sources& src);
Image arrowKey(const Sources& src, bool right);
Image logo(const Sources& src);
Image selectLevel(const Sources& src);
Image startButton(const Sources& src);

} // namespace screens
