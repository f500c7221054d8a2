// The shortest way to lose a level, which the real-window test plays to lose
// one on purpose, whatever the shipped levels look like.
//   lv-e2e-fall LEFT.map RIGHT.map
// prints the fewest orders after which a hero has fallen the way the level
// tool prints a solution ("keys: up left ..."), found by the level tool's solver.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "level.h"
#include "solver.h"
#include "toolMain.h"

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
    return tool::run("lv-e2e-fall", "usage: lv-e2e-fall LEFT.map RIGHT.map\n", [&] {
        if (argc != 3) throw tool::cUsageError("two map files");
        const level::cPlan plan = level::cPuzzle({readMap(argv[1]), readMap(argv[2])}).fall();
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
