#pragma once
#include <json/json.h>

#include <string>

namespace RX {

// Parses outside text into out. False, with jsoncpp's reason in error when given, for text that
// is not JSON, and also for nesting past the reader's depth limit, where jsoncpp throws
// instead of failing: no outside text can end the program. Any thread.
bool parseJson(const std::string& text, Json::Value* out, std::string* error = nullptr);

}  // namespace RX
