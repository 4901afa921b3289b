// MagicBoxManager: opening the box, making gear pieces, showing them against the worn piece,
// Sell and Equip, the sale bonus and the opening cycle.
#include <algorithm>
#include <cstdint>

#include "battle/GameManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "graphics/RXGraphics.h"
#include "online/NetDataManager.h"
#include "platform/Log.h"
#include "player/ItemInfo.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"
#include "store/StoreHooks.h"
#include "store/StoreManager.h"

namespace {

// "geardefaultstat" (row = slot): factors 1..4, then bound and low of HP, attack, defence, rate.
constexpr int kColHpFactor = 1, kColAttackFactor = 2, kColDefenceFactor = 3, kColRateFactor = 4;
constexpr int kColHpBound = 5, kColHpLow = 6, kColAttackBound = 7, kColAttackLow = 8;
constexpr int kColDefenceBound = 9, kColDefenceLow = 10, kColRateBound = 11, kColRateLow = 12;
// "gearvalueupgrade1": rows HP, attack, defence, rate; column 1 growth per level, grade + 2 factor.
enum UpgradeRow : int { kUpHp = 0, kUpAttack = 1, kUpDefence = 2, kUpRate = 3 };
constexpr int kColGrowth = 1;
constexpr int kColFirstGradeFactor = 2;
// "gearextraability": grade, count, slot, then weight, bound, low per ability.
constexpr int kColExtraGrade = 0, kColExtraCount = 1, kColExtraSlot = 2, kColFirstExtra = 3;
// "newgeartable": grade, slot, icon low and bound, prefix low and bound, base name.
constexpr int kColLookGrade = 0, kColLookSlot = 1, kColIconLow = 2, kColIconBound = 3;
constexpr int kColPrefixLow = 4, kColPrefixBound = 5, kColBaseName = 6;
// "gearselltable": grade, gold, account experience.
constexpr int kColSellGrade = 0, kColSellGold = 1, kColSellExp = 2;

constexpr int kGearSlots = 9;
constexpr int kGradeRollRange = 100000;
constexpr int kExtraRollRange = 10000;
constexpr int kQuestBoxOpened = 1;  // daily and repeat quest kind
constexpr int kGuildMissionBox = 1;
constexpr int kBlessingPass = 1;
// The opening animation of a player's tap starts on this frame.
constexpr int kPlayerOpenFrame = 5;
constexpr int kPlayerOpenFrameTime = 600;

// The order of a taken-off piece's values in its game-log entry.
constexpr std::array<int, GearInfo::kValues> kTakenOffOrder{3, 2, 0, 1, 4, 6, 5, 7, 11, 12, 13, 14, 15, 16, 8, 9, 10};

// The engine is shared, so adding, dropping or moving a draw changes the results of the draws
// after it.
std::mt19937& engine() { return RXRandomUtility::m_randomEngine; }
// Callers treat both ends as included, which is why they pass the range less one.
int uniform(int a, int b) { return RXRandomUtility::getRandomIntValue(a, b, engine()); }
// low + r, r uniform in [0, bound - low - 1]; low when the range is empty (no draw).
int between(int low, int bound) { return bound - low < 1 ? low : low + uniform(0, bound - low - 1); }
int below(int span) { return between(0, span); }
// The tables' products are 32-bit integers and wrap as such.
int mul32(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }

UserDataManager* magicBoxManagerOpenUser() { return UserDataManager::Instance(); }
const RXExcel& table(const char* name) { return GameManager::Instance()->getTable(name); }

bool onMainTab() { return RXShell::get().lobbyOnMainTab(); }

// The total power follows the first hero's computed values, so a change of worn gear shows in it
// only after this rebuild. An empty list or an empty first entry is passed over.
void rebuildFirstHero() {
    std::vector<std::unique_ptr<PlayerInfo>>& heroes = magicBoxManagerOpenUser()->getPlayerBattleInfo()->getHeroList();
    if (!heroes.empty() && heroes.front()) heroes.front()->calBaseStat(nullptr, 1.0f);
}

}  // namespace

// The lower limit matters too: a count of 0 would never equal i in the opening loop, which would
// then run up to 20 rounds.
int MagicBoxManager::openCountClamped() const { return std::clamp(getOpenCount(), 1, kMadeRecords); }

GearInfo* MagicBoxManager::firstPiece() { return selectedGears.empty() ? &madeGears[0] : selectedGears.front(); }

void MagicBoxManager::doButtonOpenMagicBox(bool byPlayer) {
    if (RXShell::get().contentsOpenShowing()) return;
    if (state == kBoxOpening || state == kBoxShowing) return;
    if (state == kBoxOpened) {
        GearInfo* piece = firstPiece();
        selectedIndex = 0;
        showGear(piece);
        return;
    }
    ItemInfo* items = magicBoxManagerOpenUser()->getItemInfo();
    if (items->getAmount(ItemInfo::MAGIC_BOX) <= 0) {
        autoMode = 0;
        return;
    }
    // Clears what the last opening left. A record that stays unfilled keeps slot -1, which the
    // selection below skips, and grade -1, for which the sale looks up a price row and passes over
    // the record when there is none.
    for (GearInfo& g : madeGears) {
        for (int v : {GearInfo::SLOT, GearInfo::PRESENCE, GearInfo::GRADE, GearInfo::GEAR_LEVEL}) g.set(v, -1);
    }
    const int count = openCountClamped();
    const ProgressHooks& progress = magicBoxManagerOpenUser()->getProgressHooks();
    for (int i = 1; i <= kMadeRecords; ++i) {
        makeGear(i - 1);
        items->add(ItemInfo::MAGIC_BOX, -1);
        progress.dailyQuest(kQuestBoxOpened, 1);
        progress.repeatQuest(kQuestBoxOpened, 1);
        progress.report(ProgressAction::MagicBoxOpened, 1);
        progress.guildMission(kGuildMissionBox, 1);
        // Tested after the key is spent: with a count of 5 and 3 keys held, three rounds run and
        // the loop ends with none left.
        if (i == count || items->getAmount(ItemInfo::MAGIC_BOX) <= 0) break;
    }
    // The entries point into madeGears, whose records have just been rewritten, so the old
    // selection may not be kept.
    selectedGears.clear();
    PlayerBattleInfo* profile = magicBoxManagerOpenUser()->getPlayerBattleInfo();
    for (GearInfo& g : madeGears) {
        const int slot = g.get(GearInfo::SLOT).getInt();
        if (slot < 0 || slot >= kGearSlots) continue;
        // A piece for an empty slot is kept whatever its grade. With autoSellGrade 3 and the slot
        // filled, a grade 2 piece is left out for the sale and a grade 3 piece is kept.
        if (!profile->getGear(slot).isPresent() || g.get(GearInfo::GRADE) >= autoSellGrade) selectedGears.push_back(&g);
    }
    setState(kBoxOpening);
    // Has to follow setState, whose ticker reset would otherwise overwrite the later starting
    // frame.
    if (byPlayer) {
        boxTicker.frame = kPlayerOpenFrame;
        boxTicker.time = boxTicker.elapsed = kPlayerOpenFrameTime;
    }
    items->save();
    progress.saveQuests();
    // The opened count goes with the spent keys: saved only at a level-up, a return to the
    // title before the next one would load the count from before these openings.
    save();
}

// The failing returns come before the first value is written to the record, which is how it stays
// cleared, and before openedCount is raised.
bool MagicBoxManager::makeGear(int index) {
    if (index < 0 || index >= kMadeRecords) return false;
    GearInfo& gear = madeGears[static_cast<std::size_t>(index)];
    // 1. Level.
    const int levelLow = get(GEAR_LEVEL_MIN).getInt();
    // With a minimum of 10 and a bound of 15 the level is one of 10 to 14.
    const int level = between(levelLow, get(GEAR_LEVEL_BOUND).getInt());
    // 2. Grade: the first whose running sum of weights passes the roll.
    const int roll = uniform(0, kGradeRollRange - 1);
    int grade = -1;
    // With first weights of 60000 and 30000, rolls 0 to 59999 give grade 0 and rolls 60000 to
    // 89999 give grade 1.
    int sum = 0;
    for (int g = 0; g < kGrades; ++g) {
        sum += gradeWeights[static_cast<std::size_t>(g)];
        if (sum > roll) {
            grade = g;
            break;
        }
    }
    // Reached when the weights add up to less than the roll range and the roll lies at or past
    // their sum.
    if (grade < 0) return false;
    // 3. Slot. A grade and slot without a look make no piece, as a roll past the weights.
    const int slot = uniform(0, kGearSlots - 1);
    const RXExcel& looks = table("newgeartable");
    // Gathered here, while failing still leaves the record untouched; the draw among these rows
    // waits for step 7 and so keeps its place in the draw order.
    std::vector<int> lookRows;
    for (int r = 0; r < looks.rowCount; ++r)
        if (looks.getInt(r, kColLookGrade) == grade && looks.getInt(r, kColLookSlot) == slot) lookRows.push_back(r);
    if (lookRows.empty()) {
        platform::log("magic box: no \"newgeartable\" row for grade " + std::to_string(grade) + " and slot " +
                      std::to_string(slot) + "; no piece made");
        return false;
    }
    // 4. Extra abilities, each at most once.
    for (int k = 0; k < GearInfo::kExtraAbilities; ++k) gear.set(GearInfo::EXTRA_FIRST + k, 0);
    const RXExcel& extras = table("gearextraability");
    for (int r = 0; r < extras.rowCount; ++r) {
        if (extras.getInt(r, kColExtraGrade) != grade || extras.getInt(r, kColExtraSlot) != slot) continue;
        // Each ability takes three columns: for k = 2 the weight is in column 9, the bound in 10
        // and the low value in 11.
        auto weight = [&](int k) { return extras.getInt(r, kColFirstExtra + 3 * k); };
        for (int n = extras.getInt(r, kColExtraCount); n > 0; --n) {
            // A row asking for more abilities than have a weight stops when none is left.
            bool placeable = false;
            for (int k = 0; k < GearInfo::kExtraAbilities; ++k)
                placeable = placeable || (weight(k) > 0 && gear.get(GearInfo::EXTRA_FIRST + k) == 0);
            // Without this exit the loop below would draw forever, as it ends only on finding a
            // free ability.
            if (!placeable) break;
            int chosen = -1;
            while (chosen < 0) {
                const int pick = uniform(0, kExtraRollRange - 1);
                int running = 0;
                for (int k = 0; k < GearInfo::kExtraAbilities; ++k) {
                    running += weight(k);
                    // A taken ability still adds its weight, and a roll in its share passes to the
                    // next free one. With weights 5000, 3000, 2000 and the first taken, a pick of
                    // 1200 gives the second. With the third taken instead, a pick of 8500 finds
                    // nothing free and is drawn again.
                    if (running > pick && gear.get(GearInfo::EXTRA_FIRST + k) == 0) {
                        chosen = k;
                        break;
                    }
                }
            }
            const int column = kColFirstExtra + 3 * chosen;
            gear.set(GearInfo::EXTRA_FIRST + chosen,
                     between(extras.getInt(r, column + 2), extras.getInt(r, column + 1)));
        }
    }
    // 5. The piece.
    gear.set(GearInfo::SLOT, slot);
    gear.set(GearInfo::PRESENCE, 1);
    gear.set(GearInfo::GRADE, grade);
    gear.set(GearInfo::GEAR_LEVEL, level);
    // 6. Base values, in single precision as the tables were tuned.
    const RXExcel& base = table("geardefaultstat");
    const RXExcel& up = table("gearvalueupgrade1");
    auto c = [&](int col) { return base.getInt(slot, col); };
    // Grade 0 reads column 2 and grade 11 column 13, after the growth in column 1.
    auto factor = [&](int row) { return up.getInt(row, grade + kColFirstGradeFactor); };
    auto growth = [&](int row) { return up.getInt(row, kColGrowth); };
    // Separate statements fix the order of the four draws. A pair whose bound is not above its low
    // value gives 0 and uses no draw.
    const int r4 = below(c(kColHpBound) - c(kColHpLow));
    const int r5 = below(c(kColAttackBound) - c(kColAttackLow));
    const int r6 = below(c(kColDefenceBound) - c(kColDefenceLow));
    const int r7 = below(c(kColRateBound) - c(kColRateLow));
    // Example: a grade factor of 150 and a slot factor of 100 make f = 150. A low value of 200,
    // level 10 with growth 20 and r = 5 add up to 405, and 150 * 405 / 10 gives 6075. The fraction
    // is cut off, not rounded.
    auto flat = [&](int row, int factorCol, int lowCol, int r) {
        const float f = static_cast<float>(mul32(factor(row), c(factorCol))) / 100.0f;
        return static_cast<int>(f * static_cast<float>(c(lowCol) + mul32(level, growth(row)) + r) / 10.0f);
    };
    gear.set(GearInfo::HP, flat(kUpHp, kColHpFactor, kColHpLow, r4));
    gear.set(GearInfo::ATTACK, flat(kUpAttack, kColAttackFactor, kColAttackLow, r5));
    gear.set(GearInfo::DEFENCE, flat(kUpDefence, kColDefenceFactor, kColDefenceLow, r6));
    // Unlike the flat values, the factor is cut to an integer first, and the level's growth is
    // divided by 10 as an integer before it is added. Grade factor 125 and slot factor 30 give 75,
    // so rateBase is 0.75; low 100, level 10 with growth 25 and r7 = 3 add up to 128, and 0.75 *
    // 128 / 10 = 9.6 is stored as 9.
    const int rateFactor =
        static_cast<int>(static_cast<float>(factor(kUpRate)) / 50.0f * static_cast<float>(c(kColRateFactor)));
    const float rateBase = static_cast<float>(rateFactor) / 100.0f;
    gear.set(GearInfo::SPEED,
             static_cast<int>(rateBase * static_cast<float>(c(kColRateLow) + mul32(level, growth(kUpRate)) / 10 + r7) /
                              10.0f));
    // 7. Appearance.
    const int look = lookRows[static_cast<std::size_t>(uniform(0, static_cast<int>(lookRows.size()) - 1))];
    gear.set(GearInfo::ICON, between(looks.getInt(look, kColIconLow), looks.getInt(look, kColIconBound)));
    gear.set(GearInfo::NAME_PREFIX, between(looks.getInt(look, kColPrefixLow), looks.getInt(look, kColPrefixBound)));
    gear.set(GearInfo::NAME_BASE, looks.getInt(look, kColBaseName));
    // 8.
    gear.calBaseStat();
    candidate = true;
    // Counts pieces, not keys: a roll that made nothing has returned before this.
    openedCount = openedCount + RXInteger(1);
    return true;
}

void MagicBoxManager::showGear(GearInfo* piece) {
    // A copy, so that marking the shown piece absent on equipping leaves the made record as it is.
    shownGear.copyFrom(piece);
    RXShell::get().beginPowerChange();
    const int slot = shownGear.get(GearInfo::SLOT).getInt();
    // firstPiece can hand over a cleared record with slot -1; it has no worn counterpart, and
    // compareGear is then marked empty.
    GearInfo* worn = slot >= 0 && slot < kGearSlots ? &magicBoxManagerOpenUser()->getPlayerBattleInfo()->getGear(slot) : nullptr;
    if (worn && worn->isPresent())
        compareGear.copyFrom(worn);
    else
        compareGear.set(GearInfo::PRESENCE, 0);
    candidate = true;
    // Comes last because entering the showing state measures the power with the shownGear set
    // above.
    setState(kBoxShowing);
}

void MagicBoxManager::setState(int s) {
    state = s;
    if (s == kBoxOpening) {
        boxTicker.reset(1);
        glowTicker.reset(1);
        boxSoundPlayed = false;
        return;
    }
    boxTicker.reset(-1);
    if (s != kBoxShowing) return;
    setupPanels();
    // Sets powerChange, which the sound test on the next line reads.
    calPreBattlePower();
    if (powerChange > 0) RXSound::Instance()->playEffect("boxgood" + std::to_string(uniform(0, 1)));
    // Lets Sell and Equip take presses again for the piece now shown.
    sellPressed = equipPressed = false;
    pressTicker.reset(1);
}

// Measures by trial: the shown piece is put into the worn slot, the first hero is rebuilt, the
// power is read, and the old gear goes back. A total of 1000 that becomes 1080 gives a change of
// 80. A slot out of range gives 0 and touches no gear.
void MagicBoxManager::calPreBattlePower() {
    powerBefore = magicBoxManagerOpenUser()->getTotalPower();
    const int slot = shownGear.get(GearInfo::SLOT).getInt();
    if (slot < 0 || slot >= kGearSlots) {
        powerChange = RXInteger(0);
        return;
    }
    GearInfo& worn = magicBoxManagerOpenUser()->getPlayerBattleInfo()->getGear(slot);
    // The worn entry is put back whole: an empty slot must not keep the shown piece's values
    // (its grade would count as worn gear, and the "gear" document would carry it).
    GearInfo before;
    before.copyFrom(&worn);
    worn.copyFrom(&shownGear);
    rebuildFirstHero();
    powerChange = magicBoxManagerOpenUser()->getTotalPower() - powerBefore;
    worn.copyFrom(&before);
    // The first rebuild left the hero on the trial piece's values; without a second one they would
    // stay although the old gear is back.
    rebuildFirstHero();
    RXShell::get().beginPowerChange();
}

// --- The cycle

void MagicBoxManager::procMagicBox() {
    // On the main tab the box view drives the cycle while it draws.
    if (onMainTab()) return;
    const float dt = RXGraphics::Instance()->frameTime;
    switch (state) {
        case kBoxIdle:
            if (autoMode) procIdleStep(dt);
            break;
        case kBoxOpening:
            // The test comes before the subtraction, so the step that takes the timer below zero
            // does not act yet; the next one does.
            if (autoTimer < 0.0f) {
                setState(kBoxOpened);
                autoTimer = kOpenedWait;
                // With the automatic mode off nothing is sold here, and the box stays opened until
                // it is tapped.
                if (autoMode) doSellUnSelectedGear();
            } else {
                autoTimer -= dt;
            }
            break;
        case kBoxOpened:
            procOpenedStep(dt);
            break;
        default:
            break;
    }
}

void MagicBoxManager::procOpenedStep(float dt) {
    // A selected piece stops the cycle here until the player has dealt with it; only an opening
    // that selected nothing goes back to idle by itself.
    if (!autoMode || !selectedGears.empty()) return;
    if (autoTimer < 0.0f)
        setState(kBoxIdle);
    else
        autoTimer -= dt;
}

void MagicBoxManager::procIdleStep(float dt) {
    if (autoTimer < 0.0f) {
        // The opening state counts this same timer down away from the main tab, so the value set
        // here is also how long that opening lasts.
        autoTimer = kAutoOpenDelay;
        doButtonOpenMagicBox(false);
    } else {
        autoTimer -= dt;
    }
}

// The opened state has to be set first: with the automatic mode off, the nested call finds it and
// shows the first piece at once instead of spending more keys.
void MagicBoxManager::finishOpening() {
    setState(kBoxOpened);
    autoTimer = kOpenedWait;
    if (autoMode)
        doSellUnSelectedGear();
    else
        doButtonOpenMagicBox(false);
}

// --- Selling and equipping

int MagicBoxManager::applySellBonus(int sum) {
    StoreManager* store = magicBoxManagerOpenUser()->getStoreManager();
    int rate = 0;
    // An active pass decides alone: if its blessing is off, the sum comes back unchanged and the
    // hunting event is not asked.
    if (store->getTimePassActivation(kBlessingPass)) {
        if (!store->blessActive) return sum;
        rate = store->blessSellBonus;
    } else {
        if (!magicBoxManagerOpenUser()->getStoreHooks().huntingSellBonus(&rate)) return sum;
    }
    // The rate is in ten-thousandths: a rate of 2500 on a sum of 400 adds 100 and gives 500.
    // Fractions are cut off.
    return static_cast<int>(static_cast<float>(mul32(rate, sum)) / 10000.0f + static_cast<float>(sum));
}

namespace {

// The "gearselltable" row of a grade, -1 when none.
int sellRow(int grade) { return table("gearselltable").findRow(kColSellGrade, grade); }

}  // namespace

void MagicBoxManager::paySale(int gold, int exp) {
    gold = applySellBonus(gold);
    exp = applySellBonus(exp);
    ItemInfo* items = magicBoxManagerOpenUser()->getItemInfo();
    {
        // The inner block ends the tag's life right after the gold is added, before the items are
        // saved.
        const ItemInfo::Reason tagged(kSaleTag);
        items->add(ItemInfo::GOLD, gold);
    }
    items->save();
    magicBoxManagerOpenUser()->getPlayerBattleInfo()->addAccountExp(exp);
    addSaleEffects(gold, exp);
}

void MagicBoxManager::doSellUnSelectedGear() {
    const RXExcel& prices = table("gearselltable");
    int gold = 0, exp = 0;
    for (GearInfo& g : madeGears) {
        // Compared by address, which works because selectedGears points at these very records.
        if (std::find(selectedGears.begin(), selectedGears.end(), &g) != selectedGears.end()) continue;
        const int row = sellRow(g.get(GearInfo::GRADE).getInt());
        if (row < 0) continue;
        gold += prices.getInt(row, kColSellGold);
        exp += prices.getInt(row, kColSellExp);
    }
    // One payment for the whole batch, so the bonus is cut to an integer once: at a rate of 500,
    // two pieces of 10 gold give 21, where paying each alone would give 10 twice. It is also
    // called with zeros when nothing had a price.
    paySale(gold, exp);
}

void MagicBoxManager::doButtonSell() {
    if (state != kBoxShowing) return;
    const RXExcel& prices = table("gearselltable");
    // The price is read before the next piece is shown, because showGear overwrites both shownGear
    // and compareGear.
    const int row = sellRow(candidatePiece()->get(GearInfo::GRADE).getInt());
    const int gold = row >= 0 ? prices.getInt(row, kColSellGold) : 0;
    const int exp = row >= 0 ? prices.getInt(row, kColSellExp) : 0;
    selectedIndex += 1;
    // Also covers an empty selection, where index 1 is already past the end and the box goes idle.
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(selectedGears.size()))
        showGear(selectedGears[static_cast<std::size_t>(selectedIndex)]);
    else
        setState(kBoxIdle);
    // A grade without a price row still moves on to the next piece, but pays nothing.
    if (row >= 0) paySale(gold, exp);
}

void MagicBoxManager::doButtonEquip() {
    if (state != kBoxShowing) return;
    RXShell& shell = RXShell::get();
    shell.beginPowerChange();
    const int slot = shownGear.get(GearInfo::SLOT).getInt();
    if (slot < 0 || slot >= kGearSlots) return;
    PlayerBattleInfo* profile = magicBoxManagerOpenUser()->getPlayerBattleInfo();
    GearInfo& worn = profile->getGear(slot);
    if (worn.isPresent()) {
        // shownGear and compareGear keep their contents through the exchange, so repeated presses
        // put on one and then the other; candidate tells which of them is not worn.
        if (candidate) {
            if (worn.get(GearInfo::GRADE) > 4) {
                Json::Value values(Json::arrayValue);
                for (int v : kTakenOffOrder) values.append(Json::Int64(worn.get(v).get().get()));
                LogManager::Instance()->add(kGearLogType, values);
            }
            worn.copyFrom(&shownGear);
            setEquipEffect(&worn);
            swapPanels();
            magicBoxManagerOpenUser()->getProgressHooks().gearEquipped(worn.get(GearInfo::GRADE).getInt());
        } else {
            worn.copyFrom(&compareGear);
            setEquipEffect(&worn);
            swapPanels();
        }
        // From here candidatePiece is the piece just taken off. The flip has to precede
        // doButtonSell, which would otherwise price the piece now worn.
        candidate = !candidate;
        if (magicBoxManagerOpenUser()->gearAutoSell) {
            doButtonSell();
        }
    } else {
        // Copied before shownGear is marked absent; the other way round the slot would receive an
        // absent piece.
        worn.copyFrom(&shownGear);
        shownGear.set(GearInfo::PRESENCE, 0);
        setState(kBoxIdle);
        setEquipEffect(&worn);
    }
    shell.showPowerChanged();
    // If the sale above has shown the next piece, calPreBattlePower has already put the worn entry
    // back, so the gear saved is the real one and not the trial.
    profile->saveGear();
    profile->saveDeck();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

void MagicBoxManager::doButtonSetAutoSellGear() {
    UserDataManager* u = magicBoxManagerOpenUser();
    u->gearAutoSell = u->gearAutoSell ? 0 : 1;
    u->setBoolForKey("GearAutoSell", u->gearAutoSell);
    // Written on each press, whichever way the switch now stands.
    u->setBoolForKey("GEARAUTOSELLCURSOR", 1);
}
