// Breadth-first searches over both heroes' states, played on the model's own worlds.
#include "solver.h"

#include <cstdint>

#include "analysis.h"
#include "heroCode.h"
#include "soundCue.h"

namespace level {
namespace {

// The search plays the rules silently and restores whatever listened before.
class cSilence {
public:
    cSilence() : mPrevious(soundCue::setSink(nullptr)) {}
    ~cSilence() { soundCue::setSink(mPrevious); }
    cSilence(const cSilence&) = delete;
    cSilence& operator=(const cSilence&) = delete;

private:
    soundCue::Sink mPrevious;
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
    for (const auto& world : mWorlds) heroes.push_back(*world->getHero());
    return heroes;
}

bool cPuzzle::give(std::vector<cHero>& heroes, eOrder order) {
    for (std::size_t i = 0; i < mWorlds.size(); ++i) mWorlds[i]->placeHero(heroes[i]);
    if (mWorlds.size() == 2) {
        puzzle::give(*mWorlds[0], *mWorlds[1], order);
    } else {
        puzzle::give(*mWorlds[0], order);
    }
    bool allAlive = true;
    for (std::size_t i = 0; i < mWorlds.size(); ++i) {
        heroes[i] = *mWorlds[i]->getHero();
        allAlive = allAlive && heroes[i].alive();
    }
    return allAlive;
}

bool cPuzzle::allWon(const std::vector<cHero>& heroes) {
    for (const cHero& hero : heroes) {
        if (!hero.won()) return false;
    }
    return true;
}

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
        plan.mSolved = search.solve(0, true) >= 0;
        plan.mOrders = search.plan();
        return plan;
    }
    return search(false);
}

cPlan cPuzzle::fall() { return search(true); }

cPlan cPuzzle::search(bool toFall) {
    cSilence silence;
    const std::size_t boards = mWorlds.size();
    std::uint32_t states = 1;
    for (std::size_t i = 0; i < boards; ++i) states *= kHeroCodes;

    // parent[s] is the state before s, or -1 while s is unseen.
    std::vector<std::int32_t> parent(states, -1);
    std::vector<eOrder> reachedBy(states, eOrder::Up);
    std::vector<std::uint32_t> queue;

    auto jointCode = [&](const std::vector<cHero>& heroes) {
        std::uint32_t code = 0;
        for (std::size_t i = boards; i-- > 0;) code = code * kHeroCodes + heroCode(heroes[i]);
        return code;
    };
    auto heroesOf = [&](std::uint32_t code) {
        std::vector<cHero> heroes;
        for (std::size_t i = 0; i < boards; ++i) {
            heroes.push_back(heroOfCode(code % kHeroCodes, i == 1));
            code /= kHeroCodes;
        }
        return heroes;
    };
    auto planTo = [&](std::uint32_t code, std::uint32_t first) {
        cPlan plan;
        plan.mSolved = true;
        while (code != first) {
            plan.mOrders.insert(plan.mOrders.begin(), reachedBy[code]);
            code = static_cast<std::uint32_t>(parent[code]);
        }
        return plan;
    };

    const std::vector<cHero> begin = start();
    const std::uint32_t first = jointCode(begin);
    if (!toFall && allWon(begin)) return planTo(first, first);
    parent[first] = static_cast<std::int32_t>(first);
    queue.push_back(first);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::uint32_t from = queue[next];
        const std::vector<cHero> here = heroesOf(from);
        for (eOrder order : puzzle::kMoves) {
            std::vector<cHero> heroes = here;
            if (!give(heroes, order)) {
                if (!toFall) continue;
                cPlan plan = planTo(from, first);
                plan.mOrders.push_back(order);
                return plan;
            }
            const std::uint32_t to = jointCode(heroes);
            if (parent[to] >= 0) continue;
            parent[to] = static_cast<std::int32_t>(from);
            reachedBy[to] = order;
            if (allWon(heroes)) {
                if (!toFall) return planTo(to, first);
                continue;
            }
            queue.push_back(to);
        }
    }
    return {};
}

cPlan solveLevel(const cLevel& level) { return cPuzzle({level.mLeft, level.mRight}).solve(); }

cPlan solveBoard(const Board& board) { return cPuzzle({board}).solve(); }

} // namespace level
