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
            if (r == hit) b.values[2] = 1;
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
    set(117, {frame(kGaugeEmptyImage, {bar}), frame(kOwnFillImage, {bar}), frame(kEnemyFillImage, {bar})});
    return layout;
}

}  // namespace

void writeBattleAnimations(const std::string& root) {
    writeGidFile(root, kSheet, battleSheet());
    writeGapFile(root, "hero1", actor({kHeroRows, false, true, true}));
    writeGapFile(root, "unit_knight", actor({kActorRows, false, true, true}));
    for (const char* name : {"enemy_slime", "enemy_archer", "boss01", "boss03"})
        writeGapFile(root, name, actor({kActorRows, true, true, true}));
    writeGapFile(root, "enemy_small", actor({kShortRows, true, false, false}));
    writeGapFile(root, "common_hero", plainRows(4));
    writeGapFile(root, "Back_decoration", plainRows(6));
    writeGapFile(root, "game_ui", gameUi());
}

}  // namespace testsupport
