#include "SampleBattleAnimations.h"

#include "SampleBuilder.h"
#include "support/AniWriter.h"

namespace host {
namespace {

constexpr int kEffectRows = 46;
constexpr int kHealRow = 25;
constexpr int kShieldRow = 44;
constexpr Rgb kFlash{95, 85, 40};
constexpr Rgb kHeal{40, 90, 45};
constexpr Rgb kShield{40, 60, 95};

GapLayout effects() {
    Builder b(kEffectRows);
    for (int r = 0; r < kEffectRows; ++r) {
        const Rgb c = r == kHealRow ? kHeal : r == kShieldRow ? kShield : kFlash;
        std::vector<GapFrame> frames(3);
        for (int f = 0; f < 3; ++f) {
            const int half = 12 + 10 * f;
            frames[static_cast<std::size_t>(f)].objects = {b.rect(-half, -half, 2 * half, 2 * half, c, 90 - 25 * f)};
        }
        b.set(r, frames, 60);
    }
    return b.layout();
}

GapLayout projectiles() {
    Builder b(4);
    for (int r = 0; r < 4; ++r) {
        GapFrame ball;
        ball.objects = {b.rect(-8, -8, 16, 16, kFlash)};
        ball.areas = {GapArea{-10, -10, 10, 10, 0}};
        b.set(r, {ball});
    }
    return b.layout();
}

}  // namespace

void writeSampleBattleAnimations(const std::string& root) {
    testsupport::writeGapFile(root, "skill", effects());
    testsupport::writeGapFile(root, "cannonball", projectiles());
}

}  // namespace host
