#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "engine/RXTime.h"
#include "player/REWARD_INFO.h"

// One store package as the catalogue ("packagetable") fills it. A new record's sale window
// (both ends) lies one day before its construction, so it is not on sale until setTime.
class PackageInfo {
public:
    PackageInfo();

    // Dates as YYYYMMDD: the window runs from 00:00:00 of start to 23:59:59 of end on the
    // game clock.
    void setTime(int start, int end);
    // Frees the rewards.
    void release() { rewards.clear(); }

    int id = 0;
    int value1 = 0;
    int value2 = 0;
    std::string name;
    _FILETIME startTime;
    _FILETIME endTime;
    RXCryptoInteger price;
    RXCryptoInteger salePrice;
    std::string priceText;
    // The catalogue's further columns ("packagetable", PackageManager::init).
    int buyType = 0;
    int buyLimit = 0;
    int buyCount = 0;
    int priceItem = 0;
    int intField = 0;
    int labelRow = 0;
    int bonusPercent = 0;
    std::string productId;
    std::string marketProductId;
    std::string text1;
    std::string text2;
    std::vector<std::unique_ptr<REWARD_INFO>> rewards;
};
