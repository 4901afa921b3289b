#include "platform/JavaBridge.h"

#include <gtest/gtest.h>

#include "platform/Application.h"

using platform::JavaArgs;
using platform::JavaBridge;
using platform::JavaValue;

TEST(JavaBridge, UnansweredCallsGiveTheDefaultOfTheirSignature) {
    auto* bridge = JavaBridge::getInstance();
    EXPECT_EQ(bridge->callStaticStringMethod("org/app/Main", "getCountryCode", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(bridge->callStaticBooleanMethod("org/app/Main", "isSignedIn", "()Z"));
    EXPECT_EQ(bridge->callStaticIntMethod("org/app/Main", "x", "(I)I", {JavaValue(3)}), 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(JavaBridge::defaultResult("(Ljava/lang/String;)V")));
    EXPECT_TRUE(std::holds_alternative<long long>(JavaBridge::defaultResult("()J")));
    ASSERT_EQ(bridge->calls().size(), 3u);
    EXPECT_EQ(bridge->calls()[2].method, "x");
    EXPECT_EQ(std::get<int>(bridge->calls()[2].args[0]), 3);
}

TEST(JavaBridge, RegisteredHandlersAnswerByClassMethodAndSignature) {
    auto* bridge = JavaBridge::getInstance();
    bridge->registerMethod("org/app/Main", "getCountryCode", "()Ljava/lang/String;",
                           [](const JavaArgs&) { return JavaValue(std::string("KR")); });
    bridge->registerMethod("org/app/Main", "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                           [](const JavaArgs& a) { return a.at(0); });
    // A handler answering with the wrong type counts as no answer.
    bridge->registerMethod("org/app/Main", "bad", "()Z", [](const JavaArgs&) { return JavaValue(5); });
    EXPECT_EQ(bridge->callStaticStringMethod("org/app/Main", "getCountryCode", "()Ljava/lang/String;"), "KR");
    EXPECT_EQ(bridge->callStaticStringMethod("org/app/Other", "getCountryCode", "()Ljava/lang/String;"), "");
    EXPECT_EQ(bridge->callStaticStringMethod("org/app/Main", "echo", "(Ljava/lang/String;)Ljava/lang/String;",
                                             {JavaValue(std::string("hi"))}),
              "hi");
    EXPECT_FALSE(bridge->callStaticBooleanMethod("org/app/Main", "bad", "()Z"));
    bridge->unregisterMethod("org/app/Main", "getCountryCode", "()Ljava/lang/String;");
    EXPECT_EQ(bridge->callStaticStringMethod("org/app/Main", "getCountryCode", "()Ljava/lang/String;"), "");
}

TEST(JavaBridge, NativeCallbacksReachTheirRegisteredFunction) {
    auto* bridge = JavaBridge::getInstance();
    std::vector<std::string> seen;
    EXPECT_FALSE(bridge->invokeNative("org/app/Main", "nativeOnLoginComplete"));
    bridge->registerNative("org/app/Main", "nativeOnMessageReceived",
                           [&](const JavaArgs& a) { seen.push_back(std::get<std::string>(a.at(0))); });
    EXPECT_TRUE(bridge->invokeNative("org/app/Main", "nativeOnMessageReceived", {JavaValue(std::string("m1"))}));
    EXPECT_EQ(seen, std::vector<std::string>{"m1"});
}

TEST(PlatformDevice, LanguageCodeAndUrlOpener) {
    EXPECT_EQ(platform::Application::getInstance()->getCurrentLanguageCode(), "en");
    platform::Application::getInstance()->setCurrentLanguageCode("ko");
    EXPECT_EQ(platform::Application::getInstance()->getCurrentLanguageCode(), "ko");
    auto* opener = platform::UrlOpener::getInstance();
    EXPECT_TRUE(opener->openURL("https://example.invalid/terms"));
    EXPECT_EQ(opener->openedUrls(), std::vector<std::string>{"https://example.invalid/terms"});
}
