// The sample animations of the application frame, drawn with plain shapes and texts.
#include "SampleAnimations.h"

#include <cmath>

#include "support/AniWriter.h"

namespace host {
namespace {

using testsupport::GapArea;
using testsupport::GapFrame;
using testsupport::GapLayout;
using testsupport::GapObject;
using testsupport::GapParam;
using testsupport::GapRow;

struct Rgb {
    std::uint8_t r, g, b;  // percent
};

constexpr Rgb kPanel{12, 15, 28};
constexpr Rgb kBar{22, 30, 55};
constexpr Rgb kEdge{70, 58, 30};
constexpr Rgb kButtonYes{20, 48, 30};
constexpr Rgb kButtonNo{45, 20, 20};
constexpr Rgb kButtonPlain{28, 34, 60};
constexpr Rgb kLight{90, 86, 70};
constexpr Rgb kWhite{100, 100, 100};

// Builds one animation: its parameters (rectangle sizes and text sizes) as they are needed.
class Builder {
public:
    explicit Builder(int rows) {
        for (int r = 0; r < rows; ++r) m_layout.rows.push_back(row({GapFrame()}));
    }

    static GapRow row(std::vector<GapFrame> frames, int frameTime = 30) {
        GapRow r;
        r.frameTime = frameTime;
        r.frames = std::move(frames);
        return r;
    }

    // A filled rectangle with its top-left corner at (x, y) from the drawing point.
    GapObject rect(int x, int y, int w, int h, Rgb c, std::uint8_t alpha = 100) {
        GapObject o = GapObject::filledRect(
            param(GapParam{static_cast<std::int16_t>(w), static_cast<std::int16_t>(h), 0, 0, -1, 0}),
            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        o.red = c.r;
        o.green = c.g;
        o.blue = c.b;
        o.alpha = alpha;
        return o;
    }

    // A text centred on (x, y); size 50 is one renderer font size.
    GapObject text(const std::string& t, int size, int x, int y, Rgb c = kWhite) {
        GapObject o = GapObject::textObject(t, param(GapParam{static_cast<std::int16_t>(size), 0, 0, 0, -1, 0}),
                                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        o.red = c.r;
        o.green = c.g;
        o.blue = c.b;
        return o;
    }

    // A button frame: its face, its caption (object 1) and its hit area.
    GapFrame button(int x, int y, int w, int h, Rgb c, const std::string& caption, int textSize = 30) {
        GapFrame f;
        f.objects = {rect(x, y, w, h, c), text(caption, textSize, x + w / 2, y + h / 2)};
        f.areas = {GapArea{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x + w),
                           static_cast<std::int16_t>(y + h), 0}};
        return f;
    }

    void set(int r, std::vector<GapFrame> frames, int frameTime = 30) {
        m_layout.rows[static_cast<std::size_t>(r)] = row(std::move(frames), frameTime);
    }

    const GapLayout& layout() const { return m_layout; }

private:
    std::uint16_t param(const GapParam& p) {
        m_layout.parameters.push_back(p);
        return static_cast<std::uint16_t>(m_layout.parameters.size() - 1);
    }

    GapLayout m_layout;
};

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
    Builder b(124);
    GapFrame fade;
    fade.objects = {b.rect(-360, -700, 720, 1400, Rgb{0, 0, 0})};
    b.set(123, {fade});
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
        Builder b(80);
        b.set(79, {b.button(-40, -40, 80, 80, kButtonNo, "X", 36)});
        testsupport::writeGapFile(root, "velmarch_menu", b.layout());
    }
    {
        Builder b(50);
        std::vector<GapFrame> frames(10);
        frames[9] = b.button(-150, -40, 300, 80, kButtonPlain, "");
        b.set(49, frames);
        // Row 47 frame 6: an event's package daily reward, its amount (object 1) and its
        // claim area (area 6).
        std::vector<GapFrame> plate(7);
        plate[6] = b.button(-60, -60, 120, 120, kButtonPlain, "x0", 26);
        const GapArea claim = plate[6].areas[0];
        plate[6].areas.assign(7, GapArea{0, 0, 1, 1, 9});
        plate[6].areas[6] = claim;
        b.set(47, plate);
        testsupport::writeGapFile(root, "velmarch_menu1", b.layout());
    }
    {
        Builder b(17);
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
        testsupport::writeGapFile(root, "menu_unit", b.layout());
    }
    for (const char* name : {"treasurebox", "common_ui_fx", "FX_resource", "GearIcon", "ItemIcon", "SkillIcon",
                             "God_Weapon_icon", "Back_decoration_icon", "Vehicle", "RuneIcon", "Upgrade_BG",
                             "HeroJobIcon", "armybase", "CostumeIcon", "hero1", "Pet_icon"})
        testsupport::writeGapFile(root, name, plain(1));
}

}  // namespace host
