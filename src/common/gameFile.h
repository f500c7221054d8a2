// Which paths hold game files: only ordinary files do.
#pragma once

// The one rule for which files the game hands to its loaders.
#include <cstddef>
#include <cstdint>
#include <string>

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
// limits below). Anything else counts as a file that cannot be decoded.
bool isGameFile(const std::string& path, GameFile kind);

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

// How much of a file the checks read: every chunk of a sound before its
// samples must lie within it.
constexpr std::size_t kHeadBytes = 4096;

// The checks on a file's first bytes (`head`, up to kHeadBytes of them) and
// its whole size. Exposed for the fuzzer.
bool pictureHeadFits(const unsigned char* head, std::size_t size);
bool soundHeadFits(const unsigned char* head, std::size_t size, std::uintmax_t fileSize);

} // namespace gameFile
