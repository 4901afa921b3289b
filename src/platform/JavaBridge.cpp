#include "platform/JavaBridge.h"

namespace platform {

JavaBridge* JavaBridge::getInstance() {
    static JavaBridge instance;
    return &instance;
}

void JavaBridge::registerMethod(const std::string& className, const std::string& method,
                                const std::string& signature, Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers[Key(className, method, signature)] = std::move(handler);
}

void JavaBridge::unregisterMethod(const std::string& className, const std::string& method,
                                  const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers.erase(Key(className, method, signature));
}

JavaValue JavaBridge::defaultResult(const std::string& signature) {
    std::size_t close = signature.rfind(')');
    std::string ret = close == std::string::npos ? std::string() : signature.substr(close + 1);
    if (ret == "Z") return false;
    if (ret == "I" || ret == "B" || ret == "S" || ret == "C") return 0;
    if (ret == "J") return 0LL;
    if (ret == "F") return 0.0f;
    if (ret == "D") return 0.0;
    if (ret == "Ljava/lang/String;") return std::string();
    return std::monostate();
}

JavaValue JavaBridge::callStatic(const std::string& className, const std::string& method,
                                 const std::string& signature, const JavaArgs& args) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(Call{className, method, signature, args});
        auto it = m_handlers.find(Key(className, method, signature));
        if (it != m_handlers.end()) handler = it->second;
    }
    // The handler runs outside the lock: it may call back into the bridge.
    JavaValue fallback = defaultResult(signature);
    if (!handler) return fallback;
    JavaValue result = handler(args);
    // A handler answering with the wrong type is treated like a failed call.
    return result.index() == fallback.index() ? result : fallback;
}

void JavaBridge::callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature, const JavaArgs& args) {
    callStatic(className, method, signature, args);
}

bool JavaBridge::callStaticBooleanMethod(const std::string& className, const std::string& method,
                                         const std::string& signature, const JavaArgs& args) {
    JavaValue v = callStatic(className, method, signature, args);
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

int JavaBridge::callStaticIntMethod(const std::string& className, const std::string& method,
                                    const std::string& signature, const JavaArgs& args) {
    JavaValue v = callStatic(className, method, signature, args);
    const int* i = std::get_if<int>(&v);
    return i ? *i : 0;
}

std::string JavaBridge::callStaticStringMethod(const std::string& className, const std::string& method,
                                               const std::string& signature, const JavaArgs& args) {
    JavaValue v = callStatic(className, method, signature, args);
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

std::vector<JavaBridge::Call> JavaBridge::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void JavaBridge::clearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

void JavaBridge::registerNative(const std::string& className, const std::string& method, NativeMethod native) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_natives[{className, method}] = std::move(native);
}

bool JavaBridge::invokeNative(const std::string& className, const std::string& method, const JavaArgs& args) {
    NativeMethod native;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_natives.find({className, method});
        if (it == m_natives.end()) return false;
        native = it->second;
    }
    native(args);
    return true;
}

}  // namespace platform
