/*
 * Fills rows of the caller's Builder with pulse effects, each a run of centred squares that grow
 * and fade frame by frame.
 */
#include "SamplePartyAnimations.h"

namespace host {

namespace {
// A square that grows and fades over the frames.
std::vector<GapFrame> growing(Builder& b, int frames, int from, int to, Rgb colour, int startAlpha = 100) {
    std::vector<GapFrame> out(static_cast<std::size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        // The last frame lands exactly on the end size; the divisor 1 keeps a single frame from
        // dividing by zero.
        const int size = from + (to - from) * f / (frames > 1 ? frames - 1 : 1);
        // Fades to about 40% of startAlpha: 35 over four frames gives 35, 28, 21, 14.
        const auto alpha =
            static_cast<std::uint8_t>(startAlpha - startAlpha * 6 / 10 * f / (frames > 1 ? frames - 1 : 1));
        out[static_cast<std::size_t>(f)].objects = {b.rect(-size / 2, -size / 2, size, size, colour, alpha)};
    }
    return out;
}
}  // namespace

void addPartyMenu1Rows(Builder& b) {
    b.set(44, growing(b, 6, 60, 120, Rgb{95, 90, 60}), 40);
    b.set(45, growing(b, 6, 120, 150, Rgb{60, 80, 100}, 40), 40);
}

void addPartyUpgradeRows(Builder& b) {
    // Glows over the cell's icon: see-through.
    b.set(32, growing(b, 4, 100, 120, kWhite, 35), 40);
    b.set(31, growing(b, 4, 20, 110, Rgb{100, 95, 60}, 40), 40);
}

}  // namespace host
