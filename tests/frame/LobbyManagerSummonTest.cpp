#include <gtest/gtest.h>

#include <algorithm>

#include "IconFixture.h"
#include "platform/SkeletonNode.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"

namespace frametest {
namespace {

// The summon scene painted over a plain frame, as a caller that opens it would paint it.
class SummonTest : public IconTest {
protected:
    void SetUp() override {
        IconTest::SetUp();
        // The scene's effect rows: three frames each, so that each takes a few frames.
        writeMarkerAnimation(paths.resourceRoot(), "common_ui_fx", 32, {{21, 3, 1}, {30, 3, 1}, {31, 3, 1}});
        testsupport::ScreenDriver::addSound("9010.mp3");
        unit = UserDataManager::Instance()->getPlayerBattleInfo()->findUnit(1002, 0);
        ASSERT_NE(unit, nullptr);
        driver->setPainter([this] {
            finished = lobby->drawSummon() || finished;
            // The name text the scene wrote, where a frame of row 79 would show it.
            g->drawAniOneFrame(GameManager::Instance()->commonUIAni, 360, 700, 79, 0, nullptr);
        });
    }
    void TearDown() override {
        driver->setPainter(nullptr);
        IconTest::TearDown();
    }

    bool shows(const std::string& t) const {
        const auto all = driver->texts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }

    PlayerInfo* unit = nullptr;
    bool finished = false;
};

TEST_F(SummonTest, ANameWithFormatMarksIsShownAsWritten) {
    unit->name = "%s%n";
    lobby->setSummonCanvas(unit, 1);
    driver->frame();
    EXPECT_TRUE(shows("%s%n joins!")) << ::testing::PrintToString(driver->texts());
}

TEST_F(SummonTest, PhasesAdvanceByTheEffectsAndTheHoldTime) {
    lobby->setSummonCanvas(unit, 1);
    driver->frame();
    EXPECT_EQ(lobby->summonPhase, 1);
    ASSERT_TRUE(driver->runUntil([&] { return lobby->summonPhase == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("9010.mp3"), 1);
    ASSERT_TRUE(driver->runUntil([&] { return lobby->summonPhase == 3; }, std::chrono::seconds(5)));
    // The name line with the grade's colour and title, and the full-screen tap.
    EXPECT_TRUE(driver->buttonAt(360, 700) != nullptr);
    const double held = driver->clock();
    ASSERT_TRUE(driver->runUntil([&] { return lobby->summonPhase == 4; }, std::chrono::seconds(10)));
    EXPECT_NEAR(driver->clock() - held, 4.0, 0.1);
    ASSERT_TRUE(driver->runUntil([&] { return finished; }, std::chrono::seconds(5)));
    EXPECT_EQ(lobby->heroInfoAni, nullptr);  // freed: no battle hero shares it
}

TEST_F(SummonTest, TapsSkipTheRevealAndTheHold) {
    lobby->setSummonCanvas(unit, 1);
    driver->frame();
    ASSERT_EQ(lobby->summonPhase, 1);
    lobby->doButtonSummonCanvas();  // the tap's action, during the reveal
    EXPECT_EQ(lobby->summonPhase, 2);
    driver->frame();
    driver->tap(360, 700);
    EXPECT_EQ(lobby->summonPhase, 3);
    driver->tap(360, 700);
    EXPECT_EQ(lobby->summonPhase, 4);
    const double covered = driver->clock();
    ASSERT_TRUE(driver->runUntil([&] { return finished; }, std::chrono::seconds(5)));
    EXPECT_NEAR(driver->clock() - covered, 1.0, 0.1);
}

TEST_F(SummonTest, TheNameLineCarriesTheGradesColourAndTitle) {
    unit->name = "Archer";
    lobby->setSummonCanvas(unit, 1);
    ASSERT_TRUE(driver->runUntil([&] { return lobby->summonPhase >= 2; }, std::chrono::seconds(5)));
    driver->frame();
    const auto all = driver->texts();
    // Grade 2: the title in the grade's colour, a label of its own; the star row 124 on top.
    const auto name = std::find(all.begin(), all.end(), "Archer - ");
    ASSERT_NE(name, all.end()) << ::testing::PrintToString(all);
    ASSERT_NE(name + 1, all.end());
    EXPECT_EQ(*(name + 1), "Title2");
    for (const platform::DrawCommand& c : driver->drawList()) {
        if (c.kind != platform::DrawCommand::Kind::Label || c.text != "Title2") continue;
        EXPECT_EQ((int(c.textColor.r) << 16) | (int(c.textColor.g) << 8) | int(c.textColor.b), 0x79d2e5);
    }
    EXPECT_TRUE(shows("menu_unit:124:0:0"));
}

TEST_F(SummonTest, TheFaceSlidesInFromItsEdgeAsOneSkeletonEntry) {
    testsupport::ScreenDriver::addSound("70023.mp3");
    driver->setPainter([this] { lobby->drawFace(); });
    lobby->setFace(3, 1);
    auto node = std::dynamic_pointer_cast<platform::SkeletonNode>(lobby->faceNode);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->getSkeletonFile().find("face03.json"), std::string::npos);
    EXPECT_NE(node->getAtlasFile().find("face03.atlas"), std::string::npos);
    EXPECT_EQ(node->getAnimation(), "1");
    EXPECT_TRUE(node->isLooping());
    EXPECT_FLOAT_EQ(lobby->facePos.x, -g->centerX);
    lobby->setFaceScene(1);
    driver->frame();
    EXPECT_LT(node->getScaleX(), 0.0f);  // mirrored, from the left
    EXPECT_EQ(lobby->facePhase, 3);
    ASSERT_TRUE(driver->runUntil([&] { return lobby->facePhase == 4; }, std::chrono::seconds(10)));
    EXPECT_FLOAT_EQ(lobby->facePos.x, 230.0f * g->scale);
    int skeletons = 0;
    for (const platform::DrawCommand& c : driver->drawList())
        if (c.kind == platform::DrawCommand::Kind::Skeleton) ++skeletons;
    EXPECT_EQ(skeletons, 1);
    // Out again; the greeting was once.
    lobby->setFaceScene(2);
    ASSERT_TRUE(driver->runUntil([&] { return lobby->facePhase == 4; }, std::chrono::seconds(10)));
    EXPECT_FLOAT_EQ(lobby->facePos.x, -g->centerX);
    lobby->setFaceScene(1);
    driver->frame();
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("70023.mp3"), 1);
    // The same face keeps its node; another one replaces it.
    lobby->setFace(3, 0);
    EXPECT_EQ(lobby->faceNode, node);
    lobby->setFace(4, 0);
    EXPECT_NE(lobby->faceNode, node);
    EXPECT_EQ(node->getParent(), nullptr);
}

}  // namespace
}  // namespace frametest
