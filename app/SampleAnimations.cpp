// The sample animations of the application frame, drawn with plain shapes and texts.
#include "SampleAnimations.h"

#include <cmath>

#include "SampleBuilder.h"
#include "SampleIconAnimations.h"

namespace host {
namespace {

// The standard box (row 13), the framed box (row 5), the small item info (row 1) and the
// toast (row 15).
GapLayout popup() {
    Builder b(16);
    GapFrame box;
    box.objects = {b.rect(-300, -200, 600, 400, kPanel), b.rect(-300, -200, 600, 70, kBar),
                   b.rect(-300, -130, 600, 3, kEdge), b.text("MESSAGE", 40, 0, -165, kLight)};
    GapFrame message;
    message.objects = {b.text("", 30, 0, -40)};
    GapFrame sw = b.button(-220, 40, 44, 44, kButtonPlain, "");
    GapFrame swOff;
    swOff.objects = {b.rect(-212, 48, 28, 28, kButtonNo)};
    b.set(13, {box, b.button(-120, 100, 240, 80, kButtonPlain, "OK"), b.button(-270, 100, 240, 80, kButtonYes, "Yes"),
               b.button(30, 100, 240, 80, kButtonNo, "No"), message, sw, swOff,
               b.button(-100, 40, 200, 40, kButtonPlain, "Terms", 26)});

    GapFrame framed;
    framed.objects = {b.rect(-310, -700, 620, 1400, kPanel), b.rect(-320, -12, 640, 24, kEdge),
                      b.rect(-320, -12, 640, 24, kEdge), b.text("MESSAGE", 40, 0, 50, kLight)};
    b.set(5, {framed, b.button(-120, -130, 240, 80, kButtonPlain, "OK"),
              b.button(-270, -130, 240, 80, kButtonYes, "Yes"), b.button(30, -130, 240, 80, kButtonNo, "No"), message});

    GapFrame info;
    info.objects = {b.rect(-280, -160, 560, 320, kPanel), b.rect(-280, -160, 560, 4, kEdge)};
    GapFrame infoPlaces;
    infoPlaces.objects = {b.text("", 30, 0, -120), b.text("", 24, 0, 90)};
    b.set(1, {info, infoPlaces});

    // The toast rises a little and fades over about 1.5 s.
    std::vector<GapFrame> toast;
    for (int f = 0; f < 50; ++f) {
        GapFrame frame;
        const std::uint8_t alpha = static_cast<std::uint8_t>(f < 40 ? 90 : 90 - (f - 40) * 9);
        frame.objects = {b.rect(-260, -30 - f, 520, 60, kPanel, alpha), b.text("", 30, 0, -f)};
        toast.push_back(frame);
    }
    b.set(15, toast);
    return b.layout();
}

// Row 0 the small spinner, row 1 the waiting spinner: eight dots, one lit, going round.
GapLayout loading() {
    Builder b(2);
    for (int r = 0; r < 2; ++r) {
        const int radius = r == 0 ? 20 : 40;
        std::vector<GapFrame> frames;
        for (int f = 0; f < 8; ++f) {
            GapFrame frame;
            for (int d = 0; d < 8; ++d) {
                const double a = d * 3.14159265358979 / 4.0;
                const int x = static_cast<int>(std::lround(radius * std::sin(a))) - 5;
                const int y = static_cast<int>(std::lround(-radius * std::cos(a))) - 5;
                frame.objects.push_back(b.rect(x, y, 10, 10, d == f ? kLight : kButtonPlain));
            }
            frames.push_back(frame);
        }
        b.set(r, frames, 60);
    }
    return b.layout();
}

// The battle's first loading screen, drawn at the top centre: row 0 the stage title (object 6)
// and the tip (object 7); row 1 the marching figure; from the bottom centre row 2 the
// progress bar's frame and row 3 its fill, clipped to the progress through area type 0.
GapLayout loadingFirst() {
    Builder b(4);
    GapFrame top;
    top.objects = {b.rect(-300, 420, 600, 4, kEdge),
                   GapObject(),
                   GapObject(),
                   GapObject(),
                   GapObject(),
                   GapObject(),
                   b.text("", 44, 0, 380, kLight),
                   b.text("", 28, 0, 1080)};
    b.set(0, {top});
    std::vector<GapFrame> march;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame;
        frame.objects = {b.rect(-30, -60 - (f % 2) * 6, 60, 60, kButtonPlain), b.rect(-22 + f * 4, 0, 12, 20, kLight)};
        march.push_back(frame);
    }
    b.set(1, march, 120);
    GapFrame barFrame;
    barFrame.objects = {b.rect(-260, -140, 520, 28, kBar), b.text("LOADING", 28, 0, -170)};
    b.set(2, {barFrame});
    GapFrame fill;
    fill.objects = {b.rect(-256, -136, 512, 20, kLight)};
    fill.areas = {GapArea{-256, -136, 256, -116, 0}};
    b.set(3, {fill});
    return b.layout();
}

// The second loading screen (dungeons, the tower), drawn at the bottom centre: row 0 frame 4
// the backdrop, frame 0 its objects 1 and 2 and the bar's area (type 1), frame 1 the fill.
GapLayout loadingSecond() {
    Builder b(1);
    std::vector<GapFrame> frames(5);
    frames[0].objects = {GapObject(), b.rect(-260, -12, 520, 28, kBar), b.text("LOADING", 28, 0, -40)};
    frames[0].areas = {GapArea{-256, -8, 256, 12, 1}};
    frames[1].objects = {b.rect(-256, -8, 512, 20, kLight)};
    frames[4].objects = {b.rect(-360, -1300, 720, 1400, kPanel)};
    b.set(0, frames);
    return b.layout();
}

// Row 123 is the screens' fade overlay.
GapLayout commonUi() {
    Builder b(kCommonUiRows);
    GapFrame fade;
    fade.objects = {b.rect(-360, -700, 720, 1400, Rgb{0, 0, 0})};
    b.set(123, {fade});
    addCommonUiIconRows(b);
    return b.layout();
}

// An animation with its rows empty but one small mark in row 0.
GapLayout plain(int rows) {
    Builder b(rows);
    GapFrame mark;
    mark.objects = {b.rect(-20, -20, 40, 40, kButtonPlain)};
    b.set(0, {mark});
    return b.layout();
}

}  // namespace

void writeSampleAnimations(const std::string& root) {
    testsupport::writeGapFile(root, "popup", popup());
    testsupport::writeGapFile(root, "loading", loading());
    testsupport::writeGapFile(root, "loading1", loadingFirst());
    testsupport::writeGapFile(root, "loading2", loadingSecond());
    testsupport::writeGapFile(root, "common_ui", commonUi());

    // The main lobby's menus: the kind-11 close button and the kind-7 option button.
    {
        Builder b(kMenuRows);
        b.set(79, {b.button(-40, -40, 80, 80, kButtonNo, "X", 36)});
        addMenuIconRows(b);
        testsupport::writeGapFile(root, "velmarch_menu", b.layout());
    }
    {
        Builder b(kMenu1Rows);
        std::vector<GapFrame> frames(10);
        frames[9] = b.button(-150, -40, 300, 80, kButtonPlain, "");
        b.set(49, frames);
        addMenu1IconRows(b);
        testsupport::writeGapFile(root, "velmarch_menu1", b.layout());
    }
    {
        Builder b(kUnitMenuRows);
        GapFrame card;
        card.objects = {b.rect(-300, -200, 600, 400, kPanel),
                        GapObject(),
                        GapObject(),
                        GapObject(),
                        GapObject(),
                        GapObject(),
                        b.text("", 40, 0, -160, kLight),
                        b.text("", 30, 0, -20)};
        for (int i = 1; i < 6; ++i) card.objects[static_cast<std::size_t>(i)] = b.rect(0, 0, 0, 0, kPanel);
        b.set(16, {GapFrame(), GapFrame(), card, b.button(-270, 100, 240, 80, kButtonYes, ""),
                   b.button(30, 100, 240, 80, kButtonNo, "")});
        addUnitMenuRows(b);
        testsupport::writeGapFile(root, "menu_unit", b.layout());
    }
    for (const char* name : {"FX_resource", "armybase", "hero1"}) testsupport::writeGapFile(root, name, plain(1));
    writeSampleIconAnimations(root);
}

}  // namespace host
