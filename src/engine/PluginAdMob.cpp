#include "engine/PluginAdMob.h"

#include "engine/RXJavaMethods.h"
#include "platform/JavaBridge.h"
#include "platform/Scheduler.h"

namespace admob {
namespace {

void callVoid(RX::JavaMethodId id) {
    const RX::JavaMethodInfo& m = RX::javaMethod(id);
    platform::JavaBridge::getInstance()->callStaticVoidMethod(m.className, m.method, m.signature);
}

}  // namespace

void Admob_Android::initAdMob() { callVoid(RX::JavaMethodId::InitAdMob); }
void Admob_Android::loadRewardedAd() { callVoid(RX::JavaMethodId::LoadRewardedAd); }
void Admob_Android::showRewardedAd() { callVoid(RX::JavaMethodId::ShowRewardedAd); }

bool Admob_Android::getLoadedRewardAD() {
    const RX::JavaMethodInfo& m = RX::javaMethod(RX::JavaMethodId::GetLoadedRewardAD);
    return platform::JavaBridge::getInstance()->callStaticBooleanMethod(m.className, m.method, m.signature);
}

}  // namespace admob

PluginAdMob* PluginAdMob::Instance() {
    static PluginAdMob* instance = new PluginAdMob;
    return instance;
}

void PluginAdMob::initNativeAdmob() { admob::Admob_Android::initAdMob(); }

void PluginAdMob::requestAd() {
    bool idle = false;
    // Frame-thread loads and Java-thread reports may race here; only the one that turns the
    // flag on asks the Java side.
    if (!m_pending.compare_exchange_strong(idle, true)) return;
    m_rewind.store(true);
    admob::Admob_Android::loadRewardedAd();
}

void PluginAdMob::loadRewardedAd() { requestAd(); }

bool PluginAdMob::isAvailable() { return admob::Admob_Android::getLoadedRewardAD(); }

void PluginAdMob::showRewardedAd() { admob::Admob_Android::showRewardedAd(); }

void PluginAdMob::drawLoading(platform::Vec2 pos) {
    if (!m_pending.load()) return;
    auto settle = [this] {
        m_pending.store(!admob::Admob_Android::getLoadedRewardAD());
        return m_rewind.exchange(false);
    };
    if (m_loadingPainter.draw)
        m_loadingPainter.draw(pos, settle);
    else
        m_pending.store(!admob::Admob_Android::getLoadedRewardAD());
}

void PluginAdMob::setRewardCallback(std::function<void()> reward) { m_rewardCallback = std::move(reward); }

void PluginAdMob::reset() {
    m_rewardCallback = nullptr;
    m_pending.store(false);
    m_rewind.store(false);
    if (m_loadingPainter.release) m_loadingPainter.release();
}

void PluginAdMob::payReward() {
    std::function<void()> reward = std::move(m_rewardCallback);
    // Cleared before it runs: the reward may offer the next ad and store a new one.
    m_rewardCallback = nullptr;
    if (reward) reward();
}

void PluginAdMob::onRewardedAdLoaded() { m_pending.store(false); }

// A failed request is over: the flag goes down, so the loading mark stops and the next
// screen that opens, or the player's next tap on an ad button, asks again. Asking again
// from here would repeat the failure at the Java side's pace while the device is offline.
void PluginAdMob::onRewardedAdFailedToLoad() { m_pending.store(false); }

void PluginAdMob::onRewardedAdRewardComplete() {
    requestAd();
    // The stored reward is taken on the frame thread, not here: the offer stores it right
    // after asking for the show, and a report that overtakes that store must still pay it.
    platform::Scheduler::getInstance()->performFunctionInFrameThread([this] { payReward(); });
}

void PluginAdMob::onRewardedAdSkip() { requestAd(); }

void PluginAdMob::onRewardedAdClose() {}
