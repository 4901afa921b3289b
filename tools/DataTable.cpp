/*
 * Converts data tables between a readable JSON form and the scrambled binary file the game loads.
 * fromJson checks the text and fills a Table, which pack lays out, encrypts and optionally ends
 * with a CRC-32; unpack decrypts a file, walks its bytes strictly, compares the counts with what
 * RXExcel reads, and leaves a Table for toJson to print. packedSize states the size of the layout
 * for both the limit check and pack's buffer, so pack, packedSize and walkTable must change
 * together. Bad input gives false and a message, except in pack, which throws.
 */
#include "DataTable.h"

#include <json/json.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/CCipher.h"
#include "engine/RXExcel.h"
#include "engine/RXFileBase.h"

namespace datatable {
namespace {

// Bits of the header's fourth byte. pack sets kFlagNames for a cells table and leaves it out for a
// string list, so unpack also tells the two kinds apart by it. A cells table with a trailer has 3,
// a string list without one 0.
constexpr unsigned char kFlagCrc = 1;
constexpr unsigned char kFlagNames = 2;
// Three bytes "RXT", one byte of flags and four bytes with the offset of the column names.
constexpr int kHeaderSize = 8;
// Table files are addressed with int sizes and cursors, in the game as here.
constexpr long long kMaxFileSize = INT_MAX;
// Appended to a byte count to finish a message, hence the leading comma.
constexpr const char* kPastLimit = ", past the 2 GiB a table file can hold";
// A sparse list names rows up to here: past it a key is a typo, not a table.
constexpr long long kMaxSparseRow = 999999;

// Returns false so that a check can report and leave in one statement; error may be null when the
// caller does not want the text.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// The type test is needed because isInt alone also accepts a real number such as 1.0. Both integer
// types are let in since jsoncpp may hold a positive number as unsigned; 3000000000 then fails
// isInt.
bool isInt32(const Json::Value& v) { return (v.type() == Json::intValue || v.type() == Json::uintValue) && v.isInt(); }

// where names the place in the JSON for the message. On failure out may already hold the refused
// text.
bool readText(const Json::Value& v, const std::string& where, std::string* out, std::string* error) {
    if (!v.isString()) return fail(error, where + ": expected a text");
    *out = v.asString();
    // The game cuts a text at its first zero byte.
    if (out->find('\0') != std::string::npos) return fail(error, where + ": a text must not hold a zero character");
    // Keeps a single length well within int; the sum over the whole table is left to fitsInAFile.
    if (out->size() > static_cast<std::size_t>(INT_MAX / 2)) return fail(error, where + ": text too long");
    return true;
}

bool readNames(const Json::Value& root, const char* key, std::vector<std::string>* out, std::string* error) {
    // A missing key gives a null value here, which is not an array and so is refused below. That
    // is why fromJson asks for the optional stringColumns only when it is there.
    const Json::Value& v = root[key];
    if (!v.isArray()) return fail(error, std::string("\"") + key + "\" must be an array of column names");
    for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
        std::string name;
        if (!readText(v[i], std::string(key) + "[" + std::to_string(i) + "]", &name, error)) return false;
        out->push_back(name);
    }
    return true;
}

std::string quoted(const std::string& text) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, Json::Value(text));
}

// {"1278": "...", "5": "..."}: rows not given are empty texts, the list ends at the last row
// given. Keys are plain decimal (no sign, no leading zeros), so no row can be named twice in
// two spellings; the JSON reader already refuses the same key twice.
bool readSparseStrings(const Json::Value& strings, std::vector<std::string>* out, std::string* error) {
    // Collected first and placed afterwards, because the list's length is known only once the
    // highest row is. The member names come in text order, "10" before "2", so the last one need
    // not be the highest.
    std::vector<std::pair<long long, std::string>> rows;
    long long last = -1;
    for (const std::string& key : strings.getMemberNames()) {
        const std::string where = "strings[" + quoted(key) + "]";
        // Only gives "-5" a clearer message; "-" alone or "-x" falls through to the next check and
        // is refused there.
        if (!key.empty() && key[0] == '-' && key.size() > 1 &&
            key.find_first_not_of("0123456789", 1) == std::string::npos) {
            return fail(error, where + ": a row number cannot be negative");
        }
        // "0" passes, while "", "007", "+3" and "1.5" are refused.
        if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos ||
            (key[0] == '0' && key.size() > 1)) {
            return fail(error, where + ": not a row number (plain decimal digits, no sign or leading zeros)");
        }
        // The length is tested first because stoll throws on a number too large for long long;
        // nine digits or fewer convert without trouble.
        if (key.size() > 9 || std::stoll(key) > kMaxSparseRow) {
            return fail(error, where + ": row number past " + std::to_string(kMaxSparseRow) +
                                   ", the last row a sparse list may name");
        }
        std::string t;
        if (!readText(strings[key], where, &t, error)) return false;
        long long row = std::stoll(key);
        last = std::max(last, row);
        rows.emplace_back(row, std::move(t));
    }
    // Rows 5 and 1278 give 1279 entries, all empty but two. For an empty object last is still -1,
    // and the list is empty.
    out->assign(static_cast<std::size_t>(last + 1), std::string());
    for (auto& [row, text] : rows) (*out)[static_cast<std::size_t>(row)] = std::move(text);
    return true;
}

std::string nameList(const std::vector<std::string>& names) {
    std::string out = "[";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + quoted(names[i]);
    return out + "]";
}

// Names such as c0, c1, c2 for files that carry none.
std::vector<std::string> madeUpNames(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// Each text takes a four-byte length and its bytes: "ab" and "" come to 6 + 4 = 10. The count in
// front of a list is not included, so callers add 4 for it.
long long textBytes(const std::vector<std::string>& texts) {
    long long n = 0;
    for (const std::string& t : texts) n += 4 + static_cast<long long>(t.size());
    return n;
}

// The count, then each text with its length: 4 + textBytes(texts) bytes in all, the sum packedSize
// relies on.
void writeTexts(RXFileBase& w, unsigned char* buf, const std::vector<std::string>& texts) {
    w.fsWriteUint32J(buf, static_cast<unsigned int>(texts.size()));
    for (const std::string& t : texts) w.fsWriteSTDStringJ(buf, t);
}

// The size is added up in long long, so a table past the limit is seen as such and not as a
// wrapped int.
bool fitsInAFile(const Table& table, std::string* error) {
    long long size = packedSize(table);
    if (size > kMaxFileSize) return fail(error, "the table would take " + std::to_string(size) + " bytes" + kPastLimit);
    return true;
}

}  // namespace

// Reads either kind of table. out is cleared at the start and filled along the way, so after a
// failure it may hold part of a table and must not be used.
bool fromJson(const std::string& text, Table* out, std::string* error) {
    *out = Table();
    // Strict settings, so that a slip in a hand-edited file is an error: without rejectDupKeys the
    // later of two equal keys would quietly win, and without failIfExtra text after the object
    // would go unnoticed.
    Json::CharReaderBuilder builder;
    builder["allowComments"] = false;
    builder["strictRoot"] = true;
    builder["rejectDupKeys"] = true;
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string parseError;
    bool parsed = false;
    try {
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &parseError);
    } catch (const std::exception& e) {
        // jsoncpp throws when nesting runs past its stack limit.
        parseError = e.what();
    }
    if (!parsed) return fail(error, "not valid JSON: " + parseError);
    if (!root.isObject()) return fail(error, "the table must be a JSON object");

    // The presence of "strings" decides the kind, and each kind has its own set of keys. A file
    // with both "strings" and "rows" is refused, with "rows" as the unknown key.
    bool list = root.isMember("strings");
    std::set<std::string> allowed = list ? std::set<std::string>{"strings", "crc"}
                                         : std::set<std::string>{"columns", "stringColumns", "rows", "crc"};
    for (const std::string& key : root.getMemberNames()) {
        if (!allowed.count(key)) return fail(error, "unknown key \"" + key + "\"");
    }
    if (root.isMember("crc")) {
        if (!root["crc"].isBool()) return fail(error, "\"crc\" must be true or false");
        out->crc = root["crc"].asBool();
    }

    if (list) {
        out->stringList = true;
        const Json::Value& strings = root["strings"];
        // The size is only worked out when the rows were read without an error, so the first
        // problem's message is the one that stays.
        if (strings.isObject()) return readSparseStrings(strings, &out->strings, error) && fitsInAFile(*out, error);
        if (!strings.isArray()) return fail(error, "\"strings\" must be an array of texts or an object of rows");
        for (Json::ArrayIndex i = 0; i < strings.size(); ++i) {
            std::string t;
            if (!readText(strings[i], "strings[" + std::to_string(i) + "]", &t, error)) return false;
            out->strings.push_back(std::move(t));
        }
        return fitsInAFile(*out, error);
    }

    // "stringColumns" is not demanded; left out, the table has integer columns only.
    if (!root.isMember("columns") || !root.isMember("rows")) {
        return fail(error, "a table needs \"columns\" and \"rows\" (or \"strings\" for a string list)");
    }
    if (!readNames(root, "columns", &out->columns, error)) return false;
    if (root.isMember("stringColumns") && !readNames(root, "stringColumns", &out->stringColumns, error)) return false;
    const Json::Value& rows = root["rows"];
    if (!rows.isArray()) return fail(error, "\"rows\" must be an array of rows");
    // Fixed after both name lists are read, as the shape of each row: integers first, then texts.
    // One column and one string column take rows like [7, "a"].
    const std::size_t ints = out->columns.size();
    const std::size_t texts = out->stringColumns.size();
    // The game bounds the rows of a table without columns by the file's size: such rows
    // would hold nothing anyway.
    if (ints + texts == 0 && rows.size() > 0) return fail(error, "rows need at least one column");
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        const Json::Value& row = rows[r];
        std::string where = "rows[" + std::to_string(r) + "]";
        if (!row.isArray() || row.size() != ints + texts) {
            return fail(error, where + ": expected " + std::to_string(ints) + " integers and " + std::to_string(texts) +
                                   " texts");
        }
        std::vector<int> cells;
        std::vector<std::string> strings;
        for (Json::ArrayIndex c = 0; c < row.size(); ++c) {
            std::string cell = where + "[" + std::to_string(c) + "]";
            if (c < ints) {
                if (!isInt32(row[c])) return fail(error, cell + ": expected a 32-bit integer");
                cells.push_back(row[c].asInt());
            } else {
                std::string t;
                if (!readText(row[c], cell, &t, error)) return false;
                strings.push_back(std::move(t));
            }
        }
        // Both lists get an entry for each row, the texts even when it is empty, so ints and texts
        // stay equally long as pack and toJson expect.
        out->ints.push_back(std::move(cells));
        out->texts.push_back(std::move(strings));
    }
    return fitsInAFile(*out, error);
}

// Writes the form fromJson reads, in a fixed layout with one row or text to a line. A cells table
// needs an entry in texts for each row of ints, since both are read by the same index.
std::string toJson(const Table& table) {
    std::string out = "{\n";
    if (table.stringList) {
        if (table.crc) out += "  \"crc\": true,\n";
        const std::vector<std::string>& strings = table.strings;
        std::size_t empty = static_cast<std::size_t>(std::count(strings.begin(), strings.end(), std::string()));
        // Strictly more than half: 3 empty of 5 rows gives 6 > 5 and the sparse form, 2 of 4 gives
        // 4 > 4 and the plain array. An empty list also takes the array form.
        if (empty * 2 > strings.size()) {
            // Mostly empty: only the rows that hold a text, and always the last row, which
            // gives the list its length.
            out += "  \"strings\": {";
            bool first = true;
            for (std::size_t i = 0; i < strings.size(); ++i) {
                if (strings[i].empty() && i + 1 < strings.size()) continue;
                out += (first ? "\n    " : ",\n    ") + quoted(std::to_string(i)) + ": " + quoted(strings[i]);
                first = false;
            }
            return out + "\n  }\n}\n";
        }
        out += "  \"strings\": [";
        for (std::size_t i = 0; i < strings.size(); ++i) out += (i ? ",\n    " : "\n    ") + quoted(strings[i]);
        // An empty list closes on its own line as []; otherwise the bracket goes below the last
        // text.
        out += strings.empty() ? "]\n}\n" : "\n  ]\n}\n";
        return out;
    }
    out += "  \"columns\": " + nameList(table.columns) + ",\n";
    out += "  \"stringColumns\": " + nameList(table.stringColumns) + ",\n";
    if (table.crc) out += "  \"crc\": true,\n";
    out += "  \"rows\": [";
    for (std::size_t r = 0; r < table.ints.size(); ++r) {
        out += r ? ",\n    [" : "\n    [";
        // Shared by both loops, so the first text gets a comma only when an integer stands before
        // it.
        bool first = true;
        for (int v : table.ints[r]) {
            out += (first ? "" : ", ") + std::to_string(v);
            first = false;
        }
        for (const std::string& t : table.texts[r]) {
            out += (first ? "" : ", ") + quoted(t);
            first = false;
        }
        out += "]";
    }
    out += table.ints.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// Bytes of the finished file, trailer included. A list of "ab" and "" takes 8 + 4 + 10 = 22, or 26
// with a CRC. A cells table with columns a and b, no string columns and one row takes 8 + 8 + 8 +
// 4 for header, counts and cells, then 4 + 10 + 4 for the names: 46.
long long packedSize(const Table& table) {
    long long size = kHeaderSize;
    if (table.stringList) return size + 4 + textBytes(table.strings) + (table.crc ? 4 : 0);
    // Two counts, the integers, and the count of string columns. 4LL makes the whole product 64
    // bits wide, so large tables do not overflow before the limit is checked.
    size += 8 + 4LL * table.rowCount() * static_cast<long long>(table.columns.size()) + 4;
    for (const auto& t : table.texts) size += textBytes(t);
    size += 4 + textBytes(table.columns) + 4 + textBytes(table.stringColumns);
    return size + (table.crc ? 4 : 0);
}

// Throws invalid_argument when the rows do not fit the column names and length_error when the file
// would be too large; both are checked before the buffer is made.
std::vector<unsigned char> pack(const Table& table) {
    // A string list has no shape to check. In a cells table texts must have as many rows as ints,
    // but may be left wholly empty when there are no string columns.
    if (!table.stringList) {
        // The buffer is sized from the column counts: a row of another shape would overrun it.
        if (table.texts.size() != table.ints.size() && !(table.texts.empty() && table.stringColumns.empty())) {
            throw std::invalid_argument(std::to_string(table.ints.size()) + " rows of integers but " +
                                        std::to_string(table.texts.size()) + " rows of texts");
        }
        for (std::size_t r = 0; r < table.ints.size(); ++r) {
            if (table.ints[r].size() != table.columns.size() ||
                (r < table.texts.size() && table.texts[r].size() != table.stringColumns.size())) {
                throw std::invalid_argument("rows[" + std::to_string(r) + "] does not have " +
                                            std::to_string(table.columns.size()) + " integers and " +
                                            std::to_string(table.stringColumns.size()) + " texts");
            }
        }
    }
    // Checked in long long first, because the casts to int below rely on it.
    const long long total = packedSize(table);
    if (total > kMaxFileSize) throw std::length_error("a table of " + std::to_string(total) + " bytes" + kPastLimit);
    const int rows = table.rowCount();
    // The part that gets scrambled: all but the trailer.
    const int size = static_cast<int>(total) - (table.crc ? 4 : 0);
    // The names close the scrambled part, so their start is counted back from its end. In the
    // 46-byte table they take 18 bytes and start at 28. A string list has no names and stores 0.
    const long long namesOffset =
        table.stringList ? 0 : size - (4 + textBytes(table.columns) + 4 + textBytes(table.stringColumns));

    std::vector<unsigned char> bytes(static_cast<std::size_t>(total));
    unsigned char* buf = bytes.data();
    // One cursor runs through the whole buffer, so the order of the writes below is the file's
    // layout; walkTable reads the same order.
    RXFileBase w;
    w.fsWriteBuff(buf, reinterpret_cast<const unsigned char*>("RXT"), 3);
    w.fsWriteUint8(buf, static_cast<unsigned char>((table.crc ? kFlagCrc : 0) | (table.stringList ? 0 : kFlagNames)));
    w.fsWriteUint32J(buf, static_cast<unsigned int>(namesOffset));
    if (table.stringList) {
        writeTexts(w, buf, table.strings);
    } else {
        w.fsWriteUint32J(buf, static_cast<unsigned int>(rows));
        w.fsWriteUint32J(buf, static_cast<unsigned int>(table.columns.size()));
        for (const auto& row : table.ints) {
            // The cast keeps the bits of a negative number: -1 is stored as 0xFFFFFFFF and read
            // back as signed.
            for (int v : row) w.fsWriteUint32J(buf, static_cast<unsigned int>(v));
        }
        // All integers come before this count and all texts after it; a row's two halves do not
        // lie together in the file.
        w.fsWriteUint32J(buf, static_cast<unsigned int>(table.stringColumns.size()));
        for (const auto& row : table.texts) {
            for (const std::string& t : row) w.fsWriteSTDStringJ(buf, t);
        }
        writeTexts(w, buf, table.columns);
        writeTexts(w, buf, table.stringColumns);
    }
    // Done in place and only once everything is written, header included, so nothing in the first
    // size bytes may be changed after it.
    CCipher::Encrypt(buf, buf, size, nullptr);
    // The CRC is taken over the scrambled bytes and is not scrambled itself, so it has to follow
    // Encrypt. It is written with fsWriteUint32, not with the J form used for the other numbers.
    if (table.crc) {
        w.writeCursor = size;
        w.fsWriteUint32(buf, RXFileBase::crc32(buf, size));
    }
    return bytes;
}

namespace {

// Walks unscrambled table bytes up to end and says where they stop adding up, naming the
// row and column for a maintainer (the game refuses the same files, saying less); a dump
// must not show a table the file does not hold, so every count has to be there in full.
class StrictWalk {
public:
    // Begins just past the header and stops at end, which leaves out an announced trailer. Only
    // the pointer is kept, so the bytes must outlive the walk.
    StrictWalk(const unsigned char* buf, int end) {
        m_reader.dataSize = end;
        m_reader.readCursor = kHeaderSize;
        m_buf = buf;
    }

    int at() const { return m_reader.readCursor; }
    long long left() const { return static_cast<long long>(m_reader.dataSize) - m_reader.readCursor; }
    const std::string& problem() const { return m_problem; }

    // Reads nothing unless all four bytes are there. Like the other checks here it returns false
    // with the reason in problem(), and the caller is expected to stop.
    bool word(const std::string& what, int* out) {
        if (left() < 4) return stop("the file ends before " + what);
        *out = m_reader.fsReadSint32J(m_buf);
        return true;
    }
    bool count(const std::string& what, int* out) {
        if (!word("the count of " + what, out)) return false;
        if (*out < 0) return stop("it announces " + std::to_string(*out) + " " + what);
        return true;
    }
    // n entries of at least entrySize bytes each must fit in what is left (n may be the
    // product of two counts, so n * entrySize is never formed).
    bool room(long long n, long long entrySize, const std::string& what) {
        // With 10 bytes left and entries of 4, 10 / 4 = 2, so two fit and three do not. Two counts
        // near 2^31 multiply to about 2^62, which fits in 64 bits, but four times that would not.
        if (n <= left() / entrySize) return true;
        return stop(what + " do not fit in the " + std::to_string(left()) + " bytes left");
    }
    bool skip(long long bytes) {
        // Not checked here: callers have already shown, by room or by a length test, that the
        // bytes are there, and so the cast to int holds as well.
        m_reader.readCursor += static_cast<int>(bytes);
        return true;
    }
    // what() names the text; it is only asked for when something is wrong.
    template <typename What>
    bool text(const What& what, std::string* out = nullptr) {
        if (left() < 4) return stop("the file ends before the length of " + what());
        int len = m_reader.fsReadSint32J(m_buf);
        // left() is asked again after the length was read, so it counts only the bytes behind it.
        // A negative length is reported as unsigned, -1 as 4294967295.
        if (len < 0 || len > left()) {
            return stop(what() + " is " + std::to_string(static_cast<unsigned int>(len)) + " bytes long, " +
                        std::to_string(left()) + " are left");
        }
        // Without out the text is only checked and passed over, which is how walkTable uses it.
        if (out) out->assign(reinterpret_cast<const char*>(m_buf + at()), static_cast<std::size_t>(len));
        return skip(len);
    }
    // n texts, each named kind and its number.
    bool texts(int n, const std::string& kind, std::vector<std::string>* out = nullptr) {
        // Even an empty text takes four bytes for its length, so a senseless count is refused here
        // before the loop starts.
        if (!room(n, 4, std::to_string(n) + " " + kind + "s")) return false;
        for (int i = 0; i < n; ++i) {
            std::string t;
            if (!text([&] { return kind + " " + std::to_string(i); }, out ? &t : nullptr)) return false;
            if (out) out->push_back(std::move(t));
        }
        return true;
    }

    bool stop(const std::string& problem) {
        m_problem = problem;
        return false;
    }

private:
    RXFileBase m_reader;
    const unsigned char* m_buf = nullptr;
    std::string m_problem;
};

// The counts as the file announces them. For a string list rows is the number of texts and the
// column counts stay 0; tableEnd is the byte after the last text, where the column names have to
// start.
struct Layout {
    int rows = 0;
    int columns = 0;
    int stringColumns = 0;
    int tableEnd = 0;
};

// Follows the order in which pack writes and keeps none of the values, only the counts. It leaves
// the walk at tableEnd, from where unpack reads on to the names.
bool walkTable(StrictWalk& walk, bool stringList, Layout* layout) {
    if (stringList) {
        if (!walk.count("texts", &layout->rows) || !walk.texts(layout->rows, "text")) return false;
        layout->tableEnd = walk.at();
        return true;
    }
    if (!walk.count("rows", &layout->rows) || !walk.count("columns", &layout->columns)) return false;
    // Widened before multiplying, since two valid int counts can have a product past int.
    const long long cells = static_cast<long long>(layout->rows) * layout->columns;
    if (!walk.room(cells, 4,
                   std::to_string(layout->rows) + " rows of " + std::to_string(layout->columns) + " integers"))
        return false;
    walk.skip(cells * 4);
    if (!walk.count("string columns", &layout->stringColumns)) return false;
    // Without columns both products are 0, so room would accept any number of rows.
    if (layout->rows > 0 && layout->columns == 0 && layout->stringColumns == 0) {
        // The readable form cannot hold such rows, so they could not be dumped and packed back.
        return walk.stop("it announces " + std::to_string(layout->rows) + " rows without any column");
    }
    const long long texts = static_cast<long long>(layout->rows) * layout->stringColumns;
    if (!walk.room(texts, 4,
                   std::to_string(layout->rows) + " rows of " + std::to_string(layout->stringColumns) + " texts"))
        return false;
    // Texts differ in length, so unlike the integers they cannot be skipped in one jump; each
    // length has to be read to find the next.
    for (int r = 0; r < layout->rows; ++r) {
        for (int c = 0; c < layout->stringColumns; ++c) {
            auto what = [&] { return "the text of row " + std::to_string(r) + ", string column " + std::to_string(c); };
            if (!walk.text(what)) return false;
        }
    }
    layout->tableEnd = walk.at();
    return true;
}

std::string kindText(bool stringList) { return stringList ? "string list" : "cells table"; }

}  // namespace

// Goes from the outside in: size, header, kind, trailer, counts, names, leftover bytes, and only
// then the values. After a failure out may be partly filled.
bool unpack(const std::string& name, const std::vector<unsigned char>& stored, Table* out, std::string* error) {
    *out = Table();
    if (stored.size() > static_cast<std::size_t>(kMaxFileSize)) {
        return fail(error, std::to_string(stored.size()) + " bytes" + kPastLimit);
    }
    // At least 12 bytes, which also guarantees that the header fields read below exist.
    if (stored.size() < static_cast<std::size_t>(kHeaderSize + 4)) {
        return fail(error, "not a data table: " + std::to_string(stored.size()) +
                               " bytes, too short for the header and a count");
    }
    const int size = static_cast<int>(stored.size());
    std::vector<unsigned char> plain(stored.size());
    // Goes into a copy, because the CRC check and RXExcel need the stored, still scrambled bytes.
    CCipher::Decrypt(plain.data(), stored.data(), size, nullptr);
    const bool ours = std::memcmp(plain.data(), "RXT", 3) == 0;
    const unsigned char flags = ours ? plain[3] : 0;
    const bool nameIsList = RXExcel::isStringListName(name);
    // The tool's own header says what the file holds; without it the name is all there is.
    const std::string damaged = ours ? "truncated or damaged: " : "not a data table: ";

    // A bit this reader does not know could change the layout, so flags of 4 or more are refused.
    if (ours && (flags & ~(kFlagCrc | kFlagNames))) {
        return fail(error, damaged + "unknown header flags " + std::to_string(flags));
    }
    // In a file with the tool's header a missing names bit means a string list. Without that
    // header the name decides, so the mismatch below can only arise for files that have it.
    const bool fileIsList = ours ? (flags & kFlagNames) == 0 : nameIsList;
    if (fileIsList != nameIsList) {
        return fail(error, "the game reads \"" + name + "\" as a " + kindText(nameIsList) +
                               " (names holding \"string\" or \"String\" are string lists), but the file holds a " +
                               kindText(fileIsList));
    }
    out->stringList = fileIsList;
    out->crc = (flags & kFlagCrc) != 0;
    if (out->crc && !hasValidTrailer(name, stored)) {
        return fail(error, damaged + "the header announces a CRC-32 trailer, but it is missing or wrong");
    }

    // The trailer is not part of the table and must not be counted as leftover bytes.
    const int end = out->crc ? size - 4 : size;
    StrictWalk walk(plain.data(), end);
    Layout layout;
    if (!walkTable(walk, fileIsList, &layout)) return fail(error, damaged + walk.problem());
    // What the game makes of the bytes must be what they announce (it caps counts at what
    // the bytes could hold, which also bounds the names made up below).
    RXExcel excel;
    if (!excel.loadFromData(name, stored.data(), size, 0) || excel.rowCount != layout.rows ||
        excel.columnCount != layout.columns || excel.stringColumnCount != layout.stringColumns) {
        return fail(error, "the game reads " + std::to_string(excel.rowCount) + " rows of " +
                               std::to_string(excel.columnCount) + " integers and " +
                               std::to_string(excel.stringColumnCount) + " texts where the file announces " +
                               std::to_string(layout.rows) + " of " + std::to_string(layout.columns) + " and " +
                               std::to_string(layout.stringColumns));
    }
    // Flags are 0 without the tool's header, so this branch is only for files that have it.
    if (flags & kFlagNames) {
        RXFileBase header;
        header.dataSize = size;
        header.readCursor = 4;
        int namesAt = header.fsReadSint32J(plain.data());
        // The walk goes on from tableEnd and does not jump to the stored offset, so the two have
        // to agree; otherwise there is a gap or an overlap.
        if (namesAt != layout.tableEnd) {
            return fail(error, damaged + "the column names should start at byte " + std::to_string(namesAt) +
                                   ", the table ends at byte " + std::to_string(layout.tableEnd));
        }
        int n = 0;
        if (!walk.count("column names", &n)) return fail(error, damaged + walk.problem());
        // Each column needs exactly one name, as pack takes the column counts from the name lists.
        if (n != layout.columns) {
            return fail(error, damaged + std::to_string(n) + " column names for " + std::to_string(layout.columns) +
                                   " columns");
        }
        if (!walk.texts(n, "column name", &out->columns)) return fail(error, damaged + walk.problem());
        if (!walk.count("string column names", &n)) return fail(error, damaged + walk.problem());
        if (n != layout.stringColumns) {
            return fail(error, damaged + std::to_string(n) + " string column names for " +
                                   std::to_string(layout.stringColumns) + " string columns");
        }
        if (!walk.texts(n, "string column name", &out->stringColumns)) return fail(error, damaged + walk.problem());
    } else if (!fileIsList) {
        // The file has no names, but a Table gets its column counts from them, so each column is
        // given a numbered one. Packed again, the file will carry these names.
        out->columns = madeUpNames("c", layout.columns);
        out->stringColumns = madeUpNames("s", layout.stringColumns);
    }
    if (walk.at() != end) {
        // A file of another writer may end in a CRC-32 trailer that its header cannot announce.
        if (!ours && walk.left() == 4 && hasValidTrailer(name, stored)) {
            // Remembered in the table, so that packing it again writes a trailer too.
            out->crc = true;
        } else {
            return fail(error, damaged + std::to_string(walk.left()) + " bytes after the end of the table");
        }
    }

    // The values are taken from RXExcel and not from the walk, so the dump shows what the game
    // reads.
    if (out->stringList) {
        for (int i = 0; i < excel.rowCount; ++i) out->strings.push_back(excel.getString(i));
        return true;
    }
    for (int row = 0; row < excel.rowCount; ++row) {
        std::vector<int> cells;
        for (int c = 0; c < excel.columnCount; ++c) cells.push_back(excel.getInt(row, c));
        std::vector<std::string> texts;
        for (int c = 0; c < excel.stringColumnCount; ++c) texts.push_back(excel.getString(row, c));
        out->ints.push_back(std::move(cells));
        out->texts.push_back(std::move(texts));
    }
    return true;
}

// Has RXExcel load the stored bytes with 1 as the last argument, where unpack's own load passes 0
// and so goes without the trailer check. Sizes past int are refused before the cast.
bool hasValidTrailer(const std::string& name, const std::vector<unsigned char>& stored) {
    if (stored.size() > static_cast<std::size_t>(INT_MAX)) return false;
    RXExcel excel;
    return excel.loadFromData(name, stored.data(), static_cast<int>(stored.size()), 1);
}

// The file name without folders and last extension: "data/item.v2.dat" gives "item.v2". A name
// whose only dot comes first, such as ".items", is kept whole.
std::string tableName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace datatable
