// A search for levels that meet a designer's constraints: simulated annealing
// over cell edits, each candidate measured by the level analysis.
#pragma once

#include <cstdint>
#include <string>

#include "analysis.h"
#include "level.h"

namespace level {

// The cell kinds the generator lays besides holes, unless told fewer: floor, blocker, slide.
inline const std::string kLaidKinds = {tile::symbolFor(0), tile::symbolFor(tile::kBlocker),
                                       tile::symbolFor(tile::kSlide)};

struct cWish {
    std::uint64_t mSeed = 1;
    int mOrdersMin = 1, mOrdersMax = 1000;
    double mRatio = 0;              // coordination at least this
    int mCellsMax = 20;             // non-hole cells per board
    unsigned mNeeds = 0;            // eMechanic bits the level must not be solvable without
    double mDeadMin = 0, mDeadMax = 1; // dead-end share of the reachable states
    double mTurnsMax = 1;           // turn share of the orders
    double mKillsMax = 1;           // kill share of the plan's states
    bool mUnique = false;           // one minimal plan
    bool mAllReached = false;       // no cell that no hero reaches
    bool mKeepUnreached = false;    // leave a found level's unreached cells; else they become holes
    int mSoloTailMax = 1000;        // orders while one hero is home and the other not, at most
    int mStraightMax = 1000;        // the plan's longest run of Up orders, at most
    int mAloneMin = 0;              // each board alone takes at least this many orders
    // A designer's sketch: its cells that are not holes stay as they are
    // (its start and goal too, where it has them); the generator fills in
    // around them and leaves the boards where they are.
    const cLevel* mSketch = nullptr;
    unsigned mFacing = 0;           // eFacing bits the heroes may start in; 0 any
    std::string mKinds = kLaidKinds; // the cell kinds edits may lay besides holes
    long mTries = 3000000;          // candidates before giving up
};

struct cFound {
    bool mFound = false;
    cLevel mLevel;
    cAnalysis mAnalysis;
    long mCandidates = 0; // candidate levels measured
};

cFound generate(const cWish& wish);

// How far a level's analysis is from the wish: 0 when it meets every constraint.
double shortfall(const cWish& wish, const cAnalysis& analysis);

} // namespace level
