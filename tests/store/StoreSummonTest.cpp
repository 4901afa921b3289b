// The store's summon tab, the summons with their confirmations and warnings, the draw, the ad
// summons and the result screens, played through the whole frame from the lobby's store
// button against the local game server.
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "engine/RXTime.h"

#include "events/QuestInfo.h"
#include "events/QuestManager.h"
#include "guild/GuildDailyMission.h"
#include "guild/GuildInfo.h"
#include "platform/RewardedAdService.h"
#include "platform/UserDefault.h"
#include "player/LogManager.h"
#include "store/StoreSummonFixture.h"

namespace storetest {
namespace {

// Today's weekday on the game clock (0 Sunday), as the store reads it.
int gameWeekday() {
    // FTSeperate2 fills both variables through its reference parameters. The hour is needed only
    // for the call.
    int weekday = 0, hour = 0;
    app::FTSeperate2(app::FTGetNow(), weekday, hour);
    return weekday;
}
constexpr int kWednesday = 3;

using Summon = SummonStore;

// --- Entry

TEST_F(Summon, TheStoreOpensOnTheSummonTabWithTheUnitPanelEvenAfterTheSkillPanel) {
    // SetUp has already opened the store through the bottom bar, so these checks read the state a
    // first entry leaves.
    EXPECT_EQ(screen()->state, 0);
    EXPECT_EQ(screen()->selectedSummonTab, kUnits);
    driver->frame();
    // A panel button that is not selected is drawn 16 frames further on in the sheet: the skill
    // button is frame 5 when selected and 5 + 16 = 21 otherwise. The tap below looks for the same
    // frame 21.
    ASSERT_NE(storeButton(17, 5 + 16), nullptr) << "the skill panel button, not selected";
    ASSERT_TRUE(driver->tapButton(*storeButton(17, 21)));
    EXPECT_EQ(screen()->selectedSummonTab, kSkills);
    driver->frame();
    EXPECT_NE(storeButton(17, 5), nullptr) << "now drawn selected";
    capture("store-summon-skills");

    // openStore leaves the store tab before tapping the bar button, so this is a real second
    // entry. It must drop the skill panel chosen above.
    openStore();
    EXPECT_EQ(screen()->selectedSummonTab, kUnits);
    // Frame 6 without the offset of 16: the unit button is drawn as the selected one.
    EXPECT_NE(storeButton(17, 6), nullptr);
    capture("store-summon-units");
}

TEST_F(Summon, ThePackageAndCostumeTabsShowTheUnderConstructionPopupAndKeepTheTab) {
    for (int tab : {2, 3}) {
        screen()->doButtonTap(tab);
        EXPECT_TRUE(popup()->isOpen);
        EXPECT_EQ(popup()->message, "Soon");
        EXPECT_EQ(screen()->state, 0);
        EXPECT_EQ(screen()->selectedTab, 0);
        // The box has to go before the next tab is tried. Otherwise the second round would find
        // the first round's popup still open and pass without showing its own.
        closeBox();
    }
    screen()->doButtonTap(4);
    EXPECT_EQ(screen()->state, 0) << "no tab above 3";
}

TEST_F(Summon, WhileARequestRunsNoStoreOrBarButtonTakesInput) {
    driver->frame();
    // Counts the enabled buttons of the store's sheet and of the bottom bar's sheet in the last
    // drawn frame. Draw a frame after a change of state before calling it, or it reports the state
    // before the change.
    auto enabledStoreButtons = [this] {
        int n = 0;
        for (const Button& b : driver->buttons())
            if (b.enabled && (b.anim == screen()->menu1Ani || b.anim == main()->menuAni)) ++n;
        return n;
    };
    // The count before the request gives the later zero its meaning: without it, a screen that
    // drew no buttons at all would pass too.
    ASSERT_GT(enabledStoreButtons(), 5);
    gameserver::ScriptedReply answer;
    answer.body = R"({"result":0,"data":{"unread_count":0}})";
    server.server().scripts().add("/api/v1/mails/check_unread", answer);
    // The scripted reply is held back at the server, so the request stays running until
    // held.open(). That gives the frames below time to be drawn in the busy state.
    testsupport::HeldReply held(server.server(), "/api/v1/mails/check_unread");
    player()->getHttpManager()->doNetCheckUnreadMail();
    ASSERT_TRUE(held.arrived()) << "no unread-mail check reached the server";
    driver->frames(2);
    EXPECT_EQ(enabledStoreButtons(), 0) << "tabs, panels, offer and the bottom bar";
    held.open();
    ASSERT_TRUE(driver->runUntil([] { return !HttpRequestInfo::Instance()->busy; }, std::chrono::seconds(60), true))
        << "the unread-mail reply";
    // One more frame after the request has ended, since the button list still comes from a frame
    // drawn while it was running.
    driver->frame();
    EXPECT_GT(enabledStoreButtons(), 5);
}

// --- The offer

TEST_F(Summon, TheOfferPaysThirtyTicketsOrTheMissingOnesInDiamonds) {
    // With both warnings off a press performs the summon at once, so balances and results can be
    // checked right after the tap with no popup to answer.
    warningsOff();
    // A summon costs 30 tickets, and each missing one costs the 10 diamonds set in SetUp. With 29
    // tickets one is missing: the label reads x10, the tickets go to 0 and the diamonds from 500
    // to 490. With 30 or 45 tickets the diamonds stay untouched. The result is 35 pulls in each
    // case.
    struct Case {
        int tickets, diamonds;
        const char* label;
        int ticketsLeft, diamondsLeft;
    } cases[] = {{45, 500, "x30", 15, 500}, {30, 0, "x30", 0, 0}, {29, 500, "x10", 0, 490}};
    for (const Case& c : cases) {
        // The round before ended with a summon, so the store is entered afresh to get the offer
        // back.
        openStore();
        holdTickets(kUnits, c.tickets);
        holdDiamonds(c.diamonds);
        driver->frame();
        EXPECT_EQ(count(c.label), 1) << c.tickets;
        ASSERT_TRUE(pressSummon()) << c.tickets;
        EXPECT_EQ(held(ItemInfo::UNIT_SUMMON_TICKET), c.ticketsLeft) << c.tickets;
        EXPECT_EQ(held(ItemInfo::JEWEL), c.diamondsLeft) << c.tickets;
        EXPECT_EQ(screen()->summonResults.size(), 35u) << c.tickets;
    }
}

// Both warnings are still on here. With no tickets at all only the jewel question comes, as kind
// 10 for units and 9 for skills. The diamonds are set once for both rounds, 1000 to 700 to 400, so
// each round compares with its own balance read before the press.
TEST_F(Summon, WithoutTicketsTheDiamondConfirmationOpensAndNeverTheSummonOne) {
    holdDiamonds(1000);
    for (int kind : {kUnits, kSkills}) {
        holdTickets(kind, 0);
        screen()->doButtonSummonTap(kind);
        const long long before = held(ItemInfo::JEWEL);
        ASSERT_TRUE(pressSummon());
        ASSERT_TRUE(popup()->isOpen);
        EXPECT_EQ(popup()->kind, kind == kUnits ? 10 : 9);
        EXPECT_EQ(popup()->message, "Pay with jewels?");
        EXPECT_EQ(held(ItemInfo::JEWEL), before) << "nothing before the answer";
        settle();
        // The offer stays drawn behind the popup, so 30 missing tickets at 10 diamonds give the
        // same x300 label twice.
        EXPECT_EQ(count("x300"), 2) << "the cost line: 30 tickets' worth, and the offer";
        popup()->doButton0();
        driver->frames(30);
        EXPECT_EQ(held(ItemInfo::JEWEL), before - 300);
        EXPECT_EQ(screen()->summonResults.size(), 35u);
        openStore();
    }
}

// One ticket is missing, so the summon would take both currencies: 29 tickets and 10 of the 100
// diamonds, leaving 90. The popup is kind 8, and its [num] is filled with the price of one ticket,
// not with the cost of this summon.
TEST_F(Summon, WithTicketsAndDiamondsTheSummonConfirmationAsksFirst) {
    holdTickets(kUnits, 29);
    holdDiamonds(100);
    ASSERT_TRUE(pressSummon());
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->kind, 8);
    EXPECT_EQ(popup()->message, "Summon? 10 a ticket");
    settle();
    capture("store-summon-confirm");
    popup()->doButton0();
    driver->frames(30);
    EXPECT_EQ(held(ItemInfo::UNIT_SUMMON_TICKET), 0);
    EXPECT_EQ(held(ItemInfo::JEWEL), 90);
}

// Each check box of the confirmations says what it switches off, just over it: the summon
// question's own box and the jewel one at the end of its cost line.
TEST_F(Summon, EachConfirmationCheckBoxHasItsCaptionOverIt) {
    const std::string ask = "Don't ask again today", jewels = "Don't ask about jewels today";
    // Finds a label by its exact text in the last frame's draw list. An empty result means the
    // text was not drawn, which the second half relies on to show that the summon question is
    // absent.
    auto label = [this](const std::string& text) -> std::optional<platform::Rect> {
        for (const platform::DrawCommand& c : driver->drawList())
            if (c.kind == platform::DrawCommand::Kind::Label && c.text == text) return c.screenRect;
        return std::nullopt;
    };
    auto boxes = [this] {
        std::vector<platform::Rect> out;
        for (const auto& b : driver->buttons())
            if (b.anim == popup()->popupAni && b.row == 13 && b.frame == 5) out.push_back(b.rect);
        // Sorted from left to right, so that b[0] is the summon question's box and b[1] the jewel
        // box whatever order they were drawn in.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.origin.x < b.origin.x; });
        return out;
    };
    // The caption stands over its box: above it, within a line of it, across its x.
    auto over = [this](const platform::Rect& text, const platform::Rect& box) {
        // y grows downwards, so this is the distance from the caption's lower edge to the box's
        // upper edge. At scale 1 a caption at y 100 with height 20 over a box at y 130 gives 10,
        // which passes. A negative gap means the two overlap, and 30 or more is too far away. The
        // limit grows with the screen scale as the layout does.
        const float gap = box.origin.y - (text.origin.y + text.size.height);
        return gap >= 0.0f && gap < 30.0f * g->scale && text.origin.x < box.origin.x + box.size.width &&
               text.origin.x + text.size.width > box.origin.x;
    };
    holdTickets(kUnits, 29);
    holdDiamonds(100);
    ASSERT_TRUE(pressSummon());
    ASSERT_EQ(popup()->kind, 8);
    settle();
    std::vector<platform::Rect> b = boxes();
    ASSERT_EQ(b.size(), 2u);
    const auto askAt = label(ask), jewelsAt = label(jewels);
    ASSERT_TRUE(askAt && jewelsAt);
    EXPECT_TRUE(over(*askAt, b[0])) << "the summon question's box, at the left";
    EXPECT_TRUE(over(*jewelsAt, b[1])) << "the jewel box, at the cost line's right end";
    EXPECT_LT(askAt->origin.x + askAt->size.width, jewelsAt->origin.x) << "the two captions stand apart";
    popup()->doButton1();
    driver->frames(30);

    // Without tickets the jewel question opens instead, with its own box alone, so that box is now
    // b[0].
    holdTickets(kUnits, 0);
    holdDiamonds(1000);
    ASSERT_TRUE(pressSummon());
    ASSERT_EQ(popup()->kind, 10);
    settle();
    b = boxes();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FALSE(label(ask)) << "no summon question here";
    ASSERT_TRUE(label(jewels));
    EXPECT_TRUE(over(*label(jewels), b[0]));
}

// Ten tickets are missing, which costs 100 diamonds, and 99 is one short. The tickets must stay as
// well: the 20 held may not be taken before the whole price is known to be covered.
TEST_F(Summon, TooFewDiamondsShowTheJewelMessageAndSpendNothing) {
    holdTickets(kUnits, 20);
    holdDiamonds(99);
    ASSERT_TRUE(pressSummon());
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "No jewels");
    EXPECT_EQ(held(ItemInfo::UNIT_SUMMON_TICKET), 20);
    EXPECT_EQ(held(ItemInfo::JEWEL), 99);
    EXPECT_TRUE(screen()->summonResults.empty());
}

// The price is settled when the question opens, but the answer has to check the balance again.
// With 12 of the 30 tickets left the summon must neither take those 12 nor give results.
TEST_F(Summon, TicketsGoneBetweenThePaintAndThePerformStopSilently) {
    holdTickets(kUnits, 30);
    ASSERT_TRUE(pressSummon());
    ASSERT_EQ(popup()->kind, 8);
    holdTickets(kUnits, 12);  // spent elsewhere while the question was open
    popup()->doButton0();
    driver->frames(30);
    EXPECT_FALSE(popup()->isOpen) << "no message";
    EXPECT_EQ(held(ItemInfo::UNIT_SUMMON_TICKET), 12);
    EXPECT_TRUE(screen()->summonResults.empty());
}

// --- The warnings

TEST_F(Summon, ASummonWarningSwitchedOffOnAWednesdayHoldsThatWeekdayOnly) {
    // On to the next Wednesday of the game clock (the server's offset included).
    clock.clock().advanceSeconds(86400LL * ((kWednesday - gameWeekday() + 7) % 7));
    // The + 7 in the step above keeps the number of days in 0 to 6. From a Friday (5) it is (3 - 5
    // + 7) % 7 = 5 days on, and from a Wednesday it is 0.
    ASSERT_EQ(gameWeekday(), kWednesday);
    openStore();
    ASSERT_TRUE(screen()->summonWarning);
    screen()->doButtonOnOffSummonWarning();
    // The setting is stored as the weekday on which the warning was switched off, here 3. The
    // default of -9 is no weekday, so a missing key cannot pass for a stored one.
    EXPECT_EQ(platform::UserDefault::getInstance()->getIntegerForKey("WARING_SUMMON_POPUP", -9), 3);
    holdTickets(kUnits, 30);
    ASSERT_TRUE(pressSummon());
    EXPECT_FALSE(popup()->isOpen) << "no confirmation";
    EXPECT_EQ(screen()->summonResults.size(), 35u);

    // Days on from that Wednesday: the same day, Thursday, the next Wednesday.
    struct Case {
        // The steps add up, since each round advances the clock from where the last one left it:
        // 0, then 1, then 1 + 6 = 7 days. Only the weekday is stored, so the warning is off again
        // a week later.
        int daysOn;
        bool on;
    } days[] = {{0, false}, {1, true}, {6, false}};
    for (const Case& c : days) {
        clock.clock().advanceSeconds(86400LL * c.daysOn);
        openStore();
        EXPECT_EQ(screen()->summonWarning, c.on) << c.daysOn;
    }
    // Switched on again: the day before is stored.
    screen()->doButtonOnOffSummonWarning();
    // The clock stands on a Wednesday again, so the stored value is 3 - 1 = 2. A day other than
    // today's reads as a warning that is on.
    EXPECT_EQ(platform::UserDefault::getInstance()->getIntegerForKey("WARING_SUMMON_POPUP", -9), 2);
}

// --- The draw

TEST_F(Summon, EveryPullRollsAGradeByTheLevelsRatesThenPicksARowOfIt) {
    warningsOff();
    struct Case {
        const char* what;
        Rates rates;
    } cases[] = {
        {"grades 7 to 1 at 0", {100000, 0, 0, 0, 0, 0, 0, 0}},
        {"grade 6 certain, 7 at 0", {0, 0, 0, 0, 0, 0, 100000, 0}},
        {"mixed", {10000, 30000, 25000, 15000, 10000, 5000, 3000, 2000}},
    };
    // Raised before each use, so the three cases run with seeds 8, 9 and 10. The checks after the
    // loop name the first two again.
    unsigned seed = 7;
    for (const Case& c : cases) {
        // A level row is the level, the experience it needs, then the eight rates. Level 1 is the
        // only row, so each pull uses the case's rates.
        std::vector<int> row{1, 100};
        for (int r : c.rates) row.push_back(r);
        writeLevels({row});
        holdTickets(kUnits, 30);
        openStore();
        driver->frame();
        // Seeded after the last frame, and the button is tapped directly because pressSummon draws
        // a frame first. A random number taken in between would shift each pull against the
        // reference.
        RXRandomUtility::changeRandomSeed(++seed);
        ASSERT_TRUE(driver->tapButton(*summonButton())) << c.what;
        // The reference rolls 0 to 99,999 and adds up the rates from grade 7 down. In the mixed
        // case a roll of 4,000 is past grade 7's 2,000 but under 2,000 + 3,000, so it gives grade
        // 6. A second number is rolled only when the grade has several rows, which in unitRows is
        // grade 1 alone. The game has to use its engine in the same order, or the results drift
        // apart from the first such pull.
        const std::vector<ReferencePull> want = referencePulls(seed, 35, c.rates, unitRows);
        ASSERT_EQ(screen()->summonResults.size(), want.size()) << c.what;
        for (std::size_t p = 0; p < want.size(); ++p)
            EXPECT_EQ(screen()->summonResults[p], want[p].id) << c.what << " pull " << p;
        // The rates the screen holds must be those of the row just written, which shows that the
        // new table was in use.
        for (int g = 0; g < 8; ++g) EXPECT_EQ(screen()->gradeRates[static_cast<std::size_t>(g)], c.rates[g]) << c.what;
    }
    // The two fixed rows pulled what they must.
    EXPECT_EQ(referencePulls(8, 1, cases[0].rates, unitRows)[0].grade, 0);
    // Checks the reference itself, so that a mistake in it cannot hide behind a matching one in
    // the game.
    EXPECT_EQ(referencePulls(9, 1, cases[1].rates, unitRows)[0].grade, 6);
}

TEST_F(Summon, ASeededSummonGivesTheSameResultsTwice) {
    warningsOff();
    std::vector<int> first;
    for (int run = 0; run < 2; ++run) {
        holdTickets(kSkills, 30);
        openStore();
        // openStore has just returned the store to the unit panel, so the skill panel is chosen
        // again in each run, and before the seed is set.
        screen()->doButtonSummonTap(kSkills);
        RXRandomUtility::changeRandomSeed(1234);
        ASSERT_TRUE(pressSummon());
        if (run == 0) first = screen()->summonResults;
    }
    EXPECT_EQ(screen()->summonResults, first);
    EXPECT_EQ(first.size(), 35u);
}

// Three kinds of bad data, one after the other: a level without a row, a grade without rows and
// ids without a record. Each stage rewrites its tables before it opens the store, because
// writeSummonTables only writes the files.
TEST_F(Summon, BadDataGivesGradeZeroOrNoResultAndNeverHangs) {
    warningsOff();
    // Level 9 has no row: every pull is grade 0, which only 1001 has.
    store()->set(StoreManager::TAMSEL_LEVEL, 9);
    unitRows = {{0, 1001}, {3, 1004}};
    writeSummonTables();
    openStore();
    holdTickets(kUnits, 30);
    ASSERT_TRUE(pressSummon());
    EXPECT_EQ(screen()->summonResults, std::vector<int>(35, 1001));

    // A grade without rows gives nothing for that pull; an id without a record is skipped.
    writeLevels({{1, 100, 0, 0, 0, 0, 0, 0, 100000, 0}});
    store()->set(StoreManager::TAMSEL_LEVEL, 1);
    // All pulls are now grade 6, while the table has rows of grade 0 only, so none of the 35 finds
    // an id.
    unitRows = {{0, 1001}};
    writeSummonTables();
    openStore();
    holdTickets(kUnits, 30);
    ASSERT_TRUE(pressSummon());
    EXPECT_TRUE(screen()->summonResults.empty());
    EXPECT_EQ(held(ItemInfo::UNIT_SUMMON_TICKET), 0) << "paid all the same";

    writeLevels(defaultLevels());
    // Each grade gets a row with the id 999, so whatever grade is rolled the result is an id
    // without a record. The reveal must still come to its end.
    unitRows.clear();
    for (int g = 0; g < 8; ++g) unitRows.push_back({g, 999});
    writeSummonTables();
    openStore();
    holdTickets(kUnits, 30);
    ASSERT_TRUE(pressSummon());
    EXPECT_EQ(screen()->summonResults.size(), 35u) << "the ids are listed";
    ASSERT_TRUE(revealAll()) << "and revealed without records";
}

// --- Grants and saving

TEST_F(Summon, TwoCopiesOfANewUnitLeaveItAtLevelOneWithOneCopy) {
    // Grade 0 is certain and has one row, so the pulls are fixed without a seed.
    writeLevels({{1, 100, 100000, 0, 0, 0, 0, 0, 0, 0}});
    onlyGradeZero(unitRows, 1002);
    openStore();
    // Level 0 marks a unit the player does not own yet. The first copy is used up in raising it to
    // level 1, and the second stays as one copy on hand.
    ASSERT_EQ(unit(1002)->level, 0);
    screen()->doTamselSummon(2, 0, 0);
    EXPECT_EQ(screen()->summonResults, (std::vector<int>{1002, 1002}));
    EXPECT_EQ(unit(1002)->level, 1);
    EXPECT_EQ(unit(1002)->expOnHand, 1);
    // The second result is flagged as shown from the start, which keeps the reveal from opening a
    // card for it.
    EXPECT_EQ(screen()->cardShownFlags[1], 1) << "only the first of equal results may have a card";
}

TEST_F(Summon, DiamondsAreTakenFreeFirstAndEverythingWaitsForTheNextUpload) {
    warningsOff();
    holdTickets(kUnits, 25);
    holdDiamonds(100, 30);  // 50 needed: the 30 free ones, then 20 paid
    // Emptied first, so that the log and the request bodies checked below can only come from this
    // summon.
    LogManager::Instance()->clear();
    server.server().captured().clear();
    ASSERT_TRUE(pressSummon());
    EXPECT_EQ(items()->get(ItemInfo::BONUS_JEWEL).getInt64(), 0);
    EXPECT_EQ(items()->get(ItemInfo::JEWEL).getInt64(), 80);
    EXPECT_EQ(held(ItemInfo::UNIT_SUMMON_TICKET), 0);
    bool logged = false;
    // Free and paid jewels are logged together: one entry of -50 for the 30 and the 20.
    for (const Json::Value& e : LogManager::Instance()->getLogs())
        if (e["type"].asInt() == 22 && e["log"][0].asString() == "UNS" && e["log"][1].asInt() == -50) logged = true;
    EXPECT_TRUE(logged) << LogManager::Instance()->getLogs().toStyledString();

    NetDataManager* net = NetDataManager::Instance();
    // The summon only marks its changes for saving. Units and store wait as documents and the
    // balances as assets, with no forced action and the countdown still running.
    const auto documents = net->pendingSaveData();
    EXPECT_TRUE(documents.count("unit"));
    EXPECT_TRUE(documents.count("store"));
    EXPECT_FALSE(net->pendingAssets().empty());
    EXPECT_FALSE(net->hasForcedAction());
    EXPECT_GT(net->getUploadCountdown(), 0.0f) << "no upload forced";
    // The next upload carries them (brought forward here instead of waiting for the timer).
    net->forcedUpdate(nullptr);
    ASSERT_TRUE(waitFor([this] { return lastBody("v1/user/update/savedata").find("\"unit\"") != std::string::npos; }));
}

TEST_F(Summon, OneUnitSummonCountsThirtyFiveForTheDailyQuestAndTheGuildMission) {
    warningsOff();
    QuestManager* quests = player()->getQuestManager();
    auto quest = std::make_unique<QuestInfo>();
    quest->set(QuestInfo::KIND, 2);
    quest->set(QuestInfo::GOAL, 100);
    // The raw pointer is taken before the move. The quest list owns the object from then on, and
    // the pointer stays good as long as the quest is in it.
    QuestInfo* daily = quest.get();
    quests->dailyQuests.push_back(std::move(quest));
    GuildInfo* guild = player()->getGuildInfo();
    guild->guildId = 7;
    // Shared with the guild's mission pool, so its progress can be read here after the summon.
    // Both goals are 100, well above the 35 to be counted.
    auto mission = std::make_shared<GuildDailyMission>();
    mission->missionKind = GuildDailyMission::KIND_UNIT_SUMMON;
    mission->goal = 100;
    guild->missionPool.push_back(mission);

    holdTickets(kUnits, 30);
    ASSERT_TRUE(pressSummon());
    // What counts is the 35 results, not the 30 tickets paid.
    EXPECT_EQ(daily->get(QuestInfo::PROGRESS), 35);
    EXPECT_EQ(mission->progress, 35);
}

// --- Advertisement summons

TEST_F(Summon, AnAdSummonGivesOneMorePullEveryThirdAdUpToThirtyFive) {
    // Nothing new and nothing of the best grade: no card holds the reveal.
    writeLevels({{1, 100, 100000, 0, 0, 0, 0, 0, 0, 0}});
    onlyGradeZero(unitRows, 1001);
    // 1001 is owned, so it is not new, and 1004 is owned beside it so that 1001 is not the best
    // grade held.
    for (int id : {1001, 1004}) unit(id)->level = 2;
    // Every third ad adds a pull. 59 ads have completed 19 groups of three, and the 60th completes
    // the twentieth, so the offer goes from 34 to 35. The first ad below is paid out at the old
    // count and only then raises it.
    store()->set(StoreManager::TAMSEL_AD_COUNT, 59);
    openStore();
    ASSERT_TRUE(driver->runUntil([] { return platform::RewardedAdService::getInstance()->hasLoadedAd(); },
                                 std::chrono::seconds(60)));
    // The button is drawn for a loaded ad, so a frame has to follow the wait before it is looked
    // up.
    driver->frame();
    ASSERT_NE(adButton(), nullptr);
    EXPECT_EQ(count("x34"), 1);
    ASSERT_TRUE(driver->tapButton(*adButton()));
    ASSERT_TRUE(driver->runUntil([this] { return screen()->summonResults.size() == 34; }, std::chrono::seconds(60), true));
    EXPECT_EQ(store()->get(StoreManager::TAMSEL_AD_COUNT), 60);
    EXPECT_EQ(store()->tamselAdSummonLeft, 4);
    ASSERT_TRUE(driver->runUntil([this] { return screen()->state == 5; }, std::chrono::seconds(60)));

    // A reward while the results still reveal (under 2 s) only completes the reveal.
    screen()->doSummonAD(StoreManager::SUMMON_TAMSEL);
    // The clock jumps to its end value, while the ads left and the 34 results stay as they were.
    EXPECT_EQ(screen()->revealClock, LobbyStore::kRevealDone);
    EXPECT_EQ(store()->tamselAdSummonLeft, 4);
    EXPECT_EQ(screen()->summonResults.size(), 34u);

    // The reveal has to be over before the next ad. Otherwise its reward would only complete the
    // reveal, as above, and no summon of 35 would come.
    ASSERT_TRUE(revealAll());
    ASSERT_TRUE(driver->runUntil([] { return platform::RewardedAdService::getInstance()->hasLoadedAd(); },
                                 std::chrono::seconds(60), true));
    driver->frame();
    ASSERT_TRUE(driver->tapButton(*adButton()));
    ASSERT_TRUE(driver->runUntil([this] { return screen()->summonResults.size() == 35; }, std::chrono::seconds(60), true));
    EXPECT_EQ(store()->get(StoreManager::TAMSEL_AD_COUNT), 60) << "no count past the full summon";
    EXPECT_EQ(store()->tamselAdSummonLeft, 3);
}

// --- The result screens

TEST_F(Summon, TheResultListHasARowPerFiveAndItsSpacingStaysInRange) {
    for (int n : {35, 15, 1}) {
        screen()->doTamselSummon(n, 0, 0);
        // Five results to a row, rounded up: 35 gives 39 / 5 = 7 rows, 15 gives 19 / 5 = 3 and a
        // single one gives 5 / 5 = 1.
        EXPECT_EQ(screen()->listScroll.count, (n + 4) / 5) << n;
        // The row height follows the number of rows but is held between 100 and 150 at scale 1.
        // The half pixel allows for rounding.
        EXPECT_GE(screen()->rowHeight, 100.0f * g->scale - 0.5f) << n;
        EXPECT_LE(screen()->rowHeight, 150.0f * g->scale + 0.5f) << n;
    }
}

TEST_F(Summon, ResultsAppearOneBy55MillisecondsAndASecondPressOnlyCompletesTheReveal) {
    warningsOff();
    writeLevels({{1, 100, 100000, 0, 0, 0, 0, 0, 0, 0}});
    onlyGradeZero(unitRows, 1001);
    for (int id : {1001, 1004}) unit(id)->level = 2;
    openStore();
    // Enough for two summons, so a second press that wrongly summoned would show as 0 tickets left
    // instead of 30.
    holdTickets(kUnits, 60);
    ASSERT_TRUE(pressSummon());
    ASSERT_TRUE(driver->runUntil([this] { return screen()->state == 5; }, std::chrono::seconds(60)));
    for (int f = 0; f < 20; ++f) {
        const float clock = screen()->revealClock;
        for (int p = 0; p < 35; ++p) {
            // Position p is due at p times 0.055 s: position 10 at 0.55 s and the last, 34, at
            // 1.87 s, inside the 2 s of the reveal. Clocks within 1e-4 of the mark count as
            // neither due nor early, so float rounding cannot fail the test.
            const bool due = clock > 0.055f * static_cast<float>(p) + 1e-4f;
            const bool notYet = clock < 0.055f * static_cast<float>(p) - 1e-4f;
            const RXTicker& t = screen()->revealTickers[static_cast<std::size_t>(p)];
            if (notYet) {
                EXPECT_EQ(t.elapsed + t.seconds, 0.0f) << "position " << p << " at " << clock;
            }
            // The check trails the loop: a due position is looked at only after more than p + 2
            // frames, which gives its ticker time to start.
            if (due && p + 2 < f) {
                EXPECT_TRUE(screen()->revealedFlags[static_cast<std::size_t>(p)] || t.elapsed > 0 || t.seconds > 0.0f ||
                            t.frame > 0)
                    << p;
            }
        }
        driver->frame();
    }
    capture("store-summon-revealing");
    // The 20 frames must not have used up the reveal, or the press below would be a real summon.
    ASSERT_LT(screen()->revealClock, 2.0f);
    ASSERT_TRUE(pressSummon());
    EXPECT_EQ(screen()->revealClock, LobbyStore::kRevealDone) << "only the reveal completes";
    EXPECT_EQ(held(ItemInfo::UNIT_SUMMON_TICKET), 30);
    ASSERT_TRUE(revealAll());
    capture("store-summon-results");
}

TEST_F(Summon, CardsGoToNewRecordsPulledOnceAndToTheFirstBestGradeCopy) {
    // Here the draw and the cards go by different grades. The summon table lists each skill as
    // grade 0, which makes the pull certain, while the card rule looks at the grade of the skill's
    // own record.
    writeLevels({{1, 100, 100000, 0, 0, 0, 0, 0, 0, 0}});
    // Skill grades of the fixture: 4001 grade 0, 4002 grade 1, 4003 grade 2 (owned: the best).
    skill(4003)->level = 1;
    struct Case {
        const char* what;
        int id, pulls, cards;
    } cases[] = {{"three copies of a new skill, below the best grade", 4002, 3, 0},
                 {"a new skill pulled once", 4002, 1, 1},
                 {"two copies of the best grade", 4003, 2, 1}};
    for (const Case& c : cases) {
        // The first case leaves the player owning 4002, so it is made new again for the second.
        if (c.id == 4002) {
            skill(4002)->level = 0;
            skill(4002)->copies = 0;
        }
        onlyGradeZero(skillRows, c.id);
        openStore();
        screen()->doButtonSummonTap(kSkills);
        // The sound is played once for each card that opens, so the rise in its count is the
        // number of cards.
        const int before = testsupport::ScreenDriver::soundPlays("5016.mp3");
        screen()->doSkillSummon(c.pulls, 0, 0);
        ASSERT_TRUE(revealAll()) << c.what;
        EXPECT_EQ(testsupport::ScreenDriver::soundPlays("5016.mp3") - before, c.cards) << c.what;
    }
}

TEST_F(Summon, ACardClosesByItselfAfterOneSecond) {
    writeLevels({{1, 100, 100000, 0, 0, 0, 0, 0, 0, 0}});
    onlyGradeZero(unitRows, 1002);  // new to the player
    openStore();
    // The summon is called directly instead of through the button, so the result screen, state 5,
    // is set by hand.
    screen()->setState(5);
    screen()->doTamselSummon(1, 0, 0);
    ASSERT_TRUE(driver->runUntil([this] { return screen()->cardState == 1; }, std::chrono::seconds(60)));
    driver->frames(20);
    capture("store-summon-card");
    // Still open after 20 frames, so the close below comes from the time that passes.
    EXPECT_EQ(screen()->cardState, 1);
    driver->advance(1.0f);
    EXPECT_EQ(screen()->cardState, 0) << "no tap needed";
    EXPECT_EQ(screen()->cardShownFlags[0], 1);
}

TEST_F(Summon, TheGaugeFillsLevelThreeThenCountsLevelFourToTheCarriedExperience) {
    store()->set(StoreManager::TAMSEL_LEVEL, 3);
    store()->set(StoreManager::TAMSEL_EXP, 20);
    openStore();
    screen()->setState(5);
    screen()->doTamselSummon(35, 0, 0);  // 55 points: level 4 with 15 carried
    ASSERT_EQ(store()->get(StoreManager::TAMSEL_LEVEL), 4);
    ASSERT_EQ(store()->get(StoreManager::TAMSEL_EXP), 15);
    // The store's values are final at once, while the shown ones start from the old level and
    // count up. Index 1 is the unit panel, as kUnits.
    EXPECT_EQ(screen()->shownLevel[1], 3);
    EXPECT_EQ(screen()->shownExp[1], 20);
    int effects = 0;
    bool wasOn = false, sawFull = false;
    for (int f = 0; f < 80; ++f) {
        driver->frame();
        // The effect stays on for several frames, so only its change from off to on is counted.
        if (screen()->levelupEffect && !wasOn) ++effects;
        wasOn = screen()->levelupEffect;
        // Kept once seen, because the full gauge gives way to level 4 before the loop ends.
        sawFull = sawFull || count("40 / 40") == 1;
    }
    EXPECT_TRUE(sawFull) << "level 3 filled up to its need";
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(screen()->shownLevel[1], 4);
    EXPECT_EQ(screen()->shownExp[1], 15);
    EXPECT_EQ(count("15 / 50"), 1);
}

// Level 4 is the last row of the default table. Its experience is already past the 50 needed, and
// the 35 new points only add to it: 60 + 35 = 95 with no further level.
TEST_F(Summon, AtTheTopLevelTheGaugeAndTheTabShowMax) {
    store()->set(StoreManager::TAMSEL_LEVEL, 4);
    store()->set(StoreManager::TAMSEL_EXP, 60);
    store()->set(StoreManager::TAMSEL_NEED_EXP, 50);
    openStore();
    driver->frame();
    EXPECT_EQ(count("MAX 60"), 1) << "the summon tab";
    screen()->setState(5);
    screen()->doTamselSummon(35, 0, 0);
    EXPECT_EQ(store()->get(StoreManager::TAMSEL_EXP), 95);
    driver->frame();
    // The first frame has counted one point, 60 to 61. The 40 frames after it are enough for the
    // other 34.
    EXPECT_EQ(count("MAX (61)"), 1);
    driver->frames(40);
    EXPECT_EQ(count("MAX (95)"), 1) << "counted up to the real value";
}

// --- The summon rates popup

TEST_F(Summon, TheRatesPopupSharesEachGradesRateAmongItsRecordsAndStepsThroughTheLevels) {
    // Level 2 of the table gives grade 1 a rate of 30,000; the fixture's units of grade 1: 1001.
    writeLevels({{1, 100, 40000, 20000, 15000, 8000, 4000, 2000, 800, 200},
                 {2, 100, 40000, 30000, 15000, 8000, 4000, 2000, 800, 200}});
    screen()->doButtonShowSummonHelp();
    EXPECT_EQ(screen()->drawState, 1);
    EXPECT_EQ(screen()->helpLevel, 1);
    settle();
    // Rates are per 100,000, so 20,000 shows as 20%. Grade 1 has one unit to share it, which
    // therefore gets the whole rate.
    EXPECT_EQ(count("20.0000%"), 1) << "grade 1 at level 1";
    EXPECT_EQ(count("15.0000%"), 1) << "grade 2";
    capture("store-summon-rates");
    // The argument is a step, not a level: 1 moves from level 1 to 2, and the same step again
    // stays at 2.
    screen()->doButtonSummonHelpLevel(1);
    driver->frame();
    EXPECT_EQ(screen()->helpLevel, 2);
    EXPECT_EQ(count("30.0000%"), 1);
    screen()->doButtonSummonHelpLevel(1);
    EXPECT_EQ(screen()->helpLevel, 2) << "no row for level 3";
    // The back key is taken by the popup, which needs some frames to close before drawState
    // returns to 0.
    EXPECT_TRUE(driver->backKey());
    settle();
    EXPECT_EQ(screen()->drawState, 0);
}

}  // namespace
}  // namespace storetest
