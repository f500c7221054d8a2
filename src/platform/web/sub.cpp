// The fatal-error report in the browser: the page shows it in place of the game.
#include "sub.h"

#include <emscripten.h>

#include <cstdio>

void error(std::string message) {
    EM_ASM({ if (Module.onGameError) Module.onGameError(UTF8ToString($0)); }, message.c_str());
    std::printf("%s\n", message.c_str());
    std::fflush(stdout);
}
