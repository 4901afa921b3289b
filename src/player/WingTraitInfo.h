#pragma once
#include <string>
#include <unordered_map>

#include "player/BuffInfo.h"
#include "player/CryptoStat.h"

// One node of the wing trait tree, a row of "wingtrait" (data ids from 82000): a learnable
// ability with a level, a maximum level, an item cost that grows with the level and up to
// two prerequisite nodes. The owner (the account profile) sets the id and the columns 1 to 3
// (values 0, 10, 11, 12) and the level; calBaseStat reads the rest of the row. Frame thread.
class WingTraitInfo : public CryptoStat {
public:
    enum VALUE : int {
        ID = 0,
        LEVEL = 1,  // 0 = not learned
        PRE1_ID = 2,
        PRE1_LEVEL = 3,
        PRE2_ID = 4,
        PRE2_LEVEL = 5,
        MAX_LEVEL = 6,
        COST_ITEM = 7,
        COST = 8,  // of the next level: column 16 + max(level - 1, 0) x column 17
        ICON = 9,
        LINK1 = 10,  // objects of the tree layout's link lines to the prerequisites
        LINK2 = 11,
        PREREQUISITES = 12  // 0 to 2
    };
    static constexpr int kValues = 13;
    static constexpr int kMaxPrerequisites = 2;

    WingTraitInfo() { setStat(kValues); }

    void init() {}
    void toString() {}
    // Values 2 to 9, the name, the ability and the description from the id and the level.
    void calBaseStat();
    // One level up. With pay: refused unless canLevelup(), then the cost is paid. Without:
    // neither checked nor paid (the wing screen's preview on a scratch copy). False at the
    // maximum level.
    bool doLevelup(unsigned char pay);
    bool isMaxLevel() { return get(LEVEL) >= get(MAX_LEVEL); }
    // Below the maximum, the cost held and the prerequisites met.
    bool canLevelup();
    // Each prerequisite names a node of the profile's list at its required level; a node
    // absent from the list is never met.
    bool isCanTreeLevelUp();
    // Values 0 to 12 and the texts of other; the ability is not copied. Itself: the values only.
    void copyFrom(WingTraitInfo* other);

    // text with every placeholder of the map replaced by its number; "#RATE#" with two
    // decimals, every other as a whole number. The text is data, never a format.
    static std::string identifyAndReplacePlaceholders(std::string text,
                                                      const std::unordered_map<std::string, double>& numbers);
    // Every occurrence, left to right, the search resuming after each inserted number: with
    // rate the value as "%.2f", else truncated toward zero to an integer.
    static std::string replacePlaceholderWithNumber(std::string text, const std::string& placeholder, double value,
                                                    bool rate);

    std::string desc;
    // Kept with the node for the wing screen; copied with it.
    std::string subText;
    // Source kind 22.
    BuffInfo ability;
};
