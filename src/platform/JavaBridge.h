#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace platform {

// A reference to a Java object (the activity, for instance), as a static call hands it out.
// Headless it is only a class path and a number that names the instance.
struct JavaObject {
    std::string className;
    std::uint64_t id = 0;
    bool operator==(const JavaObject&) const = default;
};

// One argument or result of a Java call: void / null, boolean, int, long, float, double,
// String or an object reference.
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// The bridge to the Java side: static and instance method calls by class path, method name
// and JNI signature, and the way back for the Java side's native callbacks.
//
// Headless, a call is answered by the handler registered for its class, method and
// signature; a call nobody answers returns the default of its return type (as a missing
// Java method leaves the call's result untouched) and is still recorded. Arguments that do
// not fit the signature are refused (logged, not answered): on a phone such a call would
// take the process down.
//
// The Java side has a thread of its own: native callbacks are delivered from it, as on a
// phone, never from the frame thread.
class JavaBridge {
public:
    using Handler = std::function<JavaValue(const JavaArgs&)>;
    using InstanceHandler = std::function<JavaValue(const JavaObject& self, const JavaArgs&)>;
    using NativeMethod = std::function<void(const JavaArgs&)>;

    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        JavaArgs args;
        bool instance = false;  // an instance call on target
        JavaObject target;
    };

    static JavaBridge* getInstance();

    void registerMethod(const std::string& className, const std::string& method, const std::string& signature,
                        Handler handler);
    void registerInstanceMethod(const std::string& className, const std::string& method, const std::string& signature,
                                InstanceHandler handler);
    void unregisterMethod(const std::string& className, const std::string& method, const std::string& signature);
    // True when a static or instance handler answers this class, method and signature.
    bool hasMethod(const std::string& className, const std::string& method, const std::string& signature) const;

    JavaValue callStatic(const std::string& className, const std::string& method, const std::string& signature,
                         const JavaArgs& args = {});
    void callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature,
                              const JavaArgs& args = {});
    bool callStaticBooleanMethod(const std::string& className, const std::string& method, const std::string& signature,
                                 const JavaArgs& args = {});
    int callStaticIntMethod(const std::string& className, const std::string& method, const std::string& signature,
                            const JavaArgs& args = {});
    long long callStaticLongMethod(const std::string& className, const std::string& method,
                                   const std::string& signature, const JavaArgs& args = {});
    float callStaticFloatMethod(const std::string& className, const std::string& method, const std::string& signature,
                                const JavaArgs& args = {});
    std::string callStaticStringMethod(const std::string& className, const std::string& method,
                                       const std::string& signature, const JavaArgs& args = {});
    // Null (std::monostate) when unanswered.
    JavaValue callStaticObjectMethod(const std::string& className, const std::string& method,
                                     const std::string& signature, const JavaArgs& args = {});

    // An instance method of className called on object. A null object makes no call (a JNI
    // call on null would crash) and returns the signature's default.
    JavaValue callMethod(const JavaValue& object, const std::string& className, const std::string& method,
                         const std::string& signature, const JavaArgs& args = {});
    void callVoidMethod(const JavaValue& object, const std::string& className, const std::string& method,
                        const std::string& signature, const JavaArgs& args = {});

    // Every call made so far, oldest first.
    std::vector<Call> calls() const;
    void clearCalls();
    // Forgets every handler, native and recorded call, as at start-up: whoever registered
    // them is going away (a host shutting down, the end of a test). Wait for the Java thread
    // first; work it still holds is not dropped.
    void reset();

    // Native side: the functions the Java side may call back, by class path and method name.
    // With a signature, a callback whose arguments do not fit it is refused.
    void registerNative(const std::string& className, const std::string& method, NativeMethod native);
    void registerNative(const std::string& className, const std::string& method, const std::string& signature,
                        NativeMethod native);
    bool hasNative(const std::string& className, const std::string& method) const;
    // Java side: calls a native method on the calling thread; false when none is registered
    // or the arguments were refused.
    bool invokeNative(const std::string& className, const std::string& method, const JavaArgs& args = {});

    // Java side: runs work on the Java side's own thread, one piece after the other in the
    // order handed over.
    void runOnJavaThread(std::function<void()> work);
    // Java side: calls a native method from the Java thread.
    void postNative(const std::string& className, const std::string& method, const JavaArgs& args = {});
    // Waits until the Java thread has run everything handed to it so far; false on time-out.
    bool waitForJavaThread(std::chrono::milliseconds timeout);

    // The value a method with this JNI signature returns when it is not answered.
    static JavaValue defaultResult(const std::string& signature);
    // True when args fit the parameter list of the JNI signature (a String or object
    // parameter also takes null).
    static bool argsMatchSignature(const std::string& signature, const JavaArgs& args);
    // True when value may be returned by a method of this signature.
    static bool resultMatchesSignature(const std::string& signature, const JavaValue& value);

private:
    JavaBridge() = default;
    ~JavaBridge() = delete;  // never destroyed: the Java thread may still deliver at exit
    using Key = std::tuple<std::string, std::string, std::string>;
    struct Native {
        std::string signature;  // empty: arguments are not checked
        NativeMethod method;
    };

    JavaValue dispatch(Call call);
    void javaThreadLoop();

    mutable std::mutex m_mutex;
    std::map<Key, Handler> m_handlers;
    std::map<Key, InstanceHandler> m_instanceHandlers;
    std::map<std::pair<std::string, std::string>, Native> m_natives;
    std::vector<Call> m_calls;

    // The Java thread, started on first use.
    std::mutex m_javaMutex;
    std::condition_variable m_javaWake;
    std::condition_variable m_javaIdle;
    std::deque<std::function<void()>> m_javaQueue;
    bool m_javaStarted = false;
    bool m_javaBusy = false;
};

}  // namespace platform
