/*
 * Makes table files for tests, either packed from a datatable::Table or put together byte by byte
 * in RawTable. RawTable collects plain bytes through chained calls and scrambles them only when
 * the stored form is asked for.
 */
#include "support/TableFiles.h"

#include "engine/CCipher.h"
#include "support/TempDir.h"

namespace testsupport {

void writeTable(const std::string& path, const datatable::Table& table) {
    std::vector<unsigned char> bytes = datatable::pack(table);
    writeFile(path, std::string(bytes.begin(), bytes.end()));
}

datatable::Table cellsTable(const std::vector<std::vector<int>>& ints, const std::vector<std::vector<std::string>>& texts) {
    datatable::Table t;
    t.ints = ints;
    t.texts = texts;
    // The first row alone sets the column count; without rows there are no column names.
    std::size_t cols = ints.empty() ? 0 : ints.front().size();
    std::size_t textCols = texts.empty() ? 0 : texts.front().size();
    for (std::size_t i = 0; i < cols; ++i) t.columns.push_back("c" + std::to_string(i));
    for (std::size_t i = 0; i < textCols; ++i) t.stringColumns.push_back("s" + std::to_string(i));
    return t;
}

datatable::Table stringList(const std::vector<std::string>& strings) {
    datatable::Table t;
    t.stringList = true;
    t.strings = strings;
    return t;
}

RawTable::RawTable() : m_plain(8, 0) {}

RawTable& RawTable::word(int v) {
    auto u = static_cast<unsigned int>(v);
    // Highest byte first: 258 is added as 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) m_plain.push_back(static_cast<unsigned char>(u >> shift));
    return *this;
}

RawTable& RawTable::text(const std::string& t) {
    // The prefix counts bytes, not characters, so "ab" becomes 0, 0, 0, 2 and its two bytes.
    word(static_cast<int>(t.size()));
    return bytes(t);
}

RawTable& RawTable::bytes(const std::string& raw) {
    m_plain.insert(m_plain.end(), raw.begin(), raw.end());
    return *this;
}

std::vector<unsigned char> RawTable::stored() const {
    std::vector<unsigned char> out(m_plain.size());
    // The header is scrambled along with the rest, into a separate buffer, so m_plain can still be
    // added to.
    CCipher::Encrypt(out.data(), m_plain.data(), static_cast<int>(m_plain.size()), nullptr);
    return out;
}

std::string RawTable::storedString() const {
    std::vector<unsigned char> s = stored();
    return std::string(s.begin(), s.end());
}

}  // namespace testsupport
