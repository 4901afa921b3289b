// LobbyManager: the rewarded-ad offer every screen goes through.
#include "engine/PluginAdMob.h"
#include "frame/LobbyManager.h"

void LobbyManager::showAD(std::function<void()> action, std::string) {
    PluginAdMob* ads = PluginAdMob::Instance();
    if (!ads->isAvailable()) {
        ads->loadRewardedAd();
        return;
    }
    ads->setRewardCallback(std::move(action));
    ads->showRewardedAd();
}
