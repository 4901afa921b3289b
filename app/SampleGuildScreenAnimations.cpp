// Sample frames of the guild tab's own screens: create-or-join and create (row 53 of
// "velmarch_menu1", drawn at the layout anchor), the office (row 53 from the top centre, row 61
// its donation popup), the guild shop (row 59), the war shop (row 58), the daily missions (row
// 75) and the chat's input, send, close and overlay frames (row 91 of "velmarch_menu"). Positions
// are design pixels from the point each frame is drawn at, on the 720 x 1400 design screen.
#include "SampleGuildScreenAnimations.h"

#include <map>
#include <string>

namespace host {

namespace {

GapArea guildScreenBox(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

constexpr Rgb kScreen{10, 13, 22};
constexpr Rgb kRowFace{18, 24, 42};
constexpr Rgb kGuildScreenOwnRow{22, 36, 30};
constexpr Rgb kGuildScreenGold{90, 70, 20};
constexpr Rgb kShade{0, 0, 0};

GapFrame guildScreenCaptioned(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption, int size = 28) {
    return b.button(x, y, w, h, c, caption, size);
}

// A frame of the listed objects with its first area.
GapFrame framed(Builder& b, const std::map<int, GapObject>& objects, GapArea area) {
    GapFrame f = b.indexed(objects);
    f.areas = {area};
    return f;
}

void addCreateAndJoin(Builder& b) {
    b.setFrame(53, 0, b.indexed({{0, b.rect(-720, -1800, 1440, 3600, kScreen)}}));
    b.setFrame(53, 4, b.indexed({{0, b.rect(-350, 110, 700, 80, kBar)}, {1, b.text("GUILDS", 36, -120, 150, kLight)}}));
    b.setFrame(53, 6,
               framed(b,
                      {{0, b.rect(-330, -65, 660, 130, kRowFace)},
                       {1, b.rect(-330, 63, 660, 2, kEdge)},
                       {3, b.place(-260, -10)},
                       {4, b.text("", 32, -40, -25)},
                       {5, b.text("", 24, -40, 25, kLight)}},
                      guildScreenBox(-330, -70, 660, 140)));
    // Frame 8: one text at its centre (the empty list's words, the office's notice).
    b.setFrame(53, 8, b.indexed({{0, b.text("", 28, 0, 0, kLight)}}));
    b.setFrame(53, 10, guildScreenCaptioned(b, -170, -270, 340, 90, kButtonYes, "CREATE A GUILD", 30));
    b.setFrame(53, 11, guildScreenCaptioned(b, -170, -266, 340, 90, kButtonPlain, "CREATE A GUILD", 30));
    b.setFrame(53, 12, guildScreenCaptioned(b, 170, -35, 140, 70, kButtonYes, "JOIN", 28));
    b.setFrame(53, 38, guildScreenCaptioned(b, 200, 120, 140, 60, kButtonPlain, "SEARCH", 24));

    // The create screen: the preview, the name, the emblem strip (area 0), the flag strip (area 1).
    GapFrame create = b.indexed({{0, b.rect(-345, 640, 690, 150, kBar)},
                                 {1, b.rect(-345, 830, 690, 130, kBar)},
                                 {2, b.text("CREATE A GUILD", 40, 0, 150, kLight)},
                                 {3, b.rect(-250, 470, 500, 80, kRowFace)},
                                 {4, b.text("EMBLEM", 22, -290, 625, kLight)},
                                 {5, b.text("FLAG", 22, -300, 815, kLight)},
                                 {23, b.place(0, 330)},
                                 {25, b.text("", 22, 0, 580, kLight)},
                                 {27, b.text("", 34, 0, 510)}});
    create.areas = {guildScreenBox(-345, 645, 690, 140), guildScreenBox(-345, 835, 690, 120)};
    b.setFrame(53, 15, create);
    GapFrame pay = b.button(-170, 1010, 340, 110, kButtonYes, "CREATE", 32);
    pay.objects[1] = b.text("CREATE", 32, 0, 1045);
    pay.objects.push_back(b.place(0, 0));
    pay.objects.push_back(b.text("", 26, 0, 1090, kLight));
    b.setFrame(53, 16, pay);
    b.setFrame(53, 17,
               framed(b, {{0, b.rect(-58, -58, 116, 116, kLight, 45)}, {1, b.rect(-62, -62, 124, 124, kLight, 45)}},
                      guildScreenBox(-65, -65, 130, 130)));
    GapFrame name;
    name.objects = {b.rect(-250, 470, 500, 80, kRowFace, 0)};
    name.areas = {guildScreenBox(-250, 470, 500, 80)};
    b.setFrame(53, 31, name);

    // The input popup (name, search) and its button, from the screen centre.
    GapFrame input = b.indexed({{0, b.rect(-300, -200, 600, 400, kPanel)},
                                {1, b.rect(-300, -200, 600, 4, kEdge)},
                                {2, b.rect(-250, -40, 500, 80, kRowFace)},
                                {3, b.text("", 32, 0, -140, kLight)},
                                {4, b.place(0, 0)},
                                {5, b.text("", 30, 0, 0)}});
    input.areas = {guildScreenBox(-250, -40, 500, 80)};
    b.setFrame(53, 19, input);
    b.setFrame(53, 20, guildScreenCaptioned(b, -120, 90, 240, 80, kButtonYes, "", 28));
}

void addOffice(Builder& b) {
    // The header (from the top centre): icon place 7, name 9, members 11 with its caption,
    // level 14; its band reaches the view's sides also on a scaled-down view.
    b.setFrame(53, 1,
               b.indexed({{0, b.rect(-720, 0, 1440, 260, kBar)},
                          {1, b.rect(-200, 215, 500, 22, kRowFace)},
                          {7, b.place(-270, 120)},
                          {9, b.text("", 40, 50, 80)},
                          {11, b.text("", 26, 200, 160, kLight)},
                          {14, b.text("", 26, -40, 160, kLight)},
                          {15, b.text("MEMBERS", 18, 120, 160, kLight)}}));
    GapFrame exp = b.indexed({{0, b.rect(-200, 215, 500, 22, kGuildScreenGold)}, {1, b.text("", 20, 50, 226)}});
    exp.areas = {guildScreenBox(-200, 215, 500, 22)};
    b.setFrame(53, 24, exp);
    GapFrame notice =
        b.indexed({{0, b.rect(-345, 275, 690, 180, kPanel)}, {1, b.text("NOTICE", 20, -290, 292, kLight)}});
    notice.areas = {guildScreenBox(-335, 305, 670, 140)};
    b.setFrame(53, 2, notice);
    b.setFrame(53, 3, b.indexed({{0, b.rect(-345, 460, 690, 4, kEdge)}}));
    b.setFrame(53, 18, guildScreenCaptioned(b, 240, 280, 100, 44, kButtonPlain, "EDIT", 20));

    // One member row (from the row's centre) and the list window (area 1, from the top centre):
    // five whole rows, so a list at rest shows no part of a sixth against the DONATE button.
    constexpr int kMemberPitch = 124;  // the height of the row frames 33 and 34
    GapFrame member = b.indexed({{0, b.place(-290, 0)},
                                 {1, b.text("", 28, -120, -28)},
                                 {2, b.text("", 22, -170, 24, kLight)},
                                 {3, b.text("", 22, -60, 24)},
                                 {6, b.text("", 20, 140, -28, kLight)},
                                 {9, b.text("", 22, 60, 24, kLight)},
                                 // What the number before it is: the member's power.
                                 {10, b.text("POWER", 16, 120, 25, kLight)},
                                 {12, b.text("", 22, 170, 24, kGuildScreenGold)},
                                 // What the gold number counts: the member's guild points.
                                 {13, b.text("POINTS", 16, 224, 25, kLight)}});
    member.areas = {guildScreenBox(-345, -60, 690, 120), guildScreenBox(-350, 475, 700, 5 * kMemberPitch)};
    b.setFrame(53, 5, member);
    b.setFrame(53, 33, framed(b, {{0, b.rect(-345, -58, 690, 116, kRowFace)}}, guildScreenBox(-345, -62, 690, kMemberPitch)));
    b.setFrame(53, 34, framed(b, {{0, b.rect(-345, -58, 690, 116, kGuildScreenOwnRow)}}, guildScreenBox(-345, -62, 690, kMemberPitch)));
    b.setFrame(53, 25, guildScreenCaptioned(b, 250, -30, 90, 60, kButtonPlain, "...", 28));
    b.setFrame(53, 26, guildScreenCaptioned(b, -160, -250, 320, 90, kButtonYes, "DONATE", 32));
    b.setFrame(53, 27, guildScreenCaptioned(b, -160, -246, 320, 90, kButtonPlain, "DONATE", 32));

    // The member popup and its two buttons (from the screen centre).
    b.setFrame(53, 28,
               b.indexed({{0, b.rect(-300, -330, 600, 660, kPanel)},
                          {1, b.text("MEMBER", 28, 0, -270, kLight)},
                          {4, b.text("", 38, 0, -120)},
                          {7, b.text("", 22, 0, -60, kLight)},
                          {10, b.text("", 26, 0, -10, kGuildScreenGold)}}));
    b.setFrame(53, 29, guildScreenCaptioned(b, -260, 90, 250, 90, kButtonYes, "HAND OVER", 26));
    b.setFrame(53, 30, guildScreenCaptioned(b, 10, 90, 250, 90, kButtonNo, "EXPEL", 26));
    // The notice popup (from the popup centre; area 0 the text field).
    GapFrame edit =
        b.indexed({{0, b.rect(-300, -330, 600, 660, kPanel)}, {1, b.text("GUILD NOTICE", 30, 0, -270, kLight)}});
    edit.areas = {guildScreenBox(-260, -110, 520, 170)};
    b.setFrame(53, 32, edit);

    // The donation popup (row 61, from the popup centre; the office behind it dimmed, to the
    // view's sides also on a scaled-down view) and the shared close button.
    b.setFrame(61, 0,
               b.indexed({{0, b.rect(-720, -1400, 1440, 2800, Rgb{0, 0, 0}, 55)},
                          {1, b.rect(-300, -330, 600, 660, kPanel)},
                          {2, b.text("DONATION", 34, 0, -295, kLight)},
                          {5, b.text("", 24, 0, -262)}}));
    b.setFrame(61, 1, guildScreenCaptioned(b, -140, 150, 280, 100, kButtonYes, "DONATE FREE", 28));
    GapFrame cost = b.button(-140, 150, 280, 100, kButtonYes, "DONATE", 28);
    cost.objects[1] = b.text("DONATE", 28, 0, 180);
    cost.objects.push_back(b.place(-110, 290));
    cost.objects.push_back(b.text("", 24, 0, 225, kGuildScreenGold));
    b.setFrame(61, 2, cost);
    b.setFrame(61, 3, guildScreenCaptioned(b, 230, -320, 60, 60, kButtonNo, "X", 30));
}

// One shop's frames (the background covering the whole screen): the list window (area 0 of frame 0), the info line,
// three cells per row (frames 2-4, columns at -230, 0 and 230) and the cover. A shop whose screen draws no coin icon
// beside its coin count names the coin in words instead.
void addShop(Builder& b, int row, int top, int height, const std::string& title, const std::string& coin = "") {
    // A shop of the whole screen reaches the view's sides also on a scaled-down view, and the
    // bottom bar on a phone taller than the design; a popup's keeps its box.
    const bool whole = top == 0 && height >= 1400;
    GapFrame bg =
        b.indexed({{0, whole ? b.rect(-720, top, 1440, 2 * height, kScreen) : b.rect(-360, top, 720, height, kScreen)},
                   {1, b.text(title, 40, 0, top + 55, kLight)},
                   {10, b.place(-250, top + 130)}});
    bg.areas = {guildScreenBox(-345, top + 180, 690, height - 200)};
    b.setFrame(row, 0, bg);
    b.setFrame(row, 1,
               b.indexed({{0, b.text("", 24, 220, top + 130, kLight)},
                          {1, b.rect(-300, top + 105, 230, 50, kBar, 60)},
                          {2, b.text("", 26, -160, top + 130)},
                          {3, b.text("RESETS IN", 22, 90, top + 130)},
                          {4, b.text(coin, 18, -250, top + 130, kLight)}}));
    const int columns[3] = {-230, 0, 230};
    for (int c = 0; c < 3; ++c) {
        const int x = columns[c];
        GapFrame cell = b.indexed({{0, b.place(x, 0)},
                                   {1, b.rect(x - 105, -135, 210, 270, kRowFace)},
                                   {2, b.place(x, -40)},
                                   {3, b.text("", 24, x, 30)},
                                   {4, b.text("", 20, x, -112, kLight)},
                                   {5, b.rect(x - 95, 70, 190, 52, kBar)},
                                   {6, b.place(x - 60, 96)},
                                   {7, b.text("", 24, x + 20, 96, kGuildScreenGold)}});
        cell.areas = {guildScreenBox(x - 105, -135, 210, 270)};
        b.setFrame(row, c + 2, cell);
    }
    // A sold-out cell: its word (object 1, which the screen may rewrite) on a solid band across
    // the icon, a see-through shade over the rest of the cell above and below the band.
    b.setFrame(row, 5,
               b.indexed({{0, b.rect(-105, -62, 210, 44, kRowFace)},
                          {1, b.text("SOLD", 26, 0, -40)},
                          {2, b.rect(-105, -135, 210, 73, kShade, 70)},
                          {3, b.rect(-105, -18, 210, 153, kShade, 70)}}));
}

void addMissions(Builder& b) {
    GapFrame panel =
        b.indexed({{0, b.rect(-340, -600, 680, 1160, kPanel)}, {1, b.text("DAILY MISSIONS", 38, 0, -545, kLight)}});
    panel.areas = {guildScreenBox(-330, -490, 660, 720)};
    b.setFrame(75, 0, panel);
    b.setFrame(75, 1,
               framed(b,
                      {{0, b.rect(-325, -64, 650, 128, kRowFace)},
                       {4, b.text("", 24, -60, -18)},
                       {5, b.text("", 20, -60, 26, kLight)},
                       {6, b.place(-265, 0)}},
                      guildScreenBox(-325, -72, 650, 144)));
    auto reward = [&](Rgb c, const std::string& caption) {
        GapFrame f = b.button(170, -50, 140, 100, c, "", 20);
        f.objects[1] = b.text(caption, 20, 240, -28);
        f.objects.push_back(b.place(205, 16));
        f.objects.push_back(b.place(0, 0));
        f.objects.push_back(b.text("", 22, 265, 16));
        return f;
    };
    b.setFrame(75, 2, reward(kButtonPlain, "REWARD"));
    b.setFrame(75, 3, reward(kButtonYes, "CLAIM"));
    b.setFrame(75, 6, reward(kButtonPlain, "GO"));
    b.setFrame(75, 4, guildScreenCaptioned(b, 270, -590, 60, 60, kButtonNo, "X", 30));
    b.setFrame(75, 5,
               b.indexed({{0, b.rect(170, -50, 140, 100, kShade, 60)}, {1, b.text("DONE", 24, 240, 0, kLight)}}));
    b.setFrame(75, 7,
               b.indexed({{0, b.rect(-300, 280, 600, 34, kBar)},
                          {1, b.text("CLAIMED", 20, -240, 262, kLight)},
                          {2, b.text("", 22, 0, 297)}}));
    GapFrame fill = b.indexed({{0, b.rect(-300, 280, 600, 34, kGuildScreenGold)}});
    fill.areas = {guildScreenBox(-300, 280, 600, 34)};
    b.setFrame(75, 8, fill);
    auto all = [&](Rgb c, const std::string& caption) {
        GapFrame f = b.button(-160, 370, 320, 120, c, "", 26);
        f.objects[1] = b.text(caption, 26, 0, 400);
        f.objects.push_back(b.place(-60, 450));
        f.objects.push_back(b.place(0, 0));
        f.objects.push_back(b.text("", 24, 20, 450));
        return f;
    };
    b.setFrame(75, 9, all(kButtonYes, "ALL CLEAR REWARD"));
    b.setFrame(75, 10, all(kButtonPlain, "ALL CLEAR REWARD"));
    b.setFrame(75, 11,
               b.indexed({{0, b.rect(-160, 370, 320, 120, kShade, 60)}, {1, b.text("RECEIVED", 26, 0, 430, kLight)}}));
}

}  // namespace

void addGuildScreenMenu1Rows(Builder& b) {
    addCreateAndJoin(b);
    addOffice(b);
    addShop(b, 59, 0, 1400, "GUILD SHOP");
    addShop(b, 58, -600, 1160, "WAR SHOP", "COINS");
    addMissions(b);
}

void addGuildScreenMenuRows(Builder& b) {
    // One donation reward (row 68 frame 1, shared with the dungeon's reward cell): its name (3)
    // above the plate, its amount (4) right under it, where the dungeon's cell has its own, and
    // the icon's place (5), which the screen moves down into the plate; after the objects
    // already there.
    std::vector<GapFrame>& cards = b.frames(68);
    if (cards.size() < 2) cards.resize(2);
    GapFrame& reward = cards[1];
    while (reward.objects.size() < 3) reward.objects.push_back(b.place(0, 0));
    reward.objects.push_back(b.text("", 22, 0, -85));
    reward.objects.push_back(b.text("", 24, 0, 72));
    reward.objects.push_back(b.place(0, -30));

    // The chat popup (row 91, from the screen centre): the panel (area 0 the list window), a
    // line without a profile (10), a player's line (11), the input line (area 0 the field,
    // object 0 its place, 1 the shown text), send, close and the overlay.
    std::vector<GapFrame>& chat = b.frames(91);
    if (chat.size() < 17) chat.resize(17);
    GapFrame panel =
        b.indexed({{0, b.rect(-340, -600, 680, 1110, kPanel)}, {1, b.text("GUILD CHAT", 34, 0, -555, kLight)}});
    panel.areas = {guildScreenBox(-330, -510, 660, 880)};
    chat[0] = panel;
    chat[10] = framed(b,
                      {{0, b.rect(-320, -38, 640, 76, kRowFace)},
                       {1, b.rect(-320, 38, 640, 2, kEdge)},
                       {2, b.text("", 24, 0, 0, kLight)}},
                      guildScreenBox(-320, -42, 640, 84));
    chat[11] = framed(b,
                      {{0, b.rect(-320, -50, 640, 100, kRowFace)},
                       {1, b.rect(-320, 50, 640, 2, kEdge)},
                       {2, b.place(-275, -8)},
                       {3, b.text("", 18, -275, 38, kLight)},
                       {4, b.text("", 24, 40, 18)},
                       {5, b.text("", 22, -120, -24, kGuildScreenGold)}},
                      guildScreenBox(-320, -54, 640, 108));
    GapFrame input = b.indexed({{0, b.rect(-320, 400, 460, 80, kRowFace)}, {1, b.text("", 26, -90, 440, kLight)}});
    input.areas = {guildScreenBox(-320, 400, 460, 80)};
    chat[12] = input;
    chat[13] = b.button(160, 400, 160, 80, kButtonYes, "SEND", 28);
    chat[14] = b.button(250, -590, 70, 60, kButtonNo, "X", 30);
    chat[16] = b.indexed({{0, b.rect(-330, 385, 660, 3, kEdge)}});
}

}  // namespace host
