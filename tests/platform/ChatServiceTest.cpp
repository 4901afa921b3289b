/*
 * Drives the chat service the way the program reaches it, through static calls on the Java bridge,
 * and checks both what the service remembers and which natives come back. The fixture installs the
 * Java side, resets the service and registers four natives that append to a shared record. Calls
 * go out through one helper, and replies arrive on the Java thread, so a test waits for that
 * thread before it reads the record.
 */
#include "platform/ChatService.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"

namespace {

using platform::ChatService;
using platform::JavaArgs;
using platform::JavaBridge;
using platform::JavaSide;
using Answer = ChatService::Answer;

constexpr const char* kLogin = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kString = "(Ljava/lang/String;)V";

// Records which chat natives the Java side called, in order (Java thread). The natives stay
// registered after the test, so they hold their record themselves.
class ChatServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaSide::getInstance()->install();
        service->reset();
        for (const char* name :
             {"nativeOnLoginComplete", "nativeOnLoginFail", "nativeOnJoinComplete", "nativeOnJoinFail"})
            bridge->registerNative(JavaSide::kActivityClass, name, [record = reports, name](const JavaArgs& args) {
                // A call with no arguments, or whose first argument is no string, is logged by
                // name alone; otherwise the string follows, so a join of "g" becomes
                // "nativeOnJoinComplete g".
                const std::string* channel = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
                record->push_back(std::string(name) + (channel ? " " + *channel : ""));
            });
    }
    void TearDown() override {
        // Replies still queued must finish before the reset, or they would arrive in the next
        // test's state.
        ASSERT_TRUE(bridge->waitForJavaThread(std::chrono::seconds(60)));
        service->reset();
    }
    void call(const char* method, const char* signature, const JavaArgs& args = {}) {
        bridge->callStaticVoidMethod(JavaSide::kActivityClass, method, signature, args);
    }

    JavaBridge* bridge = JavaBridge::getInstance();
    ChatService* service = ChatService::getInstance();
    // Written on the Java thread, read once it is idle.
    std::shared_ptr<std::vector<std::string>> reports = std::make_shared<std::vector<std::string>>();
};

TEST_F(ChatServiceTest, LoginAndJoinAnswerByScriptOldestFirstThenComplete) {
    // Each scripted answer serves one call and an empty script means success: the first login
    // fails and the second completes, the join of "w" gets no reply and the join of "g" completes.
    service->scriptLogin(Answer::Fail);
    service->scriptJoin(Answer::Silent);
    const JavaArgs login{std::string("u"), std::string("t"), std::string("n"), std::string("p")};
    call("TalkPlusLogin", kLogin, login);
    call("TalkPlusLogin", kLogin, login);
    call("TalkPlusJoinChannel", kString, {std::string("w")});
    call("TalkPlusJoinChannel", kString, {std::string("g")});
    ASSERT_TRUE(bridge->waitForJavaThread(std::chrono::seconds(60)));
    EXPECT_EQ(*reports,
              (std::vector<std::string>{"nativeOnLoginFail", "nativeOnLoginComplete", "nativeOnJoinComplete g"}));
    EXPECT_TRUE(service->isLoggedIn());
    EXPECT_EQ(service->joinedChannels(), std::set<std::string>{"g"});

    call("TalkPlusLeaveChannel", kString, {std::string("g")});
    // Read without waiting for the Java thread, so leaving must have taken effect by the time the
    // call returns.
    EXPECT_TRUE(service->joinedChannels().empty());
    call("TalkPlusJoinChannel", kString, {std::string("w")});
    call("TalkPlusLogout", "()V");
    EXPECT_FALSE(service->isLoggedIn());
    EXPECT_TRUE(service->joinedChannels().empty());
}

TEST_F(ChatServiceTest, EveryCallIsRecordedWithNullStringsAsEmpty) {
    call("TalkPlusInit", "()V");
    call("setGuildName", kString, {std::monostate()});
    call("TalkPlusSendMessage", "(Ljava/lang/String;Ljava/lang/String;)V", {std::string("w"), std::string("hi")});
    EXPECT_TRUE(service->isInitialised());
    EXPECT_EQ(service->guildName(), "");
    const auto requests = service->requests();
    // The service is a singleton, so an exact count needs a request list that starts empty. Index
    // 0 is the init call.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].method, "setGuildName");
    EXPECT_EQ(requests[1].args, std::vector<std::string>{""});
    EXPECT_EQ(requests[2].args, (std::vector<std::string>{"w", "hi"}));
}

}  // namespace
