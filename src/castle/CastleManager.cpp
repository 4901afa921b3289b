#include "castle/CastleManager.h"

#include "battle/GameManager.h"
#include "castle/CastleManagerClock.h"
#include "engine/RXExcel.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/JsonRead.h"
#include "player/UserDataManager.h"

namespace {
constexpr int kResearchSource = 21;
// "castlebasic" row 0: the block game's base maximum of moves, the farm's ads per day.
constexpr int kColumnBaseMaxMoves = 0;
constexpr int kColumnFarmAdsPerDay = 15;

// The laboratory, block game and farm records grow their rules on their own; each step
// below reaches a member only once that record has it, so the manager's order and the
// reset stay in one place while they do.
template <class R>
void initRecord(R& r) {
    if constexpr (requires { r.init(); }) r.init();
}
template <class R>
void procRecord(R& r) {
    if constexpr (requires { r.proc(); }) r.proc();
}
template <class R>
void checkRecord(R& r) {
    if constexpr (requires { r.checkUpgrade(); }) r.checkUpgrade();
}
template <class R>
unsigned char blockFullNotice(R& r) {
    if constexpr (requires { r.movesFullNotice; })
        return r.movesFullNotice;
    else
        return 0;
}
template <class R>
unsigned char labNotice(R& r) {
    if constexpr (requires { r.labNotice; })
        return r.labNotice;
    else
        return 0;
}
template <class R>
unsigned char farmNotice(R& r) {
    if constexpr (requires { r.isNotice; })
        return r.isNotice;
    else
        return 0;
}
template <class R>
int blockMaxMoves(R& r) {
    if constexpr (requires { r.maxMoves; })
        return static_cast<int>(r.maxMoves);
    else
        return RXExcel("castlebasic").getInt(0, kColumnBaseMaxMoves);
}
template <class R>
void refillLabAds(R& r) {
    if constexpr (requires { r.adUsesLeft = r.adUsesMax; }) r.adUsesLeft = r.adUsesMax;
}
template <class R>
void refillFarmAds(R& r) {
    if constexpr (requires { r.adCount = 0; })
        r.adCount = static_cast<unsigned char>(RXExcel("castlebasic").getInt(0, kColumnFarmAdsPerDay));
}
template <class R>
void setOpen(R& r) {
    if constexpr (requires { r.blockOpen = 1; })
        r.blockOpen = 1;
    else if constexpr (requires { r.labOpen = 1; })
        r.labOpen = 1;
    else if constexpr (requires { r.isOpen = 1; })
        r.isOpen = 1;
}
}  // namespace

CastleManager::CastleManager()
    : m_blockGameInfo(std::make_unique<CastleBlockGameInfo>()),
      m_ruinsInfo(std::make_unique<CastleRuinsInfo>()),
      m_labInfo(std::make_unique<CastleLabInfo>()),
      m_farmInfo(std::make_unique<CastleFarmInfo>()),
      m_houseInfo(std::make_unique<CastleHouseInfo>()),
      m_shrineInfo(std::make_unique<CastleShrineInfo>()),
      m_dragonNest(std::make_unique<CastleDragonNestInfo>()) {}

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
    initRecord(*m_blockGameInfo);
    m_ruinsInfo->init();
    initRecord(*m_farmInfo);
    initRecord(*m_labInfo);
    m_houseInfo->init();
    m_dragonNest->init();
    m_shrineInfo->init();
    initLabs();
    farmStatBonus = 0;
}

void CastleManager::initLabs() {
    labs.clear();
    const RXExcel& table = GameManager::Instance()->getTable("labtable");
    for (int row = 0; row < table.rowCount; ++row) {
        auto research = std::make_unique<Research>();
        research->set(LAB_ID, table.getInt(row, 0));
        research->ability.set(BuffInfo::SOURCE, kResearchSource);
        research->ability.set(BuffInfo::DATA_ID, table.getInt(row, 0));
        labs.push_back(std::move(research));
    }
}

void CastleManager::proc() {
    procRecord(*m_blockGameInfo);
    procRecord(*m_farmInfo);
    m_shrineInfo->proc();
}

void CastleManager::checkUpgrade() {
    getRemainTime();
    m_ruinsInfo->checkUpgrade();
    checkRecord(*m_blockGameInfo);
    checkRecord(*m_labInfo);
    checkRecord(*m_farmInfo);
    m_houseInfo->checkUpgrade();
    m_shrineInfo->checkUpgrade();
    m_dragonNest->checkUpgrade();
    // The shrine's notice lights only its own button.
    castleNotice = (blockFullNotice(*m_blockGameInfo) || m_ruinsInfo->ruinsNotice || farmNotice(*m_farmInfo) ||
                    m_houseInfo->notice || labNotice(*m_labInfo) || m_dragonNest->notice)
                       ? 1
                       : 0;
}

long long CastleManager::getRemainTime() {
    const long long left = castleclock::ticksUntil(nextResetTime);
    if (left >= castleclock::kTicksPerSecond) return left / castleclock::kTicksPerSecond;
    dailyReset();
    return 0;
}

void CastleManager::dailyReset() {
    UserDataManager* player = UserDataManager::Instance();
    // From today's midnight, however many days were missed.
    nextResetTime = app::FTAdd(player->getDefaultDayTime(), 1, 0, 0, 0);
    m_ruinsInfo->adsLeftToday = m_ruinsInfo->dailyAdMax;
    refillFarmAds(*m_farmInfo);
    refillLabAds(*m_labInfo);
    m_dragonNest->adCount = m_dragonNest->dailyAdMax;
    // Moves above the maximum (from ads) are kept.
    ItemInfo* items = player->getItemInfo();
    const int maxMoves = blockMaxMoves(*m_blockGameInfo);
    if (items->get(ItemInfo::BLOCK_MOVES) < maxMoves) {
        items->set(ItemInfo::BLOCK_MOVES, maxMoves);
        m_blockGameInfo->save();
    }
    m_ruinsInfo->save();
    m_farmInfo->save();
    m_labInfo->save();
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
    if (nest.isObject() && !nest.empty()) m_dragonNest->load(nest);
    return true;
}

void CastleManager::openContent(int index) {
    switch (index) {
        case CONTENT_CASTLE:
            castleOpen = 1;
            break;
        case CONTENT_BLOCK:
            setOpen(*m_blockGameInfo);
            break;
        case CONTENT_LAB:
            setOpen(*m_labInfo);
            break;
        case CONTENT_RUINS:
            m_ruinsInfo->ruinsOpen = 1;
            break;
        case CONTENT_FARM:
            setOpen(*m_farmInfo);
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
