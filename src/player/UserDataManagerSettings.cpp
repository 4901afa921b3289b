// UserDataManagerBase: per-account settings, the battle switches, the tutorial mask and
// the battle tips.
#include "battle/GameManager.h"
#include "platform/UserDefault.h"
#include "player/RXShell.h"
#include "player/UserDataManagerBase.h"

namespace {
// Switches saved as text compare with exactly this word; any other stored text reads as off.
constexpr const char* kOn = "ON";
constexpr const char* kOff = "OFF";
constexpr float kSpeedBonus = 0.7f;
// Matches the width of the 64-bit mask; a shift by 64 or more would be undefined.
constexpr int kTutorialBits = 64;

platform::UserDefault* store() { return platform::UserDefault::getInstance(); }
}  // namespace

// The account id is appended directly, so "ZOOM_IN" for account 42 becomes "ZOOM_IN42". Each
// account on the device thus has its own settings, and accountId must be set before any read or
// write.
std::string UserDataManagerBase::accountKey(const std::string& key) const { return key + std::to_string(accountId); }

std::string UserDataManagerBase::getStringForKey(const std::string& key, const std::string& def) {
    // The temporary key string lives until the end of this full expression, so its c_str() pointer
    // is valid for the call.
    return store()->getStringForKey(accountKey(key).c_str(), def);
}

void UserDataManagerBase::setStringForKey(const std::string& key, const std::string& value) {
    store()->setStringForKey(accountKey(key).c_str(), value);
}

bool UserDataManagerBase::getBoolForKey(const std::string& key, unsigned char def) {
    return store()->getBoolForKey(accountKey(key).c_str(), def != 0);
}

// Cached read that skips building the key while the store's generation and the account are
// unchanged. The key is not recorded in kept, so each key needs its own KeptBool.
bool UserDataManagerBase::getBoolForKey(const char* key, unsigned char def, KeptBool* kept) {
    // Taken before the value is read: if the store moves on in between, the older number is kept
    // and the next call reads again.
    const unsigned long long generation = store()->generation();
    if (kept->generation != generation || kept->account != accountId) {
        kept->value = getBoolForKey(key, def);
        kept->generation = generation;
        kept->account = accountId;
    }
    return kept->value;
}

void UserDataManagerBase::setBoolForKey(const std::string& key, unsigned char value) {
    store()->setBoolForKey(accountKey(key).c_str(), value != 0);
}

int UserDataManagerBase::getIntegerForKey(const std::string& key, int def) {
    return store()->getIntegerForKey(accountKey(key).c_str(), def);
}

void UserDataManagerBase::setIntegerForKey(const std::string& key, int value) {
    store()->setIntegerForKey(accountKey(key).c_str(), value);
}

// Reads the settings of the current account, so it has to run again after accountId changes.
// Missing entries fall back to the defaults given here.
int UserDataManagerBase::loadLocalSetting() {
    testMode = getStringForKey("TESTMODE", kOn) == kOn;
    etcBattleSpeed = getIntegerForKey("ETC_BATTLE_SPEED", 0);
    unitIncludeGuide = getBoolForKey("UNIT_INCLUDE_GUIDE", 0);
    extraEvolutionGuide = getBoolForKey("EXTRA_EVOLUTION_GUIDE", 0);
    gearAutoSell = getBoolForKey("GearAutoSell", 0);
    zoomIn = getStringForKey("ZOOM_IN", kOff) == kOn;
    packageTamselPass = getBoolForKey("PACKAGE_TAMSEL_PASS", 0);
    packageStart = getBoolForKey("PACKAGE_START", 0);
    packageLevelup = getBoolForKey("PACKAGE_LEVELUP", 0);
    packageRemoveAd = getBoolForKey("PACKAGE_REMOVE_AD", 0);
    // -1 means no season pass is stored; 0 can't serve, being a valid season id.
    packageSeasonPass = getIntegerForKey("PACKAGE_SEASON_PASS", -1);
    return packageSeasonPass;
}

bool UserDataManagerBase::getAutoGenArmy() { return getStringForKey("AUTOGENARMY", kOn) == kOn; }

void UserDataManagerBase::setAutoGenArmy(unsigned char on) { setStringForKey("AUTOGENARMY", on ? kOn : kOff); }

bool UserDataManagerBase::getAutoHero() {
    // A running dialogue holds auto hero off without touching the saved switch, which applies
    // again afterwards.
    if (RXShell::get().dialogueActive()) return false;
    return getStringForKey("AUTOHERO", kOn) == kOn;
}

void UserDataManagerBase::setAutoHero(unsigned char on) { setStringForKey("AUTOHERO", on ? kOn : kOff); }

void UserDataManagerBase::setTutorialFinish(int n, unsigned char done) {
    // The remainder of a negative number is negative in C++, hence the second step: 65 becomes bit
    // 1 and -1 becomes bit 63.
    const int bit = ((n % kTutorialBits) + kTutorialBits) % kTutorialBits;
    // The one must be 64 bits wide, since shifting a plain int would fail for bits above 31.
    const std::uint64_t mask = std::uint64_t{1} << bit;
    if (done) {
        tutorialMask |= mask;
    } else {
        tutorialMask &= ~mask;
    }
}

void UserDataManagerBase::doApplyEtcBattleSpeed() {
    // Any positive setting gives the same 0.7 bonus; the value does not scale it.
    RXShell::get().setSpeedBonus(etcBattleSpeed > 0 ? kSpeedBonus : 0.0f);
    GameManager::Instance()->setAnimationSpeed(1.0f);
}

void UserDataManagerBase::checkTutorial(unsigned char) { RXShell::get().prepareDialogue(); }

bool UserDataManagerBase::checkBattleTip(int n) const {
    // Narrowed exactly as saveBattleTip stores it, so both sides compare alike. Tip numbers must
    // stay within -128 to 127 to remain distinct.
    const auto tip = static_cast<signed char>(n);
    for (signed char shown : battleTips) {
        if (shown == tip) return false;
    }
    return true;
}

// Duplicates are not filtered; asking checkBattleTip first keeps the list from growing.
void UserDataManagerBase::saveBattleTip(int n) { battleTips.push_back(static_cast<signed char>(n)); }
