// The splash, instructions, backgrounds and menu pictures as the game finds
// them in the built data: decodable, the size that fits where the game draws
// them, see-through where they cover a board, painted from the current font
// and icons, the large ones as palettes that the 16-bit screen shows as
// painted; and the palette maker and trimming behind that.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw.h"
#include "font.h"
#include "gameAssets.h"
#include "screenGeometry.h"
#include "screenPalette.h"
#include "screens.h"
#include "testSupport.h"

namespace {

const std::string kData = LV_DATA_DIR;
const std::string kSources = LV_SCREENS_SOURCE_DIR;

// The size of a shipped picture, from the list of the game's files.
const gameAssets::Picture& listed(const std::string& path) {
    for (const gameAssets::Picture& p : gameAssets::pictures()) {
        if (p.path == "data/" + path) return p;
    }
    throw std::runtime_error(path + " is not in the list of the game's files");
}

art::Image decode(const std::string& path) { return testing_support::decodePicture(path).image; }

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// A picture as SDL_image decodes it for the game.
Surface load(const std::string& path) {
    Surface surface(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!surface) throw std::runtime_error("IMG_Load " + path + ": " + SDL_GetError());
    return surface;
}

double luma(std::uint32_t c) { return 0.3 * art::red(c) + 0.59 * art::green(c) + 0.11 * art::blue(c); }

TEST(ScreenPictures, BuiltPicturesFitTheirPlacesAndMatchTheirSources) {
    const std::vector<screens::Picture> painted = screens::paintAll(screens::loadSources(kSources));
    ASSERT_EQ(painted.size(), 4 + std::size(geometry::kMenuPictures));
    for (std::size_t i = 0; i < painted.size(); ++i) {
        const gameAssets::Picture& want = listed(painted[i].path);
        SCOPED_TRACE(want.path);
        const art::Image built = decode(kData + "/" + painted[i].path);
        ASSERT_EQ(built.width, want.width);
        ASSERT_EQ(built.height, want.height);
        // Each fits on the screen where the game draws it.
        EXPECT_LE(painted[i].x + want.width, geometry::kScreenWidth);
        EXPECT_LE(painted[i].y + want.height, geometry::kScreenHeight);
        // The built file is what the sources paint today, pixel for pixel.
        ASSERT_EQ(painted[i].image.width, want.width);
        ASSERT_EQ(painted[i].image.height, want.height);
        int differing = 0;
        for (std::size_t p = 0; p < built.pixels.size(); ++p) differing += built.pixels[p] != painted[i].image.pixels[p];
        EXPECT_EQ(differing, 0) << "pixels differ from a fresh painting: rebuild the screens target";
    }
}

// The menu shows the selected level's boards under its five pictures: they
// must let the cells show, never hide a stretch of board behind a solid block.
TEST(ScreenPictures, MenuPicturesLetTheBoardsShowThrough) {
    for (const geometry::Placed& p : geometry::kMenuPictures) {
        SCOPED_TRACE(p.path);
        const art::Image image = decode(std::string(p.path).replace(0, 4, kData));
        int over = 0, clear = 0, solid = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                if (!geometry::onBoard(p.x + x, p.y + y)) continue;
                ++over;
                const unsigned a = art::alpha(image.at(x, y));
                clear += a == 0;
                solid += a == 255;
            }
        ASSERT_GT(over, 0);
        EXPECT_GE(clear * 10, over) << "at least a tenth of it is fully clear";
        EXPECT_LE(solid * 3, over) << "at most a third of it is solid";
    }
}

// Holes draw nothing, so the board areas of both backgrounds are a dark
// chasm, well darker than the stone frame around them.
TEST(ScreenPictures, BackgroundsAreDarkUnderTheBoards) {
    for (const char* path : {"tiles/back.png", "menu/background.png"}) {
        SCOPED_TRACE(path);
        const art::Image image = decode(kData + "/" + path);
        double board = 0, frame = 0;
        int boardCount = 0, frameCount = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                EXPECT_EQ(art::alpha(image.at(x, y)), 255u);
                (geometry::onBoard(x, y) ? board : frame) += luma(image.at(x, y));
                ++(geometry::onBoard(x, y) ? boardCount : frameCount);
            }
        board /= boardCount;
        frame /= frameCount;
        EXPECT_LT(board, 24.0);
        EXPECT_LT(board * 2, frame);
    }
}

// The game blits the backgrounds and the instructions whole every pass: as
// palette files they decode to 8-bit pictures, the cheapest to blit, and the
// 16-bit screen shows them as painted but for a few stray pixels.
TEST(ScreenPictures, LargeOpaquePicturesArePalettesThatLookAsPainted) {
    const std::vector<screens::Picture> painted = screens::paintAsDrawn(screens::loadSources(kSources));
    for (const char* path : {"tiles/back.png", "menu/background.png", "menu/instruct.png"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(load(kData + "/" + path)->format->BitsPerPixel, 8);
        const auto drawn = std::find_if(painted.begin(), painted.end(), [&](const auto& p) { return p.path == path; });
        ASSERT_NE(drawn, painted.end());
        const art::ScreenDifference d = art::differenceOn16BitScreen(drawn->image, decode(kData + "/" + path));
        EXPECT_GE(d.psnr, 60.0);
        EXPECT_LE(d.changed, geometry::kScreenWidth * geometry::kScreenHeight / 200)
            << "at most half a percent of the pixels";
    }
}

// A menu picture cut to its last pixel that is not fully clear draws, at the
// game's fixed place, exactly the screen pixels its full painting draws, over
// any screen: SDL's blit onto the 16-bit screen, compared pixel for pixel.
TEST(ScreenPictures, TrimmedMenuPicturesDrawTheSameScreen) {
    const std::vector<screens::Picture> painted = screens::paintAsDrawn(screens::loadSources(kSources));
    testing_support::cScratchDir scratch;
    auto screenOf = [](SDL_Surface* picture, int x, int y) {
        Surface screen(SDL_CreateRGBSurface(SDL_SWSURFACE, geometry::kScreenWidth, geometry::kScreenHeight,
                                            geometry::kScreenBits, 0xF800, 0x07E0, 0x001F, 0),
                       SDL_FreeSurface);
        // Stripes of every shade under the picture, so any pixel it touches shows.
        for (int r = 0; r < geometry::kScreenHeight; ++r) {
            SDL_Rect row = {0, static_cast<Sint16>(r), static_cast<Uint16>(geometry::kScreenWidth), 1};
            SDL_FillRect(screen.get(), &row, static_cast<Uint32>(r * 977u) & 0xFFFF);
        }
        SDL_Rect where = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_UpperBlit(picture, nullptr, screen.get(), &where);
        const auto* bytes = static_cast<const Uint8*>(screen->pixels);
        return std::vector<Uint8>(bytes, bytes + screen->pitch * screen->h);
    };
    for (const geometry::Placed& p : geometry::kMenuPictures) {
        SCOPED_TRACE(p.path);
        const std::string path = std::string(p.path).substr(5); // below data/
        const auto drawn = std::find_if(painted.begin(), painted.end(), [&](const auto& d) { return d.path == path; });
        ASSERT_NE(drawn, painted.end());
        art::writePng("full.png", drawn->image);
        const Surface full = load("full.png");
        const Surface built = load(kData + "/" + path);
        EXPECT_LE(built->w * built->h, full->w * full->h);
        EXPECT_TRUE(screenOf(full.get(), p.x, p.y) == screenOf(built.get(), p.x, p.y));
    }
}

TEST(ScreenPalette, KeepsWhatTheScreenShowsAndMergesTheLeastSeen) {
    // 512 painted colours that the screen shows as 64: nothing to merge.
    art::Image alike(512, 1);
    for (int i = 0; i < 512; ++i) {
        const int shown = i % 64, variant = i / 64;
        alike.pixels[std::size_t(i)] = art::rgba(8 * (shown % 32) + variant, 4 * (shown / 32) + variant % 4, 96 + variant);
    }
    art::ScreenDifference d = art::differenceOn16BitScreen(alike, art::paletteFor16BitScreen(alike));
    EXPECT_EQ(d.coloursA, 64);
    EXPECT_EQ(d.coloursB, 64);
    EXPECT_EQ(d.changed, 0);

    // 256 common colours, twenty pixels each and three screen steps apart, and
    // 44 single pixels each one blue step off a common one: the single pixels
    // join their common colours, one step away, and the common ones stay.
    auto shown = [](int r5, int g6, int b5) { return art::rgba(r5 << 3, g6 << 2, b5 << 3); };
    art::Image mixed(256 * 20 + 44, 1);
    int x = 0;
    for (int c = 0; c < 256; ++c)
        for (int n = 0; n < 20; ++n) mixed.at(x++, 0) = shown(3 * (c % 8), 3 * (c / 8 % 8), 3 * (c / 64));
    for (int c = 0; c < 44; ++c) mixed.at(x++, 0) = shown(3 * (c % 8), 3 * (c / 8 % 8), 3 * (c / 64) + 1);
    const art::Image fit = art::paletteFor16BitScreen(mixed, 256);
    d = art::differenceOn16BitScreen(mixed, fit);
    EXPECT_EQ(d.coloursA, 300);
    EXPECT_EQ(d.coloursB, 256);
    EXPECT_EQ(d.changed, 44);
    EXPECT_LE(d.largest, 9); // one step of five bits, widened to eight
    for (int c = 0; c < 44; ++c) EXPECT_EQ(fit.at(256 * 20 + c, 0), fit.at(20 * c, 0)) << c;

    EXPECT_THROW(art::paletteFor16BitScreen(art::Image(2, 2, art::rgba(1, 2, 3, 200))), std::invalid_argument);
}

TEST(ScreenPalette, TrimsOnlyClearColumnsAtTheRightAndRowsAtTheBottom) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> inked; // pixels not fully clear, the rest clear
        int w, h;
    };
    const Case cases[] = {
        {"clear margins all round: left and top stay", {{2, 3}, {5, 6}}, 6, 7},
        {"ink in the last column and row", {{9, 0}, {0, 9}}, 10, 10},
        {"nothing but a faint pixel", {{4, 4}}, 5, 5},
        {"all clear: one pixel is left", {}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        art::Image image(10, 10);
        for (auto [x, y] : c.inked) image.at(x, y) = art::rgba(200, 100, 50, 1);
        const art::Image trimmed = art::trimmedRightAndBottom(image);
        EXPECT_EQ(trimmed.width, c.w);
        EXPECT_EQ(trimmed.height, c.h);
        for (auto [x, y] : c.inked) EXPECT_EQ(trimmed.at(x, y), image.at(x, y));
    }
}

TEST(PixelFont, CoversTheLettersDigitsAndArrowsTheScreensUse) {
    const art::cFont font = art::cFont::load(kSources + "/font.txt");
    const std::u32string wanted = art::decodeUtf8(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'-()/\u00b7\u2190\u2191\u2192");
    for (char32_t c : wanted) EXPECT_TRUE(font.has(c)) << "U+" << std::hex << unsigned(c);
}

TEST(PixelFont, DrawsScaledInkInsideItsOutline) {
    const art::cFont font = art::cFont::parse("[x]\n#.\n.#\n");
    art::Image image(8, 8);
    art::TextStyle style;
    style.scale = 2;
    style.top = style.bottom = art::rgba(255, 255, 255);
    style.outline = art::rgba(255, 0, 0);
    style.outlineWidth = 1;
    font.draw(image, 1, 1, "x", style);
    const std::uint32_t ink = art::rgba(255, 255, 255), ring = art::rgba(255, 0, 0);
    struct Expect {
        int x, y;
        std::uint32_t c;
    };
    const Expect expected[] = {
        {1, 1, ink},  {2, 2, ink},  {3, 3, ink},  {4, 4, ink},  // the two ink pixels, doubled
        {3, 1, ring}, {1, 3, ring}, {0, 0, ring}, {5, 5, ring}, // paper next to ink, corners too
        {3, 2, ring}, {6, 6, 0},    {0, 5, 0},    {5, 0, 0},    {6, 1, 0},
    };
    for (const Expect& e : expected) EXPECT_EQ(image.at(e.x, e.y), e.c) << e.x << "," << e.y;
    EXPECT_EQ(font.width("xx", 2), 10); // two glyphs of 2 and one paper column, doubled
}

TEST(ScreenSources, BrokenFontTextIsRefused) {
    struct Case {
        const char* what;
        std::function<void()> parse;
    };
    const Case cases[] = {
        {"glyph rows of unequal width", [] { art::cFont::parse("[a]\n##\n#\n"); }},
        {"glyphs of unequal height", [] { art::cFont::parse("[a]\n#\n#\n\n[b]\n#\n"); }},
        {"a stray character in a glyph", [] { art::cFont::parse("[a]\n#x\n"); }},
        {"a glyph named twice", [] { art::cFont::parse("[a]\n#\n\n[a]\n#\n"); }},
        {"pixels before any glyph", [] { art::cFont::parse("##\n"); }},
        {"a character the font lacks", [] { art::cFont::parse("[a]\n#\n").width("ab"); }},
    };
    for (const Case& c : cases) EXPECT_THROW(c.parse(), std::runtime_error) << c.what;
}

} // namespace
