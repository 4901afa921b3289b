/*
 * Stands in for the Java side of JNI with registered C++ functions. Calls towards Java go from the
 * typed wrappers through callStatic or callMethod into dispatch, which checks the arguments
 * against the signature, records the call, runs the matching handler and checks its answer. Calls
 * from Java go through invokeNative, either on the caller's thread or queued by postNative for a
 * single worker thread. m_mutex guards the registrations and the call record, m_javaMutex the
 * queue and its flags; neither is held while a handler, native method or queued work runs.
 */
#include "platform/JavaBridge.h"

#include <thread>

#include "platform/Log.h"

namespace platform {
namespace {

// The kinds a JNI type letter maps to.
enum class Kind { Void, Boolean, Int, Long, Float, Double, String, Object, Bad };

// Reads one type at pos; pos moves past it.
Kind readType(const std::string& sig, std::size_t& pos) {
    if (pos >= sig.size()) return Kind::Bad;
    char c = sig[pos++];
    switch (c) {
        case 'V':
            // Accepted here because it is legal as a return type; parseSignature rejects it among
            // the parameters.
            return Kind::Void;
        case 'Z':
            return Kind::Boolean;
        // Byte, char and short have no JavaValue alternative of their own, so they travel as int.
        case 'B':
        case 'C':
        case 'S':
        case 'I':
            return Kind::Int;
        case 'J':
            return Kind::Long;
        case 'F':
            return Kind::Float;
        case 'D':
            return Kind::Double;
        case 'L': {
            // The class name runs up to the semicolon. In "Ljava/lang/String;I" pos is 1 and the
            // semicolon is at 17, so 16 characters are compared and pos moves on to 18, the 'I'.
            std::size_t end = sig.find(';', pos);
            if (end == std::string::npos) return Kind::Bad;
            bool isString = sig.compare(pos, end - pos, "java/lang/String") == 0;
            pos = end + 1;
            return isString ? Kind::String : Kind::Object;
        }
        case '[': {
            // Recursion consumes the element type, so "[[I" is read as one parameter. An array
            // counts as an Object whatever it holds, and an array of void is malformed.
            Kind element = readType(sig, pos);
            return element == Kind::Bad || element == Kind::Void ? Kind::Bad : Kind::Object;
        }
        default:
            return Kind::Bad;
    }
}

// Parameter kinds and the return kind; false for a malformed signature.
bool parseSignature(const std::string& sig, std::vector<Kind>* params, Kind* ret) {
    // "(ILjava/lang/String;)V" gives the parameters Int and String and the return kind Void. On
    // failure params may already hold some entries, so callers look at it only after true.
    if (sig.empty() || sig[0] != '(') return false;
    std::size_t pos = 1;
    while (pos < sig.size() && sig[pos] != ')') {
        Kind k = readType(sig, pos);
        if (k == Kind::Bad || k == Kind::Void) return false;
        params->push_back(k);
    }
    // The loop ran off the end without meeting the closing parenthesis.
    if (pos >= sig.size()) return false;
    ++pos;
    *ret = readType(sig, pos);
    // Nothing may follow the return type: "()VI" is malformed.
    return *ret != Kind::Bad && pos == sig.size();
}

// Matches the exact alternative and converts nothing: an int passed for 'J' does not fit, it has
// to be a long long. Only String and Object also take null.
bool fits(Kind kind, const JavaValue& v) {
    switch (kind) {
        case Kind::Void:
            return std::holds_alternative<std::monostate>(v);
        case Kind::Boolean:
            return std::holds_alternative<bool>(v);
        case Kind::Int:
            return std::holds_alternative<int>(v);
        case Kind::Long:
            return std::holds_alternative<long long>(v);
        case Kind::Float:
            return std::holds_alternative<float>(v);
        case Kind::Double:
            return std::holds_alternative<double>(v);
        case Kind::String:
            return std::holds_alternative<std::string>(v) || std::holds_alternative<std::monostate>(v);
        case Kind::Object:
            return std::holds_alternative<JavaObject>(v) || std::holds_alternative<std::monostate>(v);
        case Kind::Bad:
            return false;
    }
    return false;
}

std::string describe(const std::string& className, const std::string& method, const std::string& signature) {
    return className + "." + method + " " + signature;
}

}  // namespace

JavaBridge* JavaBridge::getInstance() {
    static JavaBridge* instance = new JavaBridge;
    return instance;
}

void JavaBridge::registerMethod(const std::string& className, const std::string& method, const std::string& signature,
                                Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Registering the same class, method and signature again replaces the earlier handler.
    m_handlers[Key(className, method, signature)] = std::move(handler);
}

void JavaBridge::registerInstanceMethod(const std::string& className, const std::string& method,
                                        const std::string& signature, InstanceHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_instanceHandlers[Key(className, method, signature)] = std::move(handler);
}

void JavaBridge::unregisterMethod(const std::string& className, const std::string& method,
                                  const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The same key may be present in both maps, one static and one instance handler, and both go.
    m_handlers.erase(Key(className, method, signature));
    m_instanceHandlers.erase(Key(className, method, signature));
}

bool JavaBridge::hasMethod(const std::string& className, const std::string& method,
                           const std::string& signature) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    Key key(className, method, signature);
    return m_handlers.count(key) || m_instanceHandlers.count(key);
}

JavaValue JavaBridge::defaultResult(const std::string& signature) {
    std::vector<Kind> params;
    Kind ret = Kind::Void;
    if (!parseSignature(signature, &params, &ret)) return std::monostate();
    switch (ret) {
        case Kind::Boolean:
            return false;
        case Kind::Int:
            return 0;
        case Kind::Long:
            return 0LL;
        case Kind::Float:
            return 0.0f;
        case Kind::Double:
            return 0.0;
        case Kind::String:
            return std::string();
        // Void, object and malformed signatures all end up as null.
        default:
            return std::monostate();
    }
}

bool JavaBridge::argsMatchSignature(const std::string& signature, const JavaArgs& args) {
    std::vector<Kind> params;
    Kind ret = Kind::Void;
    if (!parseSignature(signature, &params, &ret) || params.size() != args.size()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!fits(params[i], args[i])) return false;
    }
    return true;
}

bool JavaBridge::resultMatchesSignature(const std::string& signature, const JavaValue& value) {
    std::vector<Kind> params;
    Kind ret = Kind::Void;
    // Void needs a handler that returns std::monostate, and an object result may be null.
    if (!parseSignature(signature, &params, &ret)) return false;
    // A String method that answers null reads as the empty text.
    if (ret == Kind::String) return std::holds_alternative<std::string>(value);
    return fits(ret, value);
}

// Shared path of static and instance calls. Whatever goes wrong, the caller gets the fallback
// worked out first, so the result is of the signature's return type or null.
JavaValue JavaBridge::dispatch(Call call) {
    JavaValue fallback = defaultResult(call.signature);
    // Refused before the recording below, so such a call does not appear in calls().
    if (!argsMatchSignature(call.signature, call.args)) {
        log("java call refused, arguments do not fit: " + describe(call.className, call.method, call.signature));
        return fallback;
    }
    // Copies, so that the handler stays alive while it runs even if it is unregistered or replaced
    // meanwhile.
    Handler handler;
    InstanceHandler instanceHandler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Key key(call.className, call.method, call.signature);
        if (call.instance) {
            auto it = m_instanceHandlers.find(key);
            if (it != m_instanceHandlers.end()) instanceHandler = it->second;
        } else {
            auto it = m_handlers.find(key);
            if (it != m_handlers.end()) handler = it->second;
        }
        // Recorded before the handler runs, whether or not one was found. Calls the handler makes
        // itself therefore come after this one in the list.
        m_calls.push_back(call);
    }
    // The handler runs outside the lock: it may call back into the bridge.
    JavaValue result;
    if (handler) {
        result = handler(call.args);
    } else if (instanceHandler) {
        result = instanceHandler(call.target, call.args);
    } else {
        return fallback;
    }
    // A handler answering with the wrong type is treated like a failed call.
    return resultMatchesSignature(call.signature, result) ? result : fallback;
}

JavaValue JavaBridge::callStatic(const std::string& className, const std::string& method, const std::string& signature,
                                 const JavaArgs& args) {
    return dispatch(Call{className, method, signature, args, false, JavaObject()});
}

JavaValue JavaBridge::callMethod(const JavaValue& object, const std::string& className, const std::string& method,
                                 const std::string& signature, const JavaArgs& args) {
    // Null for any value that is not a JavaObject, not just for std::monostate. The call is then
    // neither dispatched nor recorded.
    const JavaObject* target = std::get_if<JavaObject>(&object);
    if (!target) {
        log("java call on a null object skipped: " + describe(className, method, signature));
        return defaultResult(signature);
    }
    // Handlers are looked up by the className argument; the target's own class name plays no part
    // in it.
    return dispatch(Call{className, method, signature, args, true, *target});
}

void JavaBridge::callVoidMethod(const JavaValue& object, const std::string& className, const std::string& method,
                                const std::string& signature, const JavaArgs& args) {
    callMethod(object, className, method, signature, args);
}

void JavaBridge::callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature, const JavaArgs& args) {
    callStatic(className, method, signature, args);
}

bool JavaBridge::callStaticBooleanMethod(const std::string& className, const std::string& method,
                                         const std::string& signature, const JavaArgs& args) {
    JavaValue v = callStatic(className, method, signature, args);
    // get_if gives null when the signature returns something other than boolean, and the answer is
    // then false.
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

int JavaBridge::callStaticIntMethod(const std::string& className, const std::string& method,
                                    const std::string& signature, const JavaArgs& args) {
    JavaValue v = callStatic(className, method, signature, args);
    // The signature must return an int kind: with "()J" the value is a long long, and this gives 0
    // even if the handler answered 5.
    const int* i = std::get_if<int>(&v);
    return i ? *i : 0;
}

long long JavaBridge::callStaticLongMethod(const std::string& className, const std::string& method,
                                           const std::string& signature, const JavaArgs& args) {
    JavaValue v = callStatic(className, method, signature, args);
    const long long* l = std::get_if<long long>(&v);
    return l ? *l : 0;
}

float JavaBridge::callStaticFloatMethod(const std::string& className, const std::string& method,
                                        const std::string& signature, const JavaArgs& args) {
    JavaValue v = callStatic(className, method, signature, args);
    const float* f = std::get_if<float>(&v);
    return f ? *f : 0.0f;
}

std::string JavaBridge::callStaticStringMethod(const std::string& className, const std::string& method,
                                               const std::string& signature, const JavaArgs& args) {
    JavaValue v = callStatic(className, method, signature, args);
    // A null answer from the handler has already become the empty text in dispatch.
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

JavaValue JavaBridge::callStaticObjectMethod(const std::string& className, const std::string& method,
                                             const std::string& signature, const JavaArgs& args) {
    JavaValue v = callStatic(className, method, signature, args);
    if (std::holds_alternative<JavaObject>(v)) return v;
    return std::monostate();
}

std::vector<JavaBridge::Call> JavaBridge::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // making calls.
    return m_calls;
}

void JavaBridge::clearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

void JavaBridge::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handlers.clear();
    m_instanceHandlers.clear();
    m_natives.clear();
    m_calls.clear();
}

void JavaBridge::registerNative(const std::string& className, const std::string& method, NativeMethod native) {
    registerNative(className, method, std::string(), std::move(native));
}

void JavaBridge::registerNative(const std::string& className, const std::string& method, const std::string& signature,
                                NativeMethod native) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The key leaves out the signature, so a class and method name hold one native at a time;
    // registering another signature replaces the first.
    m_natives[{className, method}] = Native{signature, std::move(native)};
}

bool JavaBridge::hasNative(const std::string& className, const std::string& method) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_natives.count({className, method}) != 0;
}

bool JavaBridge::invokeNative(const std::string& className, const std::string& method, const JavaArgs& args) {
    Native native;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_natives.find({className, method});
        if (it == m_natives.end()) return false;
        // Copied so the native can run after the lock is released. It may then register natives or
        // call back into the bridge without deadlocking on m_mutex.
        native = it->second;
    }
    if (!native.signature.empty() && !argsMatchSignature(native.signature, args)) {
        log("native call refused, arguments do not fit: " + describe(className, method, native.signature));
        return false;
    }
    native.method(args);
    return true;
}

void JavaBridge::runOnJavaThread(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_javaMutex);
    // Tested and set under the lock, so two first callers cannot start two threads.
    if (!m_javaStarted) {
        // Detached: the thread lives as long as the process, like the phone's Java side.
        std::thread([this] { javaThreadLoop(); }).detach();
        m_javaStarted = true;
    }
    // A thread just started cannot take m_javaMutex until this function returns, and it tests the
    // queue before sleeping, so the first piece of work is not missed.
    m_javaQueue.push_back(std::move(work));
    m_javaWake.notify_one();
}

void JavaBridge::postNative(const std::string& className, const std::string& method, const JavaArgs& args) {
    // Captures by value because the work runs after this call has returned and the caller's
    // arguments may be gone.
    runOnJavaThread([this, className, method, args] {
        if (!invokeNative(className, method, args)) log("no native method " + className + "." + method);
    });
}

bool JavaBridge::waitForJavaThread(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_javaMutex);
    // An empty queue is not enough, as the last piece may still be running. Work added during the
    // wait is waited for too. Called from the Java thread itself this can only time out, since
    // that thread is busy with the caller.
    return m_javaIdle.wait_for(lock, timeout, [this] { return m_javaQueue.empty() && !m_javaBusy; });
}

void JavaBridge::javaThreadLoop() {
    std::unique_lock<std::mutex> lock(m_javaMutex);
    for (;;) {
        // The predicate guards against spurious wake-ups and returns at once if work is already
        // queued.
        m_javaWake.wait(lock, [this] { return !m_javaQueue.empty(); });
        std::function<void()> work = std::move(m_javaQueue.front());
        m_javaQueue.pop_front();
        // Set before the unlock, so a waiter never finds the queue empty and the flag clear while
        // work is in hand.
        m_javaBusy = true;
        // Running unlocked lets work queue more work and lets other threads add to the queue
        // meanwhile.
        lock.unlock();
        work();
        lock.lock();
        m_javaBusy = false;
        // Signals only once the queue has drained: with two pieces queued, the first finishes
        // silently and the second wakes the waiters.
        if (m_javaQueue.empty()) m_javaIdle.notify_all();
    }
}

}  // namespace platform
