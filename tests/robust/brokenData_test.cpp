// The game over a damaged data tree: pictures and sounds missing or broken,
// the whole tree missing, and level files of every wrong shape. Each case runs
// in a process of its own, so that a crash or a hang fails that case alone,
// and the one sound cache starts empty.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <optional>

#include "cSounds.h"
#include "cWorld.h"
#include "fixture.h"
#include "isolated.h"
#include "player.h"
#include "sub.h"
#include "testSupport.h"
#include "wav.h"

namespace fs = std::filesystem;

using testing_support::cScratchDir;
using testing_support::writeFile;
using Bytes = std::vector<unsigned char>;

namespace {

std::string testName(std::string text) {
    for (char& c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return text;
}

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The colour the screen shows at (x, y).
Uint32 pixelAt(SDL_Surface* screen, int x, int y) {
    SDL_LockSurface(screen);
    const Uint8* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
    const Uint32 value = reinterpret_cast<const Uint16*>(row)[x];
    SDL_UnlockSurface(screen);
    return value;
}

Uint32 screenColour(SDL_Surface* screen, std::uint32_t rgb) {
    return SDL_MapRGB(screen->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Escape in the menu through the real loop: one pass, then it returns.
void quitFromMenu(cGame& game, Player& player) {
    ASSERT_EQ(player.probe().mode(), MODE_MENU);
    player.hold({SDLK_ESCAPE});
    game.run();
    EXPECT_TRUE(player.probe().quitting());
}

void expectAt(Player& player, std::int8_t mode, int level) {
    EXPECT_EQ(player.probe().mode(), mode);
    EXPECT_EQ(player.probe().level(), level);
}

} // namespace

// ---- Pictures and sounds: missing, cut short, not what they claim to be, or
// a directory or a named pipe in their place, or crafted to hurt a decoder
// (another format under the name, sizes no game picture or sound has).

struct FileDamage {
    std::string name;
    std::string path;
    enum Kind { missing, truncated, garbage, directory, pipe, crafted } kind;
    Bytes content = {}; // what a crafted file holds
};

namespace crafted {

Bytes text(const std::string& t) { return Bytes(t.begin(), t.end()); }

void put(Bytes& b, std::uint32_t v, int n, bool bigEndian = false) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * (bigEndian ? n - 1 - i : i))));
}

// A GIF whose screen and one image are 65535 x 65535, with one pixel of data.
Bytes hugeGif() {
    Bytes b = text("GIF89a");
    put(b, 0xFFFF, 2), put(b, 0xFFFF, 2), b.insert(b.end(), {0x80, 0, 0}); // screen, 2-colour table
    b.insert(b.end(), {0, 0, 0, 0xFF, 0xFF, 0xFF});
    b.push_back(',');
    put(b, 0, 2), put(b, 0, 2), put(b, 0xFFFF, 2), put(b, 0xFFFF, 2), b.push_back(0);
    b.insert(b.end(), {2, 2, 0x44, 0x01, 0, ';'});
    return b;
}

// An XPM that declares `header` ("width height colours chars") and one row.
Bytes xpm(const std::string& header) {
    return text("/* XPM */\nstatic char *x[] = {\n\"" + header + "\",\n\"a c #FF0000\",\n\"a\"\n};\n");
}

// A PNG signature and IHDR (8-bit RGBA) of the given size, with its CRC,
// then the first bytes of its picture data and nothing more: a file cut short.
Bytes pngCutShort(std::uint32_t width, std::uint32_t height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&b](const char* type, const Bytes& body) {
        put(b, static_cast<std::uint32_t>(body.size()), 4, true);
        const std::size_t start = b.size();
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), body.begin(), body.end());
        put(b, static_cast<std::uint32_t>(crc32(0, b.data() + start, static_cast<uInt>(b.size() - start))), 4, true);
    };
    Bytes header;
    put(header, width, 4, true), put(header, height, 4, true), header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    Bytes zeros(4096, 0);
    Bytes packed(compressBound(zeros.size()));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, zeros.data(), zeros.size());
    packed.resize(packedSize / 2); // the stream breaks off
    chunk("IDAT", packed);
    return b;
}

// A WAV of 2000 bytes of silence with the given format fields (and any
// bytes the format adds to them); `dataBytes` is what its data chunk declares.
Bytes wav(unsigned format, unsigned channels, std::uint32_t rate, unsigned blockAlign, unsigned bits,
          std::uint32_t dataBytes = 2000, const Bytes& formatExtra = {}) {
    Bytes b = synth::wavHead({format, channels, rate, bits, blockAlign, {}}, dataBytes,
                             static_cast<std::uint32_t>(36 + formatExtra.size() + 2000), {}, formatExtra);
    b.resize(b.size() + 2000, 0x11);
    return b;
}

} // namespace crafted

void PrintTo(const FileDamage& d, std::ostream* os) { *os << d.name; }

class DamagedFile : public ::testing::TestWithParam<FileDamage> {
protected:
    void SetUp() override { fixture::writeAll(); }
    cScratchDir dir;
};

// A damaged picture or sound changes nothing in play: the same screens follow
// one another, levels are won and lost as with the whole tree, and the game
// quits. Whatever still loads is still drawn and heard.
TEST_P(DamagedFile, PlaysAsWithTheWholeTree) {
    const FileDamage& damage = GetParam();
    const Bytes whole = fileBytes(damage.path);
    switch (damage.kind) {
    case FileDamage::missing: fs::remove(damage.path); break;
    case FileDamage::truncated: writeFile(damage.path, Bytes(whole.begin(), whole.begin() + whole.size() / 2)); break;
    case FileDamage::garbage: testing_support::writeText(damage.path, "this is not what it claims to be"); break;
    case FileDamage::directory: fs::remove(damage.path); fs::create_directory(damage.path); break;
    case FileDamage::pipe: fs::remove(damage.path); mkfifo(damage.path.c_str(), 0600); break; // nobody writes
    case FileDamage::crafted: writeFile(damage.path, damage.content); break;
    }

    runIsolated([&] {
        cGame game;
        Player player(game);
        ASSERT_TRUE(game.init());
        player.pass(); // one splash pass, then on without waiting for SDL's clock
        player.probe().setMode(MODE_INSTRUCTIONS);
        player.press(SDLK_SPACE);
        expectAt(player, MODE_MENU, 1);
        player.press(SDLK_RIGHT);
        player.press(SDLK_LEFT);
        player.press(SDLK_SPACE);
        expectAt(player, MODE_GAME, 1);
        for (int i = 0; i < 4; ++i) player.press(SDLK_RIGHT); // every facing once
        player.press(SDLK_UP);
        player.press(SDLK_UP);
        player.passes(6); // both exit animations
        expectAt(player, MODE_GAME, 2);
        player.press(SDLK_ESCAPE);
        expectAt(player, MODE_MENU, 2);
        player.press(SDLK_SPACE);
        player.press(SDLK_RIGHT);
        player.press(SDLK_UP); // both fall
        player.passes(6); // the death animations: six more frames, the last shown twice
        expectAt(player, MODE_GAME, 2);
        player.pass(); // they have run out: lost
        expectAt(player, MODE_MENU, 2);
        quitFromMenu(game, player);

        SDL_Surface* screen = player.probe().screen();
        if (damage.path != "data/menu/background.png") {
            EXPECT_EQ(pixelAt(screen, 5, 5), screenColour(screen, fixture::colourOf("data/menu/background.png")));
        }
        // The session asked for every picture of the tree (a failed one keeps an
        // empty entry), and for the realm directory that the hero who finished
        // first names once it has vanished.
        EXPECT_EQ(player.probe().cachedPictures(), fixture::pictures().size() + 1);
        if (damage.kind == FileDamage::crafted) {
            EXPECT_EQ(player.probe().cachedPicture(damage.path), nullptr);
        }
        // A WAV cut short may be refused or played as far as it goes (the two
        // SDL 1.2 libraries differ); every other damaged sound stays unheard.
        for (const std::string& sound : fixture::sounds()) {
            if (sound == damage.path && damage.kind == FileDamage::truncated) continue;
            EXPECT_EQ(cSounds::inst()->chunk(sound) == nullptr, sound == damage.path) << sound;
        }
        game.end();
    });
}

std::vector<FileDamage> damagedFiles() {
    std::vector<FileDamage> list;
    for (const auto* paths : {&fixture::pictures(), &fixture::sounds()}) {
        for (const std::string& path : *paths) list.push_back({"missing_" + testName(path), path, FileDamage::missing});
    }
    const std::pair<std::string, FileDamage::Kind> broken[] = {
        {"data/menu/background.png", FileDamage::truncated}, {"data/devil/east.png", FileDamage::truncated},
        {"data/tiles/A01.png", FileDamage::garbage},         {"data/angel/die3.png", FileDamage::garbage},
        {"data/sounds/step.wav", FileDamage::truncated},     {"data/sounds/win.wav", FileDamage::garbage},
        {"data/menu/logo.png", FileDamage::directory},       {"data/sounds/ohno.wav", FileDamage::directory},
        {"data/tiles/goal.png", FileDamage::pipe},           {"data/sounds/win.wav", FileDamage::pipe},
    };
    const char* const names[] = {"missing_", "truncated_", "garbage_", "directory_", "pipe_"};
    for (const auto& [path, kind] : broken) list.push_back({names[kind] + testName(path), path, kind});

    // Each would crash SDL's decoders, hang them, or stall every frame for
    // seconds: the game's file checks must keep all of them from a decoder.
    const std::string splash = "data/menu/tovrin.png";
    const std::string cell = "data/tiles/A01.png";
    const std::string step = "data/sounds/step.wav";
    const std::tuple<std::string, std::string, Bytes> craftedFiles[] = {
        {"gif_65535_square", splash, crafted::hugeGif()},
        {"xpm_2G_colours", cell, crafted::xpm("1 1 2147483647 1")},
        {"xpm_16000_square_one_row", splash, crafted::xpm("16000 16000 1 1")},
        {"png_16000_square_cut_short", cell, crafted::pngCutShort(16000, 16000)},
        {"png_2049_wide_cut_short", cell, crafted::pngCutShort(2049, 1)},
        {"wav_no_channels", step, crafted::wav(1, 0, 22050, 2, 16)},
        {"wav_0_Hz", step, crafted::wav(1, 1, 0, 2, 16)},
        {"wav_1_Hz", step, crafted::wav(1, 1, 1, 2, 16)},
        // IMA ADPCM: 2 more bytes, then 1017 samples a block of 0 bytes.
        {"wav_adpcm_block_align_0", step, crafted::wav(0x11, 1, 22050, 0, 4, 2000, {2, 0, 0xF9, 0x03})},
        {"wav_data_past_the_end", step, crafted::wav(1, 1, 22050, 2, 16, 0x7FFFFFF0)},
        {"wav_12_bits", step, crafted::wav(1, 1, 22050, 2, 12)},
    };
    for (const auto& [name, path, bytes] : craftedFiles) list.push_back({name, path, FileDamage::crafted, bytes});
    return list;
}

INSTANTIATE_TEST_SUITE_P(EachFile, DamagedFile, ::testing::ValuesIn(damagedFiles()),
                         [](const auto& info) { return info.param.name; });

// ---- No data at all: the start fails, naming the folder it looked for.

namespace {
std::vector<std::pair<std::string, std::string>> gBoxes;
bool recordBox(const std::string& title, const std::string& text) {
    gBoxes.emplace_back(title, text);
    return true;
}
} // namespace

struct MissingTree {
    std::string name;
    void (*make)(); // what stands where data/ should be
    std::string why;
};

void PrintTo(const MissingTree& m, std::ostream* os) { *os << m.name; }

class NoDataTree : public ::testing::TestWithParam<MissingTree> {
protected:
    cScratchDir dir;
};

TEST_P(NoDataTree, TheStartFailsNamingTheFolder) {
    GetParam().make();
    const std::string expected = "No game data found: Lumora And Vexmoor cannot read its data folder " +
                                 (fs::current_path() / "data").string() + " (" + GetParam().why + ").";
    runIsolated([&] {
        platform::setMessageBox(recordBox);
        const std::string out = runFailedStart();
        ASSERT_EQ(gBoxes.size(), 1u);
        EXPECT_EQ(gBoxes[0].first, "Error");
        EXPECT_EQ(gBoxes[0].second, expected);
        EXPECT_EQ(out, expected + "\n");
    });
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, NoDataTree,
    ::testing::Values(MissingTree{"missing", [] {}, std::strerror(ENOENT)},
                      MissingTree{"a_file", [] { testing_support::writeText("data", "not a folder"); },
                                  std::strerror(ENOTDIR)},
                      MissingTree{"a_dangling_link", [] { fs::create_symlink("gone", "data"); }, std::strerror(ENOENT)}),
    [](const auto& info) { return info.param.name; });

// A folder that cannot be listed is as good as none (root may list anything).
TEST(NoDataTreeUnreadable, TheStartFailsNamingTheFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    cScratchDir dir;
    fixture::writeAll();
    fs::permissions("data", fs::perms::none);
    runIsolated([&] {
        platform::setMessageBox(recordBox);
        ::testing::internal::CaptureStdout();
        cGame game;
        EXPECT_FALSE(game.init());
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find((fs::current_path() / "data").string() + " (" + std::strerror(EACCES) + ")"),
                  std::string::npos)
            << out;
    });
    fs::permissions("data", fs::perms::owner_all);
}

// ---- Level files of every wrong shape.

struct LevelDamage {
    std::string name;
    int realm, level;
    enum Kind { bytes, directory, pipe } kind;
    Bytes content;
    Bytes board; // the board it leaves, by cell
    std::optional<std::tuple<int, int, signed char>> hero; // x, y, facing
};

void PrintTo(const LevelDamage& d, std::ostream* os) { *os << d.name; }

class DamagedLevel : public ::testing::TestWithParam<LevelDamage> {
protected:
    void SetUp() override { fixture::writeAll(); }
    cScratchDir dir;
};

// The damaged file is read when its level is chosen in the menu; the board
// then holds what the file gave it, the hero stands where its last mark put
// it (or where it was), and play either goes on or, with no hero, is lost at
// once. Either way the game gets back to the menu and quits.
TEST_P(DamagedLevel, LoadsWhatItCanAndPlayGoesOn) {
    const LevelDamage& damage = GetParam();
    const std::string path = fixture::levelPath(damage.realm, damage.level);
    fs::remove(path);
    switch (damage.kind) {
    case LevelDamage::bytes: writeFile(path, damage.content); break;
    case LevelDamage::directory: fs::create_directory(path); break;
    case LevelDamage::pipe: mkfifo(path.c_str(), 0600); break; // nobody writes
    }

    runIsolated([&] {
        cGame game;
        Player player(game);
        ASSERT_TRUE(game.init());
        player.pass();
        player.probe().setMode(MODE_INSTRUCTIONS);
        player.press(SDLK_SPACE);
        for (int level = 1; level < damage.level; ++level) player.press(SDLK_RIGHT);
        expectAt(player, MODE_MENU, damage.level);

        const cWorld* world = damage.realm == 0 ? player.probe().left() : player.probe().right();
        Bytes board(tile::kCells, 0);
        std::copy(damage.board.begin(), damage.board.end(), board.begin());
        for (int i = 0; i < tile::kCells; ++i) {
            ASSERT_EQ(world->getTile(i % tile::kColumns, i / tile::kColumns), tile::widen(board[i])) << "cell " << i;
        }
        const cHero* hero = world->getHero();
        ASSERT_EQ(hero != nullptr, damage.hero.has_value());
        if (hero != nullptr) {
            EXPECT_EQ(std::make_tuple(int(hero->getX()), int(hero->getY()), hero->getDir()), *damage.hero);
        }

        player.press(SDLK_SPACE);
        expectAt(player, MODE_GAME, damage.level);
        player.pass();
        EXPECT_EQ(player.probe().mode(), hero != nullptr ? MODE_GAME : MODE_MENU);
        for (SDLKey key : {SDLK_UP, SDLK_RIGHT, SDLK_UP, SDLK_LEFT, SDLK_LEFT, SDLK_UP, SDLK_DOWN}) {
            if (player.probe().mode() == MODE_GAME) player.press(key);
        }
        player.passes(10); // a death animation runs out
        if (player.probe().mode() == MODE_GAME) player.press(SDLK_ESCAPE);
        quitFromMenu(game, player);
        game.end();
    });
}

std::vector<LevelDamage> damagedLevels() {
    const Bytes left1 = fixture::level(0, 1);
    const Bytes left2 = fixture::level(0, 2);
    const Bytes right1 = fixture::level(1, 1);
    const auto startOfLevel1 = std::make_tuple(0, 2, tile::kNorth);
    const auto startOfLevel2 = std::make_tuple(1, 2, tile::kNorth);

    Bytes withoutHero = left1;
    for (unsigned char& b : withoutHero) {
        if (tile::isHeroStart(b)) b = 0x01;
    }
    Bytes manyHeroes = left1;
    for (int i : {3, 40, 90, 95}) manyHeroes[i] = 0x55; // the last one faces west
    Bytes longer = left1;
    longer.push_back(0x10); // past the end: never read, so no hero here

    return {
        // A level file that gives no cells leaves the hero where the level before put it.
        {"empty", 0, 2, LevelDamage::bytes, Bytes{}, Bytes{}, startOfLevel1},
        {"oneByte", 0, 1, LevelDamage::bytes, Bytes{0x75}, Bytes{0x75}, std::make_tuple(0, 0, tile::kEast)},
        {"bytes103", 0, 2, LevelDamage::bytes, Bytes(left2.begin(), left2.end() - 1),
         Bytes(left2.begin(), left2.end() - 1), startOfLevel2},
        {"bytes105", 0, 1, LevelDamage::bytes, longer, left1, startOfLevel1},
        {"allFF", 0, 1, LevelDamage::bytes, Bytes(tile::kCells, 0xFF), Bytes(tile::kCells, 0xFF),
         std::make_tuple(7, 12, tile::kEast)},
        {"withoutHero", 0, 1, LevelDamage::bytes, withoutHero, withoutHero, std::nullopt},
        {"manyHeroes", 0, 1, LevelDamage::bytes, manyHeroes, manyHeroes, std::make_tuple(95 % 8, 95 / 8, tile::kWest)},
        // Neither can be read: the board and hero stay as level 1 left them.
        {"directory", 1, 2, LevelDamage::directory, {}, right1, startOfLevel1},
        {"pipe", 1, 2, LevelDamage::pipe, {}, right1, startOfLevel1},
    };
}

INSTANTIATE_TEST_SUITE_P(EachShape, DamagedLevel, ::testing::ValuesIn(damagedLevels()),
                         [](const auto& info) { return info.param.name; });
