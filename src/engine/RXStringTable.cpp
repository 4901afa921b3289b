/*
 * Holds the installed table and the revision counter in two separate atomics; installing swaps the
 * pointer first and moves the counter after it.
 */
#include "engine/RXStringTable.h"

#include <atomic>

namespace {
std::atomic<const RXStringTable*> g_table{nullptr};
std::atomic<unsigned> g_revision{0};
}  // namespace

const RXStringTable* RXStringTable::install(const RXStringTable* table) {
    const RXStringTable* previous = g_table.exchange(table, std::memory_order_acq_rel);
    // Counted after the exchange, so a reader that sees the new revision also sees the new table.
    changed();
    return previous;
}

unsigned RXStringTable::revision() { return g_revision.load(std::memory_order_acquire); }

void RXStringTable::changed() { g_revision.fetch_add(1, std::memory_order_acq_rel); }

const RXStringTable* RXStringTable::installed() { return g_table.load(std::memory_order_acquire); }

std::string RXStringTable::text(int row) {
    const RXStringTable* table = installed();
    return table ? table->getStrData(row) : std::string();
}
