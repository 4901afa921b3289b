#pragma once
#include <memory>
#include <vector>

#include "player/PackageInfo.h"

// The package catalogue: one PackageInfo per "packagetable" row, in table order, with its
// name from "string_package_" + language code and the rewards of its "rewardtable" group.
// Rebuilt by every login before the store's state. The buy rules and grants come with the
// store screen. A singleton made on first use and kept while the program runs; frame thread.
class PackageManager {
public:
    static PackageManager* Instance();

    // Deletes the records and builds the catalogue again; a missing table gives none.
    void init();
    // The first record with that id, or null.
    PackageInfo* getPackage(int id);

    std::vector<std::unique_ptr<PackageInfo>> packages;

private:
    PackageManager() = default;
    ~PackageManager() = delete;
};
