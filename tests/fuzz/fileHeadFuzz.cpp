// libFuzzer target: arbitrary bytes as a picture and as a sound file, judged
// by the checks the game makes before it hands a file to its decoders.
//
// The checks must never read past the bytes they are given, and whatever they
// let through must be safe to decode: SDL_image and SDL_mixer decode it from
// memory here, and the result must keep within the limits the checks stand
// for (a picture of the declared size, a sound of bounded length). Any
// failure aborts, which libFuzzer reports with the input that caused it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gameFile.h"

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The head a loader reads, in a buffer of its own size so that any read past
// it is seen by AddressSanitizer.
std::vector<std::uint8_t> headOf(const std::uint8_t* data, std::size_t size) {
    return std::vector<std::uint8_t>(data, data + std::min(size, gameFile::kHeadBytes));
}

void picture(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> head = headOf(data, size);
    if (!gameFile::pictureHeadFits(head.data(), head.size()) || !gameFile::pictureSizeFits(head.data(), size)) return;
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (decoded == nullptr) return;
    require(std::uint32_t(decoded->w) == bigEndian32(data + 16) && std::uint32_t(decoded->h) == bigEndian32(data + 20),
            "a picture decodes to the size its header declares");
    SDL_FreeSurface(decoded);
}

void sound(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> head = headOf(data, size);
    if (!gameFile::soundHeadFits(head.data(), head.size(), size)) return;
    Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (decoded == nullptr) return;
    // Converted to the device's 22050 Hz 16-bit stereo: 4 bytes a sample,
    // and a little more for the converter's rounding.
    require(decoded->alen <= gameFile::kMaxSoundSeconds * 22050u * 4u + 4096u, "a sound plays no longer than allowed");
    Mix_FreeChunk(decoded);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The mixer decodes nothing without an open device; the game's own format.
    require(SDL_Init(SDL_INIT_AUDIO) == 0, "SDL's audio starts");
    require(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0, "the dummy audio device opens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    picture(data, size);
    sound(data, size);
    return 0;
}
