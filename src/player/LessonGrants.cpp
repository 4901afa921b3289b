/*
 * Grants the items that tutorial lessons spend, writing straight to the player's ItemInfo. The
 * gold grant adds on every call; the others look at the held amount first, so repeating them while
 * enough is held changes nothing.
 */
#include "player/LessonGrants.h"

#include "engine/RXExcel.h"
#include "engine/RXUtil.h"
#include "player/UserDataManager.h"

namespace {

constexpr int kTicketFloor = 35;

ItemInfo* lessonGrantsItems() { return UserDataManager::Instance()->getItemInfo(); }

}  // namespace

namespace lesson {

void grantFirstGearGold() {
    RXExcel table;
    table.load("magicboxtable1", 0);
    const long long amount = RXUtil::StringToInt64(table.getString(0, 0));
    lessonGrantsItems()->add(ItemInfo::GOLD, amount);
}

void topUpSummonTickets(ItemInfo::ETYPE id) {
    // With the floor at 35, a held 34 becomes 35 and a held 35 stays.
    if (lessonGrantsItems()->getAmount(id) <= kTicketFloor - 1) lessonGrantsItems()->set(id, kTicketFloor);
}

void topUpTimeTicket() {
    if (lessonGrantsItems()->getAmount(ItemInfo::TIME_TICKET) == 0) lessonGrantsItems()->addAmount(ItemInfo::TIME_TICKET, 1, "DMT");
}

void giveWhenNone(ItemInfo::ETYPE id, int amount, bool pairAware) {
    const bool none = pairAware ? lessonGrantsItems()->getAmount(id) == 0 : lessonGrantsItems()->get(id) == 0;
    if (none) lessonGrantsItems()->add(id, amount);
}

}  // namespace lesson
