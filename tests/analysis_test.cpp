// The level analysis and the level generator, on boards small enough to
// work out by hand, and the tool's analyze and generate commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis.h"
#include "generate.h"
#include "level.h"
#include "levelTool.h"
#include "testSupport.h"

using level::Board;
using level::cAnalysis;
using testing_support::boardFromRows;
using testing_support::cRun;
using testing_support::kWaitAtWall;
using testing_support::kWalkHome;
using testing_support::mapFromRows;
using testing_support::runLevelTool;
using testing_support::cScratchDir;
using testing_support::writeFile;

namespace {

cAnalysis analyzeRows(const std::vector<std::string>& left, const std::vector<std::string>& right) {
    return level::analyzeLevel({boardFromRows(left), boardFromRows(right)});
}

// The value of a "name: value" line of the tool's output.
std::string field(const std::string& output, const std::string& name) {
    const std::string key = "\n" + name + ": ";
    const auto at = ("\n" + output).find(key);
    if (at == std::string::npos) return "(missing)";
    const auto end = output.find('\n', at);
    return output.substr(at + key.size() - 1, end - (at + key.size() - 1));
}

} // namespace

TEST(Analysis, TellsWhichMechanicsALevelCannotBeSolvedWithout) {
    struct Case {
        const char* name;
        std::vector<std::string> left, right;
        unsigned needed;
    };
    using namespace level;
    const Case cases[] = {
        {"a wait at the blocker, then a turn while the other is home", kWalkHome, kWaitAtWall,
         kWaitRight | kIdleCrowned},
        {"the same with the boards swapped", kWaitAtWall, kWalkHome, kWaitLeft | kIdleCrowned},
        // Ice carries Lumora home in one order; Vexmoor needs two.
        {"a slide, then the other walks on", {"G", "~", "^"}, {"G", ".", "^"}, kSlideLeft | kIdleCrowned},
        // The blocker above the ice stops the hero on it; the goal lies east of the ice.
        {"a stop on the ice", {"#", "~G", ".", "^"}, {"#", ".G", ".", "^"}, kSlideLeft | kStopOnSlide},
        {"oil on the right", {"G", ".", "^"}, {"G", "~", "^"}, kSlideRight | kIdleCrowned},
        {"nothing but steps in step", {"G", ".", "^"}, {"G", ".", "^"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cAnalysis a = analyzeRows(c.left, c.right);
        ASSERT_TRUE(a.mSolved);
        EXPECT_EQ(a.mNeeded, c.needed);
    }
}

TEST(Analysis, MeasuresThePlanAndTheStatesAroundIt) {
    const cAnalysis a = analyzeRows(kWalkHome, kWaitAtWall);
    ASSERT_TRUE(a.mSolved);
    EXPECT_EQ(a.mOrders, 6);
    EXPECT_EQ(a.mLeftAlone, 4);
    EXPECT_EQ(a.mRightAlone, 3);
    EXPECT_DOUBLE_EQ(a.mCoordination, 1.5);
    EXPECT_EQ(a.mSolutions, 1u);
    EXPECT_EQ(a.mTurns, 1);
    EXPECT_EQ(a.mKillStates, 0); // up is refused or safe all the way
    EXPECT_EQ(a.mUnreached, 0);  // the blocker does not count
    EXPECT_EQ(a.mFacings, unsigned(level::kSame));
    EXPECT_EQ(a.mPlan.size(), 6u);

    // The right board's cells east of its start can only be reached by
    // turning, which walks the left hero into its hole.
    const cAnalysis wide = analyzeRows({"G", "^"}, {"G.", "^."});
    EXPECT_EQ(wide.mOrders, 1);
    EXPECT_EQ(wide.mUnreached, 2);
    EXPECT_EQ(wide.mKillStates, 0);
}

TEST(Analysis, CountsMinimalPlansWithBothWaysOfAUTurnAsOne) {
    // Facing south with the goal behind: left-left-up and right-right-up.
    const std::vector<std::string> behind = {"G", "v"};
    EXPECT_EQ(analyzeRows(behind, behind).mSolutions, 1u);
    EXPECT_EQ(analyzeRows(behind, behind).mOrders, 3);
    // Two goals, one each way round from the cell ahead: two real choices.
    const std::vector<std::string> fork = {"G.G", " ^ "};
    const cAnalysis a = analyzeRows(fork, fork);
    EXPECT_EQ(a.mOrders, 3);
    EXPECT_EQ(a.mSolutions, 2u);
    EXPECT_EQ(a.mTurns, 1);
}

// A figure belongs to the level: neither the facing a hero reaches home with
// nor the way the plan happens to make its U-turns may change it.
TEST(Analysis, FiguresDoNotDependOnHowAPlanIsWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> board; // both boards alike: the heroes move as one
        int states, killStates, orders;
    };
    const Case cases[] = {
        // Home from the south facing north or from the east facing west: one
        // home state. Three floor cells in four facings, and home.
        {"two ways home", {"G.", "^."}, 13, 0, 1},
        // Facing south with the goal behind and a hole to the east: left-left
        // passes facing the hole, right-right facing the floor to the west.
        // Both start facing the hole to the south. The west floor cell in
        // four facings, four at the start, and home.
        {"a U-turn past a hole", {" G", ".v"}, 9, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const cAnalysis a = analyzeRows(c.board, c.board);
        ASSERT_TRUE(a.mSolved);
        EXPECT_EQ(a.mOrders, c.orders);
        EXPECT_EQ(a.mStates, c.states);
        EXPECT_EQ(a.mKillStates, c.killStates);
    }
}

TEST(Analysis, CountsDeadEndsAndRelativeFacings) {
    // Every move that helps one hero drops the other: the four facings of
    // the start are all the level has, and all are dead ends.
    const cAnalysis stuck = analyzeRows({"G", "^"}, {"", "^G"});
    EXPECT_FALSE(stuck.mSolved);
    EXPECT_EQ(stuck.mStates, 4);
    EXPECT_EQ(stuck.mDeadEnds, 4);

    struct Case {
        const char* right;
        unsigned facing;
    };
    const Case cases[] = {{"^", level::kSame}, {"v", level::kOpposite}, {"<", level::kLeftOf}, {">", level::kRightOf}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        // The right hero stands amid floor: one step in whatever direction
        // it faces is safe while the left walks home, then it walks alone.
        const cAnalysis a = analyzeRows({"G", "^"}, {"G..", std::string(".") + c.right + ".", "..."});
        ASSERT_TRUE(a.mSolved);
        EXPECT_EQ(a.mFacings, c.facing);
    }
}

TEST(LevelTool, AnalyzePrintsOneNameAndValueALine) {
    cScratchDir dir;
    writeFile("l.map", mapFromRows(kWalkHome));
    writeFile("r.map", mapFromRows(kWaitAtWall));
    const cRun run = runLevelTool("analyze l.map r.map");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "orders: 6\n"
                          "left alone: 4\n"
                          "right alone: 3\n"
                          "coordination: 1.50\n"
                          "states: " + field(run.output, "states") + "\n"
                          "dead ends: 0\n"
                          "dead-end share: 0.000\n"
                          "solutions: 1\n"
                          "needs: wait-right idle-crowned\n"
                          "turns: 1\n"
                          "turn share: 0.167\n"
                          "kill states: 0\n"
                          "kill share: 0.000\n"
                          "unreached cells: 0\n"
                          "facings: same\n"
                          "solo tail: 2\n"
                          "straight run: 4\n"
                          "keys: up up up up right up\n");
    writeFile("r.map", mapFromRows({"", "", "", "G^"}));
    const cRun stuck = runLevelTool("analyze l.map r.map");
    EXPECT_EQ(stuck.status, 2);
    EXPECT_EQ(field(stuck.output, "orders"), "unsolvable");
}

TEST(LevelTool, GenerateWritesACheckedLevelThatMeetsTheWish) {
    cScratchDir dir;
    const std::string wish = "--seed 7 --orders 14..20 --ratio 1.5 --cells 12 --unique --all-reached";
    const cRun made = runLevelTool("generate " + wish);
    ASSERT_EQ(made.status, 0) << made.output;
    testing_support::writeText("made.txt", made.output);
    EXPECT_EQ(runLevelTool("check made.txt").status, 0);

    const cRun figures = runLevelTool("analyze made.txt");
    ASSERT_EQ(figures.status, 0) << figures.output;
    const int orders = std::stoi(field(figures.output, "orders"));
    EXPECT_GE(orders, 14);
    EXPECT_LE(orders, 20);
    EXPECT_GE(std::stod(field(figures.output, "coordination")), 1.5 - 0.005);
    EXPECT_EQ(field(figures.output, "solutions"), "1");
    EXPECT_EQ(field(figures.output, "unreached cells"), "0");
    // Each board within its cell budget.
    const level::cLevel made_level = level::parseLevelText(made.output);
    for (const Board& board : {made_level.mLeft, made_level.mRight}) {
        EXPECT_LE(std::count_if(board.begin(), board.end(), [](unsigned char b) { return b != 0; }), 12);
    }
    // The same seed makes the same level.
    EXPECT_EQ(runLevelTool("generate " + wish).output, made.output);
}

TEST(LevelTool, GenerateRefusesWishesItCannotRead) {
    for (const char* args : {"--orders 40", "--orders 9..5", "--ratio x", "--needs flying", "--facing up",
                             "--kinds .G", "--cells 2", "--seed", "--colour red"}) {
        SCOPED_TRACE(args);
        const cRun run = runLevelTool(std::string("generate ") + args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("lv-level:"), std::string::npos) << run.output;
    }
    // Wishes no level meets within the tries, one of them so tight that
    // hardly an edit fits the budget: said so, and no level text.
    for (const char* args : {"--orders 5..5 --ratio 9 --tries 2000", "--cells 3 --orders 30.. --tries 2000"}) {
        SCOPED_TRACE(args);
        const cRun none = runLevelTool(std::string("generate ") + args);
        EXPECT_EQ(none.status, 2);
        EXPECT_EQ(none.output.find("# Made by"), std::string::npos);
        EXPECT_NE(none.output.find("no level found"), std::string::npos);
    }
}

// The designer's wishes: the found level keeps a short solo tail, short
// straight runs and long boards alone; its unreached cells become holes unless
// asked to stay; a sketch's cells stay exactly where they were drawn.
TEST(Generator, MeetsADesignersWishesAroundASketch) {
    const level::Board left = boardFromRows({"", "", "", "", "   G", "", "     #", "", "", "", "   ^"});
    const level::Board right = boardFromRows({"", "", "", "", "", "", "  ~", "", "", "", "    ^"});
    const level::cLevel sketch{left, right};
    struct Case {
        const char* name;
        bool sketched, keepUnreached;
    } cases[] = {{"free", false, false}, {"sketched", true, false}, {"unreached kept", false, true}};
    std::vector<puzzle::eOrder> freePlan;
    for (const Case& c : cases) {
        level::cWish wish;
        wish.mSeed = 2;
        wish.mOrdersMin = 20;
        wish.mOrdersMax = 40;
        wish.mRatio = 1.5;
        wish.mSoloTailMax = 4;
        wish.mStraightMax = 4;
        wish.mAloneMin = 7;
        wish.mKeepUnreached = c.keepUnreached;
        if (c.sketched) wish.mSketch = &sketch;
        const level::cFound found = level::generate(wish);
        ASSERT_TRUE(found.mFound) << c.name;
        const cAnalysis a = level::analyzeLevel(found.mLevel);
        EXPECT_EQ(level::shortfall(wish, a), 0) << c.name;
        EXPECT_LE(a.mSoloTail, 4) << c.name;
        EXPECT_LE(a.mStraightRun, 4) << c.name;
        EXPECT_GE(std::min(a.mLeftAlone, a.mRightAlone), 7) << c.name;
        if (!c.sketched && !c.keepUnreached) {
            EXPECT_EQ(a.mUnreached, 0) << c.name;
            freePlan = a.mPlan;
        }
        // The same search, its unreached cells left: the same plan.
        if (c.keepUnreached) {
            EXPECT_EQ(a.mPlan, freePlan);
        }
        for (int i = 0; c.sketched && i < tile::kCells; ++i) {
            if (left[i] != 0) {
                EXPECT_EQ(tile::symbolOf(found.mLevel.mLeft[i]), tile::symbolOf(left[i])) << i;
            }
            if (right[i] != 0) {
                EXPECT_EQ(tile::symbolOf(found.mLevel.mRight[i]), tile::symbolOf(right[i])) << i;
            }
        }
    }
}

TEST(Generator, MeetsEveryConstraintOfAFullWish) {
    level::cWish wish;
    wish.mSeed = 3;
    wish.mOrdersMin = 20;
    wish.mOrdersMax = 30;
    wish.mRatio = 2;
    wish.mCellsMax = 16;
    wish.mNeeds = level::kAllMechanics;
    wish.mDeadMin = 0.15;
    wish.mDeadMax = 0.35;
    wish.mTurnsMax = 0.5;
    wish.mUnique = true;
    wish.mAllReached = true;
    wish.mFacing = level::kOpposite;
    const level::cFound found = level::generate(wish);
    ASSERT_TRUE(found.mFound);
    // Measured afresh from the boards, not taken from the search.
    const cAnalysis a = level::analyzeLevel(found.mLevel);
    EXPECT_EQ(level::shortfall(wish, a), 0);
    EXPECT_EQ(a.mNeeded, level::kAllMechanics);
    EXPECT_EQ(a.mFacings, unsigned(level::kOpposite));
    EXPECT_GE(a.deadEndShare(), 0.15);
    EXPECT_LE(a.deadEndShare(), 0.35);
}
