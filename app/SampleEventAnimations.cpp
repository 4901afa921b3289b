/*
 * Builds one screen layout for the spending events as rows of frames, then writes that same layout
 * under eleven sheet names. spendingLayout fills rows 0 to 9 of a local Builder and lets
 * addRankingRows add rows 10 to 13 before it asks for the finished layout. Frames are tied
 * together by coordinates: a place object in a panel or row is an anchor, and smaller frames such
 * as bar fills are drawn around their own origin to fit it. addEventMenu2Rows is separate and adds
 * frames to a row of the caller's Builder.
 */
#include "SampleEventAnimations.h"

#include "SampleBuilder.h"

namespace host {

namespace {

constexpr Rgb kEventGold{86, 66, 18};
// Used for the looks that offer nothing to press: a locked step, a claimed reward and sold-out
// goods.
constexpr Rgb kEventDim{30, 30, 34};
constexpr Rgb kSelected{60, 40, 12};
constexpr Rgb kEventTrack{8, 10, 18};

// Rows 10 to 13: the ranking view (panel, rank reward button, a podium place's touch area),
// its rows and medals, the rank reward view and its rows. The side places stand clear of the
// daily reward drawn 260 left of and 400 above the screen's centre.
void addRankingRows(Builder& b) {
    // Silver and bronze colour both the podium blocks of row 10 and the medals of row 11, so a
    // rank keeps its colour in both. kStep is the back of the second row look.
    constexpr Rgb kSilver{70, 72, 78}, kBronze{62, 40, 20}, kStep{34, 30, 22};
    // The middle podium place stands 40 above the side ones. Its block spans x -90 to 90 and the
    // others -280 to -100 and 100 to 280, which leaves 10 between them. Each number sits in the
    // middle of its block, for example y -240 + 26 / 2 = -227 for "1", so a block and its number
    // have to move together.
    GapFrame panel = b.indexed({{0, b.rect(-340, -600, 680, 1170, kPanel, 96)},
                                {1, b.text("SPENDING RANKING", 40, 0, -555, kLight)},
                                {2, b.place(0, -330)},
                                {3, b.place(-190, -290)},
                                {4, b.place(190, -290)},
                                {5, b.text("", 24, 0, -195, kWhite)},
                                {6, b.text("", 22, 15, -160, kLight)},
                                {7, b.text("", 24, -190, -155, kWhite)},
                                {8, b.text("", 22, -175, -120, kLight)},
                                {9, b.text("", 24, 190, -155, kWhite)},
                                {10, b.text("", 22, 205, -120, kLight)},
                                {11, b.place(-45, -160)},
                                {12, b.place(-235, -120)},
                                {13, b.place(145, -120)},
                                {14, b.rect(-90, -240, 180, 26, kEventGold)},
                                {15, b.rect(-280, -200, 180, 26, kSilver)},
                                {16, b.rect(100, -200, 180, 26, kBronze)},
                                {17, b.rect(-330, -90, 660, 480, kEventTrack, 60)},
                                {18, b.text("1", 26, 0, -227, kWhite)},
                                {19, b.text("2", 26, -190, -187, kWhite)},
                                {20, b.text("3", 26, 190, -187, kWhite)}});
    // The same box as object 17, the dark back of the list. Change both together, or the rows no
    // longer fit the drawn window.
    panel.areas = {Builder::area(-330, -90, 660, 480)};
    GapFrame podiumArea;
    // This frame has an area and no objects. It is laid out around its own origin, so one frame
    // can serve all three podium places.
    podiumArea.areas = {Builder::area(-90, -150, 180, 200)};
    b.set(10, {panel, b.button(60, 480, 260, 64, kButtonPlain, "RANK REWARDS", 24), podiumArea});

    // Frames 0 and 1 are the two row looks, and frames 2 to 4 the medals for ranks 1 to 3.
    std::vector<GapFrame> rows(5);
    for (int look = 0; look < 2; ++look) {
        rows[static_cast<std::size_t>(look)] = b.indexed({{0, b.rect(-320, -40, 640, 80, look ? kStep : kBar)},
                                                          {1, b.text("", 28, -270, 0, kWhite)},
                                                          {2, b.place(-270, 0)},
                                                          {3, b.place(150, 0)},
                                                          {4, b.text("", 24, -80, 0, kLight)},
                                                          {5, b.text("", 24, 250, 0, kWhite)}});
        // The area is 90 high around a back of 80, which leaves 5 free above and below, so rows
        // set one area height apart show a gap of 10.
        rows[static_cast<std::size_t>(look)].areas = {Builder::area(-320, -45, 640, 90)};
    }
    const Rgb medals[3] = {kEventGold, kSilver, kBronze};
    // Medal m goes to frame 2 + m and shows m + 1: m = 2 gives frame 4, bronze, with the number 3.
    for (int m = 0; m < 3; ++m)
        rows[static_cast<std::size_t>(2 + m)].objects = {b.rect(-26, -26, 52, 52, medals[m]),
                                                         b.text(std::to_string(m + 1), 28, 0, 0, kWhite)};
    b.set(11, rows);

    // Objects 1 and 2 are empty texts on the same heights as the captions 4 and 5, so each value
    // stands to the right of its caption.
    GapFrame rewardPanel = b.indexed({{0, b.rect(-340, -600, 680, 1170, kPanel, 96)},
                                      {1, b.text("", 24, 120, -470, kWhite)},
                                      {2, b.text("", 30, 120, -420, kWhite)},
                                      {3, b.text("RANK REWARDS", 40, 0, -555, kLight)},
                                      {4, b.text("Ends in", 24, -120, -470, kLight)},
                                      {5, b.text("My rank", 24, -120, -420, kLight)},
                                      {6, b.rect(-330, -370, 660, 800, kEventTrack, 60)}});
    rewardPanel.areas = {Builder::area(-330, -370, 660, 800)};
    b.set(12, {rewardPanel});
    GapFrame band = b.indexed({{0, b.rect(-320, -60, 640, 120, kBar)},
                               {1, b.text("", 28, -220, 0, kWhite)},
                               {2, b.place(-220, 0)},
                               {3, b.place(60, 15)},
                               {4, b.place(200, 15)}});
    band.areas = {Builder::area(-320, -65, 640, 130)};
    // Frame 1 is a single empty text at the origin, kept apart from the row so that it can be
    // drawn at a position of its own.
    b.set(13, {band, b.indexed({{0, b.text("", 20, 0, 0, kLight)}})});
}

GapLayout spendingLayout() {
    Builder b(10);
    // Row 0: the panel; area 0 the list window.
    GapFrame panel = b.indexed({{0, b.rect(-340, -600, 680, 1170, kPanel, 96)},
                                {1, b.text("SPENDING FESTIVAL", 40, 0, -555, kLight)},
                                {2, b.text("", 24, 0, -505)},
                                {3, b.text("", 24, 250, -465)},
                                {4, b.place(-60, -372)},
                                {5, b.text("", 30, 40, -370, kLight)},
                                {6, b.place(0, -140)},
                                {7, b.text("", 26, 230, 445, kLight)},
                                {8, b.place(-200, -465)},
                                {9, b.text("", 26, -150, 445, kLight)},
                                {10, b.rect(-200, -477, 400, 24, kEventTrack)},
                                {11, b.text("STEP REWARD", 22, -220, -370, kWhite)},
                                {12, b.text("Spent", 22, -270, 445, kWhite)},
                                {13, b.text("Medals", 22, 120, 445, kWhite)},
                                {14, b.rect(-340, -600, 680, 6, kEdge)},
                                {15, b.rect(-330, -140, 660, 560, kEventTrack, 60)},
                                // The caption of the steps bar (object 10) and its count (3).
                                {16, b.text("STEPS", 22, -270, -465, kWhite)}});
    // Equal to object 15, whose top edge is also the height of place 6 (y -140). The three
    // describe one window and have to change together.
    panel.areas = {Builder::area(-330, -140, 660, 560)};
    b.set(0, {panel});

    // Row 1: a step (object 1 its number): open, selected, locked.
    GapFrame open = b.button(-38, -34, 76, 68, kButtonPlain, "", 30);
    GapFrame chosen = b.button(-38, -34, 76, 68, kEventGold, "", 30);
    GapFrame locked = b.button(-38, -34, 76, 68, kEventDim, "", 30);
    // Appended after the button's own objects, so the step number remains object 1 as in the other
    // two looks.
    locked.objects.push_back(b.text("LOCK", 16, 0, 24, kLight));
    b.set(1, {open, chosen, locked});

    // Row 2: the tabs, then the selected tabs.
    const char* names[3] = {"QUESTS", "PACKAGES", "SHOP"};
    std::vector<GapFrame> tabs(6);
    for (int t = 0; t < 3; ++t) {
        // Tab t has its plain look in frame t and its selected look in frame t + 3, both in the
        // same box so that nothing shifts on a change. For t = 1 these are frames 1 and 4 at x
        // -105 to 105; the step of 220 leaves 10 between tabs.
        tabs[static_cast<std::size_t>(t)] = b.button(-325 + t * 220, -225, 210, 70, kButtonPlain, names[t], 26);
        tabs[static_cast<std::size_t>(t + 3)] = b.button(-325 + t * 220, -225, 210, 70, kSelected, names[t], 26);
    }
    b.set(2, tabs);

    // Row 3: a quest row (130 high), its claim area, the claimed mark, the bar's fill.
    GapFrame quest = b.indexed({{0, b.rect(-320, -60, 640, 120, kBar)},
                                {1, b.text("", 22, -95, -28)},
                                {2, b.text("", 20, -95, 38, kLight)},
                                {3, b.place(170, -12)},
                                {4, b.text("", 20, 170, 40, kLight)},
                                {5, b.place(270, -12)},
                                {6, b.text("", 20, 270, 40, kLight)},
                                {7, b.place(-290, 10)},
                                {8, b.rect(-290, 2, 390, 16, kEventTrack)}});
    quest.areas = {Builder::area(-320, -65, 640, 130)};
    GapFrame claim;
    // Claim and claimed share one 88 square centred on the origin, so either fits on the same
    // place. Places 3 and 5 of the quest row are 100 apart, enough for two such squares with 12
    // between.
    claim.objects = {b.rect(-44, -44, 88, 88, kEventGold, 35)};
    claim.areas = {Builder::area(-44, -44, 88, 88)};
    GapFrame claimed;
    claimed.objects = {b.rect(-44, -44, 88, 88, kEventDim, 70), b.text("DONE", 20, 0, 0, kLight)};
    GapFrame fill;
    // Starts at x 0 and is centred on y 0, so it belongs at the left end of its track. Put on the
    // quest row's place 7 (-290, 10), it covers x -290 to 100 and y 2 to 18, exactly object 8.
    fill.objects = {b.rect(0, -8, 390, 16, kEventGold)};
    fill.areas = {Builder::area(0, -8, 390, 16)};
    b.set(3, {quest, claim, claimed, fill});

    // Row 4: a package row (140 high), its buy button, the sold-out look.
    GapFrame pack = b.indexed({{0, b.rect(-320, -65, 640, 130, kBar)},
                               {1, b.text("", 18, -190, -42, kLight)},
                               {2, b.text("", 24, -190, -6)},
                               {3, b.text("", 22, -190, 34, kLight)},
                               {4, b.place(40, -10)},
                               {5, b.text("", 20, 40, 40, kLight)},
                               {6, b.text("", 22, 235, -40)}});
    pack.areas = {Builder::area(-320, -70, 640, 140)};
    GapFrame soldOut;
    // Unlike the claim frames of row 3, the sold-out look and the BUY button are given in the
    // package row's coordinates. They share the box x 170 to 300, y -20 to 40, and belong at the
    // row's own origin.
    soldOut.objects = {b.rect(170, -20, 130, 60, kEventDim), b.text("SOLD OUT", 18, 235, 10, kLight)};
    b.set(4, {pack, b.button(170, -20, 130, 60, kButtonYes, "BUY", 24), soldOut});

    // Row 5: a goods cell (210 x 200), its buy button over the price, the sold-out look.
    GapFrame cell = b.indexed({{0, b.rect(-100, -95, 200, 190, kBar)},
                               {1, b.text("", 18, 0, -78, kLight)},
                               {2, b.text("", 20, 0, 30)},
                               {3, b.text("", 20, 15, 70)},
                               {4, b.place(0, -22)},
                               {5, b.place(-45, 70)}});
    cell.areas = {Builder::area(-105, -100, 210, 200)};
    GapFrame buy;
    // Covers y 52 to 88, centred on the price at y 70, and leaves the name at y 30 free. The third
    // frame covers the whole cell back instead.
    buy.objects = {b.rect(-90, 52, 180, 36, kButtonYes, 45)};
    buy.areas = {Builder::area(-90, 52, 180, 36)};
    GapFrame gone;
    gone.objects = {b.rect(-100, -95, 200, 190, kEventDim, 75), b.text("SOLD OUT", 24, 0, 0, kLight)};
    b.set(5, {cell, buy, gone});

    // Rows 6 and 7: the ranking and close buttons; row 8 the step reward's claim and claimed
    // mark; row 9 the step bar's fill.
    b.set(6, {b.button(-320, 485, 220, 64, kButtonPlain, "RANKING", 24)});
    b.set(7, {b.button(100, 485, 220, 64, kButtonNo, "CLOSE", 24)});
    GapFrame stepClaim;
    stepClaim.objects = {b.rect(-60, -60, 120, 120, kEventGold, 30)};
    stepClaim.areas = {Builder::area(-60, -60, 120, 120)};
    GapFrame stepClaimed;
    stepClaimed.objects = {b.rect(-50, -50, 100, 100, kEventDim, 70), b.text("CLAIMED", 18, 0, 0, kLight)};
    b.set(8, {stepClaim, stepClaimed});
    GapFrame barFill;
    // Fits the steps bar as the quest fill fits its track: on place 8 of the panel (-200, -465) it
    // covers x -200 to 200 and y -477 to -453, the box of object 10.
    barFill.objects = {b.rect(0, -12, 400, 24, kEventGold)};
    barFill.areas = {Builder::area(0, -12, 400, 24)};
    b.set(9, {barFill});
    // Has to come before layout() is taken, since the ranking rows go into the same Builder.
    addRankingRows(b);
    return b.layout();
}

}  // namespace

void addEventMenu2Rows(Builder& b) {
    const char* names[10] = {"LUCKY WHEEL", "SEVEN DAYS", "", "HUNTING TIME", "LEVEL PASS",
                             "TREASURE PASS", "DICE BOARD", "GOLD FESTIVAL", "BINGO", "JEWEL FESTIVAL"};
    // The kind is the index into names and is added to 10 for the frame, so kind 9 is frame 19. A
    // new name in the middle would shift every later kind. Frames are set one by one because row
    // 30 also holds the spending events' frames.
    for (int kind = 0; kind < 10; ++kind) {
        GapFrame row;
        row.objects = {b.rect(-300, -70, 600, 140, Rgb{18, 26, 46}),
                       b.rect(-300, 68, 600, 2, kEdge),
                       b.text(names[kind], 32, -140, -30, kLight),
                       b.place(0, 0),
                       b.text("", 26, 180, -30),
                       b.text("", 24, 0, 30)};
        // Reaches from 2 above the back to 6 below it, 148 in all against a back of 140, so
        // neighbouring rows stay apart.
        row.areas = {Builder::area(-300, -72, 600, 148)};
        b.setFrame(30, 10 + kind, row);
    }
    GapFrame entry = b.button(-60, -40, 120, 80, kEventGold, "EVENTS", 24);
    b.setFrame(30, 20, entry);
}

void writeSampleEventAnimations(const std::string& root) {
    const GapLayout layout = spendingLayout();
    // The layout is built once and written unchanged under each name, so an edit to any row above
    // changes all these sheets.
    for (const char* name : {"Event4", "Event4_1", "Festival0", "Festival1", "Festival2", "Festival3", "Festival4",
                             "Festival5", "Festival6", "Festival7", "Festival8"})
        testsupport::writeGapFile(root, name, layout);
}

}  // namespace host
