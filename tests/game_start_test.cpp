// Start-up, shutdown, the level number and its files, and a failed start.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "cGame.h"
#include "cWorld.h"
#include "gameProbe.h"
#include "realm.h"
#include "screenGeometry.h"
#include "sub.h"
#include "testSupport.h"

using testing_support::mapFromRows;
using testing_support::cScratchDir;
using testing_support::writeFile;

int SDL_main(int argc, char* argv[]);

namespace {

std::vector<std::pair<std::string, std::string>> gBoxes;

bool recordBox(const std::string& title, const std::string& text) {
    gBoxes.emplace_back(title, text);
    return true;
}

// The rows of a board whose only hero starts on cell `cell` (row by row from the top left).
std::vector<std::string> heroOnCell(int cell) {
    std::vector<std::string> rows(static_cast<std::size_t>(cell / tile::kColumns + 1),
                                  std::string(tile::kColumns, '.'));
    rows.back()[static_cast<std::size_t>(cell % tile::kColumns)] = 'v';
    return rows;
}

// Level files whose hero's cell tells which file a board holds: the left
// board's hero starts on cell 2 x level - 2, the right one's one further.
void writeLevels() {
    for (int level = 1; level <= cGame::kLevels; ++level) {
        writeFile(realm::levelMapPath(level, false), mapFromRows(heroOnCell(2 * level - 2)));
        writeFile(realm::levelMapPath(level, true), mapFromRows(heroOnCell(2 * level - 1)));
    }
}

int heroCell(const cWorld* world) {
    return world->getHero() ? tile::cellIndex(world->getHero()->getX(), world->getHero()->getY()) : -99;
}

} // namespace

class GameStart : public ::testing::Test {
protected:
    void SetUp() override { writeLevels(); }
    void TearDown() override { SDL_Quit(); }
    cScratchDir dir;
};

TEST_F(GameStart, InitOpensTheWindowAndLoadsLevelOne) {
    cGame game;
    GameProbe probe(game);
    EXPECT_EQ(probe.mode(), MODE_SPLASH);
    EXPECT_EQ(probe.level(), 1);
    EXPECT_EQ(probe.left()->getHero(), nullptr);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(game.init());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out; // the audio line
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "Lumora And Vexmoor");
    SDL_Surface* screen = SDL_GetVideoSurface();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, geometry::kScreenWidth);
    EXPECT_EQ(screen->h, geometry::kScreenHeight);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    EXPECT_EQ(probe.mode(), MODE_SPLASH);
    EXPECT_EQ(heroCell(probe.left()), 0);
    EXPECT_EQ(heroCell(probe.right()), 1);
    EXPECT_FALSE(probe.right()->getHero()->getSprite().find("angel") == std::string::npos);
    game.end();
}

TEST_F(GameStart, LevelOperationsStayWithinTheLevelsAndReloadBothBoards) {
    cGame game;
    GameProbe probe(game);
    struct Step {
        void (cGame::*operation)();
        int level;
    };
    // Below the first, up to the last and past it, back one, and a reload.
    std::vector<Step> steps = {{&cGame::previousLevel, 1}};
    for (int level = 2; level <= cGame::kLevels; ++level) steps.push_back({&cGame::nextLevel, level});
    steps.push_back({&cGame::nextLevel, cGame::kLevels});
    steps.push_back({&cGame::previousLevel, cGame::kLevels - 1});
    steps.push_back({&cGame::reloadLevel, cGame::kLevels - 1});
    for (const Step& step : steps) {
        // Move both heroes away so that a reload shows.
        probe.left()->placeHero(cHero(tile::kSouth, 7, 7, false));
        probe.right()->placeHero(cHero(tile::kSouth, 7, 7, true));
        (game.*step.operation)();
        EXPECT_EQ(probe.level(), step.level);
        EXPECT_EQ(heroCell(probe.left()), 2 * step.level - 2);
        EXPECT_EQ(heroCell(probe.right()), 2 * step.level - 1);
    }
}

TEST_F(GameStart, AFailedStartIsReportedOnceAndEndsWithStatusOne) {
    gBoxes.clear();
    auto previous = platform::setMessageBox(recordBox);
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStdout();
    char name[] = "lumora-vexmoor";
    char* argv[] = {name, nullptr};
    const int status = SDL_main(1, argv);
    const std::string out = ::testing::internal::GetCapturedStdout();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::setMessageBox(previous);

    EXPECT_EQ(status, 1);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0].first, "Error");
    EXPECT_FALSE(gBoxes[0].second.empty());
    EXPECT_EQ(out, gBoxes[0].second + "\n");
}

TEST(ErrorReport, EmptyMessageStillShowsTheBoxAndAnEmptyLine) {
    gBoxes.clear();
    auto previous = platform::setMessageBox(recordBox);
    ::testing::internal::CaptureStdout();
    error("");
    const std::string out = ::testing::internal::GetCapturedStdout();
    platform::setMessageBox(previous);
    ASSERT_EQ(gBoxes.size(), 1u);
    EXPECT_EQ(gBoxes[0], (std::pair<std::string, std::string>{"Error", ""}));
    EXPECT_EQ(out, "\n");
}

TEST(ErrorReport, TheDesktopBoxNeverHangsWithoutADisplay) {
    // No dialog tool can reach a display that is not there: each fails at once.
    const char* saved = std::getenv("DISPLAY");
    std::string keep = saved ? saved : "";
    setenv("DISPLAY", ":97531", 1);
    platform::desktopMessageBox("Error", "nobody sees this");
    if (saved) setenv("DISPLAY", keep.c_str(), 1); else unsetenv("DISPLAY");
}
