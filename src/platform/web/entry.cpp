// Process entry in the browser: runs the game, then tells the page it has ended.
#include "webSdl.h"

#include <emscripten.h>

int main(int argc, char* argv[]) {
    const int status = SDL_main(argc, argv);
    // The canvas would otherwise freeze on its last picture without a word.
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, status);
    return status;
}
