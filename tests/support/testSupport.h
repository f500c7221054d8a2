// What the tests share.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cWorld.h"
#include "image.h"

namespace testing_support {

// A fresh directory that becomes the working directory for the life of the
// object, so that the game's relative "data/..." paths land in it.
class cScratchDir {
public:
    cScratchDir();
    ~cScratchDir();
    cScratchDir(const cScratchDir&) = delete;
    cScratchDir& operator=(const cScratchDir&) = delete;

    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
    std::filesystem::path mPrevious;
};

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
void writeText(const std::string& path, const std::string& text);

// A level map from rows of text in the level text's notation, one character a cell:
//   ' ' hole  '.' floor  '#' blocker  '~' slide  'G' goal
//   '^' '>' 'v' '<' the hero's start, facing north, east, south, west
// Missing rows and columns, and any other character, are holes. Every cell but
// a hole gets picture 1.
std::vector<unsigned char> mapFromRows(const std::vector<std::string>& rows);

// A world loaded from rows as above.
void loadRows(cWorld& world, const std::vector<std::string>& rows);

// Records every sound cue the model plays while the recorder lives.
class cSoundLog {
public:
    cSoundLog();
    ~cSoundLog();
    cSoundLog(const cSoundLog&) = delete;
    cSoundLog& operator=(const cSoundLog&) = delete;

    // The cues so far as short names: "step", "ohno", "win".
    std::vector<std::string> names() const;
    void clear();

private:
    void* mPreviousSink;
};

// A small valid picture (an opaque PNG of one colour) or sound (16-bit mono
// PCM WAV of silence), in the one format the game takes.
void writePicture(const std::string& path, int width, int height, unsigned rgb);
void writeWav(const std::string& path, int milliseconds);

// A picture file as SDL_image decodes it for the game: every pixel as
// 0xRRGGBBAA, and the form the decoder chose. Throws std::runtime_error when
// it does not decode.
struct DecodedPicture {
    art::Image image;
    int bitsPerPixel;
    bool alpha; // whether the decoded picture has an alpha channel
};
DecodedPicture decodePicture(const std::string& path);

} // namespace testing_support
