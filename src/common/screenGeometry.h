// Where the game draws on its screen: the two boards of square cells, how far
// tall pictures rise above their cell, and the menu's pictures over the boards.
// The Python tests read the same numbers from a file the build writes from this one.
#pragma once

#include "tile.h"

namespace geometry {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kScreenBits = 16; // bits a pixel of the window
constexpr int kCell = 32;
constexpr int kLeftBoardX = 32;
constexpr int kRightBoardX = 352;
constexpr int kBoardTop = 32;
// Tall pictures (blockers, heroes) reach this far above their cell, the goal less.
constexpr int kTallRise = 24;
constexpr int kGoalRise = 8;

constexpr int kBoardWidth = tile::kColumns * kCell;
constexpr int kBoardHeight = tile::kRows * kCell;

struct Placed {
    const char* path;
    int x, y;
};
// The menu's five pictures, in the order the menu draws them over the boards.
inline constexpr Placed kMenuPictures[] = {
    {"data/menu/btnLeft.png", 32, 32},       {"data/menu/logo.png", 96, 32},
    {"data/menu/selectLevel.png", 128, 128}, {"data/menu/btnRight.png", 544, 32},
    {"data/menu/btnStart.png", 159, 384},
};

// Whether a screen pixel lies on one of the boards.
constexpr bool onBoard(int x, int y) {
    const bool rows = y >= kBoardTop && y < kBoardTop + kBoardHeight;
    return rows && ((x >= kLeftBoardX && x < kLeftBoardX + kBoardWidth) ||
                    (x >= kRightBoardX && x < kRightBoardX + kBoardWidth));
}

} // namespace geometry
