/*
 * Fetches one content file per worker run and unpacks it when it is an archive. download() stores
 * the request and starts the thread, and run() checks the target, streams the body through
 * libcurl, renames the result into place and calls uncompress(), which reads the archive with
 * minizip. Every failure inside run() goes through fail(), which stores the reason before it
 * raises the flag. busy is cleared last, so once the frame thread sees it clear, failed and
 * lastError() describe the finished file.
 */
#include "engine/RXDownloadManager.h"

#include <curl/curl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/RXFile.h"
#include "engine/RXTransferPool.h"
#include "platform/Log.h"
#include "platform/UserDefault.h"

namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    // stat() follows links, so a link to a folder counts as one; a missing path or an error reads
    // as false.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An entry name that stays inside the folder it is extracted to: not empty, not absolute
// (nor a drive path), no ".." component with either kind of slash.
bool isSafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    // Refuses any name whose second character is a colon, "C:x" as well as "C:/x".
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    // Compares whole components: "a/../b" is refused at its second part, while "a/..b" passes.
    // start may equal the size after a trailing slash, which checks an empty part; beyond the size
    // compare() would throw.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Creates each missing folder of path's parent chain below root, outermost first.
bool makeParents(const std::string& root, const std::string& relative) {
    // root must end with a slash. For "a/b/c.bin" this makes root's "a" and then "a/b", but
    // nothing for the last part; for "a/b/" it makes both, which is how folder entries are
    // created.
    std::size_t slash = 0;
    while ((slash = relative.find('/', slash)) != std::string::npos) {
        std::string dir = root + relative.substr(0, slash);
        // The second isDirectory() accepts a folder that something else made between the test and
        // mkdir(). A plain file of that name still fails.
        if (!isDirectory(dir) && ::mkdir(dir.c_str(), 0755) != 0 && !isDirectory(dir)) return false;
        // Without this step find() would return the same slash forever.
        ++slash;
    }
    return true;
}

// A new temporary file beside target, opened for binary writing.
FILE* openTemporary(const std::string& target, std::string* tmpPath) {
    // mkstemp() needs the six X at the end and overwrites them in place, so tmpl then holds the
    // real name. Staying beside the target keeps the later rename within one file system, where it
    // replaces the old file in a single step.
    std::string tmpl = target + ".XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return nullptr;
    // On success the stream owns fd and fclose() closes it; on failure fd is still ours to close.
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        return nullptr;
    }
    *tmpPath = tmpl;
    return f;
}

// Reads the current entry's name; false when it does not fit the buffer or holds a zero.
bool currentEntryName(unzFile zf, std::string* name) {
    char buffer[RXDownloadManager::kNameBuffer];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zf, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    // 511 bytes is the longest name accepted, since the terminator needs the last place.
    if (info.size_filename >= sizeof buffer) return false;  // would be cut short
    buffer[info.size_filename] = '\0';
    // With a zero inside, the C string would end early and differ from the name the archive
    // states.
    if (std::strlen(buffer) != info.size_filename) return false;
    name->assign(buffer, info.size_filename);
    return true;
}

}  // namespace

RXDownloadManager* RXDownloadManager::Instance() {
    static RXDownloadManager instance;
    return &instance;
}

RXDownloadManager::~RXDownloadManager() { clearResourceList(); }

void RXDownloadManager::clearResourceList() {
    // The list owns its entries, which must come from new; a pointer kept elsewhere is dangling
    // after this.
    for (ResourceInfo* info : resourceList) delete info;
    resourceList.clear();
}

std::string RXDownloadManager::lastError() const {
    // Returns a copy made under the lock, because the worker may replace the text at any moment.
    std::lock_guard<std::mutex> lock(m_errorMutex);
    return m_lastError;
}

void RXDownloadManager::fail(const std::string& why) {
    {
        // The lock covers only the text and is released before logging. Storing the reason before
        // setting failed means that whoever sees the flag also finds the reason.
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_lastError = why;
    }
    failed = true;
    platform::log("download: " + why);
}

float RXDownloadManager::getProgressFraction() const {
    // Read once, so the zero test and the division use the same total.
    unsigned long long total = expectedTotal.load();
    if (total == 0) return 0.0f;
    double f = static_cast<double>(receivedTotal.load()) / static_cast<double>(total);
    // 3,000,000 of 4,000,000 bytes gives 0.75. The bytes of failed attempts stay in receivedTotal,
    // so retries can push the quotient past 1, hence the cap.
    return f >= 1.0 ? 1.0f : static_cast<float>(f);
}

void RXDownloadManager::download(const std::string& url, const std::string& path, const std::string& extra1,
                                 const std::string& extra2) {
    contentLength = -1;
    currentFileBytes = 0;
    // The worker reads these strings without a lock, so they must be complete before start() and
    // left alone until busy is clear.
    m_url = url;
    m_path = path;
    m_extra1 = extra1;
    m_extra2 = extra2;
    failed = false;
    // Set before the thread starts, so a poll right after download() returns cannot mistake the
    // new file for a finished one.
    busy = true;
    if (!start()) {
        fail("no worker thread");
        busy = false;
    }
}

std::size_t RXDownloadManager::writeCallback(char* data, std::size_t size, std::size_t count, void* file) {
    std::size_t written = std::fwrite(data, size, count, static_cast<FILE*>(file));
    // libcurl takes any count other than the one it offered as a write error and ends the
    // transfer.
    if (written < count) return 0;
    // The user pointer already carries the FILE*, so the counters are reached through the
    // singleton.
    RXDownloadManager* self = Instance();
    std::size_t bytes = size * count;
    self->currentFileBytes += static_cast<int>(bytes);
    self->receivedTotal += bytes;
    return bytes;
}

int RXDownloadManager::run() {
    busy = true;
    failed = false;
    {
        std::lock_guard<std::mutex> lock(m_errorMutex);
        m_lastError.clear();
    }
    const std::string url = m_url, target = m_path;
    const std::string folder = RXFile::Instance()->downloadFolder;

    // Runs once; each break leads to the single exit below, which clears busy.
    do {
        // The order matters: an empty folder would match every target, and the prefix match proves
        // that target is long enough for substr(). What follows the folder must then pass as a
        // file name.
        if (folder.empty() || target.compare(0, folder.size(), folder) != 0 ||
            !RXFileBase::isSafeName(target.substr(folder.size()))) {
            fail("target outside the download folder: " + target);
            break;
        }
        const std::string caFile = platform::UserDefault::getInstance()->getStringForKey(kCaFileSetting, "");
        // A pooled handle: HTTPS only, verified, no signals, and the connection to the content
        // server kept for the next file.
        RXTransferPool::Transfer curl = RXTransferPool::Instance()->take(url, caFile);
        if (!curl) {
            fail("no transfer handle");
            break;
        }
        // A wiped or never-made folder is made again rather than failing every download.
        if (!isDirectory(folder)) ::mkdir(folder.c_str(), 0755);
        std::string tmpPath;
        // The result of mkdir() is not looked at; a folder that could not be made shows up here as
        // a failed open.
        FILE* out = openTemporary(target, &tmpPath);
        if (!out) {
            fail("cannot write beside " + target + ": " + std::strerror(errno));
            break;
        }
        CURL* c = curl.handle();
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        // Limits only the connection phase, to 30 seconds; the transfer itself is governed by the
        // speed limit below.
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
        // A stalled transfer ends; a long one that keeps moving does not.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Less than 1 byte per second for 60 seconds ends the transfer with a timeout error.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeCallback);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, out);
        CURLcode code = curl.perform();
        long status = 0;
        // By default libcurl reports an error page as a completed transfer, so the status has to
        // be checked apart from code.
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        // Closes the file whatever the outcome. The last buffered bytes are written here, so a
        // full disk may only show now, and the rename has to wait for it.
        bool closed = std::fclose(out) == 0;

        if (code != CURLE_OK) {
            fail(std::string("transfer of ") + url + " failed: " + curl_easy_strerror(code));
        } else if (status < 200 || status > 299) {
            fail("transfer of " + url + " answered HTTP " + std::to_string(status));
        } else if (!closed) {
            fail("cannot finish " + tmpPath);
        } else if (::rename(tmpPath.c_str(), target.c_str()) != 0) {
            fail("cannot move the download to " + target + ": " + std::strerror(errno));
        }
        // Covers every branch above, a failed rename included, as the temporary file still exists
        // in each.
        if (failed) {
            ::unlink(tmpPath.c_str());
            break;
        }
        // Looks for ".zip" anywhere in the URL, so "pack.zip?v=2" counts too; the target's name
        // plays no part.
        if (url.find(".zip") != std::string::npos) {
            // The archive is removed even when extraction fails, so another attempt has to
            // download it again.
            if (!uncompress(target, folder)) fail("cannot extract " + target);
            RXFile::Instance()->deleteFileInDownloadFolder(target);
        }
    } while (false);

    busy = false;
    return 0;
}

bool RXDownloadManager::uncompress(const std::string& zipPath, const std::string& folder) {
    // makeParents() and the joined paths need the closing slash: "d" becomes "d/". An empty folder
    // stays empty, which makes the paths relative.
    std::string root = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    unzFile zf = unzOpen64(zipPath.c_str());
    if (!zf) return false;
    // Closes the archive on every return below.
    std::unique_ptr<void, int (*)(unzFile)> closer(zf, unzClose);
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zf, &global) != UNZ_OK) return false;

    // Every name is checked before anything is written, so a refused archive leaves no trace.
    std::vector<std::string> names;
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        if ((i == 0 ? unzGoToFirstFile(zf) : unzGoToNextFile(zf)) != UNZ_OK) return false;
        std::string name;
        if (!currentEntryName(zf, &name) || !isSafeEntryName(name)) return false;
        names.push_back(name);
    }

    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        // Starting again at the first entry keeps names[i] in step with the archive's position.
        if ((i == 0 ? unzGoToFirstFile(zf) : unzGoToNextFile(zf)) != UNZ_OK) return false;
        const std::string& name = names[i];
        std::string out = root + name;
        // back() is valid because the first pass refused empty names. A trailing slash marks a
        // folder, which has no data to extract.
        if (name.back() == '/') {
            if (!makeParents(root, name)) return false;
            continue;
        }
        if (!makeParents(root, name)) return false;
        if (unzOpenCurrentFile(zf) != UNZ_OK) return false;
        std::string tmpPath;
        FILE* f = openTemporary(out, &tmpPath);
        if (!f) {
            unzCloseCurrentFile(zf);
            return false;
        }
        char block[kCopyBlock];
        bool ok = true;
        int n = 0;
        // The read gives the byte count, 0 at the end of the entry and a negative number on an
        // error, so only n == 0 after the loop means that the whole entry was read.
        while ((n = unzReadCurrentFile(zf, block, sizeof block)) > 0) {
            if (std::fwrite(block, 1, static_cast<std::size_t>(n), f) != static_cast<std::size_t>(n)) {
                ok = false;
                break;
            }
        }
        ok = ok && n == 0;
        // The call stands before "&& ok" so that the entry is closed even after a failure; the
        // fclose() below follows the same rule.
        ok = unzCloseCurrentFile(zf) == UNZ_OK && ok;  // UNZ_CRCERROR for a damaged entry
        ok = std::fclose(f) == 0 && ok;
        // Entries renamed earlier stay in place when a later one fails, so false can leave the
        // folder partly updated; extracting again replaces them.
        if (!ok || ::rename(tmpPath.c_str(), out.c_str()) != 0) {
            ::unlink(tmpPath.c_str());
            return false;
        }
    }
    return true;
}
