#include "online/HttpManager.h"

#include "frame/GameCanvas.h"
#include "frame/LobbyManager.h"
#include "frame/PopupManager.h"
#include "online/HttpRequestInfo.h"
#include "online/TransferGate.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "player/UserDataManager.h"

// [SECTION] actions

void HttpManager::resetAction() {
    m_errorAction = nullptr;
    for (auto& slot : m_ok) slot = nullptr;
}

void HttpManager::setOkAction(std::function<void()> action) {
    m_errorAction = nullptr;
    for (int i = 0; i < kOkSlots - 1; ++i) {
        if (!m_ok[i]) {
            m_ok[i] = std::move(action);
            return;
        }
    }
    m_ok[kOkSlots - 1] = std::move(action);
}

void HttpManager::setErrorAction(std::function<void()> action) { m_errorAction = std::move(action); }

bool HttpManager::hasOkAction(int slot) const {
    return slot >= 1 && slot <= kOkSlots && static_cast<bool>(m_ok[slot - 1]);
}

// [SECTION] starters

bool HttpManager::startRequest(int code) {
    HttpRequestInfo* client = HttpRequestInfo::Instance();
    // Taken here rather than on the worker: a second starter before the worker ran would
    // otherwise overwrite the code and arguments of the request in flight.
    if (client->busy.exchange(true)) {
        platform::log("request runner: request " + std::to_string(code) + " not started: request " +
                      std::to_string(m_requestCode.load()) + " is in flight");
        return false;
    }
    m_requestCode = code;
    ++m_started;
    if (!start()) {
        --m_started;
        client->busy = false;
        platform::log("request runner: request " + std::to_string(code) + " not started: no worker");
        return false;
    }
    return true;
}

void HttpManager::doNetSendLogin() { startRequest(kLogin); }
void HttpManager::doNetSendRefreshToken() { startRequest(kRefreshToken); }
void HttpManager::doNetSendGetFriendListInfo() { startRequest(kFriendList); }
void HttpManager::doNetSendPostMailToFriend() { startRequest(kPostMailToFriend); }
void HttpManager::donetSendLinkAccount() { startRequest(kLinkAccount); }
void HttpManager::doNetSendGetRemoteData() { startRequest(kRemoteData); }
void HttpManager::doNetSendCheckPlayerID() { startRequest(kCheckPlayerId); }
void HttpManager::doNetSendDeleteAccount() { startRequest(kDeleteAccount); }
void HttpManager::doNetSendCancelDeleteAccount() { startRequest(kCancelDeleteAccount); }

void HttpManager::doLogOut() {
    if (GameCanvas* canvas = GameCanvas::Instance()) {
        canvas->gameExit();
    } else {
        // No scene to stop: ending the main loop is all there is.
        platform::Director::getInstance()->end();
    }
}

// [SECTION] the worker

int HttpManager::run() {
    // Held for the whole request: the synchronisation worker holds it for a whole task, so
    // the two never transfer at once.
    std::unique_lock<std::mutex> gate = TransferGate::Instance().acquire();
    const int code = m_requestCode.load();
    running = true;
    HttpRequestInfo* client = HttpRequestInfo::Instance();
    HttpRequestInfo::ApplyStep apply;
    Outcome outcome = Outcome::Success;
    auto perform = [&](bool ok, Outcome onFailure) { outcome = ok ? Outcome::Success : onFailure; };
    switch (code) {
        case kLogin:
            perform(client->httpRequestLogin(&apply), Outcome::Failure);
            break;
        case kRefreshToken:
            perform(client->httpRequestRefreshToken(&apply), Outcome::Failure);
            break;
        case kFriendList:
            apply = [] { UserDataManager::Instance()->friendListFlag = true; };
            break;
        case kPostMailToFriend:
            // The friend file goes through the shared file reader: frame thread.
            apply = [] { UserDataManager::Instance()->saveFriendData(); };
            break;
        case kLinkAccount:
            perform(client->httpRequestLinkAccount(&apply), Outcome::Failure);
            break;
        case kRemoteData:
            perform(client->httpRequestGetRemoteData(&apply), Outcome::ErrorAction);
            break;
        case kCheckPlayerId:
            perform(client->httpRequestGetCheckPlayerID(&apply), Outcome::ErrorAction);
            break;
        case kDeleteAccount:
            perform(client->httpRequestDeleteAccount(&apply), Outcome::Failure);
            break;
        case kCancelDeleteAccount:
            perform(client->httpRequestCancelDeleteAccount(&apply), Outcome::Failure);
            break;
        default:
            // Code 12 and the codes without a request here.
            outcome = Outcome::Empty;
            break;
    }
    gate.unlock();
    if (outcome != Outcome::Success) apply = nullptr;
    platform::Scheduler::getInstance()->performFunctionInFrameThread(
        [this, code, outcome, apply = std::move(apply)]() mutable { deliver(code, outcome, std::move(apply)); });
    return 0;
}

// [SECTION] deliveries

void HttpManager::deliver(int code, Outcome outcome, std::function<void()> apply) {
    HttpRequestInfo::Instance()->busy = false;
    running = false;
    switch (outcome) {
        case Outcome::Empty:
            return;
        case Outcome::Success:
            if (apply) apply();
            doCallBackOk();
            return;
        case Outcome::Failure:
            showErrorPopup();
            return;
        case Outcome::ErrorAction: {
            platform::log("request runner: request " + std::to_string(code) + " failed; its error action decides");
            // A copy: the action may set the next one.
            std::function<void()> action = m_errorAction;
            if (action) action();
            return;
        }
    }
}

void HttpManager::doCallBackOk() {
    for (auto& slot : m_ok) {
        if (!slot) continue;
        std::function<void()> action = std::move(slot);
        slot = nullptr;
        action();
        return;
    }
}

void HttpManager::showErrorPopup() {
    for (auto& slot : m_ok) slot = nullptr;
    HttpRequestInfo* client = HttpRequestInfo::Instance();
    PopupManager* popup = PopupManager::Instance();
    popup->setPopup(0, 0, client->errorText, 0.0f);
    popup->title = kErrorTitle;
    std::function<void()> action;
    switch (client->errorCode) {
        case -15:
        case -106:
        case -105:
            action = [] { LobbyManager::Instance()->gameExit(); };
            break;
        case -11:
            // The login is gone: back to the title at the next lobby paint, popup or not.
            LobbyManager::Instance()->doReboot(0);
            break;
        case -133:
        case -113:
            action = [this] { doLogOut(); };
            break;
        default:
            action = m_errorAction;
            break;
    }
    popup->setButtonAction0(std::move(action), true);
}
