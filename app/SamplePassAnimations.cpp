#include "SamplePassAnimations.h"

#include "SampleBuilder.h"

namespace host {

namespace {

constexpr Rgb kPassGold{86, 66, 18};
constexpr Rgb kPassDim{30, 30, 34};
constexpr Rgb kPassTrack{8, 10, 18};
constexpr Rgb kPremium{40, 22, 52};
constexpr Rgb kBadge{80, 20, 24};

// A pass's panel: the title, the premium offer's label with the package's amount (object
// amountObject) and the two strips' captions; area 0 the ladder's window.
GapFrame passPanel(Builder& b, const char* title, const char* subtitle, int amountObject, Rgb tint) {
    std::map<int, GapObject> objects{{0, b.rect(-340, -600, 680, 1170, kPanel, 96)},
                                     {1, b.rect(-340, -600, 680, 90, tint)},
                                     {2, b.text(title, 40, 0, -570, kLight)},
                                     {3, b.text(subtitle, 20, 0, -530, kWhite)},
                                     {4, b.text("PREMIUM PASS", 26, -160, -485, kLight)},
                                     {5, b.text("PREMIUM REWARDS", 22, -220, -390, kWhite)},
                                     {6, b.rect(-330, -150, 660, 610, kPassTrack, 60)},
                                     {7, b.rect(-340, -600, 680, 6, kEdge)},
                                     {8, b.rect(-340, 564, 680, 6, kEdge)}};
    objects[amountObject] = b.text("", 24, -160, -450, kWhite);
    GapFrame panel = b.indexed(objects);
    panel.areas = {Builder::area(-330, -150, 660, 610)};
    return panel;
}

// The premium summary: a strip (object 0), the slots (objects 1 on, icons drawn there) and
// the amounts (from amountObject).
GapFrame summary(Builder& b, int slots, int amountObject) {
    std::map<int, GapObject> objects{{0, b.rect(-330, -370, 660, 170, kBar)}};
    const int pitch = slots > 2 ? 105 : 200;
    const int first = -(slots - 1) * pitch / 2;
    for (int i = 0; i < slots; ++i) {
        const int x = first + i * pitch;
        objects[1 + i] = b.place(x, -300);
        objects[amountObject + i] = b.text("", 20, x, -232, kLight);
    }
    return b.indexed(objects);
}

GapLayout passLayout() {
    Builder b(3);
    std::vector<GapFrame> main(14);
    main[0] = passPanel(b, "LEVEL PASS", "Level up your account to claim every reward", 11, Rgb{20, 34, 60});
    // 1: the ladder's column captions and the window's top edge.
    main[1].objects = {b.text("FREE", 22, -195, -172, kLight), b.text("LEVEL", 22, 0, -172, kLight),
                       b.text("PREMIUM", 22, 195, -172, kPassGold), b.rect(-330, -152, 660, 3, kEdge)};
    // 2: a free reward (120 high with its margin).
    main[2] = b.indexed({{0, b.rect(-320, -55, 250, 110, kBar)},
                         {1, b.text("FREE", 16, -125, -38, kLight)},
                         {2, b.place(-240, 0)},
                         {3, b.text("", 24, -140, 0, kWhite)}});
    main[2].areas = {Builder::area(-320, -60, 250, 120)};
    // 3: the free reward still to reach.
    main[3].objects = {b.rect(-320, -55, 250, 110, kPassDim, 55)};
    // 4: the premium package's buy button (object 4 the price).
    main[4] = b.indexed({{0, b.rect(120, -520, 200, 80, kButtonYes)},
                         {1, b.text("UNLOCK", 22, 220, -500, kWhite)},
                         {4, b.text("", 22, 220, -468, kLight)}});
    main[4].areas = {Builder::area(120, -520, 200, 80)};
    // 5 and 6: a premium reward and its frame.
    main[5] = b.indexed({{0, b.rect(70, -55, 250, 110, kPremium)},
                         {1, b.text("PREMIUM", 16, 255, -38, kPassGold)},
                         {2, b.place(130, 0)},
                         {3, b.text("", 24, 240, 0, kWhite)}});
    main[5].areas = {Builder::area(70, -60, 250, 120)};
    main[6].objects = {b.rect(70, -55, 250, 4, kPassGold), b.rect(70, 51, 250, 4, kPassGold), b.rect(70, -55, 4, 110, kPassGold),
                       b.rect(316, -55, 4, 110, kPassGold)};
    // 7 and 8: the level, reached or still to reach (object 1).
    main[7] = b.indexed({{0, b.rect(-55, -40, 110, 80, kPassGold)}, {1, b.text("", 30, 0, 0, kWhite)}});
    main[8] = b.indexed({{0, b.rect(-55, -40, 110, 80, kPassDim)}, {1, b.text("", 30, 0, 0, kLight)}});
    // 9: the free reward taken.
    main[9].objects = {b.rect(-320, -55, 250, 110, kPassDim, 70), b.text("CLAIMED", 18, -130, 38, kPassGold)};
    // 10: the premium marks, one object each: 0 locked, 1 taken. The marks and the tags stand
    // beside the reward's icon plate, which is drawn over the card's left part.
    main[10].objects = {b.text("LOCKED", 22, 255, 36, Rgb{80, 40, 40}), b.text("CLAIMED", 22, 255, 36, kLight)};
    // 11: the premium pass is on.
    main[11].objects = {b.rect(120, -520, 200, 80, kPassGold), b.text("PREMIUM ON", 22, 220, -480, kWhite)};
    // 12: the summary (six entries); 13 the bonus badge (object 1 the percentage).
    main[12] = summary(b, 6, 7);
    main[13] = b.indexed({{0, b.rect(270, -548, 80, 44, kBadge)}, {1, b.text("", 22, 310, -526, kWhite)}});
    b.set(0, main);

    // Row 1: the level pass header's shine, sweeping across the title bar.
    std::vector<GapFrame> shine(6);
    for (int f = 0; f < 6; ++f) shine[static_cast<std::size_t>(f)].objects = {b.rect(-330 + f * 110, -598, 40, 86, kWhite, 18)};
    b.set(1, shine, 80);

    // Row 2: the treasure-box pass's panel and its two-entry summary.
    std::vector<GapFrame> box(13);
    box[0] = passPanel(b, "TREASURE PASS", "Raise your magic box level to claim every reward", 10, Rgb{46, 30, 10});
    box[12] = summary(b, 2, 3);
    b.set(2, box);
    return b.layout();
}

}  // namespace

void writeSamplePassAnimations(const std::string& root) { testsupport::writeGapFile(root, "Event2", passLayout()); }

}  // namespace host
