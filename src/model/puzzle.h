// The two-board puzzle: how one order reaches both boards, and how the level stands.
#pragma once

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

// How the level stands once a frame's orders are given. It is lost as soon as
// a hero has fallen and neither hero animates any more (a board without a
// hero counts as fallen), and won once both heroes stand on a goal with their
// exit animations run out; a dying hero's fall and the winning heroes' exits
// are watched to their end first.
eOutcome outcome(const cWorld& left, const cWorld& right);

// Both heroes stand on a goal, animated out or not: the end a plan aims for.
bool bothCrowned(const cWorld& left, const cWorld& right);

} // namespace puzzle
