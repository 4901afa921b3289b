// Sample frames of the guild war screen: its field, panel, buttons and round list (row 56 of
// "velmarch_menu1", beside the arena's versus popup frames 11, 14 and 15 it shares), the
// rankings and rank rewards popups (row 80) and the round banner ("velmarch_menu2" row 6).
// Positions are design pixels from the point each frame is drawn at, on the 720 x 1400 design
// screen.
#include "SampleGuildWarAnimations.h"

#include <map>

namespace host {

namespace {

GapArea guildWarBox(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

constexpr Rgb kGuildWarSky{14, 20, 38};
constexpr Rgb kHills{16, 30, 22};
constexpr Rgb kGround{30, 26, 16};
constexpr Rgb kOwnBlue{20, 36, 70};
constexpr Rgb kFoeRed{62, 20, 22};
constexpr Rgb kGuildWarGold{92, 74, 20};
constexpr Rgb kGuildWarSilver{74, 76, 80};
constexpr Rgb kGuildWarBronze{68, 42, 20};
constexpr Rgb kGuildWarOwnRow{20, 42, 30};
constexpr Rgb kWon{20, 60, 30};
constexpr Rgb kLost{60, 18, 18};

// The opponents' places of the round list, from the bottom centre: rows of three, then one.
// A place (the arena's card, 200 wide) keeps 25 from the next and 25 from the panel's sides.
constexpr int kSlotX[7] = {-225, 0, 225, -225, 0, 225, 0};
constexpr int kSlotY[7] = {-890, -890, -890, -600, -600, -600, -310};

void addField(Builder& b) {
    // The field the two formations walk onto: hills at the versus panel's foot, then the ground
    // from under the panel, so that every figure and its name tag (from y 274) stand on it. The
    // ground runs on under the bottom bar, which meets it on a taller phone too, and reaches the
    // sides of a view the design is scaled down to.
    b.setFrame(56, 0,
               b.indexed({{0, b.rect(-720, -1800, 1440, 3600, kGuildWarSky)},
                          {1, b.rect(-720, 200, 1440, 60, kHills)},
                          {2, b.rect(-720, 250, 1440, 1750, kGround)},
                          {3, b.rect(-2, 560, 4, 700, kEdge, 60)}}));
    GapFrame versus = b.indexed({{0, b.rect(-350, 20, 700, 248, kPanel, 92)},
                                 {1, b.rect(-350, 20, 350, 6, kOwnBlue)},
                                 {2, b.rect(0, 20, 350, 6, kFoeRed)},
                                 {3, b.text("VS", 50, 0, 120, kLight)},
                                 {4, b.text("", 22, -200, 246)},
                                 {5, b.text("WEEK ENDS IN", 18, -200, 222, kLight)},
                                 {6, b.text("ROUND ENDS IN", 18, 200, 222, kLight)},
                                 {10, b.place(-250, 110)},
                                 {11, b.place(250, 110)},
                                 {14, b.text("", 22, 200, 246)},
                                 {15, b.text("", 26, 0, 56, kLight)}});
    b.setFrame(56, 1, versus);
    const char* captions[4] = {"ROUNDS", "REWARDS", "WAR SHOP", "RANKING"};
    const Rgb faces[4] = {kButtonYes, kButtonPlain, kButtonPlain, kButtonPlain};
    // The buttons stand from the bottom centre, over the bottom bar, as the formations do: the
    // front row's feet stay 16 above them on a phone of any height.
    for (int i = 0; i < 4; ++i)
        b.setFrame(56, 2 + i, b.button(-350 + 178 * i, -234, 166, 80, faces[i], captions[i], 24));
    // A figure's name tag, drawn at the top of its head: it stands clear above the head, and the
    // panel above ends short of the front figure's tag.
    b.setFrame(56, 6, b.indexed({{0, b.text("", 20, 0, -28, kLight)}}));
    // The guilds' names and war points, each count followed by what it counts.
    b.setFrame(56, 8,
               b.indexed({{0, b.text("", 28, -200, 170, kLight)},
                          {2, b.text("", 26, 200, 198)},
                          {3, b.text("", 28, 200, 170, kLight)},
                          {5, b.text("", 26, -200, 198)},
                          {6, b.text("POINTS", 16, -130, 199, kLight)},
                          {7, b.text("POINTS", 16, 270, 199, kLight)}}));
}

void addRoundList(Builder& b) {
    std::map<int, GapObject> places;
    for (int i = 0; i < 7; ++i) places[i] = b.place(kSlotX[i], kSlotY[i]);
    // Solid enough that the field's bands behind do not read as the cards' backgrounds. It runs
    // up behind the versus panel, which is drawn over it, so that on a phone taller than the
    // design the two meet instead of leaving a band of empty field between them; it ends on the
    // bottom bar.
    places[7] = b.rect(-350, -1380, 700, 1240, kPanel, 96);
    places[8] = b.text("TODAY'S OPPONENTS", 26, 0, -1072, kLight);
    places[10] = b.text("", 24, 0, -1044);
    // Objects 0-6 are the places (empty); the panel and its texts come after them.
    b.setFrame(56, 9, b.indexed(places));
    // A fought place: a see-through tint over the card, its word on a solid band across the figure.
    for (const bool won : {true, false})
        b.setFrame(56, won ? 12 : 13,
                   b.indexed({{0, b.rect(-100, -130, 200, 270, won ? kWon : kLost, 70)},
                              {1, b.rect(-100, -72, 200, 64, won ? kWon : kLost)},
                              {2, b.text(won ? "WON" : "LOST", 40, 0, -40, kLight)}}));
    // The arena's card (frame 11) gets the area that chooses the opponent: the figure and card.
    std::vector<GapFrame>& row = b.frames(56);
    if (row.size() > 11 && row[11].areas.empty()) row[11].areas = {guildWarBox(-100, -150, 200, 290)};
}

GapFrame medalled(Builder& b, std::map<int, GapObject> objects) {
    objects[4] = b.rect(-312, -22, 44, 44, kGuildWarGold);
    objects[5] = b.rect(-312, -22, 44, 44, kGuildWarSilver);
    objects[6] = b.rect(-312, -22, 44, 44, kGuildWarBronze);
    return b.indexed(objects);
}

void addRankings(Builder& b) {
    // Opaque: the war's field and figures do not show through the lists.
    GapFrame panel = b.indexed({{0, b.rect(-345, -610, 690, 1180, kPanel)},
                                {1, b.rect(-345, -610, 690, 80, kBar)},
                                {7, b.text("RANKING", 34, 0, -570, kLight)}});
    panel.areas = {guildWarBox(-335, -420, 670, 960)};
    b.setFrame(80, 0, panel);
    b.setFrame(80, 1, b.button(-335, -515, 330, 76, kButtonYes, "MEMBERS", 26));
    b.setFrame(80, 2, b.button(-335, -515, 330, 76, kButtonPlain, "MEMBERS", 26));
    b.setFrame(80, 3, b.button(5, -515, 330, 76, kButtonYes, "GUILDS", 26));
    b.setFrame(80, 4, b.button(5, -515, 330, 76, kButtonPlain, "GUILDS", 26));

    GapFrame podium = b.indexed({{0, b.rect(-90, -240, 180, 170, kGuildWarGold, 35)},
                                 {1, b.rect(-310, -200, 180, 130, kGuildWarSilver, 35)},
                                 {2, b.rect(130, -180, 180, 110, kGuildWarBronze, 35)},
                                 {3, b.text("1", 30, 0, -220, kLight)},
                                 {4, b.text("2", 30, -220, -180, kLight)},
                                 {5, b.text("3", 30, 220, -160, kLight)},
                                 {7, b.place(0, -250)},
                                 {8, b.place(-220, -210)},
                                 {9, b.place(220, -190)},
                                 {10, b.text("", 24, 0, -130)},
                                 {11, b.text("", 22, 0, -100, kLight)},
                                 {12, b.text("", 24, -220, -130)},
                                 {13, b.text("", 22, -220, -100, kLight)},
                                 {14, b.text("", 24, 220, -130)},
                                 {15, b.text("", 22, 220, -100, kLight)}});
    podium.areas = {guildWarBox(-335, -60, 670, 620)};
    b.setFrame(80, 5, podium);

    for (int own = 0; own < 2; ++own) {
        // Object 0 the rank's plate is hidden on the frame and drawn by the screen after the
        // background (object 2).
        GapFrame back = medalled(b, {{0, b.rect(-318, -22, 56, 44, kPanel)},
                                     {1, b.text("", 26, -290, 0)},
                                     {2, b.rect(-330, -46, 660, 92, own ? kGuildWarOwnRow : kBar, own ? 100 : 70)},
                                     {3, b.place(-220, 0)}});
        back.areas = {guildWarBox(-330, -50, 660, 100)};
        b.setFrame(80, 6 + own, back);
    }
    b.setFrame(80, 8, b.indexed({{7, b.text("", 26, 250, 0, kGuildWarGold)}, {8, b.text("", 20, -120, 18, kLight)}}));
    b.setFrame(80, 11, b.indexed({{2, b.text("", 26, -40, 0)}, {7, b.text("", 26, 250, 0, kGuildWarGold)}}));
    b.setFrame(80, 12, b.indexed({{0, b.text("", 26, -100, -12)}}));

    // A reward row: its icons, each with its amount under it, and the ranks it is for.
    GapFrame reward = b.indexed({{0, b.rect(-330, -70, 660, 140, kBar, 70)},
                                 {1, b.rect(-330, -70, 6, 140, kEdge)},
                                 {2, b.rect(-190, -60, 2, 120, kEdge, 50)},
                                 {3, b.place(-90, -12)},
                                 {4, b.place(50, -12)},
                                 {5, b.place(190, -12)},
                                 {6, b.text("", 28, -260, 0, kLight)},
                                 {7, b.text("", 20, -260, 30)},
                                 {8, b.rect(-284, -24, 48, 48, kGuildWarGold)},
                                 {9, b.rect(-284, -24, 48, 48, kGuildWarSilver)},
                                 {10, b.rect(-284, -24, 48, 48, kGuildWarBronze)}});
    reward.areas = {guildWarBox(-330, -75, 660, 150)};
    b.setFrame(80, 13, reward);
}

}  // namespace

void addGuildWarMenu1Rows(Builder& b) {
    addField(b);
    addRoundList(b);
    addRankings(b);
}

void addGuildWarMenu2Rows(Builder& b) {
    // Slides in, holds, fades; the last frame is empty so nothing stays once it has played.
    std::vector<GapFrame> banner;
    for (int f = 0; f < 12; ++f) {
        const int alpha = f < 3 ? 40 + 20 * f : f < 9 ? 100 : 100 - 25 * (f - 8);
        const int x = f < 3 ? -120 + 40 * f : 0;
        banner.push_back(b.indexed({{0, b.rect(x - 220, -60, 440, 120, kPanel, static_cast<std::uint8_t>(alpha))},
                                    {1, b.rect(x - 220, -60, 440, 6, kGuildWarGold, static_cast<std::uint8_t>(alpha))},
                                    {2, b.text("ROUND", 30, x - 50, -4, kLight)},
                                    {9, b.text("", 54, x + 90, -4, kGuildWarGold)}}));
    }
    banner.push_back(GapFrame());
    b.set(6, banner, 120);
}

}  // namespace host
