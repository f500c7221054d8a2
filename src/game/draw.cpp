// Pictures: the texture cache, the boards and the two composed screens.
#include <SDL.h>
#include <SDL_image.h>

#include "cGame.h"
#include "cWorld.h"
#include "gameFile.h"
#include "realm.h"
#include "screenGeometry.h"
#include "sdlSeam.h"

using geometry::kBoardTop;
using geometry::kCell;
using geometry::kGoalRise;
using geometry::kLeftBoardX;
using geometry::kRightBoardX;
using geometry::kTallRise;

// Pictures are kept as the decoder returns them, never freed; a failed load
// is tried again at the next request (the loader decodes a file that failed
// only once it has changed).
SDL_Surface* cGame::tex(std::string path) {
    auto entry = mTextures.try_emplace(path, nullptr).first;
    if (entry->second == nullptr) loadTex(path);
    return entry->second;
}

void cGame::loadTex(std::string path) {
    const gameFile::cLoader::Attempt attempt = mPictureLoader.begin(path);
    SDL_Surface* picture = attempt ? IMG_Load(path.c_str()) : nullptr;
    if (picture != nullptr) {
        mPictureLoader.succeeded(attempt, std::uint64_t(picture->pitch) * std::uint64_t(picture->h));
    } else {
        mPictureLoader.failed(attempt);
    }
    mTextures[path] = picture;
}

// The blit uses the picture's own size and clips to the screen; a null picture draws nothing.
void cGame::drawSprite(SDL_Surface* picture, int x, int y) {
    SDL_Rect where = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    platform::upperBlit(picture, nullptr, mScreen, &where);
}

// Column by column, top to bottom, so that an overlay reaching above its cell
// covers the cell above it and is covered by the cell below.
void cGame::drawTiles(cWorld& world, int xOffset, bool rightSide) {
    const realm::cRealm& side = realm::of(rightSide);
    // The two digits of the picture number are written into place for each cell.
    std::string path = std::string("data/") + side.mTileSet + "00.png";
    const std::size_t digits = path.size() - 6;
    const std::string slide = std::string("data/") + side.mSlide + ".png";
    for (int c = 0; c < tile::kColumns; ++c) {
        for (int r = 0; r < tile::kRows; ++r) {
            const std::uint32_t t = world.getTile(static_cast<unsigned>(c), static_cast<unsigned>(r));
            const unsigned n = tile::picture(t);
            const int x = xOffset + kCell * c;
            const int y = kBoardTop + kCell * r;
            if (n != 0) {
                path[digits] = static_cast<char>('0' + n / 10);
                path[digits + 1] = static_cast<char>('0' + n % 10);
                drawSprite(tex(path), x, y);
            }
            if (tile::isBlocker(t)) {
                drawSprite(tex("data/tiles/blocker.png"), x, y - kTallRise);
            } else if (tile::isGoal(t)) {
                drawSprite(tex("data/tiles/goal.png"), x, y - kGoalRise);
            } else if (tile::isSlide(t)) {
                drawSprite(tex(slide), x, y);
            }
        }
    }
}

void cGame::drawGame() {
    drawSprite(tex("data/tiles/back.png"), 0, 0);
    int xOffset = kLeftBoardX;
    for (cWorld* world : {mLeftWorld, mRightWorld}) {
        drawTiles(*world, xOffset, world == mRightWorld);
        if (cHero* hero = world->getHero()) {
            const int row = hero->getY();
            const int column = hero->getX();
            // Asking for the picture is what advances a running animation.
            drawSprite(tex(hero->getSprite()), xOffset + kCell * column,
                       kBoardTop + kCell * row - kTallRise);
        }
        xOffset = kRightBoardX;
    }
    platform::flip(mScreen);
}

void cGame::drawMenu() {
    drawSprite(tex("data/menu/background.png"), 0, 0);
    drawTiles(*mLeftWorld, kLeftBoardX, false);
    drawTiles(*mRightWorld, kRightBoardX, true);
    for (const geometry::Placed& p : geometry::kMenuPictures) drawSprite(tex(p.path), p.x, p.y);
    platform::flip(mScreen);
}
