#include "support/BattleAnimations.h"

#include <cstdint>
#include <vector>

#include "support/AniWriter.h"
#include "support/GidWriter.h"

namespace testsupport {
namespace {

constexpr int kSheetImages = 24;
constexpr int kActorImages = 16;
const char* const kSheet = "battle_sheet";

GidLayout battleSheet() {
    std::vector<int> widths;
    for (int i = 0; i < kSheetImages; ++i) widths.push_back(battleImageWidth(i));
    return stripSheet(widths, 90, 160, 220);
}

GapArea area(const BattleArea& a, int type) {
    return GapArea{static_cast<std::int16_t>(a.x1), static_cast<std::int16_t>(a.y1), static_cast<std::int16_t>(a.x2),
                   static_cast<std::int16_t>(a.y2), static_cast<std::uint8_t>(type)};
}

GapFrame frame(int image, std::vector<GapArea> areas = {}) {
    GapFrame f;
    f.objects = {
        GapObject::sheetImage(0, static_cast<std::uint16_t>(image < kSheetImages ? image : image % kActorImages))};
    f.areas = std::move(areas);
    return f;
}

GapRow row(std::vector<GapFrame> frames) {
    GapRow r;
    r.frameTime = 30;
    r.frames = std::move(frames);
    return r;
}

struct ActorArt {
    int rows;
    bool enemyArt;
    bool secondAttackArea;
    bool headPoint;
    // Each hit frame carries the area it strikes (area 0): the second attack's rows 8 to 10
    // the second attack's reach, the others the first's.
    bool hitAreas = false;
};

GapLayout actor(const ActorArt& art) {
    GapLayout layout;
    layout.sheets = {kSheet};
    for (int r = 0; r < art.rows; ++r) {
        if (r == 3) {
            layout.rows.push_back(row({frame(r % kActorImages)}));  // a one-frame row
            continue;
        }
        GapFrame a = frame(r % kActorImages), b = frame((r + 1) % kActorImages);
        if (r == 1) a.values[0] = b.values[0] = art.enemyArt ? -kWalkStep : kWalkStep;
        for (int hit : {5, 6, 9, 12, 15, 18, 23})
            if (r == hit) {
                b.values[2] = 1;
                if (art.hitAreas) b.areas = {area(r >= 8 && r <= 10 ? kAttack2 : kAttack1, 1)};
            }
        if (r == 4) a.values[19] = kSoundCue;
        if (r == 5) {
            a.values[15] = 3;
            a.values[16] = kShakePower;
            a.values[17] = kShakeMs;
        }
        layout.rows.push_back(row({a, b}));
    }
    std::vector<GapArea>& areas = layout.rows[0].frames[0].areas;
    areas = {area(kBody, 0), area(kAttack1, 1), area(kHitRect, 3)};
    if (art.secondAttackArea) areas.push_back(area(kAttack2, 2));
    if (art.headPoint) areas.push_back(area(kHead, 100));
    return layout;
}

GapLayout plainRows(int rows) {
    GapLayout layout;
    layout.sheets = {kSheet};
    for (int r = 0; r < rows; ++r) layout.rows.push_back(row({frame(r % kActorImages)}));
    return layout;
}

GapLayout gameUi() {
    GapLayout layout = plainRows(kHudRows);
    layout.parameters = {GapParam{30, 0, 0, 0, -1, 0}};  // text size
    auto set = [&](int r, std::vector<GapFrame> frames) { layout.rows[static_cast<std::size_t>(r)] = row(frames); };
    auto textFrame = [](int image) {
        GapFrame f = frame(image);
        f.objects.push_back(GapObject::textObject("", 0));
        return f;
    };
    set(0, {textFrame(0)});
    // Row 36: the damage meter's buff lines, drawn from the screen's right edge (frame 1 a
    // lowering buff).
    {
        GapFrame up, down;
        up.objects = {GapObject::textObject("", 0, -150, 0)};
        down.objects = {GapObject::textObject("", 0, -150, 0)};
        down.objects[0].red = 100;
        down.objects[0].green = down.objects[0].blue = 40;
        set(36, {up, down});
    }
    const GapArea bar = area(kBar, 0);
    set(2, {frame(kGaugeEmptyImage, {bar}), frame(kOwnFillImage, {bar})});
    set(25, {frame(1), frame(2), frame(3), frame(kOwnFillImage, {bar})});
    std::vector<GapFrame> map;
    for (int f = 0; f < 14; ++f)
        map.push_back(
            frame(f, f == 13 ? std::vector<GapArea>{GapArea{-300, -10, 300, 10, 0}} : std::vector<GapArea>{}));
    set(41, map);
    set(45, {frame(4, {GapArea{-40, -40, 40, 40, 0}})});
    set(83, {textFrame(8), textFrame(8), textFrame(8)});
    for (int r : {91, 92, 93}) set(r, {frame(kEmoticonImage), frame(kEmoticonImage)});
    set(116, {frame(kGaugeEmptyImage, {bar}), frame(kEnemyFillImage, {bar}), frame(20, {bar})});
    // Floating texts: the pop-up rows of numbers, heals and words (three frames, the first
    // object rising), the digit row (frames 0-14, area 0 the digit's box), the words and the
    // buff texts (objects 0 and 1 texts).
    for (int r : {22, 39, 120}) set(r, {frame(21), frame(21), frame(21)});
    for (std::size_t f = 0; f < 3; ++f)
        for (int r : {22, 39, 120})
            layout.rows[static_cast<std::size_t>(r)].frames[f].objects[0].y = -static_cast<std::int16_t>(10 * f);
    std::vector<GapFrame> digits;
    for (int d = 0; d < 15; ++d) digits.push_back(frame(22, {GapArea{-6, -8, 6, 8, 0}}));
    set(118, digits);
    std::vector<GapFrame> words;
    for (int w = 0; w < 5; ++w) words.push_back(frame(23));
    set(119, words);
    for (int r : {95, 96}) {
        GapFrame f;
        f.objects = {GapObject::textObject("", 0), GapObject::textObject("", 0)};
        set(r, {f});
    }
    set(117, {frame(kGaugeEmptyImage, {bar}), frame(kOwnFillImage, {bar}), frame(kEnemyFillImage, {bar})});
    return layout;
}

// A row on a time line (frame times add up, so hit frames have their own start times).
GapRow timed(std::vector<GapFrame> frames, int frameTime = 30) {
    GapRow r;
    r.timeline = 1;
    r.frameTime = frameTime;
    r.frames = std::move(frames);
    return r;
}

GapFrame hitFrame(int kind, std::vector<GapArea> areas, int ticks = 1) {
    GapFrame f = frame(5, std::move(areas));
    f.values[2] = kind;
    f.ticks(ticks);
    return f;
}

GapLayout effectAnimation() {
    GapLayout layout = plainRows(kEffectRows);
    auto at = [&](int r) -> GapRow& { return layout.rows[static_cast<std::size_t>(r)]; };
    // kEffectHalfSecond: two frames of 250 ms.
    at(kEffectHalfSecond) = timed({frame(1).ticks(1), frame(2).ticks(1)}, 250);
    // kEffectThreeHits / kEffectPlayOnly: eight 30 ms frames, hits on 0, 3 and 6.
    for (int r : {kEffectThreeHits, kEffectPlayOnly}) {
        std::vector<GapFrame> frames;
        for (int f = 0; f < 8; ++f) {
            GapFrame fr = frame(3).ticks(1);
            if (f % 3 == 0) {
                fr.areas = {area(kEffectHitArea, r == kEffectPlayOnly ? 99 : 0)};
                fr.values[2] = 1;
                fr.values[3] = 10000;
            }
            frames.push_back(fr);
        }
        at(r) = timed(frames);
    }
    // kEffectCamera: a shake, then a zoom in.
    GapFrame shake = frame(4).ticks(2), zoom = frame(4).ticks(2);
    shake.values[15] = 3;
    shake.values[16] = kShakePower;
    shake.values[17] = kShakeMs;
    zoom.values[15] = 1;
    zoom.values[16] = 1200;
    zoom.values[17] = 500;
    zoom.values[18] = -1;
    at(kEffectCamera) = timed({shake, zoom});
    // kEffectWideHit: one hit at half share over a wide area.
    GapFrame wide = frame(6, {GapArea{-600, -150, 600, 0, 0}}).ticks(2);
    wide.values[2] = 1;
    wide.values[3] = 5000;
    at(kEffectWideHit) = timed({frame(6).ticks(2), wide, frame(6).ticks(2)});
    return layout;
}

GapLayout projectileAnimation() {
    GapLayout layout;
    layout.sheets = {kSheet};
    for (int r = 0; r < 4; ++r) layout.rows.push_back(row({frame(7, {GapArea{-10, -10, 10, 10, 0}})}));
    return layout;
}

// Fighters: the actor rows, with the first attack's hit row 5 on a time line (the hit on its
// second frame, 90 ms in) and rows 20 to 24 carrying the other attack kinds.
GapLayout fighter(bool enemyArt, int attackKind) {
    GapLayout layout = actor({kActorRows, enemyArt, true, true});
    auto at = [&](int r) -> GapRow& { return layout.rows[static_cast<std::size_t>(r)]; };
    const GapArea reach = area(kAttack1, 1);
    const GapArea launch{10, -70, 20, -60, 99};
    auto ranged = [&](int kind, int speed, int bulletRow) {
        GapFrame f = hitFrame(kind, {area(kAttack2, 1), launch}, 3);
        f.values[7] = speed;
        f.values[8] = bulletRow;
        f.values[10] = kEffectSpark;
        f.values[4] = 10;
        return f;
    };
    GapFrame hit = attackKind == 1 ? hitFrame(1, {reach}, 3) : ranged(attackKind, kBulletSpeed, 0);
    hit.values[4] = 10;
    hit.values[5] = 1;
    hit.values[10] = kEffectSpark;
    at(5) = timed({frame(5).ticks(3), hit, frame(6).ticks(3)});
    // Row 20: two hit frames, 30 and 90 ms in.
    at(20) =
        timed({frame(1).ticks(1), hitFrame(1, {reach}), frame(1).ticks(1), hitFrame(1, {reach}), frame(1).ticks(1)});
    // Row 21: a hit on frame 0.
    at(21) = timed({hitFrame(1, {reach}), frame(1).ticks(1)});
    // Row 22: a charge whose blast hits two.
    GapFrame charge = hitFrame(4, {reach});
    charge.values[5] = 2;
    charge.values[10] = kEffectThreeHits;
    at(22) = timed({frame(1).ticks(1), charge});
    // Row 23: a straight shot; row 24: a homing shot drawn at half size.
    at(23) = timed({frame(1).ticks(1), ranged(2, kBulletSpeed, 0)});
    GapFrame homing = ranged(5, kBulletSpeed, 1);
    homing.values[14] = 5000;
    at(24) = timed({frame(1).ticks(1), homing});
    // Row 19: an effect at the area's centre that hits on its own frames.
    GapFrame effect = hitFrame(7, {GapArea{0, -100, 200, 0, 0}});
    effect.values[10] = kEffectThreeHits;
    at(19) = timed({frame(1).ticks(1), effect});
    // Row 17: a heal of half the attack.
    GapFrame heal = hitFrame(14, {reach});
    heal.values[3] = 5000;
    heal.values[10] = kEffectHeal;
    at(17) = timed({frame(1).ticks(1), heal});
    return layout;
}

GapLayout heroActor(bool hitAreas) {
    ActorArt art{kHeroRows, false, true, true};
    art.hitAreas = hitAreas;
    GapLayout hero = actor(art);
    // The skill cut-in's banner (45) and portrait (46): ten frames each.
    while (static_cast<int>(hero.rows.size()) < kHeroCutInRows) {
        const bool cutIn = hero.rows.size() >= 45;
        hero.rows.push_back(row(std::vector<GapFrame>(cutIn ? 10 : 1, frame(static_cast<int>(hero.rows.size()) % kActorImages))));
    }
    return hero;
}

}  // namespace

GapLayout hittingHeroLayout() { return heroActor(true); }

GapLayout hittingActorLayout(bool enemyArt) {
    ActorArt art{kActorRows, enemyArt, true, true};
    art.hitAreas = true;
    return actor(art);
}

void writeHittingActors(const std::string& root, const std::string& hero, const std::vector<std::string>& units,
                        const std::vector<std::string>& enemies) {
    writeGapFile(root, hero, hittingHeroLayout());
    for (const std::string& name : units) writeGapFile(root, name, hittingActorLayout(false));
    for (const std::string& name : enemies) writeGapFile(root, name, hittingActorLayout(true));
}

void writeBattleAnimations(const std::string& root) {
    writeGidFile(root, kSheet, battleSheet());
    writeGapFile(root, "hero1", heroActor(false));
    writeGapFile(root, "unit_knight", actor({kActorRows, false, true, true}));
    for (const char* name : {"enemy_slime", "enemy_archer", "boss01", "boss03"})
        writeGapFile(root, name, actor({kActorRows, true, true, true}));
    writeGapFile(root, "enemy_small", actor({kShortRows, true, false, false}));
    writeGapFile(root, "common_hero", plainRows(4));
    writeGapFile(root, "Back_decoration", plainRows(6));
    writeGapFile(root, "game_ui", gameUi());
    writeGapFile(root, "skill", effectAnimation());
    writeGapFile(root, "hit_fx", effectAnimation());
    writeGapFile(root, "cannonball", projectileAnimation());
    writeGapFile(root, "unit_fighter", fighter(false, 1));
    writeGapFile(root, "enemy_fighter", fighter(false, 2));
}

}  // namespace testsupport
