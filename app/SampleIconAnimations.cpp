// The sample rows of the item and icon painters, the reward popups and the summon scene.
#include "SampleArenaAnimations.h"
#include "SampleCastleGroundsAnimations.h"
#include "SampleEventAnimations.h"
#include "SampleGearAnimations.h"
#include "SampleIconAnimations.h"

#include "SampleRideAnimations.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SampleOptionAnimations.h"
#include "SamplePartyAnimations.h"
#include "SampleBattleControlAnimations.h"
#include "SampleRewardAnimations.h"
#include "SampleStoreAnimations.h"
#include "SampleGuildWarAnimations.h"

namespace host {
namespace {

// The grade colours of the lobby's text mark-up, as percentages.
constexpr int kGradeHex[12] = {0xe6e5e5, 0xabe5aa, 0x79d2e5, 0xb47ae5, 0xe6d68f, 0xe6a186,
                               0xe57778, 0xe57778, 0x2ea4e5, 0xe6e52f, 0xb2ebf4, 0xf361dc};

Rgb percent(int hex, int shade = 100) {
    auto c = [hex, shade](int shift) {
        return static_cast<std::uint8_t>(((hex >> shift) & 0xFF) * 100 / 255 * shade / 100);
    };
    return Rgb{c(16), c(8), c(0)};
}

Rgb gradeColour(int grade, int shade = 100) { return percent(kGradeHex[std::clamp(grade, 0, 11)], shade); }

// A hue for icon n, so that neighbouring icons differ.
Rgb hue(int n) {
    static const Rgb kHues[] = {{85, 40, 35}, {35, 70, 40}, {35, 50, 85}, {80, 70, 30},
                                {65, 40, 80}, {30, 75, 75}, {85, 55, 30}, {60, 60, 60}};
    return kHues[static_cast<std::size_t>(n) % std::size(kHues)];
}

GapArea iconArea(int half) {
    return GapArea{static_cast<std::int16_t>(-half), static_cast<std::int16_t>(-half), static_cast<std::int16_t>(half),
                   static_cast<std::int16_t>(half), 0};
}

// A plate: object 0 the back, object 1 the front edge, area 0 the whole plate.
GapFrame plate(Builder& b, Rgb back, Rgb edge) {
    GapFrame f;
    f.objects = {b.rect(-55, -55, 110, 110, back), b.rect(-55, 43, 110, 12, edge)};
    f.areas = {iconArea(55)};
    return f;
}

// An icon: a coloured square with a short caption.
GapFrame icon(Builder& b, Rgb c, const std::string& caption, int size = 70, int font = 24) {
    GapFrame f;
    f.objects = {b.rect(-size / 2, -size / 2, size, size, c), b.text(caption, font, 0, 0)};
    return f;
}

// A sheet's icons carry the short names of what they picture (no sheet shows a frame number);
// frames past the list repeat it, so every frame a table may name has a word.
std::vector<GapFrame> icons(Builder& b, int count, const std::vector<const char*>& words, int size = 70,
                            int font = 24) {
    std::vector<GapFrame> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(icon(b, hue(i), words.empty() ? "" : words[static_cast<std::size_t>(i) % words.size()],
                              size, font));
    return frames;
}

// An effect that grows and fades over `count` frames.
std::vector<GapFrame> iconBurst(Builder& b, int count, int from, int to, Rgb c, int alpha = 70) {
    std::vector<GapFrame> frames;
    for (int f = 0; f < count; ++f) {
        const int half = from + (to - from) * f / std::max(1, count - 1);
        const auto a = static_cast<std::uint8_t>(alpha - alpha * f / count);
        GapFrame frame;
        frame.objects = {b.rect(-half, -half, 2 * half, 2 * half, c, a)};
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

void addMenuIconRows(Builder& b) {
    std::vector<GapFrame> plates;
    for (int f = 0; f < 48; ++f) {
        if (f < 40) {
            plates.push_back(plate(b, gradeColour(f, 45), gradeColour(f)));
        } else {
            // Fixed plates: 40 plain, 41 god weapon, 42 wing, 43 vehicle or dragon, 44 and 45
            // gear grades 10 and 11, 47 vehicle of type 2.
            const int like[] = {0, 9, 8, 5, 10, 11, 0, 4};
            plates.push_back(plate(b, gradeColour(like[f - 40], 35), gradeColour(like[f - 40])));
        }
    }
    b.set(2, plates);
    std::vector<GapFrame> skillPlates(19);
    // A skill's grade plate frames its 60-wide icon (both drawn at the same size): the back and
    // the grade's line along the icon's lower edge.
    for (int f = 8; f < 19; ++f) {
        GapFrame skillPlate;
        skillPlate.objects = {b.rect(-30, -30, 60, 60, Rgb{0, 0, 0}), b.rect(-30, 26, 60, 4, gradeColour(f - 7))};
        skillPlate.areas = {iconArea(30)};
        skillPlates[static_cast<std::size_t>(f)] = skillPlate;
    }
    // Frame 7, grade 0 (no skill has it): the locked or empty place, drawn at up to 1.25 times
    // the size into a 104-wide slot, so it stays within 80 (a lighter edge than a skill's back).
    GapFrame place;
    place.objects = {b.rect(-40, -40, 80, 80, Rgb{16, 18, 28}), b.rect(-40, 34, 80, 6, Rgb{30, 30, 36})};
    place.areas = {iconArea(40)};
    skillPlates[7] = place;
    b.set(3, skillPlates);
    for (int grade = 1; grade <= 11; ++grade) {
        const int row = grade == 10 ? 94 : grade == 11 ? 95 : grade + 24;
        b.set(row, iconBurst(b, 6, 52, 60, gradeColour(grade), 30), 60);
    }
    GapFrame info;
    info.objects = {b.rect(28, -55, 27, 27, kButtonPlain), b.text("i", 22, 41, -41)};
    info.areas = {iconArea(55)};
    b.set(80, {GapFrame(), GapFrame(), info});
}

void addCommonUiIconRows(Builder& b) {
    std::vector<GapFrame> faces, flipped, enemies;
    for (int f = 0; f < 12; ++f) {
        GapFrame face;
        face.objects = {b.rect(-34, -38, 68, 76, Rgb{78, 66, 52}), b.rect(-20, -14, 10, 10, kPanel),
                        b.rect(10, -14, 10, 10, kPanel), b.rect(-14, 14, 28, 6, Rgb{55, 30, 30}),
                        b.rect(-34, -40, 68, 14, hue(f))};
        faces.push_back(face);
        GapFrame mirrored = face;
        mirrored.objects[1] = b.rect(-24, -14, 10, 10, kPanel);
        flipped.push_back(mirrored);
        GapFrame enemy = face;
        enemy.objects[0] = b.rect(-34, -38, 68, 76, Rgb{60, 30, 30});
        enemies.push_back(enemy);
    }
    b.set(2, faces);
    b.set(13, enemies);
    b.set(24, flipped);
    // The relics, by their skills' kinds.
    b.set(7, icons(b, 12, {"IDOL", "CHALICE", "CROWN", "TOTEM", "ORB", "CENSER", "TOME", "MASK", "HORN", "SEAL",
                           "LAMP", "GOBLET"}, 70, 18));
    // The grade marks: each grade's initials (the names of "string_geargrade").
    std::vector<GapFrame> grades;
    const char* initials[12] = {"C", "U", "R", "E", "L", "M", "A", "P", "CE", "D", "ET", "I"};
    for (int g = 0; g < 12; ++g) grades.push_back(icon(b, gradeColour(g), initials[g], 30));
    b.set(11, grades);
    b.set(17, iconBurst(b, 4, 20, 70, kWhite, 60), 40);
    // The extra items' and content marks' pictures: the supply crates (frames 12 and 20 of
    // "extra_item") and the content marks' frames; any other frame is a plain chest.
    std::vector<GapFrame> extras = icons(b, 174, {"CHEST"}, 70, 20);
    const std::pair<int, const char*> extraCaptions[] = {{6, "EVENT"},   {12, "CRATE"},  {20, "G.CRATE"},
                                                         {111, "STAGE"}, {112, "TOWER"}, {113, "ARENA"},
                                                         {115, "DUNGEON"}, {173, "BOSS"}};
    for (const auto& [frame, caption] : extraCaptions)
        extras[static_cast<std::size_t>(frame)].objects[1] = b.text(caption, 16, 0, 0);
    b.set(25, extras);
    std::vector<GapFrame> stars;
    for (int n = 1; n <= 5; ++n) {
        GapFrame f;
        for (int i = 0; i < n; ++i) f.objects.push_back(b.rect(-n * 12 + i * 24, -10, 20, 20, Rgb{95, 85, 20}));
        stars.push_back(f);
    }
    b.set(36, stars);
    // The amount plate: 0 the bar, 1 the amount, 2 the name, 4 a line under the name.
    std::vector<GapFrame> amounts(3);
    for (int f = 1; f <= 2; ++f) {
        GapFrame& a = amounts[static_cast<std::size_t>(f)];
        a.objects = {b.rect(-60, 40, 120, 30, f == 2 ? Rgb{50, 30, 60} : kPanel, 85), b.text("", 24, 0, 55),
                     b.text("", 30, 0, 95, kLight), GapObject(), b.rect(-90, 115, 180, 2, kEdge)};
        a.objects[3] = b.rect(0, 0, 0, 0, kPanel);
    }
    b.set(41, amounts);
    b.set(42, {plate(b, Rgb{25, 30, 40}, kEdge)});
    GapFrame front;
    front.objects = {b.rect(-55, -55, 110, 6, kLight)};
    b.set(43, {front});
    std::vector<GapFrame> enchants;
    for (int l = 1; l <= 3; ++l) enchants.push_back(icon(b, kWhite, "+" + std::to_string(l), 26));
    b.set(52, enchants);
    GapFrame notice;
    notice.objects = {b.rect(-11, -11, 22, 22, Rgb{95, 20, 20}), b.text("!", 20, 0, 0)};
    b.set(53, {notice});
    // Row 54 is the notice dot a button plays on its top right corner (a slow glow): a small dot
    // set a little inside the corner, so that it marks its own button and stays off a neighbour a
    // few pixels away; the extra items 400001 to 400004 draw its frames too.
    std::vector<GapFrame> dots;
    for (int glow : {0, 15, 30, 15}) {
        GapFrame dot;
        dot.objects = {b.rect(-8, -4, 12, 12,
                              Rgb{static_cast<std::uint8_t>(220 + glow / 2), static_cast<std::uint8_t>(40 + glow),
                                  static_cast<std::uint8_t>(40 + glow)})};
        dots.push_back(dot);
    }
    b.set(54, dots);
    // The second plate row: frame = extra-item grade + 1, 4 the grey currency plate, 13 the
    // hero portrait; frame 0 object 2 the text slot for levels, inside the plate above its grade
    // edge and below the icon's caption.
    std::vector<GapFrame> second;
    for (int f = 0; f < 14; ++f) {
        const int grade = f == 13 ? 9 : std::max(0, f - 1);
        second.push_back(plate(b, gradeColour(grade, 40), gradeColour(grade)));
    }
    second[0].objects.push_back(b.text("", 22, 0, 22));
    b.set(58, second);
    // The player classes, in roman numerals.
    b.set(60, icons(b, 6, {"I", "II", "III", "IV", "V", "VI"}, 30, 20));
    std::vector<GapFrame> storeLevel(2);
    storeLevel[1].objects = {b.text("", 24, 0, 40)};
    b.set(61, storeLevel);
    GapFrame grey;
    grey.objects = {b.rect(-55, -55, 110, 110, Rgb{20, 20, 20}, 60)};
    b.set(65, {grey});
    b.set(77, iconBurst(b, 8, 30, 90, Rgb{95, 85, 40}, 60), 40);
    b.set(78, iconBurst(b, 6, 60, 66, kLight, 25), 60);
    GapFrame summonName;
    for (int i = 0; i < 6; ++i) summonName.objects.push_back(b.rect(0, 0, 0, 0, kPanel));
    summonName.objects.push_back(b.text("", 36, 0, 420, kLight));
    b.set(79, {summonName});
    b.set(84, iconBurst(b, 10, 100, 700, kWhite, 80), 40);
    GapFrame overlay;
    overlay.objects = {b.rect(-360, 520, 720, 4, kEdge)};
    b.set(85, {overlay});
    GapFrame bar;
    bar.objects = {b.rect(-220, 0, 440, 60, kPanel, 85)};
    b.set(89, {bar});
    b.set(14, iconBurst(b, 4, 20, 40, kBar, 85));
    b.set(18, iconBurst(b, 4, 40, 20, kBar, 85));
}

void addUnitMenuRows(Builder& b) {
    GapFrame nameLine;
    nameLine.objects = {GapObject(), b.rect(-240, 430, 480, 50, kPanel, 85), b.text("", 32, 0, 455)};
    nameLine.objects[0] = b.rect(0, 0, 0, 0, kPanel);
    b.set(5, {nameLine});
    std::vector<GapFrame> box(3);
    box[2].objects = {b.rect(0, 0, 0, 0, kPanel), b.rect(0, 0, 0, 0, kPanel), b.rect(0, 0, 0, 0, kPanel),
                      b.text("", 32, 0, 330)};
    b.set(47, box);
    // The reward frames: objects 10 (the icons' anchor) and 11 (the title).
    auto rewardFrame = [&b](int w, int h, int anchorY) {
        GapFrame f;
        f.objects = {b.rect(-w / 2, -h / 2, w, h, kPanel), b.rect(-w / 2, -h / 2, w, 70, kBar),
                     b.rect(-w / 2, -h / 2 + 70, w, 3, kEdge)};
        while (f.objects.size() < 10) f.objects.push_back(b.rect(0, 0, 0, 0, kPanel));
        f.objects.push_back(b.rect(0, anchorY, 0, 0, kPanel));
        f.objects.push_back(b.text("", 36, 0, -h / 2 + 35, kLight));
        return f;
    };
    // Each box holds one line of icons with their amounts under its title band, as much room
    // above that line as below it. The battle popup's icons stand 20 below the anchor at size
    // 1, their bursts 85 either side and their amount plates 20 under them (to 110 below the
    // anchor); the list's stand on the anchor at size 1.2 with their plates on them (84 either
    // side).
    // The battle popup's frame takes the touches on it (area 0): the lobby stays open around it.
    GapFrame battleReward = rewardFrame(700, 330, 14);
    battleReward.areas = {Builder::area(-350, -165, 700, 330)};
    b.set(69, {battleReward});
    // The reward-list popup takes every touch on the screen: the screen behind it is dimmed, to
    // the view's sides also where the design is scaled down to a narrower view.
    GapFrame rewardList = rewardFrame(720, 330, 36);
    rewardList.objects.insert(rewardList.objects.begin(), b.rect(-720, -1400, 1440, 2800, Rgb{0, 0, 0}, 55));
    rewardList.objects.erase(rewardList.objects.begin() + 4);  // one placeholder fewer: 10 and 11 stay
    b.set(79, {rewardList});
    // The special frames: object 5 the title, object 12 the icon's place.
    for (int row : {83, 131, 134}) {
        GapFrame f;
        f.objects = {b.rect(-300, -220, 600, 440, kPanel, 92), b.rect(-300, -220, 600, 70, kBar)};
        while (f.objects.size() < 5) f.objects.push_back(b.rect(0, 0, 0, 0, kPanel));
        f.objects.push_back(b.text("", 36, 0, -185, kLight));
        while (f.objects.size() < 12) f.objects.push_back(b.rect(0, 0, 0, 0, kPanel));
        f.objects.push_back(b.rect(0, -20, 0, 0, kPanel));
        b.set(row, {f});
    }
    b.set(84, iconBurst(b, 6, 40, 60, Rgb{95, 30, 30}, 60), 60);
    for (int grade = 1; grade <= 11; ++grade) {
        std::vector<GapFrame> frames;
        for (int step = 0; step < 3; ++step) {
            GapFrame f;
            const int n = std::min(grade, 7);
            for (int i = 0; i < n; ++i)
                f.objects.push_back(
                    b.rect(-n * 22 + i * 44, -18 - step * 2, 36 + step * 2, 36 + step * 2, gradeColour(grade)));
            frames.push_back(f);
        }
        b.set(grade + 122, frames, 80);
    }
}

void addMenu1IconRows(Builder& b) {
    b.set(34, iconBurst(b, 8, 55, 75, Rgb{95, 90, 40}, 70), 40);
    std::vector<GapFrame> amounts(7);
    amounts[6].objects = {b.rect(0, 0, 0, 0, kPanel), b.text("", 24, 0, 60)};
    b.set(47, amounts);
    b.set(72, {plate(b, Rgb{25, 30, 45}, kEdge)});
}

void addTreasureboxIconRows(Builder& b) {
    // Rows 6 to 16: the store icons' grade effects, a fading ring that hugs the plate. They are
    // drawn at twice the icon's size, so a ring of half 28 to 31 sits just outside the plate
    // (half 55) and stays clear of the next icon in a grid.
    for (int r = 6; r < 17; ++r) {
        std::vector<GapFrame> frames;
        for (int f = 0; f < 6; ++f) {
            const int half = 28 + f * 3 / 5;
            const auto a = static_cast<std::uint8_t>(70 - 70 * f / 6);
            const Rgb c = gradeColour(r - 5);
            GapFrame frame;
            frame.objects = {b.rect(-half, -half, 2 * half, 2, c, a), b.rect(-half, half - 2, 2 * half, 2, c, a),
                             b.rect(-half, -half + 2, 2, 2 * half - 4, c, a),
                             b.rect(half - 2, -half + 2, 2, 2 * half - 4, c, a)};
            frames.push_back(frame);
        }
        b.set(r, frames, 60);
    }
}

void writeSampleIconAnimations(const std::string& root) {
    {
        // Row 0 the currencies, row 1 the guild backgrounds (objects 0-4), row 2 the emblems.
        Builder b(3);
        // The currencies' pictures carry their names' short forms: frame n is asset 300001 + n
        // (the rows of "money" and of the item names).
        b.set(0, icons(b, 80, {"GOLD",  "JEWEL",  "PEMB",   "FREE P", "S.TKT",  "U.TKT",  "BOX",    "TIME",
                               "GUILD", "WAR",    "ARENA",  "STONE",  "CROP",   "FEED",   "SCROLL", "CREST",
                               "FEATH", "TRAIT",  "RUNE",   "FENRIR", "MINE",   "WITCH",  "MANA",   "YGG",
                               "TRIAL", "VAULT",  "DRAGON", "MOON",   "STAR",   "EMBER",  "SPIRIT", "COIN",
                               "SCALE", "ORE",    "PLUME",  "SILK",   "FROST",  "GLASS",  "MOVES",  "WATER",
                               "SEED",  "WHEAT",  "FLOWER", "TIMBER", "INGOT",  "WHEEL",  "BOSS",   "DICE",
                               "G.DUNG", "BOLT",  "GALE",   "ICE",    "PASS I", "PASS II", "PASS III", "LV.PASS",
                               "T.PASS", "AD I",  "AD II",  "AD III", "BINGO",  "CLOVER", "TOKEN",  "CANDY",
                               "TOWER", "EVENT",  "SOUL",   "ENCHNT", "DUST",   "RELIC",  "DOWN",   "SADDLE",
                               "FRUIT", "JEWEL+", "TIME+",  "THREAD", "ORB",    "CHEST",  "CHEST",  "CHEST"},
                       70, 18));
        GapFrame backs, emblems;
        for (int i = 0; i < 5; ++i) backs.objects.push_back(b.rect(-50, -50, 100, 100, hue(i)));
        // The forty emblems the guild's create screen offers, each a word for its picture.
        const char* emblemNames[40] = {"LION",  "WOLF",  "BEAR",  "HAWK",  "STAG",  "BOAR",  "FOX",   "OWL",
                                       "RAVEN", "DRAKE", "OAK",   "ROSE",  "LILY",  "IVY",   "PINE",  "STAR",
                                       "MOON",  "SUN",   "COMET", "FLAME", "WAVE",  "STONE", "WIND",  "BOLT",
                                       "FROST", "AXE",   "BOW",   "SWORD", "SPEAR", "CROWN", "TOWER", "GATE",
                                       "KEY",   "BELL",  "HORN",  "SKULL", "HEART", "EYE",   "HAND",  "WING"};
        for (const char* name : emblemNames) emblems.objects.push_back(b.text(name, 40, 0, 0));
        b.set(1, {backs});
        b.set(2, {emblems});
        testsupport::writeGapFile(root, "ItemIcon", b.layout());
    }
    {
        Builder b(9);
        // Row n is gear slot n (the base names of "string_gearname"), a frame per look.
        const char* slots[9] = {"BLADE", "HELM", "ARMOR", "GLOVES", "BOOTS", "SHIELD", "RING", "AMULET", "BELT"};
        for (int r = 0; r < 9; ++r) b.set(r, icons(b, 12, {slots[r]}, 70, 20));
        testsupport::writeGapFile(root, "GearIcon", b.layout());
    }
    {
        // The hero skills' pictures (8 to 10 the jobs' own skills) and the job passives' (20 to 24)
        // carry short names, above the level the skill screens write at their foot.
        const std::pair<int, const char*> captions[] = {{0, "WHIRL"},  {1, "BASH"},   {2, "METEOR"}, {3, "FROST"},
                                                        {4, "CHAIN"},  {5, "HOLY"},   {6, "POISON"}, {7, "BREATH"},
                                                        {8, "SLASH"},  {9, "CHARGE"}, {10, "FIRE"},  {20, "GUARD"},
                                                        {21, "VIGOR"}, {22, "VALOR"}, {23, "WARD"},  {24, "FOCUS"}};
        Builder b(1);
        // Frames 11 to 19 and 25 to 29 are spare skill pictures; 30 to 38 the laboratory's
        // research lines by what they raise ("labtable" column 1).
        std::vector<GapFrame> skills =
            icons(b, 39, {"SPARK", "GALE",  "QUAKE", "SMITE", "SHADE", "BLAZE",  "STORM",   "SPIKE",
                          "DRAIN", "AEGIS", "MEND",  "SWIFT", "KEEN",  "RAGE"}, 60);
        const char* research[9] = {"ATTACK", "HP", "DEFENCE", "MOVES", "REFILL", "OFFLINE", "REWARD", "ORE", "CRIT"};
        for (int i = 0; i < 9; ++i) skills[static_cast<std::size_t>(30 + i)].objects[1] = b.text(research[i], 14, 0, -8);
        for (const auto& [icon, caption] : captions)
            skills[static_cast<std::size_t>(icon)].objects[1] = b.text(caption, 16, 0, -8);
        b.set(0, skills);
        testsupport::writeGapFile(root, "SkillIcon", b.layout());
    }
    {
        // Row 0 the runes, rows 1 to 6 the gem types by grade, row 7 the gem marks.
        Builder b(8);
        // A rune's caption sits above its centre, clear of the level written at its foot.
        // Frame n is rune kind n ("runetable" column 2, the words of the rune names).
        std::vector<GapFrame> runes =
            icons(b, 12, {"MIGHT", "VIGOUR", "GUARD", "INSIGHT", "FURY", "HASTE"}, 70, 18);
        for (GapFrame& f : runes)
            if (f.objects.size() > 1) f.objects[1].y = -8;
        b.set(0, runes);
        for (int t = 1; t <= 6; ++t) {
            std::vector<GapFrame> gems;
            for (int g = 0; g < 12; ++g) gems.push_back(icon(b, gradeColour(g + 2), "", 56));
            b.set(t, gems);
        }
        std::vector<GapFrame> marks;
        for (int m = 0; m < 3; ++m) {
            GapFrame f;
            // Along the gem's top edge, clear of the level the screens write under it.
            f.objects = {b.text(std::string(static_cast<std::size_t>(m + 1), '*'), 24, 0, -14)};
            marks.push_back(f);
        }
        b.set(7, marks);
        testsupport::writeGapFile(root, "RuneIcon", b.layout());
    }
    {
        // The vehicles, god weapons, wings and pets by their tables' icon frames; row 1 the
        // special ones' pictures.
        using Captions = std::vector<const char*>;
        const std::pair<const char*, Captions> sheets[] = {
            {"Vehicle", {"HORSE", "WOLF", "BOAR", "DRAGON", "TIGER", "STAG", "BEAR", "RAM", "LIZARD", "ELK", "LION",
                         "OX"}},
            {"God_Weapon_icon", {"HAMMER", "SPEAR", "BOW", "AXE", "STAFF", "SWORD", "MACE", "SCYTHE", "DAGGER",
                                 "TRIDENT", "WHIP", "FLAIL"}},
            {"Back_decoration_icon", {"SPARROW", "EAGLE", "RAVEN", "FALCON", "GRIFFIN", "PHOENIX", "STORM", "DUSK",
                                      "DOVE", "OWL", "BAT", "SWAN"}},
            {"Pet_icon", {"EMBER", "RUBY", "GOLDEN", "JADE", "ONYX", "AZURE", "PEARL", "AMBER", "IVORY", "CORAL",
                          "OPAL", "TOPAZ"}}};
        for (const auto& [name, captions] : sheets) {
            Builder b(2);
            b.set(0, icons(b, 12, captions, 70, 16));
            b.set(1, icons(b, 12, captions, 70, 16));
            testsupport::writeGapFile(root, name, b.layout());
        }
    }
    {
        // Frame n is costume look n ("herocostumetable2" column 6).
        Builder b(1);
        b.set(0, icons(b, 12, {"CAPE", "HELM", "BOOTS", "ROBE", "HOOD", "MASK", "GLOVES", "SASH", "CROWN", "MANTLE",
                               "VEIL", "TABARD"}, 70, 18));
        testsupport::writeGapFile(root, "CostumeIcon", b.layout());
    }
    {
        // Frame n is job n ("string_jobname"), frame 0 the novice.
        Builder b(1);
        b.set(0, icons(b, 8, {"NOVICE", "KNIGHT", "MAGE", "RANGER", "CLERIC", "ROGUE", "BARD", "MONK"}, 60, 14));
        testsupport::writeGapFile(root, "HeroJobIcon", b.layout());
    }
    {
        // The box opening by grade band: rows 5-7, 14-16, 17-19.
        Builder b(20);
        for (int r : {5, 6, 7, 14, 15, 16, 17, 18, 19}) b.set(r, iconBurst(b, 12, 40, 300, gradeColour(r % 12), 70), 40);
        addPartyUpgradeRows(b);
        addStoreUpgradeRows(b);
        testsupport::writeGapFile(root, "Upgrade_BG", b.layout());
    }
    {
        Builder b(27);
        b.set(26, iconBurst(b, 4, 100, 380, kWhite, 80), 30);
        addStoreFxRows(b);
        testsupport::writeGapFile(root, "alone_fx", b.layout());
    }
    {
        Builder b(32);
        b.set(21, iconBurst(b, 12, 20, 400, Rgb{90, 80, 40}, 80), 40);
        b.set(30, iconBurst(b, 12, 40, 300, gradeColour(2), 50), 40);
        b.set(31, iconBurst(b, 12, 40, 300, gradeColour(3), 50), 40);
        testsupport::writeGapFile(root, "common_ui_fx", b.layout());
    }
    {
        // Row 16 frame 40 the pet plate, row 31 the package badges.
        Builder b(32);
        std::vector<GapFrame> pet(41);
        pet[40] = plate(b, Rgb{25, 40, 30}, kLight);
        b.set(16, pet);
        std::vector<GapFrame> badges;
        for (const char* t : {"BEST", "+"}) {
            GapFrame f;
            f.objects = {b.rect(-30, -12, 60, 24, Rgb{80, 25, 25}), b.text(t, 18, 0, 0)};
            badges.push_back(f);
        }
        b.set(31, badges);
        addArenaMenu2Rows(b);
        addBattleControlMenu2Rows(b);
        addGearMenu2Rows(b);
        addRewardMenu2Rows(b);
        addNoticeMenu2Rows(b);
        addRideMenu2Rows(b);
        // The castle buildings' screens.
        addCastleGroundsMenu2Rows(b);
        // After the spending events' rows of row 30.
        addEventMenu2Rows(b);
        // The guild war screen's round banner.
        addGuildWarMenu2Rows(b);
        testsupport::writeGapFile(root, "velmarch_menu2", b.layout());
    }
    // The figures of the sample units and the hero: row 0 idle, 4 to 7 the attack rows, 20
    // and 21 the cheer.
    for (const char* name : {"unit_1001", "unit_1002", "unit_1003", "unit_1004", "hero"}) {
        Builder b(22);
        for (int r : {0, 4, 5, 6, 7, 20, 21}) {
            std::vector<GapFrame> frames;
            for (int f = 0; f < 4; ++f) {
                GapFrame frame;
                const int lift = (f % 2) * 8 + (r == 0 ? 0 : 10);
                frame.objects = {b.rect(-45, -190 - lift, 90, 150, Rgb{40, 45, 70}),
                                 b.rect(-30, -260 - lift, 60, 60, Rgb{78, 66, 52}),
                                 b.rect(-55, -40, 110, 40, Rgb{30, 25, 20})};
                frames.push_back(frame);
            }
            b.set(r, frames, 90);
        }
        testsupport::writeGapFile(root, name, b.layout());
    }
}

}  // namespace host
