#include "engine/RXStringTable.h"

#include <atomic>

namespace {
std::atomic<const RXStringTable*> g_table{nullptr};
}

const RXStringTable* RXStringTable::install(const RXStringTable* table) {
    return g_table.exchange(table, std::memory_order_acq_rel);
}

const RXStringTable* RXStringTable::installed() { return g_table.load(std::memory_order_acquire); }

std::string RXStringTable::text(int row) {
    const RXStringTable* table = installed();
    return table ? table->getStrData(row) : std::string();
}
