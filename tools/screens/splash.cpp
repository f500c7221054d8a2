// The splash: Tovrin's badge, name and "presents".
#include "paint.h"

#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

namespace screens {

// Tovrin's mark: a round badge with icy peaks before an amber sun over a still
// lake, the studio's two colours; below it the name and "presents".
Image splash(const Sources& src) {
    // Painted in layers, each over the last: night sky, halo, the badge's scene, its gold rim,
    // then the name, "presents" and the rules beside it.
    Image image(kScreenW, kScreenH);
    const double cx = 320, cy = 170, outer = 86, inner = 76;
    for (int y = 0; y < kScreenH; ++y) {
        for (int x = 0; x < kScreenW; ++x) {
            // Stretching dy by 1.15 makes the vignette a little wider than tall; d reaches 1 at
            // 420 px from the centre, where the clamp holds the darkest colour.
            const double dx = x - cx, dy = (y - cy) * 1.15;
            const double d = std::sqrt(dx * dx + dy * dy) / 420.0;
            std::uint32_t c = art::mix(rgba(0x1A, 0x1E, 0x38), rgba(0x04, 0x05, 0x0A), clamp01(d));
            // Cloud noise shades each pixel by up to 7.5 % lighter or darker.
            c = art::shade(c, (art::cloudNoise(x, y, 120, 3, 21) - 0.5) * 0.15);
            // About one pixel in 400 becomes a star, mixed 20 to 70 % toward frost by a second
            // hash.
            if (art::hashNoise(x, y, 22) > 0.9975) c = art::mix(c, kFrost, 0.2 + 0.5 * art::hashNoise(x, y, 23));
            image.at(x, y) = c;
        }
    }
    // A soft halo behind the badge.
    for (int y = int(cy - 150); y < int(cy + 150); ++y)
        for (int x = int(cx - 150); x < int(cx + 150); ++x) {
            const double dx = x - cx, dy = y - cy;
            // t falls from 1 at the centre to 0 at radius 150; squaring it and scaling by 0.35
            // caps the halo at a 35 % blend with a soft edge.
            const double t = 1.0 - std::sqrt(dx * dx + dy * dy) / 150.0;
            if (t > 0) art::blend(image, x, y, rgba(0x6A, 0x78, 0xC0), t * t * 0.35);
        }
    // One box around the outer ring, with a pixel or two to spare, bounds every fill of the badge.
    const int bx0 = int(cx - outer) - 1, by0 = int(cy - outer) - 1, bx1 = int(cx + outer) + 2, by1 = int(cy + outer) + 2;
    const art::Inside face = art::disc(cx, cy, inner);
    // The horizon lies 22 px below the centre, at y = 192.
    const double horizon = cy + 22;
    auto above = [=](double, double py) { return py < horizon; };
    // Sky, then lake.
    art::fillShape(image, bx0, by0, bx1, by1, face, [&](int, int y) {
        // The sky's gradient runs from the face's top (y = 94) to the horizon; the lake's from the
        // horizon to the face's bottom (y = 246).
        if (y < horizon) return art::mix(rgba(0x10, 0x14, 0x3A), rgba(0x5A, 0x3C, 0x6E), (y - (cy - inner)) / (horizon - (cy - inner)));
        return art::mix(rgba(0x1C, 0x1E, 0x44), rgba(0x06, 0x08, 0x18), (y - horizon) / (cy + inner - horizon));
    });
    // Unlike the other badge fills, the stars are not masked by the face: each lies within 65 px
    // of the centre, inside its radius of 76.
    for (auto [sx, sy] : {std::pair{cx - 44, cy - 46}, {cx + 30, cy - 56}, {cx + 52, cy - 30}, {cx - 18, cy - 62},
                          {cx - 60, cy - 18}, {cx + 8, cy - 40}})
        art::fillShape(image, bx0, by0, bx1, by1, art::disc(sx, sy, 1.2), rgba(0xF0, 0xF4, 0xFF, 220));
    // The sun rising in the saddle between the peaks, in its own glow.
    const double sunX = cx + 4, sunY = horizon - 6;
    // The glow is masked to the sky, its alpha t² * 190 fading to nothing 72 px from the sun.
    art::fillShape(image, bx0, by0, bx1, by1, art::both(face, above), [&](int x, int y) {
        const double dx = x - sunX, dy = y - sunY;
        const double t = clamp01(1.0 - std::sqrt(dx * dx + dy * dy) / 72.0);
        return rgba(0xFF, 0xA8, 0x50, static_cast<unsigned>(t * t * 190));
    });
    // The horizon cuts the sun's disc of radius 30, so only its upper part shows; its gradient
    // starts at the disc's top.
    art::fillShape(image, bx0, by0, bx1, by1, art::both(art::both(face, above), art::disc(sunX, sunY, 30)),
                   [&](int, int y) { return art::mix(rgba(0xFF, 0xF0, 0xB0), rgba(0xFF, 0x8C, 0x30), (y - (sunY - 30)) / 30.0); });
    // Two ranges of peaks: the far one dim, the near one icy with snow, its
    // faces right of each ridge in shadow (the light comes from the left).
    art::fillShape(image, bx0, by0, bx1, by1,
                   art::both(face, art::polygon({cx - 80, horizon, cx - 62, cy - 2, cx - 50, cy + 6, cx - 30, cy - 20,
                                                 cx - 12, horizon - 14, cx + 20, horizon - 12, cx + 44, cy - 26,
                                                 cx + 62, cy - 4, cx + 80, horizon})),
                   rgba(0x3C, 0x4C, 0x84));
    // Flat x, y pairs; kept whole so the reflection below can reuse it.
    const std::vector<double> nearRange{cx - 80, horizon,    cx - 40, cy - 44, cx - 26, cy - 26, cx - 20, cy - 30,
                                        cx - 4,  horizon - 4, cx + 6, horizon, cx + 16, horizon - 2,
                                        cx + 40, cy - 36,    cx + 56, cy - 12, cx + 80, horizon};
    auto snowy = [&](int, int y) {
        // The gradient runs from the highest summit (cy - 44) down 66 px to the horizon.
        return art::mix(rgba(0xC4, 0xDC, 0xF8), rgba(0x5A, 0x78, 0xB4), (y - (cy - 44)) / 66.0);
    };
    // Shadow is a 45 % mix toward dark blue, keeping the snow's gradient.
    auto shadowed = [&](int x, int y) { return art::mix(snowy(x, y), rgba(0x24, 0x2C, 0x5C), 0.45); };
    art::fillShape(image, bx0, by0, bx1, by1, art::both(face, art::polygon(nearRange)), snowy);
    // The western peak's face right of its ridge, from the summit down to the valley floor.
    art::fillShape(image, bx0, by0, bx1, by1,
                   art::both(face, art::polygon({cx - 40, cy - 44, cx - 26, cy - 26, cx - 20, cy - 30, cx - 4,
                                                 horizon - 4, cx + 6, horizon, cx - 30, horizon})),
                   shadowed);
    // The eastern peak's face right of its ridge.
    art::fillShape(image, bx0, by0, bx1, by1,
                   art::both(face, art::polygon({cx + 40, cy - 36, cx + 56, cy - 12, cx + 80, horizon, cx + 48, horizon})),
                   shadowed);
    for (const std::vector<double>& cap :
         {std::vector<double>{cx - 40, cy - 44, cx - 30, cy - 30, cx - 36, cy - 32, cx - 42, cy - 26, cx - 46, cy - 34},
          std::vector<double>{cx + 40, cy - 36, cx + 49, cy - 23, cx + 43, cy - 25, cx + 37, cy - 20, cx + 33, cy - 28}})
        art::fillShape(image, bx0, by0, bx1, by1, art::polygon(cap), rgba(0xFA, 0xFC, 0xFF));
    // The range again upside down in the still lake, dimmer.
    std::vector<double> mirrored(nearRange);
    // Each y is reflected about the horizon, y' = 2h - y: the summit at 126 maps to 258, past the
    // face's bottom at 246, so the face mask clips it.
    for (std::size_t i = 1; i < mirrored.size(); i += 2) mirrored[i] = 2 * horizon - mirrored[i];
    art::fillShape(image, bx0, by0, bx1, by1, art::both(face, art::polygon(mirrored)), rgba(0x46, 0x5C, 0x96, 55));
    // The sun's path on the lake.
    const int streaks[][2] = {{4, 22}, {9, 16}, {15, 11}, {22, 7}, {30, 4}};
    // Each streak is {rows below the horizon, half-width}: 4 px down it is 44 wide, 30 px down
    // only 8, narrowing with distance.
    for (const auto& s : streaks)
        art::fillShape(image, bx0, by0, bx1, by1,
                       art::both(face, art::roundedRect(sunX - s[1], horizon + s[0], 2.0 * s[1], 2.5, 1.2)),
                       rgba(0xFF, 0xC0, 0x60, 200));
    // The gold rim.
    art::fillShape(image, bx0, by0, bx1, by1, art::ring(cx, cy, inner, outer), [&](int, int y) {
        return art::mix(rgba(0xFF, 0xEC, 0xA8), rgba(0x9C, 0x5A, 0x18), (y - (cy - outer)) / (2 * outer));
    });
    // Thin dark lines at the rim's inner and outer edges.
    art::fillShape(image, bx0, by0, bx1, by1, art::ring(cx, cy, inner - 1, inner + 1.5), rgba(0x2A, 0x18, 0x08, 200));
    art::fillShape(image, bx0, by0, bx1, by1, art::ring(cx, cy, outer - 1.5, outer + 0.5), rgba(0x2A, 0x18, 0x08, 220));

    const std::string_view name = "TOVRIN";
    constexpr int kNameScale = 7, kNameGap = 14;
    TextStyle gold = style(kNameScale, rgba(0xFF, 0xF6, 0xCC), rgba(0xC8, 0x7A, 0x22), 3, 5);
    const int nameW = spacedWidth(src.font, name, kNameScale, kNameGap);
    // The name and "presents" are centred on x = 320 by subtracting half their spaced widths.
    spaced(src.font, image, 320 - nameW / 2, 288, name, gold, kNameGap);
    const std::string_view presents = "presents";
    const TextStyle soft = style(2, rgba(0xC4, 0xCC, 0xE4), rgba(0x8A, 0x96, 0xB8));
    const int presentsW = spacedWidth(src.font, presents, 2, 4);
    spaced(src.font, image, 320 - presentsW / 2, 368, presents, soft, 4);
    const std::uint32_t rule = rgba(0xB0, 0x98, 0x68, 150);
    for (int side : {-1, 1}) {
        // Each rule runs from 14 px beyond the edge of "presents" out to the edge of the name, and
        // ends in a diamond at that outer end.
        const int from = 320 + side * (presentsW / 2 + 14), to = 320 + side * (nameW / 2);
        for (int x = std::min(from, to); x <= std::max(from, to); ++x) art::blend(image, x, 375, rule);
        diamond(image, to, 375.5, 3.5, rule);
    }
    return image;
}

} // namespace screens
