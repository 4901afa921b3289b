#include "platform/AccountSdk.h"

#include <algorithm>
#include <utility>

namespace hive {
namespace {

const std::pair<ProviderType, const char*> kNames[] = {
    {ProviderType::GUEST, "GUEST"},
    {ProviderType::HIVE, "HIVE"},
    {ProviderType::GOOGLE, "GOOGLE"},
    {ProviderType::APPLE, "APPLE"},
    {ProviderType::SIGNIN_APPLE, "SIGNIN_APPLE"},
    {ProviderType::AUTO, "AUTO"},
};

using Op = platform::AccountSdk::Operation;

void call(Op op, ProviderType type, AccountHandler handler) {
    platform::AccountSdk::getInstance()->call(op, type, std::move(handler));
}

}  // namespace

ProviderType ProviderInfo::providerTypeFromString(const std::string& name) {
    for (const auto& [type, text] : kNames)
        if (name == text) return type;
    return ProviderType::UNKNOWN;
}

std::string ProviderInfo::stringProviderType(ProviderType type) {
    for (const auto& [t, text] : kNames)
        if (t == type) return text;
    return "UNKNOWN";
}

void AuthV4::Helper::connect(ProviderType type, AccountHandler handler) { call(Op::Connect, type, std::move(handler)); }
void AuthV4::Helper::disconnect(ProviderType type, AccountHandler handler) {
    call(Op::Disconnect, type, std::move(handler));
}
void AuthV4::Helper::switchAccount(AccountHandler handler) {
    call(Op::SwitchAccount, ProviderType::UNKNOWN, std::move(handler));
}
void AuthV4::Helper::resolveConflict(AccountHandler handler) {
    call(Op::ResolveConflict, ProviderType::UNKNOWN, std::move(handler));
}
void AuthV4::Helper::signOut(AccountHandler handler) { call(Op::SignOut, ProviderType::UNKNOWN, std::move(handler)); }
void AuthV4::Helper::playerDelete(AccountHandler handler) {
    call(Op::PlayerDelete, ProviderType::UNKNOWN, std::move(handler));
}

void Configuration::updateGameLanguage(const std::string& language) {
    platform::AccountSdk::getInstance()->updateLanguage(language);
}

}  // namespace hive

namespace platform {

AccountSdk* AccountSdk::getInstance() {
    static AccountSdk* sdk = new AccountSdk();
    return sdk;
}

void AccountSdk::script(Operation operation, Outcome outcome) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[operation].push_back(std::move(outcome));
}

void AccountSdk::setCurrentPlayer(const hive::PlayerInfo& player) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_player = player;
}

std::vector<AccountSdk::Call> AccountSdk::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<std::string> AccountSdk::languages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_languages;
}

void AccountSdk::recordEvent(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(name);
}

std::vector<std::string> AccountSdk::events() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

void AccountSdk::updateLanguage(const std::string& language) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_languages.push_back(language);
}

// Called with the mutex held.
AccountSdk::Outcome AccountSdk::defaultOutcome(Operation operation, hive::ProviderType provider) {
    Outcome o;
    switch (operation) {
        case Operation::Connect: {
            hive::ProviderInfo info;
            info.providerType = provider;
            info.providerName = hive::ProviderInfo::stringProviderType(provider);
            m_player.providerInfoData[provider] = info;
            o.player = std::make_shared<hive::PlayerInfo>(m_player);
            break;
        }
        case Operation::Disconnect:
            m_player.providerInfoData.erase(provider);
            break;
        case Operation::SwitchAccount:
            o.result.code = -1200045;
            o.player = std::make_shared<hive::PlayerInfo>(m_player);
            break;
        case Operation::ResolveConflict:
            o.result.code = -1200047;
            break;
        case Operation::SignOut:
        case Operation::PlayerDelete:
            break;
    }
    return o;
}

void AccountSdk::call(Operation operation, hive::ProviderType provider, hive::AccountHandler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.push_back({operation, provider});
    Outcome outcome;
    auto& queue = m_scripts[operation];
    if (!queue.empty()) {
        outcome = std::move(queue.front());
        queue.pop_front();
    } else {
        outcome = defaultOutcome(operation, provider);
    }
    const auto due = std::chrono::steady_clock::now() + outcome.delay;
    m_pending.push_back({due, std::move(outcome), std::move(handler)});
    if (!m_started) {
        m_started = true;
        std::thread([this] { run(); }).detach();
    }
    m_changed.notify_all();
}

// The SDK's own thread: answers in call order, each once its delay has passed.
void AccountSdk::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return !m_pending.empty(); });
        const auto due = m_pending.front().due;
        if (std::chrono::steady_clock::now() < due) {
            m_changed.wait_until(lock, due);
            continue;
        }
        Pending next = std::move(m_pending.front());
        m_pending.pop_front();
        ++m_answering;
        lock.unlock();
        if (next.handler) next.handler(next.outcome.result, next.outcome.player);
        lock.lock();
        --m_answering;
        m_changed.notify_all();
    }
}

bool AccountSdk::waitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_pending.empty() && m_answering == 0; });
}

void AccountSdk::reset() {
    waitIdle(std::chrono::seconds(10));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.clear();
    m_pending.clear();
    m_player = hive::PlayerInfo();
    m_calls.clear();
    m_languages.clear();
    m_events.clear();
}

}  // namespace platform
