// The level generator: anneals a pair of boards, one cell edit per candidate,
// towards a level whose analysis meets the wish.
#include "generate.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace level {
namespace {

constexpr int kBoards = 2;

// One board as kinds in the level text's notation (tile::kSymbols), ' ' a
// hole; the start is kept apart with its facing.
struct cSketch {
    char mKind[tile::kCells];
    int mStart;
    int mFacing; // 0 north, clockwise
    int mGoal;

    int cells() const {
        return static_cast<int>(std::count_if(std::begin(mKind), std::end(mKind), [](char k) { return k != ' '; }));
    }
    Board board(bool rightSide) const {
        Board b{};
        for (int c = 0; c < tile::kCells; ++c) {
            const char k = c == mStart ? tile::startSymbol(tile::kFacings[mFacing]) : mKind[c];
            unsigned char bits = 0;
            if (!tile::symbolBits(k, bits)) continue;
            b[c] = static_cast<unsigned char>(
                bits | defaultPicture(k, c % tile::kColumns, c / tile::kColumns, rightSide));
        }
        return b;
    }
};

bool neighbourOfCell(const cSketch& s, int c) {
    const int x = c % tile::kColumns, y = c / tile::kColumns;
    const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
    for (int d = 0; d < 4; ++d) {
        const int nx = x + dx[d], ny = y + dy[d];
        if (nx >= 0 && nx < tile::kColumns && ny >= 0 && ny < tile::kRows && s.mKind[tile::cellIndex(nx, ny)] != ' ') {
            return true;
        }
    }
    return false;
}

class cAnnealer {
public:
    explicit cAnnealer(const cWish& wish) : mWish(wish), mRandom(wish.mSeed) {
        mFull = wish.mNeeds != 0 || wish.mDeadMin > 0 || wish.mDeadMax < 1 || wish.mTurnsMax < 1 ||
                wish.mKillsMax < 1 || wish.mUnique || wish.mAllReached || wish.mSoloTailMax < 1000 ||
                wish.mStraightMax < 1000;
        for (int b = 0; b < kBoards; ++b) {
            for (int c = 0; c < tile::kCells; ++c) {
                mFixed[b][c] = wish.mSketch != nullptr && (b == 0 ? wish.mSketch->mLeft : wish.mSketch->mRight)[c] != 0;
            }
        }
    }

    cFound run() {
        cFound found;
        while (found.mCandidates < mWish.mTries) {
            if (!seed(found.mCandidates)) continue;
            double energy = mEnergy;
            long sinceBest = 0;
            double best = energy;
            // A cooling schedule that starts again from warm whenever it has
            // run out, until the level has drifted too long without progress.
            for (long step = 0; found.mCandidates < mWish.mTries; ++step) {
                if (energy == 0) {
                    tidy();
                    found.mFound = true;
                    found.mLevel = {mSketch[0].board(false), mSketch[1].board(true)};
                    found.mAnalysis = analyzeLevel(found.mLevel);
                    return found;
                }
                if (sinceBest > 150000) break;
                const double t = 2.0 * std::pow(0.02, double(step % 20000) / 20000.0);
                int board = 0;
                cSketch trial[kBoards] = {mSketch[0], mSketch[1]};
                if (!edit(trial, board)) {
                    ++sinceBest; // an edit the wish forbids is no progress either
                    continue;
                }
                ++found.mCandidates;
                const double e = measure(trial, board);
                if (e < 0) continue; // unsolvable
                if (e <= energy || std::uniform_real_distribution<double>(0, 1)(mRandom) < std::exp((energy - e) / t)) {
                    mSketch[0] = trial[0];
                    mSketch[1] = trial[1];
                    for (int b = 0; b < kBoards; ++b) {
                        if (board < 0 || board == b) std::swap(mGraph[b], mTrialGraph[b]);
                    }
                    energy = e;
                }
                if (energy < best) {
                    best = energy;
                    sinceBest = 0;
                } else {
                    ++sinceBest;
                }
            }
        }
        return found;
    }

private:
    // A found level made presentable without changing what it asks: blockers
    // that change nothing go, and each board moves to the middle of its side
    // and down, clear of the menu's title and its bottom line (the rim of the board and a hole
    // both make a hero fall).
    void tidy() {
        cAnalysis before = analyzeLevel({mSketch[0].board(false), mSketch[1].board(true)});
        for (int b = 0; b < kBoards; ++b) {
            for (int c = 0; c < tile::kCells; ++c) {
                if (mSketch[b].mKind[c] != '#' || mFixed[b][c]) continue;
                mSketch[b].mKind[c] = ' ';
                const cAnalysis after = analyzeLevel({mSketch[0].board(false), mSketch[1].board(true)});
                if (shortfall(mWish, after) > 0 || after.mPlan != before.mPlan || after.mNeeded != before.mNeeded) {
                    mSketch[b].mKind[c] = '#';
                }
            }
        }
        // A cell no hero reaches changes nothing as a hole, and only clutters the board.
        before = analyzeLevel({mSketch[0].board(false), mSketch[1].board(true)});
        for (int b = 0; b < kBoards && !mWish.mKeepUnreached; ++b) {
            for (int c = 0; c < tile::kCells && before.mUnreached > 0; ++c) {
                const char kind = mSketch[b].mKind[c];
                if (kind == ' ' || kind == '#' || c == mSketch[b].mStart || c == mSketch[b].mGoal || mFixed[b][c]) continue;
                mSketch[b].mKind[c] = ' ';
                const cAnalysis after = analyzeLevel({mSketch[0].board(false), mSketch[1].board(true)});
                if (after.mUnreached < before.mUnreached && after.mPlan == before.mPlan &&
                    after.mNeeded == before.mNeeded && after.mStates == before.mStates && shortfall(mWish, after) == 0) {
                    before = after;
                } else {
                    mSketch[b].mKind[c] = kind;
                }
            }
        }
        if (mWish.mSketch == nullptr) {
            for (cSketch& s : mSketch) centre(s);
        }
    }

    static void centre(cSketch& s) {
        int x0 = tile::kColumns, x1 = -1, y0 = tile::kRows, y1 = -1;
        for (int c = 0; c < tile::kCells; ++c) {
            if (s.mKind[c] == ' ') continue;
            x0 = std::min(x0, c % tile::kColumns);
            x1 = std::max(x1, c % tile::kColumns);
            y0 = std::min(y0, c / tile::kColumns);
            y1 = std::max(y1, c / tile::kColumns);
        }
        const int dx = (tile::kColumns - 1 - x1 - x0) / 2, dy = std::max(-y0, tile::kRows - 3 - y1);
        cSketch moved = s;
        std::fill(std::begin(moved.mKind), std::end(moved.mKind), ' ');
        auto shift = [&](int c) { return tile::cellIndex(c % tile::kColumns + dx, c / tile::kColumns + dy); };
        for (int c = 0; c < tile::kCells; ++c) {
            if (s.mKind[c] != ' ') moved.mKind[shift(c)] = s.mKind[c];
        }
        moved.mStart = shift(s.mStart);
        moved.mGoal = shift(s.mGoal);
        s = moved;
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRandom); }

    // A start and a goal joined by a short winding path, on each board.
    bool seed(long& candidates) {
        const int relative[] = {0, 2, 3, 1}; // same, opposite, left-of, right-of
        std::vector<int> allowed;
        for (int f = 0; f < 4; ++f) {
            if (mWish.mFacing == 0 || (mWish.mFacing & (1u << f)) != 0) allowed.push_back(relative[f]);
        }
        for (int b = 0; b < kBoards; ++b) {
            cSketch& s = mSketch[b];
            std::fill(std::begin(s.mKind), std::end(s.mKind), ' ');
            int x = 1 + pick(6), y = 4 + pick(7);
            // A sketch's start and goal, where it has them, are the path's ends.
            const int start = sketched(b, tile::isHeroStart), goal = sketched(b, tile::isGoal);
            if (start >= 0) x = start % tile::kColumns, y = start / tile::kColumns;
            s.mStart = tile::cellIndex(x, y);
            s.mKind[s.mStart] = '.';
            const int length = 4 + pick(6);
            for (int i = 0; i < length; ++i) {
                const int d = pick(4);
                x = std::clamp(x + (d == 1) - (d == 3), 0, tile::kColumns - 1);
                y = std::clamp(y + (d == 2) - (d == 0), 0, tile::kRows - 1);
                s.mKind[tile::cellIndex(x, y)] = '.';
            }
            while (goal >= 0 && tile::cellIndex(x, y) != goal) {
                const int gx = goal % tile::kColumns, gy = goal / tile::kColumns;
                if (x != gx && (y == gy || pick(2) == 0)) {
                    x += gx > x ? 1 : -1;
                } else {
                    y += gy > y ? 1 : -1;
                }
                s.mKind[tile::cellIndex(x, y)] = '.';
            }
            s.mGoal = tile::cellIndex(x, y);
            s.mKind[s.mGoal] = 'G';
        }
        ++candidates;
        // Lumora's hero starts facing north, as the player reads the board.
        mSketch[0].mFacing = 0;
        mSketch[1].mFacing = (mSketch[0].mFacing + allowed[static_cast<std::size_t>(pick(static_cast<int>(allowed.size())))]) % 4;
        if (mWish.mSketch != nullptr && !overlaySketch()) return false;
        for (const cSketch& s : mSketch) {
            if (s.mGoal == s.mStart || s.cells() > mWish.mCellsMax) return false;
        }
        mEnergy = measure(mSketch, -1);
        if (mEnergy < 0) return false;
        for (int b = 0; b < kBoards; ++b) std::swap(mGraph[b], mTrialGraph[b]);
        return true;
    }

    // The first cell of board `b`'s sketch that `is` holds for; -1 when none or no sketch.
    int sketched(int b, bool (*is)(std::uint32_t)) const {
        if (mWish.mSketch == nullptr) return -1;
        const Board& drawn = b == 0 ? mWish.mSketch->mLeft : mWish.mSketch->mRight;
        for (int c = 0; c < tile::kCells; ++c) {
            if (is(drawn[c])) return c;
        }
        return -1;
    }

    // The sketch's cells over a seed: its start and goal where it has them
    // (else the seed's, unless they fall on a sketched cell), its other cells as drawn.
    bool overlaySketch() {
        for (int b = 0; b < kBoards; ++b) {
            cSketch& s = mSketch[b];
            const Board& drawn = b == 0 ? mWish.mSketch->mLeft : mWish.mSketch->mRight;
            int start = -1, goal = -1;
            for (int c = 0; c < tile::kCells; ++c) {
                if (tile::isHeroStart(drawn[c]) && start < 0) start = c;
                if (tile::isGoal(drawn[c]) && goal < 0) goal = c;
            }
            if (start < 0 && mFixed[b][s.mStart]) return false;
            if (goal < 0 && mFixed[b][s.mGoal]) return false;
            for (int c = 0; c < tile::kCells; ++c) {
                if (mFixed[b][c]) s.mKind[c] = tile::isHeroStart(drawn[c]) ? '.' : tile::symbolOf(drawn[c]);
            }
            if (start >= 0) {
                if (s.mKind[s.mStart] == '.' && !mFixed[b][s.mStart]) s.mKind[s.mStart] = ' ';
                s.mStart = start;
                s.mFacing = tile::facingIndex(tile::startDirection(drawn[start]));
            }
            if (goal >= 0) {
                if (!mFixed[b][s.mGoal]) s.mKind[s.mGoal] = '.';
                s.mGoal = goal;
            }
            s.mKind[s.mStart] = '.';
            s.mKind[s.mGoal] = 'G';
        }
        return true;
    }

    // One edit to one board; false when it breaks a rule of the wish.
    bool edit(cSketch* trial, int& board) {
        board = pick(kBoards);
        cSketch& s = trial[board];
        const bool* fixed = mFixed[board];
        const int what = pick(19);
        if (what < 15) {
            const int c = pick(tile::kCells);
            if (c == s.mStart || c == s.mGoal || fixed[c]) return false;
            if (s.mKind[c] == ' ' && !neighbourOfCell(s, c)) return false;
            static constexpr char kKinds[] = {' ', ' ', ' ', '.', '.', '.', '.', '#', '#', '~', '~'};
            const char k = kKinds[pick(static_cast<int>(sizeof kKinds))];
            if (k == s.mKind[c] || (k != ' ' && mWish.mKinds.find(k) == std::string::npos)) return false;
            s.mKind[c] = k;
        } else if (what < 17) {
            const int c = pick(tile::kCells);
            if (c == s.mStart || c == s.mGoal || !neighbourOfCell(s, c) || fixed[c] || fixed[s.mGoal]) return false;
            s.mKind[s.mGoal] = '.';
            s.mGoal = c;
            s.mKind[c] = 'G';
        } else {
            const int c = pick(tile::kCells);
            if (c == s.mStart || c == s.mGoal || !neighbourOfCell(s, c) || fixed[c] || fixed[s.mStart]) return false;
            s.mStart = c;
            s.mKind[c] = '.';
        }
        return s.cells() <= mWish.mCellsMax;
    }

    // The energy of a candidate whose board `board` changed (-1: both); -1 when it cannot be won.
    double measure(const cSketch* trial, int board) {
        for (int b = 0; b < kBoards; ++b) {
            if (board < 0 || board == b) mTrialGraph[b].build(trial[b].board(b == 1), b == 1);
        }
        const cBoardGraph& left = board < 0 || board == 0 ? mTrialGraph[0] : mGraph[0];
        const cBoardGraph& right = board < 0 || board == 1 ? mTrialGraph[1] : mGraph[1];
        if (left.alone() < 0 || right.alone() < 0) return -1;
        mSearch.reset(left, right);
        const int orders = mSearch.solve();
        if (orders < 0) return -1;
        const int longer = std::max(left.alone(), right.alone());
        const double cheap = std::max(0, mWish.mOrdersMin - orders) + std::max(0, orders - mWish.mOrdersMax) +
                             std::max(0.0, mWish.mRatio * longer - orders) +
                             std::max(0, mWish.mAloneMin - std::min(left.alone(), right.alone()));
        if (!mFull) return cheap;
        // The full analysis only pays once the cheap figures are close.
        constexpr double kUnknown = 12;
        if (cheap > 0) return 3 * cheap + kUnknown;
        return std::min(kUnknown, shortfall(mWish, mSearch.analyze()));
    }

    const cWish& mWish;
    std::mt19937_64 mRandom;
    bool mFull = false;
    cSketch mSketch[kBoards];
    bool mFixed[kBoards][tile::kCells]; // the designer's sketched cells, never edited
    double mEnergy = 0;
    cBoardGraph mGraph[kBoards], mTrialGraph[kBoards];
    cJointSearch mSearch;
};

} // namespace

double shortfall(const cWish& wish, const cAnalysis& a) {
    if (!a.mSolved) return 1e9;
    double s = 0;
    s += std::max(0, wish.mOrdersMin - a.mOrders) + std::max(0, a.mOrders - wish.mOrdersMax);
    s += std::max(0.0, wish.mRatio * std::max(a.mLeftAlone, a.mRightAlone) - a.mOrders);
    s += 2.0 * __builtin_popcount(wish.mNeeds & ~a.mNeeded);
    s += 40 * (std::max(0.0, wish.mDeadMin - a.deadEndShare()) + std::max(0.0, a.deadEndShare() - wish.mDeadMax));
    s += 40 * std::max(0.0, a.turnShare() - wish.mTurnsMax);
    s += 40 * std::max(0.0, a.killShare() - wish.mKillsMax);
    if (wish.mUnique && a.mSolutions > 1) s += 1 + std::log2(double(a.mSolutions));
    if (wish.mAllReached) s += a.mUnreached;
    s += std::max(0, a.mSoloTail - wish.mSoloTailMax) + std::max(0, a.mStraightRun - wish.mStraightMax);
    s += std::max(0, wish.mAloneMin - std::min(a.mLeftAlone, a.mRightAlone));
    return s;
}

cFound generate(const cWish& wish) { return cAnnealer(wish).run(); }

} // namespace level
