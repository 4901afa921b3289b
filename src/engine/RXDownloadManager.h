#pragma once
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "engine/RXThread.h"

// One content file the remote configuration announces ("CDN_AZ"): the content version it
// belongs to ("VER"), its size in thousands of bytes ("S") and its file name ("N" + ".zip").
struct ResourceInfo {
    int version = 0;
    int sizeKB = 0;
    std::string fileName;
    std::string extra;  // kept for the list's callers; nothing reads it
};

// The content download worker: downloads one file at a time over HTTPS on its own thread
// into the download folder (RXFile's), and unpacks ".zip" archives there. The title starts
// each file with download() and polls busy, failed and the byte counters every frame.
//
// Threads: download() is called on the frame thread and only while busy is clear (or before
// the first download); the worker writes the flags and counters, which are atomic, and the
// frame thread only reads them. The resource list is filled before the download step begins
// and is not changed while a download runs.
//
// TLS: peer and host verification are always on; the CA bundle is the file named by the
// setting kCaFileSetting (the system's store when it is empty).
//
// Safety (where the plain algorithm would lose data or write outside the folder):
// - a reply status other than 2xx fails the download;
// - the body goes to a temporary file beside the target, renamed over it only after a
//   complete transfer and removed on failure, so an error page or a cut transfer never
//   replaces a file that was there;
// - a target outside the download folder fails;
// - an archive whose entry names are absolute, hold a ".." component or do not fit the
//   512-byte name buffer is refused before anything is written; each entry is written to a
//   temporary file and renamed into place once minizip has confirmed its CRC.
class RXDownloadManager : public RXThread {
public:
    static constexpr const char* kCaFileSetting = "CA_FILE";
    static constexpr std::size_t kNameBuffer = 512;
    static constexpr std::size_t kCopyBlock = 8192;

    // Created on first use with busy set, counters 0 and an empty list.
    static RXDownloadManager* Instance();

    // Content length -1, current-file bytes 0, stores the four texts, sets busy, clears
    // failed (so a failure of the previous file is not read as this one's) and starts the
    // worker; returns at once. When no thread can be started, failed is set and busy cleared.
    void download(const std::string& url, const std::string& path, const std::string& extra1,
                  const std::string& extra2);
    // The worker: one download, then (for a URL holding ".zip") the extraction into the
    // download folder and the removal of the archive. Always returns 0.
    int run() override;
    // Extracts every entry of the archive into folder; true on success.
    bool uncompress(const std::string& zipPath, const std::string& folder);
    // libcurl's write callback: writes size x count bytes to the FILE* and adds them to the
    // current-file and received counters; 0 (which aborts the transfer) on a short write.
    static std::size_t writeCallback(char* data, std::size_t size, std::size_t count, void* file);

    // Received bytes over the expected total, at most 1; 0 while the total is 0.
    float getProgressFraction() const;
    // Deletes every entry of the resource list.
    void clearResourceList();
    // Why the last download or extraction failed ("" after a success).
    std::string lastError() const;

    std::vector<ResourceInfo*> resourceList;
    std::atomic<bool> busy{true};
    std::atomic<bool> failed{false};
    std::atomic<int> currentFileBytes{0};
    std::atomic<long long> contentLength{0};
    bool sizeProbeOnly = false;  // the game always downloads
    std::atomic<unsigned long long> expectedTotal{0};
    std::atomic<unsigned long long> receivedTotal{0};  // since the process started; never reset by the game

private:
    RXDownloadManager() = default;
    ~RXDownloadManager();
    void fail(const std::string& why);

    std::string m_url;
    std::string m_path;
    std::string m_extra1;
    std::string m_extra2;
    mutable std::mutex m_errorMutex;
    std::string m_lastError;
};
