/*
 * Drives the chat plugin against a scripted chat service and checks its login and join actions,
 * message lists, profile parsing, settings and Java calls. A call goes out through the Java
 * bridge, the service answers on the Java thread, and the answer takes effect only when the
 * scheduler is drained on the test's thread. Most tests therefore act, call settle() and then look
 * at the plugin. The plugin, service, bridge and scheduler are singletons shared by the tests, so
 * the fixture resets them on both sides of each one.
 */
#include "online/PluginTalkPlus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/RXJavaMethods.h"
#include "graphics/RXGraphics.h"
#include "platform/ChatService.h"
#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"
#include "platform/Scheduler.h"
#include "platform/UserDefault.h"
#include "support/TempDir.h"

namespace {

using platform::ChatService;
using platform::JavaBridge;
using Answer = ChatService::Answer;

constexpr const char* kWorld = "0123456789abcdef01234567";
constexpr const char* kPrefix = "https://cdn.example/face/";

// The Java side with the chat natives registered, as after start-up; every test leaves the
// chat singleton as it found it.
class PluginTalkPlusTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::JavaSide::getInstance()->install();
        TalkPlus::TalkPlus_Android::registerNatives();
        service->reset();
        // Runs what an earlier test left queued before fresh(), so that anything those tasks write
        // to the plugin is wiped with the rest.
        platform::Scheduler::getInstance()->runPending();
        // The last call test looks up its own calls in this record, so calls from earlier tests
        // must not remain in it.
        JavaBridge::getInstance()->clearCalls();
        // Must come before the two assignments below, since TearDown() puts these values back.
        saved = {chat->worldChannelId, chat->profilePrefix};
        chat->worldChannelId = kWorld;
        chat->profilePrefix = kPrefix;
        fresh();
    }
    void TearDown() override {
        // Late reports are handled while the fixture still exists. The recorded actions capture
        // this, so fresh() must then take them out of the singleton before the fixture is
        // destroyed.
        settle();
        fresh();
        chat->worldChannelId = saved.worldChannelId;
        chat->profilePrefix = saved.profilePrefix;
        service->reset();
    }
    void fresh() {
        chat->resetLoginAction();
        chat->resetAction();
        chat->requestRunning = chat->loggedIn = false;
        chat->guildChannelId.clear();
        // Null puts the plugin back on its own lists, so the next line empties those and not a
        // test's local lists, which may already be gone.
        chat->setChatLists(nullptr);
        chat->chatLists() = ChatLists();
    }
    // The Java side reports on its thread; the frame's next drain handles the reports.
    void settle() {
        // Waiting only makes sure the reports are queued; their handlers run in the drain that
        // follows, on the calling thread.
        ASSERT_TRUE(JavaBridge::getInstance()->waitForJavaThread(std::chrono::seconds(60)));
        platform::Scheduler::getInstance()->runPending();
    }
    // Fills all four slots, so the content and order of fired show which actions ran and when.
    void recordActions() {
        chat->setLoginActionOk([this] { fired.push_back("login ok"); });
        chat->setLoginActionError([this] { fired.push_back("login error"); });
        chat->setActionOk([this] { fired.push_back("join ok"); });
        chat->setActionError([this] { fired.push_back("join error"); });
    }
    // Without a profile the message gets "3_40", which parses as job 3 and level 40. The text is
    // built from the id, so "m1" arrives as "hello m1".
    void receive(const std::string& channel, const std::string& id, const std::string& profile = "") {
        service->deliverMessage(channel, "Rin", id, "hello " + id,
                                profile.empty() ? kPrefix + std::string("3_40") : profile);
    }

    PluginTalkPlus* chat = PluginTalkPlus::Instance();
    ChatService* service = ChatService::getInstance();
    TalkPlusSettings saved;
    std::vector<std::string> fired;
};

TEST_F(PluginTalkPlusTest, LoginAndJoinAnswerAtTheFramesDrain) {
    recordActions();
    chat->login("5000000001", "token", "Rin", std::string(kPrefix) + "3_40");
    EXPECT_TRUE(chat->requestRunning);
    ASSERT_TRUE(JavaBridge::getInstance()->waitForJavaThread(std::chrono::seconds(60)));
    // The Java thread has finished by now, yet no action has run and the request still counts as
    // running: both change only in the drain.
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(chat->requestRunning);
    platform::Scheduler::getInstance()->runPending();
    EXPECT_EQ(fired, std::vector<std::string>{"login ok"});
    EXPECT_FALSE(chat->requestRunning);
    ASSERT_EQ(service->requests().size(), 1u);
    EXPECT_EQ(service->requests()[0].args,
              (std::vector<std::string>{"5000000001", "token", "Rin", std::string(kPrefix) + "3_40"}));

    chat->joinChannel(kWorld);
    EXPECT_TRUE(chat->requestRunning);
    settle();
    EXPECT_EQ(fired, (std::vector<std::string>{"login ok", "join ok"}));
    EXPECT_EQ(service->joinedChannels(), std::set<std::string>{kWorld});

    // Each action is used once: a second success finds its slot empty.
    chat->joinChannel("C1KR_T9");
    settle();
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(PluginTalkPlusTest, FailuresFireTheErrorActionAndASilentSideKeepsTheRequestRunning) {
    recordActions();
    service->scriptLogin(Answer::Fail);
    service->scriptJoin(Answer::Fail);
    // The two requests go out back to back, so the join is made while the login still counts as
    // running. Their failures are handled in the order of the calls.
    chat->login("1", "t", "n", "p");
    chat->joinChannel(kWorld);
    settle();
    EXPECT_EQ(fired, (std::vector<std::string>{"login error", "join error"}));
    EXPECT_FALSE(chat->requestRunning);

    // A silent service sends no report, so the drain finds nothing that would clear
    // requestRunning. fresh() clears it for the next test.
    service->scriptJoin(Answer::Silent);
    chat->joinChannel(kWorld);
    settle();
    EXPECT_TRUE(chat->requestRunning);
}

TEST_F(PluginTalkPlusTest, AnEmptyActionKeepsTheSlotsFunctionAndResetEmptiesIt) {
    chat->setActionOk([this] { fired.push_back("first"); });
    chat->setActionOk(nullptr);
    chat->setLoginActionError([this] { fired.push_back("login error"); });
    chat->setLoginActionError(PluginTalkPlus::Action());
    // The handlers are called directly here, so the actions fire at once with no Java thread or
    // drain between.
    chat->onJoinComplete(kWorld);
    chat->onLoginFail();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "login error"}));

    // These two slots were not used above. If the count stays at two, it is the reset that emptied
    // them and not an earlier call that used them up.
    chat->setLoginActionOk([this] { fired.push_back("login ok"); });
    chat->setActionError([this] { fired.push_back("join error"); });
    chat->resetLoginAction();
    chat->resetAction();
    chat->onLoginComplete();
    chat->onJoinFail();
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(PluginTalkPlusTest, MessagesAreKeptOncePerListAndOnlyTheWorldChannelFillsTheWorldList) {
    receive(kWorld, "m1");
    receive(kWorld, "m1");
    receive("C1KR_T9", "m1");  // another channel, even with no guild channel set
    receive("C1KR_T9", "m2");
    receive(std::string(kWorld) + " ", "m3");  // not exactly the world channel
    settle();
    const ChatLists& lists = chat->chatLists();
    // The repeated "m1" is dropped from the world list, but the same id is still kept in the guild
    // list, because ids are compared within one list only. The guild list ends as m1, m2, m3.
    ASSERT_EQ(lists.worldChatList.size(), 1u);
    EXPECT_EQ(lists.worldChatList[0]->sender, "Rin");
    EXPECT_EQ(lists.worldChatList[0]->message, "hello m1");
    EXPECT_EQ(lists.worldChatList[0]->faceIcon, 3);
    EXPECT_EQ(lists.worldChatList[0]->level, 40);
    ASSERT_EQ(lists.guildChatList.size(), 3u);
    EXPECT_EQ(lists.guildChatList[2]->messageId, "m3");
    EXPECT_TRUE(lists.worldChatNew);
    EXPECT_TRUE(lists.guildChatNew);
}

TEST_F(PluginTalkPlusTest, TheProfileTextGivesJobAndLevel) {
    const std::string p = kPrefix;
    struct Case {
        std::string profile;
        bool kept;
        int job, level;
    };
    // With the prefix removed, the text should be job, underscore, level. If the prefix or the
    // level part is absent, the message is kept with -1 for both; a part that is no number or does
    // not fit an int drops it. Leading spaces, signs and trailing characters are accepted, so "
    // -3_+7z" gives -3 and 7. A newline after the digits ends the level, but one straight after
    // the underscore drops the message.
    const Case cases[] = {
        {p + "12_34", true, 12, 34},
        {p + "12", true, -1, -1},
        {p + "a_1", false, 0, 0},
        {"12_34", true, -1, -1},            // no prefix
        {"x" + p + "12_34", true, -1, -1},  // the prefix only somewhere inside
        {p, true, -1, -1},
        {p + "12_", true, -1, -1},
        {p + "_5", false, 0, 0},
        {p + " -3_+7z", true, -3, 7},
        {p + "5_6\n99", true, 5, 6},
        {p + "5_\n6", false, 0, 0},
        {p + "2147483647_-2147483648", true, 2147483647, -2147483647 - 1},
        {p + "2147483648_1", false, 0, 0},
        {p + "1_99999999999999999999", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        int job = 0, level = 0;
        EXPECT_EQ(chat->parseProfile(c.profile, &job, &level), c.kept);
        // The zeros in the dropped rows are fillers and are never compared.
        if (!c.kept) continue;
        EXPECT_EQ(job, c.job);
        EXPECT_EQ(level, c.level);
    }
    // An empty prefix reads the whole text.
    chat->profilePrefix.clear();
    int job = 0, level = 0;
    // With the prefix still set this text would give -1 and -1, like the "12_34" row above.
    EXPECT_TRUE(chat->parseProfile("7_8", &job, &level));
    EXPECT_EQ(job, 7);
    EXPECT_EQ(level, 8);

    // A dropped message leaves no record and no flag.
    chat->profilePrefix = p;
    // The same "a_1" profile, now sent through the whole delivery path.
    receive(kWorld, "bad", p + "a_1");
    settle();
    EXPECT_TRUE(chat->chatLists().worldChatList.empty());
    EXPECT_FALSE(chat->chatLists().worldChatNew);
}

TEST_F(PluginTalkPlusTest, AClearEmptiesOneListAndKeepsItsFlag) {
    receive(kWorld, "w1");
    receive("C1KR_T9", "g1");
    service->deliverClear(kWorld);
    settle();
    EXPECT_TRUE(chat->chatLists().worldChatList.empty());
    EXPECT_TRUE(chat->chatLists().worldChatNew);
    EXPECT_EQ(chat->chatLists().guildChatList.size(), 1u);
    // Any id other than the world channel's empties the guild list, even one that no message came
    // from.
    service->deliverClear("anything else");
    settle();
    EXPECT_TRUE(chat->chatLists().guildChatList.empty());
    EXPECT_TRUE(chat->chatLists().guildChatNew);
}

TEST_F(PluginTalkPlusTest, AnEventWithANullStringIsDropped) {
    // std::monostate stands for a null Java string, here in the sender's place. One null argument
    // is enough to drop the whole event.
    service->deliver("nativeOnMessageReceived", {std::string(kWorld), std::monostate(), std::string("m1"),
                                                 std::string("t"), std::string(kPrefix) + "1_1"});
    service->deliver("nativeClearChatInfo", {std::monostate()});
    recordActions();
    service->deliver("nativeOnJoinComplete", {std::monostate()});
    // Waits without draining on purpose: settle() would empty the queue, and the zero below would
    // no longer show that the events were dropped before anything was scheduled.
    ASSERT_TRUE(JavaBridge::getInstance()->waitForJavaThread(std::chrono::seconds(60)));
    EXPECT_EQ(platform::Scheduler::getInstance()->pendingCount(), 0u);
    EXPECT_TRUE(chat->chatLists().worldChatList.empty());
    EXPECT_TRUE(fired.empty());
}

TEST_F(PluginTalkPlusTest, MessagesGoToThePlayerStatesListsOnceSet) {
    ChatLists playerLists;
    chat->setChatLists(&playerLists);
    receive(kWorld, "m1");
    settle();
    EXPECT_EQ(playerLists.worldChatList.size(), 1u);
    // The plugin holds a pointer to the local lists, so it must be released before they go out of
    // scope. Its own lists are still empty, which shows that the message was stored in one place
    // only.
    chat->setChatLists(nullptr);
    EXPECT_TRUE(chat->chatLists().worldChatList.empty());
}

TEST_F(PluginTalkPlusTest, TheTranslateCodeFollowsTheLanguageIndex) {
    RXGraphics* g = RXGraphics::Instance();
    const int savedIndex = g->languageIndex;
    // The last three rows, above 9 or below 0, all fall back to "en".
    const std::pair<int, const char*> cases[] = {{0, "ko"},  {2, "zh-TW"}, {3, "zh-CN"}, {9, "fr"},
                                                 {10, "en"}, {25, "en"},   {-1, "en"}};
    for (const auto& [index, code] : cases) {
        g->languageIndex = index;
        EXPECT_EQ(chat->getTranslateCode(), code) << index;
    }
    g->languageIndex = savedIndex;
}

TEST_F(PluginTalkPlusTest, EveryChatCallGoesOutAsItsRowSays) {
    chat->init();
    chat->setGuildName("Lions");
    chat->chatSendMessage(kWorld, "hi");
    chat->createChannel("c2");
    chat->leaveChannel("c2");
    chat->leaveAllChannel();
    chat->logout();
    chat->deleteUser();
    chat->login("1", "t", "n", "p");
    chat->joinChannel("c1");
    settle();
    EXPECT_TRUE(service->isInitialised());
    EXPECT_EQ(service->guildName(), "Lions");
    // Requests are recorded in call order, so index 1 is the second call above and index 2 the
    // message.
    EXPECT_EQ(service->requests()[1].method, "setGuildName");
    EXPECT_EQ(service->requests()[2].args, (std::vector<std::string>{kWorld, "hi"}));

    // A set is enough, since each row only has to be found once by class, method and signature.
    std::set<std::tuple<std::string, std::string, std::string>> made;
    for (const auto& call : JavaBridge::getInstance()->calls())
        made.insert({call.className, call.method, call.signature});
    int statics = 0, natives = 0;
    for (const RX::JavaMethodInfo& row : RX::kJavaMethods) {
        if (!RX::isChatMethod(row.id)) continue;
        if (row.kind == RX::JavaCallKind::Static) {
            ++statics;
            EXPECT_EQ(made.count({row.className, row.method, row.signature}), 1u) << row.method;
        } else {
            ++natives;
            // Native rows are not called here; they only have to be registered, which SetUp() did.
            EXPECT_TRUE(JavaBridge::getInstance()->hasNative(row.className, row.method)) << row.method;
        }
    }
    // Ten matches the ten different calls made above. The fixed totals also fail the test if the
    // loop skips rows or the table gains a chat row that is not covered here.
    EXPECT_EQ(statics, 10);
    EXPECT_EQ(natives, 17);
}

TEST_F(PluginTalkPlusTest, TheChannelAndPrefixAreSettings) {
    testsupport::ScopedPlatformPaths paths;
    platform::UserDefault* store = platform::UserDefault::getInstance();
    EXPECT_EQ(TalkPlusSettings::load().worldChannelId, "");
    EXPECT_EQ(TalkPlusSettings::load().profilePrefix, "");
    store->setStringForKey(TalkPlusSettings::kWorldChannelIdKey, kWorld);
    store->setStringForKey(TalkPlusSettings::kProfilePrefixKey, kPrefix);
    // Each load() reads the store again, so the values set after the empty loads above are seen at
    // once.
    const TalkPlusSettings s = TalkPlusSettings::load();
    EXPECT_EQ(s.worldChannelId, kWorld);
    EXPECT_EQ(s.profilePrefix, kPrefix);
    // The store is a singleton, so the keys are removed again for the tests that follow.
    store->deleteValueForKey(TalkPlusSettings::kWorldChannelIdKey);
    store->deleteValueForKey(TalkPlusSettings::kProfilePrefixKey);
}

}  // namespace
