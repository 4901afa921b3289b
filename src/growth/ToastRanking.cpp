/*
 * Talks to a leaderboard web service over HTTP: sends and deletes a user's score, reads one user's
 * entry and fetches the ranks around a user to choose opponents. Those calls build their address
 * on boardUrl, hand it to request, which blocks until the transfer ends, and then parse the JSON
 * reply. Success needs both a finished transfer and a header that says so. Failures of the
 * transfer or of parsing leave a text in errorText, while results go into deckExtra, deckScore or
 * the attached heroBattleInfo.
 */
#include "growth/ToastRanking.h"

#include <curl/curl.h>
#include <json/json.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/RXRandomUtility.h"
#include "engine/RXUtil.h"
#include "growth/HeroBattleInfo.h"
#include "platform/UserDefault.h"

namespace {

// Guards storedSettings: both accessors hold it and copy the whole value, so no caller sees a
// half-written Settings.
std::mutex g_settingsMutex;
ToastRanking::Settings& storedSettings() {
    static ToastRanking::Settings s;
    return s;
}

struct Factor {
    const char* board;
    int values[3];
};
const Factor kFactors[] = {
    {"WORLD_BOSS_RANKING", {2, 3, 4}},   {"HERO_BATTLE_RANKING", {17, 9, 13}}, {"HERO_BATTLE_DECK0", {18, 10, 14}},
    {"HERO_BATTLE_DECK1", {19, 11, 15}}, {"HERO_BATTLE_DECK2", {20, 12, 16}},  {"HERO_BATTLE_DECK3", {30, 32, 34}},
    {"HERO_BATTLE_DECK4", {31, 33, 35}}, {"TOP_POWER", {21, 22, 23}},          {"ROZADE_KILL_RANKING", {27, 28, 29}},
    {"TOP_RANKING", {24, 25, 26}},
};

// The order is the code: "1" names the first entry and "8" the last, so a new name belongs at the
// end, and the loop bound in getLeaderBoardName has to grow with it.
const char* const kBoardNames[] = {"ROZADE_KILL_RANKING", "TOP_RANKING",         "TOP_POWER",
                                   "WORLD_BOSS_RANKING",  "HERO_BATTLE_RANKING", "HERO_BATTLE_DECK0",
                                   "HERO_BATTLE_DECK1",   "HERO_BATTLE_DECK2"};

// curl hands the reply over in pieces. Returning less than the piece's size would make it abort
// the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::string escape(const std::string& text) {
    char* out = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    std::string s = out ? out : "";
    curl_free(out);
    return s;
}

// The reply as an object; false when it is not JSON or not an object.
bool parseObject(const std::string& text, Json::Value* out) {
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {  // the reader throws on nesting past its depth limit
        if (!reader->parse(text.data(), text.data() + text.size(), out, &errors)) return false;
    } catch (const Json::Exception&) {
        return false;
    }
    // Valid JSON such as a bare array or number is turned down as well, since the callers look
    // members up by name.
    return out->isObject();
}

bool isSuccessful(const Json::Value& reply) {
    // A missing header reads as null. The type tests come first because jsoncpp throws when a
    // member is looked up in, say, a string.
    const Json::Value& header = reply["header"];
    return header.isObject() && header["isSuccessful"].isBool() && header["isSuccessful"].asBool();
}

std::string textOf(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

// Whole numbers pass as they are, 12.7 becomes 12, and negative, too large or non-numeric values
// give 0. The 1.8e19 limit lies below 2^64, so the cast cannot overflow.
unsigned long long scoreOf(const Json::Value& v) {
    if (v.isUInt64()) return v.asUInt64();
    if (v.isDouble() && v.asDouble() >= 0 && v.asDouble() < 1.8e19)
        return static_cast<unsigned long long>(v.asDouble());
    return 0;
}

int intOf(const Json::Value& v) { return v.isInt() ? v.asInt() : 0; }

}  // namespace

void ToastRanking::setSettings(const Settings& settings) {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    storedSettings() = settings;
}

ToastRanking::Settings ToastRanking::settings() {
    std::lock_guard<std::mutex> lock(g_settingsMutex);
    return storedSettings();
}

ToastRanking* ToastRanking::Instance() {
    // Runs once even with several threads calling, and curl's global setup comes before the first
    // transfer made through the instance.
    static ToastRanking* instance = [] {
        curl_global_init(CURL_GLOBAL_ALL);
        auto* t = new ToastRanking();
        t->init();
        return t;
    }();
    return instance;
}

ToastRanking::ToastRanking() = default;

// The key is copied once, so it must be in the settings before the first Instance() call; baseUrl
// and caFile are read anew at each request.
void ToastRanking::init() { appKey = settings().appKey; }

std::string ToastRanking::getToastFactor(const std::string& board) {
    // The stored index picks the column, and one outside 0 to 2 counts as 0: TOP_POWER with index
    // 1 gives "22", with index 5 "21".
    int column = platform::UserDefault::getInstance()->getIntegerForKey("WORLDMAP_IDX", 0);
    if (column < 0 || column > 2) column = 0;
    for (const Factor& f : kFactors) {
        if (board == f.board) return std::to_string(f.values[column]);
    }
    return "";
}

std::string ToastRanking::getLeaderBoardName(std::string code) {
    for (int i = 0; i < 8; ++i) {
        if (code == std::to_string(i + 1)) return kBoardNames[i];
    }
    return "";
}

bool ToastRanking::utf8_check_is_valid(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned char c = p[i];
        std::size_t extra;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            // Each following byte must exist and have the form 10xxxxxx, so a character cut short
            // fails here.
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) return false;
        }
        if (c == 0xED && extra >= 1 && (p[i + 1] & 0xA0) == 0xA0) return false;  // an encoded surrogate
        i += extra + 1;
    }
    return true;
}

std::string ToastRanking::getStringMaxSizeCut(std::string text) {
    if (text.size() < 15) return text;
    // Lengths are in bytes. Twenty ASCII letters become the first 14 and ".."; five 3-byte
    // characters would be split at byte 14, the check fails, and 15 bytes keep all five, followed
    // by ".".
    std::string cut = text.substr(0, 14) + "..";
    if (utf8_check_is_valid(cut)) return cut;
    return text.substr(0, 15) + ".";
}

std::vector<int> ToastRanking::pickOpponents(int count, int own) {
    std::vector<int> eligible;
    // own is -1 when the user is not in the list, and then no index is left out.
    for (int i = 0; i < count; ++i) {
        if (i != own) eligible.push_back(i);
    }
    // With five or fewer to choose from, redrawing could never end: take them all.
    if (eligible.size() <= static_cast<std::size_t>(HeroBattleInfo::kOpponents)) return eligible;
    std::vector<bool> drawn(count, false);
    int picked = 0;
    // Six or more are eligible here, so a draw that hits own or a repeat can simply be drawn
    // again.
    while (picked < HeroBattleInfo::kOpponents) {
        int i = RXRandomUtility::getRandomIntValue(0, count - 1, RXRandomUtility::m_randomEngine);
        if (i == own || drawn[i]) continue;
        drawn[i] = true;
        ++picked;
    }
    std::vector<int> out;
    // Walking the marks gives the picks in list order: draws 7, 2, 9, 0, 4 come out as 0, 2, 4, 7,
    // 9.
    for (int i = 0; i < count; ++i) {
        if (drawn[i]) out.push_back(i);
    }
    return out;
}

std::string ToastRanking::boardUrl(const std::string& board) const {
    return settings().baseUrl + "/leaderboard/v2.0/appkeys/" + appKey + "/factors/" + getToastFactor(board);
}

bool ToastRanking::request(Method method, const std::string& url, const std::string& body, std::string* reply,
                           std::string* transferError) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        *transferError = "out of memory";
        return false;
    }
    Settings s = settings();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, s.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    // Keeps curl from using signals for its timeouts, which is needed in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, reply);
    if (method == Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // curl keeps only the pointer, so body has to outlive the transfer; the size is given so
        // that it need not look for a terminator.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    } else if (method == Method::Delete) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
    }
    CURLcode code = curl_easy_perform(curl);
    // curl does not copy the header list, so it is freed only after the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // An HTTP error status still counts as CURLE_OK here, as CURLOPT_FAILONERROR is not set;
    // callers judge by the reply.
    if (code != CURLE_OK) {
        *transferError = curl_easy_strerror(code);
        return false;
    }
    return true;
}

bool ToastRanking::submitScoreToast(const std::string& board, unsigned long long score, std::string userId,
                                    std::string extra, bool keepExtra) {
    Json::Value body(Json::objectValue);
    body["transactionId"] = 1;
    body["score"] = Json::UInt64(score);
    body["extra"] = keepExtra ? extra : getStringMaxSizeCut(extra);
    std::string text = RXUtil::replaceString(body.toStyledString(), ".,", ",");

    return exchange(Method::Post, boardUrl(board) + "/users/" + escape(userId) + "/score-with-extra", text);
}

bool ToastRanking::exchange(Method method, const std::string& url, const std::string& body) {
    std::string reply, transferError;
    if (!request(method, url, body, &reply, &transferError)) {
        errorText = "Network Error!!";
        return false;
    }
    Json::Value root;
    if (!parseObject(reply, &root) || !isSuccessful(root)) {
        errorText = "parser failed!!";
        return false;
    }
    return true;
}

bool ToastRanking::getPlayerDeckToast(const std::string& board, std::string userId) {
    std::string reply, transferError;
    std::string url = boardUrl(board) + "/users?userId=" + escape(userId) + "&transactionId=1&isPast=false";
    if (!request(Method::Get, url, "", &reply, &transferError)) {
        std::snprintf(errorBuffer, sizeof errorBuffer, "curl_easy_perform() failed: %s", transferError.c_str());
        errorText = errorBuffer;
        return false;
    }
    Json::Value root;
    if (!parseObject(reply, &root)) {
        errorText = "parser failed";
        return false;
    }
    // userInfo is taken whatever the header says, and without it deckExtra and deckScore keep
    // their former values.
    const Json::Value& info = root["userInfo"];
    if (info.isObject()) {
        deckExtra = textOf(info["extra"]);
        deckScore = scoreOf(info["score"]);
    }
    return isSuccessful(root);
}

bool ToastRanking::getNextEnemysToast(const std::string& board, std::string userId, int prevSize, int nextSize) {
    std::string reply, transferError;
    std::string url = boardUrl(board) + "/users?transactionId=1&isPast=false&userId=" + escape(userId) +
                      "&prevSize=" + std::to_string(prevSize) + "&nextSize=" + std::to_string(nextSize);
    if (!request(Method::Get, url, "", &reply, &transferError)) {
        std::snprintf(errorBuffer, sizeof errorBuffer, "curl_easy_perform() failed: %s", transferError.c_str());
        errorText = errorBuffer;
        return false;
    }
    Json::Value root;
    if (!parseObject(reply, &root)) {
        errorText = "parser failed";
        return false;
    }
    if (!isSuccessful(root)) return false;

    const Json::Value& range = root["userInfosByRange"];
    const Json::Value& list = range.isObject() ? range["userInfos"] : Json::Value::nullSingleton();
    std::vector<Json::Value> entries;
    if (list.isArray()) {
        // An entry that is not an object becomes an empty one: positions stay in step, and the
        // member lookups below cannot throw.
        for (const Json::Value& e : list) entries.push_back(e.isObject() ? e : Json::Value(Json::objectValue));
    }
    int own = -1;
    for (std::size_t i = 0; i < entries.size() && own < 0; ++i) {
        if (entries[i]["userId"].isString() && entries[i]["userId"].asString() == userId) own = static_cast<int>(i);
    }
    std::vector<int> picks = pickOpponents(static_cast<int>(entries.size()), own);
    if (heroBattleInfo) {
        std::size_t slot = 0;
        for (int index : picks) {
            const Json::Value& e = entries[index];
            HeroBattleInfo::Opponent& o = heroBattleInfo->opponents[slot++];
            unsigned long long score = scoreOf(e["score"]);
            // A score of 123456 is split into 1234 and 56; the full value is scoreHigh * 100 +
            // scoreLow.
            o.scoreHigh = static_cast<int>(score / 100);
            o.scoreLow = static_cast<int>(score % 100);
            o.rank = intOf(e["rank"]);
            o.userId = textOf(e["userId"]);
            o.extra = textOf(e["extra"]);
        }
        // Fewer than five found: the places left hold no one rather than the last draw's.
        for (; slot < heroBattleInfo->opponents.size(); ++slot) heroBattleInfo->opponents[slot] = {};
    }
    return true;
}

bool ToastRanking::deleteScoreToast(const std::string& board, std::string userId) {
    return exchange(Method::Delete,
                    boardUrl(board) + "/users?userId=" + escape(userId) + "&transactionId=1&isPast=false", "");
}
