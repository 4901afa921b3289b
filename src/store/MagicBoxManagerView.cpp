// MagicBoxManager: the box view on the main tab (the box in its state, the rising piece, the
// showing view with its two detail panels and buttons, the key counter, the hints) and the
// equip effect.
#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/GameManager.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "events/QuestManager.h"
#include "frame/DialogueManager.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "platform/UserDefault.h"
#include "player/ContentsOpenInfo.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/SkillBattleInfo.h"
#include "player/SkillInfo.h"
#include "player/UserDataManager.h"
#include "store/MagicBoxManager.h"

namespace {

// "treasurebox": the box idle, opening and opened; the icon's front and back layers; the
// power arrows; the Sell and Equip press.
constexpr int kRowIdle = 0, kRowOpening = 1, kRowOpened = 2;
constexpr int kRowIconFront = 20, kRowIconBack = 21;
constexpr int kRowArrowUp = 77, kRowArrowDown = 78;
constexpr int kRowPress = 85;
constexpr int kMarkerObject = 0;
// The sound test uses at least this frame, so a slow frame that jumps past frame 10 still triggers
// it.
constexpr int kBoxSoundFrame = 10;
// "FX_resource": the opening glow.
constexpr int kRowGlow = 2;
// "velmarch_menu" row 0: frame 1 the skill bar (objects 0 and 1), 8 the key counter (text
// object 2), 16 the damage-meter button (object 0).
constexpr int kRowMain = 0;
constexpr int kFrameSkillBar = 1, kFrameKeys = 8, kFrameDamageMeter = 16;
constexpr int kKeysTextObject = 2;
// "velmarch_menu" row 11: the showing view.
constexpr int kRowShow = 11;
constexpr int kFrameBackWorn = 0, kFrameEquip = 1, kFrameSell = 2, kMagicBoxManagerViewFrameDetail = 3, kFrameBackEmpty = 4;
constexpr int kFrameWornPanel = 5, kFrameCandidatePanel = 6, kFrameSwitchOff = 7, kFrameTitle = 8, kFrameSwitchOn = 9;
constexpr int kPowerTextObject = 9, kPowerArrowObject = 8;
constexpr int kObjThirdLabel = 3, kObjHp = 7, kObjAttack = 8, kObjThird = 9, kObjTitle = 0, kObjIcon = 19;
constexpr int kObjExtraLabel = 4, kObjExtraValue = 10, kObjArrowHigher = 13, kObjArrowLower = 16;
// At most this many extra abilities get a line, though three label and three value objects exist
// in the frame and are hidden by default.
constexpr int kShownExtras = 2;
// The string row of the extra ability with index 0; the others follow in the order of the GearInfo
// fields, so ability k reads row 1228 + k.
constexpr int kTextFirstExtra = 1228;
// "velmarch_menu" row 16: the equip effect.
constexpr int kRowEquipEffect = 16;
// "common_ui" row 54: the "new" mark; "dialogue" row 30: the pointing hand.
constexpr int kRowNewMark = 54;
constexpr int kRowHand = 30;
// "string_bufftype" rows naming defence and normal attack speed.
constexpr int kBuffDefence = 23, kBuffAttackSpeed = 35;

constexpr int kContentAutoOpen = 31;
constexpr int kTutorialFirstBox = 0, kTutorialSecondBox = 1, kTutorialDamageMeter = 4;
constexpr int kCurveElasticOut = 25;
constexpr float kBoxSize = 0.6f;
constexpr float kHintDelay = 5.0f;

UserDataManager* magicBoxManagerViewUser() { return UserDataManager::Instance(); }
LobbyMain* magicBoxManagerViewLobbyMain() { return LobbyManager::Instance()->lobbyMain; }

std::string bufftypeName(int row) {
    return GameManager::Instance()->getTable("string_bufftype_" + GameManager::languageCode()).getString(row);
}

// The pattern must hold exactly one floating-point conversion. A result longer than 63 characters
// is cut off, not overrun.
std::string format(const char* pattern, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

std::string displayText(long long v) { return RXUtil::addComma(RXInteger(v)); }

// Draws a frame object by object, leaving out the hidden ones.
void drawFrameExcept(RXAnimationInfo* ani, platform::Vec2 at, int row, int frame, const std::bitset<32>& hidden) {
    // A missing sheet, or a row or frame out of range, draws nothing. Unlike objectOf, the frame
    // is not clamped here.
    if (!ani || row < 0 || row >= static_cast<int>(ani->rows.size())) return;
    const RXAniRow& r = ani->rows[static_cast<std::size_t>(row)];
    if (frame < 0 || frame >= static_cast<int>(r.frames.size())) return;
    const int n = static_cast<int>(r.frames[static_cast<std::size_t>(frame)].objects.size());
    RXGraphics* g = RXGraphics::Instance();
    for (int o = 0; o < n; ++o)
        if (o >= 32 || !hidden.test(static_cast<std::size_t>(o))) g->drawAniOneObj(ani, at, row, frame, o, nullptr);
}

// Finds one object of a frame without copying it: the pointer leads into the sheet and lasts only
// as long as its object list. A bad row or object gives null, but a bad frame is clamped: frame 7
// of a row with five frames reads frame 4. Callers must handle null.
const RXAniObjInfo* objectOf(const RXAnimationInfo* ani, int row, int frame, int object) {
    if (!ani || row < 0 || row >= static_cast<int>(ani->rows.size())) return nullptr;
    const RXAniRow& r = ani->rows[static_cast<std::size_t>(row)];
    // The clamp below needs at least one frame; with none its upper bound would be -1, under its
    // lower bound.
    if (r.frames.empty()) return nullptr;
    const RXAniFrame& f =
        r.frames[static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(r.frames.size()) - 1))];
    if (object < 0 || object >= static_cast<int>(f.objects.size())) return nullptr;
    return &f.objects[static_cast<std::size_t>(object)];
}

}  // namespace

// The anchor shared by the box, its press area and the hint hand: the horizontal centre, 120
// scaled units above the bottom edge. With height 1920 and scale 2 it lies at y = 1680.
platform::Vec2 MagicBoxManager::boxPosition() {
    RXGraphics* g = RXGraphics::Instance();
    return platform::Vec2(g->centerX, g->height - 120.0f * g->scale);
}

// Advances the automatic steps by one frame. It is called from drawMagicBox, so these steps move
// on only while the box is drawn. The state is read again after the idle step, so a change to
// opened made there is served in the same call.
void MagicBoxManager::procView() {
    const float dt = RXGraphics::Instance()->frameTime;
    if (state == kBoxIdle && autoMode) procIdleStep(dt);
    if (state == kBoxOpened) procOpenedStep(dt);
}

// Draws the box for its current state and also drives it: the end of the opening animation and the
// timed steps are handled here. Size, costume and alpha are settings of the shared renderer, so
// each case puts them back before anything else is drawn. A state change made inside a case shows
// from the next call on.
void MagicBoxManager::drawMagicBox(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const platform::Vec2 box = boxPosition();
    const bool enabled = inputEnabled != 0;
    // Lays an invisible button over frame 0, object 0 of the given box row, so the press area
    // comes from the sheet. A press is passed on as a manual opening request.
    auto openButton = [&](int row) {
        g->drawEmptyButton(
            boxAni, row, 0, 0, box, [this](int) { doButtonOpenMagicBox(true); }, enabled, nullptr, false, 0, 0);
    };
    g->setAniSize(kBoxSize);
    // The costume picks the box's look and is meant for the box sheet alone; it goes back to 0
    // before the glow, the gear icon or the hints are drawn.
    g->setAniCostume(get(LOOK).getInt());
    switch (state) {
        case kBoxIdle:
            g->drawAni(boxAni, box, kRowIdle, &boxTicker);
            openButton(kRowIdle);
            g->setAniCostume(0);
            g->setAniSize(1.0f);
            // With auto mode on the idle step runs in place of the hints, so the pointing hand
            // never shows while boxes open by themselves.
            if (autoMode)
                procView();
            else
                drawHints();
            break;
        case kBoxOpening: {
            // The end is only remembered here and acted on after the glow, icon and button are
            // drawn, so the last opening frame is still complete when finishOpening runs.
            const bool ended = g->drawAni(boxAni, box, kRowOpening, &boxTicker);
            // The flag keeps the sound to one play, since the frame test stays true for the rest
            // of the animation.
            if (!boxSoundPlayed && boxTicker.frame >= kBoxSoundFrame) {
                boxSoundPlayed = true;
                RXSound::Instance()->playEffect("magicbox");
            }
            g->setAniCostume(0);
            g->setAniSize(3.0f);
            g->drawAni(effectResAni, box.x, box.y - 60.0f * s, kRowGlow, &glowTicker);
            g->setAniSize(kBoxSize);
            drawGearIcon(box, kRowOpening);
            // The press area is taken from the opened row while the opening row plays, so it stays
            // put during the animation.
            openButton(kRowOpened);
            g->setAniSize(1.0f);
            if (ended) finishOpening();
            break;
        }
        case kBoxOpened:
            g->drawAni(boxAni, box, kRowOpened, &boxTicker);
            g->setAniCostume(0);
            drawGearIcon(box, kRowOpened);
            openButton(kRowOpened);
            g->setAniSize(1.0f);
            // Runs after the drawing because the opened step may change the state; the picture of
            // this frame then still matches the state it began with.
            procView();
            break;
        case kBoxShowing:
            g->setAniCostume(0);
            g->setAniSize(1.0f);
            drawShowGear(box, inputEnabled);
            break;
        default:
            break;
    }
    g->setAniCostume(0);
    g->setAniSize(1.0f);
    if (menuAni) {
        const ItemInfo* items = magicBoxManagerViewUser()->getItemInfo();
        g->setObjStr(menuAni, kRowMain, kFrameKeys, kKeysTextObject,
                     keysText.get([&] { return displayText(items->getAmount(ItemInfo::MAGIC_BOX).get()); },
                                  items->value(ItemInfo::MAGIC_BOX), items->partnerValue(ItemInfo::MAGIC_BOX)));
        g->drawAniOneFrame(menuAni, platform::Vec2(g->centerX, g->height), kRowMain, kFrameKeys, nullptr);
    }
    // Drawn last and in each state, so the flying tokens pass over the box and the key counter and
    // keep moving whatever the box does.
    drawMoneyEffect();
}

// Shows at most one pointing hand, chosen by priority: the damage meter once its tutorial is done,
// otherwise the repeat quest's reward, the skill bar or the box. drawMagicBox calls it only while
// the box is idle and auto mode is off.
void MagicBoxManager::drawHints() {
    LobbyManager* lobby = LobbyManager::Instance();
    DialogueManager* dialogue = DialogueManager::Instance();
    // Newly opened content, a guide or a dialogue has the player's attention already, so neither
    // hints nor tutorial starts happen under them.
    if (lobby->contentsOpened || lobby->guideActive || lobby->guidePending || dialogue->running) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    UserDataManager* u = magicBoxManagerViewUser();
    ContentsOpenManager* contents = u->getContentsOpenManager();
    // The current renderer's sheet: the dialogue overlay's own pointer may be from a renderer
    // that is gone (a return to the title makes a new one) until its next dialogue.
    RXAnimationInfo* hand = g->findAnimation("dialogue", &handAni);
    const platform::Vec2 bottom(g->centerX, g->height);
    // Once this tutorial is done the function returns here in each case, so the box, quest and
    // skill hints below belong to the time before it.
    if (contents->getDoneTutorial(static_cast<ContentsOpenManager::TUTORIAL_IDX>(kTutorialDamageMeter))) {
        // The hand points at the damage meter until the key is set, and from account level 6 on.
        if (!u->getBoolForKey("FIRST_USE_DAMAGEMETER", 0, &damageMeterUsed) &&
            u->getPlayerBattleInfo()->value(PlayerBattleInfo::ACCOUNT_LEVEL) > 5) {
            platform::Vec2 origin = bottom;
            g->drawAni(hand, g->getObjPos(menuAni, kRowMain, kFrameDamageMeter, 0, &origin), kRowHand, &hintTicker);
        }
        return;
    }
    ContentsOpenInfo* autoOpen = contents->getContentsOpenInfo(kContentAutoOpen);
    // Without the content's record (no content table) the lessons are not due.
    if (!autoOpen || autoOpen->get(ContentsOpenInfo::REWARD_RECEIVED) != 0) return;
    // A true result ends this call, so the second lesson is tried only when the first returns
    // false, and the hand waits until neither returns true.
    if (contents->setTutorial(static_cast<ContentsOpenManager::TUTORIAL_IDX>(kTutorialFirstBox))) return;
    if (contents->setTutorial(static_cast<ContentsOpenManager::TUTORIAL_IDX>(kTutorialSecondBox))) return;
    // The wait counts down in frame time and then stays below zero, which lets the fade begin. The
    // fade gains the frame time on each call and so takes one second to reach full strength.
    if (hintDelay >= 0.0f) {
        hintDelay -= g->frameTime;
        return;
    }
    hintFade = std::min(1.0f, hintFade + g->frameTime);
    g->setAlphaF(hintFade);
    // The default place is just above the box; the branches below move the hand only when
    // something else matters more.
    platform::Vec2 at(boxPosition().x, boxPosition().y - 50.0f * s);
    float size = 1.0f;
    bool mirrored = false;
    SkillBattleInfo* skills = u->getPlayerBattleInfo()->getSkillBattleInfo();
    // A repeat quest reward ready to collect comes before the skill hints. The hand moves 250
    // scaled units to the left and is mirrored.
    if (u->getQuestManager()->isCanCurrRepeatQuestReward()) {
        at.x -= 250.0f * s;
        mirrored = true;
    } else if (skills && skills->autoCast) {
        // With automatic casting on there is no need to point at the skill bar, so the hand stays
        // at the box unless an upgrade notice shifts it to the right and down.
        if (upgradeNotice) at = platform::Vec2(at.x + 110.0f * s, at.y + 30.0f * s);
    } else if (skills) {
        platform::Vec2 origin = bottom;
        SkillInfo* first = skills->getSlot(0);
        // Once the first skill use is recorded the hand goes to object 0 of the skill bar. Before
        // that it goes to object 1, but only while slot 0 holds a skill that has cooled down;
        // otherwise it stays at the box.
        if (u->getBoolForKey("FIRST_USE_SKILL", 0)) {
            at = g->getObjPos(menuAni, kRowMain, kFrameSkillBar, 0, &origin);
            size = 0.6f;
        } else if (first && first->remainingCooldown <= 0.0f) {
            at = g->getObjPos(menuAni, kRowMain, kFrameSkillBar, 1, &origin);
            size = 0.6f;
        }
    }
    g->setAniFlip(mirrored);
    g->setAniSize(size);
    g->drawAni(hand, at, kRowHand, &hintTicker);
    g->setAniSize(kBoxSize);
    g->setAniSize(1.0f);
    // Alpha and flip stay set on the renderer, so a hand still fading in would leave what is drawn
    // next half transparent or mirrored.
    g->setAlphaF(1.0f);
    g->setAniFlip(false);
}

// Places the piece on the marker object of the box's current frame, so it rises, grows and fades
// with the box animation. The box must be drawn first with the same row, because the frame is read
// from boxTicker. Without a marker the piece sits at the given position at scale 1.
void MagicBoxManager::drawGearIcon(platform::Vec2 position, int row) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const RXAniObjInfo* marker = objectOf(boxAni, row, boxTicker.frame, kMarkerObject);
    const float markerScale = marker ? marker->scaleX : 1.0f;
    const platform::Vec2 at(position.x + (marker ? marker->x : 0.0f), position.y + (marker ? marker->y : 0.0f));
    if (marker) g->setAlphaF(marker->alpha);
    const float keep = kBoxSize;
    g->setAniSize(1.0f);
    // Back layer, piece, front layer: this order puts the piece between the two halves of the
    // effect.
    g->drawAni(boxAni, at, kRowIconBack, &iconBackTicker);
    // The icon scale follows the marker: a marker scale of 0.8 gives an icon of 1.2 and, further
    // down, a new mark of 0.88.
    LobbyManager::Instance()->drawGearIcon(at, firstPiece(), markerScale * 1.5f, 1, 0);
    g->drawAni(boxAni, at, kRowIconFront, &iconFrontTicker);
    // The mark is left out only when auto mode is on and no piece has been selected; in manual
    // mode it shows in either case.
    if (!(autoMode && selectedGears.empty())) {
        g->setAniSize(markerScale * 1.1f);
        const float off = 40.0f * s * markerScale;
        g->drawAni(GameManager::Instance()->commonUIAni, platform::Vec2(at.x + off, at.y - off), kRowNewMark,
                   &newMarkTicker);
    }
    // Leaves the box size set, not 1, as the box drawing around this call expects; callers set it
    // back to 1 themselves.
    g->setAniSize(keep);
    g->setAlphaF(1.0f);
}

void MagicBoxManager::setupPanels() {
    // The rules run without a screen too (the player state's own tests): no panels then.
    if (!RXGraphics::hasInstance()) return;
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    // Index 0 is the candidate's panel, 310 scaled units above the bottom, and index 1 the worn
    // piece's, 670 above. Position and target start equal, so there is no glide at first; the
    // entrance comes from the easings alone.
    panelPos[0] = panelTarget[0] = platform::Vec2(g->centerX, g->height - 310.0f * s);
    panelPos[1] = panelTarget[1] = platform::Vec2(g->centerX, g->height - 670.0f * s);
    // The two easings get start offsets of opposite sign, so the panels come in from opposite
    // sides. With centerX 540 the offsets are -270 and 270, and at 0 a panel stands in its place.
    RXMath::setEasing(static_cast<easing_functions>(kCurveElasticOut), &panelEasing[0], -0.5f * g->centerX, 0.0f, 0.0f);
    RXMath::setEasing(static_cast<easing_functions>(kCurveElasticOut), &panelEasing[1], 0.5f * g->centerX, 0.0f, 0.3f);
}

// Makes the panels trade places by a glide. With both at rest at 310 and 670 above the bottom, the
// positions come out unchanged and the targets exchanged, so panel 0 moves from 310 to 670 and
// panel 1 the other way. drawShowGear does the moving.
void MagicBoxManager::swapPanels() {
    std::swap(panelPos[0], panelPos[1]);
    std::swap(panelTarget[0], panelTarget[1]);
    // The two trade places: each starts where the other stands and moves to its own place.
    std::swap(panelPos[0], panelTarget[0]);
    std::swap(panelPos[1], panelTarget[1]);
    std::swap(panelPos[0], panelPos[1]);
}

// Builds the showing view from back to front: opened box, dark shade, back plate, detail panels,
// auto-sell switch and pointing hand. It also advances the panel movement, so it must run once per
// frame and no more.
void MagicBoxManager::drawShowGear(platform::Vec2 position, unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    const float s = g->scale;
    const float dt = g->frameTime;
    g->resetButton();
    g->setAniSize(kBoxSize);
    g->setAniCostume(get(LOOK).getInt());
    g->drawAni(boxAni, position, kRowOpened, &boxTicker);
    g->setAniCostume(0);
    drawGearIcon(position, kRowOpened);
    g->setAniSize(1.0f);
    g->setColor(0, 0, 0);
    g->setAlphaF(0.5f);
    // The half-transparent black goes over the box but under the panels, which therefore stay
    // bright. Colour and alpha are restored at once, or the panels would be tinted too.
    g->fillRect(0.0f, 0.0f, g->width, g->height);
    g->setAlphaF(1.0f);
    g->setColor(255, 255, 255);
    // Whether there is a piece to compare with decides the back plate, the second panel and the
    // auto-sell hint together.
    const bool worn = compareGear.get(GearInfo::PRESENCE) > 0;
    const platform::Vec2 back(g->centerX, g->height - 650.0f * s);
    g->drawAniOneFrame(menuAni, back, kRowShow, worn ? kFrameBackWorn : kFrameBackEmpty, nullptr);
    for (std::size_t i = 0; i < 2; ++i) {
        // Each frame covers a share of the remaining way: a frame time of 0.016 moves a panel 16
        // percent closer. The cap makes a frame of 0.1 seconds or longer land on the target and
        // not overshoot it.
        const float f = std::min(1.0f, 10.0f * dt);
        panelPos[i].x += (panelTarget[i].x - panelPos[i].x) * f;
        panelPos[i].y += (panelTarget[i].y - panelPos[i].y) * f;
    }
    // Both easings advance before either panel is drawn, since the panels read the offsets and the
    // worn panel also takes its fade from the first easing. Doubling the frame time plays the
    // slide at twice the speed.
    RXMath::getEasing(&panelEasing[0], 2.0f * dt);
    RXMath::getEasing(&panelEasing[1], 2.0f * dt);
    drawGearDetailInfo(panelPos[0], candidatePiece(), otherPiece(), 1, inputEnabled);
    if (worn) drawGearDetailInfo(panelPos[1], otherPiece(), candidatePiece(), 0, inputEnabled);
    g->drawButton(menuAni, kRowShow, magicBoxManagerViewUser()->gearAutoSell ? kFrameSwitchOn : kFrameSwitchOff, back,
                  [this](int) { doButtonSetAutoSellGear(); }, {.active = inputEnabled});
    LobbyMain* main = magicBoxManagerViewLobbyMain();
    // A slot of 0 or more marks a running equip effect; setEquipEffect writes it.
    const bool effectPlays = main && main->equipEffectSlot >= 0;
    // The hand points at the switch until the key is set. It needs a worn piece and stays away
    // during an equip effect or a dialogue.
    if (worn && !effectPlays && !DialogueManager::Instance()->running &&
        !magicBoxManagerViewUser()->getBoolForKey("GEARAUTOSELLCURSOR", 0)) {
        platform::Vec2 origin = back;
        g->setAniFlip(true);
        g->drawAni(DialogueManager::Instance()->dialogueAni,
                   g->getObjPos(menuAni, kRowShow, kFrameSwitchOn, 1, &origin), kRowHand, &hintTicker);
        g->setAniFlip(false);
    }
}

// Draws one panel from the shared menu sheet. Both panels use the same detail and title frames, so
// the texts must be set right before each draw; the second call overwrites those of the first. The
// candidate's panel also carries the power change, the comparison arrows and the Sell and Equip
// buttons.
void MagicBoxManager::drawGearDetailInfo(platform::Vec2 position, GearInfo* info, GearInfo* other,
                                         unsigned char candidatePanel, unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    const EASINGDATA& easing = panelEasing[candidatePanel ? 0 : 1];
    // The easing shifts the panel sideways only; the vertical glide is already in the position
    // passed in.
    const platform::Vec2 at(position.x + easing.value, position.y);
    // Both panels fade in with the candidate panel's slide.
    const float alpha = std::clamp(panelEasing[0].progress, 0.0f, 1.0f);
    g->setAlphaF(alpha);
    // A positive powerChange speaks for shownGear and a negative one for compareGear. At -250 the
    // candidate panel shows "+250" with the up arrow if it holds compareGear, and "-250" with the
    // down arrow if it holds shownGear.
    const bool raises = (powerChange > 0 && info == &shownGear) || (powerChange < 0 && info == &compareGear);
    if (candidatePanel) {
        std::string text = "0";
        if (powerChange != 0) {
            const long long change = powerChange.get();
            // The sign is written from the panel's point of view, so the stored sign has to be
            // dropped first or it could appear twice.
            text = std::string(raises ? "+" : "-") + displayText(std::llabs(change));
        }
        g->setObjStr(menuAni, kRowShow, kFrameCandidatePanel, kPowerTextObject, text);
    }
    const int panelFrame = candidatePanel ? kFrameCandidatePanel : kFrameWornPanel;
    g->drawAniOneFrame(menuAni, at, kRowShow, panelFrame, &panelTicker);
    if (candidatePanel && powerChange != 0) {
        platform::Vec2 origin = at;
        g->setAniSize(0.7f);
        g->drawAni(boxAni, g->getObjPos(menuAni, kRowShow, kFrameCandidatePanel, kPowerArrowObject, &origin),
                   raises ? kRowArrowUp : kRowArrowDown, &iconFrontTicker);
        g->setAniSize(1.0f);
    }
    // A missing or absent piece leaves the panel without details, while the buttons below are
    // still handled.
    if (info && info->get(GearInfo::PRESENCE) > 0) {
        // The extra lines and the comparison arrows start hidden.
        std::bitset<32> hidden;
        for (int n = 0; n < 3; ++n) {
            hidden.set(static_cast<std::size_t>(kObjExtraLabel + n));
            hidden.set(static_cast<std::size_t>(kObjExtraValue + n));
        }
        // Six objects in a row: 13 to 15 mark a higher value and 16 to 18 a lower one, each in the
        // order HP, attack, third value.
        for (int n = 0; n < 6; ++n) hidden.set(static_cast<std::size_t>(kObjArrowHigher + n));
        g->setObjStr(menuAni, kRowShow, kMagicBoxManagerViewFrameDetail, kObjHp, displayText(info->get(GearInfo::HP).get().get()));
        g->setObjStr(menuAni, kRowShow, kMagicBoxManagerViewFrameDetail, kObjAttack, displayText(info->get(GearInfo::ATTACK).get().get()));
        // The third line is shared by two values; defence takes it when it is not zero, otherwise
        // attack speed does.
        if (info->get(GearInfo::DEFENCE) != 0) {
            g->setObjStr(menuAni, kRowShow, kMagicBoxManagerViewFrameDetail, kObjThirdLabel, bufftypeName(kBuffDefence));
            g->setObjStr(menuAni, kRowShow, kMagicBoxManagerViewFrameDetail, kObjThird,
                         displayText(info->get(GearInfo::DEFENCE).get().get()));
        } else if (info->get(GearInfo::SPEED) != 0) {
            g->setObjStr(menuAni, kRowShow, kMagicBoxManagerViewFrameDetail, kObjThirdLabel, bufftypeName(kBuffAttackSpeed));
            g->setObjStr(menuAni, kRowShow, kMagicBoxManagerViewFrameDetail, kObjThird,
                         format("+%.3f", static_cast<double>(info->get(GearInfo::SPEED).get().get()) / 10000.0));
        }
        int line = 0;
        // k walks the abilities and line counts the filled rows, so abilities without a positive
        // value leave no gap. If only k = 1 is set, to 350, the first line shows string 1229 and
        // "+3.50%".
        for (int k = 0; k < GearInfo::kExtraAbilities && line < kShownExtras; ++k) {
            const long long v = info->get(GearInfo::EXTRA_FIRST + k).get().get();
            if (v <= 0) continue;
            g->setObjStr(menuAni, kRowShow, kMagicBoxManagerViewFrameDetail, kObjExtraLabel + line,
                         RXStringTable::text(kTextFirstExtra + k));
            g->setObjStr(menuAni, kRowShow, kMagicBoxManagerViewFrameDetail, kObjExtraValue + line,
                         format("+%.2f%%", static_cast<double>(v) / 100.0));
            hidden.reset(static_cast<std::size_t>(kObjExtraLabel + line));
            hidden.reset(static_cast<std::size_t>(kObjExtraValue + line));
            ++line;
        }
        if (candidatePanel && other && other->get(GearInfo::PRESENCE) > 0) {
            // Slot 0 is compared by attack speed, the other slots by defence.
            const int third = info->get(GearInfo::SLOT) == 0 ? GearInfo::SPEED : GearInfo::DEFENCE;
            const int compared[3] = {GearInfo::HP, GearInfo::ATTACK, third};
            for (int n = 0; n < 3; ++n) {
                const long long mine = info->get(compared[n]).get().get(), theirs = other->get(compared[n]).get().get();
                // Equal values show no arrow, as both objects are still hidden.
                if (mine == theirs) continue;
                // The offset n picks the line: for attack, 120 against 100 reveals object 14, and
                // 100 against 120 object 17.
                hidden.reset(static_cast<std::size_t>((mine > theirs ? kObjArrowHigher : kObjArrowLower) + n));
            }
        }
        drawFrameExcept(menuAni, at, kRowShow, kMagicBoxManagerViewFrameDetail, hidden);
        g->setObjStr(menuAni, kRowShow, kFrameTitle, kObjTitle, info->title);
        g->drawAniOneFrame(menuAni, at, kRowShow, kFrameTitle, nullptr);
        platform::Vec2 origin = at;
        LobbyManager::Instance()->drawGearIcon(g->getObjPos(menuAni, kRowShow, kMagicBoxManagerViewFrameDetail, kObjIcon, &origin), info,
                                               1.0f, 1, 1);
    }
    if (candidatePanel) {
        const bool enabled = inputEnabled != 0;
        // One press at a time: while one press waits for its animation the other takes none,
        // and a sale takes the shown piece away until the next one shows.
        const bool free = !sellPressed && !equipPressed;
        // A press only raises its flag; the action runs when the press animation ends.
        auto pressButton = [&](int frame, bool* pressed) {
            g->drawButton(menuAni, kRowShow, frame, at,
                          [this, pressed](int) {
                              // Checked again at the moment of the press, because the state or the
                              // flags may have changed since the button was drawn.
                              if (sellPressed || equipPressed || state != kBoxShowing) return;
                              *pressed = true;
                              // Sell and Equip share this ticker, which works because no second
                              // press is taken while one is waiting.
                              pressTicker.reset(1);
                          },
                          {.active = enabled && free, .pressOffset = false});
        };
        pressButton(kFrameSell, &sellPressed);
        pressButton(kFrameEquip, &equipPressed);
        platform::Vec2 origin = at;
        if (sellPressed) {
            if (g->drawAni(boxAni, g->getObjPos(menuAni, kRowShow, kFrameSell, 0, &origin), kRowPress, &pressTicker)) {
                // Showing the next piece clears the flag; the last sale leaves the showing.
                doButtonSell();
                if (state != kBoxShowing) sellPressed = false;
            }
        } else if (equipPressed) {
            if (g->drawAni(boxAni, g->getObjPos(menuAni, kRowShow, kFrameEquip, 0, &origin), kRowPress, &pressTicker)) {
                // Cleared before the action, so doButtonEquip already runs with no press pending.
                equipPressed = false;
                doButtonEquip();
            }
        }
    }
    // The panel's fade must not reach what is drawn after it.
    g->setAlphaF(1.0f);
}

// Starts the equip effect by handing the slot and a fresh ticker to the lobby's main view and
// putting the piece's pictures into the effect's row. The sheet itself is changed, so the pictures
// stay until the next call replaces them. Without a piece or a main view nothing happens.
void MagicBoxManager::setEquipEffect(GearInfo* piece) {
    LobbyMain* main = magicBoxManagerViewLobbyMain();
    if (!piece || !main) return;
    RXGraphics* g = RXGraphics::Instance();
    main->equipEffectSlot = piece->get(GearInfo::SLOT).getInt();
    g->resetTicker(&main->equipEffectTicker, 1);
    // The effect shows the piece: its grade plate on sprites 0 and 2, its picture on 1 and 6.
    LobbyManager* lobby = LobbyManager::Instance();
    const int grade = piece->get(GearInfo::GRADE).getInt();
    // The plate is a frame number of row 2: grades 10 and 11 use frames 44 and 45, and any other
    // grade uses the frame of its own number.
    const int plate = grade == 10 ? 44 : grade == 11 ? 45 : grade;
    // When the object can't be found, the plate sprites keep the picture they had.
    if (const RXAniObjInfo* o = objectOf(lobby->iconAnis[LobbyManager::ANI_MENU], 2, plate, 0)) {
        g->changeImageOneAnimationByObjIdx(menuAni, kRowEquipEffect, 0, o->image);
        g->changeImageOneAnimationByObjIdx(menuAni, kRowEquipEffect, 2, o->image);
    }
    // In the gear sheet the slot is the row and the icon number the frame; a number past the last
    // frame is clamped to it by objectOf.
    if (const RXAniObjInfo* o = objectOf(lobby->iconAnis[LobbyManager::ANI_GEAR], piece->get(GearInfo::SLOT).getInt(),
                                         piece->get(GearInfo::ICON).getInt(), 0)) {
        g->changeImageOneAnimationByObjIdx(menuAni, kRowEquipEffect, 1, o->image);
        g->changeImageOneAnimationByObjIdx(menuAni, kRowEquipEffect, 6, o->image);
    }
}
