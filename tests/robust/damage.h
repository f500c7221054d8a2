// Pictures crafted to cost a decoder time or memory, for the robustness tests and the benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace damage {

using Bytes = std::vector<unsigned char>;

// A PNG that passes every check made before decoding and fails at its very
// end: 2048 x 2048, 16-bit RGBA, interlaced (some 40 KB for 32 MB of
// samples), the checksum of its last picture data chunk one bit off.
Bytes lateFailingPng();

// An opaque PNG of one colour, 2048 x 2048 RGBA: some 20 KB that decode to 16 MB.
Bytes hugeSolidPng();

// A valid `width` x `height` PNG of one colour, with unknown ancillary chunks
// of `padding` bytes in all ahead of its picture data. The chunks are written
// as holes, so the file takes little disk for its length.
void writePaddedPng(const std::string& path, std::uint32_t width, std::uint32_t height, std::uint64_t padding);

// Keeps the first half of a file.
void cutInHalf(const std::string& path);

// What the tool and the benchmarks do to a whole data tree (the folder that
// holds data/), by name:
//   late-failing  every board cell picture replaced by lateFailingPng
//   cut           the first cell picture of each realm and the game's background cut in half
//   huge          every picture replaced by hugeSolidPng
//   padded        the instructions made 5 GB long by unknown chunks
// False for an unknown name.
bool damageTree(const std::string& root, const std::string& how);

} // namespace damage
