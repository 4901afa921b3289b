/*
 * Owns the castle's building records, runs their checks and frame work, and refills the daily
 * allowances. The reset hangs on getRemainTime, which checkUpgrade calls first so that the
 * records' own checks already see the refilled values. init has to run before load, since it sets
 * a reset time that load then replaces. The dragon nest is stored inside this class's document,
 * while the ruins, farm and laboratory are saved through their own calls.
 */
#include "castle/CastleManager.h"

#include "castle/CastleManagerClock.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

CastleManager::CastleManager()
    : m_blockGameInfo(std::make_unique<CastleBlockGameInfo>()),
      m_ruinsInfo(std::make_unique<CastleRuinsInfo>()),
      m_labInfo(std::make_unique<CastleLabInfo>()),
      m_farmInfo(std::make_unique<CastleFarmInfo>()),
      m_houseInfo(std::make_unique<CastleHouseInfo>()),
      m_shrineInfo(std::make_unique<CastleShrineInfo>()),
      m_dragonNest(std::make_unique<CastleDragonNestInfo>()) {}

// Left to themselves, members are destroyed in reverse order of declaration, dragon nest first;
// the explicit resets release them starting with the block game.
CastleManager::~CastleManager() {
    m_blockGameInfo.reset();
    m_ruinsInfo.reset();
    m_labInfo.reset();
    m_farmInfo.reset();
    m_houseInfo.reset();
    m_shrineInfo.reset();
    m_dragonNest.reset();
}

void CastleManager::init() {
    nextResetTime = app::FTAdd(app::FTDefaultDayTime(app::FTGetNow()), -1, 0, 0, 0);
    m_blockGameInfo->init();
    m_ruinsInfo->init();
    m_farmInfo->init();
    m_labInfo->init();
    m_houseInfo->init();
    m_dragonNest->init();
    m_shrineInfo->init();
    // The lines must exist before the laboratory's load, which matches saved ids against them.
    m_labInfo->initLabs();
}

void CastleManager::proc() {
    m_blockGameInfo->proc();
    m_farmInfo->proc();
    m_shrineInfo->proc();
}

void CastleManager::checkUpgrade() {
    // Called for its side effect; the seconds are not used. If it ran later, the laboratory would
    // mark its running lines by yesterday's adUsesLeft.
    getRemainTime();
    m_ruinsInfo->checkUpgrade();
    m_blockGameInfo->checkUpgrade();
    m_labInfo->checkUpgrade();
    m_farmInfo->checkUpgrade();
    m_houseInfo->checkUpgrade();
    m_shrineInfo->checkUpgrade();
    m_dragonNest->checkUpgrade();
    // The shrine's notice lights only its own button.
    castleNotice = (m_blockGameInfo->movesFullNotice || m_ruinsInfo->ruinsNotice || m_farmInfo->isNotice ||
                    m_houseInfo->notice || m_labInfo->labNotice || m_dragonNest->notice)
                       ? 1
                       : 0;
}

long long CastleManager::getRemainTime() {
    const long long left = castleclock::ticksUntil(nextResetTime);
    // Not a plain query, since asking for the time can trigger the reset. 25999999 ticks give 2
    // seconds, while 9999999 already count as expired.
    if (left >= castleclock::kTicksPerSecond) return left / castleclock::kTicksPerSecond;
    dailyReset();
    return 0;
}

void CastleManager::dailyReset() {
    UserDataManager* player = UserDataManager::Instance();
    // From today's midnight, however many days were missed.
    nextResetTime = app::FTAdd(player->getDefaultDayTime(), 1, 0, 0, 0);
    // The allowances are set, not added to, so unused ones do not carry over.
    m_ruinsInfo->adsLeftToday = m_ruinsInfo->dailyAdMax;
    m_farmInfo->adCount = m_farmInfo->maxAdCount;
    m_labInfo->adUsesLeft = m_labInfo->adUsesMax;
    m_dragonNest->adCount = m_dragonNest->dailyAdMax;
    // Moves above the maximum (from ads) are kept.
    ItemInfo* items = player->getItemInfo();
    const int maxMoves = m_blockGameInfo->maxMoves;
    // With a maximum of 10, a stock of 4 becomes 10 and a stock of 12 stays 12.
    if (items->get(ItemInfo::BLOCK_MOVES) < maxMoves) {
        items->set(ItemInfo::BLOCK_MOVES, maxMoves);
        m_blockGameInfo->save();
    }
    m_ruinsInfo->save();
    m_farmInfo->save();
    m_labInfo->save();
    // Stores the new reset time, without which the same day could be reset again after a restart,
    // together with the dragon nest.
    save();
}

Json::Value CastleManager::toDocument() const {
    Json::Value document(Json::objectValue);
    document["TIMER"] = Json::UInt64(app::FT2ULL(nextResetTime));
    document["NEST"] = m_dragonNest->save();
    return document;
}

void CastleManager::save() {
    NetDataManager::Instance()->setSaveData(NetDataManager::SAVE_FILE_NAME_castleInfo, toDocument());
}

bool CastleManager::load(const Json::Value& document) {
    nextResetTime = app::ULL2FT(jsonread::toUInt64(jsonread::member(document, "TIMER"), 0));
    const Json::Value& nest = jsonread::member(document, "NEST");
    // An absent or empty nest leaves the record as it was.
    if (nest.isObject() && !nest.empty()) m_dragonNest->load(nest);
    return true;
}

// Flags are only set here, never cleared. The laboratory's and the houses' checks return early
// until theirs is set.
void CastleManager::openContent(int index) {
    switch (index) {
        case CONTENT_CASTLE:
            castleOpen = 1;
            break;
        case CONTENT_BLOCK:
            m_blockGameInfo->blockOpen = 1;
            break;
        case CONTENT_LAB:
            m_labInfo->labOpen = 1;
            break;
        case CONTENT_RUINS:
            m_ruinsInfo->ruinsOpen = 1;
            break;
        case CONTENT_FARM:
            m_farmInfo->isOpen = 1;
            break;
        case CONTENT_HOUSES:
            m_houseInfo->isOpen = 1;
            break;
        case CONTENT_SHRINE:
            m_shrineInfo->shrineOpen = 1;
            break;
        case CONTENT_NEST:
            m_dragonNest->isOpen = 1;
            break;
        default:
            break;
    }
}
