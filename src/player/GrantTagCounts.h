#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Counts by reason tag, as ItemInfo keeps them for its grants: the tags in the order first
// counted, each with its count, and an open-addressing index over them. A claim of thousands of
// mails counts thousands of tags ("M" and a mail id); one flat table keeps that to a probe in a
// packed array per grant instead of a node allocated per tag. Frame thread.
class GrantTagCounts {
public:
    using value_type = std::pair<std::string, int>;
    using const_iterator = std::vector<value_type>::const_iterator;

    // The tag's count raised by one (a new tag starts at 1).
    void add(std::string_view tag) {
        if ((m_entries.size() + 1) * 2 > m_index.size()) grow();
        std::size_t at = slotOf(tag);
        for (; m_index[at] != 0; at = (at + 1) & (m_index.size() - 1)) {
            value_type& e = m_entries[m_index[at] - 1];
            if (e.first == tag) {
                ++e.second;
                return;
            }
        }
        m_entries.emplace_back(std::string(tag), 1);
        m_index[at] = static_cast<std::uint32_t>(m_entries.size());
    }
    // 0 for a tag never counted.
    int count(std::string_view tag) const {
        const value_type* e = find(tag);
        return e ? e->second : 0;
    }
    // As a map's at(): std::out_of_range for a tag never counted.
    int at(std::string_view tag) const {
        const value_type* e = find(tag);
        if (!e) throw std::out_of_range("no grant has the tag " + std::string(tag));
        return e->second;
    }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

private:
    // Tags are short: eight bytes at a time, multiplied in, the high bits folded down.
    static std::uint64_t hashOf(std::string_view tag) {
        std::uint64_t h = tag.size() * 0x9E3779B97F4A7C15ull;
        std::size_t i = 0;
        for (; i + 8 <= tag.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, tag.data() + i, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        }
        std::uint64_t w = 0;
        std::memcpy(&w, tag.data() + i, tag.size() - i);
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 32);
    }
    std::size_t slotOf(std::string_view tag) const { return hashOf(tag) & (m_index.size() - 1); }
    const value_type* find(std::string_view tag) const {
        if (m_index.empty()) return nullptr;
        for (std::size_t at = slotOf(tag); m_index[at] != 0; at = (at + 1) & (m_index.size() - 1)) {
            const value_type& e = m_entries[m_index[at] - 1];
            if (e.first == tag) return &e;
        }
        return nullptr;
    }
    void grow() {
        m_index.assign(m_index.empty() ? 64 : m_index.size() * 2, 0);
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t at = slotOf(m_entries[i].first);
            while (m_index[at] != 0) at = (at + 1) & (m_index.size() - 1);
            m_index[at] = static_cast<std::uint32_t>(i + 1);
        }
    }

    std::vector<value_type> m_entries;
    std::vector<std::uint32_t> m_index;  // entry + 1; 0 is an empty slot
};
