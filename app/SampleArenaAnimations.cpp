// The arena screen's rows of the sample menus: the main view, popups, cards and versus of
// "velmarch_menu1", the cancel button and greyed end button of "velmarch_menu", and the
// versus effect of "velmarch_menu2". Positions are design pixels from the point a frame is
// drawn at (the screen centre, or the bottom centre for the bars).
#include <map>

#include "SampleArenaAnimations.h"

namespace host {

namespace {

constexpr Rgb kGold{95, 80, 20};
constexpr Rgb kSilver{75, 75, 80};
constexpr Rgb kBronze{70, 45, 25};
constexpr Rgb kWin{25, 70, 35};
constexpr Rgb kLoss{75, 25, 25};
constexpr Rgb kGrey{35, 35, 38};
constexpr Rgb kPowerIcon{92, 32, 22};

}  // namespace

GapArea areaOf(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}


namespace {

GapFrame panel(Builder& b, std::map<int, GapObject> objects, int x = -340, int y = -620, int w = 680, int h = 1160) {
    // Opaque: the popup hides the main view; the dim layer behind it darkens the rest.
    objects[0] = b.rect(x, y, w, h, kPanel);
    return b.indexed(objects);
}

// Row 50 of "velmarch_menu1": every frame of the main view and its popups.
std::vector<GapFrame> mainRow(Builder& b) {
    std::vector<GapFrame> f(63);
    // The bar: the arena coins (their caption, count and help button). Object 11 is the ticket
    // icon's place, beside the tickets of frame 1; object 6 the league-list button's base.
    f[0] = b.indexed({{0, b.rect(-360, -610, 720, 80, kBar)},
                      {6, b.place(-270, 210)},
                      {11, b.place(-270, -490)},
                      {18, b.place(300, -570)},
                      {20, b.text("", 30, 200, -570, kLight)},
                      {21, b.text("ARENA COINS", 24, 20, -570)}});
    // The tickets and the season clock in the top panel; the league (icon, caption, name) in a
    // band under the three best. The icon's place is also the top-three popup's league icon,
    // 570 higher.
    f[1] = b.indexed({{0, b.place(-270, 20)},
                      {1, b.text("", 32, -40, 35, kLight)},
                      {2, b.text("", 26, 200, -455)},
                      {3, b.text("", 32, -170, -490, kLight)},
                      {4, b.rect(-340, -520, 680, 100, kBar, 90)},
                      {5, b.text("SEASON ENDS IN", 22, 200, -492)},
                      {6, b.rect(-340, -30, 680, 100, kBar, 90)},
                      {7, b.text("LEAGUE", 22, -40, -5)}});
    f[2] = b.button(-340, 150, 160, 70, kButtonPlain, "REWARD", 26);
    f[3] = b.button(-170, 150, 160, 70, kButtonPlain, "SHOP", 26);
    // What every finished fight pays, under its caption's word.
    f[4] = b.indexed({{0, b.rect(-340, -70, 680, 60, kBar)},
                      {1, b.text("REWARDS", 20, -270, -40)},
                      {3, b.place(-150, -40)},
                      {4, b.text("", 28, -70, -40)},
                      {6, b.place(90, -40)},
                      {7, b.text("", 28, 170, -40)}});
    f[14] = b.indexed({{0, b.rect(-25, -25, 50, 50, kBronze)},
                        {1, b.rect(-25, -25, 50, 50, kSilver)},
                        {2, b.rect(-25, -25, 50, 50, kGold)}});
    f[15] = b.button(250, -690, 100, 70, kButtonNo, "X", 34);
    // The opponent in the arena fight: rank, face, name and power on the left; score and the
    // points a win and a loss are worth, under their captions (26, 30), on the right. The guild
    // war's bar shares the frame; its enemy guild icon, raised above object 11, stays on the bar.
    f[17] = b.indexed({{0, b.rect(-360, -200, 720, 200, kPanel, 95)},
                       {10, b.text("", 26, -300, -128)},
                       {11, b.text("", 30, -300, -128, kLight)},
                       {12, b.rect(-320, -148, 40, 40, kGold)},
                       {13, b.rect(-320, -148, 40, 40, kSilver)},
                       {14, b.rect(-320, -148, 40, 40, kBronze)},
                       {15, b.place(-220, -130)},
                       {17, b.text("", 30, -40, -170, kLight)},
                       {18, b.text("", 26, -20, -132)},
                       {21, b.text("", 26, 150, -170)},
                       {25, b.text("", 26, 150, -132, Rgb{40, 90, 40})},
                       {26, b.text("WIN", 16, 150, -110)},
                       {29, b.text("", 26, 250, -132, Rgb{90, 40, 40})},
                       {30, b.text("LOSS", 16, 250, -110)}});
    f[18] = b.button(200, -90, 140, 70, kButtonNo, "END", 28);
    // The next ticket's countdown, under the tickets.
    f[19] = b.indexed({{0, b.rect(-240, -465, 140, 36, kBar)}, {1, b.text("", 24, -170, -447)}});
    // The season rewards' caption over their places (frame 51); the list window (the area)
    // under its own caption.
    f[20] = panel(b, {{1, b.place(0, -180)},
                      {2, b.text("SEASON REWARDS", 22, -160, -357)},
                      {3, b.text("DAILY RANK REWARDS", 22, -140, -212)}});
    f[20].areas = {areaOf(-320, -195, 640, 730)};
    // The own rank under the league icon; the league's name and the two clocks, each with
    // its caption, on the right.
    f[21] = b.indexed({{0, b.text("", 40, -240, -440, kLight)},
                       {1, b.place(-240, -545)},
                       {2, b.rect(-320, -600, 640, 220, kBar, 90)},
                       {3, b.text("", 34, 80, -565, kLight)},
                       {4, b.text("RANK", 22, -240, -482)},
                       {5, b.text("", 26, 170, -515)},
                       {6, b.text("SEASON ENDS IN", 22, -20, -515)},
                       {7, b.text("DAILY RANKING IN", 22, -20, -460)},
                       {10, b.text("", 26, 170, -460)}});
    // A reward's icon (70 high) with its amount under it; six places from object 3 on, a
    // step of 80 apart.
    f[22] = b.indexed({{0, b.rect(-320, -60, 640, 120, kBar)},
                        {3, b.place(-120, -12)},
                        {4, b.place(-40, -12)},
                        {5, b.text("", 28, -240, 0, kLight)},
                        {6, b.text("", 22, -240, 25)},
                        {7, b.rect(-260, -20, 40, 40, kGold)},
                        {8, b.rect(-260, -20, 40, 40, kSilver)},
                        {9, b.rect(-260, -20, 40, 40, kBronze)}});
    f[22].areas = {areaOf(-320, -65, 640, 130)};
    f[23] = panel(b, {{1, b.place(0, -520)},
                      {8, b.place(80, -575)},
                      {9, b.text("ARENA COINS", 24, -40, -575)},
                      {10, b.text("", 30, 160, -575, kLight)}});
    f[24] = b.indexed({{0, b.rect(-320, 0, 640, 46, kBar)}, {1, b.text("", 28, -170, 23, kLight)}});
    f[24].areas = {areaOf(-320, 0, 640, 50)};
    for (int c = 0; c < 3; ++c) {
        const int cx = -210 + 210 * c;
        // The goods' icon (105 wide at its scale of 1.5) on the left; its name, amount and price
        // (the price item's icon, 70 wide, and the count) in the column on its right.
        f[static_cast<std::size_t>(25 + c)] = b.indexed({{0, b.rect(cx - 100, 0, 200, 150, kButtonPlain)},
                                                          {2, b.place(cx - 48, 75)},
                                                          {3, b.text("", 24, cx + 50, 70)},
                                                          {4, b.text("", 22, cx + 50, 30, kLight)},
                                                          {6, b.place(cx + 40, 115)},
                                                          {7, b.text("", 24, cx + 88, 115)}});
        f[static_cast<std::size_t>(25 + c)].areas = {areaOf(cx - 100, 0, 200, 160)};
    }
    // Drawn at the goods icon's x: the cell starts 52 left of it. An opaque veil over the whole
    // cell, the mark alone on it (the screen draws no goods under it).
    f[28] = b.indexed({{0, b.rect(-54, 0, 203, 150, Rgb{8, 8, 10})}, {1, b.text("SOLD OUT", 30, 48, 75, kLoss)}});
    f[29] = b.indexed({{0, b.place(0, 0)}, {1, b.text("", 24, 180, 23)}});
    // The list window (the area) under the clocks, over the refresh button.
    f[30] = panel(b, {{1, b.place(0, -420)},
                      {9, b.text("SEASON ENDS IN", 22, -120, -595)},
                      {10, b.text("", 26, -120, -560)},
                      {12, b.text("", 30, 220, -570, kLight)},
                      {13, b.place(140, -570)}});
    f[30].areas = {areaOf(-320, -500, 640, 720)};
    f[31] = b.indexed({{0, b.rect(-320, -55, 640, 110, kBar)}, {3, b.place(-270, 0)}});
    f[31].areas = {areaOf(-320, -55, 640, 120)};
    f[32] = b.indexed({{0, b.rect(-210, -20, 40, 40, kGrey)},
                       {1, b.text("", 26, -190, 0)},
                       {2, b.text("", 28, -60, -25, kLight)},
                       {3, b.text("", 24, -60, 15)},
                       {4, b.rect(-210, -20, 40, 40, kGold)},
                       {5, b.rect(-210, -20, 40, 40, kSilver)},
                       {6, b.rect(-210, -20, 40, 40, kBronze)},
                       // A fought player's mark: its word on its band, where the FIGHT button was.
                       {7, b.rect(170, -35, 130, 70, kWin)},
                       {8, b.rect(170, -35, 130, 70, kLoss)},
                       {9, b.text("WIN", 26, 235, 0, kLight)},
                       {10, b.text("LOSE", 26, 235, 0, kLight)}});
    f[33] = b.button(170, -35, 130, 70, kButtonYes, "FIGHT", 26);
    f[34] = b.button(-120, 330, 240, 70, kButtonPlain, "REFRESH", 26);
    f[35] = b.button(-150, 540, 300, 80, kButtonYes, "BATTLE", 34);
    f[36] = b.indexed({{0, b.rect(170, -35, 130, 70, kGrey)}, {1, b.text("FIGHT", 26, 235, 0, kGrey)}});
    f[37] = b.indexed({{0, b.rect(-150, 540, 300, 80, kGrey)}, {1, b.text("BATTLE", 34, 0, 580, kGrey)}});
    // The main view's panel, from the centre; it runs on down behind the rewards bar (drawn at the
    // view's bottom, over it) to the bottom of a tall phone, so no band of the dimmed lobby shows
    // between the two.
    f[38] = b.indexed({{0, b.rect(-360, -620, 720, 1440, kPanel, 60)}});
    f[40] = b.indexed({{0, b.place(0, 0)}, {1, b.text("", 24, 80, 15)}});
    f[41] = b.indexed({{0, b.rect(-340, -400, 680, 360, kBar, 80)},
                        {13, b.place(0, -170)},
                        {14, b.place(-220, -150)},
                        {15, b.place(220, -150)},
                        {16, b.text("", 26, 0, -90, kLight)},
                        {17, b.text("", 22, 0, -60)},
                        {18, b.text("", 26, -220, -86, kLight)},
                        {19, b.text("", 22, -220, -56)},
                        {20, b.text("", 26, 220, -86, kLight)},
                        {21, b.text("", 22, 220, -56)}});
    f[42] = b.button(0, 150, 160, 70, kButtonPlain, "RANKING", 24);
    // The own card stands 240 above the centre; the rankers' window (the area) is below it.
    f[43] = panel(b, {{1, b.place(0, -130)}, {6, b.place(-250, -365)}, {8, b.text("", 34, 0, -365, kLight)}}, -340,
                  -420, 680, 960);
    f[43].areas = {areaOf(-320, -180, 640, 700)};
    // The list window (the area) under the title, its rows at 0.9.
    f[44] = panel(b, {{1, b.place(0, -480)}, {2, b.text("BATTLE LOG", 34, 0, -575, kLight)}});
    f[44].areas = {areaOf(-320, -535, 640, 1060)};
    f[45] = b.button(170, 150, 160, 70, kButtonPlain, "LOG", 26);
    f[47].areas = {areaOf(-70, -150, 140, 160)};
    f[50].areas = {areaOf(-35, -35, 70, 70)};
    {
        std::map<int, GapObject> places;
        for (int i = 0; i < 6; ++i) places[i] = b.place(-250 + 100 * i, -300);
        places[6] = b.text("SEASON", 24, 0, -355, kLight);
        f[51] = b.indexed(places);
    }
    // The leagues' window (the area) of three rows under the column captions, more a scroll
    // away; the own league under its caption at the foot, over the close button.
    f[52] = panel(b,
                  {{1, b.place(0, 0)},
                   {2, b.text("LEAGUES", 34, 0, -130, kLight)},
                   {3, b.text("LEAGUE", 22, -40, -75)},
                   {4, b.text("FROM SCORE", 22, 220, -75)},
                   {5, b.text("YOUR LEAGUE", 24, 0, 330, kLight)},
                   {6, b.place(0, 415)}},
                  -340, -170, 680, 710);
    f[52].areas = {areaOf(-320, -50, 640, 300)};
    for (int k : {54, 55}) {
        f[static_cast<std::size_t>(k)] = b.indexed({{0, b.rect(-300, -45, 600, 90, k == 55 ? kEdge : kBar)}});
        f[static_cast<std::size_t>(k)].areas = {areaOf(-300, -45, 600, 100)};
    }
    f[56] = b.indexed({{0, b.place(-230, 0)},
                        {1, b.text("", 30, -40, 0, kLight)},
                        // A light rule: it shows on the current league's row too.
                        {2, b.rect(120, -20, 2, 40, kLight)},
                        {3, b.text("", 28, 220, 0)}});
    // The leagues' window (the area) under the first league's three best (frame 59).
    f[58] = panel(b, {{1, b.place(0, -20)}});
    f[58].areas = {areaOf(-330, -178, 660, 714)};
    f[59] = b.indexed({{0, b.rect(-340, -600, 680, 420, kBar, 80)},
                       {1, b.text("LEAGUE TOP 3", 28, 60, -570, kLight)},
                       {7, b.place(0, -400)},
                       {8, b.place(-220, -380)},
                       {9, b.place(220, -380)},
                       {10, b.text("", 26, 0, -300, kLight)},
                       {11, b.text("", 22, 0, -272)},
                       {12, b.text("", 26, -220, -280, kLight)},
                       {13, b.text("", 22, -220, -252)},
                       {14, b.text("", 26, 220, -280, kLight)},
                       {15, b.text("", 22, 220, -252)}});
    // A league: its icon and name on top, its three best as cards (110 high) under them.
    f[60] = b.indexed({{0, b.rect(-330, -172, 660, 344, kBar)},
                        {1, b.text("", 28, -200, -147, kLight)},
                        {2, b.place(-290, -147)},
                        {3, b.place(0, -80)},
                        {4, b.place(0, 21)},
                        {5, b.place(0, 122)}});
    f[60].areas = {areaOf(-330, -177, 660, 355)};
    f[62] = b.button(-340, 240, 240, 60, kButtonPlain, "LEAGUE TOP", 22);
    return f;
}

}  // namespace

void addArenaMenuRows(Builder& b) {
    // Row 75 frame 4: the versus popup's cancel.
    std::vector<GapFrame> cancel(5);
    cancel[4] = b.button(20, 160, 240, 70, kButtonNo, "BACK", 28);
    b.set(75, cancel);
}

void addArenaMenu1Rows(Builder& b) {
    b.set(50, mainRow(b));
    // Row 55: the player card (1 other, 2 own, 3 its texts and medals, 5 the two icons).
    std::vector<GapFrame> card(6);
    card[1] = b.indexed({{0, b.rect(-300, -55, 600, 110, kBar)}, {3, b.place(-250, 0)}});
    card[1].areas = {areaOf(-300, -55, 600, 120)};
    card[2] = b.indexed({{0, b.rect(-300, -55, 600, 110, kEdge)}, {3, b.place(-250, 0)}});
    card[3] = b.indexed({{0, b.rect(-200, -20, 40, 40, kGrey)},
                          {1, b.text("", 26, -180, 0)},
                          {2, b.text("", 28, -40, -25, kLight)},
                          {3, b.text("", 24, -20, 15)},
                          {4, b.rect(-200, -20, 40, 40, kGold)},
                          {5, b.rect(-200, -20, 40, 40, kSilver)},
                          {6, b.rect(-200, -20, 40, 40, kBronze)},
                          {7, b.text("", 24, 190, 15)},
                          {8, b.text("", 24, 190, -25)}});
    // Power (red, seen on both card faces) and score icons, their texts' right of them.
    card[5] = b.indexed({{0, b.rect(-80, 8, 14, 14, kPowerIcon)}, {1, b.rect(130, 5, 20, 20, kLight)}});
    b.set(55, card);
    // Row 56: the versus popup (14 its panel, title and places, 11 a side's plate, 15 the fight button).
    // The panel reaches up to the top of the screen, where the guild war's copy of the popup has
    // its close button (the guild's close, frame 4 of row 75, drawn 100 above the centre).
    // From the title down: the two sides (figures over their plates, the VS between them), the
    // points a win and a loss are worth, the rewards, the buttons.
    std::vector<GapFrame> versus(16);
    versus[14] = b.indexed({{0, b.rect(-340, -700, 680, 960, kPanel)},
                            {1, b.rect(-340, -700, 680, 80, kBar)},
                            {2, b.text("CHALLENGE", 34, 0, -660, kLight)},
                            {3, b.rect(-320, -165, 640, 120, kBar, 90)},
                            {4, b.text("WIN", 22, -100, -137)},
                            {5, b.text("LOSS", 22, 100, -137)},
                            {6, b.rect(-320, -30, 640, 140, kBar, 90)},
                            {7, b.text("REWARDS", 22, 0, -5)},
                            {14, b.place(170, -330)},
                            {15, b.place(-170, -330)},
                            {21, b.text("", 30, -100, -90, Rgb{40, 90, 40})},
                            {25, b.text("", 30, 100, -90, Rgb{90, 40, 40})},
                            {30, b.place(-150, 60)},
                            {31, b.text("", 24, -90, 60)},
                            {32, b.place(60, 60)},
                            {33, b.text("", 24, 120, 60)}});
    versus[11] = b.indexed({{0, b.rect(-100, 30, 200, 110, kBar)},
                             {1, b.text("", 22, 0, 50)},
                             {2, b.text("", 26, 0, 80, kLight)},
                             {4, b.text("", 22, 0, 112)}});
    versus[15] = b.button(-260, 160, 240, 70, kButtonYes, "FIGHT", 30);
    b.set(56, versus);
    // Row 77: league icons by icon number; 78 and 79 the league-change overlays.
    std::vector<GapFrame> icons(3);
    const Rgb colours[3] = {kBronze, kSilver, kGold};
    for (int i = 0; i < 3; ++i) icons[static_cast<std::size_t>(i)].objects = {b.rect(-40, -40, 80, 80, colours[i])};
    b.set(77, icons);
    for (int r : {78, 79}) {
        b.set(r, {b.indexed({{0, b.rect(-300, -250, 600, 500, kPanel)},
                             {1, b.text(r == 78 ? "PROMOTED" : "NEW LEAGUE", 44, 0, -190, kLight)},
                             {6, b.text("", 36, 0, 80)},
                             {10, b.place(0, -40)},
                             {11, b.place(0, -40)}})});
    }
}

void addArenaMenu2Rows(Builder& b) {
    GapFrame vs;
    // Drawn at 0.7 about the centre: between the two figures.
    vs.objects = {b.text("VS", 80, 0, -440, kGold)};
    b.set(12, {vs});
}

}  // namespace host
