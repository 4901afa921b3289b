#include <set>

#include "castle/CastleManagerClock.h"
#include "castle/CastleTestFixture.h"
#include "player/PlayerInfo.h"

namespace castleshrinetest {
namespace {

using testsupport::CastleTest;

// Fixture shrine: levels 1 to 8; a start costs 400 gold, a change 50 jewels; experience
// 100, 300, 600 ... for the next levels; five kinds weighted 3000, 2000, 2000, 2000, 1000;
// kind k's range at level L is (k + 1) x L x 50 to (k + 1) x L x 100.
class CastleShrineTest : public CastleTest {
protected:
    CastleShrineInfo* shrine = nullptr;

    void SetUp() override {
        CastleTest::SetUp();
        shrine = castle()->getShrineInfo();
    }

    // Buff tables with the given weights, and a shrine built on them at that level.
    std::unique_ptr<CastleShrineInfo> shrineWithKinds(std::vector<int> weights, int level) {
        std::vector<std::vector<int>> rows;
        std::vector<std::vector<std::string>> names;
        const char* types[] = {"MAXHP", "DMG", "DMG_RED", "SPEED", "FLAME"};
        for (std::size_t i = 0; i < weights.size(); ++i) {
            rows.push_back({weights[i]});
            names.push_back({types[i % 5]});
        }
        shadowTable("shrinebufftable", testsupport::cellsTable(rows, names));
        auto built = std::make_unique<CastleShrineInfo>();
        built->set(CastleShrineInfo::LEVEL, level);
        built->initShrine();
        return built;
    }

    static std::vector<int> kinds(CastleShrineInfo& s) {
        std::vector<int> out;
        for (const auto& slot : s.slotList) out.push_back(slot->kind());
        return out;
    }

    static void expectInRange(CastleShrineInfo& s) {
        const int level = s.get(CastleShrineInfo::LEVEL).getInt();
        for (const auto& slot : s.slotList) {
            if (slot->kind() < 0) continue;
            const int k = slot->kind() + 1;
            EXPECT_GE(slot->get(CastleOneShrineInfo::AMOUNT), k * level * 50);
            EXPECT_LE(slot->get(CastleOneShrineInfo::AMOUNT), k * level * 100);
        }
    }
};

TEST_F(CastleShrineTest, TheFirstSlotOpensAtLevelOneWithARolledAbility) {
    EXPECT_EQ(shrine->get(CastleShrineInfo::LEVEL), 1);
    EXPECT_EQ(shrine->get(CastleShrineInfo::MAX_LEVEL), 8);
    EXPECT_EQ(shrine->levelBonus, 10);
    ASSERT_EQ(shrine->slotList.size(), 4u);
    EXPECT_TRUE(shrine->getSlot(0)->isOpen());
    EXPECT_GE(shrine->getSlot(0)->kind(), 0);
    for (int i : {1, 2, 3}) {
        EXPECT_FALSE(shrine->getSlot(i)->isOpen()) << i;
        EXPECT_EQ(shrine->getSlot(i)->kind(), -1) << i;
    }
    expectInRange(*shrine);
    EXPECT_EQ(shrine->getSlot(0)->slotBuff.get(BuffInfo::SOURCE), BuffInfo::SOURCE_SHRINE);
}

TEST_F(CastleShrineTest, ARollNeverTakesAKindAnotherOpenSlotHolds) {
    // Four weighted kinds (and one of weight 0) for four slots: every change keeps them.
    auto four = shrineWithKinds({2000, 0, 3000, 1000, 4000}, 7);
    const std::vector<int> held = kinds(*four);
    EXPECT_EQ(std::set<int>(held.begin(), held.end()), (std::set<int>{0, 2, 3, 4}));
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(four->shrineChangeBuffs(false));
        EXPECT_EQ(kinds(*four), held);
        expectInRange(*four);
    }

    // Five kinds: slot 0 takes its own kind or the one no slot holds.
    auto five = shrineWithKinds({3000, 2000, 2000, 2000, 1000}, 7);
    for (int i = 0; i < 50; ++i) {
        five->oneChangeShrineBuff(0);
        std::vector<int> now = kinds(*five);
        EXPECT_EQ(std::set<int>(now.begin(), now.end()).size(), 4u);
    }

    // Three kinds for four slots: the last slot finds none and is left as it was.
    auto three = shrineWithKinds({5000, 3000, 2000}, 7);
    EXPECT_EQ(three->getSlot(3)->kind(), -1);
    EXPECT_TRUE(three->getSlot(3)->isOpen());
    std::vector<int> first3 = kinds(*three);
    EXPECT_EQ(std::set<int>(first3.begin(), first3.begin() + 3), (std::set<int>{0, 1, 2}));
}

TEST_F(CastleShrineTest, AStartCostsTheOfferingAndRaisesAtMostOneLevel) {
    items()->set(ItemInfo::GOLD, 399);
    EXPECT_FALSE(shrine->shrineBuffStart(true));
    EXPECT_FALSE(shrine->shrineActive);

    items()->set(ItemInfo::GOLD, 1000);
    ASSERT_TRUE(shrine->shrineBuffStart(true));  // 0 -> 400 passes 100 and 300
    EXPECT_EQ(items()->get(ItemInfo::GOLD), 600);
    EXPECT_EQ(shrine->get(CastleShrineInfo::LEVEL), 2);
    EXPECT_EQ(shrine->get(CastleShrineInfo::EXP), 400);
    EXPECT_TRUE(shrine->shrineActive);
    EXPECT_EQ(shrine->getRemainTime(), 7200);
    ASSERT_TRUE(shrine->shrineBuffStart(true));
    EXPECT_EQ(shrine->get(CastleShrineInfo::LEVEL), 3);
    EXPECT_TRUE(shrine->getSlot(1)->isOpen());
    EXPECT_GE(shrine->getSlot(1)->kind(), 0);  // rolled on opening
    EXPECT_EQ(shrine->levelBonus, 30);

    shrine->set(CastleShrineInfo::LEVEL, 8);
    shrine->calBaseStat();
    ASSERT_TRUE(shrine->shrineBuffStart(false));
    EXPECT_EQ(shrine->get(CastleShrineInfo::LEVEL), 8);
    EXPECT_EQ(shrine->get(CastleShrineInfo::EXP), 1200);

    // Stopping refunds nothing; the next start is a fresh two hours.
    shrine->shrineBuffStop();
    EXPECT_FALSE(shrine->shrineActive);
    EXPECT_EQ(saved("castle_shrine")["STATS"][2].asUInt64(), 0u);
    EXPECT_EQ(items()->get(ItemInfo::GOLD), 200);
}

TEST_F(CastleShrineTest, TheEndOfAPeriodTakesTheSlotsOutOfTheHerosStats) {
    PlayerInfo* hero = profile->getHeroList().front().get();
    shrine->set(CastleShrineInfo::LEVEL, 8);                // no level-up to change the level bonus
    shrine->getSlot(0)->set(CastleOneShrineInfo::KIND, 0);  // MAXHP
    shrine->getSlot(0)->set(CastleOneShrineInfo::AMOUNT, 5000);
    shrine->calBaseStat();
    hero->calBaseStat(nullptr, 1.0f);
    const RXInteger without = hero->get(PlayerInfo::HP);
    ASSERT_TRUE(shrine->shrineBuffStart(false));
    hero->calBaseStat(nullptr, 1.0f);
    EXPECT_GT(hero->get(PlayerInfo::HP), without);

    advance(7199);
    shrine->proc();
    EXPECT_TRUE(shrine->shrineActive);
    NetDataManager::Instance()->reset();
    advance(1);
    shrine->proc();
    EXPECT_FALSE(shrine->shrineActive);
    EXPECT_EQ(hero->get(PlayerInfo::HP).str(), without.str());
    EXPECT_FALSE(castleclock::isZero(shrine->shrineEndTime));
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty());
}

TEST_F(CastleShrineTest, TheDocumentRoundTripsWithLevelsAndValuesKeptInsideTheTables) {
    shrine->set(CastleShrineInfo::LEVEL, 5);
    shrine->calBaseStat();
    ASSERT_TRUE(shrine->shrineBuffStart(false));
    shrine->save();
    const Json::Value document = saved("castle_shrine");

    shrine->init();
    shrine->shrineOpen = 1;
    shrine->initShrine();
    Json::Value copy = document;
    ASSERT_TRUE(shrine->load(copy));
    EXPECT_EQ(text(shrine->toDocument()), text(document));

    struct Case {
        int level, kind, value;
        int wantLevel, wantValue;  // wantValue -1: rolled again
    } cases[] = {{0, 1, 150, 1, 150}, {99, 0, 99999, 8, 800}, {2, 9, 100, 2, -1}, {3, 1, 700, 3, 600}};
    for (const Case& c : cases) {
        Json::Value bad = document;
        bad["STATS"][0] = c.level;
        bad["STATS"][3] = 0;
        bad["SHRINE"]["0"][1] = c.kind;
        bad["SHRINE"]["0"][2] = c.value;
        bad["SHRINE"]["x"] = 1;
        shrine->initShrine();
        ASSERT_TRUE(shrine->load(bad));
        EXPECT_EQ(shrine->get(CastleShrineInfo::LEVEL), c.wantLevel) << c.level;
        EXPECT_GE(shrine->getSlot(0)->kind(), 0) << c.level;
        if (c.wantValue >= 0) {
            EXPECT_EQ(shrine->getSlot(0)->get(CastleOneShrineInfo::AMOUNT), c.wantValue) << c.level;
        }
    }

    // A lower level without slot entries still lowers the values the slots hold.
    ASSERT_TRUE(shrine->load(document));
    Json::Value lower(Json::objectValue);
    lower["STATS"] = document["STATS"];
    lower["STATS"][0] = 1;
    ASSERT_TRUE(shrine->load(lower));
    expectInRange(*shrine);

    // Loaded active with its end passed: ends at the first check.
    Json::Value late = document;
    late["STATS"][2] = Json::UInt64(now() - 60 * app::FT_SECOND);
    ASSERT_TRUE(shrine->load(late));
    EXPECT_FALSE(shrine->shrineActive);
}

}  // namespace
}  // namespace castleshrinetest
