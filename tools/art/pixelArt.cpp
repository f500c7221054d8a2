// Reads pixel-art text into palettes and recipes, checking every step once, and renders the pictures.
#include "pixelArt.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "draw.h"
#include "ops.h"

namespace art {

namespace {

// The grid character that is always transparent; a palette may not give it a colour.
constexpr char kClear = '.';

// Messages read "FILE:LINE: what", because where already holds the file and the line.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw cArtError(where + ": " + what);
}

// Splits on white space. A word starting with '#' and everything after it are dropped, so "use
// skin # hero" gives two words. t is never empty because >> skips white space.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string t; in >> t;) {
        if (t[0] == '#') break; // the rest of the line is a remark
        out.push_back(t);
    }
    return out;
}

// An empty line counts as blank.
bool blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}

bool remark(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    return first != std::string::npos && line[first] == '#';
}

// The whole text must be the number. "12" gives 12, while "12px" (2 of 4 characters used), "" and
// values out of int range fail. std::stoi accepts a leading sign, so "-3" passes.
int number(const std::string& text, const std::string& where) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) fail(where, "not a whole number: '" + text + "'");
    return value;
}

// "50%" and "50" both give 0.5. The range 0 to 1000 percent gives 0.0 to 10.0; callers may narrow
// it.
double percent(const std::string& text, const std::string& where) {
    std::string digits = text;
    if (!digits.empty() && digits.back() == '%') digits.pop_back();
    const int value = number(digits, where);
    if (value < 0 || value > 1000) fail(where, "percentage out of range: '" + text + "'");
    return value / 100.0;
}

// "RRGGBB" (opaque) or "RRGGBBAA" as 0xRRGGBBAA.
std::uint32_t hexColor(const std::string& text, const std::string& where) {
    const bool ok = (text.size() == 6 || text.size() == 8) &&
                    std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!ok) fail(where, "not a colour (RRGGBB or RRGGBBAA): '" + text + "'");
    const auto value = static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
    // Six digits get full alpha: "FF8000" becomes 0xFF8000FF.
    return text.size() == 6 ? (value << 8) | 255u : value;
}

// Rejects empty names, a leading or trailing slash, "..", "//" and any character other than
// letters, digits, _, - and /. So "ui/button-big" passes, and "../x" and "a//b" do not.
void checkName(const std::string& name, const std::string& where) {
    const bool ok = !name.empty() && name.front() != '/' && name.back() != '/' &&
                    name.find("..") == std::string::npos && name.find("//") == std::string::npos &&
                    std::all_of(name.begin(), name.end(), [](unsigned char c) {
                        return std::isalnum(c) || c == '_' || c == '-' || c == '/';
                    });
    if (!ok) fail(where, "bad name '" + name + "' (letters, digits, _ - and / only)");
}

// "A=B" words after "with": palette A is drawn with palette B instead.
std::map<std::string, std::string> swapsFrom(const std::vector<std::string>& words, std::size_t from,
                                             const std::string& where) {
    std::map<std::string, std::string> swaps;
    // No words left means no swaps. Otherwise the next word must be "with", followed by at least
    // one pair.
    if (from == words.size()) return swaps;
    if (words[from] != "with" || from + 1 == words.size()) fail(where, "expected 'with A=B ...'");
    for (std::size_t i = from + 1; i < words.size(); ++i) {
        const auto eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == words[i].size()) {
            fail(where, "expected a palette swap A=B, not '" + words[i] + "'");
        }
        // A repeated A keeps the last B given: "with a=b a=c" maps a to c.
        swaps[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return swaps;
}

// A text's lines, trailing white space cut.
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A grid's rows: the lines after `line` up to the next blank one, remarks
// left out; `line` ends on the last of them.
std::vector<std::string> gridRows(const std::vector<std::string>& lines, std::size_t& line,
                                  const std::string& origin) {
    std::vector<std::string> rows;
    std::size_t width = 0;
    // Stops at the first blank line or the end of the text. line is moved forward in place, so the
    // caller's loop resumes after the grid. Remark lines inside a grid are skipped but do not end
    // it.
    while (line + 1 < lines.size() && !blank(lines[line + 1])) {
        ++line;
        if (remark(lines[line])) continue;
        const std::string rowWhere = origin + ":" + std::to_string(line + 1);
        const std::string& row = lines[line];
        if (row.find_first_of(" \t") != std::string::npos) fail(rowWhere, "a grid row holds no spaces");
        // Every row here is non-blank and holds no spaces, so it is never empty; the first row
        // sets the width.
        if (width == 0) width = row.size();
        if (row.size() != width) {
            fail(rowWhere, "row is " + std::to_string(row.size()) + " wide, the grid " + std::to_string(width));
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// A palette or picture opens a block: colours follow a palette, steps a picture.
void cArtBook::read(const std::string& text, const std::string& origin) {
    // Handles one line at a time. A "palette" or "picture"/"part" line opens a block and closes
    // the other kind, and plain lines go to whichever block is open. A grid step consumes the
    // lines below it by moving i forward.
    const std::vector<std::string> lines = textLines(text);
    cPalette* palette = nullptr;
    cRecipe* recipe = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = origin + ":" + std::to_string(i + 1);
        if (blank(lines[i]) || remark(lines[i])) continue;
        // A line that is neither blank nor a remark has a first word not starting with '#', so
        // w[0] exists.
        const std::vector<std::string> w = tokens(lines[i]);
        const std::string& key = w[0];
        if (key == "palette") {
            palette = &declarePalette(w, where);
            recipe = nullptr;
        } else if (key == "picture" || key == "part") {
            recipe = &declareRecipe(w, where);
            palette = nullptr;
        } else if (palette != nullptr) {
            addColour(*palette, w, where);
        } else if (recipe != nullptr) {
            recipe->steps.push_back(readStep(w, where, lines, i, origin));
        } else {
            fail(where, "expected 'palette', 'picture' or 'part', got '" + key + "'");
        }
    }
}

cArtBook::cPalette& cArtBook::declarePalette(const std::vector<std::string>& w, const std::string& where) {
    // Either two words, or four with "from" as the third: "palette hero" or "palette hero_dark
    // from hero". The base is not checked here; color() looks it up when a colour is needed.
    if (w.size() != 2 && !(w.size() == 4 && w[2] == "from")) fail(where, "expected 'palette NAME [from BASE]'");
    checkName(w[1], where);
    if (mPalettes.count(w[1]) != 0) fail(where, "palette '" + w[1] + "' is declared twice");
    cPalette& palette = mPalettes[w[1]];
    palette.base = w.size() == 4 ? w[3] : "";
    palette.where = where;
    return palette;
}

cArtBook::cRecipe& cArtBook::declareRecipe(const std::vector<std::string>& w, const std::string& where) {
    const std::string& key = w[0];
    if (w.size() < 3) fail(where, "expected '" + key + " NAME WxH' or '" + key + " NAME from OTHER'");
    checkName(w[1], where);
    if (mRecipes.count(w[1]) != 0) fail(where, "picture '" + w[1] + "' is declared twice");
    cRecipe r;
    // Only "picture" recipes are listed by pictures(); "part" recipes are drawn into others.
    r.output = key == "picture";
    r.where = where;
    // "NAME from OTHER [with A=B ...]" starts the recipe with a From step. That step replaces the
    // canvas with the other picture when rendering.
    if (w[2] == "from") {
        if (w.size() < 4) fail(where, "expected '" + key + " NAME from OTHER'");
        cStep from{};
        from.op = eOp::From;
        from.name = w[3];
        from.swaps = swapsFrom(w, 4, where);
        from.where = where;
        r.steps.push_back(from);
    } else {
        const auto x = w[2].find('x');
        // "32x16" splits at the first 'x'. Extra words, a missing 'x' or a side that is not a
        // number fail, and each side must be 1 to 4096.
        if (w.size() != 3 || x == std::string::npos) fail(where, "expected a size WxH, not '" + w[2] + "'");
        r.width = number(w[2].substr(0, x), where);
        r.height = number(w[2].substr(x + 1), where);
        if (r.width <= 0 || r.height <= 0 || r.width > 4096 || r.height > 4096) fail(where, "bad size");
    }
    // The recipe is stored under its name, and the stored copy is returned, so later steps are
    // added to the book's recipe.
    return mRecipes[w[1]] = r;
}

// A colour: one character, then RRGGBB or RRGGBBAA, then any note.
void cArtBook::addColour(cPalette& palette, const std::vector<std::string>& w, const std::string& where) {
    const std::string& key = w[0];
    // A line such as "k 000000 outline ink" is accepted; words after the colour are ignored.
    if (key.size() != 1 || w.size() < 2) fail(where, "expected a colour 'C RRGGBB[AA]', got '" + key + "'");
    if (key[0] == kClear) fail(where, "'.' is always transparent");
    if (palette.colors.count(key[0]) != 0) fail(where, "colour '" + key + "' is given twice");
    palette.colors[key[0]] = hexColor(w[1], where);
}

// Checks one step line and turns it into a cStep. Only grid reads beyond its own line, through
// gridRows moving line forward. The step starts as Use, so the "use" branch needs only its name.
cArtBook::cStep cArtBook::readStep(const std::vector<std::string>& w, const std::string& where,
                                   const std::vector<std::string>& lines, std::size_t& line,
                                   const std::string& origin) {
    const std::string& key = w[0];
    const std::vector<std::string> args(w.begin() + 1, w.end());
    const std::size_t n = args.size();
    cStep step{};
    step.op = eOp::Use;
    step.where = where;
    auto need = [&](bool ok, const char* form) {
        if (!ok) fail(where, std::string("expected '") + form + "'");
    };
    if (key == "use") {
        need(n == 1, "use PALETTE");
        step.name = args[0];
    } else if (key == "grid") {
        need(n == 0 || n == 2, "grid [X Y]");
        step.op = eOp::Grid;
        if (n == 2) {
            step.x = number(args[0], where);
            step.y = number(args[1], where);
        }
        step.rows = gridRows(lines, line, origin);
        if (step.rows.empty()) fail(where, "a grid needs rows right below it");
    } else if (key == "stamp" || key == "under") {
        // Accepted forms are "stamp a", "stamp a 3 4", "stamp a with p=q" and "stamp a 3 4 with
        // p=q". Swaps are read from after the name, or from after the position when one is given.
        need(n == 1 || n == 3 || (n >= 2 && args[1] == "with") || (n >= 4 && args[3] == "with"),
             "stamp|under NAME [X Y] [with A=B ...]");
        step.op = key == "stamp" ? eOp::Stamp : eOp::Under;
        step.name = args[0];
        const bool placed = n >= 3 && args[1] != "with";
        if (placed) {
            step.x = number(args[1], where);
            step.y = number(args[2], where);
        }
        step.swaps = swapsFrom(args, placed ? 3 : 1, where);
    } else if (key == "mirror") {
        need(n == 0, "mirror");
        step.op = eOp::Mirror;
    } else if (key == "move") {
        need(n == 2, "move DX DY");
        step.op = eOp::Move;
        step.x = number(args[0], where);
        step.y = number(args[1], where);
    } else if (key == "tint") {
        need(n == 2, "tint RRGGBB PERCENT");
        step.op = eOp::Tint;
        step.colour = hexColor(args[0], where);
        step.amount = percent(args[1], where);
        // percent allows up to 1000%. Tint and fade stop at 100%, while scale keeps the full
        // range, so "scale 200% 8 8" doubles the content about (8, 8).
        if (step.amount > 1.0) fail(where, "a tint goes up to 100%");
    } else if (key == "fade") {
        need(n == 1, "fade PERCENT");
        step.op = eOp::Fade;
        step.amount = percent(args[0], where);
        if (step.amount > 1.0) fail(where, "a fade goes up to 100%");
    } else if (key == "scale") {
        need(n == 3, "scale PERCENT X Y");
        step.op = eOp::Scale;
        step.amount = percent(args[0], where);
        step.x = number(args[1], where);
        step.y = number(args[2], where);
    } else if (key == "outline") {
        need(n == 1, "outline RRGGBB[AA]");
        step.op = eOp::Outline;
        step.colour = hexColor(args[0], where);
    } else {
        fail(where, "unknown step '" + key + "'");
    }
    return step;
}

// Reads only regular ".art" files directly in the directory, in sorted path order, so a name
// declared twice is reported against the same file on every run. Messages name the file without
// its directory.
void cArtBook::readDirectory(const std::string& directory) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.is_regular_file() && entry.path().extension() == ".art") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw cArtError(file.string() + ": cannot read");
        std::ostringstream text;
        text << in.rdbuf();
        read(text.str(), file.filename().string());
    }
}

std::vector<std::string> cArtBook::pictures() const {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : mRecipes) {
        if (recipe.output) names.push_back(name);
    }
    return names;
}

std::uint32_t cArtBook::color(const std::string& name, char c, const std::string& where) const {
    // '.' gives 0, fully clear, before any palette is consulted.
    if (c == kClear) return 0;
    std::string current = name;
    // Follows the base chain. A colour missing from a palette is looked up in its base, then in
    // that base's base, up to 32 palettes deep. A deeper chain is reported as based on itself.
    for (int depth = 0; depth < 32; ++depth) {
        const auto palette = mPalettes.find(current);
        if (palette == mPalettes.end()) fail(where, "no palette '" + current + "'");
        const auto found = palette->second.colors.find(c);
        if (found != palette->second.colors.end()) return found->second;
        if (palette->second.base.empty()) fail(where, std::string("palette '") + name + "' has no colour '" + c + "'");
        current = palette->second.base;
    }
    fail(where, "palette '" + name + "' is based on itself");
}

Image cArtBook::render(const std::string& name) const {
    std::vector<std::string> stack;
    // Starts with no swaps and an empty stack of pictures being drawn.
    return render(name, {}, stack, "render");
}

// stack holds the names being rendered down the current path. Finding name already there means the
// picture draws itself, directly or through others. The name is popped on return, so the same part
// may be stamped many times.
Image cArtBook::render(const std::string& name, const Swaps& swaps, std::vector<std::string>& stack,
                       const std::string& where) const {
    const auto found = mRecipes.find(name);
    if (found == mRecipes.end()) fail(where, "no picture '" + name + "'");
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) fail(where, "'" + name + "' is drawn from itself");
    stack.push_back(name);
    const cRecipe& recipe = found->second;

    // Applies each swap map in turn to the result of the one before. With swaps [{a→b}, {b→c}],
    // palette a becomes c.
    auto palette = [&](std::string p) {
        for (const auto& swap : swaps) {
            const auto s = swap.find(p);
            if (s != swap.end()) p = s->second;
        }
        return p;
    };
    // A picture drawn from another sees this picture's swaps after its own.
    auto other = [&](const cStep& step) {
        // The step's own swaps come first and the caller's after. Stamping part P "with skin=pale"
        // inside a picture rendered with pale=ghost draws P's skin palette as ghost.
        Swaps inner{step.swaps};
        inner.insert(inner.end(), swaps.begin(), swaps.end());
        return render(step.name, inner, stack, step.where);
    };

    // The canvas starts fully clear at the recipe's size; a From step replaces it, size and all.
    Image canvas(recipe.width, recipe.height);
    std::string current;
    for (const cStep& step : recipe.steps) {
        switch (step.op) {
        case eOp::From: canvas = other(step); break;
        // Only the name is recorded; swaps are applied when a grid uses it.
        case eOp::Use: current = step.name; break;
        case eOp::Grid: {
            if (current.empty()) fail(step.where, "a grid needs 'use PALETTE' first");
            const std::string used = palette(current);
            const int x0 = step.x;
            const int y0 = step.y;
            const int w = static_cast<int>(step.rows[0].size());
            const int h = static_cast<int>(step.rows.size());
            // A grid must fit wholly inside the canvas; it is not clipped.
            if (x0 < 0 || y0 < 0 || x0 + w > canvas.width || y0 + h > canvas.height) {
                fail(step.where, "the grid (" + std::to_string(w) + "x" + std::to_string(h) + " at " +
                                     std::to_string(x0) + "," + std::to_string(y0) + ") does not fit in " +
                                     std::to_string(canvas.width) + "x" + std::to_string(canvas.height));
            }
            Image layer(w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) layer.at(x, y) = color(used, step.rows[y][x], step.where);
            }
            // drawImage lays the layer over the canvas, so '.' cells leave what is below them.
            drawImage(canvas, layer, x0, y0);
            break;
        }
        case eOp::Stamp: drawImage(canvas, other(step), step.x, step.y); break;
        case eOp::Under: {
            // Behind what is drawn so far.
            Image below(canvas.width, canvas.height);
            drawImage(below, other(step), step.x, step.y);
            drawImage(below, canvas, 0, 0);
            canvas = below;
            break;
        }
        case eOp::Mirror: canvas = mirrored(canvas); break;
        case eOp::Move: canvas = shifted(canvas, step.x, step.y); break;
        // tinted takes 0xRRGGBB, so the step colour's alpha byte is dropped.
        case eOp::Tint: canvas = tinted(canvas, step.colour >> 8, step.amount); break;
        case eOp::Fade: canvas = faded(canvas, step.amount); break;
        case eOp::Scale: canvas = scaledAbout(canvas, step.amount, step.x, step.y); break;
        case eOp::Outline: canvas = outlined(canvas, step.colour); break;
        }
    }
    // The name is popped only on a normal return; a failure leaves render by an exception.
    stack.pop_back();
    return canvas;
}

} // namespace art
