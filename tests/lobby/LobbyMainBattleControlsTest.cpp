/*
 * Runs the main lobby's battle controls inside the started application and checks what they draw
 * and what they change: the damage meter, the skill bar, the speed popup, the boss and dungeon
 * panels and the flying gift. A test sets the battle and player fields directly, has the driver
 * paint frames, then reads the texts, buttons and draw commands of the last frame, so a changed
 * field shows only after another frame. Battle panels are drawn by a test painter that occupies a
 * free popup id, and a hero actor is lent to the field for the length of one draw. The battle mode
 * in the stage info selects the panel and the meter's rows, so it is set before the frame that
 * depends on it. The easing and amount formulas are called as static functions, without the
 * application.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "battle/Buff.h"
#include "battle/GameManager.h"
#include "battle/Player.h"
#include "battle/PlayerManager.h"
#include "battle_ui/InGameUI.h"
#include "engine/PluginAdMob.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXUtil.h"
#include "graphics/RXLayoutException.h"
#include "growth/LobbyHero.h"
#include "guild/GuildBossTryInfo.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyFixture.h"
#include "modes/DungeonInfo.h"
#include "modes/DungeonManager.h"
#include "modes/LobbyDungeon.h"
#include "modes/LobbyInfinityTower.h"
#include "player/BattleRankingInfo.h"
#include "player/ItemInfo.h"
#include "player/NormalBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "store/StoreManager.h"
#include "support/BattleAnimations.h"
#include "support/LayoutCheck.h"
#include "support/LogCapture.h"
#include "support/TableFiles.h"

namespace lobbytest {
namespace {

using Button = testsupport::ScreenDriver::Button;

// The battle controls over the seeded normal stage, and the battle panels drawn by a test
// painter as their battle screens draw them.
class Controls : public LobbyTest {
protected:
    GameManager* battle() const { return GameManager::Instance(); }
    PlayerBattleInfo* profile() const { return player()->getPlayerBattleInfo(); }
    SkillBattleInfo* skills() const { return profile()->getSkillBattleInfo(); }
    // Compares whole texts, so a caption that is only part of a longer label does not count.
    bool shows(const std::string& text) const {
        const std::vector<std::string> t = driver->texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // The result points into the driver's list of the last frame's buttons; look it up again after
    // painting another frame. It is null when no such button was drawn.
    const Button* buttonOf(RXAnimationInfo* ani, int row, int frame) const {
        for (const Button& b : driver->buttons())
            if (b.anim == ani && b.row == row && b.frame == frame) return &b;
        return nullptr;
    }
    // Playing, with one enemy counted on the field.
    void playing(int enemies = 1) {
        // Only the state and the count are written; no enemy actor is put in a slot. A test that
        // cares how the enemies are doing has to place the actors and list their slots itself.
        battle()->state = GameManager::kStatePlaying;
        if (battle()->playerManager) battle()->playerManager->enemyCount = enemies;
    }
    // Draws inside the real frame, as a popup bound to an id the table leaves free (the
    // driver's painter does not run in the application mode).
    static constexpr int kTestPopup = 11;
    // The painter runs in every frame drawn while drawState holds its id, so whatever the callback
    // captures by reference must outlive those frames.
    void paint(std::function<void()> draw) {
        main()->popupDraws[kTestPopup] = [draw](unsigned char) { draw(); };
        main()->drawState = kTestPopup;
    }
    void stopPainting() {
        // The id is released only if it is still the test's, so a popup opened in the meantime
        // stays open.
        main()->popupDraws.erase(kTestPopup);
        if (main()->drawState == kTestPopup) main()->drawState = 0;
    }
    // The hero of slot 50 for the drawing in between only (the seeded stage's is the field's).
    template <typename F>
    void withHero(F&& draw) {
        // The slot keeps a bare pointer to an actor the fixture owns. It is emptied after the
        // draw, so the frames in between find no hero there.
        PlayerManager* actors = battle()->playerManager.get();
        actors->slots[PlayerManager::kHeroSlot] = &heroActor();
        draw();
        actors->slots[PlayerManager::kHeroSlot] = nullptr;
    }
    // The painter is removed first, while the lobby that main() goes through is still running.
    void TearDown() override {
        stopPainting();
        LobbyTest::TearDown();
    }
    // Made after the application: an actor takes the renderer when it is made.
    // Texts of the last frame that read "a / b".
    int copiesLines() const {
        // The header has texts of this form too, so a test compares with a count taken before its
        // popup opens.
        const std::vector<std::string> t = driver->texts();
        return static_cast<int>(
            std::count_if(t.begin(), t.end(), [](const std::string& x) { return x.find(" / ") != std::string::npos; }));
    }
    // Whether the bar's touch area of the job skill (the last of the row's areas), as the bar
    // registers it now, takes taps.
    bool jobSkillTakesTaps() const {
        // The bar is drawn here outside a frame into an emptied button list. Several areas share
        // row 3 and frame 0, so each match overwrites the one before and the last one decides;
        // with no match the answer is false. The list is emptied again so that these extra areas
        // do not linger.
        RXGraphics* g = RXGraphics::Instance();
        g->resetButton();
        main()->drawActiveSkills(1);
        bool enabled = false;
        for (int i = 0; i < g->buttonCount; ++i) {
            const RXBUTTON& b = g->buttons[static_cast<std::size_t>(i)];
            if (b.anim == main()->menuAni && b.row == 3 && b.frame == 0) enabled = b.active;
        }
        g->resetButton();
        return enabled;
    }
    // Made on first use, because the fixture itself is constructed before SetUp() starts the
    // application. Later calls return the same actor, with the buffs, motion and damage a test
    // gave it.
    Player& heroActor() {
        if (!m_hero) m_hero = std::make_unique<Player>();
        return *m_hero;
    }
    std::unique_ptr<Player> m_hero;
};

TEST(DamageMeterEasing, ABigTotalIsApproachedAsCloselyAsASmallOne) {
    std::uint64_t gaps[2] = {};
    // The second total is past the signed 32-bit range, and a float of that size moves in steps of
    // 256. Arithmetic that dropped the low digits could not end within 6 of it.
    const std::uint64_t totals[2] = {1000, 3000000000ULL};
    for (int i = 0; i < 2; ++i) {
        std::uint64_t v = 0;
        // 600 frames of a sixtieth are ten seconds, long enough for both values to settle. They
        // need not reach the total exactly, but the gap left must not depend on its size.
        for (int frame = 0; frame < 600; ++frame) v = LobbyMain::easeDamageMeterValue(v, totals[i], 1.0f / 60.0f);
        gaps[i] = totals[i] - v;
    }
    EXPECT_EQ(gaps[0], gaps[1]);
    EXPECT_LE(gaps[1], 6u);
    // A total below the shown value (a new actor took the slot) eases down.
    EXPECT_LT(LobbyMain::easeDamageMeterValue(500, 100, 1.0f / 60.0f), 500u);
    EXPECT_EQ(LobbyMain::easeDamageMeterValue(0, 1000, 1.0f), 1000u) << "e is clamped to 1";
}

TEST_F(Controls, TheMeterSlidesToItsTargetsAndASecondToggleReversesAtOnce) {
    const float s = RXGraphics::Instance()->scale, w = RXGraphics::Instance()->width;
    EXPECT_TRUE(main()->damageMeterFirstUse);
    main()->doShowDamageMeter();
    // Opening sends the header's two parts past the left and right edges and brings the unit panel
    // to 0 and the skill panel to w. Closing swaps this: the header returns, and the panels go to
    // -w and 2w.
    EXPECT_FLOAT_EQ(main()->headerLeftTarget.x, -300.0f * s);
    EXPECT_FLOAT_EQ(main()->headerRightTarget.x, 2.0f * w);
    EXPECT_FLOAT_EQ(main()->damageMeterUnitTarget.x, 0.0f);
    EXPECT_FLOAT_EQ(main()->damageMeterSkillTarget.x, w);
    // The first toggle ends the hint for good: a new screen (a new process) reads the setting.
    EXPECT_FALSE(main()->damageMeterFirstUse);
    EXPECT_TRUE(player()->getBoolForKey("FIRST_USE_DAMAGEMETER", 0));
    EXPECT_FALSE(LobbyMain().damageMeterFirstUse);

    driver->advance(0.4f);
    capture("meter-opening");
    // Above -w means that the unit panel has already left its closed place, so the second toggle
    // falls in the middle of a slide.
    const float midway = main()->damageMeterUnitPos.x;
    EXPECT_GT(midway, -w);
    main()->doShowDamageMeter();
    // The second toggle starts a full slide time again but leaves the positions alone; the panels
    // turn round from where they are.
    EXPECT_FLOAT_EQ(main()->damageMeterSlideTime, 1.0f);
    EXPECT_FLOAT_EQ(main()->headerLeftTarget.x, 55.0f * s);
    EXPECT_FLOAT_EQ(main()->headerRightTarget.x, w - 60.0f * s);
    EXPECT_FLOAT_EQ(main()->damageMeterUnitTarget.x, -w);
    EXPECT_FLOAT_EQ(main()->damageMeterSkillTarget.x, 2.0f * w);
    driver->frame();
    EXPECT_LT(main()->damageMeterUnitPos.x, midway) << "the slide reversed";
    EXPECT_TRUE(shows("FIGHTERS"));
    // Longer than the one second of the slide. The captions are drawn until the closing slide is
    // over and not after it.
    driver->advance(1.1f);
    EXPECT_FALSE(shows("FIGHTERS"));
}

TEST_F(Controls, TheMeterButtonNamesTheTotalPowerItShows) {
    // The button under the main panel shows the player's total power, so its caption is POWER.
    driver->frame();
    const RXInteger power = player()->totalPower;
    ASSERT_GT(power, RXInteger(0LL));
    EXPECT_TRUE(shows("POWER"));
    EXPECT_TRUE(shows(RXUtil::addComma(power)));
    EXPECT_FALSE(shows("DAMAGE")) << "the figure is no damage total";
}

TEST_F(Controls, TheMeterListsTheHerosBuffsExceptWhileItIsDying) {
    // The battle HUD's sheet, which the sample content leaves to the battle's own.
    testsupport::writeBattleAnimations(paths.resourceRoot());
    // Has to follow the writing of the sheet, which it loads from the resource folder.
    InGameUI::Instance()->loadRes();
    main()->doShowDamageMeter();
    auto buff = std::make_unique<Buff>();
    buff->active = 1;
    buff->timeLeft = 2.5f;
    buff->text = "ATK UP";
    auto ended = std::make_unique<Buff>();
    // This buff never gets its active flag. If the meter listed it, its line would read
    // "GONE(0.0s)", the form checked below.
    ended->text = "GONE";
    heroActor().buffs.push_back(std::move(ended));
    heroActor().buffs.push_back(std::move(buff));
    // The hero is on the field only during the draw, so the battle does not run the buff's time
    // down and it still reads 2.5 seconds after the half second that follows.
    paint([&] { withHero([&] { main()->drawDamageMeter(); }); });
    driver->advance(0.5f);
    capture("meter-open");
    EXPECT_TRUE(shows("ATK UP(2.5s)"));
    EXPECT_FALSE(shows("GONE(0.0s)"));
    // The buff itself stays active with time left; the hero's motion alone removes its line.
    heroActor().motion = Player::DIE;
    driver->frame();
    EXPECT_FALSE(shows("ATK UP(2.5s)"));
}

TEST_F(Controls, TheFighterRowsFollowTheModeAndASlotWithoutAnActorTakesNone) {
    // Entries 0 to 4 hold the shown totals of the fighter rows and entry 5 that of the hero row.
    auto& values = profile()->damageMeterValues;
    // The mana stone dungeon: the two fighters of slots 53 and 54 (here one).
    battle()->stageInfo.battleMode = 19;
    PlayerManager* actors = battle()->playerManager.get();
    heroActor().damageDealt = 4000;
    main()->doShowDamageMeter();
    values.fill(0);
    paint([&] {
        withHero([&] {
            // The same actor stands in the hero slot and in the first fighter slot, so rows 0 and
            // 5 both ease towards its 4,000 damage.
            actors->slots[PlayerManager::kManaStoneSlotA] = &heroActor();
            main()->drawDamageMeter();
            actors->slots[PlayerManager::kManaStoneSlotA] = nullptr;
        });
    });
    driver->advance(1.0f);
    // One second of easing brings the value within 10 of the 4,000; an exact match is not
    // expected.
    EXPECT_GE(values[0], 3990u);
    EXPECT_EQ(values[1], 0u) << "slot 54 is empty";
    EXPECT_GE(values[5], 3990u) << "the hero row";
    stopPainting();
    battle()->stageInfo.battleMode = 0;
    // The normal stage: deck slots with a unit and an actor on the field.
    NormalBattleInfo* deck = profile()->getNormalBattleInfo();
    // Cleared again so that the totals of the dungeon part cannot pass for those of the normal
    // stage.
    values.fill(0);
    driver->advance(0.5f);
    for (int i = 0; i < deck->getSlotCount() && i < 5; ++i) {
        // A row needs both a unit in the deck slot and its actor on the field. Only slots lacking
        // one of them are checked, and their totals must still be 0.
        const bool row = deck->getSlot(i) && deck->onField[static_cast<std::size_t>(i)];
        if (!row) {
            EXPECT_EQ(values[static_cast<std::size_t>(i)], 0u) << i;
        }
    }
}

TEST_F(Controls, ABarSkillCastsOnlyWhilePlayingWithAnEnemyWhenReadyAndNotAutomatic) {
    SkillInfo* job = skills()->jobActiveSkill;
    ASSERT_NE(job, nullptr);
    // The cast's trace: each case starts with 0 or 0.001 seconds remaining, so a remaining time of
    // exactly 5 means that the skill was cast.
    job->cooldownSeconds = 5.0f;
    // The first case meets every condition. Each of the others breaks exactly one: the state, the
    // enemy count, the cooldown or the automatic casting.
    const struct {
        int state;
        int enemies;
        float cooldown;
        bool automatic;
        bool casts;
    } cases[] = {{GameManager::kStatePlaying, 1, 0.0f, false, true},
                 {GameManager::kStateWon, 1, 0.0f, false, false},
                 {GameManager::kStatePlaying, 0, 0.0f, false, false},
                 {GameManager::kStatePlaying, 1, 0.001f, false, false},
                 {GameManager::kStatePlaying, 1, 0.0f, true, false}};
    for (const auto& c : cases) {
        auto set = [&] {
            playing(c.enemies);
            // playing() writes the playing state, so the case's own state has to come after it.
            battle()->state = c.state;
            job->remainingCooldown = c.cooldown;
            skills()->autoCast = c.automatic;
        };
        set();
        // What cannot cast takes no tap: the pie, the running AUTO or the empty field say why.
        EXPECT_EQ(jobSkillTakesTaps(), c.casts) << c.state << " " << c.enemies << " " << c.cooldown;
        set();
        // -1 stands for the job skill; 0 and up are the deck's slots. The case is set up again
        // just before, so the cast does not depend on what drawing the bar did.
        withHero([&] { main()->doButtonSelecteSkill(-1); });
        EXPECT_EQ(job->remainingCooldown == 5.0f, c.casts) << c.state << " " << c.enemies << " " << c.cooldown;
    }
    EXPECT_TRUE(player()->getBoolForKey("FIRST_USE_SKILL", 0));
    skills()->autoCast = false;
}

// The frames in which a wave's last enemies play their deaths: no enemy to cast at, so the bar's
// skills take no tap, as on an empty field; one enemy still standing and they do.
TEST_F(Controls, TheBarSkillsTakeNoTapWhileTheWavesLastEnemiesAreDying) {
    SkillInfo* job = skills()->jobActiveSkill;
    ASSERT_NE(job, nullptr);
    job->remainingCooldown = 0.0f;
    skills()->autoCast = false;
    PlayerManager* actors = battle()->playerManager.get();
    ASSERT_NE(actors, nullptr);
    Player dying, standing;
    dying.side = standing.side = 1;
    dying.motion = Player::DIE;
    // Two field slots for the test's enemies, what they held put back after each look.
    constexpr int kFirstEnemySlot = 48, kSecondEnemySlot = 49;
    // Puts one or two enemies on the field, asks the bar once and restores the slots, the count
    // and the list. Restoring matters because the slots point to actors local to this test. A
    // third enemy would overwrite the second slot.
    auto jobTakesTaps = [&](std::vector<Player*> enemies) {
        Player* const held[] = {actors->slots[kFirstEnemySlot], actors->slots[kSecondEnemySlot]};
        const int heldCount = actors->enemyCount;
        const auto heldList = actors->enemyList;
        battle()->state = GameManager::kStatePlaying;
        // Dying enemies are counted as well. The count alone would therefore let the bar take
        // taps, and the refusal has to come from the actors' motion.
        actors->enemyCount = static_cast<int>(enemies.size());
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const int slot = i == 0 ? kFirstEnemySlot : kSecondEnemySlot;
            actors->slots[slot] = enemies[i];
            // The list holds slot numbers, not actors, so the slot and its list entry are filled
            // together.
            actors->enemyList[i] = slot;
        }
        const bool enabled = jobSkillTakesTaps();
        actors->slots[kFirstEnemySlot] = held[0];
        actors->slots[kSecondEnemySlot] = held[1];
        actors->enemyCount = heldCount;
        actors->enemyList = heldList;
        return enabled;
    };
    EXPECT_FALSE(jobTakesTaps({&dying}));
    EXPECT_FALSE(jobTakesTaps({&dying, &dying}));
    // One standing enemy is enough, even when a dying one comes first in the list.
    EXPECT_TRUE(jobTakesTaps({&dying, &standing}));
    EXPECT_TRUE(jobTakesTaps({&standing}));
}

TEST_F(Controls, AnEmptyOpenSlotLeadsToTheSkillsTabOnlyWhilePlayingAndALockedSlotDoesNothing) {
    // Slot 0 is open and empty, since -1 in the deck means no skill; slot 1 is locked.
    skills()->slotOpen[0] = 1;
    skills()->slotOpen[1] = 0;
    skills()->decks[static_cast<std::size_t>(skills()->currentDeck)][0] = -1;
    driver->frame();
    capture("skill-bar");
    battle()->state = GameManager::kStateWon;
    main()->doButtonSelecteSkill(0);
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    playing();
    // The locked slot is tried before the empty one: once slot 0 has led to the hero tab, the main
    // tab could no longer show that nothing happened.
    main()->doButtonSelecteSkill(1);
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
    main()->doButtonSelecteSkill(0);
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);
    EXPECT_EQ(lobby()->lobbyHero->state, LobbyHero::kTabSkills);
}

TEST_F(Controls, ALockedSlotShowsItsCaptionAndOpeningLevelButNotTheContentsDescription) {
    skills()->slotOpen[2] = 0;
    // A lock carries three texts. The bar draws the caption and the opening level and leaves out
    // the title.
    SkillBattleInfo::SlotLock& lock = skills()->slotLocks[2];
    lock.title = "Reach account level 6 to open skill slot 3";
    lock.caption = "Locked";
    lock.unlockText = "Lv.06";
    driver->frame();
    EXPECT_TRUE(shows("Locked"));
    EXPECT_TRUE(shows("Lv.06"));
    EXPECT_FALSE(shows("Reach account level 6 to open skill slot 3")) << "too long for the slot";
}

TEST_F(Controls, TheCooldownPieSpans365DegreesAtAFullCooldownAndNoneWithoutOne) {
    // The end is 365 times the remaining share, truncated: 2.5 of 5 seconds gives 182.5 and so
    // 182. A skill without a cooldown gives 0 instead of dividing by zero.
    EXPECT_EQ(LobbyMain::cooldownPieEnd(5.0f, 5.0f), 365);
    EXPECT_EQ(LobbyMain::cooldownPieEnd(2.5f, 5.0f), 182);
    EXPECT_EQ(LobbyMain::cooldownPieEnd(0.0f, 5.0f), 0);
    EXPECT_EQ(LobbyMain::cooldownPieEnd(1.0f, 0.0f), 0);
}

TEST_F(Controls, ACastPlaysItsEffectOverItsSkillOnTheMainTabOnly) {
    SkillInfo* job = skills()->jobActiveSkill;
    ASSERT_NE(job, nullptr);
    ASSERT_FALSE(skills()->activeSkills.empty());
    // Takes the last active skill that is not the job skill, so that the two casts light different
    // effects.
    SkillInfo* slotted = nullptr;
    for (const auto& skill : skills()->activeSkills)
        if (skill.get() != job) slotted = skill.get();
    ASSERT_NE(slotted, nullptr);
    auto& deck = skills()->decks[static_cast<std::size_t>(skills()->currentDeck)];
    // The deck is emptied first, so the chosen skill sits in slot 2 and nowhere else.
    deck.fill(-1);
    if (slotted->level <= 0) slotted->level = 1;  // owned, so the deck keeps it
    // A deck entry is an index into activeSkills, not a skill id, so the skill's position has to
    // be found.
    for (std::size_t i = 0; i < skills()->activeSkills.size(); ++i)
        if (skills()->activeSkills[i].get() == slotted) deck[2] = static_cast<int>(i);
    skills()->setSlot(-1);
    withHero([&] {
        skills()->doSkill(job);
        // A cast leaves a gap of one second behind it; clearing it lets the second skill follow at
        // once.
        skills()->castGap = 0.0f;
        skills()->doSkill(slotted);
    });
    // Effect 0 belongs to the job skill and effect i + 1 to slot i, so the skill in slot 2 lights
    // effect 3.
    EXPECT_TRUE(main()->skillCastEffect[0]);
    EXPECT_TRUE(main()->skillCastEffect[3]);
    EXPECT_FLOAT_EQ(skills()->castGap, 1.0f);
    driver->frame();
    capture("skill-cast");
    // The effects are still set when the tab is left; the return to the main tab is what clears
    // them.
    main()->setState(LobbyMain::kTabHero);
    main()->setState(LobbyMain::kTabMain);
    EXPECT_FALSE(main()->skillCastEffect[0]) << "entering the main tab clears the effects";
    main()->setState(LobbyMain::kTabHero);
    withHero([&] { skills()->doSkill(job); });
    EXPECT_FALSE(main()->skillCastEffect[0]);
}

TEST_F(Controls, TheJobSkillsPopupShowsItsKindAndNoCopiesAndClosesOutside) {
    testsupport::ScopedStringTable ui({{1297, "Job skill"}, {1296, "Special skill"}, {1631, "Lv."}});
    SkillInfo* job = skills()->jobActiveSkill;
    ASSERT_NE(job, nullptr);
    job->set(SkillInfo::KIND, SkillInfo::KIND_JOB_PASSIVE);
    driver->frame();
    const int others = copiesLines();  // the header's experience and the like
    // Called directly, because the popup's contents are under test here and not the way it is
    // opened.
    main()->doButtonShowSkillInfo(job);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupSkillInfo);
    driver->advance(0.5f);
    capture("skill-popup-job");
    EXPECT_TRUE(shows("Job skill"));
    EXPECT_EQ(copiesLines(), others) << "no copies line";
    // A point near the screen's corner, outside the popup's box. The half second after it lets the
    // closing animation end before drawState is read.
    driver->tap(20, 20);
    driver->advance(0.5f);
    EXPECT_EQ(main()->drawState, 0);
    // An ordinary skill shows its level and copies.
    SkillInfo* own = nullptr;
    for (const auto& skill : skills()->activeSkills)
        if (skill->getInt(SkillInfo::COLLECTABLE) != 1 && skill->getInt(SkillInfo::KIND) != 9) own = skill.get();
    ASSERT_NE(own, nullptr);
    main()->doButtonShowSkillInfo(own);
    driver->advance(0.5f);
    capture("skill-popup");
    EXPECT_TRUE(shows("Lv." + own->level.get().str()));
    // The count from before either popup opened still serves: an ordinary skill adds exactly one
    // line of this form.
    EXPECT_EQ(copiesLines(), others + 1) << "the copies line";
}

class SpeedPopup : public Controls {
protected:
    // Both fields are needed: one says that the effect was activated, the other that it is
    // switched on.
    bool running() const { return player()->doubleSpeedActive && player()->doubleSpeedOn > 0; }
    // Half a second lets the opening animation finish, so that the buttons can be tapped.
    void open() {
        main()->doShowBattleSpeedPopup();
        driver->advance(0.5f);
    }
    // In this row frame 3 starts the double speed, frame 8 stops it and frame 9 closes the popup.
    // False means that the button was not drawn or takes no tap, so nothing was tapped.
    bool tapFrame(int frame) {
        const Button* b = buttonOf(main()->menu2Ani, 36, frame);
        if (!b || !b->enabled) return false;
        driver->tapButton(*b);
        return true;
    }
    // The pass counts as held while its end lies ahead. An hour or ten seconds either way keeps
    // the time a test takes from changing the answer.
    void adPass(bool on) {
        player()->getStoreManager()->getTimePass(0)->endTime = app::FTAddSec(app::FTGetNow(), on ? 3600 : -10);
    }
    int charges() const { return static_cast<int>(profile()->get(PlayerBattleInfo::SPEED_CHARGES).get()); }
};

TEST_F(SpeedPopup, NoChargeAsksForNoAdAndThePassStartsAtOnce) {
    adPass(false);
    // No refill due while the popup is open.
    profile()->battleSpeedNextRefill = app::FT2ULL(app::FTAddSec(app::FTGetNow(), 3600));
    profile()->set(PlayerBattleInfo::SPEED_CHARGES, 0);
    open();
    capture("speed-popup");
    // The button is enabled even without a charge. The tap is accepted but shows no ad, spends
    // nothing and leaves the popup, drawState 12, open.
    ASSERT_TRUE(tapFrame(3));
    EXPECT_FALSE(PluginAdMob::Instance()->hasRewardCallback()) << "no ad shown";
    EXPECT_EQ(charges(), 0);
    EXPECT_EQ(main()->drawState, 12);
    adPass(true);
    profile()->set(PlayerBattleInfo::SPEED_CHARGES, 2);
    // The popup is still open from the refused tap, so the same button is used again, now with the
    // pass and two charges.
    ASSERT_TRUE(tapFrame(3));
    // The speed starts when the popup has finished closing, not at the tap. Then one of the two
    // charges is gone.
    driver->advance(0.5f);
    EXPECT_EQ(main()->drawState, 0);
    EXPECT_TRUE(running());
    EXPECT_EQ(charges(), 1);
    open();
    capture("speed-popup-running");
    EXPECT_NE(buttonOf(main()->menu2Ani, 36, 8), nullptr) << "the stop button";
}

// A start looks at the charges twice, at the tap and again when the popup has closed. With 1 at
// the tap and 0 at the close, nothing starts.
TEST_F(SpeedPopup, TheActivationChecksTheChargesAgainAndAStopRefundsNothing) {
    adPass(true);
    profile()->set(PlayerBattleInfo::SPEED_CHARGES, 1);
    open();
    ASSERT_TRUE(tapFrame(3));
    profile()->set(PlayerBattleInfo::SPEED_CHARGES, 0);  // spent elsewhere before the close ends
    driver->advance(0.5f);
    EXPECT_FALSE(running());
    profile()->set(PlayerBattleInfo::SPEED_CHARGES, 1);
    open();
    ASSERT_TRUE(tapFrame(3));
    driver->advance(0.5f);
    ASSERT_TRUE(running());
    EXPECT_EQ(charges(), 0);
    // The close button, a touch outside and the back key change nothing.
    open();
    // Each of the three ways out gets its own opening and its own wait, so that no close overlaps
    // the next opening.
    ASSERT_TRUE(tapFrame(9));
    driver->advance(0.5f);
    open();
    driver->tap(10, 10);
    driver->advance(0.5f);
    open();
    EXPECT_TRUE(driver->backKey());
    driver->advance(0.5f);
    EXPECT_EQ(main()->drawState, 0);
    EXPECT_TRUE(running());
    open();
    ASSERT_TRUE(tapFrame(8));
    driver->advance(0.5f);
    EXPECT_FALSE(running());
    // The charge was spent at the start. Stopping neither gives it back nor keeps the time that
    // was left.
    EXPECT_EQ(charges(), 0);
    EXPECT_LE(profile()->getBattleSpeedRemainTime(), 0);
}

// The step is a whole-number tenth of the gap: 100 / 10 moves by 10, while 9 / 10 is 0, so 91
// stays short of 100. A value above the target does not ease down but takes the target at once, as
// 150 becomes 100.
TEST(GuildPanelEasing, ATenthOfTheGapTruncatedSoAGapOfNineStays) {
    EXPECT_EQ(LobbyMain::easeGuildPanelDamage(0, 9), 0);
    EXPECT_EQ(LobbyMain::easeGuildPanelDamage(0, 100), 10);
    EXPECT_EQ(LobbyMain::easeGuildPanelDamage(91, 100), 91);
    EXPECT_EQ(LobbyMain::easeGuildPanelDamage(150, 100), 100);
}

class Panels : public Controls {
protected:
    // Rows with the given scores (the player's row last, its display score own).
    std::vector<std::unique_ptr<BattleRankingInfo>> board(const std::vector<long long>& others, long long own) {
        std::vector<std::unique_ptr<BattleRankingInfo>> rows;
        int rank = 1;
        for (long long score : others) {
            auto r = std::make_unique<BattleRankingInfo>();
            r->score = RXCryptoInteger(score);
            r->scoreDisplay = RXInteger(score);
            r->rank = rank++;
            // The rank has already moved on here, so the row of rank 1 is named "P2" and gets the
            // id 9002.
            r->nickname = "P" + std::to_string(rank);
            r->accountId = 9000 + static_cast<unsigned long long>(rank);
            rows.push_back(std::move(r));
        }
        auto mine = std::make_unique<BattleRankingInfo>();
        mine->score = RXCryptoInteger(own);
        mine->scoreDisplay = RXInteger(own);
        mine->rank = rank;
        mine->nickname = "Me";
        mine->accountId = player()->accountId;
        rows.push_back(std::move(mine));
        return rows;
    }
    // Also makes the dungeon the screen's current one, the one whose panel the bottom UI draws.
    // Null if the manager has no dungeon of this type.
    DungeonInfo* dungeon(int type) {
        LobbyDungeon* screen = lobby()->lobbyDungeon;
        screen->currentDungeon = player()->getDungeonManager()->getDungeon(type);
        return screen->currentDungeon;
    }
};

TEST_F(Panels, AnOpenMeterOverADungeonFightLeavesTheFightInView) {
    // The dungeon tab over a Fenrir fight draws only the fight's controls, the meter with them,
    // which its start opened and which stays open for the whole fight.
    main()->doButtonMainMenu(2);
    driver->frame();
    ASSERT_EQ(main()->state, LobbyMain::kTabDungeon);
    battle()->stageInfo.battleMode = 17;
    playing();
    main()->doShowDamageMeter();
    driver->advance(2.0f);
    capture("meter-over-fenrir");
    EXPECT_TRUE(shows("FIGHTERS") && shows("SKILLS"));
    // The band the meter opens over (210 to 630 design pixels): what the screens draw over the
    // battle there at half opacity or more covers at most a quarter of it.
    const float s = g->scale;
    // From 210 to 630 design pixels is a height of 420, scaled to the screen like everything
    // drawn.
    const platform::Rect band(0.0f, 210.0f * s, g->width, 420.0f * s);
    double covered = 0.0;
    for (const auto& c : driver->drawList()) {
        if (c.kind == platform::DrawCommand::Kind::Label || c.opacity < 128) continue;
        // The battle's own drawing carries this tag and is the view to be kept clear, so it does
        // not count as cover.
        if (c.node && c.node->getName() == RX::kBattleDrawTag) continue;
        const platform::Rect& r = c.screenRect;
        // Width and height of the overlap with the band; either is zero or less when the rectangle
        // lies outside. Rectangles on top of one another are each added in full, so their shared
        // area counts more than once.
        const float w = std::min(r.origin.x + r.size.width, band.origin.x + band.size.width) -
                        std::max(r.origin.x, band.origin.x);
        const float h = std::min(r.origin.y + r.size.height, band.origin.y + band.size.height) -
                        std::max(r.origin.y, band.origin.y);
        if (w > 0.0f && h > 0.0f) covered += static_cast<double>(w) * h;
    }
    EXPECT_LE(covered, band.size.width * band.size.height / 4.0) << "of " << band.size.width * band.size.height;
    main()->doShowDamageMeter();
    battle()->stageInfo.battleMode = 0;
}

TEST_F(Panels, OvertakingOnTheGuildBossPanelScrollsToTheNewRank) {
    GuildInfo* guild = player()->getGuildInfo();
    ASSERT_NE(guild, nullptr);
    // The try holds the damage dealt and the damage shown, and the stage may not have made one.
    if (!guild->bossTry) guild->bossTry = std::make_unique<GuildBossTryInfo>();
    player()->accountId = 4242;
    guild->guildBossRankers = board({9000, 8000, 7000, 6000, 5000}, 500);
    // A plain pointer to a row the list owns. Sorting moves the owning pointers and not the rows,
    // so it still leads to the player's row afterwards.
    guild->myGuildBossRanker = guild->guildBossRankers.back().get();
    battle()->stageInfo.battleMode = 9;
    // Makes the next draw build the list afresh: five other rows and the player's own, six in all.
    main()->bottomListReady = false;
    paint([&] {
        // Written before every draw, so the panel sees a running fight whatever the battle did to
        // its state in between.
        playing();
        main()->drawGuildBossBottomUI(1);
    });
    driver->frame();
    EXPECT_TRUE(main()->bottomListReady);
    EXPECT_EQ(main()->bottomScroll.count, 6);
    const float start = main()->bottomScroll.target;
    guild->bossTry->damageDealt = RXInteger(7500);  // 500 + 7500 passes 7,000
    driver->frames(2);
    capture("panel-guild-boss");
    // The rank uses the full damage at once, although the shown number lags behind. 500 + 7,500 =
    // 8,000 only equals the second row, which stays ahead, so the player comes third, at index 2.
    EXPECT_EQ(guild->myGuildBossRanker->rank, 3);
    EXPECT_EQ(guild->guildBossRankers[2].get(), guild->myGuildBossRanker);
    EXPECT_NE(main()->bottomScroll.target, start) << "the list scrolls to the new rank";
    EXPECT_LT(guild->bossTry->shownDamage, RXInteger(7500)) << "the shown damage eases";
    battle()->stageInfo.battleMode = 0;
}

TEST_F(Panels, TheFenrirHeadShowsADashAndStopsSortingWhileTheOwnRowIsOutOfView) {
    DungeonInfo* fenrir = dungeon(DungeonInfo::FENRIR);
    ASSERT_NE(fenrir, nullptr);
    player()->accountId = 4242;
    std::vector<std::unique_ptr<BattleRankingInfo>> rows =
        board({9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000}, 100);
    fenrir->rankers.clear();
    // The dungeon's list only points to the rows, which this test owns. It is emptied at the end,
    // before the rows are destroyed.
    for (auto& r : rows) fenrir->rankers.push_back(r.get());
    fenrir->myRanking.rank = 10;
    fenrir->myRanking.nickname = "Me";
    // Enough to pass the leader's 9,000, so any sort would move the own row off rank 10.
    fenrir->set(DungeonInfo::FENRIR_DAMAGE, RXInteger(99999));
    battle()->stageInfo.battleMode = 17;
    main()->bottomListReady = false;
    paint([&] {
        playing();
        main()->drawDungeonBottomUI(1);
    });
    driver->frames(3);
    capture("panel-fenrir");
    // The head keeps its own copy of the ranking, apart from the row in the list. Its rank becomes
    // 0, which is drawn as a dash, while the row keeps its 10.
    EXPECT_EQ(fenrir->myRanking.rank, 0);
    EXPECT_TRUE(shows("-"));
    EXPECT_EQ(rows.back()->rank, 10) << "no sort while the row is out of view";
    EXPECT_EQ(fenrir->rankers.back(), rows.back().get());
    fenrir->rankers.clear();
    battle()->stageInfo.battleMode = 0;
}

TEST_F(Panels, FourRewardsShowThreeAndTheEscapeClosesTheMeterOnlyWhenTheStartOpenedIt) {
    DungeonInfo* mine = dungeon(DungeonInfo::DIA_MINE);
    ASSERT_NE(mine, nullptr);
    mine->rewards.clear();
    // Four different amounts, so that each reward can be told apart by its text.
    for (int amount : {11, 22, 33, 44}) {
        auto r = std::make_unique<REWARD_INFO>();
        r->itemId = RXCryptoInteger(300001);
        r->amount = RXCryptoInteger(amount);
        mine->rewards.push_back(std::move(r));
    }
    battle()->stageInfo.battleMode = 14;
    paint([&] {
        playing();
        main()->drawDungeonBottomUI(1);
    });
    driver->frame();
    capture("panel-rewards");
    EXPECT_TRUE(shows("11") && shows("22") && shows("33"));
    EXPECT_FALSE(shows("44"));
    // The start found the meter closed and opened it: the escape closes it again.
    lobby()->lobbyDungeon->damageMeterShown = 0;
    main()->doShowDamageMeter();
    // Found in the frame painted before the meter was toggled; no frame has been drawn since, so
    // the button still stands.
    const Button* escape = menuButton(74);
    ASSERT_NE(escape, nullptr);
    driver->tapButton(*escape);
    EXPECT_FALSE(main()->damageMeterShown);
    EXPECT_EQ(battle()->state, GameManager::kStateLoading);
    EXPECT_EQ(battle()->stageInfo.battleMode, 0) << "back to the normal stage";
    // Open before the battle: it stays open.
    stopPainting();
    // The first escape put the mode back to 0 and closed the meter, so both are set up again here.
    battle()->stageInfo.battleMode = 14;
    lobby()->lobbyDungeon->damageMeterShown = 1;
    main()->doShowDamageMeter();
    // Called directly: with the painter stopped, no frame has drawn the button for this second
    // fight.
    main()->doButtonEscape();
    EXPECT_TRUE(main()->damageMeterShown);
}

TEST_F(Panels, TheEscapeFromAGuildFightOrTheTowerHandsTheMeterBackByThatStartsFlag) {
    LobbyGuildMain* guild = lobby()->lobbyGuildMain;
    LobbyInfinityTower* tower = lobby()->lobbyInfinityTower;
    ASSERT_NE(guild, nullptr);
    ASSERT_NE(tower, nullptr);
    // Each start remembers the meter in a field of its own, and the guild dungeon's has the
    // opposite sense. A meter shown before is stored as 0 for mode 8 and as 1 for modes 9 and 21.
    const struct {
        int mode;
        unsigned char* flag;
        bool saysHidden;  // the guild dungeon's flag says whether the meter was hidden
    } starts[] = {{8, &guild->guildDungeon.meterWasHidden, true},
                  {9, &guild->guildBoss.meterWasShown, false},
                  {21, &tower->damageMeterShown, false}};
    for (const auto& start : starts) {
        for (const unsigned char shownBefore : {0, 1}) {
            battle()->stageInfo.battleMode = static_cast<unsigned char>(start.mode);
            *start.flag = start.saysHidden ? static_cast<unsigned char>(!shownBefore) : shownBefore;
            // The call is a toggle, so it may be made only while the meter is closed. Every escape
            // thus begins with the meter open, and the flag alone decides the outcome.
            if (!main()->damageMeterShown) main()->doShowDamageMeter();
            // Cleared each time, so that the 1 expected below comes from this escape and not from
            // the one before.
            battle()->exitFlag = 0;
            main()->doButtonEscape();
            EXPECT_EQ(main()->damageMeterShown, shownBefore == 1) << "mode " << start.mode;
            EXPECT_EQ(battle()->exitFlag, 1);
            EXPECT_EQ(battle()->stageInfo.battleMode, 0) << "back to the normal stage";
        }
    }
}

TEST(FlyBonusAmount, TheLevelAddsItsTenthsAndTheLargestAmountCaps) {
    // The amount is base + (level - 1) x step / 10, limited by the largest amount. Level 1 adds
    // nothing, level 21 adds 20 x 15 / 10 = 30, and a cap of 120 cuts that 130 down.
    EXPECT_EQ(LobbyMain::flyBonusAmount(100, 15, 1000, 1), 100);
    EXPECT_EQ(LobbyMain::flyBonusAmount(100, 15, 1000, 21), 130);
    EXPECT_EQ(LobbyMain::flyBonusAmount(100, 15, 120, 21), 120);
    // The product 2,999,999 x 3,000,000,000 is about 9 x 10^15, far beyond 32 bits, before the
    // division by 10.
    EXPECT_EQ(LobbyMain::flyBonusAmount(0, 3000000000LL, 1LL << 62, 3000000), 899999700000000LL) << "64 bits";
}

class FlyBonus : public Controls {
protected:
    // A row's cells are the item, its weight out of 10,000, the base amount, the tenths added per
    // level and the largest amount.
    void table(const std::vector<std::vector<int>>& rows) {
        testsupport::writeTable(paths.resourceRoot() + "res/Data/flygifttable.dat", testsupport::cellsTable(rows, {}));
    }
    // The gift on screen: the timer runs out within a frame.
    const Button* gift() {
        // Null when the gift is not on screen or takes no tap.
        main()->flyBonusTimer = 0.001f;
        driver->frames(2);
        return buttonOf(main()->treasureAni, 79, 0);
    }
    long long gold() const { return player()->getItemInfo()->get(ItemInfo::GOLD).get(); }
    long long jewels() const { return player()->getItemInfo()->getAmount(ItemInfo::JEWEL).get(); }
};

TEST_F(FlyBonus, ATapGrantsTheRolledRowUnderItsTagAndTheNextGiftComesAfterFiveMinutes) {
    main()->init();
    EXPECT_FLOAT_EQ(main()->flyBonusTimer, LobbyMain::kFlyBonusSeconds);
    // A weight of 10,000 covers every roll from 0 to 9,999, so the grant does not depend on the
    // seed.
    table({{300002, 10000, 100, 15, 1000}});
    const Button* b = gift();
    ASSERT_NE(b, nullptr);
    capture("fly-bonus");
    // Has to exist before the tap, because the grant writes its line during it.
    testsupport::LogCapture log;
    RXRandomUtility::m_randomEngine.seed(7);
    const long long before = jewels();
    driver->tapButton(*b);
    // 11 x 15 = 165, and 165 / 10 is truncated to 16.
    EXPECT_EQ(jewels(), before + 116) << "level 12: 100 + (11 x 15) / 10";
    EXPECT_TRUE(log.contains("reward FBR 300002 x116")) << "the grant logs its tag";
    EXPECT_TRUE(main()->flyBonusClaimed);
    driver->frame();
    EXPECT_EQ(buttonOf(main()->treasureAni, 79, 0), nullptr) << "no second tap during the opening";
    // The opening plays once (0.3 s), then the next gift is five minutes away.
    driver->advance(0.6f);
    // The 0.6 seconds outlast the opening, and what is left of them has already run off the new
    // five minutes. Half a second of tolerance covers that.
    EXPECT_GT(main()->flyBonusTimer, LobbyMain::kFlyBonusSeconds - 0.5f);
    EXPECT_LE(main()->flyBonusTimer, LobbyMain::kFlyBonusSeconds);
}

TEST_F(FlyBonus, ARollAboveTheWeightsGrantsNothingAndTheGiftStillOpens) {
    // A weight of 9,000 leaves the rolls from 9,000 to 9,999 without a row.
    table({{300001, 9000, 100, 15, 1000}});
    unsigned int seed = 0;
    for (;; ++seed) {
        // Looks for a seed whose first roll lands in that uncovered tenth, drawing it with the
        // same utility function over the same range.
        std::mt19937 e(seed);
        if (RXRandomUtility::getRandomIntValue(0, 9999, e) >= 9000) break;
    }
    ASSERT_NE(gift(), nullptr);
    // Seeded after the gift has appeared and straight before the tap's handler, so that no frame
    // in between can use up the roll.
    RXRandomUtility::m_randomEngine.seed(seed);
    const long long before = gold();
    main()->doButtonGetFlyBonus();
    EXPECT_EQ(gold(), before);
    EXPECT_TRUE(main()->flyBonusClaimed);
}

TEST_F(FlyBonus, AnOpenPopupLiesOverTheGiftAndTakesTheTapsOnIt) {
    // The gift drifts over the upper part of the main tab; the daily quests' popup (opened from
    // the header) draws its dim layer and box over it wherever it is, above the box or behind
    // it, and a tap there goes to the popup, never to the gift.
    table({{300002, 10000, 100, 15, 1000}});
    ASSERT_NE(gift(), nullptr);
    for (const platform::Vec2 at : {platform::Vec2(360, 120), platform::Vec2(220, 350), platform::Vec2(600, 590)}) {
        const Button* quests = buttonOf(main()->menu1Ani, 43, 0);
        ASSERT_NE(quests, nullptr);
        driver->tapButton(*quests);
        driver->advance(0.5f);
        ASSERT_EQ(main()->drawState, LobbyMain::kPopupDailyQuest);
        // Position and destination are set together, so the gift has nowhere to drift and stays
        // under the point that is tapped.
        main()->flyBonusPos = main()->flyBonusDest = at;
        driver->frame();
        int giftZ = -1, dimZ = -1;
        for (const platform::DrawCommand& c : driver->drawList()) {
            const platform::Rect& r = c.screenRect;
            // The gift is recognised by its "?" label within 40 pixels of the point. Of several
            // matches the topmost depth counts.
            if (c.kind == platform::DrawCommand::Kind::Label && c.text == "?" && std::abs(r.origin.x - at.x) < 40 &&
                std::abs(r.origin.y - at.y) < 40)
                giftZ = std::max(giftZ, c.z);
            // Takes the first dimming command that comes after the label in the draw list and lies
            // above it. If there is none, dimZ stays -1 and the comparison below fails.
            if (dimZ < 0 && c.z > giftZ && giftZ >= 0 && testsupport::dimsTheView(c, g->width, g->height)) dimZ = c.z;
        }
        ASSERT_GE(giftZ, 0) << "the gift at " << at.x << "," << at.y;
        EXPECT_GT(dimZ, giftZ) << "the popup's dim layer over the gift at " << at.x << "," << at.y;
        EXPECT_EQ(buttonOf(main()->treasureAni, 79, 0), nullptr) << "the gift takes no tap under the popup";
        // The tap goes to the coordinates, not to a button, so the input handling itself decides
        // who gets it.
        driver->tap(at.x, at.y);
        driver->frame();
        EXPECT_FALSE(main()->flyBonusClaimed) << "a tap on the popup over the gift at " << at.x << "," << at.y;
        // Closing the popup brings the next round back to the plain main tab, where the header's
        // quest button can be tapped again.
        ASSERT_TRUE(driver->backKey());
        driver->advance(0.5f);
        ASSERT_EQ(main()->drawState, 0) << "the back key closes the popup";
    }
}

}  // namespace
}  // namespace lobbytest
