#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "player/REWARD_INFO.h"

// The rewards a reward popup lists, in order. Entries are kept in blocks, so an entry keeps its
// address while it is listed (callers hold REWARD_INFO pointers to what they added), and
// clear() keeps the entries for the next list: an entry taken again keeps its integers'
// storage, so a list no longer than one before it allocates nothing (a claim of thousands of
// mails fills one of these per claim). Owned by LobbyManager; frame thread.
class RewardSlots {
public:
    // Walks the listed entries as pointers, as a list of owned rewards would.
    class Iter {
    public:
        Iter(const RewardSlots* owner, std::size_t at) : m_owner(owner), m_at(at) {}
        REWARD_INFO* operator*() const { return (*m_owner)[m_at]; }
        Iter& operator++() {
            ++m_at;
            return *this;
        }
        bool operator==(const Iter& o) const { return m_at == o.m_at; }
        bool operator!=(const Iter& o) const { return m_at != o.m_at; }

    private:
        const RewardSlots* m_owner;
        std::size_t m_at;
    };

    // The next entry, as a fresh REWARD_INFO would be with this id and amount.
    REWARD_INFO* add(const RXCryptoInteger& id, const RXCryptoInteger& amount, unsigned char flag = 0) {
        if (m_size == m_made) {
            if (m_made % kBlock == 0) m_blocks.push_back(std::make_unique<REWARD_INFO[]>(kBlock));
            ++m_made;
        }
        REWARD_INFO* r = (*this)[m_size++];
        r->flag = flag;
        r->itemId = id;
        r->amount = amount;
        // Assignment leaves a display text; a fresh copy has none.
        r->itemId.value.displayText.clear();
        r->amount.value.displayText.clear();
        r->extra = 0;
        return r;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Lists nothing; the entries stay for the next list.
    void clear() { m_size = 0; }
    // Entry i (below size()); the list's entries are the list's to change, even through a
    // const list, as with owned pointers.
    REWARD_INFO* operator[](std::size_t i) const { return &m_blocks[i / kBlock][i % kBlock]; }
    REWARD_INFO* front() const { return (*this)[0]; }
    Iter begin() const { return {this, 0}; }
    Iter end() const { return {this, m_size}; }

private:
    static constexpr std::size_t kBlock = 64;
    std::vector<std::unique_ptr<REWARD_INFO[]>> m_blocks;
    std::size_t m_size = 0;  // entries listed
    std::size_t m_made = 0;  // entries constructed, listed or kept
};
