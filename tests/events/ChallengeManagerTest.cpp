// Challenges: the three lists from their tables, the checks, the texts, the display order
// and the three documents.
#include "events/ChallengeManager.h"
#include "events/EventsFixture.h"
#include "player/PlayerInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"

namespace eventstest {
namespace {

using State = ChallengeState;

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

class Challenges : public EventsFixture {
protected:
    // init() builds the lists with each state at OPEN. Tests call it again in mid-body for a clean
    // start; it leaves the hero's slots as they are.
    Challenges() { challenges()->init(); }
    static ChallengeManager* challenges() { return state()->getChallengeManager(); }
    static PlayerInfo* hero() { return state()->getPlayerBattleInfo()->getHero(); }
    // The army's unit record, made when this login's army has none yet.
    static PlayerInfo* unit(int id) {
        PlayerBattleInfo* army = state()->getPlayerBattleInfo();
        PlayerInfo* u = army->findUnit(id, 0);
        return u ? u : army->addUnit(id, 1);
    }
    static SkillInfo* skill(int id) {
        return state()->getPlayerBattleInfo()->getSkillBattleInfo()->findSkill(id, false);
    }
    // Looks the entry up on each call, so a test does not hold a pointer across init(), which
    // builds the lists anew.
    static StatQuestInfo* stat(int i) { return challenges()->statQuests[static_cast<std::size_t>(i)].get(); }
    // A hero whose measured slots are neutral: no reduction, no bonus, nothing reached.
    static void neutralHero() {
        // Slots 46 and 47 reach a goal by falling to it, and 10000 already reads as no reduction.
        // 10500 keeps them above that mark.
        for (int slot : {46, 47}) hero()->set(slot, 10500);
        hero()->set(40, 10000);
        hero()->set(21, 0);
        hero()->set(15, 0);
    }
};

TEST_F(Challenges, TheTablesBuildTheListsWithTheirSlotsAndTexts) {
    ASSERT_EQ(challenges()->statQuests.size(), 4u);
    ASSERT_EQ(challenges()->tamselQuests.size(), 3u);
    ASSERT_EQ(challenges()->skillQuests.size(), 2u);
    struct Row {
        int slot;
        const char* goalText;
        const char* desc;
    } rows[] = {{46, "15.00", "Take 15.00% less normal damage"},
                {40, "1.5", "Attack 1.5 times a second"},
                {15, "15.00", "Land 15.00% critical hits"},
                {47, "0.00", "Guard 0.00% of chained hits"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stat(i)->statSlot, rows[i].slot) << i;
        EXPECT_EQ(stat(i)->goalText, rows[i].goalText) << i;
        EXPECT_EQ(stat(i)->desc, rows[i].desc) << i;
        EXPECT_EQ(stat(i)->state, State::OPEN) << i;
    }
    EXPECT_EQ(stat(0)->title, "Iron skin");
    EXPECT_EQ(stat(0)->count, 2) << "both pairs of group 240101";
    const CollectQuestInfo* first = challenges()->tamselQuests[0].get();
    EXPECT_EQ(first->title, "First squad");
    EXPECT_EQ(first->desc, "Raise the units to Lv. 5");
    // A requirement has three places; 0 marks an empty one.
    EXPECT_EQ(first->requiredIds, (std::array<int16_t, 3>{1001, 1002, 0}));
    EXPECT_EQ(challenges()->skillQuests[1]->title, "Spell adept");
}

TEST_F(Challenges, StatValueTexts) {
    // How a value is read depends on the slot. 46 counts down from 10000: (10000 - 8500) / 100 =
    // 15.00, and 10500 stops at 0.00. 88 and 89 count up from it: (12550 - 10000) / 100 = 25.50,
    // and 9000 stops at 0.00. 40 is value / 10000 with one decimal. 15 and the unknown slot -1 are
    // plain value / 100.
    struct Case {
        int slot, value;
        const char* text;
    } cases[] = {{46, 8500, "15.00"}, {46, 10500, "0.00"}, {89, 12550, "25.50"}, {88, 9000, "0.00"},
                 {40, 15000, "1.5"},  {15, 1234, "12.34"}, {-1, 50, "0.50"}};
    for (const Case& c : cases) EXPECT_EQ(ChallengeManager::getStatDesc(c.slot, c.value), c.text) << c.slot;
    // Buff 7 drops the minus sign, buff 51 keeps it.
    EXPECT_EQ(ChallengeManager::getBuffDesc(7, -250), "2.5");
    EXPECT_EQ(ChallengeManager::getBuffDesc(51, -250), "-2.5");
}

TEST_F(Challenges, ADamageReductionGoalIsReachedAtItsValueOrBelow) {
    // The goal of 15.00% is stored as 8500, and a lower value is a stronger reduction, so 8501
    // just misses it.
    for (int value : {8501, 9000, 10000}) {
        challenges()->init();
        neutralHero();
        hero()->set(46, value);
        challenges()->checkUpgradeStat(hero());
        EXPECT_EQ(stat(0)->state, State::OPEN) << value;
    }
    for (int value : {8500, 7000, 0}) {
        // A new start for each value: states do not fall back by themselves, and the notice count
        // is checked as exactly 1.
        challenges()->init();
        neutralHero();
        hero()->set(46, value);
        challenges()->checkUpgradeStat(hero());
        EXPECT_EQ(stat(0)->state, State::REACHED) << value;
        EXPECT_EQ(challenges()->statNotice, 1);
    }
    // States never fall: the stat back at no reduction leaves it reached.
    hero()->set(46, 10000);
    challenges()->checkUpgradeStat(hero());
    EXPECT_EQ(stat(0)->state, State::REACHED);
    // The text follows the current stat down to 0.00% although the state stays reached.
    EXPECT_EQ(stat(0)->progressText, "0.00% / 15.00%");
}

TEST_F(Challenges, AttackSpeedAddsTheBonusSlotAndIsTakenToOneDecimal) {
    neutralHero();
    hero()->set(40, 14000);
    hero()->set(21, 120);
    challenges()->checkUpgradeStat(hero());
    // One point in slot 21 weighs ten in slot 40: 14000 + 120 * 10 = 15200, or 1.52, cut to one
    // decimal and kept as 15000. With 40 points it is 14400, cut to 1.4.
    EXPECT_EQ(stat(1)->currentValue, 15000);
    EXPECT_EQ(stat(1)->progressText, "1.5 / 1.5");
    EXPECT_EQ(stat(1)->state, State::REACHED);
    // 1.44 stays 1.4: not reached.
    challenges()->init();
    hero()->set(40, 14000);
    hero()->set(21, 40);
    challenges()->checkUpgradeStat(hero());
    EXPECT_EQ(stat(1)->progressText, "1.4 / 1.5");
    EXPECT_EQ(stat(1)->state, State::OPEN);
}

TEST_F(Challenges, CollectionsWaitForEveryOwnedRecordAndEmptyPlacesBlockNothing) {
    for (int id : {1001, 1002, 1003}) ASSERT_NE(unit(id), nullptr) << id;
    // Asked through findUnit() because the unit() helper would create the missing record and undo
    // the case.
    ASSERT_EQ(state()->getPlayerBattleInfo()->findUnit(1999, 0), nullptr);
    unit(1001)->level = 5;
    unit(1002)->level = 4;
    // Level 0 stands for a record that exists but is not owned; unlike a missing record, it blocks
    // the collection.
    unit(1003)->level = 0;
    challenges()->checkUpgradeTamsel();
    const auto& list = challenges()->tamselQuests;
    EXPECT_EQ(list[0]->state, State::OPEN) << "1002 is below the level";
    EXPECT_EQ(list[1]->state, State::REACHED) << "three empty places: at the first check";
    EXPECT_EQ(list[2]->state, State::OPEN) << "1003 not owned; 1999 has no record and does not block";
    EXPECT_EQ(challenges()->tamselNotice, 1);
    unit(1002)->level = 5;
    unit(1003)->level = 1;
    challenges()->checkUpgradeTamsel();
    EXPECT_EQ(list[0]->state, State::REACHED);
    EXPECT_EQ(list[2]->state, State::REACHED);

    ASSERT_NE(skill(4001), nullptr);
    skill(4001)->level = 2;
    skill(4002)->level = 2;
    challenges()->checkUpgradeSkill();
    EXPECT_EQ(challenges()->skillQuests[0]->state, State::REACHED);
    EXPECT_EQ(challenges()->skillNotice, 1);
}

TEST_F(Challenges, TheDisplayOrderPutsClaimableFirstThenTheRestInRowOrder) {
    const auto& list = challenges()->tamselQuests;
    list[0]->state = State::CLAIMED;
    list[2]->state = State::REACHED;
    challenges()->getClearListTamselQuests();
    // The result is left in the state's displayList as row indexes. Only REACHED entries move to
    // the front; claimed and open ones keep their row order, so row 0, claimed, still stands
    // before row 1, open.
    EXPECT_EQ(state()->displayList, (std::vector<int>{2, 0, 1}));
    list[2]->state = State::CLAIMED;
    challenges()->getClearListTamselQuests();
    EXPECT_EQ(state()->displayList, (std::vector<int>{0, 1, 2}));
}

TEST_F(Challenges, TheThreeDocumentsRoundTripAndALongerStateChangesOnlyTheListsEntries) {
    stat(0)->state = State::CLAIMED;
    stat(2)->state = State::REACHED;
    challenges()->tamselQuests[1]->state = State::CLAIMED;
    challenges()->skillQuests[0]->state = State::REACHED;
    challenges()->saveStat();
    challenges()->saveTamsel();
    challenges()->saveSkill();
    Json::Value statDoc = pending("hero_stat");
    Json::Value tamselDoc = pending("tamsel_collect");
    Json::Value skillDoc = pending("skill_collect");
    // The numbers are the states in row order: 0 open, 1 reached, 2 claimed.
    EXPECT_EQ(statDoc, parse(R"({"STATE": [2, 0, 1, 0]})"));
    // Puts each state back to open, so the equal documents below can only come from the loads.
    challenges()->init();
    EXPECT_TRUE(challenges()->loadStat(statDoc));
    EXPECT_TRUE(challenges()->loadTamsel(tamselDoc));
    EXPECT_TRUE(challenges()->loadSkill(skillDoc));
    EXPECT_EQ(challenges()->getStatSaveData(), statDoc);
    EXPECT_EQ(challenges()->getTamselSaveData(), tamselDoc);
    EXPECT_EQ(challenges()->getSkillSaveData(), skillDoc);

    Json::Value longer = parse(R"({"STATE": [1, 1, 1, 1, 2, 2, 2]})");
    EXPECT_TRUE(challenges()->loadSkill(longer));
    // The list has two quests, so the first two of the seven numbers are used and the rest are
    // dropped.
    EXPECT_EQ(challenges()->getSkillSaveData(), parse(R"({"STATE": [1, 1]})"));
    Json::Value shorter = parse(R"({"STATE": [2]})");
    challenges()->loadStat(shorter);
    EXPECT_EQ(challenges()->getStatSaveData(), parse(R"({"STATE": [2, 0, 1, 0]})")) << "the rest keep theirs";
    // No STATE, a STATE that is no array, null, and an array at the top: each is refused as a
    // whole and changes nothing.
    for (const char* text : {"{}", R"({"STATE": 2})", "null", "[1, 2]"}) {
        Json::Value d = parse(text);
        EXPECT_FALSE(challenges()->loadTamsel(d)) << text;
        EXPECT_EQ(challenges()->getTamselSaveData(), tamselDoc) << text;
    }
    // Here the shape is right and only the entries are bad, so the load succeeds and each one
    // becomes open. That includes the text "2", which is not converted, and quest 1, which was
    // claimed until now.
    Json::Value odd = parse(R"({"STATE": [7, -1, "2"]})");
    EXPECT_TRUE(challenges()->loadTamsel(odd));
    EXPECT_EQ(challenges()->getTamselSaveData(), parse(R"({"STATE": [0, 0, 0]})"));
}

}  // namespace
}  // namespace eventstest
