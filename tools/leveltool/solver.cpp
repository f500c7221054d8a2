// Breadth-first searches over both heroes' states, played on the model's own worlds.
#include "solver.h"

#include <algorithm>
#include <cstdint>

#include "analysis.h"
#include "heroCode.h"
#include "soundCue.h"

namespace level {
namespace {

// The search plays the rules silently and restores whatever listened before.
class cSilence {
public:
    // Installs a null sink and keeps the previous one. The destructor puts it back, even when the
    // search returns early.
    cSilence() : mPrevious(soundCue::setSink(nullptr)) {}
    ~cSilence() { soundCue::setSink(mPrevious); }
    cSilence(const cSilence&) = delete;
    cSilence& operator=(const cSilence&) = delete;

private:
    soundCue::Sink mPrevious;
};

// Every board's hero as one number (board 0 in the lowest digit), and back.
class cJointCodes {
public:
    explicit cJointCodes(std::size_t boards) : mBoards(boards) {}

    std::uint32_t count() const {
        std::uint32_t states = 1;
        // kHeroCodes to the power of the board count, in 32 bits.
        for (std::size_t i = 0; i < mBoards; ++i) states *= kHeroCodes;
        return states;
    }
    std::uint32_t code(const std::vector<cHero>& heroes) const {
        std::uint32_t code = 0;
        // Walks boards from last to first, so board 0 ends in the lowest digit: with two boards,
        // code = code1 * kHeroCodes + code0.
        for (std::size_t i = mBoards; i-- > 0;) code = code * kHeroCodes + heroCode(heroes[i]);
        return code;
    }
    std::vector<cHero> heroes(std::uint32_t code) const {
        std::vector<cHero> heroes;
        for (std::size_t i = 0; i < mBoards; ++i) {
            // Digits come off lowest first, undoing code() board by board.
            heroes.push_back(heroOfCode(code % kHeroCodes, i == 1)); // the second board is Vexmoor's
            code /= kHeroCodes;
        }
        return heroes;
    }

private:
    std::size_t mBoards;
};

// What a breadth-first search leaves behind: for each state seen, the state
// before it and the order that led from there.
class cTrail {
public:
    // The Up filler means nothing until reach records the real order.
    explicit cTrail(std::uint32_t states) : mParent(states, -1), mReachedBy(states, eOrder::Up) {}

    bool seen(std::uint32_t state) const { return mParent[state] >= 0; }
    // The first state is its own parent.
    void reach(std::uint32_t state, std::uint32_t from, eOrder order) {
        mParent[state] = static_cast<std::int32_t>(from);
        mReachedBy[state] = order;
    }
    cPlan planTo(std::uint32_t state) const {
        cPlan plan;
        plan.mSolved = true;
        // Stops at the root, which is its own parent. An unseen state gives an empty plan that is
        // still marked solved.
        while (seen(state) && static_cast<std::uint32_t>(mParent[state]) != state) {
            plan.mOrders.push_back(mReachedBy[state]);
            state = static_cast<std::uint32_t>(mParent[state]);
        }
        std::reverse(plan.mOrders.begin(), plan.mOrders.end());
        return plan;
    }

private:
    std::vector<std::int32_t> mParent; // -1 while unseen
    std::vector<eOrder> mReachedBy;
};

} // namespace

cPuzzle::cPuzzle(const std::vector<Board>& boards) : mBoards(boards) {
    for (std::size_t i = 0; i < boards.size(); ++i) {
        // The second board is Vexmoor's, as in the game.
        auto world = std::make_unique<cWorld>(i == 1);
        world->loadBytes(boards[i].data(), boards[i].size());
        mWorlds.push_back(std::move(world));
    }
}

std::vector<cHero> cPuzzle::start() const {
    std::vector<cHero> heroes;
    // Each world's hero as loaded is a starting state.
    for (const auto& world : mWorlds) heroes.push_back(*world->getHero());
    return heroes;
}

puzzle::eOutcome cPuzzle::play(std::vector<cHero>& heroes, std::initializer_list<eOrder> orders) {
    // Each pass runs on the shared worlds, so the heroes are placed first and read back after; the
    // worlds keep no state between calls.
    for (std::size_t i = 0; i < mWorlds.size(); ++i) mWorlds[i]->placeHero(heroes[i]);
    const puzzle::cStanding after = mWorlds.size() == 2 ? puzzle::pass(*mWorlds[0], *mWorlds[1], orders)
                                                         : puzzle::pass(*mWorlds[0], orders);
    for (std::size_t i = 0; i < mWorlds.size(); ++i) heroes[i] = *mWorlds[i]->getHero();
    return after.mEnd;
}

puzzle::eOutcome cPuzzle::give(std::vector<cHero>& heroes, eOrder order) { return play(heroes, {order}); }

// Takes a copy, so the caller's heroes stay unchanged. An empty order list shows whether the state
// already ends the level.
puzzle::eOutcome cPuzzle::endOf(std::vector<cHero> heroes) { return play(heroes, {}); }

cPlan cPuzzle::solve() {
    if (mWorlds.size() == 2) {
        // Two boards: over each board's own state graph, far fewer states
        // than every pair of hero states.
        cBoardGraph left, right;
        left.build(mBoards[0], false);
        right.build(mBoards[1], true);
        cJointSearch search;
        search.reset(left, right);
        cPlan plan;
        // A negative result from the joint search counts as unsolved.
        plan.mSolved = search.solve(0, true) >= 0;
        plan.mOrders = search.plan();
        return plan;
    }
    return search(false);
}

cPlan cPuzzle::fall() { return search(true); }

cPlan cPuzzle::search(bool toFall) {
    cSilence silence;
    const cJointCodes codes(mWorlds.size());
    cTrail trail(codes.count());
    const std::vector<cHero> begin = start();
    const std::uint32_t first = codes.code(begin);
    // A level won before any order gives an empty, solved plan, since first is not yet on the
    // trail.
    if (!toFall && endOf(begin) == puzzle::eOutcome::Won) return trail.planTo(first);
    // The root is marked as its own parent, which is where planTo stops.
    trail.reach(first, first, eOrder::Up);
    std::vector<std::uint32_t> queue{first};
    // The queue grows while it is read, so states are expanded in order of depth.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::uint32_t from = queue[next];
        const std::vector<cHero> here = codes.heroes(from);
        for (eOrder order : puzzle::kMoves) {
            std::vector<cHero> heroes = here;
            const puzzle::eOutcome after = give(heroes, order);
            // Losing states are never recorded. When seeking a fall, the first loss found is a
            // shortest one, because states are taken depth by depth.
            if (after == puzzle::eOutcome::Lost) {
                if (!toFall) continue;
                cPlan plan = trail.planTo(from);
                plan.mOrders.push_back(order);
                return plan;
            }
            const std::uint32_t to = codes.code(heroes);
            // The first arrival at a state is by a shortest path, so later arrivals are skipped.
            if (trail.seen(to)) continue;
            trail.reach(to, from, order);
            // Won states are recorded but never expanded, so a fall search does not continue past
            // a win.
            if (after == puzzle::eOutcome::Won) {
                if (!toFall) return trail.planTo(to);
                continue;
            }
            queue.push_back(to);
        }
    }
    // No state led to the goal being searched for.
    return {};
}

cPlan solveLevel(const cLevel& level) { return cPuzzle({level.mLeft, level.mRight}).solve(); }

cPlan solveBoard(const Board& board) { return cPuzzle({board}).solve(); }

} // namespace level
