// The two backgrounds: chasms under the boards set in stone, for play and for the menu.
#include "paint.h"

#include <algorithm>

namespace screens {

namespace {

// The chasm below a board: black depths, a little light spilling over the rim,
// slow mist and a few far-off glints. Holes show this.
std::uint32_t chasm(int x, int y, const Rect& board, bool vexmoor) {
    const unsigned seed = vexmoor ? 71u : 17u;
    const int dx = std::min(x - board.x, board.x + board.w - 1 - x);
    const int dy = std::min(y - board.y, board.y + board.h - 1 - y);
    const double d = std::min(dx, dy);
    const double rim = 1.0 / ((1.0 + d / 7.0) * (1.0 + d / 7.0));
    const std::uint32_t deep = vexmoor ? rgba(0x06, 0x07, 0x03) : rgba(0x03, 0x04, 0x0C);
    const std::uint32_t lit = vexmoor ? rgba(0x3A, 0x38, 0x1A) : rgba(0x22, 0x34, 0x62);
    const std::uint32_t fog = vexmoor ? rgba(0x1E, 0x24, 0x10) : rgba(0x12, 0x18, 0x34);
    const double mist = clamp01((art::cloudNoise(x * 0.4, y * 1.5, 40, 4, seed) - 0.42) * 2.0);
    std::uint32_t c = art::mix(deep, fog, mist * 0.55);
    c = art::mix(c, lit, rim * 0.8);
    if (art::hashNoise(x, y, seed + 5) > 0.998) {
        const double glow = 0.15 + 0.3 * art::hashNoise(x, y, seed + 9);
        c = art::mix(c, vexmoor ? rgba(0xD8, 0xA0, 0x40) : rgba(0xA8, 0xC8, 0xFF), glow * (1.0 - rim));
    }
    return c;
}

// The calm stone around the boards, frosted slate on Lumora's side and
// tarnished bronze on Vexmoor's, meeting in the middle of the gap.
std::uint32_t stone(int x, int y) {
    const std::uint32_t slate = rgba(0x2A, 0x34, 0x52);
    const std::uint32_t bronze = rgba(0x3A, 0x32, 0x1E);
    std::uint32_t c = art::mix(slate, bronze, (x - 296) / 48.0);
    const double cloud = art::cloudNoise(x, y, 40, 4, 3);
    c = art::shade(c, (cloud - 0.5) * 0.28);
    c = art::shade(c, (art::hashNoise(x, y, 4) - 0.5) * 0.06);
    // A little lighter towards the top, as if lit from above.
    return art::shade(c, 0.10 * (1.0 - y / double(kScreenH)) - 0.05);
}

// The border where a board is set into the stone: a dark groove with a lit
// lip, so the boards read as windows onto the chasm.
std::uint32_t setting(std::uint32_t c, int x, int y, const Rect& board) {
    const int ox = x < board.x ? board.x - x : (x >= board.x + board.w ? x - (board.x + board.w - 1) : 0);
    const int oy = y < board.y ? board.y - y : (y >= board.y + board.h ? y - (board.y + board.h - 1) : 0);
    const int d = std::max(ox, oy);
    if (d == 0 || d > 5) return c;
    if (d <= 2) return art::mix(c, rgba(0x04, 0x05, 0x0A), 0.75);
    const bool litSide = (x < board.x && ox >= oy) || (y < board.y && oy >= ox);
    if (d == 3) return art::shade(c, litSide ? 0.30 : 0.12);
    return art::shade(c, litSide ? 0.12 : 0.04);
}

// A realm's name in the bottom margin under its board, between two thin rules.
void realmName(const Sources& src, Image& image, const Rect& board, std::string_view name, std::uint32_t top,
               std::uint32_t bottom, std::uint32_t rule) {
    const int cx = board.x + board.w / 2;
    const int y = board.y + board.h + 9;
    const int half = src.font.width(name, 2) / 2;
    centred(src.font, image, cx, y, name, style(2, top, bottom, 2, 1));
    for (int side : {-1, 1}) {
        const int from = cx + side * (half + 12);
        const int to = side < 0 ? board.x + 8 : board.x + board.w - 8;
        for (int x = std::min(from, to); x <= std::max(from, to); ++x) art::blend(image, x, y + 7, rule);
        diamond(image, from + side * 2, y + 7.5, 3.5, rule);
        diamond(image, to, y + 7.5, 2.5, rule);
    }
}

} // namespace

Image backdrop(const Sources& src, bool menu) {
    Image image(kScreenW, kScreenH);
    for (int y = 0; y < kScreenH; ++y) {
        for (int x = 0; x < kScreenW; ++x) {
            std::uint32_t c;
            if (kLumoraBoard.has(x, y))
                c = chasm(x, y, kLumoraBoard, false);
            else if (kVexmoorBoard.has(x, y))
                c = chasm(x, y, kVexmoorBoard, true);
            else
                c = setting(setting(stone(x, y), x, y, kLumoraBoard), x, y, kVexmoorBoard);
            image.at(x, y) = c;
        }
    }
    realmName(src, image, kLumoraBoard, "Lumora", kFrost, kIce, rgba(0x9C, 0xB8, 0xE8, 110));
    realmName(src, image, kVexmoorBoard, "Vexmoor", kAmberLight, kAmber, rgba(0xD8, 0xA8, 0x58, 110));
    if (menu) {
        // No hero walks the gap on the menu, so it may carry a chain of
        // diamonds from realm to realm.
        for (int y = 44; y <= 436; y += 16) {
            const std::uint32_t c = art::mix(rgba(0xA8, 0xC4, 0xF0, 120), rgba(0xE8, 0xB8, 0x60, 120), (y - 44) / 392.0);
            diamond(image, 320, y, (y - 44) % 64 == 0 ? 4.5 : 2.5, c);
        }
        for (int x = 304; x <= 336; ++x) {
            art::blend(image, x, 15, rgba(0xC8, 0xD0, 0xE0, 90));
            art::blend(image, x, 464, rgba(0xC8, 0xD0, 0xE0, 90));
        }
        diamond(image, 320, 15.5, 4.5, rgba(0xE8, 0xEC, 0xF4, 150));
        diamond(image, 320, 464.5, 4.5, rgba(0xE8, 0xEC, 0xF4, 150));
    }
    return image;
}

} // namespace screens
