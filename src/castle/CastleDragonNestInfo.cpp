/*
 * Runs the dragon nest as two linked cycles. The nest goes from IDLE through FEEDING to EGG_READY
 * and back to IDLE when takeEgg moves a drawn egg into a free slot; an egg there waits, hatches
 * and is finally exchanged for a pet by takeDragon. Player actions test the state first and return
 * a Result without changing anything when the step does not apply. A successful step changes
 * memory, saves the documents it touched and then forces a network update, while checkUpgrade
 * derives the notice flags from the current state.
 */
#include "castle/CastleDragonNestInfo.h"

#include <algorithm>
#include <climits>

#include "castle/CastleManager.h"
#include "castle/CastleManagerClock.h"
#include "engine/RXExcel.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "growth/PetManager.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/LogManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/UserDataManager.h"

namespace {

// Table times are in milliseconds; the fraction is cut off, so 90,500 gives 90.
int seconds(int milliseconds) { return static_cast<int>(static_cast<float>(milliseconds) / 1000.0f); }

ItemInfo* castleDragonNestInfoItems() { return UserDataManager::Instance()->getItemInfo(); }

void popup(int textRow, int twoButtons = 0) {
    RXShell::get().showPopup(0, twoButtons, RXStringTable::text(textRow), 0.0f);
}

void log(const char* key, const Json::Value& value) {
    Json::Value payload(Json::objectValue);
    payload[key] = value;
    LogManager::Instance()->add(CastleDragonNestInfo::kLogType, payload);
}

bool ticketsHeld() { return castleDragonNestInfoItems()->getAmount(ItemInfo::TIME_TICKET) > 0; }
}  // namespace

// Returns the nest to its starting state and reads the settings from row 0 of the table. The ad
// count starts at the daily maximum, which load then replaces if the save holds a count.
void CastleDragonNestInfo::init() {
    for (auto& egg : eggs) egg.reset();
    state = IDLE;
    feedEndTime = _FILETIME{};
    const RXExcel table("dragonnest");
    feedItemId = table.getInt(0, 0);
    feedAmount = table.getInt(0, 1);
    feedSeconds = seconds(table.getInt(0, 2));
    dailyAdMax = table.getInt(0, 3);
    adCutSeconds = seconds(table.getInt(0, 4));
    adCount = dailyAdMax;
}

std::unique_ptr<EggInfo> CastleDragonNestInfo::makeEgg() const {
    const RXExcel table("dragonnesteggrate");
    long long total = 0;
    // Negative weights count as zero here and in the walk below, so both agree on the total.
    for (int row = 0; row < table.rowCount; ++row) total += std::max(0, table.getInt(row, 1));
    if (total <= 0) return nullptr;
    // Below the total rather than below 10,000: weights that fall short of 10,000 would
    // otherwise leave rolls no row covers.
    const int roll = RXRandomUtility::getRandomIntValue(0, static_cast<int>(std::min<long long>(total, INT_MAX)) - 1,
                                                        RXRandomUtility::m_randomEngine);
    return makeEgg(roll);
}

// Walks the rows with a running sum and takes the first one whose sum exceeds the roll. With
// weights 5000, 3000 and 2000, rolls 0 to 4999 give row 0 and 5000 to 7999 give row 1. A row of
// weight zero adds nothing and cannot be reached by a roll from 0 up; a roll at or beyond the
// total gives null.
std::unique_ptr<EggInfo> CastleDragonNestInfo::makeEgg(int roll) {
    const RXExcel table("dragonnesteggrate");
    long long sum = 0;
    for (int row = 0; row < table.rowCount; ++row) {
        sum += std::max(0, table.getInt(row, 1));
        if (roll < sum) {
            auto egg = std::make_unique<EggInfo>();
            egg->eggId = table.getInt(row, 0);
            egg->calBaseStat();
            return egg;
        }
    }
    return nullptr;
}

// Whole seconds until feeding ends. The state is moved to EGG_READY without testing the current
// one, so the call belongs to FEEDING. The change comes one full second after the end time: half a
// second late still divides down to 0 and leaves the state alone.
int CastleDragonNestInfo::getRemainTime() {
    const long long left = castleclock::ticksUntil(feedEndTime);
    if (left <= -castleclock::kTicksPerSecond) {
        state = EGG_READY;
        return 0;
    }
    return static_cast<int>(left / castleclock::kTicksPerSecond);
}

bool CastleDragonNestInfo::isHatching() const {
    for (const auto& egg : eggs) {
        if (egg && egg->state == EggInfo::HATCHING) return true;
    }
    return false;
}

void CastleDragonNestInfo::checkUpgrade() {
    // The flags are rebuilt from nothing on each call, so a condition that no longer holds drops
    // its notice.
    notice = canFeed = 0;
    for (const auto& egg : eggs) {
        if (egg) egg->notice = 0;
    }
    switch (state) {
        case EGG_READY:
            notice = 1;
            break;
        case FEEDING:
            // The same one-second margin as in getRemainTime. This pass only changes the state;
            // the notice for a ready egg is set by the next call.
            if (castleclock::ticksUntil(feedEndTime) <= -castleclock::kTicksPerSecond) state = EGG_READY;
            break;
        case IDLE:
            if (castleDragonNestInfoItems()->get(static_cast<ItemInfo::ETYPE>(feedItemId.getInt())) >= feedAmount.get())
                notice = canFeed = 1;
            break;
        default:
            break;
    }
    const bool hatching = isHatching();
    const bool canShorten = ticketsHeld() || adCount > 0;
    for (const auto& egg : eggs) {
        if (!egg) continue;
        // A waiting egg is worth a notice only while no other egg hatches, since one hatches at a
        // time. A hatching egg gets one when a ticket or an ad could shorten it.
        if ((egg->state == EggInfo::WAITING && !hatching) || (egg->state == EggInfo::HATCHING && canShorten))
            egg->notice = notice = 1;
    }
}

// Slots are written in order and an empty one as [0], so an egg keeps its slot number on loading.
// Hatching length and pet are not stored; load runs calBaseStat again from the egg id.
Json::Value CastleDragonNestInfo::save() const {
    Json::Value document(Json::objectValue);
    document["STATE"] = state;
    document["TIME"] = Json::UInt64(app::FT2ULL(feedEndTime));
    document["AD_COUNT"] = adCount.getInt();
    Json::Value& slots = document["egg"] = Json::Value(Json::arrayValue);
    for (const auto& egg : eggs) {
        Json::Value slot(Json::arrayValue);
        if (egg) {
            slot.append(egg->eggId.getInt());
            slot.append(static_cast<int>(egg->state));
            slot.append(Json::UInt64(app::FT2ULL(egg->hatchEndTime)));
        } else {
            slot.append(0);
        }
        slots.append(slot);
    }
    return document;
}

// Reads what save wrote and falls back per field: an unknown state becomes IDLE, and a missing
// AD_COUNT keeps the present count. A missing or empty "egg" array leaves the slots as they are.
bool CastleDragonNestInfo::load(const Json::Value& document) {
    state = jsonread::toInt(jsonread::member(document, "STATE"), IDLE);
    if (state < IDLE || state > EGG_READY) state = IDLE;
    feedEndTime = app::ULL2FT(jsonread::toUInt64(jsonread::member(document, "TIME"), 0));
    const Json::Value& ads = jsonread::member(document, "AD_COUNT");
    if (!ads.isNull()) adCount = std::max(0, jsonread::toInt(ads, adCount.getInt()));
    const Json::Value& slots = jsonread::member(document, "egg");
    if (slots.isArray() && !slots.empty()) {
        for (int i = 0; i < kSlots; ++i) {
            const Json::Value& slot = jsonread::element(slots, i);
            const int id = jsonread::toInt(jsonread::element(slot, 0), 0);
            // The slot is cleared before the id is tested, so an id below 1, or one that
            // calBaseStat rejects, leaves it empty.
            eggs[i].reset();
            if (id < 1) continue;
            auto egg = std::make_unique<EggInfo>();
            egg->eggId = id;
            if (!egg->calBaseStat()) continue;
            const int eggState = jsonread::toInt(jsonread::element(slot, 1), EggInfo::WAITING);
            egg->state = eggState >= EggInfo::WAITING && eggState <= EggInfo::HATCHED
                             ? static_cast<unsigned char>(eggState)
                             : static_cast<unsigned char>(EggInfo::WAITING);
            egg->hatchEndTime = app::ULL2FT(jsonread::toUInt64(jsonread::element(slot, 2), 0));
            eggs[i] = std::move(egg);
        }
    }
    checkUpgrade();
    return true;
}

// Serves both ends of the feeding cycle: in EGG_READY it hands over to takeEgg, in IDLE it pays
// the food and starts the timer. Too little food shows a popup and changes nothing.
CastleDragonNestInfo::Result CastleDragonNestInfo::feed() {
    if (state == FEEDING) return Result::NotNow;
    if (state == EGG_READY) return takeEgg();
    const auto food = static_cast<ItemInfo::ETYPE>(feedItemId.getInt());
    if (castleDragonNestInfoItems()->get(food) < feedAmount.get()) {
        popup(kTextNoFood);
        return Result::NoFood;
    }
    state = FEEDING;
    feedEndTime = app::FTAddSec(app::FTGetNow(), feedSeconds.getInt());
    castleDragonNestInfoItems()->add(food, -static_cast<long long>(feedAmount.getInt64()));
    UserDataManager::Instance()->getProgressHooks().report(ProgressAction::DragonFed, feedAmount.getInt());
    // The food is kept by the item store and the timer by the castle, so both are saved; with one
    // alone, a reload could bring back the food or lose the feeding.
    castleDragonNestInfoItems()->save();
    UserDataManager::Instance()->getCastleManager()->save();
    log("START FEED", " ");
    NetDataManager::Instance()->forcedUpdate(nullptr);
    UserDataManager::Instance()->checkUpgrade();
    return Result::Done;
}

// The free slot is found before the egg is drawn, so with full slots nothing is rolled and the
// nest stays EGG_READY. A failed draw leaves it ready too. The out parameter is written only on
// success.
CastleDragonNestInfo::Result CastleDragonNestInfo::takeEgg(int* slot) {
    if (state != EGG_READY) return Result::NotNow;
    int free = -1;
    for (int i = 0; i < kSlots && free < 0; ++i) {
        if (!eggs[i]) free = i;
    }
    if (free < 0) {
        popup(kTextSlotsFull);
        return Result::SlotsFull;
    }
    std::unique_ptr<EggInfo> egg = makeEgg();
    if (!egg) return Result::NotNow;
    const int id = egg->eggId.getInt();
    eggs[free] = std::move(egg);
    state = IDLE;
    if (slot) *slot = free;
    UserDataManager::Instance()->getCastleManager()->save();
    log("GET EGG", id);
    NetDataManager::Instance()->forcedUpdate(nullptr);
    UserDataManager::Instance()->checkUpgrade();
    return Result::Done;
}

// Starts the clock of a waiting egg, counted from now. The isHatching test keeps the rule of one
// hatching egg at a time.
CastleDragonNestInfo::Result CastleDragonNestInfo::startHatching(int slot) {
    EggInfo* egg = getEgg(slot);
    if (!egg || egg->state != EggInfo::WAITING) return Result::NotNow;
    if (isHatching()) {
        popup(kTextAlreadyHatching);
        return Result::AlreadyHatching;
    }
    egg->state = EggInfo::HATCHING;
    egg->hatchEndTime = app::FTAddSec(app::FTGetNow(), egg->hatchSeconds.getInt());
    UserDataManager::Instance()->getCastleManager()->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return Result::Done;
}

// Nothing is spent here: the charge is taken in onAdWatched, once the ad has completed.
CastleDragonNestInfo::Result CastleDragonNestInfo::watchAd(int slot) {
    EggInfo* egg = getEgg(slot);
    if (!egg || egg->state != EggInfo::HATCHING) return Result::NotNow;
    if (adCount <= 0) return Result::NoAdsLeft;
    // Looked up when the ad completes: the player state may have been rebuilt meanwhile.
    RXShell::get().showAd(
        [slot] { UserDataManager::Instance()->getCastleManager()->getDragonNestInfo()->onAdWatched(slot); }, kAdLabel);
    return Result::Done;
}

CastleDragonNestInfo::Result CastleDragonNestInfo::onAdWatched(int slot) {
    // Slot and count are tested again, because the egg may have changed or the last charge gone
    // while the ad was showing.
    EggInfo* egg = getEgg(slot);
    if (!egg || egg->state != EggInfo::HATCHING) return Result::NotNow;
    if (adCount <= 0) return Result::NoAdsLeft;
    adCount -= 1;
    // The end time moves back and may land in the past: a cut of 1800 seconds on an egg with 1000
    // left puts its end 800 seconds ago.
    egg->hatchEndTime = app::FTAddSec(egg->hatchEndTime, -adCutSeconds.getInt());
    UserDataManager::Instance()->checkUpgrade();
    UserDataManager::Instance()->getCastleManager()->save();
    log("USE AD", -adCutSeconds.getInt());
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return Result::Done;
}

// Applies the time cut for tickets the caller has already removed from the items; it does not
// charge them itself, but it saves the item store along with the castle. Three tickets cut three
// times kSecondsPerTicket.
CastleDragonNestInfo::Result CastleDragonNestInfo::onTicketsUsed(int slot, int count) {
    EggInfo* egg = getEgg(slot);
    if (!egg || egg->state != EggInfo::HATCHING || count <= 0) return Result::NotNow;
    const int cut = kSecondsPerTicket * count;
    egg->hatchEndTime = app::FTAddSec(egg->hatchEndTime, -cut);
    UserDataManager::Instance()->getCastleManager()->save();
    castleDragonNestInfoItems()->save();
    UserDataManager::Instance()->checkUpgrade();
    log("USE TICKET", -cut);
    NetDataManager::Instance()->forcedUpdate(nullptr);
    return Result::Done;
}

// Tests the same egg conditions as onTicketsUsed before paying, so tickets are not taken for a
// slot that call would then refuse.
CastleDragonNestInfo::Result CastleDragonNestInfo::useTickets(int slot, int count) {
    EggInfo* egg = getEgg(slot);
    if (!egg || egg->state != EggInfo::HATCHING || count <= 0) return Result::NotNow;
    if (castleDragonNestInfoItems()->getAmount(ItemInfo::TIME_TICKET) < count) return Result::NoTickets;
    castleDragonNestInfoItems()->addAmount(ItemInfo::TIME_TICKET, -static_cast<long long>(count), "CDT");
    return onTicketsUsed(slot, count);
}

// Exchanges a hatched egg for a pet. The slot is cleared only after addPet has returned a pet, so
// a full collection or a failed creation keeps the egg. The profile, which holds the pets, and the
// castle, which holds the slots, are then both saved.
CastleDragonNestInfo::Result CastleDragonNestInfo::takeDragon(int slot, int* petDataId) {
    EggInfo* egg = getEgg(slot);
    if (!egg || egg->state != EggInfo::HATCHED) return Result::NotNow;
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    PetManager* pets = profile->getPetManager();
    if (!pets) return Result::NotNow;
    if (static_cast<int>(pets->pets.size()) >= kMaxPets) {
        popup(kTextTooManyPets, 1);
        // Its first button leads to the pet screen, where pets can be spent.
        RXShell::get().setPopupAction(0, [] { RXShell::get().showPetInfo(); }, true);
        return Result::TooManyPets;
    }
    // An egg whose pet has no row stays in its slot: nothing is hatched from it.
    PlayerInfo* pet = pets->addPet(pets->createPet(egg->petId.getInt()));
    if (!pet) return Result::NotNow;
    const int id = pet->getInt(PlayerInfo::DATA_ID);
    eggs[slot].reset();
    if (petDataId) *petDataId = id;
    UserDataManager::Instance()->checkUpgrade();
    UserDataManager::Instance()->getCastleManager()->save();
    profile->save(1);
    NetDataManager::Instance()->forcedUpdate(nullptr);
    log("GET PET", id);
    return Result::Done;
}
