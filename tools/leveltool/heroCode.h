// One living hero's whole state as a small number, the key of the level tool's searches.
#pragma once

#include <cstdint>

#include "cHero.h"
#include "tile.h"

namespace level {

// A living hero is on the board, so its state fits in (cell * 4 + facing) * 2
// + home, the facing counted clockwise from north. A hero at home turns and
// moves no more, so the facing it arrived with is no part of its state: it
// counts as north. A fallen hero has no code.
constexpr std::uint32_t kHeroCodes = tile::kCells * 4 * 2;

inline std::uint32_t heroCode(const cHero& hero) {
    const auto cell = static_cast<std::uint32_t>(tile::cellIndex(hero.getX(), hero.getY()));
    if (hero.won()) return cell * 4 * 2 + 1;
    return (cell * 4 + static_cast<std::uint32_t>(tile::facingIndex(hero.getDir()))) * 2;
}

constexpr int codeCell(std::uint32_t code) { return static_cast<int>(code >> 3); }
constexpr int codeFacing(std::uint32_t code) { return static_cast<int>((code >> 1) & 3); }
constexpr bool codeHome(std::uint32_t code) { return (code & 1) != 0; }

// The hero of a code, on the left board or the right one.
inline cHero heroOfCode(std::uint32_t code, bool rightSide) {
    const int cell = codeCell(code);
    cHero hero(tile::kFacings[codeFacing(code)], static_cast<signed char>(cell % tile::kColumns),
               static_cast<signed char>(cell / tile::kColumns), rightSide);
    if (codeHome(code)) hero.win();
    return hero;
}

} // namespace level
