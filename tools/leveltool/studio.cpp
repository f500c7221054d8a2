// The level studio's engine in the browser (studio.html): the level library,
// analysis and solver that lv-level runs, compiled to WebAssembly and called
// from the page. Results come back as text the page shows as it is.
#include <emscripten.h>

#include <cstring>
#include <string>

#include <algorithm>
#include <vector>

#include "analysis.h"
#include "generate.h"
#include "level.h"
#include "levelLink.h"
#include "realm.h"
#include "screenGeometry.h"
#include "solver.h"

namespace {

level::cLevel gLevel;
unsigned char gMaps[2 * tile::kCells]; // the page's view of gLevel, left board then right
std::string gOut;

void toMaps() {
    std::memcpy(gMaps, gLevel.mLeft.data(), tile::kCells);
    std::memcpy(gMaps + tile::kCells, gLevel.mRight.data(), tile::kCells);
}

void fromMaps() {
    std::memcpy(gLevel.mLeft.data(), gMaps, tile::kCells);
    std::memcpy(gLevel.mRight.data(), gMaps + tile::kCells, tile::kCells);
}

const char* out(std::string text) {
    gOut = std::move(text);
    return gOut.c_str();
}

std::string heroText(const cHero& hero) {
    return std::to_string(hero.getX()) + " " + std::to_string(hero.getY()) + " " + tile::directionName(hero.getDir()) +
           (hero.won() ? " home" : hero.alive() ? "" : " fell");
}

} // namespace

extern "C" {

// The 208 bytes the page reads and writes: both boards' maps.
EMSCRIPTEN_KEEPALIVE unsigned char* studio_maps() { return gMaps; }

// The level text of the maps, as lv-level show writes it.
EMSCRIPTEN_KEEPALIVE const char* studio_text() {
    fromMaps();
    return out(level::formatLevelText(gLevel));
}

// Reads a level text into the maps: empty when it parses, else what is wrong.
EMSCRIPTEN_KEEPALIVE const char* studio_read(const char* text) {
    const std::string problem = level::parseLevelText(text, gLevel);
    if (problem.empty()) toMaps();
    return out(problem);
}

// What lv-level analyze prints for the maps; a plain sentence, after a '!',
// when the level breaks a rule of the format or cannot be won.
EMSCRIPTEN_KEEPALIVE const char* studio_analysis() {
    fromMaps();
    const std::string unfit = level::unfitSentence(gLevel);
    if (!unfit.empty()) return out("!This level cannot be played yet. " + unfit);
    const level::cAnalysis analysis = level::analyzeLevel(gLevel);
    if (!analysis.mSolved) {
        std::string why = "!This level cannot be won: no way brings both heroes home.";
        for (bool right : {false, true}) {
            if ((right ? analysis.mRightAlone : analysis.mLeftAlone) < 0) {
                why += std::string(" Even alone, ") + realm::of(right).mName + "'s hero cannot reach its goal.";
            }
        }
        return out(why);
    }
    return out(level::formatAnalysis(analysis));
}

// The minimal plan played on the model: a line for the start and one for each
// order, "KEY|x y facing [home|fell]|x y facing [home|fell]" (left, right).
// Empty when the level is unfit or cannot be won.
EMSCRIPTEN_KEEPALIVE const char* studio_plan() {
    fromMaps();
    if (!level::unfitSentence(gLevel).empty()) return out("");
    const level::cPlan plan = level::solveLevel(gLevel);
    if (!plan.mSolved) return out("");
    level::cPuzzle puzzle({gLevel.mLeft, gLevel.mRight});
    std::vector<cHero> heroes = puzzle.start();
    std::string text = "start|" + heroText(heroes[0]) + "|" + heroText(heroes[1]) + "\n";
    for (level::eOrder order : plan.mOrders) {
        puzzle.give(heroes, order);
        text += std::string(level::keyName(order)) + "|" + heroText(heroes[0]) + "|" + heroText(heroes[1]) + "\n";
    }
    return out(text);
}

// The byte of a cell of kind `symbol` (a character of the level text, ' ' a
// hole) at (x, y); picture < 0 takes the usual picture of its kind.
EMSCRIPTEN_KEEPALIVE int studio_cell(int symbol, int x, int y, int rightSide, int picture) {
    unsigned char bits = 0;
    if (!tile::symbolBits(static_cast<char>(symbol), bits)) return 0;
    const unsigned pic = picture < 0 ? level::defaultPicture(static_cast<char>(symbol), x, y, rightSide != 0)
                                     : static_cast<unsigned>(picture) & tile::kPictureMask;
    // A floor with no picture would be a hole.
    return bits | (pic == 0 && bits == 0 ? 1 : pic);
}

// The level text's character of a cell byte.
EMSCRIPTEN_KEEPALIVE int studio_symbol(int byte) { return tile::symbolOf(static_cast<unsigned char>(byte)); }

// Levels that meet the wish, from `count` searches (seeds from `seed` on),
// best first: fewest solutions, then the most coordination. Each is its
// analysis, a line "--", its level text; candidates are parted by a line "==".
// `sketch` keeps the painted maps' cells; `needs` is a list of mechanics as
// lv-level generate --needs takes it. An empty answer: none found.
EMSCRIPTEN_KEEPALIVE const char* studio_generate(int seed, int count, int ordersMin, int ordersMax, double ratio,
                                                 int cellsMax, const char* needs, int unique, int soloTailMax,
                                                 int straightMax, int aloneMin, int sketch) {
    fromMaps();
    const level::cLevel drawn = gLevel;
    level::cWish wish;
    wish.mOrdersMin = ordersMin;
    wish.mOrdersMax = ordersMax;
    wish.mRatio = ratio;
    wish.mCellsMax = std::clamp(cellsMax, 3, tile::kCells);
    if (needs[0] != '\0' && !level::mechanicsNamed(needs, wish.mNeeds)) return out("!" + std::string(needs));
    wish.mUnique = unique != 0;
    wish.mSoloTailMax = soloTailMax;
    wish.mStraightMax = straightMax;
    wish.mAloneMin = aloneMin;
    if (sketch != 0) wish.mSketch = &drawn;
    // A page waits for its answer: each search gives up sooner than the tool's.
    wish.mTries = 100000;
    std::vector<level::cFound> found;
    for (int i = 0; i < count; ++i) {
        wish.mSeed = static_cast<std::uint64_t>(seed + i);
        level::cFound f = level::generate(wish);
        const bool again = std::any_of(found.begin(), found.end(), [&](const level::cFound& g) {
            return g.mLevel.mLeft == f.mLevel.mLeft && g.mLevel.mRight == f.mLevel.mRight;
        });
        if (f.mFound && !again) found.push_back(std::move(f));
    }
    std::stable_sort(found.begin(), found.end(), [](const level::cFound& a, const level::cFound& b) {
        if (a.mAnalysis.mSolutions != b.mAnalysis.mSolutions) return a.mAnalysis.mSolutions < b.mAnalysis.mSolutions;
        return a.mAnalysis.mCoordination > b.mAnalysis.mCoordination;
    });
    std::string text;
    for (const level::cFound& f : found) {
        if (!text.empty()) text += "==\n";
        text += level::formatAnalysis(f.mAnalysis) + "--\n" + level::formatLevelText(f.mLevel);
    }
    return out(text);
}

// The share link's code for the maps.
EMSCRIPTEN_KEEPALIVE const char* studio_link() {
    fromMaps();
    return out(level::linkCode(gLevel));
}

// What the page draws with, from the facts' own homes, as JSON.
EMSCRIPTEN_KEEPALIVE const char* studio_facts() {
    std::string realms;
    for (const realm::cRealm& r : realm::kRealms) {
        if (!realms.empty()) realms += ",";
        realms += std::string("{\"name\":\"") + r.mName + "\",\"tiles\":\"" + r.mTileSet + "\",\"hero\":\"" +
                  r.mHeroSet + "\",\"slide\":\"" + r.mSlide + "\"}";
    }
    std::string symbols;
    for (const tile::cSymbol& s : tile::kSymbols) {
        if (!symbols.empty()) symbols += ",";
        const bool hero = tile::isHeroStart(s.bits);
        symbols += std::string("{\"symbol\":\"") + s.symbol + "\",\"name\":\"" + s.name + "\",\"picture\":" +
                   std::to_string(s.picture) + ",\"facing\":\"" +
                   (hero ? tile::directionName(tile::startDirection(s.bits)) : "") + "\"}";
    }
    return out("{\"columns\":" + std::to_string(tile::kColumns) + ",\"rows\":" + std::to_string(tile::kRows) +
               ",\"cell\":" + std::to_string(geometry::kCell) + ",\"tallRise\":" + std::to_string(geometry::kTallRise) +
               ",\"goalRise\":" + std::to_string(geometry::kGoalRise) + ",\"pictureMask\":" +
               std::to_string(tile::kPictureMask) + ",\"realms\":[" + realms + "],\"symbols\":[" + symbols + "]}");
}

} // extern "C"
