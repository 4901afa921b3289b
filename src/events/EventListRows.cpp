#include "events/EventListRows.h"

#include "engine/RXStringTable.h"
#include "events/QuestInfo.h"
#include "player/PackageInfo.h"
#include "player/UserDataManager.h"

namespace RX {

namespace {
constexpr int kTextBuyLimit = 1497;
}

void fillClaimableFirst(const std::vector<QuestInfo*>& missions) {
    std::vector<int>& order = UserDataManager::Instance()->displayList;
    order.clear();
    for (int i = 0; i < static_cast<int>(missions.size()); ++i)
        if (missions[static_cast<std::size_t>(i)]->isCanReward()) order.push_back(i);
    for (int i = 0; i < static_cast<int>(missions.size()); ++i)
        if (!missions[static_cast<std::size_t>(i)]->isCanReward()) order.push_back(i);
}

void fillClaimableFirst(const std::vector<std::unique_ptr<QuestInfo>>& missions) {
    std::vector<QuestInfo*> list;
    for (const std::unique_ptr<QuestInfo>& q : missions) list.push_back(q.get());
    fillClaimableFirst(list);
}

std::string packageLimitText(const PackageInfo& package) {
    if (package.buyLimit < 1) return " ";
    return RXStringTable::text(kTextBuyLimit) + " " + std::to_string(package.buyCount) + "/" +
           std::to_string(package.buyLimit);
}

bool isPackageSoldOut(const PackageInfo& package) {
    return package.buyLimit >= 1 && package.buyCount >= package.buyLimit;
}

}  // namespace RX
