// What the level tests share: boards drawn in rows, a pair that needs a wait, the level tool run.
#pragma once

#include <string>
#include <vector>

#include "level.h"

namespace testing_support {

// A board from rows in the level text's notation (see mapFromRows).
level::Board boardFromRows(const std::vector<std::string>& rows);

// Left: four cells north to the goal, with a hole east of every one.
// Right: one cell north, then a blocker; its goal lies east of that cell.
// The right hero can only turn east once the left one is home, so it waits
// at its blocker: six orders together, four and three alone.
inline const std::vector<std::string> kWalkHome = {"G", ".", ".", ".", "^"};
inline const std::vector<std::string> kWaitAtWall = {"", "", "#", ".G", "^"};

struct cRun {
    int status; // the exit status, -1 when the tool did not exit
    std::string output;
};

// Runs the level tool (LV_LEVEL_TOOL) with `arguments`; stdout and stderr together.
cRun runLevelTool(const std::string& arguments);

} // namespace testing_support
