#pragma once
#include <string>
#include <tuple>

// A text a draw path shows every frame, formatted again only when a value it is made of
// changes. The values are kept as copies of their own type (an RXInteger, a string, a number):
// a kept copy holds on to its storage, so a steady value costs a compare and no allocation.
// One per text on screen, owned by the screen that draws it; frame thread only.
//
//   const std::string& t = expText.get([&] { return exp.str() + " / " + need.str(); }, exp, need);
template <class... Keys>
class RXKeptText {
public:
    template <class Format, class... Values>
    const std::string& get(Format&& format, const Values&... values) {
        static_assert(sizeof...(Values) == sizeof...(Keys), "one value for each kept key");
        bool stale = !m_valid;
        std::apply([&](Keys&... kept) { ((stale |= keep(kept, values)), ...); }, m_keys);
        if (stale) {
            m_text = format();
            m_valid = true;
        }
        return m_text;
    }

private:
    template <class K, class V>
    static bool keep(K& kept, const V& value) {
        if (kept == value) return false;
        kept = value;
        return true;
    }

    std::tuple<Keys...> m_keys;
    std::string m_text;
    bool m_valid = false;
};
