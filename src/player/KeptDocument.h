#pragma once
#include <json/json.h>

#include <string>

// A save document kept as the server sent it, for a record whose fields the game does not
// read yet: load() takes a copy, save() hands the same document back under its save name,
// so a download and the next upload round-trip unchanged. Nothing loaded: save() sends
// nothing (an empty document would overwrite the server's). Frame thread.
class KeptDocument {
public:
    explicit KeptDocument(const char* saveName) : m_saveName(saveName) {}

    bool load(const Json::Value& document) {
        m_document = document;
        m_loaded = true;
        return true;
    }
    void save() const;
    void reset() {
        m_document = Json::Value();
        m_loaded = false;
    }
    bool loaded() const { return m_loaded; }
    const Json::Value& document() const { return m_document; }
    const char* saveName() const { return m_saveName; }

private:
    const char* m_saveName;
    Json::Value m_document;
    bool m_loaded = false;
};
