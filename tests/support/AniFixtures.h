#pragma once
#include <string>

namespace testsupport {

// Small animations for tests that draw screens: real ".gap" files with their image sheet and
// particle definition, written with the test writers into <root>res/Ani/.
//
// - Sheet "fixture_ui": a packed sheet of kFixtureImages images, image i being 10 + i pixels
//   wide and 20 high with the anchor at its centre.
// - Particle "fixture_spark": a version-6 definition with 20 particles living 1 s, and a texture.
// - "common_ui" (version 'P', kCommonUiRows rows): every row is a frame-mode row (30 ms
//   frames) of one frame holding a sheet image (image row % kFixtureImages) and a type-0 area
//   of 40 x 40 centred on the origin; these rows say more:
//     2, 13, 24, 25: faces and icons, 12 frames each (frame n shows image n);
//     54: the notice dot, 4 frames of a small image, looping;
//     58: the plate row: 20 frames with objects 0 (back), 1 (front) and 2 (a text slot);
//     123: the fade overlay, a 720 x 1400 filled rectangle (parameter 0) centred on the origin.
// - "digits" (row 0): frames 0-9 the digits, 10 the comma or point, 11-14 K, M, B, T; each frame
//   one image and one area (type 0) 20 wide and 30 high, 24 wide for frame 10.
// - "loading" (row 0): a looping 8-frame spinner; frame 0 holds objects 0 (ring) and 1 (dot).
// - "popup": 16 rows; row 13 the standard box (frame 0: box image, title text 0, message text 1,
//   a type-49 text area and two button areas of types 1 and 2), row 15 the toast (object 1 a
//   text in every frame), row 1 two frames with objects 0 and 1, the others one image each.
// - "fixture_timeline": a timeline row 0 (three key frames of 3, 2 and 4 ticks at 30 ms) with a
//   link node, an image child and a sub-animation of "loading" row 0; row 1 a frame row whose
//   frame plays "digits" row 0 as a sub-animation and a "fixture_spark" particle object.
// - Battle maps "MAP_" + theme for the themes of kMapFixtures: the size and walk-band offsets
//   in the header, kMapFixtureRows layer rows of one image each; odd rows are up layers, row
//   2 scrolls at half the field's speed, the others move with the field.
// - Loading screens: "loading2" row 0 (frame 0: objects 0 to 2 and the bar, a type-1 area
//   400 x 20; frames 1 to 4 one image each); "loading1" rows 0 to 3, row 3 the bar (type 0).
constexpr int kFixtureImages = 16;
constexpr int kCommonUiRows = 124;
constexpr int kNoticeDotRow = 54;
constexpr int kPlateRow = 58;
constexpr int kFadeRow = 123;
constexpr int kPopupStandardRow = 13;
constexpr int kPopupToastRow = 15;

struct MapFixture {
    int theme;
    int width, height;
    int walkTop, walkBottom;
};
constexpr int kMapFixtureRows = 4;
constexpr int kMapFixtureCount = 8;
extern const MapFixture kMapFixtures[kMapFixtureCount];

void writeFixtureAnimations(const std::string& resourceRoot);

}  // namespace testsupport
