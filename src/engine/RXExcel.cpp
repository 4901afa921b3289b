#include "engine/RXExcel.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include "engine/CCipher.h"
#include "engine/RXFile.h"
#include "engine/RXFileBase.h"
#include "engine/RXUtil.h"
#include "platform/Data.h"
#include "platform/Log.h"

namespace {

// Walks unscrambled table bytes from the end of the 8 header bytes. Every count the bytes
// announce must be there in full: the first shortfall stops the walk and says where, so a
// cut or garbled file is refused whole rather than read as zeros. Bytes after the table are
// not looked at (a CRC trailer, a writer's column names).
class TableWalk {
public:
    TableWalk(const unsigned char* buf, int size) : m_buf(buf), m_size(size) {}

    bool failed() const { return !m_problem.empty(); }
    const std::string& problem() const { return m_problem; }
    long long left() const { return m_size - m_at; }

    bool count(const char* what, int* out) {
        if (failed()) return false;
        if (left() < 4) return stop(std::string("the file ends before ") + what);
        *out = static_cast<std::int32_t>(word());
        if (*out < 0) return stop(std::string("it announces ") + std::to_string(*out) + " " + what);
        return true;
    }
    // n entries of at least entrySize bytes must fit in what is left (n may be a product of
    // two counts, so n * entrySize is never formed).
    bool room(long long n, long long entrySize, const char* what) {
        if (failed()) return false;
        if (n <= left() / entrySize) return true;
        return stop(std::to_string(n) + " " + what + " do not fit in the " + std::to_string(left()) + " bytes left");
    }
    // A count no larger than the 4-byte entries that could start in what is left.
    int capped(int count) const {
        const long long most = (left() + 3) / 4;
        return count > most ? static_cast<int>(most) : count;
    }
    void cells(long long n, std::vector<std::int32_t>* out) {
        if (out) {
            out->resize(static_cast<std::size_t>(n));
            for (long long i = 0; i < n; ++i) (*out)[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(word());
        } else {
            m_at += 4 * n;
        }
    }
    // A text: its length (signed in a cells table, unsigned in a string list), then its bytes,
    // kept up to the first zero byte.
    bool text(bool unsignedLength, std::string* out) {
        if (failed()) return false;
        if (left() < 4) return stop("the file ends before a text's length");
        const std::uint32_t raw = word();
        const long long len = unsignedLength ? static_cast<long long>(raw) : static_cast<std::int32_t>(raw);
        if (len < 0) return stop("a text announces " + std::to_string(len) + " bytes");
        if (len > left()) {
            return stop("a text of " + std::to_string(len) + " bytes runs past the " + std::to_string(left()) +
                        " bytes left");
        }
        if (out) {
            const unsigned char* p = m_buf + m_at;
            const void* zero = std::memchr(p, 0, static_cast<std::size_t>(len));
            const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - p)
                                       : static_cast<std::size_t>(len);
            out->assign(reinterpret_cast<const char*>(p), n);
        }
        m_at += len;
        return true;
    }

private:
    std::uint32_t word() {
        const unsigned char* p = m_buf + m_at;
        m_at += 4;
        return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
               static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
    }
    bool stop(std::string why) {
        m_problem = std::move(why);
        return false;
    }

    const unsigned char* m_buf;
    long long m_size;
    long long m_at = RXExcel::kHeaderBytes;
    std::string m_problem;
};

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

namespace {

// Tables whose last load found them damaged: each is named in the log once, until a load
// finds it whole again.
std::mutex g_damagedLock;
std::set<std::string> g_damaged;

void noteDamage(const std::string& name, bool damaged, const std::string& why) {
    std::lock_guard<std::mutex> lock(g_damagedLock);
    if (!damaged) {
        g_damaged.erase(name);
        return;
    }
    if (g_damaged.insert(name).second)
        platform::log("data table " + name + ".dat does not decode against its header (" + why +
                      "): read as missing");
}

}  // namespace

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
    std::string why;
    const bool whole = decode(isStringList != 0, bytes, size, this, &why);
    isStringList = isStringListName(name) ? 1 : 0;
    noteDamage(name, !whole, why);
    return whole;
}

bool RXExcel::loadFromData(const std::string& name, const unsigned char* stored, int size, unsigned char checkCrc) {
    release();
    isStringList = isStringListName(name) ? 1 : 0;
    if (!stored || size < 0) return false;
    if (checkCrc && !crcMatches(stored, size)) return false;
    std::vector<unsigned char> plain(static_cast<std::size_t>(size));
    CCipher::Decrypt(plain.data(), stored, size, nullptr);
    const bool whole = decode(isStringList != 0, plain.data(), size, this, nullptr);
    isStringList = isStringListName(name) ? 1 : 0;
    return whole;
}

bool RXExcel::storedDecodes(const std::string& name, const unsigned char* stored, int size, std::string* why) {
    if (!stored || size < 0) return false;
    std::vector<unsigned char> plain(static_cast<std::size_t>(size));
    CCipher::Decrypt(plain.data(), stored, size, nullptr);
    return decode(isStringListName(name), plain.data(), size, nullptr, why);
}

std::vector<std::string> RXExcel::damagedTables() {
    std::lock_guard<std::mutex> lock(g_damagedLock);
    return std::vector<std::string>(g_damaged.begin(), g_damaged.end());
}

bool RXExcel::crcMatches(const unsigned char* stored, int size) {
    if (size < 4) return false;
    const unsigned char* t = stored + size - 4;
    storedCrc = static_cast<unsigned int>(t[0]) | static_cast<unsigned int>(t[1]) << 8 |
                static_cast<unsigned int>(t[2]) << 16 | static_cast<unsigned int>(t[3]) << 24;
    return RXFileBase::crc32(stored, size - 4) == storedCrc;
}

bool RXExcel::decode(bool stringList, const unsigned char* buf, int size, RXExcel* out, std::string* why) {
    if (size < kHeaderBytes) {
        if (why) *why = "the file holds " + std::to_string(size) + " bytes, fewer than its 8 header bytes";
        return false;
    }
    TableWalk walk(buf, size);
    int rows = 0;
    int cols = 0;
    int stringCols = 0;
    std::vector<std::int32_t>* cells = out ? &out->cells : nullptr;
    std::vector<std::string>* strings = out ? &out->strings : nullptr;
    if (stringList) {
        if (walk.count("texts", &rows) && walk.room(rows, 4, "texts")) {
            if (strings) strings->resize(static_cast<std::size_t>(rows));
            for (int i = 0; i < rows && !walk.failed(); ++i)
                walk.text(true, strings ? &(*strings)[static_cast<std::size_t>(i)] : nullptr);
        }
    } else if (walk.count("rows", &rows) && walk.count("columns", &cols)) {
        // A table without rows needs no bytes for its columns: their counts are capped at what
        // the bytes could hold. With rows, every cell and text must be there in full.
        if (rows == 0) cols = walk.capped(cols);
        if (walk.room(static_cast<long long>(rows) * cols, 4, "cells"))
            walk.cells(static_cast<long long>(rows) * cols, cells);
        if (walk.count("string columns", &stringCols) && rows == 0) stringCols = walk.capped(stringCols);
        const long long texts = static_cast<long long>(rows) * stringCols;
        if (walk.room(texts, 4, "texts")) {
            if (strings) strings->resize(static_cast<std::size_t>(texts));
            for (long long i = 0; i < texts && !walk.failed(); ++i)
                walk.text(false, strings ? &(*strings)[static_cast<std::size_t>(i)] : nullptr);
        }
        // Rows that hold nothing at all take no bytes; they are still bounded by the file's size.
        if (cols == 0 && stringCols == 0 && rows > size) rows = size;
    }
    if (walk.failed()) {
        if (why) *why = walk.problem();
        if (out) out->release();
        return false;
    }
    if (out) {
        out->rowCount = rows;
        out->columnCount = cols;
        out->stringColumnCount = stringCols;
        out->makeIndexSlots();
    }
    return true;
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
