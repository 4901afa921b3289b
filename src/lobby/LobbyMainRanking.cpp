// LobbyMain: the ranking list (popup 2) and the top-three ranking (popup 35).
//
// Neither fetches anything: the opener hands over rows it owns and keeps alive while the
// popup is open (and, for the podium, fills rankingPodium first).
#include <functional>
#include <string>

#include "battle/ArenaPlayerInfo.h"
#include "battle/GameManager.h"
#include "engine/RXStringTable.h"
#include "frame/LobbyManager.h"
#include "graphics/RXGraphics.h"
#include "lobby/LobbyMain.h"
#include "modes/ArenaManager.h"
#include "modes/LobbyArena.h"
#include "player/BattleRankingInfo.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu1" row 55: frame 0 the list panel (area 0 the list window), 1 a row, 2 the own
// row (area 0 of frame 1 the item height, object 3 the face), 3 the row's texts and medals,
// 4 close, 5 the icons, 6 the podium panel (area 0 its list window, objects 7-9 the figures,
// texts 10-15), 7 the stage podium's texts (7-12).
constexpr int kRankRow = 55;
constexpr int kListPanel = 0;
constexpr int kRowOther = 1;
constexpr int kRowOwn = 2;
constexpr int kRowTexts = 3;
constexpr int kClose = 4;
constexpr int kIcons = 5;
constexpr int kPodium = 6;
constexpr int kStagePodium = 7;
// Row 48 frame 5 the popups' touch area; row 50 frame 47 a podium figure's button.
constexpr int kRankingTouchRow = 48, kRankingTouchFrame = 5;
constexpr int kFigureRow = 50, kFigureFrame = 47;
// The gaps here, like the overscroll, are unscaled lengths, multiplied by the screen scale where
// they are used. The podium list is opened with a gap of 0 instead of this one.
constexpr float kListGap = 20.0f;
constexpr float kRankingOverscroll = 100.0f;
constexpr float kRowSize = 0.9f;
constexpr float kPodiumScale = 0.6f;
constexpr float kPowerIconGap = 20.0f;
constexpr float kScoreIconGap = 40.0f;
constexpr int kRankingTextLevel = 1631;
// Kind 1 selects the stage score format and the stage podium frame, and kind 3 the member count
// and guild icon. Any other value falls through to a plain number score, the power and the job
// face.
constexpr int kKindStage = 1;
constexpr int kKindGuild = 3;

// The area's y is an offset from the screen centre, while its x and width are ignored, so the
// result spans the whole screen width. Without an area it falls back to a band 600 units high,
// centred on the screen.
platform::Rect areaOnScreen(RXGraphics* g, RXAnimationInfo* ani, int row, int frame) {
    AREARECT* a = g->getHitRect(ani, row, frame, 0, 0);
    if (!a) return platform::Rect(0.0f, g->centerY - 300.0f * g->scale, g->width, 600.0f * g->scale);
    return platform::Rect(0.0f, g->centerY + a->y, g->width, a->height);
}

std::string scoreText(int kind, long long score) {
    return kind == kKindStage ? LobbyMain::stageScoreText(score) : LobbyMain::displayText(RXInteger(score));
}

}  // namespace

// The score packs three numbers as difficulty * 10000 + a * 100 + b, with a and b counted from 0
// and shown from 1. For example 20314 gives difficulty 2, then 314 / 100 + 1 = 4 and 14 + 1 = 15,
// so the text is the name of row 2 followed by "4 - 15".
std::string LobbyMain::stageScoreText(long long v) {
    // A score from the server may name a difficulty the table does not have: a blank text.
    const long long difficulty = v / 10000;
    // The sign needs its own test, because division truncates towards zero: -5 / 10000 is 0 and
    // would pass as difficulty 0. The upper bound also keeps the cast to int below within range.
    if (v < 0 || difficulty > 1000) return std::string();
    const std::string name =
        GameManager::Instance()
            ->getTable("string_difficultyname_" + GameManager::languageCode())
            .getString(static_cast<int>(difficulty));
    if (name.empty()) return std::string();
    return name + "  " + std::to_string((v % 10000) / 100 + 1) + " - " + std::to_string(v % 100 + 1);
}

namespace {

// Steps 2 to 5 of both openers: the animation, the list and the own row's fresh values.
void openRanking(LobbyMain* m, bool podium) {
    RXGraphics* g = RXGraphics::Instance();
    m->graphics = g;
    // The animations are loaded before menu1Ani is read below, since the window and the item
    // height are measured from it.
    m->loadMenuAnimations();
    m->showPopup(0, 0);
    // The extra one is the own row, which takes item 0. Its slot is counted even when rankingOwn
    // is null, so a null list still gives a count of 1.
    const int count = (m->rankingList ? static_cast<int>(m->rankingList->size()) : 0) + 1;
    RXAnimationInfo* ani = m->menu1Ani;
    m->rankingWindow = areaOnScreen(g, ani, kRankRow, podium ? kPodium : kListPanel);
    AREARECT* item = ani ? g->getHitRect(ani, kRankRow, kRowOther, 0, 0) : nullptr;
    const int itemSize = static_cast<int>(item ? item->height : 120.0f * g->scale);
    const platform::Rect& w = m->rankingWindow;
    g->setScroll(&m->rankingScroll, count, 0, itemSize, podium ? 0 : static_cast<int>(kListGap * g->scale),
                 static_cast<int>(kRankingOverscroll * g->scale), static_cast<int>(w.size.height), 0, 10, false, 0, 1.0f);
    // The shown position starts equal to the target, so the list opens with no distance left
    // between the two.
    m->rankingScroll.shown = m->rankingScroll.target;
    m->rankingScroll.windowX = w.origin.x;
    m->rankingScroll.windowY = w.origin.y;
    m->rankingScroll.windowW = w.size.width;
    m->rankingScroll.windowH = w.size.height;
    g->setScrollRect(w.origin.x, w.origin.y, w.size.width, w.size.height);
    m->drawState = podium ? LobbyMain::kPopupTop3Ranking : LobbyMain::kPopupRanking;
    // The own row belongs to the caller and is written in place. Guild rows are left out because
    // their level text is drawn from the same field, and the player's account level would replace
    // the guild's.
    if (m->rankingKind != kKindGuild && m->rankingOwn) {
        UserDataManager* user = UserDataManager::Instance();
        if (PlayerBattleInfo* profile = user->getPlayerBattleInfo()) {
            m->rankingOwn->level = static_cast<int>(profile->getAccountLevel().get());
            m->rankingOwn->job = static_cast<int>(profile->get(PlayerBattleInfo::JOB_ID).get());
        }
        m->rankingOwn->power = user->getTotalPower();
    }
}

void drawRankingRow(LobbyMain* m, const BattleRankingInfo& row, bool own, platform::Vec2 pos) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = m->menu1Ani;
    const float s = g->scale;
    const int kind = m->rankingKind;
    // Rows are drawn at 0.9 of the popup's size. The size is put back at the end of the function,
    // as the close button drawn after the rows relies on the popup's own scale.
    g->setAniSize(m->popupScale * kRowSize);
    g->drawAniOneFrame(ani, pos, kRankRow, own ? kRowOwn : kRowOther, nullptr);
    const std::string second = kind == kKindGuild ? std::to_string(row.memberCount) : LobbyMain::displayText(row.power);
    const std::string score = scoreText(kind, static_cast<long long>(row.score));
    g->drawAniOneObjStr(ani, pos, kRankRow, kRowTexts, 2, LobbyMain::plainNickname(row.nickname), nullptr);
    g->drawAniOneObjStr(ani, pos, kRankRow, kRowTexts, 3, second, nullptr);
    g->drawAniOneObjStr(ani, pos, kRankRow, kRowTexts, 7, score, nullptr);
    g->drawAniOneObjStr(ani, pos, kRankRow, kRowTexts, 8,
                        RXStringTable::text(kRankingTextLevel) + std::to_string(row.level), nullptr);
    // The icons stand left of their texts, however long the texts are.
    const float size = g->aniSize;
    const float secondX = g->getObjX(ani, kRankRow, kRowTexts, 3);
    const float scoreX = g->getObjX(ani, kRankRow, kRowTexts, 7);
    const int secondIcon = kind == kKindGuild ? 2 : 0;
    // Subtracting the icon's own object x cancels its place in the frame, so it lands relative to
    // the text's x instead. With text x 100, icon x 40, text width 60, gap 20, scale 1 and size
    // 0.9, the draw point is pos.x + 100 - 40 - 72, which puts the icon at 28, 72 left of the
    // text's x.
    g->drawAniOneObj(ani,
                     platform::Vec2(pos.x + secondX - g->getObjX(ani, kRankRow, kIcons, secondIcon) -
                                        (g->getStringLen(second, 0).x + kPowerIconGap * s) * size,
                                    pos.y),
                     kRankRow, kIcons, secondIcon, nullptr);
    g->drawAniOneObj(ani,
                     platform::Vec2(pos.x + scoreX - g->getObjX(ani, kRankRow, kIcons, 1) -
                                        (g->getStringLen(score, 0).x + kScoreIconGap * s) * size,
                                    pos.y),
                     kRankRow, kIcons, 1, nullptr);
    // Ranks 1 to 3 use medal objects 4 to 6 (rank + 3) and blank the number text. Every other
    // rank, 0 included, gets object 0 with the number printed over it.
    if (row.rank >= 1 && row.rank <= 3) {
        g->drawAniOneObjStr(ani, pos, kRankRow, kRowTexts, 1, " ", nullptr);
        g->drawAniOneObj(ani, pos, kRankRow, kRowTexts, row.rank + 3, nullptr);
    } else {
        g->drawAniOneObj(ani, pos, kRankRow, kRowTexts, 0, nullptr);
        g->drawAniOneObjStr(ani, pos, kRankRow, kRowTexts, 1, std::to_string(row.rank), nullptr);
    }
    platform::Vec2 at = pos;
    // The face's place is read from the other players' row frame for the own row too, so faces
    // line up in one column.
    const platform::Vec2 face = g->getObjPos(ani, kRankRow, kRowOther, 3, &at);
    if (kind == kKindGuild)
        LobbyManager::Instance()->drawGuildIcon(face, row.flag, row.emblem, 1.0f);
    else
        LobbyManager::Instance()->drawSmallJobFace(face, row.job, 1.0f);
    g->setAniSize(m->popupScale);
}

// The rows inside the list window; the own row is item 0.
void drawRankingRows(LobbyMain* m, unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    SCROLL& list = m->rankingScroll;
    const platform::Rect& w = m->rankingWindow;
    g->setScrollRect(w.origin.x, w.origin.y, w.size.width, w.size.height);
    const int at = g->getScrollPos(&list, enabled, 0);
    g->setClip(w.origin.x, w.origin.y, w.size.width, w.size.height, 0);
    const float pitch = static_cast<float>(list.itemSize + list.gap);
    const float half = static_cast<float>(list.itemSize) / 2.0f;
    const float top = w.origin.y, bottom = w.origin.y + w.size.height;
    // The count is rebuilt from the list exactly as at opening. It also guards the index below:
    // with a null list the loop ends after item 0 and the list is not dereferenced.
    const int count = (m->rankingList ? static_cast<int>(m->rankingList->size()) : 0) + 1;
    for (int i = 0; i < count; ++i) {
        // y is the row's middle. With top 200, scroll offset -150, item size 120 and gap 20, row 0
        // lies at 110, above the limit of 140, and is skipped, while row 1 lies at 250 and is
        // drawn.
        const float y = top + static_cast<float>(at) + pitch * static_cast<float>(i) + half;
        if (y < top - half) continue;
        const BattleRankingInfo* row = i == 0 ? m->rankingOwn : (*m->rankingList)[static_cast<std::size_t>(i - 1)];
        // A null row is left blank but keeps its slot, so the rows after it do not move up.
        if (row) drawRankingRow(m, *row, i == 0, platform::Vec2(g->centerX, y));
        // The test comes after the drawing, so one row past the bottom may still be drawn. The
        // clip set above hides it.
        if (y > bottom + half) break;
    }
    g->reSetClip();
}

}  // namespace

// The pointers are stored, not the rows copied, and they must be set before openRanking, which
// reads the list's size and updates the own row.
void LobbyMain::doShowRanking(int kind, std::vector<BattleRankingInfo*>* list, BattleRankingInfo* own) {
    rankingKind = kind;
    rankingList = list;
    rankingOwn = own;
    openRanking(this, false);
}

void LobbyMain::doShowTop3Ranking(int kind, std::vector<BattleRankingInfo*>* list, BattleRankingInfo* own) {
    rankingKind = kind;
    rankingList = list;
    rankingOwn = own;
    top3Open = true;
    openRanking(this, true);
}

// Opens again from the kind, list and own row still stored by the last opener, so those rows must
// still be alive. After doCloseRanking the pointers are null and the list comes up empty. top3Open
// is not touched here.
void LobbyMain::doShowRestoreTop3Ranking() { openRanking(this, true); }

void LobbyMain::doCloseRanking() {
    // At once, without the closing animation: the caller is about to free its rows.
    if (drawState == kPopupRanking || drawState == kPopupTop3Ranking) drawState = 0;
    top3Open = false;
    // Clearing both pointers matters because drawRankingRows follows them on each frame. It
    // accepts null for either one.
    rankingList = nullptr;
    rankingOwn = nullptr;
    RXGraphics::Instance()->setScrollRect(0.0f, 0.0f, 0.0f, 0.0f);
}

namespace {

// What both popups start a frame with: their buttons alone, drawn at the popup's scale, the
// panel and the outside-tap close.
void beginRankingPopup(LobbyMain* m, unsigned char enabled, const std::function<void(int)>& close) {
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    g->setAniSize(m->popupScale);
    g->setAlphaF(m->popupScale);
    if (!m->menu1Ani) return;
    g->drawAniOneFrameCenter(m->menu1Ani, kRankRow, kListPanel, nullptr);
    g->drawEmptyButton(m->menu1Ani, kRankingTouchRow, kRankingTouchFrame, 0, platform::Vec2(g->centerX, g->centerY), close,
                       enabled != 0, nullptr, false, 0, 1);
}

// The end of their frame: the size back and, once the close has ended, no popup.
bool endRankingPopup(LobbyMain* m) {
    RXGraphics* g = RXGraphics::Instance();
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);
    // A nonzero result means the closing animation has ended. The caller has already drawn this
    // frame by then, and the true returned lets it clear its own state.
    if (!m->getPopupScale()) return false;
    m->drawState = 0;
    g->setScrollRect(0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

}  // namespace

void LobbyMain::drawRanking(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    auto close = [this](int) { doButtonHidePopup(); };
    beginRankingPopup(this, enabled, close);
    if (menu1Ani) drawRankingRows(this, enabled);
    // This full-screen close area does not depend on menu1Ani, so the popup can still be closed
    // when the animation is missing.
    g->drawEmptyButton(0.0f, 0.0f, g->width, g->height, close, enabled != 0, nullptr, 0, 0);
    if (menu1Ani)
        g->drawButton(menu1Ani, kRankRow, kClose, platform::Vec2(g->centerX, g->centerY), close, {.active = enabled});
    endRankingPopup(this);
}

void LobbyMain::drawTop3Ranking(unsigned char enabled) {
    RXGraphics* g = RXGraphics::Instance();
    auto close = [this](int) { doButtonHidePopup(); };
    beginRankingPopup(this, enabled, close);
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setBackButtonAction(close, enabled);
    if (menu1Ani) {
        const bool stage = rankingKind == kKindStage;
        const int frame = stage ? kStagePodium : kPodium;
        for (int p = 0; p < 3; ++p) {
            // Places without a player get a space, which overwrites any text an earlier opening
            // left in the frame's objects.
            std::string name = " ", score = " ";
            if (p < static_cast<int>(rankingPodium.size()) && rankingPodium[static_cast<std::size_t>(p)]) {
                const ArenaPlayerInfo& player = *rankingPodium[static_cast<std::size_t>(p)];
                name = plainNickname(player.nickname);
                score = scoreText(rankingKind, static_cast<long long>(player.score));
            }
            // Name and score take neighbouring objects: 7-8, 9-10 and 11-12 on the stage podium,
            // 10-11, 12-13 and 14-15 on the other.
            const int first = stage ? 2 * p + 7 : 2 * p + 10;
            g->setObjStr(menu1Ani, kRankRow, frame, first, name);
            g->setObjStr(menu1Ani, kRankRow, frame, first + 1, score);
        }
        g->drawAniOneFrameCenter(menu1Ani, kRankRow, kListPanel, nullptr);
        g->drawAniOneFrameCenter(menu1Ani, kRankRow, frame, nullptr);
        ArenaManager* arena = UserDataManager::Instance()->getArenaManager();
        const unsigned long long self = UserDataManager::Instance()->accountId;
        for (int p = 0; p < 3 && p < static_cast<int>(rankingPodium.size()); ++p) {
            // The shared pointer is copied into the button's action below, which keeps the player
            // alive until the tap even if rankingPodium is refilled.
            std::shared_ptr<ArenaPlayerInfo> player = rankingPodium[static_cast<std::size_t>(p)];
            if (!player) continue;
            platform::Vec2 at = centre;
            // Figure places come from the kPodium frame for both kinds, since objects 7 to 9 of
            // the stage frame are texts.
            const platform::Vec2 figure = g->getObjPos(menu1Ani, kRankRow, kPodium, p + 7, &at);
            // Each figure has its own four tickers, so the three animate independently.
            RXTicker* t = podiumTickers[p];
            if (arena) arena->drawPlayer(player, figure, kPodiumScale, &t[0], &t[1], &t[2], &t[3]);
            // The podium's buttons wait for the input flag: a profile may start a request.
            if (player->accountId != self)
                g->drawEmptyButton(
                    menu1Ani, kFigureRow, kFigureFrame, 0, figure, [this, player](int) { doShowPlayerInfo(player); },
                    enabled != 0, nullptr, false, 0, 0);
        }
        drawRankingRows(this, enabled);
        g->drawButton(menu1Ani, kRankRow, kClose, centre, close, {.active = enabled});
    }
    // top3Open stays set while the closing animation runs and drops on the frame that ends it.
    if (endRankingPopup(this)) top3Open = false;
}
