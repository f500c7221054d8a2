// Crafted pictures and the damage they do to a whole data tree.
#include "damage.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <stdexcept>

#include "gameAssets.h"

namespace fs = std::filesystem;

namespace damage {
namespace {

void put32(Bytes& b, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
}

// Appends a chunk with its length and checksum; `flip` is xored into the checksum.
void chunk(Bytes& b, const char* type, const Bytes& body, std::uint32_t flip = 0) {
    put32(b, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = b.size();
    b.insert(b.end(), type, type + 4);
    b.insert(b.end(), body.begin(), body.end());
    put32(b, static_cast<std::uint32_t>(crc32(0, b.data() + start, static_cast<uInt>(b.size() - start))) ^ flip);
}

Bytes header(std::uint32_t width, std::uint32_t height, unsigned depth, unsigned colour, unsigned interlace) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes fields;
    put32(fields, width);
    put32(fields, height);
    fields.insert(fields.end(), {static_cast<unsigned char>(depth), static_cast<unsigned char>(colour), 0, 0,
                                 static_cast<unsigned char>(interlace)});
    chunk(b, "IHDR", fields);
    return b;
}

Bytes deflate(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        throw std::runtime_error("zlib cannot compress");
    }
    packed.resize(size);
    return packed;
}

// The filtered rows of a picture whose every row is `row` (filter byte included).
Bytes rows(const Bytes& row, std::uint32_t height) {
    Bytes raw;
    raw.reserve(row.size() * height);
    for (std::uint32_t y = 0; y < height; ++y) raw.insert(raw.end(), row.begin(), row.end());
    return raw;
}

// An RGBA row of one opaque colour, filter "none".
Bytes solidRow(std::uint32_t width) {
    Bytes row = {0};
    for (std::uint32_t x = 0; x < width; ++x) row.insert(row.end(), {0x40, 0x80, 0xC0, 0xFF});
    return row;
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace

Bytes lateFailingPng() {
    constexpr std::uint32_t kSide = 2048;
    // Adam7's seven passes, each a smaller picture of filtered rows of 8 bytes a pixel.
    static const int kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}; // x0, y0, dx, dy
    std::size_t samples = 0;
    for (const auto& p : kPass) {
        const std::size_t width = (kSide - p[0] + p[2] - 1) / p[2];
        const std::size_t height = (kSide - p[1] + p[3] - 1) / p[3];
        samples += height * (1 + 8 * width);
    }
    const Bytes packed = deflate(Bytes(samples, 0));
    Bytes b = header(kSide, kSide, 16, 6, 1);
    // Several chunks, as encoders write them; the last one's checksum is wrong.
    constexpr std::size_t kChunk = 8192;
    for (std::size_t at = 0; at < packed.size(); at += kChunk) {
        const std::size_t end = std::min(packed.size(), at + kChunk);
        chunk(b, "IDAT", Bytes(packed.begin() + at, packed.begin() + end), end == packed.size() ? 1u : 0u);
    }
    chunk(b, "IEND", {});
    return b;
}

Bytes hugeSolidPng() {
    constexpr std::uint32_t kSide = 2048;
    Bytes b = header(kSide, kSide, 8, 6, 0);
    chunk(b, "IDAT", deflate(rows(solidRow(kSide), kSide)));
    chunk(b, "IEND", {});
    return b;
}

void writePaddedPng(const std::string& path, std::uint32_t width, std::uint32_t height, std::uint64_t padding) {
    Bytes head = header(width, height, 8, 6, 0);
    writeBytes(path, head);
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    std::uint64_t at = head.size();
    // Chunks of zeros named "pdNg" (ancillary, unknown to every decoder); their
    // checksums are left as zeros too: a reader finds out only at their ends.
    constexpr std::uint64_t kMost = 0x7FFFFFF0;
    while (padding >= 12) {
        const std::uint64_t body = std::min<std::uint64_t>(kMost, padding - 12);
        Bytes start;
        put32(start, static_cast<std::uint32_t>(body));
        start.insert(start.end(), {'p', 'd', 'N', 'g'});
        out.seekp(static_cast<std::streamoff>(at));
        out.write(reinterpret_cast<const char*>(start.data()), static_cast<std::streamsize>(start.size()));
        at += 12 + body;
        padding -= 12 + body;
    }
    Bytes tail;
    chunk(tail, "IDAT", deflate(rows(solidRow(width), height)));
    chunk(tail, "IEND", {});
    out.seekp(static_cast<std::streamoff>(at));
    out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

void cutInHalf(const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }

bool damageTree(const std::string& root, const std::string& how) {
    const fs::path top(root);
    // A file of the tree is replaced, never written through: it may be a link to the shipped data.
    auto replace = [&](const std::string& path, const Bytes& bytes) {
        fs::remove(top / path);
        writeBytes((top / path).string(), bytes);
    };
    if (how == "late-failing") {
        const Bytes broken = lateFailingPng();
        for (const gameAssets::Picture& p : gameAssets::pictures()) {
            const std::string name = fs::path(p.path).stem().string();
            const bool cell = p.path.rfind("data/tiles/", 0) == 0 && name.size() == 3 && std::isdigit(name[1]) != 0;
            if (cell) replace(p.path, broken);
        }
    } else if (how == "cut") {
        for (const char* path : {"data/tiles/A01.png", "data/tiles/D01.png", "data/tiles/back.png"}) {
            std::ifstream in(top / path, std::ios::binary);
            Bytes whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (whole.empty()) throw std::runtime_error(std::string("no picture at ") + path);
            whole.resize(whole.size() / 2);
            replace(path, whole);
        }
    } else if (how == "huge") {
        const Bytes huge = hugeSolidPng();
        for (const gameAssets::Picture& p : gameAssets::pictures()) replace(p.path, huge);
    } else if (how == "padded") {
        const fs::path file = top / "data/menu/instruct.png";
        fs::remove(file);
        writePaddedPng(file.string(), 640, 480, std::uint64_t(5) << 30);
    } else {
        return false;
    }
    return true;
}

} // namespace damage
