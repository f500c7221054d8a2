// lv-e2e-fall LEFT.map RIGHT.map
// The fewest orders after which a hero of the level has fallen, printed the
// way the level tool prints a solution ("keys: up left ..."). The real-window
// test plays them to lose a level on purpose, whatever the shipped levels look
// like. The level tool's solver searches for them on the model's own worlds.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "level.h"
#include "solver.h"

namespace {

level::Board readMap(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    const std::vector<std::string> problems = level::mapProblems(bytes.data(), bytes.size());
    if (!problems.empty()) throw std::runtime_error(path + ": " + problems.front());
    level::Board board{};
    std::copy(bytes.begin(), bytes.end(), board.begin());
    return board;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lv-e2e-fall LEFT.map RIGHT.map\n");
        return 1;
    }
    try {
        const level::cPlan plan = level::cPuzzle({readMap(argv[1]), readMap(argv[2])}).fall();
        if (!plan.mSolved) {
            std::printf("no fall\n");
            return 1;
        }
        std::printf("orders: %zu\nkeys:", plan.mOrders.size());
        for (level::eOrder order : plan.mOrders) std::printf(" %s", level::keyName(order));
        std::printf("\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lv-e2e-fall: %s\n", e.what());
        return 1;
    }
    return 0;
}
