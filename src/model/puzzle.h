// The two-board puzzle: how one order reaches both boards, and how the level stands.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class cWorld;

namespace puzzle {

// What the player can order, one per arrow key.
enum class eOrder : unsigned char { Up, Left, Right, Down };

enum class eOutcome : unsigned char { Playing, Won, Lost };

// The orders that change anything: the down arrow's does nothing.
constexpr eOrder kMoves[] = {eOrder::Up, eOrder::Left, eOrder::Right};

// The arrow key's name for an order ("up", "left", "right", "down") and back.
const char* keyName(eOrder order);
std::optional<eOrder> orderNamed(std::string_view key);

// One order to one board: left turns its hero counter-clockwise, right
// clockwise, up steps it forward, down changes nothing. A board without a hero
// takes no turn.
void give(cWorld& world, eOrder order);

// One order to the level: the left board takes it first, then the right one.
void give(cWorld& left, cWorld& right, eOrder order);

// The level's end from its two boards' ends: lost as soon as either board is,
// won once both are. The searches join their boards' ends with it.
constexpr eOutcome joined(eOutcome left, eOutcome right) {
    if (left == eOutcome::Lost || right == eOutcome::Lost) return eOutcome::Lost;
    if (left == eOutcome::Won && right == eOutcome::Won) return eOutcome::Won;
    return eOutcome::Playing;
}

// How the level, or one board of it, stands after a pass. The rules settle the
// end at once: a board is lost when its hero has fallen (a board without a
// hero counts as fallen) and won when its hero stands on a goal. The game
// watches a dying hero's fall and the winning heroes' exits to their end
// before it acts on that end.
struct cStanding {
    eOutcome mEnd = eOutcome::Playing; // as the rules have settled it
    bool mAnimating = false;           // a hero's fall or exit still runs

    // What the game frame acts on: the end, once no hero animates any more.
    constexpr eOutcome shown() const { return mAnimating ? eOutcome::Playing : mEnd; }
};

constexpr cStanding joined(cStanding left, cStanding right) {
    return {joined(left.mEnd, right.mEnd), left.mAnimating || right.mAnimating};
}

cStanding standing(const cWorld& world);
cStanding standing(const cWorld& left, const cWorld& right);

// One pass of the rules, as the game frame, the replays and the searches play
// it: `takeOrders()` gives the pass's orders (each through give(left, right,
// order), as they come: the game gives each as its key is taken, so that its
// step is heard at once), then how the level stands.
template <class TakeOrders>
cStanding pass(cWorld& left, cWorld& right, TakeOrders&& takeOrders) {
    takeOrders();
    return standing(left, right);
}

// The same with the pass's orders known beforehand.
cStanding pass(cWorld& left, cWorld& right, std::initializer_list<eOrder> orders);

// A pass on one board alone, as if the other hero were not there.
cStanding pass(cWorld& world, std::initializer_list<eOrder> orders);

// What the game frame acts on after a pass: standing(left, right).shown().
eOutcome outcome(const cWorld& left, const cWorld& right);

} // namespace puzzle
