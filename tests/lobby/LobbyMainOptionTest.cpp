// The options popup, the account link with its conflict, deletion and logout, the nickname
// popup and the start notice, driven through the full frame against the local game server and
// the account SDK stand-in.
#include <algorithm>
#include <optional>

#include "GameState.h"
#include "battle/GameManager.h"
#include "frame/LobbyManager.h"
#include "platform/Application.h"
#include "platform/Director.h"
#include "engine/RXFile.h"
#include "engine/RXSaveDataFiles.h"
#include "engine/RXSound.h"
#include "engine/RXStringTable.h"
#include "guild/GuildInfo.h"
#include "lobby/LobbyServerFixture.h"
#include "online/HivePlugin.h"
#include "online/HttpManager.h"
#include "online/HttpRequestInfo.h"
#include "platform/AccountSdk.h"
#include "platform/TextField.h"
#include "platform/UserDefault.h"
#include "player/ItemInfo.h"
#include "player/RewardPayout.h"
#include "store/LobbyStore.h"
#include "store/StoreManager.h"
#include "support/ScopedLoopbackClient.h"
#include "support/ScopedServices.h"
#include "support/TestGameServer.h"

namespace lobbytest {
namespace lobbymainoptiontest {
namespace {

using Button = testsupport::ScreenDriver::Button;
using Op = platform::AccountSdk::Operation;
using ServerLobbyTest = lobbytest::ServerLobbyTest;

// Takes the server fixture as it stands. OptionsUncalled further down is a separate suite because
// it swaps in a string table of its own.
class Options : public ServerLobbyTest {};

// --- Options

TEST_F(Options, TheRowsFollowTheLanguageAndTheKrRowsStartWithThePlayerId) {
    // The row list is built when the popup opens, which is why the test opens it a second time
    // after changing the language. Rows 1 and 2 are there in both cases; "kr" adds 0 in front and
    // 3 and 4 behind.
    main()->doShowOption();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupOption);
    EXPECT_EQ(main()->optionRows, (std::vector<int>{1, 2}));
    settle();
    EXPECT_TRUE(hasText(ui(422)));
    EXPECT_TRUE(hasText(ui(423)));

    g->languageCode = "kr";
    player()->playerId = "P-77";
    main()->doShowOption();
    EXPECT_EQ(main()->optionRows, (std::vector<int>{0, 1, 2, 3, 4}));
    settle();
    bool idRow = false;
    // Matches the start of the line only, so the text after "Ch:" is left open.
    for (const std::string& t : driver->texts()) idRow = idRow || t.rfind("ID P-77 Ch:", 0) == 0;
    EXPECT_TRUE(idRow);
    capture("options-kr");
}

TEST_F(Options, ATapOnTheClosingAreaClosesWithMinusOne) {
    main()->doShowOption();
    settle();
    capture("options");
    // Inside the panel, on no row and no button.
    driver->tap(90.0f, 300.0f);
    // The popup closes with a motion over several frames, so the result is read after drawState
    // has reached 0.
    ASSERT_TRUE(driver->runUntil([this] { return main()->drawState == 0; }, std::chrono::seconds(60)));
    // -1 stands for closed without choosing anything.
    EXPECT_EQ(main()->popupResult, -1);
}

TEST_F(Options, ASwitchShowsItsNewStateOnTheNextFrameAndIsStored) {
    RXSound* sound = RXSound::Instance();
    // Both switches start on, because the test looks for the change from frame 2 (on) to frame 3
    // (off).
    sound->setMusic(true);
    sound->setEffect(true);
    main()->doShowOption();
    settle();
    struct Case {
        int onFrame;
        const char* key;
    } cases[] = {{2, "MUSIC"}, {2, "EFFECT"}};
    for (int row = 0; row < 2; ++row) {
        // The row's switch: the nth "on" button of the list.
        const Button* on = nullptr;
        int seen = 0;
        // The switches carry no name, so they are counted in drawing order; seen goes up only for
        // a button that passes the other tests. Frame 3 has to count too: in the second round the
        // music switch is already off, and without it the effect switch would be found at position
        // 0 instead of 1.
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menu1Ani && b.row == 49 && (b.frame == 2 || b.frame == 3) && seen++ == row) on = &b;
        ASSERT_NE(on, nullptr) << row;
        EXPECT_EQ(on->frame, cases[row].onFrame);
        driver->tapButton(*on);
        driver->frame();
        // The search is repeated from zero because the first pointer refers to the buttons of an
        // earlier frame.
        seen = 0;
        const Button* now = nullptr;
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menu1Ani && b.row == 49 && (b.frame == 2 || b.frame == 3) && seen++ == row) now = &b;
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->frame, 3) << cases[row].key;
        // The default passed is true, so a key that was never written would fail here. False
        // proves that the new state was stored.
        EXPECT_FALSE(platform::UserDefault::getInstance()->getBoolForKey(cases[row].key, true)) << cases[row].key;
    }
    EXPECT_FALSE(sound->isMusicOn());
    EXPECT_FALSE(sound->isEffectOn());
    // The sound object is shared by the whole program, so it is left switched on for the tests
    // that follow.
    sound->setMusic(true);
    sound->setEffect(true);
}

TEST_F(Options, ABottomTypeOutsideZeroToTenHasNoTitleAndNoAction) {
    main()->doShowOption();
    settle();
    // -1 and 11 lie directly outside the valid range, 99 far outside. Such a type must leave the
    // options open and show no message.
    for (int type : {-1, 11, 99}) {
        EXPECT_EQ(main()->getBottomOptionTitle(type), "") << type;
        main()->doBottomButtonOption(type);
        driver->frame();
        EXPECT_EQ(main()->drawState, LobbyMain::kPopupOption);
        EXPECT_FALSE(popup()->isOpen);
    }
    EXPECT_EQ(main()->getBottomOptionTitle(10), ui(895));
    // Guards the comparison above, which would also hold if the title and the table entry were
    // both empty.
    EXPECT_FALSE(ui(895).empty());
}

// --- Nickname

TEST_F(Options, TheNicknameIsCheckedHereSentOnceAndThenItsButtonIsGreyAndInert) {
    platform::Node* layer = g->layer;
    main()->doShowOption();
    settle();
    const Button* nick = menu1(49, 4);
    ASSERT_NE(nick, nullptr);
    driver->tapButton(*nick);
    ASSERT_TRUE(
        driver->runUntil([this] { return main()->drawState == LobbyMain::kPopupNickname; }, std::chrono::seconds(60)));
    settle();
    capture("nickname");
    auto* field = dynamic_cast<platform::TextField*>(layer->getChildByName(LobbyMain::kNicknameField));
    ASSERT_NE(field, nullptr);
    // The field takes more than the 12 characters the check allows, so a name that is too long can
    // be typed and gets its message.
    EXPECT_EQ(field->getMaxLength(), 16);
    EXPECT_EQ(field->getLocalZOrder(), 9999999);

    struct Case {
        // One value is written as two adjoining literals, because the hex escape would otherwise
        // take the letters abc as further hex digits.
        std::string typed;
        // The string table number of the message. Characters are checked before length: "a b" has
        // three characters and gets 1570 for its space, while "abc", equally short, gets 1569.
        // Three letters are too few and thirteen too many.
        int refusal;
    } cases[] = {{"", 1566},
                 {"a b", 1570},
                 {"ab!", 1570},
                 {"\xE2\x80\x9C"
                  "abc",
                  1570},
                 {"abc", 1569},
                 {"abcdefghijklm", 1569}};
    for (const Case& c : cases) {
        // The text is put where the popup picks it up, without going through the field.
        player()->pendingText = c.typed;
        const Button* ok = popupButton(12, 3);
        ASSERT_NE(ok, nullptr);
        driver->tapButton(*ok);
        driver->frame();
        ASSERT_TRUE(popup()->isOpen) << c.typed;
        EXPECT_EQ(popup()->message, ui(c.refusal)) << c.typed;
        // The field is taken off the layer while the message is open. It comes back, with the
        // pending text emptied, in a frame after the message has closed, hence the extra frame
        // below.
        EXPECT_EQ(layer->getChildByName(LobbyMain::kNicknameField), nullptr);
        popup()->doButton0();
        ASSERT_TRUE(driver->runUntil([this] { return !popup()->isOpen; }, std::chrono::seconds(60)));
        driver->frame();
        EXPECT_NE(layer->getChildByName(LobbyMain::kNicknameField), nullptr) << "a new, empty field";
        EXPECT_EQ(player()->pendingText, "");
        EXPECT_EQ(main()->drawState, LobbyMain::kPopupNickname);
    }
    EXPECT_TRUE(paths().empty()) << "nothing refused is sent";

    // A failure keeps the flag down and brings a new field.
    gameserver::ScriptedReply refused;
    // The name sent next passes the local check, so this is the first request of the test and its
    // failure comes from the server.
    refused.status = 503;
    refused.body = "down";
    server.server().scripts().add("/api/v1/user/change_nickname", refused);
    player()->pendingText = "Brave";
    driver->tapButton(*popupButton(12, 3));
    ASSERT_TRUE(waitFor([this] { return popup()->isOpen; }));
    EXPECT_EQ(accountProfile()->nicknameSet, 0);
    popup()->doButton0();
    ASSERT_TRUE(driver->runUntil([this] { return !popup()->isOpen; }, std::chrono::seconds(60)));
    driver->frame();
    EXPECT_NE(layer->getChildByName(LobbyMain::kNicknameField), nullptr);

    // Twelve three-byte characters are twelve characters. The back key waits for the request.
    gameserver::ScriptedReply answer;
    answer.status = 200;
    answer.body = R"({"result":0,"data":{}})";
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "\xEA\xB0\x80";
    // Removes the 503 reply, so that the next request can only meet the successful one.
    server.server().scripts().clear();
    server.server().scripts().add("/api/v1/user/change_nickname", answer);
    // Keeps the server's answer back until open() is called. Without it the reply could arrive
    // before the back key is pressed, and the busy state would not be tested.
    testsupport::HeldReply held(server.server(), "/api/v1/user/change_nickname");
    player()->pendingText = twelve;
    driver->frame();
    driver->tapButton(*popupButton(12, 3));
    ASSERT_TRUE(waitFor([&] { return held.waiting(); })) << "no nickname change reached the server";
    driver->frame();
    ASSERT_TRUE(HttpRequestInfo::Instance()->busy);
    driver->backKey();
    driver->frame();
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupNickname);
    EXPECT_FALSE(popup()->isOpen);
    // From here the answer can arrive. Success leads back to the options, not to the main screen.
    held.open();
    ASSERT_TRUE(waitFor([this] { return main()->drawState == LobbyMain::kPopupOption; }));
    Json::Value body;
    ASSERT_TRUE(Json::Reader().parse(lastBody("v1/user/change_nickname"), body));
    EXPECT_EQ(body["nickname"].asString(), twelve);
    // The success is recorded twice, in the battle profile and as an account setting.
    EXPECT_EQ(accountProfile()->nicknameSet, 1);
    EXPECT_TRUE(player()->getBoolForKey("IS_SET_NICKNAME", 0));

    settle();
    nick = menu1(49, 4);
    ASSERT_NE(nick, nullptr);
    capture("options-nickname-set");
    driver->tapButton(*nick);
    // Enough frames for a popup or a change of state to show itself if the button still reacted.
    driver->frames(30);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupOption) << "pressing it changes nothing";
}

// --- Account link

TEST_F(Options, ClosingTheProviderListOrItsBackKeyLeadsToTheOptions) {
    // The first round uses the list's own close button, the second the back key. Both must end in
    // the options even though doLinkAccount was called directly here.
    for (bool back : {false, true}) {
        main()->doLinkAccount();
        settle();
        capture("link-select");
        if (back) {
            EXPECT_TRUE(driver->backKey());
        } else {
            ASSERT_NE(popupButton(8, 4), nullptr);
            driver->tapButton(*popupButton(8, 4));
        }
        ASSERT_TRUE(
            driver->runUntil([this] { return main()->drawState == LobbyMain::kPopupOption; }, std::chrono::seconds(60)))
            << back;
        // Closes the options as well, so that the second round starts with nothing open.
        main()->doButtonHidePopup();
        ASSERT_TRUE(driver->runUntil([this] { return main()->drawState == 0; }, std::chrono::seconds(60)));
    }
}

TEST_F(Options, AConflictOpensItsPopupWithoutBackAndKeepReturnsToTheOptionsThenClosesThem) {
    scriptSdk(Op::Connect, -1200007);
    main()->doLinkAccount();
    settle();
    driver->tapButton(*popupButton(8, 1));
    ASSERT_TRUE(waitFor([this] { return main()->drawState == LobbyMain::kPopupLinkConflict; }));
    settle();
    capture("link-conflict");
    driver->backKey();
    // Gives a wrongly accepted back key time to take effect before the popup is checked.
    driver->frames(10);
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupLinkConflict) << "no back key";
    EXPECT_FALSE(popup()->isOpen) << "and no quit question either";

    scriptSdk(Op::ResolveConflict, -1200047);
    // Button 2 keeps the current account. The options appear at once and close again when the SDK
    // reports success, so the two waits below must stay in this order.
    driver->tapButton(*popupButton(14, 2));
    ASSERT_TRUE(waitFor([this] { return main()->drawState == LobbyMain::kPopupOption; }));
    ASSERT_TRUE(waitFor([this] { return main()->drawState == 0; })) << "closed by the SDK's success";
    EXPECT_TRUE(paths().empty()) << "keeping the account asks the server nothing";
}

TEST_F(Options, ALinkWhoseReportFailsPaysNothingAndKeepsTheList) {
    gameserver::ScriptedReply refused;
    refused.status = 503;
    refused.body = "down";
    // The SDK part of the link still succeeds; what fails is the report to the game server. The
    // reward hangs on that report, so the jewels and the paid flag must stay as they were.
    server.server().scripts().add("/api/v1/auth/link_account", refused);
    const long long before = jewels();
    main()->doLinkAccount();
    settle();
    driver->tapButton(*popupButton(8, 1));
    ASSERT_TRUE(waitFor([this] { return popup()->isOpen; }));
    EXPECT_EQ(popup()->title, HttpManager::kErrorTitle) << popup()->message;
    popup()->doButton0();
    driver->frames(30);
    // The provider list stays open, and with the flag still at 0 a later link can pay.
    EXPECT_EQ(main()->drawState, LobbyMain::kPopupLinkSelect);
    EXPECT_EQ(jewels(), before);
    EXPECT_EQ(accountProfile()->linkRewardPaid, 0);
}

TEST_F(Options, ALinkPaysItsRewardOnceAndAnEmptyListStillOpensTheTitledPopup) {
    const long long before = jewels();
    main()->doLinkAccount();
    settle();
    driver->tapButton(*popupButton(8, 1));
    ASSERT_TRUE(waitFor([this] { return popup()->isOpen; }));
    EXPECT_EQ(popup()->message, ui(894));
    popup()->doButton0();
    ASSERT_TRUE(waitFor([this] { return main()->drawState == LobbyMain::kPopupOption; }));
    // The reward is 100 jewels, paid once the server has accepted the link.
    EXPECT_EQ(jewels(), before + 100);
    EXPECT_EQ(RX::buyRewardTitle(), ui(1609));
    EXPECT_EQ(accountProfile()->linkRewardPaid, 1);
    // The payment is part of the account's battle profile document.
    accountProfile()->save(0);
    // save() puts the document into the pending data, so the flag can be checked before anything
    // is uploaded.
    const auto saved = NetDataManager::Instance()->pendingSaveData();
    ASSERT_EQ(saved.count("player_battle"), 1u);
    EXPECT_EQ(saved.at("player_battle")["LINK_REWARD"].asInt(), 1);
    // A second link, or the title's link reward after it, pays nothing.
    main()->doAccountLinkReward();
    // linkRewardPaid is 1 by now and stops the second payment.
    EXPECT_EQ(jewels(), before + 100);

    // The flag is lowered and the reward list emptied to reach the other case: there is something
    // to announce but nothing to pay. The title is cleared too, so that finding it again shows
    // that this call has set it.
    accountProfile()->linkRewardPaid = 0;
    player()->linkingRewards.clear();
    RX::buyRewardTitle().clear();
    main()->doAccountLinkReward();
    EXPECT_EQ(RX::buyRewardTitle(), ui(1609));
    EXPECT_TRUE(lobby()->buyRewards.rewards.empty());
}

TEST_F(Options, ASwitchDropsTheUnsentProgressAndReturnsToTheTitle) {
    // Queues a save by hand. Without it the later check for an empty queue would hold even if the
    // switch dropped nothing.
    NetDataManager::Instance()->setSaveData("player_battle", Json::Value(Json::objectValue));
    ASSERT_FALSE(NetDataManager::Instance()->pendingSaveData().empty());
    scriptSdk(Op::Connect, -1200007);
    scriptSdk(Op::SwitchAccount, -1200020, true);
    main()->doLinkAccount();
    settle();
    driver->tapButton(*popupButton(8, 1));
    ASSERT_TRUE(waitFor([this] { return main()->drawState == LobbyMain::kPopupLinkConflict; }));
    settle();
    driver->tapButton(*popupButton(14, 3));
    // An account id of 0 means signed out.
    ASSERT_TRUE(waitFor([this] { return player()->accountId == 0; }));
    // The queued progress belongs to the account being left, so it must not stay behind for the
    // next one.
    EXPECT_TRUE(NetDataManager::Instance()->pendingSaveData().empty());
    ASSERT_TRUE(waitFor([this] { return lobby()->state == LobbyManager::kStateTitle; }));
}

TEST_F(Options, DeletionInAGuildIsRefusedWithoutARequest) {
    // Any guild id other than 0 counts as membership, and that alone refuses the deletion.
    player()->getGuildInfo()->guildId = 7;
    main()->doBottomButtonOption(6);
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, ui(1919));
    // A request would need some frames to get out, so the empty list is checked after them.
    driver->frames(10);
    EXPECT_TRUE(paths().empty());
    player()->getGuildInfo()->guildId = 0;
}

TEST_F(Options, ALogoutUploadsTheAssetsFirstAndAfterTheSignOutTheLocalSavesAreGone) {
    RXFile* file = RXFile::Instance();
    // A reference to the real list of save files, not a copy, so a name added here is also seen by
    // the logout.
    std::vector<std::string>& names = RXSaveDataFiles::Instance()->fileList;
    if (names.empty()) names.push_back(UserDataManagerBase::SAVE_FILE_NAME);
    // The file has to exist first, or its absence at the end would prove nothing.
    ASSERT_TRUE(file->writeApplicationStrData("saved", names.front()));
    main()->doBottomButtonOption(10);
    ASSERT_TRUE(waitFor([this] { return popup()->isOpen; }));
    ASSERT_FALSE(paths().empty());
    // The upload comes before the question: the popup is awaited first, and by then the request
    // has already reached the server.
    EXPECT_EQ(paths().front(), "/api/v1/user/update_assets");
    EXPECT_EQ(popup()->message, ui(898));
    // Asking deletes nothing yet. The local saves go after the player confirms, once the sign-out
    // is through.
    EXPECT_TRUE(file->findApplicationData(names.front()));
    popup()->doButton0();
    ASSERT_TRUE(waitFor([&] { return !file->findApplicationData(names.front()); }));
    EXPECT_EQ(player()->accountId, 0u);
    ASSERT_TRUE(waitFor([this] { return lobby()->state == LobbyManager::kStateTitle; }));
}

// --- Start notice

TEST_F(Options, TheTickedBoxHidesTheNoticeForTheRestOfTheWeekdayAndUntickingBringsItBack) {
    // noticeOn says that there is a notice, noticeFlag that it should be shown. The tick box
    // changes the second.
    UserDataManager* user = player();
    user->noticeOn = 1;
    user->noticeFlag = true;
    main()->doShowNoticePopup();
    settle();
    capture("notice");
    const Button* box = popupButton(13, 5);
    ASSERT_NE(box, nullptr);
    driver->tapButton(*box);
    driver->frame();
    EXPECT_FALSE(user->noticeFlag);
    main()->hideNoticePopup();
    ASSERT_TRUE(driver->runUntil([this] { return main()->drawState == 0; }, std::chrono::seconds(60)));
    // Reads the stored choice again, as a restart would, so the flag must have been saved and not
    // just changed in memory.
    user->init();  // a new start on the same weekday
    EXPECT_FALSE(user->noticeFlag);

    // Raised by hand because the stored choice from the first half still keeps the notice hidden.
    user->noticeFlag = true;
    main()->doShowNoticePopup();
    settle();
    driver->tapButton(*popupButton(13, 5));  // ticked
    driver->frame();
    driver->tapButton(*popupButton(13, 5));  // and unticked again
    driver->frame();
    // Two presses cancel each other, and the init() below shows that the stored choice was
    // withdrawn as well.
    EXPECT_TRUE(user->noticeFlag);
    main()->hideNoticePopup();
    ASSERT_TRUE(driver->runUntil([this] { return main()->drawState == 0; }, std::chrono::seconds(60)));
    user->init();
    EXPECT_TRUE(user->noticeFlag);
}

TEST_F(Options, TheShopButtonLeadsToItsStoreTabAndAnyOtherTargetOnlyCloses) {
    struct Case {
        // The store tab to open. 1 leads there; -1, -5 and 7 are not usable tabs, so the button
        // then just closes the notice.
        int configured;
        bool toStore;
    } cases[] = {{1, true}, {-1, false}, {7, false}, {-5, false}};
    // A closed store would answer with its lock hint instead of opening.
    player()->getStoreManager()->open = 1;
    for (const Case& c : cases) {
        main()->setState(LobbyMain::kTabMain);
        player()->noticeGoShopState = c.configured;
        player()->noticeFlag = true;
        main()->doShowNoticePopup();
        settle();
        const Button* shop = nullptr;
        for (const Button& b : driver->buttons())
            if (b.anim == main()->menu2Ani && b.row == 25 && b.frame == 2) shop = &b;
        ASSERT_NE(shop, nullptr);
        driver->tapButton(*shop);
        ASSERT_TRUE(driver->runUntil([this] { return main()->drawState == 0; }, std::chrono::seconds(60)));
        driver->frame();
        // Compares two truth values, so for the other targets the check is that the store was not
        // entered.
        EXPECT_EQ(main()->state == LobbyMain::kTabStore, c.toStore) << c.configured;
        if (c.toStore) {
            EXPECT_EQ(lobby()->lobbyStore->selectedTab, c.configured);
        }
        // Leaving through the shop button also takes the flag down, whatever the target was.
        EXPECT_FALSE(player()->noticeFlag);
        EXPECT_FALSE(popup()->isOpen);
    }
}

TEST_F(Options, AnUnknownPictureRowDrawsNoPictureAndTheBackKeyClosesWhileARequestRuns) {
    player()->noticeAniIdx = 9999;
    // -1 is the answer for a picture row that does not exist, here 9999. For a row that does exist
    // the number comes back unchanged, as with 26 below.
    EXPECT_EQ(main()->noticePicturePart(), -1);
    player()->noticeAniIdx = 26;
    EXPECT_EQ(main()->noticePicturePart(), 26);
    main()->doShowNoticePopup();
    settle();
    EXPECT_TRUE(hasText("JEWEL FESTIVAL"));
    // Pretends that a request is running. The nickname popup ignores the back key in that case;
    // the notice must still close.
    HttpRequestInfo::Instance()->busy = true;
    driver->backKey();
    // The result is kept and checked after busy has been lowered, so that a failure does not leave
    // the shared flag up.
    const bool closed = driver->runUntil([this] { return main()->drawState == 0; }, std::chrono::seconds(60));
    HttpRequestInfo::Instance()->busy = false;
    EXPECT_TRUE(closed);
}

TEST_F(Options, EveryCaseHelpButtonShowsTheUnderConstructionMessage) {
    for (int type : {1000, 2000, 2009, 2014}) {
        main()->doButtonShowCaseHelpPopup(type, 1);
        ASSERT_TRUE(popup()->isOpen);
        EXPECT_EQ(popup()->message, "Soon");
        EXPECT_EQ(main()->drawState, 0);
        // Closed in each round, so that the next isOpen check is met by that round's own message.
        closeBox();
    }
}

// --- Options members nothing reaches yet

class OptionsUncalled : public ServerLobbyTest {
protected:
    void SetUp() override {
        ServerLobbyTest::SetUp();
        // A failed assertion in the base SetUp returns from that function alone, so this one has
        // to stop by itself before it uses a half-built fixture.
        if (HasFatalFailure()) return;
        // The old table is destroyed before the new one is built. Plain assignment would do it the
        // other way round, with the old destructor running last.
        texts.reset();
        texts = std::make_unique<testsupport::ScopedStringTable>(
            std::map<int, std::string>{{kYes, "Yes"}, {kNo, "No"}, {kOk, "OK"}, {380, "ui380"}, {583, "ui583"},
                                       {898, "ui898"}, {978, "ui978"}});
    }
};

TEST_F(OptionsUncalled, TheLanguageChoiceAsksOnlyForAnotherLanguageAndThenReturnsToTheTitleAfterAnUpload) {
    // An index that belongs to no language falls back to 0.
    EXPECT_EQ(main()->getLanguageIdx(7), 0);
    // Choosing the language already in use asks nothing.
    main()->doButtonLanguageChange(g->languageIndex);
    EXPECT_FALSE(popup()->isOpen);
    main()->doButtonLanguageChange(0);
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->message, "ui583");
    EXPECT_EQ(popup()->twoButtons, 1);
    // The return to the title is requested after the player agrees, not when the question appears.
    EXPECT_EQ(LobbyManager::Instance()->conflictRebootRequested, 0);
    // Lowered so that finding it true afterwards proves that the string data was loaded again.
    g->strDataLoaded = false;
    popup()->doButton0();
    ASSERT_TRUE(waitFor([this] { return !popup()->isOpen; }));
    // Only "en" is shipped: the choice keeps it, and the UI table is loaded again.
    EXPECT_EQ(g->languageCode, "en");
    EXPECT_TRUE(g->strDataLoaded);
    EXPECT_EQ(LobbyManager::Instance()->conflictRebootRequested, 1);
    EXPECT_EQ(LobbyManager::Instance()->rebootMode, LobbyManager::kRebootUploadFirst);
}

TEST_F(OptionsUncalled, TheLowGraphicsSwitchStoresItsModeSetsTheFrameIntervalAndReturnsToTheTitle) {
    GameManager* game = GameManager::Instance();
    // Starts from the normal mode, so the first press stores LOW and the second HIGH.
    game->SetLowGraphic(0);
    platform::Director* director = platform::Director::getInstance();
    struct Case {
        const char* stored;
        // Seconds per frame: 30 frames a second in the low mode, 60 in the normal one.
        double interval;
    } cases[] = {{"LOW", 1.0 / 30.0}, {"HIGH", 1.0 / 60.0}};
    for (const Case& c : cases) {
        // Reset in each round, so that the 1 checked at the end comes from this round's press.
        LobbyManager::Instance()->conflictRebootRequested = 0;
        main()->doButtonLowDeviceMode();
        ASSERT_TRUE(popup()->isOpen);
        EXPECT_EQ(popup()->message, "ui380");
        popup()->doButton0();
        ASSERT_TRUE(waitFor([this] { return !popup()->isOpen; }));
        EXPECT_EQ(platform::UserDefault::getInstance()->getStringForKey("LOWGRAPHIC", ""), c.stored);
        EXPECT_DOUBLE_EQ(director->getAnimationInterval(), c.interval) << c.stored;
        EXPECT_EQ(LobbyManager::Instance()->conflictRebootRequested, 1);
    }
    EXPECT_FALSE(game->lowGraphic);
    // The request lives in the LobbyManager singleton, so it is taken back before the test ends.
    LobbyManager::Instance()->conflictRebootRequested = 0;
}

TEST_F(OptionsUncalled, TheZoomSwitchIsAPerAccountSettingAndTheOlderSoundSwitchesToggle) {
    UserDataManager* user = UserDataManager::Instance();
    user->zoomIn = 0;
    main()->doButtonZoomIn();
    EXPECT_EQ(user->zoomIn, 1);
    // Read through the user data rather than UserDefault, because this setting belongs to the
    // account and not to the device.
    EXPECT_EQ(user->getStringForKey("ZOOM_IN", ""), "ON");
    main()->doButtonZoomIn();
    EXPECT_EQ(user->getStringForKey("ZOOM_IN", ""), "OFF");

    RXSound* sound = RXSound::Instance();
    sound->setMusic(true);
    sound->setEffect(true);
    // Unlike the rows of the options popup these are called directly. One press turns each sound
    // off, the second turns it on again.
    main()->doButtonSoundMusicOnOff();
    main()->doButtonSoundEffectOnOff();
    EXPECT_FALSE(sound->isMusicOn());
    EXPECT_FALSE(sound->isEffectOn());
    main()->doButtonSoundMusicOnOff();
    main()->doButtonSoundEffectOnOff();
    EXPECT_TRUE(sound->isMusicOn());
    EXPECT_TRUE(sound->isEffectOn());
}

TEST_F(OptionsUncalled, TheAgreementPagesOpenOnlyWithTheKrCode) {
    platform::UrlOpener* opener = platform::UrlOpener::getInstance();
    // The opener keeps a list of opened pages, so it has to start empty for the counts below.
    opener->clear();
    main()->doShowAgreement1();
    main()->doShowAgreement2();
    EXPECT_TRUE(opener->openedUrls().empty());
    g->languageCode = "kr";
    main()->doShowAgreement1();
    main()->doShowAgreement2();
    // Put back before the assertions, because a failed ASSERT leaves the test at once and would
    // leave "kr" set.
    g->languageCode = "en";
    // ASSERT and not EXPECT: the next lines index into the list and need both entries.
    ASSERT_EQ(opener->openedUrls().size(), 2u);
    EXPECT_NE(opener->openedUrls()[0].find("category=mobile_terms"), std::string::npos);
    EXPECT_NE(opener->openedUrls()[1].find("category=mobile_privacy"), std::string::npos);
    EXPECT_EQ(opener->openedUrls()[1].rfind(LobbyMain::kTermsHostDefault, 0), 0u);
}

TEST_F(OptionsUncalled, AWithdrawalAsksThenItsSuccessClearsTheAgreementsAndTheSavesAndReturnsToTheTitle) {
    main()->doShowGameWithdrawalPopup();
    ASSERT_TRUE(popup()->isOpen);
    EXPECT_EQ(popup()->kind, 5);
    EXPECT_EQ(popup()->message, "ui978");
    popup()->doButton0();
    ASSERT_TRUE(waitFor([this] { return !popup()->isOpen; }));
    // The failure handler is called directly and must leave the player signed in.
    main()->onWithdrawalFail();
    EXPECT_NE(player()->accountId, 0u);

    RXFile* file = RXFile::Instance();
    std::vector<std::string>& names = RXSaveDataFiles::Instance()->fileList;
    if (names.empty()) names.push_back(UserDataManagerBase::SAVE_FILE_NAME);
    ASSERT_TRUE(file->writeApplicationStrData("saved", names.front()));
    player()->setBoolForKey("USER_AGREEMENT", 1);
    player()->setBoolForKey("FB_PURE_LOGIN", 1);
    // Remembered because a successful withdrawal sets the id to 0, and the settings checked below
    // are stored under the old one.
    const auto account = player()->accountId;
    main()->onWithdrawalSuccess();
    EXPECT_EQ(player()->accountId, 0u);
    EXPECT_FALSE(file->findApplicationData(names.front()));
    // The agreements are the account's own settings: read them under its id.
    player()->accountId = account;
    // The default passed is 1, so false shows that a 0 was stored for this account and that the
    // key is not merely missing.
    EXPECT_FALSE(player()->getBoolForKey("USER_AGREEMENT", 1));
    EXPECT_FALSE(player()->getBoolForKey("FB_PURE_LOGIN", 1));
    // Signed out again, as the withdrawal left it, before the frames that lead to the title run.
    player()->accountId = 0;
    ASSERT_TRUE(waitFor([this] { return lobby()->state == LobbyManager::kStateTitle; }));
}

TEST_F(OptionsUncalled, TheOlderLogoutPathStartsNothingAndLeavesNoSignOutBehind) {
    main()->doBeforeLogout();
    driver->frames(3);
    EXPECT_TRUE(paths().empty());
    EXPECT_FALSE(popup()->isOpen);
    // A later request's success must not sign the player out.
    main()->doBottomButtonOption(10);
    ASSERT_TRUE(waitFor([this] { return popup()->isOpen; }));
    EXPECT_EQ(popup()->message, "ui898");
    // The upload has succeeded and the question is open, but the player has not confirmed, so the
    // account must still be there.
    EXPECT_NE(player()->accountId, 0u);
}

TEST_F(OptionsUncalled, TheHooksDoNothingVisibleAndQuitEndsTheProgram) {
    main()->doOpenNotice();
    main()->doHelpMail();
    EXPECT_FALSE(popup()->isOpen);
    // Checked before the quit call, so that the ended state below can only come from
    // application_Quit.
    EXPECT_FALSE(platform::Director::getInstance()->isEnded());
    main()->application_Quit();
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

}  // namespace
}  // namespace lobbymainoptiontest
}  // namespace lobbytest
