// Pictures for a person to look at, never shipped: a mock menu and a font specimen.
#include "paint.h"

#include <algorithm>
#include <string>
#include <vector>

namespace screens {

// Paints in three layers, each over the last: the picture listed as "menu/background.png" (if any)
// at the origin, then the cells of both boards, then the button, logo and select-level pictures at
// their own x and y.
Image mockMenu(const std::vector<Picture>& pictures) {
    Image screen(kScreenW, kScreenH);
    for (const Picture& p : pictures) {
        if (p.path == "menu/background.png") art::drawImage(screen, p.image, 0, 0);
    }
    // Plain squares for cells, a checker of two shades per realm, and some holes.
    for (const Rect& board : {kLumoraBoard, kVexmoorBoard}) {
        // The two boards share top, width and height, so only x tells them apart.
        const bool vexmoor = board.x == kVexmoorBoard.x;
        for (int r = 0; r < tile::kRows; ++r)
            for (int c = 0; c < tile::kColumns; ++c) {
                // Holes: cells where (7c + 3r) is a multiple of 11 (e.g. r=0,c=0 or r=2,c=7), and
                // the two leftmost columns below row 9.
                if ((c * 7 + r * 3) % 11 == 0 || (r > 9 && c < 2)) continue;
                const std::uint32_t base = vexmoor ? rgba(0x7A, 0x66, 0x3C) : rgba(0x9C, 0xB6, 0xD8);
                const std::uint32_t c1 = (r + c) % 2 ? base : art::shade(base, -0.12);
                // Each square is inset one pixel on every side, leaving a two-pixel seam of
                // background between neighbours.
                art::fillRect(screen, board.x + geometry::kCell * c + 1, board.y + geometry::kCell * r + 1,
                              geometry::kCell - 2, geometry::kCell - 2, c1);
            }
    }
    // rfind with position 0 is a starts-with test on "menu/btn".
    for (const Picture& p : pictures)
        if (p.path.rfind("menu/btn", 0) == 0 || p.path == "menu/logo.png" || p.path == "menu/selectLevel.png")
            art::drawImage(screen, p.image, p.x, p.y);
    return screen;
}

Image fontSpecimen(const art::cFont& font) {
    std::vector<std::string> lines{"The quick brown fox jumps over the lazy dog.",
                                   "Press SPACE to continue \u00b7 \u2190 \u2191 \u2192"};
    const std::string all = font.characters();
    std::string line;
    for (std::size_t i = 0; i < all.size(); ++i) {
        line += all[i];
        // A character is whole once the next byte is not a UTF-8 continuation byte (10xxxxxx), so
        // no multi-byte glyph is split between lines.
        const bool whole = i + 1 == all.size() || (static_cast<unsigned char>(all[i + 1]) & 0xC0) != 0x80;
        // Lines break at exactly 24 decoded characters; the last line holds whatever remains.
        if (whole && (art::decodeUtf8(line).size() == 24 || i + 1 == all.size())) {
            lines.push_back(line);
            line.clear();
        }
    }
    int w = 0;
    for (const std::string& l : lines) w = std::max(w, font.width(l, 3));
    // Width is the widest line at scale 3 plus 12 px on each side; every line takes (height + 3) *
    // 3 rows, plus 12 above and 9 below.
    Image image(w + 24, int(lines.size()) * (font.height() + 3) * 3 + 21, rgba(0x10, 0x14, 0x24));
    int y = 12;
    for (const std::string& l : lines) {
        font.draw(image, 12, y, l, style(3, kFrost, kFrost));
        y += (font.height() + 3) * 3;
    }
    return image;
}

} // namespace screens
