// The sample animations' rows of the challenge popup ("Event5") and the limited-time offers
// ("Package1" rows 0 and 2).
#include "SampleChallengeAnimations.h"

#include <string>

namespace host {
namespace {

constexpr Rgb kChallengeGold{80, 62, 20};
constexpr Rgb kChallengeDim{0, 0, 0};
constexpr Rgb kChallengeTrack{8, 10, 18};
constexpr Rgb kRose{60, 22, 30};

GapArea challengeArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

// A reward box: the plate (0), the icon's place (2) and the amount (4).
GapFrame rewardBox(Builder& b, Rgb plate) {
    return b.indexed(
        {{0, b.rect(-290, -62, 110, 124, plate)}, {2, b.place(-235, -14)}, {4, b.text("", 22, -235, 46, kLight)}});
}

void addChallengeFrameRow(Builder& b) {
    GapFrame panel;
    panel.objects = {b.rect(-330, -560, 660, 1120, kPanel, 96), b.rect(-330, -560, 660, 80, kBar),
                     b.rect(-330, -480, 660, 4, kEdge), b.rect(-320, -384, 640, 908, kChallengeTrack, 80)};
    panel.areas = {challengeArea(-320, -380, 640, 900)};
    GapFrame title;
    title.objects = {b.text("CHALLENGES", 40, 0, -520, kLight)};
    std::vector<GapFrame> frames(9);
    frames[0] = panel;
    frames[1] = title;
    // Open and closed: hero stats 3/4, creatures 5/6, skills 7/8.
    const char* names[] = {"HERO", "CREATURES", "SKILLS"};
    for (int tab = 0; tab < 3; ++tab) {
        const int x = -320 + 215 * tab;
        frames[static_cast<std::size_t>(3 + 2 * tab)] = b.button(x, -470, 205, 76, kChallengeGold, names[tab], 28);
        frames[static_cast<std::size_t>(4 + 2 * tab)] = b.button(x, -470, 205, 76, kButtonPlain, names[tab], 28);
    }
    b.set(0, frames);
}

void addChallengeListRow(Builder& b) {
    std::vector<GapFrame> frames(11);
    // 0 a hero-stat row: its plate, the gauge's track, the description (6).
    GapFrame stat = b.indexed({{0, b.rect(-300, -70, 600, 140, kBar)},
                               {1, b.rect(-160, 28, 300, 20, kChallengeTrack)},
                               {6, b.text("", 22, -10, -6, kLight)}});
    stat.areas = {challengeArea(-300, -75, 600, 150)};
    frames[0] = stat;
    frames[10] = b.indexed({{0, b.text("", 28, -10, -42)}});
    // 1 and 2 the creature and skill rows: title (5), description (6), the three places (7-9).
    // The screen draws them 25 higher than their place in the list: their art sits 25 lower.
    for (int f : {1, 2}) {
        GapFrame collect = b.indexed({{0, b.rect(-300, -70, 600, 190, kBar)},
                                      {5, b.text("", 28, -10, -47)},
                                      {6, b.text("", 20, -10, -17, kLight)},
                                      {7, b.place(-120, 48)},
                                      {8, b.place(-10, 48)},
                                      {9, b.place(100, 48)}});
        collect.areas = {challengeArea(-300, -100, 600, 200)};
        frames[static_cast<std::size_t>(f)] = collect;
    }
    // 4 a creature's plate; 5 a skill's plate, cover (2), check (3), levels (4 below, 5 at);
    // area 0 the plate.
    frames[4] = b.indexed({{0, b.rect(-44, -44, 88, 88, kEdge)}});
    frames[4].areas = {challengeArea(-44, -44, 88, 88)};
    frames[5] = b.indexed({{0, b.rect(-44, -44, 88, 88, kButtonPlain)},
                           {2, b.rect(-44, 30, 88, 14, kEdge, 70)},
                           {3, b.rect(20, -44, 24, 24, kButtonYes)},
                           {4, b.text("", 18, 0, 56, kLight)},
                           {5, b.text("", 18, 0, 56)}});
    frames[5].areas = {challengeArea(-44, -44, 88, 88)};
    frames[6] = rewardBox(b, kPanel);
    // 7 claimable: the reward box lit and the claim button (its area).
    GapFrame claim = rewardBox(b, kChallengeGold);
    claim.objects[1] = b.rect(160, -40, 130, 80, kButtonYes);
    claim.objects[3] = b.text("CLAIM", 26, 225, 0);
    claim.areas = {challengeArea(160, -40, 130, 80)};
    frames[7] = claim;
    GapFrame claimed;
    claimed.objects = {b.rect(160, -30, 130, 60, kChallengeDim, 60), b.text("CLAIMED", 26, 225, 0, kLight)};
    frames[8] = claimed;
    // 9 the gauge: the bar (0, clipped to the share reached) and the progress (1); area 0 its extent.
    GapFrame gauge = b.indexed({{0, b.rect(-160, 28, 300, 20, kChallengeGold)}, {1, b.text("", 18, -10, 38)}});
    gauge.areas = {challengeArea(-160, 28, 300, 20)};
    frames[9] = gauge;
    b.set(1, frames);
}

void addChallengeShineRow(Builder& b) {
    std::vector<GapFrame> shine;
    for (int f = 0; f < 6; ++f) {
        GapFrame frame;
        frame.objects = {b.rect(-300 + f * 110, -556, 40, 6, kChallengeGold, 80)};
        shine.push_back(frame);
    }
    b.set(2, shine, 120);
}

// One offer's picture: title, the main reward's art and amount (13), the places of the further
// rewards (8 to 11, for rewards 1 to 4).
GapFrame offerPicture(Builder& b, const std::string& title, Rgb art) {
    GapFrame f = b.indexed({{0, b.rect(-340, -380, 680, 760, kPanel, 96)},
                            {1, b.rect(-340, -380, 680, 80, kRose)},
                            {2, b.rect(-340, -300, 680, 4, kEdge)},
                            {3, b.text(title, 38, 0, -340, kLight)},
                            {4, b.text("LIMITED TIME ONLY", 22, 0, -200, kLight)},
                            {5, b.rect(-300, 90, 600, 4, kEdge)},
                            {6, b.text("ALSO INSIDE", 22, 0, 110, kLight)},
                            {8, b.place(-210, 170)},
                            {9, b.place(-70, 170)},
                            {10, b.place(70, 170)},
                            {11, b.place(210, 170)},
                            {12, b.rect(-280, -170, 240, 220, art, 45)},
                            {13, b.text("", 44, -160, 70)}});
    // The showcase: a chest with its lid, band and lock over the glow.
    const Rgb wood{42, 26, 14};
    f.objects.push_back(b.rect(-250, -75, 180, 105, wood));
    f.objects.push_back(b.rect(-256, -135, 192, 62, Rgb{34, 20, 10}));
    f.objects.push_back(b.rect(-250, -55, 180, 12, kChallengeGold));
    f.objects.push_back(b.rect(-176, -98, 32, 40, kChallengeGold));
    f.objects.push_back(b.rect(-238, -150, 14, 14, kWhite, 70));
    f.objects.push_back(b.rect(-92, -160, 10, 10, kWhite, 60));
    return f;
}

}  // namespace

GapLayout challengeLayout() {
    Builder b(3);
    addChallengeFrameRow(b);
    addChallengeListRow(b);
    addChallengeShineRow(b);
    return b.layout();
}

void addLimitTimeOfferRows(Builder& b) {
    b.setFrame(0, 0, offerPicture(b, "STAGE CLEAR OFFER", kChallengeGold));
    b.setFrame(0, 1, offerPicture(b, "COMEBACK OFFER", Rgb{30, 40, 80}));
    b.setFrame(2, 0,
               b.indexed({{0, b.rect(-220, -275, 440, 54, kBar)},
                          {1, b.text("ENDS IN", 22, -120, -248, kLight)},
                          {2, b.text("", 30, 60, -248)}}));
    b.setFrame(2, 3, b.button(-110, 290, 220, 76, kButtonNo, "CLOSE", 30));
}

}  // namespace host
