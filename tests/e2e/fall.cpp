// The shortest way to lose a level, which the real-window test plays to lose
// one on purpose, whatever the shipped levels look like.
//   lv-e2e-fall LEFT.map RIGHT.map
// prints the fewest orders after which a hero has fallen the way the level
// tool prints a solution ("keys: up left ..."), found by the level tool's solver.
#include <cstdio>

#include "level.h"
#include "solver.h"
#include "toolMain.h"

int main(int argc, char* argv[]) {
    return tool::run("lv-e2e-fall", "usage: lv-e2e-fall LEFT.map RIGHT.map\n", [&] {
        if (argc != 3) throw tool::cUsageError("two map files");
        const level::cLevel maps = level::readMaps(argv[1], argv[2]);
        const level::cPlan plan = level::cPuzzle({maps.mLeft, maps.mRight}).fall();
        if (!plan.mSolved) {
            std::printf("no fall\n");
            return 1;
        }
        std::printf("orders: %zu\nkeys:", plan.mOrders.size());
        for (level::eOrder order : plan.mOrders) std::printf(" %s", level::keyName(order));
        std::printf("\n");
        return 0;
    });
}
