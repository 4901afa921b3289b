/*
 * Implements the file operations on the local file system, with one instance for the process.
 * Names go through fullPathForFilename, which puts the resource root before a relative one; this
 * holds for writes and removals too, so a caller that wants the writable folder passes a path
 * built from it. Failures come back as false, null data or an empty result, since the file system
 * calls use error codes. A mutex guards the two folders and the notice flag, and is not held
 * during file access.
 */
#include "platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// An empty path stays empty; a slash added to it would turn it into the file system root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

std::string currentFolder() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string("./") : withSlash(cwd.string());
}

// Desktop stand-in: resources under a root folder, writable files under another.
class HeadlessFileUtils final : public FileUtils {
public:
    // A variable that is set but empty counts as unset. Started in /work with neither set, the
    // resource root is /work/ and the writable path /work/writable/; the folder is not created
    // here.
    HeadlessFileUtils() {
        const char* res = std::getenv("RX_RESOURCE_ROOT");
        const char* writable = std::getenv("RX_WRITABLE_PATH");
        m_resourceRoot = res && *res ? withSlash(res) : currentFolder();
        m_writablePath = writable && *writable ? withSlash(writable) : currentFolder() + "writable/";
    }

    std::string getWritablePath() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_writablePath;
    }
    void setWritablePath(const std::string& path) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_writablePath = withSlash(path);
        }
        // Called once the new path is stored, so a holder that sees the new version also reads the
        // new path.
        writablePathChanged();
    }
    std::string getResourceRoot() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_resourceRoot;
    }
    void setResourceRoot(const std::string& path) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_resourceRoot = withSlash(path);
    }

    std::string fullPathForFilename(const std::string& name) const override {
        // An empty name comes back empty instead of naming the root folder itself.
        if (name.empty() || name.front() == '/') return name;
        return getResourceRoot() + name;
    }

    std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeFile) const override {
        if (!name.empty() && name.front() == '/') return name;
        // Keeps relativeFile up to and including its last slash: "b.png" next to "ui/a.json"
        // becomes "ui/b.png" under the root. Without a slash the folder part is empty, and with an
        // absolute relativeFile the result is absolute, so no root is added.
        std::size_t slash = relativeFile.rfind('/');
        std::string folder = slash == std::string::npos ? std::string() : relativeFile.substr(0, slash + 1);
        return fullPathForFilename(folder + name);
    }

    bool isFileExist(const std::string& name) const override {
        std::error_code ec;
        return fs::is_regular_file(fullPathForFilename(name), ec);
    }

    bool isDirectoryExist(const std::string& name) const override {
        std::error_code ec;
        return fs::is_directory(fullPathForFilename(name), ec);
    }

    bool createDirectory(const std::string& path) override {
        std::error_code ec;
        std::string full = fullPathForFilename(path);
        fs::create_directories(full, ec);
        // The folder is tested afterwards because create_directories also returns false when it
        // already existed.
        return fs::is_directory(full, ec);
    }

    Data getDataFromFile(const std::string& name) override {
        Data data = readFileIfPresent(name);
        if (data.isNull() && isPopupNotify()) log("file not found: " + fullPathForFilename(name));
        return data;
    }

    Data readFileIfPresent(const std::string& name) override {
        const std::string full = fullPathForFilename(name);
        const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return Data();
        struct stat st {};
        std::vector<unsigned char> bytes;
        // Opening a folder for reading can succeed, so the type is checked on the open descriptor,
        // which also ties the size to the very file being read.
        bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
        if (ok && S_ISREG(st.st_mode)) {
            // One read of the whole size: data tables run to megabytes.
            bytes.resize(static_cast<std::size_t>(st.st_size));
            std::size_t got = 0;
            // A read may deliver less than asked, so the loop continues from the bytes received so
            // far. EINTR means a signal came first, and the read is simply tried again.
            while (ok && got < bytes.size()) {
                const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
                if (n > 0) {
                    got += static_cast<std::size_t>(n);
                } else if (n == 0) {
                    break;  // cut short since the size was read
                } else if (errno != EINTR) {
                    ok = false;
                }
            }
            // Drops the zero-filled tail if the file ended early.
            bytes.resize(got);
        } else if (ok) {
            // Size unknown (a pipe or a special file): read to the end.
            unsigned char chunk[16384];
            for (;;) {
                const ssize_t n = ::read(fd, chunk, sizeof chunk);
                if (n > 0) {
                    bytes.insert(bytes.end(), chunk, chunk + n);
                } else if (n == 0) {
                    break;
                } else if (errno != EINTR) {
                    ok = false;
                    break;
                }
            }
        }
        ::close(fd);
        // An error part way discards what was read and gives null, while an empty file gives data
        // of size 0 that is not null.
        return ok ? Data(std::move(bytes)) : Data();
    }

    std::string getStringFromFile(const std::string& name) override {
        // Null data has size 0, so a missing file and an empty one both give an empty string.
        Data data = getDataFromFile(name);
        return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    }

    bool writeDataToFile(const Data& data, const std::string& path) override {
        std::ofstream out(fullPathForFilename(path), std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(data.getBytes()), static_cast<std::streamsize>(data.getSize()));
        // Flushing here lets a write error held back by buffering show in the result.
        return static_cast<bool>(out.flush());
    }

    bool writeStringToFile(const std::string& text, const std::string& path) override {
        return writeDataToFile(Data(reinterpret_cast<const unsigned char*>(text.data()), text.size()), path);
    }

    bool removeFile(const std::string& path) override {
        std::error_code ec;
        std::string full = fullPathForFilename(path);
        // is_regular_file follows links, so the second test admits a link whose target is gone or
        // is a folder. The removal takes the link, not its target.
        if (!fs::is_regular_file(full, ec) && !fs::is_symlink(full, ec)) return false;
        return fs::remove(full, ec);
    }

    bool removeDirectory(const std::string& path) override {
        std::error_code ec;
        std::string full = fullPathForFilename(path);
        if (!fs::is_directory(full, ec)) return false;
        fs::remove_all(full, ec);
        return !ec;
    }

    std::vector<std::string> listFiles(const std::string& dirPath) const override {
        std::vector<std::string> out;
        std::error_code ec;
        std::string full = withSlash(fullPathForFilename(dirPath));
        // A folder that can't be opened gives an empty list, and an error while advancing ends the
        // walk with the entries found so far.
        for (fs::directory_iterator it(full, ec), end; !ec && it != end; it.increment(ec)) {
            std::string entry = full + it->path().filename().string();
            if (it->is_directory(ec)) entry += '/';
            out.push_back(std::move(entry));
        }
        // Directory order is unspecified; sorting makes the result repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }

    void setPopupNotify(bool notify) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_popupNotify = notify;
    }
    bool isPopupNotify() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_popupNotify;
    }

private:
    // Not recursive: code holding it must not call the getters or fullPathForFilename, which lock
    // it themselves.
    mutable std::mutex m_mutex;
    std::string m_resourceRoot;
    std::string m_writablePath;
    bool m_popupNotify = true;
};

}  // namespace

FileUtils* FileUtils::getInstance() {
    // Built on the first call, so the environment variables must be set before then.
    static HeadlessFileUtils instance;
    return &instance;
}

}  // namespace platform
