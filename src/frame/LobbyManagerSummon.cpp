// LobbyManager: the shown record's animation, the summon scene and the face scene.
// Nothing in the lobby opens either scene; they are whole for a caller that does.
#include <algorithm>

#include "battle/GameManager.h"
#include "battle/PlayerManager.h"
#include "engine/RXFile.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "growth/LobbyParty.h"
#include "lobby/LobbyMain.h"
#include "platform/SkeletonNode.h"
#include "player/PlayerInfo.h"
#include "player/UserDataManager.h"

namespace {

// The cut is made inside recordAniName, and both setHeroInfo and drawSummon take their names from
// there, so a shortened name still compares equal to itself.
constexpr std::size_t kAniNameLimit = 99;
constexpr int kTextSummonName = 624;
constexpr int kSummonNameRow = 79;  // "common_ui" row 79 frame 0 object 6
constexpr int kSummonNameObject = 6;
constexpr int kSummonFxRow = 21;     // "common_ui_fx"
constexpr int kSummonFlashRow = 84;  // "common_ui"
constexpr int kSummonOverlayRow = 85;
constexpr int kStarNameRow = 5;  // the main lobby's "menu_unit"
constexpr int kStarRowBase = 122;
constexpr float kSummonHoldSeconds = 4.0f;
constexpr float kSummonCoverSeconds = 1.0f;
constexpr int kStatAniSize = 63;
constexpr int kStatFace = 5;
constexpr int kStatSide = 2;

// kFaceScale and kFaceInside are multiplied by the graphics scale where they are used; kFaceSnap
// is compared with positions as it stands.
constexpr float kFaceScale = 0.3f;
constexpr int kFaceZ = -999999;
constexpr float kFaceInside = 230.0f;
constexpr float kFaceSnap = 0.1f;

// A missing record reads as 0 for whatever index is asked.
int stat(PlayerInfo* info, int i) { return info ? info->getInt(i) : 0; }

// The animation name of a hero or unit record: text column 0 of its data id.
std::string recordAniName(PlayerInfo* info) {
    // The record must not be null here: both callers test it first. A record of another kind gives
    // an empty name.
    const int kind = info->kind();
    if (kind != PlayerInfo::KIND_HERO && kind != PlayerInfo::KIND_UNIT) return std::string();
    std::string name = GameManager::Instance()->getStrData(info->getInt(PlayerInfo::DATA_ID), 0);
    if (name.size() > kAniNameLimit) name.resize(kAniNameLimit);
    return name;
}

}  // namespace

// --- The shown record's animation

void LobbyManager::setHeroInfo(PlayerInfo* info, unsigned char loadAnimation) {
    // Null changes nothing: the previous record and its animation stay in place.
    if (!info) return;
    heroInfo = info;
    UserDataManager::Instance()->checkNewObject();
    playerAni = playerAniPhase = 0;
    heroTicker.reset(-1);
    const int kind = info->kind();
    if (kind != PlayerInfo::KIND_HERO && kind != PlayerInfo::KIND_UNIT) return;
    const std::string name = recordAniName(info);
    // The old animation goes before the new one is loaded, and its name goes with it, so an empty
    // heroInfoAniName means that none was asked for. With loadAnimation 0 it stays empty;
    // drawSummon then finds that it differs from the record's name and calls this method again to
    // load it.
    releaseHeroInfo();
    heroInfoAniName.clear();
    if (loadAnimation && !name.empty()) {
        RXGraphics* g = RXGraphics::Instance();
        heroInfoAni = g->loadAniData(name, g->scale, true, false, true);
        // The name asked for, found or not: a missing file is not looked for every frame.
        heroInfoAniName = name;
        g->checkLoadedRes();
    }
    heroTicker.reset(-1);
}

// Starts an animation from its first step. The ticker gets -1 for animation 0 and 1 for the rest,
// because drawHeroAni steps through rows by the end that a single play reports.
void LobbyManager::setPlayerAni(int animation) {
    playerAni = animation;
    playerAniPhase = 0;
    heroTicker.reset(animation == 0 ? -1 : 1);
}

// The caller may bring its own ticker, but playerAni and playerAniPhase belong to the manager, so
// two views drawn with different tickers still share one animation step.
void LobbyManager::drawHeroAni(Vec2 pos, float scale, RXTicker* state, int costume) {
    if (!heroInfoAni || !heroInfo) return;
    RXGraphics* g = RXGraphics::Instance();
    RXTicker* t = state ? state : &heroTicker;
    // Size and flip are settings of the shared renderer, kept here and put back at the end so that
    // later drawing is not resized or mirrored.
    const float previous = g->aniSize;
    const bool flipped = g->aniFlip;
    // The stat is in ten-thousandths: 12000 with a scale of 0.5 gives 1.2 * 0.5 = 0.6.
    g->setAniSize(static_cast<float>(stat(heroInfo, kStatAniSize)) / 10000.0f * scale);
    g->setAniCostume(costume == -1 ? stat(heroInfo, PlayerInfo::LOOK) : costume);
    if (heroInfo->kind() == PlayerInfo::KIND_UNIT && stat(heroInfo, kStatSide) == 2) g->setAniFlip(true);
    const Vec2 at(pos.x, pos.y - 50.0f * scale * g->scale);

    // Rows in turn, one play each: animation 2 b, b + 1 twice, b + 2; animation 12 row 20
    // once and row 21 three times; then back to animation 0.
    int rows[4] = {0, 0, 0, 0};
    int steps = 0;
    if (playerAni == 2) {
        // Heroes and records with side 0 play rows 5, 6, 6, 7; other units play 4, 5, 5, 6.
        const int b = heroInfo->kind() == PlayerInfo::KIND_HERO || stat(heroInfo, kStatSide) == 0 ? 5 : 4;
        rows[0] = b, rows[1] = b + 1, rows[2] = b + 1, rows[3] = b + 2;
        steps = 4;
    } else if (playerAni == 12) {
        rows[0] = 20, rows[1] = rows[2] = rows[3] = 21;
        steps = 4;
    }
    // Animation 0 and numbers without a row list both draw row 0 and leave the phase alone.
    if (steps == 0) {
        g->drawAni(heroInfoAni, at, 0, t);
    } else {
        // The clamp keeps the index inside rows even if the phase was left over from somewhere
        // else.
        const int phase = std::clamp(playerAniPhase, 0, steps - 1);
        // A true result means the row has played out. After steps 0 to 2 the ticker is restarted
        // for the next row; after step 3 the phase becomes 4, which equals steps, and setPlayerAni
        // returns to row 0.
        if (g->drawAni(heroInfoAni, at, rows[phase], t)) {
            if (++playerAniPhase >= steps)
                setPlayerAni(0);
            else
                t->reset(1);
        }
    }
    // The costume goes back to 0, not to an earlier value, unlike the size and the flip.
    g->setAniCostume(0);
    g->setAniFlip(flipped);
    g->setAniSize(previous);
}

// --- Summon scene

void LobbyManager::setSummonCanvas(PlayerInfo* info, unsigned char loadAnimation) {
    // Prepares the scene at phase 0; drawSummon then does the rest frame by frame. setPlayerAni
    // follows setHeroInfo because that one returns early on a null record and would leave an older
    // animation running.
    summonCanvas.resetUiCanvas();
    summonPhase = 0;
    summonTimer = 0.0f;
    setHeroInfo(info, loadAnimation);
    setPlayerAni(0);
    summonCanvas.setFade(0, 1.0f, 5.0f);
    // The UI text is content that downloads replace: the name goes in through the safe
    // formatter, never as a format of its own.
    const std::string name = info ? info->name : std::string();
    RXGraphics::Instance()->setObjStr(GameManager::Instance()->commonUIAni, kSummonNameRow, 0, kSummonNameObject,
                                      RXGraphics::formatAniText(RXStringTable::text(kTextSummonName), name));
    summonFadeTimer = 0.0f;
    summonFlash.reset(1);
}

// Draws one frame and returns true once the scene is over, or at once without a record. The phases
// run 0 set-up, 1 burst, 2 flash, 3 hold, 4 cover in black; time moves them on, and from phase 2 a
// tap does too.
bool LobbyManager::drawSummon() {
    if (!heroInfo) return true;
    RXGraphics* g = RXGraphics::Instance();
    const float ds = g->scale;
    const std::string own = recordAniName(heroInfo);
    // Catches a record set without its animation, or one whose animation was released since,
    // before anything below draws it.
    if (heroInfoAniName != own) setHeroInfo(heroInfo, 1);
    RXAnimationInfo* ui = GameManager::Instance()->commonUIAni;

    g->setAlphaF(1.0f);
    g->setColor(0, 0, 0);
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    summonHeroPos = Vec2(g->centerX, g->centerY + 100.0f * ds);
    const Vec2 centre(g->centerX, g->centerY);
    const int grade = stat(heroInfo, PlayerInfo::GRADE);

    // Set-up takes no frame of its own: the phase becomes 1 and the next test draws the burst at
    // once. The tickers restart here so that a second summon does not begin at the end of the
    // first.
    if (summonPhase == 0) {
        sharedAni("common_ui_fx");
        summonGrade.reset(1);
        summonOverlay.reset(1);
        summonBurst.reset(1);
        summonPhase = 1;
    }
    if (summonPhase == 1) {
        RXAnimationInfo* fx = sharedAni("common_ui_fx");
        // Row 21 alone decides when the burst is over. Grades 2 and 3 add row 30 or 31 on top,
        // whose own end is not looked at.
        const bool ended = g->drawAni(fx, centre, kSummonFxRow, &summonBurst);
        if (grade == 2) g->drawAni(fx, centre, 30, &summonGrade);
        if (grade == 3) g->drawAni(fx, centre, 31, &summonGrade);
        if (ended) {
            summonPhase = 2;
            summonTimer = summonFadeTimer = 0.0f;
            for (RXTicker& star : summonStars) star.reset(1);
            summonFlash.reset(1);
            RXSound::Instance()->playEffect("9010");
        }
    } else {
        const bool flashEnded = g->drawAni(ui, centre, kSummonFlashRow, &summonFlash);
        // The flash row is still drawn in later phases and may report its end again; the phase
        // test keeps the hero's effect from being repeated.
        if (summonPhase == 2 && flashEnded) {
            summonPhase = 3;
            summonTimer = 0.0f;
            heroInfo->playEffect();
        }
        // The same ten-thousandths as in drawHeroAni, enlarged by 1.3: a stat of 10000 draws at
        // 1.3. Size and costume then go back to 1 and 0 for the stars and the overlay.
        g->setAniSize(static_cast<float>(stat(heroInfo, kStatAniSize)) * 1.3f / 10000.0f);
        g->setAniCostume(stat(heroInfo, PlayerInfo::LOOK));
        g->drawAni(heroInfoAni, summonHeroPos, 0, &heroTicker);
        g->setAniCostume(0);
        g->setAniSize(1.0f);
        drawSummonStar();
        g->drawAni(ui, centre, kSummonOverlayRow, &summonOverlay);
        g->drawEmptyButton(
            0.0f, 0.0f, g->width, g->height, [this](int) { doButtonSummonCanvas(); }, true, nullptr, 0, 0);
        // The timer was set to 0 on entering phase 3, so the hold lasts four seconds from the
        // flash's end or from the tap that cut it short.
        if (summonPhase == 3 && summonTimer > kSummonHoldSeconds) {
            summonPhase = 4;
            summonTimer = 0.0f;
        }
        if (summonPhase == 4) {
            // The timer serves as the alpha: 0.25 seconds in, the black is a quarter opaque. The
            // scene closes only past one second, when the cover is complete and the hero's removal
            // cannot be seen.
            g->setAlphaF(std::clamp(summonTimer, 0.0f, 1.0f));
            g->setColor(0, 0, 0);
            g->fillRect(0.0f, 0.0f, g->width, g->height);
            g->setAlphaF(1.0f);
            if (summonTimer > kSummonCoverSeconds) {
                summonCanvas.resetUiCanvas();
                // The battle may be showing the same hero: its animation stays then.
                bool inBattle = false;
                // Players are compared by data id, not by record, since another record with the
                // same id uses the same animation name.
                if (PlayerManager* players = GameManager::Instance()->playerManager.get())
                    for (int i = 0; i < players->ownCount; ++i)
                        if (Player* p = players->getHero(i); p && p->dataId() == heroInfo->getInt(PlayerInfo::DATA_ID))
                            inBattle = true;
                if (!inBattle) {
                    releaseHeroInfo();
                    heroInfoAniName.clear();
                }
                // Back to set-up, so the next drawSummon starts a whole new scene.
                summonPhase = 0;
                return true;
            }
        }
    }
    summonTimer += g->frameTime;
    summonFadeTimer += g->frameTime;
    return false;
}

// Moves the scene one phase on and restarts its timer, so the new phase gets its full length.
// Phase 4 falls to the default: tapping during the cover must not start it again.
void LobbyManager::doButtonSummonCanvas() {
    switch (summonPhase) {
        case 1:
            summonPhase = 2;
            summonTimer = summonFadeTimer = 0.0f;
            for (RXTicker& star : summonStars) star.reset(1);
            summonFlash.reset(1);
            RXSound::Instance()->playEffect("9010");
            break;
        case 2:
            summonPhase = 3;
            summonTimer = 0.0f;
            break;
        case 3:
            summonCanvas.tickers[0].reset(1);
            summonCanvas.setFade(1, 0.0f, 1.0f);
            summonTimer = 0.0f;
            summonPhase = 4;
            break;
        default:
            break;
    }
}

// Needs the main lobby, whose "menu_unit" animation holds the stars and the name; without it the
// scene goes on without them.
void LobbyManager::drawSummonStar() {
    if (summonPhase < 1 || !heroInfo || !lobbyMain) return;
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* unit = lobbyMain->unitAni;
    const int grade = stat(heroInfo, PlayerInfo::GRADE);
    g->setObjStr(unit, kStarNameRow, 0, 2,
                 heroInfo->name + " - <c" + getGradeColorString(grade) + ">" + getGradeTitle(grade) + "</c>");
    const float previous = g->aniSize;
    if (grade > 0) {
        // Grade picks both size and row: grade 3 draws row 125 at 0.3 + 1.2 = 1.5. Grade 0 has no
        // star.
        g->setAniSize(static_cast<float>(grade) * 0.1f + 1.2f);
        g->drawAni(unit, g->centerX, g->centerY - 520.0f * g->scale, grade + kStarRowBase, &summonStars[0]);
        g->setAniSize(previous);
    }
    g->drawAniOneObj(unit, g->centerX, g->centerY, kStarNameRow, 0, 1, nullptr);
    g->drawAniOneObj(unit, g->centerX, g->centerY, kStarNameRow, 0, 2, nullptr);
    if (summonNotice && grade != 0) g->drawAni(unit, g->centerX, g->centerY, 84, &summonStars[1]);
}

// Leaves the scene for the party tab with the character info open on the summoned record. It needs
// summonNotice and a grade above 0; otherwise nothing changes.
void LobbyManager::doSummonGoCharacterInfo() {
    if (!summonNotice || !heroInfo || stat(heroInfo, PlayerInfo::GRADE) <= 0) return;
    summonCanvas.resetUiCanvas();
    if (!lobbyMain) return;
    lobbyMain->state = LobbyMain::kTabParty;
    lobbyMain->selectedIndex = 0;
    lobbyMain->showCharacterInfo = true;
    lobbyMain->characterInfoId = heroInfo->getInt(PlayerInfo::DATA_ID);
    if (lobbyParty) lobbyParty->drawState = 4;
}

// --- Face scene

void LobbyManager::setFace(int face, unsigned char fromLeft) {
    RXGraphics* g = RXGraphics::Instance();
    faceFromLeft = fromLeft != 0;
    // The same face keeps its node and is merely sent back outside; another number, or no node
    // yet, builds a new one.
    if (face != faceIndex || !faceNode) {
        if (faceNode) {
            // The node is taken off its parent first: dropping faceNode alone would leave the old
            // face a child of the layer.
            if (platform::Node* parent = faceNode->getParent()) parent->removeChild(faceNode.get(), true);
            faceNode.reset();
        }
        const std::string base = "face0" + std::to_string(face);
        RXFile* files = RXFile::Instance();
        auto node = platform::SkeletonNode::createWithFile(files->getFullPath(base + ".json"),
                                                           files->getFullPath(base + ".atlas"), kFaceScale * g->scale);
        // Far off screen until drawFace gives the node its real position.
        node->setPosition(-99999.0f, 0.0f);
        node->setAnimation(0, "1", true);
        if (g->layer) g->layer->addChild(node, kFaceZ);
        faceNode = node;
        faceIndex = face;
    }
    faceShown = true;
    faceSpeed = 12.0f;
    // Half a screen beyond the edge: with width 1080 and centerX 540 that is -540 on the left or
    // 1620 on the right. Position and target are equal, so the face stays there until
    // setFaceScene(1) sends it in.
    const float outside = faceFromLeft ? -g->centerX : g->width + g->centerX;
    facePos = faceTarget = Vec2(outside, 0.0f);
}

// Setting the current phase again leaves the ticker running.
void LobbyManager::setFaceScene(int phase) {
    if (phase != facePhase) faceTicker.reset(-1);
    facePhase = phase;
}

// Phases 1 (enter) and 2 (leave) last one call: they choose target and speed and hand over to 3,
// which glides there and ends in 4, at rest.
void LobbyManager::drawFace() {
    if (!faceShown || !faceNode) return;
    RXGraphics* g = RXGraphics::Instance();
    const float ds = g->scale;
    if (facePhase == 1) {
        // A negative x scale mirrors the face when it comes from the left.
        if (faceFromLeft) faceNode->setScaleX(-kFaceScale * ds);
        faceTarget = Vec2(faceFromLeft ? kFaceInside * ds : g->width - kFaceInside * ds, 0.0f);
        faceSpeed = 8.4f;
        setFaceScene(3);
        if (!faceGreeted) {
            faceGreeted = true;
            RXSound::Instance()->playEffect("70023");
        }
    } else if (facePhase == 2) {
        faceTarget = Vec2(faceFromLeft ? -g->centerX : g->width + g->centerX, 0.0f);
        faceSpeed = 9.6f;
        setFaceScene(3);
    } else if (facePhase == 3) {
        // Covers a share of the remaining way, so the face slows as it nears: at speed 8.4 and
        // 1/60 second that is 0.14. A frame of 0.2 seconds would give 1.68; the clamp to 1 stops
        // it from overshooting.
        const float f = std::clamp(g->frameTime * faceSpeed, 0.0f, 1.0f);
        facePos = Vec2(facePos.x + (faceTarget.x - facePos.x) * f, facePos.y + (faceTarget.y - facePos.y) * f);
        // A glide by shares gets ever closer without landing, so the last tenth is jumped.
        if (std::abs(faceTarget.x - facePos.x) < kFaceSnap && std::abs(faceTarget.y - facePos.y) < kFaceSnap) {
            facePos = faceTarget;
            setFaceScene(4);
        }
    }
    faceNode->setPosition(facePos.x, facePos.y);
    // Takes the next z order of this frame, so the face lies over what took its number earlier.
    if (facePhase >= 1 && facePhase <= 4) faceNode->setLocalZOrder(g->zNormal++);
}
