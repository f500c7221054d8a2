// The shipped levels, the solver that vouches for them, and the level tool's
// command line that the build and other scripts rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis.h"
#include "cGame.h"
#include "level.h"
#include "levelTool.h"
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

constexpr int kLevels = cGame::kLevels;

std::string mapPath(bool rightSide, int n) {
    return std::string(LV_LEVEL_DIR) + "/" + puzzle::levelMapName(n, rightSide);
}

Board readBoard(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.size(), 104u) << path;
    Board board{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), board.size()), board.begin());
    return board;
}

} // namespace

class ShippedLevels : public ::testing::Test {
protected:
    struct cShipped {
        level::cLevel mLevel;
        level::cPlan mJoint, mLeftAlone, mRightAlone;
    };

    static void SetUpTestSuite() {
        for (int n = 1; n <= kLevels; ++n) {
            cShipped& s = sLevels[n - 1];
            s.mLevel.mLeft = readBoard(mapPath(false, n));
            s.mLevel.mRight = readBoard(mapPath(true, n));
            s.mJoint = level::solveLevel(s.mLevel);
            s.mLeftAlone = level::solveBoard(s.mLevel.mLeft);
            s.mRightAlone = level::solveBoard(s.mLevel.mRight);
        }
    }

    static std::array<cShipped, kLevels> sLevels;
};
std::array<ShippedLevels::cShipped, kLevels> ShippedLevels::sLevels;

// What the level tool's analysis says the four levels ask of the player.
TEST_F(ShippedLevels, RiseSteadilyToAFinaleThatNeedsEveryTrick) {
    unsigned facings = 0;
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const level::cAnalysis a = level::analyzeLevel(sLevels[n - 1].mLevel);
        ASSERT_TRUE(a.mSolved);
        EXPECT_EQ(a.mOrders, static_cast<int>(sLevels[n - 1].mJoint.mOrders.size()));
        EXPECT_EQ(a.mSolutions, 1u) << "one minimal solution";
        EXPECT_EQ(a.mUnreached, 0) << "no cell that no hero can reach";
        facings |= a.mFacings;
        if (n > 1) {
            const level::cAnalysis before = level::analyzeLevel(sLevels[n - 2].mLevel);
            EXPECT_GT(a.mOrders, before.mOrders);
            EXPECT_GT(a.mCoordination, before.mCoordination);
        }
        if (n >= 3) {
            EXPECT_EQ(a.mNeeded, level::kAllMechanics) << level::formatAnalysis(a);
            EXPECT_GE(a.deadEndShare(), 0.15);
            EXPECT_LE(a.deadEndShare(), 0.35);
        }
        if (n == kLevels) {
            EXPECT_GE(a.mOrders, 40);
            EXPECT_LE(a.mOrders, 70);
            EXPECT_GE(a.mCoordination, 4);
            EXPECT_LE(a.turnShare(), 0.35);
            EXPECT_LE(a.killShare(), 0.30);
        }
    }
    EXPECT_EQ(facings, unsigned(level::kSame | level::kOpposite | level::kLeftOf | level::kRightOf))
        << "every way the heroes can face each other, across the levels";
}

TEST_F(ShippedLevels, UseEveryKindOfCellAndSlidesInBothRealms) {
    bool hole = false, floor = false, blocker = false, goal = false;
    bool slide[2] = {false, false};
    for (const auto& s : sLevels) {
        for (int side = 0; side < 2; ++side) {
            for (unsigned char b : side == 0 ? s.mLevel.mLeft : s.mLevel.mRight) {
                hole = hole || tile::isHole(b);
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

TEST_F(ShippedLevels, ACarelessOrderOnTheWayCanLoseTheLevel) {
    int deadly = 0;
    for (const auto& s : sLevels) {
        cPuzzle puzzle({s.mLevel.mLeft, s.mLevel.mRight});
        std::vector<cHero> heroes = puzzle.start();
        for (eOrder planned : s.mJoint.mOrders) {
            for (eOrder other : {eOrder::Up, eOrder::Left, eOrder::Right}) {
                std::vector<cHero> tried = heroes;
                if (other != planned && !puzzle.give(tried, other)) ++deadly;
            }
            ASSERT_TRUE(puzzle.give(heroes, planned));
        }
        EXPECT_TRUE(cPuzzle::allWon(heroes));
    }
    EXPECT_GT(deadly, 0);
}

TEST(Solver, FindsTheShortestPlanWhenOneHeroMustWait) {
    const level::cLevel pair{boardFromRows(kWalkHome), boardFromRows(kWaitAtWall)};
    testing_support::cSoundLog sounds;
    const level::cPlan joint = level::solveLevel(pair);
    // The search is silent, and whoever listened before listens again after it.
    EXPECT_TRUE(sounds.names().empty());
    soundCue::play(soundCue::kStep);
    EXPECT_EQ(sounds.names(), std::vector<std::string>{"step"});
    ASSERT_TRUE(joint.mSolved);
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
        level::cLevel shipped{readBoard(mapPath(false, n)), readBoard(mapPath(true, n))};
        const level::cLevel again = level::parseLevelText(level::formatLevelText(shipped));
        EXPECT_EQ(again.mLeft, shipped.mLeft);
        EXPECT_EQ(again.mRight, shipped.mRight);
    }
}

TEST(LevelTool, SolvePrintsOrdersAndKeysOrSaysUnsolvable) {
    cScratchDir dir;
    writeFile("l.map", mapFromRows(kWalkHome));
    writeFile("r.map", mapFromRows(kWaitAtWall));
    const cRun solved = runLevelTool("solve --per-board l.map r.map");
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(solved.output,
              "orders: 6\nkeys: up up up up right up\nleft alone: 4\nright alone: 3\n");

    writeFile("r.map", mapFromRows({"", "", "", "G^"}));
    const cRun stuck = runLevelTool("solve l.map r.map");
    EXPECT_EQ(stuck.status, 2);
    EXPECT_EQ(stuck.output, "unsolvable\n");
}

TEST(LevelTool, CompileWritesBothMapsOfALevelText) {
    cScratchDir dir;
    std::string text;
    for (int y = 0; y < 13; ++y) {
        text += y == 0 ? "|  G     |  |#G      |\n" : y == 1 ? "|  ^     |  |.<      |\n"
                                                            : "|        |  |        |\n";
    }
    writeText("level7.txt", text);
    const cRun run = runLevelTool("compile level7.txt out 7");
    ASSERT_EQ(run.status, 0) << run.output;
    const Board left = readBoard("out/lumora7.map");
    const Board right = readBoard("out/vexmoor7.map");
    EXPECT_EQ(left[2], 0x60 | 12);  // goal on its usual picture
    EXPECT_EQ(left[10], 0x30 | 14); // start pad, facing north
    EXPECT_EQ(right[0], 0x20 | 7);  // blocker
    EXPECT_EQ(right[9], 0x50 | 14); // facing west
    EXPECT_EQ(right[8] & (tile::kHeroMark | tile::kKindMask), 0);
    EXPECT_NE(right[8], 0);         // a floor, never a hole
}

TEST(LevelTool, CheckRejectsMapsAndTextsTheGameCannotPlay) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* message;
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.bytes);
        const cRun run = runLevelTool(std::string("check ") + c.name);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // One bad file among good ones still fails the whole check.
        EXPECT_EQ(runLevelTool(std::string("check good.map ") + c.name).status, 1);
    }
    const cRun fine = runLevelTool("check good.map");
    EXPECT_EQ(fine.status, 0);
    EXPECT_NE(fine.output.find("fit to play"), std::string::npos);
}
