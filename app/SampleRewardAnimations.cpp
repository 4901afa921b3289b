// The sample animations' rows of the main lobby's reward and timer popups: offline reward, attendance, hourly supply,
// first purchase, new seven-day, hunting and blessing, spending events, time tickets.
#include "SampleRewardAnimations.h"
#include "SampleChallengeAnimations.h"
#include "SampleStoreGoodsAnimations.h"

#include <string>

namespace host {
namespace {

constexpr Rgb kRewardGold{80, 62, 20};
constexpr Rgb kRewardGreen{30, 60, 30};
constexpr Rgb kRewardDim{0, 0, 0};

void rewardSetFrame(Builder& b, int row, int frame, GapFrame f) {
    std::vector<GapFrame>& frames = b.frames(row);
    if (static_cast<int>(frames.size()) <= frame) frames.resize(static_cast<std::size_t>(frame) + 1);
    frames[static_cast<std::size_t>(frame)] = std::move(f);
}

GapArea rewardArea(int x, int y, int w, int h) { return Builder::area(x, y, w, h); }

// A panel with a title bar: the body, its bar and edge, and a title text.
std::vector<GapObject> rewardPanel(Builder& b, int w, int h, const std::string& title) {
    return {b.rect(-w / 2, -h / 2, w, h, kPanel, 96), b.rect(-w / 2, -h / 2, w, 80, kBar),
            b.rect(-w / 2, -h / 2 + 80, w, 4, kEdge), b.text(title, 40, 0, -h / 2 + 40, kLight)};
}

// Pads a frame's objects with empty places up to index n (exclusive).
void rewardPadTo(Builder& b, GapFrame& f, std::size_t n) {
    while (f.objects.size() < n) f.objects.push_back(b.rect(0, 0, 0, 0, kPanel));
}

// Offline reward: "velmarch_menu1" row 47 frames 0 to 5; frame 6 (the package daily
// reward's plate, shared) gets its row height as area 0.
void addOffLineRows(Builder& b) {
    // The extra rewards take one line of icons (more scroll), the buttons close under it.
    GapFrame body;
    body.objects = rewardPanel(b, 640, 760, "");
    body.objects.pop_back();
    for (GapObject& o : body.objects) o.y = static_cast<std::int16_t>(o.y - 70);  // the top at -450
    rewardPadTo(b, body, 6);
    body.objects.push_back(b.text("", 38, 0, -410, kLight));  // 6: the title
    body.objects.push_back(b.text("EXTRA REWARDS (AD)", 26, 0, -60, kLight));
    body.areas = {rewardArea(-300, -40, 600, 140)};
    rewardSetFrame(b, 47, 0, body);

    GapFrame bar;
    bar.objects = {b.rect(-250, -330, 500, 24, kRewardGold)};
    bar.areas = {rewardArea(-250, -330, 500, 24)};
    rewardSetFrame(b, 47, 1, bar);

    GapFrame time;
    time.objects = {b.rect(-250, -330, 500, 24, kEdge, 30), b.text("", 32, 0, -280)};
    rewardSetFrame(b, 47, 2, time);

    GapFrame rates;
    rates.objects = {b.rect(-230, -220, 60, 60, kRewardGold), b.text("", 34, -60, -190),
                     b.text("", 28, 180, -190, kLight), b.rect(-230, -140, 60, 60, Rgb{30, 40, 80}),
                     b.text("", 34, -60, -110),         b.text("", 28, 180, -110, kLight),
                     // The marks name the two default rewards ("offlinedefaultreward"): gold, jewels.
                     b.text("GOLD", 16, -200, -190, kPanel), b.text("JEWEL", 16, -200, -110, kLight)};
    rewardSetFrame(b, 47, 3, rates);

    GapFrame ad = b.button(-280, 150, 260, 100, kRewardGold, "AD: ALL", 32);
    rewardSetFrame(b, 47, 4, ad);
    rewardSetFrame(b, 47, 5, b.button(20, 150, 260, 100, kButtonYes, "CLAIM", 32));

    std::vector<GapFrame>& frames = b.frames(47);
    if (frames.size() > 6) {
        GapFrame& plate = frames[6];
        if (plate.areas.empty()) plate.areas.push_back(rewardArea(-60, -60, 120, 120));
        plate.areas[0] = rewardArea(-60, -60, 120, 130);
        // The amount under the icon rather than over it, inside the plate's lower edge.
        if (plate.objects.size() > 1) plate.objects[1].y = 44;
    }
    // 7: one extra reward's cell of the band behind them, drawn at each icon: the band is as
    // wide as the rewards' line, however many there are.
    GapFrame cell;
    cell.objects = {b.rect(-60, -65, 120, 130, kBar, 60)};
    rewardSetFrame(b, 47, 7, cell);
}

// Seven-day attendance: row 48 frames 0 to 4 (frame 5 is the shared panel area).
void addAttendanceRows(Builder& b) {
    GapFrame body;
    body.objects = rewardPanel(b, 660, 1120, "ATTENDANCE");
    body.areas = {rewardArea(-320, -460, 640, 1000)};
    rewardSetFrame(b, 48, 0, body);
    GapFrame day;
    day.objects = {b.rect(-300, -60, 600, 124, kBar), b.rect(-300, 60, 600, 3, kEdge), b.rect(0, 0, 0, 0, kPanel),
                   b.text("", 34, -90, -24, kLight),  b.text("", 26, -90, 24),         b.rect(-220, 0, 0, 0, kPanel)};
    day.areas = {rewardArea(-300, -64, 600, 136)};
    rewardSetFrame(b, 48, 1, day);
    GapFrame locked;
    locked.objects = {b.rect(-300, -60, 600, 124, kRewardDim, 45)};
    rewardSetFrame(b, 48, 2, locked);
    rewardSetFrame(b, 48, 3, b.button(140, -40, 140, 80, kButtonYes, "CLAIM", 28));
    GapFrame claimed;
    claimed.objects = {b.rect(-300, -60, 600, 124, kRewardDim, 35), b.text("DONE", 36, 210, 0, kLight)};
    rewardSetFrame(b, 48, 4, claimed);
}

// The daily quests' icons: row 40, one frame a quest number.
void addQuestIconRows(Builder& b) {
    std::vector<GapFrame> icons(12);
    for (int f = 0; f < 12; ++f) {
        icons[static_cast<std::size_t>(f)].objects = {b.rect(-26, -26, 52, 52, kRewardGold),
                                                      b.text(std::to_string(f + 1), 26, 0, 0)};
    }
    b.set(40, icons);
}

// Time tickets: row 6 frames 12 to 18.
void addTicketRows(Builder& b) {
    GapFrame body;
    body.objects = rewardPanel(b, 600, 620, "TIME TICKETS");
    rewardPadTo(b, body, 8);
    body.objects.push_back(b.text("", 44, 0, -120, kLight));  // 8: count / owned
    body.objects.push_back(b.text("", 32, 0, -30));           // 9: the time left after them
    body.objects.push_back(b.text("REMAINING AFTER USE", 22, 0, -70, kLight));
    body.areas = {rewardArea(-300, -310, 600, 620)};
    rewardSetFrame(b, 6, 12, body);
    rewardSetFrame(b, 6, 13, b.button(-250, -160, 80, 80, kButtonPlain, "-1", 32));
    rewardSetFrame(b, 6, 14, b.button(170, -160, 80, 80, kButtonPlain, "+1", 32));
    rewardSetFrame(b, 6, 15, b.button(20, 150, 240, 100, kButtonYes, "USE", 34));
    rewardSetFrame(b, 6, 16, b.button(-260, 150, 240, 100, kButtonNo, "CLOSE", 34));
    rewardSetFrame(b, 6, 17, GapFrame());
    rewardSetFrame(b, 6, 18, b.button(-120, 40, 240, 80, kRewardGold, "SHOP", 28));
}

// Hunting (row 74) and blessing (row 76): body, top, bar, and row 74's buttons.
void addTimerRows(Builder& b) {
    for (int row : {74, 76}) {
        GapFrame body;
        body.objects = rewardPanel(b, 620, 760, row == 74 ? "HUNTING TIME" : "BLESSING");
        body.areas = {rewardArea(-310, -380, 620, 760)};
        rewardSetFrame(b, row, 0, body);
        GapFrame top;
        top.objects = {b.text(row == 74 ? "Sell gear for more while it runs" : "Blessed sales pay more", 26, 0, -230)};
        rewardSetFrame(b, row, 1, top);
        GapFrame bar;
        bar.objects = {b.rect(-250, -150, 500, 30, kRewardGold), b.text("", 32, 0, -95), b.rect(-250, -150, 500, 2, kEdge)};
        bar.areas = {rewardArea(-250, -150, 500, 30)};
        rewardSetFrame(b, row, 2, bar);
        // 5 the caption of the time left, 6 and 7 how the countdown is spent (8, which only the
        // blessing draws, stays empty).
        GapFrame left, start, pause;
        left.objects = {b.text("TIME LEFT TODAY", 22, 0, -185, kLight)};
        start.objects = {b.text("Start the countdown, then sell gear", 24, 0, 40)};
        pause.objects = {b.text("A pause keeps the rest for later", 24, 0, 90),
                         b.text("The time fills up again each day", 24, 0, 140)};
        rewardSetFrame(b, row, 5, left);
        rewardSetFrame(b, row, 6, start);
        rewardSetFrame(b, row, 7, pause);
        rewardSetFrame(b, row, 8, GapFrame());
    }
    GapFrame pass;
    pass.objects = {b.text("", 26, 0, -40, kLight)};
    rewardSetFrame(b, 76, 9, pass);
    rewardSetFrame(b, 74, 3, b.button(240, -370, 60, 60, kButtonNo, "X", 30));
    rewardSetFrame(b, 74, 11, b.button(-260, 230, 240, 90, kRewardGold, "SHOP", 30));
    rewardSetFrame(b, 74, 12, b.button(20, 230, 240, 90, kButtonYes, "START", 30));
    rewardSetFrame(b, 74, 13, b.button(20, 230, 240, 90, kButtonNo, "PAUSE", 30));
    rewardSetFrame(b, 74, 14, b.button(-300, -370, 60, 60, kButtonPlain, "?", 30));
}

}  // namespace

void addRewardMenu1Rows(Builder& b) {
    addOffLineRows(b);
    addAttendanceRows(b);
    addQuestIconRows(b);
    addTicketRows(b);
    addTimerRows(b);
}

void addRewardMenu2Rows(Builder& b) {
    // New seven-day: row 14 the backdrop, row 15 the cells (frame 0 objects 6 to 12 the days'
    // places; 1 claimed, 2 waiting, 3 claimable with texts 3 the amount and 4 the label and
    // object 1 the icon's place; 4 the check; 5 the final day, 6 its claim, 7 its check).
    GapFrame back;
    back.objects = rewardPanel(b, 660, 1000, "7-DAY EVENT");
    b.set(14, {back});
    GapFrame places;
    rewardPadTo(b, places, 6);
    const int xs[7] = {-210, 0, 210, -210, 0, 210, 0};
    const int ys[7] = {-290, -290, -290, -50, -50, -50, 220};
    for (int i = 0; i < 7; ++i) places.objects.push_back(b.rect(xs[i], ys[i], 0, 0, kPanel));
    auto cell = [&b](Rgb c, int w, int h) {
        GapFrame f;
        f.objects = {b.rect(-w / 2, -h / 2, w, h, c), b.rect(0, 0, 0, 0, kPanel),
                     b.rect(-w / 2, h / 2 - 4, w, 4, kEdge), b.text("", 26, 0, h / 2 - 24),
                     b.text("", 24, 0, -h / 2 + 14, kLight)};
        f.areas = {rewardArea(-w / 2, -h / 2, w, h)};
        return f;
    };
    GapFrame check;
    check.objects = {b.rect(-90, -100, 180, 200, kRewardDim, 45), b.text("OK", 40, 0, 0, kLight)};
    GapFrame bigCheck;
    bigCheck.objects = {b.rect(-300, -110, 600, 220, kRewardDim, 45), b.text("OK", 48, 0, 0, kLight)};
    GapFrame finalClaim = b.button(150, 40, 130, 60, kButtonYes, "CLAIM", 26);
    b.set(15, {places, cell(kBar, 180, 200), cell(kPanel, 180, 200), cell(kRewardGreen, 180, 200), check,
               cell(Rgb{50, 40, 15}, 600, 220), finalClaim, bigCheck, GapFrame(), GapFrame(), GapFrame()});

    // Spending events: row 30 frame 0 the body (area 0 the list), frames 1 to 9 one row
    // each of kinds 10 to 18 (text 4 the time left, 5 the dates).
    GapFrame list;
    list.objects = rewardPanel(b, 660, 1100, "SPENDING EVENTS");
    list.areas = {rewardArea(-320, -450, 640, 960)};
    std::vector<GapFrame> frames{list};
    const char* names[9] = {"GOLD SPENT",  "JEWELS SPENT", "TICKETS SPENT", "SUMMONS", "SKILL SUMMONS",
                            "BOX OPENING", "ENCHANTS",     "PET FOOD",      "RUNES"};
    for (const char* name : names) {
        GapFrame row;
        row.objects = {b.rect(-300, -70, 600, 140, kBar),
                       b.rect(-300, 68, 600, 2, kEdge),
                       b.text(name, 32, -140, -30, kLight),
                       GapObject(),
                       b.text("", 26, 180, -30),
                       b.text("", 24, 0, 30)};
        row.objects[3] = b.rect(0, 0, 0, 0, kPanel);
        row.areas = {rewardArea(-300, -72, 600, 148)};
        frames.push_back(row);
    }
    b.set(30, frames);
}

void addRewardUnitMenuRows(Builder& b) {
    // The hourly supply: row 13 a crate that bobs, with its close button in frame 1.
    std::vector<GapFrame> crate;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame;
        frame.objects = {b.rect(-200, -160 - f * 4, 400, 300, kRewardGold), b.rect(-200, -40 - f * 4, 400, 8, kEdge),
                         b.text("FREE SUPPLY!", 48, 0, -240, kLight), b.text("Tap to claim", 30, 0, 220)};
        crate.push_back(frame);
    }
    crate.push_back(b.button(240, -420, 80, 80, kButtonNo, "X", 36));
    b.set(13, crate, 120);
}

void addRewardTreasureboxRows(Builder& b) {
    // Rows 83 (a timer running: a turning light) and 84 (paused: still).
    std::vector<GapFrame> turning;
    for (int f = 0; f < 4; ++f) {
        GapFrame frame;
        frame.objects = {b.rect(-60 + f * 30, -320, 40, 40, kRewardGold)};
        turning.push_back(frame);
    }
    b.set(83, turning, 90);
    GapFrame still;
    still.objects = {b.rect(-20, -320, 40, 40, kButtonPlain)};
    b.set(84, {still});
}

GapLayout firstPurchaseLayout() {
    // "Package1": row 0 frame 4 the offer (objects 6 to 8 the slots), frame 6 the backdrop's
    // area; row 2 frame 1 text 1 a slot's amount; row 3 frame 0 the buttons' plate, 1 to the
    // store, 2 close.
    Builder b(4);
    GapFrame offer;
    offer.objects = rewardPanel(b, 620, 700, "FIRST PURCHASE BONUS");
    rewardPadTo(b, offer, 6);
    for (int x : {-200, 0, 200}) offer.objects.push_back(b.rect(x, -60, 0, 0, kPanel));
    offer.objects.push_back(b.text("Your first purchase brings these", 26, 0, -220));
    std::vector<GapFrame> row0(7);
    row0[4] = offer;
    row0[6].areas = {rewardArea(-310, -350, 620, 700)};
    b.set(0, row0);
    GapFrame amount;
    amount.objects = {GapObject(), b.text("", 30, 0, 80)};
    amount.objects[0] = b.rect(0, 0, 0, 0, kPanel);
    b.set(2, {GapFrame(), amount});
    GapFrame plate;
    plate.objects = {b.rect(-300, 180, 600, 4, kEdge)};
    b.set(3, {plate, b.button(20, 220, 260, 90, kButtonYes, "TO STORE", 30),
              b.button(-280, 220, 260, 90, kButtonNo, "CLOSE", 30)});
    addStoreGoodsPackageRows(b);
    addLimitTimeOfferRows(b);  // the limited-time offers
    return b.layout();
}

}  // namespace host
