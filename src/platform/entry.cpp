// Process entry on desktops where SDL's start-up layer does not rename main
// (Windows and macOS link SDLmain, which calls SDL_main itself).
#include <SDL.h>

#include "process.h"

#if !defined(_WIN32) && !defined(__MACOSX__) && !defined(__APPLE__)
int SDL_main(int argc, char* argv[]);

int main(int argc, char* argv[]) {
    platform::guardStandardStreams();
    const int status = SDL_main(argc, argv);
    // Ended by a signal (the game has shut down): say so to the parent.
    platform::endAsStopSignalAsks();
    return status;
}
#endif
