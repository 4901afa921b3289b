/*
 * Plays through the hero screen with taps and back keys, and checks the outcome in the screen's
 * state fields, in what the last frame painted and in the documents waiting to be saved. Many
 * tests write skills, decks or items directly, then open the screen and wait for its animations
 * before they tap. Where a test claims that something was saved or not saved, the pending
 * documents are often reset just before the step in question. The later fixtures repeat the layout
 * checks on other screen heights.
 */
#include <algorithm>

#include "engine/RXStringTable.h"
#include "growth/HeroFixture.h"
#include "growth/MainHeaderInView.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "store/LobbyStore.h"

namespace growthtest {
namespace {

// --- Tabs and the hero button

TEST_F(HeroScreen, EveryEntryShowsTheInformationTabAndTheCostumeTabIsNotOffered) {
    openHero();
    EXPECT_EQ(hero->state, LobbyHero::kTabInfo);
    const std::vector<std::string> texts = driver->texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Rozade 0123"), texts.end()) << "the hero's fixed name";
    capture("hero-info");
    ASSERT_TRUE(tap(23, 9));
    EXPECT_EQ(hero->state, LobbyHero::kTabSkills);
    // Leaves while the skills tab is showing, so a remembered tab would give itself away on the
    // next entry.
    main()->setState(LobbyMain::kTabMain);
    driver->frame();
    openHero();
    EXPECT_EQ(hero->state, LobbyHero::kTabInfo) << "init forces the tab afresh";

    ASSERT_TRUE(tap(23, 9));
    // Kept for comparison: the refused costume tab must leave the list as it was, not just the
    // state.
    const int rows = hero->skillScroll.count;
    hero->doButtonTap(LobbyHero::kTabCostume);
    EXPECT_TRUE(box()->isOpen);
    EXPECT_EQ(box()->message, "Soon");
    EXPECT_EQ(hero->state, LobbyHero::kTabSkills);
    EXPECT_EQ(hero->skillScroll.count, rows);
}

// On the hero tab the hero button works as a step back from the decks and does not leave the tab.
// The back key takes one layer at a time: the first press closes the popup, the second goes to the
// main tab.
TEST_F(HeroScreen, TheHeroButtonAndBackLeaveTheDecksForTheSkillsThenClosesThePopupThenGoesHome) {
    own(0);
    openSkills();
    ASSERT_TRUE(tap(21, 2));  // the deck button
    ASSERT_EQ(hero->state, LobbyHero::kTabDecks);
    ASSERT_TRUE(tapHeroButton());
    EXPECT_EQ(hero->state, LobbyHero::kTabSkills);
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);

    // The cells pop in from scale 0, so the tap waits until cell 0 has been drawn at a size that
    // can be hit.
    driver->advance(0.5f);
    ASSERT_TRUE(tapCell(0));
    ASSERT_EQ(hero->drawState, LobbyHero::kPopupSkillDetail);
    settle();
    ASSERT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(hero->drawState, LobbyHero::kPopupNone);
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);
    ASSERT_TRUE(driver->backKey());
    driver->frame();
    EXPECT_EQ(main()->state, LobbyMain::kTabMain);
}

TEST_F(HeroScreen, TheSkillBarsEmptySlotAndTheTutorialLandOnTheSkillsTab) {
    // This entry goes straight to the skills tab, unlike the hero button, which opens the
    // information tab.
    main()->doButtonOpenHeroSkills();
    driver->frame();
    EXPECT_EQ(main()->state, LobbyMain::kTabHero);
    EXPECT_EQ(hero->state, LobbyHero::kTabSkills);
    capture("hero-skills-empty");
}

// --- Information tab and job reset

TEST_F(HeroScreen, TheExperienceBarIsFullAtTheTopLevelAndTheJobLineNamesTheNextChange) {
    // With nothing needed, a share of 50 over 0 has no quotient, and the line must still be
    // painted.
    profile->expNeeded = RXInteger(0LL);
    profile->set(PlayerBattleInfo::ACCOUNT_EXP, 50);
    openHero();
    driver->frame();
    EXPECT_TRUE(shows("50/0"));
    profile->set(PlayerBattleInfo::NEXT_JOB_LEVEL, 30);
    driver->frame();
    // The text stops at the open bracket because what follows it is not fixed by this test.
    EXPECT_TRUE(shows("Next job at Lv.30 ("));
    EXPECT_NE(heroButton(23, 13), nullptr) << "the change-job button";
    profile->set(PlayerBattleInfo::NEXT_JOB_LEVEL, 0);
    driver->frame();
    EXPECT_TRUE(shows("Final job"));
    EXPECT_EQ(heroButton(23, 13), nullptr);
}

TEST_F(HeroScreen, TheJobResetNeedsFourThousandOfThePairAndAJob) {
    // The price is 4,000 over both items together. 3,000 + 999 is one short, so the message
    // appears and the popup closes. 2,500 + 1,500 meets the price exactly and empties both. With
    // job 0 nothing is paid, no message comes up, and the reset popup stays open although 5,000
    // would be enough.
    struct Case {
        const char* what;
        long long main, bonus;
        int job;
        bool resets, shortMessage, stays;
    } cases[] = {
        {"3,000 and 999 of the pair", 3000, 999, 2, false, true, false},
        {"exactly 4,000 split over the pair", 2500, 1500, 2, true, false, false},
        {"no job to reset", 5000, 0, 0, false, false, true},
    };
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    openHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box, the pending documents and the logs are emptied in each pass, so that a result
        // of the case before cannot be taken for one of this case.
        box()->reset();
        items->set(static_cast<ItemInfo::ETYPE>(300002), static_cast<int>(c.main));
        items->set(static_cast<ItemInfo::ETYPE>(300074), static_cast<int>(c.bonus));
        profile->set(PlayerBattleInfo::JOB_ID, c.job);
        NetDataManager::Instance()->reset();
        LogManager::Instance()->clear();
        driver->frame();
        ASSERT_TRUE(tap(23, 12));  // reset job
        settle();
        ASSERT_EQ(hero->drawState, LobbyHero::kPopupResetJob);
        ASSERT_TRUE(tap(2, 1, 0, hero->menu1Ani));  // confirm
        settle();
        // Comparing with the expected flag checks both directions: the message is there when it
        // should be, and absent otherwise.
        EXPECT_EQ(box()->isOpen && box()->message == "Not enough diamonds", c.shortMessage);
        EXPECT_EQ(hero->drawState == LobbyHero::kPopupResetJob, c.stays);
        if (c.resets) {
            EXPECT_EQ(profile->get(PlayerBattleInfo::JOB_ID).get(), 0);
            EXPECT_EQ(items->getAmount(300002).get(), 0);
            EXPECT_EQ(items->get(static_cast<ItemInfo::ETYPE>(300074)).get(), 0);
            EXPECT_TRUE(saved().count("player_battle"));
            const Json::Value& logs = LogManager::Instance()->getLogs();
            ASSERT_GE(logs.size(), 1u);
            // The logs were cleared before the tap, so the last entry belongs to this reset.
            const Json::Value& entry = logs[logs.size() - 1];
            EXPECT_EQ(entry["type"].asInt(), 22);
            EXPECT_NE(entry["log"].toStyledString().find("JC"), std::string::npos);
        } else {
            EXPECT_EQ(profile->get(PlayerBattleInfo::JOB_ID).get(), c.job);
            // getAmount(300002) gives the sum of the pair, for example 3,000 + 999 = 3,999,
            // whereas get() above reads the second item alone.
            EXPECT_EQ(items->getAmount(300002).get(), c.main + c.bonus);
            EXPECT_FALSE(saved().count("player_battle"));
        }
        // A case that leaves the popup open must not hand it on to the next pass.
        if (hero->drawState != 0) {
            hero->doButtonHidePopup();
            settle();
        }
    }
}

// --- Skills tab

TEST_F(HeroScreen, TheGridHasAFifthOfTheSkillsRoundedUpAsRows) {
    // Whole-number division rounds up through the added 4: 0 gives 0 rows, 5 gives 9 / 5 = 1, and
    // 6 gives 10 / 5 = 2.
    for (int n : {0, 5, 6}) {
        // The first pass drops all skills, so the later ones run on null entries. No frame is
        // drawn after this and skill(i) must not be used.
        skills()->activeSkills.resize(static_cast<std::size_t>(n));
        hero->setScroll(LobbyHero::kTabSkills);
        EXPECT_EQ(hero->skillScroll.count, (n + 4) / 5) << n;
    }
}

TEST_F(HeroScreen, AJobsOwnSkillHasNoCellInTheGridAndEquipAllPassesItBy) {
    // The job's skill comes with the job (value slot 8 set): even with a level it is neither
    // listed with the collected skills nor put into the deck.
    for (int i = 5; i < kSkills; ++i) skill(i)->set(SkillInfo::COLLECTABLE, 1);
    // Level 9 and grade 8 would put this skill at the head of the ranking, so its absence from the
    // deck shows that it was left out and not merely outranked.
    own(5, 9, 0, 8);
    own(0);
    hero->setScroll(LobbyHero::kTabSkills);
    EXPECT_EQ(hero->skillScroll.count, 1) << "five collected skills, one row";
    openSkills();
    ASSERT_TRUE(tap(21, 12));
    EXPECT_EQ(skills()->getSlot(0, -1), skill(0));
    EXPECT_EQ(skills()->isInSlot(skill(5), -1), -1);
}

TEST_F(HeroScreen, CellsPopInOneAfterAnotherAndNeverGrowPastOnePointOhFive) {
    EXPECT_EQ(LobbyHero::cellScale(0, 0.0f), 0.0f);
    EXPECT_GT(LobbyHero::cellScale(0, 0.01f), 0.0f) << "cell 0 grows at once";
    // Cell 50 is still at 0 after 1.00 s and has begun to grow at 1.01 s, which fits a delay of
    // 0.02 s per cell.
    EXPECT_EQ(LobbyHero::cellScale(50, 1.0f), 0.0f);
    EXPECT_GT(LobbyHero::cellScale(50, 1.01f), 0.0f) << "cell 50 after 1 s";
    // The samples lie early in the growth, a little later and long after it, so both an overshoot
    // and a drift at rest would show.
    for (float t : {0.05f, 0.2f, 5.0f}) EXPECT_LE(LobbyHero::cellScale(0, t), 1.05f);
    EXPECT_EQ(LobbyHero::countShare(3, 0), 1.0f) << "nothing needed: full, no division";
}

TEST_F(HeroScreen, ACountBarClipsItsFillToTheShareOfCopiesAndReadsThem) {
    own(0, 1, 3);
    skill(0)->set(SkillInfo::LEVELUP_COPIES, 10);
    openSkills();
    driver->advance(0.5f);
    // Set again after opening, so that the frame under test uses 10 even if opening the screen
    // worked the value out anew; the table's price at level 1 is 5.
    skill(0)->set(SkillInfo::LEVELUP_COPIES, 10);
    driver->frame();
    EXPECT_TRUE(shows("3 / 10"));
    AREARECT* room = g->getHitRectByIdx(g->findAnimation("common_ui"), 58, 0, 0, 0);
    ASSERT_NE(room, nullptr);
    // The fill of cell 0 is drawn under a scissor of 30 % of the cell's width.
    bool found = false;
    // 3 of 10 copies fill 0.3 of the width, and the factor 1.05 is the size of a cell that has
    // finished growing. The half second above is needed for that size to be reached.
    for (const auto& c : driver->drawList())
        if (c.clipEnabled && std::abs(c.clipRect.size.width - 0.3f * room->width * 1.05f) < 1.5f) found = true;
    EXPECT_TRUE(found);
    capture("hero-skills");
}

TEST_F(HeroScreen, EquipFillsTheFirstOpenEmptySlotAndIntoAFullDeckSaysSo) {
    for (int i = 0; i < 6; ++i) own(i);
    skills()->decks[0][1] = 1;
    // The lines above write list positions into the deck, while getSlot() answers with skills;
    // this call carries the change over before the screen is opened.
    skills()->setSlot(-1);
    const int sounds = testsupport::ScreenDriver::soundPlays("equip0.mp3");
    openSkills();
    driver->advance(0.5f);
    ASSERT_TRUE(tapCell(0));
    settle();
    ASSERT_TRUE(hero->selectedSkillFree);
    skills()->slotOpen[0] = 0;  // the content-unlock record opens every slot on each badge check
    ASSERT_TRUE(tap(13, 2));  // equip
    EXPECT_EQ(skills()->getSlot(2, -1), skill(0)) << "slot 0 locked, slot 1 taken";
    EXPECT_TRUE(saved().count("skill_battle"));
    driver->advance(1.0f);
    EXPECT_FALSE(hero->equipEffectOn[2]);
    // The counter also holds earlier plays, so the difference from the start is what counts.
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("equip0.mp3") - sounds, 1);

    // Slots 1 and 2 are taken already and slot 0 is locked again below, so filling 3 and 4 leaves
    // no open place for skill 5.
    for (int j : {3, 4}) skills()->decks[0][j] = j;
    skills()->setSlot(-1);
    // Drops the document of the first equip, so that the last check speaks of the refused one
    // alone.
    NetDataManager::Instance()->reset();
    ASSERT_TRUE(tapCell(5));
    settle();
    skills()->slotOpen[0] = 0;
    ASSERT_TRUE(tap(13, 2));
    settle();
    EXPECT_TRUE(box()->isOpen);
    EXPECT_EQ(box()->message, "The deck is full");
    EXPECT_FALSE(saved().count("skill_battle"));
}

TEST_F(HeroScreen, UnequippingTheOnlySkillLeavesFiveEmptySlotsSaved) {
    own(3);
    skills()->decks[0][0] = 3;
    skills()->setSlot(-1);
    openSkills();
    driver->advance(0.5f);
    ASSERT_TRUE(tapCell(3));
    settle();
    EXPECT_TRUE(shows("Unequip"));
    // The button is the one that equips a free skill; for a slotted skill it takes the skill out.
    ASSERT_TRUE(tap(13, 2));
    for (int j = 0; j < 5; ++j) EXPECT_EQ(skills()->getSlot(j, -1), nullptr) << j;
    ASSERT_TRUE(saved().count("skill_battle"));
    for (const auto& place : saved().at("skill_battle")["0"]) EXPECT_EQ(place.asInt(), -1);
}

TEST_F(HeroScreen, LevelUpPaysTheCopiesOrSaysTheyAreShort) {
    // Level 1 costs 5 copies: skill 0 has exactly enough and ends with 0, while skill 1 is one
    // copy short and must keep its level.
    own(0, 1, 5);
    own(1, 1, 4);
    const int sounds = testsupport::ScreenDriver::soundPlays("5016.mp3");
    openSkills();
    driver->advance(0.5f);
    ASSERT_TRUE(tapCell(0));
    settle();
    ASSERT_TRUE(tap(13, 3));
    EXPECT_EQ(skill(0)->level.getInt(), 2);
    EXPECT_EQ(skill(0)->copies.getInt(), 0);
    ASSERT_TRUE(saved().count("skill"));
    // The document is keyed by the skill's id, 4001 for list position 0, and the level is the
    // first entry of its array.
    EXPECT_EQ(saved().at("skill")["4001"][0].asInt(), 2);
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("5016.mp3") - sounds, 1);
    EXPECT_EQ(hero->drawState, LobbyHero::kPopupSkillDetail) << "the popup stays";
    capture("hero-skill-detail");

    // The popup has to be gone before a tap can reach the grid below it.
    hero->doButtonHidePopup();
    settle();
    ASSERT_TRUE(tapCell(1));
    settle();
    ASSERT_TRUE(tap(13, 3));
    EXPECT_EQ(skill(1)->level.getInt(), 1);
    EXPECT_EQ(box()->message, "Not enough copies");
}

// --- Decks

TEST_F(HeroScreen, ChoosingAnEmptyDeckSavesAndUploadsAndTheCurrentDeckHasNoButton) {
    own(0);
    skills()->decks[0][0] = 0;
    skills()->setSlot(-1);
    openSkills();
    ASSERT_TRUE(tap(21, 2));
    driver->advance(0.5f);  // the list eases into place
    int choose = 0;
    for (const auto& b : driver->buttons())
        if (b.anim == hero->menuAni && b.row == 8 && b.frame == 5) ++choose;
    EXPECT_EQ(choose, 4) << "every deck but the current one";
    capture("hero-decks");
    // From here on the pending documents come from the choice of the deck and not from opening the
    // screens.
    NetDataManager::Instance()->reset();
    // Deck 1 is current and has no button, so the buttons belong to decks 2, 3, 4 and 5. The
    // second one is deck 3, which is index 2.
    ASSERT_TRUE(tap(8, 5, 1));  // deck 3
    EXPECT_EQ(skills()->currentDeck, 2);
    const auto docs = saved();
    ASSERT_TRUE(docs.count("skill_battle"));
    EXPECT_EQ(docs.at("skill_battle")["USE_IDX"].asInt(), 2);
    EXPECT_TRUE(docs.count("player_data"));
}

// --- Equip all

TEST_F(HeroScreen, EquipAllRanksByGradeThenLevelAndKeepsListOrderOnTies) {
    // Grade decides first: the two skills of grade 5 lead, with level 7 before level 4, and level
    // 9 at grade 2 still comes last. Among seven equal skills the first five in the list are kept,
    // so the ranking is both stable and cut to the size of a deck.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> owned;  // grade, level in list order
        std::vector<int> expected;               // list positions by slot
    } cases[] = {
        {"grades 3, 5, 5, 2 with levels 1, 4, 7, 9", {{3, 1}, {5, 4}, {5, 7}, {2, 9}}, {2, 1, 0, 3}},
        {"seven equal skills", {{4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 2}, {4, 2}}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SkillInfo*> list;
        for (std::size_t i = 0; i < c.owned.size(); ++i) {
            list.push_back(own(static_cast<int>(i), c.owned[i].second, 0, c.owned[i].first));
        }
        const std::vector<SkillInfo*> ranked = LobbyHero::rankSkills(list);
        ASSERT_EQ(ranked.size(), c.expected.size());
        for (std::size_t k = 0; k < ranked.size(); ++k) EXPECT_EQ(ranked[k], list[static_cast<std::size_t>(c.expected[k])]) << k;
    }
}

TEST_F(HeroScreen, EquipAllFillsTheOpenSlotsOneAfterAnotherAndSaves) {
    // Skill i has grade i + 1 from the table and level i + 1 from here, so the later a skill
    // stands in the list, the higher it ranks.
    for (int i = 0; i < 5; ++i) own(i, 1 + i);
    skills()->slotOpen[3] = skills()->slotOpen[4] = 0;
    openSkills();
    ASSERT_TRUE(tap(21, 12));
    EXPECT_EQ(skills()->getSlot(0, -1), skill(4));
    EXPECT_EQ(skills()->getSlot(1, -1), skill(3));
    EXPECT_EQ(skills()->getSlot(2, -1), skill(2));
    // The effects start 0.1 s apart from slot to slot. Differences are compared because the start
    // of the first one is not fixed here.
    EXPECT_NEAR(hero->equipEffectDelay[1] - hero->equipEffectDelay[0], 0.1f, 1e-4f);
    EXPECT_NEAR(hero->equipEffectDelay[2] - hero->equipEffectDelay[0], 0.2f, 1e-4f);
    EXPECT_TRUE(saved().count("skill_battle"));
    EXPECT_TRUE(saved().count("player_data"));
    driver->advance(0.15f);
    capture("hero-equip-all");
    driver->advance(1.0f);
    // The copies are painted for skills that are not owned too, so all eight cells have the text.
    // Other texts may hold a slash as well, hence the lower bound.
    EXPECT_GE(countTexts(" / "), kSkills) << "every cell of the grid";
    capture("hero-equip-all-done");
}

TEST_F(HeroScreen, EquipAllWithNothingOwnedSavesTheEmptiedDeckAndOffersTheSkillSummon) {
    own(2);
    skills()->decks[0][0] = 2;
    skills()->setSlot(-1);
    skill(2)->level = 0;  // lost since it was slotted
    openSkills();
    NetDataManager::Instance()->reset();
    // The handler is called directly, so the outcome does not hang on whether the button is
    // painted as enabled.
    hero->doButtonAllEquipSkill();
    for (int j = 0; j < 5; ++j) EXPECT_EQ(skills()->getSlot(j, -1), nullptr);
    ASSERT_TRUE(saved().count("skill_battle")) << "the emptied deck reaches the server too";
    for (const auto& place : saved().at("skill_battle")["0"]) EXPECT_EQ(place.asInt(), -1);
    ASSERT_TRUE(box()->isOpen);
    EXPECT_EQ(box()->message, "No skills yet. Summon?");
    EXPECT_EQ(box()->twoButtons, 1);
    // Accepting the offer leads to the store, and the half second lets the change of tab finish
    // before the state is read.
    box()->doButton0();
    driver->advance(0.5f);
    EXPECT_EQ(main()->state, LobbyMain::kTabStore);
    ASSERT_NE(lobby()->lobbyStore, nullptr);
    EXPECT_EQ(lobby()->lobbyStore->selectedSummonTab, 0);
}

// --- Level-up all

TEST_F(HeroScreen, LevelUpAllRaisesAsFarAsTheCopiesGoAndShowsEachSkillOnce) {
    // The copies are used up exactly: 23 - 5 - 8 - 10 = 0, which takes the skill from level 1 to
    // level 4.
    own(1, 1, 5 + 8 + 10);  // three levels' worth
    const int sounds = testsupport::ScreenDriver::soundPlays("5016.mp3");
    openSkills();
    ASSERT_TRUE(tap(21, 13));
    EXPECT_EQ(skill(1)->level.getInt(), 4);
    // Three levels still make one entry and one sound, and the text spans the whole rise instead
    // of listing each step.
    ASSERT_EQ(hero->levelupList.size(), 1u);
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("5016.mp3") - sounds, 1);
    EXPECT_TRUE(saved().count("skill"));
    settle();
    EXPECT_EQ(countTexts("Lv.1 > Lv.4"), 1);
    capture("hero-levelup-all");
    hero->doButtonHidePopup();
    settle();
    EXPECT_EQ(hero->drawState, LobbyHero::kPopupNone);
    EXPECT_EQ(skill(1)->animations[1].playCount, -1) << "the tickers loop again";
}

TEST_F(HeroScreen, SixRaisedSkillsMakeTwoRowsWhoseCellsWaitForTheOpenPanel) {
    // Five copies pay for one level, from 1 to 2. Skill 5 has 13 and reaches level 3, so six
    // raised skills need (6 + 4) / 5 = 2 rows.
    for (int i = 0; i < 5; ++i) own(i, 1, 5);
    own(5, 1, 5 + 8);  // the sixth rises two levels: its cell reads apart
    openSkills();
    hero->doButtonAllLevelupSkill();
    ASSERT_EQ(hero->popupScroll.count, 2);
    driver->frame();
    EXPECT_LT(hero->popupScale, 1.0f);
    EXPECT_EQ(countTexts(" > "), 0) << "no cell before the panel is open";
    // The exact comparison with 1.0f works because the scale ends on that value; the cells begin
    // their own delays from the open panel.
    ASSERT_TRUE(driver->runUntil([this] { return hero->popupScale == 1.0f; }, std::chrono::seconds(2)));
    driver->frame();
    // At about 0.45 s the sixth cell is still hidden, and by about 0.95 s it has appeared, so the
    // two checks stand on either side of its delay.
    driver->advance(0.45f);
    EXPECT_FALSE(shows("Lv.1 > Lv.3")) << "the sixth cell waits for 0.5 s";
    driver->advance(0.5f);
    EXPECT_TRUE(shows("Lv.1 > Lv.3"));
    EXPECT_EQ(countTexts("Lv.1 > Lv.2"), 5);
    // The full row and the short one under it both stand centred.
    float full = 0.0f, sixth = -1.0f;
    for (const platform::DrawCommand& c : driver->drawList()) {
        if (c.kind != platform::DrawCommand::Kind::Label) continue;
        const float x = c.screenRect.origin.x + c.screenRect.size.width / 2.0f;
        // Each of the five labels adds a fifth of its x, which makes the sum their mean. The count
        // above guarantees that there are five, since fewer would pull the mean to the left.
        if (c.text == "Lv.1 > Lv.2") full += x / 5.0f;
        if (c.text == "Lv.1 > Lv.3") sixth = x;
    }
    EXPECT_NEAR(full, g->centerX, 2.0f);
    EXPECT_NEAR(sixth, g->centerX, 2.0f);
}

TEST_F(HeroScreen, LevelUpAllWithNothingToRaiseDoesNothing) {
    // Four copies are one short of the price at level 1, so there is no popup, no sound and no
    // change of level.
    own(0, 1, 4);
    const int sounds = testsupport::ScreenDriver::soundPlays("5016.mp3");
    openSkills();
    ASSERT_TRUE(tap(21, 13));
    EXPECT_EQ(hero->drawState, LobbyHero::kPopupNone);
    EXPECT_EQ(skill(0)->level.getInt(), 1);
    EXPECT_EQ(testsupport::ScreenDriver::soundPlays("5016.mp3") - sounds, 0);
}

// --- Save documents

TEST_F(HeroScreen, TheSkillDocumentsRoundTripAndBadInputLosesNothing) {
    own(0, 3, 2);
    own(5, 7, 11);
    // Deck 1 holds skill 5 in place 0 and skill 0 in place 2, with gaps between them, so a load
    // that closes up the gaps would be noticed.
    skills()->decks[1] = {5, -1, 0, -1, -1};
    skills()->setSlot(-1);
    skills()->currentDeck = 1;
    Json::Value skillDoc = skills()->skillDocument();
    Json::Value slotDoc = skills()->slotDocument();
    EXPECT_FALSE(skillDoc.isMember("4002")) << "level 0 is left out";
    // Everything is set to wrong values first, so what is read after the load can only come from
    // the documents. Level 9 on skill 1 also shows that a skill left out is set back to 0.
    for (const auto& s : skills()->activeSkills) s->level = 9;
    for (auto& d : skills()->decks) d.fill(-1);
    skills()->currentDeck = 0;
    ASSERT_TRUE(skills()->loadSkillInfo(skillDoc));
    ASSERT_TRUE(skills()->loadSkillSlotInfo(slotDoc));
    EXPECT_EQ(skill(5)->level.getInt(), 7);
    EXPECT_EQ(skill(5)->copies.getInt(), 11);
    EXPECT_EQ(skill(1)->level.getInt(), 0) << "a skill the document leaves out is not owned";
    EXPECT_EQ(skills()->currentDeck, 1);
    EXPECT_EQ(skills()->getSlot(0, 1), skill(5));
    EXPECT_EQ(skills()->getSlot(2, 1), skill(0));

    Json::Value bad;
    ASSERT_TRUE(Json::Reader().parse(R"({"USE_IDX": -3, "0": "x", "1": [99, -4, "a", 1, 1]})", bad));
    ASSERT_TRUE(skills()->loadSkillSlotInfo(bad));
    EXPECT_EQ(skills()->currentDeck, 0) << "a deck outside 0 to 4 reads as the nearest";
    // Deck 0's text reads as places 0: skill 0 once, its copies cleared; deck 1 names skills
    // that are not owned or not there.
    EXPECT_EQ(skills()->getSlot(0, 0), skill(0));
    for (int j = 1; j < 5; ++j) EXPECT_EQ(skills()->getSlot(j, 0), nullptr) << j;
    // Places 0 and 1 name positions 99 and -4, which are not in the list of eight. Places 3 and 4
    // name skill 1, which exists but has level 0 after the load above.
    for (int j : {0, 1, 3, 4}) EXPECT_EQ(skills()->getSlot(j, 1), nullptr) << j;
    EXPECT_EQ(skills()->getSlot(2, 1), skill(0)) << "a mistyped place reads as 0";
    Json::Value notObject(3);
    skills()->loadSkillInfo(notObject);
    EXPECT_EQ(skill(5)->level.getInt(), 7) << "a document that is no object changes nothing";
}


TEST_F(HeroScreen, LockedSlotsDrawInsideTheSkillsPanel) {
    openSkills();
    // The slots are locked after the screen has opened, and a frame is drawn before anything is
    // measured.
    skills()->slotOpen[3] = skills()->slotOpen[4] = 0;
    for (int j : {3, 4}) {
        // Slot 3 gets "Stage 20" and slot 4 gets "Stage 40", so each label can be found by its own
        // text.
        skills()->slotLocks[j].unlockText = "Stage " + std::to_string(20 * (j - 2));
        skills()->slotLocks[j].caption = "LOCKED";
    }
    driver->frame();
    capture("hero-skills-locked");
    // The locked place is drawn larger than the slot's back; it must still fit its own slot
    // (one slot pitch) and the panel, not run into its neighbour or past the panel's edge.
    const float s = g->scale, pitch = 120.0f * s, panelRight = g->centerX + 350.0f * s;
    for (int j : {3, 4}) {
        const std::string text = "Stage " + std::to_string(20 * (j - 2));
        const platform::DrawCommand* label = nullptr;
        for (const auto& c : driver->drawList())
            if (c.kind == platform::DrawCommand::Kind::Label && c.text == text) label = &c;
        ASSERT_NE(label, nullptr) << text;
        // The unlock text sits 45 below the slot's centre.
        const platform::Vec2 centre(label->screenRect.origin.x + label->screenRect.size.width / 2,
                                    label->screenRect.origin.y + label->screenRect.size.height / 2 - 45.0f * s);
        int under = 0;
        for (const auto& c : driver->drawList()) {
            const platform::Rect& r = c.screenRect;
            // Labels are not part of the slot's pictures, and whatever is five pitches wide or
            // more, 600 units, belongs to the panel behind all the slots.
            if (c.kind == platform::DrawCommand::Kind::Label || r.size.width >= 5 * pitch) continue;  // the panel
            if (centre.x < r.getMinX() || centre.x > r.getMaxX() || centre.y < r.getMinY() || centre.y > r.getMaxY())
                continue;
            ++under;
            EXPECT_LE(r.size.width, pitch + 0.5f) << "slot " << j;
            EXPECT_LE(r.getMaxX(), panelRight + 0.5f) << "slot " << j;
        }
        // Without this count the loop would pass even if nothing had been drawn at the slot.
        EXPECT_GE(under, 2) << "the slot's back and its locked place, slot " << j;
    }
}

// --- A phone taller than the design

class TallHeroScreen : public HeroScreen {
protected:
    // Set in the constructor because SetUp, which starts the application, already needs the
    // height.
    TallHeroScreen() { screenHeight = 1600; }
};

TEST_F(TallHeroScreen, TheTabsStandFromTheTopTheButtonsFromTheBottomAndTheSkillListTakesTheHeight) {
    openHero();
    settle();
    capture("hero-tall");
    // The spare height beyond the design's 1400 units; at scale 1 a screen of 1600 has 200 of it.
    const float s = g->scale, above = g->height - 1400.0f * s;
    ASSERT_GT(above, 100.0f);
    const auto* skillsTab = heroButton(23, 9);
    const auto* reset = heroButton(23, 12);
    ASSERT_NE(skillsTab, nullptr);
    ASSERT_NE(reset, nullptr);
    // The tab keeps a distance of 125 units from the top and the reset button 235 from the bottom,
    // so the spare height falls between them.
    EXPECT_NEAR(skillsTab->rect.origin.y, (1400.0f - 1275.0f) * s, 1.0f) << "the tabs from the screen's top";
    EXPECT_NEAR(g->height - reset->rect.origin.y, 235.0f * s, 1.0f) << "the job buttons from the bottom";
    // The tutorial's hand on the skills tab.
    platform::Vec2 anchor = hero->tabAnchor();
    // The hand's position is worked out from the tab anchor, apart from the painting of the
    // button, so the two must be kept in agreement.
    const platform::Vec2 hand = g->getObjPos(hero->menuAni, 23, 9, 0, &anchor);
    const platform::Rect& r = skillsTab->rect;
    EXPECT_TRUE(hand.x >= r.origin.x && hand.x <= r.getMaxX() && hand.y >= r.origin.y && hand.y <= r.getMaxY())
        << hand.x << "," << hand.y;
    ASSERT_TRUE(tap(23, 9));
    settle();
    capture("hero-skills-tall");
    // The list has 660 units on the design's height and takes all the rest: 660 + 200 = 860 at
    // scale 1 on this screen.
    EXPECT_NEAR(hero->listHeight, 660.0f * s + above, 1.0f) << "the list takes the spare height";
    const auto* equipAll = heroButton(21, 12);
    ASSERT_NE(equipAll, nullptr);
    EXPECT_GE(equipAll->rect.origin.y, hero->listTop + hero->listHeight) << "the list ends above the buttons";
}

// --- The main header above the screen, at every phone height

class HeroScreenHeight : public HeroScreen, public ::testing::WithParamInterface<int> {
protected:
    // The parameter can be read in the constructor already, so the height is in place before SetUp
    // starts the application.
    HeroScreenHeight() { screenHeight = GetParam(); }
};

TEST_P(HeroScreenHeight, TheMainHeaderStaysInViewOverBothTabs) {
    openHero();
    settle();
    // An empty text means that nothing of the header is hidden; otherwise the failure prints the
    // text.
    EXPECT_EQ(mainHeaderHidden(*driver, g->height), "") << "information tab";
    ASSERT_TRUE(tap(23, 9));
    settle();
    EXPECT_EQ(mainHeaderHidden(*driver, g->height), "") << "skills tab";
}

TEST_P(HeroScreenHeight, TheJobPanelRunsFromUnderTheJobsNameDownToTheJobButtons) {
    // A bare band of backdrop between the job panel and RESET JOB / CHANGE JOB reads as a
    // panel that stopped short: on every phone height the panel's plate (the wide plate under
    // the job's name, as the clip leaves it) reaches down to the buttons.
    profile->jobName = "Knight";
    openHero();
    settle();
    // The height in the name keeps the pictures of the different runs apart.
    capture("hero-info-" + std::to_string(GetParam()));
    const float s = g->scale;
    const auto* reset = heroButton(23, 12);
    ASSERT_NE(reset, nullptr);
    const float buttonsTop = reset->rect.origin.y;
    float nameY = -1.0f;
    std::vector<std::pair<float, float>> plates;
    for (const platform::DrawCommand& c : driver->drawList()) {
        const platform::Rect& r = c.screenRect;
        if (c.kind == platform::DrawCommand::Kind::Label) {
            if (c.text == "Knight") nameY = r.origin.y + r.size.height / 2.0f;
            continue;
        }
        // Plates are told by their width alone, between 600 and 700 units, which leaves out small
        // pictures and backgrounds that fill the screen.
        if (r.size.width < 600.0f * s || r.size.width > 700.0f * s) continue;
        float top = r.origin.y, bottom = r.getMaxY();
        if (c.clipEnabled) {
            // Clip rectangles count y from the bottom and screen rectangles from the top. On a
            // height of 1400, a clip from 300 to 900 becomes a top of 500 and a bottom of 1100.
            const float clipTop = g->height - c.clipRect.getMaxY();
            top = std::max(top, clipTop);
            bottom = std::min(bottom, clipTop + c.clipRect.size.height);
        }
        // A plate that the clip hides completely ends up without height and is dropped.
        if (bottom > top) plates.emplace_back(top, bottom);
    }
    ASSERT_GT(nameY, 0.0f) << "the job's name";
    // Sorted by their tops, the plates can be joined into runs in a single pass.
    std::sort(plates.begin(), plates.end());
    float from = -1.0f, to = -1.0f;
    for (auto [top, bottom] : plates) {
        // A gap of more than 1 px ends a run. With plates 100-300, 300-500 and 700-800 and the
        // name at 350, the first two join to 100-500, and the third ends the search because that
        // run already holds the name.
        if (top > to + 1.0f) {
            if (from <= nameY && nameY <= to) break;
            from = top;
        }
        to = std::max(to, bottom);
    }
    ASSERT_TRUE(from <= nameY && nameY <= to) << "no plate under the job's name";
    EXPECT_LE(to, buttonsTop) << "the panel ends above the buttons";
    // Together with the check above, the panel must end no lower than the top of the buttons and
    // no more than 40 units above it.
    EXPECT_GE(to, buttonsTop - 40.0f * s) << "a bare band of " << buttonsTop - to << " px above the job buttons";
}

TEST_P(HeroScreenHeight, TheRuneGodWeaponWingAndVehiclePlacesEachShowTheirName) {
    // An unnamed box among the gear slots reads as an empty slot, not as the rune's place.
    openHero();
    settle();
    capture("hero-info-places-" + std::to_string(GetParam()));
    const struct {
        int object;
        const char* name;
    } places[] = {{9, "RUNE"}, {10, "GOD"}, {11, "WING"}, {12, "RIDE"}};
    for (const auto& place : places) {
        platform::Vec2 origin = hero->topPoint();
        // The place is taken from the layout and not from the painted frame, so a missing name
        // cannot shift the spot that is searched.
        const platform::Vec2 at = g->getObjPos(hero->menuAni, 23, 11, place.object, &origin);
        const float half = 40.0f * g->scale;
        bool named = false;
        for (const platform::DrawCommand& c : driver->drawList()) {
            if (c.kind != platform::DrawCommand::Kind::Label || c.text != place.name) continue;
            const platform::Vec2 mid(c.screenRect.origin.x + c.screenRect.size.width / 2, c.screenRect.origin.y + c.screenRect.size.height / 2);
            // The same word may be painted elsewhere, so a label counts only if its middle lies
            // within 40 units of the place on both axes.
            named = named || (std::abs(mid.x - at.x) < half && std::abs(mid.y - at.y) < half);
        }
        EXPECT_TRUE(named) << place.name << " at " << at.x << "," << at.y;
    }
}

// The design's height, a taller and a shorter screen; each TEST_P of HeroScreenHeight runs once
// for each of them.
INSTANTIATE_TEST_SUITE_P(Phones, HeroScreenHeight, ::testing::Values(1400, 1600, 1280));

}  // namespace

}  // namespace growthtest
