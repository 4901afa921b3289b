/*
 * Drives the whole battle scene frame by frame, from loading through the banners to playing, and
 * then the map camera by itself. The BattleScene fixture installs a painter that picks the loading
 * or the normal paint from the scene's state, so a test sets mode and theme, starts a battle and
 * advances time. Banner and speed tests depend on battle time, which is frame time multiplied by
 * the renderer's battleTimeScale. BattleCamera adds its own MapManager, separate from the one the
 * scene owns, and mostly calls it directly without running frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/GameManager.h"
#include "battle/MapManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"
#include "support/AniFixtures.h"
#include "support/ScopedServices.h"
#include "support/ScreenDriver.h"
#include "support/TempDir.h"

namespace {

using testsupport::ScreenDriver;

// The battle scene driven as the frame drives it: the loading in state 4, else paint(), over
// the fixture maps and loading screens. Every singleton the scene reaches is put back.
class BattleScene : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the folder with the written animations outlives the
    // driver and the services.
    testsupport::ScopedPlatformPaths paths;
    std::unique_ptr<ScreenDriver> driver;
    std::unique_ptr<testsupport::ScopedServices> services;

    void SetUp() override {
        testsupport::writeFixtureAnimations(paths.resourceRoot());
        driver = std::make_unique<ScreenDriver>();
        services = std::make_unique<testsupport::ScopedServices>();
        LobbyManager::Instance();  // the frame's lobby is there before the battle paints
        // Registered up front because the tests count plays by file name with soundPlays.
        for (const char* s : {"map_0.mp3", "map_3.mp3", "start0.mp3", "start1.mp3", "start2.mp3", "7.mp3"})
            ScreenDriver::addSound(s);
        // The scene is looked up on every frame instead of being captured, so the painter stays
        // valid when the singleton is replaced.
        driver->setPainter([] {
            GameManager* scene = GameManager::Instance();
            if (scene->state == GameManager::kStateLoading)
                scene->drawGameLoading();
            else
                scene->paint();
        });
    }
    // The scene, the HUD, the lobby and the user data go while the services and the driver still
    // exist; those two are then released in the reverse of the order SetUp made them.
    void TearDown() override {
        GameManager::resetInstance();
        InGameUI::resetInstance();
        LobbyManager::resetInstance();
        UserDataManager::resetInstance();
        GameCanvas::savedBattleTimeScale = 1.0f;
        services.reset();
        driver.reset();
    }
    static GameManager* scene() { return GameManager::Instance(); }
    // Call it before startBattle or loadMap, because loading takes its screen, map and music from
    // these two values. Both are narrowed to unsigned char, so they must lie within 0 to 255.
    static void stage(int mode, int theme) {
        scene()->stageInfo.battleMode = static_cast<unsigned char>(mode);
        scene()->stageInfo.mapTheme = static_cast<unsigned char>(theme);
    }
    // Frames until the loading ends; the count of frames it took.
    int loadingFrames() {
        // Returns 0 when the scene is not loading. The bound of 1000 turns a loading that never
        // ends into a failed count instead of a hang.
        int n = 0;
        while (scene()->state == GameManager::kStateLoading && n < 1000) {
            driver->frame();
            ++n;
        }
        return n;
    }
};

// Theme 3 is traced through the loading: it selects the map MAP_3, the track map_3.mp3 and the
// value of currentMusic.
TEST_F(BattleScene, ANormalStageLoadsIn121FramesThenBeginsBannersAndPlaysOnItsMap) {
    stage(0, 3);
    GameManager::startBattle(false);
    EXPECT_EQ(scene()->state, GameManager::kStateLoading);
    EXPECT_EQ(loadingFrames(), GameManager::kLoadingFrames);
    EXPECT_EQ(scene()->state, GameManager::kStateBegin);
    EXPECT_EQ(scene()->loadingAni, nullptr) << "the loading screen goes with the loading";
    ASSERT_NE(scene()->mapManager, nullptr);
    ASSERT_NE(scene()->mapManager->mapAni, nullptr);
    EXPECT_EQ(scene()->mapManager->mapAni->name, "MAP_3");
    EXPECT_EQ(scene()->currentMusic, 3);
    EXPECT_EQ(ScreenDriver::soundPlays("map_3.mp3"), 1);

    driver->frame();
    EXPECT_EQ(scene()->state, GameManager::kStateStartBanner);
    EXPECT_FLOAT_EQ(scene()->stepTime, 0.5f);
    // The two banner waits add up to 1.5 s of battle time. Dividing 1.6 by the time scale turns
    // that into frame seconds, and the extra 0.1 absorbs rounding to whole frames.
    driver->advance(1.6f / RXGraphics::Instance()->battleTimeScale + 0.1f);
    EXPECT_EQ(scene()->state, GameManager::kStatePlaying);
    int starts = 0;
    // One of the three start sounds is played and which one is not fixed, so the plays are summed
    // instead of expecting a given name.
    for (const char* s : {"start0.mp3", "start1.mp3", "start2.mp3"}) starts += ScreenDriver::soundPlays(s);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ScreenDriver::soundPlays("map_3.mp3"), 1) << "the music runs on";
    EXPECT_FLOAT_EQ(scene()->mapManager->zoom, MapManager::kMinZoom);
}

TEST_F(BattleScene, LoadingTakes121FramesAndItsScreenFollowsTheMode) {
    struct Case {
        int mode;
        bool alt;
        const char* screen;
    };
    // Modes 0, 22 and 24 show loading2 only when the flag is set; modes 14 and 21 show it with the
    // flag off.
    const Case cases[] = {{0, false, "loading1"},  {0, true, "loading2"},   {14, false, "loading2"},
                          {21, false, "loading2"}, {22, false, "loading1"}, {22, true, "loading2"},
                          {24, false, "loading1"}, {24, true, "loading2"}};
    for (const Case& c : cases) {
        stage(c.mode, 0);
        GameManager::startBattle(c.alt);
        // The loading screen exists only during loading, so one frame is run to look at it; that
        // frame is added back to the count below.
        driver->frame();
        ASSERT_NE(scene()->loadingAni, nullptr) << c.mode;
        EXPECT_EQ(scene()->loadingAni->name, c.screen) << c.mode << " " << c.alt;
        EXPECT_EQ(loadingFrames() + 1, GameManager::kLoadingFrames) << c.mode;
        // The flag is cleared by the end of loading, so one battle's choice does not carry over to
        // the next case.
        EXPECT_EQ(scene()->altLoadingScreen, 0);
    }
}

TEST_F(BattleScene, ReleasingTwiceIsHarmlessAndARestartKeepsTheMapAndMusic) {
    // At this point nothing has been loaded, so the release has to cope with empty managers as
    // well as with a repeated call.
    scene()->releaseGameRes();
    scene()->releaseGameRes();
    stage(0, 0);
    GameManager::startBattle(false);
    loadingFrames();
    // Comparing the pointer, not the name, shows that the restart kept the loaded map instead of
    // loading an equal one again.
    const RXAnimationInfo* map = scene()->mapManager->mapAni;
    scene()->initNewStage();
    EXPECT_EQ(scene()->state, GameManager::kStateBegin);
    EXPECT_EQ(scene()->mapManager->mapAni, map);
    EXPECT_EQ(ScreenDriver::soundPlays("map_0.mp3"), 1);
    scene()->releaseGameRes();
    scene()->releaseGameRes();
    EXPECT_EQ(scene()->mapManager, nullptr);
}

TEST_F(BattleScene, ABattleEndsOnlyOnceAndPlayingFollowsEitherEnd) {
    struct Case {
        int from, to, expected;
    };
    // From 10 a change to 11 is refused and the state stays 10, and the same holds the other way
    // round. 21 is accepted from both, and from 21 the state can move to 11 again.
    const Case cases[] = {{10, 11, 10}, {11, 10, 11}, {10, 21, 21}, {11, 21, 21}, {21, 11, 11}};
    for (const Case& c : cases) {
        // Written directly, because setState would refuse some of these starting points: after the
        // first case the state is 10, and 11 could not be reached through it.
        scene()->state = c.from;
        scene()->setState(c.to);
        EXPECT_EQ(scene()->state, c.expected) << c.from << " -> " << c.to;
    }
}

TEST_F(BattleScene, TheBeginStateLastsOneFrameAtAnySpeedAndNeverAtSpeedZero) {
    stage(0, 0);
    GameManager::startBattle(false);
    loadingFrames();
    // Even at speed 0.01, where a frame adds almost no battle time, one frame is enough to leave
    // the state. At speed 0 it is never left, so the step needs some battle time to pass, however
    // little.
    for (float speed : {0.01f, 1.0f, 5.0f}) {
        scene()->setState(GameManager::kStateBegin);
        RXGraphics::Instance()->battleTimeScale = speed;
        driver->frame();
        EXPECT_EQ(scene()->state, GameManager::kStateStartBanner) << speed;
    }
    scene()->setState(GameManager::kStateBegin);
    RXGraphics::Instance()->battleTimeScale = 0.0f;
    driver->frames(5);
    EXPECT_EQ(scene()->state, GameManager::kStateBegin);
}

TEST_F(BattleScene, TheStartBannerWaitsHalfASecondThenOne) {
    stage(0, 0);
    // Enters the banner directly, without startBattle, so painting here has to work with no map
    // loaded.
    scene()->postState();
    RXGraphics::Instance()->battleTimeScale = 1.0f;
    GameCanvas::savedBattleTimeScale = 1.0f;
    // Sets the scale back to 1 before every paint, so a second of frames is a second of battle
    // time even if the scene changes its own speed.
    auto hold = [] { RXGraphics::Instance()->battleTimeScale = 1.0f; };
    driver->setPainter([hold] {
        hold();
        GameManager::Instance()->paint();
    });
    // Running totals are 0.45 s, 0.55 s, 1.45 s and 1.6 s, which bracket the end of the first wait
    // at 0.5 s and of the second at 1.5 s.
    driver->advance(0.45f);
    EXPECT_EQ(scene()->drawState, 0);
    driver->advance(0.1f);
    EXPECT_EQ(scene()->drawState, 2);
    driver->advance(0.9f);
    EXPECT_EQ(scene()->state, GameManager::kStateStartBanner);
    driver->advance(0.15f);
    EXPECT_EQ(scene()->state, GameManager::kStatePlaying);
}

TEST_F(BattleScene, TheVersusBannerWaitsFourSecondsThenFive) {
    stage(22, 0);
    // With mode 22 the same postState call leads to the versus banner first; the start banner
    // follows once it is over.
    scene()->postState();
    EXPECT_EQ(scene()->state, GameManager::kStateVersusBanner);
    driver->setPainter([] {
        RXGraphics::Instance()->battleTimeScale = 1.0f;
        GameManager::Instance()->paint();
    });
    // Running totals are 3.95 s, 4.05 s, 8.95 s and 9.1 s, on either side of the limits at 4 s and
    // 9 s.
    driver->advance(3.95f);
    EXPECT_EQ(scene()->drawState, 0);
    driver->advance(0.1f);
    EXPECT_EQ(scene()->drawState, 1);
    driver->advance(4.9f);
    EXPECT_EQ(scene()->state, GameManager::kStateVersusBanner);
    driver->advance(0.15f);
    EXPECT_EQ(scene()->state, GameManager::kStateStartBanner);
}

TEST_F(BattleScene, TheBoostRaisesTheResetSpeedAndAnEntranceRunsSlower) {
    InGameUI::Instance()->speedBonus = 0.7f;
    // A requested speed of 1.0 with a bonus of 0.7 comes out as 2.34. It is stored in the renderer
    // and also in GameCanvas, and a change that updated only one of them would lose the boost.
    scene()->setAnimationSpeed(1.0f);
    EXPECT_NEAR(RXGraphics::Instance()->battleTimeScale, 2.34f, 1e-5f);
    EXPECT_NEAR(GameCanvas::savedBattleTimeScale, 2.34f, 1e-5f) << "the frame puts this back after the lobby";
    stage(0, 0);
    scene()->setState(GameManager::kStateBossEntrance);
    scene()->paint();
    // The entrance takes 0.8 of the boosted speed, 0.8 * 2.34 = 1.872, not 0.8 of the plain one.
    EXPECT_NEAR(RXGraphics::Instance()->battleTimeScale, 0.8f * 2.34f, 1e-5f);
}

TEST_F(BattleScene, MapMusicStartsOnceUntilForced) {
    stage(0, 7);
    // No sound is registered under this track's name yet, so these two calls add nothing to the
    // count checked below.
    scene()->playMusic(-1);
    scene()->playMusic(-1);
    ScreenDriver::addSound("map_7.mp3");
    // A current track other than the theme's lets the next call start map_7; the call after it
    // finds the track already current and does nothing. Setting -1 later forces a second start in
    // the same way.
    scene()->currentMusic = 5;
    scene()->playMusic(-1);
    scene()->playMusic(-1);
    EXPECT_EQ(ScreenDriver::soundPlays("map_7.mp3"), 1);
    scene()->currentMusic = -1;
    scene()->playMusic(-1);
    EXPECT_EQ(ScreenDriver::soundPlays("map_7.mp3"), 2);
}

TEST_F(BattleScene, TouchesReachTheHudOnlyWhilePlaying) {
    for (int s : {4, 6, 7, 10, 11, 21}) {
        scene()->state = s;
        // touchEvents keeps counting over the whole loop, so each state is judged by the
        // difference: three for a press, a move and a release while playing, otherwise none.
        const int before = scene()->touchEvents;
        scene()->touchPressEvent(10, 10, 0);
        scene()->touchMoveEvent(12, 10, 0);
        scene()->touchReleaseEvent(12, 10, 0);
        EXPECT_EQ(scene()->touchEvents - before, s == GameManager::kStatePlaying ? 3 : 0) << s;
    }
}

TEST_F(BattleScene, AFrameSoundPlaysOnlyNearTheScreen) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = g->loadAniData("MAP_0", 1.0f, true, false, true);
    ASSERT_NE(ani, nullptr);
    // Writing 7 into the frame's sound value makes that frame ask for 7.mp3.
    ani->rows[0].frames[0].values[RXUICanvas::kSoundValue] = 7;
    // The limit is 200 beyond either screen edge and is itself silent: the draws at -200 and width
    // + 200 play nothing, those at -199 and width + 199 play once each, which gives 2.
    for (float x : {-200.0f, g->width + 200.0f, -199.0f, g->width + 199.0f}) {
        // A fresh ticker for each position starts the animation at its first frame again, the one
        // that carries the sound.
        RXTicker t;
        scene()->drawAni(ani, x, 100.0f, 0, &t, true);
    }
    EXPECT_EQ(ScreenDriver::soundPlays("7.mp3"), 2);
    // With no animation the call answers true and must not touch the ticker, which is null here
    // too.
    EXPECT_TRUE(scene()->drawAni(nullptr, 0, 0, 0, nullptr, true));
}

TEST_F(BattleScene, TheOpeningStoryStopsTheBattleAndACoveringScreenLetsItRun) {
    struct Case {
        bool story, energySaving;
        int state;
    };
    // The story holds the scene in the begin state and switches drawing off. Energy saving changes
    // neither: the state moves on and drawEnabled stays true.
    const Case cases[] = {{true, false, GameManager::kStateBegin},
                          {false, true, GameManager::kStateStartBanner},
                          {false, false, GameManager::kStateStartBanner}};
    stage(0, 0);
    GameManager::startBattle(false);
    loadingFrames();
    UserDataManager* user = UserDataManager::Instance();
    for (const Case& c : cases) {
        scene()->setState(GameManager::kStateBegin);
        user->openingStoryOn = c.story;
        user->energySavingOn = c.energySaving;
        driver->frame();
        EXPECT_EQ(scene()->state, c.state) << c.story << c.energySaving;
        EXPECT_EQ(RXGraphics::Instance()->drawEnabled, !c.story);
    }
    // Both options are switched off again so that nothing after the loop runs with a covering
    // screen.
    user->openingStoryOn = 0;
    user->energySavingOn = 0;
}

// --- The camera

class BattleCamera : public BattleScene {
protected:
    // The mode is set before the map is loaded because the zoom depends on it. Each call replaces
    // the fixture's map, so a pointer returned by an earlier call is no longer valid.
    MapManager* load(int mode, const std::string& name = "MAP_0") {
        stage(mode, 0);
        map = std::make_unique<MapManager>();
        map->loadMap(name);
        return map.get();
    }
    std::unique_ptr<MapManager> map;
    // The map is dropped first, while the renderer and the services that the base class releases
    // are still there.
    void TearDown() override {
        map.reset();
        BattleScene::TearDown();
    }
};

TEST_F(BattleCamera, ZoomFollowsTheModeAndTheSettingWithinItsLimits) {
    struct Case {
        int mode;
        bool zoomIn;
        float factor, zoom;
    };
    // In mode 14 a factor of 1.0 gives 0.6, while 0.7 would give 0.42 by that ratio and is held at
    // the lower limit of 0.45. The upper limit is 1.2 in mode 0 without the option and 1.5 in the
    // other cases, as the rows with factor 3.0 show.
    const Case cases[] = {{0, false, 0.7f, 0.45f}, {0, true, 0.7f, 0.525f}, {14, false, 0.7f, 0.45f},
                          {14, false, 1.0f, 0.6f}, {0, false, 3.0f, 1.2f},  {14, false, 3.0f, 1.5f},
                          {0, true, 3.0f, 1.5f}};
    for (const Case& c : cases) {
        UserDataManager::Instance()->zoomIn = c.zoomIn ? 1 : 0;
        MapManager* m = load(c.mode);
        m->zoomFactor = m->zoomTarget = c.factor;
        m->setMapPos(platform::Vec2(0, 0), 0);
        EXPECT_NEAR(m->zoom, c.zoom, 1e-5f) << c.mode << " " << c.zoomIn << " " << c.factor;
    }
}

TEST_F(BattleCamera, TheZoomInOptionIsTheAccountsOwnOnOffTextNotADeviceSwitch) {
    UserDataManager* user = UserDataManager::Instance();
    // A device-wide boolean of the same name is not the option.
    platform::UserDefault::getInstance()->setBoolForKey("ZOOM_IN", true);
    user->setStringForKey("ZOOM_IN", "OFF");
    // The text value takes effect through loadLocalSetting, so it has to be called after each
    // change and before the zoom is computed.
    user->loadLocalSetting();
    MapManager* m = load(0);
    m->zoomFactor = m->zoomTarget = 0.7f;
    m->setMapPos(platform::Vec2(0, 0), 0);
    EXPECT_NEAR(m->zoom, 0.45f, 1e-5f);
    user->setStringForKey("ZOOM_IN", "ON");
    user->loadLocalSetting();
    m = load(0);
    m->zoomFactor = m->zoomTarget = 0.7f;
    m->setMapPos(platform::Vec2(0, 0), 0);
    EXPECT_NEAR(m->zoom, 0.525f, 1e-5f);
    // The device-wide key is put back to false so that a later test does not start with it on.
    platform::UserDefault::getInstance()->setBoolForKey("ZOOM_IN", false);
}

TEST_F(BattleCamera, TheMapGivesItsSizeAndWalkBandAndRefusesPathNames) {
    const testsupport::MapFixture& f = testsupport::kMapFixtures[0];
    MapManager* m = load(0);
    ASSERT_NE(m->mapAni, nullptr);
    const float s = RXGraphics::Instance()->scale;
    // Fixture sizes are in unscaled map units, and the manager reports them multiplied by the
    // renderer's scale.
    EXPECT_FLOAT_EQ(m->mapWidth, 20000.0f * s);
    EXPECT_FLOAT_EQ(m->homeY, m->mapHeight / 2);
    EXPECT_FLOAT_EQ(m->bandTop, m->homeY + f.walkTop * s);
    EXPECT_FLOAT_EQ(m->bandBottom, m->homeY + f.walkBottom * s);
    EXPECT_FLOAT_EQ(m->centreY, m->mapTopY + (f.walkTop + f.walkBottom) * s / 2);
    // A map name must be a bare name. Separators of either kind and double dots leave mapAni null,
    // so a caller has to expect a map manager without an animation.
    for (const char* bad : {"../MAP_0", "x/MAP_0", "x\\MAP_0", "MAP_..", ""}) {
        load(0, bad);
        EXPECT_EQ(map->mapAni, nullptr) << bad;
    }
}

TEST_F(BattleCamera, TheCameraStaysWithinTheMap) {
    RXGraphics* g = RXGraphics::Instance();
    // The goals lie beyond the left end, near the left end and beyond the right end, so both
    // limits come into play.
    for (float goal : {-5000.0f, 100.0f, 1e6f}) {
        MapManager* m = load(0);
        m->followSpeed = 1000.0f;
        g->frameTime = 0.1f;
        g->battleTimeScale = 1.0f;
        m->setMapPos(platform::Vec2(goal, 0), 0);
        EXPECT_GE(m->cameraX, m->viewHalfWidth) << goal;
        // The camera point is not the middle of the view: viewHalfWidth lies to its left and the
        // rest of the visible width, g->width / zoom, to its right. The right limit subtracts that
        // rest so the view ends at the map's edge.
        EXPECT_LE(m->cameraX, m->mapWidth - (g->width / m->zoom - m->viewHalfWidth) + 1e-2f) << goal;
        const platform::Vec2 p = m->toScreen(platform::Vec2(m->cameraX, 0));
        EXPECT_NEAR(p.x, m->screenAnchorX * 0.8f + m->shakeX, 1e-2f) << "the camera point sits at 40 %";
    }
}

TEST_F(BattleCamera, AFocusEndsAfterASecondThenEasesAtSpeedThree) {
    RXGraphics* g = RXGraphics::Instance();
    MapManager* m = load(0);
    // The actor lives on the stack and the map keeps only its address. The third call below drops
    // the target, so nothing points at it when the test ends.
    Player boss;
    boss.side = 1;
    m->setTarget(&boss, 1);
    EXPECT_FLOAT_EQ(m->followSpeed, 15.0f);
    g->frameTime = 0.25f;
    g->battleTimeScale = 2.0f;
    // Each call adds 0.25 * 2 = 0.5 s of battle time. The second call reaches exactly 1.0 s and
    // keeps the target; the third reaches 1.5 s and releases it.
    m->setMapPos(nullptr);
    EXPECT_EQ(m->target, &boss) << "half a second of battle time";
    m->setMapPos(nullptr);
    EXPECT_EQ(m->target, &boss) << "exactly one second still holds";
    m->setMapPos(nullptr);
    EXPECT_EQ(m->target, nullptr);
    EXPECT_FLOAT_EQ(m->followSpeed, 3.0f);
}

TEST_F(BattleCamera, AKindOneFadeSwitchesOffNearClearAndAPowerlessShakeEndsOnTime) {
    MapManager* m = load(0);
    RXGraphics* g = RXGraphics::Instance();
    g->frameTime = 0.1f;
    g->battleTimeScale = 1.0f;
    m->fadeAlpha = 1.0f;
    m->setFade(1, 0.0f, 0, 5.0f);
    int frames = 0;
    // The alpha nears 0 without reaching it, so the fade ends at a threshold: while it is on the
    // alpha stays above 0.05, and it switches off at or below that value with something still
    // left.
    while (m->fadeOn && frames < 100) {
        m->drawFade();
        ++frames;
        if (m->fadeOn) {
            EXPECT_GT(m->fadeAlpha, 0.05f);
        }
    }
    EXPECT_LE(m->fadeAlpha, 0.05f);
    EXPECT_GT(m->fadeAlpha, 0.0f);

    m->setShake(0.0f, 0.25f);
    // At 0.1 s a call the elapsed time is 0.1, 0.2 and 0.3 s against a duration of 0.25 s, so the
    // third call ends the shake. Zero power must leave the offsets at 0 throughout.
    for (int i = 0; i < 3; ++i) {
        m->procShake();
        EXPECT_EQ(m->shakeX, 0.0f);
        EXPECT_EQ(m->shakeY, 0.0f);
        EXPECT_EQ(m->shakeOn, i < 2) << i;
    }
}

TEST_F(BattleCamera, LayersDrawDownRowsUnderTheFieldAndUpRowsOver) {
    MapManager* m = load(0);
    m->setMapPos(platform::Vec2(0, 0), 0);
    // Runs one frame with the current painter and counts the sprites in that frame's draw list, so
    // the painter has to be set before each call.
    auto countImages = [this] {
        driver->frame();
        int n = 0;
        for (const auto& c : driver->drawList())
            if (c.kind == platform::DrawCommand::Kind::Sprite) ++n;
        return n;
    };
    driver->setPainter([m] { m->drawDownLayer(); });
    const int down = countImages();
    driver->setPainter([m] { m->drawUpLayer(); });
    const int up = countImages();
    // The fixture map splits its rows evenly, so each layer must draw exactly half; a row drawn in
    // both layers or in neither would change one of the counts.
    EXPECT_EQ(down, testsupport::kMapFixtureRows / 2);
    EXPECT_EQ(up, testsupport::kMapFixtureRows / 2);
}

}  // namespace
