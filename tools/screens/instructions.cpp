// The instructions screen: the rules, the cells and the keys.
#include "paint.h"

#include <algorithm>
#include <string>
#include <vector>

namespace screens {

namespace {

// The translucent dark panel with a light rim that sits behind each of the two columns.
void card(Image& image, int x, int y, int w, int h) {
    art::panel(image, x, y, w, h, 8, rgba(0x0C, 0x10, 0x20, 170), rgba(0x6C, 0x7C, 0xA8, 160), 1.5);
}

} // namespace

Image instructions(const Sources& src) {
    const art::cFont& font = src.font;
    Image image(kScreenW, kScreenH);
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
            // Lumora's cold on the left fading into Vexmoor's murk on the right.
            std::uint32_t c = art::mix(rgba(0x16, 0x1E, 0x3A), rgba(0x26, 0x20, 0x14), clamp01((x - 120) / 400.0));
            // The colour darkens down the screen, by up to 0.45 at the bottom edge.
            c = art::shade(c, -0.45 * y / double(kScreenH));
            // Soft cloud noise changes the shade by at most 0.08 either way, so the flat gradient
            // gets some texture.
            c = art::shade(c, (art::cloudNoise(x, y, 80, 3, 31) - 0.5) * 0.16);
            image.at(x, y) = c;
        }

    const TextStyle title = style(4, kFrost, kIce, 2, 3);
    centred(font, image, 320, 14, "How to play", title);

    const TextStyle body = style(2, rgba(0xE8, 0xEC, 0xF6), rgba(0xB4, 0xBE, 0xD6), 0, 1);
    const TextStyle strong = style(2, kAmberLight, rgba(0xF0, 0xB0, 0x48), 0, 1);
    // Text in braces is drawn in the strong style by rich; richWidth measures the whole line so
    // that it can be centred on x = 320.
    const char* intro[] = {"Two realms, two heroes, one will:", "{both heroes obey every order at once},",
                           "the left hero first. Bring {both heroes}", "onto a goal of their own board to win."};
    int y = 66;
    for (const char* line : intro) {
        rich(font, image, 320 - richWidth(font, line, 2) / 2, y, line, body, strong);
        y += 22;
    }

    // The cells, left column.
    const int top = 166;
    card(image, 24, top, 288, 242);
    const TextStyle head = style(2, kFrost, kIce, 0, 1);
    font.draw(image, 40, top + 10, "The boards", head);
    struct Row {
        const char* icon;
        const char* text;
    };
    // Each icon name gets the "icon-" prefix to find its picture in the icon book.
    const Row cells[] = {{"goal", "{Goal}: stand on it"},
                         {"hole", "{Hole}, edge: deadly"},
                         {"blocker", "{Blocker}: stops you"},
                         {"ice", "{Ice}: slides you on"},
                         {"oil", "{Oil}: slides you on"}};
    // The icons are shown at twice their size and the rows are 40 pixels apart, so the five rows
    // run from top + 34 to top + 194, inside the 242-high card.
    y = top + 34;
    for (const Row& row : cells) {
        const Image icon = src.icons.render(std::string("icon-") + row.icon);
        art::drawImage(image, art::scaled(icon, 2), 40, y);
        rich(font, image, 84, y + 9, row.text, body, strong);
        y += 40;
    }

    // The keys, right column.
    card(image, 328, top, 288, 242);
    const KeyLook key = paperKey();
    struct Keys {
        std::vector<const char*> caps;
        const char* text;
    };
    // Draws a heading, then one row per entry: its caps from left to right with 4 pixels between
    // them, then the text. It returns the y below the last row, so the next group can follow.
    auto keyRows = [&](int yy, const char* heading, const std::vector<Keys>& rows) {
        font.draw(image, 344, yy, heading, head);
        yy += 24;
        for (const Keys& k : rows) {
            int x = 344;
            for (const char* cap : k.caps) {
                // A cap is never narrower than 28 pixels, so the single arrow caps stay wide
                // enough to read.
                const int w = std::max(keyWidth(font, cap, 2), 28);
                keycap(font, image, x, yy, w, 26, cap, key);
                x += w + 4;
            }
            font.draw(image, x + 6, yy + 5, k.text, body);
            yy += 30;
        }
        return yy;
    };
    y = keyRows(top + 10, "In play", {{{"\u2190", "\u2192"}, "turn both heroes"},
                                      {{"\u2191"}, "both step forward"},
                                      {{"ESC"}, "back to the menu"}});
    // The menu keys go 4 pixels below the last play row, inside the same card.
    keyRows(y + 4, "In the menu", {{{"\u2190", "\u2192"}, "choose the level"}, {{"SPACE"}, "start it"}, {{"ESC"}, "quit"}});

    const TextStyle prompt = style(3, kAmberLight, kAmber, 2, 2);
    centred(font, image, 320, 432, "Press SPACE to continue", prompt);
    return image;
}

} // namespace screens
