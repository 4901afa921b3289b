#include "modes/LobbyInfinityTower.h"

#include <algorithm>
#include <cstdio>

#include "battle/GameManager.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaPlayerInfo.h"
#include "modes/InfinityTowerManager.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

using namespace towerlayout;

constexpr float kPopInStep = 0.02f;
constexpr float kPopInSpeed = 10.0f;
constexpr float kPopInMax = 1.05f;

RXGraphics* g() { return RXGraphics::Instance(); }

platform::Rect onScreen(const platform::Rect& r) {
    const float s = g()->scale;
    return platform::Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}

void box(const platform::Rect& design, int r, int gr, int b) {
    const platform::Rect s = onScreen(design);
    g()->setColor(r, gr, b);
    g()->fillRect(s.origin.x, s.origin.y, s.size.width, s.size.height);
}

void text(float x, float y, const std::string& t, float size = 0.4f, int align = 0x11) {
    g()->fntSetSize(size * g()->scale);
    g()->setColor(255, 255, 255);
    g()->drawString(x * g()->scale, y * g()->scale, t, align);
}

// A plain button, registered only while it reacts; greyed otherwise.
void button(const platform::Rect& design, const std::string& caption, bool enabled, std::function<void(int)> action) {
    box(design, enabled ? 70 : 45, enabled ? 110 : 48, enabled ? 60 : 60);
    text(design.origin.x + design.size.width / 2, design.origin.y + design.size.height / 2, caption, 0.36f);
    if (!enabled) return;
    const platform::Rect s = onScreen(design);
    g()->drawEmptyButton(s.origin.x, s.origin.y, s.size.width, s.size.height, std::move(action), true, nullptr, 0, 0);
}

// An invisible button over a design rectangle.
void tapArea(const platform::Rect& design, std::function<void(int)> action) {
    const platform::Rect s = onScreen(design);
    g()->drawEmptyButton(s.origin.x, s.origin.y, s.size.width, s.size.height, std::move(action), true, nullptr, 0, 0);
}

// The player's record of a tower unit, when the player owns it.
PlayerInfo* ownedUnit(int id) {
    if (id <= 0) return nullptr;
    PlayerInfo* unit = UserDataManager::Instance()->getPlayerBattleInfo()->findUnit(id, 0);
    return unit && unit->isHave() ? unit : nullptr;
}

void unitIcon(const platform::Rect& design, PlayerInfo* unit) {
    box(design, 60, 50, 90);
    text(design.origin.x + design.size.width / 2, design.origin.y + design.size.height / 2,
         std::to_string(unit->getInt(0)), 0.3f);
}

bool requestInFlight() {
    HttpRequestInfo* client = HttpRequestInfo::pInstance;
    return client && client->busy;
}

}  // namespace

LobbyInfinityTower::~LobbyInfinityTower() = default;

void LobbyInfinityTower::init() {
    RXUICanvas::init();
    manager = UserDataManager::Instance()->getInfinityTowerManager();
    state = -1;
    setState(0);
    drawState = 0;
}

void LobbyInfinityTower::setState(int s) {
    if (s == state) return;
    setScroll(0);
    state = s;
    drawState = 0;
}

void LobbyInfinityTower::setScroll(int) {
    if (!manager) manager = UserDataManager::Instance()->getInfinityTowerManager();
    const int count = manager->getFloorCount();
    const int current = std::min(manager->floor.getInt(), count - 1);
    // Item i shows floor count - 1 - i: the floor above the current one comes first.
    scrollTop = std::clamp(count - current - 2, 0, std::max(0, count - 1));
}

std::string LobbyInfinityTower::healthText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f%%", manager->heroHealth.getInt() / 10000.0 * 100.0);
    return buffer;
}

float LobbyInfinityTower::healthRatio() const {
    return std::clamp(static_cast<float>(manager->heroHealth.getInt()) / 10000.0f, 0.0f, 1.0f);
}

float LobbyInfinityTower::candidateSize(int k) const {
    const float start = kPopInStep * static_cast<float>(k);
    if (stepSeconds <= start) return 0.0f;
    return std::min((stepSeconds - start) * kPopInSpeed, kPopInMax);
}

std::string LobbyInfinityTower::rankBandLabel(const InfinityTowerRankReward& band) {
    if (band.firstRank != band.lastRank) {
        const std::string first = std::to_string(band.firstRank), last = std::to_string(band.lastRank);
        return band.lastRank >= 101 ? first + "\n~ " + last : first + " ~ " + last;
    }
    return band.firstRank <= 3 ? " " : std::to_string(band.firstRank);
}

// --- the frame

void LobbyInfinityTower::drawMain(unsigned char) {
    if (!manager) manager = UserDataManager::Instance()->getInfinityTowerManager();
    const bool input = state == 0 && !requestInFlight();
    stepSeconds += g()->frameTime;
    if (GameManager::Instance()->stageInfo.battleMode != 0) {
        drawBattleOverlay();
        return;
    }
    drawMainView(input && drawState == 0);
    if (getPopupScale()) {
        drawState = 0;
        candidates.clear();
    }
    switch (drawState) {
        case kUnitPopup:
            drawTamselSlotPopup(input);
            break;
        case kShopPopup:
            drawInfinityShop(input);
            break;
        case kRankRewardPopup:
            drawRankingReward(input);
            break;
        case kTop3Popup:
            drawTop3(input);
            break;
        default:
            break;
    }
}

void LobbyInfinityTower::drawBattleOverlay() {
    InfinityTowerStageInfo* floor = manager->currFloorInfo;
    if (!floor) return;
    const int shown = std::min<int>(floor->rewardCount, 3);
    for (int i = 0; i < shown; ++i) {
        const float x = 360.0f + (i - (shown - 1) / 2.0f) * 180.0f;
        text(x, 140.0f, LobbyManager::Instance()->getItemName(floor->rewards[i].itemId.getInt()), 0.3f);
        text(x, 180.0f, floor->rewards[i].amount.str(), 0.3f);
    }
}

void LobbyInfinityTower::drawMainView(bool input) {
    RXGraphics* gr = g();
    // The battle stays visible, darkened, under the tab.
    gr->setColor(0, 0, 0);
    gr->setAlphaF(0.5f);
    gr->fillRect(0, 0, gr->width, gr->height);
    gr->setAlphaF(1.0f);
    const int count = manager->getFloorCount();
    for (int i = scrollTop; i < count && i < scrollTop + kVisibleFloors; ++i) {
        const platform::Vec2 pos(kListX, kListY + (i - scrollTop) * kItemH);
        drawFloor(manager->floors[static_cast<std::size_t>(count - 1 - i)].get(), pos, input);
    }
    text(kSideX + kSideW / 2, 220.0f, std::to_string(manager->floor.getInt()), 0.5f);
    long long remain = manager->getSeasonRemainTime();
    if (remain == 0) manager->checkUpgrade();
    text(kSideX + kSideW / 2, 290.0f, RXUtil::TimeToString5(remain), 0.36f);
    box(platform::Rect(kSideX + 60, 340.0f, 120.0f, 150.0f), 80, 70, 40);  // the hero's face
    box(platform::Rect(kSideX, kHealthBarY, kSideW, kHealthBarH), 40, 20, 20);
    box(platform::Rect(kSideX, kHealthBarY, kSideW * healthRatio(), kHealthBarH), 180, 40, 40);
    text(kSideX + kSideW / 2, kHealthBarY + 55.0f, healthText(), 0.36f);

    for (int s = 0; s < 2; ++s) {
        const int id = manager->towerUnits[static_cast<std::size_t>(s)];
        const platform::Rect slot = unitSlot(s);
        if (id == 0) {
            button(slot, "+", input, [this](int) { doButtonShowSetTamselSlot(); });
        } else if (PlayerInfo* unit = ownedUnit(id)) {
            unitIcon(slot, unit);
            if (input) tapArea(slot, [this](int) { doButtonShowSetTamselSlot(); });
        }  // a unit no longer owned: nothing drawn, nothing to tap
    }
    button(rankingButton(), "RANKING", input, [this](int) { doButtonShowRanking(); });
    button(rankRewardButton(), "REWARDS", input, [this](int) { doButtonShowRankingReward(); });
    button(startButton(), "START", input && !manager->isAllCleared() && count > 0,
           [this](int) { doButtonStartBattle(); });
    button(backButton(), "BACK", input, [this](int) { doButtonBackToLobbyMain(); });
}

void LobbyInfinityTower::drawFloor(InfinityTowerStageInfo* floor, platform::Vec2 pos, bool) {
    const int count = manager->getFloorCount();
    const int current = std::min(manager->floor.getInt(), count - 1);
    const int cleared = std::min(manager->floor.getInt(), count);
    const platform::Rect item(pos.x, pos.y, kItemW, kItemH - 10.0f);
    if (floor->floor == current) {
        // The hero's floor: lit while it is still to fight, plain once every floor is cleared.
        if (manager->floor.getInt() < count)
            box(item, 90, 80, 30);
        else
            box(item, 50, 60, 80);
        box(platform::Rect(pos.x + 20, pos.y + 15, 60, 90), 80, 70, 40);  // the hero
    } else if (floor->floor > current) {
        box(item, 40, 40, 40);  // greyed
    } else {
        box(item, 50, 60, 80);
    }
    text(pos.x + 150, pos.y + 40, std::to_string(floor->floor + 1), 0.44f);
    if (floor->rewardCount > 0)
        text(pos.x + 270, pos.y + 80, "x" + RXUtil::addComma(floor->rewards[0].amount.str()), 0.3f);
    if (floor->floor < cleared) text(pos.x + 270, pos.y + 30, "CLEAR", 0.3f);
}

// --- buttons

void LobbyInfinityTower::openPopup(int which) {
    showPopup(0, 0);
    drawState = which;
    stepSeconds = 0.0f;
}

void LobbyInfinityTower::doButtonShowSetTamselSlot() {
    openPopup(kUnitPopup);
    candidates.clear();
    for (auto& unit : UserDataManager::Instance()->getPlayerBattleInfo()->getUnitList()) {
        if (unit->kind() == kUnitKind && unit->getInt(0) != kGodWeaponId && unit->isHave())
            candidates.push_back(unit.get());
    }
    // The ladder behind starts at the current floor.
    const int count = manager->getFloorCount();
    scrollTop = std::clamp(count - 1 - manager->floor.getInt(), 0, std::max(0, count - 1));
}

void LobbyInfinityTower::doButtonShowRanking() {
    LobbyManager* lobby = LobbyManager::Instance();
    if (lobby->isMidnightBattleImpossible()) {
        lobby->doShowMidnightBattleImpossiblePopup();
        return;
    }
    HttpManager* http = UserDataManager::Instance()->getHttpManager();
    http->resetAction();
    http->setOkAction([this] {
        InfinityTowerManager* t = manager;
        top3.clear();
        std::vector<unsigned long long> ids;
        for (std::size_t i = 0; i < t->topRankers.size() && i < kTop3; ++i) {
            auto record = std::make_shared<ArenaPlayerInfo>();
            record->accountId = t->topRankers[i]->accountId;
            record->nickname = t->topRankers[i]->nickname;
            record->score = t->topRankers[i]->score;
            record->rank = static_cast<std::uint32_t>(t->topRankers[i]->rank);
            top3.push_back(record);
            ids.push_back(record->accountId);
        }
        if (ids.empty()) {
            showTop3();
            return;
        }
        // Queued here, just before its request, so no later request can take it.
        HttpManager* next = UserDataManager::Instance()->getHttpManager();
        next->setOkAction([this] { showTop3(); });
        next->doNetSendGetPlayerData(ids, &top3);
    });
    http->doNetSendGetTopRankers(InfinityTowerManager::kBoard, &manager->topRankers, &manager->myRanking);
}

void LobbyInfinityTower::showTop3() {
    // In the lobby the main lobby's podium shows the board; the tab's own list stands in
    // where the tab runs without it.
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) {
        main->rankingPodium = top3;
        main->doShowTop3Ranking(2, &manager->topRankers, &manager->myRanking);
        return;
    }
    openPopup(kTop3Popup);
}

void LobbyInfinityTower::doButtonShowRankingReward() { openPopup(kRankRewardPopup); }

void LobbyInfinityTower::doButtonShowShop() { openPopup(kShopPopup); }

void LobbyInfinityTower::doButtonStartBattle() {
    LobbyManager* lobby = LobbyManager::Instance();
    if (lobby->isMidnightBattleImpossible()) {
        lobby->doShowMidnightBattleImpossiblePopup();
        return;
    }
    LobbyMain* main = lobby->lobbyMain;
    damageMeterShown = main && main->damageMeterShown ? 1 : 0;
    if (main && !main->damageMeterShown) main->doShowDamageMeter();
    manager->setBattle();
}

void LobbyInfinityTower::doButtonBackToLobbyMain() {
    if (LobbyMain* main = LobbyManager::Instance()->lobbyMain) main->setState(1);
}

void LobbyInfinityTower::doButtonHidePopup() { hidePopup(-1, 1, 0); }

void LobbyInfinityTower::doButtonEquipInSlot(PlayerInfo* unit) {
    if (!unit) return;
    const auto id = static_cast<std::uint16_t>(unit->getInt(0));
    auto& slots = manager->towerUnits;
    if (slots[0] == id) {
        slots[0] = 0;
    } else if (slots[1] == id) {
        slots[1] = 0;
    } else if (slots[0] == 0) {
        slots[0] = id;
    } else if (slots[1] == 0) {
        slots[1] = id;
    } else {
        return;  // both taken: nothing changes, nothing is saved
    }
    manager->save();
    NetDataManager::Instance()->forcedUpdate(nullptr);
}

void LobbyInfinityTower::doButtonBuyGoods(InfinityShopGoods* goods) {
    PopupManager* popup = PopupManager::Instance();
    if (!goods->isCanBuyGoods()) {
        popup->setPopup(0, 0, g()->getStrData(kNoMoneyRow), 0);
    } else if (goods->isCanBuyNotExist()) {
        popup->setPopup(
            0, 1, LobbyManager::Instance()->getItemName(goods->reward.itemId.getInt()) + g()->getStrData(kBuyAskRow),
            0);
        popup->setButtonAction0([this, goods] { doBuyGoods(goods); }, true);
    }
}

void LobbyInfinityTower::doBuyGoods(InfinityShopGoods* goods) { goods->doBuyGoods(); }

// --- popups

void LobbyInfinityTower::drawPanel(const std::string& title) {
    RXGraphics* gr = g();
    gr->setColor(0, 0, 0);
    tapArea(platform::Rect(0, 0, 720, 1400), [this](int) { doButtonHidePopup(); });
    const float s = std::max(popupScale, 0.0f);
    const platform::Rect panel(kPanelX + kPanelW * (1 - s) / 2, kPanelY + kPanelH * (1 - s) / 2, kPanelW * s,
                               kPanelH * s);
    box(panel, 25, 30, 55);
    tapArea(panel, [](int) {});  // taps on the panel stay inside it
    text(360.0f, kPanelY + 40.0f, title, 0.44f);
    button(closeButton(), "X", true, [this](int) { doButtonHidePopup(); });
    gr->backAction = [this](int) { doButtonHidePopup(); };
}

void LobbyInfinityTower::drawTamselSlotPopup(bool) {
    drawPanel("TOWER UNITS");
    for (int s = 0; s < 2; ++s) {
        const platform::Rect slot = popupSlot(s);
        box(slot, 40, 40, 60);
        if (PlayerInfo* unit = ownedUnit(manager->towerUnits[static_cast<std::size_t>(s)])) {
            unitIcon(slot, unit);
            tapArea(slot, [this, unit](int) { doButtonEquipInSlot(unit); });
        }
    }
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        const float size = candidateSize(static_cast<int>(k)) * kCandidateSize;
        if (size <= 0.0f) continue;
        PlayerInfo* unit = candidates[k];
        const platform::Vec2 c = candidateCentre(static_cast<int>(k));
        const platform::Rect r(c.x - size / 2, c.y - size / 2, size, size);
        unitIcon(r, unit);
        const int id = unit->getInt(0);
        if (manager->towerUnits[0] == id || manager->towerUnits[1] == id) text(c.x - 19, c.y - 39, "IN", 0.26f);
        tapArea(r, [this, unit](int) { doButtonEquipInSlot(unit); });
    }
}

void LobbyInfinityTower::drawRankingReward(bool) {
    drawPanel("RANK REWARDS");
    for (std::size_t i = 0; i < manager->rankRewards.size(); ++i) {
        const InfinityTowerRankReward& band = *manager->rankRewards[i];
        const float y = kBandY + static_cast<float>(i) * kBandH;
        box(platform::Rect(kPanelX + 20, y, kPanelW - 40, kBandH - 10), 40, 45, 70);
        text(kPanelX + 90, y + 40, rankBandLabel(band), 0.3f);
        if (band.firstRank == band.lastRank && band.firstRank >= 1 && band.firstRank <= 3)
            text(kPanelX + 90, y + 40, "MEDAL " + std::to_string(band.firstRank), 0.26f);
        for (int r = 0; r < std::min(band.rewardCount, 2); ++r)
            text(kPanelX + 300 + r * 140.0f, y + 40, "x" + RXUtil::addComma(band.rewards[r].amount.str()), 0.3f);
    }
    const int rank = manager->myRanking.rank;
    text(360.0f, 1120.0f,
         rank < 1 ? std::string("-") : RXUtil::addComma(static_cast<unsigned long long>(rank), 1, 99999), 0.36f);
    text(360.0f, 1160.0f, RXUtil::TimeToString5(manager->getSeasonRemainTime()), 0.3f);
}

void LobbyInfinityTower::drawInfinityShop(bool) {
    drawPanel("TOWER SHOP");
    ItemInfo* items = UserDataManager::Instance()->getItemInfo();
    text(360.0f, 300.0f, RXUtil::addComma(items->get(static_cast<ItemInfo::ETYPE>(kTowerCoin)).str()), 0.36f);
    text(360.0f, 340.0f, g()->getStrData(kShopTimeRow) + " " + RXUtil::TimeToString5(manager->getSeasonRemainTime()),
         0.3f);
    for (std::size_t i = 0; i < manager->shopGoods.size(); ++i) {
        InfinityShopGoods* goods = manager->shopGoods[i].get();
        const platform::Rect r = goodsButton(static_cast<int>(i));
        box(r, goods->bought ? 30 : 45, goods->bought ? 30 : 50, goods->bought ? 30 : 80);
        const float cx = r.origin.x + r.size.width / 2;
        text(cx, r.origin.y + 40, LobbyManager::Instance()->getItemName(goods->reward.itemId.getInt()), 0.26f);
        text(cx, r.origin.y + 100, "x" + RXUtil::addComma(goods->reward.amount.str()), 0.3f);
        text(cx, r.origin.y + 180, RXUtil::addComma(goods->price.str()), 0.3f);
        if (goods->bought) text(cx, r.origin.y + 140, "SOLD OUT", 0.3f);
        tapArea(r, [this, goods](int) { doButtonBuyGoods(goods); });
    }
}

void LobbyInfinityTower::drawTop3(bool) {
    drawPanel("TOP 3");
    for (std::size_t i = 0; i < top3.size(); ++i) {
        const float y = 330.0f + static_cast<float>(i) * 120.0f;
        text(360.0f, y, std::to_string(top3[i]->rank) + ". " + top3[i]->nickname + " " + top3[i]->score.str(), 0.36f);
    }
    const int rank = manager->myRanking.rank;
    text(360.0f, 1120.0f, rank < 1 ? std::string("-") : std::to_string(rank), 0.36f);
}
