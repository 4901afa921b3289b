/*
 * Draws and drives the popup that raises the magic box's level, while the rules and the timer stay
 * with MagicBoxManager. Opening it builds the level and chance texts once; each frame then draws
 * the main tab, the fade and the popup in that order, so the popup lies on top. Progress is read
 * from the manager every frame, but the cached texts must be rebuilt after an action that can
 * change the level. Closing takes two steps: the hide action starts the motion, and the draw that
 * sees it end returns the lobby to its main tab.
 */
#include "store/LobbyMagicBox.h"

#include <algorithm>

#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "player/ContentsOpenManager.h"
#include "player/ItemInfo.h"
#include "player/UserDataManager.h"
#include "store/StoreActions.h"

namespace {

// The grade table under the boxes, in design pixels from its place (panel object 7).
constexpr float kTableRowHeight = 30.0f;
constexpr float kTableNameX = -200.0f;
constexpr float kTableChanceX = 40.0f;
constexpr float kTableNextChanceX = 200.0f;
constexpr float kTableFont = 0.5f;
// The lock lines under the table (panel object 8).
constexpr float kLockLineHeight = 34.0f;
constexpr float kLockTextX = 30.0f;
// The bar (panel object 9): its inner size and the texts beside it.
constexpr float kBarWidth = 480.0f;
constexpr float kBarHeight = 24.0f;
constexpr float kBarSeparator = 3.0f;
constexpr float kBarTextGap = 36.0f;
constexpr float kMaxTextX = 200.0f;
constexpr float kTextFont = 0.55f;

MagicBoxManager* box() { return MagicBoxManager::Instance(); }
LobbyMain* lobbyMain() { return LobbyManager::Instance()->lobbyMain; }

RXAnimationInfo* takeAni(const char* name) {
    return RXGraphics::Instance()->takeAnimation(name);
}

std::string chanceText(int weight) {
    // A weight of 2500 reaches the formatter as 2.5.
    return RXUtil::formatValueWith4DigitsAfterFirstNonZero(static_cast<float>(weight) / 1000.0f);
}

bool holdsTickets() { return UserDataManager::Instance()->getItemInfo()->getAmount(ItemInfo::TIME_TICKET) > 0; }

// The main tab's body under the popup, with its input off, once the main lobby draws one of
// its own (LobbyMain::drawMain); until then the lobby's header and bar stay underneath.
template <class Main>
void drawMainTabUnder(Main* main) {
    // The check depends on the template parameter, so the call is dropped at compile time when
    // Main has no such drawMain; in a plain function the missing method would be a compile error.
    if constexpr (requires(Main * m) { m->drawMain(static_cast<unsigned char>(0)); }) {
        if (main) main->drawMain(0);
    }
}

}  // namespace

LobbyMagicBox::LobbyMagicBox() {
    menuUnitAni = RXGraphics::Instance()->findAnimation("menu_unit");
    menuAni = takeAni("velmarch_menu");
    menu1Ani = takeAni("velmarch_menu1");
    boxAni = takeAni("treasurebox");
}

void LobbyMagicBox::init() {
    showPopup(kPopupLevelup, 0);
    drawState = kPopupLevelup;
    initMagicBoxLevelupPopupInfo();
    // An effect cut off by closing the popup would otherwise carry on at the next opening.
    levelupEffect = false;
}

// Takes a snapshot for the draw code, which does not rebuild these texts itself. Run it again
// after anything that may change the level, as the ticket and completion actions do.
void LobbyMagicBox::initMagicBoxLevelupPopupInfo() {
    MagicBoxManager* b = box();
    LobbyManager* lobby = LobbyManager::Instance();
    const int level = b->get(MagicBoxManager::LEVEL).getInt();
    levelText = RXStringTable::text(kTextLevel) + std::to_string(level);
    nextLevelText = RXStringTable::text(kTextLevel) + std::to_string(level + 1);
    capFlag = false;
    // These defaults also serve a level below the maximum whose next row is not in the table: the
    // next level's name and the arrow still show, but without a box and with blank chances.
    nextLook = -1;
    nextChances.fill("  ");
    if (level < b->getMaxLevel()) {
        const RXExcel& table = b->levelTable();
        const int row = table.findRow(0, level + 1);
        if (row >= 0) {
            nextLook = table.getInt(row, 2);
            // The weights lie side by side from column 5, so grade index 3 is read from column 8.
            for (int g = 0; g < MagicBoxManager::kGrades; ++g)
                nextChances[static_cast<std::size_t>(g)] = chanceText(table.getInt(row, 5 + g));
        }
    } else {
        capFlag = true;
    }
    for (int g = 0; g < MagicBoxManager::kGrades; ++g) {
        const std::size_t i = static_cast<std::size_t>(g);
        // The current chances come from the manager's weights; only the next level's are read from
        // the table here.
        chances[i] = chanceText(b->gradeWeights[i]);
        gradeNames[i] = "<c" + lobby->getGradeColorString(g) + ">" + lobby->getGradeTitle(g) + "</c>";
    }
    // The top grades stay unnamed in chance while the contents that open them are locked.
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    for (std::size_t k = 0; k < MagicBoxManager::kCapContents.size(); ++k) {
        if (contents->getRemainTime(MagicBoxManager::kCapContents[k]) <= 0) continue;
        // The first cap content blanks grade index 9, the second index 10, and so on. With a
        // longer kCapContents, 9 + k must stay below kGrades, because the array access is not
        // checked.
        const std::size_t grade = 9 + k;
        chances[grade] = nextChances[grade] = " ";
    }
}

void LobbyMagicBox::drawMain(unsigned char) {
    drawMainTabUnder(lobbyMain());
    drawFade();
    if (drawState == kPopupLevelup) drawMagicBoxLevelupPopup();
}

// --- Popup 0

void LobbyMagicBox::drawMagicBoxLevelupPopup() {
    RXGraphics* g = RXGraphics::Instance();
    if (getPopupScale()) {
        // The close motion has ended: back to the main tab.
        if (LobbyMain* main = lobbyMain()) main->setState(LobbyMain::kTabMain);
        return;
    }
    MagicBoxManager* b = box();
    const float s = g->scale;
    // Gates the popup's buttons and the back key alike; the caller's input flag plays no part.
    const bool input = popupOpening != 0;
    const auto hide = [this](int) { doButtonHideMagicBoxLevelupPopup(); };
    g->resetButton();
    platform::Vec2 centre(g->centerX, g->centerY);
    g->drawEmptyButton(menu1Ani, kRowDim, kFrameDim, 0, centre, hide, input, nullptr, false, 0, 1);

    g->setAniSize(popupScale);
    g->setAlphaF(std::clamp(popupScale, 0.0f, 1.0f));
    // Design pixels to screen pixels at the popup's present size: with a screen scale of 1.5 and
    // the popup at 0.5, k is 0.75 and the 30 pixel row pitch becomes 22.5. Offsets and fonts that
    // skip k would drift from the sheet's art during the motion.
    const float k = s * popupScale;
    // Places come from the objects of the panel frame, so moving an object in the sheet moves what
    // is drawn there.
    auto at = [&](int object) { return g->getObjPos(menuAni, kRowPopup, kFramePanel, object, &centre); };

    // The three texts belong to objects of the panel frame and must be set before that frame is
    // drawn. At the cap the next level and the arrow become a single space.
    g->setObjStr(menuAni, kRowPopup, kFramePanel, kObjLevel, levelText);
    g->setObjStr(menuAni, kRowPopup, kFramePanel, kObjNextLevel, capFlag ? std::string(" ") : nextLevelText);
    g->setObjStr(menuAni, kRowPopup, kFramePanel, kObjArrow, capFlag ? " " : ">");
    g->drawAniOneFrame(menuAni, centre, kRowPopup, kFramePanel, nullptr);
    g->drawAni(boxAni, at(kObjBox), b->get(MagicBoxManager::LOOK).getInt(), &m_boxTicker);
    if (!capFlag && nextLook >= 0) g->drawAni(boxAni, at(kObjNextBox), nextLook, &m_nextBoxTicker);

    // The grade table: name, this level's chance, the next level's.
    const platform::Vec2 table = at(kObjTable);
    g->fntSetSize(kTableFont * k);
    g->setColor(255, 255, 255);
    for (int grade = 0; grade < MagicBoxManager::kGrades; ++grade) {
        const std::size_t i = static_cast<std::size_t>(grade);
        const float y = table.y + kTableRowHeight * k * static_cast<float>(grade);
        g->drawString(table.x + kTableNameX * k, y, gradeNames[i], 0x10);
        g->drawString(table.x + kTableChanceX * k, y, chances[i], 0x11);
        g->drawString(table.x + kTableNextChanceX * k, y, nextChances[i], 0x11);
    }
    // The contents that still cap the box, with their time left.
    ContentsOpenManager* contents = UserDataManager::Instance()->getContentsOpenManager();
    platform::Vec2 lock = at(kObjLocks);
    for (int content : MagicBoxManager::kCapContents) {
        if (contents->getRemainTime(content) <= 0) continue;
        g->drawAniOneFrame(menuAni, lock, kRowPopup, kFrameLock, nullptr);
        g->drawString(lock.x + kLockTextX * k, lock.y, contents->getRemainTimeDesc(content), 0x10);
        // Moves on only after a line was drawn, so the lines close up: if just the second content
        // is locked, its line takes the first place.
        lock.y += kLockLineHeight * k;
    }

    drawProgress(at(kObjBar), at(kObjButton));

    if (levelupEffect) {
        g->setAniSize(kLevelupFxSize * popupScale);
        // A non-zero result means the animation has played through, which ends the effect. The
        // size is put back afterwards because the close button is drawn next.
        if (g->drawAni(boxAni, at(kObjBar), kRowLevelupFx, &m_effectTicker)) levelupEffect = false;
        g->setAniSize(popupScale);
    }

    const platform::Vec2 close(g->centerX, g->centerY + kCloseOffset * k);
    g->drawButton(menuAni, kRowClose, 0, close, hide, {.active = input});
    if (input) g->setBackButtonAction(hide, 1);
    // Size and alpha live in the shared RXGraphics, so whatever is drawn after the popup would
    // inherit its scale and fade without this reset.
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
}

// The level-up state's part: a bar, its texts and the one action the state offers.
void LobbyMagicBox::drawProgress(const platform::Vec2& bar, const platform::Vec2& button) {
    RXGraphics* g = RXGraphics::Instance();
    MagicBoxManager* b = box();
    const float k = g->scale * popupScale;
    const bool input = popupOpening != 0;
    const int steps = b->get(MagicBoxManager::STEPS_PAID).getInt();
    const int needed = b->get(MagicBoxManager::STEPS_NEEDED).getInt();
    const platform::Vec2 text(bar.x, bar.y - kBarTextGap * k);
    g->fntSetSize(kTextFont * k);
    g->setColor(255, 255, 255);
    // The state is asked for in every frame, so a button action needs no redraw call: its outcome
    // picks another branch in the next frame.
    switch (b->get(MagicBoxManager::LEVELUP_STATE).getInt()) {
        case MagicBoxManager::kLevelupIdle: {
            // Set from the maximum level when the texts were built; it takes away the steps and
            // the start button altogether, unlike isAtCap below.
            if (capFlag) {
                g->drawAniOneFrame(menuAni, button, kRowPopup, kFrameCap, nullptr);
                break;
            }
            if (steps < needed) {
                // With 3 of 5 steps paid the bar is filled to 0.6 and split by 4 lines. The
                // division is reached only while steps are missing, so with a step count of zero
                // or more, needed is at least 1.
                drawBar(bar, static_cast<float>(steps) / static_cast<float>(needed), needed);
                g->drawString(text.x, text.y, b->levelupGold.displayText, 0x11);
                const bool dot = b->levelupGold < UserDataManager::Instance()->getItemInfo()->get(ItemInfo::GOLD);
                // The dot is only a hint: the button can be pressed without it, and the manager
                // decides about the step.
                g->drawButton(menuAni, kRowPopup, kFrameSplitUp, button, [this](int) { doButtonMagicBoxSplitUp(); },
                              {.active = input, .dot = dot});
                break;
            }
            // Every step is paid, or none is needed: a full bar without lines.
            drawBar(bar, 1.0f, 0);
            const bool belowCap = !b->isAtCap();
            // At the manager's cap the button stays and still takes presses; it loses its dot and
            // gets "MAX" beside it.
            g->drawButton(menuAni, kRowPopup, kFrameStart, button, [this](int) { doButtonMagicBoxLevelUpStart(); },
                          {.active = input, .dot = belowCap});
            if (!belowCap) g->drawString(button.x + kMaxTextX * k, button.y, "MAX", 0x11);
            break;
        }
        case MagicBoxManager::kLevelupRunning: {
            // Asked every frame: this query may finish the upgrade, whose button shows next frame.
            const long long remain = b->getRemainTime();
            // At least 1, so a stored duration of 0 cannot divide by zero. With a duration of 600
            // and 150 remaining the bar is filled to 0.75; the clamp covers a remaining time
            // outside 0 to the duration.
            const float duration = std::max(1.0f, static_cast<float>(b->get(MagicBoxManager::DURATION).getInt()));
            drawBar(bar, std::clamp((duration - static_cast<float>(remain)) / duration, 0.0f, 1.0f), 0);
            g->drawString(text.x, text.y, RXUtil::TimeToString6(remain), 0x11);
            if (holdsTickets()) {
                g->drawButton(menuAni, kRowPopup, kFrameAccelerate, button,
                              [this](int) { doButtonShowMagicBoxLevelUpAcceleratePopup(); },
                              {.active = input, .dot = true});
            } else {
                // A plain frame instead of a button, so there is nothing to press without tickets.
                g->drawAniOneFrame(menuAni, button, kRowPopup, kFrameNoTickets, nullptr);
            }
            break;
        }
        case MagicBoxManager::kLevelupFinished:
            drawBar(bar, 1.0f, 0);
            g->drawString(text.x, text.y, std::to_string(steps) + "/" + std::to_string(needed), 0x11);
            g->drawButton(menuAni, kRowPopup, kFrameComplete, button,
                          [this](int) { doButtonMagicBoxLevelUpComplete(); }, {.active = input, .dot = true});
            break;
        default:
            break;
    }
}

// The given point is the bar's centre. Separators is the number of parts, so 5 draws lines at 96,
// 192, 288 and 384 of the 480 design pixels, while 0 or 1 draws none. The colour ends as white
// because the callers draw their texts straight after.
void LobbyMagicBox::drawBar(const platform::Vec2& at, float fill, int separators) {
    RXGraphics* g = RXGraphics::Instance();
    const float k = g->scale * popupScale;
    g->drawAniOneFrame(menuAni, at, kRowPopup, kFrameBar, nullptr);
    const float w = kBarWidth * k, h = kBarHeight * k;
    const float left = at.x - w / 2.0f, top = at.y - h / 2.0f;
    g->setColor(230, 180, 60);
    g->fillRect(left, top, w * std::clamp(fill, 0.0f, 1.0f), h);
    g->setColor(20, 20, 30);
    for (int i = 1; i < separators; ++i)
        g->fillRect(left + w * static_cast<float>(i) / static_cast<float>(separators), top, kBarSeparator * k, h);
    g->setColor(255, 255, 255);
}

// --- Button actions

void LobbyMagicBox::doButtonHideMagicBoxLevelupPopup() { hidePopup(-1, 1, 0); }

// No rebuild of the texts here: the step count and its cost are read from the manager in each
// frame.
void LobbyMagicBox::doButtonMagicBoxSplitUp() { box()->doLevelupGoldStep(); }

void LobbyMagicBox::doButtonMagicBoxLevelUpStart() { box()->doLevelupStart(); }

void LobbyMagicBox::doButtonShowMagicBoxLevelUpAcceleratePopup() {
    LobbyMain* main = lobbyMain();
    // Tickets are checked again because the tutorial can call this without the button having been
    // drawn.
    if (!main || !holdsTickets()) return;
    main->doButtonShowUseReduceTimeTicketPopup(box()->levelupEndTime, kTicketTag, [this] { doMagicBoxReduceTime(); });
}

void LobbyMagicBox::doMagicBoxReduceTime() {
    LobbyMain* main = lobbyMain();
    // The count is the one held by the main lobby, whose ticket popup runs this as its action. 4
    // tickets take 1200 s off; without a main lobby it is 0.
    const int tickets = main ? main->reduceTicketCount : 0;
    shortenMagicBoxLevelup(*box(), static_cast<long long>(kTicketSeconds) * tickets);
    initMagicBoxLevelupPopupInfo();
}

void LobbyMagicBox::doButtonMagicBoxLevelUpComplete() {
    MagicBoxManager* b = box();
    // Comparing the level before and after is how a completed upgrade is told from a press without
    // effect. The texts are rebuilt in both cases.
    const int before = b->get(MagicBoxManager::LEVEL).getInt();
    b->doLevelupComplete();
    initMagicBoxLevelupPopupInfo();
    // A press that changed nothing (the tutorial presses at any time) neither sounds nor plays.
    if (b->get(MagicBoxManager::LEVEL).getInt() == before) return;
    RXSound::Instance()->playEffect("5016.mp3");
    levelupEffect = true;
    // Winds the effect back to its start, since the ticker keeps its position from the previous
    // level-up.
    m_effectTicker.reset(-1);
}
