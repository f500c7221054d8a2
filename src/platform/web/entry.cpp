// Process entry in the browser: puts a level shared by a link in place of
// level 1, runs the game, then tells the page it has ended.
#include <emscripten.h>

#include <string>

#include "level.h"
#include "levelLink.h"
#include "realm.h"

// Without SDL.h, whose emulation declares SDL_main with C linkage: the game
// defines it as the desktop's SDL does on Linux, a C++ function.
int SDL_main(int argc, char* argv[]);
extern "C" const char* SDL_GetError(void);

namespace {

// The code of the page's address, index.html?level=CODE (studio.html writes
// such links): empty when there is none. Longer than any code: damaged.
std::string sharedLevelCode() {
    const int length = EM_ASM_INT({ return Module.sharedLevel ? Math.min(Module.sharedLevel.length, 4096) : 0; });
    std::string code;
    for (int i = 0; i < length; ++i) {
        code += static_cast<char>(EM_ASM_INT({ return Module.sharedLevel.charCodeAt($0) & 0xFF; }, i));
    }
    return code;
}

// The shared level's maps written over level 1's in the page's own copy of the
// data; false, after the page has said why, when the level cannot be played.
bool takeSharedLevel() {
    const std::string code = sharedLevelCode();
    if (code.empty()) return true;
    level::cLevel shared;
    const std::string refused = level::levelOfLinkCode(code, shared);
    if (!refused.empty()) {
        EM_ASM({ if (Module.onLevelRefused) Module.onLevelRefused(UTF8ToString($0)); }, refused.c_str());
        return false;
    }
    level::writeMaps(realm::kLevelDir, 1, shared);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!takeSharedLevel()) return 0;
    // With nothing gone wrong the emulation's SDL_GetError says "unknown
    // SDL-emscripten error", which the game writes out at every start; the
    // desktop's says nothing. Its one message buffer is emptied here.
    const_cast<char*>(SDL_GetError())[0] = '\0';
    const int status = SDL_main(argc, argv);
    // The canvas would otherwise freeze on its last picture without a word.
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, status);
    return status;
}
