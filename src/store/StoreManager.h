#pragma once
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/RXExcel.h"
#include "engine/RXInteger.h"
#include "engine/RXTime.h"
#include "player/CryptoStat.h"

class PackageInfo;

// One of the store's two time passes: pass 0 the ad pass (rewarded ads are granted at once
// while it runs), pass 1 the blessing pass (a daily budget of blessing seconds).
class TimePassProductInfo {
public:
    // When the timed pass ends on the game clock.
    _FILETIME endTime;
    // Whether the store may offer this pass's packages.
    bool canPurchase = true;
};

// The store's persistent state, saved as "store": the summon levels and experience of the
// skill and unit summons, the rewarded-ad summons, the diamonds that replace a missing
// ticket, the daily and weekly resets of the package buy counts, the shop lists the store
// screen draws, the costumes whose new mark was seen, the first-purchase flag, the store's
// notices, the two time passes and the blessing timer.
//
// Owned by the player state, which builds the package catalogue and then calls init() at
// every login; load() follows with the downloaded document. A missing key keeps the value of
// init(), a value of the wrong type reads as 0 / false / empty, and nothing in a document
// crashes the load. Frame thread (load also on the save download, before the lobby runs).
//
// Index of the shares:
//   state, resets, summon levels, notices, "store" ...... StoreManager.cpp
//   time passes and the blessing timer ................... StoreManagerTimePass.cpp
//   the real-money purchase road ......................... StoreManagerPurchase.cpp
class StoreManager : public CryptoStat {
public:
    enum ESUMMONTYPE : int { SUMMON_SKILL = 0, SUMMON_TAMSEL = 1 };
    // The nine values, by index.
    enum EVALUE : int {
        SKILL_LEVEL = 0,
        SKILL_EXP = 1,
        SKILL_NEED_EXP = 2,
        SKILL_AD_COUNT = 3,
        TAMSEL_LEVEL = 4,
        TAMSEL_EXP = 5,
        TAMSEL_NEED_EXP = 6,
        TAMSEL_AD_COUNT = 7,
        DIAMOND_PER_TICKET = 8,
    };
    // Game-log types of a summon level step.
    static constexpr int kLogSkillSummonLevel = 13;
    static constexpr int kLogTamselSummonLevel = 14;
    static constexpr int kTimePasses = 2;

    // Nine values of 0, flags false, no time passes.
    StoreManager();
    ~StoreManager() override;

    // --- state, resets, summon levels, notices, "store" (StoreManager.cpp)
    // From "summonshop" and "huntingevent": the first check after it runs the daily reset.
    void init();
    // The item, package and costume shop lists from "itemshop", "packageshop2" and
    // "costumeshop2"; a row whose package is not in the catalogue is left out.
    void initShopInfo();
    // Whole seconds until the daily / weekly reset; less than one second left carries the
    // reset out (and saves) and answers 0.
    long long getRemainTime();
    long long getShopWeekRemainTime();
    // Adds the pulls to the kind's experience and total and takes at most one level step
    // (logged when pulls > 0); the level after it.
    RXInteger doSkillSummonLevel(int pulls);
    RXInteger doTamselSummonLevel(int pulls);
    // Pulls of one rewarded-ad summon: 15 + count / 3, at most 35.
    int getTotalSummonCountForAD(ESUMMONTYPE kind);
    // Diamonds that replace the tickets missing for a 30-pull summon.
    int getNeedDiamondForSummon(ESUMMONTYPE kind);
    // True when the costume's new mark has not been seen yet; adds nothing.
    bool addCostumeIfNotExists(int costumeId);
    // The two resets, then the notices, then the blessing's day check.
    void checkUpgrade();
    void save();
    // Always true (a document of the wrong kind leaves the state of init).
    bool load(Json::Value& document);
    void proc() {}

    // --- time passes and the blessing timer (StoreManagerTimePass.cpp)
    // Index 0 while item 300058 is held, 1 while 300055 is held; any other index false.
    bool isPermanentTimePass(int index);
    // Permanent, or at least one second left.
    bool getTimePassActivation(int index);
    // Whole seconds left; 0 when permanent or less than one second is left.
    long long getTimePassRemainTime(int index);
    // " " when permanent or ended, else the duration text of the seconds left.
    std::string getTimePassRemainTimeToString(int index);
    // A permanent pass cannot be bought (and its flag is cleared).
    bool isCanPurchaseTimePass(int index);
    void setIsCanPurchaseTimePass(int index, bool flag);
    // A running pass grows from its end, an ended one restarts from now (the blessing pass
    // then refills the day's seconds); saves and checks.
    void timePassAddTime(int index, int days);
    void blessRemainTimeStart();
    void blessRemainTimeStop();
    // Seconds left of today's blessing (running: minus the seconds since its start; a used-up
    // running blessing is stopped and answers 0).
    long long getRemainTimeBlessing();
    bool isBlessRemainStarting() const { return app::FT2ULL(blessStartTime) != 0; }
    // Null for an index other than 0 and 1.
    TimePassProductInfo* getTimePass(int index);

    // --- the real-money purchase road (StoreManagerPurchase.cpp)
    // A real-money package (price item 0) is bought through the platform store, its receipt
    // verified by the game server, its transaction finished by the platform, and only then
    // completed: the server mails the rewards, the client applies only the package's effects
    // on the store state and the events. One purchase at a time: while the hand-over record
    // is busy, a verification is out or the platform wrapper is busy, a new purchase or
    // restore is refused (logged). Platform results and request actions reach this code on
    // the frame thread; every step below runs there.
    enum EPURCHASESTEP : int {
        PURCHASE_IDLE = 0,
        PURCHASE_CHECKED = 1,
        PURCHASE_VERIFIED = 2,
        PURCHASE_VERIFIED_RESTORED = 3,
        PURCHASE_FAILED = 4,
    };
    // Seconds of lobby frames between a verified purchase and its transaction finish.
    static constexpr float kPurchaseHandOverDelay = 0.5f;
    // The one entry of every real-money purchase: a guest is sent to the account link (row
    // 893), anyone else gets the kind-12 confirmation (row 993) whose yes buys the package.
    void doCheckBeforePurchasePackage(PackageInfo* info);
    // The platform purchase of a real-money package; anything else does nothing.
    void doBuyRequestPurchase(PackageInfo* info);
    void hiveSDKPurchase(PackageInfo* info);
    // Platform success: the receipt goes to the game server for verification.
    void onPurchaseHivePackage(PackageInfo* info);
    // The verification's outcome, recorded for the frame's hand-over.
    void onVerifyPackageSuccess(PackageInfo* info, bool restored);
    void onVerifyPurchaseFail();
    // Once per lobby frame: carries a recorded step over.
    void procHivePurchase();
    // Asks the platform to finish the verified transaction.
    void onPurhcaseVerifyPackage(PackageInfo* info, bool restored);
    // The platform confirmed the finish: the completion.
    void purchaseCompleteFinish(PackageInfo* info, bool restored);
    void doPuchaseCompletePopup(PackageInfo* info);
    void doMailRefresh();
    // The package's effects on the store state and the events (its rewards come by mail).
    void applyAfterPurchase(PackageInfo* info);
    // Platform failure or cancel (also a refused finish): the platform's text, flags cleared.
    void purchaseError();
    void purchaseCancel();
    // Verifies and finishes the last paid, unfinished purchase the platform lists; the
    // completion goes on with the next. An entry naming no package is skipped (logged).
    void purhcaseRestoreAlive();
    void purhcaseRestoreAlivePopup();
    void purhcaseRestore() {}
    // The platform's product list into the player state, then its prices into the catalogue.
    void SetProductList();
    void setProductsInAppPrice();
    // The check request's outcome (the request is not sent before a purchase).
    void onCheckBeforePackageSuccess(PackageInfo* info);
    void onCheckBeforePurchaseFail();
    // The lobby's first entry after a login: connect the market, list its products, and when
    // paid purchases wait unfinished, offer their restore (row 863). Once per login.
    void connectMarketOnce();
    // A purchase or restore may start now (nothing of the road is pending).
    bool isPurchaseIdle() const;

    // --- members, in the record's order
    RXExcel summonShop;
    // Every unit / skill pull ever made.
    RXInteger summonTamselTotal;
    RXInteger summonSkillTotal;
    _FILETIME dailyResetTime;
    unsigned char notice = 0;
    unsigned char tamselSummonNotice = 0;
    unsigned char skillSummonNotice = 0;
    // 00:00 of the next Monday.
    _FILETIME weeklyResetTime;
    std::uint8_t skillAdSummonLeft = 0;
    std::uint8_t tamselAdSummonLeft = 0;
    // Ad summons per kind and day ("summonshop" cell (0, 0)).
    std::uint8_t dailyAdSummons = 0;
    // Set by the content pass (content 0): the store and the first-purchase popup open.
    unsigned char open = 0;
    // Not owned: records of the package catalogue.
    std::vector<PackageInfo*> itemShopList;
    std::vector<PackageInfo*> packageShopList;
    std::vector<PackageInfo*> costumeShopList;
    std::vector<PackageInfo*> costumeLists[4];
    std::vector<int> costumesSeen;
    bool firstPurchased = false;
    // The purchase hand-over to the frame thread.
    float purchaseDelay = 0.0f;
    int purchaseStep = 0;
    PackageInfo* purchasePackage = nullptr;
    // A verification request is out (its success or error action has not run yet).
    bool purchaseVerifying = false;
    // The last verification answered but forbade the finish: step 4 shows "Verify Error".
    bool purchaseVerifyRefused = false;
    // The market was connected for this login (connectMarketOnce).
    bool marketConnectStarted = false;
    std::vector<std::unique_ptr<TimePassProductInfo>> timePasses;
    // Blessing: per 10,000 extra of a gear sale while active, seconds per day, the last
    // refill, the seconds left, the start of the running blessing (0 while stopped).
    int blessSellBonus = 0;
    int blessDailySeconds = 0;
    _FILETIME blessRefillTime;
    long long blessRemainSeconds = 0;
    _FILETIME blessStartTime;
    bool blessActive = false;

private:
    RXInteger doSummonLevel(int levelIdx, int pulls, RXInteger& total, int logType);
    void clearBuyCounts(bool (*matches)(int buyType));
    // The blessing's day check of checkUpgrade.
    void checkBlessDay();
    void saveTimePasses(Json::Value& document) const;
    // True when a blessing that ran while the game was closed was charged (and must be saved).
    bool loadTimePasses(const Json::Value& document);
};
