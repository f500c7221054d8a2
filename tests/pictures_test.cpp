// The board and hero pictures: the text pixel-art reader, the built
// pictures the game asks for, and how each kind of cell reads on a board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gameAssets.h"
#include "image.h"
#include "ops.h"
#include "pixelArt.h"
#include "realm.h"
#include "screenGeometry.h"
#include "testSupport.h"

namespace {

constexpr std::uint32_t kRed = art::rgba(255, 0, 0);
constexpr std::uint32_t kBlue = art::rgba(0, 0, 255);
constexpr std::uint32_t kWhite = art::rgba(255, 255, 255);

const char* const kBook = R"(# a remark
palette warm
  r ff0000   red
  h ff000080 red, half
palette cold from warm
  r 0000ff
  w ffffff

part dot 2x1
  use warm
  grid
r.

picture flag 3x2
  use warm
  grid
rh.
.rr

  stamp dot 1 1
picture flag-cold from flag with warm=cold
picture flag-back from flag
  mirror
picture flag-white 3x2
  use cold
  grid
..w

  under flag
)";

art::Image render(const std::string& text, const std::string& name) {
    art::cArtBook book;
    book.read(text, "t.art");
    return book.render(name);
}

} // namespace

TEST(PixelArt, GridsPalettesAndPicturesMadeFromOthers) {
    art::cArtBook book;
    book.read(kBook, "t.art");
    EXPECT_EQ(book.pictures(), (std::vector<std::string>{"flag", "flag-back", "flag-cold", "flag-white"}));

    const art::Image flag = book.render("flag");
    ASSERT_EQ(flag.width, 3);
    ASSERT_EQ(flag.height, 2);
    EXPECT_EQ(flag.pixels, (std::vector<std::uint32_t>{kRed, 0xff000080, 0, 0, kRed, kRed}));

    // The swap reaches the stamped part too; the cold palette has no 'h' and
    // takes it from the palette it is based on.
    EXPECT_EQ(book.render("flag-cold").pixels, (std::vector<std::uint32_t>{kBlue, 0xff000080, 0, 0, kBlue, kBlue}));
    EXPECT_EQ(book.render("flag-back").pixels, (std::vector<std::uint32_t>{0, 0xff000080, kRed, kRed, kRed, 0}));
    // 'under' goes behind: the white corner stays, the flag fills the rest.
    EXPECT_EQ(book.render("flag-white").pixels, (std::vector<std::uint32_t>{kRed, 0xff000080, kWhite, 0, kRed, kRed}));
}

TEST(PixelArt, FaultsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* picture; // rendered when the fault shows only then
        const char* where;
        const char* what;
    };
    const Case cases[] = {
        {"palette p\n  r ff00\n", nullptr, "t.art:2", "not a colour"},
        {"palette p\n  r ff0000\n  r 00ff00\n", nullptr, "t.art:3", "given twice"},
        {"palette p\n  . 000000\n", nullptr, "t.art:2", "always transparent"},
        {"picture a 2x2\n  use p\n  grid\nrr\nr\n", nullptr, "t.art:5", "row is 1 wide"},
        {"picture a 2x2\n  use p\n  grid\nr r\n", nullptr, "t.art:4", "no spaces"},
        {"picture a 2x2\n  wobble\n", nullptr, "t.art:2", "unknown step"},
        {"picture a 2\n", nullptr, "t.art:1", "size"},
        {"picture ../a 2x2\n", nullptr, "t.art:1", "bad name"},
        {"picture a 1x1\npicture a 1x1\n", nullptr, "t.art:2", "declared twice"},
        {"picture a 1x1\n  fade 150%\n", nullptr, "t.art:2", "up to 100%"},
        {"palette p\n  r ff0000\npicture a 1x1\n  use p\n  grid\nq\n", "a", "t.art:5", "no colour 'q'"},
        {"picture a 1x1\n  grid\nr\n", "a", "t.art:2", "use PALETTE"},
        {"palette p\n  r ff0000\npicture a 1x1\n  use p\n  grid 1 0\nr\n", "a", "t.art:5", "does not fit"},
        {"picture a 1x1\n  stamp b\n", "a", "t.art:2", "no picture 'b'"},
        {"picture a 1x1\n  stamp b\npicture b 1x1\n  stamp a\n", "a", "t.art:", "drawn from itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            art::cArtBook book;
            book.read(c.text, "t.art");
            if (c.picture != nullptr) book.render(c.picture);
            ADD_FAILURE() << "accepted";
        } catch (const art::cArtError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
    }
}

TEST(PixelArt, WholePictureSteps) {
    const std::string square = "palette p\n  w ffffff\n  r ff0000\npicture sq 4x4\n  use p\n  grid\nww..\nww..\n....\n....\n\n";
    // Halving about the top-left corner leaves one white pixel there.
    const art::Image half = render(square + "  scale 50% 0 0\n", "sq");
    EXPECT_EQ(half.at(0, 0), kWhite);
    EXPECT_EQ(half.at(1, 0), 0u);
    EXPECT_EQ(half.at(0, 1), 0u);
    // Halving about the middle keeps the square's corner at the middle,
    // blended from the four pixels it covers.
    const art::Image centred = render(square + "  scale 50% 2 2\n", "sq");
    EXPECT_EQ(centred.at(1, 1), kWhite);
    EXPECT_EQ(centred.at(0, 0), 0u);
    EXPECT_EQ(centred.at(2, 2), 0u);

    const art::Image moved = render(square + "  move 2 1\n  outline ff0000\n", "sq");
    EXPECT_EQ(moved.at(2, 1), kWhite);
    EXPECT_EQ(moved.at(0, 0), 0u);
    EXPECT_EQ(moved.at(1, 1), kRed);  // the rim, left of the square
    EXPECT_EQ(moved.at(2, 0), kRed);  // and above it
    EXPECT_EQ(moved.at(1, 0), 0u);    // not on the diagonal

    const art::Image faded = render(square + "  tint 000000 50%\n  fade 50%\n", "sq");
    EXPECT_EQ(faded.at(0, 0), art::rgba(128, 128, 128, 128));
}

namespace {

enum class eLook { Opaque, Standing, Sheet };

struct Wanted {
    std::string path; // below data/
    int width, height;
    eLook look;
};

// The board and hero pictures of the game's list, and how each must look.
std::vector<Wanted> wantedPictures() {
    std::vector<Wanted> all;
    for (const gameAssets::Picture& p : gameAssets::pictures()) {
        if (p.path.rfind("data/menu/", 0) == 0 || p.path == "data/tiles/back.png") continue; // the screens'
        const std::string path = p.path.substr(5); // below data/
        const bool cell = path.rfind("tiles/A", 0) == 0 || path.rfind("tiles/D", 0) == 0;
        const bool sheet = path == "tiles/ice.png" || path == "tiles/oil.png";
        all.push_back({path, p.width, p.height, cell ? eLook::Opaque : sheet ? eLook::Sheet : eLook::Standing});
    }
    return all;
}

} // namespace

// Every picture the game draws on a board is built, decodes, has its size,
// is see-through where it must be, and is what its source says.
TEST(BuiltPictures, EveryBoardAndHeroPicture) {
    art::cArtBook book;
    book.readDirectory(LV_PICTURE_SOURCES);
    for (const Wanted& w : wantedPictures()) {
        SCOPED_TRACE(w.path);
        const std::string file = std::string(LV_DATA_DIR) + "/" + w.path;
        const testing_support::DecodedPicture decoded = testing_support::decodePicture(file);
        ASSERT_EQ(decoded.image.width, w.width);
        ASSERT_EQ(decoded.image.height, w.height);
        // An opaque cell is written without an alpha channel, which blits faster.
        if (w.look != eLook::Opaque) {
            ASSERT_TRUE(decoded.alpha) << "no alpha channel";
        }

        const std::vector<std::uint32_t>& pixels = decoded.image.pixels;
        int clear = 0, solid = 0;
        for (std::uint32_t p : pixels) {
            clear += (p & 255) == 0;
            solid += (p & 255) == 255;
        }
        const int seen = static_cast<int>(pixels.size()) - clear;
        const int all = static_cast<int>(pixels.size());
        switch (w.look) {
        case eLook::Opaque: EXPECT_EQ(solid, all); break;
        // Fading frames may have nothing fully opaque left, but never nothing at all.
        case eLook::Standing: EXPECT_GT(clear, all / 4); EXPECT_GT(seen, 0); break;
        case eLook::Sheet: EXPECT_EQ(solid, 0); EXPECT_LT(clear, all / 4); break;
        }

        const std::string name = w.path.substr(0, w.path.size() - 4);
        ASSERT_TRUE(book.has(name));
        EXPECT_EQ(pixels, book.render(name).pixels) << "build/data is stale or the writer changed the pixels";
    }
}

// A walking hero stands in its own cell: its feet reach the bottom rows and
// nothing but horns, halo or wings rises more than the cell above allows.
TEST(BuiltPictures, HeroesStandInTheirCell) {
    art::cArtBook book;
    book.readDirectory(LV_PICTURE_SOURCES);
    for (const char* hero : {"devil/", "angel/"}) {
        for (const char* frame : {"north", "east", "south", "west"}) {
            SCOPED_TRACE(std::string(hero) + frame);
            const art::Image image = book.render(std::string(hero) + frame);
            int lowestSolid = -1;
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    if ((image.at(x, y) & 255) == 255) lowestSolid = y;
                }
            }
            EXPECT_GE(lowestSolid, 48);
        }
        // West is east seen in a mirror.
        EXPECT_EQ(book.render(std::string(hero) + "west").pixels,
                  art::mirrored(book.render(std::string(hero) + "east")).pixels);
    }
}

namespace {

// How a person tells cells apart at a glance: by colour. A look is the mean
// colour of a cell as the game draws it, in CIE L*a*b*, where a distance of
// about 2 is just seen and one above 10 reads as another colour.
struct cLab {
    double L, a, b;
};

double linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

cLab labOf(double r, double g, double b) {
    const double R = linear(unsigned(r)), G = linear(unsigned(g)), B = linear(unsigned(b));
    const double X = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 0.95047;
    const double Y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
    const double Z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

cLab labOf(std::uint32_t c) { return labOf(c >> 24, (c >> 16) & 255, (c >> 8) & 255); }

double distance(const cLab& p, const cLab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

// `top` drawn over `image` with its row `fromRow` on the image's top row.
void drawOver(art::Image& image, const art::Image& top, int fromRow) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width && y + fromRow < top.height; ++x) {
            if (y + fromRow < 0) continue;
            const std::uint32_t s = top.at(x, y + fromRow), d = image.at(x, y);
            const double a = (s & 255) / 255.0;
            const auto mix = [&](int shift) {
                return unsigned(std::lround(((s >> shift) & 255) * a + ((d >> shift) & 255) * (1 - a)));
            };
            image.at(x, y) = art::rgba(mix(24), mix(16), mix(8));
        }
    }
}

cLab meanLook(const art::Image& cell) {
    double r = 0, g = 0, b = 0;
    for (std::uint32_t p : cell.pixels) {
        r += p >> 24;
        g += (p >> 16) & 255;
        b += (p >> 8) & 255;
    }
    const double n = double(cell.pixels.size());
    return labOf(r / n, g / n, b / n);
}

// One realm's cells as the game draws them over the backdrop, which shows
// through a hole: the cell picture, then its overlay from its place above.
struct cRealmCells {
    const art::cArtBook& book;
    const char* set;   // the realm's cell pictures
    const char* slide; // the realm's slide overlay
    std::uint32_t hole;

    art::Image cell(int picture, const char* overlay = nullptr, int rise = 0) const {
        art::Image image(geometry::kCell, geometry::kCell, hole);
        char name[16];
        std::snprintf(name, sizeof name, "%s%02d", set, picture);
        drawOver(image, book.render(name), 0);
        if (overlay != nullptr) drawOver(image, book.render(overlay), rise);
        return image;
    }
};

// The backdrop's mean colour over one board: what a hole shows.
std::uint32_t holeColour(bool rightSide) {
    const testing_support::DecodedPicture back = testing_support::decodePicture(std::string(LV_DATA_DIR) + "/tiles/back.png");
    double r = 0, g = 0, b = 0, n = 0;
    const int x0 = rightSide ? 352 : 32;
    for (int y = 32; y < 448; ++y) {
        for (int x = x0; x < x0 + 256; ++x) {
            const std::uint32_t p = back.image.at(x, y);
            r += p >> 24;
            g += (p >> 16) & 255;
            b += (p >> 8) & 255;
            ++n;
        }
    }
    return art::rgba(unsigned(r / n), unsigned(g / n), unsigned(b / n));
}

} // namespace

// Every cell's kind reads at a glance in both realms: each floor variant is
// the plain floor's colour with marks in the floor's own shades, far from
// every other kind; ice and oil stand apart from floors and from a hole.
TEST(BoardLooks, EachKindReadsAsItself) {
    art::cArtBook book;
    book.readDirectory(LV_PICTURE_SOURCES);
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "Vexmoor" : "Lumora");
        const cRealmCells cells{book, realm::of(right).mTileSet, realm::of(right).mSlide, holeColour(right)};
        const art::Image plain = cells.cell(1);
        const cLab floor = meanLook(plain);
        struct cKind {
            const char* name;
            cLab look;
        };
        const cKind others[] = {
            {"hole", labOf(cells.hole)},
            {"slide", meanLook(cells.cell(10, cells.slide, 0))},
            {"goal", meanLook(cells.cell(12, "tiles/goal", geometry::kGoalRise))},
            {"blocker", meanLook(cells.cell(7, "tiles/blocker", geometry::kTallRise))},
        };
        std::vector<std::uint32_t> seen = plain.pixels;
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        std::vector<cLab> floorColours;
        for (std::uint32_t p : seen) floorColours.push_back(labOf(p));

        for (int variant : {2, 3, 4, 5, 6, 15}) {
            SCOPED_TRACE("floor " + std::to_string(variant));
            const art::Image cell = cells.cell(variant);
            const cLab look = meanLook(cell);
            EXPECT_LT(distance(look, floor), 8) << "not the plain floor's colour";
            for (const cKind& k : others) EXPECT_GT(distance(look, k.look), 12) << "reads like a " << k.name;
            // Marks in colours the plain floor does not have (a glow, a
            // coloured disc) read as something lying there, not as floor.
            int stray = 0;
            for (std::uint32_t p : cell.pixels) {
                double nearest = 1e9;
                for (const cLab& c : floorColours) nearest = std::min(nearest, distance(labOf(p), c));
                stray += nearest > 15;
            }
            EXPECT_LE(stray, int(cell.pixels.size()) / 20) << "pixels in colours no floor has";
        }
        EXPECT_GT(distance(others[1].look, floor), 15) << "a slide reads like a floor";
        EXPECT_GT(distance(others[1].look, others[0].look), 25) << "a slide reads like a hole";
        EXPECT_GT(distance(others[2].look, floor), 15) << "a goal reads like a floor";
        EXPECT_GT(distance(others[3].look, floor), 15) << "a blocker reads like a floor";
    }
}

// What stands on a cell and rises into the cell above leaves that cell's
// kind in view, and a hero standing there never seems to stand on a pillar:
// the blocker keeps within its own cell, the goal's light rises only a glint.
TEST(BoardLooks, TallPicturesLeaveTheCellAboveInView) {
    art::cArtBook book;
    book.readDirectory(LV_PICTURE_SOURCES);
    struct cCase {
        const char* name;
        int rise;       // how far above its cell the game draws it
        int allowed;    // pixels at least half opaque over the cell above
    };
    for (const cCase& c : {cCase{"tiles/blocker", 24, 0}, cCase{"tiles/goal", 8, 16}}) {
        SCOPED_TRACE(c.name);
        const art::Image image = book.render(c.name);
        int over = 0;
        for (int y = 0; y < c.rise; ++y) {
            for (int x = 0; x < image.width; ++x) over += (image.at(x, y) & 255) >= 128;
        }
        EXPECT_LE(over, c.allowed);
    }
}
