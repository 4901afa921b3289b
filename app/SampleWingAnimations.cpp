// The sample rows of the wing screen: its three tabs, the trait tree with its nodes, links and
// selection, the cloud, the marks and the wing drawings.
#include "SampleWingAnimations.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace host {
namespace {

constexpr Rgb kWingDark{8, 10, 20};
constexpr Rgb kWingFill{30, 70, 40};
constexpr Rgb kOpen{26, 46, 70};
constexpr Rgb kLink{60, 75, 40};

GapArea wingBox(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

// A button whose object 0 is its centre (where the tutorial's hand points), object 1 its
// caption, then its face; object 2 a place below the caption (a need label's).
GapFrame wingButton(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption, int size = 26,
                bool withNeed = false) {
    GapFrame f;
    f.objects = {b.rect(x, y, w, h, c), b.text(caption, size, x + w / 2, y + h / 2 - (withNeed ? 14 : 0))};
    if (withNeed) f.objects.push_back(b.place(x + w / 2, y + h - 22));
    f.objects.push_back(b.rect(x, y + h - 4, w, 4, kEdge));
    f.areas = {wingBox(x, y, w, h)};
    return f;
}

// The three tabs' panel: the same plate under every tab, from under the tabs.
GapFrame wingPanel(Builder& b) {
    return b.indexed({{0, b.rect(-350, 200, 700, 1040, kPanel, 92)}, {1, b.rect(-350, 200, 700, 4, kEdge)}});
}

// The trait tree's node places, from the tree's bottom centre (y up is negative).
const std::vector<std::pair<int, int>> kNodes = {{0, -80},     {-200, -230}, {200, -230}, {-200, -390},
                                                 {200, -390},  {0, -540},    {-200, -690}, {200, -690}};

}  // namespace

void addWingMenuRows(Builder& b) {
    // Row 61, the level-up tab (from the layout origin) and the tab buttons (from the bottom).
    b.setFrame(61, 0, wingPanel(b));
    b.setFrame(61, 1,
               b.indexed({{0, b.text("", 38, 0, 260, kLight)},
                          {1, b.place(0, 840)},  // the cloud drifts 300 above it, behind the wing
                          {2, b.text("", 28, -190, 310)},
                          {3, b.text("", 28, 190, 310)},
                          // The three bonuses (HP, attack, defence) side by side under each level.
                          {4, b.text("", 26, -250, 350)},
                          {5, b.text("", 26, -190, 350)},
                          {6, b.text("", 26, -130, 350)},
                          {7, b.text("", 26, 130, 350, kLight)},
                          {8, b.text("", 26, 190, 350, kLight)},
                          {9, b.text("", 26, 250, 350, kLight)},
                          {10, b.text("", 24, 0, 395)},
                          {11, b.text("", 26, 0, 930, kLight)},
                          {12, b.place(-260, 260)},
                          {13, b.place(0, 640)},
                          {14, b.text("", 26, 0, 990)},
                          {15, b.text("", 22, 0, 1065)},
                          {16, b.place(310, 245)},
                          {17, b.text(">", 34, 0, 330, kEdge)},
                          // The captions under the bonuses of both levels.
                          {18, b.text("HP", 18, -250, 378)},
                          {19, b.text("ATK", 18, -190, 378)},
                          {20, b.text("DEF", 18, -130, 378)},
                          {21, b.text("HP", 18, 130, 378)},
                          {22, b.text("ATK", 18, 190, 378)},
                          {23, b.text("DEF", 18, 250, 378)}}));
    b.setFrame(61, 2, wingButton(b, -330, 1110, 320, 100, kButtonYes, "TRAIN", 28, true));
    b.setFrame(61, 3, wingButton(b, 10, 1110, 320, 100, kButtonPlain, "TRAIN ALL", 28, true));
    const char* tabs[] = {"LEVEL", "TRAITS", "SKINS"};
    for (int t = 0; t < 3; ++t) {
        // Just under the main header.
        GapFrame chosen = wingButton(b, -300 + 200 * t, -1275, 190, 70, kButtonYes, tabs[t]);
        GapFrame other = wingButton(b, -300 + 200 * t, -1275, 190, 70, kButtonPlain, tabs[t]);
        b.setFrame(61, 4 + 2 * t, chosen);
        b.setFrame(61, 5 + 2 * t, other);
    }
    b.setFrame(61, 10, wingButton(b, -120, 895, 240, 70, kButtonPlain, ""));
    b.setFrame(61, 11, wingButton(b, -120, 895, 240, 70, kButtonNo, ""));
    GapFrame gauge = b.indexed({{0, b.rect(-300, 1012, 600, 26, kWingFill)},
                                {1, b.rect(-304, 1008, 608, 34, kWingDark, 60)},
                                {2, b.place(0, 1025)}});
    gauge.areas = {wingBox(-300, 1012, 600, 26)};
    b.setFrame(61, 12, gauge);
    b.setFrame(61, 17, wingButton(b, -340, 595, 70, 90, kButtonPlain, "<", 36));
    b.setFrame(61, 18, wingButton(b, 270, 595, 70, 90, kButtonPlain, ">", 36));
    b.setFrame(61, 21, wingButton(b, 190, 895, 150, 60, kButtonPlain, "STORE", 22));
    b.setFrame(61, 22, wingButton(b, -340, 895, 150, 60, kButtonPlain, "DUNGEON", 22));
    b.setFrame(61, 23, wingButton(b, 190, 1120, 150, 70, kButtonPlain, "STORE", 22));
    b.setFrame(61, 24, wingButton(b, -340, 1120, 150, 70, kButtonPlain, "DUNGEON", 22));

    // Row 62, the specificity tab: area 0 of frame 0 is the tree's view.
    GapFrame traitPanel = wingPanel(b);
    traitPanel.areas = {wingBox(-340, 380, 680, 440)};
    b.setFrame(62, 0, traitPanel);
    b.setFrame(62, 1,
               b.indexed({{0, b.rect(-344, 376, 688, 4, kEdge)}, {1, b.rect(-344, 820, 688, 4, kEdge)},
                          {2, b.rect(-344, 376, 4, 448, kEdge)}, {3, b.rect(340, 376, 4, 448, kEdge)}}));
    b.setFrame(62, 2,
               b.indexed({{0, b.rect(-340, 832, 680, 270, kBar, 85)},
                          {1, b.text("", 32, 40, 860, kLight)},
                          {2, b.text("", 24, 270, 860)},
                          {3, b.text("", 26, 40, 905)},
                          {4, b.text("", 22, 40, 945)},
                          {5, b.text("", 26, 40, 1000, kLight)},
                          {6, b.text("", 22, 40, 1040)},
                          {7, b.place(-260, 960)},
                          {8, b.place(0, 335)}}));

    // Row 63, the skin tab; frames 3 and 4 are the upgrade button of the specificity tab too.
    b.setFrame(63, 0, wingPanel(b));
    b.setFrame(63, 1,
               b.indexed({{1, b.text("", 38, 0, 260, kLight)},
                          {3, b.text("", 28, 0, 770, kLight)},
                          {4, b.text("", 26, -160, 810)},
                          {5, b.text("", 26, 160, 810, kLight)},
                          {6, b.text("", 24, -160, 845)},
                          {7, b.text("", 24, 160, 845)},
                          {8, b.text("MAX", 32, 0, 825, kLight)},
                          {9, b.text("", 22, 0, 885)},
                          {10, b.place(-260, 260)},
                          {11, b.place(-300, 925)}}));
    b.setFrame(63, 3, wingButton(b, -150, 1110, 300, 100, kButtonYes, "", 28, true));
    b.setFrame(63, 4, wingButton(b, -150, 1112, 300, 100, Rgb{14, 30, 18}, "", 28, true));
    b.setFrame(63, 5, wingButton(b, 190, 690, 150, 60, kButtonPlain, "", 22));
    b.setFrame(63, 6, wingButton(b, 190, 690, 150, 60, kButtonNo, "", 22));
    GapFrame cell;
    cell.areas = {wingBox(-60, -60, 120, 120)};
    b.setFrame(63, 7, cell);

    // Row 64, the tree, from its bottom centre: area 0 of frame 0 is its extent, frame 1 the
    // node places, frame 3 the links (object k is link k of the trait table).
    GapFrame back = b.indexed({{0, b.rect(-450, -770, 900, 770, kWingDark, 70)}});
    back.areas = {wingBox(-450, -770, 900, 770)};
    b.setFrame(64, 0, back);
    GapFrame nodes;
    for (const auto& [x, y] : kNodes) nodes.objects.push_back(b.place(x, y));
    while (nodes.objects.size() < 19) nodes.objects.push_back(b.place(0, 0));
    b.setFrame(64, 1, nodes);
    b.setFrame(64, 2, b.indexed({{0, b.text("TRAIT TREE", 26, 0, -745, kBar)}}));
    // Links: from a node to the one it opens, drawn as a bar at the middle height.
    const std::vector<std::pair<int, int>> links = {{0, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 5}, {5, 6}, {5, 7}};
    GapFrame linkFrame;
    for (const auto& [from, to] : links) {
        const auto [x1, y1] = kNodes[static_cast<std::size_t>(from)];
        const auto [x2, y2] = kNodes[static_cast<std::size_t>(to)];
        const int left = std::min(x1, x2), width = std::max(std::abs(x2 - x1), 8);
        linkFrame.objects.push_back(b.rect(x1 == x2 ? x1 - 4 : left, (y1 + y2) / 2 - 4, width, 8, kLink));
    }
    b.setFrame(64, 3, linkFrame);
    // Rows 65 (a locked node and, frame 1, its level label), 66 (an open node), 114 (the node
    // icons), 69 (the selection).
    GapFrame locked = b.indexed({{0, b.rect(-46, -46, 92, 92, kWingDark)}, {1, b.rect(-46, 42, 92, 4, kBar)}});
    locked.areas = {wingBox(-46, -46, 92, 92)};
    b.setFrame(65, 0, locked);
    b.setFrame(65, 1, b.indexed({{0, b.text("", 20, 0, -40, kLight)}}));
    std::vector<GapFrame> open;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame = b.indexed({{0, b.rect(-46, -46, 92, 92, kOpen)},
                                    {1, b.rect(-46, 42, 92, 4, Rgb{static_cast<std::uint8_t>(60 + 10 * f), 70, 30})}});
        open.push_back(frame);
    }
    b.set(66, open, 120);
    std::vector<GapFrame> icons;
    const Rgb hues[] = {{80, 40, 30}, {30, 70, 40}, {40, 50, 80}, {80, 70, 30}, {70, 30, 70}, {30, 70, 75},
                        {85, 50, 30}, {50, 80, 50}};
    // Trait icon n pictures what trait n raises ("wingtrait" column 8).
    const char* traits[8] = {"MIGHT", "VIGOR", "GUARD", "FOCUS", "FURY", "HASTE", "POWER", "LIFE"};
    for (int i = 0; i < 8; ++i)
        icons.push_back(b.indexed({{0, b.rect(-30, -30, 60, 60, hues[i])}, {1, b.text(traits[i], 14, 0, 0)}}));
    b.set(114, icons);
    std::vector<GapFrame> selection;
    for (int f = 0; f < 4; ++f) {
        const int h = 54 + (f % 2) * 3;
        selection.push_back(b.indexed({{0, b.rect(-h, -h, 2 * h, 4, kLight)}, {1, b.rect(-h, h - 4, 2 * h, 4, kLight)},
                                       {2, b.rect(-h, -h, 4, 2 * h, kLight)}, {3, b.rect(h - 4, -h, 4, 2 * h, kLight)}}));
    }
    b.set(69, selection, 150);
    // Row 67, the cloud drifting behind the wing.
    std::vector<GapFrame> cloud;
    for (int f = 0; f < 8; ++f)
        cloud.push_back(b.indexed({{0, b.rect(-220 + 6 * f, -40, 200, 50, kBar, 40)},
                                   {1, b.rect(40 - 4 * f, -10, 180, 40, kBar, 35)}}));
    b.set(67, cloud, 200);
    // Row 70 frame 31 object 1, a lock over a wing not owned; row 85, the equipped mark; row
    // 42, the decoration.
    b.setFrame(70, 31, b.indexed({{0, b.place(0, 0)}, {1, b.text("LOCK", 20, 0, 40, kLight)}}));
    std::vector<GapFrame> equipped;
    for (int f = 0; f < 2; ++f)
        equipped.push_back(b.indexed({{0, b.rect(-130, 110, 260, 34, kButtonYes, static_cast<std::uint8_t>(70 + 20 * f))},
                                      {1, b.text("EQUIPPED", 22, 0, 127)}}));
    b.set(85, equipped, 400);
    b.set(42, {b.indexed({{0, b.rect(-350, 1236, 700, 4, kEdge)}})});
}

void addWingMenu1Rows(Builder& b) {
    // Row 35: the gauge's flash when the wing level rises.
    for (int f = 0; f < 6; ++f)
        b.setFrame(35, f,
                   b.indexed({{0, b.rect(-300 - 6 * f, -16 - 2 * f, 600 + 12 * f, 32 + 4 * f, Rgb{95, 90, 40},
                                         static_cast<std::uint8_t>(70 - 10 * f))}}));
}

void writeWingAnimations(const std::string& root) {
    // "Back_decoration": row r is wing r, two frames of flapping.
    Builder b(8);
    for (int r = 0; r < 8; ++r) {
        const Rgb c{static_cast<std::uint8_t>(40 + 7 * r), static_cast<std::uint8_t>(70 - 5 * r),
                    static_cast<std::uint8_t>(60 + 4 * r)};
        std::vector<GapFrame> frames;
        for (int f = 0; f < 2; ++f) {
            const int lift = f * 10;
            frames.push_back(b.indexed({{0, b.rect(-150, -100 - lift, 120, 60, c)},
                                        {1, b.rect(30, -100 - lift, 120, 60, c)},
                                        {2, b.rect(-110, -40, 80, 40, c, 80)},
                                        {3, b.rect(30, -40, 80, 40, c, 80)}}));
        }
        b.set(r, frames, 300);
    }
    testsupport::writeGapFile(root, "Back_decoration", b.layout());
}

}  // namespace host
