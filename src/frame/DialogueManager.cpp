// DialogueManager: start and end of a script, the tutorial's step states, the highlight hole
// and the info text.
#include "frame/DialogueManager.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "engine/RXSound.h"
#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "modes/LobbyDungeon.h"
#include "platform/Texture.h"
#include "player/UserDataManager.h"

namespace {

// Asks the renderer's cache first and loads on a miss, so init() can call it for every script
// without loading the same data again.
RXAnimationInfo* loadUiAni(const char* name) {
    RXGraphics* g = RXGraphics::Instance();
    if (RXAnimationInfo* a = g->findAnimation(name)) return a;
    return g->loadAniData(name, g->scale, true, false, true);
}

}  // namespace

// --- Start and end

DialogueManager* DialogueManager::Instance() {
    static DialogueManager* instance = [] {
        // The canvas base takes the renderer; made this early (a player state asking whether
        // a script runs) it must not leave a renderer behind that nothing else made.
        const bool hadRenderer = RXGraphics::hasInstance();
        auto* d = new DialogueManager();
        if (!hadRenderer) RXGraphics::destroyInstance();
        // The renderer the base class took may just have been destroyed, so the pointer must not
        // be kept; init() and paint() fetch the current one.
        d->graphics = nullptr;
        return d;
    }();
    return instance;
}

DialogueManager::DialogueManager() { platform::TextureCache::getInstance()->removeAllTextures(); }

// Tests the high bits from the shortest form to the longest: 0xEA & 0xF0 is 0xE0, so that lead
// starts 3 bytes. The result is at least 1, which keeps loops that step by it moving forward.
int DialogueManager::utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a continuation byte or an invalid lead on its own
}

// Puts both state machines at their start: state makes the first tutorial frame read row 0,
// drawState makes the box load its text. A plain dialogue is driven by drawState alone. scriptId
// has to be set before loadTutorial(), which builds the table name and the title from it.
void DialogueManager::init(int id, unsigned char isTutorial) {
    RXGraphics* g = RXGraphics::Instance();
    graphics = g;
    // Looked up every time: a renderer made anew (a return to the title, a test) has its own cache.
    dialogueAni = loadUiAni("dialogue");
    if (dialogueAni) g->lockAni(dialogueAni, true);
    menu1Ani = loadUiAni("velmarch_menu1");
    menuAni = loadUiAni("velmarch_menu");
    stepIndex = 0;
    running = isTutorial != 0;
    active = true;
    scriptId = id;
    if (running) {
        loadTutorial();
    } else {
        script.load("dialogue" + std::to_string(id) + "_" + g->languageCode, 0);
        rowCount = script.rowCount;
    }
    state = kStepNextRow;
    drawState = kBoxStart;
    selectedIndex = 0;
    m_boxTickers[0].reset(1);
    m_boxTickers[1].reset(-1);
    m_postAction = nullptr;
    m_pointerTicker.reset(-1);
    infoShown = infoHiding = false;
    m_infoTicker.reset(1);
    lines.clear();
    lineCursor = 0;
    text.clear();
    hole = platform::Rect();
    pointerShown = false;
}

// Leaves stepIndex alone, so doButtonContinueTutorial() can load the table again and carry on at
// the same row. A tutorialTarget of -1 means that nothing is highlighted.
void DialogueManager::loadTutorial() {
    RXGraphics* g = RXGraphics::Instance();
    script.load("tutorial" + std::to_string(scriptId) + "_" + g->languageCode, 0);
    rowCount = script.rowCount;
    g->tutorialMode = true;
    g->tutorialTarget = -1;
    RXExcel names;
    names.load("string_tutorialname_" + g->languageCode, 0);
    title = names.getString(scriptId);
}

void DialogueManager::setPostAction(std::function<void()> action) { m_postAction = std::move(action); }

void DialogueManager::setNextStep() {
    ++stepIndex;
    state = kStepNextRow;
}

// Leaves m_postAction untouched: finish() takes it afterwards, and after a cancel it stays unrun
// until the next init() clears it.
void DialogueManager::release() {
    running = false;
    active = false;
    // Instance() would make a renderer just to reset it, so the check comes first.
    if (RXGraphics::hasInstance()) {
        RXGraphics* g = RXGraphics::Instance();
        g->tutorialMode = false;
        g->tutorialTarget = -1;
        g->checkLoadedRes();
    }
    script.release();
    rowCount = 0;
    platform::TextureCache::getInstance()->removeAllTextures();
}

// The two modes differ in what a closed box means: it ends a plain dialogue, while drawTutorial()
// goes on to the next row and reports the end when the rows run out.
void DialogueManager::paint() {
    if (!active) return;
    RXGraphics* g = RXGraphics::Instance();
    graphics = g;
    const bool ended = running ? drawTutorial() : drawDialogue();
    if (ended) finish();
}

// The release comes before the action, because an action that starts another script would
// otherwise have its fresh state wiped.
void DialogueManager::finish() {
    release();
    // Moved out first: the action may start the next script, which sets its own.
    std::function<void()> action = std::move(m_postAction);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly.
    m_postAction = nullptr;
    if (action) action();
}

void DialogueManager::doShowDungeonPopup(int n) {
    // Without a dungeon screen the popup is skipped but the step still advances, so the tutorial
    // does not hang here.
    if (LobbyDungeon* dungeon = LobbyManager::Instance()->lobbyDungeon) dungeon->doButtonShowDetailDungeonInfo(n);
    advance();
}

void DialogueManager::advance() {
    ++stepIndex;
    state = kStepNextRow;
}

// --- Kept for callers

void DialogueManager::doButtonNext() {
    advance();
    setFade(1, 0.0f, 5.0f);
}

void DialogueManager::doButtonContinueTutorial() {
    loadTutorial();
    state = kStepNextRow;
}

void DialogueManager::doButtonCancelTutorial() {
    UserDataManager* user = UserDataManager::Instance();
    user->tutorialCancelled = 1;
    user->setTutorialFinish(scriptId, 1);
    // Goes straight to release() and not through finish(), so a cancelled tutorial does not run
    // its post action.
    release();
}

void DialogueManager::doTutorialCancelFinish(int) {
    UserDataManager* user = UserDataManager::Instance();
    // Runs while tutorialCancelled is still set; the flag is cleared afterwards.
    user->checkTutorial(1);
    user->tutorialCancelled = 0;
}

// Starts the hide animation and leaves infoShown on; drawInfoText() clears both flags when that
// animation is done. A second call while hiding starts it over.
void DialogueManager::hideTextInfo() {
    if (!infoShown) return;
    m_infoTicker.reset(1);
    infoHiding = true;
}

// --- The tutorial

bool DialogueManager::drawTutorial() {
    RXGraphics* g = RXGraphics::Instance();
    // A highlighted button keeps working: copy it before the discard.
    KeptButton kept;
    // The index is checked against both the buttons registered this frame and the size of the slot
    // array, since the script table supplies it.
    if (state == kStepHighlight && highlightKind == kHighlightButton && targetIndex >= 0 &&
        targetIndex < std::min(g->buttonCount, static_cast<int>(RXGraphics::kButtonSlots))) {
        const RXBUTTON& b = g->buttons[static_cast<std::size_t>(targetIndex)];
        kept = KeptButton{b.active, b.x, b.y, b.w, b.h, b.action};
    }
    // Nothing underneath fires; only the overlay's buttons and the popup layer's after it.
    g->resetButton();
    hole = platform::Rect();
    pointerShown = false;

    switch (state) {
        case kStepDialogue:
            // The box has already moved stepIndex past the rows it showed, so only the state
            // changes here; advance() would skip a row.
            if (drawDialogue()) state = kStepNextRow;
            drawInfoText();
            break;
        case kStepHighlight:
            drawHighlight(kept);
            if (state == kStepHighlight && g->tutorialTapped) {
                // Drops the highlighted button that drawHighlight() has just registered again, so
                // it does not stay live once its step is complete.
                g->resetButton();
                g->tutorialTapped = false;
                advance();
            }
            // Drawn twice in this state: the info line's animation runs at double pace here.
            drawInfoText();
            drawInfoText();
            break;
        case kStepWait:
            g->tutorialTarget = -1;
            stepTimer -= g->frameTime;
            // Needs a value below zero, so a duration of 0 still takes one frame: 0 minus the
            // frame time is negative.
            if (stepTimer < 0.0f) advance();
            drawInfoText();
            break;
        case kStepAction:
            drawStepAction();
            // The state is tested again because the action may already have advanced. A duration
            // of 0 sets no time limit here, unlike in kStepWait: the step stays until something
            // moves it on.
            if (state == kStepAction && stepTimer > 0.0f) {
                stepTimer -= g->frameTime;
                if (stepTimer < 0.0f) advance();
            }
            drawInfoText();
            break;
        case kStepNextRow:
            return readNextRow();
        default:
            // Waits for setNextStep.
            drawInfoText();
            break;
    }
    return false;
}

// Loads row stepIndex without moving past it; the step's own drawing begins in the next frame.
// Returning true, once the rows have run out, makes paint() finish the script.
bool DialogueManager::readNextRow() {
    RXGraphics* g = RXGraphics::Instance();
    // Begins hiding the old info line; showInfo() below cancels that if the new row brings a text,
    // otherwise the hide plays out.
    hideTextInfo();
    g->resetTouchInfo();
    g->tutorialTapped = false;
    g->tutorialTarget = -1;
    if (stepIndex >= rowCount) {
        g->tutorialMode = false;
        return true;
    }
    const int row = stepIndex;
    stepType = script.getInt(row, 1);
    highlightKind = script.getInt(row, 2);
    targetIndex = stepType == kStepHighlight ? script.getInt(row, 3) : -1;
    g->tutorialTarget = targetIndex;
    // The table holds milliseconds: 2500 becomes 2.5 seconds.
    stepTimer = static_cast<float>(script.getInt(row, 6)) / 1000.0f;
    // In game the hero stands still while the player reads.
    if (GameCanvas* canvas = GameCanvas::Instance(); canvas && canvas->gameState == 1)
        if (Player* hero = GameManager::Instance()->getHeroActor()) hero->setMotion(0);
    text.clear();
    switch (stepType) {
        case kStepDialogue:
            drawState = kBoxStart;
            g->resetTouchInfo();
            break;
        case kStepHighlight:
            g->tutorialTapped = false;
            highlightValue = 1.0f;
            showInfo(script.getString(row, 0));
            break;
        case kStepAction:
            g->tutorialTarget = -1;
            showInfo(script.getString(row, 0));
            break;
        case kStepFade:
            selectedIndex = 0;
            setFade(0, kDim, 2.0f);
            text = script.getString(row, 0);
            RXSound::Instance()->playEffect("100003.mp3");
            break;
        default:
            break;
    }
    // The type is used as the state unchecked. One without a case in drawTutorial(), such as
    // kStepFade, falls to its default branch and waits there.
    state = stepType;
    boxScale = 0.0f;
    drawInfoText();
    return false;
}

void DialogueManager::drawHighlight(KeptButton& kept) {
    RXGraphics* g = RXGraphics::Instance();
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    bool found = false;
    if (highlightKind == kHighlightButton) {
        if (kept.valid) {
            x = static_cast<float>(kept.x);
            y = static_cast<float>(kept.y);
            w = static_cast<float>(kept.w);
            h = static_cast<float>(kept.h);
            pointerTarget =
                platform::Vec2(static_cast<float>(kept.x + kept.w / 2), static_cast<float>(kept.y + kept.h / 2));
            // Registered again over the same rectangle: tapping it runs its action and, through
            // the hit test, sets the pressed flag that completes the step.
            g->drawEmptyButton(x, y, w, h, std::move(kept.action), true, nullptr, 0, 0);
            found = true;
        }
    } else if (highlightKind == kHighlightArea) {
        // Registers no button of its own: the step completes when tutorialTapped is raised
        // elsewhere.
        const RXGraphics::ButtonRect* r = g->getButtonRectByIdx(targetIndex);
        if (r && r->id != -1) {
            x = r->left;
            y = r->top;
            w = r->w;
            h = r->h;
            pointerTarget = platform::Vec2(r->centerX, r->centerY);
            found = true;
        }
    }
    // Not registered in this frame: nothing to point at yet, the step waits.
    if (!found) return;
    // Brings a pointer target left of the screen back into view; the hole still uses the real
    // rectangle.
    if (pointerTarget.x < 0.0f) pointerTarget.x = 100.0f * g->scale;
    drawButtonOutsideFillRect(x, y, w, h);
    drawPointer(false, false);
}

void DialogueManager::drawPointer(bool snap, bool mirrored) {
    RXGraphics* g = RXGraphics::Instance();
    if (snap) {
        pointer = pointerTarget;
    } else {
        // Covers a share of the remaining distance, so the hand slows as it arrives: at 60 frames
        // a second the share is 1/12, and a gap of 120 pixels shrinks by 10 in the first frame.
        // The clamp stops frames longer than 0.2 s from overshooting.
        const float k = std::clamp(g->frameTime * kPointerSpeed, 0.0f, 1.0f);
        pointer.x += (pointerTarget.x - pointer.x) * k;
        pointer.y += (pointerTarget.y - pointer.y) * k;
    }
    pointerShown = true;
    if (mirrored) g->setAniFlip(true);
    g->drawAni(dialogueAni, pointer, kRowPointer, &m_pointerTicker);
    if (mirrored) g->setAniFlip(false);
}

void DialogueManager::drawButtonOutsideFillRect(float x, float y, float w, float h) {
    RXGraphics* g = RXGraphics::Instance();
    const float a = highlightValue;
    // The hole starts far larger than the button and closes in on it while the surroundings
    // darken. For a button 100 wide, a = 1 gives a factor of 11.2, a hole 1120 wide and no
    // dimming; a = 0 gives 1.2, a hole 120 wide and the full kDim. It stays centred on the button
    // throughout.
    const float f = 10.0f * a + 1.2f;
    const float hw = f * w, hh = f * h;
    const float left = x + w / 2.0f - hw / 2.0f, top = y + h / 2.0f - hh / 2.0f;
    const float right = left + hw, bottom = top + hh;
    hole = platform::Rect(left, top, hw, hh);
    holeDim = kDim - kDim * a;
    g->setColor(0, 0, 0);
    g->setAlphaF(holeDim);
    // While the hole still reaches past the screen edges, some strips have a negative size and are
    // skipped.
    auto fill = [g](float fx, float fy, float fw, float fh) {
        if (fw > 0.0f && fh > 0.0f) g->fillRect(fx, fy, fw, fh);
    };
    // The upper and lower strips span the full width and the side strips are only as tall as the
    // hole. They do not overlap, which would show as darker bands with a translucent fill.
    fill(0.0f, 0.0f, g->width, top);
    fill(0.0f, bottom, g->width, g->height - bottom);
    fill(0.0f, top, left, hh);
    fill(right, top, g->width - right, hh);
    // Rounded corners inside the hole: the piece is the top left one, mirrored for the others.
    const float inset = kCornerInset * g->scale;
    const platform::Vec2 corners[4] = {{left + inset, top + inset},
                                       {left + inset, bottom - inset},
                                       {right - inset, top + inset},
                                       {right - inset, bottom - inset}};
    const bool flipX[4] = {false, false, true, true};
    const bool flipY[4] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        g->setAniFlip(flipX[i]);
        const float saved = g->aniRotate;
        // A vertical mirror is a horizontal one turned half round.
        if (flipY[i]) {
            // For the bottom right corner the two mirrors together are a plain half turn, so the
            // flip goes off again.
            g->setAniFlip(!flipX[i]);
            g->setAniRotate(180.0f);
        }
        // Drawn at the alpha still set for the strips, so the corners match their darkness.
        g->drawAniOneFrame(dialogueAni, corners[i], kRowCorner, 0, nullptr);
        g->setAniRotate(saved);
    }
    g->setAniFlip(false);
    g->setAlphaF(1.0f);
    // Shrinks after drawing, so the first frame uses the full value. At 60 frames a second it
    // loses a sixth of itself each time, 1 to 0.83 to 0.69; a frame of 0.1 s or longer takes it
    // straight to 0.
    highlightValue = std::max(0.0f, highlightValue - std::min(1.0f, g->frameTime * kHoleShrinkSpeed) * highlightValue);
}

// --- Info text

void DialogueManager::showInfo(const std::string& info) {
    // A row without text leaves the current line as it is, including a hide already under way.
    if (info.empty()) return;
    infoText = info;
    infoShown = true;
    infoHiding = false;
    m_infoTicker.reset(1);
}

void DialogueManager::drawInfoText() {
    if (!infoShown) return;
    RXGraphics* g = RXGraphics::Instance();
    const int row = infoHiding ? kRowInfoHide : kRowInfo;
    g->setObjStrAllFrame(dialogueAni, row, 0, infoText);
    const bool done = g->drawAni(dialogueAni, g->centerX, g->height, row, &m_infoTicker);
    // Only the end of the hide row removes the line; when the normal row ends, the text stays up.
    if (infoHiding && done) {
        infoShown = infoHiding = false;
        m_infoTicker.reset(1);
    }
}
