#include "SampleGuildBossAnimations.h"

namespace host {

namespace {

GapArea guildBossArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

constexpr Rgb kGuildBossGold = kMedalGold;
constexpr Rgb kGuildBossSilver = kMedalSilver;
constexpr Rgb kGuildBossBronze = kMedalBronze;
constexpr Rgb kGuildBossBossRed{72, 18, 22};
constexpr Rgb kGuildBossOwnRow{22, 42, 30};
// A ranking row: five of them fill the list window (from 620 to 250 above the bottom, 530 on the
// design screen), so a list at rest shows no sliver of a sixth against the FIGHT button.
constexpr int kRowH = 106;
constexpr int kRowMid = kRowH / 2;

GapObject medal(Builder& b, int x, int y, Rgb c, const char*) { return rankMedal(b, x, y, c); }

}  // namespace

GapObject rankMedal(Builder& b, int x, int y, Rgb c) { return b.rect(x - 26, y - 26, 52, 52, c); }

void addGuildBossMenu1Rows(Builder& b) {
    // The screen, drawn from the top centre: the list runs from y 620 down.
    GapFrame panel;
    panel.objects = {b.rect(-350, 530, 700, 620, kPanel, 92), b.rect(-350, 608, 700, 4, kEdge)};
    panel.areas = {guildBossArea(-340, 610, 680, 600)};
    b.setFrame(62, 0, panel);
    GapFrame title;
    title.objects = {b.rect(-220, 160, 440, 64, kBar), b.text("GUILD BOSS", 40, 0, 192, kLight)};
    b.setFrame(62, 1, title);
    b.setFrame(62, 2, b.button(150, 540, 190, 60, kButtonPlain, "REWARDS", 24));
    b.setFrame(62, 3,
               b.indexed({{0, b.rect(-340, 540, 280, 60, kBar)},
                          {1, b.rect(-330, 548, 44, 44, Rgb{40, 70, 90})},
                          {2, b.text("", 30, -170, 570)},
                          {3, b.rect(-50, 540, 190, 60, kBar)},
                          {4, b.text("NEXT", 20, -20, 570, kLight)},
                          {5, b.text("", 26, 60, 570)}}));
    b.setFrame(62, 4, b.button(-170, -122, 340, 94, kButtonYes, "FIGHT", 40));

    // A ranking row's background, with the word for what its number (object 3 of frame 8)
    // counts: the member's damage to the boss.
    GapFrame other;
    other.objects = {b.rect(-330, 4, 660, kRowH - 8, kBar), b.text("DAMAGE", 18, 290, kRowMid, kLight)};
    other.areas = {guildBossArea(-330, 0, 660, kRowH)};
    b.setFrame(62, 6, other);
    GapFrame own;
    own.objects = {b.rect(-330, 4, 660, kRowH - 8, kGuildBossOwnRow), b.rect(-330, 4, 8, kRowH - 8, kGuildBossGold),
                   b.text("DAMAGE", 18, 290, kRowMid, kLight)};
    own.areas = {guildBossArea(-330, 0, 660, kRowH)};
    b.setFrame(62, 7, own);
    b.setFrame(62, 8,
               b.indexed({{0, b.rect(-310, kRowMid - 26, 60, 52, kPanel)},
                          {1, b.text("", 30, -280, kRowMid)},
                          {2, b.text("", 30, -100, kRowMid)},
                          {3, b.text("", 30, 200, kRowMid, kLight)},
                          {4, medal(b, -280, kRowMid, kGuildBossGold, "1")},
                          {5, medal(b, -280, kRowMid, kGuildBossSilver, "2")},
                          {6, medal(b, -280, kRowMid, kGuildBossBronze, "3")}}));

    // The reward popup, drawn at the screen centre.
    GapFrame popup;
    popup.objects = {b.rect(-330, -540, 660, 1080, kPanel, 97), b.rect(-330, -540, 660, 6, kEdge),
                     b.rect(-330, 534, 660, 6, kEdge)};
    popup.areas = {guildBossArea(-310, -430, 620, 940)};
    b.setFrame(62, 9, popup);
    GapFrame reward;
    // A reward row: its icons, each with its amount under it, and the ranks it is for.
    reward.objects = {b.rect(-300, 4, 600, 150, kBar),
                      b.place(0, 0),
                      b.place(0, 0),
                      b.place(-20, 66),
                      b.place(100, 66),
                      b.place(220, 66),
                      b.text("", 30, -220, 79),
                      b.text("", 30, -220, 79),
                      medal(b, -220, 79, kGuildBossGold, "1"),
                      medal(b, -220, 79, kGuildBossSilver, "2"),
                      medal(b, -220, 79, kGuildBossBronze, "3")};
    reward.areas = {guildBossArea(-300, 0, 600, 160)};
    b.setFrame(62, 10, reward);
    b.setFrame(62, 11, b.indexed({{0, b.text("", 38, 0, -480, kLight)}}));

    // The boss above the list: a horned shape whose eyes glow in turn.
    for (int f = 0; f < 4; ++f) {
        const std::uint8_t glow = static_cast<std::uint8_t>(60 + 10 * (f < 2 ? f : 4 - f));
        GapFrame boss;
        boss.objects = {b.rect(-130, 250, 260, 270, kGuildBossBossRed),
                        b.rect(-150, 230, 40, 70, kGuildBossBossRed),
                        b.rect(110, 230, 40, 70, kGuildBossBossRed),
                        b.rect(-80, 320, 50, 30, Rgb{100, 90, 20}, glow),
                        b.rect(30, 320, 50, 30, Rgb{100, 90, 20}, glow),
                        b.rect(-70, 420, 140, 24, Rgb{20, 4, 6}),
                        b.text("ANCIENT GOLEM", 26, 0, 500, kLight)};
        b.setFrame(54, f, boss);
    }
}

}  // namespace host
