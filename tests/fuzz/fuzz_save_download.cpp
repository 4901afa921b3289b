// A save-download reply of any bytes, read as the synchronisation worker reads it and routed
// through the owners' loads as the frame thread does: a reply that does not parse or whose
// "data" is no object loads nothing; otherwise every member goes to its owner or to the
// events, a member that is no object is skipped, and nothing crashes or throws.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "events/EventManager.h"
#include "online/NetDataManager.h"
#include "platform/Log.h"
#include "player/UserDataManager.h"

namespace {

UserDataManager* player() {
    static UserDataManager* user = [] {
        platform::setLogSink([](const std::string&) {});
        UserDataManager* u = UserDataManager::Instance();
        u->init();
        return u;
    }();
    return user;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 16)) return 0;
    UserDataManager* user = player();
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string why;
    const char* text = reinterpret_cast<const char*>(data);
    bool parsed = false;
    try {
        parsed = reader->parse(text, text + size, &root, &why) && root.isObject();
    } catch (const Json::Exception&) {
        parsed = false;
    }
    if (!parsed) return 0;
    const Json::Value& saves = root["data"];
    const std::size_t keptBefore = user->getEventManager()->keptDocuments().size();
    const bool loaded = NetDataManager::applySaveSet(user, saves);
    if (loaded != saves.isObject()) __builtin_trap();
    if (!loaded && user->getEventManager()->keptDocuments().size() != keptBefore) __builtin_trap();
    // A value of the wrong type never reaches an owner.
    for (const auto& [name, document] : user->getEventManager()->keptDocuments()) {
        if (!document.isObject()) __builtin_trap();
    }
    // What the loads queued is not this input's business.
    NetDataManager::Instance()->reset();
    return 0;
}
