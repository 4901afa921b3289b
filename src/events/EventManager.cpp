#include "events/EventManager.h"

#include "online/NetDataManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

void EventManager::updateQuest(int kind, int questKind, int amount) {
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    if (profile->getAccountLevel() < kMinAccountLevel) return;
    // A copy: an event's save may reach back into the manager.
    const std::vector<std::shared_ptr<EventInfo>> events = m_events;
    for (const std::shared_ptr<EventInfo>& event : events) {
        if (event->kind == kind && event->isOn() && event->updateQuest(questKind, amount)) event->save();
    }
    checkUpgrade();
}

void EventManager::checkUpgrade() {
    for (const std::shared_ptr<EventInfo>& event : m_events) event->checkUpgrade();
}

void EventManager::load(const std::string& name, const Json::Value& document) {
    for (auto& kept : m_documents) {
        if (kept.first == name) {
            kept.second = document;
            return;
        }
    }
    m_documents.emplace_back(name, document);
}

void EventManager::save() const {
    for (const auto& [name, document] : m_documents) NetDataManager::Instance()->setSaveData(name, document);
}
