// The shared painting pieces: text styles and layouts, keycaps, diamonds.
#include "paint.h"

#include <algorithm>
#include <string>

namespace screens {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

TextStyle style(int scale, std::uint32_t top, std::uint32_t bottom, int outline, int shadow) {
    TextStyle s;
    s.scale = scale;
    s.top = top;
    s.bottom = bottom;
    s.outline = kInk;
    s.outlineWidth = outline;
    s.shadow = rgba(0, 0, 0, 150);
    s.shadowX = shadow;
    s.shadowY = shadow;
    return s;
}

void centred(const art::cFont& font, Image& image, int cx, int y, std::string_view text, const TextStyle& s) {
    font.draw(image, cx - font.width(text, s.scale) / 2, y, text, s);
}

// Text whose {braced} parts stand out in the second style.
int richWidth(const art::cFont& font, std::string_view text, int scale) {
    std::string plain;
    for (char c : text)
        if (c != '{' && c != '}') plain += c;
    return font.width(plain, scale);
}

void rich(const art::cFont& font, Image& image, int x, int y, std::string_view text, const TextStyle& normal,
          const TextStyle& strong) {
    const int gap = normal.scale; // the paper column between two glyphs
    bool bold = false;
    std::string run;
    auto flush = [&]() {
        if (run.empty()) return;
        font.draw(image, x, y, run, bold ? strong : normal);
        x += font.width(run, normal.scale) + gap;
        run.clear();
    };
    for (char c : text) {
        if (c == '{' || c == '}') {
            flush();
            bold = c == '{';
        } else {
            run += c;
        }
    }
    flush();
}

// Letters set apart by `extra` pixels more than usual.
int spacedWidth(const art::cFont& font, std::string_view text, int scale, int extra) {
    const std::u32string chars = art::decodeUtf8(text);
    return font.width(text, scale) + extra * (static_cast<int>(chars.size()) - 1);
}

void spaced(const art::cFont& font, Image& image, int x, int y, std::string_view text, const TextStyle& s,
            int extra) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        const std::string_view one = text.substr(i, len);
        font.draw(image, x, y, one, s);
        x += font.width(one, s.scale) + s.scale + extra;
        i += len;
    }
}

// A light keycap for the opaque instructions screen.
KeyLook paperKey() {
    TextStyle label = style(2, rgba(0x1A, 0x20, 0x34), rgba(0x2C, 0x34, 0x50));
    return {rgba(0xF4, 0xF7, 0xFC), rgba(0xC9, 0xD3, 0xE6), rgba(0x7C, 0x89, 0xA8), rgba(0x10, 0x14, 0x22), label};
}

// A dark see-through keycap with a bright label, to lie over a board.
KeyLook glassKey(std::uint32_t tint, std::uint32_t labelTop, std::uint32_t labelBottom, int scale) {
    TextStyle label = style(scale, labelTop, labelBottom, scale >= 3 ? 2 : 1);
    return {art::withAlpha(art::shade(tint, -0.55), 190), art::withAlpha(art::shade(tint, -0.75), 200),
            art::withAlpha(art::shade(tint, -0.85), 225), art::withAlpha(art::shade(tint, 0.35), 240), label};
}

int keyWidth(const art::cFont& font, std::string_view label, int scale) { return font.width(label, scale) + 6 * scale; }

// A keycap of the given size: a rim, a darker side below and the face with its label.
void keycap(const art::cFont& font, Image& image, int x, int y, int w, int h, std::string_view label,
            const KeyLook& look) {
    const int depth = std::max(3, h / 9);
    const double radius = std::min(w, h) / 6.0;
    art::panel(image, x, y, w, h, radius, look.side, look.rim, 1.0);
    const int faceH = h - depth - 1;
    art::fillShape(image, x + 1, y + 1, x + w - 1, y + faceH, art::roundedRect(x + 1, y + 1, w - 2, faceH - 1, radius - 1),
                   [&](int, int py) { return art::mix(look.faceTop, look.faceBottom, double(py - y) / faceH); });
    // The label's capitals (7 of the font's rows) sit in the middle of the face.
    const int capH = 7 * look.label.scale;
    font.draw(image, x + (w - font.width(label, look.label.scale)) / 2, y + 1 + (faceH - 1 - capH) / 2, label,
              look.label);
}

void diamond(Image& image, double cx, double cy, double r, std::uint32_t c) {
    art::fillShape(image, int(cx - r) - 1, int(cy - r) - 1, int(cx + r) + 2, int(cy + r) + 2,
                   art::polygon({cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy}), c);
}

} // namespace screens
