// The two realms, Lumora on the left board and Vexmoor on the right: each one's
// name, pictures and level maps, so that a board's side is all code needs to know.
#pragma once

#include <string>

namespace realm {

// The paths are below the game's data folder, without "data/" and ".png", so
// that the picture tools name the same pictures the game draws.
struct cRealm {
    const char* mName;     // as the player reads it
    const char* mTileSet;  // a cell's picture: this, then its number in two digits
    const char* mHeroSet;  // the folder of the hero's pictures
    const char* mSlide;    // the overlay of its slides
    const char* mMapStem;  // a level's map file: this, the level number, ".map"
};

inline constexpr cRealm kRealms[] = {
    {"Lumora", "tiles/A", "devil/", "tiles/ice", "lumora"},
    {"Vexmoor", "tiles/D", "angel/", "tiles/oil", "vexmoor"},
};

// The realm of the left board (false) or of the right one (true).
constexpr const cRealm& of(bool rightSide) { return kRealms[rightSide ? 1 : 0]; }

// The folder of the level maps, relative to the game's working directory.
inline constexpr char kLevelDir[] = "data/levels/";

// The map file of one board of level `number` (from 1): "lumora3.map", "vexmoor3.map".
inline std::string levelMapName(int number, bool rightSide) {
    return of(rightSide).mMapStem + std::to_string(number) + ".map";
}

// The same file where the game reads it: "data/levels/lumora3.map".
inline std::string levelMapPath(int number, bool rightSide) {
    return kLevelDir + levelMapName(number, rightSide);
}

} // namespace realm
