#pragma once
// The platform account SDK as the game calls it (namespace `hive`), and its headless
// stand-in (`platform::AccountSdk`), which answers every call from its own thread after the
// call has returned, as the vendor's SDK does on a phone.
//
// Real: the six account operations with their handlers, the provider-type names, the game
// language hand-over, results carrying an error code, a detailed code and a message, and
// player records with their linked providers ordered by provider type. Scripted: what each
// operation answers (code, message, player, delay), oldest script first. Without a script an
// operation succeeds: a link answers code 0 with the current player now linked to the
// provider, a switch -1200045 with the current player, keeping the account -1200047, sign-out
// and deletion success. Missing: sign-in screens, terms, inquiry, maintenance, push,
// analytics and the purchase side. Nothing leaves the machine.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hive {

// Ordered as the SDK orders a player's linked providers: a later type sorts after.
enum class ProviderType { GUEST, HIVE, GOOGLE, APPLE, SIGNIN_APPLE, AUTO, UNKNOWN };

struct ProviderInfo {
    ProviderType providerType = ProviderType::UNKNOWN;
    std::string providerName;
    std::string providerUserId;

    // "GUEST", "HIVE", "GOOGLE", "APPLE", "SIGNIN_APPLE", "AUTO"; anything else is UNKNOWN.
    static ProviderType providerTypeFromString(const std::string& name);
    static std::string stringProviderType(ProviderType type);
};

struct PlayerInfo {
    std::int64_t playerId = 0;
    std::string playerName;
    std::string playerImageUrl;
    std::string playerToken;
    std::string did;
    std::map<ProviderType, ProviderInfo> providerInfoData;
};

struct ResultAPI {
    // 0 for success; the detailed outcome is in `code`.
    int errorCode = 0;
    int code = 0;
    std::string errorMessage;
    // The SDK asks the game to quit (a broken install, a banned device).
    bool exitRequired = false;

    bool isSuccess() const { return errorCode == 0; }
    bool needExit() const { return exitRequired; }
};

using AccountHandler = std::function<void(const ResultAPI&, std::shared_ptr<PlayerInfo>)>;

namespace AuthV4 {
struct Helper {
    static void connect(ProviderType type, AccountHandler handler);
    static void disconnect(ProviderType type, AccountHandler handler);
    static void switchAccount(AccountHandler handler);
    static void resolveConflict(AccountHandler handler);
    static void signOut(AccountHandler handler);
    static void playerDelete(AccountHandler handler);
};
}  // namespace AuthV4

struct Configuration {
    static void updateGameLanguage(const std::string& language);
};

}  // namespace hive

namespace platform {

class AccountSdk {
public:
    enum class Operation { Connect, Disconnect, SwitchAccount, ResolveConflict, SignOut, PlayerDelete };
    struct Outcome {
        hive::ResultAPI result;
        std::shared_ptr<hive::PlayerInfo> player;  // null: the result carries no player
        std::chrono::milliseconds delay{0};
    };
    struct Call {
        Operation operation;
        hive::ProviderType provider = hive::ProviderType::UNKNOWN;
    };

    static AccountSdk* getInstance();

    // The answer to the next call of the operation not yet scripted.
    void script(Operation operation, Outcome outcome);
    // The player the SDK holds when nothing is scripted (a guest with id 0 at first).
    void setCurrentPlayer(const hive::PlayerInfo& player);

    std::vector<Call> calls() const;
    std::vector<std::string> languages() const;
    // Milestone names the game reports; recorded only.
    void recordEvent(const std::string& name);
    std::vector<std::string> events() const;

    // Waits until every answer of the calls made so far has been handed to its handler.
    bool waitIdle(std::chrono::milliseconds timeout);
    // Waits for answers still on their way, then forgets scripts, records and the player.
    void reset();

    // Called by the SDK functions above.
    void call(Operation operation, hive::ProviderType provider, hive::AccountHandler handler);
    void updateLanguage(const std::string& language);

private:
    AccountSdk() = default;
    ~AccountSdk() = delete;  // its thread may still be answering when the process ends
    Outcome defaultOutcome(Operation operation, hive::ProviderType provider);
    void run();

    struct Pending {
        std::chrono::steady_clock::time_point due;
        Outcome outcome;
        hive::AccountHandler handler;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<Operation, std::deque<Outcome>> m_scripts;
    std::deque<Pending> m_pending;
    int m_answering = 0;
    bool m_started = false;
    hive::PlayerInfo m_player;
    std::vector<Call> m_calls;
    std::vector<std::string> m_languages;
    std::vector<std::string> m_events;
};

}  // namespace platform
