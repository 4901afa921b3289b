/*
 * Replaces a whole file by writing a temporary sibling, forcing it to disk and renaming it over
 * the target, and sweeps up siblings that were never renamed. The sibling sits in the target's own
 * folder because a rename cannot cross file systems. Both functions rely on the same name pattern,
 * so a change to the template must be made in the sweep too.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers 6 from
// offset 4. On false, errno holds the reason.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string failed(const char* step, int error) { return std::string(step) + ": " + std::strerror(error); }

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool replaceFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
    std::string temp = path + ".tmp-XXXXXX";
    // Fills in the X's inside temp itself, so temp names the real file from here on.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = failed("creating a temporary file", errno);
        return false;
    }
    const char* step = nullptr;
    int reason = 0;
    if (!writeAll(fd, bytes)) {
        step = "writing", reason = errno;
    } else if (::fsync(fd) != 0) {
        step = "syncing", reason = errno;
    }
    // Runs after a failed step too, so the descriptor is released, but the first failure keeps its
    // step and reason.
    if (::close(fd) != 0 && !step) step = "closing", reason = errno;
    if (!step && ::rename(temp.c_str(), path.c_str()) != 0) step = "renaming", reason = errno;
    if (step) {
        ::unlink(temp.c_str());
        *error = failed(step, reason);
        return false;
    }
    // The rename itself is only on disk once the folder is.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        *error = failed("opening the folder", errno);
        return false;
    }
    bool synced = ::fsync(dir) == 0 || errno == EINVAL;  // EINVAL: the file system has nothing to sync
    // Saved before close, which may change errno.
    reason = errno;
    ::close(dir);
    if (!synced) *error = failed("syncing the folder", reason);
    return synced;
}

int removeLeftoverTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    std::error_code ec;
    fs::directory_iterator it(folderOf(path), ec);
    if (ec) return 0;
    const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(kLeftoverSeconds);
    int removed = 0;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code e;
        // A failed time query yields the minimum time, which would pass as old, so e is tested
        // after it.
        if (!entry.is_regular_file(e) || entry.last_write_time(e) > old || e) continue;
        if (fs::remove(entry.path(), e)) ++removed;
    }
    return removed;
}

}  // namespace platform
