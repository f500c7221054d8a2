// Makes the board and hero pictures from the text pixel art below
// assets/pictures, and on request a sample screen to look at them together.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "draw.h"
#include "image.h"
#include "level.h"
#include "pixelArt.h"
#include "realm.h"
#include "screenGeometry.h"
#include "toolMain.h"

namespace {

using geometry::kCell;

// The sample boards, written as a level text (assets/levels/README.md) with
// every picture given: all the cells, slides and overlays side by side.
const char* const kSample =
    "|.... ##.|  | ..#....|  |1213 871|  | 1181211|\n"
    "|.G.... .|  |.G.. ...|  |4c1612 1|  |1d12 611|\n"
    "|.~~~....|  |..~~~.#.|  |1aaa1511|  |13aba171|\n"
    "|..~~~.#.|  |. .~.. .|  |31aba191|  |1 1a41 1|\n"
    "|. .~~...|  |..~~....|  |1 1aa121|  |11aa1151|\n"
    "|  . ..#.|  |#. .. . |  |  2 1171|  |91 21 1 |\n"
    "|...... .|  |........|  |1e11f1 3|  |2e1f1131|\n"
    "|#. ..G..|  |.. #. ..|  |92 31d12|  |11 71 21|\n"
    "|....~~..|  |.~~....G|  |1611ab41|  |1ab1161c|\n"
    "|  ..~. .|  |.~ .. ..|  |  15a1 1|  |1a 41 11|\n"
    "|..~~~...|  |..~~. #.|  |12aba221|  |16bb2 81|\n"
    "|#.. .. .|  |. . ..#.|  |741 11 1|  |1 1 5191|\n"
    "|#...... |  |...... .|  |8111213 |  |131221 1|\n";

// A hero for the sample screen: its column and row on the board, and the frame name added to the
// realm's hero picture set to name the picture drawn.
struct Hero {
    int column, row;
    const char* frame;
};

// A board as the game draws it: each cell's picture, then its overlay.
void drawBoard(art::Image& screen, const art::cArtBook& book, const level::Board& board, int x0, bool right) {
    // The realm of this side supplies the tile set and the slide picture, so each board is drawn
    // in its own realm's look.
    const realm::cRealm& side = realm::of(right);
    for (int c = 0; c < tile::kColumns; ++c) {
        for (int r = 0; r < tile::kRows; ++r) {
            // Columns step right by kCell from x0 and rows step down by kCell from kBoardTop, the
            // same grid the hero positions in preview use.
            const unsigned char cell = board[tile::cellIndex(c, r)];
            const int x = x0 + kCell * c;
            const int y = geometry::kBoardTop + kCell * r;
            // A cell whose picture is 0 gets no tile, so the background painted first shows
            // through.
            if (tile::picture(cell) != 0) {
                char name[8];
                // Picture numbers are written with two digits (7 becomes "07") and added to the
                // tile set's name, as the floor picture "01" is in preview.
                std::snprintf(name, sizeof name, "%02u", tile::picture(cell));
                art::drawImage(screen, book.render(side.mTileSet + std::string(name)), x, y);
            }
            // The overlays go on after the cell's picture so they cover it; a blocker is raised by
            // kTallRise and a goal by kGoalRise, so their tops stand out above the cell.
            if (tile::isBlocker(cell)) art::drawImage(screen, book.render("tiles/blocker"), x, y - geometry::kTallRise);
            if (tile::isSlide(cell)) art::drawImage(screen, book.render(side.mSlide), x, y);
            if (tile::isGoal(cell)) art::drawImage(screen, book.render("tiles/goal"), x, y - geometry::kGoalRise);
        }
    }
}

// Both boards as the game shows them, two heroes on each, and under them every
// hero picture in a row: walking and leaving on floor, falling over the void.
art::Image preview(const art::cArtBook& book) {
    // Fourteen frames, matching the loop below: the first eight walk and leave, the last six fall.
    const char* frames[] = {"north", "east", "south", "west", "exit1", "exit2", "exit3",
                            "exit4", "die1",  "die2", "die3",  "die4",  "die5",  "die6"};
    // The screen is made taller by two 64-pixel strips, which the loop at the end fills one realm
    // after another.
    art::Image screen(geometry::kScreenWidth, geometry::kScreenHeight + 2 * 64);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            // A dark blue gradient from top to bottom: depth is 18 on the first row and 7 on the
            // last, so y = 0 gives rgba(9, 9, 18).
            const unsigned depth = static_cast<unsigned>(18 - 12 * y / screen.height);
            screen.at(x, y) = art::rgba(depth / 2, depth / 2, depth);
        }
    }
    const level::cLevel sample = level::parseLevelText(kSample);
    drawBoard(screen, book, sample.mLeft, geometry::kLeftBoardX, false);
    drawBoard(screen, book, sample.mRight, geometry::kRightBoardX, true);
    const Hero left[] = {{1, 6, "east"}, {4, 9, "north"}};
    const Hero right[] = {{1, 6, "east"}, {2, 3, "north"}};
    // Heroes are raised by kTallRise, like blockers, so a hero's feet land on its cell.
    const int heroTop = geometry::kBoardTop - geometry::kTallRise;
    const std::string leftHero = realm::of(false).mHeroSet, rightHero = realm::of(true).mHeroSet;
    for (const Hero& h : left) {
        art::drawImage(screen, book.render(leftHero + h.frame), geometry::kLeftBoardX + kCell * h.column,
                       heroTop + kCell * h.row);
    }
    for (const Hero& h : right) {
        art::drawImage(screen, book.render(rightHero + h.frame), geometry::kRightBoardX + kCell * h.column,
                       heroTop + kCell * h.row);
    }
    // The hero strips begin just under the game screen's own height.
    int y = geometry::kScreenHeight;
    for (const realm::cRealm& side : realm::kRealms) {
        const std::string floor = side.mTileSet + std::string("01");
        for (int i = 0; i < 14; ++i) {
            // Frames sit 40 pixels apart, from x = 40 up to x = 560 for the fourteenth.
            const int x = 40 + 40 * i;
            // Only the first eight frames get a floor tile under them; the falling frames are
            // drawn over the bare background. The floor sits kTallRise lower than the hero, as on
            // a board.
            if (i < 8) art::drawImage(screen, book.render(floor), x, y + geometry::kTallRise);
            art::drawImage(screen, book.render(side.mHeroSet + std::string(frames[i])), x, y);
        }
        y += 64;
    }
    // The whole sheet is enlarged three times, as the usage text promises.
    return art::scaled(screen, 3);
}

} // namespace

int main(int argc, char** argv) {
    const char* const usage =
        "usage: lv-pictures SOURCES OUTPUT           write every picture as OUTPUT/NAME.png\n"
        "       lv-pictures SOURCES --preview FILE   a sample screen of both boards and heroes, 3x\n";
    return tool::run("lv-pictures", usage, [&] {
        // Three arguments mean sources and output; four are accepted only when the third is
        // --preview.
        const bool ok = argc == 3 || (argc == 4 && std::string(argv[2]) == "--preview");
        if (!ok) throw tool::cUsageError("a source directory and an output");
        art::cArtBook book;
        book.readDirectory(argv[1]);
        if (argc == 4) {
            // In preview mode only the sample is written, with no picture files.
            art::writePng(argv[3], preview(book));
            return 0;
        }
        const std::filesystem::path out(argv[2]);
        for (const std::string& name : book.pictures()) {
            const std::filesystem::path file = out / (name + ".png");
            // Picture names can hold a directory, such as "tiles/blocker", so each file's folder
            // is created first.
            std::filesystem::create_directories(file.parent_path());
            art::writePng(file.string(), book.render(name));
        }
        return 0;
    });
}
