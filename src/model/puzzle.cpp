// The two-board puzzle: one order to both boards, the left first, a pass, and the end-of-level decision.
#include "puzzle.h"

#include "cWorld.h"

namespace puzzle {

namespace {
// Each order is paired with its arrow key's name here, and both lookups below scan this one table,
// so a name and its order always translate both ways.
constexpr struct {
    eOrder order;
    const char* key;
} kKeys[] = {{eOrder::Up, "up"}, {eOrder::Left, "left"}, {eOrder::Right, "right"}, {eOrder::Down, "down"}};
} // namespace

const char* keyName(eOrder order) {
    for (const auto& k : kKeys) {
        if (k.order == order) return k.key;
    }
    return "";
}

// Names are compared exactly, so "Up" or " up" find no order.
std::optional<eOrder> orderNamed(std::string_view key) {
    for (const auto& k : kKeys) {
        if (key == k.key) return k.order;
    }
    return std::nullopt;
}

// The world's move returns whether the hero stepped, and that result is dropped here.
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

cStanding standing(const cWorld& world) {
    const cHero* hero = world.getHero();
    if (hero == nullptr) return {eOutcome::Lost, false};
    // A fallen hero is lost before its win is looked at.
    const eOutcome end = !hero->alive() ? eOutcome::Lost : hero->won() ? eOutcome::Won : eOutcome::Playing;
    return {end, hero->animating()};
}

cStanding standing(const cWorld& left, const cWorld& right) { return joined(standing(left), standing(right)); }

// Each order reaches both boards before the next begins: {Up, Left} gives Up to left, Up to right,
// then Left to left, Left to right.
cStanding pass(cWorld& left, cWorld& right, std::initializer_list<eOrder> orders) {
    return pass(left, right, [&] {
        for (eOrder order : orders) give(left, right, order);
    });
}

cStanding pass(cWorld& world, std::initializer_list<eOrder> orders) {
    for (eOrder order : orders) give(world, order);
    return standing(world);
}

eOutcome outcome(const cWorld& left, const cWorld& right) { return standing(left, right).shown(); }

} // namespace puzzle
