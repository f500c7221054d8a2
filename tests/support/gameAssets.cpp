// The game's files as assets/gameFiles.txt lists them, through the table the build writes from it.
#include "gameAssets.h"

#include "gameFiles.inc"
#include "screenGeometry.h"

namespace gameAssets {

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> list = {LV_GAME_PICTURES};
    return list;
}

const std::vector<std::string>& sounds() {
    static const std::vector<std::string> list = {LV_GAME_SOUNDS};
    return list;
}

bool isMenuPicture(const std::string& path) {
    for (const geometry::Placed& p : geometry::kMenuPictures) {
        if (path == p.path) return true;
    }
    return false;
}

} // namespace gameAssets
