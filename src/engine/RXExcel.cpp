#include "engine/RXExcel.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "engine/RXFileBase.h"
#include "engine/RXUtil.h"
#include "platform/Data.h"

namespace {

// A text of len bytes at the cursor, cut at its first zero byte; "" when it does not fit.
// The cursor moves past the whole length either way.
std::string readText(RXFileBase& reader, const unsigned char* buf, long long len) {
    if (len <= 0) return std::string();
    std::string text;
    long long at = reader.readCursor;
    if (at >= 0 && at + len <= reader.dataSize) {
        const unsigned char* p = buf + at;
        const void* zero = std::memchr(p, 0, static_cast<std::size_t>(len));
        std::size_t n = zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - p)
                             : static_cast<std::size_t>(len);
        text.assign(reinterpret_cast<const char*>(p), n);
    }
    at += len;
    reader.readCursor = at > INT_MAX ? INT_MAX : static_cast<int>(at);
    return text;
}

// How many entries of at least entrySize bytes can start in what is left of the buffer.
long long room(const RXFileBase& reader, long long entrySize) {
    long long left = static_cast<long long>(reader.dataSize) - reader.readCursor;
    if (left <= 0 || entrySize <= 0) return 0;
    return (left + entrySize - 1) / entrySize;
}

// count big-endian 32-bit cells from the cursor on, as fsReadSint32J reads them one by one:
// a cell that does not fit in the bytes reads 0, and the cursor moves past all of them.
void readCells(RXFileBase& reader, const unsigned char* buf, long long count, std::vector<std::int32_t>* cells) {
    const long long at = reader.readCursor;
    const long long whole = at >= 0 && reader.dataSize > at ? (reader.dataSize - at) / 4 : 0;
    const long long read = count < whole ? count : whole;
    cells->resize(static_cast<std::size_t>(count));
    const unsigned char* p = buf + at;
    for (long long i = 0; i < read; ++i, p += 4) {
        (*cells)[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
            static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]));
    }
    const long long end = at + 4 * count;
    reader.readCursor = end > INT_MAX ? INT_MAX : static_cast<int>(end);
}

int bounded(int count, long long limit) {
    if (count < 0) return 0;
    return count > limit ? static_cast<int>(limit) : count;
}

}  // namespace

RXExcel::RXExcel(const std::string& name) { load(name, 0); }

RXExcel::RXExcel(const RXExcel& other) { copyFrom(other); }

RXExcel& RXExcel::operator=(const RXExcel& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

RXExcel::RXExcel(RXExcel&& other) noexcept { *this = std::move(other); }

RXExcel& RXExcel::operator=(RXExcel&& other) noexcept {
    if (this == &other) return *this;
    dropIndexes();
    rowCount = std::exchange(other.rowCount, 0);
    columnCount = std::exchange(other.columnCount, 0);
    stringColumnCount = std::exchange(other.stringColumnCount, 0);
    isStringList = std::exchange(other.isStringList, 0);
    cells = std::move(other.cells);
    strings = std::move(other.strings);
    storedCrc = other.storedCrc;
    m_indexes = std::move(other.m_indexes);
    m_indexSlots = std::exchange(other.m_indexSlots, 0);
    other.cells.clear();
    other.strings.clear();
    return *this;
}

void RXExcel::copyFrom(const RXExcel& other) {
    dropIndexes();
    rowCount = other.rowCount;
    columnCount = other.columnCount;
    stringColumnCount = other.stringColumnCount;
    isStringList = other.isStringList;
    cells = other.cells;
    strings = other.strings;
    storedCrc = other.storedCrc;
    makeIndexSlots();
}

bool RXExcel::isStringListName(const std::string& name) {
    return name.find("string") != std::string::npos || name.find("String") != std::string::npos;
}

bool RXExcel::load(const std::string& name, unsigned char checkCrc) {
    release();
    isStringList = isStringListName(name) ? 1 : 0;
    platform::Data data = RXFile::Instance()->readFromRes(name + ".dat", "res/Data/");
    if (data.isNull() || data.getSize() > static_cast<std::size_t>(INT_MAX)) return false;
    const int size = static_cast<int>(data.getSize());
    unsigned char* bytes = data.getBytes();
    if (checkCrc && !crcMatches(bytes, size)) return false;
    // The bytes read are this load's own: unscrambled where they lie (the whole file is one
    // stream, the trailer included; its bytes are never read).
    CCipher::Decrypt(bytes, bytes, size, nullptr);
    parse(bytes, size);
    return true;
}

bool RXExcel::loadFromData(const std::string& name, const unsigned char* stored, int size, unsigned char checkCrc) {
    release();
    isStringList = isStringListName(name) ? 1 : 0;
    if (!stored || size < 0) return false;
    if (checkCrc && !crcMatches(stored, size)) return false;
    std::vector<unsigned char> plain(static_cast<std::size_t>(size));
    CCipher::Decrypt(plain.data(), stored, size, nullptr);
    parse(plain.data(), size);
    return true;
}

bool RXExcel::crcMatches(const unsigned char* stored, int size) {
    if (size < 4) return false;
    const unsigned char* t = stored + size - 4;
    storedCrc = static_cast<unsigned int>(t[0]) | static_cast<unsigned int>(t[1]) << 8 |
                static_cast<unsigned int>(t[2]) << 16 | static_cast<unsigned int>(t[3]) << 24;
    return RXFileBase::crc32(stored, size - 4) == storedCrc;
}

void RXExcel::parse(const unsigned char* buf, int size) {
    // A reader of its own: a table load never moves the cursors of another parse.
    RXFileBase reader;
    reader.dataSize = size;
    reader.readCursor = 8;

    if (isStringList) {
        int count = bounded(reader.fsReadSint32J(buf), room(reader, 4));
        strings.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            unsigned int len = reader.fsReadUint32J(buf);
            strings.push_back(readText(reader, buf, static_cast<long long>(len)));
        }
        rowCount = count;
        columnCount = 0;
        return;
    }

    int rows = reader.fsReadSint32J(buf);
    int cols = reader.fsReadSint32J(buf);
    if (rows < 0) rows = 0;
    cols = bounded(cols, room(reader, 4));
    if (cols > 0) rows = bounded(rows, room(reader, 4LL * cols));
    readCells(reader, buf, static_cast<long long>(rows) * cols, &cells);

    int stringCols = bounded(reader.fsReadSint32J(buf), room(reader, 4));
    if (cols == 0) {
        // Rows that hold nothing at all are bounded by the file's size.
        rows = stringCols > 0 ? bounded(rows, room(reader, 4LL * stringCols)) : bounded(rows, size);
    }
    // Texts past what the bytes can hold read as "" without being stored.
    long long textCount = static_cast<long long>(rows) * stringCols;
    long long storedTexts = textCount < room(reader, 4) ? textCount : room(reader, 4);
    strings.reserve(static_cast<std::size_t>(storedTexts));
    for (long long i = 0; i < storedTexts; ++i) {
        int len = reader.fsReadSint32J(buf);
        strings.push_back(readText(reader, buf, len));
    }

    rowCount = rows;
    columnCount = cols;
    stringColumnCount = stringCols;
    makeIndexSlots();
}

void RXExcel::release() {
    dropIndexes();
    cells.clear();
    cells.shrink_to_fit();
    strings.clear();
    strings.shrink_to_fit();
    rowCount = columnCount = stringColumnCount = isStringList = 0;
}

int RXExcel::getInt(int row, int col) const {
    if (row < 0 || row >= rowCount || col < 0 || col >= columnCount) return 0;
    std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount) +
                        static_cast<std::size_t>(col);
    return index < cells.size() ? cells[index] : 0;
}

std::string RXExcel::getString(int i) const {
    if (i < 0 || i >= rowCount || static_cast<std::size_t>(i) >= strings.size()) return std::string();
    return strings[static_cast<std::size_t>(i)];
}

std::string RXExcel::getString(int row, int col) const {
    if (row < 0 || row >= rowCount) return std::string();
    if (isStringList) return getString(row);
    if (col < 0 || col >= stringColumnCount) return std::string();
    std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(stringColumnCount) +
                        static_cast<std::size_t>(col);
    return index < strings.size() ? strings[index] : std::string();
}

int RXExcel::getIntInString(int row, int col, int k) const {
    if (row < 0 || row >= rowCount) return 0;
    return RXUtil::getDataInString(getString(row, col), k);
}

std::string RXExcel::getStrinInString(int row, int col, int k) const {
    if (row < 0 || row >= rowCount) return std::string();
    return RXUtil::getFieldInString(getString(row, col), k);
}

int RXExcel::getCountInString(int row, int col) const {
    return RXUtil::getDataCountInString(getString(row, col));
}

int RXExcel::findRow(int col, int value) const {
    if (col < 0 || col >= columnCount) return -1;
    if (rowCount >= kIndexedRows) {
        if (const ColumnIndex* index = columnIndex(col)) {
            auto it = std::lower_bound(index->begin(), index->end(), value,
                                       [](const std::pair<std::int32_t, int>& e, int v) { return e.first < v; });
            return it != index->end() && it->first == value ? it->second : -1;
        }
    }
    for (int r = 0; r < rowCount; ++r) {
        if (getInt(r, col) == value) return r;
    }
    return -1;
}

namespace {
// Builds are rare (once per column of a table) and short: one lock for all tables.
std::mutex g_indexBuild;
}  // namespace

const RXExcel::ColumnIndex* RXExcel::columnIndex(int col) const {
    if (!m_indexes || col >= m_indexSlots) return nullptr;
    std::atomic<const ColumnIndex*>& slot = m_indexes[static_cast<std::size_t>(col)];
    if (const ColumnIndex* ready = slot.load(std::memory_order_acquire)) return ready;
    std::lock_guard<std::mutex> lock(g_indexBuild);
    if (const ColumnIndex* ready = slot.load(std::memory_order_acquire)) return ready;
    auto index = std::make_unique<ColumnIndex>();
    index->reserve(static_cast<std::size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r) index->emplace_back(getInt(r, col), r);
    // Ascending by value, then by row: the first entry of each value is its first row.
    std::sort(index->begin(), index->end());
    index->erase(std::unique(index->begin(), index->end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 index->end());
    slot.store(index.get(), std::memory_order_release);
    return index.release();
}

void RXExcel::makeIndexSlots() {
    dropIndexes();
    if (columnCount <= 0 || rowCount < kIndexedRows) return;
    // Made with the table, so look-ups on any thread only ever read the slot array.
    m_indexes = std::make_unique<std::atomic<const ColumnIndex*>[]>(static_cast<std::size_t>(columnCount));
    for (int c = 0; c < columnCount; ++c) m_indexes[static_cast<std::size_t>(c)].store(nullptr);
    m_indexSlots = columnCount;
}

void RXExcel::dropIndexes() {
    if (!m_indexes) return;
    for (int c = 0; c < m_indexSlots; ++c) delete m_indexes[static_cast<std::size_t>(c)].load();
    m_indexes.reset();
    m_indexSlots = 0;
}
