/*
 * Reads and writes binary fields at moving cursors over buffers the caller owns, and finds whole
 * files in the download folder or the resources. Field reads check readCursor against dataSize, so
 * a load, or the caller, must set dataSize before parsing. Field writes move writeCursor without
 * knowing the buffer's size; writeApplicationData then saves the bytes up to that cursor. File
 * names are checked by isSafeName before they are joined to a folder, and a DownloadListing can
 * spare readFromRes failed opens on its thread.
 */
#include "engine/RXFileBase.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/FileUtils.h"

namespace {

platform::FileUtils* files() { return platform::FileUtils::getInstance(); }

// The listing of the download folder that readFromRes consults on this thread, if any.
thread_local const RXFileBase::DownloadListing* t_listing = nullptr;

// A copy of the bytes in a buffer from malloc (at least one byte, so that an empty file is
// not mistaken for a missing one).
unsigned char* mallocCopy(const unsigned char* bytes, std::size_t n) {
    // Null here means that the allocation failed. The buffer passes to the caller, who releases it
    // with std::free.
    auto* out = static_cast<unsigned char*>(std::malloc(n ? n : 1));
    if (out && n) std::memcpy(out, bytes, n);
    return out;
}

// Cursor arithmetic in 64 bits: a length read from a file can be anything, and a cursor
// pushed past INT_MAX would overflow.
inline bool fits(const unsigned char* buf, int cursor, int dataSize, long long n) {
    // With cursor 10 and dataSize 12, n = 2 fits and n = 4 does not. A null buffer never fits, so
    // readers can be handed one.
    return buf && cursor >= 0 && n >= 0 && static_cast<long long>(cursor) + n <= dataSize;
}

// Clamps where a plain sum would overflow: 2147483640 moved by 100 becomes INT_MAX, from where no
// field of one byte or more fits.
inline int advanced(int cursor, long long n) {
    long long c = static_cast<long long>(cursor) + n;
    if (c > INT_MAX) return INT_MAX;
    if (c < INT_MIN) return INT_MIN;
    return static_cast<int>(c);
}

// The caller has checked that 4 bytes are there. Each byte is widened to unsigned before the
// shift, since a high byte of 0x80 or more would not fit a signed int after << 24.
inline std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::uint32_t be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

}  // namespace

signed char RXFileBase::fsReadSint8(const unsigned char* buf) { return static_cast<signed char>(fsReadUint8(buf)); }

// At the end of the data this gives 0 and the cursor stays, so a 0 alone does not tell a stored
// zero from a shortfall.
unsigned char RXFileBase::fsReadUint8(const unsigned char* buf) {
    if (!fits(buf, readCursor, dataSize, 1)) return 0;
    return buf[readCursor++];
}

short RXFileBase::fsReadSint16(const unsigned char* buf) { return static_cast<short>(fsReadUint16(buf)); }

// Low byte first: 34 12 reads as 0x1234. With a single byte left, nothing is consumed.
unsigned short RXFileBase::fsReadUint16(const unsigned char* buf) {
    if (!fits(buf, readCursor, dataSize, 2)) return 0;
    const unsigned char* p = buf + readCursor;
    readCursor += 2;
    return static_cast<unsigned short>(p[0] | p[1] << 8);
}

// The J forms take the high byte first: 34 12 reads as 0x3412.
unsigned short RXFileBase::fsReadUint16J(const unsigned char* buf) {
    if (!fits(buf, readCursor, dataSize, 2)) return 0;
    const unsigned char* p = buf + readCursor;
    readCursor += 2;
    return static_cast<unsigned short>(p[0] << 8 | p[1]);
}

int RXFileBase::fsReadSint32(const unsigned char* buf) {
    if (!fits(buf, readCursor, dataSize, 4)) return 0;
    std::uint32_t v = le32(buf + readCursor);
    readCursor += 4;
    return static_cast<int>(v);
}

// Unlike fsReadSint32, this moves the cursor by 4 even when the bytes are not there, so later
// reads fail too instead of picking up the leftover bytes.
unsigned int RXFileBase::fsReadUint32(const unsigned char* buf) {
    std::uint32_t v = fits(buf, readCursor, dataSize, 4) ? le32(buf + readCursor) : 0;
    readCursor = advanced(readCursor, 4);
    return v;
}

// Shares the cursor rule of fsReadUint32J; FF FF FF FF comes out as -1.
int RXFileBase::fsReadSint32J(const unsigned char* buf) { return static_cast<int>(fsReadUint32J(buf)); }

unsigned int RXFileBase::fsReadUint32J(const unsigned char* buf) {
    std::uint32_t v = fits(buf, readCursor, dataSize, 4) ? be32(buf + readCursor) : 0;
    readCursor = advanced(readCursor, 4);
    return v;
}

std::uint64_t RXFileBase::fsReadUint64(const unsigned char* buf) {
    std::uint64_t v = 0;
    if (fits(buf, readCursor, dataSize, 8)) {
        // The low half is stored first, so the word at offset 4 supplies the upper 32 bits.
        v = static_cast<std::uint64_t>(le32(buf + readCursor + 4)) << 32 | le32(buf + readCursor);
    }
    readCursor = advanced(readCursor, 8);
    return v;
}

// Returns the n asked for even when nothing was copied; dst is then left as it was. A null dst
// skips n bytes, and a negative n leaves the cursor alone.
int RXFileBase::fsReadBuff(const unsigned char* src, unsigned char* dst, int n) {
    if (n < 0) return 0;
    if (dst && fits(src, readCursor, dataSize, n) && n > 0)
        std::memcpy(dst, src + readCursor, static_cast<std::size_t>(n));
    readCursor = advanced(readCursor, n);
    return n;
}

void RXFileBase::fsReadSTDStringJ(const unsigned char* buf, std::string* out) {
    if (out) out->clear();
    if (!fits(buf, readCursor, dataSize, 4)) {
        readCursor = advanced(readCursor, 4);
        return;
    }
    // A stored length of 0x80000000 or more turns negative here and reads as an empty text, with
    // the cursor just behind the length.
    int len = static_cast<int>(be32(buf + readCursor));
    readCursor += 4;
    if (len <= 0) return;
    if (out && fits(buf, readCursor, dataSize, len)) {
        const unsigned char* p = buf + readCursor;
        const void* zero = std::memchr(p, 0, static_cast<std::size_t>(len));
        std::size_t n = zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - p)
                             : static_cast<std::size_t>(len);
        out->assign(reinterpret_cast<const char*>(p), n);
    }
    // Moves by the whole stored length, not by what was kept: length 5 with "ab", a zero byte and
    // "cd" gives "ab", and the next field still starts 5 bytes on.
    readCursor = advanced(readCursor, len);
}

// Copies raw bytes, zero bytes included, and adds no terminator: the caller goes by the returned
// count. A text of 10 bytes with capacity 4 returns 4, while the cursor passes all 10.
int RXFileBase::fsReadStringJ(const unsigned char* buf, char* out, int capacity) {
    if (!fits(buf, readCursor, dataSize, 4)) {
        readCursor = advanced(readCursor, 4);
        return 0;
    }
    int len = static_cast<int>(be32(buf + readCursor));
    readCursor += 4;
    if (len <= 0) return 0;
    int copied = 0;
    if (out && capacity > 0 && fits(buf, readCursor, dataSize, len)) {
        copied = len < capacity ? len : capacity;
        std::memcpy(out, buf + readCursor, static_cast<std::size_t>(copied));
    }
    readCursor = advanced(readCursor, len);
    return copied;
}

void RXFileBase::fsWriteSint8(unsigned char* buf, signed char v) { fsWriteUint8(buf, static_cast<unsigned char>(v)); }
// As in the other write functions, the caller must provide room from writeCursor on; dataSize
// plays no part in writing.
void RXFileBase::fsWriteUint8(unsigned char* buf, unsigned char v) { buf[writeCursor++] = v; }
void RXFileBase::fsWriteSint16(unsigned char* buf, short v) { fsWriteUint16(buf, static_cast<unsigned short>(v)); }

void RXFileBase::fsWriteUint16(unsigned char* buf, unsigned short v) {
    buf[writeCursor] = static_cast<unsigned char>(v);
    buf[writeCursor + 1] = static_cast<unsigned char>(v >> 8);
    writeCursor += 2;
}

void RXFileBase::fsWriteUint16J(unsigned char* buf, unsigned short v) {
    buf[writeCursor] = static_cast<unsigned char>(v >> 8);
    buf[writeCursor + 1] = static_cast<unsigned char>(v);
    writeCursor += 2;
}

void RXFileBase::fsWriteSint32(unsigned char* buf, int v) { fsWriteUint32(buf, static_cast<unsigned int>(v)); }

// Low byte first: 0x01020304 is laid down as 04 03 02 01.
void RXFileBase::fsWriteUint32(unsigned char* buf, unsigned int v) {
    for (int i = 0; i < 4; ++i) buf[writeCursor + i] = static_cast<unsigned char>(v >> (8 * i));
    writeCursor += 4;
}

// High byte first, as fsReadUint32J expects: the shifts run 24, 16, 8, 0.
void RXFileBase::fsWriteUint32J(unsigned char* buf, unsigned int v) {
    for (int i = 0; i < 4; ++i) buf[writeCursor + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    writeCursor += 4;
}

void RXFileBase::fsWriteUint64(unsigned char* buf, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) buf[writeCursor + i] = static_cast<unsigned char>(v >> (8 * i));
    writeCursor += 8;
}

void RXFileBase::fsWriteBuff(unsigned char* dst, const unsigned char* src, int n) {
    // Returning here lets fsWriteStringJ pass a null text with length 0 without handing null to
    // memcpy.
    if (n <= 0) return;
    std::memcpy(dst + writeCursor, src, static_cast<std::size_t>(n));
    writeCursor += n;
}

// The length counts the text's bytes without a terminator. A zero byte inside is written too, but
// fsReadSTDStringJ ends the text there.
void RXFileBase::fsWriteSTDStringJ(unsigned char* buf, const std::string& text) {
    fsWriteUint32J(buf, static_cast<unsigned int>(text.size()));
    fsWriteBuff(buf, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

void RXFileBase::fsWriteStringJ(unsigned char* buf, const char* text) {
    std::size_t n = text ? std::strlen(text) : 0;
    fsWriteUint32J(buf, static_cast<unsigned int>(n));
    fsWriteBuff(buf, reinterpret_cast<const unsigned char*>(text), static_cast<int>(n));
}

namespace {

// Compares whole components between slashes, so "a/../b" is caught while "a..b" passes. A final
// ".." without a slash after it is checked as well.
bool hasParentComponent(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// An empty name would address the folder itself once joined.
bool RXFileBase::isSafeName(const std::string& name) {
    return !name.empty() && name.front() != '/' && !hasParentComponent(name);
}

unsigned char* RXFileBase::loadFileFromRes(const std::string& name, const std::string& folder) {
    readCursor = 0;
    platform::Data data = readFromRes(name, folder);
    // The size must fit the int dataSize; on a failure dataSize keeps its former value although
    // readCursor is already 0.
    if (data.isNull() || data.getSize() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    unsigned char* out = mallocCopy(data.getBytes(), data.getSize());
    if (out) dataSize = static_cast<int>(data.getSize());
    return out;
}

platform::Data RXFileBase::readFromRes(const std::string& name, const std::string& folder) const {
    if (!isSafeName(name) || hasParentComponent(folder)) return platform::Data();
    // Opened straight away: a missing download copy costs one failed open, not a look-up
    // of each path before the read.
    const bool listed = t_listing && t_listing->folder() == downloadFolder;
    // A listing counts only when it was taken of this reader's own folder. If it lacks the name,
    // the download copy is not tried and the resource is read directly.
    if (!downloadFolder.empty() && (!listed || t_listing->holds(name))) {
        platform::Data data = files()->readFileIfPresent(downloadFolder + name);
        if (!data.isNull()) return data;
    }
    return files()->readFileIfPresent(folder + name);
}

// Takes a snapshot: a file added to the folder later is not seen by readFromRes on this thread
// while the listing is in force. The thread keeps a pointer to this object, so listings must end
// on the thread that made them, innermost first.
RXFileBase::DownloadListing::DownloadListing(const RXFileBase& file)
    : m_folder(file.downloadFolder), m_outer(t_listing) {
    std::error_code ec;
    if (!m_folder.empty()) {
        // The error_code forms report a missing folder through ec instead of throwing, which
        // leaves the list empty.
        for (std::filesystem::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec))
            m_names.push_back(it->path().filename().string());
    }
    // holds does a binary search, which needs sorted names.
    std::sort(m_names.begin(), m_names.end());
    t_listing = this;
}

RXFileBase::DownloadListing::~DownloadListing() { t_listing = m_outer; }

bool RXFileBase::DownloadListing::holds(const std::string& name) const {
    // The listing covers only the folder's top level, so a name with a slash is answered with true
    // and the open decides.
    return name.find('/') != std::string::npos || std::binary_search(m_names.begin(), m_names.end(), name);
}

unsigned char* RXFileBase::readApplicationDataCapped(const std::string& name, int cap) {
    if (!isSafeName(name) || downloadFolder.empty()) return nullptr;
    platform::Data data = files()->getDataFromFile(downloadFolder + name);
    if (data.isNull()) return nullptr;
    // The buffer has cap bytes whatever the file's size, with zeros after the content. For cap
    // 1500, a 200-byte file sets dataSize to 200 and leaves 1300 zeros; a 2000-byte file is cut to
    // 1500.
    auto* out = static_cast<unsigned char*>(std::calloc(static_cast<std::size_t>(cap), 1));
    if (!out) return nullptr;
    std::size_t n = data.getSize() < static_cast<std::size_t>(cap) ? data.getSize() : static_cast<std::size_t>(cap);
    if (n) std::memcpy(out, data.getBytes(), n);
    dataSize = static_cast<int>(n);
    return out;
}

bool RXFileBase::writeApplicationData(const unsigned char* buffer, const std::string& name) {
    if (!isSafeName(name) || downloadFolder.empty()) return false;
    makeDownloadFolder();
    // The length is wherever the field writes left writeCursor, counted from the start of buffer.
    // The cursor is not reset here, so the caller sets it back before building another file.
    std::size_t n = writeCursor > 0 && buffer ? static_cast<std::size_t>(writeCursor) : 0;
    return files()->writeDataToFile(platform::Data(buffer, n), downloadFolder + name);
}

bool RXFileBase::removeApplicationData(const std::string& name) {
    if (!isSafeName(name) || downloadFolder.empty()) return false;
    return files()->removeFile(downloadFolder + name);
}

bool RXFileBase::findApplicationData(const std::string& name) const {
    return isSafeName(name) && !downloadFolder.empty() && files()->isFileExist(downloadFolder + name);
}

bool RXFileBase::isFileExistInDownloadFolder(const std::string& name) const { return findApplicationData(name); }

bool RXFileBase::deleteFileInDownloadFolder(const std::string& path) {
    // Takes a full path, not a name. A path shorter than the folder already fails the comparison,
    // so substr stays in range; the folder's own path leaves an empty name, which isSafeName
    // refuses.
    if (downloadFolder.empty() || path.compare(0, downloadFolder.size(), downloadFolder) != 0 ||
        !isSafeName(path.substr(downloadFolder.size()))) {
        return false;
    }
    if (!files()->isFileExist(path)) return false;
    return files()->removeFile(path);
}

std::string RXFileBase::getFullPath(const std::string& name) const {
    if (!isSafeName(name)) return std::string();
    if (findApplicationData(name)) return downloadFolder + name;
    // The fallback is returned without checking that the resource exists.
    return "res/Ani/" + name;
}

std::vector<std::string> RXFileBase::getListFiles() const {
    if (downloadFolder.empty()) return {};
    return files()->listFiles(downloadFolder);
}

unsigned int RXFileBase::crc32(const unsigned char* data, int len) {
    if (!data || len <= 0) return 0;
    // The leading :: selects zlib's function, which this member's name would otherwise hide. The
    // inner call yields the starting value.
    return static_cast<unsigned int>(::crc32(::crc32(0L, Z_NULL, 0), data, static_cast<uInt>(len)));
}

void RXFileBase::initDownloadFolder() {
    // The closing slash matters: names are appended directly, and deleteFileInDownloadFolder
    // matches this string as a prefix.
    downloadFolder = files()->getWritablePath() + "asset_tamsel/";
    makeDownloadFolder();
    files()->setPopupNotify(false);
}

// Made when the file access starts, and again by a write that finds it gone, so the write
// does not fail for want of a folder.
void RXFileBase::makeDownloadFolder() {
    if (!downloadFolder.empty() && !files()->isDirectoryExist(downloadFolder)) files()->createDirectory(downloadFolder);
}
