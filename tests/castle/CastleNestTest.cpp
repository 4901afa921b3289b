/*
 * Calls the nest's rules directly, with no screen: rolling an egg, feeding, taking the egg,
 * hatching it, shortening the wait and turning it into a pet. Each action answers with a Result,
 * and several refusals also leave a message in the popup manager, so the tests check both. Timed
 * states change when the remaining time is read, one full second after the stored end. The notices
 * change only when checkUpgrade() runs, so tests call it before looking at them.
 */
#include "castle/CastleTestFixture.h"
#include "frame/PopupManager.h"
#include "growth/PetManager.h"
#include "player/LogManager.h"
#include "support/ScopedClock.h"

namespace castlenesttest {
namespace {

using testsupport::CastleTest;

// Fixture nest: food 300013 x 10, one hour of feeding, two ads a day cutting 30 minutes;
// eggs 700002 (weight 6000) and 700003 (4000) behind and after rows of weight 0.
class CastleNestTest : public CastleTest {
protected:
    // A member, so the texts are in place before SetUp() runs and stay until the test is over.
    testsupport::ScopedStringTable texts{
        {{1586, "no food"}, {1852, "slots full"}, {1853, "one at a time"}, {1876, "too many pets"}}};
    CastleDragonNestInfo* nest = nullptr;

    void SetUp() override {
        CastleTest::SetUp();
        nest = castle()->getDragonNestInfo();
    }

    // Sets neither an end time nor the notices; a test that depends on them sets hatchEndTime or
    // calls checkUpgrade() itself.
    void putEgg(int slot, int id, unsigned char state) {
        nest->eggs[slot] = std::make_unique<EggInfo>();
        nest->eggs[slot]->eggId = id;
        nest->eggs[slot]->calBaseStat();
        nest->eggs[slot]->state = state;
    }

    static std::string popupText() { return PopupManager::Instance()->message; }
    // Builds the saved form of an egg slot, a plain array of numbers.
    static Json::Value array(std::initializer_list<int> values) {
        Json::Value a(Json::arrayValue);
        for (int v : values) a.append(v);
        return a;
    }
};

TEST_F(CastleNestTest, TheRollTakesTheFirstRowWhoseRunningWeightLiesAboveIt) {
    struct Case {
        int roll, egg;
    } cases[] = {{0, 700002}, {5999, 700002}, {6000, 700003}, {9999, 700003}};
    for (const Case& c : cases) {
        auto egg = CastleDragonNestInfo::makeEgg(c.roll);
        ASSERT_NE(egg, nullptr) << c.roll;
        EXPECT_EQ(egg->eggId, c.egg) << c.roll;
        EXPECT_EQ(egg->state, EggInfo::WAITING);
    }
    // 10000 equals the whole sum, so no row lies above it and there is no egg.
    EXPECT_EQ(CastleDragonNestInfo::makeEgg(10000), nullptr);
    // The drawn roll stays below the weights' total, so a row always answers.
    for (int i = 0; i < 200; ++i) ASSERT_NE(nest->makeEgg(), nullptr);
    auto egg = CastleDragonNestInfo::makeEgg(0);
    // A rolled egg already carries the values of its id, with no further call.
    EXPECT_EQ(egg->hatchSeconds, 7200);
    EXPECT_EQ(egg->petId, 710001);
    EXPECT_EQ(egg->pictureIndex, 1);
}

TEST_F(CastleNestTest, FeedingSpendsTheFoodAndTheEggIsReadyASecondAfterTheEnd) {
    items()->set(static_cast<ItemInfo::ETYPE>(300013), 9);
    EXPECT_EQ(nest->feed(), CastleDragonNestInfo::Result::NoFood);
    EXPECT_EQ(popupText(), "no food");
    EXPECT_EQ(nest->state, CastleDragonNestInfo::IDLE);

    // Two more than the price, so the rest shows that exactly 10 were taken.
    items()->set(static_cast<ItemInfo::ETYPE>(300013), 12);
    nest->checkUpgrade();
    EXPECT_TRUE(nest->canFeed);
    EXPECT_TRUE(nest->notice);
    ASSERT_EQ(nest->feed(), CastleDragonNestInfo::Result::Done);
    EXPECT_EQ(items()->get(static_cast<ItemInfo::ETYPE>(300013)), 2);
    EXPECT_EQ(nest->state, CastleDragonNestInfo::FEEDING);
    EXPECT_EQ(nest->getRemainTime(), 3600);
    // A second call while feeding is refused and spends nothing more.
    EXPECT_EQ(nest->feed(), CastleDragonNestInfo::Result::NotNow);
    EXPECT_EQ(saved("castle")["NEST"]["STATE"].asInt(), CastleDragonNestInfo::FEEDING);
    EXPECT_EQ(LogManager::Instance()->getLogs()[0]["type"].asInt(), 12);

    // The game clock counts whole seconds; the end may fall between them.
    advance(3599);
    EXPECT_EQ(nest->getRemainTime(), 1);
    struct Case {
        long long ticksLeft;
        int remain, state;
    } cases[] = {{5000000, 0, CastleDragonNestInfo::FEEDING},
                 {-9999999, 0, CastleDragonNestInfo::FEEDING},
                 {-10000000, 0, CastleDragonNestInfo::EGG_READY}};
    for (const Case& c : cases) {
        nest->feedEndTime = app::ULL2FT(now() + c.ticksLeft);
        // This read is what moves the state on, so it must come before the state check.
        EXPECT_EQ(nest->getRemainTime(), c.remain) << c.ticksLeft;
        EXPECT_EQ(nest->state, c.state) << c.ticksLeft;
    }
}

TEST_F(CastleNestTest, TheEggGoesToTheFirstEmptySlotAndWaitsWhileAllThreeAreFull) {
    putEgg(0, 700002, EggInfo::WAITING);
    putEgg(2, 700003, EggInfo::WAITING);
    nest->state = CastleDragonNestInfo::EGG_READY;
    int slot = -1;
    ASSERT_EQ(nest->takeEgg(&slot), CastleDragonNestInfo::Result::Done);
    // Slot 1 is the gap between the two eggs, and the out parameter reports it.
    EXPECT_EQ(slot, 1);
    ASSERT_NE(nest->getEgg(1), nullptr);
    EXPECT_EQ(nest->state, CastleDragonNestInfo::IDLE);

    nest->state = CastleDragonNestInfo::EGG_READY;
    // With an egg ready, feed() tries to take it instead of feeding again. Full slots refuse that,
    // and the state stays EGG_READY so the egg is not lost.
    EXPECT_EQ(nest->feed(), CastleDragonNestInfo::Result::SlotsFull);
    EXPECT_EQ(popupText(), "slots full");
    EXPECT_EQ(nest->state, CastleDragonNestInfo::EGG_READY);
}

TEST_F(CastleNestTest, OneEggHatchesAtATimeAndCutsOnlyMoveItsEnd) {
    putEgg(0, 700002, EggInfo::WAITING);
    putEgg(1, 700003, EggInfo::WAITING);
    nest->checkUpgrade();
    EXPECT_TRUE(nest->eggs[0]->notice);
    ASSERT_EQ(nest->startHatching(0), CastleDragonNestInfo::Result::Done);
    EXPECT_EQ(nest->startHatching(1), CastleDragonNestInfo::Result::AlreadyHatching);
    EXPECT_EQ(popupText(), "one at a time");
    nest->checkUpgrade();
    EXPECT_FALSE(nest->eggs[1]->notice);  // waits while another hatches
    EXPECT_TRUE(nest->eggs[0]->notice);   // ads are left

    EggInfo* egg = nest->eggs[0].get();
    EXPECT_EQ(egg->getRemainTime(), 7200);
    EXPECT_EQ(nest->onAdWatched(0), CastleDragonNestInfo::Result::Done);
    EXPECT_EQ(nest->onAdWatched(0), CastleDragonNestInfo::Result::Done);
    EXPECT_EQ(nest->adCount, 0);
    EXPECT_EQ(nest->onAdWatched(0), CastleDragonNestInfo::Result::NoAdsLeft);
    // Two ads of 1800 seconds off 7200; the refused third one cut nothing.
    EXPECT_EQ(egg->getRemainTime(), 3600);
    nest->checkUpgrade();
    EXPECT_FALSE(egg->notice);  // neither ads nor tickets left

    // A ticket cut beyond the remaining time hatches at the next read.
    items()->set(ItemInfo::TIME_TICKET, 12);
    // All or nothing: 13 tickets wanted and 12 held means none is used and the end stays put.
    EXPECT_EQ(nest->useTickets(0, 13), CastleDragonNestInfo::Result::NoTickets);
    EXPECT_EQ(egg->getRemainTime(), 3600);
    items()->set(ItemInfo::TIME_TICKET, 13);
    // 13 tickets of 300 seconds make 3900, which is 300 more than the 3600 left.
    EXPECT_EQ(nest->useTickets(0, 13), CastleDragonNestInfo::Result::Done);
    EXPECT_EQ(items()->getAmount(ItemInfo::TIME_TICKET), 0);
    // The cut only moves the end into the past. The egg still counts as hatching until
    // getRemainTime() on the next line turns it, so these checks cannot swap places.
    EXPECT_EQ(egg->state, EggInfo::HATCHING);
    EXPECT_EQ(egg->getRemainTime(), 0);
    EXPECT_EQ(egg->state, EggInfo::HATCHED);
    const Json::Value& logs = LogManager::Instance()->getLogs();
    // The log holds the full cut of 3900 seconds, not just the 3600 that were left.
    EXPECT_EQ(logs[logs.size() - 1]["log"]["USE TICKET"].asInt(), -3900);
}

TEST_F(CastleNestTest, TheDragonBecomesAPetWhileFewerThanFiftyAreHeld) {
    putEgg(1, 700002, EggInfo::HATCHED);
    PetManager* pets = profile->getPetManager();
    // Fills the list right up to the limit, so the next dragon would be one too many.
    for (int i = 0; i < CastleDragonNestInfo::kMaxPets; ++i) pets->addPet(pets->createPet(710001));
    EXPECT_EQ(nest->takeDragon(1), CastleDragonNestInfo::Result::TooManyPets);
    EXPECT_EQ(popupText(), "too many pets");
    EXPECT_EQ(PopupManager::Instance()->twoButtons, 1);
    // A refusal leaves the hatched egg in its slot, to be taken once there is room.
    ASSERT_NE(nest->getEgg(1), nullptr);

    // 49 pets are below the limit, so the dragon fits and brings the count back to 50.
    pets->pets.pop_back();
    int id = 0;
    ASSERT_EQ(nest->takeDragon(1, &id), CastleDragonNestInfo::Result::Done);
    EXPECT_EQ(id, 710001);
    EXPECT_EQ(pets->pets.size(), 50u);
    EXPECT_EQ(nest->getEgg(1), nullptr);
}

TEST_F(CastleNestTest, TheNestRoundTripsAndUnknownEggsLoadAsEmptySlots) {
    putEgg(0, 700003, EggInfo::HATCHING);
    nest->eggs[0]->hatchEndTime = app::FTAddSec(app::FTGetNow(), 100);
    putEgg(2, 700002, EggInfo::WAITING);
    nest->state = CastleDragonNestInfo::FEEDING;
    nest->feedEndTime = app::FTAddSec(app::FTGetNow(), 50);
    nest->adCount = 1;
    castle()->save();
    const Json::Value document = saved("castle");
    // An empty slot is saved as an array holding a single 0, which keeps the later eggs at their
    // positions.
    EXPECT_EQ(document["NEST"]["egg"][1], array({0}));

    UserDataManager::resetInstance();
    buildProfile();
    // The new instance needs its castle built before the document can be loaded into it.
    buildCastle();
    CastleDragonNestInfo* fresh = castle()->getDragonNestInfo();
    Json::Value copy = document;
    ASSERT_TRUE(castle()->load(copy));
    EXPECT_EQ(text(fresh->save()), text(document["NEST"]));
    EXPECT_EQ(fresh->eggs[0]->pictureIndex, 2);

    // [0], an id "dragonegg" lacks and a wrong type: empty slots, nothing rolled.
    Json::Value bad = document["NEST"];
    bad["egg"][0] = array({0});
    bad["egg"][1] = array({799999, 1, 0});
    bad["egg"][2] = "egg";
    bad.removeMember("AD_COUNT");
    // Differs from the 1 in the document, so the check below shows that a missing "AD_COUNT"
    // leaves the current count alone.
    fresh->adCount = 2;
    ASSERT_TRUE(fresh->load(bad));
    // Slots 0 and 2 held eggs from the first load, so this also shows that a bad entry clears a
    // filled slot.
    for (int i = 0; i < CastleDragonNestInfo::kSlots; ++i) EXPECT_EQ(fresh->getEgg(i), nullptr) << i;
    EXPECT_EQ(fresh->adCount, 2);
}

}  // namespace

TEST_F(CastleNestTest, WithTheAdRemovalPassTheAdButtonCutsTheHatchingAtOnce) {
    putEgg(0, 700002, EggInfo::WAITING);
    EXPECT_EQ(nest->watchAd(0), CastleDragonNestInfo::Result::NotNow);  // not hatching
    ASSERT_EQ(nest->startHatching(0), CastleDragonNestInfo::Result::Done);
    items()->set(ItemInfo::AD_PASS_1, 1);
    // No ad has to finish here: with the pass each call takes one from the count and cuts 1800
    // seconds, 7200 down to 3600 after two.
    EXPECT_EQ(nest->watchAd(0), CastleDragonNestInfo::Result::Done);
    EXPECT_EQ(nest->watchAd(0), CastleDragonNestInfo::Result::Done);
    EXPECT_EQ(nest->adCount, 0);
    EXPECT_EQ(nest->eggs[0]->getRemainTime(), 3600);
    // The pass skips the ad but not the daily limit.
    EXPECT_EQ(nest->watchAd(0), CastleDragonNestInfo::Result::NoAdsLeft);
}
}  // namespace castlenesttest
