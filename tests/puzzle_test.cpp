// The two-board puzzle: one order reaches both boards, the left first, a pass of orders, and the level's end.
#include <gtest/gtest.h>

#include "cWorld.h"
#include "puzzle.h"
#include "testSupport.h"

using puzzle::eOrder;
using puzzle::eOutcome;
using testing_support::loadRows;
using testing_support::cSoundLog;

TEST(PuzzleOrders, EachOrderReachesBothBoardsLeftFirst) {
    struct Case {
        eOrder order;
        signed char leftDir, rightDir; // facings after the order
        std::vector<std::string> sounds;
    };
    // Lumora faces a goal one cell east; Vexmoor faces a hole to the south.
    const Case cases[] = {
        {eOrder::Up, tile::kEast, tile::kSouth, {"step", "win", "step", "ohno"}},
        {eOrder::Left, tile::kNorth, tile::kEast, {}},
        {eOrder::Right, tile::kSouth, tile::kWest, {}},
        {eOrder::Down, tile::kEast, tile::kSouth, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(puzzle::keyName(c.order));
        cWorld left(false);
        cWorld right(true);
        loadRows(left, {">G"});
        loadRows(right, {"v", " "});
        cSoundLog sounds;
        puzzle::give(left, right, c.order);
        EXPECT_EQ(left.getHero()->getDir(), c.leftDir);
        EXPECT_EQ(right.getHero()->getDir(), c.rightDir);
        EXPECT_EQ(sounds.names(), c.sounds);
        EXPECT_EQ(puzzle::orderNamed(puzzle::keyName(c.order)), c.order);
    }
    EXPECT_FALSE(puzzle::orderNamed("space").has_value());
}

TEST(PuzzleOrders, ABoardWithoutAHeroTakesNoOrder) {
    cWorld left(false);
    cWorld right(true);
    loadRows(right, {">."});
    for (eOrder order : {eOrder::Left, eOrder::Right, eOrder::Up, eOrder::Down}) {
        puzzle::give(left, right, order);
    }
    EXPECT_EQ(left.getHero(), nullptr);
    EXPECT_EQ(right.getHero()->getX(), 1); // turned round and back, then stepped
}

namespace {
// A hero in one of the states the end of a level depends on.
enum class eHero { Playing, Exiting, Crowned, Dying, Fallen, None };

void put(cWorld& world, eHero state) {
    if (state == eHero::None) return;
    cHero hero(tile::kEast, 0, 0, world.rightSide());
    if (state == eHero::Exiting || state == eHero::Crowned) hero.win();
    if (state == eHero::Dying || state == eHero::Fallen) hero.die();
    if (state == eHero::Crowned || state == eHero::Fallen) {
        while (hero.animating()) hero.getSprite(); // run the animation out
    }
    world.placeHero(hero);
}
} // namespace

// The searches act on the end as the rules settle it, the game frame on the
// same end once the animations have run out: the two must never disagree.
TEST(PuzzleOutcome, LostOnceAFallIsOverWonOnceBothExitsAre) {
    struct Case {
        eHero left, right;
        eOutcome outcome; // what the game frame acts on
        eOutcome settled; // what a search acts on
    };
    const Case cases[] = {
        {eHero::Playing, eHero::Playing, eOutcome::Playing, eOutcome::Playing},
        {eHero::Crowned, eHero::Playing, eOutcome::Playing, eOutcome::Playing},
        {eHero::Crowned, eHero::Exiting, eOutcome::Playing, eOutcome::Won},
        {eHero::Exiting, eHero::Exiting, eOutcome::Playing, eOutcome::Won},
        {eHero::Crowned, eHero::Crowned, eOutcome::Won, eOutcome::Won},
        {eHero::Dying, eHero::Playing, eOutcome::Playing, eOutcome::Lost},
        {eHero::Playing, eHero::Dying, eOutcome::Playing, eOutcome::Lost},
        {eHero::Fallen, eHero::Playing, eOutcome::Lost, eOutcome::Lost},
        {eHero::Crowned, eHero::Fallen, eOutcome::Lost, eOutcome::Lost},
        {eHero::Dying, eHero::Exiting, eOutcome::Playing, eOutcome::Lost}, // the exit is watched to its end
        {eHero::Fallen, eHero::Exiting, eOutcome::Playing, eOutcome::Lost},
        {eHero::None, eHero::Playing, eOutcome::Lost, eOutcome::Lost},
        {eHero::Crowned, eHero::None, eOutcome::Lost, eOutcome::Lost},
        {eHero::None, eHero::Exiting, eOutcome::Playing, eOutcome::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.left) << " " << int(c.right));
        cWorld left(false);
        cWorld right(true);
        put(left, c.left);
        put(right, c.right);
        const puzzle::cStanding standing = puzzle::standing(left, right);
        EXPECT_EQ(standing.mEnd, c.settled);
        EXPECT_EQ(standing.shown(), c.outcome);
        EXPECT_EQ(puzzle::outcome(left, right), c.outcome);
        // Each board alone, joined as the searches join their boards.
        EXPECT_EQ(puzzle::joined(puzzle::standing(left), puzzle::standing(right)).mEnd, c.settled);
        EXPECT_EQ(puzzle::pass(left, right, {}).shown(), c.outcome); // a pass without orders changes nothing
    }
}

TEST(PuzzlePass, GivesItsOrdersInTurnToBothBoardsThenTellsTheEnd) {
    // Lumora walks two cells to its goal; Vexmoor has a hole two cells ahead.
    struct Case {
        const char* name;
        std::vector<std::string> right;
        std::vector<std::string> sounds;
        eOutcome settled;
    };
    const Case cases[] = {
        {"both reach a goal", {">.G"}, {"step", "step", "step", "win", "step", "win"}, eOutcome::Won},
        {"the right hero falls", {">. "}, {"step", "step", "step", "win", "step", "ohno"}, eOutcome::Lost},
        {"the right hero is refused", {">.#"}, {"step", "step", "step", "win"}, eOutcome::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool taken : {false, true}) {
            cWorld left(false);
            cWorld right(true);
            loadRows(left, {">.G"});
            loadRows(right, c.right);
            cSoundLog sounds;
            // The orders known beforehand, or taken as they come as the game frame takes them.
            const puzzle::cStanding after =
                taken ? puzzle::pass(left, right,
                                     [&] {
                                         puzzle::give(left, right, eOrder::Up);
                                         puzzle::give(left, right, eOrder::Up);
                                     })
                      : puzzle::pass(left, right, {eOrder::Up, eOrder::Up});
            EXPECT_EQ(sounds.names(), c.sounds);
            EXPECT_EQ(after.mEnd, c.settled);
            EXPECT_TRUE(after.mAnimating) << "Lumora's exit runs";
            EXPECT_EQ(after.shown(), eOutcome::Playing);
        }
    }
    // One board alone ends as its own hero does.
    cWorld alone(false);
    loadRows(alone, {"^", "G"});
    EXPECT_EQ(puzzle::pass(alone, {eOrder::Up}).mEnd, eOutcome::Lost); // north of row 0 is off the board
    loadRows(alone, {"G", "^"});
    EXPECT_EQ(puzzle::pass(alone, {eOrder::Left, eOrder::Right}).mEnd, eOutcome::Playing);
    EXPECT_EQ(puzzle::pass(alone, {eOrder::Up}).mEnd, eOutcome::Won);
}
