#include "player/LessonGrants.h"

#include "engine/RXExcel.h"
#include "engine/RXUtil.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kTicketFloor = 35;

ItemInfo* items() { return UserDataManager::Instance()->getItemInfo(); }

}  // namespace

namespace lesson {

void grantFirstGearGold() {
    RXExcel table;
    table.load("magicboxtable1", 0);
    const long long amount = RXUtil::StringToInt64(table.getString(0, 0));
    items()->add(ItemInfo::GOLD, amount);
}

void topUpSummonTickets(ItemInfo::ETYPE id) {
    if (items()->getAmount(id) <= kTicketFloor - 1) items()->set(id, kTicketFloor);
}

void topUpTimeTicket() {
    if (items()->getAmount(ItemInfo::TIME_TICKET) == 0) items()->addAmount(ItemInfo::TIME_TICKET, 1, "DMT");
}

void giveWhenNone(ItemInfo::ETYPE id, int amount, bool pairAware) {
    const bool none = pairAware ? items()->getAmount(id) == 0 : items()->get(id) == 0;
    if (none) items()->add(id, amount);
}

}  // namespace lesson
