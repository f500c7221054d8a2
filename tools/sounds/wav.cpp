// The one WAV writer: the game's 16-bit mono PCM files, and the heads tests give other formats.
#include "wav.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace synth {

namespace {

// Appends the low `bytes` bytes of v, least significant first, so put(b, 0x1234, 2) adds 0x34 then
// 0x12; any higher bytes are dropped.
void put(std::vector<unsigned char>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Copies exactly four characters with no terminator, so every tag must be a four-character chunk
// name.
void tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }

} // namespace

std::vector<unsigned char> wavHead(const cWavFormat& format, std::uint32_t dataBytes, std::uint32_t riffBytes,
                                   const std::vector<unsigned char>& before,
                                   const std::vector<unsigned char>& formatExtra) {
    // For the default 16-bit mono format this gives 1 x 16 / 8 = 2 bytes a frame.
    const unsigned align = format.blockAlign.value_or(format.channels * format.bits / 8);
    std::vector<unsigned char> b;
    tag(b, "RIFF");
    put(b, riffBytes, 4);
    tag(b, "WAVE");
    b.insert(b.end(), before.begin(), before.end());
    tag(b, "fmt ");
    put(b, static_cast<std::uint32_t>(16 + formatExtra.size()), 4); // size of the format block
    put(b, format.format, 2);
    put(b, format.channels, 2);
    put(b, format.rate, 4);
    // At 22050 Hz with an alignment of 2, the default byte rate is 44100.
    put(b, format.byteRate.value_or(format.rate * align), 4);
    put(b, align, 2);
    put(b, format.bits, 2);
    b.insert(b.end(), formatExtra.begin(), formatExtra.end());
    tag(b, "data");
    put(b, dataBytes, 4);
    return b;
}

std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    cWavFormat format;
    format.rate = static_cast<std::uint32_t>(rate);
    // 36 is the 44-byte head less the 8 bytes of "RIFF" and its own size field.
    std::vector<unsigned char> b = wavHead(format, dataBytes, 36 + dataBytes);
    b.reserve(b.size() + dataBytes);
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (std::int16_t s : samples) put(b, static_cast<std::uint16_t>(s), 2);
    return b;
}

void writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    const std::vector<unsigned char> bytes = wavBytes(samples, rate);
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // A stream that failed to open also fails here, so an unopened file is reported too.
        if (!out.flush()) throw std::runtime_error(part + ": cannot be written");
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        // The part file is removed so that a failed move leaves nothing behind.
        std::remove(part.c_str());
        throw std::runtime_error(path + ": cannot be written");
    }
}

} // namespace synth
