// The two-board puzzle: one order reaches both boards, the left first, and the level's outcome.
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

TEST(PuzzleOutcome, LostOnceAFallIsOverWonOnceBothExitsAre) {
    struct Case {
        eHero left, right;
        eOutcome outcome;
    };
    const Case cases[] = {
        {eHero::Playing, eHero::Playing, eOutcome::Playing},
        {eHero::Crowned, eHero::Playing, eOutcome::Playing},
        {eHero::Crowned, eHero::Exiting, eOutcome::Playing},
        {eHero::Exiting, eHero::Exiting, eOutcome::Playing},
        {eHero::Crowned, eHero::Crowned, eOutcome::Won},
        {eHero::Dying, eHero::Playing, eOutcome::Playing},
        {eHero::Playing, eHero::Dying, eOutcome::Playing},
        {eHero::Fallen, eHero::Playing, eOutcome::Lost},
        {eHero::Crowned, eHero::Fallen, eOutcome::Lost},
        {eHero::Fallen, eHero::Exiting, eOutcome::Playing}, // the exit is watched to its end
        {eHero::None, eHero::Playing, eOutcome::Lost},
        {eHero::Crowned, eHero::None, eOutcome::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.left) << " " << int(c.right));
        cWorld left(false);
        cWorld right(true);
        put(left, c.left);
        put(right, c.right);
        EXPECT_EQ(puzzle::outcome(left, right), c.outcome);
    }
}
