// Which paths hold game files: only ordinary files do.
#pragma once

// The one rule for which files the game hands to its loaders.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

// What a loader is about to read from a path.
enum class GameFile { level, picture, sound };

// The game reads its levels, pictures and sounds only from ordinary files.
// Anything else in their place counts as missing: a directory (a vanished
// hero's picture path names its realm directory) holds nothing to decode,
// and a named pipe would keep the reader waiting for a writer forever.
//
// The decoders sniff the content, whatever the name, and trust the sizes a
// header declares, so a picture or sound is handed over only when its first
// bytes are the one format the game ships, with sizes it could ever use (the
// limits below), in a file no longer than such a picture or sound can need.
// Anything else counts as a file that cannot be decoded.
bool isGameFile(const std::string& path, GameFile kind);

// The data folder the game reads, below its working directory.
inline const char* const kDataFolder = "data";

// Why the data folder cannot be read (it is missing, not a folder, or not
// readable), naming the folder looked for; empty when it can be.
std::string dataFolderProblem();

namespace gameFile {

// A picture is a PNG no wider and no taller than this: far more than the
// screen shows, and a 2048 x 2048 picture decodes to 16 MB at most, in a few ms.
constexpr std::uint32_t kMaxPictureSide = 2048;

// A sound is uncompressed PCM, 8 or 16 bits, mono or stereo, sampled at
// 8000 to 48000 Hz, and plays for at most 30 s: effects are short, and the
// mixer converts each to 22050 Hz stereo in memory.
constexpr std::uint32_t kMinSoundRate = 8000;
constexpr std::uint32_t kMaxSoundRate = 48000;
constexpr std::uint32_t kMaxSoundChannels = 2;
constexpr std::uint32_t kMaxSoundSeconds = 30;

// The sound device's format, which the mixer converts every sound to: 22050
// Hz, 16-bit stereo (4 bytes a frame).
constexpr std::uint32_t kMixerRate = 22050;
constexpr std::uint32_t kMixerFrameBytes = 4;

// How much of a file the checks read: every chunk of a sound before its
// samples must lie within it.
constexpr std::size_t kHeadBytes = 4096;

// A picture file may be this much longer than its samples could ever take,
// packed as badly as PNG allows (twice their size): room for text, colour
// profiles and other chunks. Beyond that it is refused before it is read
// through, whatever it holds.
constexpr std::uint64_t kPictureSlackBytes = 1 << 20;

// The memory that decoded pictures and sounds may take in all, for the whole
// run (nothing decoded is ever freed); past it a picture or sound is refused
// like a damaged one. The shipped data takes under 3 MB of it (5.3 MB were
// every picture 32-bit): 48 MB leaves room for data repainted in full colour
// many times over, or three pictures of the largest size, and bounds what any
// data tree can make the game hold.
constexpr std::uint64_t kDecodedBudgetBytes = std::uint64_t(48) << 20;

// What the budget has left.
std::uint64_t budgetLeft();

// The checks on a file's first bytes (`head`, up to kHeadBytes of them) and
// its whole size. Exposed for the fuzzer.
bool pictureHeadFits(const unsigned char* head, std::size_t size);
bool soundHeadFits(const unsigned char* head, std::size_t size, std::uintmax_t fileSize);
// Whether a file of `fileSize` bytes is no longer than the picture whose
// header `head` holds can need (`head` has passed pictureHeadFits).
bool pictureSizeFits(const unsigned char* head, std::uintmax_t fileSize);

// A file as the system describes it: which file it is, how long, and when it
// was last written. Two equal stamps are the same unchanged file.
struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t seconds = 0, nanoseconds = 0; // of the last modification
    bool operator==(const FileStamp&) const = default;
};

// One cache's loader: which files reach the decoder, and what they may take
// of the budget. A file that could not be decoded (or was refused: not a game
// file, or past the budget) is not handed to the decoder again while it stays
// the same file, unchanged; one that changes, appears or is repaired is tried
// again at the next request. So a damaged file costs one decode (and the
// decoder's complaints once), not one at every pass.
//
//     cLoader::Attempt attempt = loader.begin(path);
//     Thing* thing = attempt ? decode(path) : nullptr;
//     thing ? loader.succeeded(attempt, bytes) : loader.failed(attempt);
class cLoader {
public:
    explicit cLoader(GameFile kind) : mKind(kind) {}

    struct Attempt {
        std::string path;
        FileStamp stamp;
        bool stamped = false;     // the file could be described
        std::uint64_t taken = 0;  // what the budget holds for it
        bool go = false;          // whether to decode
        explicit operator bool() const { return go; }
    };

    // Whether to decode the file now: it passes isGameFile, is not the very
    // file that failed before, and the most it can decode to fits in what the
    // budget has left (which is then held for it).
    Attempt begin(const std::string& path);
    // The decoder gave an object of `bytes` (the budget keeps that much), or
    // one whose size is not known (the budget keeps what it held).
    void succeeded(const Attempt& attempt, std::uint64_t bytes);
    void succeeded(const Attempt& attempt);
    void failed(const Attempt& attempt);

private:
    GameFile mKind;
    std::unordered_map<std::string, FileStamp> mFailed;
};

} // namespace gameFile
