#include "SampleCastleAnimations.h"

#include <string>
#include <vector>

namespace host {

namespace {

GapArea castleArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

constexpr int kSlotW = 220, kSlotH = 120;

struct Slot {
    int x, y;
    const char* name;
    Rgb colour;
};

// Places from the bottom centre of the screen; index 2 (the ruins) is painted on the map. The
// shrine and the nest stand in the courtyard the building backdrop darkens.
const Slot kSlots[] = {
    {-180, -1090, "BLOCKS", Rgb{60, 36, 68}}, {180, -1090, "LAB", Rgb{28, 52, 76}},
    {0, -930, "RUINS", Rgb{44, 44, 44}},      {-180, -770, "FARM", Rgb{36, 60, 28}},
    {180, -770, "HOUSES", Rgb{76, 52, 28}},   {-180, -450, "SHRINE", Rgb{74, 66, 30}},
    {180, -450, "NEST", Rgb{72, 28, 24}},
};

}  // namespace

void addCastleMenuRows(Builder& b) {
    // Row 51: sky, walls and ground.
    GapFrame map;
    map.objects = {b.rect(-360, -1290, 720, 520, Rgb{18, 28, 46}), b.rect(-360, -770, 720, 770, Rgb{22, 36, 22}),
                   b.rect(-300, -1000, 600, 16, Rgb{48, 44, 38}), b.rect(-300, -680, 600, 16, Rgb{48, 44, 38})};
    const Slot& ruins = kSlots[2];
    map.objects.push_back(b.rect(ruins.x - kSlotW / 2, ruins.y - kSlotH / 2, kSlotW, kSlotH, Rgb{28, 27, 25}));
    map.objects.push_back(b.text(ruins.name, 30, ruins.x, ruins.y - 18, Rgb{68, 66, 62}));
    map.objects.push_back(b.text("(closed)", 22, ruins.x, ruins.y + 22, Rgb{68, 66, 62}));
    map.objects.push_back(b.rect(-150, -1250, 300, 70, Rgb{40, 26, 16}));
    map.objects.push_back(b.text("CASTLE", 40, 0, -1215, kWhite));
    b.set(51, {map});

    // Row 48, over the map (the guild lobby draws it too): a thin shade over the bottom bar's edge,
    // down to the bar and out to the view's sides on a scaled-down view.
    GapFrame shade;
    shade.objects = {b.rect(-720, -150, 1440, 10, Rgb{10, 10, 14}, 60)};
    b.set(48, {shade});

    // Row 49: one button per building, then the touch area shared by every slot.
    for (int h = 0; h < 7; ++h) {
        const Slot& s = kSlots[h];
        GapFrame f = b.button(s.x - kSlotW / 2, s.y - kSlotH / 2, kSlotW, kSlotH, s.colour, s.name, 30);
        f.objects.insert(f.objects.begin(), b.place(s.x, s.y));
        b.setFrame(49, h, f);
    }
    GapFrame touch;
    for (int i = 0; i < 8; ++i) touch.objects.push_back(b.place(0, 0));
    touch.areas = {castleArea(-kSlotW / 2, -kSlotH / 2, kSlotW, kSlotH)};
    b.setFrame(49, 7, touch);

    // Row 50 frame 5: a closed slot's unlock text after the frame's own first object.
    std::vector<GapFrame>& closed = b.frames(50);
    if (closed.size() < 6) closed.resize(6);
    if (closed[5].objects.empty()) closed[5].objects.push_back(b.place(0, 0));
    if (closed[5].objects.size() == 1) closed[5].objects.push_back(b.text("", 22, 0, 0, kWhite));
}

}  // namespace host
