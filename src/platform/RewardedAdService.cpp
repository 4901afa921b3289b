/*
 * Plays the ad SDK's part behind the bridge. install() binds the activity's ad methods to handlers
 * that take a report list under the mutex, scripted or default, and pass it to send(). That queues
 * one task on the Java thread, which updates the loaded flag and calls the matching natives. The
 * mutex guards the script queues, flags and counts shared by the handlers, the Java thread and the
 * getters.
 */
#include "platform/RewardedAdService.h"

#include "platform/JavaBridge.h"
#include "platform/JavaSide.h"
#include "platform/Log.h"

namespace platform {

RewardedAdService* RewardedAdService::getInstance() {
    static RewardedAdService* instance = new RewardedAdService;
    return instance;
}

// No default case, so a compiler with switch warnings on can point out a new Report that has no
// native name here.
const char* RewardedAdService::nativeMethod(Report report) {
    switch (report) {
        case Report::Loaded:
            return "nativeOnRewardedAdLoaded";
        case Report::FailedToLoad:
            return "nativeOnRewardedAdFailedToLoad";
        case Report::RewardComplete:
            return "nativeOnRewardedAdRewardComplete";
        case Report::Skip:
            return "nativeOnRewardedAdSkip";
        case Report::Close:
            return "nativeOnRewardedAdClose";
    }
    return "";
}

// Reports already queued on the Java thread are not withdrawn: a Loaded still waiting there sets
// m_loaded again when it runs.
void RewardedAdService::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loadScripts.clear();
    m_showScripts.clear();
    m_initialised = m_loaded = false;
    m_loadRequests = m_showRequests = 0;
}

void RewardedAdService::install() {
    JavaBridge* bridge = JavaBridge::getInstance();
    const char* activity = JavaSide::kActivityClass;
    bridge->registerMethod(activity, "initAdMob", "()V", [this](const JavaArgs&) -> JavaValue {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_initialised = true;
        return std::monostate();
    });
    bridge->registerMethod(activity, "loadRewardedAd", "()V", [this](const JavaArgs&) -> JavaValue {
        // Used only when no script waits. With scripts {FailedToLoad} and {Loaded} queued, the
        // first load fails, the second succeeds and the third falls back to this default.
        std::vector<Report> reports{Report::Loaded};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_loadRequests;
            if (!m_loadScripts.empty()) {
                reports = std::move(m_loadScripts.front());
                m_loadScripts.pop_front();
            }
        }
        send(std::move(reports));
        return std::monostate();
    });
    bridge->registerMethod(activity, "showRewardedAd", "()V", [this](const JavaArgs&) -> JavaValue {
        std::vector<Report> reports{Report::RewardComplete, Report::Close};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_showRequests;
            // The request is already counted here, but its script stays queued for the next show
            // that has an ad.
            if (!m_loaded) return std::monostate();
            // Cleared before the reports go out, so a load made from one of their natives can make
            // a new ad ready without this show wiping it.
            m_loaded = false;
            if (!m_showScripts.empty()) {
                reports = std::move(m_showScripts.front());
                m_showScripts.pop_front();
            }
        }
        // The inner block has released the mutex by now; send() and its task take it themselves,
        // and it is not recursive.
        send(std::move(reports));
        return std::monostate();
    });
    bridge->registerMethod(activity, "getLoadedRewardAD", "()Z", [this](const JavaArgs&) -> JavaValue {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_loaded;
    });
}

void RewardedAdService::scriptLoad(std::vector<Report> reports) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loadScripts.push_back(std::move(reports));
}

void RewardedAdService::scriptShow(std::vector<Report> reports) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_showScripts.push_back(std::move(reports));
}

void RewardedAdService::deliver(Report report) { send({report}); }

void RewardedAdService::send(std::vector<Report> reports) {
    if (reports.empty()) return;
    // The whole list travels as one task, so its reports keep their order, such as RewardComplete
    // before Close.
    JavaBridge::getInstance()->runOnJavaThread([this, reports = std::move(reports)] {
        for (Report report : reports) {
            if (report == Report::Loaded) {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Set before the native runs, so a callback that asks for the loaded ad or shows
                // it at once finds it. The other reports leave the flag alone.
                m_loaded = true;
            }
            // The native may call straight back into the service (the next load), so no
            // lock is held here.
            if (!JavaBridge::getInstance()->invokeNative(JavaSide::kActivityClass, nativeMethod(report))) {
                log(std::string("no native method ") + JavaSide::kActivityClass + "." + nativeMethod(report));
            }
        }
    });
}

bool RewardedAdService::isInitialised() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialised;
}

bool RewardedAdService::hasLoadedAd() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loaded;
}

int RewardedAdService::loadRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadRequests;
}

int RewardedAdService::showRequests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_showRequests;
}

}  // namespace platform
