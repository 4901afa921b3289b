#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace testsupport {

// Collects what the platform logs while the object lives (from any thread), then puts the
// previous sink back.
class LogCapture {
public:
    LogCapture() {
        m_previous = platform::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        });
    }
    ~LogCapture() { platform::setLogSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    bool contains(const std::string& part) const {
        for (const std::string& line : lines()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    platform::LogSink m_previous;
};

}  // namespace testsupport
