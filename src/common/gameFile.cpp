// Which files reach the game's loaders: ordinary files, and for pictures and
// sounds only the one format the game ships, with sane declared sizes.
#include "gameFile.h"

#include <filesystem>
#include <fstream>

namespace gameFile {
namespace {

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t little32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint32_t little16(const unsigned char* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }

bool tagIs(const unsigned char* p, const char (&tag)[5]) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

// PNG's CRC-32 (the zlib polynomial), bit by bit: it runs over 17 bytes.
std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The bit depths PNG allows for each colour type.
bool pngDepthFits(unsigned colourType, unsigned depth) {
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; // grey
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;                // palette
    case 2:                                                                             // RGB
    case 4:                                                                             // grey + alpha
    case 6: return depth == 8 || depth == 16;                                           // RGBA
    default: return false;
    }
}

} // namespace

bool pictureHeadFits(const unsigned char* head, std::size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length 13, type, 13 bytes of fields, CRC.
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
    if (size < kHeaderEnd) return false;
    for (int i = 0; i < 8; ++i) {
        if (head[i] != kSignature[i]) return false;
    }
    const unsigned char* chunk = head + 8;
    if (bigEndian32(chunk) != 13 || !tagIs(chunk + 4, "IHDR")) return false;
    const unsigned char* fields = chunk + 8;
    const std::uint32_t width = bigEndian32(fields);
    const std::uint32_t height = bigEndian32(fields + 4);
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
    if (!pngDepthFits(fields[9], fields[8])) return false;
    if (fields[10] != 0 || fields[11] != 0 || fields[12] > 1) return false; // compression, filter, interlace
    return crc32(chunk + 4, 4 + 13) == bigEndian32(fields + 13);
}

// RIFF chunks are walked the way SDL 1.2's reader walks them: it reads each
// chunk whole into memory, and steps over no pad byte, so every chunk before
// the samples must have an even size and lie within the file.
bool soundHeadFits(const unsigned char* head, std::size_t size, std::uintmax_t fileSize) {
    if (size < 12 || fileSize < size || !tagIs(head, "RIFF") || !tagIs(head + 8, "WAVE")) return false;
    bool haveFormat = false;
    std::uint32_t blockAlign = 0;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* chunk = head + at;
        const std::uint32_t length = little32(chunk + 4);
        if (at + 8 + std::uintmax_t(length) > fileSize) return false;
        if (tagIs(chunk, "data")) {
            return haveFormat && length > 0 && length % blockAlign == 0 &&
                   length <= std::uintmax_t(kMaxSoundSeconds) * byteRate;
        }
        if (length % 2 != 0) return false;
        if (tagIs(chunk, "fmt ")) {
            if (haveFormat || length < 16 || at + 8 + 16 > size) return false;
            const unsigned char* f = chunk + 8;
            const std::uint32_t format = little16(f);
            const std::uint32_t channels = little16(f + 2);
            const std::uint32_t rate = little32(f + 4);
            byteRate = little32(f + 8);
            blockAlign = little16(f + 12);
            const std::uint32_t bits = little16(f + 14);
            if (format != 1 || channels < 1 || channels > kMaxSoundChannels) return false; // 1: PCM
            if (rate < kMinSoundRate || rate > kMaxSoundRate || (bits != 8 && bits != 16)) return false;
            if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign) return false;
            haveFormat = true;
        } else if (!haveFormat && !tagIs(chunk, "LIST") && !tagIs(chunk, "fact")) {
            return false; // SDL 1.2 skips only these before the format
        }
        at += 8 + length;
    }
    return false; // no samples within the head
}

} // namespace gameFile

bool isGameFile(const std::string& path, GameFile kind) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed)) return false;
    if (kind == GameFile::level) return true; // any bytes make a board
    std::ifstream in(path, std::ios::binary);
    unsigned char head[gameFile::kHeadBytes];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const auto size = static_cast<std::size_t>(in.gcount());
    const std::uintmax_t fileSize = std::filesystem::file_size(path, failed);
    if (failed) return false;
    return kind == GameFile::picture ? gameFile::pictureHeadFits(head, size)
                                     : gameFile::soundHeadFits(head, size, fileSize);
}
