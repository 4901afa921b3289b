#pragma once
#include <functional>
#include <string>

namespace platform {

// The platform's diagnostic output (the engine's console log). Headless, it goes to
// standard error unless a sink is installed; tests install one to read what was said.
using LogSink = std::function<void(const std::string&)>;

void log(const std::string& line);
// Installs a sink and returns the previous one; an empty sink restores standard error.
LogSink setLogSink(LogSink sink);

}  // namespace platform
