// The data-table tool's readable form: any text either fails with a message or packs into
// a table that reads back through the game to the same cells.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DataTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    datatable::Table table;
    std::string error;
    if (!datatable::fromJson(text, &table, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const std::string name = table.stringList ? "strings" : "table";
    datatable::Table back;
    if (!datatable::unpack(name, datatable::pack(table), &back, &error)) __builtin_trap();
    if (back.ints != table.ints || back.texts != table.texts || back.strings != table.strings ||
        back.columns != table.columns || back.stringColumns != table.stringColumns || back.crc != table.crc) {
        __builtin_trap();
    }
    if (datatable::toJson(back) != datatable::toJson(table)) __builtin_trap();
    return 0;
}
