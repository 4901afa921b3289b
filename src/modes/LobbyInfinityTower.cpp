// LobbyInfinityTower: the main view on its sheet, the buttons, and the popups.
#include "modes/LobbyInfinityTower.h"

#include <algorithm>
#include <cstdio>

#include "battle/GameManager.h"
#include "battle/Player.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaPlayerInfo.h"
#include "modes/InfinityTowerManager.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/NetDataManager.h"
#include "player/CostumeInfo.h"
#include "player/CostumeManager.h"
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

RXAnimationInfo* takeAni(const char* name) {
    RXGraphics* gr = g();
    RXAnimationInfo* a = gr->findAnimation(name);
    return a ? a : gr->loadAniData(name, gr->scale, true, false, true);
}

// The design rows the floor list leaves to the title, the rails and the bottom bar, when the sheet has no area.
constexpr float kListUnusedRows = 360.0f;
constexpr float kItemRows = 140.0f;
constexpr float kListTopRow = 190.0f;
// The list's x: floor items are centred this far left of the screen's centre.
constexpr float kListCentreX = -150.0f;
// A floor reward's amount sits this far above its icon; the hero stands this much lower than his place.
constexpr float kAmountRise = 30.0f;
constexpr float kHeroDrop = 50.0f;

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
    return (client && client->busy) || HivePlugin::Instance()->sdkBusy;
}

}  // namespace

LobbyInfinityTower::~LobbyInfinityTower() = default;

void LobbyInfinityTower::init() {
    RXUICanvas::init();
    RXGraphics* gr = g();
    manager = UserDataManager::Instance()->getInfinityTowerManager();
    unitAni = gr->findAnimation("menu_unit");
    menuAni = takeAni("velmarch_menu");
    menu1Ani = takeAni("velmarch_menu1");
    fxAni = takeAni("common_ui_fx");
    upgradeAni = takeAni("Upgrade_BG");
    eventAni = takeAni("Event8");
    originY = gr->height - 1400.0f * gr->scale;
    state = -1;
    setState(0);
    if (popupShown) hidePopup(0, 1, 0);
    drawState = 0;
}

void LobbyInfinityTower::setState(int s) {
    if (s == state) return;
    setScroll(0);
    state = s;
    drawState = 0;
}

float LobbyInfinityTower::listTop() const { return originY + kListTopRow * g()->scale; }

void LobbyInfinityTower::setScroll(int) {
    if (!manager) manager = UserDataManager::Instance()->getInfinityTowerManager();
    RXGraphics* gr = g();
    const float s = gr->scale;
    const float item = eventAni ? gr->getAreaH(eventAni, kMainRow, kGroundFrame, 0) : 0.0f;
    const float unused = eventAni ? gr->getAreaH(eventAni, kMainRow, kSeasonCaptionFrame, 0) : 0.0f;
    itemHeight = item > 0.0f ? item : kItemRows * s;
    const float listHeight = 1400.0f * s - (unused > 0.0f ? unused : kListUnusedRows * s);
    visibleFloors = std::max(1, static_cast<int>(listHeight / itemHeight));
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
    RXGraphics* gr = g();
    const float sc = gr->scale;
    const platform::Vec2 anchor(gr->centerX, gr->height);
    LobbyMain* main = LobbyManager::Instance()->lobbyMain;
    const unsigned char input = requestInFlight() ? 0 : 1;
    gr->setObjStr(menuAni, kBattleBarRow, 0, 7, " ");
    gr->drawAniOneFrame(menuAni, anchor, kBattleBarRow, 0, nullptr);
    if (InfinityTowerStageInfo* floor = manager->currFloorInfo) {
        const int shown = std::min<int>(floor->rewardCount, 3);
        for (int i = 0; i < shown; ++i) {
            const platform::Vec2 at(anchor.x + (static_cast<float>(i) - (shown - 1) / 2.0f) * 180.0f * sc, anchor.y);
            const int id = floor->rewards[i].itemId.getInt();
            gr->setObjStr(menuAni, kBattleBarRow, 1, 4, LobbyManager::Instance()->getItemName(id));
            gr->setObjStr(menuAni, kBattleBarRow, 1, 5, floor->rewards[i].amount.str());
            gr->drawAniOneFrame(menuAni, at, kBattleBarRow, 1, nullptr);
            platform::Vec2 origin = at;
            LobbyManager::Instance()->drawItemIcon(gr->getObjPos(menuAni, kBattleBarRow, 1, 3, &origin), id, 0.6f, 1, 0,
                                                   nullptr);
        }
    }
    // Escape only while the fight runs; before and after it the button is greyed.
    const bool fighting = GameManager::Instance()->state == GameManager::kStatePlaying;
    if (fighting && main) {
        gr->drawButton(menuAni, kBattleBarRow, 2, 2, anchor, [main](int) { main->doButtonEscape(); }, input != 0,
                       nullptr, 0, 0, 0);
    } else {
        gr->setAniShader(1);
        gr->drawAniOneFrame(menuAni, anchor, kBattleBarRow, 2, nullptr);
        gr->setAniShader(0);
    }
    if (main) {
        main->drawActiveSkills(input);
        main->drawDamageMeter();
        main->drawDamageMeterButton(anchor, input);
    }
}

void LobbyInfinityTower::drawMainView(bool input) {
    RXGraphics* gr = g();
    if (!eventAni) return;  // the lobby's loading had no tower sheet
    const float sc = gr->scale;
    const platform::Vec2 top(gr->centerX, originY);
    // The battle stays visible, darkened, under the tab.
    gr->setColor(0, 0, 0);
    gr->setAlphaF(0.5f);
    gr->fillRect(0, 0, gr->width, gr->height);
    gr->setAlphaF(1.0f);
    gr->drawAniOneFrame(eventAni, top, kMainRow, kBackdropFrame, nullptr);
    gr->drawAni(menuAni, top, kGlowRow, &glowTicker);

    // 2. The ladder, highest floor on top.
    const int count = manager->getFloorCount();
    const float listBottom = listTop() + itemHeight * static_cast<float>(visibleFloors);
    gr->setClip(0, listTop(), gr->width, listBottom - listTop(), 1);
    for (int i = scrollTop; i < count && i < scrollTop + visibleFloors; ++i) {
        const platform::Vec2 pos(gr->centerX + kListCentreX * sc,
                                 listTop() + itemHeight * (static_cast<float>(i - scrollTop) + 0.5f));
        drawFloor(manager->floors[static_cast<std::size_t>(count - 1 - i)].get(), pos, input);
    }
    gr->reSetClip();
    gr->drawAniOneFrame(eventAni, top, kMainRow, kSidePanelFrame, nullptr);
    gr->drawAniOneFrame(eventAni, top, kMainRow, kRailsFrame, nullptr);

    // 4.-5. Floors cleared and the season's time.
    gr->setObjStr(eventAni, kMainRow, kClearedFrame, 2, std::to_string(manager->floor.getInt()));
    gr->drawAniOneFrame(eventAni, top, kMainRow, kClearedFrame, nullptr);
    const long long remain = manager->getSeasonRemainTime();
    if (remain == 0) manager->checkUpgrade();
    gr->setObjStr(eventAni, kMainRow, kSeasonFrame, 4, RXUtil::TimeToString5(remain));
    gr->drawAniOneFrame(eventAni, top, kMainRow, kSeasonFrame, nullptr);
    gr->drawAniOneFrame(eventAni, top, kMainRow, kSeasonCaptionFrame, nullptr);

    // 6. The hero's face between the frame's plate and its caption.
    platform::Vec2 origin = top;
    gr->drawAniOneObj(eventAni, top, kMainRow, kHeroFrame, 0, nullptr);
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    const int job = profile ? static_cast<int>(profile->get(PlayerBattleInfo::JOB_ID).get()) : 0;
    LobbyManager::Instance()->drawSmallJobFace(gr->getObjPos(eventAni, kMainRow, kHeroFrame, 2, &origin), job, 1.0f);
    gr->drawAniOneObj(eventAni, top, kMainRow, kHeroFrame, 1, nullptr);

    // 7. The carried health: the bar cut to its share.
    gr->drawAniOneObj(eventAni, top, kMainRow, kHealthFrame, 0, nullptr);
    if (AREARECT* bar = gr->getHitRectByIdx(eventAni, kMainRow, kHealthFrame, 0, 0)) {
        gr->setClip(top.x + bar->x, top.y + bar->y, bar->width * healthRatio(), bar->height, 1);
        gr->drawAniOneObj(eventAni, top, kMainRow, kHealthFrame, 1, nullptr);
        gr->reSetClip();
    }
    gr->drawAniOneObjStr(eventAni, top, kMainRow, kHealthFrame, 2, healthText(), nullptr);
    gr->drawAniOneObj(eventAni, top, kMainRow, kHealthFrame, 3, nullptr);

    // 8. The tower units: an empty slot asks for one; a unit no longer owned shows nothing and takes no tap.
    for (int slot = 0; slot < 2; ++slot) {
        const int id = manager->towerUnits[static_cast<std::size_t>(slot)];
        const int frame = kUnitSlotFrame + slot;
        auto open = [this](int) { doButtonShowSetTamselSlot(); };
        if (id == 0) {
            gr->drawButton(eventAni, kMainRow, frame, top, open, input, nullptr, 0, 0);
        } else if (PlayerInfo* unit = ownedUnit(id)) {
            platform::Vec2 o = top;
            LobbyManager::Instance()->drawPlayerOnlyIcon(gr->getObjPos(eventAni, kMainRow, frame, 2, &o), unit, 1.0f, 0,
                                                         1, 0, 0, 0);
            gr->drawEmptyButton(eventAni, kMainRow, frame, 0, top, open, input, nullptr, false, 0, 0);
        }
    }

    // 9. The buttons; the start greys once every floor is won (or the tower has none).
    gr->drawButton(eventAni, kMainRow, kRankingFrame, top, [this](int) { doButtonShowRanking(); }, input, nullptr, 0, 0);
    gr->drawButton(eventAni, kMainRow, kRankRewardFrame, top, [this](int) { doButtonShowRankingReward(); }, input,
                   nullptr, 0, 0);
    if (!manager->isAllCleared() && count > 0)
        gr->drawButton(eventAni, kMainRow, kStartFrame, top, [this](int) { doButtonStartBattle(); }, input, nullptr, 0,
                       0);
    else
        gr->drawButton(eventAni, kMainRow, kStartFrame, top, nullptr, false, nullptr, 0, 1);
    gr->drawButton(eventAni, kMainRow, kBackFrame, top, [this](int) { doButtonBackToLobbyMain(); }, input, nullptr, 0,
                   0);
    if (input) gr->setBackButtonAction([this](int) { doButtonBackToLobbyMain(); }, 1);
    drawFade();
}

void LobbyInfinityTower::drawFloor(InfinityTowerStageInfo* floor, platform::Vec2 pos, bool) {
    RXGraphics* gr = g();
    const float sc = gr->scale;
    const int count = manager->getFloorCount();
    const int current = std::min(manager->floor.getInt(), count - 1);
    const int cleared = std::min(manager->floor.getInt(), count);
    gr->drawAniOneFrame(eventAni, pos, kMainRow, floor->floor == 0 ? kGroundFrame : kFloorFrame, nullptr);
    int look = kBelowFrame;
    if (floor->floor == current) {
        // The hero's floor: lit while it is still to fight, plain once every floor is won.
        platform::Vec2 origin = pos;
        drawHero(gr->getObjPos(eventAni, kMainRow, kBackdropFrame, 5, &origin));
        look = manager->floor.getInt() < count ? kCurrentFrame : kBelowFrame;
    } else if (floor->floor > current) {
        look = kAboveFrame;
    }
    const bool greyed = look == kAboveFrame;
    if (greyed) gr->setAniColor(128, 128, 128);
    gr->setObjStr(eventAni, kMainRow, look, 2, std::to_string(floor->floor + 1));
    gr->drawAniOneFrame(eventAni, pos, kMainRow, look, nullptr);
    platform::Vec2 origin = pos;
    const platform::Vec2 icon = gr->getObjPos(eventAni, kMainRow, look, 4, &origin);
    if (floor->rewardCount > 0)
        LobbyManager::Instance()->drawItemIcon(icon, floor->rewards[0].itemId.getInt(), 0.6f, 1, 0, nullptr);
    if (greyed) gr->setAniColor(255, 255, 255);
    if (floor->floor < cleared) gr->drawAniOneFrame(menu1Ani, icon, kFloorMarkRow, 7, nullptr);
    if (floor->rewardCount > 0) {
        gr->setObjStr(menu1Ani, kFloorMarkRow, 4, 3, "x" + RXUtil::addComma(floor->rewards[0].amount.str()));
        gr->drawAniOneFrame(menu1Ani, platform::Vec2(icon.x, icon.y - kAmountRise * sc), kFloorMarkRow, 4, nullptr);
    }
}

void LobbyInfinityTower::drawHero(platform::Vec2 pos) {
    RXGraphics* gr = g();
    PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
    if (!profile) return;
    RXAnimationInfo* ani = profile->heroActor ? profile->heroActor->animation : gr->findAnimation("hero1");
    if (!ani) return;
    CostumeManager* costumes = profile->getCostumeManager();
    auto look = [costumes](int slot, int fallback) {
        CostumeInfo* c = costumes ? costumes->getEquipCostumeInfo(slot) : nullptr;
        return c ? static_cast<int>(c->look) : fallback;
    };
    gr->setAniSize(1.0f);
    gr->setCostumeCapIdx(look(0, profile->jobSnapshotBytes[0]));
    gr->setCostumeWeapon(look(1, profile->jobSnapshotBytes[1]));
    gr->setCostumeAccessory(look(2, 0));
    gr->setAniCostume(look(3, profile->jobLook));
    gr->setWingIdx(profile->equippedWing);
    gr->drawAni(ani, pos.x, pos.y + kHeroDrop * gr->scale, 0, &heroTicker);
    gr->setAniCostume(0);
    gr->setCostumeCapIdx(0);
    gr->setCostumeWeapon(0);
    gr->setCostumeAccessory(0);
    gr->setWingIdx(-1);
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

void LobbyInfinityTower::drawPanel(int row) {
    RXGraphics* gr = g();
    tapArea(platform::Rect(0, 0, 720, 1400), [this](int) { doButtonHidePopup(); });
    // The panel grows and shrinks with the popup's motion.
    const float s = std::max(popupScale, 0.0f);
    const platform::Vec2 centre(gr->centerX, gr->centerY);
    gr->setAniSize(s);
    gr->drawAniOneFrame(eventAni, centre, row, 0, nullptr);
    gr->setAniSize(1.0f);
    tapArea(platform::Rect(kPanelX, kPanelY, kPanelW, kPanelH), [](int) {});  // taps on the panel stay inside it
    gr->drawButton(eventAni, kUnitPopupRow, kCloseFrame, centre, [this](int) { doButtonHidePopup(); }, true, nullptr, 0,
                   0);
    gr->backAction = [this](int) { doButtonHidePopup(); };
}

void LobbyInfinityTower::drawTamselSlotPopup(bool) {
    drawPanel(kUnitPopupRow);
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
    drawPanel(kRankRewardRow);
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
    drawPanel(kShopRow);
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
    drawPanel(kTop3Row);
    for (std::size_t i = 0; i < top3.size(); ++i) {
        const float y = 330.0f + static_cast<float>(i) * 120.0f;
        text(360.0f, y, std::to_string(top3[i]->rank) + ". " + top3[i]->nickname + " " + top3[i]->score.str(), 0.36f);
    }
    const int rank = manager->myRanking.rank;
    text(360.0f, 1120.0f, rank < 1 ? std::string("-") : std::to_string(rank), 0.36f);
}
