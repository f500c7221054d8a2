// Renders the real game screens headless and saves them as PNG pictures:
// the menu at level 1 and a level in play. Run it where data/ is (build/).
//   lv-screenshot OUTDIR
// With a level and its keys it plays them instead, from the menu, and saves
// the screen after every order, to judge how the level looks in play:
//   lv-screenshot OUTDIR N up left up ...
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "cGame.h"
#include "image.h"
#include "orderKeys.h"
#include "puzzle.h"
#include "surfaceImage.h"
#include "toolMain.h"

namespace {

void press(cGame& game, SDLKey key) {
    SDL_GetKeyState(nullptr)[key] = 1;
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
    game.runPass();
    SDL_GetKeyState(nullptr)[key] = 0;
}

void save(const std::string& path) {
    art::writePng(path, art::imageOf(SDL_GetVideoSurface()));
    std::printf("wrote %s\n", path.c_str());
}

// The menu and a level in play saved below `out`; or, with a level and its
// keys, that level played from the menu and saved after every order.
int shoot(const std::string& out, int level, const std::vector<puzzle::eOrder>& orders) {
    // No window and no sound card needed: SDL's dummy drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    cGame game;
    if (!game.init()) throw std::runtime_error("the game does not start");
    while (SDL_GetTicks() <= cGame::kSplashMilliseconds) SDL_Delay(50);
    game.runPass();              // splash ends
    press(game, SDLK_SPACE);     // instructions to menu
    game.runPass();
    if (level > 0) {
        for (int n = 1; n < level; ++n) press(game, SDLK_RIGHT);
        press(game, SDLK_SPACE);
        game.runPass();
        char name[64];
        std::snprintf(name, sizeof name, "/level%d-00.png", level);
        save(out + name);
        for (std::size_t i = 0; i < orders.size(); ++i) {
            press(game, orderKey(orders[i]));
            game.runPass(); // the frame after the order, drawn
            std::snprintf(name, sizeof name, "/level%d-%02zu.png", level, i + 1);
            save(out + name);
        }
        game.end();
        return 0;
    }
    save(out + "/menu.png");
    press(game, SDLK_RIGHT);     // level 3, ice and oil
    press(game, SDLK_RIGHT);
    press(game, SDLK_SPACE);     // play it, a few orders in
    // The first ten orders of its shortest plan: both heroes parked on a slide.
    for (SDLKey key : {SDLK_LEFT, SDLK_UP, SDLK_UP, SDLK_UP, SDLK_LEFT, SDLK_LEFT, SDLK_UP, SDLK_UP, SDLK_LEFT,
                       SDLK_UP}) {
        press(game, key);
    }
    game.runPass();
    save(out + "/play.png");
    game.end();
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return tool::run("lv-screenshot", "usage: lv-screenshot OUTDIR [LEVEL KEY...]   (run where data/ is)\n", [&] {
        if (argc < 2) throw tool::cUsageError("an output directory");
        if (argc == 3) throw tool::cUsageError("a level needs its keys");
        int level = 0;
        std::vector<puzzle::eOrder> orders;
        if (argc > 3) {
            level = std::atoi(argv[2]);
            if (level < 1) throw tool::cUsageError(std::string("no level '") + argv[2] + "'");
            for (int i = 3; i < argc; ++i) {
                const auto order = puzzle::orderNamed(argv[i]);
                if (!order) throw tool::cUsageError(std::string("no key '") + argv[i] + "'");
                orders.push_back(*order);
            }
        }
        return shoot(argv[1], level, orders);
    });
}
