#include "SampleGuildDungeonAnimations.h"

#include "SampleGuildBossAnimations.h"

namespace host {

namespace {

GapArea guildDungeonArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

constexpr Rgb kGuildDungeonGold = kMedalGold;
constexpr Rgb kGuildDungeonSilver = kMedalSilver;
constexpr Rgb kGuildDungeonBronze = kMedalBronze;
constexpr Rgb kHpRed{78, 16, 18};
constexpr Rgb kHpBack{18, 8, 10};
constexpr Rgb kGuildDungeonOwnRow{22, 42, 30};
constexpr Rgb kGuildDungeonDim{0, 0, 0};

// The seven dungeons' colours: sky, ground and the boss.
struct Look {
    Rgb sky, ground, boss;
    const char* bossName;
};
constexpr Look kLooks[7] = {
    {{16, 30, 22}, {22, 36, 14}, {30, 55, 25}, "GOBLIN KING"},
    {{10, 20, 40}, {14, 24, 34}, {30, 45, 80}, "FROST WYRM"},
    {{40, 14, 8}, {30, 12, 6}, {85, 35, 10}, "MAGMA GOLEM"},
    {{8, 26, 30}, {8, 20, 22}, {20, 65, 70}, "DROWNED PRIEST"},
    {{8, 24, 10}, {10, 18, 8}, {35, 60, 20}, "THORN BEAST"},
    {{20, 24, 34}, {16, 18, 24}, {80, 75, 30}, "STORM ROC"},
    {{12, 10, 16}, {10, 8, 12}, {45, 35, 60}, "SHADOW KNIGHT"},
};

GapObject guildDungeonMedal(Builder& b, int x, int y, Rgb c) { return rankMedal(b, x, y, c); }

void guildDungeonListRows(Builder& b) {
    // The backdrop reaches down to the bottom bar, under the whole window of the list, and runs
    // on under the bar and past the design's sides: a taller or a scaled-down view shows it to
    // the bar and to the view's sides.
    GapFrame head = b.indexed({{0, b.rect(-720, 110, 1440, 1750, kPanel, 90)},
                               {1, b.rect(-300, 125, 600, 70, kBar)},
                               {2, b.text("GUILD DUNGEONS", 40, 0, 160, kLight)},
                               {3, b.rect(-200, 208, 400, 56, kBar)},
                               {4, b.text("RESETS IN", 20, -110, 236, kLight)},
                               {7, b.text("", 28, 60, 236)}});
    head.areas = {guildDungeonArea(-345, 280, 690, 860)};
    b.setFrame(87, 0, head);

    GapFrame button;
    button.objects = {b.rect(190, -76, 130, 46, kButtonYes), b.text("ENTER", 22, 255, -53)};
    // The row's touch area; its notice dot, drawn at the area's top right, sits on the ENTER
    // button's corner inside the row, so the list's edge never cuts it.
    button.areas = {guildDungeonArea(-330, -76, 650, 164)};
    b.setFrame(87, 2, button);
    b.setFrame(87, 5, b.indexed({{1, b.text("", 26, 160, 18, Rgb{100, 80, 40})}}));
    b.setFrame(87, 6,
               b.indexed({{0, b.rect(-330, -85, 660, 170, kGuildDungeonDim, 55)},
                          {1, b.text("", 24, 40, 30, kLight)},
                          {2, b.rect(-270, -30, 40, 44, Rgb{40, 40, 44})},
                          {3, b.text("", 20, 0, 60)}}));
    GapFrame current = b.indexed({{0, b.text("", 24, -250, 62, kLight)},
                                  {1, b.rect(-160, 15, 320, 36, kHpBack)},
                                  {2, b.rect(-160, 15, 320, 36, kHpRed)},
                                  {3, b.text("", 20, 0, 33)},
                                  {4, b.rect(-160, 51, 320, 3, kEdge)}});
    current.areas = {guildDungeonArea(-160, 15, 320, 36)};
    b.setFrame(87, 7, current);
    for (int k = 0; k < 7; ++k) {
        const Look& l = kLooks[k];
        b.setFrame(87, 8 + k,
                   b.indexed({{0, b.rect(-330, -85, 660, 170, l.sky)},
                              {1, b.rect(-315, -72, 130, 110, l.ground)},
                              {2, b.rect(-285, -55, 70, 80, l.boss)},
                              {3, b.rect(-330, -85, 660, 4, kEdge)},
                              {4, b.place(250, 35)},
                              {5, b.text("", 28, 10, -50)},
                              // What the icon at object 4 is: the dungeon's reward.
                              {6, b.text("REWARD", 14, 255, -19, kLight)}}));
    }
}

void guildDungeonDetailRows(Builder& b) {
    GapFrame panel;
    panel.objects = {b.rect(-350, 540, 700, 620, kPanel, 92), b.rect(-350, 540, 700, 4, kEdge),
                     b.text("DAMAGE RANKING", 22, 0, 560, kLight)};
    panel.areas = {guildDungeonArea(-340, 580, 680, 570)};
    b.setFrame(88, 0, panel);
    b.setFrame(88, 1, b.indexed({{0, b.rect(-300, 120, 600, 60, kBar, 85)}, {1, b.text("", 32, 0, 150, kLight)}}));
    b.setFrame(88, 2, b.button(150, 462, 190, 60, kButtonPlain, "REWARDS", 24));
    b.setFrame(88, 3,
               b.indexed({{0, b.rect(-340, 462, 290, 60, kBar)},
                          {1, b.rect(-330, 470, 44, 44, Rgb{60, 50, 20})},
                          {2, b.text("", 30, -180, 492)},
                          {3, b.rect(-40, 462, 180, 60, kBar)},
                          {4, b.text("RESET", 18, 50, 478, kLight)},
                          {5, b.text("", 22, 50, 504)}}));
    b.setFrame(88, 4, b.button(-170, -122, 340, 94, kButtonYes, "START", 40));

    // A ranking row (from its middle): six of them fill the list window (from 580 to 250 above
    // the bottom, 570 on the design screen), so a list at rest shows no sliver of a seventh
    // against the START button.
    constexpr int kRankerRow = 95;
    GapFrame other;
    other.objects = {b.rect(-330, -43, 660, 86, kBar)};
    other.areas = {guildDungeonArea(-330, -47, 660, kRankerRow)};
    b.setFrame(88, 6, other);
    GapFrame own;
    own.objects = {b.rect(-330, -43, 660, 86, kGuildDungeonOwnRow), b.rect(-330, -43, 8, 86, kGuildDungeonGold)};
    own.areas = {guildDungeonArea(-330, -47, 660, kRankerRow)};
    b.setFrame(88, 7, own);
    b.setFrame(88, 8,
               b.indexed({{0, b.rect(-310, -26, 60, 52, kPanel)},
                          {1, b.text("", 30, -280, 0)},
                          {2, b.text("", 28, -90, 0)},
                          {3, b.text("", 28, 200, 0, kLight)},
                          {4, guildDungeonMedal(b, -280, 0, kGuildDungeonGold)},
                          {5, guildDungeonMedal(b, -280, 0, kGuildDungeonSilver)},
                          {6, guildDungeonMedal(b, -280, 0, kGuildDungeonBronze)}}));

    // The kill rank reward popup, drawn at the screen centre.
    GapFrame popup;
    popup.objects = {b.rect(-330, -450, 660, 900, kPanel, 97), b.rect(-330, -450, 660, 6, kEdge),
                     b.rect(-330, 444, 660, 6, kEdge), b.text("KILL RANK REWARDS", 34, 0, -400, kLight)};
    // The list starts below the close button, which stands at the popup's top right.
    popup.areas = {guildDungeonArea(-310, -310, 620, 720)};
    b.setFrame(88, 9, popup);
    GapFrame reward = b.indexed({{0, b.rect(-300, -58, 600, 116, kBar)},
                                 {3, b.place(-40, 8)},
                                 {4, b.place(80, 8)},
                                 {5, b.place(200, 8)},
                                 {6, b.text("", 30, -220, 0)},
                                 {7, b.text("", 30, -220, 0)},
                                 {8, guildDungeonMedal(b, -220, 0, kGuildDungeonGold)},
                                 {9, guildDungeonMedal(b, -220, 0, kGuildDungeonSilver)},
                                 {10, guildDungeonMedal(b, -220, 0, kGuildDungeonBronze)}});
    reward.areas = {guildDungeonArea(-300, -60, 600, 120)};
    b.setFrame(88, 10, reward);
    // A kill reward's amount, drawn 30 above its icon's place: under the icon's face, on its plate.
    b.setFrame(88, 11, b.indexed({{1, b.text("", 20, 0, 66)}}));
    b.setFrame(88, 12, b.indexed({{0, b.rect(-340, 380, 140, 50, kBar)}, {1, b.text("", 28, -270, 405, kLight)}}));
    GapFrame hp = b.indexed({{0, b.rect(-190, 385, 530, 40, kHpBack)},
                             {1, b.rect(-190, 385, 530, 40, kHpRed)},
                             {2, b.text("", 24, 75, 405)}});
    hp.areas = {guildDungeonArea(-190, 385, 530, 40)};
    b.setFrame(88, 13, hp);
}

// The dungeon pictures: the dungeon's sky and ground with its boss standing in it.
void pictureRows(Builder& b) {
    for (int k = 0; k < 7; ++k) {
        const Look& l = kLooks[k];
        GapFrame f;
        f.objects = {b.rect(-350, 100, 700, 340, l.sky),
                     b.rect(-350, 350, 700, 90, l.ground),
                     b.rect(-90, 200, 180, 170, l.boss),
                     b.rect(-120, 180, 40, 60, l.boss),
                     b.rect(80, 180, 40, 60, l.boss),
                     b.rect(-55, 250, 36, 22, Rgb{100, 90, 30}),
                     b.rect(20, 250, 36, 22, Rgb{100, 90, 30}),
                     b.rect(-200, 330, 40, 40, l.ground),
                     b.rect(170, 320, 50, 50, l.ground),
                     b.text(l.bossName, 22, 0, 355, kLight)};
        b.setFrame(90, k, f);
    }
}

}  // namespace

void addGuildDungeonMenuRows(Builder& b) {
    guildDungeonListRows(b);
    guildDungeonDetailRows(b);
    pictureRows(b);
}

}  // namespace host
