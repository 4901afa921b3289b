/*
 * Tests the bridge that stands between native code and Java methods, in both directions. Calls to
 * Java name a class, a method and a signature; the arguments are checked against the signature,
 * the call is recorded, and a registered handler or a default supplies the result. Calls back into
 * native code are queued on a single Java thread and checked against the signature given at
 * registration. Each test holds its own scoped services, and the exact call counts depend on
 * starting from an empty record.
 */
#include "platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/LogCapture.h"
#include "support/ScopedServices.h"

using platform::JavaArgs;
using platform::JavaBridge;
using platform::JavaObject;
using platform::JavaValue;

namespace {
constexpr const char* kClass = "com/example/Helper";
constexpr auto kWait = std::chrono::seconds(5);
}  // namespace

TEST(JavaBridge, ArgumentsAreCheckedAgainstTheSignature) {
    testsupport::ScopedServices services;
    struct Case {
        const char* signature;
        JavaArgs args;
        bool fits;
    };
    const Case cases[] = {
        {"()V", {}, true},
        {"()V", {1}, false},
        {"(I)V", {1}, true},
        {"(I)V", {1LL}, false},
        {"(I)V", {true}, false},
        {"(IF)V", {1, 0.5f}, true},
        {"(IF)V", {1, 0.5}, false},  // a double is no float
        {"(DLjava/lang/String;)V", {1.5, std::string("EUR")}, true},
        {"(Ljava/lang/String;)V", {std::monostate()}, true},  // a null String
        {"(Ljava/lang/String;)V", {7}, false},
        {"(Ljava/lang/Object;)V", {JavaObject{"a/B", 1}}, true},
        {"([I)V", {JavaObject{"[I", 2}}, true},
        {"(ZJ)V", {false, 3LL}, true},
        {"(III)V", {1, 2}, false},
        {"(Ljava/lang/String)V", {std::string("x")}, false},  // no ';'
        {"I)V", {1}, false},
        {"(V)V", {std::monostate()}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JavaBridge::argsMatchSignature(c.signature, c.args), c.fits) << c.signature;
    }
}

TEST(JavaBridge, UnansweredCallsGiveTheDefaultOfTheirReturnType) {
    testsupport::ScopedServices services;
    auto* bridge = JavaBridge::getInstance();
    // Comparing variants compares the held type as well as the value, so an int 0 would not pass
    // for the long or float default.
    EXPECT_EQ(bridge->callStatic(kClass, "a", "()Z"), JavaValue(false));
    EXPECT_EQ(bridge->callStatic(kClass, "b", "()I"), JavaValue(0));
    EXPECT_EQ(bridge->callStatic(kClass, "c", "()J"), JavaValue(0LL));
    EXPECT_EQ(bridge->callStatic(kClass, "d", "()F"), JavaValue(0.0f));
    EXPECT_EQ(bridge->callStatic(kClass, "e", "()Ljava/lang/String;"), JavaValue(std::string()));
    EXPECT_EQ(bridge->callStatic(kClass, "f", "()Ljava/lang/Object;"), JavaValue(std::monostate()));
    EXPECT_EQ(bridge->calls().size(), 6u);  // recorded all the same
}

TEST(JavaBridge, AnswerOfTheWrongTypeReadsAsTheDefault) {
    testsupport::ScopedServices services;
    auto* bridge = JavaBridge::getInstance();
    // The handler answers an int method with a string. The caller gets 0: the text "7" is not
    // converted.
    bridge->registerMethod(kClass, "count", "()I", [](const JavaArgs&) -> JavaValue { return std::string("7"); });
    bridge->registerMethod(kClass, "activity", "()Ljava/lang/Object;", [](const JavaArgs&) -> JavaValue {
        return JavaObject{"a/Activity", 1};
    });
    EXPECT_EQ(bridge->callStaticIntMethod(kClass, "count", "()I"), 0);
    EXPECT_EQ(bridge->callStaticObjectMethod(kClass, "activity", "()Ljava/lang/Object;"),
              JavaValue(JavaObject{"a/Activity", 1}));
}

TEST(JavaBridge, CallWithArgumentsThatDoNotFitIsRefused) {
    testsupport::ScopedServices services;
    testsupport::LogCapture log;
    auto* bridge = JavaBridge::getInstance();
    int answered = 0;
    bridge->registerMethod(kClass, "set", "(I)V", [&](const JavaArgs&) -> JavaValue {
        ++answered;
        return std::monostate();
    });
    // The check comes before everything else: a refused call neither runs the handler nor enters
    // the record, and leaves only a log line naming the method and signature.
    bridge->callStaticVoidMethod(kClass, "set", "(I)V", {std::string("1")});
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_TRUE(log.contains("com/example/Helper.set (I)V"));
    bridge->callStaticVoidMethod(kClass, "set", "(I)V", {1});
    EXPECT_EQ(answered, 1);
}

TEST(JavaBridge, InstanceCallsReachTheObjectAndSkipNull) {
    testsupport::ScopedServices services;
    testsupport::LogCapture log;
    auto* bridge = JavaBridge::getInstance();
    std::vector<std::pair<std::uint64_t, int>> seen;
    bridge->registerInstanceMethod(kClass, "send", "(I)V", [&](const JavaObject& self, const JavaArgs& args) {
        seen.emplace_back(self.id, std::get<int>(args[0]));
        return JavaValue();
    });
    bridge->callVoidMethod(JavaObject{kClass, 42}, kClass, "send", "(I)V", {3});
    // An empty value as the target stands for a null object. The call is dropped with a log line
    // and is not recorded, so the record holds just the call on object 42.
    bridge->callVoidMethod(std::monostate(), kClass, "send", "(I)V", {4});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(std::uint64_t{42}, 3));
    auto calls = bridge->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].instance);
    EXPECT_EQ(calls[0].target.id, 42u);
    EXPECT_TRUE(log.contains("null object"));
    // An instance method does not answer a static call of the same name.
    bridge->callStaticVoidMethod(kClass, "send", "(I)V", {5});
    EXPECT_EQ(seen.size(), 1u);
    // The lookup finds instance methods too, although a static call does not reach them.
    EXPECT_TRUE(bridge->hasMethod(kClass, "send", "(I)V"));
}

TEST(JavaBridge, JavaThreadRunsWorkInOrderOffTheCallingThread) {
    testsupport::ScopedServices services;
    auto* bridge = JavaBridge::getInstance();
    std::mutex m;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 20; ++i) {
        // The index is copied because the loop moves on before the work runs. The other captures
        // are references to locals, so the test has to wait for the thread before it returns.
        bridge->runOnJavaThread([&, i] {
            std::lock_guard<std::mutex> lock(m);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    // The wait must come before the lock: holding the mutex here would block the queued work and
    // the wait could not succeed.
    ASSERT_TRUE(bridge->waitForJavaThread(kWait));
    std::lock_guard<std::mutex> lock(m);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
    for (auto id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, threads[0]);  // one Java thread
    }
}

TEST(JavaBridge, NativesAreDeliveredFromTheJavaThreadAndChecked) {
    testsupport::ScopedServices services;
    testsupport::LogCapture log;
    auto* bridge = JavaBridge::getInstance();
    std::mutex m;
    std::vector<int> got;
    std::thread::id from;
    bridge->registerNative(kClass, "notify", "(I)V", [&](const JavaArgs& args) {
        std::lock_guard<std::mutex> lock(m);
        got.push_back(std::get<int>(args[0]));
        from = std::this_thread::get_id();
    });
    // Of three posts only the first reaches the handler. The second carries a string where an int
    // is registered and is refused, and the third names no registered native; both failures show
    // up in the log, since they are found on the Java thread.
    bridge->postNative(kClass, "notify", {5});
    bridge->postNative(kClass, "notify", {std::string("bad")});
    bridge->postNative(kClass, "missing", {});
    ASSERT_TRUE(bridge->waitForJavaThread(kWait));
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(got, std::vector<int>{5});
    EXPECT_NE(from, std::this_thread::get_id());
    EXPECT_TRUE(log.contains("native call refused"));
    EXPECT_TRUE(log.contains("no native method com/example/Helper.missing"));
    EXPECT_TRUE(bridge->hasNative(kClass, "notify"));
    // A direct invocation, unlike a posted one, tells its caller through the return value that no
    // such native exists.
    EXPECT_FALSE(bridge->invokeNative(kClass, "missing"));
}
