#pragma once
#include <memory>
#include <string>
#include <vector>

class PackageInfo;
class QuestInfo;

namespace RX {

// The display order of an event's mission list into the player state's shared index list:
// the claimable missions first, then the others, each group in list order.
void fillClaimableFirst(const std::vector<QuestInfo*>& missions);
void fillClaimableFirst(const std::vector<std::unique_ptr<QuestInfo>>& missions);
// A package row's limit label: " " without a buy limit (below 1), else UI string 1497,
// " ", the bought count, "/" and the limit.
std::string packageLimitText(const PackageInfo& package);
// Sold out: a limit of at least 1 that the bought count reached.
bool isPackageSoldOut(const PackageInfo& package);

}  // namespace RX
