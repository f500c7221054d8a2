// Level texts and map files: reading, writing and checking them.
#include "level.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "realm.h"

namespace level {
namespace {

// Columns of one board; every grid between bars in a level text must be exactly this wide.
constexpr int kBoardWidth = tile::kColumns;

// A picture letter's value: hex digits in either case, so 'B' and 'b' both give 11; anything else
// gives -1, which cellByte reports as no picture number.
int pictureValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The picture letter written for a byte: a hole, byte 0, shows blank so its picture grid reads
// back as a hole; any other byte shows its picture bits as one lowercase hex digit.
char pictureSymbol(unsigned char byte) {
    if (byte == 0) return ' ';
    return "0123456789abcdef"[byte & tile::kPictureMask];
}

// The line number counts every text line, blank and comment lines included, so a message points at
// the line as the designer sees it.
std::string lineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// Fields 0 and 2 are the left board's kinds and pictures, 1 and 3 the right's, so an odd field
// names the right realm.
const char* boardName(int field) { return realm::of(field % 2 != 0).mName; }

// One cell of a level text: its kind letter and its picture letter (blank
// for "the usual picture for this kind").
std::string cellByte(char kind, char picture, int x, int y, bool rightSide, unsigned char& out) {
    // Each problem ends with the board and column; the row is added around it by lineError.
    const std::string where = " (" + std::string(realm::of(rightSide).mName) + " column " +
                              std::to_string(x) + ")";
    // A hole's byte is 0 whatever the picture grid says, so only blank or '-' is allowed beneath
    // it.
    if (kind == ' ') {
        if (picture != ' ' && picture != '-') return "a hole has no picture" + where;
        out = 0;
        return {};
    }
    unsigned char bits = 0;
    if (!tile::symbolBits(kind, bits)) return std::string("'") + kind + "' is no cell kind" + where;
    int pic = 0;
    // Blank or '-' asks for the default picture. For a floor this is never 0, because
    // defaultPicture's table holds no 0, so a default floor cannot turn into a hole.
    if (picture == ' ' || picture == '-') {
        pic = static_cast<int>(defaultPicture(kind, x, y, rightSide));
    } else {
        pic = pictureValue(picture);
        if (pic < 0) return std::string("'") + picture + "' is no picture number" + where;
        // A floor byte of 0 would be a hole.
        if (pic == 0 && bits == 0) return "a floor needs a picture from 1 to f" + where;
    }
    // The kind bits and the picture number are or-ed into one byte, the form tile::symbolOf and
    // pictureSymbol read apart again.
    out = static_cast<unsigned char>(bits | pic);
    return {};
}

// One board row as text, one character per cell through `symbol`, so the same walk yields the kind
// grid with tile::symbolOf or the picture grid with pictureSymbol.
std::string gridRow(const Board& board, int y, char (*symbol)(unsigned char)) {
    std::string row;
    for (int x = 0; x < kBoardWidth; ++x) row += symbol(board[tile::cellIndex(x, y)]);
    return row;
}

} // namespace

// A kind whose tile::kSymbols entry carries a fixed picture always gets it; the others fall
// through to a scatter chosen by position.
unsigned defaultPicture(char kind, int x, int y, bool rightSide) {
    for (const tile::cSymbol& s : tile::kSymbols) {
        if (s.symbol == kind && s.picture != 0) return s.picture;
    }
    // Plain floor most of the time, a variant now and then, so that a board
    // left to its defaults does not look tiled.
    static constexpr unsigned kScatter[] = {1, 2, 1, 1, 3, 1, 4, 1, 1, 5, 1, 6, 1};
    // Example: left board, x 0, y 2 gives (0 + 6) % 13 = 6, picture 4; the same cell on the right
    // gives 13 % 13 = 0, picture 1. The 7 shifts the right board's pattern against the left's.
    const unsigned i = static_cast<unsigned>(x * 5 + y * 3 + (rightSide ? 7 : 0)) % 13u;
    return kScatter[i];
}

namespace {

// The level text into `level`: empty when it parses, else what is wrong and where.
std::string parseInto(const std::string& text, cLevel& level) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    int row = 0;
    // Rows count only board lines; blank and '#' lines are skipped but still advance lineNumber.
    while (std::getline(in, line)) {
        ++lineNumber;
        // Without this a blank line ending in CRLF would not count as blank and would fail as a
        // board row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;

        std::vector<std::size_t> bars;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '|') bars.push_back(i);
        }
        // Each grid sits between its own pair of bars, so 4 bars give the two kind grids and 8
        // bars add the two picture grids. Text outside the bars, such as a row number, is ignored.
        const std::size_t fields = bars.size() / 2;
        if (bars.size() % 2 != 0 || (fields != 2 && fields != 4)) {
            return lineError(lineNumber,
                             "a board row is 2 or 4 grids, each 8 cells between two bars '|'");
        }
        // Picture grids default to all blank, which cellByte reads as default pictures, so a line
        // with 2 grids leaves every picture open.
        std::string grid[4] = {"", "", std::string(8, ' '), std::string(8, ' ')};
        for (std::size_t f = 0; f < fields; ++f) {
            grid[f] = line.substr(bars[2 * f] + 1, bars[2 * f + 1] - bars[2 * f] - 1);
            if (grid[f].size() != kBoardWidth) {
                return lineError(lineNumber, std::string(f < 2 ? "the " : "the picture grid of ") +
                                                 boardName(static_cast<int>(f)) + " has " +
                                                 std::to_string(grid[f].size()) +
                                                 " cells in this row, not 8");
            }
        }
        // Checked before any cell is written, so a 14th row never indexes past the boards.
        if (row >= tile::kRows) return lineError(lineNumber, "more than 13 board rows");
        // Side 0 fills the left board from grids 0 and 2, side 1 the right board from grids 1 and
        // 3.
        for (int side = 0; side < 2; ++side) {
            Board& board = side == 0 ? level.mLeft : level.mRight;
            for (int x = 0; x < kBoardWidth; ++x) {
                const std::string problem = cellByte(grid[side][x], grid[side + 2][x], x, row,
                                                     side == 1, board[tile::cellIndex(x, row)]);
                // The first bad cell stops the parse; cells already written stay in `level`, which
                // every caller either discards or keeps away from its own level.
                if (!problem.empty()) return lineError(lineNumber, problem);
            }
        }
        ++row;
    }
    // Too few rows fail as well, so on success every cell of both boards comes from the text.
    if (row != tile::kRows) {
        return "a level has 13 board rows, this one " + std::to_string(row);
    }
    return {};
}

} // namespace

cLevel parseLevelText(const std::string& text) {
    cLevel level;
    const std::string problem = parseInto(text, level);
    if (!problem.empty()) throw std::runtime_error(problem);
    return level;
}

std::string parseLevelText(const std::string& text, cLevel& level) {
    // Parsed into a fresh level and copied only on success, so a bad text leaves the caller's
    // `level` exactly as it was.
    cLevel parsed;
    const std::string problem = parseInto(text, parsed);
    if (problem.empty()) level = parsed;
    return problem;
}

std::string formatLevelText(const cLevel& level) {
    // The header lines begin with '#' and the row number stands outside the bars, so the output
    // parses back with parseInto, all four grids present.
    std::string out = "#     Lumora      Vexmoor         Lumora      Vexmoor\n"
                      "#     kinds       kinds           pictures    pictures\n";
    char buf[128];
    for (int y = 0; y < tile::kRows; ++y) {
        std::snprintf(buf, sizeof buf, "%2d  |%s|  |%s|      |%s|  |%s|\n", y,
                      gridRow(level.mLeft, y, tile::symbolOf).c_str(),
                      gridRow(level.mRight, y, tile::symbolOf).c_str(),
                      gridRow(level.mLeft, y, pictureSymbol).c_str(),
                      gridRow(level.mRight, y, pictureSymbol).c_str());
        out += buf;
    }
    return out;
}

// Display only: with two grids per row, parseInto would read the picture grid as the right board's
// kinds.
std::string formatBoard(const Board& board) {
    std::string out = "#     kinds       pictures\n";
    char buf[64];
    for (int y = 0; y < tile::kRows; ++y) {
        std::snprintf(buf, sizeof buf, "%2d  |%s|  |%s|\n", y, gridRow(board, y, tile::symbolOf).c_str(),
                      gridRow(board, y, pictureSymbol).c_str());
        out += buf;
    }
    return out;
}

std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A directory is refused with the same message as a file that cannot be opened.
    if (!in || std::filesystem::is_directory(path)) throw std::runtime_error("cannot read " + path);
    // Binary mode: every byte as it stands, with no line-ending translation.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

cLevel readLevelText(const std::string& path) {
    const std::vector<unsigned char> bytes = readBytes(path);
    cLevel level;
    const std::string problem = parseInto(std::string(bytes.begin(), bytes.end()), level);
    if (!problem.empty()) throw std::runtime_error(path + ": " + problem);
    return level;
}

Board readMap(const std::string& path) {
    const std::vector<unsigned char> bytes = readBytes(path);
    // All of a map's problems are gathered and then thrown together as "path: first; second", not
    // only the first.
    const std::vector<std::string> problems = mapProblems(bytes.data(), bytes.size());
    if (!problems.empty()) {
        std::string all = path + ":";
        for (std::size_t i = 0; i < problems.size(); ++i) all += (i == 0 ? " " : "; ") + problems[i];
        throw std::runtime_error(all);
    }
    Board board{};
    // Since mapProblems found nothing, the file is exactly one board long, so this copy fills the
    // board and never runs past it.
    std::copy(bytes.begin(), bytes.end(), board.begin());
    return board;
}

cLevel readMaps(const std::string& leftPath, const std::string& rightPath) {
    cLevel level;
    level.mLeft = readMap(leftPath);
    level.mRight = readMap(rightPath);
    return level;
}

cLevel readGameLevel(int number, const std::string& root) {
    // Both map paths come from realm::levelMapPath, left board first, and readMap reads and checks
    // each one.
    return readMaps(root + "/" + realm::levelMapPath(number, false),
                    root + "/" + realm::levelMapPath(number, true));
}

void writeMaps(const std::string& dir, int number, const cLevel& level) {
    std::error_code ec;
    // A folder that cannot be made is not reported here; the write into it then fails and throws
    // below.
    std::filesystem::create_directories(dir, ec);
    for (bool right : {false, true}) {
        const std::string path = (std::filesystem::path(dir) / realm::levelMapName(number, right)).string();
        const Board& board = right ? level.mRight : level.mLeft;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(board.data()), static_cast<std::streamsize>(board.size()));
        // Closed before the check, so a failure while flushing the written bytes also shows in the
        // stream state.
        out.close();
        if (!out) throw std::runtime_error("cannot write " + path);
    }
}

std::vector<std::string> mapProblems(const unsigned char* bytes, std::size_t size) {
    std::vector<std::string> problems;
    // Problems are collected rather than returned on the first, so a wrong size does not stop the
    // hero and goal counts.
    if (size != tile::kCells) {
        problems.push_back("holds " + std::to_string(size) + " bytes; a map is exactly 104");
    }
    int heroes = 0;
    int goals = 0;
    // Only the cells a board has are scanned: an oversized file is judged on its first cells, a
    // short one on what it holds.
    for (std::size_t i = 0; i < std::min<std::size_t>(size, tile::kCells); ++i) {
        if (tile::isHeroStart(bytes[i])) ++heroes;
        if (tile::isGoal(bytes[i])) ++goals;
    }
    if (heroes == 0) problems.push_back("no hero mark: the hero has nowhere to start");
    if (heroes > 1) {
        problems.push_back(std::to_string(heroes) + " hero marks; a map holds exactly one");
    }
    if (goals == 0) problems.push_back("no goal: the hero can never win");
    return problems;
}

std::string mapSummary(const unsigned char* bytes, std::size_t size) {
    std::map<int, std::set<unsigned>> byKind; // by kind bits
    std::map<int, int> counts;
    int holes = 0;
    std::string heroes;
    // Always walks a whole board; bytes past `size` read as 0 and count as holes.
    for (std::size_t i = 0; i < tile::kCells; ++i) {
        const unsigned char b = i < size ? bytes[i] : 0;
        if (b == 0) {
            ++holes;
        } else if (tile::isHeroStart(b)) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "  hero     column %zu, row %zu, facing %s (byte %02x)\n",
                          i % tile::kColumns, i / tile::kColumns,
                          tile::directionName(tile::startDirection(b)), b);
            heroes += buf;
        } else {
            // Other bytes are grouped by their kind bits, and each group keeps the distinct full
            // bytes for the listing.
            const int kind = b & tile::kKindMask;
            ++counts[kind];
            byKind[kind].insert(b);
        }
    }
    std::string out = heroes;
    // One line per kind in tile::kSymbols order, kinds with a count of 0 included; hero starts are
    // skipped because they were listed above.
    for (const tile::cSymbol& s : tile::kSymbols) {
        if (tile::isHeroStart(s.bits)) continue;
        const int k = s.bits;
        char buf[64];
        std::snprintf(buf, sizeof buf, "  %-8s %3d", s.name, counts[k]);
        out += buf;
        if (!byKind[k].empty()) {
            out += "  bytes";
            for (unsigned b : byKind[k]) {
                std::snprintf(buf, sizeof buf, " %02x", b);
                out += buf;
            }
        }
        out += '\n';
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "  %-8s %3d\n", "hole", holes);
    return out + buf;
}

} // namespace level
