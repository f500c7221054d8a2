// The pixel font: reading its text, measuring and drawing text.
#include "font.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "draw.h"

namespace art {

// Decodes one sequence at a time. The lead byte's high bits choose how many continuation bytes
// follow (0 to 3) and keep its low payload bits. Each continuation byte must start with bits 10
// and adds six more bits. For "é" (C3 A9), lead C3 gives extra 1 and payload 0x03, then (0x03 <<
// 6) | 0x29 = 0xE9.
std::u32string decodeUtf8(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
        } else {
            // A lone continuation byte (10xxxxxx) or a lead byte with five or more high ones lands
            // here.
            throw std::runtime_error("broken UTF-8");
        }
        // The sequence's last byte sits at i + extra, so it must lie inside the string; a sequence
        // cut off by the end throws rather than reading past it.
        if (i + extra >= utf8.size()) throw std::runtime_error("broken UTF-8");
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) throw std::runtime_error("broken UTF-8");
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return out;
}

// Reads line by line. A "[c]" line opens a glyph and the '#'/'.' lines below it are its rows. A
// blank line, a ';' line, the next "[c]" or the end closes it. The first glyph closed sets the
// font height, and every later one must match it. Line numbers in messages count from 1.
cFont cFont::parse(std::string_view source) {
    cFont font;
    std::istringstream in{std::string(source)};
    std::string line;
    int number = 0;
    // fail captures number by reference, so each message names the line being read when it throws.
    auto fail = [&number](const std::string& why) {
        throw std::runtime_error("font line " + std::to_string(number) + ": " + why);
    };
    Glyph* open = nullptr; // the glyph whose rows are being read
    char32_t openChar = 0;
    // Checks the open glyph's row count and lets it go; with no glyph open it does nothing, so
    // every blank, remark or header line may call it.
    auto close = [&]() {
        if (open == nullptr) return;
        if (font.mHeight == 0) font.mHeight = static_cast<int>(open->rows.size());
        if (static_cast<int>(open->rows.size()) != font.mHeight)
            fail("glyph U+" + std::to_string(unsigned(openChar)) + " has " + std::to_string(open->rows.size()) +
                 " rows, the font " + std::to_string(font.mHeight));
        open = nullptr;
    };
    while (std::getline(in, line)) {
        ++number;
        // Cutting a trailing CR makes files with CRLF line ends read the same as LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') {
            close();
            continue;
        }
        if (line[0] == '[') {
            close();
            // There must be at least one byte between the brackets, and that UTF-8 must decode to
            // exactly one character: "[ab]" fails, while "[é]" (two bytes) passes.
            if (line.size() < 3 || line.back() != ']') fail("expected [c]");
            const std::u32string name = decodeUtf8(std::string_view(line).substr(1, line.size() - 2));
            if (name.size() != 1) fail("a glyph names one character");
            openChar = name[0];
            if (font.mGlyphs.count(openChar) != 0) fail("glyph named twice");
            // operator[] inserts an empty glyph for the character; std::map keeps this pointer
            // valid while more glyphs are inserted.
            open = &font.mGlyphs[openChar];
            continue;
        }
        if (open == nullptr) fail("pixels outside a glyph");
        if (line.find_first_not_of("#.") != std::string::npos) fail("a row holds only '#' and '.'");
        // The first row sets the glyph's width and every later row must match it.
        if (!open->rows.empty() && static_cast<int>(line.size()) != open->width) fail("rows of unequal width");
        open->width = static_cast<int>(line.size());
        open->rows.push_back(line);
    }
    // The end of the text is counted as one more line, so a fault in the final glyph is reported
    // at the line after the last one read.
    ++number;
    close();
    if (font.mGlyphs.empty()) fail("no glyphs");
    return font;
}

cFont cFont::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parse(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

// Encodes each code point back into UTF-8 in one, two or three bytes, e.g. 0xE9 becomes C3 A9.
// std::map iterates keys in ascending order, which gives code order.
std::string cFont::characters() const {
    std::string out;
    for (const auto& [c, glyph] : mGlyphs) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

const cFont::Glyph& cFont::glyph(char32_t c) const {
    const auto found = mGlyphs.find(c);
    if (found == mGlyphs.end()) throw std::runtime_error("the font has no glyph U+" + std::to_string(unsigned(c)));
    return found->second;
}

int cFont::width(std::string_view utf8, int scale) const {
    int w = 0;
    const std::u32string text = decodeUtf8(utf8);
    // Each glyph adds its width plus a one-pixel gap.
    for (char32_t c : text) w += glyph(c).width + 1;
    // The gap after the last glyph is taken off before scaling. For glyphs 3 and 4 wide at scale
    // 2, w = 4 + 5 = 9 and the result is (9 − 1) × 2 = 16. Empty text is 0.
    return text.empty() ? 0 : (w - 1) * scale;
}

// Builds the text as an ink mask, grows the mask into an outlined body, paints the body as the
// shadow, and then in one pass paints the gradient on ink and the outline colour on body pixels
// that are not ink. This order keeps the fill over the outline and both over the shadow.
void cFont::draw(Image& image, int x, int y, std::string_view utf8, const TextStyle& style) const {
    const int s = style.scale;
    const int pad = style.outlineWidth;
    const int w = width(utf8, s) + 2 * pad;
    const int h = mHeight * s + 2 * pad;
    // Ink mask of the scaled text, with room for the outline around it.
    std::vector<char> ink(std::size_t(w) * h, 0);
    // The pen starts pad columns in, so the ink sits inside the outline margin; each '#' becomes
    // an s × s block.
    int pen = pad;
    for (char32_t c : decodeUtf8(utf8)) {
        const Glyph& g = glyph(c);
        for (int r = 0; r < mHeight; ++r)
            for (int col = 0; col < g.width; ++col)
                if (g.rows[r][col] == '#')
                    for (int dy = 0; dy < s; ++dy)
                        for (int dx = 0; dx < s; ++dx)
                            ink[std::size_t(pad + r * s + dy) * w + pen + col * s + dx] = 1;
        // Advances by the glyph width plus one gap column, both scaled.
        pen += (g.width + 1) * s;
    }
    // Treats everything outside the mask as empty, so the outline loop can look past the edges
    // without going out of bounds.
    auto inked = [&](int i, int j) { return i >= 0 && j >= 0 && i < w && j < h && ink[std::size_t(j) * w + i]; };
    // The outline grows the ink by a square: crisp steps that suit pixel letters.
    std::vector<char> body(ink);
    // A cell joins the body when any ink lies within pad in both x and y, a (2·pad+1)-square
    // around it; the dy loop stops once the cell is set. With pad 1, a single ink pixel becomes a
    // 3 × 3 block.
    if (pad > 0)
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                for (int dy = -pad; dy <= pad && !body[std::size_t(j) * w + i]; ++dy)
                    for (int dx = -pad; dx <= pad; ++dx)
                        if (inked(i + dx, j + dy)) {
                            body[std::size_t(j) * w + i] = 1;
                            break;
                        }
    // The mask's origin is pad pixels left of and above (x, y), so the first glyph cell's top-left
    // lands on (x, y).
    const int ox = x - pad, oy = y - pad;
    if (style.shadowX != 0 || style.shadowY != 0)
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (body[std::size_t(j) * w + i]) blend(image, ox + i + style.shadowX, oy + j + style.shadowY, style.shadow);
    for (int j = 0; j < h; ++j) {
        // t is measured from the top of the glyph cell, not the mask. Outline rows in the margin
        // get t below 0 or above 1, which mix clamps. For height 7 at scale 2, row j = pad + 13
        // gives t = 1. A text one pixel tall uses t = 0.
        const double t = mHeight * s > 1 ? double(j - pad) / (mHeight * s - 1) : 0.0;
        const std::uint32_t fill = mix(style.top, style.bottom, t);
        for (int i = 0; i < w; ++i) {
            if (inked(i, j))
                blend(image, ox + i, oy + j, fill);
            else if (body[std::size_t(j) * w + i])
                blend(image, ox + i, oy + j, style.outline);
        }
    }
}

} // namespace art
