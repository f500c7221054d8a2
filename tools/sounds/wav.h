// The one WAV writer of the project.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace synth {

// What a WAV file's format block says. The game's sounds are 16-bit mono PCM;
// the tests also write what files in the wild may say, true or not.
struct cWavFormat {
    unsigned format = 1; // 1: integer PCM
    unsigned channels = 1;
    std::uint32_t rate = 0;
    unsigned bits = 16;
    std::optional<unsigned> blockAlign = {};     // bytes a frame; channels x bits / 8 unless given
    std::optional<std::uint32_t> byteRate = {};  // bytes a second; rate x block align unless given
};

// A WAV file up to its samples, everything little-endian: the RIFF head
// declaring `riffBytes`, the chunks `before` the format block, the format
// block with `formatExtra` after its 16 bytes, and the data chunk's head
// declaring `dataBytes`.
std::vector<unsigned char> wavHead(const cWavFormat& format, std::uint32_t dataBytes, std::uint32_t riffBytes,
                                   const std::vector<unsigned char>& before = {},
                                   const std::vector<unsigned char>& formatExtra = {});

// A RIFF WAVE file of 16-bit mono PCM: a 44-byte header and the samples,
// everything little-endian.
std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& samples, int rate);

// Writes the file next to its place and moves it there, so that a failed run
// never leaves half a file that a build would take as done. Throws
// std::runtime_error on failure.
void writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate);

} // namespace synth
