#pragma once
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "player/PackageInfo.h"

// The package catalogue: one PackageInfo per "packagetable" row, in table order, with its
// name from "string_package_" + language code and the rewards of its "rewardtable" group
// (the first row of the group; pairs with id and amount above 0, at most six). It answers
// whether a package may be bought now by its buy type:
//   0 always; 1 in its sale window and under its limit; 2 in its sale window;
//   3 to 6 under its limit (6: rewarded-ad packages, no price); any other never;
// and grants the packages bought with a game currency or an ad. Real-money packages are
// granted by the purchase road; the buy counts are saved and reset by the store's state.
// Rebuilt by every login before the store's state. A singleton made on first use and kept
// while the program runs; frame thread.
class PackageManager {
public:
    // Game-log type of a granted package ({"IDX": id, item id: amount, ...}).
    static constexpr int kLogPackage = 7;
    // The god weapon package, left out of the list until that content opens.
    static constexpr int kGodWeaponPackage = 500058;

    static PackageManager* Instance();

    // Deletes the records and builds the catalogue again; a missing table gives none.
    void init();
    // Deletes the records.
    void release() { packages.clear(); }
    // The first record with that id / market product id, or null.
    PackageInfo* getPackage(int id);
    PackageInfo* findPIDtoPackageInfo(std::string productId);

    // The buy-type rule; buyType receives the package's type. False for null.
    bool isCanBuyType(PackageInfo* info, int& buyType);
    bool isCanBuyType(PackageInfo* info);
    // The price test (both counters of a paired currency count), then the buy-type rule.
    // Nothing is taken. A shortfall is false; with showMessage it is also told in a popup.
    bool isCanBuyGoods(PackageInfo* info, bool showMessage);
    // Takes the price (none for an ad package or a Pemberlo price), grants the rewards and
    // queues them for the reward popup, logs the grant, counts the purchase and has
    // everything uploaded at the next frame.
    void doRewardGoods(PackageInfo* info);
    // The package's card is left out of the store's package list: a pass package while its
    // pass runs or cannot be bought, any other while its buy type refuses it (and the god
    // weapon package while that content is locked).
    bool isPackageDisable(PackageInfo* info);
    // A reward is an ad-pass item (300058 to 300060) / a blessing-pass item (300053 to 300055).
    bool isAdPassPackage(PackageInfo* info);
    bool isBlessingPackage(PackageInfo* info);
    // For a package whose rewards came as mail: log, count, save, notices, upload.
    void doPostMailRewardGoods(PackageInfo* info);

    std::vector<std::unique_ptr<PackageInfo>> packages;

private:
    PackageManager() = default;
    ~PackageManager() = delete;

    // Applies one reward of a bought package to the holdings (the Pemberlo counters excepted)
    // and queues a copy for the lobby's reward popup.
    void grantBuyReward(const REWARD_INFO& reward);
    void saveAfterGrant();
};
