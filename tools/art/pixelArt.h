// The text pixel-art reader: palettes, pictures as recipes of steps, and their rendering.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "image.h"

// Pictures drawn as text: palettes map characters to colours, and a picture
// is a short recipe of grids of those characters and a few operations on the
// whole picture (mirror, move, tint, fade, scale, outline) and on other
// pictures (start from one, stamp one, recolour one with another palette).
// The format is described in assets/pictures/README.md.
namespace art {

// A fault in the text, with the file and line where it was found.
class cArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class cArtBook {
public:
    // Adds the palettes and pictures of one text; origin names it in errors.
    void read(const std::string& text, const std::string& origin);
    // Reads every "*.art" file of the directory, in name order.
    void readDirectory(const std::string& directory);

    // The names declared with "picture" (the ones to be written out), sorted.
    std::vector<std::string> pictures() const;
    bool has(const std::string& name) const { return mRecipes.count(name) != 0; }

    Image render(const std::string& name) const;

private:
    struct cPalette {
        std::string base;
        std::map<char, std::uint32_t> colors;
        std::string where;
    };
    // One step of a recipe, its arguments read and checked once, when the text is read.
    enum class eOp { From, Use, Grid, Stamp, Under, Mirror, Move, Tint, Fade, Scale, Outline };
    struct cStep {
        eOp op;
        std::string name;                         // the other picture (from, stamp, under) or the palette (use)
        std::map<std::string, std::string> swaps; // from, stamp, under: palette A drawn with palette B
        int x = 0, y = 0;                         // where (grid, stamp, under), by how much (move), about (scale)
        std::uint32_t colour = 0;                 // tint, outline: 0xRRGGBBAA
        double amount = 0;                        // tint, fade, scale: the percentage as a fraction
        std::vector<std::string> rows;            // grid
        std::string where;
    };
    struct cRecipe {
        bool output = false;
        int width = 0;
        int height = 0;
        std::vector<cStep> steps;
        std::string where;
    };
    // Palette renamings applied to a picture and everything it draws from,
    // innermost first.
    using Swaps = std::vector<std::map<std::string, std::string>>;

    // The parts of reading a text, each checking what it reads.
    cPalette& declarePalette(const std::vector<std::string>& words, const std::string& where);
    cRecipe& declareRecipe(const std::vector<std::string>& words, const std::string& where);
    static void addColour(cPalette& palette, const std::vector<std::string>& words, const std::string& where);
    // A recipe's step; a grid also takes the rows below its line, moving `line` past them.
    static cStep readStep(const std::vector<std::string>& words, const std::string& where,
                          const std::vector<std::string>& lines, std::size_t& line, const std::string& origin);

    std::uint32_t color(const std::string& palette, char c, const std::string& where) const;
    Image render(const std::string& name, const Swaps& swaps, std::vector<std::string>& stack,
                 const std::string& where) const;

    std::map<std::string, cPalette> mPalettes;
    std::map<std::string, cRecipe> mRecipes;
};

} // namespace art
