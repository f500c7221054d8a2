// What would mislead a player reading a board: a picture that shows another kind than its cell's, a cell the menu hides.
#pragma once

#include <string>
#include <vector>

#include "level.h"

namespace level {

// Whether a cell's picture number suits its kind: a picture that shows a kind
// the cell has not (a goal's ring on a floor) misleads. The numbers mean the
// same in both realms (assets/levels/README.md): 1-6 and 15 are floors and may
// lie under anything, 7-9 belong under a blocker, 10-11 under a slide, 12-13
// under a goal, 14 to the start; 0 (no picture) only where an overlay is
// drawn or the hero stands, since a bare floor would look like a hole.
bool pictureSuits(unsigned char byte);

// Every cell whose picture does not suit it, as "column X, row Y: ...".
std::vector<std::string> pictureProblems(const Board& board);

// Which screen pixels the menu hides: those under a menu picture at least a
// quarter opaque, read from the pictures the game draws there. Also keeps the
// blocker and goal overlays, to know how far up each one is drawn.
class cMenuCover {
public:
    // Reads the menu pictures and the two overlays below `dataDir` (the
    // game's data folder); throws std::runtime_error when one cannot be read.
    explicit cMenuCover(const std::string& dataDir);

    bool hidden(int x, int y) const;
    // Every non-hole cell of the board, or the part of its overlay that rises
    // above it, that lies under the menu when the level is chosen.
    std::vector<std::string> problems(const Board& board, bool rightSide) const;

private:
    struct cOverlay {
        int height = 0;
        std::vector<unsigned char> alpha; // 32 wide
    };
    bool overlayHidden(const cOverlay& overlay, int x0, int y0) const;

    std::vector<bool> mHidden;
    cOverlay mBlocker, mGoal;
};

// The data folder beside the running level tool, where the build writes the game's data.
std::string dataBesideTool();

} // namespace level
