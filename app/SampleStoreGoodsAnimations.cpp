// Sample rows of the store's goods tabs ("velmarch_menu1" row 26 and the "Package1" cards).
#include "SampleStoreGoodsAnimations.h"

namespace host {

namespace {

constexpr int kGoodsRow = 26;
constexpr Rgb kStoreGoodsGold{95, 80, 30};
constexpr Rgb kBonus{40, 85, 45};
constexpr Rgb kAdCard{18, 36, 44};

GapArea storeGoodsBox(int x, int y, int w, int h) {
    return GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                   static_cast<std::int16_t>(y + h), 0};
}

// A charge card in column c (0 to 2) of a section; the section's point is its bottom edge.
// Ad cards: 4 and 7 the amount, 5 the buys left; charge cards: 4 the amount, 5 the price,
// 6 the price item's icon, 8 the free diamonds, 12 their bonus.
GapFrame chargeCard(Builder& b, int column, bool ad, const std::string& label) {
    const int x = -230 + 230 * column;
    std::map<int, GapObject> objects{
        {0, b.rect(x - 105, -235, 210, 225, ad ? kAdCard : kButtonPlain)},
        {1, b.text(label, 22, x, -212, kLight)},
        {2, b.rect(x - 105, -70, 210, 2, kEdge)},
        {4, b.text("", 34, x, -165)},
        {5, b.text("", 28, x + (ad ? 0 : 15), -38, kLight)},
        {6, b.place(x - 60, -38)},
    };
    if (ad) {
        objects[7] = b.text("", 22, x, -125, kLight);
    } else {
        objects[8] = b.text("", 24, x, -125, kLight);
        objects[12] = b.text("", 24, x, -95, kBonus);
    }
    GapFrame f = b.indexed(objects);
    f.areas = {storeGoodsBox(x - 105, -235, 210, 225)};
    return f;
}

// A section head: its bar and title at the top of its height; the point is the bottom edge.
GapFrame section(Builder& b, int height, const std::string& title) {
    GapFrame f;
    f.objects = {b.rect(-350, -height, 700, 50, kBar), b.text(title, 30, 0, -height + 25, kLight)};
    f.areas = {storeGoodsBox(-350, -height, 700, height)};
    return f;
}

GapFrame plainButton(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption, int size = 28) {
    return b.button(x, y, w, h, c, caption, size);
}

void addChargeRows(Builder& b) {
    // Wider than the design: the backdrop reaches the view's sides on a scaled-down view; and
    // longer, down under the bottom bar, so that it reaches the tab buttons on a taller phone.
    b.setFrame(kGoodsRow, 0, b.indexed({{0, b.rect(-720, 0, 1440, 1400, kPanel, 96)}}));
    b.setFrame(kGoodsRow, 1,
               b.indexed({{0, b.rect(-350, 6, 700, 72, kBar)},
                          {4, b.place(-290, 42)},
                          {5, b.text("", 28, -215, 42, kLight)},
                          {7, b.place(-70, 42)},
                          {8, b.text("", 28, 5, 42, kLight)},
                          {10, b.place(150, 42)},
                          {11, b.text("", 28, 225, 42, kLight)}}));
    // A second row of cards in section B.
    GapFrame spacer;
    spacer.areas = {storeGoodsBox(-350, -250, 700, 250)};
    b.setFrame(kGoodsRow, 4, spacer);
    b.setFrame(kGoodsRow, 9, section(b, 300, "FREE WITH ADS"));
    b.setFrame(kGoodsRow, 16, section(b, 300, "JEWELS"));
    b.setFrame(kGoodsRow, 23, section(b, 300, "GOLD"));
    for (int c = 0; c < 3; ++c) {
        b.setFrame(kGoodsRow, 10 + c, chargeCard(b, c, true, "WATCH AN AD"));
        b.setFrame(kGoodsRow, 17 + c, chargeCard(b, c, false, "JEWELS"));
        b.setFrame(kGoodsRow, 20 + c, chargeCard(b, c, false, "JEWELS"));
        b.setFrame(kGoodsRow, 24 + c, chargeCard(b, c, false, "GOLD"));
    }
}

// The costume tab: 46 its panel (object 3 the hero's place), 47 reset, 48 buy, 49 the detail
// panel, 50 and 51 the cards of a row, 52 to 61 the category buttons, 62 a card's detail,
// 63 the sold-out mark.
void addCostumeRows(Builder& b) {
    b.setFrame(kGoodsRow, 46,
               b.indexed({{0, b.rect(-360, 90, 720, 435, Rgb{16, 20, 36}, 96)}, {3, b.place(-170, 380)}}));
    b.setFrame(kGoodsRow, 47, plainButton(b, -330, 110, 120, 56, kButtonNo, "RESET", 24));
    b.setFrame(kGoodsRow, 48, plainButton(b, -100, 405, 200, 56, kButtonYes, "BUY", 28));
    b.setFrame(kGoodsRow, 49,
               b.indexed({{0, b.text("", 32, 170, 130, kLight)},
                          {1, b.rect(20, 100, 320, 295, kBar, 90)},
                          {2, b.rect(20, 160, 320, 2, kEdge)},
                          {3, b.text("", 24, 110, 190)},
                          {4, b.text("", 24, 270, 190, kBonus)},
                          {5, b.text("", 24, 110, 230)},
                          {6, b.text("", 24, 270, 230, kBonus)},
                          {7, b.text("", 24, 110, 270)},
                          {8, b.text("", 24, 270, 270, kBonus)},
                          {13, b.rect(20, 330, 320, 2, kEdge)},
                          {14, b.text("", 28, 200, 365, kStoreGoodsGold)},
                          {15, b.place(110, 365)}}));
    GapFrame left = b.indexed({{0, b.rect(-345, -65, 335, 130, kButtonPlain)}});
    left.areas = {storeGoodsBox(-345, -70, 335, 140)};
    GapFrame right = b.indexed({{0, b.rect(10, -65, 335, 130, kButtonPlain)}});
    right.areas = {storeGoodsBox(10, -70, 335, 140)};
    b.setFrame(kGoodsRow, 50, left);
    b.setFrame(kGoodsRow, 51, right);
    const char* names[] = {"ALL", "CAPS", "WEAPONS", "TRINKETS", "SUITS"};
    for (int c = 0; c < 5; ++c) {
        const int x = -345 + 138 * c;
        b.setFrame(kGoodsRow, 52 + 2 * c, plainButton(b, x, 470, 132, 50, kButtonPlain, names[c], 22));
        b.setFrame(kGoodsRow, 53 + 2 * c, plainButton(b, x, 470, 132, 50, kButtonYes, names[c], 22));
    }
    b.setFrame(kGoodsRow, 62,
               b.indexed({{0, b.text("", 24, 40, -40)},
                          {1, b.place(-110, 0)},
                          {2, b.rect(-40, -20, 190, 2, kEdge)},
                          {3, b.text("", 20, 10, -2)},
                          {4, b.text("", 20, 110, -2, kBonus)},
                          {5, b.text("", 20, 10, 20)},
                          {6, b.text("", 20, 110, 20, kBonus)},
                          {7, b.text("", 20, 10, 42)},
                          {8, b.text("", 20, 110, 42, kBonus)},
                          {9, b.place(60, 62)},
                          {10, b.text("", 22, 110, 62, kStoreGoodsGold)},
                          {11, b.rect(-167, -65, 335, 4, kStoreGoodsGold)},
                          {12, b.rect(-167, -65, 335, 130, Rgb{0, 0, 0}, 45)},
                          {13, b.text("OWNED", 24, 110, 62, kLight)},
                          {14, b.text("NEW", 20, -140, -45, kBonus)}}));
    b.setFrame(
        kGoodsRow, 63,
        b.indexed({{0, b.rect(-100, 405, 200, 56, kButtonNo, 80)}, {1, b.text("SOLD OUT", 28, 0, 433, kLight)}}));
}

// A package card of card frame cf: 2 the name, 4 the first reward's amount, 5 to 9 the places
// of the further rewards. Large cards (frames 1 and 4) are taller.
GapFrame packageCard(Builder& b, bool large, Rgb colour) {
    const int half = large ? 150 : 95;
    std::map<int, GapObject> objects{
        {0, b.rect(-340, -half + 5, 680, 2 * half - 10, colour)},
        {1, b.rect(-340, -half + 5, 8, 2 * half - 10, kStoreGoodsGold)},
        {2, b.text("", 30, large ? 0 : -120, -half + 35, kLight)},
        {3, b.rect(-320, -half + 62, 640, 2, kEdge)},
        {4, b.text("", 34, large ? -220 : -250, large ? -40 : 0)},
    };
    for (int k = 0; k < 5; ++k) objects[5 + k] = b.place((large ? -90 : -150) + 85 * k, large ? -50 : -15);
    GapFrame f = b.indexed(objects);
    f.areas = {storeGoodsBox(-340, -half, 680, 2 * half)};
    return f;
}

}  // namespace

void addStoreGoodsMenu1Rows(Builder& b) {
    addChargeRows(b);
    addCostumeRows(b);
}

void addStoreGoodsPackageRows(Builder& b) {
    // 1 and 4 large; 7 and 8 the large cards of the pass kinds 5 and 6.
    const Rgb colours[] = {kButtonPlain, Rgb{34, 26, 52}, kButtonPlain, Rgb{26, 40, 34}, Rgb{34, 26, 52},
                           kAdCard,      Rgb{40, 32, 20}, kAdCard,      Rgb{40, 32, 20}};
    for (int cf = 1; cf <= 8; ++cf) {
        const bool large = cf == 1 || cf == 4 || cf == 7 || cf == 8;
        std::vector<GapFrame>& row = b.frames(1);
        if (static_cast<int>(row.size()) <= cf) row.resize(static_cast<std::size_t>(cf) + 1);
        row[static_cast<std::size_t>(cf)] = packageCard(b, large, colours[cf]);
    }
    // Row 2: 2 the buy button with its price in object 1, 4 the bonus, 5 the label, 8 the buys
    // left (frame 1, a reward's amount, is the first-purchase offer's).
    b.setFrame(2, 2, b.button(180, -40, 150, 80, kButtonYes, "", 28));
    b.setFrame(2, 4, b.indexed({{0, b.rect(-335, 40, 90, 40, kBonus)}, {1, b.text("", 26, -290, 60)}}));
    b.setFrame(2, 5, b.indexed({{0, b.rect(210, -88, 125, 34, kStoreGoodsGold)}, {1, b.text("", 22, 272, -71)}}));
    b.setFrame(2, 8, b.indexed({{0, b.place(255, 65)}, {1, b.text("", 22, 255, 65, kLight)}}));
    // Row 4: the category buttons, selected and not.
    const char* names[] = {"PACKAGES", "GROWTH", "PASSES"};
    for (int c = 0; c < 3; ++c) {
        const int x = -340 + 230 * c;
        b.setFrame(4, 2 * c, b.button(x, 100, 220, 70, kButtonYes, names[c], 28));
        b.setFrame(4, 2 * c + 1, b.button(x, 100, 220, 70, kButtonPlain, names[c], 28));
    }
    // Row 5: the large card's label (0), buy button (1) and buys left (2).
    b.setFrame(5, 0, b.indexed({{0, b.rect(170, -140, 160, 36, kStoreGoodsGold)}, {1, b.text("", 24, 250, -122)}}));
    b.setFrame(5, 1, b.button(130, 60, 200, 76, kButtonYes, "", 30));
    b.setFrame(5, 2, b.indexed({{0, b.place(230, 30)}, {1, b.text("", 22, 230, 30, kLight)}}));
    // Row 6: the category-1 card's buy button (0) and its buys-left line (1, object 0).
    b.setFrame(6, 0, b.button(180, -20, 150, 76, kButtonYes, "", 28));
    b.setFrame(6, 1, b.indexed({{0, b.text("", 22, 180, 75, kLight)}}));
}

}  // namespace host
