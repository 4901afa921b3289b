#include "support/AniFixtures.h"

#include "support/AniWriter.h"
#include "support/GidWriter.h"

namespace testsupport {
namespace {

GidLayout fixtureSheet() {
    GidLayout layout;
    layout.version = 'F';
    layout.packed = true;
    std::uint16_t x = 0;
    for (int i = 0; i < kFixtureImages; ++i) {
        GidImageLayout image;
        image.width = static_cast<std::uint16_t>(10 + i);
        image.height = 20;
        image.anchorX = static_cast<std::uint16_t>(image.width / 2);
        image.anchorY = 10;
        layout.images.push_back(image);
        layout.rectangles.push_back({x, 0, image.width, image.height});
        x = static_cast<std::uint16_t>(x + image.width);
    }
    layout.sheetWidth = x;
    layout.sheetHeight = 20;
    layout.packedPicture = solidPng(x, 20, 200, 120, 40);
    return layout;
}

GapAreaSpec square(std::uint8_t type = 0) { return GapAreaSpec{-20, -20, 20, 20, type}; }

GapFrameSpec imageFrame(int image, std::vector<GapAreaSpec> areas = {square()}) {
    GapFrameSpec f;
    f.objects = {GapObjectSpec::sheetImage(0, static_cast<std::uint16_t>(image % kFixtureImages))};
    f.areas = std::move(areas);
    return f;
}

GapRowSpec row(std::vector<GapFrameSpec> frames) {
    GapRowSpec r;
    r.frameTime = 30;
    r.frames = std::move(frames);
    return r;
}

GapSpec commonUi() {
    GapSpec spec;
    spec.sheets = {"fixture_ui"};
    // Parameter 0: the full-screen overlay rectangle, black at three quarters.
    spec.parameters = {GapParamSpec{720, 1400, static_cast<std::int32_t>(0xC0000000u), 0, -1, 0},
                       GapParamSpec{1250, 0, 0, 0, -1, 0}};
    for (int r = 0; r < kCommonUiRows; ++r) spec.rows.push_back(row({imageFrame(r)}));
    for (int r : {2, 13, 24, 25}) {
        std::vector<GapFrameSpec> frames;
        for (int f = 0; f < 12; ++f) frames.push_back(imageFrame(f));
        spec.rows[static_cast<std::size_t>(r)] = row(frames);
    }
    std::vector<GapFrameSpec> dot;
    for (int f = 0; f < 4; ++f) dot.push_back(imageFrame(0, {GapAreaSpec{-5, -5, 5, 5, 0}}));
    spec.rows[kNoticeDotRow] = row(dot);
    std::vector<GapFrameSpec> plates;
    for (int f = 0; f < 20; ++f) {
        GapFrameSpec frame = imageFrame(f);
        frame.objects.push_back(GapObjectSpec::sheetImage(0, static_cast<std::uint16_t>((f + 1) % kFixtureImages)));
        frame.objects.push_back(GapObjectSpec::textObject("", 1, 0, 30));
        plates.push_back(frame);
    }
    spec.rows[kPlateRow] = row(plates);
    GapFrameSpec fade;
    fade.objects = {GapObjectSpec::filledRect(0, -360, -700)};
    fade.objects[0].red = fade.objects[0].green = fade.objects[0].blue = 0;
    fade.objects[0].alpha = 75;
    spec.rows[kFadeRow] = row({fade});
    return spec;
}

GapSpec digits() {
    GapSpec spec;
    spec.sheets = {"fixture_ui"};
    std::vector<GapFrameSpec> frames;
    for (int f = 0; f < 15; ++f) {
        const std::int16_t half = f == 10 ? 12 : 10;
        frames.push_back(imageFrame(f, {GapAreaSpec{static_cast<std::int16_t>(-half), -15, half, 15, 0}}));
    }
    spec.rows = {row(frames)};
    return spec;
}

GapSpec loading() {
    GapSpec spec;
    spec.sheets = {"fixture_ui"};
    std::vector<GapFrameSpec> frames;
    for (int f = 0; f < 8; ++f) {
        GapFrameSpec frame = imageFrame(f);
        frame.objects[0].rotation = static_cast<std::int16_t>(45 * f);
        if (f == 0) frame.objects.push_back(GapObjectSpec::sheetImage(0, 1, 0, -12));
        frames.push_back(frame);
    }
    spec.rows = {row(frames)};
    return spec;
}

GapSpec popup() {
    GapSpec spec;
    spec.sheets = {"fixture_ui"};
    // Parameters: 0 title text (size 40, centred), 1 message text (size 30, centred).
    spec.parameters = {GapParamSpec{2000, 0, 0, 0, -1, 0}, GapParamSpec{1500, 0, 0, 0, -1, 0}};
    for (int r = 0; r < 16; ++r) spec.rows.push_back(row({imageFrame(r)}));
    GapFrameSpec one = imageFrame(1);
    one.objects.push_back(GapObjectSpec::sheetImage(0, 2, 0, 40));
    spec.rows[1] = row({one, one});
    GapFrameSpec box = imageFrame(5, {GapAreaSpec{-250, -60, 250, 60, 49}, GapAreaSpec{-200, 100, -20, 160, 1},
                                      GapAreaSpec{20, 100, 200, 160, 2}});
    box.objects.push_back(GapObjectSpec::textObject("title", 0, 0, -150));
    box.objects.push_back(GapObjectSpec::textObject("message", 1, 0, 0));
    spec.rows[kPopupStandardRow] = row({box});
    std::vector<GapFrameSpec> toast;
    for (int f = 0; f < 3; ++f) {
        GapFrameSpec frame = imageFrame(6);
        frame.objects.push_back(GapObjectSpec::textObject("toast", 1, 0, 0));
        toast.push_back(frame);
    }
    spec.rows[kPopupToastRow] = row(toast);
    return spec;
}

GapSpec timeline() {
    GapSpec spec;
    spec.sheets = {"fixture_ui"};
    spec.linked = {"loading", "digits"};
    spec.particles = {"fixture_spark"};
    spec.parameters = {GapParamSpec{0, 0, 0, 0, -1, 0}};
    GapRowSpec line;
    line.timeline = 1;
    line.frameTime = 30;
    for (int f = 0; f < 3; ++f) {
        GapFrameSpec frame;
        GapObjectSpec node = GapObjectSpec::linkNode({1, 2}, static_cast<std::int16_t>(10 * f), 0);
        GapObjectSpec image = GapObjectSpec::sheetImage(0, static_cast<std::uint16_t>(f), 20, 0);
        image.parent = 0;
        GapObjectSpec sub = GapObjectSpec::subAnimation(0, 0, 0, 30);
        sub.parent = 0;
        frame.objects = {node, image, sub};
        frame.ticks(f == 0 ? 3 : (f == 1 ? 2 : 4));
        line.frames.push_back(frame);
    }
    GapFrameSpec played;
    played.objects = {GapObjectSpec::subAnimation(1, 0, 0, 0), GapObjectSpec::particle(0, 0, 50)};
    spec.rows = {line, row({played})};
    return spec;
}

PddSpec spark() {
    PddSpec spec;
    spec.version = 6;
    spec.values = {{"maxParticles", 20},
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
    spec.hasImage = true;
    spec.texture = solidPng(4, 4, 255, 255, 255);
    return spec;
}

}  // namespace

void writeFixtureAnimations(const std::string& root) {
    writeGidFile(root, "fixture_ui", fixtureSheet());
    writePddFile(root, "fixture_spark", spark());
    writeGapFile(root, "common_ui", commonUi());
    writeGapFile(root, "digits", digits());
    writeGapFile(root, "loading", loading());
    writeGapFile(root, "popup", popup());
    writeGapFile(root, "fixture_timeline", timeline());
}

}  // namespace testsupport
