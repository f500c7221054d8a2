// Reads the screens' sources and lists every picture with where the game draws it.
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "paint.h"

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

std::vector<Picture> paintAll(const Sources& sources) {
    std::vector<Picture> all;
    all.push_back({"menu/tovrin.png", 0, 0, splash(sources)});
    all.push_back({"menu/instruct.png", 0, 0, instructions(sources)});
    all.push_back({"tiles/back.png", 0, 0, backdrop(sources, false)});
    all.push_back({"menu/background.png", 0, 0, backdrop(sources, true)});
    all.push_back({"menu/btnLeft.png", 32, 32, arrowKey(sources, false)});
    all.push_back({"menu/logo.png", 96, 32, logo(sources)});
    all.push_back({"menu/selectLevel.png", 128, 128, selectLevel(sources)});
    all.push_back({"menu/btnRight.png", 544, 32, arrowKey(sources, true)});
    all.push_back({"menu/btnStart.png", 159, 384, startButton(sources)});
    return all;
}

} // namespace screens
