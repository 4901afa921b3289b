#include <algorithm>
#include <memory>
#include <vector>

#include "FrameFixture.h"
#include "OverlayFixture.h"
#include "castle/LobbyCastle.h"
#include "frame/DialogueManager.h"
#include "growth/LobbyHero.h"
#include "lobby/LobbyMain.h"
#include "modes/DungeonInfo.h"
#include "modes/DungeonManager.h"
#include "modes/LobbyDungeon.h"
#include "platform/AccountSdk.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"
#include "store/LobbyMagicBox.h"
#include "store/LobbyStore.h"
#include "store/MagicBoxManager.h"
#include "store/StoreManager.h"

namespace frametest {
namespace {

// The lessons played in the running application, over the main lobby.
class TutorialStepsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        installFixtureTables(paths.resourceRoot(),
                             {"tutorial2_en", "tutorial3_en", "tutorial8_en", "string_tutorialname_en"});
        enterLobby();
    }
    void TearDown() override {
        overlay.reset();
        FrameTest::TearDown();
    }

    static DialogueManager* dialogue() { return DialogueManager::Instance(); }
    LobbyMain* main() const { return lobby()->lobbyMain; }
    // Starts a tutorial and moves it on to a row, through rows that wait for the game.
    void startAt(int id, int row) {
        dialogue()->init(id, 1);
        dialogue()->setPostAction([this] { ++ended; });
        driver->frame();
        for (int i = 0; i < row; ++i) {
            dialogue()->setNextStep();
            driver->frame();
        }
        ASSERT_EQ(dialogue()->stepIndex, row);
    }
    void writeTutorial(int id, const std::vector<Row>& rows) {
        testsupport::writeTable(paths.resourceRoot() + "res/Data/tutorial" + std::to_string(id) + "_en.dat",
                                tutorialTable(rows));
    }
    const testsupport::ScreenDriver::Button* stepButton() const {
        return driver->findButton(DialogueManager::kRowStepButton, 0, dialogue()->dialogueAni);
    }
    SkillInfo* firstSkill() {
        PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
        // A new account's records (the lobby here was entered without a save download).
        if (!profile->getSkillBattleInfo()) profile->init();
        auto& skills = profile->getSkillBattleInfo()->activeSkills;
        if (skills.empty()) skills.push_back(std::make_unique<SkillInfo>());
        return skills.front().get();
    }

    std::unique_ptr<ScopedOverlay> overlay = std::make_unique<ScopedOverlay>();
    int ended = 0;
};

TEST_F(TutorialStepsTest, TheHeroLessonOnTheHeroTabMovesOnByItselfAndOwnsTheFirstSkillOnce) {
    struct Case {
        int level, copies, wantLevel, wantCopies;
    };
    for (const Case& c : {Case{0, 0, 1, 1}, Case{3, 5, 3, 5}}) {
        main()->doButtonMainMenu(0);
        ASSERT_EQ(main()->state, LobbyMain::kTabHero);
        SkillInfo* skill = firstSkill();
        skill->level = c.level;
        skill->copies = c.copies;
        startAt(3, 1);
        driver->frame();  // reads the row
        driver->frame();  // the step's condition holds
        EXPECT_EQ(dialogue()->stepIndex, 2) << "no tap needed";
        EXPECT_EQ(skill->level, c.wantLevel);
        EXPECT_EQ(skill->copies, c.wantCopies);
        dialogue()->release();
        main()->doButtonMainMenu(0);  // back to the main tab
    }
}

TEST_F(TutorialStepsTest, TheSummonLessonTopsTicketsUpToWhatItNeedsOnlyAndSummonsForReal) {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    items->init();  // a new account's counters (no save download here)
    firstSkill();                                               // the skill records the summon fills
    UserDataManager::Instance()->getStoreManager()->open = 1;  // no content pass ran
    main()->doButtonMainMenu(5);                                // the store tab, where the lesson runs
    ASSERT_EQ(main()->state, LobbyMain::kTabStore);
    LobbyStore* store = lobby()->lobbyStore;
    // Held before the step -> held after the lesson's summon of 30 tickets.
    for (auto [held, want] : {std::pair{50, 20}, std::pair{10, 5}, std::pair{34, 5}, std::pair{35, 5}}) {
        items->set(ItemInfo::SKILL_SUMMON_TICKET, held);
        startAt(2, 7);
        driver->frame();
        const auto* button = stepButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(driver->tapButton(*button));
        EXPECT_EQ(items->getAmount(ItemInfo::SKILL_SUMMON_TICKET).get(), want) << held;
        EXPECT_EQ(store->lastSummonKind, 0) << "a skill summon";
        // (The fixture tables have no summon tables: the pulls give nothing, the lesson goes on.)
        // Row 8 waits for the revealed results, then the lesson ends.
        ASSERT_TRUE(driver->runUntil([this] { return ended == 1; }, std::chrono::seconds(20)));
        ended = 0;
        main()->doButtonMainMenu(5);  // from the results back to the summon tab
    }
}

TEST_F(TutorialStepsTest, ADungeonLessonFirstSwitchesTheTabThenScrollsItsEntryIntoViewAndOpensIt) {
    UserDataManager::Instance()->getDungeonManager()->open = 1;  // no content pass ran
    startAt(8, 0);
    driver->frame();  // reads the row; the step draws from the next frame
    driver->frame();
    const auto* toTab = stepButton();
    ASSERT_NE(toTab, nullptr);
    EXPECT_NEAR(toTab->center().x, g->centerX + (120 * 2 - 300) * g->scale, 1.0f) << "the dungeon button first";
    ASSERT_TRUE(driver->tapButton(*toTab));
    EXPECT_EQ(main()->state, LobbyMain::kTabDungeon);
    EXPECT_EQ(dialogue()->stepIndex, 0) << "the tab tap does not move the lesson on";

    // Entry 1 of the list lies below the screen's lower edge.
    SCROLL& list = lobby()->lobbyDungeon->scroll;
    list.origin = 1200;
    list.range = 1000;
    list.itemSize = 200;
    list.shown = list.target = 1200;
    const int before = g->getScrollMenuPos(&list, 1);
    ASSERT_GT(before, g->height - 150 * g->scale);
    driver->frame();
    EXPECT_FLOAT_EQ(list.target, 1000.0f) << "scrolled in the same frame";
    EXPECT_NEAR(dialogue()->pointerTarget.y, static_cast<float>(before), 1.0f) << "measured before the scroll";
    writeFramePicture(*driver, "tutorial_dungeon");
    list.shown = list.target;
    driver->frame();
    const auto* entry = stepButton();
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR(dialogue()->pointerTarget.y, static_cast<float>(g->getScrollMenuPos(&list, 1)), 1.0f);
    ASSERT_TRUE(driver->tapButton(*entry));
    // The dialogue's dungeon popup opens entry 1's detail (locked here: its unlock text).
    ASSERT_NE(lobby()->lobbyDungeon->currentDungeon, nullptr);
    EXPECT_EQ(lobby()->lobbyDungeon->currentDungeon->get(DungeonInfo::TYPE), 1);
    driver->frame();
    EXPECT_EQ(ended, 1);
}

TEST_F(TutorialStepsTest, AStepRowMovesOnByItsOwnDurationOrWaitsForTheGame) {
    // Tutorial 6 row 2 has an entry (the dungeon tab); tutorial 20 has none.
    writeTutorial(6, {step(4), step(4), step(3, 0, 0, 500)});
    startAt(6, 2);
    driver->frame();
    ASSERT_NE(stepButton(), nullptr);
    driver->advance(0.45f);
    EXPECT_EQ(dialogue()->stepIndex, 2);
    driver->advance(0.1f);
    EXPECT_EQ(ended, 1) << "the duration ran out before any tap";
    EXPECT_NE(main()->state, LobbyMain::kTabDungeon);

    ended = 0;
    writeTutorial(20, {step(3, 0, 0, 400), step(3), step(4)});
    startAt(20, 0);
    driver->frame();
    EXPECT_EQ(stepButton(), nullptr) << "no entry: no pointer and no button";
    driver->advance(0.45f);
    EXPECT_EQ(dialogue()->stepIndex, 1);
    driver->advance(2.0f);
    EXPECT_EQ(dialogue()->stepIndex, 1) << "a duration of 0 waits for the game";
    dialogue()->setNextStep();
    driver->frame();
    EXPECT_EQ(dialogue()->stepIndex, 2);
}

TEST_F(TutorialStepsTest, TheHeroLessonPlaysThroughToItsPostAction) {
    SkillInfo* skill = firstSkill();
    skill->level = 0;
    startAt(3, 0);
    EXPECT_EQ(dialogue()->title, "Hero skills");
    // Row 0: the lesson's text in the box, typed and then closed with taps.
    ASSERT_TRUE(driver->runUntil([] { return DialogueManager::Instance()->drawState == DialogueManager::kBoxReading; },
                                 std::chrono::seconds(60)));
    driver->advance(0.6f);
    driver->tap(360, 400);
    EXPECT_TRUE(hasText("Hero skills"));
    writeFramePicture(*driver, "tutorial3_box");
    driver->tap(360, 400);
    ASSERT_TRUE(driver->runUntil(
        [] {
            return DialogueManager::Instance()->stepIndex == 1 &&
                   DialogueManager::Instance()->state == DialogueManager::kStepAction;
        },
        std::chrono::seconds(60)));
    // Row 1: the hero tab through the bottom bar.
    driver->frame();
    EXPECT_TRUE(hasText("Open the hero screen."));
    writeFramePicture(*driver, "tutorial3_bottom_bar");
    ASSERT_NE(stepButton(), nullptr);
    ASSERT_TRUE(driver->tapButton(*stepButton()));
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);
    EXPECT_EQ(skill->level, 0) << "a tap on the tab grants nothing";
    // Row 2 waits 1.5 s, row 3 points at the skills tab.
    driver->advance(1.6f);
    ASSERT_EQ(dialogue()->stepIndex, 3);
    driver->frames(30);
    writeFramePicture(*driver, "tutorial3_skills_tab");
    ASSERT_NE(stepButton(), nullptr);
    ASSERT_TRUE(driver->tapButton(*stepButton()));
    EXPECT_EQ(lobby()->lobbyHero->state, LobbyHero::kTabSkills);
    driver->frame();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(g->tutorialMode);
    EXPECT_FALSE(dialogue()->running);
}

TEST_F(TutorialStepsTest, TheMagicBoxLessonsGrantTheGearsGoldAndATimeTicketOnlyWhenNoneIsHeld) {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    items->init();
    testsupport::writeTable(paths.resourceRoot() + "res/Data/magicboxtable1.dat",
                            testsupport::cellsTable({{0}}, {{"500"}}));
    std::vector<Row> rows(18, step(4));
    rows[5] = rows[9] = step(3);
    writeTutorial(0, rows);
    writeTutorial(1, rows);

    items->set(ItemInfo::GOLD, 1000);
    // The Equip step waits for a shown piece: an empty slot 0 takes it and the showing ends.
    MagicBoxManager* box = MagicBoxManager::Instance();
    box->shownGear.set(GearInfo::PRESENCE, 1);
    box->setState(MagicBoxManager::kBoxShowing);
    startAt(0, 5);
    driver->frame();
    ASSERT_NE(stepButton(), nullptr);
    ASSERT_TRUE(driver->tapButton(*stepButton()));
    EXPECT_EQ(items->getAmount(ItemInfo::GOLD).get(), 1500);
    EXPECT_EQ(box->state, MagicBoxManager::kBoxIdle);
    EXPECT_TRUE(UserDataManager::Instance()->getPlayerBattleInfo()->getGear(0).isPresent());
    const std::vector<std::string> events = platform::AccountSdk::getInstance()->events();
    EXPECT_NE(std::find(events.begin(), events.end(), "EquipGear"), events.end());
    EXPECT_EQ(dialogue()->stepIndex, 6);
    dialogue()->release();

    for (auto [held, want] : {std::pair{0, 1}, std::pair{3, 3}}) {
        items->set(ItemInfo::TIME_TICKET, held);
        items->set(ItemInfo::BONUS_TIME_TICKET, 0);
        startAt(1, 9);
        driver->frame();
        ASSERT_NE(stepButton(), nullptr);
        ASSERT_TRUE(driver->tapButton(*stepButton()));
        EXPECT_EQ(items->getAmount(ItemInfo::TIME_TICKET).get(), want) << held;
        EXPECT_EQ(dialogue()->stepIndex, 10);
        dialogue()->release();
    }
    // The one-row table caps the box where it is: the lessons' start presses change nothing.
    EXPECT_EQ(MagicBoxManager::Instance()->get(MagicBoxManager::LEVELUP_STATE), MagicBoxManager::kLevelupIdle);
}

TEST_F(TutorialStepsTest, TheBlockGameLessonGivesAMoveWhenNoneIsLeftAndWaitsForAMerge) {
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    items->init();
    writeTutorial(18, {step(4), step(4), step(3), step(3), step(4)});
    for (auto [held, want] : {std::pair{0, 1}, std::pair{5, 5}}) {
        items->set(ItemInfo::BLOCK_MOVES, held);
        lobby()->lobbyCastle->blockMerged = true;  // a merge before the lesson does not count
        startAt(18, 2);
        driver->frame();
        EXPECT_EQ(dialogue()->stepIndex, 3);
        EXPECT_EQ(items->getAmount(ItemInfo::BLOCK_MOVES).get(), want) << held;
        driver->frames(10);
        EXPECT_EQ(dialogue()->stepIndex, 3) << "waits for the blocks to merge";
        lobby()->lobbyCastle->blockMerged = true;
        driver->frames(2);
        EXPECT_EQ(dialogue()->stepIndex, 4);
        dialogue()->release();
    }
}

TEST_F(TutorialStepsTest, AReturnToTheTitleStopsARunningLessonWithoutMarkingItDone) {
    startAt(2, 0);
    ASSERT_TRUE(dialogue()->running);
    lobby()->doReboot(0);
    driver->frame();
    EXPECT_EQ(lobby()->state, LobbyManager::kStateTitle);
    EXPECT_FALSE(dialogue()->running);
    EXPECT_FALSE(dialogue()->active);
    EXPECT_FALSE(g->tutorialMode);
    EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace frametest
