// The sample animations' rows of the options, account, nickname, notice and mail popups.
#include "SampleOptionAnimations.h"

namespace host {
namespace {

constexpr Rgb kOptionGold{96, 80, 36};
constexpr Rgb kOptionRowFace{18, 24, 44};
constexpr Rgb kKeptRow{26, 22, 40};

void optionSetFrame(Builder& b, int row, int frame, GapFrame f) {
    std::vector<GapFrame>& frames = b.frames(row);
    if (static_cast<int>(frames.size()) <= frame) frames.resize(static_cast<std::size_t>(frame) + 1);
    frames[static_cast<std::size_t>(frame)] = std::move(f);
}

// An empty object at (x, y): a place the code reads.
GapObject optionPlace(Builder& b, int x, int y) { return b.rect(x, y, 0, 0, kPanel); }

GapArea optionArea(int left, int top, int right, int bottom) {
    return GapArea{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
                   static_cast<std::int16_t>(bottom), 0};
}

// A mail row: 3 the title, 4 the date, 7 the first reward's place, 8 the unread mark's place.
GapFrame mailRow(Builder& b, Rgb face, const std::string& tag) {
    GapFrame f;
    f.objects = {b.rect(-290, -60, 580, 120, face),
                 b.rect(-290, 57, 580, 3, kEdge),
                 b.text(tag, 18, 230, -40, kLight),
                 b.text("", 30, 30, -18),
                 b.text("", 22, 30, 26, kLight),
                 optionPlace(b, 0, 0),
                 optionPlace(b, 0, 0),
                 optionPlace(b, -220, 0),
                 optionPlace(b, 270, -42)};
    f.areas = {optionArea(-290, -60, 290, 60)};
    return f;
}

}  // namespace

void addOptionMenu1Rows(Builder& b) {
    // Below its point as the energy button is, clear of the header's lower edge.
    optionSetFrame(b, 43, 5, b.button(-28, -14, 56, 68, kButtonPlain, "MENU", 16));

    // The options panel: object 5 the information line, 9 and 10 the bottom buttons' places;
    // its area is the list, two rows high (the music and the sound effects; more rows scroll).
    // The panel ends above the close button the popup draws 450 px under the screen centre.
    GapFrame panel;
    panel.objects = {b.rect(-310, -150, 620, 570, kPanel, 97),
                     b.rect(-310, -150, 620, 70, kBar),
                     b.text("OPTIONS", 40, 0, -115, kLight),
                     b.rect(-310, -80, 620, 3, kEdge),
                     b.rect(-290, -20, 580, 200, kBar, 50),
                     b.text("", 20, 0, -50, kLight),
                     optionPlace(b, 0, 0),
                     optionPlace(b, 0, 0),
                     optionPlace(b, 0, 0),
                     optionPlace(b, 0, 230),
                     optionPlace(b, 0, 325)};
    panel.areas = {optionArea(-290, -20, 290, 180)};
    optionSetFrame(b, 49, 11, panel);
    GapFrame row;
    row.objects = {b.rect(-280, -44, 560, 88, kOptionRowFace), b.text("", 30, -100, 0), b.rect(-280, 42, 560, 2, kEdge)};
    row.areas = {optionArea(-280, -45, 280, 45)};
    optionSetFrame(b, 49, 1, row);
    optionSetFrame(b, 49, 2, b.button(140, -28, 120, 56, kButtonYes, "ON", 26));
    optionSetFrame(b, 49, 3, b.button(140, -28, 120, 56, kButtonNo, "OFF", 26));
    optionSetFrame(b, 49, 10, b.button(140, -28, 120, 56, kButtonPlain, "COPY", 26));
    optionSetFrame(b, 49, 4, b.button(-150, -40, 300, 80, kButtonYes, "", 30));

    // The mail popup. Frame 0 the panel, its area the list window; the panel reaches below the
    // counter that the popup draws 500 px under its centre.
    GapFrame mails;
    mails.objects = {b.rect(-320, -480, 640, 1020, kPanel, 97), b.rect(-320, -480, 640, 70, kBar),
                     b.text("MAIL", 40, 0, -445, kLight), b.rect(-320, -410, 640, 3, kEdge)};
    mails.areas = {optionArea(-300, -395, 300, 355)};
    optionSetFrame(b, 69, 0, mails);
    optionSetFrame(b, 69, 1, mailRow(b, kOptionRowFace, ""));
    optionSetFrame(b, 69, 12, mailRow(b, kKeptRow, "KEPT"));
    GapFrame gift;
    gift.objects = {b.rect(170, 12, 100, 32, kButtonYes), b.text("GIFT", 20, 220, 28)};
    optionSetFrame(b, 69, 13, gift);
    optionSetFrame(b, 69, 2, b.button(40, 380, 260, 80, kButtonYes, "CLAIM"));
    optionSetFrame(b, 69, 3, b.button(40, 380, 260, 80, kButtonNo, "DELETE"));
    optionSetFrame(b, 69, 4, b.button(-300, 380, 200, 80, kButtonPlain, "CLOSE"));
    optionSetFrame(b, 69, 8, b.button(40, 380, 260, 80, kButtonYes, "RECEIVE ALL", 26));
    GapFrame text;
    text.objects = {GapObject(), b.text("", 28, 0, 0)};
    text.objects[0] = optionPlace(b, 0, 0);
    optionSetFrame(b, 69, 5, text);
    GapFrame header;
    header.objects = {b.rect(-300, -395, 600, 64, kBar), optionPlace(b, 0, 0), optionPlace(b, 0, 0),
                      b.text("", 32, 0, -363, kLight)};
    header.areas = {optionArea(-300, -320, 300, 355)};
    optionSetFrame(b, 69, 7, header);
    GapFrame line;
    line.objects = {b.text("", 30, 0, 0, kLight)};
    optionSetFrame(b, 69, 11, line);
    // The counter's caption, left of the mails held out of the server's count.
    GapFrame counterCaption;
    counterCaption.objects = {b.text("MAILS", 22, -85, 0)};
    optionSetFrame(b, 69, 14, counterCaption);
}

void addOptionPopupRows(Builder& b) {
    optionSetFrame(b, 12, 3, b.button(-270, 80, 240, 80, kButtonYes, "OK"));
    optionSetFrame(b, 12, 4, b.button(30, 80, 240, 80, kButtonNo, "Cancel"));

    GapFrame coupon;
    coupon.objects = {b.rect(-300, -200, 600, 400, kPanel), b.text("COUPON", 36, 0, -160, kLight)};
    GapFrame field;
    field.objects = {optionPlace(b, 0, -20)};
    field.areas = {optionArea(-220, -50, 220, 10)};
    optionSetFrame(b, 11, 0, coupon);
    optionSetFrame(b, 11, 1, field);
    optionSetFrame(b, 11, 2, b.button(-270, 80, 240, 80, kButtonYes, "OK"));
    optionSetFrame(b, 11, 3, b.button(30, 80, 240, 80, kButtonNo, "Cancel"));
}

void addNoticeMenu2Rows(Builder& b) {
    // Object 4: the do-not-show box's place (the box is drawn 110 pixels above it).
    GapFrame panel;
    panel.objects = {b.rect(-300, -460, 600, 920, kPanel, 97), b.rect(-300, -460, 600, 70, kBar),
                     b.text("NOTICE", 40, 0, -425, kLight), b.text("Do not show again today", 24, -20, 382),
                     optionPlace(b, 0, 430)};
    optionSetFrame(b, 25, 0, panel);
    optionSetFrame(b, 25, 1, b.button(170, 345, 110, 70, kButtonNo, "Close", 26));
    optionSetFrame(b, 25, 2, b.button(-140, 220, 280, 90, kButtonYes, "GO TO SHOP", 30));

    GapFrame picture;
    picture.objects = {b.rect(-270, -370, 540, 560, kBar),           b.rect(-270, -370, 540, 8, kOptionGold),
                       b.text("JEWEL FESTIVAL", 52, 0, -250, kOptionGold), b.text("+50% jewels on every pack", 30, 0, -150),
                       b.rect(-120, -80, 240, 160, kButtonPlain),    b.text("x2", 90, 0, 0, kOptionGold)};
    GapFrame ribbon;
    ribbon.objects = {b.rect(-270, 120, 540, 56, kButtonNo, 90), b.text("This week only", 30, 0, 148)};
    optionSetFrame(b, 26, 0, picture);
    optionSetFrame(b, 26, 1, ribbon);
}

}  // namespace host
