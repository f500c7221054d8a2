// Which files reach the game's loaders: ordinary files, and for pictures and
// sounds only the one format the game ships, with sane declared sizes.
#include "gameFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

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

namespace {

// What a sound's header declares, as far as the checks and the budget need it.
struct SoundShape {
    std::uint32_t dataBytes = 0, rate = 0, blockAlign = 0;
};

// RIFF chunks are walked the way SDL 1.2's reader walks them: it reads each
// chunk whole into memory, and steps over no pad byte, so every chunk before
// the samples must have an even size and lie within the file.
std::optional<SoundShape> soundShape(const unsigned char* head, std::size_t size, std::uintmax_t fileSize) {
    if (size < 12 || fileSize < size || !tagIs(head, "RIFF") || !tagIs(head + 8, "WAVE")) return {};
    bool haveFormat = false;
    SoundShape shape;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const unsigned char* chunk = head + at;
        const std::uint32_t length = little32(chunk + 4);
        if (at + 8 + std::uintmax_t(length) > fileSize) return {};
        if (tagIs(chunk, "data")) {
            if (!haveFormat || length == 0 || length % shape.blockAlign != 0 ||
                length > std::uintmax_t(kMaxSoundSeconds) * byteRate) {
                return {};
            }
            shape.dataBytes = length;
            return shape;
        }
        if (length % 2 != 0) return {};
        if (tagIs(chunk, "fmt ")) {
            if (haveFormat || length < 16 || at + 8 + 16 > size) return {};
            const unsigned char* f = chunk + 8;
            const std::uint32_t format = little16(f);
            const std::uint32_t channels = little16(f + 2);
            shape.rate = little32(f + 4);
            byteRate = little32(f + 8);
            shape.blockAlign = little16(f + 12);
            const std::uint32_t bits = little16(f + 14);
            if (format != 1 || channels < 1 || channels > kMaxSoundChannels) return {}; // 1: PCM
            if (shape.rate < kMinSoundRate || shape.rate > kMaxSoundRate || (bits != 8 && bits != 16)) return {};
            if (shape.blockAlign != channels * bits / 8 || byteRate != shape.rate * shape.blockAlign) return {};
            haveFormat = true;
        } else if (!haveFormat && !tagIs(chunk, "LIST") && !tagIs(chunk, "fact")) {
            return {}; // SDL 1.2 skips only these before the format
        }
        at += 8 + length;
    }
    return {}; // no samples within the head
}

// The most a sound can take once decoded: the mixer reads the samples whole,
// then converts them to its own format in a buffer that may be larger than
// the result (SDL converts by doubling and halving). Twice both, to be safe.
std::uint64_t soundBytes(const SoundShape& s) {
    const std::uint64_t frames = s.dataBytes / s.blockAlign;
    const std::uint64_t converted = (frames * kMixerRate + s.rate - 1) / s.rate * kMixerFrameBytes;
    return 2 * (s.dataBytes + converted);
}

std::uint32_t pictureWidth(const unsigned char* head) { return bigEndian32(head + 16); }
std::uint32_t pictureHeight(const unsigned char* head) { return bigEndian32(head + 20); }

// The most a picture can take once decoded: SDL_image gives at most 4 bytes
// a pixel (16-bit samples are cut to 8), in rows padded to 4 bytes.
std::uint64_t pictureBytes(const unsigned char* head) {
    return std::uint64_t(pictureWidth(head)) * pictureHeight(head) * 4;
}

} // namespace

bool soundHeadFits(const unsigned char* head, std::size_t size, std::uintmax_t fileSize) {
    return soundShape(head, size, fileSize).has_value();
}

bool pictureSizeFits(const unsigned char* head, std::uintmax_t fileSize) {
    // Each row's samples and filter byte, with a second filter byte for
    // interlacing's passes: the picture's data before it is packed.
    static const unsigned kChannels[7] = {1, 0, 3, 1, 2, 0, 4}; // by colour type
    const std::uint64_t bits = std::uint64_t(pictureWidth(head)) * kChannels[head[25] % 7] * head[24];
    const std::uint64_t samples = std::uint64_t(pictureHeight(head)) * (2 + (bits + 7) / 8);
    return fileSize <= 2 * samples + kPictureSlackBytes;
}

namespace {

// What the budget has given out.
std::uint64_t gBudgetTaken = 0;

// The decoded bytes a file may take at most, when it is a game file of its kind.
std::optional<std::uint64_t> inspect(const std::string& path, GameFile kind) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed)) return {};
    if (kind == GameFile::level) return 0; // any bytes make a board
    std::ifstream in(path, std::ios::binary);
    unsigned char head[kHeadBytes];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const auto size = static_cast<std::size_t>(in.gcount());
    const std::uintmax_t fileSize = std::filesystem::file_size(path, failed);
    if (failed) return {};
    if (kind == GameFile::picture) {
        if (!pictureHeadFits(head, size) || !pictureSizeFits(head, fileSize)) return {};
        return pictureBytes(head);
    }
    const std::optional<SoundShape> shape = soundShape(head, size, fileSize);
    if (!shape) return {};
    return soundBytes(*shape);
}

bool stampOf(const std::string& path, FileStamp& stamp) {
    struct stat s;
    if (stat(path.c_str(), &s) != 0) return false;
    stamp = {static_cast<std::uint64_t>(s.st_dev), static_cast<std::uint64_t>(s.st_ino),
             static_cast<std::uint64_t>(s.st_size), static_cast<std::int64_t>(s.st_mtim.tv_sec),
             static_cast<std::int64_t>(s.st_mtim.tv_nsec)};
    return true;
}

} // namespace

std::uint64_t budgetLeft() { return gBudgetTaken < kDecodedBudgetBytes ? kDecodedBudgetBytes - gBudgetTaken : 0; }

cLoader::Attempt cLoader::begin(const std::string& path) {
    Attempt attempt;
    attempt.path = path;
    // Described before it is read: a change made while it decodes is seen at the next request.
    attempt.stamped = stampOf(path, attempt.stamp);
    if (!attempt.stamped) return attempt; // missing: a look costs no more than this
    const auto known = mFailed.find(path);
    if (known != mFailed.end() && known->second == attempt.stamp) return attempt;
    const std::optional<std::uint64_t> most = inspect(path, mKind);
    if (!most || *most > budgetLeft()) {
        failed(attempt);
        return attempt;
    }
    gBudgetTaken += *most;
    attempt.taken = *most;
    attempt.go = true;
    return attempt;
}

void cLoader::succeeded(const Attempt& attempt, std::uint64_t bytes) {
    gBudgetTaken = gBudgetTaken - attempt.taken + bytes;
    mFailed.erase(attempt.path);
}

void cLoader::succeeded(const Attempt& attempt) { mFailed.erase(attempt.path); }

void cLoader::failed(const Attempt& attempt) {
    gBudgetTaken -= attempt.taken;
    if (attempt.stamped) mFailed[attempt.path] = attempt.stamp;
}

} // namespace gameFile

bool isGameFile(const std::string& path, GameFile kind) { return gameFile::inspect(path, kind).has_value(); }

std::string dataFolderProblem() {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::absolute(kDataFolder, ignored);
    std::string why;
    struct stat s;
    if (stat(kDataFolder, &s) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISDIR(s.st_mode)) {
        why = std::strerror(ENOTDIR);
    } else {
        std::filesystem::directory_iterator list(kDataFolder, ignored);
        if (ignored) {
            why = ignored.message();
        } else if (access(kDataFolder, R_OK | X_OK) != 0) { // its files could not be opened
            why = std::strerror(errno);
        }
    }
    if (why.empty()) return {};
    return "No game data found: Lumora And Vexmoor cannot read its data folder " +
           (folder.empty() ? std::string(kDataFolder) : folder.string()) + " (" + why + ").";
}
