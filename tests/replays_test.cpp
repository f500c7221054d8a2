// Every shipped level's replay, played again on the model and on the real game
// without a window: the same keys must bring the same places, facings, sounds
// and end. A replay that no longer matches says how to make it again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cGame.h"
#include "cWorld.h"
#include "gameProbe.h"
#include "level.h"
#include "orderKeys.h"
#include "replay.h"
#include "soundCue.h"
#include "testSupport.h"

namespace {

constexpr int kLevels = cGame::kLevels;

std::string readText(const std::string& path) {
    const std::vector<unsigned char> bytes = level::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

std::string levelText(int n) { return std::string(LV_LEVEL_TEXT_DIR) + "/level" + std::to_string(n) + ".txt"; }
std::string replayPath(int n) { return std::string(LV_REPLAY_DIR) + "/level" + std::to_string(n) + ".replay"; }

std::string remakeHint(int n) {
    return "\nIf level " + std::to_string(n) + " changed on purpose, make its replay again:\n  build/lv-level replay " +
           "assets/levels/level" + std::to_string(n) + ".txt > assets/levels/replays/level" + std::to_string(n) +
           ".replay";
}

// The sounds the game sends to its sink, by short name.
std::vector<std::string> gHeard;
void hear(const std::string& path) { gHeard.push_back(replay::soundName(path)); }

// One pass with `key` held and its key-down queued, as a player's real press.
void passWith(GameProbe& probe, SDLKey key) {
    SDL_GetKeyState(nullptr)[key] = 1;
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
    probe.pass();
    SDL_GetKeyState(nullptr)[key] = 0;
}

// The replay's keys played on the real game from the menu, over the built
// data, written down line by line as the replay does.
std::string playOnTheGame(int n, const std::vector<puzzle::eOrder>& orders) {
    testing_support::cScratchDir dir;
    std::filesystem::create_directory_symlink(LV_DATA_DIR, "data");
    cGame game;
    GameProbe probe(game);
    ::testing::internal::CaptureStdout();
    const bool started = game.init();
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(started);
    const soundCue::Sink cache = soundCue::setSink(hear);
    probe.setMode(MODE_MENU);
    probe.setLevel(n);
    passWith(probe, SDLK_SPACE);
    EXPECT_EQ(probe.mode(), MODE_GAME);

    std::string text;
    for (puzzle::eOrder order : orders) {
        gHeard.clear();
        passWith(probe, orderKey(order));
        if (probe.mode() != MODE_GAME) break;
        text += replay::heroesLine(puzzle::keyName(order), *probe.left(), *probe.right(), gHeard) + '\n';
    }
    gHeard.clear();
    int passes = 0;
    puzzle::eOutcome outcome = puzzle::outcome(*probe.left(), *probe.right());
    while (outcome == puzzle::eOutcome::Playing && passes < replay::kMostPasses) {
        probe.pass();
        ++passes;
        outcome = puzzle::outcome(*probe.left(), *probe.right());
    }
    text += replay::endLine(outcome, passes, gHeard) + '\n';
    // The pass that sees the end leaves play: on for a win, to the menu for a loss or the last level.
    probe.pass();
    if (outcome == puzzle::eOutcome::Won && n < kLevels) {
        EXPECT_EQ(probe.mode(), MODE_GAME);
        EXPECT_EQ(probe.level(), n + 1);
    } else if (outcome != puzzle::eOutcome::Playing) {
        EXPECT_EQ(probe.mode(), MODE_MENU);
    }

    soundCue::setSink(cache);
    game.end();
    SDL_Quit();
    return text;
}

} // namespace

TEST(Replays, EveryLevelPlaysItsReplayOnTheModelAndOnTheRealGame) {
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::string recorded = readText(replayPath(n));
        const std::vector<puzzle::eOrder> orders = replay::keys(recorded);
        const std::string expected = replay::withoutComments(recorded);
        EXPECT_NE(expected.find("\nend    won"), std::string::npos) << "the replay of level " << n << " does not win it";

        const level::cLevel shipped = level::readLevelText(levelText(n));
        EXPECT_EQ(replay::record(shipped, orders, ""), expected)
            << "assets/levels/replays/level" << n << ".replay no longer matches its level." << remakeHint(n);
        EXPECT_EQ(playOnTheGame(n, orders), expected)
            << "the game plays level " << n << " unlike its replay";
    }
}

TEST(Replays, KeysAreReadFromTheTextAndABadKeyIsNamed) {
    EXPECT_EQ(replay::keys("# a comment\nup  Lumora 1 1 north alive\nright x\nend won\n"),
              (std::vector<puzzle::eOrder>{puzzle::eOrder::Up, puzzle::eOrder::Right}));
    try {
        replay::keys("up\njump Lumora\n");
        ADD_FAILURE() << "a bad key was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "replay line 2: 'jump' is no key");
    }
}
