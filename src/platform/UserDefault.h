#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "platform/Data.h"

namespace platform {

// The engine's persistent key-value settings store. Every value is kept as text in one
// file in the writable path; each change replaces that file atomically: the whole store is
// written to a temporary file of its own in the same folder, synced, renamed over the store,
// and the folder is synced, so neither a crash, power loss nor a second process writing the
// same store at once can leave a torn or empty store behind (the last complete write wins).
// A store file that cannot be read whole is reported once and keeps every value that reads:
// a member that is not a text reads as its key's default, and from a torn or damaged file
// every member before the damage whose key and text are whole is kept. The file is left on
// disk until the next change writes the kept values and the change over it. A write that fails is reported once per
// run of failures with the reason; the values stay in memory and the next write that
// succeeds stores all of them. Before each replace the same bytes go to its last good copy
// beside it (kLastGoodSuffix), so a store damaged from outside (cut short, overwritten) is read
// from that copy instead, with a log line naming the copy: the player id and the account
// survive. Temporary files of either that a kill left behind are removed at the load.
// Keys and values are bytes: those that are not UTF-8 are kept in a marked hexadecimal form,
// every other text in jsoncpp's plain escaped form, so stores written before still load.
// Callers may come from any thread; each call takes the store's lock.
class UserDefault {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    static UserDefault* getInstance();
    static constexpr const char* kFileName = "UserDefault.json";
    static constexpr const char* kLastGoodSuffix = ".last";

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
    // Why the last write failed; empty while writes succeed.
    std::string lastWriteError();
    // Forgets what is held and reads the file again (also done when the writable path changes).
    void reload();
    // The full path of the store file for the current writable path.
    std::string filePath() const;
    // Changes whenever a value may read differently than before: a change, a reload, another
    // writable path. A caller that reads a setting every frame keeps the value and this, and
    // reads again only when it moved.
    unsigned long long generation() const;

    // The bytes of a store file and back. `parse` is true for a JSON object of strings; for
    // anything else it says why and leaves in `values` every member that reads as a text
    // (up to the damage in a file that is not JSON); it never throws.
    static std::string serialize(const Values& values);
    static bool parse(const std::string& bytes, Values* values, std::string* error);

private:
    UserDefault() = default;
    void ensureLoaded();  // with m_mutex held
    bool lookup(const char* key, std::string* out);
    void store(const char* key, std::string text);
    bool writeFile();  // with m_mutex held

    std::mutex m_mutex;
    Values m_values;
    std::string m_loadedFrom;
    std::string m_writeError;
    unsigned m_loadedVersion = 0;  // FileUtils::writablePathVersion() that m_loadedFrom was built at
    std::atomic<unsigned long long> m_changes{0};
    bool m_loaded = false;
};

}  // namespace platform
