// lv-damage: damages a copy of the game's data tree the way the robustness
// tests do, for the benchmarks (scripts/bench) and for trying the game by hand.
//   lv-damage HOW DIR     DIR holds data/; HOW is late-failing, cut, huge or padded
#include <cstdio>
#include <exception>
#include <string>

#include "damage.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lv-damage late-failing|cut|huge|padded DIR\n");
        return 2;
    }
    try {
        if (!damage::damageTree(argv[2], argv[1])) {
            std::fprintf(stderr, "lv-damage: no such damage: %s\n", argv[1]);
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lv-damage: %s\n", e.what());
        return 1;
    }
    return 0;
}
