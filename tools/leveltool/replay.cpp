// Recording and reading replays: the model played pass by pass as the game frame plays it.
#include "replay.h"

#include <sstream>
#include <stdexcept>

#include "cWorld.h"
#include "realm.h"
#include "soundCue.h"

namespace replay {
namespace {

// Points at record's local list only while record runs. Otherwise null, so hear drops every cue.
std::vector<std::string>* gHeard = nullptr;

void hear(const std::string& path) {
    // Stores short names such as "step" rather than paths.
    if (gHeard != nullptr) gHeard->push_back(soundName(path));
}

std::string heroText(const char* realm, const cWorld& world) {
    const cHero* hero = world.getHero();
    if (hero == nullptr) return std::string(realm) + " no hero";
    std::ostringstream out;
    // Positions are cast to int for the text. "fallen" is tested before "won", so a hero that is
    // not alive never reads as won.
    out << realm << ' ' << int(hero->getX()) << ' ' << int(hero->getY()) << ' '
        << tile::directionName(hero->getDir())
        << ' ' << (!hero->alive() ? "fallen" : hero->won() ? "won" : "alive");
    return out.str();
}

std::string soundsText(const std::vector<std::string>& sounds) {
    // With no sounds the result is just "sounds:", as in the end line of the sample format.
    std::string text = "sounds:";
    for (const std::string& s : sounds) text += ' ' + s;
    return text;
}

// What the frame draws after its orders: it asks for each hero's picture,
// which advances a running animation by one frame.
void drawHeroes(cWorld& left, cWorld& right) {
    for (cWorld* world : {&left, &right}) {
        if (cHero* hero = world->getHero()) hero->getSprite();
    }
}

// Never truncates: longer text simply pushes the following columns to the right.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

} // namespace

std::string soundName(const std::string& path) {
    // With no slash, npos + 1 wraps to 0, so the name starts at the beginning.
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // For "data/sounds/step.wav", slash is 11 and dot is 16, so this is substr(12, 4), which is
    // "step".
    return path.substr(slash + 1, dot - slash - 1);
}

std::string heroesLine(const char* key, const cWorld& left, const cWorld& right,
                       const std::vector<std::string>& sounds) {
    // Key, left hero and right hero take 7, 28 and 29 columns, so the sounds column lines up from
    // one line to the next.
    return padded(key, 7) + padded(heroText(realm::of(false).mName, left), 28) +
           padded(heroText(realm::of(true).mName, right), 29) +
           soundsText(sounds);
}

std::string endLine(puzzle::eOutcome outcome, int passes, const std::vector<std::string>& sounds) {
    const char* how = outcome == puzzle::eOutcome::Won ? "won" : outcome == puzzle::eOutcome::Lost ? "lost" : "playing";
    return padded("end", 7) + how + " after " + std::to_string(passes) + " passes   " + soundsText(sounds);
}

std::string record(const level::cLevel& level, const std::vector<puzzle::eOrder>& orders,
                   const std::string& header) {
    cWorld left(false), right(true);
    left.loadBytes(level.mLeft.data(), level.mLeft.size());
    right.loadBytes(level.mRight.data(), level.mRight.size());
    std::vector<std::string> heard;
    // Set before the sink is installed, so no cue arrives while gHeard is null.
    gHeard = &heard;
    const soundCue::Sink previous = soundCue::setSink(hear);

    std::string text = header;
    puzzle::eOutcome outcome = puzzle::eOutcome::Playing;
    for (puzzle::eOrder order : orders) {
        // Cleared each pass so every line lists only that pass's sounds.
        heard.clear();
        outcome = puzzle::pass(left, right, {order}).shown();
        // The pass that ends the level writes no order line, and the orders after it are not
        // played.
        if (outcome != puzzle::eOutcome::Playing) break;
        drawHeroes(left, right);
        text += heroesLine(puzzle::keyName(order), left, right, heard) + '\n';
    }
    // From here on, sounds gather over every watched pass without clearing, all landing in the end
    // line.
    heard.clear();
    int passes = 0;
    // passes counts only passes after which play goes on, bounded by kMostPasses.
    while (outcome == puzzle::eOutcome::Playing && passes < kMostPasses) {
        outcome = puzzle::pass(left, right, {}).shown();
        if (outcome != puzzle::eOutcome::Playing) break;
        drawHeroes(left, right);
        ++passes;
    }
    text += endLine(outcome, passes, heard) + '\n';

    // Restores whichever sink was listening before, then detaches gHeard.
    soundCue::setSink(previous);
    gHeard = nullptr;
    return text;
}

std::vector<puzzle::eOrder> keys(const std::string& text) {
    std::vector<puzzle::eOrder> orders;
    std::istringstream lines(withoutComments(text));
    std::string line;
    int number = 0;
    // The number counts lines of the text after comments and blank lines are removed, not lines of
    // the file.
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "end") break;
        const auto order = puzzle::orderNamed(key);
        if (!order) throw std::runtime_error("replay line " + std::to_string(number) + ": '" + key + "' is no key");
        orders.push_back(*order);
    }
    return orders;
}

std::string withoutComments(const std::string& text) {
    std::istringstream lines(text);
    std::string line, kept;
    while (std::getline(lines, line)) {
        // Drops empty lines too. A line with spaces before its '#' is kept.
        if (!line.empty() && line[0] != '#') kept += line + '\n';
    }
    return kept;
}

} // namespace replay
