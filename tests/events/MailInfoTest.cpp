// The mail record as the login and refresh replies fill it: rewards, texts and the lists the
// claim-all and delete-all requests send.
#include "events/EventsFixture.h"
#include "online/HttpRequestInfo.h"
#include "player/MailInfo.h"

namespace eventstest {
namespace mailinfotest {
namespace {

// The reader's result is not looked at, so the texts passed in have to be well-formed JSON.
Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

class MailRecord : public EventsFixture {
protected:
    // Takes the same two steps for each test: the JSON object is read into an entry, and the
    // record is built from that entry and the player's state.
    static std::unique_ptr<MailInfo> mail(const Json::Value& object) {
        return HttpRequestInfo::makeMail(HttpRequestInfo::readMailEntry(object), true, ", ", state());
    }
};

TEST_F(MailRecord, SixteenRewardsKeepTheFirstFifteenWithAnAmount) {
    Json::Value m = parse(R"({"id": 7, "status": 0, "text_type": 1, "title": {"en": "Gift"},
                              "desc": {"en": "For you"}, "post_date": 0, "reward": []})");
    // Ids run from 300001 to 300016 with amounts from 10 to 25, except that the third reward gets
    // amount 0. That leaves 15 valid rewards, just what a record holds.
    for (int i = 0; i < 16; ++i) {
        Json::Value r(Json::objectValue);
        r["index"] = 300001 + i;
        r["value"] = i == 2 ? 0 : 10 + i;
        m["reward"].append(r);
    }
    const auto record = mail(m);
    // The count has to be asserted before the ids are read, since front, back and ids[2] need a
    // filled list.
    ASSERT_EQ(record->rewardCount, MailInfo::kMaxRewards);
    std::vector<int> ids;
    for (int i = 0; i < record->rewardCount; ++i) {
        EXPECT_GT(record->rewards[static_cast<std::size_t>(i)].amount, 0) << i;
        ids.push_back(record->rewards[static_cast<std::size_t>(i)].itemId.getInt());
    }
    EXPECT_EQ(ids.front(), 300001);
    EXPECT_EQ(ids[2], 300004) << "the reward of amount 0 is skipped";
    EXPECT_EQ(ids.back(), 300016) << "the sixteenth takes the skipped one's place";
}

TEST_F(MailRecord, AFreeTextFallsBackToEnglishWhereTheLanguageHasNone) {
    struct Case {
        const char* texts;
        const char* language;
        const char* shown;
    } cases[] = {
        {R"({"en": "Hello"})", "kr", "Hello"},
        {R"({"kr": "", "en": "Hello"})", "kr", "Hello"},
        {R"({"kr": null, "en": "Hello"})", "kr", "Hello"},
        {R"({"kr": "Annyeong", "en": "Hello"})", "kr", "Annyeong"},
        {R"({"kr": 5})", "kr", ""},
        {R"("Hello")", "en", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MailInfo::localText(parse(c.texts), c.language), c.shown) << c.texts;
    // An empty text takes the title.
    const auto record =
        mail(parse(R"({"id": 1, "status": 0, "text_type": 1, "title": {"en": "Only a title"}, "desc": {}})"));
    EXPECT_EQ(record->title, "Only a title");
    EXPECT_EQ(record->text, "Only a title");
}

TEST_F(MailRecord, PermanentMailsAreInNeitherBulkList) {
    // The mail list belongs to the shared player state. It is emptied first so that only the rows
    // below are counted, and again at the end so that none of them stay behind.
    state()->mailList.clear();
    struct Row {
        int64_t id;
        int16_t status;
        bool permanent;
    } rows[] = {{1, 0, false}, {2, 1, false}, {3, 2, false}, {4, 0, true}, {5, 1, true}, {6, 2, true}};
    for (const Row& r : rows) {
        auto m = std::make_unique<MailInfo>();
        m->mailId = r.id;
        m->status = r.status;
        m->permanent = r.permanent;
        state()->mailList.push_back(std::move(m));
    }
    // Status 0 is only in the reward list, 2 only in the delete list, and 1 in both, which is why
    // mail 2 appears twice. Mails 4 to 6 repeat the three statuses as permanent and drop out of
    // both.
    EXPECT_EQ(HttpRequestInfo::bulkRewardIds(state()), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(HttpRequestInfo::bulkDeleteIds(state()), (std::vector<std::int64_t>{2, 3}));
    state()->mailList.clear();
}

TEST_F(MailRecord, AnEnglishTextAboutPurchasingMarksAPurchaseDelivery) {
    // The word may stand in either of the two texts, but only the English one is searched: the
    // same word under "kr" does not mark the mail.
    EXPECT_TRUE(MailInfo::isPurchaseText(parse(R"({"en": "Thank you for purchasing"})"), Json::Value()));
    EXPECT_TRUE(MailInfo::isPurchaseText(parse(R"({"en": "Gift"})"), parse(R"({"en": "purchasing bonus"})")));
    EXPECT_FALSE(MailInfo::isPurchaseText(parse(R"({"kr": "purchasing", "en": "Gift"})"), Json::Value()));
    EXPECT_TRUE(HttpRequestInfo::readMailEntry(parse(R"({"id": 1, "text_type": 1,
        "title": {"en": "Your purchasing reward"}, "desc": {"en": "x"}})"))
                    .purchase);
}

}  // namespace
}  // namespace mailinfotest
}  // namespace eventstest
