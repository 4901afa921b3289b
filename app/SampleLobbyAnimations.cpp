// The sample animations' rows of the main lobby: its panel, bottom bar, widgets and arena loading screen.
#include "SampleLobbyAnimations.h"

#include <cmath>

#include "graphics/RXLayoutException.h"

namespace host {

// The screens' lists end 110 or 120 above the screen's bottom, and the bar (140 high) with its
// buttons is drawn over their last rows. The bar stands at the screen's bottom on a phone of any
// height and scales with the view, so it is named by its draw tag.
RX_LAYOUT_EXCEPTION("lists: their end under the bottom bar", "covered", "(main bar)",
                    "a list scrolls on under the bar that stands over its end");

void addLobbyMainRows(Builder& b) {
    // Drawn from the bottom centre: the panel's edge above the bar, to the view's sides.
    GapFrame panel;
    panel.objects = {b.rect(-720, -150, 1440, 10, kEdge)};
    b.setFrame(0, 0, panel);

    GapFrame bar;
    // Wider than the design: it reaches the view's sides on a scaled-down view.
    bar.objects = {b.rect(-720, -140, 1440, 140, kBar)};
    b.setFrame(4, 0, bar);
    const char* names[6] = {"HERO", "PARTY", "DUNGEON", "CASTLE", "GUILD", "STORE"};
    for (int i = 0; i < 6; ++i) b.setFrame(4, i + 1, b.button(-55, -125, 110, 110, kButtonPlain, names[i], 22));
    b.setFrame(4, 7, b.button(-55, -125, 110, 110, kButtonYes, "BACK", 22));
    GapFrame lock;
    lock.objects = {b.rect(-55, -125, 110, 110, Rgb{0, 0, 0}, 70), b.text("LOCK", 22, 0, -30, kLight)};
    b.setFrame(4, 8, lock);

    // Drawn from the top centre.
    GapFrame arenaBackdrop;
    arenaBackdrop.objects = {b.rect(-360, 0, 720, 1400, kPanel), b.text("ARENA", 60, 0, 600, kLight)};
    b.setFrame(23, 14, arenaBackdrop);

    GapFrame guildMark;
    guildMark.objects = {b.text("SOON", 20, 0, -128, kLight)};
    b.setFrame(50, 5, guildMark);

    GapFrame item;
    item.objects = {b.rect(-70, -40, 140, 80, kBar), b.rect(-70, -40, 140, 3, kEdge), b.rect(-40, 0, 0, 0, kBar),
                    b.text("", 26, 25, 0)};
    item.areas = {GapArea{-70, -40, 70, 40, 0}};
    b.setFrame(80, 0, item);
    GapFrame cost;
    cost.objects = {b.rect(-45, 0, 0, 0, kBar), b.text("", 26, 20, 0)};
    b.setFrame(80, 1, cost);
}

void addLobbyMain1Rows(Builder& b) {
    b.setFrame(3, 7, b.button(-25, -25, 50, 50, kButtonPlain, "?", 28));
    b.setFrame(43, 4, b.button(-50, -40, 100, 80, kButtonNo, "ARENA", 22));
}

void addArenaLoadingRows(Builder& b) {
    // Row 0 frame 1, the bar's fill, carries the area the fill is clipped to.
    std::vector<GapFrame>& bar = b.frames(0);
    if (bar.size() < 2) bar.resize(2);
    bar[1].areas = {GapArea{-256, -8, 256, 12, 1}};
    // Row 1: a mark going round above the bar.
    std::vector<GapFrame> turning;
    for (int f = 0; f < 8; ++f) {
        const double a = f * 3.14159265358979 / 4.0;
        GapFrame frame;
        frame.objects = {b.rect(static_cast<int>(std::lround(30 * std::sin(a))) - 6,
                                static_cast<int>(std::lround(-30 * std::cos(a))) - 86, 12, 12, kLight)};
        turning.push_back(frame);
    }
    b.set(1, turning, 60);
}

}  // namespace host
