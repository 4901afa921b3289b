#pragma once
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary directory, removed with everything in it
// when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with "/".
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

// Writes bytes to a file, creating its folders; reads a whole file ("" when missing).
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

// Points the platform's writable path and resource root at fresh temporary folders (or at
// the given resource root) for the lifetime of the object, then restores them; the file
// singletons' download folders follow the writable path.
class ScopedPlatformPaths {
public:
    ScopedPlatformPaths();
    explicit ScopedPlatformPaths(const std::string& resourceRoot);
    ~ScopedPlatformPaths();

    std::string writablePath() const;
    std::string resourceRoot() const;

private:
    TempDir m_writable;
    TempDir m_resources;
    std::string m_oldWritable;
    std::string m_oldResources;
};

// The resource folder the build fills with the fixtures' real files.
std::string testResourceRoot();

}  // namespace testsupport
