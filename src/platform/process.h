// What the process needs from its surroundings before SDL starts: standard
// streams that lead somewhere, and a display that can show a window.
#pragma once

#include <string>

namespace platform {

// Opens each closed standard descriptor (0, 1, 2) on /dev/null, so that no
// file opened later (the X connection, a picture) takes its number and
// receives the game's output; and makes a write to a closed pipe fail with an
// error instead of killing the process (SIGPIPE ignored).
void guardStandardStreams();

// The video driver SDL picks by itself in these surroundings, learnt in a
// child process whose standard streams lead to /dev/null and which has no
// terminal, so that a driver that draws in a terminal can neither take the
// player's terminal nor end the game. Empty when it could not be learnt
// (SDL's video cannot start, or a platform without child processes).
std::string probeVideoDriver();

// Whether a driver of that name shows no window on a desktop: SDL falls back
// to drawing text in a terminal (aalib, caca) or to memory (offscreen, SDL2's
// choice beneath sdl12-compat) when no desktop display is reachable. The
// `dummy` driver that tests ask for by name is allowed.
bool isWindowless(const std::string& driver);

// The reason given when the video driver shows no window.
inline const char* const kNoDisplayMessage =
    "No desktop display found: Lumora And Vexmoor needs a graphical desktop to open its window.";

} // namespace platform
