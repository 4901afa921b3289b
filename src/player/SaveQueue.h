#pragma once
#include <json/json.h>

#include <string>

// SaveQueue: where the records of the player state queue what the server is to keep: their
// save documents under a save name, each changed asset counter, and a request to upload at the
// next frame. The save-synchronisation worker is the queue; the player state installs one
// that hands everything to it (UserDataManagerBase's constructor, before it makes any
// record), so a record queues its saves without knowing the worker.
//
// This base is the queue of a program without a player state: it keeps nothing, and says so
// in the log once after each install. The installed queue is read from any thread (a request worker saves the
// records its reply fills); install it before any record saves and keep it alive while it is
// installed.
class SaveQueue {
public:
    virtual ~SaveQueue() = default;

    // The installed queue, else the base one that keeps nothing.
    static SaveQueue& get();
    // Installs a queue (null goes back to the base one) and returns the one it replaces.
    static SaveQueue* install(SaveQueue* queue);

    // A copy of the document under its save name, replacing one of the same name not yet sent.
    virtual void setSaveData(const std::string& name, const Json::Value& document);
    // The counter's new value (id 300001 to 300077), replacing one not yet sent.
    virtual void setSaveAsset(int id, long long value);
    // Uploads what is pending at the next frame.
    virtual void forcedUpdate();
};
