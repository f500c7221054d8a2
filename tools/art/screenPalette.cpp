// Palettes for the 16-bit screen, their cost on it, and trimming clear margins.
#include "screenPalette.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

// The 16-bit value the screen stores for c, as SDL maps colours to it.
unsigned key16(std::uint32_t c) { return ((c >> 27) << 11) | (((c >> 18) & 0x3F) << 5) | ((c >> 11) & 0x1F); }

std::uint32_t widened(unsigned k) {
    const unsigned r = k >> 11, g = (k >> 5) & 0x3F, b = k & 0x1F;
    return rgba((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

long distance2(std::uint32_t a, std::uint32_t b) {
    long d = 0;
    for (int shift : {24, 16, 8}) {
        const long c = long((a >> shift) & 0xFF) - long((b >> shift) & 0xFF);
        d += c * c;
    }
    return d;
}

} // namespace

std::uint32_t onScreen16(std::uint32_t c) { return widened(key16(c)); }

namespace {

// Pixels the screen shows alike, with their sums for the mean.
struct cGroup {
    std::uint32_t shown;
    long count = 0;
    double r = 0, g = 0, b = 0;
    int into = -1; // the group it joined, or -1 while it stands
    int nearest = -1;
    double cost = 0;
};

struct cGrouping {
    std::map<unsigned, int> index; // a group by the 16-bit value the screen stores
    std::vector<cGroup> groups;
};

cGrouping groupAsShown(const Image& image) {
    cGrouping out;
    for (std::uint32_t p : image.pixels) {
        if ((p & 0xFF) != 0xFF) throw std::invalid_argument("a palette for the screen needs an opaque picture");
        auto [it, fresh] = out.index.try_emplace(key16(p), int(out.groups.size()));
        if (fresh) out.groups.push_back({widened(key16(p))});
        cGroup& g = out.groups[std::size_t(it->second)];
        ++g.count;
        g.r += p >> 24;
        g.g += (p >> 16) & 0xFF;
        g.b += (p >> 8) & 0xFF;
    }
    return out;
}

// Group i's nearest standing neighbour, and what joining it would cost.
void findNearest(std::vector<cGroup>& groups, int i) {
    cGroup& g = groups[std::size_t(i)];
    long best = std::numeric_limits<long>::max();
    for (std::size_t j = 0; j < groups.size(); ++j) {
        if (int(j) == i || groups[j].into >= 0) continue;
        const long d = distance2(g.shown, groups[j].shown);
        if (d < best) {
            best = d;
            g.nearest = int(j);
        }
    }
    g.cost = double(g.count) * double(best);
}

// Joins groups until at most `colours` stand: a group's pixels take its
// nearest standing neighbour's colour; the cheapest join goes first, and only
// the costs it touches are redone.
void joinDownTo(std::vector<cGroup>& groups, int colours) {
    int standing = int(groups.size());
    std::set<std::pair<double, int>> byCost;
    if (standing > colours) {
        for (int i = 0; i < standing; ++i) {
            findNearest(groups, i);
            byCost.insert({groups[std::size_t(i)].cost, i});
        }
    }
    while (standing > colours) {
        const int gone = byCost.begin()->second;
        byCost.erase(byCost.begin());
        cGroup& g = groups[std::size_t(gone)];
        g.into = g.nearest;
        --standing;
        for (std::size_t j = 0; j < groups.size(); ++j) {
            cGroup& other = groups[j];
            if (other.into >= 0) continue;
            if (int(j) == g.into) other.count += g.count; // its cost grows with the pixels it took on
            else if (other.nearest != gone) continue;
            byCost.erase({other.cost, int(j)});
            findNearest(groups, int(j));
            byCost.insert({other.cost, int(j)});
        }
    }
}

} // namespace

Image paletteFor16BitScreen(const Image& image, int colours) {
    if (colours < 1) throw std::invalid_argument("a palette needs a colour");
    cGrouping grouping = groupAsShown(image);
    std::vector<cGroup>& groups = grouping.groups;
    // Each group's own colour: the mean of its pixels, which the screen shows as it
    // shows them all (each channel stays within the values the screen shows alike).
    // Taken before joining, which adds to the counts.
    std::vector<std::uint32_t> own(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const cGroup& g = groups[i];
        own[i] = rgba(unsigned(std::lround(g.r / g.count)), unsigned(std::lround(g.g / g.count)),
                      unsigned(std::lround(g.b / g.count)));
    }
    joinDownTo(groups, colours);
    Image out(image.width, image.height);
    for (std::size_t p = 0; p < image.pixels.size(); ++p) {
        int g = grouping.index.at(key16(image.pixels[p]));
        while (groups[std::size_t(g)].into >= 0) g = groups[std::size_t(g)].into;
        out.pixels[p] = own[std::size_t(g)];
    }
    return out;
}

ScreenDifference differenceOn16BitScreen(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) throw std::invalid_argument("pictures of different sizes");
    ScreenDifference d;
    std::set<unsigned> shownA, shownB;
    double squares = 0;
    for (std::size_t p = 0; p < a.pixels.size(); ++p) {
        shownA.insert(key16(a.pixels[p]));
        shownB.insert(key16(b.pixels[p]));
        const long e = distance2(onScreen16(a.pixels[p]), onScreen16(b.pixels[p]));
        d.changed += e != 0;
        for (int shift : {24, 16, 8})
            d.largest = std::max(d.largest, std::abs(int((onScreen16(a.pixels[p]) >> shift) & 0xFF) -
                                                     int((onScreen16(b.pixels[p]) >> shift) & 0xFF)));
        squares += double(e);
    }
    d.coloursA = int(shownA.size());
    d.coloursB = int(shownB.size());
    const double mse = squares / (3.0 * double(a.pixels.size()));
    d.psnr = mse == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / mse);
    return d;
}

Image trimmedRightAndBottom(const Image& image) {
    int w = 1, h = 1; // the smallest size that keeps every pixel not fully clear (a PNG has one at least)
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if ((image.at(x, y) & 0xFF) != 0) {
                w = std::max(w, x + 1);
                h = std::max(h, y + 1);
            }
    Image out(std::min(w, image.width), std::min(h, image.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = image.at(x, y);
    return out;
}

} // namespace art
