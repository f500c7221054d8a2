// What the tests share: scratch directories, boards from text, recorded sounds, decoded pictures.
#include "testSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "image.h"
#include "soundCue.h"
#include "surfaceImage.h"
#include "synth.h"
#include "wav.h"

namespace fs = std::filesystem;

namespace testing_support {

// mPrevious is taken before the working directory changes, so the destructor can return to it.
cScratchDir::cScratchDir() : mPrevious(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "lv-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the pattern is a mutable string.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
    fs::current_path(mPath);
}

cScratchDir::~cScratchDir() {
    // Leaves the directory before removing it; the error_code makes a failed removal silent rather
    // than throwing from a destructor.
    fs::current_path(mPrevious);
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeText(const std::string& path, const std::string& text) {
    writeFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

std::vector<unsigned char> mapFromRows(const std::vector<std::string>& rows) {
    std::vector<unsigned char> bytes(tile::kCells, 0);
    for (std::size_t y = 0; y < rows.size() && y < tile::kRows; ++y) {
        for (std::size_t x = 0; x < rows[y].size() && x < tile::kColumns; ++x) {
            unsigned char bits = 0;
            const bool cell = tile::symbolBits(rows[y][x], bits);
            // Cells whose symbol symbolBits accepts get bit 1 set as well; rejected characters
            // become holes (0).
            bytes[tile::cellIndex(static_cast<int>(x), static_cast<int>(y))] = cell ? bits | 1 : 0;
        }
    }
    return bytes;
}

void loadRows(cWorld& world, const std::vector<std::string>& rows) {
    // The process id keeps concurrent test processes from sharing one temporary map.
    const fs::path file = fs::temp_directory_path() / ("lv-rows-" + std::to_string(getpid()) + ".map");
    writeFile(file.string(), mapFromRows(rows));
    world.loadMap(file.string());
    fs::remove(file);
}

namespace {
std::vector<std::string>* gLog = nullptr;

// Keeps only the base name: "data/sounds/win.wav" becomes "win"; with no slash, npos + 1 wraps to
// 0 and the name starts at the beginning.
void record(const std::string& path) {
    if (gLog == nullptr) return;
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    gLog->push_back(path.substr(slash + 1, dot - slash - 1));
}
} // namespace

// The log lives in one global, so only one recorder may be alive at a time; the sink it replaces
// is kept to be put back on destruction.
cSoundLog::cSoundLog() {
    gLog = new std::vector<std::string>();
    mPreviousSink = reinterpret_cast<void*>(soundCue::setSink(record));
}

cSoundLog::~cSoundLog() {
    soundCue::setSink(reinterpret_cast<soundCue::Sink>(mPreviousSink));
    delete gLog;
    gLog = nullptr;
}

// Returns a copy, so later cues do not change what the caller holds.
std::vector<std::string> cSoundLog::names() const { return *gLog; }
void cSoundLog::clear() { gLog->clear(); }

void writePicture(const std::string& path, int width, int height, unsigned rgb) {
    const fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    // Shifting rgb up a byte and adding 0xFF makes it 0xRRGGBBAA and opaque: 0x336699 becomes
    // 0x336699FF.
    art::writePng(path, art::Image(width, height, (rgb << 8) | 0xFF));
}

void writeWav(const std::string& path, int milliseconds) {
    // Sample count is rate × milliseconds / 1000, truncated.
    const std::vector<std::int16_t> silence(static_cast<std::size_t>(synth::kRate * milliseconds / 1000), 0);
    writeFile(path, synth::wavBytes(silence, synth::kRate));
}

DecodedPicture decodePicture(const std::string& path) {
    // The deleter frees the surface on both the throw and the return, after imageOf has copied its
    // pixels.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!surface) throw std::runtime_error("IMG_Load " + path + ": " + IMG_GetError());
    SDL_Surface* s = surface.get();
    return {art::imageOf(s), s->format->BitsPerPixel, s->format->Amask != 0};
}

} // namespace testing_support
