// Reads the screens' sources and lists every picture with where the game draws it.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "paint.h"
#include "screenPalette.h"

namespace screens {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

Sources loadSources(const std::string& dir) {
    Sources sources{art::cFont::load(dir + "/font.txt"), {}};
    sources.icons.read(readFile(dir + "/icons.art"), "icons.art");
    return sources;
}

std::vector<Picture> paintAsDrawn(const Sources& sources) {
    std::vector<Picture> all;
    all.push_back({"menu/tovrin.png", 0, 0, splash(sources)});
    all.push_back({"menu/instruct.png", 0, 0, instructions(sources)});
    all.push_back({"tiles/back.png", 0, 0, backdrop(sources, false)});
    all.push_back({"menu/background.png", 0, 0, backdrop(sources, true)});
    // The menu's five, each where the game draws it.
    const Image menu[] = {arrowKey(sources, false), logo(sources), selectLevel(sources), arrowKey(sources, true),
                          startButton(sources)};
    static_assert(sizeof menu / sizeof menu[0] == std::size(geometry::kMenuPictures));
    for (std::size_t i = 0; i < std::size(menu); ++i) {
        const geometry::Placed& p = geometry::kMenuPictures[i];
        all.push_back({std::string(p.path).substr(5), p.x, p.y, menu[i]});
    }
    return all;
}

// The game blits every picture each pass as the decoder returns it: a
// palette file is the cheapest to blit, a translucent one costs by its size.
// A palette is taken where the screen shows it as painted but for a few
// stray pixels (at least 60 dB); the splash's smooth glow and peaks need
// more colours than that and would show bands.
std::vector<Picture> paintAll(const Sources& sources) {
    constexpr double kUnseen = 60;
    std::vector<Picture> all = paintAsDrawn(sources);
    for (Picture& p : all) {
        const bool opaque = std::all_of(p.image.pixels.begin(), p.image.pixels.end(),
                                        [](std::uint32_t c) { return art::alpha(c) == 255; });
        if (!opaque) {
            p.image = art::trimmedRightAndBottom(p.image);
            continue;
        }
        art::Image fitted = art::paletteFor16BitScreen(p.image);
        if (art::differenceOn16BitScreen(p.image, fitted).psnr >= kUnseen) p.image = std::move(fitted);
    }
    return all;
}

} // namespace screens
