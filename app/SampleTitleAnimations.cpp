// The title's sample animations, drawn with plain shapes and texts.
#include "SampleTitleAnimations.h"

namespace host {
namespace {

constexpr Rgb kTitleSky{8, 10, 26};
constexpr Rgb kDusk{30, 18, 38};
constexpr Rgb kHill{10, 20, 18};
constexpr Rgb kWall{18, 22, 34};
constexpr Rgb kTitleGold{96, 80, 36};
constexpr Rgb kWindow{95, 78, 40};

// The artwork around the screen centre: a dusk sky, hills and a keep with lit windows whose
// light shimmers over four frames.
GapLayout titleArt() {
    Builder b(19);
    std::vector<GapFrame> art;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame;
        // The list runs from back to front, so the sky must stay first. It reaches 720 to each
        // side and 1600 up and down from the centre, past a 720 x 1400 screen, so a larger view
        // shows no bare edge.
        frame.objects = {b.rect(-720, -1600, 1440, 3200, kTitleSky), b.rect(-360, -200, 720, 300, kDusk),
                         b.rect(-360, 60, 720, 640, kHill),   b.rect(-180, -140, 360, 260, kWall),
                         b.rect(-220, -230, 80, 350, kWall),  b.rect(140, -230, 80, 350, kWall),
                         b.rect(-40, -300, 80, 420, kWall),   b.rect(-30, 40, 60, 80, kPanel)};
        // Even frames give 70 and odd ones 100, so the windows repeat after two frames while the
        // stars below need all four.
        const std::uint8_t glow = static_cast<std::uint8_t>(70 + (f % 2) * 30);
        for (int w = 0; w < 4; ++w)
            frame.objects.push_back(b.rect(-140 + w * 80, -80 + (w % 2) * 40, 20, 28, kWindow, glow));
        for (int s = 0; s < 12; ++s) {
            // The remainders scatter the stars without random numbers, so a star keeps its spot in
            // every frame: s = 5 gives x = -330 + 685 % 660 = -305 and y = -660 + 445 % 380 =
            // -595.
            const int x = -330 + (s * 137) % 660, y = -660 + (s * 89) % 380;
            // Three of the twelve stars are bright at a time: 0, 4 and 8 in frame 0, then 3, 7 and
            // 11 in frame 1.
            frame.objects.push_back(b.rect(x, y, 4, 4, kWhite, static_cast<std::uint8_t>((s + f) % 4 == 0 ? 100 : 40)));
        }
        art.push_back(frame);
    }
    b.set(0, art, 400);
    GapFrame logo;
    logo.objects = {b.rect(-250, -520, 500, 150, kPanel, 70), b.text("VELMARCH", 90, 0, -470, kTitleGold),
                    b.text("an idle army", 34, 0, -400, kLight)};
    b.set(17, {logo});
    GapFrame corner;
    corner.objects = {b.rect(-70, 20, 50, 50, kBar), b.text("HD", 24, -45, 45, kLight)};
    b.set(18, {corner});
    return b.layout();
}

GapLayout titleUi() {
    Builder b(21);
    // Touch to start, blinking: shown for three frames of four.
    std::vector<GapFrame> touch;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame;
        // The fourth frame gets no objects but is still pushed, as it is the dark part of the
        // blink.
        if (f < 3)
            frame.objects = {b.rect(-230, -300, 460, 70, kPanel, 60), b.text("TOUCH TO START", 44, 0, -265, kLight)};
        touch.push_back(frame);
    }
    b.set(2, touch, 250);
    GapFrame spine;
    spine.objects = {b.rect(-200, -200, 400, 400, kBar)};
    b.set(3, {spine});
    GapFrame bottomLine;
    bottomLine.objects = {b.rect(-360, -40, 720, 40, kPanel, 80)};
    GapFrame version;
    version.objects = {b.text("", 24, 150, 24, kLight)};
    b.set(19, {bottomLine, version});
    GapFrame bar;
    bar.objects = {b.text("", 26, 0, -250, kLight)};
    // An area takes its right and bottom edges, where a rect takes width and height.
    bar.areas = {GapArea{-260, -210, 260, -186, 0}};
    GapFrame fill;
    // The full bar matches the area above: -260 + 520 = 260 and -210 + 24 = -186. Change both
    // together.
    fill.objects = {b.rect(-260, -210, 520, 24, kTitleGold), b.text("", 28, 0, -160, kWhite)};
    b.set(20, {bar, fill});
    return b.layout();
}

GapLayout login() {
    Builder b(8);
    GapFrame panel;
    panel.objects = {b.rect(-280, -360, 560, 720, kPanel, 95), b.rect(-280, -360, 560, 70, kBar),
                     b.text("SELECT A CHANNEL", 36, 0, -325, kLight)};
    // The list's window keeps 20 inside the panel's sides and bottom and starts 20 under the title
    // bar; its height of 610 holds six entries of 100.
    panel.areas = {GapArea{-260, -270, 260, 340, 0}};
    GapFrame entry;
    // The two blank objects keep the channel text at index 3; the lines below fill them with the
    // stripe and the bottom edge.
    entry.objects = {b.rect(-240, -50, 480, 100, kBar), GapObject(), GapObject(), b.text("", 36, 0, 0)};
    entry.objects[1] = b.rect(-240, -50, 6, 100, kTitleGold);
    entry.objects[2] = b.rect(-240, 47, 480, 3, kEdge);
    entry.areas = {GapArea{-240, -50, 240, 50, 0}};
    GapFrame press;
    // The button draws nothing itself; its area repeats the entry's, so the two must change
    // together.
    press.areas = {GapArea{-240, -50, 240, 50, 0}};
    b.set(7, {panel, entry, press});
    return b.layout();
}

}  // namespace

// These rows go into the caller's builder, and no file is written here.
void addTitlePopupRows(Builder& b) {
    GapFrame select;
    select.objects = {b.rect(-300, -320, 600, 640, kPanel), b.rect(-300, -320, 600, 70, kBar),
                      b.text("LINK YOUR ACCOUNT", 36, 0, -285, kLight),
                      b.text("Keep your army safe on every device.", 26, 0, -215)};
    select.areas = {GapArea{-260, -180, 260, 200, 0}};
    // Centred on the origin, unlike the close button, which has its fixed place in the panel.
    GapFrame google = b.button(-220, -45, 440, 90, kButtonYes, "GOOGLE", 34);
    GapFrame close = b.button(-120, 220, 240, 76, kButtonNo, "Later");
    // The empty frames 2 and 3 keep the close button at frame 4.
    b.set(8, {select, google, GapFrame(), GapFrame(), close});

    GapFrame nickname;
    nickname.objects = {b.rect(-300, -200, 600, 400, kPanel), b.text("NICKNAME", 36, 0, -160, kLight)};
    GapFrame field;
    // A rect without size marks a point only, the middle of the area below: x 0, and y -20 between
    // -50 and 10.
    field.objects = {b.rect(0, -20, 0, 0, kPanel)};
    field.areas = {GapArea{-220, -50, 220, 10, 0}};
    b.set(12, {nickname, b.button(-120, 80, 240, 80, kButtonYes, "OK"), field});

    GapFrame conflict;
    conflict.objects = {b.rect(-310, -300, 620, 600, kPanel), b.rect(-310, -300, 620, 70, kBar),
                        b.text("ACCOUNT IN USE", 36, 0, -265, kLight)};
    GapFrame conflictText;
    conflictText.objects = {b.text("This sign-in already holds another army.", 26, 0, -150),
                            b.text("Keep playing this one, or switch to it?", 26, 0, -100)};
    // The position in this list is the frame number, so swapping the buttons would swap the two
    // choices.
    b.set(14, {conflict, conflictText, b.button(-280, 120, 260, 90, kButtonPlain, "Keep"),
               b.button(20, 120, 260, 90, kButtonYes, "Switch")});
}

// Each layout comes from a builder of its own, so the three sheets share no rows.
void writeSampleTitleAnimations(const std::string& root) {
    testsupport::writeGapFile(root, "velmarch_title", titleArt());
    testsupport::writeGapFile(root, "title", titleUi());
    testsupport::writeGapFile(root, "login", login());
}

}  // namespace host
