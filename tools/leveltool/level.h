// Levels: the level text and map files, read and written, and what makes a map fit to play.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "tile.h"

// Levels as the designer writes them and as the game reads them.
//
// A level is two boards: Lumora on the left, Vexmoor on the right. On disk the
// game reads each board as a map file of 104 tile bytes; in the repository a
// level is a text file that shows both boards side by side (see
// assets/levels/README.md for the format).
namespace level {

using Board = std::array<unsigned char, tile::kCells>;

struct cLevel {
    Board mLeft{};
    Board mRight{};
};

// Reads a level text. Throws std::runtime_error saying what is wrong and on
// which line when it does not parse.
cLevel parseLevelText(const std::string& text);
// The same without throwing (the browser's studio has no exceptions): empty
// when the text parses into `level`, else what is wrong and on which line.
std::string parseLevelText(const std::string& text, cLevel& level);

// A level text for the two boards, every picture written out.
std::string formatLevelText(const cLevel& level);
// One board alone, in the same row format with a single pair of grids.
std::string formatBoard(const Board& board);

// Files. Each throws std::runtime_error that names the file and what is wrong.

// The whole of a file, whatever it holds.
std::vector<unsigned char> readBytes(const std::string& path);
// A level text file; what does not parse is named with its line.
cLevel readLevelText(const std::string& path);
// One board's map file, fit to play (mapProblems, all of them named).
Board readMap(const std::string& path);
// A level from the two map files of its boards, left then right.
cLevel readMaps(const std::string& leftPath, const std::string& rightPath);
// Level `number` as the game reads it, from `root`/data/levels/.
cLevel readGameLevel(int number, const std::string& root = ".");
// Level `number`'s two map files, lumoraN.map and vexmoorN.map, written into `dir`.
void writeMaps(const std::string& dir, int number, const cLevel& level);

// What is wrong with a map for the game to play it: its size, its hero marks,
// its goals. Empty when it is fit.
std::vector<std::string> mapProblems(const unsigned char* bytes, std::size_t size);

// A few lines that tell what a map holds: the hero, and per kind how many
// cells and which bytes. `bytes` may be short; missing cells count as holes.
std::string mapSummary(const unsigned char* bytes, std::size_t size);

// The picture a cell of kind `kind` (its character, tile::kSymbols) gets when
// the level text leaves it open.
unsigned defaultPicture(char kind, int x, int y, bool rightSide);

} // namespace level
