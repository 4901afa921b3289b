#include "SampleDungeonAnimations.h"

#include <string>
#include <vector>

namespace host {

namespace {

GapArea dungeonArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

// A frame of n objects, every one an empty placeholder until set.
GapFrame placeholders(Builder& b, int n) {
    GapFrame f;
    for (int i = 0; i < n; ++i) f.objects.push_back(b.rect(0, 0, 0, 0, kPanel));
    return f;
}

// A text button with extra text objects behind its face and caption.
GapFrame captioned(Builder& b, int x, int y, int w, int h, Rgb c, const std::string& caption) {
    return b.button(x, y, w, h, c, caption, 28);
}

void listRows(Builder& b) {
    std::vector<GapFrame> frames(10);
    GapFrame header = placeholders(b, 8);
    header.objects[0] = b.rect(-340, -80, 680, 160, kBar);
    header.objects[1] = b.text("DUNGEONS", 40, 0, -35, kLight);
    header.objects[7] = b.text("", 30, 70, 35);
    // The caption of the time left until the tickets are given again (object 7).
    header.objects.push_back(b.text("RESET IN", 24, -70, 35));
    frames[0] = header;
    frames[1].objects = {b.text("", 26, 200, 65, kLight)};
    frames[2] = captioned(b, 130, -45, 140, 90, kButtonYes, "ENTER");
    GapFrame ad = placeholders(b, 3);
    ad.objects[0] = b.rect(200, 0, 0, 0, kPanel);  // the tutorial's step place
    ad.objects[1] = b.rect(130, -45, 140, 90, kButtonPlain);
    ad.objects[2] = b.text("", 28, 200, 0);
    ad.areas = {dungeonArea(130, -45, 140, 90)};
    frames[3] = ad;
    frames[5].objects = {b.text("", 24, -60, 60, Rgb{100, 60, 60})};
    for (int kind = 0; kind < 4; ++kind) {
        GapFrame row = placeholders(b, 10);
        row.objects[0] = b.rect(-340, -100, 680, 200, kPanel);
        row.objects[1] = b.rect(-340, -100, 8, 200, kEdge);
        row.objects[8] = b.text("", 30, 0, 35);
        row.objects[9] = b.text("", 34, -60, -35, kLight);
        // The tickets' caption, beside the count the list writes into object 8.
        row.objects.push_back(b.text("TICKETS", 24, -110, 35));
        row.areas = {dungeonArea(-340, -110, 680, 220)};
        frames[static_cast<std::size_t>(6 + kind)] = row;
    }
    b.set(50, frames);

    std::vector<GapFrame> backdrop(15);
    backdrop[9].objects = {b.rect(-120, -1180, 0, 0, kPanel)};  // the tutorial's step place
    // The plain background of the full-screen content screens: drawn from the top centre (the
    // guild's boss, dungeon and join screens, the castle's buildings, the arena's loading) or
    // from the screen centre (the arena), or from its panel's top left corner (the store), it
    // covers the whole screen of any phone height either way, so nothing of the lobby behind
    // shows at its edges.
    backdrop[14].objects = {b.rect(-720, -1800, 1800, 3600, Rgb{8, 10, 18})};
    b.set(23, backdrop);
}

void detailRows(Builder& b) {
    std::vector<GapFrame> f(34);
    for (int panel : {8, 9, 10, 19, 20, 21, 22, 33}) {
        GapFrame p = placeholders(b, 33);
        // Opaque: the dungeon list under the popup must not show through.
        p.objects[0] = b.rect(-320, -450, 640, 900, kPanel);
        p.objects[1] = b.rect(-320, -450, 640, 8, kEdge);
        // The title: text 9 on Fenrir's panel, text 12 (the dungeon's name) on the others; one
        // title a panel, so the name is not drawn twice.
        const bool fenrir = panel == 9, thor = panel == 10;
        p.objects[fenrir ? 9 : 12] = b.text("", 40, 0, -395, kLight);
        // The numbers stand beside what they count: the level and the tickets (Fenrir shows its
        // tickets alone, the Thor panel its gems above them).
        p.objects[13] = b.text("", 32, thor ? 0 : 80, -330);
        p.objects[15] = b.text("", 32, 80, -280);
        p.objects[17] = b.text("", 32, 80, -330);
        p.objects[32] = b.text("", 32, 80, -230);
        p.objects[30] = b.text(fenrir ? "TICKETS" : "LEVEL", 28, -100, thor ? -280 : -330);
        p.objects[31] = b.text(fenrir ? "" : "TICKETS", 28, -100, thor ? -230 : -280);
        if (panel == 10)  // the Thor lines' places
            for (int i = 0; i < 6; ++i)
                p.objects[static_cast<std::size_t>(17 + i)] = b.rect(-200, -180 + 55 * i, 0, 0, kPanel);
        f[static_cast<std::size_t>(panel)] = p;
    }
    f[1].objects = {b.rect(-55, -55, 110, 110, kBar), b.text("", 22, 0, 72), b.text("", 24, 0, 98, kLight)};
    f[2] = captioned(b, -300, 330, 180, 80, kButtonPlain, "SWEEP");
    f[3] = captioned(b, -90, 330, 180, 80, kButtonYes, "START");
    GapFrame ad = placeholders(b, 3);
    ad.objects[0] = b.rect(110, 330, 190, 80, kButtonPlain);
    ad.objects[1] = b.text("AD", 28, 205, 352);
    ad.objects[2] = b.text("", 26, 205, 390, kLight);
    ad.areas = {dungeonArea(110, 330, 190, 80)};
    f[4] = ad;
    f[5].objects = {b.text("", 28, 0, 290, kLight)};
    f[6] = captioned(b, -300, -360, 70, 70, kButtonPlain, "<");
    f[7] = captioned(b, 230, -360, 70, 70, kButtonPlain, ">");
    f[11].objects = {b.rect(-300, -220, 600, 80, kBar), b.text("", 28, -230, -180), b.text("", 28, 0, -180),
                     b.text("", 28, 200, -180)};
    f[13].objects = {b.rect(-250, 40, 500, 60, kBar)};
    f[18] = captioned(b, -90, 330, 180, 80, kButtonYes, "FIGHT");
    f[23] = captioned(b, 240, -440, 70, 70, kButtonNo, "X");
    for (int i = 25; i <= 27; ++i) {
        GapFrame m;
        // A milestone's reward chest: a lid over its body, named, with the damage it needs above.
        m.objects = {b.rect(-30, -30, 60, 60, kEdge), b.text("", 22, 0, -50, kLight),
                     b.rect(-30, -30, 60, 16, Rgb{45, 36, 18}), b.text("BOX", 16, 0, 8, kPanel)};
        m.areas = {dungeonArea(-30, -30, 60, 60)};
        f[static_cast<std::size_t>(i)] = m;
    }
    f[28].objects = {b.text("OK", 26, 0, 0, kLight)};
    // The milestone preview: a title band, the rewards' line (places 7 to 12, one icon apart;
    // the screen centres the line) with their amounts under them, and the close button. It
    // covers the own-rank strip (frame 11) above the damage bar and the milestones' labels.
    GapFrame preview = placeholders(b, 13);
    preview.objects[0] = b.rect(-320, -230, 640, 420, kPanel);
    preview.objects[1] = b.rect(-320, -230, 640, 60, kBar);
    preview.objects[2] = b.rect(-320, -170, 640, 3, kEdge);
    for (int i = 0; i < 6; ++i)
        preview.objects[static_cast<std::size_t>(7 + i)] = b.rect(-350 + 140 * i, -40, 0, 0, kPanel);
    preview.objects.push_back(b.text("MILESTONE REWARDS", 30, 0, -200, kLight));
    f[29] = preview;
    f[30] = captioned(b, -80, 85, 160, 70, kButtonNo, "CLOSE");
    f[32] = captioned(b, 110, 330, 190, 80, kButtonPlain, "RANKING");
    b.set(68, f);
}

void secondViewRows(Builder& b) {
    std::vector<GapFrame> mana(6);
    GapFrame panel = placeholders(b, 9);
    panel.objects[0] = b.rect(-320, -450, 640, 900, kPanel);
    panel.objects[8] = b.text("", 36, 0, -395, kLight);
    mana[0] = panel;
    GapFrame rivals = placeholders(b, 8);
    rivals.objects[0] = b.rect(-300, -320, 600, 460, kBar);
    for (int i = 0; i < 2; ++i) {
        const int x = i == 0 ? -150 : 150;
        rivals.objects[static_cast<std::size_t>(4 * i + 1)] = b.rect(x, -260, 0, 0, kPanel);
        rivals.objects[static_cast<std::size_t>(4 * i + 2)] = b.text("", 26, x, 80);
        rivals.objects[static_cast<std::size_t>(4 * i + 3)] = b.text("", 28, x, 40, kLight);
    }
    mana[1] = rivals;
    mana[2] = captioned(b, -300, 330, 180, 80, kButtonPlain, "CHANGE");
    mana[3] = captioned(b, -90, 330, 180, 80, kButtonYes, "START");
    mana[4] = captioned(b, 240, -440, 70, 70, kButtonNo, "X");
    mana[5].objects = {b.rect(-300, -320, 600, 460, kBar), b.text("NO RIVALS", 34, 0, -100)};
    b.set(81, mana);

    std::vector<GapFrame> trial(2);
    GapFrame t = placeholders(b, 12);
    t.objects[0] = b.rect(-320, -450, 640, 900, kPanel);
    t.objects[8] = b.text("", 36, 0, -395, kLight);
    t.objects[9] = b.rect(0, -260, 0, 0, kPanel);
    t.objects[11] = b.text("", 30, 0, 80);
    trial[0] = t;
    trial[1] = captioned(b, -90, 330, 180, 80, kButtonYes, "START");
    b.set(82, trial);
}

}  // namespace

void addDungeonRows(Builder& b) {
    listRows(b);
    detailRows(b);
    secondViewRows(b);
}

}  // namespace host
