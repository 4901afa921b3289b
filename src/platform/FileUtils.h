#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "platform/Data.h"

namespace platform {

// File utilities of the engine: the read-only resource root, the writable path and plain
// file operations. A relative name is looked up under the resource root; an absolute path
// is used as it stands.
class FileUtils {
public:
    static FileUtils* getInstance();
    virtual ~FileUtils() = default;

    // Both paths end with "/".
    virtual std::string getWritablePath() const = 0;
    virtual void setWritablePath(const std::string& path) = 0;
    // Changes at every setWritablePath, so a holder of a path built from it can tell, without
    // building the path again, that it may be stale.
    unsigned writablePathVersion() const { return m_writableVersion.load(std::memory_order_acquire); }
    virtual std::string getResourceRoot() const = 0;
    virtual void setResourceRoot(const std::string& path) = 0;

    virtual std::string fullPathForFilename(const std::string& name) const = 0;
    // The full path of name taken relative to the folder of relativeFile.
    virtual std::string fullPathFromRelativeFile(const std::string& name, const std::string& relativeFile) const = 0;

    virtual bool isFileExist(const std::string& name) const = 0;
    virtual bool isDirectoryExist(const std::string& name) const = 0;
    // Creates the folder and its missing parents; true when it exists afterwards.
    virtual bool createDirectory(const std::string& path) = 0;
    virtual Data getDataFromFile(const std::string& name) = 0;
    // The same without the missing-file notice: null when name is not a file that can be
    // read. One open and one read of the whole file, no look-up of the path beforehand.
    virtual Data readFileIfPresent(const std::string& name) = 0;
    virtual std::string getStringFromFile(const std::string& name) = 0;
    virtual bool writeDataToFile(const Data& data, const std::string& path) = 0;
    virtual bool writeStringToFile(const std::string& text, const std::string& path) = 0;
    virtual bool removeFile(const std::string& path) = 0;
    // Removes the folder with everything in it.
    virtual bool removeDirectory(const std::string& path) = 0;
    // Full paths of the entries of a folder, sorted; folders end with "/".
    virtual std::vector<std::string> listFiles(const std::string& dirPath) const = 0;

    // The notice the engine prints when a file it was asked to read is missing.
    virtual void setPopupNotify(bool notify) = 0;
    virtual bool isPopupNotify() const = 0;

protected:
    void writablePathChanged() { m_writableVersion.fetch_add(1, std::memory_order_acq_rel); }

private:
    std::atomic<unsigned> m_writableVersion{0};
};

}  // namespace platform
