// LobbyTitle: the opening (state 2, which nothing enters), the web links, the nickname popup,
// the local file checks and the members nothing calls.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle/GameManager.h"
#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "engine/RXSaveDataFiles.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "engine/RXUI.h"
#include "engine/RXUtil.h"
#include "frame/LobbyManager.h"
#include "frame/LobbyTitle.h"
#include "frame/PopupManager.h"
#include "graphics/RXAnimationInfo.h"
#include "graphics/RXGraphics.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "online/SessionActions.h"
#include "platform/UserDefault.h"
#include "player/UserDataManager.h"

namespace {

// The three rows of the string table that doNickNameChange can show when it turns an entry down.
constexpr int kTextNicknameEmpty = 1566;
constexpr int kTextNicknameLength = 1569;
constexpr int kTextNicknameCharacters = 1570;
constexpr int kNicknameMin = 4;
constexpr int kNicknameMax = 12;
// Larger than kNicknameMax, so the field lets the player type past 12. An entry that is too long
// is then caught by isValidString in doNickNameChange and answered with a message, instead of
// being cut short while typing.
constexpr int kNicknameFieldMax = 16;
constexpr int kNicknameOrder = 9999999;
// "popup" row 12: frame 0 the panel, 1 the OK button, 2 the field's area and place.
constexpr int kNicknameRow = 12;

// Cut lengths of "opening1": the cut that ended picks the next one's.
constexpr float kFirstCut = 7.0f;
// Indexed by the cut that just ended, while kFirstCut covers cut 0 itself. Cuts 0 to 3 therefore
// last 7, 7, 7 and 10, which makes 31 in units of frameTime when nobody taps. With kLastCut at 3
// the index stays within 0 to 2; adding a cut means adding a length here and raising kLastCut
// together.
constexpr float kCutLengths[] = {7.0f, 7.0f, 10.0f};
constexpr int kLastCut = 3;
constexpr int kOpeningSkipRow = 5;

// The data tables whose stored CRC the resource check compares.
const char* const kCheckedTables[] = {"active_skill",
                                      "base_data",
                                      "chapter_info",
                                      "character_shop",
                                      "chargeshop",
                                      "daily_quest",
                                      "defence_force",
                                      "defence_force_ani",
                                      "defence_force_hero",
                                      "defence_force_hero_header",
                                      "etc_skill",
                                      "extra_item",
                                      "guide_quest0",
                                      "guide_quest1",
                                      "guide_quest2",
                                      "hero",
                                      "lab_battle",
                                      "lab_produce",
                                      "lab_snorter",
                                      "main_quest",
                                      "money",
                                      "package_shop",
                                      "passive_skill",
                                      "recruit",
                                      "reward_7days",
                                      "reward_account_level",
                                      "share_boss",
                                      "unit",
                                      "unit_enchant",
                                      "unit_enchant_header",
                                      "unit_evo",
                                      "unit_grade",
                                      "worldboss_reward"};

// Builds the value byte by byte, so the result depends neither on the alignment of p nor on the
// byte order of the machine. The bytes 78 56 34 12 (hex) give 0x12345678. The caller must provide
// four readable bytes.
unsigned int littleEndian32(const unsigned char* p) {
    return static_cast<unsigned int>(p[0]) | static_cast<unsigned int>(p[1]) << 8 |
           static_cast<unsigned int>(p[2]) << 16 | static_cast<unsigned int>(p[3]) << 24;
}

// The last four bytes (little-endian) are the CRC-32 of the bytes before them.
bool crcMatches(const unsigned char* data, std::size_t size) {
    // Without this test, size - 4 would wrap around to a huge number for short input. Exactly 4
    // bytes is accepted as an empty body, whose CRC is then compared.
    if (size < 4) return false;
    const int body = static_cast<int>(size - 4);
    return littleEndian32(data + body) == RXFile::crc32(data, body);
}

// setPopup has to come first because it clears both button actions. The true drops the action once
// it has run, so the captured object pointer isn't kept for a later box.
void messagePopup(const std::string& text, std::function<void()> action) {
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 0, text, 0.0f);
    popup->setButtonAction0(std::move(action), true);
}

}  // namespace

// --- Opening (state 2)

void LobbyTitle::drawStateOpening() {
    // The draw states run 0, 1, 2. State 0 decides whether the opening plays, 1 loads it and
    // starts the first cut, and 2 plays the cuts on each call until the last one ends or the
    // player skips.
    RXGraphics* g = RXGraphics::Instance();
    g->resetButton();
    switch (drawState) {
        case 0:
            if (showFullIntro) {
                // Returns with the loading popup requested and leaves the load to the next call,
                // so the popup can appear before loadAniData does its work.
                drawState = 1;
                RXUI::Instance()->showLoadingPopup();
            } else {
                if (openingAni) g->freeAniData(openingAni, true);
                openingAni = nullptr;
                doGoTitle();
            }
            return;
        case 1:
            // The animation is loaded only if none is held, since this pointer owns it and
            // doButtonSkip frees it. selectedIndex serves as the cut number and also as the
            // animation row that is drawn.
            if (!openingAni) openingAni = g->loadAniData("opening1", g->scale, true, false, true);
            selectedIndex = 0;
            cutTime = kFirstCut;
            drawState = 2;
            RXUI::Instance()->releaseLoadingPopup();
            RXSound::Instance()->playMusic("bg5.mp3", 0);
            return;
        default:
            break;
    }
    drawAni(openingAni, g->centerX, g->centerY, selectedIndex, &tickers[2]);
    cutTime -= g->frameTime;
    if (cutTime <= 0.0f) {
        doButtonOpeningNext();
        // When the last cut runs out, doButtonOpeningNext has already freed openingAni and moved
        // to state 1. Going on would add tap areas for a screen that has been left.
        if (state != 2) return;
    }
    // The tap area covers the whole screen in both cases. With the full intro a tap moves on by
    // one cut; otherwise it leaves the opening at once, and a visible skip button is drawn as
    // well.
    if (showFullIntro) {
        g->drawEmptyButton(
            0.0f, 0.0f, g->width, g->height, [this](int) { doButtonOpeningNext(); }, true, nullptr, 0, 0);
    } else {
        g->drawEmptyButton(
            0.0f, 0.0f, g->width, g->height, [this](int) { doButtonSkip(); }, true, nullptr, 0, 0);
        if (openingAni)
            g->drawButton(openingAni, kOpeningSkipRow, 0, platform::Vec2(0.0f, g->height),
                          [this](int) { doButtonSkip(); }, {.pressOffset = false});
    }
}

// Reached both from the timer and from a tap. The length is read before the index goes up: leaving
// cut 2 reads entry 2, which is 10, and then shows cut 3. The ticker restarts so that the new row
// plays from its beginning.
void LobbyTitle::doButtonOpeningNext() {
    if (selectedIndex >= kLastCut) {
        doButtonSkip();
        return;
    }
    cutTime = kCutLengths[selectedIndex];
    ++selectedIndex;
    tickers[2].reset(1);
}

// The common way out of the opening, for the skip button and for the end of the last cut. The
// pointer is cleared after the free, so a later visit to the opening loads the animation again.
void LobbyTitle::doButtonSkip() {
    if (openingAni) RXGraphics::Instance()->freeAniData(openingAni, true);
    openingAni = nullptr;
    doGoTitle();
}

void LobbyTitle::doGoTitle() {
    RXSound::Instance()->stopMusic();
    RXSound::Instance()->playMusic("title.mp3", 1);
    resetTicker();
    setState(1);
}

// --- Web links and the members nothing calls

void LobbyTitle::doButtonMarket() {
    // Shares its stored address with goAppUpdatePage. The two differ only in the draw state the
    // title continues from when the page is closed: kStart here, kDefaults there.
    drawState = kStart;
    RXUI::Instance()->showWebView(platform::UserDefault::getInstance()->getStringForKey(kStoreUrlSetting, ""));
}

void LobbyTitle::goAppUpdatePage() {
    drawState = kDefaults;
    RXUI::Instance()->showWebView(platform::UserDefault::getInstance()->getStringForKey(kStoreUrlSetting, ""));
}

void LobbyTitle::doButtonOpenURL(std::string url) {
    RXUI::Instance()->showWebView(url);
    drawState = kStart;
}

void LobbyTitle::loginComplete() {
    drawState = kAccountDecision;
    sweepAfterLogin();
}

void LobbyTitle::loginError() {
    PopupManager* popup = PopupManager::Instance();
    // The text comes from the last HTTP error. The title has to be set after setPopup, which
    // clears it, and the single button ends the game.
    popup->setPopup(0, 0, HttpRequestInfo::Instance()->errorText, 0.0f);
    popup->title = "Error";
    popup->setButtonAction0([] { LobbyManager::Instance()->gameExit(); }, true);
}

void LobbyTitle::onLoginSuccess() {
    UserDataManager::Instance()->loadLocalSetting();
    drawState = kFirstOpen;
}

void LobbyTitle::onSwitchAccountSuccess() {
    // Leaves the same state as a switch made in the conflict popup: account id 0 and a restart
    // from kIntegrity, so the new account goes through the checks again.
    drawState = kIntegrity;
    UserDataManager::Instance()->accountId = 0;
}

void LobbyTitle::doButtonSkipIntro() {
    freeTitleAnimations();
    GameManager::Instance()->setBattleTutorial();
}

void LobbyTitle::doButtonGoDownload() {
    drawState = kDownloading;
    popupArg = kSubNext;
    selectedIndex = 0;
    downloadStarted = true;
}

void LobbyTitle::doButtonCacelDownload() {
    setState(1);
    popupArg = kSubNext;
    drawState = kStart;
}

void LobbyTitle::drawTitleSpine() {
    RXGraphics* g = RXGraphics::Instance();
    constexpr int kSpineRow = 3;
    constexpr int kVersionRow = 19;
    g->drawAniOneFrame(titleUiAni, g->centerX, g->centerY, kSpineRow, 0, nullptr);
    g->drawAniOneFrame(titleUiAni, g->centerX, g->height, kVersionRow, 0, nullptr);
    // The version text is written into the animation's object before frame 1 of that row is drawn;
    // in the other order the frame would show the text of the previous draw.
    g->setObjStr(titleUiAni, kVersionRow, 1, 0, versionText());
    g->drawAniOneFrame(titleUiAni, 0.0f, 0.0f, kVersionRow, 1, nullptr);
}

// --- Local file checks

void LobbyTitle::saveFileRemoveAll() {
    // Works from the same file list as checkCRC_SaveFile, so a save added to RXSaveDataFiles is
    // covered by both. Names with no file behind them are passed over.
    RXFile* file = RXFile::Instance();
    for (const std::string& name : RXSaveDataFiles::Instance()->fileList)
        if (file->findApplicationData(name)) file->removeApplicationData(name);
}

bool LobbyTitle::checkCRC_SaveFile() {
    RXFile* file = RXFile::Instance();
    for (const std::string& name : RXSaveDataFiles::Instance()->fileList) {
        // A save that doesn't exist is no failure, so a fresh install with no files returns true.
        if (!file->findApplicationData(name)) continue;
        const std::string stored = file->readApplicationStrData(name);
        std::vector<unsigned char> plain(stored.size());
        // Set up anew for each file, because Decrypt takes the state by pointer. Sharing one state
        // would make a file's plain text depend on the files read before it.
        unsigned long cipherState = CCipher::kInitialState;
        if (!stored.empty())
            CCipher::Decrypt(plain.data(), reinterpret_cast<const unsigned char*>(stored.data()),
                             static_cast<int>(stored.size()), &cipherState);
        // Only files that carry the "ver" header and a version are checked; the main save
        // carries its CRC from version 3 on.
        if (plain.size() < 4 || std::memcmp(plain.data(), "ver", 3) != 0 || plain[3] == 0) continue;
        // The version is the raw byte after "ver". A 2 there lets the main save pass without a
        // comparison, while the same 2 in another listed file still goes on to crcMatches.
        if (name == UserDataManagerBase::SAVE_FILE_NAME && plain[3] <= 2) continue;
        if (!crcMatches(plain.data(), plain.size())) return false;
    }
    return true;
}

bool LobbyTitle::checkCRC_ResFile() {
    RXFile* file = RXFile::Instance();
    for (const char* table : kCheckedTables) {
        unsigned char* data = file->loadFileFromRes(std::string(table) + ".dat", "res/Data/");
        // Unlike a save, a table that can't be loaded fails the whole check.
        if (!data) return false;
        // dataSize belongs to the shared RXFile and describes the latest load, so it is read
        // before another file is loaded. A negative value is refused before the cast, which would
        // turn it into a very large size.
        const bool ok = file->dataSize >= 0 && crcMatches(data, static_cast<std::size_t>(file->dataSize));
        // The buffer belongs to this loop and is freed before the result is tested, so the early
        // return doesn't leak it.
        std::free(data);
        if (!ok) return false;
    }
    return true;
}

// --- Nickname popup (no draw-state row reaches it; the main lobby has its own)

void LobbyTitle::doNickNameSetting() {
    // The field is created before the popup opens, as drawNicknameSetting draws only the panel and
    // the button and never creates the field.
    drawState = kNicknamePopup;
    doButtonInputNickName();
    showPopup(0, 0);
}

void LobbyTitle::doButtonInputNickName() {
    RXGraphics* g = RXGraphics::Instance();
    // Every opening starts from an empty entry. The old field is removed first because the field
    // is found by its name, and two with the same name would leave one behind.
    UserDataManager::Instance()->nicknameInput.clear();
    removeTextBox();
    if (!g->layer) return;
    RXAnimationInfo* ani = PopupManager::Instance()->popupAni;
    AREARECT* area = g->getHitRect(ani, kNicknameRow, 2, 0, 0);
    // The size and place of the field come from frame 2 of the popup's row, so it follows the
    // artwork. Without a hit area the field gets a default size.
    const platform::Size size = area ? platform::Size(area->width, area->height) : platform::Size();
    auto field = platform::TextField::create(size, "back.png");
    field->setPosition(g->getObjPos(ani, kNicknameRow, 2, 0, nullptr));
    field->setPlaceHolder("Nickname");
    field->setMaxLength(kNicknameFieldMax);
    field->setPlaceholderFontColor(platform::Color3B{128, 128, 128});
    field->setFontColor(platform::Color3B{0, 0, 0});
    field->setReturnType(platform::TextField::ReturnType::Default);
    field->setInputMode(platform::TextField::InputMode::Any);
    field->setInputFlag(platform::TextField::InputFlag::Password);
    // Makes editBoxTextChanged receive the typing, which is the only way the text reaches
    // nicknameInput.
    field->setDelegate(this);
    field->setName(kNicknameField);
    g->layer->addChild(field, kNicknameOrder);
}

void LobbyTitle::drawNicknameSetting(unsigned char inputEnabled) {
    RXGraphics* g = RXGraphics::Instance();
    RXAnimationInfo* ani = PopupManager::Instance()->popupAni;
    // True once the closing has finished. The button is then inactive and the field is taken off
    // the layer, since it is a child of the layer and wouldn't vanish with the panel.
    const bool closed = getPopupScale();
    g->resetButton();
    const platform::Vec2 centre(g->centerX, g->centerY);
    g->setAniSize(popupScale);
    g->drawAniOneFrame(ani, centre, kNicknameRow, 0, nullptr);
    g->drawButton(ani, kNicknameRow, 1, centre, [this](int) { doNickNameChange(); },
                  {.active = inputEnabled != 0 && !closed, .pressOffset = false});
    g->setBackButtonAction([this](int) { hideNicknameSetting(); }, 1);
    if (!inputEnabled) LobbyManager::Instance()->drawLoading();
    // The size is shared by all drawing, so it goes back to 1 for whatever is drawn next.
    g->setAniSize(1.0f);
    if (closed) removeTextBox();
}

// The tests run from the plainest to the narrowest: empty, then characters, then length, and only
// the first problem is reported. Dismissing that message opens the entry again with an empty
// field. The text is still available after the field is gone because editBoxTextChanged stored it.
// The request's two handlers are set before it is sent.
void LobbyTitle::doNickNameChange() {
    hidePopup(0, 1, 0);
    removeTextBox();
    UserDataManager* user = UserDataManager::Instance();
    const std::string text = user->nicknameInput;
    int problem = 0;
    if (text.empty())
        problem = kTextNicknameEmpty;
    else if (RXUtil::containsSpaceOrSpecialChar(text))
        problem = kTextNicknameCharacters;
    else if (!RXUtil::isValidString(text, kNicknameMin, kNicknameMax))
        problem = kTextNicknameLength;
    if (problem) {
        messagePopup(RXStringTable::text(problem), [this] { doNickNameSetting(); });
        return;
    }
    user->requestedNickname = text;
    HttpManager* http = user->getHttpManager();
    http->setOkAction([this] { nickNameChangeComplete(); });
    http->setErrorAction([this] { nickNameChangeFail(); });
    http->doNetSendChangeNickName();
}

void LobbyTitle::hideNicknameSetting() {
    hidePopup(kResultDeclined, 1, 0);
    removeTextBox();
}

void LobbyTitle::removeTextBox() {
    RXGraphics* g = RXGraphics::Instance();
    // Does nothing when there is no layer or no field, which is why the callers don't test first.
    if (g && g->layer && g->layer->getChildByName(kNicknameField)) g->layer->removeChildByName(kNicknameField);
}

void LobbyTitle::nickNameChangeComplete() {
    UserDataManager::Instance()->setBoolForKey("IS_SET_NICKNAME", 1);
    drawState = kAccountDecision;
}

// The popup was already hidden when the request was sent, so a failed request has to build the
// field and open the popup again.
void LobbyTitle::nickNameChangeFail() {
    drawState = kNicknamePopup;
    doButtonInputNickName();
    showPopup(0, 0);
}

void LobbyTitle::editBoxTextChanged(platform::TextField*, const std::string& text) {
    UserDataManager::Instance()->nicknameInput = text;
}
