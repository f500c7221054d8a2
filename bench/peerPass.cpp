// The peer's pass, shared by the peer program and the benchmarks.
#include "peerPass.h"

bool peerPass(SDL_Surface* screen, SDL_Surface* picture) {
    bool going = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE))
            going = false;
    }
    SDL_Rect where = {0, 0, 0, 0};
    SDL_BlitSurface(picture, nullptr, screen, &where);
    SDL_Flip(screen);
    return going;
}
