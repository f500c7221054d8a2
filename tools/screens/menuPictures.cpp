// The menu's five pictures: the arrow keys, the title, the level bar and the start bar.
#include "paint.h"

#include <algorithm>

namespace screens {

// A 64-pixel square with the key inset by 4 on every side; the right arrow is tinted amber and the
// left one ice.
Image arrowKey(const Sources& src, bool right) {
    Image image(64, 64);
    const std::uint32_t tint = right ? kAmber : kIce;
    const KeyLook look = right ? glassKey(tint, kAmberLight, kAmber, 4) : glassKey(tint, kFrost, kIce, 4);
    keycap(src.font, image, 4, 4, 56, 56, right ? "\u2192" : "\u2190", look);
    return image;
}

namespace {

// A see-through band that fades out at both ends, to lift text off the boards.
void band(Image& image, int x, int y, int w, int h, std::uint32_t c, int fade) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Opacity rises over fade pixels from the left and right ends and over 4 pixels from
            // the top and bottom. With fade 40, column 20 gets 20.5 / 40 of the colour.
            const double edge = std::min({i + 0.5, w - i - 0.5}) / fade;
            const double vertical = std::min({j + 0.5, h - j - 0.5}) / 4.0;
            art::blend(image, x + i, y + j, c, clamp01(edge) * clamp01(vertical));
        }
}

} // namespace

Image logo(const Sources& src) {
    const art::cFont& font = src.font;
    Image image(448, 64);
    band(image, 0, 6, 448, 52, rgba(0x06, 0x08, 0x12, 170), 40);
    const TextStyle lumora = style(4, kFrost, kIce, 2, 2);
    const TextStyle vexmoor = style(4, kAmberLight, kAmber, 2, 2);
    const TextStyle joiner = style(2, rgba(0xE8, 0xE8, 0xF4), rgba(0xB0, 0xB4, 0xC8), 2, 1);
    const int gap = 14;
    // The three words are measured first so the whole line can be centred in the 448-pixel band.
    const int w = font.width("Lumora", 4) + gap + font.width("And", 2) + gap + font.width("Vexmoor", 4);
    int x = (448 - w) / 2;
    // The band's middle is at 32 and the capitals are 7 * 4 = 28 pixels tall, so y = 32 - 14 - 2 =
    // 16.
    const int y = 32 - 7 * 4 / 2 - 2; // capitals centred in the band
    font.draw(image, x, y, "Lumora", lumora);
    x += font.width("Lumora", 4) + gap;
    // "And" is 14 pixels tall at scale 2, and moving it down by 28 - 14 lines its bottom up with
    // the capitals' bottom.
    font.draw(image, x, y + 7 * 4 - 7 * 2, "And", joiner);
    x += font.width("And", 2) + gap;
    font.draw(image, x, y, "Vexmoor", vexmoor);
    return image;
}

namespace {

// The translucent bars of the menu that lie over the boards, and their white text.
void menuBar(Image& image, int x, int width) {
    art::panel(image, x, 4, width, 40, 12, rgba(0x06, 0x08, 0x12, 150), rgba(0xC8, 0xD0, 0xE8, 150), 1.5);
}

TextStyle barText(int scale, int outline) {
    return style(scale, rgba(0xFF, 0xFF, 0xFF), rgba(0xC8, 0xD0, 0xE4), outline, 0);
}

} // namespace

Image selectLevel(const Sources& src) {
    const art::cFont& font = src.font;
    Image image(384, 48);
    menuBar(image, 20, 344);
    const TextStyle text = barText(3, 2);
    const TextStyle left = style(3, kFrost, kIce, 2, 0);
    const TextStyle right = style(3, kAmberLight, kAmber, 2, 0);
    // Scale 3 glyphs are 21 pixels tall; 24 - 10 = 14 centres them in the 48-pixel image.
    const int y = 24 - 7 * 3 / 2;
    centred(font, image, 192, y, "Select a level", text);
    font.draw(image, 34, y, "\u2190", left);
    // The right arrow ends 34 pixels from the right edge, mirroring the left arrow's 34-pixel
    // start.
    font.draw(image, 384 - 34 - font.width("\u2192", 3), y, "\u2192", right);
    return image;
}

Image startButton(const Sources& src) {
    const art::cFont& font = src.font;
    Image image(322, 48);
    menuBar(image, 1, 320);
    const TextStyle text = barText(2, 1);
    const KeyLook key = glassKey(rgba(0xE8, 0xC0, 0x70), kAmberLight, rgba(0xF0, 0xB0, 0x48), 2);
    const int spaceW = keyWidth(font, "SPACE", 2), escW = keyWidth(font, "ESC", 2);
    // The 24 pixels between the two halves are the 10-pixel gap before the dot plus the 14 pixels
    // given to the dot.
    const int total = spaceW + 6 + font.width("to start", 2) + 24 + escW + 6 + font.width("to quit", 2);
    // 161 is the middle of the 322-wide image, so the row of keys and words is centred.
    int x = 161 - total / 2;
    keycap(font, image, x, 10, spaceW, 28, "SPACE", key);
    x += spaceW + 6;
    font.draw(image, x, 17, "to start", text);
    x += font.width("to start", 2) + 10;
    font.draw(image, x, 17, "\u00b7", text);
    x += 14;
    keycap(font, image, x, 10, escW, 28, "ESC", key);
    x += escW + 6;
    font.draw(image, x, 17, "to quit", text);
    return image;
}

} // namespace screens
