// The level analysis: each board's state graph taken from the model, then the
// pair's joint graph searched with buffers that outlive one level.
#include "analysis.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "cWorld.h"
#include "heroCode.h"
#include "soundCue.h"

namespace level {
namespace {

// Each name's position is its bit in a mechanic mask: namedList sets bit b for kMechanicNames[b],
// and namesOf prints bit b as it.
constexpr const char* kMechanicNames[kMechanics] = {"wait-left",   "wait-right",    "slide-left",
                                                    "slide-right", "stop-on-slide", "idle-crowned"};
// Each name's position is its bit in a facing mask, read and printed the same way as the mechanic
// names.
constexpr const char* kFacingNames[4] = {"same", "opposite", "left-of", "right-of"};
// Orders are indices 0 to 2 into puzzle::kMoves throughout the graphs: each state keeps three
// successors, one per index.
constexpr int kUp = 0; // index of eOrder::Up in puzzle::kMoves
// The index of the right turn, which minimalPlans tells apart to count each U-turn once.
constexpr int kRightTurn = 2;

// Unsigned addition wraps, so a sum smaller than `a` means it overflowed: UINT64_MAX + 1 gives 0 <
// a, and the result sticks at UINT64_MAX. Plan counts can grow exponentially with depth.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) { return a + b < a ? UINT64_MAX : a + b; }

// Reads a comma-separated list into a mask: "all" sets the low `count` bits, "none" adds nothing,
// and other names OR in their own bit. For example, "wait-right,slide-left" gives bits 1 and 2, so
// the mask is 6. An empty list gives 0 and true. An unknown or empty item, as in "a,,b", returns
// false with the mask only partly built.
bool namedList(const std::string& list, const char* const* names, int count, unsigned& mask) {
    mask = 0;
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        if (name == "all") {
            mask = (1u << count) - 1;
            continue;
        }
        if (name == "none") continue;
        const auto* found = std::find_if(names, names + count, [&](const char* n) { return name == n; });
        if (found == names + count) return false;
        mask |= 1u << (found - names);
    }
    return true;
}

// Bit 0 comes first and names are separated by single spaces, so facing mask 5 gives "same
// left-of"; a mask with none of the low `count` bits set gives "none".
std::string namesOf(unsigned mask, const char* const* names, int count) {
    std::string out;
    for (int b = 0; b < count; ++b) {
        if ((mask & (1u << b)) == 0) continue;
        if (!out.empty()) out += ' ';
        out += names[b];
    }
    return out.empty() ? "none" : out;
}

} // namespace

const char* mechanicName(int bit) { return kMechanicNames[bit]; }
// Accepts the syntax of namedList, so a caller can forbid or require mechanics by name.
bool mechanicsNamed(const std::string& list, unsigned& mask) {
    return namedList(list, kMechanicNames, kMechanics, mask);
}
const char* facingName(int bit) { return kFacingNames[bit]; }
bool facingsNamed(const std::string& list, unsigned& mask) { return namedList(list, kFacingNames, 4, mask); }

// Explores one board breadth-first over hero states. mIndex maps a hero code to its state number
// (-1 while unseen), and state 0 is the start. Each state owns three consecutive slots, one per
// order, in mNext, mFlags and mEndAfter, while mEnd and mDepth hold one entry per state.
void cBoardGraph::build(const Board& board, bool rightSide) {
    // The exploration plays the rules silently.
    const soundCue::Sink previous = soundCue::setSink(nullptr);
    // The copy is what board() later returns to unreachedCells, which counts that board's holes
    // and blockers.
    mBoard = board;
    // A world is rebuilt only when the side changes; otherwise the old one is reloaded with the
    // new bytes.
    if (!mWorld || mWorld->rightSide() != rightSide) mWorld = std::make_unique<cWorld>(rightSide);
    mWorld->loadBytes(board.data(), board.size());
    cHero& hero = *mWorld->getHero();
    // Every code must read as unseen again, because the world may be reused from an earlier level.
    std::fill(std::begin(mIndex), std::end(mIndex), std::int16_t(-1));
    mStates.clear();
    mNext.clear();
    mFlags.clear();
    mEnd.clear();
    mEndAfter.clear();
    mAlone = -1;
    std::vector<std::int16_t>& depth = mDepth;
    depth.clear();

    const auto first = static_cast<std::uint16_t>(heroCode(hero));
    mIndex[first] = 0;
    mStates.push_back(first);
    mEnd.push_back(puzzle::standing(*mWorld).mEnd);
    depth.push_back(0);
    // Because states are found in breadth-first order, the first won state found has the smallest
    // depth, so mAlone ends as the fewest orders this board needs alone. It is 0 when the start
    // has already won and stays -1 when no state wins.
    if (mEnd[0] == puzzle::eOutcome::Won) mAlone = 0;
    for (std::size_t i = 0; i < mStates.size(); ++i) {
        const std::uint16_t code = mStates[i];
        // The graph treats the hero's code as the board's whole state: before each of the three
        // orders the hero is reset from the code, because pass moves it.
        const cHero before = heroOfCode(code, rightSide);
        for (int o = 0; o < 3; ++o) {
            hero = before;
            const puzzle::eOutcome end = puzzle::pass(*mWorld, {puzzle::kMoves[o]}).mEnd;
            // The outcome is stored even for a fall, so the joint search can join it with the
            // other board's outcome.
            mEndAfter.push_back(end);
            // A fall has no successor state. It gets kFell and no flags, and cellsOf marks nothing
            // for it.
            if (end == puzzle::eOutcome::Lost) {
                mNext.push_back(kFell);
                mFlags.push_back(0);
                continue;
            }
            const auto to = static_cast<std::uint16_t>(heroCode(hero));
            if (mIndex[to] < 0) {
                mIndex[to] = static_cast<std::int16_t>(mStates.size());
                mStates.push_back(to);
                mEnd.push_back(end);
                depth.push_back(static_cast<std::int16_t>(depth[i] + 1));
                // Depth is the depth of the parent state plus one.
                if (end == puzzle::eOutcome::Won && mAlone < 0) mAlone = depth[i] + 1;
            }
            mNext.push_back(mIndex[to]);
            // kChanged records that the order altered the hero at all; mechanics uses it to spot a
            // crowned hero idling while the other hero acts.
            std::uint8_t flags = to != code ? kChanged : 0;
            // Only the forward order is classed. It is refused when the hero stays put without
            // having won. It slid when the hero went more than one cell or ended on a slide, so
            // moving 3 cells counts. It stopped when the hero ended on a slide.
            if (o == kUp) {
                const bool moved = hero.getX() != before.getX() || hero.getY() != before.getY();
                const bool onSlide = tile::isSlide(mWorld->getTile(static_cast<unsigned>(hero.getX()),
                                                                   static_cast<unsigned>(hero.getY())));
                const int distance = std::abs(hero.getX() - before.getX()) + std::abs(hero.getY() - before.getY());
                if (!moved && !before.won()) flags |= kRefused;
                if (moved && (distance > 1 || onSlide)) flags |= kSlid;
                if (moved && onSlide) flags |= kStopped;
            }
            mFlags.push_back(flags);
        }
    }
    // The previous sink comes back only on this normal return.
    soundCue::setSink(previous);
}

// Marks every cell of the straight line from the state's cell to its successor's cell, both ends
// included. For example, (2,5) to (2,2) marks y = 5, 4, 3 and 2. A fall marks nothing, not even
// the start cell.
void cBoardGraph::cellsOf(int state, int order, std::uint8_t* reached) const {
    const int to = next(state, order);
    if (to == kFell) return;
    int x = cell(state) % tile::kColumns, y = cell(state) / tile::kColumns;
    const int tx = cell(to) % tile::kColumns, ty = cell(to) / tile::kColumns;
    reached[tile::cellIndex(x, y)] = 1;
    // A move is a straight line: a step, or a slide along the hero's facing.
    while (x != tx || y != ty) {
        // Each coordinate steps by the sign of the gap, -1, 0 or +1.
        x += (tx > x) - (tx < x);
        y += (ty > y) - (ty < y);
        reached[tile::cellIndex(x, y)] = 1;
    }
}

// A joint state is l * right.size() + r. mSeen only ever grows, and its entries must be -1 between
// searches: search fills them and forget clears them.
void cJointSearch::reset(const cBoardGraph& left, const cBoardGraph& right) {
    mLeft = &left;
    mRight = &right;
    const std::size_t joint = static_cast<std::size_t>(left.size()) * static_cast<std::size_t>(right.size());
    if (mSeen.size() < joint) mSeen.resize(joint, -1);
}

unsigned cJointSearch::mechanics(int l, int r, int order) const {
    const std::uint8_t fl = mLeft->flags(l, order), fr = mRight->flags(r, order);
    unsigned m = 0;
    if (fl & cBoardGraph::kRefused) m |= kWaitLeft;
    if (fr & cBoardGraph::kRefused) m |= kWaitRight;
    if (fl & cBoardGraph::kSlid) m |= kSlideLeft;
    if (fr & cBoardGraph::kSlid) m |= kSlideRight;
    if ((fl | fr) & cBoardGraph::kStopped) m |= kStopOnSlide;
    // Set when one hero is crowned while the order changes the other hero.
    if ((mLeft->crowned(l) && (fr & cBoardGraph::kChanged)) || (mRight->crowned(r) && (fl & cBoardGraph::kChanged))) {
        m |= kIdleCrowned;
    }
    return m;
}

// Breadth-first from the start. The boards share no state and the model gives
// an order to the left board and then to the right one, so the pair's move is
// the two boards' moves, and the pair's end the two boards' ends joined as the
// model joins them (puzzle::joined): a lost level ends the branch, a won one
// ends play. Stops at the first win unless `whole`; returns the visit number
// of that win.
int cJointSearch::search(unsigned forbidden, bool whole) {
    // mQueue holds joint indices in visit order, while mParent, mBy and mDist are parallel to it.
    // mSeen[j] is j's visit number. Visit 0 is the joint start, so entry 0 of mSeen is used for
    // it.
    const int nR = mRight->size();
    mQueue.clear();
    mParent.clear();
    mBy.clear();
    mDist.clear();
    mQueue.push_back(0);
    mParent.push_back(-1);
    mBy.push_back(0);
    mDist.push_back(0);
    mSeen[0] = 0;
    int win = -1;
    if (won(0, 0)) win = 0;
    // The loop runs on after a win only when `whole` is set. Won states are queued but never
    // expanded.
    for (std::size_t v = 0; v < mQueue.size() && (whole || win < 0); ++v) {
        const int l = mQueue[v] / nR, r = mQueue[v] % nR;
        if (won(l, r)) continue; // play stops here
        for (int o = 0; o < 3; ++o) {
            const puzzle::eOutcome end = puzzle::joined(mLeft->endAfter(l, o), mRight->endAfter(r, o));
            if (end == puzzle::eOutcome::Lost) continue;
            if (forbidden != 0 && (mechanics(l, r, o) & forbidden) != 0) continue;
            const int j = mLeft->next(l, o) * nR + mRight->next(r, o);
            // The first visit to a joint state is the shallowest, so later paths to it are
            // dropped.
            if (mSeen[j] >= 0) continue;
            mSeen[j] = static_cast<std::int32_t>(mQueue.size());
            mQueue.push_back(j);
            mParent.push_back(static_cast<std::int32_t>(v));
            mBy.push_back(static_cast<std::int8_t>(o));
            mDist.push_back(mDist[v] + 1);
            // The win is recorded when it is first discovered. The inner break ends this state's
            // orders, and the loop condition then ends the search.
            if (win < 0 && end == puzzle::eOutcome::Won) {
                win = static_cast<int>(mQueue.size()) - 1;
                if (!whole) break;
            }
        }
    }
    // mSeen is left filled so that deadEnds, unreachedCells and visitAfter can use it; the caller
    // must call forget before the next search.
    return win;
}

void cJointSearch::forget() {
    // Clears only the visited entries, far fewer than the whole product of the two graph sizes.
    for (std::int32_t j : mQueue) mSeen[j] = -1;
}

void cJointSearch::planTo(int visit) {
    mPlan.clear();
    // Follows parents back to visit 0, collecting each step's order. Visit 0 itself adds nothing,
    // so a win at the start gives an empty plan.
    for (int v = visit; v > 0; v = mParent[v]) mPlan.push_back(puzzle::kMoves[mBy[v]]);
    std::reverse(mPlan.begin(), mPlan.end());
}

// Returns the fewest orders to a win with the forbidden mechanics off, or -1 when there is none.
// With keepPlan false, mPlan keeps whatever it held before.
int cJointSearch::solve(unsigned forbidden, bool keepPlan) {
    const int win = search(forbidden, false);
    const int orders = win < 0 ? -1 : mDist[win];
    if (keepPlan) {
        if (win >= 0) planTo(win);
        else mPlan.clear();
    }
    forget();
    return orders;
}

// The states that can still reach a win: backwards from every win over the
// reversed edges, kept as a compact adjacency list. The rest are dead ends.
int cJointSearch::deadEnds() {
    // The reversed edges are built as a compressed list over the last search's visits. First
    // mInStart[w + 1] counts the edges into w, then prefix sums turn the counts into start
    // offsets. For example, if visit 0 has 2 incoming edges and visit 1 has 1, the counts 0,2,1
    // become 0,2,3, and visit 0's sources sit in mIn[0..2).
    const int nR = mRight->size();
    const int visits = static_cast<int>(mQueue.size());
    mInStart.assign(static_cast<std::size_t>(visits) + 1, 0);
    for (int v = 0; v < visits; ++v) {
        const int l = mQueue[v] / nR, r = mQueue[v] % nR;
        if (won(l, r)) continue;
        for (int o = 0; o < 3; ++o) {
            const int w = visitAfter(l, r, o);
            if (w >= 0) ++mInStart[w + 1];
        }
    }
    for (int v = 0; v < visits; ++v) mInStart[v + 1] += mInStart[v];
    mIn.resize(mInStart[visits]);
    // mFill starts as a copy of the offsets and advances as each slot is written.
    mFill.assign(mInStart.begin(), mInStart.end() - 1);
    for (int v = 0; v < visits; ++v) {
        const int l = mQueue[v] / nR, r = mQueue[v] % nR;
        if (won(l, r)) continue;
        for (int o = 0; o < 3; ++o) {
            const int w = visitAfter(l, r, o);
            if (w >= 0) mIn[mFill[w]++] = v;
        }
    }
    mLive.assign(visits, 0);
    mStack.clear();
    // Won visits are the seeds. A depth-first walk over the reversed edges marks everything that
    // can reach one, so with no win every visit counts as a dead end.
    for (int v = 0; v < visits; ++v) {
        if (won(mQueue[v] / nR, mQueue[v] % nR)) {
            mLive[v] = 1;
            mStack.push_back(v);
        }
    }
    while (!mStack.empty()) {
        const int w = mStack.back();
        mStack.pop_back();
        for (int i = mInStart[w]; i < mInStart[w + 1]; ++i) {
            if (!mLive[mIn[i]]) {
                mLive[mIn[i]] = 1;
                mStack.push_back(mIn[i]);
            }
        }
    }
    return static_cast<int>(std::count(mLive.begin(), mLive.end(), 0));
}

// Cells, neither holes nor blockers, that the heroes neither stand on nor pass
// over in any reachable move.
int cJointSearch::unreachedCells() {
    const cBoardGraph& L = *mLeft;
    const cBoardGraph& R = *mRight;
    const int nR = R.size();
    const int visits = static_cast<int>(mQueue.size());
    std::uint8_t reached[2][tile::kCells] = {};
    // mUsed marks each (state, order) pair of a board that some reachable, unwon joint visit
    // takes. Cells are then marked once per pair, not once per joint visit.
    mUsed[0].assign(static_cast<std::size_t>(L.size()) * 3, 0);
    mUsed[1].assign(static_cast<std::size_t>(R.size()) * 3, 0);
    for (int v = 0; v < visits; ++v) {
        const int l = mQueue[v] / nR, r = mQueue[v] % nR;
        // A hero's cell counts even at a won visit, though that visit's moves do not.
        reached[0][L.cell(l)] = reached[1][R.cell(r)] = 1;
        if (won(l, r)) continue;
        for (int o = 0; o < 3; ++o) {
            if (visitAfter(l, r, o) < 0) continue;
            mUsed[0][l * 3 + o] = mUsed[1][r * 3 + o] = 1;
        }
    }
    int unreached = 0;
    for (int side = 0; side < 2; ++side) {
        const cBoardGraph& g = side == 0 ? L : R;
        for (int s = 0; s < g.size(); ++s) {
            for (int o = 0; o < 3; ++o) {
                if (mUsed[side][s * 3 + o]) g.cellsOf(s, o, reached[side]);
            }
        }
        // The unreached cells of both boards are added into one count.
        for (int c = 0; c < tile::kCells; ++c) {
            const unsigned char b = g.board()[c];
            if (!tile::isHole(b) && !tile::isBlocker(b) && !reached[side][c]) ++unreached;
        }
    }
    return unreached;
}

// Minimal plans: paths along the breadth-first layers to a win `orders` deep.
// A U-turn made as two lefts or two rights ends in the same state; a plan is
// counted with its U-turns made to the left only (two rights never follow
// each other).
std::uint64_t cJointSearch::minimalPlans(int orders) {
    // mWays has two slots per visit: slot 0 counts the ways that arrive by any order except a
    // right turn, slot 1 the ways that arrive by a right turn. A right turn is never taken out of
    // slot 1, so two rights in a row are never counted.
    const int nR = mRight->size();
    const int visits = static_cast<int>(mQueue.size());
    mWays.assign(static_cast<std::size_t>(visits) * 2, 0);
    mWays[0] = 1;
    // Queue order follows the layers, so every edge into a visit is added before that visit passes
    // its counts on. Only edges one layer deeper are followed.
    for (int v = 0; v < visits; ++v) {
        const int l = mQueue[v] / nR, r = mQueue[v] % nR;
        if (won(l, r) || mDist[v] >= orders) continue;
        for (int o = 0; o < 3; ++o) {
            const int w = visitAfter(l, r, o);
            if (w < 0 || mDist[w] != mDist[v] + 1) continue;
            for (int lastRight = 0; lastRight < 2; ++lastRight) {
                if (o == kRightTurn && lastRight) continue;
                std::uint64_t& into = mWays[w * 2 + (o == kRightTurn ? 1 : 0)];
                into = saturatingAdd(into, mWays[v * 2 + lastRight]);
            }
        }
    }
    std::uint64_t plans = 0;
    for (int v = 0; v < visits; ++v) {
        // Only wins exactly `orders` deep count, and both slots are added with saturation.
        if (won(mQueue[v] / nR, mQueue[v] % nR) && mDist[v] == orders) plans = saturatingAdd(plans, saturatingAdd(mWays[v * 2], mWays[v * 2 + 1]));
    }
    return plans;
}

// The kill states of the minimal plan that has the fewest, so that the figure
// is the level's and not the way one plan happens to be written (a U-turn made
// to the left or to the right faces different cells on the way): along the
// breadth-first layers, each state keeps the fewest kill states of any
// shortest way to it.
int cJointSearch::fewestKillStates(int orders) {
    const int nR = mRight->size();
    const int visits = static_cast<int>(mQueue.size());
    // kNone marks a visit that no shortest way reaches, and it is skipped.
    constexpr std::int32_t kNone = INT32_MAX;
    mKills.assign(static_cast<std::size_t>(visits), kNone);
    mKills[0] = 0;
    int fewest = kNone;
    for (int v = 0; v < visits; ++v) {
        if (mKills[v] == kNone) continue;
        const int l = mQueue[v] / nR, r = mQueue[v] % nR;
        if (won(l, r)) {
            if (mDist[v] == orders) fewest = std::min(fewest, mKills[v]);
            continue;
        }
        if (mDist[v] >= orders) continue;
        // A visit counts as a kill state when going forward from it would lose the level, whatever
        // order the plan actually gives there.
        const bool kill = puzzle::joined(mLeft->endAfter(l, kUp), mRight->endAfter(r, kUp)) == puzzle::eOutcome::Lost;
        for (int o = 0; o < 3; ++o) {
            const int w = visitAfter(l, r, o);
            if (w < 0 || mDist[w] != mDist[v] + 1) continue;
            // This is a min-plus pass: each deeper visit keeps the smallest kill count over all
            // its shortest predecessors.
            mKills[w] = std::min(mKills[w], mKills[v] + (kill ? 1 : 0));
        }
    }
    // When no win lies exactly `orders` deep, the result stays INT32_MAX.
    return fewest;
}

// A mechanic is needed when the level cannot be won without it.
unsigned cJointSearch::neededMechanics() {
    unsigned needed = 0;
    for (int b = 0; b < kMechanics; ++b) {
        // Runs one fresh search per mechanic, with only that mechanic forbidden. solve clears
        // mSeen after each search, so the caller must have cleared it beforehand.
        if (solve(1u << b) < 0) needed |= 1u << b;
    }
    return needed;
}

// The plan's turns and facings, followed through both graphs.
void cJointSearch::measurePlan(cAnalysis& a) const {
    const cBoardGraph& L = *mLeft;
    const cBoardGraph& R = *mRight;
    int l = 0, r = 0, straight = 0;
    for (puzzle::eOrder order : a.mPlan) {
        // The order's index in puzzle::kMoves, which next() expects.
        const int o = static_cast<int>(std::find(std::begin(puzzle::kMoves), std::end(puzzle::kMoves), order) -
                                       std::begin(puzzle::kMoves));
        if (o != kUp) ++a.mTurns;
        straight = o == kUp ? straight + 1 : 0;
        a.mStraightRun = std::max(a.mStraightRun, straight);
        // Counts the orders given while exactly one hero is crowned. Facings are compared only
        // while neither hero is crowned. For example, a left facing of 1 and a right facing of 0
        // give (0 - 1 + 4) % 4 = 3, which is kLeftOf.
        if (L.crowned(l) != R.crowned(r)) ++a.mSoloTail;
        if (!L.crowned(l) && !R.crowned(r)) {
            // 0 same, 1 a quarter clockwise, 2 opposite, 3 a quarter counter-clockwise.
            static constexpr unsigned kRelative[] = {kSame, kRightOf, kOpposite, kLeftOf};
            a.mFacings |= kRelative[(R.facing(r) - L.facing(l) + 4) % 4];
        }
        // The plan never loses, so neither step here yields kFell.
        l = L.next(l, o);
        r = R.next(r, o);
    }
}

cAnalysis cJointSearch::analyze() {
    cAnalysis a;
    a.mLeftAlone = mLeft->alone();
    a.mRightAlone = mRight->alone();

    // The order matters. deadEnds, unreachedCells, minimalPlans, fewestKillStates and planTo all
    // read the whole search still held in mSeen and mQueue. forget must come before
    // neededMechanics starts its own searches.
    const int win = search(0, true);
    a.mStates = static_cast<int>(mQueue.size());
    a.mDeadEnds = deadEnds();
    a.mUnreached = unreachedCells();
    if (win < 0) {
        forget();
        return a;
    }
    a.mSolved = true;
    a.mOrders = mDist[win];
    const int longer = std::max(a.mLeftAlone, a.mRightAlone);
    // Orders are set against the slower board alone: 12 orders with lone solves of 8 and 6 give
    // 1.5. A board that cannot win alone (-1) gives way to the other in max, and the figure is 0
    // when neither board needs an order.
    a.mCoordination = longer > 0 ? double(a.mOrders) / longer : 0;
    a.mSolutions = minimalPlans(a.mOrders);
    a.mKillStates = fewestKillStates(a.mOrders);
    planTo(win);
    // The plan is copied before neededMechanics runs further searches, and measurePlan reads this
    // copy.
    a.mPlan = mPlan;
    forget();

    a.mNeeded = neededMechanics();
    measurePlan(a);
    return a;
}

cAnalysis analyzeLevel(const cLevel& level) {
    cBoardGraph left, right;
    // The left board is built with rightSide false and the right board with true.
    left.build(level.mLeft, false);
    right.build(level.mRight, true);
    cJointSearch search;
    search.reset(left, right);
    return search.analyze();
}

// Prints one "name: value" line per figure: shares with three decimals and coordination with two.
// An unsolved level shows "unsolvable" for its orders and an empty key list.
std::string formatAnalysis(const cAnalysis& a) {
    std::string out;
    char buf[160];
    auto line = [&](const char* name, const std::string& value) { out += std::string(name) + ": " + value + "\n"; };
    auto share = [&](double v) {
        std::snprintf(buf, sizeof buf, "%.3f", v);
        return std::string(buf);
    };
    auto alone = [](int n) { return n < 0 ? std::string("unsolvable") : std::to_string(n); };
    line("orders", a.mSolved ? std::to_string(a.mOrders) : "unsolvable");
    line("left alone", alone(a.mLeftAlone));
    line("right alone", alone(a.mRightAlone));
    std::snprintf(buf, sizeof buf, "%.2f", a.mCoordination);
    line("coordination", buf);
    line("states", std::to_string(a.mStates));
    line("dead ends", std::to_string(a.mDeadEnds));
    line("dead-end share", share(a.deadEndShare()));
    line("solutions", std::to_string(a.mSolutions));
    line("needs", namesOf(a.mNeeded, kMechanicNames, kMechanics));
    line("turns", std::to_string(a.mTurns));
    line("turn share", share(a.turnShare()));
    line("kill states", std::to_string(a.mKillStates));
    line("kill share", share(a.killShare()));
    line("unreached cells", std::to_string(a.mUnreached));
    line("facings", namesOf(a.mFacings, kFacingNames, 4));
    line("solo tail", std::to_string(a.mSoloTail));
    line("straight run", std::to_string(a.mStraightRun));
    std::string keys;
    for (puzzle::eOrder order : a.mPlan) {
        if (!keys.empty()) keys += ' ';
        keys += puzzle::keyName(order);
    }
    line("keys", keys);
    return out;
}

} // namespace level
