#pragma once
#include <string>
#include <vector>

#include "DataTable.h"

namespace testsupport {

// Writes the stored form of a table, packed by the data-table tool, to path.
void writeTable(const std::string& path, const datatable::Table& table);

// A cells table with the given rows of ints and texts (named columns c0.., s0..).
datatable::Table cellsTable(const std::vector<std::vector<int>>& ints, const std::vector<std::vector<std::string>>& texts);
datatable::Table stringList(const std::vector<std::string>& strings);

// Hand-made table bytes (for damaged files the tool would never write): big-endian words
// and length-prefixed texts after the 8 skipped header bytes, scrambled as the game stores
// them.
class RawTable {
public:
    RawTable();
    RawTable& word(int v);
    RawTable& text(const std::string& t);
    RawTable& bytes(const std::string& raw);
    // The stored (scrambled) bytes.
    std::vector<unsigned char> stored() const;
    std::string storedString() const;

private:
    std::vector<unsigned char> m_plain;
};

}  // namespace testsupport
