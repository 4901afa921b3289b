#pragma once
#include <memory>
#include <string>

#include "graphics/RXUICanvas.h"
#include "graphics/SCROLL.h"
#include "platform/TextField.h"

class RXAnimationInfo;

// The title screen and the game's boot sequence. The lobby manager makes it once and calls
// init() whenever the lobby enters state 0; paint() runs one frame of a numbered draw-state
// machine that, one step a frame, loads the remote configuration, downloads newer content,
// checks the data tables, waits for touch to start, checks the player id and lets the player
// pick a channel, logs in, decides on the account (deletion requested, blocked, a guest's link
// offer), downloads the saves, checks the network, pings and enters the game (game state 1,
// the battle's loading, the lobby's loading).
//
// Every server step starts a request on a worker and parks in a waiting draw state that only
// draws the loading spinner; the request's success or error action, run on the frame thread,
// moves the draw state on. So every change of drawState happens on the frame thread.
//
// Files: LobbyTitle.cpp (life cycle, the per-frame art, the draw-state table, the account
// decision, ping and entry), LobbyTitleDownload.cpp (the content download run and its bar),
// LobbyTitleLink.cpp (the guest's link offer and the conflict popup), LobbyTitleExtras.cpp
// (the opening, web links, the nickname popup, the file checks and the members nothing calls).
class LobbyTitle : public RXUICanvas, public platform::TextFieldDelegate {
public:
    // --- draw states (the boot steps)
    static constexpr int kStart = 0;
    static constexpr int kIdle1 = 9999999;
    static constexpr int kIdle2 = 9997;
    static constexpr int kFirstOpen = 10004;
    static constexpr int kDefaults = 10003;
    static constexpr int kRemoteData = 13;
    static constexpr int kRemoteDataWait = 14;
    static constexpr int kCheckDownloads = 55555;
    static constexpr int kDownloadStart = 55557;
    static constexpr int kDownloading = 55556;
    // The run failed kDownloadAttempts times in a row; its popup is open.
    static constexpr int kDownloadFailed = 55558;
    static constexpr int kIntegrity = 10000;
    static constexpr int kIntegrityWarning = 9980;
    static constexpr int kIntegrityReset = 9990;
    static constexpr int kTouchToStart = 9983;
    static constexpr int kCheckPlayerId = 540000;
    static constexpr int kCheckPlayerIdWait = 540001;
    static constexpr int kChannelList = 540100;
    static constexpr int kLogin = 9981;
    static constexpr int kLoginWait = 9982;
    static constexpr int kAccountDecision = 9999;
    static constexpr int kDeletionPopup = 520000;
    static constexpr int kCancelDeletion = 520001;
    static constexpr int kCancelDeletionWait = 52002;
    static constexpr int kBlockedPopup = 530000;
    static constexpr int kLinkSelect = 33333;
    static constexpr int kLinkConflict = 10001;
    static constexpr int kSaveDownload = 500000;
    static constexpr int kSaveDownloadWait = 500001;
    static constexpr int kPing = 1;
    static constexpr int kPingWait = 510001;
    static constexpr int kEnterGame = 7;
    static constexpr int kNicknamePopup = 8;
    // Where a return to the title starts after another device took the account: the first
    // frame's set-up and the two idle frames are skipped.
    static constexpr int kConflictDrawState = kFirstOpen;

    // --- download sub-steps (popupArg while kDownloading)
    static constexpr int kSubNext = 0;
    static constexpr int kSubFetch = 1;
    static constexpr int kSubWait = 99;
    static constexpr int kSubDone = 100;
    // Failed runs in a row before the player is asked; each earlier one starts again at once.
    static constexpr int kDownloadAttempts = 3;
    // The stored resource version an integrity failure goes back to.
    static constexpr int kBaseResourceVersion = 15;

    // --- link popup results
    static constexpr int kResultLinked = 2;
    static constexpr int kResultFailed = 1;
    static constexpr int kResultDeclined = -1;

    // --- settings
    // The content-delivery base URL (its path ends in "/gl/"); empty: the game API's origin
    // + "/gl/".
    static constexpr const char* kCdnUrlSetting = "CDN_URL";
    static constexpr const char* kInquiryUrlSetting = "INQUIRY_URL";
    static constexpr const char* kStoreUrlSetting = "STORE_URL";
    static constexpr const char* kNicknameField = "NICK_NAME";

    LobbyTitle();
    ~LobbyTitle() override;

    void init() override;
    void release() override;
    void setState(int s) override;
    void paint() override;
    // The renderer's per-frame hit test resolves the title's buttons.
    void touchPressEvent(float, float, int) override {}
    void touchReleaseEvent(float, float, int) override {}
    void touchMoveEvent(float, float, int) override {}

    // --- the boot (LobbyTitle.cpp)
    void drawStateTitle();
    void getRemoteDataComplete();
    void getRemoteDataError();
    void getRemoteDataRequest();
    // The success action of the player-id check: the channel, or the list of channels.
    void doChannelChoice();
    void drawChannelList();
    void doAccountDecision();
    // The network check after the save download.
    void loadPass();
    // Starts the next report an earlier run still owes, from the one numbered from on: 0 the
    // Fenrir fight's damage, then the spending events' board scores by their place in the
    // event manager's list (1 + place). True: started; its outcome, success or not, moves on to the
    // next one and, after the last, to the ping, so each goes at most once a boot.
    bool sendOwedReport(std::size_t from = 0);
    // The ping before entering the game; retried each frame while the sync worker is busy.
    void doButtonNext();
    // The ping's success: draw state 7 and the first game-log entry.
    void onPingComplete();
    // Leaves the title for the game, in the nine steps of draw state 7.
    void enterGame();

    // --- content download (LobbyTitleDownload.cpp)
    void drawCheckCDNDownloadFiles();
    void drawCDNDownloadPopup();
    void drawCDNDownloadFiles();
    void drawDownloadProgress();
    // The content-delivery base URL, ending in "/".
    static std::string cdnBaseUrl();
    // A content file name the title fetches: no folder part, no "..".
    static bool isPlainFileName(const std::string& name);
    void onDownloadRunFailed();

    // --- link offer (LobbyTitleLink.cpp)
    void setScrollLinkAccount();
    void doLinkAccountPopup();
    void drawLinkAccountSelect(unsigned char inputEnabled);
    void doHiveLinkAccount(std::string provider);
    void hideLinkAccountSelectPopup(int result);
    void onLinkAccountSuccess();
    void onLinkAccountFail();
    void onLinkAccountConflict();
    void LinkAccountSuccessPopup();
    void doAccountLinkComplete();
    void doAccountLinkFailGoToComplete();
    void drawLinkAccountConflict(unsigned char inputEnabled);
    void doButtonConflictKeepAccount();
    void doButtonConflictSwitchAccount();
    void hideConflictPopup(int result);
    void onSwitchAccountErrorExit();
    // While the API client is busy or the platform SDK call runs, the popups take no input.
    static bool linkInputEnabled();

    // --- opening, links, nickname, checks, uncalled (LobbyTitleExtras.cpp)
    void drawStateOpening();
    void doGoTitle();
    void doButtonSkip();
    void doButtonOpeningNext();
    void drawStateCompanyCi() { setState(1); }
    void signin() {}
    void doResetAccount() {}
    void SetProductList() {}
    void doButtonSelectSever(int) {}
    void loginComplete();
    void loginError();
    void loginRequest() { drawState = kIntegrity; }
    void onLoginSuccess();
    void onSwitchAccountSuccess();
    void doButtonSkipIntro();
    void doButtonMarket();
    void goAppUpdatePage();
    void doButtonOpenURL(std::string url);
    void doButtonError() { drawState = kStart; }
    void doButtonGoDownload();
    void doButtonCacelDownload();
    void drawTitleSpine();
    // Removes every listed save file present in the download folder (also the lobby's logout).
    static void saveFileRemoveAll();
    bool checkCRC_SaveFile();
    bool checkCRC_ResFile();
    void doNickNameSetting();
    void doButtonInputNickName();
    void drawNicknameSetting(unsigned char inputEnabled);
    void doNickNameChange();
    void hideNicknameSetting();
    void removeTextBox();
    void nickNameChangeComplete();
    void nickNameChangeFail();
    void editBoxEditingDidBegin(platform::TextField*) override {}
    void editBoxEditingDidEnd(platform::TextField*) override {}
    void editBoxTextChanged(platform::TextField* field, const std::string& text) override;
    void editBoxReturn(platform::TextField*) override {}

    // The version line: "Ver:" + application version + " Res:" + resource version.
    std::string versionText() const;

    RXAnimationInfo* titleAni = nullptr;
    RXAnimationInfo* titleUiAni = nullptr;
    RXAnimationInfo* loginAni = nullptr;
    RXAnimationInfo* openingAni = nullptr;
    bool showFullIntro = true;
    bool downloadStarted = false;
    // The canvas's list: channels on the title, providers in the link popup.
    SCROLL scroll;
    // Failed download runs in a row.
    int downloadFailures = 0;
    // Seconds left of the current opening cut.
    float cutTime = 0.0f;
    // Counts down from a positive value with a black cover at that alpha; nothing sets it.
    float fadeTimer = 0.0f;
    // Frames entered through draw state 7, for the host's log.
    int entered = 0;

private:
    void drawTitleArt();
    void startRemoteData();
    void startPlayerIdCheck();
    void startLogin();
    void startCancelDeletion();
    void startSaveDownload();
    void openPopup(const std::string& message, const std::string& title = std::string());
    void freeTitleAnimations();
};
