// The game's sound effects as the build makes them, and the synthesizer
// that makes them from their recipes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "recipe.h"
#include "synth.h"
#include "testSupport.h"
#include "wav.h"

namespace {

const std::string kSoundDir = LV_SOUND_DIR;
const std::string kRecipeDir = LV_SOUND_RECIPE_DIR;
constexpr double kRate = 22050;

// Joins the sound directory, the effect name and ".wav", so "step" names kSoundDir/step.wav.
std::string wavPath(const std::string& name) { return kSoundDir + "/" + name + ".wav"; }

std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file read back by SDL's own WAV reader, not by ours.
struct Wav {
    SDL_AudioSpec format{};
    std::vector<std::int16_t> samples;

    explicit Wav(const std::string& path) {
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length))
            throw std::runtime_error(path + ": " + SDL_GetError());
        // Two bytes a sample, so an odd trailing byte is dropped and never copied.
        samples.resize(length / 2);
        std::copy_n(buffer, samples.size() * 2, reinterpret_cast<Uint8*>(samples.data()));
        SDL_FreeWAV(buffer);
    }
    // Both helpers count time at kRate, so 0.1 s is sample 2205; at() clamps to the sample count,
    // so a window past the end stops at the end.
    double seconds() const { return samples.size() / kRate; }
    std::size_t at(double second) const { return std::min(samples.size(), std::size_t(second * kRate)); }
};

// A rough brightness in Hz: the frequency of the sine whose slope is, for its
// size, as steep as the signal's.
double brightness(const Wav& w, double from, double to) {
    double level = 0, slope = 0;
    // Starts one sample in, so every step has a previous sample to subtract.
    for (std::size_t i = w.at(from) + 1; i < w.at(to); ++i) {
        const double s = w.samples[i], d = s - w.samples[i - 1];
        level += s * s;
        slope += d * d;
    }
    return kRate / M_PI * std::asin(std::min(1.0, std::sqrt(slope / level) / 2));
}

// The fundamental between 55 and 400 Hz, by autocorrelation.
double pitch(const Wav& w, double from, double to) {
    int best = 0;
    // Below any normalized correlation, which cannot fall under -1, so the first lag is always
    // taken and best is never left at zero.
    double bestScore = -2;
    for (int lag = int(kRate / 400); lag <= int(kRate / 55); ++lag) {
        double both = 0, a = 0, b = 0;
        for (std::size_t i = w.at(from); i + lag < w.at(to); ++i) {
            const double x = w.samples[i], y = w.samples[i + lag];
            both += x * y;
            a += x * x;
            b += y * y;
        }
        // The +1 keeps a silent window from dividing by zero.
        const double score = both / std::sqrt(a * b + 1);
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return kRate / best;
}

class MadeSound : public ::testing::TestWithParam<std::string> {};

// Checks the format SDL reads back, then loudness, clicks and DC offset over every sample.
TEST_P(MadeSound, IsCleanMonoPcmAtTheDeviceRate) {
    const Wav w(wavPath(GetParam()));
    EXPECT_EQ(w.format.freq, 22050);
    EXPECT_EQ(w.format.format, AUDIO_S16LSB);
    EXPECT_EQ(w.format.channels, 1);
    ASSERT_GT(w.samples.size(), 1000u);

    // Starts and ends in silence, so it never clicks on or off.
    EXPECT_LE(std::abs(w.samples.front()), 16);
    EXPECT_LE(std::abs(w.samples.back()), 16);

    int peak = 0, jump = 0;
    double sum = 0;
    for (std::size_t i = 0; i < w.samples.size(); ++i) {
        peak = std::max(peak, std::abs(int(w.samples[i])));
        if (i > 0) jump = std::max(jump, std::abs(w.samples[i] - w.samples[i - 1]));
        sum += w.samples[i];
    }
    // 32767·10^(-1/20) is about 29204.
    EXPECT_LE(peak, 32767 * std::pow(10, -1 / 20.0)) << "louder than -1 dBFS";
    // No step between neighbours may reach a third of full scale, 10922.
    EXPECT_LT(jump, 32768 / 3) << "a click";
    // The mean must stay within 0.2% of full scale, about 65.5.
    EXPECT_LT(std::abs(sum / w.samples.size()), 0.002 * 32768) << "DC offset";
}

TEST_P(MadeSound, LoadsInTheMixer) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Opens the mixer in stereo although the files are mono, so the load must also pass the
    // mixer's conversion.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    Mix_Chunk* chunk = Mix_LoadWAV(wavPath(GetParam()).c_str());
    EXPECT_NE(chunk, nullptr) << Mix_GetError();
    if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_Quit();
}

TEST_P(MadeSound, MatchesItsRecipe) {
    // The scratch directory is the working directory while it lives, so "again.wav" is written
    // there and vanishes with it.
    testing_support::cScratchDir dir;
    const auto samples = synth::render(synth::loadRecipe(kRecipeDir + "/" + GetParam() + ".recipe"));
    synth::writeWav("again.wav", samples, synth::kRate);
    // The fresh render must equal the built file byte for byte; any drift in the synthesizer or
    // the recipe fails here.
    EXPECT_TRUE(bytesOf("again.wav") == bytesOf(wavPath(GetParam())))
        << "out of date: cmake --build build --target sounds";
}

INSTANTIATE_TEST_SUITE_P(Effects, MadeSound, ::testing::Values("step", "ohno", "win"));

TEST(MadeSounds, EachHasItsOwnCharacter) {
    const Wav step(wavPath("step")), ohno(wavPath("ohno")), win(wavPath("win"));

    // Steps come in quick runs on slides.
    EXPECT_LT(step.seconds(), 0.150);
    EXPECT_GE(ohno.seconds(), 0.5);
    EXPECT_LE(ohno.seconds(), 0.8);
    EXPECT_GE(win.seconds(), 0.6);
    EXPECT_LE(win.seconds(), 1.0);

    // "Oh" high, "no" falling away.
    EXPECT_GT(pitch(ohno, 0.02, 0.15), 1.3 * pitch(ohno, 0.50, 0.65));
    // The chime climbs: the top bell is brighter than the first one alone,
    // and a chime is brighter than a voice.
    EXPECT_GT(brightness(win, 0.28, 0.40), 1.25 * brightness(win, 0.0, 0.08));
    // Whole-sound brightness: the chime must be at least 1.5 times the voice.
    EXPECT_GT(brightness(win, 0, win.seconds()), 1.5 * brightness(ohno, 0, ohno.seconds()));
}

TEST(Synth, PlaysAVoiceAtItsPitchTimeAndLevel) {
    std::istringstream text(
        "length 0.5\n"
        "peak -6\n"
        "voice sine\n"
        "  at 0.1\n"
        "  pitch 1000\n"
        "  amp 0:0 0.01:1 0.35:1 0.39:0\n");
    // 0.5 s at 22050 Hz is 11025 samples.
    const auto s = synth::render(synth::parseRecipe(text, "recipe"));
    ASSERT_EQ(s.size(), 11025u);

    // The voice starts at 0.1 s, so the first 2205 samples are exactly zero.
    EXPECT_TRUE(std::all_of(s.begin(), s.begin() + 2205, [](std::int16_t v) { return v == 0; }));
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    // -6 dB of full scale is about 16422, within one step.
    EXPECT_NEAR(peak, 32767 * std::pow(10, -6 / 20.0), 1);

    // Two sign changes a cycle over the steady 0.25 s.
    int changes = 0;
    // The steady amplitude runs from 0.11 to 0.45 s; samples 3308 to 8820 cover 0.15 to 0.40 s,
    // 5512 samples or 0.25 s, where 1000 Hz makes 250 cycles and 500 sign changes.
    for (std::size_t i = 3308; i < 8820; ++i) changes += (s[i - 1] < 0) != (s[i] < 0);
    // A tolerance of 8 Hz allows two cycles either way.
    EXPECT_NEAR(changes / 2 / 0.25, 1000, 8);
}

TEST(Synth, RecipeMistakesNameTheirLine) {
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"voice sine\n", "no length"},
        {"length 0.1\n", "no voice"},
        {"length 0.1\npeak 0\n", "recipe:2"},
        {"length 0.1\npitch 440\n", "recipe:2"},
        {"length 0.1\nvoice hum\n", "recipe:2"},
        {"length 0.1\nvoice noise\n  pitch 440\n", "recipe:3"},
        {"length 0.1\nvoice sine\n  amp 0:0 0.2:1 0.1:0\n", "recipe:3"},
        {"length 0.1\nvoice sine\n  formant 500 widht 80\n", "recipe:3"},
        {"length 0.1\nvoice sine\n  gain 1x\n", "recipe:3"},
        {"length 0.1\nvoice buzz\n\n  # fine\n  partial 2\n", "recipe:5"},
        {"length 0.1\nvoice sine\n  ring 0.1 0.2\n", "recipe:3"},
    };
    // A recipe that parses counts as a failure, so each case must be rejected.
    for (const auto& c : cases) {
        std::istringstream text(c.text);
        try {
            synth::parseRecipe(text, "recipe");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

} // namespace
