// The lobby's claims as rules over the player state: what a claim pays (granted at once and
// listed in the result), that a claim taken or not yet due pays nothing, the documents saved,
// and the mail box's claim of all summing its mails. No screen is drawn.
#include <memory>

#include "events/QuestInfo.h"
#include "events/QuestManager.h"
#include "lobby/ClaimActions.h"
#include "lobby/MailActions.h"
#include "lobby/QuestActions.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/MailInfo.h"
#include "player/ProfileFixture.h"
#include "store/StoreFixture.h"
#include "store/StoreManager.h"

namespace {

constexpr long long kGold = ItemInfo::GOLD;

// Gold starts at 0 in each test, so the balance read later is exactly what was paid. The save
// queue is the other witness: a claim that pays must queue its document, a refused one must not.
class ClaimActions : public testsupport::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        items()->set(ItemInfo::GOLD, 0);
        // Emptied last, so that saved() reports only what the test itself queues.
        NetDataManager::Instance()->reset();
    }
    static long long gold() { return items()->getAmount(ItemInfo::GOLD).getInt64(); }
    static bool saved(const char* name) { return NetDataManager::Instance()->pendingSaveData().count(name) == 1; }
    static REWARD_INFO goldReward(long long amount) {
        REWARD_INFO r;
        r.itemId = RXCryptoInteger(kGold);
        r.amount = RXCryptoInteger(amount);
        return r;
    }
};

TEST_F(ClaimActions, ADailyQuestPaysOnceWhenDoneAndNeverOutsideTheList) {
    QuestManager* q = UserDataManager::Instance()->getQuestManager();
    q->dailyQuests.clear();
    // Both quests have a goal of 10. Index 0 stands at 5 and is not done, index 1 stands at 10 and
    // is.
    for (int progress : {5, 10}) {
        auto quest = std::make_unique<QuestInfo>();
        quest->set(QuestInfo::GOAL, 10);
        quest->set(QuestInfo::PROGRESS, progress);
        // The count has to match the slots filled below, here just rewards[0].
        quest->rewardCount = 1;
        quest->rewards[0] = goldReward(700);
        q->dailyQuests.push_back(std::move(quest));
    }
    // The rows run in order on the same two quests and gold is the running balance, so their order
    // matters: index 1 pays 700 the first time, and the second press must leave the balance at
    // 700.
    const struct {
        int index;
        bool applied;
        long long gold;
        const char* what;
    } presses[] = {
        {-1, false, 0, "before the list"}, {2, false, 0, "past the list"},
        {0, false, 0, "not done"},         {1, true, 700, "done"},
        {1, false, 700, "taken"},
    };
    for (const auto& p : presses) {
        // Without this the document queued by the successful claim would still be there in the
        // next round, and the refused repeat would look as if it had saved.
        NetDataManager::Instance()->reset();
        const ActionResult r = claimDailyQuest(*q, p.index, "Rewards");
        EXPECT_EQ(r.applied, p.applied) << p.what;
        EXPECT_EQ(gold(), p.gold) << p.what;
        EXPECT_EQ(saved("quest"), p.applied) << p.what;
        EXPECT_EQ(r.rewards.size(), p.applied ? 1u : 0u) << p.what;
    }
    // Read after all the presses: the refused repeat has not cleared the mark that the first claim
    // set.
    EXPECT_EQ(q->dailyQuests[1]->get(QuestInfo::REWARD_TAKEN), 1);
}

TEST_F(ClaimActions, TimeTicketsAreSpentAsFarAsHeldAndNoneToSpendIsRefused) {
    const struct {
        long long held;
        int asked;
        bool applied;
        // With both numbers above zero the smaller one is spent: asking 3 of 2 held spends 2 and
        // leaves 0. Nothing held, or zero or fewer asked, is refused.
        int spent;
    } cases[] = {{5, 3, true, 3}, {2, 3, true, 2}, {0, 3, false, 0}, {5, 0, false, 0}, {5, -2, false, 0}};
    for (const auto& c : cases) {
        items()->set(ItemInfo::TIME_TICKET, c.held);
        NetDataManager::Instance()->reset();
        // Starts at a value that no case expects, so a refused call must write the 0 itself.
        int spent = -1;
        EXPECT_EQ(spendTimeTickets(c.asked, "T", spent).applied, c.applied) << c.held << " " << c.asked;
        EXPECT_EQ(spent, c.spent) << c.held << " " << c.asked;
        EXPECT_EQ(items()->getAmount(ItemInfo::TIME_TICKET).getInt64(), c.held - c.spent);
    }
}

// Three mails of tickets and gold: the reply claimed the first and the last. Items are assets,
// which the claim reply has set already: listed and logged, never granted again.
class MailClaims : public ClaimActions {
protected:
    void SetUp() override {
        ClaimActions::SetUp();
        items()->set(ItemInfo::TIME_TICKET, 0);
        auto& mails = UserDataManager::Instance()->mailList;
        mails.clear();
        // Each amount tells its mail: id 11 carries 11 tickets and 1100 gold, id 12 carries 12 and
        // 1200, id 13 carries 13 and 1300.
        for (long long id : {11, 12, 13}) {
            auto mail = std::make_unique<MailInfo>();
            mail->mailId = id;
            REWARD_INFO* tickets = mail->addReward();
            tickets->itemId = RXCryptoInteger(ItemInfo::TIME_TICKET);
            tickets->amount = RXCryptoInteger(id);
            *mail->addReward() = goldReward(id * 100);
            mails.push_back(std::move(mail));
        }
        // Leaving out 12 makes the middle mail the unclaimed one. The ids sit in a singleton that
        // outlives the test, so they are cleared in TearDown.
        HttpRequestInfo::Instance()->rewardSuccessIds = {11, 13};
    }
    void TearDown() override { HttpRequestInfo::Instance()->rewardSuccessIds.clear(); }
    static long long tickets() { return items()->getAmount(ItemInfo::TIME_TICKET).getInt64(); }
    static MailInfo& mail(int i) { return *UserDataManager::Instance()->mailList[static_cast<std::size_t>(i)]; }
};

TEST_F(MailClaims, TheClaimOfAllPaysTheClaimedMailsOnlyAndSavesWhatTheyPay) {
    const ActionResult r = claimAllMails("Rewards");
    ASSERT_TRUE(r.applied);
    EXPECT_EQ(tickets(), 0) << "the reply's";
    EXPECT_EQ(gold(), 0) << "the reply's";
    // Two claimed mails with two rewards each, tickets before gold: index 0 is the 11 tickets of
    // the first mail and index 3 the 1300 gold of the last.
    ASSERT_EQ(r.rewards.size(), 4u) << "listed all the same";
    EXPECT_EQ(r.rewards[0].amount, 11);
    EXPECT_EQ(r.rewards[3].amount, 1300);
    EXPECT_EQ(mail(0).status, 1);
    EXPECT_EQ(mail(1).status, 0) << "not claimed by the reply";
    EXPECT_EQ(mail(2).status, 1);
    EXPECT_TRUE(saved("store"));
}

TEST_F(MailClaims, OneMailPaysOnlyWhenTheReplyClaimedItAndAClaimOfNothingIsRefused) {
    // The refused mail goes first, while the queue is still empty, so the save checked below can
    // come only from this call.
    EXPECT_FALSE(claimMail(mail(1), "Rewards").applied);
    EXPECT_EQ(mail(1).status, 0);
    EXPECT_FALSE(saved("store"));
    const ActionResult r = claimMail(mail(0), "Rewards");
    EXPECT_TRUE(r.applied && r.powerMeasured);
    EXPECT_EQ(r.rewards.size(), 2u);
    EXPECT_EQ(mail(0).status, 1);
    EXPECT_EQ(tickets(), 0) << "the reply's";
    EXPECT_TRUE(saved("store"));

    NetDataManager::Instance()->reset();
    // No mail has the id 99, so the claim of all finds nothing to take and must neither apply nor
    // save.
    HttpRequestInfo::Instance()->rewardSuccessIds = {99};
    EXPECT_FALSE(claimAllMails("Rewards").applied);
    EXPECT_FALSE(saved("store"));
}

// On the sample content, whose store sells the time passes: a claimed mail's pass item adds its
// days to the pass (the reply set the item's counter; the box only lists it).
using MailPassClaim = storetest::StoreFixture;

TEST_F(MailPassClaim, AClaimedPassItemAddsItsTimeToThePass) {
    // The test works on the pass at index 1, so there must be two. It must also be inactive, or
    // the new end time would not count from now.
    ASSERT_GE(store->timePasses.size(), 2u);
    ASSERT_FALSE(store->getTimePassActivation(1));
    auto& mails = user->mailList;
    mails.clear();
    mails.push_back(std::make_unique<MailInfo>());
    MailInfo& mail = *mails.back();
    mail.mailId = 21;
    REWARD_INFO* pass = mail.addReward();
    pass->itemId = RXCryptoInteger(ItemInfo::BLESSING_PASS_2);
    pass->amount = RXCryptoInteger(1);
    HttpRequestInfo::Instance()->rewardSuccessIds = {21};
    // Read before the claim, so the last check shows that the claim left the item's counter alone.
    const RXInteger held = items->get(ItemInfo::BLESSING_PASS_2);
    ASSERT_TRUE(claimMail(mail, "Rewards").applied);
    // The ids would otherwise stay in the singleton for later tests.
    HttpRequestInfo::Instance()->rewardSuccessIds.clear();
    EXPECT_TRUE(store->getTimePassActivation(1));
    // One pass item is worth 15 days from now. The comparison is exact, so the clock must read the
    // same here as it did during the claim.
    EXPECT_EQ(app::FT2ULL(store->timePasses[1]->endTime), app::FT2ULL(app::FTAddDay(app::FTGetNow(), 15)));
    EXPECT_EQ(items->get(ItemInfo::BLESSING_PASS_2), held) << "the reply's";
}

}  // namespace
