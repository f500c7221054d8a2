// The two-board puzzle: one order to both boards, the left first, and the end-of-level decision.
#include "puzzle.h"

#include "cWorld.h"

namespace puzzle {

namespace {
constexpr struct {
    eOrder order;
    const char* key;
} kKeys[] = {{eOrder::Up, "up"}, {eOrder::Left, "left"}, {eOrder::Right, "right"}, {eOrder::Down, "down"}};

bool isAlive(const cWorld& world) { return world.getHero() != nullptr && world.getHero()->alive(); }
bool hasWon(const cWorld& world) { return world.getHero() != nullptr && world.getHero()->won(); }
bool isAnimating(const cWorld& world) { return world.getHero() != nullptr && world.getHero()->animating(); }
} // namespace

const char* keyName(eOrder order) {
    for (const auto& k : kKeys) {
        if (k.order == order) return k.key;
    }
    return "";
}

std::optional<eOrder> orderNamed(std::string_view key) {
    for (const auto& k : kKeys) {
        if (key == k.key) return k.order;
    }
    return std::nullopt;
}

void give(cWorld& world, eOrder order) {
    cHero* hero = world.getHero();
    switch (order) {
    case eOrder::Left:
        if (hero != nullptr) hero->rotCCW();
        break;
    case eOrder::Right:
        if (hero != nullptr) hero->rotCW();
        break;
    case eOrder::Up: world.moveHeroForward(); break;
    case eOrder::Down: world.moveHeroBack(); break;
    }
}

void give(cWorld& left, cWorld& right, eOrder order) {
    give(left, order);
    give(right, order);
}

// The queries run in this order and stop as soon as the outcome is settled.
eOutcome outcome(const cWorld& left, const cWorld& right) {
    const bool inPlay =
        (isAlive(right) && isAlive(left)) || isAnimating(right) || isAnimating(left);
    if (!inPlay) return eOutcome::Lost;
    if (hasWon(right) && hasWon(left) && !isAnimating(right) && !isAnimating(left)) {
        return eOutcome::Won;
    }
    return eOutcome::Playing;
}

bool bothCrowned(const cWorld& left, const cWorld& right) { return hasWon(left) && hasWon(right); }

} // namespace puzzle
