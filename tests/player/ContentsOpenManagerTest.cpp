/*
 * Exercises the manager that decides which game contents are open, along with its tutorials, its
 * saved document and its popup text. Init fills one entry per table row and marks all tutorials
 * done, while a manager without init has no entries and no tutorial done; the tests use both
 * starting points on purpose. Loading fills entries that already exist, so init has to come before
 * load when content flags matter. Saves are read back from the pending documents in
 * NetDataManager. The last test follows checkUpgrade out to the features, which learn through
 * listeners that they are open.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/RXTime.h"
#include "growth/GodWeaponManager.h"
#include "growth/PetManager.h"
#include "growth/VehicleManager.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/DungeonManager.h"
#include "modes/InfinityTowerManager.h"
#include "player/ContentsOpenManager.h"
#include "player/NormalBattleInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerStateScope.h"
#include "player/SkillBattleInfo.h"
#include "store/MagicBoxManager.h"
#include "store/StoreManager.h"
#include "support/ScopedClock.h"

namespace {

using TUT = ContentsOpenManager::TUTORIAL_IDX;

// The fixture tables: "contentopentable" has 47 rows; content 0's reward group holds the
// pairs (300002, 50), (0, 10), (300001, 0), (300007, 3); content 44 is timed and its
// description reads "Magic box level 10 opens in [TIME]".
class ContentsOpenTest : public ::testing::Test {
protected:
    testsupport::PlayerStateScope scope;
    testsupport::ScopedClock clock{1709251200};
    // Members are initialised in declaration order, so the manager is fetched only after the scope
    // and the clock are in place.
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();

    void SetUp() override { contents->init(); }

    // Saving only queues the document, so it is picked out of the pending set by its key. The
    // result is a null value if nothing was queued under that key.
    Json::Value savedDocument() {
        contents->save();
        auto docs = NetDataManager::Instance()->pendingSaveData();
        auto it = docs.find("contents_open");
        return it == docs.end() ? Json::Value() : it->second;
    }
    // Json::Reader accepts any kind of root by default, not just objects and arrays, so texts such
    // as "12" and "null" reach load as a number and a null.
    static Json::Value parse(const std::string& text) {
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    }
};

TEST_F(ContentsOpenTest, EntriesComeFromTheTableRows) {
    ASSERT_EQ(contents->getCount(), 47);
    ContentsOpenInfo* store = contents->getContentsOpenInfo(0);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->name, "Store");
    EXPECT_EQ(store->code, "CONTENT_STORE");
    EXPECT_EQ(store->get(ContentsOpenInfo::CONDITION), 1);
    // Four pairs give two rewards: (0, 10) is dropped for its zero id and (300001, 0) for its zero
    // amount. The others close up, so 300007, the fourth pair, lands at index 1.
    ASSERT_EQ(store->rewardCount, 2);
    EXPECT_EQ(store->rewards[0].itemId, 300002);
    EXPECT_EQ(store->rewards[0].amount, 50);
    EXPECT_EQ(store->rewards[1].itemId, 300007);
    EXPECT_EQ(store->rewards[1].amount, 3);

    ContentsOpenInfo* cap = contents->getContentsOpenInfo(45);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->get(ContentsOpenInfo::INDEX), 45);
    EXPECT_EQ(cap->get(ContentsOpenInfo::CONDITION), 2);
    EXPECT_EQ(cap->get(ContentsOpenInfo::DAYS), 14);
    EXPECT_EQ(cap->get(ContentsOpenInfo::VALUE_5), 20);
    EXPECT_EQ(contents->getContentsOpenInfo(19)->flag, 1);
    EXPECT_EQ(contents->getContentsOpenInfo(18)->flag, 0);

    for (int i = 0; i < ContentsOpenManager::kTutorials; ++i) EXPECT_TRUE(contents->getDoneTutorial(TUT(i))) << i;
    EXPECT_TRUE(contents->isContensOpen(46));
}

TEST_F(ContentsOpenTest, IndicesOutsideTheRowsGiveNothing) {
    // The valid indices are 0 to 46, so -1 and 47 are the nearest wrong ones on either side.
    for (int bad : {-1, 47, 1000}) {
        EXPECT_EQ(contents->getContentsOpenInfo(bad), nullptr) << bad;
        EXPECT_EQ(contents->getRemainTime(bad), 0) << bad;
        EXPECT_EQ(contents->getRemainTimeDesc(bad), "") << bad;
        contents->setOpenDescStrPopup(bad);
        // A bad index must leave the popup closed, not open it with an empty text.
        EXPECT_FALSE(PopupManager::Instance()->isOpen) << bad;
    }
    for (int bad : {-1, 32}) {
        EXPECT_FALSE(contents->getDoneTutorial(TUT(bad)));
        EXPECT_FALSE(contents->setTutorial(TUT(bad)));
        // There is no result to compare here; the call only has to return without touching a flag
        // outside the 32.
        contents->setDoneTutorial(TUT(bad));
    }
}

TEST_F(ContentsOpenTest, RemainingTimeCountsDownToTheStampAndShowsZeroOncePassed) {
    // The unit letters come from string rows, so the expected texts below depend on these four
    // entries.
    testsupport::ScopedStringTable words({{30, "d"}, {31, "s"}, {32, "m"}, {1889, "h"}});
    ContentsOpenInfo* cap = contents->getContentsOpenInfo(44);
    const _FILETIME now = app::FTGetNow();

    cap->timeStamp = app::FTAdd(now, 0, 2, 5, 0);
    // 2 hours and 5 minutes are 7500 seconds. The text leaves out the parts that are zero, here
    // the days and the seconds.
    EXPECT_EQ(contents->getRemainTime(44), 2 * 3600 + 5 * 60);
    EXPECT_EQ(contents->getRemainTimeDesc(44), "Magic box level 10 opens in 2h5m");

    cap->timeStamp = app::FTAdd(now, 0, -1, 0, 0);
    // The number goes negative once the stamp has passed, while the text stops at "0s". Callers of
    // getRemainTime must therefore expect values below zero.
    EXPECT_EQ(contents->getRemainTime(44), -3600);
    EXPECT_EQ(contents->getRemainTimeDesc(44), "Magic box level 10 opens in 0s");

    // Whole seconds toward zero on both sides.
    cap->timeStamp = app::ULL2FT(app::FT2ULL(now) + app::FT_SECOND * 3 / 2);
    // 1.5 seconds ahead gives 1.
    EXPECT_EQ(contents->getRemainTime(44), 1);
    cap->timeStamp = app::ULL2FT(app::FT2ULL(now) - app::FT_SECOND * 3 / 2);
    // 1.5 seconds ago gives -1, where rounding down would give -2. The difference has to be taken
    // as signed, because an unsigned one would wrap to a huge positive number.
    EXPECT_EQ(contents->getRemainTime(44), -1);
}

TEST_F(ContentsOpenTest, TheLockedFeaturePopupShowsTheDescriptionInColour) {
    testsupport::ScopedStringTable ui({{7, "OK"}, {1278, "Not open yet.\n[desc]"}});
    contents->setOpenDescStrPopup(26);
    PopupManager* popup = PopupManager::Instance();
    EXPECT_TRUE(popup->isOpen);
    EXPECT_EQ(popup->kind, 0);
    EXPECT_EQ(popup->twoButtons, 0);
    // The [desc] token of row 1278 is replaced by the entry's description wrapped in colour tags,
    // and the line break before it is kept.
    EXPECT_EQ(popup->message, "Not open yet.\n<cffbb00>Reach account level 29 to open runes</c>");
    EXPECT_EQ(popup->buttonText0, "OK");
}

TEST_F(ContentsOpenTest, TheClearListPutsUnclaimedRewardsFirst) {
    contents->getContentsOpenInfo(2)->set(ContentsOpenInfo::REWARD_RECEIVED, 1);
    contents->getContentsOpenInfo(40)->set(ContentsOpenInfo::REWARD_RECEIVED, 1);
    contents->getClearList();
    // A reference into the player state, so the second getClearList call shows up in it without
    // fetching the list again.
    const std::vector<int>& order = UserDataManager::Instance()->contentsOrder;
    ASSERT_EQ(order.size(), 47u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{0, 1, 3, 4}));
    // The 45 unclaimed entries come first and end with 46, then the claimed ones follow. Both
    // groups keep the table order, hence 2 before 40.
    EXPECT_EQ(std::vector<int>(order.end() - 3, order.end()), (std::vector<int>{46, 2, 40}));
    contents->getClearList();  // rebuilt, not appended
    EXPECT_EQ(order.size(), 47u);
}

TEST_F(ContentsOpenTest, TheSavedDocumentLoadsIntoAFreshManager) {
    contents->getContentsOpenInfo(0)->set(ContentsOpenInfo::REWARD_RECEIVED, 1);
    contents->getContentsOpenInfo(46)->set(ContentsOpenInfo::REWARD_RECEIVED, 1);
    contents->getContentsOpenInfo(5)->secondFlag = 1;
    const Json::Value doc = savedDocument();
    ASSERT_EQ(doc["CONTENTS"].size(), 47u);
    // Each entry is saved by position as a pair: the received mark first, secondFlag after it.
    EXPECT_EQ(doc["CONTENTS"][0], parse("[1, 0]"));
    EXPECT_EQ(doc["CONTENTS"][5], parse("[0, 1]"));
    ASSERT_EQ(doc["TUTORIAL"].size(), 32u);
    EXPECT_EQ(doc["TUTORIAL"][31].asInt(), 1);

    ContentsOpenManager fresh;
    // Without this init the manager would have no entries for load to fill.
    fresh.init();
    EXPECT_TRUE(fresh.load(doc));
    for (int i = 0; i < 47; ++i) {
        EXPECT_EQ(fresh.getContentsOpenInfo(i)->get(ContentsOpenInfo::REWARD_RECEIVED),
                  contents->getContentsOpenInfo(i)->get(ContentsOpenInfo::REWARD_RECEIVED))
            << i;
        EXPECT_EQ(fresh.getContentsOpenInfo(i)->secondFlag, contents->getContentsOpenInfo(i)->secondFlag) << i;
    }
    for (int i = 0; i < 32; ++i) EXPECT_TRUE(fresh.getDoneTutorial(TUT(i))) << i;
}

TEST_F(ContentsOpenTest, LoadReadsWhatItCanAndKeepsDefaultsForTheRest) {
    struct Case {
        const char* what;
        const char* doc;
        int received1;  // content 1 after the load
        int second1;
        int doneTutorials;  // the first tutorials the document marks done
    };
    // Position decides, not order of arrival: in the non-array case the third element belongs to
    // content 2, so content 1 keeps its 0. In TUTORIAL the values do not matter, only how many
    // there are, so three zeros mark the first three done, and a list that is too long stops at
    // 32. Strings are not converted to numbers, and a second flag of 2 counts as not set.
    const std::vector<Case> cases = {
        {"an ordinary document", R"({"CONTENTS": [[0, 0], [1, 1]], "TUTORIAL": [0, 0, 0]})", 1, 1, 3},
        {"text where ints belong", R"({"CONTENTS": [[1, 1], ["1", "1"]]})", 0, 0, 0},
        {"a second flag other than 1", R"({"CONTENTS": [[1, 1], [1, 2]]})", 1, 0, 0},
        {"a non-array element is skipped", R"({"CONTENTS": [[1, 1], {"a": 1}, [1, 1]]})", 0, 0, 0},
        {"a short element", R"({"CONTENTS": [[1, 1], [1]]})", 1, 0, 0},
        {"keys missing", R"({})", 0, 0, 0},
        {"keys of the wrong type", R"({"CONTENTS": 5, "TUTORIAL": "x"})", 0, 0, 0},
        {"a document that is an array", R"([[1, 1], [1, 1]])", 0, 0, 0},
        {"a document that is a number", R"(12)", 0, 0, 0},
        {"a null document", R"(null)", 0, 0, 0},
        {"more tutorials than there are",
         R"({"TUTORIAL": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", 0, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Never initialised: no entries and every tutorial flag cleared, so the marks show.
        ContentsOpenManager bare;
        // Load returns true even for a null or a bare number, so its result does not tell whether
        // the document was usable. With no entries present, the CONTENTS part has nowhere to go
        // and is passed over.
        EXPECT_TRUE(bare.load(parse(c.doc)));
        for (int i = 0; i < 32; ++i) EXPECT_EQ(bare.getDoneTutorial(TUT(i)), i < c.doneTutorials) << i;

        ContentsOpenManager fresh;
        fresh.init();
        EXPECT_TRUE(fresh.load(parse(c.doc)));
        EXPECT_EQ(fresh.getContentsOpenInfo(1)->get(ContentsOpenInfo::REWARD_RECEIVED), c.received1);
        EXPECT_EQ(fresh.getContentsOpenInfo(1)->secondFlag, c.second1);
    }
}

TEST_F(ContentsOpenTest, ALongerContentsArrayIsReadUpToTheEntries) {
    Json::Value doc(Json::objectValue);
    // Appending to the missing key turns it into an array on the first pass. Of the 60 pairs the
    // last 13 have no entry and are ignored, while entry 46 still gets its own.
    for (int i = 0; i < 60; ++i) doc["CONTENTS"].append(parse("[1, 1]"));
    EXPECT_TRUE(contents->load(doc));
    EXPECT_EQ(contents->getContentsOpenInfo(46)->get(ContentsOpenInfo::REWARD_RECEIVED), 1);
}

class TutorialTest : public ContentsOpenTest {
protected:
    // A manager that was never initialised has every tutorial flag cleared.
    void SetUp() override {}
    LobbyMain lobby;
};

TEST_F(TutorialTest, ATutorialStartsAsAGuidedDialogueAndEndsDone) {
    DialogueManager* dialogue = DialogueManager::Instance();
    ASSERT_FALSE(contents->getDoneTutorial(TUT(3)));
    ASSERT_TRUE(contents->setTutorial(TUT(3)));
    EXPECT_TRUE(dialogue->running);
    EXPECT_EQ(dialogue->scriptId, 3);
    // Tutorial 4 is not done, so this refusal comes from the dialogue that is still running.
    EXPECT_FALSE(contents->setTutorial(TUT(4)));  // one at a time

    dialogue->finish();
    // Finishing the dialogue marks the tutorial and queues the save by itself; the test never
    // calls save.
    EXPECT_TRUE(contents->getDoneTutorial(TUT(3)));
    EXPECT_FALSE(dialogue->running);
    const auto docs = NetDataManager::Instance()->pendingSaveData();
    ASSERT_EQ(docs.count("contents_open"), 1u);
    EXPECT_EQ(docs.at("contents_open")["TUTORIAL"][3].asInt(), 1);
    // The dialogue has stopped by now, so this time the done flag is the reason for the refusal.
    EXPECT_FALSE(contents->setTutorial(TUT(3)));  // done
}

TEST_F(TutorialTest, NoTutorialStartsWhileTheMainLobbyShowsAPopup) {
    // The draw state is looked up through LobbyManager, so the lobby has to be registered there
    // for the test to have an effect.
    LobbyManager::Instance()->lobbyMain = &lobby;
    lobby.drawState = 12;
    EXPECT_FALSE(contents->setTutorial(TUT(0)));
    EXPECT_FALSE(DialogueManager::Instance()->active);
    lobby.drawState = 0;
    // The refused attempt left the tutorial unmarked, so the same one can start once the draw
    // state is back to 0.
    EXPECT_TRUE(contents->setTutorial(TUT(0)));
}

}  // namespace

namespace {

// Every content of the fixture table is open, so a badge check sets each feature's flag through
// the hook the player state wires; a manager of its own tells only its own listeners, in order.
TEST_F(ContentsOpenTest, ABadgeCheckSetsTheFlagOfEachOpenContentsFeature) {
    UserDataManager* state = UserDataManager::Instance();
    PlayerBattleInfo* profile = state->getPlayerBattleInfo();
    profile->init();  // the decks, skills, vehicles, god weapons and pets
    struct Flag {
        const char* what;
        unsigned char* flag;
    };
    // The addresses are taken after profile->init, so they point into the objects that init has
    // set up. Slot contents map to zero-based positions: content 10 opens deck slot 5, which is
    // slotOpen[4].
    const std::vector<Flag> flags = {
        {"store (0)", &state->getStoreManager()->open},
        {"skill slot 1 (1)", &profile->getSkillBattleInfo()->slotOpen[0]},
        {"deck slot 5 (10)", &profile->getNormalBattleInfo()->slotOpen[4]},
        {"dungeons (11)", &state->getDungeonManager()->open},
        {"runes (26)", &profile->runeOpen},
        {"vehicles (27)", &profile->getVehicleManager()->contentOpen},
        {"god weapons (28)", &profile->getGodWeaponManager()->contentOpen},
        {"wings (29)", &profile->wingOpen},
        {"guild (30)", &profile->guildOpen},
        {"magic box (31)", &state->getMagicBoxManager()->open},
        {"arena (38)", &state->getArenaManager()->open},
        {"tower (39)", &state->getInfinityTowerManager()->open},
        {"gear slots (40)", &profile->gearSlotOpen},
        {"pets (42)", &profile->getPetManager()->open},
    };
    // Cleared first, so that a 1 afterwards can only come from the check.
    for (const Flag& f : flags) *f.flag = 0;
    contents->checkUpgrade();
    for (const Flag& f : flags) EXPECT_EQ(*f.flag, 1) << f.what;

    ContentsOpenManager own;
    own.init();
    std::vector<int> heard;
    // The listener holds a reference to heard, which must therefore still exist at every later
    // checkUpgrade of this manager.
    own.addOpenListener([&heard](int index) { heard.push_back(index); });
    state->getStoreManager()->open = 0;
    own.checkUpgrade();
    std::vector<int> everyRow(47);
    // With all 47 contents open, the listener should hear 0 to 46, each once and in row order.
    std::iota(everyRow.begin(), everyRow.end(), 0);
    EXPECT_EQ(heard, everyRow);
    EXPECT_EQ(state->getStoreManager()->open, 0);  // not the player state's manager
}

}  // namespace
