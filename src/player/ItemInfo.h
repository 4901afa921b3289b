#pragma once
#include <json/json.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/RXCryptoInteger.h"
#include "engine/RXInteger.h"
#include "player/GrantTagCounts.h"

// The player's 77 asset counters, ids 300001 to 300077 (the rows of table "money"; counter
// of id n at n - 300001). Every change is queued for upload at once (SaveQueue; the worker behind it
// drops the four counters the server keeps itself), so the counters have no save document.
// Spending jewels feeds the daily quests and every add() is reported to the timed events,
// through the hooks those rules register (the game's root wires them); the three paired
// currencies write the game log through addAmount/addLog.
//
// An id without a counter reads 0 and every changing operation ignores it. Counters never
// go below 0. Owned by the player state; frame thread, load() also on a request worker.
class ItemInfo {
public:
    enum ETYPE : int {
        NONE = 0,
        GOLD = 300001,
        JEWEL = 300002,
        PEMBERLO = 300003,
        PEMBERLO_FREE = 300004,
        SKILL_SUMMON_TICKET = 300005,
        UNIT_SUMMON_TICKET = 300006,
        MAGIC_BOX = 300007,
        TIME_TICKET = 300008,
        GUILD_COIN = 300009,
        GUILD_WAR_COIN = 300010,
        ARENA_COIN = 300011,
        BLOCK_REWARD = 300012,
        FARM_HARVEST = 300013,
        WING_MATERIAL = 300017,
        WING_TRAIT_MATERIAL = 300018,
        RUNE_COIN = 300019,
        BLOCK_MOVES = 300039,
        FARM_CANS = 300040,
        FARM_SEEDS = 300041,
        FARM_GOODS_1 = 300042,
        FARM_GOODS_2 = 300043,
        FARM_LEVEL_MATERIAL = 300044,
        ROULETTE_TICKET = 300046,
        GUILD_BOSS_TICKET = 300047,
        DICE = 300048,
        GUILD_DUNGEON_TICKET = 300049,
        BLESSING_PASS_1 = 300053,
        BLESSING_PASS_2 = 300054,
        BLESSING_PASS_3 = 300055,
        LEVELUP_PASS = 300056,
        TREASUREBOX_PASS = 300057,
        AD_PASS_1 = 300058,
        AD_PASS_2 = 300059,
        AD_PASS_3 = 300060,
        BINGO_TICKET = 300061,
        TOWER_COIN = 300065,
        ASSET_EVENT_COIN = 300066,
        SLOT_ENCHANT_MATERIAL = 300068,
        PET_MATERIAL = 300073,
        BONUS_JEWEL = 300074,
        BONUS_TIME_TICKET = 300075,
        FIRST = 300001,
        LAST = 300077
    };
    static constexpr int kCount = LAST - FIRST + 1;

    // Game-log types of the paired currencies.
    static constexpr int kLogPemberlo = 21;
    static constexpr int kLogJewel = 22;
    static constexpr int kLogTimeTicket = 23;
    // Daily quest kind that counts jewels spent.
    static constexpr int kQuestJewelsSpent = 4;

    // The 77 counters at 0, then reset().
    void init();
    // Every counter to 0, then the new account's amounts, each queued for upload:
    // 300039 from "castlebasic" row 0 column 0, 300041 = 5, 300007 = 200, 300006 = 150,
    // 300005 = 150, 300047 = 2.
    void reset();

    RXInteger get(ETYPE id) const;
    // The counter itself, for readers that only compare or format it (a draw path every
    // frame): no copy. An id without a counter reads a zero.
    const RXInteger& value(int id) const;
    // Assign and queue; no clamping.
    void set(ETYPE id, int v);
    void set(ETYPE id, long long v);
    void set(ETYPE id, RXInteger v);
    // counter += amount, floored at 0, queued; the events hear the requested amount. Returns
    // the new value (0 for an id without a counter).
    RXInteger add(ETYPE id, long long amount);
    RXInteger add(ETYPE id, RXInteger amount);
    RXInteger add(ETYPE id, RXCryptoInteger amount);

    // What the player holds: the sum of both counters for any id of a pair.
    RXInteger getAmount(int id) const;
    // The other counter of a pair (a zero for an id without one): getAmount is value(id) plus
    // this, for readers that keep both instead of adding them every frame.
    const RXInteger& partnerValue(int id) const;
    // getAmount(id) > 0 without adding the pair.
    bool holds(int id) const;
    // The pair-aware change: spending jewels or time tickets takes the bonus counter first;
    // paired currencies are logged with the reason. Returns the named counter's new value.
    RXInteger addAmount(int id, long long amount, std::string reason);
    RXInteger addAmount(int id, RXInteger amount, std::string reason);
    RXInteger addAmount(int id, RXCryptoInteger amount, std::string reason);
    // The asset-log entry of a paired currency: [reason, amount, first, second] with the
    // counters after the change; nothing for other ids.
    void addLog(ETYPE id, const RXCryptoInteger& amount, const std::string& reason);
    void addLog(const RXCryptoInteger& id, const RXCryptoInteger& amount, const std::string& reason);
    // How many grants (positive amounts through addLog, any id) each reason tag has had since
    // the process started, in the order first granted; the session dumps list them.
    const GrantTagCounts& grantTags() const { return m_grantTags; }
    // Counts a grant under the reason without logging it: for rewards whose grant path names
    // no reason (a battle's reward popup).
    void countGrant(const RXCryptoInteger& amount, const std::string& reason);

    // local 0: an array of {"index": id, "value": amount}, each applied with set(), then the
    // Pemberlo total refreshed. local 1: an object whose "STATS" array holds the counters in id
    // order. false when the expected array is missing; an element without a numeric index or
    // value is skipped.
    bool load(const Json::Value& v, unsigned char local = 0);
    // The counters reach the server through the per-change upload only.
    void save() {}

    // The ledger: every change the game makes to a counter (a grant, a spend, a refill), by the
    // change actually made and the reason tag in force ("" when none is); not a load of the
    // server's values and not the login's start values. One hook for the process (the host
    // prints it, so a run's grants and spends can be held against the server's counters);
    // none by default. Frame thread.
    // The login's start values (reset(), and every set() while a StartValues lives) are no
    // change of the game: the listener hears each with the tag kStartTag and the value itself,
    // for a reader that needs the start of a counter the server does not hold.
    using LedgerListener = std::function<void(int id, long long change, const std::string& tag)>;
    static constexpr const char* kStartTag = "=";
    static void setLedgerListener(LedgerListener listener);
    class StartValues {
    public:
        StartValues();
        ~StartValues();
        StartValues(const StartValues&) = delete;
        StartValues& operator=(const StartValues&) = delete;
    };
    // A change the server made for the device and the device took by a load (a mail claim's
    // payment), into the ledger.
    static void ledger(int id, long long change, const std::string& tag);
    // The reason tag of the ledger's changes while it lives; the outer one comes back after.
    class Reason {
    public:
        explicit Reason(std::string tag);
        ~Reason();
        Reason(const Reason&) = delete;
        Reason& operator=(const Reason&) = delete;

    private:
        std::string m_outer;
    };

    // Hooks of the rules above the counters, run in registration order: jewels spent (through
    // add() with a negative amount) before the counter changes, and every add() after it with
    // the amount asked for, not the clamped change.
    using JewelsSpentListener = std::function<void(long long spent)>;
    using ChangeListener = std::function<void(ETYPE id, long long amount)>;
    void addJewelsSpentListener(JewelsSpentListener listener) { m_jewelsSpent.push_back(std::move(listener)); }
    void addChangeListener(ChangeListener listener) { m_changed.push_back(std::move(listener)); }

private:
    static bool has(int id) { return id >= FIRST && id <= LAST; }
    RXCryptoInteger* counter(int id);
    const RXCryptoInteger* counter(int id) const;
    void queue(int id);
    // Assign and queue; into the ledger as the game's own change, as a start value, or not.
    enum class Entry { Change, Start, None };
    void write(int id, const RXInteger& v, Entry entry);
    // Takes cost from the bonus counter first, the rest from the main one.
    void spendPair(ETYPE main, ETYPE bonus, long long amount);

    std::vector<RXCryptoInteger> m_counters;
    GrantTagCounts m_grantTags;
    std::vector<JewelsSpentListener> m_jewelsSpent;
    std::vector<ChangeListener> m_changed;
};
