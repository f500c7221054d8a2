// Process entry in the browser: runs the game, then tells the page it has ended.
#include <emscripten.h>

// Without SDL.h, whose emulation declares SDL_main with C linkage: the game
// defines it as the desktop's SDL does on Linux, a C++ function.
int SDL_main(int argc, char* argv[]);
extern "C" const char* SDL_GetError(void);

int main(int argc, char* argv[]) {
    // With nothing gone wrong the emulation's SDL_GetError says "unknown
    // SDL-emscripten error", which the game writes out at every start; the
    // desktop's says nothing. Its one message buffer is emptied here.
    const_cast<char*>(SDL_GetError())[0] = '\0';
    const int status = SDL_main(argc, argv);
    // The canvas would otherwise freeze on its last picture without a word.
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, status);
    return status;
}
