#pragma once
#include <deque>
#include <mutex>
#include <vector>

namespace platform {

// The activity's rewarded-ad service as the desktop host and the tests run it: it answers
// the activity's "initAdMob", "loadRewardedAd", "showRewardedAd" ("()V") and
// "getLoadedRewardAD" ("()Z") through the bridge, and reports back through the activity's
// native methods from the Java thread, later than the call, as the ad SDK does on a phone.
//
// What a load or a show reports is scripted: each script serves one request, oldest first.
// Without a script a load reports a loaded ad, and a show reports a completed view and
// then the close. A show without a loaded ad reports nothing (the Java side checks before
// it shows); a shown ad is used up.
class RewardedAdService {
public:
    enum class Report { Loaded, FailedToLoad, RewardComplete, Skip, Close };

    static RewardedAdService* getInstance();

    // Registers the activity's ad methods with the bridge (again, keeping scripts and state).
    void install();

    // The reports of the next load or show request not yet scripted; an empty list
    // reports nothing, as when the SDK never answers.
    void scriptLoad(std::vector<Report> reports);
    void scriptShow(std::vector<Report> reports);
    // Sends one report from the Java thread now, as the SDK may at any time; Loaded also
    // makes an ad ready to show.
    void deliver(Report report);

    // Scripts, the loaded ad and the counts as at start-up (the bridge keeps its handlers).
    void reset();

    bool isInitialised() const;
    bool hasLoadedAd() const;
    int loadRequests() const;
    int showRequests() const;

    // The activity's native method that carries a report.
    static const char* nativeMethod(Report report);

private:
    RewardedAdService() = default;
    ~RewardedAdService() = delete;  // its handlers stay registered for the whole process

    // Java thread: applies each report to the service's state, then calls its native.
    void send(std::vector<Report> reports);

    mutable std::mutex m_mutex;
    std::deque<std::vector<Report>> m_loadScripts;
    std::deque<std::vector<Report>> m_showScripts;
    bool m_initialised = false;
    bool m_loaded = false;
    int m_loadRequests = 0;
    int m_showRequests = 0;
};

}  // namespace platform
