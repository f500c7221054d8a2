// The shipped levels, the solver that vouches for them, and the level tool's
// command line that the build and other scripts rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis.h"
#include "cGame.h"
#include "level.h"
#include "levelLink.h"
#include "levelTool.h"
#include "misleading.h"
#include "realm.h"
#include "solver.h"
#include "soundCue.h"
#include "testSupport.h"

using level::Board;
using level::cPuzzle;
using level::eOrder;
using testing_support::boardFromRows;
using testing_support::cRun;
using testing_support::kWaitAtWall;
using testing_support::kWalkHome;
using testing_support::mapFromRows;
using testing_support::cScratchDir;
using testing_support::runLevelTool;
using testing_support::writeFile;
using testing_support::writeText;

namespace {

// Each shipped level has two map files, so every array and loop below is sized by this count.
constexpr int kLevels = cGame::kLevels;

// Builds the path of one shipped map below LV_LEVEL_DIR. The flag picks the realm's file name, and
// true gives the right board's map.
std::string mapPath(bool rightSide, int n) {
    return std::string(LV_LEVEL_DIR) + "/" + realm::levelMapName(n, rightSide);
}

// Reads both maps of level n into one cLevel; the left map fills mLeft and the right map fills
// mRight.
level::cLevel readShipped(int n) { return level::readMaps(mapPath(false, n), mapPath(true, n)); }

} // namespace

// Reads and solves each shipped level once per suite, so the tests below can share the plans
// without paying for a search each time.
class ShippedLevels : public ::testing::Test {
protected:
    // One level with three plans: the joint one that wins both boards together, and one for each
    // board played alone.
    struct cShipped {
        level::cLevel mLevel;
        level::cPlan mJoint, mLeftAlone, mRightAlone;
    };

    // gtest calls this once before the first ShippedLevels test. Level n goes into slot n - 1,
    // which is the indexing every test below uses.
    static void SetUpTestSuite() {
        for (int n = 1; n <= kLevels; ++n) {
            cShipped& s = sLevels[n - 1];
            s.mLevel = readShipped(n);
            s.mJoint = level::solveLevel(s.mLevel);
            s.mLeftAlone = level::solveBoard(s.mLevel.mLeft);
            s.mRightAlone = level::solveBoard(s.mLevel.mRight);
        }
    }

    static std::array<cShipped, kLevels> sLevels;
};
// A static data member declared in a class still needs this one definition outside it.
std::array<ShippedLevels::cShipped, kLevels> ShippedLevels::sLevels;

// What the level tool's analysis says the four levels ask of the player.
TEST_F(ShippedLevels, RiseSteadilyToAFinaleThatNeedsEveryTrick) {
    // Collects the facing bits of every level, because the check at the end covers all the levels
    // together and not each one.
    unsigned facings = 0;
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const level::cAnalysis a = level::analyzeLevel(sLevels[n - 1].mLevel);
        ASSERT_TRUE(a.mSolved);
        // The analysis must count as many orders as the joint plan that SetUpTestSuite found.
        EXPECT_EQ(a.mOrders, static_cast<int>(sLevels[n - 1].mJoint.mOrders.size()));
        EXPECT_EQ(a.mSolutions, 1u) << "one minimal solution";
        EXPECT_EQ(a.mUnreached, 0) << "no cell that no hero can reach";
        facings |= a.mFacings;
        // Each level after the first must need more orders and more coordination than the one
        // before it. The earlier level is analysed again here rather than kept.
        if (n > 1) {
            const level::cAnalysis before = level::analyzeLevel(sLevels[n - 2].mLevel);
            EXPECT_GT(a.mOrders, before.mOrders);
            EXPECT_GT(a.mCoordination, before.mCoordination);
        }
        // From level 3 on, a level needs every mechanic. Its dead-end share must lie between 0.15
        // and 0.35, both ends included.
        if (n >= 3) {
            EXPECT_EQ(a.mNeeded, level::kAllMechanics) << level::formatAnalysis(a);
            EXPECT_GE(a.deadEndShare(), 0.15);
            EXPECT_LE(a.deadEndShare(), 0.35);
        }
        // The finale alone is bounded in length, 40 to 70 orders, and must need at least 4
        // coordination.
        if (n == kLevels) {
            EXPECT_GE(a.mOrders, 40);
            EXPECT_LE(a.mOrders, 70);
            EXPECT_GE(a.mCoordination, 4);
            EXPECT_LE(a.turnShare(), 0.35);
            EXPECT_LE(a.killShare(), 0.30);
        }
    }
    // The four facing relations OR-ed across all levels must all appear. A level may show only
    // some of them.
    EXPECT_EQ(facings, unsigned(level::kSame | level::kOpposite | level::kLeftOf | level::kRightOf))
        << "every way the heroes can face each other, across the levels";
}

// The finale keeps both heroes busy to the end: most of its steps move both
// of them, and once the first is home little is left to walk alone.
TEST_F(ShippedLevels, TheFinaleKeepsBothHeroesBusyToTheEnd) {
    // The last slot of sLevels, since level n is stored at n - 1.
    const cShipped& finale = sLevels[kLevels - 1];
    ASSERT_TRUE(finale.mJoint.mSolved);
    EXPECT_GE(finale.mJoint.mOrders.size(), 40u);
    EXPECT_LE(finale.mJoint.mOrders.size(), 56u);
    cPuzzle puzzle({finale.mLevel.mLeft, finale.mLevel.mRight});
    // Replays the joint plan from the start positions, one order at a time, so the state after
    // each order can be examined.
    std::vector<cHero> heroes = puzzle.start();
    int steps = 0, bothMove = 0, firstHome = -1;
    for (std::size_t i = 0; i < finale.mJoint.mOrders.size(); ++i) {
        const std::vector<cHero> before = heroes;
        // No order of the solver's plan may lose. Stopping here also keeps a lost state from being
        // counted below.
        ASSERT_NE(puzzle.give(heroes, finale.mJoint.mOrders[i]), puzzle::eOutcome::Lost);
        // A hero counts as moved when its x or its y changed under this order.
        const auto moved = [&](int h) {
            return heroes[h].getX() != before[h].getX() || heroes[h].getY() != before[h].getY();
        };
        // Only Up orders count as steps. An Up that moves both heroes adds one to bothMove,
        // because a bool adds as 0 or 1.
        if (finale.mJoint.mOrders[i] == eOrder::Up) {
            ++steps;
            bothMove += moved(0) && moved(1);
        }
        // Records the index of the first order after which either hero has won. If neither hero
        // ever wins, it stays -1.
        if (firstHome < 0 && (heroes[0].won() || heroes[1].won())) firstHome = static_cast<int>(i);
    }
    // Integer form of "at least 40% of the steps move both heroes", with no division. For example,
    // 20 steps need bothMove of 8 or more. With no steps at all the check passes.
    EXPECT_GE(bothMove * 100, steps * 40) << bothMove << " of " << steps << " steps move both heroes";
    // The orders left after the first hero is home. For 50 orders with firstHome at index 45, this
    // gives 4. If no hero ever won, firstHome is -1, so the whole plan counts.
    const int soloTail = static_cast<int>(finale.mJoint.mOrders.size()) - 1 - firstHome;
    EXPECT_LE(soloTail, 6) << "orders after the first hero is home";
}

// Every shipped level shows what it is: its pictures suit its cells, and on
// the menu nothing of it lies under the menu's pictures.
TEST_F(ShippedLevels, ShowEveryCellOnTheMenu) {
    // Holds the menu's pictures read from LV_DATA_DIR. problems() reports any cell of a board that
    // those pictures would hide.
    const level::cMenuCover cover(LV_DATA_DIR);
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        for (const bool right : {false, true}) {
            const Board& board = right ? sLevels[n - 1].mLevel.mRight : sLevels[n - 1].mLevel.mLeft;
            // An empty vector means no problems. Comparing against it makes gtest print every
            // problem when the check fails.
            EXPECT_EQ(level::pictureProblems(board), std::vector<std::string>{});
            EXPECT_EQ(cover.problems(board, right), std::vector<std::string>{});
        }
    }
}

// Across all levels taken together, each kind of cell must appear somewhere, and slides must
// appear on each side.
TEST_F(ShippedLevels, UseEveryKindOfCellAndSlidesInBothRealms) {
    bool hole = false, floor = false, blocker = false, goal = false;
    bool slide[2] = {false, false};
    for (const auto& s : sLevels) {
        for (int side = 0; side < 2; ++side) {
            // side 0 walks the left board's bytes and side 1 the right's, so slide[side] tracks
            // each realm separately.
            for (unsigned char b : side == 0 ? s.mLevel.mLeft : s.mLevel.mRight) {
                hole = hole || tile::isHole(b);
                // A floor is a nonzero byte with no hero mark and no kind bits. A zero byte counts
                // as a hole, not a floor.
                floor = floor || (b != 0 && (b & (tile::kHeroMark | tile::kKindMask)) == 0);
                blocker = blocker || tile::isBlocker(b);
                goal = goal || tile::isGoal(b);
                slide[side] = slide[side] || tile::isSlide(b);
            }
        }
    }
    EXPECT_TRUE(hole);
    EXPECT_TRUE(floor);
    EXPECT_TRUE(blocker);
    EXPECT_TRUE(goal);
    EXPECT_TRUE(slide[0]) << "no ice on Lumora";
    EXPECT_TRUE(slide[1]) << "no oil on Vexmoor";
}

// Checks that the plans are not trivially safe: at some point on some level, an order other than
// the planned one loses.
TEST_F(ShippedLevels, ACarelessOrderOnTheWayCanLoseTheLevel) {
    int deadly = 0;
    for (const auto& s : sLevels) {
        cPuzzle puzzle({s.mLevel.mLeft, s.mLevel.mRight});
        std::vector<cHero> heroes = puzzle.start();
        for (eOrder planned : s.mJoint.mOrders) {
            // Each order that differs from the planned one is tried on a copy of the heroes, so
            // the real replay is left unchanged.
            for (eOrder other : {eOrder::Up, eOrder::Left, eOrder::Right}) {
                std::vector<cHero> tried = heroes;
                if (other != planned && puzzle.give(tried, other) == puzzle::eOutcome::Lost) ++deadly;
            }
            ASSERT_NE(puzzle.give(heroes, planned), puzzle::eOutcome::Lost);
        }
        // After the whole plan, the level must end won, not just avoid being lost.
        EXPECT_EQ(puzzle.endOf(heroes), puzzle::eOutcome::Won);
    }
    EXPECT_GT(deadly, 0);
}

TEST(Solver, FindsTheShortestPlanWhenOneHeroMustWait) {
    const level::cLevel pair{boardFromRows(kWalkHome), boardFromRows(kWaitAtWall)};
    // Logs the names of the sound cues played while it is alive.
    testing_support::cSoundLog sounds;
    const level::cPlan joint = level::solveLevel(pair);
    // The search is silent, and whoever listened before listens again after it.
    EXPECT_TRUE(sounds.names().empty());
    // A cue played after the search must still reach the log, so the solver cannot leave sound cut
    // off.
    soundCue::play(soundCue::kStep);
    EXPECT_EQ(sounds.names(), std::vector<std::string>{"step"});
    ASSERT_TRUE(joint.mSolved);
    // Alone, the boards need 4 and 3 orders. Together they need 6, because the plan must hold one
    // hero while the other finishes.
    const std::vector<eOrder> expected = {eOrder::Up, eOrder::Up, eOrder::Up,
                                          eOrder::Up, eOrder::Right, eOrder::Up};
    EXPECT_EQ(joint.mOrders, expected);
    EXPECT_EQ(level::solveBoard(pair.mLeft).mOrders.size(), 4u);
    EXPECT_EQ(level::solveBoard(pair.mRight).mOrders.size(), 3u);
}

TEST(Solver, ReportsAPairThatCannotBothWin) {
    // Each board is won in a move or two, but every first move that helps one
    // hero drops the other into a hole.
    const level::cLevel pair{boardFromRows({"G", "^"}), boardFromRows({"", "^G"})};
    EXPECT_TRUE(level::solveBoard(pair.mLeft).mSolved);
    EXPECT_TRUE(level::solveBoard(pair.mRight).mSolved);
    EXPECT_FALSE(level::solveLevel(pair).mSolved);
}

TEST(LevelText, ShowPrintsTextThatReadsBackToTheSameBoards) {
    for (int n = 1; n <= kLevels; ++n) {
        const level::cLevel shipped = readShipped(n);
        // Round trip: format the shipped level as text, then parse it back. The text must keep
        // every byte of both boards.
        const level::cLevel again = level::parseLevelText(level::formatLevelText(shipped));
        EXPECT_EQ(again.mLeft, shipped.mLeft);
        EXPECT_EQ(again.mRight, shipped.mRight);
    }
}

// A level in a share link reads back as it was; a link cut short, changed or
// padded is damaged, and a level that cannot be played or won is refused in words.
TEST(LevelLink, CarriesALevelWholeAndRefusesWhatCannotBePlayed) {
    const level::cLevel pair{boardFromRows(kWalkHome), boardFromRows(kWaitAtWall)};
    // Encodes both boards into a share code and checks its size and its alphabet: letters, digits,
    // '-' and '_'.
    const std::string code = level::linkCode(pair);
    EXPECT_EQ(code.size(), 280u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    level::cLevel back;
    // An empty message means the code was accepted and back now holds the level.
    EXPECT_EQ(level::levelOfLinkCode(code, back), "");
    EXPECT_EQ(back.mLeft, pair.mLeft);
    EXPECT_EQ(back.mRight, pair.mRight);

    std::string changed = code;
    // Turns position 100 into 'B' if it was 'A' and into 'A' otherwise, so the code always
    // changes.
    changed[100] = changed[100] == 'A' ? 'B' : 'A';
    std::string swapped = code;
    // Swapping two equal characters changes nothing, so the swap case below falls back to the
    // changed code when they match.
    std::swap(swapped[10], swapped[200]);
    const struct {
        const char* name;
        std::string code;
        const char* says;
    } cases[] = {
        {"cut short", code.substr(0, 279), "damaged"},
        {"one more character", code + "A", "damaged"},
        {"a character changed", changed, "damaged"},
        {"two characters swapped", swapped[10] == swapped[200] ? changed : swapped, "damaged"},
        {"not base64url", std::string(280, '*'), "damaged"},
        {"empty", "", "damaged"},
        {"no start on the right", level::linkCode({boardFromRows(kWalkHome), boardFromRows({"G", "."})}),
         "Vexmoor's board: no hero mark"},
        {"two starts on the left", level::linkCode({boardFromRows({"G", "^", "^"}), boardFromRows(kWaitAtWall)}),
         "Lumora's board: 2 hero marks"},
        {"no goal", level::linkCode({boardFromRows({".", "^"}), boardFromRows(kWaitAtWall)}), "no goal"},
        {"never won", level::linkCode({boardFromRows({"G", "^"}), boardFromRows({"", "^G"})}), "cannot be won"},
    };
    // Each refusal must contain its expected phrase and fit on one line, with no newline.
    for (const auto& c : cases) {
        level::cLevel read = pair;
        const std::string said = level::levelOfLinkCode(c.code, read);
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << c.name;
    }
}

TEST(LevelTool, SolvePrintsOrdersAndKeysOrSaysUnsolvable) {
    cScratchDir dir;
    writeFile("l.map", mapFromRows(kWalkHome));
    writeFile("r.map", mapFromRows(kWaitAtWall));
    // --per-board adds the "left alone" and "right alone" lines after the joint orders and keys.
    const cRun solved = runLevelTool("solve --per-board l.map r.map");
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(solved.output,
              "orders: 6\nkeys: up up up up right up\nleft alone: 4\nright alone: 3\n");

    // Only the right map is rewritten, so the pair has no joint plan. The tool then exits with 2
    // and prints "unsolvable".
    writeFile("r.map", mapFromRows({"", "", "", "G^"}));
    const cRun stuck = runLevelTool("solve l.map r.map");
    EXPECT_EQ(stuck.status, 2);
    EXPECT_EQ(stuck.output, "unsolvable\n");
}

TEST(LevelTool, CompileWritesBothMapsOfALevelText) {
    cScratchDir dir;
    std::string text;
    // A level text has 13 lines. Each line holds the left board's 8 cells between bars and then
    // the right board's 8 cells; only rows 0 and 1 hold anything here.
    for (int y = 0; y < 13; ++y) {
        text += y == 0 ? "|  G     |  |#G      |\n" : y == 1 ? "|  ^     |  |.<      |\n"
                                                            : "|        |  |        |\n";
    }
    writeText("level7.txt", text);
    // The arguments are the text, an output directory and a level number. Level 7 becomes
    // out/lumora7.map and out/vexmoor7.map.
    const cRun run = runLevelTool("compile level7.txt out 7");
    ASSERT_EQ(run.status, 0) << run.output;
    const Board left = level::readMap("out/lumora7.map");
    const Board right = level::readMap("out/vexmoor7.map");
    // Boards are 8 cells wide, so index 2 is row 0, column 2, and index 10 is row 1, column 2.
    EXPECT_EQ(left[2], 0x60 | 12);  // goal on its usual picture
    EXPECT_EQ(left[10], 0x30 | 14); // start pad, facing north
    // On the right board, index 0 is the '#' at row 0, column 0, index 9 is the '<' at row 1,
    // column 1, and index 8 is the '.' just left of it.
    EXPECT_EQ(right[0], 0x20 | 7);  // blocker
    EXPECT_EQ(right[9], 0x50 | 14); // facing west
    EXPECT_EQ(right[8] & (tile::kHeroMark | tile::kKindMask), 0);
    EXPECT_NE(right[8], 0);         // a floor, never a hole
}

// lv-level play starts the game in a data tree of its own where level 1 is
// the given level and every other file the data's; the shipped maps stay,
// and the tree goes when the game ends. A stand-in game shows what it found.
TEST(LevelTool, PlayStartsTheGameOnTheLevelWithoutTouchingTheShippedMaps) {
    cScratchDir dir;
    // Reads a whole file as text, using the library's byte reader.
    const auto readFileText = [](const std::string& path) {
        const std::vector<unsigned char> bytes = level::readBytes(path);
        return std::string(bytes.begin(), bytes.end());
    };
    std::string text;
    for (int y = 0; y < 13; ++y) {
        text += y == 0 ? "|  G     |  |#G      |\n" : y == 1 ? "|  ^     |  |.<      |\n"
                                                            : "|        |  |        |\n";
    }
    writeText("mine.txt", text);
    // Kept so that the end of the test can show that play did not write over the shipped level 1.
    const level::cLevel shipped1 = level::readMaps(LV_DATA_DIR "/levels/lumora1.map", LV_DATA_DIR "/levels/vexmoor1.map");
    // The stand-in game: where it ran, what it saw, and the status it ends with.
    writeText("game.sh", "#!/bin/sh\npwd > \"$SEEN/where\"\ncp data/levels/lumora1.map data/levels/vexmoor1.map "
                         "data/levels/lumora2.map \"$SEEN/\"\nls data > \"$SEEN/data\"\nexit 3\n");
    std::filesystem::permissions("game.sh", std::filesystem::perms::owner_all);
    std::filesystem::create_directory("seen");
    // The script writes into $SEEN, an absolute path, so its records survive after its own
    // directory is gone.
    setenv("SEEN", std::filesystem::absolute("seen").c_str(), 1);
    // The tool passes on the game's exit status, so the script's 3 comes back here.
    const cRun run = runLevelTool("play --data " LV_DATA_DIR " --game game.sh mine.txt");
    EXPECT_EQ(run.status, 3) << run.output; // the game's own
    const level::cLevel mine = level::readLevelText("mine.txt");
    const level::cLevel played = level::readMaps("seen/lumora1.map", "seen/vexmoor1.map");
    EXPECT_EQ(played.mLeft, mine.mLeft);
    EXPECT_EQ(played.mRight, mine.mRight);
    // Level 2 in the game's tree is the shipped one; only level 1 is replaced.
    EXPECT_EQ(level::readMap("seen/lumora2.map"), level::readMap(LV_DATA_DIR "/levels/lumora2.map"));
    EXPECT_NE(readFileText("seen/data").find("tiles"), std::string::npos);
    const level::cLevel after = level::readMaps(LV_DATA_DIR "/levels/lumora1.map", LV_DATA_DIR "/levels/vexmoor1.map");
    EXPECT_EQ(after.mLeft, shipped1.mLeft);
    EXPECT_EQ(after.mRight, shipped1.mRight);
    // The script saved the directory it ran in. Once the tool returns, that directory must no
    // longer exist.
    std::string where = readFileText("seen/where");
    where.erase(where.find_last_not_of('\n') + 1);
    EXPECT_FALSE(std::filesystem::exists(where)) << where << " was left behind";

    // A level text that cannot be read ends with status 1, apart from whatever status the game
    // would give.
    const cRun unfit = runLevelTool("play --data " LV_DATA_DIR " --game game.sh nothing.txt");
    EXPECT_EQ(unfit.status, 1);
}

TEST(LevelTool, CheckRejectsMapsAndTextsTheGameCannotPlay) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* message;
    };
    // A valid map; removing its last byte gives 103 bytes, one short of the 8 x 13 = 104 a map
    // holds.
    std::vector<unsigned char> good = mapFromRows({"G", "^"});
    std::vector<unsigned char> shortMap = good;
    shortMap.pop_back();
    std::vector<unsigned char> twoHeroes = mapFromRows({"G", "^", "v"});
    std::string twelveRows;
    for (int y = 0; y < 12; ++y) twelveRows += "|G^      |  |G^      |\n";
    std::string badKind = twelveRows + "|   x    |  |        |\n";

    const Case cases[] = {
        {"short.map", shortMap, "holds 103 bytes"},
        {"nohero.map", mapFromRows({"G", "."}), "no hero mark"},
        {"twoheroes.map", twoHeroes, "2 hero marks"},
        {"nogoal.map", mapFromRows({".", "^"}), "no goal"},
        {"rows.txt", std::vector<unsigned char>(twelveRows.begin(), twelveRows.end()),
         "13 board rows"},
        {"kind.txt", std::vector<unsigned char>(badKind.begin(), badKind.end()),
         "line 13: 'x' is no cell kind"},
    };
    cScratchDir dir;
    writeFile("good.map", good);
    // Each case is written under its own name, since the tool decides map or text from that name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.bytes);
        const cRun run = runLevelTool(std::string("check ") + c.name);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // One bad file among good ones still fails the whole check.
        EXPECT_EQ(runLevelTool(std::string("check good.map ") + c.name).status, 1);
    }
    // A lone good map passes with status 0 and says it is fit to play.
    const cRun fine = runLevelTool("check good.map");
    EXPECT_EQ(fine.status, 0);
    EXPECT_NE(fine.output.find("fit to play"), std::string::npos);
}

TEST(LevelLook, APictureSuitsItsCellWhenItShowsNoOtherKind) {
    struct Case {
        unsigned char byte;
        bool suits;
    };
    const Case cases[] = {
        {0x00, true},            // a hole
        {0x01, true},  {0x06, true},  {0x0F, true}, // floors
        {0x07, false}, {0x0A, false}, {0x0C, false}, {0x0E, false}, // another kind's ground on a floor
        {0x80, false},           // a floor with no picture looks like a hole
        {0x27, true},  {0x29, true},  {0x20, true}, {0x21, true}, {0x2A, false}, {0x2C, false}, // blockers
        {0x4A, true},  {0x4B, true},  {0x40, true}, {0x47, false}, {0x4D, false}, // slides
        {0x6C, true},  {0x6D, true},  {0x60, true}, {0x63, true}, {0x6A, false}, {0x6E, false}, // goals
        {0x1E, true},  {0x7E, true},  {0x10, true}, {0x31, true}, {0x3A, false}, {0x5C, false}, // starts
    };
    // std::hex makes a failing case print its byte in hexadecimal.
    for (const Case& c : cases) {
        EXPECT_EQ(level::pictureSuits(c.byte), c.suits) << std::hex << int(c.byte);
    }
    // The pictures a level text gives when it leaves one open always suit.
    for (char kind : std::string(".#~G^>v<")) {
        for (int x = 0; x < tile::kColumns; ++x) {
            unsigned char bits = 0;
            ASSERT_TRUE(tile::symbolBits(kind, bits));
            const unsigned picture = level::defaultPicture(kind, x, 5, x % 2 == 1);
            EXPECT_TRUE(level::pictureSuits(static_cast<unsigned char>(bits | picture))) << kind << picture;
        }
    }
}

TEST(LevelTool, CheckRefusesAStalePictureOrACellTheMenuHides) {
    // A level text: Lumora's and Vexmoor's rows from the top, with pictures.
    const auto text = [](const std::vector<std::string>& left, const std::vector<std::string>& pictures) {
        std::string out;
        for (std::size_t y = 0; y < 13; ++y) {
            // 96 bytes hold the four padded fields, their bars and the newline.
            char row[96];
            std::snprintf(row, sizeof row, "|%-8s|  |%-8s|  |%-8s|  |%-8s|\n", y < left.size() ? left[y].c_str() : "",
                          y == 9 ? "G" : y == 10 ? "^" : "", y < pictures.size() ? pictures[y].c_str() : "", "");
            out += row;
        }
        return out;
    };
    const std::vector<std::string> fine(9, "");
    struct Case {
        const char* what;
        std::string level;
        const char* message;
    };
    const Case cases[] = {
        {"a goal's ground left on a floor",
         text({"", "", "", "", "", "", "", "", "", "G.", "^"}, {"", "", "", "", "", "", "", "", "", " c"}),
         "column 1, row 9: picture 12 (a goal's ground) on a floor"},
        {"a slide's ground under a blocker",
         text({"", "", "", "", "", "", "", "", "", "G#", "^"}, {"", "", "", "", "", "", "", "", "", " b"}),
         "column 1, row 9: picture 11 (a slide's ground) on a blocker"},
        {"a goal under the level bar", text({"", "", "", "     G", "     ^"}, {}),
         "column 5, row 3: a goal under the menu's pictures"},
        {"a start under the start bar", text({"", "", "", "", "", "", "", "", "", "", "     G", "     .", "     ^"}, {}),
         "column 5, row 12: the start under the menu's pictures"},
        {"a goal's light reaching up under the arrow key", text({"", "", "G", "^"}, {}),
         "column 0, row 2: the goal's light under the menu's pictures"},
    };
    cScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeText("level.txt", c.level);
        // --data gives the check the menu's pictures, which the cases about cells hidden under the
        // menu need.
        const cRun run = runLevelTool("check --data " LV_DATA_DIR " level.txt");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // The same boards lower down, their pictures left to the level text, are fine.
    writeText("level.txt", text({"", "", "", "", "", "", "", "", "", "G.", "^#"}, {}));
    const cRun fit = runLevelTool("check level.txt");
    EXPECT_EQ(fit.status, 0) << fit.output;
    // A map alone is checked for its pictures too.
    std::vector<unsigned char> stale = mapFromRows({"", "", "", "", "", "", "", "", "", "G.", "^"});
    // Overwrites cell (1, 9) with byte 0x0C, picture 12 on a floor. The first case above reports
    // that as a goal's ground on a floor.
    stale[tile::cellIndex(1, 9)] = 0x0C;
    writeFile("stale.map", stale);
    EXPECT_EQ(runLevelTool("check stale.map").status, 1);
}

// The level library every tool and test reads levels through: a level written
// as the game's maps reads back the same, below any root; a file it cannot use
// is refused with its path and every reason, never taken half-read.
TEST(LevelFiles, MapsWrittenReadBackAndUnfitFilesAreRefusedByName) {
    cScratchDir dir;
    const level::cLevel pair{boardFromRows(kWalkHome), boardFromRows(kWaitAtWall)};
    // Writes level 3 below root, in the level directory the game uses. readGameLevel then finds it
    // from "root" and the number alone.
    level::writeMaps("root/" + std::string(realm::kLevelDir), 3, pair);
    const level::cLevel again = level::readGameLevel(3, "root");
    EXPECT_EQ(again.mLeft, pair.mLeft);
    EXPECT_EQ(again.mRight, pair.mRight);

    writeFile("empty.map", {});
    writeText("eight.txt", std::string(8, '\n'));
    struct Case {
        const char* path;
        level::cLevel (*read)(const std::string&);
        std::vector<std::string> said;
    };
    // A lambda with no captures converts to the plain function pointer that Case holds. The right
    // board stays empty.
    const auto asMap = [](const std::string& p) { return level::cLevel{level::readMap(p), {}}; };
    const Case cases[] = {
        {"missing.map", asMap, {"cannot read missing.map"}},
        {"root", asMap, {"cannot read root"}},
        {"empty.map", asMap, {"empty.map: holds 0 bytes", "; no hero mark", "; no goal"}},
        {"eight.txt", level::readLevelText, {"eight.txt: a level has 13 board rows, this one 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            // If the read returns instead of throwing, the case fails, because a file that cannot
            // be used must never be taken half-read.
            c.read(c.path);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            for (const std::string& part : c.said) {
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
            }
        }
    }
}
