#pragma once
#include <atomic>
#include <functional>

#include "platform/Geometry.h"

namespace admob {

// The main activity's rewarded-ad calls, through the rows of RXJavaMethods.h. A method the
// Java side does not have makes the call do nothing (and reads as no ad loaded).
class Admob_Android {
public:
    static void initAdMob();
    static void loadRewardedAd();
    static void showRewardedAd();
    // True only when the Java side answers true.
    static bool getLoadedRewardAD();
};

}  // namespace admob

// Rewarded video ads: the request in flight and the reward of the ad being shown.
//
// Threads: the public operations are for the frame thread. The on... handlers are the
// activity's natives and run on the Java thread, where they only set or clear the atomic
// pending flag and may ask for the next ad; the reward is handed to the frame thread and
// runs there, at its next drain of the scheduler.
class PluginAdMob {
public:
    static PluginAdMob* Instance();

    void init() {}
    void initNativeAdmob();
    // Asks the Java side for an ad unless a request is already in flight.
    void loadRewardedAd();
    bool isAvailable();
    void showRewardedAd();
    // An ad request is in flight; screens draw the loading mark on their ad buttons meanwhile.
    bool isPending() const { return m_pending.load(); }
    // Frame thread: while a request is in flight, the "loading" animation at half size at
    // pos, looping; an ad the Java side already holds ends the wait.
    void drawLoading(platform::Vec2 pos);
    // The loading mark's painter, which the renderer installs when it is made (the plug-in
    // sits below it). draw finds the mark's animation, then calls settle, which answers
    // whether to rewind the playback, and draws; release lets go of the playback. Without a
    // painter the wait still ends, and nothing is drawn.
    struct LoadingPainter {
        void (*draw)(platform::Vec2 pos, const std::function<bool()>& settle) = nullptr;
        void (*release)() = nullptr;
    };
    void setLoadingPainter(LoadingPainter painter) { m_loadingPainter = painter; }

    // Frame thread: the reward of the ad being shown, replacing an earlier one; it runs once
    // when the Java side reports a completed view, and a skip leaves it stored.
    void setRewardCallback(std::function<void()> reward);
    bool hasRewardCallback() const { return static_cast<bool>(m_rewardCallback); }
    // Frame thread: lets go of the stored reward (it may hold the state of a screen that is
    // going away), the request in flight and the loading mark's playback, as at start-up.
    // The Java side must have no report for this singleton on its way.
    void reset();

    // Java thread.
    void onRewardedAdLoaded();
    void onRewardedAdFailedToLoad();
    void onRewardedAdRewardComplete();
    void onRewardedAdSkip();
    void onRewardedAdClose();

private:
    PluginAdMob() = default;
    ~PluginAdMob() = delete;  // the Java thread may still report at exit

    // Any thread: sets pending and asks the Java side for an ad, once for any number of
    // callers while a request is in flight.
    void requestAd();
    // Frame thread: runs the stored reward once and clears it.
    void payReward();

    std::atomic<bool> m_pending{false};
    // Set by every new request, from either thread; the frame thread rewinds the loading
    // mark's ticker when it next draws it.
    std::atomic<bool> m_rewind{false};
    // Frame thread only; the painter keeps the mark's playback from its first draw to reset.
    LoadingPainter m_loadingPainter;
    // Frame thread only: stored by the ad offer, taken by payReward.
    std::function<void()> m_rewardCallback;
};
