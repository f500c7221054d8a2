// What a damaged or crafted data tree may cost the game: a file that cannot
// be decoded is read once while it stays the same, decoded pictures and
// sounds keep within one budget, and a file far longer than its picture is
// never read through. Each case runs in a process of its own.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "cSounds.h"
#include "damage.h"
#include "fixture.h"
#include "gameAssets.h"
#include "gameFile.h"
#include "isolated.h"
#include "player.h"
#include "testSupport.h"

namespace fs = std::filesystem;
using damage::Bytes;
using testing_support::cScratchDir;
using testing_support::writeFile;

namespace {

// Starts the game, keeping the audio device's line off the test's output.
bool initQuietly(cGame& game) {
    ::testing::internal::CaptureStdout();
    const bool started = game.init();
    ::testing::internal::GetCapturedStdout();
    return started;
}

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Counts the times a file of one folder is opened, by anyone.
class cOpenCounter {
public:
    explicit cOpenCounter(const std::string& path)
        : mName(fs::path(path).filename().string()), mFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(mFd, fs::path(path).parent_path().c_str(), IN_OPEN);
    }
    ~cOpenCounter() { close(mFd); }

    // The opens since the last call.
    int take() {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t n = 0;
        while ((n = read(mFd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && mName == event->name) ++count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    std::string mName;
    int mFd;
};

// Standard error into a file for the life of the object: what the decoders say.
class cErrorLog {
public:
    cErrorLog() : mPath(fs::temp_directory_path() / ("lv-stderr-" + std::to_string(getpid()))) {
        std::fflush(stderr);
        mSaved = dup(2);
        const int file = open(mPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, 2);
        close(file);
    }
    ~cErrorLog() {
        std::fflush(stderr);
        dup2(mSaved, 2);
        close(mSaved);
        fs::remove(mPath);
    }
    int lines() const {
        std::ifstream in(mPath);
        int count = 0;
        for (std::string line; std::getline(in, line);) ++count;
        return count;
    }

private:
    fs::path mPath;
    int mSaved;
};

// ---- A file that cannot be decoded is read again only once it has changed.

struct Unreadable {
    std::string name;
    std::string path;
    std::function<void(const std::string&)> damage;
};

void PrintTo(const Unreadable& u, std::ostream* os) { *os << u.name; }

class UnreadableFile : public ::testing::TestWithParam<Unreadable> {
protected:
    void SetUp() override { fixture::writeAll(); }
    cScratchDir dir;
};

// The first request reads the file and fails; while the file stays as it is,
// no later request opens it; touched (a new modification time) it is read
// once more; repaired it loads. The request is the one the game makes:
// the texture cache for a picture, a play for a sound.
TEST_P(UnreadableFile, IsReadAgainOnlyOnceItHasChanged) {
    const Unreadable& broken = GetParam();
    const Bytes whole = fileBytes(broken.path);
    broken.damage(broken.path);
    const bool picture = broken.path.find(".png") != std::string::npos;

    runIsolated([&] {
        cGame game;
        ASSERT_TRUE(initQuietly(game));
        auto loads = [&] {
            if (picture) return game.tex(broken.path) != nullptr;
            cSounds::inst()->play(broken.path);
            return cSounds::inst()->chunk(broken.path) != nullptr;
        };
        cOpenCounter opens(broken.path);
        EXPECT_FALSE(loads());
        EXPECT_GT(opens.take(), 0) << "the first request reads the file";
        for (int i = 0; i < 20; ++i) EXPECT_FALSE(loads());
        EXPECT_EQ(opens.take(), 0) << "an unchanged file that failed was read again";

        // Touched, as a file written again is: a new modification time.
        fs::last_write_time(broken.path, fs::last_write_time(broken.path) + std::chrono::seconds(1));
        EXPECT_FALSE(loads());
        EXPECT_GT(opens.take(), 0) << "a touched file was not read again";
        EXPECT_FALSE(loads());
        EXPECT_EQ(opens.take(), 0);

        writeFile(broken.path, whole);
        EXPECT_TRUE(loads()) << "the repaired file did not load";
        game.end();
    });
}

std::vector<Unreadable> unreadableFiles() {
    auto put = [](Bytes bytes) { return [bytes](const std::string& path) { writeFile(path, bytes); }; };
    return {
        {"png_failing_at_its_end", "data/tiles/A01.png", put(damage::lateFailingPng())},
        {"png_cut_in_half", "data/menu/background.png", damage::cutInHalf},
        {"png_5_GB_of_unknown_chunks", "data/menu/instruct.png",
         [](const std::string& path) { damage::writePaddedPng(path, 640, 480, std::uint64_t(5) << 30); }},
        {"png_garbage", "data/angel/north.png", [](const std::string& path) { testing_support::writeText(path, "?"); }},
        {"wav_garbage", "data/sounds/step.wav", [](const std::string& path) { testing_support::writeText(path, "?"); }},
        {"wav_without_samples", "data/sounds/win.wav",
         [](const std::string& path) {
             Bytes b = fileBytes(path);
             b.resize(44); // the header alone: its data chunk lies past the end
             writeFile(path, b);
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(EachKind, UnreadableFile, ::testing::ValuesIn(unreadableFiles()),
                         [](const auto& info) { return info.param.name; });

// Pictures cut short in every pass, as a damaged install has them: the PNG
// library's complaints come once a file, not once a pass.
TEST(UnreadableFiles, TheDecodersComplainOnceAFile) {
    cScratchDir dir;
    fixture::writeAll();
    for (const char* path : {"data/tiles/A01.png", "data/tiles/D01.png", "data/tiles/back.png"}) {
        damage::cutInHalf(path);
    }
    runIsolated([&] {
        cGame game;
        Player player(game);
        ASSERT_TRUE(initQuietly(game));
        cErrorLog log;
        player.probe().setMode(MODE_MENU);
        player.pass();
        player.press(SDLK_SPACE);
        player.pass();
        const int first = log.lines();
        EXPECT_GT(first, 0) << "the damaged pictures were not decoded";
        for (int i = 0; i < 50; ++i) player.pass();
        player.press(SDLK_ESCAPE);
        for (int i = 0; i < 50; ++i) player.pass();
        EXPECT_EQ(log.lines(), first);
        game.end();
    });
}

// ---- One budget for every decoded picture and sound.

long peakResidentKiB() {
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Every picture 16 MB once decoded, from some 20 KB of file: the game plays
// every screen and level, draws what fits in the budget and leaves out the
// rest, hears nothing more once it is spent, and its memory stays within it.
TEST(DecodedBudget, HoldsWhateverTheTreeHolds) {
    cScratchDir dir;
    fixture::writeAll();
    const Bytes huge = damage::hugeSolidPng();
    for (const std::string& path : fixture::pictures()) writeFile(path, huge);
    runIsolated(
        [&] {
            cGame game;
            Player player(game);
            ASSERT_TRUE(initQuietly(game));
            const long before = peakResidentKiB();
            player.pass(); // the splash
            player.probe().setMode(MODE_INSTRUCTIONS);
            player.press(SDLK_SPACE);
            for (int level = 1; level <= cGame::kLevels; ++level) {
                player.press(SDLK_SPACE);
                ASSERT_EQ(player.probe().mode(), MODE_GAME);
                for (int i = 0; i < 4; ++i) player.press(SDLK_RIGHT);
                player.press(SDLK_UP);
                player.passes(8);
                if (player.probe().mode() == MODE_GAME) player.press(SDLK_ESCAPE);
                ASSERT_EQ(player.probe().mode(), MODE_MENU);
                player.probe().setLevel(level);
                player.press(SDLK_RIGHT);
            }
            std::size_t drawn = 0;
            for (const std::string& path : fixture::pictures()) drawn += player.probe().cachedPicture(path) != nullptr;
            const std::uint64_t picture = std::uint64_t(2048) * 2048 * 4;
            EXPECT_EQ(drawn, gameFile::kDecodedBudgetBytes / picture);
            for (const std::string& sound : fixture::sounds()) {
                cSounds::inst()->play(sound);
                EXPECT_EQ(cSounds::inst()->chunk(sound), nullptr) << sound << " was decoded past the budget";
            }
            const long grown = peakResidentKiB() - before;
            // The budget, and room for SDL's own buffers and a decoder's.
            EXPECT_LT(grown, static_cast<long>(gameFile::kDecodedBudgetBytes / 1024) + 16 * 1024)
                << "peak resident memory grew by " << grown << " KiB";
            player.hold({SDLK_ESCAPE});
            game.run();
            game.end();
        },
        120);
}

// The data the build ships takes a small part of the budget: every picture
// and sound of it loads, with room to spare for more.
TEST(DecodedBudget, TheShippedDataTakesLittleOfIt) {
    cScratchDir dir;
    fs::create_directory_symlink(LV_SHIPPED_DATA, "data");
    runIsolated([&] {
        cGame game;
        Player player(game);
        ASSERT_TRUE(initQuietly(game));
        for (const gameAssets::Picture& p : gameAssets::pictures()) {
            EXPECT_NE(game.tex(p.path), nullptr) << p.path;
        }
        for (const std::string& sound : gameAssets::sounds()) {
            cSounds::inst()->play(sound);
            EXPECT_NE(cSounds::inst()->chunk(sound), nullptr) << sound;
        }
        const std::uint64_t used = gameFile::kDecodedBudgetBytes - gameFile::budgetLeft();
        std::printf("the shipped data takes %.1f MB of the budget of %.1f MB\n", used / 1048576.0,
                    gameFile::kDecodedBudgetBytes / 1048576.0);
        EXPECT_LT(used, gameFile::kDecodedBudgetBytes / 3);
        game.end();
    });
}

} // namespace
