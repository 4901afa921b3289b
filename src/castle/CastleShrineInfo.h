#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "castle/CastleOneShrineInfo.h"
#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "player/CryptoStat.h"

// The shrine: a level with experience, and four ability slots opening at levels 1, 3, 5
// and 7. An offering starts a two-hour period in which the open slots' abilities reach
// unit stats; the level bonus applies always. Each open slot holds a kind no other open
// slot holds, rolled by weight from "shrinebufftable", with a value in the range the level
// row of "shrinelvtable" gives. Saved as "castle_shrine": "STATS" [level, experience, end
// time, active], "SHRINE" [open, kind, value] per decimal slot index. A level outside the
// table is clamped, a kind outside the buff table cleared. Owned by CastleManager; frame
// thread.
//
// Values: 0 level, 1 experience (a running total), 2 the experience of the next level,
// 3 the level bonus per level, 4 and 5 the change's item and amount, 6 and 7 the start's
// item and amount, 8 the maximum level.
class CastleShrineInfo : public CryptoStat {
public:
    enum VALUE : int {
        LEVEL = 0,
        EXP = 1,
        NEXT_EXP = 2,
        BONUS_PER_LEVEL = 3,
        CHANGE_ITEM = 4,
        CHANGE_PRICE = 5,
        START_ITEM = 6,
        START_PRICE = 7,
        MAX_LEVEL = 8,
        VALUES = 9
    };
    static constexpr int kSlots = 4;
    static constexpr int kOpenLevels[kSlots] = {1, 3, 5, 7};
    static constexpr int kPeriodHours = 2;

    CastleShrineInfo();
    CastleShrineInfo(const CastleShrineInfo&) = delete;
    CastleShrineInfo& operator=(const CastleShrineInfo&) = delete;

    void init();
    // The four slots, then calBaseStat.
    void initShrine();
    // The level row, the slots (a newly open slot without a kind is rolled) and levelBonus.
    void calBaseStat();
    bool isMaxLevel() { return get(LEVEL) >= get(MAX_LEVEL); }
    // Rolls slot j among the weighted kinds no other open slot holds, and its value; a
    // slot with no such kind keeps what it has; a closed slot loses its kind.
    void oneChangeShrineBuff(int slot);
    bool isCanBuffChange();
    bool isCanBuffStart();
    // A two-hour period; the offering counts as experience (at most one level per start).
    bool shrineBuffStart(bool pay);
    // Rerolls every slot in order.
    bool shrineChangeBuffs(bool pay);
    // Ends the period at once; nothing is refunded.
    void shrineBuffStop();
    // Seconds left of the period; less than one second left ends an active period and
    // rebuilds the hero's stats (not saved: the end time stays).
    long long getRemainTime();
    void proc();
    void checkUpgrade();
    void save();
    Json::Value toDocument();
    bool load(const Json::Value& document);

    CastleOneShrineInfo* getSlot(int i) {
        return i >= 0 && i < static_cast<int>(slotList.size()) ? slotList[i].get() : nullptr;
    }

    std::string localFileName = "castleShrineInfo.json";
    RXExcel levelTable;
    RXExcel buffTable;
    _FILETIME shrineEndTime{};
    unsigned char shrineActive = 0;
    unsigned char shrineNotice = 0;
    unsigned char shrineOpen = 0;
    std::vector<std::unique_ptr<CastleOneShrineInfo>> slotList;
    RXInteger levelBonus;

private:
    void loadTables();
    int levelRow();
    // The larger end of the kind's range at the current level.
    int upperEnd(int kind);
    void pay(int itemValue, int priceValue);
};
