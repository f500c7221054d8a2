// The level tool's solver: the shortest way through a level, or to its first fall.
#pragma once

#include <memory>
#include <vector>

#include "cHero.h"
#include "cWorld.h"
#include "level.h"
#include "puzzle.h"

// The shortest way through a level, found by playing the game's own rules.
namespace level {

// The player's orders and their key names are the model's.
using puzzle::eOrder;
using puzzle::keyName;

struct cPlan {
    bool mSolved = false;
    std::vector<eOrder> mOrders;
};

// One board, or the level's two played together as the model hands out
// every order. The boards must each hold a hero (see mapProblems).
class cPuzzle {
public:
    explicit cPuzzle(const std::vector<Board>& boards);

    // The heroes as the maps place them.
    std::vector<cHero> start() const;

    // One pass of one order to every hero (puzzle::pass) and the end the
    // rules settle: Lost once a hero fell, Won once every hero is home.
    puzzle::eOutcome give(std::vector<cHero>& heroes, eOrder order);
    // How the level stands with these heroes, without an order.
    puzzle::eOutcome endOf(std::vector<cHero> heroes);

    // Breadth-first over the heroes' joint positions, facings and goal flags:
    // the first plan found is a shortest one. Plays no sound.
    cPlan solve();
    // The same search for the fewest orders after which a hero has fallen.
    // A level once won ends there, so the search goes on from no won state.
    cPlan fall();

private:
    std::vector<Board> mBoards;
    cPlan search(bool toFall);
    puzzle::eOutcome play(std::vector<cHero>& heroes, std::initializer_list<eOrder> orders);

    std::vector<std::unique_ptr<cWorld>> mWorlds;
};

cPlan solveLevel(const cLevel& level);
// One board on its own, as if the other hero were not there.
cPlan solveBoard(const Board& board);

} // namespace level
