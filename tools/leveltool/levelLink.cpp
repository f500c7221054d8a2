// A level carried in a web address, and the plain sentence when it cannot be played.
#include "levelLink.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "realm.h"
#include "solver.h"

namespace level {
namespace {

// The 64 digits of the code in base64url order: a digit's index is the 6-bit value it carries.
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Both boards' bytes plus the two check bytes make 210, a whole number of 3-byte groups, so the
// code is 280 digits with no padding.
constexpr std::size_t kCodeBytes = 2 * tile::kCells + 2;

// Fletcher's sum: a changed, swapped or dropped byte changes it.
std::uint16_t checkSum(const std::vector<unsigned char>& bytes, std::size_t count) {
    // Two running sums modulo 255, b adding up a after each byte, so where a byte sits matters
    // too. Example: bytes 1, 2 give a = 1 then 3 and b = 1 then 4, so the sum is 0x0403.
    unsigned a = 0, b = 0;
    for (std::size_t i = 0; i < count; ++i) {
        a = (a + bytes[i]) % 255;
        b = (b + a) % 255;
    }
    return static_cast<std::uint16_t>(b << 8 | a);
}

int digitValue(char c) {
    for (int i = 0; i < 64; ++i) {
        if (kDigits[i] == c) return i;
    }
    return -1;
}

} // namespace

std::string linkCode(const cLevel& level) {
    std::vector<unsigned char> bytes(level.mLeft.begin(), level.mLeft.end());
    bytes.insert(bytes.end(), level.mRight.begin(), level.mRight.end());
    const std::uint16_t sum = checkSum(bytes, bytes.size());
    bytes.push_back(static_cast<unsigned char>(sum >> 8));
    bytes.push_back(static_cast<unsigned char>(sum & 0xFF));
    std::string code;
    // Every 3 bytes become one 24-bit value, written as 4 digits of 6 bits, highest first.
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]; // 210 bytes: whole groups
        for (int shift = 18; shift >= 0; shift -= 6) code += kDigits[(v >> shift) & 63];
    }
    return code;
}

std::string levelOfLinkCode(const std::string& code, cLevel& level) {
    const std::string damaged =
        "The level in this link is damaged: the link was cut short or changed. Ask for the link again.";
    // The length is checked before any digit is read, so the loop below always finds whole groups
    // of 4.
    if (code.size() != kCodeBytes / 3 * 4) return damaged;
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < code.size(); i += 4) {
        unsigned v = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const int d = digitValue(code[i + j]);
            if (d < 0) return damaged;
            v = v << 6 | static_cast<unsigned>(d);
        }
        bytes.push_back(static_cast<unsigned char>(v >> 16));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
        bytes.push_back(static_cast<unsigned char>(v));
    }
    // The sum covers only the board bytes; the two bytes after them must match it, high byte
    // first, as linkCode wrote it.
    const std::uint16_t sum = checkSum(bytes, 2 * tile::kCells);
    if (bytes[2 * tile::kCells] != (sum >> 8) || bytes[2 * tile::kCells + 1] != (sum & 0xFF)) return damaged;
    // `level` is written only now, so a damaged code leaves it untouched, while an unfit or
    // unwinnable one leaves it holding the decoded boards.
    std::copy_n(bytes.begin(), tile::kCells, level.mLeft.begin());
    std::copy_n(bytes.begin() + tile::kCells, tile::kCells, level.mRight.begin());
    std::string unfit = unfitSentence(level);
    if (!unfit.empty()) return "The level in this link cannot be played: " + unfit;
    // Solving comes last, after the cheaper checks, so a board without a start or goal gets its
    // own sentence.
    if (!solveLevel(level).mSolved) return "The level in this link cannot be won: no way brings both heroes home.";
    return {};
}

std::string unfitSentence(const cLevel& level) {
    // The rules of the format have their one home, mapProblems; here they get the board's name.
    std::string out;
    // Left board first; each problem becomes its own sentence, joined by single spaces.
    for (bool right : {false, true}) {
        const Board& board = right ? level.mRight : level.mLeft;
        for (const std::string& problem : mapProblems(board.data(), board.size())) {
            out += (out.empty() ? "" : " ") + std::string(realm::of(right).mName) + "'s board: " + problem + ".";
        }
    }
    return out;
}

} // namespace level
