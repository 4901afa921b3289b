#include "SampleBattleAnimations.h"

#include <filesystem>
#include <fstream>

#include "SampleBattleActorAnimations.h"
#include "SampleBattleHudAnimations.h"
#include "SampleBattleMapAnimations.h"
#include "SampleBuilder.h"
#include "support/BattleAnimations.h"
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

// --- The battle HUD "game_ui", the defeat animation "gameover" and the hero's cut-in rows

constexpr int kHudRows = 124;
constexpr Rgb kGaugeBack{10, 10, 14};
constexpr Rgb kOwnFill{30, 80, 40};
constexpr Rgb kEnemyFill{85, 25, 20};
constexpr Rgb kBossRed{70, 12, 12};

// A gauge row: frame 0 the empty bar, then the fills; area 0 of each frame is the bar.
std::vector<GapFrame> gauge(Builder& b, int w, int h, std::vector<Rgb> fills) {
    const GapArea bar{static_cast<std::int16_t>(-w / 2), static_cast<std::int16_t>(-h / 2),
                      static_cast<std::int16_t>(w / 2), static_cast<std::int16_t>(h / 2), 0};
    std::vector<GapFrame> frames(1 + fills.size());
    frames[0].objects = {b.rect(-w / 2 - 2, -h / 2 - 2, w + 4, h + 4, kGaugeBack)};
    for (std::size_t i = 0; i < fills.size(); ++i) frames[i + 1].objects = {b.rect(-w / 2, -h / 2, w, h, fills[i])};
    for (auto& f : frames) f.areas = {bar};
    return frames;
}

// A banner that slides in, holds and fades: frames of one play.
std::vector<GapFrame> banner(Builder& b, const std::string& caption, Rgb plate, int w) {
    std::vector<GapFrame> frames;
    for (int f = 0; f < 12; ++f) {
        const int dx = f < 3 ? (3 - f) * 120 : 0;
        const std::uint8_t alpha = static_cast<std::uint8_t>(f < 9 ? 92 : 92 - 25 * (f - 8));
        GapFrame fr;
        fr.objects = {b.rect(-w / 2 + dx, -55, w, 110, plate, alpha), b.text(caption, 64, dx, 0, kLight)};
        frames.push_back(fr);
    }
    return frames;
}

GapLayout gameUi() {
    Builder b(kHudRows);
    // 0: the actors' name plate (text object 1).
    GapFrame plate;
    plate.objects = {b.rect(-60, -14, 120, 28, kPanel, 70), b.text("", 22, 0, 0)};
    b.set(0, {plate});
    b.set(2, gauge(b, 100, 10, {kOwnFill}));
    // 35: the time bar: its back, the fill (area 0 the full bar) and the time text (object 1).
    GapFrame back, fill, time;
    back.objects = {b.rect(-160, -16, 320, 32, kGaugeBack)};
    fill.objects = {b.rect(-156, -12, 312, 24, kLight)};
    fill.areas = {GapArea{-156, -12, 156, 12, 0}};
    time.objects = {b.rect(0, 0, 0, 0, kPanel), b.text("", 26, 0, 0, kWhite)};
    b.set(35, {back, fill, time});
    // 36: the damage meter's buff lines, drawn from the screen's right edge (frame 1 a
    // lowering buff, in red).
    GapFrame buffLine, lowerLine;
    buffLine.objects = {b.text("", 24, -150, 0, kWhite)};
    lowerLine.objects = {b.text("", 24, -150, 0, Rgb{100, 40, 40})};
    b.set(36, {buffLine, lowerLine});
    // 41: frame 0 the stage label (text object 1); frame 13 the strip the map marks sit on.
    std::vector<GapFrame> map(14);
    map[0].objects = {b.rect(-70, 20, 140, 44, kPanel, 80), b.text("", 30, 0, 42, kLight)};
    map[13].objects = {b.rect(-300, 80, 600, 12, kBar, 80)};
    map[13].areas = {GapArea{-300, 80, 300, 92, 0}};
    b.set(41, map);
    // 59, 122, 123: the boss entrance banners (the warning, the top and bottom stripes).
    b.set(59, banner(b, "BOSS", kBossRed, 560), 80);
    GapFrame stripe;
    stripe.objects = {b.rect(-400, -24, 800, 48, kBossRed, 80), b.text("WARNING", 30, 0, 0, kLight)};
    b.set(122, std::vector<GapFrame>(12, stripe), 80);
    b.set(123, std::vector<GapFrame>(12, stripe), 80);
    // 116 the enemies' and the boss's gauges, 117 the army's.
    b.set(116, gauge(b, 100, 10, {kEnemyFill, kBossRed}));
    b.set(117, gauge(b, 100, 10, {kOwnFill, kEnemyFill}));
    // 118 the digits (0 to 9, then + - , % and a blank; area 0 a digit's box), 119 the words,
    // 120 the rising floating text, 121 the heal text.
    std::vector<GapFrame> digits;
    const char* marks[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", ",", "%", " "};
    for (const char* m : marks) {
        GapFrame d;
        d.objects = {b.text(m, 28, 0, 0, kWhite)};
        d.areas = {GapArea{-8, -10, 8, 10, 0}};
        digits.push_back(d);
    }
    b.set(118, digits);
    std::vector<GapFrame> words;
    for (const char* w : {"MISS", "CRITICAL", "BLOCK", "DODGE", "IMMUNE"}) {
        GapFrame f;
        f.objects = {b.text(w, 30, 0, 0, kLight)};
        words.push_back(f);
    }
    b.set(119, words);
    for (int r : {120, 121}) {
        std::vector<GapFrame> rise(3);
        for (int f = 0; f < 3; ++f) rise[static_cast<std::size_t>(f)].objects = {b.text("", 28, 0, -10 * f)};
        b.set(r, rise);
    }
    return b.layout();
}

// Rows 9 and 10: the defeat title drops in, then its caption fades in; one play each.
GapLayout gameOver() {
    Builder b(11);
    std::vector<GapFrame> title, caption;
    for (int f = 0; f < 10; ++f) {
        GapFrame t;
        const int y = f < 5 ? -200 + 40 * f : 0;
        t.objects = {b.rect(-330, y - 90, 660, 180, kBossRed, 90), b.text("DEFEAT", 110, 0, y, kLight)};
        title.push_back(t);
        GapFrame c = t;
        c.objects = {b.rect(-330, -90, 660, 180, kBossRed, 90), b.text("DEFEAT", 110, 0, 0, kLight),
                     b.text("The stage starts again", 40, 0, 150, kWhite)};
        c.objects[2].alpha = static_cast<std::uint8_t>(10 * (f + 1));
        caption.push_back(c);
    }
    b.set(9, title, 60);
    b.set(10, caption, 80);
    return b.layout();
}

// The hero: its battle rows are plain; 45 and 46 are the skill cut-in's banner (drawn at the
// screen's bottom-left corner) and portrait (at its centre).
GapLayout hero() {
    Builder b(47);
    std::vector<GapFrame> bannerFrames, portrait;
    for (int f = 0; f < 15; ++f) {
        const int dx = f < 4 ? -(4 - f) * 180 : 0;
        GapFrame bf;
        bf.objects = {b.rect(dx, -360, 720, 140, kPanel, 85), b.text("SKILL", 70, dx + 360, -290, kLight)};
        bannerFrames.push_back(bf);
        GapFrame pf;
        pf.objects = {b.rect(-150, -200, 300, 400, kEdge, static_cast<std::uint8_t>(f < 10 ? 70 : 70 - 12 * (f - 9)))};
        portrait.push_back(pf);
    }
    b.set(45, bannerFrames, 60);
    b.set(46, portrait, 60);
    // The body rows are the stage hero's, so the actor the battle re-initialises by this name
    // walks and strikes as the one it spawned; dressed, so the lobby's figures of the hero (the
    // profile, the tower ladder, the arena) show a hero and not the bare hit box.
    GapLayout layout = b.layout();
    const GapLayout body = dressedHeroLayout();
    layout.sheets = body.sheets;
    // The body's objects name the body's parameters: they follow this layout's own.
    const std::size_t offset = layout.parameters.size();
    layout.parameters.insert(layout.parameters.end(), body.parameters.begin(), body.parameters.end());
    for (std::size_t r = 0; r < 45 && r < body.rows.size(); ++r) {
        layout.rows[r] = body.rows[r];
        for (GapFrame& f : layout.rows[r].frames)
            for (GapObject& o : f.objects) o.parameterIndex = static_cast<std::uint16_t>(o.parameterIndex + offset);
    }
    return layout;
}

}  // namespace

void writeSampleBattleAnimations(const std::string& root) {
    testsupport::writeGapFile(root, "skill", effects());
    testsupport::writeGapFile(root, "cannonball", projectiles());
    testsupport::writeGapFile(root, "game_ui", gameUi());
    testsupport::writeGapFile(root, "gameover", gameOver());
    testsupport::writeGapFile(root, "hero1", hero());
    // The special modes' maps.
    writeSampleModeMaps(root);
    // The result and mission sounds: silent files, so that their plays are real plays.
    for (const char* s : {"9015", "9016", "missionAccomplished", "missionFailed"}) {
        const std::string path = root + "res/Sound/" + s + ".mp3";
        std::filesystem::create_directories(root + "res/Sound");
        std::ofstream(path, std::ios::binary) << "ID3";
    }
}

}  // namespace host
