// Checks that a board shows what it is: pictures that suit their cells, and no cell under the menu's pictures.
#include "misleading.h"

#include <png.h>

#include <filesystem>
#include <stdexcept>

#include "screenGeometry.h"

namespace level {

namespace {

using geometry::kCell;

// A menu pixel this opaque hides the board under it.
constexpr unsigned kHidingAlpha = 64;

// What each picture number shows as the ground of a cell: the one table the
// check and its messages read.
enum class eGround { None, Floor, Blocker, Slide, Goal, Start };
// Indexed by picture number: 0 shows nothing, 1-6 and 15 are floors, 7-9 a blocker's ground, 10-11
// a slide's, 12-13 a goal's and 14 the start pad.
constexpr eGround kGroundOf[16] = {
    eGround::None,    eGround::Floor,   eGround::Floor, eGround::Floor, eGround::Floor, eGround::Floor,
    eGround::Floor,   eGround::Blocker, eGround::Blocker, eGround::Blocker, eGround::Slide, eGround::Slide,
    eGround::Goal,    eGround::Goal,    eGround::Start, eGround::Floor,
};

// Names a picture's ground for messages. The mask keeps any number inside the 16-entry table, so
// picture 18 reads as picture 2, a floor.
const char* pictureMeaning(unsigned picture) {
    switch (kGroundOf[picture & 0x0F]) {
    case eGround::None: return "no picture";
    case eGround::Floor: return "a floor";
    case eGround::Blocker: return "a blocker's ground";
    case eGround::Slide: return "a slide's ground";
    case eGround::Goal: return "a goal's ground";
    case eGround::Start: return "the start pad";
    }
    // Keeps every path returning a string; each enumerator already returns above.
    return "";
}

// The ground a cell of this kind calls for.
eGround groundOfCell(unsigned char byte) {
    // Tested in the same order as kindName, so the ground wanted and the kind named in a message
    // agree for the same byte.
    if (tile::isHeroStart(byte)) return eGround::Start;
    if (tile::isBlocker(byte)) return eGround::Blocker;
    if (tile::isSlide(byte)) return eGround::Slide;
    if (tile::isGoal(byte)) return eGround::Goal;
    return eGround::Floor;
}

const char* kindName(unsigned char byte) {
    if (tile::isHeroStart(byte)) return "the start";
    if (tile::isBlocker(byte)) return "a blocker";
    if (tile::isSlide(byte)) return "a slide";
    if (tile::isGoal(byte)) return "a goal";
    return "a floor";
}

// Cells are numbered row by row, so cell c sits at column c % kColumns, row c / kColumns. With 8
// columns, cell 19 would be column 3, row 2.
std::string where(int cell) {
    return "column " + std::to_string(cell % tile::kColumns) + ", row " + std::to_string(cell / tile::kColumns);
}

// Alpha holds one byte per pixel, row by row, width * height bytes in all.
struct cPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> alpha;
};

// Reads a PNG through libpng's simplified API and keeps only its alpha channel. Throws
// std::runtime_error when the file cannot be opened or decoded.
cPicture readAlpha(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        throw std::runtime_error("cannot read " + path + ": the menu's pictures tell what they hide (build the data, "
                                 "or name its folder with --data DIR)");
    }
    // Setting the format after the header is read asks libpng to convert any stored format to
    // 8-bit RGBA, so alpha is always byte 3 of each 4-byte pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows are packed with no padding, which the index arithmetic in the
    // callers relies on.
    if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        throw std::runtime_error("cannot decode " + path);
    }
    cPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // A 32x32 picture gives 4096 RGBA bytes and 1024 alpha values.
    for (std::size_t i = 3; i < rgba.size(); i += 4) picture.alpha.push_back(rgba[i]);
    return picture;
}

} // namespace

bool pictureSuits(unsigned char byte) {
    // Byte 0 passes whatever tile::picture would return for it.
    if (byte == 0) return true; // a hole
    const eGround shown = kGroundOf[tile::picture(byte)];
    if (shown == eGround::Floor) return true; // a floor's picture suits any cell
    const eGround wanted = groundOfCell(byte);
    // A floor with another kind's ground, or none, would read as that kind, or a hole;
    // another kind may leave its ground to the overlay.
    if (wanted == eGround::Floor) return false;
    // A blocker showing picture 12 (a goal's ground) fails, since Goal differs from Blocker. The
    // same blocker with picture 0 or 8 passes.
    return shown == eGround::None || shown == wanted;
}

// Each failing cell gives one message, in cell order, e.g. "column 2, row 4: picture 12 (a goal's
// ground) on a blocker".
std::vector<std::string> pictureProblems(const Board& board) {
    std::vector<std::string> problems;
    for (int c = 0; c < tile::kCells; ++c) {
        if (pictureSuits(board[c])) continue;
        const unsigned picture = tile::picture(board[c]);
        problems.push_back(where(c) + ": picture " + std::to_string(picture) + " (" + pictureMeaning(picture) +
                           ") on " + kindName(board[c]));
    }
    return problems;
}

// mHidden holds one flag per screen pixel, row by row, all false until a menu picture covers it.
cMenuCover::cMenuCover(const std::string& dataDir) : mHidden(geometry::kScreenWidth * geometry::kScreenHeight) {
    for (const geometry::Placed& placed : geometry::kMenuPictures) {
        // substr(5) relies on every placed path starting with the five characters "data/", which
        // are replaced by dataDir.
        const std::string below = std::string(placed.path).substr(5); // the path below data/
        const cPicture picture = readAlpha(dataDir + "/" + below);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const int sx = placed.x + x, sy = placed.y + y;
                // Pixels of a picture placed partly off-screen are dropped rather than wrapped
                // into another row.
                if (sx < 0 || sy < 0 || sx >= geometry::kScreenWidth || sy >= geometry::kScreenHeight) continue;
                // Pictures only add hidden pixels. Where menu pictures overlap, a pixel stays
                // hidden if any of them covers it enough.
                if (picture.alpha[std::size_t(y) * picture.width + x] >= kHidingAlpha) {
                    mHidden[std::size_t(sy) * geometry::kScreenWidth + sx] = true;
                }
            }
        }
    }
    // Only the height is kept; the width must equal one cell because overlayHidden walks exactly
    // kCell columns per row.
    for (auto [overlay, name] : {std::pair{&mBlocker, "tiles/blocker.png"}, std::pair{&mGoal, "tiles/goal.png"}}) {
        const cPicture picture = readAlpha(dataDir + "/" + name);
        if (picture.width != kCell) throw std::runtime_error(std::string(name) + " is not one cell wide");
        overlay->height = picture.height;
        overlay->alpha = picture.alpha;
    }
}

bool cMenuCover::hidden(int x, int y) const {
    // Off-screen pixels count as visible.
    if (x < 0 || y < 0 || x >= geometry::kScreenWidth || y >= geometry::kScreenHeight) return false;
    return mHidden[std::size_t(y) * geometry::kScreenWidth + x];
}

// (x0, y0) is the overlay's top-left on screen. Any pixel with nonzero alpha counts, even one
// fainter than kHidingAlpha.
bool cMenuCover::overlayHidden(const cOverlay& overlay, int x0, int y0) const {
    for (int y = 0; y < overlay.height; ++y) {
        for (int x = 0; x < kCell; ++x) {
            if (overlay.alpha[std::size_t(y) * kCell + x] != 0 && hidden(x0 + x, y0 + y)) return true;
        }
    }
    return false;
}

std::vector<std::string> cMenuCover::problems(const Board& board, bool rightSide) const {
    std::vector<std::string> problems;
    // Both boards share kBoardTop; only their left edge depends on the side.
    const int boardX = rightSide ? geometry::kRightBoardX : geometry::kLeftBoardX;
    for (int c = 0; c < tile::kCells; ++c) {
        const unsigned char byte = board[c];
        if (tile::isHole(byte)) continue;
        // With 8 columns, cell 19 starts 3 cells right and 2 cells down from the board's corner.
        const int x0 = boardX + kCell * (c % tile::kColumns);
        const int y0 = geometry::kBoardTop + kCell * (c / tile::kColumns);
        bool cellHidden = false;
        // Stops at the first hidden pixel, so a cell counts as hidden if any one of its pixels is.
        for (int y = 0; y < kCell && !cellHidden; ++y) {
            for (int x = 0; x < kCell && !cellHidden; ++x) cellHidden = hidden(x0 + x, y0 + y);
        }
        // The checks are exclusive, so each cell reports at most one problem, and a hidden cell
        // hides its overlay's report.
        if (cellHidden) {
            problems.push_back(where(c) + ": " + kindName(byte) + " under the menu's pictures");
        } else if (tile::isBlocker(byte) && overlayHidden(mBlocker, x0, y0 - geometry::kTallRise)) {
            problems.push_back(where(c) + ": the blocker's top under the menu's pictures");
        } else if (tile::isGoal(byte) && overlayHidden(mGoal, x0, y0 - geometry::kGoalRise)) {
            problems.push_back(where(c) + ": the goal's light under the menu's pictures");
        }
    }
    return problems;
}

// Uses Linux's /proc/self/exe. When it cannot be read, this returns the relative "data", resolved
// against the working directory.
std::string dataBesideTool() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("data") : (self.parent_path() / "data").string();
}

} // namespace level
