// What a level asks of the player, measured by playing the model's rules over
// every state both heroes can reach together.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cWorld.h"
#include "heroCode.h"
#include "level.h"
#include "puzzle.h"

namespace level {

// The kinds of move a level may not be solvable without. Each is a property
// of one joint order (a transition between two states of the pair):
enum eMechanic : unsigned {
    // Up, and the left (right) hero, walking, stays on its cell: a blocker
    // straight ahead refuses the step while the order goes to both.
    kWaitLeft = 1u << 0,
    kWaitRight = 1u << 1,
    // Up, and the left (right) hero enters at least one slide cell.
    kSlideLeft = 1u << 2,
    kSlideRight = 1u << 3,
    // Up, and a hero that moved ends on a slide cell: a blocker stopped it.
    kStopOnSlide = 1u << 4,
    // A hero already on its goal stays while the other one's state changes.
    kIdleCrowned = 1u << 5,
};
constexpr int kMechanics = 6;
constexpr unsigned kAllMechanics = (1u << kMechanics) - 1;
// Short names, in bit order: "wait-left", "wait-right", "slide-left",
// "slide-right", "stop-on-slide", "idle-crowned".
const char* mechanicName(int bit);
// The mask of a comma-separated list of names ("all" for every one); false on an unknown name.
bool mechanicsNamed(const std::string& list, unsigned& mask);

// The right hero's facing seen from the left hero's.
enum eFacing : unsigned {
    kSame = 1u << 0,
    kOpposite = 1u << 1,
    kLeftOf = 1u << 2,  // a quarter turn counter-clockwise from the left hero's
    kRightOf = 1u << 3, // a quarter turn clockwise
};
const char* facingName(int bit); // "same", "opposite", "left-of", "right-of"
bool facingsNamed(const std::string& list, unsigned& mask);

// Every state one hero can reach on its own board and what each order does
// there, each answer taken from the model: a one-board puzzle::pass on a
// cWorld, and the board's end it settles.
class cBoardGraph {
public:
    static constexpr std::int16_t kFell = -1;

    // Per board transition, besides where it leads.
    enum : std::uint8_t {
        kRefused = 1,    // Up, walking, and the hero did not move
        kSlid = 2,       // Up, and the hero entered a slide cell
        kStopped = 4,    // Up, moved, and ended on a slide cell
        kChanged = 8,    // the hero's state is another one afterwards
    };

    // Explores `board` (which must hold a hero) from its start.
    void build(const Board& board, bool rightSide);

    int size() const { return static_cast<int>(mStates.size()); }
    // Index 0 is the start.
    std::int16_t next(int state, int order) const { return mNext[state * 3 + order]; }
    std::uint8_t flags(int state, int order) const { return mFlags[state * 3 + order]; }
    // The board's end as the model settles it (puzzle::standing): in a state,
    // and after an order from it (Lost when the hero fell).
    puzzle::eOutcome end(int state) const { return mEnd[state]; }
    puzzle::eOutcome endAfter(int state, int order) const { return mEndAfter[state * 3 + order]; }
    bool crowned(int state) const { return end(state) == puzzle::eOutcome::Won; }
    int cell(int state) const { return codeCell(mStates[state]); }
    int facing(int state) const { return codeFacing(mStates[state]); } // 0 north, clockwise
    // The cells a hero passes or stops on in this transition (it does not fall).
    void cellsOf(int state, int order, std::uint8_t* reached) const;
    // The board alone: fewest orders to the goal, -1 when there is none.
    int alone() const { return mAlone; }
    const Board& board() const { return mBoard; }

private:
    Board mBoard{};
    std::unique_ptr<cWorld> mWorld;
    std::vector<std::int16_t> mDepth;
    int mAlone = -1;
    std::vector<std::uint16_t> mStates; // heroCode of each state
    std::vector<std::int16_t> mNext;    // three per state: kMoves order
    std::vector<std::uint8_t> mFlags;
    std::vector<puzzle::eOutcome> mEnd;      // per state
    std::vector<puzzle::eOutcome> mEndAfter; // three per state
    std::int16_t mIndex[kHeroCodes];
};

struct cAnalysis {
    bool mSolved = false;
    int mOrders = 0;
    int mLeftAlone = -1, mRightAlone = -1;
    double mCoordination = 0;
    int mStates = 0;    // reachable joint states, won ones included
    int mDeadEnds = 0;  // reachable states from which no win is reachable
    std::uint64_t mSolutions = 0; // minimal plans, a U-turn's two ways as one (saturates)
    unsigned mNeeded = 0;         // eMechanic bits the level cannot be solved without
    int mTurns = 0;               // in the plan
    int mKillStates = 0;          // the fewest, over the minimal plans, of their states (before each order) where Up would fell a hero
    int mUnreached = 0;           // cells, not holes nor blockers, that no hero reaches
    unsigned mFacings = 0;        // eFacing bits over the plan's states with both heroes walking
    int mSoloTail = 0;            // the plan's orders given while one hero is home and the other not
    int mStraightRun = 0;         // the plan's longest run of Up orders one after the other
    std::vector<puzzle::eOrder> mPlan;

    double deadEndShare() const { return mStates ? double(mDeadEnds) / mStates : 0; }
    double turnShare() const { return mOrders ? double(mTurns) / mOrders : 0; }
    double killShare() const { return mOrders ? double(mKillStates) / mOrders : 0; }
};

// The level's state graph with buffers kept from one level to the next: the
// level generator asks it many thousand times a second.
class cJointSearch {
public:
    // Takes the two boards' graphs (kept by reference until the next call).
    void reset(const cBoardGraph& left, const cBoardGraph& right);

    // Fewest orders to both crowned, never using a transition with any of the
    // `forbidden` mechanics; -1 when there is none. Fills plan() when asked.
    int solve(unsigned forbidden = 0, bool keepPlan = false);
    const std::vector<puzzle::eOrder>& plan() const { return mPlan; }

    // Everything in cAnalysis.
    cAnalysis analyze();

    // The mechanics of the joint transition from (l, r) by `order`.
    unsigned mechanics(int l, int r, int order) const;

private:
    int search(unsigned forbidden, bool whole);
    void forget(); // clears the marks of the last search
    void planTo(int visit);

    // The pair of board states (l, r) is won; where `order` leads from it
    // among the states the last search visited (-1 when the order loses).
    bool won(int l, int r) const {
        return puzzle::joined(mLeft->end(l), mRight->end(r)) == puzzle::eOutcome::Won;
    }
    int visitAfter(int l, int r, int order) const {
        if (puzzle::joined(mLeft->endAfter(l, order), mRight->endAfter(r, order)) == puzzle::eOutcome::Lost) return -1;
        return mSeen[mLeft->next(l, order) * mRight->size() + mRight->next(r, order)];
    }

    // Over the states the last whole search visited:
    int deadEnds();
    int unreachedCells();
    std::uint64_t minimalPlans(int orders);
    int fewestKillStates(int orders);
    unsigned neededMechanics();
    void measurePlan(cAnalysis& a) const;

    const cBoardGraph* mLeft = nullptr;
    const cBoardGraph* mRight = nullptr;
    std::vector<std::int32_t> mSeen;   // per joint state: visit number, or -1
    std::vector<std::int32_t> mQueue;  // joint states in visit order
    std::vector<std::int32_t> mParent; // per visit number
    std::vector<std::int8_t> mBy;      // per visit number: the order that reached it
    std::vector<std::int32_t> mDist;   // per visit number
    std::vector<std::int32_t> mInStart, mIn, mFill, mStack;
    std::vector<std::uint8_t> mLive, mUsed[2];
    std::vector<std::uint64_t> mWays;
    std::vector<std::int32_t> mKills;
    std::vector<puzzle::eOrder> mPlan;
};

// One-shot helpers over a level.
cAnalysis analyzeLevel(const cLevel& level);
// The analysis as "name: value" lines (see the README for the format).
std::string formatAnalysis(const cAnalysis& analysis);

} // namespace level
