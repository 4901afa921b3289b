// Data-table loading from any bytes. The first byte picks the case: bit 0 a string-list name,
// bit 1 the CRC check, bit 2 the rest is plain table bytes to be scrambled first (so the
// fuzzer can steer the counts), bit 3 also dump it through the data-table tool.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DataTable.h"
#include "engine/CCipher.h"
#include "engine/RXExcel.h"

namespace {
constexpr long long kDumpEntries = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    const std::uint8_t flags = data[0];
    std::vector<unsigned char> stored(data + 1, data + size);
    const int n = static_cast<int>(stored.size());
    if (flags & 4) CCipher::Encrypt(stored.data(), stored.data(), n, nullptr);
    const std::string name = (flags & 1) ? "string_fuzz" : "fuzz_table";

    RXExcel table;
    table.loadFromData(name, stored.data(), n, (flags & 2) ? 1 : 0);

    // Nothing may be sized beyond what the bytes could hold.
    if (table.rowCount < 0 || table.columnCount < 0 || table.stringColumnCount < 0) __builtin_trap();
    // (A short last row is padded: up to twice the count of 4-byte words.)
    if (table.cells.size() > stored.size() / 2 + 2 || table.strings.size() > stored.size() / 2 + 2) __builtin_trap();
    if (table.rowCount > n) __builtin_trap();

    // A few lookups around the edges of the grid (the number parsing is slow, keep it short).
    int rows = table.rowCount < 3 ? table.rowCount : 3;
    for (int r = -1; r <= rows; ++r) {
        for (int c = -1; c <= table.columnCount + 1 && c < 4; ++c) {
            (void)table.getInt(r, c);
            (void)table.getString(r, c);
            for (int k : {-1, 1, 7}) {
                (void)table.getIntInString(r, c, k);
                (void)table.getStrinInString(r, c, k);
            }
            (void)table.getCountInString(r, c);
        }
        (void)table.getString(r);
    }
    if (table.columnCount > 0) (void)table.findRow(0, 1);

    // The dump writes every cell, text and column name through a JSON writer of its own, far
    // slower than the load; a grid of a few dozen entries runs every path of it, so larger
    // ones (most of them damaged grids whose missing texts read as "") are not dumped.
    const long long entries =
        table.isStringList ? table.rowCount
                           : static_cast<long long>(table.rowCount) * (table.columnCount + table.stringColumnCount) +
                                 table.columnCount + table.stringColumnCount;
    if ((flags & 8) && entries <= kDumpEntries) {
        datatable::Table dumped;
        std::string error;
        if (datatable::unpack(name, stored, &dumped, &error)) (void)datatable::toJson(dumped);
        (void)datatable::hasValidTrailer(name, stored);
    }
    return 0;
}
