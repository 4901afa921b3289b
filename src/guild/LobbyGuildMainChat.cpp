// LobbyGuildMain: the guild chat popup (tab popup 3): the chat service's login once a run, the
// guild channel's join at every opening, the received lines and sending.
//
// The platform token goes to the chat login only; nothing here logs it.
#include <algorithm>

#include "engine/RXStringTable.h"
#include "engine/RXTextTags.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "graphics/RXGraphics.h"
#include "guild/GuildInfo.h"
#include "guild/LobbyGuildMain.h"
#include "lobby/LobbyMain.h"
#include "online/HivePlugin.h"
#include "online/PluginTalkPlus.h"
#include "player/PlayerBattleInfo.h"
#include "player/UserDataManager.h"

namespace {

// "velmarch_menu" row 91: 0 the panel (area 0 the list window), 10 a line without a profile,
// 11 a player's line (area 0 its height), 12 the input line, 13 send, 14 close, 16 the overlay.
constexpr int kGuildMainChatRow = 91;
constexpr int kFramePanel = 0, kFramePlainLine = 10, kFrameLine = 11, kFrameInput = 12, kFrameSend = 13;
constexpr int kGuildMainChatFrameClose = 14, kFrameOverlay = 16;
// An order this high places the text field above the layer's children of lower order.
constexpr int kFieldOrder = 9999999;
constexpr int kTextLoginFailed = 71, kTextPlaceholder = 1769, kTextJoinFailed = 1770;
constexpr const char* kErrorTitle = "ERROR!!";

UserDataManager* guildMainChatUser() { return UserDataManager::Instance(); }
PluginTalkPlus* talk() { return PluginTalkPlus::Instance(); }

// Shared by the login and the join failure. The title is written after setPopup, onto the popup
// that call has just set up.
void errorPopup(int text) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 0, RXStringTable::text(text), 0.0f);
    popup->title = kErrorTitle;
}

}  // namespace

// Channel 3 and guild 1205 give "C3KR_T1205". Members meet only when both numbers match, so the
// format has to stay the same for everyone who is to share a channel.
std::string LobbyGuildMain::guildChannelName(int channel, unsigned int guildId) {
    return "C" + std::to_string(channel) + "KR_T" + std::to_string(guildId);
}

// Login, join and popup form a chain of callbacks: the popup opens only in doShowGuildChatting,
// after the join has succeeded. Once logged in, a press goes straight to the join.
void LobbyGuildMain::doButtonShowGuildChat() {
    PluginTalkPlus* chat = talk();
    if (chat->loggedIn) {
        doJoinGuildChatting();
        return;
    }
    chat->resetLoginAction();
    // Both actions hold a bare this, so the screen must still exist when the login answers.
    chat->setLoginActionOk([this] { doJoinGuildChatting(); });
    chat->setLoginActionError([this] { doLoginChattingError(); });
    UserDataManager* u = guildMainChatUser();
    PlayerBattleInfo* me = u->getPlayerBattleInfo();
    // The profile is the prefix, the job id, an underscore and the account level: job 4 at level
    // 57 ends in "4_57", and a user without battle info gets "0_0".
    const std::string profile = chat->profilePrefix +
                                std::to_string(me ? me->get(PlayerBattleInfo::JOB_ID).getInt64() : 0) + "_" +
                                std::to_string(me ? me->getAccountLevel().getInt64() : 0);
    HivePlugin* platform = HivePlugin::Instance();
    chat->login(platform->GetPlayer_ID(), platform->GetPlayer_token(), u->nickname, profile);
}

void LobbyGuildMain::doJoinGuildChatting() {
    PluginTalkPlus* chat = talk();
    // This method is also the login's success action, so the flag is raised here and later presses
    // skip the login.
    chat->loggedIn = true;
    GuildInfo* guild = guildMainChatUser()->getGuildInfo();
    if (guild && guild->guildId != 0) {
        // The name is rebuilt at every opening, which picks up a change of selected channel or
        // guild since the last one.
        chat->guildChannelId = guildChannelName(guildMainChatUser()->selectedChannel, guild->guildId);
        if (!guild->guildName.empty()) chat->setGuildName(guild->guildName);
    } else {
        // Without a guild the stored name is emptied, so the id of a guild joined earlier cannot
        // be used again for the join or for sending.
        chat->guildChannelId.clear();
    }
    chat->resetAction();
    chat->setActionOk([this] { doShowGuildChatting(); });
    chat->setActionError([this] { doChatJoinError(); });
    chat->joinChannel(std::string(chat->guildChannelId));
}

void LobbyGuildMain::doLoginChattingError() { errorPopup(kTextLoginFailed); }

// loggedIn stays true after a failed join, so the next press retries the join alone.
void LobbyGuildMain::doChatJoinError() { errorPopup(kTextJoinFailed); }

void LobbyGuildMain::doShowGuildChatting() {
    drawState = kDrawChat;
    refreshChattingMsg();
    showPopup(0, 0);
}

// Measures the list window again, resizes the scroll to the current number of messages and jumps
// to the newest. It runs at the opening and whenever new messages are flagged.
void LobbyGuildMain::refreshChattingMsg() {
    RXGraphics* g = RXGraphics::Instance();
    if (!aniMenu) return;
    const auto& list = talk()->chatLists().guildChatList;
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setAniSize(1.0f);
    AREARECT* window = g->getHitRectByIdx(aniMenu, kGuildMainChatRow, kFramePanel, 0, 0);
    AREARECT* line = g->getHitRectByIdx(aniMenu, kGuildMainChatRow, kFrameLine, 0, 0);
    // The panel's area is relative to the screen centre. Without it, a screen 1280 high at scale 1
    // gets a window from y 200 with a height of 780.
    mainWindow = window ? platform::Rect(centre.x + window->x, centre.y + window->y, window->width, window->height)
                        : platform::Rect(0.0f, 200.0f * g->scale, g->width, g->height - 500.0f * g->scale);
    const int count = static_cast<int>(list.size());
    setList(&mainScroll, mainWindow, count, line ? static_cast<int>(line->height) : 100, 0, true);
    g->setScrollMenuPos(&mainScroll, count - 1);
    // Copying the target into the shown position skips the glide, so the newest line is in view at
    // once.
    mainScroll.shown = mainScroll.target;
}

void LobbyGuildMain::setInputChatField() {
    RXGraphics* g = RXGraphics::Instance();
    // drawGuildChat calls this while drawing at popupScale; the size goes to 1 for measuring, and
    // the caller sets its own size again afterwards.
    g->setAniSize(1.0f);
    chatText.clear();
    removeField(kChatField);
    // The pointer is cleared before the early return, so it never refers to the removed field, and
    // drawGuildChat tries again on a later frame.
    chatField = nullptr;
    if (!g->layer || !aniMenu) return;
    AREARECT* box = g->getHitRectByIdx(aniMenu, kGuildMainChatRow, kFrameInput, 0, 0);
    auto field =
        platform::TextField::create(box ? platform::Size(box->width, box->height) : platform::Size(), "back.png");
    const platform::Vec2 at = g->getObjPos(aniMenu, kGuildMainChatRow, kFrameInput, 0, nullptr);
    field->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
    // The field's y counts from the bottom while drawing counts from the top: on a screen 1280
    // high, a drawn y of 1100 becomes 180.
    field->setPosition(platform::Vec2(at.x, g->height - at.y));
    field->setMaxLength(kChatMaxLength);
    field->setPlaceholderFontColor(platform::Color3B{128, 128, 128});
    field->setFontColor(platform::Color3B{0, 0, 0});
    field->setReturnType(platform::TextField::ReturnType::Default);
    field->setInputMode(platform::TextField::InputMode::SingleLine);
    field->setInputFlag(platform::TextField::InputFlag::InitialCapsWord);
    field->setDelegate(this);
    field->setName(kChatField);
    // The field stays hidden until the input line is pressed; the typed text is drawn by
    // drawGuildChat from chatText.
    field->setVisible(false);
    // A plain pointer that does not keep the field alive: wherever the field is removed from the
    // layer, chatField has to be set to null as well.
    chatField = field.get();
    g->layer->addChild(field, kFieldOrder);
}

void LobbyGuildMain::drawGuildChat(unsigned char input) {
    RXGraphics* g = RXGraphics::Instance();
    // The result is kept for the end of the method, so the frame that reports the close is still
    // drawn before the state is cleared.
    const bool closed = getPopupScale();
    g->resetButton();
    if (!aniMenu) return;
    g->setAniSize(popupScale);
    g->setAlphaF(popupScale);
    // The list unlocks and the field is created only once the popup is nearly at full size.
    if (popupScale >= 0.9f) {
        mainScroll.locked = false;
        if (!chatField) setInputChatField();
        g->setAniSize(popupScale);
    }
    const bool on = input != 0 && !LobbyMain::apiRequestInFlight();
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->drawAniOneFrame(aniMenu, centre, kGuildMainChatRow, kFramePanel, nullptr);

    const auto& list = talk()->chatLists().guildChatList;
    const int at = g->getScrollPos(&mainScroll, on ? 1 : 0, 0);
    const platform::Rect& w = mainWindow;
    g->setClip(w.origin.x, w.origin.y, w.size.width, w.size.height, 0);
    const float pitch = static_cast<float>(mainScroll.itemSize + mainScroll.gap);
    const float half = static_cast<float>(mainScroll.itemSize) / 2.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float y = w.origin.y + static_cast<float>(at) + pitch * static_cast<float>(i) + half;
        // y is the row's centre. With the window at 200 and rows 100 high, a centre above 150
        // means the row lies wholly above the window, and later rows may still be visible.
        if (y < w.origin.y - half) continue;
        drawOneChatMessage(list[i], platform::Vec2(centre.x, y));
        if (y > g->height + half) break;
    }
    // The clip ends here, otherwise the overlay and the buttons would be cut to the list window.
    g->reSetClip();

    g->drawAniOneFrame(aniMenu, centre, kGuildMainChatRow, kFrameOverlay, nullptr);
    g->setObjStr(aniMenu, kGuildMainChatRow, kFrameInput, 1, chatText.empty() ? RXStringTable::text(kTextPlaceholder) : chatText);
    g->drawButton(aniMenu, kGuildMainChatRow, kFrameInput, centre, [this](int) { doButtonInputChatMessage(); }, {.active = on});
    g->drawButton(aniMenu, kGuildMainChatRow, kFrameSend, centre, [this](int) { doButtonRequestChatMessage(); }, {.active = on});
    g->drawButton(aniMenu, kGuildMainChatRow, kGuildMainChatFrameClose, centre, [this](int) { doButtonHideChat(); }, {.active = on});
    g->setBackButtonAction([this](int) { doButtonHideChat(); }, on ? 1 : 0);
    g->setAniSize(1.0f);
    g->setAlphaF(1.0f);

    ChatLists& lists = talk()->chatLists();
    // Handled after the drawing because refreshChattingMsg sets the drawing size to 1, which would
    // spoil a popup still being scaled. The new scroll position shows from the next frame.
    if (lists.guildChatNew) {
        lists.guildChatNew = false;
        refreshChattingMsg();
    }
    if (closed) {
        drawState = 0;
        removeField(kChatField);
        chatField = nullptr;
    }
}

void LobbyGuildMain::drawOneChatMessage(std::shared_ptr<ChatInfo> message, platform::Vec2 rowPosition) {
    RXGraphics* g = RXGraphics::Instance();
    if (!message) return;
    const std::string sender = RX::stripColourTags(message->sender);
    const std::string text = RX::stripColourTags(message->message);
    // A face icon of -1 marks a line without a profile, which is drawn as "sender : text" with no
    // face or level.
    if (message->faceIcon == -1) {
        g->drawAniOneObj(aniMenu, rowPosition, kGuildMainChatRow, kFramePlainLine, 0, nullptr);
        g->drawAniOneObj(aniMenu, rowPosition, kGuildMainChatRow, kFramePlainLine, 1, nullptr);
        g->drawAniOneObjStr(aniMenu, rowPosition, kGuildMainChatRow, kFramePlainLine, 2, sender + " : " + text, nullptr);
        return;
    }
    g->drawAniOneObj(aniMenu, rowPosition, kGuildMainChatRow, kFrameLine, 0, nullptr);
    g->drawAniOneObj(aniMenu, rowPosition, kGuildMainChatRow, kFrameLine, 1, nullptr);
    platform::Vec2 p = rowPosition;
    // The face is drawn between objects 1 and 2, so object 2 lies over it. The position is copied
    // first because getObjPos takes a pointer to one it may change.
    LobbyManager::Instance()->drawSmallJobFace(g->getObjPos(aniMenu, kGuildMainChatRow, kFrameLine, 2, &p), message->faceIcon, 1.0f);
    g->drawAniOneObj(aniMenu, rowPosition, kGuildMainChatRow, kFrameLine, 2, nullptr);
    g->drawAniOneObjStr(aniMenu, rowPosition, kGuildMainChatRow, kFrameLine, 3, "Lv." + std::to_string(message->level), nullptr);
    g->drawAniOneObjStr(aniMenu, rowPosition, kGuildMainChatRow, kFrameLine, 4, text, nullptr);
    g->drawAniOneObjStr(aniMenu, rowPosition, kGuildMainChatRow, kFrameLine, 5, sender, nullptr);
}

void LobbyGuildMain::doButtonInputChatMessage() {
    // Each press on the input line starts a new message; text typed before and not sent is
    // dropped.
    chatText.clear();
    if (!chatField) return;
    chatField->setText("");
    chatField->setVisible(true);
    chatField->touchDownAction();
}

void LobbyGuildMain::doButtonRequestChatMessage() {
    if (chatText.empty()) return;
    // Typed colour tags would recolour the other members' chat: they go out without them.
    const std::string text = RX::stripColourTags(chatText);
    // The draft is cleared before the second check, so a message made of nothing but colour tags
    // disappears without being sent.
    chatText.clear();
    if (text.empty()) return;
    talk()->chatSendMessage(talk()->guildChannelId, text);
}

void LobbyGuildMain::removeChatTextBox() {
    // With the pointer null, drawGuildChat creates a new field if the popup is still being drawn.
    removeField(kChatField);
    chatField = nullptr;
}
