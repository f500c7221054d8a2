// What the level tests share: boards drawn in rows and the level tool run.
#include "levelTool.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "testSupport.h"

namespace testing_support {

// The board starts value-initialized, so cells beyond mapFromRows's kCells bytes stay zero.
level::Board boardFromRows(const std::vector<std::string>& rows) {
    const std::vector<unsigned char> bytes = mapFromRows(rows);
    level::Board board{};
    std::copy(bytes.begin(), bytes.end(), board.begin());
    return board;
}

cRun runLevelTool(const std::string& arguments) {
    // "2>&1" folds the tool's stderr into the one pipe read below.
    const std::string command = std::string(LV_LEVEL_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, "cannot run " + command};
    std::string output;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) output += buf;
    const int status = pclose(pipe);
    // A tool killed by a signal, like a failed popen, reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace testing_support
