// What the process needs from its surroundings before SDL starts, and how it
// ends when asked to by a signal.
#pragma once

#include <string>

namespace platform {

// Opens each closed standard descriptor (0, 1, 2) on /dev/null, so that no
// file opened later (the X connection, a picture) takes its number and
// receives the game's output; and makes a write to a closed pipe fail with an
// error instead of killing the process (SIGPIPE ignored).
void guardStandardStreams();

// SIGTERM, SIGINT and SIGHUP ask the game to end: the first is noted for the
// main loop, which ends at its next pass; from then on a second one ends the
// process at once, whatever it is waiting for (a display that does not
// answer). A signal the process was started ignoring stays ignored. SDL keeps
// these handlers: it puts its own only where it finds none.
void catchStopSignals();

// The signal that asked the game to end, or 0.
int stopSignal();

// When a signal asked the game to end: shuts SDL down and ends the process
// as that signal ends it, so that its parent sees why. Otherwise nothing.
void endAsStopSignalAsks();

// How many descriptors the game may need open at once: its standard streams,
// the display's connection, the sound device, a picture being read, the
// pipes of its checks and of the error box, with room to spare.
constexpr int kDescriptorsNeeded = 10;

// The reason the game cannot start when the process may not open
// kDescriptorsNeeded more files (ulimit -n); empty when it may.
std::string descriptorShortage();

// What SDL's video would find in these surroundings, learnt in a child
// process whose standard streams lead to /dev/null and which has no terminal,
// so that a driver that draws in a terminal can neither take the player's
// terminal nor end the game, and a display that never answers holds only the
// child.
struct VideoProbe {
    enum class eOutcome {
        driver,   // SDL's video starts with `driver`
        noVideo,  // SDL's video does not start: SDL_Init will say why
        silent,   // no answer within kDisplayPatienceSeconds
        stopped,  // a stop signal came while waiting
        unknown,  // it could not be learnt (no child processes here)
    } outcome;
    std::string driver;
};
VideoProbe probeVideo();

// False once probeVideo has found the display silent: an error box would
// wait on it just the same.
bool displayAnswers();

// How long the start waits for the display's answer. A display that answers
// at all does so in a fraction of a second.
constexpr int kDisplayPatienceSeconds = 5;

// Whether a driver of that name shows no window on a desktop: SDL falls back
// to drawing text in a terminal (aalib, caca) or to memory (offscreen, SDL2's
// choice beneath sdl12-compat) when no desktop display is reachable. The
// `dummy` driver that tests ask for by name is allowed.
bool isWindowless(const std::string& driver);

// The reason given when the video driver shows no window.
inline const char* const kNoDisplayMessage =
    "No desktop display found: Lumora And Vexmoor needs a graphical desktop to open its window.";

// The reason given when the display does not answer (its name, when known).
std::string silentDisplayMessage();

} // namespace platform
