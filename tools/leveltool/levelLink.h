// A level carried in a web address: the code the studio writes into a share link and the game page reads back.
#pragma once

#include <string>

#include "level.h"

namespace level {

// The two boards' map bytes, left then right, with a two-byte check sum, in
// base64url (no padding): 280 characters a level.
std::string linkCode(const cLevel& level);

// The level a link code carries into `level`. Empty when it reads back and is
// fit to play and winnable; else one plain sentence for the player saying
// why not (a damaged code, a board without a start or a goal, no way to win).
std::string levelOfLinkCode(const std::string& code, cLevel& level);

// The sentences the studio and the game page show for a level that is not fit
// to play: empty when both boards are.
std::string unfitSentence(const cLevel& level);

} // namespace level
