#pragma once
// The play-games sign-in with its cloud copy of the save files and its leaderboard scores,
// inert on this platform: nobody is ever signed in and the platform calls do nothing. What
// does work: the one-shot result actions (a success also stores the setting "PGLOGINDONE"),
// the save bundle (per listed file a 32-bit little-endian length and the file's bytes), the
// login timer and the load poll, both counted down by the renderer's frame time. Nothing in
// the game calls it. Frame thread only; created on first use, never destroyed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/RXInteger.h"

class PGLogin {
public:
    // The received-part count while no load has started.
    static constexpr int kNothingStarted = 99999;
    static constexpr float kLoginRetry = 7.0f;
    static constexpr float kLoadRetry = 2.0f;
    static constexpr int kLoadTries = 3;

    struct RankingRow {
        std::string texts[3];
        RXInteger values[2];
    };

    static PGLogin* Instance();

    bool init();
    void connect() {}
    void disconnect() {}
    bool isSignedIn() const { return false; }

    void setOkAction(std::function<void()> action) { okAction = std::move(action); }
    void setErrorAction(std::function<void()> action) { errorAction = std::move(action); }
    void setCancelAction(std::function<void()> action) { cancelAction = std::move(action); }
    void onLoginSuccess(std::string message);
    void onLoginCancel(std::string message);
    void onLoginFail(std::string message);

    // The listed save files of the download folder, bundled; a missing file is a length 0.
    // A new buffer of bundleSize bytes (null when 0) for the caller to free with delete[].
    unsigned char* getTotalSaveData();
    static void convertUint32ToByte(unsigned char* buffer, unsigned int value, int index);
    static unsigned int ChangeByteToUInt32(const unsigned char* buffer, int index);

    bool proLogin();
    bool proLoadData();
    void releaseRankingData();

    void saveData(const std::string&) {}
    void loadData(const std::string&) {}
    void doLoadData(int) {}
    void getPlayerCenteredScores(const std::string&) {}
    void getMyScore(const std::string&) {}

    std::function<void()> okAction;
    std::function<void()> cancelAction;
    std::function<void()> errorAction;
    std::string message;
    std::string totalSaveFileName;
    std::string loadedText;
    std::vector<std::string> saveFileNames;
    int bundleSize = 0;
    std::vector<std::unique_ptr<RankingRow>> rankingRows;
    float loginTimer = 0.0f;
    bool loadFinished = false;
    bool loadRequested = false;
    float loadRetryTimer = 0.0f;
    int loadRetries = 0;
    int receivedParts = kNothingStarted;
    int expectedParts = 0;

private:
    PGLogin() = default;
};
