// The summons as rules over the player state on the sample content: what a summon pays and
// grants, that a refusal spends nothing and counts nothing, the documents saved and the counts
// the quests take, and the advertisement summon's own count. No screen is drawn.
#include <memory>

#include "engine/RXExcel.h"
#include "engine/RXFile.h"
#include "events/QuestInfo.h"
#include "events/QuestManager.h"
#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "store/StoreFixture.h"
#include "store/SummonActions.h"
#include "support/TableFiles.h"

namespace {

// The fixture narrows the sample data to one known outcome, so the tests can predict a draw
// exactly: one unit, a one-row result table and a single daily quest. The raw pointers are
// borrowed from the user's data and stay valid only while the lists that own the objects keep
// them.
class SummonActions : public storetest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        profile = user->getPlayerBattleInfo();
        ASSERT_NE(profile, nullptr);
        // The loop has no break, so with several entries of this kind the last one is kept.
        for (const auto& u : profile->getUnitList())
            if (u->kind() == PlayerInfo::KIND_UNIT) unit = u.get();
        ASSERT_NE(unit, nullptr);
        // Every pull is grade 0 (no rates row for the level asks for nothing else), and grade 0
        // is the one unit.
        unitId = unit->getInt(PlayerInfo::DATA_ID);
        // The single row maps grade 0 to the unit's id. The file has to exist before the load
        // below reads it by its base name.
        testsupport::writeTable(RXFile::Instance()->downloadFolder + "onesummon.dat",
                                testsupport::cellsTable({{0, unitId}}, {}));
        ASSERT_TRUE(table.load("onesummon", 0));
        store->set(StoreManager::TAMSEL_LEVEL, 999);
        // The login's first check runs the day's reset, which would give the ads back.
        store->checkUpgrade();

        QuestManager* quests = user->getQuestManager();
        // The quest list is replaced by one quest, so its progress can only come from the summons.
        // The goal of 1000 lies far above the pulls the tests make.
        quests->dailyQuests.clear();
        quests->dailyQuests.push_back(std::make_unique<QuestInfo>());
        daily = quests->dailyQuests.back().get();
        daily->set(QuestInfo::KIND, 2);  // units summoned
        daily->set(QuestInfo::GOAL, 1000);
        // This comes last in the setup, so documents queued by the steps above don't show up in
        // saved() and the upload timer isn't already at zero.
        NetDataManager::Instance()->reset();
        NetDataManager::Instance()->restoreStartState();
    }
    long long held(ItemInfo::ETYPE id) const { return items->getAmount(id).getInt64(); }
    static bool saved(const char* name) { return NetDataManager::Instance()->pendingSaveData().count(name) == 1; }

    PlayerBattleInfo* profile = nullptr;
    PlayerInfo* unit = nullptr;
    int unitId = 0;
    RXExcel table;
    QuestInfo* daily = nullptr;
    SummonDraw draw;
};

// The three cases are one ticket short (29 of 30), enough tickets but one diamond short (99 of
// 100), and no diamonds at all for a price of 1. The second matters most: both prices must be
// checked before either is taken, or the 30 tickets would be gone after the refusal.
TEST_F(SummonActions, AShortPurseIsRefusedAndNothingIsSpentGrantedOrCounted) {
    const struct {
        long long tickets, diamonds;
        int askTickets, askDiamonds;
    } cases[] = {{29, 1000, 30, 0}, {30, 99, 30, 100}, {0, 0, 0, 1}};
    for (const auto& c : cases) {
        items->set(ItemInfo::UNIT_SUMMON_TICKET, c.tickets);
        items->set(ItemInfo::JEWEL, c.diamonds);
        // Read again for each case, so the comparison covers just the one refused summon.
        const long long copies = unit->expOnHand.getInt64();
        const ActionResult r =
            summon(*store, StoreManager::SUMMON_TAMSEL, 35, c.askTickets, c.askDiamonds, table, draw);
        EXPECT_EQ(r.refusal, ActionResult::Refusal::NotEnough) << c.tickets << "/" << c.diamonds;
        EXPECT_TRUE(draw.results.empty());
        EXPECT_EQ(held(ItemInfo::UNIT_SUMMON_TICKET), c.tickets);
        EXPECT_EQ(held(ItemInfo::JEWEL), c.diamonds);
        EXPECT_EQ(unit->expOnHand.getInt64(), copies);
        EXPECT_EQ(daily->get(QuestInfo::PROGRESS), 0);
        EXPECT_FALSE(saved("store"));
    }
}

TEST_F(SummonActions, ASummonPaysGrantsInPullOrderMarksRepeatsAndCountsThePulls) {
    items->set(ItemInfo::UNIT_SUMMON_TICKET, 40);
    unit->level = 1;
    const long long copies = unit->expOnHand.getInt64();
    const ActionResult r = summon(*store, StoreManager::SUMMON_TAMSEL, 3, 30, 0, table, draw);
    ASSERT_TRUE(r.applied);
    EXPECT_EQ(draw.results, (std::vector<int>{unitId, unitId, unitId}));
    EXPECT_EQ(draw.repeats, (std::vector<unsigned char>{0, 1, 1})) << "only the first of equal results has a card";
    EXPECT_EQ(draw.levelBefore, 999);
    // The first pull adds a copy as well as the two repeats, which gives three more. The price is
    // for the whole draw, not per pull: 40 - 30 = 10 tickets.
    EXPECT_EQ(unit->expOnHand.getInt64(), copies + 3);
    EXPECT_EQ(held(ItemInfo::UNIT_SUMMON_TICKET), 10);
    EXPECT_EQ(daily->get(QuestInfo::PROGRESS), 3);
    EXPECT_TRUE(saved("store") && saved("unit"));
}

TEST_F(SummonActions, AnAdSummonUsesOneLeftCountsTheAdAndIsUploadedAndNoneLeftIsRefused) {
    store->tamselAdSummonLeft = 1;
    store->set(StoreManager::TAMSEL_AD_COUNT, 0);
    // Read before the summon, because the summon itself raises the ad count and lowers the ads
    // left.
    const int pulls = store->getTotalSummonCountForAD(StoreManager::SUMMON_TAMSEL);
    ASSERT_TRUE(summonForAd(*store, StoreManager::SUMMON_TAMSEL, table, draw).applied);
    EXPECT_EQ(static_cast<int>(draw.results.size()), pulls) << "free: no tickets asked";
    EXPECT_EQ(store->tamselAdSummonLeft, 0);
    EXPECT_EQ(store->get(StoreManager::TAMSEL_AD_COUNT), 1);
    EXPECT_TRUE(saved("store"));
    // The setup put the countdown back to its start value, so zero here means that the summon
    // asked for an upload at once.
    EXPECT_EQ(NetDataManager::Instance()->getUploadCountdown(), 0.0f);

    // Drops the "store" document queued by the successful summon; otherwise the last check would
    // find it and couldn't show that the refusal saves nothing.
    NetDataManager::Instance()->reset();
    const ActionResult none = summonForAd(*store, StoreManager::SUMMON_TAMSEL, table, draw);
    EXPECT_FALSE(none.applied);
    EXPECT_EQ(store->get(StoreManager::TAMSEL_AD_COUNT), 1);
    EXPECT_FALSE(saved("store"));
}

}  // namespace
