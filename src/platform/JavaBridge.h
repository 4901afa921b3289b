#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace platform {

// One argument or result of a Java call: void, boolean, int, long, float, double or String.
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string>;
using JavaArgs = std::vector<JavaValue>;

// The bridge to the Java side: static method calls by class path, method name and JNI
// signature, and the way back for the Java side's native callbacks.
//
// Headless, a call is answered by the handler registered for its class, method and
// signature; a call nobody answers returns the default of its return type (as a missing
// Java method leaves the call's result untouched) and is still recorded.
class JavaBridge {
public:
    using Handler = std::function<JavaValue(const JavaArgs&)>;
    using NativeMethod = std::function<void(const JavaArgs&)>;

    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        JavaArgs args;
    };

    static JavaBridge* getInstance();

    void registerMethod(const std::string& className, const std::string& method, const std::string& signature,
                        Handler handler);
    void unregisterMethod(const std::string& className, const std::string& method, const std::string& signature);

    JavaValue callStatic(const std::string& className, const std::string& method, const std::string& signature,
                         const JavaArgs& args = {});
    void callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature,
                              const JavaArgs& args = {});
    bool callStaticBooleanMethod(const std::string& className, const std::string& method,
                                 const std::string& signature, const JavaArgs& args = {});
    int callStaticIntMethod(const std::string& className, const std::string& method, const std::string& signature,
                            const JavaArgs& args = {});
    std::string callStaticStringMethod(const std::string& className, const std::string& method,
                                       const std::string& signature, const JavaArgs& args = {});

    // Every call made so far, oldest first.
    std::vector<Call> calls() const;
    void clearCalls();

    // Native side: the functions the Java side may call back, by class path and method name.
    void registerNative(const std::string& className, const std::string& method, NativeMethod method_);
    // Java side: calls a native method on the calling thread; false when none is registered.
    bool invokeNative(const std::string& className, const std::string& method, const JavaArgs& args = {});

    // The value a method with this JNI signature returns when it is not answered.
    static JavaValue defaultResult(const std::string& signature);

private:
    JavaBridge() = default;
    using Key = std::tuple<std::string, std::string, std::string>;

    mutable std::mutex m_mutex;
    std::map<Key, Handler> m_handlers;
    std::map<std::pair<std::string, std::string>, NativeMethod> m_natives;
    std::vector<Call> m_calls;
};

}  // namespace platform
