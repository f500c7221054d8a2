// How every tool of the game ends: a fault is thrown, and the tool's main
// prints it as "lv-tool: message" and exits 1; a bad command line also
// prints the usage.
#pragma once

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace tool {

constexpr int kFault = 1;

// The running tool's name, which starts each of its messages; run sets it.
inline const char* gName = "lv-tool";

// A fault the tool reports and goes on after (one bad file among many), in
// the words run uses for the one that ends it.
inline void complain(const std::string& message) { std::fprintf(stderr, "%s: %s\n", gName, message.c_str()); }

// A command line the tool cannot follow.
class cUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs a tool's work, which returns the exit status or throws.
template <class Work>
int run(const char* name, const char* usage, Work work) {
    gName = name;
    try {
        return work();
    } catch (const cUsageError& e) {
        complain(e.what());
        std::fputs(usage, stderr);
    } catch (const std::exception& e) {
        complain(e.what());
    }
    return kFault;
}

} // namespace tool
