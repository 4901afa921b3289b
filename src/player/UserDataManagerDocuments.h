#pragma once
#include <json/json.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class UserDataManagerBase;

// The player state's save documents: for each name the save download asks for, in that order,
// the owner that reads it, and the owners' writers of the same documents. The player state
// owns every record, so it is the one that knows them; the save queue (NetDataManager) walks
// these tables. Frame thread. An owner that does not exist (yet) neither loads nor saves.
struct UserDataManagerDocuments {
    using Loader = std::function<void(UserDataManagerBase* user, Json::Value& document)>;
    struct Route {
        const char* name;
        // Empty: the document goes to the timed events (loadEventDocument) after all the others.
        Loader load;
    };
    // In the order the download asks for them; "player_data" is never downloaded.
    static const std::vector<Route>& routes();

    // What a restart's download hands back to each owner above is what these wrote before it.
    // The event documents are written by saveEvents.
    using Saver = std::function<void(UserDataManagerBase* user)>;
    static const std::vector<std::pair<const char*, Saver>>& savers();

    // The timed events' documents: every running event's (EventManager::saveAll), and one
    // downloaded document handed to the event that uses its name (EventManager::load).
    static void saveEvents(UserDataManagerBase* user);
    static void loadEventDocument(UserDataManagerBase* user, const std::string& name, const Json::Value& document);
    // After a download: the normal deck's slots set from what it loaded.
    static void setDeckSlots(UserDataManagerBase* user);
};
