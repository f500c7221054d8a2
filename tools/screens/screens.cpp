// Reads the screens' sources and lists every picture with where the game draws it.
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "paint.h"

namespace screens {

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened throws, naming the path.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

Sources loadSources(const std::string& dir) {
    // The icon book starts empty and is filled from icons.art, with "icons.art" passed as its
    // name.
    Sources sources{art::cFont::load(dir + "/font.txt"), {}};
    sources.icons.read(readFile(dir + "/icons.art"), "icons.art");
    return sources;
}

std::vector<Picture> paintAll(const Sources& sources) {
    std::vector<Picture> all;
    // The four whole-screen pictures sit at the origin; the tiles backdrop is the same backdrop
    // painted without the menu variant.
    all.push_back({"menu/tovrin.png", 0, 0, splash(sources)});
    all.push_back({"menu/instruct.png", 0, 0, instructions(sources)});
    all.push_back({"tiles/back.png", 0, 0, backdrop(sources, false)});
    all.push_back({"menu/background.png", 0, 0, backdrop(sources, true)});
    // The menu's five, each where the game draws it.
    const Image menu[] = {arrowKey(sources, false), logo(sources), selectLevel(sources), arrowKey(sources, true),
                          startButton(sources)};
    // Checked at compile time: index i of `menu` must pair with kMenuPictures[i], so the two lists
    // must stay the same length and order.
    static_assert(sizeof menu / sizeof menu[0] == std::size(geometry::kMenuPictures));
    for (std::size_t i = 0; i < std::size(menu); ++i) {
        const geometry::Placed& p = geometry::kMenuPictures[i];
        // The first five characters of the geometry path are dropped, leaving the path below data/
        // that Picture keeps.
        all.push_back({std::string(p.path).substr(5), p.x, p.y, menu[i]});
    }
    return all;
}

} // namespace screens
