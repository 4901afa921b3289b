#include "platform/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <json/json.h>
#include <sstream>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace platform {
namespace {

const char kHex[] = "0123456789abcdef";

std::string toHex(const Data& data) {
    std::string out;
    out.reserve(data.getSize() * 2);
    for (std::size_t i = 0; i < data.getSize(); ++i) {
        out += kHex[data.getBytes()[i] >> 4];
        out += kHex[data.getBytes()[i] & 15];
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool fromHex(const std::string& text, std::vector<unsigned char>* out) {
    if (text.size() % 2) return false;
    out->clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out->push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::filePath() const { return FileUtils::getInstance()->getWritablePath() + kFileName; }

void UserDefault::ensureLoaded() {
    std::string path = filePath();
    if (m_loaded && path == m_loadedFrom) return;
    m_values.clear();
    m_loaded = true;
    m_loadedFrom = path;

    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // no store yet
    std::stringstream text;
    text << in.rdbuf();
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream source(text.str());
    bool ok = Json::parseFromStream(builder, source, &root, &errors) && root.isObject();
    if (ok) {
        for (const std::string& key : root.getMemberNames()) {
            if (!root[key].isString()) {
                ok = false;
                break;
            }
            m_values[key] = root[key].asString();
        }
    }
    if (!ok) {
        m_values.clear();
        log("settings store " + path + " is unreadable; starting empty");
    }
}

void UserDefault::reload() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loaded = false;
    ensureLoaded();
}

bool UserDefault::lookup(const char* key, std::string* out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    auto it = m_values.find(key ? key : "");
    if (it == m_values.end()) return false;
    *out = it->second;
    return true;
}

void UserDefault::store(const char* key, std::string text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    m_values[key ? key : ""] = std::move(text);
    writeFile();
}

bool UserDefault::writeFile() {
    Json::Value root(Json::objectValue);
    for (const auto& [key, text] : m_values) root[key] = text;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    std::string bytes = Json::writeString(writer, root) + "\n";

    FileUtils::getInstance()->createDirectory(FileUtils::getInstance()->getWritablePath());
    std::string path = filePath();
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        log("settings store: cannot write " + temp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        log("settings store: writing " + path + " failed");
    }
    return ok;
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    return writeFile();
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    std::string text;
    if (!lookup(key, &text)) return defaultValue;
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    std::string text;
    if (!lookup(key, &text)) return defaultValue;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end || errno || v < INT32_MIN || v > INT32_MAX) return defaultValue;
    return static_cast<int>(v);
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    std::string text;
    if (!lookup(key, &text)) return defaultValue;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end) return defaultValue;
    return v;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::string text;
    return lookup(key, &text) ? text : defaultValue;
}

Data UserDefault::getDataForKey(const char* key, const Data& defaultValue) {
    std::string text;
    std::vector<unsigned char> bytes;
    if (!lookup(key, &text) || !fromHex(text, &bytes)) return defaultValue;
    return Data(std::move(bytes));
}

void UserDefault::setBoolForKey(const char* key, bool value) { store(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const char* key, int value) { store(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const char* key, float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    store(key, buf);
}

void UserDefault::setDoubleForKey(const char* key, double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    store(key, buf);
}

void UserDefault::setStringForKey(const char* key, const std::string& value) { store(key, value); }
void UserDefault::setDataForKey(const char* key, const Data& value) { store(key, toHex(value)); }

void UserDefault::deleteValueForKey(const char* key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    ensureLoaded();
    if (m_values.erase(key ? key : "")) writeFile();
}

}  // namespace platform
