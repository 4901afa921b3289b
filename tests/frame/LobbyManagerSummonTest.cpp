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
    ASSERT_TRUE(driver->runUntil([&] { return lobby->summonPhase == 2; }, std::chrono::seconds(60)));
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("9010.mp3"), 1);
    ASSERT_TRUE(driver->runUntil([&] { return lobby->summonPhase == 3; }, std::chrono::seconds(60)));
    // The name line with the grade's colour and title, and the full-screen tap.
    EXPECT_TRUE(driver->buttonAt(360, 700) != nullptr);
    const double held = driver->clock();
    ASSERT_TRUE(driver->runUntil([&] { return lobby->summonPhase == 4; }, std::chrono::seconds(60)));
    EXPECT_NEAR(driver->clock() - held, 4.0, 0.1);
    ASSERT_TRUE(driver->runUntil([&] { return finished; }, std::chrono::seconds(60)));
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
    ASSERT_TRUE(driver->runUntil([&] { return finished; }, std::chrono::seconds(60)));
    EXPECT_NEAR(driver->clock() - covered, 1.0, 0.1);
}

TEST_F(SummonTest, TheNameLineCarriesTheGradesColourAndTitle) {
    unit->name = "Archer";
    lobby->setSummonCanvas(unit, 1);
    ASSERT_TRUE(driver->runUntil([&] { return lobby->summonPhase >= 2; }, std::chrono::seconds(60)));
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
    ASSERT_TRUE(driver->runUntil([&] { return lobby->facePhase == 4; }, std::chrono::seconds(60)));
    EXPECT_FLOAT_EQ(lobby->facePos.x, 230.0f * g->scale);
    int skeletons = 0;
    for (const platform::DrawCommand& c : driver->drawList())
        if (c.kind == platform::DrawCommand::Kind::Skeleton) ++skeletons;
    EXPECT_EQ(skeletons, 1);
    // Out again; the greeting was once.
    lobby->setFaceScene(2);
    ASSERT_TRUE(driver->runUntil([&] { return lobby->facePhase == 4; }, std::chrono::seconds(60)));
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

namespace frametest {
namespace {

// How often each row of the shown record's animation began a play, in drawing order.
class HeroAniTest : public IconTest {
protected:
    void SetUp() override {
        IconTest::SetUp();
        std::vector<MarkerRow> rows;
        for (int r : {0, 4, 5, 6, 7, 20, 21}) rows.push_back({r, 2, 1});
        writeMarkerAnimation(paths.resourceRoot(), "unit_1002", 22, rows);
        unit = UserDataManager::Instance()->getPlayerBattleInfo()->findUnit(1002, 0);
        unit->set(63, 10000);
        lobby->setHeroInfo(unit, 1);
    }

    // The rows whose first frame showed after another frame, until animation 0 is back.
    std::vector<int> playsOf(int animation) {
        lobby->setPlayerAni(animation);
        std::vector<int> starts;
        std::string last;
        driver->setPainter([this] { lobby->drawHeroAni(platform::Vec2(360, 900), 1.0f, nullptr, -1); });
        for (int frame = 0; frame < 600 && lobby->playerAni != 0; ++frame) {
            driver->frame();
            const auto drawn = markers();
            if (drawn.empty()) continue;
            const std::string& now = drawn.front();
            if (now != last && now.size() > 4 && now.compare(now.size() - 4, 4, ":0:0") == 0)
                starts.push_back(std::stoi(now.substr(10)));
            last = now;
        }
        driver->setPainter(nullptr);
        return starts;
    }

    PlayerInfo* unit = nullptr;
};

TEST_F(HeroAniTest, TheAttackAndCheerPlayTheirRowsInTurnThenIdle) {
    ASSERT_NE(lobby->heroInfoAni, nullptr);
    unit->set(2, 0);
    EXPECT_EQ(playsOf(2), (std::vector<int>{5, 6, 6, 7}));
    EXPECT_EQ(lobby->playerAni, 0);
    EXPECT_EQ(playsOf(12), (std::vector<int>{20, 21, 21, 21}));
    unit->set(2, 1);  // a unit of the other stance attacks from row 4
    EXPECT_EQ(playsOf(2), (std::vector<int>{4, 5, 5, 6}));
}

TEST_F(HeroAniTest, TheSkillPreviewRaisesItsCopyAndCallsTheLevelUp) {
    SkillInfo* skill = UserDataManager::Instance()->getPlayerBattleInfo()->getSkillBattleInfo()->findSkill(4001, false);
    ASSERT_NE(skill, nullptr);
    skill->level = 3;
    lobby->doButtonSkillLevelup();  // no action kept: nothing
    int calls = 0;
    lobby->initSkillInfo(skill, [&](int arg) {
        EXPECT_EQ(arg, 0);
        ++calls;
    });
    EXPECT_EQ(lobby->previewSkillNext->level, 4);
    EXPECT_EQ(lobby->previewSkillNext->levelupEffect, 0);
    lobby->doButtonSkillLevelup();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lobby->previewSkillNext->level, 5);
    EXPECT_EQ(lobby->previewSkillNext->levelupEffect, 1);
    EXPECT_EQ(skill->level, 3);  // the preview is a copy
}

}  // namespace
}  // namespace frametest
