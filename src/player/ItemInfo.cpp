/*
 * Changes the asset counters along two paths: write() assigns, add() applies a difference. Both
 * store the value, queue it for upload and then tell the ledger, and add() also runs the
 * registered listeners. addAmount() sits on top, splitting a spend over a pair and logging it. The
 * ledger listener, the reason tag and the start scope count are statics shared by the whole
 * process, so Reason and StartValues act on whatever changes happen while they live. init() has to
 * run first, since no counter is found before it.
 */
#include "player/ItemInfo.h"

#include <climits>

#include "engine/RXExcel.h"
#include "player/LogManager.h"
#include "player/SaveQueue.h"
#include "player/UserDataManager.h"

namespace {

// A spend empties bonus before it touches main.
struct Pair {
    ItemInfo::ETYPE main;
    ItemInfo::ETYPE bonus;
};

// The pair an id belongs to (jewels, time tickets; Pemberlo is summed but never split here).
const Pair* spendPairOf(int id) {
    // Static, so the returned pointer outlives the call.
    static const Pair kJewels{ItemInfo::JEWEL, ItemInfo::BONUS_JEWEL};
    static const Pair kTimeTickets{ItemInfo::TIME_TICKET, ItemInfo::BONUS_TIME_TICKET};
    if (id == ItemInfo::JEWEL || id == ItemInfo::BONUS_JEWEL) return &kJewels;
    if (id == ItemInfo::TIME_TICKET || id == ItemInfo::BONUS_TIME_TICKET) return &kTimeTickets;
    return nullptr;
}

// The other counter of a summed pair, NONE for a single counter.
ItemInfo::ETYPE partnerOf(int id) {
    // Listed in both directions, so either id of a pair gives the same sum in getAmount().
    switch (id) {
        case ItemInfo::JEWEL:
            return ItemInfo::BONUS_JEWEL;
        case ItemInfo::BONUS_JEWEL:
            return ItemInfo::JEWEL;
        case ItemInfo::PEMBERLO:
            return ItemInfo::PEMBERLO_FREE;
        case ItemInfo::PEMBERLO_FREE:
            return ItemInfo::PEMBERLO;
        case ItemInfo::TIME_TICKET:
            return ItemInfo::BONUS_TIME_TICKET;
        case ItemInfo::BONUS_TIME_TICKET:
            return ItemInfo::TIME_TICKET;
        default:
            return ItemInfo::NONE;
    }
}

ItemInfo::LedgerListener& ledgerListener() {
    static ItemInfo::LedgerListener listener;
    return listener;
}

std::string& reasonInForce() {
    static std::string tag;
    return tag;
}

// A count instead of a flag, so the end of a nested StartValues leaves the outer one in force.
int& startScopes() {
    static int open = 0;
    return open;
}

}  // namespace

void ItemInfo::setLedgerListener(LedgerListener listener) { ledgerListener() = std::move(listener); }

void ItemInfo::ledger(int id, long long change, const std::string& tag) {
    // A change of 0 is dropped, for example a spend from a counter that is already empty.
    if (change != 0 && ledgerListener()) ledgerListener()(id, change, tag);
}

// The tag in force is moved into m_outer before the body stores the new one. Scopes must therefore
// end in reverse order of their start, as local objects do.
ItemInfo::Reason::Reason(std::string tag) : m_outer(std::move(reasonInForce())) { reasonInForce() = std::move(tag); }
ItemInfo::Reason::~Reason() { reasonInForce() = std::move(m_outer); }

ItemInfo::StartValues::StartValues() { ++startScopes(); }
ItemInfo::StartValues::~StartValues() { --startScopes(); }

void ItemInfo::init() {
    m_counters.assign(kCount, RXCryptoInteger());
    reset();
}

void ItemInfo::reset() {
    // These zeros bypass write(): they are neither queued nor reported, unlike the six amounts
    // below.
    for (RXCryptoInteger& c : m_counters) c = 0;
    RXExcel castle("castlebasic");
    write(BLOCK_MOVES, RXInteger(castle.getInt(0, 0)), Entry::Start);
    write(FARM_SEEDS, RXInteger(5), Entry::Start);
    write(MAGIC_BOX, RXInteger(200), Entry::Start);
    write(UNIT_SUMMON_TICKET, RXInteger(150), Entry::Start);
    write(SKILL_SUMMON_TICKET, RXInteger(150), Entry::Start);
    write(GUILD_BOSS_TICKET, RXInteger(2), Entry::Start);
}

RXCryptoInteger* ItemInfo::counter(int id) {
    // The size test fails until init() has filled the list, so early calls behave like calls with
    // an unknown id. Id 300003 is element 2.
    if (!has(id) || m_counters.size() != static_cast<std::size_t>(kCount)) return nullptr;
    return &m_counters[static_cast<std::size_t>(id - FIRST)];
}

const RXCryptoInteger* ItemInfo::counter(int id) const { return const_cast<ItemInfo*>(this)->counter(id); }

void ItemInfo::queue(int id) {
    // Uploads the value held now, not a difference, so it must run after the counter is stored.
    if (const RXCryptoInteger* c = counter(id)) SaveQueue::get().setSaveAsset(id, c->value.get());
}

RXInteger ItemInfo::get(ETYPE id) const {
    const RXCryptoInteger* c = counter(id);
    return c ? c->get() : RXInteger(0);
}

void ItemInfo::set(ETYPE id, int v) { set(id, RXInteger(v)); }
void ItemInfo::set(ETYPE id, long long v) { set(id, RXInteger(v)); }
void ItemInfo::set(ETYPE id, RXInteger v) { write(id, v, startScopes() > 0 ? Entry::Start : Entry::Change); }

void ItemInfo::write(int id, const RXInteger& v, Entry entry) {
    RXCryptoInteger* c = counter(id);
    if (!c) return;
    const RXInteger before = c->get();
    *c = v;
    queue(id);
    // Loaded values stop here: stored and queued, but not reported.
    if (entry == Entry::None || !ledgerListener()) return;
    // Goes straight to the listener because ledger() would drop a start value of 0.
    if (entry == Entry::Start)
        ledgerListener()(id, c->get().getInt64(), kStartTag);
    else
        ItemInfo::ledger(id, (c->get() - before).getInt64(), reasonInForce());
}

RXInteger ItemInfo::add(ETYPE id, long long amount) {
    RXCryptoInteger* c = counter(id);
    if (!c) return RXInteger(0);
    if ((id == JEWEL || id == BONUS_JEWEL) && amount < 0) {
        // The lowest long long has no positive counterpart, so negating it would overflow;
        // LLONG_MAX stands in.
        const long long spent = amount > -LLONG_MAX ? -amount : LLONG_MAX;
        for (const JewelsSpentListener& listener : m_jewelsSpent) listener(spent);
    }
    const RXInteger before = c->get();
    *c += RXInteger(amount);
    // Floored before queueing, so no negative result is uploaded. With 3 held, add(-5) stores 0,
    // the ledger hears -3 and the change listeners hear -5.
    if (*c < 0) *c = 0;
    queue(id);
    RXInteger now = c->get();
    if (ledgerListener()) ledger(id, (now - before).getInt64(), reasonInForce());
    // The events hear what was asked for, not the clamped change.
    for (const ChangeListener& listener : m_changed) listener(id, amount);
    // Taken before the listeners ran, so a change one of them makes to this counter is not in the
    // result.
    return now;
}

RXInteger ItemInfo::add(ETYPE id, RXInteger amount) { return add(id, amount.get()); }
RXInteger ItemInfo::add(ETYPE id, RXCryptoInteger amount) { return add(id, amount.value.get()); }

namespace {
const RXInteger& zero() {
    // Lives for the whole process, because value() and partnerValue() return references to it.
    static const RXInteger kZero;
    return kZero;
}
}  // namespace

const RXInteger& ItemInfo::value(int id) const {
    const RXCryptoInteger* c = counter(id);
    // Refers to the live counter, so later changes show through it.
    return c ? c->value : zero();
}

const RXInteger& ItemInfo::partnerValue(int id) const {
    const ETYPE partner = partnerOf(id);
    return counter(id) && partner != NONE ? value(partner) : zero();
}

bool ItemInfo::holds(int id) const {
    const RXInteger& a = value(id);
    const RXInteger& b = partnerValue(id);
    // The sum is positive when either side is and neither is negative; mixed signs compare.
    if (a.sign() >= 0 && b.sign() >= 0) return a.sign() > 0 || b.sign() > 0;
    // Reached only when a side is negative, which set() permits: 5 and -7 add up to -2, so nothing
    // is held.
    return getAmount(id) > RXInteger(0);
}

RXInteger ItemInfo::getAmount(int id) const {
    const RXCryptoInteger* c = counter(id);
    if (!c) return RXInteger(0);
    const ETYPE partner = partnerOf(id);
    if (partner == NONE) return c->get();
    // The partner needs no null check: each id partnerOf() names is in range, and the list size
    // was checked for c.
    RXInteger sum = c->get() + counter(partner)->get();
    sum.setString();
    return sum;
}

void ItemInfo::spendPair(ETYPE main, ETYPE bonus, long long amount) {
    // The amount arrives negative and cost is its positive size. The caller should know that the
    // pair covers it, as a shortfall just leaves main at 0.
    const RXInteger cost = RXInteger(0) - RXInteger(amount);
    const RXInteger held = get(bonus);
    // With 30 bonus, 100 main and an amount of -50, bonus goes to 0 and main pays the remaining
    // 20. A bonus of exactly 50 also lands here, with rest 0 and main untouched.
    if (held > 0 && held <= cost) {
        set(bonus, 0);
        const RXInteger rest = cost - held;
        if (rest != 0) add(main, RXInteger(0) - rest);
    } else if (held > cost) {
        add(bonus, amount);
    } else {
        add(main, amount);
    }
}

RXInteger ItemInfo::addAmount(int id, long long amount, std::string reason) {
    // Tags each ledger entry made until this function returns, both halves of a split spend
    // included.
    const Reason tagged(reason);
    const Pair* pair = spendPairOf(id);
    // Ids outside the two split pairs, Pemberlo among them, change their own counter and return
    // without a log entry.
    if (!pair) return add(static_cast<ETYPE>(id), amount);
    // Only spends are split; a grant goes to the counter that was named.
    if (amount >= 0) {
        add(static_cast<ETYPE>(id), amount);
    } else {
        spendPair(pair->main, pair->bonus, amount);
    }
    // Must follow the change, because addLog() reads both counters for the entry.
    addLog(pair->main, RXCryptoInteger(amount), reason);
    // May be unchanged after a spend: 50 jewels paid from 80 bonus jewels return the same JEWEL
    // value.
    return get(static_cast<ETYPE>(id));
}

RXInteger ItemInfo::addAmount(int id, RXInteger amount, std::string reason) {
    return addAmount(id, amount.get(), std::move(reason));
}
RXInteger ItemInfo::addAmount(int id, RXCryptoInteger amount, std::string reason) {
    return addAmount(id, amount.value.get(), std::move(reason));
}

void ItemInfo::countGrant(const RXCryptoInteger& amount, const std::string& reason) {
    if (!reason.empty() && amount.getInt64() > 0) m_grantTags.add(reason);
}

void ItemInfo::addLog(ETYPE id, const RXCryptoInteger& amount, const std::string& reason) {
    // Counted before the switch, so ids that leave through default are counted as well.
    countGrant(amount, reason);
    int type = 0;
    ETYPE first = NONE, second = NONE;
    switch (id) {
        case JEWEL:
        case BONUS_JEWEL:
            // The order is part of the entry: jewels and time tickets put the bonus counter first,
            // Pemberlo puts PEMBERLO before PEMBERLO_FREE.
            type = kLogJewel, first = BONUS_JEWEL, second = JEWEL;
            break;
        case PEMBERLO:
        case PEMBERLO_FREE:
            type = kLogPemberlo, first = PEMBERLO, second = PEMBERLO_FREE;
            break;
        case TIME_TICKET:
        case BONUS_TIME_TICKET:
            type = kLogTimeTicket, first = BONUS_TIME_TICKET, second = TIME_TICKET;
            break;
        default:
            return;
    }
    Json::Value entry(Json::arrayValue);
    entry.append(reason);
    entry.append(amount.getInt());
    entry.append(static_cast<Json::UInt64>(get(first).getUINT64()));
    entry.append(static_cast<Json::UInt64>(get(second).getUINT64()));
    LogManager::Instance()->add(type, entry);
}

void ItemInfo::addLog(const RXCryptoInteger& id, const RXCryptoInteger& amount, const std::string& reason) {
    const long long v = id.value.get();
    // The second test catches ids too large for an int: 4295267298 would be cut to 300002 and
    // logged as jewels. The grant is still counted.
    if (!has(static_cast<int>(v)) || v != static_cast<int>(v)) {
        countGrant(amount, reason);
        return;
    }
    addLog(static_cast<ETYPE>(v), amount, reason);
}

bool ItemInfo::load(const Json::Value& v, unsigned char local) {
    if (local) {
        if (!v.isObject() || !v["STATS"].isArray()) return false;
        const Json::Value& stats = v["STATS"];
        // Position i is id 300001 + i. A shorter array leaves the remaining counters as they are,
        // and elements past the 77th are ignored.
        for (Json::ArrayIndex i = 0; i < stats.size() && i < static_cast<Json::ArrayIndex>(kCount); ++i) {
            if (stats[i].isInt64())
                write(FIRST + static_cast<int>(i), RXInteger(static_cast<long long>(stats[i].asInt64())), Entry::None);
        }
    } else {
        if (!v.isArray()) return false;
        for (const Json::Value& element : v) {
            if (!element.isObject()) continue;
            const Json::Value& index = element["index"];
            const Json::Value& value = element["value"];
            // is* first: as* throws on some types.
            if (!index.isInt() || !value.isInt64()) continue;
            // An index outside the counter ids is ignored by write(), and counters the array does
            // not name keep their values.
            write(index.asInt(), RXInteger(static_cast<long long>(value.asInt64())), Entry::None);
        }
    }
    // Runs once after the writes, so the total is taken from the loaded counters.
    UserDataManager::Instance()->updateTotalPemberlo();
    // True means the container had the expected shape, even if every element was skipped.
    return true;
}
