/*
 * Plays the normal stage on a battle harness and checks what the end screens do to the account:
 * progress, gold, the repeat count and the upload request. A test starts a stage, waits until it
 * is playing, forces the won or lost state and then runs frames until the screen leaves. Scene,
 * profile and items are reached through singletons, so the cases of one loop build on the same
 * running harness. The upload countdown is read as a signal, where exactly 0 means that an upload
 * was asked for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/GameManager.h"
#include "battle_ui/InGameUI.h"
#include "frame/LobbyManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"
#include "graphics/RXGraphics.h"
#include "support/BattleHarness.h"

namespace stageresulttest {
namespace {

using testsupport::BattleHarness;

GameManager* scene() { return GameManager::Instance(); }
PlayerBattleInfo* profile() { return UserDataManager::Instance()->getPlayerBattleInfo(); }
int stat(PlayerBattleInfo::ESTAT i) { return static_cast<int>(profile()->get(i).getInt64()); }

long long gold() { return UserDataManager::Instance()->getItemInfo()->get(ItemInfo::GOLD).getInt64(); }

// The normal stage's won and lost screens on the sample content: a stage is started, played
// until it runs, then ended by hand.
class StageResult : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so every test starts with its own
    // harness.
    std::unique_ptr<BattleHarness> run = std::make_unique<BattleHarness>(3u);

    void playing(int d, int c, int s) {
        run->startStage(d, c, s);
        // A failed ASSERT_TRUE returns from this helper only, which is also why the helper has to
        // return void.
        ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStatePlaying; }, 400));
    }
    // Wins the stage and runs frames until the screen has left (a new state).
    void winAndLeave() {
        scene()->setState(GameManager::kStateWon);
        run->runUntil([] { return scene()->state != GameManager::kStateWon; }, 400);
    }
    struct Progress {
        int d, c, s;
    };
    Progress progress() {
        return {stat(PlayerBattleInfo::DIFFICULTY), stat(PlayerBattleInfo::CHAPTER), stat(PlayerBattleInfo::STAGE)};
    }
};

TEST_F(StageResult, AVictoryMovesTheAccountOnAndReloadsOnlyForANewChapter) {
    // Stage 9 ends a chapter and chapter 9 a difficulty: 0/4/9 leads to 0/5/0, and 0/9/9 to 1/0/0.
    // Both reload, while a step inside a chapter goes straight to the begin state. 130/9/9 has
    // nowhere further to go, so it stays put without a reload but still uploads.
    const struct {
        int d, c, s;
        int nd, nc, ns;
        bool reload;
        bool upload;
    } cases[] = {
        {0, 0, 1, 0, 0, 2, false, false},   {0, 0, 3, 0, 0, 4, false, true},  {0, 0, 7, 0, 0, 8, false, true},
        {0, 0, 8, 0, 0, 9, false, false},   {0, 4, 9, 0, 5, 0, true, true},   {0, 9, 9, 1, 0, 0, true, true},
        {130, 9, 9, 130, 9, 9, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << "/" << c.c << "/" << c.s);
        playing(c.d, c.c, c.s);
        // The day's first badge pass refills the dungeon tickets with an upload of its own.
        UserDataManager::Instance()->checkUpgrade();
        // The countdown is put back after checkUpgrade(), so that pass's own upload can't be taken
        // for the victory's. The assertion below makes sure it starts above 0.
        NetDataManager::Instance()->restoreStartState();
        ASSERT_GT(NetDataManager::Instance()->getUploadCountdown(), 0.0f);
        winAndLeave();
        const Progress p = progress();
        EXPECT_EQ(p.d, c.nd);
        EXPECT_EQ(p.c, c.nc);
        EXPECT_EQ(p.s, c.ns);
        EXPECT_EQ(scene()->state, c.reload ? GameManager::kStateLoading : GameManager::kStateBegin);
        EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown() == 0.0f, c.upload);
    }
}

TEST_F(StageResult, AVictoryPaysOnceUnderLongFramesAndNotAgainUnderTheItemInformation) {
    playing(0, 0, 1);
    // Gold is read once the stage is running, so the difference holds only what comes after that
    // point.
    const long long before = gold();
    const int clearGold = scene()->stageInfo.rewards[2].amount.getInt();
    scene()->setState(GameManager::kStateWon);
    // Several long frames pass within the won state; a payment tied to frames or elapsed time
    // would show up as a multiple of the clear gold.
    for (int n = 0; n < 4; ++n) run->driver().frame(1.0f);  // frames capped, as on a slow device
    EXPECT_EQ(gold() - before, clearGold);
    EXPECT_EQ(stat(PlayerBattleInfo::STAGE), 2);
    // The small item information over the victory redraws it and pays nothing more.
    scene()->state = GameManager::kStateWonItemInfo;
    // The drawing step and its timer are set by hand, so the 200 frames redraw the victory from a
    // chosen point.
    InGameUI::Instance()->drawState = 1;
    InGameUI::Instance()->stepTime = -1.0f;
    for (int n = 0; n < 200; ++n) run->frame();
    EXPECT_EQ(gold() - before, clearGold);
    EXPECT_EQ(stat(PlayerBattleInfo::STAGE), 2);
    EXPECT_EQ(scene()->state, GameManager::kStateWonItemInfo) << "it never leaves by itself";
}

TEST_F(StageResult, TheItemInformationEnteredDuringPlayPaysNothing) {
    playing(0, 0, 1);
    const long long before = gold();
    // The state is entered with no victory before it. Gold and stage must stay unchanged, since
    // the payment belongs to the won state and not to the redrawing under the item information.
    scene()->state = GameManager::kStateWonItemInfo;
    for (int n = 0; n < 300; ++n) run->frame();
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(stat(PlayerBattleInfo::STAGE), 1);
}

TEST_F(StageResult, ADefeatStartsAStayOnceAndKeepsAnEarlierStart) {
    // The sample is put in place before the stage starts, so that the lost screen has an animation
    // to show and the pointer check below has something to find.
    run->useSampleAnimation("gameover");
    playing(0, 0, 2);
    scene()->setState(GameManager::kStateLost);
    // Twenty frames are enough for the screen to be up but not over: the animation must exist now
    // and be gone once the state has changed.
    for (int n = 0; n < 20; ++n) run->frame();
    run->writePicture("stage-lost-screen");
    EXPECT_NE(InGameUI::Instance()->gameOverAni, nullptr);
    ASSERT_TRUE(run->runUntil([] { return scene()->state != GameManager::kStateLost; }, 600));
    EXPECT_EQ(stat(PlayerBattleInfo::STAGE_REPEAT), 1);
    EXPECT_EQ(stat(PlayerBattleInfo::STAGE), 2);
    EXPECT_EQ(scene()->state, GameManager::kStateBegin);
    EXPECT_EQ(InGameUI::Instance()->gameOverAni, nullptr) << "freed when the screen ends";
    // The start is moved back by 1000 so that it differs from whatever the second defeat would
    // write. If that defeat began a new stay, the last comparison would fail.
    const unsigned long long start = profile()->stageRepeatStart - 1000;
    profile()->stageRepeatStart = start;
    // The scene goes from begin to playing by itself; the second defeat has to wait for that, as
    // the first one did.
    ASSERT_TRUE(run->runUntil([] { return scene()->state == GameManager::kStatePlaying; }, 400));
    scene()->setState(GameManager::kStateLost);
    ASSERT_TRUE(run->runUntil([] { return scene()->state != GameManager::kStateLost; }, 600));
    EXPECT_EQ(profile()->stageRepeatStart, start);
}

}  // namespace
}  // namespace stageresulttest
