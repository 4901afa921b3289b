#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/RXFile.h"
#include "engine/RXFile2.h"
#include "platform/FileUtils.h"

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "rxtest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void writeFile(const std::string& path, const std::string& bytes) {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ScopedPlatformPaths::ScopedPlatformPaths() : ScopedPlatformPaths(std::string()) {}

ScopedPlatformPaths::ScopedPlatformPaths(const std::string& resourceRoot) {
    auto* files = platform::FileUtils::getInstance();
    m_oldWritable = files->getWritablePath();
    m_oldResources = files->getResourceRoot();
    // The file singletons take their download folder from the writable path when they are
    // made, once per process, and make the folder. Made here before the switch, they then
    // follow the new path without a folder appearing in it that the test did not ask for.
    RXFile::Instance();
    RXFile2::Instance();
    files->setWritablePath(m_writable.path());
    files->setResourceRoot(resourceRoot.empty() ? m_resources.path() : resourceRoot);
    RXFile::Instance()->downloadFolder = RXFile2::Instance()->downloadFolder = m_writable.path() + "asset_tamsel/";
}

ScopedPlatformPaths::~ScopedPlatformPaths() {
    auto* files = platform::FileUtils::getInstance();
    files->setWritablePath(m_oldWritable);
    files->setResourceRoot(m_oldResources);
    RXFile::Instance()->downloadFolder = RXFile2::Instance()->downloadFolder = m_oldWritable + "asset_tamsel/";
}

std::string ScopedPlatformPaths::writablePath() const { return platform::FileUtils::getInstance()->getWritablePath(); }
std::string ScopedPlatformPaths::resourceRoot() const { return platform::FileUtils::getInstance()->getResourceRoot(); }

std::string testResourceRoot() {
    const char* dir = std::getenv("RX_TEST_RESOURCES");
    return dir && *dir ? std::string(dir) + "/" : std::string();
}

}  // namespace testsupport
