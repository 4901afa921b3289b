// The field of the arena and guild war fights on the sample maps, as a phone's screen shows it:
// only a bottom bar covers the battle there, so the map has to reach every edge of the screen,
// whatever the phone's shape.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "SampleAnimations.h"
#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "player/PlayerStateScope.h"
#include "player/UserDataManager.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

namespace {

struct Screen {
    int width, height;
    int mode;         // 22 arena, 23 guild war, 9 guild boss
    const char* map;  // the map its starter loads
};
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height << " mode " << s.mode << " " << s.map;
}

class VersusField : public ::testing::TestWithParam<Screen> {
protected:
    // The renderer first, at the phone's size; the player state's canvases then use it.
    std::unique_ptr<testsupport::ScreenDriver> driver =
        std::make_unique<testsupport::ScreenDriver>(GetParam().width, GetParam().height);
    testsupport::PlayerStateScope scope;
    testsupport::ScopedPlatformPaths paths;
};

TEST_P(VersusField, TheMapCoversTheWholeScreen) {
    host::writeSampleAnimations(paths.resourceRoot());
    GameManager::Instance()->stageInfo.battleMode = GetParam().mode;
    UserDataManager::Instance()->zoomIn = 0;  // the smallest zoom shows the most of the map
    MapManager map;
    map.loadMap(GetParam().map);
    ASSERT_NE(map.mapAni, nullptr);
    driver->setPainter([&map] {
        map.setMapPos(platform::Vec2(map.cameraX, map.cameraY), 0);
        map.drawDownLayer();
        map.drawUpLayer();
    });
    driver->advance(2.0f);
    EXPECT_FLOAT_EQ(map.zoom, MapManager::kMinZoom);
    EXPECT_EQ(driver->bareRows(), "") << GetParam().width << "x" << GetParam().height;
}

INSTANTIATE_TEST_SUITE_P(Phones, VersusField,
                         ::testing::Values(Screen{720, 1400, 22, "MAP_11"}, Screen{720, 1600, 23, "MAP_11"},
                                           Screen{1080, 1920, 22, "MAP_11"}, Screen{720, 1280, 23, "MAP_11"},
                                           Screen{720, 1600, 9, "MAP_9"}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             const Screen& s = info.param;
                             return std::to_string(s.width) + "x" + std::to_string(s.height) + "Mode" +
                                    std::to_string(s.mode);
                         });

}  // namespace
