#pragma once
#include <array>
#include <string>

#include "player/BuffInfo.h"
#include "player/CryptoStat.h"

// One wing, a row of "wingdata" (ids 8000 to 8999). Normal wings (kind 0) share the account's
// wing level, which training raises, and only name the level from which they can be worn;
// special wings (kind 1) are opened with an item and graded up to as many grades as
// "specialwingability" lists for them. Only a special wing's grade is saved (in "wing", by
// the account profile, which keeps the wing level and the training progress in
// "player_battle"). A missing row or a level past a table reads as described per value, never
// past a table's end. Frame thread (the save download loads grades on its worker before the
// lobby runs).
class WingInfo : public CryptoStat {
public:
    enum VALUE : int {
        ID = 0,
        KIND = 1,  // 0 normal, 1 special
        NEEDED_WING_LEVEL = 2,
        LEVEL = 3,  // a special wing's grade; 0 = not owned
        COLUMN6 = 4,
        HERO_BONUS = 5,       // normal: the hero bonus of the wing level (hundredths of a percent)
        NEXT_HERO_BONUS = 6,  // of the next wing level; the same at the maximum
        ICON = 7,
        LEVELUP_ITEM = 8,    // the next step's item: training, grade-up or opening
        LEVELUP_AMOUNT = 9,  // items per wing level, or the grade-up amount
        OPEN_ITEM = 10,
        OPEN_AMOUNT = 11,
        GRADE_VALUE = 12,       // special: the grade ability's value now (grade 1's while not owned)
        NEXT_GRADE_VALUE = 13,  // at the next grade; the same at the maximum
    };
    static constexpr int kValues = 14;
    static constexpr int kNormal = 0;
    static constexpr int kSpecial = 1;
    // Game-log type of a wing level, training or grade.
    static constexpr int kLogType = 5;

    WingInfo() { setStat(kValues); }

    void init() {}
    void toString() {}
    // Values 1, 2, 4 to 13, the texts and both abilities from the tables. A stored wing level
    // above the table's last level is lowered to it.
    void calBaseStat();
    // Normal: the wing level reached the table's last. Special: the grade reached its row
    // count (a wing without rows is at its maximum at grade 0).
    bool isMaxLevel();
    // Refresh and return values 8 and 9.
    int getLevelupCostIdx();
    int getLevelupCostAmount();
    // Special: owned. Normal: the wing level reached value 2.
    bool canUse();
    // Below the maximum and the next step's items held (an item outside the asset ids never is).
    bool canLevelup();
    // One training press on the wing level: one item, or with all what the level still needs
    // (never less than 0); the level rises at most once. False for a special wing or without
    // the item.
    bool doTraining(bool all);
    // One wing level or grade; with pay checked and paid first. Nothing at the maximum.
    void doLevelup(unsigned char pay);
    // The 14 values and the three texts of other.
    void copyFrom(WingInfo* other);

    std::string spareText;
    std::string desc;
    std::string aniName;
    int aniRow = 0;
    // 0 the wing ability (the wing level's for a normal wing, the worn one for a special
    // wing), 1 a special wing's grade ability.
    std::array<BuffInfo, 2> abilities;

private:
    // The "specialwingability" row of this wing at a grade, or -1; and its row count.
    int gradeRow(int grade);
    int gradeCount();
};
