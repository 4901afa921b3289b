#pragma once
// Client of an outside leaderboard service over HTTPS (REST, JSON replies): submit a score
// with an extra text, read one user's entry, read the users around a user and draw the
// hero battle's opponents from them, delete a user's score. Each call blocks until the reply
// (time-outs 60 s, connect 30 s) and returns true when the reply's "header"."isSuccessful"
// is true; the reason of a failure is in `errorText`. TLS verification is always on, against
// the configured CA file (the system's store when none is set).
//
// URLs: base URL + "/leaderboard/v2.0/appkeys/" + app key + "/factors/" + factor + path; the
// board's factor depends on the engine setting "WORLDMAP_IDX" (read at every call); user ids
// are URL-encoded. Nothing in the game calls it; a canvas that draws nothing. Created on
// first use, never destroyed; one caller thread at a time.
#include <string>
#include <vector>

#include "graphics/RXUICanvas.h"

struct BattleRankingInfo;
class HeroBattleInfo;

class ToastRanking : public RXUICanvas {
public:
    struct Settings {
        // The service's address, without a trailing "/", and the game's key there.
        std::string baseUrl;
        std::string appKey;
        // PEM file of the certificate authorities to trust; empty: the system's store.
        std::string caFile;
    };
    static void setSettings(const Settings& settings);
    static Settings settings();

    static constexpr long kTimeoutSeconds = 60;
    static constexpr long kConnectTimeoutSeconds = 30;
    static constexpr int kErrorBufferSize = 100;

    static ToastRanking* Instance();

    // Takes the app key from the settings.
    void init() override;

    // keepExtra false cuts the extra text with getStringMaxSizeCut.
    bool submitScoreToast(const std::string& board, unsigned long long score, std::string userId, std::string extra,
                          bool keepExtra);
    // Stores the entry's score and extra text whatever "isSuccessful" says.
    bool getPlayerDeckToast(const std::string& board, std::string userId);
    // On success fills heroBattleInfo's opponents (when it is set) from the users around.
    bool getNextEnemysToast(const std::string& board, std::string userId, int prevSize, int nextSize);
    bool deleteScoreToast(const std::string& board, std::string userId);

    bool getOnePlayerRankingToast(const std::string&, std::string, BattleRankingInfo*, int) { return false; }
    bool getRankingToast(const std::string&, std::string, int, int, std::vector<BattleRankingInfo*>*) { return false; }
    bool getTopPlayersScoresToast(const std::string&, int, std::vector<BattleRankingInfo*>*) { return false; }
    int getLocalCodeToIndex() { return 0; }

    // Under 15 bytes unchanged; else the first 14 bytes + "..", or the first 15 + "." when
    // 14 bytes would not be well-formed UTF-8.
    static std::string getStringMaxSizeCut(std::string text);
    static bool utf8_check_is_valid(const std::string& text);
    // The board's factor as decimal text for the current "WORLDMAP_IDX"; "" for an unknown board.
    static std::string getToastFactor(const std::string& board);
    // "1" to "8" name boards; anything else gives "".
    static std::string getLeaderBoardName(std::string code);

    // Draws the indexes of up to five opponents among `count` entries, never `own` (-1 when
    // the player is not listed), in ascending order. With five or fewer eligible entries it
    // takes them all.
    static std::vector<int> pickOpponents(int count, int own);

    std::string appKey;
    std::string errorText;
    unsigned long long deckScore = 0;
    std::string deckExtra;
    char errorBuffer[kErrorBufferSize] = {0};
    // The record the opponents go to; set by its owner.
    HeroBattleInfo* heroBattleInfo = nullptr;

private:
    ToastRanking();
    ~ToastRanking() override = default;

    enum class Method { Get, Post, Delete };
    // One transfer; false with the transfer error's text in `transferError`.
    bool request(Method method, const std::string& url, const std::string& body, std::string* reply,
                 std::string* transferError);
    std::string boardUrl(const std::string& board) const;
    // A request whose reply only has to report success: false with "Network Error!!" or
    // "parser failed!!" in errorText.
    bool exchange(Method method, const std::string& url, const std::string& body);
};
