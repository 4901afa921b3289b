#pragma once
#include <map>
#include <mutex>
#include <string>

#include "platform/Data.h"

namespace platform {

// The engine's persistent key-value settings store. Every value is kept as text in one
// file in the writable path; each change replaces that file atomically (a temporary file is
// written, flushed and renamed over it), so a crash in the middle of a write loses nothing.
// A store file that cannot be read is reported once and read as empty; it is left on disk
// until the next change writes a good one over it.
class UserDefault {
public:
    static UserDefault* getInstance();
    static constexpr const char* kFileName = "UserDefault.json";

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = std::string());
    Data getDataForKey(const char* key, const Data& defaultValue = Data());

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void setDataForKey(const char* key, const Data& value);
    void deleteValueForKey(const char* key);

    // Writes the store now; true when the file on disk holds every value.
    bool flush();
    // Forgets what is held and reads the file again (also done when the writable path changes).
    void reload();
    // The full path of the store file for the current writable path.
    std::string filePath() const;

private:
    UserDefault() = default;
    void ensureLoaded();  // with m_mutex held
    bool lookup(const char* key, std::string* out);
    void store(const char* key, std::string text);
    bool writeFile();  // with m_mutex held

    std::mutex m_mutex;
    std::map<std::string, std::string> m_values;
    std::string m_loadedFrom;
    bool m_loaded = false;
};

}  // namespace platform
