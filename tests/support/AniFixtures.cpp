/*
 * Builds small animation layouts in memory and writes them out as the files that screen tests
 * load. Helpers for a frame and a row supply the common defaults, and one builder per animation
 * overrides what its screen needs. The layouts refer to the shared sheet, the particle and linked
 * animations by name, so those names must match the file names used in writeFixtureAnimations.
 * Within a layout, references go by position: the order of objects, parameters and linked names is
 * part of what the tests rely on.
 */
#include "support/AniFixtures.h"

#include <string>
#include <vector>

#include "support/AniWriter.h"
#include "support/GidWriter.h"

namespace testsupport {
namespace {

// Widths run from 10 to 25, so an image can be recognised by its width alone.
GidLayout fixtureSheet() {
    std::vector<int> widths;
    for (int i = 0; i < kFixtureImages; ++i) widths.push_back(10 + i);
    return stripSheet(widths, 200, 120, 40);
}

GapArea square(std::uint8_t type = 0) { return GapArea{-20, -20, 20, 20, type}; }

// The modulo lets callers pass a row or frame number beyond the sheet: row 58 shows image 58 - 48
// = 10. Leaving out the areas gives the default square, while an explicit empty list gives a frame
// with no area.
GapFrame imageFrame(int image, std::vector<GapArea> areas = {square()}) {
    GapFrame f;
    f.objects = {GapObject::sheetImage(0, static_cast<std::uint16_t>(image % kFixtureImages))};
    f.areas = std::move(areas);
    return f;
}

GapRow row(std::vector<GapFrame> frames) {
    GapRow r;
    r.frameTime = 30;
    r.frames = std::move(frames);
    return r;
}

GapLayout commonUi() {
    GapLayout layout;
    layout.sheets = {"fixture_ui"};
    // Parameter 0: the full-screen overlay rectangle, black at three quarters.
    layout.parameters = {GapParam{720, 1400, static_cast<std::int32_t>(0xC0000000u), 0, -1, 0},
                         GapParam{1250, 0, 0, 0, -1, 0}};
    // Every row gets its default first, because the special rows below are assigned by index and
    // need the vector to be at full length. The highest index used is kFadeRow, 123, the last of
    // the 124 rows.
    for (int r = 0; r < kCommonUiRows; ++r) layout.rows.push_back(row({imageFrame(r)}));
    for (int r : {2, 13, 24, 25}) {
        std::vector<GapFrame> frames;
        for (int f = 0; f < 12; ++f) frames.push_back(imageFrame(f));
        layout.rows[static_cast<std::size_t>(r)] = row(frames);
    }
    std::vector<GapFrame> dot;
    // The area is 10 x 10 instead of the default 40 x 40.
    for (int f = 0; f < 4; ++f) dot.push_back(imageFrame(0, {GapArea{-5, -5, 5, 5, 0}}));
    layout.rows[kNoticeDotRow] = row(dot);
    std::vector<GapFrame> plates;
    for (int f = 0; f < 20; ++f) {
        GapFrame frame = imageFrame(f);
        // Push order fixes the object indices: 0 back, 1 front, 2 text. The front is one image
        // ahead of the back and wraps, so frame 15 pairs images 15 and 0, and frame 19 pairs
        // images 3 and 4. That keeps the two layers distinguishable in every frame.
        frame.objects.push_back(GapObject::sheetImage(0, static_cast<std::uint16_t>((f + 1) % kFixtureImages)));
        frame.objects.push_back(GapObject::textObject("", 1, 0, 30));
        plates.push_back(frame);
    }
    layout.rows[kPlateRow] = row(plates);
    GapFrame fade;
    // The rectangle takes its 720 x 1400 size from parameter 0 and is placed by its top left
    // corner, so half of each dimension is subtracted to centre it on the origin.
    fade.objects = {GapObject::filledRect(0, -360, -700)};
    fade.objects[0].red = fade.objects[0].green = fade.objects[0].blue = 0;
    // Given in percent; it matches the 0xC0 alpha byte of parameter 0, as 192 / 256 is 0.75.
    fade.objects[0].alpha = 75;
    layout.rows[kFadeRow] = row({fade});
    return layout;
}

GapLayout digits() {
    GapLayout layout;
    layout.sheets = {"fixture_ui"};
    std::vector<GapFrame> frames;
    for (int f = 0; f < 15; ++f) {
        // Frame 10 gets a half width of 12, so 24 in all, against 20 for the others; text layout
        // that assumes equal widths would show up. The negation below yields an int and needs the
        // cast, since a braced initializer doesn't allow narrowing.
        const std::int16_t half = f == 10 ? 12 : 10;
        frames.push_back(imageFrame(f, {GapArea{static_cast<std::int16_t>(-half), -15, half, 15, 0}}));
    }
    layout.rows = {row(frames)};
    return layout;
}

GapLayout loading() {
    GapLayout layout;
    layout.sheets = {"fixture_ui"};
    std::vector<GapFrame> frames;
    for (int f = 0; f < 8; ++f) {
        GapFrame frame = imageFrame(f);
        // Eight steps of 45 degrees run from 0 to 315, so the loop back to frame 0 continues the
        // turn without showing a position twice.
        frame.objects[0].rotation = static_cast<std::int16_t>(45 * f);
        // The dot exists in frame 0 only, so object 1 can't be looked up in the other frames.
        if (f == 0) frame.objects.push_back(GapObject::sheetImage(0, 1, 0, -12));
        frames.push_back(frame);
    }
    layout.rows = {row(frames)};
    return layout;
}

GapLayout popup() {
    GapLayout layout;
    layout.sheets = {"fixture_ui"};
    // Parameters: 0 title text (size 40, centred), 1 message text (size 30, centred).
    layout.parameters = {GapParam{2000, 0, 0, 0, -1, 0}, GapParam{1500, 0, 0, 0, -1, 0}};
    for (int r = 0; r < 16; ++r) layout.rows.push_back(row({imageFrame(r)}));
    GapFrame one = imageFrame(1);
    one.objects.push_back(GapObject::sheetImage(0, 2, 0, 40));
    layout.rows[1] = row({one, one});
    // The text area is 500 x 120. The two buttons are 180 x 60 each, with a gap of 40 between them
    // around the middle, so a tap at x = 0 hits neither.
    GapFrame box = imageFrame(
        5, {GapArea{-250, -60, 250, 60, 49}, GapArea{-200, 100, -20, 160, 1}, GapArea{20, 100, 200, 160, 2}});
    // These become objects 1 and 2, after the box image; their second arguments pick text
    // parameters 0 and 1.
    box.objects.push_back(GapObject::textObject("title", 0, 0, -150));
    box.objects.push_back(GapObject::textObject("message", 1, 0, 0));
    layout.rows[kPopupStandardRow] = row({box});
    std::vector<GapFrame> toast;
    for (int f = 0; f < 3; ++f) {
        GapFrame frame = imageFrame(6);
        frame.objects.push_back(GapObject::textObject("toast", 1, 0, 0));
        toast.push_back(frame);
    }
    layout.rows[kPopupToastRow] = row(toast);
    return layout;
}

GapLayout timeline() {
    GapLayout layout;
    layout.sheets = {"fixture_ui"};
    // Sub-animations refer to this list by position: 0 is "loading" and 1 is "digits". Reordering
    // it would swap what the rows below play.
    layout.linked = {"loading", "digits"};
    layout.particles = {"fixture_spark"};
    layout.parameters = {GapParam{0, 0, 0, 0, -1, 0}};
    GapRow line;
    line.timeline = 1;
    line.frameTime = 30;
    for (int f = 0; f < 3; ++f) {
        GapFrame frame;
        // The node lists objects 1 and 2 as its children, and both of them name parent 0. The two
        // sides must agree with the order in frame.objects. The node moves to x = 0, 10 and 20
        // over the key frames, which carries the children along.
        GapObject node = GapObject::linkNode({1, 2}, static_cast<std::int16_t>(10 * f), 0);
        GapObject image = GapObject::sheetImage(0, static_cast<std::uint16_t>(f), 20, 0);
        image.parent = 0;
        GapObject sub = GapObject::subAnimation(0, 0, 0, 30);
        sub.parent = 0;
        frame.objects = {node, image, sub};
        // Key frames last 3, 2 and 4 ticks, so at 30 ms a tick they take 90, 60 and 120 ms, 270 ms
        // for the row. Unequal lengths reveal code that steps one key frame per tick.
        frame.ticks(f == 0 ? 3 : (f == 1 ? 2 : 4));
        line.frames.push_back(frame);
    }
    GapFrame played;
    played.objects = {GapObject::subAnimation(1, 0, 0, 0), GapObject::particle(0, 0, 50)};
    layout.rows = {line, row({played})};
    return layout;
}

PddLayout spark() {
    PddLayout layout;
    layout.version = 6;
    layout.values = {{"maxParticles", 20},
                     {"particleLifespan", 100},
                     {"duration", -100},
                     {"speed", 5000},
                     {"angle", 90},
                     {"startParticleSizeX", 800},
                     {"finishParticleSizeX", 200},
                     {"startColorRed", 100},
                     {"startColorGreen", 100},
                     {"startColorBlue", 100},
                     {"startColorAlpha", 100},
                     {"finishColorAlpha", 0}};
    layout.hasImage = true;
    layout.texture = solidPng(4, 4, 255, 255, 255);
    return layout;
}

// A battle map: layer rows of one image each, every other row an up layer; the walk band's
// offsets from the map's middle in the header.
GapLayout battleMap(const MapFixture& m) {
    GapLayout layout;
    layout.sheets = {"fixture_ui"};
    layout.headerA = {m.width, m.height, m.walkTop, m.walkBottom};
    for (int r = 0; r < kMapFixtureRows; ++r) {
        // The explicit empty list keeps the default square off the map layers.
        GapRow layer = row({imageFrame(r, {})});
        layer.flag = r % 2 == 1 ? 1 : 0;
        layer.value = r == 2 ? 50 : 100;  // row 2 scrolls at half speed
        layout.rows.push_back(layer);
    }
    return layout;
}

// The loading screens: "loading2" row 0 has frames 0 (objects 0 to 2 and the bar, area type
// 1), 1 (the bar's fill) and 4; "loading1" rows 0 to 3 (row 3 the bar, area type 0).
GapLayout loadingScreen(bool second) {
    GapLayout layout;
    layout.sheets = {"fixture_ui"};
    // The same 400 x 20 bar serves both screens; only the area type differs, 1 in "loading2" and 0
    // in "loading1".
    GapArea bar{-200, -10, 200, 10, static_cast<std::uint8_t>(second ? 1 : 0)};
    if (second) {
        GapFrame f0 = imageFrame(0, {bar});
        f0.objects.push_back(GapObject::sheetImage(0, 1));
        f0.objects.push_back(GapObject::sheetImage(0, 2));
        layout.rows.push_back(row({f0, imageFrame(3, {}), imageFrame(4, {}), imageFrame(5, {}), imageFrame(6, {})}));
    } else {
        for (int r = 0; r < 4; ++r)
            layout.rows.push_back(row({imageFrame(r, r == 3 ? std::vector<GapArea>{bar} : std::vector<GapArea>{})}));
    }
    return layout;
}

}  // namespace

// The entries need not be in theme order, but themes must be unique because the theme forms the
// file name. The count must match too: a missing entry would be filled with zeros and write
// "MAP_0" a second time.
const MapFixture kMapFixtures[kMapFixtureCount] = {
    {0, 1600, 900, 100, 300}, {3, 1600, 900, 80, 280},  {7, 1600, 900, 120, 320},
    {9, 1600, 900, 100, 300}, {10, 1600, 900, 90, 290}, {11, 1600, 900, 110, 310}, {1, 1600, 900, 100, 300},
    {8, 1600, 900, 100, 300},
};

// Writes the full set on each call. The sheet is needed by every animation here, as all the
// layouts name "fixture_ui" as their only sheet.
void writeFixtureAnimations(const std::string& root) {
    writeGidFile(root, "fixture_ui", fixtureSheet());
    writePddFile(root, "fixture_spark", spark());
    writeGapFile(root, "common_ui", commonUi());
    writeGapFile(root, "digits", digits());
    writeGapFile(root, "loading", loading());
    writeGapFile(root, "popup", popup());
    writeGapFile(root, "fixture_timeline", timeline());
    for (const MapFixture& m : kMapFixtures) writeGapFile(root, "MAP_" + std::to_string(m.theme), battleMap(m));
    writeGapFile(root, "loading1", loadingScreen(false));
    writeGapFile(root, "loading2", loadingScreen(true));
}

}  // namespace testsupport
