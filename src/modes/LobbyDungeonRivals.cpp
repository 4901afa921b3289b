// LobbyDungeon: the mana stone's two rivals, the trial opponent and their second views.
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXStringTable.h"
#include "graphics/RXGraphics.h"
#include "growth/VehicleManager.h"
#include "modes/LobbyDungeon.h"
#include "online/HttpManager.h"
#include "player/PlayerBattleInfo.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

// The figure used when there is no vehicle name, no trial hero or no rival for a slot.
constexpr const char* kDefaultHeroKey = "hero1";

// A rival's figure: its vehicle's animation when it rides one the player's records know.
std::string figureKey(const std::shared_ptr<ArenaPlayerInfo>& player) {
    VehicleManager* vehicles = UserDataManager::Instance()->getPlayerBattleInfo()->getVehicleManager();
    // A null player gets -1, the value that also stands for no vehicle, so both cases end at the
    // default key.
    const int index = player ? player->vehicleIndex : -1;
    // The index comes from the rival's record but is looked up in the local player's vehicle list,
    // so it is checked against that list: with 5 vehicles, index 7 falls through to the default.
    if (index != -1 && vehicles && index >= 0 && index < static_cast<int>(vehicles->vehicles.size())) {
        const std::string& key = vehicles->vehicles[static_cast<std::size_t>(index)]->name;
        if (!key.empty()) return key;
    }
    return kDefaultHeroKey;
}

// Asks the player manager when there is one. Without it the graphics' own animations are searched
// first, and the sheet is loaded if that finds nothing.
RXAnimationInfo* figureAni(const std::string& key) {
    GameManager* game = GameManager::Instance();
    if (game->playerManager) return game->playerManager->getPlayerAni(key);
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* a = g->findAnimation(key);
    return a ? a : g->loadAniData(key, g->scale, true, false, true);
}

}  // namespace

// With no mana stone dungeon, or with an empty team, there is nothing to wait for and the answer
// is true.
bool LobbyDungeon::rivalsLoaded() const {
    const DungeonInfo* d = dungeonManager ? dungeonManager->getDungeon(DungeonInfo::MANA_STONE) : nullptr;
    if (!d) return true;
    for (const auto& rival : d->rivals)
        if (!rival->isBattleDataLoaded()) return false;
    return true;
}

void LobbyDungeon::doSetManaStoneTeam() {
    DungeonInfo* d = dungeonManager->getDungeon(DungeonInfo::MANA_STONE);
    if (!d) return;
    // Cleared before the candidates are counted, so too few of them leave an empty team and not
    // the previous one.
    d->rivals.clear();
    auto& candidates = UserDataManager::Instance()->getPlayerBattleInfo()->manaStoneOpponents;
    const int n = static_cast<int>(candidates.size());
    // Two distinct rivals need more than two candidates; with two or fewer none are fielded.
    if (n <= 2) return;
    const int a = RXRandomUtility::getRandomIntValue(0, n - 1, RXRandomUtility::m_randomEngine);
    // Starting equal to a makes the loop draw at least once. It can end because three or more
    // indices exist here: with n = 3 and a = 1 it stops on 0 or 2.
    int b = a;
    while (b == a) b = RXRandomUtility::getRandomIntValue(0, n - 1, RXRandomUtility::m_randomEngine);
    d->rivals.push_back(candidates[static_cast<std::size_t>(a)]);
    d->rivals.push_back(candidates[static_cast<std::size_t>(b)]);
}

// Draws a new pair, then sets the figures at once if the battle data is there, or else from the
// reply to a request for it. An empty team counts as loaded, so no request goes out without ids.
void LobbyDungeon::doButtonChangeManaStoneTeam() {
    doSetManaStoneTeam();
    DungeonInfo* d = dungeonManager->getDungeon(DungeonInfo::MANA_STONE);
    if (!d || rivalsLoaded()) {
        doSetManaStoneCharAniName();
        return;
    }
    std::vector<unsigned long long> ids;
    for (auto& rival : d->rivals) ids.push_back(rival->accountId);
    HttpManager* http = UserDataManager::Instance()->getHttpManager();
    http->resetAction();
    http->setOkAction([this] { doSetManaStoneCharAniName(); });
    http->doNetSendGetPlayerData(ids, &d->rivals);
}

void LobbyDungeon::doSetManaStoneCharAniName() {
    DungeonInfo* d = dungeonManager->getDungeon(DungeonInfo::MANA_STONE);
    // Each slot is written, so one without a rival falls back to the default and does not keep the
    // key of an earlier pair.
    for (std::size_t i = 0; i < heroAniKeys.size(); ++i)
        heroAniKeys[i] = d && i < d->rivals.size() ? figureKey(d->rivals[i]) : kDefaultHeroKey;
    heroTickers[0].reset(0);
}

void LobbyDungeon::doShowDetail2DungeonPopup() {
    DungeonInfo* d = currentDungeon;
    if (!d) return;
    const int kind = d->type();
    if (kind == DungeonInfo::TRIAL) {
        d->calBaseStat(selectedLevel);
        d->setTrialEnemyHeroStat(d->enemyLevel);
        PlayerInfo* hero = d->trialEnemy ? d->trialEnemy->getHeroInfo() : nullptr;
        heroAniKeys[0] = hero && !hero->aniName.empty() ? hero->aniName : kDefaultHeroKey;
        heroTickers[0].reset(0);
    } else if (kind == DungeonInfo::MANA_STONE) {
        doSetManaStoneCharAniName();
    } else {
        // Other dungeon types have no second view; leaving here keeps drawState and the popup as
        // they are.
        return;
    }
    drawState = kSecondView;
    popupArg = 0;
    showPopup(0, 0);
}

void LobbyDungeon::drawDetail2DungeonInfo(bool input) {
    RXGraphics* g = RXGraphics::Instance();
    DungeonInfo* d = currentDungeon;
    if (!d) return;
    // Held until the end of the method, so the frame that reports the close is still drawn before
    // the state changes.
    const bool closed = getPopupScale();
    const float s = g->scale;
    const platform::Vec2 at(g->centerX, g->centerY);
    g->setAniSize(popupScale);
    auto figure = [&](int slot, platform::Vec2 p) {
        std::size_t i = static_cast<std::size_t>(slot);
        // Looks the animation up again when the slot's key has changed, or when the last lookup
        // gave nothing, so a failed one is retried on the next frame.
        if (!heroAnis[i] || loadedAniKeys[i] != heroAniKeys[i]) {
            heroAnis[i] = figureAni(heroAniKeys[i]);
            loadedAniKeys[i] = heroAniKeys[i];
        }
        g->setAniSize(kHeroScale * popupScale);
        // A true result restarts the ticker, which makes the figure loop.
        if (g->drawAni(heroAnis[i], p.x, p.y + kHeroDrop * s * popupScale, 0, &heroTickers[i])) heroTickers[i].reset(0);
        g->setAniSize(popupScale);
    };

    if (d->type() == DungeonInfo::TRIAL) {
        const std::shared_ptr<ArenaPlayerInfo>& enemy = d->trialEnemy;
        PlayerInfo* hero = enemy ? enemy->getHeroInfo() : nullptr;
        g->setObjStr(menuAni, kRowTrial, 0, 8, std::to_string(selectedLevel));
        g->setObjStr(menuAni, kRowTrial, 0, 11, hero && !hero->name.empty() ? hero->name : std::string(" "));
        g->drawAniOneFrame(menuAni, at, kRowTrial, 0, nullptr);
        if (enemy) {
            platform::Vec2 origin = at;
            figure(0, g->getObjPos(menuAni, kRowTrial, 0, 9, &origin));
            g->drawButton(menuAni, kRowTrial, 1, at, [this](int) { doButtonStartDungeon(); },
                          {.active = input, .dot = true});
        }
    } else {
        g->setObjStr(menuAni, kRowManaStone, 0, 8, std::to_string(d->get(DungeonInfo::LEVEL).getInt()));
        g->drawAniOneFrame(menuAni, at, kRowManaStone, 0, nullptr);
        if (d->rivals.empty()) {
            g->drawAniOneFrame(menuAni, at, kRowManaStone, 5, nullptr);
        } else {
            platform::Vec2 origin = at;
            for (std::size_t i = 0; i < d->rivals.size() && i < 2; ++i) {
                const auto& rival = d->rivals[i];
                const int k = static_cast<int>(i);
                // Each rival takes four object numbers: place, level and name are 1, 2 and 3 for
                // the first rival, 5, 6 and 7 for the second. The figure waits for the battle
                // data, while name and level show at once.
                if (rival->isBattleDataLoaded()) figure(k, g->getObjPos(menuAni, kRowManaStone, 1, 4 * k + 1, &origin));
                g->setObjStr(menuAni, kRowManaStone, 1, 4 * k + 3, rival->nickname);
                g->setObjStr(menuAni, kRowManaStone, 1, 4 * k + 2,
                             RXStringTable::text(kRivalLevelRow) + std::to_string(rival->level));
            }
            g->drawAniOneFrame(menuAni, at, kRowManaStone, 1, nullptr);
        }
        g->drawButton(menuAni, kRowManaStone, 2, at, [this](int) { doButtonChangeManaStoneTeam(); }, {.active = input});
        g->drawButton(menuAni, kRowManaStone, 3, at, [this](int) { doButtonStartDungeon(); },
                      {.active = input, .dot = true});
    }
    // Both dungeon types take their close button from the mana stone row.
    g->drawButton(menuAni, kRowManaStone, 4, at, [this](int) { doButtonHidePopup(); }, {.active = input});
    if (input) g->setBackButtonAction([this](int) { doButtonHidePopup(); }, 1);
    g->setAniSize(1.0f);
    // Closing this view leads back to the first detail popup, which is opened afresh.
    if (closed) {
        drawState = kPopupDetail;
        popupArg = 0;
        showPopup(0, 0);
    }
}
