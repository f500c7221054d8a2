// The event queue as the desktop's SDL 1.2 hands it out, and the page told
// when the game has taken its input.
//
// On the desktop every SDL_PollEvent first pumps all waiting input, so the
// keyboard state it leaves is the state after the last waiting event: a key
// pressed and released before the game takes its key-down reads as not held,
// and the key-down does nothing. The browser's emulation instead updates the
// keyboard state as each event is taken, so the same quick tap would act.
// Here each poll moves every event the emulation holds into a queue of our
// own (which brings its keyboard state to the end of the input), then hands
// out the oldest one.
#include "sdlSeam.h"

#include <emscripten.h>

#include <deque>

namespace {
std::deque<SDL_Event> gTaken;

void pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) gTaken.push_back(event);
}
} // namespace

int platform::pollEvent(SDL_Event* event) {
    pump();
    if (gTaken.empty()) {
        // The pass has seen every key that was down before it: a key the page
        // holds for an on-screen button may now go up (index.html).
        EM_ASM({ if (Module.onInputTaken) Module.onInputTaken(); });
        return 0;
    }
    if (event == nullptr) return 1; // only asks whether one waits
    *event = gTaken.front();
    gTaken.pop_front();
    return 1;
}
