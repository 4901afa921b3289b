// LobbyMain: the two full-screen modes the frame draws after the lobby, the energy-saving
// screen and the opening story, and popup 15 with the check box for hiding a notice today
// (nothing opens either in this game).
#include <algorithm>
#include <string>

#include "battle/GameManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "engine/RXTime.h"
#include "engine/RXUI.h"
#include "frame/DialogueManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/UserDefault.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "menu_unit" row 56 frame 0, from (centre x, 0): object 0 the chapter, 2 the date and time.
constexpr int kEnergyRow = 56, kEnergyFrame = 0, kChapterObject = 0, kClockObject = 2;
// The header's wave bar ("velmarch_menu" row 1) and the boss challenge of a stay (row 72).
constexpr int kHeaderRow = 1, kWaveFrame = 4, kWaveFill = 5, kWaveCap = 6, kWaveClipFirst = 8;
constexpr int kBossChallengeRow = 72;
// "treasurebox" row 75: the box turning at the centre.
constexpr int kEnergyBoxRow = 75;
constexpr float kProgressY = 50.0f, kBossBelow = 320.0f;

// "opening1": one row a page, row 5 frame 0 the skip button.
constexpr int kPages = 4, kSkipRow = 5;
// The time of the page being left; the first page takes the first value.
constexpr float kPageSeconds[kPages - 1] = {7.0f, 7.0f, 10.0f};
constexpr float kBattleFactorAfterStory = 2.0f;
constexpr int kStoryMusics = 5;

// "menu_unit" row 150: frame 2 x page the picture, 2 x page + 1 its close; "armybase_fx" row
// 48 over page 1.
constexpr int kTutorialRow = 150, kTutorialFxRow = 48;

UserDataManager* energyPlayer() { return UserDataManager::Instance(); }

}  // namespace

// --- Energy saving

void LobbyMain::drawReduceEnergyMode() {
    RXGraphics* g = RXGraphics::Instance();
    GameManager* battle = GameManager::Instance();
    UserDataManager* user = energyPlayer();
    const float s = g->scale;
    const bool loading = battle->state == GameManager::kStateLoading;
    g->resetButton();
    g->setAlphaF(1.0f);
    g->setColor(0, 0, 0);
    if (unitAni) {
        ChapterInfo* chapter = battle->getCurrentChapter();
        g->setObjStr(unitAni, kEnergyRow, kEnergyFrame, kChapterObject,
                     loading || !chapter ? std::string(" ") : chapter->name);
    }
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    if (unitAni) {
        g->setObjStr(unitAni, kEnergyRow, kEnergyFrame, kClockObject, app::FTDateTimeToStr(app::FTGetNow(), 1));
        g->drawAniOneFrame(unitAni, platform::Vec2(g->centerX, 0.0f), kEnergyRow, kEnergyFrame, nullptr);
    }
    if (!loading && menuAni) {
        const platform::Vec2 p(g->centerX, kProgressY * s);
        if (accountProfile && accountProfile->get(PlayerBattleInfo::STAGE_REPEAT) == 1) {
            g->drawAni(menuAni, platform::Vec2(p.x, p.y + kBossBelow * s), kBossChallengeRow, &bossButtonTicker);
        } else {
            g->drawAniOneObj(menuAni, p, kHeaderRow, kWaveFrame, 0, nullptr);
            if (battle->waveIndex >= 0) {
                if (AREARECT* clip = g->getHitRectByIdx(menuAni, kHeaderRow, kWaveClipFirst + battle->waveIndex, 0, 0)) {
                    g->setClip(p.x + clip->x, p.y + clip->y, clip->width, clip->height, 0);
                    g->drawAniOneFrame(menuAni, p, kHeaderRow, kWaveFill, nullptr);
                    g->reSetClip();
                }
            }
            g->drawAniOneFrame(menuAni, p, kHeaderRow, kWaveCap, nullptr);
        }
    }
    if (!treasureAni) treasureAni = g->findAnimation("treasurebox");
    if (!treasureAni) treasureAni = g->loadAniData("treasurebox", s, true, false, true);
    if (treasureAni) g->drawAni(treasureAni, platform::Vec2(g->centerX, g->centerY), kEnergyBoxRow, &energyBoxTicker);
    // Any tap only ends the mode: this frame's lobby buttons were cleared above.
    auto cancel = [this](int) { doButtonCancelReduceEnergyMode(); };
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, cancel, true, nullptr, 0, 0);
    g->setBackButtonAction(cancel, 1);
    if (DialogueManager::Instance()->running) user->energySavingOn = 0;
}

void LobbyMain::doButtonCancelReduceEnergyMode() { energyPlayer()->energySavingOn = 0; }

void LobbyMain::doButtonReduceEnergyModeADBattleSpeed() {
    doButtonCancelReduceEnergyMode();
    doShowAdMBattleSpeed();
}

// --- The opening story

void LobbyMain::advanceOpeningPage() {
    if (openingPage >= kPages - 1) {
        doButtonSkip();
        return;
    }
    openingTime = kPageSeconds[std::clamp(openingPage, 0, kPages - 2)];
    ++openingPage;
    openingTicker.reset(1);
}

void LobbyMain::drawStateOpening() {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    switch (openingStep) {
        case 0:
            openingTapAdvances = true;
            g->screenTimeScale = 1.0f;
            g->battleTimeScale = g->screenTimeScale;
            openingStep = 1;
            return;
        case 1:
            openingPage = 0;
            if (!openingAni) openingAni = g->loadAniData("opening1", g->scale, true, false, true);
            advanceOpeningPage();
            openingStep = 2;
            openingPage = 0;
            RXUI::Instance()->releaseLoadingPopup();
            RXSound::Instance()->playMusic("bg_0.mp3", 0);
            return;
        default:
            break;
    }
    // A missing story draws nothing, but its pages still run out.
    if (openingAni) g->drawAni(openingAni, platform::Vec2(g->centerX, g->centerY), openingPage, &openingTicker);
    openingTime -= g->frameTime;
    if (openingTime < 0.0f) advanceOpeningPage();
    if (!energyPlayer()->openingStoryOn) return;
    if (openingTapAdvances) {
        g->drawEmptyButton(
            0.0f, 0.0f, g->width, g->height, [this](int) { doButtonOpeningNext(); }, true, nullptr, 0, 0);
    } else {
        g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, [this](int) { doButtonSkip(); }, true, nullptr, 0, 0);
        if (openingAni)
            g->drawButton(openingAni, kSkipRow, 0, platform::Vec2(0.0f, g->height), [this](int) { doButtonSkip(); },
                          {});
    }
}

void LobbyMain::doButtonSkip() {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = energyPlayer();
    g->battleTimeScale = kBattleFactorAfterStory;
    if (openingAni) g->freeAniData(openingAni, true);
    openingAni = nullptr;
    user->openingStoryWanted = 0;
    user->openingStoryOn = 0;
    openingStep = 0;
    GameManager* battle = GameManager::Instance();
    const int n = RXRandomUtility::getRandomIntValue(0, kStoryMusics - 1, RXRandomUtility::m_randomEngine);
    if (n != battle->currentMusic) {
        battle->currentMusic = n;
        RXSound* sound = RXSound::Instance();
        sound->stopMusic();
        sound->playMusic("bg" + std::to_string(n) + ".mp3", 1);
    }
}

// --- Popup 15 and the check box (no opener)

void LobbyMain::doShowPopupTutorial(int page) {
    popupTutorialPage = page;
    drawState = kPopupTutorial;
    showPopup(0, 0);
}

void LobbyMain::doHidePopupTutorial() { hidePopup(-1, 1, 0); }

void LobbyMain::drawPopupTutorial(unsigned char) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    if (getPopupScale()) {
        drawState = 0;
        return;
    }
    if (!unitAni) return;
    applyPopupMotion();
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(unitAni, centre, kTutorialRow, 2 * popupTutorialPage, nullptr);
    if (popupTutorialPage == 1) {
        RXAnimationInfo* fx = g->findAnimation("armybase_fx");
        if (fx) g->drawAni(fx, centre, kTutorialFxRow, &popupTutorialTicker);
    }
    auto close = [this](int) { doHidePopupTutorial(); };
    g->drawButton(unitAni, kTutorialRow, 2 * popupTutorialPage + 1, centre, close, {});
    g->setBackButtonAction(close, 1);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

void LobbyMain::doButtonDoNotShowOnToday() {
    doNotShowToday = !doNotShowToday;
    if (!doNotShowToday) return;
    int day = 0;
    app::FTSeperateDay(app::FTGetNow(), day);
    platform::UserDefault::getInstance()->setIntegerForKey("DONOTSHOWONTODAY", day);
}
