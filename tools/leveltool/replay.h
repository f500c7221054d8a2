// Replays: a level's keys with what must follow each, as the model plays them.
#pragma once

#include <string>
#include <vector>

#include "level.h"
#include "puzzle.h"

class cWorld;

// A replay is a text file, one line a pass of the game frame:
//
//   # comment lines start with '#'
//   up     Lumora 3 11 north alive   Vexmoor 3 10 north alive   sounds: step step
//   ...
//   end    won after 4 passes   sounds:
//
// Each order line names the key, then after the pass that took it both heroes'
// column, row, facing and state (alive, won or fallen) and the sounds heard in
// that pass (step, ohno, win). The end line tells how the level ended once the
// orders ran out (won, lost, or still playing after 100 passes), how many passes
// that took, and the sounds heard meanwhile.
namespace replay {

// The line after one pass: `key` is the order's key name, or "end".
std::string heroesLine(const char* key, const cWorld& left, const cWorld& right,
                       const std::vector<std::string>& sounds);
std::string endLine(puzzle::eOutcome outcome, int passes, const std::vector<std::string>& sounds);

// A sound cue's short name: "data/sounds/step.wav" -> "step".
std::string soundName(const std::string& path);

// How many passes without an order the game is watched for its end.
constexpr int kMostPasses = 100;

// Plays `orders` on the level through puzzle::pass as the game frame does,
// one order and one animation frame a pass, and the replay text it makes. Orders after the
// level has ended are not played.
std::string record(const level::cLevel& level, const std::vector<puzzle::eOrder>& orders,
                   const std::string& header);

// The keys of a replay text, in order; throws std::runtime_error on a line
// that names no key.
std::vector<puzzle::eOrder> keys(const std::string& text);

// The replay without its comment lines.
std::string withoutComments(const std::string& text);

} // namespace replay
