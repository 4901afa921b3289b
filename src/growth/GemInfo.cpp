/*
 * Computes a gem's numbers from its grade, level and table rows, and turns added experience into
 * levels. calBaseStat stores the exp base and step that getLevelupExp, getTotalExp and addExp
 * read, so it has to run after the grade is set and before they are used. addExp runs it again
 * when the level has moved.
 */
#include "growth/GemInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "battle/GameManager.h"
#include "engine/RXExcel.h"

namespace {

const char* const kExpTable = "gemexptable";
const char* const kMainTable = "gemdefaultstat";
constexpr int kExpBaseColumn = 1;
constexpr int kExpStepColumn = 2;
constexpr int kGrowthColumn = 10;
// The main ability's base value of grade g is in column g + 2.
constexpr int kBaseColumnOffset = 2;

bool isRate(int type) { return type >= BuffInfo::TYPE_FIRST_RATE && type <= BuffInfo::TYPE_LAST_RATE; }

int clampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

GemInfo::GemInfo() : mainBuff(std::make_unique<BuffInfo>()) {
    setStat(kValues);
    set(EQUIP_SLOT, -1);
    set(LEVEL, 1);
}

// With base 200, growth 500 and level 11 the product is 10 x 200 x 500 = 1000000, which adds 100
// and gives 300.
int GemInfo::mainValue(int base, int growth, int level) {
    // The product wraps as a 32-bit integer would; the rest is single precision.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(
        static_cast<std::int64_t>(level - 1) * static_cast<std::int64_t>(base) * static_cast<std::int64_t>(growth)));
    const float value = static_cast<float>(base) + static_cast<float>(product) / 10000.0f;
    return clampInt(static_cast<long long>(value));
}

void GemInfo::calBaseStat() {
    GameManager* tables = GameManager::Instance();
    const RXExcel& exp = tables->getTable(kExpTable);
    const int row = exp.findRow(0, grade());
    if (row >= 0) {
        set(EXP_BASE, exp.getInt(row, kExpBaseColumn));
        set(EXP_STEP, exp.getInt(row, kExpStepColumn));
    }

    for (auto& sub : subBuffs) {
        sub->set(BuffInfo::SOURCE, BuffInfo::SOURCE_GEM_SUB);
        sub->calBaseStat(sub->getInt(BuffInfo::DATA_ID));
        // makeGem and load put the rolled number into VALUE; rate types are summed and shown from
        // DISPLAY, so it is copied there before the text is made.
        if (isRate(sub->getInt(BuffInfo::TYPE))) sub->set(BuffInfo::DISPLAY, sub->get(BuffInfo::VALUE));
        if (sub->getInt(BuffInfo::TYPE) != BuffInfo::TYPE_NONE) sub->setDesc();
    }

    // At level 0 the formula's level - 1 would be -1 and take a growth step off the base.
    if (get(LEVEL) == 0) set(LEVEL, 1);
    const RXExcel& main = tables->getTable(kMainTable);
    const int r = mainBuff->getInt(BuffInfo::DATA_ID);
    const int d = main.getInt(r, grade() + kBaseColumnOffset);
    const int g = std::abs(main.getInt(r, kGrowthColumn));
    const int value = mainValue(d, g, level());
    mainBuff->set(BuffInfo::SOURCE, BuffInfo::SOURCE_GEM_MAIN);
    mainBuff->calBaseStat(r);
    const int type = mainBuff->getInt(BuffInfo::TYPE);
    // Set after the ability's own calBaseStat, because the type that picks the slot is read from
    // its result.
    mainBuff->set(isRate(type) ? BuffInfo::DISPLAY : BuffInfo::VALUE, value);
    if (type != BuffInfo::TYPE_NONE) mainBuff->setDesc();
    nextLevelText = mainBuff->setDesc(mainValue(d, g, level() + 1));
}

// With base 100 and step 20, level 3 needs 100 + 20 x 2 = 140.
int GemInfo::getLevelupExp(int level) {
    return clampInt(static_cast<long long>(get(EXP_BASE).getInt()) +
                    static_cast<long long>(get(EXP_STEP).getInt()) * (static_cast<long long>(level) - 1));
}

int GemInfo::getTotalExp() {
    // level x base + step x level x (level - 1) / 2, in a width no stored level can overflow.
    const __int128 l = std::max(0, level());
    // With base 100, step 20, level 3 and 5 exp this is 300 + 60 + 5 = 365. The current level's
    // need counts in full, so a new level 1 gem is worth its base.
    const __int128 total =
        l * get(EXP_BASE).getInt() + static_cast<__int128>(get(EXP_STEP).getInt()) * l * (l - 1) / 2 + exp();
    return static_cast<int>(std::clamp<__int128>(total, INT_MIN, INT_MAX));
}

// With base 100 and step 20, adding 250 to an empty level 1 gem pays 100, then 120, and stops at
// level 3 with 30 left, short of 140.
void GemInfo::addExp(int amount) {
    long long e = static_cast<long long>(exp()) + amount;
    int l = level();
    const int before = l;
    while (l < INT_MAX) {
        const int need = getLevelupExp(l);
        // A need of 0 would never use up the experience and would divide by zero below.
        if (need <= 0 || e < need) break;
        // With no step every level needs the same: take them all at once.
        if (get(EXP_STEP).getInt() == 0) {
            const long long levels = std::min<long long>(e / need, INT_MAX - l);
            e -= levels * need;
            l += static_cast<int>(levels);
            continue;
        }
        e -= need;
        ++l;
    }
    set(EXP, clampInt(e));
    set(LEVEL, l);
    // Experience alone changes none of the computed values, so the tables are read again only for
    // a new level.
    if (l != before) calBaseStat();
}

void GemInfo::copyTo(GemInfo* target) {
    // Copying onto itself would clear the abilities before they were read.
    if (!target || target == this) return;
    for (int i = 0; i < kValues; ++i) target->set(i, get(i).getInt());
    target->isNew = isNew;
    target->lock = lock;
    target->material = material;
    target->subBuffs.clear();
    for (auto& sub : subBuffs) {
        auto copy = std::make_unique<BuffInfo>();
        sub->copyTo(copy.get());
        target->subBuffs.push_back(std::move(copy));
    }
    target->mainBuff = std::make_unique<BuffInfo>();
    mainBuff->copyTo(target->mainBuff.get());
    target->nextLevelText = nextLevelText;
}
