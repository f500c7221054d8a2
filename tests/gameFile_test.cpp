// The rule that decides which files reach the decoders: each limit of a
// picture's and a sound's header, just within and just beyond it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gameFile.h"
#include "testSupport.h"
#include "wav.h"

namespace {

using Bytes = std::vector<unsigned char>;

void put(Bytes& b, std::uint32_t v, int n, bool bigEndian = false) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * (bigEndian ? n - 1 - i : i))));
}

void tag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// The signature and IHDR of a PNG, a correct checksum unless told otherwise,
// and a few bytes that stand for the rest.
struct Png {
    std::uint32_t width = 16, height = 16;
    unsigned depth = 8, colour = 6, interlace = 0;
    bool badChecksum = false;

    Bytes bytes() const {
        Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        put(b, 13, 4, true);
        tag(b, "IHDR");
        put(b, width, 4, true), put(b, height, 4, true);
        b.insert(b.end(), {static_cast<unsigned char>(depth), static_cast<unsigned char>(colour), 0, 0,
                           static_cast<unsigned char>(interlace)});
        put(b, static_cast<std::uint32_t>(crc32(0, b.data() + 12, 17)) ^ (badChecksum ? 1u : 0u), 4, true);
        b.resize(b.size() + 20, 0);
        return b;
    }
};

// A PCM WAV: block align and byte rate follow from the other fields unless given.
struct Wav {
    unsigned format = 1, channels = 1, bits = 16;
    std::uint32_t rate = 22050;
    std::optional<unsigned> blockAlign = {};
    std::optional<std::uint32_t> byteRate = {};
    std::uint32_t dataBytes = 2000; // as declared
    std::optional<std::uint32_t> present = {}; // as in the file, when fewer
    Bytes before = {};                    // chunks ahead of the format

    Bytes bytes() const {
        // SDL does not read the RIFF head's size.
        Bytes b = synth::wavHead({format, channels, rate, bits, blockAlign, byteRate}, dataBytes, 0, before);
        b.resize(b.size() + present.value_or(dataBytes), 0);
        return b;
    }
};

Bytes chunk(const char* type, std::uint32_t length) {
    Bytes b(type, type + 4);
    put(b, length, 4);
    b.resize(b.size() + length, 0);
    return b;
}

Bytes firstBytes(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

struct Case {
    std::string name;
    GameFile kind;
    Bytes content;
    bool taken;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class GameFileRule : public ::testing::TestWithParam<Case> {};

TEST_P(GameFileRule, TakesOnlyWhatTheLimitsAllow) {
    testing_support::cScratchDir dir;
    testing_support::writeFile("file", GetParam().content);
    EXPECT_EQ(isGameFile("file", GetParam().kind), GetParam().taken);
}

std::vector<Case> cases() {
    using P = Png;
    using W = Wav;
    const auto picture = GameFile::picture;
    const auto sound = GameFile::sound;
    const std::uint32_t side = gameFile::kMaxPictureSide;
    const std::uint32_t most = gameFile::kMaxSoundSeconds * 8000; // 8-bit mono at the lowest rate
    return {
        {"png_16_square", picture, P{}.bytes(), true},
        {"png_at_the_largest_side", picture, P{side, side}.bytes(), true},
        {"png_a_pixel_wider", picture, P{side + 1, 1}.bytes(), false},
        {"png_a_pixel_taller", picture, P{1, side + 1}.bytes(), false},
        {"png_no_width", picture, P{0, 16}.bytes(), false},
        {"png_16_bit_rgba_interlaced", picture, P{16, 16, 16, 6, 1}.bytes(), true},
        {"png_palette_of_16_bits", picture, P{16, 16, 16, 3}.bytes(), false},
        {"png_unknown_interlace", picture, P{16, 16, 8, 6, 2}.bytes(), false},
        {"png_wrong_checksum", picture, P{.badChecksum = true}.bytes(), false},
        {"png_header_cut_short", picture, firstBytes(P{}.bytes(), 32), false},
        {"png_as_a_sound", sound, P{}.bytes(), false},

        {"wav_16_bit_mono", sound, W{}.bytes(), true},
        {"wav_8_bit_stereo", sound, W{.channels = 2, .bits = 8}.bytes(), true},
        {"wav_three_channels", sound, W{.channels = 3}.bytes(), false},
        {"wav_24_bits", sound, W{.bits = 24}.bytes(), false},
        {"wav_lowest_rate", sound, W{.rate = 8000}.bytes(), true},
        {"wav_below_the_lowest_rate", sound, W{.rate = 7999}.bytes(), false},
        {"wav_highest_rate", sound, W{.rate = 48000}.bytes(), true},
        {"wav_above_the_highest_rate", sound, W{.rate = 48001}.bytes(), false},
        {"wav_not_pcm", sound, W{.format = 3}.bytes(), false},
        {"wav_block_align_disagrees", sound, W{.blockAlign = 4}.bytes(), false},
        {"wav_byte_rate_disagrees", sound, W{.byteRate = 22050}.bytes(), false},
        {"wav_half_a_sample", sound, W{.dataBytes = 2001}.bytes(), false},
        {"wav_no_samples", sound, W{.dataBytes = 0}.bytes(), false},
        {"wav_data_past_the_end", sound, W{.dataBytes = 2002, .present = 2000}.bytes(), false},
        {"wav_longest", sound, W{.bits = 8, .rate = 8000, .dataBytes = most}.bytes(), true},
        {"wav_a_sample_too_long", sound, W{.bits = 8, .rate = 8000, .dataBytes = most + 1}.bytes(), false},
        {"wav_list_before_format", sound, W{.before = chunk("LIST", 12)}.bytes(), true},
        {"wav_odd_chunk_before_format", sound, W{.before = chunk("LIST", 11)}.bytes(), false},
        {"wav_other_chunk_before_format", sound, W{.before = chunk("junk", 12)}.bytes(), false},
        {"wav_chunk_past_the_end", sound, Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T', 0xFF, 0xFF, 0xFF, 0x7F}, false},
        {"wav_samples_beyond_the_head", sound, W{.before = chunk("LIST", gameFile::kHeadBytes)}.bytes(), false},
        {"wav_as_a_picture", picture, W{}.bytes(), false},
        {"wav_as_a_level", GameFile::level, W{}.bytes(), true},
    };
}

INSTANTIATE_TEST_SUITE_P(EachLimit, GameFileRule, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// A picture file is refused, unread, when it is far longer than its picture
// could need packed at its worst: ancillary chunks make up the rest.
TEST(GameFileRule, APictureFileNoLongerThanItsPictureCanNeed) {
    testing_support::cScratchDir dir;
    struct Length {
        Png png;
        std::uintmax_t bytes;
        bool taken;
    };
    // 640 x 480 palette: 480 rows of 641 bytes, and a second filter byte each.
    const std::uintmax_t palette = 2 * 480 * (2 + 640) + gameFile::kPictureSlackBytes;
    // 2048 x 2048 RGBA of 16 bits: 8 bytes a pixel.
    const std::uintmax_t deepest = 2 * 2048 * (2 + 2048 * 8) + gameFile::kPictureSlackBytes;
    const Length lengths[] = {
        {Png{640, 480, 8, 3}, palette, true},
        {Png{640, 480, 8, 3}, palette + 1, false},
        {Png{640, 480, 8, 3}, std::uintmax_t(5) << 30, false},
        {Png{2048, 2048, 16, 6, 1}, deepest, true},
        {Png{2048, 2048, 16, 6, 1}, deepest + 1, false},
        {Png{1, 1, 1, 0}, gameFile::kPictureSlackBytes + 2 * 3, true},
    };
    for (const Length& l : lengths) {
        testing_support::writeFile("file", l.png.bytes());
        std::filesystem::resize_file("file", l.bytes); // the rest a hole on disk
        EXPECT_EQ(isGameFile("file", GameFile::picture), l.taken)
            << l.png.width << " x " << l.png.height << ", " << l.bytes << " bytes";
    }
}

// A directory or a named pipe is never a game file, of any kind.
TEST(GameFileRule, OnlyOrdinaryFiles) {
    testing_support::cScratchDir dir;
    std::filesystem::create_directory("folder");
    for (GameFile kind : {GameFile::level, GameFile::picture, GameFile::sound}) {
        EXPECT_FALSE(isGameFile("folder", kind));
        EXPECT_FALSE(isGameFile("missing", kind));
    }
}

} // namespace
