// A board cell's byte, its kinds and facings, and the level text's notation for it.
#pragma once

#include <cstdint>

// One cell of a board is one byte of its level map file:
//   bits 0-3  picture number (0 = no picture of its own)
//   bit  4    hero mark: the hero starts here; the cell is a floor
//   bits 5-6  kind (blocker 0x20, slide 0x40, goal 0x60, floor 0x00),
//             or the hero's start direction when the hero mark is set
//   bit  7    no meaning, it only keeps the byte from being a hole
// The whole byte 0 is a hole. A world keeps each byte sign-widened to 32 bits.
namespace tile {

constexpr int kColumns = 8;
constexpr int kRows = 13;
constexpr int kCells = kColumns * kRows;

constexpr std::uint32_t kPictureMask = 0x0F;
constexpr std::uint32_t kHeroMark = 0x10;
constexpr std::uint32_t kKindMask = 0x60;
constexpr std::uint32_t kBlocker = 0x20;
constexpr std::uint32_t kSlide = 0x40;
constexpr std::uint32_t kGoal = 0x60;

// Direction codes: one bit each, clockwise from north.
constexpr signed char kNorth = 1;
constexpr signed char kEast = 2;
constexpr signed char kSouth = 4;
constexpr signed char kWest = 8;

// The four directions in turning order, clockwise from north, and a
// direction's place in it (the searches key a hero's facing by it).
inline constexpr signed char kFacings[] = {kNorth, kEast, kSouth, kWest};
constexpr int facingIndex(signed char dir) {
    switch (dir) {
    case kNorth: return 0;
    case kEast: return 1;
    case kSouth: return 2;
    default: return 3;
    }
}
// How text written by the tools names a direction: "north", "east", "south", "west".
constexpr const char* directionName(signed char dir) {
    switch (dir) {
    case kNorth: return "north";
    case kEast: return "east";
    case kSouth: return "south";
    case kWest: return "west";
    default: return "nowhere";
    }
}

constexpr int cellIndex(int x, int y) { return x + kColumns * y; }

constexpr bool isHole(std::uint32_t t) { return t == 0; }
constexpr bool isHeroStart(std::uint32_t t) { return (t & kHeroMark) != 0; }
constexpr bool isBlocker(std::uint32_t t) { return (t & (kHeroMark | kKindMask)) == kBlocker; }
constexpr bool isSlide(std::uint32_t t) { return (t & (kHeroMark | kKindMask)) == kSlide; }
constexpr bool isGoal(std::uint32_t t) { return (t & (kHeroMark | kKindMask)) == kGoal; }
constexpr unsigned picture(std::uint32_t t) { return t & kPictureMask; }

// The direction a hero starting on a hero-marked cell faces.
constexpr signed char startDirection(std::uint32_t t) {
    switch (t & kKindMask) {
    case 0x20: return kNorth;
    case 0x40: return kWest;
    case 0x60: return kEast;
    default: return kSouth;
    }
}

// The level text's notation, which every board drawn in text uses: one
// character a cell, ' ' a hole, and for the rest the kind bits it stands for.
// The kinds come first, one for each value of the two kind bits, which are all
// taken: a new kind needs a bit of the byte, and its own entry here.
struct cSymbol {
    char symbol;
    unsigned char bits;
    const char* name;     // how the tools name the kind
    unsigned picture;     // the picture a level text that gives none means; 0: plain floors, scattered
};
inline constexpr cSymbol kSymbols[] = {
    {'.', 0x00, "floor", 0},
    {'#', kBlocker, "blocker", 7},
    {'~', kSlide, "slide", 10},
    {'G', kGoal, "goal", 12},
    // The hero's start, facing south, north, west and east (see startDirection), on its pad.
    {'v', kHeroMark | 0x00, "hero", 14}, {'^', kHeroMark | 0x20, "hero", 14},
    {'<', kHeroMark | 0x40, "hero", 14}, {'>', kHeroMark | 0x60, "hero", 14},
};

// The kind bits of a cell's character; false for a hole or no cell at all.
constexpr bool symbolBits(char symbol, unsigned char& bits) {
    for (const cSymbol& s : kSymbols) {
        if (s.symbol == symbol) {
            bits = s.bits;
            return true;
        }
    }
    return false;
}

// The character of a kind (kind bits and hero mark, no picture): '.' for a floor.
constexpr char symbolFor(unsigned char bits) {
    for (const cSymbol& s : kSymbols) {
        if (s.bits == bits) return s.symbol;
    }
    return '?';
}

// The character of a cell's byte: ' ' for a hole.
constexpr char symbolOf(unsigned char byte) {
    return byte == 0 ? ' ' : symbolFor(static_cast<unsigned char>(byte & (kHeroMark | kKindMask)));
}

// The character of a hero's start facing `dir`.
constexpr char startSymbol(signed char dir) {
    for (const cSymbol& s : kSymbols) {
        if ((s.bits & kHeroMark) != 0 && startDirection(s.bits) == dir) return s.symbol;
    }
    return '?';
}

// How a map byte is held on the board: taken as signed 8 bits, widened with its sign.
constexpr std::uint32_t widen(unsigned char byte) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(byte)));
}

} // namespace tile
