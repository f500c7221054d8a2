// The peer: a minimal SDL 1.2 program with the game's window and main loop and
// the least drawing a pass can do, one screen-sized palette picture, to measure
// the game against (scripts/bench, bench/process).
//   lv-peer PICTURE.png [PASSES]
// It opens the window as the game does (the screen geometry's size and depth,
// a hardware surface with double buffering), then each pass draws the picture, flips and sleeps
// 40 ms, until the window is closed, escape is pressed or PASSES have run.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "peerPass.h"
#include "screenGeometry.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: lv-peer PICTURE.png [PASSES]\n");
        return 2;
    }
    const long passes = argc == 3 ? std::strtol(argv[2], nullptr, 10) : -1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "lv-peer: %s\n", SDL_GetError());
        return 1;
    }
    std::atexit(SDL_Quit);
    SDL_Surface* screen = SDL_SetVideoMode(geometry::kScreenWidth, geometry::kScreenHeight,
                                           geometry::kScreenBits, SDL_HWSURFACE | SDL_DOUBLEBUF);
    SDL_Surface* picture = screen != nullptr ? IMG_Load(argv[1]) : nullptr;
    if (picture == nullptr) {
        std::fprintf(stderr, "lv-peer: %s\n", SDL_GetError());
        return 1;
    }
    // A peer that blitted anything dearer than a palette picture would flatter the game.
    if (picture->format->BitsPerPixel != 8 || picture->w != geometry::kScreenWidth ||
        picture->h != geometry::kScreenHeight) {
        std::fprintf(stderr, "lv-peer: %s is not a palette picture the size of the screen\n", argv[1]);
        return 1;
    }
    SDL_WM_SetCaption("Peer", nullptr);
    for (long n = 0; passes < 0 || n < passes; ++n) {
        if (!peerPass(screen, picture)) break;
        SDL_Delay(40);
    }
    SDL_FreeSurface(picture);
    return 0;
}
