/*
 * Turns text into a jsoncpp value through a reader built afresh for each call, folding malformed
 * input and thrown jsoncpp errors into one false result with a message.
 */
#include "engine/RXJson.h"

#include <memory>

namespace RX {

bool parseJson(const std::string& text, Json::Value* out, std::string* error) {
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    try {
        const bool ok = reader->parse(text.data(), text.data() + text.size(), out, &errors);
        if (!ok && error) *error = errors;
        return ok;
    } catch (const Json::Exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace RX
