// NetDataManager: the save names the download asks for, and each downloaded document handed
// to its owner through the player state's table (UserDataManagerDocuments). Frame thread.
#include <functional>
#include <map>

#include "online/NetDataManager.h"
#include "platform/Log.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManagerBase.h"
#include "player/UserDataManagerDocuments.h"

namespace {

using Route = UserDataManagerDocuments::Route;

const std::vector<Route>& routes() { return UserDataManagerDocuments::routes(); }

const Route* findRoute(const std::string& name) {
    for (const Route& r : routes()) {
        if (name == r.name) return &r;
    }
    return nullptr;
}

// An owner that cannot read its document must not stop the others.
template <class F>
void guarded(const std::string& name, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        platform::log("save download: \"" + name + "\" not loaded: " + e.what());
    }
}

}  // namespace

const std::vector<std::string>& NetDataManager::downloadNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Route& r : routes()) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

std::map<std::string, Json::Value> NetDataManager::saveEveryDocument(UserDataManagerBase* user) {
    std::map<std::string, Json::Value> out;
    if (!user || !user->getPlayerBattleInfo()) return out;
    for (const auto& [name, save] : UserDataManagerDocuments::savers()) guarded(name, [&, save = save] { save(user); });
    guarded("events", [&] { UserDataManagerDocuments::saveEvents(user); });
    const std::map<std::string, Json::Value> pending = Instance()->pendingSaveData();
    for (const std::string& name : downloadNames()) {
        if (const auto found = pending.find(name); found != pending.end()) out.emplace(name, found->second);
    }
    return out;
}

bool NetDataManager::applySaveSet(UserDataManagerBase* user, const Json::Value& data) {
    if (!user || !data.isObject()) return false;
    bool any = false;
    std::vector<std::pair<std::string, Json::Value>> forEvents;
    // getMemberNames gives the names in ascending order.
    for (const std::string& name : data.getMemberNames()) {
        const Json::Value& value = data[name];
        if (value.isNull()) continue;
        any = true;
        // Every document is an object but "gear", the array of the worn pieces, and "gem",
        // the array of the gems.
        const bool array = name == SAVE_FILE_NAME_gearInfo || name == SAVE_FILE_NAME_gemInfo;
        if (array ? !value.isArray() : !value.isObject()) {
            platform::log("save download: \"" + name + "\" is not " + (array ? "an array" : "an object") +
                          "; not loaded");
            continue;
        }
        const Route* route = findRoute(name);
        if (route && route->load) {
            Json::Value document = value;
            guarded(name, [&] { route->load(user, document); });
        } else {
            forEvents.emplace_back(name, value);
        }
    }
    for (const auto& kept : forEvents) {
        guarded(kept.first, [&] { UserDataManagerDocuments::loadEventDocument(user, kept.first, kept.second); });
    }
    user->isNewAccount = any ? 0 : 1;
    // The downloaded state is in: resets and refills judge it from the next check on.
    user->awaitingSaves = false;
    PlayerBattleInfo* battle = user->getPlayerBattleInfo();
    guarded("normal_battle", [&] { UserDataManagerDocuments::setDeckSlots(user); });
    guarded("bonus totals", [&] {
        user->getTotalSkillStatBouns();
        user->getTotalUnitStatBouns();
        user->getTotalRuneStatBouns();
    });
    guarded("hero", [&] {
        if (PlayerInfo* hero = battle->getHero()) hero->calBaseStat(nullptr, 1.0f);
    });
    user->checkUpgrade();
    return true;
}
