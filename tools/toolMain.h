// How every tool of the game ends: a fault is thrown, and the tool's main
// prints it as "lv-tool: message" and exits 1; a bad command line also
// prints the usage.
#pragma once

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace tool {

constexpr int kFault = 1;

// A command line the tool cannot follow.
class cUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a tool's work, which returns the exit status or throws.
template <class Work>
int run(const char* name, const char* usage, Work work) {
    try {
        return work();
    } catch (const cUsageError& e) {
        std::fprintf(stderr, "%s: %s\n%s", name, e.what(), usage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
    }
    return kFault;
}

} // namespace tool
