// GameManager: the battle's states and its frame (speed, music, touches, the state frames and
// the drawing order of the playing frame).
#include <string>
#include <utility>

#include "battle/GameManager.h"
#include "engine/RXRandomUtility.h"
#include "engine/RXSound.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "player/PlayerBattleInfo.h"
#include "player/RXShell.h"
#include "player/SkillBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

bool isVersusMode(int mode) { return mode == 22 || mode == 23; }
// The eight dungeons' modes.
bool isDungeonMode(int mode) { return (mode >= 14 && mode <= 20) || mode == 24; }

// Seconds of battle time for this frame: a frame of 0.02 s at a battleTimeScale of 1.5 counts as
// 0.03 s. Countdowns using it therefore run faster when the battle does.
float statesBattleDt() {
    const RXGraphics* g = RXGraphics::Instance();
    return g->frameTime * g->battleTimeScale;
}

// The map music of a theme: themes 3, 7, 9 and 10 have their own, every other the first.
int musicOfTheme(int theme) { return theme == 3 || theme == 7 || theme == 9 || theme == 10 ? theme : 0; }

}  // namespace

// --- Speed, music, touches

void GameManager::setAnimationSpeed(float factor) {
    // The shell's bonus is weighted before it is added to 1, and factor multiplies the result:
    // with no bonus, a factor of 0.8 gives 0.8 times kBaseSpeed. The speed replaces the former
    // one, so factors do not build up over calls.
    const float boost = RXShell::get().speedBonus();
    const float speed = kBaseSpeed * (1.0f + kBoostWeight * boost) * factor;
    RXGraphics::Instance()->battleTimeScale = speed;
    RXShell::get().saveBattleTimeScale(speed);
}

void GameManager::playMusic(int n) {
    // -1 asks for the stage's own music: theme 7 plays "map_7.mp3", theme 5 falls back to
    // "map_0.mp3".
    if (n == -1) n = musicOfTheme(static_cast<int>(stageInfo.mapTheme));
    // A track already noted as current goes on without a restart. Since -1 has been replaced by
    // now, a currentMusic of -1 matches no track and forces a start.
    if (n == currentMusic) return;
    RXSound* sound = RXSound::Instance();
    sound->stopMusic();
    currentMusic = n;
    sound->playMusic("map_" + std::to_string(n) + ".mp3", 1);
}

bool GameManager::drawAni(RXAnimationInfo* ani, float x, float y, int row, RXTicker* ticker, bool flag) {
    if (!ani) return true;
    RXGraphics* g = RXGraphics::Instance();
    // A battle covered by a lobby tab runs undrawn and silent.
    if (g->drawEnabled && ticker && ticker->frameChanged && x > -kSoundMargin && x < g->width + kSoundMargin) {
        // Looked up only when the ticker has moved to a new frame, so a frame shown over several
        // paints sounds once. The margin lets actors just outside the view be heard.
        const RXAniFrame* f = ani->frameAt(row, ticker->frame);
        if (f && f->values[kSoundValue] >= 1)
            RXSound::Instance()->playEffect(std::to_string(f->values[kSoundValue]) + ".mp3");
    }
    return g->drawAni(ani, x, y, row, ticker, flag);
}

void GameManager::touchPressEvent(float, float, int) {
    // Touches are merely counted, and only during play; the position is not used.
    if (state == kStatePlaying) ++touchEvents;
}
void GameManager::touchReleaseEvent(float, float, int) {
    if (state == kStatePlaying) ++touchEvents;
}
void GameManager::touchMoveEvent(float, float, int) {
    if (state == kStatePlaying) ++touchEvents;
}

// --- States

void GameManager::setState(int s) {
    // Taken from the state being left, before it is overwritten. It blocks only a second ending,
    // so a new battle can still leave the won or lost state.
    const bool ended = state == kStateLost || state == kStateWon;
    if ((s == kStateLost || s == kStateWon) && ended) return;  // a battle ends only once
    if (s == kStateLoading) ++battleGeneration;
    state = s;
    // Each state's frame counts its steps from 0 in drawState. stepTime is left alone, so a caller
    // whose new state needs a wait sets it after this call.
    drawState = 0;
    popupArg = 0;
    RXShell::get().hudStateChanged(s == kStateWon || s == kStateLost);
    const int mode = stageInfo.battleMode;
    RXSound* sound = RXSound::Instance();
    if (s == kStateWon) {
        // In these modes both sides go to motion 0; in the others side 1 alone gets motion 6 and
        // the enemies are left as they are.
        const bool allIdle = mode == 1 || mode == 10 || mode == 13 || isVersusMode(mode);
        for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
            Player* a = getActor(i);
            if (!a) continue;
            if (allIdle)
                a->setMotion(0);
            else if (a->side == 1)
                a->setMotion(6);
        }
        if (mode != 1 && mode != 7) sound->playEffect("missionAccomplished.mp3");
    } else if (s == kStateLost) {
        RXUICanvas::setFade(0, 0.7f, 1.0f);
        if (mode != 1) sound->playEffect("missionFailed.mp3");
    } else {
        // Any state other than won or lost undoes a slowed battle, such as the 0.8 of the
        // entrance; the two endings keep the speed they were reached at.
        setAnimationSpeed(1.0f);
    }
}

// Chooses the banner that follows the loaded battle: versus modes show the opponents first, an
// ordinary stage goes straight to the start banner.
void GameManager::postState() {
    const int mode = stageInfo.battleMode;
    if (isVersusMode(mode)) {
        setState(kStateVersusBanner);
        RXSound::Instance()->playMusic("bg14.mp3", 1);
        drawState = 0;
        stepTime = 4.0f;
    } else if (mode == 10 || mode == 13) {
        setState(kStateVersusBanner);
    } else {
        setState(kStateStartBanner);
        drawState = 0;
        stepTime = 0.5f;
    }
}

void GameManager::paint() {
    RXGraphics* g = RXGraphics::Instance();
    UserDataManager* user = UserDataManager::Instance();
    // Returning before the switch makes the battle stand still during the story, unlike a covered
    // field, whose state frame still runs. Drawing stays off until a later paint() gets past this
    // point.
    if (user->openingStoryOn) {
        g->setDraw(0);
        return;
    }
    // Under the energy-saving screen and the tabs that cover the field the battle runs undrawn.
    const bool tabCovers = RXShell::get().lobbyCoversBattle();
    const bool covered = user->energySavingOn != 0 || tabCovers;
    if (covered) g->setDraw(0);
    RXSound::Instance()->setEffectVol(1.0f);
    // One state frame runs per paint(), chosen by the state on entry; a change made inside it
    // takes effect at the next paint(). States without a case run and draw nothing.
    switch (state) {
        case kStateBegin:
            drawGameBegin();
            break;
        case kStateStartBanner:
            drawGameStart();
            break;
        case kStateVersusBanner:
            drawGameVersus();
            break;
        case kStateLost:
            drawGameOver();
            break;
        case kStateWon:
            drawGameWon();
            break;
        case kStateBossEntrance:
        case kStateEnemyEntrance:
            drawGameEntrance();
            break;
        case kStateWonItemInfo:
            // Written from outside without setState: it only redraws the won screen.
            g->buttonHold(true);
            drawGameWon();
            g->buttonHold(false);
            RXShell::get().drawSmallItemInfo();
            break;
        case kStatePlaying:
            drawGamePlaying();
            break;
        default:
            break;
    }
    // Undoes the switch-off for a covered field, so whatever is painted after the battle is drawn
    // again.
    g->setDraw(1);
}

// --- State frames

void GameManager::drawGameBegin() {
    // Starting from 0 each time, the countdown is below zero as soon as the frame has any battle
    // time, so this state lasts one frame. With no time passing it stays here.
    stepTime = 0.0f;
    stepTime -= statesBattleDt();

    if (mapManager) mapManager->followSpeed = 1.5f;
    if (stepTime < 0.0f) {
        postState();
        // Replaces the 4 seconds postState() has just set, so the versus banner comes up after 1
        // second; the order of the two matters.
        if (isVersusMode(stageInfo.battleMode)) stepTime = 1.0f;
        if (Player* hero = getHeroActor(); hero && hero->motion == 14) {
            hero->setMotion(10);
            hero->mapPos.x = 400.0f * RXGraphics::Instance()->scale;
        }
    }
    // Draws the field in the same frame although the state has already moved on, so the change
    // leaves no empty picture.
    drawGamePlaying();
}

void GameManager::drawGameStart() {
    // Step 0 waits out the time set by whoever entered the state, step 1 sets one more second, and
    // step 2 starts the fight. After the usual 0.5 seconds that makes about 1.5 seconds of battle
    // time.
    stepTime -= statesBattleDt();
    const int mode = stageInfo.battleMode;
    switch (drawState) {
        case 0:
            if (stepTime < 0.0f) {
                const int n = RXRandomUtility::getRandomIntValue(0, 2, RXRandomUtility::m_randomEngine);
                RXSound::Instance()->playEffect("start" + std::to_string(n) + ".mp3");
                // Mode 2 goes to the boss's entrance without passing steps 1 and 2. setState() has
                // put drawState back to 0, which the entrance needs, so step 1 must not be written
                // over it.
                if (mode == 2)
                    setState(kStateBossEntrance);
                else
                    drawState = 1;
            }
            break;
        case 1:
            drawState = 2;
            stepTime = 1.0f;
            break;
        case 2:
            if (stepTime < 0.0f) {
                if (mapManager) mapManager->followSpeed = 1.0f;
                setState(kStatePlaying);
                for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
                    Player* a = getActor(i);
                    if (!a || a->side != 1) continue;
                    // In these modes an actor already in another motion keeps it, and the rest
                    // start through setMotion(). The other modes write the motion directly,
                    // bypassing setMotion().
                    if (mode == 0 || isVersusMode(mode)) {
                        if (a->motion == 0) a->setMotion(1);
                    } else {
                        a->motion = 1;
                    }
                }
                setAnimationSpeed(1.0f);
            }
            break;
        default:
            break;
    }
    // A frame that has just changed the state leaves the field to the new state's own frame.
    if (state == kStateStartBanner) drawGamePlaying();
}

void GameManager::drawGameVersus() {
    if (!isVersusMode(stageInfo.battleMode)) return;
    // Two waits follow each other: about 1 second until the banner appears, then 5 seconds before
    // the start banner takes over with its own 0.5.
    stepTime -= statesBattleDt();
    if (drawState == 0 && stepTime < 0.0f) {
        // With no free message the banner is left out, but the steps go on, so the battle still
        // starts.
        if (GameMessage* banner = gameMessageManager ? gameMessageManager->findEmtpy() : nullptr) {
            RXGraphics* g = RXGraphics::Instance();
            RXAnimationInfo* lobbyAni = g->findAnimation(kVersusAnimation);
            const platform::Vec2 at(g->centerX, g->upperAreaHeight / 2.0f);
            banner->init(stageInfo.battleMode == 23 ? GameMessage::VERSUS : -1, RXInteger(0), lobbyAni,
                         kVersusBannerRow, 0.0f, &at, 0);
            // The sides' names: the player's and the opposing hero's.
            Player* foe = nullptr;
            // The first hero among the enemies names the opposing side; the search ends there.
            // Without one the name is left blank.
            for (int i = 0; playerManager && i < playerManager->enemyCount && !foe; ++i)
                if (Player* p = playerManager->getEnemy(i); p && p->kind() == Player::KIND_HERO) foe = p;
            g->setObjStrAllFrame(banner->ani, kVersusBannerRow, 8, UserDataManager::Instance()->nickname);
            g->setObjStrAllFrame(banner->ani, kVersusBannerRow, 9, foe ? foe->displayName : std::string());
            banner->rowTicker.setSpeed(banner->rowTicker.speed * 0.5f);
        }
        stepTime = 5.0f;
        drawState = 1;
    } else if (drawState == 1 && stepTime < 0.0f) {
        setState(kStateStartBanner);
        drawState = 0;
        // Set after setState(), which leaves stepTime alone; otherwise the start banner would
        // begin with a countdown already below zero.
        stepTime = 0.5f;
    }
    drawGamePlaying();
}

// Step 0 prepares boss, camera and speed, step 1 raises the banners, step 2 holds for 3 seconds,
// and step 3 lets the boss walk into view before play begins. A missing boss does not stop the
// steps.
void GameManager::drawGameEntrance() {
    RXGraphics* g = RXGraphics::Instance();
    // Overwrites the shared frame time, so what follows in this frame runs on the shorter one, and
    // statesBattleDt() applies the battle speed a second time. At 0.02 s and a speed of 1.5 it
    // becomes 0.015, and the countdown then loses 0.0225.
    if (drawState >= 1) g->frameTime = g->frameTime * g->battleTimeScale * 0.5f;
    // The field moves on under the entrance (the boss walks in); the others stand.
    drawSettledField(true);
    RXShell::get().hudDraw();
    Player* boss = getActor(kBossSlot);
    const int mode = stageInfo.battleMode;
    if (mode != 2 && mode != 3) {
        for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
            Player* a = getActor(i);
            // The boss plays its own entrance.
            if (!a || a == boss || a->motion == Player::DIE || a->motion == Player::IDLE) continue;
            // Side 0 may be locked in its motion, so the lock is opened for this one change and
            // then put back as it was. The dead were passed over above and stay down.
            if (a->side == 0) {
                const unsigned char locked = a->canChangeMotion;
                a->canChangeMotion = 1;
                a->setMotion(Player::IDLE);
                a->canChangeMotion = locked;
            } else {
                a->setMotion(Player::IDLE);
            }
        }
    }
    switch (drawState) {
        case 0:
            RXShell::get().hudShowBars(false);
            if (boss) {
                boss->initHPGauge();
                boss->setMotion(11);
            }
            if (mapManager) {
                // The camera follows the boss until step 3 hands it back with a null target.
                mapManager->setTarget(boss, 1);
                mapManager->followSpeed = 1.0f;
                mapManager->setShake(5.0f * g->scale, 2.5f);
            }
            setAnimationSpeed(0.8f);
            drawState = 1;
            // The entrance music is played directly and not noted in currentMusic. Forgetting the
            // map track here lets a later playMusic() start it again instead of taking it for
            // still running.
            currentMusic = -1;
            // Before a boss fight the hero is brought to full HP; skill cool times are reset as
            // well, but only in the normal stage.
            if (state == kStateBossEntrance) {
                if (Player* hero = getHeroActor()) hero->set(Player::HP, hero->get(Player::MAX_HP));
                PlayerBattleInfo* profile = UserDataManager::Instance()->getPlayerBattleInfo();
                if (SkillBattleInfo* skills = profile ? profile->getSkillBattleInfo() : nullptr;
                    skills && stageInfo.battleMode == 0)
                    skills->skillCoolTimeReset(false);
            }
            if (state == kStateEnemyEntrance) {
                RXSound::Instance()->stopMusic();
                RXSound::Instance()->playMusic("bg12.mp3", 1);
            }
            break;
        case 1:
            drawState = 2;
            stepTime = 3.0f;
            if (state == kStateBossEntrance && gameMessageManager) {
                // The warning banner at mid view and its two stripes at the view's edges.
                RXAnimationInfo* hudAni = RXShell::get().hudAnimation();
                const float h = g->upperAreaHeight;
                const std::pair<int, float> banners[] = {{59, h / 2.0f}, {122, 0.0f}, {123, h}};
                for (const auto& [row, y] : banners) {
                    const platform::Vec2 at(g->centerX, y);
                    // A free message is looked for anew per banner, after the one before has been
                    // set up. If none is left, that banner is left out and the entrance goes on.
                    if (GameMessage* m = gameMessageManager->findEmtpy())
                        m->init(GameMessage::BANNER, RXInteger(0), hudAni, row, 0.0f, &at, 0);
                }
            }
            break;
        case 2:
            stepTime -= statesBattleDt();
            if (stepTime < 0.0f) {
                setAnimationSpeed(1.0f);
                if (boss) {
                    // Opened for this change and closed again, so the boss keeps walking until
                    // step 3 stops it.
                    boss->canChangeMotion = 1;
                    boss->setMotion(1);
                    boss->canChangeMotion = 0;
                }
                // Counts down only when there is no boss; with one, step 3 sets the time anew in
                // every frame.
                stepTime = 2.0f;
                drawState = 3;
            }
            break;
        case 3:
            // The boss's map position is turned into a screen position by zoom and offset. In a
            // view 1280 wide at scale 1 it has arrived once it is left of 1130. The time is then
            // set to 0 and runs out in this same frame; before that it is put back to 1, so the
            // entrance cannot end early.
            if (boss && boss->mapPos.x * (mapManager ? mapManager->zoom : 1.0f) +
                                (mapManager ? mapManager->worldOffsetX : 0.0f) <
                            g->width - 150.0f * g->scale) {
                stepTime = 0.0f;
                boss->canChangeMotion = 1;
                boss->setMotion(0);
                boss->canChangeMotion = 0;
            } else if (boss) {
                stepTime = 1.0f;
            }
            stepTime -= statesBattleDt();
            if (stepTime < 0.0f) {
                RXShell::get().hudShowBars(true);
                setState(kStatePlaying);
                if (mapManager) {
                    // Lets go of the boss, and the higher follow speed brings the view back to the
                    // hero quickly.
                    mapManager->setTarget(nullptr, 1);
                    mapManager->followSpeed = 6.0f;
                }
                for (int i = 0; i < PlayerManager::kFieldSlots; ++i) {
                    Player* a = getActor(i);
                    if (!a) continue;
                    // Opens the locks closed during the entrance, the boss's included, before
                    // motions are set. The hero is unlocked too but keeps the motion he has.
                    a->canChangeMotion = 1;
                    if (a != getHeroActor()) a->setMotion(1);
                }
                setAnimationSpeed(1.0f);
            }
            break;
        default:
            break;
    }
}

// Draws the field without the mode's procedure, so no wave enters and no ending is judged while an
// entrance or result is shown. Bullets and effects lie above the upper map layer here, whereas in
// play that layer covers them.
void GameManager::drawSettledField(bool banners) {
    if (!mapManager) return;
    mapManager->setMapPos(getHeroActor());
    mapManager->drawDownLayer();
    if (playerManager) {
        playerManager->prePaint();
        playerManager->paint();
        playerManager->postPaint();
        playerManager->drawPlayerHP();
    }
    mapManager->drawUpLayer();
    if (bulletManager) bulletManager->paint();
    if (fxManager) fxManager->paint();
    if (gameMessageManager) {
        gameMessageManager->paint();
        if (banners) gameMessageManager->postPaint();
    }
}

void GameManager::drawGameOver() {
    drawSettledField(true);
    RXShell& shell = RXShell::get();
    using Result = RXShell::BattleResult;
    shell.hudDraw();
    // A mode that matches no branch shows the field and HUD without a result panel.
    const int mode = stageInfo.battleMode;
    if (mode == 0)
        shell.hudDrawResult(Result::StageLost);
    else if (mode == 8)
        shell.hudDrawResult(Result::GuildDungeonLost);
    else if (mode == 9)
        shell.hudDrawResult(Result::GuildBossLost);
    else if (isDungeonMode(mode))
        shell.hudDrawResult(Result::DungeonLost);
    else if (mode == 21)
        shell.hudDrawResult(Result::InfinityTowerLost);
    else if (mode == 22)
        shell.hudDrawResult(Result::ArenaLost);
    else if (mode == 23)
        shell.hudDrawResult(Result::GuildBattleLost);
}

void GameManager::drawGameWon() {
    // Leaves out the messages' postPaint(), which the lost screen does run.
    drawSettledField(false);
    RXShell& shell = RXShell::get();
    using Result = RXShell::BattleResult;
    shell.hudDraw();
    const int mode = stageInfo.battleMode;
    if (mode == 8)
        shell.hudDrawResult(Result::GuildDungeonLost);
    else if (isDungeonMode(mode))
        shell.hudDrawResult(Result::DungeonWon);
    else if (mode == 21)
        shell.hudDrawResult(Result::InfinityTowerWon);
    else if (mode == 22)
        shell.hudDrawResult(Result::ArenaWon);
    else if (mode == 23)
        shell.hudDrawResult(Result::GuildBattleWon);
    // Every other mode shows the stage's won screen.
    else if (usesStageResult(mode))
        shell.hudDrawResult(Result::StageWon);
}

// Mode 9 is added because it shares the won screen without sharing the normal stage's frame; modes
// 1 and 7 fail both tests.
bool GameManager::usesStageResult(int mode) {
    return mode == 0 || mode == 9 || usesNormalStageFrame(mode);
}

bool GameManager::usesNormalStageFrame(int mode) {
    // Mode 0 and the modes that no starter sets; 1 and 7 have frames of their own (not built).
    return mode == 0 || (mode >= 2 && mode <= 6) || (mode >= 10 && mode <= 13);
}

// Rules first, picture second: the procedure may move actors, add enemies or change the state, and
// the drawing below shows the outcome in the same frame. The begin, start and versus frames call
// this too, so a procedure has to check the state before it judges the fight.
void GameManager::drawGamePlaying() {
    // The mode's frame procedure; the normal stage's for mode 0 and the modes without one of
    // their own; a mode whose frame is not registered plays an empty field.
    if (auto it = modeProcedures.find(stageInfo.battleMode); it != modeProcedures.end() && it->second)
        it->second(this);
    else if (usesNormalStageFrame(stageInfo.battleMode))
        procNormalStage();
    if (!mapManager) return;
    // Placed after the procedure, so the view is set from where the hero stands now, and before
    // the first layer, so the whole field shares one view.
    mapManager->setMapPos(getHeroActor());
    mapManager->drawDownLayer();
    if (playerManager) {
        playerManager->prePaint();
        playerManager->paint();
        playerManager->postPaint();
    }
    if (bulletManager) bulletManager->paint();
    if (fxManager) fxManager->paint();
    if (playerManager) playerManager->drawPlayerHP();
    mapManager->drawUpLayer();
    if (gameMessageManager) gameMessageManager->paint();
    RXShell& shell = RXShell::get();
    shell.hudDrawMessage();
    shell.hudDraw();
    // Comes after the HUD so that these message parts lie on top of it.
    if (gameMessageManager) gameMessageManager->postPaint();
}
