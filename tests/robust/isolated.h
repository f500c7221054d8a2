// Test bodies run in a child process of their own.
#pragma once

#include <functional>
#include <string>

// Runs `body` in a child process of its own, with fresh process-wide state
// (the one sound cache, SDL), and fails the calling test when the child fails
// a check, crashes, or is still running after `seconds`.
void runIsolated(const std::function<void()>& body, unsigned seconds = 30);

// Starts the game as the player does (its entry, no arguments) where the start
// must fail: checks that it ends with status 1 and no window, and returns
// what it wrote on standard output.
std::string runFailedStart();
