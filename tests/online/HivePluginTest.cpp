#include "online/HivePlugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/RXGraphics.h"
#include "platform/AccountSdk.h"
#include "platform/Scheduler.h"
#include "support/TempDir.h"

namespace {

using Op = platform::AccountSdk::Operation;
using hive::ProviderType;

hive::PlayerInfo player(std::int64_t id, std::vector<ProviderType> providers) {
    hive::PlayerInfo p;
    p.playerId = id;
    p.playerName = "name" + std::to_string(id);
    p.playerToken = "token";
    p.did = "device";
    p.playerImageUrl = "https://img/" + std::to_string(id);
    for (ProviderType t : providers) p.providerInfoData[t] = {t, hive::ProviderInfo::stringProviderType(t), ""};
    return p;
}

platform::AccountSdk::Outcome outcome(int code, const std::string& message = "",
                                      const hive::PlayerInfo* who = nullptr) {
    platform::AccountSdk::Outcome o;
    o.result.code = code;
    o.result.errorCode = code == 0 ? 0 : 1;
    o.result.errorMessage = message;
    if (who) o.player = std::make_shared<hive::PlayerInfo>(*who);
    return o;
}

// The wrapper is a process singleton: every test starts it as a fresh program would and
// leaves nothing queued behind.
class HivePluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk->reset();
        platform::Scheduler::getInstance()->runPending();
        fresh();
    }
    void TearDown() override {
        settle();
        sdk->reset();
        fresh();
    }
    void fresh() {
        hive->callbackReset();
        hive->sdkBusy = hive->guestLogin = false;
        hive->loginType.clear();
        hive->playerId = 0;
        hive->playerName.clear();
        hive->playerToken.clear();
        hive->did.clear();
        hive->playerImageUrl.clear();
        hive->setLastErrorText("");
    }
    // The SDK answers on its thread; the frame's next drain applies the answer.
    void settle() {
        ASSERT_TRUE(sdk->waitIdle(std::chrono::seconds(60)));
        platform::Scheduler::getInstance()->runPending();
    }
    // Sets every slot to record its name.
    void recordAll() {
        hive->setSuccessCallback([this] { fired.push_back("success"); });
        hive->setFailedCallback([this] { fired.push_back("failed"); });
        hive->setCancelCallback([this] { fired.push_back("cancel"); });
        hive->setlogoutsuccessCallback([this] { fired.push_back("logout"); });
        hive->setConflictPlayerCallback([this] { fired.push_back("conflict"); });
        hive->setExitCallback([this] { fired.push_back("exit"); });
    }

    testsupport::ScopedPlatformPaths paths;
    platform::AccountSdk* sdk = platform::AccountSdk::getInstance();
    HivePlugin* hive = HivePlugin::Instance();
    std::vector<std::string> fired;
};

TEST_F(HivePluginTest, ALinkSuccessTakesTheHighestLinkedProvider) {
    EXPECT_FALSE(hive->IsGuest());
    EXPECT_EQ(hive->GetPlayer_ID(), "0");

    struct Case {
        std::vector<ProviderType> providers;
        const char* loginType;
        bool guest;
    };
    const Case cases[] = {
        {{}, "GUEST", true},
        {{ProviderType::GUEST}, "GUEST", true},
        {{ProviderType::APPLE, ProviderType::GOOGLE}, "APPLE", false},
        {{ProviderType::GUEST, ProviderType::GOOGLE}, "GOOGLE", false},
    };
    std::int64_t id = 5000000000LL;
    for (const Case& c : cases) {
        const hive::PlayerInfo p = player(++id, c.providers);
        sdk->script(Op::Connect, outcome(0, "", &p));
        recordAll();
        hive->LinkAccount("GOOGLE");
        EXPECT_TRUE(hive->sdkBusy);
        settle();
        EXPECT_EQ(hive->GetLoginType(), c.loginType);
        EXPECT_EQ(hive->IsGuest(), c.guest);
        EXPECT_EQ(hive->guestLogin, c.guest);
        EXPECT_EQ(hive->GetPlayer_ID(), std::to_string(id));
        EXPECT_EQ(hive->GetPlayerImageUrl(), p.playerImageUrl);
        EXPECT_FALSE(hive->sdkBusy);
    }
    EXPECT_EQ(fired, std::vector<std::string>(4, "success"));
    ASSERT_EQ(sdk->calls().size(), 4u);
    EXPECT_EQ(sdk->calls()[0].provider, ProviderType::GOOGLE);
}

TEST_F(HivePluginTest, EachResultFiresOneSlotAndFailuresKeepTheirMessage) {
    struct Case {
        Op op;
        int code;
        bool withPlayer;
        const char* fires;
        const char* errorText;  // after the result
    };
    const Case cases[] = {
        {Op::Connect, -1200708, false, "cancel", "msg -1200708"},
        {Op::Connect, -5, false, "failed", "msg -5"},
        {Op::Connect, -1200007, false, "conflict", "before"},
        {Op::SwitchAccount, -1200045, false, "exit", "before"},
        {Op::SwitchAccount, -1200020, true, "success", "before"},
        {Op::SwitchAccount, 0, true, "failed", "msg 0"},
        {Op::ResolveConflict, -1200047, false, "success", "before"},
        {Op::ResolveConflict, 0, false, "failed", "msg 0"},
        {Op::SignOut, 0, false, "logout", "before"},
        {Op::SignOut, -3, false, "failed", "msg -3"},
        {Op::PlayerDelete, 0, false, "logout", "before"},
        {Op::PlayerDelete, -3, false, "failed", "msg -3"},
        {Op::Disconnect, 0, false, "success", "before"},
        {Op::Disconnect, -3, false, "failed", "msg -3"},
    };
    const hive::PlayerInfo p = player(77, {ProviderType::GOOGLE});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.op)) + " " + std::to_string(c.code));
        hive->loginType = "GOOGLE";  // so that unlinking asks the SDK
        hive->setLastErrorText("before");
        fired.clear();
        recordAll();
        sdk->script(c.op, outcome(c.code, "msg " + std::to_string(c.code), c.withPlayer ? &p : nullptr));
        switch (c.op) {
            case Op::Connect:
                hive->LinkAccount("GOOGLE");
                break;
            case Op::Disconnect:
                hive->AccountLinkDisconnect();
                break;
            case Op::SwitchAccount:
                hive->switchAccount();
                break;
            case Op::ResolveConflict:
                hive->resolveConflict();
                break;
            case Op::SignOut:
                hive->signOut();
                break;
            case Op::PlayerDelete:
                hive->playerDelete();
                break;
            default:  // not in the table
                break;
        }
        settle();
        EXPECT_EQ(fired, std::vector<std::string>{c.fires});
        EXPECT_EQ(hive->getLastErrorText(), c.errorText);
    }
}

TEST_F(HivePluginTest, BusyClearsAfterALinkCallbackAndBeforeASwitchCallback) {
    bool busyInLink = false, busyInExit = true;
    hive->setConflictPlayerCallback([&] { busyInLink = hive->sdkBusy; });
    sdk->script(Op::Connect, outcome(-1200007));
    hive->LinkAccount("APPLE");
    settle();
    EXPECT_TRUE(busyInLink);
    EXPECT_FALSE(hive->sdkBusy);

    hive->setExitCallback([&] { busyInExit = hive->sdkBusy; });
    sdk->script(Op::SwitchAccount, outcome(-1200045));
    hive->switchAccount();
    EXPECT_TRUE(hive->sdkBusy);
    settle();
    EXPECT_FALSE(busyInExit);
}

TEST_F(HivePluginTest, AResultWaitsForTheFramesDrain) {
    recordAll();
    hive->signOut();
    ASSERT_TRUE(sdk->waitIdle(std::chrono::seconds(60)));
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(platform::Scheduler::getInstance()->pendingCount(), 1u);
    platform::Scheduler::getInstance()->runPending();
    EXPECT_EQ(fired, std::vector<std::string>{"logout"});

    // A second result finds the slot empty and fires nothing.
    hive->signOut();
    settle();
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(HivePluginTest, UnlinkingAGuestFailsAtOnceWithoutAskingTheSdk) {
    for (const char* type : {"GUEST", "", "FACEBOOK"}) {
        hive->loginType = type;
        fired.clear();
        recordAll();
        hive->AccountLinkDisconnect();
        EXPECT_EQ(fired, std::vector<std::string>{"failed"}) << type;
        EXPECT_EQ(hive->getLastErrorText(), "LoginType Error");
    }
    EXPECT_TRUE(sdk->calls().empty());

    hive->loginType = "SIGNIN_APPLE";
    hive->AccountLinkDisconnect();
    settle();
    ASSERT_EQ(sdk->calls().size(), 1u);
    EXPECT_EQ(sdk->calls()[0].operation, Op::Disconnect);
    EXPECT_EQ(sdk->calls()[0].provider, ProviderType::SIGNIN_APPLE);
}

TEST_F(HivePluginTest, ACallbackMaySetItsOwnSlotAgain) {
    int first = 0, second = 0;
    hive->setlogoutsuccessCallback([&] {
        ++first;
        hive->callbackReset();
        hive->setlogoutsuccessCallback([&] { ++second; });
    });
    hive->signOut();
    settle();
    hive->signOut();
    settle();
    hive->signOut();
    settle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(HivePluginTest, TheGameLanguageReachesTheSdkByTable) {
    RXGraphics* g = RXGraphics::Instance();
    const std::string saved = g->languageCode;
    for (const char* code : {"ru", "kr", "cs", "jp", "fr"}) {
        g->languageCode = code;
        hive->setCurrLanguage();
    }
    g->languageCode = saved;
    EXPECT_EQ(sdk->languages(), (std::vector<std::string>{"ko", "zh-hans", "fr"}));

    hive->sendEvent("GameStart");
    EXPECT_EQ(sdk->events(), std::vector<std::string>{"GameStart"});
}

}  // namespace
